#pragma once
// Between the field's cells, field space (cell units, as the grid model places them) and the pixels of
// the field view's own unscaled coordinates: a cell (x, y) has its centre at
// (30.5 (x + y / 2), -26.25 y) pixels, cell (0, 0) at the view's origin.

#include "client/config/stadiums_config.h"
#include "client/match/strategic/model/grid_model.h"
#include "client/match/strategic/model/match_color_scheme.h"
#include "platform/inject.h"
#include "toolkit/utils/geometry.h"

namespace brellum::client::shell {
class MatchLaunchDatas;
}

namespace brellum::client::match {

using toolkit::Point2;

class GridViewCoordConverter {
public:
    static constexpr double CELL_WIDTH = 30.5;
    static constexpr double CELL_HEIGHT = 35;

    GridViewCoordConverter(double cellWidth, double cellHeight)
        : _cellWidth(cellWidth)
        , _cellHeight(cellHeight) {}
    /// As the strategic wiring maps it; the grid is the field's.
    GridViewCoordConverter(platform::Named<double, "grid-cell-width"> cellWidth,
                           platform::Named<double, "grid-cell-height"> cellHeight, const GridModel&)
        : GridViewCoordConverter(*cellWidth, *cellHeight) {}

    SpacePoint logicalPointFromViewPoint(Point2 view) const {
        return {view.x / _cellWidth, view.y / _cellHeight};
    }
    Point2 viewFromLogicalPoint(SpacePoint space) const {
        return {space.x * _cellWidth, space.y * _cellHeight};
    }
    static SpacePoint logicalPointFromGrid(HexPoint cell) { return GridModel::spacePoint(cell); }
    Point2 viewPointFromGridPoint(HexPoint cell) const {
        return viewFromLogicalPoint(logicalPointFromGrid(cell));
    }
    /// The nearest cell of the unbounded lattice: callers test whether the field has it.
    static HexPoint gridPointFromLogicalPoint(SpacePoint space) { return GridModel::gridPoint(space); }
    HexPoint gridPointFromViewPoint(Point2 view) const {
        return gridPointFromLogicalPoint(logicalPointFromViewPoint(view));
    }
    double cellWidth() const { return _cellWidth; }
    double cellHeight() const { return _cellHeight; }

private:
    double _cellWidth, _cellHeight;
};

/// The stadium's colour values as the scheme copies them; a missing record gives the defaults.
StadiumColors stadiumColors(const config::StadiumSpecificData* stadium);

/// The match scheme of the stadium being opened: the match module maps IMatchColorScheme to it.
class StadiumColorScheme : public MatchColorScheme {
public:
    StadiumColorScheme(const config::IStadiumsConfig& stadiums, const shell::MatchLaunchDatas& launch);
};

} // namespace brellum::client::match
