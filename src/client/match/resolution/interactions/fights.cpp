/*
 * Builds the timelines of the four fights from a fight test whose outcome is already known. Apart
 * from the dodge, which works out its own values in each of its two forms, a script's buildNodes
 * settles where the blow lands, who faces where and how the loser ends up, packs that in a Tackle
 * or a Blow and hands it to one choreography. There the labels of the fighters' clips set the
 * timing: FREEZE brings the display of both fighters, SOUND and FX their accents, and STRIKE the
 * loser's reaction, which all four scripts get from loserReaction. Random choices are drawn while
 * a script is constructed and built, so moving a draw changes what the later ones give.
 */
#include "client/match/resolution/interactions/fight_scripts.h"
#include "client/match/resolution/interactions/script_names.h"

#include <cmath>

namespace brellum::client::match::resolution {

namespace {
// Whole degrees, cut toward zero: 59.9 gives 59 and -59.9 gives -59. Facings that go straight to a
// clip without this call keep their fraction.
double truncAngle(HexPoint a, HexPoint b) {
    return std::trunc(CommonInteractionFunctions::angleBetween(a, b));
}
// Gives the base class its two roles before any member of FightFunction is set, because the
// constructor's initialisers already read winner() and loser(). The order of first and second does
// not matter for the roles; the test decides them. Both participants need a start position, since
// the constructor dereferences the two for the zoom.
CommonInteractionFunctions::Participants fighters(const ParticipantData& first, const ParticipantData& second,
                                                  const protocol::FightTest& test) {
    return {{InteractionRoles::WINNER, CommonInteractionFunctions::getWinner(first, second, test)},
            {InteractionRoles::LOSER, CommonInteractionFunctions::getLoser(first, second, test)}};
}
} // namespace

// --- The fight pattern ----------------------------------------------------------------------------

FightFunction::FightFunction(const ParticipantData& first, const ParticipantData& second,
                             const protocol::FightTest& test, ScriptRandom random)
    : CommonInteractionFunctions(fighters(first, second, test), std::move(random))
    , _winnerStrength(winner().fightScore ? winner().fightScore->inherentScore : 0)
    , _loserStrength(loser().fightScore ? loser().fightScore->inherentScore : 0)
    , _critical(test.outcome == protocol::InteractionOutcomeType::CRITICAL)
    , _zoom(
          static_cast<std::int32_t>(fightZoom(gridInterm(*first.startPosition(), *second.startPosition())))) {
}

// The damage loses its fraction here, so 3.7 is shown as 3.
std::string FightFunction::hpOnomatopoeia() const {
    const auto damage = static_cast<std::int32_t>(loser().damageTaken);
    return _critical ? hpCriticalLossFx(damage) : hpLossFx(damage);
}

// A loser that is no longer alive counts as down whatever its status says, so it gets a fall and
// not a stun clip.
bool FightFunction::down() const {
    return loser().status == StatusValue::KO || !loser().alive();
}

// True when the winner ends on the cell it started from and the loser stood two cells away. The
// blow then lands between them and the winner has to come back, which is why the sounds have a
// separate variant for it. Both positions of the winner and the loser's start must be set.
bool FightFunction::replaceCase() const {
    return *winner().startPosition() == *winner().endPosition() &&
           cellDistance(*loser().startPosition(), *winner().startPosition()) == 2;
}

// The first call draws and the later ones return the same clip, so a script can ask again without
// the loser changing its stun or the random sequence moving on.
AnimationKey FightFunction::stunClip() {
    if (!_stun) _stun = rollDice(2) == 1 ? K::ETOURDI : K::ETOURDI_BIS;
    return *_stun;
}

// Returns one group to be run on a STRIKE label: the onomatopoeia, the mark and the extras start
// together with the hit, and the status clip follows the hit in a sequence. The caller chooses
// through cutScene who throws the ball: in play this method does it, in a cut scene the caller
// must put the dispersion in the extras.
std::shared_ptr<INodeProxy> FightFunction::loserReaction(const AnimationKey& hit, const AnimationKey& status,
                                                         double facing, bool shake, Nodes extras,
                                                         bool cutScene,
                                                         std::shared_ptr<INodeProxy> alongsideHit) {
    auto loserRef = getBrellumer(InteractionRoles::LOSER);
    auto winnerRef = getBrellumer(InteractionRoles::WINNER);
    auto onomatopoeia = loserRef.addOnomatopeia(hpOnomatopoeia());
    auto mark = displayBonusMalusNode(winner(), winnerRef);
    auto hitClip = loserRef.playAnimation(hit);
    hitClip->facing(facing);
    auto loserFx = playLoserFx(loserRef, loser(), FxSprites::STUN, FxSprites::GROUND_HIT);
    // In play the ball leaves at the hit clip's own THROW_BALL label, so it flies when the clip
    // lets go of it and not as soon as the blow lands. The destination comes from the subclass
    // through extrasDispersion().
    if (!cutScene) {
        auto dispersion = ballDispersionNode(loser(), loserRef, extrasDispersion());
        hitClip->on(AnimationEventKey::THROW_BALL).run({dispersion});
        hitClip->on(AnimationEventKey::FX).run({group({loserFx, shakeCam(shake)})});
    } else {
        // No shake here: the shake argument has no effect in the cut-scene form.
        hitClip->on(AnimationEventKey::FX).run({loserFx});
    }
    auto statusNode = setLoserStatusAnimation(loser(), loserRef, status, facing);
    std::shared_ptr<INodeProxy> hitStep = hitClip;
    // A node given here shares the hit's step, so the status clip comes after both. The dodge
    // passes the loser's fall back to its cell; put among the extras, it would not hold the status
    // clip back.
    if (alongsideHit) hitStep = group({alongsideHit, hitClip});
    auto reaction = sequence({hitStep, statusNode});
    Nodes members{onomatopoeia, mark};
    members.insert(members.end(), extras.begin(), extras.end());
    members.push_back(reaction);
    return groupOf(members);
}

// --- Brawl and tackle -----------------------------------------------------------------------------

void CutSceneFightFunction::tackleInPlay(
    const std::shared_ptr<brellum::resolution::SetAnimationActionBuilder>& tackle, Tackle t,
    const char* sound, bool shake) {
    auto hitSound = playSound(AudioConfiguration::FX, sound);
    hitSound->volume(SC::VOLUME_FX_FOCUSED);
    tackle->on(AnimationEventKey::SOUND).run({hitSound});
    auto fx = t.winner.playFx(FxSprites::TACKLE, FxSlots::CUSTOM);
    tackle->on(AnimationEventKey::FX).run({fx});
    // With a duration of 0 the winner is put on the strike point at once, at the moment of the
    // blow.
    auto jump = t.winner.moveToPoint(t.strike);
    jump->duration(0);
    tackle->on(AnimationEventKey::STRIKE)
        .run({loserReaction(t.hit, t.status, t.loserFacing, shake, {jump}, false)});
    // The step back follows the whole tackle clip and not the strike, so the winner stays on the
    // strike point until its clip has ended.
    sequence({tackle, winnerReplaceNode()});
}

// Unlike the tackle in play, the winner is neither moved onto the strike point nor put back
// afterwards; t.strike is not read here.
void CutSceneFightFunction::tackleInCutScene(Tackle t, const std::string& key, const char* crowdSound) {
    auto tackle = t.winner.playAnimation(K::TACLE_CUTSCENE);
    tackle->facing(t.winnerFacing);
    tackle->on(AnimationEventKey::FREEZE)
        .run({twoPlayerCutSceneDisplayNode(t.loser, t.winner, loser(), winner(), t.loserAura, t.winnerAura,
                                           key, ScriptSounds::CUTSCENE_BRAWL, 800, crowdSound, _hasPublic)});
    // Made here because loserReaction leaves the dispersion out in its cut-scene form. As an extra
    // it starts with the strike, not on the hit clip's label.
    auto dispersion = ballDispersionNode(loser(), t.loser, _dispersion, 0);
    tackle->on(AnimationEventKey::STRIKE)
        .run({loserReaction(t.hit, t.status, t.loserFacing, false, {dispersion}, true)});
}

// --- Brawl ----------------------------------------------------------------------------------------

void BrawlFunction::buildNodes() {
    const ParticipantData& w = winner();
    const ParticipantData& l = loser();
    auto wRef = getBrellumer(InteractionRoles::WINNER);
    auto lRef = getBrellumer(InteractionRoles::LOSER);
    // A path of one cell means that the winner did not move, so the blow lands between the two
    // fighters; otherwise it lands where the winner's path ends.
    const HexPoint strike =
        w.trajectoryLength() == 1 ? gridInterm(*w.startPosition(), *l.startPosition()) : *w.endPosition();
    // The two facings are opposite views of one line: the winner looks from the strike point to
    // the loser, the loser from its cell to the strike point.
    const double fw = truncAngle(strike, *l.startPosition());
    const double fl = truncAngle(*l.startPosition(), strike);
    const bool isDown = down();
    // A brawler always takes the blow from the front here: it falls on its back when down and
    // stays on its feet, stunned, when not. The stun clip is drawn only in the second case.
    const AnimationKey hit = isDown ? K::HIT_FACE : K::HIT_DEBOUT;
    const AnimationKey status = isDown ? K::STATIC_KO_DOS : stunClip();
    const std::string wAura = gaugeFx(_winnerStrength, Element::EARTH);
    const std::string lAura = gaugeFx(_loserStrength, Element::EARTH);
    const Tackle t{wRef, lRef, strike, fw, fl, hit, status, wAura, lAura};
    if (!_cutScene)
        simpleBrawl(t, isDown);
    else
        cutSceneBrawl(t);
}

void BrawlFunction::simpleBrawl(const Tackle& t, bool loserDown) {
    const char* sound =
        loserDown ? (replaceCase() ? ScriptSounds::FIGHT_KO_BACK_REPLACE_01
                                   : ScriptSounds::FIGHT_KO_BACK_DEFAULT_02)
                  : (replaceCase() ? ScriptSounds::FIGHT_STUN_REPLACE_01 : ScriptSounds::FIGHT_STUN_01);
    auto lRef = t.loser, wRef = t.winner;
    lRef.playAnimation(K::TAMPON_FACE)->facing(t.loserFacing);
    auto tackle = wRef.playAnimation(K::TACLE_OK);
    tackle->facing(t.winnerFacing);
    // The winner comes first here, and each aura must stand in the same order as its fighter; the
    // tackle and the dodge pass the loser first.
    tackle->on(AnimationEventKey::FREEZE)
        .run({importantActionDisplayNode(ballInvolved(), ballSide(), _zoom, wRef, lRef, t.winnerAura,
                                         t.loserAura)});
    // A wounded loser does not shake the camera in a brawl.
    tackleInPlay(tackle, t, sound, ballInvolved() && loser().status == StatusValue::KO);
}

void BrawlFunction::cutSceneBrawl(const Tackle& t) {
    auto lRef = t.loser;
    lRef.playAnimation(K::TAMPON_FACE_ANTICIP)->facing(t.loserFacing);
    tackleInCutScene(t, CutSceneKeys::BRAWL, ScriptSounds::CUTSCENE_PUBLIC_03);
}

// --- Dodge ----------------------------------------------------------------------------------------

DodgeFunction::DodgeFunction(const ParticipantData& first, const ParticipantData& second,
                             const protocol::FightTest& test, bool hasPublic,
                             std::optional<HexPoint> dispersion, bool cutScene, ScriptRandom random)
    : CutSceneFightFunction(first, second, test, hasPublic, dispersion, cutScene, std::move(random)) {
    // Drawn in the constructor, so before the stun clip, which is drawn while the nodes are built.
    // The default case is the roll of 3.
    switch (rollDice(3)) {
    case 1:
        _anticipation = ScriptSounds::DODGE_ANTICIPATION_01;
        break;
    case 2:
        _anticipation = ScriptSounds::DODGE_ANTICIPATION_02;
        break;
    default:
        _anticipation = ScriptSounds::DODGE_ANTICIPATION_03;
    }
}

void DodgeFunction::buildNodes() {
    if (_cutScene)
        cutSceneDodge();
    else
        simpleDodge();
}

void DodgeFunction::anticipationSoundNode(bool ballInvolved) {
    // With the ball, the freeze plays the anticipation at full volume instead.
    if (!ballInvolved) playSound(AudioConfiguration::FX, _anticipation)->volume(SC::VOLUME_FX_UNFOCUSED);
}

// Here the loser is the attacker: it lunges halfway toward the winner, misses, and its own clip's
// STRIKE label brings its reaction. The winner's clip carries the freeze while the winner runs its
// path.
void DodgeFunction::simpleDodge() {
    const ParticipantData& w = winner();
    const ParticipantData& l = loser();
    auto wRef = getBrellumer(InteractionRoles::WINNER);
    auto lRef = getBrellumer(InteractionRoles::LOSER);
    const HexPoint middle = gridInterm(*l.startPosition(), *w.startPosition());
    // Measured from the middle, where the lunge ends, but along the same line as from the loser's
    // own cell.
    const double fl = truncAngle(middle, *w.startPosition());
    const bool isDown = down();
    const double back = isDown ? 800 : 450;
    const bool ball = l.hasBall || w.hasBall;
    // Agrees with ballSide() when exactly one of them has the ball. With no ball it gives the
    // winner's side where ballSide() gives the loser's, and the ball flag passed beside it is then
    // false.
    const std::int32_t side = l.hasBall ? l.side() : w.side();
    anticipationSoundNode(ball);
    auto dodge = wRef.playAnimation(K::ESQUIVE);
    auto dodgeFx = wRef.playFx(FxSprites::DODGE_2, FxSlots::LEGS_BACK);
    dodge->on(AnimationEventKey::FX).run({dodgeFx});
    // In these scripts FIRE goes with a fighter that dodges and EARTH with one that strikes, so
    // the dodge's winner has FIRE, while in a tackle it is the loser.
    dodge->on(AnimationEventKey::FREEZE)
        .run({importantActionDisplayNode(ball, side, _zoom, lRef, wRef,
                                         gaugeFx(_loserStrength, Element::EARTH),
                                         gaugeFx(_winnerStrength, Element::FIRE), _anticipation)});
    lRef.moveToPoint(middle)->duration(500);
    auto lunge = lRef.playAnimation(K::TAMPON_FACE);
    lunge->facing(fl);
    auto hitSound =
        playSound(AudioConfiguration::FX, isDown ? ScriptSounds::DODGE_KO : ScriptSounds::DODGE_STUN);
    hitSound->volume(SC::VOLUME_FX_FOCUSED);
    lunge->on(AnimationEventKey::SOUND).run({hitSound});
    // The lunge is cancelled, then the loser falls back to its cell while it plays its hit clip.
    auto cancel = lRef.stop();
    // Lasts 800 when the loser is down and 450 when it is stunned. It goes to loserReaction as the
    // node alongside the hit, so the loser is to be back on its cell before the status clip
    // starts.
    auto fallBack = lRef.moveToPoint(*l.startPosition());
    fallBack->duration(static_cast<std::int32_t>(back));
    auto reaction =
        loserReaction(isDown ? K::HIT_FACE : K::HIT_DEBOUT, isDown ? K::STATIC_KO_DOS : stunClip(), fl,
                      ball && isDown, {}, false, fallBack);
    lunge->on(AnimationEventKey::STRIKE).run({sequence({cancel, reaction})});
    // Puts the winner's movement at the start of the script, so that it runs under the dodge and
    // the lunge and not after them.
    at(0);
    simpleMovement(w, wRef, DODGE_DURATION);
}

void DodgeFunction::cutSceneDodge() {
    const ParticipantData& w = winner();
    const ParticipantData& l = loser();
    auto wRef = getBrellumer(InteractionRoles::WINNER);
    auto lRef = getBrellumer(InteractionRoles::LOSER);
    const double fl = truncAngle(*l.startPosition(), *w.startPosition());
    const bool isDown = down();
    lRef.playAnimation(K::TAMPON_FACE_ANTICIP)->facing(fl);
    auto dodge = wRef.playAnimation(K::ESQUIVE_CUTSCENE);
    auto dodgeFx = wRef.playFx(FxSprites::DODGE_2, FxSlots::LEGS_BACK);
    dodge->on(AnimationEventKey::FX).run({dodgeFx});
    auto scene = twoPlayerCutSceneDisplayNode(lRef, wRef, l, w, gaugeFx(_loserStrength, Element::EARTH),
                                              gaugeFx(_winnerStrength, Element::FIRE), CutSceneKeys::DODGE,
                                              ScriptSounds::CUTSCENE_DODGE, 1200,
                                              ScriptSounds::CUTSCENE_PUBLIC_01, _hasPublic);
    // The winner's path is in two parts: this one goes with the cut scene on the freeze, the other
    // starts on the strike.
    auto jump = cutSceneMovement(w, wRef);
    dodge->on(AnimationEventKey::FREEZE).run({group({scene, jump})});
    // Takes what the first part leaves of the dodge: 1000 - 360 = 640. Change either constant and
    // this share follows.
    auto last = postCutSceneMovement(w, wRef, DODGE_DURATION - BEFORE_CUT_SCENE_DURATION);
    auto dispersion = ballDispersionNode(l, lRef, _dispersion, 200);
    dodge->on(AnimationEventKey::STRIKE)
        .run({loserReaction(isDown ? K::HIT_FACE : K::HIT_DEBOUT, isDown ? K::STATIC_KO_DOS : stunClip(), fl,
                            false, {last, dispersion}, true)});
}

// --- Tackle ---------------------------------------------------------------------------------------

void TackleFunction::buildNodes() {
    const ParticipantData& w = winner();
    const ParticipantData& l = loser();
    auto wRef = getBrellumer(InteractionRoles::WINNER);
    auto lRef = getBrellumer(InteractionRoles::LOSER);
    // Compares cells where the brawl counts the path's length: a winner that moved and came back
    // to its start strikes between the two here, but on its end cell in a brawl.
    const HexPoint strike = *w.endPosition() == *w.startPosition()
                                ? gridInterm(*w.startPosition(), *l.startPosition())
                                : *w.endPosition();
    const double fw = truncAngle(strike, *l.startPosition());
    const double a = truncAngle(*l.startPosition(), strike);
    const bool isDown = down();
    // A loser that goes down keeps the direction it entered with, so the fall can be to the front
    // or to the back; one that stays up turns to the blow.
    const double fl = isDown ? l.enteringDirection : a;
    // Drawn even when the loser goes down and the clip is not used, unlike in the brawl, so a
    // tackle always spends this roll.
    const AnimationKey stun = stunClip();
    const bool replace = replaceCase();
    // How far the blow's direction is from the loser's own. A blow at 60 on a loser that entered
    // at 60 gives 0, from behind, and it falls on its face. The same blow on one that entered at
    // 240 gives -180, brought to 180, head-on, and it falls on its back. Exactly 90 or 270 counts
    // as from behind.
    const double d = toolkit::rangedDegrees(fw - l.enteringDirection);
    // The fall from behind is the default; the branches below replace it for a stun or a blow from
    // the front.
    AnimationKey hit = K::HIT_DOS, status = K::STATIC_KO_FACE;
    const char* sound =
        replace ? ScriptSounds::FIGHT_KO_FRONT_REPLACE_01 : ScriptSounds::FIGHT_KO_FRONT_DEFAULT_01;
    // Being alive is checked too, because a stunned loser that has died must fall and not stand.
    if (l.status == StatusValue::STUN && l.alive()) {
        hit = K::HIT_DEBOUT, status = stun;
        sound = replace ? ScriptSounds::FIGHT_STUN_REPLACE_01 : ScriptSounds::FIGHT_STUN_01;
    } else if (d > 90 && d < 270) {
        hit = K::HIT_FACE, status = K::STATIC_KO_DOS;
        sound = replace ? ScriptSounds::FIGHT_KO_BACK_REPLACE_01 : ScriptSounds::FIGHT_KO_BACK_DEFAULT_03;
    }
    const std::string lAura = gaugeFx(_loserStrength, Element::FIRE);
    const std::string wAura = gaugeFx(_winnerStrength, Element::EARTH);
    const Tackle t{wRef, lRef, strike, fw, fl, hit, status, wAura, lAura};
    if (!_cutScene)
        simpleTackle(t, sound, isDown);
    else
        cutSceneTackle(t);
}

void TackleFunction::simpleTackle(const Tackle& t, const char* sound, bool loserDown) {
    const ParticipantData& w = winner();
    const ParticipantData& l = loser();
    auto lRef = t.loser, wRef = t.winner;
    const std::int32_t side = l.hasBall ? l.side() : w.side();
    lRef.playAnimation(K::ESQUIVE_FAIL);
    auto tackle = wRef.playAnimation(K::TACLE_OK);
    tackle->facing(t.winnerFacing);
    tackle->on(AnimationEventKey::FREEZE)
        .run(
            {importantActionDisplayNode(ballInvolved(), side, _zoom, lRef, wRef, t.loserAura, t.winnerAura)});
    tackleInPlay(tackle, t, sound, ballInvolved() && loserDown);
}

void TackleFunction::cutSceneTackle(const Tackle& t) {
    auto lRef = t.loser;
    lRef.playAnimation(K::ESQUIVE_ANTICIP);
    tackleInCutScene(t, CutSceneKeys::TACKLE, ScriptSounds::CUTSCENE_PUBLIC_02);
}

// --- Hit and run ----------------------------------------------------------------------------------

int HitAndRunFunction::relativePosition() const {
    const ParticipantData& w = winner();
    if (w.trajectoryLength() == 1) return IS_MOTIONLESS;
    // The loser's direction against the winner's first step; cells count from 1, so cell 2 is the
    // first one entered. With a step at 0, a loser at 0 is in front, at 60 on the left, at 120,
    // 180 or 240 behind and at 300 on the right. A path of one cell has no step to compare with,
    // hence the return above.
    const double r = toolkit::rangedDegrees(angleBetween(*w.startPosition(), *loser().startPosition()) -
                                            angleBetween(*w.startPosition(), w.getNthCell(2)));
    if (r < 60 || r > 300) return IS_FRONT;
    if (r < 90) return IS_LEFT;
    if (r <= 270) return IS_BACK;
    return IS_RIGHT;
}

// The replace case goes before the position, as a winner that returns to its cell has its own
// sound whatever its first step was. Dice are rolled only where several sounds fit, so the number
// of draws depends on the branch.
std::string HitAndRunFunction::loserHitSound(int position, bool hitFromBehind) {
    const bool replace = replaceCase();
    if (!down()) {
        if (replace) return ScriptSounds::FIGHT_STUN_REPLACE_01;
        if (position == IS_BACK) return ScriptSounds::FIGHT_STUN_SHOOT_01;
        const int roll = rollDice(3);
        return roll == 1   ? ScriptSounds::FIGHT_STUN_01
               : roll == 2 ? ScriptSounds::FIGHT_STUN_02
                           : ScriptSounds::FIGHT_STUN_03;
    }
    // A blow from behind throws the loser onto its face, hence the FRONT sounds; the BACK ones
    // below go with a fall on the back.
    if (hitFromBehind) {
        if (replace) return ScriptSounds::FIGHT_KO_FRONT_REPLACE_01;
        if (position == IS_BACK) return ScriptSounds::FIGHT_KO_FRONT_SHOOT_01;
        if (position == IS_LEFT || position == IS_RIGHT) return ScriptSounds::FIGHT_KO_FRONT_RUN_02;
        return ScriptSounds::FIGHT_KO_FRONT_DEFAULT_02;
    }
    if (replace) return ScriptSounds::FIGHT_KO_BACK_REPLACE_01;
    if (position == IS_BACK) return ScriptSounds::FIGHT_KO_BACK_SHOOT_01;
    if (position == IS_LEFT || position == IS_RIGHT) {
        switch (rollDice(4)) {
        case 1:
            return ScriptSounds::FIGHT_KO_BACK_RUN_01;
        case 2:
            return ScriptSounds::FIGHT_KO_BACK_RUN_02;
        case 3:
            return ScriptSounds::FIGHT_KO_BACK_RUN_03;
        default:
            return ScriptSounds::FIGHT_KO_BACK_RUN_04;
        }
    }
    return ScriptSounds::FIGHT_KO_BACK_DEFAULT_01;
}

void HitAndRunFunction::buildNodes() {
    const ParticipantData& w = winner();
    const ParticipantData& l = loser();
    Blow blow;
    blow.middle = gridInterm(*w.startPosition(), *l.startPosition());
    const bool isDown = down();
    blow.dodging = l.isDodging();
    blow.winnerAura = gaugeFx(_winnerStrength, Element::EARTH);
    blow.loserAura = gaugeFx(_loserStrength, blow.dodging ? Element::FIRE : Element::EARTH);
    const double direction = truncAngle(blow.middle, *l.startPosition());
    // Only a dodging loser that goes down keeps its entering direction; the others face the point
    // of the blow.
    blow.facing = isDown && blow.dodging ? l.enteringDirection : truncAngle(*l.startPosition(), blow.middle);
    const double relative = toolkit::rangedDegrees(direction - blow.facing);
    // Within 90 degrees of the loser's own direction, the blow comes from behind. A blow at 60 on
    // a loser that entered at 0 gives 60 and a fall on the face; had it entered at 180, -120
    // becomes 240 and it falls on its back. A loser that was not dodging faces the blow, so it is
    // never hit from behind.
    const bool fromBehind = isDown && blow.dodging && (relative <= 90 || relative >= 270);
    blow.hit = !isDown ? K::HIT_DEBOUT : fromBehind ? K::HIT_DOS : K::HIT_FACE;
    // Must stay ahead of loserHitSound: both may draw, and swapping them would change which roll
    // each one gets.
    blow.status = !isDown ? stunClip() : fromBehind ? K::STATIC_KO_FACE : K::STATIC_KO_DOS;
    const int position = relativePosition();
    blow.sound = loserHitSound(position, fromBehind);
    blow.shake = ballInvolved() && isDown;
    blow.volume = ballInvolved() ? 1 : SC::VOLUME_FX_UNFOCUSED;
    switch (position) {
    case IS_MOTIONLESS:
        hitAndRunMotionless(blow);
        break;
    case IS_FRONT:
        hitAndRunFront(blow);
        break;
    case IS_BACK:
        hitAndRunBack(blow);
        break;
    // Left and right share one choreography, because the swipe turns to the loser by angle and
    // shows its effect on both hands.
    default:
        hitAndRunSides(blow);
    }
}

void HitAndRunFunction::loserAnimNode(const Blow& blow) {
    auto lRef = getBrellumer(InteractionRoles::LOSER);
    if (blow.dodging)
        lRef.playAnimation(K::ESQUIVE_FAIL);
    else
        lRef.playAnimation(K::TAMPON_FACE)->facing(truncAngle(*loser().startPosition(), blow.middle));
}

std::shared_ptr<INodeProxy> HitAndRunFunction::loserHitNode(const Blow& blow, Nodes extras) {
    // Hit-and-run has no cut-scene form, so the ball always leaves on the hit clip's label.
    return loserReaction(blow.hit, blow.status, blow.facing, blow.shake, std::move(extras), false);
}

std::shared_ptr<INodeProxy> HitAndRunFunction::freezeNode(const Blow& blow) {
    return importantActionDisplayNode(ballInvolved(), ballSide(), _zoom,
                                      getBrellumer(InteractionRoles::WINNER),
                                      getBrellumer(InteractionRoles::LOSER), blow.winnerAura, blow.loserAura);
}

void HitAndRunFunction::hitAndRunMotionless(const Blow& blow) {
    const ParticipantData& l = loser();
    auto wRef = getBrellumer(InteractionRoles::WINNER);
    loserAnimNode(blow);
    auto tackle = wRef.playAnimation(K::TACLE_OK);
    tackle->facing(truncAngle(blow.middle, *l.startPosition()));
    tackle->on(AnimationEventKey::FREEZE).run({freezeNode(blow)});
    auto fx = wRef.playFx(FxSprites::TACKLE, FxSlots::CUSTOM);
    tackle->on(AnimationEventKey::FX).run({fx});
    auto hitSound = playSound(AudioConfiguration::FX, blow.sound);
    tackle->on(AnimationEventKey::SOUND).run({hitSound});
    auto jump = wRef.moveToPoint(blow.middle);
    jump->duration(0);
    tackle->on(AnimationEventKey::STRIKE).run({loserHitNode(blow, {jump})});
    // The winner has no path to run here, so after its clip it is brought back from the middle
    // point it jumped to.
    sequence({tackle, winnerReplaceNode()});
}

void HitAndRunFunction::hitAndRunFront(const Blow& blow) {
    const ParticipantData& w = winner();
    const ParticipantData& l = loser();
    auto wRef = getBrellumer(InteractionRoles::WINNER);
    loserAnimNode(blow);
    auto tackle = wRef.playAnimation(K::TACLE_OK);
    tackle->facing(truncAngle(w.getNthCell(2), *l.startPosition()));
    tackle->on(AnimationEventKey::FREEZE).run({freezeNode(blow)});
    auto fx = wRef.playFx(FxSprites::TACKLE, FxSlots::CUSTOM);
    tackle->on(AnimationEventKey::FX).run({fx});
    auto hitSound = playSound(AudioConfiguration::FX, blow.sound);
    hitSound->volume(blow.volume);
    tackle->on(AnimationEventKey::SOUND).run({hitSound});
    // The strike already brings the winner to the second cell of its path, so the run below starts
    // with the third.
    auto jump = wRef.moveToPoint(w.getNthCell(2));
    jump->duration(0);
    tackle->on(AnimationEventKey::STRIKE).run({loserHitNode(blow, {jump})});
    // The rest of the path is timed from the start of the script and not from the strike label: it
    // begins at 600, whatever the clip is doing then.
    at(0);
    wait(600);
    const auto n = w.trajectoryLength();
    // With two cells the jump has already ended the path, and the division below would be by zero.
    // With four, (1000 - 600) / 2 gives 200 a cell, so cells 3 and 4 are started at 600 and 800.
    // Five cells give 133 each, 399 in all, as the fraction is dropped.
    if (n > 2) {
        const auto step =
            static_cast<std::int32_t>((HIT_AND_RUN_DURATION - 600) / static_cast<double>(n - 2));
        for (std::size_t i = 3; i <= n; ++i) {
            wRef.moveToPoint(w.getNthCell(i))->duration(step);
            // Chains the steps one after another; the last one needs nothing after it.
            if (i < n) then();
        }
    }
}

void HitAndRunFunction::hitAndRunBack(const Blow& blow) {
    const ParticipantData& w = winner();
    const ParticipantData& l = loser();
    auto wRef = getBrellumer(InteractionRoles::WINNER);
    auto lRef = getBrellumer(InteractionRoles::LOSER);
    // A dodging loser stays on its own cell, while one that attacks comes halfway to the winner,
    // to be thrown back from there on the strike.
    const HexPoint target =
        blow.dodging ? *l.startPosition() : gridInterm(*l.startPosition(), *w.startPosition());
    lRef.moveToPoint(target);
    loserAnimNode(blow);
    auto kick = wRef.playAnimation(K::TAMPON_DOS);
    // The half turn puts the winner's back to the loser, since the winner is running away from it.
    kick->facing(angleBetween(*w.startPosition(), *l.startPosition()) + 180);
    auto fx = wRef.playFx(FxSprites::HIT_N_RUN_BACK, FxSlots::CUSTOM);
    kick->on(AnimationEventKey::FX).run({fx});
    auto hitSound = playSound(AudioConfiguration::FX, blow.sound);
    kick->on(AnimationEventKey::SOUND).run({hitSound});
    auto back = lRef.moveToPoint(*l.startPosition());
    back->duration(down() ? 800 : 450);
    // The way back is an extra here, so it starts with the hit, but the status clip does not wait
    // for it as it does in the dodge.
    kick->on(AnimationEventKey::STRIKE).run({loserHitNode(blow, {back})});
    kick->on(AnimationEventKey::FREEZE).run({freezeNode(blow)});
    at(0);
    simpleMovement(w, wRef, HIT_AND_RUN_DURATION);
}

void HitAndRunFunction::hitAndRunSides(const Blow& blow) {
    const ParticipantData& w = winner();
    const ParticipantData& l = loser();
    auto wRef = getBrellumer(InteractionRoles::WINNER);
    loserAnimNode(blow);
    auto swipe = wRef.playAnimation(K::TAMPON_FACE);
    swipe->facing(angleBetween(*w.startPosition(), *l.startPosition()));
    swipe->on(AnimationEventKey::FREEZE).run({freezeNode(blow)});
    auto left = wRef.playFx(FxSprites::HIT_N_RUN_FRONT, FxSlots::LEFT_HAND);
    auto right = wRef.playFx(FxSprites::HIT_N_RUN_FRONT, FxSlots::RIGHT_HAND);
    swipe->on(AnimationEventKey::FX).run({group({left, right})});
    auto hitSound = playSound(AudioConfiguration::FX, blow.sound);
    hitSound->volume(blow.volume);
    swipe->on(AnimationEventKey::SOUND).run({hitSound});
    // No jump among the extras: the winner's movement below carries it along its path during the
    // blow.
    swipe->on(AnimationEventKey::STRIKE).run({loserHitNode(blow, {})});
    at(0);
    simpleMovement(w, wRef, HIT_AND_RUN_DURATION);
}

} // namespace brellum::client::match::resolution
