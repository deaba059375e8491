"""The tutorial's creature: a woolly, horned grazer on four legs, drawn in its own colours (its look
has no skins). Same projection as the characters, its own small skeleton and parts."""
import math

import rig
import svg
from part import Part, crescent, ellipse_points
from svg import BONE, INK, WHITE, blob, capsule, circle, ellipse, poly

WOOL, WOOL_DARK, HIDE, HORN = "#efe6d2", "#cbbf9f", "#6b4a3a", "#d8b878"
NEUTRAL = dict(dy=0.0, pitch=0.0, neck=0.0, jaw=0.0, tail=0.0, fl=0.0, fr=0.0, bl=0.0, br=0.0,
               flk=0.0, frk=0.0, blk=0.0, brk=0.0, roll=0.0)
BODY_Y, LEG_A, LEG_B = 22.0, 8.0, 8.0


def skeleton(pose):
    p = dict(NEUTRAL, **pose)
    root = rig._rot(0, p["pitch"], p["roll"])
    c = (0.0, BODY_Y + p["dy"], 0.0)
    j = {"body": c}
    j["neck"] = rig._add(c, rig._app(root, (0, 6, 13)))
    head = rig._mul(root, rig._rot(0, p["neck"], 0))
    j["head"] = rig._add(j["neck"], rig._app(head, (0, 5, 8)))
    j["up_head"] = rig._app(head, (0, 1, 0))
    j["tail"] = rig._add(c, rig._app(root, (0, 5, -15)))
    j["up_root"] = rig._app(root, (0, 1, 0))
    for name, x, z in (("fl", -6, 10), ("fr", 6, 10), ("bl", -6, -10), ("br", 6, -10)):
        hip = rig._add(c, rig._app(root, (x, -3, z)))
        d1 = rig._limb_dir(p[name], 0, 1)
        d2 = rig._limb_dir(p[name] - p[name + "k"] * (1 if name[0] == "b" else -1), 0, 1)
        j[name + "0"] = hip
        j[name + "1"] = rig._add(hip, d1, LEG_A)
        j[name + "2"] = rig._add(j[name + "1"], d2, LEG_B)
    return j


def parts():
    out = []
    for view in ("F", "S", "B"):
        body = Part("mBody_" + view, (-34, -26, 68, 48))
        rx = {"F": 17, "S": 22, "B": 17}[view]
        pts = ellipse_points(0, 0, rx, 14, 14, lambda a: 1 + 0.07 * math.sin(7 * a))
        body.fill(WOOL, blob(pts))
        body.shade(crescent(pts, 13, 6, 3, 4))
        body.light(ellipse(-rx * 0.4, -8, rx * 0.35, 3, -10))
        for k in range(5):
            body.line("M%s %s q2 -3 4 0" % (svg.f(-rx * 0.6 + k * rx * 0.3), svg.f(-2 + (k % 2) * 4)), 0.9, WOOL_DARK)
        out.append(body)
        head = Part("mHead_" + view, (-24, -26, 48, 44))
        if view != "B":
            snout = (-9, 4) if view == "S" else (-5, 4)
            h = [(-6, -9), (6, -9), (9, 0), (6, 8), (snout[0], snout[1] + 6), (snout[0] - 5, snout[1]), (-9, -2)]
            head.fill(HIDE, blob(h))
            head.shade(crescent(h, 2, 4, 2, 2))
            for ex in ((-7, 1) if view == "F" else (-3,)):
                head.fill(WHITE, ellipse(ex, -2, 2.6, 3.2))
                head.raw("<g fill='%s'>%s</g>" % (INK, circle(ex - 0.6, -1.6, 1.5)))
            head.raw("<g fill='%s'>%s</g>" % (INK, ellipse(snout[0] - 3, snout[1] + 1, 1.1, 0.8)))
        else:
            head.fill(HIDE, blob(ellipse_points(0, 0, 8, 8, 10)))
        tuft = ellipse_points(1, -9, 8, 4, 10, lambda a: 1 + 0.15 * math.sin(6 * a))
        head.fill(WOOL, blob(tuft))
        for s in ((-1, 1) if view != "S" else (1,)):
            horn = [(s * 4, -8), (s * 12, -13), (s * 16, -6), (s * 13, 1), (s * 10, -4), (s * 11, -8)]
            head.fill(HORN, blob(horn))
            head.shade(crescent(horn, 2, 4, s, 1))
        out.append(head)
        tail = Part("mTail_" + view, (-12, -12, 24, 24))
        tail.fill(WOOL, circle(0, 0, 5.5))
        out.append(tail)
    for leg in ("fl", "fr", "bl", "br"):
        a = Part("mLegA_" + leg, (-8, -4, 16, 16))
        a.fill(WOOL if leg[0] == "b" else WOOL_DARK, capsule(0, LEG_A, 4.2, 3.2))
        out.append(a)
        b = Part("mLegB_" + leg, (-8, -4, 16, 18))
        b.fill(HIDE, capsule(0, LEG_B, 2.6, 2.4))
        b.fill(INK, svg.rbox(-3, LEG_B - 1, 3, LEG_B + 2.2, 1.2))
        out.append(b)
    return out


def frame_items(pose, view, facing):
    j = skeleton(pose)
    out = []

    def put(name, depth, x, y, rot=0.0, sy=1.0):
        key = {"symbol": name, "name": name, "x": round(x, 1), "y": round(y, 1)}
        if abs(rot) > 0.05:
            key["rotation"] = round(rot, 1)
        if abs(sy - 1) > 0.005:
            key["scaleY"] = round(sy, 3)
        out.append((depth, name, key))
    (bx, by), bd = rig.project(j["body"], facing)
    ux, uy = rig.project_dir(j["up_root"], facing)
    put("mBody_" + view, bd, bx, by, math.degrees(math.atan2(ux, -uy)))
    (hx, hy), hd = rig.project(j["head"], facing)
    ux, uy = rig.project_dir(j["up_head"], facing)
    put("mHead_" + view, hd + 4, hx, hy, math.degrees(math.atan2(ux, -uy)))
    (tx, ty), td = rig.project(j["tail"], facing)
    put("mTail_" + view, td - 2 + pose.get("tail", 0) * 0.0, tx + pose.get("tail", 0) * 0.1, ty)
    for leg in ("fl", "fr", "bl", "br"):
        x, y, r, s = rig.bone_transform(j[leg + "0"], j[leg + "1"], LEG_A, facing)
        _, d = rig.project(j[leg + "1"], facing)
        put("mLegA_" + leg, d - 6, x, y, r, s)
        x, y, r, s = rig.bone_transform(j[leg + "1"], j[leg + "2"], LEG_B, facing)
        _, d = rig.project(j[leg + "2"], facing)
        put("mLegB_" + leg, d - 6.1, x, y, r, s)
    return out
