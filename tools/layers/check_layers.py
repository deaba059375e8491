#!/usr/bin/env python3
"""Fails on an include that points up the layers below src/client.

Each folder may include itself and the folders listed before it; none includes client/ or
standin/, which stand on top of them all. Only includes rooted at src/ are read ("net/stages.h"):
system headers and includes beside the file are no layer's business.

usage: check_layers.py [SRC_DIR]   (default: the src/ of this checkout)
"""

import pathlib
import re
import sys

# Lowest first, as docs/architecture.md lays them out.
LAYERS = ["platform", "toolkit", "protocol", "net", "framework", "audio", "sprites", "resolution"]
ABOVE_ALL = ["client", "standin"]
SOURCES = {".h", ".hpp", ".cpp", ".cc", ".inc"}
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def upward_includes(src: pathlib.Path):
    """Yields (file, line number, included path) for each include that points up."""
    for rank, layer in enumerate(LAYERS):
        allowed = set(LAYERS[: rank + 1])
        folder = src / layer
        if not folder.is_dir():
            continue
        for path in sorted(folder.rglob("*")):
            if path.suffix not in SOURCES or not path.is_file():
                continue
            for number, line in enumerate(path.read_text(encoding="utf-8", errors="replace").splitlines(), 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                top = match.group(1).split("/", 1)[0]
                if "/" in match.group(1) and (top in ABOVE_ALL or (top in LAYERS and top not in allowed)):
                    yield path.relative_to(src), number, match.group(1)


def main(argv):
    src = pathlib.Path(argv[1]) if len(argv) > 1 else pathlib.Path(__file__).resolve().parents[2] / "src"
    if not all((src / layer).is_dir() for layer in ("platform", "toolkit")):
        print(f"{src}: not a source tree", file=sys.stderr)
        return 2
    found = list(upward_includes(src))
    for path, number, included in found:
        layer = path.parts[0]
        print(f"{src.name}/{path}:{number}: {layer}/ includes \"{included}\", which is above it", file=sys.stderr)
    if found:
        print(f"{len(found)} upward include(s); the order is {' < '.join(LAYERS)}, then "
              f"{' and '.join(ABOVE_ALL)} on top", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
