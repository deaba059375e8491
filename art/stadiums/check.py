#!/usr/bin/env python3
"""Checks the built stadiums as the client will read them.

    check.py ASSETS_DIR

For every stadium: assimp loads the model; the root's children are groups whose names select a
layer; the names survive loading; each "node-bb" picture is a flat card with a bitmap material
and a height; every texture the model names exists; textures that do not tile stay within 0..1;
ground faces are wound facing up; no id is used twice; nothing tall stands between the match
camera and the field. The grid texture must be clear inside a cell and drawn on the cell borders.
The ball library exports the free, shadow and carried balls. Prints "N passed, N failed" and exits
non-zero on any failure."""
import os
import re
import subprocess
import sys
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from brellum_stadiums import png, themes  # noqa: E402
from brellum_stadiums.geom import Model  # noqa: E402

NS = {"c": "http://www.collada.org/2005/11/COLLADASchema"}


def assimp_tree(path):
    out = subprocess.run(["assimp", "info", path, "-v"], capture_output=True, text=True, check=False)
    if out.returncode != 0:
        raise AssertionError(f"assimp could not load {path}: {out.stderr.strip()[:200]}")
    tree = out.stdout.split("Node hierarchy:", 1)[1]
    nodes = []
    for line in tree.splitlines():
        m = re.match(r"^([│├└╴ ]*)([^\s│├└╴].*?)(?: \(mesh [\d, ]+\))?$", line)
        if m and not m.group(2).startswith("T:"):
            depth = len(m.group(1)) // 2
            nodes.append((depth, m.group(2).strip()))
    return nodes


def check_model(folder):
    path = os.path.join(folder, "model.dae")
    nodes = assimp_tree(path)
    top = [name for depth, name in nodes if depth == 1]
    assert top, "no groups under the root"
    for name in top:
        assert name.startswith(Model.PREFIXES), f"root child {name} selects no layer"
    for prefix in ("node-environment", "node-terrain", "node-ground", "node-furniture", "node-scenery"):
        assert any(n.startswith(prefix) for n in top), f"no {prefix} group"
    doc = ET.parse(path).getroot()
    ids = [e.get("id") for e in doc.iter() if e.get("id")]
    assert len(ids) == len(set(ids)), "an id is used twice in the document"
    written = [n.get("name") for n in doc.iterfind(".//c:visual_scene//c:node", NS)]
    loaded = [name for _, name in nodes[1:]]
    assert sorted(written) == sorted(loaded), "node names changed on loading"
    images = {i.get("id"): i.find("c:init_from", NS).text for i in doc.iterfind(".//c:image", NS)}
    for file in images.values():
        assert os.path.isfile(os.path.join(folder, file)), f"missing texture {file}"
    geometries = {g.get("id"): g for g in doc.iterfind(".//c:geometry", NS)}
    bound = {}
    for inst in doc.iterfind(".//c:instance_geometry", NS):
        bound[inst.get("url").lstrip("#")] = inst.find(".//c:instance_material", NS).get("target").lstrip("#")
    for gid, geo in geometries.items():
        if bound.get(gid, "").startswith("repeat-"):  # material ids begin with their names
            continue
        uv = [float(v) for v in geo.find(f".//c:float_array[@id='{gid}-uv-array']", NS).text.split()]
        assert min(uv) > -0.001 and max(uv) < 1.001, f"{gid}: a texture that does not tile is addressed outside 0..1"
    for group in doc.find(".//c:visual_scene", NS).findall("c:node", NS):
        if not group.get("name").startswith(("node-ground", "node-terrain-land")):
            continue
        for inst in group.iterfind(".//c:instance_geometry", NS):
            geo = geometries[inst.get("url").lstrip("#")]
            pos = [float(v) for v in geo.find(".//c:float_array", NS).text.split()]
            idx = [int(v) for v in geo.find(".//c:p", NS).text.split()]
            for t in range(0, len(idx), 3):
                a, b, c = (pos[3 * i : 3 * i + 3] for i in idx[t : t + 3])
                u = [b[k] - a[k] for k in range(3)]
                v = [c[k] - a[k] for k in range(3)]
                assert u[2] * v[0] - u[0] * v[2] > 0, f"{inst.get('url')}: a ground face is wound facing down"
    cards = 0
    for group in doc.find(".//c:visual_scene", NS).findall("c:node", NS):
        for child in group.findall("c:node", NS):
            if not child.get("name").startswith("node-bb"):
                continue
            cards += 1
            inst = child.find("c:instance_geometry", NS)
            assert inst is not None, f"{child.get('name')} has no mesh"
            target = inst.find(".//c:instance_material", NS).get("target").lstrip("#")
            material = next((m for m in doc.iterfind(".//c:material", NS) if m.get("id") == target), None)
            assert material is not None, f"{child.get('name')}: no material"
            effect = material.find("c:instance_effect", NS).get("url").lstrip("#")
            assert doc.find(f".//c:effect[@id='{effect}']//c:diffuse/c:texture", NS) is not None, f"{child.get('name')}: no bitmap material"
            floats = [float(v) for v in geometries[inst.get("url").lstrip("#")].find(".//c:float_array", NS).text.split()]
            zs = floats[2::3]
            assert max(zs) - min(zs) > 1, f"{child.get('name')} has no height"
    check_camera_side(doc, geometries)
    return cards


# The match camera stands on the -z side: beyond the pitch's near edge, nothing may rise so high
# that a close view of play near that edge looks through it.
NEAR_EDGE_Z = -2100
TALL = 2500


def check_camera_side(doc, geometries):
    for group in doc.find(".//c:visual_scene", NS).findall("c:node", NS):
        if not group.get("name").startswith(("node-furniture", "node-scenery")):
            continue
        for child in group.findall("c:node", NS):
            inst = child.find("c:instance_geometry", NS)
            if inst is None:
                continue
            move = child.find("c:translate", NS)
            tx, ty, tz = (float(v) for v in move.text.split()) if move is not None else (0.0, 0.0, 0.0)
            pos = [float(v) for v in geometries[inst.get("url").lstrip("#")].find(".//c:float_array", NS).text.split()]
            card = child.get("name").startswith("node-bb")  # a card's height runs along its z
            for i in range(0, len(pos), 3):
                _, y, z = pos[i : i + 3]
                top, depth = (ty + z, tz) if card else (ty + y, tz + z)
                assert not (depth < NEAR_EDGE_Z and top > TALL), (
                    f"{child.get('name')} rises to {top:.0f} on the camera's side, at z {depth:.0f}")


def check_grid(assets):
    img = png.read_png(os.path.join(assets, "textures", "grid", "simple.png"))
    h, w = img.shape[:2]
    alpha = lambda u, v: img[min(h - 1, int((1 - v) * h)), min(w - 1, int(u * w)), 3]
    assert alpha(1 / 3, 0.5) == 0, "a cell centre is not clear"
    assert alpha(5 / 6, 0.02) == 0 and alpha(5 / 6, 0.98) == 0, "the next row's centre is not clear"
    assert alpha(1 / 3, 0.0) > 100 and alpha(1 / 3, 0.999) > 100, "no border between neighbours of a row"


def check_ball(assets):
    import json

    with open(os.path.join(assets, "sprites", "brellball.lib"), encoding="utf-8") as f:
        lib = json.load(f)
    wanted = ["ball", "shadow"] + [f"brellballe_{d}" for d in range(8)]
    for name in wanted:
        assert name in lib["symbols"], f"the ball library lacks {name}"
        for layer in lib["symbols"][name]["layers"]:
            for key in layer["keys"]:
                assert key.get("shape") in lib["shapes"], f"{name} names a missing shape"


def main(argv):
    assets = argv[1]
    passed = failed = 0
    cases = [(f"stadium {n}", lambda n=n: check_model(os.path.join(assets, "models", "stadiums", themes.load(n).FOLDER))) for n in themes.STADIUMS]
    cases.append(("grid texture", lambda: check_grid(assets)))
    cases.append(("ball library", lambda: check_ball(assets)))
    for label, run in cases:
        try:
            run()
            passed += 1
        except (AssertionError, OSError) as e:
            failed += 1
            print(f"FAILED {label}: {e}")
    print(f"{passed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
