"""A drawn part: stacked fills (colour zones or fixed colours) over one outline, with shading on top.

`emit(part, lib)` adds the part's symbol, its shapes and its zone symbols to a library dict.
A colour zone becomes a child symbol named colorGray_<index>_<part>[_<n>] whose base takes the
look's colour of that index at run time; its drawing is flat neutral grey.
"""
import math

import svg


class Part:
    def __init__(self, name, box):
        self.name = name
        self.box = box
        self.strata = []     # (zone index or "#rrggbb", markup, outlined)
        self.overlays = []   # markup with its own fill attributes

    def fill(self, color, *markup, outline=True):
        self.strata.append((color, "".join(markup), outline))
        return self

    def shade(self, *markup):
        self.overlays.append("<g fill='%s' fill-opacity='%s'>%s</g>" % (svg.SHADOW[0], svg.SHADOW[1], "".join(markup)))
        return self

    def light(self, *markup):
        self.overlays.append("<g fill='%s' fill-opacity='%s'>%s</g>" % (svg.LIGHT[0], svg.LIGHT[1], "".join(markup)))
        return self

    def line(self, d, width=1.1, color=svg.OUTLINE):
        self.overlays.append("<path d='%s' fill='none' stroke='%s' stroke-width='%s' stroke-linecap='round' "
                             "stroke-linejoin='round'/>" % (d, color, svg.f(width)))
        return self

    def raw(self, markup):
        self.overlays.append(markup)
        return self

    def empty(self):
        return not self.strata and not self.overlays


def emit(part, lib, base="Sprite", palette=None):
    """Writes the part into lib['shapes'] and lib['symbols'] under the part's name. With a palette
    (zone index -> colour) the zones are painted in fixed colours instead of being colourable."""
    shapes, symbols = lib.setdefault("shapes", {}), lib.setdefault("symbols", {})
    layers = []
    outlined = "".join(m for _, m, o in part.strata if o)
    if outlined:
        sname = part.name + "__o"
        shapes[sname] = {"svg": svg.document(
            "<g fill='%s' stroke='%s' stroke-width='%s' stroke-linejoin='round'>%s</g>" % (
                svg.OUTLINE, svg.OUTLINE, svg.f(svg.OUTLINE_W * 2), outlined), part.box)}
        layers.append({"keys": [{"frame": 0, "shape": sname}]})
    merged = []
    for color, markup, _ in part.strata:
        if palette and isinstance(color, int):
            color = palette[color]
        if merged and merged[-1][0] == color:
            merged[-1][1] += markup
        else:
            merged.append([color, markup])
    zone_count = {}
    for i, (color, markup) in enumerate(merged):
        sname = "%s__%d" % (part.name, i)
        fill = svg.ZONE if isinstance(color, int) else color
        shapes[sname] = {"svg": svg.document("<g fill='%s'>%s</g>" % (fill, markup), part.box)}
        if isinstance(color, int):
            n = zone_count[color] = zone_count.get(color, 0) + 1
            zname = "colorGray_%d_%s" % (color, part.name) + ("" if n == 1 else "_%d" % n)
            symbols[zname] = {"base": "AdvancedColoredSprite", "layers": [{"keys": [{"frame": 0, "shape": sname}]}]}
            layers.append({"keys": [{"frame": 0, "symbol": zname, "name": zname}]})
        else:
            layers.append({"keys": [{"frame": 0, "shape": sname}]})
    if part.overlays:
        sname = part.name + "__x"
        shapes[sname] = {"svg": svg.document("".join(part.overlays), part.box)}
        layers.append({"keys": [{"frame": 0, "shape": sname}]})
    symbols[part.name] = {"base": base, "layers": layers}


def crescent(points, i0, i1, dx, dy):
    """Shadow along the control points i0..i1 of a closed blob, pulled inward by (dx, dy) in its middle."""
    n = len(points)
    idx = [(i0 + k) % n for k in range(((i1 - i0) % n) + 1)]
    outer = [points[i] for i in idx]
    m = len(outer) - 1
    inner = []
    for k, (x, y) in enumerate(outer):
        t = math.sin(math.pi * k / m) if m else 0
        inner.append((x - dx * t, y - dy * t))
    d = svg.smooth_open(outer) + " " + svg.smooth_open(list(reversed(inner))).replace("M", "L", 1) + " Z"
    return svg.path(d)


def ellipse_points(cx, cy, rx, ry, n=12, wobble=None):
    out = []
    for i in range(n):
        a = 2 * math.pi * i / n
        k = wobble(a) if wobble else 1.0
        out.append((cx + rx * k * math.cos(a), cy + ry * k * math.sin(a)))
    return out
