#pragma once
// One cell of an isometric map of 14 by 20 double rows (560 cells), with its coordinates, the
// distances and directions between cells, and the search for a free neighbour. Here it only types
// an entity's position; nothing provides map data.

#include <cstdint>
#include <optional>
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

/// The data of a cell map. Map points ask only `pointMov`, passing on their caller's flag.
class IDataMapProvider {
public:
    virtual ~IDataMapProvider() = default;
    virtual std::int32_t width() const = 0;
    virtual std::int32_t height() const = 0;
    virtual bool pointLos(std::int32_t x, std::int32_t y, bool flag = true) const = 0;
    /// Whether the cell can be walked on.
    virtual bool pointMov(std::int32_t x, std::int32_t y, bool flag = true) const = 0;
    virtual std::uint32_t pointSpecialEffects(std::int32_t x, std::int32_t y) const = 0;
    virtual double pointWeight(std::int32_t x, std::int32_t y, bool flag = true) const = 0;
    virtual bool hasEntity(std::int32_t x, std::int32_t y) const = 0;
    virtual void updateCellMovLov(std::uint32_t cellId, bool value) = 0;
};

class MapPoint {
public:
    static constexpr int MAP_WIDTH = 14, MAP_HEIGHT = 20;
    /// HalvornError for an id of 560 or more.
    static MapPoint fromCellId(std::uint32_t cellId);
    static MapPoint fromCoords(std::int32_t x, std::int32_t y);
    static bool isInMap(std::int32_t x, std::int32_t y);

    std::uint32_t cellId() const { return _cellId; }
    /// HalvornError for an id of 560 or more; the point is then unchanged.
    void setCellId(std::uint32_t cellId) { *this = fromCellId(cellId); }
    std::int32_t x() const { return _x; }
    void setX(std::int32_t x) { *this = fromCoords(x, _y); }
    std::int32_t y() const { return _y; }
    void setY(std::int32_t y) { *this = fromCoords(_x, y); }

    /// The straight-line distance in coordinates, truncated.
    std::uint32_t distanceTo(const MapPoint& other) const;
    /// |dx| + |dy|.
    std::int32_t distanceToCell(const MapPoint& other) const;
    /// The direction whose step has the signs of (dx, dy); RIGHT for the same coordinates.
    std::uint32_t orientationTo(const MapPoint& other) const;
    /// The direction by angle; with four directions only 1, 3, 5 and 7 come out.
    std::uint32_t advancedOrientationTo(const MapPoint& other, bool fourDirections = true) const;
    /// The neighbour one step away, when it is a cell of the map.
    std::optional<MapPoint> getNearestCellInDirection(std::uint32_t direction) const;
    /// The first neighbour that the provider lets one walk on, turning from `direction` through the
    /// next directions; the search stops at the map's edge. Else the point itself, when allowed.
    std::optional<MapPoint> getNearestFreeCellInDirection(std::uint32_t direction,
                                                          const IDataMapProvider& provider,
                                                          bool allowItself = true,
                                                          bool providerFlag = true) const;
    /// The first free neighbour found starting from each direction in turn; never the point itself.
    std::optional<MapPoint> getNearestFreeCell(const IDataMapProvider& provider,
                                               bool providerFlag = true) const;
    bool equals(const MapPoint& other) const { return _cellId == other._cellId; }
    std::string toString() const;

private:
    std::uint32_t _cellId = 0;
    std::int32_t _x = 0, _y = 0;
};

} // namespace brellum::framework
