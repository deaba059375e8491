"""Props that several stadiums share: picture cards (trees, flames, banners, bunting) and simple
buildings (towers, huts, walls with battlements)."""
import math

import numpy as np

from . import common as C
from . import paint as P
from . import textures as T
from .geom import Material

O = P.OUTLINE + (1,)


def pine(seed, body="2f5d3a", light="4a7f4c", snow=None, trunk="6b4428"):
    r = np.random.default_rng(seed)

    def draw(img, w, h):
        P.rect(img, w * 0.45, h * 0.82, w * 0.55, h, P.rgb(trunk), O, 4)
        tiers = 4
        for i in range(tiers):
            t = i / tiers
            top = h * (0.02 + 0.2 * t)
            bot = h * (0.36 + 0.17 * i)
            half = w * (0.2 + 0.09 * i) * r.uniform(0.95, 1.05)
            pts = [(w / 2, top), (w / 2 + half, bot), (w / 2 - half, bot)]
            P.poly(img, pts, P.rgb(body), O, 5)
            P.poly(img, [(w / 2, top), (w / 2 - half * 0.15, bot), (w / 2 - half, bot)], P.rgb(light))
            if snow:
                P.poly(img, [(w / 2, top), (w / 2 + half * 0.45, top + (bot - top) * 0.45), (w / 2 - half * 0.55, top + (bot - top) * 0.5)], P.rgb(snow))
                P.ellipse(img, w / 2 - half * 0.5, bot - 4, half * 0.35, 6, P.rgb(snow))

    return C.card_texture(200, 360, draw)


def palm(seed):
    r = np.random.default_rng(seed)

    def draw(img, w, h):
        bend = r.uniform(-0.12, 0.12) * w
        pts = [(w * 0.47, h), (w * 0.55, h), (w * 0.52 + bend, h * 0.22), (w * 0.47 + bend, h * 0.22)]
        P.poly(img, pts, P.rgb("9a6b3f"), O, 5)
        for k in range(6):
            y = h * (0.3 + 0.11 * k)
            P.line(img, w * 0.47 + bend * (1 - y / h) * 1.2, y, w * 0.55 + bend * (1 - y / h) * 1.2, y - 6, 4, P.rgb("6e4a2a"))
        cx, cy = w * 0.5 + bend, h * 0.2
        for a in np.linspace(-170, -10, 6):
            a = math.radians(a + r.uniform(-8, 8))
            L = w * r.uniform(0.38, 0.48)
            ex, ey = cx + math.cos(a) * L, cy + math.sin(a) * L * 0.55 + L * 0.45
            mx, my = (cx + ex) / 2, min(cy, ey) - L * 0.22
            P.poly(img, [(cx, cy), (mx, my), (ex, ey), (mx, my + L * 0.16)], P.rgb("3f8f3a"), O, 4)
            P.poly(img, [(cx, cy), (mx, my), (ex, ey)], P.rgb("5cb04a"))
        for dx in (-10, 6, 0):
            P.circle(img, cx + dx, cy + 10 + abs(dx) * 0.5, 9, P.rgb("7a5126"), O, 3)

    return C.card_texture(300, 420, draw)


def flame(seed, hot="ffe26a", warm="ff9a2a", deep="d9481f", glow=True):
    def draw(img, w, h):
        if glow:
            for k, a in ((0.5, 0.10), (0.38, 0.16), (0.28, 0.22)):
                P.circle(img, w / 2, h * 0.62, w * k, P.rgb(hot, a))
        P.poly(img, [(w * 0.5, h * 0.08), (w * 0.78, h * 0.6), (w * 0.66, h * 0.86), (w * 0.34, h * 0.86), (w * 0.22, h * 0.58)], P.rgb(deep), O, 3)
        P.poly(img, [(w * 0.52, h * 0.25), (w * 0.68, h * 0.62), (w * 0.6, h * 0.82), (w * 0.4, h * 0.82), (w * 0.32, h * 0.62)], P.rgb(warm))
        P.poly(img, [(w * 0.5, h * 0.45), (w * 0.6, h * 0.68), (w * 0.55, h * 0.8), (w * 0.45, h * 0.8), (w * 0.4, h * 0.68)], P.rgb(hot))

    return C.card_texture(128, 160, draw)


def banner(colour, trim, emblem, seed):
    """A hanging cloth banner with a notched foot and a flat emblem."""

    def draw(img, w, h):
        P.rect(img, w * 0.04, h * 0.02, w * 0.96, h * 0.07, P.rgb("6b4a2b"), O, 3)
        pts = [(w * 0.12, h * 0.06), (w * 0.88, h * 0.06), (w * 0.88, h * 0.96), (w * 0.5, h * 0.82), (w * 0.12, h * 0.96)]
        P.poly(img, pts, colour, O, 5)
        P.poly(img, [(w * 0.12, h * 0.06), (w * 0.26, h * 0.06), (w * 0.26, h * 0.89), (w * 0.12, h * 0.96)], P.shade(colour, 1.15))
        P.poly(img, [(w * 0.74, h * 0.06), (w * 0.88, h * 0.06), (w * 0.88, h * 0.96), (w * 0.74, h * 0.9)], P.shade(colour, 0.78))
        P.rect(img, w * 0.12, h * 0.1, w * 0.88, h * 0.14, trim)
        emblem(img, w / 2, h * 0.42, w * 0.26)

    return C.card_texture(128, 256, draw)


def emblem_sun(colour):
    def e(img, cx, cy, r):
        for k in range(8):
            a = k * math.pi / 4
            P.poly(img, [(cx + math.cos(a - 0.2) * r * 0.7, cy + math.sin(a - 0.2) * r * 0.7), (cx + math.cos(a) * r * 1.2, cy + math.sin(a) * r * 1.2),
                         (cx + math.cos(a + 0.2) * r * 0.7, cy + math.sin(a + 0.2) * r * 0.7)], colour, O, 2)
        P.circle(img, cx, cy, r * 0.7, colour, O, 3)

    return e


def emblem_tower(colour):
    def e(img, cx, cy, r):
        P.poly(img, [(cx - r, cy + r), (cx - r, cy - r * 0.6), (cx - r * 0.6, cy - r * 0.6), (cx - r * 0.6, cy - r), (cx - r * 0.2, cy - r),
                     (cx - r * 0.2, cy - r * 0.6), (cx + r * 0.2, cy - r * 0.6), (cx + r * 0.2, cy - r), (cx + r * 0.6, cy - r),
                     (cx + r * 0.6, cy - r * 0.6), (cx + r, cy - r * 0.6), (cx + r, cy + r)], colour, O, 3)
        P.ellipse(img, cx, cy + r * 0.5, r * 0.3, r * 0.5, P.OUTLINE + (1,))

    return e


def emblem_star(colour):
    def e(img, cx, cy, r):
        pts = []
        for k in range(10):
            a = -math.pi / 2 + k * math.pi / 5
            rr = r if k % 2 == 0 else r * 0.45
            pts.append((cx + math.cos(a) * rr, cy + math.sin(a) * rr))
        P.poly(img, pts, colour, O, 3)

    return e


def bunting(colours, lanterns=False):
    """A sagging string of pennants (or paper lanterns) for tiling along a side."""

    def draw(img, w, h):
        xs = np.linspace(0, w, 65)
        ys = h * 0.12 + np.sin(xs / w * math.pi) * h * 0.25
        for i in range(len(xs) - 1):
            P.line(img, xs[i], ys[i], xs[i + 1], ys[i + 1], 3, P.OUTLINE + (1,))
        n = 6
        for k in range(n):
            x = (k + 0.5) * w / n
            y = h * 0.12 + math.sin(x / w * math.pi) * h * 0.25
            c = colours[k % len(colours)]
            if lanterns:
                P.circle(img, x, y + h * 0.26, w * 0.1, c[:3] + (0.25,))
                P.line(img, x, y, x, y + h * 0.1, 3, P.OUTLINE + (1,))
                P.ellipse(img, x, y + h * 0.26, w * 0.045, h * 0.15, c, O, 3)
                P.ellipse(img, x - w * 0.012, y + h * 0.22, w * 0.015, h * 0.07, P.rgb("fff4c0"))
            else:
                P.poly(img, [(x - w * 0.055, y), (x + w * 0.055, y), (x, y + h * 0.45)], c, O, 3)
                P.poly(img, [(x - w * 0.055, y), (x - w * 0.01, y), (x, y + h * 0.45)], P.shade(c, 1.15))

    return C.card_texture(512, 128, draw)


def tower(model, group, wall, roof, x, z, r, h, roof_h, sides=10, label="tower", band=None):
    # toned pictures tile across only; the height takes the band once
    model.mesh(group, wall, label).prism(x, z, r, 0, h, sides, (0, 0, max(1, round(2 * math.pi * r / 600)), 1))
    if roof is not None:
        model.mesh(group, roof, label + "-roof").prism(x, z, r * 1.18, h, h + roof_h, sides, (0, 0, 2, 1), r_top=0.0)


def battlements(model, group, mat, x0, x1, z, y, depth=120, merlon=160, gap=140, height=170, along="x", label="battlements"):
    m = model.mesh(group, mat, label)
    s = x0
    while s + merlon <= x1 + 1:
        if along == "x":
            m.box(s, y, z, s + merlon, y + height, z + depth, (0, 0, 0.3, 0.3))
        else:
            m.box(z, y, s, z + depth, y + height, s + merlon, (0, 0, 0.3, 0.3))
        s += merlon + gap


def hut(model, group, wall, roof, x0, x1, z0, z1, h, ridge, label="hut"):
    model.mesh(group, wall, label).box(x0, 0, z0, x1, h, z1, (0, 0, 1, 1))
    model.mesh(group, roof, label + "-roof").gable(x0, x1, z0, z1, h, h + ridge, (0, 0, 1, 1), (0, 0, 1, 1), overhang=60)


def crowd_palette(*hexes):
    return [P.rgb(c) for c in hexes]


def front_boards(colours, emblems, trim, name):
    """Painted panels along a stand's front: alternating colours, each with a flat emblem."""

    def draw(img, w, h):
        n = 2
        pw = w / n
        for i in range(n):
            c = colours[i % len(colours)]
            x0 = i * pw
            P.rect(img, x0, 0, x0 + pw, h, P.shade(c, 0.7))
            P.rect(img, x0 + 6, 6, x0 + pw - 6, h - 6, c, O, 4)
            P.rect(img, x0 + 10, 10, x0 + pw - 10, h * 0.28, P.shade(c, 1.15))
            P.rect(img, x0 + 6, h - 14, x0 + pw - 6, h - 6, trim)
            emblems[i % len(emblems)](img, x0 + pw / 2, h * 0.5, h * 0.26)

    return Material(name, C.card_texture(512, 128, draw))


def emblem_leaf(colour):
    def e(img, cx, cy, r):
        P.poly(img, [(cx, cy - r * 1.2), (cx + r * 0.8, cy - r * 0.2), (cx + r * 0.2, cy + r), (cx - r * 0.2, cy + r), (cx - r * 0.8, cy - r * 0.2)], colour, O, 3)
        P.line(img, cx, cy - r * 0.9, cx, cy + r * 1.2, 4, O)

    return e


def emblem_wave(colour):
    def e(img, cx, cy, r):
        P.circle(img, cx, cy, r * 1.1, colour, O, 3)
        for k in (-0.3, 0.2):
            xs = np.linspace(cx - r * 0.8, cx + r * 0.8, 12)
            ys = cy + k * r + np.sin((xs - cx) / r * 3) * r * 0.18
            for i in range(11):
                P.line(img, xs[i], ys[i], xs[i + 1], ys[i + 1], 5, O)

    return e


def emblem_flake(colour):
    def e(img, cx, cy, r):
        for k in range(3):
            a = k * math.pi / 3
            P.line(img, cx - math.cos(a) * r * 1.1, cy - math.sin(a) * r * 1.1, cx + math.cos(a) * r * 1.1, cy + math.sin(a) * r * 1.1, 9, O)
            P.line(img, cx - math.cos(a) * r, cy - math.sin(a) * r, cx + math.cos(a) * r, cy + math.sin(a) * r, 5, colour)
        P.circle(img, cx, cy, r * 0.25, colour, O, 2)

    return e


def emblem_moon(colour, back):
    def e(img, cx, cy, r):
        P.circle(img, cx, cy, r, colour, O, 3)
        P.circle(img, cx + r * 0.45, cy - r * 0.25, r * 0.8, back)

    return e


def windowed(wall_img, window, rows=2, per_row=3, arched=True):
    """A wall picture with a row or two of dark windows, lit edge on the left."""
    img = wall_img.copy()
    h, w = img.shape[:2]
    for j in range(rows):
        cy = h * (0.3 + 0.45 * j) if rows > 1 else h * 0.45
        for i in range(per_row):
            cx = w * (i + 0.5) / per_row
            ww, hh = w / per_row * 0.22, h * 0.16
            P.rect(img, cx - ww, cy - hh * 0.4, cx + ww, cy + hh, window, O, 3)
            if arched:
                P.ellipse(img, cx, cy - hh * 0.4, ww, ww, window, O, 3)
                P.rect(img, cx - ww, cy - hh * 0.4, cx + ww, cy + hh, window)
            P.rect(img, cx - ww, cy + hh - 4, cx + ww, cy + hh, P.shade(window, 1.6))
    return img


# ---------------------------------------------------------------- foreground props

def decal(model, material, x, z, w, d, rotation=0.0, group="node-ground-decals", label="decals"):
    """A flat picture on the ground (a towel, a flower bed, a puddle), drawn under the grid."""
    m = model.mesh(group, material, label)
    c, s = math.cos(rotation), math.sin(rotation)
    corner = lambda u, v: (x + u * c - v * s, 2.0, z + u * s + v * c)
    m.face(corner(-w / 2, -d / 2), corner(w / 2, -d / 2), corner(w / 2, d / 2), corner(-w / 2, d / 2), (0, 0, 1, 1), (0, 1, 0), band=(0, 1))


def picture(draw, w=256, h=256):
    return C.card_texture(w, h, draw)


def rock_texture(colour, seed):
    img = P.canvas(128, 128, colour)
    n = P.noise(128, 128, 3, seed, 3)
    P.tint(img, P.posterize(n, 3) * 0.5, colour, P.shade(colour, 0.85))
    return img


def rocks(model, group, material, spots, seed):
    r = np.random.default_rng(seed)
    m = model.mesh(group, material, "rocks")
    for x, z, s in spots:
        m.prism(x, z, 140 * s, 0, 90 * s, 6, (0, 0, 1, 1), r_top=110 * s, phase=r.uniform(0, 1))
        m.prism(x, z, 110 * s, 90 * s, 170 * s, 6, (0, 0, 1, 1), r_top=40 * s, phase=r.uniform(0, 1))


def crates(model, group, material, spots):
    m = model.mesh(group, material, "crates")
    for x, z, s in spots:
        m.box(x - 90 * s, 0, z - 90 * s, x + 90 * s, 180 * s, z + 90 * s, (0, 0, 1, 1))


def crate_texture(colour):
    img = T.planks(128, 128, colour, 7, count=4)
    o = P.OUTLINE + (1,)
    P.rect(img, 0, 0, 128, 12, P.shade(colour, 0.8), o, 2)
    P.rect(img, 0, 116, 128, 128, P.shade(colour, 0.8), o, 2)
    P.line(img, 8, 116, 120, 12, 12, P.shade(colour, 0.8))
    return img


def barrels(model, group, material, spots):
    m = model.mesh(group, material, "barrels")
    for x, z, s in spots:
        m.prism(x, z, 85 * s, 0, 110 * s, 10, (0, 0, 1, 1), r_top=100 * s, cap=False)
        m.prism(x, z, 100 * s, 110 * s, 220 * s, 10, (0, 0, 1, 1), r_top=85 * s)


def barrel_texture(colour):
    img = T.planks(128, 128, colour, 8, count=8, vertical=True)
    for y in (18, 100):
        P.rect(img, 0, y, 128, y + 10, P.rgb("5a5a66"))
        P.rect(img, 0, y, 128, y + 3, P.rgb("8a8a96"))
    return img
