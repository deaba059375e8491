#!/usr/bin/env python3
"""Writes panels/library.json: ui_panels, the side panels of the match and the combat log.

    art/ui/panels/make_panels.py            rewrite the file
    art/ui/panels/make_panels.py --check    fail when the committed file differs from what this writes

The score board hangs over the field like a village scoreboard: timber, brass digits on slate,
an hourglass and the gong. The team panel is a parchment card in a timber frame with the side's
tabs above it; the stadium panel a framed vignette. The combat log is a dark reading board with
parchment rows, filter boxes down both sides and the turn on a cloth banner. Character cubes and
club sigils are the character art's: the skins leave holders for them. Standard library only.
"""

from __future__ import annotations

import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, ".."))
import make_ui as ui  # noqa: E402
from make_ui import (BRASS, CLOTH, CREAM, FACES, FRAME_WOOD, INK, OUTLINE, PARCH, WOOD, WOOD_DARK, Lib,  # noqa: E402
                     banner, centred_text_y, circle, colour_zone, key, n, parchment, path, rect, rivet, stop_all,
                     stroke, text, text_box_height, timber_frame)

SLATE = {"base": "#2F3A3C", "shadow": "#1F2729", "hi": "#4A5A5D"}
ELEMENT = {"earth": "#8A5A2B", "air": "#6FB7D9", "fire": "#D9542B", "water": "#2F6FC2"}  # icons only
GREY_ZONE = "#C0C0C0"


def glow(colour=OUTLINE, alpha=0.8, blur=3, strength=2):
    return [{"glow": {"color": colour, "alpha": alpha, "blurX": blur, "blurY": blur, "strength": strength}}]


def empty_holder(lib, name="Holder"):
    if name not in lib.symbols:
        lib.symbol(name, {"base": "Sprite"})
    return name


def still(lib, name, box, body, base="Sprite"):
    shape = lib.shape(name + "_art", box, body)
    return lib.symbol(name, {"base": base, "layers": [{"keys": [key(0, shape=shape)]}]})


# ---------------------------------------------------------------------------------------------
# Small pictograms, drawn in a box (x, y, s)

def icon_flame(x, y, s, fill=ELEMENT["fire"]):
    d = (f"M{n(x + s * .5)} {n(y + s * .06)} C{n(x + s * .78)} {n(y + s * .34)} {n(x + s * .92)} {n(y + s * .56)} "
         f"{n(x + s * .82)} {n(y + s * .76)} C{n(x + s * .72)} {n(y + s * .96)} {n(x + s * .28)} {n(y + s * .96)} "
         f"{n(x + s * .18)} {n(y + s * .76)} C{n(x + s * .08)} {n(y + s * .56)} {n(x + s * .26)} {n(y + s * .42)} "
         f"{n(x + s * .34)} {n(y + s * .26)} C{n(x + s * .4)} {n(y + s * .4)} {n(x + s * .46)} {n(y + s * .44)} "
         f"{n(x + s * .5)} {n(y + s * .06)} Z")
    inner = (f"M{n(x + s * .5)} {n(y + s * .5)} C{n(x + s * .66)} {n(y + s * .64)} {n(x + s * .66)} {n(y + s * .86)} "
             f"{n(x + s * .5)} {n(y + s * .88)} C{n(x + s * .34)} {n(y + s * .86)} {n(x + s * .36)} {n(y + s * .68)} "
             f"{n(x + s * .5)} {n(y + s * .5)} Z")
    return path(d, fill, stroke(OUTLINE, s * .08)) + path(inner, "#F6C453")


def icon_rock(x, y, s, fill=ELEMENT["earth"]):
    d = (f"M{n(x + s * .1)} {n(y + s * .78)} L{n(x + s * .22)} {n(y + s * .36)} L{n(x + s * .48)} {n(y + s * .16)} "
         f"L{n(x + s * .8)} {n(y + s * .3)} L{n(x + s * .92)} {n(y + s * .78)} Z")
    return (path(d, fill, stroke(OUTLINE, s * .08))
            + path(f"M{n(x + s * .48)} {n(y + s * .16)} L{n(x + s * .52)} {n(y + s * .5)} L{n(x + s * .92)} {n(y + s * .78)}",
                   extra=stroke(OUTLINE, s * .05)) + path(f"M{n(x + s * .24)} {n(y + s * .4)} L{n(x + s * .46)} {n(y + s * .24)}",
                                                          extra=stroke("#C89A63", s * .06)))


def icon_drop(x, y, s, fill=ELEMENT["water"]):
    d = (f"M{n(x + s * .5)} {n(y + s * .06)} C{n(x + s * .7)} {n(y + s * .36)} {n(x + s * .86)} {n(y + s * .52)} "
         f"{n(x + s * .86)} {n(y + s * .66)} A{n(s * .36)} {n(s * .3)} 0 0 1 {n(x + s * .14)} {n(y + s * .66)} "
         f"C{n(x + s * .14)} {n(y + s * .52)} {n(x + s * .3)} {n(y + s * .36)} {n(x + s * .5)} {n(y + s * .06)} Z")
    return (path(d, fill, stroke(OUTLINE, s * .08))
            + path(f"M{n(x + s * .3)} {n(y + s * .62)} Q{n(x + s * .3)} {n(y + s * .46)} {n(x + s * .42)} {n(y + s * .36)}",
                   extra=stroke("#BFE3FF", s * .07)))


def icon_swirl(x, y, s, fill=ELEMENT["air"]):
    d = (f"M{n(x + s * .1)} {n(y + s * .38)} H{n(x + s * .62)} A{n(s * .14)} {n(s * .14)} 0 1 0 {n(x + s * .5)} "
         f"{n(y + s * .16)} M{n(x + s * .1)} {n(y + s * .58)} H{n(x + s * .74)} A{n(s * .14)} {n(s * .14)} 0 1 1 "
         f"{n(x + s * .62)} {n(y + s * .82)} M{n(x + s * .2)} {n(y + s * .78)} H{n(x + s * .44)}")
    return path(d, extra=stroke(OUTLINE, s * .2)) + path(d, extra=stroke(fill, s * .1))


ELEMENT_ICONS = {1: icon_rock, 2: icon_swirl, 3: icon_flame, 4: icon_drop}  # EARTH AIR FIRE WATER


def icon_heart(x, y, s, fill="#C8392E"):
    d = (f"M{n(x + s * .5)} {n(y + s * .88)} C{n(x + s * .1)} {n(y + s * .6)} {n(x + s * .02)} {n(y + s * .36)} "
         f"{n(x + s * .14)} {n(y + s * .2)} C{n(x + s * .28)} {n(y + s * .04)} {n(x + s * .46)} {n(y + s * .12)} "
         f"{n(x + s * .5)} {n(y + s * .26)} C{n(x + s * .54)} {n(y + s * .12)} {n(x + s * .72)} {n(y + s * .04)} "
         f"{n(x + s * .86)} {n(y + s * .2)} C{n(x + s * .98)} {n(y + s * .36)} {n(x + s * .9)} {n(y + s * .6)} "
         f"{n(x + s * .5)} {n(y + s * .88)} Z")
    return path(d, fill, stroke(OUTLINE, s * .08)) + circle(x + s * .3, y + s * .3, s * .06, "#F4A79E")


def icon_leaf(x, y, s, fill="#4E9A3A"):
    d = (f"M{n(x + s * .14)} {n(y + s * .86)} C{n(x + s * .1)} {n(y + s * .4)} {n(x + s * .4)} {n(y + s * .12)} "
         f"{n(x + s * .88)} {n(y + s * .12)} C{n(x + s * .88)} {n(y + s * .6)} {n(x + s * .6)} {n(y + s * .88)} "
         f"{n(x + s * .14)} {n(y + s * .86)} Z")
    return (path(d, fill, stroke(OUTLINE, s * .08))
            + path(f"M{n(x + s * .18)} {n(y + s * .82)} L{n(x + s * .7)} {n(y + s * .3)}", extra=stroke("#A6D98A", s * .06)))


def icon_ball(x, y, s):
    cx, cy, r = x + s / 2, y + s / 2, s * .42
    return (circle(cx, cy, r, "#D9A15A", stroke(OUTLINE, s * .08))
            + path(f"M{n(cx - r)} {n(cy)} A{n(r)} {n(r)} 0 0 0 {n(cx + r)} {n(cy)} Z", "#B07A3A")
            + path(f"M{n(cx - r * .4)} {n(cy - r * .9)} C{n(cx)} {n(cy - r * .3)} {n(cx)} {n(cy + r * .3)} "
                   f"{n(cx - r * .4)} {n(cy + r * .9)} M{n(cx + r * .4)} {n(cy - r * .9)} C{n(cx)} {n(cy - r * .3)} "
                   f"{n(cx)} {n(cy + r * .3)} {n(cx + r * .4)} {n(cy + r * .9)}", extra=stroke(OUTLINE, s * .06))
            + circle(cx - r * .45, cy - r * .45, r * .16, "#F3D49A"))


def icon_arrow(x, y, s, up, fill):
    if up:
        d = (f"M{n(x + s * .5)} {n(y + s * .08)} L{n(x + s * .9)} {n(y + s * .5)} H{n(x + s * .66)} V{n(y + s * .92)} "
             f"H{n(x + s * .34)} V{n(y + s * .5)} H{n(x + s * .1)} Z")
    else:
        d = (f"M{n(x + s * .5)} {n(y + s * .92)} L{n(x + s * .9)} {n(y + s * .5)} H{n(x + s * .66)} V{n(y + s * .08)} "
             f"H{n(x + s * .34)} V{n(y + s * .5)} H{n(x + s * .1)} Z")
    return path(d, fill, stroke(OUTLINE, s * .08))


def icon_stars(x, y, s):
    out = ""
    for cx, cy, r in ((.3, .35, .2), (.7, .3, .16), (.55, .72, .18)):
        pts = []
        for i in range(10):
            a = -math.pi / 2 + i * math.pi / 5
            rr = r * s if i % 2 == 0 else r * s * .45
            pts.append((x + cx * s + rr * math.cos(a), y + cy * s + rr * math.sin(a)))
        out += path("M" + " L".join(f"{n(px)} {n(py)}" for px, py in pts) + " Z", "#F3D272", stroke(OUTLINE, s * .05))
    return out


def icon_spiral(x, y, s):
    cx, cy = x + s / 2, y + s / 2
    pts = []
    for i in range(40):
        a = i * 0.42
        r = s * .04 + i * s * .011
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    d = "M" + " L".join(f"{n(px)} {n(py)}" for px, py in pts)
    return path(d, extra=stroke(OUTLINE, s * .16)) + path(d, extra=stroke("#B58CE0", s * .08))


def icon_skull(x, y, s):
    return (path(f"M{n(x + s * .2)} {n(y + s * .5)} A{n(s * .3)} {n(s * .32)} 0 1 1 {n(x + s * .8)} {n(y + s * .5)} "
                 f"V{n(y + s * .66)} H{n(x + s * .66)} V{n(y + s * .86)} H{n(x + s * .34)} V{n(y + s * .66)} H{n(x + s * .2)} Z",
                 "#EFE6D2", stroke(OUTLINE, s * .08))
            + circle(x + s * .38, y + s * .46, s * .09, OUTLINE) + circle(x + s * .62, y + s * .46, s * .09, OUTLINE))


# The fourteen classes' order glyphs: a silhouette each, so the icon reads without its colour.
def class_glyph(c, x, y, s):
    m = lambda px, py: f"{n(x + px * s)} {n(y + py * s)}"  # noqa: E731
    col = CREAM
    glyphs = {
        1: path(f"M{m(.5, .1)} L{m(.62, .4)} L{m(.92, .42)} L{m(.68, .62)} L{m(.76, .92)} L{m(.5, .74)} L{m(.24, .92)} "
                f"L{m(.32, .62)} L{m(.08, .42)} L{m(.38, .4)} Z", col),
        2: icon_flame(x, y, s, col),
        3: path(f"M{m(.5, .08)} L{m(.88, .22)} V{m(.5, .5)[0:0]}{n(y + .5 * s)} Q{m(.86, .82)} {m(.5, .94)} Q{m(.14, .82)} "
                f"{m(.12, .5)} V{n(y + .22 * s)} Z", col),
        4: path(f"M{m(.58, .06)} L{m(.22, .54)} H{m(.48, .54)} L{m(.4, .94)} L{m(.8, .4)} H{m(.54, .4)} Z", col),
        5: icon_leaf(x, y, s, col),
        6: path(f"M{m(.2, .4)} Q{m(.2, .18)} {m(.42, .18)} H{m(.72, .18)} Q{m(.86, .18)} {m(.86, .36)} V{m(.7, .7)[0:0]}"
                f"{n(y + .7 * s)} Q{m(.86, .9)} {m(.6, .9)} H{m(.36, .9)} Q{m(.2, .9)} {m(.2, .7)} Z", col),
        7: path(f"M{m(.06, .5)} Q{m(.28, .24)} {m(.5, .5)} T{m(.94, .5)} M{m(.06, .72)} Q{m(.28, .46)} {m(.5, .72)} "
                f"T{m(.94, .72)}", extra=stroke(col, s * .12)),
        8: path(f"M{m(.06, .5)} Q{m(.5, .1)} {m(.94, .5)} Q{m(.5, .9)} {m(.06, .5)} Z", col)
           + circle(x + s * .5, y + s * .5, s * .14, OUTLINE),
        9: path(f"M{m(.62, .1)} A{n(s * .4)} {n(s * .4)} 0 1 0 {m(.9, .66)} A{n(s * .3)} {n(s * .3)} 0 1 1 {m(.62, .1)} Z", col),
        10: icon_skull(x, y, s).replace("#EFE6D2", col),
        11: path(f"M{m(.1, .8)} L{m(.14, .3)} L{m(.32, .5)} L{m(.5, .18)} L{m(.68, .5)} L{m(.86, .3)} L{m(.9, .8)} Z", col),
        12: path(f"M{m(.2, .18)} H{m(.8, .18)} V{n(y + .42 * s)} H{m(.58, .42)} V{n(y + .92 * s)} H{m(.42, .92)} "
                 f"V{n(y + .42 * s)} H{m(.2, .42)} Z", col),
        13: path(f"M{m(.8, .08)} Q{m(.3, .2)} {m(.2, .9)} Q{m(.7, .7)} {m(.8, .08)} Z", col),
        14: path(f"M{m(.08, .3)} Q{m(.5, .14)} {m(.92, .3)} Q{m(.9, .74)} {m(.5, .84)} Q{m(.1, .74)} {m(.08, .3)} Z", col)
            + path(f"M{m(.26, .42)} Q{m(.36, .34)} {m(.44, .44)} M{m(.56, .44)} Q{m(.64, .34)} {m(.74, .42)}",
                   extra=stroke(OUTLINE, s * .08)),
    }
    g = glyphs[c]
    if c in (2, 5, 10):  # drawn by the pictogram functions, outline included
        return g
    return g.replace(f"fill='{col}'", f"fill='{col}' stroke='{OUTLINE}' stroke-width='{n(s * .07)}' stroke-linejoin='round'")


# ---------------------------------------------------------------------------------------------
# Pieces shared by the panels


def medallion(cx, cy, r, fill):
    return (circle(cx, cy + 1.5, r, "#000000", " fill-opacity='0.3'") + circle(cx, cy, r, OUTLINE)
            + circle(cx, cy, r - 1.6, BRASS["base"]) + circle(cx, cy, r - 4, fill)
            + path(f"M{n(cx - r * .62)} {n(cy - r * .2)} A{n(r * .7)} {n(r * .7)} 0 0 1 {n(cx - r * .1)} {n(cy - r * .66)}",
                   extra=stroke(BRASS["hi"], 1.4)))


def small_gauge(lib, name, w, h, groove=WOOD_DARK["shadow"]):
    """A gauge of 21 frames like the kit's, at another size; the fill is the zone code tints."""
    frames = 21
    inner_w, r = w - 4, h / 2
    body = (rect(0, 1, w, h, "#000000", r, " fill-opacity='0.3'") + rect(0, 0, w, h, OUTLINE, r)
            + rect(1.5, 1.5, w - 3, h - 3, groove, r - 1.5))
    groove_shape = lib.shape(f"{name}_groove", (0, 0, w, h + 1), body)
    mask = lib.shape(f"{name}_mask", (2, 2, inner_w, h - 4), rect(2, 2, inner_w, h - 4, "#FFFFFF", r - 2))
    zone = colour_zone(lib, f"{name}Fill", (2, 2, inner_w, h - 4), rect(2, 2, inner_w, h - 4, "#FFFFFF", r - 2))
    shine = lib.shape(f"{name}_shine", (2, 2, inner_w, h - 4),
                      rect(4, 2.5, inner_w - 4, max(1, h * .16), "#FFFFFF", 1, " fill-opacity='0.45'"))
    fill_keys, shine_keys = [], []
    for f in range(frames):
        x = -(1 - f / (frames - 1)) * inner_w
        fill_keys.append(key(f, name="colorZone", symbol=zone, x=round(x, 2)))
        shine_keys.append(key(f, shape=shine, x=round(x, 2)))
    return lib.symbol(name, {"base": "Gauge", "frames": frames, "actions": stop_all(range(frames)), "layers": [
        {"keys": [key(0, duration=frames, shape=groove_shape)]},
        {"mask": 2, "keys": [key(0, duration=frames, shape=mask)]},
        {"keys": fill_keys},
        {"keys": shine_keys},
    ]})


def scroll_bar(lib, height):
    """A bar of `height` pixels over the kit's arrows and marker."""
    s = 24
    track_h = height - 2 * s
    name = f"ScrollBar{height}"
    track = lib.shape(f"{name}_track", (0, 0, s, track_h),
                      rect(2, 0, s - 4, track_h, OUTLINE, 3) + rect(4, 0, s - 8, track_h, WOOD_DARK["shadow"], 2))
    lib.symbol(f"{name}_Track", {"base": "Sprite", "layers": [{"keys": [key(0, shape=track)]}]})
    lib.symbol(f"{name}_Indicator", {"base": "ScrollIndicator", "layers": [
        {"keys": [key(0, name="backgroundSprite", symbol=f"{name}_Track")]},
        {"keys": [key(0, name="markerButton", symbol="ui_kit:ScrollMarker")]}]})
    return lib.symbol(name, {"base": "ScrollBar", "layers": [
        {"keys": [key(0, name="upButton", symbol="ui_kit:ArrowUp")]},
        {"keys": [key(0, name="indicatorElement", symbol=f"{name}_Indicator", y=s)]},
        {"keys": [key(0, name="downButton", symbol="ui_kit:ArrowDown", y=height - s)]}]})


def checkbox_states(lib, name, base, w, h, draw, layers=()):
    """A filter box: Normal (cleared), NormalOver, Selected (ticked), SelectedOver; `draw(selected,
    over)` gives the plate, `layers` go above it."""
    labels = ["Normal", "NormalOver", "Selected", "SelectedOver"]
    keys = []
    for f, st in enumerate(labels):
        sel, over = st.startswith("Selected"), st.endswith("Over")
        k = key(f, shape=lib.shape(f"{name}_{st}", (0, 0, w, h + 2), draw(sel, over)))
        if over:
            k["filters"] = ui.OVER_GLOW
        keys.append(k)
    all_layers = [{"keys": keys}, *layers,
                  {"keys": [key(0, duration=4, name="hitzone", symbol=ui.hit_symbol(lib, w, h))]}]
    return lib.symbol(name, {"base": base, "frames": 4, "labels": [[f, s] for f, s in enumerate(labels)],
                             "actions": stop_all(range(4)), "layers": all_layers})


def plate(w, h, sel, over, r=6):
    """A filter box's plate: parchment with a bright brass rim when ticked, dark timber when not."""
    rim = BRASS["hi"] if over else (BRASS["base"] if sel else "#6E5A3E")
    ground = PARCH["base"] if sel else WOOD_DARK["shadow"]
    body = (rect(0, 2, w, h, "#000000", r, " fill-opacity='0.35'") + rect(0, 0, w, h, OUTLINE, r)
            + rect(1.5, 1.5, w - 3, h - 3, rim, r - 1) + rect(3.5, 3.5, w - 7, h - 7, ground, r - 2))
    if sel:
        body += path(f"M5 {n(h - 8)} V8 Q5 5 8 5 H{n(w - 8)}", extra=stroke("#FFFFFF", 1.2) + " stroke-opacity='0.5'")
    return body


def tick_badge(w):
    """The small tick in a ticked box's corner: ticked reads without colour."""
    x = w - 15
    return (circle(x + 6, 7, 6.5, OUTLINE) + circle(x + 6, 7, 5, FACES["green"]["base"])
            + path(ui.icon_tick_path(x + 1.5, 2.5, 9), CREAM))


def slash(w, h):
    """A cleared box's icon is crossed out."""
    return path(f"M{n(w * .2)} {n(h * .8)} L{n(w * .8)} {n(h * .2)}", extra=stroke(OUTLINE, 4)) + path(
        f"M{n(w * .2)} {n(h * .8)} L{n(w * .8)} {n(h * .2)}", extra=stroke("#C8392E", 2))


# ---------------------------------------------------------------------------------------------
# Score board


def digit(lib):
    """One slate digit plate; each digit's label plays a short flip, then stops. Frame 0 shows 0."""
    w, h = 34, 50
    plate_shape = lib.shape("Digit_plate", (0, 0, w, h + 2),
                            rect(0, 2, w, h, "#000000", 6, " fill-opacity='0.35'") + rect(0, 0, w, h, OUTLINE, 6)
                            + rect(2, 2, w - 4, h - 4, BRASS["base"], 5) + rect(4, 4, w - 8, h - 8, SLATE["base"], 4)
                            + rect(4, h / 2, w - 8, h / 2 - 4, SLATE["shadow"], 4)
                            + rect(4, h / 2 - .75, w - 8, 1.5, OUTLINE))
    shine = lib.shape("Digit_shine", (4, 4, w - 8, 8), rect(6, 5, w - 12, 2, "#FFFFFF", 1, " fill-opacity='0.25'"))
    size = 30
    th = text_box_height("body", size, bold=True)
    ty = centred_text_y("body", size, h / 2 + 1, bold=True)
    keys, labels, actions = [], [], []
    for d in range(10):
        f0 = d * 3
        labels.append([f0, f"display{d}"])
        # the digit flips in; 0 starts full, since the first frame must show it
        flip = (1, 0.6, 1) if d == 0 else (0.15, 0.6, 1)
        # Each digit is its own field: one text field kept across the labels would keep the
        # first digit's text, since a key changes only where a kept child stands.
        for i, sy in enumerate(flip):
            keys.append(key(f0 + i, name=f"digitField{d}", x=0, y=h / 2 - (h / 2 - ty) * sy, scaleY=sy,
                            text=text("body", size, w, th, "#F3D272", str(d), bold=True, constant=True),
                            filters=glow(OUTLINE, 0.9, 2, 3)))
        actions.append([f0 + 2, "stop"])
    ui.readable("score digits", "#F3D272", SLATE["base"], size)
    return lib.symbol("ScoreDigitUI", {"base": "ScoreIndicatorDigit", "frames": 30, "labels": labels,
                                       "actions": actions, "layers": [
                                           {"keys": [key(0, duration=30, shape=plate_shape)]},
                                           {"keys": keys},
                                           {"keys": [key(0, duration=30, shape=shine)]}]})


def score_indicator(lib):
    return lib.symbol("ScoreIndicatorUI", {"base": "ScoreIndicator", "layers": [
        {"keys": [key(0, name="decadeSprite", symbol="ScoreDigitUI")]},
        {"keys": [key(0, name="unitSprite", symbol="ScoreDigitUI", x=36)]}]})


def periods(lib):
    s = 20
    states = {"none": (WOOD_DARK["shadow"], None), "active": (BRASS["hi"], "dot"), "done": (FACES["green"]["base"], "tick")}
    keys = []
    labels = []
    for f, (label, (fill, mark)) in enumerate(states.items()):
        body = circle(s / 2, s / 2 + 1, s / 2, "#000000", " fill-opacity='0.3'") + circle(s / 2, s / 2, s / 2, OUTLINE)
        body += circle(s / 2, s / 2, s / 2 - 1.6, BRASS["base"]) + circle(s / 2, s / 2, s / 2 - 3.6, fill)
        if mark == "tick":
            body += path(ui.icon_tick_path(4, 4, 12), CREAM)
        elif mark == "dot":
            body += circle(s / 2, s / 2, 3.4, OUTLINE) + circle(s / 2 - 2, s / 2 - 2, 1.6, "#FFFFFF")
        k = key(f, shape=lib.shape(f"Period_{label}", (0, 0, s, s + 1), body))
        if label == "active":
            k["filters"] = glow(BRASS["hi"], 0.9, 6, 1.6)
        keys.append(k)
        labels.append([f, label])
    lib.symbol("PeriodIndicatorUI", {"base": "PeriodIndicator", "frames": 3, "labels": labels,
                                     "actions": stop_all(range(3)), "layers": [{"keys": keys}]})
    # frame "periodN" shows N indicators, centred on a 112-wide rail
    rail = lib.shape("Period_rail", (0, 4, 112, 12), rect(0, 6, 112, 8, OUTLINE, 4) + rect(1.5, 7.5, 109, 5,
                                                                                          WOOD_DARK["base"], 2.5))
    layers = [{"keys": [key(0, duration=4, shape=rail)]}]
    for i in range(4):
        ks = []
        for count in range(1, 5):
            f = count - 1
            if i < count:
                step = 28
                x0 = 56 - (count - 1) * step / 2 - s / 2
                ks.append(key(f, duration=1, name=f"period{i + 1}Sprite", symbol="PeriodIndicatorUI", x=x0 + i * step))
            else:
                ks.append(key(f, duration=1))
        layers.append({"keys": ks})
    return lib.symbol("PeriodPanelUI", {"base": "PeriodPanel", "frames": 4,
                                        "labels": [[c - 1, f"period{c}"] for c in range(1, 5)],
                                        "actions": stop_all(range(4)), "layers": layers})


def hourglass(lib):
    """Two glasses of 100 frames each: the top one empties while the bottom one fills."""
    w, h = 30, 48
    frame_art = (rect(0, 0, w, 5, OUTLINE, 2) + rect(1, 1, w - 2, 3, WOOD["hi"], 1.5) + rect(0, h - 5, w, 5, OUTLINE, 2)
                 + rect(1, h - 4, w - 2, 3, WOOD["base"], 1.5) + rect(2, 4, 3, h - 8, WOOD["shadow"])
                 + rect(w - 5, 4, 3, h - 8, WOOD["shadow"]))
    top_bulb = f"M6 5 H{w - 6} Q{w - 6} 17 {w / 2 + 1.5} {h / 2} H{w / 2 - 1.5} Q6 17 6 5 Z"
    bottom_bulb = f"M6 {h - 5} H{w - 6} Q{w - 6} {h - 17} {w / 2 + 1.5} {h / 2} H{w / 2 - 1.5} Q6 {h - 17} 6 {h - 5} Z"
    glass = lib.shape("Hourglass_glass", (0, 0, w, h),
                      path(top_bulb, "#DDEFF2", " fill-opacity='0.35'") + path(bottom_bulb, "#DDEFF2", " fill-opacity='0.35'"))
    over = lib.shape("Hourglass_frame", (0, 0, w, h),
                     path(top_bulb, extra=stroke(OUTLINE, 1.4)) + path(bottom_bulb, extra=stroke(OUTLINE, 1.4))
                     + path(f"M9 8 Q9 14 13 19", extra=stroke("#FFFFFF", 1.2) + " stroke-opacity='0.7'") + frame_art)
    sand = "#E6B458"
    top_mask = lib.shape("Hourglass_topMask", (0, 0, w, h / 2), path(top_bulb, "#FFFFFF"))
    bottom_mask = lib.shape("Hourglass_bottomMask", (0, h / 2, w, h / 2), path(bottom_bulb, "#FFFFFF"))
    sand_rect = lib.shape("Hourglass_sand", (0, 0, w, h / 2), rect(0, 0, w, h / 2, sand) + rect(0, 0, w, 2, "#F6D68C"))
    stream = lib.shape("Hourglass_stream", (w / 2 - 1, h / 2 - 1, 2, h / 2 - 6), rect(w / 2 - 1, h / 2 - 1, 2, h / 2 - 6, sand))
    frames = 100
    # top: the sand's top edge sinks from the rim to the neck; bottom: it rises from the floor
    lib.symbol("HourglassTop", {"base": "MovieClip", "frames": frames, "actions": [[0, "stop"]], "layers": [
        {"mask": 1, "keys": [key(0, duration=frames, shape=top_mask)]},
        {"keys": [key(0, shape=sand_rect, y=6, tween="linear"), key(frames - 1, shape=sand_rect, y=h / 2)]},
    ]})
    lib.symbol("HourglassBottom", {"base": "MovieClip", "frames": frames, "actions": [[0, "stop"]], "layers": [
        {"mask": 1, "keys": [key(0, duration=frames, shape=bottom_mask)]},
        {"keys": [key(0, shape=sand_rect, y=h - 5, tween="linear"), key(frames - 1, shape=sand_rect, y=h / 2 + 6)]},
        {"keys": [key(0, duration=frames - 1, shape=stream), key(frames - 1)]},
    ]})
    lh = text_box_height("body", 14, bold=True)
    plate_w = 64
    label_plate = lib.shape("Chrono_plate", (w + 4, 10, plate_w, 28),
                            rect(w + 4, 10, plate_w, 28, OUTLINE, 6) + rect(w + 6, 12, plate_w - 4, 24, SLATE["base"], 5))
    ui.readable("countdown", CREAM, SLATE["base"], 14)
    ui.fits("countdown", plate_w - 4, "body", 14, True, ["00:00", "59:59"])
    return lib.symbol("ChronoUI", {"base": "Chrono", "layers": [
        {"keys": [key(0, shape=glass)]},
        {"keys": [key(0, name="topGlass", symbol="HourglassTop")]},
        {"keys": [key(0, name="bottomGlass", symbol="HourglassBottom")]},
        {"keys": [key(0, shape=over)]},
        {"keys": [key(0, shape=label_plate)]},
        {"keys": [key(0, name="label", x=w + 6, y=centred_text_y("body", 14, 24, True),
                      text=text("body", 14, plate_w - 4, lh, CREAM, "01:30", bold=True))]},
        {"keys": [key(0, name="hitzone", symbol=ui.hit_symbol(lib, w + 4 + plate_w, h))]},
    ]})


def gong(lib, name, spectator=False):
    """The gong: a brass disc hung in a timber frame, struck with a mallet. The watcher's gong is the
    same frame with a shut disc and an eye: it only stands in the gong's place."""
    d = 60

    def draw(st):
        pressed = st in ui.PRESSED
        off = st == "Inactive" or spectator
        dy = 2 if pressed else 0
        disc = "#9B9186" if off else (BRASS["hi"] if st in ui.OVER else BRASS["base"])
        body = (rect(2, 4, d - 4, d - 2, "#000000", 8, " fill-opacity='0.3'") + rect(0, 0, d, d - 4, OUTLINE, 8)
                + rect(2, 2, d - 4, d - 8, WOOD["base"], 7) + rect(6, 6, d - 12, d - 16, WOOD_DARK["shadow"], 5)
                + path(f"M{d / 2} 6 V14", extra=stroke(OUTLINE, 2)))
        cx, cy, r = d / 2, d / 2 - 1 + dy, 19
        body += circle(cx, cy, r + 1.6, OUTLINE) + circle(cx, cy, r, disc)
        body += circle(cx, cy, r * .55, "none", stroke(OUTLINE if not off else "#6A625B", 1.2))
        if not off:
            body += path(f"M{n(cx - r * .7)} {n(cy - r * .3)} A{n(r * .75)} {n(r * .75)} 0 0 1 {n(cx - r * .15)} "
                         f"{n(cy - r * .72)}", extra=stroke("#FFF3C0", 2))
        if spectator:
            body += (path(f"M{n(cx - 11)} {n(cy)} Q{n(cx)} {n(cy - 9)} {n(cx + 11)} {n(cy)} Q{n(cx)} {n(cy + 9)} "
                          f"{n(cx - 11)} {n(cy)} Z", CREAM, stroke(OUTLINE, 1.6)) + circle(cx, cy, 3.6, OUTLINE))
        # the mallet rests against the frame, and swings in when pressed
        mx, my = (d - 10, d - 10) if not pressed else (d - 16, d - 18)
        body += path(f"M{n(mx)} {n(my)} L{n(mx + 8)} {n(my + 8)}", extra=stroke(OUTLINE, 4.5)) + path(
            f"M{n(mx)} {n(my)} L{n(mx + 8)} {n(my + 8)}", extra=stroke(WOOD["hi"], 2.5))
        body += circle(mx - 1, my - 1, 5, OUTLINE) + circle(mx - 1, my - 1, 3.6, "#B04A3A")
        return lib.shape(f"{name}_{st}", (0, 0, d, d + 2), body)

    if spectator:
        return spectator_gong(lib, name, draw, ui.hit_symbol(lib, d, d - 4))
    lh = text_box_height("body", 11, bold=True)
    layers = [{"keys": [key(0, duration=len(ui.STATES) + ui.CLICK_FRAMES, name="label", x=d / 2 - 21,
                        y=centred_text_y("body", 11, d / 2 - 1, True),
                        text=text("body", 11, 42, lh, INK, "Gong", bold=True))]}]
    ui.readable("gong label", INK, BRASS["base"], 11)
    ui.fits("gong label", 42, "body", 11, True, ["Gong"])
    return ui.state_clip(lib, name, "Button", draw, layers=layers, hit=ui.hit_symbol(lib, d, d - 4))


def spectator_gong(lib, name, draw, hit):
    """The watcher's gong on its own ten-frame timeline: Normal and NormalOver stand on frames 1
    and 2, the mallet's stroke runs from 3 to 8, where the click ends, and Selected and Inactive
    stand on 9 and 10."""
    shapes = {st: draw(st) for st in ("Normal", "NormalOver", "Click", "Selected", "Inactive")}
    keys = [key(0, shape=shapes["Normal"]), key(1, shape=shapes["NormalOver"], filters=ui.OVER_GLOW),
            key(2, shape=shapes["Click"], duration=4), key(6, shape=shapes["NormalOver"], duration=2),
            key(8, shape=shapes["Selected"]), key(9, shape=shapes["Inactive"])]
    frames = 10
    return lib.symbol(name, {"base": "SpectateurGongButton", "frames": frames,
                             "labels": [[0, "Normal"], [1, "NormalOver"], [2, "Click"], [8, "Selected"],
                                        [9, "Inactive"]],
                             "actions": ui.stop_all([0, 1, 7, 8, 9]) + [[7, "call:clickTweenEnd"]],
                             "layers": [{"keys": keys},
                                        {"keys": [key(0, duration=frames, name="hitzone", symbol=hit)]}]})


def score_board(lib):
    """ScorePanelUI: names on the bottom rail, sigils and scores at both ends, turn, periods,
    hourglass and gong in the middle."""
    w, h = 600, 124
    body = (rect(3, 5, w - 3, h - 2, "#000000", 12, " fill-opacity='0.4'") + timber_frame(0, 0, w, h, 10, 12, seed=21)
            + rect(10, 10, w - 20, h - 20, WOOD_DARK["base"], 4)
            + parchment(196, 8, 208, 22, 4) + rect(10, 90, 172, 24, WOOD_DARK["shadow"], 3)
            + rect(418, 90, 172, 24, WOOD_DARK["shadow"], 3))
    for x in (188, 412):
        body += rect(x - 2, 10, 4, h - 20, OUTLINE) + rivet(x, 16) + rivet(x, h - 16)
    board = lib.shape("ScoreBoard_art", (0, 0, w, h + 3), body)
    name_h = text_box_height("body", 13, bold=True)
    turn_h = text_box_height("body", 12, bold=True)
    ui.readable("club names", CREAM, WOOD_DARK["shadow"], 13)
    ui.readable("turn line", INK, PARCH["base"], 12)
    ui.fits("club names", 170, "body", 13, True, ["Les Sangliers", "Die Eisenkeiler", "Los Cuervos Rojos"])
    ui.fits("turn line", 200, "body", 12, True, ["Tour 18 / 18", "Turn 18 of 18", "Runde 18 von 18", "Turno 18 de 18"])
    holder = empty_holder(lib)
    return lib.symbol("ScorePanelUI", {"base": "ScorePanelView", "layers": [
        {"keys": [key(0, shape=board)]},
        {"keys": [key(0, name="leftBlasonSprite", symbol=holder, x=52, y=50, scaleX=0.6, scaleY=0.6)]},
        {"keys": [key(0, name="rightBlasonSprite", symbol=holder, x=w - 52, y=50, scaleX=0.6, scaleY=0.6)]},
        {"keys": [key(0, name="leftScoreSprite", symbol="ScoreIndicatorUI", x=100, y=22)]},
        {"keys": [key(0, name="rightScoreSprite", symbol="ScoreIndicatorUI", x=w - 100 - 70, y=22)]},
        {"keys": [key(0, name="leftNameField", x=12, y=centred_text_y("body", 13, 102, True),
                      text=text("body", 13, 170, name_h, CREAM, "Les Sangliers", bold=True))]},
        {"keys": [key(0, name="rightNameField", x=w - 182, y=centred_text_y("body", 13, 102, True),
                      text=text("body", 13, 170, name_h, CREAM, "Les Corbeaux", bold=True))]},
        {"keys": [key(0, name="turnIndicatorField", x=200, y=centred_text_y("body", 12, 19, True),
                      text=text("body", 12, 200, turn_h, INK, "Tour 3 / 18", bold=True))]},
        {"keys": [key(0, name="periods", symbol="PeriodPanelUI", x=244, y=34)]},
        {"keys": [key(0, name="chronoSprite", symbol="ChronoUI", x=210, y=64)]},
        {"keys": [key(0, name="gongButtonSprite", symbol="GongButton", x=330, y=58)]},
        {"keys": [key(0, name="spectatorGongButtonInstance", symbol="SpectateurGongButton", x=330, y=58)]},
    ]})


# ---------------------------------------------------------------------------------------------
# Team panel


def order_cube(lib):
    """Three faces of a cube, each a zone code tints with an element's colour, and each with an
    element picture (frame 1 none, then EARTH, AIR, FIRE, WATER)."""
    s = 22
    cx, cy = 0, 0
    top = [(cx, cy - s), (cx + s, cy - s / 2), (cx, cy), (cx - s, cy - s / 2)]
    right = [(cx, cy), (cx + s, cy - s / 2), (cx + s, cy + s / 2), (cx, cy + s)]
    left = [(cx, cy), (cx, cy + s), (cx - s, cy + s / 2), (cx - s, cy - s / 2)]
    box = (-s - 2, -s - 2, 2 * s + 4, 2 * s + 4)

    def poly(pts):
        return "M" + " L".join(f"{n(x)} {n(y)}" for x, y in pts) + " Z"

    # The illustrated cube of the field: each face a holder of its colour zone and shade, an element
    # icon labelled by the element's name on it, and a highlight the card never shows.
    faces = (("Top", top, 0.0), ("Right", right, 0.28), ("Left", left, 0.14))
    layers = []
    for name, pts, shade in faces:
        z = colour_zone(lib, f"OrderCubeFace{name}", box, path(poly(pts), GREY_ZONE))
        face = [{"keys": [key(0, name="colorZone", symbol=z)]}]
        if shade:
            face.append({"keys": [key(0, shape=lib.shape(f"OrderCube_shade{name}", box,
                                                         path(poly(pts), "#000000", f" fill-opacity='{shade}'")))]})
        layers.append({"keys": [key(0, name=f"face{name}", symbol=lib.symbol(f"OrderCubeFaceHolder{name}",
                                                                               {"base": "Sprite", "layers": face}))]})
    lines = lib.shape("OrderCube_lines", box, path(poly(top), extra=stroke(OUTLINE, 2)) + path(poly(right), extra=stroke(OUTLINE, 2))
                      + path(poly(left), extra=stroke(OUTLINE, 2)))
    layers.append({"keys": [key(0, shape=lines)]})
    centres = [(0, -s / 2), (s / 2, s / 4 + 2), (-s / 2, s / 4 + 2)]
    icon_keys, labels = [], []
    for e, label in enumerate(("vide", "terre", "air", "feu", "eau")):
        labels.append([e, label])
        if e == 0:
            icon_keys.append(key(0))
        else:
            icon_keys.append(key(e, shape=lib.shape(f"OrderCube_icon{e}", (-8, -8, 16, 16), ELEMENT_ICONS[e](-7, -7, 14))))
    lib.symbol("ElementIcon", {"base": "MovieClip", "frames": 5, "labels": labels, "actions": stop_all(range(5)),
                               "layers": [{"keys": icon_keys}]})
    for (name, _pts, _shade), (x, y) in zip(faces, centres):
        layers.append({"keys": [key(0, name=f"icon{name}", symbol="ElementIcon", x=x, y=y)]})
    for name, pts, _shade in faces:
        glow = lib.shape(f"OrderCube_highlight{name}", box, path(poly(pts), "#FFFFFF", " fill-opacity='0.28'"))
        layers.append({"keys": [key(0, name=f"highlight{name}", symbol=lib.symbol(
            f"OrderCubeHighlight{name}", {"base": "Sprite", "layers": [{"keys": [key(0, shape=glow)]}]}))]})
    return lib.symbol("OrderCubeUI", {"base": "IllustratedOrderCube", "layers": layers})


def class_icons(lib):
    keys, labels = [], []
    for c in range(1, 15):
        f = c - 1
        keys.append(key(f, shape=lib.shape(f"ClassIcon{c}", (-18, -18, 36, 38),
                                           medallion(0, 0, 17, CLOTH["base"] if c % 2 else FACES["green"]["shadow"])
                                           + class_glyph(c, -10, -10, 20))))
        labels.append([f, f"class{c}"])
    lib.symbol("OrderClassIconUI", {"base": "OrderClassIcon", "frames": 14, "labels": labels,
                                    "actions": stop_all(range(14)), "layers": [{"keys": keys}]})
    return lib.symbol("OrderSpellIconUI", {"base": "OrderSpellTooltipHandler", "layers": [
        {"keys": [key(0, name="iconSprite", symbol="OrderClassIconUI", x=18, y=18)]},
        {"keys": [key(0, name="hitzone", symbol=ui.hit_symbol(lib, 36, 36))]}]})


def attribute_tag(lib):
    w, h = 100, 26
    icon_keys = [key(0, shape=lib.shape("Tag_heart", (0, 0, 20, 20), icon_heart(1, 1, 18))),
                 key(1, shape=lib.shape("Tag_leaf", (0, 0, 20, 20), icon_leaf(1, 1, 18)))]
    lib.symbol("AttributeIcon", {"base": "MovieClip", "frames": 2, "labels": [[0, "pv"], [1, "regen"]],
                                 "actions": stop_all(range(2)), "layers": [{"keys": icon_keys}]})
    back = lib.shape("Tag_back", (0, 0, w, h + 1), rect(0, 1, w, h, "#000000", h / 2, " fill-opacity='0.25'")
                     + rect(0, 0, w, h, OUTLINE, h / 2) + rect(1.5, 1.5, w - 3, h - 3, PARCH["hi"], h / 2 - 1.5))
    lh = text_box_height("body", 12, bold=True)
    ui.readable("attribute tags", INK, PARCH["hi"], 12)
    ui.fits("attribute tags", w - 30, "body", 12, True, ["120/120", "12 rég.", "12 Reg.", "12 reg."])
    return lib.symbol("AttributeTagUI", {"base": "AttributeTag", "layers": [
        {"keys": [key(0, shape=back)]},
        {"keys": [key(0, name="icon", symbol="AttributeIcon", x=4, y=3)]},
        {"keys": [key(0, name="valueField", x=26, y=centred_text_y("body", 12, h / 2, True),
                      text=text("body", 12, w - 30, lh, INK, "42/60", align="left", bold=True))]},
        {"keys": [key(0, name="hitzone", symbol=ui.hit_symbol(lib, w, h))]}]})


def element_gauge_row(lib, holder, icon):
    """A gauge holder of the card: the element's picture, then its gauge (named colorGauge)."""
    w, h = 196, 18
    return lib.symbol(f"Jauge{holder}", {"base": "BaseComponent", "layers": [
        {"keys": [key(0, shape=lib.shape(f"Jauge{holder}_icon", (0, 0, 18, 18), icon(0, 0, 18)))]},
        {"keys": [key(0, name="colorGauge", symbol="ElementGauge", x=24, y=3)]},
        {"keys": [key(0, name="hitzone", symbol=ui.hit_symbol(lib, w, h))]}]})


def team_tab(lib):
    w, h = 108, 32

    def draw(st):
        sel = st in ui.SELECTED
        pressed = st in ui.PRESSED
        dy = 1 if pressed else 0
        pal = FACES["grey"] if st == "Inactive" else FACES["wood"]
        col = pal["over"] if st in ui.OVER else pal["base"]
        body = (rect(0, dy, w, h + 6, OUTLINE, 8) + rect(2, dy + 2, w - 4, h + 2, BRASS["base"] if not sel else BRASS["hi"], 7)
                + rect(4, dy + 4, w - 8, h - 2, col, 5) + rect(4, dy + h / 2 + 2, w - 8, h / 2 - 4, pal["shadow"], 4))
        # the little shield on which the side's colour shows
        return lib.shape(f"TeamTab_{st}", (0, 0, w, h + 6), body)

    zone = colour_zone(lib, "TeamTabColor", (0, 0, 24, 22),
                       path("M2 2 H22 V10 Q22 19 12 21 Q2 19 2 10 Z", GREY_ZONE))
    shield_over = lib.shape("TeamTab_shield", (0, 0, 24, 22), path("M2 2 H22 V10 Q22 19 12 21 Q2 19 2 10 Z",
                                                                   extra=stroke(OUTLINE, 2))
                            + path("M6 5 V10 Q6 14 10 16", extra=stroke("#FFFFFF", 1.4) + " stroke-opacity='0.6'"))
    frames = len(ui.STATES) + ui.CLICK_FRAMES
    layers = [{"keys": [key(0, duration=frames, name="clubFirstColorSprite", symbol=zone, x=w / 2 - 12, y=5)]},
              {"keys": [key(0, duration=frames, shape=shield_over, x=w / 2 - 12, y=5)]}]
    return ui.state_clip(lib, "TeamTabUI", "TeamTab", draw, layers=layers, hit=ui.hit_symbol(lib, w, h))


def brellumer_tab(lib):
    w, h = 42, 62

    def draw(st):
        pressed = st in ui.PRESSED
        dy = 1 if pressed else 0
        ground = PARCH if st != "Inactive" else {"base": "#C9C0B4", "shadow": "#ADA397", "hi": "#DDD6CC"}
        rim = BRASS["hi"] if st in ui.OVER else BRASS["base"]
        body = (rect(0, 2, w, h, "#000000", 6, " fill-opacity='0.3'") + rect(0, dy, w, h, OUTLINE, 6)
                + rect(1.5, dy + 1.5, w - 3, h - 3, rim, 5) + rect(3.5, dy + 3.5, w - 7, h - 7, ground["base"], 4)
                + rect(3.5, dy + h - 20, w - 7, 16.5, ground["shadow"], 3))
        return lib.shape(f"BrellumerTab_{st}", (0, 0, w, h + 2), body)

    frames = len(ui.STATES) + ui.CLICK_FRAMES
    holder = empty_holder(lib)
    lib.symbol("LifeGaugeHolder", {"base": "Sprite", "layers": [{"keys": [key(0, name="colorGauge", symbol="LifeGauge")]}]})
    layers = [{"keys": [key(0, duration=frames, name="placeholder", symbol=holder, x=w / 2, y=24, scaleX=0.62, scaleY=0.62)]},
              {"keys": [key(0, duration=frames, name="lifeGaugeSprite", symbol="LifeGaugeHolder", x=5, y=h - 15)]}]
    return ui.state_clip(lib, "BrellumerTabUI", "BrellumerTab", draw, layers=layers, hit=ui.hit_symbol(lib, w, h))


def tab_boxes(lib):
    """The brass markers behind the active tabs."""
    keys = []
    for i in range(2):
        keys.append(key(i, shape=lib.shape(f"TeamTabBox{i}", (0, 0, 232, 44),
                                           rect(4 + i * 116, 0, 116, 44, BRASS["hi"], 10, " fill-opacity='0.85'")
                                           + rect(6 + i * 116, 2, 112, 40, OUTLINE, 9, " fill-opacity='0.35'"))))
    lib.symbol("TeamTabBoxUI", {"base": "MovieClip", "frames": 2, "labels": [[0, "tab0"], [1, "tab1"]],
                                "actions": stop_all(range(2)), "layers": [{"keys": keys}]})
    keys = []
    for i in range(5):
        x = i * 46
        keys.append(key(i, shape=lib.shape(f"BrellumerTabBox{i}", (0, 0, 232, 72),
                                           rect(0, 0, 232, 72, WOOD_DARK["shadow"], 6)
                                           + rect(x, 0, 48, 72, BRASS["hi"], 7)
                                           + path(f"M{x + 18} 72 L{x + 24} 66 L{x + 30} 72 Z", OUTLINE))))
    lib.symbol("BrellumerTabBoxUI", {"base": "MovieClip", "frames": 5, "labels": [[i, f"tab{i}"] for i in range(5)],
                                     "actions": stop_all(range(5)), "layers": [{"keys": keys}]})


def card(lib):
    """ActiveBrellumerInfos: the selected character's card, on parchment."""
    w, h = 224, 320
    body = parchment(0, 0, w, h, 6) + rect(8, 44, 130, 138, PARCH["shadow"], 8) + path(
        "M14 176 Q73 162 132 176", extra=stroke("#BFA67A", 3)) + rect(0, 0, w, h, "none", 6, stroke(OUTLINE, 2))
    name_h = text_box_height("display", 18)
    class_h = text_box_height("body", 12)
    ui.readable("card name", INK, PARCH["base"], 18)
    ui.readable("card class", "#5A3B24", PARCH["base"], 12)
    ui.fits("card name", w - 16, "display", 18, False, ["Brunhilde Eisenfaust"])
    ui.fits("card class", w - 16, "body", 12, False, ["Schildträgerin", "Lanceur de sorts"])
    links = lib.symbol("CardLinks", {"base": "Sprite", "layers": [{"keys": [key(0, shape=lib.shape(
        "CardLinks_art", (4, 200, 30, 100), path("M12 214 V232", extra=stroke(BRASS["shadow"], 3)) + rivet(12, 214)
        + rivet(12, 232)))]}]})
    ball = lib.symbol("CardBall", {"base": "Sprite", "layers": [{"keys": [key(0, shape=lib.shape(
        "CardBall_art", (0, 0, 28, 28), icon_ball(0, 0, 28)))]}]})
    holder = empty_holder(lib)
    return lib.symbol("ActiveBrellumerInfosUI", {"base": "ActiveBrellumerInfos", "layers": [
        {"keys": [key(0, shape=lib.shape("Card_art", (0, 0, w, h), body))]},
        {"keys": [key(0, name="brellumerNameField", x=8, y=4, text=text("display", 18, w - 16, name_h, INK, "Gorm", align="left"))]},
        {"keys": [key(0, name="classRoleField", x=8, y=28, text=text("body", 12, w - 16, class_h, "#5A3B24", "Brise-mur",
                                                                   align="left", italic=True))]},
        {"keys": [key(0, name="brellumerPlaceHolder", symbol=holder, x=73, y=174, scaleX=0.5, scaleY=0.5)]},
        {"keys": [key(0, name="brellumerBall", symbol=ball, x=108, y=50)]},
        {"keys": [key(0, name="brellumerOrdersCube", symbol="OrderCubeUI", x=180, y=76)]},
        {"keys": [key(0, name="orderSpellIconSprite", symbol="OrderSpellIconUI", x=162, y=126)]},
        {"keys": [key(0, name="lifeCaracTagSprite", symbol="AttributeTagUI", x=8, y=192)]},
        {"keys": [key(0, name="regenCaracTagSprite", symbol="AttributeTagUI", x=116, y=192)]},
        {"keys": [key(0, name="jaugeTerre", symbol="JaugeTerre", x=14, y=228)]},
        {"keys": [key(0, name="jaugeAir", symbol="JaugeAir", x=14, y=250)]},
        {"keys": [key(0, name="jaugeFeu", symbol="JaugeFeu", x=14, y=272)]},
        {"keys": [key(0, name="jaugeEau", symbol="JaugeEau", x=14, y=294)]},
        {"keys": [key(0, name="linkEarthHealth", symbol=links, x=-4, y=0, alpha=0)]},
        {"keys": [key(0, name="linkWaterRegen", symbol=links, x=200, y=0, alpha=0)]},
    ]})


def team_panel(lib):
    w, h = 240, 456
    body = (rect(3, 5, w - 3, h - 2, "#000000", 12, " fill-opacity='0.4'") + timber_frame(0, 0, w, h, 8, 12, seed=31)
            + rect(8, 8, w - 16, h - 16, WOOD_DARK["base"], 4))
    return lib.symbol("TeamPanelUI", {"base": "TeamPanelView", "layers": [
        {"keys": [key(0, shape=lib.shape("TeamPanel_art", (0, 0, w, h + 3), body))]},
        {"keys": [key(0, name="teamTabBox", symbol="TeamTabBoxUI", x=4, y=8)]},
        {"keys": [key(0, name="teamTab0", symbol="TeamTabUI", x=12, y=14)]},
        {"keys": [key(0, name="teamTab1", symbol="TeamTabUI", x=128, y=14)]},
        {"keys": [key(0, name="brellumerTabBox", symbol="BrellumerTabBoxUI", x=4, y=54)]},
        *[{"keys": [key(0, name=f"brellumer{i}", symbol="BrellumerTabUI", x=7 + i * 46, y=59)]} for i in range(5)],
        {"keys": [key(0, name="brellumerInfos", symbol="ActiveBrellumerInfosUI", x=8, y=128)]},
    ]})


# ---------------------------------------------------------------------------------------------
# Stadium panel

STADIUMS = {  # sky, far, ground, landmark
    "FARMSTEAD": ("#9FD3F0", "#7DAE4F", "#5E8F3A", "barn"),
    "GRIMHOLD": ("#6E6A80", "#4A4658", "#5A5148", "tower"),
    "BEACH": ("#8FDDF5", "#3FA7C9", "#E9CE8A", "palm"),
    "ALBRECY": ("#BFE1F5", "#E8E4DA", "#9BB47A", "dome"),
    "NORRAST": ("#CFE4EE", "#F4F8FA", "#DDE9EF", "pine"),
    "MESAVORN": ("#F4C98A", "#C8683A", "#D99A5A", "mesa"),
    "FOREST": ("#A8D8B0", "#2F6B3A", "#4D7F3A", "pine"),
    "CANDELIS": ("#2B2550", "#4A3A70", "#6B4A3A", "lantern"),
    "PIXEL": ("#5FB8F0", "#3FA03F", "#6FC04F", "block"),
}


def landmark(kind, x, y):
    if kind == "barn":
        return (path(f"M{x} {y} L{x + 20} {y - 16} L{x + 40} {y} V{y + 22} H{x} Z", "#B8432F", stroke(OUTLINE, 1.6))
                + rect(x + 14, y + 6, 12, 16, "#7A2A1E", 0, stroke(OUTLINE, 1.2)))
    if kind == "tower":
        return (rect(x + 8, y - 18, 22, 40, "#3A3644", 0, stroke(OUTLINE, 1.6))
                + path(f"M{x + 6} {y - 18} V{y - 24} H{x + 12} V{y - 20} H{x + 17} V{y - 24} H{x + 22} V{y - 20} H{x + 26} "
                       f"V{y - 24} H{x + 32} V{y - 18} Z", "#3A3644", stroke(OUTLINE, 1.4)) + rect(x + 16, y - 6, 6, 8, "#F6C453"))
    if kind == "palm":
        return (path(f"M{x + 20} {y + 22} Q{x + 16} {y} {x + 24} {y - 14}", extra=stroke("#7A5230", 4))
                + path(f"M{x + 24} {y - 14} Q{x + 8} {y - 20} {x} {y - 8} M{x + 24} {y - 14} Q{x + 40} {y - 22} {x + 46} "
                       f"{y - 8} M{x + 24} {y - 14} Q{x + 20} {y - 28} {x + 10} {y - 28}", extra=stroke("#3F8F3A", 4)))
    if kind == "dome":
        return (rect(x, y, 44, 22, "#F2EFE6", 0, stroke(OUTLINE, 1.4))
                + path(f"M{x + 6} {y} A16 14 0 0 1 {x + 38} {y} Z", "#E8C85A", stroke(OUTLINE, 1.4))
                + "".join(rect(x + 5 + i * 9, y + 6, 4, 16, "#D8D2C4") for i in range(4)))
    if kind == "pine":
        return "".join(path(f"M{x + dx} {y + 22} L{x + dx + 10} {y - 10 + dy} L{x + dx + 20} {y + 22} Z", "#2F5F3A",
                            stroke(OUTLINE, 1.4)) for dx, dy in ((0, 4), (16, -4), (30, 6)))
    if kind == "mesa":
        return path(f"M{x - 4} {y + 22} L{x + 4} {y - 8} H{x + 40} L{x + 48} {y + 22} Z", "#A8502E", stroke(OUTLINE, 1.6))
    if kind == "lantern":
        return "".join(circle(x + dx, y + dy, 5, "#F6C453", stroke(OUTLINE, 1.2)) + path(
            f"M{x + dx} {y + dy - 5} V{y - 24}", extra=stroke(OUTLINE, 1)) for dx, dy in ((4, -6), (20, 0), (36, -10)))
    return "".join(rect(x + dx, y + dy, 12, 12, c, 0, stroke(OUTLINE, 1.2))
                   for dx, dy, c in ((0, 10, "#A0522D"), (12, 10, "#A0522D"), (6, -2, "#C0702D"), (26, 10, "#F0C040")))


def stadium_panel(lib):
    pw, ph = 216, 72
    keys, labels = [], []
    for f, (name, (sky, far, ground, mark)) in enumerate(STADIUMS.items()):
        body = (rect(0, 0, pw, ph, sky) + path(f"M0 40 Q54 24 108 36 T{pw} 30 V{ph} H0 Z", far)
                + path(f"M0 52 Q108 44 {pw} 52 V{ph} H0 Z", ground)
                + path(f"M30 66 L108 50 L186 66", extra=stroke("#FFFFFF", 1.6) + " stroke-opacity='0.6'")
                + landmark(mark, 150, 26))
        keys.append(key(f, shape=lib.shape(f"Stadium_{name}", (0, 0, pw, ph), body)))
        labels.append([f, name])
    # The home screen's thumbnail class: the panel never selects its picture, so the frame stays hidden.
    selection = lib.symbol("StadiumSelection", {"base": "Sprite", "layers": [{"keys": [key(0, shape=lib.shape(
        "Stadium_selection", (-2, -2, pw + 4, ph + 4), rect(0, 0, pw, ph, "none", 6, stroke(BRASS["hi"], 3))))]}]})
    lib.symbol("StadiumPreviewUI", {"base": "StadiumPreview", "frames": len(STADIUMS), "labels": labels,
                                    "actions": stop_all(range(len(STADIUMS))), "layers": [
                                        {"mask": 1, "keys": [key(0, duration=len(STADIUMS), shape=lib.shape(
                                            "Stadium_mask", (0, 0, pw, ph), rect(0, 0, pw, ph, "#FFFFFF", 6)))]},
                                        {"keys": keys},
                                        {"keys": [key(0, duration=len(STADIUMS), name="selectedSprite",
                                                      symbol=selection)]}]})
    # A wide, low panel: it fills the strip between the score board and the field, beside the chat.
    w, h = 366, 102
    scale = 0.62
    px, py = 12, 34
    tx, tw = px + pw * scale + 10, w - 12 - (px + pw * scale + 10)
    body = (rect(3, 5, w - 3, h - 2, "#000000", 12, " fill-opacity='0.4'") + timber_frame(0, 0, w, h, 8, 12, seed=41)
            + parchment(8, 8, w - 16, h - 16, 4)
            + rect(px - 2, py - 2, pw * scale + 4, ph * scale + 4, OUTLINE, 5))
    name_h = text_box_height("display", 16)
    line_h = text_box_height("body", 11)
    ui.readable("stadium texts", INK, PARCH["base"], 11)
    ui.fits("stadium name", w - 24, "display", 16, False, ["La ferme des Quatre-Vents", "Die Eisfestung von Norrast"])
    return lib.symbol("StadiumPanelUI", {"base": "StadiumPanelView", "layers": [
        {"keys": [key(0, shape=lib.shape("StadiumPanel_art", (0, 0, w, h + 3), body))]},
        {"keys": [key(0, name="stadiumSprite", symbol="StadiumPreviewUI", x=px, y=py, scaleX=scale, scaleY=scale)]},
        {"keys": [key(0, name="stadiumNameField", x=12, y=9,
                      text=text("display", 16, w - 24, name_h, INK, "La ferme"))]},
        {"keys": [key(0, name="durationIndicatorField", x=tx, y=py - 3,
                      text=text("body", 11, tw, line_h * 2, INK, "18 tours en 2 périodes de 9 tours", align="left",
                                multiline=True, wrap=True))]},
        {"keys": [key(0, name="rulesDescField", x=tx, y=py - 3 + line_h * 2 + 2,
                      text=text("body", 11, tw, line_h * 2, INK, "1 ordre de classe par match", align="left",
                                multiline=True, wrap=True))]},
        {"keys": [key(0, name="specialRulesDescField", x=tx, y=h - 12 - line_h,
                      text=text("body", 11, tw, line_h, INK, ""))]},
    ]})


# ---------------------------------------------------------------------------------------------
# Combat log


def subject_icon(lib):
    """ActionSubjectIcon: still none, ko and stun; bonus, malus and the ball ones bob and loop."""
    s = 22
    frames, labels, actions, keys = 0, [], [], []
    still_icons = {"none": "", "ko": icon_skull(2, 2, 18), "stun": icon_spiral(1, 1, 20)}
    for label, body in still_icons.items():
        labels.append([frames, label])
        actions.append([frames, "stop"])
        keys.append(key(frames, shape=lib.shape(f"SubjectIcon_{label}", (0, 0, s, s), body or rect(0, 0, 1, 1, "none"))))
        frames += 1
    moving = {"bonus": icon_arrow(3, 2, 16, True, FACES["green"]["hi"]),
              "malus": icon_arrow(3, 4, 16, False, "#D8402E"),
              "catch_ball": icon_ball(1, 3, 16) + circle(17, 6, 5, FACES["green"]["base"], stroke(OUTLINE, 1.2))
              + path("M14.5 6 H19.5 M17 3.5 V8.5", extra=stroke(CREAM, 1.6)),
              "loss_ball": icon_ball(1, 3, 16) + circle(17, 6, 5, "#C8392E", stroke(OUTLINE, 1.2))
              + path("M14.5 6 H19.5", extra=stroke(CREAM, 1.6))}
    for label, body in moving.items():
        shape = lib.shape(f"SubjectIcon_{label}", (0, 0, s, s), body)
        start = frames
        labels.append([start, label])
        for i, dy in enumerate((0, -1, -2, -1, 0, 1)):
            keys.append(key(start + i, shape=shape, y=dy))
        frames += 6
        actions.append([frames - 1, f"goto:{label}"])
    lib.symbol("SubjectIconUI", {"base": "ActionSubjectIcon", "frames": frames, "labels": labels,
                                 "actions": actions, "layers": [{"keys": keys},
                                                                {"keys": [key(0, duration=frames, name="hitzone",
                                                                              symbol=ui.hit_symbol(lib, s, s))]}]})


def effects(lib):
    """The gearing of a test's difficulty and the winner's burst behind a critical subject."""
    def cog(cx, cy, r, teeth, fill):
        pts = []
        for i in range(teeth * 2):
            a = math.pi * i / teeth
            rr = r if i % 2 == 0 else r * .76
            for da in (-.18, .18):
                pts.append((cx + rr * math.cos(a + da), cy + rr * math.sin(a + da)))
        return (path("M" + " L".join(f"{n(px)} {n(py)}" for px, py in pts) + " Z", fill, stroke(OUTLINE, 1.6))
                + circle(cx, cy, r * .32, SLATE["shadow"], stroke(OUTLINE, 1.2)))

    big = lib.shape("Gear_big", (-18, -18, 36, 36), cog(0, 0, 17, 9, "#A7A9AC"))
    small = lib.shape("Gear_small", (-11, -11, 22, 22), cog(0, 0, 10, 7, BRASS["base"]))
    frames = 36
    lib.symbol("GearBig", {"base": "MovieClip", "frames": frames, "layers": [{"keys": [
        key(0, shape=big, rotation=0, tween="linear"), key(frames - 1, shape=big, rotation=350)]}]})
    lib.symbol("GearSmall", {"base": "MovieClip", "frames": frames, "layers": [{"keys": [
        key(0, shape=small, rotation=0, tween="linear"), key(frames - 1, shape=small, rotation=-350)]}]})
    lib.symbol("Gearings", {"base": "Sprite", "layers": [
        {"keys": [key(0, symbol="GearBig", x=-6, y=-2)]}, {"keys": [key(0, symbol="GearSmall", x=15, y=12)]}]})
    rays = []
    for i in range(12):
        a = i * math.pi / 6
        rays.append(f"M0 0 L{n(40 * math.cos(a - .12))} {n(40 * math.sin(a - .12))} L{n(40 * math.cos(a + .12))} "
                    f"{n(40 * math.sin(a + .12))} Z")
    burst = lib.shape("WinnerFX_burst", (-42, -42, 84, 84), path(" ".join(rays), "#FFE27A", " fill-opacity='0.75'")
                      + circle(0, 0, 14, "#FFF3C0", " fill-opacity='0.8'"))
    lib.symbol("WinnerFX", {"base": "MovieClip", "frames": 40, "layers": [{"keys": [
        key(0, shape=burst, rotation=0, scaleX=.9, scaleY=.9, tween="linear",
            filters=glow("#FFD66B", 0.9, 8, 1.5)),
        key(20, shape=burst, rotation=15, scaleX=1.05, scaleY=1.05, tween="linear", filters=glow("#FFD66B", 0.9, 8, 1.5)),
        key(39, shape=burst, rotation=30, scaleX=.9, scaleY=.9, filters=glow("#FFD66B", 0.9, 8, 1.5))]}]})


def subject(lib, name, base):
    w, h = 130, 84
    if "SubjectBackground" not in lib.symbols:
        colour_zone(lib, "SubjectBackground", (0, 0, w, h), rect(2, 2, w - 4, h - 4, GREY_ZONE, 8))
        lib.shape("Subject_frame", (0, 0, w, h), rect(1, 1, w - 2, h - 2, "none", 8, stroke(OUTLINE, 2))
                  + path(f"M6 {h - 10} V10 Q6 6 10 6 H{w - 12}", extra=stroke("#FFFFFF", 1.2) + " stroke-opacity='0.6'"))
        lib.symbol("SubjectCubeBackground", {"base": "Sprite", "layers": [{"keys": [key(0, shape=lib.shape(
            "SubjectCube_bg", (0, 0, 64, 58), rect(0, 0, 64, 58, OUTLINE, 8) + rect(2, 2, 60, 54, WOOD_DARK["base"], 6)
            + rect(2, 30, 60, 26, WOOD_DARK["shadow"], 6)))]}]})
    bg, frame, cube_bg = "SubjectBackground", "Subject_frame", "SubjectCubeBackground"
    holder = empty_holder(lib)
    if "SubjectEffectHolder" not in lib.symbols:
        lib.symbol("SubjectEffectHolder", {"base": "MovieClip"})
    if "RollGauge" not in lib.symbols:
        small_gauge(lib, "RollGauge", 118, 12)
    return lib.symbol(name, {"base": base, "layers": [
        {"keys": [key(0, name="background", symbol=bg)]},
        {"keys": [key(0, name="criticalHolder", symbol="SubjectEffectHolder", x=38, y=32)]},
        {"keys": [key(0, name="cubeBackground", symbol=cube_bg, x=6, y=4)]},
        {"keys": [key(0, name="cubeSprite", symbol=holder, x=38, y=34, scaleX=0.66, scaleY=0.66)]},
        {"keys": [key(0, name="difficultyHolder", symbol="SubjectEffectHolder", x=38, y=30)]},
        {"keys": [key(0, name="icon1Sprite", symbol="SubjectIconUI", x=80, y=6)]},
        {"keys": [key(0, name="icon2Sprite", symbol="SubjectIconUI", x=104, y=6)]},
        {"keys": [key(0, name="icon3Sprite", symbol="SubjectIconUI", x=92, y=32)]},
        {"keys": [key(0, name="holder", symbol=holder, x=70, y=58)]},
        {"keys": [key(0, name="gaugeSprite", symbol="RollGauge", x=6, y=66)]},
        {"keys": [key(0, shape=frame)]},
    ]})


def action_report(lib):
    w, h = 660, 94
    body = (rect(0, 2, w, h - 4, "#000000", 8, " fill-opacity='0.3'") + rect(0, 0, w, h - 4, OUTLINE, 8)
            + parchment(2, 2, w - 4, h - 8, 6) + path(f"M284 8 V{h - 12}", extra=stroke(PARCH["shadow"], 2))
            + path("M138 44 L146 38 L146 50 Z", OUTLINE))
    holder = empty_holder(lib)
    ui.readable("combat log rows", INK, PARCH["base"], 11)
    return lib.symbol("ActionReportUI", {"base": "ActionReport", "layers": [
        {"keys": [key(0, shape=lib.shape("ActionReport_art", (0, 0, w, h), body))]},
        {"keys": [key(0, name="leftMember", symbol=holder, x=6, y=3)]},
        {"keys": [key(0, name="rightMember", symbol=holder, x=150, y=3)]},
        {"keys": [key(0, name="scrollBar", symbol="ScrollBar80", x=w - 28, y=5)]},
    ]})


def filter_boxes(lib):
    """The kind boxes (an icon each), a character's box (its cube) and a side's box (three cubes in
    the side's colour). Ticked boxes are parchment with a tick; cleared ones dark, the icon crossed."""
    w, h = 56, 44
    kinds = {"Touchdown": lambda: path("M16 34 V10 L38 16 L16 22", "#C8392E", stroke(OUTLINE, 2)) + rect(14, 8, 3, 28, OUTLINE),
             "Fight": lambda: icon_stars(10, 6, 34),
             "Pass": lambda: icon_ball(16, 10, 24) + path("M6 30 Q16 8 34 12", extra=stroke(OUTLINE, 2) + " stroke-dasharray='3 3'"),
             "Pickup": lambda: icon_ball(20, 18, 20) + path("M10 10 Q14 26 22 24", extra=stroke(OUTLINE, 3.6))
             + path("M10 10 Q14 26 22 24", extra=stroke("#E8B48A", 2)),
             "Movement": lambda: "".join(path(f"M{x} {y} q4 -6 8 0 q-4 6 -8 0", "#5A3B24", stroke(OUTLINE, 1))
                                         for x, y in ((8, 30), (20, 22), (32, 30), (40, 16)))}
    for kind, draw_icon in kinds.items():
        icon_svg = draw_icon()

        def draw(sel, over, icon_svg=icon_svg):
            body = plate(w, h, sel, over) + f"<g transform='translate(3 0)'>{icon_svg}</g>"
            if sel:
                body += tick_badge(w)
            else:
                body += rect(3.5, 3.5, w - 7, h - 7, "#000000", 4, " fill-opacity='0.35'") + slash(w, h)
            return body

        checkbox_states(lib, f"ActionType{kind}PopCheckboxUI", "PopCheckBox", w, h, draw)
    bw, bh = 56, 56
    holder = empty_holder(lib)
    for side in ("Left", "Right"):
        def draw(sel, over):
            return plate(bw, bh, sel, over) + (tick_badge(bw) if sel else "")

        dim = {"keys": [key(0, duration=2, shape=lib.shape(f"Brellumer{side}_dim", (0, 0, bw, bh),
                                                           rect(3.5, 3.5, bw - 7, bh - 7, "#000000", 4, " fill-opacity='0.45'")
                                                           + slash(bw, bh))), key(2, duration=2)]}
        checkbox_states(lib, f"BrellumerPopCheckbox{side}UI", "BrellumerPopCheckbox", bw, bh, draw, layers=[
            {"keys": [key(0, duration=4, name="cube", symbol=holder, x=bw / 2, y=bh / 2 + 2,
                          scaleX=0.5 if side == "Left" else -0.5, scaleY=0.5)]}, dim])
    tw, th = 56, 40
    cube_zone = colour_zone(lib, "TeamCubesColor", (0, 0, 44, 30), "".join(
        path(f"M{x} {y} l8 -4 l8 4 v9 l-8 4 l-8 -4 Z", GREY_ZONE) for x, y in ((4, 12), (20, 12), (12, 4))))
    cube_lines = lib.shape("TeamCubes_lines", (0, 0, 44, 30), "".join(
        path(f"M{x} {y} l8 -4 l8 4 v9 l-8 4 l-8 -4 Z M{x} {y} l8 4 l8 -4 M{x + 8} {y + 4} v9", extra=stroke(OUTLINE, 1.4))
        for x, y in ((4, 12), (20, 12), (12, 4))))
    lib.symbol("TeamCubes", {"base": "Sprite", "layers": [{"keys": [key(0, name="color", symbol=cube_zone)]},
                                                          {"keys": [key(0, shape=cube_lines)]}]})

    def team_draw(sel, over):
        return plate(tw, th, sel, over) + (tick_badge(tw) if sel else "")

    checkbox_states(lib, "TeamPopCheckBoxUI", "TeamPopCheckBox", tw, th, team_draw, layers=[
        {"keys": [key(0, duration=4, name="cubes", symbol="TeamCubes", x=6, y=6)]},
        {"keys": [key(0, duration=2, shape=lib.shape("TeamBox_dim", (0, 0, tw, th), slash(tw, th))), key(2, duration=2)]}])


def combat_log(lib):
    w, h = 900, 560
    body = (rect(4, 6, w - 4, h - 2, "#000000", 14, " fill-opacity='0.45'") + timber_frame(0, 0, w, h, 14, 14, seed=51)
            + rect(14, 14, w - 28, h - 28, "#2A1B12", 4)
            + rect(92, 104, 716, 412, OUTLINE, 6) + rect(94, 106, 712, 408, "#3A281B", 5))
    for x in (22, w - 78):
        body += rect(x - 4, 56, 64, 460, WOOD_DARK["shadow"], 8) + rect(x - 4, 56, 64, 460, "none", 8, stroke(OUTLINE, 1.6))
    body += rect(92, 52, 716, 46, WOOD_DARK["shadow"], 8)
    mask = lib.shape("CombatLog_mask", (0, 0, 684, 404), rect(0, 0, 684, 404, "#FFFFFF"))
    lib.symbol("CombatLogMask", {"base": "Sprite", "layers": [{"keys": [key(0, shape=mask)]}]})
    lib.symbol("CombatLogScroll", {"base": "ScrollContent", "layers": [
        {"mask": 1, "keys": [key(0, name="contentMask", symbol="CombatLogMask")]},
        {"keys": [key(0, name="container", symbol=empty_holder(lib))]}]})
    bw, bh = 360, 40
    banner_art = lib.shape("CombatLog_banner", (-16, 0, bw + 32, bh + 4), banner(0, 0, bw, bh))
    turn_h = text_box_height("display", 20)
    ui.readable("turn banner", CREAM, CLOTH["base"], 20)
    ui.fits("turn banner", 240, "display", 20, False, ["Tour 18", "Turn 18", "Runde 18", "Turno 18"])
    layers = [
        {"keys": [key(0, shape=lib.shape("CombatLog_art", (0, 0, w, h + 4), body))]},
        {"keys": [key(0, shape=banner_art, x=w / 2 - bw / 2, y=8)]},
        {"keys": [key(0, name="prevTurn", symbol="ui_kit:ArrowUp", x=w / 2 - bw / 2 + 24, y=14 + 24, rotation=-90)]},
        {"keys": [key(0, name="turnField", x=w / 2 - 120, y=8 + centred_text_y("display", 20, bh / 2 - 2),
                      text=text("display", 20, 240, turn_h, CREAM, "Tour 3"), filters=glow())]},
        {"keys": [key(0, name="nextTurn", symbol="ui_kit:ArrowDown", x=w / 2 + bw / 2 - 48, y=14 + 24, rotation=-90)]},
        {"keys": [key(0, name="closeButton", symbol="ui_kit:ButtonClose", x=w - 52, y=12)]},
        {"keys": [key(0, name="mineAll", symbol="TeamPopCheckBoxUI", x=22, y=64)]},
        {"keys": [key(0, name="theirAll", symbol="TeamPopCheckBoxUI", x=w - 78, y=64)]},
    ]
    for i in range(5):
        layers.append({"keys": [key(0, name=f"mine{i}", symbol="BrellumerPopCheckboxLeftUI", x=22, y=118 + i * 64)]})
        layers.append({"keys": [key(0, name=f"their{i}", symbol="BrellumerPopCheckboxRightUI", x=w - 78, y=118 + i * 64)]})
    kinds = [("touchdown", "Touchdown"), ("fight", "Fight"), ("ball", "Pass"), ("hook", "Pickup"), ("move", "Movement")]
    x0 = 92 + (716 - (5 * 64 - 8)) / 2
    for i, (name, kind) in enumerate(kinds):
        layers.append({"keys": [key(0, name=name, symbol=f"ActionType{kind}PopCheckboxUI", x=x0 + i * 64, y=53)]})
    layers.append({"keys": [key(0, name="scrollContent", symbol="CombatLogScroll", x=96, y=108)]})
    layers.append({"keys": [key(0, name="scrollBar", symbol="ScrollBar404", x=780, y=108)]})
    return lib.symbol("CombatLogUI", {"base": "CombatLogView", "layers": layers})


def make_panels():
    lib = Lib("ui_panels")
    empty_holder(lib)
    # score board
    digit(lib)
    score_indicator(lib)
    periods(lib)
    hourglass(lib)
    gong(lib, "GongButton")
    gong(lib, "SpectateurGongButton", spectator=True)
    score_board(lib)
    # team panel
    small_gauge(lib, "LifeGauge", 32, 10)
    small_gauge(lib, "ElementGauge", 170, 12)
    order_cube(lib)
    class_icons(lib)
    attribute_tag(lib)
    for holder, icon in (("Feu", icon_flame), ("Terre", icon_rock), ("Eau", icon_drop), ("Air", icon_swirl)):
        element_gauge_row(lib, holder, icon)
    team_tab(lib)
    brellumer_tab(lib)
    tab_boxes(lib)
    card(lib)
    team_panel(lib)
    stadium_panel(lib)
    # combat log
    scroll_bar(lib, 80)
    scroll_bar(lib, 404)
    subject_icon(lib)
    effects(lib)
    subject(lib, "ActionSubjectLeftUI", "ActionSubjectLeftView")
    subject(lib, "ActionSubjectRightUI", "ActionSubjectRightView")
    action_report(lib)
    filter_boxes(lib)
    combat_log(lib)
    return lib


def outputs():
    lib = make_panels()
    ui.check_text()
    return {os.path.join(HERE, "library.json"): ui.serialise(lib.json())}


def main():
    return ui.write_or_check(outputs(), "panels/make_panels.py", sys.argv[1:])

if __name__ == "__main__":
    sys.exit(main())
