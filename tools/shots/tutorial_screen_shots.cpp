// The real tutorial screen, in every language, started as its start-up switch starts it and walked
// as a player who clicks each next button once it shows: the intro video under the speech box, a
// speech with its speaker on the right, the field under a help clip, a scene in the stadium, the
// field with the gong, and the refused orders.

#include "shots.h"

#include "client/tutorial/asked_orders.h"
#include "client/tutorial/characters/tutorial_field_entities.h"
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

/// The tutorial started as its start-up switch starts it, on the shots' manual loop.
struct Course {
    Shots& shots;
    std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(shots.loop);
    std::unique_ptr<client::application::BrellumClient> client;
    TutorialModel* model = nullptr;
    client::tutorial::TutorialView* view = nullptr;
    client::tutorial::TutorialFieldEntitiesRepository* cast = nullptr;

    Course(Shots& s, const std::string& lang)
        : shots(s)
        , client(shots.startClient(stage, lang, {{"tuto", "1"}})) {
        for (int i = 0; i < 3000 && !model; ++i) {
            settle(20); // the stadium's model and the sprites load beside the loop
            auto* module = findModule(*stage);
            if (module && module->context() &&
                module->context()->injector.get<TutorialModel>().currentIndex()) {
                auto& injector = module->context()->injector;
                model = &injector.get<TutorialModel>();
                view = &injector.get<client::tutorial::TutorialView>();
                cast = &injector.get<client::tutorial::TutorialFieldEntitiesRepository>();
            }
        }
        if (!model) throw std::runtime_error("the tutorial did not start");
    }
    void settle(int ms) {
        for (int t = 0; t < ms; t += 20) {
            platform::Application::instance().processPending();
            platform::BackgroundWork::waitIdle(60000);
            shots.loop.advance(20);
            stage->frame();
        }
    }
    /// Moves on as a player would, to the screen counted from 1, each medium played out; with
    /// `asked`, giving the orders that each checked screen asks for.
    void reach(std::size_t number, bool asked = false) {
        for (int i = 0; i < 40000 && *model->currentIndex() + 1 < number && !model->ended(); ++i) {
            if (view->speech().nextButton()->visible && !model->waitingForMatchViews()) {
                if (asked) test::giveTheAskedOrders(*model->currentIndex() + 1, *cast);
                model->userAdvance();
            } else {
                settle(20);
            }
        }
    }
};

void screens(Shots& shots) {
    for (const char* lang : LANGUAGES) {
        Course course(shots, lang);
        auto& stage = *course.stage;
        const std::string l = lang;
        // Each kind of screen, counted from 1, once its medium has had the time to show.
        const struct {
            std::size_t screen;
            int ms;
            const char* name;
        } moments[] = {{1, 1500, "video"},
                       {6, 300, "speech"},
                       {15, 2500, "clip"},
                       {18, 1200, "scene"},
                       {21, 300, "gong"}};
        for (const auto& m : moments) {
            course.reach(m.screen);
            course.settle(m.ms);
            shots.shootStage(stage, "tutorial-" + std::string(m.name) + "-" + l);
        }
        course.model->userAdvance(); // untouched orders
        course.settle(300);
        shots.shootStage(stage, "tutorial-refused-" + l);
    }
}

/// Every scene of the course under the speech box, in English, at its start, a second and a half
/// in and three seconds in: what the coach speaks of must show below the box, at both sizes.
void scenes(Shots& shots) {
    Course course(shots, "en");
    // The screens counted from 1 that play a scene.
    for (std::size_t number : {18, 22, 23, 26, 30, 33, 38, 42, 45}) {
        course.reach(number, true);
        if (*course.model->currentIndex() + 1 != number)
            throw std::runtime_error("the course did not reach its scene " + std::to_string(number));
        const std::string name = "tutorial-scene-" + std::to_string(number);
        course.settle(200);
        shots.shootStage(*course.stage, name + "-a");
        shots.shootWindow(*course.stage, name + "-a");
        course.settle(1300);
        shots.shootStage(*course.stage, name + "-b");
        course.settle(1500);
        shots.shootStage(*course.stage, name + "-c");
        shots.shootWindow(*course.stage, name + "-c");
    }
}

const bool registered = add("tutorial-screens", screens);
const bool scenesRegistered = add("tutorial-scenes", scenes);

} // namespace
} // namespace brellum::shots
