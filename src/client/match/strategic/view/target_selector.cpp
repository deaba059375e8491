/*
 * Places a small two-button chooser beside a target cell and reports which button was pressed. A
 * request event from the field model makes the mediator position the view through setDisplay and
 * show it; a click on either button goes out on the context as a TargetSelectionEvent and hides it
 * again. A change of active brellumer or the start of a drag also hides it, with no choice sent.
 */
#include "client/match/strategic/view/target_selector.h"

#include "audio/interface_sounds.h"

#include <cmath>
#include <numbers>

namespace brellum::client::match {

using platform::Event;
using toolkit::ui::Button;

TargetSelectorSpriteView::TargetSelectorSpriteView(const i18n::ITranslator& translator,
                                                   const GridViewCoordConverter& converter,
                                                   const platform::ArtLibraries& libraries)
    : _converter(converter) {
    _skin = std::dynamic_pointer_cast<toolkit::ui::ArtworkInstanceContainer>(
        libraries.create("match_field:TargetSelectorSprite"));
    if (!_skin) throw platform::ArtError("match_field:TargetSelectorSprite is not a skin");
    addChild(_skin);
    using toolkit::ui::DisplayListUtils;
    _brellumer = DisplayListUtils::getArtworkInstance<Button>(*_skin, "btn_brellumer");
    _cell = DisplayListUtils::getArtworkInstance<Button>(*_skin, "btn_case");
    _ball = DisplayListUtils::getArtworkInstance<Button>(*_skin, "btn_ball");
    // The skin's own placement of this button gives both distances. They have to be read here,
    // because setDisplay overwrites the button's coordinates.
    _side = std::abs(_brellumer->x);
    _forward = std::abs(_brellumer->y);
    _ball->visible = false;
    _brellumer->setTooltip(translator.getText("targetselector_brellumer_tooltip"));
    _cell->setTooltip(translator.getText("targetselector_case_tooltip"));
}

// Places the view beyond the target on the line from source to target, with the buttons on either
// side of that line. For a target straight to the right of the source, a is 0: the view sits
// _forward to the right of the target, _brellumer at (0, -_side) and _cell at (0, _side).
void TargetSelectorSpriteView::setDisplay(HexPoint source, HexPoint target, bool brellumerAllowed,
                                          bool cellAllowed) {
    const Point2 t = _converter.viewPointFromGridPoint(target), s = _converter.viewPointFromGridPoint(source);
    const Point2 d = t.subtract(s);
    // Two equal points give no direction, so the angle falls back to 0 instead of dividing by
    // zero; the clamp keeps a rounding error from making acos return NaN.
    const double length = std::hypot(d.x, d.y);
    // The angle from (1, 0), negated when the target lies above the source.
    double a = length > 0 ? std::acos(std::clamp(d.x / length, -1.0, 1.0)) : 0;
    if (t.y < s.y) a = -a;
    x = t.x + _forward * std::cos(a);
    y = t.y + _forward * std::sin(a);
    constexpr double quarter = std::numbers::pi / 2;
    _brellumer->x = -_side * std::cos(a + quarter);
    _brellumer->y = -_side * std::sin(a + quarter);
    _cell->x = -_side * std::cos(a - quarter);
    _cell->y = -_side * std::sin(a - quarter);
    _brellumer->visible = brellumerAllowed;
    _cell->visible = cellAllowed;
}

void TargetSelectorSpriteMediator::onRegister() {
    BrellumMediator::onRegister();
    eventMap += _field.on(TargetSelectionRequestEvent::EVENT, [this](Event& e) {
        const auto* request = e.as<TargetSelectionRequestEvent>();
        if (!request) return;
        _view.setDisplay(request->sourcePosition, request->targetPosition, request->brellumerTargetable,
                         request->cellTargetable);
        _view.visible = true;
    });
    eventMap += _field.on(ActiveBrellumerChangedEvent::EVENT, [this](Event&) { _view.visible = false; });
    eventMap += _context.on(StartDragEvent::STARTED, [this](Event&) { _view.visible = false; });
    eventMap += _view.on(platform::MouseEvent::CLICK, [this](Event& e) {
        if (e.target == &_view.selectBrellumerButton())
            choose(TargetSelectionEvent::Choice::BRELLUMER);
        else if (e.target == &_view.selectCellButton())
            choose(TargetSelectionEvent::Choice::CELL);
    });
}

void TargetSelectorSpriteMediator::choose(TargetSelectionEvent::Choice choice) {
    TargetSelectionEvent chosen(choice);
    _context.dispatchEvent(chosen);
    playSound(audio::InterfaceSoundEvents::CELL_TARGET_SELECTOR_BUTTON_CLICKED);
    _view.visible = false;
}

} // namespace brellum::client::match
