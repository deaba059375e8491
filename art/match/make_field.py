#!/usr/bin/env python3
"""Writes field/library.json, the art of the planning field (library "match_field"): the strategic
screen's frame, the nine field backgrounds, the characters' field sprites, the ball marker, the move
and pass arrows, the order panel with its cube, element and class icons, the mask selector and the
target selector.

    art/match/make_field.py            rewrite the file
    art/match/make_field.py --check    fail when the committed file differs from what this writes

The field view is drawn at 0.75 of its own units on a 1024 by 600 stage (a cell is 30.5 by 35
units), so everything placed on the field is drawn a third larger than it shows. It reuses the
interface kit's palette and button faces: dark warm outline, one shadow tone, one highlight, light
from the top left. Standard library only.
"""

from __future__ import annotations

import json
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "ui"))
import make_ui as ui  # noqa: E402
from make_ui import OUTLINE, CREAM, BRASS, WOOD, FRAME_WOOD, PARCH, FACES, n, rect, circle, path, stroke, key  # noqa: E402

OUT = os.path.join(HERE, "field", "library.json")

# Element colours of the application scheme; icons tell them apart as well.
ELEMENTS = {"terre": "#C6FF28", "air": "#FF49C3", "feu": "#FF9800", "eau": "#11BCFF"}
NO_ELEMENT = "#C4AE8D"
ZONE_GREY = "#C0C0C0"
STAGE_W, STAGE_H = 1024, 600
# The field's box on the stage. The chat holds the top right corner (621..921 by 5..242) and the
# panels the top and left edges, so the field sits below and right of them: its cells, 824 by 420
# at the view's own scale, are shown at FIELD_SCALE around FIELD_CENTRE with a margin of 8 and 10.
FIELD_SCALE = 0.79
FIELD_CENTRE = (602, 422)
FIELD_W, FIELD_H = 824 * FIELD_SCALE + 16, 420 * FIELD_SCALE + 20
FIELD_X, FIELD_Y = round(FIELD_CENTRE[0] - FIELD_W / 2), round(FIELD_CENTRE[1] - FIELD_H / 2)
FIELD_W, FIELD_H = round(FIELD_W), round(FIELD_H)


def poly(points):
    return "M" + " L".join(f"{n(x)} {n(y)}" for x, y in points) + " Z"


def hexagon(r_w, r_h, cx=0.0, cy=0.0):
    """A pointy-top hexagon r_w half wide and r_h half tall."""
    return [(cx, cy - r_h), (cx + r_w, cy - r_h / 2), (cx + r_w, cy + r_h / 2), (cx, cy + r_h),
            (cx - r_w, cy + r_h / 2), (cx - r_w, cy - r_h / 2)]


class Rnd:
    def __init__(self, seed):
        self.s = seed * 2654435761 % 4294967296 or 1

    def next(self, lo=0.0, hi=1.0):
        self.s = (self.s * 1103515245 + 12345) % 2147483648
        return lo + (hi - lo) * self.s / 2147483648


# ------------------------------------------------------------------------------------------ icons
def icon_element(element, cx, cy, s, ink=OUTLINE):
    """The pictogram of an element, s wide, centred: a rock for earth, a swirl for air, a flame for
    fire, a drop for water, a ring for none."""
    k = s / 24
    def P(pts):
        return " ".join(f"{n(cx + x * k)} {n(cy + y * k)}" for x, y in pts)
    if element == "terre":
        return (path(f"M{P([(-11, 8)])} L{P([(-5, -5)])} L{P([(-1, -1)])} L{P([(4, -9)])} L{P([(11, 8)])} Z",
                     ink) +
                path(f"M{P([(2, -5)])} L{P([(4, -9)])} L{P([(7, -2)])}", "none", stroke(CREAM, 1.6 * k)))
    if element == "air":
        return (path(f"M{P([(-10, -3)])} C{P([(-2, -3), (6, -4), (6, -9)])} C{P([(6, -12), (1, -12), (1, -8)])}",
                     extra=stroke(ink, 2.6 * k)) +
                path(f"M{P([(-10, 3)])} C{P([(0, 3), (9, 2), (9, 8)])} C{P([(9, 11), (4, 11), (4, 8)])}",
                     extra=stroke(ink, 2.6 * k)) +
                path(f"M{P([(-6, 0)])} L{P([(3, 0)])}", extra=stroke(ink, 2.2 * k)))
    if element == "feu":
        return (path(f"M{P([(0, -11)])} C{P([(7, -4), (10, 1), (8, 6)])} C{P([(6, 11), (-6, 11), (-8, 6)])} "
                     f"C{P([(-10, 0), (-5, -3), (-4, -8)])} C{P([(-1, -4), (0, -8), (0, -11)])} Z", ink) +
                path(f"M{P([(0, -2)])} C{P([(4, 2), (4, 7), (0, 8)])} C{P([(-4, 7), (-3, 3), (0, -2)])} Z", CREAM))
    if element == "eau":
        return (path(f"M{P([(0, -11)])} C{P([(5, -4), (8, 0), (8, 4)])} C{P([(8, 9), (4, 11), (0, 11)])} "
                     f"C{P([(-4, 11), (-8, 9), (-8, 4)])} C{P([(-8, 0), (-5, -4), (0, -11)])} Z", ink) +
                path(f"M{P([(-4, 3)])} C{P([(-4, 6), (-2, 7), (0, 7)])}", extra=stroke(CREAM, 1.8 * k)))
    return circle(cx, cy, 7 * k, "none", stroke(ink, 2.4 * k) + " stroke-dasharray='3 2.5'")


CLASS_GLYPHS = {
    # TALVEN, the archer: an arrow
    1: "M-10 10 L8 -8 M8 -8 L1 -8 M8 -8 L8 -1 M-10 10 L-10 5 M-10 10 L-5 10",
    # QUIRRAN, the fox: a bushy tail
    2: "M-9 9 C-12 -2 -2 -11 9 -9 C3 -6 2 -2 5 2 C0 1 -2 4 -1 8 C-4 6 -6 8 -9 9 Z",
    # MELOSTE, the bard: a feather
    3: "M-9 10 L7 -9 C10 -6 8 2 1 5 L-3 5 M-9 10 L-3 5 M-2 1 L3 -4",
    # DORVIK, the smith: a hammer
    4: "M-9 9 L3 -3 M-2 -8 L6 0 L9 -3 L1 -11 Z",
    # BASTEL, the guard: a shield
    5: "M0 -10 L9 -7 C9 2 6 7 0 10 C-6 7 -9 2 -9 -7 Z M0 -6 L0 6 M-5 -2 L5 -2",
    # GRUNDAR, the brute: a fist
    6: "M-7 -3 L-7 7 L6 7 L8 2 L8 -5 L4 -5 L4 -8 L0 -8 L0 -5 L-3 -8 L-7 -5 Z",
    # TAMRIVE, the diver: a trident
    7: "M0 10 L0 -8 M-7 -8 L-7 -2 L7 -2 L7 -8 M0 -8 L-2 -5 M0 -8 L2 -5",
    # BRUMLOK, the bear: a paw
    8: "M-6 4 C-6 -1 6 -1 6 4 C6 9 -6 9 -6 4 Z M-8 -4 A2.5 2.5 0 1 0 -7.9 -4 M-3 -8 A2.5 2.5 0 1 0 -2.9 -8 "
       "M3 -8 A2.5 2.5 0 1 0 3.1 -8 M8 -4 A2.5 2.5 0 1 0 8.1 -4",
    # SKELLIN, the shadow: a dagger
    9: "M-8 8 L6 -6 L9 -9 L8 -5 L-6 9 Z M-9 3 L-3 9",
    # HAVROK, the ram: a curled horn
    10: "M-8 6 C-10 -4 -2 -10 5 -8 C10 -6 10 2 4 3 C0 4 -1 0 2 -1",
    # VERDELL, the warden: a leaf
    11: "M-8 8 C-9 -4 0 -10 9 -9 C9 1 3 9 -8 8 Z M-8 8 L4 -4",
    # NYXEL, the bat: a wing
    12: "M-10 -4 C-5 -8 4 -8 10 -4 C7 -1 7 3 8 6 C5 3 2 3 0 6 C-2 3 -5 3 -8 6 C-7 3 -7 -1 -10 -4 Z",
    # PELLIAS, the priest: a sun
    13: "M0 -4 A4 4 0 1 0 0.1 -4 M0 -10 L0 -7 M0 7 L0 10 M-10 0 L-7 0 M7 0 L10 0 M-7 -7 L-5 -5 "
        "M7 -7 L5 -5 M-7 7 L-5 5 M7 7 L5 5",
    # ORVANE, the masked: a mask
    14: "M-10 -5 C-4 -7 4 -7 10 -5 C10 4 5 9 0 9 C-5 9 -10 4 -10 -5 Z",
}
CLASS_FILLED = {2, 5, 6, 8, 9, 11, 12, 14}
CLASS_COLOURS = {1: "#5aa05a", 2: "#d8782a", 3: "#b04a8a", 4: "#8a6a3a", 5: "#5a7ab0", 6: "#6a8a2a", 7: "#2a9ab0",
                 8: "#7a4a2a", 9: "#4a4a6a", 10: "#b0402a", 11: "#3a7a3a", 12: "#5a3a7a", 13: "#c0a03a",
                 14: "#a03a5a"}


def glyph(cls, cx, cy, s, colour):
    k = s / 24
    d = CLASS_GLYPHS[cls]
    t = f" transform='translate({n(cx)} {n(cy)}) scale({n(k)})'"
    if cls in CLASS_FILLED:
        body = path(d, colour, stroke(OUTLINE, 1.2) + t)
        if cls == 14:
            body += (circle(cx - 4 * k, cy - 1 * k, 2 * k, OUTLINE) + circle(cx + 4 * k, cy - 1 * k, 2 * k, OUTLINE))
        return body
    return path(d, "none", stroke(colour, 2.6) + t)


MASK_FACES = {"class": "calm", "psycho": "grin", "coward": "fear"}


def mask_icon(kind, cx, cy, s):
    k = s / 24
    out = path(f"M{n(cx - 10 * k)} {n(cy - 6 * k)} C{n(cx - 4 * k)} {n(cy - 9 * k)} {n(cx + 4 * k)} {n(cy - 9 * k)} "
               f"{n(cx + 10 * k)} {n(cy - 6 * k)} C{n(cx + 10 * k)} {n(cy + 4 * k)} {n(cx + 5 * k)} {n(cy + 10 * k)} "
               f"{n(cx)} {n(cy + 10 * k)} C{n(cx - 5 * k)} {n(cy + 10 * k)} {n(cx - 10 * k)} {n(cy + 4 * k)} "
               f"{n(cx - 10 * k)} {n(cy - 6 * k)} Z", "#F4EEE2", stroke(OUTLINE, 1.6 * k))
    if kind == "class":  # calm: closed eyes, a small smile
        out += path(f"M{n(cx - 7 * k)} {n(cy - 2 * k)} Q{n(cx - 4.5 * k)} {n(cy)} {n(cx - 2 * k)} {n(cy - 2 * k)} "
                    f"M{n(cx + 2 * k)} {n(cy - 2 * k)} Q{n(cx + 4.5 * k)} {n(cy)} {n(cx + 7 * k)} {n(cy - 2 * k)} "
                    f"M{n(cx - 3 * k)} {n(cy + 5 * k)} Q{n(cx)} {n(cy + 7 * k)} {n(cx + 3 * k)} {n(cy + 5 * k)}",
                    extra=stroke(OUTLINE, 1.6 * k))
    elif kind == "psycho":  # grin: wide eyes, a toothy grin
        out += (circle(cx - 4.5 * k, cy - 2 * k, 2.2 * k, "#B0243A") + circle(cx + 4.5 * k, cy - 2 * k, 2.2 * k, "#B0243A")
                + path(f"M{n(cx - 6 * k)} {n(cy + 3 * k)} Q{n(cx)} {n(cy + 10 * k)} {n(cx + 6 * k)} {n(cy + 3 * k)} Z",
                       OUTLINE) +
                path(f"M{n(cx - 3 * k)} {n(cy + 4 * k)} L{n(cx - 3 * k)} {n(cy + 6 * k)} M{n(cx)} {n(cy + 4.5 * k)} "
                     f"L{n(cx)} {n(cy + 7 * k)} M{n(cx + 3 * k)} {n(cy + 4 * k)} L{n(cx + 3 * k)} {n(cy + 6 * k)}",
                     extra=stroke("#F4EEE2", 1 * k)))
    else:  # fear: raised brows, an open mouth
        out += (circle(cx - 4.5 * k, cy - 1 * k, 1.8 * k, OUTLINE) + circle(cx + 4.5 * k, cy - 1 * k, 1.8 * k, OUTLINE)
                + path(f"M{n(cx - 7 * k)} {n(cy - 5 * k)} L{n(cx - 2 * k)} {n(cy - 7 * k)} M{n(cx + 2 * k)} "
                       f"{n(cy - 7 * k)} L{n(cx + 7 * k)} {n(cy - 5 * k)}", extra=stroke(OUTLINE, 1.4 * k))
                + circle(cx, cy + 5 * k, 2.4 * k, OUTLINE))
    return out


def ball_icon(cx, cy, r):
    """The brellball: a leather ball with brass seams."""
    return (circle(cx + r * 0.15, cy + r * 0.2, r, "#000000", " fill-opacity='0.3'") +
            circle(cx, cy, r, OUTLINE) + circle(cx, cy, r - 1.3, "#C65A2A") +
            path(f"M{n(cx - r + 1.3)} {n(cy)} A{n(r - 1.3)} {n(r - 1.3)} 0 0 0 {n(cx + r - 1.3)} {n(cy)} Z", "#9A3F1C") +
            path(f"M{n(cx - r * 0.7)} {n(cy - r * 0.7)} Q{n(cx)} {n(cy - r * 0.1)} {n(cx + r * 0.7)} {n(cy + r * 0.7)} "
                 f"M{n(cx - r * 0.1)} {n(cy - r * 0.95)} Q{n(cx + r * 0.3)} {n(cy)} {n(cx - r * 0.1)} {n(cy + r * 0.95)}",
                 extra=stroke(BRASS["hi"], max(1.0, r * 0.18))) +
            circle(cx - r * 0.38, cy - r * 0.42, r * 0.22, "#F0A070"))


def hex_icon(cx, cy, s, colour):
    return path(poly(hexagon(s * 0.42, s * 0.48, cx, cy)), "none", stroke(colour, s * 0.11))


def cube_icon(cx, cy, s):
    k = s / 24
    return (path(poly([(cx, cy - 10 * k), (cx + 9 * k, cy - 5 * k), (cx, cy), (cx - 9 * k, cy - 5 * k)]), "#F3D272",
                 stroke(OUTLINE, 1.3 * k)) +
            path(poly([(cx + 9 * k, cy - 5 * k), (cx + 9 * k, cy + 6 * k), (cx, cy + 11 * k), (cx, cy)]), "#C8952F",
                 stroke(OUTLINE, 1.3 * k)) +
            path(poly([(cx - 9 * k, cy - 5 * k), (cx, cy), (cx, cy + 11 * k), (cx - 9 * k, cy + 6 * k)]), "#8C6418",
                 stroke(OUTLINE, 1.3 * k)))


# ------------------------------------------------------------------------------------------ buttons
def round_button(lib, name, r, face_colour, icon, base="Button"):
    """A round button registered at its centre: brass rim, a face in `face_colour` (or timber), the
    pictogram `icon(cx, cy, size)` on it."""
    def disc(state):
        pressed = state in ui.PRESSED
        dy = 1.5 if pressed else 0
        disabled = state == "Inactive"
        col = "#9B9186" if disabled else face_colour
        rim = BRASS["hi"] if state in ui.SELECTED else (BRASS["shadow"] if pressed else BRASS["base"])
        out = []
        if not pressed:
            out.append(circle(1, 2.5, r, "#000000", " fill-opacity='0.35'"))
        out.append(circle(0, dy, r, OUTLINE))
        out.append(circle(0, dy, r - 1.8, "#A39990" if disabled else rim))
        out.append(circle(0, dy, r - 4, col))
        out.append(path(f"M{n(-(r - 4))} {n(dy)} A{n(r - 4)} {n(r - 4)} 0 0 0 {n(r - 4)} {n(dy)} Z", "#000000",
                        " fill-opacity='0.16'"))
        if not pressed:
            out.append(path(f"M{n(-r * 0.55)} {n(-r * 0.2)} A{n(r * 0.6)} {n(r * 0.6)} 0 0 1 {n(-r * 0.05)} "
                            f"{n(-r * 0.62)}", extra=stroke("#FFFFFF", 1.6) + " stroke-opacity='0.55'"))
        if state in ui.SELECTED:
            out.append(circle(0, dy, r - 2.5, "none", stroke(BRASS["hi"], 2.2)))
        out.append(icon(0, dy, r * 1.15))
        svg = "".join(out)
        return lib.shape(f"{name}_{state}", (-r - 1, -r - 1, 2 * r + 3, 2 * r + 4), ui.dull(svg) if disabled else svg)

    hit = f"HitCircle{int(r)}"
    if hit not in lib.symbols:
        lib.symbol(hit, {"base": "Sprite", "layers": [{"keys": [key(0, shape=lib.shape(
            f"hit_circle_{int(r)}", (-r, -r, 2 * r, 2 * r), circle(0, 0, r, "#000000", " fill-opacity='0'")))]}]})
    return ui.state_clip(lib, name, base, disc, hit=hit)


def colour_zone(lib, name, box, body):
    """A ColorableZone: one neutral grey shape that code tints."""
    return lib.symbol(name, {"base": "ColorableZone", "layers": [{"keys": [key(0, shape=lib.shape(name + "_shape", box, body))]}]})


# ------------------------------------------------------------------------------------------ backgrounds
STADIUMS = ["FARMSTEAD", "GRIMHOLD", "BEACH", "ALBRECY", "NORRAST", "MESAVORN", "FOREST", "CANDELIS", "PIXEL"]

GROUNDS = {
    # ground, stripe, chalk, surround base, surround shadow, accent
    "FARMSTEAD": ("#6E9E42", "#76A649", "#F2F0DC", "#8A6A3E", "#5E4526", "#E8C45A"),
    "GRIMHOLD": ("#5C5E57", "#62645C", "#D8D2BE", "#34353A", "#232428", "#E07A2A"),
    "BEACH": ("#DCC184", "#E2C88C", "#FFFFFF", "#2F86B8", "#226590", "#F7F1D8"),
    "ALBRECY": ("#CFCBBE", "#D6D2C6", "#4C6A94", "#ECE8DE", "#B9B3A4", "#3D6FB0"),
    "NORRAST": ("#DCE6EA", "#E3ECF0", "#6F9FC0", "#3E5E4E", "#2A4236", "#FFFFFF"),
    "MESAVORN": ("#C68552", "#CC8C59", "#F6E3C0", "#A04E2C", "#74361E", "#E9B86A"),
    "FOREST": ("#4E7838", "#54803D", "#E2E8C8", "#2E4A26", "#1E3219", "#C8A64A"),
    "CANDELIS": ("#5E5C7E", "#646285", "#F6D9A0", "#2E2640", "#1E182C", "#FFC65A"),
    "PIXEL": ("#5DAE4E", "#66B857", "#FFFFFF", "#6FB8E8", "#4A8CC4", "#F4E04A"),
}


def pitch(st):
    g, stripe, chalk, *_ = GROUNDS[st]
    x, y, w, h = FIELD_X, FIELD_Y, FIELD_W, FIELD_H
    out = [rect(x - 6, y - 6, w + 12, h + 12, OUTLINE, 10, " fill-opacity='0.55'"), rect(x, y, w, h, g, 6)]
    if st == "PIXEL":
        step = 24
        for i in range(0, w // step):
            for j in range(0, h // step + 1):
                if (i + j) % 2 == 0:
                    out.append(rect(x + i * step, y + j * step, step, min(step, h - j * step), stripe))
    elif st in ("GRIMHOLD", "ALBRECY"):
        step = 56 if st == "GRIMHOLD" else 42
        for j in range(0, h // step + 1):
            off = (j % 2) * step / 2
            for i in range(-1, w // step + 1):
                bx = x + off + i * step
                if bx + step < x or bx > x + w:
                    continue
                lx, rx = max(bx + 1, x), min(bx + step - 1, x + w)
                out.append(rect(lx, y + j * step + 1, rx - lx, min(step - 2, h - j * step - 1), stripe, 2))
    else:
        for i in range(0, 12, 2):
            out.append(rect(x + i * w / 12, y, w / 12, h, stripe))
    # chalk: the touch lines, the halfway line, the centre ring, the scoring ends
    out.append(rect(x + 4, y + 4, w - 8, h - 8, "none", 0, stroke(chalk, 2.5) + " stroke-opacity='0.6'"))
    out.append(path(f"M{n(x + w / 2)} {n(y + 4)} V{n(y + h - 4)}", extra=stroke(chalk, 2) + " stroke-opacity='0.5'"))
    out.append(circle(x + w / 2, y + h / 2, 46, "none", stroke(chalk, 2) + " stroke-opacity='0.5'"))
    for ex in (x + 4, x + w - 32):
        out.append(rect(ex, y + 4, 28, h - 8, chalk, 0, " fill-opacity='0.12'"))
    return "".join(out)


def surround(st, rnd):
    g, stripe, chalk, base, shade, accent = GROUNDS[st]
    out = [rect(0, 0, STAGE_W, STAGE_H, base)]
    if st == "FARMSTEAD":  # a grass yard with a timber fence and hay bales
        out[0] = rect(0, 0, STAGE_W, STAGE_H, "#5C8A36")
        for i in range(40):
            out.append(circle(rnd.next(0, STAGE_W), rnd.next(0, STAGE_H), rnd.next(8, 22), "#537F30", " fill-opacity='0.7'"))
        for yy in (FIELD_Y - 22, FIELD_Y + FIELD_H + 14):
            out.append(rect(40, yy, STAGE_W - 80, 6, WOOD["base"], 2, stroke(OUTLINE, 1.5)))
            for px in range(48, STAGE_W - 40, 56):
                out.append(rect(px, yy - 8, 8, 22, WOOD["shadow"], 2, stroke(OUTLINE, 1.5)))
        for (bx, by) in ((30, 40), (970, 60), (36, 540), (962, 548), (20, 300), (990, 290)):
            out.append(rect(bx - 16, by - 11, 32, 22, accent, 5, stroke(OUTLINE, 2)))
            out.append(path(f"M{n(bx - 12)} {n(by - 4)} H{n(bx + 12)} M{n(bx - 12)} {n(by + 3)} H{n(bx + 12)}",
                            extra=stroke("#B8943A", 1.5)))
    elif st == "GRIMHOLD":  # dark stone courtyard with torches
        for j in range(0, STAGE_H, 40):
            for i in range(-(j // 40 % 2) * 30, STAGE_W, 60):
                out.append(rect(i + 1, j + 1, 58, 38, "#3B3C42" if (i + j) % 120 else "#38393E", 3))
        for i in range(14):  # banners of the hold along the walls
            bx = 40 + i * 72
            for by, flip in ((FIELD_Y - 40, 1), (FIELD_Y + FIELD_H + 8, -1)):
                out.append(path(f"M{bx} {by} h22 v30 l-11 {-8 * flip if flip < 0 else -8} l-11 8 Z", "#5A1E22",
                                stroke(OUTLINE, 1.5)))
                out.append(circle(bx + 11, by + 11, 4, "#B8943A"))
        for (tx, ty) in ((24, 150), (24, 450), (1000, 150), (1000, 450), (24, 300), (1000, 300)):
            out.append(circle(tx, ty, 26, accent, " fill-opacity='0.18'"))
            out.append(circle(tx, ty, 14, accent, " fill-opacity='0.25'"))
            out.append(rect(tx - 3, ty - 2, 6, 14, WOOD["shadow"], 1, stroke(OUTLINE, 1.2)))
            out.append(path(f"M{n(tx)} {n(ty - 14)} C{n(tx + 6)} {n(ty - 6)} {n(tx + 4)} {n(ty - 2)} {n(tx)} {n(ty - 2)} "
                            f"C{n(tx - 4)} {n(ty - 2)} {n(tx - 6)} {n(ty - 6)} {n(tx)} {n(ty - 14)} Z", accent,
                            stroke(OUTLINE, 1.2)))
    elif st == "BEACH":  # sea above, sand below, foam and shells
        out[0] = rect(0, 0, STAGE_W, STAGE_H, "#E8D39C")
        out.append(rect(0, 0, STAGE_W, FIELD_Y - 10, base))
        for i in range(0, STAGE_W, 48):
            out.append(path(f"M{i} {FIELD_Y - 12} q12 -8 24 0 t24 0", extra=stroke(accent, 3)))
        for i in range(18):
            out.append(path(f"M{n(rnd.next(10, STAGE_W))} {n(rnd.next(10, FIELD_Y - 28))} h14", extra=stroke("#7FC2E6", 2)))
        for i in range(24):
            sx, sy = rnd.next(0, STAGE_W), rnd.next(FIELD_Y + FIELD_H + 12, STAGE_H)
            out.append(circle(sx, sy, rnd.next(2, 4), "#F7EFE0", stroke("#C9A870", 1)))
    elif st == "ALBRECY":  # white marble terrace, columns and blue banners
        for j in range(0, STAGE_H, 48):
            out.append(path(f"M0 {j} H{STAGE_W}", extra=stroke(shade, 1)))
        for cx in range(40, STAGE_W, 118):
            for cy in (26, STAGE_H - 30):
                out.append(rect(cx - 10, cy - 22, 20, 44, "#F7F4EC", 3, stroke(shade, 2)))
                out.append(path(f"M{cx - 4} {cy - 18} V{cy + 18} M{cx + 4} {cy - 18} V{cy + 18}", extra=stroke(shade, 1.2)))
        # one banner a side, above the buttons that stand right of the field
        for bx in (20, STAGE_W - 44):
            out.append(path(f"M{bx} {FIELD_Y + 20} h24 v120 l-12 -14 l-12 14 Z", accent, stroke(OUTLINE, 1.5)))
    elif st == "NORRAST":  # snow field ringed by pines
        out[0] = rect(0, 0, STAGE_W, STAGE_H, "#EEF3F6")
        for i in range(60):
            out.append(circle(rnd.next(0, STAGE_W), rnd.next(0, STAGE_H), rnd.next(6, 16), "#DDE7EC"))
        spots = [(x, rnd.next(8, 40)) for x in range(20, STAGE_W, 46)] + \
                [(x, rnd.next(FIELD_Y + FIELD_H + 24, STAGE_H - 4)) for x in range(30, STAGE_W, 52)]
        for (px, py) in spots:
            out.append(path(poly([(px, py - 26), (px + 14, py), (px - 14, py)]), base, stroke(OUTLINE, 1.5)))
            out.append(path(poly([(px, py - 26), (px + 7, py - 13), (px - 7, py - 13)]), "#FFFFFF"))
    elif st == "MESAVORN":  # red rock, mesas and cacti
        for i in range(30):
            rx, ry = rnd.next(0, STAGE_W), rnd.next(0, STAGE_H)
            out.append(path(f"M{n(rx - 30)} {n(ry)} L{n(rx - 20)} {n(ry - 14)} H{n(rx + 20)} L{n(rx + 30)} {n(ry)} Z", shade,
                            " fill-opacity='0.5'"))
        for (cx, cy) in ((40, 40), (980, 48), (50, 560), (970, 556), (512, 30)):
            out.append(path(f"M{cx} {cy + 14} V{cy - 14} M{cx} {cy} h-8 v-8 M{cx} {cy + 4} h8 v-10",
                            extra=stroke("#4E7A3A", 6)))
    elif st == "FOREST":  # moss and the canopies of old trees
        for i in range(70):
            tx, ty = rnd.next(0, STAGE_W), rnd.next(0, STAGE_H)
            if FIELD_X < tx < FIELD_X + FIELD_W and FIELD_Y < ty < FIELD_Y + FIELD_H:
                continue
            r = rnd.next(16, 34)
            out.append(circle(tx + 3, ty + 4, r, shade))
            out.append(circle(tx, ty, r, "#3E6A30", stroke(OUTLINE, 1.5)))
            out.append(circle(tx - r * 0.3, ty - r * 0.3, r * 0.45, "#4E7E3A"))
    elif st == "CANDELIS":  # dusk lawn, strings of lanterns
        for yy in (FIELD_Y - 26, FIELD_Y + FIELD_H + 26):
            out.append(path(f"M0 {yy} " + " ".join(f"Q{x + 32} {yy + 14} {x + 64} {yy}" for x in range(0, STAGE_W, 64)),
                            extra=stroke("#6A5A4A", 1.5)))
            for x in range(32, STAGE_W, 64):
                out.append(circle(x, yy + 10, 22, accent, " fill-opacity='0.14'"))
                out.append(circle(x, yy + 10, 12, accent, " fill-opacity='0.25'"))
                out.append(rect(x - 6, yy + 3, 12, 15, accent, 4, stroke(OUTLINE, 1.2)))
                out.append(rect(x - 3, yy + 6, 6, 3, "#FFF1C0", 1.5))
        for (cx, cy) in ((40, 300), (984, 300), (40, 160), (984, 440), (40, 440), (984, 160)):  # candle stands
            out.append(rect(cx - 5, cy - 6, 10, 26, "#EDE3CF", 2, stroke(OUTLINE, 1.2)))
            out.append(circle(cx, cy - 12, 16, accent, " fill-opacity='0.22'"))
            out.append(path(f"M{cx} {cy - 20} C{cx + 5} {cy - 13} {cx + 3} {cy - 8} {cx} {cy - 8} "
                            f"C{cx - 3} {cy - 8} {cx - 5} {cy - 13} {cx} {cy - 20} Z", accent, stroke(OUTLINE, 1)))
        for i in range(40):
            out.append(circle(rnd.next(0, STAGE_W), rnd.next(0, STAGE_H), 1.2, "#FFE9B0", " fill-opacity='0.8'"))
    elif st == "PIXEL":  # sky blocks and pixel clouds
        for j in range(0, STAGE_H, 16):
            for i in range(0, STAGE_W, 16):
                if rnd.next() < 0.08:
                    out.append(rect(i, j, 16, 16, shade))
        for (cx, cy) in ((80, 30), (420, 22), (760, 34), (200, 566), (640, 572), (950, 560)):
            for (dx, dy, w) in ((0, 0, 64), (16, -16, 32), (-16, 16, 96)):
                out.append(rect(cx + dx, cy + dy, w, 16, "#FFFFFF"))
    return "".join(out)


def field_background(lib):
    rnd = Rnd(7)
    keys = []
    for f, st in enumerate(STADIUMS):
        shape = lib.shape(f"field_bg_{st.lower()}", (0, 0, STAGE_W, STAGE_H), surround(st, rnd) + pitch(st))
        keys.append(key(f, shape=shape))
    lib.symbol("FieldBackgroundUI", {"base": "FieldBackground", "frames": len(STADIUMS),
                                     "labels": [[i, s] for i, s in enumerate(STADIUMS)],
                                     "actions": [[i, "stop"] for i in range(len(STADIUMS))],
                                     "layers": [{"keys": keys}]})


# ------------------------------------------------------------------------------------------ screen
def strategic_ui(lib):
    x, y, w, h = FIELD_X, FIELD_Y, FIELD_W, FIELD_H
    # the field mask darkens everything around the pitch like an unreachable cell
    mask = colour_zone(lib, "FieldMaskZone", (0, 0, STAGE_W, STAGE_H),
                       path(f"M0 0 H{STAGE_W} V{STAGE_H} H0 Z M{x} {y} V{y + h} H{x + w} V{y} Z", ZONE_GREY,
                            " fill-rule='evenodd'"))
    waiting = lib.symbol("WaitingMask", {"base": "Sprite", "layers": [{"keys": [key(0, shape=lib.shape(
        "waiting_mask", (0, 0, STAGE_W, STAGE_H), rect(0, 0, STAGE_W, STAGE_H, "#140D08")))]}]})
    holder = ui.empty(lib)
    surrender = round_button(lib, "SurrenderButton", 17, FACES["red"]["base"], lambda cx, cy, s: (
        path(f"M{n(cx - s * 0.3)} {n(cy + s * 0.42)} V{n(cy - s * 0.42)}", extra=stroke(OUTLINE, 2.4)) +
        path(f"M{n(cx - s * 0.3)} {n(cy - s * 0.42)} C{n(cx)} {n(cy - s * 0.56)} {n(cx + s * 0.1)} {n(cy - s * 0.24)} "
             f"{n(cx + s * 0.42)} {n(cy - s * 0.36)} V{n(cy + s * 0.02)} C{n(cx + s * 0.1)} {n(cy + s * 0.14)} "
             f"{n(cx)} {n(cy - s * 0.16)} {n(cx - s * 0.3)} {n(cy)} Z", "#FFFFFF", stroke(OUTLINE, 1.6))))
    quit_button = round_button(lib, "QuitButton", 17, FACES["wood"]["base"], lambda cx, cy, s: (
        path(f"M{n(cx + s * 0.1)} {n(cy - s * 0.4)} H{n(cx - s * 0.36)} V{n(cy + s * 0.4)} H{n(cx + s * 0.1)}",
             extra=stroke(CREAM, 2.4)) +
        path(f"M{n(cx - s * 0.08)} {n(cy)} H{n(cx + s * 0.44)} M{n(cx + s * 0.26)} {n(cy - s * 0.18)} L{n(cx + s * 0.44)} "
             f"{n(cy)} L{n(cx + s * 0.26)} {n(cy + s * 0.18)}", extra=stroke(CREAM, 2.4))))
    log_button = round_button(lib, "CombatLogButton", 17, FACES["wood"]["base"], lambda cx, cy, s: (
        rect(cx - s * 0.34, cy - s * 0.42, s * 0.68, s * 0.84, PARCH["base"], 2, stroke(OUTLINE, 1.6)) +
        path(" ".join(f"M{n(cx - s * 0.2)} {n(cy + d * s)} H{n(cx + s * 0.2)}" for d in (-0.22, -0.04, 0.14, 0.3)),
             extra=stroke(OUTLINE, 1.6))))
    lib.symbol("StrategicUI", {"base": "ArtworkInstanceContainer", "layers": [
        {"keys": [key(0, name="fieldBackground", symbol="FieldBackgroundUI")]},
        {"keys": [key(0, name="fieldMask", symbol=mask, alpha=1)]},
        {"keys": [key(0, name="field", symbol=holder, x=FIELD_CENTRE[0], y=FIELD_CENTRE[1],
                      scaleX=FIELD_SCALE, scaleY=FIELD_SCALE)]},
        # The score board along the top left, the team panel down the left edge, the stadium
        # between them and the chat; the chat and the options keep the top right corner.
        {"keys": [key(0, name="scorePanel", symbol=holder, x=6, y=4)]},
        {"keys": [key(0, name="teamPanel", symbol=holder, x=4, y=138)]},
        {"keys": [key(0, name="stadiumPanel", symbol=holder, x=250, y=136)]},
        # The buttons stand right of the field, under the options.
        {"keys": [key(0, name="surrenderButtonSprite", symbol=surrender, x=984, y=566)]},
        {"keys": [key(0, name="quitButtonInstance", symbol=quit_button, x=984, y=566)]},
        {"keys": [key(0, name="openCombatLogButtonSprite", symbol=log_button, x=984, y=518)]},
        {"keys": [key(0, name="combatLog", symbol=holder, x=62, y=36)]},
        {"keys": [key(0, name="waitingMask", symbol=waiting)]},
    ]})


# ------------------------------------------------------------------------------------------ field pieces
HIGHLIGHT = "#FFF1A8"


def cell_pieces(lib):
    """The highlight a cell shows under a dragged character, tinted red while it blinks."""
    pts = hexagon(15.25 - 1.5, 17.5 - 1.7)
    lib.symbol("CellHighlight", {"base": "Sprite", "layers": [{"keys": [key(0, shape=lib.shape(
        "cell_highlight", (-17, -19, 34, 38),
        path(poly(pts), HIGHLIGHT, stroke("#FFFFFF", 2.6) + " fill-opacity='0.35'")))]}]})


# A token is a coin that fits its cell (30.5 by 35): a dark rim, the side's colour, a light line
# inside, and the class cube on it. Coins of neighbouring cells (30.5 apart in a row, 30.4 across
# rows) never touch, and the side reads on every field, a green club's on a green field too.
COIN_R = 13.6
# the cube's hexagon (56 by 60 units as drawn, before the code's 1.2) stays inside the coloured band
CUBE_HOLD = 0.23
# the ball is leather with a dark outline and no light rim: a light rim is what the marks wear
BALL_R = 6.4


def carried_ball(cx, cy, r):
    """The ball: a dark outline, then the leather and its seams, and a bright highlight."""
    return circle(cx, cy, r + 1.2, OUTLINE) + ball_icon(cx, cy, r) + circle(cx - r * 0.4, cy - r * 0.45, r * 0.2, "#FFF1D8")


def ball_ring(r, width=1.6):
    """The ring round the ball's cell, or round its carrier's coin: light inside dark."""
    return "".join(f"<circle r='{n(r)}' fill='none' stroke='{c}' stroke-width='{n(w)}'/>"
                   for c, w in ((OUTLINE, width * 2.1), (HIGHLIGHT, width)))


def brellumer_sprite(lib):
    frames = 24
    shadow = lib.shape("brellumer_shadow", (-13, -12.5, 28, 28),
                       f"<circle cx='0.8' cy='1.6' r='{n(COIN_R)}' fill='#000000' fill-opacity='0.4'/>")
    coin_rim = lib.shape("brellumer_coin_rim", (-15, -15, 30, 30),
                         f"<circle r='{n(COIN_R)}' fill='{OUTLINE}'/>")
    side = COIN_R - 1.9
    base_zone = colour_zone(lib, "BrellumerSideBase", (-13, -13, 26, 26), circle(0, 0, side, ZONE_GREY))
    coin_line = lib.shape("brellumer_coin_line", (-13, -13, 26, 26),
                          f"<circle r='{n(side - 0.9)}' fill='none' stroke='{CREAM}' stroke-width='1.5'/>")
    ball = lib.shape("carried_ball", (-8, -8, 16, 16), carried_ball(0, 0, BALL_R))
    holder = ui.empty(lib)
    order_mark = class_order_mark(lib)
    front = []
    for f in range(frames):
        bob = -2 * abs(math.sin(math.pi * f / frames * 2))
        front.append(key(f, name="brellballFront", shape=None, symbol="CarriedBall", x=COIN_R * 0.72,
                         y=-COIN_R * 0.72 + bob, duration=1))
    lib.symbol("CarriedBall", {"base": "Sprite", "layers": [{"keys": [key(0, shape=ball)]}]})
    # behind the coin the carrier is ringed as a loose ball's cell is; in front, the ball rides on
    # the coin's rim, clear of the arrows that leave the cell's centre
    lib.symbol("CarriedBallBack", {"base": "Sprite", "layers": [
        {"keys": [key(0, shape=lib.shape("carrier_ring", (-15.4, -15.4, 30.8, 30.8), ball_ring(COIN_R + 0.8, 0.9)))]}]})
    hit = lib.shape("brellumer_hit", (-14.5, -16, 29, 32), rect(-14.5, -16, 29, 32, "#000000", 8, " fill-opacity='0'"))
    lib.symbol("BrellumerHit", {"base": "Sprite", "layers": [{"keys": [key(0, shape=hit)]}]})
    for k in front:
        k.pop("shape")
    lib.symbol("BrellumerFieldSprite", {"base": "BaseComponent", "frames": frames,
                                        "actions": [[frames - 1, "goto:0"]], "layers": [
        {"keys": [key(0, name="brellballBack", symbol="CarriedBallBack", duration=frames)]},
        {"keys": [key(0, shape=shadow, duration=frames)]},
        {"keys": [key(0, shape=coin_rim, duration=frames)]},
        {"keys": [key(0, name="sideBase", symbol=base_zone, duration=frames)]},
        {"keys": [key(0, shape=coin_line, duration=frames)]},
        {"keys": [key(0, name="spriteHolder", symbol=holder, x=0, y=0, scaleX=CUBE_HOLD, scaleY=CUBE_HOLD,
                      duration=frames)]},
        {"keys": front},
        {"keys": [key(0, name="classOrderIndicatorSprite", symbol=order_mark, x=-COIN_R * 0.72, y=-COIN_R * 0.72,
                      scaleX=0.8, scaleY=0.8, duration=frames)]},
        {"keys": [key(0, name="hitzone", symbol="BrellumerHit", duration=frames)]},
    ]})


def class_order_mark(lib):
    """A brass star: the character plays its class order this turn."""
    if "ClassOrderMark" in lib.symbols:
        return "ClassOrderMark"
    pts = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        r = 8 if i % 2 == 0 else 3.6
        pts.append((r * math.cos(a), r * math.sin(a)))
    lib.symbol("ClassOrderMark", {"base": "Sprite", "layers": [{"keys": [key(0, shape=lib.shape(
        "class_order_star", (-10, -10, 20, 20), path(poly(pts), BRASS["hi"], stroke(OUTLINE, 1.6))))]}]})
    return "ClassOrderMark"


def ball_marker(lib):
    # a loose ball rings its whole cell, light inside dark, and stands a third of a cell high: it
    # shows between crowded tokens and beside the order panel, on every field
    ring = ball_ring(COIN_R)
    ground = lib.shape("ball_ground", (-16, -20, 32, 36),
                       ring + "<ellipse cx='1' cy='3' rx='6' ry='2.6' fill='#000000' fill-opacity='0.4'/>"
                       + carried_ball(0, -4, 7))
    air = lib.shape("ball_air", (-16, -34, 32, 50),
                    ring.replace("stroke-width='1.6'", "stroke-width='1.6' stroke-dasharray='4 3'")
                    + "<ellipse cx='0' cy='3' rx='5' ry='2' fill='#000000' fill-opacity='0.3'/>"
                    + path("M-12 -12 h-3 M-11 -18 h-4 M-12 -24 h-3", extra=stroke("#FFFFFF", 1.8) + " stroke-opacity='0.9'")
                    + carried_ball(0, -20, 7))
    lib.symbol("BrellballFieldSprite", {"base": "MovieClip", "frames": 2, "labels": [[0, "ground"], [1, "air"]],
                                        "actions": [[0, "stop"], [1, "stop"]],
                                        "layers": [{"keys": [key(0, shape=ground), key(1, shape=air)]}]})
    lib.symbol("ClassOrderIndicatorUI", {"base": "Sprite", "layers": [{"keys": [key(0, symbol=class_order_mark(lib),
                                                                                     x=-COIN_R * 0.72, y=-COIN_R * 0.72,
                                                                                     scaleX=0.8, scaleY=0.8)]}]})


# ------------------------------------------------------------------------------------------ arrows
PILLS = 94
PILL_STEP = 12


def arrows(lib):
    pill_zone = colour_zone(lib, "ArrowPillZone", (-5, -4, 10, 8), rect(-4.5, -3.5, 9, 7, ZONE_GREY, 3.5))
    pill_shade = lib.shape("arrow_pill_shade", (-5, -4.5, 10, 9),
                           rect(-4.5, -3.5, 9, 7, "none", 3.5, stroke(OUTLINE, 1.4)) +
                           rect(-3, -2.6, 6, 1.6, "#FFFFFF", 0.8, " fill-opacity='0.55'"))
    lib.symbol("ArrowPillSprite", {"base": "ArrowPill", "layers": [
        {"keys": [key(0, name="colorZone", symbol=pill_zone)]}, {"keys": [key(0, shape=pill_shade)]}]})
    head_zone = colour_zone(lib, "ArrowheadZone", (-2, -12, 22, 24), path("M0 -10 L19 0 L0 10 L4 0 Z", ZONE_GREY))
    head_line = lib.shape("arrowhead_line", (-3, -13, 25, 26),
                          path("M0 -10 L19 0 L0 10 L4 0 Z", "none", stroke(OUTLINE, 2)) +
                          path("M3 -6 L14 -1", extra=stroke("#FFFFFF", 1.4) + " stroke-opacity='0.5'"))
    lib.symbol("ColorableArrowheadUI", {"base": "ColorableArrowhead", "layers": [
        {"keys": [key(0, name="colorableZone", symbol=head_zone)]}, {"keys": [key(0, shape=head_line)]}]})
    bed = lib.shape("arrow_bed", (0, -6, 100, 12), rect(0, -5.5, 100, 11, OUTLINE, 5.5, " fill-opacity='0.55'"))
    lib.symbol("ArrowBed", {"base": "Sprite", "layers": [{"keys": [key(0, shape=bed)]}]})
    layers = [{"keys": [key(0, name="arrowMask", symbol="ArrowBed")]}]
    for i in range(PILLS):
        layers.append({"keys": [key(0, name=f"pill{i}", symbol="ArrowPillSprite", x=6 + i * PILL_STEP)]})
    layers.append({"keys": [key(0, name="arrowheadSprite", symbol="ColorableArrowheadUI", x=0)]})
    lib.symbol("ColorableArrowSprite", {"base": "ColorableArrow", "layers": layers})

    # the pass arrow: a chalk rope thrown to the receiver, the ball upright at its end
    rope = colour_zone(lib, "PassPathZone", (0, -3, 100, 6), rect(0, -2.5, 100, 5, "#FFFFFF", 2.5))
    pass_head = lib.shape("pass_head", (-12, -12, 24, 24),
                          circle(0, 0, 10.5, "#FFFFFF", stroke(OUTLINE, 1.6) + " fill-opacity='0.85'") + ball_icon(0, 0, 7))
    lib.symbol("PassArrowhead", {"base": "Sprite", "layers": [{"keys": [key(0, shape=pass_head)]}]})
    lib.symbol("PassArrowSprite", {"base": "Arrow", "layers": [
        {"keys": [key(0, name="path", symbol=rope, alpha=0.85)]},
        {"keys": [key(0, name="arrowhead", symbol="PassArrowhead", x=100)]},
    ]})


# ------------------------------------------------------------------------------------------ order panel
def element_icon_clip(lib):
    keys = []
    labels = []
    for f, el in enumerate(["air", "terre", "eau", "feu", "vide"]):
        keys.append(key(f, shape=lib.shape(f"element_icon_{el}", (-9, -9, 18, 18), icon_element(el, 0, 0, 15))))
        labels.append([f, el])
    lib.symbol("ElementIcon", {"base": "MovieClip", "frames": 5, "labels": labels,
                               "actions": [[i, "stop"] for i in range(5)], "layers": [{"keys": keys}]})


def class_icon_clip(lib):
    keys = []
    for cls in range(1, 15):
        body = (circle(0, 0, 11, OUTLINE) + circle(0, 0, 9.6, CLASS_COLOURS[cls]) +
                path("M-9.6 0 A9.6 9.6 0 0 0 9.6 0 Z", "#000000", " fill-opacity='0.18'") +
                glyph(cls, 0, 0, 14, CREAM))
        keys.append(key(cls - 1, shape=lib.shape(f"class_icon_{cls}", (-12, -12, 24, 24), body)))
    lib.symbol("OrderClassIconUI", {"base": "OrderClassIcon", "frames": 14,
                                    "actions": [[i, "stop"] for i in range(14)], "layers": [{"keys": keys}]})


CUBE_R = 17  # half width of the order cube


def cube_faces():
    w, h = CUBE_R, CUBE_R * 0.58
    top = [(0, -2 * h), (w, -h), (0, 0), (-w, -h)]
    right = [(w, -h), (w, h * 1.25), (0, h * 2.25), (0, 0)]
    left = [(-w, -h), (0, 0), (0, h * 2.25), (-w, h * 1.25)]
    return {"Top": top, "Right": right, "Left": left}


def order_cube(lib):
    faces = cube_faces()
    layers = []
    shade = {"Top": ("#FFFFFF", 0.22), "Right": ("#000000", 0.12), "Left": ("#000000", 0.28)}
    for name, pts in faces.items():
        z = colour_zone(lib, f"OrderCubeFace{name}", (-CUBE_R - 1, -2 * CUBE_R, 2 * CUBE_R + 2, 4 * CUBE_R),
                        path(poly(pts), ZONE_GREY))
        layers.append({"keys": [key(0, name=f"face{name}", symbol=z)]})
        c, a = shade[name]
        layers.append({"keys": [key(0, shape=lib.shape(f"order_cube_shade_{name.lower()}",
                                                        (-CUBE_R - 1, -2 * CUBE_R, 2 * CUBE_R + 2, 4 * CUBE_R),
                                                        path(poly(pts), c, f" fill-opacity='{a}'" + stroke(OUTLINE, 1.5))))]})
    for name, pts in faces.items():
        hl = lib.symbol(f"OrderCubeHighlight{name}", {"base": "Sprite", "layers": [{"keys": [key(0, shape=lib.shape(
            f"order_cube_highlight_{name.lower()}", (-CUBE_R - 4, -2 * CUBE_R - 3, 2 * CUBE_R + 8, 4 * CUBE_R + 6),
            path(poly(pts), "#FFFFFF", " fill-opacity='0.28'" + stroke(BRASS["hi"], 2.6))))]}]})
        layers.append({"keys": [key(0, name=f"highlight{name}", symbol=hl)]})
    lib.symbol("OrderCubeUI", {"base": "OrderCube", "layers": layers})

    # the illustrated cube: each face a container with its colour zone, and an element icon on it
    ill_layers = []
    centres = {"Top": (0, -CUBE_R * 0.58), "Right": (CUBE_R * 0.5, CUBE_R * 0.62), "Left": (-CUBE_R * 0.5, CUBE_R * 0.62)}
    for name, pts in faces.items():
        c, a = shade[name]
        face_sym = lib.symbol(f"IllustratedFace{name}", {"base": "Sprite", "layers": [
            {"keys": [key(0, name="colorZone", symbol=f"OrderCubeFace{name}")]},
            {"keys": [key(0, shape=f"order_cube_shade_{name.lower()}")]}]})
        ill_layers.append({"keys": [key(0, name=f"face{name}", symbol=face_sym)]})
        cx, cy = centres[name]
        ill_layers.append({"keys": [key(0, name=f"icon{name}", symbol="ElementIcon", x=cx, y=cy, scaleX=0.7, scaleY=0.7)]})
    for name in faces:
        ill_layers.append({"keys": [key(0, name=f"highlight{name}", symbol=f"OrderCubeHighlight{name}")]})
    lib.symbol("IllustratedOrderCubeUI", {"base": "IllustratedOrderCube", "layers": ill_layers})


def order_panel(lib):
    element_icon_clip(lib)
    class_icon_clip(lib)
    order_cube(lib)
    buttons = {}
    for name, el in (("AirButton", "air"), ("EarthButton", "terre"), ("FireButton", "feu"), ("WaterButton", "eau")):
        buttons[el] = round_button(lib, name, 15, ELEMENTS[el], lambda cx, cy, s, el=el: icon_element(el, cx, cy, s * 0.95))
    ball = round_button(lib, "BallHolderButton", 14, FACES["wood"]["base"], lambda cx, cy, s: ball_icon(cx, cy, s * 0.42))
    # the class button: a brass ring around the class icon
    def class_face(state):
        pressed = state in ui.PRESSED
        dy = 1.5 if pressed else 0
        disabled = state == "Inactive"
        rim = BRASS["hi"] if state in ui.SELECTED else BRASS["base"]
        svg = ((circle(1, 2.5, 16, "#000000", " fill-opacity='0.35'") if not pressed else "") +
               circle(0, dy, 16, OUTLINE) + circle(0, dy, 14.2, "#A39990" if disabled else rim) +
               circle(0, dy, 12, "#2B1B12"))
        if state in ui.SELECTED:
            svg += circle(0, dy, 15.5, "none", stroke("#FFE37A", 2.5))
        return lib.shape(f"ClassOrderButton_{state}", (-17, -17, 35, 36), ui.dull(svg) if disabled else svg)
    hit = "HitCircle16"
    if hit not in lib.symbols:
        lib.symbol(hit, {"base": "Sprite", "layers": [{"keys": [key(0, shape=lib.shape(
            "hit_circle_16", (-16, -16, 32, 32), circle(0, 0, 16, "#000000", " fill-opacity='0'")))]}]})
    frames = len(ui.STATES) + ui.CLICK_FRAMES
    icon_layer = {"keys": [key(0, name="iconSprite", symbol="OrderClassIconUI", duration=frames)]}
    ui.state_clip(lib, "ClassOrderButton", "OrderClassButton", class_face, layers=[icon_layer], hit=hit)
    masks = {}
    for kind in ("class", "psycho", "coward"):
        masks[kind] = round_button(lib, f"Mask{kind.title()}Button", 15, "#5A3A7A",
                                   lambda cx, cy, s, kind=kind: mask_icon(kind, cx, cy, s * 0.95))
    lib.symbol("OrvaneMaskSelectorUI", {"base": "OrvaneMaskSelector", "layers": [
        {"keys": [key(0, name="classSprite", symbol=masks["class"], x=-36, y=-4)]},
        {"keys": [key(0, name="psychoSprite", symbol=masks["psycho"], x=0, y=-16)]},
        {"keys": [key(0, name="cowardSprite", symbol=masks["coward"], x=36, y=-4)]},
    ]})
    # the element buttons arc over the character; the cube stands at its right, the class button
    # at its left, the ball handle below, all clear of the six cells around it (a loose ball there
    # stays in sight)
    lib.symbol("ElementsPanel", {"base": "Sprite", "layers": [
        {"keys": [key(0, name="earthButton", symbol=buttons["terre"], x=-50, y=-2)]},
        {"keys": [key(0, name="airButton", symbol=buttons["air"], x=-20, y=-20)]},
        {"keys": [key(0, name="fireButton", symbol=buttons["feu"], x=20, y=-20)]},
        {"keys": [key(0, name="waterButton", symbol=buttons["eau"], x=50, y=-2)]},
    ]})
    plate = lib.shape("order_panel_plate", (-80, -76, 160, 124),
                      path("M-72 -40 A72 50 0 0 1 72 -40 L72 -30 A72 40 0 0 0 -72 -30 Z", OUTLINE, " fill-opacity='0.35'"))
    lib.symbol("OrderPanelUI", {"base": "OrderPanel", "layers": [
        {"keys": [key(0, shape=plate)]},
        {"keys": [key(0, name="elementsPanelSprite", symbol="ElementsPanel", x=0, y=-40)]},
        {"keys": [key(0, name="orvaneMaskSelector", symbol="OrvaneMaskSelectorUI", x=0, y=-40)]},
        {"keys": [key(0, name="orderCube", symbol="OrderCubeUI", x=60, y=34)]},
        {"keys": [key(0, name="btn_class", symbol="ClassOrderButton", x=-56, y=28)]},
        {"keys": [key(0, name="ballHolder", symbol=ball, x=0, y=58)]},
    ]})


def target_selector(lib):
    brellumer = round_button(lib, "TargetBrellumerButton", 17, FACES["green"]["base"], lambda cx, cy, s: cube_icon(cx, cy, s * 0.9))
    case = round_button(lib, "TargetCaseButton", 17, FACES["wood"]["base"], lambda cx, cy, s: hex_icon(cx, cy, s * 0.9, CREAM))
    ball = round_button(lib, "TargetBallButton", 17, FACES["wood"]["base"], lambda cx, cy, s: ball_icon(cx, cy, s * 0.4))
    # btn_brellumer's place gives the two offsets: 20 across the line, 22 beyond the target
    lib.symbol("TargetSelectorSprite", {"base": "ArtworkInstanceContainer", "layers": [
        {"keys": [key(0, name="btn_brellumer", symbol=brellumer, x=20, y=22)]},
        {"keys": [key(0, name="btn_case", symbol=case, x=-20, y=22)]},
        {"keys": [key(0, name="btn_ball", symbol=ball, x=0, y=48)]},
    ]})


def opponent_layer(lib):
    holder = ui.empty(lib)
    lib.symbol("OpponentArrowsAnimated", {"base": "Sprite", "layers": [
        {"keys": [key(0, name="direction", symbol=holder)]}, {"keys": [key(0, name="pass", symbol=holder)]}]})
    frames = 12
    keys = [key(0, name="animated", symbol="OpponentArrowsAnimated", alpha=0, tween="out", duration=frames - 1),
            key(frames - 1, name="animated", symbol="OpponentArrowsAnimated", alpha=1)]
    lib.symbol("OpponentArrowsLayer", {"base": "MovieClip", "frames": frames, "actions": [[frames - 1, "stop"]],
                                       "layers": [{"keys": keys}]})


# ------------------------------------------------------------------------------------------ order tooltip
def target_tooltip(lib):
    """The picture of a character's order under its field tooltip: the character, its three element
    pills and an arrowhead to its target (a character or a cell), or its class order's icon."""
    cell = lib.shape("tooltip_cell", (-13, -15, 26, 30),
                     path(poly(hexagon(11.5, 13.2)), "#7FA65A", stroke(OUTLINE, 1.6)) +
                     path(poly(hexagon(7, 8)), "none", stroke("#FFFFFF", 1.2) + " stroke-opacity='0.6'"))
    cell_clip = lib.symbol("TooltipCell", {"base": "Sprite", "layers": [{"keys": [key(0, shape=cell)]}]})
    cube_place = lib.symbol("TooltipCubePlace", {"base": "PlaceHolder", "layers": []})
    brellumer = lib.symbol("TooltipBrellumer", {"base": "Sprite", "layers": [
        {"keys": [key(0, name="spriteHolder", symbol=cube_place, scaleX=0.42, scaleY=0.42)]},
        {"keys": [key(0, name="ball", symbol="CarriedBall", x=10, y=8, scaleX=0.8, scaleY=0.8)]},
    ]})
    lib.symbol("TargetTypeUI", {"base": "TargetType", "layers": [
        {"keys": [key(0, name="cell", symbol=cell_clip)]},
        {"keys": [key(0, name="ball", symbol="CarriedBall", scaleX=1.3, scaleY=1.3)]},
        {"keys": [key(0, name="brellumer", symbol=brellumer)]},
    ]})
    badge = colour_zone(lib, "TooltipClassOrderZone", (-16, -16, 32, 32), circle(0, 0, 15, ZONE_GREY))
    ring = lib.shape("tooltip_class_ring", (-17, -17, 34, 34), circle(0, 0, 15, "none", stroke(OUTLINE, 1.8)))
    class_order = lib.symbol("TooltipClassOrder", {"base": "Sprite", "layers": [
        {"keys": [key(0, name="bcg", symbol=badge)]},
        {"keys": [key(0, shape=ring)]},
        {"keys": [key(0, name="icon", symbol="OrderClassIconUI")]},
    ]})
    lib.symbol("TargetTooltipUI", {"base": "TargetTooltip", "layers": [
        {"keys": [key(0, name="launcherSprite", symbol="TargetTypeUI", x=16, y=18)]},
        *[{"keys": [key(0, name=f"orderSprite_{i}", symbol="ArrowPillSprite", x=44 + i * 13, y=18,
                        scaleX=1.1, scaleY=1.1)]} for i in range(3)],
        {"keys": [key(0, name="arrowheadSprite", symbol="ColorableArrowheadUI", x=80, y=18, scaleX=0.7, scaleY=0.7)]},
        {"keys": [key(0, name="targetSprite", symbol="TargetTypeUI", x=112, y=18)]},
        {"keys": [key(0, name="classOrderSprite", symbol=class_order, x=56, y=18)]},
    ]})


def make():
    lib = ui.Lib("match_field")
    field_background(lib)
    strategic_ui(lib)
    cell_pieces(lib)
    brellumer_sprite(lib)
    ball_marker(lib)
    arrows(lib)
    order_panel(lib)
    target_selector(lib)
    opponent_layer(lib)
    target_tooltip(lib)
    return lib


def main():
    text_out = ui.serialise(make().json())
    if "--check" in sys.argv[1:]:
        try:
            with open(OUT, encoding="utf-8") as f:
                same = f.read() == text_out
        except OSError:
            same = False
        if not same:
            print("out of date (run art/match/make_field.py): " + OUT, file=sys.stderr)
            return 1
        return 0
    os.makedirs(os.path.dirname(OUT), exist_ok=True)
    with open(OUT, "w", encoding="utf-8") as f:
        f.write(text_out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
