/*
 * Answers questions about a character in a match from its identity, status, attributes and current
 * order. Nothing is cached: colour, life and movement are worked out at each call, so a change to
 * the shared attributes, the scheme or the order shows in the next answer.
 */
#include "client/match/strategic/model/brellumer_in_match.h"

#include <algorithm>

namespace brellum::client::match {

// Null attributes are replaced by a default object, because alive() reads health without a check.
// A null colour scheme is kept, and teamColor handles it.
BrellumerInMatchModel::BrellumerInMatchModel(Identity identity, protocol::Side side, bool onPlayerSide,
                                             std::shared_ptr<BrellumerAttributesModel> attributes,
                                             std::shared_ptr<const IMatchColorScheme> colorScheme)
    : onPlayerSide(onPlayerSide)
    , _identity(std::move(identity))
    , _side(side)
    , _attributes(attributes ? std::move(attributes) : std::make_shared<BrellumerAttributesModel>())
    , _colorScheme(std::move(colorScheme)) {}

toolkit::Color3 BrellumerInMatchModel::teamColor() const {
    return _colorScheme ? toolkit::Color3::fromRgbUInt(_colorScheme->getSideColor(_side))
                        : toolkit::Color3::BLACK;
}

bool BrellumerInMatchModel::alive() const {
    // Both conditions count: a KO character with health 1 is alive, while one with status OK and
    // health 0 is not.
    return status != protocol::BrellumerStatus::WOUNDED && _attributes->health > 0;
}

bool BrellumerInMatchModel::canMove() const {
    // Tested first, so a class order blocks movement even when WATER is among the elements.
    if (_order.classOrderActivated()) return false;
    const auto elements = _order.elements();
    // KO with WATER can move, KO without it cannot; any other status passes whatever the elements.
    return status != protocol::BrellumerStatus::KO ||
           std::find(elements.begin(), elements.end(), Element::WATER) != elements.end();
}

std::string BrellumerInMatchModel::toString() const {
    auto b = [](bool v) { return std::string(v ? "true" : "false"); };
    // Enums print as their integer values and the name is not escaped. Attributes are left out.
    return "BrellumerInMatchModel{_id:" + std::to_string(_identity.id) +
           ", _brellumerClass:" + std::to_string(_identity.brellumerClass) +
           ", _gender:" + std::to_string(_identity.gender) +
           ", _uniqueCharacter:" + std::to_string(_identity.uniqueCharacter) +
           ", _hairColor:" + _identity.hairColor.toString() + ", _eyeColor:" + _identity.eyeColor.toString() +
           ", _skinColor:" + _identity.skinColor.toString() +
           ", _currentMask:" + std::to_string(static_cast<int>(currentOrvaneMask)) +
           ", _position:" + position.toString() + ", _side:" + std::to_string(static_cast<int>(_side)) +
           ", _name:\"" + _identity.name + "\", _hasBall:" + b(_hasBall) +
           ", _status:" + std::to_string(static_cast<int>(status)) + ", _onPlayerSide:" + b(onPlayerSide) +
           ", _order:" + _order.toString() + ", _onField:" + b(onField) + "}";
}

} // namespace brellum::client::match
