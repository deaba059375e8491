#pragma once
// The layout under text fields and flow containers: rich content laid out in the embedded fonts,
// measured by lines, hit-tested for links and positions, and painted with caret and selection.
// Inline graphics keep a box in the line; their display objects are painted live over it.

#include "platform/text_format.h"
#include "platform/text_parse.h"

#include <memory>
#include <optional>
#include <vector>

class QPainter;

namespace brellum::platform {

class TextLayout {
public:
    enum class LinkState { NORMAL, HOVER, ACTIVE };

    using LinkFormats = platform::LinkFormats;

    /// A placed inline graphic, in layout coordinates.
    struct Graphic {
        std::shared_ptr<DisplayObject> object;
        double x = 0, y = 0, width = 0, height = 0;
        double hspace = 0;
    };

    TextLayout();
    TextLayout(const TextLayout&) = delete;
    TextLayout& operator=(const TextLayout&) = delete;
    ~TextLayout();

    /// Lays out `content` over `base`. A graphic takes the box its run gives (width and height,
    /// plus hspace on both sides); an unresolved one keeps that box empty.
    void build(const RichText& content, const TextFormat& base, const LinkFormats& links = {});
    /// Lays out anew only the paragraphs from `paragraph` on, for content whose earlier paragraphs
    /// are those of the last layout (appending to a console or a chat). The same formats apply.
    void rebuildFrom(std::size_t paragraph, const RichText& content, const TextFormat& base,
                     const LinkFormats& links = {});
    /// One run of plain text in one format; line feeds end paragraphs.
    void buildPlain(const std::string& text, const TextFormat& format);

    /// The width lines are laid in; without wrap lines never break, but are still aligned in it.
    void setWidth(double width, bool wrap);
    /// Space around the text on every side (the fields' gutter); 0 by default.
    void setMargin(double margin);

    double textWidth() const;
    double textHeight() const;
    int numLines() const;
    double lineTop(int line) const;
    double lineBottom(int line) const;
    /// The line at a height, clamped to the lines there are (0 when there are none).
    int lineAt(double y) const;
    int lineOfPosition(int position) const;
    /// The position where a line (from 0) starts; the length for a line past the end.
    int lineStartPosition(int line) const;
    /// The nearest caret position to a point.
    int positionAt(double x, double y) const;
    /// The caret's rectangle at a position: x, top, bottom.
    struct Caret {
        double x, top, bottom;
    };
    Caret caretAt(int position) const;
    /// The position of the start or the end of the line that holds `position`.
    int lineStart(int position) const;
    int lineEnd(int position) const;
    /// The link under a point, or none.
    std::shared_ptr<TextLink> linkAt(double x, double y) const;
    void setLinkState(const TextLink& link, LinkState state);
    const std::vector<std::shared_ptr<TextLink>>& links() const { return _links; }

    /// Graphics placed in the last layout (refreshed by every measure).
    const std::vector<Graphic>& graphics() const;

    struct PaintOptions {
        int caret = -1;
        int selectionFrom = 0, selectionTo = 0;
        std::uint32_t selectionColor = 0x3874D8;
        std::uint32_t selectedTextColor = 0xFFFFFF;
        double clipTop = 0, clipBottom = 1e9;
    };
    /// Paints the text at the painter's origin; graphics are left to the caller.
    void paint(QPainter& painter, const PaintOptions& options) const;

    /// The number of characters (UTF-16 units, paragraph ends counted).
    int length() const;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
    std::vector<std::shared_ptr<TextLink>> _links;
    std::size_t _built = 0;
};

} // namespace brellum::platform
