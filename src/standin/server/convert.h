#pragma once
// Between the referee's plain records and the wire records of the match connection.
#include <optional>
#include <string>

#include "protocol/codec.h"
#include "protocol/envelopes.h"
#include "protocol/match/match.h"
#include "standin/referee/clubs.h"
#include "standin/referee/rules.h"
#include "standin/referee/state.h"

namespace brellum::standin::server {

protocol::GridCoordinates toWire(referee::Cell cell);
referee::Cell fromWire(const protocol::GridCoordinates& cell);

protocol::ResolutionScenarioMessage toWire(const referee::Scenario& scenario);
protocol::Order toWire(const referee::Order& order);
/// A player's order; throws std::invalid_argument when it lacks what every order needs.
referee::Order fromWire(const protocol::Order& order);

protocol::TeamStateMessage teamState(const referee::MatchState& state);
/// The field with the team state embedded, opening the phase when one is given.
protocol::FieldStateMessage fieldState(const referee::MatchState& state,
                                       std::optional<protocol::ClientMatchPhase> phase,
                                       std::optional<std::uint32_t> remainingMs);

/// The colours and sigil a player chose for the club; without one, a ready club's set is worn.
struct ChosenLook {
    int paletteId = 1;
    bool firstIsDark = true;
    std::uint32_t first = 0, second = 0, pattern = 0;
    int sigilBackground = 1, sigilCharge = 1;
};

struct ClubLook {
    std::string nickname;
    referee::Club club;
    int colours = 0; // picks one of a few colour sets
    std::optional<ChosenLook> chosen;
};

protocol::ColorData colour(std::uint32_t rgb);
std::uint32_t rgbOf(const protocol::ColorData& colour);
protocol::BrellumerData brellumerData(const referee::ClubMember& member);
protocol::Roster roster(const ClubLook& look);
protocol::MatchInformationMessage matchInformation(std::int64_t id, std::optional<referee::Side> side,
                                                   const ClubLook& left, const ClubLook& right,
                                                   referee::Stadium stadium, bool skipIntro);
protocol::MatchEndMessage matchEnd(std::int64_t id, const referee::MatchState& state);
protocol::RulesConstantsMessage rulesConstants(const referee::Rules& rules);

/// A game envelope around one record, encoded.
template <class T> std::string gameFrame(T record) {
    return protocol::encode(protocol::wrap<protocol::BrellumMessage>(std::move(record)));
}

} // namespace brellum::standin::server
