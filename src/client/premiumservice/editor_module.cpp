/*
 * Sets up and runs the loading that precedes an editor. The mapping function puts the registry,
 * loaders, manager and bundle into the injector; the module's startup then fetches that bundle by
 * name and loads it, so the mapping must have run first. When the manager reports this bundle as
 * loaded, the module maps the carried ball and calls loadComplete, where an editor shows its view.
 */
#include "client/premiumservice/editor_module.h"

#include "client/i18n/translator.h"
#include "resolution/scene/brellumer.h"

namespace brellum::client::premiumservice {

namespace {
// Stands in for a ball without clips: no directions and a null sprite, so the injector still has a
// ball object to hand out.
struct NoBall : sprites::IEquipementData {
    std::shared_ptr<platform::DisplayObject> getSprite(unsigned) override { return nullptr; }
    std::vector<unsigned> getDirections() const override { return {}; }
};
} // namespace

// The same string names the file to load and later finds its library in the registry, so both uses
// must go through this function.
std::string ballLibrary(const config::IBrellumConfig& config) {
    return config.resourceRoot + resolution::ArtLibSprite::BRELLBALL.artLibFile + ".lib";
}

std::shared_ptr<sprites::IEquipementData> carriedBall(const assets::ArtLibRegistry& registry,
                                                      const std::string& ballLibrary) {
    if (auto ball = resolution::EquipementData::carriedBall(registry, ballLibrary)) return ball;
    return std::make_shared<NoBall>();
}

void mapPremiumServiceLoading(platform::Injector& injector,
                              std::shared_ptr<assets::ISpriteEngineStart> engine,
                              std::vector<assets::ArtLibUrl> more) {
    const auto& config = injector.get<config::IBrellumConfig>();
    auto registry = std::make_shared<assets::ArtLibRegistry>();
    injector.mapValue(registry);
    auto loaders =
        std::make_shared<assets::LoaderFactory>(registry, injector.get<i18n::ITranslator>(),
                                                *injector.getShared<platform::ModuleDispatcher>(), nullptr);
    injector.mapValue<assets::ILoaderFactory>(loaders);
    // The paths are copied into the closure, so it holds no reference to the configuration.
    auto paths = [bones = config.spindrelBonesPath(), skins = config.spindrelSkinsPath(),
                  index = config.spindrelIndexPath()] {
        return assets::SpritePaths{bones, skins, index};
    };
    // Must be read before the engine is moved into the manager below; afterwards the pointer is
    // null and the bundle would not wait for the engine.
    const bool startsEngine = engine != nullptr;
    injector.mapValue(std::make_shared<assets::AssetsManager>(registry, loaders, std::move(engine), paths));
    std::vector<assets::ArtLibUrl> libraries{{config.cutscenesBrellumerRepositoryFile(), false},
                                             {ballLibrary(config), true}};
    libraries.insert(libraries.end(), std::make_move_iterator(more.begin()),
                     std::make_move_iterator(more.end()));
    injector.mapValue(
        std::make_shared<assets::LoadingBundle>(std::move(libraries), startsEngine, false, paths),
        PremiumServiceContextPart::PREMIUM_SERVICE_BUNDLE);
}

void PremiumServiceBaseModule::startupComplete() {
    auto& injector = context()->injector;
    _bundle = injector.getShared<assets::LoadingBundle>(PremiumServiceContextPart::PREMIUM_SERVICE_BUNDLE);
    auto& manager = injector.get<assets::AssetsManager>();
    // A module disposed meanwhile drops the listener with itself, so a late load shows nothing.
    _loaded = manager.on(assets::BundleLoadedEvent::EVENT, [this](platform::Event& e) { bundleLoaded(e); });
    // Loading starts last: the bundle and the listener are already stored, so even a load that
    // finishes during this call is recognised.
    manager.load(_bundle);
}

void PremiumServiceBaseModule::bundleLoaded(platform::Event& event) {
    // The manager announces other bundles through the same event, so the pointer is compared to
    // find ours.
    if (event.as<assets::BundleLoadedEvent>()->bundle != _bundle) return;
    _loaded.reset();
    if (!context() || context()->disposed()) return;
    auto& injector = context()->injector;
    // The ball's clips can be looked up now that its library is loaded. It is mapped before
    // loadComplete, so an editor can inject it while building its view.
    injector.mapValue<sprites::IEquipementData>(carriedBall(
        injector.get<assets::ArtLibRegistry>(), ballLibrary(injector.get<config::IBrellumConfig>())));
    loadComplete();
}

} // namespace brellum::client::premiumservice
