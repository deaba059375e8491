#!/usr/bin/env python3
"""Writes library.json, the match screen's art (ui_match): the waiting screen, the planning bar,
the end billboard with its club panels, sigil shield and captain plates, and the tutorial's speech
box with its next buttons, speaker boxes and portraits.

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
    # The dimming is a shape of its own: a plain rectangle over the whole window is drawn straight
    # onto the screen, where in one image with the board it made a window-sized image at each turn.
    dim = lib.shape("wait_dim", (0, 0, W, H), rect(0, 0, W, H, "#1A120C", 0, " fill-opacity='0.35'"))
    shape = lib.shape("wait_board", (0, 0, W, H), board(bx, by, bw, bh, 3) + hourglass(bx + 74, by + 104, 96))
    ui.readable("waiting text", INK, PARCH["base"], 22)
    ui.fits("waiting text", 396, "display", 22, False,
            [t.replace("…", "...") for t in words("awaiting_opponent", "awaiting_opponent_spectator_mode")])
    lib.symbol("WaitScreenUI", {"layers": [
        {"keys": [key(0, symbol="ui_overlays:VillageGroundScene")]},
        {"keys": [key(0, shape=dim)]},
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
    sign_h = 146                   # the title and the score, with the frame's margin under the score
    # The sign hugs what it holds and stands on two posts over the wide board: a sign down to the
    # board left a parchment as large as the score under it.
    posts = "".join(rect(x, by + sign_h - 24, 16, low - by - sign_h + 48, ui.WOOD["base"], 3, stroke(OUTLINE, 2))
                    + rect(x + 4, by + sign_h - 20, 3, low - by - sign_h + 40, ui.WOOD["hi"])
                    for x in (bx + 70, bx + sign_w - 86))
    back = lib.shape("billboard_board", (0, 0, W, H),
                     rect(0, 0, W, H, "#1A120C", 0, " fill-opacity='0.45'") + posts
                     + board(bx, low, bw, by + bh - low, 9) + board(bx, by, sign_w, sign_h, 10)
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


# The speakers' portraits are the characters' own heads (art/characters), front three-quarter view,
# dressed in each speaker's colours: the coach as the field's coach sprite, Bram and Dora as the
# tutorial's two characters.
CHARACTERS = os.path.join(HERE, "..", "..", "characters")
sys.path.insert(0, CHARACTERS)
import classes as char_classes  # noqa: E402
import parts as char_parts  # noqa: E402
from part import emit as char_emit  # noqa: E402

SPEAKERS = {
    # who: (class, gender, what differs from the class, palette: hair, eyes, skin, shirt, trim)
    "coach": (4, 1, dict(headgear="feathercap", hair="short", beard="full", back=None),
              {1: "#b8b0a4", 2: "#4a3a2a", 3: "#e8b48a", 4: "#3f6b4a", 5: "#4a3f35"}),
    "grundar": (6, 1, {}, {1: "#FC9900", 2: "#AA8844", 3: "#FFD5AD", 4: "#3A5FB8", 5: "#F0D060"}),
    "dorvik": (4, 2, {}, {1: "#FFFFD3", 2: "#071C1E", 3: "#F2AA62", 4: "#3A5FB8", 5: "#F0D060"}),
}
# label, speaker, the face's mood, the sky behind it
PORTRAITS = [("JORRIK1", "coach", "joy", "#8FC3E0"), ("JORRIK2", "coach", "shout", "#E0B870"),
             ("GRUNDAR1", "grundar", "joy", "#8FC3E0"), ("GRUNDAR2", "grundar", "hurt", "#B8D4A0"),
             ("GRUNDAR3", "grundar", "shout", "#E09A80"), ("DORVIK1", "dorvik", "joy", "#8FC3E0"),
             ("DORVIK2", "dorvik", "calm", "#C8B8E0")]
PORTRAIT = 136      # the portrait's round frame
HEAD_SCALE = 1.95   # the sprite's head, some 40 units across, fills most of the frame


def speaker_head(lib, who):
    """The head parts of a speaker, emitted once, in the order the sprite stacks them."""
    cls, gender, changes, palette = SPEAKERS[who]
    c = dict(char_classes.config(cls, gender), **changes)
    head = [char_parts.hair_back(c, "F"), char_parts.head(c, "F")]
    moods = {m: char_parts.face(c, "F", m) for m in ("calm", "hurt", "joy", "shout")}
    hair = char_parts.hair(c, "F")
    store = {"shapes": lib.shapes, "symbols": lib.symbols}
    for p in head + list(moods.values()) + [hair]:
        p.name = f"speaker_{who}_{p.name}"
        char_emit(p, store, palette=palette)
    return [p.name for p in head], {m: p.name for m, p in moods.items()}, hair.name, c, palette


def bust(who, c, palette, sky):
    """The round frame, the sky and the speaker's shoulders in its shirt; the head goes above."""
    r, cx, cy = PORTRAIT / 2, PORTRAIT / 2, PORTRAIT / 2
    sw = 22 + c["shoulder"] * 1.9
    shirt, trim = palette[4], palette[5]
    shoulders = (f"M{n(cx - sw)} {PORTRAIT + 4} Q{n(cx - sw)} {n(cy + 34)} {n(cx - 18)} {n(cy + 30)} "
                 f"L{n(cx + 18)} {n(cy + 30)} Q{n(cx + sw)} {n(cy + 34)} {n(cx + sw)} {PORTRAIT + 4} Z")
    collar = f"M{n(cx - 16)} {n(cy + 30)} L{n(cx)} {n(cy + 48)} L{n(cx + 16)} {n(cy + 30)}"
    out = [rect(0, 0, PORTRAIT, PORTRAIT, sky),
           path(f"M0 {n(cy + 24)} Q{n(cx)} {n(cy + 4)} {PORTRAIT} {n(cy + 24)} V{PORTRAIT} H0 Z", "#FFFFFF",
                " fill-opacity='0.25'"),
           path(shoulders, shirt, stroke(OUTLINE, 3)),
           path(f"M{n(cx + 8)} {n(cy + 32)} Q{n(cx + sw - 6)} {n(cy + 38)} {n(cx + sw)} {PORTRAIT + 4} H{n(cx + 4)} Z",
                OUTLINE, " fill-opacity='0.22'"),
           path(collar, extra=stroke(trim, 5)), path(collar, extra=stroke(OUTLINE, 1.5)),
           path(f"M{n(cx - 13)} {n(cy + 30)} Q{n(cx)} {n(cy + 24)} {n(cx + 13)} {n(cy + 30)} L{n(cx)} {n(cy + 44)} Z",
                palette[3], stroke(OUTLINE, 1.5))]
    return "".join(out)


def portrait_frame():
    """The brass ring round a portrait, with its drop shadow; the inside is the portrait's."""
    r, c = PORTRAIT / 2, PORTRAIT / 2
    ring = f"M{n(c - r)} {n(c)} A{n(r)} {n(r)} 0 1 0 {n(c + r)} {n(c)} A{n(r)} {n(r)} 0 1 0 {n(c - r)} {n(c)} Z " \
           f"M{n(c - r + 5)} {n(c)} A{n(r - 5)} {n(r - 5)} 0 1 1 {n(c + r - 5)} {n(c)} " \
           f"A{n(r - 5)} {n(r - 5)} 0 1 1 {n(c - r + 5)} {n(c)} Z"
    # shadow and highlight are symmetric: the speaker box mirrors the portrait of a left speaker
    ra = r - 3.5
    return (circle(c, c + 3, r, "#000000", " fill-opacity='0.35'") + circle(c, c, r, OUTLINE)
            + circle(c, c, r - 2, BRASS["base"]) + circle(c, c, r - 5, OUTLINE)
            + path(f"M{n(c - ra * 0.6)} {n(c - ra * 0.8)} A{n(ra)} {n(ra)} 0 0 1 {n(c + ra * 0.6)} "
                   f"{n(c - ra * 0.8)}", extra=stroke(BRASS["hi"], 2))
            + path(ring, "none") + circle(c, c, r - 5, "none", stroke(BRASS["shadow"], 2)))


def portraits(lib):
    """PortraitUI, base Character: one stopped frame a portrait, labelled with its name."""
    heads = {who: speaker_head(lib, who) for who in SPEAKERS}
    count = len(PORTRAITS)
    layers = {"bust": [], "back": [], "face": [], "hair": []}
    for f, (label, who, mood, sky) in enumerate(PORTRAITS):
        head_parts, moods, hair, c, palette = heads[who]
        shape = lib.shape(f"portrait_{label.lower()}", (0, 0, PORTRAIT, PORTRAIT), bust(who, c, palette, sky))
        layers["bust"].append(key(f, shape=shape, duration=1))
        place = dict(x=PORTRAIT / 2 + 4, y=PORTRAIT / 2 - 10, scaleX=HEAD_SCALE, scaleY=HEAD_SCALE, duration=1)
        for i, part in enumerate(head_parts):
            layers.setdefault(f"head{i}", []).append(key(f, symbol=part, **place))
        layers["face"].append(key(f, symbol=moods[mood], **place))
        layers["hair"].append(key(f, symbol=hair, **place))
    # the sky, the shoulders and the head stay inside the ring: a mask of its inner disc over them
    disc = lib.shape("portrait_mask", (0, 0, PORTRAIT, PORTRAIT),
                     circle(PORTRAIT / 2, PORTRAIT / 2, PORTRAIT / 2 - 5, "#000000"))
    inside = [layers[k] for k in ("bust", "head0", "head1", "face", "hair")]
    frame = lib.shape("portrait_frame", (0, 0, PORTRAIT + 2, PORTRAIT + 4), portrait_frame())
    rim = lib.shape("portrait_rim", (0, 0, PORTRAIT, PORTRAIT),
                    circle(PORTRAIT / 2, PORTRAIT / 2, PORTRAIT / 2 - 5, "none", stroke(OUTLINE, 2.5)))
    lib.symbol("PortraitUI", {"base": "Character", "frames": count,
                              "labels": [[i, p[0]] for i, p in enumerate(PORTRAITS)],
                              "actions": [[i, "stop"] for i in range(count)],
                              "layers": [{"keys": [key(0, shape=frame, duration=count)]},
                                         {"mask": len(inside), "keys": [key(0, shape=disc, duration=count)]},
                                         *[{"keys": k} for k in inside],
                                         {"keys": [key(0, shape=rim, duration=count)]}]})


SPEAKER_W, SPEAKER_H = 160, 176   # a speaker box, in the speech box's speaker slots
# The shell's settings sign hangs over the top right corner of the stage, 88 wide from x 927 down to
# y 54: over the right speaker's slot. So the portrait stands smaller and lower in its box, wholly
# under the sign, its bottom behind the name plate. Both speakers stand alike, mirrored.
SPEAKER_PORTRAIT = 112
SPEAKER_PORTRAIT_Y = 50


def speaker_box(lib):
    """CharacterBoxUI: the portrait behind the top of a cloth name plate. LEFT faces right, towards
    the text that stands right of it; RIGHT faces left."""
    portraits(lib)
    w = SPEAKER_W
    plate = lib.shape("speaker_plate", (0, 0, w, 40), banner(14, 4, w - 28, 34))
    ui.readable("speaker name", CREAM, CLOTH["base"], 13)
    ui.fits("speaker name", w - 40, "body", 13, True,
            words("tutorial_characters_jorrik", "tutorial_characters_1", "tutorial_characters_2"))
    s = SPEAKER_PORTRAIT / PORTRAIT
    px, y = (w - SPEAKER_PORTRAIT) / 2, SPEAKER_PORTRAIT_Y
    lh = ui.text_box_height("body", 13, bold=True)
    portrait_keys = [key(0, name="character", symbol="PortraitUI", x=px + SPEAKER_PORTRAIT, y=y, scaleX=-s,
                         scaleY=s),
                     key(1, name="character", symbol="PortraitUI", x=px, y=y, scaleX=s, scaleY=s)]
    lib.symbol("CharacterBoxUI", {"base": "CharacterBox", "frames": 2, "labels": [[0, "LEFT"], [1, "RIGHT"]],
                                  "actions": [[0, "stop"], [1, "stop"]], "layers": [
        {"keys": portrait_keys},
        {"keys": [key(0, shape=plate, y=SPEAKER_H - 42, duration=2)]},
        {"keys": [key(0, name="nameField", x=20, y=SPEAKER_H - 42 + centred_text_y("body", 13, 20, True), duration=2,
                      filters=GLOW, text=text("body", 13, w - 40, lh, CREAM, "Coach Jorrik", bold=True))]},
    ]})


# The speech box: a timber band across the top of the screen, 192 high, with the two speaker slots at
# its ends and the coach's chalkboard between them. The tutorial places the video under it and the
# 3D scene half its height lower.
SPEECH_W, SPEECH_H = W, 192
BOARD = (176, 4, 672, 184)            # the chalkboard's frame
TEXT_AT = (200, 16)                   # the text zone, 620 by 160, inside the chalk
TEXT_W, TEXT_H = 620, 160
NEXT_AT = (800, 116)                  # the next button's slot: the arrow and the gong stand right of it
CLOSE_AT = (820, 0)                   # the quit button on the board's top right corner
CHALK = "#16120F"                     # dark enough for the red of the errors to read


def chalkboard(x, y, w, h):
    inner = (x + 14, y + 12, w - 28, h - 24)
    out = [timber_frame(x, y, w, h, 14, 10, seed=5), rect(*inner, CHALK, 4),
           rect(inner[0], inner[1], inner[2], 6, "#000000", 0, " fill-opacity='0.35'")]
    rnd = ui.Lcg(23)
    # old chalk, wiped: faint smears that stay well under the text's contrast
    for _ in range(7):
        sx, sy = rnd.next(inner[0] + 20, inner[0] + inner[2] - 120), rnd.next(inner[1] + 16, inner[1] + inner[3] - 16)
        out.append(path(f"M{n(sx)} {n(sy)} q40 -6 90 2", extra=stroke("#FFFFFF", 9) + " stroke-opacity='0.025'"))
    # the chalk's ledge along the bottom; its stick of chalk is the course's progress mark (below)
    out.append(rect(x + 10, y + h - 12, w - 20, 8, WOOD_DARK["hi"], 2, stroke(OUTLINE, 1.5)))
    return "".join(out)


# The course's progress along the ledge: a chalk line that code stretches from the ledge's left end
# (scaleX = the share of the course shown) and the stick of chalk that code slides to its end.
LEDGE_AT = (BOARD[0] + 51, BOARD[1] + BOARD[3] - 11)   # the stick's first place, clear of the corner's brass
LEDGE_W = BOARD[2] - 111                                 # its last, clear of the next button


def progress_mark(lib):
    line = lib.shape("speech_progress_line", (0, -1.5, LEDGE_W, 3),
                     rect(0, -1.5, LEDGE_W, 3, "#F4F0E6", 1.5, " fill-opacity='0.75'"))
    stick = lib.shape("speech_progress_stick", (-12, -4, 24, 7),
                      rect(-11, -3, 22, 5, "#F4F0E6", 2.5, stroke(OUTLINE, 1)))
    lib.symbol("SpeechProgressLine", {"base": "Sprite", "layers": [{"keys": [key(0, shape=line)]}]})
    lib.symbol("SpeechProgressStick", {"base": "Sprite", "layers": [{"keys": [key(0, shape=stick)]}]})


def planks(x, y, w, h):
    """The band's timber behind the speakers: wide planks with their grain, joints and pegs."""
    out = []
    rows = 4
    ph = h / rows
    for i in range(rows):
        py = y + i * ph
        out.append(rect(x, py, w, ph, ui.WOOD["base"] if i % 2 else ui.WOOD["hi"]))
        out.append(ui.wood_grain(x + 4, py + 3, w - 8, ph - 6, ui.WOOD["grain"], seed=i * 5 + 1, step=8))
        out.append(rect(x, py + ph - 2, w, 2, WOOD_DARK["shadow"]))
        out.append(rect(x, py, w, 1.5, "#FFFFFF", 0, " fill-opacity='0.12'"))
        for px in (x + 24 + (i % 2) * 40, x + w - 24 - (i % 2) * 40):
            out.append(circle(px, py + ph / 2, 2.6, WOOD_DARK["shadow"], stroke(OUTLINE, 1)))
    return "".join(out)


def speech_ui(lib):
    progress_mark(lib)
    band = lib.shape("speech_band", (0, 0, SPEECH_W, SPEECH_H),
                     rect(0, 0, SPEECH_W, SPEECH_H, OUTLINE)
                     + timber_frame(0, 0, SPEECH_W, SPEECH_H - 2, 8, 3, wood=ui.WOOD, seed=2, corners=False)
                     + planks(8, 8, SPEECH_W - 16, SPEECH_H - 18)
                     + rect(0, SPEECH_H - 6, SPEECH_W, 6, WOOD_DARK["shadow"])
                     + chalkboard(*BOARD))
    ui.readable("speech text", "#FFFFFF", CHALK, 16)
    ui.readable("speech errors", "#FF0000", CHALK, 16)
    holder = "Holder"
    lib.symbol("SpeechUI", {"base": "ArtworkInstanceContainer", "layers": [
        {"keys": [key(0, shape=band)]},
        {"keys": [key(0, name="leftSpeaker", symbol=holder, x=8, y=8)]},
        {"keys": [key(0, name="rightSpeaker", symbol=holder, x=SPEECH_W - 8 - SPEAKER_W, y=8)]},
        {"keys": [key(0, name="text", symbol=holder, x=TEXT_AT[0], y=TEXT_AT[1])]},
        {"keys": [key(0, name="nextButton", symbol=holder, x=NEXT_AT[0], y=NEXT_AT[1])]},
        {"keys": [key(0, name="closeButton", symbol="ui_kit:ButtonClose", x=CLOSE_AT[0], y=CLOSE_AT[1])]},
        {"keys": [key(0, name="progressLine", symbol="SpeechProgressLine", x=LEDGE_AT[0], y=LEDGE_AT[1],
                      scaleX=0.02)]},
        {"keys": [key(0, name="progressMark", symbol="SpeechProgressStick", x=LEDGE_AT[0], y=LEDGE_AT[1] - 2)]},
    ]})


ARROW_W, ARROW_H = 38, 60


def arrow_button(lib):
    """BasedGreenButtonLeftRight: the green arrow of the speech box, drawn pointing left and
    registered at its top right corner; the speech box mirrors it, so that it points right and
    stands right of its slot."""
    w, h = ARROW_W, ARROW_H

    def draw(st):
        pal = ui.FACES["grey"] if st == "Inactive" else ui.FACES["green"]
        pressed = st in ui.PRESSED
        dy = 2 if pressed else 0
        face_col = pal["over"] if st in ui.OVER else pal["base"]
        rim = "#9B9186" if st == "Inactive" else (BRASS["shadow"] if pressed else BRASS["base"])

        def arrow(inset, oy=0.0):
            # a signpost's board pointing left: the tip on the left, the square back on the right
            k = inset
            pts = [(-w + 1.5 + k * 1.7, h / 2), (-w * 0.5 + k * 0.4, 2 + k), (-1 - k, 2 + k), (-1 - k, h - 2 - k),
                   (-w * 0.5 + k * 0.4, h - 2 - k)]
            return "M" + " L".join(f"{n(x)} {n(y + oy)}" for x, y in pts) + " Z"
        out = []
        if not pressed:
            out.append(path(arrow(0, 3), "#000000", " fill-opacity='0.35'"))
        out.append(path(arrow(0, dy), OUTLINE, stroke(OUTLINE, 2)))
        out.append(path(arrow(2, dy), rim))
        out.append(path(arrow(4.5, dy), face_col))
        # the lower half in shadow, the upper edge lit from the top left
        out.append(path(f"M{n(-w + 9.5)} {n(h / 2 + dy)} H{n(-5.5)} V{n(h - 6.5 + dy)} H{n(-w * 0.5 + 1.8)} Z",
                        pal["shadow"]))
        if not pressed:
            out.append(path(f"M{n(-w + 11)} {n(h / 2 - 3 + dy)} L{n(-w * 0.5 + 2)} {n(9 + dy)} H{n(-8)}",
                            extra=stroke(pal["hi"], 2.2)))
        # a cream chevron on the board, so that it reads as "on" without its colour
        cream = "#D8D0C6" if st == "Inactive" else CREAM
        out.append(path(f"M{n(-12)} {n(h / 2 - 11 + dy)} L{n(-23)} {n(h / 2 + dy)} L{n(-12)} {n(h / 2 + 11 + dy)}",
                        extra=stroke(OUTLINE, 7.5)))
        out.append(path(f"M{n(-12)} {n(h / 2 - 11 + dy)} L{n(-23)} {n(h / 2 + dy)} L{n(-12)} {n(h / 2 + 11 + dy)}",
                        extra=stroke(cream, 4)))
        if st in ui.SELECTED:
            out.append(path(arrow(2, dy), "none", stroke(BRASS["hi"], 2)))
        body = "".join(out)
        return lib.shape(f"BasedGreenButtonLeftRight_{st}", (-w - 1, -1, w + 2, h + 5),
                         ui.dull(body) if st == "Inactive" else body)

    hit = lib.symbol("HitArrowLeft", {"base": "Sprite", "layers": [{"keys": [key(0, shape=lib.shape(
        "hit_arrow_left", (-w, 0, w, h), rect(-w, 0, w, h, "#000000", 0, " fill-opacity='0'")))]}]})
    return ui.state_clip(lib, "BasedGreenButtonLeftRight", "Button", draw, hit=hit)


GONG_D = 72


def gong_button(lib):
    """NewGongButton: the planning screen's brass gong in its timber frame, with the label "OK" on
    the disc; struck, its mallet swings in."""
    d = GONG_D
    x0 = ARROW_W / 2 - d / 2      # centred where the mirrored arrow stands

    def draw(st):
        pressed = st in ui.PRESSED
        off = st == "Inactive"
        dy = 2 if pressed else 0
        disc = "#9B9186" if off else (BRASS["hi"] if st in ui.OVER else BRASS["base"])
        body = (rect(x0 + 2, 4, d - 4, d - 2, "#000000", 8, " fill-opacity='0.3'") + rect(x0, 0, d, d - 4, OUTLINE, 8)
                + rect(x0 + 2, 2, d - 4, d - 8, ui.WOOD["base"], 7)
                + rect(x0 + 6, 6, d - 12, d - 16, WOOD_DARK["shadow"], 5)
                + path(f"M{n(x0 + d / 2)} 6 V12", extra=stroke(OUTLINE, 2)))
        cx, cy, r = x0 + d / 2, d / 2 - 1 + dy, 27
        body += circle(cx, cy, r + 1.8, OUTLINE) + circle(cx, cy, r, disc)
        body += circle(cx, cy, r * .78, "none", stroke(BRASS["shadow"] if not off else "#6A625B", 1.4))
        if not off:
            body += path(f"M{n(cx - r * .72)} {n(cy - r * .32)} A{n(r * .78)} {n(r * .78)} 0 0 1 {n(cx - r * .15)} "
                         f"{n(cy - r * .74)}", extra=stroke("#FFF3C0", 2.2))
        mx, my = (x0 + d - 9, d - 11) if not pressed else (x0 + d - 15, d - 19)
        body += path(f"M{n(mx)} {n(my)} L{n(mx + 8)} {n(my + 8)}", extra=stroke(OUTLINE, 4.5)) + path(
            f"M{n(mx)} {n(my)} L{n(mx + 8)} {n(my + 8)}", extra=stroke(ui.WOOD["hi"], 2.5))
        body += circle(mx - 1, my - 1, 5.5, OUTLINE) + circle(mx - 1, my - 1, 4, "#B04A3A")
        if pressed:  # the ring of the blow
            body += circle(cx, cy, r + 5, "none", stroke("#FFF3C0", 1.6) + " stroke-opacity='0.8'")
        return lib.shape(f"NewGongButton_{st}", (x0 - 6, -6, d + 12, d + 10), ui.dull(body) if off else body)

    lw, lh = 60, ui.text_box_height("body", 11, bold=True)
    frames = len(ui.STATES) + ui.CLICK_FRAMES
    dys = [0, 0, 2, 2, 0, 2, 2, 0]
    label = {"keys": [key(f, name="label", x=x0 + d / 2 - lw / 2, y=centred_text_y("body", 11, d / 2 - 1 + dys[f], True),
                          duration=1, text=text("body", 11, lw, lh, INK, "OK", bold=True)) for f in range(frames)]}
    ui.readable("gong label", INK, BRASS["base"], 11)
    ui.fits("gong label", lw, "body", 11, True, words("ok"))
    hit = lib.symbol("HitGong", {"base": "Sprite", "layers": [{"keys": [key(0, shape=lib.shape(
        "hit_gong", (x0, 0, d, d - 4), rect(x0, 0, d, d - 4, "#000000", 8, " fill-opacity='0'")))]}]})
    return ui.state_clip(lib, "NewGongButton", "Button", draw, layers=[label], hit=hit)


def speech_box(lib):
    """The tutorial's speech box, its next buttons and its speaker boxes."""
    speaker_box(lib)
    speech_ui(lib)
    arrow_button(lib)
    gong_button(lib)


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
