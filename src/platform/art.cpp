// Instancing art symbols and playing their clips; the libraries are read by art_load.cpp.
#include "platform/art_library.h"

#include <algorithm>
#include <cmath>

namespace brellum::platform {

// ---------------------------------------------------------------------------------------------
// Class registry

ArtRegistry& artRegistry() {
    // Built on the first call, so a class registered while another source file's statics are being
    // set up still finds the registry ready, whatever the order.
    static ArtRegistry r;
    return r;
}

void registerArtClass(std::string name, ArtClassFactory factory) {
    // An empty factory is refused here because make() calls the one it finds without testing it.
    // Registering a name again replaces the earlier factory.
    if (!factory) throw std::invalid_argument("registerArtClass: no factory for " + name);
    artRegistry().classes[std::move(name)] = std::move(factory);
}

bool hasArtClass(std::string_view name) {
    return artRegistry().classes.find(name) != artRegistry().classes.end();
}

void registerArtTextFactory(ArtTextFactory factory) {
    artRegistry().text = std::move(factory);
}

// ---------------------------------------------------------------------------------------------
// Making symbols

namespace {

// Bounds two recursions: symbols placed inside symbols, in make(), and frame actions that jump to
// frames with further jumps, in runActions().
constexpr int MAX_NESTING = 64;

std::shared_ptr<DisplayObject> make(const ArtLibrary& lib, const detail::SymbolDef& def,
                                    std::string instanceName, int depth);
std::shared_ptr<DisplayObject> make(const ArtLibrary& lib, std::string_view symbol, std::string instanceName,
                                    int depth);

// Makes the object that a key places; the caller must have checked key.hasItem() and afterwards
// sets the name and the pose. Only nested symbols add to the depth, and the count carries on into
// other libraries, so two libraries whose symbols contain each other are stopped as well.
std::shared_ptr<DisplayObject> makeItem(const ArtLibrary& lib, const ArtLibrary::Impl& impl,
                                        const detail::KeyDef& key, int depth) {
    using detail::Placed;
    const Placed& item = impl.items[key.item];
    switch (item.kind) {
    case Placed::Kind::SHAPE:
        return std::make_shared<Shape>(impl.shapes.entries[item.index].second);
    case Placed::Kind::BITMAP:
        return std::make_shared<Bitmap>(impl.bitmaps.entries[item.index].second.data);
    case Placed::Kind::TEXT: {
        if (!artRegistry().text)
            throw ArtError("art library " + impl.name + ": no text field class is registered");
        return artRegistry().text(impl.texts[item.index]);
    }
    case Placed::Kind::SYMBOL:
        return make(lib, impl.symbols.entries[item.index], impl.instanceName(key), depth + 1);
    case Placed::Kind::OTHER_SYMBOL: {
        // A reference reads library, colon, symbol: "ui:button" looks up library "ui" and makes
        // its symbol "button". The lookup happens each time an object is made, so the other
        // library must be loaded by then, not when this one was read.
        const std::string& ref = impl.otherSymbols[item.index];
        const auto colon = ref.find(':');
        const std::string other = ref.substr(0, colon);
        auto found = impl.libraries ? impl.libraries->find(other) : nullptr;
        if (!found)
            throw ArtError("art library " + impl.name + ": symbol \"" + ref + "\" needs library " + other +
                           ", which is not loaded");
        return make(*found, std::string_view(ref).substr(colon + 1), impl.instanceName(key), depth + 1);
    }
    }
    throw ArtError("art library " + impl.name + ": unknown item");
}

// Every curve runs from 0 to 1. Halfway, IN gives 0.25 and OUT 0.75; IN_OUT gives 0.125 at a
// quarter, and its two halves meet at 0.5. Any other tween is linear.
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
    const detail::Pose& at = impl.pose(k);
    struct {
        double x, y, scaleX, scaleY, rotation, alpha;
        ColorTransform color;
    } p{at.x, at.y, at.scaleX, at.scaleY, at.rotation, at.alpha, impl.color(k)};
    // Without a next key, or at the tween's first frame, the key's own pose stands. Rotation is
    // mixed as a plain number: from 170 to -170 the halfway value is 0, so the turn passes through
    // 0 and does not take the short way round.
    if (next && t > 0) {
        const detail::Pose& to = impl.pose(*next);
        p.x = mix(at.x, to.x, t);
        p.y = mix(at.y, to.y, t);
        p.scaleX = mix(at.scaleX, to.scaleX, t);
        p.scaleY = mix(at.scaleY, to.scaleY, t);
        p.rotation = mix(at.rotation, to.rotation, t);
        p.alpha = mix(at.alpha, to.alpha, t);
        const auto& a = impl.color(k);
        const auto& b = impl.color(*next);
        p.color = {mix(a.redMultiplier, b.redMultiplier, t),   mix(a.greenMultiplier, b.greenMultiplier, t),
                   mix(a.blueMultiplier, b.blueMultiplier, t), mix(a.alphaMultiplier, b.alphaMultiplier, t),
                   mix(a.redOffset, b.redOffset, t),           mix(a.greenOffset, b.greenOffset, t),
                   mix(a.blueOffset, b.blueOffset, t),         mix(a.alphaOffset, b.alphaOffset, t)};
    }
    // Scale and rotation must be set before the bitmap step below, which reads them back through
    // matrix().
    o.scaleX = p.scaleX;
    o.scaleY = p.scaleY;
    o.rotation = p.rotation;
    o.x = p.x;
    o.y = p.y;
    const detail::Placed* item = impl.item(k);
    if (item && item->kind == detail::Placed::Kind::BITMAP) {
        // A bitmap's registration offset lies in its own space.
        const auto& def = impl.bitmaps.entries[item->index].second;
        // Only the matrix's scaling and turning part is applied to the offset. Where m.a is 2 and
        // m.c is 0, an offset of 5 moves x by 10.
        const Matrix m = o.matrix();
        o.x += m.a * def.x + m.c * def.y;
        o.y += m.b * def.x + m.d * def.y;
    }
    o.alpha = p.alpha;
    // Visibility, filters and blend mode come from the current key alone: they are not mixed
    // during a tween and change at once when the next key begins.
    o.visible = k.visible;
    o.colorTransform = p.color;
    o.filters = impl.filters(k);
    o.blendMode = k.blend();
}

/// A library keeps one entry per shape, bitmap and symbol it places, and one per text.
bool sameItem(const ArtLibrary::Impl& impl, const detail::KeyDef& a, const detail::KeyDef& b) {
    // The instance must match too: the same symbol placed under another instance is another child,
    // and show() replaces the old one.
    if (!a.hasItem() || !b.hasItem() || a.instance != b.instance) return false;
    return a.item == b.item || (impl.items[a.item].kind == detail::Placed::Kind::TEXT &&
                                impl.items[b.item].kind == detail::Placed::Kind::TEXT);
}

// Finds the key whose span holds the frame, counted from 0 and with the end left out. With keys at
// 0 for 5 frames and at 8 for 2, frame 4 gives key 0, frame 5 gives -1 (the layer is empty) and
// frame 8 gives key 1.
int activeKey(std::span<const detail::KeyDef> keys, int frame) {
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const auto& k = keys[i];
        if (frame >= k.frame && frame < k.frame + k.duration) return static_cast<int>(i);
    }
    return -1;
}

std::shared_ptr<DisplayObject> make(const ArtLibrary& lib, std::string_view symbol, std::string instanceName,
                                    int depth) {
    const ArtLibrary::Impl& impl = lib.impl();
    const detail::SymbolDef* found = impl.symbols.find(symbol);
    if (!found) throw ArtError("art library " + impl.name + ": no symbol \"" + std::string(symbol) + "\"");
    return make(lib, *found, std::move(instanceName), depth);
}

std::shared_ptr<DisplayObject> make(const ArtLibrary& lib, const detail::SymbolDef& def,
                                    std::string instanceName, int depth) {
    const ArtLibrary::Impl& impl = lib.impl();
    const std::string& base = impl.bases[def.base];
    auto fail = [&](const std::string& what) -> ArtError {
        return ArtError("art library " + impl.name + ", symbol " + def.name + ": " + what);
    };
    // The outermost symbol has depth 0, so depth 64 still passes and 65 throws. A symbol that
    // contains itself ends here instead of using up the stack.
    if (depth > MAX_NESTING) throw fail("symbols nest deeper than " + std::to_string(MAX_NESTING));
    auto factory = artRegistry().classes.find(base);
    if (factory == artRegistry().classes.end()) throw fail("no class \"" + base + "\" is registered");
    std::shared_ptr<DisplayObject> made = factory->second();
    if (!made) throw fail("class \"" + base + "\" made nothing");
    // Set before the timeline starts, because start() already runs the first frame's actions, and
    // a hook may read the name.
    made->name = std::move(instanceName);
    made->scale9Grid = def.scale9();

    if (auto* clip = dynamic_cast<MovieClip*>(made.get())) {
        // The clip's first children exist and its first frame's actions have run by the time
        // initialise() is called. The clip takes a shared hold on the library, so the library
        // itself must be owned by a shared_ptr, or shared_from_this() throws.
        detail::ClipState::start(*clip, lib.shared_from_this(), def, depth);
        clip->initialise();
        return made;
    }
    auto* container = dynamic_cast<DisplayObjectContainer*>(made.get());
    if (!container) throw fail("class \"" + base + "\" is no container");
    // A plain container keeps the children of the first frame.
    for (auto& layer : impl.layers(def)) {
        // Layers are added in order, each above the one before. A layer with no key at frame 0, or
        // an empty one, gives no child, and a tween is left at its starting pose.
        const auto keys = impl.keys(layer);
        const int k = activeKey(keys, 0);
        if (k < 0 || !keys[static_cast<std::size_t>(k)].hasItem()) continue;
        const auto& key = keys[static_cast<std::size_t>(k)];
        auto child = makeItem(lib, impl, key, depth);
        child->name = impl.instanceName(key);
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
    // The name is read before the assignment takes the pointer, as std::move alone moves nothing.
    // A library of the same name is replaced, but clips made from the old one go on using it
    // through the hold in their ClipState.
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
    // The order matters: setPlaying() reads the symbol, show() indexes one layer entry per layer
    // of the symbol, and the actions come last so that a hook finds the first frame's children in
    // place. The symbol pointer points into the library, which st.library keeps alive.
    ClipState& st = *clip._clip;
    st.library = std::move(library);
    st.symbol = &symbol;
    st.depth = depth;
    setPlaying(clip, symbol.frames > 1);
    st.layers.assign(symbol.layerCount, {});
    show(clip);
    runActions(clip);
}

void ClipState::show(MovieClip& clip) {
    ClipState& st = *clip._clip;
    clip.markChanged(); // a frame is a picture of its own (see pictureKey)
    if (!st.symbol) return;
    const auto& impl = st.library->impl();
    const auto layers = impl.layers(*st.symbol);
    for (std::size_t i = 0; i < layers.size(); ++i) {
        const auto keys = impl.keys(layers[i]);
        LayerChild& held = st.layers[i];
        const int k = activeKey(keys, st.frame);
        const KeyDef* key = k >= 0 ? &keys[static_cast<std::size_t>(k)] : nullptr;
        // A child that code has taken out of the clip, or moved to another parent, no longer
        // counts as kept. It is left where it is, and if the frame still has an item on this
        // layer, a new child is made for it.
        const bool kept = held.child && held.child->parent() == &clip;
        if (!key || !key->hasItem()) {
            if (kept) clip.removeChild(*held.child);
            held = {};
            continue;
        }
        const KeyDef* next =
            k + 1 < static_cast<int>(keys.size()) ? &keys[static_cast<std::size_t>(k + 1)] : nullptr;
        // A tween needs the same item at both ends; towards a different item, or with no next key,
        // the child stands still until its key ends.
        const bool tweened = key->tween() != Tween::NONE && next && sameItem(impl, *key, *next);
        // Measured to the next key's start. For a key at 10, the next at 20 and frame 15, the
        // share is 0.5, which IN eases to 0.25.
        const double t =
            tweened ? ease(key->tween(), double(st.frame - key->frame) / (next->frame - key->frame)) : 0;
        if (kept && held.key >= 0 && sameItem(impl, keys[static_cast<std::size_t>(held.key)], *key)) {
            // The same item lives on: code's changes survive until a new key or a tween moves it.
            if (held.key != k || tweened) applyKey(*held.child, impl, *key, tweened ? next : nullptr, t);
            held.key = k;
            continue;
        }
        if (kept) clip.removeChild(*held.child);
        auto child = makeItem(*st.library, impl, *key, st.depth);
        child->name = impl.instanceName(*key);
        applyKey(*child, impl, *key, tweened ? next : nullptr, t);
        // Places the child just above the nearest lower layer that has a child on the clip, or at
        // the very bottom when there is none. Positions are looked up afresh because children
        // added by code may sit in between: if layer 0's child is at index 2, a new child of layer
        // 1 goes in at 3.
        int index = 0;
        for (std::size_t j = i; j-- > 0;)
            if (st.layers[j].child && st.layers[j].child->parent() == &clip) {
                index = clip.getChildIndex(*st.layers[j].child) + 1;
                break;
            }
        held = {child, k};
        clip.addChildAt(child, std::min(index, clip.numChildren()));
    }
    // Runs once all layers have their children, since a mask covers layers after its own: a count
    // of 2 on layer 3 masks layers 4 and 5. It is repeated for each frame shown because children
    // may be new. When the mask layer is empty, the covered children get a null mask and show in
    // full.
    for (std::size_t i = 0; i < layers.size(); ++i) {
        const int covers = layers[i].mask;
        for (std::size_t j = i + 1;
             covers && j <= i + static_cast<std::size_t>(covers) && j < st.layers.size(); ++j)
            if (st.layers[j].child) st.layers[j].child->mask = st.layers[i].child;
    }
}

int ClipState::resolve(const MovieClip& clip, std::string_view target, bool numbers) {
    const ClipState& st = *clip._clip;
    if (st.symbol)
        for (auto& [frame, label] : st.symbol->labels())
            if (label == target) return frame;
    // Labels win over numbers, so a label "12" leads to its own frame. A number is returned as it
    // stands and counts from 0, unlike the public gotoAndPlay(int): 5 leads to the frame that
    // currentFrame() calls 6. At most six digits are taken, which keeps stoi within range.
    if (numbers && !target.empty() &&
        std::all_of(target.begin(), target.end(),
                    [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }) &&
        target.size() < 7)
        return std::stoi(std::string(target));
    throw std::invalid_argument("no frame labelled \"" + std::string(target) + "\" in " + clip.symbolName());
}

void ClipState::jump(MovieClip& clip, int frame, bool play) {
    ClipState& st = *clip._clip;
    // Set before the new frame's actions run, so that a stop or play found there has the last
    // word.
    setPlaying(clip, play);
    // Frames outside the clip go to the nearest end: in a clip of 10 frames, gotoAndStop(99)
    // arrives here as 98 and becomes 9, and gotoAndStop(0) arrives as -1 and becomes 0.
    frame = std::clamp(frame, 0, clip.totalFrames() - 1);
    if (frame == st.frame) {
        // Playing on from the frame it stands on: that frame's stop still holds, or a state that is
        // already shown would slide into the next state's frame. Its other actions ran on arrival.
        if (play && st.symbol)
            for (auto& [at, action] : st.symbol->actions())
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
    // A clip with a single frame may be flagged as playing, and isPlaying() then says so, but it
    // is not noted as moving.
    noteMoving(&clip, playing && st.symbol && st.symbol->frames > 1);
}

void ClipState::runActions(MovieClip& clip) {
    ClipState& st = *clip._clip;
    if (!st.symbol) return;
    // Two frames that send the clip to each other nest one run inside the other through jump().
    // Sixty-five nested runs are allowed; the next one throws.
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
    for (auto& [at, action] : symbol->actions()) {
        if (at != frame) continue;
        if (action == "stop") {
            setPlaying(clip, false);
            continue;
        }
        if (action == "play") {
            setPlaying(clip, true);
            continue;
        }
        // "call:open" splits into the verb "call" and the argument "open". Actions of one frame
        // run in their listed order.
        const auto colon = action.find(':');
        const std::string_view verb = std::string_view(action).substr(0, colon);
        const std::string_view arg = std::string_view(action).substr(colon + 1);
        if (verb == "call") {
            clip.frameHook(arg);
        } else if (verb == "event") {
            FrameEvent e{std::string(arg)};
            // Listeners get the frame counted from 1, as currentFrame() does.
            e.frame = frame + 1;
            clip.dispatchEvent(e);
        } else {
            // A "goto" plays on from its target; any other verb that comes this far stops there. A
            // target that is neither a label nor a number throws from resolve() before the clip
            // changes.
            jump(clip, resolve(clip, arg, true), verb == "goto");
            return; // the frame has changed; its own actions have run
        }
        // The jump has already run the new frame's actions, so the rest of the old frame's list is
        // dropped.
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
    // A clip without a symbol counts as one frame, which keeps the range in jump() valid and makes
    // advance() leave it alone.
    return _clip->symbol ? _clip->symbol->frames : 1;
}

std::string MovieClip::currentLabel() const {
    std::string out;
    // Takes the last label at or before the current frame, which relies on the labels being in
    // frame order. With "idle" at 0 and "open" at 5, frame 7 gives "open", where
    // currentFrameLabel() gives an empty string.
    if (_clip->symbol)
        for (auto& [frame, label] : _clip->symbol->labels())
            if (frame <= _clip->frame) out = label;
    return out;
}

std::string MovieClip::currentFrameLabel() const {
    if (_clip->symbol)
        for (auto& [frame, label] : _clip->symbol->labels())
            if (frame == _clip->frame) return label;
    return {};
}

std::vector<MovieClip::FrameLabel> MovieClip::currentLabels() const {
    std::vector<FrameLabel> out;
    if (_clip->symbol)
        for (auto& [frame, label] : _clip->symbol->labels())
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
    // Digits are not read as a frame number here: "3" must be a label. An unknown label throws
    // before the clip is touched.
    detail::ClipState::jump(*this, detail::ClipState::resolve(*this, label, false), true);
}

void MovieClip::gotoAndStop(int frame) {
    detail::ClipState::jump(*this, frame - 1, false);
}

void MovieClip::gotoAndStop(std::string_view label) {
    detail::ClipState::jump(*this, detail::ClipState::resolve(*this, label, false), false);
}

void MovieClip::nextFrame() {
    // At the last frame this changes no picture and runs no actions; it only stops the clip.
    gotoAndStop(std::min(currentFrame() + 1, totalFrames()));
}

void MovieClip::prevFrame() {
    gotoAndStop(std::max(currentFrame() - 1, 1));
}

void MovieClip::frameHook(std::string_view) {}

void MovieClip::advance() {
    if (!_clip->playing || totalFrames() <= 1) return;
    // Moves one frame per call and wraps from the last to the first, so a clip loops until an
    // action or code stops it. On each arrival the children are updated before the actions run,
    // also after the wrap to frame 0.
    const int next = _clip->frame + 1 >= totalFrames() ? 0 : _clip->frame + 1;
    _clip->frame = next;
    detail::ClipState::show(*this);
    detail::ClipState::runActions(*this);
}

} // namespace brellum::platform
