/*
 * Follows the help window from a request event to its dismissal and the next request. The mediator
 * shows a text unless its content key was stored as dismissed, and a forced request ignores that
 * record. Closing the window saves the state of the check box, so ticking it silences the text and
 * unticking it brings the text back. The store is a folder on disk shared by the whole process,
 * and the fixture gives each run a fresh one.
 */
#include "client/shell/overlays/help_window.h"

#include "platform/store.h"

#include "overlay_fixture.h"

#include <filesystem>

namespace brellum::client::shell::overlays {
namespace {

struct Texts : i18n::ITranslator {
    std::string getTextWithParams(const std::string& key, const std::vector<std::string>&) const override {
        if (key == "tournament_help_title") return "Tournaments";
        if (key == "tournament_help_content") {
            std::string text =
                "<p>A tournament is played in knock-out rounds. <a href='event:rules'>Rules</a></p>";
            // Thirty paragraphs make the text taller than its zone, which the scrolling tests
            // depend on.
            for (int i = 0; i < 30; ++i)
                text +=
                    "<p>Win your match to reach the next round; the winner of the final lifts the cup.</p>";
            return text;
        }
        if (key == "helpwindow_disable_autodisplay") return "Do not show again";
        if (key == "close") return "Close";
        // Unknown keys come back in brackets, so a request for "other_content" still has a text to
        // show.
        return "[" + key + "]";
    }
    std::string getEnumTranslationWithParams(const std::string& key, const std::string&,
                                             const std::vector<std::string>&) const override {
        return key;
    }
    std::string language() const override { return "en"; }
    void setLanguage(std::string) override {}
    void setFallbackLanguages(std::vector<std::string>) override {}
};

class HelpWindowTest : public OverlayTest {
protected:
    void SetUp() override {
        OverlayTest::SetUp();
        // The process id keeps test programs running at the same time out of each other's store.
        // Clearing the folder first matters too, as a dismissal left by an earlier run would hide
        // the window.
        folder = std::filesystem::temp_directory_path() / ("help_store_" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        platform::LocalStore::setDirectory(folder.string());
        // The translator and the colours are mapped before the window is installed and its view is
        // fetched from the injector.
        context.injector.mapValue<i18n::ITranslator>(std::make_shared<Texts>());
        context.injector.mapValue<IColorScheme>(std::make_shared<ColorScheme>());
        installHelpWindow(context);
        view = context.injector.getShared<HelpWindowView>();
        stage->addChild(view);
    }
    void TearDown() override {
        // The context is disposed before its folder is deleted, so nothing of it is still running
        // when the files go.
        OverlayTest::TearDown();
        std::filesystem::remove_all(folder);
    }
    // The content key identifies the text in the store; the title is the same for every request
    // and plays no part in it.
    void ask(const std::string& content, bool force = false) {
        HelpWindowEvent request("tournament_help_title", content, force);
        context.dispatchToModules(request);
    }
    void closeWith(bool ticked) {
        auto box = view->window()->disableAutoDisplayCheckBox();
        // Clicks the box only when its state differs, since a click toggles it. The window thus
        // closes with exactly the asked state, whatever the box showed before.
        if (box->selected() != ticked) clickOn(*box);
        clickOn(*view->window()->closeButton());
    }
    std::filesystem::path folder;
    std::shared_ptr<HelpWindowView> view;
};

TEST_F(HelpWindowTest, ShownUntilDismissedThenOnlyWhenForced) {
    EXPECT_FALSE(view->visible);
    ask("tournament_help_content");
    ASSERT_TRUE(view->visible);
    EXPECT_FALSE(view->window()->disableAutoDisplayCheckBox()->selected());
    stage->frame(); // the text is composed at the render notice
    EXPECT_TRUE(view->window()->contentField()->canScroll());
    shoot("help_window");
    closeWith(true);
    EXPECT_FALSE(view->visible);
    platform::LocalStore::setDirectory(folder.string()); // read again from the file
    // Only the presence of an entry under the content key is checked, not its value.
    EXPECT_NE(platform::LocalStore::getLocal(HelpWindowMediator::SO_HELPWINDOW)
                  ->get<std::string>("tournament_help_content"),
              nullptr);
    ask("tournament_help_content");
    EXPECT_FALSE(view->visible);
    // Forcing shows the text without erasing the dismissal, so the box comes up ticked. Closing
    // with it unticked removes the dismissal, and the last plain request shows the window again.
    ask("tournament_help_content", true);
    ASSERT_TRUE(view->visible);
    EXPECT_TRUE(view->window()->disableAutoDisplayCheckBox()->selected());
    closeWith(false);
    ask("tournament_help_content");
    EXPECT_TRUE(view->visible);
}

TEST_F(HelpWindowTest, AnAutomaticDismissedTextHidesAnotherOneAndKeysAreIndependent) {
    ask("other_content");
    closeWith(true);
    ask("tournament_help_content");
    ASSERT_TRUE(view->visible);
    // A request for a dismissed text is not just ignored: it hides the window even while a
    // different text is showing.
    ask("other_content");
    EXPECT_FALSE(view->visible);
}

TEST_F(HelpWindowTest, TheWheelScrollsTheContent) {
    ask("tournament_help_content");
    // The content has no height to scroll until a frame has composed it.
    stage->frame();
    const auto zone = view->window()->contentField();
    const auto b = zone->getBounds(stage.get());
    stage->pointerMove({b.x + 50, b.y + 50});
    // The bounds are in stage coordinates, so the point lies 50 in from the zone's corner. Three
    // notches down move the text by 15, five for each, and the ratio is that distance over the
    // full content height.
    stage->wheel({b.x + 50, b.y + 50}, -3);
    EXPECT_NEAR(zone->scrollRatio(), 15 / zone->contentHeight(), 1e-12);
}

} // namespace
} // namespace brellum::client::shell::overlays
