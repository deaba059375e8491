"""Small SVG path helpers and the shared palette of the character art."""
import math

import curves

OUTLINE = "#3b2418"        # dark warm outline
OUTLINE_W = 1.6            # half the outline's visible width is drawn outside each silhouette
SHADOW = ("#3b2418", 0.26)  # one shadow tone, light from the top left
LIGHT = ("#fff4dc", 0.38)   # one highlight
ZONE = "#808080"           # neutral grey of every colour zone: a tint of c/128 gives c exactly

LEATHER, LEATHER_DARK = "#8a5a32", "#5e3a22"
METAL, METAL_DARK = "#b8c2c8", "#7d8a94"
GOLD, WOOD, CREAM, BONE = "#e2b23c", "#a8743f", "#efe2c0", "#f1ead8"
BOOT, SOCK = "#6b4a2e", "#f3ecd8"
WHITE, INK = "#fffaf0", "#2a1a12"


def f(v):
    return ("%.2f" % v).rstrip("0").rstrip(".")


def pts(*xy):
    return " ".join(f(v) for v in xy)


def circle(cx, cy, r):
    return "<circle cx='%s' cy='%s' r='%s'/>" % (f(cx), f(cy), f(r))


def ellipse(cx, cy, rx, ry, rot=0):
    t = " transform='rotate(%s %s %s)'" % (f(rot), f(cx), f(cy)) if rot else ""
    return "<ellipse cx='%s' cy='%s' rx='%s' ry='%s'%s/>" % (f(cx), f(cy), f(rx), f(ry), t)


def path(d):
    return "<path d='%s'/>" % d


def poly(points, closed=True):
    d = "M" + " L".join("%s %s" % (f(x), f(y)) for x, y in points)
    return path(d + (" Z" if closed else ""))


def capsule(y0, y1, r0, r1, x=0.0):
    """A tapered limb along the y axis from (x, y0) radius r0 to (x, y1) radius r1."""
    return path("M%s %s A%s %s 0 0 1 %s %s L%s %s A%s %s 0 0 1 %s %s Z" % (
        f(x - r0), f(y0), f(r0), f(r0), f(x + r0), f(y0), f(x + r1), f(y1), f(r1), f(r1), f(x - r1), f(y1)))


def trapezoid(y_top, y_bot, w_top, w_bot, bulge=0.0, x=0.0):
    """A soft torso-like shape from half width w_top at y_top to w_bot at y_bot."""
    mid = (y_top + y_bot) / 2
    wm = (w_top + w_bot) / 2 + bulge
    pts_ = [(x - w_top * 0.75, y_top), (x + w_top * 0.75, y_top), (x + w_top, y_top + 3), (x + wm, mid),
            (x + w_bot, y_bot - 2), (x + w_bot * 0.8, y_bot), (x - w_bot * 0.8, y_bot), (x - w_bot, y_bot - 2),
            (x - wm, mid), (x - w_top, y_top + 3)]
    return blob(pts_)


def blob(points):
    """A smooth closed shape through points."""
    return path(curves.smooth_path(points, True, f))


def smooth_open(points):
    """An open smooth stroke through points."""
    return curves.smooth_path(points, False, f)


def rbox(x0, y0, x1, y1, r):
    return "<rect x='%s' y='%s' width='%s' height='%s' rx='%s'/>" % (f(x0), f(y0), f(x1 - x0), f(y1 - y0), f(r))


def mirror_x(points):
    return [(-x, y) for x, y in points]


def arc_points(cx, cy, rx, ry, a0, a1, n=8):
    return [(cx + rx * math.cos(math.radians(a0 + (a1 - a0) * i / n)),
             cy + ry * math.sin(math.radians(a0 + (a1 - a0) * i / n))) for i in range(n + 1)]


def document(inner, box):
    x, y, w, h = box
    return "<svg xmlns='http://www.w3.org/2000/svg' viewBox='%s %s %s %s'>%s</svg>" % (f(x), f(y), f(w), f(h), inner)
