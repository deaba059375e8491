// The shell as the player meets it: start-up from the real resource root, the message box.

#include "client/application/main_app.h"
#include "client/application/message_box.h"
#include "platform/app.h"
#include "platform/render.h"
#include "support/application.h"
#include "support/temp_dir.h"
#include "toolkit/logging/logger.h"
#include "toolkit/utils/console.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

using namespace brellum;
using namespace brellum::client::application;

namespace {
struct ShellTest : ::testing::Test {
    static void SetUpTestSuite() { test::application(); }
    platform::ManualScheduler loop;
    std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(loop);

    std::unique_ptr<BrellumClient> start(std::string root = BRELLUM_SHARE_DIR) {
        auto client =
            std::make_unique<BrellumClient>(stage, root, std::map<std::string, std::string>{{"lang", "en"}});
        for (int i = 0; i < 20 && !client->mainApp().context(); ++i)
            loop.advance(40);
        return client;
    }
    void click(const platform::DisplayObject& target) {
        auto b = target.getBounds(stage.get());
        platform::Point at{b.x + b.width / 2, b.y + b.height / 2};
        stage->pointerMove(at);
        stage->pointerDown(at);
        stage->pointerUp(at);
    }
};
} // namespace

TEST_F(ShellTest, StartsFromTheResourceRootAndShowsTheMessageBox) {
    auto client = start();
    ASSERT_NE(client->mainApp().context(), nullptr) << client->mainApp().errorText();
    auto& context = *client->mainApp().context();
    auto view = context.injector.getShared<MessageBoxView>();
    EXPECT_FALSE(view->visible);
    ASSERT_NE(view->stage(), nullptr) << "the box lies in the hover layers";

    int accepted = 0;
    auto listener = context.moduleDispatcher->on("test.ACCEPTED", [&](platform::Event&) { ++accepted; });
    auto box = MessageBoxEvent::infos(platform::escape("Play <again>?"), "Yes",
                                      std::make_shared<platform::Event>("test.ACCEPTED"), "No");
    context.dispatchToModules(box);
    EXPECT_TRUE(view->visible);
    EXPECT_TRUE(view->firstButton()->visible && view->secondButton()->visible);

    platform::renderStage(*stage, 1024, 600)->savePng(brellum::testing::tempDir() + "/message_box.png");

    click(*view->firstButton());
    EXPECT_EQ(accepted, 1);
    EXPECT_FALSE(view->visible) << "a click hides the box before the button's event goes out";

    auto waiting = MessageBoxEvent::waiting(platform::escape("Connecting…"));
    context.dispatchToModules(waiting);
    EXPECT_TRUE(view->visible);
    EXPECT_FALSE(view->firstButton()->visible || view->secondButton()->visible);
}

TEST_F(ShellTest, AMissingResourceFileNamesItOnTheScreen) {
    auto client = start("/nonexistent/root");
    EXPECT_EQ(client->mainApp().context(), nullptr);
    EXPECT_NE(client->mainApp().errorText().find("File name : config.json"), std::string::npos)
        << client->mainApp().errorText();
}

TEST_F(ShellTest, AConfigurationMayRouteTheLogToTheInGameConsole) {
    namespace fs = std::filesystem;
    // The built root with a logging configuration that names the console target.
    const fs::path root = brellum::testing::tempDir() + "/console-root";
    fs::remove_all(root);
    fs::create_directories(root / "resources");
    const fs::path share = BRELLUM_SHARE_DIR;
    for (const auto& entry : fs::directory_iterator(share))
        if (entry.path().filename() != "resources")
            fs::create_symlink(entry.path(), root / entry.path().filename());
    for (const auto& entry : fs::directory_iterator(share / "resources"))
        if (entry.path().filename() != "logback.xml")
            fs::create_symlink(entry.path(), root / "resources" / entry.path().filename());
    std::ofstream(root / "resources" / "logback.xml")
        << "<configuration><appender name=\"IN_GAME\" "
           "class=\"com.zizivazadadir.nexplay.utils.logging.targets.InternalConsoleTarget\"/>"
           "<root><level value=\"INFO\"/><appender-ref ref=\"IN_GAME\"/></root></configuration>";

    auto client = start(root.string() + "/");
    ASSERT_NE(client->mainApp().context(), nullptr) << client->mainApp().errorText();
    auto& console = dynamic_cast<toolkit::utils::InternalConsoleView&>(
        client->mainApp().context()->injector.get<toolkit::utils::IInternalConsoleView>());
    EXPECT_NE(console.textField()->text().find("Starting up"), std::string::npos)
        << "the lines queued before the console existed show in it";
    toolkit::logging::LoggingConfiguration::useDefaults();
}
