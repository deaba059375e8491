/*
 * Builds a fixed timetable of tournaments once, in the constructor, fills them with made-up
 * players, and then answers which one runs, comes next or has ended. Times are milliseconds held
 * as doubles, on whatever clock the caller passes as `now`. ranked() sets the order, line() turns
 * an entry and its rank into a row with its reward, and record() and leaderboard() are built from
 * those two. Lookups return pointers into the stored vectors, so these are good only until the
 * vector behind them grows or is reordered.
 */
#include "standin/server/tournaments.h"

#include <algorithm>
#include <cmath>

namespace brellum::standin::server {

namespace wire = protocol;
using wire::TournamentReward;

namespace {

// A linear congruential generator: the same seed gives the same sequence, so a made-up field can
// be reproduced.
struct Lcg {
    std::uint64_t state;
    std::uint32_t next(std::uint32_t bound) {
        // Unsigned overflow is intended here; it is the reduction modulo 2^64.
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        // The low bits of such a state repeat quickly, so the upper 31 are used. `bound` must not
        // be zero.
        return static_cast<std::uint32_t>((state >> 33) % bound);
    }
};

// Made-up players are out of a tournament only where a defeat eliminates: in one with rounds.
void addMadeUp(Tournament& t, const std::vector<LadderPlayer>& madeUp, std::size_t count,
               std::uint64_t seed) {
    Lcg rnd{seed};
    const bool eliminates = !t.rounds.empty();
    for (std::size_t i = 0; i < count && !madeUp.empty(); ++i) {
        // Takes neighbours from a start that depends on the seed: seed 11 with 50 players starts
        // at 77 % 50 = 27.
        const LadderPlayer& p = madeUp[(seed * 7 + i) % madeUp.size()];
        // Nicknames stay unique within a tournament. When the index wraps round a short list,
        // repeats are skipped, so fewer than `count` may be added.
        if (t.find(p.nickname)) continue;
        // Braces evaluate left to right, so points (0 to 29) are drawn before the one-in-four
        // elimination. That draw happens even where nobody can be eliminated.
        t.participants.push_back({p.nickname, p.club, static_cast<std::int32_t>(rnd.next(30)),
                                  rnd.next(4) == 0 && eliminates, false});
    }
}

} // namespace

std::optional<std::size_t> Tournament::roundAt(double now) const {
    // Both bounds are exclusive: the exact start or end of a round, and the pause between rounds,
    // give no index.
    for (std::size_t i = 0; i < rounds.size(); ++i)
        if (rounds[i].startTime < now && now < rounds[i].endTime) return i;
    return std::nullopt;
}

TournamentEntry* Tournament::find(const std::string& nickname) {
    for (auto& p : participants)
        if (p.nickname == nickname) return &p;
    return nullptr;
}

const TournamentEntry* Tournament::find(const std::string& nickname) const {
    // The cast is harmless because the other overload only reads.
    return const_cast<Tournament*>(this)->find(nickname);
}

// The pointers refer to `participants` and must not be kept once that vector changes. The nickname
// settles equal points, so the order does not depend on who was added first.
std::vector<const TournamentEntry*> Tournament::ranked() const {
    std::vector<const TournamentEntry*> out;
    for (const auto& p : participants)
        out.push_back(&p);
    // Those still in the running rank above every eliminated player, whatever their points.
    std::stable_sort(out.begin(), out.end(), [](const TournamentEntry* a, const TournamentEntry* b) {
        if (a->eliminated != b->eliminated) return !a->eliminated;
        if (a->points != b->points) return a->points > b->points;
        return a->nickname < b->nickname;
    });
    return out;
}

wire::TournamentLeaderboardEntry Tournament::line(const TournamentEntry& entry, std::int32_t rank) const {
    wire::TournamentLeaderboardEntry out;
    out.player = wire::PlayerSummary{entry.nickname, entry.club};
    out.tournamentPoints = entry.points;
    out.eliminated = entry.eliminated;
    out.currentRank = rank;
    // The winner, the next two, up to the tenth, and the best third of the field are rewarded.
    const auto n = static_cast<std::int32_t>(participants.size());
    // A third, rounded up: 40 players give 14, so ranks 11 to 14 fall in the last tier. With 24
    // players it is 8, which the top ten already cover.
    const std::int32_t third = (n + 2) / 3;
    std::optional<std::size_t> threshold;
    if (rank == 1)
        threshold = 0;
    else if (rank <= 3)
        threshold = 1;
    else if (rank <= 10)
        threshold = 2;
    else if (rank <= third)
        threshold = 3;
    // A tournament may list fewer than four rewards; with two, ranks from 4 on get none.
    if (threshold && *threshold < rewards.size()) out.reward = rewards[*threshold];
    return out;
}

wire::ScheduledTournamentData Tournament::record(double now, const std::string& asker) const {
    wire::ScheduledTournamentData out;
    out.tournamentId = id;
    out.tournamentType = type;
    out.startTime = start;
    out.endTime = end;
    out.stadium = static_cast<wire::Stadium>(stadium);
    out.rewards = rewards;
    out.closed = now >= end;
    out.price = price;
    out.rounds = rounds;
    out.participantCount = static_cast<std::int32_t>(participants.size());
    std::int32_t inTheRun = 0;
    for (const auto& p : participants)
        inTheRun += p.eliminated ? 0 : 1;
    out.participantInTheRunningCount = inTheRun;
    const auto order = ranked();
    const auto n = static_cast<std::int32_t>(order.size());
    for (std::int32_t i = 0; i < std::min<std::int32_t>(3, n); ++i)
        out.podium.push_back(line(*order[static_cast<std::size_t>(i)], i + 1));
    for (std::int32_t i = 0; i < n; ++i)
        if (order[static_cast<std::size_t>(i)]->nickname == asker)
            out.ownRanking = line(*order[static_cast<std::size_t>(i)], i + 1);
    // Finds the lowest rank that still has a reward by asking line() for each one, so the reward
    // rule lives in one place. Forty players and four rewards give 14.
    std::int32_t lastRewarded = 0;
    for (std::int32_t i = 0; i < n; ++i)
        if (line(*order[static_cast<std::size_t>(i)], i + 1).reward) lastRewarded = i + 1;
    if (lastRewarded > 0)
        out.lastRewarded = line(*order[static_cast<std::size_t>(lastRewarded - 1)], lastRewarded);
    return out;
}

wire::TournamentLeaderboardMessage Tournament::leaderboard(const std::string& asker) const {
    wire::TournamentLeaderboardMessage out;
    out.tournamentId = id;
    const auto order = ranked();
    for (std::size_t i = 0; i < order.size(); ++i) {
        out.entries.push_back(line(*order[i], static_cast<std::int32_t>(i + 1)));
        if (order[i]->nickname == asker) out.playerEntry = out.entries.back();
    }
    return out;
}

TournamentSchedule::TournamentSchedule(double clockStart, std::int64_t roundMs,
                                       const std::vector<LadderPlayer>& madeUp) {
    const double r = static_cast<double>(std::max<std::int64_t>(roundMs, 1000));
    const double cycle = 5 * r;
    // Starting half a round early means an open cup is already running at `clockStart`. With
    // rounds of 60,000 and a clock of 1,000,000, `first` is 970,000.
    const double first = std::floor((clockStart - r / 2) / 1000) * 1000;

    Tournament grand;
    grand.id = 1;
    grand.type = TournamentKinds::GRAND_TOURNAMENT;
    grand.start = first - 26 * 3'600'000.0;
    grand.end = first - 2 * 3'600'000.0;
    grand.stadium = 7;
    grand.rewards = {TournamentReward::G30_I20_C20, TournamentReward::G20_I20_C20,
                     TournamentReward::G0_I15_C10, TournamentReward::G0_I10_C0};
    addMadeUp(grand, madeUp, 500, 3);
    // Fewer made-up clubs than five hundred: numbered supporters fill the field.
    for (std::size_t i = grand.participants.size(); i < 500; ++i)
        grand.participants.push_back({"Supporter" + std::to_string(i + 1), std::nullopt,
                                      static_cast<std::int32_t>(i % 7), false, false});
    // Must go in first, since past() takes the front element for the grand tournament.
    _tournaments.push_back(std::move(grand));

    // Enough cycles for a day, plus one for the early start. Rounds of 600,000 make a cycle of
    // 3,000,000, so 29 + 1 = 30; rounds of 60,000 would need 289 and are cut to 200.
    const int cycles = static_cast<int>(std::min(200.0, std::ceil(86'400'000.0 / cycle) + 1));
    for (int k = 0; k < cycles; ++k) {
        const double base = first + k * cycle;
        Tournament open;
        // Open cups get even ids and round cups odd ones, from 100 up, so they never meet each
        // other or the grand tournament's 1.
        open.id = 100 + 2 * k;
        open.type = TournamentKinds::OPEN_CUP;
        open.start = base;
        open.end = base + 2 * r;
        open.price = k % 2 == 0 ? 1 : 3;
        open.stadium = 1 + k % 9;
        open.rewards = {TournamentReward::G20_I10_C10, TournamentReward::G10_I10_C10,
                        TournamentReward::G0_I5_C10, TournamentReward::G0_I0_C10};
        addMadeUp(open, madeUp, 40, 11 + static_cast<std::uint64_t>(k));
        Tournament rounds;
        rounds.id = 101 + 2 * k;
        rounds.type = TournamentKinds::ROUND_CUP;
        rounds.start = base + 2 * r;
        // Set before addMadeUp(), which reads `rounds` to decide whether players can be
        // eliminated. With `base` 970,000 and rounds of 60,000, they run from 1,090,000 to
        // 1,150,000 and from 1,180,000 to 1,240,000.
        rounds.rounds = {{base + 2 * r, base + 3 * r}, {base + 3.5 * r, base + 4.5 * r}};
        rounds.end = base + 4.5 * r;
        rounds.stadium = 1 + (k + 4) % 9;
        rounds.rewards = {TournamentReward::G20_I10_C10, TournamentReward::G10_I10_C10};
        addMadeUp(rounds, madeUp, 24, 101 + static_cast<std::uint64_t>(k));
        // Pushed in start order, which future() and past() rely on.
        _tournaments.push_back(std::move(open));
        _tournaments.push_back(std::move(rounds));
    }
}

// At most one can match, because a cup's end is exclusive and the next starts there or later. The
// last half round length of a cycle has none, which gives nullptr.
Tournament* TournamentSchedule::running(double now) {
    for (auto& t : _tournaments)
        if (t.runningAt(now)) return &t;
    return nullptr;
}

std::vector<const Tournament*> TournamentSchedule::future(double now, std::size_t count) const {
    std::vector<const Tournament*> out;
    for (const auto& t : _tournaments)
        if (t.start > now && out.size() < count) out.push_back(&t);
    return out;
}

std::vector<const Tournament*> TournamentSchedule::past(double now, std::size_t count) const {
    std::vector<const Tournament*> out;
    for (auto it = _tournaments.rbegin(); it != _tournaments.rend(); ++it)
        if (it->end <= now && out.size() + 1 < count) out.push_back(&*it);
    const Tournament& grand = _tournaments.front();
    // The walk may have reached the grand tournament itself, so it is added only if absent.
    if (std::find(out.begin(), out.end(), &grand) == out.end() && grand.end <= now) out.push_back(&grand);
    return out;
}

Tournament* TournamentSchedule::byId(std::int64_t id) {
    for (auto& t : _tournaments)
        if (t.id == id) return &t;
    return nullptr;
}

} // namespace brellum::standin::server
