"""A small, valid library that the tests break one way at a time."""

import copy
import json
import os
import sys
import tempfile

SOURCE = os.environ.get("BRELLUM_SOURCE") or os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
sys.path.insert(0, os.path.join(SOURCE, "tools", "art"))

import artformat  # noqa: E402

SQUARE = "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 40 40'><rect width='40' height='40' fill='#FF0000'/></svg>"
HIT = "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 40 40'><rect width='40' height='40' fill-opacity='0'/></svg>"


def label(frames=1):
    return {"keys": [{"frame": 0, "duration": frames, "name": "label",
                      "text": {"font": "body", "size": 12, "width": 40, "height": 18, "text": "",
                               "sample": "Go"}}]}


def button(extra_labels=()):
    labels = [[0, "Normal"], [1, "NormalOver"], *extra_labels]
    frames = max(f for f, _ in labels) + 1
    return {"base": "Button", "frames": frames, "labels": labels,
            "actions": [[f, "stop"] for f, _ in labels],
            "layers": [{"keys": [{"frame": 0, "duration": frames, "shape": "square"}]}, label(frames)]}


BASE = {
    "format": "brellum-art/1",
    "name": "fixture",
    "shapes": {"square": {"svg": SQUARE}, "hit": {"svg": HIT}},
    "symbols": {
        "Hit": {"base": "Sprite", "layers": [{"keys": [{"frame": 0, "shape": "hit"}]}]},
        "Zone": {"base": "ColorableZone", "layers": [{"keys": [{"frame": 0, "shape": "square"}]}]},
        "Plain": {"base": "Button", **{k: v for k, v in button().items() if k != "base"}},
        "Arrow": {"base": "Sprite", "layers": [{"keys": [{"frame": 0, "name": "colorableZone", "symbol": "Zone"}]}]},
        "Thumb": {**button(), "layers": button()["layers"] + [
            {"keys": [{"frame": 0, "duration": 2, "name": "arrow", "symbol": "Arrow"}]}]},
        "Track": {"base": "SliderTrack", "frames": 4, "actions": [[0, "stop"], [1, "stop"], [2, "stop"], [3, "stop"]],
                  "layers": [{"keys": [{"frame": 0, "duration": 4, "shape": "square"}]}]},
        "Slider": {"base": "Slider", "layers": [
            {"keys": [{"frame": 0, "name": "track", "symbol": "Track", "x": -6}]},
            {"keys": [{"frame": 0, "name": "thumb", "symbol": "Thumb"}]}]},
        "Clicky": button([[2, "Click"]]) | {"frames": 5, "actions": [[0, "stop"], [1, "stop"], [4, "stop"],
                                                                     [4, "call:clickTweenEnd"]],
                                            "layers": [{"keys": [{"frame": 0, "duration": 5, "shape": "square"}]}]},
    },
}


def write(tmp, data, files=None):
    folder = tempfile.mkdtemp(dir=tmp)
    with open(os.path.join(folder, "library.json"), "w") as f:
        json.dump(data, f)
    for name, content in (files or {}).items():
        mode = "wb" if isinstance(content, bytes) else "w"
        with open(os.path.join(folder, name), mode) as f:
            f.write(content)
    return folder


def base():
    return copy.deepcopy(BASE)
