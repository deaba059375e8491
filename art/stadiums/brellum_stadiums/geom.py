"""Scene description of a stadium: materials, meshes, nodes, and the primitives that build them.

Coordinates are the 3D view's own: y up, the field on the x-z plane at y = 0, x along the field's
length, the usual match camera on the -z side. Texture v runs upwards (0 is the bottom row), as in
the model file. Every face is wound so that, read in the file's right-handed sense, it turns
counter-clockwise around its outward normal.
"""
import math

import numpy as np

LIGHT = np.array([-0.55, 0.75, -0.35]) / np.linalg.norm([-0.55, 0.75, -0.35])


class Material:
    """A bitmap material. Names beginning with "repeat-" tile their texture.

    A toned material's picture holds three bands (highlight on top, base, shadow at the bottom);
    each face takes the band that suits the way it faces the light."""

    def __init__(self, name, image, toned=False):
        self.name = name
        self.image = image
        self.toned = toned

    @property
    def repeat(self):
        return self.name.startswith("repeat-")

    @property
    def file(self):
        return self.name + ".png"


class Mesh:
    def __init__(self, material):
        self.material = material
        self.positions = []
        self.uvs = []
        self.tris = []

    def __len__(self):
        return len(self.tris)

    def _vertex(self, p, uv):
        self.positions.append(tuple(float(c) for c in p))
        self.uvs.append((float(uv[0]), float(uv[1])))
        return len(self.positions) - 1

    def tri(self, pts, uvs, normal=None):
        a, b, c = (np.asarray(p, float) for p in pts)
        if np.linalg.norm(np.cross(b - a, c - a)) < 1e-6:
            return  # a collapsed corner, as at the centre of a disc
        if normal is not None and np.dot(np.cross(b - a, c - a), normal) < 0:
            pts, uvs = [pts[0], pts[2], pts[1]], [uvs[0], uvs[2], uvs[1]]
        self.tris.append(tuple(self._vertex(p, uv) for p, uv in zip(pts, uvs)))

    def band(self, normal):
        if not self.material.toned:
            return 0.0, 1.0
        d = float(np.dot(np.asarray(normal, float) / max(1e-9, np.linalg.norm(normal)), LIGHT))
        if d > 0.5:
            return 2 / 3, 1 / 3
        if d > 0.05:
            return 1 / 3, 1 / 3
        return 0.0, 1 / 3

    def face(self, bl, br, tr, tl, uv=(0, 0, 1, 1), normal=None, band=None):
        """A quad from its bottom-left, bottom-right, top-right and top-left corners as seen from
        its front; uv is (u0, v0, u1, v1) over those corners, within the face's tone band."""
        pts = [np.asarray(p, float) for p in (bl, br, tr, tl)]
        if normal is None:
            normal = np.cross(pts[1] - pts[0], pts[3] - pts[0])
        b0, bh = band if band is not None else self.band(normal)
        u0, v0, u1, v1 = uv
        eps = 0.004 if self.material.toned else 0.0
        v0, v1 = b0 + eps + v0 * (bh - 2 * eps), b0 + eps + v1 * (bh - 2 * eps)
        uvs = [(u0, v0), (u1, v0), (u1, v1), (u0, v1)]
        self.tri(pts[:3], uvs[:3], normal)
        self.tri([pts[0], pts[2], pts[3]], [uvs[0], uvs[2], uvs[3]], normal)

    def box(self, x0, y0, z0, x1, y1, z1, side_uv=(0, 0, 1, 1), top_uv=None, faces="tnsew", world=None):
        """An axis-aligned box without its bottom. faces: t(op), n(+z), s(-z), e(+x), w(-x).
        With `world` set, u is measured in texture repeats of that many units (tiling materials)."""
        top_uv = top_uv or side_uv

        def u(length):
            return (side_uv[0], side_uv[1], side_uv[0] + length / world, side_uv[3]) if world else side_uv

        if "s" in faces:
            self.face((x0, y0, z0), (x1, y0, z0), (x1, y1, z0), (x0, y1, z0), u(x1 - x0), (0, 0, -1))
        if "n" in faces:
            self.face((x1, y0, z1), (x0, y0, z1), (x0, y1, z1), (x1, y1, z1), u(x1 - x0), (0, 0, 1))
        if "w" in faces:
            self.face((x0, y0, z1), (x0, y0, z0), (x0, y1, z0), (x0, y1, z1), u(z1 - z0), (-1, 0, 0))
        if "e" in faces:
            self.face((x1, y0, z0), (x1, y0, z1), (x1, y1, z1), (x1, y1, z0), u(z1 - z0), (1, 0, 0))
        if "t" in faces:
            self.face((x0, y1, z0), (x1, y1, z0), (x1, y1, z1), (x0, y1, z1), top_uv, (0, 1, 0))

    def prism(self, cx, cz, r, y0, y1, sides, side_uv=(0, 0, 1, 1), top_uv=None, r_top=None, phase=0.0, cap=True):
        """An upright prism (or frustum with r_top) of `sides` faces around (cx, cz)."""
        r_top = r if r_top is None else r_top
        u0, v0, u1, v1 = side_uv
        for i in range(sides):
            a0 = phase + 2 * math.pi * i / sides
            a1 = phase + 2 * math.pi * (i + 1) / sides
            p = lambda a, rr, y: (cx + rr * math.cos(a), y, cz + rr * math.sin(a))
            am = (a0 + a1) / 2
            n = (math.cos(am), (r - r_top) / max(1e-6, y1 - y0), math.sin(am))
            uu0 = u0 + (u1 - u0) * i / sides
            uu1 = u0 + (u1 - u0) * (i + 1) / sides
            if r_top > 1e-6:
                self.face(p(a1, r, y0), p(a0, r, y0), p(a0, r_top, y1), p(a1, r_top, y1), (uu0, v0, uu1, v1), n)
            else:
                b0, bh = self.band(n)
                vv0, vv1 = b0 + v0 * bh, b0 + v1 * bh
                self.tri([p(a1, r, y0), p(a0, r, y0), (cx, y1, cz)], [(uu0, vv0), (uu1, vv0), ((uu0 + uu1) / 2, vv1)], n)
        if cap and r_top > 1e-6:
            tu = top_uv or side_uv
            b0, bh = self.band((0, 1, 0))
            mid = ((tu[0] + tu[2]) / 2, b0 + (tu[1] + tu[3]) / 2 * bh)
            for i in range(sides):
                a0 = phase + 2 * math.pi * i / sides
                a1 = phase + 2 * math.pi * (i + 1) / sides
                q = lambda a: (cx + r_top * math.cos(a), y1, cz + r_top * math.sin(a))
                quv = lambda a: (mid[0] + 0.5 * (tu[2] - tu[0]) * math.cos(a), mid[1] + 0.5 * (tu[3] - tu[1]) * bh * math.sin(a))
                self.tri([(cx, y1, cz), q(a0), q(a1)], [mid, quv(a0), quv(a1)], (0, 1, 0))

    def gable(self, x0, x1, z0, z1, y0, y1, roof_uv=(0, 0, 1, 1), end_uv=(0, 0, 1, 1), overhang=0.0, world=None):
        """A pitched roof running along x over the box x0..x1, z0..z1, eaves at y0, ridge at y1."""
        zm = (z0 + z1) / 2
        x0o, x1o = x0 - overhang, x1 + overhang
        z0o, z1o = z0 - overhang, z1 + overhang
        y0o = y0 - overhang * (y1 - y0) / max(1e-6, zm - z0)
        ru = (roof_uv[0], roof_uv[1], roof_uv[0] + (x1o - x0o) / world, roof_uv[3]) if world else roof_uv
        self.face((x0o, y0o, z0o), (x1o, y0o, z0o), (x1o, y1, zm), (x0o, y1, zm), ru, (0, zm - z0, -(y1 - y0)))
        self.face((x1o, y0o, z1o), (x0o, y0o, z1o), (x0o, y1, zm), (x1o, y1, zm), ru, (0, zm - z0, (y1 - y0)))
        for x, n in ((x0, (-1, 0, 0)), (x1, (1, 0, 0))):
            b0, bh = self.band(n)
            e = end_uv
            self.tri(
                [(x, y0, z0), (x, y0, z1), (x, y1, zm)],
                [(e[0], b0 + e[1] * bh), (e[2], b0 + e[1] * bh), ((e[0] + e[2]) / 2, b0 + e[3] * bh)],
                n,
            )

    def sprite(self, cx, cy, cz, w, h, uv=(0, 0, 1, 1), facing=(0, 0, -1)):
        """An upright picture card facing `facing` (a horizontal direction)."""
        fx, fz = facing[0], facing[2]
        n = math.hypot(fx, fz)
        rx, rz = -fz / n, fx / n  # to the right of a viewer looking at the card's front
        bl = (cx - rx * w / 2, cy, cz - rz * w / 2)
        br = (cx + rx * w / 2, cy, cz + rz * w / 2)
        self.face(bl, br, (br[0], cy + h, br[2]), (bl[0], cy + h, bl[2]), uv, (fx, 0, fz), band=(0.0, 1.0))


class Node:
    def __init__(self, name, mesh=None, translation=(0.0, 0.0, 0.0), children=None):
        self.name = name
        self.mesh = mesh
        self.translation = tuple(float(c) for c in translation)
        self.children = children or []


class Model:
    """A stadium: top-level groups whose names select the 3D view's layers."""

    PREFIXES = ("node-environment", "node-terrain", "node-ground", "node-furniture", "node-scenery")

    def __init__(self, name):
        self.name = name
        self.groups = []
        self._builders = {}
        self._count = {}

    def group(self, name):
        for g in self.groups:
            if g.name == name:
                return g
        if not name.startswith(self.PREFIXES):
            raise ValueError(f"group {name} selects no layer")
        g = Node(name)
        self.groups.append(g)
        return g

    def mesh(self, group, material, label=None):
        """The builder of one mesh of a group and material, made on first use."""
        key = (group, material.name, label)
        if key not in self._builders:
            m = Mesh(material)
            self._builders[key] = m
            base = f"{label or material.name}"
            n = self._count.get(base, 0) + 1
            self._count[base] = n
            self.group(group).children.append(Node(f"{base}-{n:02d}" if n > 1 else base, m))
        return self._builders[key]

    def billboard(self, group, material, name, x, y, z, height):
        """A picture shown upright and facing the camera, centred on (x, y, z), `height` tall.
        It is modelled as a flat card whose extent along z is that height."""
        img_h, img_w = material.image.shape[:2]
        width = height * img_w / img_h
        m = Mesh(material)
        m.face((-width / 2, 0, -height / 2), (width / 2, 0, -height / 2), (width / 2, 0, height / 2),
               (-width / 2, 0, height / 2), (0, 0, 1, 1), (0, 1, 0), band=(0.0, 1.0))
        n = self._count.get(name, 0) + 1
        self._count[name] = n
        self.group(group).children.append(Node(f"node-bb-{name}-{n:02d}", m, (x, y, z)))

    def materials(self):
        seen = {}
        for node in self.walk():
            if node.mesh is not None:
                seen[node.mesh.material.name] = node.mesh.material
        return list(seen.values())

    def walk(self):
        stack = list(reversed(self.groups))
        while stack:
            n = stack.pop()
            yield n
            stack.extend(reversed(n.children))

    def triangle_count(self):
        return sum(len(n.mesh) for n in self.walk() if n.mesh is not None)
