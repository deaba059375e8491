#pragma once
// The stand-in's scheduled tournaments, on its own clock. Every cycle of five round lengths holds an
// open cup (no rounds; players register with tickets and play whenever it runs) and then a round
// cup for those who played an open cup: two rounds with a pause between them, where a lost match
// eliminates. A grand tournament of five hundred made-up players ended before the first cycle.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "protocol/lobby/lobby.h"
#include "standin/server/ladder.h"

namespace brellum::standin::server {

struct TournamentKinds {
    static constexpr int OPEN_CUP = 1, ROUND_CUP = 2, GRAND_TOURNAMENT = 3;
};

struct TournamentEntry {
    std::string nickname;
    std::optional<protocol::ClubSummary> club;
    std::int32_t points = 0;
    bool eliminated = false;
    bool real = false; // an account, not a made-up player
};

struct Tournament {
    std::int64_t id = 0;
    int type = 0;
    double start = 0, end = 0;
    std::vector<protocol::TimeSlot> rounds;
    std::int32_t price = 0;
    int stadium = 1;
    std::vector<protocol::TournamentReward> rewards;
    std::vector<TournamentEntry> participants;

    bool runningAt(double now) const { return start <= now && now < end; }
    /// The index of the round open at `now`, if one is.
    std::optional<std::size_t> roundAt(double now) const;
    TournamentEntry* find(const std::string& nickname);
    const TournamentEntry* find(const std::string& nickname) const;
    /// Best first: those still in the running, then points, then nickname.
    std::vector<const TournamentEntry*> ranked() const;
    protocol::TournamentLeaderboardEntry line(const TournamentEntry& entry, std::int32_t rank) const;
    protocol::ScheduledTournamentData record(double now, const std::string& asker) const;
    protocol::TournamentLeaderboardMessage leaderboard(const std::string& asker) const;
};

class TournamentSchedule {
public:
    /// Cycles from half a round length before `clockStart` for a day, at most 200 of them.
    TournamentSchedule(double clockStart, std::int64_t roundMs, const std::vector<LadderPlayer>& madeUp);

    Tournament* running(double now);
    std::vector<const Tournament*> future(double now, std::size_t count) const;
    /// The latest ended first, the grand tournament always among them.
    std::vector<const Tournament*> past(double now, std::size_t count) const;
    Tournament* byId(std::int64_t id);
    std::vector<Tournament>& all() { return _tournaments; }

private:
    std::vector<Tournament> _tournaments; // in start order
};

} // namespace brellum::standin::server
