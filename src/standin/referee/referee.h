#pragma once
// The referee: checks what the players send and resolves a turn from the orders actually given, with
// seeded dice. It keeps the match state between phases; the match server only carries messages.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "standin/referee/dice.h"
#include "standin/referee/rules.h"
#include "standin/referee/scenario.h"
#include "standin/referee/state.h"

namespace brellum::standin::referee {

/// Lengths of the interactions, in ticks of 50 ms, chosen to fit the playback's clips.
namespace ticks {
constexpr std::uint32_t STEP = 3;
constexpr std::uint32_t FALL = 16;
constexpr std::uint32_t PICKUP = 14;
constexpr std::uint32_t PASS = 15;
constexpr std::uint32_t RECEPTION = 15;
constexpr std::uint32_t INTERCEPTION = 15;
constexpr std::uint32_t REBOUND = 10;
constexpr std::uint32_t TOUCHDOWN = 30;
constexpr std::uint32_t CONCEDED_TOUCHDOWN = 20;
constexpr std::uint32_t BRAWL = 24;
constexpr std::uint32_t TACKLE = 24;
constexpr std::uint32_t DODGE = 20;
constexpr std::uint32_t HIT_AND_RUN = 20;
constexpr std::uint32_t BALL_PER_CELL = 2;
} // namespace ticks

struct PlacementEntry {
    std::int64_t id = 0;
    Cell cell;
};

/// What a refused part of a player's message was; the caller logs it.
struct Refusal {
    std::string reason;
};

class Referee {
public:
    Referee(MatchState& state, std::uint64_t seed, Rules rules = {});

    const MatchState& state() const { return _state; }
    const Rules& rules() const { return _rules; }

    /// Starts a placement phase: every character leaves the field, the ball waits for the kick-off.
    void beginPlacement(Side receiving);
    /// Puts a side's characters into its zones; refused entries are left out and reported.
    std::vector<Refusal> place(Side side, const std::vector<PlacementEntry>& entries);
    /// Fills every empty zone of a side with its next available characters.
    void fillPlacement(Side side);
    /// Ends the placement: the receiving side's centre character holds the ball; the orders phase begins.
    void kickOff();

    /// Drops every order that the side may not give and reports why.
    std::vector<Refusal> validate(Side side, std::vector<Order>& orders) const;
    /// Resolves the turn from both sides' validated orders. A side that concedes gives the other side a
    /// touchdown and nothing else happens in the turn.
    Scenario resolve(const std::vector<Order>& left, const std::vector<Order>& right,
                     std::optional<Side> concedes = std::nullopt);
    /// Ends the match: the side gives up.
    void surrender(Side side);

private:
    void endOfTurn(bool touchdown, std::optional<Side> scoredAgainst);

    MatchState& _state;
    Rules _rules;
    Dice _dice;
};

} // namespace brellum::standin::referee
