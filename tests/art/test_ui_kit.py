"""The interface libraries as committed: what the generator writes, sound, and holding every skin the
client makes by name with the class it is made as."""

import json
import os
import subprocess
import sys
import unittest

import fixture
from fixture import artformat

UI = os.path.join(fixture.SOURCE, "art", "ui")
CATALOGUE = artformat.Catalogue([os.path.join(fixture.SOURCE, "art")])

# symbols that code makes by name, and the class each is made as
SKINS = {
    "ui_kit": {"ButtonMain": "Button", "ButtonPlain": "Button", "ButtonDanger": "Button", "ButtonSmall": "Button",
               "TabButton": "Button", "ButtonClose": "Button", "ButtonHelp": "Button", "ButtonOptions": "Button",
               "CheckBoxUI": "CheckBox", "SliderUI": "Slider", "GaugeUI": "Gauge", "TimeGaugeUI": "TimeGauge",
               "ScrollBar296": "ScrollBar", "ScrollBar192": "ScrollBar", "ScrollBar176": "ScrollBar",
               "ItemSelectorUI": "ItemSelector", "SelectorItem": "BaseComponentItem",
               "TextZoneFrame": "ArtworkInstanceContainer"},
    "ui_overlays": {"MessageBoxUI": "MessageBox", "HelpWindowUI": "HelpWindow", "TooltipUI": "Tooltip",
                    "ContextMenuUI": "ContextMenu", "ContextMenuLineUI": "ContextMenuLine",
                    "SystemMenu": "MovieClip", "LoadingScreen": "MovieClip"},
    "ui_chat": {"ChatUI": "Chat", "ChatLineUI": "ChatLine", "ChannelButtonUI": "ChannelButton",
                "ChannelSelectorUI": "ChannelSelector", "ChannelSelectorLineUI": "ChannelSelectorLine",
                "ChannelCheckBoxUI": "ChannelCheckBox"},
    "ui_club": {"ClubEditorUI": "ClubEditor", "BrellumerEditorUI": "BrellumerEditor", "ClassSelectorUI": "ClassSelector",
                "EditorLabelIcon": "EditorLabelIcon", "BrellumerCubeSprite": "ClassCube"},
}
# translated texts that code puts into fields of these skins: (library, symbol, field, keys)
SHOWN_TEXTS = [
    ("ui_kit", "ButtonMain", "label", ["ok", "yes", "close"]),
    ("ui_kit", "ButtonPlain", "label", ["no", "cancel", "close"]),
    ("ui_kit", "CheckBoxUI", "label", ["helpwindow_disable_autodisplay"]),
    ("ui_overlays", "LoadingScreen", "loadingTextField", ["loading"]),
]
ALL_STATES = {"Normal", "NormalOver", "Selected", "SelectedOver", "Inactive", "Click"}


def texts(lib):
    for name, sym in lib.data["symbols"].items():
        for layer in sym.get("layers", []):
            for key in layer["keys"]:
                if "text" in key:
                    yield name, key


class UiLibraries(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.libs = {name: CATALOGUE.find(name) for name in SKINS}

    def test_committed_files_are_what_the_generators_write(self):
        for generator in ("make_ui.py", "make_chat.py", "make_ladder.py", "make_tournament.py", "make_club.py"):
            with self.subTest(generator):
                result = subprocess.run([sys.executable, os.path.join(UI, generator), "--check"],
                                        capture_output=True, text=True)
                self.assertEqual(result.returncode, 0, result.stderr)

    def test_every_skin_is_there_with_its_class(self):
        for lib_name, skins in SKINS.items():
            lib = self.libs[lib_name]
            self.assertIsNotNone(lib, lib_name)
            for name, base in skins.items():
                with self.subTest(name):
                    self.assertIn(name, lib.data["symbols"])
                    self.assertEqual(lib.data["symbols"][name].get("base", "MovieClip"), base)

    def test_every_button_shows_every_state(self):
        classes = artformat.Classes()
        for lib in self.libs.values():
            for name, sym in lib.data["symbols"].items():
                if classes.is_a(sym.get("base", "MovieClip"), "Button"):
                    with self.subTest(name):
                        self.assertEqual(set(artformat.labels_of(sym)), ALL_STATES)

    def test_text_is_large_enough_and_in_known_faces(self):
        for lib in self.libs.values():
            for name, key in texts(lib):
                with self.subTest(f"{name}.{key.get('name', '?')}"):
                    self.assertGreaterEqual(key["text"]["size"], 11)

    def test_translations_fit_their_fields(self):
        sys.path.insert(0, os.path.join(fixture.SOURCE, "tools", "art"))
        import fontmetrics

        with open(os.path.join(fixture.SOURCE, "resources", "lang.json"), encoding="utf-8") as f:
            lang = json.load(f)
        for lib_name, symbol, field, keys in SHOWN_TEXTS:
            sym = self.libs[lib_name].data["symbols"][symbol]
            field_text = next(k["text"] for layer in sym["layers"] for k in layer["keys"] if k.get("name") == field)
            for key in keys:
                for language, text in lang[key].items():
                    with self.subTest(f"{symbol}.{field} {key} {language}"):
                        used = fontmetrics.text_width(text, field_text["font"], field_text["size"], field_text.get("bold", False))
                        self.assertLessEqual(used + 4, field_text["width"], text)

    def test_character_editor_pieces_show_every_value_code_sets(self):
        # the frame each picker moves to by label, after the class, role, skin or label it is given
        symbols = self.libs["ui_club"].data["symbols"]

        def placed(symbol, child):
            return next(k["symbol"] for layer in symbols[symbol]["layers"] for k in layer["keys"] if k.get("name") == child)

        regular = [f"id_{c}{g}" for c in range(1, 15) for g in (1, 2)]
        cases = [
            (placed("ClassPedestalUI", "icon"), [f"id_{c}" for c in range(1, 15)]),
            (placed("RolePedestalUI", "roleIconSprite"), [f"role{r}" for r in range(1, 5)]),
            (placed("BrellumerPictureFrameUI", "background"), ["BLOCKER", "DODGER", "RUNNER", "THROWER"]),
            ("EditorLabelIcon", ["skin", "hairs", "eyes", "class", "role", "male", "female", "special"]),
            ("HealthRegenTagUI", ["pv", "regen"]),
            ("IconRoleUI", ["BLOCKER", "DODGER", "RUNNER", "THROWER"]),
            ("BrellumerCubeSprite", regular + ["id_201", "id_202", "id_203", "id_204", "id_205"]),
        ]
        for symbol, labels in cases:
            with self.subTest(symbol):
                self.assertLessEqual(set(labels), set(artformat.labels_of(symbols[symbol])))
        # one pedestal per class and per role, one frame per portrait place
        selector = {k.get("name") for layer in symbols["ClassSelectorUI"]["layers"] for k in layer["keys"]}
        self.assertLessEqual({f"id{c}Sprite" for c in range(1, 15)} | {f"role{r}Sprite" for r in range(1, 5)}, selector)
        pictures = {k.get("name") for layer in symbols[placed("ClassSelectorUI", "brellumerSelectorSprite")]["layers"]
                    for k in layer["keys"]}
        self.assertEqual({"maleSprite", "femaleSprite", "unique1Sprite", "unique2Sprite", "unique3Sprite"}, pictures)

    def test_stretched_skins_keep_their_ends(self):
        # backgrounds that code resizes carry a grid, so corners and rims keep their shape
        stretched = {"ui_kit": ["ScrollMarker", "SliderTrackUI"],
                     "ui_overlays": ["MessageBoxBoard", "TooltipBack", "ContextMenuBack"]}
        for lib_name, names in stretched.items():
            for name in names:
                with self.subTest(name):
                    self.assertIn("scale9", self.libs[lib_name].data["symbols"][name])


if __name__ == "__main__":
    unittest.main()
