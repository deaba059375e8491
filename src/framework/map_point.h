#pragma once
// One cell of an isometric map of 14 by 20 double rows (560 cells), with its coordinates. Here it
// only types an entity's position.

#include <cstdint>
#include <string>

namespace brellum::framework {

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
