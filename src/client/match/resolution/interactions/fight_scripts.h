#pragma once
// The fight scripts: brawl, dodge, tackle and hit-and-run. They share the fight pattern: winner and
// loser from the fight test, strengths shown as auras, the loser's reaction, the freeze and the
// fight cut scene, and the winner's step back to its cell.

#include "client/match/resolution/interactions/staging.h"

namespace brellum::client::match::resolution {

/// The values and pieces that every fight script shares.
class FightFunction : public CommonInteractionFunctions {
public:
    FightFunction(const ParticipantData& first, const ParticipantData& second,
                  const protocol::FightTest& test, ScriptRandom random);

protected:
    const ParticipantData& winner() const { return getData(InteractionRoles::WINNER); }
    const ParticipantData& loser() const { return getData(InteractionRoles::LOSER); }
    std::string hpOnomatopoeia() const;
    bool ballInvolved() const { return winner().hasBall || loser().hasBall; }
    std::int32_t ballSide() const { return winner().hasBall ? winner().side() : loser().side(); }
    bool down() const;
    bool replaceCase() const;
    /// Where the loser's ball flies when it drops it.
    virtual std::optional<HexPoint> extrasDispersion() const = 0;
    /// The stun clip, drawn once per script.
    AnimationKey stunClip();
    /// The loser's reaction: the HP onomatopoeia, the winner's mark, the script's extras, then the
    /// hit clip (dispersion on "ThrowBall", loser FX and shake on "Fx") and the status clip. The cut-
    /// scene form has the dispersion among the extras and no shake.
    std::shared_ptr<brellum::resolution::INodeProxy>
    loserReaction(const AnimationKey& hit, const AnimationKey& status, double facing, bool shake,
                  std::vector<std::shared_ptr<brellum::resolution::INodeProxy>> extras, bool cutScene,
                  std::shared_ptr<brellum::resolution::INodeProxy> beforeHit = nullptr);

    std::int32_t _winnerStrength, _loserStrength;
    bool _critical;
    std::int32_t _zoom;
    std::optional<AnimationKey> _stun;
};

/// A fight that a cut scene may show, with the crowd's reaction where there is a crowd; the loser's
/// ball flies toward the given cell.
class CutSceneFightFunction : public FightFunction {
public:
    CutSceneFightFunction(const ParticipantData& first, const ParticipantData& second,
                          const protocol::FightTest& test, bool hasPublic, std::optional<HexPoint> dispersion,
                          bool cutScene, ScriptRandom random)
        : FightFunction(first, second, test, std::move(random))
        , _hasPublic(hasPublic)
        , _dispersion(dispersion)
        , _cutScene(cutScene) {}

protected:
    /// Who tackles whom: where the blow lands, which way each faces, how the loser falls.
    struct Tackle {
        brellum::resolution::BrellumerProxy winner, loser;
        HexPoint strike;
        double winnerFacing, loserFacing;
        AnimationKey hit = sprites::BrellumerAnimKeys::HIT_DEBOUT,
                     status = sprites::BrellumerAnimKeys::ETOURDI;
        std::string winnerAura, loserAura;
    };
    /// The rest of a tackle in play: its sound and effect on their labels, the winner onto the strike
    /// cell and the loser's reaction on the strike, then the winner back on its cell.
    void tackleInPlay(const std::shared_ptr<brellum::resolution::SetAnimationActionBuilder>& tackle, Tackle t,
                      const char* sound, bool shake);
    /// The winner's cut-scene tackle: the cut scene `key` and the crowd on the freeze, the loser's
    /// reaction with its ball flying on the strike.
    void tackleInCutScene(Tackle t, const std::string& key, const char* crowdSound);

    std::optional<HexPoint> extrasDispersion() const override { return _dispersion; }
    bool _hasPublic;
    std::optional<HexPoint> _dispersion;
    bool _cutScene;
};

inline constexpr char BRAWL_FUNCTION[] = "BrawlFunction";
class BrawlFunction : public CutSceneFightFunction {
public:
    using CutSceneFightFunction::CutSceneFightFunction;
    std::string name() const override { return BRAWL_FUNCTION; }

protected:
    void buildNodes() override;

private:
    void simpleBrawl(const Tackle& t, bool loserDown);
    void cutSceneBrawl(const Tackle& t);
};

inline constexpr char DODGE_FUNCTION[] = "DodgeFunction";
class DodgeFunction : public CutSceneFightFunction {
public:
    static constexpr double DODGE_DURATION = 1000, BEFORE_CUT_SCENE_DURATION = 360;
    DodgeFunction(const ParticipantData& first, const ParticipantData& second,
                  const protocol::FightTest& test, bool hasPublic, std::optional<HexPoint> dispersion,
                  bool cutScene, ScriptRandom random);
    std::string name() const override { return DODGE_FUNCTION; }

protected:
    void buildNodes() override;

private:
    void simpleDodge();
    void cutSceneDodge();
    /// The anticipation sound, softly, when no ball makes the dodge freeze.
    void anticipationSoundNode(bool ballInvolved);
    std::string _anticipation;
};

inline constexpr char TACKLE_FUNCTION[] = "TackleFunction";
class TackleFunction : public CutSceneFightFunction {
public:
    using CutSceneFightFunction::CutSceneFightFunction;
    std::string name() const override { return TACKLE_FUNCTION; }

protected:
    void buildNodes() override;

private:
    void simpleTackle(const Tackle& t, const char* sound, bool loserDown);
    void cutSceneTackle(const Tackle& t);
};

inline constexpr char HIT_AND_RUN_FUNCTION[] = "HitAndRunFunction";
class HitAndRunFunction : public FightFunction {
public:
    static constexpr double HIT_AND_RUN_DURATION = 1000;
    static constexpr int IS_MOTIONLESS = 0, IS_FRONT = 1, IS_LEFT = 2, IS_BACK = 3, IS_RIGHT = 4;
    HitAndRunFunction(const ParticipantData& first, const ParticipantData& second,
                      const protocol::FightTest& test, std::optional<HexPoint> dispersion,
                      ScriptRandom random)
        : FightFunction(first, second, test, std::move(random))
        , _dispersion(dispersion) {}
    std::string name() const override { return HIT_AND_RUN_FUNCTION; }
    int relativePosition() const;

protected:
    void buildNodes() override;

private:
    /// What the four choreographies share: where and how the loser is hit, and what is heard.
    struct Blow {
        HexPoint middle;
        bool dodging = false, shake = false;
        double facing = 0, volume = 1;
        AnimationKey hit = sprites::BrellumerAnimKeys::HIT_DEBOUT,
                     status = sprites::BrellumerAnimKeys::ETOURDI;
        std::string sound, winnerAura, loserAura;
    };
    using Nodes = std::vector<std::shared_ptr<brellum::resolution::INodeProxy>>;
    std::string loserHitSound(int position, bool hitFromBehind);
    void loserAnimNode(const Blow& blow);
    std::shared_ptr<brellum::resolution::INodeProxy> loserHitNode(const Blow& blow, Nodes extras);
    std::shared_ptr<brellum::resolution::INodeProxy> freezeNode(const Blow& blow);
    void hitAndRunMotionless(const Blow& blow);
    void hitAndRunFront(const Blow& blow);
    void hitAndRunBack(const Blow& blow);
    void hitAndRunSides(const Blow& blow);
    std::optional<HexPoint> extrasDispersion() const override { return _dispersion; }
    std::optional<HexPoint> _dispersion;
};

} // namespace brellum::client::match::resolution
