"""Drawings of every swappable part of a figure, for the three drawn views F (front three-quarter),
S (profile) and B (back three-quarter), all facing screen left. Parts are drawn in their joint's
local space: limbs hang along +y from their joint, the torso rises along -y from the pelvis, the
head and its layers are centred on the head's centre.

HAIR 1, EYES 2, SKIN 3, SHIRT 4 and TROUSER 5 are the colour zones.
"""
import math

import svg
from part import Part, crescent, ellipse_points
from svg import (BONE, BOOT, CREAM, GOLD, INK, LEATHER, LEATHER_DARK, METAL, METAL_DARK, SOCK, WHITE, WOOD,
                 blob, capsule, circle, ellipse, path, poly)

HAIR, EYES, SKIN, SHIRT, TROUSER = 1, 2, 3, 4, 5
VIEWS = ("F", "S", "B")
# horn is darker than bone, so that horns still stand out against pale hair
HORN = "#c9a574"
# fur cuffs and collars: tawny, lighter than any skin tone of the classes that wear them
FUR, FUR_DARK = "#a67c4e", "#7a5534"
# where the face looks in each view, as a fraction of the head radius (screen x)
FACE_X = {"F": -0.42, "S": -0.62, "B": 0.0}


def head_points(c, view):
    r, shape = c["head_r"], c["head_shape"]
    rx, ry = {"round": (1.0, 0.96), "wide": (1.1, 0.93), "egg": (0.93, 1.02), "square": (1.02, 0.97),
              "long": (0.9, 1.06)}[shape]
    if view == "S":
        rx *= 0.97

    def wob(a):
        s = math.sin(a)      # > 0 is the lower half
        k = 1.0
        if shape == "wide" and s > 0:
            k += 0.06 * s
        if shape in ("egg", "long") and s > 0:
            k -= 0.08 * s
        if shape == "square":
            k += 0.07 * abs(math.sin(2 * a))
        return k
    return ellipse_points(0, 0, r * rx, r * ry, 16, wob)


def _shade_head(p, pts, r):
    p.shade(crescent(pts, 15, 7, r * 0.22, r * 0.26))
    p.light(ellipse(-r * 0.42, -r * 0.5, r * 0.22, r * 0.13, -35))


# ---------------------------------------------------------------------------------------------------
# head, ears, face
def ears(c, view, r):
    kind = c["ears"]
    out = []     # (behind head?, markup, inner markup)
    sides = {"F": [(-0.86, True), (0.88, False)], "S": [(0.12, False)], "B": [(-0.9, False), (0.86, True)]}[view]
    for sx, far in sides:
        x = sx * r
        s = 1 if sx >= 0 else -1
        if kind == "human" or kind == "small":
            k = 0.8 if kind == "small" else 1.0
            out.append((far, ellipse(x, r * 0.12, r * 0.2 * k, r * 0.27 * k), ellipse(x, r * 0.12, r * 0.09 * k, r * 0.15 * k)))
        elif kind in ("pointy", "longpointy"):
            L = 1.05 if kind == "longpointy" else 0.6
            tip = (x + s * r * L, -r * (0.55 if kind == "longpointy" else 0.35))
            out.append((far, poly([(x - s * r * 0.1, -r * 0.1), tip, (x + s * r * 0.05, r * 0.35)]),
                        poly([(x, r * 0.02), (tip[0] - s * r * 0.2, tip[1] + r * 0.12), (x + s * r * 0.05, r * 0.22)])))
        elif kind == "fin":
            pts = [(x, -r * 0.3), (x + s * r * 0.55, -r * 0.55), (x + s * r * 0.45, -r * 0.1),
                   (x + s * r * 0.6, r * 0.2), (x + s * r * 0.2, r * 0.4)]
            out.append((far, poly(pts), path("M%s %s L%s %s M%s %s L%s %s" % (
                svg.f(x), svg.f(-r * 0.1), svg.f(x + s * r * 0.45), svg.f(-r * 0.35),
                svg.f(x), svg.f(r * 0.1), svg.f(x + s * r * 0.45), svg.f(r * 0.15)))))
    if kind in ("fox", "bear", "bat"):
        tops = {"F": [(-0.5, True), (0.52, False)], "S": [(0.2, False), (-0.15, True)],
                "B": [(-0.52, False), (0.5, True)]}[view]
        for sx, far in tops:
            x = sx * r
            if kind == "fox":
                out.append((far, poly([(x - r * 0.32, -r * 0.6), (x + r * 0.05 * (1 if sx > 0 else -1), -r * 1.45),
                                       (x + r * 0.34, -r * 0.62)]),
                            poly([(x - r * 0.15, -r * 0.72), (x, -r * 1.2), (x + r * 0.18, -r * 0.74)])))
            elif kind == "bear":
                out.append((far, circle(x, -r * 0.82, r * 0.3), circle(x, -r * 0.82, r * 0.15)))
            else:
                s = 1 if sx > 0 else -1
                out.append((far, poly([(x - s * r * 0.2, -r * 0.55), (x + s * r * 0.55, -r * 1.55),
                                       (x + s * r * 0.5, -r * 0.35)]),
                            poly([(x - s * r * 0.02, -r * 0.6), (x + s * r * 0.45, -r * 1.3), (x + s * r * 0.38, -r * 0.45)])))
    return out


def head(c, view):
    r = c["head_r"]
    p = Part("head_" + view, (-2.2 * r, -2.2 * r, 4.4 * r, 4.0 * r))
    pts = head_points(c, view)
    for far, m, inner in ears(c, view, r):
        if far:
            p.fill(SKIN, m)
    p.fill(SKIN, blob(pts))
    _shade_head(p, pts, r)
    front = [(m, inner) for far, m, inner in ears(c, view, r) if not far]
    for m, inner in front:
        p.fill(SKIN, m)
    for m, inner in front:
        p.shade(inner)
    return p


def face(c, view, mood):
    """Eyes, brows, nose and mouth; moods: calm, hurt, joy, shout."""
    r = c["head_r"]
    name = {"calm": "face_", "hurt": "faceHurt_", "joy": "faceJoy_", "shout": "faceShout_"}[mood] + view
    p = Part(name, (-1.5 * r, -1.2 * r, 3 * r, 2.4 * r))
    if view == "B":
        return p
    mask = c.get("mask")
    if mask in ("calm", "grin", "fear"):
        return _mask_face(p, c, view, mask, mood)
    fx = FACE_X[view] * r
    fem = c["gender"] == 2
    eyes = [(fx - r * 0.3, 0.86), (fx + r * 0.28, 1.0)] if view == "F" else [(fx + r * 0.02, 0.9)]
    ey = r * 0.02
    for ex, k in eyes:
        w = 0.62 if view == "S" else 1.0
        if mood in ("calm", "shout"):
            p.fill(WHITE, ellipse(ex, ey, r * 0.17 * k * w, r * 0.22))
            look = -r * 0.05
            p.fill(EYES, ellipse(ex + look, ey + r * 0.02, r * 0.12 * k * w, r * 0.14), outline=False)
            p.raw("<g fill='%s'>%s</g>" % (INK, ellipse(ex + look * 1.3, ey + r * 0.03, r * 0.065 * k * w, r * 0.08)))
            p.raw("<g fill='#ffffff'>%s</g>" % circle(ex + look - r * 0.04, ey - r * 0.05, r * 0.035))
            if fem:
                p.line("M%s %s L%s %s" % (svg.f(ex - r * 0.16 * k * w), svg.f(ey - r * 0.16),
                                           svg.f(ex - r * 0.25 * k * w), svg.f(ey - r * 0.24)), 1.2)
        elif mood == "hurt":
            p.line("M%s %s L%s %s L%s %s" % (svg.f(ex - r * 0.13 * w), svg.f(ey - r * 0.1), svg.f(ex + r * 0.1 * w),
                                              svg.f(ey), svg.f(ex - r * 0.13 * w), svg.f(ey + r * 0.1)), 1.6)
        else:  # joy: closed happy arcs
            p.line("M%s %s Q%s %s %s %s" % (svg.f(ex - r * 0.15 * w), svg.f(ey + r * 0.04), svg.f(ex),
                                             svg.f(ey - r * 0.22), svg.f(ex + r * 0.15 * w), svg.f(ey + r * 0.04)), 1.7)
        # brows
        by = ey - r * 0.32
        tilt = {"calm": 0.0, "hurt": -0.1, "joy": -0.06, "shout": 0.12}[mood] * r
        inner_x = ex + r * 0.15 * w * (1 if ex < fx else -1) if view == "F" else ex - r * 0.12
        outer_x = ex - r * 0.15 * w * (1 if ex < fx else -1) if view == "F" else ex + r * 0.14
        p.fill(HAIR, poly([(outer_x, by - r * 0.02), (inner_x, by + tilt - r * 0.03), (inner_x, by + tilt + r * 0.06),
                           (outer_x, by + r * 0.07)]), outline=False)
    # nose
    if view == "F":
        p.shade(ellipse(fx - r * 0.02, r * 0.28, r * 0.1, r * 0.07))
    else:
        nx = -r * 0.98
        p.fill(SKIN, path("M%s %s Q%s %s %s %s Z" % (svg.f(nx + r * 0.2), svg.f(r * 0.08), svg.f(nx - r * 0.12),
                                                      svg.f(r * 0.32), svg.f(nx + r * 0.22), svg.f(r * 0.36))))
    # cheeks
    if view == "F":
        p.raw("<g fill='#e0705a' fill-opacity='0.28'>%s%s</g>" % (
            ellipse(fx - r * 0.42, r * 0.36, r * 0.11, r * 0.07), ellipse(fx + r * 0.46, r * 0.36, r * 0.12, r * 0.07)))
    mx, my = (fx + r * 0.02, r * 0.5) if view == "F" else (-r * 0.72, r * 0.5)
    mw = r * (0.2 if view == "F" else 0.12)
    if mood == "calm":
        p.line("M%s %s Q%s %s %s %s" % (svg.f(mx - mw), svg.f(my - r * 0.02), svg.f(mx), svg.f(my + r * 0.1),
                                         svg.f(mx + mw), svg.f(my - r * 0.04)), 1.4)
        if fem:
            p.raw("<g fill='#c0504a' fill-opacity='0.55'>%s</g>" % ellipse(mx, my + r * 0.04, mw * 0.45, r * 0.035))
    elif mood == "hurt":   # a downturned grimace: an open round mouth here reads as laughter
        p.fill("#6a2620", path("M%s %s Q%s %s %s %s Q%s %s %s %s Z" % (
            svg.f(mx - mw), svg.f(my + r * 0.1), svg.f(mx), svg.f(my - r * 0.2), svg.f(mx + mw), svg.f(my + r * 0.1),
            svg.f(mx), svg.f(my - r * 0.04), svg.f(mx - mw), svg.f(my + r * 0.1))))
    else:
        open_h = {"joy": 0.2, "shout": 0.22}[mood] * r
        p.fill("#6a2620", path("M%s %s Q%s %s %s %s Q%s %s %s %s Z" % (
            svg.f(mx - mw), svg.f(my - r * 0.03), svg.f(mx), svg.f(my + (0 if mood == "hurt" else -r * 0.02)),
            svg.f(mx + mw), svg.f(my - r * 0.03), svg.f(mx), svg.f(my + open_h * 1.6), svg.f(mx - mw), svg.f(my - r * 0.03))))
        p.raw("<g fill='#e86a5a'>%s</g>" % ellipse(mx, my + open_h * 0.85, mw * 0.5, open_h * 0.28))
    return p


def _mask_face(p, c, view, mask, mood):
    r = c["head_r"]
    fx = FACE_X[view] * r
    w = 0.62 if view == "S" else 1.0
    pts = [(fx - r * 0.62 * w, -r * 0.55), (fx + r * 0.62 * w, -r * 0.55), (fx + r * 0.66 * w, r * 0.05),
           (fx + r * 0.3 * w, r * 0.7), (fx, r * 0.8), (fx - r * 0.3 * w, r * 0.7), (fx - r * 0.66 * w, r * 0.05)]
    if view == "S":
        pts = [(x - r * 0.2, y) for x, y in pts]
    tone = {"calm": "#f4efe6", "grin": "#f6e7d0", "fear": "#e6ecf2"}[mask]
    p.fill(tone, blob(pts))
    p.shade(crescent(pts, 2, 5, r * 0.12, r * 0.1))
    eyes = [fx - r * 0.28 * w, fx + r * 0.28 * w] if view == "F" else [fx - r * 0.1]
    if view == "S":
        eyes = [x - r * 0.2 for x in eyes]
    for ex in eyes:
        if mask == "calm":
            p.fill(INK, path("M%s %s Q%s %s %s %s Q%s %s %s %s Z" % (
                svg.f(ex - r * 0.16 * w), svg.f(-r * 0.08), svg.f(ex), svg.f(-r * 0.2), svg.f(ex + r * 0.16 * w),
                svg.f(-r * 0.08), svg.f(ex), svg.f(0), svg.f(ex - r * 0.16 * w), svg.f(-r * 0.08))), outline=False)
        elif mask == "grin":
            p.fill("#b0202a", poly([(ex - r * 0.18 * w, -r * 0.22), (ex + r * 0.18 * w, -r * 0.02),
                                    (ex - r * 0.1 * w, r * 0.02)]), outline=False)
        else:
            p.fill(INK, ellipse(ex, -r * 0.08, r * 0.1 * w, r * 0.14), outline=False)
            p.raw("<g fill='#5ab0e0'>%s</g>" % ellipse(ex + r * 0.02, r * 0.2, r * 0.05, r * 0.1))
    mx = fx - (r * 0.2 if view == "S" else 0)
    if mask == "calm":
        p.line("M%s %s Q%s %s %s %s" % (svg.f(mx - r * 0.18 * w), svg.f(r * 0.4), svg.f(mx), svg.f(r * 0.5),
                                         svg.f(mx + r * 0.18 * w), svg.f(r * 0.4)), 1.4)
        p.raw("<g fill='%s'>%s</g>" % (GOLD, ellipse(mx, -r * 0.42, r * 0.08, r * 0.08)))
    elif mask == "grin":
        p.fill("#5a1018", path("M%s %s Q%s %s %s %s Q%s %s %s %s Z" % (
            svg.f(mx - r * 0.4 * w), svg.f(r * 0.25), svg.f(mx), svg.f(r * 0.4), svg.f(mx + r * 0.4 * w),
            svg.f(r * 0.22), svg.f(mx), svg.f(r * 0.75), svg.f(mx - r * 0.4 * w), svg.f(r * 0.25))))
        for k in range(-2, 3):
            p.raw("<g fill='#ffffff'>%s</g>" % poly([(mx + k * r * 0.13 * w - r * 0.05, r * 0.33),
                                                     (mx + k * r * 0.13 * w + r * 0.05, r * 0.34),
                                                     (mx + k * r * 0.13 * w, r * 0.45)]))
    else:
        p.line("M%s %s Q%s %s %s %s" % (svg.f(mx - r * 0.16 * w), svg.f(r * 0.52), svg.f(mx), svg.f(r * 0.36),
                                         svg.f(mx + r * 0.16 * w), svg.f(r * 0.52)), 1.5)
        p.line("M%s %s L%s %s" % (svg.f(eyes[0] - r * 0.15), svg.f(-r * 0.4), svg.f(eyes[0] + r * 0.1),
                                   svg.f(-r * 0.28)), 1.3)
    return p


# ---------------------------------------------------------------------------------------------------
# hair, headgear, horns, beard (over the face) and long hair (behind the head)
def _cap(r, view, fringe=0.35, lift=1.0):
    """Points of a hair cap covering the top of the head, fringe at -fringe*r."""
    fx = FACE_X[view] * r
    if view == "B":
        return [(r * 1.06 * math.cos(a), -r * 0.1 + r * 1.0 * lift * math.sin(a) * (0.78 if math.sin(a) > 0 else 1.0))
                for a in [math.radians(d) for d in range(0, 360, 30)]]
    top = [(r * 1.04 * math.cos(a), -r * 1.04 * lift * math.sin(a)) for a in
           [math.radians(d) for d in (-10, 20, 50, 80, 110, 140, 170, 195)]]
    # fringe runs back over the face
    fr = [(fx - r * 0.62, -r * fringe), (fx - r * 0.15, -r * (fringe + 0.12)), (fx + r * 0.45, -r * (fringe + 0.02)),
          (r * 0.8, -r * 0.05), (r * 0.95, r * 0.3)]
    if view == "S":
        fr = [(-r * 0.78, -r * fringe), (-r * 0.4, -r * (fringe + 0.08)), (r * 0.0, -r * 0.3), (r * 0.35, r * 0.05),
              (r * 0.75, r * 0.4), (r * 1.0, r * 0.25)]
    return list(reversed(top)) + list(reversed(fr))


def hair(c, view):
    r = c["head_r"]
    p = Part("hair_" + view, (-2.4 * r, -2.6 * r, 4.8 * r, 4.4 * r))
    style = c["hair"]
    gear = c.get("headgear")
    fx = FACE_X[view] * r
    covered = gear in ("helmet", "visor", "hood", "jester")
    if style != "none" and not covered:
        lift = 1.12 if style in ("shaggy", "curls", "spiky", "spikybob", "mane", "wavy") else 1.0
        pts = _cap(r, view, 0.5 if style not in ("slick",) else 0.62, lift)
        if style in ("spiky", "spikybob", "shaggy", "tuft"):
            spikes = []
            n = len(pts)
            for i, (x, y) in enumerate(pts):
                spikes.append((x, y))
                if y < -r * 0.2 and i < n - 1:
                    nx, ny = pts[i + 1]
                    mx, my = (x + nx) / 2, (y + ny) / 2
                    k = 1.35 if style in ("spiky", "spikybob") else 1.18
                    spikes.append((mx * k, my * k - (r * 0.1 if style == "tuft" else 0)))
            p.fill(HAIR, poly(spikes))
        elif style == "curls":
            p.fill(HAIR, blob(pts), *[circle(x, y, r * 0.2) for x, y in pts[::2] if y < r * 0.1])
        else:
            p.fill(HAIR, blob(pts))
        p.shade(crescent(pts, 0, 3, -r * 0.05, r * 0.12) if view != "B" else crescent(pts, 11, 4, r * 0.2, r * 0.2))
        p.light(ellipse(-r * 0.35, -r * 0.72, r * 0.3, r * 0.1, -20))
        if style in ("bob", "spikybob"):
            for sx in ((-0.95, 0.9) if view != "S" else (0.7,)):
                p.fill(HAIR, ellipse(sx * r, r * 0.25, r * 0.26, r * 0.55))
        if style == "topknot":
            p.fill(HAIR, circle(r * 0.05, -r * 1.25, r * 0.34))
            p.fill(GOLD, svg.rbox(-r * 0.22, -r * 1.02, r * 0.28, -r * 0.9, 1.5))
        if style == "mohawk" or style == "crest":
            crest = [(-r * 0.7, -r * 0.75), (-r * 0.4, -r * 1.5), (0, -r * 1.75), (r * 0.45, -r * 1.55),
                     (r * 0.85, -r * 0.8), (0, -r * 0.85)]
            if view == "F":
                crest = [(x * 0.45 - r * 0.1, y) for x, y in crest]
            if view == "B":
                crest = [(x * 0.45 + r * 0.1, y) for x, y in crest]
            if style == "crest" and view != "S":   # her crest ends in a long tail swung over one shoulder
                s = 1 if view == "F" else -1
                tail = [(s * r * 0.05, -r * 1.55), (s * r * 0.75, -r * 1.3), (s * r * 1.3, -r * 0.5),
                        (s * r * 1.35, r * 0.7), (s * r * 1.05, r * 1.05), (s * r * 1.02, r * 0.1), (s * r * 0.6, -r * 0.85)]
                p.fill(HAIR, blob(tail))
                p.fill(GOLD, svg.rbox(s * r * 1.05 - r * 0.2, -r * 0.38, s * r * 1.05 + r * 0.2, -r * 0.22, 1.2))
            p.fill(HAIR, blob(crest))
    # beard
    beard = c.get("beard")
    if beard and view != "B":
        if beard == "full":
            bpts = ([(fx - r * 0.72, r * 0.15), (fx + r * 0.78, r * 0.15), (fx + r * 0.62, r * 0.7), (fx + r * 0.2, r * 1.1),
                     (fx - r * 0.05, r * 1.3), (fx - r * 0.4, r * 1.05), (fx - r * 0.78, r * 0.6)] if view == "F" else
                    [(-r * 0.92, r * 0.15), (r * 0.3, r * 0.2), (r * 0.2, r * 0.75), (-r * 0.35, r * 1.25), (-r * 0.95, r * 1.0)])
            p.fill(HAIR, blob(bpts))
            p.shade(crescent(bpts, 2, 5, r * 0.1, r * 0.12))
            mx = fx if view == "F" else -r * 0.72
            p.fill("#6a2620", ellipse(mx, r * 0.52, r * 0.14, r * 0.07), outline=False)
            p.line("M%s %s L%s %s" % (svg.f(mx - r * 0.1), svg.f(r * 1.0), svg.f(mx + r * 0.05), svg.f(r * 1.25)), 1.0)
        elif beard == "stubble":
            p.raw("<g fill='%s' fill-opacity='0.0'/>" % INK)
    # tusks
    if c.get("tusks") and view != "B":
        mx = fx if view == "F" else -r * 0.7
        # they jut up from the lower jaw past the corners of the mouth, well clear of the eyes
        for tx, lean in (((mx - r * 0.3, -1), (mx + r * 0.32, 1)) if view == "F" else ((mx + r * 0.05, -1),)):
            p.fill(BONE, path("M%s %s Q%s %s %s %s Q%s %s %s %s Z" % (
                svg.f(tx - r * 0.09), svg.f(r * 0.7), svg.f(tx - r * 0.08), svg.f(r * 0.45),
                svg.f(tx + lean * r * 0.06), svg.f(r * 0.33), svg.f(tx + r * 0.1), svg.f(r * 0.5),
                svg.f(tx + r * 0.09), svg.f(r * 0.7))))
    if c["ears"] == "bear" and style in ("shaggy", "curls", "mane") and not covered:
        # round ears stand out on top of a thick mop instead of sinking in it
        up = "<g transform='translate(0 %s) scale(1.1 1)'>%%s</g>" % svg.f(-r * 0.34)
        for far, m, inner in ears(c, view, r):
            p.fill(SKIN, up % m)
            p.shade(up % inner)
    if view == "S" and c["ears"] in ("pointy", "longpointy", "fin", "human", "small") and not covered:
        for far, m, inner in ears(c, view, r):   # the ear in profile lies over the hair
            if not far:
                p.fill(SKIN, m)
                p.shade(inner)
    # locks framing the face lie over the rim of the opening; in profile they fall from beneath it
    locks = c["gender"] == 2 and gear in ("hood", "jester") and style != "none" and view != "B"
    if locks and view == "S":
        _side_locks(p, view, r, fx)
    _headgear(p, c, view, r, fx)
    if locks and view == "F":
        _side_locks(p, view, r, fx)
    _horns(p, c, view, r)
    if c.get("mask") == "scarf" and view != "B":
        s = [(fx - r * 0.85, r * 0.1), (fx + r * 0.95, r * 0.05), (fx + r * 0.9, r * 0.75), (fx, r * 1.0),
             (fx - r * 0.8, r * 0.7)] if view == "F" else [(-r * 1.05, r * 0.12), (r * 0.55, r * 0.2), (r * 0.5, r * 0.9),
                                                          (-r * 0.9, r * 0.85)]
        p.fill("#4a3a52", blob(s))
        p.shade(crescent(s, 1, 3, r * 0.1, r * 0.08))
    return p


def _side_locks(p, view, r, fx):
    """Locks of hair spilling from the rim of a hood or cap around the face: without them the two
    genders of a covered head differ only below the belt."""
    xs = [(fx - r * 0.66, -1), (fx + r * 0.7, 1)] if view == "F" else [(r * 0.0, 1)]
    for x, s in xs:
        w, sway = r * 0.16, s * r * 0.1
        top = -r * (0.5 if view == "F" else 0.3)
        lock = [(x - w, top), (x + w, top - r * 0.05), (x + w * 0.9 + sway, r * 0.4), (x + sway * 1.6, r * 0.95),
                (x - w * 0.7 + sway, r * 0.45)]
        p.fill(HAIR, blob(lock))
        p.shade(crescent(lock, 1, 3, s * r * 0.05, 0))


def _headgear(p, c, view, r, fx):
    g = c.get("headgear")
    if g == "helmet":
        dome = [(-r * 1.08, -r * 0.05), (-r * 0.95, -r * 0.7), (-r * 0.45, -r * 1.08), (r * 0.2, -r * 1.12),
                (r * 0.8, -r * 0.85), (r * 1.1, -r * 0.1)]
        p.fill(METAL, blob(dome + [(0, -r * 0.1)]))
        p.shade(crescent(dome + [(0, -r * 0.1)], 3, 5, r * 0.05, r * 0.2))
        p.light(ellipse(-r * 0.45, -r * 0.75, r * 0.25, r * 0.1, -25))
        p.fill(METAL_DARK, svg.rbox(-r * 1.15, -r * 0.22, r * 1.15, -r * 0.02, 2))
        for k in range(-3, 4):
            p.raw("<g fill='%s'>%s</g>" % (CREAM, circle(k * r * 0.3, -r * 0.12, r * 0.04)))
        if view != "B":
            nx = fx if view == "F" else -r * 0.85
            p.fill(METAL, svg.rbox(nx - r * 0.08, -r * 0.15, nx + r * 0.08, r * 0.35, 2))
        # little wings of the helmet
        for sx in ((-1.1, 1.1) if view != "S" else (0.6,)):
            s = 1 if sx > 0 else -1
            p.fill(CREAM, poly([(sx * r, -r * 0.45), (sx * r + s * r * 0.55, -r * 1.0), (sx * r + s * r * 0.25, -r * 0.3)]))
    elif g == "visor":
        shell = ellipse_points(0, -r * 0.05, r * 1.12, r * 1.08, 14)
        p.fill(METAL, blob(shell))
        p.shade(crescent(shell, 13, 6, r * 0.2, r * 0.25))
        p.light(ellipse(-r * 0.45, -r * 0.6, r * 0.28, r * 0.12, -25))
        if view != "B":
            vx = fx * 1.1
            w = r * (0.75 if view == "F" else 0.45)
            p.fill(INK, svg.rbox(vx - w, -r * 0.1, vx + w, r * 0.08, 2), outline=False)
            p.line("M%s %s L%s %s" % (svg.f(vx), svg.f(r * 0.15), svg.f(vx), svg.f(r * 0.8)), 1.2, METAL_DARK)
        else:
            p.line("M%s %s Q%s %s %s %s" % (svg.f(-r), svg.f(r * 0.1), 0, svg.f(r * 0.35), svg.f(r), svg.f(r * 0.1)), 1.2)
        plume = [(-r * 0.1, -r * 1.0), (r * 0.4, -r * 1.6), (r * 1.2, -r * 1.7), (r * 1.6, -r * 1.2), (r * 1.2, -r * 0.9),
                 (r * 0.5, -r * 0.95)]
        if view == "B":
            plume = [(-x, y) for x, y in plume]
        p.fill(SHIRT, blob(plume))
        p.shade(crescent(plume, 3, 5, 0, r * 0.12))
    elif g == "feathercap":
        beret = [(-r * 1.15, -r * 0.45), (-r * 0.8, -r * 1.05), (0, -r * 1.25), (r * 0.9, -r * 1.05), (r * 1.3, -r * 0.6),
                 (r * 0.6, -r * 0.4), (-r * 0.4, -r * 0.35)]
        p.fill(SHIRT, blob(beret))
        p.shade(crescent(beret, 3, 6, r * 0.02, r * 0.12))
        p.fill(GOLD, svg.rbox(-r * 1.05, -r * 0.55, r * 0.95, -r * 0.38, 2))
        feather = [(r * 0.5, -r * 0.95), (r * 1.3, -r * 2.0), (r * 1.7, -r * 2.3), (r * 1.45, -r * 1.6), (r * 0.75, -r * 0.8)]
        if view == "B":
            feather = [(-x, y) for x, y in feather]
        p.fill(CREAM, blob(feather))
        p.line(svg.smooth_open([feather[0], feather[1], feather[2]]), 0.9)
    elif g == "hood":
        hood = [(-r * 1.2, r * 0.45), (-r * 1.25, -r * 0.5), (-r * 0.6, -r * 1.2), (r * 0.3, -r * 1.35), (r * 1.0, -r * 1.1),
                (r * 1.5, -r * 0.7), (r * 1.25, r * 0.7)]
        p.fill("#4a3a52", blob(hood) if view == "B" else path(
            svg.smooth_open(hood) + " L%s %s Q%s %s %s %s Q%s %s %s %s Z" % (
                svg.f(r * 1.25), svg.f(r * 0.7), svg.f(fx + r * 0.6), svg.f(-r * 0.75), svg.f(fx), svg.f(-r * 0.72),
                svg.f(fx - r * 0.75), svg.f(-r * 0.6), svg.f(-r * 1.2), svg.f(r * 0.45))))
        p.shade(crescent(hood, 3, 6, r * 0.15, 0))
        p.light(ellipse(-r * 0.55, -r * 0.95, r * 0.3, r * 0.1, -30))
    elif g == "mitre":
        m = [(-r * 0.8, -r * 0.5), (-r * 0.7, -r * 1.5), (-r * 0.1, -r * 2.25), (r * 0.6, -r * 1.55), (r * 0.75, -r * 0.5)]
        p.fill(CREAM, poly(m))
        p.fill(GOLD, svg.rbox(-r * 0.85, -r * 0.68, r * 0.8, -r * 0.42, 2),
               poly([(-r * 0.1, -r * 0.6), (r * 0.06, -r * 0.6), (r * 0.06, -r * 1.9), (-r * 0.1, -r * 1.95)]))
        p.fill(SHIRT, path("M%s %s L%s %s L%s %s L%s %s Z" % (svg.f(-r * 0.35), svg.f(-r * 1.35), svg.f(r * 0.25),
               svg.f(-r * 1.35), svg.f(r * 0.25), svg.f(-r * 1.1), svg.f(-r * 0.35), svg.f(-r * 1.1))))
        p.shade(poly([(r * 0.1, -r * 2.1), (r * 0.6, -r * 1.55), (r * 0.75, -r * 0.7), (r * 0.4, -r * 0.7)]))
    elif g == "leafcrown":
        for k in range(7):
            a = math.radians(200 + k * 23)
            x, y = r * 1.0 * math.cos(a), r * 0.75 * math.sin(a) - r * 0.35
            leaf = [(x, y + r * 0.12), (x - r * 0.12, y - r * 0.15), (x + r * 0.05, y - r * 0.42), (x + r * 0.16, y - r * 0.12)]
            p.fill("#5f9a3a" if k % 2 else "#7fb84a", blob(leaf))
        p.fill("#c0503a", circle(0, -r * 0.95, r * 0.1), circle(-r * 0.5, -r * 0.85, r * 0.08))
    elif g == "jester":
        tips = [(-r * 1.9, -r * 0.6), (r * 1.8, -r * 0.9)] if view != "S" else [(r * 1.9, -r * 0.4), (r * 0.9, -r * 1.9)]
        left = [(-r * 1.1, r * 0.2), (-r * 1.15, -r * 0.7), tips[0], (-r * 0.3, -r * 1.05)]
        right = [(r * 0.2, -r * 1.1), tips[1], (r * 1.1, -r * 0.55), (r * 1.12, r * 0.3)]
        if view == "S":
            # the upright lobe rises from the crown, clear of the mask
            left = [(-r * 0.55, -r * 0.85), (-r * 0.1, -r * 1.12), tips[1], (r * 0.5, -r * 0.8)]
            right = [(r * 0.3, -r * 0.5), tips[0], (r * 1.1, r * 0.3), (r * 0.4, r * 0.5)]
        shell = ellipse_points(0, -r * 0.15, r * 1.1, r * 1.0, 14)
        if view != "B":
            fxx = fx * 1.05
            opening = ("M%s %s Q%s %s %s %s Q%s %s %s %s Z" % (
                svg.f(fxx - r * 0.75), svg.f(r * 0.75), svg.f(fxx - r * 0.8), svg.f(-r * 0.85), svg.f(fxx + r * 0.75),
                svg.f(-r * 0.3), svg.f(fxx + r * 0.7), svg.f(r * 0.8), svg.f(fxx - r * 0.75), svg.f(r * 0.75)))
            hood = path(svg.smooth_open(shell + [shell[0]]) + " " + opening)
            p.fill(SHIRT, blob(right))
            p.fill(CREAM, blob(left))
            p.fill(SHIRT, "<g fill-rule='evenodd'>%s</g>" % hood.replace("<path", "<path fill-rule='evenodd'"))
        else:
            p.fill(CREAM, blob(left))
            p.fill(SHIRT, blob(right))
            p.fill(SHIRT, blob(shell))
        p.shade(crescent(shell, 13, 5, r * 0.15, r * 0.2))
        for t in tips:
            p.fill(GOLD, circle(t[0], t[1], r * 0.16))


def _horns(p, c, view, r):
    h = c.get("horns")
    if not h:
        return
    sides = {"F": (-0.75, 0.8), "S": (0.1,), "B": (-0.8, 0.75)}[view]
    for sx in sides:
        s = 1 if sx > 0 else -1
        x = sx * r
        if h == "ram":
            pts = [(x, -r * 0.75), (x + s * r * 0.55, -r * 1.05), (x + s * r * 0.95, -r * 0.6), (x + s * r * 0.8, r * 0.05),
                   (x + s * r * 0.45, r * 0.1), (x + s * r * 0.55, -r * 0.35), (x + s * r * 0.3, -r * 0.55)]
            p.fill(HORN, blob(pts))
            p.shade(crescent(pts, 2, 4, s * r * 0.1, r * 0.05))
            for k in range(3):
                p.line("M%s %s l%s %s" % (svg.f(x + s * r * (0.4 + k * 0.18)), svg.f(-r * (0.95 - k * 0.25)),
                                          svg.f(s * r * 0.12), svg.f(r * 0.08)), 0.9)
        elif h == "curl":
            pts = [(x, -r * 0.8), (x + s * r * 0.35, -r * 1.35), (x + s * r * 0.8, -r * 1.45), (x + s * r * 0.45, -r * 1.1),
                   (x + s * r * 0.22, -r * 0.7)]
            p.fill(HORN, blob(pts))
            p.shade(crescent(pts, 1, 3, s * r * 0.05, r * 0.06))
        elif h == "antlers":
            trunk = [(x, -r * 0.7), (x + s * r * 0.4, -r * 1.4), (x + s * r * 0.9, -r * 1.9)]
            p.line(svg.smooth_open(trunk), 5.2)
            p.line("M%s %s L%s %s M%s %s L%s %s" % (
                svg.f(x + s * r * 0.35), svg.f(-r * 1.3), svg.f(x - s * r * 0.05), svg.f(-r * 1.85),
                svg.f(x + s * r * 0.65), svg.f(-r * 1.65), svg.f(x + s * r * 1.25), svg.f(-r * 1.6)), 5.2)
            p.line(svg.smooth_open(trunk), 3.0, WOOD)
            p.line("M%s %s L%s %s M%s %s L%s %s" % (
                svg.f(x + s * r * 0.35), svg.f(-r * 1.3), svg.f(x - s * r * 0.05), svg.f(-r * 1.85),
                svg.f(x + s * r * 0.65), svg.f(-r * 1.65), svg.f(x + s * r * 1.25), svg.f(-r * 1.6)), 3.0, WOOD)


def hair_back(c, view):
    """Long hair, ponytails, braids and manes, drawn behind the head."""
    r = c["head_r"]
    p = Part("hairBack_" + view, (-2.4 * r, -2.0 * r, 4.8 * r, 4.6 * r))
    style = c["hair"]
    if c.get("headgear") in ("helmet", "visor", "hood", "jester") and style not in ("twinbraids", "braid", "ponytail"):
        if c.get("headgear") == "hood" and view == "S":
            tail = [(r * 0.4, -r * 0.6), (r * 1.6, r * 0.3), (r * 1.3, r * 1.2), (r * 0.4, r * 0.9)]
            if view == "B":
                tail = [(-x, y) for x, y in tail]
            p.fill("#4a3a52", blob(tail))
        return p
    back = r * (0.55 if view == "S" else 0.0)
    if style == "ponytail":
        tail = [(back + r * 0.3, -r * 0.7), (back + r * 1.05, -r * 0.4), (back + r * 1.15, r * 0.8),
                (back + r * 0.85, r * 1.9), (back + r * 0.55, r * 1.0), (back + r * 0.1, -r * 0.1)]
        if view == "B":
            tail = [(x * 0.5, y) for x, y in tail]
        elif view == "F" and c.get("headgear") in ("visor", "hood"):   # swung out from behind the shell
            tail = [(x + r * 0.4, y + r * 0.15) for x, y in tail]
        p.fill(HAIR, blob(tail))
        p.shade(crescent(tail, 1, 4, r * 0.15, 0))
    elif style in ("wavy", "flowing", "long"):
        L = {"wavy": 1.35, "flowing": 1.9, "long": 1.5}[style]
        sh = [(-r * 1.05, -r * 0.3), (-r * 0.8, -r * 1.0), (r * 0.6, -r * 1.05), (r * 1.15, -r * 0.3), (r * 1.2, r * L * 0.6),
              (r * 0.95, r * L), (r * 0.3, r * L * 0.85), (-r * 0.4, r * L * 0.9), (-r * 1.0, r * L * 0.7)]
        if view == "S":
            sh = [(x * 0.62 + r * 0.45, y) for x, y in sh]
        p.fill(HAIR, blob(sh))
        p.shade(crescent(sh, 4, 7, 0, r * 0.2))
    elif style == "twinbraids" or style == "braid":
        sides = (-0.95, 0.95) if (style == "twinbraids" and view != "S") else ((0.3,) if view == "S" else (0.0,))
        for sx in sides:
            x = sx * r + (back * 0.5 if view == "S" else 0)
            for k in range(5):
                p.fill(HAIR, ellipse(x, r * (0.3 + k * 0.32), r * (0.24 - k * 0.015), r * 0.2))
            p.fill(GOLD, svg.rbox(x - r * 0.16, r * 1.78, x + r * 0.16, r * 1.92, 1))
    elif style == "mane":
        # a mane falling behind the shoulders, in locks
        sh = [(-r * 1.15, -r * 0.4), (-r * 0.85, -r * 1.1), (r * 0.85, -r * 1.1), (r * 1.2, -r * 0.3), (r * 1.22, r * 0.7),
              (r * 0.8, r * 1.0), (r * 0.35, r * 0.82), (0, r * 1.02), (-r * 0.35, r * 0.82), (-r * 0.8, r * 1.0),
              (-r * 1.22, r * 0.7)]
        if view == "S":
            sh = [(x * 0.6 + r * 0.55, y) for x, y in sh]
        p.fill(HAIR, blob(sh))
        p.shade(crescent(sh, 4, 7, 0, r * 0.18))
    elif style == "slick":
        tail = [(back + r * 0.5, -r * 0.6), (back + r * 1.25, -r * 0.1), (back + r * 1.15, r * 0.8), (back + r * 0.5, r * 0.5)]
        if view == "B":
            tail = [(x * 0.4, y) for x, y in tail]
        p.fill(HAIR, blob(tail))
    elif style == "crest":
        tail = [(back + r * 0.4, -r * 0.9), (back + r * 1.0, -r * 0.4), (back + r * 0.9, r * 1.3), (back + r * 0.5, r * 0.2)]
        p.fill(HAIR, blob(tail))
    elif style == "spikybob":
        sh = [(-r * 1.1, -r * 0.2), (r * 1.1, -r * 0.2), (r * 1.25, r * 0.6), (r * 0.8, r * 0.3), (r * 0.6, r * 0.75),
              (-r * 0.6, r * 0.75), (-r * 0.8, r * 0.3), (-r * 1.25, r * 0.6)]
        p.fill(HAIR, poly(sh))
    elif style == "shaggy":
        sh = [(-r * 1.1, -r * 0.2), (r * 1.1, -r * 0.2), (r * 1.2, r * 0.55), (r * 0.4, r * 0.75), (-r * 0.4, r * 0.75),
              (-r * 1.2, r * 0.55)]
        if view == "S":
            sh = [(x * 0.7 + r * 0.4, y) for x, y in sh]
        p.fill(HAIR, blob(sh))
    return p


# ---------------------------------------------------------------------------------------------------
# body
def torso(c, view):
    """From the pelvis (0, 0) up to the neck (0, -25)."""
    sh = 12.6 + (c["shoulder"] - 13.0) * 0.9
    wa, belly = c["waist"], c["belly"]
    p = Part("torso_" + view, (-32, -44, 64, 52))
    k = 0.72 if view == "S" else 1.0
    fem = c["gender"] == 2
    p.fill(SKIN, svg.rbox(-4.2, -31, 4.2, -20, 3))
    if view == "S":
        pts = [(-sh * 0.62, -26), (sh * 0.7, -26), (sh * 0.78, -20), (wa * 0.8, -9), (wa * 0.8, 0), (-wa * 0.75 - belly, 0),
               (-wa * 0.9 - belly * 1.6, -8), (-sh * 0.78 - (1.5 if fem else 0), -17), (-sh * 0.72, -23)]
    else:
        w2, w1 = sh * k, wa * k
        pts = [(-w2 * 0.8, -26.5), (w2 * 0.8, -26.5), (w2, -23), (w2 * 0.92, -16), ((w1 + w2) / 2 + belly * 0.5, -9),
               (w1 + belly * 0.3, -2), (w1 * 0.85, 0.5), (-w1 * 0.85, 0.5), (-w1 - belly * 0.3, -2),
               (-(w1 + w2) / 2 - belly * 0.5, -9), (-w2 * 0.92, -16), (-w2, -23)]
    p.fill(SHIRT, blob(pts))
    extra = c["torso"]
    if extra == "stripe":
        p.fill(CREAM, svg.rbox(-sh * k * 0.95, -15, sh * k * 0.95, -11, 1.5), outline=False)
    elif extra == "sash":
        p.fill(CREAM if c["cls"] != 7 else "#3a8aa0", poly([(-sh * k * 0.9, -24), (-sh * k * 0.55, -26), (wa * k, -3),
                                                            (wa * k * 0.6, 0)]), outline=False)
    elif extra == "vest" and view == "F":
        off = -3
        p.fill(LEATHER, poly([(off - sh * 0.85, -25), (off - 2.5, -25), (off - 1.5, -1), (off - wa * 0.9, -1)]),
               poly([(off + 3.5, -25), (off + sh * 0.85, -25), (off + wa * 0.95, -1), (off + 2.5, -1)]), outline=False)
    elif extra == "vest" and view == "S":
        p.fill(LEATHER, poly([(-sh * 0.45, -25.5), (sh * 0.55, -25.5), (wa * 0.6, -1), (-wa * 0.35, -1)]), outline=False)
    elif extra == "tabard":
        x0 = -4.5 if view == "F" else (-sh * 0.6 if view == "S" else 0)
        p.fill(CREAM, poly([(x0 - 6, -25), (x0 + 6, -25), (x0 + 6.5, 4), (x0, 8), (x0 - 6.5, 4)]))
        p.fill(GOLD if c["cls"] == 13 else SHIRT, poly([(x0 - 1.5, -20), (x0 + 1.5, -20), (x0 + 1.5, -15), (x0 + 4, -15),
                                                        (x0 + 4, -12), (x0 + 1.5, -12), (x0 + 1.5, -5), (x0 - 1.5, -5),
                                                        (x0 - 1.5, -12), (x0 - 4, -12), (x0 - 4, -15), (x0 - 1.5, -15)]),
               outline=False)
    elif extra in ("strap", "straps"):
        p.fill(LEATHER_DARK, poly([(-sh * k * 0.85, -25), (-sh * k * 0.55, -26), (wa * k * 0.95, -2), (wa * k * 0.65, 0)]),
               outline=False)
        if extra == "straps":
            p.fill(LEATHER_DARK, poly([(sh * k * 0.85, -25), (sh * k * 0.55, -26), (-wa * k * 0.95, -2),
                                       (-wa * k * 0.65, 0)]), outline=False)
        p.fill(METAL, circle(0 if view != "S" else -2, -13, 2.2), outline=False)
    elif extra == "fur":
        collar = [(-sh * k, -22), (-sh * k * 0.6, -29), (0, -30), (sh * k * 0.6, -29), (sh * k, -22), (sh * k * 0.4, -19),
                  (0, -21), (-sh * k * 0.4, -19)]
        p.fill(FUR_DARK, blob(collar))
    elif extra == "diamonds":
        for i, dx in enumerate((-6, 0, 6)):
            if view == "S" and i != 1:
                continue
            p.fill(CREAM if i % 2 == 0 else GOLD, poly([(dx, -22), (dx + 3, -16), (dx, -10), (dx - 3, -16)]), outline=False)
    if fem and view != "B" and extra not in ("tabard", "diamonds"):   # the line would cut through the emblem
        bx = -3 if view == "F" else -sh * 0.45
        p.line("M%s -19 Q%s -15 %s -14" % (svg.f(bx - 6), svg.f(bx - 3), svg.f(bx + 1)), 1.0)
    p.shade(crescent(pts, 3, 7, 3.5, 2.5) if view != "S" else crescent(pts, 1, 4, 3.0, 1.0))
    p.light(ellipse(-sh * 0.45 * k, -22, sh * 0.32 * k, 2.2, -8))
    p.line("M-3.5 -26 Q0 -23 3.5 -26", 1.0)
    return p


def pelvis(c, view):
    hp = c["hips"]
    k = 0.75 if view == "S" else 1.0
    p = Part("pelvis_" + view, (-24, -12, 48, 26))
    pts = [(-hp * k, -4), (hp * k, -4), (hp * k * 1.05, 3), (hp * k * 0.85, 8), (-hp * k * 0.85, 8), (-hp * k * 1.05, 3)]
    p.fill(TROUSER, blob(pts))
    if c["gender"] == 2:   # a short flared skirt: the female silhouette reads even under a helmet
        skirt = [(-hp * k * 0.98, -4), (hp * k * 0.98, -4), (hp * k * 1.32, 9.5), (hp * k * 0.45, 10.5),
                 (-hp * k * 0.45, 10.5), (-hp * k * 1.32, 9.5)]
        p.fill(TROUSER, poly(skirt))
        for x in (-0.45, 0.45):
            p.line("M%s -1 L%s 10" % (svg.f(x * hp * k * 0.8), svg.f(x * hp * k * 1.15)), 0.9)
        p.fill(CREAM, poly([(-hp * k * 1.32, 9.5), (hp * k * 1.32, 9.5), (hp * k * 1.3, 11), (-hp * k * 1.3, 11)]),
               outline=False)
    p.fill(LEATHER_DARK, svg.rbox(-hp * k * 1.02, -5.5, hp * k * 1.02, -2, 1.5))
    if view != "B":
        bx = -2.5 if view == "F" else -hp * 0.6
        p.fill(GOLD, svg.rbox(bx - 2.2, -6.2, bx + 2.2, -1.4, 1))
    p.fill(CREAM, svg.rbox(-hp * k * 1.0, 5, hp * k * 1.0, 7, 1), outline=False)
    p.shade(crescent(pts, 1, 4, 2.0, 2.0))
    return p


def upper_arm(c, side):
    a = c["arm"]
    p = Part("upperArm" + side, (-14, -14, 28, 32))
    # The sleeve's top stays close to the arm: a wide round one sits under the chin in profile and
    # reads as a second head on the chest (the torso already gives the broad builds their shoulders).
    delt = a * 1.1 + max(0.0, c["shoulder"] - 13.0) * 0.12
    p.fill(SKIN, capsule(0, 14.5, a, a * 0.9))
    p.fill(SHIRT, capsule(0, 7, delt + 0.6, a + 0.6))
    # shading lies over every fill, so under shoulder gear it starts where the gear ends
    g = c.get("arms")
    top = {"pauldrons": 1.0 + a * 1.25, "fur": a * 0.9}.get(g, 0.0)
    p.shade(capsule(top, 14.5, a * 0.42, a * 0.38, a * 0.52))
    p.light(capsule(top + 1, 12, a * 0.2, a * 0.18, -a * 0.5))
    # The pauldron sits low enough to leave the chin clear. Its two overlapping lames have flat
    # lower edges and no rivets: a round plate with two dots reads as a second head on the chest.
    if g == "pauldrons":
        for cy, rx, ry, shade in ((1.0 + a * 1.05, a * 1.45, a * 0.85, METAL_DARK), (1.0, a * 1.8, a * 1.25, METAL)):
            lame = "M%s %s A%s %s 0 0 1 %s %s L%s %s L%s %s Z" % (
                svg.f(-rx), svg.f(cy), svg.f(rx), svg.f(ry), svg.f(rx), svg.f(cy), svg.f(rx * 0.92), svg.f(cy + a * 0.4),
                svg.f(-rx * 0.92), svg.f(cy + a * 0.4))
            p.fill(shade, path(lame))
        p.fill(METAL_DARK, svg.rbox(-a * 1.65, 1.0 - a * 0.05, a * 1.65, 1.0 + a * 0.4, a * 0.15), outline=False)
        p.light(ellipse(-a * 0.6, 1.0 - a * 0.6, a * 0.75, a * 0.22, -15))
    elif g == "fur":
        # A flat tufted trim round the top of the sleeve, lighter than the fists. A round pad here
        # sits under the chin in profile and reads as a second head on the chest.
        fur = ellipse_points(0, 0.6, a * 1.3, a * 0.55, 16, lambda t: 1 + (0.25 if round(t * 16 / (2 * math.pi)) % 2 else 0))
        p.fill(FUR, blob(fur))
    return p


def forearm(c, side):
    a = c["arm"] * 0.92
    p = Part("forearm" + side, (-14, -8, 28, 26))
    p.fill(SKIN, capsule(0, 13.5, a, a * 0.85))
    g = c.get("arms")
    if g in ("bracers", "goldbracers"):
        p.fill(GOLD if g == "goldbracers" else LEATHER, capsule(6, 13, a + 0.7, a + 0.5))
        p.line("M%s 8.5 L%s 8.5 M%s 11 L%s 11" % (svg.f(-a), svg.f(a), svg.f(-a), svg.f(a)), 0.8)
    elif g == "gauntlet":
        p.fill(METAL, capsule(4, 13.5, a + 1.4, a + 1.8))
        p.light(capsule(4, 10, a * 0.25, a * 0.25, -a * 0.6))
    elif g == "bangles":
        for y in (9.5, 12):
            p.fill(GOLD, svg.rbox(-a - 0.6, y - 0.8, a + 0.6, y + 0.8, 0.8))
    elif g == "fur":
        p.fill(FUR, capsule(7, 13.5, a + 1.2, a + 1.4))
    p.shade(capsule(0, 13.5, a * 0.42, a * 0.36, a * 0.52))
    return p


def hand(c, side):
    a = c["arm"]
    p = Part("hand" + side, (-12, -8, 24, 22))
    metal = c.get("arms") == "gauntlet"
    fist = ellipse_points(0, 3.2, a * 1.18, a * 1.1, 10)
    p.fill(METAL if metal else SKIN, blob(fist))
    p.fill(METAL if metal else SKIN, ellipse(-a * 0.95, 1.5, a * 0.42, a * 0.6))
    p.shade(crescent(fist, 0, 4, a * 0.3, a * 0.35))
    p.line("M%s %s Q%s %s %s %s" % (svg.f(-a * 0.5), svg.f(3.2 + a * 0.5), 0, svg.f(3.4 + a * 0.7), svg.f(a * 0.6),
                                     svg.f(3.2 + a * 0.4)), 0.8)
    return p


def thigh(c, side):
    l = c["leg"]
    p = Part("thigh" + side, (-14, -8, 28, 32))
    p.fill(SKIN, capsule(0, 17, l, l * 0.85))
    p.fill(TROUSER, capsule(0, 9, l + 1.2, l + 0.8))
    p.fill(CREAM, svg.rbox(-l - 0.8, 7.5, l + 0.8, 9.3, 0.8), outline=False)
    p.shade(capsule(0, 17, l * 0.42, l * 0.36, l * 0.52))
    p.light(ellipse(-l * 0.4, 14.5, l * 0.3, 1.2))
    return p


def shin(c, side):
    l = c["leg"] * 0.92
    p = Part("shin" + side, (-14, -8, 28, 30))
    p.fill(SOCK, capsule(0, 12, l, l * 0.8))
    p.fill(BOOT, capsule(8, 16, l * 0.95, l * 0.9))
    p.fill(LEATHER_DARK, svg.rbox(-l - 0.4, 7.4, l + 0.4, 9.4, 0.8), outline=False)
    p.line("M%s 3 L%s 3" % (svg.f(-l * 0.9), svg.f(l * 0.9)), 0.8, "#c8b890")
    p.shade(capsule(0, 16, l * 0.42, l * 0.36, l * 0.52))
    return p


def foot(c, side, view):
    l = c["leg"]
    p = Part("foot%s_%s" % (side, view), (-16, -10, 32, 22))
    if view == "S":
        pts = [(3.5, -2.5), (3.8, 2.5), (1, 3.6), (-7.5, 3.6), (-9.5, 1.8), (-8, -0.8), (-3, -2.5)]
    elif view == "F":
        pts = [(2.8, -2.5), (3.4, 2.2), (0, 3.6), (-5.5, 3.4), (-6.5, 1.2), (-4.5, -1.5)]
    else:
        pts = [(3.5, -2.5), (4.4, 1.8), (2, 3.6), (-3, 3.6), (-4.2, 1.2), (-3.5, -2.5)]
    pts = [(x * (l / 4.6) ** 0.5, y) for x, y in pts]
    p.fill(BOOT, blob(pts))
    p.fill(LEATHER_DARK, path(svg.smooth_open(pts[1:5]) + " L%s %s Z" % (svg.f(pts[4][0]), svg.f(pts[4][1] - 1.2))),
           outline=False)
    p.light(ellipse(pts[-1][0] * 0.5, -0.8, 2.2, 0.9))
    return p


def gear(c, view):
    """What the class carries on its back, at the back of the chest."""
    g = c.get("back")
    p = Part("gear_" + view, (-46, -50, 92, 100))
    if not g:
        return p
    flip = -1 if view == "B" else 1   # seen from behind, the back faces the viewer

    def X(x):
        return x * flip
    if g == "quiver":
        body = poly([(X(-6), -22), (X(2), -26), (X(14), 8), (X(7), 11)])
        p.fill(LEATHER, body)
        p.fill(LEATHER_DARK, poly([(X(-6), -22), (X(2), -26), (X(3.5), -22), (X(-4.5), -18.5)]), outline=False)
        for k in range(3):
            x0, y0 = X(-5 + k * 3.0), -24 - k * 1.2
            p.fill(CREAM, poly([(x0, y0), (x0 - X(2), y0 - 6), (x0 + X(2.5), y0 - 7), (x0 + X(2), y0 - 1)]))
        p.shade(poly([(X(5), -10), (X(14), 8), (X(7), 11), (X(3), 0)]))
    elif g == "tail":
        t = [(2, 12), (14, 6), (24, -6), (26, -22), (18, -36), (10, -30), (14, -18), (8, -4), (-2, 4)]
        tip = [(26, -22), (18, -36), (10, -30), (16, -25)]
        if view == "B":   # seen from behind it curls out beside the body, not over the back of the head
            t, tip = ([(x * 1.3 + 4, y * 0.8 + 10) for x, y in pts] for pts in (t, tip))
        t, tip = [(X(x), y) for x, y in t], [(X(x), y) for x, y in tip]
        p.fill(HAIR, blob(t))
        p.fill(CREAM, blob(tip))
        p.shade(crescent(t, 1, 3, X(4), 2))
        p.light(ellipse(X(14), -20, 3, 6, 30 * flip))
    elif g == "cape" or g == "cowl" or g == "leafcape":
        L = {"cape": 30, "cowl": 12, "leafcape": 34}[g]
        col = {"cape": SHIRT, "cowl": "#4a3a52", "leafcape": "#5f8a36"}[g]
        if view == "S":
            cape = [(-2, -10), (6, -12), (12, 4), (16, L - 4), (4, L), (0, 8)]
        else:
            w = 17 if view == "B" else 16
            cape = [(-w, -12), (w, -12), (w + 4, L - 6), (w - 2, L), (-w + 2, L), (-w - 4, L - 6)]
        p.fill(col, blob(cape))
        p.shade(crescent(cape, 1, 4, 4, 3))
        if g == "leafcape":
            for k in range(6):
                x = (-12 + k * 5) * (0.4 if view == "S" else 1) + (8 if view == "S" else 0)
                p.fill("#7fb84a", blob([(x, L - 6), (x + 3, L - 1), (x, L + 3), (x - 3, L - 1)]))
    elif g == "pack":
        box = svg.rbox(X(-9) if flip > 0 else X(9), -20, X(9) if flip > 0 else X(-9), 4, 4)
        if view == "S":
            box = svg.rbox(1, -20, 12, 4, 4)
        p.fill(LEATHER, box)
        roll = ellipse(0 if view != "S" else 6, -22, 10 if view != "S" else 5, 3.6)
        p.fill("#6f8a4a", roll)
        p.line("M-6 -14 L6 -14" if view != "S" else "M2 -12 L11 -12", 1.0)
    elif g == "shield":
        if view == "S":
            sh = ellipse_points(6, -6, 4.5, 16, 12)
        else:
            sh = ellipse_points(0, -6, 15, 16, 14)
        p.fill(METAL_DARK, blob(sh))
        inner = [(x * 0.82 + (6 if view == "S" else 0) * 0.18, (y + 6) * 0.85 - 6) for x, y in sh]
        p.fill(SHIRT, blob(inner), outline=False)
        if view != "S":
            p.fill(CREAM, poly([(0, -17), (5, -6), (0, 5), (-5, -6)]), outline=False)
            p.fill(GOLD, circle(0, -6, 2.4), outline=False)
        p.shade(crescent(sh, 0, 5, 3, 3))
    elif g == "trident":     # slung across the back, prongs over the shoulder
        sx = 0.55 if view == "S" else 1.0
        shaft = [(X(-14 * sx), 16), (X(-11 * sx), 18), (X(27 * sx), -34), (X(24 * sx), -36)]
        p.fill(WOOD, poly(shaft))
        hx, hy = X(26 * sx), -36
        head = [(hx - X(6), hy + 2), (hx - X(9), hy - 9), (hx - X(6), hy - 8), (hx - X(4), hy - 3), (hx - X(1), hy - 13),
                (hx + X(2), hy - 3), (hx + X(5), hy - 8), (hx + X(7), hy - 5), (hx + X(4), hy + 4)]
        p.fill("#e2b23c", poly(head))
        p.light(poly([(hx - X(1), hy - 12), (hx + X(1), hy - 4), (hx, hy - 3)]))
    elif g == "wings":
        for s in (-1, 1):
            if view == "S" and s < 0:
                continue
            base = 4 if view == "S" else 0
            w = [(base + s * 3, -10), (base + s * 16, -28), (base + s * 30, -30), (base + s * 27, -18),
                 (base + s * 31, -8), (base + s * 22, -6), (base + s * 20, 4), (base + s * 10, -2)]
            p.fill("#3d2f4a", poly(w))
            p.line("M%s -10 L%s -28 M%s -10 L%s -8 M%s -10 L%s 4" % (
                svg.f(base + s * 3), svg.f(base + s * 16), svg.f(base + s * 3), svg.f(base + s * 31),
                svg.f(base + s * 3), svg.f(base + s * 20)), 0.9, "#8a7aa0")
    return p


def all_parts(c):
    """Every part of a class skin, with the part names the bone clips place."""
    out = []
    for v in VIEWS:
        out += [head(c, v), hair(c, v), hair_back(c, v), torso(c, v), pelvis(c, v), gear(c, v)]
        for side in ("L", "R"):
            out.append(foot(c, side, v))
    for side in ("L", "R"):
        out += [upper_arm(c, side), forearm(c, side), hand(c, side), thigh(c, side), shin(c, side)]
    return out


def faces(c):
    return [face(c, v, m) for v in VIEWS for m in ("calm", "hurt", "joy", "shout")]
