// A 640 by 360 video played at its own rate for four seconds of real time on a 1024 by 600 stage at
// 50 frames a second: the worker decodes, the node shows each picture and the renderer paints what
// changed. Prints the share of a core the whole process took, the pictures shown against the
// pictures due, and the time from play to the first painted picture, each beside its target.

#include "platform/app.h"
#include "platform/display_stage.h"
#include "platform/loop.h"
#include "platform/render.h"
#include "platform/video.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <thread>

using namespace brellum::platform;

namespace {

double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

} // namespace

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    Application app(argc, argv);
    const std::string file = std::string(BRELLUM_SHARE_DIR) + "/assets/videos/layout_tuto_02.mp4";
    ManualScheduler clock;
    auto stage = std::make_shared<Stage>(clock);
    auto video = std::make_shared<Video>(640, 360);
    video->x = 192;
    video->y = 120;
    stage->addChild(video);
    auto stream = std::make_shared<VideoStream>(clock, nullptr);
    video->attachStream(stream);
    Renderer renderer;
    BitmapData target(Stage::WIDTH, Stage::HEIGHT);

    bool failed = false;
    stream->onStatus = [&](VideoStatus s, const std::string& detail) {
        if (s != VideoStatus::STARTED && s != VideoStatus::STOPPED_AT_END) {
            std::printf("video: %s %s\n", toString(s).c_str(), detail.c_str());
            failed = true;
        }
    };
    const auto wall0 = std::chrono::steady_clock::now();
    const double cpu0 = cpuSeconds();
    stream->play(file);
    double firstMs = -1;
    int shown = 0;
    std::shared_ptr<const VideoPicture> last;
    const auto next = [&](int frame) { return wall0 + std::chrono::milliseconds(20 * frame); };
    for (int frame = 1; frame <= 200 && !failed; ++frame) {
        std::this_thread::sleep_until(next(frame));
        const auto elapsed =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wall0).count();
        clock.advance(std::int64_t(elapsed) - clock.now());
        stage->frame();
        renderer.damage(*stage, Stage::WIDTH, Stage::HEIGHT, 1);
        renderer.paint(target, 0xFF000000);
        if (stream->picture() && stream->picture() != last) {
            last = stream->picture();
            ++shown;
            if (firstMs < 0)
                firstMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wall0)
                              .count();
        }
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
    const double share = (cpuSeconds() - cpu0) / wall;
    const double rate = stream->metadata().frameRate;
    std::printf("video 640x360: %.1f%% of a core while it plays (target under 15%%)\n", share * 100);
    std::printf("video 640x360: %d pictures shown of %.0f due (target all)\n", shown,
                rate * (wall - firstMs / 1000));
    std::printf("video 640x360: first picture painted %.0f ms after play (target 500 ms or less)\n", firstMs);
    return failed ? 1 : 0;
}
