"""The forest: a clover clearing among giant trees, stands built as platforms between the trunks
under leafy roofs, red-capped mushrooms, hanging lanterns, and tree lines fading into blue haze."""
import math

import numpy as np

from .. import common as C
from .. import kit as K
from .. import paint as P
from .. import textures as T
from ..geom import Material, Model

FOLDER = "theme_forest"
BARK = P.rgb("6a4a32")


def build():
    m = Model("forest")

    def deco(img, el_row, r):
        C.disc(img, el_row, 0.3, 60, 30, P.rgb("fff8d0"), halo=P.rgb("f8f0b0"))
        C.puffy_clouds(P.rgb("fbfff4"), P.rgb("d8ecd8"), count=7, band=(14, 30), size=(30, 60))(img, el_row, r)

    C.sky(m, "sky", [(-20, P.rgb("6a8a70")), (0, P.rgb("e0ecd0")), (12, P.rgb("b8dcd8")), (50, P.rgb("78b8d8")), (90, P.rgb("4a98c8"))], deco, seed=8)
    C.far_ground(m, "far-ground", P.rgb("3f6a38"), P.rgb("8aa890"))
    C.skyline(m, "treeline-far", 38000, 4200, treeline(0.55), P.rgb("7a9ea0"), 101, repeats=4)
    C.skyline(m, "treeline-mid", 24000, 4600, treeline(0.5), P.rgb("4a7a52"), 102, repeats=6)
    C.skyline(m, "treeline-near", 15000, 4400, treeline(0.45), P.rgb("2f5a36"), 103, repeats=8, group="node-terrain-trees")
    moss = T.ground(512, [P.rgb("4a7a38"), P.rgb("55863e"), P.rgb("609244")], 104, cells=4, specks=[P.rgb("9a6a34"), P.rgb("3a5a2a"), P.rgb("6e9e48")], speck_count=120, speck_size=(3, 7))
    C.terrain(m, "moss", moss, tile=1300, hill=800, seed=105, radius=16000)

    pc = C.PitchCanvas()
    n = P.noise(pc.w, pc.h, 7, 106, 4)
    P.tint(pc.img, P.posterize(n, 3), P.rgb("7ab84a"), P.rgb("62a03e"))
    r = np.random.default_rng(107)
    for _ in range(60):
        x, y = r.uniform(0, pc.w), r.uniform(0, pc.h)
        P.ellipse(pc.img, x, y, r.uniform(20, 60), r.uniform(10, 30), P.rgb("a8d868", 0.35))
    for _ in range(60):
        # a tuft of clover flowers
        x, y = r.uniform(0, pc.w), r.uniform(0, pc.h)
        for _ in range(5):
            P.circle(pc.img, x + r.uniform(-10, 10), y + r.uniform(-6, 6), 2.6, P.rgb("ffffff"))
    for _ in range(220):
        # a fallen leaf
        x, y = r.uniform(0, pc.w), r.uniform(0, pc.h)
        c = [P.rgb("e0883a"), P.rgb("c85a2a"), P.rgb("f4c44a")][r.integers(3)]
        a = r.uniform(0, 3.14)
        dx, dy = 5 * np.cos(a), 5 * np.sin(a)
        P.poly(pc.img, [(x - dx, y - dy), (x - dy * 0.5, y + dx * 0.5), (x + dx, y + dy), (x + dy * 0.5, y - dx * 0.5)], c)
    C.field_lines(pc, P.rgb("f4f0d8", 0.85))
    C.edge_shadow(pc, (0.05, 0.15, 0.05, 0.35), width=260)
    C.pitch(m, "pitch", pc.img)

    crowd = Material("repeat-crowd", C.crowd_texture(6, 16, K.crowd_palette("4a8a3a", "c0702a", "8a5a3a", "e0c060", "3a6a8a", "a03a3a"),
                                                  P.rgb("9a7048"), P.rgb("6a4a30"), 108, hats=[P.rgb("4a8a3a"), P.rgb("c0302a")]))
    planks = Material("repeat-planks", P.toned(T.planks(256, 128, P.rgb("9a6a42"), 109, count=5)), toned=True)
    leaves = Material("repeat-leaf-roof", P.toned(leaf_roof()), toned=True)
    g = "node-furniture-grove"
    boards = K.front_boards([P.rgb("3a6a2e"), P.rgb("8a5a2a")], [K.emblem_leaf(P.rgb("a8d868")), K.emblem_sun(P.rgb("f4d84a"))], P.rgb("c8a060"), "repeat-boards")
    C.stand(m, g, crowd, planks, -2800, 2800, 2200, 900, 260, 640, "n", 520, roof=(leaves, 420), label="main-stand", front=boards, crowd_module=1664)
    for ax in ("e", "w"):
        C.stand(m, g, crowd, planks, -1200, 1200, 3800, 800, 260, 700, ax, 520, roof=(leaves, 400), label=f"end-stand-{ax}", front=boards, crowd_module=1664)
    bark = Material("repeat-bark", P.toned(bark_texture()), toned=True)
    crown = [Material(f"crown-{k}", crown_texture(110 + k)) for k in range(2)]
    for i, (x, z, rad) in enumerate(((-4300, 3400, 420), (4300, 3400, 420), (-5400, 800, 380), (5400, 700, 380), (-2000, 4600, 520), (2100, 4800, 520),
                                     (0, 6200, 650), (-6500, 4200, 500), (6600, 4300, 500))):
        K.tower(m, g, bark, None, x, z, rad, 3800, 0, sides=8, label="trunk")
        m.billboard(g, crown[i % 2], "crown", x, 4300, z, 3200)
    # a wall of canopy just behind the main stand, so that the match camera sees the wood
    for i, x in enumerate(np.linspace(-3900, 3900, 8)):
        m.billboard(g, crown[i % 2], "canopy", x + (i % 2) * 120, 1500 + (i % 3) * 150, 3500 + (i % 2) * 250, 2600)
    mush = Material("mushroom-cap", P.toned(spotted()), toned=True)
    stem = Material("mushroom-stem", P.toned(P.canvas(32, 32, P.rgb("f0e6d0"))), toned=True)
    for x, z, s in ((-3900, -2200, 1.0), (3800, -2300, 0.8), (-4500, 2100, 1.4), (4600, 2000, 1.2), (-3600, -2600, 0.6)):
        grp = "node-scenery-mushrooms"
        m.mesh(grp, stem, "mushroom-stems").prism(x, z, 50 * s, 0, 220 * s, 8, (0, 0, 1, 1))
        m.mesh(grp, mush, "mushroom-caps").prism(x, z, 190 * s, 200 * s, 330 * s, 10, (0, 0, 1, 1), r_top=40 * s)
    lanterns = Material("repeat-lanterns", K.bunting([P.rgb("ffd24a"), P.rgb("ff9a3a"), P.rgb("f4f0a0")], lanterns=True))
    m.mesh("node-furniture-lanterns", lanterns, "lantern-string").sprite(0, 1500, 2800, 6400, 600, (0, 0, 6400 / 900, 1))
    foreground(m)
    return m


def treeline(base):
    def f(x, r):
        y = np.full_like(x, base)
        for cx in np.arange(0, 1, 0.02):
            c = cx + r.uniform(-0.008, 0.008)
            hh = r.uniform(0.65, 1.0)
            wd = r.uniform(0.012, 0.02)
            y = np.maximum(y, hh * np.sqrt(np.clip(1 - ((x - c) / wd) ** 2, 0, 1)) * 0.4 + (hh - 0.4) * (np.abs(x - c) < wd))
        return y

    return f


def leaf_roof():
    img = P.canvas(256, 256, P.rgb("3a6a2e"))
    r = np.random.default_rng(111)
    for _ in range(180):
        x, y = r.uniform(0, 256), r.uniform(0, 256)
        c = [P.rgb("4f8a38"), P.rgb("6aa848"), P.rgb("2e5a26")][r.integers(3)]
        for dx in (-256, 0, 256):
            P.ellipse(img, x + dx, y, 18, 10, c)
    return img


def bark_texture():
    img = P.canvas(128, 256, BARK)
    r = np.random.default_rng(112)
    for i in range(10):
        x = i * 13 + r.uniform(-3, 3)
        P.rect(img, x, 0, x + 4, 256, P.shade(BARK, 0.7))
        P.rect(img, x + 5, 0, x + 8, 256, P.shade(BARK, 1.15))
    for _ in range(6):
        P.ellipse(img, r.uniform(0, 128), r.uniform(0, 256), 10, 16, P.rgb("4f8a38"))
    return img


def crown_texture(seed):
    r = np.random.default_rng(seed)

    def draw(img, w, h):
        o = P.OUTLINE + (1,)
        blobs = [(w * r.uniform(0.15, 0.85), h * r.uniform(0.25, 0.75), w * r.uniform(0.16, 0.26)) for _ in range(14)]
        for x, y, s in blobs:
            P.circle(img, x, y, s + 6, o)
        for x, y, s in blobs:
            P.circle(img, x, y, s, P.rgb("2f6a2c"))
        for x, y, s in blobs:
            P.circle(img, x - s * 0.2, y - s * 0.2, s * 0.75, P.rgb("47883a"))
        for x, y, s in blobs[:7]:
            P.circle(img, x - s * 0.4, y - s * 0.4, s * 0.32, P.rgb("7ab84e"))

    return C.card_texture(400, 400, draw)


def spotted():
    img = P.canvas(128, 64, P.rgb("d83a2a"))
    r = np.random.default_rng(113)
    for _ in range(14):
        P.circle(img, r.uniform(0, 128), r.uniform(8, 56), r.uniform(4, 8), P.rgb("fff4e0"))
    return img


def foreground(m):
    """Stumps, a fallen log, ferns and mossy stones on the near side of the clearing."""
    g = "node-scenery-undergrowth"
    bark = Material("repeat-stump", P.toned(bark_texture()), toned=True)
    for x, z, r in ((-2900, -3400, 160), (2300, -3900, 200), (-4200, -4600, 240)):
        m.mesh(g, bark, "stumps").prism(x, z, r, 0, r * 1.2, 8, (0, 0, 1, 1))
    m.mesh(g, bark, "fallen-log").box(600, 0, -4400, 2000, 220, -4180, (0, 0, 2, 1))
    fern = Material("fern", K.picture(draw_fern, 256, 192))
    for x, z in ((-3500, -3200), (3300, -3200), (-1300, -3900), (4400, -4300), (-4600, -3500), (1200, -3300)):
        m.billboard(g, fern, "fern", x, 170, z, 340)
    border = Material("repeat-fern-border", fern_border())
    m.mesh(g, border, "fern-border").sprite(0, 0, -C.PITCH_Z - 70, 2 * C.PITCH_X + 400, 380, (0, 0, 2 * C.PITCH_X / 1000, 1))
    stone = Material("mossy-stone", P.toned(mossy()), toned=True)
    K.rocks(m, g, stone, [(-600, -5100, 1.2), (3800, -5000, 1.5)], 114)


def mossy():
    img = K.rock_texture(P.rgb("7a7a6a"), 115)
    P.rect(img, 0, 0, 128, 48, P.rgb("5a8a3a"))
    return img


def draw_fern(img, w, h):
    o = P.OUTLINE + (1,)
    for a in np.linspace(-2.6, -0.5, 6):
        ex, ey = w / 2 + math.cos(a) * w * 0.46, h * 0.95 + math.sin(a) * h * 0.9
        P.line(img, w / 2, h * 0.95, ex, ey, 9, o)
        P.line(img, w / 2, h * 0.95, ex, ey, 5, P.rgb("4f9a3a"))
        for t in np.linspace(0.2, 0.9, 6):
            px, py = w / 2 + (ex - w / 2) * t, h * 0.95 + (ey - h * 0.95) * t
            P.ellipse(img, px, py, 10 * (1.1 - t), 5, P.rgb("6ab84a"))


def fern_border():
    """A low edge of ferns, a log rail and the odd toadstool along the near side."""

    def draw(img, w, h):
        o = K.O
        P.rect(img, 0, h * 0.55, w, h * 0.72, P.rgb("7a5236"), o, 3)
        P.rect(img, 0, h * 0.56, w, h * 0.6, P.rgb("9a6a42"))
        for x in np.linspace(0, w, 7)[:-1] + w / 12:
            for a in np.linspace(-2.7, -0.45, 5):
                ex, ey = x + math.cos(a) * w * 0.09, h + math.sin(a) * h * 0.75
                for t in (0.3, 0.5, 0.7, 0.88):
                    P.ellipse(img, x + (ex - x) * t, h + (ey - h) * t, 16 * (1.2 - t), 9 * (1.2 - t), P.rgb("3f7a30"), o, 3)
                P.line(img, x, h, ex, ey, 5, P.rgb("2f5a26"))
                for t in (0.3, 0.5, 0.7):
                    P.ellipse(img, x + (ex - x) * t - 3, h + (ey - h) * t - 2, 8 * (1.2 - t), 4 * (1.2 - t), P.rgb("6ab84a"))
        for x in (w * 0.3, w * 0.78):
            P.rect(img, x - 5, h * 0.72, x + 5, h, P.rgb("f0e6d0"), o, 2)
            P.ellipse(img, x, h * 0.72, 18, 11, P.rgb("d83a2a"), o, 3)
            P.circle(img, x - 6, h * 0.69, 3, P.rgb("fff4e0"))
            P.circle(img, x + 6, h * 0.7, 2.5, P.rgb("fff4e0"))

    return C.card_texture(512, 160, draw)
