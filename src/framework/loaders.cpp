/*
 * Loads resources for a list of addresses, answering from a cache where possible and otherwise
 * handing each address to a protocol that reports back through onLoaded or onFailed. The base
 * class counts the outcomes and dispatches the events, while the derived classes decide what
 * starts when. Each outcome goes first through countLoaded or countFailed and then through
 * reported, which frees the slot and lets the next work begin. Loaders must be owned by a
 * shared_ptr, since they take shared and weak pointers to themselves.
 */
#include "framework/loaders.h"

#include "framework/errors.h"
#include "framework/logger.h"

#include <cstdio>

namespace brellum::framework {

namespace {
Logger& loaderLog() {
    static Logger& log =
        Log::getLogger("com.zizivazadadir.halvorn.resources.loaders::AbstractRessourceLoader");
    return log;
}

// Nine characters hold the eight digits of the largest value and the terminator.
std::string hex(std::uint32_t value) {
    char text[9];
    std::snprintf(text, sizeof text, "%x", value);
    return text;
}
} // namespace

// Listeners hear of the resource first, then of the progress, and of completion last.
void IResourceLoader::countLoaded(const UriPtr& uri, std::uint32_t type, const Resource& resource) {
    ++_filesLoaded;
    if (hasEventListener(ResourceLoadedEvent::LOADED))
        dispatchEvent(ResourceLoadedEvent(uri, type, resource));
    if (hasEventListener(ResourceLoaderProgressEvent::LOADER_PROGRESS))
        dispatchEvent(ResourceLoaderProgressEvent(ResourceLoaderProgressEvent::LOADER_PROGRESS, _filesLoaded,
                                                  _filesTotal));
    if (_filesLoaded == _filesTotal) complete();
}

// A failure counts towards _filesLoaded as well, otherwise a batch with one bad address would
// never complete. The message is logged only when nobody listens for errors.
void IResourceLoader::countFailed(const UriPtr& uri, const std::string& message, std::uint32_t code) {
    ++_filesLoaded;
    if (hasEventListener(ResourceErrorEvent::ERROR))
        dispatchEvent(ResourceErrorEvent(uri, message, code));
    else
        loaderLog().error("[Error code " + hex(code) + "] Unable to load resource " + uri->toString() + ": " +
                          message);
    if (_filesLoaded == _filesTotal) complete();
}

// Dispatches completion at most once until a new load clears _completed.
void IResourceLoader::complete() {
    if (_completed) return;
    _completed = true;
    dispatchEvent(
        ResourceLoaderProgressEvent(ResourceLoaderProgressEvent::LOADER_COMPLETE, _filesLoaded, _filesTotal));
}

void IResourceLoader::onLoaded(const UriPtr& uri, std::uint32_t type, const Resource& resource) {
    auto self = shared_from_this(); // a listener may drop the loader
    // The resource is stored before the events go out, so the cache has already been offered it
    // when listeners run.
    if (_cache) {
        try {
            _cache->store("RES_" + uri->toSum(), CacheableResource{type, resource, uri->normalizedUri()});
        } catch (const std::exception&) {
            // An address that cannot be summed was refused before its load started.
        }
    }
    countLoaded(uri, type, resource);
    reported(uri);
}

void IResourceLoader::onFailed(const UriPtr& uri, const std::string& message, std::uint32_t code) {
    auto self = shared_from_this();
    countFailed(uri, message, code);
    reported(uri);
}

void IResourceLoader::onProgress(const UriPtr& uri, std::uint64_t loaded, std::uint64_t total) {
    dispatchEvent(ResourceProgressEvent(uri, loaded, total));
}

// Returns whether the cache had the resource, in which case it is already counted and announced.
// The caller still has to call reported. Exceptions from summing the address pass through, and
// both load paths turn them into failures.
bool IResourceLoader::answerFromCache(const UriPtr& uri) {
    if (!_cache) return false;
    const std::string key = "RES_" + uri->toSum();
    if (!_cache->contains(key)) return false;
    const auto stored = _cache->peek(key);
    // The pointer form of any_cast yields null for an entry of another type instead of throwing.
    // It points into `stored`, which must outlive its use.
    const auto* cached = stored ? std::any_cast<CacheableResource>(&*stored) : nullptr;
    // One sum can stand for two texts: only the same address is answered.
    if (!cached || cached->normalizedUri != uri->normalizedUri()) return false;
    countLoaded(uri, cached->resourceType, cached->resource);
    return true;
}

// All addresses are checked before any is queued, so a null one leaves the loader unchanged. An
// empty list does nothing and brings no completion event. Totals add up over calls: 4 addresses
// and then 3 more make 7.
void ParallelRessourceLoader::load(std::vector<UriPtr> uris, LoadOptions options) {
    for (const auto& uri : uris)
        if (!uri) throw ArgumentError("URIs must be an array or an Uri instance.");
    if (uris.empty()) return;
    // While a batch is running, new entries just wait in the queue, and the last report of that
    // batch starts them.
    const bool idle = _inFlight == 0;
    for (auto& uri : uris)
        _queue.push_back({std::move(uri), options});
    _cache = options.cache;
    _completed = false;
    _filesTotal += static_cast<std::uint32_t>(uris.size());
    if (idle) startBatch();
}

// Takes up to _batchSize entries and starts them together. The next batch waits until all of these
// have reported: with a size of 3, five entries go as 3 and then 2.
void ParallelRessourceLoader::startBatch() {
    if (_queue.empty()) return;
    auto self = shared_from_this();
    const std::size_t count = std::min<std::size_t>(_batchSize, _queue.size());
    // Set to the full count before anything starts, because cached answers and failures report
    // from inside the loop. Counting up one by one would reach zero early and start the next batch
    // too soon.
    _inFlight = static_cast<std::uint32_t>(count);
    // The entries leave the queue first, as the last report can call startBatch again from within
    // the loop.
    std::vector<Entry> batch(_queue.begin(), _queue.begin() + static_cast<std::ptrdiff_t>(count));
    _queue.erase(_queue.begin(), _queue.begin() + static_cast<std::ptrdiff_t>(count));
    for (auto& entry : batch) {
        bool answered = false;
        std::string error;
        try {
            answered = answerFromCache(entry.uri);
        } catch (const std::exception& e) {
            error = e.what();
        }
        if (answered) {
            reported(entry.uri);
            continue;
        }
        if (error.empty()) {
            try {
                auto protocol = ProtocolFactory::getProtocol(*entry.uri);
                // Registered before load is called, so that a report made during the call finds
                // its entry.
                _running[entry.uri.get()] = protocol;
                protocol->load(entry.uri, weak_from_this(), hasEventListener(ResourceProgressEvent::PROGRESS),
                               _cache, entry.options.forcedAdapter, entry.options.singleFile);
                continue;
            } catch (const std::exception& e) {
                _running.erase(entry.uri.get());
                error = e.what();
            }
        }
        onFailed(entry.uri, error, ResourceErrorCode::UNKNOWN_ERROR);
    }
}

// Cached answers and failed starts have no entry in _running yet do hold a slot, so a missing
// entry alone is no reason to ignore a report.
void ParallelRessourceLoader::reported(const UriPtr& uri) {
    if (_running.erase(uri.get()) == 0 && _inFlight == 0) return; // a late report after cancel
    if (_inFlight > 0 && --_inFlight == 0) startBatch();
}

void ParallelRessourceLoader::cancel() {
    // The map is moved out first, so a report made during free cannot erase from the map being
    // walked.
    auto running = std::move(_running);
    _running.clear();
    for (auto& [uri, protocol] : running)
        protocol->free();
    _inFlight = 0;
}

// _uri doubles as the busy mark. It is cleared only after the events have gone out, so a
// completion listener cannot start the next load from its handler.
void SingleRessourceLoader::load(std::vector<UriPtr> uris, LoadOptions options) {
    if (_uri)
        throw IllegalOperationError("A single ressource loader can't handle more than one load at a time.");
    if (uris.empty() || !uris.front()) throw ArgumentError("Can't load a null uri.");
    if (uris.size() != 1)
        throw ArgumentError("Can't load an array of URIs when using a LOADER_SINGLE loader.");
    auto self = shared_from_this();
    _uri = uris.front();
    _cache = options.cache;
    _completed = false;
    _filesTotal = 1;
    _filesLoaded = 0;
    bool answered = false;
    std::string error;
    try {
        answered = answerFromCache(_uri);
    } catch (const std::exception& e) {
        error = e.what();
    }
    if (answered) {
        // Passes the pointer from the argument list, which stays valid when reported clears _uri.
        reported(uris.front());
        return;
    }
    if (error.empty()) {
        try {
            _protocol = ProtocolFactory::getProtocol(*_uri);
            _protocol->load(_uri, weak_from_this(), hasEventListener(ResourceProgressEvent::PROGRESS), _cache,
                            options.forcedAdapter, options.singleFile);
            return;
        } catch (const std::exception& e) {
            _protocol.reset();
            error = e.what();
        }
    }
    onFailed(uris.front(), error, ResourceErrorCode::UNKNOWN_ERROR);
}

void SingleRessourceLoader::reported(const UriPtr&) {
    _protocol.reset();
    _uri.reset();
}

void SingleRessourceLoader::cancel() {
    if (_protocol) _protocol->cancel();
    _protocol.reset();
    _uri.reset();
}

namespace ResourceLoaderFactory {
// A serial loader is a parallel one with batches of a single entry.
std::shared_ptr<IResourceLoader> getLoader(ResourceLoaderType kind) {
    switch (kind) {
    case ResourceLoaderType::PARALLEL_LOADER:
        return std::make_shared<ParallelRessourceLoader>(HalvornConstants::MAX_PARALLEL_LOADINGS);
    case ResourceLoaderType::SERIAL_LOADER:
        return std::make_shared<ParallelRessourceLoader>(1);
    case ResourceLoaderType::SINGLE_LOADER:
        return std::make_shared<SingleRessourceLoader>();
    }
    // Reached only by a number cast to the enum that matches none of its cases.
    throw ArgumentError("Unknown loader type " + std::to_string(static_cast<int>(kind)) + ".");
}
} // namespace ResourceLoaderFactory

} // namespace brellum::framework
