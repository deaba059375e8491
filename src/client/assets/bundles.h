#pragma once
// Loading bundles: what a screen needs (art libraries, the sprite engine started, the stadium's
// model) and one notice per bundle when all of it is there. Anything that fails makes the bundle
// fail, once, naming the file's address; it never reports as loaded and never waits for ever.

#include "client/assets/art_libs.h"
#include "platform/collada.h"
#include "platform/events.h"

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace brellum::client::assets {

/// What the assets manager needs of the sprite engine's start.
class ISpriteEngineStart : public platform::EventDispatcher {
public:
    enum class State { NOT_INIT_YET, UNDER_INIT, INITIALIZED };
    static constexpr platform::EventType<platform::Event> STARTED{
        "com.zizivazadadir.brellum.client.assets.SpriteEngineStarted"};
    /// Raised instead of STARTED when a bone index or library failed; carries its address.
    static constexpr platform::EventType<platform::Event> FAILED{
        "com.zizivazadadir.brellum.client.assets.SpriteEngineFailed"};
    virtual State state() const = 0;
    virtual void initPaths(const std::string& bonesPath, const std::string& skinsPath,
                           const std::string& indexPath) = 0;
    /// The address and error of the file that stopped the start, after FAILED.
    virtual std::pair<std::string, std::string> failure() const = 0;
};

/// A loader of one stadium model; reports once through `done`.
class IModelLoader {
public:
    virtual ~IModelLoader() = default;
    virtual void load(const std::string& path,
                      std::function<void(bool ok, const std::string& error)> done) = 0;
    /// The loaded model (its node tree and material library), null before it is loaded.
    virtual std::shared_ptr<platform::scene3d::LoadedModel> model() const { return nullptr; }
};

struct SpritePaths {
    std::string bonesPath, skinsPath, indexPath;
};

/// A token compared by identity; only the assets manager reads its fields.
class LoadingBundle {
public:
    LoadingBundle(std::vector<ArtLibUrl> artLibs, bool hasSpindrel, bool hasModel,
                  std::function<SpritePaths()> paths, std::string model = {})
        : artLibs(std::move(artLibs))
        , hasSpindrel(hasSpindrel)
        , hasModel(hasModel)
        , model(std::move(model))
        , paths(std::move(paths)) {}
    std::string toString() const;

    const std::vector<ArtLibUrl> artLibs;
    const bool hasSpindrel;
    const bool hasModel;
    const std::string model;
    const std::function<SpritePaths()> paths;
};

struct BundleLoadedEvent : platform::Event {
    static constexpr platform::EventType<BundleLoadedEvent> EVENT{
        "com.zizivazadadir.brellum.client.assets.BundleLoadedEvent.EVENT"};
    explicit BundleLoadedEvent(std::shared_ptr<const LoadingBundle> bundle)
        : Event(EVENT)
        , bundle(std::move(bundle)) {}
    std::unique_ptr<platform::Event> clone() const override {
        return std::make_unique<BundleLoadedEvent>(*this);
    }
    const std::shared_ptr<const LoadingBundle> bundle;
};

struct BundleFailedEvent : platform::Event {
    static constexpr platform::EventType<BundleFailedEvent> EVENT{
        "com.zizivazadadir.brellum.client.assets.BundleFailedEvent.EVENT"};
    BundleFailedEvent(std::shared_ptr<const LoadingBundle> bundle, std::string url, std::string errorMessage)
        : Event(EVENT)
        , bundle(std::move(bundle))
        , url(std::move(url))
        , errorMessage(std::move(errorMessage)) {}
    std::unique_ptr<platform::Event> clone() const override {
        return std::make_unique<BundleFailedEvent>(*this);
    }
    const std::shared_ptr<const LoadingBundle> bundle;
    const std::string url;
    const std::string errorMessage;
};

class ILoaderFactory {
public:
    virtual ~ILoaderFactory() = default;
    virtual std::shared_ptr<IArtLibQueueLoader> createArtLibQueueLoader(std::vector<ArtLibUrl> libraries) = 0;
    virtual std::shared_ptr<IModelLoader> createLoader3D() = 0;
};

class AssetsManager : public platform::EventDispatcher {
public:
    AssetsManager(std::shared_ptr<ArtLibRegistry> registry, std::shared_ptr<ILoaderFactory> factory,
                  std::shared_ptr<ISpriteEngineStart> engine, std::function<SpritePaths()> paths);
    void load(std::shared_ptr<const LoadingBundle> bundle);
    /// The loader of the bundle's model; IllegalArgumentError when that model is not loaded.
    std::shared_ptr<IModelLoader> getAssociatedLoader3D(const LoadingBundle& bundle) const;
    const std::shared_ptr<ArtLibRegistry>& getRegistry() const { return _registry; }

private:
    struct Pending {
        std::shared_ptr<const LoadingBundle> bundle;
        int waiting = 0;
        bool failed = false;
    };
    void startEngine(const SpritePaths& paths);
    void itemDone(const std::shared_ptr<Pending>& pending);
    void itemFailed(const std::shared_ptr<Pending>& pending, const std::string& url,
                    const std::string& error);

    std::shared_ptr<ArtLibRegistry> _registry;
    std::shared_ptr<ILoaderFactory> _factory;
    std::shared_ptr<ISpriteEngineStart> _engine;
    std::function<SpritePaths()> _paths;
    platform::Listeners _engineListeners;
    std::vector<std::shared_ptr<Pending>> _waitingForEngine;
    std::map<const IArtLibQueueLoader*, std::pair<std::shared_ptr<IArtLibQueueLoader>, platform::Listeners>>
        _groups;
    std::map<std::string, std::shared_ptr<IModelLoader>> _loadedModels;
    std::map<const IModelLoader*, std::shared_ptr<IModelLoader>> _pendingModels;
};

/// One bundle for a caller that wants a callback.
class AssetsBundleSemaphore {
public:
    AssetsBundleSemaphore(AssetsManager& manager, std::shared_ptr<const LoadingBundle> bundle);
    /// Runs at once when the bundle is already loaded; otherwise replaces the callback stored before.
    void setOnReady(std::function<void()> callback);
    void setOnFailed(std::function<void(const std::string& url, const std::string& error)> callback);
    const std::shared_ptr<ArtLibRegistry>& registry() const { return _manager.getRegistry(); }

private:
    AssetsManager& _manager;
    std::shared_ptr<const LoadingBundle> _bundle;
    platform::Listeners _listeners;
    bool _ready = false;
    std::optional<std::pair<std::string, std::string>> _failure;
    std::function<void()> _onReady;
    std::function<void(const std::string&, const std::string&)> _onFailed;
};

} // namespace brellum::client::assets

namespace brellum::client::assets {

/// Hands out art queues wrapped in the client's error reaction, and model loaders from `makeModel`.
class LoaderFactory : public ILoaderFactory {
public:
    LoaderFactory(std::shared_ptr<ArtLibRegistry> registry, const i18n::ITranslator& translator,
                  platform::EventDispatcher& modules,
                  std::function<std::shared_ptr<IModelLoader>()> makeModel)
        : _registry(std::move(registry))
        , _translator(translator)
        , _modules(modules)
        , _makeModel(std::move(makeModel)) {}
    std::shared_ptr<IArtLibQueueLoader> createArtLibQueueLoader(std::vector<ArtLibUrl> libraries) override {
        auto decorator = std::make_shared<ArtLibQueueLoaderDecorator>(_translator, _modules);
        decorator->setLoader(std::make_shared<ArtLibQueueLoader>(_registry, std::move(libraries)));
        return decorator;
    }
    /// std::logic_error when no model loader was given.
    std::shared_ptr<IModelLoader> createLoader3D() override {
        if (!_makeModel) throw std::logic_error("This client has no loader of 3D models.");
        return _makeModel();
    }

private:
    std::shared_ptr<ArtLibRegistry> _registry;
    const i18n::ITranslator& _translator;
    platform::EventDispatcher& _modules;
    std::function<std::shared_ptr<IModelLoader>()> _makeModel;
};

} // namespace brellum::client::assets
