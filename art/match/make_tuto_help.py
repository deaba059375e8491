#!/usr/bin/env python3
"""Writes tuto_help/library.json, the tutorial's help clips over the planning field (library
"tuto_strategic_help"): the touchdown lines, the sample orders of the first six lessons, the class
order button and the class order panel.

    art/match/make_tuto_help.py            rewrite the file
    art/match/make_tuto_help.py --check    fail when the committed file differs from what this writes

Each clip plays once over the planning screen and rests on its last frame: a pointing hand gives the
order that the lesson asks for, with the field's own arrows, cell highlight, order panel and target
selector. Everything is placed from the field's geometry (make_field.py and the field view's
constants: 35 cells in the middle row, 10 rows above it and 10 below, cells of 30.5 by 35 units),
so the clips line up with the field at any window size, the stage being scaled as a whole. The
library is loaded on its own, so it draws the field's pieces itself, with the field's drawing code.
Standard library only.
"""

from __future__ import annotations

import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "ui"))
import make_field as field  # noqa: E402
import make_ui as ui  # noqa: E402
from make_ui import BRASS, CREAM, OUTLINE, circle, key, n, path, rect, stroke  # noqa: E402

OUT = os.path.join(HERE, "tuto_help", "library.json")

# ------------------------------------------------------------------------------------------ geometry
GRID_WIDTH, GRID_HEIGHT = 35, 10       # cells in the middle row, rows on each side of it
CELL_W, CELL_H = 30.5, 35.0            # a cell in the field view's units
ROW_STEP = CELL_H * 0.75               # rows overlap by a quarter
FIELD_DISPLAY_WIDTH = 824              # the field view is scaled so that its cells are this wide


def grid_cells():
    """Every cell of the field, row by row, as the field's grid lists them."""
    cells = []
    for y in range(GRID_HEIGHT, -GRID_HEIGHT - 1, -1):
        first = math.trunc(-(GRID_WIDTH / 2 + y / 2))
        last = math.trunc(GRID_WIDTH / 2 - y / 2)
        cells += [(x, y) for x in range(first, last + 1)]
    return cells


def view_point(cell):
    x, y = cell
    return CELL_W * (x + y / 2), -ROW_STEP * y


def cells_width():
    xs = [view_point(c)[0] for c in grid_cells()]
    return max(xs) - min(xs) + CELL_W


# The field view's own scale, and on the stage: the screen shows the field at FIELD_SCALE around
# FIELD_CENTRE. Field pieces (arrows, highlights) show at FIELD; the order panel and the target
# selector keep their drawn size against the screen's scale, so they show at POPUP.
VIEW_SCALE = FIELD_DISPLAY_WIDTH / cells_width()
FIELD = field.FIELD_SCALE * VIEW_SCALE
POPUP = VIEW_SCALE


def at(cell):
    """A cell's centre on the stage."""
    vx, vy = view_point(cell)
    return field.FIELD_CENTRE[0] + FIELD * vx, field.FIELD_CENTRE[1] + FIELD * vy


def popup_point(cell, dx, dy):
    """A point of a pop-up shown at `cell`, (dx, dy) in the pop-up's drawn units."""
    x, y = at(cell)
    return x + POPUP * dx, y + POPUP * dy


# ------------------------------------------------------------------------------------------ colours
SIDE_LEFT = "#3A53DD"                  # the player's side: the arrowhead of its moves
EL = {"earth": "#C6FF28", "air": "#FF49C3", "fire": "#FF9800", "water": "#11BCFF"}
NO_ELEMENT = "#C4AE8D"                 # an empty cube face, and every face of a class order
GREY_PILL = "#B4B4B4"                  # a knocked-out character's arrow before it takes water
BUTTONS = {"earth": "EarthButton", "air": "AirButton", "fire": "FireButton", "water": "WaterButton"}
# the element buttons' places in the order panel (make_field's ElementsPanel at (0, -40))
BUTTON_AT = {"earth": (-50, -42), "air": (-20, -60), "fire": (20, -60), "water": (50, -42)}
CUBE_AT, CLASS_AT, BALL_AT = (60, 34), (-56, 28), (0, 58)
CUBE_FACES = ("Top", "Right", "Left")
GRUNDAR = 6                            # the class of the player's first character


# ------------------------------------------------------------------------------------------ pieces
class Clip:
    """A clip's layers, built frame by frame: each track is one layer."""

    def __init__(self, lib, name, frames):
        self.lib, self.name, self.frames = lib, name, frames
        self.layers = []

    def track(self, keys):
        self.layers.append({"keys": keys})

    def still(self, start, item, end=None, **place):
        """An item shown from `start` to `end` (the last frame when left out)."""
        end = self.frames if end is None else end
        keys = [key(start, duration=end - start, **item, **place)]
        if start > 0:
            keys.insert(0, key(0, duration=start))
        self.track(keys)

    def write(self):
        self.lib.symbol(self.name, {"frames": self.frames, "actions": [[self.frames - 1, "stop"]],
                                    "layers": self.layers})


def lerp(a, b, t):
    return a + (b - a) * t


def ease(t):
    return t * t * (3 - 2 * t)


def path_points(start, end, frames):
    return [(lerp(start[0], end[0], ease(i / max(1, frames - 1))), lerp(start[1], end[1], ease(i / max(1, frames - 1))))
            for i in range(frames)]


def hand(lib):
    """The pointing hand, its fingertip on its registration point, and a pressed look."""
    glove = ("M0 0 C-1.6 4 -2.4 8 -2 13 L-7 10 C-10 8 -13 11 -11 14 L-3 25 C0 30 5 33 11 33 L17 33 "
             "C23 33 27 29 27 23 L27 14 C27 11 23 10 22 13 L22 11 C22 8 18 7 17 10 L17 9 C17 6 13 5 12 8 "
             "L11 0 C10.4 -4 5.8 -5.4 3.6 -3 C1.8 -1.6 0.6 -1 0 0 Z")
    body = (path(glove, "#000000", " fill-opacity='0.35' transform='translate(2.5 3)'")
            + path(glove, "#FFFFFF", stroke(OUTLINE, 2.4))
            + path("M11 8 L12 18 M17 10 L17 18 M22 13 L22 19", extra=stroke("#B9AFA3", 1.4))
            + path("M-2 13 C0 20 4 22 8 22", extra=stroke("#B9AFA3", 1.4))
            + path("M3 -1 C4.5 -2 7 -2 8 0", extra=stroke("#DDD6CC", 1.6)))
    cuff = rect(8, 28, 21, 8, "#3A7E22", 3, stroke(OUTLINE, 2)) + rect(10, 29.5, 17, 2, "#64A93C", 1)
    lib.shape("hand", (-6, -7, 38, 46), body + cuff)
    lib.shape("hand_pressed", (-6, -7, 38, 46),
              body.replace("#FFFFFF'", "#EEE8DE'") .replace("translate(2.5 3)", "translate(1 1.2)") + cuff)
    lib.shape("click_ring", (-16, -16, 32, 32), circle(0, 0, 13, "none", stroke("#FFE37A", 3))
              + circle(0, 0, 13, "none", stroke(OUTLINE, 1) + " stroke-opacity='0.4'"))


HAND_SCALE = 0.8


def hand_track(clip, moves, presses, leave_at=None, rotation=0):
    """The hand along `moves` (frame -> stage point, linear in between), pressed during each
    (start, end) of `presses`, a ring on each press; it fades out from `leave_at`. A `rotation` of
    90 points it to the right, for a button near the stage's bottom edge."""
    frames = sorted(moves)
    pos = {}
    for a, b in zip(frames, frames[1:]):
        for f, p in zip(range(a, b + 1), path_points(moves[a], moves[b], b - a + 1)):
            pos[f] = p
    if len(frames) == 1:
        pos[frames[0]] = moves[frames[0]]
    last = frames[-1]
    for f in range(last + 1, clip.frames):
        pos[f] = moves[last]
    first = frames[0]
    keys = [key(0, duration=first)] if first > 0 else []
    for f in range(first, clip.frames):
        pressed = any(s <= f < e for s, e in presses)
        x, y = pos[f]
        k = key(f, shape="hand_pressed" if pressed else "hand", x=round(x, 2), y=round(y, 2), scaleX=HAND_SCALE,
                scaleY=HAND_SCALE, duration=1)
        if rotation:
            k["rotation"] = rotation
        alpha = 1.0
        if f < first + 5:
            alpha = (f - first + 1) / 6
        if leave_at is not None and f >= leave_at:
            alpha = max(0.0, 1 - (f - leave_at + 1) / 8)
        if alpha < 1:
            k["alpha"] = round(alpha, 3)
        keys.append(k)
    clip.track(keys)
    for s, _e in presses:
        x, y = pos[s]
        ring = [key(0, duration=s)] if s > 0 else []
        for i in range(7):
            if s + i >= clip.frames:
                break
            sc = 0.5 + i * 0.22
            ring.append(key(s + i, shape="click_ring", x=round(x, 2), y=round(y, 2), scaleX=round(sc, 3),
                            scaleY=round(sc, 3), alpha=round(1 - i / 7, 3), duration=1))
        if s + 7 < clip.frames:
            ring.append(key(s + 7, duration=clip.frames - s - 7))
        clip.track(ring)


def arrow_svg(length, pills, head, grey=False):
    """A move arrow as the field draws it (ColorableArrowSprite): a dark bed, pills of the order's
    elements every 12 units, the side's arrowhead; `length` from the source cell's centre, in the
    field view's units, along +x."""
    h = 25.0                                       # the arrowhead's width, as its drawing's boxes give it
    out = []
    if length > h:
        bed = length - h
        out.append(rect(0, -5.5, bed, 11, OUTLINE, 5.5, " fill-opacity='0.55'"))
        for i in range(field.PILLS):
            px = 6 + i * field.PILL_STEP
            if px >= bed:
                break
            colour = GREY_PILL if grey else pills[i % len(pills)]
            out.append(rect(px - 4.5, -3.5, 9, 7, colour, 3.5, stroke(OUTLINE, 1.4))
                       + rect(px - 3, -2.6, 6, 1.6, "#FFFFFF", 0.8, " fill-opacity='0.55'"))
        hx = bed - 2 * h / 3
    else:
        hx = h
    head_col = "#9A9A9A" if grey else head
    out.append(f"<g transform='translate({n(hx)} 0)'>" + path("M0 -10 L19 0 L0 10 L4 0 Z", head_col, stroke(OUTLINE, 2))
               + path("M3 -6 L14 -1", extra=stroke("#FFFFFF", 1.4) + " stroke-opacity='0.5'") + "</g>")
    return "".join(out)


def arrow_frames(lib, clip, name, source, points, pills, head=SIDE_LEFT, grey=None, start=0):
    """A growing move arrow from the source cell to the pointer, one shape a frame (`points` from
    frame `start` on); the arrow stays as its last frame. `grey(frame)` greys it where true."""
    sx, sy = at(source)
    keys = [key(0, duration=start)] if start > 0 else []
    shapes = {}
    for i, (px, py) in enumerate(points):
        f = start + i
        length = math.hypot(px - sx, py - sy) / FIELD
        angle = math.degrees(math.atan2(py - sy, px - sx))
        g = bool(grey and grey(f))
        tag = (round(length), g, tuple(pills))
        if tag not in shapes:
            sname = f"{name}_{len(shapes)}"
            reach = max(length, 30) + 30
            lib.shape(sname, (-8, -14, reach, 28), arrow_svg(length, pills, head, g))
            shapes[tag] = sname
        dur = 1 if i < len(points) - 1 else clip.frames - f
        keys.append(key(f, shape=shapes[tag], x=round(sx, 2), y=round(sy, 2), rotation=round(angle, 2),
                        scaleX=round(FIELD, 4), scaleY=round(FIELD, 4), duration=dur))
    clip.track(keys)


def highlight(lib):
    pts = field.hexagon(15.25 - 1.5, 17.5 - 1.7)
    lib.shape("cell_highlight", (-17, -19, 34, 38),
              path(field.poly(pts), field.HIGHLIGHT, stroke("#FFFFFF", 2.6) + " fill-opacity='0.35'"))


def highlight_track(clip, points, start, end):
    """The highlight of the cell under the pointer while a drag runs, from `start` to `end`."""
    keys = [key(0, duration=start)]
    for i, p in enumerate(points[: end - start]):
        cell = nearest_cell(p)
        x, y = at(cell)
        keys.append(key(start + i, shape="cell_highlight", x=round(x, 2), y=round(y, 2), scaleX=round(FIELD, 4),
                        scaleY=round(FIELD, 4), duration=1))
    keys.append(key(end, duration=clip.frames - end))
    clip.track(keys)


def nearest_cell(p):
    vx = (p[0] - field.FIELD_CENTRE[0]) / FIELD
    vy = (p[1] - field.FIELD_CENTRE[1]) / FIELD
    return min(grid_cells(), key=lambda c: (view_point(c)[0] - vx) ** 2 + (view_point(c)[1] - vy) ** 2)


def pass_svg(length):
    """The pass arrow (PassArrowSprite): a white rope to the receiver, the ball at its end."""
    h = 24.0                                       # the ball's width, as its drawing's box gives it
    size = length + h / 2
    out = []
    if size > h:
        out.append(rect(0, -2.5, size - h, 5, "#FFFFFF", 2.5, " fill-opacity='0.85'"))
    return "".join(out), max(size - h, h)


def pass_frames(lib, clip, source, points, start):
    sx, sy = at(source)
    keys = [key(0, duration=start)]
    heads = [key(0, duration=start)]
    for i, (px, py) in enumerate(points):
        f = start + i
        length = math.hypot(px - sx, py - sy) / FIELD
        angle = math.degrees(math.atan2(py - sy, px - sx))
        body, head_x = pass_svg(length)
        sname = f"{clip.name}_pass_{i}"
        lib.shape(sname, (-4, -4, max(length, 10) + 8, 8), body or rect(0, 0, 0.1, 0.1, "#FFFFFF", 0, " fill-opacity='0'"))
        dur = 1 if i < len(points) - 1 else clip.frames - f
        keys.append(key(f, shape=sname, x=round(sx, 2), y=round(sy, 2), rotation=round(angle, 2),
                        scaleX=round(FIELD, 4), scaleY=round(FIELD, 4), duration=dur))
        a = math.radians(angle)
        heads.append(key(f, shape="pass_head", x=round(sx + FIELD * head_x * math.cos(a), 2),
                         y=round(sy + FIELD * head_x * math.sin(a), 2), scaleX=round(FIELD, 4), scaleY=round(FIELD, 4),
                         duration=dur))
    clip.track(keys)
    clip.track(heads)


# ------------------------------------------------------------------------------------------ the order panel
def cube_face_shape(lib, face, colour):
    name = f"cube_{face.lower()}_{colour[1:].lower()}"
    if name not in lib.shapes:
        pts = field.cube_faces()[face]
        box = (-field.CUBE_R - 1, -2 * field.CUBE_R, 2 * field.CUBE_R + 2, 4 * field.CUBE_R)
        lib.shape(name, box, path(field.poly(pts), colour))
    return name


def panel(clip, lib, cell, start, end=None, faces=None, selected=None, pressed=None, greyed=None,
          class_state=None, over=None):
    """The order panel at `cell` from `start` to `end`, scaled as the field shows it.

    faces(f) gives the three face colours at frame f, selected(f) the highlighted face,
    pressed(f) the element button pressed at f (or None), greyed(f) the set of greyed buttons,
    class_state(f) the class button's state, over(f) the button under the pointer."""
    end = clip.frames if end is None else end
    faces = faces or (lambda f: [NO_ELEMENT] * 3)
    selected = selected or (lambda f: 0)
    pressed = pressed or (lambda f: None)
    greyed = greyed or (lambda f: set())
    class_state = class_state or (lambda f: "Normal")
    over = over or (lambda f: None)
    cx, cy = at(cell)
    s = round(POPUP, 4)

    def piece(item_at, shape_of):
        keys = [key(0, duration=start)] if start > 0 else []
        for f in range(start, end):
            x, y = popup_point(cell, *item_at)
            keys.append(key(f, shape=shape_of(f), x=round(x, 2), y=round(y, 2), scaleX=s, scaleY=s, duration=1))
        if end < clip.frames:
            keys.append(key(end, duration=clip.frames - end))
        return compact(keys)

    clip.track(piece((0, 0), lambda f: "order_panel_plate"))
    for el, place in BUTTON_AT.items():
        def shape_of(f, el=el):
            if el in greyed(f):
                return f"{BUTTONS[el]}_Inactive"
            if pressed(f) == el:
                return f"{BUTTONS[el]}_Click"
            return f"{BUTTONS[el]}_NormalOver" if over(f) == el else f"{BUTTONS[el]}_Normal"
        clip.track(piece(place, shape_of))
    clip.track(piece(CLASS_AT, lambda f: f"ClassOrderButton_{class_state(f)}"))
    clip.track(piece(CLASS_AT, lambda f: f"class_icon_{GRUNDAR}_{'off' if class_state(f) == 'Inactive' else 'on'}"))
    clip.track(piece(BALL_AT, lambda f: "BallHolderButton_Inactive" if "ball" in greyed(f) else
                     ("BallHolderButton_Click" if pressed(f) == "ball" else "BallHolderButton_Normal")))
    for i, face in enumerate(CUBE_FACES):
        clip.track(piece(CUBE_AT, lambda f, i=i, face=face: cube_face_shape(lib, face, faces(f)[i])))
        clip.track(piece(CUBE_AT, lambda f, face=face: f"order_cube_shade_{face.lower()}"))
    clip.track(piece(CUBE_AT, lambda f: f"order_cube_highlight_{CUBE_FACES[selected(f)].lower()}"))
    del cx, cy


def compact(keys):
    """Merges runs of identical keys into one key held for the run."""
    out = []
    for k in keys:
        if out and {a: b for a, b in out[-1].items() if a not in ("frame", "duration")} == \
                {a: b for a, b in k.items() if a not in ("frame", "duration")} and \
                out[-1]["frame"] + out[-1].get("duration", 1) == k["frame"]:
            out[-1]["duration"] = out[-1].get("duration", 1) + k.get("duration", 1)
        else:
            out.append(dict(k))
    return out


def button_point(cell, place):
    return popup_point(cell, *place)


# ------------------------------------------------------------------------------------------ field pieces
def field_pieces(lib):
    """The field's own drawings, made by its generator into a scratch library and copied here."""
    scratch = ui.Lib("scratch")
    field.order_panel(scratch)
    field.target_selector(scratch)
    field.arrows(scratch)
    wanted = ["order_panel_plate", "pass_head"]
    for name in list(BUTTONS.values()) + ["BallHolderButton", "ClassOrderButton", "TargetBrellumerButton",
                                           "TargetCaseButton"]:
        wanted += [f"{name}_{st}" for st in ui.STATES + ["Click"]]
    wanted += [f"order_cube_shade_{f.lower()}" for f in CUBE_FACES]
    wanted += [f"order_cube_highlight_{f.lower()}" for f in CUBE_FACES]
    for name in wanted:
        lib.shapes[name] = scratch.shapes[name]
    # the class icon on the class button, lit and greyed
    body = lambda: (circle(0, 0, 11, OUTLINE) + circle(0, 0, 9.6, field.CLASS_COLOURS[GRUNDAR]) +
                    path("M-9.6 0 A9.6 9.6 0 0 0 9.6 0 Z", "#000000", " fill-opacity='0.18'") +
                    field.glyph(GRUNDAR, 0, 0, 14, CREAM))
    lib.shape(f"class_icon_{GRUNDAR}_on", (-12, -12, 24, 24), body())
    lib.shape(f"class_icon_{GRUNDAR}_off", (-12, -12, 24, 24), ui.dull(body()).replace(
        field.CLASS_COLOURS[GRUNDAR], "#8A8178"))
    highlight(lib)
    hand(lib)


# ------------------------------------------------------------------------------------------ the clips
def touchdown_lines(lib):
    """Step00: the touchdown lines, the outermost cells of each row at both ends, light up from the
    middle row outwards, one end and then the other, and pulse twice."""
    frames = 70
    clip = Clip(lib, "Step00", frames)
    rows = {}
    for x, y in grid_cells():
        lo, hi = rows.get(y, (x, x))
        rows[y] = (min(lo, x), max(hi, x))
    glow = field.hexagon(15.25 - 1, 17.5 - 1.2)
    lib.shape("touchdown_cell", (-18, -20, 36, 40),
              path(field.poly(glow), "#FFE37A", stroke("#FFF6D0", 2.4) + " fill-opacity='0.55'"))
    lib.shape("touchdown_arrow", (-30, -22, 60, 44),
              path("M-24 -8 H6 V-18 L26 0 L6 18 V8 H-24 Z", "#FFE37A", stroke(OUTLINE, 3)) +
              path("M-20 -4 H8", extra=stroke("#FFFFFF", 2) + " stroke-opacity='0.6'"))
    for end_i, end in enumerate((0, 1)):
        base = 6 + end_i * 22
        for y, (lo, hi) in sorted(rows.items(), key=lambda r: abs(r[0])):
            cell = (lo, y) if end == 0 else (hi, y)
            x, yy = at(cell)
            t0 = base + abs(y)
            keys = [key(0, duration=t0)]
            for f in range(t0, frames):
                a = min(1.0, (f - t0 + 1) / 5)
                # two pulses once both lines are lit
                if f >= 50:
                    a *= 0.75 + 0.25 * math.cos((f - 50) / 10 * 2 * math.pi)
                keys.append(key(f, shape="touchdown_cell", x=round(x, 2), y=round(yy, 2), scaleX=round(FIELD, 4),
                                scaleY=round(FIELD, 4), alpha=round(a, 3), duration=1))
            clip.track(compact(keys))
    # an arrow points at each line from the field's inside, on the middle row
    for end_i, (cell, flip) in enumerate((((rows[0][0] + 3, 0), -1), ((rows[0][1] - 3, 0), 1))):
        x, y = at(cell)
        t0 = 8 + end_i * 22
        keys = [key(0, duration=t0)]
        for f in range(t0, frames):
            bob = 4 * math.sin((f - t0) / 12 * 2 * math.pi)
            a = min(1.0, (f - t0 + 1) / 6)
            keys.append(key(f, shape="touchdown_arrow", x=round(x + flip * bob, 2), y=round(y, 2),
                            scaleX=flip * 0.8, scaleY=0.8, alpha=round(a, 3), duration=1))
        clip.track(keys)
    clip.write()


def move_lesson(lib, name, source, target, pills, head=SIDE_LEFT, grey=None, extra=None, frames=None):
    """The hand takes the character on `source` and drags it to `target`: the arrow follows the
    pointer and the cell under it lights up; on release the arrow stays. Returns the clip and the
    frame at which the hand lets go."""
    press, drop = 14, 50
    frames = frames or 72
    clip = Clip(lib, name, frames)
    s, t = at(source), at(target)
    points = path_points(s, t, drop - press - 3)
    arrow_frames(lib, clip, f"{name}_arrow", source, points, pills, head, grey, start=press + 3)
    highlight_track(clip, points, press + 3, drop)
    return clip, press, drop, points


def step01(lib):
    """Screen 20: Bram, on (-1, -4), is dragged to the cell (-1, 3) beside the ball."""
    source, target = (-1, -4), (-1, 3)
    clip, press, drop, points = move_lesson(lib, "Step01", source, target, [EL["water"]])
    s, t = at(source), at(target)
    hand_track(clip, {0: (s[0] + 40, s[1] + 50), press: s, press + 3: s, drop: t, drop + 8: (t[0] + 18, t[1] + 26)},
               [(press, drop)], leave_at=62)
    clip.write()


def step02(lib):
    """Screen 24: Bram, on (-1, 3), is dragged onto the Mervokette on (3, 3); the target selector
    opens, and the hand picks the character, not the cell."""
    source, target = (-1, 3), (3, 3)
    frames = 96
    clip, press, drop, points = move_lesson(lib, "Step02", source, target, [EL["water"]], frames=frames)
    s, t = at(source), at(target)
    # the selector: 22 units beyond the target along the drag, its two buttons 20 to each side
    sel = (t[0] + FIELD * 22, t[1])
    brellumer = (sel[0], sel[1] - POPUP * 20)
    cell_button = (sel[0], sel[1] + POPUP * 20)
    pick = 72
    for shape_of, place in ((lambda f: "TargetBrellumerButton_Click" if pick <= f < pick + 3 else
                             ("TargetBrellumerButton_NormalOver" if f >= pick - 6 else "TargetBrellumerButton_Normal"),
                             brellumer),
                            (lambda f: "TargetCaseButton_Normal", cell_button)):
        keys = [key(0, duration=drop + 2)]
        for f in range(drop + 2, pick + 3):
            k = key(f, shape=shape_of(f), x=round(place[0], 2), y=round(place[1], 2), scaleX=round(POPUP, 4),
                    scaleY=round(POPUP, 4), duration=1)
            if f < drop + 6:
                k["alpha"] = round((f - drop - 1) / 5, 3)
            keys.append(k)
        keys.append(key(pick + 3, duration=frames - pick - 3))
        clip.track(compact(keys))
    hand_track(clip, {0: (s[0] - 30, s[1] + 50), press: s, press + 3: s, drop: t, drop + 6: (t[0] + 4, t[1] + 6),
                      pick - 4: brellumer, pick + 6: (brellumer[0] + 20, brellumer[1] - 24)},
               [(press, drop), (pick, pick + 3)], leave_at=pick + 10)
    clip.write()


def element_lesson(lib, name, cell, clicks, before=None, greyed_until=None, lead=14, target=None):
    """The hand clicks the character on `cell`, its order panel opens, and the hand clicks the
    element buttons `clicks` in turn: each fills the highlighted face of the cube, and the highlight
    moves on. `before` are the faces' colours when the panel opens."""
    gap = 14
    open_at = lead + 3
    first = open_at + 12
    frames = first + gap * len(clicks) + 22
    clip = Clip(lib, name, frames)
    faces0 = list(before or [NO_ELEMENT] * 3)
    timeline = []
    colours = list(faces0)
    sel = 0
    for i, el in enumerate(clicks):
        f = first + gap * i
        timeline.append((f, el))
    def faces(f):
        c = list(faces0)
        s = 0
        for t, el in timeline:
            if f >= t + 2:
                c[s] = EL[el]
                s = (s + 1) % 3
        return c

    def selected(f):
        s = 0
        for t, _el in timeline:
            if f >= t + 2:
                s = (s + 1) % 3
        return s

    def pressed(f):
        for t, el in timeline:
            if t <= f < t + 3:
                return el
        return None

    def greyed(f):
        if greyed_until is None:
            return {"ball"}
        return greyed_until(f, timeline)

    if target is not None:
        # the order's arrow, drawn over the field's own: its pills take the first element clicked
        sx, sy = at(cell)
        tx, ty = at(target)
        first_click = timeline[0][0] + 2
        keys = []
        for f, pills in ((0, [EL["water"]]), (first_click, [EL[clicks[0]]])):
            sname = f"{name}_arrow_{f}"
            length = math.hypot(tx - sx, ty - sy) / FIELD
            lib.shape(sname, (-8, -14, length + 30, 28), arrow_svg(length, pills, SIDE_LEFT))
            keys.append(key(f, shape=sname, x=round(sx, 2), y=round(sy, 2),
                            rotation=round(math.degrees(math.atan2(ty - sy, tx - sx)), 2), scaleX=round(FIELD, 4),
                            scaleY=round(FIELD, 4), duration=(first_click if f == 0 else frames - first_click)))
        clip.track(keys)
    moves = {0: (at(cell)[0] + 40, at(cell)[1] + 60), lead: at(cell), open_at + 4: at(cell)}
    for t, el in timeline:
        p = button_point(cell, BUTTON_AT[el])
        moves[t - 6] = p
        moves[t] = p
    end = timeline[-1][0]
    moves[end + 10] = (moves[end][0] + 22, moves[end][1] + 30)
    panel(clip, lib, cell, open_at, faces=faces, selected=selected, pressed=pressed, greyed=greyed)
    presses = [(lead, lead + 3)] + [(t, t + 3) for t, _ in timeline]
    # the moves must go forward in time; two clicks on the same button only wait
    hand_track(clip, dict(sorted(moves.items())), presses, leave_at=end + 12)
    del colours, sel
    return clip


def step03(lib):
    """Screen 28: Bram's order on the Mervokette takes three Earth."""
    clip = element_lesson(lib, "Step03", (3, -3), ["earth", "earth", "earth"], target=(3, -5))
    clip.write()


def step04(lib):
    """Screen 31: Bram, running to (8, -8) over the loose ball, takes three Air."""
    clip = element_lesson(lib, "Step04", (3, -3), ["air", "air", "air"])
    clip.write()


def step05(lib):
    """Screen 36: Bram, holding the ball, passes to Dora: from the panel's ball handle the hand drags
    the pass to her, then opens her panel, where her Air shows."""
    passer, receiver = (8, -8), (5, -3)
    lead, open_at = 12, 15
    handle_at, drop = 34, 62
    frames = 110
    clip = Clip(lib, "Step05", frames)
    air3 = [EL["air"]] * 3
    panel(clip, lib, passer, open_at, end=handle_at + 3, faces=lambda f: air3,
          pressed=lambda f: "ball" if handle_at <= f < handle_at + 3 else None)
    second = drop + 14
    # the drag hides the panel; the drop shows it again until the receiver is clicked
    panel(clip, lib, passer, drop + 1, end=second + 2, faces=lambda f: air3)
    handle = button_point(passer, BALL_AT)
    r = at(receiver)
    points = path_points(handle, r, drop - handle_at - 3)
    # the pass is drawn from the passer's cell to the pointer
    pass_frames(lib, clip, passer, points, handle_at + 3)
    highlight_track(clip, points, handle_at + 3, drop)
    panel(clip, lib, receiver, second + 2, faces=lambda f: [EL["air"], EL["air"], NO_ELEMENT],
          selected=lambda f: 2, greyed=lambda f: {"ball"})
    hand_track(clip, {0: (at(passer)[0] + 40, at(passer)[1] + 50), lead: at(passer), open_at + 6: at(passer),
                      handle_at - 2: handle, handle_at + 3: handle, drop: r, second: r,
                      second + 14: (r[0] + 30, r[1] + 40)},
               [(lead, lead + 3), (handle_at, drop), (second, second + 3)], leave_at=second + 16)
    clip.write()


def step06(lib):
    """Screen 40: Bram, knocked out on (13, -8), is dragged to (20, -8); his arrow stays grey until
    he takes Water, then Fire: water gets a knocked-out player up, fire makes him run."""
    source, target = (13, -8), (20, -8)
    press, drop = 14, 44
    water, fire = 70, 86
    frames = 110
    clip = Clip(lib, "Step06", frames)
    s, t = at(source), at(target)
    points = path_points(s, t, drop - press - 3)
    start = press + 3
    # the arrow: grey while the order holds no water, then water, then water and fire
    sx, sy = s
    keys = [key(0, duration=start)]
    made = {}
    for f in range(start, frames):
        px, py = points[min(f - start, len(points) - 1)]
        length = math.hypot(px - sx, py - sy) / FIELD
        angle = math.degrees(math.atan2(py - sy, px - sx))
        pills = [EL["water"]] if f < fire + 2 else [EL["water"], EL["fire"]]
        grey = f < water + 2
        tag = (round(length), grey, tuple(pills))
        if tag not in made:
            made[tag] = f"Step06_arrow_{len(made)}"
            lib.shape(made[tag], (-8, -14, max(length, 30) + 30, 28), arrow_svg(length, pills, SIDE_LEFT, grey))
        keys.append(key(f, shape=made[tag], x=round(sx, 2), y=round(sy, 2), rotation=round(angle, 2),
                        scaleX=round(FIELD, 4), scaleY=round(FIELD, 4), duration=1))
    clip.track(compact(keys))
    highlight_track(clip, points, start, drop)
    # once dropped, the panel shows at his cell: only water is offered to a knocked-out player
    open_at = drop + 2

    def faces(f):
        return [EL["water"] if f >= water + 2 else NO_ELEMENT, EL["fire"] if f >= fire + 2 else NO_ELEMENT, NO_ELEMENT]
    panel(clip, lib, source, open_at, faces=faces,
          selected=lambda f: 0 if f < water + 2 else (1 if f < fire + 2 else 2),
          pressed=lambda f: "water" if water <= f < water + 3 else ("fire" if fire <= f < fire + 3 else None),
          greyed=lambda f: {"earth", "air", "fire", "ball"} if f < water + 2 else {"ball"},
          class_state=lambda f: "Inactive")
    wb, fb = button_point(source, BUTTON_AT["water"]), button_point(source, BUTTON_AT["fire"])
    hand_track(clip, {0: (s[0] - 30, s[1] + 50), press: s, press + 3: s, drop: t, drop + 10: (t[0] - 10, t[1] + 30),
                      water - 6: wb, water: wb, fire - 6: fb, fire: fb, fire + 10: (fb[0] + 22, fb[1] + 30)},
               [(press, drop), (water, water + 3), (fire, fire + 3)], leave_at=fire + 12)
    clip.write()


def step07(lib):
    """Screen 44: the class order button, left of Bram in his panel: the hand opens the panel and
    points at the button, which glows three times."""
    cell = (20, -8)
    lead, open_at = 12, 15
    frames = 84
    clip = Clip(lib, "Step07Class", frames)
    point_at = 34

    def state(f):
        if f < point_at:
            return "Normal"
        return "NormalOver" if ((f - point_at) // 8) % 2 == 0 else "Normal"
    panel(clip, lib, cell, open_at, class_state=state, faces=lambda f: [NO_ELEMENT] * 3)
    cb = button_point(cell, CLASS_AT)
    lib.shape("class_ring", (-26, -26, 52, 52), circle(0, 0, 22, "none", stroke("#FFE37A", 3.5))
              + circle(0, 0, 22, "none", stroke(OUTLINE, 1) + " stroke-opacity='0.5'"))
    keys = [key(0, duration=point_at)]
    for f in range(point_at, frames):
        ph = ((f - point_at) % 16) / 16
        sc = POPUP * (1.25 - 0.35 * ph)
        keys.append(key(f, shape="class_ring", x=round(cb[0], 2), y=round(cb[1], 2), scaleX=round(sc, 4),
                        scaleY=round(sc, 4), alpha=round(0.35 + 0.65 * ph, 3), duration=1))
    clip.track(keys)
    hand_track(clip, {0: (at(cell)[0] - 60, at(cell)[1] - 10), lead: at(cell), open_at + 6: at(cell),
                      point_at - 2: (cb[0] - 12, cb[1])}, [(lead, lead + 3)], rotation=90)
    clip.write()


def step08(lib):
    """Screen 46: the class order given: the hand clicks the class button; it stays pressed in, the
    cube turns to the class order's colour, the elements and the ball grey out and the brass star
    of the class order stands over Bram."""
    cell = (20, -8)
    lead, open_at = 12, 15
    click = 38
    frames = 80
    clip = Clip(lib, "Step08Class", frames)
    on = click + 2
    panel(clip, lib, cell, open_at,
          faces=lambda f: [NO_ELEMENT] * 3,
          class_state=lambda f: "Selected" if f >= on else ("NormalOver" if f >= click - 8 else "Normal"),
          greyed=lambda f: {"earth", "air", "fire", "water", "ball"} if f >= on else set())
    # the class order's mark over the character, as the field shows it (ClassOrderIndicator)
    pts = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        r = 8 if i % 2 == 0 else 3.6
        pts.append((r * math.cos(a), r * math.sin(a)))
    lib.shape("class_star", (-10, -10, 20, 20), path(field.poly(pts), BRASS["hi"], stroke(OUTLINE, 1.6)))
    x, y = at(cell)
    star = (x + FIELD * -10 * 1, y + FIELD * (-11 - 27))
    keys = [key(0, duration=on)]
    for f in range(on, frames):
        pop = min(1.0, (f - on + 1) / 5)
        sc = FIELD * 0.8 * (1 + 0.4 * math.sin(min(1.0, (f - on) / 8) * math.pi))
        keys.append(key(f, shape="class_star", x=round(star[0], 2), y=round(star[1], 2), scaleX=round(sc, 4),
                        scaleY=round(sc, 4), alpha=round(pop, 3), duration=1))
    clip.track(compact(keys))
    cb = button_point(cell, CLASS_AT)
    tip = (cb[0] - 12, cb[1])
    hand_track(clip, {0: (x - 60, y - 10), lead: (x, y), open_at + 6: (x, y), click - 6: tip, click: tip,
                      click + 12: (tip[0] - 30, tip[1] - 6)}, [(lead, lead + 3), (click, click + 3)],
               leave_at=click + 14, rotation=90)
    clip.write()


def make():
    lib = ui.Lib("tuto_strategic_help")
    field_pieces(lib)
    touchdown_lines(lib)
    step01(lib)
    step02(lib)
    step03(lib)
    step04(lib)
    step05(lib)
    step06(lib)
    step07(lib)
    step08(lib)
    return lib


def main():
    return ui.write_or_check({OUT: ui.serialise(make().json())}, "../match/make_tuto_help.py", sys.argv[1:])


if __name__ == "__main__":
    sys.exit(main())
