/*
 * Answers geometric questions about a hexagonal field in axial coordinates, where moving one row
 * shifts the x range by half a cell. firstX and lastX define the field's shape, and onField and
 * fieldCells are built on them.
 */
#include "standin/referee/hex.h"

#include <cmath>
#include <cstdlib>

namespace brellum::standin::referee {

namespace {
constexpr double FIELD_WIDTH = 35;
}

// Truncation towards zero gives even rows 35 cells and odd rows 36: row 0 runs from -17 to 17 and
// row 9 from -22 to 13.
int firstX(int y) {
    return static_cast<int>(std::trunc(-(FIELD_WIDTH / 2 + y / 2.0)));
}
int lastX(int y) {
    return static_cast<int>(std::trunc(FIELD_WIDTH / 2 - y / 2.0));
}

bool onField(Cell cell) {
    return cell.y >= -FIELD_HALF_HEIGHT && cell.y <= FIELD_HALF_HEIGHT && cell.x >= firstX(cell.y) &&
           cell.x <= lastX(cell.y);
}

int distance(Cell a, Cell b) {
    int dx = b.x - a.x;
    int dy = b.y - a.y;
    return (std::abs(dx) + std::abs(dy) + std::abs(dx + dy)) / 2;
}

// Random steps pick from this list by index, so its order is part of what a seed produces.
std::array<Cell, 6> neighbours(Cell c) {
    return {Cell{c.x + 1, c.y}, Cell{c.x + 1, c.y - 1}, Cell{c.x, c.y - 1},
            Cell{c.x - 1, c.y}, Cell{c.x - 1, c.y + 1}, Cell{c.x, c.y + 1}};
}

std::vector<Cell> line(Cell a, Cell b) {
    int n = distance(a, b);
    std::vector<Cell> cells;
    cells.reserve(n + 1);
    for (int i = 0; i <= n; ++i) {
        // Cube coordinates, nudged so that a line along a cell edge always picks the same side.
        double t = n == 0 ? 0.0 : static_cast<double>(i) / n;
        double q = a.x + (b.x - a.x) * t + 1e-6;
        double r = a.y + (b.y - a.y) * t + 2e-6;
        double s = -q - r;
        double rq = std::round(q), rr = std::round(r), rs = std::round(s);
        double dq = std::abs(rq - q), dr = std::abs(rr - r), ds = std::abs(rs - s);
        // Rounding can break q + r + s = 0, so the coordinate that moved furthest is recomputed
        // from the other two. When s moved furthest nothing changes, as it is not stored.
        if (dq > dr && dq > ds)
            rq = -rr - rs;
        else if (dr > ds)
            rr = -rq - rs;
        cells.push_back(Cell{static_cast<int>(rq), static_cast<int>(rr)});
    }
    return cells;
}

double spaceX(Cell cell) {
    return cell.x + 0.5 * cell.y;
}

// Negates spaceX within the same row: (3, 2) at 4 becomes (-5, 2) at -4.
Cell mirror(Cell cell) {
    return Cell{-cell.x - cell.y, cell.y};
}

const std::vector<Cell>& fieldCells() {
    static const std::vector<Cell> cells = [] {
        std::vector<Cell> all;
        for (int y = FIELD_HALF_HEIGHT; y >= -FIELD_HALF_HEIGHT; --y)
            for (int x = firstX(y); x <= lastX(y); ++x)
                all.push_back(Cell{x, y});
        return all;
    }();
    return cells;
}

} // namespace brellum::standin::referee
