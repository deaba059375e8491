// The shell as the player meets it: start-up from the real resource root, the message box.

#include "client/application/application_context.h"
#include "client/application/main_app.h"
#include "client/i18n/translator.h"
#include "client/options/options_view.h"
#include "client/shell/message_box.h"
#include "client/shell/overlays/system_menu.h"
#include "client/shell/overlays/tooltips.h"
#include "framework/logger.h"
#include "platform/app.h"
#include "platform/render.h"
#include "platform/text_field.h"
#include "support/application.h"
#include "support/temp_dir.h"
#include "toolkit/logging/logger.h"
#include "toolkit/ui/artwork.h"
#include "toolkit/utils/console.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

using namespace brellum;
using namespace brellum::client::application;
using namespace brellum::client::shell;

namespace {
// Each test gets its own fixture, so the stage and the clock start fresh, while
// `test::application()` is set up once for the suite. The loop is declared before the stage
// because the stage is built on it, and members are destroyed in reverse order. Time moves only
// when a test calls `advance()`, so no result depends on real waiting.
struct ShellTest : ::testing::Test {
    static void SetUpTestSuite() { test::application(); }
    platform::ManualScheduler loop;
    std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(loop);

    // Returns whether or not the start succeeded: a client that could not load has no context and
    // holds its message in `errorText()`. That is why the tests check `context()` before they use
    // it.
    std::unique_ptr<BrellumClient> start(std::string root = BRELLUM_SHARE_DIR) {
        auto client =
            std::make_unique<BrellumClient>(stage, root, std::map<std::string, std::string>{{"lang", "en"}});
        // The wait ends at the first step that yields a context. A failing start uses up all 20
        // steps, 800 on the loop's clock, and then gives up.
        for (int i = 0; i < 20 && !client->mainApp().context(); ++i)
            loop.advance(40);
        return client;
    }
    // Sends the click through the stage, not to the target, so hit testing decides who receives it
    // and a covered or hidden button would not get it. With bounds of x 100 and width 40 the
    // pointer lands at x 120.
    void click(const platform::DisplayObject& target) {
        // Bounds are asked for in stage coordinates because the pointer calls take stage points;
        // the target may lie deep inside moved containers.
        auto b = target.getBounds(stage.get());
        platform::Point at{b.x + b.width / 2, b.y + b.height / 2};
        stage->pointerMove(at);
        stage->pointerDown(at);
        stage->pointerUp(at);
    }
};
} // namespace

// Follows one view through two boxes: a question with two buttons, answered by a click, and then a
// waiting box without buttons. The view is the injector's shared one, so the second box also shows
// that nothing visible is left over from the first.
TEST_F(ShellTest, StartsFromTheResourceRootAndShowsTheMessageBox) {
    auto client = start();
    ASSERT_NE(client->mainApp().context(), nullptr) << client->mainApp().errorText();
    auto& context = *client->mainApp().context();
    auto view = context.injector.getShared<MessageBoxView>();
    EXPECT_FALSE(view->visible);
    ASSERT_NE(view->stage(), nullptr) << "the box lies in the hover layers";

    int accepted = 0;
    auto listener = context.moduleDispatcher->on("test.ACCEPTED", [&](platform::Event&) { ++accepted; });
    // The text goes through `escape()` because the box takes markup: the angle brackets around
    // "again" have to show as characters and not be read as a tag.
    auto box = MessageBoxEvent::infos(platform::escape("Play <again>?"), "Yes",
                                      std::make_shared<platform::Event>("test.ACCEPTED"), "No");
    context.dispatchToModules(box);
    EXPECT_TRUE(view->visible);
    EXPECT_TRUE(view->firstButton()->visible && view->secondButton()->visible);

    platform::renderStage(*stage, 1024, 600)->savePng(brellum::testing::tempDir() + "/message_box.png");

    // The first button carries the "test.ACCEPTED" event given with "Yes", so the counter goes
    // from 0 to 1 only if the click travels from the stage through the button to the module
    // dispatcher.
    click(*view->firstButton());
    EXPECT_EQ(accepted, 1);
    EXPECT_FALSE(view->visible) << "a click hides the box before the button's event goes out";

    auto waiting = MessageBoxEvent::waiting(platform::escape("Connecting…"));
    context.dispatchToModules(waiting);
    EXPECT_TRUE(view->visible);
    // The negated "or" demands that both buttons are hidden; the box before had shown both.
    EXPECT_FALSE(view->firstButton()->visible || view->secondButton()->visible);
}

// The no-browser box's address is read off the screen and typed: a long one breaks between its
// parameters, never inside the host or a value such as "de_DE".
TEST_F(ShellTest, TheNoBrowserBoxBreaksALongAddressOnlyBetweenItsParameters) {
    auto client = start();
    ASSERT_NE(client->mainApp().context(), nullptr) << client->mainApp().errorText();
    auto& context = *client->mainApp().context();
    // Its escaped parts, such as `%3A` and `%2F`, and the underscore in "de_DE" are places where a
    // line could wrongly be broken. It must stay plain ASCII for the offset count further down.
    const std::string address =
        "http://127.0.0.1:40123/dialog/oauth?client_id=brellum&redirect_uri=http%3A%2F%2F"
        "127.0.0.1%3A35765%2F&scope=publish_stream%2Cpublish_actions&state="
        "48e6e19b7f148c37151b7bc5b0e382ed&locale=de_DE";
    auto& translator = context.injector.get<client::i18n::ITranslator>();
    // The translated sentence is the markup template and the prepared address is filled into it,
    // so the field holds the sentence and the address together.
    auto box = MessageBoxEvent::infos(
        platform::fillMarkup(platform::Markup::trusted(translator.getText("address_not_opened")),
                             {breakableAddress(address)}),
        "OK");
    context.dispatchToModules(box);
    auto& view = context.injector.get<MessageBoxView>();
    auto field = toolkit::ui::DisplayListUtils::getArtworkInstance<platform::TextField>(
        view, "resizableTextInstance.labelInstance");
    // The field's lines, in UTF-16 units as the layout counts them; the address is plain ASCII.
    std::u16string text;
    // `text()` is UTF-8 while `getLineOffset()` counts UTF-16 units, so byte positions cannot be
    // compared with it. A zero-width space is three bytes but one unit: after "ab" and that space
    // the next character is byte 5 and unit 3.
    for (std::size_t i = 0; i < field->text().size(); ++i) {
        const auto c = static_cast<unsigned char>(field->text()[i]);
        if (c == 0xE2 && field->text().compare(i, 3, "\u200B") == 0) {
            text += u'\u200B';
            // Together with the loop's own increment this passes all three bytes of the zero-width
            // space.
            i += 2;
        } else {
            // Widening a byte to a unit is right only for ASCII. Another multi-byte character in
            // the translated sentence would add units and shift each offset after it.
            text += static_cast<char16_t>(c);
        }
    }
    ASSERT_GT(field->numLines(), 3) << "the address takes several lines";
    for (int line = 2; line < field->numLines(); ++line) {
        const auto at = static_cast<std::size_t>(field->getLineOffset(line));
        ASSERT_GT(at, 0u);
        // The unit just before a line's start tells why the line ended. For a line starting at
        // unit 90 that is unit 89, which has to be a break point put into the address or a real
        // newline.
        EXPECT_TRUE(text[at - 1] == u'\u200B' || text[at - 1] == u'\n')
            << "line " << line << " starts inside the address, at "
            << std::string(text.begin() + static_cast<long>(at),
                           text.begin() + static_cast<long>(std::min(text.size(), at + 12)));
    }
}

// Until its configuration has been read, the framework's logger holds every line it is given.
TEST_F(ShellTest, TheFrameworkLoggerReadsItsConfigurationAtStartUp) {
    auto client = start();
    // `start()` returns as soon as the context exists, which may be before the logging
    // configuration has been read, so the loop gets up to 20 more steps.
    for (int i = 0; i < 20 && !framework::Log::configured(); ++i)
        loop.advance(40);
    EXPECT_TRUE(framework::Log::configured());
}

// Compares two hit tests at the same point, one with the tooltip showing and one after it is taken
// away. Equal results mean the tooltip was passed over.
TEST_F(ShellTest, ATooltipTakesNoPointerFromWhatLiesUnderIt) {
    auto client = start();
    ASSERT_NE(client->mainApp().context(), nullptr) << client->mainApp().errorText();
    auto& injector = client->mainApp().context()->injector;
    const auto& button = *injector.get<overlays::SystemMenuView>().optionsButton();
    auto b = button.getBounds(stage.get());
    // Only a move, with no press: hovering is what brings the tooltip up, and a click would open
    // the options instead. The following advance gives it time to appear.
    stage->pointerMove({b.x + b.width / 2, b.y + b.height / 2});
    loop.advance(400);
    auto& frame = injector.get<overlays::TooltipFrameView>();
    ASSERT_EQ(frame.numChildren(), 1) << "the tooltip shows";
    const auto tip = frame.getChildAt(0)->getBounds(stage.get());
    // The point is the middle of the tooltip, not of the button, since only there could the
    // tooltip itself be hit.
    const platform::Point inside{tip.x + tip.width / 2, tip.y + tip.height / 2};
    const auto withTooltip = stage->hitObject(inside);
    frame.removeChildren();
    EXPECT_EQ(withTooltip.get(), stage->hitObject(inside).get())
        << "the pointer reaches what the tooltip covers, not " << withTooltip->name;
}

// The port goes in key by key, as a player would enter it, so both the field's text and the number
// read from it are checked. The layout check then compares two edges inside the same panel.
TEST_F(ShellTest, TheOptionsPanelTakesAWholePortAndItsBoardEndsUnderTheLastRow) {
    auto client = start();
    ASSERT_NE(client->mainApp().context(), nullptr) << client->mainApp().errorText();
    auto& options = client->mainApp().context()->injector.get<client::options::OptionsView>();
    options.show();
    auto& port = *options.panel()->serverPortField;
    stage->setFocus(options.panel()->serverPortField);
    // With the whole old text selected, the first key replaces it; otherwise the new characters
    // would be added to the port already there.
    port.setSelection(0, static_cast<int>(port.text().size()));
    for (char c : std::string(" 0x2328zz"))
        stage->keyDown(static_cast<std::uint32_t>(c), static_cast<std::uint32_t>(c), std::string(1, c));
    EXPECT_EQ(port.text(), " 0x2328zz");
    // The field keeps the text as typed, but the number skips the leading space, reads the
    // hexadecimal digits and stops at "zz": 0x2328 is 2*4096 + 3*256 + 2*16 + 8 = 9000.
    EXPECT_EQ(options.descriptor().serverPort, 9000);

    auto& panel = *options.panel();
    // The buttons are measured in the panel's own coordinates, the same ones in which its child,
    // the board, has its `y`. The two bottom edges may differ by half a unit.
    const auto buttons = panel.getChildByName("buttonsContainer")->getBounds(&panel);
    const auto board = panel.getChildByName("optionsMainBackground");
    EXPECT_NEAR(board->y + board->height(), buttons.y + buttons.height, 0.5)
        << "the board ends under the last row";
}

// The login screen's flags change the language while the panel is built: its next showing follows.
TEST_F(ShellTest, TheOptionsPanelShowsInTheCurrentLanguage) {
    auto client = start();
    ASSERT_NE(client->mainApp().context(), nullptr) << client->mainApp().errorText();
    auto& injector = client->mainApp().context()->injector;
    auto& options = injector.get<client::options::OptionsView>();
    auto& translator = injector.get<client::i18n::ITranslator>();
    // The panel is fetched once, before any change of language, and kept through the loop. New
    // texts therefore have to come from `show()` updating this panel, not from a new one being
    // built.
    auto& panel = *options.panel();
    // The client starts in English, so beginning with "fr" makes the first round a real change
    // already.
    for (const char* lang : {"fr", "en", "de", "es"}) {
        translator.setLanguage(lang);
        options.show();
        EXPECT_EQ(panel.disconnectButton->componentLabel(), translator.getText("logout")) << lang;
        EXPECT_EQ(panel.titleField->text(), translator.getText("options_title")) << lang;
        // Hiding ends the round, so the next language is again met by a panel that is opened and
        // not by one already open.
        options.hide();
    }
}

// Enter presses the box's default button, and no key reaches the screen behind while the box shows.
TEST_F(ShellTest, TheMessageBoxHoldsTheKeysWhileItShows) {
    auto client = start();
    ASSERT_NE(client->mainApp().context(), nullptr) << client->mainApp().errorText();
    auto& context = *client->mainApp().context();
    auto field = std::make_shared<platform::TextField>();
    field->setInput(true);
    stage->addChildAt(field, 0); // beneath the screens, as a screen's field is beneath the box
    int keysBehind = 0;
    // Counts the key presses that arrive at the field itself, which is how the test sees whether
    // the box lets one through.
    auto behind = field->on(platform::KeyboardEvent::KEY_DOWN, [&](platform::Event&) { ++keysBehind; });
    // The focus is set before any box opens, so there is a known owner to which it must return at
    // the end.
    stage->setFocus(field);
    int accepted = 0;
    auto listener = context.moduleDispatcher->on("test.ACCEPTED", [&](platform::Event&) { ++accepted; });

    auto waiting = MessageBoxEvent::waiting(platform::escape("Connecting…"));
    context.dispatchToModules(waiting);
    stage->keyDown(platform::Key::ENTER, 13);
    stage->keyDown(platform::Key::TAB, 9);
    stage->keyDown('A', 'a', "a");
    EXPECT_EQ(keysBehind, 0) << "a waiting box takes every key and does nothing with them";
    EXPECT_EQ(field->text(), "");
    stage->keyDown('P', 'p', "p", {.ctrl = true});
    EXPECT_TRUE(stage->fullScreen()) << "but the full-screen switch works over any box";
    // The second press switches full screen off again, so the rest of the test runs with the stage
    // as it began.
    stage->keyDown('P', 'p', "p", {.ctrl = true});

    auto box = MessageBoxEvent::infos(platform::escape("Play again?"), "Yes",
                                      std::make_shared<platform::Event>("test.ACCEPTED"), "No");
    // The question follows the waiting box without that one being closed first. The same view has
    // to turn from swallowing Enter to answering it.
    context.dispatchToModules(box);
    stage->keyDown(platform::Key::ENTER, 13);
    EXPECT_EQ(accepted, 1) << "Enter is the first button";
    EXPECT_EQ(keysBehind, 0);
    EXPECT_FALSE(context.injector.getShared<MessageBoxView>()->visible);
    EXPECT_EQ(stage->focus(), field) << "the field behind has its focus back";
    // With the box gone, the same key goes to the field: `keysBehind` rises to 1 and `accepted`
    // stays at 1, so the hidden button is not pressed a second time.
    stage->keyDown(platform::Key::ENTER, 13);
    EXPECT_EQ(keysBehind, 1);
    EXPECT_EQ(accepted, 1);
}

// The root context holds the stage, which holds the application: a client that ends must take its
// whole run with it, or the run lives on with its connections open and its screens still listening.
TEST_F(ShellTest, AnEndedClientLeavesNothingOfItsRunBehind) {
    auto client = start();
    ASSERT_NE(client->mainApp().context(), nullptr) << client->mainApp().errorText();
    for (int i = 0; i < 10; ++i)
        loop.advance(40); // the first screen shows
    // This reference belongs to the client's context and must not be used once the client has been
    // reset.
    auto& injector = client->mainApp().context()->injector;
    // The test keeps weak pointers only. A shared one would itself keep the object alive, and the
    // expiry checks at the end could not succeed.
    std::weak_ptr<MessageBoxView> box = injector.getShared<MessageBoxView>();
    std::weak_ptr<platform::DisplayObject> screens = injector.get<IBrellumViewDisplayer>().view();
    std::weak_ptr<platform::DisplayObject> app = client->mainApp().shared_from_this();
    // Makes sure a screen is really showing. Without one the later checks would say little about a
    // run in progress.
    ASSERT_NE(injector.get<IBrellumViewDisplayer>().currentViewType(), 0u);

    // The reset runs inside a turn of the loop because disposed objects are held until the turn
    // ends. The checks come after `enter()` has returned, when that release is done.
    loop.enter([&] { client.reset(); }); // what the end disposes is released when the turn ends
    EXPECT_EQ(stage->numChildren(), 0);
    EXPECT_TRUE(app.expired());
    EXPECT_TRUE(screens.expired());
    EXPECT_TRUE(box.expired());
}

// No context ever appears here, so `start()` runs through all its steps. The client itself stays
// alive and can still be asked for its error text.
TEST_F(ShellTest, AMissingResourceFileNamesItOnTheScreen) {
    auto client = start("/nonexistent/root");
    EXPECT_EQ(client->mainApp().context(), nullptr);
    EXPECT_NE(client->mainApp().errorText().find("File name : config.json"), std::string::npos)
        << client->mainApp().errorText();
}

namespace {
/// The built resource root with the file `path` (a folder, a slash and a name) replaced by `text`.
std::string rootWith(const std::string& name, const std::string& path, const std::string& text) {
    namespace fs = std::filesystem;
    const fs::path root = brellum::testing::tempDir() + "/" + name, file = path;
    const fs::path folder = file.parent_path();
    // Clears the root of an earlier call, so a name can be used again. `remove_all` deletes
    // symbolic links without following them, so the built resources they point to stay.
    fs::remove_all(root);
    fs::create_directories(root / folder);
    const fs::path share = BRELLUM_SHARE_DIR;
    // Every entry is linked but the one on the way to the file, which is made and filled in turn.
    fs::path made;
    // For "assets/ui/ui_home.lib" the first round links the top-level entries except `assets`, and
    // the second links those in `assets` except `ui`. The folders left out already exist as real
    // ones.
    for (const auto& part : folder) {
        for (const auto& entry : fs::directory_iterator(share / made))
            if (entry.path().filename() != part)
                fs::create_symlink(entry.path(), root / made / entry.path().filename());
        made /= part;
    }
    // The file's own folder is filled last, without the file. A link under that name would make
    // the write below go through it and change the built resource.
    for (const auto& entry : fs::directory_iterator(share / folder))
        if (entry.path().filename() != file.filename())
            fs::create_symlink(entry.path(), root / folder / entry.path().filename());
    // The temporary stream is closed at the end of this statement, so the text is on disk before a
    // client reads it.
    std::ofstream(root / file) << text;
    return root.string() + "/";
}
} // namespace

// Breaks one file at a time and expects its name, and no other long text, on the screen. The limit
// of 400 characters lies far below the 4000 of the damaged string, so a message quoting the input
// cannot pass.
TEST_F(ShellTest, ADamagedResourceFileNamesItOnTheScreen) {
    // A long unterminated string: the reader's message would repeat all of it.
    const std::string damaged = "{\"a\": \"" + std::string(4000, 'x');
    for (const char* file : {"config.json", "lang.json", "motd.json", "sound.json", "stadiums.json"}) {
        // All rounds use the same root name. That works because the client is destroyed at the end
        // of its round, before the next call rebuilds the folder.
        auto client = start(rootWith("damaged-root", std::string("resources/") + file, damaged));
        EXPECT_EQ(client->mainApp().context(), nullptr) << file;
        const std::string shown = client->mainApp().errorText();
        EXPECT_NE(shown.find(std::string("File name : ") + file), std::string::npos) << shown;
        EXPECT_LT(shown.size(), 400u) << "one short reason and the name: " << shown;
    }
    // An interface library read before the first screen, its shape's document cut short.
    auto client = start(rootWith("damaged-root", "assets/ui/ui_home.lib",
                                 R"({"format":"brellum-art/1","name":"ui_home","shapes":{"S":{"svg":"<svg )" +
                                     std::string(14000, 'x')));
    EXPECT_EQ(client->mainApp().context(), nullptr);
    const std::string shown = client->mainApp().errorText();
    EXPECT_NE(shown.find("File name : ui_home.lib"), std::string::npos) << shown;
    EXPECT_LT(shown.size(), 400u) << "one short reason and the name: " << shown;
}

TEST_F(ShellTest, AConfigurationMayRouteTheLogToTheInGameConsole) {
    // The built root with a logging configuration that names the console target.
    const std::string root =
        rootWith("console-root", "resources/logback.xml",
                 "<configuration><appender name=\"IN_GAME\" "
                 "class=\"com.zizivazadadir.nexplay.utils.logging.targets.InternalConsoleTarget\"/>"
                 "<root><level value=\"INFO\"/><appender-ref ref=\"IN_GAME\"/></root></configuration>");
    auto client = start(root);
    ASSERT_NE(client->mainApp().context(), nullptr) << client->mainApp().errorText();
    // The injector hands out the interface; the cast reaches the concrete view for its text field
    // and throws `std::bad_cast` if another implementation is bound.
    auto& console = dynamic_cast<toolkit::utils::InternalConsoleView&>(
        client->mainApp().context()->injector.get<toolkit::utils::IInternalConsoleView>());
    EXPECT_NE(console.textField()->text().find("Starting up"), std::string::npos)
        << "the lines queued before the console existed show in it";
    // The logging configuration is static and outlives the client, so the defaults are put back
    // for the tests that follow.
    toolkit::logging::LoggingConfiguration::useDefaults();
}

TEST_F(ShellTest, InDebugModeF9ReclaimsMemoryAndCtrlF9DumpsTheDisplayTree) {
    std::ifstream in(std::string(BRELLUM_SHARE_DIR) + "/resources/config.json");
    // The extra parentheses around the first iterator keep the line from being parsed as a
    // function declaration.
    std::string config((std::istreambuf_iterator<char>(in)), {});
    // The new member goes right after the opening brace and ends in a comma, so the file must
    // already have at least one member for the result to stay valid JSON.
    config.insert(config.find('{') + 1, "\"debugMode\": \"true\",");
    auto client = start(rootWith("debug-root", "resources/config.json", config));
    ASSERT_NE(client->mainApp().context(), nullptr) << client->mainApp().errorText();
    namespace logging = toolkit::logging;
    auto log = std::make_shared<logging::MemoryTarget>();
    // Set only after the start, so the start-up lines do not count and the two key presses account
    // for all that is recorded.
    logging::LoggingConfiguration::reset(logging::Level::INFO, {log});
    stage->keyDown(120, 0, {}, {.ctrl = true});
    stage->keyDown(120);
    // The defaults return before the assertions, because a failing `ASSERT` leaves the function at
    // once and would skip this.
    logging::LoggingConfiguration::useDefaults();
    ASSERT_EQ(log->lines.size(), 2u);
    // `rfind` with position 0 can match only at the very start, so this tests for a prefix without
    // searching the long dump.
    EXPECT_EQ(log->lines[0].text.rfind("Stage dump :\n", 0), 0u) << log->lines[0].text;
    EXPECT_NE(log->lines[0].text.find("\n+ mainApp ["), std::string::npos)
        << "the stage's children at depth 0";
    // Each leading bar stands for one level, so `mainLayer` is expected at depth 2, two levels
    // below the stage's direct children.
    EXPECT_NE(log->lines[0].text.find("\n|   |   + mainLayer ["), std::string::npos) << log->lines[0].text;
    EXPECT_EQ(log->lines[1].text, "GC called");
}
