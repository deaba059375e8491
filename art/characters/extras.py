"""The art beside the character bone: the tutorial's creature (bone 20) and coach (bone 30), the
colourable illustrations and poses, the class cubes and the sigils."""
import os

import anims
import anb
import classes
import clips
import creature
import parts
import rig
import svg
from anims import P, READY, STAND, mirror
from part import emit

CREATURE_BONE, COACH_BONE = 20, 30
COACH_PALETTE = {1: "#b8b0a4", 2: "#4a3a2a", 3: "#e8b48a", 4: "#3f6b4a", 5: "#4a3f35"}


def _lib(name):
    return {"format": anb.FORMAT, "name": name, "frameRate": anims.FPS, "shapes": {}, "symbols": {}}


# ------------------------------------------------------------------------------------------ coach
def coach_anims():
    out = {}
    hands_back = P(STAND, lsf=-30, rsf=-30, lsa=8, rsa=8, le=60, re=60, sp=-4, hp=-4)
    # A character at rest plays the idle named for fire; the coach keeps his own stance in it.
    for idle in ("AnimStatique", "AnimStatiqueFeuV2"):
        anims.anim(idle, "30", 48, [(0, hands_back), (24, P(hands_back, dy=-0.8, hy=-12, hp=-2))], loop=True,
                   circle=False, into=out)
    pump = P(STAND, rsf=150, rsa=30, re=60, lsf=20, le=90, hp=-10)
    anims.anim("AnimStatiqueYeah", "30", 20, [(0, pump), (10, P(pump, rsf=175, re=20, dy=1.5, hp=-16))], loop=True,
               circle=False, mood="joy", into=out)
    anims.anim("AnimYeah", "30", 24, [(0, STAND), (5, P(READY, dy=-8, lk=60, rk=60, lhf=40, rhf=40, lsf=-30, rsf=-30), "out"),
                                      (10, P(STAND, dy=12, lsf=170, rsf=170, lsa=35, rsa=35, le=10, re=10, lk=50, rk=70,
                                             lhf=30, rhf=20, hp=-18), "in"),
                                      (15, P(READY, dy=-5, lsf=150, rsf=150, lsa=40, rsa=40)), (23, STAND)],
               circle=False, mood=[(6, 24, "joy")], into=out)
    return out


def coach_config():
    """The coach: a broad, bearded man in a feathered cap and a vest."""
    c = classes.config(4, 1)
    c.update(headgear="feathercap", hair="short", beard="full", back=None, torso="vest", arms=None, build="broad")
    return c


def coach_library():
    c = coach_config()
    lib = _lib("bone%d" % COACH_BONE)
    for p in parts.all_parts(c) + parts.faces(c):
        emit(p, lib, palette=COACH_PALETTE)
    _ground(lib)
    for d in (2, 3, 4):
        for n in clips.slot_names(d):
            lib["symbols"][n] = {"base": "CarriedSprite"}
    for name, a in coach_anims().items():
        for d in (2, 3, 4):
            lib["symbols"]["%s_%d" % (name, d)] = clips.clip(a, d)
    return lib


def _ground(lib):
    lib["shapes"]["groundShadow"] = {"svg": svg.document(
        "<ellipse cx='0' cy='0' rx='17' ry='5' fill='%s' fill-opacity='0.3'/>" % svg.OUTLINE, (-20, -7, 40, 14))}
    lib["symbols"]["groundShadow"] = {"base": "Sprite", "layers": [{"keys": [{"frame": 0, "shape": "groundShadow"}]}]}


# ------------------------------------------------------------------------------------------ creature
def creature_anims():
    gallop_a = dict(dy=1, pitch=-4, fl=40, fr=25, bl=-35, br=-20, flk=30, frk=20, blk=10, brk=20, neck=-5)
    gallop_b = dict(dy=4, pitch=4, fl=-30, fr=-40, bl=30, br=40, flk=60, frk=50, blk=40, brk=50, neck=5)
    stand = dict(neck=0)
    graze = dict(neck=62, pitch=6, dy=-1, fl=5, fr=5, flk=8, frk=8)
    idle = dict(frames=40, loop=True, keys=[(0, stand), (20, dict(dy=-0.8, neck=-6, tail=10))])
    return {
        "AnimStatique": idle,
        # a character at rest plays the idle named for fire; the creature has no element of its own
        "AnimStatiqueFeuV2": idle,
        "AnimBroute": dict(frames=32, loop=True, keys=[(0, graze), (8, dict(graze, neck=66, jaw=1)), (16, graze),
                                                       (24, dict(graze, neck=58))]),
        "AnimCourseNormale": dict(frames=10, loop=True, keys=[(0, gallop_a), (5, gallop_b)]),
        # flat on its belly like a rug, legs splayed, head down
        "AnimKo": dict(frames=30, loop=True, keys=[(0, dict(dy=-13, fl=82, fr=78, bl=-82, br=-78, neck=38, tail=0)),
                                                   (15, dict(dy=-12.4, fl=82, fr=78, bl=-82, br=-78, neck=34))]),
        "AnimAttack": dict(frames=20, keys=[(0, stand), (5, dict(dy=6, pitch=-30, neck=-25, fl=60, fr=70, flk=80, frk=90,
                                                                 bl=20, br=20), "out"),
                                            (9, dict(dy=-2, pitch=15, neck=45, fl=-30, fr=-20, bl=-40, br=-30, blk=10)),
                                            (13, dict(dy=0, pitch=10, neck=35)), (19, stand)],
                           labels=[(5, "Freeze"), (9, "Strike"), (9, "Sound"), (9, "Fx")]),
    }


def creature_library():
    lib = _lib("bone%d" % CREATURE_BONE)
    for p in creature.parts():
        emit(p, lib)
    _ground(lib)
    for s in range(6):
        lib["symbols"]["fxSlot_7_%d" % s] = {"base": "CarriedSprite"}
    for name, a in creature_anims().items():
        for d in (2, 3, 4):
            view, facing = rig.VIEWS[d]
            keys = [(k[0], dict(creature.NEUTRAL, **k[1]), *k[2:]) for k in a["keys"]]
            poses = rig.sample(keys, a["frames"], a.get("loop", False))
            per = [creature.frame_items(p, view, facing) for p in poses]
            depth = {}
            for items in per:
                for dd, n, _ in items:
                    depth.setdefault(n, []).append(dd)
            names = sorted(depth, key=lambda n: sum(depth[n]) / len(depth[n]))
            layers = [{"keys": [{"frame": 0, "duration": a["frames"], "symbol": "groundShadow", "name": "groundShadow",
                                 "scaleX": 1.4}]}]
            for n in names:
                keys = [dict(k, frame=f, duration=1) for f, items in enumerate(per) for _, nn, k in items if nn == n]
                layers.append({"keys": clips._merge(keys)})
            for s, (x, y) in enumerate([(0, 6), (0, -6), (-8, -20), (8, -20), (-14, -34), (0, -26)]):
                layers.append({"keys": [{"frame": 0, "duration": a["frames"], "symbol": "fxSlot_7_%d" % s,
                                         "name": "fxSlot_7_%d" % s, "x": x, "y": y}]})
            sym = {"base": "ScriptedAnimation", "frames": a["frames"], "layers": layers}
            if a.get("labels"):
                sym["labels"] = [[f, "Evt(%s)" % l] for f, l in a["labels"]]
            lib["symbols"]["%s_%d" % (name, d)] = sym
    return lib


def build(out, put):
    bones = os.path.join(out, "sprites", "bones")
    put(creature_library(), os.path.join(bones, "%d.anb" % CREATURE_BONE))
    put(coach_library(), os.path.join(bones, "%d.anb" % COACH_BONE))


def sheets(assets, out, which):
    import contact as sh
    if "tutorial" in which or not which:
        s = sh.Sheet(assets)
        for row, (bone, names) in enumerate([(CREATURE_BONE, list(creature_anims())), (COACH_BONE, list(coach_anims()))]):
            lib = s.lib("sprites/bones/%d.anb" % bone)
            col = 0
            for name in names:
                for d in (2, 3, 4):
                    sym = lib["symbols"]["%s_%d" % (name, d)]
                    f = sym["frames"] // 3
                    s.r.skins, s.r.colors = [], {}
                    s.place(col, row, s.r.symbol(lib, "%s_%d" % (name, d), f), "%s %d" % (name[4:], d) if d == 2 else None)
                    col += 1
        s.save(os.path.join(out, "tutorial.png"), 15, 2, 1.2)
