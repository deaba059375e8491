#!/usr/bin/env python3
"""Renders art without the client.

    preview.py LIB SYMBOL [FRAME] -o out.png [--scale 2] [--box X,Y,W,H] [--svg out.svg] [--set name=text ...]
    preview.py LIB --sheet -o sheet.png [--scale 2] [--columns 1400]

LIB is a library folder, its library.json or a compiled .lib. FRAME is a frame number (from 0, as
in the file) or a frame label; nested symbols show their first frame. --set fills a named text
field (a chain such as thumb.label works) for the picture only. The sheet shows every symbol, and
every state frame of those that have state labels, with its name under it.
"""

from __future__ import annotations

import argparse
import base64
import math
import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
from html import escape, unescape

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import artformat  # noqa: E402
import fontmetrics  # noqa: E402

ART_ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "art"))
GUTTER = 2  # a text field's inner margin, as the client lays text out
MAX_DEPTH = 32

# ---------------------------------------------------------------------------------------------
# 2D affine matrices (a, b, c, d, e, f) as in SVG


def mat_mul(m, n):
    a, b, c, d, e, f = m
    A, B, C, D, E, F = n
    return (a * A + c * B, b * A + d * B, a * C + c * D, b * C + d * D, a * E + c * F + e, b * E + d * F + f)


def key_matrix(p):
    r = math.radians(p.get("rotation", 0))
    sx, sy = p.get("scaleX", 1), p.get("scaleY", 1)
    cos, sin = math.cos(r), math.sin(r)
    return (cos * sx, sin * sx, -sin * sy, cos * sy, p.get("x", 0), p.get("y", 0))


def apply(m, x, y):
    a, b, c, d, e, f = m
    return a * x + c * y + e, b * x + d * y + f


def fmt(v):
    return f"{v:.4f}".rstrip("0").rstrip(".") if isinstance(v, float) else str(v)


# ---------------------------------------------------------------------------------------------
# Tweens

EASE = {
    "linear": lambda t: t,
    "in": lambda t: t * t,
    "out": lambda t: 1 - (1 - t) * (1 - t),
    "inOut": lambda t: 2 * t * t if t < 0.5 else 1 - 2 * (1 - t) * (1 - t),
}
NUMERIC = {"x": 0, "y": 0, "scaleX": 1, "scaleY": 1, "rotation": 0, "alpha": 1}


def tweened(key, nxt, frame):
    """The key's placement at a frame, eased towards the next key when it tweens."""
    p = dict(key)
    if "tween" not in key or nxt is None or nxt["frame"] <= key["frame"]:
        return p
    t = EASE[key["tween"]]((frame - key["frame"]) / (nxt["frame"] - key["frame"]))
    for f, default in NUMERIC.items():
        a, b = key.get(f, default), nxt.get(f, default)
        p[f] = a + (b - a) * t
    ca, cb = key.get("color", {}), nxt.get("color", {})
    if ca or cb:
        mix = {}
        for part, default in (("mul", [1, 1, 1, 1]), ("add", [0, 0, 0, 0])):
            va, vb = ca.get(part, default), cb.get(part, default)
            mix[part] = [x + (y - x) * t for x, y in zip(va, vb)]
        p["color"] = mix
    return p


# ---------------------------------------------------------------------------------------------
# The renderer


def intersect(a, b):
    if a is None or b is None:
        return None
    box = (max(a[0], b[0]), max(a[1], b[1]), min(a[2], b[2]), min(a[3], b[3]))
    return box if box[0] < box[2] and box[1] < box[3] else None


def invisible(svg):
    """A hit area: every fill transparent and nothing stroked. It takes no room in a picture."""
    fills = re.findall(r"fill-opacity=['\"]([^'\"]+)['\"]", svg)
    return bool(fills) and all(float(f) == 0 for f in fills) and "stroke" not in svg


class Renderer:
    def __init__(self, lib: artformat.Library, catalogue: artformat.Catalogue, overrides=None):
        self.lib = lib
        self.catalogue = catalogue
        self.overrides = overrides or {}
        self.defs = []
        self.shapes_done = set()
        self.shape_box = {}
        self.ids = 0
        self.bounds = None

    def new_id(self, stem):
        self.ids += 1
        return f"{stem}{self.ids}"

    def grow(self, m, x0, y0, x1, y1, margin=0):
        for x, y in ((x0, y0), (x1, y0), (x0, y1), (x1, y1)):
            px, py = apply(m, x, y)
            b = self.bounds
            box = (px - margin, py - margin, px + margin, py + margin)
            self.bounds = box if b is None else (min(b[0], box[0]), min(b[1], box[1]),
                                                 max(b[2], box[2]), max(b[3], box[3]))

    def resolve(self, lib, ref):
        name, sym = artformat.split_ref(ref)
        if name is None or name == lib.name:
            return lib, lib.symbol(sym)
        other = self.catalogue.find(name)
        if other is None:
            raise artformat.ArtError(lib.file, f"symbol '{sym}'", f"the library '{name}' is not found")
        return other, other.symbol(sym)

    # -- shapes

    def shape_def(self, lib, name):
        sid = f"{lib.name}--{name}"
        if sid in self.shapes_done:
            return sid, self.shape_box[sid]
        root = ET.fromstring(lib.data["shapes"][name]["svg"])
        vb = artformat.parse_viewbox(root.get("viewBox"))
        prefix = sid + "--"
        for el in root.iter():
            for attr, value in list(el.attrib.items()):
                local = artformat._local(attr)
                if local == "id":
                    el.set(attr, prefix + value)
                elif local == "href" and value.startswith("#"):
                    del el.attrib[attr]
                    el.set("href", "#" + prefix + value[1:])
                elif "url(#" in value:
                    el.set(attr, value.replace("url(#", "url(#" + prefix))
        inner = "".join(ET.tostring(child, encoding="unicode") for child in root)
        inner = re.sub(r"\bns0:|xmlns:ns0=\"[^\"]*\"", "", inner)
        style = root.get("style")
        self.defs.append(f'<symbol id="{sid}" viewBox="{" ".join(fmt(v) for v in vb)}" overflow="visible"'
                         + (f' style="{escape(style)}"' if style else "") + f">{inner}</symbol>")
        self.shapes_done.add(sid)
        self.shape_box[sid] = vb
        return sid, vb

    # -- text

    def text(self, m, t, override):
        font = t["font"]
        size = t["size"]
        bold, italic = t.get("bold", False), t.get("italic", False)
        spacing = t.get("letterSpacing", 0)
        if override is not None:
            content = override
        elif "html" in t:
            content = re.sub(r"<br\s*/?>|</p>\s*<p[^>]*>", "\n", t["html"] or t.get("sample", ""))
            content = unescape(re.sub(r"<[^>]+>", "", content))
        else:
            content = t.get("text", "") or t.get("sample", "")
        if t.get("password"):
            content = "\u2022" * len(content)
        width, height = t["width"], t["height"]
        self.grow(m, 0, 0, width, height)
        inner = width - 2 * GUTTER
        if t.get("multiline") and t.get("wrap"):
            lines = fontmetrics.wrap(content, inner, font, size, bold, italic, spacing)
        elif t.get("multiline"):
            lines = content.split("\n")
        else:
            lines = [content.replace("\n", " ")]
        ascent, _descent, line = fontmetrics.line_metrics(font, size, bold, italic)
        line += t.get("leading", 0)
        align = t.get("align", "left")
        anchor, ax = {"left": ("start", GUTTER), "justify": ("start", GUTTER),
                      "center": ("middle", width / 2), "right": ("end", width - GUTTER)}[align]
        family = fontmetrics.FAMILIES[font]
        clip = self.new_id("clip")
        self.defs.append(f'<clipPath id="{clip}"><rect width="{fmt(width)}" height="{fmt(height)}"/></clipPath>')
        parts = [f'<g clip-path="url(#{clip})" font-family="{family}" font-size="{fmt(size)}" '
                 f'fill="{t.get("color", "#000000")}" text-anchor="{anchor}"'
                 + (' font-weight="bold"' if bold else "") + (' font-style="italic"' if italic else "")
                 + (f' letter-spacing="{fmt(spacing)}"' if spacing else "") + ">"]
        for i, text_line in enumerate(lines):
            y = GUTTER + ascent + i * line
            parts.append(f'<text x="{fmt(ax)}" y="{fmt(y)}" xml:space="preserve">{escape(text_line)}</text>')
        parts.append("</g>")
        return "".join(parts)

    # -- effects

    def color_filter(self, color):
        mul = color.get("mul", [1, 1, 1, 1])
        add = [v / 255 for v in color.get("add", [0, 0, 0, 0])]
        rows = [[mul[0], 0, 0, 0, add[0]], [0, mul[1], 0, 0, add[1]], [0, 0, mul[2], 0, add[2]],
                [0, 0, 0, mul[3], add[3]]]
        return self.matrix_filter(rows)

    def matrix_filter(self, rows):
        fid = self.new_id("cm")
        values = " ".join(fmt(float(v)) for row in rows for v in row)
        self.defs.append(f'<filter id="{fid}" x="-5%" y="-5%" width="110%" height="110%" '
                         f'color-interpolation-filters="sRGB"><feColorMatrix type="matrix" values="{values}"/>'
                         "</filter>")
        return fid

    def glow_filter(self, g):
        fid = self.new_id("glow")
        sx, sy = g.get("blurX", 6) / 2.5, g.get("blurY", 6) / 2.5
        slope = g.get("alpha", 1) * g.get("strength", 2)
        color = g.get("color", "#FF0000")
        if g.get("inner"):
            body = (f'<feComponentTransfer in="SourceAlpha" result="inv"><feFuncA type="table" tableValues="1 0"/>'
                    f'</feComponentTransfer><feGaussianBlur in="inv" stdDeviation="{fmt(sx)} {fmt(sy)}" result="b"/>'
                    f'<feComposite in="b" in2="SourceAlpha" operator="in" result="bi"/>'
                    f'<feComponentTransfer in="bi" result="s"><feFuncA type="linear" slope="{fmt(slope)}"/>'
                    f'</feComponentTransfer><feFlood flood-color="{color}"/>'
                    f'<feComposite in2="s" operator="in" result="g"/>')
            merge = '<feMergeNode in="g"/>' if g.get("knockout") else \
                '<feMergeNode in="SourceGraphic"/><feMergeNode in="g"/>'
        else:
            body = (f'<feGaussianBlur in="SourceAlpha" stdDeviation="{fmt(sx)} {fmt(sy)}" result="b"/>'
                    f'<feComponentTransfer in="b" result="s"><feFuncA type="linear" slope="{fmt(slope)}"/>'
                    f'</feComponentTransfer><feFlood flood-color="{color}"/>'
                    f'<feComposite in2="s" operator="in" result="g"/>')
            if g.get("knockout"):
                body += '<feComposite in="g" in2="SourceAlpha" operator="out" result="o"/>'
                merge = '<feMergeNode in="o"/>'
            else:
                merge = '<feMergeNode in="g"/><feMergeNode in="SourceGraphic"/>'
        self.defs.append(f'<filter id="{fid}" x="-100%" y="-100%" width="300%" height="300%" '
                         f'color-interpolation-filters="sRGB">{body}<feMerge>{merge}</feMerge></filter>')
        return fid

    # -- placement

    def item(self, lib, p, m, depth, path):
        """SVG of one placed item in its own coordinates; m is its matrix to the picture."""
        kind = artformat.item_kind(p)
        if kind == "shape":
            sid, vb = self.shape_def(lib, p["shape"])
            if not invisible(lib.data["shapes"][p["shape"]]["svg"]):
                self.grow(m, vb[0], vb[1], vb[0] + vb[2], vb[1] + vb[3])
            return (f'<use href="#{sid}" x="{fmt(vb[0])}" y="{fmt(vb[1])}" width="{fmt(vb[2])}" '
                    f'height="{fmt(vb[3])}"/>')
        if kind == "bitmap":
            bm = lib.data["bitmaps"][p["bitmap"]]
            raw = base64.b64decode(bm["png"])
            w, h = artformat.png_size(raw)
            self.grow(m, bm["x"], bm["y"], bm["x"] + w, bm["y"] + h)
            return (f'<image x="{fmt(bm["x"])}" y="{fmt(bm["y"])}" width="{w}" height="{h}" '
                    f'href="data:image/png;base64,{bm["png"]}"/>')
        if kind == "text":
            return self.text(m, p["text"], self.overrides.get(".".join(path)))
        if kind == "symbol":
            inner_lib, sym = self.resolve(lib, p["symbol"])
            return self.symbol(inner_lib, sym, 0, m, depth + 1, path)
        return ""

    def scale9_target(self, lib, p):
        """(library, symbol) when the placement stretches a symbol that has a scale9 grid."""
        if artformat.item_kind(p) != "symbol" or p.get("rotation", 0) != 0:
            return None
        if p.get("scaleX", 1) == 1 and p.get("scaleY", 1) == 1:
            return None
        inner_lib, sym = self.resolve(lib, p["symbol"])
        return (inner_lib, sym) if sym is not None and "scale9" in sym else None

    def scale9(self, lib, sym, p, m, depth, path):
        """A stretched symbol with a grid: corners keep their size, edges stretch one way, the
        centre both, as the client draws it."""
        saved = self.bounds
        self.bounds = None
        body = self.symbol(lib, sym, 0, (1, 0, 0, 1, 0, 0), depth + 1, path)
        natural = self.bounds or (0, 0, 0, 0)
        self.bounds = saved
        gid = self.new_id("s9_")
        self.defs.append(f'<g id="{gid}">{body}</g>')
        gx, gy, gw, gh = sym["scale9"]
        sx, sy = p.get("scaleX", 1), p.get("scaleY", 1)

        def spans(b0, b1, g0, g1, k):
            lo, hi = g0 - b0, b1 - g1
            start = b0 * k
            mid = max(0.0, (b1 - b0) * k - lo - hi)
            return [(b0, g0, start, start + lo), (g0, g1, start + lo, start + lo + mid),
                    (g1, b1, start + lo + mid, start + lo + mid + hi)]

        out = []
        for (sx0, sx1, tx0, tx1) in spans(natural[0], natural[2], gx, gx + gw, sx):
            for (sy0, sy1, ty0, ty1) in spans(natural[1], natural[3], gy, gy + gh, sy):
                if sx1 <= sx0 or sy1 <= sy0:
                    continue
                kx, ky = (tx1 - tx0) / (sx1 - sx0), (ty1 - ty0) / (sy1 - sy0)
                clip = self.new_id("c9_")
                self.defs.append(f'<clipPath id="{clip}"><rect x="{fmt(sx0)}" y="{fmt(sy0)}" '
                                 f'width="{fmt(sx1 - sx0)}" height="{fmt(sy1 - sy0)}"/></clipPath>')
                out.append(f'<g transform="matrix({fmt(kx)} 0 0 {fmt(ky)} {fmt(tx0 - kx * sx0)} {fmt(ty0 - ky * sy0)})">'
                           f'<g clip-path="url(#{clip})"><use href="#{gid}"/></g></g>')
                self.grow(m, tx0, ty0, tx1, ty1)
        return "".join(out)

    def symbol(self, lib, sym, frame, m=(1, 0, 0, 1, 0, 0), depth=0, path=()):
        if depth > MAX_DEPTH:
            raise artformat.ArtError(lib.file, "", "symbols nest too deep")
        layers = sym.get("layers", [])
        out = []
        i = 0
        while i < len(layers):
            layer = layers[i]
            if "mask" not in layer:
                out.append(self.layer(lib, sym, layer, frame, m, depth, path))
                i += 1
                continue
            n = layer["mask"]
            outer = self.bounds
            self.bounds = None
            body = self.layer(lib, sym, layer, frame, m, depth, path)
            mask_box = self.bounds
            self.bounds = None
            masked = "".join(self.layer(lib, sym, layers[j], frame, m, depth, path)
                             for j in range(i + 1, min(len(layers), i + 1 + n)))
            # what the mask hides takes no room in the picture
            shown = intersect(self.bounds, mask_box)
            self.bounds = outer
            if shown:
                self.grow((1, 0, 0, 1, 0, 0), *shown)
            mid = self.new_id("mask")
            self.defs.append(f'<mask id="{mid}" mask-type="alpha" maskUnits="userSpaceOnUse" '
                             f'x="-100000" y="-100000" width="200000" height="200000">{body}</mask>')
            out.append(f'<g mask="url(#{mid})">{masked}</g>')
            i += 1 + n
        return "".join(out)

    def layer(self, lib, sym, layer, frame, m, depth, path):
        key, nxt = artformat.key_at(sym, layer, frame)
        if key is None or artformat.item_kind(key) is None or key.get("visible", True) is False:
            return ""
        p = tweened(key, nxt, frame)
        km = key_matrix(p)
        child_path = path + ((p["name"],) if "name" in p else ("?",))
        sliced = self.scale9_target(lib, p)
        if sliced is not None:
            km = (1, 0, 0, 1, p.get("x", 0), p.get("y", 0))
            body = self.scale9(sliced[0], sliced[1], p, mat_mul(m, km), depth, child_path)
        else:
            body = self.item(lib, p, mat_mul(m, km), depth, child_path)
        for flt in p.get("filters", []):
            if "glow" in flt:
                body = f'<g filter="url(#{self.glow_filter(flt["glow"])})">{body}</g>'
            else:
                cm = flt["colorMatrix"]
                rows = [[cm[r * 5 + c] if c < 4 else cm[r * 5 + 4] / 255 for c in range(5)] for r in range(4)]
                body = f'<g filter="url(#{self.matrix_filter(rows)})">{body}</g>'
        if "color" in p:
            body = f'<g filter="url(#{self.color_filter(p["color"])})">{body}</g>'
        attrs = f' transform="matrix({" ".join(fmt(float(v)) for v in km)})"'
        if p.get("alpha", 1) != 1:
            attrs += f' opacity="{fmt(float(p["alpha"]))}"'
        if "blend" in p:
            mode = {"add": "plus-lighter", "multiply": "multiply", "screen": "screen"}[p["blend"]]
            attrs += f' style="mix-blend-mode:{"screen" if mode == "plus-lighter" else mode}"'
        return f"<g{attrs}>{body}</g>"


def document(width, height, defs, body, background=None, scale=1.0):
    bg = f'<rect width="100%" height="100%" fill="{background}"/>' if background else ""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
            f'width="{fmt(width * scale)}" height="{fmt(height * scale)}" viewBox="0 0 {fmt(width)} {fmt(height)}">'
            f'<defs>{"".join(defs)}</defs>{bg}{body}</svg>')


def render_frame(lib, catalogue, symbol_name, frame, overrides=None, margin=8, renderer=None, box=None):
    """(svg body moved to the origin, width, height, renderer) of one frame: its drawn bounds and a
    margin, or the box (x, y, w, h) of symbol space when given. A renderer given is reused, so that
    many frames share one set of definitions."""
    sym = lib.symbol(symbol_name)
    if sym is None:
        raise artformat.ArtError(lib.file, "", f"has no symbol '{symbol_name}'")
    r = renderer or Renderer(lib, catalogue, overrides)
    r.bounds = None
    body = r.symbol(lib, sym, frame)
    if box:
        x0, y0, x1, y1 = box[0], box[1], box[0] + box[2], box[1] + box[3]
    else:
        x0, y0, x1, y1 = r.bounds or (0, 0, 1, 1)
        x0, y0 = math.floor(x0 - margin), math.floor(y0 - margin)
        x1, y1 = math.ceil(x1 + margin), math.ceil(y1 + margin)
    return f'<g transform="translate({-x0} {-y0})">{body}</g>', x1 - x0, y1 - y0, r


def frame_number(sym, frame):
    if frame is None:
        return 0
    if re.fullmatch(r"\d+", frame):
        n = int(frame)
        if n >= sym.get("frames", 1):
            raise SystemExit(f"frame {n} is out of range 0..{sym.get('frames', 1) - 1}")
        return n
    labels = artformat.labels_of(sym)
    if frame not in labels:
        raise SystemExit(f"no frame label '{frame}' (labels: {', '.join(labels) or 'none'})")
    return labels[frame]


def to_png(svg_text, out_png, scale=1.0):
    if not shutil.which("rsvg-convert"):
        raise SystemExit("rsvg-convert is missing (Debian package librsvg2-bin)")
    with tempfile.NamedTemporaryFile("w", suffix=".svg", delete=False, encoding="utf-8") as f:
        f.write(svg_text)
        tmp = f.name
    try:
        subprocess.run(["rsvg-convert", "-z", str(scale), "-o", out_png, tmp], check=True)
    finally:
        os.unlink(tmp)


# ---------------------------------------------------------------------------------------------
# Contact sheet

STATE_ORDER = ["Normal", "NormalOver", "Click", "Selected", "SelectedOver", "Inactive"]


def sheet_frames(sym):
    labels = artformat.labels_of(sym)
    shown = [(label, labels[label]) for label in STATE_ORDER if label in labels]
    shown += [(label, f) for label, f in sorted(labels.items(), key=lambda kv: kv[1])
              if label not in STATE_ORDER]
    return shown or [(None, 0)]


def contact_sheet(lib, catalogue, width_limit=1400, background="#2B2521", only=None):
    cells = []
    r = Renderer(lib, catalogue)
    for name, sym in lib.data["symbols"].items():
        if only and not re.search(only, name):
            continue
        for label, frame in sheet_frames(sym):
            body, w, h, _ = render_frame(lib, catalogue, name, frame, renderer=r)
            cells.append((body, w, h, name + (f" · {label}" if label else "")))
    pad, caption_h = 12, 18
    x = y = pad
    row_h = 0
    placed = []
    for body, w, h, caption in cells:
        cw = max(w, fontmetrics.text_width(caption, "body", 11) + 8)
        if x + cw + pad > width_limit and x > pad:
            x = pad
            y += row_h + pad
            row_h = 0
        placed.append((body, x, y, w, h, cw, caption))
        x += cw + pad
        row_h = max(row_h, h + caption_h)
    total_h = y + row_h + pad
    used_w = max((x + cw for _b, x, _y, _w, _h, cw, _c in placed), default=0) + pad
    out = []
    for body, x, y, w, h, cw, caption in placed:
        ox = x + (cw - w) / 2
        out.append(f'<rect x="{fmt(x)}" y="{fmt(y)}" width="{fmt(cw)}" height="{fmt(h)}" fill="#FFFFFF" '
                   f'fill-opacity="0.04"/>')
        out.append(f'<g transform="translate({fmt(ox)} {fmt(y)})">{body}</g>')
        out.append(f'<text x="{fmt(x + cw / 2)}" y="{fmt(y + h + 13)}" font-family="DejaVu Sans" font-size="11" '
                   f'fill="#D8CBB0" text-anchor="middle">{escape(caption)}</text>')
    return document(used_w, total_h, r.defs, "".join(out), background)


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("library")
    ap.add_argument("symbol", nargs="?")
    ap.add_argument("frame", nargs="?")
    ap.add_argument("-o", "--output", required=True, help="PNG to write")
    ap.add_argument("--svg", help="also write the SVG here")
    ap.add_argument("--scale", type=float, default=1.0)
    ap.add_argument("--background", default=None, help="#RRGGBB behind the picture (sheet default #2B2521)")
    ap.add_argument("--box", help="X,Y,W,H of symbol space to show (same frame for every picture)")
    ap.add_argument("--set", action="append", default=[], metavar="CHAIN=TEXT")
    ap.add_argument("--sheet", action="store_true")
    ap.add_argument("--columns", type=int, default=1400, help="sheet width in pixels")
    ap.add_argument("--only", help="sheet: regular expression of the symbols to show")
    ap.add_argument("--art", action="append", default=[], help="folder to search for other libraries")
    args = ap.parse_args(argv)
    catalogue = artformat.Catalogue(args.art or [ART_ROOT])
    try:
        lib = artformat.load_any(args.library, catalogue)
        if args.sheet:
            svg = contact_sheet(lib, catalogue, args.columns, args.background or "#2B2521", args.only)
        else:
            if not args.symbol:
                ap.error("name a symbol, or ask for --sheet")
            sym = lib.symbol(args.symbol)
            if sym is None:
                raise artformat.ArtError(lib.file, "", f"has no symbol '{args.symbol}'")
            overrides = dict(s.split("=", 1) for s in args.set)
            box = [float(v) for v in args.box.split(",")] if args.box else None
            if box is not None and (len(box) != 4 or box[2] <= 0 or box[3] <= 0):
                ap.error("--box takes X,Y,W,H with W and H above 0")
            body, w, h, r = render_frame(lib, catalogue, args.symbol, frame_number(sym, args.frame), overrides,
                                         box=box)
            svg = document(w, h, r.defs, body, args.background)
    except artformat.ArtError as e:
        print(f"preview: {e}", file=sys.stderr)
        return 1
    if args.svg:
        with open(args.svg, "w", encoding="utf-8") as f:
            f.write(svg)
    to_png(svg, args.output, args.scale)
    return 0


if __name__ == "__main__":
    sys.exit(main())
