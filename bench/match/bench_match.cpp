// The match screen's costs, on the match connection of a small root context:
// - from the match information to the loaded match screen (the new module, its context and parts,
//   both rosters, the views and the introduction's start, until the match view shows), without the
//   3D scene and with it. With it the match loads what the client loads: the playback's libraries,
//   the sprite engine with the characters' bones and skins, and the stadium's model, all from the
//   built resource root, and the screen counts as loaded once the stadium is ready to play its
//   introduction. No home screen preloaded anything. Target: 1 s or less.
// - memory over twenty whole matches with the 3D scene, each from its information through a turn to
//   its billboard and back home. Target: after the twentieth, within 5% of what it was after the second.
#include "client/match/match_flow_fixture.h"

#include "client/config/stadiums_config.h"
#include "client/match/match_commands.h"
#include "client/match/resolution/view/match_playback.h"
#include "platform/io.h"
#include "support/memory.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

using namespace brellum;
namespace p = brellum::protocol;
using client::match::MatchState;

namespace {

p::Roster roster(const std::string& nickname, std::int64_t firstId) {
    p::Roster r{};
    for (int k = 0; k < 10; ++k) {
        p::BrellumerData b{};
        b.id = firstId + k;
        b.name = nickname + std::to_string(k);
        b.attributes = p::BrellumerAttributes{5, 5, 5, 5, 10, 1};
        b.brellumerClass = p::BrellumerClass(1 + k);
        b.gender = p::Gender(1);
        r.characters.push_back(b);
    }
    r.nickname = nickname;
    r.name = nickname + " Club";
    r.firstColor = p::ColorData{200, 0, 0};
    r.secondColor = p::ColorData{0, 0, 200};
    r.patternColor = p::ColorData{20, 20, 20};
    r.firstColorIsDark = false;
    r.ranking = p::RankingData{};
    r.sigilBackground = p::SigilBackground(1);
    r.sigilCharge = p::SigilCharge(1);
    return r;
}

p::MatchInformationMessage information(std::int64_t id) {
    p::MatchInformationMessage info{};
    info.id = id;
    info.side = p::Side::LEFT;
    info.leftRoster = roster("Ann", 1);
    info.rightRoster = roster("Ben", 101);
    info.placementZone.push_back(
        p::ZoneData{p::PlacementZoneType::CENTER, {{-5, 0}}, p::GridCoordinates{-5, 0}});
    info.matchStadium = p::Stadium::BEACH;
    info.skipIntro = false;
    return info;
}

/// A phase start with both sides on the field and the ball on the ground.
p::FieldStateMessage phase(p::ClientMatchPhase kind, std::uint32_t turn, std::uint32_t remaining) {
    p::FieldStateMessage f{};
    f.phaseInfos = p::ClientMatchPhaseInfos{kind, remaining};
    p::TeamStateMessage t{};
    t.turn = turn;
    t.period = 1;
    for (int s = 0; s < 2; ++s)
        for (int k = 0; k < 10; ++k) {
            f.brellumerPositions.push_back({s * 100 + k + 1, p::GridCoordinates{s ? 3 : -3, k - 4}});
            t.brellumerStates.push_back({s * 100 + k + 1, p::BrellumerStatus::OK, 10, 1, std::nullopt});
        }
    f.brellballState = p::BrellballState{};
    f.brellballState->status = p::BrellballStatus::ON_GROUND;
    f.brellballState->position = p::GridCoordinates{0, 0};
    f.teamState = t;
    return f;
}

p::MatchEndMessage end(std::int64_t id) {
    p::MatchEndMessage e{};
    e.id = id;
    e.winner = p::Side::LEFT;
    e.leftScore = 2;
    e.rightScore = 1;
    e.leftRanking = p::RankingData{3, 1, 2};
    e.rightRanking = p::RankingData{1, 1, 4};
    return e;
}

using bench::heapKilobytes;
using bench::residentKilobytes;

/// Runs the client's loop until `done`, giving the loader's worker real time between turns.
template <class F> bool runUntil(client::match::testing::MatchClient& client, F done, int ms = 10'000) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        client.clock.advance(4);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

/// The match's playback, once its screen exists and the 3D scene is on.
client::match::resolution::MatchPlayback* playbackOf(client::match::testing::MatchClient& client) {
    if (!client.screens->module) return nullptr;
    auto& injector = client.context().injector;
    if (!injector.has<client::match::IMatchPlayback>()) return nullptr;
    return dynamic_cast<client::match::resolution::MatchPlayback*>(
        &injector.get<client::match::IMatchPlayback>());
}

/// The match screen shows, and with the 3D scene its stadium and characters are there.
bool loaded(client::match::testing::MatchClient& client) {
    if (!client.screens->module || !client.view().visible) return false;
    if (!client.config->activate3DScene) return true;
    auto* playback = playbackOf(client);
    return playback && playback->loading() != client::match::resolution::MatchPlayback::Loading::PENDING;
}

/// The wall time from the match information to the loaded match, once per iteration.
void loadMatches(benchmark::State& state, client::match::testing::MatchClient& client) {
    std::int64_t id = 0;
    for (auto _ : state) {
        const auto began = std::chrono::steady_clock::now();
        client.receive(information(++id));
        if (!runUntil(client, [&] { return loaded(client); })) {
            state.SkipWithError("the match did not load within 10 s");
            break;
        }
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count());
        if (auto* playback = playbackOf(client);
            playback && playback->loading() != client::match::resolution::MatchPlayback::Loading::READY) {
            state.SkipWithError("the stadium or the characters' art did not load");
            break;
        }
    }
}

void matchInformationToLoadedMatch(benchmark::State& state) {
    client::match::testing::MatchClient client;
    loadMatches(state, client);
}
BENCHMARK(matchInformationToLoadedMatch)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

/// The client's settings of the 3D scene: the resource root's sprites and stadiums.
void withScene(client::match::testing::MatchClient& client) {
    const std::string root = std::string(BRELLUM_SHARE_DIR) + "/";
    client.config->activate3DScene = true;
    client.config->spindrelPath = root + "assets/sprites";
    const auto stadiums = platform::readFileNow(root + "resources/stadiums.json");
    if (!stadiums.ok) throw std::runtime_error("cannot read the stadiums' settings");
    client.root.injector.mapValue<client::config::IStadiumsConfig>(
        std::make_shared<client::config::StadiumsConfig>(stadiums.data, root));
}

void matchInformationToLoadedMatch3D(benchmark::State& state) {
    client::match::testing::MatchClient client;
    withScene(client);
    loadMatches(state, client);
}
BENCHMARK(matchInformationToLoadedMatch3D)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

/// One match from its information to the home screen: the introduction, a placement, one turn of
/// orders and its resolution, the end and the billboard's close. False where a step did not come.
bool playOneMatch(client::match::testing::MatchClient& client, std::int64_t id) {
    client.receive(information(id));
    if (!runUntil(client, [&] { return loaded(client); })) return false;
    client.clock.flush();
    client.receive(phase(p::ClientMatchPhase::PLACEMENT, 1, 30'000));
    client.clock.advance(3'400); // the gong sleeps for a phase's first seconds
    client.gong();
    client.receive(phase(p::ClientMatchPhase::ORDERS, 1, 60'000));
    if (client.match().state() != MatchState::ORDER_PHASE) return false;
    auto& field = client.match().field();
    field.setActiveBrellumer(field.getBrellumer(2));
    field.setBrellumerTargetCell({-1, -2});
    client.clock.advance(3'400);
    client.gong();
    client.receive(p::ResolutionScenarioMessage{{}, {}, 1, 40, std::nullopt, {}});
    client.clock.advance(6'000);
    client.receive(end(id));
    client.clock.flush();
    if (client.match().state() != MatchState::MATCH_END) return false;
    client.screens->displayMatchmaking(); // the billboard's close
    client.clock.advance(1'000);
    return true;
}

void twentyMatches(benchmark::State& state) {
    for (auto _ : state) {
        client::match::testing::MatchClient client;
        withScene(client); // as a player has it: the 3D stadium, with the characters' art
        double heapAfterSecond = 0, rssAfterSecond = 0;
        for (int match = 1; match <= 20; ++match) {
            if (!playOneMatch(client, match)) {
                state.SkipWithError(("match " + std::to_string(match) + " did not play to its end").c_str());
                return;
            }
            if (match == 2) {
                heapAfterSecond = heapKilobytes();
                rssAfterSecond = static_cast<double>(residentKilobytes());
            }
        }
        const double heap = heapKilobytes(), rss = static_cast<double>(residentKilobytes());
        state.counters["heap_2_kB"] = heapAfterSecond;
        state.counters["heap_20_kB"] = heap;
        state.counters["heap_growth_pct"] = (heap - heapAfterSecond) / heapAfterSecond * 100;
        state.counters["rss_growth_pct"] = (rss - rssAfterSecond) / rssAfterSecond * 100;
        state.counters["sent_orders"] = static_cast<double>(client.matchOut->all<p::OrdersMessage>().size());
    }
}
BENCHMARK(twentyMatches)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0); // drawn into a picture: no window needed
    benchmark::Initialize(&argc, argv);
    std::printf("target: from the match information to the loaded match in 1 s or less; after twenty "
                "matches, memory within 5%% of that after the second (heap_growth_pct, rss_growth_pct)\n");
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
