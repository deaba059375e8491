#include "client/match/strategic/view/field_view.h"

#include "audio/interface_sounds.h"
#include "client/club/errors.h"
#include "client/match/strategic/view/arrows.h"
#include "client/match/strategic/view/field_sprites.h"
#include "client/match/strategic/view/order_panel.h"
#include "client/match/strategic/view/target_selector.h"
#include "toolkit/ui/artwork.h"

#include <cmath>

namespace brellum::client::match {

using platform::Event;

namespace {

std::vector<platform::Point> hexagonAround(double x, double y, double inset = 0) {
    const double w = CellSpriteView::CELL_WIDTH / 2 - inset, h = CellSpriteView::CELL_HEIGHT / 2 - inset;
    return {{x, y - h}, {x + w, y - h / 2}, {x + w, y + h / 2},
            {x, y + h}, {x - w, y + h / 2}, {x - w, y - h / 2}};
}

std::shared_ptr<platform::Sprite> layer(bool mouseEnabled, bool mouseChildren) {
    auto made = std::make_shared<platform::Sprite>();
    made->mouseEnabled = mouseEnabled;
    made->setMouseChildren(mouseChildren);
    return made;
}

} // namespace

CellSpriteView::CellSpriteView(CellModel model, HighlightFactory highlight)
    : _model(model)
    , _makeHighlight(std::move(highlight))
    , _fill(std::make_shared<platform::Shape>()) {
    _fill->name = "cellShape";
    _fill->alpha = 0;
    _fill->graphics.beginFill(_fillColor);
    _fill->graphics.drawPolygon(hexagonAround(0, 0));
    _fill->graphics.endFill();
    addChild(_fill);
}

void CellSpriteView::setFill(std::uint32_t color, double alpha) {
    if (color != _fillColor) {
        _fillColor = color;
        _fill->graphics.clear();
        _fill->graphics.beginFill(color);
        _fill->graphics.drawPolygon(hexagonAround(0, 0));
        _fill->graphics.endFill();
    }
    _fill->alpha = alpha;
}

void CellSpriteView::setFillAlpha(double alpha) {
    _fill->alpha = alpha;
}

void CellSpriteView::setHighlighted(bool value) {
    if (value == _highlighted) return;
    _highlighted = value;
    redrawHighlight();
}

void CellSpriteView::setBlinking(bool value) {
    if (value == _blinking) return;
    _blinking = value;
    redrawHighlight();
}

void CellSpriteView::redrawHighlight() {
    const bool shown = _highlighted || _blinking;
    if (shown && !_highlight && _makeHighlight) {
        _highlight = _makeHighlight();
        _highlight->name = "highlightShape";
        addChild(_highlight);
    }
    if (!_highlight) return;
    _highlight->visible = shown;
    platform::ColorTransform red;
    if (_blinking) {
        red.redMultiplier = red.greenMultiplier = red.blueMultiplier = 0;
        red.redOffset = 255;
    }
    _highlight->colorTransform = red;
}

FieldView::FieldView(const GridModel& grid, std::shared_ptr<OrderPanelView> orderPanel,
                     std::shared_ptr<application::overlays::DragNDropperView> dragLayer,
                     std::shared_ptr<TargetSelectorSpriteView> targetSelector,
                     const GridViewCoordConverter& converter, const i18n::ITranslator& translator,
                     const IMatchColorScheme& scheme, const platform::ArtLibraries& libraries)
    : _scheme(scheme)
    , _translator(translator) {
    _cellsLayer = layer(true, false);
    _charactersLayer = layer(false, true);
    _ballLayer = layer(false, false);
    _moveArrowsLayer = layer(false, false);
    _passArrowsLayer = layer(false, false);
    _orderPanelLayer = layer(false, true);
    _targetSelectorLayer = layer(false, true);
    _opponentArrows =
        std::dynamic_pointer_cast<platform::MovieClip>(libraries.create("match_field:OpponentArrowsLayer"));
    if (!_opponentArrows) throw platform::ArtError("match_field:OpponentArrowsLayer is not a clip");
    _opponentArrows->mouseEnabled = false;
    _opponentArrows->setMouseChildren(false);
    _opponentArrows->visible = false;
    _opponentArrows->stop();
    auto animated = toolkit::ui::DisplayListUtils::getArtworkInstance<platform::DisplayObjectContainer>(
        *_opponentArrows, "animated");
    animated->cacheAsBitmap = true;
    _opponentDirection = toolkit::ui::DisplayListUtils::getArtworkInstance<platform::DisplayObjectContainer>(
        *animated, "direction");
    _opponentPass = toolkit::ui::DisplayListUtils::getArtworkInstance<platform::DisplayObjectContainer>(
        *animated, "pass");
    _opponentClassOrderLayer = layer(false, false);
    _opponentClassOrderLayer->visible = false;
    for (const auto& l : {_cellsLayer, _charactersLayer, _ballLayer, _moveArrowsLayer, _passArrowsLayer,
                          _orderPanelLayer, _targetSelectorLayer})
        addChild(l);
    addChild(_opponentArrows);
    addChild(_opponentClassOrderLayer);

    // The cells' fills, then every outline drawn once into one cached picture.
    auto outlines = std::make_shared<platform::Shape>();
    outlines->name = "cellStroke";
    outlines->graphics.lineStyle(1.4, scheme.cellStrokeColor(), scheme.cellStrokeAlpha());
    auto highlight = [&libraries] { return libraries.create("match_field:CellHighlight"); };
    for (const CellModel& cell : grid.cells()) {
        auto sprite = std::make_shared<CellSpriteView>(cell, highlight);
        const Point2 at = converter.viewPointFromGridPoint(cell.position);
        sprite->x = at.x;
        sprite->y = at.y;
        outlines->graphics.drawPolygon(hexagonAround(at.x, at.y, 0.5));
        _cells[cell.position.toInt()] = sprite;
        _cellList.push_back(sprite);
        _cellsLayer->addChild(sprite);
    }
    outlines->cacheAsBitmap = true;
    _cellsLayer->addChild(outlines);

    orderPanel->visible = false;
    _orderPanelLayer->addChild(orderPanel);
    targetSelector->visible = false;
    _targetSelectorLayer->addChild(targetSelector);
    addChild(dragLayer);
}

CellSpriteView& FieldView::getCell(HexPoint cell) const {
    if (!hasCell(cell)) throw club::IllegalStateError("La case (" + cell.toString() + ") n'existe pas !");
    return *_cells.at(cell.toInt());
}

void FieldView::setHighlightedCell(std::optional<HexPoint> cell) {
    if (_highlightedCell && hasCell(*_highlightedCell)) getCell(*_highlightedCell).setHighlighted(false);
    _highlightedCell = cell && hasCell(*cell) ? cell : std::nullopt;
    if (_highlightedCell) getCell(*_highlightedCell).setHighlighted(true);
}

void FieldView::setBlinkingCell(std::optional<HexPoint> cell) {
    if (_blinkingCell && hasCell(*_blinkingCell)) getCell(*_blinkingCell).setBlinking(false);
    _blinkingCell = cell && hasCell(*cell) ? cell : std::nullopt;
    if (_blinkingCell) getCell(*_blinkingCell).setBlinking(true);
}

void FieldView::addBrellball(std::shared_ptr<platform::DisplayObject> ball) {
    _ballLayer->addChild(std::move(ball));
}

void FieldView::addBrellumer(std::shared_ptr<platform::DisplayObject> brellumer, BrellumerId id) {
    _brellumers.insert(id);
    _charactersLayer->addChild(std::move(brellumer));
}

void FieldView::addArrows(std::shared_ptr<platform::DisplayObject> move,
                          std::shared_ptr<platform::DisplayObject> pass, bool onPlayerSide) {
    (onPlayerSide ? *_moveArrowsLayer : *_opponentDirection).addChild(std::move(move));
    (onPlayerSide ? *_passArrowsLayer : *_opponentPass).addChild(std::move(pass));
}

void FieldView::addClassOrderIndicator(std::shared_ptr<platform::DisplayObject> mark, bool onPlayerSide) {
    if (!onPlayerSide) _opponentClassOrderLayer->addChild(std::move(mark));
}

void FieldView::bringDirectionArrowToFront(platform::DisplayObject& arrow) {
    if (arrow.parent()) toolkit::ui::DisplayListUtils::bringToFront(arrow);
}

void FieldView::showOpponentLayer() {
    _opponentArrows->visible = true;
    _opponentArrows->gotoAndPlay(1);
    _opponentClassOrderLayer->visible = true;
    audio::InterfaceSoundEvent sound(audio::InterfaceSoundEvents::OPPONENT_ARROWS_DISPLAY);
    dispatchEvent(sound);
}

void FieldView::hideOpponentLayer() {
    _opponentArrows->visible = false;
    _opponentClassOrderLayer->visible = false;
}

void FieldView::displayPlacementZones(const PlacementZones& zones) {
    for (const auto& [type, cells] : zones)
        for (const HexPoint& cell : cells)
            getCell(cell).setFill(_scheme.getPlacementZoneColor(static_cast<int>(type)),
                                  _scheme.getPlacementZoneAlpha(static_cast<int>(type)));
}

void FieldView::clearPlacementZones(const PlacementZones& zones) {
    for (const auto& [type, cells] : zones)
        for (const HexPoint& cell : cells)
            getCell(cell).setFillAlpha(0);
}

void FieldView::setGridReferenceDistancesColors(const GridModel& grid, HexPoint origin, double reference,
                                                double maximum) {
    const std::string danger = _translator.getText("field_movement_danger_tooltip");
    for (const CellModel& model : grid.cells()) {
        CellSpriteView& cell = getCell(model.position);
        const double d = origin.getDistance(model.position);
        if (d <= reference) {
            cell.setFill(_scheme.safeZoneCellColor(), _scheme.safeZoneCellAlpha());
            cell.setTooltip({});
        } else if (d <= maximum) {
            const double t = (d - reference) / (maximum - reference);
            cell.setFill(_scheme.getRiskyZoneCellColor(t), _scheme.getRiskyZoneCellAlpha(t));
            cell.setTooltip(danger);
        } else {
            cell.setFill(_scheme.forbiddenZoneCellColor(), _scheme.forbiddenZoneCellAlpha());
            cell.setTooltip({});
        }
    }
}

void FieldView::clearGridReferenceDistancesColors(const GridModel& grid) {
    for (const CellModel& model : grid.cells())
        getCell(model.position).setFillAlpha(0);
}

std::shared_ptr<BrellumerFieldRepresentationView>
FieldViewFactory::getBrellumerFieldRepresentationView(const BrellumerPtr& b) const {
    return std::make_shared<BrellumerFieldRepresentationView>(*_cubes, b, _colors, _scheme, _translator,
                                                              _libraries);
}

std::shared_ptr<DirectionArrowSpriteView>
FieldViewFactory::getDirectionArrowSpriteView(const BrellumerPtr& b) const {
    return std::make_shared<DirectionArrowSpriteView>(b->id(), b->side(), _colors, _scheme, _libraries);
}

std::shared_ptr<PassArrowSpriteView> FieldViewFactory::getPassArrowSpriteView(const BrellumerPtr& b) const {
    return std::make_shared<PassArrowSpriteView>(b->id(), _libraries);
}

std::shared_ptr<ClassOrderIndicatorView>
FieldViewFactory::getClassOrderIndicatorView(const BrellumerPtr& b) const {
    return std::make_shared<ClassOrderIndicatorView>(b->id(), _libraries);
}

std::shared_ptr<BrellballFieldRepresentationView> FieldViewFactory::getBrellballView() const {
    return std::make_shared<BrellballFieldRepresentationView>(_libraries);
}

void FieldMediator::onRegister() {
    BrellumMediator::onRegister();
    auto addBall = [this](const BrellballPtr&) {
        if (_view.ballLayerEmpty()) _view.addBrellball(_factory.getBrellballView());
    };
    auto addBrellumer = [this](const BrellumerPtr& b) {
        if (!b || _view.hasBrellumer(b->id())) return;
        _view.addBrellumer(_factory.getBrellumerFieldRepresentationView(b), b->id());
        _view.addArrows(_factory.getDirectionArrowSpriteView(b), _factory.getPassArrowSpriteView(b),
                        b->onPlayerSide);
        _view.addClassOrderIndicator(_factory.getClassOrderIndicatorView(b), b->onPlayerSide);
    };
    // A field set up while the screen was away gets its sprites now.
    if (_field.brellball()) addBall(_field.brellball());
    for (const auto& b : _field.allBrellumers())
        addBrellumer(b);
    eventMap += _field.on(BrellballAddedEvent::EVENT, [addBall](Event& e) {
        if (auto* added = e.as<BrellballAddedEvent>()) addBall(added->brellball);
    });
    eventMap += _field.on(BrellumerAddedEvent::EVENT, [addBrellumer](Event& e) {
        if (auto* added = e.as<BrellumerAddedEvent>()) addBrellumer(added->brellumer);
    });
    eventMap += _field.on(FieldModelEvent::DISPLAY_PLACEMENT_ZONES_CHANGED, [this](Event&) {
        if (_field.displayPlacementZones())
            _view.displayPlacementZones(_field.placementZones());
        else
            _view.clearPlacementZones(_field.placementZones());
    });
    eventMap += _field.on(ActiveBrellumerChangedEvent::EVENT, [this](Event& e) {
        const auto* changed = e.as<ActiveBrellumerChangedEvent>();
        if (!changed) return;
        _activeId = changed->activeBrellumer ? std::optional(changed->activeBrellumer->id()) : std::nullopt;
        recolor(changed->activeBrellumer);
    });
    eventMap += _field.on(BrellumerOrderUpdatedEvent::EVENT, [this](Event& e) {
        const auto* updated = e.as<BrellumerOrderUpdatedEvent>();
        if (updated && _activeId && updated->brellumer->id() == *_activeId) recolor(updated->brellumer);
    });
    eventMap += _field.on(FieldModelEvent::BLINKING_CELL_CHANGED,
                          [this](Event&) { _view.setBlinkingCell(_field.blinkingCell()); });
    eventMap += _context.on(LinkedBrellumerData::BRELLUMER, [this](Event& e) {
        const auto* drag = e.as<DragNDropEvent>();
        if (!drag) return;
        _view.setHighlightedCell(drag->drop ? std::nullopt
                                            : std::optional(GridViewCoordConverter::gridPointFromLogicalPoint(
                                                  {drag->point.x, drag->point.y})));
    });
    eventMap += _context.on(BringDirectionArrowToFrontEvent::EVENT, [this](Event& e) {
        if (auto* front = e.as<BringDirectionArrowToFrontEvent>())
            _view.bringDirectionArrowToFront(front->directionArrow);
    });
    eventMap += _view.on(platform::MouseEvent::CLICK, [this](Event& e) {
        if (e.target != &_view.cellsLayer()) return;
        BrellumerClickedEvent clicked(std::nullopt);
        _context.dispatchEvent(clicked);
        playSound(audio::InterfaceSoundEvents::BRELLUMER_UNSELECT);
    });
}

void FieldMediator::recolor(const BrellumerPtr& active) {
    if (!active) {
        _view.clearGridReferenceDistancesColors(_grid);
        return;
    }
    const double reference = _rules.getReferenceDistance(active->order().elements());
    _view.setGridReferenceDistancesColors(_grid, active->position, reference,
                                          _rules.getMaxDistance(reference));
}

} // namespace brellum::client::match
