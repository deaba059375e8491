/*
 * Holds the class and stadium tables and the arithmetic on top of them. The lookup functions scan
 * a table row by row and throw when no row fits, so callers get a valid reference or an exception.
 * Rules::forStadium starts from a stadium's row and, when the match has its own number of turns,
 * works out new lengths with the help of periodCount. The tables themselves are constant and are
 * not changed by that.
 */
#include "standin/referee/rules.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace brellum::standin::referee {

// Adds one bonus per slot, so a repeated element counts each time. With the default bonuses,
// EARTH, AIR, AIR gives 2 + 2.34 + 2.34 = 6.68; an empty list gives 0, and maxDistance is then 0
// too.
double Rules::referenceDistance(const std::vector<Element>& elements) const {
    double total = 0;
    for (Element element : elements) {
        switch (element) {
        case Element::EARTH:
            total += earthDistanceBonus;
            break;
        case Element::FIRE:
            total += fireDistanceBonus;
            break;
        case Element::AIR:
            total += airDistanceBonus;
            break;
        case Element::WATER:
            total += waterDistanceBonus;
            break;
        }
    }
    return total;
}

// The table is built on the first call and lives until the program ends, which is why classRules
// can hand out references into it. Rows are filled by position: changing the field order of
// Attributes would silently move values between attributes.
const std::vector<ClassRules>& classTable() {
    using C = BrellumerClass;
    using R = Role;
    // earth, fire, air, water, hit points, regeneration
    static const std::vector<ClassRules> table = {
        {C::TALVEN, R::THROWER, {3, 3, 7, 4, 10, 2}, "Talven"},
        {C::QUIRRAN, R::BLOCKER, {7, 5, 2, 3, 14, 2}, "Quirran"},
        {C::MELOSTE, R::RUNNER, {3, 3, 4, 7, 10, 3}, "Meloste"},
        {C::DORVIK, R::BLOCKER, {8, 4, 2, 2, 16, 2}, "Dorvik"},
        {C::BASTEL, R::DODGER, {4, 5, 3, 6, 11, 2}, "Bastel"},
        {C::GRUNDAR, R::BLOCKER, {7, 6, 1, 2, 15, 1}, "Grundar"},
        {C::TAMRIVE, R::THROWER, {2, 4, 8, 4, 9, 3}, "Tamrive"},
        {C::BRUMLOK, R::BLOCKER, {6, 7, 2, 3, 13, 2}, "Brumlok"},
        {C::SKELLIN, R::RUNNER, {2, 4, 4, 8, 9, 2}, "Skellin"},
        {C::HAVROK, R::DODGER, {5, 6, 3, 5, 12, 2}, "Havrok"},
        {C::VERDELL, R::RUNNER, {3, 5, 4, 6, 10, 3}, "Verdell"},
        {C::NYXEL, R::DODGER, {4, 7, 3, 5, 11, 2}, "Nyxel"},
        {C::PELLIAS, R::THROWER, {3, 4, 7, 5, 10, 2}, "Pellias"},
        {C::ORVANE, R::DODGER, {5, 5, 4, 5, 12, 2}, "Orvane"},
    };
    return table;
}

const ClassRules& classRules(BrellumerClass brellumerClass) {
    for (const ClassRules& rules : classTable())
        if (rules.brellumerClass == brellumerClass) return rules;
    // An enum variable can hold a number without an enumerator when it was cast from an integer,
    // so the search can come up empty.
    throw std::invalid_argument("No such class: " + std::to_string(static_cast<int>(brellumerClass)));
}

const std::vector<StadiumRules>& stadiumTable() {
    using S = Stadium;
    static const std::vector<StadiumRules> table = {
        {S::FARMSTEAD, 16, 8, 2}, {S::GRIMHOLD, 18, 9, 2}, {S::BEACH, 12, 6, 1},
        {S::ALBRECY, 20, 10, 3},  {S::NORRAST, 14, 7, 2},  {S::MESAVORN, 18, 6, 3},
        {S::FOREST, 16, 8, 2},    {S::CANDELIS, 10, 5, 1}, {S::PIXEL, 8, 4, 1},
    };
    return table;
}

const StadiumRules& stadiumRules(Stadium stadium) {
    for (const StadiumRules& rules : stadiumTable())
        if (rules.stadium == stadium) return rules;
    throw std::invalid_argument("No such stadium: " + std::to_string(static_cast<int>(stadium)));
}

// BASTEL, SKELLIN, HAVROK and VERDELL have no case and get RALLY through the default. A class
// added to the enum gets RALLY as well until it has a case here.
ClassOrderEffect classOrderEffect(BrellumerClass brellumerClass) {
    switch (brellumerClass) {
    case BrellumerClass::ORVANE:
        return ClassOrderEffect::CHANGE_MASK;
    case BrellumerClass::TALVEN:
    case BrellumerClass::MELOSTE:
    case BrellumerClass::TAMRIVE:
    case BrellumerClass::PELLIAS:
        return ClassOrderEffect::HEAL_ALLIES;
    case BrellumerClass::QUIRRAN:
    case BrellumerClass::DORVIK:
    case BrellumerClass::GRUNDAR:
    case BrellumerClass::BRUMLOK:
    case BrellumerClass::NYXEL:
        return ClassOrderEffect::STRIKE_OPPONENTS;
    default:
        return ClassOrderEffect::RALLY;
    }
}

StadiumRules Rules::forStadium(Stadium stadium) const {
    StadiumRules rules = stadiumRules(stadium);
    if (matchTurns > 0) {
        // periodCount must run before the durations below are overwritten, since it reads the
        // stadium's own. The lower bound of 1 keeps the division below from dividing by zero.
        const int periods = std::max(1, periodCount(rules));
        rules.matchTurnDuration = matchTurns;
        // Rounds up, so an uneven split leaves the last period shorter: 7 turns over 2 periods
        // gives periods of 4 and 3.
        rules.periodTurnDuration = std::max(1, (matchTurns + periods - 1) / periods);
    }
    return rules;
}

// Adding the divisor less one makes the integer division round up: 18 turns in periods of 5 gives
// 22 / 5 = 4. A period length of zero or less returns 0 instead of dividing by it.
int periodCount(const StadiumRules& rules) {
    if (rules.periodTurnDuration <= 0) return 0;
    return (rules.matchTurnDuration + rules.periodTurnDuration - 1) / rules.periodTurnDuration;
}

} // namespace brellum::standin::referee
