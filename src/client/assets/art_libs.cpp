/*
 * Loads queues of art libraries and makes their classes available by address and class name. The
 * queue loader sets loaded libraries aside until the serial loader completes, then hands them to
 * the registry and raises one group notice. The registry builds instances from its records. The
 * decorator stands between a queue and its listeners: it repeats the group notices and turns each
 * library failure into a closed connection and a message box.
 */
#include "client/assets/art_libs.h"

#include "client/i18n/translator.h"
#include "client/network/channel_events.h"
#include "client/shell/configs_loader.h"
#include "client/shell/message_box.h"
#include "framework/logger.h"
#include "platform/diagnostics.h"
#include "platform/loop.h"
#include "toolkit/utils/strings.h"

namespace brellum::client::assets {

namespace {
framework::Logger& log() {
    static framework::Logger& logger =
        framework::Log::getLogger("com.zizivazadadir.nexplay.utils.load::ArtLibQueueLoader");
    return logger;
}
} // namespace

std::string ArtLibUrl::toString() const {
    return "ArtLibUrl{_url:\"" + url +
           "\", _ownApplicationDomain:" + (ownApplicationDomain ? "true" : "false") + "}";
}

// Made at the first call and kept for the rest of the run. A record counts as shared when its
// domain is this very pointer, which instanciate relies on.
const ArtDomain& sharedDomain() {
    static const ArtDomain domain = std::make_shared<platform::ArtLibraries>();
    return domain;
}

// The record is stored before the notice goes out, so a callback that asks isLoaded or instanciate
// already finds it.
void ArtLibRegistry::registerLibrary(ArtLibDomain record) {
    _records.push_back(std::move(record));
    platform::Event registered("registered");
    _registered.dispatchEvent(registered);
}

platform::Listener ArtLibRegistry::onRegistered(std::function<void()> callback) const {
    return _registered.on("registered", [callback = std::move(callback)](platform::Event&) { callback(); });
}

bool ArtLibRegistry::isLoaded(const std::string& url) const {
    for (const auto& record : _records)
        if (record.artLibUrl == url) return true;
    return false;
}

std::shared_ptr<platform::DisplayObject> ArtLibRegistry::instanciate(const std::string& url,
                                                                     const std::string& className) const {
    for (const auto& record : _records) {
        // The first record of an address decides: when it has no such class, the search ends in
        // null even if a later record of the same address has it.
        if (record.artLibUrl != url) continue;
        if (record.library && record.library->hasSymbol(className)) return record.library->create(className);
        // The shared domain also answers for the other libraries loaded into it.
        if (record.domain == sharedDomain())
            for (const auto& other : _records)
                if (other.domain == sharedDomain() && other.library && other.library->hasSymbol(className))
                    return other.library->create(className);
        platform::reportMissing("symbol", url + " " + className);
        return nullptr;
    }
    platform::reportMissing("symbol", url + " " + className + " (library not loaded)");
    return nullptr;
}

ArtLibQueueLoader::ArtLibQueueLoader(std::shared_ptr<ArtLibRegistry> registry,
                                     std::vector<ArtLibUrl> libraries)
    : _registry(std::move(registry))
    , _libraries(std::move(libraries)) {}

// Two passes: the very same address object first, then an equal normalized address not yet
// answered. If this queue asks for one file at 0 and 2, two notices under another queue's address
// object give 0, then 2, and a third gives none.
std::optional<std::size_t> ArtLibQueueLoader::indexOf(const framework::UriPtr& uri) {
    // Only the addresses this queue asked for: a notice about another queue's load is not ours.
    // One fetch of a file answers every queue waiting on it, under the first one's address.
    std::optional<std::size_t> found;
    for (std::size_t i = 0; i < _uris.size() && !found; ++i)
        if (_uris[i] == uri) found = i;
    for (std::size_t i = 0; i < _uris.size() && !found; ++i)
        if (!_answered[i] && _uris[i]->normalizedUri() == uri->normalizedUri()) found = i;
    if (found) _answered[*found] = true;
    return found;
}

void ArtLibQueueLoader::start() {
    // A queue runs once. An empty one does nothing and so raises no group notice; a caller that
    // waits for one must check first, as AssetsManager::load does.
    if (_started || _libraries.empty()) return;
    _started = true;
    log().debug("Loading URLs : ");
    for (const auto& library : _libraries)
        log().debug("\t" + library.url);

    _loader = framework::ResourceLoaderFactory::getLoader(framework::ResourceLoaderType::SERIAL_LOADER);
    _listeners += _loader->on(framework::ResourceLoadedEvent::LOADED, [this](platform::Event& e) {
        auto& loaded = *e.as<framework::ResourceLoadedEvent>();
        const auto index = indexOf(loaded.uri);
        const auto* library = std::any_cast<std::shared_ptr<platform::ArtLibrary>>(&loaded.resource);
        if (!library || !index) return;
        const auto& asked = _libraries[*index];
        // A domain named by the caller wins over the flag. Without one, the flag's default of true
        // gives the library a new domain of its own.
        ArtDomain domain = asked.domain                 ? asked.domain
                           : asked.ownApplicationDomain ? std::make_shared<platform::ArtLibraries>()
                                                        : sharedDomain();
        // The domain keeps the first library of a name. The record still holds the one just
        // loaded, and instanciate asks that one before the rest of the domain.
        if (!domain->find((*library)->name())) domain->add(*library);
        _loaded.push_back({_libraries[*index].url, domain, *library});
    });
    _listeners += _loader->on(framework::ResourceErrorEvent::ERROR, [this](platform::Event& e) {
        auto& failed = *e.as<framework::ResourceErrorEvent>();
        const auto found = indexOf(failed.uri);
        if (!found) return;
        const auto index = *found;
        // Recorded before it is raised or thrown, so the end of the queue finds the list non-empty
        // and reports the group as failed.
        _failures.emplace_back(failed.errorMsg, _libraries[index].url);
        // A failure that nobody hears is raised, so that it reaches the uncaught-error handler.
        if (!hasEventListener(ArtLibQueueLoadErrorEvent::LOAD_ERROR))
            throw shell::LoadingError(failed.errorMsg);
        dispatchEvent(ArtLibQueueLoadErrorEvent(failed.errorMsg, _libraries[index].url));
    });
    _listeners +=
        _loader->on(framework::ResourceLoaderProgressEvent::LOADER_COMPLETE, [this](platform::Event&) {
            // Registered before the group notice below, so a listener can create instances at
            // once.
            for (auto& record : _loaded)
                _registry->registerLibrary(std::move(record));
            _loaded.clear();
            _listeners.clear();
            // The loader is still dispatching this notice, so its last reference must not go here;
            // the scheduler takes it over.
            auto keep = std::move(_loader); // released once this notice returns
            platform::Scheduler::current()->release(keep);
            dispatchEvent(platform::Event(_failures.empty() ? ARTLIB_GROUP_LOADED : ARTLIB_GROUP_FAILED));
        });

    std::vector<framework::UriPtr> uris;
    for (std::size_t i = 0; i < _libraries.size(); ++i) {
        auto uri = framework::makeUri(_libraries[i].url);
        uri->tag = i;
        // The same choice of domain as on arrival, except that a library with a domain of its own
        // gets null: that domain is only made once the library is in.
        uri->loaderContext = _libraries[i].domain                 ? _libraries[i].domain.get()
                             : _libraries[i].ownApplicationDomain ? nullptr
                                                                  : sharedDomain().get();
        uris.push_back(std::move(uri));
    }
    // The addresses and flags are in place before load is called, because indexOf needs them for
    // any notice, even one raised during that call.
    _uris = uris;
    _answered.assign(uris.size(), false);
    _loader->load(uris, {.forcedAdapter = framework::AdapterKind::ARTLIB});
}

void ArtLibQueueLoaderDecorator::setLoader(std::shared_ptr<IArtLibQueueLoader> loader) {
    // Dropping the old listeners first stops a replaced loader's notices from passing through. A
    // loader must be set before start or failures is called, as both go straight to it.
    _listeners.clear();
    _loader = std::move(loader);
    _listeners += _loader->on(ARTLIB_GROUP_LOADED, [this](platform::Event&) {
        dispatchEvent(platform::Event(ARTLIB_GROUP_LOADED));
    });
    _listeners += _loader->on(ARTLIB_GROUP_FAILED, [this](platform::Event&) {
        dispatchEvent(platform::Event(ARTLIB_GROUP_FAILED));
    });
    // This listener also keeps the queue from throwing, since the queue raises a LoadingError only
    // when nobody listens for LOAD_ERROR. The failure is handled here and not passed on as
    // LOAD_ERROR.
    _listeners += _loader->on(ArtLibQueueLoadErrorEvent::LOAD_ERROR, [this](platform::Event& e) {
        auto& failed = *e.as<ArtLibQueueLoadErrorEvent>();
        // A reader's message may quote the whole document: the box keeps one short line of it.
        const std::string text =
            _translator.getText("assets_loading_error", toolkit::StringUtils::getFileName(failed.url)) +
            "\n" + toolkit::StringUtils::shortReason(failed.errorMessage) + "\n" + failed.url;
        log().error(text);
        // Without its art the screen cannot go on: the player goes back to the login screen.
        network::CloseConnectionEvent close;
        _modules.dispatchEvent(close);
        // The box takes markup, so the text is escaped to show file names and error messages as
        // they are.
        _modules.dispatchEvent(
            shell::MessageBoxEvent::infos(platform::escape(text), _translator.getText("ok")));
    });
}

} // namespace brellum::client::assets
