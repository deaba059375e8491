// The stand-in's tournaments: the schedule on its own clock, and over loopback the lists, a paid
// registration, a tournament match against the automatic opponent, its id and its points.
#include <gtest/gtest.h>

#include <cmath>

#include "client.h"
#include "standin/server/tournaments.h"

using namespace standin_test;
namespace server = brellum::standin::server;

namespace {

// Length of one round, in the same unit as the schedule's start time. It is a double for
// arithmetic with those times and is cast where the schedule wants an integer.
constexpr double ROUND = 20'000;

// Every time is passed in as an argument, so the checks depend on neither the real clock nor a
// server.
TEST(StandinTournaments, OneRunsAtATimeAndRoundsOpenInTurn) {
    const double start = 1.8e12;
    server::TournamentSchedule schedule(start, static_cast<std::int64_t>(ROUND),
                                        server::madeUpLadderPlayers());
    auto* open = schedule.running(start);
    ASSERT_TRUE(open);
    EXPECT_EQ(open->type, server::TournamentKinds::OPEN_CUP);
    EXPECT_TRUE(open->rounds.empty());
    // Steps of 500 sample each round 40 times, from one round before the start to twelve after it,
    // 520 instants in all. Times before the start count too, because the schedule also holds past
    // tournaments.
    for (double t = start - ROUND; t < start + 12 * ROUND; t += 500) {
        int running = 0;
        for (auto& x : schedule.all())
            running += x.runningAt(t) ? 1 : 0;
        EXPECT_LE(running, 1) << t;
    }
    // The end belongs to the next tournament: asked for that exact instant, the schedule already
    // answers with the cup of rounds, with no gap between the two.
    auto* cup = schedule.running(open->end);
    ASSERT_TRUE(cup);
    EXPECT_EQ(cup->type, server::TournamentKinds::ROUND_CUP);
    EXPECT_FALSE(cup->roundAt(cup->rounds[0].startTime)) << "a round opens strictly after its start";
    // The result is an optional index, so round 0 is a value and differs from no round at all. The
    // EXPECT_FALSE checks test for emptiness, not for index zero.
    EXPECT_EQ(cup->roundAt(cup->rounds[0].startTime + 1), 0u);
    EXPECT_FALSE(cup->roundAt(cup->rounds[0].endTime + 1)) << "the pause between rounds";
    EXPECT_EQ(cup->roundAt(cup->rounds[1].startTime + 1), 1u);

    const auto past = schedule.past(start, 6);
    ASSERT_FALSE(past.empty());
    EXPECT_EQ(past.back()->participants.size(), 500u) << "the grand tournament";
    // The name matches no participant, and the board still has exactly 500 entries: asking as an
    // outsider adds no row.
    const auto board = past.back()->leaderboard("nobody");
    ASSERT_EQ(board.entries.size(), 500u);
    EXPECT_EQ(board.entries[0].currentRank, 1);
    EXPECT_TRUE(board.entries[0].reward);
    EXPECT_FALSE(board.entries[499].reward);
    const auto record = past.back()->record(start, "nobody");
    EXPECT_TRUE(record.closed);
    EXPECT_EQ(record.podium.size(), 3u);
    ASSERT_TRUE(record.lastRewarded);
    // A third of 500 is 166.67 and the count is rounded up, so rank 167 still gets a reward.
    EXPECT_EQ(record.lastRewarded->currentRank, 167) << "the best third is rewarded";
}

// Only a defeat in a cup of rounds eliminates: an open cup has nobody out, and in every cup those
// still in the running rank above the eliminated, so that the first is never marked out.
TEST(StandinTournaments, NobodyIsOutOfAnOpenCupAndTheEliminatedRankLast) {
    server::TournamentSchedule schedule(1.8e12, static_cast<std::int64_t>(ROUND),
                                        server::madeUpLadderPlayers());
    int eliminatedSomewhere = 0;
    for (const auto& t : schedule.all()) {
        const auto board = t.leaderboard("nobody").entries;
        // Starts afresh for each tournament and stays true from the first eliminated entry down.
        // In, in, out, out passes; in, out, in fails at the third entry.
        bool out = false;
        for (const auto& entry : board) {
            EXPECT_FALSE(t.rounds.empty() && entry.eliminated) << t.id << " " << *entry.player->nickname;
            EXPECT_FALSE(out && !entry.eliminated)
                << t.id << ": " << *entry.player->nickname << " after the eliminated";
            out = out || entry.eliminated;
            eliminatedSomewhere += entry.eliminated ? 1 : 0;
        }
    }
    // Without this the loop would also pass if no entry were ever marked eliminated.
    EXPECT_GT(eliminatedSomewhere, 0) << "the cups of rounds have some";
}

TEST(StandinTournaments, ARegisteredPlayerPlaysTheAutomatonOnTheShiftedClock) {
    Options options = Running::defaults();
    options.clockOffsetHours = -7;
    options.tournamentRoundSeconds = 60;
    Running standin(options);
    Client lobby(standin.lobby());
    signIn(lobby, "tess", "Tess");
    lobby.game(wire::OutstandingTournamentsRequestMessage{});
    const auto outstanding = lobby.expectGame<wire::OutstandingTournamentsMessage>();
    // Read after the reply has arrived, so it is slightly later than the server's reading; the
    // tolerance of 5000 ms below absorbs that delay. The shift itself is 7 * 3,600,000 =
    // 25,200,000 ms.
    const double wall = static_cast<double>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                                std::chrono::system_clock::now().time_since_epoch())
                                                .count());
    EXPECT_NEAR(outstanding.currentTime, wall - 7 * 3'600'000.0, 5000);
    ASSERT_FALSE(outstanding.tournaments.empty());
    const auto& open = outstanding.tournaments[0];
    EXPECT_LE(open.startTime, outstanding.currentTime);
    EXPECT_GT(open.endTime, outstanding.currentTime);
    EXPECT_EQ(open.price, 1);
    EXPECT_FALSE(open.ownRanking);
    EXPECT_FALSE(lobby.expectGame<wire::PastTournamentsMessage>().tournaments.empty());

    wire::MatchRequestMessage request;
    // An id that should match no tournament. The refusal must leave the lobby connection usable,
    // since the same request is sent again with a real id.
    request.tournamentId = 404;
    lobby.game(request);
    lobby.expectGame<wire::TournamentOfferCanceledMessage>();

    // The entry's ticket is taken, and the catalogue says so at once; an open cup then waits for
    // an opponent, not for a round.
    request.tournamentId = open.tournamentId;
    lobby.game(request);
    EXPECT_EQ(lobby.expectGame<wire::PremiumAssetListMessage>().tournamentTicketCount, 1u);
    EXPECT_EQ(lobby.expectGame<wire::WaitingListMessage>().matchType,
              wire::WaitingListMessage::MatchType::STANDARD_TOURNAMENT);
    auto referral = lobby.expectGame<wire::LoginReferralMessage>();
    EXPECT_EQ(referral.slaveType, "MATCH");
    // The match has its own connection, opened with the token from the lobby's referral. The lobby
    // stays connected and is queried during and after the match.
    Client match(standin.match());
    match.services(wire::ReferredSlaveLoginMessage{referral.token});
    const auto info = match.expectGame<wire::MatchInformationMessage>();
    // Above 2^53 a double can no longer hold every integer, so an id this large shows whether it
    // travels as a full 64-bit integer. The shift needs the 64-bit operand, as a plain int is too
    // narrow for it.
    EXPECT_GT(*info.id, std::int64_t{1} << 53);
    EXPECT_EQ(info.rightRoster->nickname, "Automaton");

    lobby.game(wire::RunningTournamentMatchesRequestMessage{});
    const auto running = lobby.expectGame<wire::RunningTournamentMatchesMessage>();
    ASSERT_EQ(running.runningMatch.size(), 1u);
    EXPECT_EQ(running.runningMatch[0].matchId, info.id);

    // Waiting for the end message before asking for the leaderboard matters: the two requests use
    // different connections, and the second could otherwise be handled before the match is over.
    match.game(wire::SurrenderMessage{});
    const auto end = match.expectGame<wire::MatchEndMessage>();
    EXPECT_EQ(end.tournamentId, open.tournamentId);
    lobby.game(wire::TournamentLeaderboardRequestMessage{open.tournamentId});
    const auto board = lobby.expectGame<wire::TournamentLeaderboardMessage>();
    ASSERT_TRUE(board.playerEntry);
    EXPECT_EQ(board.playerEntry->player->nickname, "Tess");
    lobby.game(wire::OutstandingTournamentsRequestMessage{});
    const auto again = lobby.expectGame<wire::OutstandingTournamentsMessage>();
    EXPECT_TRUE(again.tournaments[0].ownRanking) << "registered, and the ticket spent once";
    // An assertion that stops the test, because the next line indexes the second tournament.
    ASSERT_GE(again.tournaments.size(), 2u);
    EXPECT_TRUE(again.tournaments[1].ownRanking) << "qualified for the round cup that follows";
}

} // namespace
