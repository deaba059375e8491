/*
 * Holds one character's planned order as a target type plus the data belonging to it. The type
 * decides which stored target may be read, and the getters throw when asked for the other one.
 * Characters are held by weak references, so an order keeps nobody alive and its getters can
 * return null.
 */
#include "client/match/strategic/model/order_model.h"

#include "client/match/strategic/model/brellumer_in_match.h"

#include <algorithm>

namespace brellum::client::match {

using club::IllegalOperationError;

void OrderModel::setTargetType(TargetType type) {
    // Read before the type changes. Only an order leaving the empty state is filled with WATER;
    // switching from a cell to a character keeps the chosen elements.
    const bool wasEmpty = emptyOrder();
    _targetType = type;
    if (wasEmpty && type != TargetType::TARGETING_NOTHING) _elements.assign(ELEMENT_COUNT, Element::WATER);
}

HexPoint OrderModel::targetCell() const {
    if (_targetType != TargetType::TARGETING_CELL || !_targetCell) throw IllegalOperationError("");
    return *_targetCell;
}

void OrderModel::setTargetCell(HexPoint cell) {
    _targetCell = cell;
    setTargetType(TargetType::TARGETING_CELL);
}

std::shared_ptr<BrellumerInMatchModel> OrderModel::targetBrellumer() const {
    if (_targetType != TargetType::TARGETING_PLAYER) throw IllegalOperationError("");
    return _targetBrellumer.lock();
}

void OrderModel::setTargetBrellumer(const std::shared_ptr<BrellumerInMatchModel>& brellumer) {
    _targetBrellumer = brellumer;
    setTargetType(TargetType::TARGETING_PLAYER);
}

void OrderModel::requireTarget() const {
    // A pass needs a move to go with it, so both reading and setting one throw on an empty order
    // or a class order, even when setting null.
    if (emptyOrder() || _classOrderActivated) throw IllegalOperationError("");
}

std::shared_ptr<BrellumerInMatchModel> OrderModel::passTarget() const {
    requireTarget();
    return _passTarget.lock();
}

void OrderModel::setPassTarget(const std::shared_ptr<BrellumerInMatchModel>& receiver) {
    requireTarget();
    _passTarget = receiver;
}

void OrderModel::setElement(int index, Element element) {
    if (emptyOrder()) throw IllegalOperationError("Can't apply orders to a brellumer who targets nothing.");
    // A bad index is ignored, while an empty order throws.
    if (index < 0 || index >= static_cast<int>(_elements.size())) return;
    _elements[static_cast<std::size_t>(index)] = element;
}

void OrderModel::fillWithElement(Element element) {
    if (emptyOrder()) throw IllegalOperationError("");
    _elements.assign(ELEMENT_COUNT, element);
}

void OrderModel::setClassOrderActivated(bool on) {
    // Runs for both values, so switching a class order on or off discards the current target.
    // Switching off also forgets the mask.
    setTargetType(TargetType::TARGETING_NOTHING);
    _classOrderActivated = on;
    if (!on) _orvaneMask.reset();
}

std::optional<Element> OrderModel::mainElement() const {
    auto count = [this](Element e) { return std::count(_elements.begin(), _elements.end(), e); };
    // The first element present at least twice wins, in this order: two AIR and two FIRE give AIR.
    // Failing that, a single EARTH counts, then a single FIRE; one AIR and one WATER alone give
    // none.
    for (Element e : {Element::AIR, Element::EARTH, Element::FIRE, Element::WATER})
        if (count(e) > 1) return e;
    if (count(Element::EARTH) > 0) return Element::EARTH;
    if (count(Element::FIRE) > 0) return Element::FIRE;
    return std::nullopt;
}

void OrderModel::resetToEmptyOrder() {
    *this = OrderModel{};
}

std::string OrderModel::toString() const {
    std::string text = "OrderModel{_targetType:" + std::to_string(static_cast<int>(_targetType));
    // Prints a target only if the type makes it current, so a cell left over from an earlier
    // target stays out of the text.
    if (_targetType == TargetType::TARGETING_CELL && _targetCell)
        text += ", _targetCell:" + _targetCell->toString();
    if (auto target = _targetBrellumer.lock(); target && _targetType == TargetType::TARGETING_PLAYER)
        text += ", _targetBrellumer:" + std::to_string(target->id());
    if (auto pass = _passTarget.lock()) text += ", _passTarget:" + std::to_string(pass->id());
    text += ", _elements:[";
    for (std::size_t i = 0; i < _elements.size(); ++i)
        text += (i ? "," : "") + std::to_string(static_cast<int>(_elements[i]));
    text += "], _classOrderActivated:" + std::string(_classOrderActivated ? "true" : "false");
    if (_orvaneMask) text += ", _orvaneMask:" + std::to_string(static_cast<int>(*_orvaneMask));
    return text + "}";
}

} // namespace brellum::client::match
