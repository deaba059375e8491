#!/usr/bin/env python3
"""Writes library.json, the match screen's art (ui_match): the waiting screen, the planning bar,
the end billboard with its club panels, sigil shield and captain plates.

    art/ui/match/make_match.py            rewrite the file
    art/ui/match/make_match.py --check    fail when the committed file differs

It draws with the interface kit's pieces and palette (art/ui/make_ui.py) and places the kit's
buttons; the village ground scene of the overlays stands behind the full screens.
"""

from __future__ import annotations

import json
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, ".."))
import make_ui as ui  # noqa: E402
from make_ui import (BRASS, CLOTH, CREAM, INK, OUTLINE, PARCH, WOOD_DARK, banner, centred_text_y, circle,  # noqa: E402
                     key, n, parchment, path, rect, stroke, text, timber_frame)

W, H = 1024, 600
LANG = json.load(open(os.path.join(HERE, "..", "..", "..", "resources", "lang.json"), encoding="utf-8"))


def words(*keys):
    return [t for k in keys for t in LANG[k].values()]


GLOW = [{"glow": {"color": OUTLINE, "alpha": 0.8, "blurX": 3, "blurY": 3, "strength": 2}}]
NEUTRAL = "#C0C0C0"


def hourglass(cx, cy, s):
    """A brass hourglass with sand running down."""
    w, h = s * 0.55, s
    glass = (f"M{n(cx - w / 2)} {n(cy - h / 2 + 6)} Q{n(cx - w / 2)} {n(cy - 4)} {n(cx - 3)} {n(cy)} "
             f"Q{n(cx - w / 2)} {n(cy + 4)} {n(cx - w / 2)} {n(cy + h / 2 - 6)} H{n(cx + w / 2)} "
             f"Q{n(cx + w / 2)} {n(cy + 4)} {n(cx + 3)} {n(cy)} Q{n(cx + w / 2)} {n(cy - 4)} "
             f"{n(cx + w / 2)} {n(cy - h / 2 + 6)} Z")
    sand_top = f"M{n(cx - w / 2 + 8)} {n(cy - h / 4)} H{n(cx + w / 2 - 8)} L{n(cx)} {n(cy - 2)} Z"
    sand_low = (f"M{n(cx - w / 2 + 5)} {n(cy + h / 2 - 7)} Q{n(cx)} {n(cy + h / 6)} {n(cx + w / 2 - 5)} "
                f"{n(cy + h / 2 - 7)} Z")
    caps = "".join(rect(cx - w / 2 - 6, y, w + 12, 7, BRASS["base"], 3, stroke(OUTLINE, 1.6))
                   for y in (cy - h / 2, cy + h / 2 - 7))
    return (path(glass, "#CFE6F0", " fill-opacity='0.55'" + stroke(OUTLINE, 2)) + path(sand_top, "#E8B860")
            + path(f"M{n(cx)} {n(cy - 2)} V{n(cy + h / 2 - 12)}", extra=stroke("#E8B860", 2))
            + path(sand_low, "#E8B860") + caps
            + path(f"M{n(cx - w / 2 + 6)} {n(cy - h / 2 + 12)} Q{n(cx - w / 2 + 4)} {n(cy - 8)} {n(cx - 6)} "
                   f"{n(cy - 3)}", extra=stroke("#FFFFFF", 2) + " stroke-opacity='0.7'"))


def board(x, y, w, h, seed=0):
    return timber_frame(x, y, w, h, 14, 12, seed=seed) + parchment(x + 14, y + 14, w - 28, h - 28)


def wait_screen(lib):
    bx, by, bw, bh = 224, 196, 576, 208
    shape = lib.shape("wait_board", (0, 0, W, H),
                      rect(0, 0, W, H, "#1A120C", 0, " fill-opacity='0.35'") + board(bx, by, bw, bh, 3)
                      + hourglass(bx + 74, by + 104, 96))
    ui.readable("waiting text", INK, PARCH["base"], 22)
    ui.fits("waiting text", 396, "display", 22, False,
            [t.replace("…", "...") for t in words("awaiting_opponent", "awaiting_opponent_spectator_mode")])
    lib.symbol("WaitScreenUI", {"layers": [
        {"keys": [key(0, symbol="ui_overlays:VillageGroundScene")]},
        {"keys": [key(0, shape=shape)]},
        {"keys": [key(0, name="waitField", x=bx + 150, y=by + 70, text=text(
            "display", 22, 400, 70, INK, "En attente d'un adversaire...", align="center", multiline=True,
            wrap=True))]},
    ]})


def sigil(lib):
    """A club shield: ground, a diagonal band and a star, each tinted by code, under one outline."""
    w, h = 64, 76
    outline_d = (f"M2 4 H{w - 2} V{h * 0.45} Q{w - 2} {h * 0.8} {w / 2} {h - 2} Q2 {h * 0.8} 2 {h * 0.45} Z")
    ground = lib.shape("sigil_ground", (0, 0, w, h), path(outline_d, NEUTRAL))
    band = lib.shape("sigil_band", (0, 0, w, h), path(f"M2 {h * 0.62} L{w - 2} {h * 0.16} V{h * 0.42} L{w * 0.3} {h * 0.86} Z", NEUTRAL))
    star = "".join(f"{'M' if i == 0 else 'L'}{n(w / 2 + r * math.sin(a))} "
                   f"{n(h * 0.42 - r * math.cos(a))} "
                   for i, (r, a) in enumerate((15 if k % 2 == 0 else 6.5, k * 3.14159265 / 5) for k in range(10)))
    charge = lib.shape("sigil_charge", (0, 0, w, h), path(star + "Z", NEUTRAL))
    shade = lib.shape("sigil_shade", (0, 0, w, h),
                      path(f"M{w / 2} 4 H{w - 2} V{h * 0.45} Q{w - 2} {h * 0.8} {w / 2} {h - 2} Z", "#000000",
                           " fill-opacity='0.18'")
                      + path(outline_d, "none", stroke(OUTLINE, 3))
                      + path(star + "Z", "none", stroke(OUTLINE, 1.5))
                      + path(f"M8 10 H{w / 2 - 4}", extra=stroke("#FFFFFF", 2) + " stroke-opacity='0.6'"))
    lib.symbol("SigilShieldUI", {"layers": [
        {"keys": [key(0, name="groundZone", shape=ground)]},
        {"mask": 1, "keys": [key(0, shape=lib.shape("sigil_mask", (0, 0, w, h), path(outline_d, "#000000")))]},
        {"keys": [key(0, name="bandZone", shape=band)]},
        {"keys": [key(0, name="chargeZone", shape=charge)]},
        {"keys": [key(0, shape=shade)]},
    ]})


def club_infos(lib):
    w, h = 280, 112
    lib.shape("club_infos", (0, 0, w, h), rect(0, 0, w, h, OUTLINE, 8) + rect(2, 2, w - 4, h - 4, PARCH["base"], 7)
              + rect(2, h - 10, w - 4, 8, PARCH["shadow"], 4) + rect(10, 10, 76, 92, PARCH["shadow"], 6))
    ui.readable("club name", INK, PARCH["base"], 16)
    ui.readable("league", "#5A3A22", PARCH["base"], 12)
    lib.symbol("ClubInfosUI", {"base": "ClubInfosDisplayer", "layers": [
        {"keys": [key(0, shape="club_infos")]},
        {"keys": [key(0, name="sigilPlaceHolder", symbol="Holder", x=16, y=18)]},
        {"keys": [key(0, name="clubNameField", x=96, y=12, text=text("body", 16, 176, 42, INK, "Club", align="left",
                                                                     bold=True, multiline=True, wrap=True))]},
        {"keys": [key(0, name="leagueField", x=96, y=56, text=text("body", 12, 176, 20, "#5A3A22", "Ligue",
                                                                   align="left"))]},
        {"keys": [key(0, name="ratingField", x=96, y=78, text=text("body", 12, 176, 20, "#5A3A22", "V/N/D",
                                                                   align="left", bold=True))]},
    ]})


def captain_plate(lib):
    """A captain: a big-headed athlete in the club's kit (tinted), posing for the result."""
    w, h = 200, 200
    cx = w / 2
    skin, hair = "#E8B88E", "#5A3422"
    kit = lib.shape("plate_kit", (0, 0, w, h),
                    path(f"M{cx - 46} 196 Q{cx - 50} 124 {cx} 120 Q{cx + 50} 124 {cx + 46} 196 Z", NEUTRAL))
    kit_line = lib.shape("plate_kit_line", (0, 0, w, h),
                         path(f"M{cx - 46} 196 Q{cx - 50} 124 {cx} 120 Q{cx + 50} 124 {cx + 46} 196 Z", "none",
                              stroke(OUTLINE, 3))
                         + path(f"M{cx} 120 V196", extra=stroke(OUTLINE, 1.5) + " stroke-opacity='0.5'")
                         + path(f"M{cx + 8} 130 Q{cx + 36} 136 {cx + 40} 190 L{cx + 46} 196 Q{cx + 48} 140 "
                                f"{cx} 120 Z", "#000000", " fill-opacity='0.2'"))

    def head(tilt=0, glum=False):
        eye_y = 86 + (4 if glum else 0)
        mouth = (f"M{cx - 10} {104 + tilt} Q{cx} {96 + tilt} {cx + 10} {104 + tilt}" if glum
                 else f"M{cx - 12} {98 + tilt} Q{cx} {110 + tilt} {cx + 12} {98 + tilt}")
        return (circle(cx, 80 + tilt, 40, skin, stroke(OUTLINE, 3))
                + path(f"M{cx - 38} {74 + tilt} Q{cx - 30} {34 + tilt} {cx + 4} {40 + tilt} Q{cx + 34} {36 + tilt} "
                       f"{cx + 40} {72 + tilt} Q{cx + 20} {56 + tilt} {cx - 38} {74 + tilt} Z", hair,
                       stroke(OUTLINE, 2.5))
                + circle(cx - 14, eye_y + tilt, 4.5, OUTLINE) + circle(cx + 14, eye_y + tilt, 4.5, OUTLINE)
                + path(mouth, extra=stroke(OUTLINE, 3))
                + circle(cx + 18, 62 + tilt, 7, "#FFFFFF", " fill-opacity='0.35'"))

    def arm(side, up):
        sx = cx + side * 40
        hand = (sx + side * 22, 40) if up else (sx + side * 12, 186)
        mid = (sx + side * 24, 100) if up else (sx + side * 14, 158)
        return (path(f"M{sx} 136 Q{mid[0]} {mid[1]} {hand[0]} {hand[1]}", extra=stroke(OUTLINE, 16))
                + path(f"M{sx} 136 Q{mid[0]} {mid[1]} {hand[0]} {hand[1]}", extra=stroke(skin, 11))
                + circle(hand[0], hand[1], 9, skin, stroke(OUTLINE, 2.5)))

    def laurel():
        leaves = ""
        for side in (-1, 1):
            for k in range(6):
                a = 0.5 + k * 0.38
                x = cx + side * 54 * math.sin(a)
                y = 82 - 54 * math.cos(a)
                leaves += path(f"M{n(x)} {n(y)} q{n(side * 10)} -6 {n(side * 14)} 4 q{n(-side * 10)} 6 "
                               f"{n(-side * 14)} -4 Z", "#F3D272", stroke(OUTLINE, 1.5))
        return leaves

    def white_flag(x, y):
        return (path(f"M{x} {y} V{y + 90}", extra=stroke("#6E4528", 5)) +
                path(f"M{x + 2} {y + 2} q18 -8 36 2 q14 8 30 0 v34 q-16 8 -30 0 q-18 -10 -36 -2 Z", "#FBF3DE",
                     stroke(OUTLINE, 2)))

    def equals():
        return (circle(cx, 30, 20, BRASS["base"], stroke(OUTLINE, 2.5))
                + rect(cx - 10, 22, 20, 5, OUTLINE, 2) + rect(cx - 10, 33, 20, 5, OUTLINE, 2))

    poses = {
        "WINNER": arm(-1, True) + arm(1, True) + head() + laurel(),
        "LOOSER": arm(-1, False) + arm(1, False) + head(6, True)
        + path(f"M{cx - 40} 22 q10 -14 26 -6 q12 -12 28 0 q16 -4 18 10 Z", "#8E959C", stroke(OUTLINE, 2)),
        "WINNER_BY_DEFAULT": arm(-1, True) + arm(1, False) + head() + laurel() + white_flag(cx + 56, 96),
        "LOOSER_BY_DEFAULT": arm(-1, False) + arm(1, True) + head(6, True) + white_flag(cx + 58, 10),
        "DRAW": arm(-1, False) + arm(1, False) + head() + equals(),
    }
    labels = list(poses)
    # kitZone, kitLineZone and pose<LABEL>Zone draw a plain figure: the billboard hides them when
    # the captain's own illustration is loaded (with the 3D scene) and shows that above the banner.
    layers = [{"keys": [key(0, duration=len(labels), name="kitZone", shape=kit)]},
              {"keys": [key(0, duration=len(labels), name="kitLineZone", shape=kit_line)]},
              {"keys": [key(i, name=f"pose{label}Zone", shape=lib.shape(f"plate_{label.lower()}", (0, 0, w, h), body))
                        for i, (label, body) in enumerate(poses.items())]}]
    plate = lib.shape("plate_name", (0, 0, w, 56), banner(14, 6, w - 28, 44))
    layers.append({"keys": [key(0, duration=len(labels), shape=plate, y=196)]})
    # the billboard shows the plate at 0.78: 17 and 14 pixels read as 13 and 11
    ui.readable("captain name", CREAM, CLOTH["base"], 13)
    ui.readable("captain role", "#FBE7B0", CLOTH["base"], 11)
    layers.append({"keys": [key(0, duration=len(labels), name="nameField", x=22, y=204,
                                text=text("body", 17, w - 44, 23, CREAM, "Capitaine", bold=True))]})
    layers.append({"keys": [key(0, duration=len(labels), name="roleField", x=22, y=223,
                                text=text("body", 14, w - 44, 20, "#FBE7B0", "Capitaine"))]})
    ui.fits("captain role", w - 44, "body", 14, False, words("endbillboard_captain"))
    lib.symbol("CaptainPlateUI", {"frames": len(labels), "labels": [[i, label] for i, label in enumerate(labels)],
                                  "actions": [[i, "stop"] for i in range(len(labels))], "layers": layers})


def confetti(lib):
    colours = ["#E0B040", "#D23A2A", "#3A53DD", "#64A93C", "#FBF3DE"]
    rnd = ui.Lcg(11)
    bits = ""
    for i in range(60):
        x, y = rnd.next(60, W - 60), rnd.next(-120, 140)
        a = rnd.next(0, 180)
        bits += (f"<rect x='{n(x)}' y='{n(y)}' width='8' height='4' fill='{colours[i % len(colours)]}' "
                 f"transform='rotate({n(a)} {n(x + 4)} {n(y + 2)})'/>")
    return lib.shape("confetti", (0, -120, W, 260), bits)


def confetti_fall(lib):
    """The confetti falling once over the title: twelve frames, then still."""
    return lib.symbol("ConfettiFall", {"frames": 12, "actions": [[11, "stop"]], "layers": [
        {"keys": [key(0, shape=confetti(lib), y=0, tween="in"), key(11, shape="confetti", y=90, alpha=0.85)]}]})


def end_billboard(lib):
    # The chat stays over the top right corner of the match screen (621..921 by 5..242), as on every
    # lobby screen: the title and the score stand on a sign left of it, and the wide board of the
    # captains and clubs starts under it.
    bx, by, bw, bh = 64, 40, 896, 552
    cx = 336                       # the centre of the title and the score
    top = 240                      # the captains' row, clear of the chat
    low = 244                      # the wide board's top edge, under the chat
    sign_w = 548                   # the sign's width: it ends left of the chat
    back = lib.shape("billboard_board", (0, 0, W, H),
                     rect(0, 0, W, H, "#1A120C", 0, " fill-opacity='0.45'")
                     + board(bx, low, bw, by + bh - low, 9) + board(bx, by, sign_w, low - by + 14, 10)
                     + path(f"M{W / 2} {top + 20} V{by + bh - 70}", extra=stroke(PARCH["shadow"], 3))
                     + rect(bx + 40, by + bh - 62, bw - 80, 2, PARCH["shadow"]))
    title_banner = lib.shape("billboard_banner", (0, 0, 560, 64), banner(20, 4, 520, 56))
    score_plate = lib.shape("billboard_score", (0, 0, 280, 52),
                            rect(0, 0, 280, 52, OUTLINE, 10) + rect(2, 2, 276, 48, "#2C1C11", 9)
                            + rect(6, 6, 268, 3, BRASS["base"]) + rect(6, 43, 268, 3, BRASS["base"]))
    letters = (path("M14 21 L21 39 L28 21", extra=stroke(OUTLINE, 7)) + path("M14 21 L21 39 L28 21", extra=stroke(CREAM, 3.5))
               + path("M45 23 Q39 18 34 22 Q31 28 38 30 Q46 32 43 38 Q38 42 32 37", extra=stroke(OUTLINE, 7))
               + path("M45 23 Q39 18 34 22 Q31 28 38 30 Q46 32 43 38 Q38 42 32 37", extra=stroke(CREAM, 3.5)))
    vs = lib.shape("billboard_vs", (0, 0, 60, 60), circle(30, 30, 27, OUTLINE) + circle(30, 30, 25, CLOTH["base"])
                   + circle(30, 30, 21, "none", stroke(BRASS["base"], 2)) + letters)
    ui.readable("billboard title", CREAM, CLOTH["base"], 28)
    ui.fits("billboard title", 440, "display", 28, False,
            words("endbillboard_wintitle", "endbillboard_losetitle", "endbillboard_drawtitle",
                  "endbillboard_matchend"))
    ui.readable("billboard score", "#FFE3A0", "#2C1C11", 24)
    ui.fits("billboard score", 268, "display", 24, False, [s + " : 10 - 10" for s in words("score")])
    ui.fits("billboard buttons", 150, "body", 14, True, words("endbillboard_back_home", "endbillboard_combatlog"))
    frames = 24
    layers = [
        {"keys": [key(0, duration=frames, symbol="ui_overlays:VillageGroundScene")]},
        {"keys": [key(0, duration=frames, shape=back)]},
        # A named holder, so that code hides the fall on a defeat.
        {"keys": [key(0, duration=12, name="confettiSprite", symbol=confetti_fall(lib)), key(12)]},
        {"keys": [key(0, duration=frames, name="leftBBHolderSprite", symbol="Holder", x=bx + 112, y=top,
                      scaleX=0.7, scaleY=0.7)]},
        {"keys": [key(0, duration=frames, name="rightBBHolderSprite", symbol="Holder", x=bx + bw - 252,
                      y=top, scaleX=0.7, scaleY=0.7)]},
        {"keys": [key(0, duration=frames, name="infosLeftSprite", symbol="ClubInfosUI", x=bx + 40, y=top + 172)]},
        {"keys": [key(0, duration=frames, name="infosRightSprite", symbol="ClubInfosUI", x=bx + bw - 320,
                      y=top + 172)]},
        {"keys": [key(0, duration=frames, shape=vs, x=W / 2 - 30, y=top + 100)]},
        {"keys": [key(0, duration=frames, shape=title_banner, x=cx - 280, y=by - 22)]},
        {"keys": [key(0, duration=frames, name="scoreStatusField", x=cx - 220,
                      y=by - 22 + centred_text_y("display", 28, 32), filters=GLOW,
                      text=text("display", 28, 440, 42, CREAM, "Victoire !"))]},
        {"keys": [key(0, duration=frames, shape=score_plate, x=cx - 140, y=by + 62)]},
        {"keys": [key(0, duration=frames, name="scoreField", x=cx - 134, y=by + 62 +
                      centred_text_y("display", 24, 26), text=text("display", 24, 268, 36, "#FFE3A0", "Score : 0 - 0"))]},
        {"keys": [key(0, duration=frames, name="openCombatLogSprite", symbol="ui_kit:ButtonPlain",
                      x=bx + 40, y=by + bh - 52)]},
        {"keys": [key(0, duration=frames, name="closeButtonSprite", symbol="ui_kit:ButtonMain",
                      x=bx + bw - 216, y=by + bh - 56)]},
        # The combat log opens over the whole billboard.
        {"keys": [key(0, duration=frames, name="combatLogHolderSprite", symbol="Holder", x=62, y=36)]},
    ]
    lib.symbol("EndBillboardUI", {"base": "EndBillboard", "frames": frames, "labels": [[0, "winLoose"], [12, "draw"]],
                                  "actions": [[11, "stop"], [23, "stop"]], "layers": layers})


def resolution_standin(lib):
    """Behind the introduction's waiting box and between two phases: the evening ground, veiled."""
    lib.symbol("ResolutionBackdropUI", {"layers": [
        {"keys": [key(0, symbol="ui_overlays:VillageGroundScene")]},
        {"keys": [key(0, shape=lib.shape("resolution_veil", (0, 0, W, H),
                                         rect(0, 0, W, H, "#120C08", 0, " fill-opacity='0.3'")))]},
    ]})


def portrait_face(who, mood):
    """A speaker's face in a round frame of 104 pixels: who (coach, grundar, dorvik) and a mood."""
    c, r = 52, 34
    skin = {"coach": "#E0A880", "grundar": "#C98E64", "dorvik": "#F0C8A0"}[who]
    out = [circle(c, c, 50, OUTLINE), circle(c, c, 47, BRASS["base"]), circle(c, c, 42, "#6E8FB0"),
           path("M14 70 Q52 96 90 70 V104 H14 Z", "#4E6A88")]
    body = {"coach": "#3A7E22", "grundar": "#A1302A", "dorvik": "#3A53DD"}[who]
    out.append(path(f"M22 104 Q24 80 52 78 Q80 80 82 104 Z", body, stroke(OUTLINE, 2.5)))
    out.append(circle(c, 50, r, skin, stroke(OUTLINE, 2.5)))
    if who == "coach":
        out.append(path("M20 42 Q22 14 52 14 Q82 14 84 42 Q68 30 52 32 Q36 30 20 42 Z", "#2A5E17", stroke(OUTLINE, 2)))
        out.append(path("M16 42 H88", extra=stroke(OUTLINE, 4)) + path("M16 42 H88", extra=stroke("#2A5E17", 2)))
        out.append(path("M34 64 Q44 58 52 62 Q60 58 70 64 Q60 70 52 66 Q44 70 34 64 Z", "#D8D8D8", stroke(OUTLINE, 1.5)))
    elif who == "grundar":
        out.append(path("M20 58 Q22 92 52 94 Q82 92 84 58 Q70 72 52 70 Q34 72 20 58 Z", "#8C4A22", stroke(OUTLINE, 2)))
        out.append(path("M26 24 L32 8 L42 20 L52 4 L62 20 L72 8 L78 24 Z", BRASS["base"], stroke(OUTLINE, 2)))
        out.append(circle(52, 16, 3, "#D23A2A"))
    else:
        out.append(path("M18 46 Q18 12 52 12 Q86 12 86 46 L80 48 Q78 24 52 24 Q26 24 24 48 Z", BRASS["base"],
                        stroke(OUTLINE, 2)))
        out.append(path("M52 12 V30", extra=stroke(BRASS["shadow"], 3)))
        out.append(path("M30 66 Q52 80 74 66", extra=stroke("#C46A2A", 5)))
    eyes = {"happy": (46, 3.5), "stern": (48, 3), "surprised": (46, 5), "angry": (48, 3.5), "thinking": (46, 3.5)}
    ey, er = eyes[mood]
    out.append(circle(40, ey, er, OUTLINE) + circle(64, ey, er, OUTLINE))
    brows = {"angry": "M32 38 L46 42 M58 42 L72 38", "stern": "M33 40 H46 M58 40 H71",
             "surprised": "M33 36 Q40 32 46 36 M58 36 Q64 32 71 36", "thinking": "M33 40 H46 M58 36 L71 38"}
    if mood in brows:
        out.append(path(brows[mood], extra=stroke(OUTLINE, 2.5)))
    mouths = {"happy": "M40 68 Q52 78 64 68", "stern": "M42 72 H62", "surprised": None, "angry": "M42 74 Q52 66 62 74",
              "thinking": "M44 72 Q52 70 60 74"}
    if mouths[mood]:
        if who != "coach" or mood != "happy":
            out.append(path(mouths[mood], extra=stroke(OUTLINE, 2.5)))
        else:
            out.append(path("M42 72 Q52 78 62 72", extra=stroke(OUTLINE, 2.5)))
    else:
        out.append(circle(52, 72, 5, OUTLINE))
    out.append(circle(66, 34, 6, "#FFFFFF", " fill-opacity='0.3'"))
    return "".join(out)


PORTRAITS = [("JORRIK1", "coach", "happy"), ("JORRIK2", "coach", "stern"), ("GRUNDAR1", "grundar", "happy"),
             ("GRUNDAR2", "grundar", "surprised"), ("GRUNDAR3", "grundar", "angry"), ("DORVIK1", "dorvik", "happy"),
             ("DORVIK2", "dorvik", "thinking")]


def speech_box(lib):
    """The tutorial's speech box: a portrait and the speaker's name, on the left or on the right."""
    lib.symbol("PortraitUI", {"base": "Character", "frames": len(PORTRAITS),
                              "labels": [[i, label] for i, (label, _w, _m) in enumerate(PORTRAITS)],
                              "actions": [[i, "stop"] for i in range(len(PORTRAITS))],
                              "layers": [{"keys": [key(i, shape=lib.shape(f"portrait_{label.lower()}", (0, 0, 104, 104),
                                                                          portrait_face(who, mood)))
                                                   for i, (label, who, mood) in enumerate(PORTRAITS)]}]})
    w, h = 560, 128
    frames = {}
    for side in ("LEFT", "RIGHT"):
        px = 12 if side == "LEFT" else w - 116
        tail_x = 140 if side == "LEFT" else w - 140
        body = (rect(0, 8, w, h - 8, OUTLINE, 12) + rect(2, 10, w - 4, h - 12, PARCH["base"], 11)
                + rect(2, h - 12, w - 4, 8, PARCH["shadow"], 4)
                + path(f"M{tail_x - 12} {h - 2} L{tail_x} {h + 14} L{tail_x + 12} {h - 2} Z", PARCH["base"],
                       stroke(OUTLINE, 2))
                + banner(px - 4, 96, 112, 28))
        frames[side] = (lib.shape(f"speech_{side.lower()}", (0, 0, w, h + 16), body), px)
    ui.readable("speaker name", CREAM, CLOTH["base"], 12)
    keys_bg, keys_portrait, keys_name = [], [], []
    for i, side in enumerate(("LEFT", "RIGHT")):
        shape, px = frames[side]
        keys_bg.append(key(i, shape=shape))
        keys_portrait.append(key(i, name="character", symbol="PortraitUI", x=px, y=0))
        keys_name.append(key(i, name="nameField", x=px + 2, y=100,
                             text=text("body", 12, 100, 18, CREAM, "Jorrik", bold=True)))
    lib.symbol("CharacterBoxUI", {"base": "CharacterBox", "frames": 2, "labels": [[0, "LEFT"], [1, "RIGHT"]],
                                  "actions": [[0, "stop"], [1, "stop"]],
                                  "layers": [{"keys": keys_bg}, {"keys": keys_portrait}, {"keys": keys_name}]})


def make():
    lib = ui.Lib("ui_match")
    lib.symbol("Holder", {"base": "Sprite", "layers": []})
    wait_screen(lib)
    sigil(lib)
    club_infos(lib)
    captain_plate(lib)
    end_billboard(lib)
    resolution_standin(lib)
    speech_box(lib)
    ui.check_text()
    return lib


def main():
    return ui.write_or_check({os.path.join(HERE, "library.json"): ui.serialise(make().json())},
                             "match/make_match.py", sys.argv[1:])

if __name__ == "__main__":
    sys.exit(main())
