// The overlay help clip view on a small library: a clip plays once and rests on its last frame,
// its end comes from a frame and never from inside play, a name the library lacks counts as ended,
// and the mediator's events.

#include "client/tutorial/view/clip_view.h"
#include "platform/art.h"
#include "platform/display_stage.h"
#include "platform/loop.h"
#include "toolkit/logging/logger.h"

#include <gtest/gtest.h>

namespace brellum::client::tutorial {
namespace {

using toolkit::logging::Level;
using toolkit::logging::LoggingConfiguration;
using toolkit::logging::MemoryTarget;

/// The strategic-help library as the registry holds it: two clips, of three frames and of one.
class HelpLibrary : public resolution::IClipRegistry {
public:
    // Loads the library from text in the test itself, so it needs no file. The file name is kept
    // just to be compared with the one asked for.
    explicit HelpLibrary(std::string file)
        : _file(std::move(file))
        , _library(platform::ArtLibrary::load(R"({"format": "brellum-art/1", "name": "help",
            "shapes": {"dot": {"svg": "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 4 4'/>"}},
            "symbols": {
              "Step00": {"base": "MovieClip", "frames": 3, "layers": [{"keys": [{"frame": 0, "shape": "dot"}]}]},
              "Step07Class": {"base": "MovieClip", "frames": 1}}})")) {}
    bool isLoaded(const std::string& file) const override { return file == _file; }
    std::shared_ptr<platform::DisplayObject> instanciate(const std::string& file,
                                                         const std::string& name) const override {
        // An unknown file or symbol gives null and not an exception. This is how the view meets a
        // clip that is missing.
        if (file != _file || !_library->hasSymbol(name)) return nullptr;
        return _library->create(name);
    }

private:
    std::string _file;
    std::shared_ptr<platform::ArtLibrary> _library;
};

// The order of the members matters: the stage needs the clock, the registry takes its file name
// from the config, and the view is given both registry and config. Sharing one config makes the
// view and the registry agree on the file.
struct ClipViewTest : ::testing::Test {
    platform::ManualScheduler clock;
    std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(clock);
    config::IBrellumConfig config;
    HelpLibrary help{config.tutoStrategicHelpFile()};
    std::shared_ptr<ClipView> view = std::make_shared<ClipView>(help, config);
    std::shared_ptr<MemoryTarget> log = std::make_shared<MemoryTarget>();
    int ends = 0;

    ClipViewTest() {
        // The logging configuration is global. Messages from WARN up go to memory for the tests to
        // count, and the destructor puts the defaults back for the tests that follow.
        LoggingConfiguration::reset(Level::WARN, {log});
        // The view has to be on the stage for stage->frame() to advance its clip.
        stage->addChild(view);
        view->setPlayEndedCallback([this] { ++ends; });
    }
    ~ClipViewTest() override { LoggingConfiguration::useDefaults(); }
};

TEST_F(ClipViewTest, AClipPlaysOnceAndRestsOnItsLastFrame) {
    view->play("Step00");
    // The end may not be reported from inside play, where a caller would hear it before play has
    // returned.
    EXPECT_EQ(ends, 0);
    ASSERT_TRUE(view->clip());
    EXPECT_EQ(view->clip()->currentFrame(), 1);
    int frames = 0;
    // The bound of 10 keeps the test from hanging if the end never comes.
    while (ends == 0 && frames < 10) {
        stage->frame();
        ++frames;
    }
    EXPECT_EQ(ends, 1);
    EXPECT_LE(frames, 3);
    EXPECT_EQ(view->clip()->currentFrame(), 3);
    // Five more frames would show a clip of three frames looping or reporting its end a second
    // time.
    for (int i = 0; i < 5; ++i)
        stage->frame();
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(view->clip()->currentFrame(), 3) << "it rests on its last frame until cleared";
    EXPECT_EQ(view->numChildren(), 1);

    view->clearView();
    EXPECT_EQ(view->numChildren(), 0);
    EXPECT_EQ(view->clip(), nullptr);
    view->clearView(); // with no clip shown: nothing
    // Playing a clip that exists and clearing twice must not log a warning.
    EXPECT_TRUE(log->lines.empty());
}

TEST_F(ClipViewTest, AOneFrameClipAndAMissingOneEndOnTheNextFrame) {
    for (const char* name : {"Step07Class", "Step99"}) {
        SCOPED_TRACE(name);
        // The counter runs on through both names, so each round compares with its own start.
        const int before = ends;
        view->play(name);
        EXPECT_EQ(ends, before) << "never from inside play";
        stage->frame();
        EXPECT_EQ(ends, before + 1);
        stage->frame();
        // A further frame must not report the same end again.
        EXPECT_EQ(ends, before + 1);
    }
    // One line for the two clips: the short one plays silently and the missing one is logged with
    // its name.
    ASSERT_EQ(log->lines.size(), 1u);
    EXPECT_NE(log->lines[0].text.find("Step99"), std::string::npos);
}

TEST_F(ClipViewTest, TheMediatorPlaysCleansAndRaisesTheEnd) {
    platform::ContextDispatcher context;
    int screenEnds = 0;
    auto heard = context.on(TutorialScreenEndedEvent::EVENT, [&](platform::Event&) { ++screenEnds; });
    ClipMediator mediator(*view, context);
    // Has to come before the events below, as it is the step that connects the mediator to the
    // context.
    mediator.onRegister();
    context.dispatchEvent(OverlayTutorialEvent(OverlayTutorialEvent::PLAY, "Step00"));
    // Five frames are more than the clip's three, so the end has been reached by now.
    for (int i = 0; i < 5; ++i)
        stage->frame();
    EXPECT_EQ(screenEnds, 1);
    context.dispatchEvent(OverlayTutorialEvent(OverlayTutorialEvent::CLEAN, std::nullopt));
    EXPECT_EQ(view->clip(), nullptr);

    // A clip cleared before its end reports nothing.
    context.dispatchEvent(OverlayTutorialEvent(OverlayTutorialEvent::PLAY, "Step00"));
    context.dispatchEvent(OverlayTutorialEvent(OverlayTutorialEvent::CLEAN, std::nullopt));
    // Enough frames for the clip to have ended had it not been cleared, so the count staying at 1
    // shows that the pending end was dropped.
    for (int i = 0; i < 5; ++i)
        stage->frame();
    EXPECT_EQ(screenEnds, 1);
    mediator.onRemove();
}

} // namespace
} // namespace brellum::client::tutorial
