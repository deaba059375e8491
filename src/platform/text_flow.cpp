/*
 * Turns markup into a text flow and shows it in attached containers, each of which lays out the
 * flow's whole content in a box of its own. Content and padding belong to the flow; lines,
 * graphics positions and scrolling belong to the container. Attaching a container, adding a
 * paragraph or resizing a box shows no new lines until compose or composeAll runs. The flow holds
 * its containers by shared pointer while they point back with a raw one, so detaching and the
 * flow's destructor both clear that pointer. Pointer events are mapped into layout space to find
 * the link under them.
 */
#include "platform/text_flow.h"
#include "platform/text_layout.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace brellum::platform {

namespace {
// A width or height of zero or less counts as not given and is taken from the graphic. The bounds
// are measured in the graphic's own space, so its scale is applied here, without the sign a
// mirrored graphic has: 40 units at scaleX -0.5 give a width of 20.
void fitGraphicBox(TextRun& run) {
    if (!run.graphic) return;
    const Rect bounds = run.graphic->getBounds(run.graphic.get());
    if (run.width <= 0) run.width = bounds.width * std::abs(run.graphic->scaleX);
    if (run.height <= 0) run.height = bounds.height * std::abs(run.graphic->scaleY);
}
} // namespace

// --- flow ---

std::shared_ptr<TextFlow> TextFlow::import(const Markup& markup, const GraphicResolver& resolver) {
    auto flow = std::make_shared<TextFlow>();
    if (auto content = parseFlowMarkup(markup)) {
        flow->content = std::move(*content);
    } else {
        // Markup that does not parse still yields a usable flow: its plain text in one paragraph,
        // with importError set.
        flow->importError = "not well-formed flow markup";
        flow->content.paragraphs.emplace_back().addText(plainTextOf(markup));
    }
    for (auto& paragraph : flow->content.paragraphs) {
        for (auto& run : paragraph.runs)
            if (run.kind == TextRun::Kind::GRAPHIC && !run.graphic && resolver) run.graphic = resolver(run);
        // Adopting comes after the resolver, because the box of a graphic can only be measured
        // once the graphic exists.
        flow->adopt(paragraph);
    }
    return flow;
}

TextFlow::~TextFlow() {
    // A link may outlive its flow (an event or a listener holds it); it must not point back at it.
    for (const auto& paragraph : content.paragraphs)
        for (const auto& run : paragraph.runs)
            if (run.link && run.link->eventParent() == this) run.link->setOwner(nullptr);
    for (const auto& container : _containers)
        container->_flow = nullptr;
}

// Makes this flow the owner of the paragraph's links and sizes its graphics. Paragraphs have to
// pass through here before they are composed.
void TextFlow::adopt(TextParagraph& paragraph) {
    for (auto& run : paragraph.runs) {
        if (run.link) run.link->setOwner(this);
        if (run.kind == TextRun::Kind::GRAPHIC) fitGraphicBox(run);
    }
}

void TextFlow::addParagraph(TextParagraph paragraph) {
    adopt(paragraph);
    content.paragraphs.push_back(std::move(paragraph));
}

void TextFlow::attach(const std::shared_ptr<FlowContainer>& container) {
    if (container->_flow == this) return;
    // A container belongs to one flow at a time. Leaving the old one first also empties its layout
    // and removes its graphics.
    if (container->_flow) container->_flow->detach(*container);
    container->_flow = this;
    _containers.push_back(container);
}

void TextFlow::detach(FlowContainer& container) {
    auto found = std::find_if(_containers.begin(), _containers.end(),
                              [&](const auto& c) { return c.get() == &container; });
    if (found == _containers.end()) return;
    const auto keep = *found; // the container may be held by this list alone
    _containers.erase(found);
    keep->leaveFlow();
}

void TextFlow::detachAll() {
    // Each detach shortens the list by its last entry, which ends the loop.
    while (!_containers.empty())
        detach(*_containers.back());
}

void TextFlow::composeAll() {
    // The copy keeps the iteration valid, and the containers alive, should composing lead to a
    // container being attached or detached.
    const auto snapshot = _containers;
    for (const auto& container : snapshot)
        container->compose();
}

// --- container ---

FlowContainer::FlowContainer(double width, double height)
    : _layout(std::make_unique<TextLayout>())
    , _width(width)
    , _height(height) {
    // Graphics in the lines take the pointer (a medal with its own tooltip); the text's links are
    // found from the stage point, whichever child the event came through.
    _listeners += on(MouseEvent::MOUSE_MOVE, [this](MouseEvent& e) {
        const Point at = toLayout(globalToLocal({e.stageX, e.stageY}));
        onHover(_layout->linkAt(at.x, at.y));
    });
    _listeners += on(MouseEvent::ROLL_OUT, [this](Event&) { onHover(nullptr); });
    _listeners += on(MouseEvent::MOUSE_DOWN, [this](MouseEvent& e) {
        const Point at = toLayout(globalToLocal({e.stageX, e.stageY}));
        _pressedLink = _layout->linkAt(at.x, at.y);
        if (_pressedLink) {
            _layout->setLinkState(*_pressedLink, TextLayout::LinkState::ACTIVE);
            invalidate();
        }
    });
    _listeners += on(MouseEvent::MOUSE_UP, [this](MouseEvent& e) {
        const Point at = toLayout(globalToLocal({e.stageX, e.stageY}));
        const auto pressed = std::move(_pressedLink);
        _pressedLink.reset();
        const auto link = _layout->linkAt(at.x, at.y);
        if (pressed)
            _layout->setLinkState(*pressed, pressed == link ? TextLayout::LinkState::HOVER
                                                            : TextLayout::LinkState::NORMAL);
        invalidate();
        // A click counts only when press and release hit the same link. For an "event:" link the
        // rest of the address becomes the event type, so "event:help" raises "help" on the link
        // itself.
        if (!pressed || pressed != link) return;
        static constexpr std::string_view PREFIX = "event:";
        if (link->href.starts_with(PREFIX))
            // The link names the event it raises; its listeners take it as a link event.
            link->dispatchEvent(
                TextLinkEvent(EventType<TextLinkEvent>(std::string_view(link->href).substr(PREFIX.size())),
                              link, e.stageX, e.stageY));
        else
            dispatchEvent(TextLinkEvent(TextLinkEvent::OPEN_ADDRESS, link, e.stageX, e.stageY));
    });
}

FlowContainer::~FlowContainer() = default;

// Clipping and hit testing use the new size at once, while the lines keep their old width until
// the next compose.
void FlowContainer::setBoxSize(double width, double height) {
    _width = width;
    _height = height;
}

void FlowContainer::leaveFlow() {
    _flow = nullptr;
    compose();
}

void FlowContainer::compose() {
    _composed = true;
    // A press begun before composing no longer counts as a click afterwards.
    _hoverLink.reset();
    _pressedLink.reset();
    // Painting, hit testing and scrolling read this copy, so they stay in step with the composed
    // lines when the flow's padding changes or the flow is gone.
    _composedPadding = _flow ? _flow->padding : FlowPadding{};
    _layout->build(_flow ? _flow->content : RichText{}, {}, _flow ? _flow->linkFormats : LinkFormats{});
    // The inset is the layout's own margin, as a text field's gutter is: lines are laid out and
    // placed exactly as a field of this box would place them.
    _layout->setMargin(inset);
    _layout->setWidth(std::max(1.0, _width - _composedPadding.left - _composedPadding.right), true);
    // Graphics that stay keep their place in the tree, so a clip goes on playing undisturbed.
    std::vector<std::shared_ptr<DisplayObject>> graphics;
    for (const auto& placed : _layout->graphics())
        if (placed.object) graphics.push_back(placed.object);
    // The parent check leaves alone a graphic that has meanwhile moved to another parent.
    for (const auto& old : _graphics)
        if (old->parent() == this && std::find(graphics.begin(), graphics.end(), old) == graphics.end())
            removeChild(*old);
    for (const auto& graphic : graphics)
        if (graphic->parent() != this) addChild(graphic);
    _graphics = std::move(graphics);
    const int lines = _layout->numLines();
    // Without lines the height is the two insets alone: an inset of 2 with 3 of padding above and
    // below gives 10.
    const double textHeight = _flow && lines ? _layout->lineBottom(lines - 1) + inset : 2 * inset;
    _contentBounds =
        _flow ? Rect{0, 0, _layout->textWidth() + 2 * inset + _composedPadding.left + _composedPadding.right,
                     textHeight + _composedPadding.top + _composedPadding.bottom}
              : Rect{};
    placeGraphics();
    invalidate();
}

Rect FlowContainer::composedBounds() const {
    return _contentBounds;
}

int FlowContainer::numLines() const {
    return _flow && _composed ? _layout->numLines() : 0;
}

void FlowContainer::setScrollTop(double pixels) {
    // Stopping on an equal value also keeps a scroll listener that sets the same position from
    // starting another round.
    if (pixels == _scroll) return;
    _scroll = pixels;
    placeGraphics();
    invalidate();
    if (_flow) _flow->dispatchEvent(Event(TextFlow::SCROLL));
}

Point FlowContainer::toLayout(Point local) const {
    return {local.x - _composedPadding.left, local.y - _composedPadding.top + _scroll};
}

void FlowContainer::placeGraphics() {
    for (const auto& placed : _layout->graphics()) {
        if (!placed.object || placed.object->parent() != this) continue;
        DisplayObject& object = *placed.object;
        const Rect bounds = object.getBounds(this);
        const double left = placed.x + _composedPadding.left;
        const double top = placed.y + _composedPadding.top - _scroll;
        // Moves the object by the gap between its bounds and its place, since its origin need not
        // be its top left corner: bounds at 7 and a place at 12 add 5 to x.
        object.x += left - bounds.x;
        object.y += top - bounds.y;
        // Shown only when its full height fits the box, with half a unit of tolerance. In a box
        // 100 high, a graphic at 90 shows with a height of 10.4 but not with 11.
        object.visible = top >= -0.5 && top + placed.height <= _height + 0.5;
    }
}

void FlowContainer::onHover(const std::shared_ptr<TextLink>& link) {
    if (link == _hoverLink) return;
    if (_hoverLink) _layout->setLinkState(*_hoverLink, TextLayout::LinkState::NORMAL);
    _hoverLink = link;
    // Coming back to the link still held down restores its pressed look instead of the hover look.
    if (_hoverLink)
        _layout->setLinkState(*_hoverLink, _hoverLink == _pressedLink ? TextLayout::LinkState::ACTIVE
                                                                      : TextLayout::LinkState::HOVER);
    invalidate();
}

Rect FlowContainer::contentBounds() const {
    return {0, 0, _width, _height};
}

bool FlowContainer::hitContent(Point local, bool) const {
    return contentBounds().contains(local);
}

void FlowContainer::paintContent(QPainter& painter) const {
    if (!_composed) return; // nothing laid out yet, and the layout belongs to the loop's thread
    painter.save();
    // The clip is set before the translation, so it stays on the box while the text scrolls
    // beneath it.
    painter.setClipRect(QRectF(0, 0, _width, _height), Qt::IntersectClip);
    painter.translate(_composedPadding.left, _composedPadding.top - _scroll);
    TextLayout::PaintOptions options;
    // The box's top edge in layout space, as toLayout maps it: a scroll of 30 with 10 of top
    // padding gives 20.
    options.clipTop = _scroll - _composedPadding.top;
    options.clipBottom = options.clipTop + _height;
    _layout->paint(painter, options);
    painter.restore();
}

} // namespace brellum::platform
