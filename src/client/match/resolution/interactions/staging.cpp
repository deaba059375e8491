/*
 * Builds the nodes of the scripts that surround a turn's interactions. Scripts about one character
 * read its data with getData() and act on it through getBrellumer(), both keyed by
 * ONLY_PARTICIPANT, while the targets of class orders are reached by id. Calls to then(), wait()
 * and at() separate the phases of a script, and sequence() chains chosen nodes. Effects that must
 * follow an animation's own timing hang on its events instead.
 */
#include "client/match/resolution/interactions/staging.h"
#include "client/match/resolution/interactions/script_names.h"

#include "client/i18n/lang_constants.h"

namespace brellum::client::match::resolution {

void PlayAmbianceFunction::buildNodes() {
    // The loop has no end of its own: the turn's end node stops the AMBIANT channel.
    playSound(AudioConfiguration::AMBIANT, _track)->infiniteLoop();
}

void CameraSetupFunction::buildNodes() {
    cameraAt(0, 0);
    rotateCamera(270);
    elevateCameraTo(30);
    zoomCamera(_zoom);
    moveSceneViewByFromCenter(0, 0, 0);
}

void CameraZoomFunction::buildNodes() {
    zoomCamera(SC::ZOOM_START_TURN)->duration(SC::SETUP_CAMERA_ZOOM_DURATION);
    cameraFollows()->ball();
}

// The aura's strength is settled here from the elements of the main order: none gives 5, two give
// 55, four give 105.
BrellumerSetupFunction::BrellumerSetupFunction(const ParticipantData& p, ScriptRandom random)
    : NamedScript(only(p), std::move(random))
    , _strength(25 * p.getElementCount(p.mainOrder()) + 5) {}

void BrellumerSetupFunction::buildNodes() {
    const ParticipantData& p = getData(InteractionRoles::ONLY_PARTICIPANT);
    auto ref = getBrellumer(InteractionRoles::ONLY_PARTICIPANT);
    const auto rest = getDefaultStaticAnimation(p);
    const std::string aura = gaugeFx(_strength, p.mainOrder());
    if (p.hasBall) ref.pickupBall();
    const bool hasOrders = p.base().getOrderCount() > 0;
    // The start position is dereferenced untested, so the participant must have one.
    ref.moveToPoint(*p.startPosition())->duration(0);
    ref.setDirection(defaultDirection(p.side()));
    if (p.status == StatusValue::OK) {
        ref.playAnimation(rest)->toStatic(rest);
        if (hasOrders) ref.playFx(aura, FxSlots::LEGS_FRONT)->duration(SC::SETUP_AURA_DURATION);
        return;
    }
    // One draw settles the side the character lies on, and the same answer picks the matching
    // get-up animation below. Characters with status OK have returned by now and use up no draw.
    const bool onBack = rollDice(2) == 1;
    const auto pose = onBack ? K::STATIC_KO_DOS : K::STATIC_KO_FACE;
    ref.playAnimation(pose)->toStatic(pose);
    // Lying characters stay down unless they are KO and hold a WATER order.
    if (p.status != StatusValue::KO || !p.base().hasOrder(Element::WATER)) return;
    at(GET_UP_DELAY);
    ref.playAnimation(onBack ? K::RELEVER_DOS : K::RELEVER)->toStatic(rest);
    at(GET_UP_DELAY + 250);
    // Starts at 1750 and is shortened by the same 1750, so it ends together with the aura of the
    // characters who stood from the start. It needs no hasOrders test, since a WATER order is
    // already known.
    ref.playFx(aura, FxSlots::LEGS_FRONT)->duration(SC::SETUP_AURA_DURATION - GET_UP_DELAY - 250);
}

namespace {
// Class numbers start at 1, hence the index c - 1: class 3 gives
// "interactions/caster_meloste.mp3". A number outside 1 to 14 gives an empty string; the bound
// must follow the table's length.
std::string casterSound(std::int32_t c) {
    static const char* NAMES[] = {"talven",  "quirran", "meloste", "dorvik",  "bastel", "grundar", "tamrive",
                                  "brumlok", "skellin", "havrok",  "verdell", "nyxel",  "pellias", "orvane"};
    if (c < 1 || c > 14) return {};
    return std::string("interactions/caster_") + NAMES[c - 1] + ".mp3";
}
// Same numbering as casterSound(). Classes 2 and 14 have an empty entry, caught by the test on its
// first character, so that no path is made from an empty name.
std::string targetSound(std::int32_t c) {
    static const char* NAMES[] = {"bonus_target_talven",  "",
                                  "bonus_target_meloste", "malus_target_dorvik",
                                  "bonus_target_bastel",  "bonus_target_grundar",
                                  "malus_target_tamrive", "malus_target_brumlok",
                                  "malus_target_skellin", "bonus_target_havrok",
                                  "bonus_target_verdell", "bonus_target_nyxel",
                                  "bonus_target_pellias", ""};
    if (c < 1 || c > 14 || !*NAMES[c - 1]) return {};
    return std::string("interactions/") + NAMES[c - 1] + ".mp3";
}
constexpr std::int32_t QUIRRAN = 2, MELOSTE = 3, ORVANE = 14;
} // namespace

void ClassOrderBuffFunction::buildNodes() {
    auto caster = getBrellumer(InteractionRoles::ONLY_PARTICIPANT);
    const std::string casterFx = FxSprites::classCaster(_class);
    // A masked ORVANE changes skin, mask 1 giving skin 14, and is done: targets are ignored.
    // Without a mask it takes the common path below, with no target sound.
    if (_class == ORVANE && _mask) {
        playSound(AudioConfiguration::FX, casterSound(_class));
        caster.changeClassSkin(13 + *_mask);
        // With duration -1 the highlight has no end of its own; removeColorFX() after then() takes
        // it off.
        caster.addColorFX()->duration(-1);
        caster.playFx(casterFx, FxSlots::FACE);
        then();
        caster.removeColorFX();
        return;
    }
    const std::uint32_t slot = _class == MELOSTE ? FxSlots::LEGS_FRONT : FxSlots::FACE;
    std::string targetFx = FxSprites::classTarget(_class);
    // A class without a target effect gets the EMPTY one, so that the on, fx, off chain of a
    // target still has its middle node.
    if (targetFx.empty()) targetFx = FxSprites::EMPTY;
    playSound(AudioConfiguration::FX, casterSound(_class));
    auto berzerk = caster.playAnimation(K::BERZERK);
    berzerk->toStatic(K::STATIC_BERZERK);
    auto castFx = caster.playFx(casterFx, slot);
    sequence({berzerk, castFx});
    auto highlight = caster.addColorFX();
    highlight->duration(DISPLAY_SPELL_DELAY);
    then();
    caster.setStatic(K::STATIC_FIRE);
    if (_class != QUIRRAN && _class != ORVANE && !_targets.empty())
        playSound(AudioConfiguration::FX, targetSound(_class));
    std::shared_ptr<brellum::resolution::INodeProxy> lastTarget;
    for (const auto& target : _targets) {
        auto ref = getBrellumerReference(*target.brellumerId);
        auto on = ref.addColorFX();
        on->duration(-1);
        auto fx = ref.playFx(targetFx, slot);
        auto off = ref.removeColorFX();
        lastTarget = sequence({on, fx, off});
    }
    // Without targets there is no chain to follow, so no new phase is opened.
    if (lastTarget) then();
    // Hit points are shown just for targets with a delta other than zero. The pre-resolution delta
    // belongs here; ClassOrderDebuffFunction shows the post-resolution one.
    for (const auto& target : _targets)
        if (target.preResolutionHitPointsDelta && *target.preResolutionHitPointsDelta != 0)
            getBrellumerReference(*target.brellumerId)
                .addOnomatopeia(getHpFxByDelta(*target.preResolutionHitPointsDelta));
    wait(DISPLAY_SPELL_DELAY);
}

// The wait comes even when no target has a delta, so each class order lengthens the turn's end by
// 2000.
void ClassOrderDebuffFunction::buildNodes() {
    for (const auto& target : _targets)
        if (target.postResolutionHitPointsDelta && *target.postResolutionHitPointsDelta != 0)
            getBrellumerReference(*target.brellumerId)
                .addOnomatopeia(getHpFxByDelta(*target.postResolutionHitPointsDelta));
    wait(ClassOrderBuffFunction::DISPLAY_SPELL_DELAY);
}

void PeriodFunction::buildNodes() {
    std::string clip, title;
    const auto remaining = _period.remainingPeriodTurns;
    // The cases with a screen must be those that PeriodFunction::showsScreen() accepts, because
    // the end node leaves out its ClosingAction on that answer. Two of them share a clip and
    // differ by title.
    switch (_period.status) {
    case protocol::PeriodStatus::PRE_HALF_TIME:
        clip = "Illustration_Pre_mi_Temps";
        title = _translator.getEnumTranslation(i18n::LangConstants::PERIOD_PRE_HALF_TIME_TITLE, _periodCount,
                                               remaining);
        break;
    case protocol::PeriodStatus::HALF_TIME:
        clip = "Illustration_Mi_Temps";
        title = _translator.getEnumTranslation(i18n::LangConstants::PERIOD_HALF_TIME_TITLE, _periodCount,
                                               remaining);
        break;
    case protocol::PeriodStatus::PRE_MATCH_END:
        clip = "Illustration_Pre_mi_Temps";
        title = _translator.getText(i18n::LangConstants::PERIOD_PRE_MATCH_END_TITLE, remaining);
        break;
    default:
        // No screen for a status the game does not know: it would wait on a clip that is not there.
        logger().error("Unknown period status {}: no period screen", static_cast<int>(_period.status));
        return;
    }
    zoomCamera(_zoom)->duration(400);
    then();
    playSound(AudioConfiguration::UI_EVENT, ScriptSounds::POMPOM);
    playPeriod(clip, title, _color)->random(randomSource());
}

// The bands are 1, 2 to 3, 4 to 5, and 6 or more. The null result for 0 tells buildNodes() to fade
// the steps out.
const char* StepsSoundFunction::soundFor(std::int32_t count) {
    if (count <= 0) return nullptr;
    if (count == 1) return ScriptSounds::STEPS_01;
    if (count <= 3) return ScriptSounds::STEPS_02;
    if (count <= 5) return ScriptSounds::STEPS_03;
    return ScriptSounds::STEPS_04;
}

void StepsSoundFunction::buildNodes() {
    for (const auto& run : _runs) {
        // Start ticks count from the beginning of the turn, so a run waits for its own tick and
        // not for the run before it: tick 30 at 50 ms per tick waits 1500 ms. The product is taken
        // in 64 bits before it is narrowed.
        auto pause = push<brellum::resolution::WaitActionBuilder>(
            static_cast<std::int32_t>(static_cast<std::int64_t>(run.startTick) * _msPerTick));
        std::shared_ptr<brellum::resolution::INodeProxy> change;
        if (auto sound = soundFor(run.brellumerCount))
            change = playSound(AudioConfiguration::STEPS, sound);
        else
            change = [&] {
                auto stop = stopAllSounds(AudioConfiguration::STEPS);
                stop->fadeFor(500);
                return stop;
            }();
        sequence({pause, change});
    }
}

void MovementFailFunction::buildNodes() {
    const ParticipantData& p = getData(InteractionRoles::ONLY_PARTICIPANT);
    auto ref = getBrellumer(InteractionRoles::ONLY_PARTICIPANT);
    ref.playFx(FxSprites::MISS, FxSlots::FACE)->duration(2000);
    auto hit = ref.playAnimation(K::HIT_DOS);
    auto dispersion = ballDispersionNode(p, ref, _dispersion);
    // The ball leaves when the hit animation fires THROW_BALL, and the impact effects start on its
    // FX event; neither is part of the hit, lie sequence at the end.
    hit->on(brellum::resolution::AnimationEventKey::THROW_BALL).run({dispersion});
    auto standUp = ref.playFx(FxSprites::STAND_UP, FxSlots::LEGS_BACK);
    auto ground = ref.playFx(FxSprites::GROUND_HIT, FxSlots::LEGS_FRONT);
    auto shake = shakeCam(p.hasBall);
    hit->on(brellum::resolution::AnimationEventKey::FX).run({group({standUp, ground, shake})});
    auto lie = ref.playAnimation(K::STATIC_KO_FACE);
    lie->toStatic(K::STATIC_KO_FACE);
    sequence({hit, lie});
}

void DeathFunction::buildNodes() {
    const ParticipantData& p = getData(InteractionRoles::ONLY_PARTICIPANT);
    // A living participant leaves the script empty.
    if (p.alive()) return;
    auto ref = getBrellumer(InteractionRoles::ONLY_PARTICIPANT);
    ref.playFx(FxSprites::KO, FxSlots::LEGS_FRONT);
    // Lets the KO effect run for 360 before the character's picture is replaced; the same key is
    // then its static pose, so the old picture does not return.
    wait(360);
    ref.playAnimation(K::STATIC_VIDE)->toStatic(K::STATIC_VIDE);
}

} // namespace brellum::client::match::resolution
