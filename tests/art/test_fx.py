"""The playback's art as the resolution uses it: every export the scripts name, the frame labels they
wait on, the figure groups of the illustrations with a frame for every skin, and the named children
that the period and versus screens look up."""
import json
import os
import subprocess
import sys
import tempfile
import unittest

import fixture
from fixture import artformat

sys.path.insert(0, os.path.join(fixture.SOURCE, "art", "characters"))
import classes  # noqa: E402

FX = os.path.join(fixture.SOURCE, "art", "fx")
OUTPUTS = {"fx": "fx/fx.lib", "onomatopoeia": "fx/onomatopoeia.lib", "movies": "artworks/movies.lib",
           "illustration": "artworks/cutscene-illustration.lib", "pompom": "artworks/cutscene-pompom.lib",
           "versus": "artworks/cutscene-versus.lib"}
# the skins a figure may be asked for: every class and gender (15 and 16 are the masked class's
# other masks) and the heroes
SKIN_IDS = [classes.skin_id(c, g) for c in range(1, 17) for g in (1, 2)] + [201, 202, 203]


def frame0_children(lib, symbol):
    """Instance name -> placed key of the children that exist on frame 0."""
    out = {}
    for layer in lib.data["symbols"][symbol].get("layers", []):
        key, _ = artformat.key_at(lib.data["symbols"][symbol], layer, 0)
        if key and "name" in key:
            out[key["name"]] = key
    return out


def child(lib, symbol, chain):
    """The key of a dotted child chain on frame 0, or None."""
    key = None
    for part in chain.split("."):
        key = frame0_children(lib, symbol).get(part)
        if key is None:
            return None
        symbol = key.get("symbol")
    return key


class PlaybackArtTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        subprocess.run([sys.executable, os.path.join(FX, "build.py"), cls.tmp.name], check=True)
        with open(os.path.join(FX, "contract.json"), encoding="utf-8") as f:
            cls.contract = json.load(f)
        cls.libs = {k: artformat.load_compiled(os.path.join(cls.tmp.name, rel)) for k, rel in OUTPUTS.items()}

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def test_contract_lists_what_the_scripts_name(self):
        fx, ono = self.contract["fx"], self.contract["onomatopoeia"]
        self.assertEqual(len([n for n in fx if n != "FX_empty"]), 16 + 18 + 14 + 12)
        for n in ("FX_tacle", "FX_aura_terre_4", "FX_caster_orvane", "FX_target_pellias"):
            self.assertIn(n, fx)
        self.assertNotIn("FX_target_quirran", fx)
        for n in ["FX_empty", "FX_Small_Gain_0", "FX_Small_Lose_9", "FX_Big_Lose_1"]:
            self.assertIn(n, ono)
        self.assertNotIn("FX_Small_Lose_0", ono)
        with open(os.path.join(fixture.SOURCE, "resources", "stadiums.json"), encoding="utf-8") as f:
            stadiums = json.load(f)["stadiums"].values()
        for s in stadiums:
            self.assertIn(s["reboundCutsceneName"], self.contract["movies"])
            self.assertIn(s["publicHappyCutsceneName"], self.contract["illustration"])

    def test_every_export_carries_its_labels(self):
        for key, want in self.contract.items():
            if key == "about":
                continue
            symbols = self.libs[key].data["symbols"]
            for name, spec in want.items():
                with self.subTest(library=key, export=name):
                    self.assertIn(name, symbols)
                    sym = symbols[name]
                    labels = artformat.labels_of(sym)
                    for label in spec.get("labels", []):
                        self.assertIn(label, labels)
                    if "LoopBegin" in labels:
                        self.assertLess(labels["LoopBegin"], labels["LoopEnd"])
                        self.assertLess(labels["LoopEnd"], sym.get("frames", 1))
                    if "frames" in spec:
                        self.assertEqual(sym.get("frames", 1), spec["frames"])
                    if "base" in spec:
                        self.assertEqual(sym.get("base"), spec["base"])

    def test_clips_that_play_once_have_no_loop_section(self):
        # a short duration would cut a looped clip before its end
        looped = {n for n, s in self.contract["fx"].items() if "LoopBegin" in s.get("labels", [])}
        for name, sym in self.libs["fx"].data["symbols"].items():
            if name.startswith("FX_") and name not in looped:
                self.assertNotIn("LoopBegin", artformat.labels_of(sym), name)

    def test_illustration_figures_show_every_skin(self):
        lib = self.libs["illustration"]
        for name, spec in self.contract["illustration"].items():
            for group in spec["groups"]:
                with self.subTest(illustration=name, group=group):
                    key = frame0_children(lib, name).get(group)
                    self.assertIsNotNone(key, "no figure group on frame 0")
                    sym = lib.data["symbols"][key["symbol"]]
                    self.assertEqual(sym["base"], "BrellumerIllustrationGroup")
                    labels = artformat.labels_of(sym)
                    for sid in [0] + SKIN_IDS:
                        self.assertIn("cg_%d" % sid, labels)
            # a cut scene lasts as many frames as its clip: long enough to be seen
            self.assertGreaterEqual(lib.data["symbols"][name].get("frames", 1), 25, name)

    def test_figure_zones_take_the_five_colours(self):
        for key, group in (("illustration", "Figure_catch"), ("pompom", "CheerleaderFigure")):
            lib = self.libs[key]
            zones = {n.split("_")[1] for n, s in lib.data["symbols"].items()
                     if s.get("base") == "ColorizableIllustrationElement"}
            self.assertEqual(zones, {"1", "2", "3", "4", "5"}, key)
            self.assertIn(group, lib.data["symbols"])
            # a zone made as the sprite engine's class would keep its grey in the picture
            self.assertFalse([n for n, s in lib.data["symbols"].items() if s.get("base") == "AdvancedColoredSprite"])

    def test_period_and_versus_children(self):
        for key in ("pompom", "versus"):
            lib = self.libs[key]
            for name, spec in self.contract[key].items():
                for chain in spec["children"]:
                    with self.subTest(screen=name, child=chain):
                        found = child(lib, name, chain)
                        self.assertIsNotNone(found)
                        if chain.endswith("Field"):
                            self.assertIn("text", found)
        pom = self.libs["pompom"]
        for name in self.contract["pompom"]:
            group = frame0_children(pom, name)["cig_1"]["symbol"]
            sym = pom.data["symbols"][group]
            # the screen shows a random frame but the last, so there must be at least two
            self.assertEqual(sym["base"], "PeriodIllustrationGroup")
            self.assertGreaterEqual(sym.get("frames", 1), 2)

    def test_period_titles_fit_their_banner(self):
        # the turn counts of every stadium take two digits at most
        sys.path.insert(0, os.path.join(fixture.SOURCE, "tools", "art"))
        import fontmetrics

        with open(os.path.join(fixture.SOURCE, "resources", "lang.json"), encoding="utf-8") as f:
            lang = json.load(f)
        pom = self.libs["pompom"]
        for name in self.contract["pompom"]:
            spec = child(pom, name, "titleContainer.titleField")["text"]
            for key in ("period_pre_half_time_title", "period_half_time_title", "period_pre_match_end_title"):
                for language in ("fr", "en", "de", "es"):
                    texts = lang[key][language]
                    for text in texts.values() if isinstance(texts, dict) else [texts]:
                        shown = text.replace("$1", "10")
                        with self.subTest(screen=name, text=shown):
                            used = fontmetrics.text_width(shown, spec["font"], spec["size"], spec.get("bold", False))
                            self.assertLessEqual(used + 4, spec["width"])

    def test_a_renamed_label_fails_the_build(self):
        sys.path.insert(0, FX)
        import build
        import effects
        lib = effects.build()
        sym = lib["symbols"]["FX_aura_feu_2"]
        sym["labels"] = [[f, "LoopStart" if l == "LoopBegin" else l] for f, l in sym["labels"]]
        with self.assertRaises(SystemExit) as caught:
            build.check_contract(lib, self.contract["fx"], "fx/fx.lib")
        self.assertIn("LoopBegin", str(caught.exception))


if __name__ == "__main__":
    unittest.main()
