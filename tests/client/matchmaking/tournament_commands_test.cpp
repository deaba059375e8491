// Tournament traffic against a scripted lobby: the lists and the remembered tournament, playing
// with and without tickets, the server's notices, leaderboards and running matches.

#include "home_fixture.h"

#include "client/matchmaking/match_creation_view.h"
#include "client/matchmaking/matchmaking_views.h"
#include "client/matchmaking/tournament_commands.h"

namespace brellum::test {
namespace {

using namespace client::matchmaking;
using protocol::BrellumMessage;
using T = BrellumMessage::Type;

// Times are in milliseconds: 3'600'000 make an hour. The fixed moment goes out with the
// outstanding list, so whether a tournament runs is judged against it and not against the
// machine's clock.
constexpr double NOW = 1.8e12, HOUR = 3'600'000;

// The type is 2 throughout, which is the number that appears in the expected notices. A price of 0
// means that no ticket is needed.
protocol::ScheduledTournamentData scheduled(std::int64_t id, double start, double end, int price = 0) {
    protocol::ScheduledTournamentData t;
    t.tournamentId = id;
    t.tournamentType = 2;
    t.startTime = start;
    t.endTime = end;
    t.price = price;
    return t;
}

// Points fall as the rank grows: rank 1 has 9 points and rank 2 has 8.
protocol::TournamentLeaderboardEntry entry(const char* nickname, int rank) {
    protocol::TournamentLeaderboardEntry e;
    e.player = protocol::PlayerSummary{nickname, std::nullopt};
    e.currentRank = rank;
    e.tournamentPoints = 10 - rank;
    return e;
}

// Adds the tournament steps the tests share. The lists go through the scripted lobby as real
// messages, while tickets are written straight into the catalogue, so a test can set their number
// without causing traffic.
struct TournamentTest : Home {
    TournamentsModel& tournaments() { return module->injector.get<TournamentsModel>(); }
    /// A running tournament of that price, the player registered or not, and one past one.
    void lists(int price, bool registered, std::int64_t runningId = 5) {
        // With the default id, tournament 5 began an hour ago and ends in an hour, 6 is still to
        // come and 1 is over. That gives each test one running, one future and one past
        // tournament.
        auto running = scheduled(runningId, NOW - HOUR, NOW + HOUR, price);
        // The player counts as registered once the tournament carries a ranking of their own;
        // without one the field stays unset.
        if (registered) running.ownRanking = entry("me", 3);
        lobbySends(protocol::OutstandingTournamentsMessage{
            {running, scheduled(6, NOW + HOUR, NOW + 2 * HOUR)}, NOW});
        // The past list must follow the outstanding one: arriving first, it would be ignored.
        lobbySends(protocol::PastTournamentsMessage{{scheduled(1, NOW - 9 * HOUR, NOW - 8 * HOUR)}});
    }
    void tickets(std::uint32_t n) {
        root.injector.get<client::premiumservice::PremiumContentModel>().updateTournamentTickets(n);
    }
    void play() {
        platform::Event click(TournamentEvents::PLAY_BUTTON_CLICKED);
        toModule(click);
    }
    // Reading empties the outbox, so each call reports only what was sent since the last.
    std::vector<T> sentTypes() {
        std::vector<T> out;
        for (const auto& m : sentToLobby())
            out.push_back(m.type);
        return out;
    }
};

TEST_F(TournamentTest, TheTournamentModeAsksForTheListsAndThePastListShowsTheChoice) {
    DisplayMatchCreationTypeEvent open(MatchCreationType::TOURNAMENT);
    root.dispatchToModules(open);
    // Tournaments need the number of tickets as well as the lists, so opening this mode also asks
    // for the catalogue, after the lists.
    EXPECT_EQ(sentTypes(), (std::vector<T>{T::OUTSTANDING_TOURNAMENTS_REQUEST, T::UPDATE_PREMIUM_CONTENT}));
    EXPECT_EQ(lastBox().text, "tournament_data_request");
    DisplayMatchCreationTypeEvent random(MatchCreationType::RANDOM);
    root.dispatchToModules(random);
    EXPECT_TRUE(sentToLobby().empty());

    int announced = 0;
    auto l = module->dispatcher.on(TournamentsModel::SELECTED_TOURNAMENT_CHANGED,
                                   [&](platform::Event&) { ++announced; });
    // The first list alone announces no choice. The past list completes the pair, even when empty,
    // and only then is the running tournament 5 announced as selected.
    lobbySends(protocol::OutstandingTournamentsMessage{{scheduled(5, NOW - HOUR, NOW + HOUR)}, NOW});
    EXPECT_EQ(announced, 0);
    lobbySends(protocol::PastTournamentsMessage{});
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(tournaments().selectedTournament()->tournamentId, 5);
}

// The past list depends on the outstanding one having come before, so its tournament is not even
// stored.
TEST_F(TournamentTest, APastListBeforeAnyOutstandingListIsIgnored) {
    lobbySends(protocol::PastTournamentsMessage{{scheduled(1, 0, 1)}});
    EXPECT_FALSE(tournaments().selectedTournament());
    EXPECT_TRUE(tournaments().pastTournaments().empty());
}

TEST_F(TournamentTest, TheTournamentOfAMatchIsShownOnceAndAMissingOneIsForgotten) {
    // Tournament 1 is in the past list. Remembered from a match, it wins over the running 5, and
    // the memory is then cleared so that it works once.
    model().setLastTournamentId(1);
    lists(0, false);
    EXPECT_EQ(tournaments().selectedTournament()->tournamentId, 1) << "not the running one";
    EXPECT_FALSE(model().lastTournamentId());

    // No list holds 404, so there is nothing to show. The memory is cleared all the same, and the
    // selection of 1 outlives the reload.
    model().setLastTournamentId(404);
    lists(0, false);
    EXPECT_FALSE(model().lastTournamentId()) << "forgotten, or every return home would open tournaments";
    EXPECT_EQ(tournaments().selectedTournament()->tournamentId, 1) << "the automatic choice stands";
}

TEST_F(TournamentTest, PlayAsksOnlyWhatTheTournamentNeeds) {
    struct Case {
        int price;
        bool registered;
        std::uint32_t tickets;
        const char* box; // the box shown at once
        bool sentAtOnce;
    };
    // At a price of 0, or once registered, the request leaves at once, even with no tickets.
    // Otherwise the tickets decide: 2 of 3 lead to the store, 3 of 3 to a question. A price of 1
    // has a text of its own.
    for (const Case c :
         {Case{0, false, 0, "login_awaiting_opponent", true},
          Case{3, true, 0, "login_awaiting_opponent", true},
          Case{3, false, 2,
               "premiumservice_not_enough_tournament_tickets\npremiumservice_buy_tournament_tickets", false},
          Case{3, false, 3, "tournament_register_desc(3)", false},
          Case{1, false, 1, "tournament_register_desc_one(1)", false}}) {
        SCOPED_TRACE(std::to_string(c.price) + (c.registered ? " registered " : " ") +
                     std::to_string(c.tickets));
        // Ends the request the case before may have left running, as a pending one would make
        // play() do nothing.
        toModules(CancelMatchRequestCommand::CANCEL_MATCH_REQUEST);
        lists(c.price, c.registered);
        tickets(c.tickets);
        // Drops the traffic of the preparation, so that only what play() sends is judged.
        sentToLobby();
        play();
        EXPECT_EQ(lastBox().text, c.box);
        auto sent = sentToLobby();
        if (c.sentAtOnce) {
            ASSERT_EQ(sent.size(), 1u);
            EXPECT_EQ(sent[0].matchRequest->tournamentId, 5);
            EXPECT_FALSE(sent[0].matchRequest->challenge);
            // The tournament is remembered as soon as its request is sent, not when a match
            // begins.
            EXPECT_EQ(model().lastTournamentId(), 5);
        } else {
            EXPECT_TRUE(sent.empty());
        }
    }
    // The store offer names the ticket's store number.
    lists(3, false);
    tickets(0);
    toModules(CancelMatchRequestCommand::CANCEL_MATCH_REQUEST);
    play();
    EXPECT_EQ(lastBox().buttons, (std::vector<std::string>{"yes EVENT", "no -"}));
}

TEST_F(TournamentTest, AConfirmationAnsweredLateOrAPendingRequestSendsNothingMore) {
    lists(3, false);
    tickets(5);
    play();
    ASSERT_EQ(lastBox().buttons, (std::vector<std::string>{"ok REQUEST_TOURNAMENT_MATCH", "cancel EVENT"}));
    toModules(TournamentEvents::REQUEST_TOURNAMENT_MATCH);
    EXPECT_EQ(sentTypes(), std::vector<T>{T::MATCH_REQUEST});
    // The confirmation comes a second time and play is clicked again, both while the request is
    // pending. Neither may send another one.
    toModules(TournamentEvents::REQUEST_TOURNAMENT_MATCH);
    play();
    EXPECT_TRUE(sentToLobby().empty());

    // An empty list leaves no running tournament. The cancel then ends the pending request, so the
    // silence that follows can only come from the missing tournament.
    lobbySends(protocol::OutstandingTournamentsMessage{{}, NOW});
    toModules(CancelMatchRequestCommand::CANCEL_MATCH_REQUEST);
    sentToLobby();
    play();
    EXPECT_TRUE(sentToLobby().empty()) << "no running tournament";
}

// A slow lobby may register the player, and take the ticket, before a cancel reaches it: a cancelled
// tournament request asks for the lists and the catalogue behind the cancel, and their answers show
// the registration and the tickets left. A random request's cancel asks nothing more.
TEST_F(TournamentTest, ACancelledTournamentRequestAsksWhatTheLobbyMadeOfIt) {
    lists(1, false);
    tickets(1);
    // The tournament costs one ticket and the player is not registered, so this only opens the
    // question; the next line confirms it.
    play();
    toModules(TournamentEvents::REQUEST_TOURNAMENT_MATCH);
    ASSERT_EQ(sentTypes(), std::vector<T>{T::MATCH_REQUEST});
    toModules(CancelMatchRequestCommand::CANCEL_MATCH_REQUEST);
    EXPECT_EQ(sentTypes(), (std::vector<T>{T::CANCEL_MATCH_REQUEST, T::OUTSTANDING_TOURNAMENTS_REQUEST,
                                           T::UPDATE_PREMIUM_CONTENT}));
    EXPECT_EQ(lastBox().text, "tournament_data_request");
    // Plays the lobby that was faster than the cancel: the ticket is gone and, in the lists that
    // follow, the player is registered.
    lobbySends(protocol::PremiumAssetListMessage{{}, 0});
    lists(1, true);
    EXPECT_TRUE(tournaments().runningTournament()->ownRanking);
    EXPECT_EQ(root.injector.get<client::premiumservice::PremiumContentModel>().tournamentTickets(), 0u);

    // The same steps with a random request, to show that the reload belongs to tournaments alone.
    platform::Event random(MatchCreationMediator::REQUEST_RANDOM_MATCH);
    toModule(random);
    sentToLobby();
    toModules(CancelMatchRequestCommand::CANCEL_MATCH_REQUEST);
    EXPECT_EQ(sentTypes(), std::vector<T>{T::CANCEL_MATCH_REQUEST});
}

TEST_F(TournamentTest, RoundSkippedAndOfferWithdrawnEndOnlyAPendingRequest) {
    lists(0, false);
    // Both notices take the same path and differ in their text only. Each is sent once with
    // nothing pending, then again after a request.
    for (bool skipped : {true, false}) {
        const auto shown = boxes.size();
        if (skipped)
            lobbySends(protocol::RoundSkippedMessage{});
        else
            lobbySends(protocol::TournamentOfferCanceledMessage{});
        EXPECT_EQ(boxes.size(), shown) << "nothing pending: nothing shown";
        // The tournament is free, so this sends the request without a question, and the notice
        // that follows has something to end.
        play();
        if (skipped)
            lobbySends(protocol::RoundSkippedMessage{});
        else
            lobbySends(protocol::TournamentOfferCanceledMessage{});
        EXPECT_FALSE(model().matchRequestRunning());
        // The tournament is forgotten too, or the next lists would select it as though a match had
        // been played.
        EXPECT_FALSE(model().lastTournamentId());
        EXPECT_EQ(lastBox().text,
                  skipped ? "tournament_round_skipped_message"
                          : "tournament_closed_notification(!tournament_tournament_type_enum:2!)");
    }
}

TEST_F(TournamentTest, ATimedReloadGivesThePendingRequestsBoxBack) {
    lists(0, false);
    play();
    DisplayMatchCreationTypeEvent open(MatchCreationType::TOURNAMENT);
    root.dispatchToModules(open); // the mode the refresh needs; the request still runs
    EXPECT_EQ(lastBox().text, "tournament_data_request");
    // The lists replace the loading box. As the request still runs, its own box has to return, or
    // the player would lose the Cancel button.
    lists(0, false);
    EXPECT_EQ(lastBox().text, "login_awaiting_opponent");
    EXPECT_EQ(lastBox().buttons, std::vector<std::string>{"cancel CANCEL_MATCH_REQUEST"});
}

TEST_F(TournamentTest, AClosedTournamentReloadsOnlyTheTournamentScreensAndAlwaysTellsTheChat) {
    for (std::uint32_t view : {Views::WELCOME, Views::TOURNAMENT, Views::TOURNAMENT_LADDER}) {
        platform::DisplayViewEvent show(view);
        toModule(show);
        // Counted in each round, because the lines of the earlier rounds remain.
        const auto lines = texts().size();
        lobbySends(protocol::TournamentClosedMessage{7, 2, NOW});
        EXPECT_EQ(texts().size(), lines + 1);
        // rfind() with position 0 matches only at the start of the text, so the part after the
        // dash is left out of the comparison.
        EXPECT_EQ(
            texts().back().rfind("tournament_closed_notification(!tournament_tournament_type_enum:2! - ", 0),
            0u);
        const auto sent = sentTypes();
        // The home screen shows no tournaments and asks for nothing; each of the other two views
        // asks once.
        EXPECT_EQ(sent.size(), view == Views::WELCOME ? 0u : 1u) << view;
    }
}

TEST_F(TournamentTest, ALeaderboardMovesTheSelectionAndFlagsTheOwnLine) {
    lists(0, false);
    TournamentPtr shown;
    std::vector<bool> own;
    auto l = module->dispatcher.on(TournamentEvents::RECEIVE_TOURNAMENT_LEADERBOARD, [&](platform::Event& e) {
        const auto& board = *e.as<TournamentLeaderboardEvent>();
        shown = board.tournament;
        for (const auto& line : *board.entryList)
            own.push_back(line.isSelfParticipant);
    });
    platform::Event full(TournamentEvents::REQUEST_TOURNAMENT_LADDER);
    toModule(full);
    auto sent = sentToLobby();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].tournamentLeaderboardRequest->tournamentId, 5);
    // The request named 5, but the answer is for 1. The selection follows the answer, so its state
    // becomes PAST. The entry "me" matches the player's own ranking at the end of the message,
    // which flags the second line only.
    lobbySends(protocol::TournamentLeaderboardMessage{1, {entry("a", 1), entry("me", 2)}, entry("me", 2)});
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->tournamentId, 1);
    EXPECT_EQ(tournaments().selectedTournamentState(), TournamentState::PAST);
    EXPECT_EQ(own, (std::vector<bool>{false, true}));

    // An unknown tournament is refused: no leaderboard.
    shown.reset();
    try {
        lobbySends(protocol::TournamentLeaderboardMessage{404, {}, std::nullopt});
    } catch (const std::invalid_argument&) {
        // the loop's entry reports it; a scripted socket may pass it on
    }
    EXPECT_FALSE(shown);
}

// Unlike a match request, this one has no guard against repeats: two clicks send two requests.
TEST_F(TournamentTest, RunningMatchesAreAskedEachTimeAndPassOnUnchanged) {
    platform::Event open(TournamentEvents::OPEN_BUTTON_CLICKED);
    toModule(open);
    toModule(open);
    EXPECT_EQ(sentTypes(),
              (std::vector<T>{T::RUNNING_TOURNAMENT_MATCHES_REQUEST, T::RUNNING_TOURNAMENT_MATCHES_REQUEST}));
    std::vector<std::int64_t> ids;
    auto l = module->dispatcher.on(RunningTournamentMatchesEvent::EVENT, [&](platform::Event& e) {
        for (const auto& m : e.as<RunningTournamentMatchesEvent>()->matches)
            ids.push_back(*m.matchId);
    });
    // The first id is 2^53 + 1, which a double cannot hold and would round to ...992, so it shows
    // that ids stay integers all the way. The second match lacks a name and is passed on
    // nevertheless.
    lobbySends(protocol::RunningTournamentMatchesMessage{
        {{9'007'199'254'740'993, "a", "b"}, {3, std::nullopt, "c"}}});
    EXPECT_EQ(ids, (std::vector<std::int64_t>{9'007'199'254'740'993, 3}));
}

} // namespace
} // namespace brellum::test
