// The chat of a player who does not play in English, against the stand-in told the player's
// language: the general channel of that language from the sign-in on, the server's announcements in
// it, and the line typed after a match, which goes to a channel that is still open.

#include "whole_client.h"

#include "client/chat/chat_commands.h"
#include "client/chat/chat_model.h"
#include "client/chat/chat_panel.h"
#include "client/matchmaking/match_creation_view.h"
#include "client/matchmaking/matchmaking_module.h"
#include "client/matchmaking/matchmaking_views.h"
#include "support/standin.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace brellum::test {
namespace {

using client::chat::ClientChannelType;
using client::chat::IChatModel;

/// A client in `lang` against a stand-in told the same language, signed in and at home.
struct ChatJourney : ::testing::Test {
    std::uint16_t port = brellum::testing::freePort();
    std::unique_ptr<brellum::testing::StandinProcess> standin;
    std::unique_ptr<WholeClient> client;

    void start(const std::string& lang, std::vector<std::string> options) {
        options.insert(options.end(), {"--lang", lang, "--version", "0.1.0", "--ready-club"});
        standin = std::make_unique<brellum::testing::StandinProcess>(STANDIN, port, options);
        ASSERT_TRUE(brellum::testing::waitListening(port));
        client = std::make_unique<WholeClient>(brellum::testing::tempDir() + "/chat-" + lang,
                                               std::map<std::string, std::string>{{"lang", lang}});
        client->withoutScene();
        client->signIn(port, "player", "Player", 1);
        ASSERT_TRUE(client->waitFor([&] { return home() != nullptr; })) << client->log->tail();
    }
    void TearDown() override {
        if (client) {
            EXPECT_EQ(client->log->count(client::shell::BrellumLoggers::UNCAUGHT_ERROR), 0)
                << client->log->tail();
            EXPECT_EQ(client->log->count(platform::MISSING), 0) << client->log->tail();
        }
        client.reset();
    }

    client::matchmaking::MatchmakingModule* home() const {
        auto* module = client->find<client::matchmaking::MatchmakingModule>();
        return module && module->artLoaded() ? module : nullptr;
    }
    IChatModel& model() const { return client->root().get<IChatModel>(); }
    client::chat::ChatView& panel() const { return client->root().get<client::chat::ChatView>(); }
    void say(const std::string& line) {
        client->typeInto(panel().lineField(), line);
        client->pressEnter();
    }
    /// The kept line with this text, when there is one.
    client::chat::MessagePtr line(const std::string& text) const {
        for (const auto& m : model().messages())
            if (m->text == text) return m;
        return nullptr;
    }
    std::string lines() const {
        std::string all;
        for (const auto& m : model().messages())
            all += "\n" + std::to_string(m->channelType) + " " + m->authorName.value_or("-") + ": " + m->text;
        return all + "\n" + client->log->tail();
    }
};

TEST_F(ChatJourney, AGermanPlayerWritesInTheGermanChannelAndReadsTheCupsStartInGerman) {
    start("de", {"--round-seconds", "6", "--tournaments-from-first-list"});
    // In the German channel at once, with no box to find first: its box is ticked and it is the one
    // written to.
    ASSERT_TRUE(client->waitFor([&] {
        return model().activeChannel() && model().activeChannel()->key() == "2_de";
    })) << lines();
    EXPECT_TRUE(panel().checkBoxes().isSelected(ClientChannelType::GENERAL));
    EXPECT_FALSE(model().getAvailableChannel(ClientChannelType::GENERAL, std::string("en"))->registered);
    say("Hallo zusammen");
    ASSERT_TRUE(client->waitFor([&] { return line("Hallo zusammen") != nullptr; })) << lines();
    EXPECT_EQ(line("Hallo zusammen")->lang, "de") << "the stand-in's echo from the German channel";

    // The first look at the tournaments starts their cycle again, and the stand-in announces the
    // cups as they start: an open cup, then a round cup.
    client->click(
        *home()->context()->injector.get<client::matchmaking::WelcomeView>().panel()->tournamentButton());
    const std::set<std::string> german = {
        "Der Offene Pokal beginnt: Melde dich auf dem Turnierbildschirm an!",
        "Der Rundenpokal beginnt: Viel Glück den Qualifizierten!"};
    client::chat::MessagePtr announcement;
    ASSERT_TRUE(client->waitFor(
        [&] {
            for (const auto& m : model().messages())
                if (m->channelType == ClientChannelType::SYSTEM) announcement = m;
            return announcement != nullptr;
        },
        20000))
        << lines();
    EXPECT_TRUE(german.contains(announcement->text)) << announcement->text;
    EXPECT_EQ(announcement->authorName, "Brellum");
}

TEST_F(ChatJourney, AfterAMatchTheNextLineGoesToTheGeneralChannelNotTheClosedMatchChannel) {
    start("fr", {"--opponent-delay", "300", "--phase-seconds", "20", "--match-turns", "3"});
    auto& injector = home()->context()->injector;
    client->click(*injector.get<client::matchmaking::WelcomeView>().panel()->playButton());
    auto& creation = injector.get<client::matchmaking::MatchCreationView>();
    ASSERT_TRUE(client->waitFor([&] { return creation.stage() != nullptr; }));
    client->click(*creation.skin()->tabs->randomContent->playButton);
    ASSERT_TRUE(client->waitFor([&] { return client->match() != nullptr; }, 20000)) << client->log->tail();
    ASSERT_TRUE(client->waitFor([&] {
        return model().activeChannel() && model().activeChannel()->channelType == ClientChannelType::MATCH;
    })) << "the match's channel is the one written to during the match";

    ASSERT_GE(playMatchToTheEnd(*client), 0) << client->log->tail();
    ASSERT_TRUE(client->waitFor([&] { return home() != nullptr; })) << client->log->tail();
    ASSERT_TRUE(client->waitFor([&] {
        return model().activeChannel() && model().activeChannel()->key() == "2_fr";
    })) << lines();
    client->pass(3100); // the general channel's delay since the sign-in's first line, if any
    say("Bien joué");
    ASSERT_TRUE(client->waitFor([&] { return line("Bien joué") != nullptr; })) << lines();
    EXPECT_EQ(line("Bien joué")->channelType, ClientChannelType::GENERAL);
    for (const auto& m : model().messages())
        EXPECT_NE(m->channelType, ClientChannelType::ERROR) << m->text;
}

} // namespace
} // namespace brellum::test
