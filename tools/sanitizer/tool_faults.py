#!/usr/bin/env python3
"""Sorts the failed tests of a sanitized run into the sanitizer's own faults and real failures.

The leak checker stops every thread at exit and reads their stacks and thread-local blocks. Its
tracer can die of a segmentation fault of its own ("Tracer caught signal 11") after a test that
passed: this compiler's sanitizer records some dynamic thread-local blocks of the OpenGL driver with
nonsense bounds, and reading one faults. The test presets therefore stop it tracking those blocks
(intercept_tls_get_addr=0), which can only make the check report more, never hide a leak of ours.
Should a tracer fault still come, it says nothing of the code under test, and the leak check never
ran. Given ctest's JUnit report, this prints an anchored pattern of the failed tests that failed only that way, to be run
once more, and exits 0; it exits 1 if any test failed otherwise, and 2 if none failed at all.
"""
import re
import sys
import xml.etree.ElementTree as ET

TRACER = "LeakSanitizer has encountered a fatal error"
PASSED = "[  PASSED  ]"
REPORTS = ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:", "[  FAILED  ]")


def literal(name: str) -> str:
    """The name as a pattern of ctest's own regular expressions, which know fewer escapes."""
    return re.sub(r"([.\\[\](){}*+?^$|])", r"\\\1", name)


def tool_fault(output: str) -> bool:
    return TRACER in output and PASSED in output and not any(r in output for r in REPORTS)


def main(path: str) -> int:
    failed = {}
    for case in ET.parse(path).getroot().iter("testcase"):
        if case.get("status") in ("fail", "failed") or case.find("failure") is not None:
            failed[case.get("name")] = "".join(case.itertext())
    if not failed:
        return 2
    real = [name for name, output in failed.items() if not tool_fault(output)]
    if real:
        print("\n".join(real), file=sys.stderr)
        return 1
    print("^(" + "|".join(literal(name) for name in sorted(failed)) + ")$")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
