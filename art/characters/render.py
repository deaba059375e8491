#!/usr/bin/env python3
"""Renders a character as the sprite engine dresses it, for the contact sheets of this folder.

  render.py LIB SYMBOL [FRAME] -o out.png [--skins A,B,...] [--color IDX=#RRGGBB ...]
            [--ball] [--slots] [--group N=SKIN ...] [--view X,Y,W,H] [--scale S]

tools/art/preview.py draws any library as it is; this renderer also imitates the classes of the
character art: equipment parts are dressed from the skins (the last skin that defines a part wins),
coloured parts take the colours given with --color, carried parts show the ball (--ball) or mark the
effect slots (--slots), illustration groups show the frame "cg_<skin>" given by --group.
LIB is a compiled .lib or an .anb. Frames count from 0 as in the file.
"""
import json
import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "art"))
import anb  # noqa: E402

BALL_SVG = ("<g><circle r='7' fill='#3b2414'/><circle r='5.6' fill='#e0702a'/>"
            "<path d='M-5.6 0 Q0 -3 5.6 0 M0 -5.6 Q-2.6 0 0 5.6' stroke='#3b2414' stroke-width='1' fill='none'/>"
            "<circle cx='-2' cy='-2.4' r='1.6' fill='#ffd9a8'/></g>")


def load_any(path):
    if path.endswith(".anb"):
        with open(path, "rb") as f:
            return anb.read_anb(f.read())[2]
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def parse_color(text):
    text = text.lstrip("#")
    return int(text[0:2], 16), int(text[2:4], 16), int(text[4:6], 16)


def _num(name, field):
    parts = name.split("_")
    try:
        return int(parts[field])
    except (IndexError, ValueError):
        return 0


class Renderer:
    def __init__(self, libs=None, skins=(), colors=None, ball=False, slots=False, groups=None,
                 group_colors=None, ball_holder=None):
        self.libs = libs or {}            # name -> library, for "<library>:<symbol>" references
        self.skins = list(skins)          # skin libraries, first to last
        self.colors = colors or {}        # colour index -> (r, g, b)
        self.ball, self.slots = ball, slots
        self.groups = groups or {}        # illustration group number -> skin id
        self.group_colors = group_colors or {}
        self.ball_holder = ball_holder
        self.defs = {}
        self._shape_cache = {}

    # -- colour filters ----------------------------------------------------------------------
    def _filter(self, matrix):
        key = "f%d" % (len(self.defs) + 1)
        text = " ".join("%.4g" % v for v in matrix)
        for k, v in self.defs.items():
            if v == text:
                return k
        self.defs[key] = text
        return key

    def _tint(self, rgb, advanced):
        r, g, b = rgb
        if advanced:   # multipliers colour/128 keep the drawing's own shading
            m = [r / 128, 0, 0, 0, 0, 0, g / 128, 0, 0, 0, 0, 0, b / 128, 0, 0, 0, 0, 0, 1, 0]
        else:          # offsets replace the colour of every pixel
            m = [0, 0, 0, 0, r / 255, 0, 0, 0, 0, g / 255, 0, 0, 0, 0, b / 255, 0, 0, 0, 1, 0]
        return self._filter(m)

    def _transform_color(self, c):
        mul = c.get("mul", [1, 1, 1, 1])
        add = c.get("add", [0, 0, 0, 0])
        return self._filter([mul[0], 0, 0, 0, add[0] / 255, 0, mul[1], 0, 0, add[1] / 255,
                             0, 0, mul[2], 0, add[2] / 255, 0, 0, 0, mul[3], add[3] / 255])

    # -- items -------------------------------------------------------------------------------
    def _shape(self, lib, name):
        key = (id(lib), name)
        if key not in self._shape_cache:
            svg = lib["shapes"][name]["svg"]
            m = re.search(r"viewBox=['\"]([^'\"]+)['\"]", svg)
            x, y, w, h = (float(v) for v in m.group(1).replace(",", " ").split())
            svg = re.sub(r"<\?xml[^>]*>", "", svg)
            svg = svg.replace("<svg", "<svg x='%g' y='%g' width='%g' height='%g' overflow='visible'" % (x, y, w, h), 1)
            self._shape_cache[key] = svg
        return self._shape_cache[key]

    def _resolve(self, lib, ref):
        if ":" in ref:
            lname, ref = ref.split(":", 1)
            lib = self.libs[lname]
        return lib, ref

    def symbol(self, lib, name, frame=0, inst=None, group=None):
        """SVG markup of a symbol at a frame (0-based). `group` is the enclosing figure number."""
        sym = lib["symbols"][name]
        base = sym.get("base", "MovieClip")
        frames = sym.get("frames", 1)
        if base == "BrellumerIllustrationGroup":
            group = _num(inst or "", 1)
            frame = self._label_frame(sym, "cg_%d" % self.groups.get(group, 0))
        if base == "BrellballIllustration" and group is not None and group != self.ball_holder:
            return ""
        frame = min(frame, frames - 1)
        out = []
        if base == "EquipmentSprite":
            for skin in reversed(self.skins):
                if name in skin.get("symbols", {}) and skin is not lib:
                    out.append(self.symbol(skin, name, 0, group=group))
                    break
        if base == "CarriedSprite":
            cat = _num(name, 1)
            if cat == 8 and self.ball:
                out.append(BALL_SVG)
            elif cat == 7 and self.slots:
                out.append("<circle r='3' fill='none' stroke='#ff00ff' stroke-width='1'/>")
        for layer in sym.get("layers", []):
            key = self._active_key(layer, frame)
            if key is not None:
                out.append(self._place(lib, key, frame - key.get("frame", 0), group))
        body = "".join(out)
        tint = None
        if base in ("ColoredSprite", "AdvancedColoredSprite"):
            rgb = self.colors.get(_num(name, 1))
            tint = rgb and self._tint(rgb, base == "AdvancedColoredSprite")
        elif base == "ColorizableIllustrationElement":
            colors = self.group_colors.get(group, self.colors)
            rgb = colors.get(_num(name, 1))
            tint = rgb and self._tint(rgb, True)
        if tint:
            body = "<g filter='url(#%s)'>%s</g>" % (tint, body)
        return body

    @staticmethod
    def _label_frame(sym, label):
        for f, l in sym.get("labels", []):
            if l == label:
                return f
        for f, l in sym.get("labels", []):
            if l == "cg_0":
                return f
        return 0

    @staticmethod
    def _active_key(layer, frame):
        keys = sorted(layer.get("keys", []), key=lambda k: k.get("frame", 0))
        found = None
        for i, k in enumerate(keys):
            start = k.get("frame", 0)
            if start > frame:
                break
            end = start + k["duration"] if "duration" in k else (
                keys[i + 1].get("frame", 0) if i + 1 < len(keys) else 1 << 30)
            found = k if frame < end else None
        return found

    def _place(self, lib, key, local, group):
        if key.get("visible", True) is False:
            return ""
        if "shape" in key:
            inner = self._shape(lib, key["shape"])
        elif "symbol" in key:
            l2, ref = self._resolve(lib, key["symbol"])
            sub = l2["symbols"][ref]
            n = sub.get("frames", 1)
            inner = self.symbol(l2, ref, local % n if n > 1 else 0, key.get("name"), group)
        elif "text" in key:
            t = key["text"]
            inner = "<text font-family='DejaVu Sans' font-size='%s' fill='%s'>%s</text>" % (
                t.get("size", 12), t.get("color", "#000"), t.get("text", ""))
        else:
            return ""
        tr = "translate(%g %g)" % (key.get("x", 0), key.get("y", 0))
        if key.get("rotation"):
            tr += " rotate(%g)" % key["rotation"]
        if key.get("scaleX", 1) != 1 or key.get("scaleY", 1) != 1:
            tr += " scale(%g %g)" % (key.get("scaleX", 1), key.get("scaleY", 1))
        attrs = "transform='%s'" % tr
        if key.get("alpha", 1) != 1:
            attrs += " opacity='%g'" % key["alpha"]
        if "color" in key:
            attrs += " filter='url(#%s)'" % self._transform_color(key["color"])
        return "<g %s>%s</g>" % (attrs, inner)

    def document(self, body, view, scale=1.0, background=None):
        x, y, w, h = view
        defs = "".join("<filter id='%s' color-interpolation-filters='sRGB' x='-50%%' y='-50%%' width='200%%' height='200%%'>"
                       "<feColorMatrix type='matrix' values='%s'/></filter>" % (k, v) for k, v in self.defs.items())
        bg = "<rect x='%g' y='%g' width='%g' height='%g' fill='%s'/>" % (x, y, w, h, background) if background else ""
        return ("<svg xmlns='http://www.w3.org/2000/svg' viewBox='%g %g %g %g' width='%d' height='%d'>"
                "<defs>%s</defs>%s%s</svg>" % (x, y, w, h, w * scale, h * scale, defs, bg, body))


def rasterise(svg_text, out_png):
    with tempfile.NamedTemporaryFile("w", suffix=".svg", delete=False, encoding="utf-8") as f:
        f.write(svg_text)
        tmp = f.name
    try:
        subprocess.run(["rsvg-convert", "-o", out_png, tmp], check=True)
    finally:
        os.unlink(tmp)


def main(argv):
    import argparse
    p = argparse.ArgumentParser(description="Render a frame of an art library symbol to PNG.")
    p.add_argument("lib")
    p.add_argument("symbol")
    p.add_argument("frame", nargs="?", type=int, default=0)
    p.add_argument("-o", "--out", required=True)
    p.add_argument("--skins", default="")
    p.add_argument("--color", action="append", default=[])
    p.add_argument("--group", action="append", default=[])
    p.add_argument("--ball", action="store_true")
    p.add_argument("--slots", action="store_true")
    p.add_argument("--view", default="-90,-150,180,170")
    p.add_argument("--scale", type=float, default=2.0)
    p.add_argument("--background", default="#d8cfb8")
    a = p.parse_args(argv)
    lib = load_any(a.lib)
    skins = [load_any(s) for s in a.skins.split(",") if s]
    colors = {int(k): parse_color(v) for k, v in (c.split("=") for c in a.color)}
    groups = {int(k): int(v) for k, v in (g.split("=") for g in a.group)}
    r = Renderer(skins=skins, colors=colors, ball=a.ball, slots=a.slots, groups=groups)
    body = r.symbol(lib, a.symbol, a.frame)
    view = [float(v) for v in a.view.split(",")]
    rasterise(r.document(body, view, a.scale, a.background), a.out)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
