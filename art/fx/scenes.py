#!/usr/bin/env python3
"""Contact sheets of the cut scenes as the game fills them: figures in two clubs' colours.

  scenes.py SOURCES_DIR OUT_DIR

SOURCES_DIR holds the generated library folders (build.py --sources). Each scene takes one row of
frames; the cheerleaders and the figures take club colours the way the playback gives them.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "characters"))
import classes  # noqa: E402
import render  # noqa: E402

CLUBS = [(0xc8, 0x32, 0x2c), (0x2e, 0x6c, 0xc0)]
CAST = [(10, 1), (7, 2)]      # the two characters shown in the sheets
W, H = 1120, 680


def colors(cls, club):
    skin, hair, eyes = (render.parse_color(c) for c in classes.PREVIEW[cls])
    return {1: hair, 2: eyes, 3: skin, 4: club, 5: club}


def sheet(lib, names, out, frames_of, scale=0.25, groups=None, ball_holder=None):
    r = render.Renderer()
    r.groups = groups or {1: classes.skin_id(*CAST[0]), 2: classes.skin_id(*CAST[1])}
    r.group_colors = {1: colors(CAST[0][0], CLUBS[0]), 2: colors(CAST[1][0], CLUBS[1])}
    r.ball_holder = ball_holder
    r.colors = colors(CAST[1][0], CLUBS[0])   # the cheerleaders, whose groups the renderer does not number
    cells = []
    cols = 0
    for row, name in enumerate(names):
        sym = lib["symbols"][name]
        frames = frames_of(sym)
        cols = max(cols, len(frames))
        for col, f in enumerate(frames):
            body = r.symbol(lib, name, f)
            cells.append("<g transform='translate(%g %g)'><svg x='0' y='0' width='%d' height='%d' viewBox='-560 -340 %d %d'>"
                         "%s</svg><text x='12' y='30' font-size='26' fill='#fff' stroke='#000' stroke-width='1' "
                         "font-family='DejaVu Sans'>%s %d</text></g>" % (col * W, row * H, W, H, W, H, body, name, f))
    doc = r.document("".join(cells), (0, 0, cols * W, len(names) * H), scale, "#222")
    render.rasterise(doc, out)
    print(out)


def spread(n):
    def pick(sym):
        total = sym.get("frames", 1)
        return sorted({round(i * (total - 1) / (n - 1)) for i in range(n)})
    return pick


def main(argv):
    src, out = argv[0], argv[1]
    os.makedirs(out, exist_ok=True)
    lib = render.load_any(os.path.join(src, "artworks", "cutscene-illustration", "library.json"))
    scenes = [n for n, s in lib["symbols"].items() if n.startswith("Illustration_")]
    sheet(lib, scenes[:7], os.path.join(out, "cutscenes-1.png"), spread(4), ball_holder=1)
    sheet(lib, scenes[7:], os.path.join(out, "cutscenes-2.png"), spread(4), ball_holder=1)
    pom = render.load_any(os.path.join(src, "artworks", "cutscene-pompom", "library.json"))
    sheet(pom, ["Illustration_Pre_mi_Temps", "Illustration_Mi_Temps"], os.path.join(out, "period.png"), spread(4))
    vs = render.load_any(os.path.join(src, "artworks", "cutscene-versus", "library.json"))
    sheet(vs, ["versus"], os.path.join(out, "versus.png"), spread(4))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
