#pragma once
// Small immutable values shared by the whole client: hex cells and offsets in axial coordinates,
// plane and space vectors, angles, clamping and bit masks.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>

namespace brellum::toolkit {

struct Point2 {
    double x = 0, y = 0;
    double squareLength() const { return x * x + y * y; }
    double length() const { return std::sqrt(squareLength()); }
    Point2 add(Point2 p) const { return {x + p.x, y + p.y}; }
    Point2 subtract(Point2 p) const { return {x - p.x, y - p.y}; }
    Point2 times(double k) const { return {x * k, y * k}; }
    bool operator==(const Point2&) const = default;
    /// "(x,y)", each rounded to three decimals: (1.5,-0.333).
    std::string toString() const;
};

struct Point3 {
    double x = 0, y = 0, z = 0;
    static Point3 fromPoint2(Point2 p) { return {p.x, p.y, 0}; }
    double lengthSq() const { return x * x + y * y + z * z; }
    double length() const { return std::sqrt(lengthSq()); }
    Point3 add(Point3 p) const { return {x + p.x, y + p.y, z + p.z}; }
    Point3 subtract(Point3 p) const { return {x - p.x, y - p.y, z - p.z}; }
    Point3 times(double k) const { return {x * k, y * k, z * k}; }
    bool operator==(const Point3&) const = default;
    std::string toString() const;
};

/// Two axial coordinates: what a cell and an offset between cells share. Only the coordinates
/// count, so a cell equals an offset with the same coordinates.
struct HexTuple {
    int x = 0, y = 0;
    bool equals(const HexTuple& other) const { return x == other.x && y == other.y; }
    bool operator==(const HexTuple&) const = default;
    auto operator<=>(const HexTuple&) const = default;
};

/// Offset between two cells. Neighbours lie at (1,0), (0,1), (-1,1), (-1,0), (0,-1), (1,-1).
struct HexVector : HexTuple {
    double length() const;
    /// Direction in degrees chosen by the signs alone; throws std::logic_error for (0,0).
    int toAngle() const;
    int det(HexVector o) const { return x * o.y - o.x * y; }
    bool operator==(const HexVector&) const = default;
};

/// A cell of the field. Its key x + 1000 y needs x in -499..499.
struct HexPoint : HexTuple {
    static constexpr int XOFFSET = 1000;
    int toInt() const;
    HexVector vectorTo(HexPoint o) const { return {o.x - x, o.y - y}; }
    double getDistance(HexPoint o) const { return vectorTo(o).length(); }
    bool operator==(const HexPoint&) const = default;
    auto operator<=>(const HexPoint&) const = default;
    /// "HexPoint{_x:3, _y:-2}".
    std::string toString() const;
};

/// The plane position of a cell or an offset (100 units a cell).
Point2 hexaToOrtho(int hx, int hy);
inline Point2 hexaToOrtho(HexPoint p) {
    return hexaToOrtho(p.x, p.y);
}
inline Point2 hexaToOrtho(HexVector v) {
    return hexaToOrtho(v.x, v.y);
}

inline constexpr double RADIANS_TO_DEGREES = 180.0 / std::numbers::pi;
inline constexpr double DEGREES_TO_RADIANS = std::numbers::pi / 180.0;
inline constexpr double TWO_PI = 2 * std::numbers::pi;
inline double rangedDegrees(double a) {
    return std::fmod(std::fmod(a, 360.0) + 360.0, 360.0);
}
inline double rangedRadians(double a) {
    return std::fmod(std::fmod(a, TWO_PI) + TWO_PI, TWO_PI);
}
inline double degreesToRadians(double a) {
    return a * DEGREES_TO_RADIANS;
}
inline double radiansToDegrees(double a) {
    return a * RADIANS_TO_DEGREES;
}
inline double clamp(double value, double a, double b) {
    return std::max(std::min(a, b), std::min(std::max(a, b), value));
}

struct BinaryOperation {
    static std::uint32_t setBits(std::uint32_t value, std::uint32_t mask, bool on) {
        return on ? value | mask : value & ~mask;
    }
    static bool containsBits(std::uint32_t value, std::uint32_t mask) {
        return mask == 0 ? value == 0 : (value & mask) == mask;
    }
};

/// An RGB colour, 0..255 a component when made from a number or six hex digits.
struct Color3 {
    std::uint32_t r = 0, g = 0, b = 0;
    static Color3 fromRgbUInt(std::uint32_t rgb) {
        return {(rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF};
    }
    /// Pairs of hex digits without a prefix; a missing pair gives 0.
    static Color3 fromRgbHexaString(const std::string& text);
    std::uint32_t toRgbInt() const { return (r << 16) | (g << 8) | b; }
    std::string toRgbHexaString() const;
    bool operator==(const Color3&) const = default;
    std::string toString() const;
    static const Color3 BLACK, WHITE;
};
inline const Color3 Color3::BLACK{0, 0, 0};
inline const Color3 Color3::WHITE{255, 255, 255};

} // namespace brellum::toolkit
