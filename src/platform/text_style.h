#pragma once
// Style sheets of text fields: selectors for elements ("p", "a", "a:hover"), classes (".title")
// and the properties color, font-family, font-size, font-weight, font-style, text-decoration,
// text-align, letter-spacing and leading.

#include "platform/text_format.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace brellum::platform {

class StyleSheet {
public:
    /// Reads rules "selector, selector { name: value; ... }"; an unknown property or a rule that
    /// does not read is skipped, so a bad rule never hides the good ones.
    static StyleSheet parse(std::string_view css);

    void setStyle(const std::string& selector, TextFormat format) { _styles[lower(selector)] = format; }
    /// The style of a selector, or nothing.
    std::optional<TextFormat> style(std::string_view selector) const;
    bool empty() const { return _styles.empty(); }

private:
    static std::string lower(std::string_view text);
    std::map<std::string, TextFormat, std::less<>> _styles;
};

} // namespace brellum::platform
