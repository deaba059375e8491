#!/usr/bin/env python3
"""Film strips of the effect art, for looking at it without the client.

  strips.py LIB OUT.png [--only REGEX] [--frames N] [--box X,Y,W,H] [--scale S] [--figure]

Each clip of the library (or those whose name matches REGEX) takes one row: N frames spread
evenly over its length, its loop section marked, all drawn in the same box of symbol space.
--figure draws a standing silhouette under each frame to judge the size of an effect.
"""
import argparse
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools", "art"))
import artformat  # noqa: E402
import preview  # noqa: E402

FIGURE = ("<g opacity='0.55'><ellipse cx='0' cy='0' rx='16' ry='5' fill='#000' opacity='0.3'/>"
          "<circle cx='0' cy='-84' r='21' fill='#7a6a58'/><path d='M-13 -62 L13 -62 L10 -30 L-10 -30 Z' fill='#7a6a58'/>"
          "<path d='M-9 -32 L-6 0 L-1 0 L-1 -32 Z M9 -32 L6 0 L1 0 L1 -32 Z' fill='#7a6a58'/></g>")


def frames_of(sym, n):
    total = sym.get("frames", 1)
    if total <= n:
        return list(range(total))
    return sorted({round(i * (total - 1) / (n - 1)) for i in range(n)})


def main(argv=None):
    ap = argparse.ArgumentParser()
    ap.add_argument("lib")
    ap.add_argument("out")
    ap.add_argument("--only")
    ap.add_argument("--frames", type=int, default=8)
    ap.add_argument("--box", default="-100,-190,200,215")
    ap.add_argument("--scale", type=float, default=1.0)
    ap.add_argument("--figure", action="store_true")
    ap.add_argument("--background", default="#5b6e4a")
    a = ap.parse_args(argv)
    box = [float(v) for v in a.box.split(",")]
    catalogue = artformat.Catalogue([preview.ART_ROOT])
    lib = artformat.load_any(a.lib, catalogue)
    r = preview.Renderer(lib, catalogue)
    rows, width = [], 0
    cap_w = 150
    for name, sym in lib.data["symbols"].items():
        if a.only and not re.search(a.only, name):
            continue
        labels = {f: l for l, f in artformat.labels_of(sym).items()}
        cells = []
        for k, fr in enumerate(frames_of(sym, a.frames)):
            body, w, h, r = preview.render_frame(lib, catalogue, name, fr, renderer=r, box=box)
            fig = "<g transform='translate(%g %g)'>%s</g>" % (-box[0], -box[1], FIGURE) if a.figure else ""
            mark = labels.get(fr, "")
            cells.append("<g transform='translate(%g 0)'><svg width='%g' height='%g'>%s%s</svg><text x='4' y='%g' font-size='11' fill='#fff' "
                         "font-family='DejaVu Sans'>%d %s</text></g>" % (cap_w + k * (w + 6), w, h, fig, body, h - 4, fr,
                                                                mark))
        y = len(rows) * (box[3] + 8)
        rows.append("<g transform='translate(0 %g)'><text x='6' y='%g' font-size='12' fill='#fff' "
                    "font-family='DejaVu Sans'>%s (%d)</text>%s</g>" % (y, box[3] / 2, name, sym.get("frames", 1),
                                                                       "".join(cells)))
        width = max(width, cap_w + len(cells) * (box[2] + 6))
    height = len(rows) * (box[3] + 8)
    svg = preview.document(width, height, r.defs, "".join(rows), a.background)
    preview.to_png(svg, a.out, a.scale)
    print(a.out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
