/*
 * Turns colours into bytes and back, walks display trees to find or stop clips, does the geometry
 * of map cells and names the operating system. A MapPoint holds a cell number and its x and y
 * together; fromCellId and fromCoords each derive one from the other, so new points are made
 * through them. The searches for a free cell build on one another: one step in a direction, then a
 * turn through the directions, then a start from each direction, with the map provider deciding
 * which cells are accepted.
 */
#include "framework/utils.h"

#include "framework/errors.h"
#include "platform/display.h"

#include <cmath>
#include <cstdlib>
#include <numbers>

namespace brellum::framework {

std::string Color::writeExternal() const {
    return {static_cast<char>(red & 0xFF), static_cast<char>(green & 0xFF), static_cast<char>(blue & 0xFF)};
}

std::size_t Color::readExternal(std::string_view input) {
    if (input.size() < 3) throw RangeError("A colour needs three bytes.");
    // Through unsigned char, because a plain char may be signed: the byte 0xFF would otherwise
    // widen to 4294967295 instead of 255.
    red = static_cast<unsigned char>(input[0]);
    green = static_cast<unsigned char>(input[1]);
    blue = static_cast<unsigned char>(input[2]);
    return 3;
}

std::string Color::toString() const {
    return "[AdvancedColor(R=\"" + std::to_string(red) + "\",G=\"" + std::to_string(green) + "\",B=\"" +
           std::to_string(blue) + "\")]";
}

// Scales each channel towards 0 and drops the fraction: 200 with an amount of 0.25 becomes 150.
// The amount must not exceed 1, as a negative result has no defined conversion to an unsigned
// channel.
void Color::adjustDarkness(double amount) {
    for (auto* c : {&red, &green, &blue})
        *c = static_cast<std::uint32_t>((1 - amount) * *c);
}

// Moves each channel by a share of its distance to 255: 55 with an amount of 0.5 becomes 55 + 100
// = 155. An amount of 0 changes nothing and 1 gives white.
void Color::adjustLight(double amount) {
    for (auto* c : {&red, &green, &blue})
        *c = static_cast<std::uint32_t>(*c + amount * (255.0 - *c));
}

std::string DefaultableColor::writeExternal() const {
    // The base is named explicitly; a plain virtual call would come back to this override without
    // end.
    return Color::writeExternal() + (isDefault ? '\x01' : '\x00');
}

std::size_t DefaultableColor::readExternal(std::string_view input) {
    // Checked before the base reads its three bytes, so that an input without the flag byte throws
    // and leaves the colour unchanged.
    if (input.size() < 4) throw RangeError("A defaultable colour needs four bytes.");
    Color::readExternal(input);
    isDefault = input[3] != 0;
    return 4;
}

namespace ClipUtils {
bool isSingleFrame(const platform::DisplayObject& object) {
    if (auto* clip = dynamic_cast<const platform::MovieClip*>(&object); clip && clip->totalFrames() > 1)
        return false;
    // A clip of one frame still has its children examined, since a longer clip may sit at any
    // depth. Null children are skipped, and an object without children counts as a single frame.
    if (auto* container = dynamic_cast<const platform::DisplayObjectContainer*>(&object))
        for (const auto& child : container->children())
            if (child && !isSingleFrame(*child)) return false;
    return true;
}

void stopAll(platform::DisplayObject& object) {
    if (auto* clip = dynamic_cast<platform::MovieClip*>(&object)) clip->stop();
    if (auto* container = dynamic_cast<platform::DisplayObjectContainer*>(&object))
        for (const auto& child : container->children())
            if (child) stopAll(*child);
}
} // namespace ClipUtils

namespace {
// Cell 28r + c lies at (r + c, c - r), cell 28r + 14 + c at (r + 1 + c, c - r).
void coordsOf(std::uint32_t id, std::int32_t& x, std::int32_t& y) {
    // Cell 45 gives r = 1 and rest = 17, hence c = 3, and lies at (5, 2).
    const auto r = static_cast<std::int32_t>(id / 28), rest = static_cast<std::int32_t>(id % 28);
    const std::int32_t c = rest % 14;
    x = r + c + (rest >= 14 ? 1 : 0);
    y = c - r;
}
} // namespace

MapPoint MapPoint::fromCellId(std::uint32_t cellId) {
    // The 560 cells are 20 pairs of rows, each pair holding 28 cells.
    if (cellId >= 560) throw HalvornError("Cell identifier out of bounds (" + std::to_string(cellId) + ").");
    MapPoint p;
    p._cellId = cellId;
    coordsOf(cellId, p._x, p._y);
    return p;
}

MapPoint MapPoint::fromCoords(std::int32_t x, std::int32_t y) {
    MapPoint p;
    p._x = x;
    p._y = y;
    // The inverse of coordsOf: x - y is the row, counted in single rows of cells. With a MAP_WIDTH
    // of 14, (5, 2) gives 3 * 14 + 2 + 1 = 45. Nothing is checked here, so coordinates outside the
    // map give a meaningless number; call isInMap first.
    p._cellId = static_cast<std::uint32_t>((x - y) * MAP_WIDTH + y + (x - y) / 2);
    return p;
}

bool MapPoint::isInMap(std::int32_t x, std::int32_t y) {
    // On these slanted axes x - y grows from row to row and x + y along a row, so the map's
    // rectangle is a range of each.
    return x + y >= 0 && x - y >= 0 && x - y < 2 * MAP_HEIGHT && x + y < 2 * MAP_WIDTH;
}

// Straight-line distance with its fraction dropped: from (0, 0) to (1, 1) it is 1, where
// distanceToCell gives 2.
std::uint32_t MapPoint::distanceTo(const MapPoint& other) const {
    const double dx = other._x - _x, dy = other._y - _y;
    return static_cast<std::uint32_t>(std::sqrt(dx * dx + dy * dy));
}

std::int32_t MapPoint::distanceToCell(const MapPoint& other) const {
    return std::abs(other._x - _x) + std::abs(other._y - _y);
}

std::uint32_t MapPoint::orientationTo(const MapPoint& other) const {
    const auto sign = [](std::int32_t v) { return (v > 0) - (v < 0); };
    // Only the signs count, so an offset of (5, 1) gives the same direction as (1, 1).
    const std::int32_t sx = sign(other._x - _x), sy = sign(other._y - _y);
    for (std::uint32_t d = 0; d < 8; ++d)
        if (DirectionsEnum::STEPS[d].x == sx && DirectionsEnum::STEPS[d].y == sy) return d;
    return DirectionsEnum::RIGHT;
}

std::uint32_t MapPoint::advancedOrientationTo(const MapPoint& other, bool fourDirections) const {
    // The vertical sense is upwards here, the opposite of the coordinates' y.
    const double h = other._x - _x, v = _y - other._y;
    double angle = 0;
    // Two equal points would divide by zero; they keep the angle 0, which ends as direction 1.
    if (h != 0 || v != 0) {
        angle = std::acos(h / std::sqrt(h * h + v * v)) * 180 / std::numbers::pi;
        // acos yields 0 to 180 only, so the sign tells the lower half from the upper.
        if (other._y > _y) angle = -angle;
    }
    // The fraction goes before the rounding: 22.6 degrees counts as 22 and stays in direction 1,
    // although 22.6 / 45 would round up to direction 2.
    const double a = std::trunc(angle);
    // A half rounds upwards, towards positive infinity.
    const auto nearest = [](double x) { return static_cast<int>(std::floor(x + 0.5)); };
    // With four directions the result is odd: 0 degrees gives 1, 90 gives 3, 180 gives 5, and -90
    // gives -1, which the next step turns into 7.
    int d = fourDirections ? 2 * nearest(a / 90) + 1 : nearest(a / 45) + 1;
    if (d < 0) d += 8;
    return static_cast<std::uint32_t>(d);
}

std::optional<MapPoint> MapPoint::getNearestCellInDirection(std::uint32_t direction) const {
    // Keeps the index within the eight steps.
    if (direction > 7) return std::nullopt;
    const auto step = DirectionsEnum::STEPS[direction];
    if (!isInMap(_x + step.x, _y + step.y)) return std::nullopt;
    return fromCoords(_x + step.x, _y + step.y);
}

std::optional<MapPoint> MapPoint::getNearestFreeCellInDirection(std::uint32_t direction,
                                                                const IDataMapProvider& provider,
                                                                bool allowItself, bool providerFlag) const {
    // Nine attempts cover the eight directions, the first of them twice.
    for (int attempt = 0; attempt < 9; ++attempt) {
        const auto next = getNearestCellInDirection(direction);
        // A neighbour off the map ends the turn through the directions; those after it are not
        // tried.
        if (!next) break;
        if (provider.pointMov(next->_x, next->_y, providerFlag)) return next;
        direction = (direction + 1) % 8;
    }
    // The point's own cell is the last resort, tried after the neighbours.
    if (allowItself && provider.pointMov(_x, _y, providerFlag)) return *this;
    return std::nullopt;
}

std::optional<MapPoint> MapPoint::getNearestFreeCell(const IDataMapProvider& provider,
                                                     bool providerFlag) const {
    // Starting from each direction in turn reaches neighbours that a single search misses when it
    // ends at the map's edge.
    for (std::uint32_t d = 0; d < 8; ++d)
        if (auto found = getNearestFreeCellInDirection(d, provider, false, providerFlag)) return found;
    return std::nullopt;
}

std::string MapPoint::toString() const {
    return "[MapPoint(x:" + std::to_string(_x) + ", y:" + std::to_string(_y) +
           ", id:" + std::to_string(_cellId) + ")]";
}

SystemManager::SystemManager(const std::string& description) {
    auto after = [&](std::string_view name) {
        // Skips the name and one separator: "Windows 7" gives "7", and a bare "Windows" gives an
        // empty version.
        return description.size() > name.size() ? description.substr(name.size() + 1) : std::string{};
    };
    // Linux must match exactly, while the other two match as prefixes. A description that fits
    // none leaves both the name and the version unset.
    if (description == OperatingSystem::LINUX) {
        _os = OperatingSystem::LINUX;
        _version = "unknow";
    } else if (description.starts_with(OperatingSystem::MAC_OS)) {
        _os = OperatingSystem::MAC_OS;
        _version = after(OperatingSystem::MAC_OS);
    } else if (description.starts_with(OperatingSystem::WINDOWS)) {
        _os = OperatingSystem::WINDOWS;
        _version = after(OperatingSystem::WINDOWS);
    }
}

const SystemManager& SystemManager::getSingleton() {
#if defined(_WIN32)
    static const SystemManager manager("Windows");
#elif defined(__APPLE__)
    static const SystemManager manager("Mac OS");
#else
    static const SystemManager manager("Linux");
#endif
    return manager;
}

} // namespace brellum::framework
