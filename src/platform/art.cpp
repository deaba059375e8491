#include "platform/art.h"
#include "platform/display_internal.h"

#include "platform/render.h"

#include <QByteArray>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <deque>
#include <set>

namespace brellum::platform {

using Json = nlohmann::json;

// ---------------------------------------------------------------------------------------------
// Parsed symbols, shared by every instance

namespace detail {

enum class Tween { NONE, LINEAR, IN, OUT, IN_OUT };

struct Placed {
    enum class Kind { SHAPE, BITMAP, SYMBOL, TEXT };
    Kind kind = Kind::SHAPE;
    std::string ref;                      // shape, bitmap or symbol name ("lib:Symbol" for another library)
    std::shared_ptr<const TextSpec> text; // text items only: a library holds many more keys than texts
};

/// What few keys set: most keys only place and move their item.
struct KeyLook {
    ColorTransform color;
    std::vector<Filter> filters;
};

/// One key of a layer. A skeleton's animations hold a hundred thousand keys over a few dozen parts,
/// so a key points at its item, instance name and look, which its library keeps once each.
struct KeyDef {
    int frame = 0;
    int duration = 1;
    const Placed* item = nullptr; // none: the layer is empty from this key on
    const std::string* instance = nullptr;
    // Single precision holds an art file's tenths of a pixel and of a degree many times over.
    float x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0, alpha = 1;
    const KeyLook* look = nullptr; // none: no colour change, no filter
    bool visible = true;
    BlendMode blend = BlendMode::NORMAL;
    Tween tween = Tween::NONE;

    const std::string& name() const {
        static const std::string none;
        return instance ? *instance : none;
    }
    const ColorTransform& color() const {
        static const ColorTransform identity;
        return look ? look->color : identity;
    }
    const std::vector<Filter>& filters() const {
        static const std::vector<Filter> none;
        return look ? look->filters : none;
    }
};

struct LayerDef {
    std::vector<KeyDef> keys;
    int mask = 0;
};

struct SymbolDef {
    std::string name;
    std::string base = "MovieClip";
    int frames = 1;
    std::vector<std::pair<int, std::string>> labels; // sorted by frame
    std::vector<std::pair<int, std::string>> actions;
    std::vector<LayerDef> layers;
    std::optional<Rect> scale9;
};

struct ClipState {
    std::shared_ptr<const ArtLibrary> library;
    const SymbolDef* symbol = nullptr;
    int frame = 0; // from 0, as in the file
    bool playing = false;
    struct LayerChild {
        std::shared_ptr<DisplayObject> child;
        int key = -1;
    };
    std::vector<LayerChild> layers;
    int depth = 0;
    int actionDepth = 0;

    /// First phase: the children of the first frame, and its actions.
    static void start(MovieClip& clip, std::shared_ptr<const ArtLibrary> library, const SymbolDef& symbol,
                      int depth);
    static void show(MovieClip& clip);
    static void runActions(MovieClip& clip);
    static void jump(MovieClip& clip, int frame, bool play);
    /// A label, or (for frame actions) a frame number as the file counts them.
    static int resolve(const MovieClip& clip, std::string_view target, bool numbers);
    /// Every change of `playing` goes through here: the stage's frame visits only the clips that
    /// move, not every clip alive.
    static void setPlaying(MovieClip& clip, bool playing);
};

} // namespace detail

struct ArtLibrary::Impl {
    std::string name;
    double frameRate = 25;
    std::map<std::string, std::shared_ptr<const SvgData>, std::less<>> shapes;
    struct BitmapDef {
        std::shared_ptr<BitmapData> data;
        double x = 0, y = 0;
    };
    std::map<std::string, BitmapDef, std::less<>> bitmaps;
    std::map<std::string, detail::SymbolDef, std::less<>> symbols;
    const ArtLibraries* libraries = nullptr;

    // What the keys share; the containers keep their elements in place, since keys point at them.
    std::deque<detail::Placed> items;
    std::map<std::pair<detail::Placed::Kind, std::string>, const detail::Placed*, std::less<>> itemIndex;
    std::set<std::string, std::less<>> names;
    std::deque<detail::KeyLook> looks;

    const detail::Placed* placed(detail::Placed p) {
        if (p.kind == detail::Placed::Kind::TEXT) return &items.emplace_back(std::move(p));
        auto [at, added] = itemIndex.try_emplace({p.kind, p.ref}, nullptr);
        if (added) at->second = &items.emplace_back(std::move(p));
        return at->second;
    }
    const std::string* instanceName(std::string name) {
        if (name.empty()) return nullptr;
        return &*names.insert(std::move(name)).first;
    }
};

// ---------------------------------------------------------------------------------------------
// Class registry

namespace {
struct Registry {
    std::map<std::string, ArtClassFactory, std::less<>> classes{
        {"MovieClip", [] { return std::make_shared<MovieClip>(); }},
        {"Sprite", [] { return std::make_shared<Sprite>(); }},
    };
    ArtTextFactory text;
};
Registry& registry() {
    static Registry r;
    return r;
}
} // namespace

void registerArtClass(std::string name, ArtClassFactory factory) {
    if (!factory) throw std::invalid_argument("registerArtClass: no factory for " + name);
    registry().classes[std::move(name)] = std::move(factory);
}

bool hasArtClass(std::string_view name) {
    return registry().classes.find(name) != registry().classes.end();
}

void registerArtTextFactory(ArtTextFactory factory) {
    registry().text = std::move(factory);
}

// ---------------------------------------------------------------------------------------------
// Loading

namespace {

/// Parses with a location for every error: "art library ui_kit, symbol ButtonGreen: ...".
struct Reader {
    std::string library = "?";
    std::string symbol;

    [[noreturn]] void fail(const std::string& what) const {
        std::string where = "art library " + library;
        if (!symbol.empty()) where += ", symbol " + symbol;
        throw ArtError(where + ": " + what);
    }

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
    double number(const Json& object, const char* key, double fallback) const {
        auto it = object.find(key);
        return it == object.end() ? fallback : number(*it, key);
    }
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
    bool flag(const Json& object, const char* key, bool fallback) const {
        auto it = object.find(key);
        if (it == object.end()) return fallback;
        if (!it->is_boolean()) fail(std::string(key) + " must be true or false");
        return it->get<bool>();
    }
    std::uint32_t colour(const Json& value, const char* what) const {
        const std::string s = text(value, what);
        if (s.size() != 7 || s[0] != '#' || !std::all_of(s.begin() + 1, s.end(), [](char c) {
                return std::isxdigit(static_cast<unsigned char>(c));
            }))
            fail(std::string(what) + " must be #RRGGBB, not \"" + s + "\"");
        return static_cast<std::uint32_t>(std::stoul(s.substr(1), nullptr, 16));
    }

    ColorTransform colourTransform(const Json& value) const {
        if (!value.is_object()) fail("color must be an object");
        ColorTransform ct;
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
        four("mul", 0, 2, {&ct.redMultiplier, &ct.greenMultiplier, &ct.blueMultiplier, &ct.alphaMultiplier});
        four("add", -255, 255, {&ct.redOffset, &ct.greenOffset, &ct.blueOffset, &ct.alphaOffset});
        return ct;
    }

    Filter filter(const Json& value) const {
        if (!value.is_object() || value.size() != 1) fail("a filter is an object with one key");
        if (auto it = value.find("glow"); it != value.end()) {
            if (!it->is_object()) fail("glow must be an object");
            GlowFilter g;
            if (auto c = it->find("color"); c != it->end()) g.color = colour(*c, "glow color");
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
        TextSpec t;
        if (auto it = value.find("font"); it != value.end()) {
            t.font = text(*it, "font");
            if (t.font != "body" && t.font != "mono" && t.font != "display")
                fail("unknown font \"" + t.font + "\"");
        }
        t.size = number(value, "size", t.size);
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

    detail::KeyDef key(const Json& value, int frames, ArtLibrary::Impl& lib) const {
        using detail::Placed;
        if (!value.is_object()) fail("a key must be an object");
        detail::KeyDef k;
        k.frame = integer(member(value, "frame"), "key frame", 0, frames - 1);
        int kinds = 0;
        std::optional<Placed> item;
        for (auto [field, kind] : {std::pair{"shape", Placed::Kind::SHAPE},
                                   {"bitmap", Placed::Kind::BITMAP},
                                   {"symbol", Placed::Kind::SYMBOL},
                                   {"text", Placed::Kind::TEXT}}) {
            auto it = value.find(field);
            if (it == value.end()) continue;
            ++kinds;
            Placed p;
            p.kind = kind;
            if (kind == Placed::Kind::TEXT)
                p.text = std::make_shared<const TextSpec>(textSpec(*it));
            else
                p.ref = text(*it, field);
            item = std::move(p);
        }
        if (kinds > 1) fail("a key places one item, not " + std::to_string(kinds));
        if (item) k.item = lib.placed(std::move(*item));
        if (auto it = value.find("name"); it != value.end()) k.instance = lib.instanceName(text(*it, "name"));
        k.x = static_cast<float>(number(value, "x", 0));
        k.y = static_cast<float>(number(value, "y", 0));
        k.scaleX = static_cast<float>(number(value, "scaleX", 1));
        k.scaleY = static_cast<float>(number(value, "scaleY", 1));
        k.rotation = static_cast<float>(number(value, "rotation", 0));
        k.alpha = static_cast<float>(std::clamp(number(value, "alpha", 1), 0.0, 1.0));
        k.visible = flag(value, "visible", true);
        detail::KeyLook look;
        if (auto it = value.find("color"); it != value.end()) look.color = colourTransform(*it);
        if (auto it = value.find("filters"); it != value.end()) {
            if (!it->is_array()) fail("filters must be a list");
            for (auto& f : *it)
                look.filters.push_back(filter(f));
        }
        if (!look.color.isIdentity() || !look.filters.empty())
            k.look = &lib.looks.emplace_back(std::move(look));
        if (auto it = value.find("blend"); it != value.end()) {
            const std::string b = text(*it, "blend");
            if (b == "add")
                k.blend = BlendMode::ADD;
            else if (b == "multiply")
                k.blend = BlendMode::MULTIPLY;
            else if (b == "screen")
                k.blend = BlendMode::SCREEN;
            else if (b != "normal")
                fail("unknown blend \"" + b + "\"");
        }
        if (auto it = value.find("tween"); it != value.end()) {
            const std::string t = text(*it, "tween");
            if (t == "linear")
                k.tween = detail::Tween::LINEAR;
            else if (t == "in")
                k.tween = detail::Tween::IN;
            else if (t == "out")
                k.tween = detail::Tween::OUT;
            else if (t == "inOut")
                k.tween = detail::Tween::IN_OUT;
            else
                fail("unknown tween \"" + t + "\"");
        }
        return k;
    }

    detail::SymbolDef symbolDef(const std::string& symbolName, const Json& value,
                                ArtLibrary::Impl& lib) const {
        if (!value.is_object()) fail("a symbol must be an object");
        detail::SymbolDef s;
        s.name = symbolName;
        if (auto it = value.find("base"); it != value.end()) s.base = text(*it, "base");
        if (auto it = value.find("frames"); it != value.end()) s.frames = integer(*it, "frames", 1, 100000);
        auto pairs = [&](const char* field, std::vector<std::pair<int, std::string>>& into) {
            auto it = value.find(field);
            if (it == value.end()) return;
            if (!it->is_array()) fail(std::string(field) + " must be a list");
            for (auto& p : *it) {
                if (!p.is_array() || p.size() != 2) fail(std::string(field) + " holds [frame, text] pairs");
                into.emplace_back(integer(p[0], field, 0, s.frames - 1), text(p[1], field));
            }
        };
        pairs("labels", s.labels);
        pairs("actions", s.actions);
        if (auto it = value.find("scale9"); it != value.end()) {
            if (!it->is_array() || it->size() != 4) fail("scale9 is [x, y, width, height]");
            auto at = [&](std::size_t i) {
                if (!(*it)[i].is_number()) fail("scale9 holds numbers");
                return (*it)[i].get<double>();
            };
            s.scale9 = Rect{at(0), at(1), at(2), at(3)};
            if (s.scale9->width <= 0 || s.scale9->height <= 0) fail("scale9 must have a size");
        }
        std::stable_sort(s.labels.begin(), s.labels.end(),
                         [](auto& l, auto& r) { return l.first < r.first; });
        std::stable_sort(s.actions.begin(), s.actions.end(),
                         [](auto& l, auto& r) { return l.first < r.first; });
        for (auto& [frame, action] : s.actions)
            checkAction(s, action);
        if (auto it = value.find("layers"); it != value.end()) {
            if (!it->is_array()) fail("layers must be a list");
            s.layers.reserve(it->size()); // kept for the library's life: no spare room
            for (auto& layerValue : *it) {
                if (!layerValue.is_object()) fail("a layer must be an object");
                detail::LayerDef layer;
                if (auto m = layerValue.find("mask"); m != layerValue.end())
                    layer.mask = integer(*m, "mask", 1, static_cast<int>(it->size()));
                const Json& keys = member(layerValue, "keys");
                if (!keys.is_array()) fail("keys must be a list");
                layer.keys.reserve(keys.size());
                for (auto& kv : keys)
                    layer.keys.push_back(key(kv, s.frames, lib));
                for (std::size_t i = 0; i < layer.keys.size(); ++i) {
                    auto& k = layer.keys[i];
                    const int next = i + 1 < layer.keys.size() ? layer.keys[i + 1].frame : s.frames;
                    if (i + 1 < layer.keys.size() && next <= k.frame)
                        fail("keys of a layer must follow each other");
                    auto d = keys[i].find("duration");
                    k.duration =
                        d == keys[i].end() ? next - k.frame : integer(*d, "duration", 1, s.frames - k.frame);
                    if (k.frame + k.duration > next) fail("a key lasts into the next key of its layer");
                }
                s.layers.push_back(std::move(layer));
            }
            for (std::size_t i = 0; i < s.layers.size(); ++i)
                if (s.layers[i].mask && i + static_cast<std::size_t>(s.layers[i].mask) >= s.layers.size())
                    fail("a mask layer covers layers that do not exist");
        }
        return s;
    }

    void checkAction(const detail::SymbolDef& s, const std::string& action) const {
        if (action == "stop" || action == "play") return;
        const auto colon = action.find(':');
        const std::string verb = action.substr(0, colon);
        const std::string arg = colon == std::string::npos ? "" : action.substr(colon + 1);
        if (colon == std::string::npos || arg.empty() ||
            (verb != "goto" && verb != "gotoAndStop" && verb != "call" && verb != "event"))
            fail("unknown frame action \"" + action + "\"");
        if (verb == "goto" || verb == "gotoAndStop") {
            const bool isLabel =
                std::any_of(s.labels.begin(), s.labels.end(), [&](auto& l) { return l.second == arg; });
            const bool isFrame = std::all_of(
                arg.begin(), arg.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
            if (!isLabel && (!isFrame || arg.size() > 6 || std::stoi(arg) >= s.frames))
                fail("frame action \"" + action + "\" goes to no frame");
        }
    }
};

/// Reads a library's shapes, bitmaps and symbols as the parser closes each of them, and drops its
/// part of the document at once: a large library (a skeleton's animations) never holds its whole
/// document, nor the document and all its keys together.
struct Sections {
    Reader& r;
    ArtLibrary::Impl& impl;
    std::string section; // the member of the document being read
    bool sectionIsObject = false;
    std::string entry; // the name of the shape, bitmap or symbol being read

    bool step(int depth, Json::parse_event_t event, Json& parsed) {
        using Event = Json::parse_event_t;
        if (depth == 1) {
            if (event == Event::key) section = parsed.get<std::string>();
            if (event == Event::object_start || event == Event::array_start)
                sectionIsObject = event == Event::object_start;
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
        if (event != Event::value && event != Event::object_end && event != Event::array_end) return true;
        if (section == "shapes")
            shape(parsed);
        else if (section == "bitmaps")
            bitmap(parsed);
        else
            symbol(parsed);
        return false;
    }

    void shape(const Json& value) {
        if (!value.is_object() || !value.contains("svg"))
            r.fail("shape \"" + entry + "\" has no inlined svg");
        try {
            impl.shapes[entry] = SvgData::parse(r.text(value["svg"], "svg"));
        } catch (const std::runtime_error& e) {
            r.fail("shape \"" + entry + "\": " + e.what());
        }
    }

    void bitmap(const Json& value) {
        if (!value.is_object() || !value.contains("png"))
            r.fail("bitmap \"" + entry + "\" has no inlined png");
        const std::string b64 = r.text(value["png"], "png");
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
        impl.bitmaps[entry] = std::move(def);
    }

    void symbol(const Json& value) {
        r.symbol = entry;
        impl.symbols.insert_or_assign(entry, r.symbolDef(entry, value, impl));
        r.symbol.clear();
    }
};

/// Every shape and bitmap that a key places is in the library. Checked once all is read, since the
/// document may list its symbols before its shapes.
void checkReferences(const ArtLibrary::Impl& lib) {
    using Kind = detail::Placed::Kind;
    for (auto& [name, s] : lib.symbols)
        for (auto& layer : s.layers)
            for (auto& k : layer.keys) {
                if (!k.item) continue;
                const bool missing = (k.item->kind == Kind::SHAPE && !lib.shapes.count(k.item->ref)) ||
                                     (k.item->kind == Kind::BITMAP && !lib.bitmaps.count(k.item->ref));
                if (missing)
                    throw ArtError("art library " + lib.name + ", symbol " + name + ": no " +
                                   (k.item->kind == Kind::SHAPE ? "shape" : "bitmap") + " \"" + k.item->ref +
                                   "\"");
            }
}

/// Symbols of this library placed in frames must not hold themselves.
void checkCycles(const ArtLibrary::Impl& lib) {
    std::map<std::string, int, std::less<>> state; // 1 visiting, 2 done
    std::function<void(const detail::SymbolDef&)> visit = [&](const detail::SymbolDef& s) {
        state[s.name] = 1;
        for (auto& layer : s.layers)
            for (auto& k : layer.keys) {
                if (!k.item || k.item->kind != detail::Placed::Kind::SYMBOL) continue;
                const std::string& ref = k.item->ref;
                if (ref.find(':') != std::string::npos) continue;
                auto it = lib.symbols.find(ref);
                if (it == lib.symbols.end())
                    throw ArtError("art library " + lib.name + ", symbol " + s.name + ": no symbol \"" + ref +
                                   "\"");
                auto st = state.find(ref);
                if (st != state.end() && st->second == 1)
                    throw ArtError("art library " + lib.name + ", symbol " + s.name +
                                   ": holds itself through \"" + ref + "\"");
                if (st == state.end()) visit(it->second);
            }
        state[s.name] = 2;
    };
    for (auto& [name, s] : lib.symbols)
        if (!state.count(name)) visit(s);
}

} // namespace

ArtLibrary::ArtLibrary()
    : _impl(std::make_unique<Impl>()) {}
ArtLibrary::~ArtLibrary() = default;

std::shared_ptr<ArtLibrary> ArtLibrary::load(std::string_view bytes, const ArtLibraries* libraries) {
    std::shared_ptr<ArtLibrary> lib(new ArtLibrary());
    Impl& impl = *lib->_impl;
    impl.libraries = libraries;
    Reader r;
    Sections sections{r, impl};
    Json doc;
    try {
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
    if (r.text(r.member(doc, "format"), "format") != "brellum-art/1") r.fail("unknown format");
    if (r.library.empty() || r.library == "?") r.fail("the library has no name");
    impl.name = r.library;
    impl.frameRate = r.number(doc, "frameRate", 25);
    if (impl.frameRate <= 0 || impl.frameRate > 120) r.fail("frame rate out of range");
    for (const char* section : {"shapes", "bitmaps"})
        if (auto it = doc.find(section); it != doc.end() && !it->is_object())
            r.fail(std::string(section) + " must be an object");
    if (!r.member(doc, "symbols").is_object()) r.fail("symbols must be an object");
    checkReferences(impl);
    checkCycles(impl);
    return lib;
}

const std::string& ArtLibrary::name() const {
    return _impl->name;
}

double ArtLibrary::frameRate() const {
    return _impl->frameRate;
}

bool ArtLibrary::hasSymbol(std::string_view symbol) const {
    return _impl->symbols.find(symbol) != _impl->symbols.end();
}

std::vector<std::string> ArtLibrary::symbolNames() const {
    std::vector<std::string> out;
    for (auto& [name, s] : _impl->symbols)
        out.push_back(name);
    return out;
}

bool ArtLibrary::hasShape(std::string_view shape) const {
    return _impl->shapes.find(shape) != _impl->shapes.end();
}

std::shared_ptr<const SvgData> ArtLibrary::shape(std::string_view shape) const {
    auto it = _impl->shapes.find(shape);
    if (it == _impl->shapes.end())
        throw ArtError("art library " + _impl->name + ": no shape \"" + std::string(shape) + "\"");
    return it->second;
}

std::shared_ptr<BitmapData> ArtLibrary::bitmap(std::string_view bitmap) const {
    auto it = _impl->bitmaps.find(bitmap);
    if (it == _impl->bitmaps.end())
        throw ArtError("art library " + _impl->name + ": no bitmap \"" + std::string(bitmap) + "\"");
    return it->second.data;
}

// ---------------------------------------------------------------------------------------------
// Making symbols

namespace {

constexpr int MAX_NESTING = 64;

std::shared_ptr<DisplayObject> make(const ArtLibrary& lib, std::string_view symbol, std::string instanceName,
                                    int depth);

std::shared_ptr<DisplayObject> makeItem(const ArtLibrary& lib, const ArtLibrary::Impl& impl,
                                        const detail::KeyDef& key, int depth) {
    using detail::Placed;
    const Placed& item = *key.item;
    switch (item.kind) {
    case Placed::Kind::SHAPE:
        return std::make_shared<Shape>(impl.shapes.find(item.ref)->second);
    case Placed::Kind::BITMAP:
        return std::make_shared<Bitmap>(impl.bitmaps.find(item.ref)->second.data);
    case Placed::Kind::TEXT: {
        if (!registry().text)
            throw ArtError("art library " + impl.name + ": no text field class is registered");
        return registry().text(*item.text);
    }
    case Placed::Kind::SYMBOL: {
        const auto colon = item.ref.find(':');
        if (colon == std::string::npos) return make(lib, item.ref, key.name(), depth + 1);
        const std::string other = item.ref.substr(0, colon);
        auto found = impl.libraries ? impl.libraries->find(other) : nullptr;
        if (!found)
            throw ArtError("art library " + impl.name + ": symbol \"" + item.ref + "\" needs library " +
                           other + ", which is not loaded");
        return make(*found, item.ref.substr(colon + 1), key.name(), depth + 1);
    }
    }
    throw ArtError("art library " + impl.name + ": unknown item");
}

double ease(detail::Tween tween, double t) {
    switch (tween) {
    case detail::Tween::IN:
        return t * t;
    case detail::Tween::OUT:
        return 1 - (1 - t) * (1 - t);
    case detail::Tween::IN_OUT:
        return t < 0.5 ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    default:
        return t;
    }
}

double mix(double a, double b, double t) {
    return a + (b - a) * t;
}

/// Places a child as the key says; between a tweened key and the next one, eased by `t`.
void applyKey(DisplayObject& o, const ArtLibrary::Impl& impl, const detail::KeyDef& k,
              const detail::KeyDef* next, double t) {
    struct {
        double x, y, scaleX, scaleY, rotation, alpha;
        ColorTransform color;
    } p{k.x, k.y, k.scaleX, k.scaleY, k.rotation, k.alpha, k.color()};
    if (next && t > 0) {
        p.x = mix(k.x, next->x, t);
        p.y = mix(k.y, next->y, t);
        p.scaleX = mix(k.scaleX, next->scaleX, t);
        p.scaleY = mix(k.scaleY, next->scaleY, t);
        p.rotation = mix(k.rotation, next->rotation, t);
        p.alpha = mix(k.alpha, next->alpha, t);
        const auto& a = k.color();
        const auto& b = next->color();
        p.color = {mix(a.redMultiplier, b.redMultiplier, t),   mix(a.greenMultiplier, b.greenMultiplier, t),
                   mix(a.blueMultiplier, b.blueMultiplier, t), mix(a.alphaMultiplier, b.alphaMultiplier, t),
                   mix(a.redOffset, b.redOffset, t),           mix(a.greenOffset, b.greenOffset, t),
                   mix(a.blueOffset, b.blueOffset, t),         mix(a.alphaOffset, b.alphaOffset, t)};
    }
    o.scaleX = p.scaleX;
    o.scaleY = p.scaleY;
    o.rotation = p.rotation;
    o.x = p.x;
    o.y = p.y;
    if (k.item && k.item->kind == detail::Placed::Kind::BITMAP) {
        // A bitmap's registration offset lies in its own space.
        const auto& def = impl.bitmaps.find(k.item->ref)->second;
        const Matrix m = o.matrix();
        o.x += m.a * def.x + m.c * def.y;
        o.y += m.b * def.x + m.d * def.y;
    }
    o.alpha = p.alpha;
    o.visible = k.visible;
    o.colorTransform = p.color;
    o.filters = k.filters();
    o.blendMode = k.blend;
}

bool sameItem(const detail::KeyDef& a, const detail::KeyDef& b) {
    if (!a.item || !b.item || a.instance != b.instance || a.item->kind != b.item->kind) return false;
    return a.item->kind == detail::Placed::Kind::TEXT || a.item->ref == b.item->ref;
}

int activeKey(const detail::LayerDef& layer, int frame) {
    for (std::size_t i = 0; i < layer.keys.size(); ++i) {
        const auto& k = layer.keys[i];
        if (frame >= k.frame && frame < k.frame + k.duration) return static_cast<int>(i);
    }
    return -1;
}

std::shared_ptr<DisplayObject> make(const ArtLibrary& lib, std::string_view symbol, std::string instanceName,
                                    int depth) {
    const ArtLibrary::Impl& impl = lib.impl();
    auto found = impl.symbols.find(symbol);
    if (found == impl.symbols.end())
        throw ArtError("art library " + impl.name + ": no symbol \"" + std::string(symbol) + "\"");
    const detail::SymbolDef& def = found->second;
    auto fail = [&](const std::string& what) -> ArtError {
        return ArtError("art library " + impl.name + ", symbol " + def.name + ": " + what);
    };
    if (depth > MAX_NESTING) throw fail("symbols nest deeper than " + std::to_string(MAX_NESTING));
    auto factory = registry().classes.find(def.base);
    if (factory == registry().classes.end()) throw fail("no class \"" + def.base + "\" is registered");
    std::shared_ptr<DisplayObject> made = factory->second();
    if (!made) throw fail("class \"" + def.base + "\" made nothing");
    made->name = std::move(instanceName);
    made->scale9Grid = def.scale9;

    if (auto* clip = dynamic_cast<MovieClip*>(made.get())) {
        detail::ClipState::start(*clip, lib.shared_from_this(), def, depth);
        clip->initialise();
        return made;
    }
    auto* container = dynamic_cast<DisplayObjectContainer*>(made.get());
    if (!container) throw fail("class \"" + def.base + "\" is no container");
    // A plain container keeps the children of the first frame.
    for (auto& layer : def.layers) {
        const int k = activeKey(layer, 0);
        if (k < 0 || !layer.keys[static_cast<std::size_t>(k)].item) continue;
        const auto& key = layer.keys[static_cast<std::size_t>(k)];
        auto child = makeItem(lib, impl, key, depth);
        child->name = key.name();
        applyKey(*child, impl, key, nullptr, 0);
        container->addChild(child);
    }
    return made;
}

} // namespace

std::shared_ptr<DisplayObject> ArtLibrary::create(std::string_view symbol, std::string instanceName) const {
    return make(*this, symbol, std::move(instanceName), 0);
}

void ArtLibraries::add(std::shared_ptr<ArtLibrary> library) {
    if (!library) throw std::invalid_argument("ArtLibraries::add: null library");
    _libraries[library->name()] = std::move(library);
}

void ArtLibraries::remove(std::string_view name) {
    auto it = _libraries.find(name);
    if (it != _libraries.end()) _libraries.erase(it);
}

std::shared_ptr<ArtLibrary> ArtLibraries::find(std::string_view name) const {
    auto it = _libraries.find(name);
    return it == _libraries.end() ? nullptr : it->second;
}

std::shared_ptr<DisplayObject> ArtLibraries::create(std::string_view qualified) const {
    const auto colon = qualified.find(':');
    if (colon == std::string_view::npos)
        throw ArtError("\"" + std::string(qualified) + "\" names no library");
    auto lib = find(qualified.substr(0, colon));
    if (!lib) throw ArtError("art library " + std::string(qualified.substr(0, colon)) + " is not loaded");
    return lib->create(qualified.substr(colon + 1));
}

// ---------------------------------------------------------------------------------------------
// Timelines

namespace detail {

void ClipState::start(MovieClip& clip, std::shared_ptr<const ArtLibrary> library, const SymbolDef& symbol,
                      int depth) {
    ClipState& st = *clip._clip;
    st.library = std::move(library);
    st.symbol = &symbol;
    st.depth = depth;
    setPlaying(clip, symbol.frames > 1);
    st.layers.assign(symbol.layers.size(), {});
    show(clip);
    runActions(clip);
}

void ClipState::show(MovieClip& clip) {
    ClipState& st = *clip._clip;
    if (!st.symbol) return;
    const auto& impl = st.library->impl();
    for (std::size_t i = 0; i < st.symbol->layers.size(); ++i) {
        const LayerDef& layer = st.symbol->layers[i];
        LayerChild& held = st.layers[i];
        const int k = activeKey(layer, st.frame);
        const KeyDef* key = k >= 0 ? &layer.keys[static_cast<std::size_t>(k)] : nullptr;
        const bool kept = held.child && held.child->parent() == &clip;
        if (!key || !key->item) {
            if (kept) clip.removeChild(*held.child);
            held = {};
            continue;
        }
        const KeyDef* next = k + 1 < static_cast<int>(layer.keys.size())
                                 ? &layer.keys[static_cast<std::size_t>(k + 1)]
                                 : nullptr;
        const bool tweened = key->tween != Tween::NONE && next && sameItem(*key, *next);
        const double t =
            tweened ? ease(key->tween, double(st.frame - key->frame) / (next->frame - key->frame)) : 0;
        if (kept && held.key >= 0 && sameItem(layer.keys[static_cast<std::size_t>(held.key)], *key)) {
            // The same item lives on: code's changes survive until a new key or a tween moves it.
            if (held.key != k || tweened) applyKey(*held.child, impl, *key, tweened ? next : nullptr, t);
            held.key = k;
            continue;
        }
        if (kept) clip.removeChild(*held.child);
        auto child = makeItem(*st.library, impl, *key, st.depth);
        child->name = key->name();
        applyKey(*child, impl, *key, tweened ? next : nullptr, t);
        int index = 0;
        for (std::size_t j = i; j-- > 0;)
            if (st.layers[j].child && st.layers[j].child->parent() == &clip) {
                index = clip.getChildIndex(*st.layers[j].child) + 1;
                break;
            }
        held = {child, k};
        clip.addChildAt(child, std::min(index, clip.numChildren()));
    }
    for (std::size_t i = 0; i < st.symbol->layers.size(); ++i) {
        const int covers = st.symbol->layers[i].mask;
        for (std::size_t j = i + 1;
             covers && j <= i + static_cast<std::size_t>(covers) && j < st.layers.size(); ++j)
            if (st.layers[j].child) st.layers[j].child->mask = st.layers[i].child;
    }
}

int ClipState::resolve(const MovieClip& clip, std::string_view target, bool numbers) {
    const ClipState& st = *clip._clip;
    if (st.symbol)
        for (auto& [frame, label] : st.symbol->labels)
            if (label == target) return frame;
    if (numbers && !target.empty() &&
        std::all_of(target.begin(), target.end(),
                    [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }) &&
        target.size() < 7)
        return std::stoi(std::string(target));
    throw std::invalid_argument("no frame labelled \"" + std::string(target) + "\" in " + clip.symbolName());
}

void ClipState::jump(MovieClip& clip, int frame, bool play) {
    ClipState& st = *clip._clip;
    setPlaying(clip, play);
    frame = std::clamp(frame, 0, clip.totalFrames() - 1);
    if (frame == st.frame) {
        // Playing on from the frame it stands on: that frame's stop still holds, or a state that is
        // already shown would slide into the next state's frame. Its other actions ran on arrival.
        if (play && st.symbol)
            for (auto& [at, action] : st.symbol->actions)
                if (at == frame && action == "stop") setPlaying(clip, false);
        return;
    }
    st.frame = frame;
    show(clip);
    runActions(clip);
}

void ClipState::setPlaying(MovieClip& clip, bool playing) {
    ClipState& st = *clip._clip;
    st.playing = playing;
    noteMoving(&clip, playing && st.symbol && st.symbol->frames > 1);
}

void ClipState::runActions(MovieClip& clip) {
    ClipState& st = *clip._clip;
    if (!st.symbol) return;
    if (st.actionDepth > MAX_NESTING)
        throw ArtError("art library " + st.library->name() + ", symbol " + st.symbol->name +
                       ": frame actions jump without end");
    ++st.actionDepth;
    struct Done {
        ClipState& st;
        ~Done() { --st.actionDepth; }
    } done{st};
    const int frame = st.frame;
    const SymbolDef* symbol = st.symbol;
    auto keepAlive = clip.weak_from_this().lock(); // a hook may let go of the clip
    for (auto& [at, action] : symbol->actions) {
        if (at != frame) continue;
        if (action == "stop") {
            setPlaying(clip, false);
            continue;
        }
        if (action == "play") {
            setPlaying(clip, true);
            continue;
        }
        const auto colon = action.find(':');
        const std::string_view verb = std::string_view(action).substr(0, colon);
        const std::string_view arg = std::string_view(action).substr(colon + 1);
        if (verb == "call") {
            clip.frameHook(arg);
        } else if (verb == "event") {
            FrameEvent e{std::string(arg)};
            e.frame = frame + 1;
            clip.dispatchEvent(e);
        } else {
            jump(clip, resolve(clip, arg, true), verb == "goto");
            return; // the frame has changed; its own actions have run
        }
        if (st.frame != frame) return; // a hook jumped elsewhere
    }
}

} // namespace detail

// ---------------------------------------------------------------------------------------------
// MovieClip

MovieClip::MovieClip()
    : _clip(std::make_unique<detail::ClipState>()) {}
MovieClip::~MovieClip() = default;

int MovieClip::currentFrame() const {
    return _clip->frame + 1;
}

int MovieClip::totalFrames() const {
    return _clip->symbol ? _clip->symbol->frames : 1;
}

std::string MovieClip::currentLabel() const {
    std::string out;
    if (_clip->symbol)
        for (auto& [frame, label] : _clip->symbol->labels)
            if (frame <= _clip->frame) out = label;
    return out;
}

std::string MovieClip::currentFrameLabel() const {
    if (_clip->symbol)
        for (auto& [frame, label] : _clip->symbol->labels)
            if (frame == _clip->frame) return label;
    return {};
}

std::vector<MovieClip::FrameLabel> MovieClip::currentLabels() const {
    std::vector<FrameLabel> out;
    if (_clip->symbol)
        for (auto& [frame, label] : _clip->symbol->labels)
            out.push_back({label, frame + 1});
    return out;
}

bool MovieClip::isPlaying() const {
    return _clip->playing;
}

std::string MovieClip::symbolName() const {
    return _clip->symbol ? _clip->symbol->name : std::string();
}

void MovieClip::play() {
    detail::ClipState::setPlaying(*this, true);
}

void MovieClip::stop() {
    detail::ClipState::setPlaying(*this, false);
}

void MovieClip::gotoAndPlay(int frame) {
    detail::ClipState::jump(*this, frame - 1, true);
}

void MovieClip::gotoAndPlay(std::string_view label) {
    detail::ClipState::jump(*this, detail::ClipState::resolve(*this, label, false), true);
}

void MovieClip::gotoAndStop(int frame) {
    detail::ClipState::jump(*this, frame - 1, false);
}

void MovieClip::gotoAndStop(std::string_view label) {
    detail::ClipState::jump(*this, detail::ClipState::resolve(*this, label, false), false);
}

void MovieClip::nextFrame() {
    gotoAndStop(std::min(currentFrame() + 1, totalFrames()));
}

void MovieClip::prevFrame() {
    gotoAndStop(std::max(currentFrame() - 1, 1));
}

void MovieClip::frameHook(std::string_view) {}

void MovieClip::advance() {
    if (!_clip->playing || totalFrames() <= 1) return;
    const int next = _clip->frame + 1 >= totalFrames() ? 0 : _clip->frame + 1;
    _clip->frame = next;
    detail::ClipState::show(*this);
    detail::ClipState::runActions(*this);
}

} // namespace brellum::platform
