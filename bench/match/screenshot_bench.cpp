// The match screenshot tool in a whole client's 3D match: while a turn plays back in the stadium, F12's
// capture of the stage and its quarter-size preview, timed on the main thread as a player waits for
// them. The PNG is encoded later, off the main thread, and is not part of the figure. Also reports how
// many colours the capture's middle holds, so that a capture without the 3D scene (a black or flat
// picture) shows. Target: 40 ms or less for the slowest capture, with software OpenGL.

#include "painted_client.h"

#include "client/facebook/facebook_view.h"
#include "client/match/match_module.h"
#include "client/match/panels/score_panel.h"
#include "client/match/resolution/playback.h"
#include "client/matchmaking/match_creation_view.h"
#include "client/matchmaking/matchmaking_module.h"
#include "client/matchmaking/matchmaking_views.h"
#include "platform/render.h"
#include "platform/scene3d.h"
#include "support/standin.h"
#include "support/temp_dir.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <set>

#include <time.h>

using namespace brellum;
using client::facebook::FacebookScreenshotMediator;
using client::facebook::FacebookScreenshotView;
using client::match::MatchState;
using client::match::resolution::MatchPlayback;

namespace {
/// This thread's own time on a core, in milliseconds.
double threadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

/// Distinct colours in the middle third of a picture.
std::size_t middleColours(const platform::BitmapData& picture) {
    std::set<std::uint32_t> colours;
    for (int y = picture.height() / 3; y < 2 * picture.height() / 3; y += 2)
        for (int x = picture.width() / 3; x < 2 * picture.width() / 3; x += 2)
            colours.insert(picture.getPixel32(x, y));
    return colours.size();
}

void screenshot(benchmark::State& state) {
    if (!platform::scene3d::View3D::available()) {
        state.SkipWithError(
            ("OpenGL cannot start: " + platform::scene3d::View3D::unavailableReason()).c_str());
        return;
    }
    for (auto _ : state) {
        const auto port = brellum::testing::freePort();
        brellum::testing::StandinProcess standin(test::STANDIN, port,
                                                 {"--opponent-delay", "300", "--phase-seconds", "30",
                                                  "--seed", "24", "--match-turns", "3", "--ready-club"});
        if (!brellum::testing::waitListening(port)) return state.SkipWithError("the stand-in did not start");
        test::WholeClient whole(brellum::testing::tempDir() + "/bench-screenshot");
        bench::PaintedClient painted{whole};
        whole.signIn(port, "bencher", "Bencher", 1);
        if (!painted.waitFor([&] { return painted.home() != nullptr; }, 20000))
            return state.SkipWithError("the home screen did not come");
        auto& injector = painted.home()->context()->injector;
        whole.click(*injector.get<client::matchmaking::WelcomeView>().panel()->playButton());
        auto& creation = injector.get<client::matchmaking::MatchCreationView>();
        if (!painted.waitFor([&] { return creation.stage() != nullptr; }, 10000))
            return state.SkipWithError("the match creation panel did not show");
        whole.click(*creation.skin()->tabs->randomContent->playButton);

        // Every phase is ended at once, until a turn has played back in the stadium for a while.
        int resolutionFrames = 0;
        const bool playing = painted.waitFor(
            [&] {
                auto* match = whole.match();
                auto* playback = painted.playback();
                if (!match || !playback || playback->loading() != MatchPlayback::Loading::READY) return false;
                const auto now = match->state();
                if (now == MatchState::RESOLUTION) return ++resolutionFrames > 50;
                if (whole.box().visible && whole.box().secondButton() && whole.box().secondButton()->visible)
                    whole.click(*whole.box().secondButton()); // a concession offered is declined
                auto* score = whole.find<client::match::ScorePanelView>();
                if ((now == MatchState::PLACEMENT_PHASE || now == MatchState::ORDER_PHASE) && score &&
                    score->stage())
                    whole.click(score->gongButton());
                return false;
            },
            120000);
        if (!playing) return state.SkipWithError("no turn played back in the stadium");

        auto& context = *whole.matchModule()->context();
        auto& tool = context.injector.get<FacebookScreenshotView>();
        std::vector<double> ms, cpu;
        std::size_t colours = 0;
        for (int i = 0; i < 10; ++i) {
            platform::Event take(FacebookScreenshotMediator::TAKE_SCREENSHOT);
            const auto began = std::chrono::steady_clock::now();
            const double cpuBegan = threadCpuMs();
            context.dispatchToModules(take);
            ms.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count());
            cpu.push_back(threadCpuMs() - cpuBegan);
            if (tool.screenshot()) colours = std::max(colours, middleColours(*tool.screenshot()));
            tool.reset();
            painted.waitFor([] { return false; }, 3 * test::WholeClient::FRAME_MS);
        }
        std::sort(ms.begin(), ms.end());
        std::sort(cpu.begin(), cpu.end());
        state.counters["capture_ms_median"] = ms[ms.size() / 2];
        state.counters["capture_ms_max"] = ms.back();
        state.counters["capture_cpu_ms_max"] = cpu.back();
        state.counters["middle_colours"] = static_cast<double>(colours);
        if (colours < 64) state.SkipWithError("the capture does not hold the 3D scene");
    }
}
BENCHMARK(screenshot)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0); // painted into a picture: no window needed
    test::application();
    benchmark::Initialize(&argc, argv);
    std::printf(
        "target: the screenshot tool's capture and preview hold the main thread 40 ms or less "
        "(capture_ms_max; on a busy machine the main thread's own time, capture_cpu_ms_max, leaves out the "
        "waits for a core), and the capture holds the 3D scene (middle_colours)\n");
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
