// The tutorial opened as the home screen's button opens it, on a manual loop painted into a 1,024 by
// 600 picture: the time from the opening to the first painted picture of its intro video (the
// match's art and the stadium load behind it), then the whole course walked as a player who clicks
// each next button as soon as it shows (the media played out, the scenes in the stadium), with the
// process's peak resident memory over it. Prints each figure beside its target; never fails.

#include "client/application/main_app.h"
#include "client/match/match_module.h"
#include "client/match/strategic/model/order_model.h"
#include "client/shell/screens.h"
#include "client/tutorial/asked_orders.h"
#include "client/tutorial/characters/tutorial_field_entities.h"
#include "client/tutorial/model/tutorial_model.h"
#include "client/tutorial/module/tutorial_module.h"
#include "client/tutorial/view/tutorial_view.h"
#include "platform/app.h"
#include "platform/render.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>

using namespace brellum;

namespace {

double peakMiB() {
    double kib = -1;
    if (std::FILE* f = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, f))
            if (std::sscanf(line, "VmHWM: %lf kB", &kib) == 1) break;
        std::fclose(f);
    }
    return kib / 1024;
}

client::tutorial::TutorialModule* findModule(platform::DisplayObject& o) {
    if (auto* module = dynamic_cast<client::tutorial::TutorialModule*>(&o)) return module;
    if (auto* c = dynamic_cast<platform::DisplayObjectContainer*>(&o))
        for (int i = 0; i < c->numChildren(); ++i)
            if (auto* found = findModule(*c->getChildAt(i))) return found;
    return nullptr;
}

} // namespace

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    platform::Application app(argc, argv);
    platform::ManualScheduler loop;
    auto stage = std::make_shared<platform::Stage>(loop);
    client::application::BrellumClient client(stage, BRELLUM_SHARE_DIR, {{"lang", "en"}});
    platform::Renderer renderer;
    platform::BitmapData target{1024, 600};
    const auto paint = [&] {
        renderer.damage(*stage, 1024, 600, 1);
        renderer.paint(target, 0xFF000000);
    };
    // One display frame of 20 ms: what is due runs, the stage steps and is painted.
    const auto frame = [&] {
        loop.advance(20);
        loop.runDue();
        stage->frame();
        paint();
    };
    const auto until = [&](const std::function<bool()>& done, int frames) {
        for (int i = 0; i < frames && !done(); ++i)
            frame();
        return done();
    };

    // Opened as the home screen's button opens it, once the client has started and settled on its
    // login screen: the client's own start-up is not the tutorial's.
    if (!until([&] { return client.mainApp().context() != nullptr; }, 5000)) {
        std::fprintf(stderr, "bench_tutorial: the client did not start: %s\n",
                     client.mainApp().errorText().c_str());
        return 1;
    }
    auto& screens = client.mainApp().context()->injector.get<client::shell::IBrellumViewDisplayer>();
    const auto settled = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    until([&] { return std::chrono::steady_clock::now() > settled; }, 1000000);
    const auto opened = std::chrono::steady_clock::now();
    screens.displayTutorial();
    client::tutorial::TutorialModule* module = nullptr;
    if (!until([&] { return (module = findModule(*stage)) != nullptr; }, 5000)) {
        std::fprintf(stderr, "bench_tutorial: the tutorial did not open\n");
        return 1;
    }
    auto& injector = module->context()->injector;
    auto& view = injector.get<client::tutorial::TutorialView>();
    auto& video = injector.get<client::tutorial::VideoView>();
    if (!until([&] { return video.area().showsPicture(); }, 5000)) {
        std::fprintf(stderr, "bench_tutorial: the intro video never showed a picture\n");
        return 1;
    }
    const double firstMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - opened).count();
    // The match's art and the stadium go on loading behind the video.
    auto& setup = injector.get<client::match::InGameSetup>();
    // They load beside the loop, on its own threads: many quick frames go by meanwhile.
    if (!until([&] { return setup.ready(); }, 500000)) {
        std::fprintf(stderr, "bench_tutorial: the tutorial's files never loaded\n");
        return 1;
    }
    const double loadedMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - opened).count();
    std::printf("tutorial screen to the first painted video picture: %.0f ms (target 500 ms or less); the "
                "match's art in behind it at %.0f ms\n",
                firstMs, loadedMs);

    auto& model = injector.get<client::tutorial::TutorialModel>();
    const auto started = std::chrono::steady_clock::now();
    while (screens.currentViewType() == client::shell::BrellumViews::TUTORIAL && !model.ended()) {
        if (view.speech().nextButton()->visible) {
            test::giveTheAskedOrders(*model.currentIndex() + 1,
                                     injector.get<client::tutorial::TutorialFieldEntitiesRepository>());
            model.userAdvance();
        } else
            frame();
    }
    const double courseS = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("the whole course (52 screens, %.0f s of real time): peak memory %.0f MiB (target: under the "
                "3D match's peak, 300 MiB)\n",
                courseS, peakMiB());
    return 0;
}
