"""The grim hold: a courtyard of dark stone inside a fortress, towers with slate spires, blood-red
banners and braziers, under a stormy dusk among jagged peaks."""

import numpy as np

from .. import common as C
from .. import kit as K
from .. import paint as P
from .. import textures as T
from ..geom import Material, Model

FOLDER = "theme_grimhold"
STONE = P.rgb("6a6478")


def build():
    m = Model("grimhold")

    def deco(img, el_row, r):
        C.disc(img, el_row, 0.30, 7, 40, P.rgb("ffb070"), halo=P.rgb("ff8a4a"))
        h, w = img.shape[:2]
        k = w / 2048
        for _ in range(40):
            x, el = r.uniform(0, w), r.uniform(6, 40)
            y, L = el_row(el), r.uniform(120, 420) * k
            for dx in (-w, 0, w):
                P.ellipse(img, x + dx, y, L, r.uniform(5, 12) * k, P.rgb("3a2c4a", 0.85))
                P.ellipse(img, x + dx - L * 0.1, y + 3 * k, L * 0.8, 3 * k, P.rgb("d0704a", 0.5))

    C.sky(m, "sky", [(-20, P.rgb("2a2430")), (0, P.rgb("d8784a")), (5, P.rgb("b45a4a")), (18, P.rgb("5a3a5e")), (50, P.rgb("2c2444")), (90, P.rgb("171628"))], deco, seed=3)
    C.far_ground(m, "far-ground", P.rgb("3a3640"), P.rgb("5a4048"))
    C.skyline(m, "skyline-far", 40000, 7000, C.peaks_profile(10, 0.4, 1.0), P.rgb("4a3a58"), 21, repeats=2, decorate=C.ridges(0.75))
    C.skyline(m, "skyline-near", 30000, 4200, C.peaks_profile(12, 0.3, 0.9), P.rgb("2e2838"), 22, repeats=3, decorate=C.ridges(0.7))
    rock = T.ground(512, [P.rgb("3e3a46"), P.rgb("4a4552"), P.rgb("57515e")], 23, cells=5, specks=[P.rgb("2c2932"), P.rgb("6b6472")], speck_count=200, speck_size=(3, 8))
    C.terrain(m, "crag", rock, tile=1300, hill=3200, seed=24)

    pc = C.PitchCanvas()
    n = P.noise(pc.w, pc.h, 10, 25, 4)
    P.tint(pc.img, P.posterize(n, 3), P.rgb("5c4d44"), P.rgb("4a3e37"))
    flagstones(pc)
    C.field_lines(pc, P.rgb("cfc6b8", 0.8), circle=True)
    C.edge_shadow(pc, (0, 0, 0, 0.3))
    C.pitch(m, "pitch", pc.img)

    crowd = Material("repeat-crowd", C.crowd_texture(7, 16, K.crowd_palette("5a5a66", "7a2630", "3a3a48", "8c8c94", "4a2e52", "a0402a"),
                                                  P.rgb("5a5562"), P.rgb("3a3642"), 26, hats=[P.rgb("50505a"), P.rgb("8a8a90")]))
    wall = Material("repeat-stone", P.toned(T.stone(256, 256, STONE, P.rgb("3a3644"), 27, rows=4, per_row=2)), toned=True)
    slate = Material("repeat-slate", P.toned(T.tiles(256, 256, P.rgb("3c4152"), 28, rows=6)), toned=True)
    g = "node-furniture-keep"
    tower_wall = Material("repeat-tower-wall", P.toned(K.windowed(T.stone(256, 512, STONE, P.rgb("3a3644"), 30, rows=8, per_row=2), P.rgb("ffb85a"), rows=2, per_row=2, arched=False)), toned=True)
    boards = K.front_boards([P.rgb("5a1a22"), P.rgb("2e2a3a")], [K.emblem_tower(P.rgb("c8b890")), K.emblem_star(P.rgb("a03030"))], P.rgb("8a8494"), "repeat-boards")
    C.stand(m, g, crowd, wall, -3300, 3300, 2150, 1300, 260, 1150, "n", 600, label="main-stand", front=boards, crowd_module=1920)
    for ax in ("e", "w"):
        C.stand(m, g, crowd, wall, -1500, 1500, 3700, 1000, 220, 900, ax, 600, label=f"end-stand-{ax}", front=boards, crowd_module=1920)
    # the curtain wall behind the stands, with battlements, and the gatehouse
    m.mesh(g, wall, "curtain").box(-5400, 0, 3450, 5400, 1700, 3750, (0, 0, 1, 1), world=1000)
    for sx in (-1, 1):
        m.mesh(g, wall, "curtain").box(sx * 5100 - 150, 0, -1200, sx * 5100 + 150, 1500, 3450, (0, 0, 1, 1), world=1000)
    K.battlements(m, g, wall, -5400, 5400, 3450, 1700)
    m.mesh(g, wall, "gatehouse").box(-900, 0, 3300, 900, 2500, 3900, (0, 0, 2, 2), world=1000)
    K.battlements(m, g, wall, -900, 900, 3300, 2500, merlon=180, gap=150)
    for x, z, h in ((-5200, 3600, 3300), (5200, 3600, 3300), (-6300, 500, 2600), (6300, 500, 2600), (-2200, 4300, 4200), (2400, 4500, 4600)):
        K.tower(m, g, tower_wall, slate, x, z, 520, h, 1500, label="tower")
    banners(m)
    braziers(m)
    foreground(m)
    return m


def flagstones(pc):
    r = np.random.default_rng(29)
    img = pc.img
    s = pc.units(220)
    for j in range(int(pc.h / s) + 1):
        for i in range(int(pc.w / s) + 1):
            x, y = (i + (j % 2) * 0.5) * s, j * s
            cx, cy = pc.w / 2, pc.h / 2
            inside = abs(x - cx) < pc.units(C.FIELD_X + 120) and abs(y - cy) < pc.units(C.FIELD_Z + 120)
            if inside and r.random() < 0.97:
                continue
            c = P.shade(P.rgb("6e6878"), r.uniform(0.85, 1.1))
            P.rect(img, x + 2, y + 2, x + s - 2, y + s - 2, P.shade(c, 0.7))
            P.rect(img, x + 2, y + 2, x + s - 5, y + s - 5, c)


def banners(m):
    emblem = K.emblem_tower(P.rgb("e8d6a0"))
    red = Material("banner-red", K.banner(P.rgb("8e1e24"), P.rgb("e8d6a0"), emblem, 1))
    mesh = m.mesh("node-furniture-banners", red, "banners")
    for x in np.linspace(-4800, 4800, 7):
        mesh.sprite(x, 500, 3440, 420, 840)
    for x in (-2700, -900, 900, 2700):
        mesh.sprite(x, 0, 2140, 200, 250)


def braziers(m):
    fire = Material("brazier-fire", K.flame(3))
    bowl = Material("brazier-iron", P.toned(T.stone(64, 64, P.rgb("45404c"), P.rgb("2a2630"), 4, rows=2, per_row=2)), toned=True)
    g = "node-scenery-braziers"
    for x, z in ((-3600, -2050), (3600, -2050), (-3600, 2000), (3600, 2000), (-1200, -2250), (1200, -2250)):
        m.mesh(g, bowl, "brazier").prism(x, z, 70, 0, 260, 6, (0, 0, 1, 1))
        m.mesh(g, bowl, "brazier").prism(x, z, 130, 260, 340, 6, (0, 0, 1, 1), r_top=160)
        m.billboard(g, fire, "flame", x, 520, z, 380)


def foreground(m):
    """Rubble, broken pillars and spiked barricades on the approach to the courtyard."""
    g = "node-scenery-approach"
    rock = Material("rubble", P.toned(K.rock_texture(P.rgb("5a5462"), 71)), toned=True)
    K.rocks(m, g, rock, [(-3200, -3400, 1.3), (-2900, -3700, 0.8), (2600, -4200, 1.5), (4200, -3300, 1.0), (-900, -5200, 1.6), (1200, -3300, 0.7)], 72)
    pillar = Material("repeat-pillar", P.toned(T.stone(128, 256, P.rgb("6a6478"), P.rgb("3a3644"), 73, rows=6, per_row=1)), toned=True)
    for x, z, h in ((-4300, -3900, 700), (3400, -5000, 520), (-1800, -4400, 380)):
        m.mesh(g, pillar, "broken-pillars").prism(x, z, 130, 0, h, 8, (0, 0, 2, 1))
    spikes = Material("repeat-barricade", K.picture(draw_barricade, 256, 128))
    m.mesh(g, spikes, "barricades").sprite(-2400, 0, -2900, 1600, 300, (0, 0, 4, 1))
    m.mesh(g, spikes, "barricades").sprite(2600, 0, -2950, 1600, 300, (0, 0, 4, 1))


def draw_barricade(img, w, h):
    o = P.OUTLINE + (1,)
    for x in (w * 0.25, w * 0.75):
        P.poly(img, [(x - w * 0.2, h), (x - w * 0.16, h), (x + w * 0.2, h * 0.08), (x + w * 0.16, h * 0.05)], P.rgb("6a4a32"), o, 3)
        P.poly(img, [(x + w * 0.2, h), (x + w * 0.16, h), (x - w * 0.2, h * 0.08), (x - w * 0.16, h * 0.05)], P.rgb("5a3e2a"), o, 3)
    P.rect(img, 0, h * 0.55, w, h * 0.65, P.rgb("4a3424"), o, 3)
