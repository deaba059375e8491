#pragma once
// Resource addresses: "protocol://path|subPath". The protocol is letters only ("file" when absent);
// the sub-path names an entry inside the file at the path (a file of an archive). The sum, a CRC-32
// of the normalised text, keys cached results; since two texts can share a sum, a cache hit must
// also compare the normalised text (see loaders.cpp).

#include <any>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace brellum::platform {
class ArtLibraries;
}

namespace brellum::framework {

/// The standard CRC-32 (zlib, PNG), continued over successive buffers.
class CRC32 {
public:
    /// Continues over bytes [start, end) of the buffer; an end of 0 means the buffer's end.
    void update(std::string_view bytes, std::size_t start = 0, std::size_t end = 0);
    std::uint32_t getValue() const { return _value; }
    void reset() { _value = 0; }

private:
    std::uint32_t _value = 0;
};

/// Path functions on text; they never look at the file system.
namespace FileUtils {
/// The text after the last "."; none when there is no ".".
std::optional<std::string> getExtension(std::string_view path);
std::string getFileName(std::string_view path);
std::string getFilePath(std::string_view path);
std::string getFilePathStartName(std::string_view path);
std::string getFileStartName(std::string_view path);
} // namespace FileUtils

class Uri {
public:
    Uri() = default;
    /// Throws ArgumentError when a line break follows the first "|".
    explicit Uri(std::string_view text);

    std::string uri() const { return toString(true); }
    void setUri(std::string_view text);

    const std::string& protocol() const { return _protocol; }
    void setProtocol(std::string value);
    const std::string& path() const { return _path; }
    void setPath(std::string value);
    const std::string& subPath() const { return _subPath; }
    /// Drops one leading "/".
    void setSubPath(std::string value);

    /// The caller's value; it comes back unchanged with the load's events.
    std::any tag;
    /// Resolves references from a loaded art library to others; none by default.
    const platform::ArtLibraries* loaderContext = nullptr;

    std::string fileType() const;
    std::string fileName() const;
    /// The text form with every "\" made "/"; IllegalOperationError for an unknown protocol.
    std::string normalizedUri() const;
    std::string toString(bool withSubPath = true) const;
    /// Lower-case hexadecimal CRC-32 of the length-prefixed normalised text, kept until a part changes.
    std::string toSum() const;

private:
    void parse(std::string_view text);
    std::string _protocol, _path, _subPath;
    mutable std::string _sum;
};

using UriPtr = std::shared_ptr<Uri>;
inline UriPtr makeUri(std::string_view text) {
    return std::make_shared<Uri>(text);
}

} // namespace brellum::framework
