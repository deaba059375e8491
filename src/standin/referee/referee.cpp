/*
 * Runs a match through its phases and resolves the orders of a turn into a scenario for playback.
 * A round starts with beginPlacement, place or fillPlacement, and kickOff; then validate filters
 * the orders and resolve plays them, after which endOfTurn chooses the next phase. For a turn,
 * resolve creates a TurnResolver, which advances one character at a time, the one furthest behind
 * in time first, and writes runs into tracks and events into interactions. Match state and dice
 * are shared by these steps, so the order of draws and state changes decides the result.
 */
#include "standin/referee/referee.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <stdexcept>

namespace brellum::standin::referee {

namespace {

bool isElement(Element e) {
    return e == Element::EARTH || e == Element::AIR || e == Element::FIRE || e == Element::WATER;
}

// margin is the absolute difference from the target, so it grades failures as well. A success by 3
// on a roll of 12 is WIDE and by 4 NORMAL; a success on a 20 is CRITICAL whatever the margin.
Outcome outcomeOf(bool success, int roll, int margin) {
    if ((success && roll == 20) || (!success && roll == 1) || margin >= 10) return Outcome::CRITICAL;
    return margin >= 4 ? Outcome::NORMAL : Outcome::WIDE;
}

/// One character's part in a turn being resolved: what it was told, where it is and what it did.
struct Actor {
    // Points into the match state's character list, which must not grow or shrink while a turn is
    // resolved.
    MatchCharacter* character = nullptr;
    Order order;
    std::vector<Cell> path; // cells still to walk for a cell target
    int stepsTaken = 0;
    int maxSteps = 0;
    // The step on which a failed test brings the runner down; -1 matches no step.
    int fallStep = -1;
    bool active = false;
    // The character's own time. Characters stand at different ticks during resolution, and an
    // interaction brings its participants to the end of their part in it.
    std::uint32_t clock = 0;
    std::vector<TrackItem> items;
    std::optional<MovementSequence> segment;
    MovementTest movementTest;
    std::set<std::int64_t> fought;

    Cell cell() const { return character->cell; }

    void closeSegment() {
        if (segment && (segment->positions.size() > 1 || segment->endTick > segment->startTick))
            items.push_back(TrackItem{TrackItemType::MOVEMENT, *segment, std::nullopt});
        segment.reset();
    }
    void step(Cell to) {
        // The segment opens with the current cell, so it starts where the previous item ended. Two
        // steps from tick 0 give three cells and an end at twice STEP.
        if (!segment) segment = MovementSequence{{cell()}, clock, clock};
        segment->positions.push_back(to);
        clock += ticks::STEP;
        segment->endTick = clock;
        character->cell = to;
    }
    // Ends the current run and fills the time up to tick with a pause on the spot, so the track
    // has no gap. A tick that has passed already adds no pause.
    void waitUntil(std::uint32_t tick) {
        closeSegment();
        if (tick > clock) {
            items.push_back(
                TrackItem{TrackItemType::MOVEMENT, MovementSequence{{cell()}, clock, tick}, std::nullopt});
            clock = tick;
        }
    }
    /// Takes part in an interaction from start to end over the given cells; ends on the last one.
    void join(std::uint32_t id, std::vector<Cell> cells, std::uint32_t start, std::uint32_t end) {
        // The pause must be written before the cell changes, or the character would wait at its
        // destination. cells must begin with the current cell and may not be empty, and start may
        // not lie before the clock.
        waitUntil(start);
        character->cell = cells.back();
        items.push_back(
            TrackItem{TrackItemType::INTERACTION, MovementSequence{std::move(cells), start, end}, id});
        clock = end;
    }
    void stop() {
        active = false;
        path.clear();
    }
};

// Resolves one turn and is then used up: its lists start empty, and resolve moves the results out
// of them.
class TurnResolver {
public:
    TurnResolver(MatchState& state, const Rules& rules, Dice& dice)
        : _state(state)
        , _rules(rules)
        , _dice(dice) {}

    Scenario resolve(const std::vector<Order>& left, const std::vector<Order>& right,
                     std::optional<Side> concedes);
    std::optional<Side> scoredBy() const { return _scoredBy; }

private:
    Actor* actorOf(std::int64_t id);
    bool holds(const Actor& actor) const { return _state.ball.holderId == actor.character->id; }
    std::uint32_t addInteraction(InteractionDetails details);
    ParticipantDetails participant(const Actor& actor, InteractionRole role) const;

    void plan(Actor& actor);
    void castClassOrders();
    void advance(Actor& actor);
    void finish(Actor& actor);
    std::optional<Cell> nextCell(Actor& actor);
    void fight(Actor& attacker, Actor& defender);
    void fall(Actor& actor);
    void pickup(Actor& actor);
    void pass(Actor& thrower, Actor& receiver);
    void touchdown(Actor& scorer, bool duringRun);
    std::optional<std::uint32_t> disperse(Cell from, std::uint32_t tick, Cell& dispersion,
                                          std::optional<Cell> blow = std::nullopt);
    void rebound(Cell origin, Cell ground, std::uint32_t start, std::uint32_t* id);
    Cell scatter(Cell around, int minDistance, int maxDistance);
    Cell throwIn(Cell out, Cell fallback) const;
    bool fightable(const Actor& actor) const;

    MatchState& _state;
    const Rules& _rules;
    Dice& _dice;
    std::vector<Actor> _actors;
    std::vector<InteractionEntry> _interactions;
    std::vector<ClassOrderInformation> _classOrders;
    // First tick at which a loose ball can be picked up; a runner crossing its cell earlier goes
    // past.
    std::uint32_t _ballAvailable = 0;
    std::optional<Side> _scoredBy;
};

// Returns null for a character that was not on the field when the turn began. The pointer stays
// valid because the actor list is complete before the first lookup.
Actor* TurnResolver::actorOf(std::int64_t id) {
    for (Actor& actor : _actors)
        if (actor.character->id == id) return &actor;
    return nullptr;
}

// Ids are the list position plus one. Code that completes an entry later relies on this with
// _interactions[id - 1], and 0 stays free to mean that there is none yet.
std::uint32_t TurnResolver::addInteraction(InteractionDetails details) {
    auto id = static_cast<std::uint32_t>(_interactions.size() + 1);
    _interactions.push_back(InteractionEntry{id, std::move(details)});
    return id;
}

ParticipantDetails TurnResolver::participant(const Actor& actor, InteractionRole role) const {
    ParticipantDetails details;
    details.brellumerId = actor.character->id;
    details.role = role;
    details.hasBall = holds(actor);
    details.status = actor.character->status;
    return details;
}

bool TurnResolver::fightable(const Actor& actor) const {
    return actor.character->onField && actor.character->status == Status::OK;
}

// Walks at random from around and takes the end cell if it is far enough away, on the field and
// free. With limits 1 and 1 a try is a single step. After 20 misses a neighbour on the field is
// taken even if someone stands there, so a crowded spot still gives an answer.
Cell TurnResolver::scatter(Cell around, int minDistance, int maxDistance) {
    for (int attempt = 0; attempt < 20; ++attempt) {
        int d = _dice.roll(minDistance, maxDistance);
        Cell cell = around;
        for (int i = 0; i < d; ++i)
            cell = neighbours(cell)[_dice.roll(0, 5)];
        if (distance(around, cell) >= minDistance && onField(cell) && !_state.at(cell)) return cell;
    }
    for (Cell n : neighbours(around))
        if (onField(n)) return n;
    return around;
}

// Works out once, before anyone moves, how far the character may run and whether it is due to
// fall. A class order, an empty order or a status other than OK leaves it inactive with an
// automatic test.
void TurnResolver::plan(Actor& actor) {
    const Order& order = actor.order;
    MatchCharacter& c = *actor.character;
    actor.movementTest = MovementTest{
        true,
        Outcome::AUTOMATIC,
        0,
        {static_cast<std::int32_t>(c.attributes.water), static_cast<std::int32_t>(c.attributes.water)}};
    if (order.classOrder || order.empty() || c.status != Status::OK) return;
    actor.maxSteps = static_cast<int>(std::floor(_rules.maxDistance(order.elements) + 1e-9));
    int safe = static_cast<int>(std::floor(_rules.referenceDistance(order.elements) + 1e-9));
    int planned = 0;
    if (order.targetBrellumer) {
        const MatchCharacter* target = _state.find(*order.targetBrellumer);
        // The run ends beside the target, so the target's own cell is not counted: a target 6
        // cells away makes 5 planned steps. A target that moves later does not change the test.
        if (target && target->onField) planned = std::max(0, distance(c.cell, target->cell) - 1);
    } else if (order.targetCell) {
        std::vector<Cell> cells = line(c.cell, *order.targetCell);
        // line() starts with the character's own cell. If that is also the target the path becomes
        // empty, but the character is still made active, so that finish can throw its pass.
        cells.erase(cells.begin());
        if (static_cast<int>(cells.size()) > actor.maxSteps) cells.resize(actor.maxSteps);
        actor.path = cells;
        planned = static_cast<int>(cells.size());
    }
    planned = std::min(planned, actor.maxSteps);
    actor.active = true;
    if (planned <= safe) return;
    // Running past the safe distance asks for a test of the character's water.
    int roll = _dice.d20();
    // With a safe distance of 5 and 7 planned steps the difficulty is 13. A roll of 6 with water 2
    // and two water elements makes 12 and fails by 1; holding the ball lowers it to 10.
    int difficulty = 5 + 4 * (planned - safe);
    std::optional<std::int32_t> malus;
    if (holds(actor)) malus = -2;
    int inherent = roll + static_cast<int>(c.attributes.water);
    int final = inherent + 2 * order.count(Element::WATER) + malus.value_or(0);
    bool success = final >= difficulty;
    actor.movementTest = MovementTest{success,
                                      outcomeOf(success, roll, std::abs(final - difficulty)),
                                      difficulty,
                                      {inherent, final},
                                      malus};
    // The fall comes on the first cell beyond the safe distance, step 6 in that example.
    if (!success) actor.fallStep = safe + 1;
}

void TurnResolver::castClassOrders() {
    for (Actor& actor : _actors) {
        if (!actor.order.classOrder) continue;
        MatchCharacter& caster = *actor.character;
        ClassOrderInformation info{caster.id, {}, std::nullopt};
        if (caster.classOrderUses > 0) --caster.classOrderUses;
        switch (classOrderEffect(caster.brellumerClass)) {
        case ClassOrderEffect::CHANGE_MASK:
            caster.orvaneMask = actor.order.orvaneMask.value_or(OrvaneMask::PSYCHO);
            info.orvaneMask = caster.orvaneMask;
            break;
        case ClassOrderEffect::HEAL_ALLIES:
        case ClassOrderEffect::RALLY: {
            bool heal = classOrderEffect(caster.brellumerClass) == ClassOrderEffect::HEAL_ALLIES;
            for (Actor& other : _actors) {
                MatchCharacter& c = *other.character;
                if (c.side != caster.side || distance(c.cell, caster.cell) > (heal ? 3 : 2)) continue;
                std::int32_t gain =
                    std::min<std::int32_t>(heal ? 2 : 1, c.attributes.maxHitPoints - c.hitPoints);
                c.hitPoints += gain;
                info.target.push_back(ClassOrderTarget{c.id, gain, std::nullopt});
            }
            break;
        }
        case ClassOrderEffect::STRIKE_OPPONENTS:
            for (Actor& other : _actors) {
                MatchCharacter& c = *other.character;
                if (c.side == caster.side || distance(c.cell, caster.cell) > 3) continue;
                // The loss is merely noted here. resolve subtracts it after the last step, so it
                // has no influence on this turn's fights.
                info.target.push_back(ClassOrderTarget{c.id, std::nullopt, -2});
            }
            break;
        }
        _classOrders.push_back(std::move(info));
    }
}

// Aims anew on each call, since a pursued character may have moved. No cell is returned when the
// steps are used up, the target is gone, the goal is reached or the way is blocked.
std::optional<Cell> TurnResolver::nextCell(Actor& actor) {
    if (actor.stepsTaken >= actor.maxSteps) return std::nullopt;
    Cell from = actor.cell();
    std::optional<Cell> goal;
    if (actor.order.targetBrellumer) {
        const MatchCharacter* target = _state.find(*actor.order.targetBrellumer);
        if (!target || !target->onField) return std::nullopt;
        goal = target->cell;
    } else if (!actor.path.empty()) {
        goal = actor.path.back();
    }
    if (!goal || *goal == from) return std::nullopt;
    Cell wanted = line(from, *goal)[1];
    if (!_state.at(wanted)) return wanted;
    // Walk round a character in the way when another cell brings the goal as close.
    int best = distance(wanted, *goal);
    for (Cell n : neighbours(from))
        if (onField(n) && !_state.at(n) && distance(n, *goal) <= best) return n;
    return std::nullopt;
}

void TurnResolver::advance(Actor& actor) {
    // The fight is tried before a step, so that a character already next to its target attacks
    // without moving.
    if (actor.order.targetBrellumer) {
        Actor* target = actorOf(*actor.order.targetBrellumer);
        if (target && target->character->onField && distance(actor.cell(), target->cell()) <= 1 &&
            target->character->side != actor.character->side && fightable(*target) &&
            !actor.fought.contains(target->character->id)) {
            fight(actor, *target);
            return;
        }
    }
    std::optional<Cell> next = nextCell(actor);
    if (!next) {
        finish(actor);
        return;
    }
    actor.step(*next);
    ++actor.stepsTaken;
    // The fall is tested first: a runner that falls on reaching the scoring zone does not score
    // with that step.
    if (actor.stepsTaken == actor.fallStep) {
        fall(actor);
        return;
    }
    if (holds(actor) && inScoringZone(actor.character->side, actor.cell())) {
        touchdown(actor, true);
        return;
    }
    if (_state.ball.status == BallStatus::ON_GROUND && _state.ball.cell == actor.cell() &&
        _ballAvailable <= actor.clock)
        pickup(actor);
}

// Called when no next cell is left. A pass named in the order is thrown from here, provided that
// the thrower still holds the ball and the receiver is on the field and OK.
void TurnResolver::finish(Actor& actor) {
    actor.stop();
    if (actor.order.passTargetId && holds(actor) && actor.character->status == Status::OK) {
        Actor* receiver = actorOf(*actor.order.passTargetId);
        if (receiver && receiver != &actor && receiver->character->side == actor.character->side &&
            receiver->character->onField && receiver->character->status == Status::OK)
            pass(actor, *receiver);
    }
}

void TurnResolver::fight(Actor& attacker, Actor& defender) {
    attacker.fought.insert(defender.character->id);
    defender.fought.insert(attacker.character->id);
    MatchCharacter& a = *attacker.character;
    MatchCharacter& d = *defender.character;
    FightType type;
    // A ball holder with a run to make and two water elements dodges, and any other holder is
    // tackled. Against a character without the ball, two fire elements of the attacker decide
    // between hit-and-run and brawl.
    if (holds(defender))
        type = defender.maxSteps > 0 && defender.order.count(Element::WATER) >= 2 ? FightType::DODGE
                                                                                  : FightType::TACKLE;
    else
        type = attacker.order.count(Element::FIRE) >= 2 ? FightType::HIT_AND_RUN : FightType::BRAWL;

    int rollA = _dice.d20();
    int rollD = _dice.d20();
    int inherentA = rollA + static_cast<int>(a.attributes.earth);
    int inherentD =
        rollD + static_cast<int>(type == FightType::DODGE ? d.attributes.water : d.attributes.earth);
    std::optional<std::int32_t> bonusA, bonusD;
    if (attacker.stepsTaken >= 3) bonusA = 2; // a charge
    if (holds(defender)) bonusD = -1;         // the ball is in the way
    // Example of a tackle: the attacker rolls 11 with earth 4, has two earth elements and a
    // charge, 11 + 4 + 4 + 2 = 21. The holder rolls 9 with earth 4 and one earth element, 9 + 4 +
    // 2 - 1 = 14. The margin is 7.
    int finalA = inherentA + 2 * attacker.order.count(Element::EARTH) + attacker.order.count(Element::FIRE) +
                 bonusA.value_or(0);
    int finalD = inherentD +
                 2 * defender.order.count(type == FightType::DODGE ? Element::WATER : Element::EARTH) +
                 bonusD.value_or(0);
    // A tie goes to the defender.
    bool attackerWins = finalA > finalD;
    int margin = std::abs(finalA - finalD);
    // The winner's roll is passed as a success, so a 20 by the winner is critical and a 1 has no
    // effect of its own.
    Outcome outcome = outcomeOf(true, attackerWins ? rollA : rollD, margin);
    Actor& winner = attackerWins ? attacker : defender;
    Actor& loser = attackerWins ? defender : attacker;
    MatchCharacter& l = *loser.character;

    std::uint32_t duration = type == FightType::DODGE         ? ticks::DODGE
                             : type == FightType::HIT_AND_RUN ? ticks::HIT_AND_RUN
                             : type == FightType::TACKLE      ? ticks::TACKLE
                                                              : ticks::BRAWL;
    // The fight starts when the later of the two is ready; join lets the other wait.
    std::uint32_t start = std::max(attacker.clock, defender.clock);
    std::uint32_t end = start + duration;

    ParticipantDetails first = participant(attacker, InteractionRole::FIRST_FIGHTER);
    ParticipantDetails second = participant(defender, InteractionRole::SECOND_FIGHTER);
    first.fightBonusMalus = bonusA;
    second.fightBonusMalus = bonusD;
    bool loserHadBall = holds(loser);

    // The margin of 7 from the example costs 1 + 7 / 3 = 3 points, plus one for each fire element
    // of the winner.
    int damage = 1 + margin / 3 + winner.order.count(Element::FIRE);
    l.hitPoints -= damage;
    std::optional<std::uint32_t> stun;
    // At 0 points a critical outcome wounds and another knocks out. With points left, a margin of
    // 4 or losing the ball stuns, in the example for 20 + 2 * 7 = 34 ticks. A narrower loser stays
    // OK and may run on if it was the defender.
    if (l.hitPoints <= 0) {
        l.hitPoints = 0;
        l.status = outcome == Outcome::CRITICAL ? Status::WOUNDED : Status::KO;
        l.knockedOutTurn = _state.turn;
    } else if (margin >= 4 || loserHadBall) {
        l.status = Status::STUN;
        stun = 20 + 2 * static_cast<std::uint32_t>(margin);
    }
    ParticipantDetails& loserDetails = attackerWins ? second : first;
    loserDetails.status = l.status;
    loserDetails.damageTaken = damage;
    loserDetails.stunDuration = stun;
    (attackerWins ? first : second).status = winner.character->status;

    // The winner of a dodge or of a hit-and-run runs on through the interaction.
    std::vector<Cell> winnerCells{winner.cell()};
    Cell loserCell = loser.cell();
    // A defender that dodges goes up to three cells further along its own path within its step
    // limit, and stops early at a taken cell or at the path's end. A character following a target
    // has no path and stays put.
    if (type == FightType::DODGE && !attackerWins) {
        for (int i = 0; i < 3 && !winner.path.empty() && winner.stepsTaken < winner.maxSteps; ++i) {
            if (winnerCells.back() == winner.path.back()) break;
            Cell next = line(winnerCells.back(), winner.path.back())[1];
            if (_state.at(next)) break;
            winnerCells.push_back(next);
            ++winner.stepsTaken;
            winner.character->cell = next; // keeps the cell taken while the run is planned
        }
        // The start cell is put back because join writes a possible pause there before it moves
        // the winner to the last cell.
        winner.character->cell = winnerCells.front();
    } else if (type == FightType::HIT_AND_RUN && attackerWins) {
        Cell from = winner.cell();
        for (int reach = 2; reach <= 3; ++reach) {
            std::optional<Cell> found;
            for (Cell n : neighbours(winnerCells.back()))
                if (onField(n) && !_state.at(n) && distance(from, n) == reach &&
                    distance(n, loserCell) <= 2) {
                    found = n;
                    break;
                }
            if (!found) break;
            winnerCells.push_back(*found);
        }
    }

    InteractionDetails details;
    details.participants = {first, second};
    details.type = InteractionType::FIGHT;
    details.fightTest =
        FightTest{attackerWins ? InteractionRole::FIRST_FIGHTER : InteractionRole::SECOND_FIGHTER,
                  outcome,
                  {TestScore{inherentA, finalA}, TestScore{inherentD, finalD}},
                  type};
    details.startTick = start;
    details.endTick = end;
    details.isCutscene = outcome == Outcome::CRITICAL && type != FightType::HIT_AND_RUN;
    details.fightDetails = FightDetails{};
    // The fight is entered before the ball is dispersed, so an out-of-bound that follows gets a
    // later id. The list holds its own copy, so the dispersion is written into the list and not
    // into details.
    std::uint32_t id = addInteraction(details);
    if (loserHadBall) {
        Cell dispersion;
        Cell hitter = winnerCells.front();
        std::optional<Cell> blow;
        if (distance(hitter, loserCell) == 1) blow = Cell{loserCell.x - hitter.x, loserCell.y - hitter.y};
        disperse(loserCell, end, dispersion, blow);
        _interactions[id - 1].interactionDetails.fightDetails->ballDispersion = dispersion;
    }

    std::vector<Cell> attackerCells = &winner == &attacker ? winnerCells : std::vector<Cell>{attacker.cell()};
    std::vector<Cell> defenderCells = &winner == &defender ? winnerCells : std::vector<Cell>{defender.cell()};
    attacker.join(id, attackerCells, start, end);
    defender.join(id, defenderCells, start, end);

    attacker.stop(); // it reached the character it was sent after
    if (l.status != Status::OK) loser.stop();
    // Comes after join, since a touchdown begins at the scorer's clock, which is now the end of
    // the fight.
    if (holds(winner) && inScoringZone(winner.character->side, winner.cell())) touchdown(winner, true);
}

// dispersion receives the cell the ball flew to, even if that is taken or off the field; the cell
// where it finally lies goes into the match state. Without a blow the flight is random at each
// step. tick is when the ball comes loose.
std::optional<std::uint32_t> TurnResolver::disperse(Cell from, std::uint32_t tick, Cell& dispersion,
                                                    std::optional<Cell> blow) {
    // The ball flies one to three cells away, mostly the way the blow went; past the edge of the field it
    // goes out and is thrown back in.
    int d = _dice.roll(1, 3);
    dispersion = from;
    for (int i = 0; i < d; ++i) {
        if (blow && _dice.chance(60))
            dispersion = Cell{dispersion.x + blow->x, dispersion.y + blow->y};
        else
            dispersion = neighbours(dispersion)[_dice.roll(0, 5)];
    }
    if (dispersion == from) dispersion = neighbours(from)[_dice.roll(0, 5)];
    _state.ball.holderId.reset();
    _state.ball.status = BallStatus::ON_GROUND;
    if (onField(dispersion) && !_state.at(dispersion)) {
        _state.ball.cell = dispersion;
        _ballAvailable = tick;
        return std::nullopt;
    }
    if (onField(dispersion)) {
        // Landing on a character: it bounces to a free cell next to it.
        Cell ground = scatter(dispersion, 1, 1);
        _state.ball.cell = ground;
        _ballAvailable = tick;
        return std::nullopt;
    }
    InteractionDetails details;
    details.type = InteractionType::OUT_OF_BOUND;
    details.startTick = tick + 2;
    details.endTick = tick + 2 + ticks::REBOUND;
    details.onGroundDetails = BallOnGroundDetails{dispersion, from};
    std::uint32_t id = addInteraction(details);
    _state.ball.cell = throwIn(dispersion, from);
    _ballAvailable = details.endTick;
    return id;
}

// A ball out at (18, 0) returns at (17, 0), or at (16, 0) if someone stands there. The fallback
// serves when no field cell on the way is free.
Cell TurnResolver::throwIn(Cell out, Cell fallback) const {
    // A ball that left the field comes back on the first free cell on the way to the centre.
    for (Cell cell : line(out, Cell{0, 0}))
        if (onField(cell) && !_state.at(cell)) return cell;
    return fallback;
}

// A fall stuns and costs a point but leaves at least 1, so it cannot knock out. The participant is
// recorded and hadBall is read before the ball is dispersed, while the character still counts as
// holder.
void TurnResolver::fall(Actor& actor) {
    MatchCharacter& c = *actor.character;
    c.status = Status::STUN;
    c.hitPoints = std::max(1, c.hitPoints - 1);
    ParticipantDetails p = participant(actor, InteractionRole::ONLY_PARTICIPANT);
    p.status = Status::STUN;
    p.stunDuration = ticks::FALL + 10;
    p.damageTaken = 1;
    InteractionDetails details;
    details.participants = {p};
    details.type = InteractionType::FALL;
    details.startTick = actor.clock;
    details.endTick = actor.clock + ticks::FALL;
    details.fallDetails = FallDetails{};
    bool hadBall = holds(actor);
    std::uint32_t id = addInteraction(details);
    if (hadBall) {
        Cell dispersion;
        disperse(actor.cell(), details.endTick, dispersion);
        _interactions[id - 1].interactionDetails.fallDetails->ballDispersion = dispersion;
    }
    actor.join(id, {actor.cell()}, details.startTick, details.endTick);
    actor.stop();
}

// Half the fire attribute counts, rounded down: with fire 3, one fire element and a roll of 4 the
// result is 4 + 1 + 2 = 7, one short of 8. Success or not, the character keeps its run unless it
// scores.
void TurnResolver::pickup(Actor& actor) {
    MatchCharacter& c = *actor.character;
    int roll = _dice.d20();
    int difficulty = 8;
    int inherent = roll + static_cast<int>(c.attributes.fire) / 2;
    int final = inherent + 2 * actor.order.count(Element::FIRE) + actor.order.count(Element::AIR);
    bool success = final >= difficulty;
    InteractionDetails details;
    details.participants = {participant(actor, InteractionRole::ONLY_PARTICIPANT)};
    details.type = InteractionType::PICKUP;
    details.maneuverTest = ManeuverTest{
        success, outcomeOf(success, roll, std::abs(final - difficulty)), difficulty, {inherent, final}};
    details.startTick = actor.clock;
    details.endTick = actor.clock + ticks::PICKUP;
    details.pickupDetails = PickupDetails{actor.cell()};
    std::uint32_t id = addInteraction(details);
    actor.join(id, {actor.cell()}, details.startTick, details.endTick);
    if (success) {
        _state.ball = Ball{BallStatus::HELD, actor.cell(), c.id};
        if (inScoringZone(c.side, actor.cell())) touchdown(actor, false);
    } else {
        // The ball squirts away from the fumbling hands.
        Cell ground = actor.cell();
        for (int i = _dice.roll(1, 3); i > 0; --i)
            ground = neighbours(ground)[_dice.roll(0, 5)];
        if (ground == actor.cell()) ground = neighbours(ground)[_dice.roll(0, 5)];
        if (!onField(ground)) {
            InteractionDetails out;
            out.type = InteractionType::OUT_OF_BOUND;
            out.startTick = details.endTick + 2;
            out.endTick = out.startTick + ticks::REBOUND;
            out.onGroundDetails = BallOnGroundDetails{ground, actor.cell()};
            addInteraction(out);
            _state.ball = Ball{BallStatus::ON_GROUND, throwIn(ground, actor.cell()), std::nullopt};
            _ballAvailable = out.endTick;
        } else {
            if (_state.at(ground)) ground = scatter(ground, 1, 1);
            std::uint32_t id = 0;
            rebound(actor.cell(), ground, details.endTick + 2, &id);
        }
    }
}

// Records a bounce and lays the ball on the ground, out of reach until the bounce has ended. A
// caller that sends the ball on from there has to set its state after this call, which overwrites
// it.
void TurnResolver::rebound(Cell origin, Cell ground, std::uint32_t start, std::uint32_t* id) {
    InteractionDetails details;
    details.type = InteractionType::REBOUND;
    details.startTick = start;
    details.endTick = start + ticks::REBOUND;
    details.onGroundDetails = BallOnGroundDetails{ground, origin};
    *id = addInteraction(details);
    _state.ball = Ball{BallStatus::ON_GROUND, ground, std::nullopt};
    _ballAvailable = details.endTick;
}

// Plays a throw to its end in one go: the throw, possible interceptions, and the reception or a
// bounce. The pass gets its next interaction last, because that id is not known when the pass is
// entered.
void TurnResolver::pass(Actor& thrower, Actor& receiver) {
    MatchCharacter& t = *thrower.character;
    MatchCharacter& r = *receiver.character;
    Cell from = thrower.cell();
    Cell target = receiver.cell();
    int d = distance(from, target);
    int roll = _dice.d20();
    int difficulty = 3 + d;
    int inherent = roll + static_cast<int>(t.attributes.air);
    // At 10 cells the difficulty is 13. A roll of 6 with air 3 and two air elements makes 13, less
    // 2 for a distance over 8, so 11 fails. At 8 cells the same throw makes 13 against 11.
    int final = inherent + 2 * thrower.order.count(Element::AIR) - (d > 8 ? 2 : 0);
    bool success = final >= difficulty;

    std::uint32_t start = thrower.clock;
    std::uint32_t arrival = start + ticks::PASS + ticks::BALL_PER_CELL * static_cast<std::uint32_t>(d);
    InteractionDetails details;
    details.participants = {participant(thrower, InteractionRole::PASS_THROWER),
                            participant(receiver, InteractionRole::PASS_RECEIVER)};
    details.type = InteractionType::PASS;
    details.maneuverTest = ManeuverTest{
        success, outcomeOf(success, roll, std::abs(final - difficulty)), difficulty, {inherent, final}};
    details.startTick = start;
    details.endTick = start + ticks::PASS;
    details.passDetails =
        PassDetails{10 + static_cast<std::int32_t>(r.attributes.air) + 2 * receiver.order.count(Element::AIR),
                    target, 0, r.id};
    std::uint32_t passId = addInteraction(details);
    thrower.join(passId, {from}, start, start + ticks::PASS);
    _state.ball = Ball{BallStatus::IN_AIR, std::nullopt, std::nullopt};

    std::uint32_t next = 0;
    if (!success) {
        // A wild throw lands off target; past the edge it bounces on the last cell of the field and out.
        Cell landing = target;
        for (int i = _dice.roll(2, 4); i > 0; --i)
            landing = neighbours(landing)[_dice.roll(0, 5)];
        if (onField(landing)) {
            rebound(from, _state.at(landing) ? scatter(landing, 1, 1) : landing, arrival, &next);
        } else {
            Cell edge = target;
            for (Cell cell : line(target, landing))
                if (onField(cell)) edge = cell;
            rebound(from, edge, arrival, &next);
            InteractionDetails out;
            out.type = InteractionType::OUT_OF_BOUND;
            out.startTick = arrival + ticks::REBOUND;
            out.endTick = out.startTick + ticks::REBOUND;
            out.onGroundDetails = BallOnGroundDetails{landing, edge};
            addInteraction(out);
            // Must follow rebound, which has just laid the ball on the edge cell; this replaces it
            // by the thrown-in ball.
            _state.ball = Ball{BallStatus::ON_GROUND, throwIn(landing, edge), std::nullopt};
            _ballAvailable = out.endTick;
        }
        _interactions[passId - 1].interactionDetails.passDetails->nextInteractionId = next;
        return;
    }
    receiver.stop(); // the receiver waits for the ball where it was aimed at
    // Opponents on the ball's way may try to intercept it; a failed try lets the ball fly on.
    std::vector<Cell> way = line(from, target);
    std::set<std::int64_t> tried;
    // Runs over the cells strictly between thrower and receiver, so a pass to a neighbour cannot
    // be intercepted. A catch sets next and ends the loop.
    for (std::size_t i = 1; i + 1 < way.size() && !next; ++i) {
        std::uint32_t tick = start + ticks::PASS + ticks::BALL_PER_CELL * static_cast<std::uint32_t>(i);
        for (Actor& actor : _actors) {
            MatchCharacter& c = *actor.character;
            // An opponent whose clock is past the tick is already busy beyond that moment. One
            // opponent tries once, and two tries are the limit for a pass.
            if (c.side == t.side || !fightable(actor) || tried.contains(c.id) || actor.clock > tick ||
                distance(c.cell, way[i]) > 1 || tried.size() >= 2)
                continue;
            tried.insert(c.id);
            int iroll = _dice.d20();
            int idifficulty = 12 + (c.cell == way[i] ? 0 : 2);
            int iinherent = iroll + static_cast<int>(c.attributes.fire) / 2;
            int ifinal = iinherent + 2 * actor.order.count(Element::FIRE) + actor.order.count(Element::AIR);
            bool caught = ifinal >= idifficulty;
            InteractionDetails interception;
            interception.participants = {participant(actor, InteractionRole::ONLY_PARTICIPANT)};
            interception.type = InteractionType::INTERCEPTION;
            interception.maneuverTest = ManeuverTest{caught,
                                                     outcomeOf(caught, iroll, std::abs(ifinal - idifficulty)),
                                                     idifficulty,
                                                     {iinherent, ifinal}};
            interception.startTick = tick;
            interception.endTick = tick + ticks::INTERCEPTION;
            interception.isCutscene = caught && interception.maneuverTest->outcome == Outcome::CRITICAL;
            interception.interceptionDetails = InterceptionDetails{from};
            std::uint32_t id = addInteraction(interception);
            actor.join(id, {c.cell}, tick, tick + ticks::INTERCEPTION);
            // An opponent that misses keeps its run and goes on after the attempt.
            if (caught) {
                _state.ball = Ball{BallStatus::HELD, c.cell, c.id};
                actor.stop();
                next = id;
                if (inScoringZone(c.side, c.cell)) touchdown(actor, false);
                break;
            }
        }
    }
    if (!next) {
        // A receiver that is still busy when the ball arrives starts the reception later.
        std::uint32_t rstart = std::max(arrival, receiver.clock);
        int rroll = _dice.d20();
        int rdifficulty = 6 + d / 2;
        int rinherent = rroll + static_cast<int>(r.attributes.air);
        int rfinal = rinherent + 2 * receiver.order.count(Element::AIR);
        bool caught = rfinal >= rdifficulty;
        Outcome outcome = outcomeOf(caught, rroll, std::abs(rfinal - rdifficulty));
        InteractionDetails reception;
        ParticipantDetails p = participant(receiver, InteractionRole::ONLY_PARTICIPANT);
        // A drop hurts on a natural 1 or when it misses by 10 or more; an ordinary drop leaves the
        // receiver unhurt.
        if (!caught && outcome == Outcome::CRITICAL) {
            // The ball strikes the receiver.
            r.hitPoints = std::max(1, r.hitPoints - 1);
            r.status = Status::STUN;
            p.status = Status::STUN;
            p.damageTaken = 1;
            p.stunDuration = 20;
        }
        reception.participants = {p};
        reception.type = InteractionType::RECEPTION;
        reception.maneuverTest = ManeuverTest{caught, outcome, rdifficulty, {rinherent, rfinal}};
        reception.startTick = rstart;
        reception.endTick = rstart + ticks::RECEPTION;
        reception.receptionDetails = ReceptionDetails{from, std::nullopt};
        next = addInteraction(reception);
        receiver.join(next, {target}, rstart, reception.endTick);
        if (caught) {
            _state.ball = Ball{BallStatus::HELD, target, r.id};
            if (inScoringZone(r.side, target)) touchdown(receiver, false);
        } else {
            std::uint32_t after = 0;
            rebound(target, scatter(target, 1, 1), reception.endTick + 3, &after);
            _interactions[next - 1].interactionDetails.receptionDetails->nextInteractionId = after;
        }
    }
    _interactions[passId - 1].interactionDetails.passDetails->nextInteractionId = next;
}

// duringRun tells a run into the scoring zone from a ball won while standing in it. The first
// touchdown of a turn counts: later calls return at once, and stopping the actors ends the turn's
// movement.
void TurnResolver::touchdown(Actor& scorer, bool duringRun) {
    if (_scoredBy) return;
    InteractionDetails details;
    details.participants = {participant(scorer, InteractionRole::ONLY_PARTICIPANT)};
    details.participants[0].hasBall = true;
    details.type = InteractionType::TOUCHDOWN;
    details.startTick = scorer.clock;
    details.endTick = scorer.clock + ticks::TOUCHDOWN;
    details.isCutscene = true;
    details.touchdownDetails = TouchdownDetails{duringRun, std::nullopt};
    std::uint32_t id = addInteraction(details);
    scorer.join(id, {scorer.cell()}, details.startTick, details.endTick);
    _scoredBy = scorer.character->side;
    for (Actor& actor : _actors)
        actor.stop();
}

// Makes an actor for each character on the field, also for one without an order, because the
// playback needs a track for it.
Scenario TurnResolver::resolve(const std::vector<Order>& left, const std::vector<Order>& right,
                               std::optional<Side> concedes) {
    Scenario scenario;
    scenario.turn = _state.turn;
    for (MatchCharacter& c : _state.characters) {
        if (!c.onField) continue;
        Actor actor;
        actor.character = &c;
        actor.order.brellumerId = c.id;
        // Orders are matched by id across both sides, and a later match would replace an earlier
        // one. With a conceded touchdown the orders are dropped and nobody moves.
        for (const auto* orders : {&left, &right})
            for (const Order& order : *orders)
                if (order.brellumerId == c.id && !concedes) actor.order = order;
        _actors.push_back(std::move(actor));
    }
    if (concedes) {
        InteractionDetails details;
        details.type = InteractionType::CONCEDED_TOUCHDOWN;
        details.startTick = 2;
        details.endTick = 2 + ticks::CONCEDED_TOUCHDOWN;
        details.touchdownDetails = TouchdownDetails{std::nullopt, *concedes};
        addInteraction(details);
        _scoredBy = opposite(*concedes);
    } else {
        castClassOrders();
        for (Actor& actor : _actors)
            plan(actor);
        // The earliest clock goes first, which keeps events close to their order in time. With
        // clocks 12, 8 and 8 the second character moves, as a tie goes to the earlier in the list.
        while (!_scoredBy) {
            Actor* next = nullptr;
            for (Actor& actor : _actors)
                if (actor.active && (!next || actor.clock < next->clock)) next = &actor;
            if (!next) break;
            advance(*next);
        }
    }

    // The turn ends two ticks after the last recorded run or interaction, so no track or event
    // reaches past it. Open segments are not in items yet and are read directly.
    std::uint32_t end = 1;
    for (const Actor& actor : _actors)
        end = std::max(end, actor.segment ? actor.segment->endTick : actor.clock);
    for (const InteractionEntry& entry : _interactions)
        end = std::max(end, entry.interactionDetails.endTick);
    scenario.turnEndTick = end + 2;
    for (Actor& actor : _actors) {
        actor.closeSegment();
        if (actor.items.empty())
            actor.items.push_back(TrackItem{
                TrackItemType::MOVEMENT, MovementSequence{{actor.cell()}, 0, scenario.turnEndTick}, {}});
        scenario.brellumerTracks.push_back(
            BrellumerTrack{actor.character->id, actor.order, std::move(actor.items), actor.movementTest});
    }
    // Hit points taken at the end of the turn by class orders.
    for (ClassOrderInformation& info : _classOrders)
        for (ClassOrderTarget& target : info.target)
            if (target.postResolutionHitPointsDelta) {
                // Applied after the tracks are closed, so this loss can knock out but has no part
                // in the turn's events. A WOUNDED status is kept and not replaced by KO.
                MatchCharacter* c = _state.find(target.brellumerId);
                c->hitPoints = std::max(0, c->hitPoints + *target.postResolutionHitPointsDelta);
                if (c->hitPoints == 0 && c->status != Status::WOUNDED) {
                    c->status = Status::KO;
                    c->knockedOutTurn = _state.turn;
                }
            }
    scenario.interaction = std::move(_interactions);
    scenario.classOrder = std::move(_classOrders);
    return scenario;
}

} // namespace

Referee::Referee(MatchState& state, std::uint64_t seed, Rules rules)
    : _state(state)
    , _rules(rules)
    , _dice(seed) {}

// Clears the field and the ball for a new placement. A character that was stunned or knocked out
// is OK again, while a wounded one stays so until a period ends.
void Referee::beginPlacement(Side receiving) {
    _state.phase = Phase::PLACEMENT;
    _state.receivingSide = receiving;
    for (MatchCharacter& c : _state.characters) {
        c.onField = false;
        if (c.status != Status::WOUNDED) c.status = Status::OK;
    }
    _state.ball = Ball{};
}

// Judges entries one by one: a refused one is reported and skipped, and the others still take
// effect. A zone takes one character, counting those placed by earlier calls.
std::vector<Refusal> Referee::place(Side side, const std::vector<PlacementEntry>& entries) {
    std::vector<Refusal> refusals;
    std::vector<Zone> zones = placementZones(side);
    std::set<int> taken;
    for (const MatchCharacter& c : _state.characters)
        if (c.onField && c.side == side)
            for (const Zone& zone : zones)
                if (std::find(zone.cells.begin(), zone.cells.end(), c.cell) != zone.cells.end())
                    taken.insert(static_cast<int>(zone.type));
    for (const PlacementEntry& entry : entries) {
        MatchCharacter* c = _state.find(entry.id);
        if (!c || c->side != side) {
            refusals.push_back({"placement of character " + std::to_string(entry.id) + " of another club"});
            continue;
        }
        if (c->status == Status::WOUNDED || c->onField) {
            refusals.push_back({"character " + std::to_string(entry.id) + " cannot be placed"});
            continue;
        }
        auto zone = std::find_if(zones.begin(), zones.end(), [&](const Zone& z) {
            return std::find(z.cells.begin(), z.cells.end(), entry.cell) != z.cells.end();
        });
        if (zone == zones.end() || taken.contains(static_cast<int>(zone->type))) {
            refusals.push_back({"cell (" + std::to_string(entry.cell.x) + ", " +
                                std::to_string(entry.cell.y) + ") is in no free zone of the club"});
            continue;
        }
        taken.insert(static_cast<int>(zone->type));
        c->onField = true;
        c->cell = entry.cell;
    }
    return refusals;
}

// Puts the next character that is neither wounded nor on the field into each empty zone, as far as
// they last. The used set is needed because onField is not set until place runs at the end.
void Referee::fillPlacement(Side side) {
    std::vector<PlacementEntry> entries;
    std::vector<Zone> zones = placementZones(side);
    std::set<std::int64_t> used;
    for (const Zone& zone : zones) {
        bool occupied = false;
        for (Cell cell : zone.cells)
            if (const MatchCharacter* c = _state.at(cell); c && c->side == side) occupied = true;
        if (occupied) continue;
        for (const MatchCharacter& c : _state.characters)
            if (c.side == side && !c.onField && c.status != Status::WOUNDED && !used.contains(c.id)) {
                used.insert(c.id);
                entries.push_back({c.id, zone.defaultCell});
                break;
            }
    }
    place(side, entries);
}

// Gives the ball to the receiving side's character in its first zone, otherwise to its first one
// on the field. With nobody there the ball lies in the centre.
void Referee::kickOff() {
    Side receiving = _state.receivingSide.value_or(Side::LEFT);
    std::vector<Zone> zones = placementZones(receiving);
    const MatchCharacter* holder = nullptr;
    for (Cell cell : zones.front().cells)
        if (const MatchCharacter* c = _state.at(cell); c && c->side == receiving) holder = c;
    if (!holder && !_state.onField(receiving).empty()) holder = _state.onField(receiving).front();
    if (holder)
        _state.ball = Ball{BallStatus::HELD, holder->cell, holder->id};
    else
        _state.ball = Ball{BallStatus::ON_GROUND, Cell{0, 0}, std::nullopt};
    _state.receivingSide.reset();
    _state.phase = Phase::ORDERS;
}

// Shortens orders to the accepted ones and returns a reason for each refused one. The match state
// is not touched; a class order use is taken off when the turn is resolved.
std::vector<Refusal> Referee::validate(Side side, std::vector<Order>& orders) const {
    std::vector<Refusal> refusals;
    std::vector<Order> kept;
    bool classOrderGiven = false;
    std::set<std::int64_t> seen;
    for (Order& order : orders) {
        const MatchCharacter* c = _state.find(order.brellumerId);
        std::string who = "character " + std::to_string(order.brellumerId);
        auto refuse = [&](const std::string& why) {
            refusals.push_back({"order for " + who + " refused: " + why});
        };
        if (!c || c->side != side) {
            refuse("not a character of the club");
            continue;
        }
        if (!c->onField || c->status != Status::OK) {
            refuse("not able to act");
            continue;
        }
        // Ids are noted on acceptance, so after a refused order another one for the same character
        // can still pass.
        if (seen.contains(c->id)) {
            refuse("second order for the character");
            continue;
        }
        if (order.classOrder) {
            bool maskOk = c->brellumerClass != BrellumerClass::ORVANE ||
                          (order.orvaneMask && *order.orvaneMask != c->orvaneMask);
            if (classOrderGiven || c->classOrderUses == 0 || !maskOk) {
                refuse("class order not available");
                continue;
            }
            classOrderGiven = true;
            order.elements.clear();
            order.targetCell.reset();
            order.targetBrellumer.reset();
            order.passTargetId.reset();
            seen.insert(c->id);
            kept.push_back(order);
            continue;
        }
        if (order.elements.size() != 3 ||
            !std::all_of(order.elements.begin(), order.elements.end(), isElement)) {
            refuse("an order needs three elements");
            continue;
        }
        // A character as target has precedence over a cell. It may be a team-mate, who is followed
        // but not fought.
        if (order.targetBrellumer) {
            const MatchCharacter* target = _state.find(*order.targetBrellumer);
            if (!target || !target->onField || target->id == c->id) {
                refuse("no such target");
                continue;
            }
            order.targetCell.reset();
        } else if (!order.targetCell || !onField(*order.targetCell)) {
            refuse("no target cell on the field");
            continue;
        }
        if (order.passTargetId) {
            const MatchCharacter* receiver = _state.find(*order.passTargetId);
            if (!receiver || receiver->side != side || receiver->id == c->id ||
                order.count(Element::AIR) == 0) {
                refuse("no such pass");
                continue;
            }
        }
        seen.insert(c->id);
        kept.push_back(order);
    }
    orders = std::move(kept);
    return refusals;
}

Scenario Referee::resolve(const std::vector<Order>& left, const std::vector<Order>& right,
                          std::optional<Side> concedes) {
    if (_state.phase != Phase::ORDERS) throw std::logic_error("resolve outside an orders phase");
    TurnResolver resolver(_state, _rules, _dice);
    Scenario scenario = resolver.resolve(left, right, concedes);

    const StadiumRules stadium = _rules.forStadium(_state.stadium);
    auto t = static_cast<std::int32_t>(_state.turn);
    std::int32_t m = stadium.matchTurnDuration;
    std::int32_t p = stadium.periodTurnDuration;
    // With 13 turns and periods of 6, turn 12 is the last but one and also ends a period; the
    // match end is tested first and wins. With 10 turns, turn 6 announces min(6, 10 - 6) = 4
    // turns. The turn number is read before endOfTurn raises it.
    if (t == m - 1)
        scenario.periodInformations = PeriodInformations{PeriodStatus::PRE_MATCH_END, 1};
    else if (t % p == 0 && t < m)
        // The period just played is over: the screen announces how long the next one lasts.
        scenario.periodInformations =
            PeriodInformations{PeriodStatus::HALF_TIME, static_cast<std::uint32_t>(std::min(p, m - t))};
    else if ((t + 1) % p == 0 && t + 1 < m)
        scenario.periodInformations = PeriodInformations{PeriodStatus::PRE_HALF_TIME, 1};

    std::optional<Side> scored = resolver.scoredBy();
    endOfTurn(scored.has_value(), scored ? std::optional<Side>(opposite(*scored)) : std::nullopt);
    if (scored) (*scored == Side::LEFT ? _state.leftScore : _state.rightScore) += 1;
    return scenario;
}

// Settles statuses before the ball, and both before the phase changes, because beginPlacement
// clears the field and resets the ball.
void Referee::endOfTurn(bool touchdown, std::optional<Side> scoredAgainst) {
    for (MatchCharacter& c : _state.characters) {
        if (!c.onField) continue;
        if (c.status == Status::WOUNDED) {
            c.onField = false;
            continue;
        }
        if (c.status == Status::STUN) c.status = Status::OK;
        // A character knocked out in turn 4 fails this test at the end of turn 4 and passes it at
        // the end of turn 5, so it misses one full turn unless a new placement gets it up sooner.
        if (c.status == Status::KO && c.knockedOutTurn < _state.turn) {
            c.hitPoints = std::max<std::int32_t>(c.hitPoints, 1);
            c.status = Status::OK;
        }
        if (c.status == Status::OK)
            c.hitPoints = std::min<std::int32_t>(c.attributes.maxHitPoints,
                                                 c.hitPoints + c.attributes.hitPointRegenRate);
    }
    if (_state.ball.holderId) {
        const MatchCharacter* holder = _state.find(*_state.ball.holderId);
        if (!holder || !holder->onField || holder->status != Status::OK) {
            _state.ball.holderId.reset();
            _state.ball.status = BallStatus::ON_GROUND;
        } else {
            // Runs move the holder and not the ball, so the ball's cell is brought up to date
            // here.
            _state.ball.cell = holder->cell;
        }
    }

    const StadiumRules stadium = _rules.forStadium(_state.stadium);
    auto t = static_cast<std::int32_t>(_state.turn);
    if (t >= stadium.matchTurnDuration) {
        _state.phase = Phase::ENDED;
        return;
    }
    _state.turn += 1;
    // A period's end is tested before a touchdown: the kick-off then goes by periodKickoff,
    // whoever scored.
    if (t % stadium.periodTurnDuration == 0) {
        _state.period += 1;
        // Healing comes before beginPlacement, which would leave the wounded unable to be placed.
        for (MatchCharacter& c : _state.characters)
            if (c.status == Status::WOUNDED || c.status == Status::KO) {
                c.status = Status::OK;
                c.hitPoints = static_cast<std::int32_t>(c.attributes.maxHitPoints);
            }
        _state.periodKickoff = opposite(_state.periodKickoff);
        beginPlacement(_state.periodKickoff);
    } else if (touchdown) {
        beginPlacement(*scoredAgainst);
    } else {
        _state.phase = Phase::ORDERS;
    }
}

// The match ends at once, and the scores stay as they are.
void Referee::surrender(Side side) {
    _state.gaveUp = side;
    _state.phase = Phase::ENDED;
}

} // namespace brellum::standin::referee
