/*
 * Scripts a thrown ball, from the thrower's clip to the ball's arrival. The constructor turns the
 * test result and the positions into flight times, auras and a missed flag, and buildNodes uses
 * them to choose one staging: a fumble, a cut scene, a short pass or a long one. The stagings hang
 * their effects on events of the throwing clip, FREEZE for the sound or the close-up and
 * THROW_BALL for the ball, so these keep step with the animation. Several then go back with at(0)
 * to lay the thrower's movement or recovery beside the throw.
 */
#include "client/match/resolution/interactions/ball_scripts.h"
#include "client/match/resolution/interactions/script_names.h"

#include <cmath>

namespace brellum::client::match::resolution {

namespace {
// Tied to the default camera speed, so it stays 20 below it if that changes. Normal and fumbled
// long passes share it.
constexpr int CAMERA_SPEED_AFTER_THROW = brellum::resolution::Physics::DEFAULT_CAMERA_VELOCITY - 20;
constexpr int SHORT_PASS_FX = 500, LONG_PASS_FX = 3200;
} // namespace

// Derives here all that the stagings share, so they only read it. Thrower and receiver must both
// have a start position, since both are dereferenced without a test.
PassFunction::PassFunction(const ParticipantData& thrower, const ParticipantData& receiver,
                           HexPoint ballDestination, HexPoint ballTarget, std::int32_t receptionStatus,
                           double passDuration, const protocol::ManeuverTest& test, double receiverStrength,
                           bool cutScene, ScriptRandom random)
    : NamedScript({{InteractionRoles::THROWER, thrower}, {InteractionRoles::RECEIVER, receiver}},
                  std::move(random))
    , _destination(ballDestination)
    , _target(ballTarget)
    , _status(receptionStatus)
    , _duration(passDuration)
    , _success(test.success)
    , _critical(test.outcome == protocol::InteractionOutcomeType::CRITICAL)
    , _cutScene(cutScene) {
    // A ball that hits the receiver does not count as reaching him here: it gets the plain flight
    // time, although arrivalHeight gives it a height of its own.
    const bool reaches = receptionStatus == SC::IS_RECEIVED || receptionStatus == SC::FAILED_RECEPTION;
    _flight = reaches ? passDuration - SC::PASS_BALL_DELAY + SC::RECEIVE_BALL_DELAY + SC::PASS_OFFSET_DELAY
                      : passDuration - SC::PASS_BALL_DELAY;
    // Computed with the reception delays whatever the status; shortPassNode uses it, while the
    // fumbled short pass uses _flight.
    _shortFlight = passDuration - SC::PASS_BALL_DELAY + SC::RECEIVE_SHORT_BALL_DELAY + SC::PASS_OFFSET_DELAY;
    _zoom = passZoom(thrower, receiver);
    _cameraCell = gridInterm(*thrower.startPosition(), *receiver.startPosition());
    // A test may come without a score, and the aura is then that of strength 0.
    _throwerAura = gaugeFx(test.score ? test.score->inherentScore : 0, Element::AIR);
    // The receiver's strength counts only if he has an AIR order; otherwise his aura is that of 0.
    // The cast drops the fraction.
    _receiverAura =
        gaugeFx(receiver.base().hasOrder(Element::AIR) ? static_cast<std::int32_t>(receiverStrength) : 0,
                Element::AIR);
    // Measures scatter, not the test's success: a ball landing 2 cells from its target is not
    // missed, one landing 3 cells away is.
    _missed = cellDistance(ballDestination, ballTarget) > 2;
    // Measured to the cell aimed at, not to where the ball lands, so scatter does not turn a short
    // pass into a long one.
    _targetDistance = cellDistance(*thrower.startPosition(), ballTarget);
    logger().debug("throwerPosition : {}, receiverPosition : {}, ballDestination = {}, ballTarget = {}",
                   thrower.startPosition()->toString(), receiver.startPosition()->toString(),
                   ballDestination.toString(), ballTarget.toString());
    logger().debug("passDuration : {}", passDuration);
}

// A caught ball and a dropped one arrive at the same height, as both reach the receiver. The short
// pass flag matters only for these two; any status not listed ends at height 0.
double PassFunction::arrivalHeight(bool shortPass) const {
    switch (_status) {
    case SC::IS_RECEIVED:
    case SC::FAILED_RECEPTION:
        return shortPass ? SC::HEIGHT_RECEIVER_SHORTPASS : SC::HEIGHT_RECEIVER;
    case SC::HITS_RECEIVER:
        return SC::HEIGHT_RECEIVER_CRITICAL;
    default:
        return 0;
    }
}

void PassFunction::buildNodes() {
    const bool shortPass = _targetDistance < SC::SHORT_PASS_MAX_LENGTH;
    // Tested before the cut scene, so a fumble is not shown as one. Both flags are needed: a
    // critical success goes on to the normal stagings.
    if (!_success && _critical) {
        if (shortPass)
            criticalFailedShortPass();
        else
            criticalFailedLongPass();
    } else if (_cutScene) {
        cutScenePass();
    } else if (shortPass) {
        // Comes before the trajectory test, so a short pass is staged the same way whether the
        // thrower runs or stands.
        shortPassNode();
    } else if (getData(InteractionRoles::THROWER).trajectoryLength() == 1) {
        // A trajectory of one cell means the thrower stays where he is; any other length is
        // treated as a run.
        longPassNodeMotionless();
    } else {
        longPassNodeRun();
    }
}

// Returns an empty group rather than null when the pass is not missed, so callers can put the
// result in their own group without a test.
std::shared_ptr<INodeProxy> PassFunction::passSimpleFailNode() {
    if (!_missed) return emptyGroup();
    auto fx = getBrellumer(InteractionRoles::THROWER).playFx(FxSprites::MISS, FxSlots::FACE);
    fx->duration(300);
    return group({fx});
}

// The close-up on both players shared by the long passes, fumbled or not. The sound is handed over
// to it instead of being played separately.
std::shared_ptr<INodeProxy> PassFunction::freeze(const std::string& sound) {
    auto thrower = getBrellumer(InteractionRoles::THROWER);
    auto receiver = getBrellumer(InteractionRoles::RECEIVER);
    return importantActionDisplayNode(true, getData(InteractionRoles::THROWER).side(),
                                      static_cast<int>(_zoom), thrower, receiver, _throwerAura, _receiverAura,
                                      sound, _cameraCell);
}

void PassFunction::shortPassNode() {
    const ParticipantData& data = getData(InteractionRoles::THROWER);
    auto thrower = getBrellumer(InteractionRoles::THROWER);
    const double a = angleBetween(*data.startPosition(), _target);
    const char* sound = _missed ? ScriptSounds::PASS_FRONT_FAIL : ScriptSounds::PASS_SHORT;
    auto pause = wait(200);
    auto fx = thrower.playFx(FxSprites::THROWBALL, FxSlots::LEFT_HAND);
    fx->realTime().duration(SHORT_PASS_FX);
    auto clip = thrower.playAnimation(K::LANCER_PROCHE_ARRIERE);
    // The clip is played facing away from the target and setDirection turns the thrower round
    // afterwards: for a target at 30 he throws facing 210 and ends facing 30.
    clip->facing(a + 180);
    auto throwSound = playSound(AudioConfiguration::FX, sound);
    throwSound->volume(SC::VOLUME_FX_FOCUSED);
    clip->on(AnimationEventKey::FREEZE).run({throwSound});
    auto mark = displayBonusMalusNode(data, thrower);
    auto ball = thrower.throwBallAtPoint(_destination);
    ball->duration(static_cast<std::int32_t>(_shortFlight))
        .startingHeight(SC::HEIGHT_THROWER_BACK)
        .arrivalHeight(arrivalHeight(true))
        .atAngle(10);
    auto fail = passSimpleFailNode();
    // Tied to the event and not to a fixed delay, so the ball leaves when the clip releases it.
    // The mark and any miss effect appear at the same moment.
    clip->on(AnimationEventKey::THROW_BALL).run({group({mark, ball, fail})});
    auto face = thrower.setDirection(a);
    auto throwing = sequence({clip, face});
    sequence({pause, group({fx, throwing})});
    // Back to the start of the script, so the movement runs during the throw instead of after it.
    at(0);
    simpleMovement(data, thrower, SC::PASS_INTERACTION_DURATION);
}

// The release shared by both normal long passes. The caller has chosen the clip and the matching
// starting height; this hangs the ball, the camera that follows it, the mark and any miss effect
// on the clip's THROW_BALL event.
void PassFunction::longThrow(const std::shared_ptr<brellum::resolution::SetAnimationActionBuilder>& clip,
                             double height) {
    const ParticipantData& data = getData(InteractionRoles::THROWER);
    auto thrower = getBrellumer(InteractionRoles::THROWER);
    auto mark = displayBonusMalusNode(data, thrower);
    auto follow = cameraFollows();
    follow->ball().velocity(CAMERA_SPEED_AFTER_THROW);
    auto ball = thrower.throwBallAtPoint(_destination);
    ball->duration(static_cast<std::int32_t>(_flight))
        .startingHeight(height)
        .arrivalHeight(arrivalHeight(false))
        .atAngle(10);
    auto fail = passSimpleFailNode();
    clip->on(AnimationEventKey::THROW_BALL).run({group({mark, follow, ball, fail})});
}

void PassFunction::longPassNodeMotionless() {
    const ParticipantData& data = getData(InteractionRoles::THROWER);
    auto thrower = getBrellumer(InteractionRoles::THROWER);
    const double a = angleBetween(*data.startPosition(), _target);
    const char* sound = _missed ? ScriptSounds::PASS_FRONT_FAIL : ScriptSounds::PASS_FRONT;
    thrower.playFx(FxSprites::THROWBALL, FxSlots::LEFT_HAND)->realTime().duration(LONG_PASS_FX);
    auto clip = thrower.playAnimation(K::LANCER_DEVANT);
    // With no run to give a direction, the thrower simply faces his target, so the front clip
    // suits every angle.
    clip->facing(a);
    clip->on(AnimationEventKey::FREEZE).run({freeze(sound)});
    longThrow(clip, SC::HEIGHT_THROWER_FRONT);
}

void PassFunction::longPassNodeRun() {
    const ParticipantData& data = getData(InteractionRoles::THROWER);
    auto thrower = getBrellumer(InteractionRoles::THROWER);
    const HexPoint start = *data.startPosition();
    // Direction of the first step of the run. Without a second cell there is none, and 0 stands in
    // for it.
    const double run = data.trajectoryLength() > 1 ? angleBetween(start, data.getNthCell(2)) : 0;
    // The target's bearing relative to the run, brought back into range: running at 300 with the
    // target at 30 gives -270, thus 90, a throw to the left.
    const double r = toolkit::rangedDegrees(angleBetween(start, _target) - run);
    AnimationKey clipKey = K::LANCER_DEVANT;
    double height = SC::HEIGHT_THROWER_FRONT;
    const char* sound = ScriptSounds::PASS_FRONT;
    // The bands leave no gap: 50 to 130 is left, above 130 and below 230 is behind, 230 to 310 is
    // right, and the rest keeps the front values set above.
    if (r >= 50 && r <= 130) {
        clipKey = K::LANCER_GAUCHE, height = SC::HEIGHT_THROWER_SIDE, sound = ScriptSounds::PASS_LEFT;
    } else if (r > 130 && r < 230) {
        clipKey = K::LANCER_DERRIERE, height = SC::HEIGHT_THROWER_BACK, sound = ScriptSounds::PASS_BACK;
    } else if (r >= 230 && r <= 310) {
        clipKey = K::LANCER_DROITE, height = SC::HEIGHT_THROWER_SIDE, sound = ScriptSounds::PASS_RIGHT;
    }
    // Must follow the bands, as it replaces the sound they chose; the clip and the height still
    // depend on the side.
    if (_missed) sound = ScriptSounds::PASS_FRONT_FAIL;
    thrower.playFx(FxSprites::THROWBALL, FxSlots::LEFT_HAND)->realTime().duration(LONG_PASS_FX);
    // No facing is set, unlike in the motionless pass: the clip was picked relative to the run.
    auto clip = thrower.playAnimation(clipKey);
    clip->on(AnimationEventKey::FREEZE).run({freeze(sound)});
    longThrow(clip, height);
    at(0);
    simpleMovement(data, thrower, SC::PASS_INTERACTION_DURATION);
}

void PassFunction::criticalFailedShortPass() {
    const ParticipantData& data = getData(InteractionRoles::THROWER);
    auto thrower = getBrellumer(InteractionRoles::THROWER);
    const double a = angleBetween(*data.startPosition(), _target);
    auto pause = wait(200);
    auto fx = thrower.playFx(FxSprites::THROWBALL, FxSlots::LEFT_HAND);
    fx->realTime().duration(SHORT_PASS_FX);
    auto clip = thrower.playAnimation(K::LANCER_PROCHE_ARRIERE);
    clip->facing(a + 180);
    auto fumble = playSound(AudioConfiguration::FX, ScriptSounds::PASS_SHORT_FUMBLE);
    clip->on(AnimationEventKey::FREEZE).run({fumble});
    auto ball = thrower.throwBallAtPoint(_destination);
    ball->duration(static_cast<std::int32_t>(_flight))
        .startingHeight(SC::HEIGHT_THROWER_BACK)
        .arrivalHeight(arrivalHeight(true))
        .atAngle(10);
    auto miss = thrower.playFx(FxSprites::MISS, FxSlots::FACE);
    miss->duration(600);
    clip->on(AnimationEventKey::THROW_BALL).run({group({ball, miss})});
    auto mark = displayBonusMalusNode(data, thrower);
    auto dizzy = thrower.playAnimation(K::ETOURDI_BIS);
    dizzy->facing(a).toStatic(K::ETOURDI_BIS);
    auto stun = thrower.playFx(FxSprites::STUN, FxSlots::FACE);
    stun->duration(data.stunDuration + 400);
    auto after = group({mark, dizzy, stun});
    // The mark, the dizzy clip and the stun effect wait for the end of the throwing clip, while
    // the fumbled long pass starts them 250 after the ball has left.
    sequence({pause, group({fx, sequence({clip, after})})});
    at(0);
    // Counted from the start of the script, so the throw's own time is added to the stun. Without
    // the idle step that follows, the thrower would stay in the dizzy pose set by toStatic.
    auto recover =
        push<brellum::resolution::WaitActionBuilder>(SC::PASS_INTERACTION_DURATION + data.stunDuration);
    auto idle = thrower.setStatic(getDefaultStaticAnimation(data));
    sequence({recover, idle});
}

void PassFunction::criticalFailedLongPass() {
    const ParticipantData& data = getData(InteractionRoles::THROWER);
    auto thrower = getBrellumer(InteractionRoles::THROWER);
    const double e = data.enteringDirection;
    // The angle is relative to the direction in which the thrower enters the action. Truncation
    // settles the edges of the bands: 59.9 becomes 59 and stays a front throw, 120.6 becomes 120
    // and is still left.
    const double r = std::trunc(toolkit::rangedDegrees(angleBetween(*data.startPosition(), _target) - e));
    AnimationKey clipKey = K::LANCER_DEVANT;
    double height = SC::HEIGHT_THROWER_FRONT, dizzyFacing = e;
    const char* sound = ScriptSounds::PASS_FRONT_FUMBLE;
    // The side bands are narrower than in longPassNodeRun, 60 to 120 and 240 to 300. Each case
    // also turns the dizzy pose towards the throw: entering at 90 with the target at 180 gives 90,
    // a left throw, and a dizzy facing of 210.
    if (r >= 60 && r <= 120) {
        clipKey = K::LANCER_GAUCHE, height = 240, dizzyFacing = e + 120,
        sound = ScriptSounds::PASS_SIDE_FUMBLE;
    } else if (r > 120 && r < 240) {
        clipKey = K::LANCER_DERRIERE, height = 100, dizzyFacing = e + 180,
        sound = ScriptSounds::PASS_BACK_FUMBLE;
    } else if (r >= 240 && r <= 300) {
        clipKey = K::LANCER_DROITE, height = 240, dizzyFacing = e - 120,
        sound = ScriptSounds::PASS_SIDE_FUMBLE;
    }
    thrower.playFx(FxSprites::THROWBALL, FxSlots::LEFT_HAND)->realTime().duration(LONG_PASS_FX);
    auto clip = thrower.playAnimation(clipKey);
    clip->on(AnimationEventKey::FREEZE).run({freeze(sound)});
    auto follow = cameraFollows();
    follow->ball().velocity(CAMERA_SPEED_AFTER_THROW);
    auto ball = thrower.throwBallAtPoint(_destination);
    ball->duration(static_cast<std::int32_t>(_flight))
        .startingHeight(height)
        .arrivalHeight(arrivalHeight(false))
        .atAngle(10);
    auto miss = thrower.playFx(FxSprites::MISS, FxSlots::FACE);
    miss->duration(600);
    auto pause = push<brellum::resolution::WaitActionBuilder>(250);
    auto mark = displayBonusMalusNode(data, thrower);
    auto dizzy = thrower.playAnimation(K::ETOURDI_BIS);
    dizzy->facing(dizzyFacing).toStatic(K::ETOURDI_BIS);
    auto stun = thrower.playFx(FxSprites::STUN, FxSlots::FACE);
    stun->duration(data.stunDuration - 520);
    auto later = sequence({pause, group({mark, dizzy, stun})});
    // The ball, the camera and the miss effect start at the release; the dizzy part is in the same
    // group but begins with its own pause.
    clip->on(AnimationEventKey::THROW_BALL).run({group({follow, ball, miss, later})});
    at(0);
    auto recover = push<brellum::resolution::WaitActionBuilder>(data.stunDuration);
    auto idle = thrower.setStatic(getDefaultStaticAnimation(data));
    sequence({recover, idle});
}

void PassFunction::cutScenePass() {
    const ParticipantData& data = getData(InteractionRoles::THROWER);
    auto thrower = getBrellumer(InteractionRoles::THROWER);
    auto receiver = getBrellumer(InteractionRoles::RECEIVER);
    // Aims at the cell where the ball lands, where the other stagings face the target.
    const double a = angleBetween(*data.startPosition(), _destination);
    const CutSceneView view = cutSceneView(a);
    auto clip = thrower.playAnimation(K::LANCER_CUTSINE);
    clip->facing(a);
    // This local hides the freeze method: the cut scene builds its own close-up, with the azimuth
    // of the chosen view.
    const auto freeze =
        cutSceneFreeze(thrower, receiver, _throwerAura, _receiverAura, _zoom, _cameraCell, view.azimuth);
    auto cutSound = playSound(AudioConfiguration::FX, ScriptSounds::CUTSCENE_PASS);
    auto scene = playCutScene(CutSceneKeys::PASS, {thrower});
    scene->illustration().flip(view.mirrored);
    auto scenes = group({cutSound, scene});
    auto run = slow(1);
    auto land = thrower.throwBallAtPoint(_destination);
    // The ball is put on its landing cell at once, since the trajectory movie shows the flight in
    // its place.
    land->duration(0);
    auto trajectory = push<brellum::resolution::PlayMovieActionBuilder>(CutSceneKeys::TRAJECTOIRE_BALLE);
    // Flipped the opposite way to the cut scene's illustration, and given 1000 more than the
    // flight time.
    trajectory->duration(static_cast<std::int32_t>(_flight + 1000)).flip(!view.mirrored);
    auto flight = group({land, trajectory});
    auto frozen = frozenCutScene(freeze, {scenes, run, flight});
    clip->on(AnimationEventKey::FREEZE).run({frozen});
    // Stands in for simpleMovement: after the clip the thrower is set on his last cell without a
    // visible run. That end position must exist, as it is dereferenced.
    auto last = thrower.moveToPoint(*data.endPosition());
    last->duration(0);
    sequence({clip, last});
}

} // namespace brellum::client::match::resolution
