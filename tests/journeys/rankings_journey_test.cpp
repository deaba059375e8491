// A whole client against the stand-in over loopback, by pointer and keys: the ladder (its own row,
// paging, a league pick, a nickname search), then the tournaments on a clock hours away from the
// machine's: a paid entry confirmed, its match against the automatic opponent, and the tournament
// shown again when the home screen comes back.

#include "whole_client.h"

#include "client/matchmaking/ladder_view.h"
#include "client/matchmaking/matchmaking_module.h"
#include "client/matchmaking/tournament_view.h"
#include "client/shell/color_scheme.h"
#include "client/shell/overlays/help_window.h"
#include "support/standin.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>

namespace brellum::test {
namespace {

using namespace client::matchmaking;

struct RankingsJourney : ::testing::Test {
    std::uint16_t port = brellum::testing::freePort();
    brellum::testing::StandinProcess standin{STANDIN,
                                             port,
                                             {"--match-port", "0", "--chat-port", "0", "--opponent-delay",
                                              "300", "--version", "0.1.0", "--clock-offset-hours", "-9",
                                              "--round-seconds", "120", "--match-turns", "3",
                                              "--phase-seconds", "30"}};
    std::string folder =
        (std::filesystem::temp_directory_path() / ("brellum-rankings-" + std::to_string(::getpid())))
            .string();
    ~RankingsJourney() override { std::filesystem::remove_all(folder); }
};

MatchmakingModule* home(WholeClient& c) {
    auto* found = c.find<MatchmakingModule>();
    return found && found->artLoaded() ? found : nullptr;
}

TEST_F(RankingsJourney, TheLadderThenAPaidTournamentMatch) {
    ASSERT_TRUE(brellum::testing::waitListening(port));
    WholeClient ann(folder + "/ann");
    // The tournament match is played as on the main road, without the stadium's playback.
    ann.withoutScene();
    ann.signIn(port, "ann", "Ann", 2);
    ASSERT_TRUE(ann.waitFor([&] { return home(ann) != nullptr; })) << ann.log->tail();
    auto& module = *home(ann)->context();
    auto& welcome = module.injector.get<WelcomeView>();
    // The club card's cube stands on the record's league, not on the one the art starts with.
    const auto& record = *ann.root().get<client::club::ClubModel>().clubInformation()->rankingInformation();
    ASSERT_TRUE(record.isRanked());
    EXPECT_EQ(welcome.panel()->clubCard()->leagueIcon()->currentFrame(), record.league());

    // The ladder: six rows with the player's own highlighted, found among the made-up clubs.
    ann.click(*welcome.panel()->ladderButton());
    auto& ladder = module.injector.get<LadderModel>();
    auto& view = module.injector.get<LadderView>();
    ASSERT_TRUE(ann.waitFor([&] { return ladder.rows().size() > 6 && !ann.box().visible; }))
        << ann.log->tail();
    int shown = 0, own = 0;
    for (int i = 0; i < LadderPanel::LINES_AMOUNT; ++i) {
        shown += view.panel()->getLine(i).visible ? 1 : 0;
        own += view.panel()->getLine(i).backgroundColor() == client::shell::ColorScheme::ladderOwnColor;
    }
    EXPECT_EQ(shown, 6);
    EXPECT_EQ(own, 1);
    const auto first = ladder.firstDisplayedIndex();
    ann.click(*view.panel()->fastPreviousIndexButton);
    EXPECT_NE(ladder.firstDisplayedIndex(), first) << "paging moves within the answer";
    EXPECT_FALSE(ann.box().visible) << "and asks nothing";

    // A league picked in its list: the best league's first sub-league.
    ann.click(*view.panel()->leagueSelector->openButton());
    ASSERT_FALSE(view.panel()->leagueSelector->list()->items().empty());
    ann.click(*view.panel()->leagueSelector->list()->items().front());
    ASSERT_TRUE(ann.waitFor([&] { return ladder.league() == 1 && !ann.box().visible; })) << ann.log->tail();
    const std::string someone = *ladder.rows().at(3).player->nickname;

    // Back on the player's own sub-league, then a search for that nickname finds it.
    ann.click(*view.panel()->seeMyPlaceButton);
    ASSERT_TRUE(ann.waitFor([&] { return ladder.league() != 1 && !ann.box().visible; }));
    ann.typeInto(*view.panel()->searchPlayerName, someone);
    ann.pressEnter();
    ASSERT_TRUE(ann.waitFor([&] { return ladder.league() == 1 && !ann.box().visible; })) << ann.log->tail();
    bool found = false;
    for (const auto& row : ladder.getDisplayedRows())
        found = found || row.player->nickname == someone;
    EXPECT_TRUE(found);
    ann.click(*view.panel()->backButton);

    // Tournaments, on the stand-in's clock nine hours behind the machine's.
    ann.click(*welcome.panel()->tournamentButton());
    auto& tournaments = module.injector.get<TournamentsModel>();
    ASSERT_TRUE(ann.waitFor([&] {
        return tournaments.selectedTournament() && tournaments.runningTournament();
    })) << ann.log->tail();
    auto& serverTime = module.injector.get<ServerTime>();
    const double wall = static_cast<double>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                                std::chrono::system_clock::now().time_since_epoch())
                                                .count());
    EXPECT_NEAR(serverTime.getTime(), wall - 9 * 3'600'000.0, 60'000);
    const auto running = tournaments.runningTournament();
    EXPECT_GT(running->endTime, serverTime.getTime());
    auto& screen = module.injector.get<TournamentView>();
    // The help window opens over the screen the first time; the player closes it.
    auto& help = ann.root().get<client::shell::overlays::HelpWindowView>();
    if (help.visible) ann.click(*help.window()->closeButton());
    auto& play = *screen.skin()->playButton;
    ASSERT_TRUE(play.visible);
    EXPECT_TRUE(play.compEnabled());
    EXPECT_EQ(*play.componentLabel(), "Sign up");
    ann.click(play);
    ASSERT_TRUE(ann.waitFor([&] {
        return ann.box().visible && ann.boxText().find("1 ticket") != std::string::npos;
    })) << ann.boxText();
    ann.click(*ann.box().firstButton());
    ASSERT_TRUE(ann.waitFor([&] { return ann.matchModule() != nullptr; }, 20000)) << ann.log->tail();
    EXPECT_EQ(ann.root().get<MatchCreationModel>().lastTournamentId(), running->tournamentId);

    // The match against the automatic opponent, to its end; then the tournament is shown again, with
    // the player ranked on its result: 3 points a win, 1 a draw.
    ASSERT_GE(playMatchToTheEnd(ann), 0) << ann.log->tail();
    ASSERT_TRUE(ann.waitFor([&] {
        auto* shownHome = home(ann);
        if (!shownHome) return false;
        const auto& t = shownHome->context()->injector.get<TournamentsModel>().selectedTournament();
        return t && t->tournamentId == running->tournamentId && t->ownRanking && !ann.box().visible;
    })) << ann.log->tail();
    const auto& after = home(ann)->context()->injector.get<TournamentsModel>().selectedTournament();
    EXPECT_TRUE(after->ownRanking->points == 0 || after->ownRanking->points == 1 ||
                after->ownRanking->points == 3)
        << after->ownRanking->points;
    auto& shownAgain = home(ann)->context()->injector.get<TournamentView>();
    EXPECT_TRUE(shownAgain.stage() != nullptr);
    EXPECT_EQ(ann.log->count(client::shell::BrellumLoggers::UNCAUGHT_ERROR), 0) << ann.log->tail();
}

} // namespace
} // namespace brellum::test
