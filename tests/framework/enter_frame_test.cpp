/*
 * Drives the frame dispatcher and the shared stage state with clocks the tests move themselves, so
 * each count of calls follows from exact milliseconds. The fixture builds a stage and hands it to
 * the share manager; a test then registers listeners and shows frames one at a time. The
 * dispatcher and the share manager hold process-wide state, so it is reset around each test. One
 * test stands apart from the fixture and lets the stage schedule its own frames behind slow
 * painting.
 */
#include "framework/enter_frame.h"
#include "support/application.h"
#include "support/busy_loop.h"

#include <gtest/gtest.h>

using namespace brellum;
using namespace brellum::framework;

namespace {
/// A stage at 25 frames per second whose clock the test moves frame by frame.
struct Frames : ::testing::Test {
    void SetUp() override {
        (void)brellum::test::application();
        EnterFrameDispatcher::resetForTests();
        stage = std::make_shared<platform::Stage>(loop);
        StageShareManager::setStage(stage);
    }
    void TearDown() override {
        EnterFrameDispatcher::resetForTests();
        StageShareManager::setStage(nullptr);
    }
    /// Advances the clock by `ms` and shows one frame.
    void frame(int ms) {
        // The clock must move before the frame is shown, as the listeners are owed the time that
        // has passed by then.
        loop.advance(ms);
        stage->frame();
    }
    // The counter is captured by reference, so it must outlive the listener. The answer is what
    // the listener returns: true ends a catch-up early.
    FrameListenerPtr counter(int& calls, bool answer = false) {
        return std::make_shared<FrameListener>([&calls, answer](platform::Event&) {
            ++calls;
            return answer;
        });
    }
    // Declared before the stage that is built on it, so it is destroyed after it.
    platform::ManualScheduler loop;
    std::shared_ptr<platform::Stage> stage;
};
} // namespace

TEST_F(Frames, FastListenersRunEveryFrameAndSlowOnesCatchUp) {
    int fast = 0, slow = 0;
    auto a = counter(fast), b = counter(slow);
    EnterFrameDispatcher::addEventListener(a, "fast", 30);
    EnterFrameDispatcher::addEventListener(b, "slow", 25);
    // A rate of 30 needs 33.3 ms, less than the stage's 40 ms frame, so that listener runs on each
    // frame and is not reported here; only the slower one is.
    EXPECT_FALSE(EnterFrameDispatcher::hasEventListener(a));
    EXPECT_TRUE(EnterFrameDispatcher::hasEventListener(b));
    frame(40);
    EXPECT_EQ(slow, 0) << "exactly one gap does not yet run it";
    frame(1);
    EXPECT_EQ(slow, 1);
    frame(100); // 101 owed: two calls, 21 carried
    EXPECT_EQ(slow, 3);
    EXPECT_EQ(fast, 3);
}

TEST_F(Frames, PauseGathersNoTimeAndOneStepRunsOnce) {
    int calls = 0;
    auto l = counter(calls);
    EnterFrameDispatcher::addEventListener(l, "clip", 25);
    EXPECT_THROW(EnterFrameDispatcher::playOneFrame(), std::logic_error);
    EnterFrameDispatcher::setSlowMotion(0);
    frame(1000);
    EnterFrameDispatcher::setSlowMotion(1);
    frame(20);
    EXPECT_EQ(calls, 0) << "no burst after a pause";
    EnterFrameDispatcher::setSlowMotion(0);
    EnterFrameDispatcher::playOneFrame();
    frame(100);
    // A gap is 40 ms, so 100 ms yields two calls; the 20 ms from before the pause would not make a
    // third, since exactly one gap left over does not run.
    EXPECT_EQ(calls, 2) << "one catch-up of 100 ms";
    frame(100);
    EXPECT_EQ(calls, 2) << "paused again";

    EnterFrameDispatcher::setSlowMotion(0.5);
    frame(81);
    EXPECT_EQ(calls, 3) << "half speed: one call per 80 ms";
}

TEST_F(Frames, AListenerThatLeavesDuringItsCatchUpIsNotCalledAgain) {
    int calls = 0;
    FrameListenerPtr self;
    self = std::make_shared<FrameListener>([&](platform::Event&) {
        ++calls;
        EnterFrameDispatcher::removeEventListener(self);
        return false;
    });
    EnterFrameDispatcher::addEventListener(self, "leaving", 25);
    frame(400); // ten gaps owed
    EXPECT_EQ(calls, 1);

    int stops = 0;
    auto stopper = counter(stops, true);
    EnterFrameDispatcher::addEventListener(stopper, "stopper", 25);
    frame(130);
    // Of 130 ms owed, one call uses 40 and 90 remain; the next frame makes that 91 and again only
    // one call is made.
    EXPECT_EQ(stops, 1) << "true ends the catch-up; the rest is owed";
    frame(1);
    EXPECT_EQ(stops, 2);

    int gone = 0;
    {
        auto dropped = counter(gone);
        EnterFrameDispatcher::addEventListener(dropped, "dropped", 25);
    }
    frame(200);
    EXPECT_EQ(gone, 0) << "an owner that has gone is never called";
}

TEST(FramesRunningLate, AListenerAt25OfAStageAt50IsCalledEveryOtherFrameBehindLongPaints) {
    (void)brellum::test::application();
    EnterFrameDispatcher::resetForTests();
    brellum::testing::BusyLoop loop;
    loop.clock = 3; // the listener's steps fall a few milliseconds after a frame is due
    auto stage = std::make_shared<platform::Stage>(loop);
    StageShareManager::setStage(stage);
    stage->setFrameRate(50);
    stage->startFrames();
    std::vector<std::int64_t> paintedAt;
    // Each step of the clip is painted in 27 ms: the frame after it comes 7 ms late.
    auto clip = std::make_shared<FrameListener>([&](platform::Event&) {
        loop.clock += 27;
        paintedAt.push_back(loop.clock);
        return false;
    });
    EnterFrameDispatcher::addEventListener(clip, "clip", 25);
    loop.run(1000);
    ASSERT_GE(paintedAt.size(), 20u);
    // Frames are due every 20 ms and a step every 40, so late frames must not shift the rhythm.
    // The first interval is left out of the check.
    for (std::size_t i = 2; i < paintedAt.size(); ++i)
        EXPECT_EQ(paintedAt[i] - paintedAt[i - 1], 40) << "step " << i;
    EnterFrameDispatcher::resetForTests();
    StageShareManager::setStage(nullptr);
}

TEST_F(Frames, TheSharedRootGivesThePointerUnlessAnOverrideIsSet) {
    EXPECT_EQ(std::pair(StageShareManager::startWidth(), StageShareManager::startHeight()),
              std::pair(1280u, 1024u));
    auto root = std::make_shared<platform::Sprite>();
    stage->addChild(root);
    root->x = 100.6;
    root->y = 50;
    root->scaleX = 2;
    StageShareManager::setRootContainer(root);
    EXPECT_EQ(std::pair(StageShareManager::stageOffsetX(), StageShareManager::stageOffsetY()),
              std::pair(100, 50));
    EXPECT_EQ(StageShareManager::stageScaleX(), 2);
    EXPECT_EQ(StageShareManager::stageScaleY(), 1);

    stage->pointerMove({301.6, 250.5});
    // (301.6 - 100.6) / 2 is 100.5, cut to 100; y is 250.5 - 50, cut to 200.
    EXPECT_EQ(std::pair(StageShareManager::mouseX(), StageShareManager::mouseY()), std::pair(100, 200));
    StageShareManager::setMouseX(10);
    stage->pointerMove({500, 300});
    EXPECT_EQ(std::pair(StageShareManager::mouseX(), StageShareManager::mouseY()), std::pair(10, 250));
    StageShareManager::setMouseX(StageShareManager::NOT_INITIALIZED);
    // Clearing the override brings back the live pointer: (500 - 100.6) / 2 is 199.7, cut to 199.
    // Using the truncated offset of 100 would give 200.
    EXPECT_EQ(StageShareManager::mouseX(), 199);
    StageShareManager::setRootContainer(nullptr);
}
