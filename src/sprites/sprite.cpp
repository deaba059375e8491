/*
 * Turns an entity look into a shown figure: it loads the bone library and skins, builds the clip
 * for an animation and direction, and fills that clip's parts with colours, skin graphics and
 * carried sprites. A request passes from setAnimationAndDirection through askRender and
 * readinessCheck to render, which runs only when both skins and bone file are in. Adding the clip
 * raises ADDED, and that event dresses its parts. Look changes come in through the observer
 * methods at the end and lead back into the same path or recolour in place. Coloured parts are
 * kept as images in a cache shared by all figures.
 */
#include "sprites/sprite.h"

#include "framework/fps.h"
#include "platform/art.h"
#include "platform/render.h"
#include "toolkit/logging/logger.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace brellum::sprites {

namespace {
const toolkit::logging::Logger LOGGER("brellum.sprites.SpindrelSprite");
/// The overlay's section that times a sprite from its init to its bone library.
constexpr const char* LOADING_SECTION = "[Sprites] Chargement";

// Cuts a name at each underscore. Empty pieces are kept, so "a__b" gives "a", "" and "b", and a
// name without an underscore gives itself as the only piece.
std::vector<std::string> fields(const std::string& name) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = name.find('_', start);
        out.push_back(name.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return out;
        start = at + 1;
    }
}

// Reads piece i, counted from 0, as a decimal number: "ballSlot_8_2" gives 8 for i = 1 and 2 for i
// = 2. A missing piece and one that does not start with a number both give 0, so callers cannot
// tell them from a real 0.
std::uint32_t field(const std::string& name, std::size_t i) {
    const auto f = fields(name);
    return i < f.size() ? static_cast<std::uint32_t>(std::strtoul(f[i].c_str(), nullptr, 10)) : 0;
}

// Dressed parts drawn once per skin, part and colours, then shown as images: stepping a clip then
// only moves images, and no part needs a colour layer at paint time. The images are cut to what
// the part paints: its shapes' boxes held some three times as many transparent pixels.
constexpr double PART_IMAGE_SCALE = 2;
// The size is tested before an insertion and must exceed this number, so the map can reach 6001
// entries before the next new one empties it.
constexpr std::size_t PART_IMAGE_LIMIT = 6000;
// An entry with a null image is a valid result: it records that the part paints nothing, so it is
// not built and measured again at the next request. The offset places the image in the part's own
// coordinates.
struct PartImage {
    std::shared_ptr<platform::BitmapData> image;
    double x = 0, y = 0;
    /// The look of the figure that last asked for it, while that figure lives in those colours.
    std::weak_ptr<const char> user;
};
// Read while parts are dressed, and also by render, pictureKey and colorsChanged, which must know
// whether the coloured parts on screen are images or live shapes.
bool partCaching = true;
std::unordered_map<std::string, PartImage>& partImages() {
    static std::unordered_map<std::string, PartImage> cache;
    return cache;
}

/// Every so many new entries, the images no figure shows any more go: each match's opponents
/// come in colours of their own, and their images stayed all evening beside the next ones. Those
/// of a figure that still lives in their colours stay: a camera turned at once shows every figure's
/// other side, and each made its parts' images of that side again (some 2 ms a figure).
constexpr std::size_t TRIM_EVERY = 64;
std::size_t addedSinceTrim = 0;

/// Called before a new entry goes in, so that no iterator of the caller is spent.
void trimPartImages(std::unordered_map<std::string, PartImage>& cache) {
    // Dropping everything only costs new captures: a shown bitmap was made from the shared image
    // and does not go through the map again.
    if (cache.size() > PART_IMAGE_LIMIT) cache.clear();
    // The first 63 calls after a sweep return here and the 64th sweeps, which spreads the cost of
    // walking the whole map.
    if (++addedSinceTrim < TRIM_EVERY) return;
    addedSinceTrim = 0;
    // A use count of 1 means that only the map still holds the image, and an expired user means
    // that the last figure to ask has gone or changed its look. Both are needed before an entry
    // goes. Blank entries fail the first test and stay until the map is emptied.
    std::erase_if(cache, [](const auto& e) {
        return e.second.image && e.second.image.use_count() == 1 && e.second.user.expired();
    });
}

// Colours every zone below an object by hand. A skin part that is only built to be captured never
// joins the figure, so the ADDED listener that dresses other parts does not reach it.
void colourZones(platform::DisplayObject& object, SpindrelSprite& sprite) {
    if (auto* zone = dynamic_cast<ColoredSprite*>(&object))
        zone->colorize(sprite.getColorTransform(zone->colorIndex()));
    if (auto* c = dynamic_cast<platform::DisplayObjectContainer*>(&object))
        for (auto& child : c->children())
            colourZones(*child, sprite);
}
} // namespace

// Only later dressing and rendering follow the new setting; parts already on screen and images
// already in the map are left as they are.
void setPartImageCaching(bool on) {
    partCaching = on;
}
std::size_t partImageCacheSize() {
    return partImages().size();
}
void clearPartImageCache() {
    partImages().clear();
    addedSinceTrim = 0;
}

// The colour number is the second piece of the class name, so a name ending in "_3" after its
// first piece gives 3, and a name without that piece gives 0.
std::uint32_t ColoredSprite::colorIndex() const {
    return field(className(), 1);
}

// No transform means the art's own colours, so the zone goes back to identity. The alpha is read
// first and put back, because it belongs to the zone and not to the look's colour.
void ColoredSprite::colorize(const std::optional<platform::ColorTransform>& transform) {
    const double alpha = colorTransform->alphaMultiplier;
    colorTransform = transform.value_or(platform::ColorTransform{});
    colorTransform.edit().alphaMultiplier = alpha;
}

// Tints instead of painting flat: the colour's offsets become multipliers around 128. An offset of
// 128 gives 1 and leaves the channel alone, 64 gives 0.5 and 255 gives about 1.99. Without a
// transform the present colour stays, whereas ColoredSprite resets it.
void AdvancedColoredSprite::colorize(const std::optional<platform::ColorTransform>& transform) {
    if (!transform) return;
    const double alpha = colorTransform->alphaMultiplier;
    colorTransform = {transform->redOffset / 128, transform->greenOffset / 128, transform->blueOffset / 128,
                      alpha};
}

// render accepts only a clip that casts to ScriptedAnimation, and dressPart chooses its work by
// the other types here, so art made as plain clips would be neither shown nor dressed.
void registerSpriteClasses() {
    using platform::registerArtClass;
    registerArtClass("ScriptedAnimation", [] { return std::make_shared<ScriptedAnimation>(); });
    registerArtClass("DynamicSprite", [] { return std::make_shared<DynamicSprite>(); });
    registerArtClass("ColoredSprite", [] { return std::make_shared<ColoredSprite>(); });
    registerArtClass("AdvancedColoredSprite", [] { return std::make_shared<AdvancedColoredSprite>(); });
    registerArtClass("EquipmentSprite", [] { return std::make_shared<EquipmentSprite>(); });
    registerArtClass("CarriedSprite", [] { return std::make_shared<CarriedSprite>(); });
    registerArtClass("DisplayInfoSprite", [] { return std::make_shared<DisplayInfoSprite>(); });
}

// ---------------------------------------------------------------------------------------------

std::shared_ptr<SpindrelSprite> SpindrelSprite::create(LookPtr look) {
    // The observer is added here because it needs a shared pointer to the sprite, which does not
    // exist yet while the constructor runs.
    auto sprite = std::make_shared<SpindrelSprite>(std::move(look));
    sprite->_look->addObserver(std::static_pointer_cast<EntityLookObserver>(sprite));
    return sprite;
}

SpindrelSprite::SpindrelSprite(LookPtr look)
    : _look(std::move(look)) {
    // The argument has been moved from by now, so the test has to be on the member.
    if (!_look) throw std::invalid_argument("SpindrelSprite: no look");
    framework::FPS::watchObject(_alive, "SpindrelSprite");
    _lookString = _look->toString();
    _events = std::make_unique<SpindrelEventsManager>(this);
    setMouseChildren(false);
    // Skins and bone file load independently. Both completions lead to readinessCheck, so
    // whichever comes last starts the drawing.
    _skinComplete = _skin.on(Skin::COMPLETE, [this](platform::Event&) { readinessCheck(); });
    // Parts made by a later frame are dressed as they join. The walk up stops at the nearest
    // figure: for a part added inside a carried sprite that is the carried sprite, so this one
    // leaves it alone and does not dress it in the wrong colours.
    _added = on(platform::DisplayEvent::ADDED, [this](platform::Event& e) {
        auto* object = dynamic_cast<platform::DisplayObject*>(e.target);
        if (!object || object == this) return;
        for (auto* p = object->parent(); p; p = p->parent()) {
            if (auto* owner = dynamic_cast<SpindrelSprite*>(p)) {
                if (owner == this) dress(*object);
                return;
            }
        }
    });
}

// Loader callbacks capture the bare `this` and ask only whether this flag has expired, so the flag
// has to go when the sprite goes.
SpindrelSprite::~SpindrelSprite() {
    *_alive = false;
}

// Works only while a shared pointer owns the sprite; otherwise shared_from_this throws. This is
// why init and render, which call it, need a sprite that was made through create.
std::shared_ptr<SpindrelSprite> SpindrelSprite::self() {
    return std::static_pointer_cast<SpindrelSprite>(shared_from_this());
}

void SpindrelSprite::raise(platform::EventType<SpindrelEvent> type, std::string params) {
    dispatchEvent(SpindrelEvent(type, this, std::move(params)));
}

SpindrelEventsManager& SpindrelSprite::spindrelEventManager() {
    if (!_events) throw SpindrelError("_spindrelEventM anager is null, can't access so");
    return *_events;
}

void SpindrelSprite::init() {
    framework::FPS::performanceProfiling(LOADING_SECTION, true);
    auto& lib = Spindrel::skullLibrary();
    const std::uint32_t bone = _look->getBone();
    // For a bone with custom files the file depends on the animation, so the request waits for
    // setAnimationAndDirection, and SPRITE_INIT comes only after that.
    if (!BoneIndexManager::getInstance().hasCustomBone(bone)) askBone(true);
    if (_look->skins())
        for (std::uint32_t id : *_look->skins()) {
            _skin.add(id);
            Spindrel::skinLibrary().watchRessource(self(), id);
        }
    lib.watchRessource(self(), bone);
    if (auto& subs = _look->getSubEntities())
        for (auto& [category, slots] : *subs)
            for (auto& [slot, subLook] : slots) {
                auto sub = SpindrelSprite::create(subLook);
                // Listening starts before the sub-sprite's init, so that a drawing finished early
                // is not missed. Each success makes the parent check again whether all its own
                // sub-sprites are drawn.
                _subListeners.push_back(
                    sub->on(SpindrelEvent::RENDER_SUCCEED, [this](platform::Event&) { renderStateCheck(); }));
                _ownSubSprites.push_back(sub);
                sub->init();
                // Until this sprite's first render the call only queues the sub-sprite; render
                // attaches it once there is a clip to hold it.
                addSubEntity(sub, category, slot);
            }
}

// Without init events this only records which file serves the bone. With them it also requests the
// file, and the sprite reports SPRITE_INIT or SPRITE_INIT_FAILED when the answer comes.
void SpindrelSprite::askBone(bool withInitEvents) {
    auto& lib = Spindrel::skullLibrary();
    const std::uint32_t bone = _look->getBone();
    lib.addResource(bone, BoneIndexManager::getInstance().getBoneFile(bone, _currentAnimation));
    if (!withInitEvents) return;
    std::weak_ptr<bool> alive = _alive;
    lib.askResource(
        bone, _currentAnimation,
        [this, alive] {
            if (alive.expired()) return;
            framework::FPS::performanceProfiling(LOADING_SECTION);
            raise(SpindrelEvent::SPRITE_INIT);
        },
        [this, alive] {
            if (!alive.expired()) raise(SpindrelEvent::SPRITE_INIT_FAILED);
        },
        "init");
}

void SpindrelSprite::setAnimationAndDirection(std::optional<std::string> animation, int direction) {
    if (_destroyed) return;
    const framework::CurveSample sample(framework::FPS::SPRITES_CURVE);
    // A missing or empty name means "keep the animation", which is how a change of direction alone
    // can be asked for. If none was ever set it stays missing, and nothing is requested from the
    // library below.
    if (!animation || animation->empty()) animation = _currentAnimation;
    if (animation) {
        // Passed by reference to each sub-entity's behaviour, which may change the animation or
        // direction. This sprite then continues with the values left in it, so the loop has to
        // come before the comparison with the current state.
        BehaviorData data(*animation, direction, *this);
        // A copy: a sub-entity's request may attach or detach others.
        for (const auto list = _subEntityList; const auto& object : list) {
            auto sub = std::dynamic_pointer_cast<SpindrelSprite>(object);
            if (!sub) continue;
            const auto category = categoryOf(*object);
            const auto behaviour = category ? _behaviours.find(*category) : _behaviours.end();
            if (behaviour != _behaviours.end())
                behaviour->second->updateFromParentEntity(*sub, data);
            else
                updateFromParentEntity(sub.get(), data);
        }
        animation = data.animation();
        direction = data.direction();
    }
    // Asking again for what is already set draws nothing, but success is still raised so that a
    // caller waiting for it gets its answer. overrideNextAnimation forces the full path, for one
    // request only.
    if (!overrideNextAnimation && animation == _currentAnimation && direction == _currentDirection) {
        if (!_subEntityList.empty()) raise(SpindrelEvent::RENDER_FATHER_SUCCEED);
        raise(SpindrelEvent::RENDER_SUCCEED);
        return;
    }
    overrideNextAnimation = false;
    _lastAnimation = _currentAnimation;
    _currentDirection = direction;
    const std::uint32_t bone = _look->getBone();
    auto& index = BoneIndexManager::getInstance();
    std::optional<std::string> transition;
    // A direction below 0 means none is set yet; cast to unsigned it would become a huge number,
    // so it is kept out.
    if (_lastAnimation && animation && direction >= 0)
        transition = index.getTransition(bone, *_lastAnimation, *animation, static_cast<unsigned>(direction));
    // The transition plays first and the wanted animation waits as the target. Going from A to B
    // with transition T, T becomes the current animation and B the target, and onAnimationEvent
    // starts B when T raises ANIMATION_END.
    if (transition) {
        _currentAnimation = transition;
        _targetAnimation = animation;
    } else {
        _currentAnimation = animation;
    }
    // A figure that only turns keeps its place in the cycle: at frame 7 of 12 the clip for the new
    // direction starts at frame 7 too. The frame is read now because render takes the old clip
    // away.
    if (_currentAnimation == _lastAnimation && maxFrame() > 1) _restartFrame = currentFrame();
    // The engine this sprite was made for is gone (its screen is being taken down): the new one
    // knows none of its files, and there is nothing left to draw for.
    const bool stale = _generation != Spindrel::generation();
    if (index.hasCustomBone(bone) && _currentAnimation && !stale) askBone(true);
    // From here until render finishes, new sub-entities are queued and events of the old clip are
    // ignored.
    _rendered = false;
    if (!_currentAnimation || stale) return;
    askRender("the library file failed to load");
}

// A loaded file does not draw directly, since the skins may still be on their way; it goes through
// readinessCheck. The failure text is carried along as the parameter of RENDER_FAILED.
void SpindrelSprite::askRender(std::string failure) {
    std::weak_ptr<bool> alive = _alive;
    Spindrel::skullLibrary().askResource(
        _look->getBone(), _currentAnimation,
        [this, alive] {
            if (!alive.expired()) readinessCheck();
        },
        [this, alive, failure = std::move(failure)] {
            if (!alive.expired()) raise(SpindrelEvent::RENDER_FAILED, failure);
        },
        "render");
}

void SpindrelSprite::readinessCheck() {
    if (_destroyed) return;
    _libraryReady = true;
    // A call that comes too early simply ends here, because the completion still missing will call
    // again. The library is asked about the current animation, so a late answer for an earlier one
    // does not draw before its file is in.
    if (_skin.complete() && _currentAnimation && _currentDirection >= 0 &&
        Spindrel::skullLibrary().isLoaded(_look->getBone(), _currentAnimation))
        render();
}

void SpindrelSprite::render() {
    const framework::CurveSample sample(framework::FPS::SPRITES_CURVE);
    const std::uint32_t bone = _look->getBone();
    auto anb = Spindrel::skullLibrary().getResourceById(bone, _currentAnimation);
    if (!anb) return;
    const std::string animation = *_currentAnimation;
    unsigned direction = static_cast<unsigned>(_currentDirection);
    // Only the drawing uses the modified direction. _currentDirection keeps the requested one,
    // which later requests are compared with, and _shownDirection records the one really drawn.
    if (directionModifier) direction = directionModifier->getModifiedDirection(direction, *this);
    const unsigned mirror = SpindrelUtility::getFlipDirection(direction);
    bool flipped = false;
    std::string cls = animation + "_" + std::to_string(direction);
    // Art may hold only one side of a mirrored pair. If the wanted side is missing and the other
    // exists, that one is used and updateScale turns it over with a negative horizontal scale.
    if (!anb->hasDefinition(cls)) {
        const std::string mirrored = animation + "_" + std::to_string(mirror);
        if (anb->hasDefinition(mirrored)) {
            cls = mirrored;
            direction = mirror;
            flipped = true;
        } else {
            std::string message = "Class [" + cls + "] or [" + mirrored + "] cannot be found in library " +
                                  std::to_string(bone);
            // A variant such as "AnimStatique2" falls back to plain "AnimStatique"; any other
            // missing animation fails. The flag is held during the nested call because that call
            // may render at once when the file is already loaded, and must not fall back a second
            // time.
            if (animation.find("AnimStatique") != std::string::npos && animation != "AnimStatique" &&
                !_skipFallback) {
                message += " / Apply AnimStatique_" + std::to_string(_currentDirection);
                LOGGER.error("{}", message);
                _skipFallback = true;
                setAnimationAndDirection(std::string("AnimStatique"), _currentDirection);
                _skipFallback = false;
                return;
            }
            LOGGER.error("{}", message);
            raise(SpindrelEvent::RENDER_FAILED, message);
            return;
        }
    }
    _shownDirection = static_cast<int>(direction);
    LOGGER.debug("Show {} on {}", cls, _lookString);
    clear();
    // Set just around the creation and reset even when it throws, so that a clip made afterwards
    // for something else does not find this sprite as its handler.
    ScriptedAnimation::currentHandler = this;
    std::shared_ptr<platform::DisplayObject> made;
    try {
        made = anb->create(cls);
    } catch (...) {
        ScriptedAnimation::currentHandler = nullptr;
        throw;
    }
    ScriptedAnimation::currentHandler = nullptr;
    Spindrel::skullLibrary().watchRessource(self(), bone);
    auto clip = std::dynamic_pointer_cast<ScriptedAnimation>(made);
    if (!clip) {
        LOGGER.error("Class [{}] is not a ScriptedAnimation", cls);
        return;
    }
    _clip = clip;
    _clipBone = bone;
    // One counter for all sprites, so each clip shown gets a number of its own, even when the same
    // animation is shown again. pictureKey relies on this.
    static std::uint64_t clipsShown = 0;
    _clipSerial = ++clipsShown;
    _flipped = flipped;
    updateScale();
    // The frame was noted on the previous clip, so it is used only if the new clip is long enough;
    // otherwise the clip keeps its starting frame. It goes back to -1, meaning none, so that it
    // serves one render. Moving before addChild means the parts dressed there are those of the
    // right frame.
    if (_restartFrame > 0 && _restartFrame <= clip->frameCount()) clip->gotoAndStop(_restartFrame);
    _restartFrame = -1;
    const bool single = isSingleFrame(*clip);
    clip->cacheAsBitmap = single;
    // What the clip draws outside its parts (the ground ring and shadow) holds still: keep it as an image.
    if (partCaching)
        for (auto& child : clip->children())
            if (!dynamic_cast<DynamicSprite*>(child.get())) child->cacheAsBitmap = true;
    // Raises ADDED and so dresses the parts at once. The clip, its bone and its scale must be set
    // by now: bakeZone, for one, puts _clipBone into its cache key.
    addChild(clip);
    if (!single && (rasterize || Spindrel::getInstance().isRasterizeAnimation(animation))) {
        // The clip stays in place, hidden, until its copy has drawn its last frame.
        clip->visible = false;
        _rasterized = std::make_shared<RasterizedSyncAnimation>(clip, _lookString);
        addChild(_rasterized);
        FpsControler::controlFps(_rasterized, anb->frameRate);
    } else if (!single) {
        FpsControler::controlScriptedAnimationFps(clip, anb->frameRate);
    }
    if (_clip != clip) return; // a label listener asked for another animation meanwhile
    _rendered = true;
    if (!_subEntityList.empty() || !_pendingSubEntities.empty()) raise(SpindrelEvent::RENDER_FATHER_SUCCEED);
    // The queue is taken out before it is walked, because the calls in the loop can raise events
    // whose listeners queue more. The explicit clear is needed since a moved-from vector has no
    // promised content.
    auto pending = std::move(_pendingSubEntities);
    _pendingSubEntities.clear();
    for (auto& p : pending) {
        // While queued, the sub-sprite was not in _subEntityList and received none of the parent's
        // requests, so one without an animation takes the parent's now.
        if (auto sub = std::dynamic_pointer_cast<SpindrelSprite>(p.object); sub && !sub->_currentAnimation)
            sub->setAnimationAndDirection(_currentAnimation, sub->_currentDirection);
        addSubEntity(p.object, p.category, p.slot);
    }
    renderStateCheck();
}

std::optional<std::uint64_t> SpindrelSprite::pictureKey() const {
    // Dressed parts are images, so a frame of the clip shown is one picture; vector parts change
    // colour in place, and carried sprites and effects play on clocks of their own.
    if (!partCaching || !_rendered || !_clip || _clip->parent() != this || numChildren() != 1 ||
        !_subEntityList.empty() || !_pendingSubEntities.empty())
        return std::nullopt;
    // The low 24 bits hold the frame and the rest the clip's number: clip 3 at frame 5 gives 3 *
    // 16777216 + 5 = 50331653. A rasterized copy would be a second child, so the test for a single
    // child above leaves it without a key.
    return _clipSerial << 24 | static_cast<std::uint64_t>(_clip->currentFrame() & 0xFFFFFF);
}

// With no sub-sprites success is raised at once. Otherwise the first undrawn one holds it back,
// and its own RENDER_SUCCEED brings the check round again.
void SpindrelSprite::renderStateCheck() {
    for (auto& sub : _ownSubSprites)
        if (!sub->_rendered) return;
    raise(SpindrelEvent::RENDER_SUCCEED);
}

void SpindrelSprite::clear() {
    // Moving the copy out leaves the member empty, so rawAnimation and the frame getters stop
    // answering for it, while the local pointer keeps it alive until frame control has let go.
    if (auto copy = std::move(_rasterized)) FpsControler::uncontrolFps(copy.get());
    // The clip is taken off the stage but _clip still points to it until render replaces it or
    // destroy drops it. Code that needs a clip on show must therefore look at its parent, as
    // pictureKey does.
    if (_clip) {
        FpsControler::uncontrolFps(_clip.get());
        if (_clip->parent() == this) removeChild(*_clip);
        SpindrelFpsManager::addOldScriptedAnimation(_clip, true);
    }
    removeChildren();
    _colored.clear();
    _equipment.clear();
}

void SpindrelSprite::updateScale() {
    if (!_clip) return;
    double sx = _look->getScaleX(), sy = _look->getScaleY();
    // A carried sprite stands inside its parent's scaled clip, so the parent's scale is divided
    // out. With its own scale 1 and a parent at 2 it gets 0.5, which shows as 1.
    if (_parentSprite) {
        sx /= _parentSprite->_look->getScaleX();
        sy /= _parentSprite->_look->getScaleY();
    }
    _clip->scaleX = _flipped ? -sx : sx;
    _clip->scaleY = sy;
}

void SpindrelSprite::dress(platform::DisplayObject& object) {
    if (dynamic_cast<SpindrelSprite*>(&object)) return; // a carried sprite dresses itself
    if (auto* part = dynamic_cast<DynamicSprite*>(&object); part && !part->dressed) dressPart(*part);
    if (auto* c = dynamic_cast<platform::DisplayObjectContainer*>(&object)) {
        // Walks a copy, because dressing a part can add children to the containers being visited.
        const auto children = c->children();
        for (auto& child : children)
            dress(*child);
    }
}

void SpindrelSprite::dressPart(DynamicSprite& part) {
    // Set first, so that another walk over the same branch, from a later ADDED or from a parent's
    // recursion, does not add the graphic twice.
    part.dressed = true;
    const std::string name = part.className();
    auto shared = std::static_pointer_cast<DynamicSprite>(part.shared_from_this());
    if (auto* zone = dynamic_cast<ColoredSprite*>(&part)) {
        zone->colorize(getColorTransform(zone->colorIndex()));
        _colored[zone->colorIndex()].push_back(std::static_pointer_cast<ColoredSprite>(shared));
        // One image can stand for a single frame only; a zone with several frames keeps its live
        // drawing and colour.
        if (partCaching && zone->totalFrames() == 1) bakeZone(*zone);
    } else if (dynamic_cast<EquipmentSprite*>(&part)) {
        auto* p = dynamic_cast<DynamicSprite*>(part.parent());
        // A skin graphic can itself be an equipment part of the same name. Without this test it
        // would fetch itself again inside itself, without end.
        if (p && p->className() == name) return;
        _equipment.push_back(std::static_pointer_cast<EquipmentSprite>(shared));
        if (auto graphic = getSkinSprite(name); graphic && graphic.get() != &part) part.addChild(graphic);
    } else if (dynamic_cast<CarriedSprite*>(&part)) {
        if (auto carried = getSubEntitySlot(field(name, 1), field(name, 2))) part.addChild(carried);
    } else if (dynamic_cast<DisplayInfoSprite*>(&part)) {
        part.alpha = 0;
    }
}

// Replaces a coloured zone's drawing by an image that already contains the colour, taken from the
// shared map or captured on the first request.
void SpindrelSprite::bakeZone(ColoredSprite& zone) {
    if (zone.colorTransform->isIdentity() || zone.numChildren() == 0) return;
    const platform::ColorTransform& c = zone.colorTransform;
    // Alpha is left out of the key and is set to 1 for the capture. It stays on the zone, so zones
    // that differ only in alpha share one image.
    const std::string key = "zone:" + std::to_string(_clipBone) + ":" + zone.className() + ":" +
                            std::to_string(c.redMultiplier) + "," + std::to_string(c.greenMultiplier) + "," +
                            std::to_string(c.blueMultiplier) + "," + std::to_string(c.redOffset) + "," +
                            std::to_string(c.greenOffset) + "," + std::to_string(c.blueOffset);
    auto& cache = partImages();
    auto found = cache.find(key);
    if (found == cache.end()) {
        trimPartImages(cache);
        // The capture's root is drawn without its own colour, so the zone's drawing moves into a
        // coloured holder for it.
        auto coloured = std::make_shared<platform::Sprite>();
        coloured->colorTransform = zone.colorTransform;
        coloured->colorTransform.edit().alphaMultiplier = 1;
        // Adding a child to the holder takes it from the zone, so index 0 is the next child each
        // time and the count falls to 0.
        while (zone.numChildren() > 0)
            coloured->addChild(zone.getChildAt(0));
        auto holder = std::make_shared<platform::Sprite>();
        holder->addChild(coloured);
        PartImage entry;
        const platform::Rect bounds = holder->getBounds(holder.get());
        if (!bounds.isEmpty()) {
            auto capture = platform::captureTrimmed(*holder, PART_IMAGE_SCALE);
            entry = {std::move(capture.image), capture.x, capture.y};
        }
        found = cache.emplace(key, entry).first;
    }
    // Renewed on a hit as well as on a new entry. Only the last figure to ask is remembered;
    // others that still show the image protect it through its use count.
    found->second.user = _partUser;
    if (!found->second.image) return;
    // The zone now shows its coloured image; a colour change renders the clip again.
    const double alpha = zone.colorTransform->alphaMultiplier;
    // The image already carries the colour; left on the zone, the transform would be applied a
    // second time.
    zone.colorTransform = {};
    zone.colorTransform.edit().alphaMultiplier = alpha;
    zone.removeChildren();
    auto bitmap = std::make_shared<platform::Bitmap>(found->second.image);
    bitmap->x = found->second.x;
    bitmap->y = found->second.y;
    // Captures are made at twice the size, so a part 40 wide gives an image 80 wide, shown at 0.5
    // to be 40 again.
    bitmap->scaleX = bitmap->scaleY = 1 / PART_IMAGE_SCALE;
    zone.addChild(bitmap);
}

void SpindrelSprite::redressEquipment() {
    // dressPart puts each part back into _equipment, so the loop runs over a copy and the member
    // starts empty. Parts whose frame has gone fail to lock and drop out.
    auto parts = _equipment;
    _equipment.clear();
    for (auto& weak : parts)
        if (auto part = weak.lock()) {
            part->removeChildren();
            part->dressed = false;
            dressPart(*part);
        }
}

// Multipliers of 0 with the colour as offsets paint every pixel in that flat colour and leave only
// alpha to give the shape: 0xFF8000 gives offsets 255, 128 and 0. A default colour gives no
// transform, so the art keeps its own. Results are kept until colorsChanged clears them.
std::optional<platform::ColorTransform> SpindrelSprite::getColorTransform(std::uint32_t index) {
    auto cached = _transforms.find(index);
    if (cached != _transforms.end()) return cached->second;
    const DefaultableColor c = _look->getColor(index);
    if (c.isDefault) return std::nullopt;
    platform::ColorTransform t{0,
                               0,
                               0,
                               1,
                               static_cast<double>(c.red()),
                               static_cast<double>(c.green()),
                               static_cast<double>(c.blue()),
                               0};
    _transforms[index] = t;
    return t;
}

std::shared_ptr<platform::DisplayObject> SpindrelSprite::getSkinSprite(const std::string& partName) {
    if (!partCaching) {
        auto part = _skin.getPart(partName);
        if (part) colourZones(*part, *this);
        return part;
    }
    const auto source = _skin.partSource(partName);
    if (!source) return nullptr;
    // The key holds all the look's colours and not just those the part uses, since the part is not
    // built until the map has missed. Source 12, part "X_0" and colour 1 of value 255 give
    // "12:X_0:1=255,".
    std::string key = std::to_string(*source) + ":" + partName + ":";
    if (auto& colours = _look->getColors())
        for (auto& [i, v] : *colours)
            key += std::to_string(i) + "=" + std::to_string(v) + ",";
    auto& cache = partImages();
    auto found = cache.find(key);
    if (found == cache.end()) {
        trimPartImages(cache);
        PartImage entry;
        if (auto part = _skin.getPart(partName)) {
            colourZones(*part, *this);
            const platform::Rect bounds = part->getBounds(part.get());
            if (!bounds.isEmpty()) {
                auto capture = platform::captureTrimmed(*part, PART_IMAGE_SCALE);
                entry = {std::move(capture.image), capture.x, capture.y};
            }
        }
        found = cache.emplace(key, entry).first;
    }
    found->second.user = _partUser;
    // A part that paints nothing is answered like a part that does not exist, and dressPart then
    // adds no child.
    if (!found->second.image) return nullptr;
    auto bitmap = std::make_shared<platform::Bitmap>(found->second.image);
    bitmap->x = found->second.x;
    bitmap->y = found->second.y;
    bitmap->scaleX = bitmap->scaleY = 1 / PART_IMAGE_SCALE;
    return bitmap;
}

std::shared_ptr<platform::DisplayObject> SpindrelSprite::getSubEntitySlot(std::uint32_t category,
                                                                          std::uint32_t slot) const {
    auto c = _subEntities.find(category);
    if (c == _subEntities.end()) return nullptr;
    auto s = c->second.find(slot);
    return s == c->second.end() ? nullptr : s->second;
}

namespace {
// Collects the carried parts of exactly this name. It does not enter another figure, whose parts
// may bear the same names but hold that figure's own sub-entities.
void findCarried(platform::DisplayObject& object, const std::string& name, std::vector<CarriedSprite*>& out) {
    if (dynamic_cast<SpindrelSprite*>(&object)) return;
    if (auto* part = dynamic_cast<CarriedSprite*>(&object); part && part->className() == name)
        out.push_back(part);
    if (auto* c = dynamic_cast<platform::DisplayObjectContainer*>(&object))
        for (auto& child : c->children())
            findCarried(*child, name, out);
}
} // namespace

void SpindrelSprite::addSubEntity(const std::shared_ptr<platform::DisplayObject>& object,
                                  std::uint32_t category, std::uint32_t slot) {
    if (!object) return;
    if (auto sub = std::dynamic_pointer_cast<SpindrelSprite>(object)) {
        sub->_parentSprite = this;
        // Inside a mirrored clip the sub-sprite is turned over as well, so it is given the flipped
        // direction to end up facing the same way as its parent.
        if (_currentDirection >= 0)
            sub->setDirection(_flipped ? static_cast<int>(SpindrelUtility::getFlipDirection(getDirection()))
                                       : _currentDirection);
    }
    if (!_rendered) {
        _pendingSubEntities.push_back({object, category, slot});
        return;
    }
    _subEntities[category][slot] = object;
    _subEntityList.push_back(object);
    // The clip shown adopts it at once in the part that names the slot; parts that a later frame
    // makes find it themselves.
    if (_clip) {
        std::vector<CarriedSprite*> parts;
        // Category 8 slot 0 looks for "ballSlot_8_0", and another category for the "fxSlot_" name.
        // If that finds nothing the three prefixes are tried in order, and the object goes into
        // the first part found, since it can have only one parent.
        const std::string prefix = category == 8 ? "ballSlot_" : "fxSlot_";
        findCarried(*_clip, prefix + std::to_string(category) + "_" + std::to_string(slot), parts);
        if (parts.empty())
            for (const char* any : {"ballSlot_", "fxSlot_", "slot_"}) {
                findCarried(*_clip, std::string(any) + std::to_string(category) + "_" + std::to_string(slot),
                            parts);
                if (!parts.empty()) break;
            }
        if (!parts.empty()) parts.front()->addChild(object);
    }
}

std::optional<std::uint32_t> SpindrelSprite::categoryOf(const platform::DisplayObject& object) const {
    for (const auto& [category, slots] : _subEntities)
        for (const auto& [slot, held] : slots)
            if (held.get() == &object) return category;
    return std::nullopt;
}

void SpindrelSprite::setSubEntityBehaviour(std::uint32_t category,
                                           std::shared_ptr<ISubEntityBehavior> behaviour) {
    _behaviours[category] = std::move(behaviour);
}

void SpindrelSprite::updateFromParentEntity(SpindrelSprite* subEntity, BehaviorData& data) {
    if (!subEntity) return;
    const auto drawn = subEntity->getAvaibleDirection(data.animation());
    // Once the library is ready, a sub-sprite that has the animation in no direction keeps what it
    // is showing. An empty list, given when its file cannot be had, ends here too.
    if (_libraryReady && std::find(drawn.begin(), drawn.end(), true) == drawn.end()) return;
    int direction = data.direction();
    // Keeps the index below within the eight flags; a direction that is not set, below 0, is
    // passed on unchanged.
    if (direction >= 0 && direction < 8) {
        // Only a known gap turns the request over: with the library still loading it is sent as is.
        const auto own = data.parent().getAvaibleDirection(data.animation());
        if (!own.empty() && !own[static_cast<unsigned>(direction)])
            direction = static_cast<int>(SpindrelUtility::getFlipDirection(static_cast<unsigned>(direction)));
    }
    subEntity->setAnimationAndDirection(data.animation(), direction);
}

void SpindrelSprite::removeSubEntity(const platform::DisplayObject& object) {
    for (auto& [category, slots] : _subEntities)
        for (auto it = slots.begin(); it != slots.end(); ++it)
            if (it->second.get() == &object) {
                // The erased iterator may not be advanced, so the search leaves both loops at
                // once.
                slots.erase(it);
                if (const auto behaviour = _behaviours.find(category); behaviour != _behaviours.end()) {
                    // The behaviour is taken out of the map before remove() is called, so that the
                    // map is already in order if that call comes back to this sprite, and the
                    // object lives until the call returns.
                    const auto dropped = std::move(behaviour->second);
                    _behaviours.erase(behaviour);
                    dropped->remove();
                }
                goto found;
            }
found:
    for (auto it = _subEntityList.begin(); it != _subEntityList.end(); ++it)
        if (it->get() == &object) {
            _subEntityList.erase(it);
            break;
        }
    // The link to the parent is a bare pointer that updateScale follows, so it must not outlast
    // the attachment.
    if (auto* sub = dynamic_cast<const SpindrelSprite*>(&object))
        const_cast<SpindrelSprite*>(sub)->_parentSprite = nullptr;
    // A detached object is no longer shown by this sprite.
    if (auto* p = object.parent(); p && contains(object)) p->removeChild(object);
}

std::vector<bool> SpindrelSprite::getAvaibleDirection(const std::optional<std::string>& animation) {
    auto anb =
        Spindrel::skullLibrary().getResourceById(_look->getBone(), animation ? animation : _currentAnimation);
    // An empty list means "not known yet", unlike eight false flags, which mean the animation is
    // absent. Only directions really drawn are marked; a side that render would obtain by
    // mirroring stays false.
    if (!anb) return {};
    std::vector<bool> out(8);
    for (unsigned d = 0; d < 8; ++d)
        out[d] = anb->hasDefinition(animation.value_or(getAnimation()) + "_" + std::to_string(d));
    return out;
}

// Gives what is really on show: the rasterized copy goes before the hidden clip it was made from.
// onAnimationEvent compares the sender with this.
std::shared_ptr<platform::Sprite> SpindrelSprite::rawAnimation() const {
    if (_rasterized) return _rasterized;
    return _clip;
}

int SpindrelSprite::currentFrame() const {
    if (_rasterized) return _rasterized->currentFrame();
    return _clip ? _clip->currentFrame() : 0;
}

unsigned SpindrelSprite::maxFrame() const {
    if (_rasterized) return static_cast<unsigned>(_rasterized->totalFrames());
    return _clip ? static_cast<unsigned>(_clip->frameCount()) : 0u;
}

// Takes the copy or the clip out of frame control, matching the one that render put under it. It
// stays on show at its present frame.
void SpindrelSprite::stopAnimation() {
    if (auto copy = _rasterized) {
        FpsControler::uncontrolFps(copy.get());
    } else if (_clip) {
        FpsControler::uncontrolFps(_clip.get());
    }
}

void SpindrelSprite::stopAnimationAtEnd() {
    if (auto copy = _rasterized) {
        copy->gotoAndStop(copy->totalFrames());
        FpsControler::uncontrolFps(copy.get());
    } else if (auto clip = _clip) {
        clip->moveTo(clip->frameCount());
        FpsControler::uncontrolFps(clip.get());
    }
}

void SpindrelSprite::destroy() {
    if (_destroyed) return;
    // Set before anything else, so that a second call, a new request or a late loader answer finds
    // it and does nothing.
    _destroyed = true;
    _look->removeObserver(this);
    // clear hands the clip on to SpindrelFpsManager, so it may outlive this sprite and must not
    // keep a pointer back to it.
    if (_clip) _clip->spriteHandler = nullptr;
    clear();
    _clip.reset();
}

void SpindrelSprite::onAnimationEvent(const std::string& name, ScriptedAnimation* clip) {
    // Events are accepted only from what is on show after a finished render; a clip already
    // replaced would otherwise stop or redirect its successor. They are logged and dropped.
    if (!_rendered || !clip || clip != rawAnimation().get()) {
        const auto shown = std::dynamic_pointer_cast<platform::MovieClip>(rawAnimation());
        LOGGER.warn(
            "SpindrelSprite.onAnimationEvent canceled with _rendered = {}, eventName = {}, animation = {}, "
            "rawAnimation = {}, _currentAnimation = {}",
            _rendered, name, clip ? clip->symbolName() : "null", shown ? shown->symbolName() : "null",
            getAnimation());
        return;
    }
    if (name == SpindrelEvent::PLAYER_STOP) stopAnimation();
    if (name == SpindrelEvent::ANIMATION_END && _targetAnimation) {
        // The target is copied and cleared first, because setAnimation may set a new one for a
        // further transition. Ending a transition does not raise the event under its own name,
        // only the general ANIMATION_EVENT below.
        const std::string target = *_targetAnimation;
        _targetAnimation.reset();
        setAnimation(target);
    } else {
        // A clip's frame action names the event it raises.
        raise(platform::EventType<SpindrelEvent>(name));
    }
    raise(SpindrelEvent::ANIMATION_EVENT, name);
}

// --- look changes ---

void SpindrelSprite::boneChanged(SpindrelEntityLook&) {
    _lookString = _look->toString();
    // Dropping the old token expires the user of the images made for the former look, so a later
    // sweep may remove those that are no longer shown.
    _partUser = std::make_shared<const char>();
    _events = std::make_unique<SpindrelEventsManager>(this);
    _rendered = false;
    askBone(true);
}

void SpindrelSprite::skinsChanged(SpindrelEntityLook&) {
    _lookString = _look->toString();
    _partUser = std::make_shared<const char>();
    _rendered = false;
    _skin.setValidate(false);
    _skin.reset();
    if (_look->skins())
        for (std::uint32_t id : *_look->skins()) {
            _skin.add(id);
            Spindrel::skinLibrary().watchRessource(self(), id);
        }
    _skin.setValidate(true);
    // With no animation chosen there is nothing to draw again; the first request will use the new
    // skins. Otherwise the present frame is noted so that the figure continues where it was.
    if (!_currentAnimation) return;
    _restartFrame = maxFrame() > 1 ? currentFrame() : -1;
    askRender();
}

void SpindrelSprite::colorsChanged(SpindrelEntityLook&) {
    _lookString = _look->toString();
    _partUser = std::make_shared<const char>(); // the images of the old colours may go
    // Must come before any drawing below, or getColorTransform would answer with the old colours.
    _transforms.clear();
    if (rasterizing()) {
        if (_currentAnimation) askRender();
        return;
    }
    if (partCaching && _rendered && _clip) {
        // Coloured parts are drawn as images: show the clip again, at the same frame, in the new colours.
        if (_clip->frameCount() > 1) _restartFrame = _clip->currentFrame();
        render();
        return;
    }
    // With live shapes nothing has to be rebuilt: the zones still alive take their new colour in
    // place, and the skin graphics are fetched again.
    for (auto& [index, parts] : _colored)
        for (auto& weak : parts)
            if (auto part = weak.lock()) part->colorize(getColorTransform(index));
    redressEquipment();
}

void SpindrelSprite::scalesChanged(SpindrelEntityLook&) {
    _lookString = _look->toString();
    // A live clip only needs a new scale, but a rasterized copy was drawn at the old one and has
    // to be made again.
    if (!rasterizing()) {
        updateScale();
    } else if (_currentAnimation) {
        askRender();
    }
}

void SpindrelSprite::subEntitiesChanged(SpindrelEntityLook&) {
    _lookString = _look->toString();
    _subEntities.clear();
    _subEntityList.clear();
    if (auto& subs = _look->getSubEntities())
        for (auto& [category, slots] : *subs)
            for (auto& [slot, subLook] : slots) {
                auto sub = SpindrelSprite::create(subLook);
                sub->init();
                sub->setAnimationAndDirection(std::string("AnimStatique"), _currentDirection);
                addSubEntity(sub, category, slot);
            }
    // Drawn anew, so that nothing the look no longer binds stays in the clip's carried parts.
    if (!_currentAnimation) return;
    // The new clip comes with fresh carried parts, which dressPart fills from the slots recorded
    // above; the frame is kept so that the figure does not start over.
    _restartFrame = maxFrame() > 1 ? currentFrame() : -1;
    askRender();
}

} // namespace brellum::sprites
