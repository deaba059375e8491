#pragma once
// The state of one match as the referee keeps it between phases.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "standin/referee/rules.h"
#include "standin/referee/scenario.h"

namespace brellum::standin::referee {

enum class PlacementZoneType : std::int32_t {
    CENTER = 1,
    FRONT_RIGHT = 2,
    BACK_RIGHT = 3,
    BACK_LEFT = 4,
    FRONT_LEFT = 5
};
enum class Phase { PLACEMENT, ORDERS, ENDED };

struct MatchCharacter {
    std::int64_t id = 0;
    std::string name;
    Side side = Side::LEFT;
    BrellumerClass brellumerClass = BrellumerClass::TALVEN;
    Attributes attributes;
    std::int32_t hitPoints = 0;
    Status status = Status::OK;
    std::uint32_t classOrderUses = 0;
    OrvaneMask orvaneMask = OrvaneMask::CLASS;
    bool onField = false;
    Cell cell;
    /// Turn in which the character was knocked out; it stands up after the next turn.
    std::uint32_t knockedOutTurn = 0;
};

struct Ball {
    BallStatus status = BallStatus::OUT_OF_BOUNDS;
    std::optional<Cell> cell;
    std::optional<std::int64_t> holderId;
};

struct Zone {
    PlacementZoneType type;
    Cell defaultCell;
    std::vector<Cell> cells;
};

struct MatchState {
    Stadium stadium = Stadium::FARMSTEAD;
    Phase phase = Phase::PLACEMENT;
    std::uint32_t turn = 1;
    std::uint32_t period = 1;
    std::uint32_t leftScore = 0;
    std::uint32_t rightScore = 0;
    /// Side that receives the ball at the coming kick-off; set during a placement.
    std::optional<Side> receivingSide;
    /// Side that received the ball at the start of the current period.
    Side periodKickoff = Side::LEFT;
    std::vector<MatchCharacter> characters;
    Ball ball;
    /// Set once the match has ended: the side that gave up, if one did.
    std::optional<Side> gaveUp;

    MatchCharacter* find(std::int64_t id);
    const MatchCharacter* find(std::int64_t id) const;
    const MatchCharacter* at(Cell cell) const;
    std::vector<const MatchCharacter*> onField(Side side) const;
    std::optional<Side> winner() const;
};

/// The five placement zones of a side, in the order of their types.
std::vector<Zone> placementZones(Side side);
/// Whether a ball carrier of the side scores on the cell.
bool inScoringZone(Side side, Cell cell);

} // namespace brellum::standin::referee
