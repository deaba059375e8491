// A whole client against the stand-in over loopback, by pointer: tournament tickets. A new account
// without a ticket is offered the store's ticket page, buys one there, sees its count go up and
// signs up with it. On a slow lobby a sign-up cancelled before any answer shows, once the lobby has
// answered, what the lobby made of it: the player registered and the ticket spent.

#include "whole_client.h"

#include "client/matchmaking/matchmaking_module.h"
#include "client/matchmaking/tournament_view.h"
#include "client/premiumservice/premium_content.h"
#include "client/shell/overlays/help_window.h"
#include "platform/http.h"
#include "support/standin.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace brellum::test {
namespace {

using namespace client::matchmaking;

/// The home screen's tournament screen, looked up afresh each time.
struct TournamentScreen {
    WholeClient& c;
    platform::Injector* module() const {
        auto* home = c.find<MatchmakingModule>();
        return home && home->artLoaded() ? &home->context()->injector : nullptr;
    }
    Tournament& skin() const { return *module()->get<TournamentView>().skin(); }
    TournamentsModel& model() const { return module()->get<TournamentsModel>(); }
    std::string tickets() const { return skin().ticketsButton->componentLabel().value_or(""); }
    std::string play() const { return skin().playButton->componentLabel().value_or(""); }
    std::string text(const char* key) const { return c.root().get<client::i18n::ITranslator>().getText(key); }

    /// From the home panel to the tournaments, the lists in, the help window closed.
    bool open() {
        if (!c.waitFor([&] { return module() != nullptr; })) return false;
        c.click(*module()->get<WelcomeView>().panel()->tournamentButton());
        if (!c.waitFor([&] { return model().runningTournament() && !c.box().visible; })) return false;
        auto& help = c.root().get<client::shell::overlays::HelpWindowView>();
        if (help.visible) c.click(*help.window()->closeButton());
        return true;
    }
};

/// The store page's answer to a request, on the stand-in's own port.
std::optional<platform::HttpResponse> fetch(WholeClient& c, platform::HttpRequest request) {
    std::optional<platform::HttpResponse> answer;
    auto call =
        platform::sendHttp(std::move(request), [&](platform::HttpResponse r) { answer = std::move(r); });
    c.waitFor([&] { return answer.has_value(); });
    return answer;
}

TEST(TicketsJourney, WithoutATicketTheStoreSellsOneWhoseCountShowsAndWhichSignsThePlayerUp) {
    const auto port = brellum::testing::freePort(), socialPort = brellum::testing::freePort();
    brellum::testing::StandinProcess standin(STANDIN, port,
                                             {"--match-port", "0", "--chat-port", "0", "--version", "0.1.0",
                                              "--social-port", std::to_string(socialPort), "--tickets", "0",
                                              "--tournaments-from-first-list", "--round-seconds", "600",
                                              "--opponent-delay", "600000"});
    ASSERT_TRUE(brellum::testing::waitListening(socialPort));
    WholeClient c(brellum::testing::tempDir() + "/tickets-store-journey");
    c.signIn(port, "tik", "Tik", 1);
    TournamentScreen screen{c};
    ASSERT_TRUE(screen.open()) << c.log->tail();
    const auto cup = screen.model().runningTournament();
    ASSERT_FALSE(cup->hasRounds());
    ASSERT_EQ(cup->price, 1);

    // The count is the tickets held, and its tooltip says so.
    EXPECT_EQ(screen.tickets(), "x0");
    const std::string& tooltip = screen.skin().ticketsButton->tooltip();
    EXPECT_EQ(tooltip, c.root().get<client::i18n::ITranslator>().getText("tournament_tickets_tooltip", 0))
        << tooltip;

    // Sign up without a ticket: the store's ticket page is offered, naming the player.
    std::optional<std::string> offered;
    platform::Listeners listeners;
    listeners +=
        c.context()->moduleDispatcher->on(client::shell::MessageBoxEvent::EVENT, [&](platform::Event& e) {
            const auto& box = *e.as<client::shell::MessageBoxEvent>();
            if (const auto* go =
                    dynamic_cast<const client::shell::NavigateToUrlEvent*>(box.firstButtonEvent.get()))
                offered = go->url;
        });
    EXPECT_EQ(screen.play(), screen.text("tournament_play_button_register"));
    c.click(*screen.skin().playButton);
    ASSERT_TRUE(offered) << c.boxText();
    const std::string lang = c.root().get<client::i18n::ITranslator>().language();
    EXPECT_EQ(*offered, "http://127.0.0.1:9994/store/item/2365?lang=" + lang + "&nickname=Tik");
    c.click(*c.box().secondButton()); // the browser stays closed in a test
    EXPECT_FALSE(c.root().get<MatchCreationModel>().matchRequestRunning());

    // The player's browser on that page (here on the test's port): the ticket is on sale and the
    // page knows the player. One ticket bought shows at once, without a refresh.
    const std::string store = "http://127.0.0.1:" + std::to_string(socialPort);
    const auto page = fetch(c, {"GET", store + offered->substr(offered->find("/store"))});
    ASSERT_TRUE(page && page->status == 200);
    EXPECT_NE(page->body.find("value='2365' autofocus"), std::string::npos) << page->body;
    EXPECT_NE(page->body.find("name=nickname required value='Tik'"), std::string::npos) << page->body;
    const auto bought = fetch(c, {"POST",
                                  store + "/store/buy",
                                  {{"Content-Type", "application/x-www-form-urlencoded"}},
                                  "nickname=Tik&item=2365&lang=" + lang});
    ASSERT_TRUE(bought && bought->status == 200);
    ASSERT_TRUE(c.waitFor([&] { return screen.tickets() == "x1"; })) << screen.tickets() << c.log->tail();

    // Now the sign-up asks for the ticket, takes it, and waits for an opponent.
    c.click(*screen.skin().playButton);
    ASSERT_NE(c.boxText().find("1 ticket"), std::string::npos) << c.boxText();
    c.click(*c.box().firstButton());
    // An open cup waits for an opponent, not for a round.
    const std::string waiting = screen.text("login_awaiting_opponent") + "\n" +
                                c.root().get<client::i18n::ITranslator>().getText("login_waiting_list", 1);
    ASSERT_TRUE(c.waitFor([&] { return screen.tickets() == "x0" && c.boxText() == waiting; }))
        << screen.tickets() << " " << c.boxText() << c.log->tail();
    EXPECT_EQ(c.log->count(client::shell::BrellumLoggers::UNCAUGHT_ERROR), 0) << c.log->tail();
}

TEST(TicketsJourney, OnASlowLobbyASignUpCancelledBeforeItsAnswerShowsWhatTheLobbyMadeOfIt) {
    const auto port = brellum::testing::freePort();
    brellum::testing::StandinProcess standin(STANDIN, port,
                                             {"--match-port", "0", "--chat-port", "0", "--version", "0.1.0",
                                              "--tournaments-from-first-list", "--round-seconds", "600",
                                              "--opponent-delay", "600000", "--lobby-delay", "1200"});
    ASSERT_TRUE(brellum::testing::waitListening(port));
    WholeClient c(brellum::testing::tempDir() + "/tickets-slow-journey");
    c.signIn(port, "sloan", "Sloan", 1);
    TournamentScreen screen{c};
    ASSERT_TRUE(screen.open()) << c.log->tail();
    ASSERT_EQ(screen.model().runningTournament()->price, 1);
    ASSERT_EQ(screen.tickets(), "x2");

    // OK on "entry costs a ticket", then Cancel before the lobby has answered anything.
    c.click(*screen.skin().playButton);
    c.click(*c.box().firstButton());
    auto& request = c.root().get<MatchCreationModel>();
    ASSERT_TRUE(request.matchRequestRunning());
    c.click(*c.box().firstButton());
    ASSERT_FALSE(request.matchRequestRunning());
    EXPECT_EQ(screen.tickets(), "x2") << "nothing came back yet";

    // The lobby took the ticket and registered the player before the cancel reached it: once its
    // answers are in, the screen says so, and no match comes.
    ASSERT_TRUE(c.waitFor([&] {
        const auto cup = screen.model().runningTournament();
        return cup && cup->ownRanking && screen.tickets() == "x1" && !c.box().visible;
    })) << screen.tickets()
        << " " << screen.play() << c.log->tail();
    EXPECT_EQ(screen.play(), screen.text("matchmaking_play_button"));
    c.pass(2000);
    EXPECT_EQ(c.matchModule(), nullptr);
    EXPECT_EQ(c.log->count(client::shell::BrellumLoggers::UNCAUGHT_ERROR), 0) << c.log->tail();
}

} // namespace
} // namespace brellum::test
