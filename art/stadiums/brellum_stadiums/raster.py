"""A small software renderer that draws a stadium the way the 3D view does: unlit, the layers
painted one after the other (each with its own depth test), "node-bb" cards as upright pictures
facing the camera, and the orbit camera's lens (pixels = 100 x zoom x size / depth)."""
import math

import numpy as np

LAYERS = ("node-environment", "node-terrain", "node-ground", "node-furniture", "grid", "node-scenery")


class Camera:
    def __init__(self, azimuth=270.0, elevation=30.0, zoom=18.0, centre=(0.0, 0.0), offset=(0.0, 0.0), radius=10000.0):
        self.azimuth, self.elevation, self.zoom = azimuth, elevation, zoom
        self.centre, self.offset, self.radius = centre, offset, radius

    def basis(self):
        a, e = math.radians(self.azimuth), math.radians(self.elevation)
        target = np.array([self.centre[0], 0.0, self.centre[1]])
        eye = target + self.radius * np.array([math.cos(e) * math.cos(a), math.sin(e), math.cos(e) * math.sin(a)])
        fwd = target - eye
        fwd /= np.linalg.norm(fwd)
        right = np.cross([0.0, 1.0, 0.0], fwd)
        right /= np.linalg.norm(right)
        up = np.cross(fwd, right)
        return eye, right, up, fwd


def _texture(material, cache):
    key = id(material)
    if key not in cache:
        img = material.image
        if img.dtype != np.uint8:
            img = (np.clip(img, 0, 1) * 255 + 0.5).astype(np.uint8)
        cache[key] = img.astype(np.float32) / 255.0
    return cache[key]


class Renderer:
    def __init__(self, width=1024, height=600, near=20.0):
        """width and height other than 1024 x 600 scale the lens with them, so the picture is the
        same, smaller or larger."""
        self.w, self.h, self.near = width, height, near
        self.scale = width / 1024.0
        self.cache = {}

    def render(self, model, cam, grid=None):
        self.img = np.zeros((self.h, self.w, 3), np.float32)
        self.img[:] = (1.0, 0.0, 1.0)  # magenta shows any hole in the world
        eye, right, up, fwd = cam.basis()
        self.eye, self.basis_m = eye, np.stack([right, up, fwd])
        self.f = 100.0 * cam.zoom * self.scale
        self.cx = self.w / 2 + cam.offset[0] * self.scale
        self.cy = self.h / 2 + cam.offset[1] * self.scale
        for layer in LAYERS:
            self.z = np.full((self.h, self.w), np.inf, np.float32)
            if layer == "grid":
                if grid is not None:
                    self._mesh(grid, (0.0, 0.0, 0.0))
                continue
            for g in model.groups:
                if not g.name.startswith(layer):
                    continue
                for child in g.children:
                    if child.mesh is None:
                        continue
                    if child.name.startswith("node-bb"):
                        self._billboard(child)
                    else:
                        self._mesh(child.mesh, child.translation)
        return np.clip(self.img, 0, 1)

    def _view(self, pts):
        return (np.asarray(pts, np.float64) - self.eye) @ self.basis_m.T

    def _billboard(self, node):
        pos = np.asarray(node.mesh.positions)
        height = pos[:, 2].max() - pos[:, 2].min()
        v = self._view([node.translation])[0]
        if v[2] <= self.near:
            return
        tex = _texture(node.mesh.material, self.cache)
        th, tw = tex.shape[:2]
        hp = self.f * height / v[2]
        wp = hp * tw / th
        sx = self.cx + self.f * v[0] / v[2]
        sy = self.cy - self.f * v[1] / v[2]
        x0, x1 = int(max(0, sx - wp / 2)), int(min(self.w, sx + wp / 2 + 1))
        y0, y1 = int(max(0, sy - hp / 2)), int(min(self.h, sy + hp / 2 + 1))
        if x0 >= x1 or y0 >= y1:
            return
        ys, xs = np.mgrid[y0:y1, x0:x1].astype(np.float32) + 0.5
        tu = ((xs - (sx - wp / 2)) / wp * tw).astype(int).clip(0, tw - 1)
        tv = ((ys - (sy - hp / 2)) / hp * th).astype(int).clip(0, th - 1)
        self._write(slice(y0, y1), slice(x0, x1), tex[tv, tu], np.full(xs.shape, v[2], np.float32))

    def _write(self, sy, sx, texel, depth, mask=None):
        a = texel[..., 3]
        zreg = self.z[sy, sx]
        ok = (depth < zreg) & (a > 0.02)
        if mask is not None:
            ok &= mask
        if not ok.any():
            return
        reg = self.img[sy, sx]
        aa = np.where(ok, a, 0.0)[..., None]
        reg[:] = reg * (1 - aa) + texel[..., :3] * aa
        zreg[:] = np.where(ok & (a > 0.5), depth, zreg)

    def _mesh(self, mesh, translation):
        if not mesh.tris:
            return
        tex = _texture(mesh.material, self.cache)
        pos = np.asarray(mesh.positions) + np.asarray(translation)
        view = self._view(pos)
        uv = np.asarray(mesh.uvs)
        tris = np.asarray(mesh.tris)
        vz = view[tris][:, :, 2]
        for ti in range(len(tris)):
            zs = vz[ti]
            if (zs <= self.near).all():
                continue
            idx = tris[ti]
            poly = [(view[i], uv[i]) for i in idx]
            if (zs <= self.near).any():
                poly = self._clip(poly)
                if len(poly) < 3:
                    continue
            for k in range(1, len(poly) - 1):
                self._tri(poly[0], poly[k], poly[k + 1], tex, mesh.material.repeat)

    def _clip(self, poly):
        out = []
        n = len(poly)
        for i in range(n):
            (pa, ua), (pb, ub) = poly[i], poly[(i + 1) % n]
            ina, inb = pa[2] > self.near, pb[2] > self.near
            if ina:
                out.append((pa, ua))
            if ina != inb:
                t = (self.near - pa[2]) / (pb[2] - pa[2])
                out.append((pa + (pb - pa) * t, ua + (ub - ua) * t))
        return out

    def _tri(self, a, b, c, tex, repeat):
        ps = np.array([a[0], b[0], c[0]])
        uvs = np.array([a[1], b[1], c[1]])
        iz = 1.0 / ps[:, 2]
        sx = self.cx + self.f * ps[:, 0] * iz
        sy = self.cy - self.f * ps[:, 1] * iz
        x0, x1 = max(0, int(math.floor(sx.min()))), min(self.w, int(math.ceil(sx.max())) + 1)
        y0, y1 = max(0, int(math.floor(sy.min()))), min(self.h, int(math.ceil(sy.max())) + 1)
        if x0 >= x1 or y0 >= y1:
            return
        area = (sx[1] - sx[0]) * (sy[2] - sy[0]) - (sx[2] - sx[0]) * (sy[1] - sy[0])
        if abs(area) < 1e-9:
            return
        ys, xs = np.mgrid[y0:y1, x0:x1].astype(np.float64) + 0.5
        w0 = ((sx[1] - xs) * (sy[2] - ys) - (sx[2] - xs) * (sy[1] - ys)) / area
        w1 = ((sx[2] - xs) * (sy[0] - ys) - (sx[0] - xs) * (sy[2] - ys)) / area
        w2 = 1.0 - w0 - w1
        inside = (w0 >= -1e-7) & (w1 >= -1e-7) & (w2 >= -1e-7)
        if not inside.any():
            return
        izp = w0 * iz[0] + w1 * iz[1] + w2 * iz[2]
        depth = 1.0 / np.maximum(izp, 1e-12)
        u = (w0 * uvs[0, 0] * iz[0] + w1 * uvs[1, 0] * iz[1] + w2 * uvs[2, 0] * iz[2]) * depth
        v = (w0 * uvs[0, 1] * iz[0] + w1 * uvs[1, 1] * iz[1] + w2 * uvs[2, 1] * iz[2]) * depth
        th, tw = tex.shape[:2]
        if repeat:
            u, v = u % 1.0, v % 1.0
        else:
            u, v = np.clip(u, 0, 0.99999), np.clip(v, 0, 0.99999)
        tu = (u * tw).astype(int).clip(0, tw - 1)
        tv = ((1.0 - v) * th).astype(int).clip(0, th - 1)
        self._write(slice(y0, y1), slice(x0, x1), tex[tv, tu], depth.astype(np.float32), inside)
