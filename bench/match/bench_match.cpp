// From the match information on the match connection to the loaded match screen: the new module,
// its context and parts, the set-up of both rosters, the views and the introduction's start, until
// the match view shows. Target: 1 s or less.
//
// Then the whole planning screen of a running match (field, side panels, order panel, combat log)
// as the client shows it: one frame of an order drag and the recolouring of the 745 cells for a
// changed order, painted. Target: 99% of the frames in 4 ms or less.
#include "client/match/match_flow_fixture.h"
#include "client/match/strategic/view/coords.h"
#include "client/match/strategic/view/field_view.h"
#include "client/match/strategic/view/order_panel.h"
#include "platform/render.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>

using namespace brellum;
namespace p = brellum::protocol;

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

void matchInformationToLoadedMatch(benchmark::State& state) {
    client::match::testing::MatchClient client;
    p::MatchInformationMessage info{};
    info.id = 1;
    info.side = p::Side::LEFT;
    info.leftRoster = roster("Ann", 1);
    info.rightRoster = roster("Ben", 101);
    info.matchStadium = p::Stadium::BEACH;
    info.skipIntro = false;
    for (auto _ : state) {
        client.receive(info);
        client.settle();
        if (!client.view().visible) state.SkipWithError("the match view did not show");
    }
}
BENCHMARK(matchInformationToLoadedMatch)->Unit(benchmark::kMillisecond)->MinTime(1.0);

/// A match of the left side in its orders phase, every character on the field, painted once.
struct PlanningScreen {
    client::match::testing::MatchClient client;
    platform::Renderer renderer;
    platform::BitmapData target{platform::Stage::WIDTH, platform::Stage::HEIGHT};
    std::vector<double> frames, cpu;

    PlanningScreen() {
        p::MatchInformationMessage info{};
        info.id = 1;
        info.side = p::Side::LEFT;
        info.leftRoster = roster("Ann", 1);
        info.rightRoster = roster("Ben", 101);
        info.matchStadium = p::Stadium::BEACH;
        info.skipIntro = true;
        client.receive(info);
        client.settle();
        p::FieldStateMessage f{};
        f.phaseInfos = p::ClientMatchPhaseInfos{p::ClientMatchPhase::ORDERS, 600'000};
        for (int s = 0; s < 2; ++s)
            for (int k = 0; k < 10; ++k)
                f.brellumerPositions.push_back({s * 100 + k + 1, p::GridCoordinates{s ? 3 : -3, k - 4}});
        f.brellballState = p::BrellballState{};
        f.brellballState->status = p::BrellballStatus::ON_GROUND;
        f.brellballState->position = p::GridCoordinates{0, 0};
        p::TeamStateMessage t{};
        t.turn = 1;
        t.period = 1;
        for (int s = 0; s < 2; ++s)
            for (int k = 0; k < 10; ++k)
                t.brellumerStates.push_back({s * 100 + k + 1, p::BrellumerStatus::OK, 10, 1, std::nullopt});
        f.teamState = t;
        client.receive(f);
        client.clock.flush();
        if (client.match().state() != client::match::MatchState::ORDER_PHASE)
            throw std::runtime_error("the match did not reach its orders phase");
        clickAt(at({-3, -4}));
        clickAt(centre(*orderPanel().panel().earthButton()));
        paint();
    }
    client::match::OrderPanelView& orderPanel() {
        return client.context().injector.get<client::match::OrderPanelView>();
    }
    platform::Point at(client::match::HexPoint cell) {
        auto& injector = client.context().injector;
        const auto p = injector.get<client::match::GridViewCoordConverter>().viewPointFromGridPoint(cell);
        return injector.get<client::match::FieldView>().localToGlobal({p.x, p.y});
    }
    platform::Point centre(const platform::DisplayObject& o) {
        const auto r = o.getBounds(client.stage.get());
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    void clickAt(platform::Point p) {
        client.stage->pointerMove(p);
        client.stage->pointerDown(p);
        client.stage->pointerUp(p);
    }
    void paint() {
        renderer.damage(*client.stage, platform::Stage::WIDTH, platform::Stage::HEIGHT, 1);
        renderer.paint(target, 0xFF000000);
    }
    static double threadMs() {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
    }
    template <class F> void frame(benchmark::State& state, F&& work) {
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = threadMs();
        work();
        client.clock.advance(16);
        paint();
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        frames.push_back(ms);
        cpu.push_back(threadMs() - cpuStart);
        state.SetIterationTime(ms / 1000);
    }
    static double p99(std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[std::min(v.size() - 1, v.size() * 99 / 100)];
    }
    void report(benchmark::State& state) {
        state.counters["p99_ms"] = p99(frames);
        state.counters["p99_cpu_ms"] = p99(cpu);
    }
};

void orderDragOnTheMatchScreen(benchmark::State& state) {
    PlanningScreen screen;
    screen.client.stage->pointerMove(screen.at({-3, -4}));
    screen.client.stage->pointerDown(screen.at({-3, -4}));
    int step = 0;
    for (auto _ : state)
        screen.frame(state, [&] {
            // Along a row and back, over cells, characters and the field's edge.
            const int x = -14 + (step++ % 40);
            screen.client.stage->pointerMove(screen.at({x < 14 ? x : 40 - x, step % 6 - 3}));
        });
    screen.client.stage->pointerUp(screen.at({0, 0}));
    screen.report(state);
}
BENCHMARK(orderDragOnTheMatchScreen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(600);

void recolourCellsOnTheMatchScreen(benchmark::State& state) {
    PlanningScreen screen;
    auto& panel = screen.orderPanel().panel();
    int step = 0;
    for (auto _ : state)
        screen.frame(state, [&] {
            // Each click changes one slot of the order: the reachable distance changes every time.
            screen.clickAt(screen.centre(step++ % 2 ? *panel.earthButton() : *panel.waterButton()));
        });
    screen.report(state);
}
BENCHMARK(recolourCellsOnTheMatchScreen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(300);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    std::printf("target: from the match information to the loaded match in 1 s or less; 99%% of the "
                "frames of an order drag, and of recolouring the 745 cells, on the match screen in 4 ms "
                "or less (p99_ms; p99_cpu_ms is the frame thread's own time)\n");
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
