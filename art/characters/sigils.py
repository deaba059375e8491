"""Club sigils: 32 shield backgrounds (eight shield shapes, each with four divisions) and 27 charges.

The colour zones are plain shapes that the widgets repaint in one solid colour: "primaryZone" and
"secondaryZone" of each background's "patternSprite", "colorZone" of each charge's "iconSprite".
Outlines and shading lie above them and are never repainted.
"""
import math
import os

import anb
import svg
from svg import OUTLINE

LIBRARY = os.path.join("artworks", "sigils.lib")
BACKGROUNDS = ["IBERIAN_BEND_SINISTER", "IBERIAN_BEND", "IBERIAN_PALE", "IBERIAN_CROSS", "TARGET_BEND",
               "TARGET_BEND_SINISTER", "TARGET_FESS", "TARGET_CROSS", "FRENCH_BEND", "FRENCH_BEND_SINISTER",
               "FRENCH_PALE", "FRENCH_FESS", "ENGLISH_PALE", "ENGLISH_BEND", "ENGLISH_BEND_SINISTER", "ENGLISH_CROSS",
               "SWISS_FESS", "SWISS_PALE", "SWISS_CROSS", "SWISS_BEND_SINISTER", "ROUND_CROSS", "ROUND_BEND_SINISTER",
               "ROUND_PALE", "ROUND_BEND", "NOTCHED_CROSS", "NOTCHED_PALE", "NOTCHED_FESS", "NOTCHED_BEND",
               "HEART_CROSS", "HEART_BEND_SINISTER", "HEART_FESS", "HEART_PALE"]
CHARGES = ["BOUCLIER", "POUPEE", "FUNGARO", "PEBBLORN", "SNAPKERN", "SAC", "DROWLIK", "EMBERVIX", "HORNGRAVE",
           "MARTEAU", "TAURE", "COCHON", "GRAVLOCK", "CHIRPLET", "BANDIT", "THORNWOLD", "VAMPYRE", "HOPPLER",
           "BOUCLIERDENTS", "BONNET", "YULEKIN", "BRELLBALLE", "EPEE", "TETEDEMORT", "VAMPYREMECHE", "LOVEBALL",
           "MELOFAY"]
BOX = (-52, -56, 104, 112)


def _arc(cx, cy, rx, ry, a0, a1, n=16):
    return [(cx + rx * math.cos(math.radians(a0 + (a1 - a0) * i / n)),
             cy + ry * math.sin(math.radians(a0 + (a1 - a0) * i / n))) for i in range(n + 1)]


def shield(family):
    """The outline of a shield shape as a polygon, about 90 wide and 100 high, centred."""
    if family == "IBERIAN":
        return [(-42, -46), (42, -46)] + _arc(0, 8, 42, 42, 0, 180)
    if family == "TARGET":
        return _arc(0, 0, 46, 46, 0, 360, 48)[:-1]
    if family == "FRENCH":
        return [(-42, -46), (42, -46), (42, 30), (34, 40), (8, 42), (0, 50), (-8, 42), (-34, 40), (-42, 30)]
    if family == "ENGLISH":
        return [(-42, -46), (-20, -40), (0, -46), (20, -40), (42, -46)] + [
            (42 * math.cos(t) ** 0.7, -40 + 90 * (1 - math.cos(t))) for t in [i * math.pi / 2 / 10 for i in range(1, 11)]] + \
            [(-42 * math.cos(t) ** 0.7, -40 + 90 * (1 - math.cos(t))) for t in [i * math.pi / 2 / 10 for i in range(10, 0, -1)]]
    if family == "SWISS":
        return [(-44, -46), (-26, -38), (0, -48), (26, -38), (44, -46), (40, 8)] + _arc(0, 8, 40, 42, 0, 180)[1:-1] + [(-40, 8)]
    if family == "ROUND":
        return _arc(0, 0, 40, 50, 0, 360, 48)[:-1]
    if family == "NOTCHED":
        return [(-42, -46), (42, -46), (42, -30), (30, -22), (30, -8), (42, 0)] + _arc(0, 8, 42, 42, 0, 180)[1:]
    if family == "HEART":
        return _arc(-21, -22, 23, 24, 150, 360, 16) + _arc(21, -22, 23, 24, 180, 390, 16) + [(0, 50)]
    raise ValueError(family)


def _clip(poly, a, b, c):
    """Keeps the part of a polygon where a*x + b*y <= c (Sutherland-Hodgman, one edge)."""
    out = []
    for i in range(len(poly)):
        p, q = poly[i - 1], poly[i]
        fp, fq = a * p[0] + b * p[1] - c, a * q[0] + b * q[1] - c
        if fq <= 0:
            if fp > 0:
                t = fp / (fp - fq)
                out.append((p[0] + (q[0] - p[0]) * t, p[1] + (q[1] - p[1]) * t))
            out.append(q)
        elif fp <= 0:
            t = fp / (fp - fq)
            out.append((p[0] + (q[0] - p[0]) * t, p[1] + (q[1] - p[1]) * t))
    return out


def _band(poly, nx, ny, half):
    return _clip(_clip(poly, nx, ny, half), -nx, -ny, half)


def division(poly, kind):
    """The secondary field of a division: bands, a pale, a fess or a cross, inside the shield."""
    s = 1 / math.sqrt(2)
    if kind == "BEND":
        return [_band(poly, s, -s, 13)]
    if kind == "BEND_SINISTER":
        return [_band(poly, s, s, 13)]
    if kind == "PALE":
        return [_band(poly, 1, 0, 15)]
    if kind == "FESS":
        return [_band([(x, y + 4) for x, y in poly], 0, 1, 14)]
    if kind == "CROSS":
        return [_band(poly, 1, 0, 10), _clip(_clip(_band(poly, 0, 1, 10), 1, 0, -10), 1, 0, 100),
                _clip(_band(poly, 0, 1, 10), -1, 0, -10)]
    raise ValueError(kind)


def _d(points):
    return "M" + " L".join("%s %s" % (svg.f(x), svg.f(y)) for x, y in points) + " Z"


def _zone(lib, name, markup, fill):
    lib["shapes"][name] = {"svg": svg.document("<g fill='%s'>%s</g>" % (fill, markup), BOX)}
    lib["symbols"][name] = {"base": "ColorableZone", "layers": [{"keys": [{"frame": 0, "shape": name}]}]}


def backgrounds(lib):
    keys = []
    for f, label in enumerate(BACKGROUNDS):
        family, _, kind = label.partition("_")
        poly = shield(family)
        low = label.lower()
        _zone(lib, "bgPrimary_" + low, "<path d='%s'/>" % _d(poly), "#999999")
        _zone(lib, "bgSecondary_" + low, "".join("<path d='%s'/>" % _d(p) for p in division(poly, kind) if len(p) > 2),
              "#cccccc")
        over = ("<path d='%s' fill='none' stroke='%s' stroke-width='2.2' stroke-linejoin='round'/>" % (
            " ".join(_d(p) for p in division(poly, kind) if len(p) > 2), OUTLINE) +
            "<path d='%s' fill='%s' fill-opacity='0.18'/>" % (_d(_clip(poly, -1, -0.6, -12)), svg.SHADOW[0]) +
            "<path d='%s' fill='#ffffff' fill-opacity='0.22'/>" % _d(_clip(poly, 1, 0.8, -30)) +
            "<path d='%s' fill='none' stroke='%s' stroke-width='4' stroke-linejoin='round'/>" % (_d(poly), OUTLINE) +
            "<path d='%s' fill='none' stroke='%s' stroke-width='1.6' stroke-linejoin='round' stroke-opacity='0.9'/>" % (
                _d([(x * 0.93, y * 0.93 + 1) for x, y in poly]), svg.GOLD))
        lib["shapes"]["bgOver_" + low] = {"svg": svg.document(over, BOX)}
        lib["symbols"]["bgPattern_" + low] = {"base": "Sprite", "layers": [
            {"keys": [{"frame": 0, "symbol": "bgPrimary_" + low, "name": "primaryZone"}]},
            {"keys": [{"frame": 0, "symbol": "bgSecondary_" + low, "name": "secondaryZone"}]},
            {"keys": [{"frame": 0, "shape": "bgOver_" + low}]}]}
        keys.append({"frame": f, "duration": 1, "symbol": "bgPattern_" + low, "name": "patternSprite"})
    lib["symbols"]["BlasonBackgroundUI"] = {"base": "BlasonBackground", "frames": len(BACKGROUNDS),
                                            "labels": [[f, l] for f, l in enumerate(BACKGROUNDS)],
                                            "actions": [[0, "stop"]], "layers": [{"keys": [k]} for k in keys]}


# ------------------------------------------------------------------------------------------ charges
def _c(cx, cy, r):
    return "<circle cx='%s' cy='%s' r='%s'/>" % (svg.f(cx), svg.f(cy), svg.f(r))


def _e(cx, cy, rx, ry):
    return "<ellipse cx='%s' cy='%s' rx='%s' ry='%s'/>" % (svg.f(cx), svg.f(cy), svg.f(rx), svg.f(ry))


def _p(d):
    return "<path d='%s'/>" % d


DARK = "<g fill='%s'>%%s</g>" % OUTLINE
DETAIL = "<g fill='none' stroke='%s' stroke-width='2.4' stroke-linecap='round' stroke-linejoin='round'>%%s</g>" % OUTLINE


def charge(name):
    """(silhouette markup, details markup) of a charge, about 56 units across."""
    if name == "BOUCLIER":
        return _p("M-20 -24 L20 -24 L20 2 Q20 20 0 28 Q-20 20 -20 2 Z"), DETAIL % _p("M0 -24 L0 28 M-20 -4 L20 -4")
    if name == "POUPEE":
        return _c(0, -16, 10) + _p("M-8 -6 L8 -6 L16 24 L-16 24 Z") + _p("M-8 -2 L-20 8 L-17 11 L-6 4 Z M8 -2 L20 8 L17 11 L6 4 Z"), \
            DARK % (_c(-4, -17, 1.6) + _c(4, -17, 1.6)) + DETAIL % _p("M-4 -11 Q0 -8 4 -11 M-12 12 L12 12")
    if name == "FUNGARO":
        return _p("M-26 -2 Q-26 -28 0 -28 Q26 -28 26 -2 Z") + _p("M-8 -2 L8 -2 L10 24 L-10 24 Z"), \
            DARK % (_c(-12, -14, 4) + _c(6, -20, 3.5) + _c(14, -8, 3) + _c(-3, 10, 1.5) + _c(3, 10, 1.5))
    if name == "PEBBLORN":
        return _p("M-22 16 Q-28 -6 -12 -20 Q4 -30 18 -16 Q28 -2 22 16 Q0 26 -22 16 Z") + _c(-16, 22, 5) + _c(14, 22, 5), \
            DARK % (_c(-7, -4, 2.4) + _c(7, -4, 2.4)) + DETAIL % _p("M-6 8 Q0 12 6 8 M10 -18 L14 -10")
    if name == "SNAPKERN":
        return _p("M-24 -4 Q-20 -28 6 -26 Q26 -22 24 -6 L6 -4 L24 2 Q22 22 0 24 Q-22 22 -24 -4 Z") + _p("M-4 22 L4 22 L4 30 L-4 30 Z"), \
            DETAIL % _p("M-10 -4 L-6 -10 L-2 -4 L2 -10 L6 -4 M-10 2 L-6 8 L-2 2 L2 8 L6 2")
    if name == "SAC":
        return _p("M-8 -20 L8 -20 L6 -14 Q26 -4 22 16 Q18 28 0 28 Q-18 28 -22 16 Q-26 -4 -6 -14 Z") + _p("M-12 -26 L12 -26 L8 -20 L-8 -20 Z"), \
            DETAIL % _p("M-8 -16 L8 -16 M-6 6 Q0 0 6 6 Q0 12 -6 6")
    if name == "DROWLIK":
        return _p("M0 -30 Q22 -2 20 10 Q18 28 0 28 Q-18 28 -20 10 Q-22 -2 0 -30 Z"), \
            DARK % (_c(-7, 8, 2.6) + _c(7, 8, 2.6)) + DETAIL % _p("M-5 17 Q0 21 5 17") + \
            "<g fill='#ffffff' fill-opacity='0.6'>%s</g>" % _e(-9, -4, 3, 6)
    if name == "EMBERVIX":
        return _p("M-22 24 Q-28 0 -14 -10 L-18 -28 L-6 -16 Q0 -20 6 -16 L18 -28 L14 -10 Q28 0 22 24 Q10 14 0 26 Q-10 14 -22 24 Z"), \
            DARK % (_p("M-10 -2 L-4 0 L-10 2 Z M10 -2 L4 0 L10 2 Z") + _c(0, 8, 2))
    if name == "HORNGRAVE":
        return _p("M-12 -10 Q-12 -24 0 -24 Q12 -24 12 -10 L12 6 L6 12 L-6 12 L-12 6 Z") + \
            _p("M-12 -16 Q-30 -18 -28 -34 Q-22 -22 -12 -22 Z M12 -16 Q30 -18 28 -34 Q22 -22 12 -22 Z") + _p("M-8 12 L8 12 L6 24 L-6 24 Z"), \
            DARK % (_c(-5, -8, 3.2) + _c(5, -8, 3.2) + _p("M-2 2 L2 2 L0 -2 Z")) + DETAIL % _p("M-3 14 L-3 22 M3 14 L3 22")
    if name == "MARTEAU":
        return _p("M-24 -26 L20 -26 Q26 -20 20 -12 L-24 -12 Z") + _p("M-5 -12 L5 -12 L5 28 L-5 28 Z"), \
            DETAIL % _p("M-14 -26 L-14 -12 M0 0 L0 20")
    if name == "TAURE":
        return _p("M-14 -14 Q-14 -22 0 -22 Q14 -22 14 -14 L16 8 Q12 22 0 24 Q-12 22 -16 8 Z") + \
            _p("M-14 -14 Q-34 -12 -30 -32 Q-24 -20 -12 -20 Z M14 -14 Q34 -12 30 -32 Q24 -20 12 -20 Z") + _p("M-24 -6 L-14 -4 L-16 2 Z M24 -6 L14 -4 L16 2 Z"), \
            DARK % (_c(-6, -8, 2.4) + _c(6, -8, 2.4) + _c(-4, 14, 2) + _c(4, 14, 2)) + DETAIL % _e(0, 14, 9, 6)
    if name == "COCHON":
        return _c(0, 0, 24) + _p("M-18 -14 L-22 -30 L-6 -22 Z M18 -14 L22 -30 L6 -22 Z"), \
            DETAIL % _e(0, 8, 10, 7) + DARK % (_c(-4, 8, 2.2) + _c(4, 8, 2.2) + _c(-9, -6, 2.4) + _c(9, -6, 2.4))
    if name == "GRAVLOCK":
        return _p("M-20 -6 L20 -6 L20 24 L-20 24 Z") + _p("M-14 -6 L-14 -14 Q-14 -30 0 -30 Q14 -30 14 -14 L14 -6 L7 -6 L7 -14 Q7 -22 0 -22 Q-7 -22 -7 -14 L-7 -6 Z"), \
            DARK % (_c(0, 6, 4) + _p("M-2 6 L2 6 L3 16 L-3 16 Z"))
    if name == "CHIRPLET":
        return _e(-2, 4, 18, 16) + _c(10, -12, 10) + _p("M18 -14 L30 -10 L18 -8 Z") + _p("M-18 4 L-32 -6 L-28 10 Z") + \
            _p("M-4 18 L-6 28 L-2 28 Z M4 18 L6 28 L10 28 Z"), DARK % _c(12, -14, 2.4) + DETAIL % _p("M-12 0 Q-2 10 8 2")
    if name == "BANDIT":
        return _c(0, 2, 24), DARK % _p("M-26 -6 Q0 -14 26 -6 L24 6 Q12 2 0 6 Q-12 2 -24 6 Z M22 -2 L32 -10 L30 2 Z") + \
            "<g fill='#ffffff'>%s</g>" % (_e(-10, -1, 4, 3) + _e(10, -1, 4, 3)) + DETAIL % _p("M-8 14 Q0 18 8 14")
    if name == "THORNWOLD":
        return _p("M-4 28 L4 28 L4 -28 L-4 -28 Z M-4 -8 L-22 -20 L-18 -24 L-4 -16 Z M4 4 L22 -8 L24 -2 L4 12 Z M-4 14 L-18 8 L-18 14 L-4 20 Z") + \
            _p("M-4 -28 L0 -36 L4 -28 Z M-20 -22 L-28 -22 L-22 -16 Z M22 -6 L30 -10 L26 -2 Z"), \
            DARK % _p("M4 -20 L10 -22 L4 -16 Z M-4 -2 L-10 0 L-4 4 Z M4 18 L10 16 L4 22 Z")
    if name == "VAMPYRE":
        return _p("M0 -8 Q6 -16 10 -8 L30 -20 Q26 -6 30 4 Q20 0 18 10 Q12 2 6 12 L0 18 L-6 12 Q-12 2 -18 10 Q-20 0 -30 4 Q-26 -6 -30 -20 L-10 -8 Q-6 -16 0 -8 Z") + \
            _p("M-6 -12 L-8 -22 L-2 -14 Z M6 -12 L8 -22 L2 -14 Z"), DARK % (_c(-3, -6, 1.6) + _c(3, -6, 1.6))
    if name == "HOPPLER":
        return _e(0, 8, 22, 16) + _c(-12, -10, 8) + _c(12, -10, 8) + _p("M-22 16 L-30 24 L-14 24 Z M22 16 L30 24 L14 24 Z"), \
            DARK % (_c(-12, -11, 3.4) + _c(12, -11, 3.4)) + DETAIL % _p("M-10 10 Q0 18 10 10")
    if name == "BOUCLIERDENTS":
        return _p("M-22 -24 L22 -24 L22 0 Q22 20 0 28 Q-22 20 -22 0 Z"), \
            DARK % _p("M-14 -4 L14 -4 Q12 14 0 16 Q-12 14 -14 -4 Z") + \
            "<g fill='#ffffff'>%s</g>" % _p("M-12 -4 L-8 4 L-4 -4 L0 4 L4 -4 L8 4 L12 -4 Z M-8 14 L-4 8 L0 14 L4 8 L8 14 Z") + \
            DARK % (_c(-8, -14, 3) + _c(8, -14, 3))
    if name == "BONNET":
        return _p("M-24 14 Q-26 -18 0 -20 Q26 -18 24 14 Z") + _p("M-30 14 L30 14 L28 22 L-28 22 Z") + _c(0, -24, 6), \
            DETAIL % _p("M-20 4 L20 4 M-18 -6 L18 -6")
    if name == "YULEKIN":
        return _p("M0 -32 L14 -10 L8 -10 L20 8 L12 8 L24 24 L-24 24 L-12 8 L-20 8 L-8 -10 L-14 -10 Z") + _p("M-4 24 L4 24 L4 30 L-4 30 Z"), \
            "<g fill='#ffffff' fill-opacity='0.75'>%s</g>" % (_c(-6, 0, 2.4) + _c(8, 14, 2.4) + _c(-10, 18, 2.4) + _c(2, -16, 2))
    if name == "BRELLBALLE":
        return _c(0, 0, 26), DETAIL % _p("M-26 0 Q0 -14 26 0 M0 -26 Q-12 0 0 26 M-18 -18 Q0 0 18 18") + \
            "<g fill='#ffffff' fill-opacity='0.6'>%s</g>" % _e(-10, -12, 5, 3)
    if name == "EPEE":
        return _p("M-3 -34 L3 -34 L4 10 L-4 10 Z M0 -40 L4 -34 L-4 -34 Z") + _p("M-18 10 L18 10 L18 16 L-18 16 Z") + \
            _p("M-4 16 L4 16 L4 28 L-4 28 Z") + _c(0, 31, 4.5), DETAIL % _p("M0 -30 L0 6")
    if name == "TETEDEMORT":
        return _p("M-22 -4 Q-22 -28 0 -28 Q22 -28 22 -4 Q22 8 14 12 L14 22 L-14 22 L-14 12 Q-22 8 -22 -4 Z"), \
            DARK % (_e(-9, -4, 6, 7) + _e(9, -4, 6, 7) + _p("M-3 10 L3 10 L0 4 Z")) + DETAIL % _p("M-7 16 L-7 22 M0 16 L0 22 M7 16 L7 22")
    if name == "VAMPYREMECHE":
        return _c(0, 6, 22) + _p("M-6 -18 L6 -18 L6 -12 L-6 -12 Z") + _p("M-22 -2 L-34 -12 L-28 4 Z M22 -2 L34 -12 L28 4 Z"), \
            DETAIL % _p("M2 -18 Q6 -26 14 -26") + "<g fill='#f0b030'>%s</g>" % _p("M14 -32 L19 -26 L14 -20 L10 -26 Z") + \
            DARK % (_p("M-12 0 L-4 4 L-12 6 Z M12 0 L4 4 L12 6 Z") + _p("M-6 14 L-3 20 L0 14 L3 20 L6 14 Z"))
    if name == "LOVEBALL":
        return _c(0, 0, 26), "<g fill='#ffffff' fill-opacity='0.85'>%s</g>" % _p(
            "M0 16 L-14 2 Q-20 -6 -14 -12 Q-6 -18 0 -8 Q6 -18 14 -12 Q20 -6 14 2 Z") + DETAIL % _p("M-26 0 Q-20 -4 -16 -2 M26 0 Q20 -4 16 -2")
    if name == "MELOFAY":
        return _p("M6 -30 L12 -30 L12 12 Q12 26 -2 26 Q-14 26 -14 16 Q-14 6 0 6 L6 6 Z") + \
            _p("M12 -30 Q30 -24 26 -8 Q22 -18 12 -18 Z") + _p("M-4 -6 L-22 -20 L-20 -2 Z M-4 -6 L-26 2 L-12 10 Z"), \
            "<g fill='#ffffff' fill-opacity='0.7'>%s</g>" % (_c(-18, -10, 1.6) + _c(-20, 4, 1.6) + _c(22, -22, 1.6))
    raise ValueError(name)


def charges(lib):
    keys = []
    for f, label in enumerate(CHARGES):
        low = label.lower()
        shape, details = charge(label)
        _zone(lib, "chZone_" + low, shape, "#ffffff")
        lib["shapes"]["chUnder_" + low] = {"svg": svg.document(
            "<g fill='%s' stroke='%s' stroke-width='5' stroke-linejoin='round'>%s</g>" % (OUTLINE, OUTLINE, shape), BOX)}
        lib["shapes"]["chOver_" + low] = {"svg": svg.document(details, BOX)}
        lib["symbols"]["chIcon_" + low] = {"base": "Sprite", "layers": [
            {"keys": [{"frame": 0, "shape": "chUnder_" + low}]},
            {"keys": [{"frame": 0, "symbol": "chZone_" + low, "name": "colorZone"}]},
            {"keys": [{"frame": 0, "shape": "chOver_" + low}]}]}
        keys.append({"frame": f, "duration": 1, "symbol": "chIcon_" + low, "name": "iconSprite", "scaleX": 0.9,
                     "scaleY": 0.9})
    lib["symbols"]["BlasonIconUI"] = {"base": "BlasonIcon", "frames": len(CHARGES),
                                      "labels": [[f, l] for f, l in enumerate(CHARGES)],
                                      "actions": [[0, "stop"]], "layers": [{"keys": [k]} for k in keys]}


def sigil_library():
    lib = {"format": anb.FORMAT, "name": "sigils", "frameRate": 25, "shapes": {}, "symbols": {}}
    backgrounds(lib)
    charges(lib)
    lib["symbols"]["BlasonUI"] = {"base": "Blason", "layers": [
        {"keys": [{"frame": 0, "symbol": "BlasonBackgroundUI", "name": "backgroundSprite"}]},
        {"keys": [{"frame": 0, "symbol": "BlasonIconUI", "name": "iconSprite", "scaleX": 0.85, "scaleY": 0.85, "y": 2}]}]}
    return lib


def build(out, put):
    put(sigil_library(), os.path.join(out, LIBRARY))


def sheets(assets, out, which):
    if "sigils" not in which:
        return
    import render as preview
    import contact as sh
    lib = preview.load_any(os.path.join(assets, LIBRARY))
    s = sh.Sheet(assets)
    palettes = [("#c8322c", "#f0e0b0", "#2a2a2a"), ("#2e6cc0", "#e8e8e8", "#e2b23c"), ("#3a7a3a", "#e2b23c", "#ffffff"),
                ("#5a3a7a", "#d0b0e0", "#f0e0b0")]

    def zone_filter(hexcol):
        r, g, b = preview.parse_color(hexcol)
        return s.r._tint((r, g, b), False)
    for i, label in enumerate(BACKGROUNDS):
        low = label.lower()
        p, q, c = palettes[i % 4]
        body = ("<g filter='url(#%s)'>%s</g><g filter='url(#%s)'>%s</g>%s" % (
            zone_filter(p), s.r.symbol(lib, "bgPrimary_" + low), zone_filter(q), s.r.symbol(lib, "bgSecondary_" + low),
            s.r._shape(lib, "bgOver_" + low)))
        ch = CHARGES[i % len(CHARGES)].lower()
        body += "<g transform='translate(0 2) scale(0.76)'>%s<g filter='url(#%s)'>%s</g>%s</g>" % (
            s.r._shape(lib, "chUnder_" + ch), zone_filter(c), s.r.symbol(lib, "chZone_" + ch), s.r._shape(lib, "chOver_" + ch))
        s.place(i % 8, i // 8, "<g transform='translate(0 -62)'>%s</g>" % body, label.lower())
    s.save(os.path.join(out, "sigils.png"), 8, 4, 1.2)
    s = sh.Sheet(assets)
    for i, label in enumerate(CHARGES):
        low = label.lower()
        body = "%s<g filter='url(#%s)'>%s</g>%s" % (s.r._shape(lib, "chUnder_" + low), zone_filter("#e2b23c"),
                                                     s.r.symbol(lib, "chZone_" + low), s.r._shape(lib, "chOver_" + low))
        s.place(i % 9, i // 9, "<g transform='translate(0 -62)'>%s</g>" % body, label.lower())
    s.save(os.path.join(out, "charges.png"), 9, 3, 1.2)
