#pragma once
// Every colour and alpha with which the field and its neighbours draw during one match: cell
// outlines, the five placement zones, the safe, risky and forbidden colouring of movement distance,
// the two side colours, the disabled part of move arrows, the life gauge and the alpha of standing
// and knocked-out characters. Colours are 24-bit 0xRRGGBB, alphas 0 to 1.

#include "protocol/records.h"

#include <cstdint>
#include <map>

namespace brellum::client::match {

class IMatchColorScheme {
public:
    virtual ~IMatchColorScheme() = default;
    virtual std::uint32_t cellStrokeColor() const = 0;
    virtual double cellStrokeAlpha() const = 0;
    virtual std::uint32_t forbiddenZoneCellColor() const = 0;
    virtual double forbiddenZoneCellAlpha() const = 0;
    virtual std::uint32_t safeZoneCellColor() const = 0;
    virtual double safeZoneCellAlpha() const = 0;
    /// Black for a side without colour.
    virtual std::uint32_t getSideColor(protocol::Side side) const = 0;
    virtual void setSideColor(protocol::Side side, std::uint32_t rgb) = 0;
    virtual std::uint32_t focusedBrellumerHaloColor() const = 0;
    virtual std::uint32_t lifeGaugeColor() const = 0;
    virtual double aliveBrellumerAlpha() const = 0;
    virtual double koBrellumerAlpha() const = 0;
    virtual std::uint32_t directionArrowDisabledPillsColor() const = 0;
    /// A zone type of 1 to 5; black for any other value.
    virtual std::uint32_t getPlacementZoneColor(int zoneType) const = 0;
    /// 0.25 for any value outside 1 to 5.
    virtual double getPlacementZoneAlpha(int zoneType) const = 0;
    /// The blend of the risky start and end colours at `ratio` (0 < ratio <= 1).
    virtual std::uint32_t getRiskyZoneCellColor(double ratio) const = 0;
    virtual double getRiskyZoneCellAlpha(double ratio) const = 0;
};

/// The per-stadium values the scheme copies once; the defaults are those of a stadium record
/// without colour keys.
struct StadiumColors {
    std::uint32_t cellStrokeColor = 0x333333;
    double cellStrokeAlpha = 0.1;
    /// By placement zone type: CENTER, FRONT_RIGHT, BACK_RIGHT, BACK_LEFT, FRONT_LEFT.
    std::map<int, std::pair<std::uint32_t, double>> placementZones{{1, {0xFF0000, 0.25}},
                                                                   {2, {0x00FF00, 0.25}},
                                                                   {3, {0xFFFF00, 0.25}},
                                                                   {4, {0x00FFFF, 0.25}},
                                                                   {5, {0x0000FF, 0.25}}};
    std::uint32_t riskyZoneStartColor = 0xEE5500;
    double riskyZoneStartAlpha = 0.1;
    std::uint32_t riskyZoneEndColor = 0xFF0000;
    double riskyZoneEndAlpha = 0.25;
    std::uint32_t forbiddenZoneColor = 0x320E31;
    double forbiddenZoneAlpha = 0.2;
    std::uint32_t safeZoneColor = 0x000000;
    double safeZoneAlpha = 0;
};

class MatchColorScheme : public IMatchColorScheme {
public:
    explicit MatchColorScheme(StadiumColors colors = {})
        : _colors(std::move(colors)) {}

    std::uint32_t cellStrokeColor() const override { return _colors.cellStrokeColor; }
    double cellStrokeAlpha() const override { return _colors.cellStrokeAlpha; }
    std::uint32_t forbiddenZoneCellColor() const override { return _colors.forbiddenZoneColor; }
    double forbiddenZoneCellAlpha() const override { return _colors.forbiddenZoneAlpha; }
    std::uint32_t safeZoneCellColor() const override { return _colors.safeZoneColor; }
    double safeZoneCellAlpha() const override { return _colors.safeZoneAlpha; }
    std::uint32_t getSideColor(protocol::Side side) const override {
        auto it = _sides.find(side);
        return it == _sides.end() ? 0 : it->second;
    }
    void setSideColor(protocol::Side side, std::uint32_t rgb) override { _sides[side] = rgb; }
    std::uint32_t focusedBrellumerHaloColor() const override { return 0xFFFF00; }
    std::uint32_t lifeGaugeColor() const override { return 0xCC3300; }
    double aliveBrellumerAlpha() const override { return 1; }
    double koBrellumerAlpha() const override { return 0.5; }
    std::uint32_t directionArrowDisabledPillsColor() const override { return 0xCCCCCC; }
    std::uint32_t getPlacementZoneColor(int zoneType) const override {
        auto it = _colors.placementZones.find(zoneType);
        return it == _colors.placementZones.end() ? 0 : it->second.first;
    }
    double getPlacementZoneAlpha(int zoneType) const override {
        auto it = _colors.placementZones.find(zoneType);
        return it == _colors.placementZones.end() ? 0.25 : it->second.second;
    }
    std::uint32_t getRiskyZoneCellColor(double ratio) const override;
    double getRiskyZoneCellAlpha(double ratio) const override {
        return _colors.riskyZoneStartAlpha +
               (_colors.riskyZoneEndAlpha - _colors.riskyZoneStartAlpha) * ratio;
    }

private:
    StadiumColors _colors;
    std::map<protocol::Side, std::uint32_t> _sides{{protocol::Side::LEFT, 0x3A53DD},
                                                   {protocol::Side::RIGHT, 0xFF0000}};
};

} // namespace brellum::client::match
