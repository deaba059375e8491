"""The candle-lit festival: a night pitch in warm pools of light, stands of dark timber where
every fan holds a candle, striped festival canopies and tents, strings of paper lanterns, giant
candles, and a sleeping town under the moon."""

import math

import numpy as np

from .. import common as C
from .. import kit as K
from .. import paint as P
from .. import textures as T
from ..geom import Material, Model

FOLDER = "theme_candelis"
WARM = P.rgb("ffc864")


def build():
    m = Model("candelis")

    def deco(img, el_row, r):
        C.stars(700, above=8)(img, el_row, r)
        C.disc(img, el_row, 0.31, 40, 38, P.rgb("fff4d8"), halo=P.rgb("a8a0d8"))
        C.disc(img, el_row, 0.305, 41, 30, P.rgb("ebe0c0"))

    C.sky(m, "sky", [(-20, P.rgb("1a1430")), (0, P.rgb("5a3a6a")), (6, P.rgb("3a2a5e")), (25, P.rgb("1c1a48")), (90, P.rgb("0a0c24"))], deco, seed=9)
    C.far_ground(m, "far-ground", P.rgb("1e2230"), P.rgb("3a2a4a"))
    C.skyline(m, "hills", 40000, 3400, C.hills_profile(0.3, 0.6, (1, 3, 8)), P.rgb("2a2448"), 121, repeats=2)
    C.skyline(m, "town", 26000, 3600, town_profile, P.rgb("1e1a34"), 122, repeats=3, decorate=windows)
    cobble = T.stone(256, 256, P.rgb("3e3a4c"), P.rgb("24222e"), 123, rows=8, per_row=6, bevel=False)
    C.terrain(m, "cobbles", cobble, tile=900, hill=900, seed=124)

    pc = C.PitchCanvas()
    n = P.noise(pc.w, pc.h, 6, 125, 4)
    P.tint(pc.img, P.posterize(n, 3), P.rgb("2e5a3a"), P.rgb("244a30"))
    glows(pc)
    C.field_lines(pc, P.rgb("ffe8b0", 0.8))
    C.pitch(m, "pitch", pc.img)

    crowd = Material("repeat-crowd", C.crowd_texture(6, 16, K.crowd_palette("8a2a3a", "3a4a8a", "6a3a7a", "c0803a", "2a5a5a", "a0a0b0"),
                                                  P.rgb("4a3628"), P.rgb("2e2218"), 126, lights=P.rgb("ffe08a")))
    timber = Material("repeat-timber", P.toned(T.planks(256, 128, P.rgb("5a3e2e"), 127, count=5)), toned=True)
    canopy = Material("repeat-canopy", P.toned(T.stripes(256, 128, [P.rgb("c02a3a"), P.rgb("f0c050")], 8)), toned=True)
    g = "node-furniture-festival"
    boards = K.front_boards([P.rgb("5a1e3a"), P.rgb("1e2a5a")], [K.emblem_moon(P.rgb("ffe08a"), P.rgb("5a1e3a")), K.emblem_star(P.rgb("ffc864"))], P.rgb("f0c050"), "repeat-boards")
    C.stand(m, g, crowd, timber, -3300, 3300, 2150, 1100, 180, 820, "n", 520, roof=(canopy, 480), label="main-stand", front=boards, crowd_module=1664)
    for ax in ("e", "w"):
        C.stand(m, g, crowd, timber, -1300, 1300, 3750, 850, 160, 620, ax, 520, label=f"end-stand-{ax}", front=boards, crowd_module=1664)
    tent_a = Material("repeat-tent-a", P.toned(T.stripes(256, 128, [P.rgb("7a2a8a"), P.rgb("f0d070")], 8)), toned=True)
    tent_b = Material("repeat-tent-b", P.toned(T.stripes(256, 128, [P.rgb("2a6a9a"), P.rgb("f4ecd8")], 8)), toned=True)
    for i, (x, z, rad) in enumerate(((-5600, 2800, 700), (5600, 2900, 650), (-6800, 700, 550), (6800, 800, 600), (-3300, 5000, 800), (3600, 5200, 750))):
        mat = tent_a if i % 2 == 0 else tent_b
        m.mesh(g, mat, "tents").prism(x, z, rad, 0, 600, 10, (0, 0, 3, 1))
        m.mesh(g, mat, "tent-tops").prism(x, z, rad * 1.1, 600, 1500, 10, (0, 0, 3, 1), r_top=0.0)
    wax = Material("repeat-wax", P.toned(wax_texture()), toned=True)
    flame = Material("candle-flame", K.flame(8, hot="fff4c0", warm="ffc040", deep="ff7a20"))
    for x, z, h in ((-4400, 2300, 1200), (4400, 2300, 1400), (-4500, -2200, 600), (4500, -2200, 700), (-1600, 4200, 1800), (1700, 4300, 1600), (0, 4800, 2200)):
        grp = "node-scenery-candles" if z < 0 else g
        m.mesh(grp, wax, "candles").prism(x, z, 120 + h * 0.06, 0, h, 10, (0, 0, 2, 1))
        m.billboard(grp, flame, "candle-flame", x, h + 140, z, 320)
    lanterns = Material("repeat-lanterns", K.bunting([P.rgb("ffb040"), P.rgb("ff6a4a"), P.rgb("ffe080"), P.rgb("ff8ac0")], lanterns=True))
    strings = m.mesh("node-furniture-lanterns", lanterns, "lantern-strings")
    strings.sprite(0, 1500, 2500, 6800, 600, (0, 0, 6800 / 900, 1))
    strings.sprite(0, 2100, 3600, 9000, 700, (0, 0, 9000 / 900, 1))
    low = Material("repeat-lantern-fence", lantern_fence())
    m.mesh("node-scenery-lantern-fence", low, "lantern-fence").sprite(0, 0, -C.PITCH_Z - 70, 2 * C.PITCH_X + 400, 240, (0, 0, 2 * C.PITCH_X / 720, 1))
    foreground(m)
    return m


def town_profile(x, r):
    y = np.full_like(x, 0.1)
    pos = 0.0
    while pos < 1.0:
        wd = r.uniform(0.012, 0.03)
        hh = r.uniform(0.2, 0.45)
        sel = (x >= pos) & (x < pos + wd)
        y[sel] = hh
        c = pos + wd / 2
        y = np.maximum(y, (hh + 0.12 - np.abs(x - c) * 0.12 / (wd / 2)) * (np.abs(x - c) < wd / 2))
        if r.random() < 0.08:
            y = np.maximum(y, (0.95 - np.abs(x - c) * 40) * (np.abs(x - c) < 0.004 + 0.02))
        pos += wd
    return y


def windows(img, top, r):
    h, w = img.shape[:2]
    for _ in range(500):
        x = int(r.uniform(0, w - 6))
        t = top[x]
        if t > h - 40:
            continue
        y = r.uniform(t + 20, h - 30)
        P.rect(img, x, y, x + 5, y + 7, P.rgb("ffd070") if r.random() < 0.7 else P.rgb("ff9a40"))


def glows(pc):
    ys, xs = np.mgrid[0 : pc.h, 0 : pc.w].astype(np.float32)
    light = np.zeros((pc.h, pc.w), np.float32)
    spots = [pc.px(x, z) for x in np.linspace(-3000, 3000, 7) for z in (C.FIELD_Z + 300, -C.FIELD_Z - 300)]
    spots += [pc.px(sx * (C.FIELD_X + 300), z) for sx in (-1, 1) for z in (-900, 0, 900)]
    for cx, cy in spots:
        light = np.maximum(light, np.exp(-((xs - cx) ** 2 + (ys - cy) ** 2) / (2 * pc.units(330) ** 2)))
    light = P.posterize(np.clip(light * 1.2, 0, 1), 3)
    img = pc.img
    # lamplight brightens the grass and warms it a little: pools of light around the edge
    warm = np.asarray([1.0, 0.86, 0.55])
    warm = np.asarray([1.0, 0.78, 0.38])
    lit = img[..., :3] * 1.5 * (1 - 0.35) + warm * 0.35
    img[..., :3] = np.clip(img[..., :3] * (1 - light[..., None]) + lit * light[..., None], 0, 1)


def wax_texture():
    img = P.canvas(128, 128, P.rgb("f4e6c8"))
    r = np.random.default_rng(129)
    for _ in range(6):
        x = r.uniform(0, 120)
        L = r.uniform(20, 60)
        P.rect(img, x, 0, x + 8, L, P.rgb("fff8e6"))
        P.circle(img, x + 4, L, 5, P.rgb("fff8e6"))
    P.rect(img, 0, 0, 128, 10, P.rgb("fffaf0"))
    return img


def foreground(m):
    """Lantern posts, barrels and a snack stall on the festival square."""
    g = "node-scenery-square"
    post = Material("repeat-post", P.toned(T.planks(64, 128, P.rgb("3a2a22"), 130, count=2, vertical=True)), toned=True)
    glow = Material("lantern-glow", K.flame(131, hot="fff4c0", warm="ffc040", deep="ff7a20"))
    for x, z in ((-3000, -3100), (3000, -3100), (-1000, -3600), (1000, -3600), (-4600, -3800), (4600, -3800)):
        m.mesh(g, post, "lantern-posts").box(x - 25, 0, z - 25, x + 25, 620, z + 25, (0, 0, 1, 1))
        m.billboard(g, glow, "lantern", x, 700, z, 260)
    barrel = Material("barrel", P.toned(K.barrel_texture(P.rgb("6a4a32"))), toned=True)
    K.barrels(m, g, barrel, [(-2200, -4200, 1.0), (-2000, -4350, 0.9), (2500, -4500, 1.1)])
    wall = Material("repeat-stall", P.toned(T.planks(128, 128, P.rgb("8a5a3a"), 132, count=4)), toned=True)
    roof = Material("repeat-stall-roof", P.toned(T.stripes(256, 128, [P.rgb("c02a3a"), P.rgb("f0c050")], 8)), toned=True)
    K.hut(m, g, wall, roof, -600, 600, -5000, -4400, 420, 260, label="stall")


def lantern_fence():
    """Short posts along the near side with paper lanterns swinging between them."""

    def draw(img, w, h):
        o = K.O
        P.rect(img, w * 0.48, h * 0.18, w * 0.52, h, P.rgb("3a2a22"), o, 3)
        P.circle(img, w * 0.5, h * 0.18, w * 0.02, P.rgb("f0c050"), o, 2)
        xs = np.linspace(0, w, 41)
        ys = h * 0.22 + np.abs(np.cos(xs / w * np.pi)) * h * 0.16
        for i in range(40):
            P.line(img, xs[i], ys[i], xs[i + 1], ys[i + 1], 3, o)
        for x, c in ((w * 0.15, "ff6a4a"), (w * 0.32, "ffe080"), (w * 0.68, "ffb040"), (w * 0.85, "ff8ac0")):
            y = h * 0.22 + abs(math.cos(x / w * math.pi)) * h * 0.16
            P.circle(img, x, y + h * 0.2, w * 0.07, P.rgb(c, 0.22))
            P.line(img, x, y, x, y + h * 0.08, 2, o)
            P.ellipse(img, x, y + h * 0.2, w * 0.03, h * 0.11, P.rgb(c), o, 3)
            P.ellipse(img, x - w * 0.008, y + h * 0.17, w * 0.01, h * 0.05, P.rgb("fff4c0"))

    return C.card_texture(512, 160, draw)
