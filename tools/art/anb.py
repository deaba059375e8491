#!/usr/bin/env python3
"""Packs animation libraries (`.anb`) for the sprite engine, and checks the clips' frame labels.

An `.anb` is the engine's big-endian header (marker 'L', version byte, frame rate u32, class count
u32, then each class name as u16 byte count + UTF-8) followed by exactly the bytes of the compiled
`.lib` that artc.py makes. The header names every symbol of the library, in file order.

    anb.py SOURCE_DIR OUTPUT.anb [--labels CONTRACT.json] [--art ROOT ...]

A label contract maps an animation name to the frame labels each of its clips must carry: a clip
`<animation>_<direction>` that lacks one is refused, as is a library faster than 25 frames a second.
Generators call `build(library_dict, output)` directly.
"""

from __future__ import annotations

import argparse
import json
import os
import struct
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import artformat  # noqa: E402

MAX_FRAME_RATE = 25
FORMAT = artformat.FORMAT
ART_ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "art"))


def anb_header(frame_rate, names, version=1):
    out = bytearray(b"L")
    out += struct.pack(">BII", version, frame_rate, len(names))
    for n in names:
        b = n.encode("utf-8")
        if len(b) > 0xFFFF:
            raise ValueError(f"class name too long: {n[:40]}")
        out += struct.pack(">H", len(b)) + b
    return bytes(out)


def read_anb(data):
    """Splits an `.anb` into (frame rate, class names, library as a dict)."""
    if not data or data[0] != 0x4C:
        raise ValueError("wrong header")
    _, rate, count = struct.unpack_from(">BII", data, 1)
    pos, names = 10, []
    for _ in range(count):
        (n,) = struct.unpack_from(">H", data, pos)
        names.append(data[pos + 2:pos + 2 + n].decode("utf-8"))
        pos += 2 + n
    return rate, names, json.loads(data[pos:].decode("utf-8"))


def check_labels(lib, contract, file="library"):
    """Refuses a clip `<animation>_<direction>` that lacks a frame label its animation needs."""
    if lib.get("frameRate", 25) > MAX_FRAME_RATE:
        raise artformat.ArtError(file, "", f"frame rate {lib['frameRate']} is above {MAX_FRAME_RATE}")
    for sname, sym in lib.get("symbols", {}).items():
        anim, _, direction = sname.rpartition("_")
        if not direction.isdigit() or anim not in (contract or {}):
            continue
        have = {label for _, label in sym.get("labels", [])}
        missing = [label for label in contract[anim] if label not in have]
        if missing:
            raise artformat.ArtError(file, sname, "lacks the frame labels " + ", ".join(missing))


def compile_dict(lib, roots=(ART_ROOT,)):
    """Compiles a library given as a dict through the art compiler's checks; gives the `.lib` bytes."""
    with tempfile.TemporaryDirectory() as d:
        with open(os.path.join(d, "library.json"), "w", encoding="utf-8") as f:
            json.dump(lib, f, separators=(",", ":"))
        return artformat.dump_compiled(artformat.load_source(d, catalogue=artformat.Catalogue(list(roots))))


def build(lib, output, labels=None, roots=(ART_ROOT,)):
    """Checks and writes a library dict as `.lib`, or as `.anb` when the output ends so."""
    check_labels(lib, labels, lib.get("name", output))
    data = compile_dict(lib, roots)
    if output.endswith(".anb"):
        data = anb_header(lib.get("frameRate", 25), list(lib.get("symbols", {}))) + data
    os.makedirs(os.path.dirname(os.path.abspath(output)), exist_ok=True)
    tmp = output + ".tmp"
    with open(tmp, "wb") as f:
        f.write(data)
    os.replace(tmp, output)


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("source")
    ap.add_argument("output")
    ap.add_argument("--labels")
    ap.add_argument("--art", action="append", default=[])
    a = ap.parse_args(argv)
    try:
        with open(os.path.join(a.source, "library.json"), encoding="utf-8") as f:
            lib = json.load(f)
        contract = None
        if a.labels:
            with open(a.labels, encoding="utf-8") as f:
                contract = json.load(f)
        build(lib, a.output, contract, a.art or [ART_ROOT])
    except (artformat.ArtError, OSError, ValueError) as e:
        print(f"anb: {e}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
