// Start-up and idle costs of the shell: from launch to the first painted screen, and what a still
// screen costs a frame. Prints each figure beside its target; never fails.

#include "support/launch.h"

#include <cstdio>

using namespace brellum;

namespace {
struct Cost {
    std::size_t areas = 0;
    double msPerFrame = 0;
};

/// Paints `frames` frames of the stage, moving the loop's clock by `stepMs` before each.
Cost paintFrames(bench::LaunchedClient& launched, int frames, int stepMs) {
    Cost cost;
    const double cpu0 = bench::cpuMs();
    for (int i = 0; i < frames; ++i) {
        if (stepMs > 0) launched.loop.advance(stepMs);
        launched.stage->frame();
        cost.areas += launched.paint();
    }
    cost.msPerFrame = (bench::cpuMs() - cpu0) / frames;
    return cost;
}
} // namespace

int main(int argc, char** argv) {
    bench::LaunchedClient launched(argc, argv);
    const auto launchMs =
        launched.launch("bench_app", [&] { return launched.client.mainApp().context() != nullptr; });
    if (!launchMs) return 1;
    std::printf("launch to the first painted screen: %.0f ms (target 300 ms or less)\n", *launchMs);

    // What the start-up began in the background (the preloading) ends first: its dot goes.
    launched.loop.flush();
    launched.stage->frame();
    launched.paint();

    const int frames = 250;
    const auto still = paintFrames(launched, frames, 0);
    std::printf("still screen: %zu areas repainted in %d frames (target 0)\n", still.areas, frames);
    std::printf("still screen: %.3f ms of a core a frame, %.2f%% of a core at 25 frames a second (target "
                "under 1%%)\n",
                still.msPerFrame, still.msPerFrame * 25 / 10);
    // The same screen with its clock running: the focused field's caret blinks and the adverts turn.
    const auto live = paintFrames(launched, frames, 40);
    std::printf("login screen, clock running: %zu areas in %d frames (the caret and the adverts), %.2f%% "
                "of a core\n",
                live.areas, frames, live.msPerFrame * 25 / 10);
    return 0;
}
