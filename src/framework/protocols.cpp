#include "framework/protocols.h"

#include "framework/errors.h"
#include "framework/logger.h"
#include "platform/io.h"

#include <fstream>
#include <map>
#include <sstream>
#include <vector>

namespace brellum::framework {

namespace {

std::shared_ptr<IAdapter> adapterFor(const Uri& uri, std::optional<AdapterKind> forced) {
    return forced ? AdapterFactory::make(*forced) : AdapterFactory::getAdapter(uri);
}

/// The file protocol's shared tables: one fetch per normalised text, reported to every waiting
/// observer in request order; a single-file load gets its own fetch.
class FileRelay : public IResourceObserver, public std::enable_shared_from_this<FileRelay> {
public:
    static const std::shared_ptr<FileRelay>& instance() {
        static const auto relay = std::make_shared<FileRelay>();
        return relay;
    }

    void request(const UriPtr& uri, ObserverRef observer, bool progress, std::optional<AdapterKind> forced,
                 bool singleFile) {
        if (singleFile) {
            _single[uri.get()] = observer;
            start(uri, progress, forced);
            return;
        }
        const std::string key = uri->normalizedUri();
        if (auto it = _waiting.find(key); it != _waiting.end()) {
            it->second.push_back(std::move(observer));
            return;
        }
        _waiting[key].push_back(std::move(observer));
        start(uri, progress, forced);
    }

    void onLoaded(const UriPtr& uri, std::uint32_t type, const Resource& resource) override {
        for (auto& observer : takeObservers(uri))
            if (auto o = observer.lock()) o->onLoaded(uri, type, resource);
    }
    void onFailed(const UriPtr& uri, const std::string& message, std::uint32_t code) override {
        for (auto& observer : takeObservers(uri))
            if (auto o = observer.lock()) o->onFailed(uri, message, code);
    }
    void onProgress(const UriPtr& uri, std::uint64_t loaded, std::uint64_t total) override {
        std::vector<ObserverRef> observers;
        if (auto it = _single.find(uri.get()); it != _single.end())
            observers.push_back(it->second);
        else if (auto w = _waiting.find(uri->normalizedUri()); w != _waiting.end())
            observers = w->second;
        for (auto& observer : observers)
            if (auto o = observer.lock()) o->onProgress(uri, loaded, total);
    }

private:
    void start(const UriPtr& uri, bool progress, std::optional<AdapterKind> forced) {
        auto adapter = adapterFor(*uri, forced);
        _running[uri.get()].push_back(adapter);
        try {
            adapter->loadDirectly(uri, uri->path(), weak_from_this(), progress);
        } catch (const std::exception& error) {
            onFailed(uri, error.what(), ResourceErrorCode::UNKNOWN_ERROR);
        }
    }

    std::vector<ObserverRef> takeObservers(const UriPtr& uri) {
        // The adapter is done; the call reporting through it holds it until the report returns.
        if (auto r = _running.find(uri.get()); r != _running.end() && !r->second.empty()) {
            r->second.erase(r->second.begin());
            if (r->second.empty()) _running.erase(r);
        }
        if (auto it = _single.find(uri.get()); it != _single.end()) {
            std::vector<ObserverRef> one{it->second};
            _single.erase(it);
            return one;
        }
        const auto w = _waiting.find(uri->normalizedUri());
        if (w == _waiting.end()) return {};
        auto observers = std::move(w->second);
        _waiting.erase(w);
        return observers;
    }

    std::map<std::string, std::vector<ObserverRef>> _waiting;
    std::map<const Uri*, ObserverRef> _single;
    std::map<const Uri*, std::vector<std::shared_ptr<IAdapter>>> _running;
};

class FileProtocol : public IProtocol {
public:
    std::string describe() const override { return "FileProtocol"; }
    void load(const UriPtr& uri, ObserverRef observer, bool progress, std::shared_ptr<ICache>,
              std::optional<AdapterKind> forced, bool singleFile) override {
        FileRelay::instance()->request(uri, std::move(observer), progress, forced, singleFile);
    }
    void release() override {}
};

class HttpProtocol : public IProtocol {
public:
    std::string describe() const override { return "HttpProtocol"; }
    void load(const UriPtr& uri, ObserverRef observer, bool progress, std::shared_ptr<ICache>,
              std::optional<AdapterKind> forced, bool) override {
        _adapter = adapterFor(*uri, forced);
        _adapter->loadDirectly(uri, uri->protocol() + "://" + uri->path(), std::move(observer), progress);
    }
    void cancel() override { release(); }
    void release() override {
        if (_adapter) _adapter->free();
        _adapter.reset();
    }

private:
    std::shared_ptr<IAdapter> _adapter;
};

class UpdaterProtocol : public IProtocol {
public:
    std::string describe() const override { return "UpdaterProtocol"; }
    void load(const UriPtr&, ObserverRef, bool, std::shared_ptr<ICache>, std::optional<AdapterKind>,
              bool) override {
        throw IllegalOperationError("Unimplemented stub.");
    }
    void release() override {}
};

std::shared_ptr<const FileLayer>& currentFileLayer() {
    struct NoFiles : FileLayer {
        std::optional<std::string> read(const std::string&) const override { return std::nullopt; }
    };
    static std::shared_ptr<const FileLayer> layer = std::make_shared<NoFiles>();
    return layer;
}

/// An opened container: its bytes and the index from entry name to (offset, length).
struct PakContainer {
    std::string bytes;
    PakIndex index;
};

std::map<std::string, std::shared_ptr<const PakContainer>>& pakContainers() {
    static std::map<std::string, std::shared_ptr<const PakContainer>> containers;
    return containers;
}

std::shared_ptr<const PakContainer> parsePak(std::string bytes, std::string& error) {
    auto index = readPakIndex(bytes, error);
    if (!index) return nullptr;
    auto pak = std::make_shared<PakContainer>();
    pak->bytes = std::move(bytes);
    pak->index = std::move(*index);
    return pak;
}

class PakProtocol : public IProtocol {
public:
    std::string describe() const override { return "PakProtocol"; }
    void load(const UriPtr& uri, ObserverRef observer, bool progress, std::shared_ptr<ICache>,
              std::optional<AdapterKind> forced, bool) override {
        auto o = observer.lock();
        auto& containers = pakContainers();
        auto it = containers.find(uri->path());
        if (it == containers.end()) {
            auto bytes = fileLayer().read(toFile(uri->path()));
            if (!bytes) {
                if (o) o->onFailed(uri, "Unable to find container.", ResourceErrorCode::PAK_NOT_FOUND);
                return;
            }
            std::string error;
            auto pak = parsePak(std::move(*bytes), error);
            if (!pak) {
                if (o)
                    o->onFailed(uri, "Corrupt container: " + error + ".", ResourceErrorCode::PAK_NOT_FOUND);
                return;
            }
            it = containers.emplace(uri->path(), std::move(pak)).first;
        }
        const auto entry = it->second->index.find(uri->subPath());
        if (entry == it->second->index.end()) {
            if (o)
                o->onFailed(uri, "Unable to find the file in the container.",
                            ResourceErrorCode::FILE_NOT_FOUND_IN_PAK);
            return;
        }
        auto data = std::make_shared<const std::string>(
            it->second->bytes.substr(entry->second.first, entry->second.second));
        try {
            _adapter = adapterFor(*uri, forced);
            _adapter->loadFromData(uri, std::move(data), std::move(observer), progress);
        } catch (const std::exception&) {
            if (o)
                o->onFailed(uri, "Can't load byte array from this adapter.",
                            ResourceErrorCode::INCOMPATIBLE_ADAPTER);
        }
    }
    void cancel() override { release(); }
    void release() override {
        if (_adapter) _adapter->free();
        _adapter.reset();
    }

private:
    std::shared_ptr<IAdapter> _adapter;
};

class ZipProtocol;

/// One archive download with the requests waiting for it, in request order.
struct ZipDownload {
    ZipLoader loader;
    std::vector<std::weak_ptr<ZipProtocol>> waiting;
    std::shared_ptr<ICache> cache;
};

std::map<std::string, std::shared_ptr<ZipDownload>>& zipDownloads() {
    static std::map<std::string, std::shared_ptr<ZipDownload>> downloads;
    return downloads;
}

class ZipProtocol : public IProtocol, public std::enable_shared_from_this<ZipProtocol> {
public:
    std::string describe() const override { return "ZipProtocol"; }
    void load(const UriPtr& uri, ObserverRef observer, bool progress, std::shared_ptr<ICache> cache,
              std::optional<AdapterKind> forced, bool) override {
        if (_waiting)
            throw IllegalOperationError("A ZipProtocol can't handle more than one operation at a time.");
        _uri = uri;
        _observer = std::move(observer);
        _progress = progress;
        _forced = forced;
        const std::string key = "RES_ZIP_" + uri->path();
        if (cache && cache->contains(key)) {
            if (auto cached = cache->peek(key))
                if (auto* archive = std::any_cast<std::shared_ptr<ZipArchive>>(&*cached)) {
                    serve(*archive);
                    return;
                }
        }
        _waiting = true;
        auto& downloads = zipDownloads();
        if (auto it = downloads.find(uri->path()); it != downloads.end()) {
            it->second->waiting.push_back(weak_from_this());
            return;
        }
        auto download = std::make_shared<ZipDownload>();
        download->cache = cache;
        download->waiting.push_back(weak_from_this());
        downloads[uri->path()] = download;
        const std::string path = uri->path();
        download->loader.onComplete = [path] { finished(path, {}); };
        download->loader.onIoError = [path](const std::string& error) { finished(path, error); };
        download->loader.load(path);
    }

    void cancel() override { release(); }
    void release() override {
        // A request that leaves is not served when its archive arrives.
        _waiting = false;
        _observer.reset();
        _adapter.reset();
    }

private:
    /// The download of the archive at `path` ended: with its entries, or with the error's text.
    static void finished(const std::string& path, const std::string& error) {
        auto& downloads = zipDownloads();
        const auto it = downloads.find(path);
        if (it == downloads.end()) return;
        const auto download = it->second;
        downloads.erase(it);
        const std::shared_ptr<ZipArchive> archive = error.empty() ? download->loader.archive() : nullptr;
        for (auto& weak : download->waiting) {
            auto request = weak.lock();
            if (!request || !request->_waiting) continue;
            request->_waiting = false;
            if (archive)
                request->serve(archive);
            else if (auto o = request->_observer.lock())
                o->onFailed(request->_uri, "Can't load the ZIP file " + path + ": " + error,
                            ResourceErrorCode::ZIP_NOT_FOUND);
        }
        if (archive && download->cache) download->cache->store("RES_ZIP_" + path, archive);
    }

    void serve(const std::shared_ptr<ZipArchive>& archive) {
        auto o = _observer.lock();
        const std::string& entry = _uri->subPath();
        if (!archive->fileExists(entry)) {
            if (o)
                o->onFailed(_uri, "File " + entry + " cannot be found in the ZIP file " + _uri->path() + ".",
                            ResourceErrorCode::ZIP_FILE_NOT_FOUND_IN_ARCHIVE);
            return;
        }
        std::shared_ptr<const std::string> data;
        try {
            data = std::make_shared<const std::string>(archive->getFileDatas(entry));
        } catch (const std::exception& e) {
            if (o)
                o->onFailed(_uri, "Can't load the ZIP file " + _uri->path() + ": " + e.what(),
                            ResourceErrorCode::ZIP_NOT_FOUND);
            return;
        }
        _adapter = adapterFor(*_uri, _forced);
        _adapter->loadFromData(_uri, std::move(data), _observer, _progress);
    }

    UriPtr _uri;
    ObserverRef _observer;
    bool _progress = false;
    bool _waiting = false;
    std::optional<AdapterKind> _forced;
    std::shared_ptr<IAdapter> _adapter;
};

std::map<std::string, std::function<std::shared_ptr<IProtocol>()>>& customProtocols() {
    static std::map<std::string, std::function<std::shared_ptr<IProtocol>()>> protocols;
    return protocols;
}

} // namespace

std::optional<std::string> LocalFileLayer::read(const std::string& path) const {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream data;
    data << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return std::move(data).str();
}

void setFileLayer(std::shared_ptr<const FileLayer> layer) {
    currentFileLayer() = std::move(layer);
    closePakContainers();
}
const FileLayer& fileLayer() {
    return *currentFileLayer();
}
void closePakContainers() {
    pakContainers().clear();
}

std::string toFile(const std::string& path) {
    const bool absolute =
        path.starts_with("\\\\") || (path.size() > 1 && path[1] == ':') || path.starts_with("/");
    if (absolute) return path;
    const std::string directory = fileLayer().applicationDirectory();
    return directory.empty() ? path : directory + "/" + path;
}

ZipLoader::ZipLoader(std::optional<std::string> request, std::any data)
    : extraData(std::move(data)) {
    if (request) load(*request);
}

void ZipLoader::load(const std::string& request) {
    _archive.reset();
    _name = "ZIP_" + request;
    _download = platform::loadBytes(request, [this](platform::LoadResult result) {
        std::string error = result.ok ? std::string() : result.error;
        if (result.ok) {
            try {
                _archive = ZipArchive::open(std::make_shared<const std::string>(std::move(result.data)));
            } catch (const std::exception& e) {
                error = e.what();
            }
        }
        if (!_archive && error.empty()) error = "no archive";
        if (_archive) {
            if (onComplete) onComplete();
        } else if (onIoError) {
            onIoError(error);
        }
    });
    url = request;
}

const std::vector<std::string>& ZipLoader::getFilesList() const {
    static const std::vector<std::string> none;
    return _archive ? _archive->getFilesList() : none;
}

bool ZipLoader::fileExists(const std::string& name) const {
    return _archive && _archive->fileExists(name);
}

std::string ZipLoader::getFileDatas(const std::string& name) const {
    if (!_archive) throw std::runtime_error("no entry " + name + " in " + url);
    return _archive->getFileDatas(name);
}

void IProtocol::free() {
    release();
    Log::debugTrace("Protocol " + describe() + " freed.");
}

namespace ProtocolFactory {

std::shared_ptr<IProtocol> getProtocol(const Uri& uri) {
    const std::string& name = uri.protocol();
    if (name == "file") return std::make_shared<FileProtocol>();
    if (name == "http") return std::make_shared<HttpProtocol>();
    if (name == "zip") return std::make_shared<ZipProtocol>();
    if (name == "upd") return std::make_shared<UpdaterProtocol>();
    if (name == "pak" || name == "k7r") return std::make_shared<PakProtocol>();
    if (const auto it = customProtocols().find(name); it != customProtocols().end()) {
        auto made = it->second();
        if (!made)
            throw ResourceError("Registered custom protocol for extension " + name +
                                " isn't an IProtocol class.");
        return made;
    }
    throw ArgumentError("Unknown protocol '" + name + "' in the URI '" + uri.toString() + "'.");
}

void addProtocol(const std::string& name, std::function<std::shared_ptr<IProtocol>()> maker) {
    customProtocols()[name] = std::move(maker);
}
void removeProtocol(const std::string& name) {
    customProtocols().erase(name);
}

} // namespace ProtocolFactory

} // namespace brellum::framework
