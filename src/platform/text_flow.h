#pragma once
// Rich-text flows and the containers that show them.
//
// A `TextFlow` holds rich content read from flow markup (see text_parse.h) or built in code, with
// its link formats and paddings. A `FlowContainer` is a display object that composes its flow into
// a box of a given width and height: nothing changes on screen until the flow's
// `composeAll` (or the container's `compose`) runs, so any number of changes cost one
// composition. The container reports the bounds of what it composed and shows it moved up by its
// vertical scroll position; lines outside the box are clipped.
//
// Inline graphics are children of their container, placed on their lines, so a clip in a line
// keeps playing; one scrolled out of the box, even partly, is hidden. They take the pointer (a
// picture in a line may have its own tooltip).
//
// Links: activating a link whose address is "event:NAME" raises a TextLinkEvent of type NAME on
// the link element, bubbling to the flow; any other address raises TextLinkEvent::OPEN_ADDRESS
// on the container, bubbling up the display tree.

#include "platform/display.h"
#include "platform/text_format.h"
#include "platform/text_markup.h"
#include "platform/text_parse.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brellum::platform {

class FlowContainer;
class TextLayout;

struct FlowPadding {
    double top = 0, right = 0, bottom = 0, left = 0;
    friend bool operator==(const FlowPadding&, const FlowPadding&) = default;
};

class TextFlow : public EventDispatcher {
public:
    /// Raised when a container's scroll position moved.
    static constexpr EventType<Event> SCROLL{"scroll"};

    /// Reads flow markup; graphics whose run holds no object resolve through `resolver`. Markup
    /// that does not read still gives a flow, of its plain text, and `importError` is set.
    static std::shared_ptr<TextFlow> import(const Markup& markup, const GraphicResolver& resolver = {});
    TextFlow() = default;
    ~TextFlow() override;

    RichText content;
    LinkFormats linkFormats;
    FlowPadding padding;
    std::optional<std::string> importError;

    /// Adds a paragraph at the end; its links report to this flow.
    void addParagraph(TextParagraph paragraph);
    /// Takes every paragraph away.
    void clear() { content.paragraphs.clear(); }

    /// Attaches a container (detaching it from its former flow); its lines show at the next
    /// composition.
    void attach(const std::shared_ptr<FlowContainer>& container);
    /// Detaches a container: its lines and graphics leave it at once.
    void detach(FlowContainer& container);
    void detachAll();
    const std::vector<std::shared_ptr<FlowContainer>>& containers() const { return _containers; }

    /// Composes every container now.
    void composeAll();

private:
    void adopt(TextParagraph& paragraph);
    std::vector<std::shared_ptr<FlowContainer>> _containers;
};

class FlowContainer : public DisplayObjectContainer {
public:
    FlowContainer(double width, double height);
    ~FlowContainer() override;

    /// The box the flow is composed into; shown at the next composition.
    void setBoxSize(double width, double height);
    /// Space kept empty inside the box on every side, beside the flow's paddings (a text zone keeps
    /// the gutter of a text field, so its lines stand where a field's would); 0 by default.
    double inset = 0;
    double boxWidth() const { return _width; }
    double boxHeight() const { return _height; }

    /// Composes the flow's content into the box now (with nothing when detached).
    void compose();
    /// What the last composition laid out, paddings included, at scroll position 0.
    Rect composedBounds() const;
    double scrollTop() const { return _scroll; }
    /// Moves the lines up by `pixels` (not clamped); raises TextFlow::SCROLL on the flow when it moved.
    void setScrollTop(double pixels);

    TextFlow* flow() const { return _flow; }
    int numLines() const;

    std::string className() const override { return "FlowContainer"; }
    Rect contentBounds() const override;
    void paintContent(QPainter& painter) const override;
    bool hitContent(Point local, bool shapeFlag) const override;

private:
    friend class TextFlow;
    void leaveFlow();
    void placeGraphics();
    Point toLayout(Point local) const;
    void onHover(const std::shared_ptr<TextLink>& link);

    std::unique_ptr<TextLayout> _layout;
    TextFlow* _flow = nullptr;
    double _width, _height;
    double _scroll = 0;
    bool _composed = false;
    FlowPadding _composedPadding;
    Rect _contentBounds;
    std::vector<std::shared_ptr<DisplayObject>> _graphics;
    std::shared_ptr<TextLink> _hoverLink;
    std::shared_ptr<TextLink> _pressedLink;
    Listeners _listeners;
};

} // namespace brellum::platform
