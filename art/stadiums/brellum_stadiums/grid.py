"""The hex grid texture laid over the field during a resolution.

The 3D view tiles it over a plane turned a quarter turn: the picture's width (u) runs along the
field's rows, one repeat every 300 units (two rows of cells), and its height (v) along a row, one
repeat a cell (173.205 units), shifted by half a repeat. So one tile holds the pattern of two rows:
cells of one row centred at u = 1/3 and v = 1/2, those of the next at u = 5/6 and v = 0."""
import math

import numpy as np

CELL = 100.0 * math.sqrt(3.0)  # distance between neighbouring cell centres
ROWS = 150.0  # distance between rows
U_UNITS, V_UNITS = 300.0, CELL


def hex_edge_distance(x, y):
    """Distance from the point (x along a row, y across rows) to the nearest cell's border."""
    best = np.full(x.shape, np.inf)
    for row in range(-2, 3):
        cy = row * ROWS
        shift = (row % 2) * CELL / 2
        for col in range(-2, 3):
            cx = col * CELL + shift
            dx, dy = np.abs(x - cx), np.abs(y - cy)
            d = np.maximum(dx, dx * 0.5 + dy * math.sqrt(3) / 2)  # 86.6 at the border
            best = np.minimum(best, d)
    return CELL / 2 - best


def texture(width=600, height=347):
    """RGBA picture: a thin light line with a soft dark edge, clear inside the cells."""
    us = (np.arange(width) + 0.5) / width
    vs = 1.0 - (np.arange(height) + 0.5) / height  # row 0 is the top of the picture, v = 1
    u, v = np.meshgrid(us, vs)
    # the cell centred at u = 1/3, v = 1/2 sits at the origin of the lattice
    y = (u - 1.0 / 3.0) * U_UNITS
    x = (v - 0.5) * V_UNITS
    d = hex_edge_distance(x, y)
    line = np.clip(1.0 - (d - 2.5) / 1.5, 0, 1)
    halo = np.clip(1.0 - (d - 2.5) / 6.0, 0, 1)
    img = np.zeros((height, width, 4), np.float32)
    img[..., :3] = np.where(line[..., None] > 0.5, 1.0, 0.1)
    img[..., 3] = np.maximum(line * 0.6, halo * 0.3)
    return img
