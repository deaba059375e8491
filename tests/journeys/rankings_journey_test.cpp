// A whole client against the stand-in over loopback, by pointer and keys: the ladder (its own row,
// paging, a league pick, a nickname search), then the tournaments on a clock hours away from the
// machine's: a paid entry confirmed, its match against the automatic opponent, and the tournament
// shown again when the home screen comes back. Then a whole cup on a short schedule, followed on the
// wall's time: registration with a ticket, the rounds opening and closing by themselves, the
// countdowns on the server's clock, and the leaderboard once the cup has ended.

#include "whole_client.h"

#include "client/matchmaking/ladder_view.h"
#include "client/matchmaking/matchmaking_module.h"
#include "client/matchmaking/tournament_ladder_view.h"
#include "client/matchmaking/tournament_view.h"
#include "client/premiumservice/premium_content.h"
#include "client/shell/color_scheme.h"
#include "client/shell/overlays/help_window.h"
#include "support/standin.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <iomanip>
#include <sstream>
#include <thread>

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

double wallMs() {
    return static_cast<double>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                   std::chrono::system_clock::now().time_since_epoch())
                                   .count());
}

/// Steps the client with its clock on the wall's, until `done` or `budgetMs` of real time: the
/// client's timers then meet the stand-in's schedule, which runs on real time.
bool live(WholeClient& c, const std::function<bool()>& done, int budgetMs) {
    using std::chrono::steady_clock;
    const auto end = steady_clock::now() + std::chrono::milliseconds(budgetMs);
    auto last = steady_clock::now();
    while (!done()) {
        if (steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(8));
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(steady_clock::now() - last);
        last += ms;
        c.step(static_cast<int>(ms.count()));
    }
    return true;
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
    EXPECT_EQ(ann.log->count(platform::MISSING), 0) << ann.log->tail();
}

/// The home screen's parts as they are now, looked up afresh each time: a live wait may end with
/// the screen replaced, so nothing of it is kept across one. Null while no home screen shows.
struct HomeNow {
    WholeClient& c;
    template <class T> T* get() const {
        auto* shown = home(c);
        return shown ? &shown->context()->injector.get<T>() : nullptr;
    }
    TournamentsModel* tournaments() const { return get<TournamentsModel>(); }
    ServerTime* clock() const { return get<ServerTime>(); }
    TournamentView* screen() const { return get<TournamentView>(); }
    toolkit::ui::Button* play() const {
        auto* view = screen();
        return view ? view->skin()->playButton.get() : nullptr;
    }
    bool playable() const { return play() && play()->compEnabled(); }
    /// What a failed wait on the cup's rounds reports: the client's server clock beside the
    /// machine's, the selected tournament's rounds and the Play button.
    std::string state(double offsetMs) const {
        std::ostringstream out;
        out << std::fixed << std::setprecision(0);
        if (clock() && clock()->updated())
            out << "server clock " << clock()->getTime() << ", machine's " << wallMs() + offsetMs << "\n";
        if (const auto t = tournaments() ? tournaments()->selectedTournament() : nullptr) {
            out << "selected " << t->tournamentId << " in state " << t->state << " from " << t->startTime
                << " to " << t->endTime << (t->ownRanking ? ", ranked" : ", not ranked") << "\n";
            for (const auto& round : t->rounds)
                out << "  round " << round.startTime << " to " << round.endTime << "\n";
        }
        if (play())
            out << "Play '" << play()->componentLabel().value_or("") << "'"
                << (play()->compEnabled() ? " enabled" : " disabled") << "\n";
        return out.str();
    }
    TournamentPtr running() const { return tournaments() ? tournaments()->runningTournament() : nullptr; }
};

// Rounds of 12 s: each minute an open cup of 24 s, then a round cup of two rounds of 12 s with 6 s
// between them, the first cycle from the client's first look at the lists, so that a slow sign-in
// costs no cup. The automatic opponent never comes in time, so each wait ends with its round.
TEST(RankingsCupJourney, AWholeCupFromRegistrationToItsLeaderboard) {
    const auto port = brellum::testing::freePort();
    brellum::testing::StandinProcess standin(STANDIN, port,
                                             {"--match-port", "0", "--chat-port", "0", "--version", "0.1.0",
                                              "--clock-offset-hours", "5", "--round-seconds", "12",
                                              "--tournaments-from-first-list", "--opponent-delay", "600000"});
    ASSERT_TRUE(brellum::testing::waitListening(port));
    const double offsetMs = 5 * 3'600'000.0;
    const struct Stores {
        std::filesystem::path path =
            std::filesystem::temp_directory_path() / ("brellum-cup-" + std::to_string(::getpid()));
        ~Stores() { std::filesystem::remove_all(path); }
    } stores;
    WholeClient bea(stores.path.string());
    bea.signIn(port, "bea", "Bea", 1);
    ASSERT_TRUE(bea.waitFor([&] { return home(bea) != nullptr; })) << bea.log->tail();
    const HomeNow now{bea};
    bea.click(*now.get<WelcomeView>()->panel()->tournamentButton());
    // The lists come in two messages, the outstanding then the past one, and the screen shows them
    // only with the second, which also takes the waiting box away: until then the box takes clicks.
    const auto listsShown = [&] {
        return now.tournaments() && now.tournaments()->selectedTournament() && !bea.box().visible;
    };
    ASSERT_TRUE(live(bea, listsShown, 10000)) << bea.boxText() << bea.log->tail();
    auto& help = bea.root().get<client::shell::overlays::HelpWindowView>();
    if (help.visible) bea.click(*help.window()->closeButton());
    // An open cup with time left to register, at a price the player's tickets pay: the first one,
    // or, after a slow start, a later cycle's, which the lists bring by themselves. The margin
    // covers the clicks of the sign-up on a loaded machine.
    const auto& tickets = bea.root().get<client::premiumservice::PremiumContentModel>();
    ASSERT_TRUE(live(
        bea,
        [&] {
            const auto running = now.running();
            return listsShown() && running && !running->hasRounds() &&
                   running->endTime - now.clock()->getTime() > 14000 &&
                   static_cast<std::uint32_t>(running->price) <= tickets.tournamentTickets();
        },
        150000))
        << bea.log->tail();
    bea.click(*now.screen()->skin()->runningTab);
    const auto open = now.running();
    const auto cup = now.tournaments()->getTournamentById(open->tournamentId + 1);
    ASSERT_TRUE(cup && cup->hasRounds() && cup->rounds.size() == 2);
    EXPECT_NEAR(now.clock()->getTime(), wallMs() + offsetMs, 5000);

    // Registration: a ticket, confirmed, then a wait that the open cup's end closes.
    EXPECT_EQ(*now.play()->componentLabel(), "Sign up");
    bea.click(*now.play());
    ASSERT_TRUE(bea.box().visible &&
                bea.boxText().find(std::to_string(open->price) + " ticket") != std::string::npos)
        << bea.boxText();
    bea.click(*bea.box().firstButton());
    // The wait ends with the open cup: the request is over, and any box it left is closed by its ok.
    auto& request = bea.root().get<MatchCreationModel>();
    ASSERT_TRUE(live(
        bea, [&] { return request.matchRequestRunning(); }, 5000));
    ASSERT_TRUE(live(
        bea, [&] { return !request.matchRequestRunning(); }, 30000))
        << bea.boxText() << bea.log->tail();
    // The round's end and the cup's close may each leave a box: each is closed by its ok.
    for (int box = 0; box < 3 && bea.box().visible; ++box) {
        bea.click(*bea.box().firstButton());
        live(
            bea, [] { return false; }, 300);
    }
    EXPECT_FALSE(bea.box().visible) << bea.boxText();

    // The round cup: the lists reload by themselves once it starts, the player among the qualified;
    // on its tab, Play opens with its round.
    ASSERT_TRUE(live(
        bea,
        [&] {
            const auto running = now.running();
            return running && running->tournamentId == cup->tournamentId && running->ownRanking;
        },
        30000))
        << bea.log->tail();
    bea.click(*now.screen()->skin()->runningTab);
    ASSERT_EQ(now.tournaments()->selectedTournament()->tournamentId, cup->tournamentId);
    // The screen as each round's start or end left it, taken when it is refreshed for it: the six
    // seconds between the rounds can pass within one step of a machine that stalls the journey, and
    // a look between steps would then find the next round open already.
    struct Refresh {
        double at;
        bool playable;
        std::string countdown;
    };
    std::vector<Refresh> refreshes;
    auto& shownContext = *home(bea)->context();
    const auto refreshed = shownContext.dispatcher.on(
        TournamentsModel::REFRESH_ROUNDS,
        [&refreshes, &clock = shownContext.injector.get<ServerTime>(),
         &screen = *shownContext.injector.get<TournamentView>().skin()](platform::Event&) {
            refreshes.push_back(
                {clock.getTime(), screen.playButton->compEnabled(), screen.countdown->timeText()});
        },
        -1); // after the screen's own refresh
    ASSERT_TRUE(live(
        bea, [&] { return now.playable(); }, 15000))
        << now.state(offsetMs) << bea.log->tail();
    ASSERT_TRUE(now.clock()) << "the home screen went";
    EXPECT_GE(now.clock()->getTime(), cup->rounds[0].startTime);
    EXPECT_NEAR(now.clock()->getTime(), wallMs() + offsetMs, 2000);
    // The round closes by itself: Play goes off, and the countdown counts to the next round on the
    // server's clock, hours from the machine's.
    const auto refreshFrom = [&](double instant) -> const Refresh* {
        for (const auto& r : refreshes)
            if (r.at >= instant) return &r;
        return nullptr;
    };
    ASSERT_TRUE(live(
        bea, [&] { return refreshFrom(cup->rounds[0].endTime) != nullptr; }, 20000))
        << now.state(offsetMs) << bea.log->tail();
    const Refresh ended = *refreshFrom(cup->rounds[0].endTime);
    EXPECT_FALSE(ended.playable) << now.state(offsetMs);
    EXPECT_LT(ended.at, cup->rounds[1].startTime);
    const double toNext = (cup->rounds[1].startTime - ended.at) / 1000;
    const auto colon = ended.countdown.rfind(':');
    ASSERT_NE(colon, std::string::npos) << ended.countdown;
    EXPECT_NEAR(std::stoi(ended.countdown.substr(colon + 1)), toNext, 2) << ended.countdown;
    // The second round opens, then the cup ends and moves to the past.
    ASSERT_TRUE(live(
        bea, [&] { return refreshFrom(cup->rounds[1].startTime) != nullptr; }, 20000))
        << now.state(offsetMs) << bea.log->tail();
    const Refresh opened = *refreshFrom(cup->rounds[1].startTime);
    EXPECT_TRUE(opened.playable) << now.state(offsetMs);
    EXPECT_LT(opened.at, cup->rounds[1].endTime);
    ASSERT_TRUE(live(
        bea,
        [&] {
            if (!now.tournaments()) return false;
            for (const auto& [id, past] : now.tournaments()->pastTournaments())
                if (id == cup->tournamentId) return true;
            return false;
        },
        30000))
        << bea.log->tail();
    EXPECT_GE(now.clock()->getTime(), cup->endTime);

    // Its leaderboard: the player among the qualified, on the slanted full ladder. The cup's close
    // and the timer at its end each ask for the lists again behind a waiting box, which takes a click
    // meant for the screen under it: each click waits for the box to go.
    const auto noBox = [&] {
        return live(
            bea, [&] { return !bea.box().visible; }, 15000);
    };
    ASSERT_TRUE(noBox()) << bea.boxText();
    bea.click(*now.screen()->skin()->pastTab);
    if (now.tournaments()->selectedTournament()->tournamentId != cup->tournamentId) {
        auto& list = *now.screen()->skin()->tournamentList;
        bea.click(*list.openButton());
        for (const auto& item : list.list()->items())
            if (const auto* line = dynamic_cast<const toolkit::ui::BaseComponentItem*>(item.get());
                line && line->id == cup->tournamentId)
                bea.click(*item);
    }
    ASSERT_EQ(now.tournaments()->selectedTournament()->tournamentId, cup->tournamentId);
    ASSERT_TRUE(now.screen()->miniLadder()->fullLadderButton()->visible);
    const auto ladderShown = [&] {
        const auto* ladder = now.get<TournamentLadderView>();
        return ladder && ladder->stage();
    };
    // A click the box took leaves the tournaments on show: it is given again.
    for (int click = 0; click < 5 && !ladderShown(); ++click) {
        ASSERT_TRUE(noBox()) << bea.boxText();
        ASSERT_TRUE(now.screen()) << "the tournaments went";
        bea.click(*now.screen()->miniLadder()->fullLadderButton());
    }
    ASSERT_TRUE(ladderShown());
    ASSERT_TRUE(live(
        bea,
        [&] {
            auto* ladder = now.get<TournamentLadderView>();
            return ladder && ladder->stage() && ladder->list().listHeight() > 0;
        },
        30000))
        << (ladderShown() ? "the ladder stayed empty" : "the ladder went") << bea.boxText()
        << bea.log->tail();
    EXPECT_TRUE(now.get<TournamentLadderView>()->list().scrollToOwnItem()) << "the player is on it";
    EXPECT_EQ(bea.log->count(client::shell::BrellumLoggers::UNCAUGHT_ERROR), 0) << bea.log->tail();
}

} // namespace
} // namespace brellum::test
