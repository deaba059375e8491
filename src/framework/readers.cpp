#include "framework/readers.h"

#include "framework/resources.h"

#include <stdexcept>
#include <zip.h>

namespace brellum::framework {

namespace {
std::uint32_t readU32(std::string_view b, std::size_t at) {
    return (static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) << 24) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 16) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 8) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3]));
}

std::int32_t readI32(std::string_view b, std::size_t at) {
    return static_cast<std::int32_t>(
        (static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) << 24) |
        (static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 16) |
        (static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 8) |
        static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])));
}

} // namespace

std::optional<AnbHeader> readAnbHeader(std::string_view b, std::uint32_t& errorCode, std::string& errorMsg) {
    errorCode = ResourceErrorCode::ANB_MALFORMED_LIBRARY;
    errorMsg = "Malformated library file (end of file).";
    if (b.empty()) return std::nullopt;
    if (static_cast<unsigned char>(b[0]) != 0x4C) {
        errorMsg = "Malformated library file (wrong header).";
        return std::nullopt;
    }
    if (b.size() < 10) return std::nullopt;
    AnbHeader header;
    header.frameRate = readU32(b, 2);
    const std::uint32_t count = readU32(b, 6);
    // Each name takes at least its two length bytes: a count the file cannot hold fails before
    // anything is reserved for it.
    if (count > (b.size() - 10) / 2) return std::nullopt;
    header.names.reserve(count);
    std::size_t at = 10;
    for (std::uint32_t i = 0; i < count; ++i) {
        if (b.size() - at < 2) return std::nullopt;
        const std::size_t length =
            (static_cast<unsigned char>(b[at]) << 8) | static_cast<unsigned char>(b[at + 1]);
        at += 2;
        if (b.size() - at < length) return std::nullopt;
        header.names.emplace_back(b.substr(at, length));
        at += length;
    }
    header.codeStart = at;
    return header;
}

struct ZipArchive::Impl {
    Bytes bytes;
    zip_t* archive = nullptr;
    ~Impl() {
        if (archive) zip_discard(archive);
    }
};

ZipArchive::~ZipArchive() = default;

std::shared_ptr<ZipArchive> ZipArchive::open(Bytes bytes) {
    std::shared_ptr<ZipArchive> made(new ZipArchive());
    made->_impl = std::make_unique<Impl>();
    made->_impl->bytes = bytes;
    // Even an archive without entries holds its 22-byte end record; libzip would take less as new.
    if (bytes->size() < 22)
        throw std::runtime_error("not a zip archive: " + std::to_string(bytes->size()) + " bytes");
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(bytes->data(), bytes->size(), 0, &error);
    if (!source) {
        zip_error_fini(&error);
        throw std::runtime_error("not a zip archive");
    }
    made->_impl->archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!made->_impl->archive) {
        zip_source_free(source);
        const std::string text = zip_error_strerror(&error);
        zip_error_fini(&error);
        throw std::runtime_error("corrupt zip archive: " + text);
    }
    zip_error_fini(&error);
    const zip_int64_t count = zip_get_num_entries(made->_impl->archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* name = zip_get_name(made->_impl->archive, static_cast<zip_uint64_t>(i), 0);
        if (!name) throw std::runtime_error("corrupt zip archive: an entry has no name");
        made->_names.emplace_back(name);
    }
    return made;
}

bool ZipArchive::fileExists(const std::string& name) const {
    for (const auto& listed : _names)
        if (listed == name) return true;
    return false;
}

std::string ZipArchive::getFileDatas(const std::string& name) const {
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat(_impl->archive, name.c_str(), ZIP_FL_ENC_RAW, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE))
        throw std::runtime_error("no entry " + name + " in the zip archive");
    if (stat.size > MAX_ENTRY_SIZE) throw std::runtime_error("zip entry " + name + " is too large");
    zip_file_t* file = zip_fopen(_impl->archive, name.c_str(), ZIP_FL_ENC_RAW);
    if (!file) throw std::runtime_error("cannot open zip entry " + name);
    std::string data(static_cast<std::size_t>(stat.size), '\0');
    const zip_int64_t read = zip_fread(file, data.data(), data.size());
    char extra;
    const bool more = read >= 0 && zip_fread(file, &extra, 1) > 0;
    zip_fclose(file);
    if (read < 0 || static_cast<zip_uint64_t>(read) != stat.size || more)
        throw std::runtime_error("corrupt zip entry " + name);
    return data;
}

std::optional<PakIndex> readPakIndex(std::string_view b, std::string& error) {
    if (b.size() < 4) {
        error = "the container is shorter than its header";
        return std::nullopt;
    }
    const std::int32_t indexOffset = readI32(b, 0);
    if (indexOffset < 4 || static_cast<std::size_t>(indexOffset) > b.size()) {
        error = "the container's index lies outside the file";
        return std::nullopt;
    }
    PakIndex index;
    std::size_t at = static_cast<std::size_t>(indexOffset);
    while (at < b.size()) {
        if (b.size() - at < 2) {
            error = "the container's index is cut short";
            return std::nullopt;
        }
        const std::size_t nameLength =
            (static_cast<unsigned char>(b[at]) << 8) | static_cast<unsigned char>(b[at + 1]);
        at += 2;
        if (b.size() - at < nameLength + 8) {
            error = "the container's index is cut short";
            return std::nullopt;
        }
        std::string name(b.substr(at, nameLength));
        at += nameLength;
        const std::int32_t offset = readI32(b, at), length = readI32(b, at + 4);
        at += 8;
        if (offset < 0 || length < 0 || static_cast<std::size_t>(offset) > b.size() ||
            static_cast<std::size_t>(length) > b.size() - static_cast<std::size_t>(offset)) {
            error = "the entry " + name + " lies outside the container";
            return std::nullopt;
        }
        index[name] = {static_cast<std::uint32_t>(offset), static_cast<std::uint32_t>(length)};
    }
    return index;
}

} // namespace brellum::framework
