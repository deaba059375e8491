"""The movies library: full-screen transitions shown over the 3D scene, centred on the stage.

- "passerelle": the 13-frame flash that leads into an illustration cut scene;
- "trajectoireBalle": the ball's flight across a comic panel, flying right to left (the playback
  mirrors it); its loop section repeats so that the flight lasts as long as the pass;
- the rebound movies, one per kind of ground, named by the stadium settings: the ball lands,
  bounces to the right and rolls out.
Symbol space is the stage's, centred: x from -512 to 512, y from -300 to 300.
"""
import math

import draw as d
from draw import OUTLINE, circle, group, path

BOX = (-560, -340, 1120, 680)
PASS_FRAMES = 13
FLIGHT_FRAMES, FLIGHT_LOOP = 40, (10, 30)
REBOUND_FRAMES = 40
PANEL_H = 250


def ball(cx, cy, r, spin=0.0, pixel=False):
    if pixel:
        s = r * 0.9
        return ("<rect x='%s' y='%s' width='%s' height='%s' fill='%s'/>" % (d.f(cx - s - 3), d.f(cy - s - 3),
                                                                            d.f(2 * s + 6), d.f(2 * s + 6), OUTLINE)
                + "<rect x='%s' y='%s' width='%s' height='%s' fill='#e0702a'/>" % (d.f(cx - s), d.f(cy - s),
                                                                                   d.f(2 * s), d.f(2 * s))
                + "<rect x='%s' y='%s' width='%s' height='%s' fill='#ffd9a8'/>" % (d.f(cx - s * 0.7),
                                                                                   d.f(cy - s * 0.7), d.f(s * 0.5),
                                                                                   d.f(s * 0.5)))
    seams = ("M%s 0 Q0 %s %s 0 M0 %s Q%s 0 0 %s" % (d.f(-r * 0.8), d.f(-r * 0.43), d.f(r * 0.8), d.f(-r * 0.8),
                                                   d.f(-r * 0.37), d.f(r * 0.8)))
    body = (circle(0, 0, r + 2.5, fill=OUTLINE) + circle(0, 0, r, fill="#e0702a")
            + path(seams, stroke=OUTLINE, width=r * 0.12)
            + path("M%s %s A%s %s 0 0 0 %s %s" % (d.f(-r * 0.7), d.f(r * 0.7), d.f(r), d.f(r), d.f(r * 0.7),
                                                  d.f(r * 0.7)), stroke="#a84a1a", width=r * 0.15, alpha=0.6))
    shine = circle(-r * 0.35, -r * 0.4, r * 0.22, fill="#ffd9a8")
    return "<g transform='translate(%s %s) rotate(%s)'>%s</g>%s" % (d.f(cx), d.f(cy), d.f(spin), body,
                                                                   "<g transform='translate(%s %s)'>%s</g>" % (
                                                                       d.f(cx), d.f(cy), shine))


class Panel:
    """A comic panel across the screen: the mask that clips its picture and its frame, by frame."""

    def __init__(self, height, tilt, opening):
        self.height, self.tilt, self.opening = height, tilt, opening

    def _half(self, i):
        return self.height * self.opening(i) / 2

    def mask(self, i):
        hh = self._half(i)
        if hh < 1:
            return ""
        return "<rect x='-546' y='%s' width='1092' height='%s' fill='#000' transform='rotate(%s)'/>" % (
            d.f(-hh), d.f(2 * hh), d.f(self.tilt))

    def frame(self, i):
        hh = self._half(i)
        if hh < 1:
            return ""
        return ("<g transform='rotate(%s)'><rect x='-546' y='%s' width='1092' height='%s' fill='none' stroke='%s' "
                "stroke-width='9'/><rect x='-546' y='%s' width='1092' height='%s' fill='none' stroke='#fffaf0' "
                "stroke-width='3'/></g>") % (d.f(self.tilt), d.f(-hh), d.f(2 * hh), OUTLINE, d.f(-hh + 5),
                                             d.f(max(2 * hh - 10, 0)))


# ------------------------------------------------------------------------------ passerelle


def passerelle(i):
    t = i / (PASS_FRAMES - 1.0)
    out = []
    # speed lines rush in towards the centre
    n = 40
    k0 = 620 - 520 * d.ease_in(min(t * 1.6, 1))
    rnd = d.rng("passerelle")
    for j in range(n):
        a = 2 * math.pi * j / n + rnd.random() * 0.1
        w = rnd.uniform(0.012, 0.035)
        pts = [(900 * math.cos(a - w), 900 * math.sin(a - w)), (k0 * math.cos(a), k0 * math.sin(a)),
               (900 * math.cos(a + w), 900 * math.sin(a + w))]
        out.append(path(d.poly(pts), fill="#fffaf0" if j % 3 else "#ffd84a", alpha=0.9))
    # two panel borders slash across
    sl = d.ease_out(min(t * 2, 1))
    for sgn in (-1, 1):
        x = sgn * (700 - 700 * sl)
        out.append(path(d.poly([(x - 60, -340), (x + 20, -340), (x - 20, 340), (x - 100, 340)]), fill=OUTLINE,
                        alpha=0.85))
    # the flash: a burst that grows until it fills the screen
    r = 30 + 720 * d.ease_in(d.ramp(t, 0.25, 1.0))
    out.append(d.burst(0, 0, r, n=16, inner=0.72, seed=4, fill="#ffd84a", width=6))
    out.append(d.burst(0, 0, r * 0.85, n=16, inner=0.75, seed=6, fill="#fff6d8", stroke=None))
    if t > 0.85:
        out.append("<rect x='-560' y='-340' width='1120' height='680' fill='#fffaf0' opacity='%.2f'/>" % (
            (t - 0.85) / 0.15))
    return "".join(out)


# ------------------------------------------------------------------------------ ball flight


def _sky(shift, h):
    out = ["<rect x='-560' y='%s' width='1120' height='%s' fill='#7cc4ee'/>" % (d.f(-h), d.f(2 * h)),
           "<rect x='-560' y='%s' width='1120' height='%s' fill='#a8dcf6'/>" % (d.f(h * 0.2), d.f(h * 0.8))]
    rnd = d.rng("sky")
    clouds = [(rnd.uniform(0, 1400), rnd.uniform(-h * 0.7, h * 0.6), rnd.uniform(30, 60), rnd.choice((1, 2)))
              for _ in range(8)]
    for x, y, r, speed in clouds:
        xx = (x + shift * speed) % 1400 - 700
        out.append(d.puff(xx, y, r, fill="#ffffff", shade="#d8ecf6", seed=int(r), lobes=6))
    return "".join(out)


def _streaks(shift, h):
    out = []
    rnd = d.rng("streaks")
    for j in range(14):
        y = rnd.uniform(-h * 0.8, h * 0.8)
        ln = rnd.uniform(120, 260)
        x = (rnd.uniform(0, 1400) + shift * 3) % 1400 - 700
        out.append(path("M%s %s L%s %s" % (d.f(x), d.f(y), d.f(x + ln), d.f(y)), stroke="#ffffff", width=3,
                        alpha=0.7))
    return "".join(out)


def flight(i):
    b, e = FLIGHT_LOOP
    if b <= i <= e:
        p = (i - b) / (e - b)
    elif i < b:
        p = (i - b) / (e - b)
    else:
        p = (i - b) / (e - b)
    shift = 1400 * p / 2            # the background scrolls right (one cloud period per two loops: speed 1 and 2)
    # the ball comes in from the right, rides in the middle, leaves to the left
    if i < b:
        bx = 620 - 620 * d.ease_out(i / b)
    elif i > e:
        bx = -620 * d.ease_in((i - e) / (FLIGHT_FRAMES - 1 - e))
    else:
        bx = 0
    by = -10 * math.sin(2 * math.pi * p)
    spin = -360 * p * 2
    h = PANEL_H / 2
    trail = "".join(circle(bx + 30 + 22 * k, by + 3 * math.sin(2 * math.pi * p - k * 0.5), 40 - 6 * k, fill="#fff4d0",
                           alpha=0.45 - 0.07 * k) for k in range(6))
    lines = "".join(path("M%s %s L%s %s" % (d.f(bx + 40), d.f(by + y), d.f(bx + 40 + ln), d.f(by + y)),
                         stroke=OUTLINE, width=4) + path("M%s %s L%s %s" % (d.f(bx + 40), d.f(by + y),
                                                                           d.f(bx + 40 + ln), d.f(by + y)),
                                                        stroke="#fffaf0", width=2)
                    for y, ln in ((-26, 110), (0, 170), (26, 110)))
    return "<g transform='rotate(-4)'>%s</g>" % (_sky(shift, h) + _streaks(shift, h) + trail + lines
                                                 + ball(bx, by, 36, spin))


def _flight_opening(i):
    return d.ease_out(min((i + 1) / 5.0, 1)) * (1 - d.ease_in(d.ramp(i, FLIGHT_FRAMES - 5, FLIGHT_FRAMES - 1)))


def _rebound_opening(i):
    return d.ease_out(min((i + 1) / 4.0, 1)) * (1 - d.ease_in(d.ramp(i, REBOUND_FRAMES - 4, REBOUND_FRAMES - 1)))


FLIGHT_PANEL = Panel(PANEL_H, -4, _flight_opening)
REBOUND_PANEL = Panel(420, 3, _rebound_opening)


# ------------------------------------------------------------------------------ rebounds

GROUNDS = {
    "balle_sol": dict(sky="#9ad0ee", ground="#6fae3e", dark="#4e8a2e", light="#9ad05a", dust=("#e8d9b8", "#bfa57c"),
                      kind="grass"),
    "balle_sol_grim": dict(sky="#5a5a78", ground="#8a8a8e", dark="#5e5e66", light="#b0b0b4",
                           dust=("#d8d4cc", "#a8a49c"), kind="stone"),
    "balle_sable": dict(sky="#8ed4f0", ground="#e8c888", dark="#c8a060", light="#f8e0a8", dust=("#f8e4b8", "#d8b878"),
                        kind="sand"),
    "balle_neige": dict(sky="#b8d4ec", ground="#f4f8fc", dark="#c0d0e4", light="#ffffff", dust=("#ffffff", "#d0dcec"),
                        kind="snow"),
    "balle_pixel": dict(sky="#5c94fc", ground="#c84c0c", dark="#7a2c04", light="#fca044", dust=("#fcfcfc", "#bcbcbc"),
                        kind="pixel"),
}
LANDINGS = [(12, -160), (24, 10), (32, 150)]   # frame of each bounce and its x


def _ball_path(i):
    """x, y, squash of the ball at frame i: falling in from the upper left, two bounces, a roll."""
    pts = [(0, -560, -260)] + [(f, x, 70) for f, x in LANDINGS]
    if i >= LANDINGS[-1][0]:
        f0, x0 = LANDINGS[-1]
        x = x0 + (i - f0) * 24
        return x, 70, 1.0
    for (fa, xa, ya), (fb, xb, yb) in zip(pts, pts[1:]):
        if fa <= i <= fb:
            t = (i - fa) / float(fb - fa)
            x = xa + (xb - xa) * t
            if fa == 0:
                y = ya + (yb - ya) * t * t
            else:
                hgt = 130 if fa == LANDINGS[0][0] else 50
                y = 70 - 4 * hgt * t * (1 - t)
            squash = 0.7 if i == fb else 1.0
            return x, y, squash
    return 0, 70, 1.0


def _ground(g, h):
    out = ["<rect x='-560' y='%s' width='1120' height='%s' fill='%s'/>" % (d.f(-h), d.f(2 * h), g["sky"])]
    gy = 100
    out.append("<rect x='-560' y='%s' width='1120' height='%s' fill='%s'/>" % (d.f(gy), d.f(h - gy + 10), g["ground"]))
    out.append(path("M-560 %s L560 %s" % (d.f(gy), d.f(gy)), stroke=OUTLINE, width=3))
    rnd = d.rng(g["kind"])
    kind = g["kind"]
    if kind == "grass":
        for j in range(26):
            x = rnd.uniform(-540, 540)
            out.append(path("M%s %s l-5 -14 l5 8 l4 -16 l3 16 l6 -10 l-4 16 Z" % (d.f(x), d.f(gy + 2)), fill=g["light"],
                            stroke=OUTLINE, width=1))
        out.append(d.puff(-380, -60, 60, fill="#ffffff", shade="#d8ecf6", seed=2, lobes=6))
    elif kind == "stone":
        for j in range(12):
            x = -560 + j * 100
            out.append(path("M%s %s L%s %s" % (d.f(x), d.f(gy), d.f(x - 20), d.f(gy + 40)), stroke=g["dark"],
                            width=3))
        out.append(path("M-560 %s L560 %s" % (d.f(gy + 40), d.f(gy + 40)), stroke=g["dark"], width=3))
        out.append("<rect x='-560' y='-125' width='1120' height='70' fill='#6a6a7a'/>")
        for j in range(12):
            out.append("<rect x='%s' y='-155' width='50' height='34' fill='#6a6a7a'/>" % d.f(-560 + j * 100))
    elif kind == "sand":
        for j in range(30):
            x, y = rnd.uniform(-540, 540), rnd.uniform(gy + 10, 120)
            out.append(circle(x, y, 2.2, fill=g["dark"]))
        out.append("<rect x='-560' y='40' width='1120' height='60' fill='#3f9ad8'/>")
        out.append(path("M-560 40 Q-480 30 -400 40 T-240 40 T-80 40 T80 40 T240 40 T400 40 T560 40", stroke="#ffffff",
                        width=4))
    elif kind == "snow":
        for j in range(14):
            x = rnd.uniform(-540, 540)
            out.append(d.ellipse(x, gy + 6, rnd.uniform(30, 60), 6, fill=g["light"]))
        for j in range(40):
            x, y = rnd.uniform(-540, 540), rnd.uniform(-h, gy)
            out.append(circle(x, y, 2.4, fill="#ffffff"))
    elif kind == "pixel":
        for j in range(23):
            for r in range(2):
                if (j + r) % 2 == 0:
                    out.append("<rect x='%s' y='%s' width='50' height='50' fill='%s'/>" % (
                        d.f(-560 + j * 50), d.f(gy + r * 50), g["light"]))
        for x, y in ((-400, -80), (300, -50)):
            for dx, dy in ((0, 0), (40, 0), (20, -30), (-40, 0), (80, 0)):
                out.append("<rect x='%s' y='%s' width='40' height='30' fill='#fcfcfc'/>" % (d.f(x + dx), d.f(y + dy)))
    return "".join(out)


def _splash(g, x, age, pixel):
    """The ground kicked up where the ball landed, `age` frames ago."""
    if age < 0 or age > 9:
        return ""
    t = age / 9.0
    out = []
    for k in range(6):
        a = math.radians(200 + 28 * k)
        rr = 20 + 70 * d.ease_out(t)
        px, py = x + rr * math.cos(a), 100 + rr * 0.6 * math.sin(a) + 40 * t * t
        if pixel:
            s = 12 * (1 - t) + 3
            out.append("<rect x='%s' y='%s' width='%s' height='%s' fill='%s' stroke='%s' stroke-width='2'/>" % (
                d.f(px - s / 2), d.f(py - s / 2), d.f(s), d.f(s), g["dust"][0], OUTLINE))
        else:
            out.append(d.puff(px, py, 14 + 10 * t, fill=g["dust"][0], shade=g["dust"][1], alpha=1 - t, seed=k))
    if not pixel:
        out.append(d.speed_lines(x, 60, 50, 80 + 30 * t, 7, 200, color="#fffaf0", width=3, alpha=1 - t, seed=2))
    return "".join(out)


def rebound(name):
    g = GROUNDS[name]
    pixel = g["kind"] == "pixel"

    def frame(i):
        h = 300
        x, y, squash = _ball_path(i)
        inner = _ground(g, h)
        for f, lx in LANDINGS:
            inner += _splash(g, lx, i - f, pixel)
        shadow = d.ellipse(x, 102, 40 * (0.5 + 0.5 * (y + 300) / 370), 8, fill=OUTLINE, alpha=0.3)
        r = 38
        b = ball(0, 0, r, -12 * i * (1 if i < LANDINGS[-1][0] else 2), pixel)
        placed = "<g transform='translate(%s %s) scale(%s %s)'>%s</g>" % (
            d.f(x), d.f(y + r * (1 - squash) - r + 34), d.f(2 - squash), d.f(squash), b)
        return "<g transform='rotate(3)'>%s</g>" % (inner + shadow + placed)
    return frame


def names():
    return ["passerelle", "trajectoireBalle"] + list(GROUNDS)


def build():
    lib = d.new_lib("movies")
    d.clip(lib, "passerelle", PASS_FRAMES, BOX, passerelle)
    d.clip(lib, "trajectoireBalle", FLIGHT_FRAMES, BOX, flight,
           labels=[(FLIGHT_LOOP[0], "LoopBegin"), (FLIGHT_LOOP[1], "LoopEnd")], mask=FLIGHT_PANEL.mask,
           over=FLIGHT_PANEL.frame)
    for name in GROUNDS:
        d.clip(lib, name, REBOUND_FRAMES, BOX, rebound(name), mask=REBOUND_PANEL.mask, over=REBOUND_PANEL.frame)
    return lib
