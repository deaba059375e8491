/*
 * Turns the settled result of a ball action (catch, interception, pick-up, rebound, touchdown)
 * into a graph of animations, effects, sounds, camera moves and runs. In each script buildNodes
 * picks a branch from the stored flags and test result, and that branch creates nodes and ties
 * them together with groups, sequences and handlers on animation events. Creating a node is enough
 * to put it in the script: several main clips are never placed in a group or sequence. Reception
 * and interception share catchCutScene for their full-screen versions. A branch that slows the
 * game to 0 has to bring it back to 1 in the same graph.
 */
#include "client/match/resolution/interactions/ball_scripts.h"
#include "client/match/resolution/interactions/script_names.h"

#include <cmath>

namespace brellum::client::match::resolution {

namespace {

// Where a catcher faces: toward the ball when it stands, else a little into the ball from its run.
double catchFacing(HexPoint passStart, const ParticipantData& p, HexPoint runTo) {
    // The start position is dereferenced without a check, so the participant must have one before
    // any script here is built for it.
    const HexPoint start = *p.startPosition();
    const double ball = CommonInteractionFunctions::angleBetween(passStart, start);
    // With one cell, or a run that comes back to its start, there is no run direction to use. The
    // flight direction is turned by 180 so that the catcher looks back along the pass: a ball
    // flying at 90 gives 270.
    if (p.trajectoryLength() == 1 || runTo == start) return std::trunc(ball + 180);
    const double run = CommonInteractionFunctions::angleBetween(start, runTo);
    // The difference between run and flight picks the correction. With the ball flying at 0, a run
    // at 100 faces 160 and a run at 250 faces 190, both turned toward where the ball comes from.
    // Runs at 30 or 180 keep their own direction. Since d is cut to whole degrees first, 60.9
    // counts as 60 and gets no turn.
    const double d = std::trunc(toolkit::rangedDegrees(run - ball));
    if (d > 60 && d < 150) return std::trunc(run + 60);
    if (d > 210 && d < 300) return std::trunc(run - 60);
    return std::trunc(run);
}

} // namespace

// A zero vector has no direction, so it is read as angle 0 before hexaAngle is called, which
// yields true. The range is half open: 114 gives true, 115 and 284 give false, 285 gives true
// again.
template <const char* NAME> bool CatchScript<NAME>::cutSceneFlip(toolkit::HexVector v) {
    const double a = v == toolkit::HexVector{} ? 0 : CommonInteractionFunctions::hexaAngle(v);
    return !(a >= 115 && a < 285);
}

// Plays the shared full-screen catch in four steps: the sound with its delay, the stop, the crowd
// together with the scene, then the aftermath. Callers hand over in `after` the nodes that belong
// to the field once the scene is over, such as the pick-up or the fall. The list is taken by
// value, so it can be extended here without touching the caller's copy.
template <const char* NAME>
void CatchScript<NAME>::catchCutScene(BrellumerProxy catcher, HexPoint origin, const char* sound,
                                      const char* crowdSound, const std::string& key, bool hasPublic,
                                      Nodes after) {
    const HexPoint start = *this->getData(InteractionRoles::RECEIVER).startPosition();
    auto lead =
        this->group({this->playSound(AudioConfiguration::FX, sound), this->wait(SC::RECEIVE_BALL_DELAY)});
    auto stop = this->slow(0);
    auto crowd = this->playCutScenePublicSound(0, crowdSound, hasPublic);
    auto scene = this->playCutScene(key, {catcher});
    // The flip comes from the line between ball origin and receiver, so the scene is mirrored
    // according to the side the pass came from.
    scene->illustration().flip(cutSceneFlip(origin.vectorTo(start)));
    auto shown = this->group({crowd, scene});
    // This undoes the slow(0) above, and nothing else in the cut-scene path does. It shares a
    // group with the caller's nodes, so their clips are not left waiting for a game that stands
    // still.
    after.insert(after.begin(), this->slow(1));
    after.push_back(this->zoomCamera(SC::ZOOM_DEFAULT));
    after.push_back(this->setVolume(AudioConfiguration::STEPS, 1));
    // The scene takes the view away from the field, so zoom, step volume and camera target are set
    // again in the same group that resumes the game.
    auto follow = this->cameraFollows();
    follow->ball();
    after.push_back(follow);
    this->sequence({lead, stop, shown, this->groupOf(after)});
}

// --- Reception ------------------------------------------------------------------------------------

ReceptionFunction::ReceptionFunction(const ParticipantData& receiver, HexPoint ballOrigin,
                                     const protocol::ManeuverTest& test, std::int32_t passLength,
                                     bool hasPublic, std::optional<HexPoint> reboundCell, double reboundDelay,
                                     bool cutScene, ScriptRandom random)
    : CatchScript({{InteractionRoles::RECEIVER, receiver}}, std::move(random))
    , _origin(ballOrigin)
    , _test(test)
    , _passLength(passLength)
    , _hasPublic(hasPublic)
    , _reboundCell(reboundCell)
    , _reboundDelay(reboundDelay)
    , _cutScene(cutScene) {
    // The start position is already read at construction, so a receiver without one cannot even be
    // passed in, whichever branch is built later.
    logger().debug("receiverPosition = {}", receiver.startPosition()->toString());
    if (reboundCell)
        logger().debug("dispersion = {}", reboundCell->toString());
    else
        logger().debug("dispersion undefined");
}

// Cut-scenes cover only a success or a critical failure. A plain failure goes to simpleReception
// even when _cutScene is set, and a critical success is treated like any other success.
void ReceptionFunction::buildNodes() {
    const bool critical = _test.outcome == protocol::InteractionOutcomeType::CRITICAL;
    if (_cutScene && !_test.success && critical)
        cutsceneCriticalFailedReception();
    else if (_cutScene && _test.success)
        cutsceneReception();
    else if (!_cutScene && !_test.success && critical)
        simpleCriticalFailedReception();
    else
        simpleReception();
}

// Length of the ball's flight to the rebound cell, counted from the throw. The callers cast the
// sum to a whole number, dropping any fraction: 650.8 becomes 650.
double ReceptionFunction::dispersionDuration() const {
    return _reboundDelay + SC::DISPERSION_DELAY;
}

// Builds what happens at the moment of contact without placing it in time; callers hang it on
// CATCH_BALL or put it after a cut-scene. Success yields a pick-up. Failure yields the miss
// effect, plus a throw to the rebound cell when one is known; without a cell the ball gets no node
// at all.
std::shared_ptr<INodeProxy> ReceptionFunction::catchBall() {
    auto ref = getBrellumer(InteractionRoles::RECEIVER);
    if (_test.success) return group({ref.pickupBall()});
    auto miss = ref.playFx(FxSprites::MISS, FxSlots::FACE);
    miss->duration(600);
    if (!_reboundCell) {
        logger().debug("ball dispersion is undefined");
        return group({miss});
    }
    auto ball = ref.throwBallAtPoint(*_reboundCell);
    // The angle of 10 is for a ball that slips past the receiver; the critical failure on the
    // field uses 70 for the same duration.
    ball->duration(static_cast<std::int32_t>(dispersionDuration())).atAngle(10);
    return group({miss, ball});
}

// A second pick-up, queued outside the CATCH_BALL handler, so that the receiver ends up with the
// ball even if possession did not change through that event. On failure it must stay empty, or it
// would pull back a ball that has been sent to the rebound cell.
std::shared_ptr<INodeProxy> ReceptionFunction::forceBall() {
    if (_test.success) return group({getBrellumer(InteractionRoles::RECEIVER).pickupBall()});
    return emptyGroup();
}

std::shared_ptr<INodeProxy> ReceptionFunction::receptionFx(std::int32_t ms) {
    auto fx = getBrellumer(InteractionRoles::RECEIVER).playFx(FxSprites::THROWBALL, FxSlots::LEFT_HAND);
    fx->duration(ms);
    return fx;
}

// Reached only when the test failed, so catchBall returns its miss branch here. The receiver is
// not moved: the hit clip ends in the lying pose on the start cell.
void ReceptionFunction::cutsceneCriticalFailedReception() {
    auto ref = getBrellumer(InteractionRoles::RECEIVER);
    auto failed = catchBall();
    auto hit = ref.playAnimation(K::HIT_FACE);
    hit->toStatic(K::STATIC_KO_DOS);
    catchCutScene(ref, _origin, ScriptSounds::CUTSCENE_RECEPTION_FUMBLE, ScriptSounds::CUTSCENE_PUBLIC_03,
                  CutSceneKeys::RECEPTION_FUMBLE, _hasPublic, {failed, hit});
}

// The pick-up and the linking clip wait for the scene through the `after` list. The run is added
// after at(0), outside that sequence.
void ReceptionFunction::cutsceneReception() {
    const ParticipantData& p = getData(InteractionRoles::RECEIVER);
    auto ref = getBrellumer(InteractionRoles::RECEIVER);
    auto take = ref.pickupBall();
    auto end = ref.playAnimation(K::RECEPTION_CUTSINE_END_RACCORD);
    catchCutScene(ref, _origin, ScriptSounds::CUTSCENE_RECEPTION, ScriptSounds::CUTSCENE_PUBLIC_02,
                  CutSceneKeys::RECEPTION_OK, _hasPublic, {take, end});
    at(0);
    simpleMovement(p, ref, SC::RECEPTION_INTERACTION_DURATION);
}

void ReceptionFunction::simpleCriticalFailedReception() {
    const ParticipantData& p = getData(InteractionRoles::RECEIVER);
    auto ref = getBrellumer(InteractionRoles::RECEIVER);
    const HexPoint start = *p.startPosition();
    const double e = p.enteringDirection;
    // Compares the entering direction with the ball's flight to choose both facing and fall. With
    // a flight at 0, entering at 100 gives facing 160 and entering at 250 gives 190, both hit in
    // the face. Entering at 30 means the ball comes from behind, so the back clip and the matching
    // lying pose replace the defaults. From 150 to 210 the direction and the defaults both stand.
    const double d = std::trunc(toolkit::rangedDegrees(e - angleBetween(_origin, start)));
    double facing = e;
    AnimationKey hitClip = K::HIT_FACE, lying = K::STATIC_KO_DOS;
    if (d > 60 && d < 150)
        facing = e + 60;
    else if (d > 210 && d < 300)
        facing = e - 60;
    else if (d <= 60 || d >= 300)
        hitClip = K::HIT_DOS, lying = K::STATIC_KO_FACE;
    // The events form a chain: the reception clip's CATCH_BALL starts the hit clip, whose own
    // THROW_BALL then scatters the ball. The handlers are attached from the inside out, so the
    // last one set here is the first link to fire.
    auto reception = ref.playAnimation(K::RECEPTION);
    reception->facing(facing);
    reception->on(AnimationEventKey::FX).run({receptionFx(450)});
    auto hitFx = ref.playFx(FxSprites::HIT, FxSlots::CUSTOM);
    auto hit = ref.playAnimation(hitClip);
    hit->toStatic(lying);
    auto take = ref.pickupBall();
    auto mark = displayBonusMalusNode(p, ref);
    // Without a rebound cell the empty group fills the slot, so the sequence below keeps its
    // shape; the ball is then picked up and not thrown.
    std::shared_ptr<INodeProxy> scatter = emptyGroup();
    if (_reboundCell) {
        auto ball = ref.throwBallAtPoint(*_reboundCell);
        ball->duration(static_cast<std::int32_t>(dispersionDuration())).atAngle(70);
        scatter = ball;
    }
    // The pick-up has to come before the throw in this sequence, so that the ball leaves from the
    // receiver and not from wherever the pass left it.
    hit->on(AnimationEventKey::THROW_BALL).run({sequence({take, group({mark, scatter})})});
    auto fall = ref.playFx(FxSprites::GROUND_HIT, FxSlots::LEGS_BACK);
    hit->on(AnimationEventKey::FX).run({fall});
    reception->on(AnimationEventKey::CATCH_BALL).run({group({hitFx, hit})});
}

// The simple reception, in its three forms: a long pass, a short pass to a standing receiver, a short
// pass to a running one.
void ReceptionFunction::simpleReception() {
    const ParticipantData& p = getData(InteractionRoles::RECEIVER);
    auto ref = getBrellumer(InteractionRoles::RECEIVER);
    // A pass whose length equals the limit counts as long, because the comparison is strict.
    const bool shortPass = _passLength < SC::SHORT_PASS_MAX_LENGTH;
    const HexPoint start = *p.startPosition();
    // Cells are counted from 1, so cell 2 is the first step of the run. With a single cell the
    // start itself is used, which sends catchFacing to its standing case.
    const HexPoint second = p.trajectoryLength() > 1 ? p.getNthCell(2) : start;
    const std::int32_t fxTime = _test.success ? 600 : 400;
    if (!shortPass) {
        auto reception = ref.playAnimation(K::RECEPTION);
        // Only the first step of the run decides the facing here, whereas an interception uses the
        // end of the run.
        reception->facing(catchFacing(_origin, p, second));
        reception->on(AnimationEventKey::CATCH_BALL)
            .run({group({catchBall(), displayBonusMalusNode(p, ref)})});
        reception->on(AnimationEventKey::FX).run({receptionFx(fxTime)});
        at(0);
        simpleMovement(p, ref, SC::RECEPTION_INTERACTION_DURATION);
        // A single cell leaves no run to wait for, so a fixed wait of the same length holds
        // forceBall back. With a run, then() places it after the movement.
        if (p.trajectoryLength() == 1) {
            wait(SC::RECEPTION_INTERACTION_DURATION);
        } else {
            then();
        }
        forceBall();
        return;
    }
    if (p.trajectoryLength() == 1) {
        // The standing clip is given no facing of its own, so the receiver is first turned toward
        // the origin of the pass, and the pause separates that turn from the clip.
        auto turn = ref.setDirection(angleBetween(start, _origin));
        auto pause = wait(100);
        auto clip = ref.playAnimation(K::RECEPTION_COURT_ARRET);
        auto caught = group({catchBall(), displayBonusMalusNode(p, ref)});
        clip->on(AnimationEventKey::CATCH_BALL).run({caught});
        clip->on(AnimationEventKey::FX).run({receptionFx(fxTime)});
        sequence({turn, pause, clip});
        at(0);
        wait(SC::RECEPTION_INTERACTION_DURATION);
        forceBall();
        return;
    }
    // The sign of the determinant tells on which side of the run the pass started. Zero, when the
    // origin lies on the line of the run or on the start cell, falls to K::RAMASSAGE_COURSE_G.
    const toolkit::HexVector run = start.vectorTo(second), toPass = start.vectorTo(_origin);
    const AnimationKey clipKey = run.det(toPass) < 0 ? K::RAMASSAGE_COURSE_D : K::RAMASSAGE_COURSE_G;
    auto pause = wait(100);
    auto clip = ref.playAnimation(clipKey);
    auto caught = group({catchBall(), displayBonusMalusNode(p, ref)});
    clip->on(AnimationEventKey::CATCH_BALL).run({caught});
    clip->on(AnimationEventKey::FX).run({receptionFx(fxTime)});
    sequence({pause, clip});
    at(0);
    simpleMovement(p, ref, SC::RECEPTION_INTERACTION_DURATION);
    then();
    forceBall();
}

// --- Interception ---------------------------------------------------------------------------------

InterceptionFunction::InterceptionFunction(const ParticipantData& interceptor, HexPoint ballOrigin,
                                           const protocol::ManeuverTest& test, bool hasPublic, bool cutScene,
                                           ScriptRandom random)
    : CatchScript({{InteractionRoles::RECEIVER, interceptor}}, std::move(random))
    , _origin(ballOrigin)
    , _test(test)
    , _hasPublic(hasPublic)
    , _cutScene(cutScene) {
    logger().debug("intercepterPosition : {}", interceptor.startPosition()->toString());
}

// Unlike a reception, all failures that are not critical, and everything without the cut-scene
// flag, share one method that sorts the cases itself.
void InterceptionFunction::buildNodes() {
    const bool critical = _test.outcome == protocol::InteractionOutcomeType::CRITICAL;
    if (_cutScene && (_test.success || critical))
        cutsceneInterception();
    else
        simpleInterception();
}

void InterceptionFunction::cutsceneInterception() {
    const ParticipantData& p = getData(InteractionRoles::RECEIVER);
    auto ref = getBrellumer(InteractionRoles::RECEIVER);
    // Success is tested alone, so a critical success plays the normal interception. Past this
    // block the failure is known to be critical, since buildNodes lets no other failure in.
    if (_test.success) {
        auto take = ref.pickupBall();
        auto end = ref.playAnimation(K::RECEPTION_CUTSINE_END_RACCORD);
        catchCutScene(ref, _origin, ScriptSounds::CUTSCENE_RECEPTION, ScriptSounds::CUTSCENE_PUBLIC_02,
                      CutSceneKeys::INTERCEPTION_OK, _hasPublic, {take, end});
        at(0);
        simpleMovement(p, ref, SC::INTERCEPTION_INTERACTION_DURATION);
        return;
    }
    // The fumble: no move and no ball.
    auto hit = ref.playAnimation(K::HIT_FACE);
    hit->toStatic(K::STATIC_KO_DOS);
    catchCutScene(ref, _origin, ScriptSounds::CUTSCENE_RECEPTION_FUMBLE, ScriptSounds::CUTSCENE_PUBLIC_01,
                  CutSceneKeys::RECEPTION_FUMBLE, _hasPublic, {hit});
}

// The catch, the critical failure or the plain failure, on the field.
void InterceptionFunction::simpleInterception() {
    const ParticipantData& p = getData(InteractionRoles::RECEIVER);
    auto ref = getBrellumer(InteractionRoles::RECEIVER);
    const bool critical = _test.outcome == protocol::InteractionOutcomeType::CRITICAL;
    // The direction is taken from start to end, not to the next cell, so a path that returns to
    // its start is faced as if the interceptor stood still.
    const double facing = catchFacing(_origin, p, *p.endPosition());
    if (_test.success) {
        auto reception = ref.playAnimation(K::RECEPTION);
        reception->facing(facing);
        auto mark = displayBonusMalusNode(p, ref);
        auto take = ref.pickupBall();
        // Stop, camera turn and resume form one sequence beside the mark and the pick-up, so the
        // camera swings while the game is held. Dropping the last step would leave the game
        // stopped after the catch.
        auto stop = slow(0);
        auto turn = rotateCamera(p.side() == brellum::resolution::SideValue::LEFT ? 210 : 330);
        turn->duration(300);
        auto run = slow(1);
        reception->on(AnimationEventKey::CATCH_BALL).run({group({mark, take, sequence({stop, turn, run})})});
        auto fx = ref.playFx(FxSprites::INTERCEPT, FxSlots::LEFT_HAND);
        fx->duration(600);
        reception->on(AnimationEventKey::FX).run({fx});
        at(0);
        simpleMovement(p, ref, SC::INTERCEPTION_INTERACTION_DURATION);
        return;
    }
    // The interceptor falls on the spot: no movement and no pick-up are queued. The fall hangs on
    // the reception clip's FX event and not on CATCH_BALL, and the closing clip names itself as
    // static pose so that the body stays down.
    if (critical) {
        auto reception = ref.playAnimation(K::RECEPTION);
        reception->facing(facing);
        auto pause = push<brellum::resolution::WaitActionBuilder>(100);
        auto hit = ref.playAnimation(K::HIT_DOS);
        auto fall = ref.playFx(FxSprites::GROUND_HIT, FxSlots::LEGS_BACK);
        hit->on(AnimationEventKey::FX).run({fall});
        auto lie = ref.playAnimation(K::STATIC_KO_FACE);
        lie->toStatic(K::STATIC_KO_FACE);
        reception->on(AnimationEventKey::FX).run({sequence({pause, hit, lie})});
        return;
    }
    // A plain failure shows only the mark and the run. The returned node can be ignored because
    // creating it has already added it to the script.
    displayBonusMalusNode(p, ref);
    at(0);
    simpleMovement(p, ref, SC::INTERCEPTION_INTERACTION_DURATION);
}

// --- Pick-up --------------------------------------------------------------------------------------

PickUpFunction::PickUpFunction(const ParticipantData& p, HexPoint ballCell,
                               const protocol::ManeuverTest& test, ScriptRandom random,
                               std::optional<HexPoint> reboundCell, double reboundDelay)
    : NamedScript(only(p), std::move(random))
    , _ball(ballCell)
    , _test(test)
    , _reboundCell(reboundCell)
    , _reboundDelay(reboundDelay) {}

// Places the ball relative to the first step, r, as seen from the start cell. Any distance other
// than 1 gives ON_BALL, so that covers two cells away as well as zero. For a neighbouring ball the
// determinant separates left from right; when it is 0, v equal to r means front and anything else
// means back. A picker who stands still has a zero r, so a neighbouring ball is then always
// BALL_AT_BACK.
int PickUpFunction::ballRelativePosition() const {
    const ParticipantData& p = getData(InteractionRoles::ONLY_PARTICIPANT);
    const HexPoint start = *p.startPosition();
    const toolkit::HexVector r =
        p.trajectoryLength() > 1 ? start.vectorTo(p.getNthCell(2)) : toolkit::HexVector{};
    const toolkit::HexVector v = start.vectorTo(_ball);
    if (static_cast<int>(std::lround(v.length())) != 1) return ON_BALL;
    const int k = r.det(v);
    return k > 0 ? BALL_AT_LEFT : k < 0 ? BALL_AT_RIGHT : v == r ? BALL_AT_FRONT : BALL_AT_BACK;
}

void PickUpFunction::buildNodes() {
    const ParticipantData& p = getData(InteractionRoles::ONLY_PARTICIPANT);
    const HexPoint start = *p.startPosition(), end = *p.endPosition();
    logger().debug("startPosition {}, endPosition {}", start.toString(), end.toString());
    const int place = ballRelativePosition();
    // The order of the tests matters. A critical failure overrides both movement and ball
    // position, and the start == end test has to come before the running cases, since
    // pickUpRunSameCell divides by the number of steps.
    if (!_test.success && _test.outcome == protocol::InteractionOutcomeType::CRITICAL)
        criticalFailedPickup();
    else if (start == end)
        pickUpStop(place);
    else if (place == BALL_AT_FRONT || place == BALL_AT_LEFT || place == BALL_AT_RIGHT)
        pickUpRun(place);
    else
        pickUpRunSameCell(place);
}

// Contact for the three ordinary pick-ups, with the bonus or malus mark included. The critical
// failure calls bounce directly instead, and so shows neither this mark nor the miss effect.
std::shared_ptr<INodeProxy> PickUpFunction::catchBall() {
    const ParticipantData& p = getData(InteractionRoles::ONLY_PARTICIPANT);
    auto ref = getBrellumer(InteractionRoles::ONLY_PARTICIPANT);
    auto mark = displayBonusMalusNode(p, ref);
    if (_test.success) return group({mark, ref.pickupBall()});
    auto miss = ref.playFx(FxSprites::MISS, FxSlots::FACE);
    miss->duration(600);
    return group({mark, miss, bounce()});
}

// A fumble leaves the ball where the rebound that follows finds it.
std::shared_ptr<INodeProxy> PickUpFunction::bounce() {
    if (!_reboundCell) return emptyGroup();
    auto ball = getBrellumer(InteractionRoles::ONLY_PARTICIPANT).throwBallAtPoint(*_reboundCell);
    // A failed picker is never given the ball, so the throw has to start from where it lies and
    // not from the hands. The duration is the same sum that dispersionDuration computes for a
    // reception.
    ball->fromWhereItLies()
        .duration(static_cast<std::int32_t>(_reboundDelay + SC::DISPERSION_DELAY))
        .atAngle(10);
    return group({ball});
}

// Repeats the pick-up outside the clip's event, as the reception does, and is empty on failure so
// that a bounced ball is left alone.
std::shared_ptr<INodeProxy> PickUpFunction::forceBall() {
    if (_test.success) return group({getBrellumer(InteractionRoles::ONLY_PARTICIPANT).pickupBall()});
    return emptyGroup();
}

// Callers pass true for a ball beside or behind a running picker, which selects the effect in the
// CUSTOM slot. A ball straight ahead, on the cell, or taken standing uses the left hand. The sound
// is the same for both.
std::shared_ptr<INodeProxy> PickUpFunction::fxAndSound(bool side) {
    auto ref = getBrellumer(InteractionRoles::ONLY_PARTICIPANT);
    auto fx = side ? ref.playFx(FxSprites::PICKUP, FxSlots::CUSTOM)
                   : ref.playFx(FxSprites::THROWBALL, FxSlots::LEFT_HAND);
    fx->duration(500);
    auto sound = playSound(AudioConfiguration::FX, ScriptSounds::PASS_SHORT);
    return group({fx, sound});
}

void PickUpFunction::criticalFailedPickup() {
    const ParticipantData& p = getData(InteractionRoles::ONLY_PARTICIPANT);
    auto ref = getBrellumer(InteractionRoles::ONLY_PARTICIPANT);
    const HexPoint start = *p.startPosition();
    // No direction can be drawn from a cell to itself, so a ball on the start cell keeps the
    // entering direction.
    const double facing =
        start == _ball ? p.enteringDirection : CommonInteractionFunctions::hexaAngle(start.vectorTo(_ball));
    // Whatever the trajectory, no run is queued: the picker reaches for the ball, is knocked down
    // on the start cell, and the ball bounces if a rebound cell is known.
    auto clip = ref.playAnimation(K::RAMASSAGE);
    clip->facing(facing);
    auto fx = ref.playFx(FxSprites::THROWBALL, FxSlots::LEFT_HAND);
    fx->duration(500);
    clip->on(AnimationEventKey::FX).run({fx});
    auto pause = push<brellum::resolution::WaitActionBuilder>(100);
    auto hit = ref.playAnimation(K::HIT_DOS);
    auto fall = ref.playFx(FxSprites::GROUND_HIT, FxSlots::LEGS_BACK);
    hit->on(AnimationEventKey::FX).run({fall});
    auto lie = ref.playAnimation(K::STATIC_KO_FACE);
    lie->toStatic(K::STATIC_KO_FACE);
    clip->on(AnimationEventKey::CATCH_BALL).run({sequence({pause, hit, lie}), bounce()});
}

void PickUpFunction::pickUpStop(int place) {
    const ParticipantData& p = getData(InteractionRoles::ONLY_PARTICIPANT);
    auto ref = getBrellumer(InteractionRoles::ONLY_PARTICIPANT);
    // A neighbouring ball is faced directly. BALL_AT_BACK is what a standing picker with one cell
    // gets for it, so the place is tested only against ON_BALL and the angle is worked out from
    // the cells.
    const double facing = place == ON_BALL
                              ? p.enteringDirection
                              : CommonInteractionFunctions::hexaAngle(p.startPosition()->vectorTo(_ball));
    auto clip = ref.playAnimation(K::RAMASSAGE_ARRET);
    clip->facing(facing);
    clip->on(AnimationEventKey::CATCH_BALL).run({catchBall()});
    clip->on(AnimationEventKey::FX).run({fxAndSound(false)});
    at(0);
    // The picker does not move, so this wait fills the time a run would take before forceBall.
    wait(SC::PICKUP_INTERACTION_DURATION);
    forceBall();
}

void PickUpFunction::pickUpRun(int place) {
    const ParticipantData& p = getData(InteractionRoles::ONLY_PARTICIPANT);
    auto ref = getBrellumer(InteractionRoles::ONLY_PARTICIPANT);
    const AnimationKey clipKey = place == BALL_AT_LEFT    ? K::RAMASSAGE_COURSE_G
                                 : place == BALL_AT_RIGHT ? K::RAMASSAGE_COURSE_D
                                                          : K::RAMASSAGE;
    auto clip = ref.playAnimation(clipKey);
    clip->on(AnimationEventKey::CATCH_BALL).run({catchBall()});
    clip->on(AnimationEventKey::FX).run({fxAndSound(place != BALL_AT_FRONT)});
    at(0);
    simpleMovement(p, ref, SC::PICKUP_INTERACTION_DURATION);
    forceBall();
}

// The ball taken where the picker stands, or just behind it, then the run without a first jump.
void PickUpFunction::pickUpRunSameCell(int place) {
    const ParticipantData& p = getData(InteractionRoles::ONLY_PARTICIPANT);
    auto ref = getBrellumer(InteractionRoles::ONLY_PARTICIPANT);
    auto clip = ref.playAnimation(place == ON_BALL ? K::RAMASSAGE : K::RAMASSAGE_ARRIERE_D);
    clip->on(AnimationEventKey::CATCH_BALL).run({catchBall()});
    clip->on(AnimationEventKey::FX).run({fxAndSound(place != ON_BALL)});
    at(0);
    wait(300);
    const auto cells = p.trajectoryLength();
    // The time left after the pick-up is shared equally among the steps. If the duration constant
    // were 1000, four cells would give (1000 - 280) / 3 = 240 each, with any fraction dropped. The
    // divisor cannot be 0, because this method is reached only when start and end differ, which
    // takes at least two cells.
    const auto step =
        static_cast<std::int32_t>((SC::PICKUP_INTERACTION_DURATION - 280) / static_cast<double>(cells - 1));
    // Counting starts at 2 because cell 1 is where the picker already stands. The then() between
    // moves makes them follow one another; without it the steps would not be chained.
    for (std::size_t i = 2; i <= cells; ++i) {
        ref.moveToPoint(p.getNthCell(i))->duration(step);
        if (i < cells) then();
    }
    forceBall();
}

// --- Rebound --------------------------------------------------------------------------------------

ReboundFunction::ReboundFunction(bool cutScene, HexPoint origin, HexPoint ground, std::string reboundCutScene,
                                 ScriptRandom random)
    : NamedScript({}, std::move(random))
    , _cutScene(cutScene)
    , _origin(origin)
    , _ground(ground)
    , _movie(std::move(reboundCutScene)) {}

// Without a cut-scene this script adds nothing; the flight on the field comes from the throws
// queued by the reception and pick-up scripts. It has no participants, so no branch here may ask
// for one.
void ReboundFunction::buildNodes() {
    if (!_cutScene) return;
    const double a = angleBetween(_origin, _ground);
    // The same angle range as cutSceneFlip, but with the opposite sense: true inside 115 to 285.
    // The two films are flipped against each other: at 200 the flight plays unflipped and the
    // landing flipped, at 0 it is the other way round.
    const bool mirrored = a >= 115 && a < 285;
    auto stop = slow(0);
    auto path = push<brellum::resolution::PlayMovieActionBuilder>(CutSceneKeys::TRAJECTOIRE_BALLE);
    path->duration(1000).flip(!mirrored);
    auto landing = push<brellum::resolution::PlayMovieActionBuilder>(_movie);
    landing->flip(mirrored);
    auto run = slow(1);
    auto zoom = zoomCamera(SC::ZOOM_DEFAULT);
    auto steps = setVolume(AudioConfiguration::STEPS, 1);
    auto follow = cameraFollows();
    follow->ball();
    sequence({stop, path, landing, group({run, zoom, steps, follow})});
}

// --- Touchdowns -----------------------------------------------------------------------------------

TouchdownFunction::TouchdownFunction(const ParticipantData& p, bool duringRun, bool cutScene,
                                     std::string publicCutScene, std::string publicSound, ScriptRandom random)
    : NamedScript(only(p), std::move(random))
    , _duringRun(duringRun)
    , _cutScene(cutScene)
    , _publicCutScene(std::move(publicCutScene))
    , _publicSound(std::move(publicSound)) {}

// _duringRun matters only when cut-scenes are on; the animated version is the same in both
// situations.
void TouchdownFunction::buildNodes() {
    if (!_cutScene)
        simpleAnimatedTouchdown();
    else if (_duringRun)
        cutSceneTouchdownDuringRun();
    else
        cutsceneAlreadyThereTouchdown();
}

// Sound and film are shown together or not at all: if either name is empty, an empty group comes
// back, which callers can place in their sequence without a test.
std::shared_ptr<INodeProxy> TouchdownFunction::addPublic() {
    if (_publicSound.empty() || _publicCutScene.empty()) return emptyGroup();
    auto ref = getBrellumer(InteractionRoles::ONLY_PARTICIPANT);
    auto sound = playSound(AudioConfiguration::FX, _publicSound);
    auto scene = playCutScene(_publicCutScene, {ref});
    scene->illustration().flip(false);
    return group({sound, scene});
}

// The scorer is stopped from the clip's MOVE_END handler, not at once, so the touchdown clip does
// not cut the run short.
void TouchdownFunction::simpleAnimatedTouchdown() {
    auto ref = getBrellumer(InteractionRoles::ONLY_PARTICIPANT);
    auto clip = ref.playAnimation(K::TOUCHDOWN);
    auto fx = ref.playFx(FxSprites::TOUCHDOWN, FxSlots::CUSTOM);
    clip->on(AnimationEventKey::FX).run({fx});
    auto stop = ref.stop();
    clip->on(AnimationEventKey::MOVE_END).run({stop});
}

// A touchdown scored on a cell already reached shows what one scored on the run shows.
void TouchdownFunction::cutsceneAlreadyThereTouchdown() {
    cutSceneTouchdownDuringRun();
}

void TouchdownFunction::cutSceneTouchdownDuringRun() {
    auto ref = getBrellumer(InteractionRoles::ONLY_PARTICIPANT);
    // Steps, effects and foley are silenced before the touchdown sound is queued on the FX
    // channel. The ambient channel is left on until the crowd has been shown.
    stopAllSounds(AudioConfiguration::STEPS);
    stopAllSounds(AudioConfiguration::FX);
    stopAllSounds(AudioConfiguration::FOLEY);
    auto clip = ref.playAnimation(K::TOUCHDOWN);
    // The pause and the resume further down both carry gameOnly and have to keep matching, so that
    // the second undoes exactly what the first did.
    auto pause = slow(0);
    pause->gameOnly();
    auto stop = ref.stop();
    auto sound = playSound(AudioConfiguration::FX, ScriptSounds::CUTSCENE_TOUCHDOWN);
    auto scene = playCutScene(CutSceneKeys::TOUCHDOWN, {ref});
    scene->illustration().flip(false);
    auto shown = group({stop, sound, scene});
    auto crowd = addPublic();
    auto resume = slow(1);
    resume->gameOnly();
    auto ambience = stopAllSounds(AudioConfiguration::AMBIANT);
    auto finish = push<brellum::resolution::EndActionBuilder>();
    // The whole scene hangs on MOVE_END, so nothing is shown and the end action is not reached
    // until the clip raises that event. The end action stays last, after the game is running again
    // and the ambience is off.
    clip->on(AnimationEventKey::MOVE_END).run({sequence({pause, shown, crowd, resume, ambience, finish})});
}

ConcededTouchdownFunction::ConcededTouchdownFunction(const ParticipantData& p, bool cutScene,
                                                     std::string publicCutScene, std::string publicSound,
                                                     ScriptRandom random)
    : NamedScript(only(p), std::move(random))
    , _cutScene(cutScene)
    , _publicCutScene(std::move(publicCutScene))
    , _publicSound(std::move(publicSound)) {}

void ConcededTouchdownFunction::buildNodes() {
    if (_cutScene)
        cutSceneTouchdown();
    else
        alreadyThereTouchdown();
}

// Nothing is animated for the conceding side; the script merely takes up 1000 of time.
void ConcededTouchdownFunction::alreadyThereTouchdown() {
    wait(1000);
}

std::shared_ptr<INodeProxy> ConcededTouchdownFunction::addPublic() {
    if (_publicSound.empty() || _publicCutScene.empty()) return emptyGroup();
    auto ref = getBrellumer(InteractionRoles::ONLY_PARTICIPANT);
    auto sound = playSound(AudioConfiguration::FX, _publicSound);
    auto scene = playCutScene(_publicCutScene, {ref});
    scene->illustration().flip(false);
    return group({sound, scene});
}

// No touchdown clip is played here, so the sequence starts on its own and does not wait for a
// MOVE_END event as the scorer's does. When addPublic returns an empty group, the pause is
// followed straight away by the resume and the end.
void ConcededTouchdownFunction::cutSceneTouchdown() {
    stopAllSounds(AudioConfiguration::STEPS);
    stopAllSounds(AudioConfiguration::FX);
    stopAllSounds(AudioConfiguration::FOLEY);
    auto pause = slow(0);
    pause->gameOnly();
    auto crowd = addPublic();
    auto resume = slow(1);
    resume->gameOnly();
    auto ambience = stopAllSounds(AudioConfiguration::AMBIANT);
    auto finish = push<brellum::resolution::EndActionBuilder>();
    sequence({pause, crowd, resume, group({ambience, finish})});
}

} // namespace brellum::client::match::resolution
