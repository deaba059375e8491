#!/usr/bin/env python3
"""Contact sheets of the character art, rendered from the built assets through render.py.

  sheets.py ASSETS_DIR OUT_DIR [sheet ...]

Sheets: figures (all classes and genders in two clubs' colours), directions (six directions of a run),
anims (anims/<animation>_<direction>.png, a film strip of every animation in each drawn direction),
strip:<animation>:<direction> (one strip), tutorial, illustrations, cubes and sigils.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools", "art"))

import anims  # noqa: E402
import classes  # noqa: E402
import extras  # noqa: E402
import illustrations  # noqa: E402
import sigils  # noqa: E402
from contact import CLUBS, Sheet  # noqa: E402


def figures(assets, out):
    s = Sheet(assets)
    for i, cls in enumerate(range(1, 15)):
        for g in (1, 2):
            for k, club in enumerate(CLUBS):
                col, row = i % 7 * 2 + (g - 1), (i // 7) * 2 + k
                s.figure(col, row, "AnimStatique", 2, 0, cls, g, club,
                         caption="%s %s" % (classes.NAMES[cls], "M" if g == 1 else "F") if k == 1 else None)
    s.save(os.path.join(out, "figures.png"), 14, 4, 1.2)


def directions(assets, out):
    s = Sheet(assets)
    for row, (cls, g) in enumerate([(5, 1), (2, 2)]):
        for col, d in enumerate((0, 1, 2, 3, 4, 5)):
            s.figure(col, row, "AnimCourseNormale", d, 2, cls, g, CLUBS[row], ball=True, caption="direction %d" % d)
    s.save(os.path.join(out, "directions.png"), 6, 2, 2.0)


def strip(assets, out, name, cls=10, gender=1, direction=3, per_row=12):
    """A film strip of one animation: evenly spaced frames with their labels."""
    s = Sheet(assets)
    a = anims.ANIMS[name]
    n = a["frames"]
    step = max(1, -(-n // per_row))
    labels = {}
    for f, label in a["labels"]:
        labels.setdefault(f, []).append(label)
    col = 0
    for col, f in enumerate(range(0, n, step)):
        lab = " ".join(x for k, v in labels.items() if f <= k < f + step for x in v)
        s.figure(col, 0, name, direction, f, cls, gender, CLUBS[0], ball=a["ball"](f),
                 caption=("%s %d %s" % (name if col == 0 else "", f, lab)).strip())
    s.save(os.path.join(out, "%s_%d.png" % (name, direction)), col + 1, 1, 1.0)


def main(argv):
    assets, out = argv[0], argv[1]
    which = argv[2:] or ["figures", "directions", "anims"]
    os.makedirs(out, exist_ok=True)
    if "figures" in which:
        figures(assets, out)
    if "directions" in which:
        directions(assets, out)
    if "anims" in which:
        os.makedirs(os.path.join(out, "anims"), exist_ok=True)
        for i, name in enumerate(anims.ANIMS):
            for d in (2, 3, 4):
                strip(assets, os.path.join(out, "anims"), name, cls=1 + i % 14, gender=1 + i % 2, direction=d)
    for w in which:
        if w.startswith("strip:"):
            _, name, d = w.split(":")
            strip(assets, out, name, direction=int(d))
    for module in (extras, illustrations, sigils):
        module.sheets(assets, out, which)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
