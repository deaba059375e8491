#pragma once
// The base of every script of a turn: the participants by role, the script as one node, sounds
// scaled by the distance to the ball, and the pieces the scripts share (movement along a track,
// the freeze around an important action, the cut-scene freeze, the loser's reaction ...).

#include "audio/audio_controller.h"
#include "resolution/script/camera_actions.h"
#include "resolution/script/character_actions.h"
#include "resolution/script/interaction_data.h"
#include "resolution/script/script_base.h"
#include "resolution/script/sound_actions.h"
#include "toolkit/logging/logger.h"
#include "toolkit/utils/strings.h"

#include <functional>
#include <map>

namespace brellum::resolution {

/// A number in [0, 1) for the scripts' random choices, drawn while the script is built.
using ScriptRandom = std::function<double()>;

class CommonInteractionFunctions : public ScriptBase {
public:
    using Participants = std::map<int, ParticipantData>;
    CommonInteractionFunctions(Participants participants, ScriptRandom random);

    void distanceToBall(std::int32_t cells) { _distanceToBall = cells; }
    BrellumerProxy getBrellumer(int role);
    BrellumerProxy getBrellumerReference(std::int64_t id) { return {*this, id}; }
    const ParticipantData& getData(int role) const;
    bool hasRole(int role) const { return _participants.count(role) > 0; }
    /// The script as one structural node labelled with `name()`.
    NodePtr getNode();
    virtual std::string name() const = 0;

    // What every script shares; none of these reads the script's state.
    static ParticipantData getWinner(const ParticipantData& first, const ParticipantData& second,
                                     const protocol::FightTest& test);
    static ParticipantData getLoser(const ParticipantData& first, const ParticipantData& second,
                                    const protocol::FightTest& test);
    static std::int32_t defaultDirection(std::int32_t side) { return side == SideValue::LEFT ? 0 : 180; }
    static AnimationKey getDefaultStaticAnimation(const ParticipantData& p);
    static std::string gaugeFx(std::int32_t value, std::int32_t element);
    static HexPoint gridInterm(HexPoint a, HexPoint b);
    /// The number of cells between two cells, rounded.
    static std::int32_t cellDistance(HexPoint a, HexPoint b);
    /// Whole degrees come out whole: the scripts compare these angles at exact bounds.
    static double hexaAngle(toolkit::HexVector v);
    /// The angle from one cell to another; 0 from a cell to itself.
    static double angleBetween(HexPoint from, HexPoint to) {
        return from == to ? 0 : hexaAngle(from.vectorTo(to));
    }
    /// How a cut scene along a given angle is watched: the camera's azimuth, and whether the
    /// illustration is mirrored so that it reads the way the action goes.
    struct CutSceneView {
        double azimuth;
        bool mirrored;
    };
    static CutSceneView cutSceneView(double angle);
    static double passZoom(const ParticipantData& thrower, const ParticipantData& receiver);
    static double fightZoom(HexPoint cell);
    static std::string getHpFxByDelta(std::int32_t delta);
    static std::string hpGainFx(std::int32_t n);
    static std::string hpLossFx(std::int32_t n);
    static std::string hpCriticalLossFx(std::int32_t n);
    /// The distance factor of a script's sounds.
    static double volumeAt(std::int32_t distance);

    /// Every sound of the script is scaled by its distance to the ball.
    std::shared_ptr<PlaySoundActionBuilder> playSound(const std::string& channel,
                                                      const std::string& url) override;

protected:
    /// The script's calls; every script overrides it.
    virtual void buildNodes() = 0;
    double random() { return _random ? _random() : 0; }
    /// For what draws its chances when it runs rather than while the script is built.
    const ScriptRandom& randomSource() const { return _random; }
    /// A die of the given faces over the script's random source: its end faces are half as likely.
    int rollDice(int faces) {
        return toolkit::Dice(faces, [this] { return random(); }).rollDice();
    }
    const toolkit::logging::Logger& logger() const { return _logger; }

    std::shared_ptr<ParallelNode> emptyGroup() { return group({}); }
    void simpleMovement(const ParticipantData& p, BrellumerProxy ref, double total);
    std::shared_ptr<INodeProxy> displayBonusMalusNode(const ParticipantData& p, BrellumerProxy ref);
    std::shared_ptr<INodeProxy> cutSceneMovement(const ParticipantData& p, BrellumerProxy ref);
    std::shared_ptr<INodeProxy> postCutSceneMovement(const ParticipantData& p, BrellumerProxy ref,
                                                     double duration);
    std::shared_ptr<INodeProxy> playCutScenePublicSound(std::int32_t delay, const std::string& url,
                                                        bool hasPublic);
    std::shared_ptr<INodeProxy> shakeCam(bool on);
    std::shared_ptr<INodeProxy>
    importantActionDisplayNode(bool ballInvolved, std::int32_t side, std::int32_t zoom, BrellumerProxy first,
                               BrellumerProxy second, const std::string& firstFx, const std::string& secondFx,
                               std::optional<std::string> closingSound = std::nullopt,
                               std::optional<HexPoint> cameraCell = std::nullopt);
    std::shared_ptr<INodeProxy> twoPlayerCutSceneDisplayNode(
        BrellumerProxy first, BrellumerProxy second, const ParticipantData& firstData,
        const ParticipantData& secondData, const std::string& firstFx, const std::string& secondFx,
        const std::string& cutScene, const std::string& cutSceneSound, std::int32_t publicDelay = 0,
        const std::string& publicSound = "", bool hasPublic = false);
    /// The opening of a cut scene between two characters: the game stopped, the footsteps silenced,
    /// a freeze sound, the camera zooming to `zoom` over `cell` and turning to `azimuth`, both
    /// characters' auras and colours, then the wait for the colours and the gateway movie.
    struct CutSceneFreeze {
        std::shared_ptr<INodeProxy> stop;
        std::vector<std::shared_ptr<INodeProxy>> frozen;
        std::shared_ptr<INodeProxy> transition;
        std::shared_ptr<PlayMovieActionBuilder> movie;
    };
    CutSceneFreeze cutSceneFreeze(BrellumerProxy first, BrellumerProxy second, const std::string& firstFx,
                                  const std::string& secondFx, double zoom, HexPoint cell, double azimuth);
    /// The freeze as one node: the stop, then the frozen pieces beside the transition, the movie and
    /// `after` in turn. `after` is made after the freeze, so that the nodes stand in that order.
    std::shared_ptr<INodeProxy> frozenCutScene(const CutSceneFreeze& freeze,
                                               std::initializer_list<std::shared_ptr<INodeProxy>> after);
    std::shared_ptr<INodeProxy> winnerReplaceNode();
    std::shared_ptr<INodeProxy> playLoserFx(BrellumerProxy ref, const ParticipantData& p,
                                            const std::string& stunFx, const std::string& koFx);
    std::shared_ptr<INodeProxy> setLoserStatusAnimation(const ParticipantData& p, BrellumerProxy ref,
                                                        const AnimationKey& clip, double direction);
    std::shared_ptr<INodeProxy> ballDispersionNode(const ParticipantData& p, BrellumerProxy ref,
                                                   std::optional<HexPoint> cell, double duration = 200);
    std::string freezeSound();

private:
    Participants _participants;
    ScriptRandom _random;
    std::int32_t _distanceToBall = 0;
    toolkit::logging::Logger _logger;
};

} // namespace brellum::resolution
