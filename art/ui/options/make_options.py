#!/usr/bin/env python3
"""Writes options/library.json: ui_options, the options panel that hangs over every screen.

    art/ui/options/make_options.py            rewrite the file
    art/ui/options/make_options.py --check    fail when the committed file differs from what this writes

A dark timber board under a cloth title; each section is a container that code stacks from the
marker `optionsYReference` down, in the configured order, and the board stretches (scale9) to the
last one. Every section carries an invisible spacer that gives it its height. Standard library only.
"""

from __future__ import annotations

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, ".."))
import make_ui as ui  # noqa: E402
from make_ui import (BRASS, CLOTH, CREAM, OUTLINE, PARCH, WOOD, WOOD_DARK, Lib, banner, centred_text_y, key,  # noqa: E402
                     path, rect, stroke, text, text_box_height, timber_frame)

PW = 400  # the panel's width
INNER = PW - 64  # the width of a section's content


def spacer(lib, h):
    name = f"Spacer{h}"
    if name not in lib.symbols:
        lib.symbol(name, {"base": "Sprite", "layers": [{"keys": [key(0, shape=lib.shape(
            f"spacer_{h}", (0, 0, INNER, h), rect(0, 0, INNER, h, "#000000", 0, " fill-opacity='0'")))]}]})
    return name


def section(lib, name, h, layers):
    return lib.symbol(name, {"base": "Sprite", "layers": [{"keys": [key(0, symbol=spacer(lib, h))]}, *layers]})


def well(lib, name, w, h):
    return lib.shape(name, (0, 0, w, h), rect(0, 0, w, h, OUTLINE, 5) + rect(2, 2, w - 4, h - 4, WOOD["base"], 4)
                     + ui.parchment(4, 4, w - 8, h - 8, 3))


def title_text(value, width=INNER):
    return text("body", 13, width, text_box_height("body", 13, bold=True), BRASS["hi"], value, align="left", bold=True)


def make_options():
    lib = Lib("ui_options")
    ui.readable("options section title", BRASS["hi"], WOOD_DARK["shadow"], 13)
    ui.readable("options text", PARCH["base"], WOOD_DARK["shadow"], 12)
    ui.readable("options field", ui.INK, PARCH["base"], 13)
    ui.readable("options version", "#B9A98C", WOOD_DARK["shadow"], 11)
    ui.fits("options check box", 270, "body", 13, False,
            ["Activer le son", "Afficher les performances", "Leistungsanzeige einblenden", "Mostrar el rendimiento",
             "Compte à rebours des phases", "Countdown der Phasen", "Scène 3D du stade", "3D-Stadionszene",
             "Escena 3D del estadio", "Cuenta atrás de las fases"])

    # sound: the check box, then the volume slider on its own line
    section(lib, "SoundSection", 72, [
        {"keys": [key(0, name="soundCheckboxInstance", symbol="ui_kit:CheckBoxUI", y=4)]},
        {"keys": [key(0, shape=lib.shape("Volume_icon", (0, 32, 28, 28), path(
            "M4 42 H10 L18 35 V57 L10 50 H4 Z", BRASS["base"], stroke(OUTLINE, 1.6))
            + path("M21 41 Q25 46 21 51 M24 37 Q31 46 24 55", extra=stroke(BRASS["base"], 2))))]},
        {"keys": [key(0, name="soundMasterVolumeInstance", symbol="ui_kit:SliderUI", x=52, y=46)]},
    ])
    fw, fh = 232, 28
    port_w = 88
    well(lib, "Host_well", fw, fh)
    well(lib, "Port_well", port_w, fh)
    ih = text_box_height("body", 13)
    section(lib, "ServerSection", 64, [
        {"keys": [key(0, name="serverTitleFieldInstance", y=2, text=title_text("Serveur"))]},
        {"keys": [key(0, shape="Host_well", y=26)]},
        {"keys": [key(0, name="serverHostFieldInstance", x=8, y=centred_text_y("body", 13, 26 + fh / 2), text=text(
            "body", 13, fw - 16, ih, ui.INK, "localhost", align="left", input=True, selectable=True, maxChars=253))]},
        {"keys": [key(0, shape=lib.shape("Port_colon", (fw + 4, 26, 12, fh), path(
            f"M{fw + 10} 36 v1 M{fw + 10} 45 v1", extra=stroke(PARCH["base"], 3))))]},
        {"keys": [key(0, shape="Port_well", x=INNER - port_w, y=26)]},
        {"keys": [key(0, name="serverPortFieldInstance", x=INNER - port_w + 8, y=centred_text_y("body", 13, 26 + fh / 2),
                      text=text("body", 13, port_w - 16, ih, ui.INK, "9991", align="left", input=True, selectable=True))]},
    ])
    for name, child in (("StatsSection", "statsCheckboxInstance"), ("ChronoSection", "chronoCheckboxInstance"),
                        ("Scene3dSection", "scene3dCheckboxInstance")):
        section(lib, name, 32, [{"keys": [key(0, name=child, symbol="ui_kit:CheckBoxUI", y=4)]}])
    section(lib, "ShortcutsSection", 36, [
        {"keys": [key(0, name="shortcutsTitleFieldInstance", y=4, text=title_text("Raccourcis"))]},
        {"keys": [key(0, name="shortcutsExplanationFieldInstance", y=24, text=text(
            "body", 12, INNER, text_box_height("body", 12), PARCH["base"], "Ctrl+P : plein écran", align="left",
            multiline=True, wrap=True))]},
    ])
    vh = text_box_height("body", 11)
    # 24 below the version line: the board's frame reaches that far under the last row.
    section(lib, "ButtonsSection", 116, [
        {"keys": [key(0, shape=lib.shape("Buttons_rule", (0, 6, INNER, 4), rect(0, 6, INNER, 2, OUTLINE)
                                         + rect(0, 8, INNER, 1.5, WOOD_DARK["hi"])))]},
        {"keys": [key(0, name="disconnectButtonInstance", symbol="ui_kit:ButtonDanger", x=(INNER - 176) / 2, y=20)]},
        {"keys": [key(0, name="versionInfosFieldInstance", y=68, text=text(
            "body", 11, INNER, vh, "#B9A98C", "v0.1.0 / Qt 6.4.2"))]},
    ])

    bh = 480
    board = (rect(3, 5, PW - 3, bh - 2, "#000000", 12, " fill-opacity='0.45'") + timber_frame(0, 0, PW, bh, 14, 12, seed=61)
             + rect(14, 14, PW - 28, bh - 28, WOOD_DARK["shadow"], 4)
             + path(f"M14 {bh - 18} V18 Q14 14 18 14 H{PW - 16} V18 H18 V{bh - 18} Z", "#000000", " fill-opacity='0.35'"))
    lib.symbol("OptionsBoard", {"base": "Sprite", "scale9": [32, 40, PW - 64, bh - 80], "layers": [{"keys": [key(
        0, shape=lib.shape("OptionsBoard_art", (0, 0, PW, bh + 3), board))]}]})
    bw, bnh = 280, 40
    lib.shape("Options_banner", ((PW - bw) / 2 - 16, -14, bw + 32, bnh + 4), banner((PW - bw) / 2, -14, bw, bnh))
    tl = text_box_height("display", 22)
    ui.readable("options title", CREAM, CLOTH["base"], 22)
    ui.fits("options title", bw - 24, "display", 22, False, ["Options", "Einstellungen", "Opciones"])
    lib.symbol("OptionsMarker", {"base": "Sprite"})
    x0 = 32
    return lib, lib.symbol("OptionsUI", {"base": "OptionsPanel", "layers": [
        {"keys": [key(0, name="optionsMainBackground", symbol="OptionsBoard")]},
        {"keys": [key(0, shape="Options_banner")]},
        {"keys": [key(0, name="titleFieldInstance", x=(PW - bw) / 2 + 12, y=centred_text_y("display", 22, -14 + bnh / 2 - 2),
                      text=text("display", 22, bw - 24, tl, CREAM, "Options"),
                      filters=[{"glow": {"color": OUTLINE, "alpha": 0.8, "blurX": 3, "blurY": 3, "strength": 2}}])]},
        {"keys": [key(0, name="closeButtonInstance", symbol="ui_kit:ButtonClose", x=PW - 30, y=-10)]},
        {"keys": [key(0, name="optionsYReference", symbol="OptionsMarker", x=x0, y=40)]},
        {"keys": [key(0, name="soundContainer", symbol="SoundSection", x=x0, y=40)]},
        {"keys": [key(0, name="serverContainer", symbol="ServerSection", x=x0, y=112)]},
        {"keys": [key(0, name="statsContainer", symbol="StatsSection", x=x0, y=176)]},
        {"keys": [key(0, name="chronoContainer", symbol="ChronoSection", x=x0, y=208)]},
        {"keys": [key(0, name="scene3dContainer", symbol="Scene3dSection", x=x0, y=240)]},
        {"keys": [key(0, name="shortcutsContainer", symbol="ShortcutsSection", x=x0, y=272)]},
        {"keys": [key(0, name="buttonsContainer", symbol="ButtonsSection", x=x0, y=308)]},
    ]})


def main():
    lib, _ = make_options()
    ui.check_text()
    return ui.write_or_check({os.path.join(HERE, "library.json"): ui.serialise(lib.json())},
                             "options/make_options.py", sys.argv[1:])

if __name__ == "__main__":
    sys.exit(main())
