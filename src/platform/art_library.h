#pragma once
// What the art library's loading and its instancing share: the parsed symbols, the library's
// own tables and the class registry. Only art.cpp and art_load.cpp include it.

#include "platform/art.h"
#include "platform/display_internal.h"
#include "platform/render.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <span>
#include <string>

namespace brellum::platform {

/// What the shapes of one library keep of their texts in common: the first shapes' texts, which
/// every later shape's text is deflated against. A library's shapes repeat each other's markup and
/// numbers, and most of them are too short to deflate well alone.
struct SvgTexts {
    SvgTexts();
    ~SvgTexts();
    struct Dictionary;
    std::shared_ptr<Dictionary> dictionary;
};

/// SvgData::parse, keeping the text with the other texts of its library.
std::shared_ptr<const SvgData> parseSvg(std::string_view svg, SvgTexts& texts);

// ---------------------------------------------------------------------------------------------
// Parsed symbols, shared by every instance

namespace detail {

enum class Tween : std::uint8_t { NONE, LINEAR, IN, OUT, IN_OUT };

/// What a key places, found once the library is read.
struct Placed {
    enum class Kind : std::uint8_t { SHAPE, BITMAP, SYMBOL, OTHER_SYMBOL, TEXT };
    Kind kind = Kind::SHAPE;
    /// In the library's shapes, bitmaps, symbols, names of other libraries' symbols or texts.
    std::uint32_t index = 0;
};

/// What few keys set: most keys only place and move their item.
struct KeyLook {
    ColorTransform color;
    std::vector<Filter> filters;
};

/// Where a key places its item. Single precision holds an art file's tenths of a pixel and of a
/// degree many times over.
struct Pose {
    float x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0, alpha = 1;
};

/// One key of a layer. A skeleton's animations hold a hundred thousand keys over a few dozen parts,
/// so a key holds its item, instance name, pose and look as indices into its library's tables,
/// which keep each once (a skeleton's keys repeat their poses: 171,000 keys hold 71,000), and packs
/// its flags beside the item.
struct KeyDef {
    static constexpr std::uint32_t NONE = 0xFFFFFFFF;
    static constexpr std::uint32_t NO_ITEM = (1u << 24) - 1;

    int frame = 0;
    int duration = 1;
    std::uint32_t item : 24 = NO_ITEM; // none: the layer is empty from this key on
    std::uint32_t visible : 1 = 1;
    std::uint32_t blendBits : 2 = 0;
    std::uint32_t tweenBits : 3 = 0;
    std::uint32_t instance = NONE;
    std::uint32_t look = NONE; // none: no colour change, no filter
    std::uint32_t pose = 0;

    bool hasItem() const { return item != NO_ITEM; }
    BlendMode blend() const { return static_cast<BlendMode>(blendBits); }
    Tween tween() const { return static_cast<Tween>(tweenBits); }
};

/// Its keys, in its library's keys: a layer holds no vector of its own.
struct LayerDef {
    std::uint32_t firstKey = 0, keyCount = 0;
    int mask = 0;
};

using FrameTexts = std::vector<std::pair<int, std::string>>; // sorted by frame

/// Labels, actions and a scale-9 grid: most symbols have none of them.
struct SymbolScript {
    FrameTexts labels;
    FrameTexts actions;
    std::optional<Rect> scale9;
};

struct SymbolDef {
    std::string name;
    std::uint32_t base = 0; // index in the library's class names
    int frames = 1;
    std::uint32_t firstLayer = 0, layerCount = 0; // in its library's layers
    std::unique_ptr<const SymbolScript> script;   // none: no labels, actions or grid

    const FrameTexts& labels() const { return script ? script->labels : noTexts(); }
    const FrameTexts& actions() const { return script ? script->actions : noTexts(); }
    std::optional<Rect> scale9() const { return script ? script->scale9 : std::nullopt; }

private:
    static const FrameTexts& noTexts() {
        static const FrameTexts none;
        return none;
    }
};

/// What a library finds by name, in a vector sorted by name: a library never changes once read, and
/// a vector holds no node per entry.
template <class Entry, class NameOf> struct Sorted {
    std::vector<Entry> entries;

    const Entry* find(std::string_view name) const {
        auto it = std::lower_bound(entries.begin(), entries.end(), name,
                                   [](const Entry& e, std::string_view n) { return NameOf{}(e) < n; });
        return it != entries.end() && NameOf{}(*it) == name ? &*it : nullptr;
    }
    /// Sorts what was read; of entries of one name, the last one read stays, as a map would keep it.
    void seal() {
        std::stable_sort(entries.begin(), entries.end(),
                         [](const Entry& l, const Entry& r) { return NameOf{}(l) < NameOf{}(r); });
        auto out = entries.begin();
        for (auto it = entries.begin(); it != entries.end(); ++it) {
            const auto next = std::next(it);
            if (next != entries.end() && NameOf{}(*next) == NameOf{}(*it)) continue; // read again later
            if (out != it) *out = std::move(*it);
            ++out;
        }
        entries.erase(out, entries.end());
        entries.shrink_to_fit();
    }
};

struct SymbolName {
    const std::string& operator()(const SymbolDef& s) const { return s.name; }
};
struct FirstName {
    template <class T> const std::string& operator()(const std::pair<std::string, T>& e) const {
        return e.first;
    }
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
    /// The width (x) and height (y) the library declares; 0 by 0 when it declares none.
    Point nominalSize;
    detail::Sorted<std::pair<std::string, std::shared_ptr<const SvgData>>, detail::FirstName> shapes;
    struct BitmapDef {
        std::shared_ptr<BitmapData> data;
        double x = 0, y = 0;
    };
    detail::Sorted<std::pair<std::string, BitmapDef>, detail::FirstName> bitmaps;
    detail::Sorted<detail::SymbolDef, detail::SymbolName> symbols;
    const ArtLibraries* libraries = nullptr;

    // Every symbol's layers and every layer's keys, one after the other.
    std::vector<detail::LayerDef> layerDefs;
    std::vector<detail::KeyDef> keyDefs;
    // What the keys share, each kept once; keys hold indices into them.
    std::vector<detail::Placed> items;
    std::vector<std::string> names;
    std::vector<detail::KeyLook> looks;
    std::vector<detail::Pose> poses;
    std::vector<std::string> bases;        // the symbols' class names
    std::vector<std::string> otherSymbols; // "lib:Symbol"
    std::vector<TextSpec> texts;

    std::span<const detail::LayerDef> layers(const detail::SymbolDef& s) const {
        return std::span(layerDefs).subspan(s.firstLayer, s.layerCount);
    }
    std::span<const detail::KeyDef> keys(const detail::LayerDef& layer) const {
        return std::span(keyDefs).subspan(layer.firstKey, layer.keyCount);
    }
    const detail::Placed* item(const detail::KeyDef& k) const {
        return k.hasItem() ? &items[k.item] : nullptr;
    }
    const std::string& instanceName(const detail::KeyDef& k) const {
        static const std::string none;
        return k.instance == detail::KeyDef::NONE ? none : names[k.instance];
    }
    const detail::Pose& pose(const detail::KeyDef& k) const { return poses[k.pose]; }
    const ColorTransform& color(const detail::KeyDef& k) const {
        static const ColorTransform identity;
        return k.look == detail::KeyDef::NONE ? identity : looks[k.look].color;
    }
    const std::vector<Filter>& filters(const detail::KeyDef& k) const {
        static const std::vector<Filter> none;
        return k.look == detail::KeyDef::NONE ? none : looks[k.look].filters;
    }
};

/// The classes and the text factory that symbols are made with.
struct ArtRegistry {
    std::map<std::string, ArtClassFactory, std::less<>> classes{
        {"MovieClip", [] { return std::make_shared<MovieClip>(); }},
        {"Sprite", [] { return std::make_shared<Sprite>(); }},
    };
    ArtTextFactory text;
};
ArtRegistry& artRegistry();

} // namespace brellum::platform
