// The parts of the match screen that set up its model and its art: the assets list and the in-game
// part that the match and the tutorial share.
#include "client/match/match_module.h"

#include "client/club/rules.h"
#include "client/config/brellum_config.h"
#include "client/config/stadiums_config.h"
#include "client/match/match_commands.h"
#include "client/match/panels/sprite_holder.h"
#include "client/match/planning_screen.h"
#include "client/match/sprite_engine.h"
#include "client/match/strategic/view/coords.h"
#include "client/network/rules_receiver.h"
#include "platform/display_stage.h"

namespace brellum::client::match {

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

void MatchAssetsContextPart::dispose(platform::Injector& injector) {
    // The characters' sprites go before the engine that made them. Only this context's own: at
    // shutdown a loading module can outlive the contexts above it.
    if (injector.hasOwn<IBrellumerSpriteFactory>()) injector.get<IBrellumerSpriteFactory>().clear();
    // The next screen's preloading starts the engine anew.
    if (_spriteEngine) _spriteEngine->destroy();
    _spriteEngine.reset();
}

void InGameContextPart::configure(platform::Context& context) {
    auto& injector = context.injector;
    const bool spectator = injector.get<shell::MatchLaunchDatas>().spectatorMode();
    if (spectator)
        injector.mapSingleton<IMatchStateSequentialityValidator, NullMatchStateSequentialityValidator>();
    else
        injector.mapSingleton<IMatchStateSequentialityValidator, MatchStateSequentialityValidator>();
    if (!injector.has<platform::Scheduler>()) {
        auto stage = injector.getShared<platform::Stage>();
        injector.mapValue(std::shared_ptr<platform::Scheduler>(stage, &stage->scheduler()));
    }
    if (!injector.has<club::RulesConstants>()) injector.mapValue(std::make_shared<club::RulesConstants>());
    // The lobby writes each rules message into the run's rule book as it comes; a rule book of this
    // context's own (when the run has none) takes the latest message here.
    if (injector.has<network::RulesConstantsReceiver>())
        if (const auto& latest = injector.get<network::RulesConstantsReceiver>().latest)
            injector.get<club::RulesConstants>().apply(*latest);
    if (!injector.has<club::Rules>()) injector.mapSingleton<club::Rules>();
    // The field's colours come from the stadium the match is played in.
    const config::StadiumSpecificData* stadium = nullptr;
    if (injector.has<config::IStadiumsConfig>() && injector.has<shell::MatchLaunchDatas>()) {
        const auto& launch = injector.get<shell::MatchLaunchDatas>();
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

} // namespace brellum::client::match
