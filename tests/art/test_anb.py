"""The animation library packer: the sprite engine's header, the compiler's refusals passed on, and the
frame-label contract of the character clips."""
import copy
import os
import struct
import sys
import tempfile
import unittest

ROOT = os.environ.get("BRELLUM_SOURCE", os.path.join(os.path.dirname(__file__), "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tools", "art"))
import anb  # noqa: E402
import artformat  # noqa: E402

GOOD = {
    "format": "brellum-art/1", "name": "t", "frameRate": 25,
    "shapes": {"dot": {"svg": "<svg xmlns='http://www.w3.org/2000/svg' viewBox='-1 -1 2 2'/>"}},
    "symbols": {
        "part": {"base": "EquipmentSprite"},
        "AnimLancer_2": {"base": "ScriptedAnimation", "frames": 10,
                         "labels": [[4, "Evt(Freeze)"], [6, "Evt(ThrowBall)"]],
                         "layers": [{"keys": [{"frame": 0, "duration": 10, "symbol": "part", "name": "part"},
                                              ]}, {"keys": [{"frame": 9, "shape": "dot"}]}]},
    },
}


def broken(edit):
    lib = copy.deepcopy(GOOD)
    edit(lib)
    return lib


class HeaderTest(unittest.TestCase):
    def test_header_bytes_of_a_one_class_library(self):
        head = anb.anb_header(25, ["AnimStatique_1"], version=1)
        self.assertEqual(head[:12], bytes([0x4C, 1, 0, 0, 0, 0x19, 0, 0, 0, 1, 0, 0x0E]))
        self.assertEqual(head[12:], b"AnimStatique_1")

    def test_packed_library_reads_back_with_every_symbol_named_in_order(self):
        with tempfile.TemporaryDirectory() as d:
            out = os.path.join(d, "t.anb")
            anb.build(copy.deepcopy(GOOD), out)
            with open(out, "rb") as f:
                rate, names, lib = anb.read_anb(f.read())
        self.assertEqual(rate, 25)
        self.assertEqual(names, ["part", "AnimLancer_2"])
        self.assertEqual(lib["symbols"]["AnimLancer_2"]["labels"], GOOD["symbols"]["AnimLancer_2"]["labels"])

    def test_utf8_names_count_bytes_not_characters(self):
        head = anb.anb_header(12, ["é"])
        self.assertEqual(struct.unpack(">H", head[10:12])[0], 2)


class CheckTest(unittest.TestCase):
    def build(self, lib, labels=None):
        with tempfile.TemporaryDirectory() as d:
            anb.build(lib, os.path.join(d, "t.anb"), labels)

    def test_faults_are_refused_and_nothing_is_written(self):
        cases = {
            "dangling symbol": lambda l: l["symbols"]["AnimLancer_2"]["layers"][0]["keys"][0].update(symbol="nope"),
            "key past the end": lambda l: l["symbols"]["AnimLancer_2"]["layers"][1]["keys"][0].update(frame=10),
            "unknown base": lambda l: l["symbols"]["part"].update(base="Widget"),
            "too fast": lambda l: l.update(frameRate=30),
        }
        for what, edit in cases.items():
            with self.subTest(what), tempfile.TemporaryDirectory() as d:
                out = os.path.join(d, "t.anb")
                with self.assertRaises(artformat.ArtError):
                    anb.build(broken(edit), out)
                self.assertFalse(os.path.exists(out))

    def test_clip_without_a_needed_label_is_refused(self):
        lib = broken(lambda l: l["symbols"]["AnimLancer_2"]["labels"].pop())
        with self.assertRaisesRegex(artformat.ArtError, "AnimLancer_2.*ThrowBall"):
            self.build(lib, {"AnimLancer": ["Evt(Freeze)", "Evt(ThrowBall)"]})
        self.build(copy.deepcopy(GOOD), {"AnimLancer": ["Evt(Freeze)", "Evt(ThrowBall)"]})


if __name__ == "__main__":
    unittest.main()
