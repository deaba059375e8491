// The club editor as a player has it: the whole client signed in on the stand-in (a child process),
// the home screen's Club button, the lobby's acceptance, the editor. Times the opening from the
// turn in which the acceptance arrives to the painted editor, and a colour pick from the press on a
// cell to the painted frame that shows the sigil and the ten figures in it. Each opening after the
// first leaves through a confirmed cancel. Prints the figures beside the targets; fails only when
// the road itself breaks, never on a figure.

#include "support/editor_road.h"

#include "client/clubcustomisation/club_customisation_module.h"
#include "client/matchmaking/matchmaking_module.h"
#include "client/matchmaking/matchmaking_views.h"
#include "client/shell/screens.h"
#include "support/launch.h"
#include "support/standin.h"
#include "support/temp_dir.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace brellum;
using client::clubcustomisation::ClubEditorView;
using client::shell::BrellumViews;

namespace {

using bench::Clock;
using bench::msSince;
using bench::percentile;

ClubEditorView* editorOf(test::WholeClient& client) {
    auto* view = client.find<ClubEditorView>();
    return view && view->stage() && !client.box().visible ? view : nullptr;
}

int fail(const char* what, const test::WholeClient& client) {
    std::fprintf(stderr, "bench_club_editor: %s\n%s", what, client.log->tail().c_str());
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
    test::WholeClient client(brellum::testing::tempDir() + "/bench-club-editor");
    bench::Painted p{client};
    client.signIn(port, "bencher", "Bencher", 1);

    // The stand-in gives three club look credits: three openings, two of them cancelled, then the
    // colour picks in the last one.
    const char* failure = nullptr;
    const auto openings = bench::openThrice(
        p, BrellumViews::CLUB_CUSTOMISATION,
        [&](client::matchmaking::WelcomeView& welcome) {
            client.click(*welcome.panel()->premiumServicesList()->teamButtons()[2]);
        },
        [&] { return editorOf(client); }, failure);
    if (openings.empty()) return fail(failure, client);

    auto& skin = *editorOf(client)->skin();
    // Every shown cell of the two colour lines, in turn.
    std::vector<const platform::DisplayObject*> cells;
    for (std::size_t line = 0; line < 2; ++line)
        for (std::size_t at = 0; at < 16; ++at)
            if (const auto& cell = skin.colorGrid1->cell(line, at); cell && cell->visible)
                cells.push_back(cell.get());
    if (cells.size() < 2) return fail("the editor shows fewer than two colours", client);
    std::vector<double> picks, cpu;
    for (std::size_t i = 0; i < 300; ++i) {
        const auto start = Clock::now();
        const double cpuStart = bench::cpuMs();
        p.press(*cells[i % cells.size()]);
        client.stage->frame();
        p.paint();
        picks.push_back(msSince(start));
        cpu.push_back(bench::cpuMs() - cpuStart);
        client.step(40);
    }
    std::printf(
        "club editor opening from the acceptance to the painted editor: first %.1f ms, slowest %.1f ms "
        "(target 300 ms or less)\n",
        openings.front(), *std::max_element(openings.begin(), openings.end()));
    std::printf("club editor colour pick to the painted sigil and ten figures: median %.1f ms, 99th "
                "percentile %.1f ms, median processor time %.1f ms (target 40 ms or less)\n",
                percentile(picks, 0.5), percentile(picks, 0.99), percentile(cpu, 0.5));
    return client.log->count(client::shell::BrellumLoggers::UNCAUGHT_ERROR) ? 1 : 0;
}
