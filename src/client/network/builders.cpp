/*
 * Turns client models and plain values into protocol messages, and protocol colours and league
 * numbers back into what the client displays. Character messages share one appearance helper,
 * while each Nexplay message is a body set in a typed envelope, which is then moved into a
 * wrapper. Nothing is sent or remembered here: the methods return new values and can be called in
 * any order.
 */
#include "client/network/builders.h"

#include "client/club/club_model.h"
#include "client/i18n/lang_constants.h"

namespace brellum::client::network {

using protocol::NexplayMessage;
using protocol::NexplayWrapperMessage;

protocol::ColorData ProtocolMessageBuilder::colorDataRgb(std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    return {r, g, b};
}

protocol::ColorData ProtocolMessageBuilder::colorData(const toolkit::Color3& color) {
    return {color.r, color.g, color.b};
}

protocol::BrellumerAppearance
ProtocolMessageBuilder::brellumerAppearance(const club::ClubBrellumerModel& brellumer) {
    protocol::BrellumerAppearance a;
    a.name = brellumer.name();
    // The message gets either a unique character or a gender. The field not chosen keeps its
    // default, so code reading the gender should first look for a unique character.
    if (brellumer.isUniqueCharacter())
        a.uniqueCharacter = brellumer.uniqueCharacter();
    else
        a.gender = static_cast<protocol::Gender>(brellumer.gender());
    // A character without a palette is sent as palette 0; paletteId is read only once hasPaletteId
    // has confirmed there is one.
    a.paletteId = brellumer.hasPaletteId() ? brellumer.paletteId() : 0;
    a.hairColor = colorData(brellumer.hairColor());
    a.eyeColor = colorData(brellumer.eyeColor());
    a.skinColor = colorData(brellumer.skinColor());
    return a;
}

protocol::BrellumerAppearanceChangeMessage ProtocolMessageBuilder::buildBrellumerAppearanceChangeMessage(
    const club::ClubBrellumerModel& brellumer) const {
    return {brellumer.id(), brellumerAppearance(brellumer)};
}

protocol::BrellumerAttributesChangeMessage ProtocolMessageBuilder::buildBrellumerAttributesChangeMessage(
    const club::ClubBrellumerModel& brellumer) const {
    // The braces fill the message by position, so id, class and appearance must stay in the order
    // the message declares them.
    return {brellumer.id(), static_cast<protocol::BrellumerClass>(brellumer.brellumerClass()),
            brellumerAppearance(brellumer)};
}

// A concession is an ordinary orders message for the given turn with just the concede flag raised.
protocol::OrdersMessage ProtocolMessageBuilder::buildConcessionOrdersMessage(std::uint32_t turn) const {
    protocol::OrdersMessage orders;
    orders.turn = turn;
    orders.concedeTouchdown = true;
    return orders;
}

// Identifies the match by id and leaves the nickname unset; buildMatchSpectateRequestWithNickname
// does the reverse.
protocol::MatchSpectateRequestMessage
ProtocolMessageBuilder::buildMatchSpectateRequestWithMatchId(std::int64_t matchId) const {
    protocol::MatchSpectateRequestMessage request;
    request.matchId = matchId;
    return request;
}

protocol::MatchSpectateRequestMessage
ProtocolMessageBuilder::buildMatchSpectateRequestWithNickname(const std::string& nickname) const {
    protocol::MatchSpectateRequestMessage request;
    request.playerNickname = nickname;
    return request;
}

namespace {
// Takes the envelope by value so that callers can move theirs in and spare a copy of its strings.
NexplayWrapperMessage wrap(NexplayMessage envelope) {
    NexplayWrapperMessage wrapper;
    wrapper.content = std::move(envelope);
    return wrapper;
}
} // namespace

NexplayMessage NexplayProtocolMessageBuilder::nexplayMessage(NexplayMessage::Type type) const {
    NexplayMessage envelope;
    envelope.type = type;
    return envelope;
}

NexplayWrapperMessage NexplayProtocolMessageBuilder::crossGameLoginMessage(const std::string& nickname,
                                                                           const std::string& token,
                                                                           std::int32_t gameId) const {
    auto envelope = nexplayMessage(NexplayMessage::Type::CROSS_GAME_LOGIN);
    // The body does not exist until emplace, so this must precede the assignments. It also has to
    // be the body that the envelope's type announces.
    envelope.crossGameLogin.emplace();
    envelope.crossGameLogin->nickname = nickname;
    envelope.crossGameLogin->token = token;
    envelope.crossGameLogin->gameId = gameId;
    return wrap(std::move(envelope));
}

NexplayWrapperMessage NexplayProtocolMessageBuilder::loginRequestMessage(const std::string& userName,
                                                                         const std::string& secret) const {
    auto envelope = nexplayMessage(NexplayMessage::Type::LOGIN_REQUEST);
    envelope.loginRequest.emplace();
    envelope.loginRequest->userName = userName;
    envelope.loginRequest->secret = secret;
    return wrap(std::move(envelope));
}

NexplayWrapperMessage
NexplayProtocolMessageBuilder::nicknameSelectionMessage(const std::string& nickname) const {
    auto envelope = nexplayMessage(NexplayMessage::Type::NICKNAME_SELECTION);
    envelope.nicknameSelection.emplace();
    envelope.nicknameSelection->nickname = nickname;
    return wrap(std::move(envelope));
}

// The reverse of colorData, component by component, with no check of the range.
toolkit::Color3 Converters::toColor3(const protocol::ColorData& color) {
    toolkit::Color3 result;
    result.r = color.r;
    result.g = color.g;
    result.b = color.b;
    return result;
}

std::string Converters::toLeagueName(int league, int subLeague, const i18n::ITranslator& translator) {
    namespace keys = i18n::LangConstants;
    // Both numbers count from 1, and one bad number is enough: league 3 with subleague 0 gives the
    // missing-league text.
    if (league < 1 || subLeague < 1) return translator.getText(keys::LEAGUE_MISSING);
    // The subleague's name is translated first and handed to the league's text as an argument,
    // which leaves its placing to the translation.
    return translator.getEnumTranslation(keys::LEAGUE_ENUM, league,
                                         translator.getEnumTranslation(keys::SUB_LEAGUE_ENUM, subLeague));
}

} // namespace brellum::client::network
