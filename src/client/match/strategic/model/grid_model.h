#pragma once
// The fixed geometry of the field: which hex cells exist, where their centres lie in field space,
// and which cell is nearest to a point. Field space is one cell width a unit across, rows 0.75
// apart, y downwards. The match field is 35 by 10: 21 rows, 745 cells.

#include "platform/inject.h"
#include "toolkit/utils/geometry.h"

#include <unordered_set>
#include <vector>

namespace brellum::client::match {

using toolkit::HexPoint;

struct SpacePoint {
    double x = 0, y = 0;
    double sqrLength(SpacePoint other) const {
        return (other.x - x) * (other.x - x) + (other.y - y) * (other.y - y);
    }
    SpacePoint times(double k) const { return {k * x, k * y}; }
    SpacePoint plus(SpacePoint other) const { return {x + other.x, y + other.y}; }
    bool operator==(const SpacePoint&) const = default;
};

struct CellModel {
    HexPoint position;
};

class GridModel {
public:
    /// `width` cells in the middle row, `height` rows above it and as many below.
    GridModel(int width, int height);
    /// As the strategic wiring maps it: the named values "grid-width" and "grid-height".
    GridModel(platform::Named<int, "grid-width"> width, platform::Named<int, "grid-height"> height)
        : GridModel(*width, *height) {}

    /// Top row first, x rising within a row: a lower row is drawn over the row above.
    const std::vector<CellModel>& cells() const { return _cells; }
    /// Defined for any cell, on the field or not.
    static SpacePoint spacePoint(HexPoint cell) { return {cell.x + 0.5 * cell.y, -0.75 * cell.y}; }
    bool hasCell(HexPoint cell) const;
    /// The cell whose centre is nearest; it may lie off the field. Ties go to the smaller x, then y.
    static HexPoint gridPoint(SpacePoint point);
    bool hasSpaceCell(SpacePoint point) const { return hasCell(gridPoint(point)); }

private:
    std::vector<CellModel> _cells;
    std::unordered_set<int> _keys;
};

} // namespace brellum::client::match
