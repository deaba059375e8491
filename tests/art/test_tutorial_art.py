"""The tutorial's art as committed: what its generators write, help clips that reach their last frame
on their own library alone, and clips placed with the very geometry of the field they are drawn over."""

import os
import re
import subprocess
import sys
import unittest

import fixture
from fixture import artformat

CATALOGUE = artformat.Catalogue([os.path.join(fixture.SOURCE, "art")])
CLIPS = ["Step00", "Step01", "Step02", "Step03", "Step04", "Step05", "Step06", "Step07Class", "Step08Class"]
MATCH = os.path.join(fixture.SOURCE, "src", "client", "match", "strategic")


def constant(header, name):
    """A numeric constant of a client header, as `NAME = value;` gives it."""
    with open(os.path.join(MATCH, header), encoding="utf-8") as f:
        found = re.search(r"\b%s\s*=\s*([0-9.]+)\s*;" % name, f.read())
    if not found:
        raise AssertionError(f"{header} has no constant {name}")
    return float(found.group(1))


def referenced(symbol):
    for layer in symbol.get("layers", []):
        for k in layer["keys"]:
            if "symbol" in k:
                yield k["symbol"]


class TutorialArt(unittest.TestCase):
    def test_the_committed_files_are_what_the_generators_write(self):
        for script in (("art", "match", "make_tuto_help.py"), ("art", "ui", "match", "make_match.py")):
            with self.subTest(script[-1]):
                result = subprocess.run([sys.executable, os.path.join(fixture.SOURCE, *script), "--check"],
                                        capture_output=True, text=True)
                self.assertEqual(result.returncode, 0, result.stderr)

    def test_each_help_clip_plays_to_its_last_frame_and_stops_there(self):
        # the tutorial waits for a clip's last frame before it offers the next button: a stop on an
        # earlier frame, or a clip of one frame that never moves, would leave the screen waiting
        symbols = CATALOGUE.find("tuto_strategic_help").data["symbols"]
        for name in CLIPS:
            with self.subTest(name):
                clip = symbols[name]
                self.assertEqual(clip.get("base", "MovieClip"), "MovieClip")
                frames = clip.get("frames", 1)
                self.assertGreater(frames, 1)
                self.assertEqual([f for f, action in clip.get("actions", []) if action.startswith(("stop", "goto"))],
                                 [frames - 1])

    def test_the_help_library_needs_no_other_library(self):
        # the tutorial loads it on its own: a symbol of another library would fail to show
        symbols = CATALOGUE.find("tuto_strategic_help").data["symbols"]
        for name, symbol in symbols.items():
            with self.subTest(name):
                self.assertEqual([s for s in referenced(symbol) if ":" in s], [])

    def test_the_clips_are_placed_with_the_fields_geometry(self):
        sys.path.insert(0, os.path.join(fixture.SOURCE, "art", "match"))
        import make_tuto_help as help_clips

        self.assertEqual(help_clips.GRID_WIDTH, constant("model/commands.h", "GRID_WIDTH"))
        self.assertEqual(help_clips.GRID_HEIGHT, constant("model/commands.h", "GRID_HEIGHT"))
        self.assertEqual(help_clips.CELL_W, constant("view/strategic_view.h", "CELL_WIDTH"))
        self.assertEqual(help_clips.CELL_H, constant("view/strategic_view.h", "CELL_HEIGHT"))
        self.assertEqual(help_clips.FIELD_DISPLAY_WIDTH, constant("view/strategic_view.h", "FIELD_DISPLAY_WIDTH"))


if __name__ == "__main__":
    unittest.main()
