// The tutorial as the 3D match's benchmark takes its match, so that their peaks compare: the whole
// client signs in on the stand-in (a child process), and the home screen's Tutorial button opens
// the tutorial, the stage painted into a 1,024 by 600 picture each step as a window would. Prints
// the time from the click to the first painted picture of the intro video (the match's art and
// the stadium load behind it), then walks the whole course as a player who clicks each next button
// as soon as it shows (the media played out, the scenes in the stadium), and prints the process's
// peak resident memory (VmHWM, the client's start included) with what the highest resident set
// was made of. Never fails.
//
// Run with LIBGL_ALWAYS_SOFTWARE=1, as bench_match_3d is run for its peak: the target is that peak.

#include "match/painted_client.h"

#include "client/matchmaking/matchmaking_views.h"
#include "client/tutorial/asked_orders.h"
#include "client/tutorial/characters/tutorial_field_entities.h"
#include "client/tutorial/model/tutorial_model.h"
#include "client/tutorial/module/tutorial_module.h"
#include "client/tutorial/view/tutorial_view.h"
#include "support/standin.h"
#include "support/temp_dir.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>

using namespace brellum;

namespace {

double peakMiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024;
    return -1;
}

int fail(const char* what) {
    std::fprintf(stderr, "bench_tutorial: %s\n", what);
    return 1;
}

} // namespace

int main() {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0); // painted into a picture: no window needed
    test::application();
    const auto port = brellum::testing::freePort();
    brellum::testing::StandinProcess standin(test::STANDIN, port, {"--ready-club"});
    if (!brellum::testing::waitListening(port)) return fail("the stand-in did not start");
    test::WholeClient whole(brellum::testing::tempDir() + "/bench-tutorial");
    bench::PaintedClient c{whole, true};
    whole.signIn(port, "bencher", "Bencher", 1);
    if (!c.waitFor([&] { return c.home() != nullptr; }, 20000)) return fail("the home screen did not come");
    auto& home = c.home()->context()->injector;

    const auto opened = std::chrono::steady_clock::now();
    whole.click(*home.get<client::matchmaking::WelcomeView>().panel()->standardTutoButton());
    client::tutorial::TutorialModule* module = nullptr;
    if (!c.waitFor([&] { return (module = whole.find<client::tutorial::TutorialModule>()) != nullptr; },
                   5000))
        return fail("the tutorial did not open");
    auto& injector = module->context()->injector;
    auto& view = injector.get<client::tutorial::TutorialView>();
    auto& video = injector.get<client::tutorial::VideoView>();
    if (!c.waitFor([&] { return video.area().showsPicture(); }, 5000))
        return fail("the intro video never showed a picture");
    const double firstMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - opened).count();
    auto& setup = injector.get<client::match::InGameSetup>();
    if (!c.waitFor([&] { return setup.ready(); }, 60000)) return fail("the tutorial's files never loaded");
    const double loadedMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - opened).count();
    std::printf("Tutorial button to the first painted video picture: %.0f ms (target 500 ms or less); the "
                "match's art in behind it at %.0f ms\n",
                firstMs, loadedMs);

    auto& model = injector.get<client::tutorial::TutorialModel>();
    auto& characters = injector.get<client::tutorial::TutorialFieldEntitiesRepository>();
    const auto started = std::chrono::steady_clock::now();
    const bool ended = c.waitFor(
        [&] {
            if (model.ended() || !whole.find<client::tutorial::TutorialModule>()) return true;
            if (view.speech().nextButton()->visible) {
                test::giveTheAskedOrders(*model.currentIndex() + 1, characters);
                model.userAdvance();
            }
            return false;
        },
        600000);
    if (!ended) return fail("the course did not end");
    const double courseS = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("the whole course (52 screens, %.0f s of real time): peak memory %.0f MiB (target: under "
                "bench_match_3d's peak_MiB)\n",
                courseS, peakMiB());
    std::printf("  the highest resident set: %.0f MiB anonymous, %.0f MiB from files; the heap %.0f MiB in "
                "use, %.0f MiB free\n",
                c.split.anonymousKb / 1024.0, c.split.fileKb / 1024.0, c.split.heapUsedKb / 1024,
                c.split.heapFreeKb / 1024);
    return 0;
}
