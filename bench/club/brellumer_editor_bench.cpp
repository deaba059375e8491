// The character editor as a player has it: the whole client signed in on the stand-in (a child
// process), a character line's replace button, the lobby's acceptance, the editor. Times the
// opening from the turn in which the acceptance arrives to the painted editor; a skin switch (the
// other gender, or another class and its portrait) from the press on the portrait to the painted
// frame that shows the new figure; and watches the heap while the eleven animations cycle. Each
// opening after the first leaves through a confirmed cancel. Prints the figures beside the
// targets; fails only when the road itself breaks, never on a figure.

#include "support/editor_road.h"

#include "client/brellumercustomisation/brellumer_customisation_module.h"
#include "client/brellumercustomisation/brellumer_preview.h"
#include "client/matchmaking/matchmaking_views.h"
#include "client/shell/screens.h"
#include "support/launch.h"
#include "support/memory.h"
#include "support/standin.h"
#include "support/temp_dir.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace brellum;
using client::brellumercustomisation::BrellumerEditorSpriteHolderView;
using client::brellumercustomisation::BrellumerEditorView;
using client::shell::BrellumViews;

namespace {

using bench::Clock;
using bench::msSince;
using bench::percentile;

BrellumerEditorView* editorOf(test::WholeClient& client) {
    auto* view = client.find<BrellumerEditorView>();
    return view && view->stage() && !client.box().visible ? view : nullptr;
}

int fail(const char* what, const test::WholeClient& client) {
    std::fprintf(stderr, "bench_brellumer_editor: %s\n%s", what, client.log->tail().c_str());
    return 1;
}

} // namespace

int main() {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    test::application();
    const auto port = brellum::testing::freePort();
    brellum::testing::StandinProcess standin(test::STANDIN, port,
                                             {"--match-port", "0", "--chat-port", "0", "--version", "0.1.0"});
    if (!brellum::testing::waitListening(port))
        return std::fprintf(stderr, "the stand-in did not start\n"), 1;
    test::WholeClient client(brellum::testing::tempDir() + "/bench-brellumer-editor");
    bench::Painted p{client};
    client.signIn(port, "moulder", "Moulder", 1);

    // Five replacement credits: three openings, two of them cancelled.
    const char* failure = nullptr;
    const auto openings = bench::openThrice(
        p, BrellumViews::BRELLUMER_CUSTOMISATION,
        [&](client::matchmaking::WelcomeView& welcome) {
            client.click(*welcome.panel()
                              ->premiumServicesList()
                              ->brellumersList()
                              ->getLine(0)
                              ->attributesCustomisationButton());
        },
        [&] { return editorOf(client); }, failure);
    if (openings.empty()) return fail(failure, client);

    auto& view = *editorOf(client);
    auto* holder = client.find<BrellumerEditorSpriteHolderView>();
    if (!holder || !holder->figure()) return fail("the editor shows no figure", client);
    // Odd rounds take the other gender of the class on show, even ones browse another class and take
    // its male portrait: both make a new figure.
    std::vector<double> switches, cpu;
    const auto& frames = view.classSelector()->pictures()->frames();
    for (int i = 0; i < 200; ++i) {
        if (i % 2 == 0) {
            client.click(view.classSelector()->classPedestal(1 + (i / 2) % 14));
            p.paint();
        }
        const auto& portrait = *frames[i % 2 == 0 ? 3 : 4];
        const auto before = holder->figure();
        const auto start = Clock::now();
        const double cpuStart = bench::cpuMs();
        p.press(portrait);
        client.stage->frame();
        p.paint();
        switches.push_back(msSince(start));
        cpu.push_back(bench::cpuMs() - cpuStart);
        if (holder->figure() == before) return fail("a portrait did not change the figure", client);
        client.step(40);
    }

    // The eleven animations, one after the other, each for four 40 ms frames on the client's clock.
    // The painter keeps pictures of what it drew within fixed budgets, which the first rounds fill:
    // the heap is read after the first half of the run, and again at its end.
    constexpr int CYCLES = 240, FRAMES_PER_CLIP = 4;
    const auto cycle = [&] {
        for (int clip = 0; clip < 11; ++clip) {
            p.press(*view.skin()->nextFieldPostureButton);
            for (int f = 0; f < FRAMES_PER_CLIP; ++f) {
                client.step(40);
                client.stage->frame();
            }
            p.paint();
        }
    };
    const double heapAtStart = bench::heapKilobytes();
    const auto cycling = Clock::now();
    for (int c = 0; c < CYCLES / 2; ++c)
        cycle();
    const double heapAtHalf = bench::heapKilobytes();
    const long residentAtHalf = bench::residentKilobytes();
    for (int c = CYCLES / 2; c < CYCLES; ++c)
        cycle();
    const double heapGrowth = bench::heapKilobytes() - heapAtHalf;
    const long residentGrowth = bench::residentKilobytes() - residentAtHalf;

    std::printf(
        "character editor opening from the acceptance to the painted editor: first %.1f ms, slowest %.1f ms "
        "(target 300 ms or less)\n",
        openings.front(), *std::max_element(openings.begin(), openings.end()));
    std::printf("character editor skin switch to the painted new figure: median %.1f ms, 99th percentile "
                "%.1f ms, median processor time %.1f ms (target one 40 ms frame)\n",
                percentile(switches, 0.5), percentile(switches, 0.99), percentile(cpu, 0.5));
    std::printf("character editor cycling the eleven animations %d times (%.0f s of the client's clock, "
                "%.0f s of real time): heap %.0f kB more over the first half, then %.0f kB more and "
                "resident set %ld kB more over the second (target level)\n",
                CYCLES, CYCLES * 11 * FRAMES_PER_CLIP * 0.04, msSince(cycling) / 1000,
                heapAtHalf - heapAtStart, heapGrowth, residentGrowth);
    return client.log->count(client::shell::BrellumLoggers::UNCAUGHT_ERROR) ? 1 : 0;
}
