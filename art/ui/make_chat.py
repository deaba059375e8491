#!/usr/bin/env python3
"""Writes chat/library.json, the chat panel's skins (library ui_chat), from the kit's drawing pieces.

    art/ui/make_chat.py            rewrite the file
    art/ui/make_chat.py --check    fail when the committed file differs from what this script writes

The panel sits at the top right of the 1024 by 600 stage (x 621, y 5), above every screen that has
chat: a timber frame round a dark well of lines, a strip of four channel cubes on its left, and the
input line below with the channel button, whose list of channels drops down under it.
"""

from __future__ import annotations

import os
import sys

import make_ui as ui
from make_ui import (BRASS, CREAM, FACES, OUTLINE, WOOD, WOOD_DARK, Lib, centred_text_y, circle, key, path,
                     rect, stroke, text, text_box_height)

HERE = os.path.dirname(os.path.abspath(__file__))

W, H = 300, 234                    # the panel; the system menu's sign hangs right of it
LIST_X, LIST_Y, LIST_W, LIST_H = 42, 10, 224, 176
INPUT_Y, INPUT_H = 194, 30
CUBE = 18                          # a channel cube, drawn in a box of CUBE by CUBE
SELECTOR_W, SELECTOR_LINE_H = 200, 24


def star_points(cx, cy, outer, inner, points=5):
    import math
    pts = []
    for i in range(points * 2):
        r = outer if i % 2 == 0 else inner
        a = -math.pi / 2 + i * math.pi / points
        pts.append(f"{ui.n(cx + r * math.cos(a))} {ui.n(cy + r * math.sin(a))}")
    return "M" + " L".join(pts) + " Z"


def star_zone(lib, name, size):
    """A five-pointed star in a neutral cream that code tints with the channel's colour."""
    c = size / 2
    body = (path(star_points(c, c + 1, c, c * 0.45), OUTLINE)
            + path(star_points(c, c, c - 1.6, c * 0.45 - 0.8), "#E8E0D0"))
    return ui.colour_zone(lib, name, (0, 0, size, size + 1), body)


def star_holder(lib, zone):
    """The star's container: code reaches the zone as "star.color"."""
    name = zone + "Holder"
    if name not in lib.symbols:
        lib.symbol(name, {"base": "Sprite", "layers": [{"keys": [key(0, name="color", symbol=zone)]}]})
    return name


def panel_frame(lib):
    body = (rect(2, 4, W - 2, H - 1, "#000000", 12, " fill-opacity='0.35'")
            + ui.timber_frame(0, 0, W, H, border=8, r=10, seed=11)
            + rect(8, 8, W - 16, H - 16, WOOD_DARK["base"], 4)
            # the well of lines, set into the board
            + rect(LIST_X - 2, LIST_Y - 2, LIST_W + 4, LIST_H + 4, OUTLINE, 5)
            + rect(LIST_X, LIST_Y, LIST_W, LIST_H, "#1E140D", 4)
            + path(f"M{LIST_X} {LIST_Y + LIST_H - 3} V{LIST_Y + 3} Q{LIST_X} {LIST_Y} {LIST_X + 3} {LIST_Y}"
                   f" H{LIST_X + LIST_W - 3}", extra=stroke("#000000", 2) + " stroke-opacity='0.6'")
            # the cube strip's groove
            + rect(10, LIST_Y, 29, LIST_H, WOOD_DARK["shadow"], 6)
            + rect(12, LIST_Y + 2, 3, LIST_H - 4, WOOD_DARK["hi"], 1.5, " fill-opacity='0.5'"))
    for rx, ry in ((6, 6), (W - 6, 6), (6, H - 6), (W - 6, H - 6)):
        body += ui.rivet(rx, ry)
    return lib.shape("ChatPanel_frame", (0, 0, W, H + 3), body)


# What each channel kind's cube shows, so that the strip reads without hovering: info "i", the
# general talk's speech bubble, the match's ball, the spectators' eye. Frames are labelled by kind.
def _icon_info():
    return circle(9, 5.6, 1.4, OUTLINE) + rect(7.9, 7.9, 2.2, 6.2, OUTLINE, 1)


def _icon_general():
    return (rect(5, 5.4, 8.4, 5.8, OUTLINE, 1.6) + path("M6.4 10.6 L6 13.6 L9.2 10.6 Z", OUTLINE)
            + "".join(circle(x, 8.3, 0.75, "#D8D0C6") for x in (7.1, 9.2, 11.3)))


def _icon_match():
    """The game's ball, seams and all, in silhouette."""
    return (circle(9, 9.4, 3.9, OUTLINE)
            + path("M7.6 6.1 C8.7 7.9 8.7 10.9 7.6 12.7 M10.4 6.1 C9.3 7.9 9.3 10.9 10.4 12.7", "none",
                   stroke("#D8D0C6", 0.8)))


def _icon_spectators():
    return (path("M3.8 9.4 Q9 3.6 14.2 9.4 Q9 15.2 3.8 9.4 Z", OUTLINE)
            + circle(9, 9.4, 1.9, "#D8D0C6") + circle(9, 9.4, 0.9, OUTLINE))


CHANNEL_ICONS = ((100, _icon_info), (2, _icon_general), (3, _icon_match), (6, _icon_spectators))


def channel_icons(lib):
    keys = [key(f, shape=lib.shape(f"ChannelIcon_{kind}", (0, 0, CUBE, CUBE), draw()))
            for f, (kind, draw) in enumerate(CHANNEL_ICONS)]
    return lib.symbol("ChannelIcons", {"base": "MovieClip", "frames": len(CHANNEL_ICONS),
                                       "labels": [[f, f"kind{kind}"] for f, (kind, _) in enumerate(CHANNEL_ICONS)],
                                       "actions": ui.stop_all(range(len(CHANNEL_ICONS))),
                                       "layers": [{"keys": keys}]})


def check_box(lib):
    """A channel cube: dull and shut when the channel kind is hidden, lit with a brass rim when shown."""
    zone = ui.colour_zone(lib, "ChannelCube_color", (0, 0, CUBE, CUBE), (
        path(f"M{CUBE / 2} 1 L{CUBE - 2} {CUBE * 0.28} V{CUBE * 0.74} L{CUBE / 2} {CUBE - 1} L2 {CUBE * 0.74}"
             f" V{CUBE * 0.28} Z", "#D8D0C6")))
    shade = lib.shape("ChannelCube_shade", (0, 0, CUBE, CUBE), (
        path(f"M{CUBE / 2} {CUBE / 2 + 1} L{CUBE - 2} {CUBE * 0.28} V{CUBE * 0.74} L{CUBE / 2} {CUBE - 1} Z",
             "#000000", " fill-opacity='0.28'")
        + path(f"M{CUBE / 2} {CUBE / 2 + 1} L2 {CUBE * 0.28} L{CUBE / 2} 1 L{CUBE - 2} {CUBE * 0.28} Z",
               "#FFFFFF", " fill-opacity='0.22'")))
    outline = f"M{CUBE / 2} 1 L{CUBE - 2} {CUBE * 0.28} V{CUBE * 0.74} L{CUBE / 2} {CUBE - 1} L2 {CUBE * 0.74} V{CUBE * 0.28} Z"
    rim_off = lib.shape("ChannelCube_rim_off", (-2, -2, CUBE + 4, CUBE + 4),
                        path(outline, "none", stroke(OUTLINE, 2)))
    rim_on = lib.shape("ChannelCube_rim_on", (-3, -3, CUBE + 6, CUBE + 6),
                       path(outline, "none", stroke(OUTLINE, 3.4)) + path(outline, "none", stroke(BRASS["hi"], 1.6)))
    # the tick of a shown kind sits on a brass badge at the cube's left point, clear of the kind's
    # picture and of the neighbouring cubes, which lie above and below it
    bx, by = 2, CUBE / 2
    tick_path = f"M{bx - 1.9} {by} L{bx - 0.5} {by + 1.4} L{bx + 1.9} {by - 1.5}"
    tick = lib.shape("ChannelCube_tick", (bx - 5, by - 5, 10, 10),
                     circle(bx, by, 3.8, BRASS["hi"], stroke(OUTLINE, 1.3))
                     + path(tick_path, "none", stroke(OUTLINE, 1.5)))
    lib.symbol("ChannelCube", {"base": "Sprite", "layers": [
        {"keys": [key(0, name="color", symbol=zone)]},
        {"keys": [key(0, shape=shade)]},
        {"keys": [key(0, name="icon", symbol=channel_icons(lib))]}]})
    lib.symbol("ChannelCheckBoxUI", {"base": "ChannelCheckBox", "frames": 2,
                                     "labels": [[0, "Normal"], [1, "Selected"]], "actions": ui.stop_all(range(2)),
                                     "layers": [
        {"keys": [key(0, duration=2, name="cube", symbol="ChannelCube")]},
        {"keys": [key(0, shape=rim_off, color={"mul": [1, 1, 1, 1]}),
                  key(1, shape=rim_on, filters=[{"glow": {"color": ui.GLOW, "alpha": 0.7, "blurX": 5,
                                                          "blurY": 5, "strength": 1.3}}])]},
        {"keys": [key(1, shape=tick)]},
        {"keys": [key(0, duration=2, name="hitzone", symbol=ui.hit_symbol(lib, CUBE, CUBE))]}]})


def channel_button(lib):
    """A square brass-rimmed button holding the star of the channel the input writes to."""
    s = INPUT_H
    zone = star_zone(lib, "ChannelStar", 20)
    holder = star_holder(lib, zone)

    def draw(st):
        pressed = st in ui.PRESSED
        pal = FACES["grey"] if st == "Inactive" else FACES["wood"]
        col = pal["over"] if st in ui.OVER else pal["base"]
        dy = 1 if pressed else 0
        body = (rect(0, dy, s, s, OUTLINE, 6) + rect(2, dy + 2, s - 4, s - 4, BRASS["base"], 5)
                + rect(4, dy + 4, s - 8, s - 8, col, 4) + rect(4, dy + s / 2, s - 8, s / 2 - 4, pal["shadow"], 4))
        return lib.shape(f"ChannelButton_{st}", (0, 0, s, s + 1), body)

    frames = len(ui.STATES) + ui.CLICK_FRAMES
    star = {"keys": [key(f, name="star", symbol=holder, x=5, y=4 + (1 if ui.FRAME_STATES[f] in ui.PRESSED else 0))
                     for f in range(frames)]}
    ui.state_clip(lib, "ChannelButtonUI", "ChannelButton", draw, layers=[star],
                  hit=ui.hit_symbol(lib, s, s), glow=True)


def selector(lib):
    """The channel list: parchment lines under the button, each with its channel's star."""
    zone = star_zone(lib, "ChannelLineStar", 14)
    holder = star_holder(lib, zone)
    w, h = SELECTOR_W, SELECTOR_LINE_H
    lh = text_box_height("body", 12, bold=True)

    def draw(st):
        over = st in ui.OVER + ui.PRESSED
        ground = "#F7E9C6" if over else ui.PARCH["base"]
        body = rect(0, 0, w, h, ground) + rect(0, h - 1, w, 1, ui.PARCH["shadow"])
        if over:
            body += rect(0, 0, 4, h, BRASS["base"])
        return lib.shape(f"ChannelSelectorLine_{st}", (0, 0, w, h), body)

    frames = len(ui.STATES) + ui.CLICK_FRAMES
    ui.readable("channel list", ui.INK, ui.PARCH["base"], 12)
    ui.fits("channel list line", w - 40, "body", 12, True,
            ["Allgemein FR (/g)", "Zuschauer (/s)", "Turnier (/t)", "Espectadores (/s)", "Administration (/ad)",
             # the hint of an empty list, "chat_channel_list_empty"
             "↑ Cochez un canal", "↑ Tick a channel first", "↑ Hake einen Kanal an", "↑ Marca un canal"])
    ui.state_clip(lib, "ChannelSelectorLineUI", "ChannelSelectorLine", draw, glow=False,
                  hit=ui.hit_symbol(lib, w, h), layers=[
        {"keys": [key(0, duration=frames, name="star", symbol=holder, x=10, y=(h - 15) / 2)]},
        {"keys": [key(0, duration=frames, name="label", x=32, y=centred_text_y("body", 12, h / 2, bold=True),
                      text=text("body", 12, w - 40, lh, ui.INK, "Général FR (/g)", align="left", bold=True))]}])
    frame = lib.shape("ChannelSelector_background", (-6, -6, w + 12, 6 * h + 14),
                      rect(-4, -2, w + 8, 6 * h + 8, "#000000", 6, " fill-opacity='0.35'")
                      + rect(-5, -5, w + 10, 6 * h + 10, OUTLINE, 6)
                      + rect(-3, -3, w + 6, 6 * h + 6, BRASS["base"], 5)
                      + rect(-1, -1, w + 2, 6 * h + 2, ui.PARCH["shadow"], 3))
    lib.symbol("ChannelSelector_Background", {"base": "Sprite", "layers": [{"keys": [key(0, shape=frame)]}],
                                              "scale9": [0, 8, w, 6 * h - 16]})
    lib.symbol("ChannelSelector_Slot", {"base": "Sprite"})
    lib.symbol("ChannelSelector_Lines", {"base": "Sprite"})
    lib.symbol("ChannelSelectorUI", {"base": "ChannelSelector", "layers": [
        {"keys": [key(0, name="slot", symbol="ChannelSelector_Slot")]},
        {"keys": [key(0, name="background", symbol="ChannelSelector_Background")]},
        {"keys": [key(0, name="placeholder", symbol="ChannelSelector_Lines")]}]})


def chat_line(lib):
    """The input line: the channel button, then a dark well where the typed text shows light."""
    x, w = LIST_X, LIST_W + 26
    well = lib.shape("ChatInput_well", (0, 0, w, INPUT_H),
                     rect(0, 0, w, INPUT_H, OUTLINE, 6) + rect(2, 2, w - 4, INPUT_H - 4, WOOD["shadow"], 5)
                     + rect(4, 4, w - 8, INPUT_H - 8, "#1E140D", 3))
    ui.readable("chat input", "#FFFFFF", "#1E140D", 12)
    lh = text_box_height("body", 12)
    lib.symbol("ChatLineUI", {"base": "ChatLine", "layers": [
        {"keys": [key(0, shape=well, x=x)]},
        {"keys": [key(0, name="inputFieldInstance", x=x + 8, y=centred_text_y("body", 12, INPUT_H / 2),
                      text=text("body", 12, w - 16, lh, "#FFFFFF", "", align="left", input=True, maxChars=300))]},
        {"keys": [key(0, name="channelButtonInstance", symbol="ChannelButtonUI", x=10)]},
        {"keys": [key(0, name="channelSelectorInstance", symbol="ChannelSelectorUI", x=10, y=INPUT_H + 8)]}]})


def make_chat():
    lib = Lib("ui_chat")
    check_box(lib)
    channel_button(lib)
    selector(lib)
    chat_line(lib)
    frame = panel_frame(lib)
    ui.readable("chat lines", "#E0E0E0", "#1E140D", 12)
    lib.symbol("ChannelStrip", {"base": "Sprite"})
    lib.symbol("ChatUI", {"base": "Chat", "layers": [
        {"keys": [key(0, shape=frame)]},
        {"keys": [key(0, name="contentFieldInstance", x=LIST_X, y=LIST_Y, text=text(
            "body", 12, LIST_W, LIST_H, "#E0E0E0", "", align="left", multiline=True, wrap=True))]},
        {"keys": [key(0, name="scrollBarInstance", symbol=f"ui_kit:ScrollBar{LIST_H}", x=LIST_X + LIST_W + 2, y=LIST_Y)]},
        {"keys": [key(0, name="canal_placeholder", symbol="ChannelStrip", x=11, y=LIST_Y + 2)]},
        {"keys": [key(0, name="chatLineInstance", symbol="ChatLineUI", y=INPUT_Y)]}]})
    return lib


def outputs():
    lib = make_chat()
    ui.check_text()
    return {os.path.join(HERE, "chat", "library.json"): ui.serialise(lib.json())}


def main():
    return ui.write_or_check(outputs(), "make_chat.py", sys.argv[1:])


if __name__ == "__main__":
    sys.exit(main())
