/*
 * Shows a widget's tooltip once the pointer has come to rest on it. A ShowTooltipEvent from the
 * module dispatcher reaches request(), which keeps a copy and arms a timer; pointer moves arm it
 * again, and when it fires show() builds the skin, fills it and places it. clear() is the one way
 * back to idle, whether for a roll-out, a press, a new request or the mediator's removal. Filling
 * comes before placing, because the position depends on a background sized from the composed text.
 */
#include "client/shell/overlays/tooltips.h"

#include "platform/display_stage.h"

#include <algorithm>

namespace brellum::client::shell::overlays {

using platform::Event;
using platform::MouseEvent;
using toolkit::ui::ShowTooltipEvent;

// A missing placeholder is reported here under its expected name, because onConstruct()
// dereferences it without a check.
void Tooltip::initArtworkInstances() {
    ArtworkInstanceContainer::initArtworkInstances();
    _textPlace = getArtworkInstance<platform::DisplayObjectContainer>("_textZonePlaceHolder", false);
    if (!_textPlace)
        throw toolkit::ui::DefinitionError(
            "An instance of Tooltip should have a Sprite named '_textZonePlaceHolder' !");
}

const std::shared_ptr<platform::DisplayObject>& Tooltip::backgroundSprite() const {
    if (!_background) {
        _background = toolkit::ui::DisplayListUtils::getArtworkInstance<platform::DisplayObject>(
            *this, "_bcgSprite", false);
        if (!_background)
            throw toolkit::ui::DefinitionError(
                "An instance of Tooltip should have a DisplayObject named '_bcgSprite' !");
    }
    return _background;
}

void Tooltip::onConstruct() {
    ArtworkInstanceContainer::onConstruct();
    // The placeholder serves only as a measure: its box is taken in this object's own coordinates,
    // then it is hidden and the real text zone takes its place.
    const platform::Rect box = _textPlace->getBounds(this);
    _textPlace->visible = false;
    _text = std::make_shared<toolkit::ui::TextZone>();
    _text->x = box.x;
    _text->y = box.y;
    // The place gives the width; a text of many lines may grow down to the stage's height.
    _text->setSize(box.width, std::max(box.height, TooltipView::DANGERZONE_Y));
    _text->defaultFontSize = 12;
    _text->defaultTextColor = toolkit::Color3::WHITE;
    addChild(_text);
}

void Tooltip::setFontFamily(const std::string& family) {
    _text->defaultFontFamily = family;
}

void Tooltip::setContent(const platform::Markup& text, toolkit::ui::GraphicElements graphicElements) {
    _text->setContent(text, std::move(graphicElements));
    // The composed bounds are read on the next line, so the text must be laid out now and not at
    // some later update.
    _text->updateNow();
    // A short text gets a narrow tooltip; the background repeats the text's offset around it.
    const platform::Rect composed = _text->controller()->composedBounds();
    const auto& background = backgroundSprite();
    // The left offset is repeated on the right: text at x = 8 that composes 120 wide gives a
    // background of 2 * 8 + 120 = 136.
    background->setWidth(2 * _text->x + composed.width);
    background->setHeight(2 * _text->y + composed.height);
}

void TooltipView::onConstruct() {
    Tooltip::onConstruct();
    mouseEnabled = false;
    setMouseChildren(false);
    backgroundSprite()->alpha = 0.85;
}

// Call it after setContent(), since it reads the background's size. A background 200 wide at x =
// 900 would end at 1100, past 1024, so x becomes 1024 - 200 - 5 = 819; one that ends exactly on
// the limit stays where it is.
void TooltipView::setPosition(toolkit::Point2 position) {
    const double w = backgroundSprite()->width(), h = backgroundSprite()->height();
    x = position.x + w > DANGERZONE_X ? DANGERZONE_X - w - 5 : position.x;
    y = position.y + h > DANGERZONE_Y ? DANGERZONE_Y - h - 5 : position.y;
}

TooltipFrameView::TooltipFrameView() {
    mouseEnabled = false;
    setMouseChildren(false);
}

void TooltipFrameMediator::onRegister() {
    eventMap += _modules.on(ShowTooltipEvent::EVENT, [this](Event& e) {
        if (const auto* tooltip = e.as<ShowTooltipEvent>()) request(*tooltip);
    });
    // These listeners live as long as the mediator, not as long as a request, so they have their
    // own holder, which onRemove() empties.
    if (auto* stage = _view.stage()) {
        for (auto type : {MouseEvent::MOUSE_DOWN, MouseEvent::MOUSE_UP})
            _stageListeners += stage->on(
                type, [this](Event&) { clear(); }, 0, true);
        // An object that leaves the stage takes its tooltip along.
        _stageListeners += stage->on(
            platform::DisplayEvent::REMOVED_FROM_STAGE,
            [this](Event& e) {
                if (_request && e.target == _request->displayObject.get()) clear();
            },
            0, true);
    }
}

void TooltipFrameMediator::onRemove() {
    clear();
    _stageListeners.clear();
}

void TooltipFrameMediator::request(const ShowTooltipEvent& event) {
    // A new request replaces the one before it, even if its tooltip already shows. A widget that
    // has left the stage by now is ignored.
    clear();
    if (!event.displayObject || !event.displayObject->stage()) return;
    // The timer fires after this event's dispatch is over, so show() needs a copy of its own.
    _request = std::make_shared<ShowTooltipEvent>(event);
    _requestListeners += event.displayObject->on(MouseEvent::ROLL_OUT, [this](Event&) { clear(); });
    // Held apart from the roll-out listener so that show() can drop it alone: once the tooltip is
    // up, moves no longer arm the timer, but a roll-out still clears.
    _moves = event.displayObject->on(MouseEvent::MOUSE_MOVE, [this](Event&) { restartTimer(); });
    restartTimer();
}

void TooltipFrameMediator::restartTimer() {
    auto* stage = _view.stage();
    if (!stage) return;
    // The new timer takes the place of the old one, so the wait counts from the last move: with
    // moves at 0, 200 and 400 ms the tooltip shows at 700 ms.
    _timer = stage->scheduler().after(SHOW_TIME_OUT, [this] { show(); });
}

// Relies on _request being set: clear() drops the timer together with the request, and request()
// sets the request before arming the timer.
void TooltipFrameMediator::show() {
    _timer = {};
    _moves.reset();
    const platform::Point pointer = _view.mouse();
    _tooltip = std::dynamic_pointer_cast<TooltipView>(_libraries.create("ui_overlays:TooltipUI"));
    if (!_tooltip) throw platform::ArtError("ui_overlays:TooltipUI is not a tooltip");
    // The family must be set before the content, which is composed at once with the defaults in
    // force.
    _tooltip->setFontFamily(toolkit::ui::Verdana::NAME);
    _tooltip->setContent(_request->text, _request->graphicElements);
    _tooltip->setPosition({pointer.x + OFFSET.x, pointer.y + OFFSET.y});
    _view.addChild(_tooltip);
}

// May be called in any state, including idle, as request() does first thing.
void TooltipFrameMediator::clear() {
    _requestListeners.clear();
    _moves.reset();
    _request.reset();
    _timer = {};
    if (_tooltip) {
        if (_tooltip->parent() == &_view) _view.removeChild(*_tooltip);
        _tooltip.reset();
    }
    // Tooltips are the only children this mediator adds, so after the removal a remaining child
    // means that something else was put in the layer.
    if (_view.numChildren() > 0)
        _logger.warn("_view.numChildren should be 0 but was {}", _view.numChildren());
}

void installTooltips(platform::Context& context) {
    context.injector.mapSingleton<TooltipFrameView>();
    context.mediatorMap->mapView<TooltipFrameView, TooltipFrameMediator>();
}

void registerTooltipClasses() {
    // Artwork of the class "Tooltip" is made as a TooltipView, the type that show() casts to.
    platform::registerArtClass("Tooltip", [] { return std::make_shared<TooltipView>(); });
}

} // namespace brellum::client::shell::overlays
