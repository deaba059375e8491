/*
 * Walks a JSON tree depth first and appends one indented line for each object key or array index,
 * then whatever lies beneath it. textOf() supplies the text on a line, while isSecretKey() decides
 * whether the value and its subtree are replaced by the mask.
 */
#include "toolkit/logging/dump.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cctype>

namespace brellum::toolkit::logging {

namespace {

// Arrays are flattened without brackets, so [1,[2,3]] becomes "1,2,3". Objects give only a
// placeholder, as their fields get lines of their own in dump().
std::string textOf(const nlohmann::json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_object()) return "[object Object]";
    if (value.is_array()) {
        std::string joined;
        for (std::size_t i = 0; i < value.size(); ++i)
            joined += (i ? "," : "") + textOf(value[i]);
        return joined;
    }
    return value.dump();
}

void dump(const nlohmann::json& value, int depth, std::string& out) {
    if (value.is_null()) {
        out += "null";
        return;
    }
    const auto line = [&](const std::string& key, const nlohmann::json& child) {
        out.append(static_cast<std::size_t>(depth), '\t');
        out += "[" + key + "] -> ";
        if (LoggingUtils::isSecretKey(key)) {
            // Neither the value nor what lies under it is written.
            out += std::string(LoggingUtils::MASK) + "\n";
            return;
        }
        out += textOf(child) + "\n";
        dump(child, depth + 1, out);
    };
    // Other values match neither branch and add nothing, which ends the recursion.
    if (value.is_object())
        for (const auto& [key, child] : value.items())
            line(key, child);
    else if (value.is_array())
        for (std::size_t i = 0; i < value.size(); ++i)
            line(std::to_string(i), value[i]);
}

} // namespace

std::string LoggingUtils::dumpObject(const nlohmann::json& value) {
    std::string out;
    dump(value, 0, out);
    return out;
}

bool LoggingUtils::isSecretKey(std::string_view key) {
    std::string lower(key);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    static constexpr std::array<std::string_view, 9> words{
        "token", "secret", "password", "passwd", "signature", "session", "auth", "cookie", "credential"};
    // A word may stand anywhere in the key, so "accessToken" matches, and so does "author" through
    // "auth".
    return std::any_of(words.begin(), words.end(),
                       [&](std::string_view word) { return lower.find(word) != std::string::npos; });
}

} // namespace brellum::toolkit::logging
