#include "client/match/resolution/interactions/staging.h"
#include "fixture.h"
#include "standin/server/recording.h"

#include <gtest/gtest.h>

namespace brellum::client::match::resolution {
namespace {

using namespace testing;
using protocol::InteractionType;

using standin::server::RecordedMatch;

StadiumSettings crowdedStadium() {
    return {"ambient/amb_hill.mp3", "rebond_farm", "Illustration_public", "interactions/reac_public_01.mp3",
            true};
}

bool endsTheTurnEarly(const protocol::ResolutionScenarioMessage& scenario) {
    for (const auto& entry : scenario.interaction) {
        const auto type = entry.interactionDetails->type;
        if (type == InteractionType::TOUCHDOWN || type == InteractionType::CONCEDED_TOUCHDOWN) return true;
    }
    return false;
}

// Every turn of the recorded matches plays to its end on the manual clock, ends once, and leaves
// each character on the cell where the server ends its track.
// With every interaction forced into its cut-scene variant, the same holds: the freezes, movies and
// illustrations all give the turn back.
class RecordedMatches : public ::testing::TestWithParam<bool> {};

TEST_P(RecordedMatches, PlayEveryTurnToItsEnd) {
    const bool cutScenes = GetParam();
    std::set<int> types, fights;
    int turns = 0, placed = 0, classOrders = 0;
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        const RecordedMatch match = standin::server::recordedMatch(seed);
        Bench bench;
        // Each turn's last stretch is told once, while the stadium stands still a second or more.
        std::vector<std::int32_t> closings;
        std::int32_t closedAt = 0;
        const auto closing =
            bench.playback.dispatcher.on(ResolutionEvents::SCRIPT_CLOSING,
                                         [&](platform::Event&) { closings.push_back(closedAt = bench.now); });
        for (std::size_t i = 0; i < match.scenarios.size(); ++i) {
            auto scenario = match.scenarios[i];
            if (cutScenes)
                for (auto& entry : scenario.interaction)
                    entry.interactionDetails->isCutscene = true;
            classOrders += static_cast<int>(scenario.classOrder.size());
            for (const auto& entry : scenario.interaction) {
                types.insert(static_cast<int>(entry.interactionDetails->type));
                if (entry.interactionDetails->fightTest)
                    fights.insert(static_cast<int>(entry.interactionDetails->fightTest->type));
            }
            const TurnSituation before = situationFrom(match.information, match.fields[i]);
            bench.playback.playTurn(scenario, before, crowdedStadium(), toolkit::Color3{200, 40, 40});
            const std::int32_t limit = static_cast<std::int32_t>(scenario.turnEndTick) * 50 * 4 + 60000;
            ASSERT_TRUE(bench.playOut(limit))
                << "seed " << seed << " turn " << scenario.turn << " never ends";
            // A touchdown ends the turn from its cut scene; a period's screen plays after the
            // stadium's last second, and the screens after it have no time told.
            const std::size_t closed = std::exchange(closings, {}).size();
            const bool periodScreen = scenario.periodInformations &&
                                      PeriodFunction::showsScreen(scenario.periodInformations->status);
            if (periodScreen) {
                EXPECT_EQ(closed, 0u) << "seed " << seed << " turn " << scenario.turn;
            } else if (!endsTheTurnEarly(scenario)) {
                ASSERT_EQ(closed, 1u) << "seed " << seed << " turn " << scenario.turn;
                EXPECT_GE(bench.now - closedAt, 1000) << "seed " << seed << " turn " << scenario.turn;
            }
            for (int extra = 0; extra < 20; ++extra)
                bench.frame();
            ASSERT_EQ(bench.ended.size(), i + 1) << "seed " << seed << " turn " << scenario.turn;
            EXPECT_EQ(bench.ended.back(), scenario.turn);
            EXPECT_TRUE(bench.playback.scene().visible());
            EXPECT_EQ(bench.playback.controller().speed(), 1);
            EXPECT_EQ(bench.audio.getVolume(audio::AudioConfiguration::STEPS).value(), 1);
            ++turns;
            if (endsTheTurnEarly(scenario)) continue;
            for (const auto& track : scenario.brellumerTracks) {
                if (track.item.empty()) continue;
                const auto cell =
                    toolkit::hexaToOrtho(toHexPoint(track.item.back().movement->positions.back()));
                const auto at = bench.playback.scene().getBrellumer(*track.brellumerId)->position();
                EXPECT_TRUE(std::abs(at.x - cell.x) < 0.01 && std::abs(at.y - cell.y) < 0.01)
                    << "seed " << seed << " turn " << scenario.turn << " character " << *track.brellumerId
                    << " at " << at.toString() << " instead of " << cell.toString();
                ++placed;
            }
        }
    }
    EXPECT_GT(turns, 100);
    EXPECT_GT(placed, 1000);
    for (int type : {10, 11, 12, 13, 14, 15, 20, 21})
        EXPECT_TRUE(types.count(type)) << "no interaction of type " << type << " was played";
    EXPECT_EQ(fights, (std::set<int>{1, 2, 3, 4})) << "the four fights";
    EXPECT_GT(classOrders, 0);
}

INSTANTIATE_TEST_SUITE_P(ResolutionPlayback, RecordedMatches, ::testing::Values(false, true));

} // namespace
} // namespace brellum::client::match::resolution
