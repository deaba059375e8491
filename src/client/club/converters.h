#pragma once
// Conversions from the server's records to the client's models and back. Each builds new objects,
// keeps nothing it reads and raises nothing. A record filled by the decoder always holds its
// required sub-records; callers that may hold a partial record check it first.

#include "client/club/brellumer.h"
#include "client/club/club_model.h"
#include "client/club/rules.h"
#include "client/i18n/translator.h"
#include "protocol/lobby/lobby.h"
#include "protocol/match/match.h"
#include "protocol/records.h"
#include "toolkit/utils/geometry.h"

#include <memory>
#include <string>

namespace brellum::client::club {

struct Converters {
    static toolkit::HexPoint toHexPoint(const protocol::GridCoordinates& cell) { return {cell.x, cell.y}; }
    /// Spelled as the protocol layer knows it.
    static protocol::GridCoordinates toGridCoodinates(toolkit::HexPoint cell) { return {cell.x, cell.y}; }
    /// Components copied as they come.
    static toolkit::Color3 toColor3(const protocol::ColorData& color) { return {color.r, color.g, color.b}; }
    /// Black for an absent colour.
    static toolkit::Color3 toColor3(const std::optional<protocol::ColorData>& color) {
        return color ? toColor3(*color) : toolkit::Color3::BLACK;
    }
    /// Health and maximum health both from the maximum hit points; one class-order use.
    static std::shared_ptr<BrellumerAttributesModel>
    brellumerAttributes(const protocol::BrellumerAttributes& a);
    /// Needs the record's attributes.
    static ClassAttributesModel classAttributes(const protocol::ClassAttributes& record);
    /// "league_missing" below league or sub-league 1, else the league's text around the sub-league's.
    static std::string toLeagueName(int league, int subleague, const i18n::ITranslator& translator);
    /// A match club: id 0, palette 0, the roster's look and ranking.
    static std::shared_ptr<ClubInformation> rosterToClubInformation(const protocol::Roster& roster);
    /// The own club of a club-information message, with a new all-zero record: the command that
    /// sets the club up carries the previous record over.
    static std::shared_ptr<ClubInformation> clubInformation(const protocol::ClubInformationMessage& message);
};

} // namespace brellum::client::club
