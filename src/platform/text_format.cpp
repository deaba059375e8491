/*
 * Reads attribute words, colours and style rules into text formats, and builds and flattens the
 * rich-content model. Unset members make the layering work: the value parsers give nothing for
 * text they cannot read, and merging skips what is unset. A style sheet is read in one pass into a
 * map keyed by trimmed, lowercased selectors, and lookups put their argument through the same
 * step. The paragraph builders append runs in call order and return the paragraph, so calls can be
 * chained.
 */
#include "platform/text_format.h"
#include "platform/text_style.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace brellum::platform {

namespace {
std::string lowerCopy(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// The result is a view into the caller's text and must not outlive it. The casts matter because
// std::isspace is undefined for negative values, which a plain char above 0x7F can have.
std::string_view trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

// The whole text must be a number, with at most a "px" right behind it: "12px" and " 12 " give 12,
// while "12pt", "12 px" and an empty text give nothing.
std::optional<double> number(std::string_view text) {
    text = trim(text);
    if (text.size() > 2 && lowerCopy(text.substr(text.size() - 2)) == "px") text.remove_suffix(2);
    double value = 0;
    auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (err != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}
} // namespace

std::optional<TextAlign> textAlignFromName(std::string_view name) {
    const std::string word = lowerCopy(trim(name));
    if (word == "left" || word == "start") return TextAlign::LEFT;
    if (word == "center" || word == "centre") return TextAlign::CENTER;
    if (word == "right" || word == "end") return TextAlign::RIGHT;
    if (word == "justify") return TextAlign::JUSTIFY;
    return std::nullopt;
}

std::string_view textAlignName(TextAlign align) {
    switch (align) {
    case TextAlign::LEFT:
        return "left";
    case TextAlign::CENTER:
        return "center";
    case TextAlign::RIGHT:
        return "right";
    case TextAlign::JUSTIFY:
        return "justify";
    }
    return "left";
}

TextFormat TextFormat::merged(const TextFormat& over) const {
    TextFormat out = *this;
    // What counts is whether a member is set, not its value: bold set to false in `over` switches
    // off a bold that is true here, while an unset bold leaves it on.
    auto take = [](auto& into, const auto& from) {
        if (from) into = from;
    };
    take(out.font, over.font);
    take(out.size, over.size);
    take(out.color, over.color);
    take(out.bold, over.bold);
    take(out.italic, over.italic);
    take(out.underline, over.underline);
    take(out.align, over.align);
    take(out.leading, over.leading);
    take(out.letterSpacing, over.letterSpacing);
    return out;
}

std::optional<std::uint32_t> parseColor(std::string_view text) {
    text = trim(text);
    if (text.starts_with('#'))
        text.remove_prefix(1);
    else if (text.starts_with("0x") || text.starts_with("0X"))
        text.remove_prefix(2);
    else
        return std::nullopt;
    // The length is checked first because from_chars would accept any number of digits that fits;
    // the check after it then rejects a stray character, as in "#12345G".
    if (text.size() != 6 && text.size() != 3) return std::nullopt;
    std::uint32_t value = 0;
    auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    if (err != std::errc() || end != text.data() + text.size()) return std::nullopt;
    // Each digit is doubled by shifting it into both halves of its byte. For "#F80", 0xF00 gives
    // 0xFF0000, 0x080 gives 0x8800 and the last digit gives 0, so the result is 0xFF8800.
    if (text.size() == 3)
        value = ((value & 0xF00) << 12 | (value & 0xF00) << 8) |
                ((value & 0x0F0) << 8 | (value & 0x0F0) << 4) | ((value & 0x00F) << 4 | (value & 0x00F));
    return value;
}

TextParagraph& TextParagraph::addText(std::string plain, TextFormat runFormat) {
    runs.push_back({TextRun::Kind::TEXT, std::move(plain), std::move(runFormat)});
    return *this;
}

TextParagraph& TextParagraph::addBreak() {
    runs.push_back({TextRun::Kind::BREAK});
    return *this;
}

TextParagraph& TextParagraph::addLink(std::shared_ptr<TextLink> link, std::string plain,
                                      TextFormat runFormat) {
    // Appended before `plain` is moved into the run, as it could not be relied on afterwards. A
    // link added in several pieces thus gathers its whole text. The link must not be null.
    link->text += plain;
    TextRun run{TextRun::Kind::TEXT, std::move(plain), std::move(runFormat)};
    run.link = std::move(link);
    runs.push_back(std::move(run));
    return *this;
}

TextParagraph& TextParagraph::addGraphic(std::shared_ptr<DisplayObject> graphic, double width,
                                         double height) {
    TextRun run{TextRun::Kind::GRAPHIC};
    run.graphic = std::move(graphic);
    run.width = width;
    run.height = height;
    runs.push_back(std::move(run));
    return *this;
}

std::string TextParagraph::plainText() const {
    std::string out;
    for (const auto& run : runs) {
        switch (run.kind) {
        case TextRun::Kind::TEXT:
            out += run.text;
            break;
        case TextRun::Kind::BREAK:
            out += '\n';
            break;
        case TextRun::Kind::GRAPHIC:
            // One character but three bytes of UTF-8, so byte offsets in the result are not
            // character counts.
            out += "\xEF\xBF\xBC";
            break;
        }
    }
    return out;
}

std::string RichText::plainText() const {
    std::string out;
    for (std::size_t i = 0; i < paragraphs.size(); ++i) {
        // The line feed goes between paragraphs and not after the last: "a" followed by an empty
        // paragraph gives "a\n", and no paragraphs give an empty text.
        if (i) out += '\n';
        out += paragraphs[i].plainText();
    }
    return out;
}

std::string StyleSheet::lower(std::string_view text) {
    return lowerCopy(trim(text));
}

std::optional<TextFormat> StyleSheet::style(std::string_view selector) const {
    auto found = _styles.find(lower(selector));
    if (found == _styles.end()) return std::nullopt;
    return found->second;
}

// Takes one "selectors { declarations }" block per round. A block without its closing brace ends
// the reading, and the rules read before it are kept.
StyleSheet StyleSheet::parse(std::string_view css) {
    StyleSheet sheet;
    std::size_t at = 0;
    while (at < css.size()) {
        const std::size_t open = css.find('{', at);
        if (open == std::string_view::npos) break;
        const std::size_t close = css.find('}', open);
        if (close == std::string_view::npos) break;
        const std::string_view selectors = css.substr(at, open - at);
        const std::string_view body = css.substr(open + 1, close - open - 1);
        at = close + 1;

        TextFormat format;
        std::size_t from = 0;
        while (from < body.size()) {
            std::size_t end = body.find(';', from);
            if (end == std::string_view::npos) end = body.size();
            const std::string_view declaration = body.substr(from, end - from);
            from = end + 1;
            const std::size_t colon = declaration.find(':');
            // A piece without a colon is skipped, which also covers the blank rest after the last
            // semicolon.
            if (colon == std::string_view::npos) continue;
            const std::string name = lowerCopy(trim(declaration.substr(0, colon)));
            std::string_view value = trim(declaration.substr(colon + 1));
            const std::string word = lowerCopy(value);
            // An unreadable colour, size or alignment leaves its attribute unset, so it inherits.
            // Weight, style and decoration instead become false for any other word, so
            // "font-weight: normal" switches off an inherited bold.
            if (name == "color")
                format.color = parseColor(value);
            else if (name == "font-family") {
                // Keeps the first family of the list, without its quotes: "'Courier New',
                // monospace" gives Courier New.
                std::string family(value.substr(0, value.find(',')));
                family.erase(std::remove(family.begin(), family.end(), '\''), family.end());
                family.erase(std::remove(family.begin(), family.end(), '"'), family.end());
                format.font = std::string(trim(family));
            } else if (name == "font-size")
                format.size = number(value);
            else if (name == "font-weight")
                format.bold = word == "bold" || word == "700" || word == "800" || word == "900";
            else if (name == "font-style")
                format.italic = word == "italic" || word == "oblique";
            else if (name == "text-decoration")
                format.underline = word == "underline";
            else if (name == "text-align")
                format.align = textAlignFromName(value);
            else if (name == "letter-spacing")
                format.letterSpacing = number(value);
            else if (name == "leading")
                format.leading = number(value);
        }
        std::size_t s = 0;
        // The test is <= so that a last round can start right at the end, after a trailing comma,
        // where the empty selector is skipped. With no comma left, `s` moves one past the size and
        // the loop ends.
        while (s <= selectors.size()) {
            std::size_t comma = selectors.find(',', s);
            if (comma == std::string_view::npos) comma = selectors.size();
            const std::string selector = lower(selectors.substr(s, comma - s));
            // A selector met again adds to its earlier rule, and the later one wins attribute by
            // attribute: "a{color:#F00} a{font-size:14}" leaves "a" red and 14 pixels high.
            if (!selector.empty())
                sheet._styles[selector] = sheet.style(selector).value_or(TextFormat{}).merged(format);
            s = comma + 1;
        }
    }
    return sheet;
}

} // namespace brellum::platform
