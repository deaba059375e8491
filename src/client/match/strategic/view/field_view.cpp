/*
 * Builds the hexagonal field and keeps its colours, highlights and sprites in step with the match.
 * Cell colours go into the palette of one shared bitmap and outlines into one cached shape, so a
 * cell sprite shows nothing but its own highlight. FieldView stacks the layers and offers the
 * operations on them; FieldMediator listens to the model, the context and the mouse, calls those
 * operations, and adds characters and ball through FieldViewFactory. Recolouring many cells runs
 * inside a Hold, so that the bitmap is filled once at the end and not once per cell.
 */
#include "client/match/strategic/view/field_view.h"

#include "audio/interface_sounds.h"
#include "client/club/errors.h"
#include "client/match/strategic/view/arrows.h"
#include "client/match/strategic/view/field_sprites.h"
#include "client/match/strategic/view/order_panel.h"
#include "client/match/strategic/view/target_selector.h"
#include "toolkit/ui/artwork.h"

#include <algorithm>
#include <cmath>

namespace brellum::client::match {

using platform::Event;

namespace {

// Corners of a hexagon standing on a point, from the top one round by the right. With half sizes
// of 20 and 20 around (0, 0) they are (0, -20), (20, -10), (20, 10), (0, 20), (-20, 10) and (-20,
// -10). The inset is taken off both half sizes, so 0.5 makes the figure one unit narrower and
// lower.
std::vector<platform::Point> hexagonAround(double x, double y, double inset = 0) {
    const double w = CellSpriteView::CELL_WIDTH / 2 - inset, h = CellSpriteView::CELL_HEIGHT / 2 - inset;
    return {{x, y - h}, {x + w, y - h / 2}, {x + w, y + h / 2},
            {x, y + h}, {x - w, y + h / 2}, {x - w, y - h / 2}};
}

// One lasting string for cells without a warning and for points off the field, so that
// pointerOverCells sees no change when passing between them.
const std::string NO_TOOLTIP;

/// Holds the fills for the length of a recolouring, so that they are filled once.
struct Hold {
    explicit Hold(CellFills& fills)
        : fills(fills) {
        fills.hold();
    }
    // Releasing in the destructor also covers an exception, such as the one getCell throws, which
    // would otherwise leave the fills held and never repainted.
    ~Hold() { fills.release(); }
    CellFills& fills;
};

// The first flag lets the layer itself receive the mouse, the second lets its contents receive it.
std::shared_ptr<platform::Sprite> layer(bool mouseEnabled, bool mouseChildren) {
    auto made = std::make_shared<platform::Sprite>();
    made->mouseEnabled = mouseEnabled;
    made->setMouseChildren(mouseChildren);
    return made;
}

} // namespace

// Finds the box around all cells, notes for each pixel the cell it lies in, and starts with an
// empty palette. After that a cell changes colour through its palette entry alone, with no
// geometry to work out again.
CellFills::CellFills(const GridModel& grid, const GridViewCoordConverter& converter) {
    // Starting from zero means the box takes in the origin even where no cell reaches it.
    double left = 0, top = 0, right = 0, bottom = 0;
    for (const CellModel& cell : grid.cells()) {
        const Point2 c = converter.viewPointFromGridPoint(cell.position);
        left = std::min(left, c.x - CellSpriteView::CELL_WIDTH / 2);
        right = std::max(right, c.x + CellSpriteView::CELL_WIDTH / 2);
        top = std::min(top, c.y - CellSpriteView::CELL_HEIGHT / 2);
        bottom = std::max(bottom, c.y + CellSpriteView::CELL_HEIGHT / 2);
    }
    const double k = UNITS_PER_PIXEL;
    // Rounded up so that the right and bottom edges are covered: a width of 101 at 2 units per
    // pixel would need 51 pixels.
    const int w = static_cast<int>(std::ceil((right - left) / k)),
              h = static_cast<int>(std::ceil((bottom - top) / k));
    // Numbers the cells by their place in grid.cells(). FieldView gives its cell sprites their
    // index by walking the same list, and both must keep that order or a cell would colour another
    // one's area.
    std::map<int, std::int32_t> indexOf;
    for (std::size_t i = 0; i < grid.cells().size(); ++i)
        indexOf[grid.cells()[i].position.toInt()] = static_cast<std::int32_t>(i);
    // Which cell each pixel's centre lies in, worked out once.
    _indices.resize(static_cast<std::size_t>(w) * h, -1);
    for (int py = 0; py < h; ++py)
        for (int px = 0; px < w; ++px) {
            // The half pixel moves the test from the pixel's corner to its centre: at 2 units per
            // pixel, the first pixel is tested 1 unit inside the box.
            const HexPoint cell =
                converter.gridPointFromViewPoint({left + (px + 0.5) * k, top + (py + 0.5) * k});
            // The box has corners and gaps that belong to no cell; those pixels keep -1, which is
            // no palette index.
            if (!grid.hasCell(cell)) continue;
            // Pixels are stored row by row: in a bitmap 10 wide, row 2, column 3 is entry 23.
            // Widening before the multiplication keeps it out of int range limits.
            _indices[static_cast<std::size_t>(py) * w + px] = indexOf.at(cell.toInt());
        }
    _palette.assign(grid.cells().size(), 0);
    bitmapData = std::make_shared<platform::BitmapData>(w, h);
    // Shifting by the box's corner and scaling by the pixel size makes each pixel land on the view
    // area it was tested for.
    x = left;
    y = top;
    scaleX = scaleY = k;
    mouseEnabled = false;
    // Nearest pixels: the outlines drawn over the fills hide their edges, and a full repaint stays cheap.
    smoothing = false;
}

// Packs alpha and colour into one value: red 0xFF0000 at alpha 0.5 gives 128, or 0x80, and so
// 0x80FF0000. Alpha outside 0 to 1 is clamped, and an index beyond the palette throws.
void CellFills::set(std::size_t index, std::uint32_t color, double alpha) {
    const auto a = static_cast<std::uint32_t>(std::lround(std::clamp(alpha, 0.0, 1.0) * 255));
    // Every fully transparent colour becomes the same 0, so recolouring an invisible cell does not
    // count as a change.
    const std::uint32_t argb = a == 0 ? 0 : (a << 24) | (color & 0xFFFFFF);
    if (_palette.at(index) == argb) return;
    _palette[index] = argb;
    _dirty = true;
    // While a Hold is open the change only marks the palette dirty, and the last release does the
    // filling.
    if (_holds == 0) flush();
}

// Holds can be nested, as only the release that brings the count to zero fills the bitmap. A
// release without a hold is ignored, so the count never goes below zero.
void CellFills::release() {
    if (_holds > 0 && --_holds == 0) flush();
}

// A Hold under which no palette entry changed ends here without repainting.
void CellFills::flush() {
    if (!_dirty) return;
    _dirty = false;
    bitmapData->fillIndexed(_indices, _palette);
    invalidate();
}

// The highlight factory is stored, not called, so a cell that is never highlighted never creates
// its artwork.
CellSpriteView::CellSpriteView(CellModel model, CellFills& fills, std::size_t index,
                               HighlightFactory highlight)
    : _model(model)
    , _fills(fills)
    , _index(index)
    , _makeHighlight(std::move(highlight)) {
    // The fills and outlines are drawn for all cells at once: a cell shows something of its own
    // only while highlighted, and the painter skips the 745 empty ones until then.
    visible = false;
}

// Nothing is drawn by the cell itself; the colour goes to its entry in the shared palette. Outside
// a Hold each change refills the whole bitmap, so loops over cells should open one.
void CellSpriteView::setFill(std::uint32_t color, double alpha) {
    _fillColor = color;
    _fillAlpha = alpha;
    _fills.set(_index, color, alpha);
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

// Called after either flag changes and works out the look from both. The artwork is made the first
// time it is shown, then hidden and shown again without being rebuilt.
void CellSpriteView::redrawHighlight() {
    const bool shown = _highlighted || _blinking;
    visible = shown;
    if (shown && !_highlight && _makeHighlight) {
        _highlight = _makeHighlight();
        _highlight->name = "highlightShape";
        addChild(_highlight);
    }
    // Nothing to style if no highlight was ever made, for instance when the cell was given no
    // factory.
    if (!_highlight) return;
    _highlight->visible = shown;
    // Blinking wins over plain highlighting. Zero multipliers wipe the artwork's colours and the
    // offset sets red to 255, so a pixel of (40, 200, 90) becomes (255, 0, 0). The untouched
    // transform gives the artwork its own colours back once blinking stops.
    platform::ColorTransform red;
    if (_blinking) {
        red.redMultiplier = red.greenMultiplier = red.blueMultiplier = 0;
        red.redOffset = 255;
    }
    _highlight->colorTransform = red;
}

// The line style has to be set before the first outlineCell, as it applies to what is drawn after
// it.
FieldSprite::FieldSprite(std::uint32_t strokeColor, double strokeAlpha)
    : _outlines(std::make_shared<platform::Shape>()) {
    _outlines->name = "cellStroke";
    _outlines->graphics.lineStyle(1.4, strokeColor, strokeAlpha);
    _outlines->cacheAsBitmap = true;
}

// Adds to the one shared shape, half a unit inside the cell's edge.
void FieldSprite::outlineCell(double x, double y) {
    _outlines->graphics.drawPolygon(hexagonAround(x, y, 0.5));
}

// Creates the layers, then the fills, then one sprite per cell. The fills must exist before the
// sprites, which keep a reference to them.
FieldView::FieldView(const GridModel& grid, std::shared_ptr<OrderPanelView> orderPanel,
                     std::shared_ptr<shell::overlays::DragNDropperView> dragLayer,
                     std::shared_ptr<TargetSelectorSpriteView> targetSelector,
                     const GridViewCoordConverter& converter, const i18n::ITranslator& translator,
                     const IMatchColorScheme& scheme, const platform::ArtLibraries& libraries)
    : FieldSprite(scheme.cellStrokeColor(), scheme.cellStrokeAlpha())
    , _scheme(scheme)
    , _translator(translator) {
    // The layer takes the mouse and its children do not, so a click on any cell has the layer
    // itself as its target. FieldMediator relies on this to recognise a click on bare ground.
    _cellsLayer = layer(true, false);
    // The reverse of the cells' layer: only the characters take the mouse, so a click between them
    // reaches the cells underneath.
    _charactersLayer = layer(false, true);
    _ballLayer = layer(false, false);
    _moveArrowsLayer = layer(false, false);
    _passArrowsLayer = layer(false, false);
    _orderPanelLayer = layer(false, true);
    _targetSelectorLayer = layer(false, true);
    _opponentArrows =
        std::dynamic_pointer_cast<platform::MovieClip>(libraries.create("match_field:OpponentArrowsLayer"));
    if (!_opponentArrows) throw platform::ArtError("match_field:OpponentArrowsLayer is not a clip");
    // Opponents' arrows are for looking at only. The clip waits hidden and stopped until
    // showOpponentLayer plays it.
    _opponentArrows->mouseEnabled = false;
    _opponentArrows->setMouseChildren(false);
    _opponentArrows->visible = false;
    _opponentArrows->stop();
    // Opponents' arrows go into two containers inside this animated part, so they move with the
    // clip's animation and are shown or hidden along with it.
    auto animated = toolkit::ui::DisplayListUtils::getArtworkInstance<platform::DisplayObjectContainer>(
        *_opponentArrows, "animated");
    animated->cacheAsBitmap = true;
    _opponentDirection = toolkit::ui::DisplayListUtils::getArtworkInstance<platform::DisplayObjectContainer>(
        *animated, "direction");
    _opponentPass = toolkit::ui::DisplayListUtils::getArtworkInstance<platform::DisplayObjectContainer>(
        *animated, "pass");
    _opponentClassOrderLayer = layer(false, false);
    _opponentClassOrderLayer->visible = false;
    // The order of this list is the stacking order, from the cells at the bottom upwards; whatever
    // is added later lies on top.
    for (const auto& l : {_cellsLayer, _charactersLayer, _ballLayer, _moveArrowsLayer, _passArrowsLayer,
                          _orderPanelLayer, _targetSelectorLayer})
        addChild(l);
    addChild(_opponentArrows);
    addChild(_opponentClassOrderLayer);

    // The cells' fills, then every outline drawn once into one cached picture.
    auto highlight = [&libraries] { return libraries.create("match_field:CellHighlight"); };
    _fills = std::make_shared<CellFills>(grid, converter);
    _cellsLayer->addChild(_fills);
    for (const CellModel& cell : grid.cells()) {
        // The list's size before the push is this cell's place in grid.cells(), the same number
        // CellFills uses for its palette. Each sprite also keeps a copy of the highlight function,
        // which refers to the libraries and may call them long after this constructor, so they
        // must outlive the view.
        auto sprite = std::make_shared<CellSpriteView>(cell, *_fills, _cellList.size(), highlight);
        const Point2 at = converter.viewPointFromGridPoint(cell.position);
        sprite->x = at.x;
        sprite->y = at.y;
        outlineCell(at.x, at.y);
        _cells[cell.position.toInt()] = sprite;
        _cellList.push_back(sprite);
        _cellsLayer->addChild(sprite);
    }
    // Added after the cell sprites, so that the outlines stay visible over both the fills and the
    // highlights.
    _cellsLayer->addChild(cellOutlines());

    orderPanel->visible = false;
    _orderPanelLayer->addChild(orderPanel);
    targetSelector->visible = false;
    _targetSelectorLayer->addChild(targetSelector);
    // Last, so that what is being dragged passes over every other layer.
    addChild(dragLayer);
}

// Throws for a cell that is not on the field. Callers whose cells come from the pointer or from
// zones ask hasCell first.
CellSpriteView& FieldView::getCell(HexPoint cell) const {
    if (!hasCell(cell)) throw club::IllegalStateError("La case (" + cell.toString() + ") n'existe pas !");
    return *_cells.at(cell.toInt());
}

// The old cell is switched off before the new one is switched on, so passing the same cell again
// leaves it lit. A point off the field is stored as no cell, which is how dragging outside clears
// the highlight.
void FieldView::setHighlightedCell(std::optional<HexPoint> cell) {
    if (_highlightedCell && hasCell(*_highlightedCell)) getCell(*_highlightedCell).setHighlighted(false);
    _highlightedCell = cell && hasCell(*cell) ? cell : std::nullopt;
    if (_highlightedCell) getCell(*_highlightedCell).setHighlighted(true);
}

// Works like the highlight but keeps its own cell, so one cell can be both and returns to the
// plain highlight when the blinking ends.
void FieldView::setBlinkingCell(std::optional<HexPoint> cell) {
    if (_blinkingCell && hasCell(*_blinkingCell)) getCell(*_blinkingCell).setBlinking(false);
    _blinkingCell = cell && hasCell(*cell) ? cell : std::nullopt;
    if (_blinkingCell) getCell(*_blinkingCell).setBlinking(true);
}

void FieldView::addBrellball(std::shared_ptr<platform::DisplayObject> ball) {
    _ballLayer->addChild(std::move(ball));
}

// The id is recorded for hasBrellumer, which FieldMediator asks in order not to add a character
// twice.
void FieldView::addBrellumer(std::shared_ptr<platform::DisplayObject> brellumer, BrellumerId id) {
    _brellumers.insert(id);
    _charactersLayer->addChild(std::move(brellumer));
}

// Own arrows go to two plain layers that are always visible. Opponents' arrows go inside the
// animated clip and so appear only while the opponent layer is shown.
void FieldView::addArrows(std::shared_ptr<platform::DisplayObject> move,
                          std::shared_ptr<platform::DisplayObject> pass, bool onPlayerSide) {
    (onPlayerSide ? *_moveArrowsLayer : *_opponentDirection).addChild(std::move(move));
    (onPlayerSide ? *_passArrowsLayer : *_opponentPass).addChild(std::move(pass));
}

// A mark for an own character is not placed on the field, since the character's sprite carries one
// itself.
void FieldView::addClassOrderIndicator(std::shared_ptr<platform::DisplayObject> mark, bool onPlayerSide) {
    if (!onPlayerSide) _opponentClassOrderLayer->addChild(std::move(mark));
}

// An arrow that is in no layer has nothing to be moved in front of.
void FieldView::bringDirectionArrowToFront(platform::DisplayObject& arrow) {
    if (arrow.parent()) toolkit::ui::DisplayListUtils::bringToFront(arrow);
}

// Starts the clip from frame 1 each time, so every showing plays the whole animation again.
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

// Where two zones share a cell, the one visited later sets its colour. Zones and movement
// distances write to the same fills, so the latest call is the one seen.
void FieldView::displayPlacementZones(const PlacementZones& zones) {
    Hold hold(*_fills);
    for (const auto& [type, cells] : zones)
        for (const HexPoint& cell : cells)
            if (hasCell(cell)) // a zone cell off the field is the server's fault, not a reason to stop
                getCell(cell).setFill(_scheme.getPlacementZoneColor(static_cast<int>(type)),
                                      _scheme.getPlacementZoneAlpha(static_cast<int>(type)));
}

// Makes the listed cells transparent again, so it needs the same zones that were displayed.
void FieldView::clearPlacementZones(const PlacementZones& zones) {
    Hold hold(*_fills);
    for (const auto& [type, cells] : zones)
        for (const HexPoint& cell : cells)
            if (hasCell(cell)) getCell(cell).setFillAlpha(0);
}

// Colours every cell by its distance from the origin. With a reference of 3 and a maximum of 5, a
// cell at 3 is safe, one at 4 is risky with t = 0.5, one at 5 is risky with t = 1, and anything
// farther is forbidden. The grid must be the one the view was built from, or getCell throws.
void FieldView::setGridReferenceDistancesColors(const GridModel& grid, HexPoint origin, double reference,
                                                double maximum) {
    const std::string danger = _translator.getText("field_movement_danger_tooltip");
    Hold hold(*_fills);
    for (const CellModel& model : grid.cells()) {
        CellSpriteView& cell = getCell(model.position);
        const double d = origin.getDistance(model.position);
        if (d <= reference) {
            cell.setFill(_scheme.safeZoneCellColor(), _scheme.safeZoneCellAlpha());
            // Cells keep their tooltip between calls, so a warning from an earlier colouring has
            // to be replaced here.
            cell.setTooltip(NO_TOOLTIP);
        } else if (d <= maximum) {
            // No division by zero can occur: this branch needs a distance above the reference and
            // up to the maximum, so it is never entered when the two are equal.
            const double t = (d - reference) / (maximum - reference);
            cell.setFill(_scheme.getRiskyZoneCellColor(t), _scheme.getRiskyZoneCellAlpha(t));
            cell.setTooltip(danger);
        } else {
            cell.setFill(_scheme.forbiddenZoneCellColor(), _scheme.forbiddenZoneCellAlpha());
            cell.setTooltip(NO_TOOLTIP);
        }
    }
}

void FieldView::clearGridReferenceDistancesColors(const GridModel& grid) {
    Hold hold(*_fills);
    for (const CellModel& model : grid.cells())
        getCell(model.position).setFillAlpha(0);
}

// Hands the view the factory's cube source, so replacing that source changes every character's
// picture.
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

// Brings the view up to date with the model first, then subscribes. Both paths use the same two
// functions, which skip what is already there.
void FieldMediator::onRegister() {
    BrellumMediator::onRegister();
    // The ball's layer holds one view at most: a second ball event finds the layer filled and adds
    // nothing.
    auto addBall = [this](const BrellballPtr&) {
        if (_view.ballLayerEmpty()) _view.addBrellball(_factory.getBrellballView());
    };
    // A character brings four views with it: sprite, move arrow, pass arrow and class-order mark.
    // The id test keeps a repeated event from creating them twice.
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
    // The functions are captured by copy, as here and for the characters below, because the
    // listeners live on after onRegister's local variables are gone.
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
    // The id is kept so that later order events can be matched to the active character.
    eventMap += _field.on(ActiveBrellumerChangedEvent::EVENT, [this](Event& e) {
        const auto* changed = e.as<ActiveBrellumerChangedEvent>();
        if (!changed) return;
        _activeId = changed->activeBrellumer ? std::optional(changed->activeBrellumer->id()) : std::nullopt;
        recolor(changed->activeBrellumer);
    });
    // The coloured distances depend on the order's elements, so a new order of the active
    // character needs a new colouring; orders of the others do not.
    eventMap += _field.on(BrellumerOrderUpdatedEvent::EVENT, [this](Event& e) {
        const auto* updated = e.as<BrellumerOrderUpdatedEvent>();
        if (updated && _activeId && updated->brellumer->id() == *_activeId) recolor(updated->brellumer);
    });
    eventMap += _field.on(FieldModelEvent::BLINKING_CELL_CHANGED,
                          [this](Event&) { _view.setBlinkingCell(_field.blinkingCell()); });
    // While a character is dragged the cell under it is highlighted, and the drop removes the
    // highlight. The drag's point is in logical coordinates, hence the other conversion.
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
    eventMap +=
        _view.cellsLayer().on(platform::MouseEvent::MOUSE_MOVE, [this](Event&) { pointerOverCells(); });
    // Clicks that bubble up from a character have another target and are skipped. A click on bare
    // ground sends the clicked event with no id and plays the unselect sound.
    eventMap += _view.on(platform::MouseEvent::CLICK, [this](Event& e) {
        if (e.target != &_view.cellsLayer()) return;
        BrellumerClickedEvent clicked(std::nullopt);
        _context.dispatchEvent(clicked);
        playSound(audio::InterfaceSoundEvents::BRELLUMER_UNSELECT);
    });
}

// Cells do not receive the mouse, so the one under the pointer is worked out from its position.
void FieldMediator::pointerOverCells() {
    const platform::Point pointer = _view.cellsLayer().mouse();
    const HexPoint cell = _converter.gridPointFromViewPoint({pointer.x, pointer.y});
    const std::string& text = _view.hasCell(cell) ? _view.getCell(cell).tooltip() : NO_TOOLTIP;
    // Moving within a cell, or between cells with the same text, sends nothing; a request goes out
    // only when the text changes.
    if (text == _dangerShown) return;
    _dangerShown = text;
    // A request without a source takes the shown text away.
    toolkit::ui::ShowTooltipEvent request(text.empty() ? nullptr : _view.cellsLayer().shared_from_this(),
                                          platform::escapeLines(text));
    forward(request);
}

// Without an active character the colours are cleared. Otherwise every cell is recoloured, so the
// previous character's zones need no clearing first.
void FieldMediator::recolor(const BrellumerPtr& active) {
    if (!active) {
        _view.clearGridReferenceDistancesColors(_grid);
        return;
    }
    // The maximum follows from the reference, which itself depends on what the order already
    // contains.
    const double reference = _rules.getReferenceDistance(active->order().elements());
    _view.setGridReferenceDistancesColors(_grid, active->position, reference,
                                          _rules.getMaxDistance(reference));
}

} // namespace brellum::client::match
