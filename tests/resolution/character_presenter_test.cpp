// The character presenter over the real sprite engine and the shipped character art.

#include "fakes.h"
#include "platform/art.h"
#include "platform/display_stage.h"
#include "resolution/scene/camera_controller.h"
#include "resolution/scene/character.h"
#include "resolution/scene/scene_model.h"
#include "resolution/script/character_actions.h"
#include "resolution/script/script_base.h"
#include "resolution/view/cut_scene.h"
#include "resolution/view/presenters.h"
#include "sprites/engine.h"
#include "sprites/events.h"
#include "sprites/stepping.h"
#include "support/application.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <new>
#include <sstream>

namespace brellum::resolution {
namespace {

// File names are appended directly, so the closing slash is needed.
const std::string SPRITES = std::string(BRELLUM_SHARE_DIR) + "/assets/sprites/";

// A clip registry that knows just the ball's library, read from the shipped art when the fixture
// is built.
struct BallLibrary : IClipRegistry {
    std::shared_ptr<platform::ArtLibrary> library;
    BallLibrary() {
        // Binary mode matters here: text mode may translate line ends on some platforms and spoil
        // the data.
        std::ifstream in(SPRITES + "brellball.lib", std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        library = platform::ArtLibrary::load(bytes.str());
    }
    bool isLoaded(const std::string& file) const override {
        return file == ArtLibSprite::BRELLBALL.artLibFile;
    }
    std::shared_ptr<platform::DisplayObject> instanciate(const std::string&,
                                                         const std::string& name) const override {
        // The file name is ignored, as there is a single library to look in. An unknown symbol
        // gives null.
        return library->hasSymbol(name) ? library->create(name) : nullptr;
    }
};

// Starts the sprite engine on the shipped bones and skins for each test and stops it afterwards.
// Loading goes through the manual scheduler, so nothing new has arrived until a test calls pump.
struct Engine : ::testing::Test {
    platform::Application& app = test::application();
    platform::ManualScheduler loop;
    std::unique_ptr<sprites::SpindrelProxy> proxy;
    BallLibrary registry;
    BrellumCamera camera;

    void SetUp() override {
        proxy = std::make_unique<sprites::SpindrelProxy>();
        proxy->initPaths(SPRITES + "bones/", SPRITES + "skins/", SPRITES + "bones/index.xml");
        pump();
        // A failed ASSERT in SetUp keeps the test body from running, so no test works on an engine
        // that isn't ready.
        ASSERT_EQ(proxy->state(), sprites::SpindrelProxy::INITIALIZED);
        // Comes before any presenter is built, since characters carrying the ball draw it from
        // this shared entry.
        EquipementData::CARRIED_BRELLBALL.init(registry);
        camera.setRadius(10000);
        camera.setAzimuth(270);
    }
    void TearDown() override { proxy->destroy(); }
    // One finished load may queue the next, so a single flush would not be enough. A fixed number
    // of turns keeps the wait bounded even when something never finishes.
    void pump() {
        for (int i = 0; i < 300; ++i)
            loop.flush();
    }
    // Makes a new sprite on each call, so that two characters in one scene never share a clip. The
    // event test relies on this to tell them apart.
    static std::shared_ptr<sprites::BrellumerSprite> orvane() {
        return std::make_shared<sprites::BrellumerSprite>(
            14, 1, 0, toolkit::Color3{90, 60, 30}, toolkit::Color3{30, 90, 160},
            toolkit::Color3{226, 180, 140}, toolkit::Color3{200, 40, 40});
    }
};

TEST_F(Engine, AChangeOfMaskKeepsTheCarriedBallAndTheFilters) {
    auto sprite = orvane();
    auto model = std::make_shared<Brellumer>(sprite, BrellumTeam::RED);
    BrellumerPresenter presenter(model, std::make_shared<ClipSpritePresenter>(3.5), camera, registry);
    model->setHasBall(true);
    model->setGlow(true);
    pump();
    const auto* before = sprite->getAnimationProvider();
    EXPECT_TRUE(before->hasBall());
    // The new mask has to be loaded, so the effect on the clip is looked at only after the pump
    // that follows.
    model->setClassSkin(15);
    pump();
    // Asked for again rather than reusing the earlier pointer, as the change of mask may have
    // replaced what it pointed to.
    auto* after = sprite->getAnimationProvider();
    EXPECT_TRUE(after->hasBall()) << "the new mask's sprite still carries the ball";
    EXPECT_EQ(presenter.sprite(), after->currentAnimation());
    // Exactly one filter: the glow is carried over, and not added a second time.
    EXPECT_EQ(presenter.sprite()->filters->size(), 1u) << "and still glows";
    presenter.destroy();
}

TEST_F(Engine, APictureKeyNeverNamesWhatWasShownBeforeInTheSamePlace) {
    auto sprite = orvane();
    auto model = std::make_shared<Brellumer>(sprite, BrellumTeam::RED);
    BrellumerPresenter presenter(model, std::make_shared<ClipSpritePresenter>(3.5), camera, registry);
    pump();
    // Two colours, one after the other in the same memory, as a freed filter's place is taken.
    alignas(platform::ColorMatrixFilter) unsigned char place[sizeof(platform::ColorMatrixFilter)];
    // Builds each filter at the same address, and the deleter runs the destructor without freeing,
    // because the memory belongs to the test. Only one filter may live there at a time, so the
    // model must let go of the old one before the next is made.
    auto colour = [&](double red) {
        auto* filter = new (place) platform::ColorMatrixFilter;
        filter->matrix[0] = red;
        return ColorFilter(filter, [](const platform::ColorMatrixFilter* f) { f->~ColorMatrixFilter(); });
    };
    model->setColorFilter(colour(0.5));
    pump();
    // Taken while the first colour is shown. A key made from the filter's address would come out
    // the same for the second colour, which is what the later comparisons rule out.
    const auto first = presenter.pictureKey();
    ASSERT_TRUE(first) << "a dressed clip has a key";
    model->setColorFilter(nullptr);
    pump(); // the first colour is gone
    model->setColorFilter(colour(2));
    pump();
    EXPECT_NE(presenter.pictureKey(), first) << "another colour, another picture";
    model->setColorFilter(nullptr);
    pump();
    // The same matrix values in a newly built filter must give the first key again, so the key has
    // to follow the content and not the object.
    model->setColorFilter(colour(0.5));
    pump();
    EXPECT_EQ(presenter.pictureKey(), first) << "the first colour again names its pictures again";
    presenter.destroy();
}

TEST_F(Engine, AClipTheArtLacksCountsAsPlayed) {
    auto model = std::make_shared<Brellumer>(orvane(), BrellumTeam::BLUE);
    BrellumerPresenter presenter(model, std::make_shared<ClipSpritePresenter>(3.5), camera, registry);
    pump();
    int done = 0;
    auto listener = model->on(AnimationDoneEvent::ANIMATION_DONE, [&](platform::Event&) { ++done; });
    // One loop of a clip the bone doesn't have. No end frame will ever come from it, so without a
    // report of the missing clip the model would stay on it.
    model->setAnimation(sprites::AnimationKey("AnimNoSuchClip"), std::make_shared<AnimationRepeat>(1));
    pump();
    EXPECT_EQ(model->animation(), sprites::BrellumerAnimKeys::DEFAULT)
        << "the step waiting on the clip goes on";
    // At least one, not exactly one, because replacing a clip raises a done notice too.
    EXPECT_GE(done, 1);
}

TEST_F(Engine, EventLabelsReachTheCharacterWhoseSpriteRaisedThem) {
    // Frames that never reach an end. Effects play no part in this test, and the factory only
    // needs something to hand out.
    struct Frames : IFrameController {
        bool lastFrameReached() const override { return false; }
        std::int32_t currentFrame() const override { return -1; }
        void setTotalFrames(std::int32_t) override {}
        void setLoop(std::int32_t, std::int32_t) override {}
        void update(std::int32_t, std::int32_t) override {}
    };
    MobileFactory mobiles(
        [](auto s, const BrellumTeam& t) { return std::make_shared<Brellumer>(std::move(s), t); },
        [](std::int32_t) { return std::make_shared<Frames>(); });
    BrellumCameraController controller(camera);
    SceneModel model(mobiles, controller);
    auto scene = std::make_shared<platform::scene3d::Scene3D>();
    SceneView view(scene);
    View3DFactory views(scene, camera);
    // A fixed view size in place of a real window.
    struct Size : ISizeProvider {
        double width() const override { return 1024; }
        double height() const override { return 600; }
        bool clip() const override { return false; }
        void destroy() override {}
        std::string toString() const override { return {}; }
    } size;
    SceneContainer container(views, size);
    PresenterFactory factory(registry, "onomatopoeias", camera, nullptr);
    // Built while the scene is still empty, so the presenters of the characters below come from
    // the model telling of each addition.
    ScenePresenter presenter(model, view, container, factory);
    auto a = model.addBrellumer(1, orvane(), BrellumTeam::RED);
    auto b = model.addBrellumer(2, orvane(), BrellumTeam::BLUE);
    pump();
    std::vector<std::string> heard;
    auto la = a->on("Hit", [&](platform::Event&) { heard.push_back("a"); });
    auto lb = b->on("Hit", [&](platform::Event&) { heard.push_back("b"); });
    // The raw pointer serves as the identity of the sprite that raised the label.
    auto* spriteA = static_cast<sprites::SpindrelSprite*>(presenter.presenterOf(*a)->sprite().get());
    presenter.handleArtworkEvent("AnimTacle", "Hit", spriteA);
    // A sprite that belongs to no character of the scene. Its label, like the one with no sprite
    // below, must reach nobody.
    auto stranger = orvane();
    presenter.handleArtworkEvent("AnimTacle", "Hit",
                                 stranger->getAnimationProvider()->currentAnimation().get());
    presenter.handleArtworkEvent("AnimTacle", "Hit", nullptr);
    // One entry proves both points: the label went to the owner of the sprite, and the two later
    // calls raised nothing.
    EXPECT_EQ(heard, std::vector<std::string>{"a"});
    // The presenter goes before the model is emptied, so it isn't left to react to the removal.
    presenter.destroy();
    model.reset();
}

TEST_F(Engine, AnimatedCutSceneSlotsBorrowTheCharactersAndDriveThem) {
    MobileFactory mobiles(
        [](auto s, const BrellumTeam& t) { return std::make_shared<Brellumer>(std::move(s), t); },
        [](std::int32_t) -> std::shared_ptr<IFrameController> { return nullptr; });
    BrellumCameraController cameraController(camera);
    SceneModel model(mobiles, cameraController);
    auto scene = std::make_shared<platform::scene3d::Scene3D>();
    SceneView view(scene);
    View3DFactory views(scene, camera);
    struct Size : ISizeProvider {
        double width() const override { return 1024; }
        double height() const override { return 600; }
        bool clip() const override { return false; }
        void destroy() override {}
        std::string toString() const override { return {}; }
    } size;
    SceneContainer container(views, size);
    PresenterFactory factory(registry, "onomatopoeias", camera, nullptr);
    ScenePresenter presenter(model, view, container, factory);
    auto a = model.addBrellumer(1, orvane(), BrellumTeam::RED);
    pump();
    // The fake controller with a real model in it, so that frame commands reach real characters.
    struct Controller : testing::FakeSceneController {
        explicit Controller(SceneModel& m)
            : scene(m) {}
        SceneModel& model() override { return scene; }
        SceneModel& scene;
    } controller(model);
    const auto clip = presenter.presenterOf(*a)->sprite();
    // Remembered so that the test can tell whether the clip was borrowed and whether it came back.
    auto* const billboard = clip->parent();
    ASSERT_NE(billboard, nullptr);

    // Too few characters for the slots, or one without an animated clip, is refused, and no slot
    // keeps a character's clip.
    model.addBrellumer(2, nullptr, BrellumTeam::BLUE);
    // The count in the message is the number of characters named. The second case names two, but
    // the one without a sprite has no clip to lend.
    const std::pair<std::vector<std::int64_t>, const char*> refused[] = {
        {{1}, "at least 2 SpriteController needed, but we have only 1 brellumers"},
        {{1, 2}, "at least 2 SpriteController needed, but we have only 2 brellumers"},
    };
    for (const auto& [ids, message] : refused) {
        CutSceneController cutScene;
        cutScene.registerBrellumers(ids, controller);
        try {
            cutScene.registerSpriteControllers(
                {std::make_shared<SpriteController>(), std::make_shared<SpriteController>()});
            ADD_FAILURE() << "no error for " << ids.size() << " characters";
        } catch (const IllegalOperationError& error) {
            EXPECT_STREQ(error.what(), message);
        }
        // In the second case character 1 could have filled a slot, so this shows that a refusal
        // leaves its clip where it was.
        EXPECT_EQ(clip->parent(), billboard);
    }

    auto cutScene = std::make_shared<CutSceneController>();
    auto slot = std::make_shared<SpriteController>();
    // The frame command finds its slot by this name.
    slot->name = "left";
    cutScene->addChild(slot);
    // The first frame names its slots as the clip is made, before the player names the characters.
    cutScene->frameHook("registerSpriteControllers left");
    // Slots without characters simply stay empty, and naming them first is no error.
    EXPECT_FALSE(slot->brellumerId());
    // Completes the pairing left open above. The refused cases did it in the other order,
    // characters first and slots second, so both orders lead to a match.
    cutScene->registerBrellumers({1}, controller);
    ASSERT_EQ(slot->brellumerId(), std::optional<std::int64_t>(1));
    EXPECT_EQ(clip->parent(), slot.get()) << "the character's clip shows in its slot";

    // A frame command is a word followed by its arguments, separated by spaces.
    slot->frameHook("setDirection 45");
    EXPECT_EQ(a->direction(), 45);
    slot->frameHook("pickupBall");
    EXPECT_EQ(model.ball().holder(), a);
    slot->frameHook("throwBallAt 120 -40 0");
    EXPECT_FALSE(model.ball().isHeld());
    // The ball is at the named spot without any update, at the default ball height.
    EXPECT_EQ(model.ball().position(), (Point3{120, -40, Physics::DEFAULT_BALL_HEIGHT}));
    slot->frameHook("playAnimation AnimTacleOk 90 1");
    EXPECT_EQ(a->animation(), sprites::BrellumerAnimKeys::TACLE_OK);
    // The 90 in the command arrives as the forced direction, which is kept apart from the
    // direction of 45 set earlier.
    EXPECT_EQ(a->forcedDirection(), 90);
    slot->frameHook("playAnimation NoSuchClip 0");
    EXPECT_EQ(a->animation(), sprites::BrellumerAnimKeys::TACLE_OK) << "an unknown clip changes nothing";
    // This command belongs to the cut scene and not to a slot, and it changes the speed of the
    // whole scene controller.
    cutScene->frameHook("slow 0.25");
    EXPECT_EQ(controller.speed(), 0.25);

    // Comes before the presenter is destroyed, so that the borrowed clip still has a billboard to
    // return to.
    cutScene->destroy();
    EXPECT_EQ(clip->parent(), billboard) << "the clip goes back to its billboard";
    EXPECT_FALSE(slot->brellumerId());
    presenter.destroy();
    model.reset();
}

TEST(ClipSurvey, KeepsTheMovingClipsInLibraryOrder) {
    // Idle, knocked-out and dead clips are left out, along with names that don't begin with Anim:
    // "PasAnimCourse_1" contains a name that would be kept, but not at its start.
    const std::vector<std::string> definitions{"AnimCourse_1", "AnimStatique_0",  "AnimKoDos_2",
                                               "Ball",         "AnimMortFace_3",  "AnimStatiqueFeu_1",
                                               "AnimPasse_2",  "PasAnimCourse_1", "AnimRelever_4"};
    EXPECT_EQ(PlayAllAnimationsAction::surveyedClips(definitions),
              (std::vector<std::string>{"AnimCourse_1", "AnimPasse_2", "AnimRelever_4"}));
}

/// A bone library of one-frame clips under the given class names.
std::string boneLibrary(const std::vector<std::string>& names) {
    // The symbols as JSON members, joined by commas. Each one is a single frame with no layers,
    // which is enough for a clip to exist by name.
    std::string symbols;
    for (const auto& n : names)
        symbols += std::string(symbols.empty() ? "" : ",") + "\"" + n +
                   "\":{\"base\":\"ScriptedAnimation\",\"frames\":1,\"layers\":[]}";
    std::string out = "L\1";
    // Writes four bytes with the highest first, so 25 becomes 0, 0, 0, 25.
    auto u32 = [&](std::uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8)
            out += static_cast<char>((v >> shift) & 0xFF);
    };
    u32(25);
    u32(static_cast<std::uint32_t>(names.size()));
    // The table of names: a length of two bytes, highest first, and then the characters.
    // "AnimLancer_2" is written as 0, 12 and its 12 letters.
    for (const auto& n : names) {
        out += static_cast<char>(n.size() >> 8);
        out += static_cast<char>(n.size() & 0xFF);
        out += n;
    }
    // The JSON follows the table directly, and its symbols are the same names.
    return out + "{\"format\":\"brellum-art/1\",\"name\":\"survey\",\"frameRate\":25,\"symbols\":{" +
           symbols + "}}";
}

/// A scene of real characters behind the fake controller.
struct SurveyScene : testing::FakeSceneController {
    MobileFactory factory{
        [](std::shared_ptr<IBrellumerSprite> s, const BrellumTeam& t) -> std::shared_ptr<IBrellumer> {
            return std::make_shared<Brellumer>(std::move(s), t);
        },
        [](std::int32_t start) -> std::shared_ptr<IFrameController> {
            return std::make_shared<DurationFrameController>(start, 100, false);
        }};
    BrellumCamera camera;
    BrellumCameraController cameraController{camera};
    // Declared after the factory and the camera controller it is built from, as members are
    // constructed in the order of their declaration.
    SceneModel scene{factory, cameraController};
    SceneModel& model() override { return scene; }
};

TEST_F(Engine, TheClipSurveyPlaysEachClipOfTheBoneAndNamesEachOneThatEnds) {
    const std::string bones = brellum::testing::tempDir() + "/survey_bones/";
    std::filesystem::create_directories(bones);
    // The stream is a temporary, so the file is closed at the end of the statement and complete
    // before the engine loads it.
    std::ofstream(bones + "71.anb", std::ios::binary)
        << boneLibrary({"AnimLancer_2", "AnimStatique_2", "AnimKoFace_1", "AnimRelever_4", "AnimMortDos_3"});
    // One library with nothing but an idle clip, and a second whose clip name has no registered
    // key.
    std::ofstream(bones + "72.anb", std::ios::binary) << boneLibrary({"AnimStatique_2"});
    std::ofstream(bones + "73.anb", std::ios::binary) << boneLibrary({"AnimTacleCutScene_1"});
    for (std::uint32_t bone : {71, 72, 73})
        sprites::Spindrel::skullLibrary().addResource(bone, bones + std::to_string(bone) + ".anb");
    pump();

    SurveyScene s;
    ScriptBase host(std::make_shared<ScriptContext>());
    // Keeps the character, its clip and the action alive for as long as the test looks at them.
    struct Run {
        std::shared_ptr<IBrellumer> character;
        std::shared_ptr<sprites::SpindrelSprite> shown;
        std::shared_ptr<IAction> action;
        int ended = 0;
    };
    // Builds a survey for one bone, starts it and returns what the test needs to watch it.
    auto survey = [&](std::int64_t id, std::uint32_t bone,
                      std::shared_ptr<toolkit::utils::SpriteStats> stats) {
        std::shared_ptr<IBrellumerSprite> sprite =
            sprites::BrellumerSprite::createFromCustomLook("{" + std::to_string(bone) + "}");
        auto run = std::make_shared<Run>();
        run->action = PlayAllAnimationsActionBuilder(BrellumerProxy(host, id))
                          .fromSprite(sprite)
                          .atHexa({2, 3})
                          .stats(std::move(stats))
                          .build();
        // Captures the plain pointer. The run owns the action and the action keeps this callback,
        // so a shared pointer here would keep all of them alive for ever.
        run->action->setEventCallback(
            [run = run.get()](const ActionEventKey& k, IAction&) { run->ended += k == ActionEventKey::END; });
        // Sets the real time to 500 while the scene time stays 0. The survey's wait is counted
        // from here.
        s.step(0, 500);
        run->action->execute(s);
        // Looked up only after execute, since it is the action that adds the character to the
        // scene.
        run->character = s.scene.getBrellumer(id);
        run->shown = sprite->getAnimationProvider()->currentAnimation();
        return run;
    };
    // Raises the end of a clip by hand, so the survey moves on by exactly one end at a time.
    auto clipEnds = [](Run& run) {
        run.shown->dispatchEvent(
            sprites::SpindrelEvent(sprites::SpindrelEvent::ANIMATION_END, run.shown.get()));
    };

    // A constant reading is passed in, so the statistics don't depend on the machine that runs the
    // test.
    auto stats = std::make_shared<toolkit::utils::SpriteStats>(loop, [] { return std::uint64_t{1} << 20; });
    auto run = survey(7, 71, stats);
    EXPECT_EQ(run->character->position(), Point3::fromPoint2(toolkit::hexaToOrtho(2, 3)));
    const AnimationKey before = run->character->animation();
    // 999 ms after the start at 500. The scene time hasn't moved, so only the real time can end
    // the wait.
    s.step(0, 1499);
    EXPECT_EQ(run->character->animation(), before) << "the survey waits a second of real time";
    s.step(0, 1500);
    EXPECT_EQ(run->character->animation(), sprites::BrellumerAnimKeys::LANCER_DEVANT);
    // The number closing the clip's name gives the direction in steps of 60 degrees: 2 gives 120
    // here, and the 4 of the next clip gives 240.
    EXPECT_EQ(run->character->direction(), 120);
    clipEnds(*run);
    EXPECT_EQ(run->character->animation(), sprites::BrellumerAnimKeys::LANCER_DEVANT)
        << "the first plays twice";
    EXPECT_EQ(run->ended, 0);
    clipEnds(*run);
    EXPECT_EQ(run->character->animation(), sprites::BrellumerAnimKeys::RELEVER);
    EXPECT_EQ(run->character->direction(), 240);
    EXPECT_EQ(run->ended, 1) << "it ends as its last clip starts";
    clipEnds(*run);
    // Two entries for the two clips, although the first was played twice.
    ASSERT_EQ(stats->animationsStats().size(), 2u) << "later ends change nothing";
    EXPECT_EQ(stats->animationsStats()[0].name, "AnimLancer_2");
    EXPECT_EQ(stats->animationsStats()[1].name, "AnimRelever_4");

    // No statistics are passed here, and the survey runs without them.
    auto idleOnly = survey(8, 72, nullptr);
    s.step(0, 1500);
    EXPECT_EQ(idleOnly->ended, 1) << "nothing to play ends it at once";
    EXPECT_EQ(idleOnly->character->animation(), before);

    auto unknown = survey(9, 73, nullptr); // kept: its end is reported before the error
    try {
        // The clip's key is looked up when the wait is over, so the error comes out of this step
        // and not out of build or execute.
        s.step(0, 1500);
        ADD_FAILURE() << "an unregistered clip name was played";
    } catch (const IllegalStateError& e) {
        EXPECT_STREQ(e.what(), "An AnimationKey for the animation 'AnimTacleCutScene' was not found");
    }
    EXPECT_EQ(unknown->ended, 1) << "its only clip was also its last";
    // No sprite was given to this builder, and build refuses without one.
    EXPECT_THROW(PlayAllAnimationsActionBuilder(BrellumerProxy(host, 10)).atHexa({0, 0}).build(),
                 IllegalOperationError);
}

} // namespace
} // namespace brellum::resolution
