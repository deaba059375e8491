"""The character editor's pieces of the library "ui_club" (make_club.py writes the file): the editor
screen, the class selector with its class and role pedestals and portrait frames, the label icons of
the colour grids, the attribute card and its health and regeneration tags, the role icon and the
class cubes.

The cubes and the pedestals' heads are the characters' own parts (art/characters), drawn in the
classes' preview colours, so a class looks the same here, on the field and in the illustrations.
Content stays left of x 612, as on the club editor: the chat panel covers the rest.
"""

from __future__ import annotations

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "panels"))
sys.path.insert(0, os.path.join(HERE, "..", "characters"))
import make_panels as mp  # noqa: E402
import make_ui as ui  # noqa: E402
from make_ui import (BRASS, CLOTH, CREAM, FACES, INK, OUTLINE, PARCH, WOOD_DARK, circle, centred_text_y,  # noqa: E402
                     key, n, path, rect, stroke, text, text_box_height)

ROLES = {1: "BLOCKER", 2: "DODGER", 3: "RUNNER", 4: "THROWER"}
# a ground per role, told apart by its pictogram as well as by its colour
ROLE_COLOURS = {1: {"base": "#9A4A2E", "shadow": "#6E321E", "hi": "#C46A48"},
                2: {"base": "#5E4690", "shadow": "#423066", "hi": "#8468B8"},
                3: {"base": "#3F7E34", "shadow": "#2C5A24", "hi": "#62A452"},
                4: {"base": "#2F628F", "shadow": "#204568", "hi": "#4E86B8"}}
FRAMES = len(ui.STATES) + ui.CLICK_FRAMES


def poly(pts, fill, extra=""):
    return path("M" + " L".join(f"{n(x)} {n(y)}" for x, y in pts) + " Z", fill, extra)


# ---------------------------------------------------------------------------------------------
# Pictograms, each in a box (x, y, s)


def icon_shield(x, y, s, fill=CREAM):
    m = lambda px, py: f"{n(x + px * s)} {n(y + py * s)}"  # noqa: E731
    body = path(f"M{m(.5, .06)} L{m(.88, .2)} V{n(y + .5 * s)} Q{m(.86, .8)} {m(.5, .96)} Q{m(.14, .8)} {m(.12, .5)} "
                f"V{n(y + .2 * s)} Z", fill, stroke(OUTLINE, s * .08))
    return body + path(f"M{m(.5, .14)} V{n(y + .86 * s)} M{m(.2, .42)} H{n(x + .8 * s)}", extra=stroke(OUTLINE, s * .06))


def icon_swerve(x, y, s, fill=CREAM):
    """A dodge: an arrow that swerves round an obstacle."""
    m = lambda px, py: f"{n(x + px * s)} {n(y + py * s)}"  # noqa: E731
    d = f"M{m(.12, .86)} C{m(.12, .5)} {m(.62, .62)} {m(.5, .34)} S{m(.62, .14)} {m(.76, .2)}"
    head = poly([(x + .64 * s, y + .06 * s), (x + .94 * s, y + .22 * s), (x + .66 * s, y + .38 * s)], fill,
                stroke(OUTLINE, s * .07))
    return (circle(x + .26 * s, y + .36 * s, s * .1, fill, stroke(OUTLINE, s * .07))
            + path(d, extra=stroke(OUTLINE, s * .22)) + path(d, extra=stroke(fill, s * .11)) + head)


def icon_boot(x, y, s, fill=CREAM):
    """A runner: a boot with speed lines."""
    m = lambda px, py: f"{n(x + px * s)} {n(y + py * s)}"  # noqa: E731
    boot = path(f"M{m(.42, .1)} L{m(.7, .1)} V{n(y + .56 * s)} L{m(.94, .7)} Q{m(.98, .86)} {m(.84, .88)} L{m(.38, .88)} "
                f"Q{m(.34, .6)} {m(.42, .52)} Z", fill, stroke(OUTLINE, s * .08))
    lines = path(f"M{m(.06, .3)} L{m(.3, .3)} M{m(.02, .5)} L{m(.28, .5)} M{m(.08, .7)} L{m(.28, .7)}",
                 extra=stroke(fill, s * .08))
    return lines + boot + path(f"M{m(.42, .3)} L{m(.7, .3)}", extra=stroke(OUTLINE, s * .06))


def icon_throw(x, y, s, fill=CREAM):
    """A thrower: a ball leaving along its arc."""
    m = lambda px, py: f"{n(x + px * s)} {n(y + py * s)}"  # noqa: E731
    d = f"M{m(.08, .9)} Q{m(.2, .2)} {m(.62, .28)}"
    return (path(d, extra=stroke(OUTLINE, s * .16) + " stroke-dasharray='{0} {0}'".format(n(s * .12)))
            + path(d, extra=stroke(fill, s * .07)) + mp.icon_ball(x + .42 * s, y + .04 * s, s * .56))


ROLE_ICONS = {1: icon_shield, 2: icon_swerve, 3: icon_boot, 4: icon_throw}


def icon_skin(x, y, s):
    """Skin: an open hand."""
    m = lambda px, py: f"{n(x + px * s)} {n(y + py * s)}"  # noqa: E731
    d = (f"M{m(.3, .94)} Q{m(.18, .7)} {m(.16, .5)} L{m(.12, .38)} Q{m(.14, .3)} {m(.22, .34)} L{m(.3, .5)} "
         f"V{n(y + .16 * s)} Q{m(.36, .08)} {m(.42, .16)} V{n(y + .44 * s)} V{n(y + .1 * s)} Q{m(.5, .02)} {m(.56, .1)} "
         f"V{n(y + .44 * s)} V{n(y + .14 * s)} Q{m(.64, .06)} {m(.7, .14)} V{n(y + .48 * s)} V{n(y + .26 * s)} "
         f"Q{m(.78, .2)} {m(.84, .28)} V{n(y + .62 * s)} Q{m(.82, .84)} {m(.7, .94)} Z")
    return path(d, "#E7B48C", stroke(OUTLINE, s * .08))


def icon_hair(x, y, s):
    """Hair: a comb under a lock of hair."""
    m = lambda px, py: f"{n(x + px * s)} {n(y + py * s)}"  # noqa: E731
    lock = path(f"M{m(.18, .56)} C{m(.14, .2)} {m(.5, .02)} {m(.8, .16)} C{m(.6, .18)} {m(.52, .3)} {m(.62, .5)} "
                f"C{m(.44, .34)} {m(.32, .44)} {m(.18, .56)} Z", "#8A5A2A", stroke(OUTLINE, s * .08))
    comb = rect(x + .1 * s, y + .62 * s, .8 * s, .14 * s, BRASS["hi"], s * .04, stroke(OUTLINE, s * .07))
    teeth = path(" ".join(f"M{m(.16 + i * .1, .76)} V{n(y + .94 * s)}" for i in range(8)), extra=stroke(OUTLINE, s * .07))
    return lock + teeth + comb


def icon_eye(x, y, s):
    m = lambda px, py: f"{n(x + px * s)} {n(y + py * s)}"  # noqa: E731
    lid = f"M{m(.04, .5)} Q{m(.5, .08)} {m(.96, .5)} Q{m(.5, .92)} {m(.04, .5)} Z"
    return (path(lid, "#FFFAF0", stroke(OUTLINE, s * .08)) + circle(x + .5 * s, y + .5 * s, s * .2, "#3E7FB8")
            + circle(x + .5 * s, y + .5 * s, s * .09, OUTLINE) + circle(x + .44 * s, y + .44 * s, s * .04, "#FFFFFF"))


def icon_class(x, y, s):
    """A class: a helmet with its crest."""
    m = lambda px, py: f"{n(x + px * s)} {n(y + py * s)}"  # noqa: E731
    helm = path(f"M{m(.14, .84)} V{n(y + .5 * s)} Q{m(.14, .16)} {m(.5, .16)} Q{m(.86, .16)} {m(.86, .5)} V{n(y + .84 * s)} "
                f"L{m(.62, .84)} V{n(y + .56 * s)} L{m(.38, .56)} V{n(y + .84 * s)} Z", "#B8C2C8", stroke(OUTLINE, s * .08))
    crest = path(f"M{m(.3, .2)} Q{m(.5, -.02)} {m(.76, .12)}", extra=stroke(OUTLINE, s * .2)) + path(
        f"M{m(.3, .2)} Q{m(.5, -.02)} {m(.76, .12)}", extra=stroke(CLOTH["base"], s * .11))
    return helm + crest


def icon_role(x, y, s):
    return mp.icon_ball(x, y, s)


def icon_gender(x, y, s, male):
    cx, cy, r = x + s * (.42 if male else .5), y + s * (.58 if male else .4), s * .24
    if male:
        arrow = (f"M{n(cx + r * .7)} {n(cy - r * .7)} L{n(x + .9 * s)} {n(y + .1 * s)} "
                 f"M{n(x + .62 * s)} {n(y + .1 * s)} H{n(x + .9 * s)} V{n(y + .38 * s)}")
        colour = "#3E7FB8"
    else:
        arrow = (f"M{n(cx)} {n(cy + r)} V{n(y + .96 * s)} M{n(cx - r * .8)} {n(y + .8 * s)} H{n(cx + r * .8)}")
        colour = "#C0487A"
    return (path(arrow, extra=stroke(OUTLINE, s * .2)) + path(arrow, extra=stroke(colour, s * .1))
            + circle(cx, cy, r, "none", stroke(OUTLINE, s * .2)) + circle(cx, cy, r, "none", stroke(colour, s * .1)))


def icon_special(x, y, s):
    """A unique character: a crown."""
    m = lambda px, py: f"{n(x + px * s)} {n(y + py * s)}"  # noqa: E731
    pts = [(.08, .3), (.3, .52), (.5, .14), (.7, .52), (.92, .3), (.84, .84), (.16, .84)]
    return (poly([(x + px * s, y + py * s) for px, py in pts], BRASS["hi"], stroke(OUTLINE, s * .08))
            + circle(x + .5 * s, y + .64 * s, s * .08, CLOTH["base"])
            + path(f"M{m(.18, .72)} L{m(.82, .72)}", extra=stroke(BRASS["shadow"], s * .05)))


LABEL_ICONS = [("skin", icon_skin), ("hairs", icon_hair), ("eyes", icon_eye), ("class", icon_class),
               ("role", icon_role), ("male", lambda x, y, s: icon_gender(x, y, s, True)),
               ("female", lambda x, y, s: icon_gender(x, y, s, False)), ("special", icon_special)]


def editor_label_icon(lib):
    """EditorLabelIcon: a pictogram on a small brass disc, one frame per label."""
    s = 24
    keys = []
    for f, (label, draw) in enumerate(LABEL_ICONS):
        disc = circle(s / 2, s / 2 + 1, s / 2, "#000000", " fill-opacity='0.3'") + circle(s / 2, s / 2, s / 2, OUTLINE) \
            + circle(s / 2, s / 2, s / 2 - 1.5, BRASS["base"]) + circle(s / 2, s / 2, s / 2 - 3, PARCH["hi"])
        keys.append(key(f, shape=lib.shape(f"EditorLabelIcon_{label}", (0, 0, s, s + 1), disc + draw(4, 4, s - 8))))
    return lib.symbol("EditorLabelIcon", {"base": "EditorLabelIcon", "frames": len(LABEL_ICONS),
                                          "labels": [[f, lab] for f, (lab, _d) in enumerate(LABEL_ICONS)],
                                          "actions": ui.stop_all(range(len(LABEL_ICONS))),
                                          "layers": [{"keys": keys},
                                                     {"keys": [key(0, duration=len(LABEL_ICONS), name="hitzone",
                                                                   symbol=ui.hit_symbol(lib, s, s))]}]})


# ---------------------------------------------------------------------------------------------
# Class cubes and heads: the characters' parts


def class_heads(lib):
    """The class cube (BrellumerCubeSprite, one frame id_<skin> per skin) and the pedestals' heads, both
    from the cube drawing of the character art: one head per class, male."""
    import illustrations
    cubes = illustrations.cube_library()
    # only the class cube and what it places: the cube library holds other pictures too
    todo = ["BrellumerCubeSprite"]
    while todo:
        name = todo.pop()
        if name in lib.symbols:
            continue
        sym = lib.symbols[name] = cubes["symbols"][name]
        for layer in sym.get("layers", []):
            for k in layer["keys"]:
                if "shape" in k:
                    lib.shapes[k["shape"]] = cubes["shapes"][k["shape"]]
                if "symbol" in k:
                    todo.append(k["symbol"])
    cube = lib.symbols["BrellumerCubeSprite"]
    labels = dict((lab, f) for f, lab in cube["labels"])
    keys = []
    for layer in cube["layers"][1:]:
        row = []
        for c in range(1, 15):
            f = labels[f"id_{c}1"]
            src = next(k for k in layer["keys"] if k["frame"] == f)
            row.append(dict(src, frame=c - 1, duration=1, scaleX=0.4, scaleY=0.4, x=0, y=1))
        keys.append({"keys": row})
    return lib.symbol("ClassPedestalIcon", {"base": "MovieClip", "frames": 14,
                                            "labels": [[c - 1, f"id_{c}"] for c in range(1, 15)],
                                            "actions": ui.stop_all(range(14)), "layers": keys})


# ---------------------------------------------------------------------------------------------
# The class selector


PED_W, PED_H = 36, 40
PIC_W, PIC_H = 50, 84


def class_pedestal(lib):
    """A class button: the class's head on a parchment plinth in a timber face."""
    w, h = PED_W, PED_H

    def draw(st):
        face = ui.face(lib, f"ClassPedestal_face_{st}", w, h, FACES["wood"], st, r=7)
        return face

    dy = {st: (2 if st in ui.PRESSED else 0) for st in ui.STATES + ["Click"]}
    plinth = {st: lib.shape(f"ClassPedestal_plinth_{st}", (0, 0, w, h + 3),
                            f"<ellipse cx='{n(w / 2)}' cy='{n(h - 11 + dy[st])}' rx='13' ry='4.5' fill='"
                            + ("#B8AFA4" if st == "Inactive" else PARCH["shadow"]) + f"' stroke='{OUTLINE}' "
                            "stroke-width='1.2'/>") for st in ui.STATES + ["Click"]}
    plinth_keys = [key(i, shape=plinth[st]) for i, st in enumerate(ui.STATES)]
    plinth_keys += [key(len(ui.STATES), duration=2, shape=plinth["Click"]),
                    key(len(ui.STATES) + 2, shape=plinth["NormalOver"])]
    layers = [{"keys": plinth_keys},
              {"keys": [key(0, duration=FRAMES, name="icon", symbol="ClassPedestalIcon", x=w / 2, y=h / 2 - 1)]}]
    return ui.state_clip(lib, "ClassPedestalUI", "ClassPedestal", draw, layers=layers, hit=ui.hit_symbol(lib, w, h))


def role_pedestal(lib):
    """A role's plaque: its coloured cloth with its pictogram (roleIconSprite, one frame per role)."""
    w, h = 64, 26
    keys = []
    for r in range(1, 5):
        col = ROLE_COLOURS[r]
        body = (rect(0, 1.5, w, h, "#000000", 5, " fill-opacity='0.3'") + rect(0, 0, w, h, OUTLINE, 5)
                + rect(1.5, 1.5, w - 3, h - 3, BRASS["base"], 4) + rect(3, 3, w - 6, h - 6, col["base"], 3)
                + rect(3, h / 2, w - 6, h / 2 - 3, col["shadow"], 3) + rect(6, 4.5, w - 12, 1.6, col["hi"], 0.8))
        keys.append(key(r - 1, shape=lib.shape(f"RoleIcon_{r}", (0, 0, w, h + 2), body + ROLE_ICONS[r](w / 2 - 10, 3, 20))))
    lib.symbol("RoleIconClip", {"base": "MovieClip", "frames": 4, "labels": [[r - 1, f"role{r}"] for r in range(1, 5)],
                                "actions": ui.stop_all(range(4)), "layers": [{"keys": keys}]})
    return lib.symbol("RolePedestalUI", {"base": "RolePedestal", "layers": [
        {"keys": [key(0, name="roleIconSprite", symbol="RoleIconClip")]},
        {"keys": [key(0, name="hitzone", symbol=ui.hit_symbol(lib, w, h))]}]})


def icon_role_badge(lib):
    """IconRole: a role's roundel in its colour with its pictogram; frame 1, no role, an empty one."""
    s = 24
    ring = circle(s / 2, s / 2 + 1, s / 2, "#000000", " fill-opacity='0.3'") + circle(s / 2, s / 2, s / 2, OUTLINE)
    empty = ring + circle(s / 2, s / 2, s / 2 - 1.5, BRASS["base"]) + circle(s / 2, s / 2, s / 2 - 3.5, PARCH["shadow"])
    keys = [key(0, shape=lib.shape("IconRole_none", (0, 0, s, s + 1), empty))]
    for r in range(1, 5):
        col = ROLE_COLOURS[r]
        body = (ring + circle(s / 2, s / 2, s / 2 - 1.5, BRASS["base"]) + circle(s / 2, s / 2, s / 2 - 3.5, col["base"])
                + circle(s / 2, s / 2 + 2, s / 2 - 6, col["shadow"]) + ROLE_ICONS[r](s / 2 - 7, s / 2 - 7, 14))
        keys.append(key(r, shape=lib.shape(f"IconRole_{r}", (0, 0, s, s + 1), body)))
    lib.symbol("IconRoleUI", {"base": "IconRole", "frames": 5, "labels": [[r, ROLES[r]] for r in range(1, 5)],
                              "layers": [{"keys": keys}]})


def picture_frame(lib):
    """A portrait: the skin's figure on its role's ground, with its availability badge."""
    w, h = PIC_W, PIC_H
    grounds = []
    for f, r in enumerate([0, 1, 2, 3, 4]):
        col = ROLE_COLOURS.get(r, {"base": PARCH["shadow"], "shadow": "#C4AA7C", "hi": PARCH["hi"]})
        body = (rect(3, 3, w - 6, h - 6, col["base"], 4) + rect(3, h * .62, w - 6, h * .38 - 3, col["shadow"], 4)
                + f"<ellipse cx='{n(w / 2)}' cy='{n(h - 12)}' rx='18' ry='5' fill='#000000' fill-opacity='0.25'/>")
        if r:
            mark = ROLE_ICONS[r](w / 2 - 15, 12, 30)
            body += f"<g opacity='0.22'>{mark}</g>"
        grounds.append(key(f, shape=lib.shape(f"PictureGround_{f}", (0, 0, w, h), body)))
    lib.symbol("PictureBackground", {"base": "MovieClip", "frames": 5,
                                     "labels": [[0, "NONE"]] + [[r, ROLES[r]] for r in range(1, 5)],
                                     "actions": ui.stop_all(range(5)), "layers": [{"keys": grounds}]})

    def rim(st):
        pressed = st in ui.PRESSED and st != "Selected" and st != "SelectedOver"
        dy = 1 if pressed else 0
        col = "#9B9186" if st == "Inactive" else (BRASS["hi"] if st in ui.OVER + ui.SELECTED else WOOD_DARK["hi"])
        width = 4 if st in ui.SELECTED else 3
        # a disabled portrait is veiled, so that it reads as out of reach with or without the darkening
        veil = rect(3, 3, w - 6, h - 6, "#D8D0C6", 4, " fill-opacity='0.55'") if st == "Inactive" else ""
        body = veil + (rect(1.5, 1.5 + dy, w - 3, h - 3, "none", 5, stroke(OUTLINE, 3))
                + rect(3, 3 + dy, w - 6, h - 6, "none", 4, stroke(col, width - 1.5)))
        if st in ui.SELECTED:
            body += poly([(w / 2 - 8, h), (w / 2, h - 7), (w / 2 + 8, h)], BRASS["hi"], stroke(OUTLINE, 1.4))
        return lib.shape(f"PictureRim_{st}", (0, 0, w, h + 1), body)

    back = {st: lib.shape(f"PictureBack_{st}", (0, 0, w, h + 3),
                          (rect(1, 3, w - 1, h, "#000000", 6, " fill-opacity='0.35'") if st not in ui.PRESSED else "")
                          + rect(0, 0, w, h, OUTLINE, 6)) for st in ui.STATES + ["Click"]}
    rims = {st: rim(st) for st in ui.STATES + ["Click"]}

    def state_keys(shapes, **extra):
        ks = [key(i, shape=shapes[st], **extra) for i, st in enumerate(ui.STATES)]
        return ks + [key(len(ui.STATES), duration=2, shape=shapes["Click"], **extra),
                     key(len(ui.STATES) + 2, shape=shapes["NormalOver"], **extra)]

    rim_keys = state_keys(rims)
    for k in rim_keys:
        if k["frame"] in (1, 3, 7):
            k["filters"] = ui.OVER_GLOW
    mask = lib.shape("PictureMask", (3, 3, w - 6, h - 6), rect(3, 3, w - 6, h - 6, "#FFFFFF", 4))
    layers = [
        {"keys": state_keys(back)},
        {"keys": [key(0, duration=FRAMES, name="background", symbol="PictureBackground")]},
        {"mask": 1, "keys": [key(0, duration=FRAMES, shape=mask)]},
        {"keys": [key(0, duration=FRAMES, name="pictureHolder", symbol=ui.empty(lib), x=w / 2, y=h - 9,
                      scaleX=0.4, scaleY=0.4)]},
        {"keys": rim_keys},
        {"keys": [key(0, duration=FRAMES, name="availabilityIndicatorSprite",
                      symbol="ui_home:ItemAvailabilityIndicatorUI", x=w - 20, y=4, scaleX=0.75, scaleY=0.75)]},
        {"keys": [key(0, duration=FRAMES, name="hitzone", symbol=ui.hit_symbol(lib, w, h))]},
    ]
    return lib.symbol("BrellumerPictureFrameUI", {
        "base": "BrellumerPictureFrame", "frames": FRAMES,
        "labels": [[i, st] for i, st in enumerate(ui.STATES)] + [[len(ui.STATES), "Click"]],
        "actions": ui.stop_all(range(len(ui.STATES))) + [[FRAMES - 1, "stop"], [FRAMES - 1, "call:clickTweenEnd"]],
        "layers": layers})


SEL_W, SEL_H = 296, 264


def class_selector(lib):
    w, h = SEL_W, SEL_H
    # the two regular skins, a gap, then the unique characters under their crown
    pic_x = {"maleSprite": 12, "femaleSprite": 64, "unique1Sprite": 130, "unique2Sprite": 182, "unique3Sprite": 234}
    pic_y = 170
    crown = lib.shape("ClassSelector_crown", (126, 154, 162, 16),
                      rect(132, 161, 150, 2, BRASS["shadow"]) + icon_special(199, 154, 16))
    body = (rect(3, 5, w - 3, h - 2, "#000000", 10, " fill-opacity='0.35'") + ui.timber_frame(0, 0, w, h, 10, 10, seed=11)
            + rect(10, 10, w - 20, 24, WOOD_DARK["base"], 3) + rect(10, 32, w - 20, 2, BRASS["base"])
            + ui.parchment(10, 34, w - 20, h - 44, 3)
            + rect(16, 161, 96, 1.5, PARCH["shadow"]) + rect(121.5, 160, 1.5, 90, PARCH["shadow"]))
    lib.shape("ClassSelector_art", (0, 0, w, h + 3), body)
    th = text_box_height("body", 13, bold=True)
    ui.readable("class selector title", CREAM, WOOD_DARK["base"], 13)
    ui.fits("class selector title", w - 32, "body", 13, True,
            ["Choisis une classe et un portrait", "Pick a class and a portrait", "Klasse und Porträt wählen",
             "Elige una clase y un retrato"])
    pictures = lib.symbol("BrellumerPicturesUI", {"base": "BrellumerPictures", "layers": [
        {"keys": [key(0, name=name, symbol="BrellumerPictureFrameUI", x=x)]} for name, x in pic_x.items()]})
    layers = [{"keys": [key(0, shape="ClassSelector_art")]},
              {"keys": [key(0, shape=crown)]},
              {"keys": [key(0, name="titleField", x=16, y=centred_text_y("body", 13, 22, bold=True),
                            text=text("body", 13, w - 32, th, CREAM, "Choisis une classe", bold=True))]}]
    for r in range(1, 5):
        layers.append({"keys": [key(0, name=f"role{r}Sprite", symbol="RolePedestalUI", x=11 + (r - 1) * 70, y=40)]})
    for c in range(1, 15):
        row, col = divmod(c - 1, 7)
        layers.append({"keys": [key(0, name=f"id{c}Sprite", symbol="ClassPedestalUI", x=10 + col * (PED_W + 4),
                                    y=72 + row * (PED_H + 4))]})
    layers.append({"keys": [key(0, name="brellumerSelectorSprite", symbol=pictures, y=pic_y)]})
    return lib.symbol("ClassSelectorUI", {"base": "ClassSelector", "layers": layers})


# ---------------------------------------------------------------------------------------------
# The attribute card


def health_regen_tag(lib):
    """HealthRegenTag: a heart (frame pv) or a leaf (frame regen) and the value in counter.label."""
    w, h = 54, 22
    lh = text_box_height("body", 12, bold=True)
    counter = lib.symbol("HealthRegenCounter", {"base": "Sprite", "layers": [
        {"keys": [key(0, name="label", y=centred_text_y("body", 12, h / 2, True),
                      text=text("body", 12, w - 22, lh, INK, "16", align="left", bold=True))]}]})
    back = lib.shape("HealthRegen_back", (0, 0, w, h + 1), rect(0, 1, w, h, "#000000", h / 2, " fill-opacity='0.25'")
                     + rect(0, 0, w, h, OUTLINE, h / 2) + rect(1.5, 1.5, w - 3, h - 3, PARCH["hi"], h / 2 - 1.5))
    icons = [key(0, shape=lib.shape("HealthRegen_pv", (0, 0, 18, 18), mp.icon_heart(0, 0, 18))),
             key(1, shape=lib.shape("HealthRegen_regen", (0, 0, 18, 18), mp.icon_leaf(0, 0, 18)))]
    ui.readable("health and regeneration", INK, PARCH["hi"], 12)
    ui.fits("health and regeneration", w - 22, "body", 12, True, ["120", "16"])
    return lib.symbol("HealthRegenTagUI", {"base": "HealthRegenTag", "frames": 2, "labels": [[0, "pv"], [1, "regen"]],
                                           "actions": ui.stop_all(range(2)), "layers": [
        {"keys": [key(0, duration=2, shape=back)]},
        {"keys": [dict(k, x=3, y=2) for k in icons]},
        {"keys": [key(0, duration=2, name="counter", symbol=counter, x=21)]},
        {"keys": [key(0, duration=2, name="hitzone", symbol=ui.hit_symbol(lib, w, h))]}]})


# The faces of the order cube (s 22) as parallelograms: centre and the half-axes u and v.
CUBE_FACES = (((0, -11), (11, 5.5), (-11, 5.5)),   # top
              ((11, 5.5), (11, -5.5), (0, 11)),    # right
              ((-11, 5.5), (-11, -5.5), (0, 11)))  # left


def _on_face(face, pts):
    (cx, cy), (ax, ay), (bx, by) = face
    return [(cx + u * ax + v * bx, cy + u * ay + v * by) for u, v in pts]


def editor_order_cube(lib):
    """The attribute card's order cube: the field's illustrated cube with a mark carved into each
    face, so that the beige cube the editor paints reads as the die of orders and not as an empty
    box. The element icons stay above the carving."""
    base = lib.symbols[mp.order_cube(lib)]
    star = [(0, -.78), (.18, -.18), (.78, 0), (.18, .18), (0, .78), (-.18, .18), (-.78, 0), (-.18, -.18)]
    arrow = [(-.6, -.16), (.1, -.16), (.1, -.46), (.62, 0), (.1, .46), (.1, .16), (-.6, .16)]
    marks = [(CUBE_FACES[0], star), (CUBE_FACES[1], arrow), (CUBE_FACES[2], [(-u, v) for u, v in arrow])]
    body = ""
    for face, pts in marks:
        shape = _on_face(face, pts)
        # a light rim below and right of a dark cut: the mark sinks into the face
        body += poly([(x + .7, y + .7) for x, y in shape], "#FFFFFF", " fill-opacity='0.45'")
        body += poly(shape, WOOD_DARK["base"], " fill-opacity='0.55'")
    carving = lib.shape("EditorOrderCube_marks", (-24, -24, 48, 48), body)
    layers = [dict(layer) for layer in base["layers"]]
    layers.insert(3, {"keys": [key(0, shape=carving)]})
    return lib.symbol("EditorOrderCubeUI", dict(base, layers=layers))


def brellumer_infos(lib):
    """BrellumerInfos: four element gauges, the order cube, health and regeneration."""
    mp.small_gauge(lib, "EditorElementGauge", 130, 12)
    rows = []
    for holder, icon in (("air", mp.icon_swirl), ("earth", mp.icon_rock), ("fire", mp.icon_flame), ("water", mp.icon_drop)):
        rows.append(lib.symbol(f"{holder.capitalize()}GaugeRow", {"base": "Sprite", "layers": [
            {"keys": [key(0, shape=lib.shape(f"{holder.capitalize()}GaugeRow_icon", (0, 0, 18, 18), icon(0, 0, 18)))]},
            {"keys": [key(0, name="colorGauge", symbol="EditorElementGauge", x=24, y=3)]}]}))
    cube = editor_order_cube(lib)
    layers = []
    for i, (holder, sym) in enumerate(zip(("air", "earth", "fire", "water"), rows)):
        layers.append({"keys": [key(0, name=f"{holder}GaugeSprite", symbol=sym, y=i * 22)]})
    layers += [{"keys": [key(0, name="ordersCubeSprite", symbol=cube, x=226, y=26, scaleX=1.1, scaleY=1.1)]},
               {"keys": [key(0, name="lifeCaracTagSprite", symbol="HealthRegenTagUI", x=156, y=62)]},
               {"keys": [key(0, name="regenCaracTagSprite", symbol="HealthRegenTagUI", x=212, y=62)]}]
    return lib.symbol("BrellumerInfosUI", {"base": "BrellumerInfos", "layers": layers})


def order_class_icon(lib):
    """The class order's icon over a disc that code paints (bcg), in a brass ring."""
    keys = []
    for c in range(1, 15):
        glyph = mp.class_glyph(c, -11, -11, 22).replace(f"'{CREAM}'", f"'{CLOTH['base']}'")
        keys.append(key(c - 1, shape=lib.shape(f"EditorOrderGlyph{c}", (-14, -14, 28, 28), glyph)))
    icon = lib.symbol("EditorOrderClassIconUI", {"base": "OrderClassIcon", "frames": 14,
                                                 "labels": [[c - 1, f"class{c}"] for c in range(1, 15)],
                                                 "actions": ui.stop_all(range(14)), "layers": [{"keys": keys}]})
    disc = ui.colour_zone(lib, "OrderIconDisc", (-17, -17, 34, 34), circle(0, 0, 16, "#E0E0E0"))
    ring = lib.shape("OrderIconRing", (-21, -20, 42, 43), circle(0, 1.5, 19.5, "#000000", " fill-opacity='0.3'")
                     + circle(0, 0, 19.5, "none", stroke(OUTLINE, 3)) + circle(0, 0, 17.5, "none", stroke(BRASS["base"], 2.4))
                     + path("M-12 -8 A14 14 0 0 1 -4 -14", extra=stroke(BRASS["hi"], 1.6)))
    return lib.symbol("EditorOrderIconUI", {"base": "Sprite", "layers": [
        {"keys": [key(0, shape=ring)]},
        {"keys": [key(0, name="bcg", symbol=disc)]},
        {"keys": [key(0, name="icon", symbol=icon)]}]})


# ---------------------------------------------------------------------------------------------
# The editor screen


def posture_button(lib, name, direction):
    return ui.round_button(lib, name, 32, FACES["wood"],
                           lambda cx, cy, r: ui.icon_chevron(cx - r, cy - r, 2 * r, BRASS["hi"], direction))


def brellumer_editor(lib):
    # left column x 8..300, right column x 308..604
    name_art = (rect(11, 13, 290, 92, "#000000", 10, " fill-opacity='0.35'") + ui.timber_frame(8, 8, 292, 92, 10, 10, seed=21)
                + rect(18, 18, 272, 22, WOOD_DARK["base"], 3) + rect(18, 38, 272, 2, BRASS["base"])
                + ui.parchment(18, 40, 272, 50, 3)
                # the cube's plinth and the name's well
                + f"<ellipse cx='44' cy='78' rx='20' ry='6' fill='{PARCH['shadow']}'/>"
                + rect(72, 62, 212, 24, OUTLINE, 5) + rect(74, 64, 208, 20, "#5A381F", 4) + rect(76, 66, 204, 16,
                                                                                               WOOD_DARK["shadow"], 3))
    team_art = (rect(311, 13, 294, 92, "#000000", 10, " fill-opacity='0.35'") + ui.timber_frame(308, 8, 296, 92, 10, 10, seed=22)
                + rect(318, 18, 276, 22, WOOD_DARK["base"], 3) + rect(318, 38, 276, 2, BRASS["base"])
                + ui.parchment(318, 40, 276, 50, 3)
                + f"<ellipse cx='456' cy='88' rx='80' ry='4' fill='{PARCH['shadow']}'/>")
    for i, r in enumerate((4, 2, 3, 1)):   # throwers, dodgers, runners, blockers: the fields' order
        team_art += ROLE_ICONS[r](322 + i * 69, 21, 16)
    stage_art = (rect(11, 113, 290, 292, "#000000", 10, " fill-opacity='0.35'")
                 + ui.timber_frame(8, 108, 292, 292, 10, 10, seed=23) + ui.parchment(18, 118, 272, 272, 3)
                 # the portrait's arch on the left, the yard's mat on the right
                 + path("M26 380 V170 Q26 128 82 128 Q138 128 138 170 V380 Z", PARCH["shadow"])
                 + path("M32 380 V172 Q32 134 82 134 Q132 134 132 172 V380 Z", "#E6D2A6")
                 + f"<ellipse cx='82' cy='372' rx='44' ry='8' fill='{PARCH['shadow']}'/>"
                 + f"<ellipse cx='216' cy='326' rx='62' ry='14' fill='#B9A276'/>"
                 + f"<ellipse cx='216' cy='324' rx='56' ry='11' fill='#CDB98C'/>")
    colours_art = (rect(11, 413, 290, 134, "#000000", 10, " fill-opacity='0.35'")
                   + ui.timber_frame(8, 408, 292, 134, 10, 10, seed=24) + ui.parchment(18, 418, 272, 114, 3)
                   + rect(24, 456, 260, 1.5, PARCH["shadow"]))
    infos_art = (rect(311, 113, 294, 168, "#000000", 10, " fill-opacity='0.35'")
                 + ui.timber_frame(308, 108, 296, 168, 10, 10, seed=25) + ui.parchment(318, 118, 276, 148, 3)
                 + rect(324, 210, 264, 1.5, PARCH["shadow"]))
    lib.shape("BrellumerEditorName_art", (8, 8, 296, 96), name_art)
    lib.shape("BrellumerEditorTeam_art", (308, 8, 300, 96), team_art)
    lib.shape("BrellumerEditorStage_art", (8, 108, 296, 296), stage_art)
    lib.shape("BrellumerEditorColours_art", (8, 408, 296, 138), colours_art)
    lib.shape("BrellumerEditorInfos_art", (308, 108, 300, 172), infos_art)

    th = text_box_height("display", 15, bold=True)
    bh = text_box_height("body", 13)
    sh = text_box_height("body", 11, bold=True)
    glow = [{"glow": {"color": OUTLINE, "alpha": 0.8, "blurX": 3, "blurY": 3, "strength": 2}}]
    count_y = centred_text_y("body", 11, 29, bold=True)
    prev = posture_button(lib, "PostureArrowPrev", "left")
    nxt = posture_button(lib, "PostureArrowNext", "right")
    lib.symbol("SkinPaletteSelectorContainer", {"base": "Sprite", "layers": [
        {"keys": [key(0, name="skinPaletteSelectorSprite", symbol="PaletteSelectorUI")]}]})
    lib.symbol("ClassSelectorPlace", {"base": "PlaceHolder", "layers": []})
    grid_scale = 0.85  # sixteen cells end inside the panel
    layers = [
        {"keys": [key(0, symbol="ui_home:HomeYardScene")]},
        {"keys": [key(0, shape="BrellumerEditorName_art")]},
        {"keys": [key(0, shape="BrellumerEditorTeam_art")]},
        {"keys": [key(0, shape="BrellumerEditorStage_art")]},
        {"keys": [key(0, shape="BrellumerEditorColours_art")]},
        {"keys": [key(0, shape="BrellumerEditorInfos_art")]},
        {"keys": [key(0, name="titleField", x=24, y=19, text=text("display", 15, 260, th, CREAM, "Ton personnage", bold=True))]},
        {"keys": [key(0, name="actualClassIndicatorSprite", symbol="BrellumerCubeSprite", x=44, y=64, scaleX=0.62, scaleY=0.62)]},
        {"keys": [key(0, name="brellumerLabelField", x=72, y=43, text=text("body", 11, 212, sh, INK, "Nom du personnage",
                                                                             align="left", bold=True))]},
        {"keys": [key(0, name="brellumerNameField", x=80, y=centred_text_y("body", 13, 74),
                      text=text("body", 13, 198, bh, CREAM, "Gorm", align="left", input=True, maxChars=20))]},
        {"keys": [key(0, name="throwerCountField", x=340, y=count_y, text=text("body", 11, 48, sh, CREAM, "2/3", align="left",
                                                                               bold=True), filters=glow)]},
        {"keys": [key(0, name="dodgerCountField", x=409, y=count_y, text=text("body", 11, 48, sh, CREAM, "3/3", align="left",
                                                                              bold=True), filters=glow)]},
        {"keys": [key(0, name="runnerCountField", x=478, y=count_y, text=text("body", 11, 48, sh, CREAM, "3/3", align="left",
                                                                              bold=True), filters=glow)]},
        {"keys": [key(0, name="blockerCountField", x=547, y=count_y, text=text("body", 11, 48, sh, CREAM, "2/3", align="left",
                                                                               bold=True), filters=glow)]},
        # the team stands on its bench, feet at y 88
        {"keys": [key(0, name="teamCutsceneHolderSprite", symbol=ui.empty(lib), x=456, y=88, scaleX=0.2, scaleY=0.2)]},
        {"keys": [key(0, name="brellumerHolderSprite", symbol=ui.empty(lib), x=82, y=372, scaleX=1.1, scaleY=1.1)]},
        {"keys": [key(0, name="inGameHolderSprite", symbol=ui.empty(lib), x=216, y=324, scaleX=0.6, scaleY=0.6)]},
        {"keys": [key(0, name="prevFieldPostureButtonSprite", symbol=prev, x=160, y=348)]},
        {"keys": [key(0, name="nextFieldPostureButtonSprite", symbol=nxt, x=240, y=348)]},
        {"keys": [key(0, name="brellumerInfosSprite", symbol="BrellumerInfosUI", x=320, y=124)]},
        {"keys": [key(0, name="orderClassIconSprite", symbol="EditorOrderIconUI", x=346, y=240)]},
        {"keys": [key(0, name="classOrderDescField", x=372, y=214, text=text(
            "body", 11, 222, 60, INK, "Ordre : Mur de fer\nDresse un mur qui arrête les coureurs.", align="left",
            multiline=True, wrap=True))]},
        {"keys": [key(0, name="skinLabelIconSprite", symbol="EditorLabelIcon", x=24, y=462)]},
        {"keys": [key(0, name="skinColorGridSprite", symbol="ColorGridUI", x=54, y=466, scaleX=grid_scale, scaleY=grid_scale)]},
        {"keys": [key(0, name="hairLabelIconSprite", symbol="EditorLabelIcon", x=24, y=486)]},
        {"keys": [key(0, name="hairColorGridSprite", symbol="ColorGridUI", x=54, y=490, scaleX=grid_scale, scaleY=grid_scale)]},
        {"keys": [key(0, name="eyesLabelIconSprite", symbol="EditorLabelIcon", x=24, y=510)]},
        {"keys": [key(0, name="eyesColorGridSprite", symbol="ColorGridUI", x=54, y=514, scaleX=grid_scale, scaleY=grid_scale)]},
        {"keys": [key(0, name="refreshButtonSprite", symbol="ui_home:RefreshButtonUI", x=256, y=422)]},
        {"keys": [key(0, name="classSelectorPlaceHolderSprite", symbol="ClassSelectorPlace", x=308, y=284)]},
        {"keys": [key(0, name="cancelButtonSprite", symbol="ui_kit:ButtonDanger", x=16, y=554)]},
        {"keys": [key(0, name="validateButtonSprite", symbol="ui_kit:ButtonMain", x=428, y=552)]},
        # last, so that its opened list stands over everything
        {"keys": [key(0, name="skinPaletteSelectorContainerSprite", symbol="SkinPaletteSelectorContainer", x=24, y=422)]},
    ]
    ui.readable("editor title", CREAM, WOOD_DARK["base"], 15)
    ui.readable("editor name", CREAM, WOOD_DARK["shadow"], 13)
    ui.readable("editor label", INK, PARCH["base"], 11)
    ui.readable("class order", INK, PARCH["base"], 11)
    ui.readable("role counts", CREAM, WOOD_DARK["base"], 11)
    ui.fits("editor title", 260, "display", 15, True, ["Ton personnage", "Your character", "Dein Charakter", "Tu personaje"])
    ui.fits("editor label", 212, "body", 11, True, ["Nom du personnage", "Character name", "Name des Charakters",
                                                    "Nombre del personaje"])
    ui.fits("role counts", 48, "body", 11, True, ["10/3"])
    lib.symbol("BrellumerEditorUI", {"base": "BrellumerEditor", "layers": layers})


def make_brellumer_editor(lib):
    class_heads(lib)
    editor_label_icon(lib)
    class_pedestal(lib)
    role_pedestal(lib)
    icon_role_badge(lib)
    picture_frame(lib)
    class_selector(lib)
    health_regen_tag(lib)
    brellumer_infos(lib)
    order_class_icon(lib)
    brellumer_editor(lib)
