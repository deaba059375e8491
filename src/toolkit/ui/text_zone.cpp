/*
 * Shows marked-up text with inline graphics in a fixed box that a ScrollManager can drive. Content
 * is wrapped in a root element carrying the defaults, imported as a flow, and attached to a new
 * container by adoptFlow. Layout is deferred: askComposition schedules it, and compose performs it
 * and raises CHANGE, on which a manager places its marker again. The scroll ratio is stored beside
 * the container's own scroll position, and applyRatio and ratioFromPosition convert between the
 * two.
 */
#include "toolkit/ui/text_zone.h"

#include "platform/art.h"
#include "platform/display_stage.h"
#include "platform/text_field.h"
#include "toolkit/logging/logger.h"

#include <algorithm>
#include <charconv>
#include <locale>
#include <sstream>

namespace brellum::toolkit::ui {

namespace {

const logging::Logger LOGGER =
    logging::LoggerFactory::getLogger("com.zizivazadadir.nexplay.ui.components.TextZone");

/// The text between the first `open` and the last `close`, or nothing.
std::optional<std::string_view> between(std::string_view source, char open, char close) {
    const std::size_t from = source.find(open), to = source.rfind(close);
    // An empty pair such as {} gives an empty view, not nothing. The view points into the source,
    // which must outlive it.
    if (from == std::string_view::npos || to == std::string_view::npos || to <= from) return std::nullopt;
    return source.substr(from + 1, to - from - 1);
}

platform::TextFormat linkFormat(const std::optional<Color3>& color) {
    platform::TextFormat format;
    format.underline = true;
    if (color) format.color = color->toRgbInt();
    return format;
}

} // namespace

TextZone::TextZone(double graphicHMargin)
    : _graphicHMargin(graphicHMargin) {}

TextZone::~TextZone() {
    if (_flow) _flow->detachAll();
}

// A size or paddings given before there is content are kept, and adoptFlow hands them to the
// container and the flow.
void TextZone::setSize(double width, double height) {
    _width = width;
    _height = height;
    if (_controller) _controller->setBoxSize(width, height);
}

void TextZone::setPaddings(int top, int right, int bottom, int left) {
    _paddings = {top, right, bottom, left};
    if (_flow) _flow->padding = {double(top), double(right), double(bottom), double(left)};
}

// Defaults are read when content is set, so changing one later leaves the present flow as it is. A
// default that is not set writes no attribute.
platform::Markup TextZone::wrap(const platform::Markup& markup) const {
    std::string root = R"(<flow xmlns="urn:brellum:flow" version="2.0.0")";
    if (!defaultFontFamily.empty())
        root += " fontFamily=\"" + platform::escape(defaultFontFamily).str() + '"';
    if (defaultFontSize > 0) root += " fontSize=\"" + std::to_string(defaultFontSize) + '"';
    if (defaultTextColor) root += " color=\"#" + defaultTextColor->toRgbHexaString() + '"';
    if (defaultTextAlign)
        root += " textAlign=\"" + std::string(platform::textAlignName(*defaultTextAlign)) + '"';
    const auto number = [&](const char* name, const std::optional<double>& value) {
        if (!value) return;
        std::ostringstream text;
        // The classic locale keeps the decimal point: under another global locale 1.5 could be
        // written with a comma.
        text.imbue(std::locale::classic());
        text << *value;
        root += std::string(" ") + name + "=\"" + text.str() + '"';
    };
    number("leading", defaultLeading);
    number("letterSpacing", defaultLetterSpacing);
    return platform::Markup::trusted(root + '>') + markup + platform::Markup::trusted("</flow>");
}

void TextZone::setContent(const platform::Markup& markup, GraphicElements graphicElements) {
    // Stored before the import, whose callback looks the graphics up in this list.
    _graphicElements = std::move(graphicElements);
    auto flow = platform::TextFlow::import(
        wrap(markup), [this](const platform::TextRun& graphic) { return resolveGraphic(graphic); });
    // Markup that does not read still shows, as its plain text.
    if (flow->importError) LOGGER.warn("TextZone::setContent : {}", *flow->importError);
    flow->linkFormats.normal = linkFormat(linkNormalFormatColor);
    // Active links share the hover format, which falls back to the normal colour when no hover
    // colour is set.
    flow->linkFormats.hover = flow->linkFormats.active =
        linkFormat(linkHoverFormatColor ? linkHoverFormatColor : linkNormalFormatColor);
    adoptFlow(std::move(flow));
    askComposition();
    // The old ratio described the container just replaced, so it is read again from the new one.
    ratioFromPosition();
}

// Adds to the present flow and keeps its container. A flow started here does not pass through
// wrap, so it carries none of the defaults written there.
void TextZone::appendParagraph(platform::TextParagraph paragraph) {
    if (!_flow) adoptFlow(std::make_shared<platform::TextFlow>());
    _flow->addParagraph(std::move(paragraph));
    askComposition();
    ratioFromPosition();
}

void TextZone::adoptFlow(std::shared_ptr<platform::TextFlow> flow) {
    if (_flow) _flow->detachAll();
    // The container is removed only while it is still this zone's child.
    if (_controller && _controller->parent() == this) removeChild(*_controller);
    _flow = std::move(flow);
    _flow->padding = {double(_paddings.top), double(_paddings.right), double(_paddings.bottom),
                      double(_paddings.left)};
    _flowScroll = _flow->on(platform::TextFlow::SCROLL, [this](platform::Event&) {
        // Scrolling done by applyRatio is silenced by this flag; other scrolling of the flow is
        // announced as CHANGE.
        if (!_allowScrollDispatching) return;
        platform::Event changed(CHANGE);
        dispatchEvent(changed);
    });
    _controller = std::make_shared<platform::FlowContainer>(_width, _height);
    // The text stands where the art's text field drew it.
    _controller->inset = platform::TextField::GUTTER;
    _flow->attach(_controller);
    addChild(_controller);
}

std::shared_ptr<platform::DisplayObject> TextZone::resolveGraphic(const platform::TextRun& graphic) const {
    // The layout stands every graphic on its line's descent.
    const std::string_view source = graphic.text;
    // Braces name a symbol and brackets an index: {Star} asks the class domain for Star, and [2]
    // calls the third factory of the list. A name that yields nothing falls through to the
    // brackets, and null is returned when neither rule gives a graphic.
    if (const auto name = between(source, '{', '}'); name && classDomain) {
        try {
            if (auto made = classDomain->create(*name)) return withMargins(std::move(made));
        } catch (const std::exception&) {
            // Not a symbol of the domain: the number rule may still serve.
        }
    }
    if (const auto digits = between(source, '[', ']')) {
        std::size_t n = 0;
        const auto [end, err] = std::from_chars(digits->data(), digits->data() + digits->size(), n);
        // The whole text between the brackets must be a number within the list, so [], [2x], an
        // overflowing number and an empty factory are all refused.
        if (err == std::errc() && end == digits->data() + digits->size() && !digits->empty() &&
            n < _graphicElements.size() && _graphicElements[n])
            if (auto made = _graphicElements[n]()) return withMargins(std::move(made));
    }
    return nullptr;
}

std::shared_ptr<platform::DisplayObject>
TextZone::withMargins(std::shared_ptr<platform::DisplayObject> graphic) const {
    // The box starts where the graphic's drawing starts, which may be left of or above its origin.
    const platform::Rect bounds = graphic->getBounds(graphic.get());
    // The bounds are in the graphic's own coordinates, so its scale is applied here. A drawing
    // from -5 to 15 at scale 2 with a margin of 3 makes a box 46 wide; it is placed at -10, so x
    // grows by 13 and the drawing starts at 3.
    const double width = bounds.width * std::abs(graphic->scaleX),
                 height = bounds.height * std::abs(graphic->scaleY);
    auto box = std::make_shared<platform::Sprite>();
    // The transparent rectangle gives the box its full width, margins included.
    box->graphics.beginFill(0x000000, 0);
    box->graphics.drawRect(0, 0, width + 2 * _graphicHMargin, height);
    box->graphics.endFill();
    const platform::Rect placed = graphic->getBounds(box.get());
    graphic->x += _graphicHMargin - placed.x;
    graphic->y -= placed.y;
    box->addChild(std::move(graphic));
    return box;
}

void TextZone::askComposition() {
    // Changes made while a composition is waiting share it.
    if (!_pending.empty()) return;
    // Added to the stage: composes at once; on it, at the next render notice.
    _pending += on(platform::DisplayEvent::ADDED_TO_STAGE, [this](platform::Event&) { compose(); });
    if (auto* s = stage()) {
        _pending += on(platform::DisplayEvent::RENDER, [this](platform::Event&) { compose(); });
        // Asks the stage for the render notice awaited above.
        s->invalidate();
    }
}

// Also drops a waiting composition, since compose clears it, so the same change is not laid out
// twice.
void TextZone::updateNow() {
    compose();
}

void TextZone::compose() {
    // Cleared before the work, so that a failed composition, or a CHANGE listener that sets new
    // content, does not block the next request. A failure is logged and raises no CHANGE.
    _pending.clear();
    try {
        if (!_flow) throw std::logic_error("there is no content to compose");
        _flow->composeAll();
    } catch (const std::exception& e) {
        LOGGER.error("TextZone::setContent : {}", e.what());
        return;
    }
    platform::Event changed(CHANGE);
    dispatchEvent(changed);
}

double TextZone::contentHeight() const {
    return _controller ? _controller->composedBounds().height : 0;
}

bool TextZone::canScroll() const {
    return _controller && contentHeight() > _controller->boxHeight();
}

double TextZone::viewportRatio() const {
    const double content = contentHeight();
    // A box of 100 over content of 400 gives 0.25; without content the ratio is 1, as if all were
    // visible.
    return _controller && content > 0 ? _height / content : 1;
}

double TextZone::preferedScrollStepRatio() const {
    const double content = contentHeight();
    return _controller && content > 0 ? SCROLL_STEP / content : 1;
}

void TextZone::setScrollRatio(double ratio) {
    applyRatio(std::clamp(ratio, 0.0, 1.0));
}

void TextZone::updateScroll() {
    // Applies the same ratio to the new content height, or returns to the top when the text now
    // fits.
    applyRatio(canScroll() ? _scrollRatio : 0);
}

void TextZone::applyRatio(double ratio) {
    _scrollRatio = ratio;
    _allowScrollDispatching = false;
    // With content of 500 in a box of 200, a ratio of 0.5 scrolls to 150. Text shorter than the
    // box stays at 0. The caller set the ratio itself, so no CHANGE is raised for it.
    if (_controller) _controller->setScrollTop(ratio * std::max(0.0, contentHeight() - _height));
    _allowScrollDispatching = true;
}

void TextZone::ratioFromPosition() {
    const double hidden = contentHeight() - _height;
    // Inverse of applyRatio: a top of 150 with 300 hidden gives 0.5. Testing hidden first also
    // avoids dividing by zero.
    _scrollRatio = _controller && hidden > 0 ? std::clamp(_controller->scrollTop() / hidden, 0.0, 1.0) : 0;
}

} // namespace brellum::toolkit::ui
