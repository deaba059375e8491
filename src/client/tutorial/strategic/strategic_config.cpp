/*
 * Describes what a strategic screen expects of a character and of the ball, writes it into the
 * match models, and compares a character with it. The chained setters only store the expectation;
 * applyNoOrders(), applyOrders() and apply() write it out, and validate() collects an error for
 * each point that differs. OrderManager keeps the expected elements, either as a set required in
 * full or as a choice where one is enough.
 */
#include "client/tutorial/strategic/strategic_config.h"

#include "client/club/errors.h"

#include <algorithm>

namespace brellum::client::tutorial {

using club::IllegalOperationError;

// Fills the free slots one by one, then throws if some of the quantity is left over. With two
// slots free and a quantity of 3, two elements are added and the error reports 1. Elements already
// added stay in place.
void OrderManager::addOrder(Element element, int quantity) {
    if (_choice) throw IllegalOperationError("Choice between orders is exclusive.");
    while (int(_elements.size()) < MAX_ORDERS && quantity > 0) {
        _elements.push_back(element);
        --quantity;
    }
    if (quantity > 0)
        throw IllegalOperationError("Order quantity is too high, " + std::to_string(quantity) +
                                    " items of element " + std::to_string(int(element)) +
                                    " can't be allowed.");
}

// A choice has to be the first thing added, and nothing can be added after it.
void OrderManager::addOrderChoice(const std::vector<Element>& elements) {
    if (!_elements.empty())
        throw IllegalOperationError("Choice between orders is only supported with one item.");
    for (auto e : elements)
        addOrder(e, 1);
    // Set after the loop because addOrder() refuses any element once this flag is up.
    _choice = true;
}

// An empty or out-of-range slot gives nullopt, so callers can walk all MAX_ORDERS slots without
// knowing how many are filled.
std::optional<Element> OrderManager::getElement(int slot) const {
    if (slot < 0 || slot >= int(_elements.size())) return std::nullopt;
    return _elements[std::size_t(slot)];
}

// Compares quantities and ignores order and extras. If A, A, B is required, then B, A, A passes,
// while A, B, B fails because it has one A where two are needed. For a choice between A and B, a
// single B is enough.
bool OrderManager::containsSameElements(const std::vector<Element>& actual) const {
    auto count = [](const std::vector<Element>& in, Element e) {
        return std::count(in.begin(), in.end(), e);
    };
    for (auto e : _elements) {
        const bool enough = count(actual, e) >= count(_elements, e);
        if (_choice && enough) return true;
        if (!_choice && !enough) return false;
    }
    return !_choice; // an empty choice is never met
}

// The last target setter called wins: it replaces the target type, which decides whether the cell
// or the character is used.
StrategicBrellumerConfig& StrategicBrellumerConfig::targetCell(int x, int y) {
    _targetType = match::TargetType::TARGETING_CELL;
    _targetCell = {x, y};
    return *this;
}

StrategicBrellumerConfig& StrategicBrellumerConfig::targetBrellumer(std::int64_t id) {
    _targetType = match::TargetType::TARGETING_PLAYER;
    _targetBrellumer = id;
    return *this;
}

StrategicBrellumerConfig& StrategicBrellumerConfig::position(int x, int y) {
    _position = {x, y};
    return *this;
}

StrategicBrellumerConfig& StrategicBrellumerConfig::orderElement(Element element, int count) {
    // Created on first use, so a config without elements leaves _orders empty and validate() skips
    // that check.
    if (!_orders) _orders.emplace();
    _orders->addOrder(element, count);
    return *this;
}

StrategicBrellumerConfig& StrategicBrellumerConfig::orderElementChoice(const std::vector<Element>& elements) {
    if (!_orders) _orders.emplace();
    _orders->addOrderChoice(elements);
    return *this;
}

StrategicBrellumerConfig& StrategicBrellumerConfig::passTarget(std::int64_t id) {
    _passTarget = id;
    return *this;
}

StrategicBrellumerConfig& StrategicBrellumerConfig::ko() {
    _ko = true;
    return *this;
}

// The position is written in every case, while the status is only touched for a KO; a config
// without ko() doesn't bring a character back up.
void StrategicBrellumerConfig::applyNoOrders(match::BrellumerInMatchModel& character) const {
    character.position = _position;
    if (_ko) character.status = protocol::BrellumerStatus::KO;
}

void StrategicBrellumerConfig::applyOrders(match::BrellumerInMatchModel& character) const {
    auto& order = character.order();
    if (_targetType == match::TargetType::TARGETING_CELL)
        order.setTargetCell(_targetCell);
    else if (_targetType == match::TargetType::TARGETING_PLAYER)
        order.setTargetBrellumer(_characters.getBrellumer(_targetBrellumer));
    // Slots with no expected element keep what the order already holds.
    if (_orders)
        for (int slot = 0; slot < OrderManager::MAX_ORDERS; ++slot)
            if (auto e = _orders->getElement(slot)) order.setElement(slot, *e);
    if (_passTarget) order.setPassTarget(_characters.getBrellumer(*_passTarget));
}

// Falls back to an empty name for an unknown id, so an error text can still be put together.
std::string StrategicBrellumerConfig::nameOf(std::int64_t id) const {
    const auto b = _characters.getBrellumer(id);
    return b ? b->name() : std::string();
}

ScreenValidationResult
StrategicBrellumerConfig::validate(const match::BrellumerInMatchModel& character) const {
    // Errors are gathered rather than returned at the first one, so the player sees everything
    // that is wrong at once.
    std::vector<std::string> errors;
    const auto name = nameOf(brellumerId);
    const auto& order = character.order();
    if (character.position != _position)
        errors.push_back(_translator.getText("tutorial_error_validation_position", name));
    // With neither target type set, the player's target isn't checked at all.
    if (_targetType == match::TargetType::TARGETING_CELL) {
        if (order.targetType() != match::TargetType::TARGETING_CELL || order.targetCell() != _targetCell)
            errors.push_back(_translator.getText("tutorial_error_validation_target_cell", name));
    } else if (_targetType == match::TargetType::TARGETING_PLAYER) {
        // The target must be non-null before the comparison, or an order with no target would
        // match an id that isn't found. The comparison is between the objects themselves, not
        // their ids.
        const bool right = order.targetType() == match::TargetType::TARGETING_PLAYER &&
                           order.targetBrellumer() &&
                           order.targetBrellumer() == _characters.getBrellumer(_targetBrellumer);
        if (!right)
            errors.push_back(_translator.getText("tutorial_error_validation_target_brellumer", name,
                                                 nameOf(_targetBrellumer)));
    }
    // An empty order or an activated class order counts as having no elements, so it fails as soon
    // as one is required.
    if (_orders && !_orders->containsSameElements(order.emptyOrder() || order.classOrderActivated()
                                                      ? std::vector<Element>{}
                                                      : order.elements()))
        errors.push_back(_translator.getText("tutorial_error_validation_element", name));
    if (_passTarget) {
        // A pass counts only if the order also has a target. hasPassTarget() is tested before
        // passTarget() is dereferenced, so keep this order.
        const bool right = order.targetType() != match::TargetType::TARGETING_NOTHING &&
                           order.hasPassTarget() && order.passTarget()->id() == *_passTarget;
        if (!right)
            errors.push_back(
                _translator.getText("tutorial_error_validation_pass", name, nameOf(*_passTarget)));
    }
    if (errors.empty()) return ScreenValidationResult::valid();
    return ScreenValidationResult::refused(std::move(errors));
}

StrategicBrellballConfig& StrategicBrellballConfig::position(int x, int y) {
    _position = {x, y};
    return *this;
}

StrategicBrellballConfig& StrategicBrellballConfig::status(protocol::BrellballStatus status,
                                                           std::optional<std::int64_t> holderId) {
    _status = status;
    _holderId = holderId;
    return *this;
}

void StrategicBrellballConfig::apply(match::BrellballModel& ball,
                                     const TutorialFieldEntitiesRepository& characters) const {
    ball.position = _position;
    // A status of 0 means none was set: only the position is applied, and a holder id would be
    // ignored.
    if (int(_status) == 0) return;
    ball.status = _status;
    if (_status == protocol::BrellballStatus::HELD && !_holderId)
        throw IllegalOperationError(
            "Brellball status is HELD but no brellumer has been defined as the holder.");
    // A holder is flagged whatever the status. The flag isn't cleared on other characters here.
    if (_holderId)
        if (auto holder = characters.getBrellumer(*_holderId)) holder->setHasBall(true);
}

} // namespace brellum::client::tutorial
