// The tutorial's scenes played on a real scene model, each from where the one before left the
// field, and the scene screens that carry them.

#include "client/tutorial/screen/builder/screen_builders.h"
#include "client/tutorial/script/tutorial_scripts.h"
#include "client/tutorial/tutorial_art.h"
#include "resolution/fakes.h"
#include "resolution/scene/character.h"
#include "resolution/scene/scene_model.h"
#include "resolution/script/errors.h"
#include "resolution/script/runner.h"

#include <gtest/gtest.h>

namespace brellum::client::tutorial {
namespace {

using namespace brellum::resolution;
using R = TutorialFieldEntitiesRepository;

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
        for (std::int64_t id = R::JORRIK; id <= R::BYSTANDER_3; ++id)
            cast.push_back(std::dynamic_pointer_cast<Brellumer>(
                scene.addBrellumer(id, nullptr, id == R::MERVOK ? BrellumTeam::RED : BrellumTeam::BLUE)));
    }
    SceneModel& model() override { return scene; }

    /// Plays the scene frame by frame, 20 ms apart from `start`, every clip lasting 100 ms (these
    /// characters have no pictures); gives the game time of its end from `start`.
    std::int32_t play(BaseTutorialScript& script, std::int32_t start = 0) {
        auto runner = std::make_shared<ScriptRunner>(script.getTree(), *this);
        addUpdatable(runner);
        const int before = ends;
        endCallback = [&] {
            runner->destroy();
            reset();
        };
        for (std::int32_t t = start; t <= start + 20000; t += 20) {
            step(t);
            scene.update(t, t);
            if (t % 100 == 0)
                for (auto& character : cast)
                    character->onAnimationReachesEndFrame();
            if (ends > before) return t - start;
        }
        return -1;
    }
    Point3 at(std::int64_t id) const { return scene.getBrellumer(id)->position(); }
    static Point3 cell(std::int32_t x, std::int32_t y) {
        return Point3::fromPoint2(toolkit::hexaToOrtho(x, y));
    }

    MobileFactory factory;
    BrellumCamera camera;
    BrellumCameraController controller;
    SceneModel scene;
    std::vector<std::shared_ptr<Brellumer>> cast;
};

struct Placement {
    HexPoint jorrik, first, second, mervok;
    std::int64_t ballHolder; // 0: the ball lies on `ballCell`
    HexPoint ballCell;
};

void expectField(const Scene& s, const Placement& p, const char* after) {
    SCOPED_TRACE(after);
    EXPECT_EQ(s.at(R::JORRIK), Scene::cell(p.jorrik.x, p.jorrik.y));
    EXPECT_EQ(s.at(R::FIRST_BRELLUMER), Scene::cell(p.first.x, p.first.y));
    EXPECT_EQ(s.at(R::SECOND_BRELLUMER), Scene::cell(p.second.x, p.second.y));
    EXPECT_EQ(s.at(R::MERVOK), Scene::cell(p.mervok.x, p.mervok.y));
    auto& ball = const_cast<Scene&>(s).scene.ball();
    if (p.ballHolder == 0) {
        EXPECT_FALSE(ball.isHeld());
        EXPECT_EQ(ball.position(), Scene::cell(p.ballCell.x, p.ballCell.y));
    } else {
        ASSERT_TRUE(ball.isHeld());
        EXPECT_EQ(ball.holder(), s.scene.getBrellumer(p.ballHolder));
    }
}

TEST(TutorialScripts, EachSceneEndsWhereTheNextStartsAndOnItsEndStep) {
    Scene s;
    Step0TutorialScript step0;
    const auto end0 = s.play(step0);
    // No end step: the coach's cheer after the 2500 ms run is the last action.
    EXPECT_GE(end0, 4700);
    expectField(s, {{-3, 6}, {-1, -4}, {-6, -3}, {-9, 3}, 0, {0, 3}}, "Step0");
    EXPECT_EQ(s.at(R::BYSTANDER_3), Scene::cell(-7, -1));

    std::int32_t clock = 30000;
    Step1TutorialScript step1;
    EXPECT_EQ(s.play(step1, clock), 2500) << "ends when the creature arrives";
    expectField(s, {{-3, 6}, {-1, 2}, {-6, -3}, {-1, 3}, 0, {0, 3}}, "Step1");

    clock += 30000;
    Step1bisTutorialScript step1bis;
    EXPECT_EQ(s.play(step1bis, clock), 1500);
    expectField(s, {{-3, 6}, {-1, 3}, {-6, -3}, {3, 3}, R::MERVOK, {}}, "Step1bis");

    clock += 30000;
    Step2TutorialScript step2;
    EXPECT_EQ(s.play(step2, clock), 5500);
    expectField(s, {{-3, 6}, {3, -3}, {-6, -3}, {3, -5}, R::MERVOK, {}}, "Step2");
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
    builder->script(scene);
    auto screen = builder->buildScreen();
    EXPECT_EQ(screen->userInteractionMode(), UserInteractionMode::NONE);
    EXPECT_EQ(screen->advanceType(), TutorialAdvanceType::AUTOMATIC);
    EXPECT_FALSE(screen->isCheckPoint());
    EXPECT_FALSE(screen->canAdvanceImmediately());
    auto init = screen->getInitEvent();
    EXPECT_EQ(init->type, TutorialScriptScreen::EXECUTE);
    auto& event = dynamic_cast<const ScriptTutorialEvent&>(*init);
    ASSERT_TRUE(event.script);
    auto played = init->cloneAs("PLAY");
    EXPECT_EQ(dynamic_cast<const ScriptTutorialEvent&>(*played).script, event.script);

    struct Unwritten : BaseTutorialScript {};
    Unwritten unwritten;
    EXPECT_THROW(unwritten.getTree(), IllegalOperationError);
}

} // namespace
} // namespace brellum::client::tutorial
