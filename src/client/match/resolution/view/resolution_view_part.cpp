/*
 * Wires the resolution scene into an in-game context and takes it down again. configure builds
 * from the bottom up, because later constructors take references to objects made earlier, and maps
 * those objects in the injector, which keeps them alive once the local pointers are gone. The
 * scene controller comes near the end, joining model, presenters, clock, sound and overlay; the
 * view and its mediator then put it to use. dispose works from the view inwards, so playback stops
 * before the objects it uses are destroyed.
 */
#include "client/match/resolution/view/resolution_view_part.h"

#include "client/assets/frame_controller.h"
#include "client/config/brellum_config.h"
#include "client/match/match_view.h"
#include "client/match/resolution/playback.h"
#include "client/match/resolution/view/resolution_mediator.h"
#include "platform/display_stage.h"
#include "resolution/script/scene_controller.h"
#include "resolution/view/presenters.h"
#include "resolution/view/scene_container.h"
#include "resolution/view/scene_view.h"
#include "resolution/view/ui_presenter.h"
#include "sprites/engine.h"
#include "toolkit/utils/stage_wrapper.h"

namespace brellum::client::match::resolution {

using namespace brellum::resolution;

namespace {

constexpr const char* OVERLAY_NAME = "scene-ui-view";

// The factor goes to the shared sprite engine, so the slowdown is not confined to this scene's
// sprites.
struct SpriteEngineSlowMotion : ISpriteSlowMotion {
    void slowAnimations(double factor) override { sprites::Spindrel::getInstance().slowAnimations(factor); }
};

/// The scene's sound when the client has none.
struct SceneSilence : audio::IAudioController {
    // Reports full volume whatever was set, since setVolume keeps nothing.
    audio::VolumeData getVolume(const std::string&) const override { return audio::VolumeData(1); }
    void setVolume(const std::string&, audio::VolumeData) override {}
    void applyUserSettings(const audio::SoundUserSettings&) override {}
    void playSound(const std::string&, const audio::AudioRequest&) override {}
    void fadeOutAllSounds(const std::string&, std::uint32_t) override {}
    void update(std::int32_t) override {}
};

} // namespace

// Tries the address as given, then under the root, then under the root with ".lib" added. With
// root "r/", "assets/sprites/brellball" is found as "r/assets/sprites/brellball.lib". The root is
// joined without a separator, so it must bring its own slash. An empty result means that none of
// the three is loaded.
std::string RootedClipRegistry::resolve(const std::string& file) const {
    for (const auto& candidate : {file, _root + file, _root + file + ".lib"})
        if (_registry.isLoaded(candidate)) return candidate;
    return {};
}

std::shared_ptr<platform::DisplayObject> RootedClipRegistry::instanciate(const std::string& file,
                                                                         const std::string& className) const {
    const auto url = resolve(file);
    // A library that is not loaded gives null rather than an exception, so callers must check the
    // result.
    return url.empty() ? nullptr : _registry.instanciate(url, className);
}

brellum::resolution::SceneSettings sceneSettings(const config::IBrellumConfig& config) {
    // Designated initializers must follow the order in which SceneSettings declares its fields;
    // keep to it when adding one.
    return {.soundBasePath = config.soundBasePath,
            .moviesFile = config.moviesFile(),
            .animatedCutscenesFile = config.animatedCutscenesFile(),
            .illustrationCutscenesFile = config.illustrationCutscenesFile(),
            .pomPomGirlCutscenesFile = config.pomPomGirlCutscenesFile(),
            .versusCutsceneFile = config.versusCutsceneFile()};
}

void ResolutionViewContextPart::configure(platform::Context& context) {
    auto& injector = context.injector;
    auto stage = injector.getShared<platform::Stage>();
    const auto& config = injector.get<config::IBrellumConfig>();
    auto registry = injector.getShared<assets::ArtLibRegistry>();

    // The camera gets its starting orbit before the controller, view factory and presenters
    // receive it by reference.
    auto camera = std::make_shared<BrellumCamera>();
    camera->setCenterPoint({0, 0, 0});
    camera->setRadius(10000);
    camera->setAzimuth(270);
    camera->setElevation(30);
    injector.mapValue(camera);
    auto cameraController = std::make_shared<BrellumCameraController>(*camera);
    injector.mapValue(cameraController);
    injector.mapClass<ISceneAdapter, SceneAdapter>();
    auto scene = std::make_shared<platform::scene3d::Scene3D>();
    injector.mapValue(scene);
    auto sceneView = std::make_shared<SceneView>(scene);
    injector.mapValue(sceneView);
    auto viewFactory = std::make_shared<View3DFactory>(scene, *camera);
    injector.mapValue(viewFactory);
    // A stage wrapper mapped by an earlier part is kept, so the size provider and whoever else
    // asks the injector share one wrapper.
    if (!injector.has<toolkit::utils::IStageWrapper>())
        injector.mapValue<toolkit::utils::IStageWrapper>(
            std::make_shared<toolkit::utils::StageWrapper>(*stage));
    auto size = std::make_shared<StageSizeProvider>(injector.get<toolkit::utils::IStageWrapper>());
    injector.mapValue<ISizeProvider>(size);
    auto container = std::make_shared<SceneContainer>(*viewFactory, *size);
    injector.mapValue(container);
    // The callback makes a new frame controller at each call, starting from the frame it is given,
    // so no two calls share a playback position.
    auto mobiles = std::make_shared<MobileFactory>(
        sceneBrellumers(), [](std::int32_t start) -> std::shared_ptr<IFrameController> {
            return std::make_shared<assets::FrameController>(start);
        });
    injector.mapValue<IMobileFactory>(mobiles);
    auto model = std::make_shared<SceneModel>(*mobiles, *cameraController);
    injector.mapValue(model);
    // Lets the scene presenters use relative library addresses, which the art registry alone would
    // not find under the resource root.
    auto clips = std::make_shared<RootedClipRegistry>(*registry, config.resourceRoot);
    injector.mapValue(clips);
    auto presenters = std::make_shared<PresenterFactory>(
        *clips, config.onomatopoeiasFile(), *camera, PresenterFactory::loadGridTexture(config.resourceRoot));
    injector.mapValue<IPresenterFactory>(presenters);
    injector.mapValue<IScenePresenter>(
        std::make_shared<ScenePresenter>(*model, *sceneView, *container, *presenters));
    // The game clock over the runtime's millisecond clock, read as the display frame's time: a
    // frame that comes a few milliseconds late behind a long paint would otherwise see a cut
    // scene's next picture a step early, and show its pictures 27 and 53 ms apart, not 40.
    auto* frames = stage.get();
    // The clock holds a plain pointer to the stage, so the stage must outlive it.
    auto runtime = std::make_shared<RuntimeTimeProvider>(
        [frames] { return static_cast<std::int32_t>(frames->frameTime()); });
    injector.mapValue(runtime);
    // Only this outer clock is mapped as ITimeProvider, so the scene controller gets the time that
    // can be slowed. The runtime clock stays available under its own type for unslowed time.
    injector.mapValue<ITimeProvider>(std::make_shared<SlowableTimeProvider>(*runtime));
    injector.mapValue<ISpriteSlowMotion>(std::make_shared<SpriteEngineSlowMotion>());
    // A client without sound gives the scene a silent controller, kept by the context.
    audio::IAudioController* audio = nullptr;
    if (injector.has<audio::IAudioController>()) {
        audio = &injector.get<audio::IAudioController>();
    } else {
        auto silence = std::make_shared<SceneSilence>();
        // Mapped under its own type, not as IAudioController, so a later check for real sound in
        // this context still finds none.
        injector.mapValue(silence);
        audio = silence.get();
    }
    auto overlay = std::make_shared<platform::Sprite>();
    overlay->name = OVERLAY_NAME;
    // Sprite is a general type, so the name tells this mapping apart from other sprites. The same
    // object goes to the overlay's presenter, which fills it, and to the view, which shows it.
    injector.mapValue(overlay, OVERLAY_NAME);
    // This presenter asks the art registry directly, not through RootedClipRegistry, so its
    // library addresses must match the registry's own; no root or ".lib" is tried for them.
    injector.mapValue<IUIPresenter>(
        std::make_shared<UIPresenter>(*registry, overlay, *size, container.get()));
    injector.mapValue<IUIController>(
        std::make_shared<UIController>(injector.get<IUIPresenter>(), sceneSettings(config)));
    injector.mapValue<ISceneController>(std::make_shared<SceneController>(
        *model, injector.get<IScenePresenter>(), injector.get<ITimeProvider>(),
        injector.get<ISpriteSlowMotion>(), *audio, injector.get<IUIController>(), sceneSettings(config)));

    // Replaces a plain resolution view mapped by an earlier part, which is why this part is
    // installed after it.
    injector.mapValue(std::make_shared<ResolutionView>(container, overlay));
    // The mediator takes the scene controller, stage wrapper and view in its constructor, so they
    // are mapped before a view can need one.
    context.mediatorMap->mapView<ResolutionView, ResolutionMediator>();
}

void ResolutionViewContextPart::dispose(platform::Injector& injector) {
    // The view leaves the stage first: its mediator ends what plays before the scene goes.
    auto view = injector.getShared<ResolutionView>();
    // A view that was never shown has no parent and needs no removal.
    if (auto* parent = view->parent()) parent->removeChild(*view);
    // The scene presenter refers to the view's container and the 3D view, so it is destroyed
    // before the container.
    injector.get<IScenePresenter>().destroy();
    view->destroy();
    injector.get<SceneContainer>().destroy();
    // Clips still showing are cleared before the overlay's presenter itself is destroyed.
    injector.get<IUIPresenter>().reset();
    injector.get<IUIPresenter>().destroy();
    injector.get<ISizeProvider>().destroy();
}

} // namespace brellum::client::match::resolution
