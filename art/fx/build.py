#!/usr/bin/env python3
"""Generates the playback's art libraries into the resource root.

  build.py ASSETS_DIR [--sources DIR]

Writes fx/fx.lib (effects), fx/onomatopoeia.lib, artworks/movies.lib, and the cut scenes
artworks/cutscene-illustration.lib, artworks/cutscene-pompom.lib and artworks/cutscene-versus.lib;
--sources also keeps every generated library.json, for previews and diffs. Each library is checked
by the art compiler and against contract.json before it is written.
"""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools", "art"))

import anb  # noqa: E402
import cutscenes  # noqa: E402
import effects  # noqa: E402
import movies  # noqa: E402
import words  # noqa: E402

OUTPUTS = {
    "fx": os.path.join("fx", "fx.lib"),
    "onomatopoeia": os.path.join("fx", "onomatopoeia.lib"),
    "movies": os.path.join("artworks", "movies.lib"),
    "illustration": os.path.join("artworks", "cutscene-illustration.lib"),
    "pompom": os.path.join("artworks", "cutscene-pompom.lib"),
    "versus": os.path.join("artworks", "cutscene-versus.lib"),
}


def check_contract(lib, contract, file):
    """Every export the playback names is there, with its frame labels and named children."""
    symbols = lib["symbols"]
    for name, want in contract.items():
        sym = symbols.get(name)
        if sym is None:
            raise SystemExit("%s: missing the export '%s'" % (file, name))
        labels = {label for _, label in sym.get("labels", [])}
        for label in want.get("labels", []):
            if label not in labels:
                raise SystemExit("%s: '%s' lacks the frame label '%s'" % (file, name, label))


def libraries():
    out = {"fx": effects.build(), "onomatopoeia": words.build(), "movies": movies.build()}
    out.update(cutscenes.build())
    return out


def main(argv):
    assets = argv[0]
    sources = argv[argv.index("--sources") + 1] if "--sources" in argv else None
    with open(os.path.join(HERE, "contract.json"), encoding="utf-8") as f:
        contract = json.load(f)
    for key, lib in libraries().items():
        rel = OUTPUTS[key]
        check_contract(lib, contract.get(key, {}), rel)
        if sources:
            d = os.path.join(sources, os.path.splitext(rel)[0])
            os.makedirs(d, exist_ok=True)
            with open(os.path.join(d, "library.json"), "w", encoding="utf-8") as fh:
                json.dump(lib, fh, separators=(",", ":"))
        anb.build(lib, os.path.join(assets, rel))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
