#pragma once
// Art libraries of a screen: the queue loader loads them one after another, each into a domain of
// its own or into the shared one, and registers them all in the screen's ArtLibRegistry once the
// whole queue is done. A library that fails raises LOAD_ERROR naming its address, and the queue
// goes on; the group is then reported as failed, never as loaded.

#include "framework/loaders.h"
#include "platform/art.h"
#include "platform/events.h"
#include "resolution/scene/clip_registry.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brellum::client::i18n {
struct ITranslator;
}

namespace brellum::client::assets {

struct ArtLibUrl {
    std::string url;
    bool ownApplicationDomain = true;
    /// Where the library goes instead, resolving its references there (the interface's libraries).
    std::shared_ptr<platform::ArtLibraries> domain = nullptr;
    std::string toString() const;
};

/// Libraries whose symbols see one another. A domain of its own holds one library; the shared
/// domain holds every library loaded into it (a name keeps its first definition).
using ArtDomain = std::shared_ptr<platform::ArtLibraries>;
/// The application's shared domain.
const ArtDomain& sharedDomain();

struct ArtLibDomain {
    std::string artLibUrl;
    ArtDomain domain;
    std::shared_ptr<platform::ArtLibrary> library;
};

class ArtLibRegistry : public resolution::IClipRegistry {
public:
    void registerLibrary(ArtLibDomain record);
    bool isLoaded(const std::string& url) const override;
    /// Runs `callback` after each library is registered, for a view that waits for its art.
    [[nodiscard]] platform::Listener onRegistered(std::function<void()> callback) const;
    /// A new instance of the class, looked up in the domain of the address's first record; null
    /// when the address or the class is unknown.
    std::shared_ptr<platform::DisplayObject> instanciate(const std::string& url,
                                                         const std::string& className) const override;

private:
    std::vector<ArtLibDomain> _records;
    mutable platform::EventDispatcher _registered;
};

struct ArtLibQueueLoadErrorEvent : platform::Event {
    ArtLibQueueLoadErrorEvent(std::string errorMessage, std::string url)
        : Event(LOAD_ERROR)
        , errorMessage(std::move(errorMessage))
        , url(std::move(url)) {}
    std::unique_ptr<platform::Event> clone() const override {
        return std::make_unique<ArtLibQueueLoadErrorEvent>(*this);
    }
    static constexpr platform::EventType<ArtLibQueueLoadErrorEvent> LOAD_ERROR{
        "com.zizivazadadir.nexplay.utils.load.ArtLibQueueLoader.LOAD_ERROR"};
    const std::string errorMessage;
    const std::string url;
};

class IArtLibQueueLoader : public platform::EventDispatcher {
public:
    static constexpr platform::EventType<platform::Event> ARTLIB_GROUP_LOADED{
        "com.zizivazadadir.nexplay.utils.load.ArtLibQueueLoader.ARTLIB_GROUP_LOADED"};
    /// Raised instead of ARTLIB_GROUP_LOADED when a library of the group failed; the libraries that
    /// did load are registered all the same.
    static constexpr platform::EventType<platform::Event> ARTLIB_GROUP_FAILED{
        "com.zizivazadadir.nexplay.utils.load.ArtLibQueueLoader.ARTLIB_GROUP_FAILED"};
    virtual void start() = 0;
    /// The addresses that failed, in queue order, with their errors.
    virtual const std::vector<ArtLibQueueLoadErrorEvent>& failures() const = 0;
};

class ArtLibQueueLoader : public IArtLibQueueLoader {
public:
    ArtLibQueueLoader(std::shared_ptr<ArtLibRegistry> registry, std::vector<ArtLibUrl> libraries);
    void start() override;
    const std::vector<ArtLibQueueLoadErrorEvent>& failures() const override { return _failures; }

private:
    std::shared_ptr<ArtLibRegistry> _registry;
    /// The index of the library a load notice answers, marked answered; none if not this queue's.
    std::optional<std::size_t> indexOf(const framework::UriPtr& uri);
    std::vector<ArtLibUrl> _libraries;
    std::vector<framework::UriPtr> _uris;
    std::vector<bool> _answered;
    std::shared_ptr<framework::IResourceLoader> _loader;
    platform::Listeners _listeners;
    std::vector<ArtLibDomain> _loaded;
    std::vector<ArtLibQueueLoadErrorEvent> _failures;
    bool _started = false;
};

/// The client's reaction to a library that fails: one message box naming the file, raised to all
/// modules; the group notices pass through with the decorator as their source.
class ArtLibQueueLoaderDecorator : public IArtLibQueueLoader {
public:
    ArtLibQueueLoaderDecorator(const i18n::ITranslator& translator, platform::EventDispatcher& modules)
        : _translator(translator)
        , _modules(modules) {}
    void setLoader(std::shared_ptr<IArtLibQueueLoader> loader);
    void start() override { _loader->start(); }
    const std::vector<ArtLibQueueLoadErrorEvent>& failures() const override { return _loader->failures(); }

private:
    const i18n::ITranslator& _translator;
    platform::EventDispatcher& _modules;
    std::shared_ptr<IArtLibQueueLoader> _loader;
    platform::Listeners _listeners;
};

} // namespace brellum::client::assets
