"""The desert mesa: a baked-earth pitch between adobe stands hung with bright blankets and
pennants, cacti and a water tower, and banded red mesas under a blazing sky."""

import numpy as np

from .. import common as C
from .. import kit as K
from .. import paint as P
from .. import textures as T
from ..geom import Material, Model

FOLDER = "theme_mesavorn"
ADOBE = P.rgb("d9a066")


def build():
    m = Model("mesavorn")

    def deco(img, el_row, r):
        C.disc(img, el_row, 0.25, 28, 50, P.rgb("fff8d8"), halo=P.rgb("ffe8a0"))
        C.puffy_clouds(P.rgb("fff6ea"), P.rgb("f0d0b0"), count=5, band=(10, 22), size=(30, 60))(img, el_row, r)

    C.sky(m, "sky", [(-20, P.rgb("d8a070")), (0, P.rgb("fbe3b8")), (8, P.rgb("f4d8a8")), (25, P.rgb("8cc4e0")), (90, P.rgb("3a8ad0"))], deco, seed=7)
    C.far_ground(m, "far-ground", P.rgb("d49a62"), P.rgb("ecc49a"))
    C.skyline(m, "mesas-far", 40000, 5200, mesa_profile(0.35), P.rgb("d8a07c"), 81, repeats=2, decorate=strata)
    C.skyline(m, "mesas-near", 28000, 3600, mesa_profile(0.25), P.rgb("b8593a"), 82, repeats=3, decorate=strata)
    dust = T.ground(512, [P.rgb("d08c56"), P.rgb("dc9c62"), P.rgb("e6ac72")], 83, cells=4, specks=[P.rgb("b87040"), P.rgb("8a9a4a"), P.rgb("f0c090")], speck_count=260, speck_size=(2, 5))
    C.terrain(m, "desert", dust, tile=1400, hill=2000, seed=84)

    pc = C.PitchCanvas()
    n = P.noise(pc.w, pc.h, 8, 85, 4)
    P.tint(pc.img, P.posterize(n, 3), P.rgb("c87a4a"), P.rgb("b86a3e"))
    cracks(pc)
    C.field_lines(pc, P.rgb("fff2dc", 0.9))
    C.edge_shadow(pc, (0.4, 0.15, 0.05, 0.25))
    C.pitch(m, "pitch", pc.img)

    crowd = Material("repeat-crowd", C.crowd_texture(6, 16, K.crowd_palette("e04a3a", "2ab0a0", "f4c430", "f4f0e4", "8a3ab8", "f08a30"),
                                                  P.rgb("e0b080"), P.rgb("b07a4a"), 86, hats=[P.rgb("f0d890"), P.rgb("e8c870"), P.rgb("c0402a")]))
    wall = Material("repeat-adobe", P.toned(adobe_texture()), toned=True)
    awning = Material("repeat-awning", P.toned(T.stripes(256, 128, [P.rgb("e04a3a"), P.rgb("f4f0e4"), P.rgb("2ab0a0"), P.rgb("f4f0e4")], 8)), toned=True)
    g = "node-furniture-plaza"
    boards = K.front_boards([P.rgb("2ab0a0"), P.rgb("e04a3a")], [K.emblem_sun(P.rgb("f4c430")), K.emblem_star(P.rgb("f4f0e4"))], P.rgb("f4c430"), "repeat-boards")
    C.stand(m, g, crowd, wall, -3300, 3300, 2150, 1150, 200, 900, "n", 520, roof=(awning, 420), label="main-stand", front=boards, crowd_module=1664)
    for ax in ("e", "w"):
        C.stand(m, g, crowd, wall, -1400, 1400, 3750, 900, 180, 700, ax, 520, label=f"end-stand-{ax}", front=boards, crowd_module=1664)
    flat = Material("repeat-adobe-top", P.toned(T.planks(128, 128, P.rgb("a05a3a"), 87, count=4)), toned=True)
    for x, z, w, d, h in ((-5800, 3200, 1400, 1100, 1200), (-6400, 1600, 900, 900, 800), (5700, 3300, 1300, 1000, 1500)):
        m.mesh(g, wall, "adobe-house").box(x - w / 2, 0, z - d / 2, x + w / 2, h, z + d / 2, (0, 0, 2, 1), world=None)
        for bx in np.linspace(x - w / 2 + 80, x + w / 2 - 80, 5):
            m.mesh(g, flat, "beams").box(bx - 25, h - 120, z - d / 2 - 90, bx + 25, h - 70, z - d / 2, (0, 0, 1, 1))
    water_tower(m)
    bunting = Material("repeat-bunting", K.bunting([P.rgb(c) for c in ("e04a3a", "f4c430", "2ab0a0", "8a3ab8", "f08a30", "3a7ad0")]))
    m.mesh("node-furniture-bunting", bunting, "bunting").sprite(0, 1250, 2900, 7200, 700, (0, 0, 7200 / 900, 1))
    cacti(m)
    kerb = Material("repeat-kerb", P.toned(adobe_texture()), toned=True)
    C.boards(m, "node-scenery-kerb", kerb, -C.PITCH_X - 200, C.PITCH_X + 200, -C.PITCH_Z - 60, 120, label="kerb", module=500, thick=80)
    foreground(m)
    return m


def mesa_profile(base):
    def f(x, r):
        y = np.full_like(x, base * 0.4)
        for _ in range(6):
            cx, wd, hh = r.uniform(0, 1), r.uniform(0.04, 0.12), r.uniform(0.55, 1.0)
            for d in (-1, 0, 1):
                dist = np.abs(x - cx - d)
                shape = np.where(dist < wd, hh, np.maximum(0, hh - (dist - wd) * 9))
                talus = hh * 0.55 - np.maximum(0, dist - wd * 0.8) * 2.2  # the scree below the cliffs
                y = np.maximum(y, np.maximum(shape, talus))
        return y

    return f


def strata(img, top, r):
    h, w = img.shape[:2]
    for k in range(7):
        y = h * (0.2 + 0.11 * k)
        band = np.zeros((h, w), bool)
        band[int(y) : int(y + 10 + k)] = True
        band &= img[..., 3] > 0.5
        img[..., :3] = np.where(band[..., None], img[..., :3] * (0.82 if k % 2 else 1.1), img[..., :3])


def cracks(pc):
    r = np.random.default_rng(88)
    for _ in range(120):
        x, y = r.uniform(0, pc.w), r.uniform(0, pc.h)
        for _ in range(4):
            nx, ny = x + r.uniform(-30, 30), y + r.uniform(-30, 30)
            P.line(pc.img, x, y, nx, ny, 2.0, P.rgb("8a4a2a", 0.6))
            x, y = nx, ny


def adobe_texture():
    img = P.canvas(256, 128, ADOBE)
    n = P.noise(256, 128, 4, 89, 3)
    P.tint(img, P.posterize(n, 3) * 0.6, ADOBE, P.shade(ADOBE, 0.88))
    P.rect(img, 0, 100, 256, 128, P.rgb("2ab0a0"))
    for x in range(0, 256, 32):
        P.poly(img, [(x, 100), (x + 16, 112), (x + 32, 100)], P.rgb("f4c430"))
    P.rect(img, 0, 98, 256, 102, P.OUTLINE + (1,))
    return img


def water_tower(m):
    wood = Material("repeat-tank", P.toned(T.planks(256, 128, P.rgb("9a6a42"), 90, count=8, vertical=True)), toned=True)
    g = "node-furniture-tower"
    x, z = 4600, 4700
    mesh = m.mesh(g, wood, "water-tower")
    for dx in (-300, 300):
        for dz in (-300, 300):
            mesh.box(x + dx - 35, 0, z + dz - 35, x + dx + 35, 1700, z + dz + 35, (0, 0, 0.3, 1))
    mesh.prism(x, z, 520, 1700, 2500, 12, (0, 0, 4, 1))
    mesh.prism(x, z, 580, 2500, 2800, 12, (0, 0, 1, 1), r_top=0.0)


def cactus(seed):
    r = np.random.default_rng(seed)

    def draw(img, w, h):
        o = P.OUTLINE + (1,)
        g, l = P.rgb("4a9a4a"), P.rgb("6ab85a")
        P.rect(img, w * 0.4, h * 0.1, w * 0.6, h, g, o, 5)
        P.ellipse(img, w * 0.5, h * 0.1, w * 0.1, h * 0.05, g, o, 5)
        for side in (-1, 1):
            y = h * r.uniform(0.35, 0.6)
            ax = w * 0.5 + side * w * 0.28
            P.rect(img, min(w * 0.5, ax), y, max(w * 0.5, ax), y + h * 0.07, g, o, 5)
            P.rect(img, ax - w * 0.07, y - h * 0.2, ax + w * 0.07, y + h * 0.07, g, o, 5)
            P.ellipse(img, ax, y - h * 0.2, w * 0.07, h * 0.03, g)
        P.rect(img, w * 0.43, h * 0.12, w * 0.48, h * 0.98, l)
        P.circle(img, w * 0.5, h * 0.06, w * 0.06, P.rgb("f06a8a"), o, 3)

    return C.card_texture(200, 300, draw)


def cacti(m):
    kinds = [Material(f"cactus-{k}", cactus(91 + k)) for k in range(2)]
    r = np.random.default_rng(93)
    spots = [(r.uniform(-12000, 12000), r.uniform(4500, 12000)) for _ in range(24)] + [(s * r.uniform(6500, 10000), r.uniform(-3500, 4000)) for s in (-1, 1) for _ in range(6)]
    for i, (x, z) in enumerate(spots):
        if abs(x) < 7000 and z < 5500:
            continue
        h = r.uniform(700, 1300)
        m.billboard("node-furniture-cacti", kinds[i % 2], "cactus", x, h / 2 - 30, z, h)
    for x, z in ((-4200, -2300), (4300, -2400)):
        m.billboard("node-scenery-cacti", kinds[0], "cactus", x, 260, z, 560)


def foreground(m):
    """Red rocks, clay pots and a cart wheel on the dusty approach."""
    g = "node-scenery-dust"
    rock = Material("red-rock", P.toned(K.rock_texture(P.rgb("b8593a"), 94)), toned=True)
    K.rocks(m, g, rock, [(-3300, -3600, 1.6), (-2900, -3300, 0.8), (3000, -4400, 1.8), (4300, -3300, 1.0), (-600, -5200, 1.4)], 95)
    clay = Material("clay-pot", P.toned(pot_texture()), toned=True)
    for x, z, s in ((1500, -3200, 1.0), (1720, -3280, 0.7), (-1800, -4200, 1.2)):
        m.mesh(g, clay, "pots").prism(x, z, 70 * s, 0, 120 * s, 10, (0, 0, 1, 1), r_top=120 * s, cap=False)
        m.mesh(g, clay, "pots").prism(x, z, 120 * s, 120 * s, 260 * s, 10, (0, 0, 1, 1), r_top=60 * s)
    blanket = Material("blanket", K.picture(draw_blanket, 256, 128))
    K.decal(m, blanket, 2600, -3400, 800, 400, 0.2)
    K.decal(m, blanket, -2400, -4700, 800, 400, -0.3)


def pot_texture():
    img = P.canvas(128, 64, P.rgb("c8643a"))
    P.rect(img, 0, 20, 128, 28, P.rgb("f4e0b0"))
    for x in range(0, 128, 16):
        P.poly(img, [(x, 28), (x + 8, 40), (x + 16, 28)], P.rgb("2ab0a0"))
    return img


def draw_blanket(img, w, h):
    o = P.OUTLINE + (1,)
    cols = [P.rgb(c) for c in ("e04a3a", "f4c430", "2ab0a0", "f4f0e4", "8a3ab8")]
    P.rect(img, 4, 4, w - 4, h - 4, cols[0], o, 3)
    for i in range(12):
        P.rect(img, 8 + i * (w - 16) / 12, 8, 8 + (i + 1) * (w - 16) / 12, h - 8, cols[i % len(cols)])
    for x in range(12, w - 12, 24):
        P.poly(img, [(x, h / 2 - 12), (x + 12, h / 2), (x, h / 2 + 12), (x - 12, h / 2)], P.rgb("3a2a1a"))
