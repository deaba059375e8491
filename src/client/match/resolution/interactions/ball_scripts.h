#pragma once
// The scripts of the ball's interactions: pass, reception, interception, pick-up, rebound,
// touchdown and conceded touchdown. Each chooses its variant from the interaction's values when its
// node is built, and binds what it shows to the labels of the characters' clips.

#include "client/match/resolution/interactions/staging.h"

namespace brellum::client::match::resolution {

inline constexpr char PASS_FUNCTION[] = "PassFunction";
class PassFunction : public NamedScript<PASS_FUNCTION> {
public:
    PassFunction(const ParticipantData& thrower, const ParticipantData& receiver, HexPoint ballDestination,
                 HexPoint ballTarget, std::int32_t receptionStatus, double passDuration,
                 const protocol::ManeuverTest& test, double receiverStrength, bool cutScene,
                 ScriptRandom random);

protected:
    void buildNodes() override;

private:
    void shortPassNode();
    void longPassNodeMotionless();
    void longPassNodeRun();
    void criticalFailedShortPass();
    void criticalFailedLongPass();
    void cutScenePass();
    /// A long pass's ball leaving the clip's hand from `height`, the camera after it, the thrower's
    /// mark and the miss when there is one.
    void longThrow(const std::shared_ptr<brellum::resolution::SetAnimationActionBuilder>& clip,
                   double height);
    std::shared_ptr<brellum::resolution::INodeProxy> passSimpleFailNode();
    std::shared_ptr<brellum::resolution::INodeProxy> freeze(const std::string& sound);
    double arrivalHeight(bool shortPass) const;

    HexPoint _destination, _target;
    std::int32_t _status;
    double _duration;
    bool _success, _critical, _cutScene;
    double _flight, _shortFlight, _zoom;
    HexPoint _cameraCell;
    std::string _throwerAura, _receiverAura;
    bool _missed;
    std::int32_t _targetDistance;
};

/// What a reception and an interception share: a catch shown as a cut scene.
template <const char* NAME> class CatchScript : public NamedScript<NAME> {
protected:
    using NamedScript<NAME>::NamedScript;
    using Nodes = std::vector<std::shared_ptr<brellum::resolution::INodeProxy>>;
    /// The catch's sound under its lead time; the game frozen while the crowd and the cut scene `key`
    /// of the catcher play, mirrored by the way the ball comes from `origin`; then the game running
    /// again with `after`, the default zoom, the footsteps and the camera on the ball.
    void catchCutScene(brellum::resolution::BrellumerProxy catcher, HexPoint origin, const char* sound,
                       const char* crowdSound, const std::string& key, bool hasPublic, Nodes after);
    /// Whether the illustration of a ball travelling along `v` is mirrored.
    static bool cutSceneFlip(toolkit::HexVector v);
};

inline constexpr char RECEPTION_FUNCTION[] = "ReceptionFunction";
class ReceptionFunction : public CatchScript<RECEPTION_FUNCTION> {
public:
    ReceptionFunction(const ParticipantData& receiver, HexPoint ballOrigin,
                      const protocol::ManeuverTest& test, std::int32_t passLength, bool hasPublic,
                      std::optional<HexPoint> reboundCell, double reboundDelay, bool cutScene,
                      ScriptRandom random);

protected:
    void buildNodes() override;

private:
    void simpleReception();
    void simpleCriticalFailedReception();
    void cutsceneReception();
    void cutsceneCriticalFailedReception();
    /// On a success the receiver takes the ball; on a failure it misses and the ball bounces away.
    std::shared_ptr<brellum::resolution::INodeProxy> catchBall();
    /// The take that a catch whose label never came still makes.
    std::shared_ptr<brellum::resolution::INodeProxy> forceBall();
    std::shared_ptr<brellum::resolution::INodeProxy> receptionFx(std::int32_t ms);
    double dispersionDuration() const;

    HexPoint _origin;
    protocol::ManeuverTest _test;
    std::int32_t _passLength;
    bool _hasPublic;
    std::optional<HexPoint> _reboundCell;
    double _reboundDelay;
    bool _cutScene;
};

inline constexpr char INTERCEPTION_FUNCTION[] = "InterceptionFunction";
class InterceptionFunction : public CatchScript<INTERCEPTION_FUNCTION> {
public:
    InterceptionFunction(const ParticipantData& interceptor, HexPoint ballOrigin,
                         const protocol::ManeuverTest& test, bool hasPublic, bool cutScene,
                         ScriptRandom random);

protected:
    void buildNodes() override;

private:
    void simpleInterception();
    void cutsceneInterception();

    HexPoint _origin;
    protocol::ManeuverTest _test;
    bool _hasPublic, _cutScene;
};

inline constexpr char PICK_UP_FUNCTION[] = "PickUpFunction";
class PickUpFunction : public NamedScript<PICK_UP_FUNCTION> {
public:
    /// Where the ball lies from the picker's first step.
    static constexpr int ON_BALL = 0, BALL_AT_FRONT = 1, BALL_AT_LEFT = 2, BALL_AT_BACK = 3,
                         BALL_AT_RIGHT = 4;
    /// `reboundCell`: where the rebound that follows a fumbled pick-up finds the ball, which the
    /// fumble sends there in `reboundDelay` (from the pick-up's end to the rebound's start) and
    /// `DISPERSION_DELAY` ms.
    PickUpFunction(const ParticipantData& p, HexPoint ballCell, const protocol::ManeuverTest& test,
                   ScriptRandom random, std::optional<HexPoint> reboundCell = std::nullopt,
                   double reboundDelay = 0);

protected:
    void buildNodes() override;

private:
    int ballRelativePosition() const;
    void criticalFailedPickup();
    void pickUpRun(int place);
    void pickUpRunSameCell(int place);
    void pickUpStop(int place);
    /// The bonus mark, and the ball taken or missed.
    std::shared_ptr<brellum::resolution::INodeProxy> catchBall();
    std::shared_ptr<brellum::resolution::INodeProxy> forceBall();
    std::shared_ptr<brellum::resolution::INodeProxy> fxAndSound(bool side);
    /// A fumbled ball thrown on to the rebound's cell; nothing without a rebound.
    std::shared_ptr<brellum::resolution::INodeProxy> bounce();

    HexPoint _ball;
    protocol::ManeuverTest _test;
    std::optional<HexPoint> _reboundCell;
    double _reboundDelay;
};

inline constexpr char REBOUND_FUNCTION[] = "ReboundFunction";
class ReboundFunction : public NamedScript<REBOUND_FUNCTION> {
public:
    ReboundFunction(bool cutScene, HexPoint origin, HexPoint ground, std::string reboundCutScene,
                    ScriptRandom random);

protected:
    void buildNodes() override;

private:
    bool _cutScene;
    HexPoint _origin, _ground;
    std::string _movie;
};

inline constexpr char TOUCHDOWN_FUNCTION[] = "TouchdownFunction";
class TouchdownFunction : public NamedScript<TOUCHDOWN_FUNCTION> {
public:
    TouchdownFunction(const ParticipantData& p, bool duringRun, bool cutScene, std::string publicCutScene,
                      std::string publicSound, ScriptRandom random);

protected:
    void buildNodes() override;

private:
    void simpleAnimatedTouchdown();
    void cutsceneAlreadyThereTouchdown();
    void cutSceneTouchdownDuringRun();
    /// The stadium's cheering crowd with the scorer, when the stadium names both its sound and picture.
    std::shared_ptr<brellum::resolution::INodeProxy> addPublic();

    bool _duringRun, _cutScene;
    std::string _publicCutScene, _publicSound;
};

inline constexpr char CONCEDED_TOUCHDOWN_FUNCTION[] = "ConcededTouchdownFunction";
class ConcededTouchdownFunction : public NamedScript<CONCEDED_TOUCHDOWN_FUNCTION> {
public:
    ConcededTouchdownFunction(const ParticipantData& p, bool cutScene, std::string publicCutScene,
                              std::string publicSound, ScriptRandom random);

protected:
    void buildNodes() override;

private:
    void alreadyThereTouchdown();
    void cutSceneTouchdown();
    std::shared_ptr<brellum::resolution::INodeProxy> addPublic();

    bool _cutScene;
    std::string _publicCutScene, _publicSound;
};

} // namespace brellum::client::match::resolution
