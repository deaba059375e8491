#pragma once
// Protocols fetch what an address names and hand it to a format adapter. "file" joins concurrent
// loads of one file into one fetch; "http" fetches remotely; "zip" downloads an archive once for
// every waiting request and serves each its entry; "pak" reads an entry of a local container
// through the file layer; "upd" is not provided. Every failure is one report to the observer.

#include "framework/adapters.h"
#include "framework/cache.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace brellum::framework {

class IProtocol {
public:
    virtual ~IProtocol() = default;
    virtual void load(const UriPtr& uri, ObserverRef observer, bool dispatchProgress,
                      std::shared_ptr<ICache> cache, std::optional<AdapterKind> forcedAdapter,
                      bool singleFile) = 0;
    virtual void cancel() {}
    /// Stops using the protocol; a fetch already started may still report.
    virtual void free() = 0;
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

} // namespace brellum::framework
