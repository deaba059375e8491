// Tournaments on the server's clock: the clock's estimate, the countdown's texts and ticks, rounds,
// the model's sorting, selection, refresh and live timers, and the names.

#include "client/chat/chat_fixture.h"
#include "client/matchmaking/tournaments.h"

#include <gtest/gtest.h>

namespace brellum::test {
namespace {

using namespace client::matchmaking;

// Checks time-dependent tournament code on a scheduler that moves only when a test advances it, so
// hours pass at once and timers fire at exact moments. Times are milliseconds held as doubles.
// ServerTime needs an update() before it can be read; the countdown and the tournaments model take
// it together with the same scheduler, so one advance moves the estimated server time and fires
// their timers. The model's announcements are gathered in a list of event names, while rounds,
// conversion and names are tested on plain values without a clock.
constexpr double HOUR = 3'600'000, MINUTE = 60'000;

// The scheduler comes first because the server time is built on it. No update is made here, as the
// first test needs a server time that has never been set; tests that read the time set it
// themselves.
struct TournamentClock : ::testing::Test {
    platform::ManualScheduler loop;
    ServerTime serverTime{loop};
    EchoTranslator translator;
};

TEST_F(TournamentClock, ServerTimeCountsLocalTimeFromItsLastUpdate) {
    // The inner catch compares the message and then throws again. Without the second throw the
    // outer check would see no exception and fail, so both parts are needed to test the text and
    // the type.
    EXPECT_THROW(
        {
            try {
                serverTime.getTime();
            } catch (const std::logic_error& e) {
                EXPECT_STREQ(e.what(), "Server time must be updated at least one time before to be used.");
                throw;
            }
        },
        std::logic_error);
    serverTime.update(1'000'000);
    loop.advance(2500);
    EXPECT_EQ(serverTime.getTime(), 1'002'500);
    // An update replaces the estimate instead of adding to it. The 2500 ms counted since the first
    // update are forgotten, and 10 ms later the time is 5,000,010.
    serverTime.update(5'000'000);
    loop.advance(10);
    EXPECT_EQ(serverTime.getTime(), 5'000'010);
}

TEST_F(TournamentClock, TheCountdownReadsDaysAndTimeAndNeverGoesBelowZero) {
    CountdownModel countdown(serverTime, translator, loop);
    // With the server time at 0 and the scheduler standing still, the target passed to
    // startCountDown() equals the time left.
    serverTime.update(0);
    struct Case {
        double left;
        const char* day;
        const char* time;
    };
    // Parts of a second are cut off: 93,784,900 ms is one day and 7,384.9 seconds, so 02:03:04.
    // One millisecond short of four days still reads as three days and 23:59:59. Zero, one and
    // more days use separate translation keys. A target that is not a number counts as nothing
    // left, and a huge one is capped at 99999 days.
    for (const Case c :
         {Case{93'784'900, "tournament_countdown_day(1)", "02:03:04"},
          Case{86'400'000, "tournament_countdown_day(1)", "00:00:00"},
          Case{345'599'999, "tournament_countdown_day_plural(3)", "23:59:59"},
          Case{999, "tournament_countdown_day_zero(0)", "00:00:00"},
          Case{-5000, "tournament_countdown_day_zero(0)", "00:00:00"},
          Case{std::numeric_limits<double>::quiet_NaN(), "tournament_countdown_day_zero(0)", "00:00:00"},
          Case{1e300, "tournament_countdown_day_plural(99999)", "23:59:59"}}) {
        countdown.startCountDown(c.left);
        EXPECT_EQ(countdown.day(), c.day) << c.left;
        EXPECT_EQ(countdown.time(), c.time) << c.left;
    }
}

TEST_F(TournamentClock, TheCountdownTicksAtOnceThenEvery200MsUntilStoppedOrDestroyed) {
    serverTime.update(0);
    CountdownModel countdown(serverTime, translator, loop);
    int ticks = 0;
    auto listener = countdown.on(CountdownModel::COUNT_DOWN_TICK, [&](platform::Event&) { ++ticks; });
    countdown.startCountDown(-1);
    EXPECT_EQ(ticks, 1) << "the first tick comes before startCountDown returns";
    // One tick came at the start, and 1000 ms hold five intervals of 200 ms, which makes six. The
    // target of -1 had already passed, so reaching the end does not stop the ticker.
    loop.advance(1000);
    EXPECT_EQ(ticks, 6) << "a passed target goes on ticking";
    countdown.startCountDown(5000);
    EXPECT_EQ(ticks, 7);
    // The restart gave one tick at once, and this interval adds one more. Had the old ticker gone
    // on beside a new one, the count would be 9 instead of 8.
    loop.advance(200);
    EXPECT_EQ(ticks, 8) << "a new target does not start a second ticker";
    countdown.stopCountDown();
    loop.advance(1000);
    EXPECT_EQ(ticks, 8);
    // Starting again after a stop works and gives the ninth tick at once. Destroying the running
    // countdown then has to end its ticker without a separate stop, so the last 1000 ms add
    // nothing.
    countdown.startCountDown(5000);
    countdown.destroy();
    loop.advance(1000);
    EXPECT_EQ(ticks, 9);
}

TEST(TournamentRounds, FindTheCurrentOrNextRoundAndTellOpenRoundsStrictly) {
    TournamentData t;
    t.rounds = {{100, 200}, {300, 400}};
    // Before the first round the lookup gives that round. At 200, the end of the first, it already
    // gives the second, so a round's end no longer belongs to it. Past the last round the result
    // is null, which callers must check.
    EXPECT_EQ(t.getRound(50), &t.rounds[0]);
    EXPECT_EQ(t.getRound(200), &t.rounds[1]);
    EXPECT_EQ(t.getRound(450), nullptr);
    EXPECT_EQ(t.getRoundIndex(t.rounds[1]), 1u);
    // This round has the same times as the first one in the tournament, yet it is refused. The
    // index is found by identity, so pass a round that lives in this tournament's own vector, not
    // a copy.
    TournamentRoundData foreign{100, 200};
    EXPECT_THROW(t.getRoundIndex(foreign), std::invalid_argument);
    // Both boundaries count as outside, as does the gap between the rounds. Timers that redraw on
    // a round change must therefore fire after the boundary, not on it.
    for (double at : {100.0, 200.0, 250.0, 400.0})
        EXPECT_FALSE(t.inRound(at)) << at;
    EXPECT_TRUE(t.inRound(150));
    TournamentParticipantData none;
    // A participant starts without a reward, and asking for it then throws, so hasReward() has to
    // be checked first.
    EXPECT_FALSE(none.hasReward());
    EXPECT_THROW(none.reward(), std::logic_error);
}

TEST(TournamentConversion, SortsRoundsFlagsTheOwnLinesAndDefaultsMissingFields) {
    protocol::ScheduledTournamentData r;
    r.tournamentId = 9'007'199'254'740'993; // above 2^53: kept exactly
    r.startTime = 10;
    r.endTime = 20;
    // The later round is given first, so the expected first start of 11 can only come from
    // sorting.
    r.rounds = {{15, 16}, {11, 12}};
    r.rewards = {protocol::TournamentReward::G20_I10_C10, protocol::TournamentReward::G0_I5_C10};
    // Only the player and the rank are filled in, with nothing that marks the player's own entry.
    // The converter has to work that out against the own ranking: "Me" on the podium is flagged,
    // while Ann and Zed are not.
    auto entry = [](const char* nickname, int rank) {
        protocol::TournamentLeaderboardEntry e;
        e.player = protocol::PlayerSummary{nickname, std::nullopt};
        e.currentRank = rank;
        return e;
    };
    r.podium = {entry("Ann", 1), entry("Me", 2)};
    r.ownRanking = entry("Me", 2);
    r.lastRewarded = entry("Zed", 10);
    const auto t = TournamentConverters::toTournamentData(r);
    EXPECT_EQ(t->tournamentId, 9'007'199'254'740'993);
    EXPECT_EQ(t->rounds.front().startTime, 11);
    EXPECT_EQ(t->firstThresholdReward, 1);
    EXPECT_EQ(t->secondThresholdReward, 3);
    // Only two rewards were sent, so the third and fourth thresholds become -1, which is kept
    // apart from any reward number.
    EXPECT_EQ(t->thirdThresholdReward, -1);
    EXPECT_EQ(t->fourthThresholdReward, -1);
    EXPECT_EQ(t->participantsCount, 0);
    EXPECT_FALSE(t->podium[0].isSelfParticipant);
    EXPECT_TRUE(t->podium[1].isSelfParticipant);
    EXPECT_TRUE(t->ownRanking->isSelfParticipant);
    EXPECT_FALSE(t->lastRewarded->isSelfParticipant);
    EXPECT_EQ(t->state, 0);
}

// The base fixture is complete before these members are built, so the model can safely take its
// server time and scheduler. The constructor subscribes before it sets the time to 10 hours, the
// "now" of the tests that follow.
struct TournamentsModelTest : TournamentClock {
    platform::ContextDispatcher context;
    TournamentsModel model{serverTime, loop, context};
    std::vector<std::string> raised;
    std::vector<platform::Listener> listeners;
    TournamentsModelTest() {
        for (const std::string& type : std::initializer_list<std::string>{
                 TournamentsModel::SELECTED_TOURNAMENT_CHANGED, TournamentsModel::REFRESH_TOURNAMENTS,
                 TournamentsModel::REFRESH_ROUNDS, TournamentsModel::RUNNING_TOURNAMENT_LIVE_REFRESH})
            listeners.push_back(context.on(type, [this](platform::Event& e) {
                // Only the part after the last dot is kept. A name without a dot stays whole,
                // because npos plus one wraps round to 0. The live refresh constant is recorded as
                // RUNNING_TOURNAMENT_LIVE_TIMER, the name to pass to count().
                raised.push_back(e.type.substr(e.type.rfind('.') + 1));
            }));
        serverTime.update(10 * HOUR);
    }
    static TournamentPtr tournament(std::int64_t id, double start, double end,
                                    std::vector<TournamentRoundData> rounds = {}) {
        auto t = std::make_shared<TournamentData>();
        t->tournamentId = id;
        t->startTime = start;
        t->endTime = end;
        t->rounds = std::move(rounds);
        return t;
    }
    int count(const std::string& what) const {
        return static_cast<int>(std::count(raised.begin(), raised.end(), what));
    }
};

TEST_F(TournamentsModelTest, TheOutstandingListSortsTournamentsAndSetsTimersWithinTheDay) {
    const double now = 10 * HOUR;
    // Number 2 is under way and runs, 3 has ended and is dropped, and 4 is dropped because one is
    // already running. Numbers 1, 5 and 6 are still to come, which gives the three future ones.
    model.updateOutstandingTournaments(
        {tournament(1, now + HOUR, now + 3 * HOUR),
         tournament(2, now - 15 * MINUTE, now + 2 * HOUR,
                    {{now - 15 * MINUTE, now + 15 * MINUTE}, {now + 45 * MINUTE, now + 75 * MINUTE}}),
         tournament(3, now - HOUR, now - 5 * MINUTE), tournament(4, now - MINUTE, now + HOUR),
         tournament(5, now + 24 * HOUR, now + 25 * HOUR),
         tournament(6, now + 24 * HOUR - 1, now + 25 * HOUR)});
    ASSERT_TRUE(model.runningTournament());
    EXPECT_EQ(model.runningTournament()->tournamentId, 2)
        << "the first under way runs, the second is dropped";
    ASSERT_EQ(model.futureTournaments().size(), 3u);
    EXPECT_EQ(model.futureTournaments()[0].second->state, TournamentState::FUTURE);
    EXPECT_FALSE(model.hasTournamentById(3));
    EXPECT_FALSE(model.hasTournamentById(4));
    // The expected delays are, in order: the start of number 1 and the end of number 2, each plus
    // 5 seconds; the first round's end, then the second round's start and end, each plus 1 ms; and
    // the start of number 6, 86,399,999 plus 5000. Number 5 starts exactly 24 hours ahead and gets
    // no timer, so the limit is exclusive.
    const auto h = static_cast<std::int64_t>(HOUR), m = static_cast<std::int64_t>(MINUTE);
    // Round timers fire one millisecond past their boundary; the 10:00 start is past.
    EXPECT_EQ(model.refreshDelays(), (std::vector<std::int64_t>{h + 5000, 2 * h + 5000, 15 * m + 1,
                                                                45 * m + 1, 75 * m + 1, 86'404'999}));
    EXPECT_TRUE(raised.empty()) << "the outstanding list alone announces nothing";

    loop.advance(15 * m + 1);
    EXPECT_EQ(raised, std::vector<std::string>{"REFRESH_ROUNDS"});
    // The clock goes from 15 minutes and 1 ms to 45 minutes and 1 ms. That last millisecond
    // matters: at exactly 45 minutes inRound() would still be false, and a redraw would show the
    // round as closed.
    loop.advance(45 * m - 15 * m);
    EXPECT_TRUE(model.runningTournament()->inRound(serverTime.getTime()))
        << "the redraw finds the round open";
    model.updateOutstandingTournaments({});
    // Three hours would have covered the refreshes due after one and two hours, so a timer left
    // over from the old list would be counted here.
    loop.advance(3 * h);
    EXPECT_EQ(count("REFRESH_TOURNAMENTS"), 0) << "a new list stops the old timers";
}

TEST_F(TournamentsModelTest, ThePastListChoosesRememberedThenRunningThenFutureThenPast) {
    const double now = 10 * HOUR;
    model.updatePastTournaments({});
    EXPECT_FALSE(model.selectedTournament());
    EXPECT_EQ(model.selectedTournamentState(), TournamentState::RUNNING);

    // The outstanding list goes in first because the choice is made when the past list arrives.
    // Nothing is running or remembered yet, so the future tournament is preferred to the two past
    // ones.
    model.updateOutstandingTournaments({tournament(1, now + HOUR, now + 2 * HOUR)});
    model.updatePastTournaments({{7, tournament(7, 0, 1)}, {8, tournament(8, 0, 1)}});
    EXPECT_EQ(model.selectedTournament()->tournamentId, 1);
    EXPECT_EQ(model.selectedTournamentState(), TournamentState::FUTURE);

    model.setSelectedTournamentId(8);
    EXPECT_EQ(model.selectedTournamentState(), TournamentState::PAST);
    // A reload still holds it: it stays chosen.
    model.updateOutstandingTournaments({tournament(2, now - 1, now + HOUR)});
    // Tournament 2 is running by now, but number 8 is remembered and still in the new list, so it
    // is kept.
    model.updatePastTournaments({{8, tournament(8, 0, 1)}});
    EXPECT_EQ(model.selectedTournament()->tournamentId, 8);

    // The player's future pick starts running: it is chosen again, on the running tab, live.
    model.setSelectedTournamentState(TournamentState::RUNNING);
    EXPECT_EQ(model.selectedTournament()->tournamentId, 2);
    // The live timer depends on the selection, not just on a running tournament: it runs on the
    // running tab and stops when the past tab is chosen.
    EXPECT_TRUE(model.liveTimerRunning());
    model.setSelectedTournamentState(TournamentState::PAST);
    EXPECT_FALSE(model.liveTimerRunning());
    EXPECT_THROW(model.setSelectedTournamentState(4), std::logic_error);

    const auto announced = count("SELECTED_TOURNAMENT_CHANGED");
    // An unknown id throws, but the old selection is already gone afterwards and no change is
    // announced. A caller that catches the exception must expect an empty selection.
    EXPECT_THROW(model.setSelectedTournamentId(99), std::invalid_argument);
    EXPECT_FALSE(model.selectedTournament());
    EXPECT_EQ(count("SELECTED_TOURNAMENT_CHANGED"), announced);
    model.updatePastTournaments({});
    EXPECT_EQ(model.selectedTournament()->tournamentId, 2) << "the remembered id is gone: the running one";
}

TEST_F(TournamentsModelTest, TheRunningTabWithoutTournamentSelectsNothingAndKeepsTheRememberedId) {
    // No one picks number 7 here: the model chooses it for want of anything else, and it still
    // becomes the remembered id. The empty running tab then clears the selection and announces
    // that, but leaves the id alone.
    model.updatePastTournaments({{7, tournament(7, 0, 1)}});
    model.setSelectedTournamentState(TournamentState::RUNNING);
    EXPECT_FALSE(model.selectedTournament());
    EXPECT_EQ(model.userSelectedTournamentId(), 7);
    EXPECT_EQ(raised.back(), "SELECTED_TOURNAMENT_CHANGED");
}

TEST_F(TournamentsModelTest, TheLiveTimerTicksEachSecondUntilJustAfterTheEnd) {
    const double now = 10 * HOUR;
    model.updateOutstandingTournaments({tournament(2, now - 1, now + 10'500)});
    // The empty past list is not idle: its arrival makes the model select the running tournament,
    // which the live timer needs.
    model.updatePastTournaments({});
    // The end lies 10,500 ms ahead. Ticks at 1 to 10 seconds make ten, and the one at 11 seconds,
    // the first past the end, is the last. The rest of the minute shows that no more follow.
    loop.advance(60'000);
    EXPECT_EQ(count("RUNNING_TOURNAMENT_LIVE_TIMER"), 11);
}

// Two cups of one kind on one day differ by the hour they start, in the lists as in the chat's line.
TEST(TournamentNames, TheFullNameHoldsTheKindTheDayAndTheStartingHour) {
    EchoTranslator translator;
    TournamentNameBuilder names(translator);
    // 7 March 2026, 09:05 and 11:30 in the machine's own zone.
    std::tm start{};
    // The year is counted from 1900 and the month from 0, so 126 and 2 mean March 2026.
    start.tm_year = 126;
    start.tm_mon = 2;
    start.tm_mday = 7;
    start.tm_hour = 9;
    start.tm_min = 5;
    // A negative value lets mktime work out whether summer time applies, so the hour stays 9 in
    // any zone.
    start.tm_isdst = -1;
    std::tm end = start;
    end.tm_hour = 11;
    end.tm_min = 30;
    // mktime gives seconds, and the factor turns them into the milliseconds used for tournament
    // times. It reads the fields as local time, so the expected texts hold wherever the test runs.
    const double s = static_cast<double>(std::mktime(&start)) * 1000,
                 e = static_cast<double>(std::mktime(&end)) * 1000;
    EXPECT_EQ(names.computeSimpleTournamentName(2), "!tournament_tournament_type_enum:2!");
    EXPECT_EQ(names.computeTournamentName(2, s),
              "!tournament_tournament_type_enum:2! - date_format(07|03|2026) - time_format(09|05)");
    // Kind and day are equal here, so only the 09|05 against 11|30 in the time part can tell the
    // two names apart.
    EXPECT_NE(names.computeTournamentName(2, e), names.computeTournamentName(2, s));
}

} // namespace
} // namespace brellum::test
