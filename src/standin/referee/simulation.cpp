/*
 * Plays a whole match by looping over the phases until the state reads ENDED. A placement pass
 * fills the field and kicks off; an orders pass collects, validates and resolves both sides'
 * orders and records the turn. The referee works on the local MatchState by reference, so the loop
 * sees each phase change at once.
 */
#include "standin/referee/simulation.h"

#include <stdexcept>
#include <utility>

namespace brellum::standin::referee {

PlayedMatch playMatch(std::uint64_t seed, Rules rules) {
    // This one generator supplies the setup choices and the seeds of the referee and both players.
    // An added, dropped or reordered draw changes the match that a seed gives.
    Dice setup(seed);
    PlayedMatch match;
    match.seed = seed;
    match.stadium = static_cast<Stadium>(setup.roll(1, 9));
    match.left = readyClub(setup.roll(0, 2), 1001, "Millbrook Rovers");
    match.right = readyClub(setup.roll(0, 2), 2001, "Ironvale Badgers");
    std::uint32_t uses = static_cast<std::uint32_t>(stadiumRules(match.stadium).classOrderUseByMatch);

    MatchState state;
    state.stadium = match.stadium;
    state.characters = matchCharacters(match.left, Side::LEFT, uses);
    for (MatchCharacter& c : matchCharacters(match.right, Side::RIGHT, uses))
        state.characters.push_back(c);
    Referee referee(state, setup.next(), rules);
    // A braced list is evaluated left to right, so the left player reliably gets the earlier seed.
    AutoPlayer players[] = {AutoPlayer(Side::LEFT, setup.next()), AutoPlayer(Side::RIGHT, setup.next())};

    state.periodKickoff = setup.chance(50) ? Side::LEFT : Side::RIGHT;
    referee.beginPlacement(state.periodKickoff);
    std::optional<MatchState> placement;
    for (int guard = 0; state.phase != Phase::ENDED; ++guard) {
        // Counts placement passes as well as turns.
        if (guard > 1000) throw std::logic_error("a match did not end");
        if (state.phase == Phase::PLACEMENT) {
            // Copied before either side places anyone.
            placement = state;
            for (AutoPlayer& player : players)
                referee.place(player.side(), player.placement(state));
            referee.kickOff();
            continue;
        }
        PlayedTurn turn;
        // Empties the saved placement, so only the first turn after a kick-off carries one.
        turn.placement = std::exchange(placement, std::nullopt);
        turn.before = state;
        AutoOrders left = players[0].orders(state, referee.rules());
        AutoOrders right = players[1].orders(state, referee.rules());
        // Removes refused orders in place, so the turn records only what was resolved.
        referee.validate(Side::LEFT, left.orders);
        referee.validate(Side::RIGHT, right.orders);
        // If both sides concede, only the left one's concession counts.
        if (left.concedeTouchdown)
            turn.concedes = Side::LEFT;
        else if (right.concedeTouchdown)
            turn.concedes = Side::RIGHT;
        turn.leftOrders = left.orders;
        turn.rightOrders = right.orders;
        turn.scenario = referee.resolve(left.orders, right.orders, turn.concedes);
        match.turns.push_back(std::move(turn));
    }
    match.final = state;
    return match;
}

} // namespace brellum::standin::referee
