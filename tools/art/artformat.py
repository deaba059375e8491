"""Reading, checking and walking art libraries (see docs/art-format.md).

Standard library only. `load_source(dir)` reads `library.json` with its SVG and PNG files, checks
everything the client relies on and gives the compiled form; `load_compiled(path)` reads a `.lib`
(or the library inside an `.anb`). Every refusal is an `ArtError` naming the file and the symbol.
"""

from __future__ import annotations

import base64
import json
import math
import os
import re
import struct
import xml.etree.ElementTree as ET

FORMAT = "brellum-art/1"
SVG_NS = "http://www.w3.org/2000/svg"
XLINK_NS = "http://www.w3.org/1999/xlink"
HERE = os.path.dirname(os.path.abspath(__file__))
CLASSES_FILE = os.path.join(HERE, "classes.json")

STATE_LABELS = ["Normal", "NormalOver", "Selected", "SelectedOver", "Inactive", "Click"]
FONTS = {"body", "mono", "display"}
ALIGNS = {"left", "center", "right", "justify"}
TWEENS = {"linear", "in", "out", "inOut"}
BLENDS = {"add", "multiply", "screen"}
# What the client's SVG renderer draws; anything else would silently vanish in the game.
SVG_ELEMENTS = {
    "svg", "g", "defs", "path", "rect", "circle", "ellipse", "line", "polyline", "polygon",
    "linearGradient", "radialGradient", "stop", "use", "title", "desc",
}
NAME_RE = re.compile(r"^[A-Za-z_][A-Za-z0-9_]*$")
LIB_NAME_RE = re.compile(r"^[A-Za-z0-9][A-Za-z0-9_.-]*$")
COLOR_RE = re.compile(r"^#[0-9A-Fa-f]{6}$")


class ArtError(Exception):
    """A refused library: `file: where: message`."""

    def __init__(self, file: str, where: str, message: str):
        super().__init__(f"{file}: {where}: {message}" if where else f"{file}: {message}")
        self.file = file
        self.where = where
        self.message = message


def _no_duplicates(file):
    def hook(pairs):
        seen = {}
        for key, value in pairs:
            if key in seen:
                raise ArtError(file, "", f"duplicate name '{key}'")
            seen[key] = value
        return seen

    return hook


def read_json(path: str):
    try:
        with open(path, encoding="utf-8") as f:
            return json.load(f, object_pairs_hook=_no_duplicates(path))
    except OSError as e:
        raise ArtError(path, "", f"cannot be read ({e.strerror})") from None
    except json.JSONDecodeError as e:
        raise ArtError(path, "", f"is not JSON: {e.msg} at line {e.lineno}, column {e.colno}") from None


# ---------------------------------------------------------------------------------------------
# Base classes and their skin contracts


class Classes:
    """The client's registered base classes (tools/art/classes.json) with what each skin must hold."""

    def __init__(self, path: str = CLASSES_FILE):
        data = read_json(path)
        self.path = path
        self.table = data["classes"]
        self.by_symbol = data.get("symbols", {})
        for name, entry in self.table.items():
            parent = entry.get("extends")
            if parent is not None and parent not in self.table:
                raise ArtError(path, name, f"extends the unknown class '{parent}'")

    def known(self, name: str) -> bool:
        return name in self.table

    def chain(self, name: str):
        """The class and its ancestors, most derived first."""
        out = []
        while name is not None:
            out.append(name)
            name = self.table[name].get("extends")
        return out

    def is_a(self, name: str, base: str) -> bool:
        return name in self.table and base in self.chain(name)

    def contract(self, base: str, symbol: str):
        """What a symbol of that name and base must hold, inherited rules included: a dict of
        `labels`, `children` (chain -> rule), `frames` (least frame count), `stopAll`, `firstChild`."""
        out = {"labels": [], "children": {}, "frames": 1, "stopAll": False, "firstChild": None}
        entries = [self.table[cls] for cls in reversed(self.chain(base))]
        if symbol in self.by_symbol:
            entries.append(self.by_symbol[symbol])
        for entry in entries:
            out["labels"] += [label for label in entry.get("labels", []) if label not in out["labels"]]
            out["children"].update(entry.get("children", {}))
            out["frames"] = max(out["frames"], entry.get("frames", 1))
            out["stopAll"] = out["stopAll"] or entry.get("stopAll", False)
            out["firstChild"] = entry.get("firstChild", out["firstChild"])
        return out


# ---------------------------------------------------------------------------------------------
# Small checks


class Checker:
    def __init__(self, file: str):
        self.file = file

    def fail(self, where: str, message: str):
        raise ArtError(self.file, where, message)

    def keys(self, where, obj, allowed, required=()):
        if not isinstance(obj, dict):
            self.fail(where, "must be an object")
        for key in obj:
            if key not in allowed:
                self.fail(where, f"unknown field '{key}'")
        for key in required:
            if key not in obj:
                self.fail(where, f"lacks the field '{key}'")

    def number(self, where, value, lo=-math.inf, hi=math.inf):
        if isinstance(value, bool) or not isinstance(value, (int, float)) or not math.isfinite(value):
            self.fail(where, f"must be a number, not {json.dumps(value)}")
        if not lo <= value <= hi:
            self.fail(where, f"{value} is outside {lo}..{hi}")
        return value

    def integer(self, where, value, lo=-(2**31), hi=2**31 - 1):
        if isinstance(value, bool) or not isinstance(value, int):
            self.fail(where, f"must be a whole number, not {json.dumps(value)}")
        if not lo <= value <= hi:
            self.fail(where, f"{value} is outside {lo}..{hi}")
        return value

    def boolean(self, where, value):
        if not isinstance(value, bool):
            self.fail(where, f"must be true or false, not {json.dumps(value)}")

    def string(self, where, value, nonempty=False):
        if not isinstance(value, str):
            self.fail(where, f"must be text, not {json.dumps(value)}")
        if nonempty and not value:
            self.fail(where, "must not be empty")
        return value

    def one_of(self, where, value, allowed):
        if not isinstance(value, str) or value not in allowed:
            self.fail(where, f"'{value}' is not one of {', '.join(sorted(allowed))}")

    def color(self, where, value):
        if not isinstance(value, str) or not COLOR_RE.match(value):
            self.fail(where, f"must be a colour #RRGGBB, not {json.dumps(value)}")


# ---------------------------------------------------------------------------------------------
# Shapes and bitmaps


def _local(tag: str) -> str:
    return tag.split("}", 1)[1] if tag.startswith("{") else tag


def parse_viewbox(text):
    try:
        parts = [float(p) for p in re.split(r"[\s,]+", text.strip())]
    except (ValueError, AttributeError):
        return None
    if len(parts) != 4 or parts[2] <= 0 or parts[3] <= 0:
        return None
    return parts


def check_svg(check: Checker, where: str, text: str):
    """The SVG of a shape: well formed, placed by a viewBox, and only what the client draws."""
    try:
        root = ET.fromstring(text)
    except ET.ParseError as e:
        check.fail(where, f"SVG is not well formed: {e}")
    if root.tag != f"{{{SVG_NS}}}svg":
        check.fail(where, "SVG root must be <svg> in the SVG namespace")
    if parse_viewbox(root.get("viewBox", "")) is None:
        check.fail(where, "SVG needs a viewBox 'x y w h' with w and h above 0")
    ids = set()
    for el in root.iter():
        tag = _local(el.tag) if isinstance(el.tag, str) else "?"
        if not el.tag.startswith(f"{{{SVG_NS}}}") or tag not in SVG_ELEMENTS:
            check.fail(where, f"SVG element <{tag}> is not drawn by the client (shapes, fills, strokes, "
                       "gradients and paths only)")
        for attr, value in el.attrib.items():
            name = _local(attr)
            if name.startswith("on"):
                check.fail(where, f"SVG attribute '{name}' (scripts are not allowed)")
            if name == "href" and not value.startswith("#"):
                check.fail(where, f"SVG refers to the outside resource '{value}'")
            if "url(" in value and not re.fullmatch(r"[^()]*url\(#[^)]+\)[^()]*", value):
                check.fail(where, f"SVG refers to the outside resource in '{value}'")
        if el.get("id"):
            ids.add(el.get("id"))
    for el in root.iter():
        for attr, value in el.attrib.items():
            for ref in re.findall(r"url\(#([^)]+)\)", value) + ([value[1:]] if _local(attr) == "href" else []):
                if ref not in ids:
                    check.fail(where, f"SVG refers to the missing element '#{ref}'")
    return root


PNG_MAGIC = b"\x89PNG\r\n\x1a\n"


def png_size(data: bytes):
    if data[:8] != PNG_MAGIC or data[12:16] != b"IHDR":
        return None
    return struct.unpack(">II", data[16:24])


def _read_file(check: Checker, where: str, base_dir: str, name):
    check.string(where + ".file", name, nonempty=True)
    if os.path.isabs(name) or ".." in name.replace("\\", "/").split("/"):
        check.fail(where, f"file '{name}' must lie inside the library's folder")
    path = os.path.join(base_dir, name)
    try:
        with open(path, "rb") as f:
            return f.read()
    except OSError as e:
        check.fail(where, f"file '{name}' cannot be read ({e.strerror})")


# ---------------------------------------------------------------------------------------------
# Timelines


def key_spans(layer, frames):
    """(start, end, key) of each key of a layer; end is exclusive."""
    keys = layer["keys"]
    out = []
    for i, key in enumerate(keys):
        start = key["frame"]
        if "duration" in key:
            end = start + key["duration"]
        elif i + 1 < len(keys):
            end = keys[i + 1]["frame"]
        else:
            end = frames
        out.append((start, end, key))
    return out


ITEM_KINDS = ("shape", "bitmap", "symbol", "text")


def item_kind(key):
    for kind in ITEM_KINDS:
        if kind in key:
            return kind
    return None


def key_at(symbol, layer, frame):
    """The key of a layer shown at a frame, with the key after it (for tweens), or (None, None)."""
    spans = key_spans(layer, symbol.get("frames", 1))
    for i, (start, end, key) in enumerate(spans):
        if start <= frame < end:
            nxt = spans[i + 1][2] if i + 1 < len(spans) and spans[i + 1][0] == end else None
            return key, nxt
    return None, None


def labels_of(symbol):
    return {label: frame for frame, label in symbol.get("labels", [])}


# ---------------------------------------------------------------------------------------------
# Libraries


class Library:
    """A compiled library: the JSON of the compiled form, its origin for messages."""

    def __init__(self, data, file):
        self.data = data
        self.file = file

    @property
    def name(self):
        return self.data["name"]

    def symbol(self, name):
        return self.data["symbols"].get(name)


class Catalogue:
    """Finds other libraries by name for `library:Symbol` references, under the given roots."""

    def __init__(self, roots=()):
        self.roots = list(roots)
        self._index = None
        self._loaded = {}

    def _scan(self):
        self._index = {}
        for root in self.roots:
            for folder, _dirs, files in os.walk(root):
                if "library.json" in files:
                    path = os.path.join(folder, "library.json")
                    try:
                        name = read_json(path).get("name")
                    except ArtError:
                        continue
                    if isinstance(name, str):
                        self._index.setdefault(name, folder)

    def find(self, name):
        """The library named so, checked, or None when no root holds it."""
        if name in self._loaded:
            return self._loaded[name]
        if self._index is None:
            self._scan()
        folder = self._index.get(name)
        if folder is None:
            return None
        self._loaded[name] = None  # a cycle of references between libraries resolves to "checking"
        lib = load_source(folder, catalogue=self)
        self._loaded[name] = lib
        return lib


def split_ref(ref):
    lib, _, sym = ref.rpartition(":")
    return (lib or None), sym


class Compiler:
    def __init__(self, folder, classes=None, catalogue=None):
        self.folder = folder
        self.file = os.path.join(folder, "library.json")
        self.check = Checker(self.file)
        self.classes = classes or Classes()
        self.catalogue = catalogue or Catalogue()

    def run(self):
        data = read_json(self.file)
        c = self.check
        c.keys("library", data, {"format", "name", "frameRate", "width", "height", "shapes", "bitmaps", "symbols"},
               required=("format", "name", "symbols"))
        if data["format"] != FORMAT:
            c.fail("library", f"format must be '{FORMAT}', not {json.dumps(data['format'])}")
        if not isinstance(data["name"], str) or not LIB_NAME_RE.match(data["name"]):
            c.fail("library", f"name {json.dumps(data['name'])} must be letters, digits, _, - and . (no colon: it separates library and symbol)")
        out = {"format": FORMAT, "name": data["name"], "frameRate": 25, "shapes": {}, "bitmaps": {}, "symbols": {}}
        if "frameRate" in data:
            out["frameRate"] = c.number("library.frameRate", data["frameRate"], 1, 120)
        for side in ("width", "height"):
            if side in data:
                out[side] = c.number(f"library.{side}", data[side], 0, 100000)
        self.data = data
        self.out = out
        for part in ("shapes", "bitmaps", "symbols"):
            if not isinstance(data.get(part, {}), dict):
                c.fail("library", f"{part} must be an object of named entries")
        for name, shape in data.get("shapes", {}).items():
            out["shapes"][name] = self.shape(name, shape)
        for name, bitmap in data.get("bitmaps", {}).items():
            out["bitmaps"][name] = self.bitmap(name, bitmap)
        symbols = data["symbols"]
        if not isinstance(symbols, dict) or not symbols:
            c.fail("library", "holds no symbol")
        for name, symbol in symbols.items():
            self.symbol(name, symbol)
        for name, symbol in symbols.items():
            out["symbols"][name] = symbol
        self.lib = Library(out, self.file)
        for name in symbols:
            self.cycles(name, [])
        for name in symbols:
            self.contract(name)
        return self.lib

    # -- shapes and bitmaps

    def _name(self, where, name):
        if not NAME_RE.match(name):
            self.check.fail(where, "names are letters, digits and _, not starting with a digit")

    def shape(self, name, shape):
        where = f"shape '{name}'"
        self._name(where, name)
        self.check.keys(where, shape, {"file", "svg"})
        if ("file" in shape) == ("svg" in shape):
            self.check.fail(where, "needs exactly one of 'file' and 'svg'")
        if "file" in shape:
            raw = _read_file(self.check, where, self.folder, shape["file"])
            try:
                text = raw.decode("utf-8")
            except UnicodeDecodeError:
                self.check.fail(where, f"file '{shape['file']}' is not UTF-8 text")
        else:
            text = self.check.string(where + ".svg", shape["svg"], nonempty=True)
        check_svg(self.check, where, text)
        return {"svg": re.sub(r">\s+<", "><", text.strip())}

    def bitmap(self, name, bitmap):
        where = f"bitmap '{name}'"
        self._name(where, name)
        self.check.keys(where, bitmap, {"file", "x", "y"}, required=("file",))
        raw = _read_file(self.check, where, self.folder, bitmap["file"])
        if png_size(raw) is None:
            self.check.fail(where, f"file '{bitmap['file']}' is not a PNG image")
        out = {"png": base64.b64encode(raw).decode("ascii"), "x": 0, "y": 0}
        for axis in ("x", "y"):
            if axis in bitmap:
                out[axis] = self.check.number(f"{where}.{axis}", bitmap[axis])
        return out

    # -- symbols

    def symbol(self, name, symbol):
        c = self.check
        where = f"symbol '{name}'"
        self._name(where, name)
        c.keys(where, symbol, {"base", "frames", "labels", "actions", "layers", "scale9"})
        if "scale9" in symbol:
            grid = symbol["scale9"]
            if not isinstance(grid, list) or len(grid) != 4:
                c.fail(where, "scale9 must be [x, y, w, h], the rectangle that stretches")
            for v in grid:
                c.number(where + ".scale9", v)
            if grid[2] <= 0 or grid[3] <= 0:
                c.fail(where, "scale9 needs a width and a height above 0")
        base = symbol.get("base", "MovieClip")
        c.string(where + ".base", base)
        if not self.classes.known(base):
            c.fail(where, f"unknown base class '{base}' (the client registers {len(self.classes.table)} "
                   f"classes, listed in {os.path.relpath(self.classes.path)})")
        frames = c.integer(where + ".frames", symbol.get("frames", 1), 1, 100000)
        labels = symbol.get("labels", [])
        if not isinstance(labels, list):
            c.fail(where, "labels must be a list of [frame, label]")
        seen = set()
        for entry in labels:
            if not (isinstance(entry, list) and len(entry) == 2):
                c.fail(where, f"label {json.dumps(entry)} must be [frame, label]")
            frame, label = entry
            c.integer(f"{where} label '{label}'", frame)
            if not 0 <= frame < frames:
                c.fail(where, f"label '{label}' is on frame {frame}, out of range 0..{frames - 1}")
            c.string(f"{where} label", label, nonempty=True)
            if label in seen:
                c.fail(where, f"duplicate label '{label}'")
            seen.add(label)
        actions = symbol.get("actions", [])
        if not isinstance(actions, list):
            c.fail(where, "actions must be a list of [frame, action]")
        for entry in actions:
            if not (isinstance(entry, list) and len(entry) == 2):
                c.fail(where, f"action {json.dumps(entry)} must be [frame, action]")
            frame, action = entry
            c.integer(f"{where} action", frame)
            if not 0 <= frame < frames:
                c.fail(where, f"action '{action}' is on frame {frame}, out of range 0..{frames - 1}")
            self.action(where, action, seen, frames)
        layers = symbol.get("layers", [])
        if not isinstance(layers, list):
            c.fail(where, "layers must be a list")
        for i, layer in enumerate(layers):
            self.layer(f"{where} layer {i}", layer, frames, len(layers) - i - 1)
        self.names_per_frame(where, symbol, frames)

    def action(self, where, action, labels, frames):
        c = self.check
        c.string(where + " action", action, nonempty=True)
        verb, _, arg = action.partition(":")
        if verb in ("stop", "play"):
            if arg:
                c.fail(where, f"action '{action}' takes no argument")
        elif verb in ("goto", "gotoAndStop"):
            if arg.isdigit():
                if int(arg) >= frames:
                    c.fail(where, f"action '{action}' jumps to frame {arg}, out of range 0..{frames - 1}")
            elif arg not in labels:
                c.fail(where, f"action '{action}' jumps to the missing label '{arg}'")
        elif verb == "call":
            if not NAME_RE.match(arg):
                c.fail(where, f"action '{action}' needs a hook name")
        elif verb == "event":
            if not arg:
                c.fail(where, f"action '{action}' needs an event name")
        else:
            c.fail(where, f"unknown action '{action}'")

    def layer(self, where, layer, frames, above):
        c = self.check
        c.keys(where, layer, {"keys", "mask", "name"}, required=("keys",))
        if "mask" in layer:
            n = c.integer(where + ".mask", layer["mask"], 1)
            if n > above:
                c.fail(where, f"masks {n} layers but only {above} lie above it")
        keys = layer["keys"]
        if not isinstance(keys, list) or not keys:
            c.fail(where, "needs at least one key")
        self.same_child(where, keys)
        end = 0
        for i, key in enumerate(keys):
            kw = f"{where} key {i}"
            c.keys(kw, key, {"frame", "duration", "tween", "name", "x", "y", "scaleX", "scaleY", "rotation",
                             "alpha", "visible", "color", "filters", "blend", *ITEM_KINDS}, required=("frame",))
            start = c.integer(kw + ".frame", key["frame"], 0)
            if start >= frames:
                c.fail(kw, f"starts on frame {start}, out of range 0..{frames - 1}")
            if start < end:
                c.fail(kw, f"starts on frame {start}, inside the key before it (which lasts until {end - 1})")
            if "duration" in key:
                d = c.integer(kw + ".duration", key["duration"], 1)
                if start + d > frames:
                    c.fail(kw, f"lasts until frame {start + d - 1}, beyond the last frame {frames - 1}")
                end = start + d
            else:
                end = start + 1
            self.key(kw, key)

    def same_child(self, where, keys):
        """Keys of a layer with one name are one child across frames, so they place one item."""
        placed = {}
        for key in keys:
            if not isinstance(key, dict) or not isinstance(key.get("name"), str):
                continue
            kind = item_kind(key)
            item = (kind, None if kind == "text" else key.get(kind))
            first = placed.setdefault(key["name"], item)
            if first != item:
                self.check.fail(where, f"the child '{key['name']}' places {first[1] or first[0]} on one frame "
                                f"and {item[1] or item[0]} on another; one name is one child")

    def key(self, where, key):
        c = self.check
        kinds = [k for k in ITEM_KINDS if k in key]
        if len(kinds) > 1:
            c.fail(where, f"places more than one item ({', '.join(kinds)})")
        if "tween" in key:
            c.one_of(where + ".tween", key["tween"], TWEENS)
        if "name" in key:
            name = c.string(where + ".name", key["name"], nonempty=True)
            if not NAME_RE.match(name):
                c.fail(where, f"instance name '{name}' must be letters, digits and _")
            if not kinds:
                c.fail(where, f"names '{name}' but places no item")
        for f in ("x", "y", "rotation"):
            if f in key:
                c.number(f"{where}.{f}", key[f])
        for f in ("scaleX", "scaleY"):
            if f in key:
                c.number(f"{where}.{f}", key[f], -1000, 1000)
        if "alpha" in key:
            c.number(where + ".alpha", key["alpha"], 0, 1)
        if "visible" in key:
            c.boolean(where + ".visible", key["visible"])
        if "blend" in key:
            c.one_of(where + ".blend", key["blend"], BLENDS)
        if "color" in key:
            self.color_transform(where + ".color", key["color"])
        if "filters" in key:
            if not isinstance(key["filters"], list):
                c.fail(where, "filters must be a list")
            for i, flt in enumerate(key["filters"]):
                self.filter(f"{where} filter {i}", flt)
        if not kinds:
            return
        kind = kinds[0]
        if kind != "text":
            c.string(f"{where}.{kind}", key[kind], nonempty=True)
        if kind == "shape":
            if key["shape"] not in self.data.get("shapes", {}):
                c.fail(where, f"places the missing shape '{key['shape']}'")
        elif kind == "bitmap":
            if key["bitmap"] not in self.data.get("bitmaps", {}):
                c.fail(where, f"places the missing bitmap '{key['bitmap']}'")
        elif kind == "symbol":
            self.symbol_ref(where, key["symbol"])
        else:
            self.text(where + ".text", key["text"])

    def symbol_ref(self, where, ref):
        c = self.check
        c.string(where + ".symbol", ref, nonempty=True)
        lib, sym = split_ref(ref)
        if lib is None or lib == self.data["name"]:
            if sym not in self.data["symbols"]:
                c.fail(where, f"places the missing symbol '{sym}'")
            return
        other = self.catalogue.find(lib)
        if other is None and lib not in self.catalogue._loaded:
            c.fail(where, f"places '{ref}' of the unknown library '{lib}'")
        if other is not None and other.symbol(sym) is None:
            c.fail(where, f"places the missing symbol '{sym}' of library '{lib}'")

    def color_transform(self, where, value):
        c = self.check
        c.keys(where, value, {"mul", "add"})
        for part, lo, hi in (("mul", 0, 2), ("add", -255, 255)):
            if part in value:
                v = value[part]
                if not isinstance(v, list) or len(v) != 4:
                    c.fail(where, f"'{part}' must be four numbers [r, g, b, a]")
                for x in v:
                    c.number(f"{where}.{part}", x, lo, hi)

    def filter(self, where, flt):
        c = self.check
        c.keys(where, flt, {"glow", "colorMatrix"})
        if len(flt) != 1:
            c.fail(where, "must be one of {'glow': ...} and {'colorMatrix': [...]}")
        if "colorMatrix" in flt:
            m = flt["colorMatrix"]
            if not isinstance(m, list) or len(m) != 20:
                c.fail(where, "colorMatrix must hold 20 numbers")
            for x in m:
                c.number(where + ".colorMatrix", x)
            return
        g = flt["glow"]
        c.keys(where + ".glow", g, {"color", "alpha", "blurX", "blurY", "strength", "inner", "knockout"})
        if "color" in g:
            c.color(where + ".glow.color", g["color"])
        if "alpha" in g:
            c.number(where + ".glow.alpha", g["alpha"], 0, 1)
        for f in ("blurX", "blurY"):
            if f in g:
                c.number(f"{where}.glow.{f}", g[f], 0, 255)
        if "strength" in g:
            c.number(where + ".glow.strength", g["strength"], 0, 255)
        for f in ("inner", "knockout"):
            if f in g:
                c.boolean(f"{where}.glow.{f}", g[f])

    def text(self, where, t):
        c = self.check
        c.keys(where, t, {"font", "size", "color", "align", "bold", "italic", "width", "height", "multiline",
                          "wrap", "input", "password", "maxChars", "selectable", "text", "html", "leading",
                          "letterSpacing", "sample", "constant"}, required=("font", "size", "width", "height"))
        c.one_of(where + ".font", t["font"], FONTS)
        c.number(where + ".size", t["size"], 1, 500)
        c.number(where + ".width", t["width"], 1, 100000)
        c.number(where + ".height", t["height"], 1, 100000)
        if "color" in t:
            c.color(where + ".color", t["color"])
        if "align" in t:
            c.one_of(where + ".align", t["align"], ALIGNS)
        for f in ("bold", "italic", "multiline", "wrap", "input", "password", "selectable"):
            if f in t:
                c.boolean(f"{where}.{f}", t[f])
        if "maxChars" in t:
            c.integer(where + ".maxChars", t["maxChars"], 0)
        if "text" in t and "html" in t:
            c.fail(where, "holds both 'text' and 'html'")
        for f in ("text", "html", "sample"):
            if f in t:
                c.string(f"{where}.{f}", t[f])
        if "constant" in t:
            c.boolean(where + ".constant", t["constant"])
        # The game fills its fields; what a skin holds would show, in one language, until it does.
        shown = t.get("text") or t.get("html")
        if shown and not t.get("constant"):
            c.fail(where, f"would show {json.dumps(shown)} until the game fills it: leave the field empty "
                          "(a 'sample' is for the preview) or mark text that no language changes 'constant'")
        for f in ("leading", "letterSpacing"):
            if f in t:
                c.number(f"{where}.{f}", t[f], -100, 100)

    def names_per_frame(self, where, symbol, frames):
        """Two children of one frame with one instance name would make binding by name ambiguous."""
        owners = {}
        for li, layer in enumerate(symbol.get("layers", [])):
            for start, end, key in key_spans(layer, frames):
                if "name" not in key:
                    continue
                for f in range(start, end):
                    other = owners.setdefault((f, key["name"]), li)
                    if other != li:
                        self.check.fail(where, f"two children are named '{key['name']}' on frame {f} "
                                        f"(layers {other} and {li})")

    def cycles(self, name, path):
        if name in path:
            self.check.fail(f"symbol '{path[0]}'", "contains itself: " + " > ".join(path + [name]))
        symbol = self.data["symbols"][name]
        for layer in symbol.get("layers", []):
            for key in layer["keys"]:
                if "symbol" in key:
                    lib, sym = split_ref(key["symbol"])
                    if lib is None or lib == self.data["name"]:
                        self.cycles(sym, path + [name])

    # -- skin contracts

    def contract(self, name):
        symbol = self.data["symbols"][name]
        base = symbol.get("base", "MovieClip")
        rules = self.classes.contract(base, name)
        where = f"symbol '{name}' ({base})"
        have = labels_of(symbol)
        count = symbol.get("frames", 1)
        for label in rules["labels"]:
            if label not in have:
                self.check.fail(where, f"lacks the frame label '{label}' its class shows")
        if count < rules["frames"]:
            self.check.fail(where, f"has {count} frames; its class shows {rules['frames']}")
        if rules["stopAll"]:
            stops = {f for f, a in symbol.get("actions", []) if a == "stop"}
            for f in range(count):
                if f not in stops:
                    self.check.fail(where, f"frame {f} must stop the clip")
        if rules["firstChild"] == "shape":
            first = next((key_at(symbol, layer, 0)[0] for layer in symbol.get("layers", [])
                          if key_at(symbol, layer, 0)[0] is not None), None)
            if first is None or item_kind(first) != "shape":
                self.check.fail(where, "its first child (the bottom layer on frame 0) must be a shape")
        self.state_frames(where, symbol, have)
        for chain, rule in rules["children"].items():
            frames = range(count) if rule.get("everyFrame") else sorted({0, *have.values()})
            for frame in frames:
                self.child(where, symbol, frame, chain, rule)

    def state_frames(self, where, symbol, have):
        """A state frame must stop the clip; a click animation ends with a stop and clickTweenEnd."""
        actions = {}
        for frame, action in symbol.get("actions", []):
            actions.setdefault(frame, []).append(action)
        for label in STATE_LABELS:
            if label not in have:
                continue
            frame = have[label]
            if label == "Click":
                ends = [f for f, acts in actions.items() if f >= frame and "call:clickTweenEnd" in acts]
                if not ends or "stop" not in actions[min(ends)]:
                    self.check.fail(where, "the 'Click' animation must end on a frame with 'stop' and "
                                    "'call:clickTweenEnd'")
            elif "stop" not in actions.get(frame, []):
                self.check.fail(where, f"the state frame '{label}' (frame {frame}) must stop the clip")

    def resolve(self, ref):
        lib, sym = split_ref(ref)
        if lib is None or lib == self.data["name"]:
            return self.lib, self.data["symbols"].get(sym)
        other = self.catalogue.find(lib)
        return other, other.symbol(sym) if other else None

    def child(self, where, symbol, frame, chain, rule):
        kind = rule["kind"]
        mandatory = rule.get("mandatory", True)
        lib, container, found = self.lib, symbol, None
        names = chain.split(".")
        for i, name in enumerate(names):
            found = None
            for layer in container.get("layers", []):
                key, _ = key_at(container, layer, frame if container is symbol else 0)
                if key is not None and key.get("name") == name:
                    found = key
            if found is None:
                if mandatory:
                    self.check.fail(where, f"lacks the child '{chain}' on frame {frame}")
                return
            if "symbol" in found and i + 1 < len(names):
                lib, inner = self.resolve(found["symbol"])
                if inner is None:
                    return  # another library not at hand: nothing more to check here
                container = inner
        self.kind(where, frame, chain, kind, found)

    def kind(self, where, frame, chain, kind, key):
        actual = item_kind(key)
        if kind == "any":
            return
        if kind == "text":
            ok = actual == "text"
        elif kind == "shape":
            ok = actual == "shape"
        else:
            ok = False
            if actual == "symbol":
                _lib, inner = self.resolve(key["symbol"])
                if inner is None:
                    return
                inner_base = inner.get("base", "MovieClip")
                ok = kind == "Sprite" or self.classes.is_a(inner_base, kind)
        if not ok:
            got = actual if actual != "symbol" else f"symbol '{key['symbol']}'"
            self.check.fail(where, f"the child '{chain}' on frame {frame} must be {kind}, not {got}")


def load_source(folder, classes=None, catalogue=None) -> Library:
    """Reads and checks `folder/library.json`; gives the compiled library."""
    return Compiler(folder, classes, catalogue).run()


def load_compiled(path) -> Library:
    with open(path, "rb") as f:
        raw = f.read()
    try:
        return Library(json.loads(raw.decode("utf-8")), path)
    except (UnicodeDecodeError, json.JSONDecodeError) as e:
        raise ArtError(path, "", f"is not a compiled library: {e}") from None


def load_any(path, catalogue=None) -> Library:
    """A source folder, a library.json, or a compiled .lib."""
    if os.path.isdir(path):
        return load_source(path, catalogue=catalogue)
    if os.path.basename(path) == "library.json":
        return load_source(os.path.dirname(path) or ".", catalogue=catalogue)
    return load_compiled(path)


def dump_compiled(lib: Library) -> bytes:
    return json.dumps(lib.data, separators=(",", ":"), ensure_ascii=False, sort_keys=False).encode("utf-8")
