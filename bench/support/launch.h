#pragma once
// The client launched the way the start-up benchmarks measure it: on a manual loop, its stage
// painted into a 1,024 by 600 picture, the wall clock running from before the application is made.

#include "client/application/main_app.h"
#include "platform/app.h"
#include "platform/render.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>

namespace brellum::bench {

inline double cpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

/// The members are made in their order: the clock first, then the application, then the client.
struct LaunchedClient {
    LaunchedClient(int& argc, char** argv)
        : started((::setenv("QT_QPA_PLATFORM", "offscreen", 0), std::chrono::steady_clock::now()))
        , app(argc, argv)
        , stage(std::make_shared<platform::Stage>(loop))
        , client(stage, BRELLUM_SHARE_DIR, {{"lang", "en"}}) {}

    /// Runs the loop until `ready()` holds and paints the first screen; gives the milliseconds since
    /// launch, or nothing once a start-up error has been printed under the benchmark's name.
    template <class Ready> std::optional<double> launch(const char* bench, Ready ready) {
        // One turn of the loop at a time, as the window's loop would paint between turns: the
        // background work that the first screen starts is not counted before it shows.
        while (!ready()) {
            if (const auto next = loop.runDue(); next > 0) loop.advance(std::min<std::int64_t>(next, 4));
            if (const auto& error = client.mainApp().errorText(); !error.empty()) {
                std::fprintf(stderr, "%s: %s\n", bench, error.c_str());
                return std::nullopt;
            }
        }
        paint();
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    }

    /// Paints what changed since the last paint; gives the number of areas repainted.
    std::size_t paint() {
        const auto areas = renderer.damage(*stage, 1024, 600, 1).size();
        renderer.paint(target, 0xFF000000);
        return areas;
    }

    std::chrono::steady_clock::time_point started;
    platform::Application app;
    platform::ManualScheduler loop;
    std::shared_ptr<platform::Stage> stage;
    client::application::BrellumClient client;
    platform::Renderer renderer;
    platform::BitmapData target{1024, 600};
};

} // namespace brellum::bench
