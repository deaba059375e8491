// Start-up and idle costs of the shell: from launch to the first painted screen, and what a still
// screen costs a frame. Prints each figure beside its target; never fails.

#include "client/application/main_app.h"
#include "platform/app.h"
#include "platform/render.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>

using namespace brellum;

namespace {
double cpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}
} // namespace

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const auto wall0 = std::chrono::steady_clock::now();
    platform::Application app(argc, argv);
    platform::ManualScheduler loop;
    auto stage = std::make_shared<platform::Stage>(loop);
    client::application::BrellumClient client(stage, BRELLUM_SHARE_DIR, {{"lang", "en"}});
    while (!client.mainApp().context()) {
        loop.flush();
        if (!client.mainApp().errorText().empty()) {
            std::fprintf(stderr, "bench_app: %s\n", client.mainApp().errorText().c_str());
            return 1;
        }
    }
    platform::Renderer renderer;
    platform::BitmapData target(1024, 600);
    renderer.damage(*stage, 1024, 600, 1);
    renderer.paint(target, 0xFF000000);
    const double launchMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wall0).count();
    std::printf("launch to the first painted screen: %.0f ms (target 300 ms or less)\n", launchMs);

    int painted = 0;
    const int frames = 250;
    const double cpu0 = cpuMs();
    for (int i = 0; i < frames; ++i) {
        stage->frame();
        painted += static_cast<int>(renderer.damage(*stage, 1024, 600, 1).size());
        renderer.paint(target, 0xFF000000);
    }
    const double perFrame = (cpuMs() - cpu0) / frames;
    std::printf("still screen: %d areas repainted in %d frames (target 0)\n", painted, frames);
    std::printf("still screen: %.3f ms of a core a frame, %.2f%% of a core at 25 frames a second (target "
                "under 1%%)\n",
                perFrame, perFrame * 25 / 10);
    return 0;
}
