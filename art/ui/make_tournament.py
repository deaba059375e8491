#!/usr/bin/env python3
"""Writes tournament/library.json, the library "ui_tournament": the tournament screen (tabs, the
summary with its name or picker, stadium, rules, time gauge, countdown, rewards by threshold and the
mini ladder), the reward pictures, the three medals, the running-matches list, and the full ladder
with its slanted, overlapping lines and its search bar.

    art/ui/make_tournament.py            rewrite the file
    art/ui/make_tournament.py --check    fail when the committed file differs from what this script writes

It places the kit's buttons, selector and scroll bar and the home library's stadium thumbnail and
refresh button by reference. The screens keep left of x 612, where the chat panel stands.
"""

from __future__ import annotations

import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import make_home  # noqa: E402
import make_ui as ui  # noqa: E402
from make_ui import (BRASS, CLOTH, CREAM, INK, OUTLINE, PARCH, WOOD, WOOD_DARK, centred_text_y,  # noqa: E402
                     circle, key, n, path, rect, stroke, text, text_box_height)

PW, PH = 596, 500
REWARDS = ["G20_I10_C10", "G10_I10_C10", "G0_I5_C10", "G0_I0_C10", "G30_I20_C20", "G20_I20_C20", "G0_I15_C10",
           "G0_I10_C0", "KORVATH_LIFETIME_SUBSCRIPTION", "CANDELIS_FULL_PACK", "CANDELIS_STADIUM_CHARACTER",
           "CANDELIS_SIGIL_PALETTE", "CANDELIS_PALETTE", "VERDELL_FULL_PACK_WE", "VERDELL_CHARACTER_WE",
           "VERDELL_FULL_PACK", "VERDELL_STADIUM", "ZENTHAR_G20_I10_C10", "ZENTHAR_G10_I10_C10", "ZENTHAR_G0_I5_C10",
           "ZENTHAR_G0_I0_C10"]
MEDALS = {"Gold": ("#F2C94C", "#B8891E"), "Iron": ("#B9BDC6", "#7C808A"), "Copper": ("#D98A4E", "#9A5A2A")}


def medal(cx, cy, r, metal, value=None):
    face, rim = MEDALS[metal]
    out = (path(f"M{n(cx - r * 0.6)} {n(cy - r * 2.1)} L{n(cx)} {n(cy - r * 0.8)} L{n(cx + r * 0.6)} {n(cy - r * 2.1)}",
                "#3E7CC0", stroke(OUTLINE, 1))
           + circle(cx, cy, r, OUTLINE) + circle(cx, cy, r - 1.2, rim) + circle(cx, cy, r - 3, face)
           + path(f"M{n(cx - r * 0.45)} {n(cy - r * 0.2)} A{n(r * 0.5)} {n(r * 0.5)} 0 0 1 {n(cx + r * 0.2)} "
                  f"{n(cy - r * 0.5)}", extra=stroke("#FFFFFF", 1.2) + " stroke-opacity='0.7'"))
    return out


def ticket_icon(x, y, s):
    """A tournament ticket: a brass stub with a notch in each short side, a perforation and a star."""
    x0, x1, mid = x - 2, x + s + 2, y + s / 2
    y0, y1, r = mid - 6, mid + 6, 2.5
    body = (f"M{n(x0)} {n(y0)} H{n(x1)} V{n(mid - r)} A{n(r)} {n(r)} 0 0 0 {n(x1)} {n(mid + r)} V{n(y1)} "
            f"H{n(x0)} V{n(mid + r)} A{n(r)} {n(r)} 0 0 0 {n(x0)} {n(mid - r)} Z")
    cut = x0 + (x1 - x0) * 0.66
    sx, sy, sr = x0 + (cut - x0) / 2 + 0.5, mid, 3.2
    star = "M" + " L".join(
        f"{n(sx + (sr if i % 2 == 0 else sr * 0.45) * math.sin(i * math.pi / 5))} "
        f"{n(sy - (sr if i % 2 == 0 else sr * 0.45) * math.cos(i * math.pi / 5))}" for i in range(10)) + " Z"
    return (path(body, BRASS["base"], stroke(OUTLINE, 1.2))
            + path(f"M{n(cut)} {n(y0 + 2)} V{n(y1 - 2)}", extra=stroke(OUTLINE, 1) + " stroke-dasharray='1.5 1.5'")
            + path(star, CREAM)
            + path(f"M{n(cut + 2)} {n(mid - 2)} H{n(x1 - 2)} M{n(cut + 2)} {n(mid + 1.5)} H{n(x1 - 3)}",
                   extra=stroke(BRASS["hi"], 1.2)))


def medals(lib):
    for metal in MEDALS:
        lib.symbol(f"Medallon{metal}", {"base": "Sprite", "layers": [{"keys": [key(0, shape=lib.shape(
            f"Medallon{metal}_art", (0, -8, 18, 26), medal(9, 9, 8, metal)))]}]})


def reward_frames(lib):
    """Frame 1 shows nothing; each other frame is labelled with a reward's name: the medals it gives
    with their counts, or a parcel for a pack."""
    w, h = 128, 64
    frames = [lib.shape("Reward_none", (0, 0, w, h), "")]
    digits = text_box_height("body", 11, bold=True)
    layers_text = []
    for i, name in enumerate(REWARDS):
        body = rect(2, 2, w - 4, h - 4, WOOD_DARK["base"], 8) + rect(4, 4, w - 8, 3, WOOD_DARK["hi"], 1.5)
        parts = name.replace("ZENTHAR_", "").split("_")
        if parts[0].startswith("G") and len(parts) == 3:
            counts = [int(p[1:]) for p in parts]
            for j, (metal, count) in enumerate(zip(MEDALS, counts)):
                cx = 24 + j * 40
                body += medal(cx, 34, 11, metal) if count else circle(cx, 34, 10, "#5A4030")
            if name.startswith("ZENTHAR_"):
                body += path("M110 10 L113 17 L120 17 L114 21 L117 28 L110 24 L103 28 L106 21 L100 17 L107 17 Z",
                             BRASS["hi"], stroke(OUTLINE, 1))
            for j, count in enumerate(counts):
                layers_text.append((i + 1, 12 + j * 40, count))
        else:
            # a parcel with a ribbon, lettered with the pack's maker
            body += (rect(40, 18, 48, 38, CLOTH["base"], 4, stroke(OUTLINE, 2)) + rect(60, 18, 8, 38, BRASS["hi"])
                     + rect(40, 30, 48, 6, BRASS["hi"]) + circle(56, 16, 6, "none", stroke(BRASS["hi"], 3))
                     + circle(72, 16, 6, "none", stroke(BRASS["hi"], 3)))
        frames.append(lib.shape(f"Reward_{name.lower()}", (0, 0, w, h), body))
    keys = [key(f, shape=s) for f, s in enumerate(frames)]
    count_keys = []
    for f, x, count in layers_text:
        count_keys.append((f, x, count))
    layers = [{"keys": keys}]
    # the counts under the medals: each frame's own texts, so that no text carries over a frame change
    for f, x, count in count_keys:
        layers.append({"keys": [key(f, duration=1, x=x - 10, y=46,
                                    text=text("body", 11, 44, digits, CREAM, str(count), bold=True, constant=True))]})
    ui.readable("reward counts", CREAM, WOOD_DARK["base"], 11)
    lib.symbol("RewardVisual", {"base": "MovieClip", "frames": len(frames),
                                "labels": [[i + 1, nm] for i, nm in enumerate(REWARDS)],
                                "actions": ui.stop_all(range(len(frames))), "layers": layers})


def rewards_presenter(lib):
    th = text_box_height("body", 11, bold=True)
    names = ["first", "second", "third", "fourth"]
    layers = [{"keys": [key(0, shape=lib.shape("RewardsPresenter_art", (0, 0, 556, 96),
                                              rect(0, 0, 556, 96, PARCH["shadow"], 8)
                                              + rect(2, 2, 552, 92, "#E9D4A6", 7)))]}]
    for i, nm in enumerate(names):
        x = 8 + i * 138
        layers.append({"keys": [key(0, name=f"{nm}ThresholdTitleFieldInstance", x=x, y=4,
                                    text=text("body", 11, 128, th, INK, "Le vainqueur", bold=True))]})
        layers.append({"keys": [key(0, name=f"{nm}ThresholdRewardVisualInstance", symbol="RewardVisual", x=x,
                                    y=th + 4)]})
    ui.readable("reward titles", INK, "#E9D4A6", 11)
    lib.symbol("RewardsPresenterUI", {"base": "RewardsPresenter", "layers": layers})


def countdown(lib):
    w, h = 224, 150
    big = text_box_height("display", 26)
    small = text_box_height("body", 12)
    body = (rect(0, 0, w, h, OUTLINE, 10) + rect(2, 2, w - 4, h - 4, WOOD_DARK["base"], 9)
            + rect(12, 62, w - 24, 52, WOOD_DARK["shadow"], 6))
    ui.readable("countdown", CREAM, WOOD_DARK["base"], 12)
    lib.symbol("TournamentCountdownUI", {"base": "TournamentCountdown", "layers": [
        {"keys": [key(0, shape=lib.shape("Countdown_art", (0, 0, w, h), body))]},
        {"keys": [key(0, name="topFieldInstance", x=8, y=8, text=text("body", 12, w - 16, small, CREAM, "Il reste"))]},
        {"keys": [key(0, name="dayFieldInstance", x=8, y=26, text=text("body", 12, w - 16, small, BRASS["hi"],
                                                                       "2 jours", bold=True))]},
        {"keys": [key(0, name="andFieldInstance", x=8, y=42, text=text("body", 12, w - 16, small, CREAM, "et"))]},
        {"keys": [key(0, name="timeFieldInstance", x=12, y=centred_text_y("display", 26, 88),
                      text=text("display", 26, w - 24, big, BRASS["hi"], "03:12:45"))]},
        {"keys": [key(0, name="bottomFieldInstance", x=8, y=122, text=text("body", 12, w - 16, small, CREAM,
                                                                           "avant le début"))]},
    ]})


def mini_ladder(lib):
    w, h = 224, 26
    ui.colour_zone(lib, "MiniLadderGround", (0, 0, w, h), rect(0, 0, w, h, "#E8D8B0", 5))
    lh = text_box_height("body", 12, bold=True)
    y = centred_text_y("body", 12, h / 2, bold=True)
    lib.symbol("TournamentMiniLadderItemUI", {"base": "TournamentMiniLadderItem", "layers": [
        {"keys": [key(0, name="backgroundInstance", symbol="MiniLadderGround")]},
        {"keys": [key(0, name="rankFieldInstance", x=2, y=y, text=text("body", 12, 28, lh, INK, "1", bold=True))]},
        {"keys": [key(0, name="nicknameFieldInstance", x=30, y=y,
                      text=text("body", 12, 96, lh, INK, "Brindlewick", align="left", bold=True))]},
        {"keys": [key(0, name="eliminatedFieldInstance", x=126, y=y, text=text("body", 11, 40, lh, CLOTH["base"], ""))]},
        {"keys": [key(0, name="pointsFieldInstance", x=166, y=y,
                      text=text("body", 12, 54, lh, INK, "12 pts", align="right"))]},
        {"keys": [key(0, name="hitzone", symbol=ui.hit_symbol(lib, w, h))]},
    ]})
    layers = [{"keys": [key(0, shape=lib.shape("MiniLadder_art", (0, 0, w, 200),
                                              rect(0, 0, w, 200, OUTLINE, 10) + rect(2, 2, w - 4, 196, WOOD_DARK["base"], 9)))]}]
    for i in range(5):
        layers.append({"keys": [key(0, name=f"line{i}HolderInstance", symbol="MiniLadderHolder", x=0, y=8 + i * 30)]})
    lib.symbol("MiniLadderHolder", {"base": "PlaceHolder", "layers": [{"keys": [key(0, shape=lib.shape(
        "MiniLadderHolder_art", (0, 0, w, h), ""))]}]})
    layers.append({"keys": [key(0, name="fullLadderButtonInstance", symbol="ui_kit:ButtonSmall", x=w - 104, y=162)]})
    lib.symbol("TournamentMiniLadderUI", {"base": "TournamentMiniLadder", "layers": layers})


def ladder_line(lib):
    """One line of the full ladder: a slanted plate; the next line overlaps it by 22 pixels."""
    w, h = 352, 48
    slant = 12
    plate = f"M{slant} 0 H{w} L{w - slant} {h} H0 Z"
    ui.colour_zone(lib, "LadderPlateGround", (0, 0, w, h), path(plate, "#C0C0C0"))
    lh = text_box_height("body", 12, bold=True)
    y = 4 + centred_text_y("body", 12, 11, bold=True)
    layers = [
        {"keys": [key(0, shape=lib.shape("LadderLine_shadow", (0, 0, w, h + 2),
                                         path(f"M{slant} 2 H{w} L{w - slant} {h + 2} H0 Z", "#000000", " fill-opacity='0.3'")
                                         + path(plate, OUTLINE)))]},
        {"keys": [key(0, name="backgroundInstance", symbol="LadderPlateGround", x=1.5, y=1.5, scaleX=(w - 3) / w,
                      scaleY=(h - 3) / h)]},
        {"keys": [key(0, name="rankFieldInstance", x=12, y=y, text=text("body", 13, 34, lh, INK, "1", bold=True))]},
        {"keys": [key(0, name="nicknameFieldInstance", x=46, y=y,
                      text=text("body", 12, 108, lh, INK, "Brindlewick", align="left", bold=True))]},
        {"keys": [key(0, name="pointsFieldInstance", x=152, y=y, text=text("body", 12, 50, lh, INK, "12 pts"))]},
        {"keys": [key(0, name="eliminatedFieldInstance", x=200, y=y,
                      text=text("body", 11, 36, lh, CLOTH["shadow"], ""))]},
        # A podium's reward has a count and a medal for each of three tokens, all on one row.
        {"keys": [key(0, name="rewardFieldInstance", x=236, y=y,
                      text=text("body", 11, 128, text_box_height("body", 11), INK, "", align="left"))]},
    ]
    lib.symbol("TournamentLadderLineUI", {"base": "TournamentLadderLine", "layers": layers})


def full_ladder(lib):
    vh = 340
    lib.symbol("LadderItemsMask", {"base": "Sprite", "layers": [{"keys": [key(0, shape=lib.shape(
        "LadderItemsMask_art", (0, 0, 520, vh), rect(0, 0, 520, vh, "#FFFFFF")))]}]})
    lib.symbol("LadderItemsHolder", {"base": "PlaceHolder", "layers": [{"keys": [key(0, shape=lib.shape(
        "LadderItemsHolder_art", (0, 0, 4, 4), ""))]}]})
    lib.symbol("TournamentLadderScrollableListUI", {"base": "TournamentLadderScrollableList", "layers": [
        {"mask": 1, "keys": [key(0, name="itemsMaskInstance", symbol="LadderItemsMask")]},
        {"keys": [key(0, name="itemsHolderInstance", symbol="LadderItemsHolder")]},
    ]})
    lib.symbol("ScrollListHolder", {"base": "PlaceHolder", "layers": [{"keys": [key(0, shape=lib.shape(
        "ScrollListHolder_art", (0, 0, 4, 4), ""))]}]})
    fh = text_box_height("body", 13)
    th = text_box_height("body", 12, bold=True)
    lib.symbol("TournamentLadderSearchBarUI", {"base": "TournamentLadderSearchBar", "layers": [
        {"keys": [key(0, shape=lib.shape("SearchBar_art", (0, 0, 556, 44),
                                         rect(0, 0, 556, 44, OUTLINE, 8) + rect(2, 2, 552, 40, WOOD_DARK["base"], 7)
                                         + rect(120, 6, 180, 32, OUTLINE, 6) + ui.parchment(122, 8, 176, 28, 4)))]},
        {"keys": [key(0, name="titleFieldInstance", x=8, y=centred_text_y("body", 12, 22, bold=True),
                      text=text("body", 12, 108, th, CREAM, "Chercher", align="right", bold=True))]},
        {"keys": [key(0, name="searchFieldInstance", x=128, y=centred_text_y("body", 13, 22),
                      text=text("body", 13, 164, fh, INK, "", align="left", input=True, maxChars=16))]},
        {"keys": [key(0, name="searchButtonInstance", symbol="ui_kit:ButtonSmall", x=306, y=6)]},
        {"keys": [key(0, name="myPositionButtonInstance", symbol="ui_kit:ButtonSmall", x=450, y=6)]},
    ]})
    board = (rect(3, 5, PW - 3, PH - 2, "#000000", 12, " fill-opacity='0.4'") + ui.timber_frame(0, 0, PW, PH, 12, 10, seed=13)
             + ui.parchment(12, 12, PW - 24, PH - 24, 4))
    tl = text_box_height("display", 17)
    lib.symbol("TournamentLadderUI", {"base": "TournamentLadder", "layers": [
        {"keys": [key(0, symbol="ui_home:HomeYardScene")]},
        {"keys": [key(0, symbol="ui_home:HomeColumnShade")]},
        {"keys": [key(0, shape=lib.shape("FullLadderBoard_art", (0, 0, PW, PH + 4), board), x=8, y=88)]},
        {"keys": [key(0, name="titleFieldInstance", x=24, y=100,
                      text=text("display", 17, 460, tl, "#7A2A20", "Coupe ouverte - 07/03/2026", align="left"))]},
        {"keys": [key(0, name="backButtonInstance", symbol="ui_kit:ButtonSmall", x=500, y=44)]},
        {"keys": [key(0, name="refreshButtonInstance", symbol="TournamentRefreshButtonUI", x=460, y=45)]},
        {"keys": [key(0, name="searchBarInstance", symbol="TournamentLadderSearchBarUI", x=28, y=128)]},
        {"keys": [key(0, name="scrollableListHolderInstance", symbol="ScrollListHolder", x=36, y=180)]},
        {"keys": [key(0, name="scrollBarInstance", symbol="ui_kit:ScrollBar296", x=564, y=180)]},
        {"keys": [key(0, name="rewardsPresenterInstance", symbol="RewardsPresenterUI", x=28, y=480, scaleX=0.96,
                      scaleY=0.96)]},
    ]})


def screen(lib):
    lib.symbol("TournamentMatchesDropDownListUI", {"base": "TournamentMatchesDropDownList", "layers": [
        {"keys": [key(0, name="listSprite", symbol="ui_kit:ItemSelectorListUIWide")]},
        {"keys": [key(0, name="openButtonSprite", symbol="ui_kit:SelectorOpenButton")]}]})
    # as wide as the wide list's lines: a full name or two nicknames
    iw, ih = 344, 24

    def item(st):
        over = st in ui.OVER or st == "Click"
        sel = st in ui.SELECTED
        body = rect(0, 0, iw, ih, BRASS["hi"] if over else "#E7CF8F", 4) if over or sel else ""
        if sel:
            body += rect(0, 0, 5, ih, OUTLINE, 2) + rect(0, 1, 4, ih - 2, CLOTH["base"], 2)
        return lib.shape(f"TournamentListItem_{st}", (0, 0, iw, ih), body + rect(4, ih - 1, iw - 8, 1, PARCH["shadow"]))
    ilh = text_box_height("body", 12)
    label_keys = [key(f, name="label", x=10, y=centred_text_y("body", 12, ih / 2),
                      text=text("body", 12, iw - 16, ilh, INK, "Coupe ouverte - 07/03/2026", align="left"),
                      **({"color": {"mul": [1, 1, 1, 0.55]}} if st == "Inactive" else {}))
                  for f, st in enumerate(ui.FRAME_STATES)]
    ui.state_clip(lib, "TournamentListItemUI", "TournamentListItem", item, glow=False, hit=ui.hit_symbol(lib, iw, ih),
                  layers=[{"keys": label_keys}])
    nb = text_box_height("display", 17)
    body12 = text_box_height("body", 12)
    board = (rect(3, 5, PW - 3, PH - 2, "#000000", 12, " fill-opacity='0.4'") + ui.timber_frame(0, 0, PW, PH, 12, 10, seed=12)
             + ui.parchment(12, 12, PW - 24, PH - 24, 4))
    lib.shape("TournamentBoard_art", (0, 0, PW, PH + 4), board)
    lib.symbol("TournamentNameBanner", {"base": "Sprite", "layers": [{"keys": [key(0, shape=lib.shape(
        "TournamentNameBanner_art", (0, 0, 556, 40), ui.banner(0, 0, 556, 40)))]}]})
    gw = 320
    lib.symbol("TournamentTimeGaugeUI", {"base": "TimeGauge", "layers": [
        {"keys": [key(0, shape=lib.shape("TournamentGauge_art", (0, 0, gw, 32),
                                         ui.timber_frame(0, 0, 56, 32, border=5, r=8, corners=False, seed=2)
                                         + rect(5, 5, 46, 22, WOOD_DARK["base"], 4)
                                         + ui.timber_frame(gw - 56, 0, 56, 32, border=5, r=8, corners=False, seed=4)
                                         + rect(gw - 51, 5, 46, 22, WOOD_DARK["base"], 4)
                                         + rect(60, 6, gw - 120, 20, OUTLINE, 10)
                                         + rect(62, 8, gw - 124, 16, WOOD_DARK["shadow"], 8)))]},
        {"keys": [key(0, name="timeProgressBarSprite", symbol="ui_kit:TimeGaugeBar", x=64, y=10,
                      scaleX=(gw - 128) / 192.0)]},
        {"keys": [key(0, name="startTimeLabel", symbol="ui_kit:TimeGauge_startLabel")]},
        {"keys": [key(0, name="endTimeLabel", symbol="ui_kit:TimeGauge_endLabel", x=gw - 56)]},
        {"keys": [key(0, name="roundsProgressionFieldInstance", x=0, y=34,
                      text=text("body", 12, gw, body12, INK, "Manche 1 sur 2", bold=True))]},
    ]})
    cx, cy = 8, 88  # the content's place: the board's
    content = [
        {"keys": [key(0, name="tournamentNameBackgroundInstance", symbol="TournamentNameBanner", x=20, y=20)]},
        {"keys": [key(0, name="tournamentNameFieldInstance", x=28, y=20 + centred_text_y("display", 17, 20),
                      text=text("display", 17, 540, nb, CREAM, "Coupe ouverte - 07/03/2026"))]},
        {"keys": [key(0, name="timeGaugeInstance", symbol="TournamentTimeGaugeUI", x=20, y=70)]},
        {"keys": [key(0, name="stadiumPreviewInstance", symbol="ui_home:StadiumPreviewUI", x=20, y=130)]},
        # one line under the preview, as wide as the column: long names would run into the rules
        {"keys": [key(0, name="stadiumNameFieldInstance", x=20, y=206,
                      text=text("body", 12, 316, text_box_height("body", 12, bold=True), INK, "La ferme", bold=True,
                                align="left"))]},
        {"keys": [key(0, name="stadiumRulesFieldInstance", x=140, y=128,
                      text=text("body", 11, 196, 100, INK, "", align="left", multiline=True, wrap=True))]},
        {"keys": [key(0, name="tournamentRulesFieldInstance", x=20, y=232,
                      text=text("body", 12, 316, 52, INK, "", align="left", multiline=True, wrap=True))]},
        {"keys": [key(0, name="participantCountInstance", x=352, y=70,
                      text=text("body", 12, 224, body12, INK, "12 joueurs", bold=True))]},
        {"keys": [key(0, name="tournamentCoutdownInstance", symbol="TournamentCountdownUI", x=352, y=96)]},
        {"keys": [key(0, name="miniLadderHolderInstance", symbol="MiniLadderPlace", x=352, y=96)]},
        {"keys": [key(0, name="rewardsPresenterInstance", symbol="RewardsPresenterUI", x=20, y=292)]},
        {"keys": [key(0, name="playButtonInstance", symbol="ui_kit:ButtonMain", x=PW - 196, y=PH - 80)]},
        # the picker comes last: its list opens over the summary
        {"keys": [key(0, name="tournamentListInstance", symbol="ui_kit:ItemSelectorUIWide", x=20, y=24)]},
    ]
    lib.symbol("MiniLadderPlace", {"base": "PlaceHolder", "layers": [{"keys": [key(0, shape=lib.shape(
        "MiniLadderPlace_art", (0, 0, 4, 4), ""))]}]})
    lib.symbol("TournamentContent", {"base": "Sprite", "layers": content})
    lib.symbol("TournamentUI", {"base": "Tournament", "layers": [
        {"keys": [key(0, symbol="ui_home:HomeYardScene")]},
        {"keys": [key(0, symbol="ui_home:HomeColumnShade")]},
        {"keys": [key(0, shape="TournamentBoard_art", x=cx, y=cy)]},
        {"keys": [key(0, name="runningTournamentButtonInstance", symbol="ui_kit:TabButton", x=cx + 20, y=cy - 30)]},
        {"keys": [key(0, name="pastTournamentButtonInstance", symbol="ui_kit:TabButton", x=cx + 152, y=cy - 30)]},
        {"keys": [key(0, name="futureTournamentButtonInstance", symbol="ui_kit:TabButton", x=cx + 284, y=cy - 30)]},
        {"keys": [key(0, name="contentInstance", symbol="TournamentContent", x=cx, y=cy)]},
        {"keys": [key(0, name="helpButtonInstance", symbol="ui_kit:ButtonHelp", x=16, y=12)]},
        {"keys": [key(0, name="refreshButtonInstance", symbol="TournamentRefreshButtonUI", x=56, y=12)]},
        {"keys": [key(0, name="ticketsButtonInstance", symbol="TicketsButton", x=96, y=12)]},
        {"keys": [key(0, name="backButtonInstance", symbol="ui_kit:ButtonSmall", x=500, y=12)]},
        {"keys": [key(0, name="runningTournamentMatchesListInstance", symbol="TournamentMatchesDropDownListUI",
                      x=208, y=12)]},
    ]})


def make_tournament():
    lib = ui.Lib("ui_tournament")
    ui.empty(lib)
    make_home.refresh_button(lib, "TournamentRefreshButtonUI", "TournamentRefreshButton")
    # the tickets held: a ticket beside the count
    ui.button(lib, "TicketsButton", 96, 32, ui.FACES["wood"], label_size=12, icon=ticket_icon, sample="x2")
    medals(lib)
    reward_frames(lib)
    rewards_presenter(lib)
    countdown(lib)
    mini_ladder(lib)
    ladder_line(lib)
    full_ladder(lib)
    screen(lib)
    return lib


def main():
    return ui.write_or_check({os.path.join(HERE, "tournament", "library.json"): ui.serialise(make_tournament().json())},
                             "make_tournament.py", sys.argv[1:])


if __name__ == "__main__":
    sys.exit(main())
