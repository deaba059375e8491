/*
 * Tests the frame-rate overlay singleton against a hand-driven clock, so that curve values, frame
 * counts and log figures can be worked out in advance. The fixture installs a clock that returns
 * its own counter, and the tests move that counter between the calls that start and stop samples,
 * close frames or open sections. Other tests register watched objects, press the overlay's buttons
 * on a stage, or draw the overlay into a bitmap. Clock, memory source and singleton are static
 * state, so the fixture resets them after each test.
 */
#include "framework/fps.h"

#include "framework/enter_frame.h"
#include "platform/display_stage.h"
#include "platform/render.h"
#include "support/application.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

using namespace brellum;
using namespace brellum::framework;

namespace {
// The clock lambda captures this fixture, which gtest destroys after each test, so TearDown must
// clear it before anything else reads the time. The overlay is reset and fetched while the fixture
// is constructed, thus before SetUp installs the clock.
struct Overlay : ::testing::Test {
    void SetUp() override {
        FPS::clock = [this] { return now; };
    }
    void TearDown() override {
        FPS::clock = nullptr;
        FPS::memory = nullptr;
        FPS::resetForTests();
    }
    // Takes one sample of `ms` milliseconds: start, move the clock, stop. It leaves the frame
    // open, so the caller decides with frameStep when the value is closed.
    void pair(FPS& fps, int curve, int ms) {
        fps.Nouvelle_Valeur(curve, true);
        now += ms;
        fps.Nouvelle_Valeur(curve, false);
    }
    int now = 0;
    FPS& fps = (FPS::resetForTests(), FPS::getInstance());
};
} // namespace

TEST_F(Overlay, SamplesAddUpInTheirFrameAndCurvesStayBounded) {
    fps.Nouvelle_Valeur(3, false);
    EXPECT_EQ(*fps.curve(3), std::vector<int>{0}) << "a stop without a start adds nothing";
    fps.Nouvelle_Valeur(3, true);
    now += 4;
    fps.Nouvelle_Valeur(3, false);
    // The start at 0 stays in force after a stop: the first stop added 4, the next one at time 5
    // adds 5 more, which makes 9.
    now += 1;
    fps.Nouvelle_Valeur(3, false);
    EXPECT_EQ(*fps.curve(3), std::vector<int>{9}) << "a second stop adds the time since the same start again";
    pair(fps, 2, 3);
    pair(fps, 2, 2);
    EXPECT_EQ(*fps.curve(2), std::vector<int>{5}) << "without the frame step one value collects every pair";

    // 250 frames overrun the 200 values a curve keeps. A frame lasts 20 ms plus the 1 ms pair,
    // hence 21. The pair must come before frameStep, which closes the current value and opens the
    // next one at 0.
    for (int frame = 0; frame < 250; ++frame) {
        now += 20;
        pair(fps, 2, 1);
        fps.frameStep();
    }
    EXPECT_EQ(fps.curve(2)->size(), 200u);
    EXPECT_EQ(fps.frameCurve().size(), 200u);
    EXPECT_EQ(fps.frameCurve().back(), 21);
    EXPECT_EQ(fps.curve(2)->back(), 0) << "the value of the frame to come";
    EXPECT_EQ(fps.curve(0), nullptr);
}

TEST_F(Overlay, TheFrameCountWindowCatchesUpOneSecondAFrame) {
    // The clock jumps a whole minute at once. The window follows by one second per frameStep, so
    // it needs about 60 steps; the 70 below are enough to bring it level.
    now = 60000;
    fps.frameStep();
    EXPECT_EQ(fps.frameCountText(), "0");
    fps.frameStep();
    EXPECT_EQ(fps.frameCountText(), "1");
    for (int i = 0; i < 70; ++i)
        fps.frameStep(); // the window reaches the clock
    // 200 frames of 20 ms cover four seconds, so full one-second windows are counted: 1000 / 20 =
    // 50.
    for (int i = 0; i < 200; ++i) {
        now += 20;
        fps.frameStep();
    }
    EXPECT_EQ(fps.frameCountText(), "50");
}

TEST_F(Overlay, SectionsTimeTheirLastPair) {
    FPS::performanceProfiling("[Sprites] Chargement", true);
    now += 7;
    FPS::performanceProfiling("[Sprites] Chargement");
    EXPECT_EQ(FPS::sections().at("[Sprites] Chargement").time, 7);
    FPS::performanceProfiling("[Sprites] Chargement", true);
    EXPECT_EQ(FPS::sections().at("[Sprites] Chargement").time, 0) << "a start resets the time";
    // Leaving out the second argument means stop. A stop for a name that was never started must
    // not create an entry.
    FPS::performanceProfiling("none");
    EXPECT_FALSE(FPS::sections().contains("none"));
}

TEST_F(Overlay, WatchesKeepTheirKindAndCategoryAndListOnlyGrowthAfterASnapshot) {
    auto list = std::make_shared<std::vector<int>>(3);
    auto tree = std::make_shared<platform::Sprite>();
    fps.watchArray("[Spindrel] bones", WatchedCollection::of(list));
    // The label is the key: this call swaps the list for the tree under the existing label, and
    // the watch stays a collection.
    fps.watchSprite("[Spindrel] bones", tree);
    fps.watchSprite("[Menu] tree", tree);
    ASSERT_EQ(fps.watches().size(), 2u);
    EXPECT_EQ(fps.watches()[0].kind, FPS::COLLECTION) << "a second watch only replaces the watched thing";
    EXPECT_EQ(fps.categories()[fps.watches()[0].category].name, "[Spindrel]");
    EXPECT_EQ(fps.categories()[fps.watches()[1].category].name, "[Divers]");

    tree->addChild(std::make_shared<platform::Sprite>());
    EXPECT_EQ(fps.count(fps.watches()[0]), 1u) << "the tree as a collection of its children";
    // The shape goes one level down, so the two kinds of count part: the collection still has 1
    // direct child, the display tree now has 2 descendants.
    std::static_pointer_cast<platform::Sprite>(tree->getChildAt(0))
        ->addChild(std::make_shared<platform::Shape>());
    EXPECT_EQ(fps.count(fps.watches()[1]), 2u) << "a display tree counts at any depth";
    fps.followLink("#[Spindrel]");
    fps.panelModeStep(false);
    fps.panelModeStep(false);
    ASSERT_EQ(FPS::panelMode(), 2);
    fps.updateLog();
    EXPECT_NE(fps.panelText().find("[Spindrel] bones"), std::string::npos);
    // Stores the present counts as the base for growth. The collection stands at 1 here; the child
    // added below makes it 2, listed as "(2) 1", the count and then the growth.
    fps.takeScreenShot();
    fps.updateLog();
    EXPECT_EQ(fps.panelText().find("bones</font></a>"), std::string::npos) << "no growth, not listed";
    tree->addChild(std::make_shared<platform::Sprite>());
    fps.updateLog();
    EXPECT_NE(fps.panelText().find("(2) 1"), std::string::npos) << fps.panelText();
    fps.followLink("#[Spindrel]");
    EXPECT_FALSE(fps.categories()[1].shown) << "the shown category again hides it";
}

TEST_F(Overlay, AutomaticWatchesCountLiveInstancesOnly) {
    auto a = std::make_shared<int>(1);
    auto b = std::make_shared<int>(2);
    FPS::watchObject(a, "com.zizivazadadir.spindrel::AnimatedSprite");
    // The same class name joins the existing watch, so two objects share one entry, labelled with
    // the part after "::".
    FPS::watchObject(b, "com.zizivazadadir.spindrel::AnimatedSprite");
    ASSERT_EQ(fps.watches().size(), 1u);
    EXPECT_EQ(fps.watches()[0].label, "[Auto] AnimatedSprite");
    EXPECT_EQ(fps.count(fps.watches()[0]), 2u);
    b.reset();
    EXPECT_EQ(fps.count(fps.watches()[0]), 1u) << "watching keeps nothing alive";
}

TEST_F(Overlay, MemoryFigureAndMemoryLog) {
    // 123456789 bytes show as 123.45, not 123.46: the figure is cut after two decimals, not
    // rounded.
    FPS::memory = [] { return std::size_t{123456789}; };
    EXPECT_EQ(fps.memoryText(), "123.45");
    EXPECT_TRUE(FPS::initMemoryLog());
    EXPECT_FALSE(FPS::initMemoryLog());
    FPS::interfaceOpened("Home");
    FPS::interfaceOpened("Ladder");
    FPS::interfaceOpened("Ladder");
    // This name must stay out of the log: the text searched for below has its closing quote
    // directly after "Home,1". Ladder comes first with 2 openings although Home was opened
    // earlier.
    FPS::interfaceOpened("an instance of it");
    // The test keeps no pointer to this list, yet both log entries count 2 elements, so this kind
    // of watch holds on to what it is given.
    fps.watchArray("list", WatchedCollection::of(std::make_shared<std::vector<int>>(2)));
    FPS::memoryLogEntry();
    FPS::memoryLogEntry();
    now = 600000;
    FPS::memoryLogSave();
    const std::string log = FPS::memoryLogText();
    EXPECT_NE(log.find("<MemoryLog>"), std::string::npos) << log;
    EXPECT_NE(log.find("I=\"Ladder,2,Home,1\""), std::string::npos) << log;
    EXPECT_NE(log.find("M=\"123,123\""), std::string::npos) << log;
    EXPECT_NE(log.find("<D N=\"list\" V=\"2,2\""), std::string::npos) << log;
    EXPECT_NE(log.find("Time=\"600000\""), std::string::npos) << log;
    EXPECT_EQ(FPS::tootipInfo(), "");
}

TEST_F(Overlay, TheFrameRateButtonCyclesTheStageRate) {
    (void)test::application();
    platform::ManualScheduler loop;
    auto stage = std::make_shared<platform::Stage>(loop);
    StageShareManager::setStage(stage);
    // The stage takes at most 120 frames per second: the fastest step is that.
    const std::vector<std::pair<double, double>> steps{{25, 50}, {50, 12}, {12, 120}, {120, 50}};
    // The rate is set afresh for each step, so a wrong step cannot hide behind the one before. 25
    // is only a starting point: no step leads back to it.
    for (const auto& [from, to] : steps) {
        stage->setFrameRate(from);
        fps.press(30, 55); // the third button
        EXPECT_EQ(stage->frameRate(), to) << from;
    }
    // The stage was built on the local scheduler, so it must not stay shared once this test
    // returns.
    StageShareManager::setStage(nullptr);
}

TEST_F(Overlay, TheFrameCountFlipsTheOutlineOfRedrawnRegions) {
    (void)test::application();
    platform::ManualScheduler loop;
    auto stage = std::make_shared<platform::Stage>(loop);
    StageShareManager::setStage(stage);
    fps.press(10, 5);
    EXPECT_TRUE(fps.redrawRegions());
    EXPECT_EQ(stage->redrawRegionsColor, 0x0044BBu);
    fps.press(10, 5);
    EXPECT_FALSE(fps.redrawRegions());
    EXPECT_FALSE(stage->redrawRegionsColor);
    StageShareManager::setStage(nullptr);
}

TEST_F(Overlay, ShownItDrawsItsCurvesFiguresAndSidePanel) {
    (void)test::application();
    FPS::memory = [] { return std::size_t{87654321}; };
    fps.init();
    FPS::performanceProfiling("[Sprites] Chargement", true);
    now += 12;
    FPS::performanceProfiling("[Sprites] Chargement");
    // Uneven frame times and samples give the curves some shape: frames add 18 to 24 ms, curve 2
    // takes 0 to 8 and curve 3 takes 3 to 6.
    for (int frame = 0; frame < 160; ++frame) {
        now += 18 + frame % 7;
        pair(fps, 2, frame % 9);
        pair(fps, 3, 3 + frame % 4);
        fps.frameStep();
    }
    fps.panelModeStep(false);
    fps.frameStep();
    platform::BitmapData shot(420, 120, 0xFF303040);
    // The overlay is drawn 4 pixels in from the corner, so the check below looks at its own point
    // (100, 49), against the bitmap's fill colour.
    shot.draw(fps, platform::Matrix{1, 0, 0, 1, 4, 4});
    shot.savePng(brellum::testing::tempDir() + "/fps-overlay.png");
    EXPECT_NE(shot.getPixel32(4 + 100, 4 + 49), 0xFF303040u) << "the panel is drawn";
    EXPECT_NE(fps.panelText().find("[Sprites] Chargement"), std::string::npos);
    fps.destroy();
}
