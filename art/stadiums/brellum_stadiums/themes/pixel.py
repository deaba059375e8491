"""The pixel world: everything built of big square pixels and blocks; a checkered pitch,
block stands with square-headed fans, cube trees, block castles and stepped mountains under a
banded sky with square clouds."""

import math

import numpy as np

from .. import common as C
from .. import kit as K
from .. import paint as P
from ..geom import Material, Model

FOLDER = "theme_pixel"
PX = 8  # size of one picture pixel in texture pixels


def blocky(img, k=PX):
    """Snaps a picture to big pixels, so that smoothing at draw time still reads as pixel art."""
    h, w = img.shape[:2]
    small = img[k // 2 :: k, k // 2 :: k]
    return np.repeat(np.repeat(small, k, axis=0), k, axis=1)[:h, :w].copy()


def pal(c):
    return P.rgb(c)


def build():
    m = Model("pixel")

    def deco(img, el_row, r):
        h, w = img.shape[:2]
        k = w / 2048
        for _ in range(16):
            x, el = r.uniform(0, w), r.uniform(6, 30)
            y = el_row(el)
            s = r.choice([16, 24, 32]) * k
            for dx in (-w, 0, w):
                for bx, by, bw, bh in ((0, 0, 6, 2), (1, -1, 4, 1), (2, -2, 2, 1)):
                    P.rect(img, x + dx + bx * s, y + by * s, x + dx + (bx + bw) * s, y + (by + bh) * s, pal("ffffff"))
                P.rect(img, x + dx, y + 2 * s - 8 * k, x + dx + 6 * s, y + 2 * s, pal("c8d8ff"))
        P.rect(img, w * 0.3, el_row(55), w * 0.3 + 96 * k, el_row(55) + 96 * k, pal("fff060"))
        P.rect(img, w * 0.3 + 16 * k, el_row(55) + 16 * k, w * 0.3 + 80 * k, el_row(55) + 80 * k, pal("fff8b0"))

    C.sky(m, "sky", [(-20, pal("2a8a4a")), (0, pal("a8e8ff")), (8, pal("a8e8ff")), (8.01, pal("78c8ff")), (20, pal("78c8ff")), (20.01, pal("4898f0")),
                     (40, pal("4898f0")), (40.01, pal("3070d8")), (90, pal("3070d8"))], deco, seed=10)
    C.far_ground(m, "far-ground", pal("3aa048"), pal("88d0a0"))
    C.skyline(m, "mountains", 40000, 6000, stepped(0.4, 24), pal("6a7ac8"), 131, repeats=2, decorate=pixel_snow)
    C.skyline(m, "hills", 28000, 2600, stepped(0.3, 40), pal("2e8a3e"), 132, repeats=3)
    grass = np.zeros((256, 256, 4), np.float32)
    r = np.random.default_rng(133)
    cols = np.asarray([pal(c) for c in ("4ab848", "58c850", "3aa040", "68d058")])
    idx = r.choice(4, size=(32, 32), p=[0.4, 0.3, 0.2, 0.1])
    grass[:] = np.repeat(np.repeat(cols[idx], 8, axis=0), 8, axis=1)
    C.terrain(m, "pixel-grass", grass, tile=1200, hill=2000, seed=134)

    pc = C.PitchCanvas(w=1536)
    xs = np.arange(pc.w)[None, :]
    ys = np.arange(pc.h)[:, None]
    cell = pc.units(C.FIELD_X * 2 / 18)
    check = (((xs - pc.w / 2) // cell + (ys - pc.h / 2) // cell) % 2).astype(np.float32)
    P.tint(pc.img, check, pal("5ac850"), pal("48b040"))
    r = np.random.default_rng(138)
    for _ in range(2600):
        x, y = r.integers(0, pc.w // 6) * 6, r.integers(0, pc.h // 6) * 6
        P.rect(pc.img, x, y, x + 6, y + 6, pal("78e070") if r.random() < 0.5 else pal("389a34"))
    for _ in range(160):
        x, y = r.integers(0, pc.w // 6) * 6, r.integers(0, pc.h // 6) * 6
        P.rect(pc.img, x, y, x + 6, y + 6, pal("f8f060") if r.random() < 0.5 else pal("f8f8f8"))
    C.field_lines(pc, pal("ffffff"), width=30, circle=True)
    centre_star(pc)
    pc.img = blocky(pc.img, 6)
    C.pitch(m, "pitch", pc.img)

    crowd = Material("repeat-crowd", pixel_crowd())
    bricks = Material("repeat-bricks", P.toned(blocky(brick())), toned=True)
    g = "node-furniture-blocks"
    C.stand(m, g, crowd, bricks, -3200, 3200, 2150, 1100, 200, 800, "n", 600, label="main-stand", crowd_module=1920)
    for ax in ("e", "w"):
        C.stand(m, g, crowd, bricks, -1200, 1200, 3750, 900, 200, 600, ax, 600, label=f"end-stand-{ax}", crowd_module=1920)
    castle(m, bricks)
    cube_trees(m)
    coins(m)
    kerb = Material("repeat-kerb", P.toned(blocky(brick())), toned=True)
    C.boards(m, "node-scenery-kerb", kerb, -C.PITCH_X - 200, C.PITCH_X + 200, -C.PITCH_Z - 60, 110, label="kerb", module=440, thick=110)
    foreground(m)
    return m


def stepped(base, steps):
    def f(x, r):
        y = np.full_like(x, base * 0.5)
        for _ in range(7):
            cx, hh, wd = r.uniform(0, 1), r.uniform(0.5, 1.0), r.uniform(0.06, 0.14)
            for d in (-1, 0, 1):
                y = np.maximum(y, hh - np.abs(x - cx - d) / wd * hh)
        return np.floor(y * steps) / steps

    def g(x, r):
        y = f(x, r)
        # square off the silhouette in columns of equal width
        k = 16
        cols = np.repeat(y[::k], k)[: len(x)]
        return cols

    return g


def pixel_snow(img, top, r):
    h, w = img.shape[:2]
    rows = np.arange(h)[:, None]
    cap = (rows < top[None, :] + 48) & (img[..., 3] > 0.5) & (top[None, :] < h * 0.45)
    img[..., :3] = np.where(cap[..., None], np.asarray(pal("f4f8ff")[:3]), img[..., :3])


def brick():
    img = P.canvas(256, 128, pal("c86a3a"))
    for j in range(4):
        for i in range(5):
            x0 = i * 64 - (j % 2) * 32
            P.rect(img, x0 + 4, j * 32 + 4, x0 + 60, j * 32 + 28, pal("e07a48"))
            P.rect(img, x0 + 4, j * 32 + 4, x0 + 60, j * 32 + 10, pal("f09a68"))
    return img


def pixel_crowd():
    seats, rows = 16, 6
    cw, ch = 48, 56
    img = P.canvas(cw * seats, ch * rows, pal("5a4a8a"))
    r = np.random.default_rng(135)
    shirts = [pal(c) for c in ("e84848", "48a8e8", "f8d048", "f8f8f8", "a858e8", "48d878")]
    skins = [pal(c) for c in ("f8c898", "d89868", "a86838", "704828")]
    for row in range(rows):
        y = ch * rows - (row + 1) * ch
        P.rect(img, 0, y + 40, cw * seats, y + 56, pal("8878c8"))
        P.rect(img, 0, y + 40, cw * seats, y + 44, pal("a898e8"))
        for s in range(seats):
            if r.random() < 0.15:
                continue
            x = s * cw + 8
            sh = shirts[r.integers(len(shirts))]
            P.rect(img, x, y + 24, x + 32, y + 44, sh)
            P.rect(img, x + 8, y + 4, x + 24, y + 24, skins[r.integers(len(skins))])
            P.rect(img, x + 8, y + 12, x + 12, y + 16, pal("202020"))
            P.rect(img, x + 20, y + 12, x + 24, y + 16, pal("202020"))
            if r.random() < 0.3:
                P.rect(img, x - 4, y + 8, x + 4, y + 28, sh)
                P.rect(img, x + 28, y + 8, x + 36, y + 28, sh)
    return blocky(img, 4)


def castle(m, bricks):
    g = "node-furniture-castle"
    top = Material("repeat-castle-top", P.toned(blocky(P.canvas(64, 64, pal("a8a8b8")))), toned=True)
    stone = Material("repeat-castle", P.toned(blocky(stone_blocks())), toned=True)
    for x, z, w, h in ((-5200, 3600, 900, 2400), (5200, 3600, 900, 2400), (0, 5600, 1600, 3000), (-2400, 5200, 700, 2000), (2400, 5200, 700, 2000)):
        m.mesh(g, stone, "castle").box(x - w / 2, 0, z - w / 2, x + w / 2, h, z + w / 2, (0, 0, 1, 1), world=600)
        K.battlements(m, g, top, x - w / 2, x + w / 2, z - w / 2, h, depth=150, merlon=150, gap=150, height=150, label="castle-top")
    flag = Material("pixel-flag", blocky(flag_texture(), 8))
    for x, z, h in ((-5200, 3150, 2400), (5200, 3150, 2400), (0, 4800, 3000)):
        m.mesh(g, top, "flag-poles").box(x - 20, h, z - 20, x + 20, h + 700, z + 20)
        m.mesh(g, flag, "flags").sprite(x + 200, h + 400, z, 400, 300)


def stone_blocks():
    img = P.canvas(128, 128, pal("7878a0"))
    for j in range(4):
        for i in range(3):
            x0 = i * 48 - (j % 2) * 24
            P.rect(img, x0 + 4, j * 32 + 4, x0 + 44, j * 32 + 28, pal("9898c0"))
            P.rect(img, x0 + 4, j * 32 + 4, x0 + 44, j * 32 + 8, pal("b8b8e0"))
    return img


def flag_texture():
    img = P.canvas(128, 96, pal("e84848"))
    P.rect(img, 0, 32, 128, 64, pal("f8d048"))
    return img


def cube_trees(m):
    leaf = Material("repeat-leaves", P.toned(blocky(leaf_texture())), toned=True)
    trunk = Material("repeat-trunk", P.toned(blocky(P.canvas(64, 64, pal("8a5a2a")))), toned=True)
    g = "node-furniture-trees"
    r = np.random.default_rng(136)
    spots = [(x, r.uniform(4600, 6200)) for x in np.linspace(-7500, 7500, 8)] + [(r.uniform(-13000, 13000), r.uniform(6500, 13000)) for _ in range(16)]
    spots += [(s * r.uniform(6500, 11000), r.uniform(-4000, 3000)) for s in (-1, 1) for _ in range(5)]
    for x, z in spots:
        s = r.uniform(0.8, 1.3)
        m.mesh(g, trunk, "trunks").box(x - 100 * s, 0, z - 100 * s, x + 100 * s, 700 * s, z + 100 * s, (0, 0, 1, 1))
        m.mesh(g, leaf, "crowns").box(x - 400 * s, 700 * s, z - 400 * s, x + 400 * s, 1500 * s, z + 400 * s, (0, 0, 1, 1))
        m.mesh(g, leaf, "crowns").box(x - 220 * s, 1500 * s, z - 220 * s, x + 220 * s, 1850 * s, z + 220 * s, (0, 0, 1, 1))


def leaf_texture():
    img = P.canvas(64, 64, pal("2e9a3a"))
    r = np.random.default_rng(137)
    for _ in range(20):
        x, y = r.integers(0, 8) * 8, r.integers(0, 8) * 8
        P.rect(img, x, y, x + 8, y + 8, pal("48c050") if r.random() < 0.6 else pal("1e7a2a"))
    return img


def coins(m):
    def draw(img, w, h):
        P.rect(img, w * 0.25, 0, w * 0.75, h, pal("a87a10"))
        P.rect(img, 0, h * 0.25, w, h * 0.75, pal("a87a10"))
        P.rect(img, w * 0.125, h * 0.125, w * 0.875, h * 0.875, pal("a87a10"))
        P.rect(img, w * 0.25, h * 0.125, w * 0.75, h * 0.875, pal("f8d048"))
        P.rect(img, w * 0.125, h * 0.25, w * 0.875, h * 0.75, pal("f8d048"))
        P.rect(img, w * 0.375, h * 0.25, w * 0.5, h * 0.75, pal("fff8b0"))

    coin = Material("coin", blocky(C.card_texture(128, 128, draw, k=1), 16))
    for x, z in ((-4200, -2300), (4200, -2300), (-4600, 2300), (4600, 2300)):
        m.billboard("node-scenery-coins", coin, "coin", x, 420, z, 300)


def foreground(m):
    """Block bushes, pixel flowers and stacked crates before the pitch."""
    g = "node-scenery-blocks"
    leaf = Material("repeat-bush", P.toned(blocky(leaf_texture())), toned=True)
    for x, z, s in ((-3000, -3300, 1.0), (2800, -3600, 1.2), (-1200, -4400, 0.9), (4300, -4300, 1.3), (-4500, -4000, 1.1)):
        m.mesh(g, leaf, "bushes").box(x - 200 * s, 0, z - 200 * s, x + 200 * s, 300 * s, z + 200 * s, (0, 0, 1, 1))
    crate = Material("pixel-crate", P.toned(blocky(crate_pixels())), toned=True)
    stack = m.mesh(g, crate, "crates")
    for x, z, y in ((1200, -3300, 0), (1450, -3300, 0), (1325, -3300, 250)):
        stack.box(x - 125, y, z - 125, x + 125, y + 250, z + 125, (0, 0, 1, 1))
    flower = Material("pixel-flower", blocky(C.card_texture(64, 96, draw_flower, k=1), 8))
    for x, z in ((-2200, -3000), (-600, -3200), (600, -3900), (2100, -3000), (3600, -3300)):
        m.billboard(g, flower, "flower", x, 150, z, 300)


def crate_pixels():
    img = P.canvas(64, 64, pal("c88a48"))
    P.rect(img, 0, 0, 64, 8, pal("8a5a2a"))
    P.rect(img, 0, 56, 64, 64, pal("8a5a2a"))
    P.rect(img, 0, 0, 8, 64, pal("8a5a2a"))
    P.rect(img, 56, 0, 64, 64, pal("8a5a2a"))
    P.rect(img, 24, 24, 40, 40, pal("8a5a2a"))
    return img


def draw_flower(img, w, h):
    P.rect(img, w * 0.44, h * 0.4, w * 0.56, h, pal("2e9a3a"))
    P.rect(img, w * 0.2, h * 0.6, w * 0.44, h * 0.7, pal("48c050"))
    P.rect(img, w * 0.25, h * 0.1, w * 0.75, h * 0.4, pal("e84848"))
    P.rect(img, w * 0.4, h * 0.2, w * 0.6, h * 0.3, pal("f8d048"))


def star_cells(n=19):
    """A five-pointed star rasterised onto an n by n grid: 2 outline, 1 fill, 0 empty."""
    pts = []
    for k in range(10):
        a = -math.pi / 2 + k * math.pi / 5
        rr = 0.5 if k % 2 == 0 else 0.27
        pts.append((0.5 + math.cos(a) * rr, 0.54 + math.sin(a) * rr))
    c = (np.arange(n) + 0.5) / n
    xs, ys = np.meshgrid(c, c)
    inside = P.poly_mask(xs, ys, pts)
    pad = np.pad(inside, 1)
    edge = inside & ~(pad[:-2, 1:-1] & pad[2:, 1:-1] & pad[1:-1, :-2] & pad[1:-1, 2:])
    return np.where(edge, 2, np.where(inside, 1, 0))


def centre_star(pc):
    """A big pixel star on the centre spot, the first thing the opening camera looks down on."""
    cells = star_cells()
    n = len(cells)
    cell = pc.units(34)
    cx, cy = pc.px(0, 0)
    for j in range(n):
        for i in range(n):
            if cells[j, i] == 0:
                continue
            x0 = cx + (i - n / 2) * cell
            y0 = cy + (j - n / 2) * cell
            P.rect(pc.img, x0, y0, x0 + cell, y0 + cell, pal("f8f8f8") if cells[j, i] == 2 else pal("8ae070"))
