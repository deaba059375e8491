#!/usr/bin/env python3
"""Renders each stadium from its introduction's camera path and from the match camera.

    preview.py OUT_DIR [STADIUM ...] [--full]

writes OUT_DIR/<stadium>.png, a contact sheet of six views (with --full, each view at full size
too). The renderer paints the layers in order as the 3D view does; magenta shows a hole in the
world."""
import math
import os
import sys
from multiprocessing import Pool

import numpy as np

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from brellum_stadiums import grid as G  # noqa: E402
from brellum_stadiums import png, themes  # noqa: E402
from brellum_stadiums.geom import Material, Mesh  # noqa: E402
from brellum_stadiums.raster import Camera, Renderer  # noqa: E402

C = Camera
# opening, middle and end of each introduction flight
INTROS = {
    "FARMSTEAD": [C(315, 15, 14, (0, 1000)), C(285, 26, 17, (0, 800)), C(270, 40, 18)],
    "GRIMHOLD": [C(210, 20, 18), C(250, 42, 13), C(270, 65, 10)],
    "BEACH": [C(250, 6, 13, (550, 2000)), C(262, 24, 16, (300, 1000)), C(270, 40, 18)],
    "ALBRECY": [C(270, 16, 13, (0, 2000), (0, 210)), C(270, 28, 13, (0, 900), (0, 210)), C(270, 40, 13, (0, -900), (0, 210))],
    "NORRAST": [C(310, 8, 13, (0, 1000), (0, 50)), C(285, 20, 16, (0, 800), (0, 50)), C(270, 40, 18, (0, -600), (0, 50))],
    "MESAVORN": [C(270, 9, 12, (0, 0), (0, 80)), C(270, 30, 13, (0, 0), (0, 50)), C(270, 50, 15, (0, 0), (0, 20))],
    "FOREST": [C(270, 32, 43, (0, 600)), C(270, 28, 25, (0, 300)), C(270, 26, 17)],
    "CANDELIS": [C(270, 30, 25, (-2771, 0)), C(330, 30, 25), C(270, 65, 18)],
    "PIXEL": [C(90, 89, 150), C(180, 89, 40), C(270, 89, 18)],
}
MATCH = [C(270, 30, 18), C(270, 30, 31, (2400, -300)), C(240, 22, 20, (0, 300))]


def grid_mesh(rows=21, cells=36):
    mat = Material("repeat-grid", G.texture())
    mesh = Mesh(mat)
    w = (rows * 3 + 1) / 4 * 200.0
    h = cells * G.CELL
    U = ((rows - 1) * 1.5 + 2) / 3
    # texture coordinates as the grid presenter sets them: u along z, v along x
    mesh.uvs = []
    mesh.positions = []
    mesh.tris = []
    corners = {(-1, -1): (0.0, 0.5), (1, -1): (0.0, 0.5 + cells), (1, 1): (U, 0.5 + cells), (-1, 1): (U, 0.5)}
    for sx, sz in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
        mesh.positions.append((sx * h / 2, 1.0, sz * w / 2))
        mesh.uvs.append(corners[(sx, sz)])
    mesh.tris = [(0, 1, 2), (0, 2, 3)]
    return mesh


def render(name, out, full):
    model = themes.load(name).build()
    r = Renderer()
    views = []
    for i, cam in enumerate(INTROS[name] + MATCH):
        img = r.render(model, cam, grid_mesh() if i >= 3 else None)
        views.append(img)
        if full:
            png.write_png(os.path.join(out, f"{name.lower()}-{i}.png"), img)
    small = [v.reshape(300, 2, 512, 2, 3).mean(axis=(1, 3)) for v in views]
    sheet = np.concatenate([np.concatenate(small[:3], axis=1), np.concatenate(small[3:], axis=1)], axis=0)
    png.write_png(os.path.join(out, f"{name.lower()}.png"), sheet)
    return f"{name}: {model.triangle_count()} triangles"


def main(argv):
    full = "--full" in argv
    args = [a for a in argv[1:] if a != "--full"]
    out = args[0]
    names = [n.upper() for n in args[1:]] or list(themes.STADIUMS)
    os.makedirs(out, exist_ok=True)
    with Pool(min(len(names), 5)) as pool:
        for line in pool.starmap(render, [(n, out, full) for n in names]):
            print(line)


if __name__ == "__main__":
    main(sys.argv)
