/*
 * Turns user input on a scroll bar into a ratio on a scrollable content, and draws that ratio back
 * as the marker's size and place. The arrow, wheel, track and drag handlers change the content
 * first and then call placeMarker, which reads the content again, so the marker shows the ratio as
 * clamped by the content. ScrollContent keeps the ratio as its state and derives its container's
 * position from it. Dragging needs the stage, so it is wired up when the bar has one.
 */
#include "toolkit/ui/scrolling.h"

#include "platform/art.h"
#include "platform/display_stage.h"

#include <algorithm>

namespace brellum::toolkit::ui {

using platform::Event;
using platform::MouseEvent;

void ScrollIndicator::initArtworkInstances() {
    ArtworkInstanceContainer::initArtworkInstances();
    _marker = getArtworkInstance<Button>("markerButton");
    _background = getArtworkInstance<platform::Sprite>("backgroundSprite");
}

void ScrollIndicator::onConstruct() {
    ArtworkInstanceContainer::onConstruct();
    _background->buttonMode = true;
    _background->useHandCursor = true;
}

// The height is set before travel() is called, because travel() reads it. On a track of 200, a
// viewport ratio of 0.25 gives a marker of 50 and a travel of 150, so a scroll ratio of 0.5 puts
// it 75 below the track's top.
void ScrollIndicator::update(double scrollRatio, double viewportRatio, double minHeight) {
    const double track = _background->height();
    const double wanted = viewportRatio * track;
    _marker->setHeight(wanted > track ? track : std::max(wanted, minHeight));
    _marker->y = _background->y + scrollRatio * travel();
}

double ScrollIndicator::travel() const {
    return _background->height() - _marker->height();
}

void ScrollBar::initArtworkInstances() {
    ArtworkInstanceContainer::initArtworkInstances();
    _up = getArtworkInstance<Button>("upButton");
    _down = getArtworkInstance<Button>("downButton");
    _indicator = getArtworkInstance<ScrollIndicator>("indicatorElement");
}

void ScrollContent::initArtworkInstances() {
    ArtworkInstanceContainer::initArtworkInstances();
    _container = getArtworkInstance<platform::Sprite>("container");
    _mask = getArtworkInstance<platform::DisplayObject>("contentMask");
}

void ScrollContent::onConstruct() {
    ArtworkInstanceContainer::onConstruct();
    // The stored ratio is already 0, so without the force flag this first placement would be
    // skipped.
    applyRatio(0, true);
}

double ScrollContent::contentHeight() const {
    return _container->height() + BOTTOM_PADDING;
}
bool ScrollContent::canScroll() const {
    return contentHeight() > _mask->height();
}
// The content height is never below the padding, so neither ratio divides by zero.
double ScrollContent::viewportRatio() const {
    return _mask->height() / contentHeight();
}
double ScrollContent::preferedScrollStepRatio() const {
    return 7 / contentHeight();
}
void ScrollContent::setScrollRatio(double ratio) {
    applyRatio(std::clamp(ratio, 0.0, 1.0), false);
}
void ScrollContent::updateScroll() {
    // Forced because the heights may have changed under an unchanged ratio, which then means
    // another position.
    applyRatio(canScroll() ? _ratio : 0, true);
}

void ScrollContent::applyRatio(double ratio, bool force) {
    if (ratio == _ratio && !force) return;
    _ratio = ratio;
    // With a mask of 100 and a content height of 300, a ratio of 0.5 moves the container to -100
    // and a ratio of 1 to -200, where the bottom padding is in view.
    _container->y = (_mask->height() - contentHeight()) * ratio;
}

ScrollManager::ScrollManager(IScrollableContent& content, std::shared_ptr<ScrollBar> bar)
    : _content(content)
    , _bar(std::move(bar)) {
    placeMarker();
    _listeners += _content.scrollDisplay().on(IScrollableContent::CHANGE, [this](Event&) { placeMarker(); });
    _listeners += _bar->up()->on(MouseEvent::MOUSE_DOWN, [this](Event&) { startScroll(DIRECTION_UP); });
    _listeners += _bar->down()->on(MouseEvent::MOUSE_DOWN, [this](Event&) { startScroll(DIRECTION_DOWN); });
    _listeners += _bar->indicator()->background()->on(MouseEvent::CLICK, [this](Event&) {
        if (!_content.canScroll()) return;
        const auto& track = *_bar->indicator()->background();
        const double travel = _bar->indicator()->travel();
        // A marker as long as the track has no travel: a click there means the end.
        const double ratio = travel > 0 ? track.mouse().y * track.scaleY / travel : 1;
        _content.setScrollRatio(ratio);
        placeMarker();
    });
    _listeners += _content.scrollDisplay().on(MouseEvent::MOUSE_WHEEL, [this](Event& e) {
        const auto* wheel = e.as<MouseEvent>();
        if (!wheel || wheel->delta == 0 || !_content.canScroll()) return;
        // A positive delta moves towards the top, and its size multiplies the step.
        step(wheel->delta > 0 ? -1 : 1, std::abs(wheel->delta));
    });
    if (_bar->stage())
        barOnStage();
    else
        _onStage = _bar->on(platform::DisplayEvent::ADDED_TO_STAGE, [this](Event&) {
            barOnStage();
            _onStage.reset();
        });
}

void ScrollManager::update() {
    _content.updateScroll();
    placeMarker();
}

void ScrollManager::scrollTo(double ratio) {
    _content.setScrollRatio(ratio);
    placeMarker();
}

void ScrollManager::placeMarker() {
    _bar->indicator()->update(_content.scrollRatio(), _content.viewportRatio(), SCROLLER_MIN_HEIGHT);
}

void ScrollManager::step(double sign, double amount) {
    // At a content height of 700 one step is 0.01, so a speed of 2 and an amount of 3 move the
    // ratio by 0.06. Clamping in the content stops the step at either end.
    _content.setScrollRatio(_content.scrollRatio() +
                            sign * _content.preferedScrollStepRatio() * _speed * amount);
    placeMarker();
}

// The release is listened for on the stage, so letting go of the mouse away from the arrow still
// ends the scroll. Directions are compared as pointers: pass the DIRECTION_ constants themselves,
// not equal text.
void ScrollManager::startScroll(const char* direction) {
    if (auto* stage = _bar->stage())
        _release = stage->on(MouseEvent::MOUSE_UP, [this](Event&) { stopScroll(); });
    if (!_content.canScroll()) return;
    _direction = direction;
    _frame = _bar->on(platform::DisplayEvent::ENTER_FRAME,
                      [this](Event&) { step(_direction == DIRECTION_UP ? -1 : 1, 1); });
}

void ScrollManager::stopScroll() {
    _release.reset();
    _frame.reset();
    _direction = nullptr;
}

void ScrollManager::barOnStage() {
    auto* stage = _bar->stage();
    auto marker = _bar->indicator()->marker();
    auto space = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(_bar->indicator());
    _drag = std::make_unique<utils::DragManager>(std::make_shared<utils::StageWrapper>(*stage));
    _drag->init(marker, space, true);
    _dragProgress = _drag->on(utils::DragManager::EVT_DRAG_PROGRESS, [this](Event& e) {
        const auto* drag = e.as<utils::DragManagerEvent>();
        if (!drag || !_content.canScroll()) return;
        const double travel = _bar->indicator()->travel();
        // Inverse of the placement in ScrollIndicator::update: with the track at 10 and a travel
        // of 150, a marker dragged to 85 gives 0.5.
        const double ratio =
            travel > 0 ? (drag->position.y - _bar->indicator()->background()->y) / travel : 1;
        _content.setScrollRatio(ratio);
        placeMarker();
    });
}

void registerScrollingClasses() {
    using platform::registerArtClass;
    registerArtClass("ScrollBar", [] { return std::make_shared<ScrollBar>(); });
    registerArtClass("ScrollIndicator", [] { return std::make_shared<ScrollIndicator>(); });
    registerArtClass("ScrollContent", [] { return std::make_shared<ScrollContent>(); });
}

} // namespace brellum::toolkit::ui
