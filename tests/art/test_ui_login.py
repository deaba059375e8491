"""The sign-in and options libraries as committed: what their generators write, and every text the
client puts into their fields fitting there in all four languages, adverts included."""

import json
import os
import subprocess
import sys
import unittest

import fixture
from fixture import artformat

UI = os.path.join(fixture.SOURCE, "art", "ui")
CATALOGUE = artformat.Catalogue([os.path.join(fixture.SOURCE, "art")])
LANGS = ("fr", "en", "de", "es")

# translated texts that code puts into fields: (library, symbol, field, keys)
SHOWN_TEXTS = [
    ("ui_login", "LoginInputRow", "labelFieldInstance", ["account", "password"]),
    ("ui_login", "LoginLinkButton", "label", ["create_account", "forgotten_pass"]),
    ("ui_kit", "CheckBoxInk", "label", ["remember_me"]),
    ("ui_kit", "ButtonMain", "label", ["login_connect_button", "nicknameselection_confirm_button"]),
    ("ui_login", "LoginShopButtonUI", "label", ["login_buy_button"]),
    ("ui_login", "AskPseudoScreenUI", "titleField", ["nicknameselection_title"]),
    ("ui_kit", "CheckBoxUI", "label", ["options_sound_master_volume_enabled", "options_show_stats",
                                       "options_chrono_enabled", "options_scene3d_enabled"]),
    ("ui_kit", "ButtonDanger", "label", ["logout"]),
    ("ui_options", "OptionsUI", "titleFieldInstance", ["options_title"]),
    ("ui_options", "ServerSection", "serverTitleFieldInstance", ["options_server"]),
    ("ui_options", "ShortcutsSection", "shortcutsTitleFieldInstance", ["options_shortcuts_title"]),
]


def field_of(lib, symbol, field):
    sym = lib.data["symbols"][symbol]
    return next(k["text"] for layer in sym["layers"] for k in layer["keys"] if k.get("name") == field)


class SignInLibraries(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        with open(os.path.join(fixture.SOURCE, "resources", "lang.json"), encoding="utf-8") as f:
            cls.lang = json.load(f)

    def test_committed_files_are_what_the_generators_write(self):
        for script in (os.path.join(UI, "login", "make_login.py"), os.path.join(UI, "options", "make_options.py")):
            with self.subTest(script):
                result = subprocess.run([sys.executable, script, "--check"], capture_output=True, text=True)
                self.assertEqual(result.returncode, 0, result.stderr)

    def test_translations_fit_their_fields(self):
        sys.path.insert(0, os.path.join(fixture.SOURCE, "tools", "art"))
        import fontmetrics

        for lib_name, symbol, field, keys in SHOWN_TEXTS:
            spec = field_of(CATALOGUE.find(lib_name), symbol, field)
            for key in keys:
                for language in LANGS:
                    text = self.lang[key][language]
                    with self.subTest(f"{symbol}.{field} {key} {language}"):
                        used = fontmetrics.text_width(text, spec["font"], spec["size"], spec.get("bold", False))
                        self.assertLessEqual(used + 4, spec["width"], text)

    def test_every_advert_has_its_texts_and_shop_address(self):
        potd = CATALOGUE.find("ui_login").data["symbols"]["LoginPotdUI"]
        adverts = [label for _frame, label in potd["labels"]]
        self.assertEqual(len(adverts), potd["frames"], "one labelled frame an advert")
        for key in ("login_advertising_desc", "login_advertising_cta", "shop_advertising_urls"):
            for language in LANGS:
                for advert in adverts:
                    with self.subTest(f"{key} {language} {advert}"):
                        self.assertTrue(self.lang[key][language].get(advert))
        for language in LANGS:
            for advert in adverts:
                self.assertTrue(self.lang["shop_advertising_urls"][language][advert].startswith("https://www.example.org/"))

    def test_the_logo_has_a_frame_for_each_language(self):
        logo = CATALOGUE.find("ui_login").data["symbols"]["LoginLogo"]
        self.assertEqual(sorted(label for _f, label in logo["labels"]), sorted(LANGS))
        flags = CATALOGUE.find("ui_login").data["symbols"]["FlagIcon"]
        self.assertEqual(sorted(label for _f, label in flags["labels"]), sorted(LANGS))


if __name__ == "__main__":
    unittest.main()
