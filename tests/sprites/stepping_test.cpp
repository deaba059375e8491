#include "sprites/events.h"
#include "sprites/stepping.h"

#include <gtest/gtest.h>

using namespace brellum::sprites;

namespace {
struct Clock : ::testing::Test {
    std::int64_t now = 1000;
    void SetUp() override {
        EnterFrameDispatcher::reset();
        EnterFrameDispatcher::setClock([this] { return now; });
        EnterFrameDispatcher::setStageFrameRate(25);
    }
    void TearDown() override { EnterFrameDispatcher::reset(); }
    /// Runs display frames of 40 ms for `ms` and gives how often the step ran.
    int run(int& counter, std::int64_t ms) {
        const int before = counter;
        for (std::int64_t t = 0; t < ms; t += 40) {
            now += 40;
            EnterFrameDispatcher::tick();
        }
        return counter - before;
    }
};
} // namespace

TEST_F(Clock, CatchesUpAfterAStallAndStopsOnAnUnskippableFrame) {
    int steps = 0;
    std::vector<int> unskippable;
    EnterFrameDispatcher::addListener(
        [&] {
            ++steps;
            return std::find(unskippable.begin(), unskippable.end(), steps) != unskippable.end();
        },
        "clip", 25);
    now += 210;
    EnterFrameDispatcher::tick();
    EXPECT_EQ(steps, 5) << "210, 170, 130, 90, 50: five frames, 10 ms carried";
    int fresh = 0;
    EnterFrameDispatcher::addListener([&] { return ++fresh, false; }, "other", 25);
    now += 200;
    EnterFrameDispatcher::tick();
    EXPECT_EQ(fresh, 4) << "200 ms: four frames, 40 kept (not more than one gap)";
    EXPECT_EQ(steps, 10) << "the carried 10 ms plus 200: five frames";

    unskippable = {12};
    now += 400;
    EnterFrameDispatcher::tick();
    EXPECT_EQ(steps, 12) << "the catch-up ends on the frozen frame";
    now += 1;
    EnterFrameDispatcher::tick();
    EXPECT_EQ(steps, 20) << "and the rest of the lateness follows at the next display frame";
}

TEST_F(Clock, SlowMotionHalvesTheSpeedAndZeroFreezesWithoutLateness) {
    int steps = 0;
    EnterFrameDispatcher::addListener([&] { return ++steps, false; }, "clip", 25);
    EXPECT_NEAR(run(steps, 4000), 100, 1);
    EnterFrameDispatcher::setSlowMotion(0.5);
    EXPECT_NEAR(run(steps, 4000), 50, 1);
    EnterFrameDispatcher::setSlowMotion(0);
    EXPECT_EQ(run(steps, 4000), 0);
}

TEST_F(Clock, OneFrameWhilePausedAndRefusedOtherwise) {
    int steps = 0;
    EnterFrameDispatcher::addListener([&] { return ++steps, false; }, "clip", 25);
    EXPECT_THROW(EnterFrameDispatcher::playOneFrame(), std::logic_error);
    EnterFrameDispatcher::setSlowMotion(0);
    run(steps, 400);
    EnterFrameDispatcher::playOneFrame();
    EXPECT_EQ(run(steps, 80), 1) << "the first due frame runs one catch-up";
    EXPECT_EQ(EnterFrameDispatcher::slowMotion(), 0);
    EXPECT_EQ(run(steps, 400), 0);
}

TEST(Labels, Grammar) {
    struct Case {
        const char* label;
        const char* type; // "" for no event
        const char* params;
    };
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
    info.setAnimationName("AnimCourse_to_AnimStatique_1");
    EXPECT_EQ(info.animationType, "AnimCourse_to_AnimStatique");
    EXPECT_EQ(info.direction, 1);
}
