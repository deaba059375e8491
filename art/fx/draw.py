"""Drawing helpers of the effect art: frame-by-frame clips and the small shapes they are made of.

A clip is drawn by a function of the frame number that returns SVG markup; every frame becomes one
shape of the clip's box. Colours follow the game's cartoon style: flat fills, the dark warm
outline of the characters, one light tone.
"""
import math
import random

import curves

OUTLINE = "#3b2418"
FORMAT = "brellum-art/1"
FPS = 25


def f(v):
    return ("%.1f" % v).rstrip("0").rstrip(".") if abs(v) < 1e6 else "0"


def new_lib(name):
    return {"format": FORMAT, "name": name, "frameRate": FPS, "shapes": {}, "symbols": {}}


def document(inner, box):
    x, y, w, h = box
    return "<svg xmlns='http://www.w3.org/2000/svg' viewBox='%s %s %s %s'>%s</svg>" % (f(x), f(y), f(w), f(h), inner)


def clip(lib, name, frames, box, draw, labels=(), base="MovieClip", stop=False, mask=None, over=None):
    """Adds the clip `name`: `draw(frame)` gives each frame's markup (empty leaves the frame blank).
    `mask(frame)` gives the shape that clips the drawing, `over(frame)` what is drawn above the mask."""
    def layer(fn, suffix):
        keys, seen = [], {}
        for i in range(frames):
            body = fn(i)
            if not body:
                continue
            sname = seen.get(body)
            if sname is None:
                sname = seen[body] = "%s%s_f%d" % (name, suffix, i)
                lib["shapes"][sname] = {"svg": document(body, box)}
            if keys and keys[-1]["shape"] == sname and keys[-1]["frame"] + keys[-1]["duration"] == i:
                keys[-1]["duration"] += 1
            else:
                keys.append({"frame": i, "duration": 1, "shape": sname})
        return {"keys": keys}
    layers = [layer(draw, "")]
    if mask:
        layers.insert(0, dict(layer(mask, "_m"), mask=1))
    if over:
        layers.append(layer(over, "_o"))
    sym = {"base": base, "frames": frames, "layers": [x for x in layers if x["keys"]]}
    if labels:
        sym["labels"] = [list(x) for x in labels]
    if stop:
        sym["actions"] = [[frames - 1, "stop"]]
    lib["symbols"][name] = sym
    return sym


# ------------------------------------------------------------------------------ timing


def ease_out(t):
    t = min(max(t, 0.0), 1.0)
    return 1 - (1 - t) ** 3


def ease_in(t):
    t = min(max(t, 0.0), 1.0)
    return t * t


def ramp(t, a, b):
    """0 before a, 1 after b, linear between."""
    if b <= a:
        return 1.0 if t >= b else 0.0
    return min(max((t - a) / (b - a), 0.0), 1.0)


def envelope(frame, begin, end, frames, fade_in=None, fade_out=None):
    """1 inside the loop section, growing from 0 before it and fading after it."""
    fi = fade_in if fade_in is not None else max(begin, 1)
    fo = fade_out if fade_out is not None else max(frames - 1 - end, 1)
    if frame < begin:
        return ease_out((frame + 1) / (fi + 1))
    if frame > end:
        return 1 - ease_in((frame - end) / fo)
    return 1.0


def rng(name):
    return random.Random(sum(ord(c) * (i + 1) for i, c in enumerate(name)))


# ------------------------------------------------------------------------------ shapes


def attrs(fill=None, stroke=None, width=None, alpha=None, extra=""):
    out = []
    out.append("fill='%s'" % (fill or "none"))
    if stroke:
        out.append("stroke='%s' stroke-width='%s' stroke-linejoin='round' stroke-linecap='round'" % (stroke, f(width or 1.4)))
    if alpha is not None and alpha < 0.999:
        out.append("opacity='%s'" % ("%.3f" % max(alpha, 0.0)))
    return " ".join(out) + (" " + extra if extra else "")


def poly(points, closed=True):
    d = "M" + " L".join("%s %s" % (f(x), f(y)) for x, y in points)
    return d + (" Z" if closed else "")


def blob(points):
    """A smooth closed path through points."""
    return curves.smooth_path(points, True, f)


def smooth(points):
    return curves.smooth_path(points, False, f)


def path(d, **kw):
    return "<path d='%s' %s/>" % (d, attrs(**kw))


def circle(cx, cy, r, **kw):
    if r <= 0.05:
        return ""
    return "<circle cx='%s' cy='%s' r='%s' %s/>" % (f(cx), f(cy), f(r), attrs(**kw))


def ellipse(cx, cy, rx, ry, **kw):
    if rx <= 0.05 or ry <= 0.05:
        return ""
    return "<ellipse cx='%s' cy='%s' rx='%s' ry='%s' %s/>" % (f(cx), f(cy), f(rx), f(ry), attrs(**kw))


def group(inner, alpha=1.0, transform=None):
    if not inner or alpha <= 0.01:
        return ""
    t = " transform='%s'" % transform if transform else ""
    a = " opacity='%.3f'" % alpha if alpha < 0.999 else ""
    return "<g%s%s>%s</g>" % (t, a, inner)


def star_points(cx, cy, r_out, r_in, n, rot=0.0, jitter=None):
    pts = []
    for i in range(2 * n):
        a = math.radians(rot) + math.pi * i / n - math.pi / 2
        r = r_out if i % 2 == 0 else r_in
        if jitter:
            r *= jitter[i % len(jitter)]
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def star(cx, cy, r, fill="#ffe14a", rot=0.0, n=5, inner=0.45, width=1.4, alpha=1.0):
    if r <= 0.2:
        return ""
    return path(poly(star_points(cx, cy, r, r * inner, n, rot)), fill=fill, stroke=OUTLINE, width=width, alpha=alpha)


def sparkle(cx, cy, r, fill="#fffbe0", alpha=1.0, rot=0.0):
    """A four-pointed glint."""
    if r <= 0.2:
        return ""
    pts = star_points(cx, cy, r, r * 0.22, 4, rot)
    return path(poly(pts), fill=fill, alpha=alpha)


def burst(cx, cy, r, n=12, inner=0.62, rot=0.0, seed=1, fill="#fff3a0", stroke=OUTLINE, width=1.8, alpha=1.0):
    """The jagged comic burst of a hit."""
    if r <= 0.2:
        return ""
    rnd = random.Random(seed)
    jitter = [0.75 + 0.5 * rnd.random() if i % 2 == 0 else 0.9 + 0.2 * rnd.random() for i in range(2 * n)]
    return path(poly(star_points(cx, cy, r, r * inner, n, rot, jitter)), fill=fill, stroke=stroke, width=width,
                alpha=alpha)


def puff(cx, cy, r, fill="#e8d9b8", shade="#bfa57c", alpha=1.0, seed=3, lobes=5):
    """A round cartoon dust cloud: lobes with an outline, a shade at the bottom right."""
    if r <= 0.3:
        return ""
    rnd = random.Random(seed)
    lob = []
    for i in range(lobes):
        a = 2 * math.pi * i / lobes + rnd.random() * 0.5
        lob.append((cx + math.cos(a) * r * 0.55, cy + math.sin(a) * r * 0.4, r * (0.5 + 0.2 * rnd.random())))
    outline = "".join(circle(x, y, rr + 1.2, fill=OUTLINE) for x, y, rr in lob)
    body = "".join(circle(x, y, rr, fill=fill) for x, y, rr in lob)
    sh = "".join(circle(x + rr * 0.25, y + rr * 0.3, rr * 0.7, fill=shade) for x, y, rr in lob[:2])
    hi = circle(cx - r * 0.3, cy - r * 0.3, r * 0.22, fill="#fffaf0", alpha=0.7)
    return group(outline + body + sh + hi, alpha)


def flame(x, base, h, w, lean=0.0, colors=("#e8431f", "#ff9a1f", "#ffe35a"), alpha=1.0):
    """A flame tongue standing on (x, base), h tall, w wide at its foot, its tip leaning by `lean`."""
    if h < 1.5:
        return ""
    out = []
    for k, c in enumerate(colors):
        s = 1 - 0.3 * k
        hh, ww = h * s, w * s
        tip = (x + lean * s, base - hh)
        d = "M%s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Z" % (
            f(x - ww / 2), f(base), f(x - ww * 0.7), f(base - hh * 0.45), f(tip[0]), f(tip[1]),
            f(x + ww * 0.75), f(base - hh * 0.5), f(x + ww / 2), f(base),
            f(x), f(base + ww * 0.3), f(x - ww / 2), f(base))
        if k == 0:
            out.append(path(d, fill=c, stroke=OUTLINE, width=1.2))
        else:
            out.append(path(d, fill=c))
    return group("".join(out), alpha)


def drop(cx, cy, r, rot=0.0, fill="#5fb6ee", alpha=1.0):
    """A water drop pointing up before rotation."""
    if r <= 0.3:
        return ""
    d = "M%s %s Q%s %s %s %s A%s %s 0 1 1 %s %s Q%s %s %s %s Z" % (
        f(cx), f(cy - r * 2.1), f(cx + r * 0.4), f(cy - r * 1.1), f(cx + r), f(cy), f(r), f(r), f(cx - r), f(cy),
        f(cx - r * 0.4), f(cy - r * 1.1), f(cx), f(cy - r * 2.1))
    body = path(d, fill=fill, stroke=OUTLINE, width=1.0)
    hi = circle(cx - r * 0.35, cy - r * 0.3, r * 0.28, fill="#ffffff", alpha=0.8)
    return group(body + hi, alpha, "rotate(%s %s %s)" % (f(rot), f(cx), f(cy)) if rot else None)


def rock(cx, cy, r, rot=0.0, fill="#9a7a55", light="#c8a878", seed=5, alpha=1.0):
    if r <= 0.3:
        return ""
    rnd = random.Random(seed)
    pts = []
    for i in range(6):
        a = math.radians(rot) + 2 * math.pi * i / 6 + rnd.random() * 0.4
        rr = r * (0.75 + 0.35 * rnd.random())
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    body = path(poly(pts), fill=fill, stroke=OUTLINE, width=1.2)
    top = path(poly([pts[3], pts[4], pts[5], (cx, cy)]), fill=light)
    return group(body + top, alpha)


def leaf(cx, cy, length, rot=0.0, fill="#6fb03a", vein="#3e6e22", alpha=1.0):
    if length <= 0.5:
        return ""
    w = length * 0.4
    d = "M%s %s Q%s %s %s %s Q%s %s %s %s Z" % (f(cx - length / 2), f(cy), f(cx), f(cy - w), f(cx + length / 2), f(cy),
                                                f(cx), f(cy + w), f(cx - length / 2), f(cy))
    inner = path(d, fill=fill, stroke=OUTLINE, width=1.0) + path(
        "M%s %s L%s %s" % (f(cx - length / 2), f(cy), f(cx + length * 0.4), f(cy)), stroke=vein, width=0.8)
    return group(inner, alpha, "rotate(%s %s %s)" % (f(rot), f(cx), f(cy)))


def arrow(cx, cy, s, up=True, fill="#5ccf4a", light="#b8f29a", alpha=1.0):
    """A chunky arrow, its centre at (cx, cy), s tall."""
    k = -1 if up else 1
    pts = [(cx, cy + k * s / 2), (cx + s * 0.42, cy + k * s * 0.05), (cx + s * 0.17, cy + k * s * 0.05),
           (cx + s * 0.17, cy - k * s / 2), (cx - s * 0.17, cy - k * s / 2), (cx - s * 0.17, cy + k * s * 0.05),
           (cx - s * 0.42, cy + k * s * 0.05)]
    body = path(poly(pts), fill=fill, stroke=OUTLINE, width=1.6)
    hi = path(poly([(cx - s * 0.12, cy - k * s * 0.45), (cx - s * 0.05, cy - k * s * 0.45),
                    (cx - s * 0.05, cy + k * s * 0.05), (cx - s * 0.12, cy + k * s * 0.05)]), fill=light, alpha=0.8)
    return group(body + hi, alpha)


def note(cx, cy, s, fill="#ffd84a", rot=0.0, alpha=1.0, double=False):
    """A music note, s tall."""
    head = "<ellipse cx='%s' cy='%s' rx='%s' ry='%s' transform='rotate(-20 %s %s)'/>" % (
        f(cx), f(cy), f(s * 0.26), f(s * 0.19), f(cx), f(cy))
    stem = "M%s %s L%s %s" % (f(cx + s * 0.22), f(cy - s * 0.05), f(cx + s * 0.22), f(cy - s))
    flag = ("M%s %s Q%s %s %s %s" % (f(cx + s * 0.22), f(cy - s), f(cx + s * 0.6), f(cy - s * 0.8), f(cx + s * 0.5),
                                     f(cy - s * 0.45)))
    out = ("<g fill='%s' stroke='%s' stroke-width='%s' stroke-linecap='round'>%s</g>" % (fill, OUTLINE, f(1.2), head)
           + path(stem, stroke=OUTLINE, width=s * 0.16) + path(stem, stroke=fill, width=s * 0.07)
           + path(flag, stroke=OUTLINE, width=s * 0.16) + path(flag, stroke=fill, width=s * 0.07))
    return group(out, alpha, "rotate(%s %s %s)" % (f(rot), f(cx), f(cy)) if rot else None)


def bat(cx, cy, s, flap, fill="#4a3462", alpha=1.0):
    """A little bat, wings up (flap 1) or down (flap -1)."""
    wy = -s * 0.5 * flap
    d = ("M%s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Z" % (
        f(cx), f(cy - s * 0.1), f(cx - s * 0.3), f(cy + wy - s * 0.2), f(cx - s), f(cy + wy),
        f(cx - s * 0.75), f(cy + s * 0.15), f(cx - s * 0.5), f(cy + s * 0.25),
        f(cx - s * 0.2), f(cy + s * 0.1), f(cx), f(cy + s * 0.3),
        f(cx + s * 0.2), f(cy + s * 0.1), f(cx + s * 0.5), f(cy + s * 0.25),
        f(cx + s * 0.75), f(cy + s * 0.15), f(cx + s), f(cy + wy),
        f(cx + s * 0.3), f(cy + wy - s * 0.2), f(cx), f(cy - s * 0.1)))
    eyes = circle(cx - s * 0.08, cy + s * 0.02, s * 0.05, fill="#ffe14a") + circle(cx + s * 0.08, cy + s * 0.02,
                                                                                   s * 0.05, fill="#ffe14a")
    return group(path(d, fill=fill, stroke=OUTLINE, width=1.0) + eyes, alpha)


def ring(cx, cy, rx, ry, color, width, alpha=1.0, outline=True):
    if rx <= 0.3:
        return ""
    out = ""
    if outline:
        out += ellipse(cx, cy, rx, ry, stroke=OUTLINE, width=width + 2.2)
    out += ellipse(cx, cy, rx, ry, stroke=color, width=width)
    return group(out, alpha)


def arc(cx, cy, rx, ry, a0, a1, n=12):
    """Points of an elliptical arc, angles in degrees (0 is +x, 90 is towards the viewer, +y)."""
    return [(cx + rx * math.cos(math.radians(a0 + (a1 - a0) * i / n)),
             cy + ry * math.sin(math.radians(a0 + (a1 - a0) * i / n))) for i in range(n + 1)]


def stroke_line(points, color, width, alpha=1.0, outline=True, taper=False):
    """A stroked path with the dark outline under it."""
    if len(points) < 2:
        return ""
    d = smooth(points)
    out = ""
    if outline:
        out += path(d, stroke=OUTLINE, width=width + 2.2)
    out += path(d, stroke=color, width=width)
    return group(out, alpha)


def ribbon(points_a, points_b, fill, alpha=1.0, stroke=True):
    """A band between two polylines."""
    pts = points_a + list(reversed(points_b))
    return path(poly(pts), fill=fill, stroke=OUTLINE if stroke else None, width=1.1, alpha=alpha)


def speed_lines(cx, cy, r0, r1, n, rot, color="#ffffff", width=2.0, alpha=1.0, seed=9):
    rnd = random.Random(seed)
    out = []
    for i in range(n):
        a = math.radians(rot + 360 * i / n + rnd.random() * 12)
        k0, k1 = r0 * (0.9 + 0.2 * rnd.random()), r1 * (0.8 + 0.3 * rnd.random())
        out.append(path("M%s %s L%s %s" % (f(cx + k0 * math.cos(a)), f(cy + k0 * math.sin(a)),
                                           f(cx + k1 * math.cos(a)), f(cy + k1 * math.sin(a))), stroke=color,
                        width=width))
    return group("".join(out), alpha)


# ------------------------------------------------------------------------------ keyed animation
# A drawing that only moves, turns, scales or fades is one shape placed by a key a frame: the client
# keeps a few images of a shape, so this costs far less memory than a drawing a frame.

_SHAPES = {}


def shape(lib, name, markup, box):
    """Adds a shape (one per distinct drawing of a library) and gives its name."""
    seen = _SHAPES.setdefault(id(lib), {})
    key = (markup, tuple(box))
    if key not in seen:
        lib["shapes"][name] = {"svg": document(markup, box)}
        seen[key] = name
    return seen[key]


def keyed(shape_name, frames, place, name=None, kind="shape"):
    """A layer showing one shape (or, with `kind` "symbol", one symbol) with the placement
    `place(frame)` gives (a dict of x, y, scaleX, scaleY, rotation, alpha; None hides it)."""
    keys = []
    for i in range(frames):
        p = place(i)
        if p is None:
            continue
        k = {"frame": i, "duration": 1, kind: shape_name}
        if name:
            k["name"] = name
        for field, default in (("x", 0), ("y", 0), ("scaleX", 1), ("scaleY", 1), ("rotation", 0), ("alpha", 1)):
            v = p.get(field, default)
            if field == "alpha":
                v = min(max(v, 0.0), 1.0)
            if abs(v - default) > 1e-4:
                k[field] = round(v, 3)
        if keys:
            prev = keys[-1]
            same = {a: b for a, b in prev.items() if a not in ("frame", "duration")} == \
                {a: b for a, b in k.items() if a not in ("frame", "duration")}
            if same and prev["frame"] + prev["duration"] == i:
                prev["duration"] += 1
                continue
        keys.append(k)
    return {"keys": keys}


def rotate(x, y, deg):
    a = math.radians(deg)
    return x * math.cos(a) - y * math.sin(a), x * math.sin(a) + y * math.cos(a)
