#pragma once
// One character's order for the turn: a target (a character, a cell or nothing) with three element
// slots and maybe a pass receiver, or the class order with its mask. Reading what the order does
// not hold is a programming error (IllegalOperationError); the field model applies the game's
// rules on top of these states.

#include "client/club/errors.h"
#include "client/club/rules.h"
#include "protocol/records.h"
#include "toolkit/utils/geometry.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brellum::client::match {

using club::Element;
using toolkit::HexPoint;
class BrellumerInMatchModel;

enum class TargetType { TARGETING_PLAYER = 1, TARGETING_CELL = 2, TARGETING_NOTHING = 3 };

class OrderModel {
public:
    static constexpr int ELEMENT_COUNT = 3;

    TargetType targetType() const { return _targetType; }
    /// A first target given to an empty order starts with three WATER; otherwise only the type changes.
    void setTargetType(TargetType type);
    HexPoint targetCell() const;
    void setTargetCell(HexPoint cell);
    /// The character targeted; null when it no longer exists.
    std::shared_ptr<BrellumerInMatchModel> targetBrellumer() const;
    void setTargetBrellumer(const std::shared_ptr<BrellumerInMatchModel>& brellumer);
    /// Refused on an empty order or a class order.
    std::shared_ptr<BrellumerInMatchModel> passTarget() const;
    /// Null removes the pass. Refused on an empty order or a class order.
    void setPassTarget(const std::shared_ptr<BrellumerInMatchModel>& receiver);
    bool hasPassTarget() const { return !_passTarget.expired(); }

    /// A copy of the slots.
    std::vector<Element> elements() const { return _elements; }
    /// Refused on an empty order; an index beyond the slots changes nothing.
    void setElement(int index, Element element);
    void fillWithElement(Element element);

    bool classOrderActivated() const { return _classOrderActivated; }
    /// Targets nothing from now on; switching off also clears the mask.
    void setClassOrderActivated(bool on);
    std::optional<protocol::OrvaneMask> orvaneMask() const { return _orvaneMask; }
    void setOrvaneMask(std::optional<protocol::OrvaneMask> mask) { _orvaneMask = mask; }

    bool emptyOrder() const { return _targetType == TargetType::TARGETING_NOTHING && !_classOrderActivated; }
    /// AIR, EARTH, FIRE or WATER when it fills two slots, else EARTH, else FIRE, else none.
    std::optional<Element> mainElement() const;
    void resetToEmptyOrder();
    std::string toString() const;

private:
    void requireTarget() const;

    TargetType _targetType = TargetType::TARGETING_NOTHING;
    std::optional<HexPoint> _targetCell;
    std::weak_ptr<BrellumerInMatchModel> _targetBrellumer;
    std::weak_ptr<BrellumerInMatchModel> _passTarget;
    std::vector<Element> _elements;
    bool _classOrderActivated = false;
    std::optional<protocol::OrvaneMask> _orvaneMask;
};

} // namespace brellum::client::match
