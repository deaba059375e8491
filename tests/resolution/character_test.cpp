/*
 * Plays script actions against a real scene model behind a fake controller, and checks where
 * characters and ball end up and which notices were raised. An action is built, executed on the
 * scene and then carried on by ticks of explicit time, and ReferenceScript does the same for a
 * whole script through a runner. The first two tests use a character without a scene, and the last
 * one checks plain functions at the edges of their ranges.
 */
#include "fakes.h"
#include "resolution/scene/character.h"
#include "resolution/scene/scene_model.h"
#include "resolution/script/character_actions.h"
#include "resolution/script/interaction_functions.h"
#include "resolution/script/runner.h"
#include "scene_fakes.h"

#include <gtest/gtest.h>

namespace brellum::resolution {
namespace {

using K = sprites::BrellumerAnimKeys;

/// A fake controller with a real scene model behind it.
struct Scene : testing::FakeSceneController {
    Scene()
        : factory(
              [](std::shared_ptr<IBrellumerSprite> s, const BrellumTeam& t) -> std::shared_ptr<IBrellumer> {
                  return std::make_shared<Brellumer>(std::move(s), t);
              },
              [](std::int32_t start) -> std::shared_ptr<IFrameController> {
                  return std::make_shared<DurationFrameController>(start, 100, false);
              })
        , camera()
        , controller(camera)
        , scene(factory, controller) {}
    SceneModel& model() override { return scene; }
    // Steps the controller first and the scene model second, so a movement that an action starts
    // at this time is already known when the model is updated.
    void tick(std::int32_t t) {
        step(t);
        scene.update(t, t);
    }
    // The order of these members is the order of construction: the controller takes the camera,
    // and the scene takes the factory and the controller.
    MobileFactory factory;
    BrellumCamera camera;
    BrellumCameraController controller;
    SceneModel scene;
};

TEST(SceneCharacter, ClipsFallBackToTheIdleClipWhenTheirLoopsArePlayed) {
    Brellumer c(nullptr, BrellumTeam::BLUE);
    std::vector<std::string> log;
    auto done = c.on(AnimationDoneEvent::ANIMATION_DONE, [&](platform::Event& e) {
        log.push_back(static_cast<AnimationDoneEvent&>(e).animationKey.value());
    });
    c.setAnimation(K::TACLE_OK, std::make_shared<AnimationRepeat>(1));
    EXPECT_EQ(c.animation(), K::TACLE_OK);
    // Drops what the change to the tackle clip raised, leaving the notices of its end alone.
    log.clear();
    c.onAnimationReachesEndFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"AnimTacleOk", "AnimTacleOk"}));
    EXPECT_EQ(c.animation(), K::DEFAULT);
    // A clip that the art lacks counts as played rather than holding its waiters.
    c.setAnimation(K::HIT_DOS, std::make_shared<AnimationRepeat>(2));
    // Two loops were asked for and none was played, yet one report is enough to return to the idle
    // clip.
    c.onAnimationMissing();
    EXPECT_EQ(c.animation(), K::DEFAULT);
    EXPECT_THROW(c.setDirection(std::nan("")), ArgumentError);
}

TEST(SceneCharacter, AJumpEndsTheMovementInProgress) {
    Brellumer c(nullptr, BrellumTeam::RED);
    int arrivals = 0;
    auto arrived = c.on(DestinationReachedEvent::DESTINATION_REACHED, [&](platform::Event&) { ++arrivals; });
    c.moveTo(0, {1000, 0, 0}, 30);
    EXPECT_TRUE(c.moving());
    c.moveToDuration(100, {0, 500, 0}, 0);
    EXPECT_FALSE(c.moving()) << "a stale movement would pull it away again";
    // Well past 1360 ms, when the first movement would have arrived (34 steps of 40 ms).
    c.update(2000, 2000);
    EXPECT_EQ(c.position(), (Point3{0, 500, 0}));
    // The jump counts as an arrival, and the movement it ended adds none of its own.
    EXPECT_EQ(arrivals, 1);
}

TEST(CharacterActions, MovesTakeFortyMillisecondsAStepOfVelocity) {
    Scene s;
    auto c = s.scene.addBrellumer(1, nullptr, BrellumTeam::BLUE);
    MoveBrellumerToActionBuilder builder(1, toolkit::hexaToOrtho(1, 0));
    auto action = builder.build();
    int ended = 0;
    action->setEventCallback([&](const ActionEventKey& k, IAction&) { ended += k == ActionEventKey::END; });
    action->execute(s);
    // 173.2 / 30 is 5.8, rounded up to 6 steps, so the end is due at 240 and not before.
    s.tick(200);
    EXPECT_EQ(ended, 0);
    s.tick(240);
    EXPECT_EQ(ended, 1) << "one cell, 173.2 units, at 30 a step: 6 steps";
    // A move is given either a duration or a velocity, and asking for both is refused.
    EXPECT_THROW(MoveBrellumerToActionBuilder(1, {}).duration(5).velocity(3), IllegalOperationError);
}

TEST(CharacterActions, AnAnimationRelaysItsLabelsOnceWhileItPlays) {
    Scene s;
    auto c = s.scene.addBrellumer(1, nullptr, BrellumTeam::BLUE);
    SetAnimationAction action(1, K::TACLE_OK, 1, 90);
    // Names a label the action is to pass on to its callback.
    action.addActionKey(AnimationEventKey::STRIKE);
    std::vector<std::string> raised;
    action.setEventCallback([&](const ActionEventKey& k, IAction&) { raised.push_back(k.id()); });
    // A shared pointer to an object on the stack: its empty deleter leaves the action for the test
    // to destroy.
    auto keep = std::shared_ptr<SetAnimationAction>(&action, [](auto*) {});
    action.execute(s);
    EXPECT_EQ(c->forcedDirection(), 90);
    // A new key object with the same text as STRIKE, so labels are matched by their text and not
    // by their address.
    auto strike = std::make_shared<AnimationEventKey>("Strike");
    c->onAnimationEventKey(strike);
    c->onAnimationEventKey(strike);
    // Ends the action. The same label sent afterwards must not be passed on.
    c->onAnimationReachesEndFrame();
    c->onAnimationEventKey(strike);
    EXPECT_EQ(raised, (std::vector<std::string>{"Strike", ActionEventKey::END.id()}));
    // NaN stands for no forced direction: the 90 lasts only as long as the action.
    EXPECT_TRUE(std::isnan(c->forcedDirection()));
}

TEST(CharacterActions, ThrowsAndPassesMoveTheBall) {
    Scene s;
    auto thrower = s.scene.addBrellumer(1, nullptr, BrellumTeam::BLUE);
    auto receiver = s.scene.addBrellumer(2, nullptr, BrellumTeam::RED);
    receiver->setPosition({500, 0, 0});
    s.scene.ball().setHolder(thrower);
    // With no duration the ball is released and lands within execute, so no tick is needed.
    auto instant = ThrowBallActionBuilder(1, {300, 0, 0}).duration(0).build();
    instant->execute(s);
    EXPECT_FALSE(s.scene.ball().isHeld());
    EXPECT_EQ(s.scene.ball().position(), (Point3{300, 0, 0}));
    // The angle is held below the vertical: 120 is stored as 89.
    EXPECT_EQ(ThrowBallActionBuilder(1, {}).atAngle(120).build()->toString().find("_angle:89") !=
                  std::string::npos,
              true);
    auto pass = PassBallActionBuilder(1, 2).build();
    pass->execute(s);
    // Ticks of 20 ms, with ample time for the pass to cross the 500 units to the receiver.
    for (std::int32_t t = 20; t < 2000; t += 20)
        s.tick(t);
    EXPECT_EQ(s.scene.ball().holder(), receiver);
}

// A script of plain authoring calls on character references, played on the scene to its end.
class ReferenceScript : public ScriptBase {
public:
    ReferenceScript()
        : ScriptBase(std::make_shared<ScriptContext>()) {}
    void play(Scene& s, const std::function<void(ReferenceScript&)>& calls) {
        calls(*this);
        // The last call of a script has no then after it, so its builder is still open and has to
        // be built here.
        buildCurrentActionBuilder();
        auto runner = std::make_shared<ScriptRunner>(static_cast<ScriptContext&>(context()).sharedTree(), s);
        s.addUpdatable(runner);
        s.endCallback = [&] { runner->destroy(); };
        // Stops as soon as the script reports its end. The limit of 5000 ms keeps a script that
        // never ends from hanging the test.
        for (std::int32_t t = 0; t <= 5000 && !s.ends; t += 20)
            s.tick(t);
    }
    BrellumerProxy ref(std::int64_t id) { return {*this, id}; }
    using ScriptBase::playCutScene;
    using ScriptBase::then;
};

TEST(CharacterActions, ReferencesMoveAndThrowOnTheCellsTheyName) {
    Scene s;
    auto thrower = s.scene.addBrellumer(1, nullptr, BrellumTeam::BLUE);
    s.scene.ball().setHolder(thrower);
    ReferenceScript script;
    script.play(s, [](ReferenceScript& r) {
        r.ref(1).moveToHex(2, -1)->duration(100);
        // Separates the two steps, so the throw starts once the move is over.
        r.then();
        r.ref(1).throwBallAtHex(-3, 2)->duration(200);
    });
    EXPECT_EQ(s.ends, 1);
    EXPECT_EQ(thrower->position(), Point3::fromPoint2(toolkit::hexaToOrtho(2, -1)));
    EXPECT_EQ(s.scene.ball().position(), Point3::fromPoint2(toolkit::hexaToOrtho(-3, 2)));
    EXPECT_FALSE(s.scene.ball().isHeld());
}

TEST(CharacterActions, AddingACharacterPlacesItOnItsCell) {
    Scene s;
    ReferenceScript script;
    AddBrellumerActionBuilder builder;
    // Tried before the character is named, so build has to refuse.
    try {
        builder.build();
        ADD_FAILURE() << "built without a reference";
    } catch (const IllegalOperationError& e) {
        EXPECT_STREQ(e.what(), "must set brellumer to a non-null reference before calling build()");
    }
    builder.brellumer(script.ref(7)).ofTeam(BrellumTeam::RED).atHexa(1, 2).facing(120);
    builder.build()->execute(s);
    auto added = s.scene.getBrellumer(7);
    EXPECT_EQ(added->position(), Point3::fromPoint2(toolkit::hexaToOrtho(1, 2)));
    EXPECT_EQ(added->direction(), 120);
    // Compares addresses: a team is one shared object, and the character must refer to that very
    // one.
    EXPECT_EQ(&added->team(), &BrellumTeam::RED);
    // A character can't be added without a position.
    EXPECT_THROW(AddBrellumerAction(8, std::nullopt, 0, nullptr, BrellumTeam::BLUE), ArgumentError);
}

// An overlay that notes each cut scene asked of it and has it played at once.
struct CutSceneRecorder : IUIController {
    struct Asked {
        std::string name;
        bool illustration;
        std::vector<std::int64_t> characters;
        std::optional<std::int64_t> holder;
        bool flipped;
        // Compares all the fields, so the whole list of requests can be checked in one
        // expectation.
        bool operator==(const Asked&) const = default;
    };
    IUIPresenter& presenter() override { throw IllegalStateError("no overlay presenter in this test"); }
    void update(std::int32_t, std::int32_t) override {}
    void reset() override {}
    void playCutScene(std::int32_t, const std::string& name, bool illustration,
                      const std::vector<std::int64_t>& characters, std::optional<std::int64_t> holder,
                      bool flipped, ISceneController&, std::function<void()> completion) override {
        // Noted before the completion runs, since completing may let the script go on to its next
        // cut scene.
        asked.push_back({name, illustration, characters, holder, flipped});
        completion();
    }
    std::vector<Asked> asked;
};

TEST(OverlayActions, OnlyAnIllustrationKeepsItsBallHolderAndMirror) {
    struct WithOverlay : Scene {
        IUIController* uiController() override { return &overlay; }
        CutSceneRecorder overlay;
    } s;
    s.scene.addBrellumer(1, nullptr, BrellumTeam::BLUE);
    s.scene.addBrellumer(2, nullptr, BrellumTeam::RED);
    ReferenceScript script;
    script.play(s, [](ReferenceScript& r) {
        const auto one = r.ref(1), two = r.ref(2);
        // The holder and the mirror are set here as well, but must not show up in the request. The
        // characters keep the order in which they were named, 2 before 1.
        r.playCutScene("animated", {two, one})->ballHolder(two).flip(true);
        r.then();
        r.playCutScene("still", {one})->illustration().ballHolder(one).flip(true);
    });
    using Asked = CutSceneRecorder::Asked;
    EXPECT_EQ(s.overlay.asked, (std::vector<Asked>{{"animated", false, {2, 1}, std::nullopt, false},
                                                   {"still", true, {1}, 1, true}}));
    EXPECT_EQ(s.ends, 1);
    EXPECT_TRUE(s.scene.visible()) << "a cut scene ended at once leaves nothing hidden";
}

TEST(InteractionFunctions, GeometryAndNamesAtTheirBounds) {
    using F = CommonInteractionFunctions;
    // The six neighbouring cells lie 60 degrees apart, and the diagonal {1, 1} falls half-way
    // between two of them, at 30.
    const std::vector<std::pair<toolkit::HexVector, double>> angles{
        {{1, 0}, 0},    {{0, 1}, 60},   {{-1, 1}, 120}, {{-1, 0}, 180},
        {{0, -1}, 240}, {{1, -1}, 300}, {{1, 1}, 30}};
    for (auto [v, degrees] : angles)
        EXPECT_EQ(F::hexaAngle(v), degrees) << v.x << "," << v.y;
    // The middle of these two cells is no cell itself, so this fixes which neighbour is chosen.
    EXPECT_EQ(F::gridInterm({0, 0}, {1, 1}), (HexPoint{0, 1}));
    EXPECT_EQ(F::gridInterm({0, 0}, {1, 0}), (HexPoint{0, 0}));
    // The wider the distance, the smaller the zoom: 38 at 7 and 31 at 12.
    EXPECT_EQ(F::fightZoom({0, 7}), 38);
    EXPECT_EQ(F::fightZoom({0, 12}), 31);
    // The closing number is the level of the gauge: 24 still gives the first, and a full 100 gives
    // the fourth.
    EXPECT_EQ(F::gaugeFx(24, Element::AIR), "FX_aura_air_1");
    EXPECT_EQ(F::gaugeFx(100, Element::EARTH), "FX_aura_terre_4");
    EXPECT_EQ(F::getHpFxByDelta(-3), "FX_Small_Lose_3");
    // A gain of 10 has no effect of its own and gets the empty one.
    EXPECT_EQ(F::getHpFxByDelta(10), "FX_empty");
    // Full volume at a distance of 3, falling from 4 on, and silence at 13.
    const std::vector<std::pair<int, double>> volumes{{3, 1}, {4, 0.85}, {12, 0.15}, {13, 0}};
    for (auto [d, v] : volumes)
        EXPECT_EQ(F::volumeAt(d), v) << d;
    auto orders = [](std::vector<std::int32_t> o) {
        return BrellumerBaseInformation(1, 1, o, true).mainOrder();
    };
    // An empty list has a result too, and it is not an error.
    EXPECT_EQ(orders({}), Element::WATER);
    EXPECT_EQ(orders({Element::AIR, Element::AIR, Element::FIRE}), Element::AIR);
    // One of each is a tie, which goes to EARTH although FIRE comes first in the list.
    EXPECT_EQ(orders({Element::FIRE, Element::EARTH, Element::AIR}), Element::EARTH);
    EXPECT_EQ(orders({Element::WATER}), Element::FIRE);
}

} // namespace
} // namespace brellum::resolution
