#pragma once
// Cells of the 745-cell match field in axial coordinates, and the few geometric questions the referee asks.
#include <array>
#include <compare>
#include <vector>

namespace brellum::standin::referee {

struct Cell {
    int x = 0;
    int y = 0;
    auto operator<=>(const Cell&) const = default;
};

constexpr int FIELD_HALF_HEIGHT = 10;

/// First and last x of row y; rows run from y = +10 to y = -10.
int firstX(int y);
int lastX(int y);
bool onField(Cell cell);
int distance(Cell a, Cell b);
std::array<Cell, 6> neighbours(Cell cell);
/// Cells from a to b, both included, along the straightest hex line.
std::vector<Cell> line(Cell a, Cell b);
/// Horizontal position of the cell's centre: one unit a cell width, 0 in the middle of the field.
double spaceX(Cell cell);
/// The cell at the same place on the other half of the field.
Cell mirror(Cell cell);
/// Every cell of the field, top row first.
const std::vector<Cell>& fieldCells();

} // namespace brellum::standin::referee
