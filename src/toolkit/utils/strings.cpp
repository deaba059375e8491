/*
 * Helpers for UTF-8 text, clock times, dice and enumeration names. The two UTF-16 functions walk
 * the text by the same lead-byte rule, so a prefix cut to a limit also measures within it, and
 * error texts are shortened through them. The time formatting builds on the two-digit padding.
 * Nothing here keeps state between calls, except what a caller's random source may hold.
 */
#include "toolkit/utils/strings.h"

#include "platform/text_markup.h"

#include <cctype>
#include <cmath>

namespace brellum::toolkit {

namespace {
/// Byte length of the UTF-8 sequence starting with `lead`, or 1 for an invalid byte.
std::size_t sequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    // Only the lead byte is tested: 0xC3 shifted by 5 is 6, so two bytes. A stray continuation
    // byte such as 0xA9 matches no pattern and counts as one.
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    return 1;
}
} // namespace

std::size_t utf16Length(std::string_view s) {
    std::size_t units = 0;
    for (std::size_t i = 0; i < s.size();) {
        // Capped at the bytes left, so a sequence cut off at the end of the text is not read past
        // it.
        const std::size_t n = std::min(sequenceLength(static_cast<unsigned char>(s[i])), s.size() - i);
        // Four-byte characters need a surrogate pair in UTF-16, all others one unit.
        units += n == 4 ? 2 : 1;
        i += n;
    }
    return units;
}

std::string utf16Prefix(std::string_view s, std::size_t limit) {
    std::size_t units = 0, i = 0;
    while (i < s.size()) {
        const std::size_t n = std::min(sequenceLength(static_cast<unsigned char>(s[i])), s.size() - i);
        const std::size_t u = n == 4 ? 2 : 1;
        // Stops before a pair that would only half fit: a letter followed by an emoji, with limit
        // 2, gives just the letter.
        if (units + u > limit) break;
        units += u;
        i += n;
    }
    return std::string(s.substr(0, i));
}

std::string StringUtils::setFirstLetterCase(const std::string& text, bool upper) {
    if (text.empty()) return text;
    std::string out = text;
    // The cast is needed because std::toupper and std::tolower are undefined for negative char
    // values. Only the first byte is changed.
    out[0] = static_cast<char>(upper ? std::toupper(static_cast<unsigned char>(out[0]))
                                     : std::tolower(static_cast<unsigned char>(out[0])));
    return out;
}

std::string StringUtils::trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return "";
    const auto last = text.find_last_not_of(" \t\r\n");
    const std::string inner = text.substr(first, last - first + 1);
    // Tested after trimming, so outer line feeds do not count: "a\n" becomes "a", but " a\nb "
    // comes back with its spaces.
    if (inner.find('\n') != std::string::npos) return text;
    return inner;
}

std::string StringUtils::htmlEscape(std::string_view text) {
    return platform::escape(text).str();
}

std::string StringUtils::twoDigitsNumber(long long number) {
    std::string s = std::to_string(number);
    // Pads by text length: 7 becomes "07", while 123 and -5 stay as they are.
    return s.size() == 1 ? "0" + s : s;
}

std::string StringUtils::getFileName(const std::string& path) {
    const auto slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string StringUtils::shortReason(std::string_view text, std::size_t units) {
    const auto end = text.find_first_of("\r\n");
    std::string_view line = text.substr(0, end);
    std::string cut = utf16Prefix(line, units);
    const bool more =
        end != std::string_view::npos && text.find_first_not_of(" \t\r\n", end) != std::string_view::npos;
    // The ellipsis comes on top of the limit, so the result can be one unit longer. Blank lines
    // after the first do not cause one: "error\n\n" stays "error".
    if (cut.size() < line.size() || more) cut += "…";
    return cut;
}

std::string TimeFormat::timeFromSeconds(double seconds, unsigned format) {
    // Negative values and NaN both become 0, as std::max keeps its first argument unless the
    // second is greater.
    const long long whole = static_cast<long long>(std::floor(std::max(0.0, seconds)));
    // 90061 seconds, a day and 01:01:01, give 1, 1 and 1.
    const long long s = whole % 60, m = (whole / 60) % 60, h = (whole / 3600) % 24;
    using S = StringUtils;
    if (format >= HOURS)
        return S::twoDigitsNumber(h) + ":" + S::twoDigitsNumber(m) + ":" + S::twoDigitsNumber(s);
    if (format == MINUTES) return S::twoDigitsNumber(m) + ":" + S::twoDigitsNumber(s);
    return S::twoDigitsNumber(s);
}

int Dice::rollDice() const {
    if (_faces <= 1) return 1;
    // With six faces, r below 0.1 gives 1, 0.1 up to 0.3 gives 2, and 0.9 upwards gives 6.
    return static_cast<int>(std::floor(_random() * (_faces - 1) + 0.5)) + 1;
}

std::vector<int> EnumConverter::values() const {
    std::vector<int> out;
    for (const auto& [name, value] : _constants)
        out.push_back(value);
    return out;
}

bool EnumConverter::hasValueFor(std::string_view name) const {
    for (const auto& [n, v] : _constants)
        if (n == name) return true;
    return false;
}

int EnumConverter::getValueFor(std::string_view name) const {
    for (const auto& [n, v] : _constants)
        if (n == name) return v;
    // An unknown name looks the same as a constant of value 0; hasValueFor tells them apart.
    return 0;
}

std::optional<std::string> EnumConverter::toString(int value) const {
    // If several names share a value, the first in the list wins.
    for (const auto& [n, v] : _constants)
        if (v == value) return n;
    return std::nullopt;
}

} // namespace brellum::toolkit
