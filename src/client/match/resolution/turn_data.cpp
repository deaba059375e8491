/*
 * Converts the match and field messages into the state before the turn, then answers where a
 * character or the ball is at a given tick. Each character's trajectories go into a timeline
 * through addTrajectory, and the position, movement and participant queries read them back, so the
 * timelines must be filled before the ball track, the movement runs or any snapshot is built.
 * Lookups share one rule: the entry that started last at or before the tick applies, even after it
 * has ended. Ids that cannot be resolved throw std::invalid_argument in the getters, while the
 * find and optional-returning lookups report absence instead.
 */
#include "client/match/resolution/turn_data.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace brellum::client::match::resolution {

using brellum::resolution::SideValue;
using protocol::InteractionType;

const CharacterBefore* TurnSituation::find(std::int64_t id) const {
    auto it = std::find_if(characters.begin(), characters.end(), [&](const auto& c) { return c.id == id; });
    return it == characters.end() ? nullptr : &*it;
}

// For callers that cannot go on without the character; find is the variant that reports absence as
// null.
const CharacterBefore& TurnSituation::get(std::int64_t id) const {
    if (auto character = find(id)) return *character;
    throw std::invalid_argument("The field holds no brellumer " + std::to_string(id));
}

// Builds the situation from whatever the messages carry: absent optional parts leave the defaults
// of TurnSituation in place.
TurnSituation situationFrom(const protocol::MatchInformationMessage& match,
                            const protocol::FieldStateMessage& field) {
    TurnSituation situation;
    // A stadium value of 0 counts as not given and keeps the default.
    if (static_cast<std::int32_t>(match.matchStadium) != 0)
        situation.stadium = static_cast<std::int32_t>(match.matchStadium);
    // Gives the side and class of an id by searching both rosters. The loop runs over the
    // addresses of the two roster members, so comparing the pointer tells which side matched. Side
    // 0 means the id is in neither roster.
    auto rosterOf = [&](std::int64_t id) -> std::pair<std::int32_t, std::int32_t> {
        for (const auto* roster : {&match.leftRoster, &match.rightRoster})
            if (*roster)
                for (const auto& c : (*roster)->characters)
                    if (c.id && *c.id == id)
                        return {roster == &match.leftRoster ? SideValue::LEFT : SideValue::RIGHT,
                                static_cast<std::int32_t>(c.brellumerClass)};
        return {0, 0};
    };
    for (const auto& p : field.brellumerPositions) {
        if (!p.id || !p.position) continue;
        auto [side, brellumerClass] = rosterOf(*p.id);
        // A positioned character that belongs to no roster is left out, so later lookups of its id
        // on the field find nothing.
        if (side == 0) continue;
        // The status starts at 1 and is replaced only when the team state lists this id.
        CharacterBefore c{*p.id, side, toHexPoint(*p.position), 1, brellumerClass};
        if (field.teamState)
            for (const auto& state : field.teamState->brellumerStates)
                if (state.id && *state.id == c.id) c.status = static_cast<std::int32_t>(state.status);
        situation.characters.push_back(c);
    }
    // Position and holder are read independently, since the message may carry either one alone.
    if (field.brellballState) {
        if (field.brellballState->position) situation.ballCell = toHexPoint(*field.brellballState->position);
        if (field.brellballState->holderId) situation.ballHolder = *field.brellballState->holderId;
    }
    // A carried ball stands where its holder stands.
    if (!situation.ballCell && situation.ballHolder)
        if (auto holder = situation.find(*situation.ballHolder)) situation.ballCell = holder->cell;
    return situation;
}

TimelineTrajectory::TimelineTrajectory(std::vector<HexPoint> cells, std::uint32_t startTick,
                                       std::uint32_t endTick)
    : trajectory(std::move(cells))
    , startTick(startTick)
    , endTick(endTick) {
    if (startTick > endTick) throw std::invalid_argument("");
}

// Keeps the items sorted on insertion, which the backward scan of getTrajectory depends on.
void Timeline::addTrajectory(std::vector<HexPoint> cells, std::uint32_t startTick, std::uint32_t endTick) {
    TimelineTrajectory item(std::move(cells), startTick, endTick);
    // After the last item that compares equal, so that equal items keep their order.
    auto at = std::upper_bound(_items.begin(), _items.end(), item, TimelineTrajectoryComparator{});
    _items.insert(at, std::move(item));
}

// Scans from the back for the last trajectory already started. With starts at 0 and 10, tick 7
// gives the first and tick 12 the second, whether or not they have ended. Null means that nothing
// has started yet.
const TimelineTrajectory* Timeline::getTrajectory(std::uint32_t tick) const {
    for (auto it = _items.rbegin(); it != _items.rend(); ++it)
        if (it->startTick <= tick) return &*it;
    return nullptr;
}

void Track::addPosition(std::uint32_t tick, std::optional<HexPoint> cell) {
    TrackPosition item{tick, cell};
    auto at = std::upper_bound(_items.begin(), _items.end(), item, TrackPositionComparator{});
    _items.insert(at, std::move(item));
}

// An empty result has two sources: no entry at or before the tick, or an entry that itself holds
// no cell.
std::optional<HexPoint> Track::getPosition(std::uint32_t tick) const {
    for (auto it = _items.rbegin(); it != _items.rend(); ++it)
        if (it->tick <= tick) return it->position;
    return std::nullopt;
}

BrellumerInfos::BrellumerInfos(std::int64_t id, protocol::Order order)
    : _id(id)
    , _order(std::move(order))
    , _node(brellum::resolution::SequentialNode::create()) {}

void BrellumerInfos::addTrajectory(std::uint32_t startTick, std::uint32_t endTick,
                                   std::vector<HexPoint> cells, std::int32_t interactionId) {
    // -1 marks a trajectory tied to no interaction. The copy has to be taken before the next line
    // moves the cells away; a repeated interaction id replaces the earlier cells.
    if (interactionId != -1) _interactions[interactionId] = cells;
    _timeline.addTrajectory(std::move(cells), startTick, endTick);
}

std::optional<std::vector<HexPoint>>
BrellumerInfos::getInteractionTrajectory(std::int32_t interactionId) const {
    auto it = _interactions.find(interactionId);
    if (it == _interactions.end()) return std::nullopt;
    return it->second;
}

std::optional<std::vector<HexPoint>> BrellumerInfos::getLatestTrajectory(std::uint32_t tick) const {
    if (auto t = _timeline.getTrajectory(tick)) return t->trajectory;
    return std::nullopt;
}

// Spreads the cells evenly over the trajectory's ticks and rounds to the nearest index. Five cells
// from tick 10 to 20 give, at tick 13, 5 * 3 / 10 + 0.5 = 2, the third cell.
std::optional<HexPoint> BrellumerInfos::getPositionAt(std::uint32_t tick) const {
    const TimelineTrajectory* t = _timeline.getTrajectory(tick);
    if (!t || t->trajectory.empty()) return std::nullopt;
    // Holds the last cell once the trajectory is over. It also keeps the division below from a
    // zero span, because any tick that passes here lies before the end and not before the start.
    if (tick >= t->endTick) return t->trajectory.back();
    const double n = static_cast<double>(t->trajectory.size());
    // Signed: the tick lies between start and end here, but the difference must never wrap.
    const double elapsed = static_cast<double>(static_cast<std::int64_t>(tick) - t->startTick);
    const double span = static_cast<double>(static_cast<std::int64_t>(t->endTick) - t->startTick);
    auto index = static_cast<std::size_t>(std::floor(n * elapsed / span + 0.5));
    // Rounding can reach one past the last cell: in the same example tick 19 gives 4.5 + 0.5 = 5,
    // which is cut to 4.
    index = std::min(index, t->trajectory.size() - 1);
    return t->trajectory[index];
}

// The end tick still counts as moving, and a trajectory of a single cell never does.
bool BrellumerInfos::isMoving(std::uint32_t tick) const {
    const TimelineTrajectory* t = _timeline.getTrajectory(tick);
    return t && t->trajectory.size() >= 2 && tick <= t->endTick;
}

BrellumerInfos& CommonData::getBrellumerInfos(std::int64_t id) {
    auto it =
        std::find_if(_infos.begin(), _infos.end(), [&](const auto& i) { return i.brellumerId() == id; });
    if (it == _infos.end()) throw std::invalid_argument("Unknown brellumer infos for " + std::to_string(id));
    return *it;
}

const BrellumerInfos& CommonData::getBrellumerInfos(std::int64_t id) const {
    // Casting const away is harmless here, as the other overload only searches and changes
    // nothing.
    return const_cast<CommonData&>(*this).getBrellumerInfos(id);
}

// Describes the character as it stood before the turn. Orders stay empty when there is no regular
// order, which differs from a regular order with an empty element list. The infos are searched
// directly instead of through getBrellumerInfos, so a character without infos is accepted.
ParticipantData CommonData::participantBefore(std::int64_t id) const {
    const CharacterBefore& c = _situation.get(id);
    std::optional<std::vector<std::int32_t>> orders;
    bool hasTarget = false;
    auto it =
        std::find_if(_infos.begin(), _infos.end(), [&](const auto& i) { return i.brellumerId() == id; });
    if (it != _infos.end() && it->order().regularOrder) {
        const auto& regular = *it->order().regularOrder;
        std::vector<std::int32_t> elements;
        for (auto e : regular.elements)
            elements.push_back(static_cast<std::int32_t>(e));
        orders = elements;
        // Any explicit target counts, and so does a list with at least one element.
        hasTarget = regular.targetCell || regular.targetBrellumer || regular.passTargetId ||
                    regular.targetsBall.value_or(false) || !elements.empty();
    }
    const bool hasBall = _situation.ballHolder && *_situation.ballHolder == id;
    return ParticipantData(id, c.side, orders, hasTarget, c.cell, 0, c.status, hasBall);
}

// Takes the state before the turn and adds the given cells and the direction in which the
// character enters. The direction comes from the last step of the previous trajectory, else from
// the first step of these cells, else from the side: 0 for left, 180 otherwise.
ParticipantData CommonData::snapshot(std::uint32_t tick, std::int64_t id,
                                     const std::vector<HexPoint>& cells) const {
    ParticipantData data = participantBefore(id);
    const BrellumerInfos& infos = getBrellumerInfos(id);
    std::optional<std::vector<HexPoint>> previous;
    // Looking one tick back skips a trajectory that starts exactly at this tick. Tick 0 has no
    // predecessor, and the unsigned subtraction would wrap to the largest value.
    if (tick > 0) previous = infos.getLatestTrajectory(tick - 1);
    data.setTrajectory(cells);
    // Two equal cells have no direction: the step is skipped rather than failing the turn.
    auto angleOf = [](HexPoint a, HexPoint b) -> std::optional<std::int32_t> {
        if (a == b) return std::nullopt;
        return a.vectorTo(b).toAngle();
    };
    std::optional<std::int32_t> direction;
    if (previous && previous->size() > 1)
        direction = angleOf((*previous)[previous->size() - 2], previous->back());
    if (!direction && cells.size() > 1) direction = angleOf(cells[0], cells[1]);
    data.enteringDirection = direction.value_or(data.side() == SideValue::LEFT ? 0 : 180);
    return data;
}

ParticipantData CommonData::relatedTurnParticipantData(std::uint32_t tick, std::int64_t id) const {
    auto cells = getBrellumerInfos(id).getLatestTrajectory(tick);
    if (!cells)
        throw std::invalid_argument("No trajectory of brellumer " + std::to_string(id) + " at tick " +
                                    std::to_string(tick));
    return snapshot(tick, id, *cells);
}

ParticipantData CommonData::relatedInteractionParticipantData(const protocol::InteractionEntry& entry,
                                                              std::int64_t id) const {
    const auto& details = *entry.interactionDetails;
    const BrellumerInfos& infos = getBrellumerInfos(id);
    // The cells recorded for this very interaction take precedence; the timeline serves only
    // characters that have none, using the trajectory current at the start tick.
    auto cells = infos.getInteractionTrajectory(static_cast<std::int32_t>(entry.interactionId));
    if (!cells) cells = infos.getLatestTrajectory(details.startTick);
    if (!cells)
        throw std::invalid_argument("No trajectory of brellumer " + std::to_string(id) + " at tick " +
                                    std::to_string(details.startTick));
    return snapshot(details.startTick, id, *cells);
}

// Follows the ball through the interactions in sorted order. An interaction that yields no cell
// adds no entry, so the previous position goes on applying. Each entry must carry its details,
// which are dereferenced unchecked.
Track BrellballTrackBuilder::build(const protocol::ResolutionScenarioMessage& scenario,
                                   std::optional<HexPoint> ballCell, const CommonData& data) {
    std::vector<const protocol::InteractionDetails*> sorted;
    for (const auto& entry : scenario.interaction)
        sorted.push_back(&*entry.interactionDetails);
    // The stable sort leaves interactions that compare equal in the order of the scenario.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto* a, const auto* b) { return InteractionDetailsComparator{}(*a, *b); });
    Track track;
    track.addPosition(0, ballCell);
    for (const auto* details : sorted) {
        std::optional<HexPoint> cell;
        auto holder = std::find_if(details->participants.begin(), details->participants.end(),
                                   [](const auto& p) { return p.hasBall; });
        if (holder != details->participants.end()) {
            cell = data.getBrellumerInfos(*holder->brellumerId).getPositionAt(details->startTick);
        } else if (details->type == InteractionType::REBOUND && details->onGroundDetails) {
            cell = toHexPoint(*details->onGroundDetails->groundPosition);
        } else if ((details->type == InteractionType::RECEPTION ||
                    details->type == InteractionType::INTERCEPTION) &&
                   !details->participants.empty()) {
            // Nobody is flagged as holding the ball in this branch, so the first participant's
            // cell stands for it.
            cell = data.getBrellumerInfos(*details->participants.front().brellumerId)
                       .getPositionAt(details->startTick);
        }
        if (cell) track.addPosition(details->startTick, cell);
    }
    return track;
}

// Compresses the number of moving characters per tick into runs of start, end and count, where a
// run's end is the next one's start. With an end tick of 6 and counts 0, 0, 2, 2, 2, 1 the result
// is {0, 2, 0}, {2, 5, 2}, {5, 6, 1}, {6, 6, 0}.
std::vector<BrellumerMovementData>
MovingBrellumersByTickBuilder::build(const protocol::ResolutionScenarioMessage& scenario,
                                     const CommonData& data) {
    const auto end = static_cast<std::int32_t>(scenario.turnEndTick);
    // Without this return the loop would not run and the initial count of -1 would end up in the
    // result.
    if (end == 0) return {{0, 0, 0}};
    std::vector<BrellumerMovementData> runs;
    std::int32_t runStart = 0, runCount = -1;
    for (std::int32_t tick = 0; tick < end; ++tick) {
        std::int32_t count = 0;
        for (const auto& track : scenario.brellumerTracks)
            if (data.getBrellumerInfos(*track.brellumerId).isMoving(static_cast<std::uint32_t>(tick)))
                ++count;
        if (tick == 0) {
            runCount = count;
        } else if (count != runCount) {
            runs.push_back({runStart, tick, runCount});
            runStart = tick;
            runCount = count;
        }
    }
    // The last run is still open when the loop ends, because runs are stored only when the count
    // changes.
    runs.push_back({runStart, end, runCount});
    // Closes with an empty run at the end tick, so that the list finishes on a count of 0.
    if (runCount != 0) runs.push_back({end, end, 0});
    return runs;
}

} // namespace brellum::client::match::resolution
