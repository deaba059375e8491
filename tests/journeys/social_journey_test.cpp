// The social link over loopback, the whole client against the stand-in and its social network: the
// home screen's button signs in through the browser's page, the account is linked (21001) and then
// connects with no click at its next sign-in, a match picture is uploaded with F12, and another social
// user than the one on record is asked about first.

#include "whole_client.h"

#include "client/chat/chat_model.h"
#include "client/facebook/facebook_model.h"
#include "client/facebook/facebook_service.h"
#include "client/facebook/facebook_view.h"
#include "client/matchmaking/match_creation_view.h"
#include "client/matchmaking/matchmaking_module.h"
#include "client/matchmaking/matchmaking_views.h"
#include "client/options/options_view.h"
#include "client/shell/overlays/system_menu.h"
#include "platform/http.h"
#include "platform/render.h"
#include "support/application.h"
#include "support/standin.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

namespace brellum::test {
namespace {

using client::facebook::IFacebookModel;
using client::shell::BrellumViews;

/// The player's browser on the stand-in's sign-in page: it reads the page and presses the button of
/// the user it is told to, then follows the redirect back to the client.
struct Browser {
    std::string user = "100001";
    std::vector<platform::HttpCall> calls;
    int pages = 0;
    bool open(const std::string& url) {
        ++pages;
        get(url);
        return true;
    }
    void get(const std::string& url) {
        calls.push_back(platform::sendHttp({"GET", url}, [this, url](platform::HttpResponse r) {
            if (r.status == 302) return get(r.location);
            std::smatch request;
            if (!std::regex_search(r.body, request, std::regex("name=request value='([0-9a-f]+)'"))) return;
            const std::string origin = url.substr(0, url.find("/dialog/"));
            get(origin + "/dialog/answer?request=" + request[1].str() +
                "&grant=publish_stream&grant=publish_actions" + "&user=" + user);
        }));
    }
};

struct Sharer : WholeClient {
    Browser browser;
    std::uint16_t socialPort;
    Sharer(const std::string& home, std::uint16_t socialPort)
        : WholeClient(home)
        , socialPort(socialPort) {
        auto& config = root().get<client::config::IBrellumConfig>();
        config.facebookEnabled = true;
        config.facebookAppId = "brellum";
        config.facebookChannelUrl = "http://127.0.0.1:" + std::to_string(socialPort);
        config.facebookCanvasUrl = "https://brellum.example.org/";
        dynamic_cast<client::facebook::FacebookService&>(root().get<client::facebook::IFacebookService>())
            .useBrowser([this](const std::string& url) { return browser.open(url); });
    }
    IFacebookModel& link() { return root().get<IFacebookModel>(); }
    /// The home panel, once its art has loaded and it takes clicks.
    client::matchmaking::WelcomeView* welcome() {
        client::matchmaking::MatchmakingModule* module = nullptr;
        waitFor([&] {
            module = find<client::matchmaking::MatchmakingModule>();
            return module && module->context() && module->artLoaded();
        });
        return module ? &module->context()->injector.get<client::matchmaking::WelcomeView>() : nullptr;
    }
    bool chatSays(const std::string& text) {
        for (const auto& m : root().get<client::chat::IChatModel>().messages())
            if (m->text == text) return true;
        return false;
    }
};

TEST(SocialJourney, LinkConnectShareAndAskAboutAnotherUser) {
    const auto port = brellum::testing::freePort();
    auto socialPort = brellum::testing::freePort();
    const auto photos = std::filesystem::path(brellum::testing::tempDir()) / "social-photos";
    std::filesystem::remove_all(photos);
    brellum::testing::StandinProcess standin(STANDIN, port,
                                             {"--version", "0.1.0", "--opponent-delay", "300", "--ready-club",
                                              "--social-port", std::to_string(socialPort), "--social-photos",
                                              photos.string()});
    ASSERT_TRUE(brellum::testing::waitListening(socialPort));
    Sharer client(brellum::testing::tempDir() + "/social-stores", socialPort);
    client.withoutScene();

    // No social id on record: the home screen offers the link, and its button signs in on the page.
    client.signIn(port, "sharer", "Sharer", 1);
    auto* home = client.welcome();
    ASSERT_TRUE(home);
    auto& button = *home->panel()->facebookButton();
    ASSERT_TRUE(button.visible);
    EXPECT_FALSE(client.link().connected());
    ASSERT_TRUE(client.link().hasExternalInterface());
    client.click(button);
    ASSERT_TRUE(client.waitFor([&] { return client.browser.pages == 1; })) << "the sign-in page opens";
    ASSERT_TRUE(client.waitFor([&] { return client.link().connected(); })) << client.log->tail();
    EXPECT_EQ(client.browser.pages, 1);
    EXPECT_EQ(client.link().uid(), "100001");
    EXPECT_FALSE(client.welcome()->panel()->facebookButton()->visible);
    ASSERT_TRUE(client.waitFor([&] { return client.link().userName() == "Aline Morvan"; }));

    // A match: the tool shows, F12 opens it on a quarter-size picture, Send uploads the whole stage.
    client.click(*client.welcome()->panel()->playButton());
    auto& creation = client.find<client::matchmaking::MatchmakingModule>()
                         ->context()
                         ->injector.get<client::matchmaking::MatchCreationView>();
    ASSERT_TRUE(client.waitFor([&] { return creation.stage() != nullptr; }));
    client.click(*creation.skin()->tabs->randomContent->playButton);
    ASSERT_TRUE(client.waitFor([&] { return client.match() != nullptr; }, 20000)) << client.log->tail();
    auto& tool = client.root().get<client::facebook::FacebookScreenshotView>();
    ASSERT_TRUE(client.waitFor([&] { return tool.stage() != nullptr; }));
    EXPECT_TRUE(tool.visible);
    // The match's opening box holds the keys while it shows.
    ASSERT_TRUE(client.waitFor([&] { return !client.box().visible; }, 20000));
    client.stage->keyDown(platform::Key::F12);
    client.step();
    ASSERT_TRUE(tool.skin().panelVisible());
    ASSERT_TRUE(tool.screenshot());
    EXPECT_EQ(tool.screenshot()->width(), 1024);
    auto preview = std::dynamic_pointer_cast<platform::Bitmap>(tool.skin().screenshotHolder().content());
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->bitmapData->width(), 256);
    EXPECT_EQ(preview->bitmapData->height(), 150);
    client.click(tool.skin().sendButton());
    EXPECT_FALSE(tool.skin().panelVisible());
    ASSERT_TRUE(client.waitFor([&] { return client.chatSays("Your match picture has been posted."); }))
        << client.log->tail();
    const auto saved = platform::readFileNow((photos / "photo-1.png").string());
    ASSERT_TRUE(saved.ok);
    const auto picture = platform::BitmapData::decodeRaster(saved.data, 2048, 2048);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width(), 1024);
    EXPECT_EQ(picture->height(), 600);

    // Back home and signed in again: the account is linked now, and the link connects with no click.
    client.logOut();
    client.signIn(port, "sharer", "Sharer", 1);
    EXPECT_EQ(client.link().previousUid(), "100001");
    ASSERT_TRUE(client.waitFor([&] { return client.link().connected(); }));
    EXPECT_EQ(client.browser.pages, 1);

    // Disconnected by the debug widget, then signed in on the page as someone else: asked first.
    auto& widget = client.root().get<client::facebook::FacebookView>();
    client.screens().toggleFacebookDebugViewVisibility(); // F11 in debug mode
    ASSERT_TRUE(widget.visible);
    EXPECT_TRUE(client.waitFor([&] { return widget.text() == "Connected as Aline Morvan"; }))
        << widget.text();
    EXPECT_TRUE(client.waitFor([&] { return widget.hasUserImage(); })) << "the user's picture";
    client.click(*widget.connectButton);
    ASSERT_TRUE(client.waitFor([&] { return !client.link().connected(); }));
    client.browser.user = "100002";
    client.click(*client.welcome()->panel()->facebookButton());
    ASSERT_TRUE(client.waitFor([&] { return client.box().visible && client.box().firstButton()->visible; }));
    EXPECT_FALSE(client.link().connected());
    client.click(*client.box().firstButton()); // yes
    ASSERT_TRUE(client.waitFor([&] { return client.link().connected() && client.link().uid() == "100002"; }));
    // The user's record names the new user to the lobby (21001).
    ASSERT_TRUE(client.waitFor([&] { return client.link().userName() == "Bruno Keller"; }));
    client.pass(200);
    client.logOut();
    client.signIn(port, "sharer", "Sharer", 1);
    EXPECT_EQ(client.link().previousUid(), "100002");
    EXPECT_TRUE(client.log->faults.empty()) << client.log->faults.front();
}

} // namespace
} // namespace brellum::test
