// The real tutorial screen, in every language, started as its start-up switch starts it and walked
// as a player who clicks each next button once it shows: the intro video under the speech box, a
// speech with its speaker on the right, the field under a help clip, a scene in the stadium, the
// field with the gong, and the refused orders.

#include "shots.h"

#include "client/tutorial/model/tutorial_model.h"
#include "client/tutorial/module/tutorial_module.h"
#include "client/tutorial/view/tutorial_view.h"
#include "platform/app.h"
#include "platform/loop.h"

#include <stdexcept>

namespace brellum::shots {
namespace {

using client::tutorial::TutorialModel;
using client::tutorial::TutorialModule;

/// The tutorial module on the stage, once its course has started.
TutorialModule* findModule(platform::DisplayObject& o) {
    if (auto* module = dynamic_cast<TutorialModule*>(&o)) return module;
    if (auto* c = dynamic_cast<platform::DisplayObjectContainer*>(&o))
        for (int i = 0; i < c->numChildren(); ++i)
            if (auto* found = findModule(*c->getChildAt(i))) return found;
    return nullptr;
}

void screens(Shots& shots) {
    for (const char* lang : LANGUAGES) {
        auto stage = std::make_shared<platform::Stage>(shots.loop);
        auto client = shots.startClient(stage, lang, {{"tuto", "1"}});
        TutorialModel* model = nullptr;
        client::tutorial::TutorialView* view = nullptr;
        for (int i = 0; i < 3000 && !model; ++i) {
            // The stadium's model and the sprites load beside the loop.
            platform::Application::instance().processPending();
            platform::BackgroundWork::waitIdle(60000);
            shots.loop.advance(20);
            stage->frame();
            auto* module = findModule(*stage);
            if (module && module->context() &&
                module->context()->injector.get<TutorialModel>().currentIndex()) {
                model = &module->context()->injector.get<TutorialModel>();
                view = &module->context()->injector.get<client::tutorial::TutorialView>();
            }
        }
        if (!model) throw std::runtime_error("the tutorial did not start");
        const std::string l = lang;
        auto settle = [&](int ms) {
            for (int t = 0; t < ms; t += 20) {
                platform::Application::instance().processPending();
                platform::BackgroundWork::waitIdle(60000);
                shots.loop.advance(20);
                stage->frame();
            }
        };
        // Moves on as a player would, to the screen counted from 1, each medium played out.
        auto reach = [&](std::size_t number) {
            for (int i = 0; i < 20000 && *model->currentIndex() + 1 < number; ++i)
                if (view->speech().nextButton()->visible)
                    model->userAdvance();
                else
                    settle(20);
        };
        settle(1500);
        shots.shootStage(*stage, "tutorial-video-" + l);
        reach(6);
        settle(300);
        shots.shootStage(*stage, "tutorial-speech-" + l);
        reach(15);
        settle(2500);
        shots.shootStage(*stage, "tutorial-clip-" + l);
        reach(18);
        settle(1200);
        shots.shootStage(*stage, "tutorial-scene-" + l);
        reach(21);
        settle(300);
        shots.shootStage(*stage, "tutorial-gong-" + l);
        model->userAdvance(); // untouched orders
        settle(300);
        shots.shootStage(*stage, "tutorial-refused-" + l);
    }
}

const bool registered = add("tutorial-screens", screens);

} // namespace
} // namespace brellum::shots
