#pragma once
// What a strategic screen of the tutorial prepares and expects: a character's set-up (cell, knocked
// out, preset orders) or the orders expected from the player for it, tested against the actual
// order with one translated text for each difference; the expected element slots; and the ball's
// set-up. The ids named are the cast's; each is looked up when a set-up is applied or tested.

#include "client/tutorial/characters/tutorial_field_entities.h"
#include "client/tutorial/event/tutorial_events.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace brellum::client::tutorial {

using match::Element;
using match::HexPoint;

/// Up to MAX_ORDERS expected elements, one a slot: all of them, or (a choice) any one of them.
class OrderManager {
public:
    static constexpr int MAX_ORDERS = 3;

    /// Throws club::IllegalOperationError on a choice, or for what does not fit (the slots that
    /// fitted stay filled).
    void addOrder(Element element, int quantity);
    /// Throws club::IllegalOperationError when an element is held already, or for a fourth element.
    void addOrderChoice(const std::vector<Element>& elements);
    /// The element of slot 0..2, none for a free slot.
    std::optional<Element> getElement(int slot) const;
    bool containsSameElements(const std::vector<Element>& actual) const;
    bool choice() const { return _choice; }

private:
    bool _choice = false;
    std::vector<Element> _elements;
};

class StrategicBrellumerConfig {
public:
    StrategicBrellumerConfig(std::int64_t brellumerId, const TutorialFieldEntitiesRepository& characters,
                             const i18n::ITranslator& translator)
        : brellumerId(brellumerId)
        , _characters(characters)
        , _translator(translator) {}

    StrategicBrellumerConfig& targetCell(int x, int y);
    StrategicBrellumerConfig& targetBrellumer(std::int64_t id);
    StrategicBrellumerConfig& position(int x, int y);
    StrategicBrellumerConfig& orderElement(Element element, int count);
    StrategicBrellumerConfig& orderElementChoice(const std::vector<Element>& elements);
    StrategicBrellumerConfig& passTarget(std::int64_t id);
    StrategicBrellumerConfig& ko();

    /// The placement: the cell, and the KO status when set.
    void applyNoOrders(match::BrellumerInMatchModel& character) const;
    /// The preset orders, on an order just emptied.
    void applyOrders(match::BrellumerInMatchModel& character) const;
    /// Cell, target, elements and pass, one text for each that differs, in that order.
    ScreenValidationResult validate(const match::BrellumerInMatchModel& character) const;

    const std::int64_t brellumerId;

private:
    std::string nameOf(std::int64_t id) const;

    bool _ko = false;
    const TutorialFieldEntitiesRepository& _characters;
    const i18n::ITranslator& _translator;
    std::optional<std::int64_t> _passTarget;
    HexPoint _position{0, 0};
    std::optional<OrderManager> _orders;
    std::optional<match::TargetType> _targetType;
    HexPoint _targetCell{0, 0};
    std::int64_t _targetBrellumer = 0;
};

class StrategicBrellballConfig {
public:
    StrategicBrellballConfig& position(int x, int y);
    /// A call without a holder clears a holder given before.
    StrategicBrellballConfig& status(protocol::BrellballStatus status,
                                     std::optional<std::int64_t> holderId = {});
    /// Throws club::IllegalOperationError for HELD without a holder (the status is set by then).
    void apply(match::BrellballModel& ball, const TutorialFieldEntitiesRepository& characters) const;

private:
    std::optional<std::int64_t> _holderId;
    HexPoint _position{0, 0};
    protocol::BrellballStatus _status = protocol::BrellballStatus::ON_GROUND;
};

} // namespace brellum::client::tutorial
