/*
 * Derives a character's order counts, main order and end cells from the data it was built with.
 * Missing orders count as zero and an empty track gives no cell, so callers get a defined answer
 * in both cases.
 */
#include "resolution/script/interaction_data.h"

#include <algorithm>

namespace brellum::resolution {

std::int32_t BrellumerBaseInformation::getElementCount(std::int32_t element) const {
    if (!_orders) return 0;
    return static_cast<std::int32_t>(std::count(_orders->begin(), _orders->end(), element));
}

std::int32_t BrellumerBaseInformation::getOrderCount() const {
    if (!_orders) return 0;
    // Values that are not one of the four elements are left out: {0, 2, 2} counts as two orders.
    return static_cast<std::int32_t>(std::count_if(_orders->begin(), _orders->end(), [](std::int32_t e) {
        return e == Element::AIR || e == Element::EARTH || e == Element::WATER || e == Element::FIRE;
    }));
}

// The first test that holds decides. A pair of AIR beats a pair of WATER, which beats FIRE; {3, 1}
// gives EARTH because a single FIRE does not outweigh it, while {3, 2} gives FIRE because no EARTH
// is present. Without orders the result is WATER.
std::int32_t BrellumerBaseInformation::mainOrder() const {
    if (getOrderCount() == 0) return Element::WATER;
    if (getElementCount(Element::AIR) >= 2) return Element::AIR;
    if (getElementCount(Element::WATER) >= 2) return Element::WATER;
    if (getElementCount(Element::FIRE) >= 2 || !hasOrder(Element::EARTH)) return Element::FIRE;
    return Element::EARTH;
}

std::string BrellumerBaseInformation::toString() const {
    std::string orders;
    if (_orders)
        for (auto e : *_orders)
            orders += (orders.empty() ? "" : ",") + std::to_string(e);
    return "BrellumerBaseInformation{_brellumerId:" + std::to_string(_id) +
           ", _side:" + std::to_string(_side) + ", _orders:[" + orders +
           "], _hasTarget:" + (_hasTarget ? "true" : "false") + "}";
}

std::optional<HexPoint> BrellumerTrackInformation::startPosition() const {
    if (_trajectory.empty()) return std::nullopt;
    return _trajectory.front();
}

std::optional<HexPoint> BrellumerTrackInformation::endPosition() const {
    if (_trajectory.empty()) return std::nullopt;
    return _trajectory.back();
}

std::string ParticipantData::toString() const {
    return "ParticipantData{" + _base.toString() + ", _status:" + std::to_string(status) +
           ", _stunDuration:" + std::to_string(stunDuration) + ", _hasBall:" + (hasBall ? "true" : "false") +
           ", _enteringDirection:" + std::to_string(enteringDirection) + "}";
}

} // namespace brellum::resolution
