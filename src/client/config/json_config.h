#pragma once
// Settings read from a JSON text with typed lookups along a key path. Every scalar is turned into
// text before it is read, so "true" and true, "60" and 60 read the same; an absent or unreadable
// value gives the default.

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace brellum::client::config {

using KeyPath = std::vector<std::string>;
using BooleanMap = std::vector<std::pair<std::string, bool>>; // in file order, keys unique

class JSONConfig {
public:
    /// Throws std::runtime_error with the reader's message when the text is not JSON.
    explicit JSONConfig(const std::string& text);
    virtual ~JSONConfig();

protected:
    std::optional<std::string> getText(const KeyPath& path) const;
    std::string getString(const KeyPath& path, std::string def) const;
    double getNumber(const KeyPath& path, double def) const;
    int getInt(const KeyPath& path, int def) const;
    bool getBoolean(const KeyPath& path, bool def) const;
    std::vector<std::string> getStringArray(const KeyPath& path, std::vector<std::string> def) const;
    std::optional<BooleanMap> getBooleanMap(const KeyPath& path) const;
    bool has(const KeyPath& path) const;

private:
    struct Doc;
    std::unique_ptr<Doc> _doc;
};

/// Leading white space, an optional sign, then decimal digits or "0x" and hexadecimal digits;
/// stops at the first character that does not fit. Nothing read, or outside 32 bits: nullopt.
std::optional<int> parseLeadingInt(const std::string& text);
/// A decimal number read from the start of the text; nullopt when none can be read.
std::optional<double> parseLeadingNumber(const std::string& text);

} // namespace brellum::client::config
