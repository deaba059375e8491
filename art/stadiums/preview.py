#!/usr/bin/env python3
"""Renders each stadium from its introduction's camera path and from the match camera.

    preview.py OUT_DIR [STADIUM ...] [--full]
    preview.py --sweep [STADIUM ...]

writes OUT_DIR/<stadium>.png, a contact sheet of six views (with --full, each view at full size
too). The renderer paints the layers in order as the 3D view does; magenta shows a hole in the
world. --sweep flies each introduction in small frames and counts the frames with a hole."""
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
    """The grid plane as the 3D view's grid presenter sizes and maps it: u along z, v along x."""
    mesh = Mesh(Material("repeat-grid", G.texture()))
    w = (rows * 3 + 1) / 4 * 200.0
    h = cells * G.CELL
    U = ((rows - 1) * 1.5 + 2) / 3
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


# each introduction's flight as (start, end) camera values: azimuth, elevation, zoom, centre, offset
FLIGHTS = {
    "FARMSTEAD": ((315, 15, 14, (0, 1000), (0, 0)), (270, 40, 18, (0, 0), (0, 0))),
    "GRIMHOLD": ((210, 20, 18, (0, 0), (0, 0)), (270, 65, 10, (0, 0), (0, 0))),
    "BEACH": ((250, 6, 13, (550, 2000), (0, 0)), (270, 40, 18, (0, 0), (0, 0))),
    "ALBRECY": ((270, 16, 13, (0, 2000), (0, 210)), (270, 40, 13, (0, -900), (0, 210))),
    "NORRAST": ((310, 8, 13, (0, 1000), (0, 50)), (270, 40, 18, (0, -600), (0, 50))),
    "MESAVORN": ((270, 9, 12, (0, 0), (0, 80)), (270, 50, 15, (0, 0), (0, 20))),
    "FOREST": ((270, 32, 43, (0, 600), (0, 0)), (270, 26, 17, (0, 600), (0, 0))),
    "CANDELIS": ((270, 30, 25, (-2771, 0), (0, 0)), (330, 30, 25, (0, 0), (0, 0)), (270, 65, 18, (0, 0), (0, 0)),
                 (270, 30, 25, (2771, 0), (0, 0)), (210, 30, 25, (0, 0), (0, 0))),
    "PIXEL": ((90, 89, 150, (0, 0), (0, 0)), (270, 89, 18, (0, 0), (0, 0))),
}


def sweep(name, steps=9):
    """Renders small frames all along the introduction's flight; returns the count of frames that
    show a hole in the world (magenta)."""
    model = themes.load(name).build()
    r = Renderer(256, 150)
    keys = FLIGHTS[name]
    holes = 0
    for a, b in zip(keys, keys[1:]):
        for i in range(steps):
            t = i / (steps - 1)
            lerp = lambda p, q: p + (q - p) * t
            cam = C(lerp(a[0], b[0]), lerp(a[1], b[1]), lerp(a[2], b[2]), (lerp(a[3][0], b[3][0]), lerp(a[3][1], b[3][1])), (lerp(a[4][0], b[4][0]), lerp(a[4][1], b[4][1])))
            img = r.render(model, cam)
            if ((img[..., 0] > 0.99) & (img[..., 1] < 0.01) & (img[..., 2] > 0.99)).any():
                holes += 1
    return f"{name}: {holes} frames with a hole"


def main(argv):
    if "--sweep" in argv:
        names = [n.upper() for n in argv[1:] if n != "--sweep"] or list(themes.STADIUMS)
        with Pool(min(len(names), 5)) as pool:
            for line in pool.map(sweep, names):
                print(line)
        return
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
