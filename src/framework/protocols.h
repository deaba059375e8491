#pragma once
// Protocols fetch what an address names and hand it to a format adapter. "file" joins concurrent
// loads of one file into one fetch; "http" fetches remotely; "zip" downloads an archive once for
// every waiting request and serves each its entry; "pak" reads an entry of a local container
// through the file layer; "upd" is not provided. Every failure is one report to the observer.

#include "framework/adapters.h"
#include "framework/cache.h"
#include "platform/io.h"

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brellum::framework {

class IProtocol {
public:
    virtual ~IProtocol() = default;
    virtual void load(const UriPtr& uri, ObserverRef observer, bool dispatchProgress,
                      std::shared_ptr<ICache> cache, std::optional<AdapterKind> forcedAdapter,
                      bool singleFile) = 0;
    virtual void cancel() {}
    /// Stops using the protocol through its release step and says so on the debug trace; a fetch
    /// already started may still report.
    void free();
    /// How the debug trace names the protocol.
    virtual std::string describe() const { return "IProtocol"; }

protected:
    /// What the protocol lets go of when it is freed.
    virtual void release() = 0;
};

namespace ProtocolFactory {
/// A new protocol for the address's protocol name, compared exactly; ArgumentError for an unknown one.
std::shared_ptr<IProtocol> getProtocol(const Uri& uri);
void addProtocol(const std::string& name, std::function<std::shared_ptr<IProtocol>()> maker);
void removeProtocol(const std::string& name);
} // namespace ProtocolFactory

/// Local files as the pack protocol sees them. The default layer holds no file at all; a real one
/// can be injected.
class FileLayer {
public:
    virtual ~FileLayer() = default;
    /// The whole file, or none when it does not exist or cannot be read.
    virtual std::optional<std::string> read(const std::string& path) const = 0;
    /// Where relative paths are resolved; empty when unset.
    virtual std::string applicationDirectory() const { return {}; }
};

/// Reads real files under a folder (or absolute paths).
class LocalFileLayer : public FileLayer {
public:
    explicit LocalFileLayer(std::string directory)
        : _directory(std::move(directory)) {}
    std::optional<std::string> read(const std::string& path) const override;
    std::string applicationDirectory() const override { return _directory; }

private:
    std::string _directory;
};

void setFileLayer(std::shared_ptr<const FileLayer> layer);
const FileLayer& fileLayer();
/// The local file of a path: absolute paths stay, others go under the application directory.
std::string toFile(const std::string& path);
/// Forgets the containers read so far (the file layer changed).
void closePakContainers();

/// One downloaded zip archive, cacheable under "ZIP_" and its address. The zip protocol downloads
/// each archive through one; its entries stay readable after `destroy`.
class ZipLoader : public ICachable {
public:
    /// With a request the download starts at once.
    explicit ZipLoader(std::optional<std::string> request = std::nullopt, std::any extraData = {});
    // The download's notice reaches this object: it stays where it was made.
    ZipLoader(const ZipLoader&) = delete;
    ZipLoader& operator=(const ZipLoader&) = delete;

    /// Forgets the entries and downloads the archive at the address.
    void load(const std::string& request);
    const std::vector<std::string>& getFilesList() const;
    bool fileExists(const std::string& name) const;
    /// The entry's uncompressed bytes; throws std::runtime_error for a missing or corrupt entry.
    std::string getFileDatas(const std::string& name) const;
    /// Stops a download in progress; the entries already read stay.
    void destroy() override { _download.cancel(); }
    std::string name() const override { return _name; }
    bool inUse() const override { return used; }
    const std::shared_ptr<ZipArchive>& archive() const { return _archive; }

    std::string url;
    bool used = false;
    std::any extraData;
    /// Raised once the archive's entries are read.
    std::function<void()> onComplete;
    /// Raised with the platform's text when the download fails or its bytes are no archive.
    std::function<void(const std::string&)> onIoError;

private:
    std::string _name;
    std::shared_ptr<ZipArchive> _archive;
    platform::Load _download;
};

} // namespace brellum::framework
