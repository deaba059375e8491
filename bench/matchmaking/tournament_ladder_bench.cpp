// Scrolling the full ladder of a 500-player tournament on its slant: each frame moves the list by
// one wheel step, rebinds the pooled lines and paints the damage at 1024 by 600, 1x and 2x.
// Target: every frame under 10 ms at the 99th percentile.
#include "client/chat/chat_fixture.h"
#include "client/matchmaking/matchmaking_module.h"
#include "client/matchmaking/tournament_ladder_view.h"
#include "client/shell/color_scheme.h"
#include "toolkit/ui_fixture.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>

using namespace brellum;
using namespace brellum::client::matchmaking;

namespace {

/// This thread's own time on a core, in milliseconds: on a busy machine the waits for a core are
/// left out.
double threadCpuMs() {
    // Seconds and nanoseconds are joined into milliseconds: 2 s and 500,000,000 ns give 2,500. The
    // clock counts the calling thread alone, so work done on other threads is not in the figure.
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// The two lists run in parallel: each frame adds one time to both, so they have the same length.
struct Frames {
    std::vector<double> wall, cpu;
};

// The ladder under test with all it needs, built without a client or a server. The order of the
// fields matters: the translator comes before the tooltips and names that are built from it, and
// the loop before the stage that takes it.
struct Ladder {
    test::EchoTranslator translator;
    client::shell::ColorScheme colors;
    platform::ArtLibraries& libraries = test::uiLibraries();
    TournamentRewardTooltipFactory tooltips{translator};
    TournamentNameBuilder names{translator};
    platform::ManualScheduler loop;
    std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(loop);
    std::unique_ptr<TournamentLadderItemFactory> factory;
    std::shared_ptr<TournamentLadderView> view;
    platform::Renderer renderer;

    Ladder() {
        registerMatchmakingClasses();
        for (const char* name : {"ui_home", "ui_tournament"}) {
            auto read = platform::readFileNow(std::string(BRELLUM_SHARE_DIR) + "/assets/ui/" + name + ".lib");
            // A library that cannot be read ends the run with an exception, so no figure is given
            // for a ladder without its art.
            if (!read.ok) throw std::runtime_error(std::string("cannot read the library ") + name);
            libraries.add(platform::ArtLibrary::load(read.data, &libraries));
        }
        factory = std::make_unique<TournamentLadderItemFactory>(translator, colors, tooltips, libraries);
        view = std::make_shared<TournamentLadderView>(
            translator, names, tooltips,
            std::make_shared<TournamentLadderScrollableListUIImpl>(*factory, libraries), libraries);
        stage->addChild(view);
        auto entries = std::make_shared<std::vector<TournamentParticipantData>>();
        // The entries are mixed so that lines change their look as they are rebound. Ranks run
        // from 1 to 500 as points fall from 500 to 1; every seventh player from index 3 is
        // eliminated (3, 10, 17); rewards are 5 for the first three, 7 up to index 9, 8 up to
        // index 165 and 0 after that. The player's own line is index 250, rank 251.
        for (int i = 0; i < 500; ++i) {
            TournamentParticipantData p;
            p.nickname = "Supporter" + std::to_string(i);
            p.rank = i + 1;
            p.points = 500 - i;
            p.eliminated = i % 7 == 3;
            p.rewardValue = i < 3 ? 5 : i < 10 ? 7 : i < 166 ? 8 : 0;
            p.isSelfParticipant = i == 250;
            entries->push_back(p);
        }
        TournamentData t;
        t.tournamentType = 1;
        t.firstThresholdReward = 5;
        view->displayLadder(entries, t);
    }
};

/// The frames of one pass down the ladder, a wheel step each, at a device scale; their times in ms.
void scrollFrames(Ladder& ladder, double scale, Frames& frames) {
    const int w = static_cast<int>(platform::Stage::WIDTH * scale),
              h = static_cast<int>(platform::Stage::HEIGHT * scale);
    platform::BitmapData target{w, h};
    auto& list = ladder.view->list();
    // The renderer starts afresh for a picture of another size, and the first paint into it is not
    // timed, so the frames below measure scrolling and not the first full drawing.
    ladder.renderer.reset();
    ladder.renderer.damage(*ladder.stage, w, h, scale);
    ladder.renderer.paint(target, 0xFF000000);
    const double step = list.preferedScrollStepRatio();
    // The step has to be above zero or the loop would not end. A step of 0.25 gives five frames,
    // at 0, 0.25, 0.5, 0.75 and 1. The frame at 0 is timed too, so there is at least one time to
    // report.
    for (double r = 0; r <= 1; r += step) {
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = threadCpuMs();
        list.setScrollRatio(r);
        ladder.renderer.damage(*ladder.stage, w, h, scale);
        ladder.renderer.paint(target, 0xFF000000);
        frames.cpu.push_back(threadCpuMs() - cpuStart);
        frames.wall.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
}

// Takes a copy because it sorts, which leaves the frames in the order they were drawn. The list
// must not be empty. For 200 times the index is 198, the second slowest; for 100 or fewer it is
// the slowest.
double p99(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return times[times.size() * 99 / 100];
}

void report(benchmark::State& state, const Frames& frames, const Ladder& ladder) {
    state.counters["p99_ms"] = p99(frames.wall);
    state.counters["p99_cpu_ms"] = p99(frames.cpu);
    state.counters["max_ms"] = *std::max_element(frames.wall.begin(), frames.wall.end());
    state.counters["frames"] = static_cast<double>(frames.wall.size());
    // The size of the pool, not the number of entries: it shows how few lines serve the 500
    // players.
    state.counters["lines"] = static_cast<double>(ladder.view->list().poolSize());
}

void ladderScroll(benchmark::State& state) {
    // Built before the timed loop, so reading the libraries and filling the list stay out of the
    // benchmark's own time.
    Ladder ladder;
    const double scale = static_cast<double>(state.range(0));
    Frames frames;
    for (auto _ : state)
        scrollFrames(ladder, scale, frames);
    report(state, frames, ladder);
}
// The argument is the device scale. One iteration is one whole pass down the list, and the
// percentiles come from the frames within it.
BENCHMARK(ladderScroll)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0); // drawn into a picture: no window needed
    benchmark::Initialize(&argc, argv);
    std::printf("target: scrolling the 500-entry ladder, p99_ms under 10 at 1x and 2x, on a fixed pool of "
                "lines (on a "
                "busy machine p99_cpu_ms, this thread's own time, leaves out the waits for a core)\n");
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
