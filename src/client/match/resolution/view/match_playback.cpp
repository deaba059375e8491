#include "client/match/resolution/view/match_playback.h"

#include "client/application/screens.h"
#include "client/assets/frame_controller.h"
#include "client/club/converters.h"
#include "client/illustrations/illustrations.h"
#include "client/match/match_module.h"
#include "client/match/panels/score_panel.h"
#include "client/match/resolution/interactions/introductions.h"
#include "client/match/strategic/model/match_color_scheme.h"
#include "platform/collada.h"
#include "sprites/engine.h"
#include "toolkit/logging/logger.h"
#include "toolkit/utils/geometry.h"

namespace brellum::client::match::resolution {

using namespace brellum::resolution;

namespace {
/// A stadium whose files never answer must not hold the match: it then opens without its scene.
constexpr std::int64_t LOADING_PATIENCE_MS = 20000;
constexpr const char* BALL_FILE = "assets/sprites/brellball.lib";

} // namespace

const toolkit::logging::Logger& MatchPlayback::runtimeErrors() {
    static const auto LOGGER = toolkit::logging::LoggerFactory::getStringLogger("RUNTIME_ERROR");
    return LOGGER;
}

std::string RootedClipRegistry::resolve(const std::string& file) const {
    for (const auto& candidate : {file, _root + file, _root + file + ".lib"})
        if (_registry.isLoaded(candidate)) return candidate;
    return {};
}

std::shared_ptr<platform::DisplayObject> RootedClipRegistry::instanciate(const std::string& file,
                                                                         const std::string& className) const {
    const auto url = resolve(file);
    return url.empty() ? nullptr : _registry.instanciate(url, className);
}

void MatchPlayback::SpriteSlowMotion::slowAnimations(double factor) {
    sprites::Spindrel::getInstance().slowAnimations(factor);
}

MatchPlayback::MatchPlayback(platform::Injector& injector)
    : _stage(injector.getShared<platform::Stage>())
    , _view(injector.getShared<ResolutionView>())
    , _dispatcher(injector.get<platform::ContextDispatcher>())
    , _config(injector.get<config::IBrellumConfig>())
    , _translator(injector.get<i18n::ITranslator>())
    , _rules(injector.has<club::RulesConstants>() ? injector.getShared<club::RulesConstants>()
                                                  : std::make_shared<club::RulesConstants>())
    , _registry(injector.getShared<assets::ArtLibRegistry>())
    , _clips(*_registry, _config.resourceRoot)
    , _engine(injector.has<assets::ISpriteEngineStart>() ? injector.getShared<assets::ISpriteEngineStart>()
                                                         : nullptr)
    , _model(_stage->scheduler()) {
    if (injector.has<audio::IAudioController>()) _audio = injector.getShared<audio::IAudioController>();
    if (injector.has<InGameSetup>()) _setup = injector.getShared<InGameSetup>();
    if (injector.has<platform::ArtLibraries>()) _interface = injector.getShared<platform::ArtLibraries>();
    if (injector.has<config::IStadiumsConfig>() && injector.has<application::MatchLaunchDatas>())
        _stadium = injector.get<config::IStadiumsConfig>().getStadiumData(
            injector.get<application::MatchLaunchDatas>().stadiumId());

    _scene = std::make_shared<platform::scene3d::Scene3D>();
    _sceneView = std::make_unique<SceneView>(_scene);
    _wrapper = std::make_unique<toolkit::utils::StageWrapper>(*_stage);
    _size = std::make_unique<StageSizeProvider>(*_wrapper);
    _overlayLayer = std::make_shared<platform::Sprite>();
    _overlayLayer->name = "scene-ui-view";
    _overlay =
        std::make_unique<OverlayPresenter>(*_overlayLayer, *_registry, _config, [stage = _stage.get()] {
            return toolkit::Point2{double(stage->stageWidth), double(stage->stageHeight)};
        });

    auto* loop = &_stage->scheduler();
    _playback = std::make_unique<ResolutionPlayback>(
        PlaybackOutputs{_presenterSlot, *_overlay, _slowMotion, _audio ? *_audio : _silence, _translator,
                        _config.soundBasePath,
                        [this](std::int64_t id) -> std::shared_ptr<sprites::IBrellumerSprite> {
                            auto it = _characterSprites.find(id);
                            return it == _characterSprites.end() ? nullptr : it->second;
                        },
                        nullptr,
                        [](std::int32_t start) -> std::shared_ptr<IFrameController> {
                            return std::make_shared<assets::FrameController>(start);
                        },
                        [loop] { return loop->random(); }},
        [this](std::uint32_t) { ended(); });
    auto& camera = _playback->camera();
    camera.setCenterPoint({0, 0, 0});
    camera.setRadius(10000);
    camera.setAzimuth(270);
    camera.setElevation(30);

    _viewFactory = std::make_unique<View3DFactory>(_scene, camera);
    _container = std::make_shared<SceneContainer>(*_viewFactory, *_size);
    _presenters = std::make_unique<PresenterFactory>(_clips, _config.onomatopoeiasFile(), camera,
                                                     PresenterFactory::loadGridTexture(_config.resourceRoot));
    _presenter = std::make_unique<ScenePresenter>(_playback->scene(), *_sceneView, *_container, *_presenters);
    _presenterSlot.target = _presenter.get();
    _view->addChild(_container);
    _view->addChild(_overlayLayer);

    _frame = _stage->on(platform::DisplayEvent::ENTER_FRAME, [this](platform::Event&) { frame(); });
    // The module's disposal, while the loop still runs: the scene and its sprites go before the
    // module resets the sprite engine.
    _shutdown = _dispatcher.on(platform::Context::SHUTDOWN, [this](platform::Event&) {
        tearDown();
        _characterSprites.clear();
    });
    // A script plays only in the state that asked for it: once the match has moved on (its end,
    // or a phase the server opened without waiting) nothing is played to its end.
    _state = _dispatcher.on(MatchModel::STATE_CHANGED, [this](platform::Event& e) {
        auto* changed = e.as<MatchModelEvent>();
        if (!changed) return;
        const auto state = changed->match.state();
        if (state != MatchState::INTRODUCTION && state != MatchState::RESOLUTION) stop();
    });
    _playback->frame(static_cast<std::int32_t>(_stage->scheduler().now()));
    load();
}

MatchPlayback::~MatchPlayback() {
    tearDown();
}

void MatchPlayback::tearDown() {
    if (!_alive) return;
    _alive.reset();
    _frame.reset();
    _state.reset();
    _shutdown.reset();
    _engineReady.reset();
    _patience.stop();
    _waiting.clear();
    _playback->stop();
    _presenterSlot.target = nullptr;
    _presenter->destroy();
    _playback->scene().reset();
    _container->destroy();
    if (_container->parent()) _container->parent()->removeChild(*_container);
    if (_overlayLayer->parent()) _overlayLayer->parent()->removeChild(*_overlayLayer);
    _overlay->reset();
    _size->destroy();
    _stage->setFrameRate(STANDARD_FPS);
}

void MatchPlayback::load() {
    std::weak_ptr<bool> alive = _alive;
    auto check = [this, alive] {
        if (alive.expired() || _loading != Loading::PENDING) return;
        if (_modelLoaded && _artLoaded &&
            (!_engine || _engine->state() == assets::ISpriteEngineStart::State::INITIALIZED))
            loaded(true, {});
    };
    // The scene's ball, effects and cut scenes come with the match's art bundle.
    if (_setup)
        _setup->onReady([this, alive, check] {
            if (alive.expired()) return;
            _artLoaded = true;
            check();
        });
    else
        _artLoaded = true;
    if (_engine) {
        _engineReady =
            _engine->on(assets::ISpriteEngineStart::STARTED, [check](platform::Event&) { check(); });
        if (_engine->state() == assets::ISpriteEngineStart::State::NOT_INIT_YET)
            _engine->initPaths(_config.spindrelBonesPath(), _config.spindrelSkinsPath(),
                               _config.spindrelIndexPath());
    }
    _patience = _stage->scheduler().after(LOADING_PATIENCE_MS, [this, alive] {
        if (!alive.expired() && _loading == Loading::PENDING)
            loaded(false, "the stadium or the character art did not load in time");
    });
    if (!_stadium) {
        _stage->scheduler().post([this, alive] {
            if (!alive.expired()) loaded(false, "the match's stadium has no settings");
        });
        return;
    }
    _model.load(_stadium->path, [this, alive, check](bool ok, const std::string& error) {
        if (alive.expired()) return;
        if (!ok) return loaded(false, _stadium->path + ": " + error);
        _modelLoaded = true;
        check();
    });
}

void MatchPlayback::loaded(bool ok, const std::string& error) {
    _patience.stop();
    if (!ok) {
        runtimeErrors().error("The match is played without its 3D scene: {}", error);
        _loading = Loading::FAILED;
    } else {
        SceneAdapter adapter;
        auto model = _model.model();
        adapter.arrangeMaterialLibrary(model->materials);
        adapter.distributeToLayers(*_sceneView, *model->root);
        _presenter->setupDisplay();
        _loading = Loading::READY;
    }
    auto waiting = std::move(_waiting);
    _waiting.clear();
    for (auto& play : waiting)
        play();
}

void MatchPlayback::whenLoaded(std::function<void()> play) {
    if (_loading == Loading::PENDING) {
        _waiting.push_back(std::move(play));
        return;
    }
    play();
}

void MatchPlayback::frame() {
    _playback->frame(static_cast<std::int32_t>(_stage->scheduler().now()));
}

void MatchPlayback::stop() {
    _stage->setFrameRate(STANDARD_FPS);
    _waiting.clear();
    _turn.reset();
    _playback->stop();
}

void MatchPlayback::ended() {
    _turn.reset();
    _stage->setFrameRate(STANDARD_FPS);
    platform::Event ended(ResolutionEvents::SCRIPT_ENDED);
    _dispatcher.dispatchEvent(ended);
}

} // namespace brellum::client::match::resolution
