// Whole matches between two automatic sides: they end, keep the linking rules, and between them show
// every kind of interaction and fight.
#include <gtest/gtest.h>

#include <set>

#include "standin/referee/linking.h"
#include "standin/referee/simulation.h"

using namespace brellum::standin::referee;

namespace {

std::vector<std::int64_t> onFieldIds(const MatchState& state) {
    std::vector<std::int64_t> ids;
    for (const MatchCharacter& c : state.characters)
        if (c.onField) ids.push_back(c.id);
    return ids;
}

} // namespace

TEST(Matches, TwoHundredSeededMatchesEndSoundAndShowEveryInteraction) {
    std::set<InteractionType> types;
    std::set<FightType> fights;
    std::set<Status> statuses;
    bool classOrders = false, failedInterception = false, droppedReception = false, dodgeRun = false;
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
        PlayedMatch match = playMatch(seed);
        SCOPED_TRACE("seed " + std::to_string(seed));
        ASSERT_EQ(match.final.phase, Phase::ENDED);
        const StadiumRules& rules = stadiumRules(match.stadium);
        EXPECT_EQ(match.turns.size(), static_cast<std::size_t>(rules.matchTurnDuration));
        std::uint32_t left = 0, right = 0;
        for (const PlayedTurn& turn : match.turns) {
            std::vector<std::string> faults = linkingFaults(turn.scenario, onFieldIds(turn.before));
            ASSERT_TRUE(faults.empty()) << "turn " << turn.scenario.turn << ": " << faults.front();
            ASSERT_NE(turn.before.ball.status, BallStatus::IN_AIR);
            ASSERT_NE(turn.before.ball.status, BallStatus::OUT_OF_BOUNDS);
            classOrders |= !turn.scenario.classOrder.empty();
            for (const InteractionEntry& entry : turn.scenario.interaction) {
                const InteractionDetails& d = entry.interactionDetails;
                types.insert(d.type);
                if (d.type == InteractionType::FIGHT) {
                    fights.insert(d.fightTest->type);
                    dodgeRun |= d.fightTest->type == FightType::DODGE &&
                                d.fightTest->winner == InteractionRole::SECOND_FIGHTER;
                }
                if (d.type == InteractionType::TOUCHDOWN)
                    ++(turn.before.find(d.participants[0].brellumerId)->side == Side::LEFT ? left : right);
                if (d.type == InteractionType::CONCEDED_TOUCHDOWN)
                    ++(d.touchdownDetails->wasConceded == Side::LEFT ? right : left);
                failedInterception |= d.type == InteractionType::INTERCEPTION && !d.maneuverTest->success;
                droppedReception |= d.receptionDetails && d.receptionDetails->nextInteractionId.has_value();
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

TEST(Matches, TheSameSeedGivesTheSameMatch) {
    for (std::uint64_t seed : {7ULL, 123456789ULL}) {
        PlayedMatch a = playMatch(seed);
        PlayedMatch b = playMatch(seed);
        ASSERT_EQ(a.turns.size(), b.turns.size());
        for (std::size_t i = 0; i < a.turns.size(); ++i)
            EXPECT_EQ(a.turns[i].scenario, b.turns[i].scenario) << "turn " << i + 1;
        EXPECT_EQ(a.final.leftScore, b.final.leftScore);
    }
    // Different seeds play different matches.
    EXPECT_NE(playMatch(1).turns[0].scenario, playMatch(2).turns[0].scenario);
}
