#pragma once
// The automatic opponent: goes for the ball, runs with it, passes and tackles. It plays from the same
// match state as the referee and gives only orders that a player could give.
#include <vector>

#include "standin/referee/dice.h"
#include "standin/referee/referee.h"

namespace brellum::standin::referee {

struct AutoOrders {
    std::vector<Order> orders;
    bool concedeTouchdown = false;
};

class AutoPlayer {
public:
    AutoPlayer(Side side, std::uint64_t seed)
        : _side(side)
        , _dice(seed) {}

    Side side() const { return _side; }
    std::vector<PlacementEntry> placement(const MatchState& state);
    AutoOrders orders(const MatchState& state, const Rules& rules);

private:
    Side _side;
    Dice _dice;
};

} // namespace brellum::standin::referee
