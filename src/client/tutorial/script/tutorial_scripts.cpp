/*
 * Writes each tutorial scene as a tree of timed nodes. getTree() runs the subclass's buildNodes(),
 * then buildCurrentActionBuilder(), and hands back the tree held by the script's context. Calls
 * such as moveToHex or playAnimation describe nodes; those kept in a variable are mostly regrouped
 * with group(), sequence() or a clip's on(label).run(), which decides when they play. The numbered
 * steps form one story and share the field: Step0 places everyone, and later steps count on the
 * cells, statics and camera left by the step before. The three illustrated freezes go through
 * hookCutSceneFreeze().
 */
#include "client/tutorial/script/tutorial_scripts.h"

#include "audio/audio_controller.h"
#include "audio/script_sounds.h"
#include "client/tutorial/characters/tutorial_field_entities.h"
#include "resolution/scene/brellumer.h"
#include "resolution/scene/trajectories.h"
#include "resolution/script/errors.h"
#include "resolution/script/interaction_data.h"
#include "sprites/character.h"

namespace brellum::client::tutorial {

using resolution::IBrellumerReference;
using Ids = TutorialFieldEntitiesRepository;
using K = sprites::BrellumerAnimKeys;
using Channels = audio::AudioConfiguration;
using Sounds = audio::ScriptSounds;
using Constants = resolution::ScriptConstants;

// The order of this list is a contract with the accessors in the header, which read _characters by
// fixed index: jorrik() is 0, mervok() is 3, bystander3() is 8. Swapping two entries still
// compiles but makes an accessor drive the wrong character. Each proxy is handed *this, which is
// possible here because the ScriptBase part is built before the members.
BaseTutorialScript::BaseTutorialScript()
    : ScriptBase(std::make_shared<resolution::ScriptContext>())
    , _characters{{{*this, Ids::JORRIK},
                   {*this, Ids::FIRST_BRELLUMER},
                   {*this, Ids::SECOND_BRELLUMER},
                   {*this, Ids::MERVOK},
                   {*this, Ids::BYSTANDER_MERVOK_1},
                   {*this, Ids::BYSTANDER_MERVOK_2},
                   {*this, Ids::BYSTANDER_1},
                   {*this, Ids::BYSTANDER_2},
                   {*this, Ids::BYSTANDER_3}}} {}

// buildNodes() has to come first, since buildCurrentActionBuilder() deals with what it has
// written; some scenes, Step0 and Step5 among them, end without a then().
std::shared_ptr<resolution::ScriptTreeBuilder> BaseTutorialScript::getTree() {
    buildNodes();
    buildCurrentActionBuilder();
    // The downcast holds because the constructor gave ScriptBase a ScriptContext.
    return static_cast<resolution::ScriptContext&>(context()).sharedTree();
}

// Not pure virtual, so a scene that forgets to override it compiles and fails only when getTree()
// is called.
void BaseTutorialScript::buildNodes() {
    throw resolution::IllegalOperationError("buildNodes must be overrided");
}

// Makes a new proxy at each call, owned by the caller and separate from the nine kept in
// _characters.
std::unique_ptr<resolution::BrellumerProxy> BaseTutorialScript::getBrellumer(std::int64_t id) {
    return std::make_unique<resolution::BrellumerProxy>(*this, id);
}

// A move with a duration of 0. It sets the cell only; facing takes a separate setDirection().
void BaseTutorialScript::standOn(IBrellumerReference& character, std::int32_t x, std::int32_t y) {
    character.moveToHex(x, y)->duration(0);
}

// Acts on the whole STEPS channel, not on one sound, so it silences the runs of all the characters
// at once.
void BaseTutorialScript::stopSteps() {
    stopAllSounds(Channels::STEPS);
}

void Step0TutorialScript::buildNodes() {
    rotateCamera(270);
    zoomCamera(Constants::ZOOM_START_TURN);
    cameraFollows()->ball().velocity(resolution::Physics::DEFAULT_CAMERA_VELOCITY);
    standOn(jorrik(), -3, 6);
    jorrik().setDirection(240);
    // With no duration and fromWhereItLies(), this places the ball on (0, 3) instead of showing a
    // throw from the character's hands.
    jorrik().throwBallAtHex(0, 3)->duration(0).fromWhereItLies();
    standOn(mervok(), -9, 3);
    standOn(firstBrellumer(), 5, -10);
    firstBrellumer().playAnimation(K::STATIC_WATER)->toStatic(K::STATIC_WATER);
    firstBrellumer().setDirection(120);
    standOn(secondBrellumer(), -6, -3);
    secondBrellumer().playAnimation(K::STATIC)->toStatic(K::STATIC);
    standOn(bystander1(), -10, 7);
    bystander1().setDirection(300);
    standOn(bystander2(), -8, 10);
    bystander2().setDirection(300);
    standOn(bystander3(), -7, -1);
    bystander3().setDirection(0);
    // Pointers are used because a braced list can't hold references.
    for (IBrellumerReference* bystander : {&bystander1(), &bystander2(), &bystander3()})
        bystander->playAnimation(K::STATIC)->toStatic(K::STATIC);
    standOn(bystanderMervok1(), 5, 10);
    bystanderMervok1().setDirection(300);
    bystanderMervok1().playAnimation(K::MERVOK_BROUTE)->toStatic(K::MERVOK_STATIC);
    standOn(bystanderMervok2(), -4, -7);
    bystanderMervok2().setDirection(60);
    wait(2000);
    playSound(Channels::STEPS, Sounds::STEPS_01);
    // The cell reached here, (-1, -4), is where Step1 picks the character up for its run to (-1,
    // 2). A changed destination shifts the start of the next scene.
    firstBrellumer().moveToHex(-1, -4)->duration(2500);
    then();
    stopSteps();
    jorrik().playAnimation(K::JORRIK_YEAH)->toStatic(K::JORRIK_STATIC_YEAH);
    wait(200);
}

// Step0 left this character in the JORRIK_STATIC_YEAH pose, so both the clip and the lasting
// static are put back before the runs start.
void Step1TutorialScript::buildNodes() {
    jorrik().playAnimation(K::JORRIK_STATIC);
    jorrik().setStatic(K::JORRIK_STATIC);
    then();
    playSound(Channels::STEPS, Sounds::STEPS_01);
    firstBrellumer().moveToHex(-1, 2)->duration(2500);
    // The second run starts 500 later and lasts 2000, so it ends together with the first one: 500
    // + 2000 = 2500. Change one of the three numbers and the arrivals drift apart.
    wait(500);
    playSound(Channels::STEPS, Sounds::STEPS_02);
    mervok().moveToHex(-1, 3)->duration(2000);
    then();
    end();
}

void Step1bisTutorialScript::buildNodes() {
    playSound(Channels::STEPS, Sounds::STEPS_01);
    firstBrellumer().moveToHex(-1, 3)->duration(500);
    auto zoom = zoomCamera(Constants::ZOOM_DEFAULT);
    zoom->duration(800);
    auto take = mervok().pickupBall();
    auto face = jorrik().setDirection(300);
    auto pass = playSound(Channels::FX, Sounds::PASS_SHORT);
    pass->volume(Constants::VOLUME_FX_FOCUSED);
    auto fx = mervok().playFx(resolution::FxSprites::THROWBALL, resolution::FxSlots::FACE);
    fx->duration(400);
    auto run = mervok().moveToHex(3, 3);
    run->duration(1000);
    // These six nodes start together. The run of 1000 is the longest, so the zoom (800) and the
    // effect (400) are over before it ends.
    group({zoom, take, face, pass, fx, run});
    then();
    stopSteps();
    wait(500);
    end();
}

void Step2TutorialScript::buildNodes() {
    firstBrellumer().setDirection(300);
    wait(500);
    rotateCamera(330)->duration(300);
    wait(500);
    playSound(Channels::STEPS, Sounds::STEPS_02);
    auto first = firstBrellumer().moveToHex(3, -1);
    first->duration(1600);
    auto second = firstBrellumer().moveToHex(3, -3);
    second->duration(800);
    // The two legs would otherwise start together and pull the character towards two cells.
    // Chained, they take 1600 + 800 = 2400, the same as the other character's run below, so both
    // arrive at once.
    sequence({first, second});
    mervok().moveToHex(3, -5)->duration(2400);
    then();
    stopSteps();
    jorrik().playAnimation(K::JORRIK_YEAH)->toStatic(K::JORRIK_STATIC_YEAH);
    wait(2100);
    end();
}

} // namespace brellum::client::tutorial

namespace brellum::client::tutorial {

namespace {
using resolution::AnimationEventKey;
using resolution::FxSlots;
using resolution::FxSprites;
using resolution::INodeProxy;
using Nodes = std::vector<std::shared_ptr<INodeProxy>>;
using Keys = resolution::CutSceneKeys;

// The tutorial's own effects and the freeze's timings.
constexpr const char* CLASS_CASTER_MELOSTE = "FX_caster_meloste";
constexpr const char* CLASS_TARGET_MELOSTE = "FX_target_meloste";
constexpr const char* CUTSCENE_TUTOMERVOK = "interactions/cutscenes-illustration-tuto2.mp3";
constexpr const char* CUTSCENE_BRAWL = "interactions/cutscenes-illustration-brawl.mp3";
constexpr const char* CUTSCENE_DODGE = "interactions/cutscenes-illustration-esquive.mp3";
constexpr const char* CUTSCENE_TOUCHDOWN = "interactions/cutscenes-illustration-touchdown.mp3";
constexpr const char* FREEZE_02 = "interactions/freeze_02.mp3";
constexpr const char* FREEZE_03 = "interactions/freeze_03.mp3";
constexpr const char* PASS_LEFT = "interactions/sidepass_01.mp3";
constexpr const char* FIGHT_KO_BACK_RUN_03 = "interactions/ko_front_run_03.mp3";
constexpr const char* PASSERELLE = "passerelle";
// The first five values set the pace of hookCutSceneFreeze(), the last three that of the frozen
// throw in Step5. Both compute their waits from them, so a change to one length also moves the
// moment when the game resumes.
constexpr std::int32_t FREEZE_CUTSCENE_DURATION = 1100, FREEZE_CAMERA_ROTATION_DURATION = 500,
                       FREEZE_FX_CUTSCENE_DURATION = 800, FREEZE_COLOR_CUTSCENE_DURATION = 900,
                       FREEZE_COLOR_DELAY = 200, FREEZE_FX_DURATION = 2400, FREEZE_COLOR_DURATION = 2500,
                       FREEZE_DURATION = 2700;
} // namespace

// Builds three stages run in sequence when the clip reaches its FREEZE label: speed 0, the
// close-in group, then the group with the illustration, normal speed and the placements. Call it
// after the clip and the placements have been created. The placements play alongside the
// illustration, so the field is rearranged while the picture is up.
void BaseTutorialScript::hookCutSceneFreeze(resolution::BaseActionBuilder& clip, const CutSceneFreeze& f,
                                            const Nodes& placements) {
    auto freeze = slow(0);
    Nodes closeIn;
    // Muting keeps the step sounds running at volume 0, and the last stage sets them back to 1.
    // Stopping ends them, so the scene has to play a new step sound afterwards, as Step5 does when
    // the creature runs on.
    if (f.muteSteps)
        closeIn.push_back(setVolume(Channels::STEPS, 0));
    else
        closeIn.push_back(stopAllSounds(Channels::STEPS));
    auto sound = playSound(Channels::FX, FREEZE_02);
    sound->volume(Constants::VOLUME_FX_FOCUSED);
    closeIn.push_back(sound);
    auto zoom = zoomCamera(Constants::ZOOM_CUTSCENE_END);
    zoom->duration(FREEZE_CUTSCENE_DURATION);
    closeIn.push_back(zoom);
    auto centre = moveCameraToHex(f.cameraCell);
    // 100 shorter than its constant, 400 in all, so the camera is centred well before the zoom of
    // 1100 ends.
    centre->duration(FREEZE_CAMERA_ROTATION_DURATION - 100);
    closeIn.push_back(centre);
    // Both characters get the same treatment, an aura at the legs and a coloured light, and differ
    // only in the aura's name. These count in real time because game time stands still at speed 0.
    for (auto [who, aura] : {std::pair{&f.actor, f.actorAura}, {&f.opponent, f.opponentAura}}) {
        auto fx = who->playFx(aura, FxSlots::LEGS_FRONT);
        fx->realTime().duration(FREEZE_FX_CUTSCENE_DURATION);
        closeIn.push_back(fx);
        auto light = who->addColorFX();
        light->duration(FREEZE_COLOR_CUTSCENE_DURATION).realTime();
        closeIn.push_back(light);
    }
    // Gives 200 + 900 - 600 = 500 of real time before the movie, so it starts while the lights
    // (900) and auras (800) are still showing. An ordinary wait would depend on the stopped game
    // clock.
    auto delay = waitRealTime(FREEZE_COLOR_DELAY + FREEZE_COLOR_CUTSCENE_DURATION - 600);
    auto movie = playMovie(PASSERELLE);
    closeIn.push_back(sequence({delay, movie}));
    auto closeInGroup = groupOf(closeIn);

    Nodes illustration;
    auto cutSound = playSound(Channels::FX, f.cutSceneSound);
    cutSound->volume(Constants::VOLUME_FX_FOCUSED);
    illustration.push_back(cutSound);
    auto cut = playCutScene(f.cutScene, {f.actor, f.actor});
    cut->illustration().flip(f.mirrored);
    illustration.push_back(cut);
    illustration.push_back(zoomCamera(Constants::ZOOM_START_TURN));
    illustration.push_back(normalSpeed());
    illustration.insert(illustration.end(), placements.begin(), placements.end());
    if (f.muteSteps) illustration.push_back(setVolume(Channels::STEPS, 1));
    // moveCameraToHex() took the camera to a fixed cell, so following the ball has to be set again
    // for the play that comes next.
    auto follow = cameraFollows();
    follow->ball().velocity(resolution::Physics::DEFAULT_CAMERA_VELOCITY);
    illustration.push_back(follow);
    auto goOn = groupOf(illustration);

    clip.on(AnimationEventKey::FREEZE).run({sequence({freeze, closeInGroup, goOn})});
}

// Step2 left the camera at 330. It is set back to 270 at once, then turned to 330 over 300, so the
// turn is seen again before the tackle.
void Step3TutorialScript::buildNodes() {
    rotateCamera(270);
    jorrik().playAnimation(K::JORRIK_STATIC);
    jorrik().setStatic(K::JORRIK_STATIC);
    mervok().playAnimation(K::MERVOK_ATTACK)->facing(60);
    wait(1000);
    rotateCamera(330)->duration(300);
    wait(500);
    auto tackle = firstBrellumer().playAnimation(K::TACLE_CUTSCENE);
    tackle->facing(210);
    // The next three nodes describe the field after the tackle: ball on (6, -7), opponent on (5,
    // -2) and down. Their moves last 0 because nobody should see them happen. Without the hook
    // below they would play where they are written, ahead of the freeze.
    auto ball = firstBrellumer().throwBallAtHex(6, -7);
    ball->duration(0);
    auto knocked = mervok().moveToHex(5, -2);
    knocked->duration(0);
    auto lying = mervok().setStatic(K::MERVOK_STATIC_KO);
    hookCutSceneFreeze(*tackle,
                       {firstBrellumer(),
                        mervok(),
                        {3, -4},
                        "FX_aura_terre_3",
                        "FX_aura_feu_2",
                        true,
                        Keys::MERVOK_LOSE_TACKLE,
                        true,
                        CUTSCENE_TUTOMERVOK},
                       {ball, knocked, lying});
    at(5300);
    mervok().addOnomatopeia("FX_Small_Lose_2");
    wait(1000);
    rotateCamera(270)->duration(300);
    then();
    wait(2000);
    end();
}

void Step4TutorialScript::buildNodes() {
    playSound(Channels::STEPS, Sounds::STEPS_01);
    firstBrellumer().moveToHex(6, -6)->duration(1200);
    then();
    auto pickup = firstBrellumer().playAnimation(K::RAMASSAGE_COURSE_D);
    auto pass = playSound(Channels::FX, Sounds::PASS_SHORT);
    pass->volume(Constants::VOLUME_FX_FOCUSED);
    auto flash = firstBrellumer().playFx(FxSprites::PICKUP, FxSlots::CUSTOM);
    flash->duration(100);
    // Sound, flash and ball are tied to labels in the pick-up clip rather than to waits, so they
    // stay in step with the gesture while the run to (8, -8) goes on.
    pickup->on(AnimationEventKey::FX).run({pass, flash});
    auto take = firstBrellumer().pickupBall();
    auto cheer = jorrik().playAnimation(K::JORRIK_YEAH);
    cheer->toStatic(K::JORRIK_STATIC_YEAH);
    pickup->on(AnimationEventKey::CATCH_BALL).run({take, cheer});
    firstBrellumer().moveToHex(8, -8)->duration(1000);
    then();
    stopSteps();
    wait(500);
    playSound(Channels::STEPS, Sounds::STEPS_01);
    // (-6, -3) is the cell where Step0 placed this character, so the visible run is the second
    // leg.
    auto toStart = secondBrellumer().moveToHex(-6, -3);
    toStart->duration(250);
    auto toPlace = secondBrellumer().moveToHex(5, -3);
    toPlace->duration(2750);
    auto quiet = stopAllSounds(Channels::STEPS);
    auto ready = secondBrellumer().setStatic(K::STATIC_AIR);
    // Silence and the waiting pose are chained after the run because the main line of the scene
    // doesn't stop for it. The chain's moves take 250 + 2750 = 3000, which the waits of 1000 and
    // 2000 below cover.
    sequence({toStart, toPlace, quiet, ready});
    wait(1000);
    jorrik().playAnimation(K::JORRIK_STATIC)->toStatic(K::JORRIK_STATIC);
    wait(2000);
    end();
}

void Step5TutorialScript::buildNodes() {
    // Step3 left this character in its KO static; it has to be upright again before it runs.
    mervok().setStatic(K::MERVOK_STATIC);
    mervok().setDirection(0);
    wait(100);
    playSound(Channels::STEPS, Sounds::STEPS_02);
    firstBrellumer().moveToHex(13, -8)->duration(3500);
    secondBrellumer().moveToHex(8, -3)->duration(1000);
    auto hold = wait(300);
    auto close = mervok().moveToHex(7, -2);
    close->duration(900);
    // The chase waits 300 and runs 900 on a branch of its own, so the throw below isn't held back
    // by that wait.
    sequence({hold, close});
    auto hand = firstBrellumer().playFx(FxSprites::THROWBALL, FxSlots::LEFT_HAND);
    // Lasts 2700 + 500 = 3200 in real time, longer than the freeze, so the effect on the hand is
    // still there when play resumes.
    hand->realTime().duration(FREEZE_DURATION + 500);
    auto throwing = firstBrellumer().playAnimation(K::LANCER_GAUCHE);
    {
        auto follow = cameraFollows();
        follow->ball().velocity(resolution::Physics::DEFAULT_CAMERA_VELOCITY - 20);
        auto zoom = zoomCamera(Constants::ZOOM_DEFAULT);
        zoom->duration(200);
        auto flight = firstBrellumer().throwBallAtHex(8, -3);
        // The flight is timed against the catching clip, which starts 600 after the throwing one.
        // Counting from the throw's start, the ball leaves at PASS_BALL_DELAY and arrives at 600 +
        // RECEIVE_BALL_DELAY, and the difference is this duration. The 600 must match the
        // wait(600) before the reception.
        flight->startingHeight(Constants::HEIGHT_THROWER_SIDE)
            .arrivalHeight(Constants::HEIGHT_RECEIVER)
            .duration(600 - Constants::PASS_BALL_DELAY + Constants::RECEIVE_BALL_DELAY);
        throwing->on(AnimationEventKey::THROW_BALL).run({follow, zoom, flight});
    }
    {
        auto freeze = slow(0);
        // Muted rather than stopped, because the runs go on after the freeze and their steps must
        // be heard again.
        auto mute = setVolume(Channels::STEPS, 0);
        auto sound = playSound(Channels::FX, FREEZE_03);
        sound->volume(Constants::VOLUME_FX_FOCUSED);
        auto zoom = zoomCamera(35);
        zoom->duration(500);
        auto centre = moveCameraToHex({9, -6});
        centre->duration(400);
        auto thrower = firstBrellumer().playFx("FX_aura_air_3", FxSlots::LEGS_FRONT);
        thrower->realTime().duration(FREEZE_FX_DURATION);
        auto receiver = secondBrellumer().playFx("FX_aura_air_2", FxSlots::LEGS_FRONT);
        receiver->realTime().duration(FREEZE_FX_DURATION);
        auto lightThrower = firstBrellumer().addColorFX();
        lightThrower->duration(FREEZE_COLOR_DURATION).realTime();
        auto lightReceiver = secondBrellumer().addColorFX();
        lightReceiver->duration(FREEZE_COLOR_DURATION).realTime();
        // Real-time waits are needed to get out of speed 0. Held for 2500 - 50 = 2450, plus the
        // beat of 50, the freeze ends at 2500, just as the lights go out; the auras, at 2400, fade
        // slightly earlier. The pass sound starts 50 before the speed returns.
        auto held = waitRealTime(FREEZE_COLOR_DURATION - 50);
        auto side = playSound(Channels::FX, PASS_LEFT);
        side->volume(Constants::VOLUME_FX_FOCUSED);
        auto beat = waitRealTime(50);
        auto release = group({side, beat});
        auto resume = normalSpeed();
        auto unmute = setVolume(Channels::STEPS, 1);
        auto after = sequence({held, release, resume, unmute});
        auto frozen =
            group({mute, sound, zoom, centre, thrower, receiver, lightThrower, lightReceiver, after});
        // slow(0) comes first in the sequence, so the game has stopped before the close-in starts.
        throwing->on(AnimationEventKey::FREEZE).run({sequence({freeze, frozen})});
    }
    wait(600);
    auto catching = secondBrellumer().playAnimation(K::RECEPTION);
    auto take = secondBrellumer().pickupBall();
    // The ball changes hands on the clip's CATCH_BALL label, the moment the flight above is
    // computed for.
    catching->on(AnimationEventKey::CATCH_BALL).run({take});
    auto flash = secondBrellumer().playFx(FxSprites::THROWBALL, FxSlots::LEFT_HAND);
    flash->duration(600);
    catching->on(AnimationEventKey::FX).run({flash});
    wait(800);
    rotateCamera(210)->duration(300);
    wait(200);
    playSound(Channels::STEPS, Sounds::STEPS_01);
    mervok().playAnimation(K::MERVOK_ATTACK)->facing(300);
    auto tackle = secondBrellumer().playAnimation(K::TACLE_CUTSCENE);
    tackle->facing(120);
    // After the brawl the ball lies on (16, -7), where Step6 has it picked up, and the winner
    // stands on (10, -5), from where it runs on to (12, -7).
    auto ball = secondBrellumer().throwBallAtHex(16, -7);
    ball->duration(0);
    auto pushed = mervok().moveToHex(10, -5);
    pushed->duration(0);
    auto down = secondBrellumer().setStatic(K::STATIC_KO_FACE);
    hookCutSceneFreeze(*tackle,
                       {secondBrellumer(),
                        mervok(),
                        {8, -3},
                        "FX_aura_terre_1",
                        "FX_aura_terre_3",
                        false,
                        Keys::MERVOK_WIN_BRAWL,
                        false,
                        CUTSCENE_BRAWL},
                       {ball, pushed, down});
    wait(3800);
    secondBrellumer().addOnomatopeia("FX_Small_Lose_3");
    // The freeze above stopped the step sounds instead of muting them, so this run needs a new
    // one.
    playSound(Channels::STEPS, Sounds::STEPS_01);
    mervok().moveToHex(12, -7)->duration(700);
    then();
    firstBrellumer().playAnimation(K::TAMPON_FACE)->facing(120);
    stopSteps();
    auto strike = mervok().playAnimation(K::MERVOK_ATTACK);
    strike->facing(300);
    auto crack = playSound(Channels::FX, FIGHT_KO_BACK_RUN_03);
    auto hit = firstBrellumer().playAnimation(K::HIT_FACE);
    hit->facing(120).toStatic(K::STATIC_KO_DOS);
    auto ground = firstBrellumer().playFx(FxSprites::GROUND_HIT, FxSlots::LEGS_FRONT);
    ground->duration(100);
    auto ouch = firstBrellumer().addOnomatopeia("FX_Big_Lose_4");
    // The knock-down is a chain of labels: STRIKE in the attacker's clip starts the crack and the
    // hit, and FX in the hit clip starts the ground effect and the onomatopoeia. Changing the
    // attack clip therefore moves the whole chain.
    hit->on(AnimationEventKey::FX).run({ground, ouch});
    strike->on(AnimationEventKey::STRIKE).run({crack, hit});
}

void Step6tutorialScript::buildNodes() {
    rotateCamera(270);
    cameraFollows()->ball().velocity(resolution::Physics::DEFAULT_CAMERA_VELOCITY);
    firstBrellumer().setDirection(0);
    wait(100);
    // Rises from the STATIC_KO_DOS pose in which the knock-down at the end of Step5 leaves the
    // character.
    firstBrellumer().playAnimation(K::RELEVER_DOS)->toStatic(K::STATIC_FIRE);
    wait(1000);
    rotateCamera(210)->duration(300);
    wait(300);
    mervok().playAnimation(K::MERVOK_ATTACK)->facing(300);
    auto dodge = firstBrellumer().playAnimation(K::ESQUIVE_CUTSCENE);
    dodge->facing(0);
    // The only placement of this freeze. The ball isn't moved, so it stays on (16, -7) for the
    // pick-up further down.
    auto beaten = mervok().setStatic(K::MERVOK_STATIC_KO);
    hookCutSceneFreeze(*dodge,
                       {firstBrellumer(),
                        mervok(),
                        {13, -8},
                        "FX_aura_feu_3",
                        "FX_aura_terre_2",
                        true,
                        Keys::MERVOK_LOSE_DODGE,
                        false,
                        CUTSCENE_DODGE},
                       {beaten});
    wait(3500);
    mervok().addOnomatopeia("FX_Small_Lose_2");
    playSound(Channels::STEPS, Sounds::STEPS_01);
    // The run passes the ball on its way, and the pick-up clip starts 1500 into it. The waits add
    // up to 1500 + 2400 = 3900, so the steps stop and the touchdown illustration starts 100 before
    // the run of 4000 ends.
    firstBrellumer().moveToHex(20, -8)->duration(4000);
    wait(1500);
    auto pickup = firstBrellumer().playAnimation(K::RAMASSAGE_COURSE_G);
    auto pass = playSound(Channels::FX, Sounds::PASS_SHORT);
    pass->volume(Constants::VOLUME_FX_FOCUSED);
    auto flash = firstBrellumer().playFx(FxSprites::PICKUP, FxSlots::CUSTOM);
    flash->duration(100);
    pickup->on(AnimationEventKey::FX).run({pass, flash});
    auto take = firstBrellumer().pickupBall();
    pickup->on(AnimationEventKey::CATCH_BALL).run({take});
    wait(2400);
    stopSteps();
    playSound(Channels::FX, CUTSCENE_TOUCHDOWN)->volume(Constants::VOLUME_FX_FOCUSED);
    playCutScene(Keys::TOUCHDOWN, {firstBrellumer()})->illustration().flip(false);
    then();
    end();
}

void ClassSpellScript::buildNodes() {
    rotateCamera(270);
    cameraAt(1000, 0);
    zoomCamera(Constants::ZOOM_START_TURN);
    jorrik().playAnimation(K::JORRIK_STATIC)->toStatic(K::JORRIK_STATIC);
    wait(500);
    jorrik().playAnimation(K::JORRIK_YEAH)->toStatic(K::JORRIK_STATIC_YEAH);
    jorrik().playFx(CLASS_CASTER_MELOSTE, FxSlots::LEGS_FRONT)->duration(100);
    auto light = jorrik().addColorFX();
    light->duration(2000);
    auto idle = jorrik().setStatic(K::STATIC);
    sequence({light, idle});
    then();
    auto target = mervok().addColorFX();
    // Not a length: the light is put out by removeColorFX() later in the same sequence, so the two
    // calls belong together.
    target->duration(-1);
    auto spell = mervok().playFx(CLASS_TARGET_MELOSTE, FxSlots::LEGS_FRONT);
    spell->duration(100);
    auto unlit = mervok().removeColorFX();
    auto gain = mervok().addOnomatopeia("FX_Small_Gain_2");
    sequence({target, spell, unlit, gain});
}

void HelloTutorialScript::buildNodes() {
    rotateCamera(270);
    zoomCamera(Constants::ZOOM_START_TURN);
    wait(1000);
    // The four runs start together and last 3000 each, so then() is reached when all have arrived.
    jorrik().moveToHex(-3, 6)->duration(3000);
    mervok().moveToHex(-7, 0)->duration(3000);
    firstBrellumer().moveToHex(6, -4)->duration(3000);
    secondBrellumer().moveToHex(1, -7)->duration(3000);
    then();
    wait(1000);
}

void OhLaBaleineScript::buildNodes() {
    rotateCamera(270);
    zoomCamera(Constants::ZOOM_START_TURN);
    // Follows a character by id, unlike the numbered steps, whose camera follows the ball.
    cameraFollows()->brellumer(firstBrellumer().id()).velocity(resolution::Physics::DEFAULT_CAMERA_VELOCITY);
    zoomCamera(40)->duration(1000);
    firstBrellumer().moveToHex(11, -4)->duration(3000);
    then();
    wait(2000);
}

void MervokScript::buildNodes() {
    cameraFollows()->brellumer(mervok().id()).velocity(10000);
    zoomCamera(60)->duration(3000);
    elevateCameraTo(20)->duration(3000);
    auto graze = mervok().playAnimation(K::MERVOK_BROUTE);
    graze->facing(300);
    auto away = mervok().moveToHex(-4, 0);
    // A velocity instead of a duration, so the time taken depends on the distance. That is why the
    // actions are chained in a sequence and not spaced with fixed waits.
    away->velocity(resolution::Physics::DEFAULT_VELOCITY);
    auto again = mervok().playAnimation(K::MERVOK_BROUTE);
    again->facing(300);
    auto further = mervok().moveToHex(-10, 0);
    further->velocity(resolution::Physics::DEFAULT_VELOCITY);
    auto twice = mervok().playAnimation(K::MERVOK_BROUTE);
    twice->facing(300).times(2);
    // The closing wait is created inside the list, so it counts from the end of the last clip. The
    // zoom and the elevation stay outside and play over the start of the sequence.
    sequence({graze, away, again, further, twice, wait(2000)});
}

} // namespace brellum::client::tutorial
