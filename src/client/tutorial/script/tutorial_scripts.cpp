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

std::shared_ptr<resolution::ScriptTreeBuilder> BaseTutorialScript::getTree() {
    buildNodes();
    buildCurrentActionBuilder();
    return static_cast<resolution::ScriptContext&>(context()).sharedTree();
}

void BaseTutorialScript::buildNodes() {
    throw resolution::IllegalOperationError("buildNodes must be overrided");
}

std::unique_ptr<resolution::BrellumerProxy> BaseTutorialScript::getBrellumer(std::int64_t id) {
    return std::make_unique<resolution::BrellumerProxy>(*this, id);
}

void BaseTutorialScript::standOn(IBrellumerReference& character, std::int32_t x, std::int32_t y) {
    character.moveToHex(x, y)->duration(0);
}

void BaseTutorialScript::stopSteps() {
    stopAllSounds(Channels::STEPS);
}

void Step0TutorialScript::buildNodes() {
    rotateCamera(270);
    zoomCamera(Constants::ZOOM_START_TURN);
    cameraFollows()->ball().velocity(resolution::Physics::DEFAULT_CAMERA_VELOCITY);
    standOn(jorrik(), -3, 6);
    jorrik().setDirection(240);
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
    for (IBrellumerReference* bystander : {&bystander1(), &bystander2(), &bystander3()})
        bystander->playAnimation(K::STATIC)->toStatic(K::STATIC);
    standOn(bystanderMervok1(), 5, 10);
    bystanderMervok1().setDirection(300);
    bystanderMervok1().playAnimation(K::MERVOK_BROUTE)->toStatic(K::MERVOK_STATIC);
    standOn(bystanderMervok2(), -4, -7);
    bystanderMervok2().setDirection(60);
    wait(2000);
    playSound(Channels::STEPS, Sounds::STEPS_01);
    firstBrellumer().moveToHex(-1, -4)->duration(2500);
    then();
    stopSteps();
    jorrik().playAnimation(K::JORRIK_YEAH)->toStatic(K::JORRIK_STATIC_YEAH);
    wait(200);
}

void Step1TutorialScript::buildNodes() {
    jorrik().playAnimation(K::JORRIK_STATIC);
    jorrik().setStatic(K::JORRIK_STATIC);
    then();
    playSound(Channels::STEPS, Sounds::STEPS_01);
    firstBrellumer().moveToHex(-1, 2)->duration(2500);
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
    sequence({first, second});
    mervok().moveToHex(3, -5)->duration(2400);
    then();
    stopSteps();
    jorrik().playAnimation(K::JORRIK_YEAH)->toStatic(K::JORRIK_STATIC_YEAH);
    wait(2100);
    end();
}

} // namespace brellum::client::tutorial
