#pragma once
// Whole matches between two automatic sides, played by the referee alone: the proof that every match
// ends and keeps the scenario's linking rules, and the source of recorded matches for playback tests.
#include <cstdint>
#include <vector>

#include "standin/referee/autoplayer.h"
#include "standin/referee/clubs.h"
#include "standin/referee/referee.h"

namespace brellum::standin::referee {

/// One resolved turn: the state the orders phase opened with, the orders given and the outcome.
struct PlayedTurn {
    /// The state as the placement phase opened, when one came before this turn.
    std::optional<MatchState> placement;
    MatchState before;
    std::vector<Order> leftOrders;
    std::vector<Order> rightOrders;
    std::optional<Side> concedes;
    Scenario scenario;
};

struct PlayedMatch {
    std::uint64_t seed = 0;
    Stadium stadium = Stadium::FARMSTEAD;
    Club left;
    Club right;
    std::vector<PlayedTurn> turns;
    MatchState final;
};

/// Plays a whole match between two automatic sides; the same seed and rules give the same match.
PlayedMatch playMatch(std::uint64_t seed, Rules rules = {});

} // namespace brellum::standin::referee
