/*
 * Drives the clocks, timed actions and frame counters by hand and checks what they report at exact
 * moments. The clock tests own a local integer that stands for real time, read by a provider
 * through a lambda, so changing the integer is all it takes to pass time. The wait test lets
 * FakeSceneController hand out the times instead, and steps it before execute so that the action
 * does not start at zero. Nothing here waits on the machine's own clock.
 */
#include "fakes.h"
#include "platform/display.h"
#include "resolution/script/character_actions.h"
#include "resolution/script/clocks.h"

#include <gtest/gtest.h>

namespace brellum::resolution {
namespace {

using testing::FakeSceneController;

TEST(SlowableClock, SpeedChangesStretchGameTimeWithoutJumps) {
    std::int32_t now = 0;
    RuntimeTimeProvider real([&now] { return now; });
    SlowableTimeProvider game(real);
    now = 1000;
    EXPECT_EQ(game.current(), 1000);
    // A new speed counts from the moment it is set: the 1000 ms already passed stay as they are
    // and the next 1000 count half, so 1000 + 1000 * 0.5 = 1500.
    game.setSpeed(0.5);
    now = 2000;
    EXPECT_EQ(game.current(), 1500) << "0.5 halves the rate";
    game.setSpeed(0);
    now = 5000;
    EXPECT_EQ(game.current(), 1500) << "0 freezes";
    EXPECT_EQ(game.realTime(), 5000);
    game.setSpeed(1);
    now = 5100;
    EXPECT_EQ(game.current(), 1600) << "goes on from where it stood";
}

TEST(SlowableClock, PauseHoldsGameTimeAndKeepsTheSpeed) {
    std::int32_t now = 0;
    RuntimeTimeProvider real([&now] { return now; });
    SlowableTimeProvider game(real);
    game.setSpeed(0.5);
    now = 100;
    game.setPaused(true);
    game.setSpeed(2); // stored, not in force while paused
    now = 900;
    EXPECT_EQ(game.current(), 50);
    EXPECT_TRUE(game.paused());
    game.setPaused(false);
    now = 1000;
    // Only the 100 ms since the pause ended count, at the stored speed: 50 + 100 * 2 = 250.
    EXPECT_EQ(game.current(), 250);
}

TEST(SlowableClock, RealClockGoingBackGivesAnEarlierGameTime) {
    std::int32_t now = 0;
    RuntimeTimeProvider real([&now] { return now; });
    SlowableTimeProvider game(real);
    now = 1000;
    game.setSpeed(0.5);
    now = 800;
    // Time lost is scaled like time gained: 1000 - 200 * 0.5 = 900, with no clamp at the moment
    // the speed changed.
    EXPECT_EQ(game.current(), 900);
}

TEST(WaitAction, EndsAtTheFirstFrameAtOrPastItsEndOnItsOwnClock) {
    struct Case {
        bool realTime;
        std::int32_t duration;
        std::vector<std::pair<std::int32_t, std::int32_t>> frames; // (game, real) after the start
        std::size_t endsAtFrame;
    };
    const std::vector<Case> cases = {
        {false, 500, {{499, 499}, {500, 500}}, 1},
        {false, 500, {{250, 500}, {499, 998}, {500, 1000}}, 2}, // slowed to half speed
        {false, 500, {{0, 1000}, {0, 5000}}, 99},               // frozen game clock
        {true, 500, {{0, 499}, {0, 500}}, 1},                   // real time runs during a pause
        {false, 0, {{0, 0}}, 0},
    };
    for (const auto& c : cases) {
        FakeSceneController controller;
        // With no updatables yet, this step just sets both clocks to 100; the action starts there
        // and the frame times are offsets from it.
        controller.step(100, 100);
        auto wait = std::make_shared<WaitAction>(c.duration, c.realTime);
        bool ended = false;
        wait->setEventCallback(
            [&](const ActionEventKey& key, IAction&) { ended = ended || key == ActionEventKey::END; });
        wait->execute(controller);
        // 99 stands for "never ended", which is what the frozen clock case expects.
        std::size_t endedAt = 99;
        for (std::size_t i = 0; i < c.frames.size() && endedAt == 99; ++i) {
            controller.step(100 + c.frames[i].first, 100 + c.frames[i].second);
            // The flag is read after a step, so a wait of zero counts as ending at frame 0 whether
            // END came in execute or in the first update.
            if (ended) endedAt = i;
        }
        EXPECT_EQ(endedAt, c.endsAtFrame) << "duration " << c.duration << " real " << c.realTime;
        EXPECT_EQ(controller.updatables.empty(), ended);
    }
}

/// An effect given a short duration still plays all its frames unless it has a loop section to
/// stretch: a 100 ms cast must not vanish after its third frame.
TEST(DurationFrameController, OnlyALoopSectionFollowsTheDuration) {
    struct Case {
        std::int32_t duration, frames, loopBegin, loopEnd;
        std::int32_t lastAt; // time after the start of the last-frame notice
    };
    // At 40 ms a frame, the section from 5 to 20 is 15 frames, with 13 outside it. For 2000 ms,
    // two passes give 43 frames or 1720 ms, which is too short; three give 58 frames or 2320 ms.
    const Case cases[] = {
        {100, 28, -1, -1, 28 * 40}, // no loop: the whole clip
        {-1, 28, -1, -1, 28 * 40},  // played once
        {2000, 28, 5, 20, 58 * 40}, // 5 frames, the section 3 times to last 2 s, the 8 after it
        {100, 28, 5, 20, 28 * 40},  // a short duration plays the section once
        {100, 0, -1, -1, 100},      // frames never known: the duration
    };
    for (const auto& c : cases) {
        DurationFrameController frames(1000, c.duration, false);
        if (c.frames > 0) frames.setTotalFrames(c.frames);
        if (c.loopBegin >= 0) frames.setLoop(c.loopBegin, c.loopEnd);
        std::int32_t reachedAt = -1, shown = -1;
        // Steps of 10 ms land exactly on the expected times. If the end does not come within 3000
        // ms, reachedAt stays -1 and the check fails.
        for (std::int32_t t = 0; t <= 3000 && reachedAt < 0; t += 10) {
            frames.update(1000 + t, 1000 + t);
            // The maximum is kept because the frame goes back when the loop section repeats.
            // Frames count from 0 here, so a clip of 28 ends at 27.
            shown = std::max(shown, frames.currentFrame());
            if (frames.lastFrameReached()) reachedAt = t;
        }
        EXPECT_EQ(reachedAt, c.lastAt) << "duration " << c.duration << ", " << c.frames << " frames";
        if (c.frames > 0) {
            EXPECT_EQ(shown, c.frames - 1) << "every frame is shown, the last one included";
        }
    }
}

TEST(Actions, RunOnceAndReportTheirEndOnce) {
    FakeSceneController controller;
    auto slow = std::make_shared<SetSlowMotion>(0.5, false);
    int ends = 0;
    slow->setEventCallback([&](const ActionEventKey&, IAction&) { ++ends; });
    slow->execute(controller);
    EXPECT_EQ(controller.currentSpeed, 0.5);
    EXPECT_EQ(ends, 1);
    EXPECT_THROW(slow->execute(controller), IllegalStateError);
    EXPECT_EQ(slow->toString(), "SetSlowMotion{_slomoFactor:0.5, _gameOnly:false}");

    auto gameOnly = std::make_shared<SetSlowMotion>(0, true);
    gameOnly->execute(controller);
    // The game-only form goes through pauseGame, which the fake merely records; the 0.5 left by
    // the first action shows that setSpeed was not used.
    EXPECT_EQ(controller.gamePauses, std::vector<double>{0});
    EXPECT_EQ(controller.currentSpeed, 0.5) << "a game-only pause leaves the sprites' speed alone";
}

TEST(ActionEventKey, ParsesIdAndParams) {
    // The id ends at the first bar, and commas split just the part up to the next bar, so the 2 in
    // Fx|1|2 is dropped. An empty part gives no parameters rather than one empty string.
    const std::vector<std::tuple<std::string, std::string, std::vector<std::string>>> cases = {
        {"Fx|1,2", "Fx", {"1", "2"}},
        {"Fx|", "Fx", {}},
        {"Fx", "Fx", {}},
        {"Fx|1|2", "Fx", {"1"}},
    };
    for (const auto& [text, id, params] : cases) {
        ActionEventKey key(text);
        EXPECT_EQ(key.id(), id) << text;
        EXPECT_EQ(key.params(), params) << text;
    }
    // Equality looks at the id and not at the parameters, so a key that carries some still matches
    // the constant.
    EXPECT_EQ(ActionEventKey("Fx|1"), AnimationEventKey::FX);
    EXPECT_EQ(AnimationEventKey::FX.toString(), "[Fx]");
}

TEST(AnimationRepeat, CountsLoops) {
    AnimationRepeat twice(2);
    twice.advance();
    EXPECT_FALSE(twice.done());
    twice.advance();
    EXPECT_TRUE(twice.done());
    AnimationRepeat endless(-1);
    endless.advance();
    EXPECT_FALSE(endless.done());
    EXPECT_TRUE(AnimationRepeat::DEFAULT->equals(AnimationRepeat::DEFAULT.get()));
}

} // namespace
} // namespace brellum::resolution

TEST(FrameClock, CountsFramesAtTheStageRate) {
    brellum::platform::EventDispatcher frames;
    brellum::resolution::FrameTimeProvider clock(25, frames);
    for (int i = 0; i < 3; ++i)
        frames.dispatchEvent(brellum::platform::Event(brellum::platform::DisplayEvent::ENTER_FRAME));
    // Three frames at 25 a second are 3 * 40 = 120 ms.
    EXPECT_EQ(clock.current(), 120);
    // This clock ignores both setters: its pace comes from the frame events alone.
    clock.setSpeed(2);
    clock.setPaused(true);
    EXPECT_EQ(clock.speed(), 1);
    EXPECT_FALSE(clock.paused());
}
