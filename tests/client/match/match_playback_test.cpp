// The match screen's playback against the stand-in: one client watches every turn in the 3D
// stadium, the other plays without it. Frames are 40 ms of the manual clock; the stadium, the
// sprite engine and the art load on their workers in real time.

#include "client/club/converters.h"
#include "client/config/stadiums_config.h"
#include "client/match/match_flow_fixture.h"
#include "client/match/resolution/view/match_playback.h"
#include "framework/fps.h"
#include "platform/io.h"
#include "platform/render.h"
#include "standin/client.h"
#include "standin/server/recording.h"
#include "support/temp_dir.h"
#include "toolkit/logging/logger.h"
#include "toolkit/utils/geometry.h"

#include <algorithm>
#include <map>
#include <set>
#include <thread>
#include <tuple>

namespace brellum::client::match::testing {
namespace {

namespace wire = protocol;
using resolution::MatchPlayback;

const std::string ROOT = std::string(BRELLUM_SHARE_DIR) + "/";

void connect(MatchClient& client, const wire::LoginReferralMessage& referral, std::uint16_t port) {
    client.root.injector.get<network::SlaverServerConnectionManager>()
        .getSlaveServerInformation("MATCH")
        .authenticationToken = referral.token;
    client.matchPipeline().openConnection("127.0.0.1", port);
}

/// A client whose match has its 3D scene, with the built resource root and its stadiums.
void withScene(MatchClient& client, const std::string& root = ROOT) {
    client.config->activate3DScene = true;
    client.config->resourceRoot = root;
    client.config->spindrelPath = root + "assets/sprites";
    const auto stadiums = platform::readFileNow(ROOT + "resources/stadiums.json");
    ASSERT_TRUE(stadiums.ok);
    client.root.injector.mapValue<config::IStadiumsConfig>(
        std::make_shared<config::StadiumsConfig>(stadiums.data, root));
}

MatchPlayback* playbackOf(MatchClient& client) {
    if (!client.screens->module || !client.context().injector.has<IMatchPlayback>()) return nullptr;
    return dynamic_cast<MatchPlayback*>(&client.context().injector.get<IMatchPlayback>());
}

/// Strikes the gong once per phase and lets frames pass while anything plays.
struct Player {
    MatchClient& client;
    std::set<std::pair<std::uint32_t, int>> struck;
    std::set<std::uint32_t> resolutions;
    /// Turns after which a scene character stood elsewhere than the server put it.
    std::vector<std::string> misplaced;
    bool ended() const { return client.screens->module && client.match().state() == MatchState::MATCH_END; }

    void act() {
        if (!client.screens->module) return;
        // The stadium, the sprite engine and the art load in real time: the clock, whose 20 s of
        // patience would otherwise run out in a few frames, keeps to it meanwhile.
        if (auto* p = playbackOf(client); p && p->loading() == MatchPlayback::Loading::PENDING) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            client.clock.advance(1);
            return;
        }
        auto& m = client.match();
        const auto state = m.state();
        if ((state == MatchState::PLACEMENT_PHASE || state == MatchState::ORDER_PHASE) &&
            struck.insert({m.turn(), static_cast<int>(state)}).second) {
            client.gong();
        } else if (state == MatchState::RESOLUTION) {
            if (resolutions.insert(m.turn()).second) checkSceneAhead();
            frame();
        } else if (state == MatchState::INTRODUCTION) {
            frame(120); // the stand-in's patience with an opening is 30 s of real time
        } else {
            // The art decoded off the loop is handed back on a timer of the clock.
            client.clock.advance(4);
        }
    }

    /// One display frame of 40 ms: the manual loop draws none by itself.
    void frame(int ms = 40) {
        client.clock.advance(ms);
        client.stage->frame();
    }

    /// As both teams' orders show, before the playback starts, the scene already holds exactly the
    /// field's characters: the playback's start has none left to add.
    void checkSceneAhead() {
        auto* playback = playbackOf(client);
        if (!playback || playback->loading() != MatchPlayback::Loading::READY || playback->playing()) return;
        std::set<std::int64_t> field, scene;
        for (const auto& b : client.match().field().brellumersOnField())
            field.insert(b->id());
        for (auto id : playback->scene().brellumers())
            scene.insert(id);
        if (scene != field)
            notAhead.push_back("turn " + std::to_string(client.match().turn()) + ": " +
                               std::to_string(scene.size()) + " of " + std::to_string(field.size()));
    }
    std::vector<std::string> notAhead;

    /// Once a turn is answered, each character of the scene stands where the server ends its track.
    void checkPlaces() {
        auto* playback = playbackOf(client);
        const auto answered = client.matchOut->all<wire::ResolutionDoneMessage>().size();
        if (!playback || answered == checked) return;
        checked = answered;
        const auto& scenario = client.match().resolutionMessage();
        if (!scenario) return;
        for (const auto& entry : scenario->interaction)
            if (entry.interactionDetails &&
                (entry.interactionDetails->type == wire::InteractionType::TOUCHDOWN ||
                 entry.interactionDetails->type == wire::InteractionType::CONCEDED_TOUCHDOWN))
                return; // the turn ends at the touchdown
        auto& scene = playback->scene();
        for (const auto& track : scenario->brellumerTracks) {
            if (track.item.empty() || !track.item.back().movement) continue;
            const auto& cells = track.item.back().movement->positions;
            if (cells.empty()) continue;
            const auto cell = toolkit::hexaToOrtho(cells.back().x, cells.back().y);
            // A character coming on from the bench is not on the scene before its turn.
            const auto onScene = scene.brellumers();
            if (std::find(onScene.begin(), onScene.end(), *track.brellumerId) == onScene.end()) continue;
            const auto at = scene.getBrellumer(*track.brellumerId)->position();
            if (std::abs(at.x - cell.x) > 0.01 || std::abs(at.y - cell.y) > 0.01)
                misplaced.push_back("turn " + std::to_string(scenario->turn) + ": " +
                                    std::to_string(*track.brellumerId));
        }
    }
    std::size_t checked = 0;
};

/// A stand-in that waits for the slow clock of these tests.
standin::server::Options patientStandIn() {
    auto options = standin_test::Running::defaults();
    options.playbackGraceMs = 600'000;
    return options;
}

/// Ann, who watches in the 3D stadium, and Ben, who plays without it, signed in on a stand-in
/// that waits for the slow clock of these tests.
struct SceneMatch {
    standin_test::Running standin{patientStandIn()};
    standin_test::Client annLobby{standin.lobby()}, benLobby{standin.lobby()};
    MatchClient ann, ben;
    SceneMatch() {
        standin_test::signIn(annLobby, "Ann", "Ann");
        standin_test::signIn(benLobby, "Ben", "Ben");
        withScene(ann);
    }
    /// Both ask for a random match and join it.
    void start() {
        annLobby.game(wire::MatchRequestMessage{});
        annLobby.expectGame<wire::WaitingListMessage>();
        benLobby.game(wire::MatchRequestMessage{});
        connect(ben, benLobby.expectGame<wire::LoginReferralMessage>(), standin.match());
        connect(ann, annLobby.expectGame<wire::LoginReferralMessage>(), standin.match());
    }
};

TEST(MatchPlayback, TheTurnsOfAStandInMatchPlayToTheirEndAndAreAnsweredOnce) {
    auto& app = test::application();
    SceneMatch m;
    auto &ann = m.ann, &ben = m.ben;
    m.start();

    Player a{ann}, b{ben};
    bool sawScene = false;
    ASSERT_TRUE(app.runUntil(
        [&] {
            a.act();
            a.checkPlaces();
            b.act();
            if (auto* p = playbackOf(ann); p && p->playing()) sawScene = true;
            return a.ended() || ann.matchOut->all<wire::ResolutionDoneMessage>().size() >= 4;
        },
        200'000));
    auto* playback = playbackOf(ann);
    ASSERT_TRUE(playback);
    EXPECT_EQ(playback->loading(), MatchPlayback::Loading::READY);
    EXPECT_TRUE(sawScene) << "the turns were played in the stadium, not skipped";
    EXPECT_EQ(ann.matchOut->all<wire::IntroductionDoneMessage>().size(), 1u);
    std::vector<std::uint32_t> answered;
    for (const auto& done : ann.matchOut->all<wire::ResolutionDoneMessage>())
        answered.push_back(done.turn);
    std::vector<std::uint32_t> played(a.resolutions.begin(), a.resolutions.end());
    if (ann.match().state() == MatchState::RESOLUTION) played.pop_back(); // still playing
    EXPECT_EQ(answered, played) << "exactly one resolution-done message a turn, with its number";
    EXPECT_GE(played.size(), 4u);
    EXPECT_EQ(a.misplaced, std::vector<std::string>{});
    EXPECT_EQ(a.notAhead, std::vector<std::string>{}) << "the scene took the field as the resolution came";
}

TEST(MatchPlayback, ThePerformanceOverlayShowsWhatTheSpriteEngineFeedsItInAMatch) {
    using framework::FPS;
    auto& app = test::application();
    FPS::resetForTests();
    // The manual clock stands still inside a frame: a clock that ticks at each reading gives every
    // sample a length.
    int ticks = 0;
    FPS::clock = [&] { return ++ticks; };
    SceneMatch m;
    m.start();
    // Shown as the client would show it: on the stage, stepped by the stage's frames.
    auto& overlay = FPS::getInstance();
    overlay.init();
    const auto shown = std::static_pointer_cast<platform::DisplayObject>(overlay.shared_from_this());
    m.ann.stage->addChild(shown);

    Player a{m.ann}, b{m.ben};
    ASSERT_TRUE(app.runUntil(
        [&] {
            a.act();
            b.act();
            const auto* fed = overlay.curve(FPS::SPRITES_CURVE);
            return (fed && fed->size() > 40) || a.ended();
        },
        200'000));
    const auto* sprites = overlay.curve(FPS::SPRITES_CURVE);
    ASSERT_TRUE(sprites);
    EXPECT_GT(sprites->size(), 20u) << "a value a frame while the overlay shows";
    EXPECT_TRUE(std::any_of(sprites->begin(), sprites->end(), [](int v) { return v > 0; }));
    EXPECT_TRUE(FPS::sections().contains("[Sprites] Chargement"));
    overlay.panelModeStep(false);
    overlay.frameStep();
    EXPECT_NE(overlay.panelText().find("[Sprites] Chargement"), std::string::npos);

    platform::BitmapData shot(420, 120, 0xFF303040);
    shot.draw(overlay, platform::Matrix{1, 0, 0, 1, 4, 4});
    shot.savePng(brellum::testing::tempDir() + "/fps-in-a-match.png");
    std::set<std::uint32_t> plotColours;
    for (int x = 4 + FPS::LEFT_COLUMN; x < 4 + 200; ++x)
        for (int y = 4; y < 4 + 50; ++y)
            plotColours.insert(shot.getPixel32(x, y));
    EXPECT_GE(plotColours.size(), 3u) << "curves drawn over the plot's ground";
    m.ann.stage->removeChild(*shown);
    FPS::clock = nullptr;
    FPS::resetForTests();
}

/// Stadiums whose model is not where the settings say.
struct MissingModels : config::IStadiumsConfig {
    std::vector<int> stadiums() const override { return {1}; }
    const config::StadiumSpecificData* getStadiumData(int) const override { return &data; }
    config::StadiumSpecificData data{.path = "/nonexistent/stadium.dae"};
};

/// A client whose stadium cannot load still answers the opening and every turn, at once.
TEST(MatchPlayback, AStadiumThatCannotLoadStillAnswersTheIntroductionAndTheTurns) {
    auto& app = test::application();
    SceneMatch m;
    auto &ann = m.ann, &ben = m.ben;
    ann.root.injector.mapValue<config::IStadiumsConfig>(std::make_shared<MissingModels>());
    m.start();
    Player a{ann}, b{ben};
    ASSERT_TRUE(app.runUntil(
        [&] {
            a.act();
            b.act();
            return ann.matchOut->all<wire::ResolutionDoneMessage>().size() >= 2;
        },
        60'000));
    EXPECT_EQ(playbackOf(ann)->loading(), MatchPlayback::Loading::FAILED);
    EXPECT_EQ(ann.matchOut->all<wire::IntroductionDoneMessage>().size(), 1u);
}

/// Leaving the match while the scene is frozen on a pass or a fight leaves nothing behind. Ann
/// meets the stand-in's automatic opponent, which runs for the ball, passes and tackles, so that
/// its turns freeze; the seed makes the match the same on every run.
TEST(MatchPlayback, LeavingDuringAFreezeEndsThePlaybackSilently) {
    auto& app = test::application();
    auto options = patientStandIn();
    options.automaticOpponentDelayMs = 50;
    options.seed = 7;
    standin_test::Running standin{options};
    standin_test::Client lobby{standin.lobby()};
    MatchClient ann;
    standin_test::signIn(lobby, "Ann", "Ann");
    withScene(ann);
    lobby.game(wire::MatchRequestMessage{});
    lobby.expectGame<wire::WaitingListMessage>();
    connect(ann, lobby.expectGame<wire::LoginReferralMessage>(), standin.match());
    Player a{ann};
    const auto frozen = [&] {
        auto* p = playbackOf(ann);
        return p && p->playing() && ann.match().state() == MatchState::RESOLUTION &&
               (p->controller().paused() || p->controller().speed() < 1);
    };
    ASSERT_TRUE(app.runUntil(
        [&] {
            a.act();
            return frozen() || a.ended();
        },
        240'000));
    ASSERT_TRUE(frozen()) << "no turn of the match froze";
    const auto answered = ann.matchOut->all<wire::ResolutionDoneMessage>().size();
    auto log = std::make_shared<toolkit::logging::MemoryTarget>();
    toolkit::logging::LoggingConfiguration::reset(toolkit::logging::Level::WARN, {log});
    ann.screens->displayView(0);
    for (int i = 0; i < 50; ++i)
        a.frame();
    toolkit::logging::LoggingConfiguration::useDefaults();
    std::vector<std::string> errors;
    for (const auto& line : log->lines)
        errors.push_back(line.loggerName + ": " + line.text);
    EXPECT_EQ(errors, std::vector<std::string>{}) << "the characters stopped on the way out ask for nothing";
    EXPECT_EQ(ann.matchOut->all<wire::ResolutionDoneMessage>().size(), answered)
        << "a playback cut short is not reported";
    EXPECT_FALSE(playbackOf(ann)) << "the match screen and its playback are gone";
}

TEST(MatchPlayback, TheCaptainsOfARecordedOpeningWearTheirClubsColours) {
    const auto match = standin::server::recordedMatch(1);
    for (const auto& [side, roster] : {std::pair{wire::Side::LEFT, match.information.leftRoster},
                                       std::pair{wire::Side::RIGHT, match.information.rightRoster}}) {
        ASSERT_TRUE(roster && roster->characters.size() >= 8);
        const auto captain = MatchPlayback::recordedCaptain(match.information, side);
        ASSERT_TRUE(captain);
        EXPECT_EQ(captain->id(), *roster->characters[7].id) << "the eighth of the roster leads it";
        const auto kit = captain->teamColor(), club = club::Converters::toColor3(roster->firstColor);
        EXPECT_EQ(std::tuple(kit.r, kit.g, kit.b), std::tuple(club.r, club.g, club.b))
            << "a captain in black kit on the versus screen";
    }
    wire::MatchInformationMessage empty;
    empty.leftRoster.emplace();
    EXPECT_FALSE(MatchPlayback::recordedCaptain(empty, wire::Side::LEFT));
    EXPECT_FALSE(MatchPlayback::recordedCaptain(empty, wire::Side::RIGHT));
}

/// The period screen names the coming break by the number of periods of the match's stadium: a
/// stadium of three periods ends a period where one of two has its half time.
TEST(MatchPlayback, TheTurnCarriesItsStadiumsNumberOfPeriods) {
    struct Case {
        wire::Stadium stadium;
        int turns, periodTurns;
        std::uint32_t periods;
    };
    const Case cases[] = {{wire::Stadium::FARMSTEAD, 16, 8, 2},
                          {wire::Stadium::MESAVORN, 18, 6, 3},
                          {wire::Stadium::ALBRECY, 20, 5, 4}};
    for (const auto& c : cases) {
        club::RulesConstants constants;
        constants.setMaxTurnDuration(c.stadium, c.turns);
        constants.setPeriodTurnDuration(c.stadium, c.periodTurns);
        club::Rules rules{constants};
        platform::ModuleDispatcher modules;
        FieldModel field{rules, modules};
        GridModel grid{35, 10};
        platform::ManualScheduler clock;
        platform::ContextDispatcher dispatcher;
        ChronoModel chrono{clock, dispatcher};
        config::IBrellumConfig config;
        MatchStateSequentialityValidator validator;
        MatchModel match(validator, field, grid, chrono, config, dispatcher);
        MatchSetup setup;
        setup.side = wire::Side::RIGHT;
        setup.leftClub = std::make_shared<club::ClubInformation>();
        setup.rightClub = std::make_shared<club::ClubInformation>();
        setup.stadium = c.stadium;
        match.init(setup, FieldFactory::createBrellball(wire::BrellballStatus::ON_GROUND, HexPoint{0, 0}));
        const auto situation = MatchPlayback::situationOf(match, constants);
        EXPECT_EQ(situation.maxPeriods, c.periods) << static_cast<int>(c.stadium);
        EXPECT_EQ(situation.stadium, static_cast<std::int32_t>(c.stadium));
        EXPECT_EQ(situation.playerSide, 2);
    }
}

} // namespace
} // namespace brellum::client::match::testing
