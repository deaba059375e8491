/*
 * Loads the parts of a bundle (art libraries, sprite engine, model) and raises one event when all
 * are in, or at the first failure. AssetsManager counts the parts still awaited in a Pending
 * record that their callbacks share, and every part ends in itemDone or itemFailed. The engine and
 * the loaded models serve all bundles, so a later bundle doesn't wait for them again.
 * AssetsBundleSemaphore starts the load of one bundle and keeps its outcome for callbacks set
 * before or after it.
 */
#include "client/assets/bundles.h"

#include "platform/loop.h"
#include "resolution/script/errors.h"

#include <stdexcept>
#include <utility>

namespace brellum::client::assets {

std::string LoadingBundle::toString() const {
    std::string libs;
    for (const auto& lib : artLibs)
        libs += (libs.empty() ? "" : ", ") + lib.toString();
    return "LoadingBundle{_artLibs:IList[" + libs + "], _hasSpindrel:" + (hasSpindrel ? "true" : "false") +
           ", _hasModel:" + (hasModel ? "true" : "false") + "}";
}

AssetsManager::AssetsManager(std::shared_ptr<ArtLibRegistry> registry,
                             std::shared_ptr<ILoaderFactory> factory,
                             std::shared_ptr<ISpriteEngineStart> engine, std::function<SpritePaths()> paths)
    : _registry(std::move(registry))
    , _factory(std::move(factory))
    , _engine(std::move(engine))
    , _paths(std::move(paths)) {
    if (_engine) startEngine(_paths());
}

void AssetsManager::startEngine(const SpritePaths& paths) {
    // One pair of listeners serves all waiting bundles. Either outcome clears it, so a call after
    // a failure listens anew.
    if (_engineListeners.empty()) {
        _engineListeners += _engine->on(ISpriteEngineStart::STARTED, [this](platform::Event&) {
            _engineListeners.clear();
            // The list is emptied before the bundles are told, because a listener may call load
            // and add to it. The failure branch does the same.
            auto waiting = std::move(_waitingForEngine);
            _waitingForEngine.clear();
            for (auto& pending : waiting)
                itemDone(pending);
        });
        _engineListeners += _engine->on(ISpriteEngineStart::FAILED, [this](platform::Event&) {
            _engineListeners.clear();
            auto waiting = std::move(_waitingForEngine);
            _waitingForEngine.clear();
            const auto [url, error] = _engine->failure();
            for (auto& pending : waiting)
                itemFailed(pending, url, error);
        });
    }
    // In any other state the paths are ignored and the call just leaves the listeners waiting for
    // the outcome.
    if (_engine->state() == ISpriteEngineStart::State::NOT_INIT_YET)
        _engine->initPaths(paths.bonesPath, paths.skinsPath, paths.indexPath);
}

void AssetsManager::load(std::shared_ptr<const LoadingBundle> bundle) {
    auto pending = std::make_shared<Pending>();
    pending->bundle = bundle;
    pending->waiting = 1; // held until every item has started, so none completes the bundle early

    if (!bundle->artLibs.empty()) {
        auto loader = _factory->createArtLibQueueLoader(bundle->artLibs);
        ++pending->waiting;
        platform::Listeners listeners;
        const IArtLibQueueLoader* key = loader.get();
        auto finished = [this, key, pending](bool ok) {
            // A group is answered once: its entry is erased below, so a further notice finds
            // nothing and can't lower the count twice.
            auto group = _groups.find(key);
            if (group == _groups.end()) return;
            auto holder = std::move(group->second.first);
            const auto failures = holder->failures();
            _groups.erase(group);
            // The loader is still dispatching the notice that led here, so its release is left to
            // the scheduler.
            platform::Scheduler::current()->release(holder);
            if (ok)
                itemDone(pending);
            else
                itemFailed(pending, failures.empty() ? "" : failures.front().url,
                           failures.empty() ? "" : failures.front().errorMessage);
        };
        listeners += loader->on(IArtLibQueueLoader::ARTLIB_GROUP_LOADED,
                                [finished](platform::Event&) { finished(true); });
        listeners += loader->on(IArtLibQueueLoader::ARTLIB_GROUP_FAILED,
                                [finished](platform::Event&) { finished(false); });
        // Stored before start, since a notice raised during start must find its group.
        _groups.emplace(key, std::make_pair(loader, std::move(listeners)));
        loader->start();
    }
    if (bundle->hasSpindrel && _engine && _engine->state() != ISpriteEngineStart::State::INITIALIZED) {
        ++pending->waiting;
        // Queued before the engine is started, so that an outcome raised during the start reaches
        // this bundle too.
        _waitingForEngine.push_back(pending);
        startEngine(bundle->paths ? bundle->paths() : _paths());
    }
    if (bundle->hasModel && !_loadedModels.contains(bundle->model)) {
        auto model = _factory->createLoader3D();
        ++pending->waiting;
        // The map keeps the loader alive until its callback, and is filled first in case the
        // callback runs within load.
        _pendingModels[model.get()] = model;
        const std::string path = bundle->model;
        model->load(path, [this, key = model.get(), path, pending](bool ok, const std::string& error) {
            auto it = _pendingModels.find(key);
            if (it == _pendingModels.end()) return;
            auto loader = std::move(it->second);
            _pendingModels.erase(it);
            if (ok) {
                // Stored before itemDone, so a listener to the loaded event can already call
                // getAssociatedLoader3D.
                _loadedModels[path] = loader;
                itemDone(pending);
            } else {
                itemFailed(pending, path, error);
            }
        });
    }
    // Gives back the hold taken at the top. With libraries and a model under way the count goes
    // from 3 to 2 and the parts bring it to 0. With nothing to load it goes from 1 to 0, and the
    // loaded event is raised before load returns.
    itemDone(pending);
}

void AssetsManager::itemDone(const std::shared_ptr<Pending>& pending) {
    if (--pending->waiting > 0 || pending->failed) return;
    dispatchEvent(BundleLoadedEvent(pending->bundle));
}

// The first failure is reported at once, without waiting for the other parts. Later ones only
// lower the count, and itemDone stays silent for a failed bundle.
void AssetsManager::itemFailed(const std::shared_ptr<Pending>& pending, const std::string& url,
                               const std::string& error) {
    --pending->waiting;
    if (pending->failed) return;
    pending->failed = true;
    dispatchEvent(BundleFailedEvent(pending->bundle, url, error));
}

std::shared_ptr<IModelLoader> AssetsManager::getAssociatedLoader3D(const LoadingBundle& bundle) const {
    const auto it = bundle.hasModel ? _loadedModels.find(bundle.model) : _loadedModels.end();
    if (it == _loadedModels.end())
        throw resolution::IllegalArgumentError("the bundle " + bundle.toString() +
                                               " has not properly loaded");
    return it->second;
}

AssetsBundleSemaphore::AssetsBundleSemaphore(AssetsManager& manager,
                                             std::shared_ptr<const LoadingBundle> bundle)
    : _manager(manager)
    , _bundle(std::move(bundle)) {
    // Both listeners are in place before load is called, because a bundle with nothing to wait for
    // is answered within that call.
    _listeners += _manager.on(BundleLoadedEvent::EVENT, [this](platform::Event& e) {
        // Bundles are compared by pointer: another bundle with equal contents doesn't count as
        // this one.
        if (e.as<BundleLoadedEvent>()->bundle != _bundle) return;
        _ready = true;
        // The slot is emptied before the call, so the callback runs once and may itself set a new
        // one.
        if (_onReady) std::exchange(_onReady, nullptr)();
    });
    _listeners += _manager.on(BundleFailedEvent::EVENT, [this](platform::Event& e) {
        auto& failed = *e.as<BundleFailedEvent>();
        if (failed.bundle != _bundle) return;
        _failure = std::make_pair(failed.url, failed.errorMessage);
        if (_onFailed) std::exchange(_onFailed, nullptr)(failed.url, failed.errorMessage);
    });
    _manager.load(_bundle);
}

// One callback is kept, so a second call before the bundle is ready replaces the first. Once it is
// ready, the callback runs at once and isn't stored.
void AssetsBundleSemaphore::setOnReady(std::function<void()> callback) {
    if (!callback) throw resolution::IllegalArgumentError("callback parameter can't be null");
    if (_ready)
        callback();
    else
        _onReady = std::move(callback);
}

void AssetsBundleSemaphore::setOnFailed(
    std::function<void(const std::string&, const std::string&)> callback) {
    // The failure is kept with its address and message, so a callback set too late for the event
    // still receives both.
    if (_failure)
        callback(_failure->first, _failure->second);
    else
        _onFailed = std::move(callback);
}

} // namespace brellum::client::assets
