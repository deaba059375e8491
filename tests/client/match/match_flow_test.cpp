// The match screen from its match information to its end billboard, on the manual clock, with the
// server's messages raised on the match connection and what the client sends recorded.

#include "client/match/match_flow_fixture.h"
#include "client/match/panels/sprite_holder.h"
#include "client/match/resolution/script_builder.h"
#include "resolution/scene/overlay.h"
#include "resolution/script/sound_actions.h"

#include "client/illustrations/illustrations.h"
#include "client/premiumservice/premium_widgets.h"
#include "sprites/illustration.h"
#include "toolkit/ui/artwork.h"

namespace brellum::client::match::testing {
namespace {

namespace p = protocol;

// Builds one side's club with `count` characters whose ids run on from `firstId`. The ids must
// agree with those that phase() lists, or a snapshot would name characters that no roster has.
p::Roster roster(const std::string& nickname, const std::string& club, std::int64_t firstId, int count,
                 p::ColorData colour) {
    p::Roster r{};
    for (int k = 0; k < count; ++k) {
        p::BrellumerData b{};
        b.id = firstId + k;
        b.name = nickname + " " + std::to_string(k + 1);
        b.attributes = p::BrellumerAttributes{5, 5, 5, 5, 10, 1};
        // The class runs through 1 to 14 and then starts again: k = 13 gives 14 and k = 14 gives
        // 1. The usual ten characters take 1 to 10, so no class repeats within a side.
        b.brellumerClass = p::BrellumerClass(1 + k % 14);
        b.gender = p::Gender(1);
        r.characters.push_back(b);
    }
    r.nickname = nickname;
    r.name = club;
    r.firstColor = colour;
    r.secondColor = p::ColorData{250, 250, 250};
    r.patternColor = p::ColorData{20, 20, 20};
    r.firstColorIsDark = false;
    r.ranking = p::RankingData{};
    r.sigilBackground = p::SigilBackground(1);
    r.sigilCharge = p::SigilCharge(1);
    return r;
}

// Starts a match when received. An empty `side` makes the client a spectator, and `skipIntro`
// makes the match a resumed one. Left ids start at 1 and right ids at 101, so the two sides stay
// apart up to 100 characters each.
p::MatchInformationMessage information(std::optional<p::Side> side, int perSide = 10,
                                       bool skipIntro = false) {
    p::MatchInformationMessage m{};
    m.id = 7;
    m.side = side;
    m.leftRoster = roster("Ann", "Red <b>Hawks</b>", 1, perSide, {200, 0, 0});
    m.rightRoster = roster("Ben", "Blue Moles", 101, perSide, {0, 0, 200});
    // The one placement cell, (-5, 0), is empty in phase(), which puts the left side at x = -3. A
    // test that wants a character placed has to move it there itself.
    m.placementZone.push_back(
        p::ZoneData{p::PlacementZoneType::CENTER, {{-5, 0}}, p::GridCoordinates{-5, 0}});
    m.matchStadium = p::Stadium::FARMSTEAD;
    m.skipIntro = skipIntro;
    return m;
}

// The scores and turn of a snapshot, without character states, which phase() adds. The period
// stays 1 whatever the turn.
p::TeamStateMessage team(std::uint32_t turn, std::uint32_t left = 0, std::uint32_t right = 0) {
    p::TeamStateMessage t{};
    t.turn = turn;
    t.leftSideScore = left;
    t.rightSideScore = right;
    t.period = 1;
    return t;
}

/// A phase start: every character of both sides listed on the field, the ball on the ground.
p::FieldStateMessage phase(p::ClientMatchPhase kind, std::uint32_t turn,
                           std::optional<std::uint32_t> remaining, int perSide = 10,
                           std::uint32_t health = 10) {
    p::FieldStateMessage f{};
    f.phaseInfos = p::ClientMatchPhaseInfos{kind, remaining};
    // Here s is the side and k the place in its roster, so the ids match information(): the right
    // side's last of ten is 1 * 100 + 9 + 1 = 110. It stands at (3, 5), since the rows run from -4
    // upwards.
    for (int s = 0; s < 2; ++s)
        for (int k = 0; k < perSide; ++k)
            f.brellumerPositions.push_back({s * 100 + k + 1, p::GridCoordinates{s ? 3 : -3, k - 4}});
    f.brellballState = p::BrellballState{};
    f.brellballState->status = p::BrellballStatus::ON_GROUND;
    f.brellballState->position = p::GridCoordinates{0, 0};
    auto t = team(turn);
    // The status stays OK even when `health` is 0, so the concession tests depend on the health
    // alone.
    for (int s = 0; s < 2; ++s)
        for (int k = 0; k < perSide; ++k)
            t.brellumerStates.push_back({s * 100 + k + 1, p::BrellumerStatus::OK, health, 1, std::nullopt});
    f.teamState = t;
    return f;
}

// An empty `winner` is a draw. `givenUp` is left unset, which means a match played to its end; the
// forfeit test sets it afterwards.
p::MatchEndMessage end(std::optional<p::Side> winner, int left, int right) {
    p::MatchEndMessage e{};
    e.id = 7;
    e.winner = winner;
    e.leftScore = left;
    e.rightScore = right;
    e.leftRanking = p::RankingData{3, 1, 2};
    e.rightRanking = p::RankingData{1, 1, 4};
    return e;
}

/// The resolution overlay, counting how often it is emptied.
struct CountingOverlay : brellum::resolution::IUIPresenter {
    const brellum::resolution::IClipRegistry& registry() const override { throw std::logic_error("unused"); }
    void destroy() override {}
    void reset() override { ++resets; }
    void addSprite(std::shared_ptr<platform::DisplayObject>, std::int32_t) override {}
    void removeSprite(platform::DisplayObject&) override {}
    int resets = 0;
};

/// The match's character sprites, counting how often they are all released.
struct CountingSprites : client::match::IBrellumerSpriteFactory {
    // Only clear() is expected here; a request for a sprite would end the test with an exception.
    brellum::sprites::IBrellumerSprite& getBrellumer(const club::IBrellumerModel&,
                                                     const std::optional<std::string>&) override {
        throw std::logic_error("unused");
    }
    void clear() override { ++clears; }
    int clears = 0;
};

using MatchFlow = MatchFlowFixture;

// Walks through one whole match in the order the server drives it: information, placement, two
// orders phases with a resolution between them, then the end. The recorders keep what was sent in
// earlier phases, so the expected message counts add up from step to step.
TEST_F(MatchFlow, APlayersMatchFromItsInformationToItsBillboard) {
    receive(information(p::Side::LEFT));
    ASSERT_TRUE(screens->module);
    EXPECT_FALSE(view().visible) << "the loading screen covers the match until its set-up is ready";
    EXPECT_EQ(match().state(), MatchState::NONE);
    settle();
    EXPECT_TRUE(view().visible);
    EXPECT_EQ(match().state(), MatchState::INTRODUCTION);
    ASSERT_EQ(matchOut->all<p::IntroductionDoneMessage>().size(), 1u)
        << "no 3D scene: the introduction ends at once";
    // The texts compared in these tests are translation keys with their arguments, because the
    // client's translator returns the key itself.
    EXPECT_EQ(boxes.back(), "awaiting_opponent");

    auto overlay = std::make_shared<CountingOverlay>();
    // The counting overlay is mapped after the introduction has ended, so its counter starts at
    // zero and the single reset can only come from the placement phase below.
    context().injector.mapValue<brellum::resolution::IUIPresenter>(overlay);
    receive(phase(p::ClientMatchPhase::PLACEMENT, 1, 30'000));
    EXPECT_EQ(match().state(), MatchState::PLACEMENT_PHASE);
    EXPECT_EQ(boxes.back(), "hide") << "turn 1 hides the waiting box";
    EXPECT_EQ(overlay->resets, 1) << "and empties the overlay that the introduction used";
    // The field's screen with its panels, by the set-up, in the match screen's place.
    auto& planning = context().injector.get<PlanningScreen>();
    ASSERT_TRUE(planning.built());
    EXPECT_EQ(view().shown(), planning.view());
    auto& strategic = context().injector.get<StrategicView>();
    auto& score = context().injector.get<ScorePanelView>();
    EXPECT_TRUE(score.stage()) << "the score panel shows on the field's screen";
    EXPECT_EQ(score.chrono().time(), "00:30");
    EXPECT_EQ(score.periodPanel().maxPeriod(), 2) << "16 turns in periods of 8";
    EXPECT_EQ(score.leftNameField().text(), "Red <b>Hawks</b>") << "a club name stays plain text";
    EXPECT_EQ(score.turnIndicator(), "") << "the placement counts no turn";
    // The panels came after the match information: they are set up all the same.
    auto& team = context().injector.get<TeamPanelModel>();
    EXPECT_EQ(team.playerSide(), static_cast<int>(p::Side::LEFT));
    ASSERT_TRUE(team.leftClubInformation());
    EXPECT_EQ(team.leftClubInformation()->name(), "Red <b>Hawks</b>");
    // The first character dropped on the zone's cell is the one placed.
    auto first = match().field().getBrellumer(1);
    // The snapshot put character 1 at (-3, -4). Moving its model onto the zone's cell stands for
    // the player's drag, and the other nine stay off the zone, so the message names one character.
    first->position = {-5, 0};
    click(score.gongButton());
    EXPECT_TRUE(matchOut->all<p::PlacementMessage>().empty())
        << "the gong sleeps for the phase's first seconds";
    // Its face counts them down instead of its name, and takes its name again as it wakes.
    std::vector<std::string> faces;
    // The steps add up to 0, 1,000, 2,000, 3,000 and 3,400 ms. The seconds shown are rounded up,
    // so the face still says 1 at 3,000 ms, and the gong is awake by 3,400 ms.
    for (int ms : {0, 1'000, 1'000, 1'000, 400}) {
        clock.advance(ms);
        faces.push_back(score.gongButton().componentLabel().value_or(""));
    }
    EXPECT_EQ(faces, (std::vector<std::string>{"scorepanel_gong_wait_text(4)", "scorepanel_gong_wait_text(3)",
                                               "scorepanel_gong_wait_text(2)", "scorepanel_gong_wait_text(1)",
                                               "scorepanel_gong_text"}));
    click(score.gongButton());
    click(score.gongButton());
    auto placements = matchOut->all<p::PlacementMessage>();
    ASSERT_EQ(placements.size(), 1u) << "a second gong sends nothing";
    ASSERT_EQ(placements[0].brellumerPositions.size(), 1u);
    EXPECT_EQ(placements[0].brellumerPositions[0].id, 1);

    receive(phase(p::ClientMatchPhase::ORDERS, 1, 60'000));
    ASSERT_EQ(match().state(), MatchState::ORDER_PHASE);
    EXPECT_EQ(score.turnIndicator(), "scorepanel_turn_text(1|16)");
    auto& field = match().field();
    // The active character has to be chosen first: the two setters below take no id and work on
    // whichever character is active.
    field.setActiveBrellumer(field.getBrellumer(2));
    field.setBrellumerTargetCell({-1, -2});
    // The 1 is the element's slot in the order, read back below as elements[1]. It is not a
    // character id.
    field.setBrellumerElement(1, club::Element::FIRE);
    // gong() raises the click event on the match's dispatcher without touching the button, so the
    // seconds for which the button sleeps at a phase's start don't hold it back.
    gong();
    auto orders = matchOut->all<p::OrdersMessage>();
    ASSERT_EQ(orders.size(), 1u);
    EXPECT_EQ(orders[0].turn, 1u);
    ASSERT_EQ(orders[0].orders.size(), 1u) << "only the order given";
    EXPECT_EQ(orders[0].orders[0].brellumerId, 2);
    ASSERT_TRUE(orders[0].orders[0].regularOrder && orders[0].orders[0].regularOrder->targetCell);
    EXPECT_EQ(orders[0].orders[0].regularOrder->targetCell->x, -1);
    EXPECT_EQ(orders[0].orders[0].regularOrder->elements[1], club::Element::FIRE);
    EXPECT_FALSE(orders[0].concedeTouchdown);
    EXPECT_TRUE(strategic.waitingMask().visible);
    EXPECT_EQ(strategic.waitingMask().alpha, 0.5);

    // Both teams' orders show for 6,000 ms before the (absent) playback.
    receive(p::ResolutionScenarioMessage{{}, {}, 1, 40, std::nullopt, {}});
    EXPECT_EQ(match().state(), MatchState::RESOLUTION);
    EXPECT_EQ(strategic.waitingMask().alpha, 0.15) << "both teams' orders show through";
    // 5,999 ms and then 1 ms pin the limit from both sides: nothing may change a millisecond
    // early, and the switch must come exactly at 6,000.
    clock.advance(5999);
    EXPECT_EQ(view().shown(), planning.view());
    EXPECT_TRUE(matchOut->all<p::ResolutionDoneMessage>().empty());
    clock.advance(1);
    // Without a 3D scene there is nothing to play, so the client reports the turn as done in the
    // same step that ends the orders' display, and the waiting screen takes over.
    ASSERT_EQ(matchOut->all<p::ResolutionDoneMessage>().size(), 1u);
    EXPECT_EQ(matchOut->all<p::ResolutionDoneMessage>()[0].turn, 1u);
    EXPECT_EQ(match().state(), MatchState::RESOLUTION_DONE);
    EXPECT_TRUE(dynamic_cast<WaitingScreenView*>(view().shown().get()));

    // A countdown that runs out sends the orders as they stand, once.
    receive(phase(p::ClientMatchPhase::ORDERS, 2, 2'500));
    clock.advance(1'000);
    // The one message counted here is turn 1's, still in the recorder. Turn 2's goes out between
    // 1,000 and 1,400 ms into a phase of 2,500 ms, and so before the phase's full time has passed.
    EXPECT_EQ(matchOut->all<p::OrdersMessage>().size(), 1u) << "two whole seconds: one left";
    clock.advance(400);
    EXPECT_EQ(matchOut->all<p::OrdersMessage>().size(), 2u) << "less than a second left";
    // Ten more seconds run well past the phase's end, which shows that the countdown doesn't send
    // a second time.
    clock.advance(10'000);
    ASSERT_EQ(matchOut->all<p::OrdersMessage>().size(), 2u);
    EXPECT_EQ(matchOut->all<p::OrdersMessage>()[1].turn, 2u);
    // Character 2's order from turn 1 is not carried over: a new orders phase starts with none.
    EXPECT_TRUE(matchOut->all<p::OrdersMessage>()[1].orders.empty());

    // Emptying the list lets the comparison below cover just the boxes that the match's end
    // causes.
    boxes.clear();
    receive(end(p::Side::LEFT, 3, 1));
    EXPECT_EQ(match().state(), MatchState::MATCH_END);
    EXPECT_EQ(boxes, std::vector<std::string>{"hide"});
    auto* billboard = dynamic_cast<EndBillboardView*>(view().shown().get());
    ASSERT_TRUE(billboard);
    EXPECT_EQ(billboard->title(), "endbillboard_wintitle");
    EXPECT_EQ(billboard->score(), "score : 3 - 1");
    EXPECT_TRUE(billboard->showsConfetti());
    // The end message's ranking replaces the empty one that came with the roster; end() gives the
    // left club 3 wins.
    EXPECT_EQ(match().leftClubInformation()->rankingInformation()->wins(), 3u);
    // The billboard holds the match's combat log, and its button opens and closes it there.
    auto& log = context().injector.get<CombatLogView>();
    EXPECT_TRUE(log.stage()) << "the combat log moved to the billboard";
    ASSERT_FALSE(log.visible);
    click(*billboard->combatLogButton());
    EXPECT_TRUE(log.visible);
    EXPECT_TRUE(screens->chatCovered) << "the open log takes the chat's corner";
    click(log.close());
    EXPECT_FALSE(log.visible);
    EXPECT_FALSE(screens->chatCovered);

    // Closing disposes of the module. view() and context() go through screens->module, so neither
    // may be called after this click.
    click(*billboard->closeButton());
    EXPECT_EQ(screens->shown.back(), shell::BrellumViews::MATCHMAKING);
    EXPECT_FALSE(screens->module) << "the match screen is gone";
}

// Two matches run on one client, the first without the captains' art and the second with it, to
// compare what the billboard's plates show in each case.
TEST_F(MatchFlow, TheBillboardDrawsEachCaptainAndSigilOnceTheirArtIsThere) {
    using platform::DisplayObjectContainer;
    using toolkit::ui::DisplayListUtils;
    const auto plateOf = [](const EndBillboardView& billboard, const char* holder) {
        auto h = DisplayListUtils::getArtworkInstance<DisplayObjectContainer>(*billboard.art(), holder);
        return std::dynamic_pointer_cast<platform::MovieClip>(h->getChildAt(0));
    };
    const auto sigilOf = [](const EndBillboardView& billboard, const char* panel) {
        auto p = DisplayListUtils::getArtworkInstance<DisplayObjectContainer>(*billboard.art(), panel);
        return DisplayListUtils::getArtworkInstance<DisplayObjectContainer>(*p, "sigilPlaceHolder")
            ->getChildAt(0);
    };
    // Takes a resumed match straight to its end. The pointer returned belongs to this match's
    // module, so it must not be used once the next match information has replaced that module.
    const auto finish = [&] {
        receive(information(p::Side::RIGHT, 10, true));
        settle();
        receive(end(p::Side::LEFT, 2, 0));
        auto* billboard = dynamic_cast<EndBillboardView*>(view().shown().get());
        // An exception is used because the lambda returns a value, and GoogleTest's ASSERT macros
        // work only in functions that return void.
        if (!billboard) throw std::logic_error("no billboard");
        return billboard;
    };

    // Without the 3D scene's character illustrations: the plate's own figure in the club's kit.
    auto* plain = finish();
    auto figure = plateOf(*plain, "leftBBHolderSprite");
    EXPECT_TRUE(figure->getChildByName("kitZone")->visible);
    EXPECT_TRUE(figure->getChildByName("poseWINNERZone")->visible) << "left won";

    // With them, as in a match with the 3D scene: the captains themselves, posing. The sigils
    // are the clubs' own either way (they load with the planning screen).
    sprites::registerIllustrationClasses();
    auto read = platform::readFileNow(std::string(BRELLUM_SHARE_DIR) +
                                      "/assets/artworks/cutscene-brellumer-repository.lib");
    ASSERT_TRUE(read.ok) << read.error;
    const auto library = platform::ArtLibrary::load(read.data);
    receive(information(p::Side::RIGHT, 10, true));
    settle();
    // With the 3D scene off, the test registers the captains' library itself, under the file name
    // the configuration gives it. This has to come after settle(), when the new match's context is
    // ready, and before end(), which has the billboard drawn.
    context().injector.get<assets::ArtLibRegistry>().registerLibrary(
        {config->cutscenesBrellumerRepositoryFile(), std::make_shared<platform::ArtLibraries>(), library});
    // The right side wins this time, so the poses swap: the loop below looks for the loser's zone
    // on the left and the winner's on the right.
    receive(end(p::Side::RIGHT, 0, 1));
    auto* drawn = dynamic_cast<EndBillboardView*>(view().shown().get());
    ASSERT_TRUE(drawn);
    for (const auto& [holder, pose] : {std::pair{"leftBBHolderSprite", "poseLOOSERZone"},
                                       std::pair{"rightBBHolderSprite", "poseWINNERZone"}}) {
        auto plate = plateOf(*drawn, holder);
        // The kit and the pose of the plate's own figure must both be hidden, or the figure would
        // show together with the real captain.
        EXPECT_FALSE(plate->getChildByName("kitZone")->visible) << holder;
        EXPECT_FALSE(plate->getChildByName(pose)->visible) << holder;
        // The captain is put at index 0, below the plate's other children.
        auto captain =
            std::dynamic_pointer_cast<illustrations::BrellumerIllustrationView>(plate->getChildAt(0));
        // The cast gives null if the plate still has its own child at the bottom, so this must
        // hold before the captain's children are counted.
        ASSERT_TRUE(captain) << holder;
        EXPECT_EQ(captain->numChildren(), 1) << holder << ": the captain is drawn";
    }
    for (const char* panel : {"infosLeftSprite", "infosRightSprite"})
        EXPECT_TRUE(std::dynamic_pointer_cast<premiumservice::Blason>(sigilOf(*drawn, panel))) << panel;
}

// Covers a player who gave up, a player whose opponent did, a spectator, and a match without a
// forfeit.
TEST_F(MatchFlow, AForfeitIsToldUnderTheScoreToTheSideThatGaveUpAndToTheOther) {
    const struct {
        std::optional<p::Side> player; // none: a spectator
        p::Side winner;
        bool givenUp;
        const char* line;
    } cases[] = {{p::Side::LEFT, p::Side::RIGHT, true, "endbillboard_forfeit_lost"},
                 {p::Side::RIGHT, p::Side::RIGHT, true, "endbillboard_forfeit_won"},
                 {std::nullopt, p::Side::LEFT, true, "endbillboard_forfeit_spectator(Blue Moles)"},
                 {p::Side::LEFT, p::Side::LEFT, false, ""}};
    // The cases share one client: each match information replaces the previous match, billboard
    // included.
    for (const auto& c : cases) {
        receive(information(c.player));
        settle();
        auto ended = end(c.winner, 0, 0);
        // The value stays 0 while the side that gave up changes, so the line must take the loser
        // from `winner`. In the spectator's case the left side wins, and the line therefore names
        // the right club, Blue Moles.
        if (c.givenUp) ended.givenUp = 0; // its presence says it, whatever its value
        receive(ended);
        auto* billboard = dynamic_cast<EndBillboardView*>(view().shown().get());
        ASSERT_TRUE(billboard);
        EXPECT_EQ(billboard->forfeitLine().text(), c.line) << c.line;
        EXPECT_EQ(billboard->forfeitLine().visible, c.givenUp) << c.line;
        EXPECT_TRUE(billboard->forfeitLine().stage()) << "on the billboard, over its animation";
    }
}

TEST_F(MatchFlow, TheIntroductionCoversTheChatUntilThePlacement) {
    // Its versus screen shows the opponent's club in the chat's corner.
    receive(information(p::Side::LEFT));
    settle();
    ASSERT_EQ(match().state(), MatchState::INTRODUCTION);
    EXPECT_TRUE(screens->chatCovered);
    receive(phase(p::ClientMatchPhase::PLACEMENT, 1, 30'000));
    EXPECT_FALSE(screens->chatCovered);
    // A resumed match has no introduction; a screen left during one gives the chat back.
    receive(information(p::Side::LEFT));
    settle();
    ASSERT_TRUE(screens->chatCovered);
    // Leaving in the middle of the introduction disposes of the module without any further phase,
    // so the disposal itself has to release the chat.
    screens->displayView(shell::BrellumViews::MATCHMAKING);
    EXPECT_FALSE(screens->chatCovered);
    receive(information(p::Side::RIGHT, 10, true));
    settle();
    EXPECT_FALSE(screens->chatCovered);
}

/// A scene that is still loading: the turn plays until the test says it has ended.
struct HeldPlayback : IMatchPlayback {
    void playIntroduction(MatchModel&) override {}
    // The callback is dropped, so the turn's script never starts and the match stays in its
    // resolution until a test raises SCRIPT_ENDED. The counter tells how many playbacks were asked
    // for.
    void whenLoaded(std::function<void(bool)>) override { ++played; }
    // Running the callback at once keeps this scene from holding up whatever waits for it to
    // settle.
    void whenSettled(std::function<void()> then) override { then(); }
    void synchronizeSceneModel(const MatchModel&) override {}
    int played = 0;
};

/// Every turn has a script, stadium or none.
struct AnyTurnBuilder : resolution::IScriptBuilder {
    std::shared_ptr<brellum::resolution::ScriptTreeBuilder> build() override {
        // An empty builder is enough. What counts is that it isn't null, so that the turn has
        // something to play.
        return std::make_shared<brellum::resolution::ScriptTreeBuilder>();
    }
};

/// A player's match with the 3D scene on, in its first orders phase, whose playbacks are held.
struct HeldPlaybacks : MatchFlow {
    // The scene is switched on before the match information, because the module is built on
    // receiving it. The two mappings need that module's injector, so they come later, but still
    // before resolve() first needs them. Tests start in turn 1's orders phase and can call
    // resolve(1) directly.
    void SetUp() override {
        MatchFlow::SetUp();
        config->activate3DScene = true;
        receive(information(p::Side::LEFT));
        settle();
        receive(phase(p::ClientMatchPhase::PLACEMENT, 1, 30'000));
        receive(phase(p::ClientMatchPhase::ORDERS, 1, 30'000));
        context().injector.mapValue<IMatchPlayback>(playback);
        context().injector.mapValue<resolution::IScriptBuilder>(std::make_shared<AnyTurnBuilder>());
    }
    /// Ends the orders phase of `turn` and receives its resolution.
    void resolve(std::uint32_t turn) {
        // The gong must come first: it closes the orders phase, and the scenario then starts the
        // display of both sides' orders. The playback begins only after ORDERS_DISPLAY_MS more on
        // the clock.
        gong();
        receive(p::ResolutionScenarioMessage{{}, {}, turn, 40, std::nullopt, {}});
    }
    std::shared_ptr<HeldPlayback> playback = std::make_shared<HeldPlayback>();
};

TEST_F(HeldPlaybacks, APlaybackCoversTheChatUntilItEnds) {
    // The stadium's players and the cut scenes' titles pass through the chat's corner.
    resolve(1);
    EXPECT_FALSE(screens->chatCovered) << "both sides' orders show on the planning field";
    clock.advance(MatchMediator::ORDERS_DISPLAY_MS);
    ASSERT_EQ(playback->played, 1);
    EXPECT_TRUE(screens->chatCovered);
    // The held playback never ends by itself, so the test raises the event that a finished script
    // would.
    platform::Event ended(ResolutionEvents::SCRIPT_ENDED);
    context().dispatcher.dispatchEvent(ended);
    ASSERT_EQ(match().state(), MatchState::RESOLUTION_DONE);
    EXPECT_FALSE(screens->chatCovered);

    // The match's end in the middle of a playback gives the chat back to the billboard.
    receive(phase(p::ClientMatchPhase::ORDERS, 2, 30'000));
    // The second turn needs its own orders phase and the full display time again before its
    // playback covers the chat.
    resolve(2);
    clock.advance(MatchMediator::ORDERS_DISPLAY_MS);
    ASSERT_TRUE(screens->chatCovered);
    // No SCRIPT_ENDED is raised here: the end message alone must release the chat while the
    // playback is still open.
    receive(end(p::Side::LEFT, 0, 0));
    EXPECT_FALSE(screens->chatCovered);
}

TEST_F(HeldPlaybacks, ThePlanningScreenIsMadeReadyWhileThePeriodScreenPlaysAndTheWaitingScreenShows) {
    // Off the stage through the playback, it is asked for when a period screen starts (the next
    // phase may cut it short) and again under the waiting screen; never while it is shown.
    const auto planning = context().injector.get<IStrategicScreen>().view();
    // Takes the pending requests off the stage, so a second call returns just what was asked for
    // in between. The stage holds weak pointers, and objects that are already gone are left out.
    auto asked = [&] {
        std::vector<std::shared_ptr<const platform::DisplayObject>> out;
        for (auto& weak : stage->takeShapesAhead())
            if (auto o = weak.lock()) out.push_back(o);
        return out;
    };
    // Raises a period screen's notice on whatever view is showing, which is the planning screen at
    // first and the playback later.
    auto period = [&] {
        platform::Event shown(brellum::resolution::PlayPeriodAction::SHOWN, true);
        view().shown()->dispatchEvent(shown);
    };
    // Throws away requests left over from the set-up, which would otherwise be counted below.
    asked();
    period();
    EXPECT_TRUE(asked().empty()) << "shown: nothing to make ready";
    resolve(1);
    clock.advance(MatchMediator::ORDERS_DISPLAY_MS);
    ASSERT_NE(view().shown(), planning);
    EXPECT_TRUE(asked().empty());
    period();
    EXPECT_EQ(asked(), std::vector<std::shared_ptr<const platform::DisplayObject>>{planning});
    platform::Event ended(ResolutionEvents::SCRIPT_ENDED);
    context().dispatcher.dispatchEvent(ended);
    ASSERT_EQ(match().state(), MatchState::RESOLUTION_DONE);
    // Other shapes may be asked for at this point too, since no SCRIPT_CLOSING came before the
    // end. The check therefore looks for the planning screen in the list and doesn't compare the
    // whole list.
    const auto atWaiting = asked();
    EXPECT_NE(std::find(atWaiting.begin(), atWaiting.end(), planning), atWaiting.end());
}

TEST_F(HeldPlaybacks, AWindowThatDrawsTheStageLargerThanTheBoundedScaleReadiesNoneOfThePlaybacksEnd) {
    // The scale is set before the playback starts, so that both the closing notice and the end see
    // the enlarged window.
    stage->shownScale = 2.4; // 2560 by 1440
    const auto planning = context().injector.get<IStrategicScreen>().view();
    resolve(1);
    clock.advance(MatchMediator::ORDERS_DISPLAY_MS);
    platform::Event closing(ResolutionEvents::SCRIPT_CLOSING);
    context().dispatcher.dispatchEvent(closing);
    platform::Event ended(ResolutionEvents::SCRIPT_ENDED);
    context().dispatcher.dispatchEvent(ended);
    ASSERT_EQ(match().state(), MatchState::RESOLUTION_DONE);
    // The list is read once, after both events. Had the closing notice asked for the waiting
    // screen, as it does at the normal scale, there would be a second entry.
    const auto asked = stage->takeShapesAhead();
    ASSERT_EQ(asked.size(), 1u) << "only the planning screen, which comes back at full size";
    EXPECT_EQ(asked[0].lock(), planning);
}

TEST_F(HeldPlaybacks, APlaybacksLastSecondHasTheWaitingScreensShapesMadeAhead) {
    // Raises the notice that a playback is about to end and returns what it made the stage ask
    // for. Taking the list also empties it, so each call reports its own notice.
    const auto closing = [&] {
        platform::Event notice(ResolutionEvents::SCRIPT_CLOSING);
        context().dispatcher.dispatchEvent(notice);
        return stage->takeShapesAhead();
    };
    EXPECT_TRUE(closing().empty()) << "no playback yet";
    resolve(1);
    clock.advance(MatchMediator::ORDERS_DISPLAY_MS);
    ASSERT_EQ(playback->played, 1);
    const auto resolution = view().shown();
    const auto asked = closing();
    ASSERT_EQ(asked.size(), 1u);
    // Locking the pointer keeps the waiting screen alive and lets the test check later that the
    // same object is shown, not a newly built one.
    const auto waiting = asked[0].lock();
    ASSERT_TRUE(dynamic_cast<const WaitingScreenView*>(waiting.get()));
    // The screen is already on the stage, but under a parent that is hidden. Its shapes can thus
    // be prepared in place without anything of it being seen.
    EXPECT_EQ(waiting->stage(), stage.get());
    EXPECT_FALSE(waiting->parent()->visible) << "the playback still shows";
    EXPECT_EQ(view().shown(), resolution);
    EXPECT_TRUE(closing().empty()) << "asked for once";
    platform::Event ended(ResolutionEvents::SCRIPT_ENDED);
    context().dispatcher.dispatchEvent(ended);
    ASSERT_EQ(match().state(), MatchState::RESOLUTION_DONE);
    EXPECT_EQ(view().shown(), waiting);
    // The end moves the prepared screen out of its hidden parent into the match view's first
    // child, where it becomes visible.
    EXPECT_EQ(waiting->parent(), view().getChildAt(0).get()) << "in the match screen's layer";
    EXPECT_TRUE(waiting->visible);
    const auto atWaiting = stage->takeShapesAhead();
    ASSERT_EQ(atWaiting.size(), 1u) << "only the planning screen, under the waiting screen";
    EXPECT_EQ(atWaiting[0].lock(), context().injector.get<IStrategicScreen>().view());
}

TEST_F(MatchFlow, AScreenThatReplacesTheOpenCombatLogGivesTheChatBack) {
    receive(information(p::Side::LEFT));
    settle();
    receive(phase(p::ClientMatchPhase::PLACEMENT, 1, 30'000));
    receive(phase(p::ClientMatchPhase::ORDERS, 1, 30'000));
    gong();
    receive(p::ResolutionScenarioMessage{{}, {}, 1, 40, std::nullopt, {}});
    // With the 3D scene off, these 6,000 ms finish the whole resolution, so turn 2's orders phase
    // can start and the log is opened on the planning screen.
    clock.advance(6'000);
    receive(phase(p::ClientMatchPhase::ORDERS, 2, 30'000));
    ASSERT_EQ(match().state(), MatchState::ORDER_PHASE);
    auto& strategic = context().injector.get<StrategicView>();
    click(strategic.openCombatLogButton());
    ASSERT_TRUE(context().injector.get<CombatLogView>().visible);
    EXPECT_TRUE(screens->chatCovered);
    // The log is never closed by its button here, so the chat can only be given back by the
    // disposal of the match screen.
    screens->displayView(shell::BrellumViews::MATCHMAKING);
    EXPECT_FALSE(screens->chatCovered);
}

TEST_F(MatchFlow, ThePendingPlaybackDiesWithItsStateAndTheScreen) {
    receive(information(p::Side::RIGHT, 10, true));
    settle();
    EXPECT_EQ(match().state(), MatchState::RESUMING);
    EXPECT_TRUE(matchOut->all<p::IntroductionDoneMessage>().empty()) << "a resumed match has no introduction";
    EXPECT_TRUE(dynamic_cast<WaitingScreenView*>(view().shown().get()));
    receive(phase(p::ClientMatchPhase::ORDERS, 4, 30'000));
    gong();
    receive(p::ResolutionScenarioMessage{{}, {}, 4, 40, std::nullopt, {}});
    // Half of the 6,000 ms display has passed when the match ends. The 10,000 ms that follow would
    // reach the old deadline, so a timer left running would send a ResolutionDoneMessage.
    clock.advance(3000);
    receive(end(p::Side::LEFT, 0, 2));
    clock.advance(10'000);
    EXPECT_TRUE(matchOut->all<p::ResolutionDoneMessage>().empty()) << "the end cancels the orders' display";
    auto* billboard = dynamic_cast<EndBillboardView*>(view().shown().get());
    ASSERT_TRUE(billboard) << "and the billboard stays";
    EXPECT_EQ(billboard->title(), "endbillboard_losetitle");
    EXPECT_FALSE(billboard->showsConfetti()) << "a defeat looks like one";

    // A second match starts clean, and the first one's timers and sprites are gone with it.
    auto sprites = std::make_shared<CountingSprites>();
    // The counter goes into the first match's context, so the one clear comes from that match
    // being disposed of when the second information arrives.
    context().injector.mapValue<client::match::IBrellumerSpriteFactory>(sprites);
    receive(information(p::Side::LEFT));
    EXPECT_EQ(sprites->clears, 1);
    settle();
    EXPECT_EQ(screens->matches, 2);
    EXPECT_EQ(match().state(), MatchState::INTRODUCTION);
    receive(phase(p::ClientMatchPhase::PLACEMENT, 1, 1'000));
    clock.advance(1'000);
    // The recorder spans both matches, but the first was resumed in an orders phase and sent no
    // placement. A timer surviving from it could not go unnoticed as long as the count has to be
    // one.
    EXPECT_EQ(matchOut->all<p::PlacementMessage>().size(), 1u) << "the countdown's end sends exactly once";
}

// Counts runs of the loop, not milliseconds, because several steps of the build can fall within
// one moment of the manual clock.
TEST_F(MatchFlow, ThePlanningScreenIsBuiltOnTurnsOfItsOwnBehindTheLoadingScreen) {
    receive(information(p::Side::LEFT));
    // A look at what is built in every run of the loop: a call that posts itself again runs once a
    // run, a few times at each moment of the clock, so that the clock still moves on.
    enum Built { NOTHING, PANELS, PLACED, READY };
    // Tests the latest stage first: the panels still exist once the screen is placed and ready, so
    // the opposite order would report PANELS for good.
    const auto built = [&] {
        auto& injector = context().injector;
        if (injector.get<InGameSetup>().ready()) return READY;
        if (injector.get<PlanningScreen>().built()) return PLACED;
        return injector.has<StrategicPanels>() ? PANELS : NOTHING;
    };
    std::map<Built, int> firstRun;
    int run = 0, atThisMoment = 0;
    bool loadingCovered = true;
    std::function<void()> look = [&] {
        const Built now = built();
        // emplace keeps the first run in which a stage was seen, while run++ still counts every
        // look, since the argument is evaluated even when the key exists.
        firstRun.emplace(now, run++);
        // One wrong look makes the flag false for the rest of the test. The match view has to be
        // visible exactly when the set-up is ready, neither sooner nor later.
        loadingCovered = loadingCovered && view().visible == (now == READY);
        // The first seven looks at a moment post themselves again and the eighth doesn't, which
        // lets the clock go on. Once the set-up is ready the chain stops for good.
        if (now != READY && ++atThisMoment < 8) clock.post(look);
    };
    auto moments = clock.every(1, [&] {
        // A new chain starts only if none has run yet or the last one stopped at its eighth look.
        // Otherwise a posted look is still waiting, and a second chain would count each run twice.
        if (atThisMoment >= 8 || run == 0) clock.post(look);
        atThisMoment = 0;
    });
    settle();
    // The timer's callback refers to local variables of this test, and the client's destructor
    // still flushes the clock after they are gone.
    moments.stop();
    // A stage that was never seen would be inserted as run 0 by the operator[] below, and the
    // differences would mean nothing.
    ASSERT_TRUE(firstRun.contains(PANELS) && firstRun.contains(PLACED) && firstRun.contains(READY));
    // If the panels are first seen in run 10, the screen is in place in run 12 and the set-up is
    // ready in run 13; run 11 has built the screen but not yet placed it.
    EXPECT_EQ(firstRun[PLACED] - firstRun[PANELS], 2) << "the panels, the screen and its place, a run each";
    EXPECT_EQ(firstRun[READY] - firstRun[PLACED], 1) << "then what waited for the set-up";
    EXPECT_TRUE(loadingCovered) << "the loading screen covers the build";
    EXPECT_EQ(match().state(), MatchState::INTRODUCTION);
}

/// A scene that has loaded all but what goes up to OpenGL, until the test says it has.
struct SettlingPlayback : IMatchPlayback {
    void playIntroduction(MatchModel&) override { ++introductions; }
    // Reports success at once, so the only thing left to wait for is the settling.
    void whenLoaded(std::function<void(bool)> play) override { play(true); }
    void whenSettled(std::function<void()> then) override { settling.push_back(std::move(then)); }
    void synchronizeSceneModel(const MatchModel&) override {}
    void settle() {
        // The list is emptied before its callbacks run. Each one runs once, and a callback that
        // registers another doesn't change the list being walked.
        for (auto& then : std::exchange(settling, {}))
            then();
    }
    std::vector<std::function<void()>> settling;
    int introductions = 0;
};

TEST_F(MatchFlow, TheLoadingScreenStaysUntilTheStadiumHasLoaded) {
    config->activate3DScene = true;
    auto playback = std::make_shared<SettlingPlayback>();
    // Mapped in the root before the match exists, so the module finds this scene from its very
    // first step.
    root.injector.mapValue<IMatchPlayback>(playback);
    receive(information(p::Side::LEFT));
    // This is the client's settle(), which waits for the set-up alone; playback->settle() further
    // down is what lets the scene finish.
    settle();
    ASSERT_TRUE(context().injector.get<InGameSetup>().ready());
    EXPECT_FALSE(view().visible) << "a black field would show meanwhile";
    EXPECT_EQ(playback->introductions, 0);
    playback->settle();
    EXPECT_TRUE(view().visible);
    EXPECT_EQ(playback->introductions, 1);
    EXPECT_EQ(match().state(), MatchState::INTRODUCTION);
}

TEST_F(MatchFlow, BrokenMessagesAreSkippedAndShortRostersStillPlay) {
    // The envelope announces a team state but carries none. The exception passes through the
    // pipeline to the caller, and no match screen may come of it.
    p::BrellumMessage empty{};
    empty.type = p::BrellumMessage::Type::TEAM_STATE;
    EXPECT_THROW(matchPipeline().sendDataUpstream(net::Message(empty),
                                                  root.injector.get<network::SlaverServerConnectionManager>()
                                                      .getSlaveServerInformation("MATCH")
                                                      .messageHandler),
                 std::invalid_argument)
        << "the failure goes to the uncaught-error handler";
    EXPECT_FALSE(screens->module) << "a team state without its record changes nothing";

    receive(information(p::Side::LEFT, 5));
    settle();
    auto f = phase(p::ClientMatchPhase::PLACEMENT, 1, 30'000, 5);
    // Id 999 is in neither roster. This entry and the ball without a holder have to be skipped one
    // by one, without losing the snapshot's valid entries.
    f.brellumerPositions.push_back({999, p::GridCoordinates{0, 1}});
    f.brellballState->status = p::BrellballStatus::HELD; // no holder named
    receive(f);
    EXPECT_EQ(match().state(), MatchState::PLACEMENT_PHASE)
        << "the rest of the snapshot still starts the phase";
    gong();
    // No character stands on the placement cell, and the message must go out even so, because the
    // server waits for an answer to the phase.
    EXPECT_EQ(matchOut->all<p::PlacementMessage>().size(), 1u) << "the turn is answered";
    receive(end(std::nullopt, 1, 1));
    auto* billboard = dynamic_cast<EndBillboardView*>(view().shown().get());
    ASSERT_TRUE(billboard);
    EXPECT_EQ(billboard->title(), "endbillboard_drawtitle");
    EXPECT_FALSE(billboard->showsConfetti());
    EXPECT_EQ(match().field().sideCaptainOrNone(p::Side::LEFT), nullptr) << "a short side has no captain";
}

TEST_F(MatchFlow, AConcessionOfferEndsWithItsPhase) {
    receive(information(p::Side::LEFT, 10, true));
    settle();
    // A health of 0 for everyone brings up the offer as soon as the orders phase starts.
    receive(phase(p::ClientMatchPhase::ORDERS, 3, 30'000, 10, 0));
    ASSERT_EQ(boxes.back(), "concede_touchdown") << "nobody of the player's side is standing";
    // Each later box event overwrites lastBox, including the "hide" that the gong causes, so the
    // offer is kept here to be answered after its phase.
    auto offer = lastBox;
    gong();
    EXPECT_EQ(boxes.back(), "hide") << "the phase's end takes the question away";
    receive(p::ResolutionScenarioMessage{{}, {}, 3, 40, std::nullopt, {}});
    clock.advance(6000);
    receive(phase(p::ClientMatchPhase::ORDERS, 4, 30'000));
    // Puts turn 3's question back, as if the player's click on it arrived only in turn 4.
    lastBox = offer;
    answerYes();
    for (const auto& o : matchOut->all<p::OrdersMessage>())
        EXPECT_FALSE(o.concedeTouchdown) << "a late yes concedes nothing";

    // A fresh snapshot with nobody standing makes a new offer, and this one is answered while its
    // phase is still open.
    receive(phase(p::ClientMatchPhase::ORDERS, 4, 30'000, 10, 0));
    answerYes();
    auto orders = matchOut->all<p::OrdersMessage>();
    // The recorder also holds turn 3's orders, so the newest message is the one to look at. The
    // yes sends it and ends the phase by itself, without a gong.
    ASSERT_TRUE(orders.back().concedeTouchdown);
    EXPECT_EQ(orders.back().turn, 4u);
    EXPECT_TRUE(orders.back().orders.empty());
    EXPECT_EQ(match().state(), MatchState::ORDER_PHASE_DONE);
}

TEST_F(MatchFlow, ASpectatorWatchesLeavesAndNeverEndsAPhase) {
    receive(information(std::nullopt));
    settle();
    EXPECT_EQ(context().injector.get<WaitingScreenView>().text(), "awaiting_opponent_spectator_mode");
    EXPECT_EQ(boxes.back(), "awaiting_opponent_spectator_mode");
    // The short countdown and the health of 0 test two things at once: a spectator gets no offer
    // to concede, and the phase running out sends nothing.
    receive(phase(p::ClientMatchPhase::ORDERS, 2, 1'000, 10, 0));
    EXPECT_NE(boxes.back(), "concede_touchdown");
    gong();
    // Twice the phase's 1,000 ms, so its countdown has certainly run out.
    clock.advance(2000);
    EXPECT_TRUE(matchOut->all<p::OrdersMessage>().empty()) << "neither the gong nor the countdown sends";

    network::ChannelEvent closed(MatchMessageHandler::CHANNEL_CLOSED);
    root.moduleDispatcher->dispatchEvent(closed);
    EXPECT_EQ(lobbyOut->closes, 0) << "a spectator's lost match connection leaves the lobby alone";

    // Leaving on a connection that is already closed still takes the spectator home.
    platform::Event quit(MatchEvents::SURRENDER_CLICKED);
    context().dispatcher.dispatchEvent(quit);
    EXPECT_EQ(screens->shown.back(), shell::BrellumViews::MATCHMAKING);
}

TEST_F(MatchFlow, LosingAConnectionDuringAPlayersMatchClosesTheLobby) {
    receive(information(p::Side::LEFT));
    settle();
    network::ChannelEvent closed(MatchMessageHandler::CHANNEL_CLOSED);
    root.moduleDispatcher->dispatchEvent(closed);
    // The lobby's recorder swallows what it gets, so this counts the requests to close; no real
    // connection is behind it.
    EXPECT_EQ(lobbyOut->closes, 1);
    network::ChannelEvent error(network::LobbyMessageHandler::CHANNEL_ERROR, "reset");
    root.moduleDispatcher->dispatchEvent(error);
    EXPECT_GE(lobbyOut->closes, 2);
    EXPECT_EQ(matchOut->closes, 1) << "a lobby error closes both";

    receive(end(p::Side::RIGHT, 0, 1));
    // The exact count isn't fixed by the checks above, which ask for at least 2, so it is noted
    // here and must simply not grow.
    const int before = lobbyOut->closes;
    root.moduleDispatcher->dispatchEvent(closed);
    EXPECT_EQ(lobbyOut->closes, before) << "after the end a closed match connection is expected";
}

TEST_F(MatchFlow, AFieldSetBeforeTheScreenIsBuiltShowsItsCharactersWhereTheyStand) {
    // A resumed match: the phase's snapshot comes while the match's art still loads.
    receive(information(p::Side::RIGHT, 10, true));
    // Sent before settle() on purpose: the field model is filled while no view exists, so the
    // views have to take their positions from the model when they are built and can't rely on
    // change events.
    receive(phase(p::ClientMatchPhase::ORDERS, 4, 30'000));
    settle();
    ASSERT_EQ(match().state(), MatchState::ORDER_PHASE);
    const auto& converter = context().injector.get<GridViewCoordConverter>();
    int seen = 0;
    for (const auto& child : context().injector.get<FieldView>().charactersLayer().children()) {
        auto* sprite = dynamic_cast<BrellumerFieldRepresentationView*>(child.get());
        // The layer may hold other children as well, and those have no character to compare with.
        if (!sprite) continue;
        const auto model = match().field().getBrellumer(sprite->brellumerId());
        ASSERT_TRUE(model);
        const auto at = converter.viewPointFromGridPoint(model->position);
        EXPECT_EQ(sprite->x, at.x) << sprite->brellumerId();
        EXPECT_EQ(sprite->y, at.y) << sprite->brellumerId();
        EXPECT_EQ(sprite->visible, model->onField) << sprite->brellumerId();
        ++seen;
    }
    // Two sides of ten. Without this count the test would also pass if the layer held no
    // characters at all.
    EXPECT_EQ(seen, 20);
}

TEST_F(MatchFlow, AResumedMatchWaitsOnItsOwnScreenUntilTheMatchServerSpeaks) {
    platform::ViewDescriptors table;
    addMatchScreens(table);
    ASSERT_TRUE(table.count(shell::BrellumViews::RESUMING_MATCH)) << "the lobby's resume notice shows it";
    EXPECT_TRUE(table.at(shell::BrellumViews::RESUMING_MATCH).hasChat);
    // The screen is made from the root's injector with no match module around, so it may depend
    // only on what the root context offers.
    auto view = std::dynamic_pointer_cast<ResumingMatchView>(
        table.at(shell::BrellumViews::RESUMING_MATCH).make(root.injector));
    ASSERT_TRUE(view);
    EXPECT_EQ(view->text(), "loading");
}

} // namespace
} // namespace brellum::client::match::testing

namespace brellum::client::match::testing {
namespace {

TEST(EndBillboard, HoldsOnePictureASideAndRefusesASkinWithoutItsParts) {
    // The billboard is created straight from its art library, with no match or context behind it.
    auto board = std::dynamic_pointer_cast<EndBillboard>(matchLibraries().create("ui_match:EndBillboardUI"));
    ASSERT_TRUE(board);
    auto left = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(
        board->getChildByName("leftBBHolderSprite"));
    ASSERT_TRUE(left);
    EXPECT_TRUE(left->cacheAsBitmap) << "the captains are cached from the start";
    auto first = std::make_shared<platform::Sprite>(), second = std::make_shared<platform::Sprite>();
    board->setLeftBrellumer(first);
    board->setLeftBrellumer(second);
    ASSERT_EQ(left->numChildren(), 1) << "a new captain replaces the old one";
    EXPECT_EQ(left->getChildAt(0), second);
    EXPECT_FALSE(first->parent());

    auto sigils =
        std::dynamic_pointer_cast<platform::DisplayObjectContainer>(board->getChildByName("infosRightSprite"))
            ->getChildByName("sigilPlaceHolder");
    // The sprite can be used again here because the left holder let go of it when the second
    // captain replaced it.
    board->rightInfos().setSigilIllustration(first);
    board->rightInfos().setSigilIllustration(second);
    EXPECT_EQ(std::dynamic_pointer_cast<platform::DisplayObjectContainer>(sigils)->numChildren(), 1);

    // A skin that lacks a named part cannot be built at all.
    const auto bare = platform::ArtLibrary::load(R"({"format":"brellum-art/1","name":"bare",)"
                                                 R"("symbols":{"Board":{"base":"EndBillboard"},)"
                                                 R"("Infos":{"base":"ClubInfosDisplayer"}}})");
    // The symbols name the right base classes but have no children, so creating them must throw at
    // once and not fail later on a missing part. The club panel is tried by itself because the
    // board would already fail on its own parts.
    EXPECT_THROW(bare->create("Board"), std::exception);
    EXPECT_THROW(bare->create("Infos"), std::exception);
}

// Covers the time between creating the box and the first frame that holds its portrait and name
// field. Values set in that time must be kept and applied later.
TEST(SpeechBox, APortraitAndANameGivenEarlyReachTheLayoutOnceItShows) {
    platform::ManualScheduler clock;
    auto stage = std::make_shared<platform::Stage>(clock);
    auto portrait = std::dynamic_pointer_cast<Character>(matchLibraries().create("ui_match:PortraitUI"));
    ASSERT_TRUE(portrait);
    EXPECT_EQ(portrait->currentLabel(), Character::JORRIK1) << "a new portrait shows the coach";

    auto box = std::dynamic_pointer_cast<CharacterBox>(matchLibraries().create("ui_match:CharacterBoxUI"));
    ASSERT_TRUE(box);
    stage->addChild(box);
    box->setOrientation(CharacterBox::RIGHT);
    box->setSpeaker(Character::GRUNDAR2);
    box->setSpeakerName("Grundar <i>");
    // Frames start only after the three setters have run, so the values are given before the
    // timeline has moved; 100 ms then let it reach the layout for the chosen side.
    stage->startFrames();
    clock.advance(100);
    EXPECT_EQ(box->currentLabel(), CharacterBox::RIGHT);
    auto shown = std::dynamic_pointer_cast<Character>(box->getChildByName("character"));
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->currentLabel(), Character::GRUNDAR2);
    // The name keeps its "<i>" as typed, which shows that it is set as plain text and not read as
    // markup.
    EXPECT_EQ(std::dynamic_pointer_cast<platform::TextField>(box->getChildByName("nameField"))->text(),
              "Grundar <i>");
    // A label that the portrait doesn't have is refused with an exception.
    EXPECT_THROW(shown->setPortrait("NOBODY"), std::exception);
}

} // namespace
} // namespace brellum::client::match::testing
