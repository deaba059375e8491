/*
 * Chooses the automatic side's placement and its orders for a turn from the match state, with
 * seeded dice deciding between alternatives. orders() may first concede, then may let one
 * character cast a class order, then deals with the ball according to who has it, and last looks
 * after the remaining characters. A set of ids already ordered runs through these steps, so an
 * earlier step takes precedence over a later one. The draws come from one dice state in sequence,
 * so adding or moving a draw changes what follows for the same seed.
 */
#include "standin/referee/autoplayer.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace brellum::standin::referee {

namespace {

/// The cell `steps` cells from `from` on the way to `goal`, or the goal itself when nearer.
Cell toward(Cell from, Cell goal, int steps) {
    // line() returns both ends, so the way holds at least the start cell and the index is valid
    // even when from equals goal. With a goal 4 cells away there are 5 cells, and 6 steps are cut
    // to index 4, the goal. A negative step count is raised to 0 before it becomes unsigned.
    std::vector<Cell> way = line(from, goal);
    return way[std::min<std::size_t>(std::max(steps, 0), way.size() - 1)];
}

Cell scoringCell(Side side, Cell from) {
    return side == Side::LEFT ? Cell{lastX(from.y), from.y} : Cell{firstX(from.y), from.y};
}

/// How far the side still has to go to score from the cell, in cells.
int toGo(Side side, Cell cell) {
    return distance(cell, scoringCell(side, cell));
}

int safeSteps(const Rules& rules, const std::vector<Element>& elements) {
    // The small addition keeps a distance that rounding left at 4.9999999999 from dropping to 4
    // steps. The referee rounds in the same way when it plans a run, so both agree on the limit.
    return static_cast<int>(std::floor(rules.referenceDistance(elements) + 1e-9));
}
int maxSteps(const Rules& rules, const std::vector<Element>& elements) {
    return static_cast<int>(std::floor(rules.maxDistance(elements) + 1e-9));
}

} // namespace

std::vector<PlacementEntry> AutoPlayer::placement(const MatchState& state) {
    // A runner in the centre, a thrower in front, then whoever is left.
    static const Role wanted[] = {Role::RUNNER, Role::THROWER, Role::BLOCKER, Role::DODGER, Role::BLOCKER};
    // The role table has five entries and is indexed by zone, so a side may have five zones at
    // most.
    std::vector<Zone> zones = placementZones(_side);
    std::vector<PlacementEntry> entries;
    std::set<std::int64_t> used;
    for (std::size_t z = 0; z < zones.size(); ++z) {
        const MatchCharacter* chosen = nullptr;
        // The first pass insists on the zone's role and the second accepts whoever is unused and
        // not wounded. When both find nobody the loop ends, and fewer entries than zones are
        // returned.
        for (int pass = 0; pass < 2 && !chosen; ++pass)
            for (const MatchCharacter& c : state.characters) {
                if (c.side != _side || c.status == Status::WOUNDED || used.contains(c.id)) continue;
                if (pass == 0 && classRules(c.brellumerClass).role != wanted[z]) continue;
                chosen = &c;
                break;
            }
        if (!chosen) break;
        used.insert(chosen->id);
        const std::vector<Cell>& cells = zones[z].cells;
        Cell cell = _dice.chance(70) ? zones[z].defaultCell
                                     : cells[_dice.roll(0, static_cast<int>(cells.size()) - 1)];
        entries.push_back({chosen->id, cell});
    }
    return entries;
}

AutoOrders AutoPlayer::orders(const MatchState& state, const Rules& rules) {
    AutoOrders result;
    Side other = opposite(_side);
    std::uint32_t own = _side == Side::LEFT ? state.leftScore : state.rightScore;
    std::uint32_t theirs = _side == Side::LEFT ? state.rightScore : state.leftScore;
    // At 1 to 3 the side may give up the touchdown; at 1 to 2 the dice are not even rolled.
    if (theirs >= own + 2 && _dice.chance(10)) {
        result.concedeTouchdown = true;
        return result;
    }

    std::vector<const MatchCharacter*> mine;
    for (const MatchCharacter* c : state.onField(_side))
        if (c->status == Status::OK) mine.push_back(c);
    std::vector<const MatchCharacter*> opponents = state.onField(other);
    const MatchCharacter* holder = state.ball.holderId ? state.find(*state.ball.holderId) : nullptr;
    std::set<std::int64_t> ordered;
    auto give = [&](Order order) {
        ordered.insert(order.brellumerId);
        result.orders.push_back(std::move(order));
    };
    // A risky run may aim beyond the safe distance, up to the maximum, and there the referee tests
    // the runner's water and may let it fall.
    auto moveTo = [&](const MatchCharacter& c, Cell goal, std::vector<Element> elements, bool risky) {
        int steps = risky ? maxSteps(rules, elements) : safeSteps(rules, elements);
        Order order{c.id, elements, toward(c.cell, goal, steps)};
        give(order);
    };
    auto nearest = [&](Cell cell, int count) {
        std::vector<const MatchCharacter*> sorted = mine;
        std::sort(sorted.begin(), sorted.end(),
                  [&](auto* a, auto* b) { return distance(a->cell, cell) < distance(b->cell, cell); });
        if (static_cast<int>(sorted.size()) > count) sorted.resize(count);
        return sorted;
    };

    // A class order now and then.
    if (!mine.empty() && _dice.chance(8)) {
        const MatchCharacter* caster = mine[_dice.roll(0, static_cast<int>(mine.size()) - 1)];
        if (caster->classOrderUses > 0 && (!holder || holder->id != caster->id)) {
            Order order{caster->id};
            order.classOrder = true;
            // The referee refuses a mask that is already worn, so the order switches to a
            // different one.
            if (caster->brellumerClass == BrellumerClass::ORVANE)
                order.orvaneMask =
                    caster->orvaneMask == OrvaneMask::PSYCHO ? OrvaneMask::COWARD : OrvaneMask::PSYCHO;
            give(order);
        }
    }

    if (holder && holder->side == _side && !ordered.contains(holder->id)) {
        // Pass to a team-mate well ahead, or run for the line.
        const MatchCharacter* receiver = nullptr;
        // A holder with 14 cells to go looks for a team-mate with at most 11, no more than 10
        // cells away. If several fit, the last in the list is taken.
        for (const MatchCharacter* c : mine)
            if (c != holder && !ordered.contains(c->id) &&
                toGo(_side, c->cell) + 3 <= toGo(_side, holder->cell) &&
                distance(c->cell, holder->cell) <= 10)
                receiver = c;
        if (receiver && _dice.chance(55)) {
            // The referee refuses a pass without an air element, and throws it when the thrower's
            // run has ended, hence the short run of 0 to 2 cells.
            Order order{holder->id,
                        {Element::AIR, Element::AIR, Element::WATER},
                        toward(holder->cell, scoringCell(_side, holder->cell), _dice.roll(0, 2))};
            order.passTargetId = receiver->id;
            give(order);
            Order run{receiver->id,
                      {Element::AIR, Element::WATER, Element::AIR},
                      toward(receiver->cell, scoringCell(_side, receiver->cell), _dice.roll(0, 3))};
            give(run);
        } else {
            std::vector<Element> elements =
                _dice.chance(70) ? std::vector<Element>{Element::WATER, Element::WATER, Element::WATER}
                                 : std::vector<Element>{Element::WATER, Element::AIR, Element::WATER};
            Cell goal = scoringCell(_side, holder->cell);
            if (_dice.chance(35)) {
                // Down the wing, along the side line.
                int y = _dice.chance(50) ? FIELD_HALF_HEIGHT : -FIELD_HALF_HEIGHT;
                goal = _side == Side::LEFT ? Cell{lastX(y), y} : Cell{firstX(y), y};
            }
            moveTo(*holder, goal, elements, _dice.chance(30));
        }
    } else if (holder && holder->side == other) {
        for (const MatchCharacter* c : nearest(holder->cell, 2)) {
            if (ordered.contains(c->id)) continue;
            std::vector<Element> elements =
                _dice.chance(60) ? std::vector<Element>{Element::EARTH, Element::EARTH, Element::WATER}
                                 : std::vector<Element>{Element::EARTH, Element::WATER, Element::WATER};
            Order order{c->id, elements};
            order.targetBrellumer = holder->id;
            give(order);
        }
    } else if (state.ball.status == BallStatus::ON_GROUND && state.ball.cell) {
        for (const MatchCharacter* c : nearest(*state.ball.cell, 2)) {
            if (ordered.contains(c->id)) continue;
            moveTo(*c, *state.ball.cell, {Element::FIRE, Element::WATER, Element::WATER}, _dice.chance(25));
        }
    }

    // Everybody else brawls with a close opponent, moves up or holds its ground.
    for (const MatchCharacter* c : mine) {
        if (ordered.contains(c->id)) continue;
        const MatchCharacter* close = nullptr;
        for (const MatchCharacter* o : opponents)
            if (o->status == Status::OK && distance(o->cell, c->cell) <= 6 &&
                (!close || distance(o->cell, c->cell) < distance(close->cell, c->cell)))
                close = o;
        // With an opponent close, 30 in 100 brawl, 55 move up and 15 stay without an order; with
        // nobody close, 85 move up.
        int roll = _dice.roll(1, 100);
        if (close && roll <= 30) {
            // Two fire elements make the referee treat the fight as a hit-and-run, unless the
            // opponent holds the ball.
            std::vector<Element> elements =
                _dice.chance(50) ? std::vector<Element>{Element::FIRE, Element::FIRE, Element::EARTH}
                                 : std::vector<Element>{Element::EARTH, Element::WATER, Element::EARTH};
            Order order{c->id, elements};
            order.targetBrellumer = close->id;
            give(order);
        } else if (roll <= 85) {
            Cell goal = scoringCell(_side, c->cell);
            goal.y = std::clamp(goal.y + _dice.roll(-3, 3), -FIELD_HALF_HEIGHT, FIELD_HALF_HEIGHT);
            // Rows end at different x: row 0 ends at 17 and row 3 at 16. The x is therefore taken
            // again after y has changed, or the goal could lie off the field.
            goal = _side == Side::LEFT ? Cell{lastX(goal.y), goal.y} : Cell{firstX(goal.y), goal.y};
            moveTo(*c, goal, {Element::WATER, Element::AIR, Element::FIRE}, _dice.chance(20));
        }
    }
    return result;
}

} // namespace brellum::standin::referee
