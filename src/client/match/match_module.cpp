#include "client/match/match_module.h"

#include "client/application/screens.h"
#include "client/application/uncaught_errors.h"
#include "client/club/rules.h"
#include "client/config/brellum_config.h"
#include "client/config/stadiums_config.h"
#include "client/match/match_commands.h"
#include "client/match/match_network.h"
#include "client/match/match_view.h"
#include "client/match/music/match_music.h"
#include "client/match/planning_screen.h"
#include "client/match/resolution/view/match_playback.h"
#include "client/match/sprite_engine.h"
#include "client/match/strategic/view/coords.h"
#include "client/network/lobby_handlers.h"
#include "client/network/lobby_setup.h"
#include "client/network/rules_receiver.h"
#include "client/options/options.h"
#include "platform/art.h"
#include "platform/display_stage.h"
#include "platform/mediators.h"
#include "toolkit/logging/logger.h"
#include "toolkit/utils/shortcuts.h"

#include <stdexcept>

namespace brellum::client::match {

namespace {
const auto LOGGER =
    toolkit::logging::LoggerFactory::getLogger("com.zizivazadadir.brellum.client.match.MatchModule");
using toolkit::NetworkMessageEvent;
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

void InGameSetup::loaded() {
    _ready = true;
    if (auto* loop = platform::Scheduler::current())
        loop->release(std::shared_ptr<void>(std::move(_loading)));
    _loading.reset();
    auto queue = std::move(_queue);
    _queue.clear();
    for (auto& callback : queue)
        callback();
}

void MatchAssetsContextPart::configure(platform::Context& context) {
    auto& injector = context.injector;
    const auto& config = injector.get<config::IBrellumConfig>();
    // The playback's own libraries; without a playback the match needs none of them.
    auto list = std::make_shared<std::vector<assets::ArtLibUrl>>();
    if (config.activate3DScene && (_playbackFollows || injector.has<IMatchPlayback>()))
        *list = {{config.fxsFile(), true},
                 {config.onomatopoeiasFile(), true},
                 {config.moviesFile(), true},
                 {config.illustrationCutscenesFile(), false},
                 {config.pomPomGirlCutscenesFile(), false},
                 {config.versusCutsceneFile(), false},
                 {config.cutscenesBrellumerRepositoryFile(), false}};
    addPlanningScreenArt(injector, *list);
    // A context that loads ahead of the match starts the engine its own way.
    if (!_playbackFollows) _spriteEngine = mapSpriteEngine(injector);
    injector.mapValue(list, "assetsList");
}

void MatchAssetsContextPart::dispose(platform::Injector&) {
    // The next screen's preloading starts the engine anew.
    if (_spriteEngine) _spriteEngine->destroy();
    _spriteEngine.reset();
}

void InGameContextPart::configure(platform::Context& context) {
    auto& injector = context.injector;
    const bool spectator = injector.get<application::MatchLaunchDatas>().spectatorMode();
    if (spectator)
        injector.mapSingleton<IMatchStateSequentialityValidator, NullMatchStateSequentialityValidator>();
    else
        injector.mapSingleton<IMatchStateSequentialityValidator, MatchStateSequentialityValidator>();
    if (!injector.has<platform::Scheduler>()) {
        auto stage = injector.getShared<platform::Stage>();
        injector.mapValue(std::shared_ptr<platform::Scheduler>(stage, &stage->scheduler()));
    }
    if (!injector.has<club::RulesConstants>()) injector.mapValue(std::make_shared<club::RulesConstants>());
    // The lobby keeps the server's last rules message apart: the root's constants hold it only once a
    // screen has written it there, and a match may come before the home screen ever did.
    if (injector.has<network::RulesConstantsReceiver>())
        if (const auto& latest = injector.get<network::RulesConstantsReceiver>().latest)
            injector.get<club::RulesConstants>().apply(*latest);
    if (!injector.has<club::Rules>()) injector.mapSingleton<club::Rules>();
    // The field's colours come from the stadium the match is played in.
    const config::StadiumSpecificData* stadium = nullptr;
    if (injector.has<config::IStadiumsConfig>() && injector.has<application::MatchLaunchDatas>()) {
        const auto& launch = injector.get<application::MatchLaunchDatas>();
        if (launch.hasStadium())
            stadium = injector.get<config::IStadiumsConfig>().getStadiumData(launch.stadiumId());
    }
    injector.mapValue(std::make_shared<MatchColorScheme>(stadiumColors(stadium)));
    injector.mapAlias<IMatchColorScheme, MatchColorScheme>();
    injector.mapSingleton<ChronoModel>();
    injector.mapSingleton<MatchModel>();
    injector.mapAlias<IStrategicMatch, MatchModel>();
    injector.mapSingleton<ConcessionOffer>();

    // Assets: the playback's libraries, and nothing else while the match has no 3D scene.
    auto registry = std::make_shared<assets::ArtLibRegistry>();
    injector.mapValue(registry);
    auto factory =
        std::make_shared<assets::LoaderFactory>(registry, injector.get<i18n::ITranslator>(),
                                                *injector.getShared<platform::ModuleDispatcher>(), nullptr);
    injector.mapValue<assets::ILoaderFactory>(factory);
    // The sprite engine, when the match has one, draws the figures; the set-up waits for it.
    auto engine = injector.has<assets::ISpriteEngineStart>()
                      ? injector.getShared<assets::ISpriteEngineStart>()
                      : nullptr;
    const auto& paths = injector.get<config::IBrellumConfig>();
    auto sprites = [bones = paths.spindrelBonesPath(), skins = paths.spindrelSkinsPath(),
                    index = paths.spindrelIndexPath()] {
        return assets::SpritePaths{bones, skins, index};
    };
    injector.mapValue(std::make_shared<assets::AssetsManager>(registry, factory, engine, sprites));
    auto list = injector.getShared<std::vector<assets::ArtLibUrl>>("assetsList");
    injector.mapValue(std::make_shared<assets::LoadingBundle>(*list, engine != nullptr, false, sprites),
                      InGameSetup::BUNDLE);
    injector.mapSingleton<InGameSetup>();
    context.install<StrategicModelContextPart>(spectator);
}

void MatchContextPart::configure(platform::Context& context) {
    auto& injector = context.injector;
    auto& modules = context.moduleCommandMap;
    auto& commands = context.commandMap;
    const bool spectator = injector.get<application::MatchLaunchDatas>().spectatorMode();
    using H = MatchMessageHandler;
    using L = network::LobbyMessageHandler;

    modules.mapEvent<InitializeFieldCommand, NetworkMessageEvent>(H::MATCH_INFORMATION);
    modules.mapEvent<DisplaySituationCommand, NetworkMessageEvent>(H::TEAM_STATE);
    modules.mapEvent<DisplaySituationCommand, NetworkMessageEvent>(H::FIELD_STATE);
    modules.mapEvent<MatchEndCommand, NetworkMessageEvent>(H::MATCH_END);
    modules.mapEvent<StartResolutionCommand, NetworkMessageEvent>(H::RESOLUTION_SCENARIO);
    commands.mapEvent<ComputeMatchPhaseDurationCommand, MatchModelEvent>(MatchModel::STATE_CHANGED);
    // The music follows the state, after the turn's timing; a client without sound has none.
    if (injector.has<audio::IAudioController>() && injector.has<config::IStadiumsConfig>()) {
        const auto* stadium = injector.get<config::IStadiumsConfig>().getStadiumData(
            injector.get<application::MatchLaunchDatas>().stadiumId());
        auto stage = injector.getShared<platform::Stage>();
        context.install<MatchMusicContextPart>(stadium, [stage] { return stage->scheduler().random(); });
        commands.mapEvent<ChooseMusicCommand>(MatchModel::STATE_CHANGED);
    }
    commands.mapEvent<ExpireConcessionCommand>(MatchModel::STATE_CHANGED);
    if (!spectator) {
        commands.mapEvent<PhaseEndCommand, PhaseEndEvent>(MatchEvents::GONG_CLICKED);
        commands.mapEvent<PhaseEndCommand, PhaseEndEvent>(ChronoModel::END);
        modules.mapEvent<PhaseEndCommand, PhaseEndEvent>(ConcedeTouchdownEvent::CONCEDE_TOUCHDOWN);
        commands.mapEvent<ConfirmSurrenderCommand>(MatchEvents::SURRENDER_CLICKED);
        modules.mapEvent<SurrenderCommand>(MatchEvents::SURRENDER);
        modules.mapEvent<ConfirmSurrenderAndCloseConnectionCommand>(
            options::OptionsEvents::CONFIRM_SURRENDER_AND_CLOSECONNECTION);
        modules.mapEvent<SurrenderCommand>(MatchEvents::SURRENDER_AND_CLOSECONNECTION);
        modules.mapEvent<network::CloseConnectionCommand>(MatchEvents::SURRENDER_AND_CLOSECONNECTION);
    } else {
        commands.mapEvent<StopSpectatingCommand>(MatchEvents::SURRENDER_CLICKED);
    }
    commands.mapEvent<ScriptEndedCommand>(ResolutionEvents::SCRIPT_ENDED);
    commands.mapEvent<PlayIntroductionCommand>(MatchEvents::PLAY_INTRODUCTION);
    commands.mapEvent<ComputeResolutionCommand>(InitSceneEvent::EVENT);
    modules.mapEvent<MatchChannelClosedCommand>(H::CHANNEL_CLOSED);
    modules.mapEvent<MatchChannelErrorCommand>(H::CHANNEL_ERROR);
    modules.mapEvent<MatchChannelErrorCommand>(L::CHANNEL_CLOSED);
    modules.mapEvent<MatchChannelErrorCommand>(L::CHANNEL_ERROR);

    injector.mapSingleton<application::BrellumClientState>();
    injector.mapSingleton<ResolutionView>();
    injector.mapSingleton<WaitingScreenView>();
    injector.mapSingleton<EndBillboardView>();
    context.mediatorMap->mapView<EndBillboardView, EndBillboardMediator>();
    injector.mapSingleton<MatchView>();
    context.mediatorMap->mapView<MatchView, MatchMediator>();
}

void MatchModuleContext::startup() {
    // The playback is mapped before the assets part, which loads its libraries only when it is.
    resolution::mapMatchPlayback(injector);
    install<MatchAssetsContextPart>();
    install<MatchContextPart>();
    install<InGameContextPart>();
    install<PlanningScreenContextPart>();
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
    _loading = std::make_shared<application::LoadingScreenView>(injector.get<i18n::ITranslator>(),
                                                                injector.get<platform::ArtLibraries>());
    addChild(_loading);
    std::weak_ptr<platform::DisplayObject> self = shared_from_this();
    injector.get<InGameSetup>().onReady([this, self, view] {
        if (self.expired() || !context() || context()->disposed()) return;
        view->visible = true;
        if (_loading && _loading->parent() == this) removeChild(*_loading);
        _loading.reset();
        platform::Event play(MatchEvents::PLAY_INTRODUCTION);
        context()->dispatcher.dispatchEvent(play);
    });
}

void installMatch(platform::Context& root) {
    root.install<MatchNetworkContextPart>();
    addMatchScreens(root.injector.get<platform::ViewDescriptors>("viewDescriptors"));
}

void addMatchScreens(platform::ViewDescriptors& screens) {
    screens[application::BrellumViews::MATCH] =
        platform::ViewDescriptor::of<MatchModule>(application::BrellumViews::MATCH, false, true, false);
    screens[application::BrellumViews::RESUMING_MATCH] = platform::ViewDescriptor::of<ResumingMatchView>(
        application::BrellumViews::RESUMING_MATCH, false, true, false);
}

} // namespace brellum::client::match
