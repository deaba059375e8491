#pragma once
// The contract of a scene character as the scene model, the ball and the scripts see it, with
// its side and the record of an effect clip attached to it.

#include "platform/events.h"
#include "resolution/scene/notices.h"
#include "resolution/scene/trajectories.h"
#include "resolution/script/actions.h"
#include "resolution/script/contracts.h"
#include "sprites/character.h"

#include <cstdint>
#include <memory>
#include <string>

namespace brellum::sprites {
class IBrellumerSprite;
} // namespace brellum::sprites

namespace brellum::resolution {

/// The sprite source of a character, made by the sprite engine.
using sprites::IBrellumerSprite;

/// Plays a clip on a clock and tells when its last frame is reached; the assets' frame
/// controller serves behind it.
class IFrameController : public platform::EventDispatcher, public IUpdatable {
public:
    static constexpr const char* LAST_FRAME_REACHED =
        "com.zizivazadadir.brellum.utils.FrameController.LAST_FRAME_REACHED";
    virtual bool lastFrameReached() const = 0;
};

/// One clip of an art library.
struct ArtLibSprite {
    std::string artLibFile;
    std::string exportName;
    std::string toString() const { return artLibFile + " export : " + exportName; }
    static const ArtLibSprite BRELLBALL, BRELLBALL_SHADOW;
};
inline const ArtLibSprite ArtLibSprite::BRELLBALL{"assets/sprites/brellball", "ball"};
inline const ArtLibSprite ArtLibSprite::BRELLBALL_SHADOW{"assets/sprites/brellball", "shadow"};

/// An effect clip on a character; it ends at the last frame of its clip.
struct Fx {
    ArtLibSprite sprite;
    std::uint32_t slot = 0;
    std::shared_ptr<IFrameController> frameController;
    std::string toString() const {
        return "[ name: " + sprite.exportName + ", slot: " + std::to_string(slot) + " ]";
    }
};

class BrellumTeam {
public:
    const std::string& id() const { return _id; }
    std::uint32_t color() const { return _color; }
    static const BrellumTeam BLUE, RED;
    BrellumTeam(const BrellumTeam&) = delete;

private:
    BrellumTeam(std::string id, std::uint32_t color)
        : _id(std::move(id))
        , _color(color) {}
    std::string _id;
    std::uint32_t _color;
};
inline const BrellumTeam BrellumTeam::BLUE{"Blue", 0x0000FF};
inline const BrellumTeam BrellumTeam::RED{"Red", 0xFF0000};

using sprites::AnimationKey;

/// Raised by a character with the key of the clip on show whenever that clip is replaced or its
/// loops are used up.
class AnimationDoneEvent : public platform::Event {
public:
    static constexpr const char* ANIMATION_DONE =
        "com.zizivazadadir.brellum.resolution.display.model.event.AnimationDoneEvent.ANIMATION_DONE";
    explicit AnimationDoneEvent(AnimationKey key)
        : Event(ANIMATION_DONE)
        , key(std::move(key)) {}
    std::unique_ptr<Event> clone() const override { return std::make_unique<AnimationDoneEvent>(key); }
    const AnimationKey key;
};

/// A character of the scene. `Brellumer` (character.h) implements it.
class IBrellumer : public platform::EventDispatcher, public IMobile, public IUpdatable {
public:
    virtual std::shared_ptr<IBrellumerSprite> sprite() const = 0;
    virtual const BrellumTeam& team() const = 0;
    virtual const AnimationKey& animation() const = 0;
    virtual std::shared_ptr<AnimationRepeat> repeat() const = 0;
    virtual double forcedDirection() const = 0;
    virtual void setForcedDirection(double direction) = 0;
    virtual bool glow() const = 0;
    virtual void setGlow(bool glow) = 0;
    virtual void setDefaultRunAnimation(const AnimationKey& key) = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
    virtual void setClassSkin(std::int32_t brellumerClass) = 0;
    virtual void setAnimation(const AnimationKey& key, std::shared_ptr<AnimationRepeat> repeat) = 0;
    virtual void setAnimationAndDirection(const AnimationKey& key, std::shared_ptr<AnimationRepeat> repeat,
                                          double angle) = 0;
    virtual void setStatic(const AnimationKey& key) = 0;
    virtual void moveTo(std::int32_t time, Point3 destination, std::int32_t velocity) = 0;
    /// A duration of 0 or less is a jump: it ends any movement in progress.
    virtual void moveToDuration(std::int32_t time, Point3 destination, std::int32_t duration) = 0;
    virtual void stop() = 0;
    virtual bool moving() const = 0;
    virtual void addFx(std::shared_ptr<const Fx> fx) = 0;
    virtual void removeFx(const std::shared_ptr<const Fx>& fx) = 0;
    /// The presenter: the clip on show reached its end frame.
    virtual void onAnimationReachesEndFrame() = 0;
    /// The presenter: the clip on show passed a frame label.
    virtual void onAnimationEventKey(std::shared_ptr<const AnimationEventKey> key) = 0;
    /// The presenter: the clip asked for does not exist. It counts as played, so that nothing waits
    /// for it for ever.
    virtual void onAnimationMissing() = 0;
    virtual ColorFilter colorFilter() const = 0;
    virtual void setColorFilter(ColorFilter filter) = 0;
    virtual bool hasBall() const = 0;
    virtual void setHasBall(bool hasBall) = 0;
    /// Removes every effect, first to last, with one FX_REMOVED each.
    virtual void removeAllFxs() = 0;
    virtual std::string toString() const = 0;
};

} // namespace brellum::resolution
