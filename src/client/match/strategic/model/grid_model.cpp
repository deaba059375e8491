/*
 * Builds the hex field row by row and converts between cells and points, with a key set beside the
 * cell list for quick lookups.
 */
#include "client/match/strategic/model/grid_model.h"

#include <cmath>
#include <limits>

namespace brellum::client::match {

GridModel::GridModel(int width, int height) {
    for (int y = height; y >= -height; --y) {
        // Shifts each row by half a cell per y. At width 35, row 0 runs from -17 to 17 (35 cells)
        // and row 1 from -18 to 17 (36).
        const int first = static_cast<int>(std::trunc(-(width / 2.0 + y / 2.0)));
        const int last = static_cast<int>(std::trunc(width / 2.0 - y / 2.0));
        for (int x = first; x <= last; ++x) {
            _cells.push_back({HexPoint{x, y}});
            _keys.insert(HexPoint{x, y}.toInt());
        }
    }
}

bool GridModel::hasCell(HexPoint cell) const {
    // Keys exist only for |x| below 500; no field cell lies beyond.
    if (cell.x >= 500 || cell.x <= -500) return false;
    return _keys.count(cell.toInt()) > 0;
}

HexPoint GridModel::gridPoint(SpacePoint point) {
    // Flooring gives only a first guess, so its neighbours are measured too: (0.9, -0.7) guesses
    // (0, 0), but (0, 1) is nearest.
    const int y0 = static_cast<int>(std::floor(point.y / -0.75));
    const int x0 = static_cast<int>(std::floor(point.x - 0.5 * y0));
    HexPoint best{x0, y0};
    double bestDistance = std::numeric_limits<double>::max();
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) {
            const HexPoint candidate{x0 + dx, y0 + dy};
            const double d = spacePoint(candidate).sqrLength(point);
            if (d < bestDistance) {
                bestDistance = d;
                best = candidate;
            }
        }
    return best;
}

} // namespace brellum::client::match
