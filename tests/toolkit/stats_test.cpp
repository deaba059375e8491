/*
 * Runs the frame statistics and their displays on a manual clock, so that measuring windows close
 * at exact times. Stats counts enterFrame() calls, reads memory through a callback when a window
 * closes, and turns both into text lines. SpriteStats also averages the figures of closed windows
 * under animation names. The display tests then draw these figures, or the memory monitor's own
 * readings, on a test stage and check how they answer clicks and drags.
 */
#include "toolkit/utils/stats.h"

#include "ui_fixture.h"

#include <gmock/gmock.h>

#include <cmath>

namespace brellum::toolkit::utils {
namespace {

// 45.5 × 1,048,576. The half is exact in binary, so tests can compare the result with == and no
// tolerance.
constexpr std::uint64_t MEM_45_5 = 47'710'208; // 45.5 MiB

TEST(Stats, WindowsCountTheFramesBetweenTwoClosingFrames) {
    platform::ManualScheduler clock;
    Stats stats(clock, [] { return MEM_45_5; });
    // One frame every 40 ms, 25 a second. The clock moves before the frame is fed, so the last
    // frame falls exactly on end when end is a multiple of 40.
    const auto feedUntil = [&](std::int64_t end) {
        while (clock.now() < end) {
            clock.advance(40);
            stats.enterFrame(25);
        }
    };
    feedUntil(1000);
    // Memory is not a number until a window has closed, and its line then shows the label alone. A
    // frame at exactly 1000 ms does not close the window; more than 1000 must have passed.
    EXPECT_TRUE(std::isnan(stats.mem()));
    EXPECT_EQ(stats.lines()[Stats::MEM], "MEM:");
    feedUntil(1040); // the first window closes here
    // The frames at 40 to 1000 ms make 25. The one at 1040 closes the window and is left for the
    // next.
    EXPECT_EQ(stats.fps(), 25u);
    EXPECT_EQ(stats.lines()[Stats::MEM], "MEM: 45.5");
    feedUntil(2080); // the closing frame counted in this one
    // The frames from 1040 to 2040 ms make 26. The one at 2040 is exactly 1000 ms after the last
    // close, so only 2080 closes this window.
    EXPECT_EQ(stats.fps(), 26u);
    EXPECT_EQ(stats.lines()[Stats::FPS], "FPS: 26 / 25");
    EXPECT_EQ(stats.lines()[Stats::MS], "MS: 40");
}

TEST(SpriteStats, EachNamedAnimationKeepsTheMeansOfItsOwnWindows) {
    platform::ManualScheduler clock(5000);
    // Captured by reference, so the test can change the reading between two windows.
    std::uint64_t memory = 10 * 1'048'576;
    SpriteStats stats(clock, [&] { return memory; });
    stats.enterFrame(25); // closes an empty window: 0 frames, 10 MiB
    // One millisecond over the second, the least that closes a window.
    clock.advance(1001);
    memory = 21 * 1'048'576 + 524'288; // 21.5 MiB
    stats.enterFrame(25);              // one frame, 21.5 MiB
    // Takes in both windows closed so far, 0 frames with 10 MiB and 1 frame with 21.5 MiB: the
    // means are 0.5 and (10 + 21.5) / 2 = 15.75.
    stats.setCurrentAnimationName("AnimA_1");
    stats.setCurrentAnimationName("AnimB_2"); // nothing closed since: the current figures stand in
    ASSERT_EQ(stats.animationsStats().size(), 2u);
    const auto& a = stats.animationsStats()[0];
    EXPECT_EQ(a.name, "AnimA_1");
    EXPECT_DOUBLE_EQ(a.fps.mean, 0.5);
    EXPECT_DOUBLE_EQ(a.memory.mean, 15.75);
    EXPECT_EQ(a.memory.max, 21) << "the highest memory is cut to whole MiB";
    const auto& b = stats.animationsStats()[1];
    EXPECT_EQ(b.name, "AnimB_2");
    EXPECT_DOUBLE_EQ(b.fps.mean, 1);
    EXPECT_DOUBLE_EQ(b.memory.mean, 21.5);
}

TEST(Stats, AFirstSampleLateInTheRunClosesAnEmptyWindowAtOnce) {
    platform::ManualScheduler clock(5000);
    Stats stats(clock, [] { return MEM_45_5; });
    // 5000 ms is already more than a second from zero, so the first frame closes a window. That
    // frame is not counted in it, hence 0 fps, but memory is read all the same.
    stats.enterFrame(25);
    EXPECT_EQ(stats.fps(), 0u);
    EXPECT_EQ(stats.mem(), 45.5);
}

TEST(Stats, MemoryAboveFourGigabytesIsNotWrapped) {
    platform::ManualScheduler clock(5000);
    // 5 GiB is 5120 MiB. Held in 32 bits it would wrap to 1 GiB and read 1024.
    Stats stats(clock, [] { return std::uint64_t{5} << 30; });
    stats.enterFrame(25);
    EXPECT_EQ(stats.mem(), 5120);
    EXPECT_EQ(stats.lines()[Stats::MEM_MAX], "MAX: 5120");
}

TEST(Stats, NumbersPrintWithAtMostThreeDecimals) {
    // Trailing zeros go, along with a point left bare, and a longer fraction is rounded: 1.23456
    // gives 1.235.
    for (auto [value, text] : {std::pair{45.5, "45.5"}, {12.0, "12"}, {0.375, "0.375"}, {1.23456, "1.235"}})
        EXPECT_EQ(Stats::formatNumber(value), text);
}

TEST(Stats, LoggingOnlyWhenAsked) {
    platform::ManualScheduler clock(5000);
    auto memory = std::make_shared<logging::MemoryTarget>();
    logging::LoggingConfiguration::reset(logging::Level::DEBUG, {memory});
    Stats::buildStats(false, clock, [] { return MEM_45_5; })->start(1024, 600, 25, "client");
    EXPECT_TRUE(memory->lines.empty());
    auto logged = Stats::buildStats(true, clock, [] { return MEM_45_5; });
    logged->start(1024, 600, 25, "client");
    // With the clock at 5000 this single frame closes a window, which logs the middle one of the
    // three lines.
    logged->enterFrame(25);
    logged->end();
    ASSERT_EQ(memory->lines.size(), 3u);
    EXPECT_THAT(memory->lines[0].text,
                ::testing::HasSubstr("Starting client | Framerate : 25, Résolution : 1024x600"));
    EXPECT_THAT(memory->lines[1].text, ::testing::HasSubstr("Time : 5000 | FPS : 0 | Mem : 45.5"));
    EXPECT_THAT(memory->lines[2].text, ::testing::HasSubstr("Terminating Script"));
    logging::LoggingConfiguration::useDefaults();
}

using ReadOuts = test::UiTest;

class StatsDisplayTest : public test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // Starts the clock late enough for a test's first enterFrame() to close a window and give
        // the display a memory figure.
        clock.advance(5000);
        display = std::make_shared<StatsDisplay>(stats);
        stage->addChild(display);
    }
    Stats stats{clock, [] { return MEM_45_5; }};
    std::shared_ptr<StatsDisplay> display;
};

TEST_F(StatsDisplayTest, PlotsTheMemoryPointOncePerSecond) {
    stats.enterFrame(25);
    frames(1);
    // 19 pixels high; the highest memory is the same and is drawn over it.
    const std::uint32_t mem = 0xFF000000 | display->color("memmax");
    // New points are drawn in column 0 and older ones move right, so column 1 is still background
    // until the graph scrolls.
    EXPECT_EQ(display->graph()->getPixel32(0, 31), mem);
    clock.advance(500);
    frames(1); // within the second: nothing scrolls
    EXPECT_EQ(display->graph()->getPixel32(1, 31), 0xFF000000 | display->color("bg"));
    // With the 500 above, more than a second has passed since the first plot, so the graph scrolls
    // and the point reaches column 1.
    clock.advance(600);
    frames(1);
    EXPECT_EQ(display->graph()->getPixel32(1, 31), mem);
    EXPECT_NE(display->textField()->text().find("MEM: 45.5"), std::string::npos);
    shoot("stats");
}

TEST_F(StatsDisplayTest, ClicksLowerOrRaiseTheFrameRate) {
    stats.enterFrame(25);
    click(35, 80); // lower half
    EXPECT_EQ(stage->frameRate(), 24);
    // The measured 0 comes from the window closed by the first frame; only the target after the
    // slash follows the click.
    EXPECT_EQ(stats.lines()[Stats::FPS], "FPS: 0 / 24");
    click(35, 10);
    click(35, 10);
    EXPECT_EQ(stage->frameRate(), 26);
}

TEST_F(ReadOuts, AnimationRecordsAreBrowsedOneAtATimeAndTheButtonsStopAtTheEnds) {
    // The first figure of each record is the mean and the second memory figure the maximum; the
    // panel shows them in separate fields.
    AnimationStatsDisplay panel(*stage,
                                {{"AnimCourse", {24.75}, {45.125, 46}}, {"AnimStatique", {25}, {40, 47}}});
    panel.pop();
    EXPECT_EQ(panel.panel()->x, (platform::Stage::WIDTH - AnimationStatsDisplay::WIDTH) / 2);
    EXPECT_EQ(panel.panel()->y, (platform::Stage::HEIGHT - AnimationStatsDisplay::HEIGHT) / 2);
    EXPECT_EQ(panel.field("name")->text(), "AnimCourse");
    EXPECT_EQ(panel.field("fps")->text(), "24.75") << "printed without rounding";
    EXPECT_EQ(panel.field("memory")->text(), "45.125");
    EXPECT_EQ(panel.field("max")->text(), "46");
    // Grey marks a button with nowhere to go: there is no record before the first.
    EXPECT_EQ(panel.buttonColor(*panel.previousButton()), 0x888888u);
    EXPECT_EQ(panel.buttonColor(*panel.nextButton()), 0x000000u);
    shoot("animation_stats");

    clickOn(*panel.nextButton());
    EXPECT_EQ(panel.field("name")->text(), "AnimStatique");
    EXPECT_EQ(panel.buttonColor(*panel.nextButton()), 0x888888u);
    EXPECT_EQ(panel.buttonColor(*panel.previousButton()), 0x000000u);
    clickOn(*panel.nextButton());
    EXPECT_EQ(panel.index(), 1u) << "Next stops at the last record";
    // The first click returns to record 0 and the second has to stay there, as an index below zero
    // must not arise.
    clickOn(*panel.previousButton());
    clickOn(*panel.previousButton());
    EXPECT_EQ(panel.field("name")->text(), "AnimCourse");
    // With no records there is nothing to show, so the constructor refuses the list.
    EXPECT_THROW(AnimationStatsDisplay(*stage, {}), std::invalid_argument);
}

TEST_F(ReadOuts, TheMemoryReadOutTicksOnTheStageAndStaysOnTop) {
    std::uint64_t bytes = MEM_45_5;
    auto monitor = std::make_shared<MemoryMonitor>([&] { return bytes; });
    stage->addChild(monitor);
    clock.advance(MemoryMonitor::PERIOD);
    EXPECT_EQ(monitor->textField()->text(), "45.50 MB");

    auto other = std::make_shared<platform::Sprite>();
    stage->addChild(other);
    // A child is added on top by default, so the monitor has to move itself back to the last
    // index.
    EXPECT_EQ(stage->getChildIndex(*monitor), stage->numChildren() - 1) << "a new sibling goes under it";
    other->addChild(std::make_shared<platform::Sprite>());
    EXPECT_EQ(stage->getChildIndex(*monitor), stage->numChildren() - 1);

    const auto middle = test::middleOf(*stage, *monitor);
    stage->pointerMove(middle);
    EXPECT_EQ(monitor->textColor(), MemoryMonitor::OVER_COLOR);
    stage->doubleClick(middle);
    // The double click adds its mark to the text at once, without waiting for a tick.
    EXPECT_EQ(monitor->textField()->text(), "45.50 MB  GC!");
    stage->pointerMove({middle.x + 300, middle.y + 300});
    EXPECT_EQ(monitor->textColor(), MemoryMonitor::TEXT_COLOR);

    // The press lands on the middle and the pointer moves 40 across, so the monitor moves by the
    // same 40 and does not snap its corner to the pointer.
    stage->pointerDown(middle);
    stage->pointerMove({middle.x + 40, middle.y + 20});
    stage->pointerUp({middle.x + 40, middle.y + 20});
    EXPECT_EQ(monitor->x, 40) << "dragged";
    stage->pointerMove({middle.x + 100, middle.y + 100});
    EXPECT_EQ(monitor->x, 40) << "and let go";

    // Doubled while the monitor is off the stage: the old text shows that no tick ran there, and
    // 91.00 after the return shows that ticking resumed and replaced the whole text.
    bytes = 2 * MEM_45_5;
    stage->removeChild(*monitor);
    clock.advance(3 * MemoryMonitor::PERIOD);
    EXPECT_EQ(monitor->textField()->text(), "45.50 MB  GC!") << "no tick off the stage";
    stage->addChild(monitor);
    clock.advance(MemoryMonitor::PERIOD);
    EXPECT_EQ(monitor->textField()->text(), "91.00 MB");
}

} // namespace
} // namespace brellum::toolkit::utils
