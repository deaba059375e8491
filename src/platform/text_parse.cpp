/*
 * Parses two markup dialects into rich text, that is, paragraphs made of text, break and graphic
 * runs. Field markup is scanned by hand and tolerates broken input, while flow markup goes through
 * an XML reader and gives no result on an error. Both readers keep a stack whose top entry holds
 * the format and link for the next run, and a flag that tells whether the last paragraph may still
 * take content. A reader object serves a single read, since it moves its result out at the end.
 * Plain text extraction reuses the field reader with its formats ignored.
 */
#include "platform/text_parse.h"

#include <QXmlStreamReader>

#include <algorithm>
#include <cctype>
#include <charconv>

namespace brellum::platform {

namespace {

std::string lower(std::string_view text) {
    std::string out(text);
    // Takes unsigned char because std::tolower is undefined for negative values, which the bytes
    // of UTF-8 text can be where char is signed.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// Reads a leading number and ignores what follows it: "12px" gives 12, "px" gives nothing. A plus
// sign is dropped first because std::from_chars does not accept one; a minus sign stays part of
// the value.
std::optional<double> number(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    if (text.starts_with('+')) text.remove_prefix(1);
    double value = 0;
    auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (err != std::errc() || end == text.data()) return std::nullopt;
    return value;
}

// Zero, surrogates and values past 0x10FFFF become U+FFFD, so the output stays valid UTF-8. For
// example 0xE9 takes the two-byte branch: 0xC0 | 3 and 0x80 | 0x29 give the bytes C3 A9.
void appendUtf8(std::string& out, std::uint32_t cp) {
    if (cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
    if (cp < 0x80)
        out += static_cast<char>(cp);
    else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

/// Reads HTML-like field markup, keeping a stack of open elements with their formats.
class FieldReader {
public:
    FieldReader(const StyleSheet& styles)
        : _styles(styles) {
        // The root entry is never popped, so `_stack.back()` is valid throughout. Likewise the
        // first paragraph exists from the start, and an opening "<p>" takes it over instead of
        // leaving an empty one before it.
        _stack.push_back({"", {}, nullptr});
        _out.paragraphs.emplace_back();
    }

    RichText read(std::string_view text) {
        std::size_t at = 0;
        while (at < text.size()) {
            const std::size_t lt = text.find('<', at);
            addText(text.substr(at, lt == std::string_view::npos ? std::string_view::npos : lt - at));
            if (lt == std::string_view::npos) break;
            if (text.substr(lt, 4) == "<!--") {
                const std::size_t end = text.find("-->", lt + 4);
                // A comment without an end swallows the rest of the text.
                at = end == std::string_view::npos ? text.size() : end + 3;
                continue;
            }
            const std::size_t gt = findTagEnd(text, lt + 1);
            // In "a < b <b>c</b>" the search from the first "<" meets the second one and fails, so
            // only that one character becomes text and scanning resumes right behind it.
            if (gt == std::string_view::npos) { // a lone "<" is text
                addText(text.substr(lt, 1));
                at = lt + 1;
                continue;
            }
            tag(text.substr(lt + 1, gt - lt - 1));
            at = gt + 1;
        }
        // Drops the empty paragraph that a final "<p></p>" leaves behind. A sole paragraph is
        // kept, so the result has at least one even for empty markup.
        if (_out.paragraphs.size() > 1 && _closed && _out.paragraphs.back().runs.empty())
            _out.paragraphs.pop_back();
        return std::move(_out);
    }

private:
    // Each entry holds the complete format and link in force inside its element, not just the
    // changes, so cutting the stack is enough to restore the outer state.
    struct Open {
        std::string name;
        TextFormat format;
        std::shared_ptr<TextLink> link;
    };
    using Attributes = std::vector<std::pair<std::string, std::string>>;

    // Finds the ">" that ends a tag, skipping those inside quoted attribute values. A "<" outside
    // quotes, or the end of the text, means that this was no tag.
    static std::size_t findTagEnd(std::string_view text, std::size_t from) {
        char quote = 0;
        for (std::size_t i = from; i < text.size(); ++i) {
            const char c = text[i];
            if (quote) {
                if (c == quote) quote = 0;
            } else if (c == '"' || c == '\'')
                quote = c;
            else if (c == '>')
                return i;
            else if (c == '<')
                return std::string_view::npos;
        }
        return std::string_view::npos;
    }

    static Attributes attributes(std::string_view body) {
        Attributes out;
        std::size_t i = 0;
        auto skipSpace = [&] {
            while (i < body.size() && std::isspace(static_cast<unsigned char>(body[i])))
                ++i;
        };
        while (true) {
            skipSpace();
            const std::size_t start = i;
            while (i < body.size() && !std::isspace(static_cast<unsigned char>(body[i])) && body[i] != '=' &&
                   body[i] != '/')
                ++i;
            if (i == start) {
                // A character that cannot start a name, such as the slash of a self-closing tag or
                // a stray "=", is stepped over; otherwise the loop would not advance.
                if (i < body.size()) {
                    ++i;
                    continue;
                }
                break;
            }
            std::string name = lower(body.substr(start, i - start));
            skipSpace();
            std::string value;
            if (i < body.size() && body[i] == '=') {
                ++i;
                skipSpace();
                if (i < body.size() && (body[i] == '"' || body[i] == '\'')) {
                    const char quote = body[i++];
                    const std::size_t end = body.find(quote, i);
                    value = std::string(body.substr(i, end - i));
                    i = end == std::string_view::npos ? body.size() : end + 1;
                } else {
                    const std::size_t vstart = i;
                    // An unquoted value runs up to white space, so the slashes of a path stay in
                    // it.
                    while (i < body.size() && !std::isspace(static_cast<unsigned char>(body[i])))
                        ++i;
                    value = std::string(body.substr(vstart, i - vstart));
                }
            }
            // Entities are decoded only after the value has been cut out, so a "&quot;" inside it
            // cannot end it early. A name without "=" gets an empty value.
            out.emplace_back(std::move(name), decodeEntities(value));
        }
        return out;
    }

    // The first of duplicate attributes wins. An attribute present without a value yields an empty
    // string, which differs from an absent one.
    static std::optional<std::string> attribute(const Attributes& all, std::string_view name) {
        for (const auto& [key, value] : all)
            if (key == name) return value;
        return std::nullopt;
    }

    // Merges the element's style over the inherited format, then the class's style over that. The
    // class attribute is looked up whole, as one name behind a dot.
    TextFormat styled(const TextFormat& base, std::string_view element, const Attributes& attrs) const {
        TextFormat format = base;
        if (auto style = _styles.style(element)) format = format.merged(*style);
        if (auto cls = attribute(attrs, "class"))
            if (auto style = _styles.style("." + *cls)) format = format.merged(*style);
        return format;
    }

    // The paragraph that takes the next content. Ending a paragraph only sets `_closed`; the
    // following one is made here when something needs it, so markup that ends after "</p>" gains
    // no empty paragraph from it.
    TextParagraph& paragraph() {
        if (_closed) {
            _out.paragraphs.emplace_back();
            _out.paragraphs.back().format = _paragraphFormat;
            _closed = false;
        }
        return _out.paragraphs.back();
    }

    // Reuses the last paragraph if it is still open and empty, so "<p>" at the start or directly
    // inside another "<p>" adds none. The format is also remembered for paragraphs that later line
    // feeds split off.
    void newParagraph(TextFormat format) {
        if (!_out.paragraphs.back().runs.empty() || _closed) {
            _out.paragraphs.emplace_back();
            _closed = false;
        }
        _out.paragraphs.back().format = format;
        _paragraphFormat = format;
    }

    void addText(std::string_view raw) {
        if (raw.empty()) return;
        // Decoding comes after the tags were split off, so "&lt;b&gt;" shows as text and opens
        // nothing. A line feed written as "&#10;" is decoded before the search below and ends the
        // paragraph like a literal one.
        const std::string text = decodeEntities(raw);
        std::size_t from = 0;
        while (from <= text.size()) {
            std::size_t nl = text.find_first_of("\r\n", from);
            const std::string piece =
                text.substr(from, nl == std::string::npos ? std::string::npos : nl - from);
            if (!piece.empty()) {
                const Open& top = _stack.back();
                TextRun run{TextRun::Kind::TEXT, piece, top.format};
                if (top.link) {
                    run.link = top.link;
                    // The link collects its visible text over all its runs, whatever formats they
                    // have; line feeds are left out.
                    top.link->text += piece;
                }
                paragraph().runs.push_back(std::move(run));
            }
            if (nl == std::string::npos) break;
            // Steps onto the line feed of a CR LF pair so that the two count as one end.
            if (text[nl] == '\r' && nl + 1 < text.size() && text[nl + 1] == '\n') ++nl;
            // A line feed ends the paragraph; right after a paragraph's end it adds nothing.
            if (!piece.empty() || !_closed) paragraph();
            _closed = true;
            from = nl + 1;
        }
    }

    void tag(std::string_view body) {
        const bool closing = body.starts_with('/');
        if (closing) body.remove_prefix(1);
        std::size_t nameEnd = 0;
        while (nameEnd < body.size() && !std::isspace(static_cast<unsigned char>(body[nameEnd])) &&
               body[nameEnd] != '/')
            ++nameEnd;
        const std::string name = lower(body.substr(0, nameEnd));
        const Attributes attrs = attributes(body.substr(nameEnd));
        const bool selfClosing = body.ends_with('/');
        if (closing)
            close(name);
        else
            open(name, attrs, selfClosing);
    }

    void open(const std::string& name, const Attributes& attrs, bool selfClosing) {
        const Open& top = _stack.back();
        // The format and link are copied from the top entry, changed for this element and pushed
        // at the end; the parent's entry stays untouched for when this one closes.
        TextFormat format = top.format;
        std::shared_ptr<TextLink> link = top.link;
        if (name == "br") {
            // Breaks and graphics return before the push, so they need no closing tag and leave
            // nothing on the stack.
            paragraph().addBreak();
            return;
        }
        if (name == "img") {
            graphic(attrs);
            return;
        }
        if (name == "p" || name == "li") {
            format = styled(format, name, attrs);
            // Applied after the styles, so the attribute overrides an alignment that they set.
            if (auto align = attribute(attrs, "align")) format.align = textAlignFromName(*align);
            newParagraph(format);
            if (name == "li") paragraph().addText("\xE2\x80\xA2 ", format);
        } else if (name == "b" || name == "strong") {
            format.bold = true;
        } else if (name == "i" || name == "em") {
            format.italic = true;
        } else if (name == "u") {
            format.underline = true;
        } else if (name == "font") {
            if (auto face = attribute(attrs, "face")) format.font = face->substr(0, face->find(','));
            if (auto size = attribute(attrs, "size")) {
                if (auto value = number(*size)) {
                    // A signed size is relative to the current one, or to 12 when none is set:
                    // "+2" on 12 gives 14 and "-2" gives 10. An unsigned size replaces it, and one
                    // that does not parse changes nothing.
                    const bool relative = !size->empty() && (size->front() == '+' || size->front() == '-');
                    format.size = relative ? format.size.value_or(12) + *value : *value;
                }
            }
            if (auto color = attribute(attrs, "color"))
                if (auto value = parseColor(*color)) format.color = value;
        } else if (name == "a") {
            format = styled(format, "a", attrs);
            // One object is shared by all runs inside the element. An "a" within another puts its
            // own link on top, and the outer one returns when it closes.
            link = std::make_shared<TextLink>(attribute(attrs, "href").value_or(""),
                                              attribute(attrs, "target").value_or(""));
            if (auto hover = _styles.style("a:hover")) link->hoverFormat = hover;
            if (auto active = _styles.style("a:active")) link->activeFormat = active;
        } else if (name == "span" || name == "textformat") {
            format = styled(format, "span", attrs);
        }
        // Unknown elements are pushed too, with the format unchanged, so that their closing tags
        // find their own entry.
        if (!selfClosing) _stack.push_back({name, format, link});
    }

    void close(const std::string& name) {
        // Searches from the innermost element outwards and stops before the root. Everything
        // opened inside the match closes with it: in "<b><i>x</b>y" the "y" is neither bold nor
        // italic. A closing tag without a match is ignored.
        for (std::size_t i = _stack.size(); i-- > 1;) {
            if (_stack[i].name != name) continue;
            _stack.resize(i);
            if (name == "p" || name == "li") {
                paragraph();
                _closed = true;
                // Must follow the cut of the stack: text after the paragraph then takes the format
                // of the surrounding element, not that of the paragraph just closed.
                _paragraphFormat = _stack.back().format;
            }
            return;
        }
    }

    // The source is stored as the run's text, which is what the graphic resolver reads. Missing or
    // unreadable sizes become 0.
    void graphic(const Attributes& attrs) {
        TextRun run{TextRun::Kind::GRAPHIC, attribute(attrs, "src").value_or(""), _stack.back().format};
        run.link = _stack.back().link;
        run.width = number(attribute(attrs, "width").value_or("")).value_or(0);
        run.height = number(attribute(attrs, "height").value_or("")).value_or(0);
        run.hspace = number(attribute(attrs, "hspace").value_or("")).value_or(0);
        paragraph().runs.push_back(std::move(run));
    }

    const StyleSheet& _styles;
    std::vector<Open> _stack;
    RichText _out;
    TextFormat _paragraphFormat;
    bool _closed = false;
};

std::string utf8(const QStringView text) {
    return text.toString().toStdString();
}

/// Reads flow markup with a stack of formats; inline content outside a paragraph gathers into an
/// implicit one.
class FlowReader {
public:
    std::optional<RichText> read(const std::string& text) {
        // The reader works on the bytes of `text` without copying them, so the string must stay
        // alive and unchanged until parsing ends.
        QXmlStreamReader xml(QByteArray::fromRawData(text.data(), static_cast<qsizetype>(text.size())));
        if (!xml.readNextStartElement() || xml.name() != u"flow") return std::nullopt;
        _out.format = format({}, xml.attributes());
        // The root counts as a block, so the search in `current()` always finds one.
        _stack.push_back({_out.format, nullptr, false, true});
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement())
                start(xml);
            else if (xml.isEndElement())
                end(xml.name());
            else if (xml.isCharacters())
                characters(utf8(xml.text()));
        }
        // An error anywhere discards the paragraphs read so far; the caller gets the whole content
        // or nothing.
        if (xml.hasError()) return std::nullopt;
        // Trimming waits until all runs are there, because whether a run ends its line depends on
        // the run after it.
        for (auto& paragraph : _out.paragraphs)
            trimParagraph(paragraph);
        return std::move(_out);
    }

private:
    struct Open {
        TextFormat format;
        std::shared_ptr<TextLink> link;
        bool paragraph;
        bool block = false; // the root, a div or a paragraph
    };

    // Attributes override the inherited format one by one. Weight, style and decoration are set
    // either way, so fontWeight="normal" inside bold text switches bold off, while a number or
    // color that does not parse leaves the inherited value.
    static TextFormat format(TextFormat base, const QXmlStreamAttributes& attrs) {
        auto value = [&](const char* name) -> std::optional<std::string> {
            if (!attrs.hasAttribute(QLatin1String(name))) return std::nullopt;
            return utf8(attrs.value(QLatin1String(name)));
        };
        if (auto v = value("fontFamily")) base.font = *v;
        if (auto v = value("fontSize"))
            if (auto n = number(*v)) base.size = *n;
        if (auto v = value("color"))
            if (auto c = parseColor(*v)) base.color = c;
        if (auto v = value("fontWeight")) base.bold = lower(*v) == "bold";
        if (auto v = value("fontStyle")) base.italic = lower(*v) == "italic";
        if (auto v = value("textDecoration")) base.underline = lower(*v) == "underline";
        if (auto v = value("textAlign")) base.align = textAlignFromName(*v);
        if (auto v = value("leading"))
            if (auto n = number(*v)) base.leading = *n;
        if (auto v = value("letterSpacing"))
            if (auto n = number(*v)) base.letterSpacing = *n;
        return base;
    }

    TextParagraph& current() {
        if (!_inParagraph) {
            // An implicit paragraph takes the format of its block, not of a span it starts in.
            const auto block =
                std::find_if(_stack.rbegin(), _stack.rend(), [](const Open& o) { return o.block; });
            _out.paragraphs.emplace_back();
            _out.paragraphs.back().format = block->format;
            _inParagraph = true;
        }
        return _out.paragraphs.back();
    }

    void start(QXmlStreamReader& xml) {
        const auto name = xml.name();
        const auto attrs = xml.attributes();
        // This reference is valid only until the next push, which may move the stack's storage.
        // Each branch builds its new entry from it first and does not use it afterwards.
        const Open& top = _stack.back();
        if (name == u"br") {
            current().addBreak();
        } else if (name == u"img") {
            TextRun run{TextRun::Kind::GRAPHIC, utf8(attrs.value(QLatin1String("source"))), top.format};
            run.link = top.link;
            run.width = number(utf8(attrs.value(QLatin1String("width")))).value_or(0);
            run.height = number(utf8(attrs.value(QLatin1String("height")))).value_or(0);
            current().runs.push_back(std::move(run));
        } else if (name == u"tab") {
            current().addText("\t", top.format);
        } else if (name == u"p") {
            _inParagraph = false;
            // The link is not inherited here or by a div: text inside them belongs to a link only
            // if an "a" is opened within.
            _stack.push_back({format(top.format, attrs), nullptr, true, true});
            _out.paragraphs.emplace_back();
            _out.paragraphs.back().format = _stack.back().format;
            _inParagraph = true;
            return;
        } else if (name == u"div") {
            // A div makes no paragraph itself; it only ends the current one, so content that
            // follows gathers in a new one with the div's format.
            _inParagraph = false;
            _stack.push_back({format(top.format, attrs), nullptr, false, true});
            return;
        } else if (name == u"a") {
            auto link = std::make_shared<TextLink>(utf8(attrs.value(QLatin1String("href"))),
                                                   utf8(attrs.value(QLatin1String("target"))));
            _stack.push_back(Open{format(top.format, attrs), link, false});
            return;
        } else {
            // span and unknown; b, i and u are short for their span
            TextFormat styled = format(top.format, attrs);
            if (name == u"b" || name == u"strong") styled.bold = true;
            if (name == u"i" || name == u"em") styled.italic = true;
            if (name == u"u") styled.underline = true;
            _stack.push_back({styled, top.link, false});
            return;
        }
        // The XML reader reports an end for "<br/>" as well, so these elements need an entry too.
        // Every start pushes exactly one, which keeps `end()` in step.
        _stack.push_back({top.format, top.link, false}); // empty elements close at once
    }

    void end(QStringView name) {
        // The root's own end tag arrives with one entry left and pops nothing. Ending a paragraph
        // or a div also ends the current paragraph, so later loose text starts an implicit one.
        if (_stack.size() > 1) {
            const bool paragraph = _stack.back().paragraph;
            _stack.pop_back();
            if (paragraph || name == u"div") _inParagraph = false;
        }
    }

    // Turns each stretch of white space into one space: "a \n  b" becomes "a b". A no-break space
    // is not among the characters tested and stays as it is.
    void characters(std::string text) {
        std::string collapsed;
        bool space = false;
        for (char c : text) {
            if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
                space = true;
                continue;
            }
            if (space) collapsed += ' ';
            space = false;
            collapsed += c;
        }
        if (space) collapsed += ' ';
        // White space between blocks, such as the indentation of the markup, must not start an
        // implicit paragraph. Inside a paragraph a single space is kept, since it may separate two
        // spans.
        if (collapsed.empty() || (collapsed == " " && !_inParagraph)) return;
        const Open& top = _stack.back();
        TextParagraph& paragraph = current();
        if (top.link)
            paragraph.addLink(top.link, collapsed, top.format);
        else
            paragraph.addText(collapsed, top.format);
    }

    /// White space at the start and end of a paragraph and around its breaks shows nothing.
    static void trimParagraph(TextParagraph& paragraph) {
        auto& runs = paragraph.runs;
        for (std::size_t i = 0; i < runs.size(); ++i) {
            if (runs[i].kind != TextRun::Kind::TEXT) continue;
            const bool lineStart = i == 0 || runs[i - 1].kind == TextRun::Kind::BREAK;
            const bool lineEnd = i + 1 == runs.size() || runs[i + 1].kind == TextRun::Kind::BREAK;
            // One character is enough, because the text was collapsed when it was read. For a run
            // that is just one space the first check empties it and the second then finds nothing
            // to remove.
            if (lineStart && runs[i].text.starts_with(' ')) runs[i].text.erase(0, 1);
            if (lineEnd && runs[i].text.ends_with(' ')) runs[i].text.pop_back();
        }
        // Emptied runs are removed only after the loop, so that the neighbor checks above see the
        // original order.
        std::erase_if(runs,
                      [](const TextRun& run) { return run.kind == TextRun::Kind::TEXT && run.text.empty(); });
    }

    RichText _out;
    std::vector<Open> _stack;
    bool _inParagraph = false;
};

} // namespace

// Decodes in one pass, so "&amp;lt;" becomes "&lt;" and not "<". An ampersand that starts no known
// entity is kept and the characters after it are read as ordinary text.
std::string decodeEntities(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '&') {
            out += text[i];
            continue;
        }
        const std::size_t semi = text.find(';', i);
        // The limit leaves room for the longest code points: in "&#x10FFFF;" and "&#1114111;" the
        // semicolon stands 9 characters after the ampersand.
        if (semi == std::string_view::npos || semi - i > 10) {
            out += '&';
            continue;
        }
        const std::string_view name = text.substr(i + 1, semi - i - 1);
        std::optional<std::uint32_t> cp;
        if (name == "amp")
            cp = '&';
        else if (name == "lt")
            cp = '<';
        else if (name == "gt")
            cp = '>';
        else if (name == "quot")
            cp = '"';
        else if (name == "apos")
            cp = '\'';
        else if (name == "nbsp")
            cp = 0xA0;
        else if (name.size() > 1 && name[0] == '#') {
            const bool hex = name[1] == 'x' || name[1] == 'X';
            const std::string_view digits = name.substr(hex ? 2 : 1);
            std::uint32_t value = 0;
            auto [end, err] =
                std::from_chars(digits.data(), digits.data() + digits.size(), value, hex ? 16 : 10);
            // The digits must be consumed to the last one, so "&#12a;" stays text. A number that
            // parses but is no valid character is replaced in `appendUtf8`.
            if (err == std::errc() && end == digits.data() + digits.size() && !digits.empty()) cp = value;
        }
        if (!cp) {
            out += '&';
            continue;
        }
        appendUtf8(out, *cp);
        // Moves onto the semicolon; the loop's increment then steps past it.
        i = semi;
    }
    return out;
}

RichText parseFieldMarkup(const Markup& markup, const StyleSheet& styles) {
    return FieldReader(styles).read(markup.str());
}

std::optional<RichText> parseFlowMarkup(const Markup& markup) {
    return FlowReader().read(markup.str());
}

std::string plainTextOf(const Markup& markup) {
    // Goes through the field reader, so tags are dropped and entities decoded by the same rules as
    // for display in a field.
    return parseFieldMarkup(markup).plainText();
}

GraphicResolver GraphicSources::resolver() const {
    // Captures `this`, so the sources object must outlive the returned function.
    return [this](const TextRun& run) { return make(run.text); };
}

} // namespace brellum::platform
