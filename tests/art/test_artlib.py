"""The art library packer: the sprite engine's header, the checks that refuse a broken library, and the
frame-label contract of the character clips."""
import copy
import json
import os
import struct
import sys
import tempfile
import unittest

ROOT = os.environ.get("BRELLUM_SOURCE", os.path.join(os.path.dirname(__file__), "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tools", "art"))
import artlib  # noqa: E402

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
        head = artlib.anb_header(25, ["AnimStatique_1"], version=1)
        self.assertEqual(head[:12], bytes([0x4C, 1, 0, 0, 0, 0x19, 0, 0, 0, 1, 0, 0x0E]))
        self.assertEqual(head[12:], b"AnimStatique_1")

    def test_packed_library_reads_back_with_every_symbol_named_in_order(self):
        data = artlib.pack_anb(GOOD)
        rate, names, lib = artlib.read_anb(data)
        self.assertEqual(rate, 25)
        self.assertEqual(names, ["part", "AnimLancer_2"])
        self.assertEqual(lib, GOOD)

    def test_utf8_names_count_bytes_not_characters(self):
        head = artlib.anb_header(12, ["é"])
        self.assertEqual(struct.unpack(">H", head[10:12])[0], 2)


class CheckTest(unittest.TestCase):
    def test_good_library_passes(self):
        artlib.check(GOOD)
        artlib.check_labels(GOOD, {"AnimLancer": ["Evt(Freeze)", "Evt(ThrowBall)"]})

    def test_faults_are_refused(self):
        cases = {
            "dangling symbol": lambda l: l["symbols"]["AnimLancer_2"]["layers"][0]["keys"][0].update(symbol="nope"),
            "dangling shape": lambda l: l["symbols"]["AnimLancer_2"]["layers"][1]["keys"][0].update(shape="nope"),
            "key past the end": lambda l: l["symbols"]["AnimLancer_2"]["layers"][1]["keys"][0].update(frame=10),
            "key lasting past the end": lambda l: l["symbols"]["AnimLancer_2"]["layers"][0]["keys"][0].update(duration=11),
            "label past the end": lambda l: l["symbols"]["AnimLancer_2"]["labels"].append([10, "Evt(Fx)"]),
            "unknown base": lambda l: l["symbols"]["part"].update(base="Widget"),
            "too fast": lambda l: l.update(frameRate=30),
            "wrong format": lambda l: l.update(format="other/1"),
        }
        for what, edit in cases.items():
            with self.subTest(what), self.assertRaises(artlib.ArtError):
                artlib.check(broken(edit))

    def test_clip_without_a_needed_label_is_refused_in_any_direction(self):
        lib = broken(lambda l: l["symbols"]["AnimLancer_2"]["labels"].pop())
        with self.assertRaisesRegex(artlib.ArtError, "AnimLancer_2.*ThrowBall"):
            artlib.check_labels(lib, {"AnimLancer": ["Evt(Freeze)", "Evt(ThrowBall)"]})

    def test_duplicate_names_in_a_source_are_refused(self):
        with tempfile.TemporaryDirectory() as d:
            path = os.path.join(d, "library.json")
            with open(path, "w") as f:
                f.write('{"format": "brellum-art/1", "symbols": {"a": {}, "a": {}}}')
            with self.assertRaisesRegex(artlib.ArtError, "duplicate"):
                artlib.load(path)

    def test_named_files_are_inlined(self):
        with tempfile.TemporaryDirectory() as d:
            with open(os.path.join(d, "dot.svg"), "w") as f:
                f.write("<svg viewBox='0 0 1 1'/>")
            with open(os.path.join(d, "library.json"), "w") as f:
                json.dump({"format": "brellum-art/1", "shapes": {"dot": {"file": "dot.svg"}}}, f)
            lib = artlib.load(os.path.join(d, "library.json"))
            self.assertEqual(lib["shapes"]["dot"], {"svg": "<svg viewBox='0 0 1 1'/>"})


if __name__ == "__main__":
    unittest.main()
