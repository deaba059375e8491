#pragma once
// One cell of an isometric map of 14 by 20 double rows (560 cells), with its coordinates. Here it
// only types an entity's position.

#include <cstdint>
#include <string>

namespace brellum::framework {

/// The eight directions of the cell map, and the step of each in coordinates.
namespace DirectionsEnum {
inline constexpr std::uint32_t RIGHT = 0, DOWN_RIGHT = 1, DOWN = 2, DOWN_LEFT = 3, LEFT = 4, UP_LEFT = 5,
                               UP = 6, UP_RIGHT = 7;
struct Step {
    std::int32_t x, y;
};
inline constexpr Step STEPS[8] = {{1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}, {0, 1}};
} // namespace DirectionsEnum

class MapPoint {
public:
    static constexpr int MAP_WIDTH = 14, MAP_HEIGHT = 20;
    /// HalvornError for an id of 560 or more.
    static MapPoint fromCellId(std::uint32_t cellId);
    static MapPoint fromCoords(std::int32_t x, std::int32_t y);
    static bool isInMap(std::int32_t x, std::int32_t y);

    std::uint32_t cellId() const { return _cellId; }
    std::int32_t x() const { return _x; }
    std::int32_t y() const { return _y; }
    bool equals(const MapPoint& other) const { return _cellId == other._cellId; }
    std::string toString() const;

private:
    std::uint32_t _cellId = 0;
    std::int32_t _x = 0, _y = 0;
};

} // namespace brellum::framework
