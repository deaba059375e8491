/*
 * Declares the staging scripts, which take what they need at construction and turn it into nodes
 * in buildNodes(). The turn builder makes most of them as temporaries and keeps just what
 * getNode() returns, so a script object need not outlive that call. Participants and the random
 * source go to the common base, while the rest stays in private fields.
 */
#pragma once
// The scripts that stage a turn around its interactions: the ambience, the camera's opening, each
// character's start pose, the class orders, plain movements and footsteps, the period screen, and
// the characters who fall or leave the field wounded.

#include "client/i18n/translator.h"
#include "client/match/resolution/turn_data.h"
#include "resolution/script/interaction_functions.h"

#include <optional>
#include <string>
#include <vector>

namespace brellum::client::match::resolution {

using brellum::resolution::CommonInteractionFunctions;
using brellum::resolution::InteractionRoles;
using brellum::resolution::ScriptRandom;
using sprites::AnimationKey;

/// A script whose node is labelled with its class name.
template <const char* NAME> class NamedScript : public CommonInteractionFunctions {
public:
    using CommonInteractionFunctions::CommonInteractionFunctions;
    std::string name() const override { return NAME; }
};

// The role given here is the one that the single-character scripts pass to getData() and
// getBrellumer(); both sides must use the same one.
inline CommonInteractionFunctions::Participants only(const ParticipantData& p) {
    return {{InteractionRoles::ONLY_PARTICIPANT, p}};
}

// The names are arrays at namespace scope because a string literal cannot be a template argument;
// inline makes them one object, hence one NamedScript type, across the including sources.
inline constexpr char PLAY_AMBIANCE[] = "PlayAmbianceFunction";
class PlayAmbianceFunction : public NamedScript<PLAY_AMBIANCE> {
public:
    // The base gets a null random source here, as in the other scripts that draw nothing. A
    // buildNodes() that starts to draw needs a real source passed through its constructor.
    explicit PlayAmbianceFunction(std::string track)
        : NamedScript({}, nullptr)
        , _track(std::move(track)) {}

protected:
    void buildNodes() override;

private:
    std::string _track;
};

inline constexpr char CAMERA_SETUP[] = "CameraSetupFunction";
class CameraSetupFunction : public NamedScript<CAMERA_SETUP> {
public:
    // Stadium 4 opens at zoom 20 and the others at ZOOM_MIN. The turn's end node makes a similar
    // exception for stadium 4 when it picks the period screen's zoom.
    explicit CameraSetupFunction(std::int32_t stadium)
        : NamedScript({}, nullptr)
        , _zoom(stadium == 4 ? 20 : brellum::resolution::ScriptConstants::ZOOM_MIN) {}

protected:
    void buildNodes() override;

private:
    std::int32_t _zoom;
};

inline constexpr char CAMERA_ZOOM[] = "CameraZoomFunction";
class CameraZoomFunction : public NamedScript<CAMERA_ZOOM> {
public:
    CameraZoomFunction()
        : NamedScript({}, nullptr) {}

protected:
    void buildNodes() override;
};

inline constexpr char BRELLUMER_SETUP[] = "BrellumerSetupFunction";
class BrellumerSetupFunction : public NamedScript<BRELLUMER_SETUP> {
public:
    // Must stay more than 250 below SETUP_AURA_DURATION, from which buildNodes() subtracts both to
    // get the late aura's duration.
    static constexpr std::int32_t GET_UP_DELAY = 1500;
    BrellumerSetupFunction(const ParticipantData& p, ScriptRandom random);

protected:
    void buildNodes() override;

private:
    // 5 plus 25 for each element of the main order, handed to gaugeFx() to choose the aura.
    std::int32_t _strength;
};

inline constexpr char CLASS_ORDER_BUFF[] = "ClassOrderBuffFunction";
class ClassOrderBuffFunction : public NamedScript<CLASS_ORDER_BUFF> {
public:
    // The first delay is shared: ClassOrderDebuffFunction waits for it too, so a change moves the
    // start and the end of the turn.
    static constexpr std::int32_t DISPLAY_SPELL_DELAY = 2000, TARGET_FX_DELAY = 800;
    ClassOrderBuffFunction(const ParticipantData& caster, std::int32_t casterClass,
                           std::vector<protocol::ClassOrderTarget> targets, std::optional<std::int32_t> mask)
        : NamedScript(only(caster), nullptr)
        , _class(casterClass)
        , _targets(std::move(targets))
        , _mask(mask) {}

protected:
    void buildNodes() override;

private:
    // Counted from 1, as the sound tables expect.
    std::int32_t _class;
    std::vector<protocol::ClassOrderTarget> _targets;
    // Read for class 14 alone; a value given for another class has no effect.
    std::optional<std::int32_t> _mask;
};

inline constexpr char CLASS_ORDER_DEBUFF[] = "ClassOrderDebuffFunction";
class ClassOrderDebuffFunction : public NamedScript<CLASS_ORDER_DEBUFF> {
public:
    // There is no participant, since the targets are looked up by their ids. Those ids are
    // dereferenced untested, which checkScenario() makes possible by refusing a target without
    // one.
    explicit ClassOrderDebuffFunction(std::vector<protocol::ClassOrderTarget> targets)
        : NamedScript({}, nullptr)
        , _targets(std::move(targets)) {}

protected:
    void buildNodes() override;

private:
    std::vector<protocol::ClassOrderTarget> _targets;
};

inline constexpr char PERIOD[] = "PeriodFunction";
class PeriodFunction : public NamedScript<PERIOD> {
public:
    /// `random` draws the cheerleaders' looks when the screen shows.
    PeriodFunction(protocol::PeriodInformations period, toolkit::Color3 color,
                   const i18n::ITranslator& translator, std::int32_t periodCount, double zoom,
                   brellum::resolution::ScriptRandom random)
        : NamedScript({}, std::move(random))
        , _period(std::move(period))
        , _color(color)
        , _translator(translator)
        , _periodCount(periodCount)
        , _zoom(zoom) {}
    /// Whether a period of this status has a screen (the others show nothing).
    static bool showsScreen(protocol::PeriodStatus status) {
        // Has to name the same statuses as the switch in buildNodes(). A status listed here
        // without a case there would leave the turn's end with neither a screen nor a
        // ClosingAction.
        return status == protocol::PeriodStatus::PRE_HALF_TIME ||
               status == protocol::PeriodStatus::HALF_TIME || status == protocol::PeriodStatus::PRE_MATCH_END;
    }

protected:
    void buildNodes() override;

private:
    protocol::PeriodInformations _period;
    toolkit::Color3 _color;
    // Held by reference, so the translator must live until the nodes are built, which is when the
    // title is translated.
    const i18n::ITranslator& _translator;
    std::int32_t _periodCount;
    double _zoom;
};

inline constexpr char BRELLUMER_MOVEMENT[] = "BrellumerMovementFunction";
class BrellumerMovementFunction : public NamedScript<BRELLUMER_MOVEMENT> {
public:
    // The duration is in milliseconds: the turn builder multiplies the movement's ticks before it
    // comes here.
    BrellumerMovementFunction(const ParticipantData& p, double duration)
        : NamedScript(only(p), nullptr)
        , _duration(duration) {}

protected:
    void buildNodes() override {
        simpleMovement(getData(InteractionRoles::ONLY_PARTICIPANT),
                       getBrellumer(InteractionRoles::ONLY_PARTICIPANT), _duration);
    }

private:
    double _duration;
};

inline constexpr char STEPS_SOUND[] = "StepsSoundFunction";
class StepsSoundFunction : public NamedScript<STEPS_SOUND> {
public:
    StepsSoundFunction(std::vector<BrellumerMovementData> runs, std::uint32_t msPerTick)
        : NamedScript({}, nullptr)
        , _runs(std::move(runs))
        , _msPerTick(msPerTick) {}
    /// The footsteps of so many moving characters; none for 0.
    static const char* soundFor(std::int32_t count);

protected:
    void buildNodes() override;

private:
    // Each run gives the tick from which a number of characters are moving; a run with 0 of them
    // silences the steps.
    std::vector<BrellumerMovementData> _runs;
    std::uint32_t _msPerTick;
};

inline constexpr char MOVEMENT_FAIL[] = "MovementFailFunction";
class MovementFailFunction : public NamedScript<MOVEMENT_FAIL> {
public:
    // The dispersion is empty when the message gives no cell for a scattered ball.
    MovementFailFunction(const ParticipantData& p, std::optional<HexPoint> dispersion)
        : NamedScript(only(p), nullptr)
        , _dispersion(dispersion) {}

protected:
    void buildNodes() override;

private:
    std::optional<HexPoint> _dispersion;
};

inline constexpr char DEATH[] = "DeathFunction";
class DeathFunction : public NamedScript<DEATH> {
public:
    // Meant for the wounded gathered during the turn; buildNodes() does nothing for a participant
    // who is still alive().
    explicit DeathFunction(const ParticipantData& p)
        : NamedScript(only(p), nullptr) {}

protected:
    void buildNodes() override;
};

} // namespace brellum::client::match::resolution
