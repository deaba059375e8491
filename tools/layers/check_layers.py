#!/usr/bin/env python3
"""Fails on an include that points up the layers of src/.

Each folder below client/ may include itself and the folders listed before it; none includes
client/ or standin/, which stand on top of them all. Inside client/, the shell stands on the
settings and the translator only, and no feature includes the application, which sits on top
and links every feature. Only includes rooted at src/ are read ("net/stages.h"): system headers
and includes beside the file are no layer's business.

usage: check_layers.py [SRC_DIR]   (default: the src/ of this checkout)
"""

import pathlib
import re
import sys

# Lowest first, as docs/architecture.md lays them out.
LAYERS = ["platform", "toolkit", "protocol", "net", "framework", "audio", "sprites", "resolution"]
ABOVE_ALL = ["client", "standin"]
# Inside client/: what the shell may include of client/, and the root that nothing else includes.
SHELL_STANDS_ON = {"shell", "config", "i18n"}
CLIENT_ROOT = "application"
SOURCES = {".h", ".hpp", ".cpp", ".cc", ".inc"}
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def rooted_includes(folder: pathlib.Path):
    """Yields (file, line number, included path) for each include rooted at src/ below folder."""
    if not folder.is_dir():
        return
    for path in sorted(folder.rglob("*")):
        if path.suffix not in SOURCES or not path.is_file():
            continue
        for number, line in enumerate(path.read_text(encoding="utf-8", errors="replace").splitlines(), 1):
            match = INCLUDE.match(line)
            if match and "/" in match.group(1):
                yield path, number, match.group(1)


def upward_includes(src: pathlib.Path):
    """Yields (file, line number, included path) for each include that points up."""
    for rank, layer in enumerate(LAYERS):
        allowed = set(LAYERS[: rank + 1])
        for path, number, included in rooted_includes(src / layer):
            top = included.split("/", 1)[0]
            if top in ABOVE_ALL or (top in LAYERS and top not in allowed):
                yield path.relative_to(src), number, included
    client = src / "client"
    if not client.is_dir():
        return
    for feature in sorted(p for p in client.iterdir() if p.is_dir() and p.name != CLIENT_ROOT):
        for path, number, included in rooted_includes(feature):
            parts = included.split("/")
            if parts[0] != "client" or len(parts) < 3:
                continue
            if parts[1] == CLIENT_ROOT or (feature.name == "shell" and parts[1] not in SHELL_STANDS_ON):
                yield path.relative_to(src), number, included


def main(argv):
    src = pathlib.Path(argv[1]) if len(argv) > 1 else pathlib.Path(__file__).resolve().parents[2] / "src"
    if not all((src / layer).is_dir() for layer in ("platform", "toolkit")):
        print(f"{src}: not a source tree", file=sys.stderr)
        return 2
    found = list(upward_includes(src))
    for path, number, included in found:
        layer = "/".join(path.parts[:2]) if path.parts[0] == "client" else path.parts[0]
        print(f"{src.name}/{path}:{number}: {layer}/ includes \"{included}\", which is above it", file=sys.stderr)
    if found:
        print(f"{len(found)} upward include(s); the order is {' < '.join(LAYERS)}, then "
              f"{' and '.join(ABOVE_ALL)} on top; in client/, {' and '.join(sorted(SHELL_STANDS_ON - {'shell'}))} "
              f"< shell < each feature < {CLIENT_ROOT}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
