/*
 * Pins the distance and period arithmetic and the way a rules message is merged into
 * RulesConstants. Rules is built on a RulesConstants and does the distance sums, while the
 * constants hold the durations, limits and tables. The first two tests use defaults and setters;
 * the last passes one message through apply and reads the result back by both routes.
 */
#include "client/club/rules.h"

#include <gtest/gtest.h>

namespace brellum::client::club {
namespace {

using E = Element;
using protocol::Stadium;

TEST(Rules, DistancesFromTheDefaults) {
    RulesConstants constants;
    Rules rules(constants);
    struct Case {
        std::vector<E> elements;
        double reference, max;
    };
    // The bonuses add up and the maximum is 1.33 times the sum: earth, air and water give 2 + 2.34
    // + 3 = 7.34, then 9.7622. A value outside the enum adds nothing, so fire with 9 stays at 2.
    for (const Case& c :
         {Case{{E::EARTH, E::EARTH, E::EARTH}, 6, 7.98}, Case{{E::EARTH, E::AIR, E::WATER}, 7.34, 9.7622},
          Case{{E::WATER, E::WATER, E::WATER}, 9, 11.97}, Case{{E::FIRE, static_cast<E>(9)}, 2, 2.66},
          Case{{}, 0, 0}}) {
        const double reference = rules.getReferenceDistance(c.elements);
        EXPECT_DOUBLE_EQ(reference, c.reference);
        EXPECT_DOUBLE_EQ(rules.getMaxDistance(reference), c.max);
    }
}

TEST(RulesConstants, PeriodsRoundUpAndNeedAnEntry) {
    RulesConstants constants;
    EXPECT_EQ(constants.getMaxTurnDuration(Stadium::BEACH), 0);
    EXPECT_EQ(constants.getClassOrderUseByMatch(Stadium::BEACH), 0);
    EXPECT_EQ(constants.getMaxPeriodNumber(Stadium::BEACH), 0);
    struct Case {
        int match, period, periods;
    };
    // 25 turns in periods of 12 need a short third one, while 24 fit in exactly 2. A period of 0
    // gives 0 instead of dividing by it.
    for (const Case& c : {Case{24, 12, 2}, Case{14, 7, 2}, Case{25, 12, 3}, Case{10, 0, 0}}) {
        constants.setMaxTurnDuration(Stadium::FOREST, c.match);
        constants.setPeriodTurnDuration(Stadium::FOREST, c.period);
        EXPECT_EQ(constants.getMaxPeriodNumber(Stadium::FOREST), c.periods) << c.match << "/" << c.period;
    }
}

TEST(RulesConstants, MessageOverwritesValuesAndReplacesTheClassTable) {
    RulesConstants constants;
    EXPECT_EQ(constants.getClassAttributes(1), nullptr);
    constants.setMaxTurnDuration(Stadium::PIXEL, 30);

    protocol::RulesConstantsMessage m;
    m.maxDistanceFactor = 1.5;
    m.earthDistanceBonus = 1;
    m.fireDistanceBonus = 2;
    m.airDistanceBonus = 3;
    m.waterDistanceBonus = 4;
    m.placementPhaseDuration = 45;
    m.ordersPhaseDuration = 50;
    m.maxBrellumerCountPerRole = 4;
    m.stadiumRules.push_back({Stadium::BEACH, 24, 12, 2});
    const protocol::BrellumerAttributes first{1, 1, 1, 1, 10, 1}, second{2, 3, 4, 5, 20, 6};
    m.classAttributes.push_back({protocol::BrellumerClass::TALVEN, protocol::Role::BLOCKER, first});
    // Same class as the row above: the later row wins, hence RUNNER below.
    m.classAttributes.push_back({protocol::BrellumerClass::TALVEN, protocol::Role::RUNNER, second});
    m.classAttributes.push_back({protocol::BrellumerClass::NYXEL, protocol::Role::THROWER, std::nullopt});
    constants.apply(m);

    Rules rules(constants);
    // (1 + 3 + 4) * 1.5 = 12, using the message's bonuses and factor.
    EXPECT_DOUBLE_EQ(rules.getMaxDistance(rules.getReferenceDistance({E::EARTH, E::AIR, E::WATER})), 12);
    EXPECT_EQ(constants.placementDuration(), 45);
    EXPECT_EQ(constants.ordersDuration(), 50);
    EXPECT_EQ(constants.maxBrellumerCountPerRole(), 4);
    EXPECT_EQ(constants.getMaxPeriodNumber(Stadium::BEACH), 2);
    EXPECT_EQ(constants.getClassOrderUseByMatch(Stadium::BEACH), 2);
    EXPECT_EQ(constants.getMaxTurnDuration(Stadium::PIXEL), 30); // an omitted stadium keeps its entry

    const ClassAttributesModel* talven = constants.getClassAttributes(1);
    ASSERT_NE(talven, nullptr);
    EXPECT_EQ(talven->role, protocol::Role::RUNNER);
    // The second and third numbers change places between message and model: {2, 3, 4, 5, 20, 6}
    // reads back as (2, 4, 3, 5, 20, 6).
    EXPECT_EQ(*talven->brellumerAttributes, BrellumerAttributesModel(2, 4, 3, 5, 20, 6));
    EXPECT_EQ(talven->brellumerAttributes->classOrders, 1);
    EXPECT_EQ(constants.getClassAttributes(12), nullptr); // the row without attributes is skipped
    EXPECT_EQ(constants.getClassAttributes(14), nullptr);
}

} // namespace
} // namespace brellum::client::club
