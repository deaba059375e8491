// The match screenshot tool on a real stage with its art: the comment's placeholder, which keys
// send, what the capture holds and what cancel and send leave behind.

#include "client/config/brellum_config.h"
#include "client/facebook/facebook_view.h"
#include "client/facebook/silent_service.h"
#include "client/i18n/translator.h"
#include "platform/context.h"
#include "platform/io.h"
#include "toolkit/logging/logger.h"
#include "toolkit/ui_fixture.h"

#include <gtest/gtest.h>

namespace brellum::test {
namespace {

using namespace client::facebook;

// Throws from init instead of reporting a sign-in, so no test here can start out with a connected
// link.
struct NoBridge : SilentFacebookService {
    void init(SessionCallback) override { throw std::runtime_error("no bridge"); }
};

// Built by the lambda on the first call and returned by reference afterwards, so the classes are
// registered once however many tests run. The result of uiLibraries() is dropped: it is called
// only for what it does on the way.
platform::ArtLibraries& socialLibraries() {
    static platform::ArtLibraries libraries = [] {
        uiLibraries();
        registerFacebookClasses();
        platform::ArtLibraries all;
        addUiLibraries(all, {"ui_kit", "ui_social"});
        return all;
    }();
    return libraries;
}

// Puts the real view on the stage with its mediator and model, and plays the other modules itself:
// requests go in through the dispatcher and send events are collected from it. Members are built
// in the order declared and destroyed in reverse, so the model must stay below the objects it is
// constructed from, and the mediator below the view and the model.
struct ScreenshotTool : UiTest {
    client::i18n::JSONTranslator translator{R"({
        "facebook_screenshot_tool_comment_placeholder": {"en": "Say something"},
        "facebook_screenshot_button_tooltip": {"en": "Share"}, "facebook_screenshot_tool_title": {"en": "Share"},
        "cancel": {"en": "Cancel"}, "ok": {"en": "OK"}})"};
    client::config::BrellumConfig config{R"({"optionsVisibility": []})", ""};
    NoBridge service;
    platform::ModuleDispatcher modules;
    FacebookModel model{service, config, translator, modules, clock};
    std::shared_ptr<FacebookScreenshotView> view;
    std::optional<FacebookScreenshotMediator> mediator;
    std::vector<std::string> sent; // the comment of each send request, "-" when it held no capture
    platform::Listeners listening;

    void SetUp() override {
        UiTest::SetUp();
        translator.setLanguage("en");
        // Silences the global logger for the test; TearDown puts the defaults back.
        toolkit::logging::LoggingConfiguration::reset(toolkit::logging::Level::OFF, {});
        view = std::make_shared<FacebookScreenshotView>(translator, socialLibraries());
        stage->addChild(view);
        mediator.emplace(*view, modules, model);
        mediator->onRegister();
        // Stands in for whoever handles a send request, so the tests see what leaves the mediator
        // without any upload.
        listening += modules.on(FacebookScreenshotMediator::SEND_SCREENSHOT, [this](ScreenshotEvent& e) {
            sent.push_back(e.screenshot ? e.message : "-");
        });
    }
    void TearDown() override { toolkit::logging::LoggingConfiguration::useDefaults(); }

    platform::TextField& field() { return view->skin().commentField(); }
    // Asks for a capture through the dispatcher, as another module would, so the mediator's own
    // handling is part of what is tested.
    void take() {
        platform::Event request(FacebookScreenshotMediator::TAKE_SCREENSHOT);
        modules.dispatchEvent(request);
    }
    // The key goes to the stage, not to the field, so a test must give the comment field the focus
    // first.
    void enter(platform::Modifiers mods) { stage->keyDown(platform::Key::ENTER, '\r', "\r", mods); }
};

TEST_F(ScreenshotTool, ThePlaceholderComesAndGoesWithTheFocusAndIsNeverSent) {
    EXPECT_FALSE(view->visible) << "hidden while the link is not connected";
    auto& skin = view->skin();
    EXPECT_EQ(field().text(), "Say something");
    take();
    ASSERT_TRUE(skin.panelVisible());
    // The placeholder is ordinary text in the field, so focus has to clear it before the player
    // types.
    stage->setFocus(view->skin().commentField().shared_from_this());
    EXPECT_EQ(field().text(), "") << "focus empties the placeholder";
    stage->setFocus(nullptr);
    EXPECT_EQ(field().text(), "Say something") << "leaving it empty puts it back";
    stage->setFocus(view->skin().commentField().shared_from_this());
    // Sent with the field focused and nothing typed, so the message must be empty and not "Say
    // something".
    enter({.shift = true});
    EXPECT_EQ(sent, std::vector<std::string>{""}) << "the placeholder goes out as the empty text";
    EXPECT_FALSE(skin.panelVisible());
    EXPECT_FALSE(view->screenshot()) << "the capture is dropped once sent";
    enter({.shift = true}); // the field kept the focus: a request with nothing to send
    EXPECT_EQ(sent, (std::vector<std::string>{"", "-"}));
}

TEST_F(ScreenshotTool, OnlyEnterWithAModifierSends) {
    struct Case {
        const char* name;
        platform::Modifiers mods;
        bool sends;
    };
    // Any one of the three modifiers is enough; Enter alone must neither send nor close the panel.
    for (const auto& c : {Case{"plain", {}, false}, Case{"shift", {.shift = true}, true},
                          Case{"ctrl", {.ctrl = true}, true}, Case{"alt", {.alt = true}, true}}) {
        SCOPED_TRACE(c.name);
        // All four cases share one fixture, so what the previous case sent is cleared first.
        sent.clear();
        take();
        stage->setFocus(view->skin().commentField().shared_from_this());
        field().setText("what a pass");
        enter(c.mods);
        EXPECT_EQ(sent, c.sends ? std::vector<std::string>{"what a pass"} : std::vector<std::string>{});
        // Sending closes the panel, so it is still open exactly when nothing was sent.
        EXPECT_EQ(view->skin().panelVisible(), !c.sends);
        // Closes the panel that the plain case leaves open and puts the placeholder back, so the
        // next case starts from the same state.
        view->reset();
    }
}

TEST_F(ScreenshotTool, OpeningAgainRecapturesWithoutThePanelAndKeepsTheComment) {
    // A hidden view would not be drawn at all, and the comparison of the two captures below would
    // then prove nothing about the panel.
    view->visible = true; // as when the link was connected at the binding
    auto& skin = view->skin();
    take();
    ASSERT_TRUE(view->screenshot());
    // The capture covers the whole stage, not just the tool's own area.
    EXPECT_EQ(view->screenshot()->width(), stage->stageWidth);
    EXPECT_EQ(view->screenshot()->height(), stage->stageHeight);
    // Typed between the two captures, with the panel open: if the panel were drawn into the second
    // one, the images would differ.
    skin.comment("kept");
    const auto first = view->screenshot();
    take();
    ASSERT_NE(view->screenshot(), first) << "a new capture";
    // The check above tells two capture objects apart; this one compares their pixels through the
    // encoded bytes. EXPECT_TRUE keeps a failure from printing both images.
    EXPECT_TRUE(view->screenshot()->encodePng() == first->encodePng()) << "the open panel is not in it";
    EXPECT_EQ(skin.comment(), "kept");
    // Cancel restores the placeholder, closes the panel and drops the capture and the preview.
    view->reset();
    // The comment "kept" survived a second capture but does not survive a reset.
    EXPECT_EQ(field().text(), "Say something");
    EXPECT_FALSE(skin.panelVisible());
    EXPECT_FALSE(view->screenshot());
    EXPECT_FALSE(skin.screenshotHolder().content());
}

} // namespace
} // namespace brellum::test
