#pragma once
// The game's rules as the stand-in plays them: distance bonuses, phase lengths, stadium lengths and the
// starting attributes of the fourteen classes. The lobby sends the same values as its rules constants.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "standin/referee/scenario.h"

namespace brellum::standin::referee {

enum class BrellumerClass : std::int32_t {
    TALVEN = 1,
    QUIRRAN = 2,
    MELOSTE = 3,
    DORVIK = 4,
    BASTEL = 5,
    GRUNDAR = 6,
    TAMRIVE = 7,
    BRUMLOK = 8,
    SKELLIN = 9,
    HAVROK = 10,
    VERDELL = 11,
    NYXEL = 12,
    PELLIAS = 13,
    ORVANE = 14,
};
enum class Role : std::int32_t { BLOCKER = 1, DODGER = 2, RUNNER = 3, THROWER = 4 };
enum class Stadium : std::int32_t {
    FARMSTEAD = 1,
    GRIMHOLD = 2,
    BEACH = 3,
    ALBRECY = 4,
    NORRAST = 5,
    MESAVORN = 6,
    FOREST = 7,
    CANDELIS = 8,
    PIXEL = 9,
};

struct Attributes {
    std::uint32_t earth = 0;
    std::uint32_t fire = 0;
    std::uint32_t air = 0;
    std::uint32_t water = 0;
    std::uint32_t maxHitPoints = 0;
    std::uint32_t hitPointRegenRate = 0;
};

struct ClassRules {
    BrellumerClass brellumerClass;
    Role role;
    Attributes attributes;
    std::string_view name;
};

struct StadiumRules {
    Stadium stadium;
    std::int32_t matchTurnDuration;
    std::int32_t periodTurnDuration;
    std::int32_t classOrderUseByMatch;
};

/// What a class order does to the characters around its caster.
enum class ClassOrderEffect { HEAL_ALLIES, STRIKE_OPPONENTS, RALLY, CHANGE_MASK };

struct Rules {
    double maxDistanceFactor = 1.33;
    double earthDistanceBonus = 2;
    double fireDistanceBonus = 2;
    double airDistanceBonus = 2.34;
    double waterDistanceBonus = 3;
    std::int32_t placementPhaseDuration = 60;
    std::int32_t ordersPhaseDuration = 60;
    std::int32_t maxBrellumerCountPerRole = 3;
    /// Turns of every match, whatever its stadium; 0 keeps each stadium's own. The periods keep
    /// their number and share the turns.
    std::int32_t matchTurns = 0;

    /// The stadium's rules as this match plays them.
    StadiumRules forStadium(Stadium stadium) const;
    double referenceDistance(const std::vector<Element>& elements) const;
    double maxDistance(const std::vector<Element>& elements) const {
        return referenceDistance(elements) * maxDistanceFactor;
    }
};

constexpr int ON_FIELD_PER_SIDE = 5;

const std::vector<ClassRules>& classTable();
const ClassRules& classRules(BrellumerClass brellumerClass);
const std::vector<StadiumRules>& stadiumTable();
const StadiumRules& stadiumRules(Stadium stadium);
ClassOrderEffect classOrderEffect(BrellumerClass brellumerClass);

/// Number of periods of a match in the stadium: turns divided by turns per period, rounded up.
int periodCount(const StadiumRules& rules);

} // namespace brellum::standin::referee
