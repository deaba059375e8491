// Playback frames in each stadium at 1024 by 600: ten characters running across the field under
// the match camera, the clips stepped, the scene model updated, the 3D view drawn by OpenGL and
// read back, and the stage painted. Reports each stadium's mean and 99th percentile frame time, and
// the peak memory while it runs (the stadiums run one after the other, each freed before the next;
// the peak is reset between them, so what an earlier one left in the heap still counts).

#include "platform/app.h"
#include "platform/render.h"
#include "platform/scene3d.h"
#include "stadium_scene.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace brellum;

namespace {

/// Starts the peak anew from what is resident now.
void resetPeak() {
    if (std::FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", f);
        std::fclose(f);
    }
}

/// The peak resident memory since the last reset.
double peakMiB() {
    if (std::FILE* f = std::fopen("/proc/self/status", "r")) {
        char line[256];
        double kib = -1;
        while (std::fgets(line, sizeof line, f))
            if (std::sscanf(line, "VmHWM: %lf kB", &kib) == 1) break;
        std::fclose(f);
        if (kib >= 0) return kib / 1024;
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

void playback(benchmark::State& state, std::string stadium) {
    if (!platform::scene3d::View3D::available()) {
        state.SkipWithError(
            ("OpenGL cannot start: " + platform::scene3d::View3D::unavailableReason()).c_str());
        return;
    }
    resetPeak();
    platform::ManualScheduler loop;
    tools::StadiumScene scene(loop, std::string(BRELLUM_SHARE_DIR) + "/");
    scene.show(stadium);
    scene.aim(270, 40, 18);
    platform::Renderer renderer;
    platform::BitmapData target(platform::Stage::WIDTH, platform::Stage::HEIGHT);
    scene.run();
    std::vector<double> times;
    int frame = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        scene.frame(20);
        renderer.damage(scene.stage(), platform::Stage::WIDTH, platform::Stage::HEIGHT, 1);
        renderer.paint(target, 0xFF000000);
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        // The camera eases round as the introductions and follows do; the runners turn back.
        scene.aim(270 + 10 * std::sin(frame * 0.05), 40, 18 + 2 * std::sin(frame * 0.03));
        if (++frame % 150 == 0) scene.run();
    }
    std::sort(times.begin(), times.end());
    const double p99 = times[std::min(times.size() - 1, std::size_t(times.size() * 0.99))];
    state.counters["p99_ms"] = p99;
    state.counters["gl_ms"] = scene.container().view()->lastRenderMs();
    state.counters["peak_MiB"] = peakMiB();
}

} // namespace

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0); // no window: the 3D view draws offscreen anyway
    platform::Application app(argc, argv);
    std::printf("target: with software OpenGL at 1024x600, 99%% of playback frames take 12 ms or less "
                "(p99_ms), in every stadium; a peak of 300 MiB or less (peak_MiB)\n");
    for (const auto& name : tools::StadiumScene::stadiums())
        benchmark::RegisterBenchmark(("playback/" + name).c_str(), playback, name)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(600);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
