/*
 * Runs a real SceneController over a real SceneModel, with recording fakes for the presenter,
 * sprites and audio. Rig wires them together and owns the time: frameAt moves it and then runs one
 * controller update, so time passes only when a test says so. Commands given between two frames
 * take effect from the last frame's time. The tests then read the fakes' fields or the
 * controller's own clocks.
 */
#include "fakes.h"
#include "resolution/script/scene_controller.h"
#include "scene_fakes.h"

#include <gtest/gtest.h>

namespace brellum::resolution {
namespace {

using namespace testing;

struct Sprites : ISpriteSlowMotion {
    void slowAnimations(double factor) override { this->factor = std::clamp(factor, 0.0, 1.0); }
    double factor = 1;
};

// Returns the offset last written, so a view move that interrupts another reads the point reached
// so far.
struct Presenter : IScenePresenter {
    toolkit::Point2 sceneViewCenterOffset() const override { return offset; }
    void setSceneViewCenterOffset(toolkit::Point2 o) override { offset = o; }
    void destroy() override {}
    void reset() override { ++resets; }
    void highlightBrellumer(IBrellumer&, double) override {}
    void unhighlightBrellumer(IBrellumer&) override {}
    void setupDisplay() override {}
    toolkit::Point2 offset;
    int resets = 0;
};

struct Ui : IUIController {
    // There is no presenter to return a reference to, so code that reaches the overlay stops with
    // an exception.
    IUIPresenter& presenter() override { throw IllegalStateError("no overlay presenter in this test"); }
    void update(std::int32_t, std::int32_t) override {}
    void reset() override {}
    void playCutScene(std::int32_t, const std::string&, bool, const std::vector<std::int64_t>&,
                      std::optional<std::int64_t>, bool, ISceneController&, std::function<void()>) override {}
};

struct Audio : audio::IAudioController {
    audio::VolumeData getVolume(const std::string&) const override { return audio::VolumeData(1); }
    void setVolume(const std::string&, audio::VolumeData) override {}
    void applyUserSettings(const audio::SoundUserSettings&) override {}
    void playSound(const std::string& channel, const audio::AudioRequest& request) override {
        // Notes the URL as it arrives from the controller, with the base path already in front.
        played.push_back(channel + " " + request.url());
    }
    void fadeOutAllSounds(const std::string&, std::uint32_t) override {}
    void update(std::int32_t) override {}
    std::vector<std::string> played;
};

// Members are built in declaration order and the later ones are constructed from those above, so
// controller must stay below them. The time lambda captures this, so a Rig must not be copied or
// moved.
struct Rig {
    FakeFactory factory;
    BrellumCamera camera;
    BrellumCameraController cameraController{camera};
    SceneModel model{factory, cameraController};
    Presenter presenter;
    std::int32_t now = 0;
    RuntimeTimeProvider real{[this] { return now; }};
    SlowableTimeProvider clock{real};
    Sprites sprites;
    Audio audio;
    Ui ui;
    SceneSettings config{.soundBasePath = "sounds/"};
    SceneController controller{model, presenter, clock, sprites, audio, ui, config};
    void frameAt(std::int32_t realTime) {
        now = realTime;
        controller.update();
    }
};

TEST(SceneController, SlowMotionStretchesGameTimeAndTheSprites) {
    Rig r;
    r.frameAt(1000);
    r.controller.setSpeed(0.5);
    r.frameAt(2000);
    // Real time from 1000 to 2000 at half speed adds 500: 1000 + 500 = 1500.
    EXPECT_EQ(r.controller.updateGameTime(), 1500);
    EXPECT_EQ(r.sprites.factor, 0.5);
    r.controller.setSpeed(0);
    r.frameAt(3000);
    EXPECT_EQ(r.controller.updateGameTime(), 1500) << "0 freezes";
    EXPECT_EQ(r.controller.updateRealTime(), 3000);
    EXPECT_EQ(r.sprites.factor, 0);
}

TEST(SceneController, GamePauseStopsGameTimeButNotTheSprites) {
    Rig r;
    r.frameAt(0);
    // 0 stops game time and 1 lets it run again.
    r.controller.pauseGame(0);
    r.controller.setSpeed(0.3); // a cut scene's timeline: the sprites only
    r.frameAt(1000);
    EXPECT_EQ(r.controller.updateGameTime(), 0);
    EXPECT_EQ(r.sprites.factor, 0.3);
    r.controller.pauseGame(1);
    r.frameAt(1500);
    // The 500 ms since the resume count in full; the 0.3 set during the pause does not slow game
    // time, which would give 150.
    EXPECT_EQ(r.controller.updateGameTime(), 500);
    r.controller.pauseGame(0);
    // Reset does not rewind game time: the 500 reached so far plus 500 more by 2000 gives 1000.
    r.controller.reset();
    r.frameAt(2000);
    EXPECT_EQ(r.controller.updateGameTime(), 1000) << "a reset ends the game pause";
    EXPECT_EQ(r.controller.speed(), 1);
}

// Each updatable notes its name when stepped; the behaviour runs the first time.
struct Step : IUpdatable {
    Step(std::string name, std::vector<std::string>& log, std::function<void()> once = nullptr)
        : name(std::move(name))
        , log(log)
        , once(std::move(once)) {}
    void update(std::int32_t, std::int32_t) override {
        log.push_back(name);
        // The callable is moved out before it runs, so it runs once and stays alive as a temporary
        // while it changes the controller's list.
        if (once) std::exchange(once, nullptr)();
    }
    std::string name;
    // All steps share the test's vector, which shows their relative order and must outlive them.
    std::vector<std::string>& log;
    std::function<void()> once;
};

TEST(SceneController, UpdatablesAddedRemovedOrResetDuringThePass) {
    Rig r;
    std::vector<std::string> log;
    auto added = std::make_shared<Step>("added", log);
    auto removed = std::make_shared<Step>("removed", log);
    auto last = std::make_shared<Step>("last", log);
    auto first = std::make_shared<Step>("first", log, [&] {
        r.controller.addUpdatable(added);
        r.controller.removeUpdatable(*removed);
    });
    auto resetter = std::make_shared<Step>("resetter", log, [&] { r.controller.reset(); });
    // The order matters: removed stands after first, so it is gone before its turn, and last
    // stands after resetter, to show that a reset does not cut the pass short.
    for (auto& u : std::vector<std::shared_ptr<IUpdatable>>{first, removed, resetter, last})
        r.controller.addUpdatable(u);
    r.frameAt(40);
    // An updatable added during the pass is stepped in that same pass, after those already there,
    // even with a reset in between.
    EXPECT_EQ(log, (std::vector<std::string>{"first", "resetter", "last", "added"}));
    log.clear();
    r.frameAt(80);
    EXPECT_TRUE(log.empty());
}

TEST(SceneController, ViewShiftEasesAndCompletesTheMoveBeforeIt) {
    Rig r;
    r.frameAt(0);
    int firstDone = 0, secondDone = 0;
    r.controller.moveSceneViewByFromCenter(0, 100, 0, 1000, [&] { ++firstDone; });
    r.frameAt(500);
    EXPECT_DOUBLE_EQ(r.presenter.offset.x, 50);
    // With no duration the new target is reached within the call, and the move cut off half way
    // still gets its callback. The target counts from the centre, not from the current offset of
    // 50.
    r.controller.moveSceneViewByFromCenter(500, -20, 10, 0, [&] { ++secondDone; });
    EXPECT_EQ(firstDone, 1);
    EXPECT_EQ(secondDone, 1);
    EXPECT_EQ(r.presenter.offset, (toolkit::Point2{-20, 10}));
    r.controller.moveSceneViewByFromCenter(500, 0, 0, 200, [&] { ++secondDone; });
    r.frameAt(700);
    // The move ends at 700; this extra frame would show a callback that is called twice.
    r.frameAt(800);
    EXPECT_EQ(secondDone, 2);
    EXPECT_EQ(r.presenter.offset, (toolkit::Point2{0, 0}));
}

TEST(SceneController, SoundsPlayUnderTheBasePathAndEndCallsTheOwner) {
    Rig r;
    r.controller.playSound("fx", audio::AudioRequest("interactions/Pickup.mp3"));
    EXPECT_EQ(r.audio.played, std::vector<std::string>{"fx sounds/interactions/Pickup.mp3"});
    int ends = 0;
    r.controller.setEndCallback([&] {
        ++ends;
        // The callback clears itself during its own call, so the second end() finds none and ends
        // stays at 1.
        r.controller.setEndCallback(nullptr);
    });
    r.controller.end();
    r.controller.end();
    EXPECT_EQ(ends, 1);
}

} // namespace
} // namespace brellum::resolution
