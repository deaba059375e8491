// The match's states, its countdown on a manual clock, and the match model's moves.

#include "client/match/model/match_model.h"
#include "field_fixture.h"

#include <gtest/gtest.h>

namespace brellum::client::match::testing {
namespace {

using S = MatchState;

// The player's validator has three outcomes: true, false, or a throw when a running phase would go
// back to NONE. The spectator's accepts every pair tried here, even that last one.
TEST(MatchStates, ThePlayersTableAndTheSpectatorsFreedom) {
    struct Case {
        S from, to;
        bool allowed;
    };
    // Legality depends on the pair, not on the target alone: ORDER_PHASE is refused straight after
    // INTRODUCTION but accepted after PLACEMENT_PHASE_DONE, and MATCH_END is accepted from
    // RESUMING but refused from ORDER_PHASE. A phase may not follow itself either.
    const Case cases[] = {
        {S::RESUMING, S::MATCH_END, true},
        {S::RESUMING, S::NONE, true},
        {S::NONE, S::INTRODUCTION, true},
        {S::INTRODUCTION, S::ORDER_PHASE, false},
        {S::INTRODUCTION, S::PLACEMENT_PHASE, true},
        {S::PLACEMENT_PHASE_DONE, S::ORDER_PHASE, true},
        {S::RESOLUTION, S::PLACEMENT_PHASE, true},
        {S::ORDER_PHASE, S::ORDER_PHASE, false},
        {S::ORDER_PHASE_DONE, S::RESOLUTION, true},
        {S::ORDER_PHASE, S::MATCH_END, false},
        {S::RESOLUTION, S::RESOLUTION_DONE, true},
        {S::MATCH_END, S::ORDER_PHASE, false},
    };
    MatchStateSequentialityValidator player;
    NullMatchStateSequentialityValidator spectator;
    for (const auto& c : cases) {
        EXPECT_EQ(player.validate(c.from, c.to), c.allowed) << toString(c.from) << " -> " << toString(c.to);
        EXPECT_TRUE(spectator.validate(c.from, c.to));
    }
    // NONE is no forbidden target in itself, since the table lets RESUMING go there; leaving
    // ORDER_PHASE for it raises an error instead of returning false.
    EXPECT_THROW(player.validate(S::ORDER_PHASE, S::NONE), club::IllegalStateError);
    EXPECT_TRUE(spectator.validate(S::ORDER_PHASE, S::NONE));
}

// Members are built in the order declared, so the clock and the dispatcher must stand above the
// chrono that is given them. The listeners, declared last, are destroyed first, while what their
// callbacks capture still exists.
struct ChronoTest : ::testing::Test {
    platform::ManualScheduler clock;
    platform::ContextDispatcher dispatcher;
    ChronoModel chrono{clock, dispatcher};
    std::vector<int> progress;
    int ends = 0;
    platform::Listeners listeners;
    void SetUp() override {
        listeners += dispatcher.on(ChronoModel::PROGRESS, [this](platform::Event& e) {
            progress.push_back(static_cast<ChronoEvent&>(e).remainingSeconds);
        });
        listeners += dispatcher.on(ChronoModel::END, [this](platform::Event&) {
            ++ends;
            // Checked inside the callback because a handler may start the next countdown; if the
            // stop came after the event, it would cancel that new one.
            EXPECT_FALSE(chrono.running()) << "the end comes after the stop";
        });
    }
};

// Remaining time is rounded down to whole seconds and looked at every 333 ms. At 333 ms, 59,667 ms
// are left, which shows 59; at 1332 ms, 58,668 ms are left, which shows 58.
TEST_F(ChronoTest, CountsWholeSecondsFromTheClockAndEndsOnce) {
    chrono.start(60);
    EXPECT_EQ(progress, std::vector<int>{60});
    clock.advance(333);
    EXPECT_EQ(progress, (std::vector<int>{60, 59}));
    clock.advance(999 - 333);
    EXPECT_EQ(progress.back(), 59) << "a tick just before the second";
    clock.advance(333);
    EXPECT_EQ(progress.back(), 58) << "the first tick after it";
    // 59,274 is 178 ticks of 333 ms. One millisecond earlier the last tick was at 58,941 with
    // 1,059 ms left, hence 1; the next leaves 726 ms, hence 0, so the end comes before the full
    // minute.
    clock.advance(59'274 - 1332 - 1);
    EXPECT_EQ(progress.back(), 1);
    EXPECT_EQ(ends, 0);
    clock.advance(1);
    EXPECT_EQ(progress.back(), 0) << "the first tick with less than a second left";
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(progress.size(), 61u) << "each value once";
    clock.advance(5000);
    EXPECT_EQ(ends, 1);
}

TEST_F(ChronoTest, ZeroEndsAtOnceAndARestartReplacesTheOldCountdown) {
    chrono.start(0);
    EXPECT_EQ(progress, std::vector<int>{0});
    EXPECT_EQ(ends, 1);
    chrono.start(2);
    clock.advance(1000);
    chrono.start(10);
    // The countdown of 2 would have ended 1332 ms after its start, well within this advance. The
    // new one last ticks at 2997 ms with 7,003 ms left, which shows 7.
    clock.advance(3000);
    EXPECT_EQ(ends, 1) << "the replaced countdown never ends";
    EXPECT_EQ(progress.back(), 7);
    chrono.reset();
    EXPECT_FALSE(chrono.running());
    // Twice the length of the countdown that was reset: a timer left behind would have raised the
    // end by now.
    clock.advance(20'000);
    EXPECT_EQ(ends, 1);
    EXPECT_THROW(chrono.start(-1), std::invalid_argument);
}

struct MatchModelTest : FieldFixture {
    platform::ManualScheduler clock;
    platform::ContextDispatcher dispatcher;
    ChronoModel chrono{clock, dispatcher};
    config::IBrellumConfig config;
    GridModel grid{35, 10};
    MatchStateSequentialityValidator validator;
    std::unique_ptr<MatchModel> match;
    Recorder events;

    // A null validator means the player's one, and an empty side makes the match a spectator's.
    // Each test must call this first, as the match pointer is null until then.
    void start(bool skipIntro = false, std::optional<protocol::Side> side = protocol::Side::LEFT,
               const IMatchStateSequentialityValidator* v = nullptr) {
        match = std::make_unique<MatchModel>(v ? *v : validator, field, grid, chrono, config, dispatcher);
        // Watching has to begin before init, or the events raised during initialisation would be
        // missed.
        events.watch(dispatcher, {MatchModel::INITIALIZED, MatchModel::STATE_CHANGED, MatchModel::NEW_PHASE});
        std::vector<BrellumerPtr> all;
        // Ids run from 1 to 10 on the left and from 101 to 110 on the right; the tests look
        // characters up by these numbers.
        for (int s = 0; s < 2; ++s)
            for (int k = 0; k < 10; ++k)
                all.push_back(std::make_shared<BrellumerInMatchModel>(
                    BrellumerInMatchModel::Identity{.id = s * 100 + k + 1, .name = "B"},
                    s ? protocol::Side::RIGHT : protocol::Side::LEFT, false,
                    std::make_shared<club::BrellumerAttributesModel>(5, 5, 5, 5, 10, 1)));
        MatchSetup setup{side,
                         std::make_shared<club::ClubInformation>(),
                         std::make_shared<club::ClubInformation>(),
                         all,
                         {},
                         protocol::Stadium::FARMSTEAD,
                         skipIntro};
        match->init(setup,
                    FieldFactory::createBrellball(protocol::BrellballStatus::ON_GROUND, HexPoint{0, 0}));
    }
};

TEST_F(MatchModelTest, ResumingIsAnnouncedBeforeTheInitialisation) {
    start(true);
    EXPECT_EQ(events.take(),
              (std::vector<std::string>{"MatchModel.STATE_CHANGED", "MatchModel.INITIALIZED"}));
    EXPECT_EQ(match->state(), S::RESUMING);
    match->startOrderPhase(30);
    EXPECT_EQ(match->state(), S::ORDER_PHASE) << "from RESUMING the server's phase is taken";
}

TEST_F(MatchModelTest, PlacementBenchesEachSideAlongItsEndAndCountsDown) {
    start();
    EXPECT_EQ(events.take(), std::vector<std::string>{"MatchModel.INITIALIZED"});
    EXPECT_EQ(match->state(), S::NONE);
    // A refused move is dropped without an exception and leaves the state as it was.
    match->startPlacementPhase(30);
    EXPECT_EQ(match->state(), S::NONE) << "placement never follows NONE";
    match->introduction();
    match->startPlacementPhase(-4);
    EXPECT_EQ(match->state(), S::PLACEMENT_PHASE);
    // The asserted cells fit one step of x + 1 and y - 2 per place in the roster: the left side
    // goes from (-21, 9) to (-12, -9) in nine steps, the right from (12, 9) to (21, -9).
    EXPECT_EQ(field.getBrellumer(1)->position, (HexPoint{-21, 9}));
    EXPECT_EQ(field.getBrellumer(10)->position, (HexPoint{-12, -9}));
    EXPECT_EQ(field.getBrellumer(101)->position, (HexPoint{12, 9}));
    EXPECT_EQ(field.getBrellumer(110)->position, (HexPoint{21, -9}));
    EXPECT_TRUE(field.displayPlacementZones());
    EXPECT_FALSE(chrono.running()) << "a negative duration counts from 0 and ends at once";

    match->waitForOpponentPlacement();
    match->startOrderPhase(60);
    EXPECT_TRUE(chrono.running());
    EXPECT_FALSE(field.displayPlacementZones());
    match->waitForOpponentOrders();
    // The repeated call is harmless: the state stays ORDER_PHASE_DONE and the countdown goes on.
    match->waitForOpponentOrders();
    EXPECT_EQ(match->state(), S::ORDER_PHASE_DONE);
    EXPECT_TRUE(chrono.running()) << "waiting for the opponent keeps counting";

    match->switchToResolution(std::make_shared<protocol::ResolutionScenarioMessage>());
    EXPECT_EQ(match->state(), S::RESOLUTION);
    EXPECT_FALSE(chrono.running());
}

TEST_F(MatchModelTest, TheEndComesFromAnyStateAndASecondEndIsSilent) {
    start();
    match->introduction();
    match->startPlacementPhase(30);
    // Drops the events of the setup, so that the later take sees only what the two ends raise.
    events.take();
    protocol::RankingData left{}, right{};
    left.wins = 4;
    left.rank = 3;
    match->matchEnd(protocol::Side::LEFT, false, 3, 1, left, right);
    EXPECT_EQ(match->state(), S::MATCH_END);
    EXPECT_FALSE(chrono.running());
    EXPECT_EQ(match->leftClubInformation()->rankingInformation()->wins(), 4u);
    // No second STATE_CHANGED is raised, yet the new result replaces the old: the winner is
    // cleared and the match counts as given up.
    match->matchEnd(std::nullopt, true, 2, 2, left, right);
    EXPECT_EQ(events.take(), std::vector<std::string>{"MatchModel.STATE_CHANGED"});
    EXPECT_FALSE(match->winnerSide());
    EXPECT_TRUE(match->isGivenUp());
    match->startOrderPhase(10);
    EXPECT_EQ(match->state(), S::MATCH_END) << "a player's match never leaves its end";
}

// The player's table refuses ORDER_PHASE after itself; the spectator's validator lets it through.
// As the state's value stays the same, NEW_PHASE alone tells listeners that the phase began again.
TEST_F(MatchModelTest, AWatchedMatchRestartsAPhaseWithoutAStateChange) {
    NullMatchStateSequentialityValidator any;
    start(false, std::nullopt, &any);
    EXPECT_TRUE(match->spectator());
    match->startOrderPhase(10);
    events.take();
    match->startOrderPhase(10);
    EXPECT_EQ(events.take(), std::vector<std::string>{"MatchModel.NEW_PHASE"});
    EXPECT_FALSE(match->hasBrellumerAlive()) << "a spectator owns nobody";
}

// Each condition is missing in turn: first nobody is on the field, then only 101 of the other
// side, then the own character 3 with no health. One point of health is enough to count.
TEST_F(MatchModelTest, OnlyAStandingCharacterOfTheOwnSideOnTheFieldCounts) {
    start();
    EXPECT_FALSE(match->hasBrellumerAlive()) << "nobody on the field";
    field.getBrellumer(101)->onField = true;
    EXPECT_FALSE(match->hasBrellumerAlive());
    auto own = field.getBrellumer(3);
    own->onField = true;
    own->attributes()->health = 0;
    EXPECT_FALSE(match->hasBrellumerAlive());
    own->attributes()->health = 1;
    EXPECT_TRUE(match->hasBrellumerAlive());
}

} // namespace
} // namespace brellum::client::match::testing
