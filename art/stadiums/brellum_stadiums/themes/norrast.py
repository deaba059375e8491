"""The frozen north: a pitch of packed snow ringed by log stands, a longhouse under a heavy
snow roof, rune stones, ice spires and snowy pines, below peaks and a green aurora."""

import numpy as np

from .. import common as C
from .. import kit as K
from .. import paint as P
from .. import textures as T
from ..geom import Material, Model

FOLDER = "theme_norrast"
SNOW = [P.rgb("dfe9f2"), P.rgb("eaf2f8"), P.rgb("f6fafd")]
LOG = P.rgb("7a5238")


def build():
    m = Model("norrast")

    def deco(img, el_row, r):
        C.stars(420, above=14)(img, el_row, r)
        h, w = img.shape[:2]
        xs = np.arange(w)
        for k, (col, el, amp) in enumerate(((P.rgb("6cf0b0", 0.35), 30, 5), (P.rgb("8ae8c8", 0.28), 24, 4), (P.rgb("b08af0", 0.2), 38, 6))):
            ph = r.uniform(0, 6)
            centre = el_row(el + amp * np.sin(xs / w * 2 * np.pi * 3 + ph) + 2 * np.sin(xs / w * 2 * np.pi * 11))
            k = w / 2048
            for j in range(6):
                thick = (30 - j * 4) * k
                for x in range(0, w, 4):
                    P.rect(img, x, centre[x] - thick, x + 4, centre[x] + thick * 0.3, col[:3] + (col[3] * 0.35,))
        C.disc(img, el_row, 0.32, 34, 22, P.rgb("f4f6ff"), halo=P.rgb("c8d8ff"))

    C.sky(m, "sky", [(-20, P.rgb("9ab0c8")), (0, P.rgb("c8d4e8")), (6, P.rgb("7d8fc0")), (22, P.rgb("33477e")), (55, P.rgb("1a2452")), (90, P.rgb("0e1434"))], deco, seed=6)
    C.far_ground(m, "far-ground", SNOW[0], P.rgb("b8c6dc"))
    C.skyline(m, "peaks", 40000, 7600, C.peaks_profile(9, 0.45, 1.0), P.rgb("8a9cc4"), 61, repeats=2, decorate=C.ridges(0.8, snowcaps))
    C.skyline(m, "pines", 27000, 1900, pine_profile, P.rgb("2a4450"), 62, repeats=5)
    snow_tile = T.ground(512, SNOW, 63, cells=3, specks=[P.rgb("c8d8ea"), P.rgb("ffffff")], speck_count=150, speck_size=(3, 7))
    C.terrain(m, "snowfield", snow_tile, tile=1500, hill=2400, seed=64)

    pc = C.PitchCanvas()
    n = P.noise(pc.w, pc.h, 6, 65, 4)
    P.tint(pc.img, P.posterize(n, 3), P.rgb("e6eef6"), P.rgb("cfdcea"))
    r = np.random.default_rng(66)
    for _ in range(14):
        x, y = r.uniform(0.1, 0.9) * pc.w, r.uniform(0.1, 0.9) * pc.h
        P.ellipse(pc.img, x, y, r.uniform(30, 70), r.uniform(12, 30), P.rgb("bfe0f0"))
        P.ellipse(pc.img, x - 8, y - 4, r.uniform(10, 20), 4, P.rgb("f4fcff"))
    C.field_lines(pc, P.rgb("3f8fd0", 0.85))
    C.edge_shadow(pc, (0.2, 0.3, 0.5, 0.25))
    C.pitch(m, "pitch", pc.img)

    crowd = Material("repeat-crowd", C.crowd_texture(6, 16, K.crowd_palette("c0403a", "3a72c8", "e8e0d0", "2f8a6a", "e0a030", "8a5a3a"),
                                                  P.rgb("b08a62"), P.rgb("6a4a32"), 67, hats=[P.rgb("f4f0e8"), P.rgb("7a5236"), P.rgb("c0403a")]))
    logs = Material("repeat-logs", P.toned(log_texture()), toned=True)
    snowroof = Material("repeat-snow-roof", P.toned(snow_roof()), toned=True)
    g = "node-furniture-hall"
    boards = K.front_boards([P.rgb("2a4a7a"), P.rgb("8a2a2a")], [K.emblem_flake(P.rgb("e8f4ff")), K.emblem_sun(P.rgb("e0c070"))], P.rgb("d8c8a8"), "repeat-boards")
    C.stand(m, g, crowd, logs, -3300, 3300, 2150, 1100, 150, 820, "n", 520, roof=(snowroof, 450), label="main-stand", front=boards, crowd_module=1664)
    for ax in ("e", "w"):
        C.stand(m, g, crowd, logs, -1300, 1300, 3750, 850, 130, 600, ax, 520, label=f"end-stand-{ax}", front=boards, crowd_module=1664)
    K.hut(m, g, logs, snowroof, -6800, -4400, 2800, 4000, 700, 1100, label="longhouse")
    K.hut(m, g, logs, snowroof, 4600, 6400, 3000, 4100, 600, 900, label="storehouse")
    stone = Material("repeat-runestone", P.toned(rune_texture()), toned=True)
    for x, z in ((-4300, -2300), (-5200, 1200), (5200, 1200), (0, 5200)):
        m.mesh("node-furniture-stones", stone, "rune-stones").prism(x, z, 150, 0, 480 if z < 0 else 700, 5, (0, 0, 1, 1), r_top=100, phase=0.3)
    ice = Material("ice", P.toned(ice_texture()), toned=True)
    rr = np.random.default_rng(68)
    for x, z in ((-7600, 6200), (-6200, 7000), (7400, 6400), (8600, 5200), (2600, 7800), (-3000, 8000)):
        for k in range(3):
            m.mesh("node-furniture-ice", ice, "ice-spires").prism(x + rr.uniform(-300, 300), z + rr.uniform(-300, 300), rr.uniform(150, 300), 0, rr.uniform(900, 2200), 5, (0, 0, 1, 1), r_top=0.0)
    pines = [Material(f"pine-{k}", K.pine(69 + k, snow="f4f8ff")) for k in range(2)]
    spots = [(x, rr.uniform(4800, 6200)) for x in np.linspace(-7000, 7000, 10)] + [(rr.uniform(-12000, 12000), rr.uniform(6000, 13000)) for _ in range(20)]
    spots += [(sx * rr.uniform(7000, 11000), rr.uniform(-3000, 4000)) for sx in (-1, 1) for _ in range(6)]
    for i, (x, z) in enumerate(spots):
        h = rr.uniform(1400, 2100)
        m.billboard("node-furniture-pines", pines[i % 2], "pine", x, h / 2 - 40, z, h)
    fire = Material("bonfire", K.flame(7))
    for x, z in ((-3700, -2150), (3700, -2150)):
        m.mesh("node-scenery-fires", logs, "fire-logs").prism(x, z, 120, 0, 80, 6, (0, 0, 1, 1))
        m.billboard("node-scenery-fires", fire, "bonfire", x, 300, z, 420)
    bank = Material("repeat-snowbank", P.toned(snowbank()), toned=True)
    C.boards(m, "node-scenery-snowbank", bank, -C.PITCH_X - 200, C.PITCH_X + 200, -C.PITCH_Z - 70, 100, label="snowbank", module=600, thick=120)
    foreground(m)
    return m


def snowcaps(img, top, r):
    h, w = img.shape[:2]
    rows = np.arange(h)[:, None]
    cap = (rows < top[None, :] + (h - top[None, :]) * 0.28) & (img[..., 3] > 0.5)
    img[..., :3] = np.where(cap[..., None], np.asarray(P.rgb("eef4ff")[:3]), img[..., :3])


def pine_profile(x, r):
    y = np.full_like(x, 0.25)
    for cx in np.arange(0, 1, 0.012):
        c = cx + r.uniform(-0.004, 0.004)
        hh = r.uniform(0.5, 1.0)
        y = np.maximum(y, hh - np.abs(x - c) * 90 * hh)
    return y


def log_texture():
    img = P.canvas(256, 128, LOG)
    for j in range(4):
        y = j * 32
        P.rect(img, 0, y + 2, 256, y + 30, P.shade(LOG, 0.9))
        P.rect(img, 0, y + 5, 256, y + 12, P.shade(LOG, 1.18))
        P.rect(img, 0, y + 28, 256, y + 32, P.OUTLINE + (1,))
    for x in (0, 128):
        for j in range(4):
            P.circle(img, x + 10, j * 32 + 16, 12, P.rgb("c8a070"), P.OUTLINE + (1,), 2)
    return img


def snow_roof():
    img = T.planks(256, 256, P.rgb("6a4630"), 71, count=8, vertical=True)
    r = np.random.default_rng(72)
    P.rect(img, 0, 0, 256, 150, P.rgb("f2f7fc"))
    for x in range(0, 256, 16):
        P.ellipse(img, x + 8, 150, 12, r.uniform(8, 30), P.rgb("f2f7fc"))
    P.rect(img, 0, 0, 256, 30, P.rgb("ffffff"))
    return img


def rune_texture():
    img = T.stone(128, 128, P.rgb("8a8e98"), P.rgb("5a5e68"), 73, rows=1, per_row=1)
    for k, y in enumerate((30, 60, 90)):
        P.line(img, 50, y, 78, y + 14, 5, P.rgb("5ad0f0"))
        P.line(img, 64, y - 6, 64, y + 20, 5, P.rgb("5ad0f0"))
    return img


def ice_texture():
    img = P.canvas(64, 64, P.rgb("a8e0f4"))
    P.rect(img, 0, 0, 20, 64, P.rgb("dff6ff"))
    P.rect(img, 44, 0, 64, 64, P.rgb("7cc4e4"))
    return img


def foreground(m):
    """A snowman, a sled, snowy rocks and young pines between the camera and the pitch."""
    g = "node-scenery-drifts"
    snowman = Material("snowman", K.picture(draw_snowman, 192, 256))
    m.billboard(g, snowman, "snowman", -2600, 330, -3400, 660)
    rock = Material("snowy-rock", P.toned(snowy_rock()), toned=True)
    K.rocks(m, g, rock, [(-3800, -3600, 1.4), (2400, -3900, 1.2), (3900, -3200, 0.9), (-800, -5000, 1.6)], 78)
    sled = Material("repeat-sled", P.toned(T.planks(128, 64, P.rgb("b23a3a"), 79, count=3)), toned=True)
    m.mesh(g, sled, "sled").box(900, 60, -3600, 1500, 160, -3300, (0, 0, 1, 1))
    young = Material("young-pine", K.pine(80, snow="f4f8ff"))
    for x, z in ((-4700, -4600), (-2600, -5600), (-5800, -3200)):
        m.billboard(g, young, "young-pine", x, 450, z, 900)


def snowy_rock():
    img = K.rock_texture(P.rgb("7a8494"), 81)
    P.rect(img, 0, 0, 128, 50, P.rgb("f2f7fc"))
    return img


def draw_snowman(img, w, h):
    o = P.OUTLINE + (1,)
    white, shade = P.rgb("f8fbff"), P.rgb("c8d8ea")
    P.circle(img, w / 2, h * 0.74, w * 0.3, white, o, 4)
    P.circle(img, w * 0.58, h * 0.78, w * 0.2, shade)
    P.circle(img, w / 2, h * 0.74, w * 0.22, white)
    P.circle(img, w / 2, h * 0.4, w * 0.21, white, o, 4)
    P.circle(img, w / 2, h * 0.18, w * 0.15, white, o, 4)
    P.poly(img, [(w * 0.5, h * 0.17), (w * 0.72, h * 0.2), (w * 0.5, h * 0.21)], P.rgb("f08a30"), o, 2)
    for y in (0.36, 0.42, 0.48):
        P.circle(img, w / 2, h * y, w * 0.025, P.OUTLINE + (1,))
    P.rect(img, w * 0.3, h * 0.26, w * 0.7, h * 0.3, P.rgb("b23a3a"), o, 2)
    P.rect(img, w * 0.58, h * 0.26, w * 0.66, h * 0.4, P.rgb("b23a3a"), o, 2)


def snowbank():
    img = P.canvas(128, 64, P.rgb("f2f7fc"))
    r = np.random.default_rng(82)
    for _ in range(10):
        P.ellipse(img, r.uniform(0, 128), r.uniform(30, 64), r.uniform(10, 24), r.uniform(5, 10), P.rgb("d8e4f0"))
    P.rect(img, 0, 0, 128, 8, P.rgb("ffffff"))
    return img
