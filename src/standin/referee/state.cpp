/*
 * Answers questions about the match state: who is where, who is ahead, where a side may place its
 * characters and where it scores. The searches are linear scans that return null when nothing
 * fits. Their pointers lead into the state's own lists and last only as long as those lists are
 * not resized.
 */
#include "standin/referee/state.h"

#include <algorithm>

namespace brellum::standin::referee {

Side opposite(Side side) {
    return side == Side::LEFT ? Side::RIGHT : Side::LEFT;
}

int Order::count(Element element) const {
    int n = 0;
    for (Element e : elements)
        if (e == element) ++n;
    return n;
}

const InteractionEntry* Scenario::find(std::uint32_t interactionId) const {
    for (const InteractionEntry& entry : interaction)
        if (entry.interactionId == interactionId) return &entry;
    return nullptr;
}

MatchCharacter* MatchState::find(std::int64_t id) {
    for (MatchCharacter& c : characters)
        if (c.id == id) return &c;
    return nullptr;
}

const MatchCharacter* MatchState::find(std::int64_t id) const {
    for (const MatchCharacter& c : characters)
        if (c.id == id) return &c;
    return nullptr;
}

// A character off the field still has a value in its cell field, so the onField test must stay or
// absent characters would block cells.
const MatchCharacter* MatchState::at(Cell cell) const {
    for (const MatchCharacter& c : characters)
        if (c.onField && c.cell == cell) return &c;
    return nullptr;
}

std::vector<const MatchCharacter*> MatchState::onField(Side side) const {
    std::vector<const MatchCharacter*> result;
    for (const MatchCharacter& c : characters)
        if (c.onField && c.side == side) result.push_back(&c);
    return result;
}

// Giving up outweighs the score: a side leading 3 to 1 that gives up still loses. Equal scores
// return no winner. The phase is not checked, so during a match this is the side currently ahead.
std::optional<Side> MatchState::winner() const {
    if (gaveUp) return opposite(*gaveUp);
    if (leftScore > rightScore) return Side::LEFT;
    if (rightScore > leftScore) return Side::RIGHT;
    return std::nullopt;
}

std::vector<Zone> placementZones(Side side) {
    // Zones of the left club; the right club's are their mirror images, with left and right hands swapped.
    struct Centre {
        PlacementZoneType type;
        Cell cell;
    };
    static const Centre left[] = {
        {PlacementZoneType::CENTER, {-2, 0}},      {PlacementZoneType::FRONT_RIGHT, {-3, -4}},
        {PlacementZoneType::BACK_RIGHT, {-8, -5}}, {PlacementZoneType::BACK_LEFT, {-13, 5}},
        {PlacementZoneType::FRONT_LEFT, {-7, 4}},
    };
    auto swapHands = [](PlacementZoneType type) {
        switch (type) {
        case PlacementZoneType::FRONT_RIGHT:
            return PlacementZoneType::FRONT_LEFT;
        case PlacementZoneType::FRONT_LEFT:
            return PlacementZoneType::FRONT_RIGHT;
        case PlacementZoneType::BACK_RIGHT:
            return PlacementZoneType::BACK_LEFT;
        case PlacementZoneType::BACK_LEFT:
            return PlacementZoneType::BACK_RIGHT;
        default:
            return type;
        }
    };
    std::vector<Zone> zones;
    for (const Centre& centre : left) {
        // The centre cell comes first in the list and its neighbours follow.
        Zone zone{centre.type, centre.cell, {centre.cell}};
        for (Cell n : neighbours(centre.cell))
            zone.cells.push_back(n);
        // Mirroring turns a right hand into a left one, so type and cells must change together.
        if (side == Side::RIGHT) {
            zone.type = swapHands(zone.type);
            zone.defaultCell = mirror(zone.defaultCell);
            for (Cell& cell : zone.cells)
                cell = mirror(cell);
        }
        zones.push_back(zone);
    }
    // The table above is already in type order, but swapping hands leaves the right side as 1, 5,
    // 4, 3, 2.
    std::sort(zones.begin(), zones.end(), [](const Zone& a, const Zone& b) { return a.type < b.type; });
    return zones;
}

// Each side scores in the two outermost columns of the far end, measured per row. If a row's lastX
// is 10, the left side scores at x 9 and 10. The field test comes first because the comparison
// alone would also accept cells beyond the edge.
bool inScoringZone(Side side, Cell cell) {
    if (!onField(cell)) return false;
    return side == Side::LEFT ? cell.x >= lastX(cell.y) - 1 : cell.x <= firstX(cell.y) + 1;
}

} // namespace brellum::standin::referee
