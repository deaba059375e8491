#pragma once
// Markup has its own type, so that text from a player or a server cannot reach a markup parser by
// mistake: every API that reads markup takes a `Markup`, and the only ways to make one are a
// literal written in the client (`"<b>Go</b>"_markup`), `Markup::trusted` for markup the client
// itself owns (a translated text that is known to hold tags), and `escape` for plain values.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brellum::platform {

class Markup {
public:
    Markup() = default;

    /// Markup that the client wrote itself. Never pass a value that came from outside.
    static Markup trusted(std::string text) { return Markup(std::move(text)); }

    const std::string& str() const { return _text; }
    bool empty() const { return _text.empty(); }

    Markup& operator+=(const Markup& other) {
        _text += other._text;
        return *this;
    }
    friend Markup operator+(Markup a, const Markup& b) { return a += b; }
    friend bool operator==(const Markup&, const Markup&) = default;

private:
    explicit Markup(std::string text)
        : _text(std::move(text)) {}
    friend Markup escape(std::string_view plain);
    friend Markup escapeLines(std::string_view plain);
    std::string _text;
};

inline namespace literals {
inline Markup operator""_markup(const char* text, std::size_t size) {
    return Markup::trusted(std::string(text, size));
}
} // namespace literals

/// The plain text as markup that shows it unchanged: & < > " and ' become entities.
Markup escape(std::string_view plain);

/// The same for flow markup, where white space collapses: each line feed (or CR LF) becomes a
/// line break.
Markup escapeLines(std::string_view plain);

/// The plain text that markup shows, entities decoded and tags removed (for measuring, logs).
std::string plainTextOf(const Markup& markup);

/// One value for a "$N" placeholder of a markup pattern: plain values are escaped where they
/// enter the markup, markup values go in as they are.
class MarkupValue {
public:
    MarkupValue(std::string_view plain)
        : _markup(escape(plain)) {}
    MarkupValue(const std::string& plain)
        : _markup(escape(plain)) {}
    MarkupValue(const char* plain)
        : _markup(escape(plain)) {}
    MarkupValue(Markup markup)
        : _markup(std::move(markup)) {}
    MarkupValue(std::int64_t number)
        : _markup(Markup::trusted(std::to_string(number))) {}
    MarkupValue(int number)
        : _markup(Markup::trusted(std::to_string(number))) {}
    const Markup& markup() const { return _markup; }

private:
    Markup _markup;
};

/// Fills the "$N" placeholders of `text` in one pass: "$1" is `values[0]`, a placeholder may repeat,
/// and a number that designates no value stays as written. Returns nothing when there are more
/// placeholders (repeats counted) than values; the caller says why that is wrong.
std::optional<std::string> fillPlaceholders(std::string_view text,
                                            const std::vector<std::string_view>& values);

/// Fills the "$N" placeholders of a markup pattern in one pass: "$1" is the first value, a
/// placeholder may repeat, and a value that itself holds "$2" is not filled again. Throws
/// std::invalid_argument when there are more placeholders (repeats counted) than values. A
/// number that designates no value stays as written.
Markup fillMarkup(const Markup& pattern, const std::vector<MarkupValue>& values);

} // namespace brellum::platform
