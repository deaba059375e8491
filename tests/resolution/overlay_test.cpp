// The overlay: its layer and clipping, the cut-scene player's timing, and the script actions that
// play movies, period and versus screens and cut scenes on it.

#include "fakes.h"
#include "overlay_fakes.h"
#include "platform/art.h"
#include "platform/display_stage.h"
#include "platform/text_field.h"
#include "resolution/scene/notices.h"
#include "resolution/scene/overlay.h"
#include "resolution/script/errors.h"
#include "resolution/script/sound_actions.h"
#include "resolution/view/cut_scene.h"
#include "resolution/view/screen_illustrations.h"
#include "resolution/view/ui_presenter.h"
#include "scene_fakes.h"
#include "support/application.h"
#include "toolkit/ui/artwork.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace brellum::resolution {
namespace {

/// A scene controller over a real scene model and the real overlay, stepped as the scene
/// controller steps them: the player first, then the updatables.
struct Stage : testing::FakeSceneController {
    // Keeps hidden in step with the notices sent by characters 1 and 2: a hide notice adds the id
    // and a redisplay notice takes it out, so a test can compare the set at any moment. No other
    // id exists in the scene, which is why the tests use 9 as the unknown character.
    Stage() {
        for (std::int64_t id : {1, 2})
            listened.push_back(scene.addBrellumer(id, nullptr, BrellumTeam::BLUE)
                                   ->on(InvalidateViewEvent::HIDE_SPRITE,
                                        [this, id](platform::Event&) { hidden.insert(id); }));
        for (std::int64_t id : {1, 2})
            listened.push_back(scene.getBrellumer(id)->on(
                InvalidateViewEvent::REDISPLAY_SPRITE, [this, id](platform::Event&) { hidden.erase(id); }));
    }
    SceneModel& model() override { return scene; }
    IUIController* uiController() override { return &ui; }
    // The base's step ends up here because update is virtual. The player goes first, so a cut
    // scene that ends in this frame has done so before the updatables run.
    void update() override {
        ui.update(gameTime, realTime);
        FakeSceneController::update();
    }
    /// Runs the action with an end report counted; holds it as its node would.
    void run(const std::shared_ptr<IAction>& action) {
        // Held for the life of the Stage, because an action may end many steps after run has
        // returned.
        actions.push_back(action);
        // Set before execute, since an action whose clip cannot show reports its END from inside
        // execute.
        action->setEventCallback([this](const ActionEventKey& key, IAction&) {
            if (key == ActionEventKey::END) ++ended;
        });
        action->execute(*this);
    }
    const platform::Sprite& clips() const { return presenter.clips(); }
    // Null when the child at that index is not a movie clip, so tests assert the result before
    // using it.
    std::shared_ptr<platform::MovieClip> shown(int index = 0) const {
        return std::dynamic_pointer_cast<platform::MovieClip>(clips().getChildAt(index));
    }

    // The order of these members matters, as each is built from those above it: the scene from the
    // factory and camera controller, the presenter from registry, view and size, and the player
    // from the presenter and the base's config. They go away in the reverse order, so the actions
    // and listeners are dropped before the scene and player they refer to.
    platform::Application& app = test::application();
    testing::FakeFactory factory;
    BrellumCamera camera;
    BrellumCameraController cameraController{camera};
    SceneModel scene{factory, cameraController};
    testing::OverlayArt registry;
    testing::OverlaySize size;
    std::shared_ptr<platform::Sprite> view = std::make_shared<platform::Sprite>();
    UIPresenter presenter{registry, view, size};
    UIController ui{presenter, config};
    std::set<std::int64_t> hidden;
    std::vector<platform::Listener> listened;
    std::vector<std::shared_ptr<IAction>> actions;
    int ended = 0;
};

TEST(OverlayPresenter, PlacesClipsByAlignmentAndClipsWhenTheAreaDoes) {
    Stage s;
    auto a = std::make_shared<platform::Sprite>(), b = std::make_shared<platform::Sprite>();
    // Starts away from the origin, so that the zeros below show the presenter placed it.
    a->x = a->y = 7;
    s.presenter.addSprite(a, IUIPresenter::ALIGN_TOPLEFT);
    s.presenter.addSprite(b, IUIPresenter::ALIGN_CENTER);
    EXPECT_EQ(a->x, 0);
    EXPECT_EQ(a->y, 0);
    // The centre of the 1000 by 600 area.
    EXPECT_EQ(b->x, 500);
    EXPECT_EQ(b->y, 300);
    EXPECT_EQ(s.clips().getChildAt(1), b) << "added on top";
    try {
        s.presenter.addSprite(std::make_shared<platform::Sprite>(), 2);
        FAIL() << "no error";
    } catch (const IllegalOperationError& e) {
        EXPECT_STREQ(e.what(), "Valeur d'alignement inconnue, align = 2");
    }
    platform::Sprite stranger;
    s.presenter.removeSprite(stranger);
    s.presenter.removeSprite(*a);
    // Just b is left: the sprite with the unknown alignment was not added before the error, and
    // removing a stranger changed nothing.
    EXPECT_EQ(s.clips().numChildren(), 1);
    EXPECT_FALSE(s.clips().mask) << "the stage does not clip";

    // The flag alone does nothing yet; the resize event makes the presenter look at it again and
    // build the mask.
    s.size.clips = true;
    s.size.resize(800, 400);
    ASSERT_TRUE(s.clips().mask);
    EXPECT_EQ(s.clips().mask->parent(), s.view.get());
    EXPECT_EQ(s.clips().mask->width(), 800);
    EXPECT_EQ(s.clips().mask->height(), 400);
    s.presenter.reset();
    EXPECT_EQ(s.clips().numChildren(), 0);
    // The two children are the clip layer and its mask.
    EXPECT_EQ(s.view->numChildren(), 2) << "the mask is renewed, not added again";

    // Once destroyed, the presenter lets a reset or a late resize pass without effect, but throws
    // for calls that need its registry or layer.
    s.presenter.destroy();
    s.presenter.reset();
    s.size.resize(10, 10);
    EXPECT_THROW((void)s.presenter.registry(), IllegalStateError);
    EXPECT_THROW(s.presenter.addSprite(a, IUIPresenter::ALIGN_TOPLEFT), IllegalStateError);
}

TEST(CutScenePlayer, ShowsTheCutSceneOnTheRealClockUntilItsLastFrame) {
    Stage s;
    int done = 0;
    // Starts at 10000 on the real clock. The clip has 50 frames of 40 ms, so its last moment is
    // 12000.
    s.ui.playCutScene(10000, "still", true, {1, 2}, 2, true, s, [&] { ++done; });
    EXPECT_EQ(s.registry.asked.back(), s.config.illustrationCutscenesFile);
    auto clip = s.shown();
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->scaleX, -1) << "a flipped illustration is mirrored";
    EXPECT_EQ(clip->x, 500);
    s.step(0, 11010);
    // 1010 ms in, 25 whole frames have passed, and clip frames count from 1, which gives 26.
    EXPECT_EQ(clip->currentFrame(), 26) << "on the real clock, whatever the game time";
    s.step(0, 12000);
    EXPECT_EQ(done, 0);
    // 2000 / 40 would give a frame 51; the clip holds at 50 until the step after its last moment
    // ends it.
    EXPECT_EQ(clip->currentFrame(), 50);
    s.step(0, 12001);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(s.clips().numChildren(), 0);
    // Another step at the same time must not report the end again.
    s.step(0, 12001);
    EXPECT_EQ(done, 1);

    // A second cut scene ends the first at once and takes it off; a reset drops the second's end.
    s.ui.playCutScene(20000, "still", true, {1}, std::nullopt, false, s, [&] { ++done; });
    s.ui.playCutScene(20000, "animated", false, {2}, std::nullopt, true, s, [&] { ++done; });
    // One end from the first part of the test and one from the cut scene just replaced; the new
    // one has yet to report.
    EXPECT_EQ(done, 2);
    ASSERT_EQ(s.clips().numChildren(), 1);
    EXPECT_EQ(s.shown()->scaleX, 1) << "an animated cut scene is never flipped";
    EXPECT_EQ(s.registry.asked.back(), s.config.animatedCutscenesFile);
    s.ui.reset();
    EXPECT_EQ(s.clips().numChildren(), 0);
    // Long past the end at 22000, so a callback that survived the reset would be called here.
    s.step(0, 30000);
    EXPECT_EQ(done, 2);
}

TEST(CutScenePlayer, ACutSceneThatCannotBeMadeLeavesNothingBehind) {
    Stage s;
    int done = 0;
    struct Case {
        const char* what;
        std::string name;
        bool illustration;
        std::vector<std::int64_t> characters;
        std::string error;
    };
    for (const auto& c :
         std::vector<Case>{{"missing", "absent", true, {1}, "Attempt to instantiate absent from art/"},
                           {"of the wrong kind", "plain", false, {1}, "plain is not a CutSceneController"},
                           {"an unknown character", "still", true, {9}, "Retrieving unknown brellumer 9"}}) {
        // The cases share one Stage, so whatever a failed case left on the overlay would show up
        // in the next one as well.
        SCOPED_TRACE(c.what);
        try {
            s.ui.playCutScene(0, c.name, c.illustration, c.characters, std::nullopt, false, s,
                              [&] { ++done; });
            FAIL() << "no error";
        } catch (const std::logic_error& e) {
            // Compares the start of the message alone, since the first one goes on with the rest
            // of the library's path.
            EXPECT_EQ(std::string(e.what()).substr(0, c.error.size()), c.error);
        }
        EXPECT_EQ(s.clips().numChildren(), 0);
        // The failure is told by the exception only: the player is idle again and the end callback
        // is not called, not even by the late step after the loop.
        EXPECT_FALSE(s.ui.playing());
    }
    s.step(0, 100000);
    EXPECT_EQ(done, 0);
}

// --- Script actions ---------------------------------------------------------------------------

constexpr std::int32_t START = 1000;

TEST(OverlayActions, AMovieRepeatsItsLoopSectionForItsDurationThenPlaysItsTail) {
    struct Case {
        const char* what;
        std::string clip;
        std::int32_t duration;
        std::vector<int> frames;
    };
    // The looped clip's section is its frames 4 to 6, 120 ms a pass, with 7 frames outside it. For
    // 600 ms, two passes make 13 frames or 520 ms, which is too short, so it plays three: 16
    // frames or 640 ms. The tail always follows, so the whole may run past the duration asked for.
    const std::vector<int> once{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    for (const auto& c : std::vector<Case>{{"no duration", "looped", -1, once},
                                           {"a duration without a section", "plain", 2000, {1, 2, 3, 4, 5}},
                                           {"a short duration plays the section once", "looped", 100, once},
                                           {"the section repeats to the duration",
                                            "looped",
                                            600,
                                            {1, 2, 3, 4, 5, 6, 4, 5, 6, 4, 5, 6, 7, 8, 9, 10}}}) {
        SCOPED_TRACE(c.what);
        Stage s;
        // Must come before run, because the movie takes its start from the controller's real time.
        s.realTime = START;
        s.run(
            std::make_shared<PlayMovieAction>(c.clip, c.duration, IUIPresenter::ALIGN_TOPLEFT, true, false));
        EXPECT_EQ(s.registry.asked.back(), s.config.moviesFile);
        EXPECT_EQ(s.updatables.size(), 1u) << "its frame controller is among the updatables";
        auto clip = s.shown();
        ASSERT_TRUE(clip);
        std::vector<int> frames;
        const auto length = static_cast<std::int32_t>(c.frames.size());
        for (std::int32_t k = 0; k < length; ++k) {
            // Samples the middle of each 40 ms frame, so a rounding of 1 ms at a frame's edge
            // cannot change the result. The game time stays 0 throughout, as the movie was built
            // for real time.
            s.step(0, START + k * 40 + 20);
            frames.push_back(clip->currentFrame());
        }
        EXPECT_EQ(frames, c.frames);
        s.step(0, START + length * 40);
        EXPECT_EQ(s.ended, 0) << "still on at its last moment";
        s.step(0, START + length * 40 + 1);
        EXPECT_EQ(s.ended, 1) << "over on the first step after it";
        EXPECT_EQ(s.clips().numChildren(), 0);
        EXPECT_TRUE(s.updatables.empty());
    }
}

TEST(OverlayActions, AMovieFollowsTheClockItWasBuiltFor) {
    for (bool realTime : {true, false}) {
        SCOPED_TRACE(realTime ? "real time" : "game time");
        Stage s;
        // Both clocks start equal, so the steps below tell by their difference which one the movie
        // follows.
        s.gameTime = s.realTime = START;
        s.run(std::make_shared<PlayMovieAction>("movie", -1, IUIPresenter::ALIGN_CENTER, realTime, true));
        EXPECT_EQ(s.shown()->scaleX, -1);
        EXPECT_EQ(s.shown()->x, 500);
        // 25 frames of 40 ms end at START + 1000 = 2000, and a clip is still on at its last
        // moment.
        s.step(START, 2000);
        EXPECT_EQ(s.ended, 0);
        s.step(START, 2001); // the game clock stands still
        EXPECT_EQ(s.ended, realTime ? 1 : 0);
        // Ends the movie on the game clock; for the one on real time this checks that END is not
        // reported twice.
        s.step(2001, 2001);
        EXPECT_EQ(s.ended, 1);
    }
}

TEST(OverlayActions, WhatFillsTheWindowAsksForABoundedResolutionWhileItPlays) {
    Stage s;
    platform::ManualScheduler clock;
    auto stage = std::make_shared<platform::Stage>(clock);
    // The overlay has to be on the stage, which is where the request is counted.
    stage->addChild(s.view);
    s.ui.playCutScene(10000, "still", true, {1, 2}, 2, true, s, [] {});
    // The stage keeps a count of requests, so each one must be given back exactly once however the
    // clip goes: at its own end, for a movie as for a cut scene, or by a reset. One missed would
    // leave the count above 0 for good.
    EXPECT_EQ(stage->boundedResolution(), 1);
    s.step(0, 12001);
    EXPECT_EQ(stage->boundedResolution(), 0) << "the cut scene ended";

    s.gameTime = s.realTime = START;
    s.run(std::make_shared<PlayMovieAction>("movie", -1, IUIPresenter::ALIGN_CENTER, true, false));
    EXPECT_EQ(stage->boundedResolution(), 1);
    s.step(START, 2001);
    ASSERT_EQ(s.ended, 1);
    EXPECT_EQ(stage->boundedResolution(), 0) << "the movie ended";

    // Left unfinished on purpose: its last moment is 22000 and no step comes near it, so the reset
    // alone has to give the request back.
    s.ui.playCutScene(20000, "animated", false, {2}, std::nullopt, false, s, [] {});
    EXPECT_EQ(stage->boundedResolution(), 1);
    s.ui.reset();
    EXPECT_EQ(stage->boundedResolution(), 0) << "the overlay was reset";
}

TEST(OverlayActions, TheMovieBeforeAnIllustrationShowsTheWindowHiddenCopiesOfTheScenesFramesThenOfItsOwn) {
    Stage s;
    platform::ManualScheduler clock;
    auto stage = std::make_shared<platform::Stage>(clock);
    stage->addChild(s.view);
    s.gameTime = s.realTime = START;
    auto scene = std::make_shared<PlayCutSceneActionBuilder>("still", std::vector<std::int64_t>{1, 2});
    scene->illustration().flip(true);
    PlayMovieActionBuilder movie("plain");
    // Names the cut scene that will follow, so that the movie can prepare its frames while it
    // plays. The flip is set on the cut scene's builder first, as the copy has to be placed as
    // that scene will be.
    movie.flip(true).align(IUIPresenter::ALIGN_TOPLEFT).before(*scene);
    s.run(movie.actionNode()->action());
    // The movie is at index 0 and the hidden copy of the cut scene above it at index 1.
    ASSERT_EQ(s.clips().numChildren(), 2);
    const auto copy = s.shown(1);
    ASSERT_TRUE(copy);
    EXPECT_FALSE(copy->visible);
    EXPECT_EQ(copy->symbolName(), "still");
    EXPECT_LT(copy->scaleX, 0) << "flipped as the cut scene will be";
    EXPECT_EQ(stage->boundedResolution(), 1) << "the movie's alone";
    const auto asked = stage->takeShapesAhead();
    ASSERT_EQ(asked.size(), 1u);
    // The stage hands out weak handles, so the overlay alone decides how long a copy lives.
    EXPECT_EQ(asked[0].lock(), copy);
    // The window's paint at the frame's end has taken it: the next step shows it its second
    // frame, the one after takes it off.
    s.step(START, START + 20);
    EXPECT_EQ(copy->currentFrame(), 2);
    EXPECT_FALSE(copy->visible);
    ASSERT_EQ(stage->takeShapesAhead().size(), 1u);
    // Then the movie's own frames, from the fourth, each after it twice as the stadium paints it,
    // one a step: ahead of the movie's own paints.
    const auto shown = s.shown();
    std::vector<int> frames;
    for (int step = 2; step < 9; ++step) {
        // Steps of 20 ms are half a movie frame, so the movie itself goes from frame 2 to 3 while
        // the frames ahead of it are asked for.
        s.step(START, START + 20 * step);
        const auto asked = stage->takeShapesAhead();
        // Once the last frame has been asked for, nothing more is; the bound of 9 just keeps a
        // failure from looping on.
        if (asked.empty()) break;
        ASSERT_EQ(asked.size(), 1u);
        const auto own = std::dynamic_pointer_cast<const platform::MovieClip>(asked[0].lock());
        ASSERT_TRUE(own);
        EXPECT_NE(own, copy);
        // A copy of its own, not the movie on show, whose current frame must not be moved by this.
        EXPECT_NE(own, shown);
        EXPECT_EQ(own->symbolName(), "plain");
        EXPECT_FALSE(own->visible);
        EXPECT_EQ(own->scaleX, shown->scaleX) << "placed as the movie";
        EXPECT_EQ(own->x, shown->x);
        EXPECT_EQ(s.clips().numChildren(), 2);
        frames.push_back(own->currentFrame());
    }
    // Frame 4 once and the last frame, 5, twice, after which the copies are gone while the movie
    // still plays, 100 ms into its 200.
    EXPECT_EQ(frames, (std::vector{4, 5, 5}));
    ASSERT_EQ(s.clips().numChildren(), 1);
    EXPECT_EQ(s.shown(), shown);

    // An animated cut scene, which borrows the characters' clips, is not made ahead.
    PlayMovieActionBuilder second("movie");
    // The cut scene's builder is a temporary that is gone after this line, so the movie's builder
    // has to take what it needs from it here and not keep a reference.
    second.before(PlayCutSceneActionBuilder("animated", std::vector<std::int64_t>{2}));
    s.run(second.actionNode()->action());
    // The two are the first movie, still playing, and the second; a hidden copy would make three.
    EXPECT_EQ(s.clips().numChildren(), 2);
    EXPECT_TRUE(stage->takeShapesAhead().empty());
}

TEST(OverlayActions, TheVersusScreenStaysAtItsLastFrameUntilTheOverlayIsReset) {
    Stage s;
    auto left = std::make_shared<ResolutionClubInformation>();
    left->name = "Les Ours";
    auto captain = std::make_shared<platform::Sprite>();
    left->brellumerIllustration = captain;
    // Only the left club is given: the right one may be null and the screen still shows.
    s.run(std::make_shared<PlayVersusAction>("versus", left, nullptr));
    EXPECT_EQ(s.registry.asked.back(), s.config.versusCutsceneFile);
    auto clip = s.shown();
    ASSERT_TRUE(clip);
    auto name = toolkit::ui::DisplayListUtils::getArtworkInstance<platform::TextField>(
        *clip, "infosLeft.clubNameField");
    EXPECT_EQ(name->text(), "Les Ours");
    EXPECT_TRUE(captain->parent()) << "the captain stands in his placeholder";
    // What holds it is told once, the last half second of frames before the last.
    int ending = 0;
    const auto listening = s.view->on(PlayVersusAction::ENDING, [&](platform::Event&) { ++ending; });
    s.step(0, 0);
    EXPECT_EQ(ending, 0) << "at its start";
    // Steps to 500 ms of the 600 that 15 frames take. The notice falls due on the way, and the
    // steps after it must not repeat it.
    for (std::int32_t t = 100; t < 600; t += 100)
        s.step(t, 0);
    EXPECT_EQ(ending, 1);
    // The screen runs on the game clock, so the real time stays 0. One step past 600 the action
    // ends and leaves the updatables, yet unlike a movie it does not take its clip off.
    s.step(601, 0);
    EXPECT_EQ(ending, 1);
    EXPECT_EQ(s.ended, 1);
    EXPECT_EQ(s.clips().numChildren(), 1) << "the clubs stay on show after the action ended";
    EXPECT_EQ(clip->currentFrame(), 15);
    EXPECT_TRUE(s.updatables.empty());
    s.step(5000, 0);
    EXPECT_EQ(s.ended, 1);
    // The only thing that removes the clip: the step at 5000 left it in place.
    s.ui.reset();
    EXPECT_EQ(s.clips().numChildren(), 0);
}

TEST(VersusIllustration, ALongClubNameShrinksToFitItsPlate) {
    // There is no Stage here to hold the application, so the test asks for it itself before making
    // any text field.
    test::application();
    // Its constructor registers the overlay classes, without which the library could not make a
    // VersusIllustration.
    testing::OverlayArt art;
    auto versus = art.art->createAs<VersusIllustration>("versus");
    versus->setLeftClubName("Les Ours");
    versus->setRightClubName("Wandering Mammoths");
    auto field = [&](const char* side) {
        return toolkit::ui::DisplayListUtils::getArtworkInstance<platform::TextField>(
            *versus, std::string(side) + ".clubNameField");
    };
    EXPECT_EQ(field("infosLeft")->defaultTextFormat().size, 20) << "a short name keeps its size";
    const auto& right = *field("infosRight");
    EXPECT_EQ(right.text(), "Wandering Mammoths");
    EXPECT_LT(*right.defaultTextFormat().size, 20);
    // The size may drop to two thirds of the plate's 20, which is 13.33, and no further.
    EXPECT_GE(*right.defaultTextFormat().size, 40.0 / 3);
    // The art's field is 200 wide, so the name has to fit in 196.
    EXPECT_LE(right.textWidth(), right.fieldWidth() - 4) << "the whole name on its plate";
}

TEST(OverlayActions, ThePeriodScreenDrawsTheCheerleadersFromThePalettes) {
    const std::set<std::uint32_t> hair{0x332E1F, 0xFEF184, 0xB99776, 0xFFFEDD,
                                       0x76F2D8, 0xFF9900, 0xA2BE09, 0xED3140};
    const auto team = toolkit::Color3::fromRgbUInt(0x123456);
    std::set<std::uint32_t> drawn;
    // Each run starts the draws one eighth further on. A given draw therefore takes all eight
    // values over the eight runs, one for each of the eight hair colours.
    for (int run = 0; run < 8; ++run) {
        Stage s;
        double r = run / 8.0;
        s.run(std::make_shared<PlayPeriodAction>("period", "Mi-temps", team, [&r] {
            const double value = r;
            // Wraps to 0 before reaching 1, so values stay in the range from 0 up to but not
            // including 1. Eighths are exact in binary, so the sum hits 1 without a rounding
            // error.
            r = r + 0.125 >= 1 ? 0 : r + 0.125;
            return value;
        }));
        auto period = std::dynamic_pointer_cast<PeriodIllustration>(s.shown());
        ASSERT_TRUE(period);
        EXPECT_EQ(s.registry.asked.back(), s.config.pomPomGirlCutscenesFile);
        for (std::uint32_t group : {1u, 2u}) {
            const auto* colors = period->getColorsMap(group);
            ASSERT_TRUE(colors);
            EXPECT_EQ(colors->at(sprites::BrellumerColorIndex::SHIRT), team);
            EXPECT_EQ(colors->at(sprites::BrellumerColorIndex::TROUSER), team);
            const auto h = colors->at(sprites::BrellumerColorIndex::HAIR).toRgbInt();
            EXPECT_TRUE(hair.count(h));
            // Gathered over all runs and both cheerleaders, as a single run can show two colours
            // at most.
            drawn.insert(h);
        }
        auto title = toolkit::ui::DisplayListUtils::getArtworkInstance<platform::TextField>(
            *period, "titleContainer.titleField");
        EXPECT_EQ(title->text(), "Mi-temps");
        // Ten frames of 40 ms end at 400 on the game clock, and unlike the versus screen this one
        // is taken off at its end.
        s.step(401, 0);
        EXPECT_EQ(s.ended, 1);
        EXPECT_EQ(s.clips().numChildren(), 0);
    }
    EXPECT_EQ(drawn, hair) << "every hair colour comes up";
}

TEST(OverlayActions, APeriodScreenTellsWhatHoldsItThatItIsShown) {
    for (const char* clip : {"period", "plain"}) {
        SCOPED_TRACE(clip);
        Stage s;
        int told = 0;
        // Listens before the run, because the notice is sent from inside execute and no step
        // follows.
        const auto listening = s.view->on(PlayPeriodAction::SHOWN, [&](platform::Event&) { ++told; });
        s.run(std::make_shared<PlayPeriodAction>(clip, "x", toolkit::Color3{}));
        EXPECT_EQ(told, std::string(clip) == "period" ? 1 : 0) << "a screen that is none tells nobody";
    }
}

TEST(OverlayActions, EachCheerleaderTakesAPoseButNeverItsLastFrame) {
    // The poses are drawn first, cheerleader 1 then 2, before the colours.
    std::set<int> poses;
    for (double first : {0.0, 0.4, 0.99}) {
        Stage s;
        // Just the two pose draws are scripted; the colour draws that follow get 0.
        std::vector<double> draws{first, 0.5};
        std::size_t next = 0;
        s.run(std::make_shared<PlayPeriodAction>("period", "x", toolkit::Color3{},
                                                 [&] { return next < draws.size() ? draws[next++] : 0.0; }));
        auto period = std::dynamic_pointer_cast<PeriodIllustration>(s.shown());
        ASSERT_TRUE(period);
        auto pose = [&](const char* name) {
            return toolkit::ui::DisplayListUtils::getArtworkInstance<platform::MovieClip>(*period, name)
                ->currentFrame();
        };
        poses.insert(pose("cig_1"));
        // The figure has 4 frames, of which 3 are poses: 0.5 * 3 = 1.5, cut to 1, is the second
        // pose. In the same way 0, 0.4 and 0.99 give poses 1, 2 and 3 for the first cheerleader.
        EXPECT_EQ(pose("cig_2"), 2) << "half way through three poses";
    }
    EXPECT_EQ(poses, (std::set<int>{1, 2, 3})) << "frame 4 of the figure never shows";
}

TEST(OverlayActions, AClipThatCannotShowIsSkippedAndTheStepEnds) {
    struct Case {
        const char* what;
        std::shared_ptr<IAction> action;
    };
    // The cases fail at different points: no clip found, a clip of the wrong class, a clip made
    // but not placed, and a character list that is good up to its second entry. Each has to undo
    // what it had already done.
    for (auto& c : std::vector<Case>{
             {"a missing movie", std::make_shared<PlayMovieAction>("absent", -1, 1, true, false)},
             {"a period screen that is none",
              std::make_shared<PlayPeriodAction>("plain", "x", toolkit::Color3{})},
             {"a versus screen that is none", std::make_shared<PlayVersusAction>("plain", nullptr, nullptr)},
             {"a movie of an unknown alignment",
              std::make_shared<PlayMovieAction>("movie", -1, 2, true, false)},
             {"a missing cut scene",
              std::make_shared<PlayCutSceneAction>("absent", std::vector<std::int64_t>{1})},
             {"an unknown character", std::make_shared<PlayCutSceneIllustrationAction>(
                                          "still", std::vector<std::int64_t>{1, 9}, 1, false)}}) {
        SCOPED_TRACE(c.what);
        Stage s;
        // No step is taken, so END has to come from inside execute. The errors that the player and
        // presenter throw when called directly are not let through by the actions, and a script
        // carries on with its next step.
        s.run(c.action);
        EXPECT_EQ(s.ended, 1);
        EXPECT_EQ(s.clips().numChildren(), 0);
        EXPECT_TRUE(s.updatables.empty());
        // A failed cut scene must not leave the scene or a character hidden, since no end would
        // come to show them again.
        EXPECT_TRUE(s.scene.visible());
        EXPECT_TRUE(s.hidden.empty());
    }
}

TEST(OverlayActions, CutScenesHideTheSceneWhileTheyPlay) {
    Stage s;
    s.realTime = START;
    s.run(std::make_shared<PlayCutSceneAction>("animated", std::vector<std::int64_t>{2}));
    EXPECT_FALSE(s.scene.visible());
    EXPECT_EQ(s.hidden, std::set<std::int64_t>{2}) << "an animated cut scene hides its characters";
    // 50 frames of 40 ms: the scene stays hidden up to and including START + 2000 and comes back
    // on the step after it.
    s.step(0, START + 2000);
    EXPECT_EQ(s.ended, 0);
    s.step(0, START + 2001);
    EXPECT_EQ(s.ended, 1);
    EXPECT_TRUE(s.scene.visible());
    EXPECT_TRUE(s.hidden.empty());

    // The second cut scene ends the first, whose action shows the scene: the second hides it again.
    s.run(
        std::make_shared<PlayCutSceneIllustrationAction>("still", std::vector<std::int64_t>{1, 2}, 1, false));
    EXPECT_TRUE(s.hidden.empty()) << "an illustration leaves the characters as they are";
    s.run(std::make_shared<PlayCutSceneAction>("animated", std::vector<std::int64_t>{1}));
    // One END from the cut scene that ran out and one from the illustration just replaced. The
    // order counts: had the new action hidden the scene before the old one ended, the old one's
    // end would have shown it again under the new clip.
    EXPECT_EQ(s.ended, 2);
    EXPECT_FALSE(s.scene.visible());
    EXPECT_EQ(s.hidden, std::set<std::int64_t>{1});
    EXPECT_EQ(s.clips().numChildren(), 1);

    // A reset never tells the action, yet leaves nothing of the scene hidden.
    s.reset();
    // The fake's own reset just empties the updatables, so showing the scene and character 1 again
    // is left to the player's reset.
    s.ui.reset();
    EXPECT_TRUE(s.scene.visible());
    EXPECT_TRUE(s.hidden.empty());
    EXPECT_EQ(s.clips().numChildren(), 0);
    s.step(0, START + 100000);
    // The third action was dropped by the reset and never reports its END, however late the step.
    EXPECT_EQ(s.ended, 2);
}

} // namespace
} // namespace brellum::resolution
