/*
 * Plays hand-built turns, single actions and stadium flights on a manual clock, then checks what
 * the scene, overlay, sound stub and turn reports hold. The small builders put a scenario together
 * from tracks, their items and interaction entries; an item and its entry belong together through
 * the interaction id they share. Most playback tests take `brawlTurn` over the field of
 * `twoCharacters`, some after altering a copy. `playTurn` or `playScript` must come first, since
 * it raises the script; each `frame` then moves the clock by 20 ms, passes the clip labels and
 * steps the controller, and `playOut` repeats that until the end or a time limit. The `TurnData`
 * tests need no playback and read the tick arithmetic directly.
 */
#include "client/match/resolution/interactions/introductions.h"
#include "client/match/resolution/interactions/staging.h"
#include "fixture.h"
#include "resolution/view/screen_illustrations.h"

#include <gtest/gtest.h>

#include <limits>

#include <cmath>
#include <tuple>

namespace brellum::client::match::resolution {
namespace {

using namespace testing;
using protocol::InteractionType;

protocol::GridCoordinates at(int x, int y) {
    return {x, y};
}

// `start` and `end` are ticks within the turn, not milliseconds. The cells include the one the
// character starts from, so a step of one cell takes two entries and a single entry means standing
// still.
protocol::TrackItem movement(std::vector<protocol::GridCoordinates> cells, std::uint32_t start,
                             std::uint32_t end) {
    protocol::TrackItem item;
    item.type = protocol::TrackItemType::MOVEMENT;
    item.movement = protocol::MovementSequence{std::move(cells), start, end};
    return item;
}

// An interaction item is a movement with another type, so it keeps its cells and ticks: the
// character may walk during it, as in `pickUpTurn`, or stay on one cell, as in the brawl. `id` has
// to equal the `interactionId` of an entry in the same scenario.
protocol::TrackItem meeting(std::uint32_t id, std::vector<protocol::GridCoordinates> cells,
                            std::uint32_t start, std::uint32_t end) {
    auto item = movement(std::move(cells), start, end);
    item.type = protocol::TrackItemType::INTERACTION;
    item.interactionId = id;
    return item;
}

// The id goes both on the track and on its order, which otherwise keeps its defaults, so that the
// two agree on whose track it is.
protocol::BrellumerTrack track(std::int64_t id, std::vector<protocol::TrackItem> items) {
    protocol::BrellumerTrack t;
    t.brellumerId = id;
    t.order = protocol::Order{};
    t.order->brellumerId = id;
    t.item = std::move(items);
    return t;
}

// `first` wins the fight and `second` is stunned by it, whichever team they are on. `holdsBall`
// concerns the first fighter alone. The fight details are present but left at their defaults; the
// test of refused scenarios fills them with a cell for the ball.
protocol::InteractionEntry brawl(std::uint32_t id, std::int64_t first, std::int64_t second,
                                 std::uint32_t start, std::uint32_t end, bool holdsBall = false) {
    protocol::InteractionEntry entry;
    entry.interactionId = id;
    protocol::InteractionDetails d;
    d.type = InteractionType::FIGHT;
    d.startTick = start;
    d.endTick = end;
    protocol::ParticipantDetails a, b;
    a.brellumerId = first;
    a.role = protocol::InteractionRole::FIRST_FIGHTER;
    a.hasBall = holdsBall;
    b.brellumerId = second;
    b.role = protocol::InteractionRole::SECOND_FIGHTER;
    b.status = protocol::BrellumerStatus::STUN;
    b.stunDuration = 40;
    d.participants = {a, b};
    protocol::FightTest test;
    test.winner = protocol::InteractionRole::FIRST_FIGHTER;
    test.outcome = protocol::InteractionOutcomeType::NORMAL;
    test.type = protocol::FightType::BRAWL;
    test.score = {protocol::TestScore{30, 30}, protocol::TestScore{10, 10}};
    d.fightTest = test;
    d.fightDetails = protocol::FightDetails{};
    entry.interactionDetails = d;
    return entry;
}

// The cells must be those where the tracks of `brawlTurn` begin, (0,0) and (3,0), and the ball
// lies on the cell of its holder, character 1. Change one side and the other has to follow.
TurnSituation twoCharacters() {
    TurnSituation s;
    s.characters = {{1, 1, {0, 0}, 1, 3}, {2, 2, {3, 0}, 1, 4}};
    s.ballCell = HexPoint{0, 0};
    s.ballHolder = 1;
    return s;
}

// A brawl of characters 1 and 2 after both have walked: 1 from (0,0) to (1,0), 2 from (3,0) to (2,0).
protocol::ResolutionScenarioMessage brawlTurn() {
    protocol::ResolutionScenarioMessage scenario;
    scenario.turn = 4;
    scenario.turnEndTick = 40;
    // Id 7 stands in both tracks and in the entry below, which makes the two items one meeting.
    // Character 2 arrives at tick 8 and character 1 at tick 10, so 2 has two ticks to wait before
    // the fight of ticks 10 to 34; six more ticks remain before the turn ends at 40.
    scenario.brellumerTracks = {
        track(1, {movement({at(0, 0), at(1, 0)}, 0, 10), meeting(7, {at(1, 0)}, 10, 34)}),
        track(2, {movement({at(3, 0), at(2, 0)}, 0, 8), meeting(7, {at(2, 0)}, 10, 34)})};
    scenario.interaction = {brawl(7, 1, 2, 10, 34, true)};
    return scenario;
}

TEST(TurnData, PositionsAlongATrajectoryAndFootstepRuns) {
    TurnSituation situation = twoCharacters();
    CommonData data(situation, 50);
    BrellumerInfos infos(1, protocol::Order{});
    infos.addTrajectory(10, 14, {{0, 0}, {1, 0}, {2, 0}});
    // Added after the later trajectory on purpose: the order of adding must not matter here. Tick
    // 10 lies in both, as the end of this one and the start of the other, and the expected cell
    // (0,0) shows that the later start wins over (6,5).
    infos.addTrajectory(0, 10, {{5, 5}, {6, 5}});
    // 0, 0.75, 1.5, 2.25 of three cells: a, b, c, c, then the last cell.
    const std::vector<std::pair<std::uint32_t, HexPoint>> expected{
        {10, {0, 0}}, {11, {1, 0}}, {12, {2, 0}}, {13, {2, 0}}, {30, {2, 0}}};
    // Three cells over four ticks advance 0.75 of a cell per tick. Truncating would give the first
    // cell at tick 11 and the second at tick 12, where the second and third are expected. Tick 30
    // is long past the end and stays on the last cell.
    for (auto [tick, cell] : expected)
        EXPECT_EQ(infos.getPositionAt(tick), cell) << "tick " << tick;
    // The end tick still counts as moving, which the runs further down depend on.
    EXPECT_TRUE(infos.isMoving(14));
    EXPECT_FALSE(infos.isMoving(15)) << "past its end tick";
    // Among the trajectories started by a tick: the latest start, then the latest end, then the last added.
    BrellumerInfos ties(3, protocol::Order{});
    ties.addTrajectory(4, 9, {{7, 0}});
    ties.addTrajectory(4, 6, {{8, 0}});
    ties.addTrajectory(4, 9, {{9, 0}});
    // All three start at tick 4. The one that ends at 6 loses to the two that end at 9, although
    // tick 5 lies inside it, and of those two the last added gives (9,0).
    EXPECT_EQ(ties.getLatestTrajectory(5), (std::vector<HexPoint>{{9, 0}}));
    data.addBrellumerInfos(infos);

    protocol::ResolutionScenarioMessage scenario;
    scenario.turnEndTick = 5;
    // The track has no items: the builder takes the movement from the trajectories registered in
    // `steps`, here one for the same character 1.
    scenario.brellumerTracks = {track(1, {})};
    BrellumerInfos walker(1, protocol::Order{});
    walker.addTrajectory(2, 4, {{0, 0}, {1, 0}});
    CommonData steps(situation, 50);
    steps.addBrellumerInfos(walker);
    // Each run is a first tick, the tick where the next begins, and how many characters move. The
    // trajectory covers ticks 2 to 4 inclusive, so the count falls back at 5. That is also the
    // turn's end, which leaves a closing run of no length.
    EXPECT_EQ(MovingBrellumersByTickBuilder::build(scenario, steps),
              (std::vector<BrellumerMovementData>{{0, 2, 0}, {2, 5, 1}, {5, 5, 0}}));
    // A turn of no length still gives one run, so the result is not empty even though the
    // trajectory starts after the end.
    scenario.turnEndTick = 0;
    EXPECT_EQ(MovingBrellumersByTickBuilder::build(scenario, steps),
              (std::vector<BrellumerMovementData>{{0, 0, 0}}));
}

TEST(TurnData, SnapshotsEnterFromTheLastStep) {
    TurnSituation situation = twoCharacters();
    CommonData data(situation, 50);
    BrellumerInfos infos(2, protocol::Order{});
    infos.addTrajectory(0, 11, {{2, 3}, {3, 3}});
    // A single cell holds no step to take a direction from. At tick 12 the direction therefore
    // comes from the trajectory before, whose last step goes from (2,3) to (3,3), along x, and
    // gives 0.
    infos.addTrajectory(12, 14, {{3, 3}});
    data.addBrellumerInfos(infos);
    EXPECT_EQ(data.relatedTurnParticipantData(12, 2).enteringDirection, 0);
    BrellumerInfos standing(1, protocol::Order{});
    // This character takes no step in the whole turn, so its direction falls back on the way its
    // side faces.
    standing.addTrajectory(0, 5, {{0, 0}});
    data.addBrellumerInfos(standing);
    EXPECT_EQ(data.relatedTurnParticipantData(0, 1).enteringDirection, 0) << "LEFT faces 0";
    EXPECT_EQ(data.relatedTurnParticipantData(0, 2).enteringDirection, 0)
        << "the first step of its trajectory";
    // Asking for a character that was not added throws instead of giving an empty record.
    EXPECT_THROW(data.getBrellumerInfos(9), std::invalid_argument);
}

TEST(TurnPlayback, AFightPlaysOnLabelsAndEndsOnce) {
    Bench bench;
    bench.playback.playTurn(brawlTurn(), twoCharacters(), {}, {});
    ASSERT_TRUE(bench.playback.playing());
    // The limit is in milliseconds of the manual clock: at 20 ms a frame, at most 3000 frames,
    // with no real waiting.
    ASSERT_TRUE(bench.playOut(60000));
    ASSERT_EQ(bench.ended, std::vector<std::uint32_t>{4});
    auto first = bench.playback.scene().getBrellumer(1), second = bench.playback.scene().getBrellumer(2);
    EXPECT_EQ(first->position(), Point3::fromPoint2(toolkit::hexaToOrtho(1, 0)));
    EXPECT_EQ(second->position(), Point3::fromPoint2(toolkit::hexaToOrtho(2, 0)));
    // Teams are compared by address, since a character refers to one of the shared team objects.
    EXPECT_EQ(&first->team(), &BrellumTeam::RED) << "the left side";
    EXPECT_EQ(&second->team(), &BrellumTeam::BLUE);
    EXPECT_EQ(bench.playback.scene().ball().holder(), first);
    // The ball was involved: the freeze stopped the game and its sound played.
    EXPECT_TRUE(std::any_of(bench.audio.played.begin(), bench.audio.played.end(),
                            [](const std::string& s) { return s.find("freeze_0") != std::string::npos; }));
    EXPECT_TRUE(std::any_of(bench.audio.played.begin(), bench.audio.played.end(), [](const std::string& s) {
        return s.find("stun_run_01") != std::string::npos;
    })) << "the hit sound on the winner's \"Sound\" label";
}

TEST(TurnPlayback, AStrikeThatNeverComesStillEndsTheTurn) {
    Bench bench;
    // The clip source calls `onAnimationMissing` when one of these clips starts, in place of
    // passing that frame's labels. The fight waits on such labels, so the script needs another way
    // on.
    bench.clips.missing = {"AnimTacleOk", "AnimTamponFace"};
    bench.playback.playTurn(brawlTurn(), twoCharacters(), {}, {});
    ASSERT_TRUE(bench.playOut(60000)) << "a missing clip holds nothing for ever";
    EXPECT_EQ(bench.ended.size(), 1u);
}

// Scenarios that would hang the playback are refused before anything plays, and the turn still ends.
TEST(TurnPlayback, ScenariosThatCannotPlayEndAtOnce) {
    std::vector<std::pair<std::string, protocol::ResolutionScenarioMessage>> cases;
    auto absurd = brawlTurn();
    // Four thousand million fits the unsigned tick but not a signed 32-bit number, whose largest
    // value is 2,147,483,647.
    absurd.turnEndTick = 4000000000u;
    cases.emplace_back("absurd end tick", absurd);
    auto crossed = brawlTurn();
    // Character 1 comes to meeting 7 and then 8, while character 2 gets 8 inserted between its
    // walk and 7. Each would wait in one meeting for a partner held in the other, so neither could
    // begin.
    crossed.interaction.push_back(brawl(8, 2, 1, 20, 30));
    crossed.brellumerTracks[0].item.push_back(meeting(8, {at(1, 0)}, 34, 36));
    crossed.brellumerTracks[1].item.insert(crossed.brellumerTracks[1].item.begin() + 1,
                                           meeting(8, {at(2, 0)}, 8, 10));
    cases.emplace_back("two joins against each other", crossed);
    auto stranger = brawlTurn();
    // Character 99 has a valid track but no place in `twoCharacters`, so there is nobody in the
    // scene to move.
    stranger.brellumerTracks.push_back(track(99, {movement({at(5, 5)}, 0, 4)}));
    cases.emplace_back("a track off the field", stranger);
    auto noFight = brawlTurn();
    noFight.interaction[0].interactionDetails->fightTest.reset();
    cases.emplace_back("a fight without its test", noFight);
    // Cells far from the field: their arithmetic would overflow on the way to the scene.
    constexpr std::int32_t LOW = std::numeric_limits<std::int32_t>::min();
    auto runAway = brawlTurn();
    // Put before the normal walk, so the path goes from x = 1 to the smallest 32-bit integer.
    // Subtracting 1 from that value already overflows.
    runAway.brellumerTracks[0].item.insert(runAway.brellumerTracks[0].item.begin(),
                                           movement({at(1, 0), at(LOW, 0)}, 0, 2));
    cases.emplace_back("a movement through INT_MIN", runAway);
    auto farRow = brawlTurn();
    farRow.brellumerTracks[1].item.insert(farRow.brellumerTracks[1].item.begin(),
                                          movement({at(2, 0), at(0, 40)}, 0, 2));
    cases.emplace_back("a movement forty rows up", farRow);
    auto dispersed = brawlTurn();
    dispersed.interaction[0].interactionDetails->fightDetails =
        protocol::FightDetails{protocol::GridCoordinates{std::numeric_limits<std::int32_t>::max(), 0}};
    cases.emplace_back("a ball dispersed to INT_MAX", dispersed);
    auto longRun = brawlTurn();
    // Every cell is the same ordinary one on the field, which leaves the number of cells as the
    // reason for the refusal.
    longRun.brellumerTracks[0].item.insert(
        longRun.brellumerTracks[0].item.begin(),
        movement(std::vector<protocol::GridCoordinates>(5000, at(1, 0)), 0, 2));
    cases.emplace_back("a movement through 5,000 cells", longRun);
    for (const auto& [name, scenario] : cases) {
        // A new bench for each case keeps the reports apart: the single 4 in `ended` must come
        // from this scenario.
        Bench bench;
        bench.playback.playTurn(scenario, twoCharacters(), {}, {});
        // No frame has run yet. `playTurn` gets no script for a refused scenario and reports the
        // end before it returns, so both checks hold at once.
        EXPECT_FALSE(bench.playback.playing()) << name;
        EXPECT_EQ(bench.ended, std::vector<std::uint32_t>{4}) << name;
    }
    Bench off;
    off.playback.playTurn(brawlTurn(), twoCharacters(), {}, {}, false);
    EXPECT_EQ(off.ended.size(), 1u) << "no playback with the 3D scene off";
    // With the 3D scene off, `playTurn` returns before it places the characters, so the scene is
    // still empty.
    EXPECT_TRUE(off.playback.scene().brellumers().empty());
}

// The match can end at any moment, in a freeze or a cut scene: nothing of the turn stays behind.
TEST(TurnPlayback, StoppingMidFreezeLeavesAPlainScene) {
    Bench bench;
    bench.playback.playTurn(brawlTurn(), twoCharacters(), {}, {});
    // A freeze shows as a game speed of 0. The bound on the clock ends the loop if no freeze
    // comes, and the assertion after it then fails instead of the test hanging.
    while (bench.playback.controller().speed() != 0 && bench.now < 20000)
        bench.frame();
    ASSERT_EQ(bench.playback.controller().speed(), 0) << "the freeze has begun";
    bench.playback.stop();
    EXPECT_TRUE(bench.ended.empty()) << "a stopped turn reports nothing";
    EXPECT_EQ(bench.playback.controller().speed(), 1);
    EXPECT_EQ(bench.sprites.factor, 1);
    EXPECT_EQ(bench.audio.getVolume(audio::AudioConfiguration::STEPS).value(), 1);
    EXPECT_FALSE(bench.playback.scene().getBrellumer(1)->moving());
    // One more second of frames over the stopped scene, so that a callback left over from the turn
    // would get its chance to run.
    for (int i = 0; i < 50; ++i)
        bench.frame();
    // A playback destroyed in the middle of a turn releases everything (the sanitizers watch).
    auto again = std::make_unique<Bench>();
    again->playback.playTurn(brawlTurn(), twoCharacters(), {}, {});
    for (int i = 0; i < 30; ++i)
        again->frame();
    // `Bench` declares its playback last, so it is destroyed first, while the stubs that it refers
    // to still exist. Its destructor removes the mediator in the middle of the turn.
    again.reset();
}

// A cut scene that the scene controller's reset cuts short leaves the scene on show, and one
// whose clip is missing is skipped.
TEST(Overlay, CutScenesRestoreTheScene) {
    Bench bench;
    // The turn is played to put characters 1 and 2 into the scene; the actions below name them by
    // id and are executed directly, outside the script.
    bench.playback.playTurn(brawlTurn(), twoCharacters(), {}, {});
    auto& controller = bench.playback.controller();
    std::vector<std::shared_ptr<IAction>> actions;
    auto run = [&](std::shared_ptr<IAction> action) {
        // Keeps each action alive after `run` returns, because a cut scene goes on after
        // `execute`. The callback is set first since an action can report its end inside
        // `execute`, as the absent clip does below.
        actions.push_back(action);
        action->setEventCallback([](const ActionEventKey&, IAction&) {});
        action->execute(controller);
    };
    run(std::make_shared<PlayCutSceneIllustrationAction>("Illustration_Terre_Terre",
                                                         std::vector<std::int64_t>{1, 2}, 1, false));
    EXPECT_FALSE(bench.playback.scene().visible());
    run(std::make_shared<PlayCutSceneAction>("Illustration_Terre_Feu", std::vector<std::int64_t>{1}));
    EXPECT_FALSE(bench.playback.scene().visible()) << "the second hides the scene after the first ended";
    // The first clip was still on show when the second began. A count of 2 would mean that the
    // first had been left behind under it.
    EXPECT_EQ(bench.overlay.shown(), 1) << "and took it off the overlay";
    bench.playback.stop();
    EXPECT_TRUE(bench.playback.scene().visible()) << "a reset shows the scene again";
    EXPECT_EQ(bench.overlay.shown(), 0);
    bench.overlay.art.missing = {"absent"};
    auto absent = std::make_shared<PlayCutSceneIllustrationAction>("absent", std::vector<std::int64_t>{1},
                                                                   std::nullopt, false);
    bool ended = false;
    // Each event overwrites `ended`, so the check passes only if the last one received was END.
    absent->setEventCallback(
        [&](const ActionEventKey& key, IAction&) { ended = key == ActionEventKey::END; });
    absent->execute(controller);
    EXPECT_TRUE(ended) << "a clip that is not there ends at once";
    EXPECT_TRUE(bench.playback.scene().visible());
}

TEST(Overlay, PeriodScreenDressesTheCheerleadersInTheTeamColour) {
    Bench bench;
    auto scenario = brawlTurn();
    scenario.periodInformations = protocol::PeriodInformations{protocol::PeriodStatus::HALF_TIME, 3};
    auto threePeriods = twoCharacters();
    threePeriods.maxPeriods = 3;
    const toolkit::Color3 team{1, 2, 3};
    bench.playback.playTurn(scenario, threePeriods, {}, team);
    std::shared_ptr<PeriodIllustration> screen;
    // Stops at the first frame that shows the period screen. Other clips on the overlay fail the
    // cast and leave `screen` null, so the loop goes on; the shared pointer keeps the screen
    // readable after the overlay drops it.
    while (bench.playback.playing() && bench.now < 60000 && !screen) {
        bench.frame();
        if (bench.overlay.shown())
            screen =
                std::dynamic_pointer_cast<PeriodIllustration>(bench.overlay.presenter.clips().getChildAt(0));
    }
    ASSERT_TRUE(screen);
    // The looks come from the script's random source: not every one of them is its palette's first.
    std::set<std::uint32_t> looks;
    // The two groups of cheerleaders have a colour map each. Their shirts share the team's colour,
    // while hair, eyes and skin are drawn, up to six values in the set.
    for (std::uint32_t group : {1u, 2u}) {
        const auto& colors = *screen->getColorsMap(group);
        EXPECT_EQ(colors.at(sprites::BrellumerColorIndex::SHIRT), team);
        for (auto index : {sprites::BrellumerColorIndex::HAIR, sprites::BrellumerColorIndex::EYES,
                           sprites::BrellumerColorIndex::SKIN})
            looks.insert(colors.at(index).toRgbInt());
    }
    // One drawn colour outside these three is enough to pass. The bench's random source starts
    // from a fixed seed, so the draw is the same in each run.
    EXPECT_NE(looks, (std::set<std::uint32_t>{0x332E1F, 0x61722A, 0xFFCE93}));
    ASSERT_TRUE(bench.playOut(60000));
    const auto& names = bench.overlay.art.names;
    EXPECT_NE(std::find(names.begin(), names.end(), "Illustration_Mi_Temps"), names.end());
    // Compares the whole list, so the title must have been asked for exactly once.
    EXPECT_EQ(bench.translator.enumerated, std::vector<std::string>{"period_half_time_title:3"})
        << "the title of a match of three periods";
    // 9 is cast into the enum to stand for a status that the client does not know. The turn runs
    // on the same bench, after the first has played out.
    auto unknown = brawlTurn();
    unknown.periodInformations = protocol::PeriodInformations{static_cast<protocol::PeriodStatus>(9), 3};
    bench.playback.playTurn(unknown, twoCharacters(), {}, {});
    EXPECT_TRUE(bench.playOut(60000)) << "an unknown period status shows no screen and ends";
}

// Character 1 walks from (0,0) onto the ball at (1,0) and tries to pick it up; a rebound follows
// from the ball's cell to (2,-1), as the stand-in writes a fumbled pick-up.
protocol::ResolutionScenarioMessage pickUpTurn(bool success, protocol::InteractionOutcomeType outcome) {
    protocol::ResolutionScenarioMessage scenario;
    scenario.turn = 5;
    scenario.turnEndTick = 40;
    // The walk is part of the pick-up itself: one interaction item carries both cells over ticks 6
    // to 20, with no movement item before it.
    scenario.brellumerTracks = {track(1, {meeting(1, {at(0, 0), at(1, 0)}, 6, 20)})};
    protocol::InteractionEntry pick;
    pick.interactionId = 1;
    protocol::InteractionDetails d;
    d.type = InteractionType::PICKUP;
    d.startTick = 6;
    d.endTick = 20;
    protocol::ParticipantDetails picker;
    picker.brellumerId = 1;
    picker.role = protocol::InteractionRole::ONLY_PARTICIPANT;
    d.participants = {picker};
    d.maneuverTest = protocol::ManeuverTest{};
    d.maneuverTest->success = success;
    d.maneuverTest->outcome = outcome;
    d.pickupDetails = protocol::PickupDetails{at(1, 0)};
    pick.interactionDetails = d;
    protocol::InteractionEntry rebound;
    rebound.interactionId = 2;
    protocol::InteractionDetails r;
    r.type = InteractionType::REBOUND;
    r.startTick = 22;
    r.endTick = 32;
    // The cell where the ball comes to rest is given first and the one it leaves second. The
    // rebound has no item in any track, as no character takes part in it.
    r.onGroundDetails = protocol::BallOnGroundDetails{at(2, -1), at(1, 0)};
    rebound.interactionDetails = r;
    // The rebound is there for a successful pick-up as well, which lets the test show that the
    // ball then stays in hand in spite of it.
    scenario.interaction = {pick, rebound};
    return scenario;
}

// A fumbled pick-up sends the ball to where the rebound that follows finds it; a pick-up that
// succeeds keeps it in hand.
TEST(TurnPlayback, AFumbledPickUpLeavesTheBallOnTheRebound) {
    using O = protocol::InteractionOutcomeType;
    TurnSituation situation;
    situation.characters = {{1, 1, {0, 0}, 1, 3}};
    // The ball lies free on the cell that the character walks to; no holder is set, so a held ball
    // later on can come only from the pick-up.
    situation.ballCell = HexPoint{1, 0};
    const auto rebound = toolkit::hexaToOrtho(HexPoint{2, -1});
    for (const auto& [success, outcome, bounces] :
         {std::tuple{false, O::NORMAL, true}, std::tuple{false, O::CRITICAL, true},
          std::tuple{true, O::NORMAL, false}}) {
        Bench bench;
        bench.playback.playTurn(pickUpTurn(success, outcome), situation, {}, {});
        ASSERT_TRUE(bench.playback.playing());
        bool reached = false, held = false;
        while (bench.playback.playing() && bench.now < 60000) {
            bench.frame();
            const auto& ball = bench.playback.scene().ball();
            const auto p = ball.position();
            // Both flags stay set once true, because the ball may pass through either state and
            // leave it before the playback ends. A held ball does not count as having reached the
            // cell, even if its holder stood there.
            reached =
                reached || (!ball.isHeld() && std::abs(p.x - rebound.x) < 1 && std::abs(p.y - rebound.y) < 1);
            held = held || ball.isHeld();
        }
        EXPECT_FALSE(bench.playback.playing());
        EXPECT_EQ(reached, bounces) << "success " << success << ", outcome " << static_cast<int>(outcome);
        EXPECT_EQ(held, success);
    }
}

// Each stadium opens with its own flight; its length follows the waits and chains of its table.
TEST(Introductions, EachStadiumFliesForItsOwnTime) {
    // Lengths in milliseconds, from the first step of the script to its reported end.
    const std::vector<std::pair<std::string, std::int32_t>> lengths{
        {"IntroStadiumFarm", 8500},    {"IntroStadiumGrimhold", 9000}, {"IntroStadiumBeach", 8400},
        {"IntroStadiumAlbrecy", 9500}, {"IntroStadiumNorrast", 8500},  {"IntroStadiumMesavorn", 7500},
        {"IntroStadiumForest", 8500},  {"IntroStadiumCandelis", 7500}, {"IntroStadiumPixel", 10000}};
    for (const auto& [name, length] : lengths) {
        Bench bench;
        // The constant random source makes each flight the same on every run, so that its length
        // can be compared.
        auto intro = createIntroduction(
            "com.zizivazadadir.brellum.client.match.resolution.interactions." + name, [] { return 0.3; });
        ASSERT_TRUE(intro) << name;
        auto tree = std::make_shared<brellum::resolution::ScriptTreeBuilder>();
        tree->addNode(0, intro->getNode());
        bool ended = false;
        const std::int32_t start = bench.now;
        bench.playback.playScript(tree, [&] { ended = true; });
        ASSERT_TRUE(bench.playOut(30000)) << name;
        EXPECT_TRUE(ended);
        // The clock moves in steps of 20 ms, so an end is noticed up to a frame late at each wait;
        // 60 ms allows for three frames.
        EXPECT_NEAR(bench.now - start, length, 60) << name;
        EXPECT_EQ(bench.playback.camera().azimuth(), 270) << name << " ends on the match view's azimuth";
    }
    EXPECT_FALSE(createIntroduction("IntroStadiumFarm", nullptr)) << "only the qualified name";
}

// The first step runs inside playScript, before the view is handed the controller; the view steps it
// until the script ends. A script that ends in its first step is never handed over.
TEST(ResolutionPlayback, TheViewStepsTheControllerOnlyWhileAScriptRuns) {
    using namespace brellum::resolution;
    // With a wait of 0 the sequence holds the end action alone, so the script is over within its
    // first step.
    auto script = [](std::int32_t wait) {
        auto sequence = SequentialNode::create();
        if (wait > 0) sequence->addNode(ActionNode::create(std::make_shared<WaitAction>(wait)));
        sequence->addNode(ActionNode::create(std::make_shared<EndAction>()));
        auto tree = std::make_shared<ScriptTreeBuilder>();
        tree->addNode(0, sequence);
        return tree;
    };
    Bench bench;
    int ended = 0;
    bench.playback.playScript(script(0), [&] { ++ended; });
    // Already 1 without a single frame: the event is dispatched, the script run and its end
    // reported before `playScript` returns.
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(bench.stepped(), nullptr);

    bench.playback.playScript(script(200), [&] { ++ended; });
    EXPECT_EQ(bench.stepped(), &bench.playback.controller());
    EXPECT_EQ(bench.playback.controller().updateRealTime(), bench.now) << "the first step ran at once";
    // Replaces a script that is still waiting. The fixture's `playScript` overwrites the earlier
    // callback, so the count goes from 1 to 2 and not to 3.
    bench.playback.playScript(script(200), [&] { ++ended; });
    EXPECT_EQ(bench.stepped(), &bench.playback.controller()) << "the replacing script is stepped";
    ASSERT_TRUE(bench.playOut(1000));
    EXPECT_EQ(ended, 2) << "the replaced script is not reported";
    EXPECT_EQ(bench.stepped(), nullptr);
}

// The stage runs at 50 frames a second while the view is shown and at 25 once it has gone; taking
// the view away in the middle of a turn ends it without SCRIPT_ENDED, and the next turn plays and
// reports as usual.
TEST(ResolutionMediator, RemovalEndsTheTurnSilentlyAndRestoresTheFrameRate) {
    Bench bench;
    // The playback shows its view on construction, so the faster rate is already set before any
    // turn.
    EXPECT_EQ(bench.playback.stage().frameRate(), 50);
    bench.playback.playTurn(brawlTurn(), twoCharacters(), {}, {});
    for (int i = 0; i < 10; ++i)
        bench.frame();
    ASSERT_TRUE(bench.playback.playing());
    bench.playback.hide();
    EXPECT_EQ(bench.playback.stage().frameRate(), 25);
    EXPECT_FALSE(bench.playback.playing());
    // The view must let go of the controller too, or its frames would go on stepping a turn that
    // has ended.
    EXPECT_EQ(bench.stepped(), nullptr);
    EXPECT_EQ(bench.playback.controller().speed(), 1);
    EXPECT_TRUE(bench.ended.empty());
    bench.playback.show();
    // The same turn number is played again, so a single 4 at the end stands for this second run;
    // two would mean that the removed turn had been reported as well.
    bench.playback.playTurn(brawlTurn(), twoCharacters(), {}, {});
    ASSERT_TRUE(bench.playOut(60000));
    // Another 400 ms after the end, to catch a second report that comes late.
    for (int i = 0; i < 20; ++i)
        bench.frame();
    EXPECT_EQ(bench.ended, std::vector<std::uint32_t>{4}) << "one end, for the turn that played out";
}

} // namespace
} // namespace brellum::client::match::resolution
