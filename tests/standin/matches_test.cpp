// Whole matches between two automatic sides: they end, keep the linking rules, and between them show
// every kind of interaction and fight.
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include "standin/referee/linking.h"
#include "standin/referee/simulation.h"

using namespace brellum::standin::referee;

namespace {

// The linking check needs the characters that were on the field when the turn began, so callers
// pass the state before the turn.
std::vector<std::int64_t> onFieldIds(const MatchState& state) {
    std::vector<std::int64_t> ids;
    for (const MatchCharacter& c : state.characters)
        if (c.onField) ids.push_back(c.id);
    return ids;
}

// Gives a reference into the scenario, so that a caller can break the entry in place. An unknown
// id throws, which stops the test instead of changing nothing.
InteractionDetails& byId(Scenario& s, std::uint32_t id) {
    for (InteractionEntry& e : s.interaction)
        if (e.interactionId == id) return e.interactionDetails;
    throw std::logic_error("no such interaction");
}

// Finds the first interaction that carries pass details, whatever its type says, and gives a
// reference into the scenario.
InteractionDetails& pass(Scenario& s) {
    for (InteractionEntry& e : s.interaction)
        if (e.interactionDetails.passDetails) return e.interactionDetails;
    throw std::logic_error("no pass");
}

} // namespace

TEST(Matches, TwoHundredSeededMatchesEndSoundAndShowEveryInteraction) {
    // These collect over all the seeds and are checked after the loop, since a single match need
    // not show every kind.
    std::set<InteractionType> types;
    std::set<FightType> fights;
    std::set<Status> statuses;
    bool classOrders = false, failedInterception = false, droppedReception = false, dodgeRun = false;
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
        PlayedMatch match = playMatch(seed);
        // A failure below names its seed, and playMatch with that seed plays the same match again.
        SCOPED_TRACE("seed " + std::to_string(seed));
        ASSERT_EQ(match.final.phase, Phase::ENDED);
        const StadiumRules& rules = stadiumRules(match.stadium);
        EXPECT_EQ(match.turns.size(), static_cast<std::size_t>(rules.matchTurnDuration));
        // The score is counted again from the interactions alone, to be compared with the
        // referee's own at the end of the match.
        std::uint32_t left = 0, right = 0;
        for (const PlayedTurn& turn : match.turns) {
            std::vector<std::string> faults = linkingFaults(turn.scenario, onFieldIds(turn.before));
            // The message is built only when the check fails, so front() is not called on an empty
            // list.
            ASSERT_TRUE(faults.empty()) << "turn " << turn.scenario.turn << ": " << faults.front();
            // A turn starts with the ball settled: a flight or a ball out of bounds must be
            // resolved within the turn that caused it.
            ASSERT_NE(turn.before.ball.status, BallStatus::IN_AIR);
            ASSERT_NE(turn.before.ball.status, BallStatus::OUT_OF_BOUNDS);
            classOrders |= !turn.scenario.classOrder.empty();
            for (const InteractionEntry& entry : turn.scenario.interaction) {
                const InteractionDetails& d = entry.interactionDetails;
                types.insert(d.type);
                if (d.type == InteractionType::FIGHT) {
                    fights.insert(d.fightTest->type);
                    // && binds tighter than |=, so the flag is set only by a dodge that the second
                    // fighter wins, and once set it stays.
                    dodgeRun |= d.fightTest->type == FightType::DODGE &&
                                d.fightTest->winner == InteractionRole::SECOND_FIGHTER;
                }
                // The scorer is the first participant. Its side is looked up in the state before
                // the turn, and the choice between left and right yields the counter itself, which
                // ++ then raises.
                if (d.type == InteractionType::TOUCHDOWN)
                    ++(turn.before.find(d.participants[0].brellumerId)->side == Side::LEFT ? left : right);
                // Here the details name the side that gave up the touchdown, so the point goes to
                // the other one: LEFT conceding raises right.
                if (d.type == InteractionType::CONCEDED_TOUCHDOWN)
                    ++(d.touchdownDetails->wasConceded == Side::LEFT ? right : left);
                // The type is tested first, so the maneuver test is read only for an interception.
                failedInterception |= d.type == InteractionType::INTERCEPTION && !d.maneuverTest->success;
                // A reception that leads on to another interaction did not keep the ball.
                droppedReception |= d.receptionDetails && d.receptionDetails->nextInteractionId.has_value();
                // A status is optional, and participants without one add nothing to the set.
                for (const ParticipantDetails& p : d.participants)
                    if (p.status) statuses.insert(*p.status);
            }
        }
        EXPECT_EQ(left, match.final.leftScore);
        EXPECT_EQ(right, match.final.rightScore);
    }
    for (InteractionType type :
         {InteractionType::FALL, InteractionType::PICKUP, InteractionType::TOUCHDOWN,
          InteractionType::REBOUND, InteractionType::RECEPTION, InteractionType::INTERCEPTION,
          InteractionType::OUT_OF_BOUND, InteractionType::CONCEDED_TOUCHDOWN, InteractionType::FIGHT,
          InteractionType::PASS})
        EXPECT_TRUE(types.contains(type)) << "no interaction of type " << static_cast<int>(type);
    for (FightType type : {FightType::BRAWL, FightType::HIT_AND_RUN, FightType::TACKLE, FightType::DODGE})
        EXPECT_TRUE(fights.contains(type)) << "no fight of type " << static_cast<int>(type);
    for (Status status : {Status::OK, Status::STUN, Status::KO, Status::WOUNDED})
        EXPECT_TRUE(statuses.contains(status))
            << "no participant left with status " << static_cast<int>(status);
    EXPECT_TRUE(classOrders);
    EXPECT_TRUE(failedInterception);
    EXPECT_TRUE(droppedReception);
    EXPECT_TRUE(dodgeRun);
}

// Compares two runs of one seed turn by turn, for a small and a large seed. The referee's chance
// must therefore come from the seed alone, not from the clock or from state kept between matches.
TEST(Matches, TheSameSeedGivesTheSameMatch) {
    for (std::uint64_t seed : {7ULL, 123456789ULL}) {
        PlayedMatch a = playMatch(seed);
        PlayedMatch b = playMatch(seed);
        // This must stop the test on a difference, because the loop below uses the length of a to
        // index b.
        ASSERT_EQ(a.turns.size(), b.turns.size());
        for (std::size_t i = 0; i < a.turns.size(); ++i)
            EXPECT_EQ(a.turns[i].scenario, b.turns[i].scenario) << "turn " << i + 1;
        EXPECT_EQ(a.final.leftScore, b.final.leftScore);
    }
    // Different seeds play different matches.
    EXPECT_NE(playMatch(1).turns[0].scenario, playMatch(2).turns[0].scenario);
}

// A short match for the journeys: every stadium plays the number of turns asked, its periods share
// them, and the last turn announces the end.
TEST(Matches, AShortMatchPlaysTheTurnsAskedInItsStadiumsPeriods) {
    for (int turns : {1, 4, 7}) {
        Rules rules;
        rules.matchTurns = turns;
        for (std::uint64_t seed = 1; seed <= 9; ++seed) {
            const PlayedMatch match = playMatch(seed, rules);
            // These are the stadium's rules after the asked number of turns is applied; the next
            // line takes the unchanged ones to compare with.
            const StadiumRules stadium = rules.forStadium(match.stadium);
            const int own = periodCount(stadiumRules(match.stadium));
            EXPECT_LE(periodCount(stadium), own) << "no more periods than the stadium's own";
            ASSERT_EQ(match.turns.size(), static_cast<std::size_t>(turns)) << "seed " << seed;
            // Periods count from 1, and the division rounds down. With periods of 4 turns, a match
            // of 7 would end in period 6 / 4 + 1 = 2, and one of 4 in period 3 / 4 + 1 = 1.
            EXPECT_EQ(match.final.period,
                      static_cast<std::uint32_t>((turns - 1) / stadium.periodTurnDuration + 1))
                << "seed " << seed << ", " << turns << " turns";
            // A match of one turn has no turn before its last, and turns - 2 would be negative.
            if (turns > 1) {
                // Turns are indexed from 0, so in a match of 4 this is index 2, the third turn.
                const auto& last =
                    match.turns[static_cast<std::size_t>(turns - 2)].scenario.periodInformations;
                ASSERT_TRUE(last) << "the turn before the last announces the end";
                EXPECT_EQ(last->status, PeriodStatus::PRE_MATCH_END);
            }
        }
    }
}

TEST(Matches, TheLinkingCheckFindsBrokenScenarios) {
    // A turn with a pass that a reception ends, taken from a seeded match.
    std::optional<PlayedTurn> found;
    // Once a turn is found no further seed is played. The loops inside still run through the rest
    // of that match, so the condition tests found again to keep the first hit. The turn is copied,
    // because the match is gone when its loop ends.
    for (std::uint64_t seed = 1; seed <= 50 && !found; ++seed)
        for (const PlayedTurn& turn : playMatch(seed).turns)
            for (const InteractionEntry& e : turn.scenario.interaction)
                if (e.interactionDetails.passDetails && !found &&
                    turn.scenario.find(e.interactionDetails.passDetails->nextInteractionId)
                            ->interactionDetails.type == InteractionType::RECEPTION)
                    found = turn;
    ASSERT_TRUE(found);
    std::vector<std::int64_t> ids = onFieldIds(found->before);
    // The scenario must be sound before it is broken; otherwise the faults found below would prove
    // nothing about the breaks.
    ASSERT_TRUE(linkingFaults(found->scenario, ids).empty());
    using Break = void (*)(Scenario&);
    // Each entry damages one link or value of a scenario that was sound. The lambdas capture
    // nothing, which lets them convert to plain function pointers.
    const Break breaks[] = {
        [](Scenario& s) { // the pass ends with a failed interception
            // Follows the pass to the reception it leads to and rewrites that entry in place, so
            // the pass still points to an existing id and only the kind of ending is wrong.
            InteractionDetails& next = byId(s, pass(s).passDetails->nextInteractionId);
            next.type = InteractionType::INTERCEPTION;
            next.receptionDetails.reset();
            next.interceptionDetails = InterceptionDetails{};
            next.maneuverTest->success = false;
        },
        [](Scenario& s) { pass(s).passDetails->nextInteractionId = 999; },
        [](Scenario& s) { pass(s).passDetails->targetId = -1; },
        [](Scenario& s) { pass(s).maneuverTest.reset(); },
        [](Scenario& s) { s.brellumerTracks.pop_back(); },
        [](Scenario& s) {
            s.brellumerTracks[0].item[0].movement.positions.push_back(Cell{30, 0});
        },
        [](Scenario& s) {
            // Every track item that refers to an interaction now points to 999, the same id that
            // the broken pass uses as one no entry has.
            for (BrellumerTrack& t : s.brellumerTracks)
                for (TrackItem& item : t.item)
                    if (item.type == TrackItemType::INTERACTION) item.interactionId = 999;
        },
        [](Scenario& s) { s.turnEndTick = 1; },
    };
    for (Break broken : breaks) {
        // Each break gets a fresh copy, so that a fault from one cannot hide that another goes
        // unnoticed. The test asks for some fault, not for a particular one.
        Scenario scenario = found->scenario;
        broken(scenario);
        EXPECT_FALSE(linkingFaults(scenario, ids).empty());
    }
}
