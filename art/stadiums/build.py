#!/usr/bin/env python3
"""Builds the stadium models and the grid texture.

    build.py OUT_ASSETS [STADIUM ...]

writes OUT_ASSETS/models/stadiums/<folder>/model.dae with its textures for each stadium (all nine
when none is named) and OUT_ASSETS/textures/grid/simple.png, and the ball's art library
OUT_ASSETS/sprites/brellball.lib."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from brellum_stadiums import ball, collada, grid, png, themes  # noqa: E402


def main(argv):
    if len(argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    out = argv[1]
    names = [n.upper() for n in argv[2:]] or list(themes.STADIUMS)
    for name in names:
        if name not in themes.STADIUMS:
            print(f"unknown stadium {name}", file=sys.stderr)
            return 2
    for name in names:
        mod = themes.load(name)
        model = mod.build()
        path = collada.write(model, os.path.join(out, "models", "stadiums", mod.FOLDER))
        print(f"{name}: {path} ({model.triangle_count()} triangles, {len(model.materials())} materials)")
    grid_dir = os.path.join(out, "textures", "grid")
    os.makedirs(grid_dir, exist_ok=True)
    png.write_png(os.path.join(grid_dir, "simple.png"), grid.texture())
    sprites = os.path.join(out, "sprites")
    os.makedirs(sprites, exist_ok=True)
    ball.write(os.path.join(sprites, "brellball.lib"))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
