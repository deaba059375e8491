// The sign-in screen's costs: from launch to the painted sign-in screen, the process's peak memory,
// and what the screen costs a core while it waits for the player (the adverts turn every 5 s).
// Prints each figure beside its target; never fails.

#include "client/preloading/preloading.h"
#include "client/shell/screens.h"
#include "support/launch.h"

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <thread>

using namespace brellum;

namespace {
double peakMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}
/// The background preloading module under the sign-in screen, or null.
client::preloading::PreloadingModule* preloading(platform::DisplayObject& o) {
    if (auto* m = dynamic_cast<client::preloading::PreloadingModule*>(&o)) return m;
    if (auto* c = dynamic_cast<platform::DisplayObjectContainer*>(&o))
        for (int i = 0; i < c->numChildren(); ++i)
            if (auto* m = preloading(*c->getChildAt(i))) return m;
    return nullptr;
}
} // namespace

int main(int argc, char** argv) {
    bench::LaunchedClient launched(argc, argv);
    const auto launchMs = launched.launch("bench_login", [&] {
        auto* context = launched.client.mainApp().context();
        return context && context->injector.get<client::shell::IBrellumViewDisplayer>().currentViewType() ==
                              client::shell::BrellumViews::LOGIN;
    });
    if (!launchMs) return 1;
    std::printf("launch to the painted sign-in screen: %.0f ms (target 300 ms or less)\n", *launchMs);

    // The background loads run to their end first: a frame every 40 ms of the loop's clock.
    auto frame = [&] {
        launched.loop.advance(40);
        launched.stage->frame();
        launched.paint();
    };
    for (int i = 0; i < 250; ++i)
        frame();
    // The match's files load on a worker thread: give it real time until the preloading is over.
    const auto preloadStart = std::chrono::steady_clock::now();
    auto* module = preloading(*launched.stage);
    while (module && !module->done() &&
           std::chrono::steady_clock::now() - preloadStart < std::chrono::seconds(30)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(4));
        frame();
    }
    if (module)
        std::printf("background preloading: %s after %.0f ms more\n", module->done() ? "done" : "NOT done",
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - preloadStart)
                        .count());
    const int frames = 25 * 30; // thirty seconds of waiting: six turns of the adverts
    const double cpu0 = bench::cpuMs();
    for (int i = 0; i < frames; ++i)
        frame();
    const double share = (bench::cpuMs() - cpu0) / (frames * 40.0) * 100;
    std::printf("sign-in screen at rest: %.2f%% of a core at 25 frames a second (target under 2%%)\n", share);
    std::printf("sign-in screen: peak memory %.1f MiB (target 100 MiB or less)\n", peakMiB());
    return 0;
}
