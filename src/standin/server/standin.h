#pragma once
// The stand-in for the lobby, match and chat servers: three loopback ports served by one event loop,
// with every account, club, match and channel held in memory for the run.
//
// Sign-in: the lobby sends one challenge for the whole run. The first sign-in of an unknown account name
// keeps its answer as the account's proof; later sign-ins in the same run must give the same answer.
// Token sign-ins are accepted only for the nickname and token pairs given as options. Referral tokens
// to the match and chat ports are random and single-use. No secret is ever written to the log.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "protocol/chat/chat.h"
#include "protocol/envelope.h"
#include "protocol/lobby/lobby.h"
#include "protocol/services.h"
#include "standin/referee/autoplayer.h"
#include "standin/referee/clubs.h"
#include "standin/referee/referee.h"
#include "standin/server/convert.h"
#include "standin/server/ladder.h"
#include "standin/server/loop.h"
#include "standin/server/social.h"
#include "standin/server/tournaments.h"

namespace brellum::standin::server {

struct Options {
    std::uint16_t lobbyPort = 9991;
    std::uint16_t matchPort = 9992; // 0: one above the lobby's
    std::uint16_t chatPort = 9993;  // 0: two above the lobby's
    std::set<std::string> moderators;
    std::set<std::string> administrators;
    std::map<std::string, std::string> tokens; // nickname -> token of a token sign-in
    /// Nicknames whose accounts start with the first ready club instead of choosing one.
    std::set<std::string> readyClubs;
    /// Nicknames whose clubs the lobby calls invalid until they are rebuilt.
    std::set<std::string> invalidClubs;
    std::string version = "0.1.0-SNAPSHOT";
    /// The language every account plays in: its account information, its general channel.
    std::string lang = "en";
    std::int64_t automaticOpponentDelayMs = 3000;
    // Phase lengths in seconds, as the client's shipped chrono settings have them: a new player
    // gets time to learn on the first turn. --phase-seconds sets all three.
    std::int32_t placementSeconds = 60;
    std::int32_t firstTurnSeconds = 600;
    std::int32_t turnSeconds = 120;
    std::int32_t matchTurns = 0; // 0: each stadium's own number of turns
    /// How long a turn's playback may take beyond its own length before the match goes on.
    std::int64_t playbackGraceMs = 20000;
    std::uint64_t seed = 0; // 0: a new seed every run
    /// A new account gets a ready club at once instead of the choice of three.
    bool readyClub = false;
    /// The tournaments' clock runs this many hours ahead of the machine's (behind when negative).
    double clockOffsetHours = 0;
    /// The length of a tournament round; a cycle of tournaments lasts five of them.
    std::int32_t tournamentRoundSeconds = 600;
    /// The cycles start again at the first list asked for: its open cup opens then.
    bool tournamentsFromFirstList = false;
    /// The social network, served when its port is given.
    std::optional<SocialOptions> social;
};

/// Parses the command line; throws std::invalid_argument with a line for the operator.
Options parseOptions(const std::vector<std::string>& arguments);

class Standin {
public:
    Standin(Loop& loop, Options options);
    ~Standin();

    std::uint16_t lobbyPort() const { return _lobbyPort; }
    std::uint16_t matchPort() const { return _matchPort; }
    std::uint16_t chatPort() const { return _chatPort; }
    /// 0 without the social network.
    std::uint16_t socialPort() const { return _social ? _social->port() : 0; }

    // The records below are the stand-in's own; they are named here for its parts' sake.
    struct Account;
    struct LobbySession;
    struct ChatSession;
    struct MatchRoom;
    struct Seat;

private:
    // lobby
    void acceptLobby(std::shared_ptr<Connection> connection);
    void lobbyFrame(LobbySession& session, const std::string& payload);
    void lobbyServices(LobbySession& session, const protocol::NexplayMessage& message);
    void signIn(LobbySession& session, Account& account);
    void welcome(LobbySession& session);
    void refer(LobbySession& session, const std::string& slaveType, std::uint16_t port,
               const std::string& token);
    void lobbyGame(LobbySession& session, const protocol::BrellumMessage& message);
    void requestMatch(LobbySession& session, const protocol::MatchRequestMessage& request);
    void ladder(LobbySession& session, const protocol::BrellumMessage& message);
    /// Every account with a club among the made-up clubs, ranked now.
    LadderTable ladderTable() const;
    /// The account's record with its place on the ladder when it has one.
    protocol::RankingData ranking(const Account& account) const;
    // tournaments
    double tournamentClock() const;
    void tournamentLists(LobbySession& session);
    void tournamentRequest(LobbySession& session, std::int64_t tournamentId);
    void tournamentTick();
    void tournamentMatchEnded(MatchRoom& room);
    std::vector<protocol::RunningTournamentMatch> runningTournamentMatches();
    void customise(LobbySession& session, const protocol::BrellumMessage& message);
    Purchase grantCredit(const std::string& nickname, std::uint32_t storeId);
    void changeClubLook(LobbySession& session, const protocol::ClubAppearanceChangeMessage& change);
    /// Characters of the player's club, all judged before any is stored; `keepSkin` for a look session.
    void changeCharacters(LobbySession& session,
                          const std::vector<protocol::BrellumerAttributesChangeMessage>& changes,
                          bool keepSkin);
    void changeTeam(LobbySession& session, const protocol::FullTeamChange& change, bool forced);
    void cancelRequests(LobbySession& session);
    void console(LobbySession& session, const protocol::BrellumMessage& message);
    void moderate(LobbySession& session, const protocol::ModerationRequestMessage& request);
    LobbySession* online(const std::string& nickname);
    template <class T> void sendLobby(LobbySession& session, T record);
    template <class T> void sendServices(Connection& connection, T record);

    // match
    void acceptMatch(std::shared_ptr<Connection> connection);
    void matchFrame(Connection& connection, const std::string& payload);
    void matchGame(MatchRoom& room, Seat* seat, Connection& connection,
                   const protocol::BrellumMessage& message);
    MatchRoom& createMatch(Account* left, Account* right, referee::Stadium stadium,
                           std::optional<std::int64_t> tournamentId = std::nullopt);
    void joinMatch(MatchRoom& room, std::shared_ptr<Connection> connection, const std::string& token);
    void startPlacement(MatchRoom& room);
    void endPlacement(MatchRoom& room);
    void startOrders(MatchRoom& room);
    void resolveTurn(MatchRoom& room);
    void afterPlayback(MatchRoom& room);
    void endMatch(MatchRoom& room);
    void maybeAbandon(MatchRoom& room);
    void snapshot(MatchRoom& room, Connection& connection);
    template <class T> void broadcast(MatchRoom& room, const T& record);
    MatchRoom* matchOf(const Account& account);

    // chat
    void acceptChat(std::shared_ptr<Connection> connection);
    void chatFrame(ChatSession& session, const std::string& payload);
    void chatMessage(ChatSession& session, const protocol::chat::ChatMessage& message);
    template <class T> void sendChat(Connection& connection, T record);
    void broadcastChannel(protocol::chat::ChannelType type, const std::string& lang, const std::string& from,
                          const std::string& text, std::int64_t matchId = 0);
    /// The match's own channel for its players, or its spectators' channel, while the account is in it.
    void openMatchChannel(Account& account, std::int64_t matchId, bool spectator);
    void closeMatchChannel(Account& account, std::int64_t matchId);

    std::string newToken();

    Loop& _loop;
    Options _options;
    referee::Rules _rules;
    std::uint16_t _lobbyPort = 0;
    std::uint16_t _matchPort = 0;
    std::uint16_t _chatPort = 0;
    std::string _nonce;
    std::uint64_t _seeds;
    std::int64_t _nextMatchId = 1;
    std::int32_t _nextOfferId = 1;
    std::int32_t _nextAccountId = 1;
    std::map<std::string, std::unique_ptr<Account>> _accounts; // by account name
    std::map<std::uint64_t, std::unique_ptr<LobbySession>> _lobby;
    std::map<std::uint64_t, std::unique_ptr<ChatSession>> _chat;
    struct MatchBinding {
        std::shared_ptr<Connection> connection;
        std::int64_t matchId = 0;
        int seat = -1; // -1: a spectator; -2: not signed in yet
        std::string nickname;
        Account* account = nullptr;
    };
    std::map<std::uint64_t, MatchBinding> _matchConnections;
    std::map<std::int64_t, std::unique_ptr<MatchRoom>> _matches;
    std::map<std::string, Account*> _chatTokens;
    struct MatchTicket {
        std::int64_t matchId;
        Account* account; // null for a spectator's ticket of nobody in particular
        bool spectator;
    };
    std::map<std::string, MatchTicket> _matchTickets;
    std::vector<Account*> _waiting;
    struct Challenge {
        std::int32_t offerId;
        Account* host;
        Account* guest;
        referee::Stadium stadium;
    };
    std::vector<Challenge> _challenges;
    std::optional<Loop::TimerId> _automaticOpponentTimer;
    std::vector<LadderPlayer> _madeUpClubs = madeUpLadderPlayers();
    TournamentSchedule _schedule;
    bool _scheduleRestarted = false;
    struct TournamentWait {
        Account* account;
        std::int64_t tournamentId;
    };
    std::vector<TournamentWait> _tournamentWaiting;
    std::optional<Loop::TimerId> _tournamentOpponentTimer;
    double _lastTournamentTick = 0;
    std::optional<SocialNetwork> _social;
};

} // namespace brellum::standin::server
