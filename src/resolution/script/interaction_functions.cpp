/*
 * Gives interaction scripts their common vocabulary: it looks participants up by role, turns
 * distances, angles and outcomes into clips, zooms and volumes, and composes builders into nodes.
 * getNode drives a script by running its buildNodes and then generating the tree from the shared
 * context. The larger pieces nest sequences, whose steps follow one another, inside groups, whose
 * members start together. Freezes stop game time first, so what happens inside them is timed on
 * the real clock until a later step restarts the game. The participants and the distance to the
 * ball are shared by these functions and must be set before they are used.
 */
#include "resolution/script/interaction_functions.h"

#include "audio/script_sounds.h"
#include "resolution/script/errors.h"

#include <cmath>

namespace brellum::resolution {

using audio::AudioConfiguration;
using audio::ScriptSounds;
using K = sprites::BrellumerAnimKeys;
using SC = ScriptConstants;

// --- The base -------------------------------------------------------------------------------------

CommonInteractionFunctions::CommonInteractionFunctions(Participants participants, ScriptRandom random)
    : ScriptBase(std::make_shared<ScriptContext>())
    , _participants(std::move(participants))
    , _random(std::move(random))
    , _logger(toolkit::logging::LoggerFactory::getLogger(
          "com.zizivazadadir.brellum.client.match.resolution.interactions.CommonInteractionFunctions")) {}

// The reference points into the participants map, so nothing is copied. A role without an entry
// throws IllegalStateError rather than giving an empty participant.
const ParticipantData& CommonInteractionFunctions::getData(int role) const {
    auto it = _participants.find(role);
    if (it == _participants.end())
        throw IllegalStateError("Unknown role " + std::to_string(role) + " for this interaction ");
    return it->second;
}

// The role is resolved to an id at once, so an unknown role throws here and not later, when the
// proxy is used.
BrellumerProxy CommonInteractionFunctions::getBrellumer(int role) {
    return {*this, getData(role).brellumerId()};
}

// The order matters: the script makes its calls first, the builder still current is dealt with
// next, and only then is the tree generated from the context. Generating earlier would miss what
// those two steps add.
NodePtr CommonInteractionFunctions::getNode() {
    buildNodes();
    buildCurrentActionBuilder();
    // The cast holds because the constructor gives ScriptBase a ScriptContext.
    auto node = static_cast<ScriptContext&>(context()).sharedTree()->generateNode();
    node->setStructuralNode(true);
    node->setLabel(name());
    return node;
}

// Returns a copy with the fighter's own score attached and leaves both arguments as they were.
// Scores are stored by fighter, not by result: index 0 belongs to the first and 1 to the second.
// Any winner value other than FIRST_FIGHTER selects the second.
ParticipantData CommonInteractionFunctions::getWinner(const ParticipantData& first,
                                                      const ParticipantData& second,
                                                      const protocol::FightTest& test) {
    const bool firstWins = test.winner == protocol::InteractionRole::FIRST_FIGHTER;
    ParticipantData winner = firstWins ? first : second;
    const std::size_t index = firstWins ? 0 : 1;
    if (index < test.score.size()) winner.fightScore = test.score[index];
    return winner;
}

// The mirror of getWinner: for the same arguments it picks the other fighter, so when the first
// wins, the loser is the second with score index 1.
ParticipantData CommonInteractionFunctions::getLoser(const ParticipantData& first,
                                                     const ParticipantData& second,
                                                     const protocol::FightTest& test) {
    const bool firstWins = test.winner == protocol::InteractionRole::FIRST_FIGHTER;
    ParticipantData loser = firstWins ? second : first;
    const std::size_t index = firstWins ? 1 : 0;
    if (index < test.score.size()) loser.fightScore = test.score[index];
    return loser;
}

// mainOrder returns one of the four elements, so the default branch stands for EARTH. A character
// without orders stands in the WATER pose.
AnimationKey CommonInteractionFunctions::getDefaultStaticAnimation(const ParticipantData& p) {
    switch (p.mainOrder()) {
    case Element::AIR:
        return K::STATIC_AIR;
    case Element::WATER:
        return K::STATIC_WATER;
    case Element::FIRE:
        return K::STATIC_FIRE;
    default:
        return K::STATIC_EARTH;
    }
}

// The lower bound of each level belongs to it: 24 gives level 1, 25 gives 2 and 75 or more gives
// 4. A value of 60 with FIRE makes "FX_aura_feu_3"; an element outside the four gives an empty
// string.
std::string CommonInteractionFunctions::gaugeFx(std::int32_t value, std::int32_t element) {
    const int level = value < 25 ? 1 : value < 50 ? 2 : value < 75 ? 3 : 4;
    const char* base = element == Element::AIR     ? "FX_aura_air_"
                       : element == Element::WATER ? "FX_aura_eau_"
                       : element == Element::FIRE  ? "FX_aura_feu_"
                       : element == Element::EARTH ? "FX_aura_terre_"
                                                   : nullptr;
    return base ? base + std::to_string(level) : std::string();
}

// Rounded to a whole number so that callers can compare it exactly, as winnerReplaceNode does with
// 2.
std::int32_t CommonInteractionFunctions::cellDistance(HexPoint a, HexPoint b) {
    return static_cast<std::int32_t>(std::lround(a.getDistance(b)));
}

HexPoint CommonInteractionFunctions::gridInterm(HexPoint a, HexPoint b) {
    // Equal or neighbouring cells have no cell between them, so the first argument is returned and
    // the order of arguments matters here.
    if (cellDistance(a, b) < 2) return a;
    // Dividing by 2.0 keeps the half, so that floor and ceil also work for negative sums. For x
    // values 3 and 4 the result is 3, for y values 3 and 4 it is 4; x values -1 and -2 give -2.
    return {static_cast<int>(std::floor((a.x + b.x) / 2.0)), static_cast<int>(std::ceil((a.y + b.y) / 2.0))};
}

double CommonInteractionFunctions::hexaAngle(toolkit::HexVector v) {
    const Point2 p = toolkit::hexaToOrtho(v);
    double degrees = toolkit::rangedDegrees(toolkit::radiansToDegrees(std::atan2(p.y, p.x)));
    // The six hex directions and their halves are whole degrees; rounding noise must not move them
    // across the bounds that the scripts compare with.
    const double whole = std::round(degrees);
    // Rounding up can reach 360, which is the same direction as 0: 359.9999999999 becomes 0, and
    // 59.9999999999 becomes 60.
    if (std::abs(degrees - whole) < 1e-9) degrees = whole == 360 ? 0 : whole;
    return degrees;
}

double CommonInteractionFunctions::passZoom(const ParticipantData& thrower, const ParticipantData& receiver) {
    // Two units of zoom are lost per cell: 5 cells give 55, clamped to 45; 12 cells give 41; 24
    // cells give 17, clamped to 18. Both participants must have a start cell.
    const double zoom = 65 - 2.0 * cellDistance(*thrower.startPosition(), *receiver.startPosition());
    return toolkit::clamp(zoom, SC::ZOOM_MIN, SC::ZOOM_MAX);
}

double CommonInteractionFunctions::fightZoom(HexPoint cell) {
    // Falls evenly from 45 at row distance 4 to 31 at row distance 10: a y of 7 or -7 gives 38.
    // The clamp holds rows outside that span at the two ends.
    const double zoom = 45 - (45.0 - 31) * (std::abs(cell.y) - 4) / 6.0;
    return toolkit::clamp(zoom, SC::ZOOM_DEFAULT, SC::ZOOM_MAX);
}

std::string CommonInteractionFunctions::hpGainFx(std::int32_t n) {
    // Zero is accepted here, unlike in the two loss functions, because getHpFxByDelta sends an
    // unchanged value this way.
    return n < 0 || n > 9 ? FxSprites::EMPTY : "FX_Small_Gain_" + std::to_string(n);
}
std::string CommonInteractionFunctions::hpLossFx(std::int32_t n) {
    return n < 1 || n > 9 ? FxSprites::EMPTY : "FX_Small_Lose_" + std::to_string(n);
}
std::string CommonInteractionFunctions::hpCriticalLossFx(std::int32_t n) {
    return n < 1 || n > 9 ? FxSprites::EMPTY : "FX_Big_Lose_" + std::to_string(n);
}
// The sign chooses the family and the loss is passed as a positive number: -3 gives
// "FX_Small_Lose_3", 0 gives "FX_Small_Gain_0" and -12 gives the empty effect.
std::string CommonInteractionFunctions::getHpFxByDelta(std::int32_t delta) {
    return delta >= 0 ? hpGainFx(delta) : hpLossFx(-delta);
}

double CommonInteractionFunctions::volumeAt(std::int32_t d) {
    // Each bound belongs to the quieter step: distance 3 plays at full volume, 4 at 0.85, and 13
    // or more is silent.
    return d < 4 ? 1 : d < 6 ? 0.85 : d < 8 ? 0.7 : d < 11 ? 0.4 : d < 13 ? 0.15 : 0;
}

// --- Authoring calls ------------------------------------------------------------------------------

std::shared_ptr<PlaySoundActionBuilder> CommonInteractionFunctions::playSound(const std::string& channel,
                                                                              const std::string& url) {
    auto builder = push<PlaySoundActionBuilder>(channel, url);
    // This is the default volume, taken from the distance to the ball at the time of the call.
    // Pieces that must be heard anywhere on the field set their own volume on the returned
    // builder; the crowd sound keeps this one.
    builder->volume(volumeAt(_distanceToBall));
    return builder;
}
// --- Shared pieces --------------------------------------------------------------------------------

void CommonInteractionFunctions::simpleMovement(const ParticipantData& p, BrellumerProxy ref, double total) {
    const auto& cells = p.trajectory();
    // Without cells nothing is scheduled, not even the wait for the total time.
    if (cells.empty()) return;
    // A duration of 0 places the character on its first cell before the timed steps begin.
    ref.moveToPoint(cells.front())->duration(0);
    if (cells.size() == 1) {
        // A character that stays on one cell still takes up the whole time, so what follows is not
        // brought forward.
        wait(static_cast<std::int32_t>(total));
        return;
    }
    // There is one step fewer than there are cells, and the cases above rule out a division by
    // zero. The fraction is dropped: 1000 over 4 cells gives three steps of 333, 999 in all.
    const auto step = static_cast<std::int32_t>(total / static_cast<double>(cells.size() - 1));
    for (std::size_t i = 1; i < cells.size(); ++i) {
        then();
        ref.moveToPoint(cells[i])->duration(step);
    }
}

std::shared_ptr<INodeProxy> CommonInteractionFunctions::displayBonusMalusNode(const ParticipantData& p,
                                                                              BrellumerProxy ref) {
    // A bonus of 0 selects the empty effect but still builds the 500 ms action, so the node has
    // the same form in all three cases.
    const char* fx = p.bonusReceived > 0   ? FxSprites::BONUS
                     : p.bonusReceived < 0 ? FxSprites::MALUS
                                           : FxSprites::EMPTY;
    auto play = ref.playFx(fx, FxSlots::FACE);
    play->duration(500);
    return group({play});
}

std::shared_ptr<INodeProxy> CommonInteractionFunctions::cutSceneMovement(const ParticipantData& p,
                                                                         BrellumerProxy ref) {
    const auto& cells = p.trajectory();
    // With two cells or fewer there is no cell between the first and the last to move to.
    if (cells.size() <= 2) return emptyGroup();
    // 1100 + 200 = 1300 ms of real time, since the freeze stops game time. The jump to the last
    // cell but one thus falls after the freeze's span; postCutSceneMovement then covers the final
    // cell.
    auto wait = waitRealTime(SC::FREEZE_CUTSCENE_DURATION + 200);
    auto move = ref.moveToPoint(cells[cells.size() - 2]);
    move->duration(0);
    return sequence({wait, move});
}

std::shared_ptr<INodeProxy> CommonInteractionFunctions::postCutSceneMovement(const ParticipantData& p,
                                                                             BrellumerProxy ref,
                                                                             double duration) {
    const auto& cells = p.trajectory();
    // A single cell means that the character is already where it ends.
    if (cells.size() <= 1) return emptyGroup();
    auto move = ref.moveToPoint(cells.back());
    move->duration(static_cast<std::int32_t>(duration));
    return group({move});
}

std::shared_ptr<INodeProxy> CommonInteractionFunctions::playCutScenePublicSound(std::int32_t delay,
                                                                                const std::string& url,
                                                                                bool hasPublic) {
    if (!hasPublic) return emptyGroup();
    auto wait = waitRealTime(delay);
    auto sound = playSound(AudioConfiguration::AMBIANT, url);
    return sequence({wait, sound});
}

std::shared_ptr<INodeProxy> CommonInteractionFunctions::shakeCam(bool on) {
    if (!on) return emptyGroup();
    // The offsets are measured from the centre and do not add up: 10, then -5, then 0, which
    // brings the view back after 300 ms.
    auto a = moveSceneViewByFromCenter(0, 10, 100);
    auto b = moveSceneViewByFromCenter(0, -5, 100);
    auto c = moveSceneViewByFromCenter(0, 0, 100);
    return sequence({a, b, c});
}

std::string CommonInteractionFunctions::freezeSound() {
    // Each call rolls anew, so callers that need one sound throughout keep the result. The default
    // branch takes the roll of 4.
    switch (rollDice(4)) {
    case 1:
        return ScriptSounds::FREEZE_01;
    case 2:
        return ScriptSounds::FREEZE_02;
    case 3:
        return ScriptSounds::FREEZE_03;
    default:
        return ScriptSounds::FREEZE_04;
    }
}

// Builds the long freeze around a play that involves the ball. Game time stops, then camera,
// sound, highlights and release start together, the release waiting out the others on the real
// clock. With the delay of 200 and colours of 2500, game time restarts after 2650 + 50 = 2700 ms,
// provided that the closing sound's node does not last longer. Without the ball the whole piece is
// an empty group.
std::shared_ptr<INodeProxy> CommonInteractionFunctions::importantActionDisplayNode(
    bool ballInvolved, std::int32_t side, std::int32_t zoom, BrellumerProxy first, BrellumerProxy second,
    const std::string& firstFx, const std::string& secondFx, std::optional<std::string> closingSound,
    std::optional<HexPoint> cameraCell) {
    if (!ballInvolved) return emptyGroup();
    const double azimuth = side == SideValue::LEFT ? 210 : 330;
    const std::string sound = freezeSound();
    // An empty group takes the place of an optional part, so the final composition needs no
    // special cases.
    std::shared_ptr<INodeProxy> closing = emptyGroup();
    if (closingSound) {
        auto s = playSound(AudioConfiguration::FX, *closingSound);
        s->volume(SC::VOLUME_FX_FOCUSED);
        closing = group({s});
    }
    std::shared_ptr<INodeProxy> camera = emptyGroup();
    if (cameraCell) {
        auto move = moveCameraToHex(*cameraCell);
        // 400 ms, so the camera reaches its cell 100 ms before the zoom and the turn finish.
        move->duration(SC::FREEZE_CAMERA_ROTATION_DURATION - 100);
        camera = group({move});
    }
    auto stop = slow(0);
    auto silence = setVolume(AudioConfiguration::STEPS, 0);
    auto freeze = playSound(AudioConfiguration::FX, sound);
    freeze->volume(SC::VOLUME_FX_FOCUSED);
    auto zoomIn = zoomCamera(zoom);
    zoomIn->duration(SC::FREEZE_CAMERA_ROTATION_DURATION);
    auto turn = rotateCamera(azimuth);
    turn->duration(SC::FREEZE_CAMERA_ROTATION_DURATION);
    auto colourWait = waitRealTime(SC::FREEZE_COLOR_DELAY);
    auto fx1 = first.playFx(firstFx, FxSlots::LEGS_FRONT);
    // Timed on the real clock, as are the colours below: game time stands still here, and a
    // duration counted in it would not run out.
    fx1->realTime().duration(SC::FREEZE_FX_DURATION);
    auto fx2 = second.playFx(secondFx, FxSlots::LEGS_FRONT);
    fx2->realTime().duration(SC::FREEZE_FX_DURATION);
    auto c1 = first.addColorFX();
    c1->realTime().duration(SC::FREEZE_COLOR_DURATION);
    auto c2 = second.addColorFX();
    c2->realTime().duration(SC::FREEZE_COLOR_DURATION);
    auto highlights = sequence({colourWait, group({fx1, fx2, c1, c2})});
    // 200 + 2500 - 50 = 2650 ms; the last 50 ms are waited for beside the closing sound.
    auto endWait = waitRealTime(SC::FREEZE_COLOR_DELAY + SC::FREEZE_COLOR_DURATION - 50);
    auto closingGroup = group({closing, waitRealTime(50)});
    auto run = slow(1);
    auto steps = setVolume(AudioConfiguration::STEPS, 1);
    auto zoomBack = zoomCamera(SC::ZOOM_DEFAULT);
    zoomBack->duration(200);
    // Game time runs again before the step sounds return and the zoom goes back, and those two
    // happen together.
    auto release = sequence({endWait, closingGroup, run, group({steps, zoomBack})});
    // The stop stands alone in front so that the game is already halted when the group starts.
    return sequence({stop, group({silence, freeze, zoomIn, camera, turn, highlights, release})});
}

CommonInteractionFunctions::CutSceneView CommonInteractionFunctions::cutSceneView(double angle) {
    // The range that crosses 0 is tested first, which lets the later tests check an upper bound
    // alone. Angles are expected from 0 up to 360, as hexaAngle gives them: 350 and 30 both give
    // 270 unmirrored, 60 gives 330, 180 gives 270 mirrored, and 300 falls through to 210.
    if (angle >= 345 || angle < 45) return {270, false};
    if (angle < 115) return {330, false};
    if (angle < 165) return {210, true};
    if (angle < 225) return {270, true};
    if (angle < 285) return {330, true};
    return {210, false};
}

// Returns the parts of the short freeze and not a finished node, so that the caller can still tie
// the movie to the cut scene after it. frozenCutScene then puts the parts in order.
CommonInteractionFunctions::CutSceneFreeze
CommonInteractionFunctions::cutSceneFreeze(BrellumerProxy first, BrellumerProxy second,
                                           const std::string& firstFx, const std::string& secondFx,
                                           double zoom, HexPoint cell, double azimuth) {
    const std::string sound = freezeSound();
    CutSceneFreeze f;
    f.stop = slow(0);
    auto silence = setVolume(AudioConfiguration::STEPS, 0);
    auto freeze = playSound(AudioConfiguration::FX, sound);
    freeze->volume(SC::VOLUME_FX_FOCUSED);
    auto zoomIn = zoomCamera(zoom);
    zoomIn->duration(SC::FREEZE_CUTSCENE_DURATION);
    auto move = moveCameraToHex(cell);
    move->duration(SC::FREEZE_CAMERA_ROTATION_DURATION - 100);
    auto turn = rotateCamera(azimuth);
    turn->duration(SC::FREEZE_CAMERA_ROTATION_DURATION);
    auto fx1 = first.playFx(firstFx, FxSlots::LEGS_FRONT);
    // Real time again, with the shorter cut-scene durations: 800 ms for the effects and 900 for
    // the colours.
    fx1->realTime().duration(SC::FREEZE_FX_CUTSCENE_DURATION);
    auto fx2 = second.playFx(secondFx, FxSlots::LEGS_FRONT);
    fx2->realTime().duration(SC::FREEZE_FX_CUTSCENE_DURATION);
    auto c1 = first.addColorFX();
    c1->realTime().duration(SC::FREEZE_COLOR_CUTSCENE_DURATION);
    auto c2 = second.addColorFX();
    c2->realTime().duration(SC::FREEZE_COLOR_CUTSCENE_DURATION);
    f.frozen = {silence, freeze, zoomIn, move, turn, fx1, fx2, c1, c2};
    // 200 + 900 - 50 - 520 = 530 ms, so the movie starts while the colours still show and covers
    // the end of the freeze.
    f.transition = waitRealTime(SC::FREEZE_COLOR_DELAY + SC::FREEZE_COLOR_CUTSCENE_DURATION - 50 -
                                SC::CUTSCENE_TRANSITION_DURATION);
    f.movie = playMovie("passerelle");
    return f;
}

// The stop comes first; then the frozen parts start together with a sequence of transition, movie
// and the `after` steps. Nothing here restarts game time, so the `after` steps must do so.
std::shared_ptr<INodeProxy>
CommonInteractionFunctions::frozenCutScene(const CutSceneFreeze& freeze,
                                           std::initializer_list<std::shared_ptr<INodeProxy>> after) {
    std::vector<std::shared_ptr<INodeProxy>> steps{freeze.transition, freeze.movie};
    steps.insert(steps.end(), after.begin(), after.end());
    auto run = sequenceOf(steps);
    // Copied because the freeze is const and the running sequence is added to the list.
    auto frozen = freeze.frozen;
    frozen.push_back(run);
    auto opened = groupOf(frozen);
    return sequence({freeze.stop, opened});
}

// Freezes on two characters, plays the illustration between them, then hands the view back to the
// game. Both need a start cell, as the positions are dereferenced at once. The direction from the
// first to the second fixes the camera azimuth and the mirroring, so swapping them changes the
// picture.
std::shared_ptr<INodeProxy> CommonInteractionFunctions::twoPlayerCutSceneDisplayNode(
    BrellumerProxy first, BrellumerProxy second, const ParticipantData& firstData,
    const ParticipantData& secondData, const std::string& firstFx, const std::string& secondFx,
    const std::string& cutScene, const std::string& cutSceneSound, std::int32_t publicDelay,
    const std::string& publicSound, bool hasPublic) {
    const HexPoint a = *firstData.startPosition(), b = *secondData.startPosition();
    const CutSceneView view = cutSceneView(hexaAngle(a.vectorTo(b)));
    const auto freeze = cutSceneFreeze(first, second, firstFx, secondFx, SC::ZOOM_CUTSCENE_END,
                                       gridInterm(a, b), view.azimuth);
    auto crowd = playCutScenePublicSound(publicDelay, publicSound, hasPublic);
    auto cutSound = playSound(AudioConfiguration::FX, cutSceneSound);
    cutSound->volume(SC::VOLUME_FX_FOCUSED);
    auto scene = playCutScene(cutScene, {first, second});
    scene->illustration().flip(view.mirrored);
    // Tells the movie which cut scene follows it, once the illustration and the flip are set on
    // that scene.
    freeze.movie->before(*scene);
    auto scenes = group({crowd, cutSound, scene});
    auto zoomBack = zoomCamera(SC::ZOOM_DEFAULT);
    // The zoom returns from 85 to 31 at once, before the next step restarts game time, so play
    // resumes at the normal zoom.
    zoomBack->duration(0);
    auto run = slow(1);
    auto steps = setVolume(AudioConfiguration::STEPS, 1);
    auto follow = cameraFollows();
    follow->ball();
    return frozenCutScene(freeze, {scenes, zoomBack, run, steps, follow});
}

std::shared_ptr<INodeProxy> CommonInteractionFunctions::winnerReplaceNode() {
    const ParticipantData& w = getData(InteractionRoles::WINNER);
    const ParticipantData& l = getData(InteractionRoles::LOSER);
    const HexPoint wStart = *w.startPosition(), wEnd = *w.endPosition(), lStart = *l.startPosition();
    // Applies only when the winner ends where it started and the loser started exactly two cells
    // away, which leaves one cell between them. Otherwise the sequence is empty.
    if (!(wStart == wEnd) || cellDistance(lStart, wStart) != 2) return sequence({});
    const HexPoint m = gridInterm(wStart, lStart);
    // The angle from the middle cell to the loser's start, cut to whole degrees, serves both clips
    // so that the winner keeps facing the same way.
    const double d = std::trunc(hexaAngle(m.vectorTo(lStart)));
    logger().debug("winnerStartPosition : {}, winnerIntermPosition : {},  winnerDirection :{}",
                   wStart.toString(), m.toString(), d);
    BrellumerProxy ref = getBrellumer(InteractionRoles::WINNER);
    auto replace = ref.playAnimation(K::REPLACE);
    replace->facing(d);
    auto back = ref.moveToPoint(wEnd);
    back->duration(300);
    // The move hangs on the clip's own event, so it begins with the movement in the animation and
    // not with its first frame. It is therefore left out of the sequence below.
    replace->on(AnimationEventKey::MOVE_BEGIN).run({back});
    auto idle = ref.playAnimation(getDefaultStaticAnimation(w));
    idle->facing(d);
    return sequence({replace, idle});
}

std::shared_ptr<INodeProxy> CommonInteractionFunctions::playLoserFx(BrellumerProxy ref,
                                                                    const ParticipantData& p,
                                                                    const std::string& stunFx,
                                                                    const std::string& koFx) {
    // A wounded loser gets the same effect as one that is KO; a status of OK falls through to the
    // empty group.
    if (p.status == StatusValue::KO || !p.alive()) return group({ref.playFx(koFx, FxSlots::LEGS_BACK)});
    if (p.status == StatusValue::STUN) {
        auto fx = ref.playFx(stunFx, FxSlots::FACE);
        // The effect ends 800 ms before the stun: 3000 gives 2200.
        fx->duration(p.stunDuration - 800);
        return group({fx});
    }
    return emptyGroup();
}

std::shared_ptr<INodeProxy> CommonInteractionFunctions::setLoserStatusAnimation(const ParticipantData& p,
                                                                                BrellumerProxy ref,
                                                                                const AnimationKey& clip,
                                                                                double direction) {
    if (p.status == StatusValue::KO || !p.alive()) {
        auto play = ref.playAnimation(clip);
        // The clip is also made the static pose, so the character stays down and no return to idle
        // is scheduled.
        play->facing(direction).toStatic(clip);
        return group({play});
    }
    auto turn = ref.setDirection(direction);
    auto pose = ref.setStatic(clip);
    // The idle pose returns 1000 ms before the stun ends, so a stun of 3000 waits 2000, which is
    // 200 ms before the effect of playLoserFx ends.
    auto wait = push<WaitActionBuilder>(p.stunDuration - 1000);
    auto idle = ref.setStatic(getDefaultStaticAnimation(p));
    // Turn and pose take effect at once; only the idle pose sits behind the wait.
    return group({turn, pose, sequence({wait, idle})});
}

std::shared_ptr<INodeProxy> CommonInteractionFunctions::ballDispersionNode(const ParticipantData& p,
                                                                           BrellumerProxy ref,
                                                                           std::optional<HexPoint> cell,
                                                                           double duration) {
    // The ball scatters only from a character that holds it and only when a target cell is known.
    if (!p.hasBall || !cell) return emptyGroup();
    auto throwing = ref.throwBallAtPoint(*cell);
    throwing->duration(static_cast<std::int32_t>(duration));
    return group({throwing});
}

} // namespace brellum::resolution
