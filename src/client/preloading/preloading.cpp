/*
 * Loads a match's art libraries in the background and starts the sprite engine while a small dot
 * shows. The module's context first installs the services: a bundle, an assets manager and a
 * gateway that holds back the engine's start. Once the context is up, the module asks the manager
 * for the bundle, then opens the gateway after a short delay. The bundle's loaded event takes the
 * dot away, and disposing of the services destroys the sprite proxy.
 */
#include "client/preloading/preloading.h"

#include "client/config/brellum_config.h"
#include "client/i18n/translator.h"
#include "client/match/match_module.h"
#include "client/match/sprite_engine.h"
#include "client/shell/screens.h"
#include "platform/display_stage.h"
#include "sprites/character.h"
#include "toolkit/logging/logger.h"

#include <utility>

namespace brellum::client::preloading {

namespace {
const auto LOGGER = toolkit::logging::LoggerFactory::getLogger(
    "com.zizivazadadir.brellum.client.preloading.PreloadingModule");
}

void AssetsPreloadingContextPart::configure(platform::Context& context) {
    auto& injector = context.injector;
    const auto& config = injector.get<config::IBrellumConfig>();
    const auto& list = injector.get<std::vector<assets::ArtLibUrl>>("assetsList");
    const std::string bones = config.spindrelBonesPath(), skins = config.spindrelSkinsPath(),
                      index = config.spindrelIndexPath();
    // The strings are captured by copy, so the function stays usable after configure returns. The
    // bundle and the manager both receive it.
    auto paths = [bones, skins, index] { return assets::SpritePaths{bones, skins, index}; };
    injector.mapValue(std::make_shared<assets::LoadingBundle>(list, true, false, paths), BUNDLE);

    auto registry = std::make_shared<assets::ArtLibRegistry>();
    injector.mapValue(registry);
    auto factory =
        std::make_shared<assets::LoaderFactory>(registry, injector.get<i18n::ITranslator>(),
                                                *injector.getShared<platform::ModuleDispatcher>(), nullptr);
    injector.mapValue<assets::ILoaderFactory>(factory);
    // A stage is optional: without one mapped, the proxy is built with null.
    _proxy = std::make_shared<sprites::SpindrelProxy>(
        injector.has<platform::Stage>() ? injector.getShared<platform::Stage>() : nullptr);
    injector.mapValue(_proxy);
    // A manager given the engine starts it at once, with these paths: the gateway holds the start
    // until the module begins to load.
    auto engine = std::make_shared<match::SpindrelEngineStart>(_proxy, true);
    injector.mapValue(engine);
    injector.mapValue(std::make_shared<assets::AssetsManager>(registry, factory, engine, paths));
}

void AssetsPreloadingContextPart::dispose(platform::Injector&) {
    // The proxy was also handed to the injector and the gateway, so it is destroyed explicitly
    // rather than left to its last reference. The test lets dispose run when configure did not, or
    // run twice.
    if (_proxy) _proxy->destroy();
    _proxy.reset();
}

void PreloadingModuleContext::startup() {
    // The match that follows has its playback, whatever this screen has.
    install<match::MatchAssetsContextPart>(true);
    // This part reads "assetsList" while it is configured, so the part that maps the list has to
    // be installed before it.
    install<AssetsPreloadingContextPart>();
    Context::startup();
}

PreloadingView::PreloadingView() {
    name = "preloadingView";
    graphics.beginFill(0xFFFFFF);
    // With its centre at 5 and a radius of 3, the dot spans 2 to 8 on both axes, which leaves 2
    // pixels for the glow before the sprite's origin.
    graphics.drawCircle(5, 5, 3);
    graphics.endFill();
    filters.edit().push_back(
        platform::GlowFilter{.color = 0x000000, .alpha = 0.75, .blurX = 2, .blurY = 2, .strength = 2});
    mouseEnabled = false;
}

PreloadingModule::PreloadingModule(platform::Injector& parent)
    : BaseModule(parent, [](platform::Injector& p, BaseModule&) {
        return std::make_unique<PreloadingModuleContext>(&p, p.getShared<platform::ModuleDispatcher>());
    }) {
    name = "preloadingModule";
    mouseEnabled = false;
    setMouseChildren(false);
}

void PreloadingModule::startupComplete() {
    auto& injector = context()->injector;
    // With preloading disabled the module stays empty: no dot, no load, the gateway stays closed
    // and done() stays false.
    if (!injector.get<config::IBrellumConfig>().assetsPreloadingEnabled) return;
    addChild(injector.make<PreloadingView>());
    auto bundle = injector.getShared<assets::LoadingBundle>(AssetsPreloadingContextPart::BUNDLE);
    auto& manager = injector.get<assets::AssetsManager>();
    // Subscribed before load is called, so that a bundle that finishes during the call is still
    // noticed. The event is matched by pointer, and other bundles are ignored.
    _loaded = manager.on(assets::BundleLoadedEvent::EVENT, [this, bundle](platform::Event& e) {
        if (e.as<assets::BundleLoadedEvent>()->bundle != bundle) return;
        _loaded.reset();
        _done = true;
        LOGGER.info("Preloading done : {}", bundle->toString());
        removeChildren();
    });
    manager.load(bundle);
    // The libraries decode on the worker from now on; the engine waits until the screen has painted.
    auto& engine = injector.get<match::SpindrelEngineStart>();
    // Without a running loop there is no timer to wait on, so the engine may start at once.
    if (auto* loop = platform::Scheduler::current())
        _start = loop->after(START_DELAY_MS, [&engine] { engine.allowStart(); });
    else
        engine.allowStart();
}

void installPreloading(platform::Context& root) {
    root.injector.get<shell::BrellumViewDisplayer>().makePreloading =
        [](platform::Injector& injector) -> std::shared_ptr<platform::DisplayObject> {
        return injector.make<PreloadingModule>();
    };
}

} // namespace brellum::client::preloading
