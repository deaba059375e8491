"""The effects library: the clips a character wears in its effect slots during a resolution.

Coordinates are those of the slot the script names: the ground under the feet for the leg slots
(a figure stands about 110 units tall), the face or the hand for the others. Auras and the stun
carry "LoopBegin" and "LoopEnd": the playback repeats the section between them so that the clip
lasts the time the script asks for. Every other clip plays once at 25 frames a second.
"""
import math

import draw as d
from draw import OUTLINE, circle, ellipse, group, path

BOX_GROUND = (-100, -190, 200, 215)
BOX_FACE = (-80, -90, 160, 140)
LOOP = (4, 24)       # the loop section of the auras and the stun, in file frames
AURA_FRAMES = 30

ELEMENTS = {"feu": "fire", "eau": "water", "air": "air", "terre": "earth"}
CLASSES = ["talven", "quirran", "meloste", "dorvik", "bastel", "grundar", "tamrive", "brumlok", "skellin", "havrok",
           "verdell", "nyxel", "pellias", "orvane"]
NO_TARGET = ("quirran", "orvane")
SINGLE = ["FX_course", "FX_esquive", "FX_esquive2", "FX_etourdi", "FX_tacle", "FX_ko", "FX_lancer", "FX_ramassage",
          "FX_interception", "FX_sprint", "FX_tampondos", "FX_tamponface", "FX_touchdown", "FX_relever",
          "FX_contactsol", "FX_ratage", "FX_bonus", "FX_malus"]


def names():
    """Every export of the library."""
    out = ["FX_empty"] + SINGLE
    out += ["FX_aura_%s_%d" % (e, lv) for e in ELEMENTS for lv in (1, 2, 3, 4)]
    out += ["FX_caster_%s" % c for c in CLASSES]
    out += ["FX_target_%s" % c for c in CLASSES if c not in NO_TARGET]
    return out


def looped():
    return ["FX_aura_%s_%d" % (e, lv) for e in ELEMENTS for lv in (1, 2, 3, 4)] + ["FX_etourdi"]


def _phase(frame):
    """Position in the loop section, periodic so that its first and last frames match."""
    b, e = LOOP
    return ((frame - b) % (e - b)) / (e - b)


def _env(frame, frames=AURA_FRAMES):
    return d.envelope(frame, LOOP[0], LOOP[1], frames)


# ------------------------------------------------------------------------------ auras


def _ground_glow(rx, ry, color, alpha):
    return ellipse(0, 0, rx, ry, fill=color, alpha=alpha * 0.45) + ellipse(0, 0, rx * 0.6, ry * 0.6, fill=color,
                                                                            alpha=alpha * 0.35)


def aura_fire(level):
    n = 4 + 2 * level
    rx, ry = 22 + 4 * level, 7 + level
    top = 16 + 22 * level
    rnd = d.rng("feu%d" % level)
    tongues = [(2 * math.pi * (i + 0.5 * rnd.random()) / n, rnd.randint(1, 2), rnd.random()) for i in range(n)]
    embers = [(rnd.uniform(-rx, rx), rnd.random(), rnd.choice((1, 2))) for _ in range(3 * level)]

    def frame(i):
        env, p = _env(i), _phase(i)
        out = [_ground_glow(rx * 1.2, ry * 1.4, "#ff8a1f", env)]
        order = sorted(tongues, key=lambda t: math.sin(t[0]))
        for a, k, ph in order:
            x, y = rx * math.cos(a), ry * math.sin(a)
            side = 0.45 + 0.55 * abs(math.cos(a))
            flick = 0.72 + 0.28 * math.sin(2 * math.pi * (k * p + ph))
            h = top * side * flick * env
            w = 9 + 2.5 * level
            lean = 5 * math.sin(2 * math.pi * (p * k + ph + 0.25))
            back = math.sin(a) < 0
            out.append(d.flame(x, y, h, w, lean, alpha=0.78 if back else 0.9))
        for x, ph, k in embers:
            t = (p * k + ph) % 1.0
            out.append(circle(x * (1 - 0.4 * t), -t * top * 1.3, 1.6 + 0.6 * level * (1 - t), fill="#ffd23a",
                              alpha=env * (1 - t)))
        if level >= 3:
            out.append(d.ring(0, 0, rx, ry, "#ffd84a", 1.6 + 0.5 * level, alpha=0.8 * env, outline=False))
        return "".join(out)
    return frame


def aura_water(level):
    rx, ry = 20 + 4 * level, 7 + level
    top = 18 + 22 * level
    rnd = d.rng("eau%d" % level)
    bubbles = [(rnd.uniform(-rx * 0.9, rx * 0.9), rnd.random(), rnd.uniform(1.5, 3.2)) for _ in range(4 + 3 * level)]
    bands = level

    def frame(i):
        env, p = _env(i), _phase(i)
        out = [_ground_glow(rx * 1.25, ry * 1.4, "#3fa7e8", env)]
        # a wavy pool at the feet
        pts = []
        for k in range(24):
            a = 2 * math.pi * k / 24
            r = 1 + 0.08 * math.sin(6 * a + 2 * math.pi * p)
            pts.append((rx * r * math.cos(a), ry * r * math.sin(a)))
        out.append(path(d.blob(pts), fill="#5fc0f2", stroke=OUTLINE, width=1.2, alpha=0.75 * env))
        out.append(ellipse(-rx * 0.2, -ry * 0.2, rx * 0.5, ry * 0.35, fill="#d8f4ff", alpha=0.55 * env))
        # ribbons of water winding up around the body (the front half shows over the figure)
        for b in range(bands):
            y0 = -8 - b * (top / max(bands, 1)) * 0.85
            spin = 360 * p + b * 120
            r_b = rx * (1.05 - 0.12 * b)
            a_pts = d.arc(0, y0, r_b, ry * 0.9, spin - 70, spin + 110, 14)
            a_pts = [(x, y - 10 * k / 14.0) for k, (x, y) in enumerate(a_pts)]
            b_pts = [(x, y - 5 - 2 * level) for x, y in a_pts]
            out.append(d.ribbon(a_pts, b_pts, "#4fb2ee", alpha=0.8 * env))
            out.append(d.stroke_line(a_pts[3:10], "#e8faff", 1.2, alpha=0.8 * env, outline=False))
        for x, ph, r in bubbles:
            t = (p + ph) % 1.0
            out.append(circle(x + 3 * math.sin(2 * math.pi * (t + ph)), -t * top * 1.2, r, fill="#bfe9ff",
                              stroke=OUTLINE, width=0.8, alpha=env * (1 - t * t)))
        if level >= 3:
            for k in range(level - 1):
                a = 2 * math.pi * (p + k / (level - 1))
                out.append(d.drop(rx * 1.1 * math.cos(a), -top * 0.6 + 8 * math.sin(a), 3.2, fill="#5fb6ee",
                                  alpha=env))
        return "".join(out)
    return frame


def aura_air(level):
    rx, ry = 22 + 4 * level, 7 + level
    top = 22 + 22 * level
    rnd = d.rng("air%d" % level)
    streaks = [(rnd.uniform(-rx, rx), rnd.random(), rnd.uniform(8, 16)) for _ in range(3 + 2 * level)]
    gusts = 1 + level

    def frame(i):
        env, p = _env(i), _phase(i)
        out = [_ground_glow(rx * 1.15, ry * 1.3, "#bfefff", env)]
        for g in range(gusts):
            y = -6 - g * top / gusts
            r = rx * (1.1 - 0.08 * g)
            spin = 360 * p * (1 if g % 2 == 0 else -1) + g * 90
            pts = d.arc(0, y, r, ry * 1.1, spin, spin + 150, 12)
            out.append(d.stroke_line(pts, "#eafaff", 2.2 + 0.4 * level, alpha=0.85 * env))
            pts2 = d.arc(0, y - 3, r * 0.85, ry, spin + 190, spin + 280, 8)
            out.append(d.stroke_line(pts2, "#9fdcf2", 1.6, alpha=0.7 * env))
        for x, ph, ln in streaks:
            t = (p + ph) % 1.0
            y = -t * top * 1.2
            out.append(d.stroke_line([(x, y + ln), (x + 2, y)], "#ffffff", 1.4, alpha=env * math.sin(math.pi * t),
                                     outline=False))
        if level >= 2:
            for k in range(level - 1):
                a = 2 * math.pi * (p + k / max(level - 1, 1))
                out.append(d.leaf(rx * 1.1 * math.cos(a), -top * 0.5 + 6 * math.sin(a) - 10 * k, 8,
                                  rot=math.degrees(a) * 2, fill="#bfe38a", alpha=env))
        return "".join(out)
    return frame


def aura_earth(level):
    rx, ry = 22 + 4 * level, 7 + level
    top = 12 + 18 * level
    rnd = d.rng("terre%d" % level)
    rocks = [(2 * math.pi * k / (3 + level) + rnd.random() * 0.4, rnd.uniform(0.3, 1.0),
              rnd.uniform(4 + level, 5 + 2 * level), k) for k in range(3 + level)]
    cracks = [rnd.uniform(0, 2 * math.pi) for _ in range(4 + level)]

    def frame(i):
        env, p = _env(i), _phase(i)
        out = [_ground_glow(rx * 1.2, ry * 1.4, "#b8874a", env)]
        out.append(ellipse(0, 0, rx, ry, fill="#8a6a44", stroke=OUTLINE, width=1.2, alpha=0.85 * env))
        out.append(ellipse(0, -1, rx * 0.8, ry * 0.7, fill="#a8844f", alpha=0.9 * env))
        for a in cracks:
            pts = [(0.25 * rx * math.cos(a), 0.25 * ry * math.sin(a)), (0.65 * rx * math.cos(a + 0.15),
                                                                        0.65 * ry * math.sin(a + 0.15)),
                   (0.95 * rx * math.cos(a - 0.05), 0.95 * ry * math.sin(a - 0.05))]
            out.append(path(d.poly(pts, False), stroke=OUTLINE, width=1.2, alpha=env))
        # rocks hovering and turning around the body, the front ones drawn last
        placed = []
        for a0, h, r, k in rocks:
            a = a0 + 2 * math.pi * p
            y = -top * h + 4 * math.sin(2 * math.pi * (p * 2 + h))
            placed.append((math.sin(a), rx * 1.05 * math.cos(a), ry * math.sin(a) + y * env, r, k, a))
        for depth, x, y, r, k, a in sorted(placed):
            out.append(d.rock(x, y, r * (0.7 + 0.3 * env), rot=math.degrees(a) * 1.5, seed=k + 10 * level,
                              alpha=(0.8 if depth < 0 else 1.0) * env))
        for k in range(level):
            t = (p + k / level) % 1.0
            out.append(d.puff((k - (level - 1) / 2) * rx * 0.7, -2 - t * 10, 5 + 2 * t + level, alpha=env * (1 - t),
                              seed=k))
        if level >= 4:
            out.append(d.ring(0, 0, rx * 1.15, ry * 1.15, "#6fae3e", 2.2, alpha=0.8 * env))
        return "".join(out)
    return frame


AURAS = {"feu": aura_fire, "eau": aura_water, "air": aura_air, "terre": aura_earth}


# ------------------------------------------------------------------------------ single effects


def fx_course(i):
    n = 12
    out = []
    for k in range(3):
        t = (i - k * 3) / 8.0
        if 0 <= t <= 1:
            out.append(d.puff(10 + 18 * t + 8 * k, -4 - 10 * t, 7 + 8 * t, alpha=(1 - t) * (1 - d.ramp(i, 9, 11)),
                              seed=k))
    return "".join(out) if i < n else ""


def fx_sprint(i):
    out = []
    for k in range(5):
        t = (i - k) / 10.0
        if 0 <= t <= 1:
            y = -18 - 16 * k
            out.append(d.stroke_line([(14 + 30 * t, y), (40 + 45 * t, y)], "#ffffff", 2.4, alpha=1 - t))
    for k in range(3):
        t = (i - k * 2) / 10.0
        if 0 <= t <= 1:
            out.append(d.puff(12 + 24 * t, -4 - 6 * t, 6 + 8 * t, alpha=1 - t, seed=k + 4))
    return "".join(out)


def fx_esquive(i):
    t = i / 11.0
    out = []
    for k in range(3):
        a0 = -160 + 40 * k
        pts = d.arc(0, -55, 38 + 8 * k, 52, a0 + 200 * d.ease_out(t), a0 + 80 + 200 * d.ease_out(t), 10)
        out.append(d.stroke_line(pts, ["#ffffff", "#bfefff", "#ffe6a0"][k], 3 - 0.6 * k, alpha=1 - t))
    out.append(d.sparkle(30 * math.cos(6 * t), -90 + 10 * t, 7 * (1 - t), alpha=1 - t))
    return "".join(out)


def fx_esquive2(i):
    t = i / 13.0
    out = []
    for k in range(4):
        a = 360 * t * 1.5 + 90 * k
        pts = d.arc(0, -45 - 8 * k, 30 + 4 * k, 12, a, a + 120, 10)
        out.append(d.stroke_line(pts, "#fff6d0" if k % 2 else "#ffffff", 2.4, alpha=1 - t * t))
    for k in range(3):
        a = math.radians(120 * k + 500 * t)
        out.append(d.star(34 * math.cos(a), -60 + 10 * math.sin(a), 6 * (1 - t) + 1, rot=200 * t, alpha=1 - t * t))
    return "".join(out)


def fx_etourdi(i):
    env, p = d.envelope(i, 2, 22, 25), ((i - 2) % 20) / 20.0
    out = []
    items = []
    for k in range(5):
        a = 2 * math.pi * (p + k / 5)
        x, y = 30 * math.cos(a), -34 + 9 * math.sin(a)
        items.append((math.sin(a), x, y, k))
    out.append(d.ring(0, -34, 30, 9, "#ffe680", 1.6, alpha=0.6 * env, outline=False))
    for depth, x, y, k in sorted(items):
        s = (0.8 + 0.2 * depth) * env
        if k % 2 == 0:
            out.append(d.star(x, y, 10 * s, rot=360 * p * 2 + k * 30))
        else:
            flap = math.sin(2 * math.pi * (p * 4 + k / 5))
            out.append(_bird(x, y, 9 * s, flap))
    return "".join(out)


def _bird(x, y, s, flap):
    body = ellipse(x, y, s * 0.7, s * 0.5, fill="#f4f0e6", stroke=OUTLINE, width=1.0)
    wing = path("M%s %s Q%s %s %s %s" % (d.f(x - s * 0.2), d.f(y), d.f(x + s * 0.2), d.f(y - s * (0.6 + 0.6 * flap)),
                                          d.f(x + s * 0.7), d.f(y - s * 0.2 * flap)), fill="#dcd6c6", stroke=OUTLINE,
                width=1.0)
    beak = path(d.poly([(x - s * 0.65, y - s * 0.1), (x - s * 1.1, y), (x - s * 0.65, y + s * 0.12)]), fill="#f0a030",
                stroke=OUTLINE, width=0.8)
    eye = circle(x - s * 0.35, y - s * 0.12, s * 0.1, fill=OUTLINE)
    return body + wing + beak + eye


def _impact(i, frames, cx, cy, scale, colors=("#fff7b8", "#ff9a2a"), streak_dir=None, seed=1):
    t = i / (frames - 1.0)
    grow = d.ease_out(min(t * 2.2, 1.0))
    fade = 1 - d.ramp(t, 0.55, 1.0)
    r = scale * (0.5 + 0.6 * grow)
    out = [d.burst(cx, cy, r * 1.25, n=11, inner=0.6, rot=20 * t, seed=seed, fill=colors[1], alpha=fade),
           d.burst(cx, cy, r * 0.8, n=9, inner=0.55, rot=-15 * t, seed=seed + 1, fill=colors[0], stroke=None,
                   alpha=fade)]
    if streak_dir is None:
        out.append(d.speed_lines(cx, cy, r * 1.3, r * (1.6 + 0.6 * t), 10, 8, color="#ffffff", width=2.2,
                                 alpha=fade, seed=seed))
    else:
        for k in range(5):
            y = cy + (k - 2) * scale * 0.28
            x0 = cx + streak_dir * r * (1.0 + 0.2 * k % 2)
            out.append(d.stroke_line([(x0, y), (x0 + streak_dir * scale * (0.6 + 0.8 * t), y)], "#ffffff", 2.0,
                                     alpha=fade))
    for k in range(6):
        a = math.radians(60 * k + 17)
        rr = r * (1.2 + 1.3 * t)
        out.append(d.sparkle(cx + rr * math.cos(a), cy + rr * math.sin(a), scale * 0.3 * (1 - t) + 0.5, rot=90 * t,
                             fill="#fff6c0"))
    return "".join(out)


def fx_tacle(i):
    return _impact(i, 10, 0, 0, 26, seed=3)


def fx_tampondos(i):
    return _impact(i, 10, 0, 0, 22, colors=("#fff1c8", "#ff6a2a"), streak_dir=1, seed=5)


def fx_tamponface(i):
    return _impact(i, 10, 0, 0, 22, colors=("#fff1c8", "#ff6a2a"), streak_dir=-1, seed=7)


def fx_ko(i):
    frames = 20
    t = i / (frames - 1.0)
    fade = 1 - d.ramp(t, 0.6, 1.0)
    out = []
    for k in range(5):
        x = (k - 2) * 13 * (0.6 + 0.6 * d.ease_out(t))
        out.append(d.puff(x, -6 - 6 * d.ease_out(t) * (1 - abs(k - 2) / 3), 8 + 6 * d.ease_out(t), alpha=fade,
                          seed=k + 20))
    for k in range(3):
        a = math.radians(360 * t + 120 * k)
        out.append(d.star(20 * math.cos(a), -30 - 22 * t + 5 * math.sin(a), 6 * fade + 0.5, rot=400 * t))
    return "".join(out)


def fx_lancer(i):
    t = i / 9.0
    out = []
    pts = d.arc(0, 0, 44, 32, 200 - 160 * d.ease_out(t), 200 - 160 * d.ease_out(t) + 80, 12)
    out.append(d.stroke_line(pts, "#ffffff", 6 * (1 - t) + 1, alpha=1 - t * 0.8))
    pts = d.arc(0, 0, 32, 22, 210 - 160 * d.ease_out(t), 210 - 160 * d.ease_out(t) + 60, 10)
    out.append(d.stroke_line(pts, "#ffe69a", 3.5 * (1 - t) + 0.5, alpha=1 - t))
    out.append(d.sparkle(-8 - 20 * t, -6, 14 * (1 - t), alpha=1 - t, rot=40 * t))
    for k in range(4):
        a = math.radians(180 + 30 * (k - 1.5))
        out.append(d.sparkle(26 * t * 1.4 * math.cos(a), 26 * t * math.sin(a), 3.5 * (1 - t)))
    return "".join(out)


def fx_ramassage(i):
    t = i / 11.0
    fade = 1 - d.ramp(t, 0.5, 1.0)
    out = [d.ring(0, 0, 10 + 26 * d.ease_out(t), 3 + 8 * d.ease_out(t), "#ffe66a", 2.5, alpha=fade)]
    for k in range(6):
        x = (k - 2.5) * 9
        y = -10 - 50 * d.ease_out(t) * (0.6 + 0.4 * ((k * 7) % 3) / 2)
        out.append(d.sparkle(x, y, 6 * (1 - t) + 1, alpha=fade, rot=20 * k))
    return "".join(out)


def fx_interception(i):
    t = i / 13.0
    fade = 1 - d.ramp(t, 0.6, 1.0)
    r = 10 + 30 * d.ease_out(min(t * 2, 1))
    out = [d.burst(0, 0, r * 1.3, n=8, inner=0.5, rot=10, seed=11, fill="#ffd42a", alpha=fade),
           d.burst(0, 0, r * 0.8, n=8, inner=0.5, rot=32, seed=12, fill="#fff8d0", stroke=None, alpha=fade)]
    # an exclamation mark: caught!
    s = 0.6 + 0.4 * d.ease_out(min(t * 3, 1))
    ex = path(d.poly([(-4 * s, -34 * s), (4 * s, -34 * s), (2.5 * s, -8 * s), (-2.5 * s, -8 * s)]), fill="#e8431f",
              stroke=OUTLINE, width=1.6) + circle(0, -1 * s, 3.4 * s, fill="#e8431f", stroke=OUTLINE, width=1.6)
    out.append(group(ex, fade, "translate(0 %s)" % d.f(-4 - 8 * t)))
    out.append(d.speed_lines(0, 0, r * 1.4, r * 1.9, 12, 0, color="#fff2a0", width=2, alpha=fade))
    return "".join(out)


def fx_touchdown(i):
    t = i / 29.0
    fade = 1 - d.ramp(t, 0.7, 1.0)
    out = []
    grow = d.ease_out(min(t * 2.5, 1))
    for k in range(12):
        a = math.radians(30 * k + 40 * t)
        r0, r1 = 14 * grow, (60 + 25 * (k % 2)) * grow
        pts = [(r0 * math.cos(a - 0.12), r0 * math.sin(a - 0.12)), (r1 * math.cos(a - 0.06), r1 * math.sin(a - 0.06)),
               (r1 * math.cos(a + 0.06), r1 * math.sin(a + 0.06)), (r0 * math.cos(a + 0.12), r0 * math.sin(a + 0.12))]
        out.append(path(d.poly(pts), fill="#ffe05a", alpha=0.55 * fade))
    out.append(d.star(0, 0, 26 * grow, fill="#ffd23a", width=2, rot=20 * t, alpha=fade))
    out.append(d.star(0, 0, 14 * grow, fill="#fff6c0", width=0.01, rot=20 * t, alpha=fade))
    rnd = d.rng("touchdown")
    colors = ["#e8431f", "#3fa7e8", "#5ccf4a", "#ffd23a", "#b04ad0"]
    for k in range(22):
        a = rnd.uniform(0, 2 * math.pi)
        v = rnd.uniform(40, 90)
        x = v * t * math.cos(a)
        y = v * t * math.sin(a) * 0.8 + 60 * t * t - 10
        rot = rnd.uniform(0, 360) + 700 * t
        w = 3 + rnd.random() * 2
        c = colors[k % len(colors)]
        out.append("<rect x='%s' y='%s' width='%s' height='%s' fill='%s' stroke='%s' stroke-width='0.6' "
                   "transform='rotate(%s %s %s)' opacity='%.3f'/>" % (d.f(x - w / 2), d.f(y - 1.5), d.f(w), "3", c,
                                                                       OUTLINE, d.f(rot), d.f(x), d.f(y), fade))
    return "".join(out)


def fx_relever(i):
    t = i / 11.0
    fade = 1 - d.ramp(t, 0.4, 1.0)
    out = []
    for side in (-1, 1):
        for k in range(2):
            out.append(d.puff(side * (10 + 22 * d.ease_out(t) + 8 * k), -3 - 5 * t - 4 * k, 6 + 4 * t - k,
                              alpha=fade, seed=k + (3 if side > 0 else 0)))
    out.append(d.sparkle(0, -60 - 20 * t, 8 * (1 - t), alpha=fade))
    return "".join(out)


def fx_contactsol(i):
    t = i / 11.0
    fade = 1 - d.ramp(t, 0.5, 1.0)
    g = d.ease_out(min(t * 1.8, 1))
    out = [ellipse(0, 0, 34 * g, 9 * g, fill="#6b5236", alpha=0.5 * fade)]
    for k in range(5):
        a = math.radians(200 + 35 * k)
        out.append(path(d.poly([(0, 0), (28 * g * math.cos(a + 0.1), 7 * g * math.sin(a) + 2),
                                (36 * g * math.cos(a), 10 * g * math.sin(a))], False), stroke=OUTLINE, width=1.3,
                        alpha=fade))
    for k in range(6):
        x = (k - 2.5) * 11 * (0.5 + g)
        out.append(d.puff(x, -5 - 12 * g * (1 - abs(k - 2.5) / 4), 7 + 7 * g, alpha=fade, seed=k + 30))
    rnd = d.rng("contactsol")
    for k in range(5):
        vx, vy = rnd.uniform(-45, 45), rnd.uniform(40, 60)
        x, y = vx * t, -vy * t + 70 * t * t
        out.append(d.rock(x, y, 3 + k % 2, rot=300 * t, seed=k, alpha=fade))
    return "".join(out)


def fx_ratage(i):
    t = i / 13.0
    fade = 1 - d.ramp(t, 0.6, 1.0)
    out = [d.puff(6, -40 + 4 * t, 8 + 6 * d.ease_out(t), fill="#d8d4cc", shade="#a8a49c", alpha=fade * 0.9, seed=41)]
    pts = [(-30 + 60 * d.ease_out(t) - 30, -70), (-20 + 60 * d.ease_out(t) - 30, -60),
           (-10 + 60 * d.ease_out(t) - 30, -66)]
    out.append(d.stroke_line(pts, "#ffffff", 2.5, alpha=fade))
    for side in (-1, 1):
        out.append(d.drop(side * (16 + 10 * t), -82 + 30 * t * t, 3.2, rot=side * -40, fill="#8fd0ff", alpha=fade))
    sp = [(math.cos(a) * (2 + a * 1.6), -100 + math.sin(a) * (2 + a * 1.6)) for a in [x * 0.5 for x in range(14)]]
    out.append(d.stroke_line(sp, "#e8e4dc", 1.6, alpha=fade * d.ramp(t, 0.1, 0.3)))
    return "".join(out)


def fx_bonus(i):
    t = i / 15.0
    fade = 1 - d.ramp(t, 0.7, 1.0)
    pop = d.ease_out(min(t * 3, 1))
    out = [d.arrow(0, -34 - 18 * t, 34 * pop, up=True, alpha=fade)]
    for k in range(4):
        a = math.radians(90 * k + 45 + 200 * t)
        out.append(d.sparkle(20 * math.cos(a), -34 - 18 * t + 14 * math.sin(a), 5 * pop, fill="#d8ffb0", alpha=fade))
    return "".join(out)


def fx_malus(i):
    t = i / 15.0
    fade = 1 - d.ramp(t, 0.7, 1.0)
    pop = d.ease_out(min(t * 3, 1))
    out = [d.arrow(0, -50 + 18 * t, 34 * pop, up=False, fill="#d8402a", light="#ff9a80", alpha=fade)]
    for k in range(3):
        out.append(d.drop((k - 1) * 16, -40 + 40 * t + 6 * k, 2.5, rot=180, fill="#6a4a8a", alpha=fade))
    return "".join(out)


SINGLE_DRAW = {
    "FX_course": (12, fx_course), "FX_sprint": (15, fx_sprint), "FX_esquive": (12, fx_esquive),
    "FX_esquive2": (14, fx_esquive2), "FX_etourdi": (25, fx_etourdi), "FX_tacle": (10, fx_tacle),
    "FX_ko": (20, fx_ko), "FX_lancer": (10, fx_lancer), "FX_ramassage": (12, fx_ramassage),
    "FX_interception": (14, fx_interception), "FX_tampondos": (10, fx_tampondos),
    "FX_tamponface": (10, fx_tamponface), "FX_touchdown": (30, fx_touchdown), "FX_relever": (12, fx_relever),
    "FX_contactsol": (12, fx_contactsol), "FX_ratage": (14, fx_ratage), "FX_bonus": (16, fx_bonus),
    "FX_malus": (16, fx_malus),
}
FACE_SLOT = {"FX_etourdi", "FX_bonus", "FX_malus", "FX_tacle", "FX_tampondos", "FX_tamponface", "FX_touchdown",
             "FX_lancer", "FX_interception"}


# ------------------------------------------------------------------------------ class orders
# Each class has its own sign, cast around the caster's head and landing on its targets. A cast
# lasts 28 frames; a target effect 22. Bonuses rise and shine, maluses fall and darken.


def _halo(t, color, r=30, y=0):
    """A ring of the class's colour swelling out around the head, a sparkle on it."""
    g = d.ease_out(min(t * 2.5, 1))
    fade = 1 - d.ramp(t, 0.6, 1.0)
    rr = r * (0.6 + 0.6 * g)
    # A thick ring with a bright rim: the cast plays while the rest of the field is darkened, where a
    # thin ring of a dark class colour would vanish. It stays open, not to hide the face it circles.
    return (d.ring(0, y, rr, rr * 0.92, color, 4.5, alpha=fade)
            + d.ring(0, y, rr * 1.12, rr * 1.03, "#fffaf0", 2.2, alpha=0.95 * fade, outline=False)
            + d.sparkle(rr * math.cos(4 * t), y - rr * math.sin(4 * t), 7 * fade, alpha=fade))


def _orbit(t, count, radius, y, item, speed=1.0, rise=0.0):
    out = []
    placed = []
    for k in range(count):
        a = 2 * math.pi * (t * speed + k / count)
        placed.append((math.sin(a), radius * math.cos(a), y + radius * 0.3 * math.sin(a) - rise * t, k, a))
    for depth, x, yy, k, a in sorted(placed):
        out.append(item(x, yy, k, a, depth))
    return "".join(out)


def _fade(t):
    return 1 - d.ramp(t, 0.75, 1.0)


def _pop(t):
    return d.ease_out(min(t * 3, 1))


def caster(cls):
    def frame(i):
        t = i / 27.0
        fade, pop = _fade(t), _pop(t)
        s = CASTER_SIGN[cls]
        return _halo(t, s["color"]) + group(s["draw"](t, fade, pop), 1.0, "scale(1.45)")
    return frame


def target(cls):
    def frame(i):
        t = i / 21.0
        fade, pop = _fade(t), _pop(t)
        s = TARGET_SIGN[cls]
        return _halo(t, s["color"], 26) + group(s["draw"](t, fade, pop), 1.0, "scale(1.35)")
    return frame


def _arrowhead(x, y, s, rot, fill="#e8e0c8", alpha=1.0):
    shaft = path("M%s %s L%s %s" % (d.f(x - s * 1.6), d.f(y), d.f(x), d.f(y)), stroke=OUTLINE, width=2.6) + path(
        "M%s %s L%s %s" % (d.f(x - s * 1.6), d.f(y), d.f(x), d.f(y)), stroke="#a8743f", width=1.2)
    head = path(d.poly([(x + s * 0.6, y), (x - s * 0.1, y - s * 0.35), (x - s * 0.1, y + s * 0.35)]), fill=fill,
                stroke=OUTLINE, width=1.0)
    fletch = path(d.poly([(x - s * 1.6, y), (x - s * 1.9, y - s * 0.35), (x - s * 1.3, y)]), fill="#5ccf4a",
                  stroke=OUTLINE, width=0.8)
    return group(shaft + head + fletch, alpha, "rotate(%s %s %s)" % (d.f(rot), d.f(x), d.f(y)))


def _mask(x, y, s, grin=True, fill="#f4efe2", alpha=1.0, rot=0.0):
    face = ellipse(x, y, s, s * 1.15, fill=fill, stroke=OUTLINE, width=1.2)
    eyes = path(d.poly([(x - s * 0.55, y - s * 0.25), (x - s * 0.15, y - s * 0.35), (x - s * 0.25, y - s * 0.05)])
                , fill=OUTLINE) + path(d.poly([(x + s * 0.55, y - s * 0.25), (x + s * 0.15, y - s * 0.35),
                                               (x + s * 0.25, y - s * 0.05)]), fill=OUTLINE)
    k = 1 if grin else -1
    mouth = path("M%s %s Q%s %s %s %s" % (d.f(x - s * 0.5), d.f(y + s * 0.35), d.f(x), d.f(y + s * (0.35 + 0.45 * k)),
                                          d.f(x + s * 0.5), d.f(y + s * 0.35)), stroke=OUTLINE, width=1.4)
    return group(face + eyes + mouth, alpha, "rotate(%s %s %s)" % (d.f(rot), d.f(x), d.f(y)) if rot else None)


def _shield(x, y, s, fill="#5a7ab0", alpha=1.0):
    pts = [(x - s, y - s), (x + s, y - s), (x + s, y - s * 0.1), (x, y + s * 1.2), (x - s, y - s * 0.1)]
    body = path(d.blob(pts), fill=fill, stroke=OUTLINE, width=1.6)
    trim = path(d.blob([(a * 0.7 + x * 0.3, b * 0.7 + y * 0.3) for a, b in pts]), stroke="#e2b23c", width=1.6)
    cross = path("M%s %s L%s %s M%s %s L%s %s" % (d.f(x), d.f(y - s * 0.6), d.f(x), d.f(y + s * 0.6), d.f(x - s * 0.5),
                                                  d.f(y - s * 0.1), d.f(x + s * 0.5), d.f(y - s * 0.1)),
                 stroke="#e2b23c", width=2.2)
    return group(body + trim + cross, alpha)


def _hammer(x, y, s, rot, alpha=1.0):
    handle = path("M%s %s L%s %s" % (d.f(x), d.f(y), d.f(x), d.f(y + s * 1.8)), stroke=OUTLINE, width=s * 0.4) + path(
        "M%s %s L%s %s" % (d.f(x), d.f(y), d.f(x), d.f(y + s * 1.8)), stroke="#a8743f", width=s * 0.22)
    head = "<rect x='%s' y='%s' width='%s' height='%s' rx='1.5' fill='#b8c2c8' stroke='%s' stroke-width='1.4'/>" % (
        d.f(x - s * 0.8), d.f(y - s * 0.45), d.f(s * 1.6), d.f(s * 0.8), OUTLINE)
    return group(handle + head, alpha, "rotate(%s %s %s)" % (d.f(rot), d.f(x), d.f(y + s * 1.8)))


def _claws(t, fade, color="#fff4dc"):
    out = []
    g = d.ease_out(min(t * 2.5, 1))
    for k in range(3):
        x0 = -16 + 14 * k
        pts = [(x0 - 10, -22), (x0 - 10 + 20 * g, -22 + 40 * g)]
        out.append(d.stroke_line(pts, color, 3.4 * (1 - 0.5 * t), alpha=fade))
    return "".join(out)


def _skull(x, y, s, alpha=1.0):
    head = circle(x, y, s, fill="#efe8d8", stroke=OUTLINE, width=1.2)
    jaw = "<rect x='%s' y='%s' width='%s' height='%s' rx='1' fill='#efe8d8' stroke='%s' stroke-width='1.2'/>" % (
        d.f(x - s * 0.55), d.f(y + s * 0.6), d.f(s * 1.1), d.f(s * 0.55), OUTLINE)
    eyes = circle(x - s * 0.38, y, s * 0.28, fill="#4a2a5a") + circle(x + s * 0.38, y, s * 0.28, fill="#4a2a5a")
    return group(jaw + head + eyes, alpha)


def _smoke(t, fade, color="#6a4a8a", seed=0):
    out = []
    for k in range(5):
        a = 2 * math.pi * k / 5 + t * 2
        out.append(d.puff(22 * math.cos(a) * (0.5 + t), -4 - 30 * t + 8 * math.sin(a), 6 + 8 * t, fill=color,
                          shade="#3a2a52", alpha=fade * 0.85, seed=k + seed))
    return "".join(out)


def _rays(t, fade, color, n=10, r0=8, r1=46, y=0):
    g = d.ease_out(min(t * 2, 1))
    out = []
    for k in range(n):
        a = math.radians(360 * k / n + 30 * t)
        out.append(path(d.poly([(r0 * math.cos(a - 0.1), y + r0 * math.sin(a - 0.1)),
                                (r1 * g * math.cos(a), y + r1 * g * math.sin(a)),
                                (r0 * math.cos(a + 0.1), y + r0 * math.sin(a + 0.1))]), fill=color,
                        alpha=0.7 * fade))
    return "".join(out)


def _leaves(t, fade, count=6, r=28, rise=30, fill="#6fb03a"):
    return _orbit(t, count, r, -10, lambda x, y, k, a, dp: d.leaf(x, y, 10, rot=math.degrees(a) * 2 + 40 * k,
                                                                   fill=fill if k % 2 else "#a8d450", alpha=fade),
                  speed=1.2, rise=rise)


def _notes(t, fade, count=4, fill="#ffd84a"):
    out = []
    for k in range(count):
        tt = (t * 1.3 + k / count) % 1.0
        x = -24 + 16 * k + 6 * math.sin(2 * math.pi * tt)
        out.append(d.note(x, -10 - 40 * tt, 12, fill=fill if k % 2 else "#ff8ad0", rot=-15 + 30 * (k % 2),
                          alpha=fade * math.sin(math.pi * tt)))
    return "".join(out)


def _bats(t, fade, count=4):
    return _orbit(t, count, 30, -6, lambda x, y, k, a, dp: d.bat(x, y, 8 + 2 * dp, math.sin(2 * math.pi * (t * 6 + k
                                                                                                         / 3)),
                                                                  alpha=fade), speed=1.0, rise=14)


def _wave(t, fade, color="#4fb2ee"):
    out = []
    g = d.ease_out(min(t * 2, 1))
    for k in range(3):
        r = (12 + 14 * k) * g
        pts = d.arc(0, 8, r, r * 0.5, 200, 340, 10)
        out.append(d.stroke_line(pts, color if k % 2 == 0 else "#d8f4ff", 3.0, alpha=fade))
    for k in range(5):
        a = math.radians(200 + 35 * k)
        out.append(d.drop(34 * g * math.cos(a), 8 + 20 * g * math.sin(a), 3, rot=math.degrees(a) + 90, alpha=fade))
    return "".join(out)


def _diamonds(t, fade):
    cols = ["#e8431f", "#ffd23a", "#3fa7e8", "#5ccf4a"]
    return _orbit(t, 6, 30, -4, lambda x, y, k, a, dp: path(d.poly([(x, y - 6), (x + 4, y), (x, y + 6), (x - 4, y)]),
                                                             fill=cols[k % 4], stroke=OUTLINE, width=1.0, alpha=fade),
                  speed=1.4, rise=10)


def _foxfire(t, fade):
    return _orbit(t, 4, 28, -6, lambda x, y, k, a, dp: d.flame(x, y + 8, 16 + 4 * dp, 8, 4 * math.sin(a * 2),
                                                                colors=("#ff6a1f", "#ffb03a", "#fff2a0"),
                                                                alpha=fade), speed=1.1, rise=12)


def _steam(t, fade, color="#e8e4dc"):
    out = []
    for k in range(4):
        tt = (t * 1.5 + k / 4) % 1.0
        out.append(d.puff(-18 + 12 * k, -18 - 30 * tt, 5 + 5 * tt, fill=color, shade="#b8b4ac",
                          alpha=fade * (1 - tt), seed=k))
    return "".join(out)


def _horns(x, y, s, alpha=1.0):
    out = []
    for side in (-1, 1):
        pts = [(x + side * s * 0.3, y), (x + side * s * 1.2, y - s * 0.4), (x + side * s * 1.3, y + s * 0.6),
               (x + side * s * 0.8, y + s * 0.3)]
        out.append(path(d.blob(pts), fill="#d8b878", stroke=OUTLINE, width=1.2))
    return group("".join(out), alpha)


def _shockwave(t, fade, color="#ff6a4a"):
    g = d.ease_out(t)
    return d.ring(0, 6, 10 + 40 * g, 4 + 14 * g, color, 3.0 * (1 - t) + 0.5, alpha=fade) + d.ring(
        0, 6, 6 + 26 * g, 3 + 9 * g, "#ffe0a0", 2.0, alpha=fade)


CASTER_SIGN = {
    # the archer: a volley of glowing arrows fans out
    "talven": dict(color="#8ad860", draw=lambda t, fa, po: "".join(
        _arrowhead(-20 + 40 * d.ease_out(t), -20 + 12 * k, 7 * po, -20 + 20 * k, alpha=fa) for k in range(3))
        + d.sparkle(0, -10, 12 * po, fill="#e8ffd0", alpha=fa)),
    # the fox: foxfire wisps dance around the head
    "quirran": dict(color="#ff9a3a", draw=lambda t, fa, po: _foxfire(t, fa)),
    # the minstrel: a melody rises
    "meloste": dict(color="#ff8ad0", draw=lambda t, fa, po: _notes(t, fa, 5)),
    # the smith: a hammer strikes sparks
    "dorvik": dict(color="#e2b23c", draw=lambda t, fa, po: _hammer(10, -40, 10 * po, -60 + 120 * d.ease_in(min(t * 1.6,
                                                                                                               1)),
                                                                   alpha=fa)
                   + "".join(d.sparkle(14 * math.cos(k * 1.3), -14 * math.sin(k * 0.9) - 10, 6 * d.ramp(t, 0.3, 0.5)
                                       * (1 - t), fill="#ffd23a") for k in range(5))),
    # the knight: a shield of light
    "bastel": dict(color="#8ab0e8", draw=lambda t, fa, po: _shield(0, -12, 16 * po, alpha=fa)
                   + d.sparkle(12, -30, 8 * po * (1 - t), alpha=fa)),
    # the brute: steam of rage and a shock
    "grundar": dict(color="#e8431f", draw=lambda t, fa, po: _steam(t, fa) + _shockwave(t, fa)),
    # the tide caller: a splash of water
    "tamrive": dict(color="#4fb2ee", draw=lambda t, fa, po: _wave(t, fa)),
    # the bear: a roar in three claw slashes
    "brumlok": dict(color="#c8702a", draw=lambda t, fa, po: _claws(t, fa) + _shockwave(t, fa, "#c8702a")),
    # the shadow: purple smoke
    "skellin": dict(color="#8a5ab0", draw=lambda t, fa, po: _smoke(t, fa)),
    # the ram: horns and a charge's shock
    "havrok": dict(color="#ff6a4a", draw=lambda t, fa, po: _horns(0, -30, 14 * po, alpha=fa) + _shockwave(t, fa)),
    # the warden of the wood: whirling leaves
    "verdell": dict(color="#6fb03a", draw=lambda t, fa, po: _leaves(t, fa, 7)),
    # the night: bats circle
    "nyxel": dict(color="#7a4ab0", draw=lambda t, fa, po: _bats(t, fa)),
    # the priest: holy rays
    "pellias": dict(color="#ffe05a", draw=lambda t, fa, po: _rays(t, fa, "#fff0a0", 12)
                    + d.star(0, -8, 10 * po, fill="#fff6c0", rot=30 * t, alpha=fa)),
    # the masked one: masks and diamonds
    "orvane": dict(color="#e8431f", draw=lambda t, fa, po: _diamonds(t, fa)
                   + _mask(-14, -26, 8 * po, True, alpha=fa, rot=-15) + _mask(14, -26, 8 * po, False, "#2a2238",
                                                                             alpha=fa, rot=15)),
}


def _falling(t, fade, item, count=4):
    out = []
    for k in range(count):
        tt = d.ease_in(min(t * 1.4 + k * 0.08, 1))
        out.append(item((k - (count - 1) / 2) * 14, -60 + 55 * tt, k, fade))
    return "".join(out)


TARGET_SIGN = {
    "talven": dict(color="#8ad860", draw=lambda t, fa, po: _arrowhead(-40 + 40 * d.ease_out(min(t * 2, 1)), -8, 8, 0,
                                                                      alpha=fa)
                   + d.sparkle(0, -8, 14 * d.ramp(t, 0.4, 0.6) * (1 - t), fill="#e8ffd0")
                   + d.arrow(18, -30 - 10 * t, 14 * po, alpha=fa)),
    "meloste": dict(color="#ff8ad0", draw=lambda t, fa, po: _notes(t, fa, 3)
                    + d.ring(0, 0, 24 * po, 7 * po, "#ff8ad0", 2.2, alpha=fa)),
    "dorvik": dict(color="#b8c2c8", draw=lambda t, fa, po: _falling(t, fa, lambda x, y, k, a: _hammer(x, y, 5, 40 * k,
                                                                                                      alpha=a), 3)
                   + d.arrow(0, -10, 16 * po, up=False, fill="#d8402a", light="#ff9a80", alpha=fa)),
    "bastel": dict(color="#8ab0e8", draw=lambda t, fa, po: _shield(0, -8, 12 * po, alpha=fa)
                   + d.arrow(20, -30 - 10 * t, 12 * po, alpha=fa)),
    "grundar": dict(color="#e8431f", draw=lambda t, fa, po: _steam(t, fa, "#ffd0b0")
                    + d.arrow(0, -36 - 10 * t, 16 * po, fill="#e8431f", light="#ffb090", alpha=fa)),
    "tamrive": dict(color="#4fb2ee", draw=lambda t, fa, po: _falling(t, fa, lambda x, y, k, a: d.drop(x, y, 3.5,
                                                                                                      rot=180,
                                                                                                      alpha=a), 5)
                    + _wave(t, fa * 0.8, "#3f7ab8")),
    "brumlok": dict(color="#c8702a", draw=lambda t, fa, po: _claws(t, fa, "#ffb0a0")
                    + d.arrow(0, 20, 12 * po, up=False, fill="#d8402a", light="#ff9a80", alpha=fa)),
    "skellin": dict(color="#8a5ab0", draw=lambda t, fa, po: _smoke(t, fa, "#4a3462", 5)
                    + _skull(0, -24 - 6 * t, 8 * po, alpha=fa)),
    "havrok": dict(color="#ff6a4a", draw=lambda t, fa, po: _horns(0, -22, 10 * po, alpha=fa)
                   + d.arrow(0, -44 - 8 * t, 14 * po, fill="#ff6a4a", light="#ffb090", alpha=fa)),
    "verdell": dict(color="#6fb03a", draw=lambda t, fa, po: _leaves(t, fa, 5, 22, 10)
                    + d.arrow(0, -36 - 8 * t, 14 * po, alpha=fa)),
    "nyxel": dict(color="#7a4ab0", draw=lambda t, fa, po: _bats(t, fa, 3)
                  + path(d.blob(d.arc(0, -30, 12 * po, 12 * po, -80, 80, 8)
                                + d.arc(-4 * po, -30, 9 * po, 10 * po, 80, -80, 8)), fill="#fff2a0",
                         stroke=OUTLINE, width=1.2, alpha=fa)),
    "pellias": dict(color="#ffe05a", draw=lambda t, fa, po: _rays(t, fa, "#fff0a0", 8, 6, 32)
                    + "".join(d.sparkle(x, -20 - 30 * ((t + x / 50.0) % 1.0), 6, alpha=fa) for x in (-16, 0, 16))),
}


def build():
    lib = d.new_lib("fx")
    d.clip(lib, "FX_empty", 1, BOX_FACE, lambda i: "")
    for element, fn in AURAS.items():
        for lv in (1, 2, 3, 4):
            d.clip(lib, "FX_aura_%s_%d" % (element, lv), AURA_FRAMES, BOX_GROUND, fn(lv),
                   labels=[(LOOP[0], "LoopBegin"), (LOOP[1], "LoopEnd")])
    for name, (frames, fn) in SINGLE_DRAW.items():
        labels = [(2, "LoopBegin"), (22, "LoopEnd")] if name == "FX_etourdi" else ()
        d.clip(lib, name, frames, BOX_FACE if name in FACE_SLOT else BOX_GROUND, fn, labels=labels)
    for c in CLASSES:
        d.clip(lib, "FX_caster_%s" % c, 28, BOX_FACE, caster(c))
        if c not in NO_TARGET:
            d.clip(lib, "FX_target_%s" % c, 22, BOX_FACE, target(c))
    return lib
