#pragma once
// What the loader tests share: a recorder of a loader's events and a protocol that reports only
// when the test says so.

#include "framework/loaders.h"

#include <functional>
#include <string>
#include <vector>

namespace brellum::framework::test {

/// Records every event of a loader as one line: "loaded a.xml", "error a.xml 64", "complete 3/3".
struct Recorder {
    explicit Recorder(IResourceLoader& loader) {
        listeners += loader.on(ResourceLoadedEvent::LOADED, [this](platform::Event& e) {
            auto& loaded = *e.as<ResourceLoadedEvent>();
            uris.push_back(loaded.uri);
            resources.push_back(loaded.resource);
            types.push_back(loaded.resourceType);
            lines.push_back("loaded " + loaded.uri->path() + subPath(*loaded.uri));
            if (onLoaded) onLoaded(loaded);
        });
        listeners += loader.on(ResourceErrorEvent::ERROR, [this](platform::Event& e) {
            auto& failed = *e.as<ResourceErrorEvent>();
            uris.push_back(failed.uri);
            messages.push_back(failed.errorMsg);
            codes.push_back(failed.errorCode);
            lines.push_back("error " + failed.uri->path() + subPath(*failed.uri) + " " +
                            std::to_string(failed.errorCode));
        });
        listeners += loader.on(ResourceLoaderProgressEvent::LOADER_COMPLETE, [this](platform::Event& e) {
            auto& done = *e.as<ResourceLoaderProgressEvent>();
            lines.push_back("complete " + std::to_string(done.filesLoaded) + "/" +
                            std::to_string(done.filesTotal));
        });
    }
    static std::string subPath(const Uri& uri) { return uri.subPath().empty() ? "" : "|" + uri.subPath(); }

    platform::Listeners listeners;
    std::vector<std::string> lines;
    std::vector<std::string> messages;
    std::vector<UriPtr> uris;
    std::vector<Resource> resources;
    std::vector<std::uint32_t> types, codes;
    std::function<void(ResourceLoadedEvent&)> onLoaded;
};

/// Protocol "mod": each load waits in `pending` until the test reports it.
struct ManualProtocols {
    struct Pending {
        UriPtr uri;
        ObserverRef observer;
    };
    ManualProtocols() {
        ProtocolFactory::addProtocol("mod", [this] { return std::make_shared<Manual>(this); });
    }
    ~ManualProtocols() { ProtocolFactory::removeProtocol("mod"); }

    /// Reports the oldest pending load as loaded with its path as the resource.
    void succeed(std::size_t index = 0) {
        auto p = pending.at(index);
        pending.erase(pending.begin() + static_cast<std::ptrdiff_t>(index));
        if (auto o = p.observer.lock()) o->onLoaded(p.uri, ResourceType::RESOURCE_TXT, p.uri->path());
    }

    struct Manual : IProtocol {
        explicit Manual(ManualProtocols* owner)
            : owner(owner) {}
        void load(const UriPtr& uri, ObserverRef observer, bool, std::shared_ptr<ICache>,
                  std::optional<AdapterKind>, bool) override {
            ++owner->fetches;
            owner->pending.push_back({uri, std::move(observer)});
        }
        void release() override {}
        ManualProtocols* owner;
    };

    std::vector<Pending> pending;
    int fetches = 0;
};

} // namespace brellum::framework::test
