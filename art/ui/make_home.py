#!/usr/bin/env python3
"""Writes home/library.json, the library "ui_home": the home screen (club card, team picture
holder, ways out, premium panel with the character list and credit counters), the match creation
screen (tabs, stadium thumbnails of the nine stadiums, opponent entry), the league cube, the
availability badge and the refresh button.

    art/ui/make_home.py            rewrite the file
    art/ui/make_home.py --check    fail when the committed file differs from what this script writes

It draws with the kit's pieces (make_ui.py) and places the kit's buttons by reference, so the
screens share one look. The home screen keeps its content left of x 612: the chat panel stands on
the right. Standard library only.
"""

from __future__ import annotations

import json
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import make_ui as ui  # noqa: E402
from make_ui import (BRASS, CLOTH, CREAM, FACES, INK, OUTLINE, PARCH, WOOD, circle, centred_text_y,  # noqa: E402
                     key, n, path, rect, stroke, text, text_box_height)

W, H = 1024, 600
LEFT = 612  # the chat panel covers the rest
STADIUMS = ["FARMSTEAD", "GRIMHOLD", "BEACH", "ALBRECY", "NORRAST", "MESAVORN", "FOREST", "CANDELIS", "PIXEL"]
LEAGUES = ["GRAVLOCK", "THORNWOLD", "HOPPLER", "CHIRPLET", "FLEDGIN"]
GLOW_TEXT = [{"glow": {"color": OUTLINE, "alpha": 0.8, "blurX": 3, "blurY": 3, "strength": 2}}]


def poly(points, fill, extra=""):
    return path("M" + " L".join(f"{n(x)} {n(y)}" for x, y in points) + " Z", fill, extra)


# ---------------------------------------------------------------------------------------------
# The scene behind the home screens: the club's yard on a bright afternoon


def yard_scene(lib):
    rnd = ui.Lcg(21)
    sky = ("<defs><linearGradient id='ysky' x1='0' y1='0' x2='0' y2='300' gradientUnits='userSpaceOnUse'>"
           "<stop offset='0' stop-color='#5C9BD6'/><stop offset='0.7' stop-color='#A9D2EE'/>"
           "<stop offset='1' stop-color='#E6F0E0'/></linearGradient></defs>" + rect(0, 0, W, H, "url(#ysky)")
           + circle(860, 90, 46, "#FFF6C8", " fill-opacity='0.35'") + circle(860, 90, 32, "#FFF3B4"))
    clouds = "".join(
        path(f"M{x} {y} q12 -18 32 -9 q16 -16 36 -2 q20 -7 26 12 z", "#FFFFFF", " fill-opacity='0.92'")
        + path(f"M{x + 4} {y} h90", extra=stroke("#B8CFE0", 2)) for x, y in ((90, 90), (380, 50), (640, 120)))
    hills = (path(f"M0 250 C140 200 260 226 380 240 C520 256 640 206 780 220 C880 232 960 210 {W} 220 V420 H0 Z",
                  "#7DA85E")
             + path(f"M0 276 C180 250 320 262 480 280 C660 300 820 258 {W} 272 V420 H0 Z", "#679A4C"))
    trees = ""
    for i in range(30):
        x = 12 + i * 35 + rnd.next(-6, 6)
        y = 272 + rnd.next(-8, 8)
        r = rnd.next(9, 15)
        trees += (rect(x - 2, y, 4, 12, "#4A3422") + circle(x, y - r * 0.4, r, "#4F7A3E")
                  + circle(x - r * 0.35, y - r * 0.75, r * 0.45, "#6D9A52"))
    # the clubhouse: timber walls, a red roof, the club's banner over the door
    house = (rect(640, 150, 340, 150, OUTLINE, 4) + rect(644, 154, 332, 146, WOOD["base"])
             + ui.wood_grain(648, 160, 324, 136, WOOD["grain"], seed=5, step=10)
             + poly([(616, 158), (810, 70), (1004, 158)], CLOTH["base"], stroke(OUTLINE, 4))
             + poly([(650, 150), (810, 84), (970, 150)], CLOTH["shadow"])
             + path("M616 158 L810 70 L1004 158", extra=stroke(CLOTH["trim"], 2.5)))
    for wx in (672, 900):
        house += (rect(wx, 190, 52, 44, OUTLINE, 3) + rect(wx + 3, 193, 46, 38, "#F7D98A")
                  + path(f"M{wx + 26} 193 V231 M{wx + 3} 212 H{wx + 49}", extra=stroke(OUTLINE, 3)))
    house += (rect(782, 206, 56, 94, OUTLINE, 4) + rect(786, 210, 48, 90, WOOD["shadow"])
              + circle(826, 256, 3, BRASS["base"]) + rect(760, 120, 100, 36, OUTLINE, 3)
              + rect(763, 123, 94, 30, CLOTH["base"]) + path("M770 138 H850", extra=stroke(CLOTH["trim"], 2))
              + circle(810, 138, 9, BRASS["base"], stroke(OUTLINE, 2)))
    # bunting across the yard
    bunting = path("M612 176 Q800 214 1024 180", extra=stroke(OUTLINE, 2))
    colours = ["#D8442C", "#E8B832", "#3E8ED0", "#5CAA3A", "#F2F2E6"]
    for i in range(12):
        t = (i + 0.5) / 12
        x = 612 + 412 * t
        y = (1 - t) ** 2 * 176 + 2 * (1 - t) * t * 214 + t * t * 180
        bunting += poly([(x - 9, y), (x + 9, y), (x, y + 18)], colours[i % 5], stroke(OUTLINE, 1.5))
    # the practice pitch with its hex marks and a lone ball
    ground = (path(f"M0 300 H{W} V{H} H0 Z", "#5B9A3E")
              + path(f"M0 330 C300 318 700 322 {W} 332 V{H} H0 Z", "#66A846"))
    for k in range(7):
        y = 340 + k * 38
        ground += path(f"M0 {y} C300 {y - 8} 700 {y - 6} {W} {y + 2}", extra=stroke("#73B551", 14) + " stroke-opacity='0.5'")
    hexes = ""
    for row in range(5):
        for col in range(14):
            cx = col * 76 + (38 if row % 2 else 0) + 10
            cy = 360 + row * 52
            r = 26 + row * 2
            pts = [(cx + r * math.cos(math.radians(a)), cy + r * 0.55 * math.sin(math.radians(a)))
                   for a in range(0, 360, 60)]
            hexes += poly(pts, "none", stroke("#E8F2D8", 1.6) + " stroke-opacity='0.35'")
    fence = ""
    for i in range(18):
        x = 620 + i * 24
        fence += rect(x, 282, 6, 34, OUTLINE, 1) + rect(x + 1, 283, 4, 32, "#C9A36A")
    fence += rect(612, 292, 420, 5, OUTLINE) + rect(612, 306, 420, 5, OUTLINE)
    body = sky + clouds + hills + trees + house + fence + ground + hexes + bunting
    lib.symbol("HomeYardScene", {"base": "Sprite", "layers": [{"keys": [key(0, shape=lib.shape(
        "HomeYardScene_art", (0, 0, W, H), body))]}]})
    # a soft shade under the left column keeps text readable over the scene
    lib.symbol("HomeColumnShade", {"base": "Sprite", "layers": [{"keys": [key(0, shape=lib.shape(
        "HomeColumnShade_art", (0, 0, LEFT, H),
        "<defs><linearGradient id='shade' x1='0' y1='0' x2='1' y2='0'><stop offset='0' stop-color='#1E140C' "
        "stop-opacity='0.55'/><stop offset='0.85' stop-color='#1E140C' stop-opacity='0.35'/>"
        "<stop offset='1' stop-color='#1E140C' stop-opacity='0'/></linearGradient></defs>"
        + rect(0, 0, LEFT, H, "url(#shade)")))]}]})


# ---------------------------------------------------------------------------------------------
# Club card, league cube


def cube_shape(top, left, right, emblem=""):
    """An isometric cube 40 wide, centred on (20, 22)."""
    return (poly([(20, 2), (38, 11), (20, 20), (2, 11)], top, stroke(OUTLINE, 2))
            + poly([(2, 11), (20, 20), (20, 42), (2, 33)], left, stroke(OUTLINE, 2))
            + poly([(20, 20), (38, 11), (38, 33), (20, 42)], right, stroke(OUTLINE, 2)) + emblem)


LEAGUE_LOOK = {
    # colour of the cube, and an emblem on its front faces: crown, thorns, hop, wing, sprout
    "GRAVLOCK": ("#E2B43A", "#B58A22", "#8C6418",
                 poly([(6, 26), (9, 18), (12, 24), (14, 16), (16, 26)], "#FFF2B0", stroke(OUTLINE, 1.2))),
    "THORNWOLD": ("#B9B9C8", "#8E8EA2", "#6C6C82",
                  path("M6 30 L10 20 L12 28 L15 19 L17 32", extra=stroke("#3B3B50", 2))),
    "HOPPLER": ("#D88A4A", "#B0662E", "#8A4C20",
                circle(11, 26, 5, "#F6D0A0", stroke(OUTLINE, 1.2)) + path("M11 21 V17", extra=stroke(OUTLINE, 1.5))),
    "CHIRPLET": ("#6FB0D8", "#4A8AB4", "#33698E",
                 path("M5 28 Q10 18 17 22 Q12 24 11 30 Z", "#E8F4FF", stroke(OUTLINE, 1.2))),
    "FLEDGIN": ("#8CC76A", "#63A046", "#487A30",
                path("M11 33 V24 M11 26 Q6 22 6 18 Q11 20 11 26 M11 24 Q16 19 17 16 Q12 18 11 24", "#D6F2B8",
                     stroke(OUTLINE, 1.2))),
}


def league_cube(lib):
    frames = []
    for name in LEAGUES:
        top, left, right, emblem = LEAGUE_LOOK[name]
        frames.append(lib.shape(f"LeagueCube_{name.lower()}", (0, 0, 40, 44), cube_shape(top, left, right, emblem)))
    # sub-league groups: a bronze, silver and gold cube with one, two and three pips
    for i, (a, b, c) in enumerate((("#C88B5A", "#A06A3E", "#7A4E2C"), ("#D8D8E2", "#ABABBC", "#85859A"),
                                   ("#F0CD5A", "#C9A232", "#9A7A1E"))):
        pips = "".join(circle(20 + (j - i / 2) * 7, 11, 2.4, CREAM, stroke(OUTLINE, 1)) for j in range(i + 1))
        frames.append(lib.shape(f"LeagueCube_group{i + 1}", (0, 0, 40, 44), cube_shape(a, b, c) + pips))
    frames.append(lib.shape("LeagueCube_none", (0, 0, 40, 44), cube_shape(
        "#B8AE9E", "#938977", "#756C5E", path("M7 27 H15", extra=stroke(OUTLINE, 2.2)))))
    keys = [key(i, duration=1, shape=s) for i, s in enumerate(frames)]
    lib.symbol("LeagueCubeUI", {"base": "LeagueCube", "frames": len(frames), "actions": [[0, "stop"]],
                                "labels": [[i, nm] for i, nm in enumerate(LEAGUES)],
                                "layers": [{"keys": keys}]})


def club_card(lib):
    w, h = 400, 104
    art = (rect(2, 4, w - 2, h - 2, "#000000", 10, " fill-opacity='0.35'") + ui.timber_frame(0, 0, w, h, 10, 10, seed=4)
           + ui.parchment(10, 10, w - 20, h - 20, 4)
           # the sigil's niche
           + rect(18, 14, 80, 76, PARCH["shadow"], 6) + rect(20, 16, 76, 72, "#E6D2A6", 5)
           + path("M108 48 H300", extra=stroke(PARCH["shadow"], 1.5)))
    lib.shape("MyClubCard_art", (0, 0, w, h + 4), art)
    ui.readable("club name", INK, PARCH["base"], 18)
    name_h = text_box_height("display", 20)
    small_h = text_box_height("body", 12)
    lib.symbol("MyClubCardUI", {"base": "MyClubCard", "layers": [
        {"keys": [key(0, shape="MyClubCard_art")]},
        # the sigil of the club art is about 120 units tall, centred on its registration point
        {"keys": [key(0, name="blasonSprite", symbol=ui.empty(lib), x=58, y=52, scaleX=0.63, scaleY=0.63)]},
        {"keys": [key(0, name="teamNameField", x=106, y=14,
                      text=text("display", 20, 240, name_h, INK, "Les Brindilles", align="left"))]},
        {"keys": [key(0, name="ladderPositionField", x=106, y=52,
                      text=text("body", 12, 230, small_h, INK, "Ligue Pousse 3 : #12", align="left", bold=True))]},
        {"keys": [key(0, name="statsField", x=106, y=70,
                      text=text("body", 12, 230, small_h, "#5A3A22", "V 4 - N 1 - D 2", align="left"))]},
        {"keys": [key(0, name="totalScoreField", x=250, y=70,
                      text=text("body", 12, 80, small_h, "#5A3A22", "", align="right"))]},
        {"keys": [key(0, name="leagueIconSprite", symbol="LeagueCubeUI", x=340, y=30)]},
    ]})


# ---------------------------------------------------------------------------------------------
# Premium panel


def counter_icon(kind, x, y):
    """The pictogram that tells the four credit counters apart, in a 22 box at (x, y)."""
    if kind == "team":  # two figures
        return (circle(x + 7, y + 7, 4, CREAM, stroke(OUTLINE, 1.2)) + path(
            f"M{x + 1} {y + 21} Q{x + 7} {y + 9} {x + 13} {y + 21} Z", CREAM, stroke(OUTLINE, 1.2))
                + circle(x + 15, y + 6, 4, BRASS["hi"], stroke(OUTLINE, 1.2))
                + path(f"M{x + 9} {y + 20} Q{x + 15} {y + 8} {x + 21} {y + 20} Z", BRASS["hi"], stroke(OUTLINE, 1.2)))
    if kind == "look":  # a small shield
        return (path(f"M{x + 3} {y + 3} H{x + 19} V{y + 11} Q{x + 19} {y + 18} {x + 11} {y + 21} "
                     f"Q{x + 3} {y + 18} {x + 3} {y + 11} Z", CLOTH["hi"], stroke(OUTLINE, 1.4))
                + path(f"M{x + 11} {y + 3} V{y + 21}", extra=stroke(CREAM, 2)))
    if kind == "composition":  # two arrows that swap
        return (path(f"M{x + 3} {y + 8} H{x + 17} M{x + 13} {y + 4} L{x + 17} {y + 8} L{x + 13} {y + 12}",
                     extra=stroke(OUTLINE, 4)) +
                path(f"M{x + 3} {y + 8} H{x + 17} M{x + 13} {y + 4} L{x + 17} {y + 8} L{x + 13} {y + 12}",
                     extra=stroke(CREAM, 2))
                + path(f"M{x + 19} {y + 16} H{x + 5} M{x + 9} {y + 12} L{x + 5} {y + 16} L{x + 9} {y + 20}",
                       extra=stroke(OUTLINE, 4))
                + path(f"M{x + 19} {y + 16} H{x + 5} M{x + 9} {y + 12} L{x + 5} {y + 16} L{x + 9} {y + 20}",
                       extra=stroke(BRASS["hi"], 2)))
    # one figure with a brush
    return (circle(x + 9, y + 6, 4.5, CREAM, stroke(OUTLINE, 1.2))
            + path(f"M{x + 2} {y + 21} Q{x + 9} {y + 8} {x + 16} {y + 21} Z", CREAM, stroke(OUTLINE, 1.2))
            + path(f"M{x + 14} {y + 16} L{x + 21} {y + 4}", extra=stroke(OUTLINE, 3.4))
            + path(f"M{x + 14} {y + 16} L{x + 21} {y + 4}", extra=stroke(BRASS["hi"], 1.6))
            + circle(x + 14, y + 17, 2.2, CLOTH["hi"], stroke(OUTLINE, 1)))


def credits_indicator(lib, kind):
    w, h = 64, 30
    art = (rect(0, 2, w, h - 2, OUTLINE, 8) + rect(2, 4, w - 4, h - 6, "#4A3020", 7)
           + rect(4, 6, w - 8, 3, "#6A4A32", 1.5) + counter_icon(kind, 6, 5))
    shape = lib.shape(f"Credits_{kind}_art", (0, 0, w, h), art)
    vh = text_box_height("body", 14, bold=True)
    return lib.symbol(f"CreditsIndicator_{kind}", {"base": "CreditsIndicator", "layers": [
        {"keys": [key(0, shape=shape)]},
        {"keys": [key(0, name="valueField", x=30, y=centred_text_y("body", 14, h / 2 + 1, bold=True),
                      text=text("body", 14, 30, vh, BRASS["hi"], "3", align="center", bold=True))]},
        {"keys": [key(0, name="hitzone", symbol=ui.hit_symbol(lib, w, h))]}]})


def line_button(lib, name, icon):
    return ui.round_button(lib, name, 22, FACES["wood"], icon)


def brush_icon(cx, cy, r):
    return (path(f"M{n(cx - r * 0.7)} {n(cy + r * 0.7)} L{n(cx + r * 0.6)} {n(cy - r * 0.6)}", extra=stroke(OUTLINE, 3.6))
            + path(f"M{n(cx - r * 0.7)} {n(cy + r * 0.7)} L{n(cx + r * 0.6)} {n(cy - r * 0.6)}",
                   extra=stroke(BRASS["hi"], 1.8))
            + circle(cx - r * 0.6, cy + r * 0.6, r * 0.35, CLOTH["hi"], stroke(OUTLINE, 1)))


def swap_icon(cx, cy, r):
    d1 = f"M{n(cx - r * 0.8)} {n(cy - r * 0.3)} H{n(cx + r * 0.6)} M{n(cx + r * 0.2)} {n(cy - r * 0.7)} L{n(cx + r * 0.7)} {n(cy - r * 0.3)}"
    d2 = f"M{n(cx + r * 0.8)} {n(cy + r * 0.4)} H{n(cx - r * 0.6)} M{n(cx - r * 0.2)} {n(cy + r * 0.8)} L{n(cx - r * 0.7)} {n(cy + r * 0.4)}"
    return (path(d1, extra=stroke(OUTLINE, 3.2)) + path(d1, extra=stroke(CREAM, 1.6))
            + path(d2, extra=stroke(OUTLINE, 3.2)) + path(d2, extra=stroke(BRASS["hi"], 1.6)))


def brellumer_line(lib):
    w, h = 228, 26
    ui.colour_zone(lib, "BrellumerLineGround", (0, 0, w, h), rect(0, 0, w, h, "#C0C0C0", 5))
    line_button(lib, "LineAppearanceButton", brush_icon)
    line_button(lib, "LineAttributesButton", swap_icon)
    nh = text_box_height("body", 12, bold=True)
    lib.symbol("BrellumerLineUI", {"base": "BrellumerLine", "layers": [
        {"keys": [key(0, name="bcgSprite", symbol="BrellumerLineGround", alpha=0.35)]},
        # the class cube art is 72 units, centred
        {"keys": [key(0, name="classCubeSprite", symbol=ui.empty(lib), x=15, y=13, scaleX=0.36, scaleY=0.36)]},
        {"keys": [key(0, name="nameField", x=32, y=centred_text_y("body", 12, h / 2, bold=True),
                      text=text("body", 12, 140, nh, INK, "Gorm Piedferme", align="left", bold=True))]},
        {"keys": [key(0, name="appearanceCustomisationButtonSprite", symbol="LineAppearanceButton", x=w - 52, y=2)]},
        {"keys": [key(0, name="attributesCustomisationButtonSprite", symbol="LineAttributesButton", x=w - 26, y=2)]},
    ]})
    rows = []
    for i in range(10):
        col, row = divmod(i, 5)
        rows.append({"keys": [key(0, name=f"line{i}Sprite", symbol="BrellumerLineUI", x=col * (w + 8), y=row * (h + 4))]})
    lib.symbol("BrellumersListUI", {"base": "BrellumersList", "layers": rows})


def refresh_button(lib, name="RefreshButtonUI", base="RefreshButton"):
    """Round timber button with two brass arrows chasing each other; they turn while a refresh runs."""
    d = 30
    frames = 12

    def arrows(angle):
        cx = cy = 0
        r = 8
        out = ""
        for a0 in (angle, angle + 180):
            a1 = a0 + 130
            x0, y0 = cx + r * math.cos(math.radians(a0)), cy + r * math.sin(math.radians(a0))
            x1, y1 = cx + r * math.cos(math.radians(a1)), cy + r * math.sin(math.radians(a1))
            tip = math.radians(a1 + 25)
            tx, ty = cx + r * math.cos(tip), cy + r * math.sin(tip)
            arc = f"M{n(x0)} {n(y0)} A{r} {r} 0 0 1 {n(x1)} {n(y1)}"
            out += path(arc, extra=stroke(OUTLINE, 4.4)) + path(arc, extra=stroke(BRASS["hi"], 2.2))
            nx, ny = math.cos(math.radians(a1)), math.sin(math.radians(a1))
            out += poly([(x1 + nx * 4, y1 + ny * 4), (x1 - nx * 4, y1 - ny * 4), (tx, ty)], BRASS["hi"],
                        stroke(OUTLINE, 1.2))
        return out
    keys = [key(f, duration=1, shape=lib.shape(f"RefreshArrows_{f}", (-14, -14, 28, 28), arrows(f * 30)))
            for f in range(frames)]
    keys.append(key(frames, shape=lib.shape("RefreshArrows_fixed", (-14, -14, 28, 28), arrows(-40))))
    lib.symbol("RefreshArrowsClip", {"base": "MovieClip", "frames": frames + 1,
                                     "labels": [[0, "animated"], [frames, "fixed"]],
                                     "actions": [[frames - 1, "goto:animated"], [frames, "stop"]],
                                     "layers": [{"keys": keys}]})
    arrows_layer = {"keys": [key(0, duration=len(ui.STATES) + ui.CLICK_FRAMES, name="animatedArrowsClip",
                                 symbol="RefreshArrowsClip", x=d / 2, y=d / 2)]}

    def disc(state):
        pressed = state in ui.PRESSED
        dy = 2 if pressed else 0
        colours = FACES["grey"] if state == "Inactive" else FACES["wood"]
        base_col = colours["over"] if state in ui.OVER else colours["base"]
        rr = d / 2
        out = ""
        if not pressed:
            out += circle(rr + 1, rr + 3, rr, "#000000", " fill-opacity='0.35'")
        out += circle(rr, rr + dy, rr, OUTLINE) + circle(rr, rr + dy, rr - 2, BRASS["hi"] if state in ui.SELECTED
                                                         else BRASS["base"])
        out += circle(rr, rr + dy, rr - 4.5, base_col)
        return lib.shape(f"RefreshButton_{state}", (0, 0, d + 2, d + 3), out)
    ui.state_clip(lib, name, base, disc, layers=[arrows_layer], hit=ui.hit_symbol(lib, d, d))


def hint_plaque(lib, name, kinds):
    """A plaque that shows, by pictograms, what the starter club's credits will change; it takes no
    click (the panel keeps it disabled)."""
    w, h = 152, 40

    def draw(st):
        body = rect(0, 0, w, h, OUTLINE, 8) + rect(2, 2, w - 4, h - 4, "#5A3A22", 7) + rect(4, 4, w - 8, 3, "#7A5434", 1.5)
        for i, kind in enumerate(kinds):
            body += "<g transform='translate(%s 7) scale(1.1)'>%s</g>" % (n(w / 2 - 13 - (len(kinds) - 1) * 18 + i * 36),
                                                                        counter_icon(kind, 0, 0))
        if len(kinds) > 1:
            body += path(f"M{n(w / 2 - 4)} 20 H{n(w / 2 + 4)} M{n(w / 2 + 1)} 17 L{n(w / 2 + 4)} 20 L{n(w / 2 + 1)} 23",
                         extra=stroke(PARCH["base"], 1.6))
        return lib.shape(f"{name}_{st}", (0, 0, w, h), body)
    return ui.state_clip(lib, name, "Button", draw, hit=ui.hit_symbol(lib, w, h), glow=False)


def premium_list(lib):
    w, h = 596, 204
    board = (rect(3, 5, w - 3, h - 2, "#000000", 12, " fill-opacity='0.4'") + ui.timber_frame(0, 0, w, h, 12, 10, seed=9)
             + ui.parchment(12, 12, w - 24, h - 24, 4)
             # the counters' shelf on the right
             + rect(w - 98, 36, 80, 150, "#3E2818", 6) + rect(w - 96, 38, 76, 146, "#4E3420", 5))
    lib.shape("PremiumBoard_art", (0, 0, w, h + 4), board)
    th = text_box_height("display", 17)
    eh = text_box_height("body", 12, lines=4)
    for kind in ("team", "look", "composition", "brellumer"):
        credits_indicator(lib, kind)

    def panel(custo):
        layers = [
            {"keys": [key(0, shape="PremiumBoard_art")]},
            {"keys": [key(0, name="boxTitleField", x=22, y=14,
                          text=text("display", 17, 300, th, "#7A2A20", "Vos Brellumers", align="left"))]},
        ]
        counters = [("createTeamCreditsIndicatorSprite", "team"), ("modifyTeamLookCreditsIndicatorSprite", "look"),
                    ("modifyTeamCompositionCreditsIndicatorSprite", "composition"),
                    ("modifyBrellumerCreditsIndicatorSprite", "brellumer")]
        for i, (nm, kind) in enumerate(counters):
            layers.append({"keys": [key(0, name=nm, symbol=f"CreditsIndicator_{kind}", x=w - 90, y=42 + i * 34)]})
        layers.append({"keys": [key(0, name="refreshButtonSprite", symbol="RefreshButtonUI", x=w - 72, y=4)]})
        layers.append({"keys": [key(0, name="editTeamButtonSprite", symbol="ui_kit:ButtonSmall", x=w - 314, y=14)]})
        layers.append({"keys": [key(0, name="newTeamButtonSprite", symbol="ui_kit:ButtonSmall", x=w - 210, y=14)]})
        if custo:
            layers.append({"keys": [key(0, name="brellumersListSprite", symbol="BrellumersListUI", x=20, y=46)]})
        else:
            layers.append({"keys": [key(0, name="explainField", x=24, y=48, text=text(
                "body", 12, 420, eh, INK, "Votre club est l'un des clubs de départ.", align="left", multiline=True,
                wrap=True))]})
            hint_plaque(lib, "HintBrellumerLook", ["brellumer"])
            hint_plaque(lib, "HintTeamComposition", ["team", "composition"])
            layers.append({"keys": [key(0, name="modifyBrellumerLabelSprite", symbol="HintBrellumerLook", x=24, y=140)]})
            layers.append({"keys": [key(0, name="modifyTeamCompositionLabelSprite", symbol="HintTeamComposition",
                                        x=188, y=140)]})
        return {"base": "Sprite", "layers": layers}
    lib.symbol("PremiumPredefPanel", panel(False))
    lib.symbol("PremiumCustoPanel", panel(True))
    lib.symbol("PremiumServicesListUI", {"base": "PremiumServicesList", "layers": [
        {"keys": [key(0, name="predefClubPanelSprite", symbol="PremiumPredefPanel")]},
        {"keys": [key(0, name="custoClubPanelSprite", symbol="PremiumCustoPanel")]}]})


def welcome_panel(lib):
    lib.symbol("WelcomePanelUI", {"base": "WelcomePanel", "layers": [
        {"keys": [key(0, symbol="HomeYardScene")]},
        {"keys": [key(0, symbol="HomeColumnShade")]},
        {"keys": [key(0, name="clubCardSprite", symbol="MyClubCardUI", x=8, y=8)]},
        {"keys": [key(0, name="playButtonSprite", symbol="ui_kit:ButtonMain", x=424, y=36)]},
        # the team stands on the yard, feet at y 326
        {"keys": [key(0, name="illustrationHolder", symbol=ui.empty(lib), x=306, y=326)]},
        {"keys": [key(0, name="tournamentButtonInstance", symbol="ui_kit:ButtonPlain", x=76, y=338)]},
        {"keys": [key(0, name="ladderButtonSprite", symbol="ui_kit:ButtonPlain", x=236, y=338)]},
        {"keys": [key(0, name="standardTutoButtonSprite", symbol="ui_kit:ButtonPlain", x=396, y=338)]},
        {"keys": [key(0, name="advancedTutoButtonSprite", symbol="ui_kit:ButtonPlain", x=396, y=338, visible=False)]},
        {"keys": [key(0, name="facebookButtonSprite", symbol="ui_kit:ButtonPlain", x=424, y=88)]},
        {"keys": [key(0, name="premiumServicesListSprite", symbol="PremiumServicesListUI", x=8, y=388)]},
    ]})


# ---------------------------------------------------------------------------------------------
# Stadium thumbnails: each of the nine places in its own palette


TW, TH = 104, 64


def thumb(name):
    """The picture of one stadium, drawn 112 by 72."""
    TW, TH = 112, 72  # noqa: N806
    g = ""
    if name == "FARMSTEAD":
        g += rect(0, 0, TW, TH, "#9FD2F0") + circle(92, 14, 8, "#FFF1A8")
        g += path(f"M0 40 C30 30 60 38 {TW} 32 V{TH} H0 Z", "#7DB356")
        g += rect(14, 22, 30, 22, "#B23A2C", 1) + poly([(10, 24), (29, 12), (48, 24)], "#7A2A20")
        g += rect(24, 32, 10, 12, "#F2E2B8") + path("M24 32 L34 44 M34 32 L24 44", extra=stroke("#7A2A20", 1.2))
        g += rect(58, 20, 8, 24, "#D8C8A0") + circle(62, 20, 5, "#C8B890")
        for i in range(5):  # furrows, kept inside the picture's frame
            g += path(f"M{i * 22 + 4} {TH - 2} L{i * 22 + 19} 47", extra=stroke("#A7C85A", 3))
    elif name == "GRIMHOLD":
        g += rect(0, 0, TW, TH, "#4A4E66") + circle(22, 14, 7, "#D8D8E8", " fill-opacity='0.8'")
        g += path(f"M0 46 L18 30 L34 42 L58 22 L80 40 L96 28 L{TW} 38 V{TH} H0 Z", "#2E3040")
        g += rect(48, 18, 36, 30, "#5C5A66") + rect(44, 12, 10, 38, "#6C6A76") + rect(80, 14, 10, 36, "#6C6A76")
        for x in (44, 48, 80, 84):
            g += rect(x, 8, 3, 5, "#6C6A76")
        g += path("M60 48 V36 Q66 30 72 36 V48 Z", "#1E1C24") + rect(0, 52, TW, 20, "#3E4A3A")
        g += circle(62, 26, 2, "#F0A040") + circle(72, 26, 2, "#F0A040")
    elif name == "BEACH":
        g += rect(0, 0, TW, TH, "#8ED6F6") + circle(20, 14, 8, "#FFF0A0")
        g += rect(0, 34, TW, 14, "#3AA8D8") + path("M0 38 Q14 35 28 38 T56 38 T84 38 T112 38", extra=stroke("#E8F8FF", 1.5))
        g += path(f"M0 48 C40 42 80 46 {TW} 44 V{TH} H0 Z", "#F2D488")
        g += path("M84 60 Q80 40 88 26", extra=stroke("#8A5A2A", 3.5))
        for a in (-60, -20, 20, 60, 100):
            x2 = 88 + 16 * math.cos(math.radians(a - 90))
            y2 = 26 + 10 * math.sin(math.radians(a - 90)) + 6
            g += path(f"M88 26 Q{n((88 + x2) / 2)} {n(min(26, y2) - 6)} {n(x2)} {n(y2)}", extra=stroke("#3E9A3A", 3))
        g += path("M20 62 A14 8 0 0 1 48 62 Z", "#E85A4A") + path("M34 62 V50", extra=stroke("#FFFFFF", 1.5))
    elif name == "ALBRECY":
        g += rect(0, 0, TW, TH, "#B8D8F4")
        for x, hgt in ((10, 30), (30, 42), (52, 48), (74, 38), (94, 32)):  # the roofs stay under the top edge
            g += rect(x, 60 - hgt, 16, hgt, "#F4F4F0") + rect(x + 12, 60 - hgt, 4, hgt, "#D0D4DC")
            g += poly([(x - 2, 60 - hgt), (x + 8, 50 - hgt), (x + 18, 60 - hgt)], "#4A7AC0")
            g += rect(x + 6, 66 - hgt, 4, 6, "#7A9ACC")
        g += rect(0, 58, TW, 14, "#C8C0B0") + path("M0 60 H112", extra=stroke("#A89E8C", 1.2))
    elif name == "NORRAST":
        g += rect(0, 0, TW, TH, "#C8DCEC")
        g += path(f"M0 40 L22 16 L40 34 L62 8 L86 30 L100 20 L{TW} 28 V{TH} H0 Z", "#E8F0F8")
        g += path("M62 8 L70 22 L64 20 L58 24 Z M22 16 L28 26 L20 24 Z", "#FFFFFF")
        g += path(f"M0 50 C40 44 80 48 {TW} 46 V{TH} H0 Z", "#F6FAFF")
        for x in (12, 30, 92):
            g += poly([(x, 54), (x + 6, 40), (x + 12, 54)], "#3A6A5A") + poly([(x + 2, 46), (x + 6, 36), (x + 10, 46)], "#4A7A6A")
        g += rect(54, 52, 22, 8, "#6EB0D8", 2)
        for i in range(10):
            g += circle((i * 37) % TW, (i * 23) % 40 + 4, 1.2, "#FFFFFF")
    elif name == "MESAVORN":
        g += rect(0, 0, TW, TH, "#F6C27A") + circle(84, 16, 9, "#FFF0C0")
        g += path("M6 50 V28 H40 V50 Z", "#C8623A") + rect(6, 28, 34, 4, "#E08A5A")
        g += path("M60 50 V18 H100 V50 Z", "#B45232") + rect(60, 18, 40, 4, "#D87A4A")
        g += path(f"M0 48 C40 44 80 50 {TW} 46 V{TH} H0 Z", "#E8A860")
        g += path("M50 66 V52 M50 58 H44 V54 M50 56 H56 V52", extra=stroke("#4E8A3A", 2.6))
    elif name == "FOREST":
        g += rect(0, 0, TW, TH, "#A8D0A0")
        for i, x in enumerate((4, 21, 38, 56, 74, 92)):  # the last crown ends at the right edge
            hgt = 34 + (i * 7) % 14
            g += rect(x + 6, 56 - hgt / 3, 4, hgt / 3, "#5A3A22")
            g += poly([(x - 4, 56 - hgt / 3), (x + 8, 56 - hgt), (x + 20, 56 - hgt / 3)], "#2E6A32")
            g += poly([(x, 56 - hgt / 1.6), (x + 8, 56 - hgt - 4), (x + 16, 56 - hgt / 1.6)], "#3E8A3E")
        g += path(f"M0 56 C40 52 80 56 {TW} 54 V{TH} H0 Z", "#5A8A3A")
        g += circle(30, 62, 3, "#E84A3A") + circle(80, 64, 2.5, "#F0E040")
    elif name == "CANDELIS":
        g += rect(0, 0, TW, TH, "#2A1E44") + circle(90, 14, 7, "#F8F0D0")
        g += path("M0 22 Q56 40 112 20", extra=stroke("#8A7050", 1))
        for i in range(8):
            x = 8 + i * 14
            y = 22 + 9 * math.sin(math.pi * (i + 0.5) / 8)
            g += circle(x, y + 3, 3.2, ["#F8C040", "#F06A4A", "#7AD0F0"][i % 3])
        g += path(f"M0 52 H{TW} V{TH} H0 Z", "#4A2E3E")
        for x in (14, 34, 56, 78, 98):
            g += rect(x, 44, 6, 12, "#F4E8D0") + path(f"M{x + 3} 44 Q{x} 38 {x + 3} 34 Q{x + 6} 38 {x + 3} 44 Z", "#FFB030")
            g += circle(x + 3, 40, 6, "#FFC860", " fill-opacity='0.25'")
    else:  # PIXEL: a world of square pixels, stepped hills and block trees
        g += rect(0, 0, TW, TH, "#3CBCFC") + rect(80, 8, 16, 16, "#FCE4A0") + rect(84, 4, 8, 24, "#FCE4A0")
        g += rect(76, 12, 24, 8, "#FCE4A0")
        for x, y in ((8, 12), (16, 12), (16, 8), (24, 12)):
            g += rect(x, y, 8, 4, "#FCFCFC")
        for i, hgt in enumerate((16, 24, 32, 24, 16, 24, 32, 40, 32, 24, 16, 16, 24, 32)):
            g += rect(i * 8, 56 - hgt, 8, hgt, "#58A838" if i % 2 else "#4C9830")
        for x in range(0, TW, 8):
            g += rect(x, 56, 8, 8, "#B86C2C") + rect(x, 64, 8, 8, "#8C4C1C")
            g += rect(x + 2, 58, 2, 2, "#D89050")
        for x in (20, 60):
            g += rect(x + 4, 36, 4, 20, "#6C3C10") + rect(x, 24, 12, 12, "#1C7C1C") + rect(x + 2, 20, 8, 4, "#1C7C1C")
        g += rect(40, 44, 8, 12, "#E8E8E8") + rect(40, 40, 8, 4, "#F83800")
    return g


def stadium_preview(lib):
    frame_art = (rect(-4, -4, TW + 8, TH + 8, OUTLINE, 6) + rect(-2, -2, TW + 4, TH + 4, WOOD["base"], 5))
    keys = []
    for i, name in enumerate(STADIUMS):
        pic = lib.shape(f"Stadium_{name.lower()}", (-4, -4, TW + 8, TH + 8),
                        frame_art + f"<g transform='scale({n(TW / 112)} {n(TH / 72)})'>" + thumb(name) + "</g>"
                        + path(f"M0 2 Q0 0 2 0 H{TW - 2} Q{TW} 0 {TW} 2 V{TH - 2} Q{TW} {TH} {TW - 2} {TH} H2 "
                               f"Q0 {TH} 0 {TH - 2} Z", extra=stroke(OUTLINE, 2)))
        keys.append(key(i, duration=1, shape=pic))
    sel = lib.shape("StadiumSelected_art", (-8, -8, TW + 16, TH + 16),
                    rect(-6, -6, TW + 12, TH + 12, "none", 8, stroke(BRASS["hi"], 4))
                    + rect(-6, -6, TW + 12, TH + 12, "none", 8, stroke(OUTLINE, 1.2)))
    lib.symbol("StadiumSelectionFrame", {"base": "Sprite", "layers": [{"keys": [key(0, shape=sel, filters=[
        {"glow": {"color": "#FFD66B", "alpha": 0.9, "blurX": 8, "blurY": 8, "strength": 1.8}}])]}]})
    # the badge: nothing for a base item, an open lock, a padlock, a ribbon
    badges = [lib.shape("Avail_base", (0, 0, 22, 22), rect(0, 0, 22, 22, "#000000", 0, " fill-opacity='0'")),
              lib.shape("Avail_unlocked", (0, 0, 22, 22), circle(11, 11, 10, OUTLINE) + circle(11, 11, 8.5, "#4E8A3A")
                        + path("M6 11 L10 15 L16 7", extra=stroke(CREAM, 2.4))),
              lib.shape("Avail_locked", (0, 0, 22, 22), circle(11, 11, 10, OUTLINE) + circle(11, 11, 8.5, CLOTH["base"])
                        + path("M8 10 V8 Q8 5 11 5 Q14 5 14 8 V10", extra=stroke(CREAM, 1.8))
                        + rect(6.5, 10, 9, 7, BRASS["hi"], 1.5, stroke(OUTLINE, 1))),
              lib.shape("Avail_promo", (0, 0, 22, 22), poly(
                  [(11 + 10 * math.cos(math.radians(a * 36 - 90)) * (1 if a % 2 == 0 else 0.55),
                    11 + 10 * math.sin(math.radians(a * 36 - 90)) * (1 if a % 2 == 0 else 0.55)) for a in range(10)],
                  BRASS["hi"], stroke(OUTLINE, 1.4)))]
    lib.symbol("ItemAvailabilityIndicatorUI", {"base": "ItemAvailabilityIndicator", "frames": 4,
                                               "actions": [[0, "stop"]],
                                               "layers": [{"keys": [key(i, duration=1, shape=b) for i, b in enumerate(badges)]}]})
    hit = ui.hit_symbol(lib, TW, TH)
    lib.symbol("StadiumPreviewUI", {"base": "StadiumPreviewWithAvailability", "frames": len(STADIUMS),
                                    "labels": [[i, nm] for i, nm in enumerate(STADIUMS)], "actions": [[0, "stop"]],
                                    "layers": [{"keys": keys},
                                               {"keys": [key(0, duration=len(STADIUMS), name="selectedSprite",
                                                             symbol="StadiumSelectionFrame")]},
                                               {"keys": [key(0, duration=len(STADIUMS), name="availabilitySprite",
                                                             symbol="ItemAvailabilityIndicatorUI", x=TW - 24, y=4)]},
                                               {"keys": [key(0, duration=len(STADIUMS), name="hitzone", symbol=hit)]}]})
    layers = []
    for i in range(12):
        row, col = divmod(i, 3)
        layers.append({"keys": [key(0, name=f"miniStadiumSprite_{i}", symbol="StadiumPreviewUI",
                                    x=col * (TW + 14), y=row * (TH + 10))]})
    lib.symbol("StadiumSelectorUI", {"base": "StadiumSelector", "layers": layers})


# ---------------------------------------------------------------------------------------------
# Match creation


def match_creation(lib):
    pw, ph = 596, 432
    board = (rect(3, 5, pw - 3, ph - 2, "#000000", 12, " fill-opacity='0.4'") + ui.timber_frame(0, 0, pw, ph, 12, 10, seed=6)
             + ui.parchment(12, 12, pw - 24, ph - 24, 4)
             + rect(382, 48, 194, 300, PARCH["shadow"], 6) + rect(384, 50, 190, 296, "#F6E9C8", 5))
    lib.shape("MatchCreationBoard_art", (0, 0, pw, ph + 4), board)
    th = text_box_height("display", 17)
    dh = 150
    rh = 120
    bw = 176
    zone_text = dict(align="left", multiline=True, wrap=True)

    def common(selector_y):
        return [
            {"keys": [key(0, name="stadiumSelectorSprite", symbol="StadiumSelectorUI", x=20, y=selector_y)]},
            {"keys": [key(0, name="descriptionField", x=392, y=58,
                          text=text("body", 12, 176, dh, INK, "", **zone_text))]},
            {"keys": [key(0, name="rulesField", x=392, y=58 + dh, text=text("body", 11, 176, rh, "#5A3A22", "",
                                                                           **zone_text))]},
        ]
    random_layers = [
        {"keys": [key(0, name="titleField", x=22, y=16,
                      text=text("display", 17, 360, th, "#7A2A20", "Les stades", align="left"))]},
        *common(58),
        {"keys": [key(0, name="playButtonSprite", symbol="ui_kit:ButtonMain", x=pw - bw - 20, y=ph - 70)]},
    ]
    for i, nm in enumerate(("fastMatchButtonSprite", "championshipButtonSprite", "allStadiumsButtonSprite",
                            "buyStadiumsButtonSprite")):
        random_layers.append({"keys": [key(0, name=nm, symbol="ui_kit:ButtonSmall", x=22 + i * 100, y=ph - 60,
                                           visible=False)]})
    lib.symbol("RandomMatchTabUI", {"base": "RandomMatchTab", "layers": random_layers})
    lh = text_box_height("body", 13, bold=True)
    friendly_layers = [
        {"keys": [key(0, name="opponentLabelField", x=22, y=18,
                      text=text("body", 13, 120, lh, INK, "Adversaire", align="left", bold=True))]},
        {"keys": [key(0, shape=lib.shape("OpponentWell_art", (0, 0, 240, 32), rect(0, 0, 240, 32, OUTLINE, 6)
                                         + rect(2, 2, 236, 28, WOOD["base"], 5) + ui.parchment(4, 4, 232, 24, 3)),
                      x=140, y=12)]},
        {"keys": [key(0, name="opponentNameField", x=148, y=centred_text_y("body", 13, 28), text=text(
            "body", 13, 224, text_box_height("body", 13), INK, "", align="left", input=True, maxChars=16))]},
        {"keys": [key(0, name="opponentExplainField", x=22, y=46, text=text(
            "body", 11, 360, text_box_height("body", 11), "#5A3A22", "", align="left"))]},
        *common(94),
        {"keys": [key(0, name="explainField", x=22, y=62, text=text("body", 11, 356, text_box_height(
            "body", 11, lines=2), "#5A3A22", "", **zone_text))]},
        {"keys": [key(0, name="playButtonSprite", symbol="ui_kit:ButtonMain", x=pw - bw - 20, y=ph - 70)]},
        {"keys": [key(0, name="buyStadiumsButtonSprite", symbol="ui_kit:ButtonSmall", x=22, y=ph - 60,
                      visible=False)]},
    ]
    lib.symbol("FriendlyMatchTabUI", {"base": "FriendlyMatchTab", "layers": friendly_layers})
    lib.symbol("MatchCreationTabsUI", {"base": "MatchCreationTabs", "frames": 2,
                                       "labels": [[0, "random"], [1, "friendly"]], "actions": ui.stop_all(range(2)),
                                       "layers": [
        {"keys": [key(0, duration=2, shape="MatchCreationBoard_art", y=30)]},
        {"keys": [key(0, duration=2, name="randomTabSprite", symbol="ui_kit:TabButton", x=20, y=0)]},
        {"keys": [key(0, duration=2, name="friendlyTabSprite", symbol="ui_kit:TabButton", x=152, y=0)]},
        {"keys": [key(0, duration=2, name="randomContent", symbol="RandomMatchTabUI", y=30)]},
        {"keys": [key(0, duration=2, name="friendlyContent", symbol="FriendlyMatchTabUI", y=30)]},
    ]})
    lib.symbol("MatchCreationUI", {"base": "MatchCreation", "layers": [
        {"keys": [key(0, symbol="HomeYardScene")]},
        {"keys": [key(0, symbol="HomeColumnShade")]},
        {"keys": [key(0, name="clubCardSprite", symbol="MyClubCardUI", x=8, y=8)]},
        {"keys": [key(0, name="backButtonSprite", symbol="ui_kit:ButtonSmall", x=500, y=44)]},
        {"keys": [key(0, name="tabsSprite", symbol="MatchCreationTabsUI", x=8, y=128)]},
    ]})


def make_home():
    lib = ui.Lib("ui_home")
    ui.empty(lib)
    yard_scene(lib)
    league_cube(lib)
    club_card(lib)
    brellumer_line(lib)
    refresh_button(lib)
    premium_list(lib)
    welcome_panel(lib)
    stadium_preview(lib)
    match_creation(lib)
    return lib


def main():
    return ui.write_or_check({os.path.join(HERE, "home", "library.json"): ui.serialise(make_home().json())},
                             "make_home.py", sys.argv[1:])

if __name__ == "__main__":
    sys.exit(main())
