// The tutorial's scenes played on a real scene model, each from where the one before left the
// field, and the scene screens that carry them.

#include "client/tutorial/controller/tutorial_commands.h"
#include "client/tutorial/screen/builder/screen_builders.h"
#include "client/tutorial/script/tutorial_scripts.h"
#include "client/tutorial/tutorial_art.h"
#include "resolution/fakes.h"
#include "resolution/scene/character.h"
#include "resolution/scene/scene_model.h"
#include "resolution/script/errors.h"
#include "resolution/script/runner.h"

#include <gtest/gtest.h>

#include <cmath>

namespace brellum::client::tutorial {
namespace {

using namespace brellum::resolution;
using R = TutorialFieldEntitiesRepository;
using K = sprites::BrellumerAnimKeys;

/// A fake controller with a real scene model that holds the tutorial's nine characters.
struct Scene : resolution::testing::FakeSceneController {
    Scene()
        : factory(
              [](std::shared_ptr<IBrellumerSprite> s, const BrellumTeam& t) -> std::shared_ptr<IBrellumer> {
                  return std::make_shared<Brellumer>(std::move(s), t);
              },
              [](std::int32_t start) -> std::shared_ptr<IFrameController> {
                  return std::make_shared<DurationFrameController>(start, 100, false);
              })
        , controller(camera)
        , scene(factory, controller) {
        // Relies on the ids running without a gap from JORRIK to BYSTANDER_3. Only MERVOK plays
        // for the red team.
        for (std::int64_t id = R::JORRIK; id <= R::BYSTANDER_3; ++id)
            cast.push_back(std::dynamic_pointer_cast<Brellumer>(
                scene.addBrellumer(id, nullptr, id == R::MERVOK ? BrellumTeam::RED : BrellumTeam::BLUE)));
    }
    // Replaces the fake's model, so the actions of a script move the real characters and ball that
    // the test then measures.
    SceneModel& model() override { return scene; }

    /// Plays the scene frame by frame, 20 ms apart from `start`; gives the game time of its end from
    /// `start`. These characters have no pictures: every 100 ms each one's clip raises each label the
    /// scenes wait on, then ends.
    std::int32_t play(BaseTutorialScript& script, std::int32_t start = 0) {
        // The tree is asked for at the start of each play, and the runner is stepped by the fake
        // controller like its other updatables.
        auto runner = std::make_shared<ScriptRunner>(script.getTree(), *this);
        addUpdatable(runner);
        const int before = ends;
        // At the end of a scene the runner is destroyed and the controller reset, so nothing of
        // this scene is stepped during the next one. The lambda refers to this call's runner,
        // which is why each play sets its own.
        endCallback = [&] {
            runner->destroy();
            reset();
        };
        for (std::int32_t t = start; t <= start + 20000; t += 20) {
            // The script acts first and the scene moves after it, so an order given at time t
            // already counts in the update of the same t.
            step(t);
            scene.update(t, t);
            if (t % 100 == 0)
                for (auto& character : cast) {
                    // Every label goes to every character, whether or not its scene waits for it.
                    // The test therefore shows where a scene leads, not that the real pictures
                    // carry these labels.
                    for (const char* label : {"ThrowBall", "CatchBall", "Fx", "Freeze", "Strike"})
                        character->onAnimationEventKey(std::make_shared<AnimationEventKey>(label));
                    character->onAnimationReachesEndFrame();
                }
            // Time moves in steps of 20 ms, so the result is a multiple of 20, as are the expected
            // ends such as 2500 and 8600.
            if (ends > before) return t - start;
        }
        // A scene still running after 20000 ms gives -1, which fails both the exact check and the
        // check for a time above 0.
        return -1;
    }
    Point3 at(std::int64_t id) const { return scene.getBrellumer(id)->position(); }
    static Point3 cell(std::int32_t x, std::int32_t y) {
        return Point3::fromPoint2(toolkit::hexaToOrtho(x, y));
    }

    // The controller is built from the camera, and the scene from the factory and the controller,
    // so these members must stay in this order.
    MobileFactory factory;
    BrellumCamera camera;
    BrellumCameraController controller;
    SceneModel scene;
    std::vector<std::shared_ptr<Brellumer>> cast;
};

// Where the four moving characters and the ball must be once a scene has ended. The bystanders are
// not in it; one of them is checked after the last scene.
struct Placement {
    HexPoint jorrik, first, second, mervok;
    std::int64_t ballHolder; // 0: the ball lies on `ballCell`
    HexPoint ballCell;
};

// Within a third of a cell: a scene whose cut scene cannot play here (no overlay) ends a few
// frames early, its last run just short of the cell, while any wrong cell is a whole cell away.
void expectOn(const Point3& at, HexPoint cell, const char* who) {
    const Point3 want = Scene::cell(cell.x, cell.y);
    const Point3 next = Scene::cell(cell.x + 1, cell.y);
    // A third of the distance between two neighbouring cells, measured on the same conversion as
    // the positions, so it follows the size of the grid. Height is left out of the comparison.
    const double tolerance = std::hypot(next.x - want.x, next.y - want.y) / 3;
    EXPECT_LT(std::hypot(at.x - want.x, at.y - want.y), tolerance)
        << who << " is not on (" << cell.x << ", " << cell.y << ")";
}

void expectField(const Scene& s, const Placement& p, const char* after) {
    SCOPED_TRACE(after);
    expectOn(s.at(R::JORRIK), p.jorrik, "jorrik");
    expectOn(s.at(R::FIRST_BRELLUMER), p.first, "firstBrellumer");
    expectOn(s.at(R::SECOND_BRELLUMER), p.second, "secondBrellumer");
    expectOn(s.at(R::MERVOK), p.mervok, "mervok");
    // The cast is only there to reach the ball through a const scene; nothing is changed.
    auto& ball = const_cast<Scene&>(s).scene.ball();
    if (p.ballHolder == 0) {
        EXPECT_FALSE(ball.isHeld());
        expectOn(ball.position(), p.ballCell, "the ball");
    } else {
        // Ends this helper alone when the ball is free, before its holder is compared; the test
        // then goes on with the next scene.
        ASSERT_TRUE(ball.isHeld());
        EXPECT_EQ(ball.holder(), s.scene.getBrellumer(p.ballHolder));
    }
}

TEST(TutorialScripts, EachSceneEndsWhereTheNextStartsAndOnItsEndStep) {
    struct Row {
        const char* name;
        std::shared_ptr<BaseTutorialScript> scene;
        std::int32_t end; // -1: no end step, it ends after its last action
        Placement field;
    };
    const Row rows[] = {
        {"Step0",
         std::make_shared<Step0TutorialScript>(),
         -1,
         {{-3, 6}, {-1, -4}, {-6, -3}, {-9, 3}, 0, {0, 3}}},
        {"Step1",
         std::make_shared<Step1TutorialScript>(),
         2500,
         {{-3, 6}, {-1, 2}, {-6, -3}, {-1, 3}, 0, {0, 3}}},
        {"Step1bis",
         std::make_shared<Step1bisTutorialScript>(),
         1500,
         {{-3, 6}, {-1, 3}, {-6, -3}, {3, 3}, R::MERVOK, {}}},
        {"Step2",
         std::make_shared<Step2TutorialScript>(),
         5500,
         {{-3, 6}, {3, -3}, {-6, -3}, {3, -5}, R::MERVOK, {}}},
        {"Step3",
         std::make_shared<Step3TutorialScript>(),
         8600,
         {{-3, 6}, {3, -3}, {-6, -3}, {5, -2}, 0, {6, -7}}},
        {"Step4",
         std::make_shared<Step4TutorialScript>(),
         5700,
         {{-3, 6}, {8, -8}, {5, -3}, {5, -2}, R::FIRST_BRELLUMER, {}}},
        {"Step5",
         std::make_shared<Step5TutorialScript>(),
         -1,
         {{-3, 6}, {13, -8}, {8, -3}, {12, -7}, 0, {16, -7}}},
        {"Step6",
         std::make_shared<Step6tutorialScript>(),
         -1,
         {{-3, 6}, {20, -8}, {8, -3}, {12, -7}, R::FIRST_BRELLUMER, {}}},
        {"ClassSpell",
         std::make_shared<ClassSpellScript>(),
         -1,
         {{-3, 6}, {20, -8}, {8, -3}, {12, -7}, R::FIRST_BRELLUMER, {}}},
    };
    // One scene serves all rows, so their order matters. The second brellumer, for example, stays
    // on (-6, -3) through Step3 and first moves in Step4, to (5, -3); a row left out would shift
    // the start of those after it.
    Scene s;
    std::int32_t clock = 0;
    for (const Row& row : rows) {
        const std::int32_t took = s.play(*row.scene, clock);
        if (row.end >= 0)
            EXPECT_EQ(took, row.end) << row.name;
        else
            EXPECT_GT(took, 0) << row.name << " never ended";
        expectField(s, row.field, row.name);
        // More than the 20000 ms a play may last, so the time given to the scene never runs
        // backwards. It is also a multiple of 100, so the labels keep the same rhythm in each
        // scene.
        clock += 30000;
    }
    EXPECT_EQ(s.at(R::BYSTANDER_3), Scene::cell(-7, -1)) << "the bystanders keep the first scene's cells";
    EXPECT_EQ(s.scene.getBrellumer(R::MERVOK)->animation(), K::MERVOK_STATIC_KO) << "beaten by the dodge";
}

TEST(TutorialScripts, AScreenAsksItsSceneForTheTreeAndWaitsForItsEnd) {
    i18n::JSONTranslator translator{R"({"tutorial_characters_jorrik": {"en": "Coach Jorrik"}})"};
    translator.setLanguage("en");
    TutorialSpeechSkinFactory skins{translator, libraries()};
    TutorialScreenBuilderFactory factory{skins};
    auto builder = factory.createScriptScreenBuilder();
    builder->speech(TutorialSpeechCharacters::JORRIK, "Watch").advanceType(TutorialAdvanceType::AUTOMATIC);
    EXPECT_THROW(builder->buildScreen(), IllegalOperationError) << "a scene screen with no scene";

    auto scene = std::make_shared<Step1TutorialScript>();
    // The refused build leaves the builder usable: with the script added, the same builder gives a
    // screen that still has its speech and advance type.
    builder->script(scene);
    auto screen = builder->buildScreen();
    // The builder was told neither a mode nor a checkpoint; a scene screen takes NONE and no
    // checkpoint by itself.
    EXPECT_EQ(screen->userInteractionMode(), UserInteractionMode::NONE);
    EXPECT_EQ(screen->advanceType(), TutorialAdvanceType::AUTOMATIC);
    EXPECT_FALSE(screen->isCheckPoint());
    EXPECT_FALSE(screen->canAdvanceImmediately());
    auto init = screen->getInitEvent();
    EXPECT_EQ(init->type, TutorialScriptScreen::EXECUTE);
    auto& event = dynamic_cast<const ScriptTutorialEvent&>(*init);
    ASSERT_TRUE(event.script);
    // Both kinds of copy must point to the very scene the first event carried, also when cloneAs
    // gives the event another type.
    auto played = event.clone();
    EXPECT_EQ(dynamic_cast<const ScriptTutorialEvent&>(*played).script, event.script);
    EXPECT_EQ(event.cloneAs(ScriptScreenCommandEvents::PLAY)->script, event.script);

    struct Unwritten : BaseTutorialScript {};
    Unwritten unwritten;
    // A script that does not supply its tree throws when asked for it, so a forgotten scene is
    // noticed instead of playing as an empty one.
    EXPECT_THROW(unwritten.getTree(), IllegalOperationError);
}

} // namespace
} // namespace brellum::client::tutorial
