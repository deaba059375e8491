#pragma once
// The per-turn data that the script builder and the interaction computer read: each character's
// trajectories over the turn's ticks, the ball's cell over time, the runs of moving characters, and
// the snapshots of a character at a tick.

#include "protocol/match/match.h"
#include "resolution/script/interaction_data.h"
#include "resolution/script/tree.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace brellum::client::match::resolution {

using brellum::resolution::ParticipantData;
using toolkit::HexPoint;

/// A character as it stands on the field before the turn.
struct CharacterBefore {
    std::int64_t id = 0;
    std::int32_t side = 1;
    HexPoint cell;
    std::int32_t status = 1;
    std::int32_t brellumerClass = 1;
};

/// The field before the turn and what the playback must know of the match.
struct TurnSituation {
    std::vector<CharacterBefore> characters;
    std::optional<HexPoint> ballCell;
    std::optional<std::int64_t> ballHolder;
    std::int32_t stadium = 1;
    /// LEFT 1, RIGHT 2, or -1 for a spectator.
    std::int32_t playerSide = -1;
    std::uint32_t maxPeriods = 2;
    const CharacterBefore* find(std::int64_t id) const;
    /// Throws std::invalid_argument for a character the field does not hold.
    const CharacterBefore& get(std::int64_t id) const;
};

/// The field before a turn from the match's rosters and the field state that opened the turn's
/// orders phase. `playerSide` is the spectator's -1 unless the caller sets it.
TurnSituation situationFrom(const protocol::MatchInformationMessage& match,
                            const protocol::FieldStateMessage& field);

/// The stadium's settings that the scripts read.
struct StadiumSettings {
    std::string ambiantTrackName;
    std::string reboundCutSceneName;
    std::string publicHappyCutsceneName;
    std::string publicHappySound;
    bool hasPublic = false;
};

struct TimelineTrajectory {
    /// Throws std::invalid_argument when the start comes after the end.
    TimelineTrajectory(std::vector<HexPoint> cells, std::uint32_t startTick, std::uint32_t endTick);
    std::vector<HexPoint> trajectory;
    std::uint32_t startTick, endTick;
};

/// Start tick ascending, then end tick ascending.
struct TimelineTrajectoryComparator {
    bool operator()(const TimelineTrajectory& a, const TimelineTrajectory& b) const {
        return a.startTick != b.startTick ? a.startTick < b.startTick : a.endTick < b.endTick;
    }
};

/// Trajectories kept by start tick, then end tick; equal ones in the order added.
class Timeline {
public:
    void addTrajectory(std::vector<HexPoint> cells, std::uint32_t startTick, std::uint32_t endTick);
    /// The last trajectory in order whose start tick is at or before the tick.
    const TimelineTrajectory* getTrajectory(std::uint32_t tick) const;

private:
    std::vector<TimelineTrajectory> _items;
};

struct TrackPosition {
    std::uint32_t tick;
    std::optional<HexPoint> position;
};

/// Tick ascending.
struct TrackPositionComparator {
    bool operator()(const TrackPosition& a, const TrackPosition& b) const { return a.tick < b.tick; }
};

/// Start tick ascending, then end tick ascending: the order in which the ball meets the interactions.
struct InteractionDetailsComparator {
    bool operator()(const protocol::InteractionDetails& a, const protocol::InteractionDetails& b) const {
        return a.startTick != b.startTick ? a.startTick < b.startTick : a.endTick < b.endTick;
    }
};

/// The ball's cell over time.
class Track {
public:
    void addPosition(std::uint32_t tick, std::optional<HexPoint> cell);
    /// The cell of the last position at or before the tick; none when it is absent.
    std::optional<HexPoint> getPosition(std::uint32_t tick) const;

private:
    std::vector<TrackPosition> _items;
};

class BrellumerInfos {
public:
    BrellumerInfos(std::int64_t id, protocol::Order order);
    std::int64_t brellumerId() const { return _id; }
    const protocol::Order& order() const { return _order; }
    void addTrajectory(std::uint32_t startTick, std::uint32_t endTick, std::vector<HexPoint> cells,
                       std::int32_t interactionId = -1);
    std::optional<std::vector<HexPoint>> getInteractionTrajectory(std::int32_t interactionId) const;
    std::optional<std::vector<HexPoint>> getLatestTrajectory(std::uint32_t tick) const;
    std::optional<HexPoint> getPositionAt(std::uint32_t tick) const;
    bool isMoving(std::uint32_t tick) const;
    const std::shared_ptr<brellum::resolution::SequentialNode>& sequentialNode() const { return _node; }
    void setSequentialNode(std::shared_ptr<brellum::resolution::SequentialNode> node) {
        _node = std::move(node);
    }

private:
    std::int64_t _id;
    protocol::Order _order;
    Timeline _timeline;
    std::map<std::int32_t, std::vector<HexPoint>> _interactions;
    std::shared_ptr<brellum::resolution::SequentialNode> _node;
};

class CommonData {
public:
    CommonData(const TurnSituation& situation, std::uint32_t msPerTick)
        : _situation(situation)
        , _msPerTick(msPerTick) {}
    void addBrellumerInfos(BrellumerInfos infos) { _infos.push_back(std::move(infos)); }
    /// Throws std::invalid_argument "Unknown brellumer infos for " and the id.
    BrellumerInfos& getBrellumerInfos(std::int64_t id);
    const BrellumerInfos& getBrellumerInfos(std::int64_t id) const;
    std::vector<BrellumerInfos>& allInfos() { return _infos; }
    /// The character before the turn, as a script's participant: orders from its track.
    ParticipantData participantBefore(std::int64_t id) const;
    ParticipantData relatedTurnParticipantData(std::uint32_t tick, std::int64_t id) const;
    ParticipantData relatedInteractionParticipantData(const protocol::InteractionEntry& entry,
                                                      std::int64_t id) const;
    std::uint32_t msPerTick() const { return _msPerTick; }
    const Track& brellballTrack() const { return _ballTrack; }
    void setBrellballTrack(Track track) { _ballTrack = std::move(track); }
    const TurnSituation& situation() const { return _situation; }

private:
    ParticipantData snapshot(std::uint32_t tick, std::int64_t id, const std::vector<HexPoint>& cells) const;
    const TurnSituation& _situation;
    std::uint32_t _msPerTick;
    std::vector<BrellumerInfos> _infos;
    Track _ballTrack;
};

/// Characters moving from `startTick` up to, not including, `endTick`.
struct BrellumerMovementData {
    std::int32_t startTick, endTick, brellumerCount;
    bool operator==(const BrellumerMovementData&) const = default;
};

struct BrellballTrackBuilder {
    static Track build(const protocol::ResolutionScenarioMessage& scenario, std::optional<HexPoint> ballCell,
                       const CommonData& data);
};

struct MovingBrellumersByTickBuilder {
    static std::vector<BrellumerMovementData> build(const protocol::ResolutionScenarioMessage& scenario,
                                                    const CommonData& data);
};

/// The cell of a wire coordinate.
inline HexPoint toHexPoint(const protocol::GridCoordinates& cell) {
    return {cell.x, cell.y};
}

} // namespace brellum::client::match::resolution
