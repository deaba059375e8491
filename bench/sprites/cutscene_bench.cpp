// Every illustration cut scene played frame by frame on a 1024 by 600 stage, as the playback shows
// it over the 3D view, its figures two characters in two clubs' colours: the time each frame's paint
// takes, at 1024 by 600 and in windows of 1920 by 1080, 2560 by 1440 and 3840 by 2160. A scene that
// steps 25 times a second has 40 ms for a frame. Where the window paints a scene at a bounded
// resolution (a stage scale above SHAPE_SCALE_BOUND), the paint is that of the smaller picture and
// the one scaled draw that shows it, as the window does. With --movie, the transition movie
// instead, over a 3D view that changes at each of the stadium's 50 frames a second: each of the
// movie's frames is painted twice, the whole window each time, in 20 ms; and again with its later
// frames made ready as the overlay makes them for the transition into a cut scene: a hidden copy
// shown to the renderer some frames ahead, one a paint (UIController::prepareMovie), the paints
// 20 ms apart as the stadium's.
//   bench_cutscenes [--each] [--movie] [WIDTHxHEIGHT ...]

#include "platform/app.h"
#include "platform/art.h"
#include "platform/display_stage.h"
#include "platform/io.h"
#include "platform/render.h"
#include "resolution/scene/overlay.h"
#include "shots/cutscene_cast.h"
#include "sprites/illustration.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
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

/// The paint time of each frame of the symbol's scene, in ms; `movie`: the transition movie, each
/// frame painted `paints` times over a changed view; `ready`: its later frames asked for ahead.
std::vector<double> play(platform::ArtLibrary& library, const std::string& name, const Window& window,
                         bool movie, bool ready = false) {
    const shots::CutsceneCast cast;
    platform::ManualScheduler loop;
    auto stage = std::make_shared<platform::Stage>(loop);
    // The 3D view under the scene: a picture the size of the window.
    auto view = std::make_shared<platform::Bitmap>();
    view->bitmapData = std::make_shared<platform::BitmapData>(1024, 600, 0xFF3A5A2A);
    stage->addChild(view);
    std::shared_ptr<platform::MovieClip> clip, copy;
    std::vector<int> ahead; // the copy's frames, one a paint
    if (movie) {
        clip = std::dynamic_pointer_cast<platform::MovieClip>(library.create(name));
        if (!clip) return {};
        clip->gotoAndStop(1);
        clip->x = 512, clip->y = 300;
        stage->addChild(clip);
        if (ready) {
            copy = std::dynamic_pointer_cast<platform::MovieClip>(library.create(name));
            copy->gotoAndStop(1);
            copy->x = 512, copy->y = 300;
            copy->visible = false;
            stage->addChild(copy);
            // As the overlay shows it, after the two paints of the cut scene's copy.
            ahead = {0, 0, resolution::UIController::MOVIE_LEAD};
            for (int frame = resolution::UIController::MOVIE_LEAD + 1; frame <= copy->totalFrames(); ++frame)
                ahead.insert(ahead.end(), {frame, frame});
        }
    } else {
        clip = cast.showIn(*stage, loop, library, name);
    }
    const int paints = movie ? 2 : 1;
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
    auto due = std::chrono::steady_clock::now();
    for (int n = 0; n < clip->totalFrames() * paints; ++n) {
        if (n % paints == 0) clip->gotoAndStop(n / paints + 1);
        loop.advance(40 / paints);
        if (copy) {
            // What the copy shows goes to the threads in the paint, which comes 20 ms after the last.
            std::this_thread::sleep_until(due);
            due = std::chrono::steady_clock::now() + std::chrono::milliseconds(20);
            if (static_cast<std::size_t>(n) < ahead.size() && ahead[static_cast<std::size_t>(n)]) {
                copy->gotoAndStop(ahead[static_cast<std::size_t>(n)]);
                renderer.makeShapesAhead(copy);
            }
        }
        const auto t0 = std::chrono::steady_clock::now();
        renderer.damage(*stage, width, height, window.scale / k, {window.originX / k, 0});
        // The stadium under the movie changes all of the window at each of its frames.
        if (movie) renderer.addDamage({0, 0, double(width), double(height)});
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

namespace {
std::shared_ptr<platform::ArtLibrary> load(const std::string& file) {
    auto bytes = platform::readFileNow(std::string(BRELLUM_SHARE_DIR) + "/assets/artworks/" + file);
    if (!bytes.ok) {
        std::printf("%s: %s\n", file.c_str(), bytes.error.c_str());
        return nullptr;
    }
    return platform::ArtLibrary::load(bytes.data);
}

const char* bounded(const Window& window) {
    return window.scale > platform::SHAPE_SCALE_BOUND ? ", painted at a bounded resolution" : "";
}

/// The transition movie's paints: the median and longest, and each where asked.
void movie(const Window& window, bool each) {
    for (const bool ready : {false, true}) {
        // Read again for each: a library still held keeps its shapes' images and scales.
        const auto library = load("movies.lib");
        if (!library) return;
        const auto ms = play(*library, "passerelle", window, true, ready);
        if (each)
            for (std::size_t i = 0; i < ms.size(); ++i)
                std::printf("  frame %2zu paint %zu: %6.1f ms\n", i / 2 + 1, i % 2 + 1, ms[i]);
        std::printf("transition movie at %d by %d%s%s: median paint %.1f ms, longest %.1f ms, %zu paints "
                    "(a frame of the stadium under it: 20 ms)\n",
                    window.width, window.height, bounded(window),
                    ready ? ", its later frames made ready" : "", median(ms),
                    ms.empty() ? 0 : *std::max_element(ms.begin(), ms.end()), ms.size());
    }
}
} // namespace

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    platform::Application application(argc, argv);
    sprites::registerIllustrationClasses();
    const auto flag = [&](const char* name) {
        return std::find(argv + 1, argv + argc, std::string(name)) != argv + argc;
    };
    const bool each = flag("--each"), movies = flag("--movie");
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
    if (movies) {
        for (const Window& window : windows)
            movie(window, each);
        return 0;
    }
    const auto library = load("cutscene-illustration.lib");
    if (!library) return 0;
    for (const Window& window : windows) {
        std::string heaviest;
        double worst = 0, worstPeak = 0;
        for (const auto& name : library->symbolNames()) {
            if (name.rfind("Illustration_", 0) != 0) continue;
            const auto ms = play(*library, name, window, false);
            const double m = median(ms);
            if (each)
                std::printf("  %-40s %4zu frames, median %6.1f ms, longest %6.1f ms\n", name.c_str(),
                            ms.size(), m, ms.empty() ? 0 : *std::max_element(ms.begin(), ms.end()));
            if (m > worst) worst = m, worstPeak = *std::max_element(ms.begin(), ms.end()), heaviest = name;
        }
        std::printf(
            "heaviest illustration cut scene at %d by %d%s (%s): median paint %.1f ms, longest %.1f ms "
            "(a frame of a 25-a-second scene: 40 ms)\n",
            window.width, window.height, bounded(window), heaviest.c_str(), worst, worstPeak);
    }
    return 0;
}
