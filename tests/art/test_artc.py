"""The compiler refuses every broken library with a message naming file and symbol, and compiles a
sound one into minified JSON with its files inlined."""

import base64
import copy
import json
import os
import random
import subprocess
import sys
import tempfile
import unittest

import fixture
from fixture import artformat

PNG_1x1 = base64.b64decode(
    "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR4nGP4z8DwHwAFAAH/iZk9HQAAAABJRU5ErkJggg==")


def breaks(change):
    data = fixture.base()
    change(data)
    return data


S = lambda d: d["symbols"]  # noqa: E731


def replace_item(key, **item):
    for kind in artformat.ITEM_KINDS:
        key.pop(kind, None)
    key.update(item)


def two_items(layer):
    """The label is a text on frame 0 and a shape on frame 1."""
    layer["keys"][0]["duration"] = 1
    layer["keys"].append({"frame": 1, "name": "label", "shape": "square"})


def slurp(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


def spill(path, text):
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)

# (what is broken, the change, a part of the message)
CASES = [
    ("wrong format", lambda d: d.update(format="brellum-art/2"), "format must be"),
    ("unknown field", lambda d: S(d)["Hit"].update(lables=[]), "unknown field 'lables'"),
    ("unknown base", lambda d: S(d)["Hit"].update(base="Buton"), "unknown base class 'Buton'"),
    ("missing shape", lambda d: S(d)["Hit"]["layers"][0]["keys"][0].update(shape="nope"), "missing shape 'nope'"),
    ("missing symbol", lambda d: S(d)["Arrow"]["layers"][0]["keys"][0].update(symbol="Zon"), "missing symbol 'Zon'"),
    ("unknown library", lambda d: S(d)["Arrow"]["layers"][0]["keys"][0].update(symbol="elsewhere:Zone"),
     "unknown library 'elsewhere'"),
    ("label out of range", lambda d: S(d)["Plain"]["labels"].append([7, "Selected"]), "frame 7, out of range"),
    ("duplicate label", lambda d: S(d)["Plain"]["labels"].append([1, "Normal"]), "duplicate label 'Normal'"),
    ("goto to missing label", lambda d: S(d)["Plain"]["actions"].append([0, "goto:Nowhere"]),
     "missing label 'Nowhere'"),
    ("unknown action", lambda d: S(d)["Plain"]["actions"].append([0, "halt"]), "unknown action 'halt'"),
    ("key past the end", lambda d: S(d)["Plain"]["layers"][0]["keys"][0].update(duration=9), "beyond the last frame"),
    ("overlapping keys", lambda d: S(d)["Plain"]["layers"][0]["keys"].append({"frame": 1, "shape": "square"}),
     "inside the key before it"),
    ("mask over nothing", lambda d: S(d)["Hit"]["layers"][0].update(mask=1), "masks 1 layers but only 0"),
    ("colour multiplier above 2", lambda d: S(d)["Hit"]["layers"][0]["keys"][0].update(color={"mul": [3, 1, 1, 1]}),
     "outside 0..2"),
    ("short colour matrix", lambda d: S(d)["Hit"]["layers"][0]["keys"][0].update(filters=[{"colorMatrix": [1] * 19}]),
     "20 numbers"),
    ("text a player would see until it is filled",
     lambda d: S(d)["Plain"]["layers"][1]["keys"][0]["text"].update(text="Valider"), 'would show "Valider"'),
    ("markup a player would see", lambda d: S(d)["Plain"]["layers"][1]["keys"][0].update(text={
        "font": "body", "size": 12, "width": 40, "height": 18, "html": "<b>Coupe</b>"}), 'would show "<b>Coupe</b>"'),
    ("constant that is no flag", lambda d: S(d)["Plain"]["layers"][1]["keys"][0]["text"].update(
        text="7", constant="yes"), "must be true or false"),
    ("bad text font", lambda d: S(d)["Plain"]["layers"][1]["keys"][0]["text"].update(font="serif"), "'serif' is not"),
    ("one name twice in a frame", lambda d: S(d)["Slider"]["layers"][1]["keys"][0].update(name="track"),
     "two children are named 'track' on frame 0"),
    ("one child, two items", lambda d: two_items(S(d)["Plain"]["layers"][1]), "one name is one child"),
    ("symbol inside itself", lambda d: S(d)["Arrow"]["layers"][0]["keys"][0].update(symbol="Arrow"),
     "contains itself"),
    ("button without NormalOver", lambda d: S(d)["Plain"].update(labels=[[0, "Normal"]]),
     "lacks the frame label 'NormalOver'"),
    ("state frame that plays on", lambda d: S(d)["Plain"].update(actions=[[0, "stop"]]),
     "state frame 'NormalOver' (frame 1) must stop"),
    ("click without its end", lambda d: S(d)["Clicky"].update(actions=[[0, "stop"], [1, "stop"], [4, "stop"]]),
     "'Click' animation must end"),
    ("missing nested child", lambda d: S(d)["Arrow"]["layers"][0]["keys"][0].update(name="zone"),
     "lacks the child 'thumb.arrow.colorableZone'"),
    ("child of the wrong kind", lambda d: S(d)["Slider"]["layers"][0]["keys"][0].update(symbol="Hit"),
     "the child 'track' on frame 0 must be SliderTrack"),
    ("label that is no text", lambda d: replace_item(S(d)["Plain"]["layers"][1]["keys"][0], shape="square"),
     "must be text, not shape"),
    ("track that plays on", lambda d: S(d)["Track"].update(actions=[[0, "stop"]]), "frame 1 must stop"),
    ("zone over a symbol", lambda d: replace_item(S(d)["Zone"]["layers"][0]["keys"][0], symbol="Hit"),
     "first child"),
    ("script in a shape", lambda d: d["shapes"].update(
        bad={"svg": "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 1 1'><script>x()</script></svg>"}),
     "<script> is not drawn"),
    ("SVG text in a shape", lambda d: d["shapes"].update(
        bad={"svg": "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 1 1'><text>Hi</text></svg>"}),
     "<text> is not drawn"),
    ("outside image", lambda d: d["shapes"].update(
        bad={"svg": "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 1 1'><use href='http://x/y.svg#a'/></svg>"}),
     "outside resource"),
    ("dangling gradient", lambda d: d["shapes"].update(
        bad={"svg": "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 1 1'><rect fill='url(#g)'/></svg>"}),
     "missing element '#g'"),
    ("shape without viewBox", lambda d: d["shapes"].update(
        bad={"svg": "<svg xmlns='http://www.w3.org/2000/svg'><rect/></svg>"}), "needs a viewBox"),
    ("file outside the folder", lambda d: d["shapes"].update(bad={"file": "../x.svg"}), "inside the library's folder"),
]


class Refusals(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.mkdtemp()

    def test_fixture_is_sound(self):
        lib = artformat.load_source(fixture.write(self.tmp, fixture.base()))
        self.assertEqual(set(lib.data["symbols"]), set(fixture.BASE["symbols"]))

    def test_each_fault_is_refused_by_name(self):
        for what, change, message in CASES:
            with self.subTest(what):
                folder = fixture.write(self.tmp, breaks(change))
                with self.assertRaises(artformat.ArtError) as caught:
                    artformat.load_source(folder)
                self.assertIn(message, str(caught.exception))
                self.assertTrue(str(caught.exception).startswith(os.path.join(folder, "library.json")))

    def test_a_constant_text_is_kept(self):
        data = fixture.base()
        S(data)["Plain"]["layers"][1]["keys"][0]["text"].update(text="7", constant=True)
        lib = artformat.load_source(fixture.write(self.tmp, data))
        self.assertEqual(lib.data["symbols"]["Plain"]["layers"][1]["keys"][0]["text"]["text"], "7")

    def test_errors_name_the_symbol(self):
        folder = fixture.write(self.tmp, breaks(lambda d: S(d)["Thumb"].update(labels=[[0, "Normal"]])))
        with self.assertRaises(artformat.ArtError) as caught:
            artformat.load_source(folder)
        self.assertIn("symbol 'Thumb'", str(caught.exception))

    def test_duplicate_json_names(self):
        folder = fixture.write(self.tmp, fixture.base())
        path = os.path.join(folder, "library.json")
        spill(path, slurp(path).replace('"Hit": {', '"Hit": {"base": "Sprite", "base": "Sprite", ', 1))
        with self.assertRaisesRegex(artformat.ArtError, "duplicate name 'base'"):
            artformat.load_source(folder)

    def test_not_json(self):
        folder = fixture.write(self.tmp, fixture.base())
        spill(os.path.join(folder, "library.json"), '{"format": ')
        with self.assertRaisesRegex(artformat.ArtError, "is not JSON"):
            artformat.load_source(folder)

    def test_png_must_be_png(self):
        data = fixture.base()
        data["bitmaps"] = {"grain": {"file": "grain.png"}}
        with self.assertRaisesRegex(artformat.ArtError, "is not a PNG"):
            artformat.load_source(fixture.write(self.tmp, data, {"grain.png": b"GIF89a"}))


def paths(obj, prefix=()):
    if prefix:
        yield prefix
    items = obj.items() if isinstance(obj, dict) else enumerate(obj) if isinstance(obj, list) else ()
    for k, v in items:
        yield from paths(v, prefix + (k,))


class Robustness(unittest.TestCase):
    def test_any_damage_is_refused_with_a_message_never_a_crash(self):
        tmp = tempfile.mkdtemp()
        rnd = random.Random(5)
        values = [None, 1, -1, 2.5, "x", "", [], {}, [1], {"a": 1}, True]
        every = list(paths(fixture.BASE))
        for _ in range(400):
            data = copy.deepcopy(fixture.BASE)
            where = rnd.choice(every)
            parent = data
            for k in where[:-1]:
                parent = parent[k]
            if rnd.random() < 0.3:
                del parent[where[-1]]
            else:
                parent[where[-1]] = rnd.choice(values)
            try:
                artformat.load_source(fixture.write(tmp, data))
            except artformat.ArtError:
                pass
            except Exception as e:  # noqa: BLE001 - the point is to find these
                self.fail(f"{where} damaged gives {type(e).__name__}: {e}")


class Compiling(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.mkdtemp()
        self.artc = os.path.join(fixture.SOURCE, "tools", "art", "artc.py")

    def run_artc(self, folder, out, *extra):
        return subprocess.run([sys.executable, self.artc, folder, out, *extra], capture_output=True, text=True)

    def test_files_are_inlined_and_output_is_minified(self):
        data = fixture.base()
        data["shapes"]["square"] = {"file": "square.svg"}
        data["bitmaps"] = {"grain": {"file": "grain.png", "x": -2}}
        folder = fixture.write(self.tmp, data, {"square.svg": fixture.SQUARE + "\n", "grain.png": PNG_1x1})
        out = os.path.join(self.tmp, "assets", "ui", "fixture.lib")
        result = self.run_artc(folder, out)
        self.assertEqual(result.returncode, 0, result.stderr)
        raw = slurp(out)
        self.assertNotIn("\n", raw)
        lib = json.loads(raw)
        self.assertEqual(lib["shapes"]["square"], {"svg": fixture.SQUARE})
        self.assertEqual(base64.b64decode(lib["bitmaps"]["grain"]["png"]), PNG_1x1)
        self.assertEqual((lib["bitmaps"]["grain"]["x"], lib["bitmaps"]["grain"]["y"]), (-2, 0))

    def test_refused_library_writes_nothing_and_says_why(self):
        folder = fixture.write(self.tmp, breaks(lambda d: S(d)["Hit"].update(base="Nope")))
        out = os.path.join(self.tmp, "refused.lib")
        result = self.run_artc(folder, out)
        self.assertEqual(result.returncode, 1)
        self.assertFalse(os.path.exists(out))
        self.assertEqual(len(result.stderr.strip().splitlines()), 1)
        self.assertIn("symbol 'Hit'", result.stderr)

    def test_references_into_another_library(self):
        root = tempfile.mkdtemp(dir=self.tmp)
        other = fixture.base()
        other["name"] = "other"
        fixture.write(root, other)
        data = fixture.base()
        S(data)["Slider"]["layers"][1]["keys"][0]["symbol"] = "other:Thumb"
        ok = self.run_artc(fixture.write(self.tmp, data), os.path.join(self.tmp, "a.lib"), "--art", root)
        self.assertEqual(ok.returncode, 0, ok.stderr)
        S(data)["Slider"]["layers"][1]["keys"][0]["symbol"] = "other:Thumbs"
        bad = self.run_artc(fixture.write(self.tmp, data), os.path.join(self.tmp, "b.lib"), "--art", root)
        self.assertIn("missing symbol 'Thumbs' of library 'other'", bad.stderr)


if __name__ == "__main__":
    unittest.main()
