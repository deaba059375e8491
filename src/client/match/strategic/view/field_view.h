#pragma once
// The planning field: one cell sprite a cell of the grid, the layers that hold the characters,
// the ball, both teams' arrows and class-order marks, the order panel, the target selector and the
// drag layer, and the colouring of the cells by placement zone and by the distance the active
// character's order can cover. The mediator turns the model's events into drawing and a click on
// the empty field into a deselection.

#include "client/club/rules.h"
#include "client/i18n/translator.h"
#include "client/match/strategic/model/field_model.h"
#include "client/match/strategic/view/coords.h"
#include "client/shell/brellum_mediator.h"
#include "client/shell/color_scheme.h"
#include "client/shell/overlays/drag_drop.h"
#include "platform/art.h"
#include "platform/render.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

namespace brellum::client::match {

class OrderPanelView;
class TargetSelectorSpriteView;
class BrellumerFieldRepresentationView;
class BrellballFieldRepresentationView;
class DirectionArrowSpriteView;
class PassArrowSpriteView;
class ClassOrderIndicatorView;
class CubeSpriteFactory;

/// The fills of all cells as one picture, a pixel for two units of the field view: recolouring writes
/// a colour a cell into a palette and the picture is filled from it in one pass.
class CellFills : public platform::Bitmap {
public:
    CellFills(const GridModel& grid, const GridViewCoordConverter& converter);
    /// The colour and alpha of the cell at `index` in the grid's order.
    void set(std::size_t index, std::uint32_t color, double alpha);
    /// While held, changes wait for the release; then the picture is filled once.
    void hold() { ++_holds; }
    void release();

private:
    void flush();
    static constexpr double UNITS_PER_PIXEL = 2;
    std::vector<std::int32_t> _indices;
    std::vector<std::uint32_t> _palette;
    int _holds = 0;
    bool _dirty = false;
};

/// A cell's drawing, nominally CELL_WIDTH by CELL_HEIGHT, with the tooltip text it carries.
class CellSprite : public platform::Sprite {
public:
    static constexpr double CELL_WIDTH = 30.5;
    static constexpr double CELL_HEIGHT = 35;
    /// The danger text of a risky cell, empty on the others.
    const std::string& tooltip() const { return _tooltip; }
    void setTooltip(const std::string& text) { _tooltip = text; }

private:
    std::string _tooltip;
};

/// One cell: its fill (placement zone or distance colour, drawn by the field's CellFills), and a
/// highlight shown while the cell is under a dragged character or blinks. The outlines of all
/// cells are drawn once by the field.
class CellSpriteView : public CellSprite {
public:
    using HighlightFactory = std::function<std::shared_ptr<platform::DisplayObject>()>;

    CellSpriteView(CellModel model, CellFills& fills, std::size_t index, HighlightFactory highlight);
    const CellModel& model() const { return _model; }
    void setFill(std::uint32_t color, double alpha);
    void setFillAlpha(double alpha) { setFill(_fillColor, alpha); }
    std::uint32_t fillColor() const { return _fillColor; }
    double fillAlpha() const { return _fillAlpha; }
    bool highlighted() const { return _highlighted; }
    bool blinking() const { return _blinking; }
    void setHighlighted(bool value);
    void setBlinking(bool value);
    const std::shared_ptr<platform::DisplayObject>& highlightShape() const { return _highlight; }

private:
    void redrawHighlight();
    CellModel _model;
    CellFills& _fills;
    std::size_t _index;
    HighlightFactory _makeHighlight;
    std::shared_ptr<platform::DisplayObject> _highlight;
    std::uint32_t _fillColor = 0;
    double _fillAlpha = 0;
    bool _highlighted = false, _blinking = false;
};

/// The field's own drawing: the outline of every cell in one shape, cached as one picture.
class FieldSprite : public platform::Sprite {
protected:
    FieldSprite(std::uint32_t strokeColor, double strokeAlpha);
    void outlineCell(double x, double y);
    /// Named "cellStroke"; stacked over the cells once they are all outlined.
    const std::shared_ptr<platform::Shape>& cellOutlines() const { return _outlines; }

private:
    std::shared_ptr<platform::Shape> _outlines;
};

class FieldView : public FieldSprite {
public:
    FieldView(const GridModel& grid, std::shared_ptr<OrderPanelView> orderPanel,
              std::shared_ptr<shell::overlays::DragNDropperView> dragLayer,
              std::shared_ptr<TargetSelectorSpriteView> targetSelector,
              const GridViewCoordConverter& converter, const i18n::ITranslator& translator,
              const IMatchColorScheme& scheme, const platform::ArtLibraries& libraries);

    platform::Sprite& cellsLayer() const { return *_cellsLayer; }
    std::optional<HexPoint> highlightedCell() const { return _highlightedCell; }
    void setHighlightedCell(std::optional<HexPoint> cell);
    std::optional<HexPoint> blinkingCell() const { return _blinkingCell; }
    void setBlinkingCell(std::optional<HexPoint> cell);
    bool hasCell(HexPoint cell) const { return cell.x > -500 && cell.x < 500 && _cells.count(cell.toInt()); }
    /// Throws IllegalStateError for a cell the field lacks.
    CellSpriteView& getCell(HexPoint cell) const;
    const std::vector<std::shared_ptr<CellSpriteView>>& cells() const { return _cellList; }

    void addBrellball(std::shared_ptr<platform::DisplayObject> ball);
    bool ballLayerEmpty() const { return _ballLayer->numChildren() == 0; }
    /// Once a character: its sprite stays for the whole match.
    void addBrellumer(std::shared_ptr<platform::DisplayObject> brellumer, BrellumerId id);
    bool hasBrellumer(BrellumerId id) const { return _brellumers.count(id) > 0; }
    /// The player's arrows go to the field's arrow layers, the opponent's to the opponent layer.
    void addArrows(std::shared_ptr<platform::DisplayObject> move,
                   std::shared_ptr<platform::DisplayObject> pass, bool onPlayerSide);
    /// Only the opponent's marks: an own character shows its mark on its sprite.
    void addClassOrderIndicator(std::shared_ptr<platform::DisplayObject> mark, bool onPlayerSide);
    void bringDirectionArrowToFront(platform::DisplayObject& arrow);
    void showOpponentLayer();
    void hideOpponentLayer();
    bool opponentLayerShown() const { return _opponentArrows->visible; }
    platform::DisplayObjectContainer& opponentDirectionLayer() const { return *_opponentDirection; }
    platform::DisplayObjectContainer& opponentPassLayer() const { return *_opponentPass; }
    platform::DisplayObjectContainer& charactersLayer() const { return *_charactersLayer; }
    platform::DisplayObjectContainer& ballLayer() const { return *_ballLayer; }
    platform::DisplayObjectContainer& moveArrowsLayer() const { return *_moveArrowsLayer; }
    platform::DisplayObjectContainer& passArrowsLayer() const { return *_passArrowsLayer; }
    platform::DisplayObjectContainer& opponentClassOrderLayer() const { return *_opponentClassOrderLayer; }

    /// Zone cells the field lacks are left out.
    void displayPlacementZones(const PlacementZones& zones);
    void clearPlacementZones(const PlacementZones& zones);
    void setGridReferenceDistancesColors(const GridModel& grid, HexPoint origin, double reference,
                                         double maximum);
    void clearGridReferenceDistancesColors(const GridModel& grid);

private:
    const IMatchColorScheme& _scheme;
    const i18n::ITranslator& _translator;
    std::map<int, std::shared_ptr<CellSpriteView>> _cells;
    std::vector<std::shared_ptr<CellSpriteView>> _cellList;
    std::shared_ptr<platform::Sprite> _cellsLayer, _charactersLayer, _ballLayer, _moveArrowsLayer,
        _passArrowsLayer, _orderPanelLayer, _targetSelectorLayer, _opponentClassOrderLayer;
    std::shared_ptr<platform::MovieClip> _opponentArrows;
    std::shared_ptr<CellFills> _fills;
    std::shared_ptr<platform::DisplayObjectContainer> _opponentDirection, _opponentPass;
    std::optional<HexPoint> _highlightedCell, _blinkingCell;
    std::set<BrellumerId> _brellumers;
};

/// Makes the per-character views of the field.
class FieldViewFactory {
public:
    FieldViewFactory(std::shared_ptr<CubeSpriteFactory> cubes, const shell::IColorScheme& colors,
                     const IMatchColorScheme& scheme, const i18n::ITranslator& translator,
                     const platform::ArtLibraries& libraries)
        : _cubes(std::move(cubes))
        , _colors(colors)
        , _scheme(scheme)
        , _translator(translator)
        , _libraries(libraries) {}

    std::shared_ptr<BrellumerFieldRepresentationView>
    getBrellumerFieldRepresentationView(const BrellumerPtr& b) const;
    std::shared_ptr<DirectionArrowSpriteView> getDirectionArrowSpriteView(const BrellumerPtr& b) const;
    std::shared_ptr<PassArrowSpriteView> getPassArrowSpriteView(const BrellumerPtr& b) const;
    std::shared_ptr<ClassOrderIndicatorView> getClassOrderIndicatorView(const BrellumerPtr& b) const;
    std::shared_ptr<BrellballFieldRepresentationView> getBrellballView() const;

private:
    std::shared_ptr<CubeSpriteFactory> _cubes;
    const shell::IColorScheme& _colors;
    const IMatchColorScheme& _scheme;
    const i18n::ITranslator& _translator;
    const platform::ArtLibraries& _libraries;
};

class FieldMediator : public shell::BrellumMediator {
public:
    FieldMediator(FieldView& view, FieldModel& field, const GridModel& grid, const FieldViewFactory& factory,
                  const club::Rules& rules, const GridViewCoordConverter& converter,
                  platform::ContextDispatcher& context, platform::ModuleDispatcher& modules)
        : BrellumMediator(view, modules)
        , _view(view)
        , _field(field)
        , _grid(grid)
        , _factory(factory)
        , _rules(rules)
        , _converter(converter)
        , _context(context) {}
    void onRegister() override;

private:
    void recolor(const BrellumerPtr& active);
    /// The danger text of the risky cell under the pointer, through the tooltip layer.
    void pointerOverCells();

    FieldView& _view;
    FieldModel& _field;
    const GridModel& _grid;
    const FieldViewFactory& _factory;
    const club::Rules& _rules;
    const GridViewCoordConverter& _converter;
    platform::ContextDispatcher& _context;
    std::optional<BrellumerId> _activeId;
    std::string _dangerShown;
};

} // namespace brellum::client::match
