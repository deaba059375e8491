#pragma once
// The game's rules as the server sends them, with built-in defaults until it does, and the three
// questions the planning screen asks of an order: how far safely, how far at most, and whether it
// may carry a pass. Both live for the whole run.

#include "client/club/brellumer.h"
#include "protocol/match/match.h"
#include "protocol/records.h"

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

namespace brellum::client::club {

using Element = protocol::RegularOrderData::Element;

/// One row of the class table: a class's role and starting attributes.
struct ClassAttributesModel {
    protocol::BrellumerClass brellumerClass{};
    protocol::Role role{};
    std::shared_ptr<const BrellumerAttributesModel> brellumerAttributes;
};

class RulesConstants {
public:
    virtual ~RulesConstants() = default;

    virtual int placementDuration() const { return _placementDuration; }
    virtual int ordersDuration() const { return _ordersDuration; }
    int maxBrellumerCountPerRole() const { return _maxBrellumerCountPerRole; }
    void setPlacementDuration(int seconds) { _placementDuration = seconds; }
    void setOrdersDuration(int seconds) { _ordersDuration = seconds; }
    void setMaxBrellumerCountPerRole(int count) { _maxBrellumerCountPerRole = count; }

    /// Replaces the whole class table.
    void setClassAttributes(std::map<protocol::BrellumerClass, ClassAttributesModel> table) {
        _classes = std::move(table);
    }
    /// The class's row, or none before the table arrives or for a class it lacks.
    const ClassAttributesModel* getClassAttributes(int brellumerClass) const;

    // Per-stadium values answer 0 for a stadium without an entry.
    void setMaxTurnDuration(protocol::Stadium stadium, int turns) { _turns[stadium] = turns; }
    virtual int getMaxTurnDuration(protocol::Stadium stadium) const { return valueOf(_turns, stadium); }
    void setPeriodTurnDuration(protocol::Stadium stadium, int turns) { _periodTurns[stadium] = turns; }
    virtual int getPeriodTurnDuration(protocol::Stadium stadium) const {
        return valueOf(_periodTurns, stadium);
    }
    void setClassOrderUseByMatch(protocol::Stadium stadium, int uses) { _classOrderUses[stadium] = uses; }
    virtual int getClassOrderUseByMatch(protocol::Stadium stadium) const {
        return valueOf(_classOrderUses, stadium);
    }
    /// Periods of a match: turns per match over turns per period, rounded up; 0 without periods.
    virtual int getMaxPeriodNumber(protocol::Stadium stadium) const;

    virtual double getMaxDistanceFactor() const { return _maxDistanceFactor; }
    virtual double getEarthDistanceBonus() const { return _earth; }
    virtual double getFireDistanceBonus() const { return _fire; }
    virtual double getAirDistanceBonus() const { return _air; }
    virtual double getWaterDistanceBonus() const { return _water; }
    void setMaxDistanceFactor(double value) { _maxDistanceFactor = value; }
    void setEarthDistanceBonus(double value) { _earth = value; }
    void setFireDistanceBonus(double value) { _fire = value; }
    void setAirDistanceBonus(double value) { _air = value; }
    void setWaterDistanceBonus(double value) { _water = value; }

    /// Writes the server's rules message over the current values, in the message's order.
    void apply(const protocol::RulesConstantsMessage& message);

private:
    static int valueOf(const std::map<protocol::Stadium, int>& map, protocol::Stadium stadium) {
        auto it = map.find(stadium);
        return it == map.end() ? 0 : it->second;
    }

    double _maxDistanceFactor = 1.33;
    double _earth = 2, _fire = 2, _air = 2.34, _water = 3;
    int _placementDuration = 60;
    int _ordersDuration = 60;
    int _maxBrellumerCountPerRole = 3;
    std::map<protocol::Stadium, int> _turns, _periodTurns, _classOrderUses;
    std::map<protocol::BrellumerClass, ClassAttributesModel> _classes;
};

class Rules {
public:
    static constexpr Element PASS_ELEMENT = Element::AIR;

    explicit Rules(const RulesConstants& constants)
        : _constants(constants) {}

    /// Sum of the elements' distance bonuses; an unknown value adds nothing.
    double getReferenceDistance(const std::vector<Element>& elements) const;
    double getMaxDistance(double referenceDistance) const {
        return referenceDistance * _constants.getMaxDistanceFactor();
    }
    /// Whether an order may carry a pass: not empty, and AIR in one of its slots.
    template <class Order> bool canPassBall(const Order& order) const {
        if (order.emptyOrder()) return false;
        const auto elements = order.elements();
        return std::find(elements.begin(), elements.end(), PASS_ELEMENT) != elements.end();
    }
    const RulesConstants& constants() const { return _constants; }

private:
    const RulesConstants& _constants;
};

} // namespace brellum::client::club
