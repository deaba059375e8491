#pragma once
// The engine's display object for one entity look: shows the clip of the current animation in the
// current direction (mirrored when only the opposite direction is drawn), dressed with the look's
// skins and colours, carrying attached objects, stepped at its library's rate, raising its events.

#include "platform/display.h"
#include "sprites/engine.h"
#include "sprites/events.h"
#include "sprites/look.h"
#include "sprites/rasterized.h"
#include "sprites/stepping.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brellum::sprites {

class SpindrelSprite;

class IDirectionModifier {
public:
    virtual ~IDirectionModifier() = default;
    virtual unsigned getModifiedDirection(unsigned direction, const SpindrelSprite& sprite) = 0;
};

class SpindrelError : public std::runtime_error {
public:
    explicit SpindrelError(const std::string& message, int id = 0)
        : std::runtime_error(message)
        , id(id) {}
    int id;
};

/// Placeholder parts of the bone clips; their class names carry their data, fields split by "_".
class DynamicSprite : public platform::MovieClip {
public:
    std::string className() const override { return symbolName(); }
    bool dressed = false;
};
class ColoredSprite : public DynamicSprite {
public:
    /// Every visible pixel takes the colour; none shows the part's own colours.
    virtual void colorize(const std::optional<platform::ColorTransform>& transform);
    std::uint32_t colorIndex() const;
};
class AdvancedColoredSprite : public ColoredSprite {
public:
    /// Scales the part's own grey shading: a grey of 128 shows the colour exactly.
    void colorize(const std::optional<platform::ColorTransform>& transform) override;
};
class EquipmentSprite : public DynamicSprite {};
class CarriedSprite : public DynamicSprite {};
class DisplayInfoSprite : public DynamicSprite {};

/// Makes the part and clip classes known to the art libraries. Called by the engine's start.
void registerSpriteClasses();

/// Whether dressed parts are drawn from images made once per part and colour (on by default).
void setPartImageCaching(bool on);
std::size_t partImageCacheSize();
void clearPartImageCache();

/// What a request tells the sprite's sub-entities: the animation and direction asked for, which a
/// category's behaviour may change unless the data is locked.
class BehaviorData {
public:
    BehaviorData(std::string animation, int direction, SpindrelSprite& parent)
        : _animation(animation)
        , _direction(direction)
        , _animationStart(std::move(animation))
        , _directionStart(direction)
        , _parent(parent) {}
    const std::string& animation() const { return _animation; }
    int direction() const { return _direction; }
    /// Both writes are ignored while the data is locked.
    void setAnimation(std::string animation) {
        if (!lock) _animation = std::move(animation);
    }
    void setDirection(int direction) {
        if (!lock) _direction = direction;
    }
    const std::string& animationStartValue() const { return _animationStart; }
    int directionStartValue() const { return _directionStart; }
    SpindrelSprite& parent() const { return _parent; }
    bool lock = false;

private:
    std::string _animation;
    int _direction;
    const std::string _animationStart;
    const int _directionStart;
    SpindrelSprite& _parent;
};

/// How the sprites of one sub-entity category follow their parent's requests, in place of the
/// parent's own rule.
class ISubEntityBehavior {
public:
    virtual ~ISubEntityBehavior() = default;
    virtual void updateFromParentEntity(SpindrelSprite& subEntity, BehaviorData& data) = 0;
    /// The category's sub-entity is being detached; the behaviour is dropped after this.
    virtual void remove() = 0;
};

class SpindrelSprite : public platform::Sprite, public EntityLookObserver {
public:
    static std::shared_ptr<SpindrelSprite> create(LookPtr look);
    explicit SpindrelSprite(LookPtr look);
    ~SpindrelSprite() override;

    void init();
    void setAnimationAndDirection(std::optional<std::string> animation, int direction);
    void setAnimation(const std::string& animation) {
        setAnimationAndDirection(animation, _currentDirection);
    }
    void setDirection(int direction) { setAnimationAndDirection(std::nullopt, direction); }
    std::string getAnimation() const { return _currentAnimation.value_or(""); }
    const std::optional<std::string>& currentAnimation() const { return _currentAnimation; }
    unsigned getDirection() const {
        return _currentDirection < 1 ? 0u : static_cast<unsigned>(_currentDirection);
    }
    unsigned getAnimDirection() const {
        return _shownDirection < 1 ? 0u : static_cast<unsigned>(_shownDirection);
    }
    bool hasDirection() const { return _currentDirection >= 0; }

    const LookPtr& look() const { return _look; }
    /// The clip shown: the library's clip, or the rasterized copy that stands in for it.
    std::shared_ptr<platform::Sprite> rawAnimation() const;
    /// The frame of the clip shown, 0 without clip.
    int currentFrame() const;
    /// Tells the clips shown apart, as their addresses cannot: a new clip may take a freed one's.
    std::uint64_t clipSerial() const { return _clipSerial; }
    bool libraryIsAvaible() const { return _libraryReady; }
    bool fliped() const { return _flipped; }
    bool rendered() const { return _rendered; }
    SpindrelSprite* parentSprite() const { return _parentSprite; }
    unsigned maxFrame() const;
    std::vector<bool> getAvaibleDirection(const std::optional<std::string>& animation = std::nullopt);

    void stopAnimation();
    void stopAnimationAtEnd();
    void destroy();

    std::shared_ptr<IDirectionModifier> directionModifier;
    bool overrideNextAnimation = false;
    /// Plays the clips as rasterized copies from the next render on (the client never sets it).
    bool rasterize = false;

    // What the clip and its parts ask of the sprite.
    void onAnimationEvent(const std::string& name, ScriptedAnimation* clip);
    SpindrelEventsManager& spindrelEventManager();
    std::optional<platform::ColorTransform> getColorTransform(std::uint32_t index);
    std::shared_ptr<platform::DisplayObject> getSkinSprite(const std::string& partName);
    std::shared_ptr<platform::DisplayObject> getSubEntitySlot(std::uint32_t category,
                                                              std::uint32_t slot) const;

    void addSubEntity(const std::shared_ptr<platform::DisplayObject>& object, std::uint32_t category,
                      std::uint32_t slot);
    void removeSubEntity(const platform::DisplayObject& object);
    const std::vector<std::shared_ptr<platform::DisplayObject>>& getSubEntitiesList() const {
        return _subEntityList;
    }
    void setSubEntityBehaviour(std::uint32_t category, std::shared_ptr<ISubEntityBehavior> behaviour);
    /// The rule for a category without behaviour: the sub-entity follows when its own bone draws
    /// the animation in some direction (or this sprite's library is not there yet to tell), in the
    /// data's direction or, when this sprite draws only the mirror of that, in the mirror.
    void updateFromParentEntity(SpindrelSprite* subEntity, BehaviorData& data);

    void boneChanged(SpindrelEntityLook& look) override;
    void skinsChanged(SpindrelEntityLook& look) override;
    void colorsChanged(SpindrelEntityLook& look) override;
    void scalesChanged(SpindrelEntityLook& look) override;
    void subEntitiesChanged(SpindrelEntityLook& look) override;

    std::string className() const override { return "SpindrelSprite"; }
    /// The clip shown and its frame, while the parts are drawn as images and nothing is carried.
    std::optional<std::uint64_t> pictureKey() const override;

private:
    std::shared_ptr<SpindrelSprite> self();
    void raise(platform::EventType<SpindrelEvent> type, std::string params = {});
    void askBone(bool withInitEvents);
    void readinessCheck();
    /// Asks the bone library for the current animation, rendering at its answer.
    void askRender(std::string failure = {});
    /// Drawn as pictures: a change of look needs new drawings, so a new render.
    bool rasterizing() const { return rasterize || _rasterized; }
    void render();
    void clear();
    void dress(platform::DisplayObject& object);
    void dressPart(DynamicSprite& part);
    void redressEquipment();
    void bakeZone(ColoredSprite& zone);
    void updateScale();
    void renderStateCheck();
    std::string fileKey() const;
    /// The first category whose slots hold this very object.
    std::optional<std::uint32_t> categoryOf(const platform::DisplayObject& object) const;

    LookPtr _look;
    std::string _lookString;
    /// Shown in place of the hidden `_clip` while rasterizing, and then the sprite's clip.
    std::shared_ptr<RasterizedSyncAnimation> _rasterized;
    Skin _skin;
    platform::Listener _skinComplete, _added;
    std::optional<std::string> _currentAnimation, _lastAnimation, _targetAnimation;
    int _currentDirection = -1, _shownDirection = -1;
    std::shared_ptr<ScriptedAnimation> _clip;
    std::uint32_t _clipBone = 0;
    std::uint64_t _clipSerial = 0; // new for every clip shown, so that a key never names an older one
    bool _flipped = false, _rendered = false, _libraryReady = false, _skipFallback = false,
         _destroyed = false;
    int _restartFrame = -1;
    std::unique_ptr<SpindrelEventsManager> _events;
    SpindrelSprite* _parentSprite = nullptr;
    std::map<std::uint32_t, std::vector<std::weak_ptr<ColoredSprite>>> _colored;
    std::vector<std::weak_ptr<EquipmentSprite>> _equipment;
    std::map<std::uint32_t, platform::ColorTransform> _transforms;
    std::map<std::uint32_t, std::map<std::uint32_t, std::shared_ptr<platform::DisplayObject>>> _subEntities;
    std::vector<std::shared_ptr<platform::DisplayObject>> _subEntityList;
    struct Pending {
        std::shared_ptr<platform::DisplayObject> object;
        std::uint32_t category, slot;
    };
    std::vector<Pending> _pendingSubEntities;
    std::map<std::uint32_t, std::shared_ptr<ISubEntityBehavior>> _behaviours;
    std::vector<std::shared_ptr<SpindrelSprite>> _ownSubSprites;
    std::vector<platform::Listener> _subListeners;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    /// Held while the sprite lives in its look: the part images it asked for stay meanwhile.
    std::shared_ptr<const char> _partUser = std::make_shared<const char>();
    std::uint64_t _generation = Spindrel::generation();
};

} // namespace brellum::sprites
