"""Tileable surface pictures: planks, stone, roof tiles, ground. Flat tones with one shadow and one
highlight, outlined in the warm dark line of the art direction."""
import numpy as np

from . import paint as P


def ground(w, colours, seed, cells=4, specks=None, speck_count=300, speck_size=(2, 5)):
    """A tileable ground of three posterised tones, with optional flat specks (tufts, pebbles)."""
    img = P.canvas(w, w)
    n = P.noise(w, w, cells, seed, 4)
    q = P.posterize(n, len(colours))
    idx = np.clip((q * (len(colours) - 1) + 0.5).astype(int), 0, len(colours) - 1)
    pal = np.asarray([c[:3] for c in colours], np.float32)
    img[..., :3] = pal[idx]
    img[..., 3] = 1
    if specks:
        r = np.random.default_rng(seed + 11)
        for _ in range(speck_count):
            x, y = r.uniform(0, w), r.uniform(0, w)
            s = r.uniform(*speck_size)
            col = specks[r.integers(len(specks))]
            for dx in (-w, 0, w):
                for dy in (-w, 0, w):
                    if 0 <= x + dx + s * 2 and x + dx - s * 2 <= w and 0 <= y + dy + s * 2 and y + dy - s * 2 <= w:
                        P.ellipse(img, x + dx, y + dy, s * 1.4, s, col)
    return img


def planks(w, h, colour, seed, count=6, vertical=False, gap=None):
    """Boards side by side, each a slightly different tone, with grain and nail heads."""
    img = P.canvas(w, h, colour)
    r = np.random.default_rng(seed)
    gap = gap or P.OUTLINE + (1,)
    n = P.noise(w, h, 3, seed, 3)
    span = w if vertical else h
    size = span / count
    for i in range(count):
        k = r.uniform(0.88, 1.1)
        c = P.shade(colour, k)
        a, b = i * size, (i + 1) * size
        if vertical:
            P.rect(img, a, 0, b, h, c)
            P.rect(img, a + size * 0.12, 0, a + size * 0.3, h, P.shade(c, 1.1))
        else:
            P.rect(img, 0, a, w, b, c)
            P.rect(img, 0, a + size * 0.1, w, a + size * 0.26, P.shade(c, 1.1))
    grain = (P.posterize(n, 4) > 0.66)
    img[..., :3] = np.where(grain[..., None], img[..., :3] * 0.9, img[..., :3])
    for i in range(count + 1):
        a = i * size
        if vertical:
            P.rect(img, a - 1.5, 0, a + 1.5, h, gap)
        else:
            P.rect(img, 0, a - 1.5, w, a + 1.5, gap)
    return img


def stone(w, h, colour, mortar, seed, rows=4, per_row=3, bevel=True):
    """Stone blocks in running bond, each with a lit top-left edge and a shaded bottom-right edge."""
    img = P.canvas(w, h, mortar)
    r = np.random.default_rng(seed)
    bh = h / rows
    for j in range(rows):
        off = (j % 2) * 0.5
        bw = w / per_row
        for i in range(-1, per_row + 1):
            x0 = (i + off) * bw + 2
            x1 = (i + 1 + off) * bw - 2
            y0, y1 = j * bh + 2, (j + 1) * bh - 2
            c = P.shade(colour, r.uniform(0.9, 1.08))
            P.rect(img, x0, y0, x1, y1, P.shade(c, 0.7))
            if bevel:
                P.rect(img, x0, y0, x1 - 4, y1 - 4, P.shade(c, 1.15))
                P.rect(img, x0 + 3, y0 + 3, x1 - 4, y1 - 4, c)
    return img


def tiles(w, h, colour, seed, rows=6):
    """Overlapping roof tiles or shingles, rows of rounded ends."""
    img = P.canvas(w, h, P.shade(colour, 0.6))
    r = np.random.default_rng(seed)
    rh = h / rows
    per = 8
    tw = w / per
    for j in range(rows):
        off = (j % 2) * 0.5
        for i in range(-1, per + 1):
            cx = (i + off + 0.5) * tw
            c = P.shade(colour, r.uniform(0.92, 1.06))
            P.rect(img, cx - tw / 2 + 1, j * rh, cx + tw / 2 - 1, (j + 0.7) * rh, c)
            P.ellipse(img, cx, (j + 0.7) * rh, tw / 2 - 1, rh * 0.3, c)
            P.rect(img, cx - tw / 2 + 3, j * rh, cx - tw / 2 + tw * 0.25, (j + 0.6) * rh, P.shade(c, 1.12))
    return img


def stripes(w, h, colours, count, vertical=True):
    img = P.canvas(w, h)
    for i in range(count):
        c = colours[i % len(colours)]
        if vertical:
            P.rect(img, i * w / count, 0, (i + 1) * w / count, h, c)
        else:
            P.rect(img, 0, i * h / count, w, (i + 1) * h / count, c)
    return img


def frame(img, width=4, colour=P.OUTLINE):
    return P.add_outline_band(img, width, colour)
