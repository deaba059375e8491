"""A contact sheet: figures and symbols of the built character art placed in a grid of captioned
cells and rasterised through render.py. The sheets of every module draw on it."""
import os

import anims
import classes
import render as preview

CLUBS = [(0xc8, 0x32, 0x2c), (0x2e, 0x6c, 0xc0)]
CELL_W, CELL_H = 120, 150


class Sheet:
    def __init__(self, assets):
        self.assets = assets
        self.r = preview.Renderer()
        self.cells = []
        self._cache = {}

    def lib(self, rel):
        if rel not in self._cache:
            self._cache[rel] = preview.load_any(os.path.join(self.assets, rel))
        return self._cache[rel]

    def skins_for(self, cls, gender, hero=None):
        ids = [0, gender, classes.skin_id(cls, gender)] + ([hero] if hero else [])
        return [self.lib("sprites/skins/%d.anb" % i) for i in ids]

    def figure(self, col, row, anim, direction, frame, cls, gender, club, hero=None, ball=False, flip=False,
               caption=None):
        a = anims.ANIMS[anim]
        drawn = direction if direction in (2, 3, 4) else {1: 2, 0: 3, 5: 4}[direction]
        lib = self.lib("sprites/bones/%s.anb" % a["file"])
        skin, hair, eyes = (preview.parse_color(c) for c in classes.PREVIEW[cls])
        self.r.skins = self.skins_for(cls, gender, hero)
        self.r.colors = {1: hair, 2: eyes, 3: skin, 4: club, 5: club}
        self.r.ball = ball
        body = self.r.symbol(lib, "%s_%d" % (anim, drawn), frame)
        if direction != drawn:
            body = "<g transform='scale(-1 1)'>%s</g>" % body
        self.place(col, row, body, caption)

    def place(self, col, row, body, caption=None):
        x, y = col * CELL_W + CELL_W / 2, row * CELL_H + CELL_H - 22
        cap = ""
        if caption:
            cap = ("<text x='%g' y='%g' font-family='DejaVu Sans' font-size='9' text-anchor='middle' fill='#3b2418'>"
                   "%s</text>" % (x, row * CELL_H + CELL_H - 6, caption))
        self.cells.append("<g transform='translate(%g %g)'>%s</g>%s" % (x, y, body, cap))

    def save(self, path, cols, rows, scale=1.5):
        svgtext = self.r.document("".join(self.cells), (0, 0, cols * CELL_W, rows * CELL_H), scale, "#e4dbc4")
        preview.rasterise(svgtext, path)
