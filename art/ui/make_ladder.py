#!/usr/bin/env python3
"""Writes ladder/library.json, the library "ui_ladder": the ladder screen (its tab strip, six
ranking lines, the league and sub-league selectors with their lines, the paging arrows around the
position field, the nickname search) over the home screen's yard.

    art/ui/make_ladder.py            rewrite the file
    art/ui/make_ladder.py --check    fail when the committed file differs from what this script writes

It places the kit's buttons and selector panels and the home library's club card and league cube by
reference. The screen keeps left of x 612, where the chat panel stands. Standard library only.
"""

from __future__ import annotations

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import make_ui as ui  # noqa: E402
from make_ui import (BRASS, CLOTH, CREAM, FACES, INK, OUTLINE, PARCH, WOOD, WOOD_DARK, centred_text_y,  # noqa: E402
                     key, n, path, rect, stroke, text, text_box_height)

PW, PH = 596, 424  # the board under the tabs
LINE_W, LINE_H, LINE_STEP = 556, 44, 48
LINES_Y = 62  # first line, in board space


def arrow_icon(double, left):
    """One or two brass chevrons pointing left or right, for the paging buttons."""
    def draw(cx, cy, r):
        s = -1 if left else 1
        out = ""
        offsets = (-r * 0.35, r * 0.35) if double else (0,)
        for dx in offsets:
            x0 = cx + dx - s * r * 0.3
            d = f"M{n(x0)} {n(cy - r * 0.55)} L{n(x0 + s * r * 0.55)} {n(cy)} L{n(x0)} {n(cy + r * 0.55)}"
            out += path(d, extra=stroke(OUTLINE, 4.2)) + path(d, extra=stroke(BRASS["hi"], 2.2))
        return out
    return draw


def tabs(lib):
    """Three frames, one for each active tab; the active one is a parchment flag joined to the board,
    the others timber flags behind it."""
    tw, th = 128, 32

    def flag(name, active):
        body = (rect(0, 0, tw, th + 6, OUTLINE, 6)
                + (ui.parchment(2, 2, tw - 4, th + 4, 5) if active
                   else rect(2, 2, tw - 4, th + 2, WOOD["base"], 5) + rect(2, th - 4, tw - 4, 6, WOOD["shadow"])))
        return lib.symbol(name, {"base": "Sprite", "layers": [{"keys": [key(0, shape=lib.shape(
            name + "_art", (0, 0, tw, th + 6), body))]}]})
    for kind in ("Active", "Idle"):
        flag(f"LadderTabFlag{kind}", kind == "Active")
    labels = ["first", "second", "third"]
    layers = []
    for t, child in enumerate(("generalTabSprite", "tournamentTabSprite", "guildTabSprite")):
        layers.append({"keys": [key(0, duration=3, name=child, symbol="LadderTabFlagIdle", x=20 + t * (tw + 4))]})
    # each frame lays the parchment flag over its own tab
    layers.append({"keys": [key(f, symbol="LadderTabFlagActive", x=20 + f * (tw + 4)) for f in range(3)]})
    lib.symbol("LadderTabsUI", {"base": "LadderTabs", "frames": 3, "labels": [[i, s] for i, s in enumerate(labels)],
                                "actions": ui.stop_all(range(3)), "layers": layers})


def ladder_line(lib):
    """One ranking line: a tinted plate (podium, stripes, own row), the rank on a brass disc, the sigil,
    the nickname, the club, the record and the score."""
    w, h = LINE_W, LINE_H
    ui.colour_zone(lib, "LadderLineGround", (0, 0, w, h), rect(0, 0, w, h, "#C0C0C0", 6))
    lib.symbol("LadderLineBackground", {"base": "Sprite", "layers": [
        {"keys": [key(0, shape=lib.shape("LadderLine_rim", (0, 0, w, h + 2),
                                         rect(0, 2, w, h, "#000000", 6, " fill-opacity='0.25'")
                                         + rect(0, 0, w, h, OUTLINE, 6)))]},
        {"keys": [key(0, name="colorableShape", symbol="LadderLineGround", x=1.5, y=1.5, scaleX=(w - 3) / w,
                      scaleY=(h - 3) / h)]},
        {"keys": [key(0, shape=lib.shape("LadderLine_gloss", (0, 0, w, h),
                                         rect(4, 3, w - 8, h / 2 - 4, "#FFFFFF", 4, " fill-opacity='0.22'")
                                         + rect(48, 6, 1.5, h - 12, OUTLINE, 0, " fill-opacity='0.35'")))]},
    ]})
    big = text_box_height("display", 18)
    name_h = text_box_height("body", 13, bold=True)
    small = text_box_height("body", 12)
    mid = h / 2
    for what, size, bold in (("ladder rank", 18, False), ("ladder nickname", 13, True), ("ladder club", 12, False), ("ladder record", 11, False)):
        ui.readable(what, INK, "#F7DCB6", size)
        ui.readable(what + " on stripe", INK, "#E3F1B2", size)
        ui.readable(what + " on own row", INK, "#ACEDEF", size)
        ui.readable(what + " on silver", INK, "#E8E8E8", size)
        ui.readable(what + " on bronze", INK, "#FF8C4D", size)
    lib.symbol("LadderLineUI", {"base": "LadderLine", "layers": [
        {"keys": [key(0, name="backgroundSprite", symbol="LadderLineBackground")]},
        {"keys": [key(0, name="orderNumberField", x=2, y=centred_text_y("display", 18, mid),
                      text=text("display", 18, 46, big, INK, "12"))]},
        # the sigil of the club art is about 120 units tall, centred on its registration point
        {"keys": [key(0, name="blasonSprite", symbol=ui.empty(lib), x=70, y=mid, scaleX=0.31, scaleY=0.31)]},
        {"keys": [key(0, name="accountNameField", x=92, y=centred_text_y("body", 13, mid, bold=True),
                      text=text("body", 13, 150, name_h, INK, "Brindlewick", align="left", bold=True))]},
        {"keys": [key(0, name="teamNameField", x=244, y=centred_text_y("body", 12, mid),
                      text=text("body", 12, 132, small, INK, "Thistledown Owls", align="left"))]},
        {"keys": [key(0, name="gradeField", x=376, y=centred_text_y("body", 12, mid),
                      text=text("body", 12, 4, small, INK, ""))]},
        {"keys": [key(0, name="statsField", x=378, y=centred_text_y("body", 11, mid),
                      text=text("body", 11, 108, small, INK, "17 W / 2 D / 8 L"))]},
        {"keys": [key(0, name="totalScoreField", x=486, y=centred_text_y("body", 12, mid, bold=True),
                      text=text("body", 12, 66, name_h, INK, "1140 pts", align="right", bold=True))]},
        {"keys": [key(0, name="hitzone", symbol=ui.hit_symbol(lib, w, h))]},
    ]})


def selectors(lib):
    """A league line of the list (cube and label), and the selector: its cube beside the kit's
    open button, the kit's list panel under it."""
    iw, ih = 176, 28

    def item(st):
        over = st in ui.OVER or st == "Click"
        sel = st in ui.SELECTED
        body = ""
        if over or sel:
            body += rect(0, 0, iw, ih, BRASS["hi"] if over else "#E7CF8F", 4)
        if sel:
            body += rect(0, 0, 5, ih, OUTLINE, 2) + rect(0, 1, 4, ih - 2, CLOTH["base"], 2)
        body += rect(4, ih - 1, iw - 8, 1, PARCH["shadow"])
        return lib.shape(f"LeagueLine_{st}", (0, 0, iw, ih), body)
    lh = text_box_height("body", 12)
    frames = len(ui.STATES) + ui.CLICK_FRAMES
    label_keys = [key(f, name="label", x=34, y=centred_text_y("body", 12, ih / 2),
                      text=text("body", 12, iw - 40, lh, INK, "Ligue Houblon", align="left"),
                      **({"color": {"mul": [1, 1, 1, 0.55]}} if st == "Inactive" else {}))
                  for f, st in enumerate(ui.FRAME_STATES)]
    cube = [key(0, duration=frames, name="iconSprite", symbol="ui_home:LeagueCubeUI", x=8, y=3, scaleX=0.5,
                scaleY=0.5)]
    ui.state_clip(lib, "LeagueLineUI", "LeagueLine", item, glow=False, hit=ui.hit_symbol(lib, iw, ih),
                  layers=[{"keys": cube}, {"keys": label_keys}])
    lib.symbol("LeagueSelectorUI", {"base": "LeagueSelector", "layers": [
        {"keys": [key(0, name="iconSprite", symbol="ui_home:LeagueCubeUI", x=0, y=-5, scaleX=0.9, scaleY=0.9)]},
        {"keys": [key(0, name="listSprite", symbol="ui_kit:ItemSelectorListUI", x=42)]},
        {"keys": [key(0, name="openButtonSprite", symbol="ui_kit:SelectorOpenButton", x=42)]},
    ]})


def well(lib, name, w, h):
    """A parchment well in a timber rim, behind a text field the player types into."""
    return lib.symbol(name, {"base": "Sprite", "layers": [{"keys": [key(0, shape=lib.shape(
        name + "_art", (0, 0, w, h), rect(0, 0, w, h, OUTLINE, 6) + rect(2, 2, w - 4, h - 4, WOOD["base"], 5)
        + ui.parchment(4, 4, w - 8, h - 8, 3)))]}]})


def plate(lib, name, w, h):
    """The dark strip that carries a box's label and its controls."""
    return lib.symbol(name, {"base": "Sprite", "layers": [{"keys": [key(0, shape=lib.shape(
        name + "_art", (0, 0, w, h + 2), rect(0, 2, w, h, "#000000", 8, " fill-opacity='0.3'")
        + rect(0, 0, w, h, OUTLINE, 8) + rect(2, 2, w - 4, h - 4, WOOD_DARK["base"], 7)
        + rect(4, 4, w - 8, 2, WOOD_DARK["hi"], 1)))]}]})


def panel(lib):
    board = (rect(3, 5, PW - 3, PH - 2, "#000000", 12, " fill-opacity='0.4'")
             + ui.timber_frame(0, 0, PW, PH, 12, 10, seed=11) + ui.parchment(12, 12, PW - 24, PH - 24, 4)
             + path(f"M24 {LINES_Y - 8} H{PW - 24}", extra=stroke(PARCH["shadow"], 1.5))
             + path(f"M24 {LINES_Y + 6 * LINE_STEP + 4} H{PW - 24}", extra=stroke(PARCH["shadow"], 1.5)))
    lib.shape("LadderBoard_art", (0, 0, PW, PH + 4), board)
    for nm, icon in (("FastPreviousButton", arrow_icon(True, True)), ("PreviousButton", arrow_icon(False, True)),
                     ("NextButton", arrow_icon(False, False)), ("FastNextButton", arrow_icon(True, False))):
        ui.round_button(lib, f"Ladder{nm}", 30, FACES["wood"], icon)
    bx, by = 8, 156  # the board on the screen
    nav_y = by + LINES_Y + 6 * LINE_STEP + 14
    well(lib, "LadderGotoWell", 120, 32)
    plate(lib, "LadderGotoPlate", 272, 44)
    well(lib, "LadderSearchWell", 156, 32)
    plate(lib, "LadderSearchPlate", 280, 44)
    field_h = text_box_height("body", 13)
    label_h = text_box_height("body", 12, bold=True)
    ui.readable("ladder search label", CREAM, WOOD_DARK["base"], 12)
    gx = bx + 16
    sx = bx + 296
    layers = [
        {"keys": [key(0, symbol="ui_home:HomeYardScene")]},
        {"keys": [key(0, symbol="ui_home:HomeColumnShade")]},
        {"keys": [key(0, name="clubCardSprite", symbol="ui_home:MyClubCardUI", x=8, y=8)]},
        {"keys": [key(0, name="backButtonSprite", symbol="ui_kit:ButtonSmall", x=500, y=44)]},
        {"keys": [key(0, name="ladderTabsSprite", symbol="LadderTabsUI", x=bx, y=by - 30)]},
        {"keys": [key(0, shape="LadderBoard_art", x=bx, y=by)]},
        {"keys": [key(0, name="generalTabButtonSprite", symbol="ui_kit:TabButton", x=bx + 20, y=by - 30)]},
        {"keys": [key(0, name="tournamentTabButtonSprite", symbol="ui_kit:TabButton", x=bx + 152, y=by - 30)]},
        {"keys": [key(0, name="guildTabButtonSprite", symbol="ui_kit:TabButton", x=bx + 284, y=by - 30)]},
    ]
    for i in range(6):
        layers.append({"keys": [key(0, name=f"line{i}Sprite", symbol="LadderLineUI", x=bx + 20,
                                    y=by + LINES_Y + i * LINE_STEP)]})
    layers += [
        # the position box: four arrows around the editable position
        {"keys": [key(0, name="gotoItemBoxSprite", symbol="LadderGotoPlate", x=gx, y=nav_y)]},
        {"keys": [key(0, name="fastPreviousItemButtonSprite", symbol="LadderFastPreviousButton", x=gx + 6,
                      y=nav_y + 6)]},
        {"keys": [key(0, name="previousItemButtonSprite", symbol="LadderPreviousButton", x=gx + 40, y=nav_y + 6)]},
        {"keys": [key(0, name="gotoItemFieldBoxSprite", symbol="LadderGotoWell", x=gx + 76, y=nav_y + 6)]},
        {"keys": [key(0, name="gotoItemField", x=gx + 82, y=nav_y + 6 + centred_text_y("body", 13, 16),
                      text=text("body", 13, 108, field_h, INK, "12 - 17", input=True, maxChars=12))]},
        {"keys": [key(0, name="nextItemButtonSprite", symbol="LadderNextButton", x=gx + 202, y=nav_y + 6)]},
        {"keys": [key(0, name="fastNextItemButtonSprite", symbol="LadderFastNextButton", x=gx + 236, y=nav_y + 6)]},
        # the search box
        {"keys": [key(0, name="searchPlayerBoxSprite", symbol="LadderSearchPlate", x=sx, y=nav_y)]},
        {"keys": [key(0, name="searchPlayerLabelField", x=sx + 8, y=nav_y + centred_text_y("body", 12, 22, bold=True),
                      text=text("body", 12, 104, label_h, CREAM, "Chercher", align="right", bold=True))]},
        {"keys": [key(0, name="searchPlayerFieldBoxSprite", symbol="LadderSearchWell", x=sx + 114, y=nav_y + 6)]},
        {"keys": [key(0, name="searchPlayerNameField", x=sx + 120, y=nav_y + 6 + centred_text_y("body", 13, 16),
                      text=text("body", 13, 144, field_h, INK, "", align="left", input=True, maxChars=16))]},
        # the selectors and the see-my-place button above the lines; the selectors come last so that
        # their lists open over everything
        {"keys": [key(0, name="seeMyPlaceButtonSprite", symbol="ui_kit:ButtonSmall", x=bx + PW - 20 - 96,
                      y=by + 16)]},
        {"keys": [key(0, name="subleagueSelectorSprite", symbol="LeagueSelectorUI", x=bx + 250, y=by + 16)]},
        {"keys": [key(0, name="leagueSelectorSprite", symbol="LeagueSelectorUI", x=bx + 16, y=by + 16)]},
    ]
    lib.symbol("LadderPanelUI", {"base": "LadderPanel", "layers": layers})


def make_ladder():
    lib = ui.Lib("ui_ladder")
    ui.empty(lib)
    tabs(lib)
    ladder_line(lib)
    selectors(lib)
    panel(lib)
    return lib


def main():
    return ui.write_or_check({os.path.join(HERE, "ladder", "library.json"): ui.serialise(make_ladder().json())},
                             "make_ladder.py", sys.argv[1:])


if __name__ == "__main__":
    sys.exit(main())
