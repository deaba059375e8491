"""The beach: a sand court roped in blue and white on a bright cove, bamboo bleachers under palm
thatch, striped huts, a lifeguard tower, parasols and palms, and islands on a turquoise sea."""
import math

import numpy as np

from .. import common as C
from .. import kit as K
from .. import paint as P
from .. import textures as T
from ..geom import Material, Model

FOLDER = "theme_beach"
SAND = [P.rgb("e9cf92"), P.rgb("f0d9a0"), P.rgb("f6e3b2")]


def build():
    m = Model("beach")

    def deco(img, el_row, r):
        C.disc(img, el_row, 0.28, 58, 36, P.rgb("fffbe0"), halo=P.rgb("fff6b8"))
        C.puffy_clouds(P.rgb("ffffff"), P.rgb("bfe2f2"), count=9, band=(4, 18), size=(30, 70))(img, el_row, r)

    C.sky(m, "sky", [(-20, P.rgb("2ab0c0")), (0, P.rgb("d9f4f6")), (10, P.rgb("9fdcf2")), (40, P.rgb("42a8e8")), (90, P.rgb("1f7fd0"))], deco, seed=4)
    sea(m)
    C.skyline(m, "islands", 40000, 1500, island_profile, P.rgb("5f9f8a"), 31, repeats=3, sink=200, decorate=island_palms)
    sand_tile = T.ground(512, SAND, 32, cells=4, specks=[P.rgb("d8b87a"), P.rgb("fff2d0"), P.rgb("c9a36a")], speck_count=240, speck_size=(2, 4))
    C.terrain(m, "sand", sand_tile, tile=1200, hill=0.0, radius=9800)
    shore(m)

    pc = C.PitchCanvas()
    n = P.noise(pc.w, pc.h, 8, 33, 4)
    P.tint(pc.img, P.posterize(n, 3), P.rgb("e8c98a"), P.rgb("d9b774"))
    ys, xs = np.mgrid[0 : pc.h, 0 : pc.w].astype(np.float32)
    ripple = np.sin(ys / pc.h * 2 * np.pi * 60 + np.sin(xs / pc.w * 2 * np.pi * 3) * 4 + n * 8) > 0.82
    pc.img[..., :3] = np.where(ripple[..., None], pc.img[..., :3] * 0.94, pc.img[..., :3])
    r = np.random.default_rng(34)
    for _ in range(40):
        x, y = r.uniform(0, pc.w), r.uniform(0, pc.h)
        P.ellipse(pc.img, x, y, 5, 3.5, P.rgb("fff4e4"), P.rgb("c9a36a"), 1.2)
    for _ in range(500):
        x, y = r.uniform(0, pc.w), r.uniform(0, pc.h)
        P.ellipse(pc.img, x, y, 3, 1.5, P.rgb("d4b374"))
    rope_lines(pc)
    C.edge_shadow(pc, (0.5, 0.35, 0.1, 0.12))
    C.pitch(m, "pitch", pc.img)

    crowd = Material("repeat-crowd", C.crowd_texture(5, 16, K.crowd_palette("ff6f61", "ffd23f", "3ec1d3", "f7f7f7", "ff9f1c", "7bd389"),
                                                  P.rgb("d8b27a"), P.rgb("a67c4a"), 35, hats=[P.rgb("f4e3a1"), P.rgb("ff6f61"), P.rgb("3ec1d3")]))
    bamboo = Material("repeat-bamboo", P.toned(bamboo_texture()), toned=True)
    thatch = Material("repeat-thatch", P.toned(thatch_texture()), toned=True)
    g = "node-furniture-bleachers"
    boards = K.front_boards([P.rgb("ff6f61"), P.rgb("3ec1d3")], [K.emblem_sun(P.rgb("ffd23f")), K.emblem_wave(P.rgb("ffffff"))], P.rgb("fff4dc"), "repeat-boards")
    C.stand(m, g, crowd, bamboo, -3000, 3000, 2150, 800, 90, 480, "n", 520, roof=(thatch, 380), label="main-stand", front=boards, crowd_module=1664)
    for ax in ("e", "w"):
        C.stand(m, g, crowd, bamboo, -1200, 1200, 3750, 650, 80, 380, ax, 520, label=f"end-stand-{ax}", front=boards, crowd_module=1664)
    huts(m)
    lifeguard(m)
    parasols(m)
    palms(m)
    rope = Material("repeat-rope-fence", rope_fence())
    m.mesh("node-scenery-rope", rope, "rope-fence").sprite(0, 0, -C.PITCH_Z - 60, 2 * C.PITCH_X + 400, 150, (0, 0, 2 * C.PITCH_X / 600, 1))
    foreground(m)
    return m


def rope_fence():
    def draw(img, w, h):
        o = P.OUTLINE + (1,)
        x = w * 0.5  # one post a tile; the rope sags to the tile's edges
        P.rect(img, x - w * 0.025, h * 0.15, x + w * 0.025, h, P.rgb("d9b36a"), o, 3)
        P.ellipse(img, x, h * 0.15, w * 0.03, h * 0.05, P.rgb("ecd08a"), o, 2)
        xs = np.linspace(0, w, 40)
        ys = h * 0.3 + np.abs(np.cos(xs / w * np.pi)) * h * 0.18
        for i in range(len(xs) - 1):
            P.line(img, xs[i], ys[i], xs[i + 1], ys[i + 1], 7, o)
            P.line(img, xs[i], ys[i], xs[i + 1], ys[i + 1], 4, P.rgb("2a6fd6") if (i // 5) % 2 else P.rgb("ffffff"))

    return C.card_texture(256, 64, draw)


def island_profile(x, r):
    y = np.full_like(x, 0.05)
    for _ in range(5):
        cx, wd, hh = r.uniform(0, 1), r.uniform(0.03, 0.08), r.uniform(0.3, 0.8)
        for d in (-1, 0, 1):
            y = np.maximum(y, hh * np.clip(1 - ((x - cx - d) / wd) ** 2, 0, 1) ** 0.5)
    return y


def island_palms(img, top, r):
    h, w = img.shape[:2]
    for _ in range(40):
        x = r.uniform(0, w)
        t = top[int(x)]
        if t > h - 40:
            continue
        P.line(img, x, t + 4, x + 4, t - 40, 4, P.rgb("4a6a5a"))
        for a in (-2.6, -2.0, -1.2, -0.6):
            P.line(img, x + 4, t - 40, x + 4 + math.cos(a) * 22, t - 40 + math.sin(a) * 10 + 8, 5, P.rgb("4a7f6a"))


def sea(m):
    w = 512
    img = P.canvas(w, w)
    n = P.noise(w, w, 4, 36, 3)
    P.tint(img, P.posterize(n, 3), P.rgb("27b3c4"), P.rgb("1a95b5"))
    r = np.random.default_rng(37)
    for _ in range(70):
        x, y, L = r.uniform(0, w), r.uniform(0, w), r.uniform(20, 50)
        for dx in (-w, 0, w):
            P.line(img, x + dx, y, x + dx + L, y, 3, P.rgb("b8f0f2"))
    mat = Material("repeat-sea", img)
    mesh = m.mesh("node-environment-sea", mat, "sea")
    seg = 40
    radii = [0, 12000, 22000, 32000, C.GROUND_R]
    for j in range(len(radii) - 1):
        for i in range(seg):
            a0, a1 = 2 * math.pi * i / seg, 2 * math.pi * (i + 1) / seg
            ps = [(radii[j + dj] * math.cos(a), -20.0, radii[j + dj] * math.sin(a)) for dj, a in ((0, a0), (0, a1), (1, a1), (1, a0))]
            uvs = [(p[0] / 2600, p[2] / 2600) for p in ps]
            mesh.tri(ps[:3], uvs[:3], (0, 1, 0))
            mesh.tri([ps[0], ps[2], ps[3]], [uvs[0], uvs[2], uvs[3]], (0, 1, 0))


def shore(m):
    img = P.canvas(64, 64)
    for y in range(64):
        t = y / 63
        img[y, :, :3] = P.mix(P.rgb("ffffff"), P.rgb("8fe0e0"), t)[:3]
        img[y, :, 3] = 1.0 if t < 0.5 else max(0.0, 1 - (t - 0.5) * 2)
    mat = Material("shore-foam", img)
    mesh = m.mesh("node-terrain-shore", mat, "shore")
    seg = 48
    for i in range(seg):
        a0, a1 = 2 * math.pi * i / seg, 2 * math.pi * (i + 1) / seg
        p = lambda a, rr: (rr * math.cos(a), -5.0, rr * math.sin(a))
        mesh.face(p(a0, 9550), p(a1, 9550), p(a1, 10600), p(a0, 10600), (0, 0, 1, 1), (0, 1, 0), band=(0, 1))


def rope_lines(pc):
    img = pc.img
    x0, z0 = pc.px(-C.FIELD_X - 40, C.FIELD_Z + 40)
    x1, z1 = pc.px(C.FIELD_X + 40, -C.FIELD_Z - 40)
    seg = pc.units(120)
    for (ax, ay), (bx, by) in (((x0, z0), (x1, z0)), ((x1, z0), (x1, z1)), ((x1, z1), (x0, z1)), ((x0, z1), (x0, z0)), ((pc.w / 2, z0), (pc.w / 2, z1))):
        L = math.hypot(bx - ax, by - ay)
        k = int(L / seg) + 1
        for i in range(k):
            t0, t1 = i / k, (i + 1) / k
            c = P.rgb("2a6fd6") if i % 2 else P.rgb("ffffff")
            P.line(img, ax + (bx - ax) * t0, ay + (by - ay) * t0, ax + (bx - ax) * t1, ay + (by - ay) * t1, pc.units(26), c)
    for sx in (-1, 1):
        for sz in (-1, 1):
            cx, cy = pc.px(sx * (C.FIELD_X + 40), sz * (C.FIELD_Z + 40))
            P.circle(img, cx, cy, pc.units(45), P.rgb("ff6f61"), P.OUTLINE + (1,), 3)


def bamboo_texture():
    img = P.canvas(256, 128, P.rgb("cfa35a"))
    for i in range(8):
        x = i * 32
        P.rect(img, x, 0, x + 30, 128, P.rgb("d9b36a"))
        P.rect(img, x + 4, 0, x + 10, 128, P.rgb("ecd08a"))
        P.rect(img, x + 30, 0, x + 32, 128, P.OUTLINE + (1,))
        for y in (30 + i * 7 % 20, 90 - i * 5 % 15):
            P.rect(img, x, y, x + 30, y + 4, P.rgb("9a7440"))
    return img


def thatch_texture():
    img = P.canvas(256, 256, P.rgb("b58a45"))
    r = np.random.default_rng(38)
    for j in range(6):
        for _ in range(70):
            x = r.uniform(0, 256)
            y = j * 44 + r.uniform(0, 10)
            P.line(img, x, y, x + r.uniform(-4, 4), y + 44, 3, P.rgb("d8b264") if r.random() < 0.5 else P.rgb("9a7036"))
        P.rect(img, 0, j * 44 + 40, 256, j * 44 + 44, P.rgb("7a5526"))
    return img


def huts(m):
    colours = [("ff6f61", "ffffff"), ("3ec1d3", "ffffff"), ("ffd23f", "ff9f1c")]
    roof = Material("repeat-hut-roof", P.toned(T.tiles(256, 128, P.rgb("2f6fa8"), 39, rows=3)), toned=True)
    for k, (x, z) in enumerate(((-5600, 2900), (-4700, 3300), (4700, 3300), (5600, 2900))):
        a, b = colours[k % 3]
        wall = Material(f"hut-wall-{k}", P.toned(T.stripes(128, 128, [P.rgb(a), P.rgb(b)], 8)), toned=True)
        K.hut(m, "node-furniture-huts", wall, roof, x - 380, x + 380, z - 320, z + 320, 520, 300, label=f"hut-{k}")


def lifeguard(m):
    wood = Material("repeat-lifeguard", P.toned(T.planks(128, 128, P.rgb("f2f2f2"), 40, count=4, gap=P.rgb("c04040"))), toned=True)
    roof = Material("lifeguard-roof", P.toned(T.stripes(128, 64, [P.rgb("e84a3a"), P.rgb("ffffff")], 6)), toned=True)
    g = "node-furniture-lifeguard"
    x, z = -3800, 3300
    mesh = m.mesh(g, wood, "lifeguard")
    for dx in (-220, 220):
        for dz in (-220, 220):
            mesh.box(x + dx - 25, 0, z + dz - 25, x + dx + 25, 900, z + dz + 25, (0, 0, 0.3, 1))
    mesh.box(x - 300, 900, z - 300, x + 300, 1350, z + 300, (0, 0, 1, 1))
    m.mesh(g, roof, "lifeguard-roof").gable(x - 360, x + 360, z - 360, z + 360, 1350, 1620, (0, 0, 1, 1), (0, 0, 1, 1), overhang=40)


def parasols(m):
    cloth = Material("parasol", P.toned(T.stripes(256, 64, [P.rgb("ff6f61"), P.rgb("fff4dc"), P.rgb("3ec1d3"), P.rgb("fff4dc")], 8)), toned=True)
    pole = Material("parasol-pole", P.toned(P.canvas(16, 16, P.rgb("e8e0d0"))), toned=True)
    r = np.random.default_rng(41)
    for x, z in ((-4600, -2300), (-3900, -2600), (4200, -2400), (5000, -2100), (-6200, 1200), (6300, 800), (5400, 4200), (-5200, 4300)):
        m.mesh("node-furniture-parasols", pole, "parasol-poles").box(x - 12, 0, z - 12, x + 12, 520, z + 12)
        m.mesh("node-furniture-parasols", cloth, "parasols").prism(x, z, 340, 470, 620, 8, (0, 0, 1, 1), r_top=0.0, phase=r.uniform(0, 1))


def palms(m):
    kinds = [Material(f"palm-{k}", K.palm(42 + k)) for k in range(3)]
    r = np.random.default_rng(45)
    spots = [(-6500, 3600), (-7400, 2000), (6800, 3700), (7600, 1600), (-2000, 4300), (2300, 4400), (0, 5200), (-8200, -1500), (8300, -1200),
             (-4200, 5200), (4400, 5300), (6800, 5600), (-7000, 5300), (9000, 3000), (-9000, 3200)]
    for i, (x, z) in enumerate(spots):
        h = r.uniform(1500, 2100)
        m.billboard("node-furniture-palms", kinds[i % 3], "palm", x, h / 2 - 40, z, h)


def foreground(m):
    """Towels, a sandcastle, surfboards and starfish between the camera and the court."""
    g = "node-scenery-shore"
    towels = [Material(f"towel-{k}", T.stripes(128, 256, c, 6, vertical=False)) for k, c in enumerate(([P.rgb("ff6f61"), P.rgb("fff4dc")], [P.rgb("3ec1d3"), P.rgb("ffd23f")], [P.rgb("7bd389"), P.rgb("ffffff")]))]
    for i, (x, z, rot) in enumerate(((-2600, -3400, 0.2), (-1900, -3600, -0.1), (1400, -3300, 0.4), (3200, -4100, -0.3), (-600, -4600, 0.1))):
        K.decal(m, towels[i % 3], x, z, 320, 640, rot)
    star = Material("starfish", K.picture(draw_starfish, 128, 128))
    for x, z in ((-1000, -3000), (2200, -3700), (-3600, -4300), (400, -3500)):
        K.decal(m, star, x, z, 140, 140, x * 0.001)
    sand = Material("sandcastle", P.toned(T.stone(128, 128, P.rgb("e2c07e"), P.rgb("c9a36a"), 74, rows=3, per_row=2)), toned=True)
    sc = m.mesh(g, sand, "sandcastle")
    cx, cz = -3400, -3300
    sc.box(cx - 260, 0, cz - 200, cx + 260, 160, cz + 200, (0, 0, 1, 1))
    for dx in (-220, 220):
        sc.prism(cx + dx, cz - 160, 80, 0, 300, 8, (0, 0, 1, 1))
        sc.prism(cx + dx, cz - 160, 90, 300, 380, 8, (0, 0, 1, 1), r_top=0.0)
    sc.prism(cx, cz, 110, 160, 420, 8, (0, 0, 1, 1))
    boards = [Material(f"surfboard-{k}", K.picture(lambda img, w, h, c=c: draw_board(img, w, h, c), 96, 320)) for k, c in enumerate(("ff6f61", "3ec1d3"))]
    for i, (x, z) in enumerate(((3900, -3000), (4150, -3050))):
        m.billboard(g, boards[i], "surfboard", x, 300, z, 620)


def draw_starfish(img, w, h):
    o = P.OUTLINE + (1,)
    pts = []
    for k in range(10):
        a = -math.pi / 2 + k * math.pi / 5
        rr = w * 0.46 if k % 2 == 0 else w * 0.2
        pts.append((w / 2 + math.cos(a) * rr, h / 2 + math.sin(a) * rr))
    P.poly(img, pts, P.rgb("ff8a4a"), o, 3)
    P.circle(img, w / 2, h / 2, w * 0.08, P.rgb("ffc08a"))


def draw_board(img, w, h, colour):
    o = P.OUTLINE + (1,)
    P.ellipse(img, w / 2, h / 2, w * 0.42, h * 0.47, P.rgb(colour), o, 4)
    P.rect(img, w * 0.46, h * 0.06, w * 0.54, h * 0.94, P.rgb("ffffff"))
    P.ellipse(img, w * 0.36, h * 0.3, w * 0.08, h * 0.15, P.shade(P.rgb(colour), 1.25))
