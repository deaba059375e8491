"""Colourable illustrations of the characters (the team picture and the seven poses) and the class
cubes. The figures are the match sprites' own parts, posed on the same rig and drawn bigger.

Illustration groups "cig_<n>" show the frame "cg_<skin id>"; their colour zones are elements whose
class name carries the colour index (colorGray_<index>_...), tinted with multipliers colour / 128.
"""
import os

import anims
import anb
import classes
import clips
import heroes
import parts
import rig
import svg
from anims import P, READY, STAND
from part import Part, emit

LIBRARY = os.path.join("artworks", "cutscene-brellumer-repository.lib")
CUBES = os.path.join("artworks", "brellumer-cubes.lib")
FIGURE_SCALE = 1.6
SKINS = [(c, g) for c in range(1, 15) for g in (1, 2)]
# the unique characters' class and gender (art/characters/heroes.py draws what sets each apart)
HEROES = {201: (6, 1), 202: (12, 2), 203: (4, 1), 204: (6, 2), 205: (6, 1)}

POSES = {
    "BrellumerIllustrationDefaultPosing": anims.POSES["AnimStatiquePos01"],
    "BrellumerIllustrationVersusPosing": P(READY, dy=-4, pitch=10, lsf=80, rsf=60, lsa=20, rsa=25, le=120, re=125,
                                           lk=30, rk=30, lhf=20, rhf=15, sy=-12, hp=-6),
    "BrellumerIllustrationWinnerPosing": anims.POSES["AnimStatiquePos10"],
    "BrellumerIllustrationLooserPosing": P(STAND, pitch=12, sp=14, hp=28, lsf=-6, rsf=-6, lsa=6, rsa=6, le=8, re=8,
                                           dy=-1, lk=8, rk=8),
    "BrellumerIllustrationWinnerByDefaultPosing": anims.POSES["AnimStatiquePos03"],
    "BrellumerIllustrationLooserByDefaultPosing": P(STAND, lsf=40, rsf=40, lsa=70, rsa=70, le=100, re=100, hr=12,
                                                    hp=6, sr=4),
    "BrellumerIllustrationDrawPosing": anims.POSES["AnimStatiquePos09"],
}
MOODS = {"BrellumerIllustrationWinnerPosing": "joy", "BrellumerIllustrationLooserPosing": "hurt",
         "BrellumerIllustrationVersusPosing": "shout", "BrellumerIllustrationLooserByDefaultPosing": "hurt"}
TEAM_POSES = ["AnimStatiquePos01", "AnimStatiquePos06", "AnimStatiquePos03", "AnimStatiquePos08", "AnimStatiquePos05",
              "AnimStatiquePos12", "AnimStatiquePos02", "AnimStatiquePos04", "AnimStatiquePos09", "AnimStatiqueDef04"]


def _config(sid):
    if sid in HEROES:
        return classes.config(*HEROES[sid])
    return classes.config(sid // 10, sid % 10)


def figure_parts(sid, lib, prefix, palette=None, base="ColorizableIllustrationElement"):
    """The parts of one skin under `prefix`, zones as illustration elements (or fixed colours)."""
    c = _config(sid)
    plist = parts.all_parts(c) + parts.faces(c)
    if sid in HEROES:
        own = {p.name: p for p in heroes.hero_parts(sid)}
        plist = [own.get(p.name, p) for p in plist]
    for p in plist:
        p.name = prefix + p.name
        _emit(p, lib, palette, base)


def _emit(p, lib, palette, zone_base):
    emit(p, lib, palette=palette)
    if not palette:
        for n, s in lib["symbols"].items():
            if n.startswith("colorGray_") and n.endswith(p.name) and s.get("base") == "AdvancedColoredSprite":
                s["base"] = zone_base


def posed_layers(sid, pose, mood, prefix, ball, x=0.0, scale=FIGURE_SCALE):
    """Placed parts of a figure in a pose (front three-quarter view), bottom to top."""
    view, facing = rig.VIEWS[2]
    items, _ = clips.frame_items(P(pose), view, facing, 2, ball, mood, False)
    names = clips.order(items, view)
    by_name = {n: k for _, n, k in items}
    out = []
    for n in names:
        k = dict(by_name[n])
        k.pop("_hidden", None)
        if n.startswith("ballSlot"):
            k = {"symbol": "IllustrationBall", "name": "ball", "x": k["x"], "y": k["y"]}
        else:
            k["symbol"] = k["name"] = prefix + n
        k["x"] = round(k["x"] * scale + x, 1)
        k["y"] = round(k["y"] * scale, 1)
        k["scaleX"] = round(k.get("scaleX", 1) * scale, 3)
        k["scaleY"] = round(k.get("scaleY", 1) * scale, 3)
        out.append(k)
    return out


def _ball(lib):
    lib["shapes"]["illustrationBall"] = {"svg": svg.document(
        "<circle r='7' fill='%s'/><circle r='5.6' fill='#e0702a'/><path d='M-5.6 0 Q0 -3 5.6 0 M0 -5.6 Q-2.6 0 0 5.6' "
        "stroke='%s' stroke-width='1' fill='none'/><circle cx='-2' cy='-2.4' r='1.6' fill='#ffd9a8'/>" % (
            svg.OUTLINE, svg.OUTLINE), (-8, -8, 16, 16))}
    lib["symbols"]["IllustrationBall"] = {"base": "BrellballIllustration", "layers": [
        {"keys": [{"frame": 0, "shape": "illustrationBall", "scaleX": FIGURE_SCALE, "scaleY": FIGURE_SCALE}]}]}


def group_symbol(pose_of, mood_of):
    """A figure group: one frame per skin id, cg_0 being the blank figure (a shadow outline)."""
    all_ids = [classes.skin_id(c, g) for c, g in SKINS] + list(HEROES)
    layers_by_frame = []
    labels = [[0, "cg_0"]]
    for i, sid in enumerate(all_ids, start=1):
        labels.append([i, "cg_%d" % sid])
        layers_by_frame.append(posed_layers(sid, pose_of(sid), mood_of(sid), "s%d_" % sid, True))
    depth = max(len(x) for x in layers_by_frame)
    layers = [{"keys": [{"frame": 0, "duration": 1, "symbol": "BlankFigure", "name": "blank"}]}]
    for li in range(depth):
        keys = []
        for f, lay in enumerate(layers_by_frame, start=1):
            if li < len(lay):
                keys.append(dict(lay[li], frame=f, duration=1))
        layers.append({"keys": keys})
    return {"base": "BrellumerIllustrationGroup", "frames": len(all_ids) + 1, "labels": labels, "layers": layers,
            "actions": [[0, "stop"]]}


BLANK_SAND = "#b9ab8c"


def blank_figure(lib):
    """The figure of no character, for an empty place: a silhouette in the game's outline with a
    question mark, and a brass plus on the chest that says a click fills the place."""
    p = Part("blankFigure", (-40, -200, 80, 210))
    p.fill(BLANK_SAND, svg.circle(0, -130, 34), svg.capsule(-96, -20, 22, 16), svg.capsule(-40, 0, 9, 8, -10),
           svg.capsule(-40, 0, 9, 8, 10))
    p.shade(svg.path("M6 -163 A34 34 0 0 1 6 -97 A26 33 0 0 0 6 -163 Z"))
    p.line("M-9 -140 Q-9 -152 0 -152 Q10 -152 10 -142 Q10 -134 0 -130 L0 -122 M0 -114 L0 -112", 4, "#efe6d0")
    p.raw("<circle cx='0' cy='-62' r='13' fill='%s'/><circle cx='0' cy='-62' r='10.5' fill='%s'/>"
          "<path d='M0 -69 V-55 M-7 -62 H7' stroke='%s' stroke-width='4.5' stroke-linecap='round'/>"
          "<path d='M0 -69 V-55 M-7 -62 H7' stroke='%s' stroke-width='2.2' stroke-linecap='round'/>"
          % (svg.OUTLINE, svg.GOLD, svg.OUTLINE, svg.CREAM))
    emit(p, lib)
    lib["symbols"]["BlankFigure"] = {"base": "Sprite", "layers": [{"keys": [{"frame": 0, "symbol": "blankFigure"}]}]}


def illustration_library():
    lib = {"format": anb.FORMAT, "name": "cutscene_brellumer_repository", "frameRate": anims.FPS,
           "shapes": {}, "symbols": {}}
    for c, g in SKINS:
        figure_parts(classes.skin_id(c, g), lib, "s%d_" % classes.skin_id(c, g))
    for hid in HEROES:
        figure_parts(hid, lib, "s%d_" % hid)
    _ball(lib)
    blank_figure(lib)
    for name, pose in POSES.items():
        gname = name.replace("Posing", "Figure")
        lib["symbols"][gname] = group_symbol(lambda sid, p=pose: p, lambda sid, n=name: MOODS.get(n, "calm"))
        lib["symbols"][name] = {"base": "BrellumerIllustration", "layers": [
            {"keys": [{"frame": 0, "symbol": gname, "name": "cig_1"}]}]}
    team = []
    for i, pname in enumerate(TEAM_POSES):
        gname = "BrellumerTeamFigure%d" % (i + 1)
        lib["symbols"][gname] = group_symbol(lambda sid, p=anims.POSES.get(pname, READY): p,
                                             lambda sid: "joy" if pname.endswith(("04", "08")) else "calm")
        row, col = divmod(i, 5)
        x = (col - 2) * 115 + (0 if row else 57)
        y = 0 if row else -60
        team.append((row, {"frame": 0, "symbol": gname, "name": "cig_%d" % (i + 1), "x": x, "y": y}))
    # the back row first, so that the front row stands before it
    lib["symbols"]["BrellumerTeamIllustration"] = {"base": "BrellumerIllustration", "layers": [
        {"keys": [k]} for row, k in team if row == 0] + [{"keys": [k]} for row, k in team if row == 1]}
    return lib


# ------------------------------------------------------------------------------------------ cubes
CUBE_COLORS = {1: "#5aa05a", 2: "#d8782a", 3: "#b04a8a", 4: "#8a6a3a", 5: "#5a7ab0", 6: "#6a8a2a", 7: "#2a9ab0",
               8: "#7a4a2a", 9: "#4a4a6a", 10: "#b0402a", 11: "#3a7a3a", 12: "#5a3a7a", 13: "#c0a03a", 14: "#a03a5a"}


# the head fills most of the cube's face: on the planning field a cube is only a few dozen pixels wide
CUBE_HEAD = 0.86


def cube_library():
    """ClassCube: one frame "id_<skin>" per skin, a cube in the class's colour carrying the head."""
    lib = {"format": anb.FORMAT, "name": "brellumer_cubes", "frameRate": anims.FPS, "shapes": {}, "symbols": {}}
    ids = [classes.skin_id(c, g) for c, g in SKINS] + list(HEROES)
    layers_a, layers_b = [], []
    labels = []
    for f, sid in enumerate(ids):
        cls = HEROES[sid][0] if sid in HEROES else sid // 10
        skin, hair, eyes = classes.PREVIEW[cls]
        palette = {1: hair, 2: eyes, 3: skin, 4: CUBE_COLORS[cls], 5: CUBE_COLORS[cls]}
        c = _config(sid)
        head_parts = [parts.hair_back(c, "F"), parts.head(c, "F"), parts.face(c, "F", "calm"), parts.hair(c, "F")]
        if sid in HEROES:
                    head_parts[-1] = [p for p in heroes.hero_parts(sid) if p.name == "hair_F"][0]
        for p in head_parts:
            p.name = "k%d_%s" % (sid, p.name)
            emit(p, lib, palette=palette)
        cube = Part("cube%d" % sid, (-36, -36, 72, 72))
        col = CUBE_COLORS[cls]
        cube.fill(col, svg.poly([(0, -30), (28, -16), (28, 16), (0, 30), (-28, 16), (-28, -16)]))
        cube.raw("<path d='M0 -30 L28 -16 L0 -2 L-28 -16 Z' fill='#ffffff' fill-opacity='0.35'/>"
                 "<path d='M0 -2 L28 -16 L28 16 L0 30 Z' fill='%s' fill-opacity='0.3'/>"
                 "<path d='M0 -2 L0 30 M0 -2 L28 -16 M0 -2 L-28 -16' stroke='%s' stroke-width='1.4' fill='none'/>" % (
                     svg.SHADOW[0], svg.OUTLINE))
        if sid in HEROES:
            cube.raw("<path d='M-8 -22 L0 -26 L8 -22 L0 -18 Z' fill='%s'/>" % svg.GOLD)
        emit(cube, lib)
        labels.append([f, "id_%d" % sid])
        layers_a.append({"frame": f, "duration": 1, "symbol": "cube%d" % sid})
        for i, p in enumerate(head_parts):
            while len(layers_b) <= i:
                layers_b.append([])
            layers_b[i].append({"frame": f, "duration": 1, "symbol": p.name, "scaleX": CUBE_HEAD, "scaleY": CUBE_HEAD, "x": -1,
                                "y": 1})
    # the blank figure of an empty place (class 0: skin 0 before a gender is picked, then 1 or 2)
    # has a cube of its own
    blank = _blank_cube(lib)
    for sid in (0, classes.skin_id(0, 1), classes.skin_id(0, 2)):
        f = len(labels)
        labels.append([f, "id_%d" % sid])
        layers_a.append({"frame": f, "duration": 1, "symbol": blank})
    lib["symbols"]["BrellumerCubeSprite"] = {"base": "ClassCube", "frames": len(labels), "labels": labels,
                                             "actions": [[0, "stop"]],
                                     "layers": [{"keys": layers_a}] + [{"keys": k} for k in layers_b]}
    tutorial_cubes(lib)
    return lib


def _blank_cube(lib):
    """The cube of no character: the blank figure's sand colour, its head a silhouette with the
    question mark, as an empty place shows it."""
    cube = _cube_body("cubeBlank", "#efe7d2", "#ddd2b6")
    r = 20.5 * CUBE_HEAD
    cube.fill(BLANK_SAND, svg.circle(-1, 1, r))
    cube.shade(svg.path("M3 %.1f A%.1f %.1f 0 0 1 3 %.1f A%.1f %.1f 0 0 0 3 %.1f Z" % (
        1 - r, r, r, 1 + r, r * 0.75, r, 1 - r)))
    cube.line("M-6.5 -6 Q-6.5 -13 -1 -13 Q5 -13 5 -7 Q5 -2 -1 0.5 L-1 5 M-1 9.5 L-1 10.5", 3, svg.CREAM)
    emit(cube, lib)
    return "cubeBlank"


def _cube_body(name, top, side):
    """A cube as the class cubes are drawn, in its own colours."""
    cube = Part(name, (-36, -36, 72, 72))
    cube.fill(side, svg.poly([(0, -30), (28, -16), (28, 16), (0, 30), (-28, 16), (-28, -16)]))
    cube.fill(top, svg.poly([(0, -30), (28, -16), (0, -2), (-28, -16)]))
    cube.raw("<path d='M0 -30 L28 -16 L0 -2 L-28 -16 Z' fill='#ffffff' fill-opacity='0.25'/>"
             "<path d='M0 -2 L28 -16 L28 16 L0 30 Z' fill='%s' fill-opacity='0.3'/>"
             "<path d='M0 -2 L0 30 M0 -2 L28 -16 M0 -2 L-28 -16' stroke='%s' stroke-width='1.4' fill='none'/>" % (
                 svg.SHADOW[0], svg.OUTLINE))
    return cube


def tutorial_cubes(lib):
    """The tutorial's two cubes of their own: the coach's, brass, with his head in his feathered cap,
    and the creature's, wool white, with its horned head. They stand on the field as a class cube
    does, at the same size."""
    import creature
    import extras
    c = extras.coach_config()
    head_parts = [parts.hair_back(c, "F"), parts.head(c, "F"), parts.face(c, "F", "calm"), parts.hair(c, "F")]
    for p in head_parts:
        p.name = "jorrik_" + p.name
        emit(p, lib, palette=extras.COACH_PALETTE)
    emit(_cube_body("jorrik_cube", svg.GOLD, "#b8862a"), lib)
    lib["symbols"]["JorrikCubeSprite"] = {"base": "Sprite", "layers": [{"keys": [{"frame": 0, "symbol": "jorrik_cube"}]}] + [
        {"keys": [{"frame": 0, "symbol": p.name, "scaleX": CUBE_HEAD, "scaleY": CUBE_HEAD, "x": -1, "y": 1}]}
        for p in head_parts]}
    heads = [p for p in creature.parts() if p.name == "mHead_F"]
    for p in heads:
        p.name = "mervok_" + p.name
        emit(p, lib)
    emit(_cube_body("mervok_cube", creature.WOOL, creature.WOOL_DARK), lib)
    # the creature's head is drawn at its own small size: it is raised to a character's head on the cube
    lib["symbols"]["MervokCubeSprite"] = {"base": "Sprite", "layers": [{"keys": [{"frame": 0, "symbol": "mervok_cube"}]}] + [
        {"keys": [{"frame": 0, "symbol": p.name, "scaleX": 1.55, "scaleY": 1.55, "x": 0, "y": -2}]} for p in heads]}


def build(out, put):
    put(illustration_library(), os.path.join(out, LIBRARY))
    put(cube_library(), os.path.join(out, CUBES))


def sheets(assets, out, which):
    import render as preview
    import contact as sh
    if "illustrations" in which:
        lib = preview.load_any(os.path.join(assets, LIBRARY))
        s = sh.Sheet(assets)
        names = list(POSES)
        for col, name in enumerate(names):
            for row, (c, g) in enumerate([(5, 1), (12, 2), (6, 1)]):
                sid = classes.skin_id(c, g)
                skin, hair, eyes = (preview.parse_color(x) for x in classes.PREVIEW[c])
                club = sh.CLUBS[row % 2]
                s.r.group_colors = {1: {1: hair, 2: eyes, 3: skin, 4: club, 5: club}}
                s.r.groups, s.r.ball_holder = {1: sid}, (1 if row == 2 else None)
                s.place(col, row, "<g transform='scale(0.7)'>%s</g>" % s.r.symbol(lib, name, 0),
                        name.replace("BrellumerIllustration", "").replace("Posing", "") if row == 2 else None)
        s.save(os.path.join(out, "poses.png"), 7, 3, 2.0)
        s = sh.Sheet(assets)
        team = [(c, 1 + (c % 2)) for c in (1, 2, 3, 4, 5, 6, 7, 8, 9, 10)]
        s.r.groups = {i + 1: classes.skin_id(c, g) for i, (c, g) in enumerate(team)}
        s.r.groups[10] = 0
        s.r.group_colors = {}
        for i, (c, g) in enumerate(team):
            skin, hair, eyes = (preview.parse_color(x) for x in classes.PREVIEW[c])
            s.r.group_colors[i + 1] = {1: hair, 2: eyes, 3: skin, 4: sh.CLUBS[0], 5: sh.CLUBS[0]}
        s.r.ball_holder = 3
        s.place(3, 1, "<g transform='scale(0.75)'>%s</g>" % s.r.symbol(lib, "BrellumerTeamIllustration", 0))
        s.save(os.path.join(out, "team.png"), 6, 2, 1.5)
    if "cubes" in which:
        lib = preview.load_any(os.path.join(assets, CUBES))
        s = sh.Sheet(assets)
        sym = lib["symbols"]["BrellumerCubeSprite"]
        for i, (f, label) in enumerate(sym["labels"]):
            s.place(i % 11, i // 11, "<g transform='translate(0 -40)'>%s</g>" % s.r.symbol(lib, "BrellumerCubeSprite", f), label)
        for j, name in enumerate(("JorrikCubeSprite", "MervokCubeSprite"), start=len(sym["labels"])):
            s.place(j % 11, j // 11, "<g transform='translate(0 -40)'>%s</g>" % s.r.symbol(lib, name, 0), name)
        s.save(os.path.join(out, "cubes.png"), 11, 3, 1.2)
