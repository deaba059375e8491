"""The jointed character rig: a small 3D skeleton posed by joint angles and projected per view.

Body space: x to the character's right, y up, z forward, in sprite units; the feet stand on y = 0.
A pose is a dict of angles in degrees (see NEUTRAL); clips sample poses, project them for one of the
three drawn views and place each part of the figure at its joint with a rotation and a stretch.
"""
import math

HIP_Y = 34.0          # pelvis height when standing
HIP_X = 7.5           # half distance between the hips
THIGH, SHIN = 17.0, 16.0
SPINE = 25.0          # pelvis to neck
SHOULDER_X, SHOULDER_DROP = 13.0, 3.0
UPPER_ARM, FOREARM = 14.5, 13.5
HEAD_UP = 19.0        # neck to the head's centre

# The three drawn sprite directions: the facing angle seen from the camera (0 faces the viewer,
# 90 faces screen left). The other three directions are their mirror images.
VIEWS = {2: ("F", 30.0), 3: ("S", 90.0), 4: ("B", 150.0)}
ELEVATION = math.radians(16.0)

NEUTRAL = dict(
    dx=0.0, dy=0.0, dz=0.0, yaw=0.0, pitch=0.0, roll=0.0,       # root (pelvis)
    sp=0.0, sy=0.0, sr=0.0,                                    # spine bend, twist, side bend
    hp=0.0, hy=0.0, hr=0.0,                                    # head
    lsf=0.0, lsa=10.0, le=12.0, rsf=0.0, rsa=10.0, re=12.0,    # shoulders (forward, out) and elbows
    lhf=0.0, lha=3.0, lk=0.0, lft=0.0, rhf=0.0, rha=3.0, rk=0.0, rft=0.0,  # hips, knees, feet
)


def _rot(yaw, pitch, roll):
    """Rotation matrix Ry(yaw) . Rx(pitch) . Rz(roll); positive pitch leans forward (+z)."""
    cy, sy = math.cos(math.radians(yaw)), math.sin(math.radians(yaw))
    cp, sp = math.cos(math.radians(pitch)), math.sin(math.radians(pitch))
    cr, sr = math.cos(math.radians(roll)), math.sin(math.radians(roll))
    ry = ((cy, 0, sy), (0, 1, 0), (-sy, 0, cy))
    rx = ((1, 0, 0), (0, cp, -sp), (0, sp, cp))
    rz = ((cr, -sr, 0), (sr, cr, 0), (0, 0, 1))
    return _mul(_mul(ry, rx), rz)


def _mul(a, b):
    return tuple(tuple(sum(a[i][k] * b[k][j] for k in range(3)) for j in range(3)) for i in range(3))


def _app(m, v):
    return tuple(m[i][0] * v[0] + m[i][1] * v[1] + m[i][2] * v[2] for i in range(3))


def _add(a, b, s=1.0):
    return (a[0] + b[0] * s, a[1] + b[1] * s, a[2] + b[2] * s)


def _limb_dir(fwd, out, side):
    """Unit direction of a limb hanging down, swung forward by `fwd` and outward by `out` degrees."""
    f, a = math.radians(fwd), math.radians(out)
    return (side * math.sin(a), -math.cos(a) * math.cos(f), math.cos(a) * math.sin(f))


def skeleton(pose):
    """Joint positions in body space for a pose: a dict name -> (x, y, z)."""
    p = dict(NEUTRAL, **pose)
    root = _rot(p["yaw"], p["pitch"], p["roll"])
    chest = _mul(root, _rot(p["sy"], p["sp"], p["sr"]))
    head = _mul(chest, _rot(p["hy"], p["hp"], p["hr"]))
    pelvis = (p["dx"], HIP_Y + p["dy"], p["dz"])
    j = {"pelvis": pelvis}
    j["neck"] = _add(pelvis, _app(chest, (0, SPINE, 0)))
    j["chest"] = _add(pelvis, _app(chest, (0, SPINE * 0.55, 0)))
    j["head"] = _add(j["neck"], _app(head, (0, HEAD_UP, 0)))
    j["face"] = _add(j["head"], _app(head, (0, -2, 14)))
    j["headBack"] = _add(j["head"], _app(head, (0, 2, -12)))
    j["headTop"] = _add(j["head"], _app(head, (0, 16, 0)))
    j["back"] = _add(j["chest"], _app(chest, (0, 2, -9)))
    j["up_head"] = _app(head, (0, 1, 0))
    j["up_chest"] = _app(chest, (0, 1, 0))
    j["fwd_root"] = _app(root, (0, 0, 1))
    j["up_root"] = _app(root, (0, 1, 0))
    for side, s in (("L", -1), ("R", 1)):
        lift = max(0.0, min(1.0, (p[side.lower() + "sf"] - 90) / 70)) * 5.0   # a raised arm lifts its shoulder
        sh = _add(j["neck"], _app(chest, (s * SHOULDER_X, -SHOULDER_DROP + lift, 0)))
        d1 = _app(chest, _limb_dir(p[side.lower() + "sf"], p[side.lower() + "sa"], s))
        d2 = _app(chest, _limb_dir(p[side.lower() + "sf"] + p[side.lower() + "e"], p[side.lower() + "sa"] * 0.7, s))
        j["shoulder" + side] = sh
        j["elbow" + side] = _add(sh, d1, UPPER_ARM)
        j["wrist" + side] = _add(j["elbow" + side], d2, FOREARM)
        hip = _add(pelvis, _app(root, (s * HIP_X, -2, 0)))
        d3 = _app(root, _limb_dir(p[side.lower() + "hf"], p[side.lower() + "ha"], s))
        d4 = _app(root, _limb_dir(p[side.lower() + "hf"] - p[side.lower() + "k"], p[side.lower() + "ha"], s))
        j["hip" + side] = hip
        j["knee" + side] = _add(hip, d3, THIGH)
        j["ankle" + side] = _add(j["knee" + side], d4, SHIN)
        ft = p[side.lower() + "hf"] - p[side.lower() + "k"] + p[side.lower() + "ft"]
        j["toe" + side] = _add(j["ankle" + side], _app(root, _limb_dir(90 + ft * 0.5 - 0, 0, s)), 7)
    return j


def attach_arms(joints, facing):
    """The joints with each arm raised or lowered so that its shoulder sits where the flat torso
    drawing has it. Seen from above, a shoulder nearer the camera than the neck projects lower, by
    its depth times the elevation; in profile that is 13 units of depth, and the near arm hung a
    hand below the far one, its sleeve under the chin like a second head and its fist over the legs.
    The arm's own swing keeps the elevation's effect."""
    out = dict(joints)
    t = math.radians(facing)
    depth = lambda v: -v[0] * math.sin(t) + v[2] * math.cos(t)
    for side in ("L", "R"):
        lift = (depth(joints["shoulder" + side]) - depth(joints["neck"])) * math.tan(ELEVATION)
        for k in ("shoulder", "elbow", "wrist"):
            x, y, z = joints[k + side]
            out[k + side] = (x, y + lift, z)
    return out


def project(v, facing):
    """Screen position (x right, y down) and depth (larger is nearer) of a body-space point."""
    t = math.radians(facing)
    x = -v[0] * math.cos(t) - v[2] * math.sin(t)
    z = -v[0] * math.sin(t) + v[2] * math.cos(t)
    up = v[1] * math.cos(ELEVATION) - z * math.sin(ELEVATION)
    depth = z   # drawing order: nearness to the camera's plane, not counting the camera's height
    return (x, -up), depth


def project_dir(v, facing):
    (x, y), _ = project(v, facing)
    (x0, y0), _ = project((0, 0, 0), facing)
    return x - x0, y - y0


def bone_transform(a, b, rest_len, facing, up=False, min_scale=0.35):
    """x, y, rotation, stretch that lay a part drawn along +y (or -y when `up`) from joint a to b."""
    (ax, ay), _ = project(a, facing)
    (bx, by), _ = project(b, facing)
    dx, dy = bx - ax, by - ay
    length = math.hypot(dx, dy)
    if up:
        rot = math.degrees(math.atan2(dx, -dy))
    else:
        rot = math.degrees(math.atan2(-dx, dy))
    return ax, ay, rot, max(min_scale, min(1.25, length / rest_len))


def lerp_pose(a, b, t):
    out = {}
    for k in set(a) | set(b):
        va, vb = a.get(k, NEUTRAL.get(k)), b.get(k, NEUTRAL.get(k))
        if isinstance(va, (int, float)) and isinstance(vb, (int, float)):
            out[k] = va + (vb - va) * t
        else:
            out[k] = va if t < 1 else vb
    return out


EASES = {
    "lin": lambda t: t,
    "io": lambda t: t * t * (3 - 2 * t),
    "in": lambda t: t * t,
    "out": lambda t: 1 - (1 - t) * (1 - t),
    "hold": lambda t: 0.0,
}


def sample(keys, frames, loop):
    """Poses for frames 0..frames-1 from keys [(frame, pose, ease)]; a loop returns to its first key."""
    keys = sorted(keys, key=lambda k: k[0])
    if loop:
        keys = keys + [(frames, keys[0][1], "io")]
    out = []
    for f in range(frames):
        prev = max((k for k in keys if k[0] <= f), key=lambda k: k[0])
        later = [k for k in keys if k[0] > f]
        if not later:
            out.append(dict(prev[1]))
            continue
        nxt = later[0]
        t = (f - prev[0]) / (nxt[0] - prev[0])
        ease = prev[2] if len(prev) > 2 else "io"
        out.append(lerp_pose(prev[1], nxt[1], EASES[ease](t)))
    return out
