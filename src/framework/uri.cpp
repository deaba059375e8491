#include "framework/uri.h"

#include "framework/errors.h"

#include <array>
#include <cctype>
#include <cstdio>

namespace brellum::framework {

namespace {
const std::array<std::uint32_t, 256>& crcTable() {
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    return table;
}

bool isNormalizable(std::string_view protocol) {
    for (std::string_view known : {"http", "file", "zip", "upd", "mod", "k7r", "pak"})
        if (protocol == known) return true;
    return false;
}
} // namespace

void CRC32::update(std::string_view bytes, std::size_t start, std::size_t end) {
    if (end == 0 || end > bytes.size()) end = bytes.size();
    const auto& table = crcTable();
    std::uint32_t c = ~_value;
    for (std::size_t i = start; i < end; ++i)
        c = table[(c ^ static_cast<unsigned char>(bytes[i])) & 0xFF] ^ (c >> 8);
    _value = ~c;
}

namespace FileUtils {
std::optional<std::string> getExtension(std::string_view path) {
    const auto dot = path.rfind('.');
    if (dot == std::string_view::npos) return std::nullopt;
    return std::string(path.substr(dot + 1));
}
std::string getFileName(std::string_view path) {
    const auto slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}
std::string getFilePath(std::string_view path) {
    const auto slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash));
}
std::string getFilePathStartName(std::string_view path) {
    const auto dot = path.rfind('.');
    return dot == std::string_view::npos ? std::string() : std::string(path.substr(0, dot));
}
std::string getFileStartName(std::string_view path) {
    const auto cut = path.find_last_of("/|");
    const std::string_view last = cut == std::string_view::npos ? path : path.substr(cut + 1);
    const auto dot = last.rfind('.');
    return dot == std::string_view::npos ? std::string() : std::string(last.substr(0, dot));
}
} // namespace FileUtils

Uri::Uri(std::string_view text) {
    if (!text.empty()) parse(text);
}

void Uri::setUri(std::string_view text) {
    parse(text);
}

void Uri::parse(std::string_view text) {
    std::string protocol, path, subPath;
    std::string_view rest = text;
    const auto marker = text.find("://");
    if (marker != std::string_view::npos && marker > 0) {
        bool letters = true;
        for (char c : text.substr(0, marker))
            letters =
                letters && std::isalpha(static_cast<unsigned char>(c)) && static_cast<unsigned char>(c) < 128;
        if (letters) {
            protocol = std::string(text.substr(0, marker));
            rest = text.substr(marker + 3);
        }
    }
    const auto bar = rest.find('|');
    path = std::string(rest.substr(0, bar));
    if (bar != std::string_view::npos) {
        std::string_view sub = rest.substr(bar + 1);
        // The line breaks of the address syntax: LF, CR and the Unicode line and paragraph separators.
        const bool lineBreak = sub.find_first_of("\r\n") != std::string_view::npos ||
                               sub.find("\u2028") != std::string_view::npos ||
                               sub.find("\u2029") != std::string_view::npos;
        if (lineBreak) throw ArgumentError("'" + std::string(text) + "' is a misformated URI.");
        if (!sub.empty() && sub.front() == '/') sub.remove_prefix(1);
        subPath = std::string(sub);
    }
    _protocol = protocol.empty() ? "file" : std::move(protocol);
    _path = std::move(path);
    _subPath = std::move(subPath);
    _sum.clear();
}

void Uri::setProtocol(std::string value) {
    _protocol = std::move(value);
    _sum.clear();
}
void Uri::setPath(std::string value) {
    _path = std::move(value);
    _sum.clear();
}
void Uri::setSubPath(std::string value) {
    if (!value.empty() && value.front() == '/') value.erase(0, 1);
    _subPath = std::move(value);
    _sum.clear();
}

std::string Uri::fileType() const {
    const std::string& of = _subPath.empty() ? _path : _subPath;
    const auto dot = of.rfind('.');
    return dot == std::string::npos ? of : of.substr(dot + 1);
}

std::string Uri::fileName() const {
    return FileUtils::getFileName(_subPath.empty() ? _path : _subPath);
}

std::string Uri::toString(bool withSubPath) const {
    std::string text = _protocol + "://" + _path;
    if (withSubPath && !_subPath.empty()) text += "|" + _subPath;
    return text;
}

std::string Uri::normalizedUri() const {
    if (!isNormalizable(_protocol))
        throw IllegalOperationError("Unsupported protocol " + _protocol + " for normalization.");
    std::string text = toString(true);
    for (char& c : text)
        if (c == '\\') c = '/';
    return text;
}

std::string Uri::toSum() const {
    if (!_sum.empty()) return _sum;
    const std::string text = normalizedUri();
    if (text.size() > 65535) throw RangeError("The address is too long to be summed: " + text.substr(0, 80));
    std::string bytes;
    bytes.push_back(static_cast<char>(text.size() >> 8));
    bytes.push_back(static_cast<char>(text.size() & 0xFF));
    bytes += text;
    CRC32 crc;
    crc.update(bytes);
    char hex[9];
    std::snprintf(hex, sizeof hex, "%x", crc.getValue());
    _sum = hex;
    return _sum;
}

} // namespace brellum::framework
