"""The farmstead: timber bleachers in a meadow, a red barn and silo, a windmill, hay bales and
orchards under a bright summer sky."""
import math

import numpy as np

from .. import common as C
from .. import kit as K
from .. import paint as P
from .. import textures as T
from ..geom import Material, Model

FOLDER = "theme_grass"

SKY_TOP, SKY_LOW = P.rgb("3f86d6"), P.rgb("d6eef7")
GRASS = [P.rgb("5f9e3a"), P.rgb("6fb043"), P.rgb("7fbf4b")]
WOOD = P.rgb("b07a45")
BARN = P.rgb("b8382b")


def round_tree(seed, foliage=("3f7d2c", "55983a", "73b34a"), fruit=None):
    r = np.random.default_rng(seed)
    dark, mid, light = (P.rgb(c) for c in foliage)

    def draw(img, w, h):
        o = P.OUTLINE + (1,)
        P.poly(img, [(w * 0.44, h), (w * 0.56, h), (w * 0.54, h * 0.55), (w * 0.46, h * 0.55)], P.rgb("7a4f2c"), o, 5)
        blobs = [(w * r.uniform(0.3, 0.7), h * r.uniform(0.22, 0.5), w * r.uniform(0.2, 0.28)) for _ in range(7)]
        for x, y, s in blobs:
            P.circle(img, x, y, s + 6, o)
        for x, y, s in blobs:
            P.circle(img, x, y, s, dark)
        for x, y, s in blobs:
            P.circle(img, x - s * 0.15, y - s * 0.18, s * 0.8, mid)
        for x, y, s in blobs[:4]:
            P.circle(img, x - s * 0.35, y - s * 0.4, s * 0.35, light)
        if fruit:
            for _ in range(9):
                P.circle(img, w * r.uniform(0.25, 0.75), h * r.uniform(0.2, 0.55), w * 0.03, fruit, o, 2)

    return C.card_texture(256, 320, draw)


def windmill_sails():
    def draw(img, w, h):
        cx, cy = w / 2, h / 2
        o = P.OUTLINE + (1,)
        for k in range(4):
            a = math.radians(20 + 90 * k)
            dx, dy = math.cos(a), math.sin(a)
            px, py = -dy, dx
            L = w * 0.48
            P.line(img, cx, cy, cx + dx * L, cy + dy * L, w * 0.035 + 6, o)
            P.line(img, cx, cy, cx + dx * L, cy + dy * L, w * 0.035, P.rgb("8a5a32"))
            q = [(cx + dx * L * 0.18, cy + dy * L * 0.18), (cx + dx * L, cy + dy * L),
                 (cx + dx * L + px * w * 0.11, cy + dy * L + py * w * 0.11),
                 (cx + dx * L * 0.18 + px * w * 0.11, cy + dy * L * 0.18 + py * w * 0.11)]
            P.poly(img, q, P.rgb("f1e7cf"), o, 4)
            for t in (0.4, 0.6, 0.8):
                P.line(img, cx + dx * L * t, cy + dy * L * t, cx + dx * L * t + px * w * 0.11, cy + dy * L * t + py * w * 0.11, 3, P.rgb("b9a98a"))
        P.circle(img, cx, cy, w * 0.05, P.rgb("6b4a2b"), o, 4)

    return C.card_texture(512, 512, draw)


def build():
    m = Model("farmstead")

    def deco(img, el_row, r):
        C.disc(img, el_row, 0.36, 52, 34, P.rgb("fff6cf"), halo=P.rgb("fff3b0"))
        C.puffy_clouds(P.rgb("ffffff"), P.rgb("c7dcef"), count=18)(img, el_row, r)

    C.sky(m, "sky", [(-20, P.rgb("b9d8c8")), (0, SKY_LOW), (12, P.rgb("a9d3f0")), (45, P.rgb("5fa0e0")), (90, SKY_TOP)], deco, seed=2)
    C.far_ground(m, "far-ground", GRASS[0], P.rgb("b6d3c5"))
    C.skyline(m, "skyline-far", 40000, 4200, C.hills_profile(0.3, 0.7, (1, 3, 7)), P.rgb("8db4c8"), 5, repeats=2)
    C.skyline(m, "skyline-near", 31000, 2600, C.hills_profile(0.25, 0.6, (2, 5, 13)), P.rgb("6f9f56"), 6, repeats=3,
              decorate=hedgerows)
    grass_tile = T.ground(512, GRASS, 7, cells=3, specks=[P.rgb("8ccc55"), P.rgb("4f8a30"), P.rgb("f4e27a")], speck_count=260)
    C.terrain(m, "meadow", grass_tile, tile=1400, hill=2200, seed=8)

    pc = C.PitchCanvas()
    C.mown_grass(pc, P.rgb("78b847"), P.rgb("68a83d"), 9, stripes=18)
    margin = P.rgb("c9a46a")
    track(pc, margin)
    C.field_lines(pc, P.rgb("f6f3e4", 0.92))
    C.edge_shadow(pc)
    C.pitch(m, "pitch", pc.img)

    crowd = Material("repeat-crowd", C.crowd_texture(7, 16, [P.rgb(c) for c in ("d9472f", "f2b33d", "3b7dd8", "f2f2f2", "5aa54a", "8d5bb5")],
                                                  P.rgb("c89058"), P.rgb("8a5a32"), 11, hats=[P.rgb("e8c768"), P.rgb("a0522d")]))
    timber = Material("repeat-timber", P.toned(T.planks(256, 128, WOOD, 12, count=5)), toned=True)
    shingle = Material("repeat-shingles", P.toned(T.tiles(256, 256, P.rgb("7b5a3d"), 13)), toned=True)
    boards = K.front_boards([P.rgb("d9472f"), P.rgb("3b7dd8")], [K.emblem_sun(P.rgb("f2b33d")), K.emblem_leaf(P.rgb("7fbf4b"))], P.rgb("f4efe2"), "repeat-boards")
    C.stand(m, "node-furniture-stands", crowd, timber, -3400, 3400, 2150, 1150, 140, 760, "n", 560, roof=(shingle, 420), label="main-stand", front=boards, crowd_module=1792)
    for ax in ("e", "w"):
        C.stand(m, "node-furniture-stands", crowd, timber, -1300, 1300, 3750, 800, 110, 520, ax, 560, label=f"end-stand-{ax}", front=boards, crowd_module=1792)
    barn(m)
    windmill(m)
    bales(m)
    trees(m)
    fence(m)
    foreground(m)
    return m


def hedgerows(img, top, r):
    h, w = img.shape[:2]
    for _ in range(120):
        x = r.uniform(0, w)
        y = top[int(x) % w] + r.uniform(6, 40)
        s = r.uniform(5, 12)
        P.circle(img, x, y, s + 2, P.rgb("3f6a32"))
        P.circle(img, x - 1, y - 1, s, P.rgb("4f8040"))


def track(pc, colour):
    img = pc.img
    x0, z0 = pc.px(-C.FIELD_X - 200, C.FIELD_Z + 200)
    x1, z1 = pc.px(C.FIELD_X + 200, -C.FIELD_Z - 200)
    mask = np.ones(img.shape[:2], bool)
    ys, xs = np.mgrid[0 : pc.h, 0 : pc.w]
    mask[int(z0) : int(z1), int(x0) : int(x1)] = False
    n = P.noise(pc.w, pc.h, 20, 4, 2)
    P.tint(img, P.posterize(n, 3), colour, P.shade(colour, 0.85), mask)


def barn(m):
    g = "node-furniture-farm"
    red = Material("barn-wall", P.toned(barn_wall()), toned=True)
    roof = Material("repeat-barn-roof", P.toned(T.tiles(256, 256, P.rgb("5b4a44"), 21, rows=5)), toned=True)
    walls = m.mesh(g, red, "barn-walls")
    x0, x1, z0, z1 = -6900, -5100, 2600, 3900
    walls.box(x0, 0, z0, x1, 900, z1, (0, 0, 1, 1))
    rf = m.mesh(g, roof, "barn-roof")
    # ridge runs along z so the gable end with its door faces the field
    rf.face((x0 - 80, 860, z0 - 80), (x0 - 80, 860, z1 + 80), ((x0 + x1) / 2, 1500, z1 + 80), ((x0 + x1) / 2, 1500, z0 - 80), (0, 0, 2, 1), (-0.6, 0.8, 0))
    rf.face((x1 + 80, 860, z1 + 80), (x1 + 80, 860, z0 - 80), ((x0 + x1) / 2, 1500, z0 - 80), ((x0 + x1) / 2, 1500, z1 + 80), (0, 0, 2, 1), (0.6, 0.8, 0))
    walls.tri([(x0, 900, z0), (x1, 900, z0), ((x0 + x1) / 2, 1500, z0)], [(0.1, 0.4), (0.9, 0.4), (0.5, 0.62)], (0, 0, -1))
    silo_mat = Material("repeat-silo", P.toned(silo_wall()), toned=True)
    cap = Material("silo-cap", P.toned(T.tiles(128, 128, P.rgb("9aa3a8"), 22, rows=3)), toned=True)
    s = m.mesh(g, silo_mat, "silo")
    s.prism(-4500, 3500, 380, 0, 1700, 12, (0, 0, 3, 1), cap=False, phase=0.1)
    c = m.mesh(g, cap, "silo-cap")
    c.prism(-4500, 3500, 400, 1700, 2050, 12, (0, 0, 1, 1), r_top=0.0)


def barn_wall():
    img = T.planks(512, 256, BARN, 23, count=14, vertical=True)
    o = P.OUTLINE + (1,)
    white = P.rgb("f4efe2")
    P.rect(img, 150, 60, 362, 256, white, o, 4)
    P.rect(img, 170, 80, 342, 256, P.shade(BARN, 0.8))
    P.line(img, 170, 80, 342, 256, 16, white)
    P.line(img, 342, 80, 170, 256, 16, white)
    P.rect(img, 0, 0, 512, 14, white)
    return img


def silo_wall():
    img = P.canvas(256, 256, P.rgb("c9ced1"))
    for j in range(8):
        P.rect(img, 0, j * 32, 256, j * 32 + 4, P.rgb("8e979c"))
        P.rect(img, 0, j * 32 + 4, 256, j * 32 + 10, P.rgb("e2e6e8"))
    return img


def windmill(m):
    g = "node-furniture-windmill"
    wall = Material("repeat-windmill-wall", P.toned(T.stone(256, 256, P.rgb("e6dcc6"), P.rgb("b0a488"), 31, rows=6, per_row=4)), toned=True)
    roof = Material("windmill-cap", P.toned(T.tiles(128, 128, P.rgb("6b4a3a"), 32, rows=4)), toned=True)
    sails = Material("windmill-sails", windmill_sails())
    cx, cz = -2400, 5600
    m.mesh(g, wall, "windmill-tower").prism(cx, cz, 650, 0, 2600, 8, (0, 0, 4, 1), r_top=430, phase=math.pi / 8)
    m.mesh(g, roof, "windmill-cap").prism(cx, cz, 520, 2600, 3300, 8, (0, 0, 1, 1), r_top=0.0, phase=math.pi / 8)
    m.mesh(g, sails, "windmill-sails").sprite(cx - 150, 2750 - 1700, cz - 560, 3400, 3400, facing=(-0.25, 0, -1))


def bales(m):
    hay = Material("hay", P.toned(hay_texture()), toned=True)
    mesh = m.mesh("node-furniture-farm", hay, "hay-bales")
    r = np.random.default_rng(41)
    for x, z in ((-4300, 2250), (-4600, 2700), (4300, 2300), (4650, -2200), (-4700, -2300), (5200, 2900), (-3900, 3000)):
        for k in range(r.integers(1, 3)):
            mesh.prism(x + k * 320, z + r.uniform(-60, 60), 150, 0, 230, 10, (0, 0, 1, 1))


def hay_texture():
    img = P.canvas(128, 128, P.rgb("e2bd55"))
    r = np.random.default_rng(5)
    for _ in range(160):
        x, y = r.uniform(0, 128), r.uniform(0, 128)
        P.line(img, x, y, x + r.uniform(-10, 10), y + r.uniform(3, 9), 2, P.rgb("c49a38") if r.random() < 0.6 else P.rgb("f3d77a"))
    P.rect(img, 0, 40, 128, 46, P.rgb("8a5a32"))
    P.rect(img, 0, 84, 128, 90, P.rgb("8a5a32"))
    return img


def trees(m):
    kinds = [Material("tree-oak", round_tree(51)), Material("tree-apple", round_tree(52, fruit=P.rgb("d94b3a"))),
             Material("tree-lime", round_tree(53, ("4a7f2a", "62a03b", "86c25a")))]
    r = np.random.default_rng(54)
    spots = []
    for _ in range(34):
        a = r.uniform(math.radians(-30), math.radians(210))
        rad = r.uniform(7500, 15000)
        x, z = rad * math.cos(a), rad * math.sin(a)
        if abs(x) < 7200 and z < 5200:
            continue
        spots.append((x, z))
    for x in np.linspace(-6800, 6800, 9):
        spots.append((x + r.uniform(-300, 300), 5600 + r.uniform(-200, 300)))
    for i, (x, z) in enumerate(spots):
        h = r.uniform(1100, 1600)
        m.billboard("node-furniture-trees", kinds[i % 3], "tree", x, h / 2 - 40, z, h)


def fence(m):
    rail = Material("repeat-fence", fence_texture())
    m.mesh("node-scenery-fence", rail, "fence").sprite(0, 0, -C.PITCH_Z - 60, 2 * C.PITCH_X + 400, 130, (0, 0, 2 * C.PITCH_X / 520, 1))


def fence_texture():
    def draw(img, w, h):
        o = P.OUTLINE + (1,)
        wood = P.rgb("c08a52")
        P.rect(img, 0, h * 0.18, w, h * 0.36, wood, o, 4)
        P.rect(img, 0, h * 0.55, w, h * 0.72, wood, o, 4)
        # one post a tile, in its middle, so that tiles join without a double post
        P.rect(img, w * 0.46, h * 0.05, w * 0.54, h, P.shade(wood, 0.9), o, 4)
        P.rect(img, 0, h * 0.18, w, h * 0.22, P.shade(wood, 1.15))

    return C.card_texture(256, 64, draw)


def foreground(m):
    """Life between the camera and the field: a cart, crates, flower beds and a scarecrow."""
    g = "node-scenery-yard"
    crate = Material("crate", P.toned(K.crate_texture(P.rgb("c08a52"))), toned=True)
    K.crates(m, g, crate, [(-3000, -3300, 1.0), (-2780, -3350, 0.8), (-2900, -3250, 0.7), (3900, -3600, 1.1)])
    cart = Material("repeat-cart", P.toned(T.planks(128, 128, P.rgb("a86a3a"), 61, count=4)), toned=True)
    m.mesh(g, cart, "cart").box(1800, 160, -4300, 2700, 420, -3800, (0, 0, 1, 1))
    wheel = Material("cart-wheel", K.picture(draw_wheel, 128, 128))
    for x in (1950, 2550):
        m.mesh(g, wheel, "cart-wheels").sprite(x, 0, -4320, 320, 320)
    flowers = Material("flower-bed", K.picture(draw_flowers, 256, 128))
    for x, z, rot in ((-1500, -3600, 0.1), (600, -4800, -0.2), (-3900, -4700, 0.4), (4300, -3000, 0.0)):
        K.decal(m, flowers, x, z, 900, 450, rot)
    scare = Material("scarecrow", K.picture(draw_scarecrow, 192, 256))
    m.billboard(g, scare, "scarecrow", -4800, 420, -3400, 840)


def draw_wheel(img, w, h):
    o = P.OUTLINE + (1,)
    P.circle(img, w / 2, h / 2, w * 0.46, P.rgb("6b4428"), o, 4)
    P.circle(img, w / 2, h / 2, w * 0.36, (0, 0, 0, 0))
    img[..., 3] = np.where(((np.arange(h)[:, None] - h / 2) ** 2 + (np.arange(w)[None, :] - w / 2) ** 2) < (w * 0.36) ** 2, 0, img[..., 3])
    for k in range(6):
        a = k * math.pi / 3
        P.line(img, w / 2, h / 2, w / 2 + math.cos(a) * w * 0.4, h / 2 + math.sin(a) * w * 0.4, 8, P.rgb("8a5a32"))
    P.circle(img, w / 2, h / 2, w * 0.08, P.rgb("4a3020"), o, 3)


def draw_flowers(img, w, h):
    r = np.random.default_rng(62)
    P.ellipse(img, w / 2, h / 2, w * 0.48, h * 0.44, P.rgb("4f8a30"))
    P.ellipse(img, w / 2, h / 2, w * 0.44, h * 0.38, P.rgb("5f9e3a"))
    for _ in range(70):
        a, d = r.uniform(0, 6.28), r.uniform(0, 0.9) ** 0.5
        x, y = w / 2 + math.cos(a) * d * w * 0.42, h / 2 + math.sin(a) * d * h * 0.36
        c = [P.rgb("f4e27a"), P.rgb("ffffff"), P.rgb("e86a8a"), P.rgb("b07ad8")][r.integers(4)]
        P.circle(img, x, y, 5, c)
        P.circle(img, x, y, 2, P.rgb("f8b040"))


def draw_scarecrow(img, w, h):
    o = P.OUTLINE + (1,)
    P.rect(img, w * 0.47, h * 0.25, w * 0.53, h, P.rgb("8a5a32"), o, 3)
    P.rect(img, w * 0.1, h * 0.36, w * 0.9, h * 0.41, P.rgb("8a5a32"), o, 3)
    P.poly(img, [(w * 0.3, h * 0.33), (w * 0.7, h * 0.33), (w * 0.76, h * 0.7), (w * 0.24, h * 0.7)], P.rgb("c0503a"), o, 4)
    P.rect(img, w * 0.3, h * 0.45, w * 0.7, h * 0.5, P.rgb("3b7dd8"))
    P.circle(img, w / 2, h * 0.24, w * 0.13, P.rgb("e8d4a0"), o, 4)
    P.ellipse(img, w / 2, h * 0.13, w * 0.26, h * 0.04, P.rgb("d8b050"), o, 3)
    P.poly(img, [(w * 0.38, h * 0.13), (w * 0.62, h * 0.13), (w * 0.56, h * 0.04), (w * 0.44, h * 0.04)], P.rgb("d8b050"), o, 3)
