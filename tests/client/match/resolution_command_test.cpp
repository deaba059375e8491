// The resolution command between the match model and the resolution view's mediator: every road of
// a turn raises exactly one SCRIPT_ENDED or one PLAY_SCRIPT, and the masks are put on whatever road
// the turn takes.
#include "client/match/match_commands.h"
#include "client/match/model/match_model.h"
#include "client/match/resolution/script_builder.h"
#include "client/match/strategic/model/field_model.h"
#include "platform/context.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace brellum::client::match {
namespace {

namespace wire = protocol;
using brellum::resolution::ScriptTreeBuilder;

/// A scene that loads when the test says, noting what the command asked of it.
struct FakePlayback : IMatchPlayback {
    void playIntroduction(MatchModel&) override {}
    void whenLoaded(std::function<void(bool)> play) override { waiting.push_back(std::move(play)); }
    void whenSettled(std::function<void()> then) override { settling.push_back(std::move(then)); }
    void synchronizeSceneModel(const MatchModel&) override { ++synchronized; }
    void load(bool ready) {
        auto all = std::move(waiting);
        waiting.clear();
        for (auto& play : all)
            play(ready);
        auto settled = std::move(settling);
        settling.clear();
        for (auto& then : settled)
            then();
    }
    std::vector<std::function<void(bool)>> waiting;
    std::vector<std::function<void()>> settling;
    int synchronized = 0;
};

/// What the next builder gives: a tree, none (a scenario that cannot be played), or an error.
enum class Build { TREE, NONE, THROWS };
struct Builds {
    Build next = Build::TREE;
    int made = 0;
    std::shared_ptr<ScriptTreeBuilder> tree = std::make_shared<ScriptTreeBuilder>();
};
struct FakeBuilder : resolution::IScriptBuilder {
    explicit FakeBuilder(Builds& builds)
        : builds(builds) {
        ++builds.made;
    }
    std::shared_ptr<ScriptTreeBuilder> build() override {
        if (builds.next == Build::THROWS) throw std::invalid_argument("a stadium without settings");
        return builds.next == Build::TREE ? builds.tree : nullptr;
    }
    Builds& builds;
};

struct Turn {
    Turn() {
        auto b = std::make_shared<BrellumerInMatchModel>(
            BrellumerInMatchModel::Identity{.id = 14, .name = "O", .brellumerClass = 14, .gender = 1},
            wire::Side::LEFT, false, std::make_shared<club::BrellumerAttributesModel>(5, 5, 5, 5, 10, 1));
        b->onField = true;
        MatchSetup setup;
        setup.side = wire::Side::LEFT;
        setup.brellumers = {b};
        match.init(setup, FieldFactory::createBrellball(wire::BrellballStatus::ON_GROUND, HexPoint{0, 0}));
        auto& i = context.injector;
        i.mapValue(std::shared_ptr<MatchModel>(std::shared_ptr<MatchModel>{}, &match));
        i.mapValue(
            std::shared_ptr<config::IBrellumConfig>(std::shared_ptr<config::IBrellumConfig>{}, &config));
        i.mapValue(builds_);
        i.mapClass<resolution::IScriptBuilder, FakeBuilder>();
        context.commandMap.mapEvent<ComputeResolutionCommand>(InitSceneEvent::EVENT);
        listeners +=
            context.dispatcher.on(ResolutionEvents::SCRIPT_ENDED, [this](platform::Event&) { ++ended; });
        listeners += context.dispatcher.on(MatchModel::PLAY_SCRIPT, [this](platform::Event& e) {
            played.push_back(e.as<PlayScriptEvent>()->tree);
        });
    }
    void withScene() { context.injector.mapValue<IMatchPlayback>(scene); }
    /// The resolution screen shows a turn whose character 14 puts on the coward's mask.
    void show() {
        wire::ResolutionScenarioMessage scenario{};
        scenario.turn = 3;
        scenario.classOrder.push_back({14, {}, wire::OrvaneMask::COWARD});
        match.switchToResolution(std::make_shared<wire::ResolutionScenarioMessage>(scenario));
        InitSceneEvent init;
        context.dispatcher.dispatchEvent(init);
    }
    wire::OrvaneMask mask() { return match.field().getBrellumer(14)->currentOrvaneMask; }

    club::RulesConstants constants;
    club::Rules rules{constants};
    platform::ModuleDispatcher modules;
    FieldModel field{rules, modules};
    GridModel grid{35, 10};
    platform::ManualScheduler clock;
    platform::Context context{nullptr, nullptr};
    ChronoModel chrono{clock, context.dispatcher};
    config::IBrellumConfig config;
    NullMatchStateSequentialityValidator validator;
    MatchModel match{validator, field, grid, chrono, config, context.dispatcher};
    std::shared_ptr<Builds> builds_ = std::make_shared<Builds>();
    Builds& builds = *builds_;
    std::shared_ptr<FakePlayback> scene = std::make_shared<FakePlayback>();
    int ended = 0;
    std::vector<std::shared_ptr<ScriptTreeBuilder>> played;
    platform::Listeners listeners;
};

// Without a playback (3D off, or no scene), and for a turn that cannot be built, the turn ends at
// once: one SCRIPT_ENDED, nothing played, the scene left as it was; the masks are on all the same.
TEST(ComputeResolution, ATurnWithoutPlaybackEndsOnceWithItsMasksOn) {
    struct Case {
        const char* name;
        bool scene3d, scene;
        Build build;
        int made;
    };
    for (const auto& c :
         {Case{"3D off", false, true, Build::TREE, 0}, Case{"no scene", true, false, Build::TREE, 0},
          Case{"unplayable scenario", true, true, Build::NONE, 1},
          Case{"builder error", true, true, Build::THROWS, 1}}) {
        Turn turn;
        turn.config.activate3DScene = c.scene3d;
        if (c.scene) turn.withScene();
        turn.builds.next = c.build;
        turn.show();
        EXPECT_EQ(turn.ended, 1) << c.name;
        EXPECT_TRUE(turn.played.empty()) << c.name;
        EXPECT_EQ(turn.builds.made, c.made) << c.name << ": the builder is made only for a scene";
        EXPECT_TRUE(turn.scene->waiting.empty()) << c.name;
        EXPECT_EQ(turn.scene->synchronized, 0) << c.name;
        EXPECT_EQ(turn.mask(), wire::OrvaneMask::COWARD) << c.name;
    }
}

// A playable turn waits for the scene's art, then synchronises the scene and raises its tree once;
// a scene that failed to load ends the turn instead.
TEST(ComputeResolution, APlayableTurnIsRaisedOnceTheSceneIsLoaded) {
    Turn turn;
    turn.withScene();
    turn.show();
    EXPECT_EQ(turn.builds.made, 1) << "one builder for the turn";
    EXPECT_TRUE(turn.played.empty()) << "nothing before the scene is loaded";
    turn.scene->load(true);
    ASSERT_EQ(turn.played.size(), 1u);
    EXPECT_EQ(turn.played[0], turn.builds.tree);
    EXPECT_EQ(turn.scene->synchronized, 1);
    EXPECT_EQ(turn.ended, 0) << "the mediator ends the script, not the command";

    Turn failed;
    failed.withScene();
    failed.show();
    failed.scene->load(false);
    EXPECT_TRUE(failed.played.empty());
    EXPECT_EQ(failed.ended, 1);
    EXPECT_EQ(failed.scene->synchronized, 0);
}

} // namespace
} // namespace brellum::client::match
