"""The onomatopoeias library: comic-strip hit-point words shown on the field where a character stood.

"FX_Small_Lose_<n>" (n 1 to 9) is a red "-n" in a puff, "FX_Big_Lose_<n>" a bigger "-n" in a
jagged burst with a "BAM!", "FX_Small_Gain_<n>" (n 0 to 9) a green "+n" with glints. Each pops in,
holds, floats up and fades (one drawing placed by a key a frame); "FX_empty" shows nothing. The lettering is drawn as thick strokes with
the dark outline under them, slanted like hand lettering, so that it reads from afar on its billboard.
"""
import math

import draw as d
from draw import OUTLINE, group, path

BOX = (-80, -130, 160, 150)
FRAMES = 30

# Glyph skeletons in a 10 x 14 cell, y from -14 (top) to 0 (baseline): lists of polylines.
GLYPHS = {
    "0": [[(5, -14), (9, -11), (9, -3), (5, 0), (1, -3), (1, -11), (5, -14)]],
    "1": [[(2, -11), (6, -14), (6, 0)], [(2, 0), (9, 0)]],
    "2": [[(1, -11), (4, -14), (8, -13), (9, -10), (7, -6), (1, 0), (9, 0)]],
    "3": [[(1, -13), (5, -14), (9, -11), (6, -7.5), (9, -4), (5, 0), (1, -1)], [(4, -7.5), (6, -7.5)]],
    "4": [[(7, 0), (7, -14), (1, -4), (10, -4)]],
    "5": [[(9, -14), (2, -14), (1, -8), (6, -9), (9, -5), (6, 0), (1, -1)]],
    "6": [[(8, -14), (3, -11), (1, -5), (3, -0.5), (7, -0.5), (9, -4), (7, -7.5), (2, -6)]],
    "7": [[(1, -14), (9, -14), (4, 0)]],
    "8": [[(5, -7.5), (1.5, -10.5), (5, -14), (8.5, -10.5), (5, -7.5), (1, -3.5), (5, 0), (9, -3.5), (5, -7.5)]],
    "9": [[(8, -8), (3, -7), (1, -10.5), (4, -14), (8, -13), (9, -8), (7, -3), (2, 0)]],
    "+": [[(5, -11), (5, -3)], [(1, -7), (9, -7)]],
    "-": [[(1.5, -7), (8.5, -7)]],
    "B": [[(1, 0), (1, -14), (6, -14), (8.5, -11), (6, -7.5), (1, -7.5)], [(6, -7.5), (9, -4), (6, 0), (1, 0)]],
    "A": [[(1, 0), (5, -14), (9, 0)], [(2.8, -5), (7.2, -5)]],
    "M": [[(1, 0), (1.5, -14), (5, -6), (8.5, -14), (9, 0)]],
    "!": [[(5, -14), (5, -5)], [(5, -0.6), (5, -0.4)]],
    "O": [[(5, -14), (9, -10.5), (9, -3.5), (5, 0), (1, -3.5), (1, -10.5), (5, -14)]],
    "W": [[(0.5, -14), (2.5, 0), (5, -8), (7.5, 0), (9.5, -14)]],
    "H": [[(1, -14), (1, 0)], [(9, -14), (9, 0)], [(1, -7), (9, -7)]],
    "S": [[(9, -12.5), (5, -14), (1.5, -11.5), (3, -8), (7, -6.5), (8.5, -3), (5, 0), (1, -1.5)]],
    "Z": [[(1, -14), (9, -14), (1, 0), (9, 0)]],
    "I": [[(5, -14), (5, 0)], [(2, -14), (8, -14)], [(2, 0), (8, 0)]],
    "N": [[(1, 0), (1, -14), (9, 0), (9, -14)]],
    "G": [[(9, -12), (5, -14), (1, -10.5), (1, -3.5), (5, 0), (9, -2.5), (9, -6.5), (5.5, -6.5)]],
    "T": [[(0.5, -14), (9.5, -14)], [(5, -14), (5, 0)]],
    "P": [[(1, 0), (1, -14), (6, -14), (9, -11), (6, -7), (1, -7)]],
    "E": [[(9, -14), (1, -14), (1, 0), (9, 0)], [(1, -7), (7, -7)]],
    "U": [[(1, -14), (1, -4), (5, 0), (9, -4), (9, -14)]],
    "C": [[(9, -12), (5, -14), (1, -10.5), (1, -3.5), (5, 0), (9, -2)]],
    "D": [[(1, 0), (1, -14), (5, -14), (9, -10), (9, -4), (5, 0), (1, 0)]],
    "Y": [[(1, -14), (5, -7), (9, -14)], [(5, -7), (5, 0)]],
    "V": [[(1, -14), (5, 0), (9, -14)]],
    " ": [],
}
ADVANCE = {"-": 10, "+": 11, "!": 7, "1": 10, " ": 6, "I": 10}


def lettering(text, size, fill, stroke_w=2.6, slant=-10, x=0.0, y=0.0, light=None):
    """The text centred on (x, y), its cap height `size`; strokes with an outline."""
    k = size / 14.0
    widths = [ADVANCE.get(ch, 11) for ch in text]
    total = sum(widths) * k
    pen = x - total / 2
    lines = []
    for ch, w in zip(text, widths):
        for stroke in GLYPHS[ch]:
            lines.append([(pen + px * k, y + (py + 7) * k) for px, py in stroke])
        pen += w * k
    skew = "translate(%s %s) skewX(%s) translate(%s %s)" % (d.f(x), d.f(y), d.f(slant), d.f(-x), d.f(-y))
    sw = stroke_w * k
    outline = "".join(path(d.poly(p, False), stroke=OUTLINE, width=sw + 3.2 * k * 1.3) for p in lines)
    shadow = "".join(path(d.poly([(a + 1.4 * k, b + 1.6 * k) for a, b in p], False), stroke=OUTLINE, width=sw + 3.6 * k)
                     for p in lines)
    body = "".join(path(d.poly(p, False), stroke=fill, width=sw) for p in lines)
    shine = ""
    if light:
        shine = "".join(path(d.poly([(a - 0.5 * k, b - 0.7 * k) for a, b in p], False), stroke=light, width=sw * 0.35)
                        for p in lines)
    return "<g transform='%s'>%s%s%s%s</g>" % (skew, shadow, outline, body, shine)


def _motion(i):
    """Scale, rise and opacity of a word at frame i: a pop with overshoot, a hold, a drift up."""
    t = i / (FRAMES - 1.0)
    if t < 0.12:
        s = 0.3 + 1.0 * d.ease_out(t / 0.12)
    elif t < 0.22:
        s = 1.3 - 0.3 * d.ease_out((t - 0.12) / 0.1)
    else:
        s = 1.0
    rise = -22 * d.ease_in(d.ramp(t, 0.45, 1.0))
    alpha = 1 - d.ramp(t, 0.75, 1.0)
    return s, rise, alpha


def small_lose(n):
    back = d.puff(0, -40, 30, fill="#fff0dc", shade="#f0c8b0", seed=n, lobes=7)
    return back + lettering("-%d" % n, 30, "#e8341f", light="#ff9a80", y=-40), 1.0, False


def big_lose(n):
    back = (d.burst(0, -44, 58, n=13, inner=0.66, seed=n + 3, fill="#e8341f", width=2.4)
            + d.burst(0, -44, 44, n=11, inner=0.7, seed=n + 9, fill="#ffd84a", stroke=None))
    bam = lettering("BAM!", 13, "#fff6e0", stroke_w=2.2, y=-74, slant=-14)
    word = lettering("-%d" % n, 38, "#e8341f", stroke_w=2.8, light="#ff9a80", y=-38)
    return back + bam + word, 1.1, True


def small_gain(n):
    glints = "".join(d.sparkle(30 * math.cos(a), -40 + 22 * math.sin(a), 6, fill="#eaffc8") for a in (0.4, 2.2, 4.1))
    color = "#48c23a" if n else "#8aa4b4"
    return glints + lettering("+%d" % n, 30, color, light="#c8ffb0" if n else "#dde8f0", y=-40), 1.0, False


def word_clip(lib, name, drawing):
    """The word is one drawing; the clip pops it in, holds it, floats it up and fades it out."""
    markup, size, shake = drawing
    sname = d.shape(lib, name, markup, BOX)

    def place(i):
        s, rise, alpha = _motion(i)
        x = 3 * math.sin(i * 2.1) * (1 - d.ramp(i, 3, 10)) if shake else 0
        return {"x": x, "y": rise, "scaleX": s * size, "scaleY": s * size, "alpha": alpha}
    lib["symbols"][name] = {"frames": FRAMES, "layers": [d.keyed(sname, FRAMES, place)]}


def names():
    return (["FX_empty"] + ["FX_Small_Lose_%d" % n for n in range(1, 10)] + ["FX_Big_Lose_%d" % n for n in range(1, 10)]
            + ["FX_Small_Gain_%d" % n for n in range(0, 10)])


def build():
    lib = d.new_lib("onomatopoeia")
    d.clip(lib, "FX_empty", 1, BOX, lambda i: "")
    for n in range(1, 10):
        word_clip(lib, "FX_Small_Lose_%d" % n, small_lose(n))
        word_clip(lib, "FX_Big_Lose_%d" % n, big_lose(n))
    for n in range(0, 10):
        word_clip(lib, "FX_Small_Gain_%d" % n, small_gain(n))
    return lib
