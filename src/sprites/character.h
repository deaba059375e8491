#pragma once
// The game's side of the engine: animation keys, the animation provider that screens drive by key
// and angle, the engine's gateway for a screen module, and the character sprite that turns a class,
// gender, hero id and colours into a look and a provider.

#include "platform/events.h"
#include "sprites/sprite.h"
#include "toolkit/utils/geometry.h"

#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace brellum::sprites {

/// A clip name without direction, such as "AnimStatique".
class AnimationKey {
public:
    /// Throws std::logic_error "value cannot be null" for an empty name.
    explicit AnimationKey(std::string value);
    const std::string& value() const { return _value; }
    bool operator==(const AnimationKey& other) const { return _value == other._value; }
    std::string toString() const { return _value; }

private:
    std::string _value;
};

struct BrellumerAnimKeys {
    static const AnimationKey COURSE_EAU, COURSE_NORMALE, BERZERK, CONTACT_SOL, ESQUIVE, ESQUIVE_FAIL,
        ETOURDI, ETOURDI_BIS, HIT_DEBOUT, HIT_DOS, HIT_FACE, LANCER_DEVANT, LANCER_DERRIERE, LANCER_DROITE,
        LANCER_GAUCHE, LANCER_PROCHE_ARRIERE, RAMASSAGE, RAMASSAGE_COURSE_G, RAMASSAGE_COURSE_D,
        RAMASSAGE_ARRET, RAMASSAGE_ARRIERE_D, RECEPTION, RECEPTION_COURT_ARRET, RELEVER, RELEVER_DOS, REPLACE,
        TACLE_OK, TAMPON_DOS, TAMPON_FACE, TOUCHDOWN, ESQUIVE_CUTSCENE, TAMPON_FACE_ANTICIP, TACLE_CUTSCENE,
        ESQUIVE_ANTICIP, STATIC, STATIC_AIR, STATIC_WATER, STATIC_FIREv0, STATIC_FIREv1, STATIC_FIRE,
        STATIC_VIDE, STATIC_EARTH, STATIC_KO_DOS, STATIC_KO_FACE, STATIC_BERZERK, STATIC_NO_CIRCLE,
        STATIC_BACK, YOUPI_NIGHT_FEVER, COURSE_NO_CIRCLE, STATIC_FIRE_NO_CIRCLE, STATIC_EARTH_NO_CIRCLE,
        RECEPTION_CUTSINE_END_RACCORD, LANCER_CUTSINE, TOUCHDOWN_CUTSINE, POSING_CUSTINE_01,
        POSING_CUSTINE_02, POSING_CUSTINE_03, POSING_CUSTINE_04, POSING_CUSTINE_05, POSING_CUSTINE_06,
        POSING_CUSTINE_07, POSING_CUSTINE_08, POSING_CUSTINE_09, POSING_CUSTINE_10, POSING_CUSTINE_11,
        POSING_CUSTINE_12, POSING_CUTSINE_DEF_04, BRELLUMER_STATIC, BRELLUMER_WALK, BRELLUMER_RUN, DEFAULT,
        POMPOM_DANCE, MERVOK_STATIC, MERVOK_BROUTE, MERVOK_COURSE, MERVOK_STATIC_KO, MERVOK_ATTACK,
        JORRIK_YEAH, JORRIK_STATIC_YEAH, JORRIK_STATIC;
    /// The registered key of that clip name, or none.
    static std::optional<AnimationKey> fromString(const std::string& name);
};

struct BrellumerColorIndex {
    static constexpr std::uint32_t HAIR = 1, EYES = 2, SKIN = 3, SHIRT = 4, TROUSER = 5;
};

/// An item a character carries, drawn once per direction.
class IEquipementData {
public:
    virtual ~IEquipementData() = default;
    virtual std::shared_ptr<platform::DisplayObject> getSprite(unsigned direction) = 0;
    virtual std::vector<unsigned> getDirections() const = 0;
};

struct AnimationProviderEvent {
    static constexpr platform::EventType<platform::Event> END_FRAME_REACHED{
        "com.zizivazadadir.brellum.resolution.display.animation.AnimationProviderEvent.END_FRAME_REACHED"};
};

class SpindrelForcedDirectionModifier : public IDirectionModifier {
public:
    unsigned forcedDirection = 0;
    unsigned getModifiedDirection(unsigned, const SpindrelSprite&) override { return forcedDirection; }
};

/// The engine's direction of an angle in degrees (0 gives 1, 60 gives 2, 300 gives 0).
unsigned directionOfAngle(double angle);

class SpindrelAnimationProvider : public platform::EventDispatcher {
public:
    static constexpr std::uint32_t FX_SLOT_CATEGORY = 7, BALL_SLOT_CATEGORY = 8;

    SpindrelAnimationProvider(std::shared_ptr<SpindrelSprite> sprite, const AnimationKey& defaultKey);
    ~SpindrelAnimationProvider() override;

    std::shared_ptr<SpindrelSprite> currentAnimation() const { return _sprite; }
    bool setAnimationAndAngle(const std::optional<AnimationKey>& key, double angle);
    bool setAnimation(const AnimationKey& key);
    bool setAngle(double angle);
    /// Not-a-number removes the forcing; it shows at the sprite's next render.
    bool setForcedAngle(double angle);
    bool hasBall() const { return _ball; }
    void displayBall(bool show, IEquipementData& equipment);
    void initFxSlots(const std::vector<unsigned>& slots);
    void addFx(unsigned slot, const std::shared_ptr<platform::DisplayObject>& object);
    void removeFx(unsigned slot, const platform::DisplayObject& object);
    void destroy();

private:
    std::shared_ptr<SpindrelSprite> _sprite;
    std::vector<std::shared_ptr<platform::Sprite>> _fx;
    std::shared_ptr<SpindrelForcedDirectionModifier> _forced =
        std::make_shared<SpindrelForcedDirectionModifier>();
    platform::Listener _end;
    bool _ball = false;
};

/// A screen module's gateway to the engine: starts it, loads every indexed bone file in advance,
/// and resets the engine when the module goes.
class SpindrelProxy : public platform::EventDispatcher {
public:
    enum State { NOT_INIT_YET = 1, UNDER_INIT = 2, INITIALIZED = 3 };
    static constexpr platform::EventType<platform::Event> INIT{"init"};

    /// A gateway given the stage shares it with the per-frame dispatcher, which steps the clips,
    /// until destroy().
    explicit SpindrelProxy(std::shared_ptr<platform::Stage> stage = nullptr);
    ~SpindrelProxy() override;
    State state() const { return _state; }
    void initPaths(const std::string& bonesPath, const std::string& skinsPath, const std::string& indexPath);
    void slowAnimations(double factor) { Spindrel::getInstance().slowAnimations(factor); }
    LibrariesManager& getSkullLibrary() { return Spindrel::skullLibrary(); }
    void destroy();

private:
    void engineReady();
    void fileDone(const std::string& path);
    State _state = NOT_INIT_YET;
    bool _sharesStage = false;
    std::vector<std::string> _awaited;
    platform::Listener _engineInit, _loaded, _failed;
};

class IBrellumerSprite : public platform::EventDispatcher {
public:
    static constexpr platform::EventType<platform::Event> ANIMATION_PROVIDER_CHANGED{
        "com.zizivazadadir.brellum.resolution.display.animation.BrellumerSprite.ANIMATION_PROVIDER_CHANGED"};
    virtual int brellumerClass() const = 0;
    virtual void setBrellumerClass(int c) = 0;
    virtual int gender() const = 0;
    virtual bool isUniqueCharacter() const = 0;
    virtual std::uint32_t uniqueCharacter() const = 0;
    virtual const std::map<std::uint32_t, toolkit::Color3>& colors() const = 0;
    virtual bool hasBall() const = 0;
    virtual void release() = 0;
    virtual SpindrelAnimationProvider* getAnimationProvider() = 0;
};

class BrellumerSprite : public IBrellumerSprite {
public:
    static constexpr int GRUNDAR = 6, MALE = 1, FEMALE = 2;

    BrellumerSprite(int brellumerClass, int gender, std::uint32_t heroId, toolkit::Color3 hair,
                    toolkit::Color3 eyes, toolkit::Color3 skin, toolkit::Color3 shirt,
                    std::optional<std::string> customLook = std::nullopt);
    ~BrellumerSprite() override;

    /// The look string of a character: bone 0, skins 0, gender, class skin and hero skin, colours.
    static std::string lookString(int brellumerClass, int gender, std::uint32_t heroId,
                                  const std::map<std::uint32_t, toolkit::Color3>& colors);
    static std::unique_ptr<BrellumerSprite> createFromLook(const std::string& look, std::uint32_t heroId = 0);
    static std::unique_ptr<BrellumerSprite> createFromCustomLook(const std::string& look);

    int brellumerClass() const override { return _class; }
    void setBrellumerClass(int c) override;
    int gender() const override { return _gender; }
    bool isUniqueCharacter() const override { return _hero != 0; }
    std::uint32_t uniqueCharacter() const override;
    const std::map<std::uint32_t, toolkit::Color3>& colors() const override { return _colors; }
    bool hasBall() const override { return _provider && _provider->hasBall(); }
    void release() override;
    SpindrelAnimationProvider* getAnimationProvider() override;
    const LookPtr& look() const { return _look; }

private:
    int _class, _gender;
    std::uint32_t _hero;
    std::map<std::uint32_t, toolkit::Color3> _colors;
    LookPtr _look;
    std::shared_ptr<SpindrelSprite> _sprite;
    std::unique_ptr<SpindrelAnimationProvider> _provider;
};

/// What the match needs of a character model to draw it.
struct IBrellumerModel {
    virtual ~IBrellumerModel() = default;
    virtual int brellumerClass() const = 0;
    virtual int gender() const = 0;
    virtual bool isUniqueCharacter() const = 0;
    virtual std::uint32_t uniqueCharacter() const = 0;
    virtual toolkit::Color3 hairColor() const = 0;
    virtual toolkit::Color3 eyesColor() const = 0;
    virtual toolkit::Color3 skinColor() const = 0;
    virtual toolkit::Color3 teamColor() const = 0;
};

class IBrellumerSpriteFactory {
public:
    virtual ~IBrellumerSpriteFactory() = default;
    virtual IBrellumerSprite& getBrellumer(const IBrellumerModel& model,
                                           const std::optional<std::string>& look = std::nullopt) = 0;
    virtual void clear() = 0;
};

/// One sprite per character model object for the whole match.
class InGameBrellumerSpriteFactory : public IBrellumerSpriteFactory {
public:
    IBrellumerSprite& getBrellumer(const IBrellumerModel& model,
                                   const std::optional<std::string>& look = std::nullopt) override;
    void clear() override;
    std::size_t size() const { return _sprites.size(); }

private:
    std::vector<std::pair<const IBrellumerModel*, std::unique_ptr<BrellumerSprite>>> _sprites;
};

} // namespace brellum::sprites
