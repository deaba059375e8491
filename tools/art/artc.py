#!/usr/bin/env python3
"""Compiles an art library folder into its `.lib` (see docs/art-format.md).

    artc.py SOURCE_DIR OUTPUT.lib [--art ROOT ...]

Checks every reference, name, frame and skin contract first; a refused library writes nothing and
prints one line naming the file and the symbol. --art names the folders searched for the other
libraries that `library:Symbol` references reach (default: the project's art/).
"""

from __future__ import annotations

import argparse
import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import artformat  # noqa: E402

ART_ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "art"))


def compile_library(source: str, output: str, roots) -> artformat.Library:
    lib = artformat.load_source(source, catalogue=artformat.Catalogue(roots))
    data = artformat.dump_compiled(lib)
    os.makedirs(os.path.dirname(os.path.abspath(output)), exist_ok=True)
    # written beside the target and renamed, so a failed build never leaves half a library
    fd, tmp = tempfile.mkstemp(dir=os.path.dirname(os.path.abspath(output)), suffix=".tmp")
    try:
        with os.fdopen(fd, "wb") as f:
            f.write(data)
        os.chmod(tmp, 0o644)
        os.replace(tmp, output)
    except BaseException:
        os.unlink(tmp)
        raise
    return lib


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("source")
    ap.add_argument("output")
    ap.add_argument("--art", action="append", default=[])
    args = ap.parse_args(argv)
    try:
        compile_library(args.source, args.output, args.art or [ART_ROOT])
    except artformat.ArtError as e:
        print(f"artc: {e}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
