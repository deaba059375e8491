/*
 * Checks how animation steps keep time with the display, and how frame labels are read as events.
 * The fixture moves a manual clock and then draws a stage frame, upon which the per-frame
 * dispatcher runs the steps that are due. Steps report through counters captured by reference, so
 * the tests compare how many ran after a stall, in slow motion and while paused. The label test
 * needs no clock and calls the parser directly.
 */
#include "framework/enter_frame.h"
#include "platform/display_stage.h"
#include "sprites/engine.h"
#include "sprites/events.h"
#include "sprites/stepping.h"
#include "support/application.h"

#include <gtest/gtest.h>

using namespace brellum;
using namespace brellum::sprites;
namespace EnterFrameDispatcher = framework::EnterFrameDispatcher;

namespace {
/// A stage at 25 frames per second whose clock the test moves; clips step on the framework's
/// per-frame dispatcher, as the engine registers them.
struct Clock : ::testing::Test {
    platform::ManualScheduler loop{1000};
    std::shared_ptr<platform::Stage> stage;
    std::vector<framework::FrameListenerPtr> held;
    void SetUp() override {
        (void)brellum::test::application();
        // The dispatcher is shared by all tests, so it is cleared before and after each one;
        // listeners or lateness left over would change the counts.
        EnterFrameDispatcher::resetForTests();
        stage = std::make_shared<platform::Stage>(loop);
        framework::StageShareManager::setStage(stage);
    }
    void TearDown() override {
        EnterFrameDispatcher::resetForTests();
        framework::StageShareManager::setStage(nullptr);
    }
    // A step that returns true marks its frame as unskippable and ends the catch-up for that
    // display frame. held owns the listener until the fixture is destroyed.
    void addListener(std::function<bool()> step, std::string name, std::uint32_t fps) {
        held.push_back(
            std::make_shared<framework::FrameListener>([step](platform::Event&) { return step(); }));
        EnterFrameDispatcher::addEventListener(held.back(), std::move(name), fps);
    }
    void tick(std::int64_t ms) {
        loop.advance(ms);
        stage->frame();
    }
    /// Runs display frames of 40 ms for `ms` and gives how often the step ran.
    int run(int& counter, std::int64_t ms) {
        // Counts from the present value, so one counter can serve several runs in a test. A length
        // that is no multiple of 40 is rounded up to a whole frame.
        const int before = counter;
        for (std::int64_t t = 0; t < ms; t += 40)
            tick(40);
        return counter - before;
    }
};
} // namespace

TEST_F(Clock, CatchesUpAfterAStallAndStopsOnAnUnskippableFrame) {
    int steps = 0;
    std::vector<int> unskippable;
    addListener(
        [&] {
            ++steps;
            return std::find(unskippable.begin(), unskippable.end(), steps) != unskippable.end();
        },
        "clip", 25);
    tick(210);
    EXPECT_EQ(steps, 5) << "210, 170, 130, 90, 50: five frames, 10 ms carried";
    int fresh = 0;
    addListener([&] { return ++fresh, false; }, "other", 25);
    tick(200);
    EXPECT_EQ(fresh, 4) << "200 ms: four frames, 40 kept (not more than one gap)";
    EXPECT_EQ(steps, 10) << "the carried 10 ms plus 200: five frames";

    // The step sees this change because it captured the list by reference. The clip still carries
    // 10 ms, so 410 ms are due: steps 11 and 12 use 80 and leave 330. The extra 1 ms makes 331,
    // enough for eight more steps, with 11 ms left over.
    unskippable = {12};
    tick(400);
    EXPECT_EQ(steps, 12) << "the catch-up ends on the frozen frame";
    tick(1);
    EXPECT_EQ(steps, 20) << "and the rest of the lateness follows at the next display frame";
}

TEST_F(Clock, SlowMotionHalvesTheSpeedAndZeroFreezesWithoutLateness) {
    int steps = 0;
    addListener([&] { return ++steps, false; }, "clip", 25);
    // A step needs more than one 40 ms gap of lateness, so the count may be one off the plain
    // quotient of 4000 by 40.
    EXPECT_NEAR(run(steps, 4000), 100, 1);
    Spindrel::getInstance().slowAnimations(0.5);
    EXPECT_NEAR(run(steps, 4000), 50, 1);
    Spindrel::getInstance().slowAnimations(0);
    EXPECT_EQ(run(steps, 4000), 0);
}

TEST_F(Clock, OneFrameWhilePausedAndRefusedOtherwise) {
    int steps = 0;
    addListener([&] { return ++steps, false; }, "clip", 25);
    EXPECT_THROW(Spindrel::getInstance().playOneFrame(), std::logic_error);
    Spindrel::getInstance().slowAnimations(0);
    // Time passes while paused before the single frame is asked for; the count of 1 below shows
    // that these 400 ms do not come back as late steps.
    run(steps, 400);
    Spindrel::getInstance().playOneFrame();
    EXPECT_EQ(run(steps, 80), 1) << "the first due frame runs one catch-up";
    EXPECT_EQ(run(steps, 400), 0) << "and the dispatcher is paused again";
}

TEST(Labels, Grammar) {
    struct Case {
        const char* label;
        const char* type; // "" for no event
        const char* params;
    };
    // With parentheses, the type is found in either case and with spaces around it. Bare STOP, END
    // and SHOT count as Evt with the word as parameter, but only in capitals, and a bare Evt is no
    // event.
    const Case cases[] = {
        {"Evt(ThrowBall)", "Evt", "ThrowBall"},
        {" evt (Freeze)", "Evt", "Freeze"},
        {"sound (step)", "Sound", "step"},
        {"STOP", "Evt", "STOP"},
        {"END", "Evt", "END"},
        {"SHOT", "Evt", "SHOT"},
        {"end", "", ""},
        {"walk", "", ""},
        {"Evt", "", ""},
    };
    for (auto& c : cases) {
        auto info = SpindrelEventsManager::parseLabel(c.label);
        if (!*c.type) {
            EXPECT_FALSE(info) << c.label;
            continue;
        }
        ASSERT_TRUE(info) << c.label;
        EXPECT_EQ(info->type, c.type) << c.label;
        EXPECT_EQ(info->params, c.params) << c.label;
    }
    SpindrelEventInfo info;
    // Only the last part, after the final underscore, becomes the direction; the earlier
    // underscores stay in the type.
    info.setAnimationName("AnimCourse_to_AnimStatique_1");
    EXPECT_EQ(info.animationType, "AnimCourse_to_AnimStatique");
    EXPECT_EQ(info.direction, 1);
}
