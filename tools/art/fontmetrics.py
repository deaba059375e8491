"""Glyph advances and line metrics read straight from the TrueType files, so that previews and
generators can measure and wrap text as the client will (within a pixel or so). Standard library only."""

from __future__ import annotations

import functools
import shutil
import struct
import subprocess

FAMILIES = {"body": "DejaVu Sans", "mono": "DejaVu Sans Mono", "display": "Leckerli One"}


@functools.lru_cache(maxsize=None)
def font_file(family: str, bold: bool = False, italic: bool = False) -> str | None:
    if not shutil.which("fc-match"):
        return None
    pattern = family + (":bold" if bold else "") + (":italic" if italic else "")
    out = subprocess.run(["fc-match", "-f", "%{file}", pattern], capture_output=True, text=True)
    return out.stdout.strip() or None


class Font:
    def __init__(self, path: str):
        with open(path, "rb") as f:
            self.data = f.read()
        d = self.data
        num = struct.unpack(">H", d[4:6])[0]
        self.tables = {}
        for i in range(num):
            tag, _sum, off, length = struct.unpack(">4sIII", d[12 + 16 * i: 28 + 16 * i])
            self.tables[tag.decode("latin-1")] = (off, length)
        head = self.tables["head"][0]
        self.upem = struct.unpack(">H", d[head + 18: head + 20])[0]
        hhea = self.tables["hhea"][0]
        self.ascent, self.descent, self.gap = struct.unpack(">hhh", d[hhea + 4: hhea + 10])
        self.n_hmetrics = struct.unpack(">H", d[hhea + 34: hhea + 36])[0]
        self.cmap = self._cmap()

    def _cmap(self):
        d = self.data
        base = self.tables["cmap"][0]
        count = struct.unpack(">H", d[base + 2: base + 4])[0]
        for i in range(count):
            plat, enc, off = struct.unpack(">HHI", d[base + 4 + 8 * i: base + 12 + 8 * i])
            sub = base + off
            if (plat, enc) in ((3, 1), (0, 3)) and struct.unpack(">H", d[sub: sub + 2])[0] == 4:
                return self._format4(sub)
        return {}

    def _format4(self, sub):
        d = self.data
        segx2 = struct.unpack(">H", d[sub + 6: sub + 8])[0]
        ends = sub + 14
        starts = ends + segx2 + 2
        deltas = starts + segx2
        ranges = deltas + segx2
        out = {}
        for s in range(segx2 // 2):
            end, start = (struct.unpack(">H", d[p + 2 * s: p + 2 * s + 2])[0] for p in (ends, starts))
            delta, rng = (struct.unpack(">H", d[p + 2 * s: p + 2 * s + 2])[0] for p in (deltas, ranges))
            for c in range(start, min(end, 0xFFFE) + 1):
                if rng == 0:
                    g = (c + delta) & 0xFFFF
                else:
                    at = ranges + 2 * s + rng + 2 * (c - start)
                    g = struct.unpack(">H", d[at: at + 2])[0]
                    if g:
                        g = (g + delta) & 0xFFFF
                out[c] = g
        return out

    def advance(self, glyph: int) -> int:
        base = self.tables["hmtx"][0]
        i = min(glyph, self.n_hmetrics - 1)
        return struct.unpack(">H", self.data[base + 4 * i: base + 4 * i + 2])[0]


@functools.lru_cache(maxsize=None)
def load(font: str, bold: bool = False, italic: bool = False) -> Font | None:
    path = font_file(FAMILIES.get(font, font), bold, italic)
    return Font(path) if path else None


def text_width(text: str, font: str, size: float, bold=False, italic=False, letter_spacing=0.0) -> float:
    f = load(font, bold, italic)
    if f is None:
        return len(text) * size * 0.6
    units = sum(f.advance(f.cmap.get(ord(ch), 0)) for ch in text)
    return units * size / f.upem + letter_spacing * len(text)


def line_metrics(font: str, size: float, bold=False, italic=False):
    """(ascent, descent, line height) in pixels; descent is positive."""
    f = load(font, bold, italic)
    if f is None:
        return size * 0.93, size * 0.24, size * 1.17
    scale = size / f.upem
    return f.ascent * scale, -f.descent * scale, (f.ascent - f.descent + f.gap) * scale


def wrap(text: str, width: float, font: str, size: float, bold=False, italic=False, letter_spacing=0.0):
    """Lines of a text broken at spaces to fit a width; a word longer than the width stands alone."""
    lines = []
    for para in text.split("\n"):
        line = ""
        for word in para.split(" "):
            trial = word if not line else line + " " + word
            if line and text_width(trial, font, size, bold, italic, letter_spacing) > width:
                lines.append(line)
                line = word
            else:
                line = trial
        lines.append(line)
    return lines
