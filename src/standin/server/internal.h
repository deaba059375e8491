#pragma once
#include <array>
// The stand-in's records of accounts, sessions and matches, shared by its lobby, match and chat parts.
#include "protocol/codec.h"
#include "protocol/envelopes.h"
#include "standin/server/convert.h"
#include "standin/server/log.h"
#include "standin/server/standin.h"

namespace brellum::standin::server {

struct Standin::Account {
    std::int32_t id = 0;
    std::string name;
    std::optional<std::string> proof; // the answer to this run's challenge
    std::optional<std::string> nickname;
    bool moderator = false;
    bool administrator = false;
    std::optional<referee::Club> club;
    int colours = 0;
    std::optional<ChosenLook> look; // the colours and sigil chosen with the club
    bool invalidClub = false;       // to be rebuilt before anything else
    ClubLook clubLook(std::string shownNickname) const {
        return ClubLook{std::move(shownNickname), *club, colours, look};
    }
    std::optional<std::string> facebookUid; // the social user linked to the account
    std::uint32_t wins = 0, draws = 0, defeats = 0;
    std::uint32_t tickets = 0; // tournament tickets, given at the account's making
    // Customisation credits by type: full team, club look, character attributes, character look.
    std::array<std::uint32_t, 4> credits{1, 3, 5, 5};
    protocol::CreditInfoMessage creditInfo() const {
        return protocol::CreditInfoMessage{credits[0], credits[1], credits[2], credits[3]};
    }
    double bannedUntil = 0; // milliseconds since 1970
    double mutedUntil = 0;
    LobbySession* lobby = nullptr;
    ChatSession* chat = nullptr;

    std::string shownName() const { return nickname.value_or(name); }
};

struct Standin::LobbySession {
    std::shared_ptr<Connection> connection;
    Account* account = nullptr;
    bool ready = false; // signed in with a nickname
    // The customisation session that the lobby granted, if any.
    std::optional<protocol::CustomisationType> customisation;
    std::optional<std::int64_t> customisedBrellumer;
};

struct ChannelKey {
    protocol::chat::ChannelType type;
    std::string lang;
    auto operator<=>(const ChannelKey&) const = default;
};

struct Standin::ChatSession {
    std::shared_ptr<Connection> connection;
    Account* account = nullptr;
    std::set<ChannelKey> joined;
    std::map<ChannelKey, std::int64_t> lastLine;
    std::int64_t matchId = 0; // the match whose channel the session holds
};

struct Standin::Seat {
    referee::Side side = referee::Side::LEFT;
    Account* account = nullptr; // null: the automatic opponent
    std::optional<referee::AutoPlayer> automatic;
    std::shared_ptr<Connection> connection;
    bool introductionDone = false;
    bool placed = false;
    bool ordered = false;
    bool playbackDone = false;
    std::vector<referee::Order> orders;
    bool concedes = false;

    bool present() const { return automatic || (connection && connection->open()); }
};

struct Standin::MatchRoom {
    enum class Stage { INTRODUCTION, PLACEMENT, ORDERS, PLAYBACK, ENDED };
    std::int64_t id = 0;
    referee::MatchState state;
    std::unique_ptr<referee::Referee> referee;
    Seat seats[2];
    ClubLook looks[2];
    Stage stage = Stage::INTRODUCTION;
    std::optional<Loop::TimerId> timer;
    std::int64_t phaseEnds = 0;
    std::optional<Loop::TimerId> abandonTimer;
    std::optional<std::int64_t> tournamentId;

    Seat& seat(referee::Side side) { return seats[side == referee::Side::LEFT ? 0 : 1]; }
};

std::int64_t wallClockMs();

/// The premium catalogue every account sees, with the account's tournament tickets.
protocol::PremiumAssetListMessage premiumCatalogue(std::uint32_t tickets);

/// A message type for the log: its enumerator's name, or its number when it has none.
template <protocol::Enumeration E> std::string typeName(E type) {
    auto name = protocol::nameOf(type);
    return name ? std::string(*name) : std::to_string(static_cast<std::int32_t>(type));
}

template <class T> void Standin::sendServices(Connection& connection, T record) {
    protocol::NexplayWrapperMessage wrapper{protocol::wrap<protocol::NexplayMessage>(std::move(record))};
    connection.send(gameFrame(std::move(wrapper)));
}

/// Whether a name is `min` to `max` letters, digits, hyphens and underscores (and spaces if allowed).
bool plainName(const std::string& text, std::size_t min, std::size_t max, bool spaces);

template <class T> void Standin::sendLobby(LobbySession& session, T record) {
    session.connection->send(gameFrame(std::move(record)));
}

} // namespace brellum::standin::server
