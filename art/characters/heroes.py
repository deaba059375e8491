"""The unique characters: each wears its class's figure with a few parts of its own (a crown, a
helm, bones or horns over the hair). The skins and the illustrations both draw them from here."""
import math

import classes
import parts
import svg

# Unique characters: hero id -> (class, gender, what sets the hero apart). Ids collide with no skin.
# GRUNDAR has three, as many as the character editor's portrait row holds for one class.
HEROES = {201: (6, 1, "crown"), 202: (12, 2, "crown"), 203: (4, 1, "goldhelm"), 204: (6, 2, "bones"),
          205: (6, 1, "horns")}


def hero_parts(hid):
    cls, gender, mark = HEROES[hid]
    c = classes.config(cls, gender)
    c = dict(c, headgear=None) if mark in ("crown", "bones", "horns") else c
    out = []
    for v in parts.VIEWS:
        h = parts.hair(c, v)
        r = c["head_r"]
        if mark == "bones":
            # a chieftain's fan of bone spikes over a red band
            for ang in (-50, -25, 0, 25, 50):
                a = math.radians(ang)
                bx, by = math.sin(a) * r * 0.55, -r * 0.7
                tx, ty = math.sin(a) * r * 1.45, -r * 0.7 - math.cos(a) * r * 0.95
                nx, ny = math.cos(a) * r * 0.13, math.sin(a) * r * 0.13
                h.fill(svg.BONE, svg.poly([(bx - nx, by - ny), (tx, ty), (bx + nx, by + ny)]))
            h.fill("#b8302c", svg.rbox(-r * 0.95, -r * 0.78, r * 0.95, -r * 0.5, 3))
            h.shade(svg.rbox(-r * 0.95, -r * 0.6, r * 0.95, -r * 0.5, 2))
            if v != "B":
                h.fill(svg.BONE, svg.circle(parts.FACE_X[v] * r * 0.7, -r * 0.64, r * 0.13))
        elif mark == "horns":
            # a bull's great horns, thick at the temples, sweeping out and up, capped in gold
            sides = (-1, 1) if v != "S" else (1,)
            for s in sides:
                x0 = s * r * 0.62 + (parts.FACE_X[v] * r * 0.3 if v == "S" else 0)
                horn = [(x0 - s * r * 0.1, -r * 0.2), (x0 + s * r * 0.35, -r * 0.62), (x0 + s * r * 0.95, -r * 0.78),
                        (x0 + s * r * 1.25, -r * 1.35), (x0 + s * r * 1.1, -r * 0.6), (x0 + s * r * 0.55, -r * 0.3),
                        (x0 + s * r * 0.1, -r * 0.02)]
                h.fill("#e6dcc0", svg.blob(horn))
                h.shade(svg.blob([(x0 + s * r * 0.1, -r * 0.1), (x0 + s * r * 0.6, -r * 0.42), (x0 + s * r * 1.1, -r * 0.7),
                                  (x0 + s * r * 0.55, -r * 0.32)]))
                h.fill(svg.GOLD, svg.poly([(x0 + s * r * 1.02, -r * 1.0), (x0 + s * r * 1.25, -r * 1.35),
                                           (x0 + s * r * 1.2, -r * 0.95)]))
                h.fill(svg.GOLD, svg.rbox(x0 - r * 0.12, -r * 0.5, x0 + r * 0.12, -r * 0.22, 2))
        elif mark == "crown":
            pts = [(-r * 0.75, -r * 0.75), (-r * 0.8, -r * 1.45), (-r * 0.4, -r * 1.05), (0, -r * 1.6), (r * 0.4, -r * 1.05),
                   (r * 0.8, -r * 1.45), (r * 0.75, -r * 0.75)]
            h.fill(svg.GOLD, svg.poly(pts))
            h.fill("#c0303a", svg.circle(0, -r * 1.0, r * 0.13), outline=False)
            h.shade(svg.poly([(r * 0.1, -r * 0.75), (r * 0.4, -r * 1.05), (r * 0.8, -r * 1.45), (r * 0.75, -r * 0.75)]))
        else:
            h = parts.hair(dict(c, headgear=None), v)
            fx = parts.FACE_X[v] * r
            # great swept wings, so that the champion's helm reads as a king's and not a miner's
            for sx in ((-1.0, 1.0) if v != "S" else (0.55,)):
                s = 1 if sx > 0 else -1
                x0 = sx * r
                wing = [(x0, -r * 0.25), (x0 + s * r * 0.35, -r * 0.95), (x0 + s * r * 0.85, -r * 1.65),
                        (x0 + s * r * 0.75, -r * 1.05), (x0 + s * r * 0.95, -r * 0.95), (x0 + s * r * 0.55, -r * 0.35)]
                h.fill(svg.CREAM, svg.blob(wing))
                h.line(svg.smooth_open([(x0 + s * r * 0.2, -r * 0.5), (x0 + s * r * 0.6, -r * 1.1)]), 0.9)
            dome = parts.ellipse_points(0, -r * 0.2, r * 1.12, r * 0.95, 14)
            h.fill(svg.GOLD, svg.blob(dome[7:] + [(r * 1.12, -r * 0.1)]))
            h.shade(svg.poly([(r * 0.35, -r * 1.1), (r * 0.9, -r * 0.7), (r * 1.1, -r * 0.15), (r * 0.55, -r * 0.3)]))
            h.light(svg.ellipse(-r * 0.45, -r * 0.8, r * 0.28, r * 0.1, -25))
            h.fill("#b07a1e", svg.rbox(-r * 1.14, -r * 0.3, r * 1.14, -r * 0.08, 2))
            ridge = [(-r * 0.12, -r * 1.1), (r * 0.12, -r * 1.12), (r * 0.1, -r * 0.3), (-r * 0.1, -r * 0.3)]
            if v != "B":
                ridge = [(x + fx * 0.35, y) for x, y in ridge]
                nx = fx if v == "F" else -r * 0.85
                h.fill(svg.GOLD, svg.rbox(nx - r * 0.09, -r * 0.2, nx + r * 0.09, r * 0.38, 2))
                h.fill("#c0303a", svg.circle(fx * 0.8, -r * 0.62, r * 0.14))
            h.fill("#b07a1e", svg.poly(ridge), outline=False)
        out.append(h)
        g = parts.gear(dict(c, back="cape"), v)
        out.append(g)
    return out
