#include "client/shell/overlays/tooltips.h"

#include "platform/display_stage.h"

#include <algorithm>

namespace brellum::client::shell::overlays {

using platform::Event;
using platform::MouseEvent;
using toolkit::ui::ShowTooltipEvent;

void Tooltip::initArtworkInstances() {
    ArtworkInstanceContainer::initArtworkInstances();
    _background = getArtworkInstance<platform::Sprite>("_bcgSprite");
    _textPlace = getArtworkInstance<platform::Sprite>("_textZonePlaceHolder");
}

void Tooltip::onConstruct() {
    ArtworkInstanceContainer::onConstruct();
    // The place holder marks the text's box; the background keeps its margins around the text.
    const platform::Rect box = _textPlace->getBounds(this);
    const platform::Rect back = _background->getBounds(this);
    _marginRight = back.right() - box.right();
    _marginBottom = back.bottom() - box.bottom();
    _textPlace->visible = false;
    _text = std::make_shared<platform::TextField>();
    _text->x = box.x;
    _text->y = box.y;
    _text->setMultiline(true);
    _text->setWordWrap(true);
    _text->setAutoSize(platform::AutoSize::LEFT);
    _text->setSize(box.width, box.height);
    _text->setDefaultTextFormat({.font = "VerdanaCFF", .size = 12, .color = 0xFFFFFF});
    addChild(_text);
}

void Tooltip::setFontFamily(const std::string& family) {
    auto format = _text->defaultTextFormat();
    format.font = family;
    _text->setDefaultTextFormat(format);
}

void Tooltip::setContent(const std::string& text, std::shared_ptr<platform::DisplayObject> picture,
                         const std::optional<platform::Markup>& markup) {
    if (markup)
        _text->setHtmlText(*markup);
    else
        _text->setText(text);
    if (_picture && _picture->parent() == this) removeChild(*_picture);
    _picture = std::move(picture);
    double bottom = _text->y + _text->height();
    // A short text gets a narrow tooltip; the text's 2-pixel gutters count on both sides.
    double right = _text->x + std::min(_text->width(), _text->textWidth() + 4) + _marginRight;
    if (_picture) {
        // The picture's own box may start left of or above its origin.
        addChild(_picture);
        const platform::Rect box = _picture->getBounds(_picture.get());
        _picture->x = _text->x - box.x;
        _picture->y = bottom + 4 - box.y;
        bottom += 4 + box.height;
        right = std::max(right, _text->x + box.width + _marginRight);
    }
    _background->setWidth(right - _background->x);
    _background->setHeight(bottom + _marginBottom - _background->y);
}

void TooltipView::onConstruct() {
    Tooltip::onConstruct();
    mouseEnabled = false;
    setMouseChildren(false);
    backgroundSprite()->alpha = 0.85;
}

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
    if (auto* stage = _view.stage()) {
        for (auto type : {MouseEvent::MOUSE_DOWN, MouseEvent::MOUSE_UP})
            _stageListeners += stage->on(
                type, [this](Event&) { clear(); }, 0, true);
        // An object that leaves the stage takes its tooltip along.
        _stageListeners += stage->on(
            platform::DisplayEvent::REMOVED_FROM_STAGE,
            [this](Event& e) {
                if (_request && e.target == _request->source.get()) clear();
            },
            0, true);
    }
}

void TooltipFrameMediator::onRemove() {
    clear();
    _stageListeners.clear();
}

void TooltipFrameMediator::request(const ShowTooltipEvent& event) {
    clear();
    if (!event.source || !event.source->stage()) return;
    _request = std::make_shared<ShowTooltipEvent>(event);
    const auto* withPicture = dynamic_cast<const ShowPictureTooltipEvent*>(&event);
    _picture = withPicture ? withPicture->picture : nullptr;
    _requestListeners += event.source->on(MouseEvent::ROLL_OUT, [this](Event&) { clear(); });
    _moves = event.source->on(MouseEvent::MOUSE_MOVE, [this](Event&) { restartTimer(); });
    restartTimer();
}

void TooltipFrameMediator::restartTimer() {
    auto* stage = _view.stage();
    if (!stage) return;
    _timer = stage->scheduler().after(SHOW_TIME_OUT, [this] { show(); });
}

void TooltipFrameMediator::show() {
    _timer = {};
    _moves.reset();
    const platform::Point pointer = _view.mouse();
    _tooltip = std::dynamic_pointer_cast<TooltipView>(_libraries.create("ui_overlays:TooltipUI"));
    if (!_tooltip) throw platform::ArtError("ui_overlays:TooltipUI is not a tooltip");
    _tooltip->setFontFamily("VerdanaCFF");
    _tooltip->setContent(_request->text, _picture ? _picture() : nullptr, _request->markup);
    _tooltip->setPosition({pointer.x + OFFSET.x, pointer.y + OFFSET.y});
    _view.addChild(_tooltip);
}

void TooltipFrameMediator::clear() {
    _requestListeners.clear();
    _moves.reset();
    _request.reset();
    _picture = nullptr;
    _timer = {};
    if (_tooltip) {
        if (_tooltip->parent() == &_view) _view.removeChild(*_tooltip);
        _tooltip.reset();
    }
    if (_view.numChildren() > 0)
        _logger.warn("_view.numChildren should be 0 but was {}", _view.numChildren());
}

void installTooltips(platform::Context& context) {
    context.injector.mapSingleton<TooltipFrameView>();
    context.mediatorMap->mapView<TooltipFrameView, TooltipFrameMediator>();
}

void registerTooltipClasses() {
    platform::registerArtClass("Tooltip", [] { return std::make_shared<TooltipView>(); });
}

} // namespace brellum::client::shell::overlays
