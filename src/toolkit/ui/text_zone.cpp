#include "toolkit/ui/text_zone.h"

#include <algorithm>

namespace brellum::toolkit::ui {

using platform::Event;

TextZone::TextZone() {
    _field = std::make_shared<platform::TextField>();
    _field->setMultiline(true);
    _field->setWordWrap(true);
    _field->setAutoSize(platform::AutoSize::LEFT);
    _field->selectable = false;
    _mask = std::make_shared<platform::Shape>();
    addChild(_mask);
    addChild(_field);
    _field->mask = _mask;
    layoutBox();
}

void TextZone::setSize(double width, double height) {
    _width = width;
    _height = height;
    layoutBox();
}

void TextZone::setPaddings(const Padding& paddings) {
    _paddings = paddings;
    layoutBox();
}

void TextZone::setDefaultFormat(const platform::TextFormat& format) {
    _field->setDefaultTextFormat(format);
}

void TextZone::setLinkColors(std::optional<std::uint32_t> normal, std::optional<std::uint32_t> hover) {
    platform::TextFormat link;
    link.underline = true;
    link.color = normal;
    _styles.setStyle("a", link);
    if (hover || normal) link.color = hover ? hover : normal;
    _styles.setStyle("a:hover", link);
    _field->setStyleSheet(_styles);
}

void TextZone::setContent(const platform::Markup& markup) {
    _field->setHtmlText(markup);
    // Keeps the place in the text when it can, else starts at the top.
    applyRatio(canScroll() ? _ratio : 0);
    Event changed(CHANGE);
    dispatchEvent(changed);
}

double TextZone::contentHeight() const {
    return _field->height() + _paddings.top + _paddings.bottom;
}

// The padded content height is never 0 with text in it; an empty zone shows everything.
double TextZone::viewportRatio() const {
    const double content = contentHeight();
    return content > 0 ? _height / content : 1;
}

double TextZone::preferedScrollStepRatio() const {
    const double content = contentHeight();
    return content > 0 ? SCROLL_STEP / content : 1;
}

void TextZone::setScrollRatio(double ratio) {
    applyRatio(std::clamp(ratio, 0.0, 1.0));
}

void TextZone::updateScroll() {
    applyRatio(canScroll() ? _ratio : 0);
}

void TextZone::applyRatio(double ratio) {
    _ratio = ratio;
    const double hidden = std::max(0.0, contentHeight() - _height);
    _field->y = _paddings.top - ratio * hidden;
}

void TextZone::layoutBox() {
    _mask->graphics.clear();
    _mask->graphics.beginFill(0xFFFFFF);
    _mask->graphics.drawRect(0, 0, _width, _height);
    _field->x = _paddings.left;
    _field->setSize(std::max(1.0, _width - _paddings.left - _paddings.right), 0);
    applyRatio(canScroll() ? _ratio : 0);
}

} // namespace brellum::toolkit::ui
