#pragma once
// Readers of the framework's binary formats: the header of an animation library, zip archives and
// pack containers. They read bytes only and check every size a file states before memory is taken.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brellum::framework {

using Bytes = std::shared_ptr<const std::string>;

/// The checked header of an animation library; `codeStart` is where the code part begins.
struct AnbHeader {
    std::uint32_t frameRate = 0;
    std::vector<std::string> names;
    std::size_t codeStart = 0;
};
/// Reads the header; on failure gives the error code and message of the load.
std::optional<AnbHeader> readAnbHeader(std::string_view bytes, std::uint32_t& errorCode,
                                       std::string& errorMsg);

/// A zip archive read from memory. Sizes stated by the archive are checked before memory is taken.
class ZipArchive {
public:
    /// Throws std::runtime_error for bytes that are no zip archive.
    static std::shared_ptr<ZipArchive> open(Bytes bytes);
    ~ZipArchive();
    const std::vector<std::string>& getFilesList() const { return _names; }
    bool fileExists(const std::string& name) const;
    /// The entry's uncompressed bytes; throws std::runtime_error for a missing or corrupt entry.
    std::string getFileDatas(const std::string& name) const;

    static constexpr std::uint64_t MAX_ENTRY_SIZE = 256ull << 20;

private:
    ZipArchive() = default;
    struct Impl;
    std::unique_ptr<Impl> _impl;
    std::vector<std::string> _names;
};

/// A container's index: entry name to (offset, length) of its bytes.
using PakIndex = std::map<std::string, std::pair<std::uint32_t, std::uint32_t>>;
/// Reads the index of a container (big-endian: index offset, entries, then records of name length,
/// name, offset and length). Every record is checked against the container's size; a corrupt or
/// cut container gives none and the reason in `error`.
std::optional<PakIndex> readPakIndex(std::string_view bytes, std::string& error);

} // namespace brellum::framework
