#pragma once
// Text attributes and the rich-content model that both markup dialects are read into.
//
// A `TextFormat` member left unset inherits from the enclosing element; `merge` lays one format
// over another. Colours are 0xRRGGBB. Sizes, leading and letter spacing are pixels.

#include "platform/events.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brellum::platform {

class DisplayObject;

enum class TextAlign { LEFT, CENTER, RIGHT, JUSTIFY };

/// "left", "center", "right" or "justify" (any case); nothing for another word.
std::optional<TextAlign> textAlignFromName(std::string_view name);
std::string_view textAlignName(TextAlign align);

struct TextFormat {
    std::optional<std::string> font;
    std::optional<double> size;
    std::optional<std::uint32_t> color;
    std::optional<bool> bold;
    std::optional<bool> italic;
    std::optional<bool> underline;
    std::optional<TextAlign> align;
    /// Extra space between lines.
    std::optional<double> leading;
    std::optional<double> letterSpacing;

    /// This format with every member that `over` sets taken from `over`.
    TextFormat merged(const TextFormat& over) const;
    friend bool operator==(const TextFormat&, const TextFormat&) = default;
};

/// How links look in each state, laid over the link's own format; an unset hover format takes the
/// normal one, an unset active format the hover one.
struct LinkFormats {
    std::optional<TextFormat> normal;
    std::optional<TextFormat> hover;
    std::optional<TextFormat> active;
};

/// "#RRGGBB", "#RGB" or "0xRRGGBB"; nothing when the text is not a colour.
std::optional<std::uint32_t> parseColor(std::string_view text);

class TextLink;

/// Raised on a link when it is activated. For an address "event:NAME" the event's type is NAME
/// and it bubbles from the link to the flow or field that holds it; any other address raises
/// `OPEN_ADDRESS` on the field or container's display object, bubbling up the display tree so that
/// the client decides how to open it.
class TextLinkEvent : public Event {
public:
    static constexpr EventType<TextLinkEvent> OPEN_ADDRESS{"brellum.platform.TextLinkEvent.OPEN_ADDRESS"};
    TextLinkEvent(EventType<TextLinkEvent> type, std::shared_ptr<TextLink> link, double stageX, double stageY)
        : Event(type, true)
        , link(std::move(link))
        , stageX(stageX)
        , stageY(stageY) {}
    std::unique_ptr<Event> clone() const override { return std::make_unique<TextLinkEvent>(*this); }

    const std::shared_ptr<TextLink> link;
    const double stageX;
    const double stageY;
};

/// One run of a paragraph: text, a line break or an inline graphic.
struct TextRun {
    enum class Kind { TEXT, BREAK, GRAPHIC };
    Kind kind = Kind::TEXT;
    /// Plain text of a TEXT run; the source of a GRAPHIC run as the markup gave it.
    std::string text;
    TextFormat format;
    /// The link this run belongs to, if any.
    std::shared_ptr<TextLink> link;
    /// The graphic of a GRAPHIC run (none when its source did not resolve) and its box; a size
    /// left at 0 takes the graphic's own.
    std::shared_ptr<DisplayObject> graphic;
    double width = 0;
    double height = 0;
    double hspace = 0;
};

/// A link element. Its formats, when set, replace the flow's link formats for this link.
class TextLink : public EventDispatcher {
public:
    explicit TextLink(std::string href, std::string target = {})
        : href(std::move(href))
        , target(std::move(target)) {}

    std::string href;
    std::string target;
    std::optional<TextFormat> normalFormat;
    std::optional<TextFormat> hoverFormat;
    std::optional<TextFormat> activeFormat;
    /// The text the link shows, set when it is laid into a paragraph.
    std::string text;

    EventDispatcher* eventParent() const override { return _owner; }
    void setOwner(EventDispatcher* owner) { _owner = owner; }

private:
    EventDispatcher* _owner = nullptr;
};

/// A paragraph: its own format over the flow's, and its runs in order.
class TextParagraph {
public:
    TextFormat format;
    std::vector<TextRun> runs;

    TextParagraph& addText(std::string plain, TextFormat runFormat = {});
    TextParagraph& addBreak();
    /// Adds the link's text as one run that belongs to the link.
    TextParagraph& addLink(std::shared_ptr<TextLink> link, std::string plain, TextFormat runFormat = {});
    TextParagraph& addGraphic(std::shared_ptr<DisplayObject> graphic, double width = 0, double height = 0);
    /// The paragraph's text, with a line feed for a break and U+FFFC for a graphic.
    std::string plainText() const;
};

/// Rich content: the root format and its paragraphs.
struct RichText {
    TextFormat format;
    std::vector<TextParagraph> paragraphs;
    std::string plainText() const;
};

} // namespace brellum::platform
