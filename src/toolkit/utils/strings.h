#pragma once
// Text, time and chance helpers. Texts are UTF-8; lengths that the game limits count UTF-16 units.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace brellum::toolkit {

/// The number of UTF-16 code units the text takes; invalid bytes count one unit each.
std::size_t utf16Length(std::string_view utf8);
/// The longest prefix of whole characters that fits in `units` UTF-16 code units.
std::string utf16Prefix(std::string_view utf8, std::size_t units);

struct StringUtils {
    static std::string setFirstLetterCase(const std::string& text, bool upper);
    /// Leaves a text whose inner part holds a line feed unchanged.
    static std::string trim(const std::string& text);
    /// Escapes &, <, > and both quotes, so the value can stand in markup content or attributes.
    static std::string htmlEscape(std::string_view text);
    static std::string twoDigitsNumber(long long number);
    static std::string getFileName(const std::string& path);
    /// The first line of an error's text, cut to `units` UTF-16 units with an ellipsis: what a
    /// player or a log is shown of a failure never repeats the document that caused it.
    static std::string shortReason(std::string_view text, std::size_t units = 160);
};

struct TimeFormat {
    static constexpr unsigned HOURS = 2, MINUTES = 1, SECONDS = 0;
    /// hh:mm:ss, mm:ss or ss; whole days are dropped, larger units are not carried.
    static std::string timeFromSeconds(double seconds, unsigned format = HOURS);
};
inline double millisecondsToSeconds(double ms) {
    return ms / 1000;
}

/// round(r (faces - 1)) + 1 for r in [0, 1): the end faces are half as likely as the others.
class Dice {
public:
    Dice(int faces, std::function<double()> random)
        : _faces(faces)
        , _random(std::move(random)) {}
    int rollDice() const;

private:
    int _faces;
    std::function<double()> _random;
};

/// The names and values of one enumeration.
class EnumConverter {
public:
    explicit EnumConverter(std::vector<std::pair<std::string, int>> constants)
        : _constants(std::move(constants)) {}
    std::vector<int> values() const;
    bool hasValueFor(std::string_view name) const;
    int getValueFor(std::string_view name) const;
    std::optional<std::string> toString(int value) const;

private:
    std::vector<std::pair<std::string, int>> _constants;
};

} // namespace brellum::toolkit
