#pragma once
// The toolkit's rich-text box: one flow of flow markup composed into a box of fixed size, with
// links, inline graphics and vertical scrolling. A TextZone is a scrollable content, so a
// ScrollManager can drive it from a scroll bar. Text from a player or a server goes in through
// platform::escape or MarkupValue, never as is.
//
// Composition is deferred: content, size and paragraph changes ask for one composition at the
// stage's next render notice (or when the zone reaches the stage); callers that measure the text
// at once call updateNow. Each composition raises CHANGE.
//
// Inline graphics: an image whose source holds a name between braces, "{library:Symbol}", is a new
// instance of that symbol of the zone's class domain; one whose source holds a number between
// square brackets, "[0]", is made by that factory of the content's graphic elements. Both stand in
// a transparent box with the zone's graphic margin left and right. Any other source shows nothing.

#include "platform/text_flow.h"
#include "toolkit/ui/scrolling.h"
#include "toolkit/utils/geometry.h"

#include <optional>
#include <string>

namespace brellum::platform {
class ArtLibraries;
}

namespace brellum::toolkit::ui {

/// The family under which the client's rich texts find the body face, in its four styles.
struct Verdana {
    static constexpr const char* NAME = "VerdanaCFF";
};

class TextZone : public platform::Sprite, public IScrollableContent {
public:
    /// One wheel unit or held-arrow frame at speed 1, in pixels.
    static constexpr double SCROLL_STEP = 5;
    static constexpr double DEFAULT_WIDTH = 300, DEFAULT_HEIGHT = 300;

    /// `graphicHMargin`: the empty space left and right of each inline graphic. A skin makes one in
    /// the place of a text field through textFieldToTextZone.
    explicit TextZone(double graphicHMargin = 5);
    ~TextZone() override;

    // The defaults of the whole content and the link colours: read at the next setContent.
    std::string defaultFontFamily;
    int defaultFontSize = 0;
    std::optional<Color3> defaultTextColor;
    std::optional<platform::TextAlign> defaultTextAlign;
    /// The line spacing and letter spacing of an art's text field that the zone replaces, in pixels.
    std::optional<double> defaultLeading, defaultLetterSpacing;
    std::optional<Color3> linkNormalFormatColor, linkHoverFormatColor;
    /// Where "{library:Symbol}" sources are made; none resolves without it. Must outlive the zone.
    const platform::ArtLibraries* classDomain = nullptr;

    /// The box; shown at the next composition.
    void setSize(double width, double height);
    double boxWidth() const { return _width; }
    double boxHeight() const { return _height; }
    /// The text's inner margins, for this flow (at its next composition) and every later one.
    void setPaddings(int top, int right, int bottom, int left);
    const Padding& paddings() const { return _paddings; }

    /// Replaces the content by the markup wrapped with the defaults; "[n]" sources take factory n.
    void setContent(const platform::Markup& markup, GraphicElements graphicElements = {});
    /// Adds a paragraph built in code at the end; a zone without content gets an empty flow first.
    void appendParagraph(platform::TextParagraph paragraph);
    /// Composes now instead of at the next render notice.
    void updateNow();
    /// The root element that setContent puts around the caller's markup.
    platform::Markup wrap(const platform::Markup& markup) const;

    /// The container that shows the flow, or none before the first content.
    const std::shared_ptr<platform::FlowContainer>& controller() const { return _controller; }
    const std::shared_ptr<platform::TextFlow>& flow() const { return _flow; }
    /// The text the flow holds, a line feed for each break and between paragraphs.
    std::string text() const { return _flow ? _flow->content.plainText() : std::string(); }
    /// The composed height, paddings included (0 before the first composition).
    double contentHeight() const;

    platform::DisplayObject& scrollDisplay() override { return *this; }
    bool canScroll() const override;
    double scrollRatio() const override { return _scrollRatio; }
    void setScrollRatio(double ratio) override;
    double viewportRatio() const override;
    double preferedScrollStepRatio() const override;
    void updateScroll() override;

private:
    std::shared_ptr<platform::DisplayObject> resolveGraphic(const platform::TextRun& graphic) const;
    std::shared_ptr<platform::DisplayObject>
    withMargins(std::shared_ptr<platform::DisplayObject> graphic) const;
    void adoptFlow(std::shared_ptr<platform::TextFlow> flow);
    void askComposition();
    void compose();
    void applyRatio(double ratio);
    void ratioFromPosition();

    double _graphicHMargin;
    Padding _paddings;
    double _width = DEFAULT_WIDTH, _height = DEFAULT_HEIGHT;
    double _scrollRatio = 0;
    bool _allowScrollDispatching = true;
    std::shared_ptr<platform::TextFlow> _flow;
    std::shared_ptr<platform::FlowContainer> _controller;
    GraphicElements _graphicElements;
    platform::Listener _flowScroll;
    platform::Listeners _pending;
};

} // namespace brellum::toolkit::ui
