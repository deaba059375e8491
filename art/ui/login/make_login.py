#!/usr/bin/env python3
"""Writes login/library.json: ui_login, the sign-in screen, its account form, the advert carousel,
the message of the day, the flag selector and the nickname prompt.

    art/ui/login/make_login.py            rewrite the file
    art/ui/login/make_login.py --check    fail when the committed file differs from what this writes

The screen stands over the village ground of the loading screen, so the step from loading to
signing in is one picture. The pieces use the shared kit (ui_kit) for buttons, check boxes and
scroll bars. Standard library only.
"""

from __future__ import annotations

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, ".."))
import make_ui as ui  # noqa: E402
from make_ui import (BRASS, CLOTH, CREAM, FACES, INK, OUTLINE, PARCH, WOOD, WOOD_DARK, Lib, banner, circle,  # noqa: E402
                     centred_text_y, key, path, rect, stroke, text, text_box_height, timber_frame)

W, H = 1024, 600
LANGS = ["fr", "en", "de", "es"]
# The adverts of the carousel: their keys label the frames of the advert clip; texts and shop
# addresses are translations under those keys.
ADVERTS = ["starter_pack", "tournament_ticket", "premium_stadium", "character_replacement", "unique_character",
           "unique_character_mystic", "tournament_reward", "seasonal_pack", "social_page", "other_game"]
TAGLINES = {"fr": "Le ballon des villages", "en": "The village ball game", "de": "Das Dorfballspiel",
            "es": "El balón de las aldeas"}

LINK = "#1F5E8C"  # a link in ink blue on parchment; underline and brass on hover


def glow(colour=OUTLINE, alpha=0.8):
    return [{"glow": {"color": colour, "alpha": alpha, "blurX": 3, "blurY": 3, "strength": 2}}]


# ---------------------------------------------------------------------------------------------
# Logo


def logo(lib):
    """The game's name over a leather ball in a brass ring; a cloth band carries the tagline, one
    frame a language."""
    ball = (circle(44, 44, 42, OUTLINE) + circle(44, 44, 38, BRASS["base"]) + circle(44, 44, 33, OUTLINE)
            + circle(44, 44, 30, "#D9A15A") + path("M14 44 A30 30 0 0 0 74 44 Z", "#B07A3A")
            + path("M30 20 C38 34 38 54 30 68 M58 20 C50 34 50 54 58 68", extra=stroke(OUTLINE, 3))
            + path("M24 32 A22 22 0 0 1 44 18", extra=stroke("#F3D49A", 4))
            + path("M10 36 A36 36 0 0 1 36 9", extra=stroke(BRASS["hi"], 2.5)))
    lib.shape("Logo_ball", (0, 0, 88, 88), ball)
    band = banner(96, 70, 300, 34)
    lib.shape("Logo_band", (80, 70, 332, 40), band)
    size = 54
    th = text_box_height("display", size)
    ui.readable("logo name", CREAM, WOOD_DARK["base"], 54)
    ui.fits("logo tagline", 280, "display", 18, False, list(TAGLINES.values()))
    ui.readable("logo tagline", CREAM, CLOTH["base"], 18)
    tl = text_box_height("display", 18)
    frames = len(LANGS)
    # one field a frame, each its own child: a field kept across frames would keep its first text
    tagline_keys = [key(i, name=f"tagline_{lang}", x=106, y=centred_text_y("display", 18, 70 + 15),
                        text=text("display", 18, 280, tl, CREAM, TAGLINES[lang], constant=True), filters=glow())
                    for i, lang in enumerate(LANGS)]
    lib.symbol("LoginLogo", {"base": "MovieClip", "frames": frames, "labels": [[i, l] for i, l in enumerate(LANGS)],
                             "actions": ui.stop_all(range(frames)), "layers": [
        {"keys": [key(0, duration=frames, shape="Logo_band")]},
        {"keys": [key(0, duration=frames, shape="Logo_ball")]},
        {"keys": [key(0, duration=frames, x=96, y=-8, text=text("display", size, 300, th, CREAM, "Brellum", align="left", constant=True),
                      filters=[{"glow": {"color": OUTLINE, "alpha": 1, "blurX": 5, "blurY": 5, "strength": 4}}])]},
        {"keys": tagline_keys},
    ]})


# ---------------------------------------------------------------------------------------------
# The account form


def field_row(lib, name, label_sample):
    """A label over a parchment well; the input field sits in the well."""
    w, h = 320, 32
    lib.shape(f"{name}_well", (0, 20, w, h + 2),
              rect(0, 22, w, h, "#000000", 6, " fill-opacity='0.25'") + rect(0, 20, w, h, OUTLINE, 6)
              + rect(2, 22, w - 4, h - 4, WOOD["base"], 5) + ui.parchment(4, 24, w - 8, h - 8, 3,
                                                                          ground={"base": "#FBF3DE", "shadow": PARCH["shadow"], "hi": "#FFFFFF"}))
    lh = text_box_height("body", 13, bold=True)
    ih = text_box_height("body", 14)
    ui.readable("form label", INK, PARCH["base"], 13)
    ui.readable("form input", INK, "#FBF3DE", 14)
    ui.fits("form label", w, "body", 13, True, ["Nom de compte", "Benutzerkonto", "Contraseña", "Passwort"])
    return lib.symbol(name, {"base": "Sprite", "layers": [
        {"keys": [key(0, shape=f"{name}_well")]},
        {"keys": [key(0, name="labelFieldInstance", x=0, y=0, text=text("body", 13, w, lh, INK, label_sample,
                                                                         align="left", bold=True))]},
        {"keys": [key(0, name="inputFieldInstance", x=8, y=centred_text_y("body", 14, 20 + h / 2),
                      text=text("body", 14, w - 16, ih, INK, "", align="left", input=True, selectable=True))]},
    ]})


def link_button(lib, name, w):
    """A text link on parchment: ink blue, underlined and brass-dotted under the pointer."""
    h = 20
    lh = text_box_height("body", 12, bold=True)

    def draw(st):
        over = st in ui.OVER or st in ("Click",)
        body = rect(0, 0, w, h, "#000000", 0, " fill-opacity='0'")
        body += circle(5, h / 2, 3.2 if over else 2.6, BRASS["shadow"] if over else LINK)
        if over:
            body += rect(12, h - 3, w - 12, 1.4, BRASS["shadow"])
        return lib.shape(f"{name}_{st}", (0, 0, w, h), body)

    label_keys = []
    for f, st in enumerate(ui.FRAME_STATES):
        k = key(f, name="label", x=10, y=centred_text_y("body", 12, h / 2, bold=True),
                text=text("body", 12, w - 10, lh, LINK, "Mot de passe oublié ?", align="left", bold=True))
        if st in ui.OVER or st == "Click":
            k["color"] = {"mul": [1, 1, 1, 1], "add": [60, 20, -60, 0]}
        if st == "Inactive":
            k["alpha"] = 0.5
        label_keys.append(k)
    ui.readable("form link", LINK, PARCH["base"], 12)
    ui.fits("form link", w - 10, "body", 12, True, ["Créer un compte", "Konto erstellen", "Crear una cuenta",
                                                    "Mot de passe oublié ?", "Passwort vergessen?",
                                                    "¿Olvidaste tu contraseña?", "Forgotten password?"])
    return ui.state_clip(lib, name, "Button", draw, layers=[{"keys": label_keys}], hit=ui.hit_symbol(lib, w, h),
                         glow=False)


def form_panel(lib):
    w, h = 384, 344
    art = (rect(3, 5, w - 3, h - 2, "#000000", 12, " fill-opacity='0.45'") + timber_frame(0, 0, w, h, 14, 12, seed=21)
           + ui.parchment(14, 14, w - 28, h - 28, 4)
           # a faint hex pattern in the corner of the sheet, the field's own motif
           + "".join(path(hexagon(w - 56 + dx, h - 86 + dy, 12), extra=stroke(PARCH["shadow"], 1.4))
                     for dx, dy in ((0, 0), (21, 12), (0, 24), (-21, 12), (21, -12))))
    lib.shape("FormPanel_art", (0, 0, w, h + 3), art)
    field_row(lib, "LoginInputRow", "Nom de compte")
    link_button(lib, "LoginLinkButton", 260)
    return lib.symbol("LoginUserPassPanelUI", {"base": "LoginUserPassPanel", "layers": [
        {"keys": [key(0, shape="FormPanel_art")]},
        {"keys": [key(0, name="loginInputInstance", symbol="LoginInputRow", x=32, y=36)]},
        {"keys": [key(0, name="passwordInputInstance", symbol="LoginInputRow", x=32, y=104)]},
        {"keys": [key(0, name="rememberMeCheckboxInstance", symbol="ui_kit:CheckBoxInk", x=32, y=172)]},
        {"keys": [key(0, name="createAccountButtonInstance", symbol="LoginLinkButton", x=30, y=212)]},
        {"keys": [key(0, name="passwordReminderButtonInstance", symbol="LoginLinkButton", x=30, y=236)]},
    ]})


def hexagon(cx, cy, r):
    import math
    pts = [(cx + r * math.cos(math.pi / 3 * i + math.pi / 6), cy + r * math.sin(math.pi / 3 * i + math.pi / 6))
           for i in range(6)]
    return "M" + " L".join(f"{ui.n(x)} {ui.n(y)}" for x, y in pts) + " Z"


# ---------------------------------------------------------------------------------------------
# Adverts


def advert_pictures(lib):
    """One picture an advert, 200 by 150, drawn in the kit's bold flat manner."""
    pw, ph = 200, 150
    sky = "<defs><linearGradient id='g' x1='0' y1='0' x2='0' y2='150' gradientUnits='userSpaceOnUse'>" \
          "<stop offset='0' stop-color='#F6D89A'/><stop offset='1' stop-color='#E3A864'/></linearGradient></defs>"

    def card(body, ground="url(#g)"):
        return (sky + rect(0, 0, pw, ph, OUTLINE, 8) + rect(3, 3, pw - 6, ph - 6, ground, 6)
                + path(f"M3 {ph - 30} Q{pw / 2} {ph - 44} {pw - 3} {ph - 30} V{ph - 9} Q{pw - 3} {ph - 3} {pw - 9} {ph - 3} "
                       f"H9 Q3 {ph - 3} 3 {ph - 9} Z", "#6FA04A") + body)

    # a chest, lid open, a ball and coins inside
    chest = (rect(50, 74, 100, 50, OUTLINE, 6) + rect(53, 77, 94, 44, WOOD["base"], 4)
             + rect(53, 98, 94, 23, WOOD["shadow"], 4) + rect(96, 77, 8, 44, BRASS["base"])
             + path("M50 76 L58 40 H142 L150 76 Z", OUTLINE) + path("M54 73 L61 44 H139 L146 73 Z", WOOD["hi"])
             + circle(100, 66, 17, OUTLINE) + circle(100, 66, 14, "#D9A15A")
             + path("M90 56 C95 62 95 70 90 77 M110 56 C105 62 105 70 110 77", extra=stroke(OUTLINE, 2))
             + "".join(circle(x, y, 7, OUTLINE) + circle(x, y, 5.5, BRASS["hi"]) for x, y in ((70, 72), (130, 70), (122, 80)))
             + rect(92, 100, 16, 14, OUTLINE, 2) + rect(94, 102, 12, 10, BRASS["hi"], 1))
    # a ticket with a punched edge and a gong stamp
    ticket = (path("M30 50 H170 V70 A10 10 0 0 0 170 90 V110 H30 V90 A10 10 0 0 0 30 70 Z", CREAM, stroke(OUTLINE, 3))
              + path("M130 52 V108", extra=stroke(CLOTH["base"], 2) + " stroke-dasharray='4 4'")
              + circle(150, 80, 13, BRASS["base"], stroke(OUTLINE, 2)) + circle(150, 80, 6, BRASS["hi"])
              + rect(44, 62, 70, 8, CLOTH["base"], 3) + rect(44, 78, 56, 6, WOOD["base"], 3) + rect(44, 90, 64, 6, WOOD["base"], 3))
    # the stadium: roofed stand and banners
    stadium = (rect(28, 64, 144, 56, OUTLINE, 4) + rect(31, 67, 138, 50, WOOD["base"], 3)
               + "".join(rect(31, 72 + i * 14, 138, 4, WOOD["shadow"]) for i in range(3))
               + "".join(circle(40 + i * 12, 70 + (i % 3) * 14, 4, ["#3A53DD", "#D23A2A", "#E0B040"][i % 3], stroke(OUTLINE, 1))
                         for i in range(11))
               + path("M20 66 L100 36 L180 66 Z", CLOTH["base"], stroke(OUTLINE, 3))
               + path("M100 36 V18", extra=stroke(OUTLINE, 3)) + path("M100 19 L122 25 L100 31 Z", BRASS["base"], stroke(OUTLINE, 2))
               + path("M40 118 H160", extra=stroke(CREAM, 2)))
    # a big-headed champion with a crown
    champion = (path("M70 124 Q70 96 100 96 Q130 96 130 124 Z", "#3A53DD", stroke(OUTLINE, 3))
                + circle(100, 70, 30, "#F2C9A0", stroke(OUTLINE, 3)) + circle(90, 68, 4, OUTLINE) + circle(110, 68, 4, OUTLINE)
                + path("M90 82 Q100 90 110 82", extra=stroke(OUTLINE, 2.5))
                + path("M76 48 L82 26 L92 40 L100 22 L108 40 L118 26 L124 48 Z", BRASS["base"], stroke(OUTLINE, 2.5))
                + circle(100, 36, 3.5, CLOTH["base"]) + path("M150 40 l4 10 l10 1 l-8 6 l3 10 l-9 -6 l-9 6 l3 -10 l-8 -6 l10 -1 Z",
                                                               BRASS["hi"], stroke(OUTLINE, 1.5)))
    # a cup between laurels
    trophy = (path("M74 36 H126 V60 Q126 88 100 90 Q74 88 74 60 Z", BRASS["base"], stroke(OUTLINE, 3))
              + path("M74 44 Q56 44 58 60 Q60 72 76 72 M126 44 Q144 44 142 60 Q140 72 124 72", extra=stroke(OUTLINE, 3))
              + path("M82 42 V62", extra=stroke(BRASS["hi"], 4)) + rect(92, 90, 16, 14, BRASS["shadow"], 1, stroke(OUTLINE, 2))
              + rect(80, 104, 40, 12, WOOD["base"], 2, stroke(OUTLINE, 2))
              + "".join(path(f"M{x} {y} q{sx * 8} -4 {sx * 12} -12 q{-sx * 10} 0 {-sx * 12} 12 Z", "#4C8A34", stroke(OUTLINE, 1.4))
                        for x, y, sx in ((58, 104, -1), (52, 90, -1), (50, 76, -1), (142, 104, 1), (148, 90, 1), (150, 76, 1))))
    # two team cards, the worn one swapped for a fresh one by two curved arrows
    def figure(x, kit, faded):
        skin = "#D8C4AE" if faded else "#F2C9A0"
        return (rect(x - 26, 48, 52, 68, OUTLINE, 6) + rect(x - 23, 51, 46, 62, CREAM if not faded else "#CBBFA6", 4)
                + path(f"M{x - 16} 110 Q{x - 16} 92 {x} 92 Q{x + 16} 92 {x + 16} 110 Z", kit, stroke(OUTLINE, 2))
                + circle(x, 76, 14, skin, stroke(OUTLINE, 2)) + circle(x - 5, 75, 2, OUTLINE) + circle(x + 5, 75, 2, OUTLINE)
                + (path(f"M{x - 5} 84 Q{x} 80 {x + 5} 84", extra=stroke(OUTLINE, 1.6)) if faded
                   else path(f"M{x - 5} 82 Q{x} 87 {x + 5} 82", extra=stroke(OUTLINE, 1.6))))
    replacement = (figure(54, "#7E7A70", True) + figure(146, "#3A53DD", False)
                   + path("M84 66 Q100 50 116 66", extra=stroke(OUTLINE, 6)) + path("M84 66 Q100 50 116 66", extra=stroke(BRASS["hi"], 3))
                   + path("M112 58 L120 68 L108 70 Z", BRASS["hi"], stroke(OUTLINE, 1.5))
                   + path("M116 96 Q100 112 84 96", extra=stroke(OUTLINE, 6)) + path("M116 96 Q100 112 84 96", extra=stroke(BRASS["hi"], 3))
                   + path("M88 104 L80 94 L92 92 Z", BRASS["hi"], stroke(OUTLINE, 1.5)))
    # a hooded mystic with curled horns and a glowing orb
    mystic = (path("M66 124 Q64 92 100 88 Q136 92 134 124 Z", "#5B3B8C", stroke(OUTLINE, 3))
              + path("M70 74 Q70 36 100 34 Q130 36 130 74 Q130 96 100 98 Q70 96 70 74 Z", "#5B3B8C", stroke(OUTLINE, 3))
              + circle(100, 72, 22, "#B9D7A8", stroke(OUTLINE, 2.5)) + circle(92, 70, 3.5, OUTLINE) + circle(108, 70, 3.5, OUTLINE)
              + path("M93 82 Q100 86 107 82", extra=stroke(OUTLINE, 2))
              + path("M76 46 Q60 40 62 26 Q70 34 80 38", "#E8DCC0", stroke(OUTLINE, 2))
              + path("M124 46 Q140 40 138 26 Q130 34 120 38", "#E8DCC0", stroke(OUTLINE, 2))
              + circle(150, 92, 16, "#7FD3E8", " fill-opacity='0.35'") + circle(150, 92, 10, "#BFF0FF", stroke(OUTLINE, 2))
              + circle(147, 89, 3, "#FFFFFF") + path("M140 110 Q150 104 160 110", extra=stroke(OUTLINE, 3)))
    # a parcel wrapped in cloth, tied with a ribbon, under autumn leaves
    leaf = lambda x, y, c, r: (f"<g transform='translate({x} {y}) rotate({r})'>"
                               + path("M0 -10 Q8 -2 0 10 Q-8 -2 0 -10 Z", c, stroke(OUTLINE, 1.4))
                               + path("M0 -8 V8", extra=stroke(OUTLINE, 1)) + "</g>")
    seasonal = (rect(56, 66, 88, 56, OUTLINE, 6) + rect(59, 69, 82, 50, CLOTH["base"], 4) + rect(59, 98, 82, 21, CLOTH["shadow"], 4)
                + rect(94, 69, 12, 50, BRASS["base"]) + rect(59, 86, 82, 10, BRASS["base"])
                + path("M100 66 Q80 44 74 58 Q72 68 100 66 Z", BRASS["hi"], stroke(OUTLINE, 2))
                + path("M100 66 Q120 44 126 58 Q128 68 100 66 Z", BRASS["hi"], stroke(OUTLINE, 2))
                + circle(100, 66, 5, BRASS["shadow"], stroke(OUTLINE, 1.5))
                + leaf(40, 40, "#D9822B", -30) + leaf(160, 36, "#C0392B", 25) + leaf(150, 58, "#E0B040", 60)
                + leaf(48, 64, "#C0392B", 15) + leaf(124, 28, "#E0B040", -50))
    # a speech bubble with a heart, and a crowd of pennants
    social = (path("M40 34 H160 Q170 34 170 44 V94 Q170 104 160 104 H92 L72 122 L76 104 H40 Q30 104 30 94 V44 Q30 34 40 34 Z",
                   CREAM, stroke(OUTLINE, 3))
              + path("M100 92 C82 80 74 70 78 60 C82 50 96 50 100 60 C104 50 118 50 122 60 C126 70 118 80 100 92 Z",
                     CLOTH["base"], stroke(OUTLINE, 2.5))
              + path("M86 60 Q88 56 92 56", extra=stroke("#FFD3C8", 2.5))
              + "".join(path(f"M{x} 122 V104 L{x + 14} 109 L{x} 114", c, stroke(OUTLINE, 1.5))
                        for x, c in ((124, "#3A53DD"), (144, BRASS["base"]), (164, "#4C8A34"))))
    # another game of ours: a sailing boat before a lighthouse
    other = (path("M20 112 Q60 100 100 112 T180 112 V124 H20 Z", "#3F7FB8", stroke(OUTLINE, 2))
             + rect(140, 50, 16, 62, CREAM, 2, stroke(OUTLINE, 2.5)) + rect(140, 66, 16, 8, CLOTH["base"]) + rect(140, 86, 16, 8, CLOTH["base"])
             + path("M136 50 L148 36 L160 50 Z", CLOTH["base"], stroke(OUTLINE, 2.5)) + circle(148, 44, 3, BRASS["hi"])
             + path("M156 42 L186 30 L186 54 Z", BRASS["hi"], " fill-opacity='0.55'")
             + path("M44 108 H104 L94 120 H54 Z", WOOD["base"], stroke(OUTLINE, 2.5)) + path("M74 108 V40", extra=stroke(OUTLINE, 3))
             + path("M76 44 Q104 70 100 104 H76 Z", CREAM, stroke(OUTLINE, 2.5))
             + path("M72 52 Q52 76 54 104 H72 Z", "#E9E0CC", stroke(OUTLINE, 2.5)) + path("M74 40 L90 44 L74 48 Z", CLOTH["base"], stroke(OUTLINE, 1.5)))
    bodies = {"starter_pack": chest, "tournament_ticket": ticket, "premium_stadium": stadium,
              "character_replacement": replacement, "unique_character": champion, "unique_character_mystic": mystic,
              "tournament_reward": trophy, "seasonal_pack": seasonal, "social_page": social, "other_game": other}
    for advert in ADVERTS:
        lib.shape(f"Advert_{advert}", (0, 0, pw, ph), card(bodies[advert]))


def shop_button(lib):
    """The shop button: brass, with a coin; six frames, the last ends the click."""
    w, h = 136, 36
    states = ["Normal", "NormalOver", "Selected", "SelectedOver", "Inactive", "Click"]
    pal = {"base": "#B07D22", "shadow": "#8A5F14", "hi": "#E8C262", "over": "#C28D2A"}
    shapes = [ui.face(lib, f"ShopButton_{st}", w, h, pal, st, rim=WOOD) for st in states]
    coin = circle(20, h / 2, 9, OUTLINE) + circle(20, h / 2, 7, BRASS["hi"]) + path(f"M20 {h / 2 - 4} V{h / 2 + 4}", extra=stroke(BRASS["shadow"], 2))
    lib.shape("ShopButton_coin", (8, 0, 24, h), coin)
    lh = text_box_height("body", 13, bold=True)
    labels = []
    for f, st in enumerate(states):
        dy = 2 if st in ("Selected", "SelectedOver", "Click") else 0
        labels.append(key(f, name="label", x=34, y=centred_text_y("body", 13, (h - 4) / 2 + 1, bold=True) + dy,
                          text=text("body", 13, w - 42, lh, CREAM, "Boutique", bold=True), filters=glow(alpha=0.9)))
    ui.readable("shop label", CREAM, "#8A5F14", 13)
    ui.fits("shop label", w - 42, "body", 13, True, ["Boutique", "Zum Shop", "To the shop", "A la tienda"])
    face_keys = [key(i, shape=s, filters=ui.OVER_GLOW) if states[i] in ui.OVER else key(i, shape=s) for i, s in enumerate(shapes)]
    return lib.symbol("LoginShopButtonUI", {
        "base": "LoginShopButton", "frames": 6, "labels": [[i, s] for i, s in enumerate(states)],
        "actions": ui.stop_all(range(6)) + [[5, "call:clickTweenEnd"]],
        "layers": [{"keys": face_keys}, {"keys": [key(0, duration=6, shape="ShopButton_coin")]}, {"keys": labels},
                   {"keys": [key(0, duration=6, name="hitzone", symbol=ui.hit_symbol(lib, w, h))]}]})


def news_button(lib):
    """A brass pip under the advert; the chosen one is lit."""
    d = 16

    def draw(st):
        sel = st in ui.SELECTED
        fill = BRASS["hi"] if sel else (WOOD["hi"] if st in ui.OVER else WOOD_DARK["hi"])
        return lib.shape(f"NewsPip_{st}", (0, 0, d, d + 2), circle(d / 2, d / 2 + 1.5, d / 2, "#000000", " fill-opacity='0.35'")
                         + circle(d / 2, d / 2, d / 2, OUTLINE) + circle(d / 2, d / 2, d / 2 - 2.5, fill)
                         + (circle(d / 2 - 2, d / 2 - 2, 2, "#FFF3C0") if sel else ""))

    return ui.state_clip(lib, "NewsButtonUI", "Button", draw, hit=ui.hit_symbol(lib, d, d), glow=False)


def advertising(lib):
    advert_pictures(lib)
    shop_button(lib)
    news_button(lib)
    w, h = 504, 236
    dw = 248
    dh = text_box_height("body", 13) * 4
    ch = text_box_height("body", 14, bold=True) * 2
    ui.readable("advert description", PARCH["base"], WOOD_DARK["shadow"], 13)
    ui.readable("advert call", BRASS["hi"], WOOD_DARK["shadow"], 14)
    frames = len(ADVERTS)
    pictures = [key(i, shape=f"Advert_{a}") for i, a in enumerate(ADVERTS)]
    lib.symbol("LoginPotdUI", {"base": "LoginPotd", "frames": frames, "labels": [[i, a] for i, a in enumerate(ADVERTS)],
                               "actions": ui.stop_all(range(frames)), "layers": [
        {"keys": [key(0, duration=frames, shape=lib.shape("Potd_hit", (0, 0, 472, 150),
                                                          rect(0, 0, 472, 150, "#000", 0, " fill-opacity='0'")))]},
        {"keys": pictures},
        {"keys": [key(0, duration=frames, name="descriptionFieldInstance", x=216, y=0,
                      text=text("body", 13, dw, dh, PARCH["base"], "Trois personnages prêts à jouer.", align="left",
                                multiline=True, wrap=True))]},
        {"keys": [key(0, duration=frames, name="ctaFieldInstance", x=216, y=dh + 2,
                      text=text("body", 14, dw, ch, BRASS["hi"], "Offrez-vous un club !", align="left", bold=True,
                                multiline=True, wrap=True))]},
        {"keys": [key(0, duration=frames, name="shopButtonContainerInstance", symbol="ShopButtonHolder", x=216 + dw - 136, y=114)]},
    ]})
    lib.symbol("ShopButtonHolder", {"base": "Sprite", "layers": [
        {"keys": [key(0, name="shopButtonInstance", symbol="LoginShopButtonUI")]}]})
    frame = (rect(3, 5, w - 3, h - 2, "#000000", 12, " fill-opacity='0.45'") + timber_frame(0, 0, w, h, 12, 10, seed=31)
             + rect(12, 12, w - 24, h - 24, WOOD_DARK["shadow"], 3)
             + path(f"M12 {h - 14} V15 Q12 12 15 12 H{w - 14}", extra=stroke("#000000", 2) + " stroke-opacity='0.5'")
             # a groove for the pips and arrows
             + rect(24, h - 50, w - 48, 32, OUTLINE, 10) + rect(26, h - 48, w - 52, 28, WOOD_DARK["base"], 9))
    lib.shape("Advertising_frame", (0, 0, w, h + 3), frame)
    arrow_l = ui.square_button(lib, "AdvertArrowLeft", 24, lambda x, y, s, c: ui.icon_chevron(x, y, s, c, "left"))
    arrow_r = ui.square_button(lib, "AdvertArrowRight", 24, lambda x, y, s, c: ui.icon_chevron(x, y, s, c, "right"))
    gap = 24
    x0 = w / 2 - (frames - 1) * gap / 2 - 8
    lib.symbol("NewsButtons", {"base": "Sprite", "layers": [
        {"keys": [key(0, name=f"news{i}", symbol="NewsButtonUI", x=x0 + i * gap, y=0)]} for i in range(frames)]})
    return lib.symbol("LoginAdvertisingUI", {"base": "LoginAdvertising", "layers": [
        {"keys": [key(0, shape="Advertising_frame")]},
        {"keys": [key(0, name="potdInstance", symbol="LoginPotdUI", x=16, y=18)]},
        {"keys": [key(0, name="leftArrowInstance", symbol=arrow_l, x=30, y=h - 46)]},
        {"keys": [key(0, name="rightArrowInstance", symbol=arrow_r, x=w - 54, y=h - 46)]},
        {"keys": [key(0, name="newsButtonsContainerInstance", symbol="NewsButtons", y=h - 42)]},
    ]})


# ---------------------------------------------------------------------------------------------
# Message of the day


def motd(lib):
    w, h = 504, 232
    body = (rect(2, 4, w - 2, h - 1, "#000000", 10, " fill-opacity='0.45'") + timber_frame(0, 0, w, h, border=12, r=10, seed=41)
            + ui.parchment(12, 12, w - 24, h - 24, 3))
    lib.shape("Motd_frame", (0, 0, w, h + 3), body)
    ui.readable("news text", INK, PARCH["base"], 12)
    return lib.symbol("LoginMotdUI", {"base": "LoginMotd", "layers": [
        {"keys": [key(0, shape="Motd_frame")]},
        {"keys": [key(0, name="contentFieldInstance", x=24, y=18, text=text(
            "body", 12, w - 48 - 30, h - 36, INK, "Bienvenue au village !", align="left", multiline=True, wrap=True))]},
        {"keys": [key(0, name="scrollBarInstance", symbol="ui_kit:ScrollBar176", x=w - 12 - 24 - 4, y=12)]},
    ]})


# ---------------------------------------------------------------------------------------------
# Flags


def flags(lib):
    fw, fh = 36, 24

    def clip(inner):
        return inner

    fr = rect(0, 0, 12, fh, "#1F4FA8") + rect(12, 0, 12, fh, "#F7F4EE") + rect(24, 0, 12, fh, "#D6283A")
    de = rect(0, 0, fw, 8, "#1A1A1A") + rect(0, 8, fw, 8, "#D21F26") + rect(0, 16, fw, 8, "#F2C417")
    es = rect(0, 0, fw, 6, "#C8102E") + rect(0, 6, fw, 12, "#F6C400") + rect(0, 18, fw, 6, "#C8102E") + \
        rect(8, 9, 5, 6, "#A8322A", 1)
    en = (rect(0, 0, fw, fh, "#1C3A85")
          + path(f"M0 0 L{fw} {fh} M{fw} 0 L0 {fh}", extra=stroke("#F7F4EE", 5, "butt"))
          + path(f"M0 0 L{fw} {fh} M{fw} 0 L0 {fh}", extra=stroke("#C8102E", 1.8, "butt"))
          + rect(fw / 2 - 4, 0, 8, fh, "#F7F4EE") + rect(0, fh / 2 - 4, fw, 8, "#F7F4EE")
          + rect(fw / 2 - 2.2, 0, 4.4, fh, "#C8102E") + rect(0, fh / 2 - 2.2, fw, 4.4, "#C8102E"))
    keys = []
    for i, (lang, body) in enumerate((("fr", fr), ("en", en), ("de", de), ("es", es))):
        svg = clip(body + rect(0, 0, fw, fh * 0.45, "#FFFFFF", 0, " fill-opacity='0.18'")) + \
            rect(0.75, 0.75, fw - 1.5, fh - 1.5, "none", 3, stroke(OUTLINE, 1.5))
        keys.append(key(i, shape=lib.shape(f"Flag_{lang}", (0, 0, fw, fh), svg)))
    lib.symbol("FlagIcon", {"base": "MovieClip", "frames": 4, "labels": [[i, l] for i, l in enumerate(LANGS)],
                            "actions": ui.stop_all(range(4)), "layers": [{"keys": keys}]})
    bw, bh = 48, 36

    def plate(st):
        pressed = st in ui.PRESSED
        rim = BRASS["hi"] if st in ui.OVER + ui.SELECTED else BRASS["base"]
        dy = 1 if pressed else 0
        return lib.shape(f"FlagPlate_{st}", (0, 0, bw, bh + 2),
                         ("" if pressed else rect(1, 3, bw - 2, bh - 1, "#000000", 6, " fill-opacity='0.35'"))
                         + rect(0, dy, bw, bh, OUTLINE, 6) + rect(2, dy + 2, bw - 4, bh - 4, rim, 5)
                         + rect(4, dy + 4, bw - 8, bh - 8, WOOD_DARK["base"], 4))

    frames = len(ui.STATES) + ui.CLICK_FRAMES
    ui.state_clip(lib, "FlagButtonUI", "FlagButton", plate, hit=ui.hit_symbol(lib, bw, bh), layers=[
        {"keys": [key(0, duration=frames, name="icon", symbol="FlagIcon", x=6, y=6)]}])
    sw, sh = 60, 4 * 42 + 12
    lib.shape("LangSupport_art", (0, 0, sw, sh + 3),
              rect(2, 4, sw - 2, sh - 1, "#000000", 8, " fill-opacity='0.4'") + timber_frame(0, 0, sw, sh, 6, 8, seed=5, corners=False)
              + rect(6, 6, sw - 12, sh - 12, WOOD_DARK["shadow"], 4))
    lib.symbol("LangSupport", {"base": "Sprite", "layers": [{"keys": [key(0, shape="LangSupport_art")]}]})
    return lib.symbol("LangSelectorUI", {"base": "LangSelector", "layers": [
        {"keys": [key(0, name="supportSprite", symbol="LangSupport", x=-6, y=bh + 2)]},
        {"keys": [key(0, name="currentLangButtonSprite", symbol="FlagButtonUI")]},
        *[{"keys": [key(0, name=f"langButtonSprite{i}", symbol="FlagButtonUI", x=0, y=bh + 10 + i * 42)]} for i in range(4)],
    ]})


# ---------------------------------------------------------------------------------------------
# Nickname prompt


# The prompt's well is darker than the timber: its grey hint must still read at 4.5:1.
PSEUDO_WELL = "#251810"


def ask_pseudo(lib):
    veil = lib.shape("AskPseudo_veil", (0, 0, W, H), rect(0, 0, W, H, "#120B07"))
    lib.symbol("AskPseudoVeil", {"base": "Sprite", "layers": [{"keys": [key(0, shape=veil)]}]})
    w, h = 480, 256
    x, y = (W - w) / 2, (H - h) / 2
    board = (rect(x + 3, y + 5, w - 3, h - 2, "#000000", 12, " fill-opacity='0.45'") + timber_frame(x, y, w, h, 14, 12, seed=51)
             + ui.parchment(x + 14, y + 14, w - 28, h - 28, 4))
    lib.shape("AskPseudo_board", (x, y, w, h + 3), board)
    bw, bh = 360, 40
    lib.shape("AskPseudo_banner", (W / 2 - bw / 2 - 16, y - 16, bw + 32, bh + 4), banner(W / 2 - bw / 2, y - 16, bw, bh))
    iw, ih = 320, 36
    lib.shape("AskPseudo_well", ((W - iw) / 2, y + 120, iw, ih + 2),
              rect((W - iw) / 2, y + 120, iw, ih, OUTLINE, 6) + rect((W - iw) / 2 + 2, y + 122, iw - 4, ih - 4, BRASS["base"], 5)
              + rect((W - iw) / 2 + 4, y + 124, iw - 8, ih - 8, PSEUDO_WELL, 4))
    tl = text_box_height("display", 22)
    ui.readable("nickname title", CREAM, CLOTH["base"], 22)
    ui.fits("nickname title", bw - 24, "display", 22, False, ["Choisissez un pseudo", "Wähle deinen Spitznamen",
                                                               "Elige tu apodo", "Choose your nickname"])
    ui.readable("nickname explanation", INK, PARCH["base"], 13)
    ui.readable("nickname input", "#FFFFFF", PSEUDO_WELL, 15)
    ui.readable("nickname hint", "#888888", PSEUDO_WELL, 15)
    ui.readable("nickname refusal", "#9C1C14", PARCH["base"], 13)
    eh = text_box_height("body", 13) * 4
    rh = text_box_height("body", 13, bold=True) * 2
    return lib.symbol("AskPseudoScreenUI", {"base": "AskPseudo", "layers": [
        {"keys": [key(0, name="background", symbol="AskPseudoVeil")]},
        {"keys": [key(0, shape="AskPseudo_board")]},
        {"keys": [key(0, shape="AskPseudo_banner")]},
        {"keys": [key(0, name="titleField", x=W / 2 - bw / 2 + 12, y=centred_text_y("display", 22, y - 16 + bh / 2 - 2),
                      text=text("display", 22, bw - 24, tl, CREAM, "Choisissez un pseudo"), filters=glow())]},
        {"keys": [key(0, name="explainField", x=x + 40, y=y + 44, text=text(
            "body", 13, w - 80, eh, INK, "Ce nom vous suivra sur le terrain.", multiline=True, wrap=True))]},
        {"keys": [key(0, shape="AskPseudo_well")]},
        {"keys": [key(0, name="pseudoFieldInstance", x=(W - iw) / 2 + 12, y=centred_text_y("body", 15, y + 120 + ih / 2),
                      text=text("body", 15, iw - 24, text_box_height("body", 15), "#FFFFFF", "", input=True, maxChars=16,
                                selectable=True))]},
        {"keys": [key(0, name="errorField", x=x + 40, y=y + 164, text=text(
            "body", 13, w - 80, rh, "#9C1C14", "", bold=True, multiline=True, wrap=True))]},
        {"keys": [key(0, name="confirmButtonSprite", symbol="ui_kit:ButtonMain", x=W / 2 - 88, y=y + h - 28)]},
    ]})


# ---------------------------------------------------------------------------------------------
# The screen


def screen(lib):
    shade = lib.shape("Login_shade", (0, 0, W, H),
                      "<defs><linearGradient id='s' x1='0' y1='0' x2='0' y2='600' gradientUnits='userSpaceOnUse'>"
                      "<stop offset='0' stop-color='#120B07' stop-opacity='0.15'/>"
                      "<stop offset='0.6' stop-color='#120B07' stop-opacity='0.35'/>"
                      "<stop offset='1' stop-color='#120B07' stop-opacity='0.6'/></linearGradient></defs>"
                      + rect(0, 0, W, H, "url(#s)"))
    return lib.symbol("LoginUI", {"base": "Login", "layers": [
        {"keys": [key(0, symbol="ui_overlays:VillageGroundScene")]},
        {"keys": [key(0, shape=shade)]},
        {"keys": [key(0, name="logo", symbol="LoginLogo", x=40, y=20)]},
        {"keys": [key(0, name="userPassPanelInstance", symbol="LoginUserPassPanelUI", x=48, y=148)]},
        {"keys": [key(0, name="loginButtonInstance", symbol="ui_kit:ButtonMain", x=48 + 192 - 88, y=148 + 344 - 70)]},
        {"keys": [key(0, name="advertisingInstance", symbol="LoginAdvertisingUI", x=480, y=64)]},
        {"keys": [key(0, name="motdInstance", symbol="LoginMotdUI", x=480, y=316)]},
        {"keys": [key(0, name="langSelectorInstance", symbol="LangSelectorUI", x=866, y=10)]},
    ]})


def make_login():
    lib = Lib("ui_login")
    logo(lib)
    form_panel(lib)
    advertising(lib)
    motd(lib)
    flags(lib)
    ask_pseudo(lib)
    screen(lib)
    return lib


def main():
    lib = make_login()
    ui.check_text()
    return ui.write_or_check({os.path.join(HERE, "library.json"): ui.serialise(lib.json())},
                             "login/make_login.py", sys.argv[1:])

if __name__ == "__main__":
    sys.exit(main())
