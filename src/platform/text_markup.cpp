/*
 * Turns plain text into markup by escaping it, and fills numbered placeholders in a pattern.
 * Line-wise escaping cuts the text at line feeds and sends each piece through the plain escape, so
 * both share one set of entities. Filling markup hands views of the already escaped values to the
 * plain text filler, which scans once and copies once, and turns its refusal into an exception.
 */
#include "platform/text_markup.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace brellum::platform {

Markup escape(std::string_view plain) {
    std::string out;
    out.reserve(plain.size());
    for (char c : plain) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&#39;";
            break;
        default:
            out += c;
        }
    }
    return Markup(std::move(out));
}

Markup escapeLines(std::string_view plain) {
    std::string out;
    for (std::size_t from = 0;;) {
        const std::size_t feed = plain.find('\n', from);
        std::string_view line = plain.substr(from, feed == std::string_view::npos ? feed : feed - from);
        if (line.ends_with('\r')) line.remove_suffix(1);
        out += escape(line).str();
        if (feed == std::string_view::npos) break;
        // Self-closed because flow markup is read as XML, where a bare br would stay an open
        // element.
        out += "<br/>";
        from = feed + 1;
    }
    return Markup(std::move(out));
}

std::optional<std::string> fillPlaceholders(std::string_view text,
                                            const std::vector<std::string_view>& values) {
    struct Placeholder {
        std::size_t at, length, number;
    };
    std::vector<Placeholder> found;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '$') continue;
        std::size_t j = i + 1;
        while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j])))
            ++j;
        if (j == i + 1) continue;
        // At most nine digits are converted, which keeps std::stoul in range; the stored length
        // still covers the whole digit run, so an unfilled placeholder is copied back complete.
        const std::string digits(text.substr(i + 1, std::min<std::size_t>(j - i - 1, 9)));
        found.push_back({i, j - i, static_cast<std::size_t>(std::stoul(digits))});
        i = j - 1;
    }
    // A placeholder that names no value counts too: "$0 $1" with one value finds two and returns
    // nothing, while "$1 $3" with two values passes and keeps "$3".
    if (found.size() > values.size()) return std::nullopt;
    std::string out;
    std::size_t from = 0;
    for (const auto& p : found) {
        out.append(text, from, p.at - from);
        if (p.number >= 1 && p.number <= values.size())
            out += values[p.number - 1];
        else
            out.append(text, p.at, p.length);
        from = p.at + p.length;
    }
    out.append(text, from, std::string::npos);
    return out;
}

Markup fillMarkup(const Markup& pattern, const std::vector<MarkupValue>& values) {
    std::vector<std::string_view> texts;
    // By reference, since the views point into the strings held by `values`; a copy of `v` would
    // be gone before they are read.
    for (const auto& v : values)
        texts.push_back(v.markup().str());
    auto out = fillPlaceholders(pattern.str(), texts);
    if (!out)
        throw std::invalid_argument("markup pattern \"" + pattern.str() +
                                    "\" has more placeholders than its " + std::to_string(values.size()) +
                                    " values");
    return Markup::trusted(std::move(*out));
}

} // namespace brellum::platform
