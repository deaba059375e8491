/*
 * Keeps the rule values and the class table, and sums distance bonuses from them. Rules holds a
 * reference to the constants, so values written by apply count from the next call on.
 */
#include "client/club/rules.h"

#include "client/club/converters.h"
#include "toolkit/logging/logger.h"

namespace brellum::client::club {

namespace {
const toolkit::logging::Logger LOGGER("brellum.client.club.RulesConstants");
}

// The pointer leads into the table itself and dangles once apply or setClassAttributes replaces
// it, so it should not be kept.
const ClassAttributesModel* RulesConstants::getClassAttributes(int brellumerClass) const {
    auto it = _classes.find(static_cast<protocol::BrellumerClass>(brellumerClass));
    return it == _classes.end() ? nullptr : &it->second;
}

int RulesConstants::getMaxPeriodNumber(protocol::Stadium stadium) const {
    const int m = getMaxTurnDuration(stadium);
    const int p = getPeriodTurnDuration(stadium);
    // Also covers a stadium without an entry, and guards the division below.
    if (p == 0) return 0;
    // 16 turns in periods of 5 give 3 full periods plus 1 for the remainder, so 4; 15 turns give
    // exactly 3.
    return m / p + (m % p > 0 ? 1 : 0);
}

void RulesConstants::apply(const protocol::RulesConstantsMessage& message) {
    _maxDistanceFactor = message.maxDistanceFactor;
    _earth = message.earthDistanceBonus;
    _fire = message.fireDistanceBonus;
    _air = message.airDistanceBonus;
    _water = message.waterDistanceBonus;
    _placementDuration = message.placementPhaseDuration;
    _ordersDuration = message.ordersPhaseDuration;
    _maxBrellumerCountPerRole = message.maxBrellumerCountPerRole;
    // Stadiums the message does not name keep their former values, unlike classes, whose table is
    // replaced whole.
    for (const auto& stadium : message.stadiumRules) {
        setMaxTurnDuration(stadium.stadium, stadium.matchTurnDuration);
        setPeriodTurnDuration(stadium.stadium, stadium.periodTurnDuration);
        setClassOrderUseByMatch(stadium.stadium, stadium.classOrderUseByMatch);
    }
    // Filled aside and moved in at the end, so the old rows stay in place until the new table is
    // complete.
    std::map<protocol::BrellumerClass, ClassAttributesModel> table;
    for (const auto& row : message.classAttributes) {
        if (!row.attributes) {
            LOGGER.warn("Class {} comes without attributes; skipped", static_cast<int>(row.brellumerClass));
            continue;
        }
        // When a class is repeated, its last row wins.
        table.insert_or_assign(row.brellumerClass, Converters::classAttributes(row));
    }
    _classes = std::move(table);
}

double Rules::getReferenceDistance(const std::vector<Element>& elements) const {
    double sum = 0;
    // Repeated elements count each time: with the default bonuses, EARTH, AIR, AIR gives 2 + 2.34
    // + 2.34 = 6.68. An empty list gives 0.
    for (Element e : elements) {
        switch (e) {
        case Element::EARTH:
            sum += _constants.getEarthDistanceBonus();
            break;
        case Element::FIRE:
            sum += _constants.getFireDistanceBonus();
            break;
        case Element::AIR:
            sum += _constants.getAirDistanceBonus();
            break;
        case Element::WATER:
            sum += _constants.getWaterDistanceBonus();
            break;
        }
    }
    return sum;
}

} // namespace brellum::client::club
