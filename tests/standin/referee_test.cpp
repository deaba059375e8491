// The referee's rules on small, hand-made fields.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "standin/referee/clubs.h"
#include "standin/referee/linking.h"
#include "standin/referee/referee.h"

using namespace brellum::standin::referee;

namespace {

// Ids run on from the first id given to readyClub, 1001 on the left and 2001 on the right. Tests
// that need a third or fourth character write 1003 or 1004.
constexpr std::int64_t L1 = 1001, L2 = 1002, R1 = 2001, R2 = 2002;

/// Two clubs with only the named characters on the field, in an orders phase.
struct Field {
    // Must stay declared before the referee: members are built in this order, and the referee is
    // given this state and works on it. Tests read the results of a turn here.
    MatchState state;
    Referee referee;

    explicit Field(std::uint64_t seed = 42)
        : referee(state, seed) {
        state.stadium = Stadium::FARMSTEAD;
        // Both clubs are complete from the start, but a character takes part only after put()
        // places it.
        state.characters = matchCharacters(readyClub(0, 1001, "L"), Side::LEFT, 1);
        for (MatchCharacter& c : matchCharacters(readyClub(1, 2001, "R"), Side::RIGHT, 1))
            state.characters.push_back(c);
        // Set by hand, so that a test can give orders at once, without placement and kick-off.
        state.phase = Phase::ORDERS;
    }
    // The id must belong to one of the two clubs, as the character found is used directly. Nothing
    // checks the cell or whether another character stands there.
    void put(std::int64_t id, Cell cell) {
        MatchCharacter* c = state.find(id);
        c->onField = true;
        c->cell = cell;
    }
    // The ball copies the holder's cell at this moment, so put() has to come first.
    void give(std::int64_t id) { state.ball = Ball{BallStatus::HELD, state.find(id)->cell, id}; }
    std::vector<std::int64_t> onField() const {
        std::vector<std::int64_t> ids;
        for (const MatchCharacter& c : state.characters)
            if (c.onField) ids.push_back(c.id);
        return ids;
    }
    // Runs a turn as a player's orders would: validate, resolve, then check the links. The lists
    // are taken by value because validate removes the orders it refuses, and any refusal fails the
    // test.
    Scenario resolve(std::vector<Order> left, std::vector<Order> right = {}) {
        EXPECT_TRUE(referee.validate(Side::LEFT, left).empty());
        EXPECT_TRUE(referee.validate(Side::RIGHT, right).empty());
        // Taken before the turn is resolved, since resolving changes the state and the check wants
        // the field as it was.
        std::vector<std::int64_t> ids = onField();
        Scenario scenario = referee.resolve(left, right);
        std::vector<std::string> faults = linkingFaults(scenario, ids);
        EXPECT_TRUE(faults.empty()) << faults.front();
        return scenario;
    }
};

// Gives a pointer into the scenario, valid only while that scenario lives, or null when no
// interaction has the type.
const InteractionEntry* first(const Scenario& scenario, InteractionType type) {
    for (const InteractionEntry& entry : scenario.interaction)
        if (entry.interactionDetails.type == type) return &entry;
    return nullptr;
}

// The three WATER used by default allow 9 cells without a test and 11 at most, so short moves in
// these tests do not depend on chance.
Order move(std::int64_t id, Cell cell,
           std::vector<Element> elements = {Element::WATER, Element::WATER, Element::WATER}) {
    return Order{id, elements, cell};
}

// Names a target and leaves the destination empty.
Order attack(std::int64_t id, std::int64_t target, std::vector<Element> elements) {
    Order order{id, elements};
    order.targetBrellumer = target;
    return order;
}

} // namespace

TEST(Clubs, TheAutomatonNeverSharesANameWithAPlayersClub) {
    // A shared name reads as "Dagna gets the better of Dagna" in the combat log.
    std::set<std::string> playerNames;
    // Names of all three ready clubs go into one set, because any automaton variant may meet any
    // of them.
    for (int v = 0; v < 3; ++v)
        for (const ClubMember& m : readyClub(v, 1001, "P").members)
            playerNames.insert(m.name);
    for (int v = 0; v < 3; ++v) {
        Club automaton = automatonClub(v, 2001);
        EXPECT_EQ(automaton.name, "Clockwork Club");
        std::set<std::string> names;
        for (const ClubMember& m : automaton.members) {
            EXPECT_FALSE(playerNames.contains(m.name)) << m.name;
            names.insert(m.name);
        }
        // A repeated name would collapse in the set and make it smaller than the club.
        EXPECT_EQ(names.size(), automaton.members.size()) << "variant " << v;
    }
}

TEST(Hex, FieldShapeAndDistances) {
    EXPECT_EQ(fieldCells().size(), 745u);
    for (Cell cell : {Cell{-22, 10}, Cell{12, 10}, Cell{-12, -10}, Cell{22, -10}, Cell{0, 0}})
        EXPECT_TRUE(onField(cell));
    // The first two lie one step past the ends of row 10, which runs from -22 to 12; the last is
    // in a row beyond the edge.
    for (Cell cell : {Cell{-23, 10}, Cell{13, 10}, Cell{0, 11}})
        EXPECT_FALSE(onField(cell));
    // On these slanted axes a step may change both coordinates in opposite directions, so (1, -1)
    // is a neighbour. When both grow the same way the steps add up: 3 + 2 = 5.
    EXPECT_EQ(distance({0, 0}, {1, -1}), 1);
    EXPECT_EQ(distance({0, 0}, {3, 2}), 5);
    // The mirror keeps the row and swaps its ends: x becomes -x - y, here 22 - 10 = 12.
    EXPECT_EQ(mirror({-22, 10}), (Cell{12, 10}));
    // The line includes both ends: the distance is 4, so it has 5 cells.
    std::vector<Cell> way = line({0, 0}, {4, -2});
    ASSERT_EQ(way.size(), 5u);
    for (std::size_t i = 1; i < way.size(); ++i)
        EXPECT_EQ(distance(way[i - 1], way[i]), 1);
}

TEST(Referee, RefusesOrdersThatThePlayerMayNotGive) {
    Field f;
    f.put(L1, {0, 0});
    f.put(L2, {2, 0});
    f.put(R1, {5, 0});
    // The order that must survive. Two refused orders for the same character stand before it in
    // the list, so a refusal must not use up the character's turn.
    Order classOrder{L1};
    classOrder.classOrder = true;
    // Valid by itself, but refused because the side has already given a class order this turn.
    Order secondClassOrder{L2};
    secondClassOrder.classOrder = true;
    Order pass = move(L2, {3, 0});
    pass.passTargetId = L1; // a pass needs an AIR slot
    std::vector<Order> orders = {
        move(R1, {4, 0}),                       // another club's character
        move(1003, {1, 0}),                     // off the field
        Order{L1, {Element::FIRE}, Cell{1, 0}}, // one element
        move(L1, {40, 0}),                      // off the field
        classOrder,
        secondClassOrder,
        pass,
    };
    std::vector<Refusal> refusals = f.referee.validate(Side::LEFT, orders);
    EXPECT_EQ(refusals.size(), 6u);
    // validate edits the list it is given: of seven orders, six become refusals and the one
    // accepted stays.
    ASSERT_EQ(orders.size(), 1u);
    EXPECT_TRUE(orders[0].classOrder);
    EXPECT_EQ(orders[0].brellumerId, L1);
}

TEST(Referee, TheMaskedClassMustChangeItsMask) {
    Field f;
    f.put(1004, {0, 0}); // the left club's fourth character is of the masked class
    Order order{1004};
    order.classOrder = true;
    order.orvaneMask = OrvaneMask::CLASS;
    // validate strips refused orders from its list, so this copy keeps the order itself for the
    // second attempt, where only the mask differs.
    std::vector<Order> same = {order};
    EXPECT_EQ(f.referee.validate(Side::LEFT, same).size(), 1u);
    order.orvaneMask = OrvaneMask::COWARD;
    Scenario scenario = f.resolve({order});
    ASSERT_EQ(scenario.classOrder.size(), 1u);
    EXPECT_EQ(scenario.classOrder[0].orvaneMask, OrvaneMask::COWARD);
    EXPECT_EQ(f.state.find(1004)->orvaneMask, OrvaneMask::COWARD);
    EXPECT_EQ(f.state.find(1004)->classOrderUses, 0u);
}

TEST(Referee, ACarrierReachingTheLineScoresAndTheOtherSideReceives) {
    Field f;
    // Four cells short of the row's last one, well within the 9 safe cells, so the run cannot fail
    // and the touchdown is certain.
    f.put(L1, {lastX(0) - 4, 0});
    f.give(L1);
    f.put(R1, {-10, 5});
    Scenario scenario = f.resolve({move(L1, {lastX(0), 0})});
    const InteractionEntry* touchdown = first(scenario, InteractionType::TOUCHDOWN);
    ASSERT_TRUE(touchdown);
    EXPECT_EQ(touchdown->interactionDetails.participants[0].brellumerId, L1);
    EXPECT_TRUE(touchdown->interactionDetails.participants[0].hasBall);
    EXPECT_EQ(touchdown->interactionDetails.touchdownDetails->touchdownDuringRun, true);
    EXPECT_EQ(f.state.leftScore, 1u);
    // After a touchdown the match goes back to placement instead of waiting for orders, and the
    // side that did not score receives.
    EXPECT_EQ(f.state.phase, Phase::PLACEMENT);
    EXPECT_EQ(f.state.receivingSide, Side::RIGHT);
    EXPECT_EQ(f.state.turn, 2u);
}

TEST(Referee, APassEndsInAReceptionOrARebound) {
    // Several seeds, so that both a catch and a miss are seen; the thrower has no opponent near.
    std::set<InteractionType> ends;
    for (std::uint64_t seed = 1; seed <= 30; ++seed) {
        Field f(seed);
        f.put(L1, {0, 0});
        f.put(L2, {0, 6});
        f.put(R1, {-15, -8});
        f.give(L1);
        // The destination is the thrower's own cell, so only the pass is played; the AIR slots are
        // what permits it.
        Order pass = move(L1, {0, 0}, {Element::AIR, Element::AIR, Element::WATER});
        pass.passTargetId = L2;
        Scenario scenario = f.resolve({pass});
        const InteractionEntry* thrown = first(scenario, InteractionType::PASS);
        ASSERT_TRUE(thrown);
        EXPECT_EQ(thrown->interactionDetails.passDetails->targetId, L2);
        EXPECT_EQ(thrown->interactionDetails.passDetails->ballTarget, (Cell{0, 6}));
        const InteractionEntry* next =
            scenario.find(thrown->interactionDetails.passDetails->nextInteractionId);
        ends.insert(next->interactionDetails.type);
        // A reception may also fail, so the type alone does not mean a catch.
        bool caught = next->interactionDetails.type == InteractionType::RECEPTION &&
                      next->interactionDetails.maneuverTest->success;
        // Checks both ways: a catch gives L2 the ball, and after a miss L2 must not have it. An
        // empty holder compares unequal to any id.
        EXPECT_EQ(f.state.ball.holderId == L2, caught);
    }
    EXPECT_TRUE(ends.contains(InteractionType::RECEPTION));
    EXPECT_TRUE(ends.contains(InteractionType::REBOUND));
}

TEST(Referee, FightsTakeTheirKindFromTheSituation) {
    struct Case {
        bool defenderHasBall;
        bool defenderRuns;
        std::vector<Element> attackerElements;
        FightType expected;
    };
    // Three rows share the same elements, so only the ball and the run tell BRAWL, TACKLE and
    // DODGE apart. Against a defender without the ball, two FIRE turn the brawl into a
    // hit-and-run.
    const Case cases[] = {
        {false, false, {Element::EARTH, Element::EARTH, Element::WATER}, FightType::BRAWL},
        {false, false, {Element::FIRE, Element::FIRE, Element::EARTH}, FightType::HIT_AND_RUN},
        {true, false, {Element::EARTH, Element::EARTH, Element::WATER}, FightType::TACKLE},
        {true, true, {Element::EARTH, Element::EARTH, Element::WATER}, FightType::DODGE},
    };
    for (const Case& c : cases) {
        Field f;
        f.put(L1, {0, 0});
        f.put(R1, {4, 0});
        if (c.defenderHasBall) f.give(R1);
        std::vector<Order> right;
        // Six cells, within the safe distance. Without this order the defender stands still.
        if (c.defenderRuns) right.push_back(move(R1, {4, 6}));
        Scenario scenario = f.resolve({attack(L1, R1, c.attackerElements)}, right);
        const InteractionEntry* fight = first(scenario, InteractionType::FIGHT);
        ASSERT_TRUE(fight) << static_cast<int>(c.expected);
        const InteractionDetails& d = fight->interactionDetails;
        EXPECT_EQ(d.fightTest->type, c.expected);
        // The attacker comes first and the defender second, and the roles FIRST_FIGHTER and
        // SECOND_FIGHTER used below follow that order.
        EXPECT_EQ(d.participants[0].brellumerId, L1);
        EXPECT_EQ(d.participants[1].brellumerId, R1);
        EXPECT_EQ(d.participants[1].hasBall, c.defenderHasBall);
        // The loser of a fight with the ball loses it.
        bool defenderLost = d.fightTest->winner == InteractionRole::FIRST_FIGHTER;
        // The ball scatters exactly when the defender held it and lost, so the check holds
        // whichever side the seed favours.
        EXPECT_EQ(d.fightDetails->ballDispersion.has_value(), c.defenderHasBall && defenderLost);
    }
}

TEST(Referee, RunningPastTheSafeDistanceIsTested) {
    Field f;
    f.put(L1, {0, 0});
    f.put(L2, {0, 5});
    f.put(R1, {-15, -8});
    // Three WATER: 9 safe cells, 11 at most.
    Scenario scenario = f.resolve({move(L1, {11, 0}), move(L2, {5, 5})});
    // The tracks are read by position: L1's is first and L2's second, as in the orders.
    const MovementTest& risky = scenario.brellumerTracks[0].movementTest;
    const MovementTest& safe = scenario.brellumerTracks[1].movementTest;
    EXPECT_GT(risky.difficulty, 0);
    EXPECT_EQ(safe.outcome, Outcome::AUTOMATIC);
    EXPECT_TRUE(safe.success);
    // Holds for either result of the risky run: a fall appears exactly when its test failed.
    EXPECT_EQ(first(scenario, InteractionType::FALL) != nullptr, !risky.success);
    EXPECT_EQ(f.state.find(L2)->cell, (Cell{5, 5}));
}

TEST(Referee, AConcededTouchdownScoresForTheOtherSideAlone) {
    Field f;
    f.put(L1, {0, 0});
    f.put(R1, {4, 0});
    f.give(L1);
    std::vector<std::int64_t> ids = f.onField();
    // Calls the referee directly, because the fixture's resolve() cannot name a conceding side.
    // The ids are therefore taken and the links checked by hand.
    Scenario scenario = f.referee.resolve({move(L1, {8, 0})}, {}, Side::LEFT);
    EXPECT_TRUE(linkingFaults(scenario, ids).empty());
    // Conceding replaces the whole turn: L1's order is not played, so its cell below is still (0,
    // 0) and not (8, 0).
    ASSERT_EQ(scenario.interaction.size(), 1u);
    EXPECT_EQ(scenario.interaction[0].interactionDetails.type, InteractionType::CONCEDED_TOUCHDOWN);
    EXPECT_EQ(scenario.interaction[0].interactionDetails.touchdownDetails->wasConceded, Side::LEFT);
    EXPECT_EQ(f.state.rightScore, 1u);
    EXPECT_EQ(f.state.find(L1)->cell, (Cell{0, 0}));
    // The side that conceded receives next, as after any touchdown scored against it.
    EXPECT_EQ(f.state.receivingSide, Side::LEFT);
}

TEST(Referee, PeriodsAndTheEndFollowTheStadium) {
    Field f; // 16 turns, periods of 8
    f.put(L1, {0, 0});
    f.put(R1, {4, 0});
    std::vector<std::optional<PeriodInformations>> seen;
    // Plays the match without orders. Whenever the phase is placement, both sides must be filled
    // and the ball kicked off before the next turn can be resolved.
    while (f.state.phase != Phase::ENDED) {
        if (f.state.phase == Phase::PLACEMENT) {
            f.referee.fillPlacement(Side::LEFT);
            f.referee.fillPlacement(Side::RIGHT);
            f.referee.kickOff();
        }
        seen.push_back(f.referee.resolve({}, {}).periodInformations);
    }
    ASSERT_EQ(seen.size(), 16u);
    // Index 6 is turn 7, the last but one of the first period, and index 14 is turn 15 of 16.
    EXPECT_EQ(seen[6]->status, PeriodStatus::PRE_HALF_TIME);
    EXPECT_EQ(seen[7]->status, PeriodStatus::HALF_TIME);
    EXPECT_EQ(seen[14]->status, PeriodStatus::PRE_MATCH_END);
    // Each screen counts the turns still to play in its period: at half time, the whole second half.
    EXPECT_EQ(seen[6]->remainingPeriodTurns, 1u);
    // The count already belongs to the period about to start, while turn 7 still counts its own: 8
    // - 7 = 1.
    EXPECT_EQ(seen[7]->remainingPeriodTurns, 8u);
    EXPECT_EQ(seen[14]->remainingPeriodTurns, 1u);
    EXPECT_FALSE(seen[15]);
    // No other turn carries period information, so the three checked above are the only ones.
    EXPECT_EQ(std::count_if(seen.begin(), seen.end(), [](auto& p) { return p.has_value(); }), 3);
    EXPECT_EQ(f.state.period, 2u);
}

TEST(Referee, PlacementKeepsToTheSidesZones) {
    Field f;
    // Names the receiving side, which has the ball after the kick-off.
    f.referee.beginPlacement(Side::RIGHT);
    std::vector<Zone> zones = placementZones(Side::LEFT);
    // Only L1's placement is accepted, and the refused ones do not undo it.
    std::vector<Refusal> refusals = f.referee.place(
        Side::LEFT,
        {{L1, zones[0].defaultCell}, {L2, zones[0].cells[1]}, {R1, zones[1].defaultCell}, {1003, {0, 0}}});
    EXPECT_EQ(refusals.size(), 3u); // same zone twice, the other club's character, outside every zone
    f.referee.fillPlacement(Side::RIGHT);
    f.referee.kickOff();
    // The left side was not filled, and the kick-off does not complete it: one character stays
    // against five.
    EXPECT_EQ(f.state.onField(Side::LEFT).size(), 1u);
    EXPECT_EQ(f.state.onField(Side::RIGHT).size(), 5u);
    ASSERT_TRUE(f.state.ball.holderId);
    const MatchCharacter* holder = f.state.find(*f.state.ball.holderId);
    EXPECT_EQ(holder->side, Side::RIGHT);
    // The ball goes to the receiver on the default cell of its side's first zone.
    EXPECT_EQ(holder->cell, placementZones(Side::RIGHT)[0].defaultCell);
    EXPECT_EQ(f.state.phase, Phase::ORDERS);
}
