"""Building blocks shared by the stadiums: sky, skyline rings, terrain, pitch, stands, crowd,
boards and picture cards. Each theme gives colours and painters; these place the geometry.

Field geometry: 21 rows of hex cells 150 apart along z (-1500..1500, cells reach 1600) and up to
36 cells 173.2 apart along x (centres up to +-3031, cells reach 3118)."""
import math

import numpy as np

from . import paint as P
from .geom import Material

FIELD_X = 3118.0
FIELD_Z = 1600.0
PITCH_X = 3560.0
PITCH_Z = 2000.0
SKY_R = 46000.0
GROUND_R = 44000.0


def rng(seed):
    return np.random.default_rng(seed)


# ---------------------------------------------------------------- sky and far ground

# The sky picture's rows: from the field no camera looks higher than some 15 degrees, so the sky
# up to 30 degrees has some nine rows a degree and the rest up to the zenith a few in all.
SKY_LOW_ROWS, SKY_HIGH_ROWS, SKY_SPLIT = 466, 46, 30.0


def sky_row(el):
    """The row (from the top, in pixels) of the sky picture at an elevation in degrees (or an array)."""
    high = (90.0 - el) / (90.0 - SKY_SPLIT) * SKY_HIGH_ROWS
    low = SKY_HIGH_ROWS + (SKY_SPLIT - el) / (SKY_SPLIT + 20.0) * SKY_LOW_ROWS
    row = np.where(np.asarray(el) >= SKY_SPLIT, high, low)
    return float(row) if row.ndim == 0 else row


def sky(model, name, stops, decorate=None, seed=1):
    """A dome from 20 degrees below the horizon to the zenith. stops: [(elevation deg, colour)].
    decorate(img, elev_to_row) paints clouds, stars, sun or moon over the gradient."""
    w, h = 4096, SKY_LOW_ROWS + SKY_HIGH_ROWS
    img = P.canvas(w, h)
    el_lo = -20.0
    centre = np.arange(h) + 0.5
    row_el = np.where(centre < SKY_HIGH_ROWS, 90.0 - centre / SKY_HIGH_ROWS * (90.0 - SKY_SPLIT),
                      SKY_SPLIT - (centre - SKY_HIGH_ROWS) / SKY_LOW_ROWS * (SKY_SPLIT - el_lo))
    stops = sorted(stops)
    for ch in range(3):
        img[:, :, ch] = np.interp(row_el, [s[0] for s in stops], [s[1][ch] for s in stops])[:, None]
    img[..., 3] = 1

    el_row = sky_row

    if decorate:
        decorate(img, el_row, rng(seed))
    mat = Material(name, img)
    mesh = model.mesh("node-environment-sky", mat, "sky-dome")
    rings = [-20, -6, -2, 1, 4, 8, 13, 20, 30, 42, 56, 72, 90]  # one at the split: v is linear in each ring
    seg = 40
    for j in range(len(rings) - 1):
        e0, e1 = math.radians(rings[j]), math.radians(rings[j + 1])
        v0 = 1 - sky_row(rings[j]) / h
        v1 = 1 - sky_row(rings[j + 1]) / h
        for i in range(seg):
            a0, a1 = 2 * math.pi * i / seg, 2 * math.pi * (i + 1) / seg
            p = lambda a, e: (SKY_R * math.cos(e) * math.cos(a), SKY_R * math.sin(e), SKY_R * math.cos(e) * math.sin(a))
            am, em = (a0 + a1) / 2, (e0 + e1) / 2
            inward = (-math.cos(em) * math.cos(am), -math.sin(em), -math.cos(em) * math.sin(am))
            mesh.face(p(a0, e0), p(a1, e0), p(a1, e1), p(a0, e1), (i / seg, v0, (i + 1) / seg, v1), inward, band=(0, 1))
    return mat


def puffy_clouds(colour, shadow, count=14, band=(3, 24), size=(40, 90)):
    """Sizes are in pixels of a 2048-wide sky; wider skies scale them."""

    def deco(img, el_row, r):
        h, w = img.shape[:2]
        k = w / 2048
        for _ in range(count):
            cx = r.uniform(0, w)
            el = r.uniform(*band)
            cy = el_row(el)
            s = r.uniform(*size) * (1.0 if el > 8 else 0.7) * k
            blobs = [(cx + r.uniform(-1.6, 1.6) * s, cy + r.uniform(-0.3, 0.25) * s, s * r.uniform(0.45, 0.8)) for _ in range(6)]
            for dx in (-w, 0, w):
                for bx, by, br in blobs:
                    P.ellipse(img, bx + dx, by + br * 0.12, br * 1.25, br * 0.62, shadow)
                for bx, by, br in blobs:
                    P.ellipse(img, bx + dx - br * 0.1, by - br * 0.08, br * 1.15, br * 0.55, colour)

    return deco


def stars(count=500, colour=(1, 0.97, 0.85, 1), above=6):
    def deco(img, el_row, r):
        h, w = img.shape[:2]
        k = w / 2048
        for _ in range(count * 2):
            # Spread by elevation: the sky's rows are not as many to a degree everywhere.
            x, y = r.uniform(0, w), min(el_row(r.uniform(above, 90)), h - 1)
            s = r.choice([0.8, 1.0, 1.3, 2.0], p=[0.5, 0.3, 0.15, 0.05]) * k
            P.circle(img, x, y, s, P.mix(colour, img[int(y), int(x) % w], r.uniform(0, 0.5)))
            if s >= 2.0 * k:
                P.line(img, x - 5 * k, y, x + 5 * k, y, k, colour)
                P.line(img, x, y - 5 * k, x, y + 5 * k, k, colour)

    return deco


def disc(img, el_row, u, el, radius, colour, halo=None):
    h, w = img.shape[:2]
    cx, cy = u * w, el_row(el)
    radius *= w / 2048
    if halo:
        for k, a in ((2.6, 0.12), (1.8, 0.2), (1.35, 0.35)):
            P.circle(img, cx, cy, radius * k, halo[:3] + (a,))
    P.circle(img, cx, cy, radius, colour)


def far_ground(model, name, inner, rim):
    """A flat disc under everything, painted from the terrain's colour to the horizon's haze."""
    img = P.canvas(8, 256)
    t = (np.arange(256) + 0.5) / 256
    for ch in range(3):
        img[:, :, ch] = (inner[ch] + (rim[ch] - inner[ch]) * np.clip((1 - t - 0.35) / 0.65, 0, 1) ** 0.7)[:, None]
    img[..., 3] = 1
    mat = Material(name, img)
    mesh = model.mesh("node-environment-sky", mat, "far-ground")
    seg = 40
    radii = [0, 16000, 26000, 34000, GROUND_R]
    for j in range(len(radii) - 1):
        for i in range(seg):
            a0, a1 = 2 * math.pi * i / seg, 2 * math.pi * (i + 1) / seg
            r0, r1 = radii[j], radii[j + 1]
            p = lambda a, rr: (rr * math.cos(a), -20.0, rr * math.sin(a))
            mesh.face(p(a0, r0), p(a1, r0), p(a1, r1), p(a0, r1), (0.5, r0 / GROUND_R, 0.5, r1 / GROUND_R), (0, 1, 0), band=(0, 1))


def _silhouette(w, h, profile, colour, r):
    xs = (np.arange(w) + 0.5) / w
    prof = np.clip(profile(xs, r), 0.02, 1.0)
    top = h - prof * (h - 8)
    img = P.canvas(w, h)
    rows = np.arange(h)[:, None] + 0.5
    inside = rows >= top[None, :]
    slope = np.gradient(top)  # positive: the skyline falls to the right, the slope faces right
    lit = np.where(slope < -0.15, 1.0, np.where(slope > 0.15, -1.0, 0.0))
    lit = np.convolve(lit, np.ones(9) / 9, mode="same")
    base = np.asarray(colour[:3], np.float32)
    light = np.clip(base * 1.18 + 0.04, 0, 1)
    dark = base * 0.72
    col = np.where((lit > 0.25)[None, :, None], light, np.where((lit < -0.25)[None, :, None], dark, base))
    depth = (rows - top[None, :]) / h
    col = np.broadcast_to(col, (h, w, 3)) * (1 - 0.25 * np.clip(depth * 2, 0, 1))[..., None]
    img[..., :3] = np.where(inside[..., None], col, 0)
    img[..., 3] = inside.astype(np.float32)
    edge = inside & (rows < top[None, :] + 3)
    img[..., :3] = np.where(edge[..., None], base * 0.55, img[..., :3])
    return img, top


def skyline(model, name, radius, height, profile, colour, seed, repeats=3, sink=600.0, group="node-environment-skyline", decorate=None, picture=None):
    """A ring of silhouettes facing the field: distant hills, peaks, towers or trees.
    profile(x in 0..1, rng) -> height 0..1 of the silhouette across one repeat; or, with
    picture(w, h, rng) -> RGBA image, a painted skyline of its own."""
    w, h = 2048, 512
    r = rng(seed)
    if picture is not None:
        img = picture(w, h, r)
    else:
        img, top = _silhouette(w, h, profile, colour, r)
        if decorate:
            decorate(img, top, r)
    mat = Material("repeat-" + name, img)
    mesh = model.mesh(group, mat, name)
    seg = 48
    for i in range(seg):
        a0, a1 = 2 * math.pi * i / seg, 2 * math.pi * (i + 1) / seg
        p = lambda a, y: (radius * math.cos(a), y, radius * math.sin(a))
        am = (a0 + a1) / 2
        u0, u1 = repeats * i / seg, repeats * (i + 1) / seg
        mesh.face(p(a1, -sink), p(a0, -sink), p(a0, height), p(a1, height), (u0, 0, u1, 1), (-math.cos(am), 0, -math.sin(am)), band=(0, 1))
    return mat


def hills_profile(base=0.35, amp=0.5, waves=(2, 5, 11)):
    def f(x, r):
        y = np.full_like(x, base)
        for k, n in enumerate(waves):
            ph = r.uniform(0, 2 * np.pi)
            y += amp / (k + 1.4) * (0.5 + 0.5 * np.sin(2 * np.pi * n * x + ph))
        return y / (1 + amp)

    return f


def peaks_profile(count=9, lo=0.35, hi=1.0):
    def f(x, r):
        y = np.zeros_like(x)
        for _ in range(count):
            cx, hh, wd = r.uniform(0, 1), r.uniform(lo, hi), r.uniform(0.05, 0.14)
            for d in (-1, 0, 1):
                y = np.maximum(y, hh - np.abs(x - cx - d) / wd * hh * r.uniform(0.9, 1.1))
        jag = 0.03 * np.sin(x * 2 * np.pi * 37) + 0.02 * np.sin(x * 2 * np.pi * 71 + 1)
        return np.maximum(y + jag * (y > 0.2), 0.12)

    return f


def ridges(shade=0.78, then=None):
    """Decoration for peaks: gullies running down from each summit, in a darker tone."""

    def deco(img, top, r):
        if then:
            then(img, top, r)
        h, w = img.shape[:2]
        before = img.copy()
        peaks = [i for i in range(2, w - 2) if top[i] <= top[i - 2] and top[i] < top[i + 2] and top[i] < h * 0.75]
        peaks = [p for k, p in enumerate(peaks) if k == 0 or p - peaks[k - 1] > 30]
        for p in peaks:
            for side in (-1, 1):
                x, y = float(p), float(top[p]) + 3
                length = (h - y) * r.uniform(0.35, 0.6)
                steps = 8
                for _ in range(steps):
                    nx = x + side * r.uniform(2, 9)
                    ny = y + length / steps
                    xi = int(np.clip(x, 0, w - 1))
                    col = img[int(min(h - 1, y + 2)), xi, :3] * shade
                    P.line(img, x, y, nx, ny, r.uniform(2, 4), tuple(col) + (1.0,))
                    x, y = nx, ny
        outside = before[..., 3] < 0.5  # gullies stay on the mountain
        img[outside] = before[outside]

    return deco


# ---------------------------------------------------------------- terrain

def terrain(model, name, tex, tile=1500.0, hill=0.0, seed=3, flat_x=6200.0, flat_z=5200.0, radius=24000.0):
    """Ground around the stadium out to `radius`, flat near the field and rising into hills of
    up to `hill` units away from it, mostly behind the far side."""
    mat = Material("repeat-" + name, tex)
    mesh = model.mesh("node-terrain-land", mat, name)
    r = rng(seed)
    seg = 48
    radii = [0, 4500, 7000, 9500, 12000, 14500, 17000, 20000, radius]
    phases = r.uniform(0, 2 * np.pi, 4)

    def height(x, z):
        dx = max(0.0, abs(x) - flat_x)
        dz = max(0.0, abs(z) - flat_z)
        d = math.hypot(dx, dz)
        if d <= 0 or hill <= 0:
            return 0.0
        a = math.atan2(z, x)
        wav = 0.55 + 0.25 * math.sin(3 * a + phases[0]) + 0.2 * math.sin(7 * a + phases[1])
        behind = 0.35 if z < -flat_z else 1.0
        return hill * behind * wav * min(1.0, d / 9000.0) ** 1.5

    pts = {}
    for j, rr in enumerate(radii):
        for i in range(seg):
            a = 2 * math.pi * i / seg
            x, z = rr * math.cos(a), rr * math.sin(a)
            pts[j, i] = (x, height(x, z), z)
    for j in range(len(radii) - 1):
        for i in range(seg):
            i1 = (i + 1) % seg
            quad = [pts[j, i], pts[j, i1], pts[j + 1, i1], pts[j + 1, i]]
            uvs = [(p[0] / tile, p[2] / tile) for p in quad]
            mesh.tri(quad[:3], uvs[:3], (0, 1, 0))
            mesh.tri([quad[0], quad[2], quad[3]], [uvs[0], uvs[2], uvs[3]], (0, 1, 0))
    return height


# ---------------------------------------------------------------- pitch

class PitchCanvas:
    """The playing surface's picture: world x in -PITCH_X..PITCH_X, z in -PITCH_Z..PITCH_Z."""

    def __init__(self, w=1536, k=1):
        self.w = w * k
        self.h = int(round(w * PITCH_Z / PITCH_X)) * k
        self.img = P.canvas(self.w, self.h)
        self.sx = self.w / (2 * PITCH_X)

    def px(self, x, z):
        return (x + PITCH_X) * self.sx, (PITCH_Z - z) * self.sx

    def units(self, d):
        return d * self.sx


def pitch(model, name, img):
    mat = Material(name, img)
    mesh = model.mesh("node-ground-pitch", mat, "pitch")
    mesh.face((-PITCH_X, 0, -PITCH_Z), (PITCH_X, 0, -PITCH_Z), (PITCH_X, 0, PITCH_Z), (-PITCH_X, 0, PITCH_Z), (0, 0, 1, 1), (0, 1, 0), band=(0, 1))
    return mat


def field_lines(pc, colour, width=22.0, ends=True, circle=True):
    """Outline of the playing area, the halfway line, the centre circle and the goal lines."""
    wpx = pc.units(width)
    x0, z0 = pc.px(-FIELD_X - 40, FIELD_Z + 40)
    x1, z1 = pc.px(FIELD_X + 40, -FIELD_Z - 40)
    img = pc.img
    for a, b in (((x0, z0), (x1, z0)), ((x1, z0), (x1, z1)), ((x1, z1), (x0, z1)), ((x0, z1), (x0, z0))):
        P.line(img, a[0], a[1], b[0], b[1], wpx, colour)
    cx, cz = pc.px(0, 0)
    P.line(img, cx, z0, cx, z1, wpx, colour)
    if circle:
        r = pc.units(430)
        ys, xs = np.mgrid[0 : pc.h, 0 : pc.w].astype(np.float32)
        d = np.abs(np.hypot(xs + 0.5 - cx, ys + 0.5 - cz) - r)
        a = np.clip(wpx / 2 + 0.5 - d, 0, 1) * colour[3]
        img[..., :3] = img[..., :3] * (1 - a[..., None]) + np.asarray(colour[:3]) * a[..., None]
        P.line(img, cx, cz - r, cx, cz + r, wpx, colour)
        P.circle(img, cx, cz, wpx * 1.2, colour)
    if ends:
        for sx in (-1, 1):
            gx, _ = pc.px(sx * (FIELD_X - 520), 0)
            P.line(img, gx, z0, gx, z1, wpx * 0.8, colour)


def mown_grass(pc, light, dark, seed, stripes=14, speck=None):
    n = P.noise(pc.w, pc.h, 6, seed, 4)
    xs = np.arange(pc.w)[None, :] / pc.w
    band = (np.floor(xs * stripes) % 2).astype(np.float32)
    f = np.clip(0.5 * band + 0.5 * P.posterize(n, 3) * 0.6, 0, 1)
    P.tint(pc.img, f, light, dark)
    if speck:
        r = rng(seed + 5)
        for _ in range(900):
            x, y = r.uniform(0, pc.w), r.uniform(0, pc.h)
            P.ellipse(pc.img, x, y, 3, 1.6, speck)


def edge_shadow(pc, colour=(0.0, 0.0, 0.0, 0.18), width=180):
    """A soft darker rim where the pitch meets the stands, painted in."""
    img = pc.img
    w = pc.units(width)
    ys, xs = np.mgrid[0 : pc.h, 0 : pc.w].astype(np.float32)
    d = np.minimum.reduce([xs, ys, pc.w - xs, pc.h - ys])
    a = np.clip(1 - d / w, 0, 1) ** 1.5 * colour[3]
    img[..., :3] = img[..., :3] * (1 - a[..., None]) + np.asarray(colour[:3]) * a[..., None]


# ---------------------------------------------------------------- stands and crowd

SKINS = [P.rgb(c) for c in ("f2c9a0", "e0a878", "b97a4e", "8a5433", "f7d9bd", "c98b5e")]


def crowd_texture(rows, seats, palette, seat, riser, seed, cell=48, hats=None, lights=None):
    """Rows of spectators on steps, seen from the field; row 0 (front) at the bottom."""
    k = 2
    cw, ch = cell * k, int(cell * 1.1) * k
    w, h = cw * seats, ch * rows
    img = P.canvas(w, h, riser)
    r = rng(seed)
    for row in range(rows):
        y_top = h - (row + 1) * ch
        P.rect(img, 0, y_top + ch * 0.62, w, y_top + ch, seat)
        P.rect(img, 0, y_top + ch * 0.62, w, y_top + ch * 0.68, P.shade(seat, 1.25))
        P.rect(img, 0, y_top + ch * 0.93, w, y_top + ch, P.shade(riser, 0.7))
        for s in range(seats):
            if r.random() < 0.12:
                continue
            cx = (s + 0.5 + r.uniform(-0.12, 0.12)) * cw
            base = y_top + ch * 0.86
            shirt = palette[r.integers(len(palette))]
            skin = SKINS[r.integers(len(SKINS))]
            bw, bh = cw * 0.36, ch * 0.42
            up = r.random() < 0.25  # arms raised: a cheering fan
            o = P.OUTLINE + (1,)
            if up:
                P.line(img, cx - bw * 0.9, base - bh, cx - bw * 1.25, base - bh * 2.05, cw * 0.11 + 4, o)
                P.line(img, cx + bw * 0.9, base - bh, cx + bw * 1.25, base - bh * 2.05, cw * 0.11 + 4, o)
                P.line(img, cx - bw * 0.9, base - bh, cx - bw * 1.25, base - bh * 2.05, cw * 0.11, shirt)
                P.line(img, cx + bw * 0.9, base - bh, cx + bw * 1.25, base - bh * 2.05, cw * 0.11, shirt)
            P.ellipse(img, cx, base - bh * 0.45, bw, bh * 0.6, shirt, o, 3)
            P.ellipse(img, cx - bw * 0.35, base - bh * 0.7, bw * 0.35, bh * 0.25, P.shade(shirt, 1.25))
            hy = base - bh * 1.25
            hr = cw * 0.2
            P.circle(img, cx, hy, hr, skin, o, 3)
            P.circle(img, cx - hr * 0.35, hy - hr * 0.35, hr * 0.35, P.shade(skin, 1.12))
            if hats and r.random() < 0.5:
                hat = hats[r.integers(len(hats))]
                P.ellipse(img, cx, hy - hr * 0.7, hr * 1.15, hr * 0.55, hat, o, 2)
            if lights and r.random() < 0.3:
                P.circle(img, cx + bw, hy + hr, hr * 0.9, lights[:3] + (0.35,))
                P.circle(img, cx + bw, hy + hr, hr * 0.35, lights)
    return P.downsample(img, k)


def stand(model, group, seats_mat, wall_mat, s0, s1, t0, depth, h_front, h_back, axis, seat_module, roof=None, label="stand", front=None, crowd_module=None):
    """A bank of seats beside the field. axis: 'n' (far side, along x, rising to +z), 's', 'e'
    (right end, along z, rising to +x) or 'w'. s0..s1 runs along the side; t0 is the distance of its
    front from the field's centre line. roof = (material, height above the top row) or None.
    front: a material for the wall facing the field (painted boards), its picture 4 times as wide
    as it is high.
    seat_module is the length one repeat of the wall pictures covers, crowd_module that of the
    crowd's picture (seat_module when left out)."""

    def W(s, t, y):
        return {"n": (s, y, t), "s": (-s, y, -t), "e": (t, y, -s), "w": (-t, y, s)}[axis]

    out = {"n": (0, 0, 1), "s": (0, 0, -1), "e": (1, 0, 0), "w": (-1, 0, 0)}[axis]
    inward = tuple(-c for c in out)
    seats = model.mesh(group, seats_mat, label + "-seats")
    walls = model.mesh(group, wall_mat, label + "-walls")
    L = s1 - s0
    t1 = t0 + depth
    reps = L / seat_module
    if front is not None:
        model.mesh(group, front, label + "-boards").face(W(s0, t0, 0), W(s1, t0, 0), W(s1, t0, h_front), W(s0, t0, h_front), (0, 0, L / (4 * h_front), 1), inward)
    else:
        walls.face(W(s0, t0, 0), W(s1, t0, 0), W(s1, t0, h_front), W(s0, t0, h_front), (0, 0, reps, 1), inward)
    rise = (h_back - h_front) / depth
    n = tuple(inward[i] * rise + (0, 1, 0)[i] for i in range(3))
    crowd_reps = L / (crowd_module or seat_module)
    seats.face(W(s0, t0, h_front), W(s1, t0, h_front), W(s1, t1, h_back), W(s0, t1, h_back), (0, 0, crowd_reps, 1), n, band=(0, 1))
    side_l = {"n": (-1, 0, 0), "s": (1, 0, 0), "e": (0, 0, 1), "w": (0, 0, -1)}[axis]
    side_r = tuple(-c for c in side_l)
    k = depth / seat_module
    walls.face(W(s0, t1, 0), W(s0, t0, 0), W(s0, t0, h_front), W(s0, t1, h_back), (0, 0, k, 1), side_l)
    walls.face(W(s1, t0, 0), W(s1, t1, 0), W(s1, t1, h_back), W(s1, t0, h_front), (0, 0, k, 1), side_r)
    if front is not None:  # the back shows the same painted panels, large, to the world outside
        model.mesh(group, front, label + "-boards").face(W(s1, t1, 0), W(s0, t1, 0), W(s0, t1, h_back), W(s1, t1, h_back), (0, 0, max(1, round(L / (4 * h_back))), 1), out)
    else:
        walls.face(W(s1, t1, 0), W(s0, t1, 0), W(s0, t1, h_back), W(s1, t1, h_back), (0, 0, reps, 1), out)
    if roof:
        rmat, rh = roof
        rm = model.mesh(group, rmat, label + "-roof")
        ya, yb = h_back + rh, h_back + rh * 0.8
        ta, tb = t1 + 60, t0 + depth * 0.3
        thick = 40
        # underside first, then top and front edge
        rm.face(W(s0 - 60, tb, yb), W(s1 + 60, tb, yb), W(s1 + 60, ta, ya), W(s0 - 60, ta, ya), (0, 0, L / 1000, 1), (0, -1, 0))
        rm.face(W(s0 - 60, tb, yb + thick), W(s1 + 60, tb, yb + thick), W(s1 + 60, ta, ya + thick), W(s0 - 60, ta, ya + thick), (0, 0, L / 1000, 1), (0, 1, 0))
        rm.face(W(s0 - 60, tb, yb), W(s1 + 60, tb, yb), W(s1 + 60, tb, yb + thick), W(s0 - 60, tb, yb + thick), (0, 0, L / 1000, 1), inward)
        posts = max(2, int(L / 1400) + 1)
        for i in range(posts):
            s = s0 + L * i / (posts - 1)
            for t in (tb + 25, ta - 35):
                y0 = h_front + (t - t0) * rise if t < t1 else 0.0
                y1 = yb + (t - tb) / (ta - tb) * (ya - yb)
                x, _, z = W(s, t, 0)
                walls.box(x - 22, y0, z - 22, x + 22, y1, z + 22, (0, 0, 0.1, 1))


def boards(model, group, mat, x0, x1, z, h, label="boards", module=600.0, thick=30.0):
    """A low wall or kerb along the near side of the field, x0..x1 at depth z."""
    m = model.mesh(group, mat, label)
    m.box(x0, 0, z - thick / 2, x1, h, z + thick / 2, (0, 0, 1, 1), (0, 0, 0.05, 0.05), world=module)


def card_texture(w, h, draw, k=2):
    """A cut-out picture drawn at k times its size and smoothed down."""
    img = P.canvas(w * k, h * k)
    draw(img, w * k, h * k)
    return P.downsample(img, k)
