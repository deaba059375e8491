/*
 * Defines the events a load can raise and the loaders that dispatch them. A loader plays two
 * roles: listeners subscribe to it as a dispatcher, and it takes reports of loaded, failed and
 * progressing addresses as an observer. The base class holds the cache and the file counters,
 * while the concrete loaders supply load, cancel and the reported hook and keep their own record
 * of what is running. Loaders rely on shared ownership, so they are meant to be obtained through
 * the factory.
 */
#pragma once
// Resource loaders: a parallel loader runs its queue in batches (the next batch starts once every
// load of the current one has reported), a serial loader is a parallel one of batch size 1, a
// single loader takes one address at a time. Listeners hear "loaded", "error", "progress",
// "loaderProgress" and "loaderComplete". Whatever goes wrong with one address (an unknown protocol,
// a protocol that throws) is that address's one "error"; the rest of the queue goes on.

#include "framework/cache.h"
#include "framework/protocols.h"
#include "platform/events.h"

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace brellum::framework {

class ResourceEvent : public platform::Event {
public:
    using platform::Event::Event;
};

class ResourceLoadedEvent : public ResourceEvent {
public:
    // The event class is still incomplete at this point, so EventType may use its parameter only
    // as a tag and must not need its size or members.
    static constexpr platform::EventType<framework::ResourceLoadedEvent> LOADED{"loaded"};
    ResourceLoadedEvent(UriPtr uri, std::uint32_t resourceType, Resource resource)
        : ResourceEvent(LOADED)
        , uri(std::move(uri))
        , resourceType(resourceType)
        , resource(std::move(resource)) {}
    // Copies through the copy constructor, so a field added to the class is carried along without
    // a change here.
    std::unique_ptr<platform::Event> clone() const override {
        return std::make_unique<ResourceLoadedEvent>(*this);
    }
    // Const fields keep one listener from altering what the next one reads. They also rule out
    // assignment, and a move of the event copies them.
    const UriPtr uri;
    const std::uint32_t resourceType;
    const Resource resource;
};

class ResourceErrorEvent : public ResourceEvent {
public:
    static constexpr platform::EventType<framework::ResourceErrorEvent> ERROR{"error"};
    ResourceErrorEvent(UriPtr uri, std::string errorMsg, std::uint32_t errorCode)
        : ResourceEvent(ERROR)
        , uri(std::move(uri))
        , errorMsg(std::move(errorMsg))
        , errorCode(errorCode) {}
    std::unique_ptr<platform::Event> clone() const override {
        return std::make_unique<ResourceErrorEvent>(*this);
    }
    const UriPtr uri;
    const std::string errorMsg;
    const std::uint32_t errorCode;
};

class ResourceProgressEvent : public ResourceEvent {
public:
    static constexpr platform::EventType<framework::ResourceProgressEvent> PROGRESS{"progress"};
    ResourceProgressEvent(UriPtr uri, std::uint64_t bytesLoaded, std::uint64_t bytesTotal)
        : ResourceEvent(PROGRESS)
        , uri(std::move(uri))
        , bytesLoaded(bytesLoaded)
        , bytesTotal(bytesTotal) {}
    std::unique_ptr<platform::Event> clone() const override {
        return std::make_unique<ResourceProgressEvent>(*this);
    }
    const UriPtr uri;
    // 64 bits, so that counts beyond 4 GiB do not wrap.
    const std::uint64_t bytesLoaded, bytesTotal;
};

class ResourceLoaderProgressEvent : public ResourceEvent {
public:
    static constexpr platform::EventType<framework::ResourceLoaderProgressEvent> LOADER_PROGRESS{
        "loaderProgress"};
    static constexpr platform::EventType<framework::ResourceLoaderProgressEvent> LOADER_COMPLETE{
        "loaderComplete"};
    // The type is a parameter here, unlike in the other events, because progress and completion
    // share this class and its two counters.
    ResourceLoaderProgressEvent(platform::EventType<ResourceLoaderProgressEvent> type,
                                std::uint32_t filesLoaded, std::uint32_t filesTotal)
        : ResourceEvent(std::move(type))
        , filesLoaded(filesLoaded)
        , filesTotal(filesTotal) {}
    std::unique_ptr<platform::Event> clone() const override {
        return std::make_unique<ResourceLoaderProgressEvent>(*this);
    }
    const std::uint32_t filesLoaded, filesTotal;
};

enum class ResourceLoaderType { SINGLE_LOADER = 0, SERIAL_LOADER = 1, PARALLEL_LOADER = 2 };

// By default there is no cache and no adapter is forced: a null pointer and an empty optional.
struct LoadOptions {
    std::shared_ptr<ICache> cache;
    std::optional<AdapterKind> forcedAdapter;
    bool singleFile = false;
};

// shared_from_this works only on an object that a shared_ptr already owns; on a loader built on
// the stack it throws.
class IResourceLoader : public platform::EventDispatcher,
                        public IResourceObserver,
                        public std::enable_shared_from_this<IResourceLoader> {
public:
    // Wraps the address in a vector of one and forwards to the virtual overload. An override of
    // load hides this one, which is why the derived classes repeat it with a using declaration.
    void load(UriPtr uri, LoadOptions options = {}) {
        load(std::vector<UriPtr>{std::move(uri)}, std::move(options));
    }
    // Default arguments follow the static type of the caller's pointer, so the overrides must keep
    // the same default.
    virtual void load(std::vector<UriPtr> uris, LoadOptions options = {}) = 0;
    virtual void cancel() = 0;

    std::uint32_t filesLoaded() const { return _filesLoaded; }
    std::uint32_t filesTotal() const { return _filesTotal; }

    void onLoaded(const UriPtr& uri, std::uint32_t type, const Resource& resource) override;
    void onFailed(const UriPtr& uri, const std::string& message, std::uint32_t code) override;
    void onProgress(const UriPtr& uri, std::uint64_t loaded, std::uint64_t total) override;

protected:
    /// Answers the address from the cache, counting it as loaded; false when the cache has it not.
    bool answerFromCache(const UriPtr& uri);
    virtual void reported(const UriPtr& uri) = 0;
    void countLoaded(const UriPtr& uri, std::uint32_t type, const Resource& resource);
    void countFailed(const UriPtr& uri, const std::string& message, std::uint32_t code);
    void complete();

    std::shared_ptr<ICache> _cache;
    bool _completed = false;
    std::uint32_t _filesLoaded = 0, _filesTotal = 0;
};

class ParallelRessourceLoader : public IResourceLoader {
public:
    explicit ParallelRessourceLoader(std::uint32_t batchSize)
        : _batchSize(batchSize) {}
    using IResourceLoader::load;
    void load(std::vector<UriPtr> uris, LoadOptions options = {}) override;
    void cancel() override;
    std::uint32_t inFlight() const { return _inFlight; }

private:
    // Options are stored per address, so one queue can hold addresses with different caches or
    // adapters.
    struct Entry {
        UriPtr uri;
        LoadOptions options;
    };
    void startBatch();
    void reported(const UriPtr& uri) override;

    std::uint32_t _batchSize;
    std::deque<Entry> _queue;
    std::uint32_t _inFlight = 0;
    // Keyed by the identity of the Uri object, not its text: two objects with the same address are
    // two entries. The key owns nothing, so the Uri must be kept alive elsewhere, while the value
    // keeps the protocol alive.
    std::map<const Uri*, std::shared_ptr<IProtocol>> _running;
};

class SingleRessourceLoader : public IResourceLoader {
public:
    using IResourceLoader::load;
    void load(std::vector<UriPtr> uris, LoadOptions options = {}) override;
    void cancel() override;

private:
    void reported(const UriPtr& uri) override;
    UriPtr _uri;
    // One slot and no queue, so this loader has room for one running load.
    std::shared_ptr<IProtocol> _protocol;
};

namespace ResourceLoaderFactory {
// Returns shared ownership, which the loaders' shared_from_this depends on.
std::shared_ptr<IResourceLoader> getLoader(ResourceLoaderType kind);
}

} // namespace brellum::framework
