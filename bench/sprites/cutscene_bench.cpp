// Every illustration cut scene played frame by frame on a 1024 by 600 stage, as the playback shows
// it over the 3D view, its figures two characters in two clubs' colours: the time each frame's paint
// takes, at 1024 by 600 and in windows of 1920 by 1080, 2560 by 1440 and 3840 by 2160. A scene that
// steps 25 times a second has 40 ms for a frame. Where the window paints a scene at a bounded
// resolution (a stage scale above SHAPE_SCALE_BOUND), the paint is that of the smaller picture and
// the one scaled draw that shows it, as the window does.
//   bench_cutscenes [--each] [WIDTHxHEIGHT ...]

#include "platform/app.h"
#include "platform/art.h"
#include "platform/display_stage.h"
#include "platform/io.h"
#include "platform/render.h"
#include "shots/cutscene_cast.h"
#include "sprites/illustration.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace brellum;

namespace {

struct Window {
    int width, height;
    double scale, originX;
};

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

/// The paint time of each frame of the symbol's scene, in ms.
std::vector<double> play(platform::ArtLibrary& library, const std::string& name, const Window& window) {
    const shots::CutsceneCast cast;
    platform::ManualScheduler loop;
    auto stage = std::make_shared<platform::Stage>(loop);
    // The 3D view under the scene: a picture the size of the window.
    auto view = std::make_shared<platform::Bitmap>();
    view->bitmapData = std::make_shared<platform::BitmapData>(1024, 600, 0xFF3A5A2A);
    stage->addChild(view);
    const auto clip = cast.showIn(*stage, loop, library, name);
    platform::Renderer renderer;
    renderer.paintInBands(true); // as the window paints
    platform::BitmapData target(window.width, window.height, 0xFF000000);
    // The smaller picture of a bounded window, and the picture that shows it scaled up.
    const double k = std::max(1.0, window.scale / platform::SHAPE_SCALE_BOUND);
    const int width = static_cast<int>(std::ceil(window.width / k)),
              height = static_cast<int>(std::ceil(window.height / k));
    auto small = std::make_shared<platform::Bitmap>();
    small->bitmapData = k > 1 ? std::make_shared<platform::BitmapData>(width, height, 0xFF000000) : nullptr;
    small->smoothing = true;
    platform::Renderer scaledUp;
    scaledUp.paintInBands(true);
    std::vector<double> ms;
    for (int frame = 1; frame <= clip->totalFrames(); ++frame) {
        clip->gotoAndStop(frame);
        loop.advance(40);
        const auto t0 = std::chrono::steady_clock::now();
        renderer.damage(*stage, width, height, window.scale / k, {window.originX / k, 0});
        renderer.paint(k > 1 ? *small->bitmapData : target, 0xFF000000);
        if (k > 1) { // the whole window: a cut scene changes all of it
            scaledUp.damage(*small, window.width, window.height, platform::Matrix{k, 0, 0, k, 0, 0});
            scaledUp.addDamage({0, 0, double(window.width), double(window.height)});
            scaledUp.paint(target, 0xFF000000);
        }
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    return ms;
}

} // namespace

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    platform::Application application(argc, argv);
    sprites::registerIllustrationClasses();
    auto bytes =
        platform::readFileNow(std::string(BRELLUM_SHARE_DIR) + "/assets/artworks/cutscene-illustration.lib");
    if (!bytes.ok) {
        std::printf("cut scenes: %s\n", bytes.error.c_str());
        return 0;
    }
    const auto library = platform::ArtLibrary::load(bytes.data);
    const bool each = std::find(argv + 1, argv + argc, std::string("--each")) != argv + argc;
    // The window sizes, or those the command line names (WIDTHxHEIGHT), each showing the stage
    // scaled to fit and centred, as the client's window does.
    std::vector<Window> windows;
    for (int i = 1; i < argc; ++i)
        if (int w = 0, h = 0; std::sscanf(argv[i], "%dx%d", &w, &h) == 2 && w > 0 && h > 0) {
            const double scale = std::min(w / 1024.0, h / 600.0);
            windows.push_back({w, h, scale, std::floor((w - 1024 * scale) / 2)});
        }
    if (windows.empty())
        windows = {{1024, 600, 1, 0}, {1920, 1080, 1.8, 38}, {2560, 1440, 2.4, 51}, {3840, 2160, 3.6, 76}};
    for (const Window& window : windows) {
        std::string heaviest;
        double worst = 0, worstPeak = 0;
        for (const auto& name : library->symbolNames()) {
            if (name.rfind("Illustration_", 0) != 0) continue;
            const auto ms = play(*library, name, window);
            const double m = median(ms);
            if (each)
                std::printf("  %-40s %4zu frames, median %6.1f ms, longest %6.1f ms\n", name.c_str(),
                            ms.size(), m, ms.empty() ? 0 : *std::max_element(ms.begin(), ms.end()));
            if (m > worst) worst = m, worstPeak = *std::max_element(ms.begin(), ms.end()), heaviest = name;
        }
        std::printf(
            "heaviest illustration cut scene at %d by %d%s (%s): median paint %.1f ms, longest %.1f ms "
            "(a frame of a 25-a-second scene: 40 ms)\n",
            window.width, window.height,
            window.scale > platform::SHAPE_SCALE_BOUND ? ", painted at a bounded resolution" : "",
            heaviest.c_str(), worst, worstPeak);
    }
    return 0;
}
