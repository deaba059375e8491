#pragma once
// The contract of a scene character as the scene model, the ball and the scripts see it, with
// its side and the record of an effect clip attached to it.

#include "platform/events.h"
#include "resolution/scene/clip_registry.h"
#include "resolution/scene/frame_clock.h"
#include "resolution/scene/notices.h"
#include "resolution/scene/trajectories.h"
#include "resolution/script/actions.h"
#include "resolution/script/contracts.h"
#include "sprites/character.h"

#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brellum::resolution {

/// The sprite source of a character, made by the sprite engine.
using sprites::AnimationKey;
using sprites::IBrellumerSprite;

/// One clip of an art library.
struct ArtLibSprite {
    std::string artLibFile;
    std::string exportName;
    std::string toString() const { return artLibFile + " export : " + exportName; }
    /// Throws std::runtime_error when the registry cannot make it.
    std::shared_ptr<platform::DisplayObject> createSprite(const IClipRegistry& registry) const;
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

/// Where on a sprite an effect clip is attached.
struct FxSlots {
    static constexpr std::uint32_t LEGS_FRONT = 0, LEGS_BACK = 1, LEFT_HAND = 2, RIGHT_HAND = 3, FACE = 4,
                                   CUSTOM = 5;
    static const std::vector<unsigned> SLOTS;
};

/// Export names of the effect clips in the effects art library.
struct FxSprites {
    static constexpr const char *EMPTY = "FX_empty", *RUN = "FX_course", *DODGE = "FX_esquive",
                                *DODGE_2 = "FX_esquive2", *STUN = "FX_etourdi", *TACKLE = "FX_tacle",
                                *HIT = "FX_tacle", *KO = "FX_ko", *THROWBALL = "FX_lancer",
                                *PICKUP = "FX_ramassage", *INTERCEPT = "FX_interception",
                                *SPRINT = "FX_sprint", *HIT_N_RUN_BACK = "FX_tampondos",
                                *HIT_N_RUN_FRONT = "FX_tamponface", *TOUCHDOWN = "FX_touchdown",
                                *STAND_UP = "FX_relever", *GROUND_HIT = "FX_contactsol", *MISS = "FX_ratage",
                                *BONUS = "FX_bonus", *MALUS = "FX_malus";
    static constexpr const char *JAUGE_AIR_1 = "FX_aura_air_1", *JAUGE_AIR_2 = "FX_aura_air_2",
                                *JAUGE_AIR_3 = "FX_aura_air_3", *JAUGE_AIR_4 = "FX_aura_air_4",
                                *JAUGE_WATER_1 = "FX_aura_eau_1", *JAUGE_WATER_2 = "FX_aura_eau_2",
                                *JAUGE_WATER_3 = "FX_aura_eau_3", *JAUGE_WATER_4 = "FX_aura_eau_4",
                                *JAUGE_FIRE_1 = "FX_aura_feu_1", *JAUGE_FIRE_2 = "FX_aura_feu_2",
                                *JAUGE_FIRE_3 = "FX_aura_feu_3", *JAUGE_FIRE_4 = "FX_aura_feu_4",
                                *JAUGE_EARTH_1 = "FX_aura_terre_1", *JAUGE_EARTH_2 = "FX_aura_terre_2",
                                *JAUGE_EARTH_3 = "FX_aura_terre_3", *JAUGE_EARTH_4 = "FX_aura_terre_4",
                                *AURA_AIR = "FX_aura_air_2", *AURA_WATER = "FX_aura_eau_2",
                                *AURA_FIRE = "FX_aura_feu_2", *AURA_EARTH = "FX_aura_terre_2";
    static constexpr const char
        *CLASS_CASTER_TALVEN = "FX_caster_talven",
        *CLASS_TARGET_TALVEN = "FX_target_talven", *CLASS_CASTER_QUIRRAN = "FX_caster_quirran",
        *CLASS_CASTER_MELOSTE = "FX_caster_meloste", *CLASS_TARGET_MELOSTE = "FX_target_meloste",
        *CLASS_CASTER_DORVIK = "FX_caster_dorvik", *CLASS_TARGET_DORVIK = "FX_target_dorvik",
        *CLASS_CASTER_BASTEL = "FX_caster_bastel", *CLASS_TARGET_BASTEL = "FX_target_bastel",
        *CLASS_CASTER_GRUNDAR = "FX_caster_grundar", *CLASS_TARGET_GRUNDAR = "FX_target_grundar",
        *CLASS_CASTER_TAMRIVE = "FX_caster_tamrive", *CLASS_TARGET_TAMRIVE = "FX_target_tamrive",
        *CLASS_CASTER_BRUMLOK = "FX_caster_brumlok", *CLASS_TARGET_BRUMLOK = "FX_target_brumlok",
        *CLASS_CASTER_SKELLIN = "FX_caster_skellin", *CLASS_TARGET_SKELLIN = "FX_target_skellin",
        *CLASS_CASTER_HAVROK = "FX_caster_havrok", *CLASS_TARGET_HAVROK = "FX_target_havrok",
        *CLASS_CASTER_VERDELL = "FX_caster_verdell", *CLASS_TARGET_VERDELL = "FX_target_verdell",
        *CLASS_CASTER_NYXEL = "FX_caster_nyxel", *CLASS_TARGET_NYXEL = "FX_target_nyxel",
        *CLASS_CASTER_PELLIAS = "FX_caster_pellias", *CLASS_TARGET_PELLIAS = "FX_target_pellias",
        *CLASS_CASTER_ORVANE = "FX_caster_orvane";
    /// "FX_caster_talven" ... by character class (1 to 14); empty for another number.
    static std::string classCaster(std::int32_t brellumerClass);
    /// "FX_target_talven" ...; QUIRRAN and ORVANE have none.
    static std::string classTarget(std::int32_t brellumerClass);
};

/// The clips of a carried object, one a sprite direction, shared by whichever sprite carries it.
class EquipementData : public sprites::IEquipementData {
public:
    EquipementData(std::string artLibFile, std::string exportBase, std::vector<unsigned> directions)
        : _file(std::move(artLibFile))
        , _base(std::move(exportBase))
        , _directions(std::move(directions)) {}
    /// Makes the clips anew; throws IllegalStateError when the library is not loaded and
    /// std::runtime_error when a clip is missing.
    void init(const IClipRegistry& registry);
    std::shared_ptr<platform::DisplayObject> getSprite(unsigned direction) override;
    std::vector<unsigned> getDirections() const override { return _directions; }
    /// The carried ball: "brellballe_<direction>" of the ball library, directions 0 to 7.
    static EquipementData CARRIED_BRELLBALL;
    /// The carried ball's clips made from the ball library at `artLibFile`, for the figures of a
    /// screen; null, with a warning that names the fault, when the library lacks them: the
    /// figures then carry nothing rather than the screen failing.
    static std::shared_ptr<EquipementData> carriedBall(const IClipRegistry& registry, std::string artLibFile);

private:
    std::string _file, _base;
    std::vector<unsigned> _directions;
    std::map<unsigned, std::shared_ptr<platform::DisplayObject>> _clips;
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

using FxPtr = std::shared_ptr<const Fx>;
using RepeatPtr = std::shared_ptr<AnimationRepeat>;

/// Raised by a character with the key of the clip on show whenever that clip is replaced or its
/// loops are used up.
class AnimationDoneEvent : public platform::Event {
public:
    static constexpr platform::EventType<AnimationDoneEvent> ANIMATION_DONE{
        "com.zizivazadadir.brellum.resolution.display.model.event.AnimationDoneEvent.ANIMATION_DONE"};
    explicit AnimationDoneEvent(AnimationKey animationKey)
        : Event(ANIMATION_DONE)
        , animationKey(std::move(animationKey)) {}
    std::unique_ptr<Event> clone() const override {
        return std::make_unique<AnimationDoneEvent>(animationKey);
    }
    const AnimationKey animationKey;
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
