/*
 * Parses the text once into a tree, then answers each lookup by walking a key path through it.
 * Scalars pass through getText and a parser, and an unreadable number or boolean is logged before
 * its default is returned. Arrays and maps read the tree directly and throw when the value has the
 * wrong shape.
 */
#include "client/config/json_config.h"

#include "toolkit/logging/logger.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <stdexcept>

namespace brellum::client::config {

// Defined here so that the header needs only a forward declaration and its users do not have to
// include the JSON library.
struct JSONConfig::Doc {
    nlohmann::json root;
    // Goes down one object per name and gives nullptr as soon as a step is missing or is not an
    // object. With {"sound": 5}, the path sound, enabled fails at the second name. An empty path
    // gives the root. The pointer refers into the tree, so it must not outlive the Doc.
    const nlohmann::json* find(const KeyPath& path) const {
        const nlohmann::json* at = &root;
        for (const auto& name : path) {
            if (!at->is_object()) return nullptr;
            auto it = at->find(name);
            if (it == at->end()) return nullptr;
            at = &*it;
        }
        // An explicit null counts as absent, so the default is used without a warning.
        return at->is_null() ? nullptr : at;
    }
};

namespace {
const auto LOGGER =
    toolkit::logging::LoggerFactory::getLogger("com.zizivazadadir.brellum.client.config.JSONConfig");

std::string asText(const nlohmann::json& value) {
    if (value.is_string()) return value.get<std::string>();
    // Strings are returned above because dump would put quotes around them, and "60" would then no
    // longer parse as a number. An object or array becomes its JSON text.
    return value.dump();
}

std::string keyName(const KeyPath& path) {
    std::string name;
    for (const auto& key : path)
        name += (name.empty() ? "" : ".") + key;
    return name;
}

/// A setting that is there but cannot be read is the player's mistake to see: say which one.
template <class T> T unreadable(const KeyPath& path, const char* kind, T def) {
    LOGGER.warn("The setting \"{}\" is not {}; the default is used", keyName(path), kind);
    return def;
}
} // namespace

JSONConfig::JSONConfig(const std::string& text)
    : _doc(std::make_unique<Doc>()) {
    try {
        _doc->root = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        // The library's exceptions do not derive from std::runtime_error, so callers that catch
        // that type would miss them without this conversion.
        throw std::runtime_error(e.what());
    }
}

// Defaulted here, where Doc is complete, because unique_ptr cannot delete an incomplete type.
JSONConfig::~JSONConfig() = default;

bool JSONConfig::has(const KeyPath& path) const {
    return _doc->find(path) != nullptr;
}

std::optional<std::string> JSONConfig::getText(const KeyPath& path) const {
    const auto* v = _doc->find(path);
    if (!v) return std::nullopt;
    return asText(*v);
}

std::string JSONConfig::getString(const KeyPath& path, std::string def) const {
    auto text = getText(path);
    // A present but empty string is returned as it is and does not trigger the default.
    return text ? *text : std::move(def);
}

double JSONConfig::getNumber(const KeyPath& path, double def) const {
    auto text = getText(path);
    if (!text) return def;
    if (auto value = parseLeadingNumber(*text)) return *value;
    return unreadable(path, "a number", def);
}

int JSONConfig::getInt(const KeyPath& path, int def) const {
    auto text = getText(path);
    if (!text) return def;
    // Reading stops at the first character that does not fit, so 2.9 gives 2 and "60px" gives 60,
    // both without a warning.
    if (auto value = parseLeadingInt(*text)) return *value;
    return unreadable(path, "a whole number", def);
}

bool JSONConfig::getBoolean(const KeyPath& path, bool def) const {
    auto text = getText(path);
    if (!text) return def;
    std::string lower = *text;
    // The lambda takes unsigned char because passing a negative char to tolower is undefined. The
    // whole text must match afterwards, so 1 or "true " falls through to the warning.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    if (lower == "true") return true;
    if (lower == "false") return false;
    return unreadable(path, "true or false", def);
}

std::vector<std::string> JSONConfig::getStringArray(const KeyPath& path, std::vector<std::string> def) const {
    const auto* v = _doc->find(path);
    if (!v) return def;
    if (!v->is_array()) throw std::runtime_error("JSon value must be an Array to be parsed as an Array.");
    std::vector<std::string> out;
    for (const auto& element : *v)
        out.push_back(asText(element));
    return out;
}

std::optional<BooleanMap> JSONConfig::getBooleanMap(const KeyPath& path) const {
    const auto* v = _doc->find(path);
    if (!v) return std::nullopt;
    if (!v->is_array()) throw std::runtime_error("JSon value must be an Array to be parsed as a List.");
    BooleanMap out;
    for (const auto& element : *v) {
        // Elements that are not objects are skipped silently, whereas a bad value inside an object
        // throws.
        if (!element.is_object()) continue;
        for (auto it = element.begin(); it != element.end(); ++it) {
            std::string text = asText(it.value());
            std::transform(text.begin(), text.end(), text.begin(),
                           [](unsigned char c) { return std::tolower(c); });
            if (text != "true" && text != "false")
                throw std::runtime_error("A value defined in the JSon was impossible to parse as a Boolean.");
            // A key repeated in a later element overwrites the value but keeps its first place, so
            // [{"a": true}, {"b": true}, {"a": false}] gives a false, then b true.
            auto found = std::find_if(out.begin(), out.end(), [&](auto& p) { return p.first == it.key(); });
            if (found != out.end())
                found->second = text == "true";
            else
                out.emplace_back(it.key(), text == "true");
        }
    }
    return out;
}

std::optional<int> parseLeadingInt(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    int base = 10;
    // Once the prefix is consumed a hexadecimal digit must follow, so "0x" alone gives nullopt and
    // not 0. " -0x1Fz" gives -31.
    if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    long long value = 0;
    std::size_t digits = 0;
    for (; i < text.size(); ++i, ++digits) {
        const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(text[i])));
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else
            break;
        value = value * base + d;
        // Stopping here keeps value far from overflowing long long however many digits follow. The
        // limit is one above the largest int so that -2147483648 can still get through, and the
        // check after the sign is applied rejects +2147483648.
        if (value > 0x7FFFFFFFLL + 1) return std::nullopt;
    }
    if (digits == 0) return std::nullopt;
    if (negative) value = -value;
    if (value > 0x7FFFFFFFLL || value < -0x80000000LL) return std::nullopt;
    return static_cast<int>(value);
}

std::optional<double> parseLeadingNumber(const std::string& text) {
    // Plain decimals only, the same whatever the user's locale: the C reader would also take
    // "nan", "inf" and hexadecimal, and in some locales stop at the ".".
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    bool negative = false;
    // The sign is taken by hand because from_chars does not accept a leading "+".
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    const auto isDigit = [&](std::size_t at) {
        return at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]));
    };
    // Demands a digit, or a point followed by one, right after the sign. ".5" passes, while
    // "-inf", "--5" and "." are refused before from_chars sees them.
    if (!isDigit(i) && !(i < text.size() && text[i] == '.' && isDigit(i + 1))) return std::nullopt;
    double value = 0;
    // Exponents are accepted and trailing text is ignored, so "1.5e2x" gives 150. "0x10" gives 0
    // here, though parseLeadingInt reads it as 16.
    const auto [end, error] =
        std::from_chars(text.data() + i, text.data() + text.size(), value, std::chars_format::general);
    if (error == std::errc::invalid_argument) return std::nullopt;
    // A magnitude that a double cannot hold, such as "1e999", counts as unreadable, so getNumber
    // falls back to its default.
    if (error == std::errc::result_out_of_range) return std::nullopt;
    return negative ? -value : value;
}

} // namespace brellum::client::config
