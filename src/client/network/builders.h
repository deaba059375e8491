#pragma once
// The records that commands send. Builders only build: the caller sends the result down the LOBBY or
// MATCH pipeline, whose wrapper puts it into the game envelope. Nothing here is logged.

#include "client/i18n/translator.h"
#include "protocol/envelopes.h"
#include "toolkit/utils/geometry.h"

#include <cstdint>
#include <string>

namespace brellum::client::club {
class ClubBrellumerModel;
}

namespace brellum::client::network {

class ProtocolMessageBuilder {
public:
    static protocol::ColorData colorDataRgb(std::uint32_t r, std::uint32_t g, std::uint32_t b);
    static protocol::ColorData colorData(const toolkit::Color3& color);

    /// A club character's look as the change messages carry it: a unique character's id, or the
    /// gender of any other character.
    static protocol::BrellumerAppearance brellumerAppearance(const club::ClubBrellumerModel& brellumer);
    protocol::BrellumerAppearanceChangeMessage
    buildBrellumerAppearanceChangeMessage(const club::ClubBrellumerModel& brellumer) const;
    protocol::BrellumerAttributesChangeMessage
    buildBrellumerAttributesChangeMessage(const club::ClubBrellumerModel& brellumer) const;

    protocol::OrdersMessage buildConcessionOrdersMessage(std::uint32_t turn) const;
    protocol::CancelCustomisationSessionMessage buildCancelCustomisationSessionMessage() const { return {}; }
    protocol::OutstandingTournamentsRequestMessage outstandingTournamentsRequestMessage() const { return {}; }
    protocol::MatchSpectateRequestMessage buildMatchSpectateRequestWithMatchId(std::int64_t matchId) const;
    protocol::MatchSpectateRequestMessage
    buildMatchSpectateRequestWithNickname(const std::string& nickname) const;
    protocol::RunningTournamentMatchesRequestMessage buildRunningTournamentMatchesRequestMessage() const {
        return {};
    }
};

/// The services login messages, each wrapped for a game connection (type 2500). The login request's
/// secret is the challenge answer that the login screen computes, never the password.
class NexplayProtocolMessageBuilder {
public:
    protocol::NexplayWrapperMessage
    crossGameLoginMessage(const std::string& nickname, const std::string& token, std::int32_t gameId) const;
    protocol::NexplayWrapperMessage loginRequestMessage(const std::string& userName,
                                                        const std::string& secret) const;
    protocol::NexplayWrapperMessage nicknameSelectionMessage(const std::string& nickname) const;
    protocol::NexplayMessage nexplayMessage(protocol::NexplayMessage::Type type) const;
};

/// The conversions between protocol records and the client's value types.
struct Converters {
    static toolkit::HexPoint toHexPoint(const protocol::GridCoordinates& cell) { return {cell.x, cell.y}; }
    static protocol::GridCoordinates toGridCoodinates(const toolkit::HexPoint& point) {
        return {point.x, point.y};
    }
    /// Components pass unchanged, without a range test.
    static toolkit::Color3 toColor3(const protocol::ColorData& color);
    /// The league's text with the sub-league's in its "$1"; the missing-league text when either is
    /// below 1.
    static std::string toLeagueName(int league, int subLeague, const i18n::ITranslator& translator);
};

} // namespace brellum::client::network
