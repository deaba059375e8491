"""The cut-scene illustrations, the cheerleaders' period screens and the versus screen.

Illustrations are comic panels over the whole stage, centred on its middle (x -512..512,
y -300..300). Their character figures are groups of the character art's parts ("cig_<n>", or
"Cig_01" in a one-figure panel) showing one frame "cg_<skin id>" per skin, "cg_0" being the
blank figure; their colour zones take each character's colours at run time. A cut scene lasts as
many frames as its clip has, on the real clock. Figures are drawn facing screen left; a figure
placed with a negative horizontal scale faces right. Unmirrored, the first character stands on
the left facing right and the ball travels to the right.
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "characters"))

import anims  # noqa: E402
import classes  # noqa: E402
import illustrations  # noqa: E402
import parts as cparts  # noqa: E402
from anims import P, READY, STAND  # noqa: E402
from part import Part, emit  # noqa: E402

import draw as d  # noqa: E402
import movies  # noqa: E402
import words  # noqa: E402
from draw import OUTLINE, circle, ellipse, group, path  # noqa: E402

BOX = (-560, -340, 1120, 680)
FIG = 2.5          # figures are drawn at FIG x the repository's illustration size
FEET = 250         # the ground line of a panel

CROUCH, LUNGE, HOP, REACH = anims.CROUCH, anims.LUNGE, anims.HOP, anims.REACH
POSES = {
    "brawlA": P(READY, yaw=25, pitch=22, dz=6, sy=18, lsf=95, lsa=20, le=5, rsf=-20, rsa=30, re=90, lhf=35, lk=25,
                rhf=-25, rk=30, hp=-10),
    "brawlB": P(READY, pitch=-18, sp=-10, dy=-2, lsf=60, lsa=40, le=90, rsf=70, rsa=35, re=110, hp=-28, hr=12, lhf=-10,
                rhf=20, rk=25),
    "tackle": P(LUNGE, dz=14, dy=-6, pitch=52, lk=35, rhf=-35, rk=55),
    "tackled": P(STAND, pitch=-34, sp=-16, dy=4, dx=6, lsf=150, lsa=70, le=30, rsf=120, rsa=80, re=40, hp=-30, hr=18,
                 lhf=40, lk=60, rhf=-10, rk=20, lft=-20),
    "dodge": P(HOP),
    "lungeMiss": P(LUNGE, dz=18, dy=-8, pitch=62, lk=30, rhf=-40, rk=60, hp=-20),
    "throw": anims.ANIMS["AnimLancerCutsine"]["keys"][3][1],
    "catch": P(REACH, lsf=120, rsf=118, le=50, re=55, hp=-14),
    "fumble": P(STAND, pitch=-20, sp=-12, dy=2, lsf=140, lsa=60, le=60, rsf=100, rsa=70, re=70, hp=-35, hr=-14,
                lhf=-15, rhf=25, rk=30),
    "touchdown": anims.POSES["AnimStatiquePos04"],
    "intercept": P(HOP, roll=-12, lsf=170, lsa=40, le=10, rsf=60, rsa=80, re=40),
    "cheer": P(STAND, lsf=170, lsa=35, le=20, rsf=165, rsa=35, re=25, hp=-12, dy=2, lhf=8, rhf=-8),
}
MOODS = {"brawlA": "shout", "brawlB": "hurt", "tackle": "shout", "tackled": "hurt", "dodge": "joy",
         "lungeMiss": "shout", "throw": "shout", "catch": "joy", "fumble": "hurt", "touchdown": "joy",
         "intercept": "joy", "cheer": "joy"}
BALL_POSES = {"throw", "catch", "touchdown", "intercept", "cheer"}


# Every skin a figure can show: the class skins, ORVANE's two other masks (a class order puts them
# on during a turn) and the heroes.
SKIN_IDS = ([classes.skin_id(c, g) for c in range(1, 17) for g in (classes.MALE, classes.FEMALE)]
            + list(illustrations.HEROES))


def figure_group(lib, pose):
    """The group symbol of one pose: "cg_0" the blank figure, then one frame for every skin."""
    name = "Figure_" + pose
    if name in lib["symbols"]:
        return name
    per_frame = []
    labels = [[0, "cg_0"]]
    for f, sid in enumerate(SKIN_IDS, start=1):
        labels.append([f, "cg_%d" % sid])
        keys = illustrations.posed_layers(sid, POSES[pose], MOODS[pose], "s%d_" % sid, pose in BALL_POSES)
        per_frame.append([k for k in keys if pose in BALL_POSES or k["symbol"] != "IllustrationBall"])
    layers = [{"keys": [{"frame": 0, "duration": 1, "symbol": "BlankFigure", "name": "blank"}]}]
    for li in range(max(len(x) for x in per_frame)):
        layers.append({"keys": [dict(lay[li], frame=f, duration=1) for f, lay in enumerate(per_frame, start=1)
                                if li < len(lay)]})
    lib["symbols"][name] = {"base": "BrellumerIllustrationGroup", "frames": len(SKIN_IDS) + 1, "labels": labels,
                            "layers": layers, "actions": [[0, "stop"]]}
    return name


def figure_key(lib, pose, x, name, mirror=False, scale=FIG, y=FEET):
    return {"frame": 0, "symbol": figure_group(lib, pose), "name": name, "x": x, "y": y,
            "scaleX": -scale if mirror else scale, "scaleY": scale}


# ------------------------------------------------------------------------------ backgrounds


def backdrop(colors, seed, focus=(0, 0), pulse=0.0):
    """A comic background: two-tone rays from the point of action, halftone dots, a dark frame."""
    c0, c1 = colors
    out = ["<rect x='-560' y='-340' width='1120' height='680' fill='%s'/>" % c0]
    n = 22
    fx, fy = focus
    for k in range(n):
        if k % 2:
            continue
        a0 = 2 * math.pi * k / n + pulse
        a1 = 2 * math.pi * (k + 1) / n + pulse
        out.append(path(d.poly([(fx, fy), (fx + 1400 * math.cos(a0), fy + 1400 * math.sin(a0)),
                                (fx + 1400 * math.cos(a1), fy + 1400 * math.sin(a1))]), fill=c1))
    rnd = d.rng("dots%d" % seed)
    dots = []
    for k in range(90):
        x, y = rnd.uniform(-540, 540), rnd.uniform(-320, 320)
        r = 3 + 5 * (abs(x - fx) + abs(y - fy)) / 900.0
        dots.append(circle(x, y, r, fill="#ffffff"))
    out.append(group("".join(dots), 0.18))
    return "".join(out)


def speed_layer(lib, frames, focus=(0, 0), color="#fffaf0"):
    """Speed lines closing in on the point of action, trembling from frame to frame."""
    out = []
    rnd = d.rng("speed")
    for k in range(36):
        a = 2 * math.pi * k / 36 + rnd.random() * 0.08
        r0 = 430 + 60 * rnd.random()
        w = 0.018 + 0.02 * rnd.random()
        out.append(path(d.poly([(r0 * math.cos(a), r0 * math.sin(a)), (1300 * math.cos(a - w), 1300 * math.sin(a - w)),
                                (1300 * math.cos(a + w), 1300 * math.sin(a + w))]), fill=color, alpha=0.85))
    sname = d.shape(lib, "speedLines", "".join(out), (-1320, -1320, 2640, 2640))
    return d.keyed(sname, frames, lambda i: {"x": focus[0], "y": focus[1], "scaleX": 1 + 0.05 * (i // 2 % 2),
                                             "scaleY": 1 + 0.05 * (i // 2 % 2), "rotation": 1.5 * (i // 2 % 3)})


def border():
    """The panel's frame, drawn over everything inside the 1024 by 600 stage: a white gutter at
    the edge and a thick outline."""
    return ("<rect x='-524' y='-312' width='1048' height='624' fill='none' stroke='#fffaf0' stroke-width='36'/>"
            "<rect x='-500' y='-288' width='1000' height='576' fill='none' stroke='%s' stroke-width='12'/>" % OUTLINE)


def shape(lib, name, markup):
    lib["shapes"][name] = {"svg": d.document(markup, BOX)}
    return name


def frames_layer(lib, name, frames, fn, cycle=None):
    """One shape a frame; with `cycle`, the first `cycle` drawings repeat."""
    keys, seen, drawn = [], {}, {}
    for i in range(frames):
        k = i % cycle if cycle else i
        if k not in drawn:
            body = fn(k)
            if body and body not in seen:
                seen[body] = shape(lib, "%s_f%d" % (name, k), body)
            drawn[k] = seen.get(body) if body else None
        sname = drawn[k]
        if sname is None:
            continue
        if keys and keys[-1]["shape"] == sname and keys[-1]["frame"] + keys[-1]["duration"] == i:
            keys[-1]["duration"] += 1
        else:
            keys.append({"frame": i, "duration": 1, "shape": sname})
    return {"keys": keys}


def ball_shape(lib):
    if "CutBall" not in lib["symbols"]:
        shape(lib, "cutBall", movies.ball(0, 0, 22))
        lib["symbols"]["CutBall"] = {"base": "Sprite", "layers": [{"keys": [{"frame": 0, "shape": "cutBall"}]}]}
    return "CutBall"


def push(key, frames, grow=0.06, drift=(0, 0)):
    """Two keys of one figure: a slow push towards the camera over the clip."""
    a = dict(key, duration=frames - 1, tween="out")
    b = dict(key, frame=frames - 1, duration=1)
    for f in ("scaleX", "scaleY"):
        b[f] = round(key[f] * (1 + grow), 3)
    b["x"] = key["x"] + drift[0]
    b["y"] = key["y"] + drift[1]
    return [a, b]


# ------------------------------------------------------------------------------ the mervok of the tutorial

WOOL, WOOL_DARK, HIDE, HORN = "#efe6d2", "#cbbf9f", "#6b4a3a", "#d8b878"


def mervok(dazed):
    """The tutorial's woolly grazer, big, facing left; dazed after losing, grinning after winning."""
    out = []
    for x in (-60, -20, 40, 80):
        out.append(path(d.poly([(x - 9, -60), (x + 9, -60), (x + 7, 0), (x - 7, 0)]), fill=HIDE, stroke=OUTLINE,
                        width=3))
        out.append(ellipse(x, -2, 12, 6, fill="#3a2a20", stroke=OUTLINE, width=2))
    body = d.puff(10, -110, 110, fill=WOOL, shade=WOOL_DARK, seed=8, lobes=9)
    out.append(body)
    hx, hy = -100, -150
    out.append(ellipse(hx, hy, 46, 40, fill=HIDE, stroke=OUTLINE, width=3))
    out.append(ellipse(hx - 26, hy + 14, 22, 17, fill="#8a6a5a", stroke=OUTLINE, width=2.5))
    out.append(circle(hx - 36, hy + 12, 3.5, fill=OUTLINE) + circle(hx - 22, hy + 14, 3.5, fill=OUTLINE))
    for side in (-1, 1):
        out.append(path("M%s %s q%s -40 %s -20 q%s 10 %s 28" % (d.f(hx + 14 * side), d.f(hy - 30), d.f(30 * side),
                                                               d.f(52 * side), d.f(10 * side), d.f(-18 * side)),
                        fill=HORN, stroke=OUTLINE, width=3))
    out.append(d.puff(hx + 10, hy - 36, 26, fill=WOOL, shade=WOOL_DARK, seed=3, lobes=5))
    if dazed:
        for ex in (hx - 20, hx + 8):
            out.append(path("M%s %s l10 10 m0 -10 l-10 10" % (d.f(ex - 5), d.f(hy - 10)), stroke=OUTLINE, width=3.5))
        out.append(path("M%s %s q8 -6 16 0" % (d.f(hx - 36), d.f(hy + 28)), stroke=OUTLINE, width=3))
        for k in range(3):
            a = math.radians(120 * k + 20)
            out.append(d.star(hx + 40 * math.cos(a), hy - 60 + 12 * math.sin(a), 13, rot=20 * k))
    else:
        for ex in (hx - 20, hx + 8):
            out.append(ellipse(ex, hy - 6, 7, 9, fill="#ffffff", stroke=OUTLINE, width=2.5)
                       + circle(ex - 2, hy - 5, 3.5, fill=OUTLINE))
        out.append(path("M%s %s q18 18 36 -2 Z" % (d.f(hx - 44), d.f(hy + 24)), fill="#fffaf0", stroke=OUTLINE,
                        width=3))
        out.append(path("M%s %s l12 -4 l-12 -4" % (d.f(hx - 8), d.f(hy - 22)), stroke=OUTLINE, width=3))
    return "".join(out)


# ------------------------------------------------------------------------------ the scenes


def impact(lib, frames, x, y, at, scale=1.0, colors=("#fff7b8", "#ff9a2a"), seed=3):
    """The comic burst of a blow at (x, y), bursting out at frame `at` and fading."""
    r = 120
    drawing = (d.burst(0, 0, r * 1.2, n=13, inner=0.58, seed=seed, fill=colors[1], width=5)
               + d.burst(0, 0, r * 0.78, n=11, inner=0.6, seed=seed + 1, fill=colors[0], stroke=None)
               + d.speed_lines(0, 0, r * 1.3, r * 2.1, 14, 10, width=5, seed=seed))
    sname = d.shape(lib, "impact_%d_%s" % (seed, colors[1][1:]), drawing, (-280, -280, 560, 560))

    def place(i):
        t = (i - at) / 10.0
        if t < 0 or t > 2.6:
            return None
        g = d.ease_out(min(t * 1.6, 1)) * scale
        k = (70 + 50 * g) / 120.0
        return {"x": x, "y": y, "scaleX": k * scale, "scaleY": k * scale, "alpha": 1 - d.ramp(t, 1.6, 2.6),
                "rotation": 6 * t}
    return d.keyed(sname, frames, place)


def fight_scene(lib, name, frames, colors, poses, word, mervok_side=None, mervok_dazed=True, whoosh=False):
    """Two figures facing each other, cig_1 on the left facing right, the blow in the middle."""
    layers = [{"keys": [{"frame": 0, "duration": frames, "shape": shape(lib, name + "_bg", backdrop(colors, len(name),
                                                                                                   (0, -60)))}]},
              speed_layer(lib, frames, (0, -60))]
    left, right = poses
    layers.append({"keys": push(figure_key(lib, left[0], -200 + left[1], "cig_1", mirror=True), frames,
                                drift=(20, 0))})
    if mervok_side:
        keys = [{"frame": 0, "duration": frames - 1, "tween": "out", "shape": shape(lib, name + "_mervok",
                                                                                     mervok(mervok_dazed)),
                 "x": 270, "y": FEET, "scaleX": 1.45, "scaleY": 1.45},
                {"frame": frames - 1, "shape": name + "_mervok", "x": 255, "y": FEET, "scaleX": 1.55, "scaleY": 1.55}]
        layers.append({"keys": keys})
    else:
        layers.append({"keys": push(figure_key(lib, right[0], 200 + right[1], "cig_2"), frames, drift=(-20, 0))})
    at = 6
    if whoosh:
        layers.append(whoosh_layer(lib, frames))
    else:
        layers.append(impact(lib, frames, 10, -90, at))
    layers.append(word_layer(lib, frames, word, at))
    layers.append({"keys": [{"frame": 0, "duration": frames, "shape": shape(lib, "border_" + name, border())}]})
    lib["symbols"][name] = {"base": "BrellumerIllustration", "frames": frames, "layers": layers}


def whoosh_layer(lib, frames):
    """Arcs of the dodge sweeping round the dodger, fading."""
    out = []
    for k in range(4):
        pts = d.arc(0, 0, 170 + 22 * k, 110 + 12 * k, 160, 300, 14)
        out.append(d.stroke_line(pts, "#fffaf0" if k % 2 else "#ffe69a", 7 - k))
    sname = d.shape(lib, "whooshArcs", "".join(out), (-280, -170, 560, 200))

    def place(i):
        t = i / (frames - 1.0)
        if t > 0.6:
            return None
        return {"x": -40, "y": -90, "rotation": -40 + 40 * d.ease_out(min(t * 3, 1)), "alpha": 1 - d.ramp(t, 0.3, 0.6)}
    return d.keyed(sname, frames, place)


def word_layer(lib, frames, word, at):
    """The panel's shout: it slams in at frame `at`, overshoots and settles."""
    sname = d.shape(lib, "word_" + "".join(c for c in word if c.isalpha()),
                    words.lettering(word, 70, "#ffd84a", stroke_w=2.4, light="#fff6c0"), (-420, -70, 840, 140))
    # The word stands in a lettering symbol, which turns its letters back when the panel is mirrored.
    lettering = "Lettering_" + sname
    lib["symbols"][lettering] = {"base": "IllustrationLettering", "frames": 1,
                                 "layers": [{"keys": [{"frame": 0, "duration": 1, "shape": sname}]}]}

    def place(i):
        if i < at:
            return None
        t = (i - at) / 8.0
        # At its fullest the word stays clear of the panel's frame, and settles above the face.
        s = 0.4 + 0.75 * d.ease_out(min(t, 1)) - 0.15 * d.ease_out(d.ramp(t, 1, 1.6))
        return {"x": 0, "y": -215, "scaleX": s, "scaleY": s}
    return d.keyed(lettering, frames, place, kind="symbol")


def solo_scene(lib, name, frames, colors, pose, mirror, x, focus, extra=None, word=None, ball_path=None):
    layers = [{"keys": [{"frame": 0, "duration": frames, "shape": shape(lib, name + "_bg",
                                                                        backdrop(colors, len(name), focus))}]},
              speed_layer(lib, frames, focus)]
    extra = extra or {}
    layers += extra.get("under", [])
    layers.append({"keys": push(figure_key(lib, pose, x, "Cig_01", mirror=mirror), frames, 0.08)})
    if ball_path:
        trail = d.shape(lib, "ballTrail", "".join(circle(-26 * (k + 1), 0, 30 - 4 * k, fill="#fff4d0",
                                                         alpha=0.5 - 0.08 * k) for k in range(5)), (-170, -34, 200, 68))

        def trail_place(i):
            pos, before = ball_path(i), ball_path(i - 1) if i else None
            if not pos or not before:
                return None
            return {"x": pos[0], "y": pos[1], "rotation": math.degrees(math.atan2(pos[1] - before[1], pos[0] - before[0])),
                    "scaleX": 1.6, "scaleY": 1.6}
        layers.append(d.keyed(trail, frames, trail_place))
        keys = []
        for i in range(frames):
            pos = ball_path(i)
            if pos:
                keys.append({"frame": i, "duration": 1, "symbol": ball_shape(lib), "name": "flyingBall",
                             "x": round(pos[0], 1), "y": round(pos[1], 1), "rotation": round(pos[2], 1),
                             "scaleX": 1.6, "scaleY": 1.6})
        layers.append({"keys": keys})
    layers += extra.get("over", [])
    if word:
        layers.append(word_layer(lib, frames, word, 4))
    layers.append({"keys": [{"frame": 0, "duration": frames, "shape": shape(lib, "border_" + name, border())}]})
    lib["symbols"][name] = {"base": "BrellumerIllustration", "frames": frames, "layers": layers}


def glint(lib, frames, x, y, at):
    sname = d.shape(lib, "glint", d.sparkle(0, 0, 60, fill="#fff6c0"), (-64, -64, 128, 128))
    return d.keyed(sname, frames, lambda i: None if not at <= i < at + 12 else {
        "x": x, "y": y, "scaleX": 1 - (i - at) / 12.0, "scaleY": 1 - (i - at) / 12.0, "rotation": 8 * (i - at)})


def _fan(x, y, skin, shirt, arm_up):
    """One cheering fan, both arms up."""
    out = [path(d.poly([(x - 30, y + 100), (x - 24, y + 20), (x + 24, y + 20), (x + 30, y + 100)]), fill=shirt,
                stroke=OUTLINE, width=3)]
    for side in (-1, 1):
        out.append(d.stroke_line([(x + side * 20, y + 28), (x + side * 36, y - 20 - arm_up * (side + 1) * 6)], skin, 9))
    out.append(circle(x, y, 24, fill=skin, stroke=OUTLINE, width=3))
    out.append(path("M%s %s q10 10 20 0" % (d.f(x - 10), d.f(y + 4)), fill="#7a2a1a", stroke=OUTLINE, width=2))
    out.append(circle(x - 8, y - 6, 2.6, fill=OUTLINE) + circle(x + 8, y - 6, 2.6, fill=OUTLINE))
    return "".join(out)


def crowd(lib, kind, frames):
    """Rows of cheering fans (or happy grazers) behind the hero, bobbing."""
    rnd = d.rng("crowd" + kind)
    layers = []
    if kind == "fans":
        back = "<rect x='-560' y='-340' width='1120' height='680' fill='#f0b84a'/>" + d.speed_lines(
            0, -80, 200, 900, 30, 0, color="#ffd87a", width=30, seed=4)
        layers.append(d.keyed(d.shape(lib, "fansBack", back, BOX), frames, lambda i: {}))
        for row in range(3):
            y = -140 + row * 110
            fans = []
            for k in range(14):
                x = -560 + k * 85 + (40 if row % 2 else 0) + rnd.uniform(-10, 10)
                shirt = ["#e8431f", "#3fa7e8", "#5ccf4a", "#b04ad0", "#ffd23a", "#ff8ad0"][rnd.randint(0, 5)]
                skin = ["#ffce93", "#724d32", "#f2aa62", "#bf8f42", "#eabe96"][rnd.randint(0, 4)]
                fans.append(_fan(x, y, skin, shirt, k % 2))
                if rnd.random() < 0.25:
                    fans.append(path(d.poly([(x + 34, y - 30), (x + 34, y - 90), (x + 90, y - 70)]),
                                     fill=["#e8431f", "#3fa7e8", "#ffd23a"][k % 3], stroke=OUTLINE, width=3))
            sname = d.shape(lib, "fansRow%d" % row, "".join(fans), (-600, y - 100, 1200, 240))
            layers.append(d.keyed(sname, frames, lambda i, row=row: {"y": -abs(math.sin(i * 0.5 + row)) * 10}))
    else:
        back = ("<rect x='-560' y='-340' width='1120' height='680' fill='#9ad0ee'/>"
                "<rect x='-560' y='60' width='1120' height='300' fill='#6fae3e'/>"
                + d.puff(-380, -220, 60, fill="#ffffff", shade="#d8ecf6", seed=2, lobes=6)
                + d.puff(330, -250, 50, fill="#ffffff", shade="#d8ecf6", seed=3, lobes=6))
        layers.append(d.keyed(d.shape(lib, "meadowBack", back, BOX), frames, lambda i: {}))
        grazer = d.shape(lib, "happyGrazer", mervok(False), (-200, -260, 340, 270))
        for k in range(5):
            x = -420 + k * 210
            layers.append(d.keyed(grazer, frames, lambda i, k=k, x=x: {
                "x": x, "y": 160 - abs(math.sin(i * 0.45 + k * 1.3)) * 26, "scaleX": -0.7 if k % 2 else 0.7,
                "scaleY": 0.7}))
    return layers


def confetti(lib, frames, seed="c"):
    """Confetti falling and turning over the panel: six little cards placed by keys."""
    rnd = d.rng(seed)
    cols = ["#e8431f", "#3fa7e8", "#5ccf4a", "#ffd23a", "#b04ad0", "#ffffff"]
    cards = [d.shape(lib, "confetti%d" % k, "<rect x='-6' y='-3.5' width='12' height='7' fill='%s' stroke='%s' "
                     "stroke-width='1.4'/>" % (c, OUTLINE), (-8, -5, 16, 10)) for k, c in enumerate(cols)]
    layers = []
    for k in range(36):
        x0, speed, ph, spin = rnd.uniform(-540, 540), rnd.uniform(9, 20), rnd.random(), rnd.uniform(8, 20)
        layers.append(d.keyed(cards[k % len(cards)], frames, lambda i, x0=x0, sp=speed, ph=ph, spin=spin: {
            "x": x0 + 20 * math.sin(i * 0.3 + ph * 6), "y": -340 + (ph * 700 + i * sp) % 700,
            "rotation": i * spin, "scaleY": abs(math.cos(i * 0.25 + ph * 6)) * 0.8 + 0.2}))
    return layers


def _zones_take_group_colours(lib):
    """Every colour zone of the figures takes its group's colours (a part's second zone of one
    index, "..._2", included)."""
    for sym in lib["symbols"].values():
        if sym.get("base") == "AdvancedColoredSprite":
            sym["base"] = "ColorizableIllustrationElement"


def illustration_library():
    lib = d.new_lib("cutscene_illustration")
    lib["frameRate"] = anims.FPS
    for sid in SKIN_IDS:
        illustrations.figure_parts(sid, lib, "s%d_" % sid)
    _zones_take_group_colours(lib)
    illustrations._ball(lib)
    illustrations.blank_figure(lib)

    fights = 55
    fight_scene(lib, "Illustration_Terre_Terre", fights, ("#c8782a", "#e8a04a"), (("brawlA", 30), ("brawlA", -30)),
                "BOOM!")
    fight_scene(lib, "Illustration_Terre_Feu", fights, ("#b8582a", "#e88a3a"), (("tackle", 40), ("tackled", 10)),
                "BAM!")
    fight_scene(lib, "Illustration_Feu_Terre", fights, ("#e8532a", "#ff9a3a"), (("dodge", -20), ("lungeMiss", 0)),
                "WHOOSH!", whoosh=True)
    fight_scene(lib, "Illustration_Tuto_Terre_Feu", fights, ("#b8582a", "#e88a3a"), (("tackle", 40), None), "BAM!",
                mervok_side=True, mervok_dazed=True)
    fight_scene(lib, "Illustration_Tuto_Terre_Terre", fights, ("#8a6a3a", "#b88a4a"), (("brawlB", -10), None), "BOOM!",
                mervok_side=True, mervok_dazed=False)
    fight_scene(lib, "Illustration_Tuto_Feu_Terre", fights, ("#e8532a", "#ff9a3a"), (("dodge", -20), None),
                "WHOOSH!", mervok_side=True, mervok_dazed=True, whoosh=True)

    solo = 45
    # the thrower on the left throws to the right: the ball leaves the hand and flies off
    solo_scene(lib, "Illustration_lancer", solo, ("#3f8ad8", "#6ab0f0"), "throw", True, -220, (-160, -120),
               ball_path=lambda i: (-90 + 60 * i, -230 - 4 * i, 30 * i) if i >= 6 else None, word="ZING!")
    solo_scene(lib, "Illustration_reception_ok_Air", solo, ("#4ab0c8", "#8ad8e8"), "catch", False, 160, (60, -200),
               ball_path=lambda i: (-600 + 90 * i, -260 + 2 * i, 40 * i) if i < 8 else None,
               extra={"over": [glint(lib, solo, 100, -250, 8)]}, word="GOT IT!")
    solo_scene(lib, "Illustration_reception_ratee_Air", solo, ("#6a6aa8", "#9a9ad0"), "fumble", False, 160, (80, -200),
               ball_path=lambda i: (-600 + 90 * i, -260 + 2 * i, 40 * i) if i < 8 else
               (100 - 40 * (i - 8), -250 - 30 * (i - 8) + 3 * (i - 8) ** 2, -50 * i),
               extra={"over": [impact(lib, solo, 100, -250, 8, 0.5, ("#ffffff", "#b0b0d8"), 7)]}, word="OOPS!")
    solo_scene(lib, "Illustration_interception", solo, ("#d8a82a", "#f0d05a"), "intercept", False, 140, (40, -220),
               ball_path=lambda i: (-600 + 80 * i, -300 + 8 * i, 40 * i) if i < 9 else None,
               extra={"over": [impact(lib, solo, 60, -250, 9, 0.6, ("#fff6c0", "#ffd23a"), 11)]}, word="MINE!")
    td = 60
    sun = d.shape(lib, "touchdownSun", d.burst(0, 0, 300, n=18, inner=0.7, seed=2, fill="#fff6c0", width=6),
                  (-400, -400, 800, 800))
    solo_scene(lib, "Illustration_touchdown", td, ("#e8b82a", "#fff06a"), "touchdown", False, 0, (0, -160),
               extra={"under": [d.keyed(sun, td, lambda i: {"y": -200, "scaleX": 1 + 0.1 * math.sin(i * 0.5),
                                                            "scaleY": 1 + 0.1 * math.sin(i * 0.5), "rotation": i})],
                      "over": confetti(lib, td, "td")}, word="TOUCHDOWN!")
    crowd_frames = 50
    for name, kind in (("Illustration_foule_contente", "fans"), ("Illustration_mervoks_contents", "mervoks")):
        layers = crowd(lib, kind, crowd_frames) + [
                  {"keys": push(figure_key(lib, "cheer", 0, "Cig_01", y=FEET + 40), crowd_frames, 0.05)}] + confetti(
                      lib, crowd_frames, "cr") + [
                  word_layer(lib, crowd_frames, "YEAH!", 4),
                  {"keys": [{"frame": 0, "duration": crowd_frames, "shape": shape(lib, "border_" + name, border())}]}]
        lib["symbols"][name] = {"base": "BrellumerIllustration", "frames": crowd_frames, "layers": layers}
    return lib


ILLUSTRATIONS = ["Illustration_Terre_Terre", "Illustration_Terre_Feu", "Illustration_Feu_Terre",
                 "Illustration_Tuto_Terre_Feu", "Illustration_Tuto_Terre_Terre", "Illustration_Tuto_Feu_Terre",
                 "Illustration_lancer", "Illustration_reception_ok_Air", "Illustration_reception_ratee_Air",
                 "Illustration_interception", "Illustration_touchdown", "Illustration_foule_contente",
                 "Illustration_mervoks_contents"]


# ------------------------------------------------------------------------------ cheerleaders

CHEER = [
    P(STAND, lsf=170, lsa=40, le=15, rsf=160, rsa=40, re=20, hp=-12, dy=3, lhf=10, rhf=-10),
    P(STAND, lsf=90, lsa=110, le=10, rsf=20, rsa=60, re=90, hp=-6, hr=10, lhf=70, lk=100, dy=2),
    P(STAND, lsf=175, lsa=15, le=0, rsf=-10, rsa=70, re=20, hr=-8, rhf=20, rk=30, lhf=-5),
]


def cheerleader_parts(lib):
    c = dict(classes.config(3, classes.FEMALE), headgear=None, back=None, torso="stripe", arms=None)
    plist = cparts.all_parts(c) + cparts.faces(c)
    for p in plist:
        if p.name in ("handL", "handR"):
            p = pompom(p.name)
        p.name = "pp_" + p.name
        illustrations._emit(p, lib, None, "ColorizableIllustrationElement")


def pompom(name):
    """A pompom in the team's colour (zone 4) in place of a hand."""
    p = Part(name, (-24, -22, 48, 48))
    tufts = d.star_points(0, 2, 18, 13, 13, 7)
    p.fill(4, "<path d='%s'/>" % d.blob(tufts))
    strands = "".join("M%s %s L%s %s " % (d.f(4 * math.cos(a)), d.f(2 + 4 * math.sin(a)), d.f(14 * math.cos(a)),
                                           d.f(2 + 14 * math.sin(a))) for a in [k * 0.7 for k in range(9)])
    p.raw("<path d='%s' stroke='#fff4dc' stroke-opacity='0.6' stroke-width='1.4' fill='none'/>" % strands)
    p.shade("<path d='M2 16 A14 14 0 0 0 16 2 L10 2 A8 8 0 0 1 2 10 Z'/>")
    return p


def cheer_group(lib):
    """One cheerleader: three poses, and a last frame that the screen never shows."""
    layers_by_frame = [[k for k in illustrations.posed_layers(0, pose, "joy", "pp_", False)
                        if k["symbol"] != "IllustrationBall"] for pose in CHEER + CHEER[:1]]
    depth = max(len(x) for x in layers_by_frame)
    layers = []
    for li in range(depth):
        keys = [dict(lay[li], frame=f, duration=1) for f, lay in enumerate(layers_by_frame) if li < len(lay)]
        layers.append({"keys": keys})
    lib["symbols"]["CheerleaderFigure"] = {"base": "PeriodIllustrationGroup", "frames": len(layers_by_frame),
                                           "layers": layers, "actions": [[f, "stop"] for f in range(len(layers_by_frame))]}


# The period banner holds the longest title of the four languages (French, "Fin de la période !
# Encore 10 tours à jouer") on one line, inside the stage's frame.
TITLE_HALF_WIDTH = 380
TITLE_FIELD_WIDTH = 700
TITLE_SIZE = 34


def title_container(lib, name):
    w = TITLE_HALF_WIDTH
    banner = ("<path d='M-{w} -44 L{w} -44 L{t} 0 L{w} 44 L-{w} 44 L-{t} 0 Z' fill='#7a2a1a' stroke='{o}' "
              "stroke-width='5'/><path d='M-{w} -44 L{w} -44 L{w} -30 L-{w} -30 Z' fill='#a8402a'/>"
              "<path d='M-{d} -36 L{d} -36 M-{d} 36 L{d} 36' stroke='#e2b23c' stroke-width='3' "
              "stroke-dasharray='10 8'/>").format(w=w, t=w - 20, d=w - 30, o=OUTLINE)
    lib["shapes"]["titleBanner"] = {"svg": d.document(banner, (-w - 10, -54, 2 * w + 20, 108))}
    lib["symbols"][name] = {"base": "Sprite", "layers": [
        {"keys": [{"frame": 0, "shape": "titleBanner"}]},
        {"keys": [{"frame": 0, "name": "titleField", "x": -TITLE_FIELD_WIDTH / 2, "y": -25,
                   "text": {"font": "display", "size": TITLE_SIZE, "color": "#FFF6E0", "align": "center",
                            "width": TITLE_FIELD_WIDTH, "height": 52, "text": ""}}]}]}


def period_screen(lib, name, frames, colors):
    layers = [{"keys": [{"frame": 0, "duration": frames, "shape": shape(lib, name + "_bg",
                                                                        backdrop(colors, 7, (0, 400)))}]},
              *confetti(lib, frames, name)]
    for n, x in ((1, -250), (2, 250)):
        keys = []
        for k in range(0, frames, 6):
            up = k % 12 == 0
            keys.append({"frame": k, "duration": min(6, frames - k), "tween": "inOut", "symbol": "CheerleaderFigure",
                         "name": "cig_%d" % n, "x": x, "y": FEET + (0 if up else 18) + (400 if k == 0 else 0),
                         "scaleX": -2.0 if n == 1 else 2.0, "scaleY": 2.0})
        keys[0]["y"] = FEET + 420
        layers.append({"keys": keys})
    layers.append({"keys": [
        {"frame": 0, "duration": 8, "tween": "out", "symbol": "TitleContainer", "name": "titleContainer",
         "x": 0, "y": -420},
        {"frame": 8, "duration": frames - 8, "symbol": "TitleContainer", "name": "titleContainer", "x": 0, "y": -200}]})
    layers.append({"keys": [{"frame": 0, "duration": frames, "shape": shape(lib, "border_" + name, border())}]})
    lib["symbols"][name] = {"base": "PeriodIllustration", "frames": frames, "layers": layers}


def pompom_library():
    lib = d.new_lib("cutscene_pompom")
    cheerleader_parts(lib)
    _zones_take_group_colours(lib)
    cheer_group(lib)
    title_container(lib, "TitleContainer")
    period_screen(lib, "Illustration_Pre_mi_Temps", 75, ("#3f8ad8", "#6ab0f0"))
    period_screen(lib, "Illustration_Mi_Temps", 75, ("#d8482a", "#f07a4a"))
    return lib


# ------------------------------------------------------------------------------ versus


def info_panel(lib, name, right):
    """A club's plate: the sigil on the outer side, its name, league and record beside it."""
    k = 1 if right else -1
    plate = ("<path d='M-230 -70 L230 -70 L210 70 L-250 70 Z' fill='#3a2a1e' stroke='%s' stroke-width='5'/>"
             "<path d='M-222 -62 L222 -62 L204 62 L-240 62 Z' fill='#efe2c0'/>"
             "<path d='M-222 -62 L222 -62 L219 -40 L-225 -40 Z' fill='#fff6e0'/>" % OUTLINE)
    lib["shapes"][name + "_plate"] = {"svg": d.document(plate, (-260, -80, 520, 160))}
    hole = "<circle r='58' fill='#2a1a12' stroke='#e2b23c' stroke-width='6'/>"
    lib["shapes"]["sigilRing"] = {"svg": d.document(hole, (-66, -66, 132, 132))}
    lib["symbols"].setdefault("SigilPlaceHolder", {"base": "Sprite"})
    sx = 170 * k
    tx = -150 if right else -110
    layers = [{"keys": [{"frame": 0, "shape": name + "_plate", "scaleX": k * -1 if False else 1}]},
              {"keys": [{"frame": 0, "shape": "sigilRing", "x": sx, "y": 0}]},
              {"keys": [{"frame": 0, "symbol": "SigilPlaceHolder", "name": "sigilPlaceHolder", "x": sx, "y": 0}]},
              {"keys": [{"frame": 0, "name": "clubNameField", "x": tx, "y": -58,
                         "text": {"font": "display", "size": 26, "color": "#3B2418", "align": "center", "width": 260,
                                  "height": 40, "text": ""}}]},
              {"keys": [{"frame": 0, "name": "leagueField", "x": tx, "y": -10,
                         "text": {"font": "body", "size": 15, "bold": True, "color": "#5E3A22", "align": "center",
                                  "width": 260, "height": 24, "text": ""}}]},
              {"keys": [{"frame": 0, "name": "ratingField", "x": tx, "y": 20,
                         "text": {"font": "body", "size": 15, "color": "#5E3A22", "align": "center", "width": 260,
                                  "height": 24, "text": ""}}]}]
    lib["symbols"][name] = {"base": "Sprite", "layers": layers}


def _rays(cx, cy, a0, a1, color, turn):
    """Rays from (cx, cy) between two directions, the light of one half of the versus screen."""
    out = []
    n = 9
    for k in range(n):
        a = math.radians(a0 + (a1 - a0) * (k + 0.5) / n + turn)
        w = math.radians((a1 - a0) / n * 0.28)
        out.append(path(d.poly([(cx, cy), (cx + 900 * math.cos(a - w), cy + 900 * math.sin(a - w)),
                                (cx + 900 * math.cos(a + w), cy + 900 * math.sin(a + w))]), fill=color))
    return "".join(out)


# The placeholders hold the captain's middle: at this height the whole figure, feet included, stands
# inside the frame. The plates hang clear of the window's top-right menu sign, which covers the
# stage's corner down to 54 pixels, and their sigil rings stay inside the frame.
CAPTAIN_Y = 242
PLATE_X = 258
PLATE_Y = -165
VS_Y = 20


def versus_library():
    lib = d.new_lib("cutscene_versus")
    frames = 75
    info_panel(lib, "InfosLeft", False)
    info_panel(lib, "InfosRight", True)
    lib["symbols"]["BrellumerPlaceHolder"] = {"base": "Sprite"}

    def opening(i):
        return d.ease_out(min(i / 25.0, 1))

    # The two halves slide together, their light turning slowly; a white cut runs between them.
    # The screen is given no club colours, so neither half may wear a side's colour: a red club
    # would stand on blue, or on its own red. Both are timber lit with brass, one a shade darker.
    dark = d.shape(lib, "versusDark", "<rect x='-560' y='-340' width='1120' height='680' fill='%s'/>" % OUTLINE, BOX)
    left = d.shape(lib, "versusLeft", path(d.poly([(-700, -340), (90, -340), (-90, 340), (-700, 340)]), fill="#74482a"),
                   (-700, -340, 800, 680))
    right = d.shape(lib, "versusRight", path(d.poly([(90, -340), (700, -340), (700, 340), (-90, 340)]),
                                             fill="#4c2e1d"), (-100, -340, 800, 680))
    left_rays = d.shape(lib, "versusLeftRays", _rays(0, 0, 114, 246, "#b07c3a", 0), (-920, -920, 1840, 1840))
    right_rays = d.shape(lib, "versusRightRays", _rays(0, 0, -66, 66, "#80552c", 0), (-920, -920, 1840, 1840))
    cut = d.shape(lib, "versusCut", path(d.poly([(70, -340), (110, -340), (-70, 340), (-110, 340)]), fill="#fff6d8",
                                         stroke=OUTLINE, width=6), (-120, -346, 240, 692))
    vs = d.shape(lib, "versusVS", d.burst(0, 0, 120, n=14, inner=0.62, seed=5, fill="#ffd84a", width=6)
                 + d.burst(0, 0, 88, n=12, inner=0.66, seed=6, fill="#fff6c0", stroke=None)
                 + words.lettering("VS", 110, "#e8341f", stroke_w=2.6, light="#ff9a80", slant=-12),
                 (-160, -160, 320, 320))

    def vs_place(i):
        if i < 10:
            return None
        t = (i - 10) / 8.0
        sc = 2.2 - 1.2 * d.ease_out(min(t, 1))
        return {"x": 6 * math.sin(i * 2.3) * (1 - d.ramp(t, 1, 2)), "y": VS_Y, "scaleX": sc, "scaleY": sc}

    layers = [d.keyed(dark, frames, lambda i: {}),
              d.keyed(left, frames, lambda i: {"x": -80 * (1 - opening(i))}),
              d.keyed(right, frames, lambda i: {"x": 80 * (1 - opening(i))}),
              d.keyed(left_rays, frames, lambda i: {"x": -80 * (1 - opening(i)), "rotation": 3 * math.sin(i / 12.0)}),
              d.keyed(right_rays, frames, lambda i: {"x": 80 * (1 - opening(i)), "rotation": -3 * math.sin(i / 12.0)}),
              d.keyed(cut, frames, lambda i: {"alpha": opening(i)})]
    for side, x in (("left", -330), ("right", 330)):
        k = -1 if side == "left" else 1
        layers.append({"keys": [
            {"frame": 0, "duration": 12, "tween": "out", "symbol": "BrellumerPlaceHolder",
             "name": "%sBrellumerPlaceHolder" % side, "x": x + k * 500, "y": CAPTAIN_Y,
             "scaleX": -1 if side == "left" else 1},
            {"frame": 12, "duration": frames - 12, "symbol": "BrellumerPlaceHolder",
             "name": "%sBrellumerPlaceHolder" % side, "x": x, "y": CAPTAIN_Y, "scaleX": -1 if side == "left" else 1}]})
    layers.append(d.keyed(vs, frames, vs_place))
    for side, x, y in (("Left", -PLATE_X, PLATE_Y), ("Right", PLATE_X, PLATE_Y)):
        k = -1 if side == "Left" else 1
        layers.append({"keys": [
            {"frame": 0, "duration": 16, "tween": "out", "symbol": "Infos" + side, "name": "infos" + side,
             "x": x + k * 700, "y": y},
            {"frame": 16, "duration": frames - 16, "symbol": "Infos" + side, "name": "infos" + side, "x": x, "y": y}]})
    layers.append({"keys": [{"frame": 0, "duration": frames, "shape": shape(lib, "border_versus", border())}]})
    lib["symbols"]["versus"] = {"base": "VersusIllustration", "frames": frames, "layers": layers,
                                "actions": [[frames - 1, "stop"]]}
    return lib


def build():
    return {"illustration": illustration_library(), "pompom": pompom_library(), "versus": versus_library()}
