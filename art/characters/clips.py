"""Turns an animation (key poses, labels, ball and face per frame) into bone clips, one per drawn
direction. A clip places the placeholder parts that the skins dress, the effect slots (sub-entity
category 7) and the ball slot (category 8), and carries the animation's frame labels.
"""
import math

import rig

FX_CATEGORY, BALL_CATEGORY = 7, 8
LIMBS = ["upperArmL", "forearmL", "handL", "upperArmR", "forearmR", "handR",
         "thighL", "shinL", "thighR", "shinR"]
FACES = {"calm": "face_", "hurt": "faceHurt_", "joy": "faceJoy_", "shout": "faceShout_"}


def placeholder_names():
    names = list(LIMBS)
    for v in ("F", "S", "B"):
        names += [n + "_" + v for n in ("head", "hair", "hairBack", "torso", "pelvis", "gear", "footL", "footR")]
        names += [FACES[m] + v for m in FACES]
    return names


def slot_names(direction):
    return ["fxSlot_%d_%d" % (FX_CATEGORY, s) for s in range(6)] + ["ballSlot_%d_%d" % (BALL_CATEGORY, direction)]


def _r(v):
    return round(v, 1)


def _angle(dx, dy):
    return math.degrees(math.atan2(dx, -dy))


def art_view(view, facing, yaw):
    """The drawn view whose art suits a body turned by `yaw` from the clip's facing, and whether it is
    mirrored. Small turns keep the clip's own view, so that a view never pops within a motion."""
    if abs(yaw) < 60:
        return view, False
    eff = (facing + yaw + 180) % 360 - 180
    best = min(rig.VIEWS.values(), key=lambda vf: min(abs(eff - vf[1]), abs(eff + vf[1])))
    return best[0], abs(eff + best[1]) < abs(eff - best[1])


def frame_items(pose, view, facing, direction, ball, mood, circle):
    """(depth, item name, placement) for every part of one frame."""
    j = rig.attach_arms(rig.skeleton(pose), facing)
    P = lambda k: rig.project(j[k], facing)
    out = []
    view, flip = art_view(view, facing, pose.get("yaw", 0.0))

    def put(name, depth, x, y, rot=0.0, sy=1.0, sx=1.0):
        if flip and name.endswith(("_F", "_S", "_B")):
            sx = -sx
        key = {"symbol": name, "name": name, "x": _r(x), "y": _r(y)}
        if abs(rot) > 0.05:
            key["rotation"] = _r(rot)
        if abs(sy - 1) > 0.005:
            key["scaleY"] = round(sy, 3)
        if abs(sx - 1) > 0.005:
            key["scaleX"] = round(sx, 3)
        out.append((depth, name, key))

    (hx, hy), hd = P("head")
    ux, uy = rig.project_dir(j["up_head"], facing)
    hrot = _angle(ux, uy)
    (_, _), fd = P("face")
    (_, _), bd = P("headBack")
    put("hairBack_" + view, bd - (3.0 if view != "B" else 0.0), hx, hy, hrot)
    put("head_" + view, hd, hx, hy, hrot)
    if view != "B":
        put(FACES[mood] + view, max(fd, hd + 0.2), hx, hy, hrot)
    put("hair_" + view, max(hd, fd, bd) + 0.5, hx, hy, hrot)

    x, y, rot, s = rig.bone_transform(j["pelvis"], j["neck"], rig.SPINE, facing, up=True)
    (_, _), td = P("chest")
    put("torso_" + view, td, x, y, rot, s)
    (px, py), pd = P("pelvis")
    ux, uy = rig.project_dir(j["up_root"], facing)
    put("pelvis_" + view, td + 0.1, px, py, _angle(ux, uy) * 0.7)
    (gx, gy), gd = P("back")
    put("gear_" + view, gd - 0.3, gx, gy, rot)

    for side in ("L", "R"):
        for name, a, b, length in (("upperArm", "shoulder", "elbow", rig.UPPER_ARM),
                                   ("forearm", "elbow", "wrist", rig.FOREARM),
                                   ("thigh", "hip", "knee", rig.THIGH), ("shin", "knee", "ankle", rig.SHIN)):
            x, y, r_, s = rig.bone_transform(j[a + side], j[b + side], length, facing)
            mid = tuple((j[a + side][i] + j[b + side][i]) / 2 for i in range(3))
            _, d = rig.project(mid, facing)
            put(name + side, d, x, y, r_, s)
        # the hand turns with the forearm and sits at its end, the wrist, where the ball slot is
        _, _, r_, _ = rig.bone_transform(j["elbow" + side], j["wrist" + side], rig.FOREARM, facing)
        (x, y), d = P("wrist" + side)
        put("hand" + side, d + 0.05, x, y, r_)
        (ax, ay), d = P("ankle" + side)
        (tx, ty), _ = P("toe" + side)
        rest = rig.project_dir((0, 0, 1), facing)
        frot = _angle(tx - ax, ty - ay) - _angle(*rest)
        frot = (frot + 180) % 360 - 180
        put("foot%s_%s" % (side, view), d + 0.02, ax, ay, frot if view == "S" else frot * 0.3)
        if side == "L":   # placed in every frame for a steady drawing order, kept only while the ball is in hand
            (bx, by), bdp = P("wristL")
            dx, dy = rig.project_dir(tuple(j["wristL"][i] - j["elbowL"][i] for i in range(3)), facing)
            n = math.hypot(dx, dy) or 1
            put("ballSlot_%d_%d" % (BALL_CATEGORY, direction), d + 0.06, bx + dx / n * 4, by + dy / n * 4)
            if not ball:
                out[-1][2]["_hidden"] = True
    return out, j


HEAD_GROUP = ("hairBack", "head", "face", "faceHurt", "faceJoy", "faceShout", "hair")


def _unit(name):
    return "face" if name.split("_")[0] in ("face", "faceHurt", "faceJoy", "faceShout") else name


def order(items, view):
    """Bottom-to-top names of one frame: what lies behind the torso, the legs, torso and pelvis, then
    what lies before it; the head's layers stay together in their own order."""
    z = {n: d for d, n, _ in items}
    torso = next(n for n in z if n.startswith("torso_"))
    view = torso[-1]   # the art shown, which a turned body may have changed
    pelvis = next(n for n in z if n.startswith("pelvis_"))
    legs = sorted((n for n in z if n.startswith(("thigh", "shin", "foot"))), key=lambda n: z[n])
    # long hair hangs behind the back, except seen from behind
    back_hair = [n for n in z if n.startswith("hairBack_") and view != "B"]
    head = [n for n in z if n.split("_")[0] in HEAD_GROUP and n not in back_hair]
    head.sort(key=lambda n: HEAD_GROUP.index(n.split("_")[0]) if not (view == "B" and n.startswith("hairBack")) else 5.5)
    rest = [n for n in z if n not in legs and n not in head and n not in back_hair and n not in (torso, pelvis)]
    # what is carried on the back is behind the body unless the back faces the viewer
    on_back = lambda n: n.startswith("gear_") and view != "B"
    behind = back_hair + sorted((n for n in rest if z[n] < z[torso] or on_back(n)), key=lambda n: z[n])
    front = [(z[n], [n]) for n in rest if z[n] >= z[torso] and not on_back(n)]
    head_z = z[next(n for n in head if n.startswith("head_"))]
    front.append((head_z, head))
    front.sort(key=lambda t: t[0])
    return behind + legs + [torso, pelvis] + [n for _, names in front for n in names]


def clip(anim, direction):
    """The clip symbol of an animation for one drawn direction."""
    view, facing = rig.VIEWS[direction]
    frames = anim["frames"]
    poses = rig.sample(anim["keys"], frames, anim.get("loop", False))
    per_frame, joints = [], []
    for f, pose in enumerate(poses):
        items, j = frame_items(pose, view, facing, direction, anim["ball"](f), anim["mood"](f), anim.get("circle", True))
        per_frame.append(items)
        joints.append(j)
    orders = [[_unit(n) for n in order(items, view)] for items in per_frame]
    layers = []
    if anim.get("circle", True) and not anim.get("empty"):
        layers.append({"keys": [{"frame": 0, "duration": frames, "symbol": "groundRing", "name": "groundRing"}]})
    if not anim.get("empty"):
        layers.append({"keys": [{"frame": 0, "duration": frames, "symbol": "groundShadow", "name": "groundShadow"}]})
    layers.append(_slot_layer(joints, facing, "fxSlot_7_1", lambda j: _ground(j, -8), frames))
    depth = max(len(o) for o in orders)
    for k in range(depth):
        keys = []
        for f, items in enumerate(per_frame):
            if k < len(orders[f]):
                unit = orders[f][k]
                for _, name, key in items:
                    if _unit(name) == unit and not key.get("_hidden"):
                        keys.append(dict(key, frame=f, duration=1))
        if not anim.get("empty"):
            layers.append({"keys": _merge(keys)})
    for s, joint in ((0, None), (2, "wristL"), (3, "wristR"), (4, "face"), (5, "chest")):
        if joint is None:
            fn = lambda j: _ground(j, 9)
        else:
            fn = (lambda jn: lambda j: j[jn])(joint)
        layers.append(_slot_layer(joints, facing, "fxSlot_7_%d" % s, fn, frames))
    labels = [[f, "Evt(%s)" % name] for f, name in anim.get("labels", [])]
    sym = {"base": "ScriptedAnimation", "frames": frames, "layers": layers}
    if labels:
        sym["labels"] = sorted(labels)
    return sym


def _ground(j, dz):
    p = j["pelvis"]
    return (p[0], 0.0, p[2] + dz)


def _slot_layer(joints, facing, name, where, frames):
    keys = []
    for f, j in enumerate(joints):
        (x, y), _ = rig.project(where(j), facing)
        keys.append({"frame": f, "duration": 1, "symbol": name, "name": name, "x": _r(x), "y": _r(y)})
    return {"keys": _merge(keys)}


def _merge(keys):
    """Joins consecutive frames whose placement does not change into one longer key."""
    out = []
    for k in keys:
        if out:
            prev = out[-1]
            same = {a: b for a, b in prev.items() if a not in ("frame", "duration")} == \
                   {a: b for a, b in k.items() if a not in ("frame", "duration")}
            if same and prev["frame"] + prev["duration"] == k["frame"]:
                prev["duration"] += 1
                continue
        out.append(dict(k))
    return out
