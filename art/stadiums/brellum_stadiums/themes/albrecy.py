"""The white city: a marble arena with colonnades and blue-roofed towers, gold pennants, a lawn
kept like a carpet, and the city's white walls climbing the hills behind."""
import math

import numpy as np

from .. import common as C
from .. import kit as K
from .. import paint as P
from .. import textures as T
from ..geom import Material, Model

FOLDER = "theme_prairies"
MARBLE = P.rgb("eeeae0")
BLUE = P.rgb("3f6fc0")
GOLD = P.rgb("e6b84a")


def build():
    m = Model("albrecy")

    def deco(img, el_row, r):
        C.disc(img, el_row, 0.22, 46, 30, P.rgb("fffbe8"), halo=P.rgb("fff0c8"))
        h, w = img.shape[:2]
        k = w / 2048
        for _ in range(30):
            x, el = r.uniform(0, w), r.uniform(10, 45)
            y, L = el_row(el), r.uniform(80, 260) * k
            for dx in (-w, 0, w):
                P.ellipse(img, x + dx, y, L, r.uniform(4, 8) * k, P.rgb("ffffff", 0.7))
        C.puffy_clouds(P.rgb("ffffff"), P.rgb("d8e4f4"), count=8, band=(3, 12), size=(40, 80))(img, el_row, r)

    C.sky(m, "sky", [(-20, P.rgb("c8d6c0")), (0, P.rgb("f4ecd8")), (10, P.rgb("c8e0f4")), (45, P.rgb("7eb0e8")), (90, P.rgb("4a86d8"))], deco, seed=5)
    C.far_ground(m, "far-ground", P.rgb("7fae58"), P.rgb("cfdcc8"))
    C.skyline(m, "hills-far", 40000, 3800, C.hills_profile(0.3, 0.6, (1, 3, 6)), P.rgb("a8bfd0"), 51, repeats=2)
    C.skyline(m, "city", 29000, 3800, None, None, 52, repeats=4, picture=city_picture)
    lawn = T.ground(512, [P.rgb("6fa84a"), P.rgb("7db852"), P.rgb("8cc45c")], 53, cells=3, specks=[P.rgb("ffffff"), P.rgb("f4d24a"), P.rgb("e88ab0")], speck_count=180, speck_size=(2, 3))
    C.terrain(m, "prairie", lawn, tile=1400, hill=1600, seed=54)

    pc = C.PitchCanvas()
    carpet(pc)
    C.field_lines(pc, P.rgb("fbf8ee", 0.95))
    border(pc)
    C.pitch(m, "pitch", pc.img)

    crowd = Material("repeat-crowd", C.crowd_texture(7, 16, K.crowd_palette("3f6fc0", "ffffff", "e6b84a", "6fa0e0", "f4f0e4", "2a4a8a"),
                                                  P.rgb("dcd6c8"), P.rgb("b8b0a0"), 55, hats=[P.rgb("e6b84a"), P.rgb("ffffff")]))
    marble = Material("repeat-marble", P.toned(T.stone(256, 256, MARBLE, P.rgb("bdb5a4"), 56, rows=3, per_row=2)), toned=True)
    roof = Material("repeat-blue-roof", P.toned(T.tiles(256, 256, BLUE, 57, rows=6)), toned=True)
    g = "node-furniture-arena"
    tower_wall = Material("repeat-tower-wall", P.toned(K.windowed(T.stone(256, 512, MARBLE, P.rgb("bdb5a4"), 59, rows=8, per_row=2), P.rgb("35558f"), rows=2, per_row=2)), toned=True)
    boards = K.front_boards([P.rgb("3f6fc0"), P.rgb("f4f0e4")], [K.emblem_star(P.rgb("e6b84a")), K.emblem_tower(P.rgb("3f6fc0"))], P.rgb("e6b84a"), "repeat-boards")
    C.stand(m, g, crowd, marble, -3400, 3400, 2150, 1250, 220, 1050, "n", 560, roof=(roof, 600), label="main-stand", front=boards, crowd_module=1792)
    for ax in ("e", "w"):
        C.stand(m, g, crowd, marble, -1500, 1500, 3750, 950, 200, 820, ax, 560, roof=(roof, 500), label=f"end-stand-{ax}", front=boards, crowd_module=1792)
    for x, z, r, h in ((-4700, 3300, 480, 2600), (4700, 3300, 480, 2600), (-2600, 5400, 400, 3300), (2600, 5400, 400, 3300), (0, 6400, 620, 3900)):
        K.tower(m, g, tower_wall, roof, x, z, r, h, r * 2.6, sides=12, label="tower")
        band = m.mesh(g, gold_mat(), "gold-bands")
        band.prism(x, z, r * 1.04, h - 140, h - 60, 12, (0, 0, 3, 1), cap=False)
    pennants(m)
    colonnade(m)
    rail = Material("repeat-balustrade", P.toned(balustrade()), toned=True)
    C.boards(m, "node-scenery-balustrade", rail, -C.PITCH_X - 200, C.PITCH_X + 200, -C.PITCH_Z - 60, 110, label="balustrade", module=400)
    foreground(m)
    return m


def balustrade():
    img = P.canvas(128, 64, P.shade(MARBLE, 0.75))
    P.rect(img, 0, 0, 128, 14, MARBLE)
    P.rect(img, 0, 54, 128, 64, MARBLE)
    for x in range(8, 128, 28):
        P.ellipse(img, x + 6, 34, 8, 18, MARBLE, P.OUTLINE + (1,), 2)
    P.rect(img, 0, 0, 128, 4, GOLD)
    return img


def gold_mat(cache={}):
    if "m" not in cache:
        img = P.canvas(64, 64, GOLD)
        P.rect(img, 0, 0, 64, 16, P.shade(GOLD, 1.2))
        P.rect(img, 0, 48, 64, 64, P.shade(GOLD, 0.75))
        cache["m"] = Material("repeat-gold", P.toned(img), toned=True)
    return cache["m"]


def carpet(pc):
    xs = np.arange(pc.w)[None, :] / pc.w
    ys = np.arange(pc.h)[:, None] / pc.h
    check = ((np.floor(xs * 16) + np.floor(ys * 9)) % 2).astype(np.float32)
    n = P.noise(pc.w, pc.h, 6, 58, 3)
    P.tint(pc.img, np.clip(check * 0.6 + P.posterize(n, 3) * 0.25, 0, 1), P.rgb("86c45a"), P.rgb("6aa848"))


def border(pc):
    img = pc.img
    mask = np.ones(img.shape[:2], bool)
    x0, z0 = pc.px(-C.FIELD_X - 160, C.FIELD_Z + 160)
    x1, z1 = pc.px(C.FIELD_X + 160, -C.FIELD_Z - 160)
    mask[int(z0) : int(z1), int(x0) : int(x1)] = False
    ys, xs = np.mgrid[0 : pc.h, 0 : pc.w]
    tile = ((xs // 24 + ys // 24) % 2).astype(np.float32)
    P.tint(img, tile, P.rgb("ece6d6"), P.rgb("d6cdb8"), mask)
    P.line(img, x0, z0, x1, z0, 6, GOLD)
    P.line(img, x0, z1, x1, z1, 6, GOLD)
    P.line(img, x0, z0, x0, z1, 6, GOLD)
    P.line(img, x1, z0, x1, z1, 6, GOLD)


def pennants(m):
    flag = Material("pennant-blue", K.banner(BLUE, GOLD, K.emblem_star(GOLD), 2))
    mesh = m.mesh("node-furniture-pennants", flag, "pennants")
    for x in np.linspace(-3000, 3000, 6):
        mesh.sprite(x, 1180, 3460, 380, 760)
    for x in (-2600, -1300, 0, 1300, 2600):
        mesh.sprite(x, 0, 2140, 170, 220)


def colonnade(m):
    g = "node-furniture-arena"
    col = Material("repeat-column", P.toned(column_texture()), toned=True)
    mesh = m.mesh(g, col, "columns")
    for x in np.linspace(-5600, 5600, 15):
        if abs(x) < 4200:
            continue
        mesh.prism(x, 2300, 90, 0, 1500, 8, (0, 0, 2, 1))
    lintel = m.mesh(g, gold_mat(), "lintels")
    lintel.box(-5700, 1500, 2200, -4100, 1620, 2400, (0, 0, 1, 1))
    lintel.box(4100, 1500, 2200, 5700, 1620, 2400, (0, 0, 1, 1))


def column_texture():
    img = P.canvas(128, 128, MARBLE)
    for i in range(8):
        P.rect(img, i * 16 + 2, 0, i * 16 + 6, 128, P.shade(MARBLE, 0.82))
        P.rect(img, i * 16 + 6, 0, i * 16 + 9, 128, P.shade(MARBLE, 1.05))
    return img


def foreground(m):
    """Formal gardens before the arena: flower beds, clipped topiary and a statue."""
    g = "node-scenery-gardens"
    bed = Material("flower-bed", K.picture(draw_bed, 256, 128))
    for x, z in ((-2600, -3500), (2600, -3500), (0, -4300), (-4300, -4400), (4300, -4400)):
        K.decal(m, bed, x, z, 1100, 550)
    hedge = Material("topiary", P.toned(T.ground(64, [P.rgb("3f7a34"), P.rgb("4f8a3c"), P.rgb("5f9a44")], 75, cells=2)), toned=True)
    for x, z in ((-3300, -3300), (-1900, -3300), (1900, -3300), (3300, -3300)):
        m.mesh(g, hedge, "topiary").prism(x, z, 120, 0, 120, 8, (0, 0, 1, 1), r_top=160)
        m.mesh(g, hedge, "topiary").prism(x, z, 160, 120, 560, 8, (0, 0, 1, 1), r_top=0.0)
    plinth = Material("plinth", P.toned(T.stone(64, 64, MARBLE, P.rgb("bdb5a4"), 76, rows=2, per_row=1)), toned=True)
    m.mesh(g, plinth, "plinth").box(-160, 0, -4460, 160, 320, -4140, (0, 0, 1, 1))
    statue = Material("statue", K.picture(draw_statue, 160, 320))
    m.billboard(g, statue, "statue", 0, 320 + 380, -4300, 760)


def draw_bed(img, w, h):
    r = np.random.default_rng(77)
    P.rect(img, 0, 0, w, h, P.rgb("e8e2d2"))
    P.rect(img, 8, 8, w - 8, h - 8, P.rgb("5f9e3a"))
    for _ in range(90):
        x, y = r.uniform(14, w - 14), r.uniform(14, h - 14)
        P.circle(img, x, y, 5, [P.rgb("3f6fc0"), P.rgb("ffffff"), P.rgb("e6b84a")][r.integers(3)])


def draw_statue(img, w, h):
    o = P.OUTLINE + (1,)
    c = P.rgb("f4f0e8")
    s = P.rgb("c8c0b0")
    P.poly(img, [(w * 0.3, h * 0.98), (w * 0.7, h * 0.98), (w * 0.64, h * 0.4), (w * 0.36, h * 0.4)], c, o, 4)
    P.poly(img, [(w * 0.55, h * 0.98), (w * 0.7, h * 0.98), (w * 0.64, h * 0.4), (w * 0.58, h * 0.4)], s)
    P.line(img, w * 0.62, h * 0.45, w * 0.86, h * 0.12, 14, o)
    P.line(img, w * 0.62, h * 0.45, w * 0.86, h * 0.12, 9, c)
    P.circle(img, w * 0.5, h * 0.3, w * 0.14, c, o, 4)
    P.circle(img, w * 0.9, h * 0.09, w * 0.09, P.rgb("e6b84a"), o, 3)


def city_picture(w, h, r):
    """The white city on its hill: walls, houses with blue roofs, towers and golden domes, a
    little hazed by the distance."""
    k = 2
    img = P.canvas(w * k, h * k)
    W, H = w * k, h * k
    o = P.mix(P.OUTLINE, P.rgb("9ab0c8"), 0.55)[:3] + (1,)
    white, side = P.rgb("f2efe8"), P.rgb("cfd3dc")
    roof, roof_dark = P.rgb("5a82c8"), P.rgb("41639f")
    gold = P.rgb("ecc86a")
    hill = lambda x: H * (0.62 - 0.1 * math.sin(x / W * 2 * math.pi * 2 + 0.7) - 0.05 * math.sin(x / W * 2 * math.pi * 5))
    xs = np.arange(W)
    hill_top = np.array([hill(x) for x in xs])
    rows = np.arange(H)[:, None]
    ground = rows >= hill_top[None, :]
    img[..., :3] = np.where(ground[..., None], np.asarray(P.rgb("9ab88a")[:3]), img[..., :3])
    img[..., 3] = np.maximum(img[..., 3], ground.astype(np.float32))
    for layer in range(3):
        x = r.uniform(0, 60) * k
        while x < W:
            bw = r.uniform(40, 90) * k * (1 - 0.2 * layer)
            base = hill(x + bw / 2) + (2 - layer) * 14 * k
            bh = r.uniform(40, 85) * k * (0.8 + 0.25 * layer)
            tall = r.random() < 0.1
            if tall:
                bw *= 0.6
                bh *= 2.2
            x0, x1, top = x, x + bw, base - bh
            for dx in (-W, 0, W):
                P.rect(img, x0 + dx, top, x1 + dx, base + 40 * k, white, o, 2 * k)
                P.rect(img, x1 + dx - bw * 0.28, top, x1 + dx, base + 40 * k, side)
                wy = top + (base - top) * 0.3
                for wx in np.arange(x0 + 10 * k, x1 - 12 * k, 22 * k):
                    P.rect(img, wx + dx, wy, wx + dx + 6 * k, wy + 10 * k, roof_dark)
                    P.ellipse(img, wx + dx + 3 * k, wy, 3 * k, 3 * k, roof_dark)
                kind = r.random()
                if kind < 0.7 or tall:
                    peak = top - bw * (0.9 if tall else 0.45)
                    P.poly(img, [(x0 - 4 * k + dx, top), (x1 + 4 * k + dx, top), ((x0 + x1) / 2 + dx, peak)], roof, o, 2 * k)
                    P.poly(img, [((x0 + x1) / 2 + dx, peak), (x1 + 4 * k + dx, top), ((x0 + x1) / 2 + dx, top)], roof_dark)
                elif kind < 0.75:
                    P.ellipse(img, (x0 + x1) / 2 + dx, top, bw * 0.42, bw * 0.42, gold, o, 2 * k)
                    P.ellipse(img, (x0 + x1) / 2 + dx + bw * 0.12, top - bw * 0.1, bw * 0.2, bw * 0.28, P.shade(gold, 0.8))
                    P.rect(img, x0 + dx, top, x1 + dx, top + bw * 0.42, white)
                else:
                    for cx in np.arange(x0, x1 - 8 * k, 16 * k):
                        P.rect(img, cx + dx, top - 10 * k, cx + dx + 9 * k, top + 2, white, o, 1.5 * k)
            x += bw + r.uniform(0, 20) * k
    out = P.downsample(img, k)
    haze = np.asarray(P.rgb("d8e4f0")[:3])
    out[..., :3] = out[..., :3] * 0.78 + haze * 0.22
    return out
