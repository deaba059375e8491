#!/usr/bin/env python3
"""Writes the two interface libraries: kit/library.json (the shared widgets) and
overlays/library.json (the application-wide overlays and the loading screen).

    art/ui/make_ui.py            rewrite both files
    art/ui/make_ui.py --check    fail when a committed file differs from what this script writes

The look: dark timber frames, parchment panels, brass trim, cloth banners for titles, one green main
action; a warm dark outline, one shadow tone and one highlight, light from the top left. Sizes sit
on an 8-pixel grid. Every skin is registered at its top-left corner unless its class places it
otherwise (the slider thumb sits on its centre). Standard library only.
"""

from __future__ import annotations

import json
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools", "art"))
import fontmetrics  # noqa: E402

# ---------------------------------------------------------------------------------------------
# Palette: base, shadow, highlight of each material

OUTLINE = "#2B1B12"
INK = "#3B2414"
CREAM = "#FFF4DC"
WOOD = {"base": "#6E4528", "shadow": "#4E2F1A", "hi": "#8E5E36", "grain": "#5A381F"}
FRAME_WOOD = {"base": "#4F3320", "shadow": "#36231A", "hi": "#6E4B30", "grain": "#402A1B"}
WOOD_DARK = {"base": "#3E2818", "shadow": "#2C1C11", "hi": "#5A3B24", "grain": "#34211A"}
PARCH = {"base": "#F0DFB8", "shadow": "#D9C195", "hi": "#FBF3DE"}
BRASS = {"base": "#C8952F", "shadow": "#8C6418", "hi": "#F3D272"}
CLOTH = {"base": "#A1302A", "shadow": "#75201B", "hi": "#C8493C", "trim": "#E0B040"}
FACES = {
    "green": {"base": "#3A7E22", "shadow": "#2A5E17", "hi": "#64A93C", "over": "#468F2A"},
    "wood": {"base": "#7A4D2C", "shadow": "#57341C", "hi": "#9B6B3F", "over": "#8A5A34"},
    "red": {"base": "#A3352A", "shadow": "#77231B", "hi": "#CB5340", "over": "#B33F31"},
    "grey": {"base": "#857B72", "shadow": "#6A625B", "hi": "#A39990", "over": "#857B72"},
}
GLOW = "#FFD66B"


def luminance(hex_colour):
    def channel(v):
        v /= 255
        return v / 12.92 if v <= 0.03928 else ((v + 0.055) / 1.055) ** 2.4

    r, g, b = (int(hex_colour[i:i + 2], 16) for i in (1, 3, 5))
    return 0.2126 * channel(r) + 0.7152 * channel(g) + 0.0722 * channel(b)


def contrast(a, b):
    la, lb = sorted((luminance(a), luminance(b)), reverse=True)
    return (la + 0.05) / (lb + 0.05)


CONTRASTS = []  # (what, text colour, ground colour, size); every pair is checked at the end


def readable(what, text, ground, size):
    CONTRASTS.append((what, text, ground, size))


# The longest texts each kind of field is expected to hold, in French, English, German and Spanish.
BUTTON_WORDS = ["Annuler", "Fermer", "Valider", "Cancel", "Close", "Abbrechen", "Schließen", "Bestätigen",
                "Einstellungen", "Cancelar", "Cerrar", "Aceptar", "Opciones"]
SHORT_WORDS = ["Retour", "Back", "Zurück", "Volver", "Abbrechen", "Fermer", "Schließen", "Cerrar"]
MENU_WORDS = ["Copier le pseudo", "Ne plus ignorer", "Voir le classement", "Rangliste anzeigen",
              "Herausfordern", "Nicht mehr ignorieren", "Dejar de ignorar", "Ver la clasificación"]
CHECK_WORDS = ["Ne plus afficher automatiquement", "Do not show this again", "Nicht mehr automatisch anzeigen",
               "No volver a mostrar"]
# the display face has no ellipsis character: its texts write three dots
LOADING_WORDS = ["Chargement...", "Loading...", "Wird geladen...", "Cargando..."]
FITS = []  # (what, field width, font, size, bold, texts)


def fits(what, width, font, size, bold, texts):
    FITS.append((what, width, font, size, bold, texts))


# ---------------------------------------------------------------------------------------------
# Library building


class Lib:
    def __init__(self, name):
        self.name = name
        self.shapes = {}
        self.symbols = {}

    def shape(self, name, box, body):
        """A shape drawn in symbol space; box (x, y, w, h) is the part of that space it covers."""
        if name in self.shapes:
            raise ValueError(f"shape {name} twice")
        x, y, w, h = (round(v, 2) for v in box)
        self.shapes[name] = {"svg": f"<svg xmlns='http://www.w3.org/2000/svg' viewBox='{x} {y} {w} {h}'>"
                                    f"{body}</svg>"}
        return name

    def symbol(self, name, data):
        if name in self.symbols:
            raise ValueError(f"symbol {name} twice")
        self.symbols[name] = data
        return name

    def json(self):
        return {"format": "brellum-art/1", "name": self.name, "frameRate": 25,
                "shapes": self.shapes, "symbols": self.symbols}


def n(v):
    return f"{v:.2f}".rstrip("0").rstrip(".")


def rect(x, y, w, h, fill, r=0, extra=""):
    return (f"<rect x='{n(x)}' y='{n(y)}' width='{n(w)}' height='{n(h)}'"
            + (f" rx='{n(r)}'" if r else "") + f" fill='{fill}'{extra}/>")


def circle(cx, cy, r, fill, extra=""):
    return f"<circle cx='{n(cx)}' cy='{n(cy)}' r='{n(r)}' fill='{fill}'{extra}/>"


def path(d, fill="none", extra=""):
    return f"<path d='{d}' fill='{fill}'{extra}/>"


def stroke(colour, width, cap="round"):
    return f" stroke='{colour}' stroke-width='{n(width)}' stroke-linecap='{cap}' stroke-linejoin='round'"


def text(font, size, width, height, colour, value="", align="center", bold=False, constant=False, **more):
    """A text field. The game fills it, so `value` (or `html`) is only the preview's sample and the
    field starts empty; `constant` keeps text that is the same in every language and that no code
    replaces (a name, a digit of a strip, a count drawn into a picture)."""
    t = {"font": font, "size": size, "color": colour, "align": align, "width": width, "height": height,
         "text": value}
    if bold:
        t["bold"] = True
    t.update(more)
    content = "html" if "html" in t else "text"
    if constant:
        t["constant"] = True
    elif t[content]:
        t["sample"], t[content] = t[content], ""
    return t


def text_box_height(font, size, lines=1, bold=False):
    _a, _d, line = fontmetrics.line_metrics(font, size, bold)
    return math.ceil(line * lines + 4)


def centred_text_y(font, size, centre, bold=False):
    """The y of a one-line text field whose capitals sit centred on `centre`."""
    ascent, _d, _l = fontmetrics.line_metrics(font, size, bold)
    cap = size * 0.72
    return round(centre - (2 + ascent - cap / 2))


def key(frame, **kw):
    k = {"frame": frame}
    k.update(kw)
    return k


def stop_all(frames):
    return [[f, "stop"] for f in frames]


def hit_shape(lib, name, w, h, r=0):
    return lib.shape(name, (0, 0, w, h), rect(0, 0, w, h, "#000000", r, " fill-opacity='0'"))


def hit_symbol(lib, w, h):
    name = f"HitRect{w}x{h}"
    if name not in lib.symbols:
        lib.symbol(name, {"base": "Sprite", "layers": [{"keys": [key(0, shape=hit_shape(lib, f"hit_{w}x{h}", w, h))]}]})
    return name


# ---------------------------------------------------------------------------------------------
# Drawing pieces


def wood_grain_v(x, y, w, h, colour, seed=0):
    """Grain running down a vertical plank, with a knot now and then."""
    out = []
    for i in range(3):
        xx = x + (i + 0.5) * w / 3 + ((seed * 7 + i * 5) % 5) - 2
        out.append(f"M{n(xx)} {n(y)} C{n(xx - 2)} {n(y + h * 0.3)} {n(xx + 2)} {n(y + h * 0.6)} {n(xx)} {n(y + h)}")
    knot = ""
    if seed % 3 == 1:
        ky = y + h * (0.3 + (seed % 5) * 0.1)
        knot = f"<ellipse cx='{n(x + w / 2)}' cy='{n(ky)}' rx='4' ry='7' fill='none'{stroke(colour, 1.4)}/>"
    return path(" ".join(out), extra=stroke(colour, 1.2)) + knot


def wood_grain(x, y, w, h, colour, seed=0, step=7):
    """Long, gently waving grain lines over a plank."""
    lines = []
    rows = max(1, int(h // step))
    for i in range(rows):
        yy = y + (i + 0.5) * h / rows
        amp = 1.2 + ((i * 37 + seed) % 5) * 0.25
        phase = ((i * 53 + seed * 11) % 17) / 17 * w
        x0 = x + ((i * 29 + seed) % 7) * 2
        x1 = x + w - ((i * 31 + seed) % 9) * 3
        mid1 = x0 + (x1 - x0) * 0.33 + phase * 0.05
        mid2 = x0 + (x1 - x0) * 0.66
        lines.append(f"M{n(x0)} {n(yy)} C{n(mid1)} {n(yy - amp)} {n(mid2)} {n(yy + amp)} {n(x1)} {n(yy)}")
    return path(" ".join(lines), extra=stroke(colour, 1.2))


def rivet(cx, cy, r=2.2):
    return (circle(cx, cy, r + 0.8, OUTLINE) + circle(cx, cy, r, BRASS["base"])
            + circle(cx - r * 0.3, cy - r * 0.35, r * 0.45, BRASS["hi"]))


def timber_frame(x, y, w, h, border=12, r=10, wood=FRAME_WOOD, seed=0, corners=True):
    """A timber frame with brass corner plates; the inside (inset by `border`) is left to the caller."""
    out = [rect(x, y, w, h, OUTLINE, r)]
    out.append(rect(x + 2, y + 2, w - 4, h - 4, wood["base"], r - 2))
    out.append(wood_grain(x + 4, y + 3, w - 8, border - 4, wood["grain"], seed))
    out.append(wood_grain(x + 4, y + h - border + 1, w - 8, border - 4, wood["grain"], seed + 3))
    # light from the top left: a highlight along the top and left, shadow along the bottom and right
    out.append(path(f"M{n(x + 4)} {n(y + h - r)} V{n(y + r)} Q{n(x + 4)} {n(y + 4)} {n(x + r)} {n(y + 4)} "
                    f"H{n(x + w - r)}", extra=stroke(wood["hi"], 2)))
    out.append(path(f"M{n(x + w - 4)} {n(y + r)} V{n(y + h - r)} Q{n(x + w - 4)} {n(y + h - 4)} "
                    f"{n(x + w - r)} {n(y + h - 4)} H{n(x + r)}", extra=stroke(wood["shadow"], 2)))
    # the inner edge: a dark line where the frame meets the panel
    out.append(rect(x + border - 2, y + border - 2, w - 2 * border + 4, h - 2 * border + 4, OUTLINE, 4))
    if corners:
        for cx, cy, sx, sy in ((x, y, 1, 1), (x + w, y, -1, 1), (x, y + h, 1, -1), (x + w, y + h, -1, -1)):
            out.append(brass_corner(cx, cy, sx, sy, border))
    return "".join(out)


def brass_corner(cx, cy, sx, sy, size):
    s = size + 8
    d = (f"M{n(cx + sx * 1)} {n(cy + sy * 6)} Q{n(cx + sx * 1)} {n(cy + sy * 1)} {n(cx + sx * 6)} {n(cy + sy * 1)} "
         f"H{n(cx + sx * s)} L{n(cx + sx * (s - 6))} {n(cy + sy * (size - 3))} H{n(cx + sx * (size - 3))} "
         f"V{n(cy + sy * (s - 6))} L{n(cx + sx * 1)} {n(cy + sy * s)} Z")
    hi = (f"M{n(cx + sx * 3.5)} {n(cy + sy * (s - 4))} V{n(cy + sy * 6)} Q{n(cx + sx * 3.5)} {n(cy + sy * 3.5)} "
          f"{n(cx + sx * 6)} {n(cy + sy * 3.5)} H{n(cx + sx * (s - 4))}")
    return (path(d, BRASS["base"], stroke(OUTLINE, 1.6)) + path(hi, extra=stroke(BRASS["hi"], 1.4))
            + rivet(cx + sx * 7, cy + sy * 7, 1.8))


def parchment(x, y, w, h, r=4, ground=PARCH):
    """A parchment sheet with a soft shadow under its top and left edges (it lies in the frame)."""
    return (rect(x, y, w, h, ground["base"], r)
            + path(f"M{n(x)} {n(y + h - r)} V{n(y + r)} Q{n(x)} {n(y)} {n(x + r)} {n(y)} H{n(x + w - r)} "
                   f"Q{n(x + w)} {n(y)} {n(x + w)} {n(y + r)} V{n(y + 5)} H{n(x + 5)} V{n(y + h - r)} Z",
                   ground["shadow"])
            + path(f"M{n(x + w - 3)} {n(y + 10)} V{n(y + h - 6)} Q{n(x + w - 3)} {n(y + h - 3)} {n(x + w - 6)} "
                   f"{n(y + h - 3)} H{n(x + 10)}", extra=stroke(ground["hi"], 1.5)))


def banner(x, y, w, h, cloth=CLOTH):
    """A cloth banner: a front band with gold trim, and notched tails folded behind both ends."""
    tail = h * 0.7
    t = 14  # how far the tails reach out
    out = []
    for side in (-1, 1):
        ex = x if side < 0 else x + w
        ox = ex - side * 10
        d = (f"M{n(ox)} {n(y + h * 0.25)} L{n(ex + side * t)} {n(y + h * 0.25)} "
             f"L{n(ex + side * (t - 8))} {n(y + h * 0.25 + tail / 2)} L{n(ex + side * t)} {n(y + h * 0.25 + tail)} "
             f"L{n(ox)} {n(y + h * 0.25 + tail)} Z")
        out.append(path(d, cloth["shadow"], stroke(OUTLINE, 2)))
        # the fold where the tail goes behind the band
        out.append(path(f"M{n(ex)} {n(y + h)} L{n(ex - side * 10)} {n(y + h * 0.25 + tail)} L{n(ex)} "
                        f"{n(y + h * 0.25 + tail)} Z", OUTLINE))
    out.append(rect(x, y, w, h, OUTLINE, 3))
    out.append(rect(x + 2, y + 2, w - 4, h - 4, cloth["base"], 2))
    out.append(rect(x + 2, y + h * 0.62, w - 4, h * 0.38 - 2, cloth["shadow"], 2))
    out.append(rect(x + 2, y + 4, w - 4, 2, cloth["trim"]))
    out.append(rect(x + 2, y + h - 6, w - 4, 2, cloth["trim"]))
    out.append(rect(x + 6, y + 8, w * 0.3, 2, cloth["hi"], 1))
    return "".join(out)


# -- icons, each drawn in a box of `s` pixels with its top left at (x, y)


def icon_chevron(x, y, s, colour, direction="right"):
    pts = {"right": [(0.32, 0.2), (0.7, 0.5), (0.32, 0.8)], "left": [(0.68, 0.2), (0.3, 0.5), (0.68, 0.8)],
           "up": [(0.2, 0.66), (0.5, 0.3), (0.8, 0.66)], "down": [(0.2, 0.34), (0.5, 0.7), (0.8, 0.34)]}[direction]
    d = "M" + " L".join(f"{n(x + px * s)} {n(y + py * s)}" for px, py in pts)
    return path(d, extra=stroke(OUTLINE, s * 0.3)) + path(d, extra=stroke(colour, s * 0.16))


def icon_cross(x, y, s, colour):
    d = (f"M{n(x + s * 0.27)} {n(y + s * 0.27)} L{n(x + s * 0.73)} {n(y + s * 0.73)} "
         f"M{n(x + s * 0.73)} {n(y + s * 0.27)} L{n(x + s * 0.27)} {n(y + s * 0.73)}")
    return path(d, extra=stroke(OUTLINE, s * 0.3)) + path(d, extra=stroke(colour, s * 0.15))


def icon_tick_path(x, y, s):
    return (f"M{n(x + s * 0.12)} {n(y + s * 0.52)} L{n(x + s * 0.38)} {n(y + s * 0.78)} "
            f"L{n(x + s * 0.88)} {n(y + s * 0.2)} L{n(x + s * 0.96)} {n(y + s * 0.3)} "
            f"L{n(x + s * 0.4)} {n(y + s * 0.96)} L{n(x + s * 0.04)} {n(y + s * 0.62)} Z")


def icon_gear(cx, cy, r, colour, hole):
    teeth = 8
    pts = []
    for i in range(teeth * 2):
        a = math.pi * i / teeth
        rr = r if i % 2 == 0 else r * 0.74
        for da in (-0.16, 0.16):
            pts.append((cx + rr * math.cos(a + da), cy + rr * math.sin(a + da)))
    d = "M" + " L".join(f"{n(px)} {n(py)}" for px, py in pts) + " Z"
    return (path(d, colour, stroke(OUTLINE, 1.6)) + circle(cx, cy, r * 0.36, hole, stroke(OUTLINE, 1.4))
            + path(f"M{n(cx - r * 0.55)} {n(cy - r * 0.2)} A{n(r * 0.6)} {n(r * 0.6)} 0 0 1 {n(cx - r * 0.1)} "
                   f"{n(cy - r * 0.58)}", extra=stroke(BRASS["hi"], 1.2)))


def icon_question(x, y, s, colour):
    d = (f"M{n(x + s * 0.32)} {n(y + s * 0.36)} Q{n(x + s * 0.32)} {n(y + s * 0.14)} {n(x + s * 0.52)} "
         f"{n(y + s * 0.14)} Q{n(x + s * 0.72)} {n(y + s * 0.14)} {n(x + s * 0.72)} {n(y + s * 0.34)} "
         f"Q{n(x + s * 0.72)} {n(y + s * 0.48)} {n(x + s * 0.52)} {n(y + s * 0.56)} V{n(y + s * 0.64)}")
    return (path(d, extra=stroke(OUTLINE, s * 0.26)) + path(d, extra=stroke(colour, s * 0.13))
            + circle(x + s * 0.52, y + s * 0.84, s * 0.1, colour, stroke(OUTLINE, 1.2)))


# ---------------------------------------------------------------------------------------------
# Buttons

STATES = ["Normal", "NormalOver", "Selected", "SelectedOver", "Inactive"]
CLICK_FRAMES = 3  # the press animation: down, held, back up; its last frame ends the click


def face(lib, name, w, h, pal, state, rim=BRASS, r=None):
    """One state of a button face: outline, brass rim, face with its shadow band and highlight,
    and a drop shadow under it except when pressed."""
    r = r if r is not None else min(10, h / 4)
    pressed = state in ("Click", "Selected", "SelectedOver")
    disabled = state == "Inactive"
    dy = 2 if pressed else 0
    colours = FACES["grey"] if disabled else pal
    base = colours["over"] if state in ("NormalOver", "SelectedOver") else colours["base"]
    rim_col = {"base": "#9B9186", "hi": "#B9AFA3", "shadow": "#7A7067"} if disabled else rim
    out = []
    if not pressed:
        out.append(rect(1, 3, w - 2, h, "#000000", r, " fill-opacity='0.35'"))
    out.append(rect(0, dy, w, h, OUTLINE, r))
    out.append(rect(2, dy + 2, w - 4, h - 4, rim_col["shadow"] if pressed else rim_col["base"], r - 1.5))
    # selected buttons show a gold inlay: the rim stays bright even when pressed in
    if state in ("Selected", "SelectedOver"):
        out.append(rect(2, dy + 2, w - 4, h - 4, rim_col["hi"], r - 1.5))
    out.append(rect(4, dy + 4, w - 8, h - 8, base, r - 3))
    band = (h - 8) * (0.5 if pressed else 0.42)
    out.append(path(f"M{n(4)} {n(dy + h - 4 - band)} H{n(w - 4)} V{n(dy + h - 4 - (r - 3))} "
                    f"Q{n(w - 4)} {n(dy + h - 4)} {n(w - 4 - (r - 3))} {n(dy + h - 4)} H{n(4 + r - 3)} "
                    f"Q{n(4)} {n(dy + h - 4)} {n(4)} {n(dy + h - 4 - (r - 3))} Z", colours["shadow"]))
    if pal is FACES["wood"] and not disabled:
        out.append(wood_grain(10, dy + 6, w - 20, h - 14, colours["shadow"], seed=w, step=9))
    if not pressed:
        out.append(rect(8, dy + 6, w - 16, 2.5, colours["hi"], 1.25))
    else:
        out.append(rect(6, dy + 5, w - 12, 2, OUTLINE, 1, " fill-opacity='0.35'"))
    if state in ("Selected", "SelectedOver"):
        # a brass pip under the label: selection reads without colour
        out.append(path(f"M{n(w / 2 - 10)} {n(dy + h - 2)} L{n(w / 2)} {n(dy + h - 9)} L{n(w / 2 + 10)} {n(dy + h - 2)} Z",
                        rim["hi"], stroke(OUTLINE, 1.5)))
    return lib.shape(name, (0, 0, w, h + 3), "".join(out))


def button(lib, name, w, h, pal, *, base="Button", label_size=14, icon=None, icon_side="left",
           label_colour=CREAM, font="body", sample="", states=STATES, extra_layers=(), r=None, rim=BRASS,
           scale9=None, label=True):
    """A button symbol: one frame per state, then the click animation."""
    frames = len(states) + CLICK_FRAMES
    labels = [[i, s] for i, s in enumerate(states)] + [[len(states), "Click"]]
    actions = stop_all(range(len(states))) + [[frames - 1, "stop"], [frames - 1, "call:clickTweenEnd"]]
    face_keys = []
    shapes = {}
    for i, s in enumerate(states + ["Click"]):
        shapes[s] = face(lib, f"{name}_{s}", w, h, pal, s, rim, r)
    for i, s in enumerate(states):
        k = key(i, shape=shapes[s])
        if s in ("NormalOver", "SelectedOver"):
            k["filters"] = [{"glow": {"color": GLOW, "alpha": 0.9, "blurX": 8, "blurY": 8, "strength": 1.6}}]
        face_keys.append(k)
    click = len(states)
    face_keys.append(key(click, shape=shapes["Click"], duration=2))
    face_keys.append(key(click + 2, shape=shapes["NormalOver"]))
    layers = [{"keys": face_keys}]

    def offsets(dy_pressed=2):
        """(frame, dy) of each frame: pressed frames sit 2 pixels lower."""
        out = []
        for i, s in enumerate(states):
            out.append((i, dy_pressed if s in ("Selected", "SelectedOver") else 0))
        out += [(click, dy_pressed), (click + 1, dy_pressed), (click + 2, 0)]
        return out

    icon_w = 0
    if icon is not None:
        s_icon = min(h - 16, 24)
        ix = 10 if icon_side == "left" else w - 10 - s_icon
        iy = (h - s_icon) / 2 - 1
        icon_shape = lib.shape(f"{name}_icon", (ix - 4, iy - 4, s_icon + 8, s_icon + 8), icon(ix, iy, s_icon))
        icon_off = lib.shape(f"{name}_icon_off", (ix - 4, iy - 4, s_icon + 8, s_icon + 8),
                             icon_grey(icon, ix, iy, s_icon))
        keys = []
        for f, dy in offsets():
            keys.append(key(f, shape=icon_off if f < len(states) and states[f] == "Inactive" else icon_shape, y=dy))
        layers.append({"keys": keys})
        icon_w = s_icon + 6
    for extra in extra_layers:
        layers.append(extra)
    if label:
        lh = text_box_height(font, label_size, bold=True)
        lx = 8 + (icon_w if icon_side == "left" else 0)
        lw = w - 16 - icon_w
        ly = centred_text_y(font, label_size, (h - 4) / 2 + 1, bold=True)
        keys = []
        for f, dy in offsets():
            k = key(f, name="label", x=lx, y=ly + dy,
                    text=text(font, label_size, lw, lh, label_colour, sample, bold=True))
            if f < len(states) and states[f] == "Inactive":
                k["color"] = {"mul": [0.85, 0.85, 0.85, 1]}
            else:
                k["filters"] = [{"glow": {"color": OUTLINE, "alpha": 0.7, "blurX": 3, "blurY": 3, "strength": 2}}]
            keys.append(k)
        layers.append({"keys": keys})
        readable(f"{name} label", label_colour, pal["base"], label_size)
        fits(f"{name} label", lw, font, label_size, True, SHORT_WORDS if w < 128 else BUTTON_WORDS)
    layers.append({"keys": [key(0, duration=frames, name="hitzone", symbol=hit_symbol(lib, w, h))]})
    sym = {"base": base, "frames": frames, "labels": labels, "actions": actions, "layers": layers}
    if scale9:
        sym["scale9"] = scale9
    return lib.symbol(name, sym)


def tab_button(lib, name, w, h):
    """A tab: rounded on top, open at the bottom. The chosen tab is parchment and stands taller, so it
    joins the parchment panel under it; the others are timber."""

    def draw(st):
        sel = st in SELECTED
        top = 0 if sel else 4
        if st == "Inactive":
            ground = FACES["grey"]
        elif sel:
            ground = {"base": PARCH["base"], "shadow": PARCH["shadow"], "hi": PARCH["hi"], "over": PARCH["hi"]}
        else:
            ground = FACES["wood"]
        base_col = ground["over"] if st in OVER else ground["base"]
        if st == "Click":
            base_col = ground["shadow"]
        r = 8
        outline = f"M0 {h} V{top + r} Q0 {top} {r} {top} H{w - r} Q{w} {top} {w} {top + r} V{h} Z"
        rim = f"M2 {h} V{top + r} Q2 {top + 2} {r} {top + 2} H{w - r} Q{w - 2} {top + 2} {w - 2} {top + r} V{h} Z"
        face_d = f"M4 {h} V{top + r} Q4 {top + 4} {r + 1} {top + 4} H{w - r - 1} Q{w - 4} {top + 4} {w - 4} {top + r} V{h} Z"
        body = (path(outline, OUTLINE) + path(rim, BRASS["hi"] if sel else BRASS["base"] if st != "Inactive"
                                                else "#9B9186")
                + path(face_d, base_col))
        if not sel and st != "Inactive":
            body += wood_grain(8, top + 8, w - 16, h - top - 10, ground["shadow"], seed=3, step=8)
            body += rect(4, h - 6, w - 8, 6, ground["shadow"])
        body += rect(8, top + 6, w - 16, 2, ground["hi"], 1)
        return lib.shape(f"{name}_{st}", (0, 0, w, h), body)

    lh = text_box_height("body", 13, bold=True)
    label_keys = []
    for f, st in enumerate(FRAME_STATES):
        k = key(f, name="label", x=8, y=centred_text_y("body", 13, (h + (0 if st in SELECTED else 4)) / 2, bold=True),
                text=text("body", 13, w - 16, lh, CREAM, "Club", bold=True))
        if st in SELECTED:
            k["color"] = {"mul": [0.23, 0.15, 0.09, 1]}  # cream becomes ink on the parchment tab
        elif st == "Inactive":
            k["color"] = {"mul": [0.85, 0.85, 0.85, 1]}
        else:
            k["filters"] = [{"glow": {"color": OUTLINE, "alpha": 0.7, "blurX": 3, "blurY": 3, "strength": 2}}]
        label_keys.append(k)
    readable("tab label", CREAM, FACES["wood"]["base"], 13)
    readable("chosen tab label", INK, PARCH["base"], 13)
    fits("tab label", w - 16, "body", 13, True, SHORT_WORDS)
    return state_clip(lib, name, "Button", draw, layers=[{"keys": label_keys}], hit=hit_symbol(lib, w, h))


def icon_grey(icon, x, y, s):
    return icon(x, y, s).replace(CREAM, "#D8D0C6").replace(BRASS["base"], "#B0A698").replace(BRASS["hi"], "#CFC6BA")


PRESSED = ("Click", "Selected", "SelectedOver")
OVER = ("NormalOver", "SelectedOver")
SELECTED = ("Selected", "SelectedOver")
FRAME_STATES = STATES + ["Click", "Click", "NormalOver"]  # the state each frame of a control shows
OVER_GLOW = [{"glow": {"color": GLOW, "alpha": 0.9, "blurX": 8, "blurY": 8, "strength": 1.6}}]


def state_clip(lib, name, base, draw, layers=(), hit=None, glow=True, scale9=None):
    """A control with a frame for each state and the click animation. `draw(state)` gives the shape
    of a state; `layers` go above the face, `hit` is the hit area's symbol."""
    frames = len(STATES) + CLICK_FRAMES
    click = len(STATES)
    shapes = {st: draw(st) for st in STATES + ["Click"]}
    keys = []
    for i, st in enumerate(STATES):
        k = key(i, shape=shapes[st])
        if glow and st in OVER:
            k["filters"] = OVER_GLOW
        keys.append(k)
    keys += [key(click, shape=shapes["Click"], duration=2), key(click + 2, shape=shapes["NormalOver"])]
    all_layers = [{"keys": keys}, *layers]
    if hit:
        all_layers.append({"keys": [key(0, duration=frames, name="hitzone", symbol=hit)]})
    sym = {"base": base, "frames": frames,
           "labels": [[i, st] for i, st in enumerate(STATES)] + [[click, "Click"]],
           "actions": stop_all(range(len(STATES))) + [[frames - 1, "stop"], [frames - 1, "call:clickTweenEnd"]],
           "layers": all_layers}
    if scale9:
        sym["scale9"] = scale9
    return lib.symbol(name, sym)


def dull(svg):
    return svg.replace(CREAM, "#D8D0C6").replace(BRASS["hi"], "#CFC6BA").replace(BRASS["base"], "#B0A698")


def round_button(lib, name, d, pal, draw_icon, base="Button"):
    """A round button with a pictogram and no label (its meaning is its icon; its tooltip names it)."""
    rr = d / 2

    def disc(state):
        pressed = state in PRESSED
        dy = 2 if pressed else 0
        colours = FACES["grey"] if state == "Inactive" else pal
        base_col = colours["over"] if state in OVER else colours["base"]
        rim = BRASS["hi"] if state in SELECTED else (BRASS["shadow"] if pressed else BRASS["base"])
        out = []
        if not pressed:
            out.append(circle(rr + 1, rr + 3, rr, "#000000", " fill-opacity='0.35'"))
        out.append(circle(rr, rr + dy, rr, OUTLINE))
        out.append(circle(rr, rr + dy, rr - 2, "#9B9186" if state == "Inactive" else rim))
        out.append(circle(rr, rr + dy, rr - 4.5, base_col))
        out.append(path(f"M{n(4.5)} {n(rr + dy)} A{n(rr - 4.5)} {n(rr - 4.5)} 0 0 0 {n(d - 4.5)} {n(rr + dy)} Z",
                        colours["shadow"]))
        if not pressed:
            out.append(path(f"M{n(rr * 0.45)} {n(rr * 0.75 + dy)} A{n(rr * 0.62)} {n(rr * 0.62)} 0 0 1 "
                            f"{n(rr * 0.95)} {n(rr * 0.38 + dy)}", extra=stroke(colours["hi"], 2.2)))
        icon_svg = draw_icon(rr, rr + dy, rr - 5)
        out.append(dull(icon_svg) if state == "Inactive" else icon_svg)
        return lib.shape(f"{name}_{state}", (0, 0, d + 2, d + 3), "".join(out))

    return state_clip(lib, name, base, disc, hit=hit_symbol(lib, d, d))


def square_button(lib, name, s, draw_icon):
    """A small square timber button with a brass pictogram: the arrows of scroll bars."""
    icon_size = s - 8

    def draw(st):
        pressed = st in PRESSED
        pal = FACES["grey"] if st == "Inactive" else FACES["wood"]
        base_col = pal["over"] if st in OVER else pal["base"]
        dy = 1 if pressed else 0
        body = (rect(0, dy, s, s, OUTLINE, 4) + rect(2, dy + 2, s - 4, s - 4, base_col, 3)
                + rect(2, dy + s / 2, s - 4, s / 2 - 2, pal["shadow"], 3)
                + (rect(4, dy + 3.5, s - 8, 1.8, pal["hi"], 0.9) if not pressed else ""))
        colour = "#CFC6BA" if st == "Inactive" else (BRASS["hi"] if st in OVER + SELECTED else BRASS["base"])
        body += draw_icon(4, 4 + dy, icon_size, colour)
        return lib.shape(f"{name}_{st}", (0, 0, s, s + 1), body)

    return state_clip(lib, name, "Button", draw, hit=hit_symbol(lib, s, s), glow=False)


# ---------------------------------------------------------------------------------------------
# The kit


def empty(lib):
    if "Empty" not in lib.symbols:
        lib.symbol("Empty", {"base": "Sprite"})
    return "Empty"


def colour_zone(lib, name, box, body):
    shape = lib.shape(name + "_shape", box, body)
    return lib.symbol(name, {"base": "ColorableZone", "layers": [{"keys": [key(0, shape=shape)]}]})


def make_kit():
    lib = Lib("ui_kit")
    empty(lib)

    # -- buttons of several kinds; sample labels show in previews only (code sets the real ones)
    button(lib, "ButtonMain", 176, 48, FACES["green"], icon=lambda x, y, s: icon_chevron(x, y, s, CREAM),
           icon_side="right", label_size=16, sample="Valider")
    button(lib, "ButtonPlain", 152, 40, FACES["wood"], sample="Annuler")
    # beside a main button on one line (a message box's second choice): as tall as the main one
    button(lib, "ButtonPlainPaired", 152, 48, FACES["wood"], sample="Annuler")
    button(lib, "ButtonDanger", 176, 40, FACES["red"], icon=lambda x, y, s: icon_cross(x, y, s, CREAM),
           sample="Quitter")
    button(lib, "ButtonSmall", 96, 32, FACES["wood"], label_size=12, sample="Retour")
    button(lib, "ButtonConsole", 112, 32, FACES["wood"], base="SimpleButton", label_size=12,
           sample="Inject match")  # debug consoles
    tab_button(lib, "TabButton", 128, 32)
    round_button(lib, "ButtonClose", 32, FACES["red"], lambda cx, cy, r: icon_cross(cx - r, cy - r, 2 * r, CREAM))
    round_button(lib, "ButtonHelp", 32, FACES["wood"],
                 lambda cx, cy, r: icon_question(cx - r, cy - r, 2 * r, CREAM))
    round_button(lib, "ButtonOptions", 40, FACES["wood"],
                 lambda cx, cy, r: icon_gear(cx, cy, r * 0.95, BRASS["base"], FACES["wood"]["shadow"]))
    square_button(lib, "ArrowUp", 24, lambda x, y, s, c: icon_chevron(x, y, s, c, "up"))
    square_button(lib, "ArrowDown", 24, lambda x, y, s, c: icon_chevron(x, y, s, c, "down"))

    check_box(lib)
    slider(lib)
    gauge(lib)
    time_gauge(lib)
    for height in (296, 192):
        scroll_bar(lib, height)
    item_selector(lib)
    # long entries: a tournament's full name, a running match's two nicknames
    item_selector(lib, w=320, pw=400, suffix="Wide")
    text_panel(lib)
    input_field(lib)
    badge(lib)
    panels(lib)
    return lib


def panels(lib):
    """Frames that screens stretch to their size (scale9 keeps rims and corners): a parchment board,
    a dark reading board, and a cloth banner that carries a screen's or a panel's title."""
    w, h = 400, 304
    lib.symbol("PanelParchment", {"base": "Sprite", "scale9": [32, 32, w - 64, h - 64], "layers": [{"keys": [key(
        0, shape=lib.shape("PanelParchment_art", (0, 0, w, h + 3),
                           rect(3, 5, w - 3, h - 2, "#000000", 12, " fill-opacity='0.4'")
                           + timber_frame(0, 0, w, h, 14, 12, seed=11) + parchment(14, 14, w - 28, h - 28, 4)))]}]})
    readable("ink on parchment panels", INK, PARCH["base"], 12)
    lib.symbol("PanelDark", {"base": "Sprite", "scale9": [32, 32, w - 64, h - 64], "layers": [{"keys": [key(
        0, shape=lib.shape("PanelDark_art", (0, 0, w, h + 3),
                           rect(3, 5, w - 3, h - 2, "#000000", 12, " fill-opacity='0.4'")
                           + timber_frame(0, 0, w, h, 14, 12, seed=12) + rect(14, 14, w - 28, h - 28, "#2A1B12", 4)
                           + path(f"M14 {h - 18} V18 Q14 14 18 14 H{w - 16} V18 H18 V{h - 18} Z", "#000000",
                                  " fill-opacity='0.35'")))]}]})
    readable("light text on dark panels", PARCH["base"], "#2A1B12", 12)
    bw, bh = 360, 40
    lib.symbol("TitleBannerArt", {"base": "Sprite", "scale9": [40, 0, bw - 80, bh], "layers": [{"keys": [key(
        0, shape=lib.shape("TitleBanner_art", (-16, 0, bw + 32, bh + 4), banner(0, 0, bw, bh)))]}]})
    tl = text_box_height("display", 22)
    readable("banner title", CREAM, CLOTH["base"], 22)
    fits("banner title", bw - 24, "display", 22, False, ["Options du club", "Vereinseinstellungen", "Torneos"])
    lib.symbol("TitleBanner", {"base": "Sprite", "layers": [
        {"keys": [key(0, name="background", symbol="TitleBannerArt")]},
        {"keys": [key(0, name="titleField", x=12, y=centred_text_y("display", 22, bh / 2 - 2),
                      text=text("display", 22, bw - 24, tl, CREAM, "Les tournois"),
                      filters=[{"glow": {"color": OUTLINE, "alpha": 0.8, "blurX": 3, "blurY": 3, "strength": 2}}])]}]})


def check_box(lib):
    """A 24-pixel box on the left, its label to the right. The box's inside and the tick are zones
    that code tints (the scheme's box and tick colours); the rim and the shading stay."""
    s = 24
    colour_zone(lib, "CheckBoxGround", (4, 4, s - 8, s - 8), rect(4, 4, s - 8, s - 8, WOOD_DARK["shadow"], 3))
    colour_zone(lib, "CheckBoxTick", (3, -1, 22, 22), path(icon_tick_path(3, -1, 22), CREAM))

    def rim_body(colour, hi):
        return (rect(0, 2, s, s, "#000000", 5, " fill-opacity='0.3'") + rect(0, 0, s, s, OUTLINE, 5)
                + rect(1.5, 1.5, s - 3, s - 3, colour, 4)
                + path(f"M3 {s - 7} V6 Q3 3 6 3 H{s - 7}", extra=stroke(hi, 1.4))
                + rect(4, 4, s - 8, s - 8, OUTLINE, 3))

    lib.shape("CheckBox_rim", (0, 0, s, s + 2), rim_body(BRASS["base"], BRASS["hi"]))
    rim_over = lib.shape("CheckBox_rimOver", (0, 0, s, s + 2), rim_body(BRASS["hi"], "#FFF3C0"))
    inset = lib.shape("CheckBox_inset", (5, 5, s - 10, s - 10),
                      path(f"M5 {s - 6} V8 Q5 5 8 5 H{s - 6} V7.5 H7.5 V{s - 6} Z", "#000000", " fill-opacity='0.4'"))
    tick_line = lib.shape("CheckBox_tickLine", (0, -4, 28, 28), path(icon_tick_path(3, -1, 22), "none",
                                                                      stroke(OUTLINE, 3.6)))
    frames = 4
    labels = [[0, "Normal"], [1, "NormalOver"], [2, "Selected"], [3, "SelectedOver"]]
    glow = [{"glow": {"color": GLOW, "alpha": 0.9, "blurX": 6, "blurY": 6, "strength": 1.4}}]
    lh = text_box_height("body", 13)
    ly = centred_text_y("body", 13, s / 2)
    layers = [
        {"keys": [key(0, shape="CheckBox_rim"), key(1, shape=rim_over, filters=glow),
                  key(2, shape="CheckBox_rim"), key(3, shape=rim_over, filters=glow)]},
        {"keys": [key(0, duration=4, name="background", symbol="CheckBoxGround")]},
        {"keys": [key(0, duration=4, shape=inset)]},
        {"keys": [key(0, duration=2), key(2, duration=2, shape=tick_line)]},
        {"keys": [key(0, duration=2), key(2, duration=2, name="tick", symbol="CheckBoxTick")]},
        {"keys": [key(0, duration=4, name="label", x=s + 6, y=ly,
                      text=text("body", 13, 240, lh, CREAM, "Ne plus afficher", align="left"))]},
        {"keys": [key(0, duration=4, name="hitzone", symbol=hit_symbol(lib, s + 6 + 240, s))]},
    ]
    readable("check box label on dark timber", CREAM, WOOD_DARK["base"], 13)
    fits("check box label", 240, "body", 13, False, CHECK_WORDS)
    lib.symbol("CheckBoxUI", {"base": "CheckBox", "frames": frames, "labels": labels,
                              "actions": stop_all(range(frames)), "layers": layers})
    # a check box for parchment grounds: dark ink label
    ink_layers = json.loads(json.dumps(layers))
    next(layer for layer in ink_layers if layer["keys"][0].get("name") == "label")["keys"][0]["text"]["color"] = INK
    readable("check box label on parchment", INK, PARCH["base"], 13)
    lib.symbol("CheckBoxInk", {"base": "CheckBox", "frames": frames, "labels": labels,
                               "actions": stop_all(range(frames)), "layers": ink_layers})


def slider(lib):
    """Travel 200: the track reaches 12 pixels beyond both ends (track x = -12); the thumb sits on its
    centre at y 0, the track's middle line. The gem on the thumb is the zone code tints."""
    travel, ext = 200, 12
    tw = travel + 2 * ext
    frames = []
    for i, (rim_col, ground) in enumerate(((BRASS["base"], WOOD_DARK["base"]), (BRASS["hi"], WOOD_DARK["hi"]),
                                           (BRASS["shadow"], WOOD_DARK["shadow"]), ("#9B9186", "#5E5750"))):
        body = (rect(0, -8, tw, 16, OUTLINE, 8) + rect(2, -6, tw - 4, 12, rim_col, 6)
                + rect(4, -4, tw - 8, 8, ground, 4) + rect(6, -3, tw - 12, 2, OUTLINE, 1, " fill-opacity='0.5'"))
        # notches every quarter, so a value can be read at a glance
        for q in range(5):
            x = ext + travel * q / 4
            body += rect(x - 1, 8, 2, 5, OUTLINE, 1)
        frames.append(lib.shape(f"SliderTrack_{i}", (0, -8, tw, 21), body))
    lib.symbol("SliderTrackUI", {"base": "SliderTrack", "frames": 4, "actions": stop_all(range(4)),
                                 "scale9": [16, -8, tw - 32, 16],
                                 "layers": [{"keys": [key(i, shape=f) for i, f in enumerate(frames)]},
                                            {"keys": [key(0, duration=4, name="hitzone",
                                                          symbol="SliderTrackHit")]}]})
    lib.symbol("SliderTrackHit", {"base": "Sprite", "layers": [{"keys": [key(
        0, shape=lib.shape("hit_slidertrack", (0, -10, tw, 20), rect(0, -10, tw, 20, "#000", 0,
                                                                     " fill-opacity='0'")))]}]})
    colour_zone(lib, "SliderGem", (-7, -7, 14, 14), path("M0 -6 L6 0 L0 6 L-6 0 Z", "#5FB8E8"))
    gem_shine = lib.shape("SliderGem_shine", (-8, -8, 16, 16),
                          path("M0 -6 L6 0 L0 6 L-6 0 Z", "none", stroke(OUTLINE, 1.6))
                          + path("M-3 -1 L0 -4 L1.5 -2.5", "none", stroke("#FFFFFF", 1.4)))
    lib.symbol("SliderArrow", {"base": "Sprite", "layers": [
        {"keys": [key(0, name="colorableZone", symbol="SliderGem")]},
        {"keys": [key(0, shape=gem_shine)]}]})
    def thumb(st):
        pal = FACES["grey"] if st == "Inactive" else FACES["wood"]
        col = pal["over"] if st in OVER else pal["base"]
        pressed = st in PRESSED
        rim = "#9B9186" if st == "Inactive" else (BRASS["hi"] if st in SELECTED else BRASS["base"])
        body = (("" if pressed else rect(-11, -13, 24, 30, "#000000", 6, " fill-opacity='0.35'"))
                + rect(-12, -15, 24, 30, OUTLINE, 6) + rect(-10, -13, 20, 26, rim, 5)
                + rect(-8, -11, 16, 22, col, 4) + rect(-8, 1, 16, 10, pal["shadow"], 4)
                + ("" if pressed else rect(-6, -10, 12, 2, pal["hi"], 1)))
        return lib.shape(f"SliderThumb_{st}", (-12, -15, 25, 33), body)

    frames_n = len(STATES) + CLICK_FRAMES
    state_clip(lib, "SliderThumb", "Button", thumb, hit="SliderThumbHit", layers=[
        {"keys": [key(0, duration=frames_n, name="arrow", symbol="SliderArrow")]}])
    lib.symbol("SliderThumbHit", {"base": "Sprite", "layers": [{"keys": [key(
        0, shape=lib.shape("hit_sliderthumb", (-14, -16, 28, 32), rect(-14, -16, 28, 32, "#000", 0,
                                                                       " fill-opacity='0'")))]}]})
    lib.symbol("SliderUI", {"base": "Slider", "layers": [
        {"keys": [key(0, name="track", symbol="SliderTrackUI", x=-ext)]},
        {"keys": [key(0, name="thumb", symbol="SliderThumb", x=travel / 2)]}]})


def gauge(lib):
    """21 frames from empty to full. The fill is a zone that code tints; a mask keeps it inside the
    groove while it slides in from the left."""
    w, h, frames = 200, 16, 21
    inner_w = w - 8
    groove = lib.shape("Gauge_groove", (0, 0, w, h + 2),
                       rect(0, 2, w, h, "#000000", h / 2, " fill-opacity='0.3'") + rect(0, 0, w, h, OUTLINE, h / 2)
                       + rect(2, 2, w - 4, h - 4, BRASS["base"], h / 2 - 2) + rect(4, 4, w - 8, h - 8,
                                                                                   WOOD_DARK["shadow"], h / 2 - 4))
    mask = lib.shape("Gauge_mask", (4, 4, inner_w, h - 8), rect(4, 4, inner_w, h - 8, "#FFFFFF", h / 2 - 4))
    colour_zone(lib, "GaugeFill", (4, 4, inner_w, h - 8), rect(4, 4, inner_w, h - 8, "#FFFFFF", h / 2 - 4))
    shine = lib.shape("Gauge_shine", (4, 4, inner_w, h - 8),
                      rect(6, 5, inner_w - 4, 2, "#FFFFFF", 1, " fill-opacity='0.45'")
                      + rect(4, h - 7, inner_w, 3, "#000000", 1.5, " fill-opacity='0.25'"))
    fill_keys, shine_keys = [], []
    for f in range(frames):
        x = -(1 - f / (frames - 1)) * inner_w
        fill_keys.append(key(f, name="colorZone", symbol="GaugeFill", x=round(x, 2)))
        shine_keys.append(key(f, shape=shine, x=round(x, 2)))
    # quarter marks over the fill, so a level reads without counting
    marks = "".join(rect(4 + inner_w * q / 4 - 0.75, 5, 1.5, h - 10, OUTLINE, 0.75, " fill-opacity='0.45'")
                    for q in (1, 2, 3))
    rim_hi = lib.shape("Gauge_rim", (0, 0, w, h), path(f"M{h / 2} 3 H{w - h / 2}", extra=stroke(BRASS["hi"], 1.2))
                       + marks)
    lib.symbol("GaugeUI", {"base": "Gauge", "frames": frames, "actions": stop_all(range(frames)), "layers": [
        {"keys": [key(0, duration=frames, shape=groove)]},
        {"mask": 2, "keys": [key(0, duration=frames, shape=mask)]},
        {"keys": fill_keys},
        {"keys": shine_keys},
        {"keys": [key(0, duration=frames, shape=rim_hi)]},
    ]})


def time_gauge(lib):
    """Start time, a bar that code scales from 0 to 1, end time."""
    w, h = 320, 32
    plate_w = 56
    bar_x, bar_w = plate_w + 8, w - 2 * plate_w - 16
    lh = text_box_height("body", 12, bold=True)
    ly = centred_text_y("body", 12, h / 2, bold=True)
    for side in ("start", "end"):
        lib.symbol(f"TimeGauge_{side}Label", {"base": "Sprite", "layers": [{"keys": [key(
            0, name="textField", y=ly, text=text("body", 12, plate_w, lh, CREAM, "12:30", bold=True))]}]})
    body = (timber_frame(0, 0, plate_w, h, border=5, r=8, corners=False, seed=2)
            + rect(5, 5, plate_w - 10, h - 10, WOOD_DARK["base"], 4)
            + timber_frame(w - plate_w, 0, plate_w, h, border=5, r=8, corners=False, seed=4)
            + rect(w - plate_w + 5, 5, plate_w - 10, h - 10, WOOD_DARK["base"], 4)
            + rect(bar_x - 4, 6, bar_w + 8, h - 12, OUTLINE, 10) + rect(bar_x - 2, 8, bar_w + 4, h - 16,
                                                                        WOOD_DARK["shadow"], 8))
    readable("time gauge times", CREAM, WOOD_DARK["base"], 12)
    frame = lib.shape("TimeGauge_frame", (0, 0, w, h), body)
    bar = lib.shape("TimeGauge_bar", (0, 0, bar_w, h - 20),
                    rect(0, 0, bar_w, h - 20, FACES["green"]["hi"], 4) + rect(0, (h - 20) / 2, bar_w, (h - 20) / 2,
                                                                             FACES["green"]["base"], 3)
                    + rect(2, 1.5, bar_w - 4, 1.5, CREAM, 0.75, " fill-opacity='0.6'"))
    lib.symbol("TimeGaugeBar", {"base": "Sprite", "layers": [{"keys": [key(0, shape=bar)]}]})
    lib.symbol("TimeGaugeUI", {"base": "TimeGauge", "layers": [
        {"keys": [key(0, shape=frame)]},
        {"keys": [key(0, name="timeProgressBarSprite", symbol="TimeGaugeBar", x=bar_x, y=10, scaleX=0.6)]},
        {"keys": [key(0, name="startTimeLabel", symbol="TimeGauge_startLabel")]},
        {"keys": [key(0, name="endTimeLabel", symbol="TimeGauge_endLabel", x=w - plate_w)]},
    ]})


def scroll_bar(lib, height):
    """A bar of `height` pixels: arrows of 24 at both ends, the track between, a marker that code
    stretches (its ends keep their shape)."""
    s = 24
    track_h = height - 2 * s
    name = f"ScrollBar{height}"
    track = lib.shape(f"{name}_track", (0, 0, s, track_h),
                      rect(2, 0, s - 4, track_h, OUTLINE, 3) + rect(4, 0, s - 8, track_h, WOOD_DARK["shadow"], 2)
                      + rect(s / 2 - 1, 4, 2, track_h - 8, OUTLINE, 1, " fill-opacity='0.6'"))
    lib.symbol(f"{name}_Track", {"base": "Sprite", "layers": [{"keys": [key(0, shape=track)]}]})
    if "ScrollMarker" not in lib.symbols:
        mh = 40

        def marker(st):
            pal = FACES["grey"] if st == "Inactive" else FACES["wood"]
            col = pal["over"] if st in OVER else pal["base"]
            rim_col = "#9B9186" if st == "Inactive" else (BRASS["hi"] if st in OVER + PRESSED else BRASS["base"])
            body = (rect(1, 0, s - 2, mh, OUTLINE, 7) + rect(3, 2, s - 6, mh - 4, rim_col, 6)
                    + rect(5, 4, s - 10, mh - 8, col, 4) + rect(s / 2, 4, s / 2 - 5, mh - 8, pal["shadow"], 3)
                    + rect(6, 6, 2, mh - 12, pal["hi"], 1))
            # grips at both ends, inside the parts that do not stretch
            for gy in (5, mh - 7):
                body += rect(8, gy, s - 16, 2, OUTLINE, 1, " fill-opacity='0.7'")
            return lib.shape(f"ScrollMarker_{st}", (0, 0, s, mh), body)

        state_clip(lib, "ScrollMarker", "Button", marker, glow=False, scale9=[0, 10, s, mh - 20])
    lib.symbol(f"{name}_Indicator", {"base": "ScrollIndicator", "layers": [
        {"keys": [key(0, name="backgroundSprite", symbol=f"{name}_Track")]},
        {"keys": [key(0, name="markerButton", symbol="ScrollMarker")]}]})
    lib.symbol(name, {"base": "ScrollBar", "layers": [
        {"keys": [key(0, name="upButton", symbol="ArrowUp")]},
        {"keys": [key(0, name="indicatorElement", symbol=f"{name}_Indicator", y=s)]},
        {"keys": [key(0, name="downButton", symbol="ArrowDown", y=height - s)]}]})


def item_selector(lib, w=192, pw=232, suffix=""):
    """An open button that looks like a field with a chevron, and the list panel that opens from one
    of its four corners (each a frame of the list). `suffix` names a wider variant: `w` is the
    button's width, `pw` the panel's."""
    h = 32
    # the open button: parchment field, brass chevron; selected (open) turns the chevron up
    states = ["Normal", "NormalOver", "Selected", "SelectedOver", "Inactive"]
    frames = len(states) + CLICK_FRAMES
    keys, chevrons = [], []
    for i, st in enumerate(states + ["Click"]):
        pressed = st in ("Click",)
        dy = 1 if pressed else 0
        ground = {"base": "#C9C0B4", "shadow": "#ADA397", "hi": "#DDD6CC"} if st == "Inactive" else PARCH
        rim_col = BRASS["hi"] if st in ("NormalOver", "SelectedOver") else BRASS["base"]
        body = (rect(1, 3, w - 2, h, "#000000", 6, " fill-opacity='0.3'") + rect(0, dy, w, h, OUTLINE, 6)
                + rect(2, dy + 2, w - 4, h - 4, rim_col, 5) + parchment(4, dy + 4, w - 36, h - 8, 3, ground)
                + rect(w - 30, dy + 4, 26, h - 8, WOOD["base"], 3) + rect(w - 30, dy + h / 2, 26, h / 2 - 4,
                                                                          WOOD["shadow"], 3)
                + rect(w - 32, dy + 4, 2, h - 8, OUTLINE))
        shape = lib.shape(f"SelectorButton{suffix}_{st}", (0, 0, w, h + 3), body)
        up = st in ("Selected", "SelectedOver")
        chev = lib.shape(f"SelectorButton{suffix}_chevron_{st}", (w - 29, dy + 5, 24, 24),
                         icon_chevron(w - 27, dy + 6, 20, "#CFC6BA" if st == "Inactive" else BRASS["hi"],
                                      "up" if up else "down"))
        if pressed:
            keys += [key(i, shape=shape, duration=2), key(i + 2, shape=f"SelectorButton{suffix}_NormalOver")]
            chevrons += [key(i, shape=chev, duration=2), key(i + 2, shape=f"SelectorButton{suffix}_chevron_NormalOver")]
        else:
            keys.append(key(i, shape=shape))
            chevrons.append(key(i, shape=chev))
    lh = text_box_height("body", 13)
    ly = centred_text_y("body", 13, h / 2)
    label_keys = [key(0, duration=frames, name="label", x=8, y=ly,
                      text=text("body", 13, w - 44, lh, INK, "Feuillage", align="left"))]
    readable("selector label", INK, PARCH["base"], 13)
    lib.symbol(f"SelectorOpenButton{suffix}", {
        "base": "Button", "frames": frames,
        "labels": [[i, s] for i, s in enumerate(states)] + [[len(states), "Click"]],
        "actions": stop_all(range(len(states))) + [[frames - 1, "stop"], [frames - 1, "call:clickTweenEnd"]],
        "layers": [{"keys": keys}, {"keys": chevrons}, {"keys": label_keys},
                   {"keys": [key(0, duration=frames, name="hitzone", symbol=hit_symbol(lib, w, h))]}]})

    # one line of the list
    iw, ih = pw - 56, 24
    def item(st):
        over = st in OVER or st == "Click"
        sel = st in SELECTED
        body = ""
        if over or sel:
            body += rect(0, 0, iw, ih, BRASS["hi"] if over else "#E7CF8F", 4)
        if sel:
            # a cloth tab at the left edge marks the chosen line
            body += rect(0, 0, 5, ih, OUTLINE, 2) + rect(0, 1, 4, ih - 2, CLOTH["base"], 2)
        body += rect(4, ih - 1, iw - 8, 1, PARCH["shadow"])
        return lib.shape(f"SelectorItem{suffix}_{st}", (0, 0, iw, ih), body)

    ilh = text_box_height("body", 12)
    ily = centred_text_y("body", 12, ih / 2)
    iframes = len(STATES) + CLICK_FRAMES
    readable("list item", INK, BRASS["hi"], 12)
    label_keys = [key(f, name="label", x=10, y=ily, text=text("body", 12, iw - 16, ilh, INK, "Écorce", align="left"),
                      **({"color": {"mul": [1, 1, 1, 0.55]}} if st == "Inactive" else {}))
                  for f, st in enumerate(FRAME_STATES)]
    state_clip(lib, f"SelectorItem{suffix}", "BaseComponentItem", item, glow=False, hit=hit_symbol(lib, iw, ih),
               layers=[{"keys": label_keys}])

    # the panel: timber frame, a title strip, the scrolling list and its bar
    ph = 232
    panel = lib.shape(f"SelectorPanel{suffix}", (0, 0, pw, ph + 3),
                      rect(2, 4, pw - 2, ph - 1, "#000000", 10, " fill-opacity='0.35'")
                      + timber_frame(0, 0, pw, ph, border=10, r=10, seed=5)
                      + parchment(10, 36, pw - 20, ph - 46, 3)
                      + rect(10, 10, pw - 20, 26, WOOD_DARK["base"], 3)
                      + rect(10, 34, pw - 20, 2, BRASS["base"]))
    readable("selector title", CREAM, WOOD_DARK["base"], 13)
    mask = lib.shape(f"SelectorMask{suffix}", (0, 0, iw, 176), rect(0, 0, iw, 176, "#FFFFFF"))
    lib.symbol(f"SelectorMaskSprite{suffix}", {"base": "Sprite", "layers": [{"keys": [key(0, shape=mask)]}]})
    # the container as drawn holds sample lines; the list's layout empties it before it adds its items
    lib.symbol(f"SelectorSampleItems{suffix}", {"base": "Sprite", "layers": [
        {"keys": [key(0, symbol=f"SelectorItem{suffix}", y=i * ih)]} for i in range(5)]})
    lib.symbol(f"SelectorScrollContent{suffix}", {"base": "ScrollContent", "layers": [
        {"mask": 1, "keys": [key(0, name="contentMask", symbol=f"SelectorMaskSprite{suffix}")]},
        {"keys": [key(0, name="container", symbol=f"SelectorSampleItems{suffix}")]}]})
    catcher = lib.shape(f"hit_selector_catcher{suffix}", (-2048, -1200, 4096, 2400),
                        rect(-2048, -1200, 4096, 2400, "#000", 0, " fill-opacity='0'"))
    lib.symbol(f"SelectorCloseLayer{suffix}", {"base": "Sprite", "layers": [{"keys": [key(0, shape=catcher)]}]})
    lib.symbol(f"SelectorPanelArt{suffix}", {"base": "Sprite", "layers": [{"keys": [key(0, shape=panel)]}]})
    tl = text_box_height("body", 13, bold=True)
    # panel corner for each state, relative to the open button (0, 0, w, h)
    places = {"TOP_LEFT": (0, h + 4), "BOTTOM_LEFT": (0, -ph - 4),
              "TOP_RIGHT": (w - pw, h + 4), "BOTTOM_RIGHT": (w - pw, -ph - 4)}
    order = ["TOP_LEFT", "BOTTOM_LEFT", "TOP_RIGHT", "BOTTOM_RIGHT"]
    layers = [{"keys": [key(0, duration=4, name="closeLayerSprite", symbol=f"SelectorCloseLayer{suffix}")]},
              {"keys": [key(i, symbol=f"SelectorPanelArt{suffix}", x=places[s][0], y=places[s][1])
                        for i, s in enumerate(order)]},
              {"keys": [key(i, name="titleField", x=places[s][0] + 14, y=places[s][1] + 12,
                            text=text("body", 13, pw - 28, tl, CREAM, "Palette", bold=True))
                        for i, s in enumerate(order)]},
              {"keys": [key(i, name="scrollContentSprite", symbol=f"SelectorScrollContent{suffix}",
                            x=places[s][0] + 14, y=places[s][1] + 42) for i, s in enumerate(order)]},
              {"keys": [key(i, name="scrollbarSprite", symbol="ScrollBar176", x=places[s][0] + pw - 38,
                            y=places[s][1] + 42) for i, s in enumerate(order)]}]
    if "ScrollBar176" not in lib.symbols:
        scroll_bar(lib, 176)
    lib.symbol(f"ItemSelectorListUI{suffix}", {"base": "ItemSelectorList", "frames": 4,
                                      "labels": [[i, s] for i, s in enumerate(order)],
                                      "actions": stop_all(range(4)), "layers": layers})
    lib.symbol(f"ItemSelectorUI{suffix}", {"base": "ItemSelector", "layers": [
        {"keys": [key(0, name="listSprite", symbol=f"ItemSelectorListUI{suffix}")]},
        {"keys": [key(0, name="openButtonSprite", symbol=f"SelectorOpenButton{suffix}")]}]})


def text_panel(lib):
    """A framed, scrolling text: a dark inset with light text (links stay readable in the scheme's
    cyan) and a scroll bar. Used for the message of the day, descriptions, reports."""
    w, h = 400, 240
    body = (rect(2, 4, w - 2, h - 1, "#000000", 10, " fill-opacity='0.35'")
            + timber_frame(0, 0, w, h, border=10, r=10, seed=7)
            + rect(10, 10, w - 20, h - 20, WOOD_DARK["shadow"], 3)
            + path(f"M10 {h - 12} V13 Q10 10 13 10 H{w - 12}", extra=stroke("#000000", 2)
                   + " stroke-opacity='0.5'"))
    frame = lib.shape("TextPanel_frame", (0, 0, w, h + 3), body)
    readable("text panel body", PARCH["base"], WOOD_DARK["shadow"], 12)
    readable("text panel link", "#43CEE0", WOOD_DARK["shadow"], 12)
    lib.symbol("TextZoneFrame", {"base": "ArtworkInstanceContainer", "layers": [
        {"keys": [key(0, shape=frame)]},
        {"keys": [key(0, name="contentField", x=18, y=16, text=text(
            "body", 12, w - 36 - 32, h - 32, PARCH["base"], "Bienvenue au village ! Les tribunes sont prêtes.",
            align="left", multiline=True, wrap=True))]},
        {"keys": [key(0, name="scrollBar", symbol="ScrollBar192", x=w - 10 - 24 - 4, y=24)]}]})


def input_field(lib):
    """A one-line entry: a parchment well in a timber rim; focus shows as a brass rim."""
    w, h = 240, 32
    lh = text_box_height("body", 13)
    for st, rim_col in (("Normal", WOOD["base"]), ("Focus", BRASS["hi"])):
        lib.shape(f"InputField_{st}", (0, 0, w, h),
                  rect(0, 0, w, h, OUTLINE, 6) + rect(2, 2, w - 4, h - 4, rim_col, 5)
                  + parchment(4, 4, w - 8, h - 8, 3))
    readable("input text", INK, PARCH["base"], 13)
    lib.symbol("InputField", {"base": "MovieClip", "frames": 2, "labels": [[0, "Normal"], [1, "Focus"]],
                              "actions": stop_all(range(2)), "layers": [
        {"keys": [key(0, shape="InputField_Normal"), key(1, shape="InputField_Focus", filters=[
            {"glow": {"color": GLOW, "alpha": 0.8, "blurX": 6, "blurY": 6, "strength": 1.4}}])]},
        {"keys": [key(0, duration=2, name="textField", x=8, y=centred_text_y("body", 13, h / 2), text=text(
            "body", 13, w - 16, lh, INK, "Brindille", align="left", input=True, maxChars=24))]}]})


def badge(lib):
    """A brass roundel with a number: counts of unread messages, ranks."""
    d = 24
    lib.shape("Badge_disc", (0, 0, d, d + 2),
              circle(d / 2, d / 2 + 1.5, d / 2, "#000000", " fill-opacity='0.3'") + circle(d / 2, d / 2, d / 2, OUTLINE)
              + circle(d / 2, d / 2, d / 2 - 2, CLOTH["base"]) + path(
                  f"M{d * 0.24} {d * 0.42} A{d * 0.3} {d * 0.3} 0 0 1 {d * 0.5} {d * 0.2}", extra=stroke(
                      CLOTH["hi"], 1.6)))
    readable("badge number", CREAM, CLOTH["base"], 11)
    lib.symbol("Badge", {"base": "Sprite", "layers": [
        {"keys": [key(0, shape="Badge_disc")]},
        {"keys": [key(0, name="label", x=0, y=centred_text_y("body", 11, d / 2, bold=True),
                      text=text("body", 11, d, text_box_height("body", 11, bold=True), CREAM, "7", bold=True))]}]})


# ---------------------------------------------------------------------------------------------
# Overlays


def make_overlays():
    lib = Lib("ui_overlays")
    empty(lib)
    message_box(lib)
    help_window(lib)
    tooltip(lib)
    context_menu(lib)
    system_menu(lib)
    console_frame(lib)
    stats_frame(lib)
    loading_screen(lib)
    return lib


def board(lib, name, w, h):
    """A parchment board in a timber frame, stretched by code along its middle (scale9)."""
    body = (rect(3, 5, w - 3, h - 2, "#000000", 12, " fill-opacity='0.4'") + timber_frame(0, 0, w, h, 14, 12, seed=1)
            + parchment(14, 14, w - 28, h - 28, 4))
    shape = lib.shape(name + "_art", (0, 0, w, h + 3), body)
    return lib.symbol(name, {"base": "Sprite", "scale9": [32, 32, w - 64, h - 64], "layers": [{"keys": [key(
        0, shape=shape)]}]})


def message_box(lib):
    """The box is centred by code in 1024 by 600; its buttons hang on the board's lower edge. A veil
    over the whole stage keeps the screen beneath from taking clicks while a box shows."""
    bw, bh = 560, 152
    bx, by = (1024 - bw) // 2, (600 - bh) // 2
    board(lib, "MessageBoxBoard", bw, bh)
    label_y, pad_bottom = 32, 48
    lib.symbol("MessageBoxText", {"base": "ResizableTextBox", "layers": [
        {"keys": [key(0, name="textBackgroundInstance", symbol="MessageBoxBoard")]},
        {"keys": [key(0, name="labelInstance", x=40, y=label_y, text=text(
            "body", 14, bw - 80, bh - label_y - pad_bottom, INK,
            "Brindille vous défie pour un match amical sur le terrain de la ferme. Acceptez-vous le défi ?",
            multiline=True, wrap=True, leading=2))]}]})
    readable("message text", INK, PARCH["base"], 14)
    veil = lib.shape("MessageBox_veil", (0, 0, 1024, 600), rect(0, 0, 1024, 600, "#120B07", 0, " fill-opacity='0.55'"))
    button_y = by + bh - 24
    lib.symbol("MessageBoxUI", {"base": "MessageBox", "layers": [
        {"keys": [key(0, shape=veil)]},
        {"keys": [key(0, name="resizableTextInstance", symbol="MessageBoxText", x=bx, y=by)]},
        {"keys": [key(0, name="firstButtonInstance", symbol="ui_kit:ButtonMain", x=512 - 8 - 176, y=button_y)]},
        {"keys": [key(0, name="secondButtonInstance", symbol="ui_kit:ButtonPlainPaired", x=512 + 8, y=button_y)]},
    ]})


def help_window(lib):
    # Left of the chat panel (x 621 on), over the screen that asks for it: at 1024 by 600 the two never
    # overlap.
    w, h = 600, 448
    x, y = 8, (600 - h) // 2
    pw = (w - 28) / 12
    planks = "".join(rect(x + 14 + i * pw, y + 14, pw, h - 28, WOOD["base"] if i % 2 else "#744A2A")
                     + rect(x + 14 + i * pw, y + 14, 1.5, h - 28, WOOD["shadow"])
                     + wood_grain_v(x + 20 + i * pw, y + 20, pw - 11, h - 40, WOOD["grain"], seed=i)
                     for i in range(12))
    cx0, cy0, cw, ch = x + 28, y + 64, w - 56, h - 136
    body = (rect(x + 3, y + 5, w - 3, h - 2, "#000000", 12, " fill-opacity='0.4'")
            + timber_frame(x, y, w, h, 14, 12, seed=9)
            + f"<g>{planks}</g>"
            # the reading well: a dark inset held by a brass rim, its top and left edges in shade
            + rect(cx0 - 4, cy0 - 4, cw + 8, ch + 8, OUTLINE, 6) + rect(cx0 - 2, cy0 - 2, cw + 4, ch + 4, BRASS["base"], 5)
            + path(f"M{cx0 - 2} {cy0 + ch} V{cy0 + 2} Q{cx0 - 2} {cy0 - 2} {cx0 + 2} {cy0 - 2} H{cx0 + cw}",
                   extra=stroke(BRASS["hi"], 1.2))
            + rect(cx0, cy0, cw, ch, "#2A1B12", 3)
            + path(f"M{cx0} {cy0 + ch - 3} V{cy0 + 3} Q{cx0} {cy0} {cx0 + 3} {cy0} H{cx0 + cw - 3} V{cy0 + 4} "
                   f"H{cx0 + 4} V{cy0 + ch - 3} Z", "#000000", " fill-opacity='0.35'")
            + rect(cx0 - 4, y + h - 68, cw + 8, 8, OUTLINE, 3) + rect(cx0 - 2, y + h - 66, cw + 4, 4, BRASS["base"], 2))
    frame = lib.shape("HelpWindow_frame", (x, y, w, h + 3), body)
    bw, bh = 360, 40
    mid = x + w / 2
    ban = lib.shape("HelpWindow_banner", (mid - bw / 2 - 16, y - 14, bw + 32, bh + 4),
                    banner(mid - bw / 2, y - 14, bw, bh))
    tl = text_box_height("display", 22)
    readable("help title", CREAM, CLOTH["base"], 22)
    readable("help body", PARCH["base"], "#2A1B12", 13)
    readable("help link", "#43CEE0", "#2A1B12", 13)
    readable("help check box label", CREAM, WOOD["base"], 13)
    content = text("body", 13, w - 56 - 40, h - 136 - 16, PARCH["base"],
                   "Un tournoi se joue en manches à élimination directe. Gagnez votre match pour passer au tour "
                   "suivant ; le vainqueur de la finale remporte la coupe et sa bourse.\n\nLes inscriptions ferment "
                   "dix minutes avant le coup d'envoi. Un club inscrit qui ne se présente pas perd son match par "
                   "forfait.",
                   align="left", multiline=True, wrap=True, leading=3)
    lib.symbol("HelpWindowUI", {"base": "HelpWindow", "layers": [
        {"keys": [key(0, shape=frame)]},
        {"keys": [key(0, shape=ban)]},
        {"keys": [key(0, name="titleFieldInstance", x=mid - bw / 2 + 12, y=centred_text_y("display", 22, y - 14 + bh / 2 - 2),
                      text=text("display", 22, bw - 24, tl, CREAM, "Les tournois"),
                      filters=[{"glow": {"color": OUTLINE, "alpha": 0.8, "blurX": 3, "blurY": 3, "strength": 2}}])]},
        {"keys": [key(0, name="contentFieldInstance", x=x + 36, y=y + 72, text=content)]},
        {"keys": [key(0, name="scrollBarInstance", symbol="ui_kit:ScrollBar296", x=x + w - 28 - 24 - 4,
                      y=y + 64 + (h - 136 - 296) / 2)]},
        {"keys": [key(0, name="disableAutoDisplayInstance", symbol="ui_kit:CheckBoxUI", x=x + 32, y=y + h - 48)]},
        {"keys": [key(0, name="closeButtonInstance", symbol="ui_kit:ButtonMain", x=x + w - 32 - 176, y=y + h - 56)]},
    ]})


def tooltip(lib):
    """Dark, slightly see-through (code sets the background's alpha), stretched to its text."""
    w, h = 240, 32
    # no pointer notch: code sizes this background to its text, and a notch would count in its height
    body = (rect(0, 0, w, h, OUTLINE, 7) + rect(1.5, 1.5, w - 3, h - 3, BRASS["shadow"], 6)
            + rect(3, 3, w - 6, h - 6, "#24170F", 5) + rect(6, 4.5, w - 12, 1.5, BRASS["base"], 0.75,
                                                                " fill-opacity='0.6'"))
    shape = lib.shape("Tooltip_back", (0, 0, w, h), body)
    lib.symbol("TooltipBack", {"base": "Sprite", "scale9": [12, 10, w - 24, h - 20], "layers": [
        {"keys": [key(0, shape=shape)]}]})
    place = lib.shape("hit_tooltip_place", (0, 0, w - 20, h - 16), rect(0, 0, w - 20, h - 16, "#000", 0,
                                                                         " fill-opacity='0'"))
    lib.symbol("TooltipTextPlace", {"base": "Sprite", "layers": [{"keys": [key(0, shape=place)]}]})
    readable("tooltip text (white, 12)", "#FFFFFF", "#24170F", 12)
    lib.symbol("TooltipUI", {"base": "Tooltip", "layers": [
        {"keys": [key(0, name="_bcgSprite", symbol="TooltipBack")]},
        {"keys": [key(0, name="_textZonePlaceHolder", symbol="TooltipTextPlace", x=10, y=8)]},
    ]})


def context_menu(lib):
    """Title strip, then lines 24 high; code sets the backdrop's height to 45 plus the lines."""
    w = 208
    lines_y = 35  # the backdrop is 45 plus the lines, its shadow included: 10 to spare below
    back_h = 45 + 3 * 24  # as drawn: three lines
    body = (rect(2, 4, w - 2, back_h - 1, "#000000", 8, " fill-opacity='0.35'") + rect(0, 0, w, back_h, OUTLINE, 8)
            + rect(2, 2, w - 4, back_h - 4, BRASS["base"], 7) + parchment(4, 4, w - 8, back_h - 8, 5))
    back = lib.shape("ContextMenu_back", (0, 0, w, back_h + 3), body)
    lib.symbol("ContextMenuBack", {"base": "Sprite", "scale9": [16, 36, w - 32, back_h - 52],
                                   "layers": [{"keys": [key(0, shape=back)]}]})
    strip = lib.shape("ContextMenu_strip", (4, 4, w - 8, 30),
                      rect(4, 4, w - 8, 28, WOOD_DARK["base"], 5) + rect(4, 18, w - 8, 14, WOOD_DARK["base"])
                      + rect(4, 32, w - 8, 2, BRASS["base"]))
    tl = text_box_height("body", 13, bold=True)
    readable("context menu title", CREAM, WOOD_DARK["base"], 13)
    lib.symbol("ContextMenuUI", {"base": "ContextMenu", "layers": [
        {"keys": [key(0, name="background", symbol="ContextMenuBack")]},
        {"keys": [key(0, shape=strip)]},
        {"keys": [key(0, name="titleField", x=12, y=centred_text_y("body", 13, 18, bold=True),
                      text=text("body", 13, w - 24, tl, CREAM, "Brindille", align="left", bold=True))]},
        {"keys": [key(0, name="linesContainer", symbol="ContextMenuSampleLines", x=8, y=lines_y)]},
    ]})
    # one line: hover lights it in brass with a pointing chevron, so it reads without colour too
    lw, lh = w - 16, 24
    def line(st):
        body = ""
        if st in OVER + PRESSED:
            body = rect(0, 0, lw, lh, BRASS["hi"] if st in OVER else BRASS["base"], 4)
        body += rect(2, lh - 1, lw - 4, 1, PARCH["shadow"])
        return lib.shape(f"ContextMenuLine_{st}", (0, 0, lw, lh), body)

    chevron = lib.shape("ContextMenuLine_chevron", (2, 4, 16, 16), icon_chevron(2, 4, 16, CLOTH["base"]))
    frames = len(STATES) + CLICK_FRAMES
    chev = [key(f, shape=chevron) if st in OVER + PRESSED else key(f) for f, st in enumerate(FRAME_STATES)]
    tlh = text_box_height("body", 12)
    readable("context menu line", INK, PARCH["base"], 12)
    fits("context menu line", lw - 24, "body", 12, False, MENU_WORDS)
    readable("context menu line lit", INK, BRASS["hi"], 12)
    # a disabled line's text fades under a parchment veil (the dark ink alone hardly shows the darkening)
    veil = lib.shape("ContextMenuLine_veil", (0, 0, lw, lh), rect(0, 0, lw, lh - 1, PARCH["base"], 0,
                                                                  " fill-opacity='0.6'"))
    inactive = STATES.index("Inactive")
    state_clip(lib, "ContextMenuLineUI", "ContextMenuLine", line, glow=False, hit="ContextMenuLineHit", layers=[
        {"keys": chev},
        {"keys": [key(0, duration=frames, name="titleField", x=18, y=centred_text_y("body", 12, lh / 2),
                      text=text("body", 12, lw - 24, tlh, INK, "Chuchoter", align="left"))]},
        {"keys": [key(0, duration=inactive), key(inactive, shape=veil), key(inactive + 1, duration=frames - inactive - 1)]}])
    lib.symbol("ContextMenuLineHit", {"base": "Sprite", "layers": [{"keys": [key(0, shape=lib.shape(
        "hit_cm_line", (0, 0, lw, lh), rect(0, 0, lw, lh, "#000", 0, " fill-opacity='0'")))]}]})
    # the lines container as drawn: three sample lines (code clears it before it adds its own)
    lib.symbol("ContextMenuSampleLines", {"base": "Sprite", "layers": [
        {"keys": [key(0, symbol="ContextMenuLineUI", y=i * lh)]} for i in range(3)]})


def system_menu(lib):
    """A small timber sign hanging from the top edge at the top right; its one button opens the options."""
    w, h = 88, 56
    body = (rect(2, 4, w - 2, h - 1, "#000000", 8, " fill-opacity='0.35'")
            + path(f"M0 0 H{w} V{h - 10} Q{w} {h} {w - 10} {h} H10 Q0 {h} 0 {h - 10} Z", OUTLINE)
            + path(f"M2 0 H{w - 2} V{h - 10} Q{w - 2} {h - 2} {w - 10} {h - 2} H10 Q2 {h - 2} 2 {h - 10} Z",
                   WOOD["base"])
            + wood_grain(4, 6, w - 8, h - 12, WOOD["grain"], 3)
            + path(f"M4 8 V{h - 12}", extra=stroke(WOOD["hi"], 2))
            + path(f"M{w - 4} 8 V{h - 12} Q{w - 4} {h - 4} {w - 12} {h - 4} H12", extra=stroke(WOOD["shadow"], 2))
            + rect(0, 0, w, 9, BRASS["base"]) + rect(0, 9, w, 1.6, OUTLINE) + rect(0, 2, w, 1.6, BRASS["hi"])
            + rivet(8, 6) + rivet(w - 8, 6))
    sign = lib.shape("SystemMenu_sign", (0, 0, w, h + 3), body)
    lib.symbol("SystemMenu", {"base": "MovieClip", "layers": [
        {"keys": [key(0, shape=sign)]},
        {"keys": [key(0, name="optionsButton", symbol="ui_kit:ButtonOptions", x=(w - 40) / 2, y=12)]},
    ]})


def console_frame(lib):
    """A rim for the log console (code draws its black ground and text, 1024 by 300) with a tab that
    names it. The middle stays open."""
    w, h = 1024, 300
    rim = (path(f"M0 0 H{w} V{h} H0 Z M6 6 V{h - 6} H{w - 6} V6 Z", OUTLINE, " fill-rule='evenodd'")
           + path(f"M2 2 H{w - 2} V{h - 2} H2 Z M5 5 V{h - 5} H{w - 5} V5 Z", BRASS["shadow"], " fill-rule='evenodd'")
           + path(f"M2 {h - 3} V2 H{w - 3}", extra=stroke(BRASS["base"], 1.5)))
    tab_w = 112
    tab = (path(f"M{w - tab_w - 16} {h} V{h + 18} Q{w - tab_w - 16} {h + 24} {w - tab_w - 10} {h + 24} H{w - 22} "
                f"Q{w - 16} {h + 24} {w - 16} {h + 18} V{h} Z", OUTLINE)
           + path(f"M{w - tab_w - 14} {h} V{h + 17} Q{w - tab_w - 14} {h + 22} {w - tab_w - 9} {h + 22} H{w - 23} "
                  f"Q{w - 18} {h + 22} {w - 18} {h + 17} V{h} Z", WOOD_DARK["base"]))
    shape = lib.shape("ConsoleFrame_rim", (0, 0, w, h + 24), rim + tab)
    readable("console tab", CREAM, WOOD_DARK["base"], 11)
    lib.symbol("InternalConsoleFrame", {"base": "Sprite", "layers": [
        {"keys": [key(0, shape=shape)]},
        {"keys": [key(0, name="titleField", x=w - tab_w - 14, y=h + 2, text=text(
            "mono", 11, tab_w - 4, text_box_height("mono", 11), CREAM, "console"))]}]})


def stats_frame(lib):
    """A rim around the statistics read-out (code draws the 70 by 100 read-out itself)."""
    w, h = 74, 104
    body = (path(f"M0 0 H{w} V{h - 6} Q{w} {h} {w - 6} {h} H0 Z M2 2 V{h - 2} H{w - 8} Q{w - 2} {h - 2} {w - 2} "
                 f"{h - 8} V2 Z", OUTLINE, " fill-rule='evenodd'"))
    shape = lib.shape("StatsFrame_rim", (0, 0, w, h), body)
    lib.symbol("StatsFrame", {"base": "Sprite", "layers": [{"keys": [key(0, shape=shape, x=-2, y=-2)]}]})


def loading_screen(lib):
    """Evening over the village ground: sky, far hills, the timber stand with bunting, and a ball that
    bounces on the banner holding the loading text."""
    W, H = 1024, 600
    rnd = Lcg(7)
    sky = ("<defs><linearGradient id='sky' x1='0' y1='0' x2='0' y2='330' gradientUnits='userSpaceOnUse'>"
           "<stop offset='0' stop-color='#355380'/><stop offset='0.5' stop-color='#7487AA'/>"
           "<stop offset='0.8' stop-color='#D9A476'/><stop offset='1' stop-color='#F2C07A'/></linearGradient></defs>"
           + rect(0, 0, W, H, "url(#sky)") + circle(700, 262, 56, "#FFE3A0", " fill-opacity='0.3'")
           + circle(700, 262, 40, "#FFE7AE"))
    clouds = "".join(
        path(f"M{x} {y} q10 -16 28 -8 q14 -14 32 -2 q18 -6 22 10 z", "#F2D7B0", " fill-opacity='0.9'")
        + path(f"M{x + 4} {y} h78", extra=stroke("#C98F5E", 2)) for x, y in ((120, 120), (420, 70), (820, 150)))
    hills = (path(f"M0 290 C120 250 220 262 330 282 C440 300 520 248 640 262 C760 276 880 240 {W} 262 V400 H0 Z",
                  "#5E7B5A", stroke(OUTLINE, 0))
             + path(f"M0 312 C160 290 300 300 460 316 C640 334 820 292 {W} 310 V400 H0 Z", "#4A6646"))
    trees = ""
    for i in range(26):
        x = 20 + i * 39 + rnd.next(-8, 8)
        y = 300 + rnd.next(-6, 10)
        r = rnd.next(10, 16)
        trees += (rect(x - 2, y, 4, 14, "#3A2A1C") + circle(x, y - r * 0.4, r, "#3F5C3C") +
                  circle(x - r * 0.35, y - r * 0.7, r * 0.45, "#577A50"))
    # the pitch in perspective: stripes, chalk and a hex pattern fading into the distance
    far_y, near_y = 352, 600
    field = path(f"M250 {far_y} H774 L1180 {near_y} H-156 Z", "#4C8A34")
    for k in range(6):
        t0, t1 = k / 6, (k + 0.5) / 6
        y0 = far_y + (near_y - far_y) * t0 ** 1.4
        y1 = far_y + (near_y - far_y) * t1 ** 1.4
        lx0, rx0 = 250 - 406 * (y0 - far_y) / (near_y - far_y), 774 + 406 * (y0 - far_y) / (near_y - far_y)
        lx1, rx1 = 250 - 406 * (y1 - far_y) / (near_y - far_y), 774 + 406 * (y1 - far_y) / (near_y - far_y)
        field += path(f"M{n(lx0)} {n(y0)} H{n(rx0)} L{n(rx1)} {n(y1)} H{n(lx1)} Z", "#569A3B")
    field += path(f"M250 {far_y} H774 L1180 {near_y} M-156 {near_y} L250 {far_y}", extra=stroke("#EFF3DF", 3))
    field += path(f"M512 {far_y} V{near_y}", extra=stroke("#EFF3DF", 2.5) + " stroke-opacity='0.8'")
    stands = ""
    # the far stand across the back, roofed, with its crowd
    stands += rect(180, 296, 664, 60, OUTLINE, 4) + rect(184, 300, 656, 52, WOOD["base"], 3)
    for j, yy in enumerate((306, 322, 338)):
        stands += rect(184, yy + 10, 656, 4, WOOD["shadow"])
        for i in range(44):
            x = 196 + i * 14.8 + rnd.next(-2, 2)
            stands += fan(x, yy + 6, rnd, 4.6)
    stands += path("M168 298 L512 252 L856 298 Z", CLOTH["base"], stroke(OUTLINE, 3))
    stands += path("M168 298 L512 252 L856 298", extra=stroke(CLOTH["trim"], 2))
    stands += path("M230 290 L512 258 L794 290 L794 296 L512 266 L230 296 Z", CLOTH["shadow"])
    for x in (180, 512, 844):
        stands += rect(x - 3, 252 if x == 512 else 292, 6, 64 if x == 512 else 64, OUTLINE)
    stands += path("M512 252 V226", extra=stroke(OUTLINE, 3)) + path("M512 228 L540 236 L512 244 Z", BRASS["base"],
                                                                   stroke(OUTLINE, 2))
    # the side stands, seen at an angle, tiers full of supporters
    for side in (-1, 1):
        pts = [(0, 360), (230, 330), (190, 470), (0, 560)] if side < 0 else [(W, 360), (W - 230, 330), (W - 190, 470), (W, 560)]
        stands += path("M" + " L".join(f"{n(x)} {n(y)}" for x, y in pts) + " Z", OUTLINE)
        inner = [(x + (4 if side < 0 else -4) if i in (0, 3) else x, y + (4 if i < 2 else -4)) for i, (x, y) in enumerate(pts)]
        stands += path("M" + " L".join(f"{n(x)} {n(y)}" for x, y in inner) + " Z", WOOD["base"])
        for row in range(6):
            t = (row + 0.5) / 6
            y_out, y_in = 360 + (560 - 360) * t, 330 + (470 - 330) * t
            x_out, x_in = (0, 230 - 40 * t) if side < 0 else (W, W - 230 + 40 * t)
            stands += path(f"M{n(x_out)} {n(y_out + 10)} L{n(x_in)} {n(y_in + 8)}", extra=stroke(WOOD["shadow"], 3))
            count = 9 + row
            for i in range(count):
                u = (i + 0.5) / count
                x = x_out + (x_in - x_out) * u + rnd.next(-2, 2)
                y = y_out + (y_in - y_out) * u
                stands += fan(x, y + 2, rnd, 5.5 + 2.5 * (1 - u) * (1 - t * 0.3))
    # bunting strung across the top of the picture
    flags = ""
    colours = [CLOTH["base"], BRASS["base"], "#3B6EA5", FACES["green"]["base"], CREAM]
    for string, (y0, sag) in enumerate(((18, 46), (4, 30))):
        pts = []
        for i in range(19):
            u = i / 18
            pts.append((-10 + u * (W + 20), y0 + sag * 4 * u * (1 - u)))
        flags += path("M" + " L".join(f"{n(x)} {n(y)}" for x, y in pts), extra=stroke(OUTLINE, 2))
        for i in range(18):
            (xa, ya), (xb, yb) = pts[i], pts[i + 1]
            mx = (xa + xb) / 2
            flags += path(f"M{n(xa + 4)} {n(ya + 1)} L{n(xb - 4)} {n(yb + 1)} L{n(mx)} {n((ya + yb) / 2 + 30)} Z",
                          colours[(i + string * 2) % 5], stroke(OUTLINE, 2))
    back = lib.shape("Loading_scene", (0, 0, W, H), sky + clouds + hills + trees + field + stands + flags)
    lib.symbol("VillageGroundScene", {"base": "Sprite", "layers": [{"keys": [key(0, shape=back)]}]})
    bw, bh = 336, 56
    bx, by = (W - bw) / 2, 420
    ban = lib.shape("Loading_banner", (bx - 16, by, bw + 32, bh + 12), banner(bx, by, bw, bh))
    # the ball: a leather ball with stitched panels
    ball_body = (circle(0, 0, 18, OUTLINE) + circle(0, 0, 15.5, "#D9A15A") + path(
        "M-15 0 A15 15 0 0 0 15 0 Z", "#B07A3A") + path("M-9 -12 C-3 -4 -3 4 -9 12 M9 -12 C3 -4 3 4 9 12",
                                                         extra=stroke(OUTLINE, 2))
        + path("M-6 -9 A10 10 0 0 1 4 -12", extra=stroke("#F3D49A", 2.5)))
    ball = lib.shape("Loading_ball", (-19, -19, 38, 38), ball_body)
    shadow = lib.shape("Loading_ballShadow", (-20, -5, 40, 10), f"<ellipse cx='0' cy='0' rx='18' ry='4' fill='#000000' "
                                                               "fill-opacity='0.35'/>")
    frames = 25
    tl = text_box_height("display", 28)
    readable("loading text", CREAM, CLOTH["base"], 28)
    fits("loading text", 336 - 24, "display", 28, False, LOADING_WORDS)
    cx, floor = W / 2, by - 2
    lib.symbol("LoadingScreen", {"base": "MovieClip", "frames": frames, "layers": [
        {"keys": [key(0, duration=frames, symbol="VillageGroundScene")]},
        {"keys": [key(0, shape=shadow, x=cx, y=floor, scaleX=1, tween="in"),
                  key(12, shape=shadow, x=cx, y=floor, scaleX=0.5, alpha=0.5, tween="out"),
                  key(24, shape=shadow, x=cx, y=floor, scaleX=1)]},
        {"keys": [key(0, shape=ball, x=cx, y=floor - 18, scaleY=0.86, scaleX=1.1, tween="out"),
                  key(2, shape=ball, x=cx, y=floor - 24, tween="out", rotation=20),
                  key(12, shape=ball, x=cx, y=floor - 96, tween="in", rotation=160),
                  key(23, shape=ball, x=cx, y=floor - 22, rotation=330, tween="linear"),
                  key(24, shape=ball, x=cx, y=floor - 18, scaleY=0.86, scaleX=1.1, rotation=360)]},
        {"keys": [key(0, duration=frames, shape=ban)]},
        {"keys": [key(0, duration=frames, name="loadingTextField", x=bx + 12,
                      y=centred_text_y("display", 28, by + bh / 2 - 2), text=text(
                          "display", 28, bw - 24, tl, CREAM, "Chargement..."),
                      filters=[{"glow": {"color": OUTLINE, "alpha": 0.8, "blurX": 3, "blurY": 3, "strength": 2}}])]},
    ]})


class Lcg:
    """A small fixed random sequence, so that the generated art is the same on every run."""

    def __init__(self, seed):
        self.state = seed

    def next(self, lo, hi):
        self.state = (self.state * 1103515245 + 12345) % 2**31
        return lo + (hi - lo) * self.state / 2**31


SKIN = ["#F2C9A0", "#D9A27A", "#A8704A", "#7A4A2E", "#E8B88E"]
SCARVES = ["#3A53DD", "#D23A2A", "#E0B040", "#F4EEDC"]


def fan(x, y, rnd, r):
    """One supporter: shoulders in a club colour and a head, some with a hat."""
    body = SCARVES[int(rnd.next(0, len(SCARVES)))]
    out = (path(f"M{n(x - r * 1.3)} {n(y + r * 2.2)} Q{n(x - r * 1.3)} {n(y + r * 0.7)} {n(x)} {n(y + r * 0.7)} "
                f"Q{n(x + r * 1.3)} {n(y + r * 0.7)} {n(x + r * 1.3)} {n(y + r * 2.2)} Z", body, stroke(OUTLINE, 1.2))
           + circle(x, y, r, SKIN[int(rnd.next(0, len(SKIN)))], stroke(OUTLINE, 1.2)))
    if rnd.next(0, 1) < 0.3:
        out += path(f"M{n(x - r)} {n(y - r * 0.3)} A{n(r)} {n(r)} 0 0 1 {n(x + r)} {n(y - r * 0.3)} Z",
                    SCARVES[int(rnd.next(0, len(SCARVES)))], stroke(OUTLINE, 1.2))
    if rnd.next(0, 1) < 0.15:
        # an arm raised in a cheer
        out += path(f"M{n(x + r)} {n(y + r)} L{n(x + r * 1.8)} {n(y - r * 1.4)}", extra=stroke(OUTLINE, r * 0.8)) \
            + path(f"M{n(x + r)} {n(y + r)} L{n(x + r * 1.8)} {n(y - r * 1.4)}", extra=stroke(body, r * 0.45))
    return out


# ---------------------------------------------------------------------------------------------


def check_text():
    """Body text of 11 pixels or more at 4.5:1, and the longest expected texts fit their fields."""
    bad = [f"{what}: {fg} on {bg} at {size} px gives {contrast(fg, bg):.2f}:1"
           for what, fg, bg, size in CONTRASTS if contrast(fg, bg) < 4.5]
    bad += [f"{what}: {size} px" for what, _fg, _bg, size in CONTRASTS if size < 11]
    for what, width, font, size, bold, texts in FITS:
        face = fontmetrics.load(font, bold)
        for t in texts:
            missing = sorted({ch for ch in t if face and not face.cmap.get(ord(ch))})
            if missing:
                bad.append(f"{what}: the {font} face has no glyph for {' '.join(missing)} in '{t}'")
            used = fontmetrics.text_width(t, font, size, bold) + 4  # the field's inner margins
            if used > width:
                bad.append(f"{what}: '{t}' needs {used:.0f} px of {width}")
    if bad:
        raise SystemExit("text that would not read well:\n  " + "\n  ".join(bad))


README_HEAD = """# The interface libraries

Written by `make_ui.py` (run it after changing it; `make_ui.py --check` and the tests fail when a
file is out of date). `kit` is `ui_kit`, the shared widgets; `overlays` is `ui_overlays`, the
application-wide overlays and the loading screen, which place widgets of `ui_kit`.

Conventions: every skin has its registration point at its top-left corner, except the slider's
thumb (its centre, on the track's middle line). Text fields start empty and code sets their
text: the sample that `text()` takes shows in previews only, `constant=True` keeps text that no
language changes, and the compiler refuses any other field that holds text. Buttons have the
frames Normal, NormalOver, Selected, SelectedOver, Inactive and a three-frame Click that ends with
`clickTweenEnd`. Zones that code tints are named
in the table. Backgrounds that code resizes carry a `scale9` grid.

Which piece for what: `ButtonMain` (green, with a chevron) is the one main action of a screen;
`ButtonPlain` is any other action, `ButtonDanger` (red, with a cross) leaves or destroys something,
`ButtonSmall` goes back or acts inside a panel, `TabButton` switches pages (the chosen tab is
parchment). Round `ButtonClose`, `ButtonHelp` and `ButtonOptions` carry only a pictogram; give them a
tooltip. `PanelParchment` holds dark ink text, `PanelDark` and `TextZoneFrame` light text and the
scheme's cyan links; `TitleBanner` titles a screen or a panel. A scroll bar of another height, or
another button size, is one line in `make_kit()`.

Tinted zones (`ColorableZone`, drawn in a neutral colour that code replaces): `CheckBoxGround` and
`CheckBoxTick` (the check box's box and tick colours), `SliderGem` (the slider thumb's colour),
`GaugeFill` (a gauge's colour).

Skins that code makes by name are marked with a star; the others are their parts.

| Symbol | Base | Named children | Frame labels |
|---|---|---|---|
"""
MADE_BY_NAME = {"ButtonMain", "ButtonPlain", "ButtonDanger", "ButtonSmall", "ButtonConsole", "TabButton", "ButtonClose",
                "ButtonHelp", "ButtonOptions", "CheckBoxUI", "CheckBoxInk", "SliderUI", "GaugeUI", "TimeGaugeUI",
                "ScrollBar296", "ScrollBar192", "ScrollBar176", "ItemSelectorUI", "SelectorItem", "TextZoneFrame",
                "InputField", "Badge", "MessageBoxUI", "HelpWindowUI", "TooltipUI", "ContextMenuUI",
                "ContextMenuLineUI", "SystemMenu", "InternalConsoleFrame", "StatsFrame", "LoadingScreen",
                "PanelParchment", "PanelDark", "TitleBanner", "VillageGroundScene"}


def readme(libs):
    rows = []
    for lib in libs:
        for name, sym in lib.symbols.items():
            if name == "Empty" or name.startswith("HitRect") or name.endswith("Hit"):
                continue
            children, seen = [], set()
            for layer in sym.get("layers", []):
                for k in layer["keys"]:
                    child = k.get("name")
                    if child and child not in seen:
                        seen.add(child)
                        kind = "text" if "text" in k else k.get("symbol", k.get("shape", ""))
                        children.append(f"`{child}` ({kind})")
            labels = ", ".join(label for _f, label in sym.get("labels", []))
            star = " \\*" if name in MADE_BY_NAME else ""
            rows.append(f"| `{lib.name}:{name}`{star} | {sym.get('base', 'MovieClip')} | "
                        f"{', '.join(children) or '-'} | {labels or '-'} |")
    return README_HEAD + "\n".join(rows) + "\n"


def outputs():
    kit, overlays = make_kit(), make_overlays()
    check_text()
    return {os.path.join(HERE, "kit", "library.json"): serialise(kit.json()),
            os.path.join(HERE, "overlays", "library.json"): serialise(overlays.json()),
            os.path.join(HERE, "README.md"): readme([kit, overlays])}


def serialise(data):
    return json.dumps(data, indent=1, ensure_ascii=False) + "\n"


def write_or_check(files, generator, argv):
    """Writes each file, or with --check only says which differ from what the generator writes."""
    check = "--check" in argv
    stale = []
    for target, text_out in files.items():
        if check:
            try:
                with open(target, encoding="utf-8") as f:
                    if f.read() != text_out:
                        stale.append(target)
            except OSError:
                stale.append(target)
            continue
        os.makedirs(os.path.dirname(target), exist_ok=True)
        with open(target, "w", encoding="utf-8") as f:
            f.write(text_out)
    if stale:
        print(f"out of date (run art/ui/{generator}): " + ", ".join(stale), file=sys.stderr)
        return 1
    return 0


def main():
    return write_or_check(outputs(), "make_ui.py", sys.argv[1:])


if __name__ == "__main__":
    sys.exit(main())
