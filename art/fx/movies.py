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


# ------------------------------------------------------------------------------ passerelle


def passerelle(lib):
    """Speed lines rush to the centre, a shock ring runs out, a burst grows until it fills the screen."""
    n = PASS_FRAMES
    rnd = d.rng("passerelle")
    rays = []
    for j in range(40):
        a = 2 * math.pi * j / 40 + rnd.random() * 0.1
        w = rnd.uniform(0.012, 0.035)
        rays.append(path(d.poly([(900 * math.cos(a - w), 900 * math.sin(a - w)), (100 * math.cos(a), 100 * math.sin(a)),
                                 (900 * math.cos(a + w), 900 * math.sin(a + w))]), fill="#fffaf0" if j % 3 else "#ffd84a"))
    lines = d.shape(lib, "passerelle_rays", "".join(rays), BOX)
    ring = d.shape(lib, "passerelle_ring", d.ring(0, 0, 90, 56, "#fffaf0", 8), (-100, -66, 200, 132))
    burst = d.shape(lib, "passerelle_burst", d.burst(0, 0, 60, n=16, inner=0.72, seed=4, fill="#ffd84a", width=3)
                    + d.burst(0, 0, 51, n=16, inner=0.75, seed=6, fill="#fff6d8", stroke=None), (-80, -80, 160, 160))
    white = d.shape(lib, "passerelle_white", "<rect x='-560' y='-340' width='1120' height='680' fill='#fffaf0'/>",
                    BOX)

    def t(i):
        return i / (n - 1.0)

    layers = [
        d.keyed(lines, n, lambda i: {"scaleX": 5.5 - 4.5 * d.ease_in(min(t(i) * 1.6, 1)),
                                     "scaleY": 5.5 - 4.5 * d.ease_in(min(t(i) * 1.6, 1)),
                                     "alpha": 0.9}),
        d.keyed(ring, n, lambda i: {"scaleX": 0.7 + 7 * d.ease_out(t(i)), "scaleY": 0.7 + 7 * d.ease_out(t(i)),
                                    "alpha": 1 - 0.6 * t(i)}),
        d.keyed(burst, n, lambda i: {"scaleX": 0.5 + 12 * d.ease_in(d.ramp(t(i), 0.2, 1.0)),
                                     "scaleY": 0.5 + 12 * d.ease_in(d.ramp(t(i), 0.2, 1.0)),
                                     "rotation": 20 * t(i)}),
        d.keyed(white, n, lambda i: {"alpha": (t(i) - 0.8) / 0.2} if t(i) > 0.8 else None),
    ]
    lib["symbols"]["passerelle"] = {"frames": n, "layers": layers}


# ------------------------------------------------------------------------------ ball flight


def flight(lib):
    """The ball rides in the middle of a tilted panel while the sky streams past; it comes in from
    the right and leaves to the left. Everything is placed by keys over a few drawings."""
    n, (b, e) = FLIGHT_FRAMES, FLIGHT_LOOP
    tilt = -4
    h = PANEL_H / 2
    sky = d.shape(lib, "flight_sky", "<rect x='-546' y='%s' width='1092' height='%s' fill='#7cc4ee'/>"
                  "<rect x='-546' y='%s' width='1092' height='%s' fill='#a8dcf6'/>" % (
                      d.f(-h), d.f(2 * h), d.f(h * 0.2), d.f(h * 0.8)), BOX)
    cloud = d.shape(lib, "flight_cloud", d.puff(0, 0, 50, fill="#ffffff", shade="#d8ecf6", seed=5, lobes=6),
                    (-70, -50, 140, 100))
    streak = d.shape(lib, "flight_streak", path("M0 0 L200 0", stroke="#ffffff", width=3, alpha=0.7),
                     (-4, -4, 208, 8))
    trail = "".join(circle(30 + 22 * k, 0, 40 - 6 * k, fill="#fff4d0", alpha=0.45 - 0.07 * k) for k in range(6))
    trail += "".join(path("M40 %s L%s %s" % (d.f(y), d.f(40 + ln), d.f(y)), stroke=OUTLINE, width=4)
                     + path("M40 %s L%s %s" % (d.f(y), d.f(40 + ln), d.f(y)), stroke="#fffaf0", width=2)
                     for y, ln in ((-26, 110), (0, 170), (26, 110)))
    trail_shape = d.shape(lib, "flight_trail", trail, (-10, -50, 240, 100))
    ball_shape = d.shape(lib, "flight_ball", ball(0, 0, 48), (-56, -56, 112, 112))

    def phase(i):
        return (i - b) / float(e - b)

    def ball_x(i):
        if i < b:
            return 620 - 620 * d.ease_out(i / float(b))
        if i > e:
            return -620 * d.ease_in((i - e) / float(n - 1 - e))
        return 0

    at, opened = _unrolling_panel(_flight_opening, tilt)

    content = [d.keyed(sky, n, opened(lambda i: at(0, 0)))]
    rnd = d.rng("sky")
    for k in range(8):
        x0, y, s, speed = rnd.uniform(0, 1400), rnd.uniform(-h * 0.45, h * 0.45), rnd.uniform(0.5, 0.9), rnd.choice((1, 2))
        content.append(d.keyed(cloud, n, opened(lambda i, x0=x0, y=y, s=s, sp=speed: at(
            (x0 + 700 * phase(i) * sp) % 1400 - 700, y, scaleX=s, scaleY=s))))
    for k in range(10):
        x0, y = rnd.uniform(0, 1400), rnd.uniform(-h * 0.8, h * 0.8)
        content.append(d.keyed(streak, n, opened(lambda i, x0=x0, y=y: at((x0 + 1400 * phase(i)) % 1400 - 800, y))))
    content.append(d.keyed(trail_shape, n, opened(lambda i: at(ball_x(i), -10 * math.sin(2 * math.pi * phase(i))))))
    content.append(d.keyed(ball_shape, n, opened(lambda i: at(ball_x(i), -10 * math.sin(2 * math.pi * phase(i)),
                                                               rotation=-720 * phase(i)))))
    frame = d.shape(lib, "flight_frame", "<rect x='-546' y='-100' width='1092' height='200' fill='none' stroke='%s' "
                    "stroke-width='9'/>" % OUTLINE, (-560, -110, 1120, 220))
    over = d.keyed(frame, n, opened(lambda i: at(0, 0, scaleY=h / 100.0)))
    lib["symbols"]["trajectoireBalle"] = {"frames": n, "labels": [[b, "LoopBegin"], [e, "LoopEnd"]],
                                          "layers": content + [over]}


def _unrolling_panel(opening_of, tilt):
    """`at` places a key in a panel that unrolls from its middle line as it opens (None while it is
    shut); `opened` wraps a frame's placements so that `at` knows how far the panel is open then."""
    opening = {}

    def at(x, y, **kw):
        o = opening["now"]
        if o < 0.02:
            return None
        x, y = d.rotate(x, y * o, tilt)
        return dict(kw, x=x, y=y, scaleY=kw.get("scaleY", 1) * o, rotation=kw.get("rotation", 0) + tilt)

    def opened(place):
        def wrapped(i):
            opening["now"] = opening_of(i)
            return place(i)
        return wrapped

    return at, opened


def _flight_opening(i):
    return d.ease_out(min((i + 1) / 5.0, 1)) * (1 - d.ease_in(d.ramp(i, FLIGHT_FRAMES - 5, FLIGHT_FRAMES - 1)))


def _rebound_opening(i):
    return d.ease_out(min((i + 1) / 4.0, 1)) * (1 - d.ease_in(d.ramp(i, REBOUND_FRAMES - 4, REBOUND_FRAMES - 1)))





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
    pts = [(0, -600, -150)] + [(f, x, 70) for f, x in LANDINGS]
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
    """The landing place, filling the panel: sky above the ground line at y = 100."""
    out = ["<rect x='-546' y='%s' width='1092' height='%s' fill='%s'/>" % (d.f(-h), d.f(2 * h), g["sky"])]
    gy = 100
    out.append("<rect x='-546' y='%s' width='1092' height='%s' fill='%s'/>" % (d.f(gy), d.f(h - gy), g["ground"]))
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


def rebound(lib, name):
    """The ball drops in from the upper left, bounces twice to the right kicking up the ground, and
    rolls out; the ground is one drawing, the rest is placed by keys."""
    g = GROUNDS[name]
    pixel = g["kind"] == "pixel"
    n, tilt, half = REBOUND_FRAMES, 3, 210
    ground = d.shape(lib, name + "_ground", _ground(g, half), BOX)
    r = 52
    ball_shape = d.shape(lib, "rebound_ball_pixel" if pixel else "rebound_ball", ball(0, 0, r, 0, pixel),
                         (-r - 6, -r - 6, 2 * r + 12, 2 * r + 12))
    shadow = d.shape(lib, "rebound_shadow", d.ellipse(0, 0, 40, 8, fill=OUTLINE, alpha=0.3), (-42, -10, 84, 20))
    if pixel:
        bit = "<rect x='-7' y='-7' width='14' height='14' fill='%s' stroke='%s' stroke-width='2'/>" % (g["dust"][0],
                                                                                                      OUTLINE)
        dust = d.shape(lib, name + "_dust", bit, (-9, -9, 18, 18))
    else:
        dust = d.shape(lib, name + "_dust", d.puff(0, 0, 16, fill=g["dust"][0], shade=g["dust"][1], seed=2),
                       (-22, -18, 44, 36))
    lines = d.shape(lib, "rebound_lines", d.speed_lines(0, 0, 50, 90, 7, 200, color="#fffaf0", width=3, seed=2),
                    (-100, -100, 200, 200))

    at, opened = _unrolling_panel(_rebound_opening, tilt)

    def landing(i):
        """The landing being kicked up at frame i and its age in frames, or None."""
        for f, lx in reversed(LANDINGS):
            if 0 <= i - f < 8:
                return lx, i - f
        return None

    def ball_place(i):
        x, y, squash = _ball_path(i)
        spin = -12 * i * (1 if i < LANDINGS[-1][0] else 2)
        return at(x, y + r * (1 - squash) - r + 32, scaleX=2 - squash, scaleY=squash, rotation=0 if pixel else spin)

    def dust_place(k):
        def place(i):
            got = landing(i)
            if got is None:
                return None
            lx, age = got
            t = age / 8.0
            a = math.radians(200 + 28 * k)
            rr = 20 + 70 * d.ease_out(t)
            s = (1 - t) * 0.9 + 0.3 if pixel else 0.9 + 0.7 * t
            return at(lx + rr * math.cos(a), 100 + rr * 0.6 * math.sin(a) + 40 * t * t, scaleX=s, scaleY=s,
                      alpha=1 - t)
        return place

    content = [d.keyed(ground, n, opened(lambda i: at(0, 0)))]
    content.append(d.keyed(shadow, n, opened(lambda i: at(_ball_path(i)[0], 102, scaleX=0.5 + 0.5 * (
        _ball_path(i)[1] + 300) / 370.0))))
    for k in range(6):
        content.append(d.keyed(dust, n, opened(dust_place(k))))
    if not pixel:
        content.append(d.keyed(lines, n, opened(lambda i: None if landing(i) is None else at(
            landing(i)[0], 60, scaleX=1 + 0.4 * landing(i)[1] / 8.0, scaleY=1 + 0.4 * landing(i)[1] / 8.0,
            alpha=1 - landing(i)[1] / 8.0))))
    content.append(d.keyed(ball_shape, n, opened(ball_place)))
    frame = d.shape(lib, "rebound_frame", "<rect x='-546' y='-100' width='1092' height='200' fill='none' "
                    "stroke='%s' stroke-width='9'/>" % OUTLINE, (-560, -110, 1120, 220))
    over = d.keyed(frame, n, opened(lambda i: at(0, 0, scaleY=half / 100.0)))
    lib["symbols"][name] = {"frames": n, "layers": content + [over]}


def names():
    return ["passerelle", "trajectoireBalle"] + list(GROUNDS)


def build():
    lib = d.new_lib("movies")
    passerelle(lib)
    flight(lib)
    for name in GROUNDS:
        rebound(lib, name)
    return lib
