#!/usr/bin/env python3
"""Writes library.json: ui_social, the match screenshot tool that shares a picture of the match.

    art/ui/social/make_social.py            rewrite the file
    art/ui/social/make_social.py --check    fail when the committed file differs

A round brass-and-timber button with a camera sits in the match screen's top left corner; under
it the panel opens: a timber board with a cloth title, the quarter-size preview in a framed well,
a one-line comment well, Cancel and Send. Standard library only.
"""

from __future__ import annotations

import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, ".."))
import make_ui as ui  # noqa: E402
from make_ui import (BRASS, CREAM, INK, OUTLINE, PARCH, WOOD, Lib, banner, centred_text_y, circle, key, n,  # noqa: E402
                     parchment, path, rect, stroke, text, text_box_height, timber_frame)

LANG = json.load(open(os.path.join(HERE, "..", "..", "..", "resources", "lang.json"), encoding="utf-8"))

PW, PH = 336, 340   # the panel
PREVIEW_W, PREVIEW_H = 256, 150


def words(*keys):
    return [t for k in keys for t in LANG[k].values()]


def camera(cx, cy, r):
    """A box camera, its lens and flash, in cream on the button's wood."""
    w, h = r * 1.7, r * 1.15
    x, y = cx - w / 2, cy - h / 2 + r * 0.12
    return (rect(x + w * 0.18, y - h * 0.22, w * 0.3, h * 0.26, CREAM, 1.5, stroke(OUTLINE, 1.2))
            + rect(x, y, w, h, CREAM, 3, stroke(OUTLINE, 1.4))
            + circle(cx, y + h * 0.52, h * 0.34, OUTLINE) + circle(cx, y + h * 0.52, h * 0.24, "#7FA9C8")
            + circle(cx - h * 0.08, y + h * 0.44, h * 0.07, "#FFFFFF")
            + rect(x + w * 0.74, y + h * 0.14, w * 0.14, h * 0.14, BRASS["base"], 1))


def make():
    lib = Lib("ui_social")
    ui.round_button(lib, "ScreenshotOpenButton", 32, ui.FACES["wood"], camera)

    board = lib.shape("screenshot_board", (0, 0, PW, PH), timber_frame(0, 0, PW, PH, 12, 10, seed=4)
                      + parchment(12, 12, PW - 24, PH - 24))
    title = lib.shape("screenshot_banner", (0, 0, PW - 20, 40), banner(14, 2, PW - 48, 36))
    px, py = (PW - PREVIEW_W) / 2, 62
    frame = lib.shape("screenshot_preview_frame", (px - 6, py - 6, PREVIEW_W + 12, PREVIEW_H + 12),
                      rect(px - 6, py - 6, PREVIEW_W + 12, PREVIEW_H + 12, OUTLINE, 5)
                      + rect(px - 4, py - 4, PREVIEW_W + 8, PREVIEW_H + 8, WOOD["base"], 4)
                      + rect(px, py, PREVIEW_W, PREVIEW_H, "#1C140E"))
    cy = py + PREVIEW_H + 18
    cw, ch = PW - 48, 32
    well = lib.shape("screenshot_comment_well", (24, cy, cw, ch),
                     rect(24, cy, cw, ch, OUTLINE, 6) + rect(26, cy + 2, cw - 4, ch - 4, WOOD["base"], 5)
                     + parchment(28, cy + 4, cw - 8, ch - 8, 3))
    ui.readable("screenshot title", CREAM, ui.CLOTH["base"], 15)
    ui.fits("screenshot title", PW - 76, "body", 15, True, words("facebook_screenshot_tool_title"))
    ui.readable("screenshot comment", INK, PARCH["base"], 13)
    ui.fits("screenshot comment", cw - 16, "body", 13, False, words("facebook_screenshot_tool_comment_placeholder"))
    ui.fits("screenshot buttons", 84, "body", 12, True, words("cancel"))
    ui.fits("screenshot send", 140, "body", 16, True, words("ok"))
    by = cy + ch + 18
    lib.symbol("Holder", {"base": "PlaceHolder", "layers": []})
    lib.symbol("ScreenshotPanel", {"base": "Sprite", "layers": [
        {"keys": [key(0, shape=board)]},
        {"keys": [key(0, shape=title, x=10, y=10)]},
        {"keys": [key(0, name="titleField", x=38, y=12 + centred_text_y("body", 15, 18, True),
                      text=text("body", 15, PW - 76, text_box_height("body", 15, bold=True), CREAM,
                                "Partager ce moment", bold=True))]},
        {"keys": [key(0, shape=frame)]},
        {"keys": [key(0, name="screenshotHolderSprite", symbol="Holder", x=px, y=py)]},
        {"keys": [key(0, shape=well)]},
        {"keys": [key(0, name="commentField", x=32, y=centred_text_y("body", 13, cy + ch / 2),
                      text=text("body", 13, cw - 16, text_box_height("body", 13), INK, "Ajoutez un commentaire…",
                                align="left", input=True, selectable=True, maxChars=200))]},
        {"keys": [key(0, name="cancelButtonSprite", symbol="ui_kit:ButtonSmall", x=24, y=by + 8)]},
        {"keys": [key(0, name="sendButtonSprite", symbol="ui_kit:ButtonMain", x=PW - 24 - 176, y=by)]},
    ]})
    lib.symbol("FacebookScreenshotUI", {"base": "FacebookScreenshot", "layers": [
        {"keys": [key(0, name="panel", symbol="ScreenshotPanel", y=40)]},
        {"keys": [key(0, name="openButtonSprite", symbol="ScreenshotOpenButton")]},
    ]})
    ui.check_text()
    return lib


def main():
    return ui.write_or_check({os.path.join(HERE, "library.json"): ui.serialise(make().json())},
                             "social/make_social.py", sys.argv[1:])


if __name__ == "__main__":
    sys.exit(main())
