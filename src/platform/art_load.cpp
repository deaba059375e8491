// Reading an art library: its JSON checked as it is read, with a location for every error.
#include "platform/art_library.h"
#include "platform/memory.h"

#include <QByteArray>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <mutex>

namespace brellum::platform {

using Json = nlohmann::json;

// ---------------------------------------------------------------------------------------------
// Loading

namespace {

/// The library's shared tables while it is read, with the indices that keep each entry once. The
/// indices are dropped with the reading: keys hold positions in the tables.
struct Tables {
    // The tables are filled in place inside the library being read, so what is added here is
    // already part of it. Positions, not pointers, are handed out, because these vectors still
    // grow while keys are read.
    ArtLibrary::Impl& lib;
    // Maps the kind and name a key asks for to a position in the library's items. Text items have
    // no entry here, so a text item's position cannot be turned back into a name.
    std::map<std::pair<detail::Placed::Kind, std::string>, std::uint32_t, std::less<>> itemIndex;
    std::map<std::string, std::uint32_t, std::less<>> nameIndex;
    std::map<std::string, std::uint32_t, std::less<>> baseIndex;
    /// Poses by their bits: only the very same numbers are one pose.
    std::map<std::array<std::uint32_t, 6>, std::uint32_t> poseIndex;

    /// A shape, bitmap or symbol, found by its name once all is read.
    std::uint32_t placed(detail::Placed::Kind kind, std::string ref) {
        using Kind = detail::Placed::Kind;
        // The colon test applies to symbols alone: "ui:Button" in a key's symbol field becomes a
        // reference to another library, while a shape named "a:b" stays a shape of this one.
        if (kind == Kind::SYMBOL && ref.find(':') != std::string::npos) kind = Kind::OTHER_SYMBOL;
        const auto next = static_cast<std::uint32_t>(lib.items.size());
        // The key gets a copy of `ref`, so `ref` can still be moved into otherSymbols below.
        // `next` is read before the item is appended and equals the place it will take.
        auto [at, added] = itemIndex.try_emplace({kind, ref}, next);
        if (!added) return at->second;
        // Shapes, bitmaps and symbols of this library keep NONE until seal() looks them up, as
        // their definition may come later in the document. A reference to another library gets its
        // index at once, since that points into otherSymbols.
        std::uint32_t index = detail::KeyDef::NONE;
        if (kind == Kind::OTHER_SYMBOL) {
            index = static_cast<std::uint32_t>(lib.otherSymbols.size());
            lib.otherSymbols.push_back(std::move(ref));
        }
        lib.items.push_back({kind, index});
        return next;
    }
    // Each text gets an item of its own, without a search for an equal one: two keys with the same
    // text hold two specs.
    std::uint32_t text(TextSpec spec) {
        lib.texts.push_back(std::move(spec));
        lib.items.push_back({detail::Placed::Kind::TEXT, static_cast<std::uint32_t>(lib.texts.size() - 1)});
        return static_cast<std::uint32_t>(lib.items.size() - 1);
    }
    // An empty name is stored like a missing one, so instanceName() of the library gives the empty
    // string for both.
    std::uint32_t instanceName(std::string name) {
        if (name.empty()) return detail::KeyDef::NONE;
        return intern(nameIndex, lib.names, std::move(name));
    }
    std::uint32_t base(std::string name) { return intern(baseIndex, lib.bases, std::move(name)); }
    std::uint32_t pose(const detail::Pose& pose) {
        // The floats are compared as raw bits, which gives the map a strict order. It also means
        // 0.0 and -0.0, equal as numbers, make two poses. The assertion holds as long as Pose is
        // six floats without padding; a new member needs a longer array.
        std::array<std::uint32_t, 6> bits;
        static_assert(sizeof bits == sizeof pose);
        std::memcpy(bits.data(), &pose, sizeof pose);
        auto [at, added] = poseIndex.try_emplace(bits, static_cast<std::uint32_t>(lib.poses.size()));
        if (added) lib.poses.push_back(pose);
        return at->second;
    }
    // Appends the look without searching for an equal one. The caller leaves out looks that change
    // nothing, so most keys add no entry.
    std::uint32_t look(detail::KeyLook look) {
        lib.looks.push_back(std::move(look));
        return static_cast<std::uint32_t>(lib.looks.size() - 1);
    }

    /// The tables are kept for the library's life: no spare room. Every item is then found by its
    /// place in its table; one that names nothing keeps NONE for the checks to report.
    void seal() {
        // Sorting must come before the lookups below: it moves entries and drops earlier ones of
        // the same name, so a position taken before it could point at another entry.
        lib.shapes.seal();
        lib.bitmaps.seal();
        lib.symbols.seal();
        using Kind = detail::Placed::Kind;
        // Items for symbols of other libraries match none of the three kinds and keep the index
        // placed() gave them.
        for (auto& [ref, at] : itemIndex) {
            auto& item = lib.items[at];
            const std::string& name = ref.second;
            if (ref.first == Kind::SHAPE) item.index = position(lib.shapes, name);
            if (ref.first == Kind::BITMAP) item.index = position(lib.bitmaps, name);
            if (ref.first == Kind::SYMBOL) item.index = position(lib.symbols, name);
        }
        // Shrinking may move a table to new storage. Layers, keys and items refer to each other by
        // index, so they stay valid.
        lib.layerDefs.shrink_to_fit();
        lib.keyDefs.shrink_to_fit();
        lib.items.shrink_to_fit();
        lib.names.shrink_to_fit();
        lib.looks.shrink_to_fit();
        lib.poses.shrink_to_fit();
        lib.bases.shrink_to_fit();
        lib.otherSymbols.shrink_to_fit();
        lib.texts.shrink_to_fit();
    }

    /// The name of a shape, bitmap or symbol item, for the checks' messages.
    const std::string& nameOf(std::uint32_t item) const {
        // Walks the whole index, which is acceptable because the checks call it just before
        // throwing. It must be given a shape, bitmap or symbol item; a text item ends in the
        // logic_error.
        for (auto& [ref, at] : itemIndex)
            if (at == item) return ref.second;
        throw std::logic_error("an item without a name");
    }

private:
    template <class Table> static std::uint32_t position(const Table& table, std::string_view name) {
        const auto* found = table.find(name);
        // The distance from the first entry is the index, which works because `find` returns a
        // pointer into the same vector.
        return found ? static_cast<std::uint32_t>(found - table.entries.data()) : detail::KeyDef::NONE;
    }
    static std::uint32_t intern(std::map<std::string, std::uint32_t, std::less<>>& index,
                                std::vector<std::string>& table, std::string name) {
        // The map takes a copy of the name and the table takes the original, so the new index
        // equals the table's size before the push. A name seen again returns its first index and
        // leaves the table alone.
        auto [at, added] = index.try_emplace(name, static_cast<std::uint32_t>(table.size()));
        if (added) table.push_back(std::move(name));
        return at->second;
    }
};

/// Parses with a location for every error: "art library ui_kit, symbol ButtonGreen: ...".
struct Reader {
    // Stands in until the document's name is read, so errors found before that say "art library
    // ?". load() refuses a library that really bears this name.
    std::string library = "?";
    // Set while one symbol is being read and empty otherwise, in which case fail() leaves the
    // symbol out of the message.
    std::string symbol;

    [[noreturn]] void fail(const std::string& what) const {
        std::string where = "art library " + library;
        if (!symbol.empty()) where += ", symbol " + symbol;
        throw ArtError(where + ": " + what);
    }

    // Returns a reference into the parsed document, valid as long as that part of the document is.
    const Json& member(const Json& object, const char* key) const {
        auto it = object.find(key);
        if (it == object.end()) fail(std::string("missing \"") + key + "\"");
        return *it;
    }
    double number(const Json& value, const char* what) const {
        if (!value.is_number()) fail(std::string(what) + " must be a number");
        const double v = value.get<double>();
        if (!std::isfinite(v)) fail(std::string(what) + " must be finite");
        return v;
    }
    // The fallback stands for a missing key alone. A key that is present with null or a string is
    // an error, not a default.
    double number(const Json& object, const char* key, double fallback) const {
        auto it = object.find(key);
        return it == object.end() ? fallback : number(*it, key);
    }
    // Both bounds are allowed values. A number written as 2.0 is refused, since the parser stores
    // it as floating point. The range is tested on the wide value, so the cast to int afterwards
    // loses nothing.
    int integer(const Json& value, const char* what, int low, int high) const {
        if (!value.is_number_integer()) fail(std::string(what) + " must be an integer");
        const auto v = value.get<long long>();
        if (v < low || v > high)
            fail(std::string(what) + " " + std::to_string(v) + " is outside " + std::to_string(low) + ".." +
                 std::to_string(high));
        return static_cast<int>(v);
    }
    std::string text(const Json& value, const char* what) const {
        if (!value.is_string()) fail(std::string(what) + " must be a string");
        return value.get<std::string>();
    }
    // Takes JSON's true and false and nothing else: 0, 1 or "true" are errors.
    bool flag(const Json& object, const char* key, bool fallback) const {
        auto it = object.find(key);
        if (it == object.end()) return fallback;
        if (!it->is_boolean()) fail(std::string(key) + " must be true or false");
        return it->get<bool>();
    }
    std::uint32_t colour(const Json& value, const char* what) const {
        const std::string s = text(value, what);
        // Seven characters with six hex digits are required before the conversion, so stoul can
        // neither throw nor overflow. "#FF8000" gives 0xFF8000, while the short form "#F80" fails.
        if (s.size() != 7 || s[0] != '#' || !std::all_of(s.begin() + 1, s.end(), [](char c) {
                return std::isxdigit(static_cast<unsigned char>(c));
            }))
            fail(std::string(what) + " must be #RRGGBB, not \"" + s + "\"");
        return static_cast<std::uint32_t>(std::stoul(s.substr(1), nullptr, 16));
    }

    ColorTransform colourTransform(const Json& value) const {
        if (!value.is_object()) fail("color must be an object");
        ColorTransform ct;
        // Copies a list of four into the fields given, in the order red, green, blue, alpha. A
        // missing list leaves the defaults of ColorTransform in place. A value outside the range
        // is an error here, whereas the glow filter's numbers are clamped.
        auto four = [&](const char* key, double low, double high, std::array<double*, 4> into) {
            auto it = value.find(key);
            if (it == value.end()) return;
            if (!it->is_array() || it->size() != 4)
                fail(std::string("color.") + key + " must hold 4 numbers");
            for (std::size_t i = 0; i < 4; ++i) {
                const double v = number((*it)[i], key);
                if (v < low || v > high)
                    fail(std::string("color.") + key + " value " + std::to_string(v) + " is out of range");
                *into[i] = v;
            }
        };
        // Multipliers run from 0 to 2 and offsets from -255 to 255. For example "mul": [1, 1, 1,
        // 0.5] halves the alpha and leaves the colours as they are.
        four("mul", 0, 2, {&ct.redMultiplier, &ct.greenMultiplier, &ct.blueMultiplier, &ct.alphaMultiplier});
        four("add", -255, 255, {&ct.redOffset, &ct.greenOffset, &ct.blueOffset, &ct.alphaOffset});
        return ct;
    }

    Filter filter(const Json& value) const {
        // The single key names the kind of filter and its value holds the settings. Requiring
        // exactly one key also lets the last line of this method read the first key without
        // testing for an empty object.
        if (!value.is_object() || value.size() != 1) fail("a filter is an object with one key");
        if (auto it = value.find("glow"); it != value.end()) {
            if (!it->is_object()) fail("glow must be an object");
            GlowFilter g;
            if (auto c = it->find("color"); c != it->end()) g.color = colour(*c, "glow color");
            // Numbers out of range are pulled to the nearest bound instead of failing: an alpha of
            // 1.5 becomes 1. A value that is not a number still fails.
            g.alpha = std::clamp(number(*it, "alpha", g.alpha), 0.0, 1.0);
            g.blurX = std::clamp(number(*it, "blurX", g.blurX), 0.0, 255.0);
            g.blurY = std::clamp(number(*it, "blurY", g.blurY), 0.0, 255.0);
            g.strength = std::clamp(number(*it, "strength", g.strength), 0.0, 255.0);
            g.inner = flag(*it, "inner", false);
            g.knockout = flag(*it, "knockout", false);
            return g;
        }
        if (auto it = value.find("colorMatrix"); it != value.end()) {
            if (!it->is_array() || it->size() != 20) fail("colorMatrix must hold 20 numbers");
            ColorMatrixFilter m;
            for (std::size_t i = 0; i < 20; ++i)
                m.matrix[i] = number((*it)[i], "colorMatrix");
            return m;
        }
        fail("unknown filter " + value.begin().key());
    }

    TextSpec textSpec(const Json& value) const {
        if (!value.is_object()) fail("text must be an object");
        // Starts from the defaults of TextSpec, so a text item needs to give just what differs
        // from them.
        TextSpec t;
        if (auto it = value.find("font"); it != value.end()) {
            t.font = text(*it, "font");
            if (t.font != "body" && t.font != "mono" && t.font != "display")
                fail("unknown font \"" + t.font + "\"");
        }
        t.size = number(value, "size", t.size);
        // Zero is refused and 512 is allowed. The box below may be 0 wide or high, but not
        // negative.
        if (t.size <= 0 || t.size > 512) fail("text size out of range");
        if (auto it = value.find("color"); it != value.end()) t.color = colour(*it, "text color");
        if (auto it = value.find("align"); it != value.end()) {
            t.align = text(*it, "align");
            if (t.align != "left" && t.align != "center" && t.align != "right" && t.align != "justify")
                fail("unknown alignment \"" + t.align + "\"");
        }
        t.bold = flag(value, "bold", false);
        t.italic = flag(value, "italic", false);
        t.width = number(value, "width", t.width);
        t.height = number(value, "height", t.height);
        if (t.width < 0 || t.height < 0) fail("text box must not be negative");
        t.multiline = flag(value, "multiline", false);
        t.wrap = flag(value, "wrap", false);
        t.input = flag(value, "input", false);
        t.password = flag(value, "password", false);
        t.selectable = flag(value, "selectable", false);
        if (auto it = value.find("maxChars"); it != value.end())
            t.maxChars = integer(*it, "maxChars", 0, 1 << 20);
        // "html" takes precedence: when both are given, "text" is not looked at, not even for its
        // type. With neither, the text stays empty.
        if (auto it = value.find("html"); it != value.end()) {
            t.text = text(*it, "html");
            t.isHtml = true;
        } else if (auto it2 = value.find("text"); it2 != value.end()) {
            t.text = text(*it2, "text");
        }
        t.leading = number(value, "leading", 0);
        t.letterSpacing = number(value, "letterSpacing", 0);
        return t;
    }

    // Reads one key and adds what it refers to to the shared tables. The duration is left at its
    // default here, because it depends on the key that follows; symbolDef sets it once the layer's
    // keys are all read.
    detail::KeyDef key(const Json& value, int frames, Tables& lib) const {
        using detail::Placed;
        if (!value.is_object()) fail("a key must be an object");
        detail::KeyDef k;
        k.frame = integer(member(value, "frame"), "key frame", 0, frames - 1);
        int kinds = 0;
        // Stays empty when the key names no item. The key then keeps NO_ITEM, which empties the
        // layer from its frame on.
        std::optional<std::uint32_t> item;
        for (auto [field, kind] : {std::pair{"shape", Placed::Kind::SHAPE},
                                   {"bitmap", Placed::Kind::BITMAP},
                                   {"symbol", Placed::Kind::SYMBOL},
                                   {"text", Placed::Kind::TEXT}}) {
            auto it = value.find(field);
            if (it == value.end()) continue;
            ++kinds;
            // Positions must fit the key's 24 bits, and the highest value, 16777215, is NO_ITEM.
            // The last usable position is therefore 16777214. The test comes before the item is
            // added, and it also stops a key whose item is already in the table.
            if (lib.lib.items.size() >= detail::KeyDef::NO_ITEM) fail("too many placed items");
            item = kind == Placed::Kind::TEXT ? lib.text(textSpec(*it)) : lib.placed(kind, text(*it, field));
        }
        if (kinds > 1) fail("a key places one item, not " + std::to_string(kinds));
        if (item) k.item = *item;
        if (auto it = value.find("name"); it != value.end()) k.instance = lib.instanceName(text(*it, "name"));
        detail::Pose pose;
        // Numbers are checked as doubles and then narrowed, so two keys whose values differ by
        // less than a float can hold share one pose.
        pose.x = static_cast<float>(number(value, "x", 0));
        pose.y = static_cast<float>(number(value, "y", 0));
        pose.scaleX = static_cast<float>(number(value, "scaleX", 1));
        pose.scaleY = static_cast<float>(number(value, "scaleY", 1));
        pose.rotation = static_cast<float>(number(value, "rotation", 0));
        pose.alpha = static_cast<float>(std::clamp(number(value, "alpha", 1), 0.0, 1.0));
        // A key that gives no placement still gets an entry, the default pose, so every key's pose
        // index is valid and pose() needs no test for NONE.
        k.pose = lib.pose(pose);
        k.visible = flag(value, "visible", true);
        detail::KeyLook look;
        if (auto it = value.find("color"); it != value.end()) look.color = colourTransform(*it);
        if (auto it = value.find("filters"); it != value.end()) {
            if (!it->is_array()) fail("filters must be a list");
            for (auto& f : *it)
                look.filters.push_back(filter(f));
        }
        // A look that changes nothing is dropped: "mul": [1, 1, 1, 1] without filters leaves the
        // key at NONE, for which the library hands out a shared identity and an empty list.
        if (!look.color.isIdentity() || !look.filters.empty()) k.look = lib.look(std::move(look));
        if (auto it = value.find("blend"); it != value.end()) {
            const std::string b = text(*it, "blend");
            BlendMode blend = BlendMode::NORMAL;
            if (b == "add")
                blend = BlendMode::ADD;
            else if (b == "multiply")
                blend = BlendMode::MULTIPLY;
            else if (b == "screen")
                blend = BlendMode::SCREEN;
            else if (b != "normal")
                fail("unknown blend \"" + b + "\"");
            // The field is two bits wide. A BlendMode value above 3 would be cut off, so a further
            // mode may need a wider field here.
            k.blendBits = static_cast<std::uint32_t>(blend);
        }
        if (auto it = value.find("tween"); it != value.end()) {
            const std::string t = text(*it, "tween");
            detail::Tween tween = detail::Tween::NONE;
            if (t == "linear")
                tween = detail::Tween::LINEAR;
            else if (t == "in")
                tween = detail::Tween::IN;
            else if (t == "out")
                tween = detail::Tween::OUT;
            else if (t == "inOut")
                tween = detail::Tween::IN_OUT;
            else
                fail("unknown tween \"" + t + "\"");
            // Three bits hold values up to 7, and Tween goes up to 4. A key without a tween leaves
            // the member out; the word "none" is not accepted.
            k.tweenBits = static_cast<std::uint32_t>(tween);
        }
        return k;
    }

    detail::SymbolDef symbolDef(const std::string& symbolName, const Json& value, Tables& lib) const {
        if (!value.is_object()) fail("a symbol must be an object");
        detail::SymbolDef s;
        s.name = symbolName;
        auto base = value.find("base");
        // The class name is stored without asking whether a class is registered under it.
        s.base = lib.base(base == value.end() ? "MovieClip" : text(*base, "base"));
        // The frame count must be read before labels, actions and keys, since their frames are
        // checked against it. With 20 frames, the frames 0 to 19 are valid.
        if (auto it = value.find("frames"); it != value.end()) s.frames = integer(*it, "frames", 1, 100000);
        // Collected on the side first, because it is put on the heap just for symbols that have
        // labels, actions or a grid.
        detail::SymbolScript script;
        auto pairs = [&](const char* field, detail::FrameTexts& into) {
            auto it = value.find(field);
            if (it == value.end()) return;
            if (!it->is_array()) fail(std::string(field) + " must be a list");
            for (auto& p : *it) {
                if (!p.is_array() || p.size() != 2) fail(std::string(field) + " holds [frame, text] pairs");
                into.emplace_back(integer(p[0], field, 0, s.frames - 1), text(p[1], field));
            }
        };
        pairs("labels", script.labels);
        pairs("actions", script.actions);
        if (auto it = value.find("scale9"); it != value.end()) {
            if (!it->is_array() || it->size() != 4) fail("scale9 is [x, y, width, height]");
            auto at = [&](std::size_t i) {
                if (!(*it)[i].is_number()) fail("scale9 holds numbers");
                return (*it)[i].get<double>();
            };
            // The grid's corner may be negative, but its width and height must be above zero.
            script.scale9 = Rect{at(0), at(1), at(2), at(3)};
            if (script.scale9->width <= 0 || script.scale9->height <= 0) fail("scale9 must have a size");
        }
        // FrameTexts must be sorted by frame. The sort is stable, so two actions on the same frame
        // keep the order the document gives them.
        std::stable_sort(script.labels.begin(), script.labels.end(),
                         [](auto& l, auto& r) { return l.first < r.first; });
        std::stable_sort(script.actions.begin(), script.actions.end(),
                         [](auto& l, auto& r) { return l.first < r.first; });
        // Checked after all labels are read, since an action may name a label that stands anywhere
        // in the list.
        for (auto& [frame, action] : script.actions)
            checkAction(script.labels, s.frames, action);
        // Without any of the three, `script` stays null, and the accessors of SymbolDef answer
        // with an empty list or no grid.
        if (!script.labels.empty() || !script.actions.empty() || script.scale9) {
            script.labels.shrink_to_fit();
            script.actions.shrink_to_fit();
            s.script = std::make_unique<const detail::SymbolScript>(std::move(script));
        }
        if (auto it = value.find("layers"); it != value.end()) {
            if (!it->is_array()) fail("layers must be a list");
            auto& layers = lib.lib.layerDefs;
            auto& keys = lib.lib.keyDefs;
            // Symbols are read one at a time and append to the end of the shared vectors, so the
            // layers of one symbol lie side by side and a start and a count describe them. A
            // symbol without "layers" keeps a count of 0.
            s.firstLayer = static_cast<std::uint32_t>(layers.size());
            for (auto& layerValue : *it) {
                if (!layerValue.is_object()) fail("a layer must be an object");
                detail::LayerDef layer;
                // The bound here is the number of layers in the symbol; whether the masked layers
                // really follow this one is tested after the loop. No mask is 0, which the
                // document expresses by leaving the member out.
                if (auto m = layerValue.find("mask"); m != layerValue.end())
                    layer.mask = integer(*m, "mask", 1, static_cast<int>(it->size()));
                const Json& keyValues = member(layerValue, "keys");
                if (!keyValues.is_array()) fail("keys must be a list");
                // Both the first key and the count are stored in 32 bits, so their sum is tested
                // before either is narrowed.
                if (keys.size() + keyValues.size() > std::numeric_limits<std::uint32_t>::max())
                    fail("too many keys");
                layer.firstKey = static_cast<std::uint32_t>(keys.size());
                layer.keyCount = static_cast<std::uint32_t>(keyValues.size());
                for (auto& kv : keyValues)
                    keys.push_back(key(kv, s.frames, lib));
                // A second pass, because a key without a duration lasts until the next one begins.
                // In a symbol of 20 frames, keys at 0, 5 and 12 get durations 5, 7 and 8. It also
                // means `k` refers into a vector that has stopped growing for this layer.
                for (std::size_t i = 0; i < layer.keyCount; ++i) {
                    auto& k = keys[layer.firstKey + i];
                    const bool last = i + 1 == layer.keyCount;
                    const int next = last ? s.frames : keys[layer.firstKey + i + 1].frame;
                    // Frames must strictly rise: two keys on the same frame fail as well as keys
                    // out of order.
                    if (!last && next <= k.frame) fail("keys of a layer must follow each other");
                    auto d = keyValues[i].find("duration");
                    // A given duration may be shorter than the room up to the next key. A key at
                    // frame 5 with duration 3 covers frames 5 to 7, and if the next starts at 12,
                    // no key of the layer covers 8 to 11.
                    k.duration = d == keyValues[i].end() ? next - k.frame
                                                         : integer(*d, "duration", 1, s.frames - k.frame);
                    // With the next key at 12, a key at 5 may last 7 frames; 8 would give 13 and
                    // fail. For the last key, the bound passed to integer() has already ensured
                    // this.
                    if (k.frame + k.duration > next) fail("a key lasts into the next key of its layer");
                }
                layers.push_back(layer);
            }
            s.layerCount = static_cast<std::uint32_t>(layers.size() - s.firstLayer);
            // A mask of n on layer i covers the layers i + 1 to i + n, so the test needs the final
            // count. With four layers, layer 1 may have a mask of 2, reaching layer 3, but a mask
            // of 3 would reach layer 4, which is not there.
            for (std::size_t i = 0; i < s.layerCount; ++i) {
                const auto mask = static_cast<std::size_t>(layers[s.firstLayer + i].mask);
                if (mask && i + mask >= s.layerCount) fail("a mask layer covers layers that do not exist");
            }
        }
        return s;
    }

    // Accepts "stop", "play", or a verb with an argument, and refuses anything else while loading.
    // `labels` must be complete by now.
    void checkAction(const detail::FrameTexts& labels, int frames, const std::string& action) const {
        if (action == "stop" || action == "play") return;
        // Splits at the first colon, so the argument may hold more of them: "event:a:b" is the
        // verb "event" with "a:b".
        const auto colon = action.find(':');
        const std::string verb = action.substr(0, colon);
        const std::string arg = colon == std::string::npos ? "" : action.substr(colon + 1);
        if (colon == std::string::npos || arg.empty() ||
            (verb != "goto" && verb != "gotoAndStop" && verb != "call" && verb != "event"))
            fail("unknown frame action \"" + action + "\"");
        // Jumps are the ones whose target can be checked here. What "call" and "event" name is
        // accepted as it stands.
        if (verb == "goto" || verb == "gotoAndStop") {
            const bool isLabel =
                std::any_of(labels.begin(), labels.end(), [&](auto& l) { return l.second == arg; });
            // The argument is not empty at this point, so a match means at least one digit.
            const bool isFrame = std::all_of(
                arg.begin(), arg.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
            // Frame numbers count from 0: with 10 frames, "goto:9" passes and "goto:10" fails
            // unless a label is called "10". The length is tested before stoi, so a long run of
            // digits cannot overflow it; six digits suffice for the 100000 frames a symbol may
            // have.
            if (!isLabel && (!isFrame || arg.size() > 6 || std::stoi(arg) >= frames))
                fail("frame action \"" + action + "\" goes to no frame");
        }
    }
};

/// Reads a library's shapes, bitmaps and symbols as the parser closes each of them, and drops its
/// part of the document at once: a large library (a skeleton's animations) never holds its whole
/// document, nor the document and all its keys together.
struct Sections {
    // The same reader that load() uses: step() and symbol() set its library and symbol, so errors
    // from either place carry the right location.
    Reader& r;
    Tables& tables;
    // Initialised from `tables`, so it must stay declared after it.
    ArtLibrary::Impl& impl = tables.lib;
    std::string section; // the member of the document being read
    bool sectionIsObject = false;
    std::string entry; // the name of the shape, bitmap or symbol being read
    // Shared by all shapes of this library, and in use just while the document is read.
    SvgTexts shapeTexts;

    // The parser's callback; returning false drops the value just parsed from the document. In
    // {"shapes": {"leaf": {...}}} the key "shapes" arrives at depth 1, and "leaf" as well as the
    // end of its object at depth 2.
    bool step(int depth, Json::parse_event_t event, Json& parsed) {
        using Event = Json::parse_event_t;
        if (depth == 1) {
            if (event == Event::key) section = parsed.get<std::string>();
            // Remembered because depth 2 is also reached inside a list, whose elements have no
            // names. A section given as a list is left in the document, and load() refuses it.
            if (event == Event::object_start || event == Event::array_start)
                sectionIsObject = event == Event::object_start;
            // Taken as soon as it passes, so that errors further down can name the library. When
            // the name comes last in the document, errors before it say "?".
            if (event == Event::value && section == "name" && parsed.is_string())
                r.library = parsed.get<std::string>();
            return true;
        }
        if (depth != 2 || !sectionIsObject) return true;
        if (section != "shapes" && section != "bitmaps" && section != "symbols") return true;
        if (event == Event::key) {
            entry = parsed.get<std::string>();
            return true;
        }
        // An entry is complete when its object or list ends, or at once for a plain value. Plain
        // values and lists are passed on too, so that they fail under their name instead of being
        // skipped.
        if (event != Event::value && event != Event::object_end && event != Event::array_end) return true;
        if (section == "shapes")
            shape(parsed);
        else if (section == "bitmaps")
            bitmap(parsed);
        else
            symbol(parsed);
        // Drops the entry now that the tables hold what was read from it. The section's own object
        // stays, and load() later tests its type.
        return false;
    }

    void shape(const Json& value) {
        if (!value.is_object() || !value.contains("svg"))
            r.fail("shape \"" + entry + "\" has no inlined svg");
        try {
            // Appended without a search for the same name; seal() sorts the entries and keeps the
            // last one of each name.
            impl.shapes.entries.emplace_back(entry, parseSvg(r.text(value["svg"], "svg"), shapeTexts));
        } catch (const std::runtime_error& e) {
            // Adds the shape's name and the library to a message that knows just the SVG text.
            r.fail("shape \"" + entry + "\": " + e.what());
        }
    }

    void bitmap(const Json& value) {
        if (!value.is_object() || !value.contains("png"))
            r.fail("bitmap \"" + entry + "\" has no inlined png");
        const std::string b64 = r.text(value["png"], "png");
        // fromRawData does not copy, so `b64` must outlive this call. With the abort option, a
        // character outside base64 gives an error; by default Qt would skip it.
        auto decoded = QByteArray::fromBase64Encoding(
            QByteArray::fromRawData(b64.data(), static_cast<qsizetype>(b64.size())),
            QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded) r.fail("bitmap \"" + entry + "\" is not base64");
        ArtLibrary::Impl::BitmapDef def;
        try {
            def.data = BitmapData::decode(std::string_view(decoded.decoded.constData(),
                                                           static_cast<std::size_t>(decoded.decoded.size())));
        } catch (const std::runtime_error& e) {
            r.fail("bitmap \"" + entry + "\": " + e.what());
        }
        def.x = r.number(value, "x", 0);
        def.y = r.number(value, "y", 0);
        impl.bitmaps.entries.emplace_back(entry, std::move(def));
    }

    void symbol(const Json& value) {
        // Names the symbol in every failure below, and is cleared after success so that later
        // errors are not put down to it.
        r.symbol = entry;
        impl.symbols.entries.push_back(r.symbolDef(entry, value, tables));
        r.symbol.clear();
    }
};

/// Every shape and bitmap that a key places is in the library. Checked once all is read, since the
/// document may list its symbols before its shapes.
void checkReferences(const Tables& tables) {
    using Kind = detail::Placed::Kind;
    // Relies on seal() having run: before that, the index of each shape and bitmap item is still
    // NONE and all of them would be reported as missing.
    const ArtLibrary::Impl& lib = tables.lib;
    for (auto& s : lib.symbols.entries)
        for (auto& layer : lib.layers(s))
            for (auto& k : lib.keys(layer)) {
                const detail::Placed* item = lib.item(k);
                // Symbols are left to checkCycles. Symbols of other libraries are not looked up at
                // all while loading, since their library may be loaded later.
                if (!item || (item->kind != Kind::SHAPE && item->kind != Kind::BITMAP)) continue;
                if (item->index == detail::KeyDef::NONE)
                    throw ArtError("art library " + lib.name + ", symbol " + s.name + ": no " +
                                   (item->kind == Kind::SHAPE ? "shape" : "bitmap") + " \"" +
                                   tables.nameOf(k.item) + "\"");
            }
}

/// Symbols of this library placed in frames must not hold themselves.
void checkCycles(const Tables& tables) {
    const ArtLibrary::Impl& lib = tables.lib;
    // NEW is not reached yet, VISITING lies on the path being followed, DONE is fully walked.
    // Meeting VISITING means a cycle; meeting DONE does not.
    enum class State : std::uint8_t { NEW, VISITING, DONE };
    std::vector<State> state(lib.symbols.entries.size(), State::NEW);
    // Walks depth first through the symbols placed in the keys. If A places B and B places A,
    // visiting B finds A still VISITING and throws. If B and C both place D, D is DONE by the time
    // C reaches it and is not walked again. The std::function lets the lambda call itself, and the
    // recursion goes as deep as the symbols nest.
    std::function<void(std::size_t)> visit = [&](std::size_t at) {
        const detail::SymbolDef& s = lib.symbols.entries[at];
        state[at] = State::VISITING;
        for (auto& layer : lib.layers(s))
            for (auto& k : lib.keys(layer)) {
                const detail::Placed* item = lib.item(k);
                if (!item || item->kind != detail::Placed::Kind::SYMBOL) continue;
                // Must come before `state` is read, because NONE is no valid index into it.
                if (item->index == detail::KeyDef::NONE)
                    throw ArtError("art library " + lib.name + ", symbol " + s.name + ": no symbol \"" +
                                   tables.nameOf(k.item) + "\"");
                if (state[item->index] == State::VISITING)
                    throw ArtError("art library " + lib.name + ", symbol " + s.name +
                                   ": holds itself through \"" + tables.nameOf(k.item) + "\"");
                if (state[item->index] == State::NEW) visit(item->index);
            }
        state[at] = State::DONE;
    };
    // Starts from each symbol not reached so far, as a cycle may lie among symbols that no other
    // symbol places.
    for (std::size_t at = 0; at < state.size(); ++at)
        if (state[at] == State::NEW) visit(at);
}

/// The libraries already read, by their bytes: a screen and a match that ask for one library share
/// one reading of it, as its instances share its symbols. Held weakly, so that a library still goes
/// with its last holder. Libraries are read on worker threads.
class Loaded {
public:
    /// Two unrelated 64-bit hashes and the size: files that differ are as good as never taken for
    /// one another.
    struct Bytes {
        std::size_t size = 0;
        std::size_t hash = 0;
        std::uint64_t check = 0;
        // Compares all three members, so a shared library needs the same size and both hashes
        // equal.
        bool operator==(const Bytes&) const = default;

        static Bytes of(std::string_view bytes) {
            // FNV-1a over words rather than bytes: a millisecond for the largest library.
            constexpr std::uint64_t prime = 1099511628211ull;
            std::uint64_t fnv = 14695981039346656037ull;
            std::size_t at = 0;
            for (; at + 8 <= bytes.size(); at += 8) {
                std::uint64_t word;
                // Copied rather than read through a cast pointer, since the bytes need not be
                // aligned for a 64-bit word. The word depends on the machine's byte order, which
                // does not matter for hashes compared within one process.
                std::memcpy(&word, bytes.data() + at, 8);
                fnv = (fnv ^ word) * prime;
            }
            // Takes the up to 7 bytes left after the last whole word: 20 bytes are hashed as two
            // words and four single bytes.
            for (; at < bytes.size(); ++at)
                fnv = (fnv ^ static_cast<unsigned char>(bytes[at])) * prime;
            return {bytes.size(), std::hash<std::string_view>{}(bytes), fnv};
        }
    };

    // One table for the whole process. The language guarantees that a local static is set up once,
    // even when several threads arrive together.
    static Loaded& all() {
        static Loaded loaded;
        return loaded;
    }

    /// A library read from the same bytes that resolves its references as `libraries` would.
    std::shared_ptr<ArtLibrary> find(const Bytes& bytes, const ArtLibraries* libraries) {
        std::lock_guard lock(_mutex);
        // Forgets libraries whose last holder is gone, which keeps the list from growing with
        // every load. A library can still expire between this line and the loop, so the result of
        // lock() is tested too.
        std::erase_if(_entries, [](const Entry& e) { return e.library.expired(); });
        for (auto& e : _entries)
            if (e.bytes == bytes && (e.libraries == libraries || !e.foreign))
                if (auto library = e.library.lock()) return library;
        return nullptr;
    }

    // The mutex is free while a library is being read, between find() and this call. Two threads
    // asking for the same new bytes at once may therefore each read them and each add an entry.
    void add(const Bytes& bytes, const ArtLibraries* libraries, const std::shared_ptr<ArtLibrary>& library) {
        // The table of references to other libraries is filled while keys are read, so one such
        // key is enough to bind the library to its `libraries`.
        const bool foreign = !library->impl().otherSymbols.empty();
        std::lock_guard lock(_mutex);
        _entries.push_back({bytes, libraries, foreign, library});
        // One that places other libraries' symbols is bound to the libraries it was read with.
        if (_keep && !foreign) _kept.push_back(library);
    }

    // Switching on holds the libraries added from then on, not those already read. Switching off
    // lets go of them, and each lives on as long as someone else holds it.
    void keep(bool on) {
        // Declared before the lock because locals are destroyed in reverse order. Libraries that
        // die here run their destructors with the mutex already free.
        std::vector<std::shared_ptr<ArtLibrary>> released;
        std::lock_guard lock(_mutex);
        _keep = on;
        if (!on) released.swap(_kept); // destroyed after the lock is let go
    }

private:
    struct Entry {
        Bytes bytes;
        // Compared as an address and not followed here.
        const ArtLibraries* libraries;
        bool foreign; // whether its symbols place symbols of other libraries, found through `libraries`
        std::weak_ptr<ArtLibrary> library;
    };
    std::mutex _mutex;
    std::vector<Entry> _entries;
    bool _keep = false;
    std::vector<std::shared_ptr<ArtLibrary>> _kept;
};

} // namespace

// The constructor is private, so load() calls new itself; std::make_shared could not reach it.
ArtLibrary::ArtLibrary()
    : _impl(std::make_unique<Impl>()) {}
ArtLibrary::~ArtLibrary() = default;

std::shared_ptr<ArtLibrary> ArtLibrary::load(std::string_view bytes, const ArtLibraries* libraries) {
    const auto read = Loaded::Bytes::of(bytes);
    // A library found here is returned without parsing. One without references to other libraries
    // is shared even when `libraries` differs, and then keeps the pointer it was first read with.
    if (auto shared = Loaded::all().find(read, libraries)) return shared;
    std::shared_ptr<ArtLibrary> lib(new ArtLibrary());
    Impl& impl = *lib->_impl;
    impl.libraries = libraries;
    Reader r;
    Tables tables{impl};
    Sections sections{r, tables};
    Json doc;
    try {
        // The shapes, bitmaps and symbols are read during this call, by the callback. What remains
        // in `doc` afterwards is the header fields and the emptied sections. An ArtError thrown by
        // the callback passes through unchanged, since the handler below takes the parser's own
        // exceptions.
        doc =
            Json::parse(bytes.begin(), bytes.end(), [&](int depth, Json::parse_event_t event, Json& parsed) {
                return sections.step(depth, event, parsed);
            });
    } catch (const Json::exception& e) {
        r.symbol.clear();
        r.fail(std::string("not JSON: ") + e.what());
    }
    r.symbol.clear();
    if (!doc.is_object()) r.fail("the library must be an object");
    if (auto it = doc.find("name"); it != doc.end() && it->is_string()) r.library = it->get<std::string>();
    // Tested after parsing, since the member may stand anywhere. A document of another format can
    // thus fail earlier on one of its entries.
    if (r.text(r.member(doc, "format"), "format") != "brellum-art/1") r.fail("unknown format");
    if (r.library.empty() || r.library == "?") r.fail("the library has no name");
    impl.name = r.library;
    impl.frameRate = r.number(doc, "frameRate", 25);
    // A missing rate means 25; a given one must be above 0 and at most 120.
    if (impl.frameRate <= 0 || impl.frameRate > 120) r.fail("frame rate out of range");
    impl.nominalSize = {r.number(doc, "width", 0), r.number(doc, "height", 0)};
    if (impl.nominalSize.x < 0 || impl.nominalSize.y < 0) r.fail("negative size");
    for (const char* section : {"shapes", "bitmaps"})
        if (auto it = doc.find(section); it != doc.end() && !it->is_object())
            r.fail(std::string(section) + " must be an object");
    // "shapes" and "bitmaps" may be missing, but "symbols" is required, even if empty.
    if (!r.member(doc, "symbols").is_object()) r.fail("symbols must be an object");
    // The order matters: seal() sorts the tables and gives items their indices, and both checks
    // read those indices.
    tables.seal();
    checkReferences(tables);
    checkCycles(tables);
    // Reached after all checks have passed, so a library that fails to load is not offered to
    // later callers.
    Loaded::all().add(read, libraries, lib);
    return lib;
}

void keepArtLibrariesRead(bool keep) {
    Loaded::all().keep(keep);
}

const std::string& ArtLibrary::name() const {
    return _impl->name;
}

double ArtLibrary::frameRate() const {
    return _impl->frameRate;
}

bool ArtLibrary::hasSymbol(std::string_view symbol) const {
    return _impl->symbols.find(symbol) != nullptr;
}

// The names come sorted and without repeats, as seal() left the entries.
std::vector<std::string> ArtLibrary::symbolNames() const {
    std::vector<std::string> out;
    out.reserve(_impl->symbols.entries.size());
    for (auto& s : _impl->symbols.entries)
        out.push_back(s.name);
    return out;
}

bool ArtLibrary::hasShape(std::string_view shape) const {
    return _impl->shapes.find(shape) != nullptr;
}

// Throws for an unknown name; hasShape() asks without throwing. The returned pointer keeps the
// drawing alive even after the library is gone.
std::shared_ptr<const SvgData> ArtLibrary::shape(std::string_view shape) const {
    const auto* found = _impl->shapes.find(shape);
    if (!found) throw ArtError("art library " + _impl->name + ": no shape \"" + std::string(shape) + "\"");
    return found->second;
}

// Hands out the library's own bitmap, not a copy, so a change made through it shows for everyone
// who holds it.
std::shared_ptr<BitmapData> ArtLibrary::bitmap(std::string_view bitmap) const {
    const auto* found = _impl->bitmaps.find(bitmap);
    if (!found) throw ArtError("art library " + _impl->name + ": no bitmap \"" + std::string(bitmap) + "\"");
    return found->second.data;
}

} // namespace brellum::platform
