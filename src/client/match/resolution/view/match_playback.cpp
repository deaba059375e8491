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
const toolkit::logging::Logger& runtimeErrors() {
    static const auto LOGGER = toolkit::logging::LoggerFactory::getStringLogger("RUNTIME_ERROR");
    return LOGGER;
}

/// A stadium whose files never answer must not hold the match: it then opens without its scene.
constexpr std::int64_t LOADING_PATIENCE_MS = 20000;
constexpr const char* SIGILS_FILE = "assets/artworks/sigils.lib";
constexpr const char* BALL_FILE = "assets/sprites/brellball.lib";

} // namespace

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
    _overlay = std::make_unique<UIPresenter>(*_registry, _overlayLayer, *_size);

    auto* loop = &_stage->scheduler();
    _playback = std::make_unique<ResolutionPlayback>(
        PlaybackOutputs{
            _presenterSlot, *_overlay, _slowMotion, _audio ? *_audio : _silence, _translator, _config,
            [this](std::int64_t id) -> std::shared_ptr<sprites::IBrellumerSprite> {
                auto it = _characterSprites.find(id);
                return it == _characterSprites.end() ? nullptr : it->second;
            },
            nullptr,
            [](std::int32_t start) -> std::shared_ptr<IFrameController> {
                return std::make_shared<assets::FrameController>(start);
            },
            [loop] { return loop->random(); }, [loop] { return static_cast<std::int32_t>(loop->now()); },
            [view = _view.get()](ISceneController* controller) { view->setSceneController(controller); }},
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
    load();
}

MatchPlayback::~MatchPlayback() {
    tearDown();
}

void MatchPlayback::tearDown() {
    if (!_alive) return;
    _alive.reset();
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
    _overlay->destroy();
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

std::shared_ptr<sprites::IBrellumerSprite> MatchPlayback::spriteOf(const MatchModel& match, std::int64_t id) {
    auto& sprite = _characterSprites[id];
    if (sprite) return sprite;
    const auto character = match.field().getBrellumer(id);
    if (!character) return nullptr;
    sprite = std::make_shared<sprites::BrellumerSprite>(
        character->brellumerClass(), character->gender(),
        character->isUniqueCharacter() ? static_cast<std::uint32_t>(character->uniqueCharacter()) : 0,
        character->hairColor(), character->eyeColor(), character->skinColor(), character->teamColor());
    return sprite;
}

TurnSituation MatchPlayback::situationOf(const MatchModel& match, const club::RulesConstants& rules) {
    TurnSituation situation;
    situation.stadium = static_cast<std::int32_t>(match.stadiumId());
    // The period screen's title depends on how many periods this stadium's matches have.
    situation.maxPeriods =
        static_cast<std::uint32_t>(std::max(0, rules.getMaxPeriodNumber(match.stadiumId())));
    const auto& field = match.field();
    situation.playerSide = field.side() ? static_cast<std::int32_t>(*field.side()) : -1;
    for (const auto& b : field.allBrellumers()) {
        if (!b->onField) continue;
        situation.characters.push_back({b->id(), static_cast<std::int32_t>(b->side()), b->position,
                                        static_cast<std::int32_t>(b->status), b->brellumerClass()});
        if (b->hasBall()) situation.ballHolder = b->id();
    }
    if (const auto& ball = field.brellball()) {
        situation.ballCell = ball->position;
        if (ball->status != protocol::BrellballStatus::HELD) situation.ballHolder.reset();
        if (ball->status == protocol::BrellballStatus::HELD && !situation.ballHolder)
            situation.ballCell.reset();
    }
    if (!situation.ballCell && situation.ballHolder)
        if (auto holder = situation.find(*situation.ballHolder)) situation.ballCell = holder->cell;
    return situation;
}

toolkit::Color3 MatchPlayback::playerColor(const MatchModel& match) {
    // A spectator sees the turn in the left side's colours.
    const auto side = match.field().side().value_or(protocol::Side::LEFT);
    const auto own = match.field().getBrellumerBySide(side);
    return own.empty() ? toolkit::Color3::fromRgbUInt(0xFFFFFF) : own.front()->teamColor();
}

StadiumSettings MatchPlayback::stadiumSettings() const {
    if (!_stadium) return {};
    return {_stadium->ambiantTrackName, _stadium->reboundCutSceneName, _stadium->publicHappyCutsceneName,
            _stadium->publicHappySound, _stadium->hasPublic};
}

std::shared_ptr<platform::DisplayObject> MatchPlayback::sigilOf(const club::ClubInformation& club) const {
    const std::string sigils = _config.resourceRoot + SIGILS_FILE;
    const ArtMaker art = [this, sigils](const std::string& name) -> std::shared_ptr<platform::DisplayObject> {
        const auto colon = name.find(':');
        if (colon == std::string::npos || name.substr(0, colon) != "sigils") return nullptr;
        // The planning screen loads the sigils with the interface's libraries when they are not
        // there yet; otherwise the match's bundle holds them.
        if (!_registry->isLoaded(sigils) && _interface && _interface->find("sigils"))
            return _interface->create(name);
        return _registry->instanciate(sigils, name.substr(colon + 1));
    };
    return BlasonFactory::createFromClubInformation(club, art);
}

void MatchPlayback::playOpening(const TurnSituation& field,
                                std::shared_ptr<const club::ClubInformation> leftClub,
                                std::shared_ptr<const club::ClubInformation> rightClub,
                                std::shared_ptr<const club::IBrellumerModel> leftCaptain,
                                std::shared_ptr<const club::IBrellumerModel> rightCaptain) {
    _stage->setFrameRate(RESOLUTION_FPS);
    std::weak_ptr<bool> alive = _alive;
    whenLoaded([=, this] {
        if (alive.expired()) return;
        if (_loading != Loading::READY) return ended();
        // The ball waits outside the field while the camera flies over it.
        auto before = field;
        before.ballHolder.reset();
        before.ballCell = HexPoint{30, -60};
        _playback->place(before);
        illustrations::BrellumerTooltipBuilder tooltips(_translator);
        illustrations::IllustrationViewFactory figures(*_registry, _config, tooltips);
        VersusFunction versus(leftClub, rightClub, leftCaptain, rightCaptain, figures, _translator,
                              [this](const club::ClubInformation& club) { return sigilOf(club); });
        auto tree = openingScript(_stadium ? _stadium->introScriptClass : std::string{}, versus,
                                  [loop = &_stage->scheduler()] { return loop->random(); });
        _playback->playScript(tree, [this] { ended(); });
    });
}

void MatchPlayback::playIntroduction(MatchModel& match) {
    for (const auto& b : match.field().allBrellumers())
        spriteOf(match, b->id());
    const auto& field = match.field();
    playOpening(situationOf(match, *_rules), match.leftClubInformation(), match.rightClubInformation(),
                field.getSideCaptain(protocol::Side::LEFT), field.getSideCaptain(protocol::Side::RIGHT));
}

void MatchPlayback::playResolution(MatchModel& match) {
    _stage->setFrameRate(RESOLUTION_FPS);
    const auto scenario = match.resolutionMessage();
    if (!scenario) {
        runtimeErrors().error("A resolution without its scenario is not played back");
        return ended();
    }
    std::weak_ptr<bool> alive = _alive;
    // The field as it stood before the turn, read now: the next turn's snapshot may come meanwhile.
    auto before = situationOf(match, *_rules);
    for (const auto& c : before.characters)
        spriteOf(match, c.id);
    whenLoaded([this, alive, scenario, before, &match] {
        if (alive.expired()) return;
        _turn = scenario->turn;
        _playback->playTurn(*scenario, before, stadiumSettings(), playerColor(match),
                            _loading == Loading::READY);
    });
}

void MatchPlayback::playRecorded(const protocol::MatchInformationMessage& information,
                                 const protocol::FieldStateMessage& before,
                                 const protocol::ResolutionScenarioMessage& scenario) {
    recordedSprites(information);
    const auto left = information.leftRoster ? club::Converters::toColor3(information.leftRoster->firstColor)
                                             : toolkit::Color3::fromRgbUInt(0xFFFFFF);
    auto situation = situationFrom(information, before);
    _stage->setFrameRate(RESOLUTION_FPS);
    std::weak_ptr<bool> alive = _alive;
    whenLoaded([this, alive, situation, scenario, left] {
        if (alive.expired()) return;
        _playback->playTurn(scenario, situation, stadiumSettings(), left, _loading == Loading::READY);
    });
}

void MatchPlayback::recordedSprites(const protocol::MatchInformationMessage& information) {
    for (const auto* roster : {&information.leftRoster, &information.rightRoster}) {
        if (!*roster) continue;
        const auto team = club::Converters::toColor3((*roster)->firstColor);
        for (const auto& c : (*roster)->characters)
            if (c.id && !_characterSprites[*c.id])
                _characterSprites[*c.id] = std::make_shared<sprites::BrellumerSprite>(
                    static_cast<int>(c.brellumerClass), static_cast<int>(c.gender),
                    static_cast<std::uint32_t>(c.uniqueCharacter.value_or(0)),
                    club::Converters::toColor3(c.hairColor), club::Converters::toColor3(c.eyeColor),
                    club::Converters::toColor3(c.skinColor), team);
    }
}

void MatchPlayback::playRecordedOpening(const protocol::MatchInformationMessage& information,
                                        const protocol::FieldStateMessage& field) {
    recordedSprites(information);
    auto clubFrom =
        [](const std::optional<protocol::Roster>& roster) -> std::shared_ptr<const club::ClubInformation> {
        return roster ? club::Converters::rosterToClubInformation(*roster) : nullptr;
    };
    playOpening(situationFrom(information, field), clubFrom(information.leftRoster),
                clubFrom(information.rightRoster), recordedCaptain(information, protocol::Side::LEFT),
                recordedCaptain(information, protocol::Side::RIGHT));
}

std::shared_ptr<club::IBrellumerModel>
MatchPlayback::recordedCaptain(const protocol::MatchInformationMessage& information, protocol::Side side) {
    const auto& roster = side == protocol::Side::LEFT ? information.leftRoster : information.rightRoster;
    if (!roster || roster->characters.empty()) return nullptr;
    // A character's kit takes its side's colour from the match's scheme: without one it is black.
    // The recorded turns dress the sprites in the clubs' first colours, and so the captains.
    auto colors = std::make_shared<MatchColorScheme>();
    for (const auto& [own, of] : {std::pair{&information.leftRoster, protocol::Side::LEFT},
                                  std::pair{&information.rightRoster, protocol::Side::RIGHT}})
        if (*own) {
            const auto c = club::Converters::toColor3((*own)->firstColor);
            colors->setSideColor(of, (static_cast<std::uint32_t>(c.r) << 16) | (c.g << 8) | c.b);
        }
    const auto& c = roster->characters[std::min<std::size_t>(7, roster->characters.size() - 1)];
    return FieldFactory(colors).createBrellumerFromData(c, side);
}

void mapMatchPlayback(platform::Injector& injector) {
    if (injector.has<IMatchPlayback>()) return;
    if (!injector.get<config::IBrellumConfig>().activate3DScene) return;
    if (!injector.has<platform::Stage>()) return;
    injector.mapSingleton<IMatchPlayback, MatchPlayback>();
}

} // namespace brellum::client::match::resolution
