// The planning field at 1024 by 600: one frame of an order drag (the pointer moves, the drag
// layer, the command and the arrow answer, the changed part is painted) and the recolouring of the
// 745 cells for a new order, painted. Each reports the 99th percentile of its frames.

#include "client/match/view/field_scene.h"
#include "platform/app.h"
#include "platform/render.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>

using namespace brellum;
using namespace brellum::client::match;

namespace {

std::string texts() {
    auto read = platform::readFileNow(std::string(BRELLUM_SOURCE_DIR) + "/resources/lang.json");
    if (!read.ok) throw std::runtime_error("cannot read lang.json");
    return read.data;
}

struct Bench {
    platform::ManualScheduler loop;
    std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(loop);
    testing::FieldScene scene{BRELLUM_SHARE_DIR, texts(), stage};
    platform::Renderer renderer;
    platform::BitmapData target{platform::Stage::WIDTH, platform::Stage::HEIGHT};
    std::vector<double> frames;

    Bench() {
        scene.clickAt(scene.at({-12, 2}));
        scene.clickAt(scene.centre(*scene.panel().panel().earthButton()));
        paint();
    }
    void paint() {
        renderer.damage(*stage, platform::Stage::WIDTH, platform::Stage::HEIGHT, 1);
        renderer.paint(target, 0xFF000000);
    }
    std::vector<double> cpu;
    static double threadMs() {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
    }
    template <class F> void frame(benchmark::State& state, F&& work) {
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = threadMs();
        work();
        paint();
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        frames.push_back(ms);
        cpu.push_back(threadMs() - cpuStart);
        state.SetIterationTime(ms / 1000);
    }
    static double p99(std::vector<double>& v) {
        std::sort(v.begin(), v.end());
        return v[std::min(v.size() - 1, v.size() * 99 / 100)];
    }
    /// Wall time, and the frame thread's own time, which a busy machine does not stretch.
    void report(benchmark::State& state) {
        state.counters["p99_ms"] = p99(frames);
        state.counters["max_ms"] = frames.back();
        state.counters["p99_cpu_ms"] = p99(cpu);
    }
};

void orderDragFrame(benchmark::State& state) {
    Bench bench;
    auto& scene = bench.scene;
    scene.press(scene.at({-12, 2}));
    int step = 0;
    for (auto _ : state)
        bench.frame(state, [&] {
            // Sweep the pointer along a row and back, over cells, characters and the field's edge.
            const int x = -14 + (step++ % 40);
            scene.stage->pointerMove(scene.at({x < 14 ? x : 40 - x, step % 6 - 3}));
        });
    scene.stage->pointerUp(scene.at({0, 0}));
    bench.report(state);
}
BENCHMARK(orderDragFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(600);

void recolourCells(benchmark::State& state) {
    Bench bench;
    auto& scene = bench.scene;
    auto& p = scene.panel().panel();
    int step = 0;
    for (auto _ : state)
        bench.frame(state, [&] {
            // Each click changes one slot of the order: the reachable distance changes every time.
            auto& button = step++ % 2 ? *p.earthButton() : *p.waterButton();
            scene.clickAt(scene.centre(button));
        });
    bench.report(state);
}
BENCHMARK(recolourCells)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(300);

} // namespace

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int qtArgc = 1;
    static char name[] = "bench";
    static char* qtArgv[] = {name, nullptr};
    static auto* app = new platform::Application(qtArgc, qtArgv);
    (void)app;
    std::printf(
        "target: 99%% of the frames of an order drag, and of recolouring the 745 cells, take 4 ms or less "
        "(p99_ms; p99_cpu_ms is the frame thread's own time, which a busy machine does not stretch)\n");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
