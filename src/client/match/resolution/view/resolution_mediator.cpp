#include "client/match/resolution/view/resolution_mediator.h"

#include "audio/audio_controller.h"
#include "toolkit/logging/logger.h"

namespace brellum::client::match::resolution {

namespace {
const toolkit::logging::Logger& logger() {
    static const auto LOGGER = toolkit::logging::LoggerFactory::getLogger(
        "com.zizivazadadir.brellum.client.match.resolution.view.ResolutionMediator");
    return LOGGER;
}
} // namespace

ResolutionMediator::ResolutionMediator(brellum::resolution::ISceneController& sceneController,
                                       toolkit::utils::IStageWrapper& stage, ResolutionView& view,
                                       platform::ContextDispatcher& context)
    : _sceneController(sceneController)
    , _stage(&stage)
    , _view(view)
    , _context(context) {}

ResolutionMediator::~ResolutionMediator() {
    // A context disposed without removing its mediators still stops the script.
    cleanScript();
}

void ResolutionMediator::onRegister() {
    eventMap += _context.on(MatchModel::PLAY_SCRIPT, [this](platform::Event& e) {
        if (auto* play = e.as<PlayScriptEvent>()) playScript(*play);
    });
    if (_stage) _stage->setFrameRate(RESOLUTION_FPS);
}

void ResolutionMediator::onRemove() {
    eventMap.clear();
    if (_runner) {
        logger().debug("Mediator::onRemove called with a script running. Cleaning...");
        cleanScript();
    }
    if (_stage) _stage->setFrameRate(STANDARD_FPS);
    _stage = nullptr;
}

void ResolutionMediator::playScript(const PlayScriptEvent& event) {
    if (_runner) {
        logger().warn("There's already a script running. Cleaning... (this should not happen)");
        cleanScript();
    }
    auto runner = std::make_shared<brellum::resolution::ScriptRunner>(event.tree, _sceneController);
    _runner = runner;
    logger().debug("Running {}", event.tree->toString());
    _sceneController.setEndCallback([this] { scriptEnded(); });
    _sceneController.setClosingCallback([this] {
        platform::Event closing(ResolutionEvents::SCRIPT_CLOSING);
        _context.dispatchEvent(closing);
    });
    _sceneController.addUpdatable(runner);
    // The first step fixes the runner's start and starts the nodes of time 0; the view steps the
    // controller from the next display frame on, unless the script has already ended.
    _sceneController.update();
    if (_runner == runner) _view.setSceneController(&_sceneController);
}

void ResolutionMediator::scriptEnded() {
    if (!_runner) return;
    logger().debug("Script end triggered. Cleaning.");
    cleanScript();
    platform::Event ended(ResolutionEvents::SCRIPT_ENDED);
    _context.dispatchEvent(ended);
}

void ResolutionMediator::cleanScript() {
    if (!_runner) return;
    _sceneController.setEndCallback(nullptr);
    _sceneController.setClosingCallback(nullptr);
    _view.setSceneController(nullptr);
    // The runner first: what the reset ends (movements, cut scenes) must start nothing more.
    auto runner = std::move(_runner);
    runner->destroy();
    _sceneController.reset();
    // A freeze or cut scene cut short leaves the footsteps muted; the next script must hear them.
    _sceneController.setVolume(audio::AudioConfiguration::STEPS, 1);
}

} // namespace brellum::client::match::resolution
