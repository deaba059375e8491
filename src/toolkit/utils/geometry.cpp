#include "toolkit/utils/geometry.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace brellum::toolkit {

namespace {
std::string threeDecimals(double v) {
    double rounded = std::floor(v * 1000 + 0.5) / 1000;
    if (rounded == 0) rounded = 0; // no "-0"
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.3f", rounded);
    std::string s = buffer;
    while (!s.empty() && s.back() == '0')
        s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}
} // namespace

std::string Point2::toString() const {
    return "(" + threeDecimals(x) + "," + threeDecimals(y) + ")";
}

std::string Point3::toString() const {
    return "(" + threeDecimals(x) + "," + threeDecimals(y) + "," + threeDecimals(z) + ")";
}

double HexVector::length() const {
    if (static_cast<long long>(x) * y > 0) return std::abs(x) + std::abs(y);
    return std::max(std::abs(x), std::abs(y));
}

int HexVector::toAngle() const {
    if (x > 0) return y >= 0 ? 0 : 300;
    if (x == 0) {
        if (y > 0) return 60;
        if (y < 0) return 240;
        throw std::logic_error("Vector HexVector{_x:0, _y:0} angle cannot be computed");
    }
    return y <= 0 ? 180 : 120;
}

int HexPoint::toInt() const {
    if (x >= 500 || x <= -500)
        throw std::logic_error("The offset is too small : Offset is 1000 x is " + std::to_string(x));
    return x + XOFFSET * y;
}

std::string HexPoint::toString() const {
    return "HexPoint{_x:" + std::to_string(x) + ", _y:" + std::to_string(y) + "}";
}

Point2 hexaToOrtho(int hx, int hy) {
    return {(hx + hy / 2.0) * std::sqrt(3.0) * 100, hy * 1.5 * 100};
}

Color3 Color3::fromRgbHexaString(const std::string& text) {
    auto pair = [&](std::size_t at) -> std::uint32_t {
        if (at >= text.size()) return 0;
        const std::string digits = text.substr(at, 2);
        return static_cast<std::uint32_t>(std::strtoul(digits.c_str(), nullptr, 16));
    };
    return {pair(0), pair(2), pair(4)};
}

std::string Color3::toRgbHexaString() const {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02x%02x%02x", r & 0xFF, g & 0xFF, b & 0xFF);
    return buffer;
}

std::string Color3::toString() const {
    return "Color3{_r:" + std::to_string(r) + ", _g:" + std::to_string(g) + ", _b:" + std::to_string(b) + "}";
}

} // namespace brellum::toolkit
