#!/usr/bin/env python3
"""Writes club/library.json, the library "ui_club": the club screen (the club selection of a new
account and the club editor draw on the same symbol), its colour grids, the palette line of the
palette selector, the sigil pickers' items and open buttons, and the three selector lists; and the
character editor's screen and pickers (make_brellumer_editor.py), which share the grids and lists.

    art/ui/make_club.py            rewrite the file
    art/ui/make_club.py --check    fail when the committed file differs from what this script writes

It stands on the home screen's yard (ui_home) and uses the kit's buttons by reference. Content
stays left of x 612: the chat panel covers the rest. Standard library only.
"""

from __future__ import annotations

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import make_ui as ui  # noqa: E402
from make_ui import (BRASS, CLOTH, CREAM, FACES, INK, OUTLINE, PARCH, WOOD, WOOD_DARK, circle, centred_text_y,  # noqa: E402
                     key, n, path, rect, stroke, text, text_box_height)

CELL, CELL_GAP = 16, 1      # a colour cell of the screen
MINI, MINI_GAP = 7, 1       # a colour cell of a palette line
LINES, LINE_LENGTH = 3, 16
TICK_GROUND = "#BFBB91"     # the tick colour code gives every cell, drawn here for the previews


# ---------------------------------------------------------------------------------------------
# Colour cells and grids


def colour_cell(lib, name, s, rim):
    """A check box whose box is the colour (zone "background") and whose tick marks the chosen one
    (zone "tick"). The chosen cell also wears a brass ring, so the choice reads on any colour."""
    ground = ui.colour_zone(lib, f"{name}Ground", (1, 1, s - 2, s - 2), rect(1, 1, s - 2, s - 2, "#8A8A8A", 2))
    tick = ui.colour_zone(lib, f"{name}Tick", (s * 0.2, s * 0.2, s * 0.6, s * 0.6),
                          path(ui.icon_tick_path(s * 0.2, s * 0.2, s * 0.6), TICK_GROUND))
    edge = lib.shape(f"{name}_edge", (0, 0, s, s), rect(0.5, 0.5, s - 1, s - 1, "none", 2.5, stroke(OUTLINE, 1)))
    over = lib.shape(f"{name}_over", (-2, -2, s + 4, s + 4),
                     rect(-1, -1, s + 2, s + 2, "none", 3, stroke(BRASS["hi"], 1.6)))
    ring = lib.shape(f"{name}_ring", (-rim - 1, -rim - 1, s + 2 * rim + 2, s + 2 * rim + 2),
                     rect(-rim, -rim, s + 2 * rim, s + 2 * rim, OUTLINE, 3.5)
                     + rect(-rim + 1, -rim + 1, s + 2 * rim - 2, s + 2 * rim - 2, BRASS["hi"], 3))
    tick_line = lib.shape(f"{name}_tickLine", (s * 0.1, s * 0.1, s * 0.8, s * 0.8),
                          path(ui.icon_tick_path(s * 0.2, s * 0.2, s * 0.6), "none", stroke(OUTLINE, max(1.2, s * 0.16))))
    layers = [
        {"keys": [key(0, duration=2), key(2, duration=2, shape=ring)]},
        {"keys": [key(0, duration=4, name="background", symbol=ground)]},
        {"keys": [key(0, duration=4, shape=edge)]},
        {"keys": [key(0), key(1, shape=over), key(2), key(3, shape=over)]},
        {"keys": [key(0, duration=2), key(2, duration=2, shape=tick_line)]},
        {"keys": [key(0, duration=2), key(2, duration=2, name="tick", symbol=tick)]},
        {"keys": [key(0, duration=4, name="hitzone", symbol=ui.hit_symbol(lib, s, s))]},
    ]
    return lib.symbol(name, {"base": "CheckBox", "frames": 4,
                             "labels": [[0, "Normal"], [1, "NormalOver"], [2, "Selected"], [3, "SelectedOver"]],
                             "actions": ui.stop_all(range(4)), "layers": layers})


def colour_grid(lib, name, cell, s, gap):
    layers = []
    for line in range(LINES):
        for p in range(LINE_LENGTH):
            layers.append({"keys": [key(0, name=f"cell_{line + 1}_{p + 1}", symbol=cell,
                                        x=p * (s + gap), y=line * (s + gap))]})
    return lib.symbol(name, {"base": "ColorGrid", "layers": layers})


# ---------------------------------------------------------------------------------------------
# The palette line and the sigil pickers' pieces


PALETTE_W, PALETTE_H = 250, 40


def palette_line(lib):
    w, h = PALETTE_W, PALETTE_H

    def draw(st):
        over = st in ui.OVER or st == "Click"
        sel = st in ui.SELECTED
        body = rect(0, 0, w, h, "#F6E9C8" if not over else BRASS["hi"], 4)
        if sel:
            body += rect(0, 0, 5, h, OUTLINE, 2) + rect(0, 1, 4, h - 2, CLOTH["base"], 2)
        body += rect(4, h - 1, w - 8, 1, PARCH["shadow"])
        return lib.shape(f"PaletteLine_{st}", (0, 0, w, h), body)

    lh = text_box_height("body", 12, bold=True)
    mini_w = LINE_LENGTH * (MINI + MINI_GAP)
    name_w = w - mini_w - 44
    layers = [
        {"keys": [key(0, duration=len(ui.STATES) + ui.CLICK_FRAMES, name="availabilityIndicatorSprite",
                      symbol="ui_home:ItemAvailabilityIndicatorUI", x=6, y=9)]},
        {"keys": [key(0, duration=len(ui.STATES) + ui.CLICK_FRAMES, name="nameField", x=32,
                      y=centred_text_y("body", 12, h / 2, bold=True),
                      text=text("body", 12, name_w, lh, INK, "Forge", align="left", bold=True))]},
        {"keys": [key(0, duration=len(ui.STATES) + ui.CLICK_FRAMES, name="colorGrid", symbol="ColorGridMiniUI",
                      x=w - mini_w - 4, y=(h - 3 * (MINI + MINI_GAP)) / 2)]},
    ]
    ui.readable("palette name", INK, "#F6E9C8", 12)
    ui.state_clip(lib, "PaletteLineUI", "PaletteLine", draw, glow=False, hit=ui.hit_symbol(lib, w, h), layers=layers)


TILE_W, TILE_H = 76, 66


def blason_tile(lib):
    """A sigil part on a parchment tile, its availability badge in the corner."""
    w, h = TILE_W, TILE_H

    def draw(st):
        over = st in ui.OVER or st == "Click"
        body = (rect(0, 0, w, h, OUTLINE, 6) + rect(2, 2, w - 4, h - 4, BRASS["hi"] if over else BRASS["base"], 5)
                + ui.parchment(4, 4, w - 8, h - 8, 4))
        return lib.shape(f"BlasonTile_{st}", (0, 0, w, h), body)

    frames = len(ui.STATES) + ui.CLICK_FRAMES
    layers = [
        {"keys": [key(0, duration=frames, name="sigilContainerSprite", symbol=ui.empty(lib), x=w / 2, y=h / 2 + 1,
                      scaleX=0.5, scaleY=0.5)]},
        {"keys": [key(0, duration=frames, name="availabilityIndicatorSprite",
                      symbol="ui_home:ItemAvailabilityIndicatorUI", x=w - 24, y=3)]},
    ]
    ui.state_clip(lib, "BlasonAvailabilityUI", "SigilAvailability", draw, hit=ui.hit_symbol(lib, w, h), layers=layers)


def shield_path(cx, cy, s):
    return (f"M{n(cx - s)} {n(cy - s)} H{n(cx + s)} V{n(cy)} Q{n(cx + s)} {n(cy + s * 0.9)} {n(cx)} {n(cy + s * 1.25)} "
            f"Q{n(cx - s)} {n(cy + s * 0.9)} {n(cx - s)} {n(cy)} Z")


def star_path(cx, cy, r):
    import math
    pts = []
    for i in range(10):
        rr = r if i % 2 == 0 else r * 0.45
        a = math.radians(-90 + i * 36)
        pts.append(f"{n(cx + rr * math.cos(a))} {n(cy + rr * math.sin(a))}")
    return "M" + " L".join(pts) + " Z"


def open_blason_button(lib):
    """The open button of a sigil picker: a parted shield (backgrounds) or a star (charges)."""
    w, h = 64, 48
    cx, cy = 26, 20
    shield = lib.shape("OpenBlason_background", (cx - 14, cy - 14, 28, 32),
                       path(shield_path(cx, cy, 11), CREAM, stroke(OUTLINE, 2))
                       + path(f"M{n(cx - 11)} {n(cy - 11)} L{n(cx + 11)} {n(cy + 6)} V{n(cy)} Q{n(cx + 11)} "
                              f"{n(cy + 9.9)} {n(cx)} {n(cy + 13.75)} Q{n(cx - 11)} {n(cy + 9.9)} {n(cx - 11)} {n(cy)} Z",
                              CLOTH["base"])
                       + path(shield_path(cx, cy, 11), "none", stroke(OUTLINE, 2)))
    star = lib.shape("OpenBlason_charge", (cx - 14, cy - 14, 28, 28),
                     path(star_path(cx, cy + 1, 12), BRASS["hi"], stroke(OUTLINE, 2)))
    lib.symbol("OpenBlasonIcon", {"base": "MovieClip", "frames": 2, "labels": [[0, "charge"], [1, "background"]],
                                  "actions": ui.stop_all(range(2)),
                                  "layers": [{"keys": [key(0, shape=star), key(1, shape=shield)]}]})
    frames = len(ui.STATES) + ui.CLICK_FRAMES
    chevron = lib.shape("OpenBlason_chevron", (44, 12, 16, 16), ui.icon_chevron(44, 12, 16, BRASS["hi"], "up"))
    ui.button(lib, "OpenBlasonSelectorButtonUI", w, h, FACES["wood"], base="OpenBlasonSelectorButton", label=False,
              extra_layers=[{"keys": [key(0, duration=frames, name="iconSprite", symbol="OpenBlasonIcon")]},
                            {"keys": [key(0, duration=frames, shape=chevron)]}])


def selector_list(lib, name, content_w, content_h, bar, open_w, open_h):
    """A selector's panel with its four corners, sized for its items; the kit's pieces inside."""
    pw, ph = content_w + 56, content_h + 64
    mask = lib.shape(f"{name}_mask", (0, 0, content_w, content_h), rect(0, 0, content_w, content_h, "#FFFFFF"))
    lib.symbol(f"{name}Mask", {"base": "Sprite", "layers": [{"keys": [key(0, shape=mask)]}]})
    # a clear ground under the items, so that the wheel scrolls between them too
    ground = lib.shape(f"{name}_ground", (0, 0, content_w, content_h),
                       rect(0, 0, content_w, content_h, "#000000", 0, " fill-opacity='0'"))
    lib.symbol(f"{name}Content", {"base": "ScrollContent", "layers": [
        {"keys": [key(0, shape=ground)]},
        {"mask": 1, "keys": [key(0, name="contentMask", symbol=f"{name}Mask")]},
        {"keys": [key(0, name="container", symbol=ui.empty(lib))]}]})
    panel = lib.shape(f"{name}_panel", (0, 0, pw, ph + 3),
                      rect(2, 4, pw - 2, ph - 1, "#000000", 10, " fill-opacity='0.35'")
                      + ui.timber_frame(0, 0, pw, ph, border=10, r=10, seed=7)
                      + ui.parchment(10, 36, pw - 20, ph - 46, 3)
                      + rect(10, 10, pw - 20, 26, WOOD_DARK["base"], 3) + rect(10, 34, pw - 20, 2, BRASS["base"]))
    lib.symbol(f"{name}Panel", {"base": "Sprite", "layers": [{"keys": [key(0, shape=panel)]}]})
    places = {"TOP_LEFT": (0, open_h + 4), "BOTTOM_LEFT": (0, -ph - 4),
              "TOP_RIGHT": (open_w - pw, open_h + 4), "BOTTOM_RIGHT": (open_w - pw, -ph - 4)}
    order = ["TOP_LEFT", "BOTTOM_LEFT", "TOP_RIGHT", "BOTTOM_RIGHT"]
    tl = text_box_height("body", 13, bold=True)
    layers = [{"keys": [key(0, duration=4, name="closeLayerSprite", symbol="ui_kit:SelectorCloseLayer")]},
              {"keys": [key(i, symbol=f"{name}Panel", x=places[s][0], y=places[s][1]) for i, s in enumerate(order)]},
              {"keys": [key(i, name="titleField", x=places[s][0] + 14, y=places[s][1] + 12,
                            text=text("body", 13, pw - 28, tl, CREAM, "Palette", bold=True))
                        for i, s in enumerate(order)]},
              {"keys": [key(i, name="scrollContentSprite", symbol=f"{name}Content", x=places[s][0] + 14,
                            y=places[s][1] + 44) for i, s in enumerate(order)]},
              {"keys": [key(i, name="scrollbarSprite", symbol=bar, x=places[s][0] + pw - 38,
                            y=places[s][1] + 44) for i, s in enumerate(order)]}]
    return lib.symbol(name, {"base": "ItemSelectorList", "frames": 4, "labels": [[i, s] for i, s in enumerate(order)],
                             "actions": ui.stop_all(range(4)), "layers": layers})


def selectors(lib):
    palette_list = selector_list(lib, "PaletteSelectorListUI", PALETTE_W, 176, "ui_kit:ScrollBar176", 192, 32)
    lib.symbol("PaletteSelectorUI", {"base": "ItemSelector", "layers": [
        {"keys": [key(0, name="listSprite", symbol=palette_list)]},
        {"keys": [key(0, name="openButtonSprite", symbol="ui_kit:SelectorOpenButton")]}]})
    # backgrounds three to a line in cells of 110, charges four to a line in cells of 80 by 70
    sigil_list = selector_list(lib, "SigilSelectorListUI", 332, 192, "ui_kit:ScrollBar192", 64, 48)
    lib.symbol("SigilSelectorUI", {"base": "ItemSelector", "layers": [
        {"keys": [key(0, name="listSprite", symbol=sigil_list)]},
        {"keys": [key(0, name="openButtonSprite", symbol="OpenBlasonSelectorButtonUI")]}]})


# ---------------------------------------------------------------------------------------------
# The club screen


def round_arrow(lib, name, direction):
    return ui.round_button(lib, name, 32, FACES["wood"],
                           lambda cx, cy, r: ui.icon_chevron(cx - r, cy - r, 2 * r, BRASS["hi"], direction))


def row_icons():
    """Pictograms before the three grids: a shirt (main colour), a parted square (alternate), a
    star (sigil colour)."""
    shirt = path("M6 4 L10 2 Q12 5 14 2 L18 4 L21 9 L18 11 L17 9 V20 H7 V9 L6 11 L3 9 Z", CREAM, stroke(OUTLINE, 1.6))
    parted = (rect(4, 4, 16, 16, CREAM, 2, stroke(OUTLINE, 1.6)) + path("M5 19 L19 5 V17 Q19 19 17 19 Z", INK)
              + rect(4, 4, 16, 16, "none", 2, stroke(OUTLINE, 1.6)))
    star = path(star_path(12, 12.5, 9), BRASS["hi"], stroke(OUTLINE, 1.6))
    return shirt, parted, star


def club_editor(lib):
    W, H = 612, 600
    top = (rect(11, 13, 590, 92, "#000000", 10, " fill-opacity='0.35'") + ui.timber_frame(8, 8, 596, 92, 10, 10, seed=3)
           + ui.parchment(18, 40, 576, 52, 3) + rect(18, 18, 576, 22, WOOD_DARK["base"], 3))
    # the name well
    top += (rect(150, 44, 250, 26, OUTLINE, 5) + rect(152, 46, 246, 22, WOOD["base"], 4)
            + rect(154, 48, 242, 18, WOOD_DARK["shadow"], 3))
    bottom = (rect(11, 331, 590, 266, "#000000", 10, " fill-opacity='0.35'")
              + ui.timber_frame(8, 326, 596, 266, 12, 10, seed=4)
              + rect(20, 338, 572, 24, WOOD_DARK["shadow"], 4)
              + ui.parchment(20, 366, 268, 136, 3) + ui.parchment(296, 366, 296, 136, 3))
    shirt, parted, star = row_icons()
    icons = (f"<g transform='translate(302 406)'>{shirt}</g><g transform='translate(302 446)'>{parted}</g>"
             f"<g transform='translate(302 472)'>{star}</g>")
    # the sigil's plinth
    bottom += circle(84, 436, 50, PARCH["shadow"]) + circle(84, 436, 46, "#F6E9C8")
    lib.shape("ClubEditorTop_art", (8, 8, 596, 96), top)
    lib.shape("ClubEditorBottom_art", (8, 326, 596, 270), bottom + icons)
    # the explanation's plaque over the yard while no club is shown
    plaque = (rect(83, 131, 450, 140, "#000000", 8, " fill-opacity='0.3'") + rect(80, 128, 452, 140, OUTLINE, 8)
              + rect(82, 130, 448, 136, BRASS["base"], 7) + ui.parchment(86, 134, 440, 128, 5))
    lib.shape("ClubEditorExplain_art", (80, 128, 456, 146), plaque)
    lib.symbol("ClubEditorExplainPlaque", {"base": "Sprite", "layers": [{"keys": [key(0, shape="ClubEditorExplain_art")]}]})

    th = text_box_height("display", 15, bold=True)
    bh = text_box_height("body", 13)
    sh = text_box_height("body", 12)
    prev = round_arrow(lib, "ClubArrowPrev", "left")
    nxt = round_arrow(lib, "ClubArrowNext", "right")
    lib.symbol("ClubSelectorUI", {"base": "Sprite", "layers": [
        {"keys": [key(0, name="prevButton", symbol=prev, x=0, y=0)]},
        {"keys": [key(0, name="teamIndicatorField", x=36, y=centred_text_y("body", 13, 16, bold=True),
                      text=text("body", 13, 116, bh, INK, "Club 1 / 3", bold=True))]},
        {"keys": [key(0, name="nextButton", symbol=nxt, x=156, y=0)]}]})
    glow = [{"glow": {"color": OUTLINE, "alpha": 0.8, "blurX": 3, "blurY": 3, "strength": 2}}]
    role_w = 136
    layers = [
        {"keys": [key(0, symbol="ui_home:HomeYardScene")]},
        {"keys": [key(0, shape="ClubEditorTop_art")]},
        {"keys": [key(0, name="titleField", x=24, y=19, text=text("display", 15, 564, th, CREAM, "Choisis ton club",
                                                                   bold=True))]},
        {"keys": [key(0, name="teamLabelField", x=24, y=centred_text_y("body", 13, 57, bold=True),
                      text=text("body", 13, 122, bh, INK, "Nom du club", align="right", bold=True))]},
        {"keys": [key(0, name="clubNameField", x=158, y=centred_text_y("body", 13, 57),
                      text=text("body", 13, 236, bh, CREAM, "Les Brindilles", align="left", input=True, maxChars=50))]},
        {"keys": [key(0, name="clubDescField", x=24, y=72, text=text("body", 12, 564, sh, INK,
                                                                      "Une équipe vive et légère.", align="center"))]},
        {"keys": [key(0, name="clubSelectorSprite", symbol="ClubSelectorUI", x=412, y=41)]},
        {"keys": [key(0, name="explainPlaque", symbol="ClubEditorExplainPlaque")]},
        {"keys": [key(0, name="explainField", x=96, y=142, text=text("body", 13, 420, 112, INK,
                                                                      "Parcours les clubs avec les flèches.",
                                                                      align="center", multiline=True, wrap=True))]},
        # the team stands on the yard, feet at y 316
        {"keys": [key(0, name="illustrationHolder", symbol=ui.empty(lib), x=306, y=316)]},
        {"keys": [key(0, shape="ClubEditorBottom_art")]},
        {"keys": [key(0, name="throwerCountField", x=28, y=centred_text_y("body", 12, 350, bold=True),
                      text=text("body", 12, role_w, sh, CREAM, "Lanceurs 2/3", bold=True), filters=glow)]},
        {"keys": [key(0, name="dodgerCountField", x=28 + (role_w + 4), y=centred_text_y("body", 12, 350, bold=True),
                      text=text("body", 12, role_w, sh, CREAM, "Esquiveurs 3/3", bold=True), filters=glow)]},
        {"keys": [key(0, name="runnerCountField", x=28 + 2 * (role_w + 4), y=centred_text_y("body", 12, 350, bold=True),
                      text=text("body", 12, role_w, sh, CREAM, "Coureurs 3/3", bold=True), filters=glow)]},
        {"keys": [key(0, name="blockerCountField", x=28 + 3 * (role_w + 4), y=centred_text_y("body", 12, 350, bold=True),
                      text=text("body", 12, role_w, sh, CREAM, "Bloqueurs 2/3", bold=True), filters=glow)]},
        {"keys": [key(0, name="blasonSprite", symbol=ui.empty(lib), x=84, y=436, scaleX=0.72, scaleY=0.72)]},
        {"keys": [key(0, name="blasonBackgroundSelectorSprite", symbol="SigilSelectorUI", x=152, y=374)]},
        {"keys": [key(0, name="blasonChargeSelectorSprite", symbol="SigilSelectorUI", x=152, y=430)]},
        {"keys": [key(0, name="explainBottomField", x=28, y=506, text=text("body", 11, 556, 32, CREAM,
                                                                            "Le nouveau nom remplace l'ancien.",
                                                                            align="left", multiline=True, wrap=True),
                      filters=glow)]},
        {"keys": [key(0, name="colorGrid_1", symbol="ColorGridUI", x=330, y=410)]},
        {"keys": [key(0, name="colorGrid_2", symbol="ColorGridUI", x=330, y=450)]},
        {"keys": [key(0, name="colorGrid_3", symbol="ColorGridUI", x=330, y=476)]},
        {"keys": [key(0, name="refreshButtonSprite", symbol="ui_home:RefreshButtonUI", x=556, y=371)]},
        {"keys": [key(0, name="cancelButtonSprite", symbol="ui_kit:ButtonDanger", x=232, y=544)]},
        {"keys": [key(0, name="validateButtonSprite", symbol="ui_kit:ButtonMain", x=416, y=540)]},
        # last, so that its opened list stands over the grids
        {"keys": [key(0, name="paletteSelector_1", symbol="PaletteSelectorUI", x=304, y=372)]},
    ]
    ui.readable("club title", CREAM, WOOD_DARK["base"], 15)
    ui.readable("club name", CREAM, WOOD_DARK["shadow"], 13)
    ui.readable("club description", INK, PARCH["base"], 12)
    lib.symbol("ClubEditorUI", {"base": "ClubEditor", "layers": layers})


def make_club():
    lib = ui.Lib("ui_club")
    ui.empty(lib)
    colour_cell(lib, "ColorCellUI", CELL, 2)
    colour_cell(lib, "ColorCellMiniUI", MINI, 1)
    colour_grid(lib, "ColorGridUI", "ColorCellUI", CELL, CELL_GAP)
    colour_grid(lib, "ColorGridMiniUI", "ColorCellMiniUI", MINI, MINI_GAP)
    palette_line(lib)
    blason_tile(lib)
    open_blason_button(lib)
    selectors(lib)
    club_editor(lib)
    import make_brellumer_editor
    make_brellumer_editor.make_brellumer_editor(lib)
    ui.check_text()
    return lib


def main():
    return ui.write_or_check({os.path.join(HERE, "club", "library.json"): ui.serialise(make_club().json())},
                             "make_club.py", sys.argv[1:])


if __name__ == "__main__":
    sys.exit(main())
