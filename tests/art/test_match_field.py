"""The planning field's library as committed: what its generator writes, and holding every symbol the
field's code makes by name with the class it is made as."""

import os
import subprocess
import sys
import unittest

import fixture
from fixture import artformat

CATALOGUE = artformat.Catalogue([os.path.join(fixture.SOURCE, "art")])
MADE_BY_NAME = {"StrategicUI": "ArtworkInstanceContainer", "FieldBackgroundUI": "FieldBackground",
                "BrellumerFieldSprite": "BaseComponent", "BrellballFieldSprite": "MovieClip",
                "ClassOrderIndicatorUI": "Sprite", "CellHighlight": "Sprite",
                "ColorableArrowSprite": "ColorableArrow", "PassArrowSprite": "Arrow",
                "OrderPanelUI": "OrderPanel", "IllustratedOrderCubeUI": "IllustratedOrderCube",
                "TargetSelectorSprite": "ArtworkInstanceContainer", "OpponentArrowsLayer": "MovieClip"}
STADIUMS = ["FARMSTEAD", "GRIMHOLD", "BEACH", "ALBRECY", "NORRAST", "MESAVORN", "FOREST", "CANDELIS", "PIXEL"]


class MatchField(unittest.TestCase):
    def test_the_committed_file_is_what_the_generator_writes(self):
        result = subprocess.run([sys.executable, os.path.join(fixture.SOURCE, "art", "match", "make_field.py"),
                                 "--check"], capture_output=True, text=True)
        self.assertEqual(result.returncode, 0, result.stderr)

    def test_every_symbol_made_by_name_is_there_with_its_class(self):
        lib = CATALOGUE.find("match_field")
        self.assertIsNotNone(lib)
        for name, base in MADE_BY_NAME.items():
            with self.subTest(name):
                self.assertEqual(lib.data["symbols"][name].get("base", "MovieClip"), base)

    def test_one_background_a_stadium(self):
        labels = [label for _, label in CATALOGUE.find("match_field").data["symbols"]["FieldBackgroundUI"]["labels"]]
        self.assertEqual(labels, STADIUMS)


if __name__ == "__main__":
    unittest.main()
