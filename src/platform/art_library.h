#pragma once
// What the art library's loading and its instancing share: the parsed symbols, the library's
// own tables and the class registry. Only art.cpp and art_load.cpp include it.

#include "platform/art.h"
#include "platform/display_internal.h"
#include "platform/render.h"

#include <deque>
#include <map>
#include <set>
#include <string>

namespace brellum::platform {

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
