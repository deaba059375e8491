// Start-up and idle costs of the shell: from launch to the first painted screen, and what a still
// screen costs a frame. Prints each figure beside its target; never fails.

#include "support/launch.h"

#include <cstdio>

using namespace brellum;

int main(int argc, char** argv) {
    bench::LaunchedClient launched(argc, argv);
    const auto launchMs =
        launched.launch("bench_app", [&] { return launched.client.mainApp().context() != nullptr; });
    if (!launchMs) return 1;
    std::printf("launch to the first painted screen: %.0f ms (target 300 ms or less)\n", *launchMs);

    std::size_t painted = 0;
    const int frames = 250;
    const double cpu0 = bench::cpuMs();
    for (int i = 0; i < frames; ++i) {
        launched.stage->frame();
        painted += launched.paint();
    }
    const double perFrame = (bench::cpuMs() - cpu0) / frames;
    std::printf("still screen: %zu areas repainted in %d frames (target 0)\n", painted, frames);
    std::printf("still screen: %.3f ms of a core a frame, %.2f%% of a core at 25 frames a second (target "
                "under 1%%)\n",
                perFrame, perFrame * 25 / 10);
    return 0;
}
