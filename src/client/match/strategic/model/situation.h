#pragma once
// The server's snapshots and set-up, checked against the field before anything changes. Reading
// logs and drops each entry that does not fit (an unknown character, a cell off the field, a held
// ball without a holder on the field, a missing part); applying then changes the field at once,
// so a broken message never half-applies.

#include "client/club/club_model.h"
#include "client/match/strategic/model/field_model.h"
#include "client/match/strategic/model/grid_model.h"
#include "protocol/match/match.h"

#include <optional>
#include <vector>

namespace brellum::client::match {

struct CharacterState {
    BrellumerPtr brellumer;
    protocol::BrellumerStatus status{};
    int health = 0;
    int classOrders = 0;
    std::optional<protocol::BrellumerAttributes> updatedAttributes;
};

/// Turn, scores, period and every character's numbers.
struct TeamSituation {
    std::uint32_t turn = 0, leftScore = 0, rightScore = 0, period = 0;
    std::vector<CharacterState> characters;
    std::optional<protocol::Side> placementBrellballSide;
};

struct BallSituation {
    protocol::BrellballStatus status{};
    std::optional<HexPoint> cell;
    BrellumerPtr holder;
};

struct PhaseSituation {
    protocol::ClientMatchPhase phase{};
    /// Milliseconds left, when the server gave them.
    std::optional<std::uint32_t> remainingTime;
};

/// A team state, or a field state with its optional team state.
struct Situation {
    bool hasFieldPart = false;
    std::vector<std::pair<BrellumerPtr, HexPoint>> positions;
    std::optional<BallSituation> ball;
    std::optional<TeamSituation> team;
    std::optional<PhaseSituation> phase;
};

Situation readSituation(const protocol::FieldStateMessage& message, const FieldModel& field,
                        const GridModel& grid);
Situation readSituation(const protocol::TeamStateMessage& message, const FieldModel& field);

/// Writes a checked snapshot into the field: everyone off the field and without the ball, no
/// receiving side; then the positions and the ball; then the characters' numbers and the
/// receiving side, which puts the ball out of bounds. Announces nothing: the phase start does.
void applySituation(FieldModel& field, const Situation& situation);

/// The match set-up, read from the match information.
struct MatchSetup {
    std::optional<protocol::Side> side;
    std::shared_ptr<club::ClubInformation> leftClub, rightClub;
    /// The left roster, then the right.
    std::vector<BrellumerPtr> brellumers;
    PlacementZones placementZones;
    protocol::Stadium stadium{};
    bool skipIntro = false;
};

/// None (logged) when a roster is missing. A roster keeps at most ten characters, broken records
/// and zone cells off the field are dropped. Sets the factory's own side first.
std::optional<MatchSetup> readMatchSetup(const protocol::MatchInformationMessage& message,
                                         FieldFactory& factory, const GridModel& grid);

/// Shows every character's resolved order, both sides': a track's order replaces the character's.
/// Tracks of unknown characters, and targets or receivers that no longer exist, are dropped.
/// Announces each changed order.
void showResolvedOrders(FieldModel& field, const protocol::ResolutionScenarioMessage& scenario);

} // namespace brellum::client::match
