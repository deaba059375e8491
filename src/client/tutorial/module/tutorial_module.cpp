#include "client/tutorial/module/tutorial_module.h"

#include "audio/platform_sound_layer.h"
#include "client/account/account_informations.h"
#include "client/club/rules.h"
#include "client/config/brellum_config.h"
#include "client/match/match_commands.h"
#include "client/match/match_module.h"
#include "client/match/match_view.h"
#include "client/match/planning_screen.h"
#include "client/match/resolution/view/map_playback.h"
#include "client/match/resolution/view/resolution_view_part.h"
#include "client/shell/screens.h"
#include "client/tutorial/controller/tutorial_commands.h"
#include "client/tutorial/screen/tutorial_screens_builder.h"
#include "client/tutorial/view/tutorial_view.h"
#include "platform/diagnostics.h"
#include "platform/display_stage.h"
#include "platform/mediators.h"
#include "resolution/scene/camera.h"
#include "toolkit/logging/logger.h"

#include <filesystem>

namespace brellum::client::tutorial {

namespace {
const auto LOGGER =
    toolkit::logging::LoggerFactory::getLogger("com.zizivazadadir.brellum.client.tutorial.TutorialModule");

} // namespace

std::shared_ptr<platform::DisplayObject>
TutorialCubeSpriteFactory::getBrellumerCubeSprite(const club::IBrellumerModel& brellumer) const {
    const char* own = brellumer.id() == TutorialFieldEntitiesRepository::JORRIK   ? JORRIK_CUBE
                      : brellumer.id() == TutorialFieldEntitiesRepository::MERVOK ? MERVOK_CUBE
                                                                                  : nullptr;
    if (own) {
        const std::string_view name(own);
        const auto library = _libraries.find(name.substr(0, name.find(':')));
        if (library && library->hasSymbol(name.substr(name.find(':') + 1))) return _libraries.create(own);
        platform::reportMissing("symbol", own);
    }
    return CubeSpriteFactory::getBrellumerCubeSprite(brellumer);
}

void TutorialAssetsContextPart::configure(platform::Context& context) {
    auto& injector = context.injector;
    const auto file = injector.get<config::IBrellumConfig>().tutoStrategicHelpFile();
    if (!std::filesystem::exists(file)) {
        LOGGER.warn("No help clips library at {}: the help clips count as played", file);
        return;
    }
    injector.get<std::vector<assets::ArtLibUrl>>("assetsList").push_back({file, true});
}

void TutorialContextPart::configure(platform::Context& context) {
    auto& injector = context.injector;
    // One of each for the tutorial: the builders keep the factory they were made with.
    injector.mapSingleton<TutorialScreensBuilder>();
    injector.mapSingleton<TutorialScreenBuilderFactory>();
    auto& mediators = *context.mediatorMap;
    mediators.mapView<TutorialView, TutorialMediator>();
    mediators.mapView<SpeechView, SpeechMediator>();
    mediators.mapView<VideoView, VideoMediator>();
    mediators.mapView<ClipView, ClipMediator>();
    injector.mapSingleton<TutorialFieldEntitiesRepository>();
    injector.mapSingleton<TutorialModel>();
    // Over the root's rules: the tutorial's are fixed, and only the tutorial sees them.
    injector.mapSingleton<club::RulesConstants, TutorialRulesConstants>();
    injector.mapSingleton<club::Rules>();

    auto& commands = context.commandMap;
    commands.mapEvent<StartTutorialCommand>(TutorialModule::START_TUTORIAL);
    commands.mapEvent<ScreenEndedCommand>(match::ResolutionEvents::SCRIPT_ENDED);
    commands.mapEvent<ScreenEndedCommand>(TutorialScreenEndedEvent::EVENT);
    commands.mapEvent<NextScreenRequestCommand>(SpeechMediator::NEXT_SCREEN_REQUEST);
    commands.mapEvent<TerminateTutorialCommand>(SpeechMediator::TERMINATE_TUTORIAL_REQUEST);
    commands.mapEvent<SpeechScreenCommand, SpeechTutorialEvent>(TutorialSpeechScreen::EXECUTE);
    commands.mapEvent<VideoScreenCommand, VideoTutorialEvent>(TutorialVideoScreen::EXECUTE);
    commands.mapEvent<StrategicScreenCommand, StrategicTutorialEvent>(TutorialStrategicScreen::EXECUTE);
    commands.mapEvent<ScriptScreenCommand, ScriptTutorialEvent>(TutorialScriptScreen::EXECUTE);
    commands.mapEvent<TutorialFinishedCommand>(TutorialModel::EVT_TUTORIAL_END);
}

void TutorialModuleContext::startup() {
    // The 3D playback first: the assets part loads its libraries only when it is mapped.
    match::resolution::mapMatchPlayback(injector);
    install<match::MatchAssetsContextPart>();
    install<TutorialAssetsContextPart>();
    install<TutorialContextPart>();
    install<match::InGameContextPart>();
    install<match::PlanningScreenContextPart>();
    if (injector.has<match::IMatchPlayback>())
        install<match::resolution::ResolutionViewContextPart>();
    else
        endScenesWithoutPlayback();
    // The field part mapped the plain cubes.
    injector.mapSingleton<match::CubeSpriteFactory, TutorialCubeSpriteFactory>();
    if (!injector.has<match::ResolutionView>()) injector.mapValue(std::make_shared<match::ResolutionView>());
    Context::startup();
}

void TutorialModuleContext::endScenesWithoutPlayback() {
    // Nobody plays a scene: it ends on the next turn, once its screen has shown its speech.
    _scenes = dispatcher.on(match::MatchModel::PLAY_SCRIPT, [this](platform::Event&) {
        _sceneEnd = injector.get<platform::Scheduler>().after(0, [this] {
            platform::Event ended(match::ResolutionEvents::SCRIPT_ENDED);
            dispatcher.dispatchEvent(ended);
        });
    });
}

TutorialModule::TutorialModule(platform::Injector& parent)
    : BaseModule(parent, [](platform::Injector& p, BaseModule&) -> std::unique_ptr<platform::Context> {
        return std::make_unique<TutorialModuleContext>(p, p.getShared<platform::ModuleDispatcher>());
    }) {}

void TutorialModule::mapViews() {
    auto& injector = context()->injector;
    auto& config = injector.get<config::IBrellumConfig>();
    auto speech = std::make_shared<SpeechView>(injector.get<i18n::ITranslator>(),
                                               injector.get<platform::ArtLibraries>());
    platform::SoundSystem* sound = injector.has<audio::PlatformSoundLayer>()
                                       ? &injector.get<audio::PlatformSoundLayer>().system()
                                       : nullptr;
    auto video = std::make_shared<VideoView>(injector.get<platform::Scheduler>(), sound, config.resourceRoot);
    auto clip = std::make_shared<ClipView>(injector.get<assets::ArtLibRegistry>(), config);
    injector.mapValue(speech);
    injector.mapValue(video);
    injector.mapValue(clip);
    // The field's screen is the planning screen's place, filled once the match's art has loaded.
    auto view = std::make_shared<TutorialView>(speech, injector.get<match::PlanningScreen>().view(),
                                               injector.getShared<match::ResolutionView>(), video, clip);
    injector.mapValue(view);
    if (injector.has<resolution::BrellumCamera>())
        injector.get<resolution::BrellumCamera>().setFraming(view->sceneShare());
}

bool TutorialModule::alive() const {
    return context() && !context()->disposed();
}

void TutorialModule::startupComplete() {
    auto& injector = context()->injector;
    try {
        mapViews();
    } catch (const std::exception& e) {
        // A speech box the art lacks: said, and the player leaves on the next turn.
        std::weak_ptr<platform::DisplayObject> self = shared_from_this();
        injector.get<platform::Scheduler>().post([this, self, error = std::string(e.what())] {
            if (!self.expired() && alive()) failed(error);
        });
        return;
    }
    addChild(injector.getShared<TutorialView>());
    _loading = std::make_shared<shell::LoadingScreenView>(injector.get<i18n::ITranslator>(),
                                                          injector.get<platform::ArtLibraries>());
    std::weak_ptr<platform::DisplayObject> self = shared_from_this();
    // On the next turn, once the screen is on the stage and its views' mediators hear the course.
    injector.get<platform::Scheduler>().post([this, self] {
        if (!self.expired() && alive()) start();
    });
    // The match's art loads once the intro shows its first picture, or has gone: reading its files
    // would otherwise hold that picture back.
    _awaitingIntro = on(platform::DisplayEvent::ENTER_FRAME, [this](platform::Event&) {
        if (_loadStarted || !_started || !alive()) return;
        auto& injector = context()->injector;
        const auto& model = injector.get<TutorialModel>();
        if (injector.get<VideoView>().area().showsPicture() || model.currentIndex() != 0 || model.ended())
            loadMatchViews();
    });
}

void TutorialModule::loadMatchViews() {
    _loadStarted = true;
    std::weak_ptr<platform::DisplayObject> self = shared_from_this();
    context()->injector.get<match::InGameSetup>().onReady([this, self] {
        if (self.expired() || !alive()) return;
        // The stadium as well, when the tutorial has its 3D scene.
        auto& injector = context()->injector;
        if (!injector.has<match::IMatchPlayback>()) return matchViewsReady();
        injector.get<match::IMatchPlayback>().whenLoaded([this, self](bool ready) {
            if (self.expired() || !alive()) return;
            if (!ready) LOGGER.warn("The tutorial's stadium did not load: its scenes play without it");
            matchViewsReady();
        });
    });
}

void TutorialModule::start() {
    if (_started) return;
    _started = true;
    // The intro video plays at once; the field's and the scenes' screens wait for the match's art
    // and the stadium, behind the loading screen if the player gets there first.
    auto& model = context()->injector.get<TutorialModel>();
    if (!_viewsReady)
        model.holdMatchScreens([this] {
            if (_loading && !_loading->parent()) addChild(_loading);
        });
    platform::Event start(START_TUTORIAL);
    context()->dispatcher.dispatchEvent(start);
}

void TutorialModule::matchViewsReady() {
    _viewsReady = true;
    if (_loading && _loading->parent() == this) removeChild(*_loading);
    _loading.reset();
    if (_started) context()->injector.get<TutorialModel>().matchViewsReady();
}

void TutorialModule::failed(const std::string& error) {
    if (_started) return;
    _started = true;
    LOGGER.error("The tutorial cannot start without its speech box ({}); it closes", error);
    context()->injector.runOnce<TutorialFinishedCommand>();
}

void installTutorial(platform::Context& root) {
    auto& injector = root.injector;
    // One for the run: the screen builders keep it, and every box it makes is new.
    injector.mapSingleton<TutorialSpeechSkinFactory>();
    injector.get<platform::ViewDescriptors>("viewDescriptors")[shell::BrellumViews::TUTORIAL] =
        platform::ViewDescriptor::of<TutorialModule>(shell::BrellumViews::TUTORIAL, false, false, false);
}

} // namespace brellum::client::tutorial
