#include "client/match/match_module.h"

#include "client/facebook/facebook_view.h"
#include "client/match/match_network.h"
#include "client/match/planning_screen.h"
#include "client/match/resolution/view/map_playback.h"
#include "client/match/resolution/view/resolution_view_part.h"
#include "client/shell/screens.h"
#include "platform/display_stage.h"
#include "toolkit/logging/logger.h"

#include <stdexcept>

namespace brellum::client::match {

namespace {
const auto LOGGER =
    toolkit::logging::LoggerFactory::getLogger("com.zizivazadadir.brellum.client.match.MatchModule");
} // namespace

void InGameSetup::onReady(std::function<void()> callback) {
    if (!callback) throw std::invalid_argument("callback parameter can't be null");
    if (_ready) return callback();
    _queue.push_back(std::move(callback));
    if (_loading) return;
    _loading = std::make_unique<assets::AssetsBundleSemaphore>(_assets, _bundle);
    // A bundle with nothing to load is ready at once; the set-up still reports on a later turn,
    // after the match information that built this screen has been applied.
    std::weak_ptr<InGameSetup*> alive = _alive;
    _loading->setOnReady([this, alive] {
        _clock.post([alive] {
            if (auto self = alive.lock()) (*self)->loaded();
        });
    });
    _loading->setOnFailed([](const std::string& url, const std::string& error) {
        LOGGER.error("The match screen's files did not load ({}: {}); it stays on its loading screen", url,
                     error);
    });
}

void InGameSetup::whenReady(std::function<void()> callback) {
    if (!callback) throw std::invalid_argument("callback parameter can't be null");
    if (_ready) return callback();
    _queue.push_back(std::move(callback));
}

void InGameSetup::prepare(std::function<void()> step) {
    if (!step) throw std::invalid_argument("step parameter can't be null");
    if (_ready) return step();
    _steps.push_back(std::move(step));
}

void InGameSetup::loaded() {
    if (!_steps.empty()) {
        auto step = std::move(_steps.front());
        _steps.pop_front();
        // The next turn is asked for first: a step that throws does not hold the screen for good.
        std::weak_ptr<InGameSetup*> alive = _alive;
        _clock.post([alive] {
            if (auto self = alive.lock()) (*self)->loaded();
        });
        return step();
    }
    _ready = true;
    if (auto* loop = platform::Scheduler::current())
        loop->release(std::shared_ptr<void>(std::move(_loading)));
    _loading.reset();
    auto queue = std::move(_queue);
    _queue.clear();
    for (auto& callback : queue)
        callback();
}

void MatchModuleContext::startup() {
    // The playback is mapped before the assets part, which loads its libraries only when it is.
    resolution::mapMatchPlayback(injector);
    install<MatchAssetsContextPart>();
    install<MatchContextPart>();
    install<InGameContextPart>();
    install<PlanningScreenContextPart>();
    // The resolution scene, for a match that has one; its view replaces the plain one.
    if (injector.has<IMatchPlayback>()) install<resolution::ResolutionViewContextPart>();
    Context::startup();
    startPlayback();
}

void MatchModuleContext::startPlayback() {
    // Made now, so that the stadium and the characters load with the match's art.
    if (injector.has<IMatchPlayback>()) injector.get<IMatchPlayback>();
}

MatchModule::MatchModule(platform::Injector& parent)
    : BaseModule(parent, [](platform::Injector& p, BaseModule&) -> std::unique_ptr<platform::Context> {
        return std::make_unique<MatchModuleContext>(p, p.getShared<platform::ModuleDispatcher>());
    }) {}

void MatchModule::startupComplete() {
    addView<MatchView>(MATCH_VIEW);
    displayView(MATCH_VIEW);
    auto& injector = context()->injector;
    auto view = injector.getShared<MatchView>();
    view->visible = false;
    addScreenshotTool(*view);
    _loading = std::make_shared<shell::LoadingScreenView>(injector.get<i18n::ITranslator>(),
                                                          injector.get<platform::ArtLibraries>());
    addChild(_loading);
    std::weak_ptr<platform::DisplayObject> self = shared_from_this();
    const auto show = [this, self, view] {
        if (self.expired() || !context() || context()->disposed()) return;
        view->visible = true;
        if (_loading && _loading->parent() == this) removeChild(*_loading);
        _loading.reset();
        platform::Event play(MatchEvents::PLAY_INTRODUCTION);
        context()->dispatcher.dispatchEvent(play);
    };
    injector.get<InGameSetup>().onReady([this, self, show] {
        if (self.expired() || !context() || context()->disposed()) return;
        // The stadium goes up to OpenGL once the match's art is there: the loading screen stays
        // until it has, where the window would show a black field meanwhile.
        auto& injector = context()->injector;
        if (injector.has<IMatchPlayback>())
            injector.get<IMatchPlayback>().whenSettled(show);
        else
            show();
    });
}

void MatchModule::addScreenshotTool(MatchView& view) {
    auto& injector = context()->injector;
    if (!injector.has<facebook::FacebookScreenshotView>()) return; // a test's client without the link
    // The one tool of the run moves onto this screen, above its main layer.
    view.addChild(injector.getShared<facebook::FacebookScreenshotView>());
    auto stage = injector.getShared<platform::Stage>();
    _screenshotKey = stage->on(platform::KeyboardEvent::KEY_DOWN, [this](platform::KeyboardEvent& e) {
        if (e.keyCode != platform::Key::F12 || e.ctrlKey || e.shiftKey || e.altKey) return;
        if (!context() || context()->disposed()) return;
        platform::Event take(facebook::FacebookScreenshotMediator::TAKE_SCREENSHOT);
        context()->dispatchToModules(take);
    });
}

void installMatch(platform::Context& root) {
    root.install<MatchNetworkContextPart>();
    addMatchScreens(root.injector.get<platform::ViewDescriptors>("viewDescriptors"));
}

void addMatchScreens(platform::ViewDescriptors& screens) {
    screens[shell::BrellumViews::MATCH] =
        platform::ViewDescriptor::of<MatchModule>(shell::BrellumViews::MATCH, false, true, false);
    screens[shell::BrellumViews::RESUMING_MATCH] = platform::ViewDescriptor::of<ResumingMatchView>(
        shell::BrellumViews::RESUMING_MATCH, false, true, false);
}

} // namespace brellum::client::match
