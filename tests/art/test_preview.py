"""The preview draws what the client would: placement, nesting, colour transforms, alpha, masks,
filters and text, at the scale asked for."""

import os
import subprocess
import sys
import tempfile
import unittest

import fixture
from pngread import read_rgba

PREVIEW = os.path.join(fixture.SOURCE, "tools", "art", "preview.py")

LIB = {
    "format": "brellum-art/1",
    "name": "look",
    "shapes": {"red": {"svg": fixture.SQUARE}, "edged": {"svg": (
        "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 40 40'><rect width='40' height='40' fill='#0000FF'/>"
        "<rect width='8' height='40' fill='#FF0000'/></svg>")}},
    "symbols": {
        "Red": {"base": "Sprite", "layers": [{"keys": [{"frame": 0, "shape": "red"}]}]},
        # four 40-pixel squares in a row: plain, tinted blue, half transparent, masked to its left half
        "Row": {"base": "Sprite", "layers": [
            {"keys": [{"frame": 0, "symbol": "Red"}]},
            {"keys": [{"frame": 0, "symbol": "Red", "x": 40, "color": {"mul": [0, 0, 0, 1], "add": [0, 0, 255, 0]}}]},
            {"keys": [{"frame": 0, "symbol": "Red", "x": 80, "alpha": 0.5}]},
            {"mask": 1, "keys": [{"frame": 0, "shape": "red", "x": 120, "scaleX": 0.5}]},
            {"keys": [{"frame": 0, "symbol": "Red", "x": 120}]},
            {"keys": [{"frame": 0, "symbol": "Red", "x": 160,
                       "filters": [{"colorMatrix": [0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0]}]}]},
        ]},
        # a left edge of 8 pixels that must keep its width when the symbol is stretched
        "Edged": {"base": "Sprite", "scale9": [8, 8, 24, 24], "layers": [{"keys": [{"frame": 0, "shape": "edged"}]}]},
        "Stretched": {"base": "Sprite", "layers": [{"keys": [{"frame": 0, "symbol": "Edged", "scaleX": 3}]}]},
        "Moving": {"base": "MovieClip", "frames": 5, "labels": [[4, "End"]], "layers": [
            {"keys": [{"frame": 0, "shape": "red", "tween": "linear"}, {"frame": 4, "shape": "red", "x": 100}]}]},
        "Title": {"base": "Sprite", "layers": [{"keys": [{"frame": 0, "name": "label", "text": {
            "font": "display", "size": 20, "width": 200, "height": 30, "color": "#102030", "text": "", "sample": "Brellum"}}]}]},
    },
}


class Preview(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.mkdtemp()
        cls.lib = fixture.write(cls.tmp, LIB)

    def render(self, *args):
        out = os.path.join(self.tmp, "out.png")
        svg = os.path.join(self.tmp, "out.svg")
        result = subprocess.run([sys.executable, PREVIEW, self.lib, *args, "-o", out, "--svg", svg],
                                capture_output=True, text=True)
        self.assertEqual(result.returncode, 0, result.stderr)
        with open(svg, encoding="utf-8") as f:
            return read_rgba(out), f.read()

    def test_transforms_colour_alpha_mask_and_matrix(self):
        (w, h, px), _ = self.render("Row")
        m = 8  # the margin around the picture
        self.assertEqual((w, h), (200 + 2 * m, 40 + 2 * m))
        self.assertEqual(px(m + 20, m + 20), (255, 0, 0, 255))
        self.assertEqual(px(m + 60, m + 20), (0, 0, 255, 255))
        r, g, b, a = px(m + 100, m + 20)
        self.assertEqual((r, g, b), (255, 0, 0))
        self.assertAlmostEqual(a, 128, delta=2)
        self.assertEqual(px(m + 130, m + 20), (255, 0, 0, 255))
        self.assertEqual(px(m + 150, m + 20)[3], 0)
        self.assertEqual(px(m + 180, m + 20), (0, 255, 0, 255))

    def test_frames_by_number_and_label_tween(self):
        # halfway between x 0 and x 100 the square covers 50..90
        (w, h, px), _ = self.render("Moving", "2", "--box", "0,0,160,40")
        self.assertEqual((w, h), (160, 40))
        self.assertEqual(px(45, 20)[3], 0)
        self.assertEqual(px(55, 20), (255, 0, 0, 255))
        (_, _, px), _ = self.render("Moving", "End", "--box", "0,0,160,40")
        self.assertEqual(px(95, 20)[3], 0)
        self.assertEqual(px(105, 20), (255, 0, 0, 255))

    def test_scale9_keeps_the_edges(self):
        (w, h, px), _ = self.render("Stretched", "--box", "0,0,120,40")
        self.assertEqual(px(6, 20), (255, 0, 0, 255))
        self.assertEqual(px(12, 20), (0, 0, 255, 255))
        self.assertEqual(px(118, 20), (0, 0, 255, 255))

    def test_scale_doubles_the_pixels(self):
        (w1, h1, _), _ = self.render("Red")
        (w2, h2, _), _ = self.render("Red", "--scale", "2")
        self.assertEqual((w2, h2), (2 * w1, 2 * h1))

    def test_text_uses_its_face_and_can_be_set(self):
        _, svg = self.render("Title", "--set", "label=Ballon d'or")
        self.assertIn('font-family="Leckerli One"', svg)
        self.assertIn("Ballon d&#x27;or", svg)

    def test_unknown_symbol_or_label_fails_cleanly(self):
        for args in (["Nobody"], ["Moving", "Start"], ["Moving", "9"]):
            with self.subTest(args):
                result = subprocess.run([sys.executable, PREVIEW, self.lib, *args, "-o",
                                         os.path.join(self.tmp, "x.png")], capture_output=True, text=True)
                self.assertNotEqual(result.returncode, 0)
                self.assertNotIn("Traceback", result.stderr)

    def test_sheet_shows_every_symbol(self):
        out = os.path.join(self.tmp, "sheet.png")
        svg = os.path.join(self.tmp, "sheet.svg")
        result = subprocess.run([sys.executable, PREVIEW, self.lib, "--sheet", "-o", out, "--svg", svg],
                                capture_output=True, text=True)
        self.assertEqual(result.returncode, 0, result.stderr)
        with open(svg, encoding="utf-8") as f:
            text = f.read()
        for caption in ("Red", "Row", "Moving · End", "Title"):
            self.assertIn(f">{caption}<", text)


if __name__ == "__main__":
    unittest.main()
