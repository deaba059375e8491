"""The generated character art, checked as the sprite engine and the playback will use it."""
import json
import math
import os
import re
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ET

ROOT = os.environ.get("BRELLUM_SOURCE", os.path.join(os.path.dirname(__file__), "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tools", "art"))
sys.path.insert(0, os.path.join(ROOT, "art", "characters"))
import anims  # noqa: E402
import rig  # noqa: E402
import anb  # noqa: E402


class GeneratedArtTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        subprocess.run([sys.executable, os.path.join(ROOT, "art", "characters", "build.py"), cls.tmp.name], check=True)
        cls.bones = os.path.join(cls.tmp.name, "sprites", "bones")
        cls.skins = os.path.join(cls.tmp.name, "sprites", "skins")
        cls.libs = {}

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def anb(self, path):
        if path not in self.libs:
            with open(path, "rb") as f:
                self.libs[path] = anb.read_anb(f.read())
        return self.libs[path]

    def test_index_names_one_file_per_animation(self):
        group = ET.parse(os.path.join(self.bones, "0.xml")).getroot()
        where = {}
        for f in group.iter("file"):
            for r in f.iter("resource"):
                self.assertNotIn(r.get("name"), where, "listed twice")
                where[r.get("name")] = f.get("name")
        self.assertEqual(set(where), set(anims.ANIMS))
        self.assertEqual(where["AnimTouchdown"], "0-balle.anb")
        ids = [g.get("id") for g in ET.parse(os.path.join(self.bones, "index.xml")).getroot().iter("group")]
        self.assertEqual(ids, ["0"])
        for name, fname in where.items():
            rate, names, _ = self.anb(os.path.join(self.bones, fname))
            self.assertLessEqual(rate, 25)
            for d in (2, 3, 4):
                self.assertIn("%s_%d" % (name, d), names)

    def test_ball_leaves_the_hand_on_the_throw_and_arrives_on_the_catch(self):
        for name, a in anims.ANIMS.items():
            labels = {l: f for f, l in a["labels"]}
            _, _, lib = self.anb(os.path.join(self.bones, a["file"] + ".anb"))
            for d in (2, 3, 4):
                clip = lib["symbols"]["%s_%d" % (name, d)]
                shown = set()
                for layer in clip["layers"]:
                    for k in layer["keys"]:
                        if k.get("symbol", "").startswith("ballSlot_8_%d" % d):
                            shown |= set(range(k["frame"], k["frame"] + k.get("duration", 1)))
                with self.subTest(clip="%s_%d" % (name, d)):
                    if "ThrowBall" in labels and name.startswith(("AnimLancer", "AnimPasse")):
                        self.assertTrue(shown and max(shown) < labels["ThrowBall"])
                    if "CatchBall" in labels:
                        self.assertEqual(min(shown), labels["CatchBall"])
                    if "Freeze" in labels:
                        later = [labels[k] for k in ("ThrowBall", "Strike") if k in labels]
                        self.assertTrue(all(labels["Freeze"] <= f for f in later))

    def test_every_key_pose_is_shown_and_a_throw_releases_on_its_label(self):
        for name, a in anims.ANIMS.items():
            frames = [k[0] for k in a["keys"]]
            with self.subTest(anim=name):
                # two keys on one frame, or one past the end, hide a pose the motion was drawn with
                self.assertEqual(frames, sorted(set(frames)))
                self.assertLess(frames[-1], a["frames"])
                labels = {l: f for f, l in a["labels"]}
                if "ThrowBall" in labels and "Freeze" in labels:
                    poses = rig.sample(a["keys"], a["frames"], a.get("loop", False))
                    wind, release = poses[labels["Freeze"]], poses[labels["ThrowBall"]]
                    self.assertGreater(max(abs(wind.get(k, 0) - release.get(k, 0)) for k in ("lsf", "le", "sy")), 45)

    def test_each_hand_sits_at_the_end_of_its_forearm(self):
        # The forearm is drawn from the elbow along its rotated +y and stretched by its scale; the
        # hand belongs at its far end, the wrist, in every frame of every clip. A forearm seen end
        # on is drawn at 0.35 of its length at least, so its end may pass the wrist by that much,
        # under the fist; a hand at the elbow is a whole forearm away.
        for name, a in anims.ANIMS.items():
            _, _, lib = self.anb(os.path.join(self.bones, a["file"] + ".anb"))
            for d in (2, 3, 4):
                clip = lib["symbols"]["%s_%d" % (name, d)]
                placed = {}
                for layer in clip["layers"]:
                    for k in layer["keys"]:
                        for f in range(k["frame"], k["frame"] + k.get("duration", 1)):
                            placed[(f, k.get("name"))] = k
                for (f, part), fore in placed.items():
                    if not (part or "").startswith("forearm"):
                        continue
                    hand = placed.get((f, "hand" + part[-1]))
                    if hand is None:
                        continue
                    turn = math.radians(fore.get("rotation", 0))
                    reach = rig.FOREARM * fore.get("scaleY", 1)
                    end = (fore["x"] - math.sin(turn) * reach, fore["y"] + math.cos(turn) * reach)
                    with self.subTest(clip="%s_%d" % (name, d), frame=f, hand=part[-1]):
                        self.assertLess(math.hypot(hand["x"] - end[0], hand["y"] - end[1]), 0.35 * rig.FOREARM)

    def test_every_class_skin_dresses_every_part_the_clips_place(self):
        _, _, lib = self.anb(os.path.join(self.bones, "0-etat.anb"))
        needed = {n for n, s in lib["symbols"].items() if s.get("base") == "EquipmentSprite"}
        for cls in range(1, 17):
            for g in (1, 2):
                _, names, skin = self.anb(os.path.join(self.skins, "%d%d.anb" % (cls, g)))
                with self.subTest(skin="%d%d" % (cls, g)):
                    self.assertFalse(needed - set(names))
                    for n in names:
                        m = re.match(r"colorGray_(\d+)_", n)
                        if m:
                            self.assertIn(int(m.group(1)), (1, 2, 3, 4, 5))
                            self.assertEqual(skin["symbols"][n]["base"], "AdvancedColoredSprite")
        for sid in (0, 1, 2):
            self.assertTrue(os.path.exists(os.path.join(self.skins, "%d.anb" % sid)))


    def test_the_ball_changes_hands_when_the_passes_expect_it(self):
        # a pass is thrown 320 ms into its clip (120 ms for the short back pass) and lands 440 ms into
        # a long-pass catch, 200 ms into the short catches: a retimed clip puts the ball out of step
        expected = {"AnimLancer": ("ThrowBall", 320), "AnimLancerGauche": ("ThrowBall", 320),
                    "AnimLancerDroite": ("ThrowBall", 320), "AnimLancerArriere": ("ThrowBall", 320),
                    "AnimPasseArriere": ("ThrowBall", 120), "AnimReception": ("CatchBall", 440),
                    "AnimReceptionStatique": ("CatchBall", 200), "AnimRamassageCourseD": ("CatchBall", 200),
                    "AnimRamassageCourseG": ("CatchBall", 200)}
        for name, (label, ms) in expected.items():
            _, _, lib = self.anb(os.path.join(self.bones, anims.ANIMS[name]["file"] + ".anb"))
            for d in (2, 3, 4):
                clip = lib["symbols"]["%s_%d" % (name, d)]
                frame = [f for f, l in clip["labels"] if l == "Evt(%s)" % label][0]
                with self.subTest(clip="%s_%d" % (name, d)):
                    self.assertEqual(frame * 1000 // lib["frameRate"], ms)

    def lib(self, rel):
        with open(os.path.join(self.tmp.name, "artworks", rel), encoding="utf-8") as f:
            return json.load(f)

    def test_illustrations_cubes_and_sigils_hold_what_the_widgets_look_up(self):
        skins = ["%d%d" % (c, g) for c in range(1, 15) for g in (1, 2)]
        ill = self.lib("cutscene-brellumer-repository.lib")["symbols"]
        children = lambda sym: [k.get("name") for layer in ill[sym]["layers"] for k in layer["keys"]]
        self.assertEqual(sorted(children("BrellumerTeamIllustration")), sorted("cig_%d" % n for n in range(1, 11)))
        for pose in ("Default", "Versus", "Winner", "Looser", "WinnerByDefault", "LooserByDefault", "Draw"):
            name = "BrellumerIllustration%sPosing" % pose
            self.assertEqual(children(name), ["cig_1"])
            group = ill[[k["symbol"] for layer in ill[name]["layers"] for k in layer["keys"]][0]]
            self.assertEqual(group["base"], "BrellumerIllustrationGroup")
            labels = {l for _, l in group["labels"]}
            self.assertLessEqual({"cg_0"} | {"cg_" + s for s in skins}, labels)
        cubes = self.lib("brellumer-cubes.lib")["symbols"]
        self.assertLessEqual({"id_" + s for s in skins}, {l for _, l in cubes["BrellumerCubeSprite"]["labels"]})
        # the tutorial's coach and creature have cubes of their own
        self.assertLessEqual({"JorrikCubeSprite", "MervokCubeSprite"}, set(cubes))
        sig = self.lib("sigils.lib")["symbols"]
        bg, icon = sig["BlasonBackgroundUI"], sig["BlasonIconUI"]
        self.assertEqual([l for _, l in bg["labels"]][:4],
                         ["IBERIAN_BEND_SINISTER", "IBERIAN_BEND", "IBERIAN_PALE", "IBERIAN_CROSS"])
        self.assertEqual((bg["frames"], icon["frames"]), (32, 27))
        self.assertEqual([l for _, l in icon["labels"]][-1], "MELOFAY")
        for f in range(32):   # every pattern frame offers both zones under "patternSprite"
            keys = [k for layer in bg["layers"] for k in layer["keys"] if k["frame"] == f]
            self.assertEqual([k["name"] for k in keys], ["patternSprite"])
            zones = [k.get("name") for layer in sig[keys[0]["symbol"]]["layers"] for k in layer["keys"]]
            self.assertLessEqual({"primaryZone", "secondaryZone"}, set(zones))

    def test_every_skin_background_and_charge_is_drawn_apart(self):
        # a generator that falls back to one drawing for several ids would pass every check by name
        drawn = {}
        for f in sorted(os.listdir(self.skins)):
            _, _, lib = self.anb(os.path.join(self.skins, f))
            drawn.setdefault(json.dumps([lib["shapes"], lib.get("bitmaps")], sort_keys=True), []).append(f)
        self.assertEqual([f for f in drawn.values() if len(f) > 1], [])
        self.assertLessEqual({"%d%d.anb" % (c, g) for c in range(1, 15) for g in (1, 2)} | {"0.anb", "201.anb"},
                             {f for files in drawn.values() for f in files})
        sig = self.lib("sigils.lib")
        shapes = sig["shapes"]
        for symbol, parts in (("BlasonBackgroundUI", ("bgPrimary_", "bgSecondary_", "bgOver_")),
                              ("BlasonIconUI", ("chZone_", "chUnder_", "chOver_"))):
            labels = [l.lower() for _, l in sig["symbols"][symbol]["labels"]]
            pictures = {tuple(shapes[p + l]["svg"] for p in parts) for l in labels}
            with self.subTest(symbol=symbol):
                self.assertEqual(len(pictures), len(labels))


if __name__ == "__main__":
    unittest.main()
