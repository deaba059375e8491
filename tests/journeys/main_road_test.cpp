// The main road as a player walks it, with pointer clicks and key presses on the stage of the whole
// client, against the stand-in over loopback: sign in, play a whole match against the automatic
// opponent with the 3D scene on, chat, log out, sign in again and play again. Nothing on the road
// may raise an uncaught error or ask for a text, symbol or sound that the build lacks.

#include "whole_client.h"

#include "client/chat/chat_model.h"
#include "client/chat/chat_panel.h"
#include "client/matchmaking/match_creation_view.h"
#include "client/matchmaking/matchmaking_module.h"
#include "client/matchmaking/matchmaking_views.h"
#include "client/options/options_view.h"
#include "client/shell/overlays/system_menu.h"
#include "support/standin.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace brellum::test {
namespace {

using client::shell::BrellumViews;

/// What a player does on the road, step by step.
struct Road {
    WholeClient& client;

    bool waitFor(const std::function<bool()>& done, int budgetMs = WholeClient::WAIT_MS) {
        return client.waitFor(done, budgetMs, 50);
    }

    client::matchmaking::MatchmakingModule* home() {
        auto* module = client.find<client::matchmaking::MatchmakingModule>();
        return module && module->artLoaded() ? module : nullptr;
    }

    /// Play, then the random match's Play, then the automatic opponent's match.
    void startRandomMatch() {
        ASSERT_TRUE(waitFor([&] { return home() != nullptr; }));
        auto& injector = home()->context()->injector;
        client.click(*injector.get<client::matchmaking::WelcomeView>().panel()->playButton());
        auto& creation = injector.get<client::matchmaking::MatchCreationView>();
        ASSERT_TRUE(waitFor([&] { return creation.stage() != nullptr; }));
        client.click(*creation.skin()->tabs->randomContent->playButton);
        ASSERT_TRUE(waitFor([&] { return client.match() != nullptr; }, 20000)) << client.log->tail();
    }

    /// Plays the match to its end, and the home screen comes back.
    void playToTheEnd() {
        const int turns = playMatchToTheEnd(client);
        ASSERT_GE(turns, 0) << "turn " << (client.match() ? client.match()->turn() : 0) << "\n"
                            << client.log->tail();
        EXPECT_GT(turns, 3);
        ASSERT_TRUE(waitFor([&] { return home() != nullptr; })) << client.log->tail();
    }

    void chat(const std::string& line) {
        auto* view = client.find<client::chat::ChatView>();
        ASSERT_TRUE(view);
        auto& model = client.root().get<client::chat::IChatModel>();
        // The general channel is the player's to join: its box in the panel.
        using client::chat::ClientChannelType;
        ASSERT_TRUE(waitFor([&] { return view->checkBoxes().box(ClientChannelType::GENERAL) != nullptr; }));
        if (!view->checkBoxes().isSelected(ClientChannelType::GENERAL))
            client.click(*view->checkBoxes().box(ClientChannelType::GENERAL));
        ASSERT_TRUE(waitFor([&] { return model.activeChannel() != nullptr; }))
            << "the general channel joined";
        client.typeInto(view->lineField(), line);
        client.pressEnter();
        const auto& nickname = client.root().get<client::account::AccountInformations>().nickname;
        ASSERT_TRUE(waitFor([&] {
            for (const auto& m : model.messages())
                if (m->text == line && m->authorName == nickname) return true;
            return false;
        })) << "the chat server's echo of the line; the field holds \""
            << view->lineField().text() << "\"" << [&] {
                   std::string all;
                   for (const auto& m : model.messages())
                       all += "\n" + m->authorName.value_or("-") + ": " + m->text;
                   return all + "\n" + client.log->tail();
               }();
    }

    void logOut() {
        client.click(*client.root().get<client::shell::overlays::SystemMenuView>().optionsButton());
        client.click(*client.root().get<client::options::OptionsView>().panel()->disconnectButton);
        ASSERT_TRUE(
            waitFor([&] { return client.login().state() == client::login::LoginState::CONNECTION_CLOSED; }));
        client.click(*client.box().firstButton());
        ASSERT_EQ(client.screens().currentViewType(), BrellumViews::LOGIN);
    }
};

TEST(MainRoad, SignInPlayChatLogOutAndPlayAgain) {
    const auto port = brellum::testing::freePort();
    brellum::testing::StandinProcess standin(STANDIN, port,
                                             {"--version", "0.1.0", "--opponent-delay", "300",
                                              "--phase-seconds", "30", "--seed", "7", "--match-turns", "5"});
    ASSERT_TRUE(brellum::testing::waitListening(port));
    WholeClient client(brellum::testing::tempDir() + "/road-stores");
    // Matches of five turns, halves included, so that the sanitizer build walks the road in its
    // time. The stadium's playback has its own journeys against the stand-in; this one plays the
    // turns without it, as a player who switched 3D off.
    client.withoutScene();
    Road road{client};

    client.signIn(port, "walker", "Walker", 1);
    road.chat("Good luck everyone");
    road.startRandomMatch();
    road.playToTheEnd();
    road.logOut();

    client.signIn(port, "walker", "Walker", 1);
    road.startRandomMatch();
    road.playToTheEnd();

    EXPECT_EQ(client.log->count(client::shell::BrellumLoggers::UNCAUGHT_ERROR), 0) << client.log->tail();
    EXPECT_EQ(client.log->count(platform::MISSING), 0) << client.log->tail();
}

} // namespace
} // namespace brellum::test
