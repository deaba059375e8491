"""Painting functions for textures: flat cartoon shapes with outlines, noise, gradients.

Images are float32 arrays (h, w, 4) in 0..1, row 0 at the top. Coordinates are pixels, x to the
right and y down. Every shape is drawn into its bounding box only, so many small shapes are cheap.
"""
import numpy as np

OUTLINE = (0.23, 0.13, 0.09)  # the dark warm outline of the art direction


def rgb(hexcode, alpha=1.0):
    hexcode = hexcode.lstrip("#")
    return tuple(int(hexcode[i : i + 2], 16) / 255.0 for i in (0, 2, 4)) + (alpha,)


def canvas(w, h, colour=(0, 0, 0, 0)):
    img = np.zeros((h, w, 4), np.float32)
    img[:] = colour if len(colour) == 4 else tuple(colour) + (1.0,)
    return img


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(len(a)))


def shade(colour, k, towards=None):
    """Darkens (k < 1) or lightens (k > 1) a colour; `towards` tints the result a little."""
    c = [min(1.0, max(0.0, colour[i] * k)) for i in range(3)]
    if towards is not None:
        c = [c[i] * 0.85 + towards[i] * 0.15 for i in range(3)]
    return tuple(c) + tuple(colour[3:4] or (1.0,))


def _bbox(img, x0, y0, x1, y1):
    h, w = img.shape[:2]
    xa, ya = max(0, int(np.floor(x0))), max(0, int(np.floor(y0)))
    xb, yb = min(w, int(np.ceil(x1)) + 1), min(h, int(np.ceil(y1)) + 1)
    if xa >= xb or ya >= yb:
        return None
    ys, xs = np.mgrid[ya:yb, xa:xb].astype(np.float32)
    return (slice(ya, yb), slice(xa, xb)), xs + 0.5, ys + 0.5


def _put(img, sl, mask, colour):
    if not mask.any():
        return
    region = img[sl]
    col = np.asarray(colour[:3], np.float32)
    a = mask.astype(np.float32) * (colour[3] if len(colour) > 3 else 1.0)
    region[..., :3] = region[..., :3] * (1 - a[..., None]) + col * a[..., None]
    region[..., 3] = region[..., 3] * (1 - a) + a


def poly_mask(xs, ys, pts):
    inside = np.zeros(xs.shape, bool)
    n = len(pts)
    for i in range(n):
        xa, ya = pts[i]
        xb, yb = pts[(i + 1) % n]
        if ya == yb:
            continue
        cond = (ys >= min(ya, yb)) & (ys < max(ya, yb))
        xcross = xa + (ys - ya) * (xb - xa) / (yb - ya)
        inside ^= cond & (xs < xcross)
    return inside


def poly(img, pts, colour, outline=None, width=0.0):
    """Fills a polygon; with `outline`, first draws it `width` pixels fatter in that colour."""
    pts = [(float(x), float(y)) for x, y in pts]
    if outline is not None and width > 0:
        for dx, dy in _ring(width):
            poly(img, [(x + dx, y + dy) for x, y in pts], outline)
    xs_, ys_ = zip(*pts)
    box = _bbox(img, min(xs_), min(ys_), max(xs_), max(ys_))
    if box is None:
        return
    sl, xs, ys = box
    _put(img, sl, poly_mask(xs, ys, pts), colour)


def _ring(width):
    steps = 8
    return [(width * np.cos(a), width * np.sin(a)) for a in np.linspace(0, 2 * np.pi, steps, endpoint=False)]


def ellipse(img, cx, cy, rx, ry, colour, outline=None, width=0.0):
    if outline is not None and width > 0:
        ellipse(img, cx, cy, rx + width, ry + width, outline)
    box = _bbox(img, cx - rx, cy - ry, cx + rx, cy + ry)
    if box is None:
        return
    sl, xs, ys = box
    _put(img, sl, ((xs - cx) / rx) ** 2 + ((ys - cy) / ry) ** 2 <= 1.0, colour)


def circle(img, cx, cy, r, colour, outline=None, width=0.0):
    ellipse(img, cx, cy, r, r, colour, outline, width)


def rect(img, x0, y0, x1, y1, colour, outline=None, width=0.0):
    poly(img, [(x0, y0), (x1, y0), (x1, y1), (x0, y1)], colour, outline, width)


def line(img, x0, y0, x1, y1, width, colour):
    dx, dy = x1 - x0, y1 - y0
    n = max(1e-6, np.hypot(dx, dy))
    nx, ny = -dy / n * width / 2, dx / n * width / 2
    poly(img, [(x0 + nx, y0 + ny), (x1 + nx, y1 + ny), (x1 - nx, y1 - ny), (x0 - nx, y0 - ny)], colour)


def noise(w, h, cells, seed, octaves=3):
    """Tileable value noise in 0..1; `cells` is the coarsest lattice size across the width."""
    rng = np.random.default_rng(seed)
    out = np.zeros((h, w), np.float32)
    amp, total = 1.0, 0.0
    for o in range(octaves):
        cx = max(1, int(cells * 2**o))
        cy = max(1, int(round(cx * h / w)))
        lattice = rng.random((cy, cx)).astype(np.float32)
        xs = np.arange(w, dtype=np.float32) * cx / w
        ys = np.arange(h, dtype=np.float32) * cy / h
        x0, y0 = np.floor(xs).astype(int), np.floor(ys).astype(int)
        fx, fy = xs - x0, ys - y0
        fx, fy = fx * fx * (3 - 2 * fx), fy * fy * (3 - 2 * fy)
        x1, y1 = (x0 + 1) % cx, (y0 + 1) % cy
        x0, y0 = x0 % cx, y0 % cy
        a = lattice[np.ix_(y0, x0)]
        b = lattice[np.ix_(y0, x1)]
        c = lattice[np.ix_(y1, x0)]
        d = lattice[np.ix_(y1, x1)]
        top = a + (b - a) * fx[None, :]
        bot = c + (d - c) * fx[None, :]
        out += amp * (top + (bot - top) * fy[:, None])
        total += amp
        amp *= 0.5
    return out / total


def tint(img, field, colour_a, colour_b, mask=None):
    """Paints a blend of two colours by a 0..1 field over the image (or where mask is true)."""
    a = np.asarray(colour_a[:3], np.float32)
    b = np.asarray(colour_b[:3], np.float32)
    col = a + (b - a) * field[..., None]
    if mask is None:
        img[..., :3] = col
        img[..., 3] = 1.0
    else:
        img[..., :3] = np.where(mask[..., None], col, img[..., :3])
        img[..., 3] = np.where(mask, 1.0, img[..., 3])


def vgradient(img, stops):
    """stops: [(t, colour)] with t from 0 at the top row to 1 at the bottom row."""
    h = img.shape[0]
    t = (np.arange(h, dtype=np.float32) + 0.5) / h
    ts = [s[0] for s in stops]
    for ch in range(3):
        img[:, :, ch] = np.interp(t, ts, [s[1][ch] for s in stops])[:, None]
    img[..., 3] = 1.0


def posterize(field, levels):
    """Quantises a field to a few flat tones: the art direction's shadow and highlight steps."""
    return np.floor(np.clip(field, 0, 0.999) * levels) / max(1, levels - 1)


def downsample(img, k):
    """Box filter by an integer factor: shapes drawn at k times the size come out smooth."""
    if k == 1:
        return img
    h, w = img.shape[:2]
    a = img[: h - h % k, : w - w % k]
    alpha = a[..., 3:4]
    pre = np.concatenate([a[..., :3] * alpha, alpha], axis=2)
    pre = pre.reshape(h // k, k, w // k, k, 4).mean(axis=(1, 3))
    out = pre.copy()
    out[..., :3] = np.where(pre[..., 3:4] > 1e-4, pre[..., :3] / np.maximum(pre[..., 3:4], 1e-4), 0)
    return out


def toned(tile, warm=(1.0, 0.92, 0.75), cool=(0.35, 0.35, 0.6)):
    """Stacks three bands of one picture: highlight on top, the base tone, then the shadow tone.
    Faces pick their band by the way they face the light (from the top left)."""
    light = tile.copy()
    light[..., :3] = np.clip(tile[..., :3] * 1.12 * 0.88 + np.asarray(warm) * 0.12, 0, 1)
    dark = tile.copy()
    dark[..., :3] = np.clip(tile[..., :3] * 0.62 * 0.85 + np.asarray(cool) * 0.15 * 0.62, 0, 1)
    return np.concatenate([light, tile, dark], axis=0)


def add_outline_band(img, width, colour=OUTLINE, sides="tblr"):
    """Dark border on the edges of a tile, so that box faces read as separate cartoon shapes."""
    h, w = img.shape[:2]
    c = np.asarray(colour[:3], np.float32)
    if "t" in sides:
        img[:width, :, :3] = c
    if "b" in sides:
        img[h - width :, :, :3] = c
    if "l" in sides:
        img[:, :width, :3] = c
    if "r" in sides:
        img[:, w - width :, :3] = c
    return img
