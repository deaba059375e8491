// The tutorial's video view over real files: one end notice per play, looping on, a replaced play
// that reports nothing, files that cannot be played counting as ended with a logged line, and the
// mediator's events.

#include "client/tutorial/view/video_view.h"
#include "platform/loop.h"
#include "toolkit/logging/logger.h"

#include <gtest/gtest.h>

namespace brellum::client::tutorial {
namespace {

using toolkit::logging::Level;
using toolkit::logging::LoggingConfiguration;
using toolkit::logging::MemoryTarget;

const std::string TONE = VIDEO_FIXTURES "/tone.mp4";
const std::string MUTE = VIDEO_FIXTURES "/mute.mp4";

struct VideoViewTest : ::testing::Test {
    platform::ManualScheduler clock;
    std::shared_ptr<VideoView> view = std::make_shared<VideoView>(clock, nullptr);
    std::shared_ptr<MemoryTarget> log = std::make_shared<MemoryTarget>();
    int ends = 0;

    VideoViewTest() {
        LoggingConfiguration::reset(Level::WARN, {log});
        view->setStreamFinishedCallback([this] { ++ends; });
    }
    ~VideoViewTest() override { LoggingConfiguration::useDefaults(); }

    /// Display frames of 10 ms, the decoder caught up before each.
    void frames(int ms) {
        for (int t = 0; t < ms; t += 10) {
            ASSERT_TRUE(platform::BackgroundWork::waitIdle(5000));
            view->area().stream()->update();
            clock.advance(10);
        }
    }
};

TEST_F(VideoViewTest, AVideoReportsItsFirstEndOnceAndALoopGoesOn) {
    view->play(MUTE, false);
    frames(1000);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(view->area().stream()->playing());
    EXPECT_EQ(view->area().areaWidth, 64) << "the area takes the file's size";
    EXPECT_EQ(view->area().areaHeight, 36);

    view->play(MUTE, true);
    frames(1500);
    EXPECT_EQ(ends, 2) << "one more end for the new play, however often it loops";
    EXPECT_TRUE(view->area().stream()->playing());
    EXPECT_TRUE(log->lines.empty());
}

TEST_F(VideoViewTest, TheFileShowsScaledToFitItsFrameAndCentredInIt) {
    view->setFrame(1024, 408); // what the speech box leaves of the stage
    view->play(MUTE, false);
    frames(100);
    const auto& area = view->area();
    EXPECT_DOUBLE_EQ(area.scaleX, 408.0 / 36); // the height limits a 64 by 36 file
    EXPECT_DOUBLE_EQ(area.scaleY, area.scaleX);
    EXPECT_DOUBLE_EQ(area.x, (1024 - 64 * area.scaleX) / 2);
    EXPECT_DOUBLE_EQ(area.y, 0);
}

TEST_F(VideoViewTest, APlayReplacedBeforeItsEndReportsOnlyTheSecondFile) {
    view->play(TONE, false);
    frames(200);
    view->play(MUTE, false);
    frames(300);
    EXPECT_EQ(ends, 0) << "the first file's end never comes, the second's not yet";
    frames(300);
    EXPECT_EQ(ends, 1);

    view->play(TONE, true);
    frames(100);
    view->clearView();
    frames(1000);
    EXPECT_EQ(ends, 1) << "a cleared view reports nothing";
    EXPECT_EQ(view->area().stream()->picture(), nullptr);
}

TEST_F(VideoViewTest, AFileThatCannotBePlayedCountsAsEndedAndIsLogged) {
    for (const std::string& file :
         {std::string(VIDEO_FIXTURES "/absent.mp4"), std::string(VIDEO_FIXTURES "/tone.m4a")}) {
        SCOPED_TRACE(file);
        const int before = ends;
        log->lines.clear();
        view->play(file, true);
        frames(200);
        EXPECT_EQ(ends, before + 1);
        ASSERT_EQ(log->lines.size(), 1u);
        EXPECT_NE(log->lines[0].text.find(file), std::string::npos) << log->lines[0].text;
    }
}

TEST_F(VideoViewTest, TheMediatorPlaysTheScreensFilesAndRaisesTheirEnd) {
    platform::ContextDispatcher context;
    int screenEnds = 0;
    auto heard = context.on(TutorialScreenEndedEvent::EVENT, [&](platform::Event&) { ++screenEnds; });
    auto mediator = std::make_unique<VideoMediator>(*view, context);
    mediator->onRegister();
    VideoTutorialEvent play(VideoScreenCommandEvents::PLAY, nullptr, {}, MUTE, false);
    context.dispatchEvent(*play.clone());
    frames(1000);
    EXPECT_EQ(screenEnds, 1);

    // Once the mediator has gone (the view left the stage), an end reaches nobody.
    context.dispatchEvent(*play.clone());
    mediator->onRemove();
    mediator.reset();
    frames(1000);
    EXPECT_EQ(screenEnds, 1);
}

} // namespace
} // namespace brellum::client::tutorial
