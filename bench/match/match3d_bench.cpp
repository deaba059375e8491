// The whole client's 3D match, as a player has it: sign in on the stand-in (a child process), ask for
// a random match, and play it against the automatic side to its end with the 3D scene on, every
// turn played back in the stadium and the stage painted into a 1,024 by 600 picture each frame as a
// window would. Reports the process's peak resident memory (VmHWM), which includes the client's
// start, and the time from the match information to the loaded match (its stadium, its characters'
// art and the match screen all there), with what the highest resident set was made of. Target: a peak of 300
// MiB or less with software OpenGL.
//
// Run with LIBGL_ALWAYS_SOFTWARE=1 for the figure the target names; the seed picks the stadium.

#include "painted_client.h"

#include "client/match/match_view.h"
#include "client/match/panels/score_panel.h"
#include "client/matchmaking/match_creation_view.h"
#include "client/matchmaking/matchmaking_module.h"
#include "client/matchmaking/matchmaking_views.h"
#include "platform/render.h"
#include "platform/scene3d.h"
#include "support/memory.h"
#include "support/standin.h"
#include "support/temp_dir.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>

using namespace brellum;
using client::match::MatchState;
using client::match::resolution::MatchPlayback;

namespace {

/// The peak resident memory of the process so far, in MiB.
double peakMiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024;
    return -1;
}

void match3D(benchmark::State& state) {
    if (!platform::scene3d::View3D::available()) {
        state.SkipWithError(
            ("OpenGL cannot start: " + platform::scene3d::View3D::unavailableReason()).c_str());
        return;
    }
    for (auto _ : state) {
        const auto port = brellum::testing::freePort();
        brellum::testing::StandinProcess standin(test::STANDIN, port,
                                                 {"--opponent-delay", "300", "--phase-seconds", "30",
                                                  "--seed", std::to_string(state.range(0)), "--match-turns",
                                                  "4", "--ready-club"});
        if (!brellum::testing::waitListening(port)) return state.SkipWithError("the stand-in did not start");
        test::WholeClient whole(brellum::testing::tempDir() + "/bench-match3d");
        bench::PaintedClient c{whole, true};
        whole.signIn(port, "bencher", "Bencher", 1);
        if (!c.waitFor([&] { return c.home() != nullptr; }, 20000))
            return state.SkipWithError("the home screen did not come");
        auto& home = c.home()->context()->injector;
        whole.click(*home.get<client::matchmaking::WelcomeView>().panel()->playButton());
        auto& creation = home.get<client::matchmaking::MatchCreationView>();
        if (!c.waitFor([&] { return creation.stage() != nullptr; }, 10000))
            return state.SkipWithError("the match creation panel did not show");
        whole.click(*creation.skin()->tabs->randomContent->playButton);

        if (!c.waitFor([&] { return whole.match() != nullptr; }, 20000))
            return state.SkipWithError("no match came");
        const auto began = std::chrono::steady_clock::now();
        const bool loaded = c.waitFor(
            [&] {
                auto* playback = c.playback();
                auto& view = whole.matchModule()->context()->injector.get<client::match::MatchView>();
                return playback && playback->loading() != MatchPlayback::Loading::PENDING && view.visible;
            },
            30000);
        const double loadMs =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
        if (!loaded || c.playback()->loading() != MatchPlayback::Loading::READY)
            return state.SkipWithError("the stadium did not load");
        const int stadium = static_cast<int>(whole.match()->stadiumId());

        std::set<std::pair<std::uint32_t, MatchState>> struck;
        int turns = 0;
        const bool ended = c.waitFor(
            [&] {
                auto* match = whole.match();
                if (!match) return false;
                const auto now = match->state();
                if (now == MatchState::MATCH_END) return true;
                // A concession offered is declined.
                if (whole.box().visible && whole.box().secondButton() &&
                    whole.box().secondButton()->visible) {
                    whole.click(*whole.box().secondButton());
                    return false;
                }
                const bool phase = now == MatchState::PLACEMENT_PHASE || now == MatchState::ORDER_PHASE;
                auto* score = whole.find<client::match::ScorePanelView>();
                if (phase && score && score->stage()) {
                    if (struck.insert({match->turn(), now}).second) turns += now == MatchState::ORDER_PHASE;
                    whole.click(score->gongButton());
                }
                return false;
            },
            600000);
        if (!ended) return state.SkipWithError("the match did not end");
        state.counters["stadium"] = stadium;
        state.counters["turns"] = turns;
        state.counters["load_ms"] = loadMs;
        state.counters["peak_MiB"] = peakMiB();
        // What the highest resident set was made of, within 4 MiB of it.
        state.counters["anon_MiB"] = static_cast<double>(c.split.anonymousKb) / 1024;
        state.counters["file_MiB"] = static_cast<double>(c.split.fileKb) / 1024;
        state.counters["heap_used_MiB"] = c.split.heapUsedKb / 1024;
        state.counters["heap_free_MiB"] = c.split.heapFreeKb / 1024;
    }
}
// The seed 24 gives a match in the forest, whose art is the heaviest (three treeline rings).
BENCHMARK(match3D)->Arg(24)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0); // painted into a picture: no window needed
    test::application();
    benchmark::Initialize(&argc, argv);
    std::printf("target: a whole 3D match with software OpenGL peaks at 300 MiB or less (peak_MiB); the "
                "match loads in 1 s or less (load_ms)\n");
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
