// Opening the ladder from the home screen's button: from the press to the painted frame that shows
// the six rows of the player's sub-league, against the stand-in over loopback. The client's clock
// follows the wall's, as the window's loop would move it. Prints the figures beside the target;
// never fails a build.

#include "journeys/whole_client.h"
#include "support/standin.h"

#include "client/matchmaking/ladder_view.h"
#include "client/matchmaking/matchmaking_module.h"
#include "platform/render.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

using namespace brellum;
using namespace brellum::client::matchmaking;

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Stays null until the module exists and its art has loaded, so a wait for a non-null result is a
// wait for a usable home screen. Dereference the result only after such a wait.
client::matchmaking::MatchmakingModule* home(test::WholeClient& c) {
    auto* found = c.find<MatchmakingModule>();
    return found && found->artLoaded() ? found : nullptr;
}

// Counts the lines of the panel that are switched on, out of all LINES_AMOUNT of them. It says
// nothing of whether the view is on the stage, which the caller checks for itself.
int visibleRows(const LadderView& view) {
    int shown = 0;
    for (int i = 0; i < LadderPanel::LINES_AMOUNT; ++i)
        shown += view.panel()->getLine(i).visible ? 1 : 0;
    return shown;
}

} // namespace

int main() {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const auto port = testing::freePort();
    testing::StandinProcess standin{
        test::STANDIN, port, {"--match-port", "0", "--chat-port", "0", "--version", "0.1.0"}};
    // The process id keeps the folders of two runs at the same time apart.
    const auto folder =
        (std::filesystem::temp_directory_path() / ("brellum-ladder-bench-" + std::to_string(::getpid())))
            .string();
    if (!testing::waitListening(port)) {
        std::fprintf(stderr, "bench_ladder_open: the stand-in did not listen\n");
        return 1;
    }
    std::vector<double> ms;
    {
        // The client lives in this inner scope so that it is gone before its folder is removed
        // below, while the times in ms outlive it.
        test::WholeClient ann(folder + "/ann");
        ann.signIn(port, "ann", "Ann", 2);
        if (!ann.waitFor([&] { return home(ann) != nullptr; })) {
            std::fprintf(stderr, "bench_ladder_open: no home screen\n%s", ann.log->tail().c_str());
            return 1;
        }
        auto& module = *home(ann)->context();
        auto& welcome = module.injector.get<WelcomeView>();
        auto& ladder = module.injector.get<LadderModel>();
        auto& view = module.injector.get<LadderView>();
        platform::Renderer renderer;
        platform::BitmapData target{1024, 600};
        // One paint of the home screen before the clock starts keeps that first full drawing out
        // of the first figure.
        renderer.damage(*ann.stage, 1024, 600, 1);
        renderer.paint(target, 0xFF000000);
        // The first opening is reported by itself, which leaves 20 for the median and the worst.
        for (int i = 0; i < 21; ++i) {
            const auto start = Clock::now();
            auto last = start;
            test::click(*ann.stage, *welcome.panel()->ladderButton());
            // All three must hold: the view is on the stage, the model has its rows, and six lines
            // are switched on. Either of the first two could be true before the lines are filled.
            while (!(view.stage() && !ladder.rows().empty() && visibleRows(view) == 6)) {
                ann.app.processPending();
                platform::BackgroundWork::waitIdle(60000);
                const auto now = Clock::now();
                const auto passed = std::chrono::duration_cast<std::chrono::milliseconds>(now - last);
                if (passed.count() > 0) {
                    // Only whole milliseconds are handed on, and last moves by that amount rather
                    // than to now, so the fraction is kept for later. With passes of 0.6 ms the
                    // first adds nothing; at 1.2 ms one millisecond is added and 0.2 stays owed.
                    ann.clock.advance(passed.count());
                    last += passed;
                }
                if (msSince(start) > 10000) {
                    std::fprintf(stderr, "bench_ladder_open: the rows did not come\n%s",
                                 ann.log->tail().c_str());
                    return 1;
                }
            }
            // The rows being ready is not the end of the figure: the stage steps a frame and is
            // painted before the time is taken.
            ann.stage->frame();
            renderer.damage(*ann.stage, 1024, 600, 1);
            renderer.paint(target, 0xFF000000);
            ms.push_back(msSince(start));
            ann.click(*view.panel()->backButton);
            // The next round's loop would end at once if the view were still on the stage, so the
            // closing is waited for, outside the timed part.
            ann.waitFor([&] { return !view.stage(); });
        }
    }
    std::filesystem::remove_all(folder);
    const double first = ms.front();
    std::vector<double> again(ms.begin() + 1, ms.end());
    std::sort(again.begin(), again.end());
    std::printf("ladder from its button to six painted rows over loopback: first %.1f ms, then median "
                "%.1f ms, worst %.1f ms (target 150 ms or less)\n",
                first, again[again.size() / 2], again.back());
    // With 20 sorted times, index 10 is the upper of the two middle ones.
    return 0;
}
