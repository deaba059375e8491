#!/usr/bin/env python3
"""Compiles art library sources (library.json) into `.lib` files and packs animation libraries (`.anb`).

A `.lib` is the library's JSON with every named file inlined and references checked, minified.
An `.anb` is the sprite engine's big-endian header (marker 'L', version byte, frame rate u32,
class count u32, then each class name as u16 byte count + UTF-8) followed by the `.lib` bytes.

Usage:
  artlib.py lib IN.json OUT.lib
  artlib.py anb IN.json OUT.anb [--labels CONTRACT.json]

A label contract maps an animation name to the frame labels each of its clips must carry;
a clip `<animation>_<direction>` that lacks one is refused, and so is a frame rate above 25.
"""
import base64
import json
import os
import struct
import sys

FORMAT = "brellum-art/1"
MAX_FRAME_RATE = 25

# Classes the client registers for art symbols. A symbol naming another base is refused.
KNOWN_BASES = {
    "MovieClip", "Sprite", "Button",
    # sprite engine
    "ScriptedAnimation", "DynamicSprite", "EquipmentSprite", "ColoredSprite", "AdvancedColoredSprite",
    "CarriedSprite", "DisplayInfoSprite",
    # illustrations
    "ColorizableIllustration", "BrellumerIllustration", "ColorizableIllustrationGroup",
    "BrellumerIllustrationGroup", "ColorizableIllustrationElement", "BrellballIllustration",
    # badges and sigils
    "ClassCube", "Blason", "BlasonBackground", "BlasonIcon", "ColorableZone",
}


class ArtError(Exception):
    pass


def _no_duplicates(pairs):
    out = {}
    for k, v in pairs:
        if k in out:
            raise ArtError(f"duplicate name '{k}'")
        out[k] = v
    return out


def load(path):
    """Reads a library source and inlines the files it names (paths relative to its folder)."""
    folder = os.path.dirname(os.path.abspath(path))
    with open(path, encoding="utf-8") as f:
        lib = json.load(f, object_pairs_hook=_no_duplicates)
    return inline(lib, folder)


def inline(lib, folder):
    for name, shape in lib.get("shapes", {}).items():
        if "file" in shape:
            with open(os.path.join(folder, shape.pop("file")), encoding="utf-8") as f:
                shape["svg"] = f.read()
        if "svg" not in shape:
            raise ArtError(f"shape '{name}' has no drawing")
    for name, bmp in lib.get("bitmaps", {}).items():
        if "file" in bmp:
            with open(os.path.join(folder, bmp.pop("file")), "rb") as f:
                bmp["png"] = base64.b64encode(f.read()).decode("ascii")
    return lib


def _key_item(key):
    for kind in ("shape", "bitmap", "symbol", "text"):
        if kind in key:
            return kind, key[kind]
    return None, None


def check(lib, extra_bases=()):
    """Raises ArtError naming the first fault: dangling reference, frame out of range, unknown base."""
    if lib.get("format") != FORMAT:
        raise ArtError(f"format is not {FORMAT}")
    if lib.get("frameRate", 25) > MAX_FRAME_RATE:
        raise ArtError(f"frame rate {lib['frameRate']} is above {MAX_FRAME_RATE}")
    shapes, bitmaps, symbols = lib.get("shapes", {}), lib.get("bitmaps", {}), lib.get("symbols", {})
    bases = KNOWN_BASES | set(extra_bases)
    for sname, sym in symbols.items():
        where = f"symbol '{sname}'"
        base = sym.get("base", "MovieClip")
        if base not in bases:
            raise ArtError(f"{where}: unknown base class '{base}'")
        frames = sym.get("frames", 1)
        for frame, _ in sym.get("labels", []) + sym.get("actions", []):
            if not 0 <= frame < frames:
                raise ArtError(f"{where}: label or action at frame {frame} of {frames}")
        for li, layer in enumerate(sym.get("layers", [])):
            for key in layer.get("keys", []):
                f = key.get("frame", 0)
                if not 0 <= f < frames or f + key.get("duration", 1) > frames:
                    raise ArtError(f"{where} layer {li}: key at frame {f} out of {frames}")
                kind, ref = _key_item(key)
                if kind == "shape" and ref not in shapes:
                    raise ArtError(f"{where}: dangling shape '{ref}'")
                if kind == "bitmap" and ref not in bitmaps:
                    raise ArtError(f"{where}: dangling bitmap '{ref}'")
                if kind == "symbol" and ":" not in ref and ref not in symbols:
                    raise ArtError(f"{where}: dangling symbol '{ref}'")
            mask = layer.get("mask")
            if mask is not None and li + mask >= len(sym["layers"]):
                raise ArtError(f"{where} layer {li}: mask covers layers that do not exist")


def check_labels(lib, contract):
    """Refuses a clip `<animation>_<direction>` that lacks a frame label its animation needs."""
    for sname, sym in lib.get("symbols", {}).items():
        anim, _, direction = sname.rpartition("_")
        if not direction.isdigit() or anim not in contract:
            continue
        have = {label for _, label in sym.get("labels", [])}
        missing = [label for label in contract[anim] if label not in have]
        if missing:
            raise ArtError(f"clip '{sname}' lacks the frame labels {', '.join(missing)}")


def compile_lib(lib):
    return json.dumps(lib, separators=(",", ":"), ensure_ascii=False).encode("utf-8")


def anb_header(frame_rate, names, version=1):
    out = bytearray(b"L")
    out += struct.pack(">BII", version, frame_rate, len(names))
    for n in names:
        b = n.encode("utf-8")
        if len(b) > 0xFFFF:
            raise ArtError(f"class name too long: {n[:40]}")
        out += struct.pack(">H", len(b)) + b
    return bytes(out)


def pack_anb(lib):
    """The header names every symbol of the library in file order."""
    names = list(lib.get("symbols", {}).keys())
    return anb_header(lib.get("frameRate", 25), names) + compile_lib(lib)


def read_anb(data):
    """Splits an `.anb` back into (frame rate, names, library); used by tests and previews."""
    if not data or data[0] != 0x4C:
        raise ArtError("wrong header")
    _, rate, count = struct.unpack_from(">BII", data, 1)
    pos, names = 10, []
    for _ in range(count):
        (n,) = struct.unpack_from(">H", data, pos)
        names.append(data[pos + 2:pos + 2 + n].decode("utf-8"))
        pos += 2 + n
    return rate, names, json.loads(data[pos:].decode("utf-8"))


def write(path, data):
    os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def build(lib, out_path, labels=None):
    """Checks a library (already inlined) and writes it as `.lib` or `.anb` by the path's extension."""
    check(lib)
    if labels:
        check_labels(lib, labels)
    write(out_path, pack_anb(lib) if out_path.endswith(".anb") else compile_lib(lib))


def main(argv):
    if len(argv) < 3 or argv[0] not in ("lib", "anb"):
        print(__doc__, file=sys.stderr)
        return 2
    labels = None
    if "--labels" in argv:
        with open(argv[argv.index("--labels") + 1], encoding="utf-8") as f:
            labels = json.load(f)
    try:
        build(load(argv[1]), argv[2], labels)
    except (ArtError, OSError, json.JSONDecodeError) as e:
        print(f"{argv[1]}: {e}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
