/*
 * Tests two overlays on the offscreen stage: the system menu with its options button, and the
 * statistics display. A click on the button plays a sound and then asks the modules to show the
 * options, while its tooltip is translated afresh at a hover. The statistics follow a setting at
 * the start and an event later, and they sample only while shown. Both need their collaborators
 * mapped in the injector before they are installed.
 */
#include "audio/interface_sounds.h"
#include "client/shell/overlays/overlay_events.h"
#include "client/shell/overlays/stats_overlay.h"
#include "client/shell/overlays/system_menu.h"

#include "overlay_fixture.h"

#include "platform/art.h"

#include <fstream>
#include <iterator>
#include <map>

namespace brellum::client::shell::overlays {
namespace {

using platform::Event;

struct FakeTranslator : i18n::ITranslator {
    std::string getTextWithParams(const std::string& key, const std::vector<std::string>&) const override {
        // The language goes in front of the key, so a tooltip shows which language was set when it
        // was translated.
        return _language + ":" + key;
    }
    std::string getEnumTranslationWithParams(const std::string& key, const std::string& value,
                                             const std::vector<std::string>&) const override {
        return key + value;
    }
    std::string language() const override { return _language; }
    void setLanguage(std::string code) override { _language = std::move(code); }
    void setFallbackLanguages(std::vector<std::string>) override {}
    std::string _language = "en";
};

class SystemMenuTest : public OverlayTest {
protected:
    void SetUp() override {
        OverlayTest::SetUp();
        context.injector.mapValue<i18n::ITranslator>(translator);
        installSystemMenu(context);
        view = context.injector.getShared<SystemMenuView>();
        stage->addChild(view);
        // One handler serves both types and tells them apart by class, so the sound and the
        // request land in a single record whose order can be checked.
        for (const char* type : {audio::InterfaceSoundEvent::PLAY_SOUND, ShowOptionsEvent::EVENT})
            listeners += context.moduleDispatcher->on(type, [this](Event& e) {
                if (auto* sound = e.as<audio::InterfaceSoundEvent>()) heard.push_back("sound " + sound->id);
                if (auto* options = e.as<ShowOptionsEvent>())
                    heard.push_back(options->display ? "show" : "hide");
            });
    }
    std::shared_ptr<FakeTranslator> translator = std::make_shared<FakeTranslator>();
    std::shared_ptr<SystemMenuView> view;
    std::vector<std::string> heard;
    platform::Listeners listeners;
};

TEST_F(SystemMenuTest, TheButtonPlaysItsSoundThenAsksForTheOptionsEveryTime) {
    EXPECT_EQ(view->systemMenu()->x, 927);
    clickOn(*view->optionsButton());
    clickOn(*view->optionsButton());
    // The second click asks to show again: the button doesn't toggle, and "hide" never appears.
    EXPECT_EQ(heard, (std::vector<std::string>{"sound options_display_panel", "show",
                                               "sound options_display_panel", "show"}));
    shoot("system_menu");
}

TEST_F(SystemMenuTest, TheTooltipFollowsTheLanguageAtTheNextHover) {
    EXPECT_EQ(view->optionsButton()->tooltip(), "en:display_options_tooltip");
    translator->setLanguage("fr");
    // Moves the pointer off the button first, so that the click below brings it back as a new
    // hover. The tooltip isn't translated again just because the language changed.
    stage->pointerMove({10, 300});
    clickOn(*view->optionsButton());
    EXPECT_EQ(view->optionsButton()->tooltip(), "fr:display_options_tooltip");
}

/// The versus screen covers the whole stage under the menu sign: the clubs' plates, sigils
/// included, hang below the sign once they have slid in.
TEST_F(SystemMenuTest, TheVersusPlatesHangBelowTheSign) {
    std::ifstream in(std::string(BRELLUM_SHARE_DIR) + "/assets/artworks/cutscene-versus.lib",
                     std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    // An unreadable file gives an empty string, and the test stops here with a clear cause before
    // the loader sees it.
    ASSERT_FALSE(bytes.empty());
    // Binds the artwork's class name to a plain movie clip before the symbol is created, as this
    // test needs only its shapes and frames.
    platform::registerArtClass("VersusIllustration", [] { return std::make_shared<platform::MovieClip>(); });
    platform::ArtLibraries domain;
    auto versus = std::dynamic_pointer_cast<platform::MovieClip>(
        platform::ArtLibrary::load(bytes, &domain)->create("versus"));
    ASSERT_TRUE(versus);
    versus->x = 512; // centred, as the overlay shows it
    versus->y = 300;
    // The last frame is where the plates have come to rest; on earlier frames their bounds would
    // be those of the slide.
    versus->gotoAndStop(versus->totalFrames());
    stage->addChildAt(versus, 0);
    // Both bounds are taken in stage coordinates, as the sign and the plates have different
    // parents.
    const platform::Rect sign = view->systemMenu()->getBounds(stage.get());
    for (const char* plate : {"infosLeft", "infosRight"}) {
        auto child = versus->getChildByName(plate);
        ASSERT_TRUE(child) << plate;
        EXPECT_FALSE(child->getBounds(stage.get()).intersects(sign)) << plate << " under the menu sign";
    }
    shoot("versus_under_the_menu");
}

class StatsOverlayTest : public OverlayTest {
protected:
    // A separate step and not part of SetUp, because the setting has to be in the config before
    // the overlay is installed.
    void start(bool showStats) {
        auto config = std::make_shared<config::IBrellumConfig>();
        config->showStats = showStats;
        context.injector.mapValue(config);
        context.injector.mapValue<toolkit::utils::IStageWrapper>(
            std::make_shared<toolkit::utils::StageWrapper>(*stage));
        installStatsOverlay(context, clock);
        view = context.injector.getShared<StatsView>();
        stage->addChild(view);
    }
    std::shared_ptr<StatsView> view;
};

TEST_F(StatsOverlayTest, HiddenAtStartTakesNoSampleUntilTurnedOn) {
    start(false);
    EXPECT_EQ(view->numChildren(), 0);
    // Two seconds and a frame pass while hidden, and the line still holds only its label: no
    // sample was taken.
    clock.advance(2000);
    frames(1);
    EXPECT_EQ(context.injector.get<toolkit::utils::Stats>().lines()[0], "FPS:");
    context.dispatcher.dispatchEvent(StatsDisplayEvent(true));
    // Turning it on twice must not add the display twice, which the single child below confirms.
    context.dispatcher.dispatchEvent(StatsDisplayEvent(true));
    EXPECT_EQ(view->numChildren(), 1);
    frames(1);
    // Once shown, a single frame is enough to fill in the figures.
    EXPECT_EQ(context.injector.get<toolkit::utils::Stats>().lines()[0], "FPS: 0 / 25");
    shoot("stats_overlay");
    context.dispatcher.dispatchEvent(StatsDisplayEvent(false));
    // Turning it off removes the child and also makes the view inactive, so hiding stops the work
    // and not just the drawing.
    EXPECT_EQ(view->numChildren(), 0);
    EXPECT_FALSE(view->active());
}

// With the setting on, the display is there as soon as the view joins the stage, without any
// event.
TEST_F(StatsOverlayTest, ShownAtStartWhenTheSettingIsOn) {
    start(true);
    EXPECT_EQ(view->numChildren(), 1);
    EXPECT_TRUE(view->active());
}

} // namespace
} // namespace brellum::client::shell::overlays
