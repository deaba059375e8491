/*
 * Turns the command line into Options, opens the three ports, and takes a lobby connection from
 * its first frame to a signed-in account. Each frame passes through lobbyFrame, which sends
 * service messages to lobbyServices and game messages to lobbyGame once the session is ready. Both
 * kinds of sign-in end in signIn, which links session and account to each other. An account
 * without a nickname waits there until its selection is accepted, and only then is it welcomed.
 * The maps _accounts and _lobby own these records, and everything else refers to them by plain
 * pointer or reference.
 */
#include "standin/server/standin.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <random>
#include <stdexcept>

#include "protocol/codec.h"
#include "protocol/envelopes.h"
#include "standin/server/internal.h"

namespace brellum::standin::server {

namespace wire = protocol;
namespace ref = referee;

// Milliseconds since the Unix epoch by the machine's own clock. The tournament clock offset is not
// applied here, so bans, which are judged against this value, run in real time.
std::int64_t wallClockMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

namespace {

// The whole text must be a number: stoul stops quietly at the first other character, so "80x"
// would pass as 80 if `used` were not compared with the length. 0 is accepted.
std::uint16_t portOf(const std::string& text) {
    std::size_t used = 0;
    unsigned long value = std::stoul(text, &used);
    if (used != text.size() || value > 65535) throw std::invalid_argument("not a port: " + text);
    return static_cast<std::uint16_t>(value);
}

bool sameSecret(const std::string& a, const std::string& b) {
    // Compares every byte, so that the time taken tells nothing of where they differ.
    if (a.size() != b.size()) return false;
    // A bit set by one differing pair stays set through the later ones, so diff ends at zero only
    // when all pairs match. Leaving the loop early would undo the even timing.
    unsigned char diff = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

// Exactly 32 lower-case hexadecimal digits. Upper case is refused rather than converted, because
// the answer is later compared byte by byte with the stored proof.
bool isChallengeAnswer(const std::string& text) {
    if (text.size() != 32) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// Splits "0.1.0-SNAPSHOT" at the first hyphen and then at the dots of "0.1.0", giving 0, 1, 0 and
// the quality "SNAPSHOT". Without a hyphen the quality is "RELEASE". Fewer than two dots throws,
// and so does a part that does not start with a number, since stoul finds no digits in it.
wire::VersionMessage versionOf(const std::string& text) {
    wire::VersionMessage version;
    std::string numbers = text.substr(0, text.find('-'));
    std::size_t first = numbers.find('.');
    std::size_t second = numbers.find('.', first + 1);
    if (first == std::string::npos || second == std::string::npos)
        throw std::invalid_argument("a version is three numbers: " + text);
    version.major = static_cast<std::uint32_t>(std::stoul(numbers.substr(0, first)));
    version.minor = static_cast<std::uint32_t>(std::stoul(numbers.substr(first + 1, second - first - 1)));
    version.revision = static_cast<std::uint32_t>(std::stoul(numbers.substr(second + 1)));
    version.quality =
        text.find('-') == std::string::npos ? std::string("RELEASE") : text.substr(text.find('-') + 1);
    return version;
}

} // namespace

// Lengths are counted in bytes and only ASCII letters, digits, hyphen and underscore pass, plus
// the space when `spaces` is set. An accented letter in UTF-8 is therefore refused, whatever the
// locale.
bool plainName(const std::string& text, std::size_t min, std::size_t max, bool spaces) {
    if (text.size() < min || text.size() > max) return false;
    for (char c : text) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                  c == '_' || (spaces && c == ' ');
        if (!ok) return false;
    }
    return true;
}

// Reads the arguments from left to right. A repeated option with a single value keeps the last
// one, while names for moderators, administrators and clubs add up. Ports that depend on the
// lobby's are worked out after the loop, so the order of the options does not matter.
Options parseOptions(const std::vector<std::string>& arguments) {
    Options options;
    bool matchGiven = false, chatGiven = false;
    // Creates the social options on first use, so any --social option with a value switches the
    // network on. Its port stays 0 unless --social-port is given.
    auto social = [&]() -> SocialOptions& {
        if (!options.social) options.social.emplace();
        return *options.social;
    };
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        // Moves `i` on to the value, so a branch must call it exactly once; a second call would
        // swallow the next option. `a` still refers to the option itself, which keeps the error
        // text right.
        auto value = [&]() -> const std::string& {
            if (i + 1 >= arguments.size()) throw std::invalid_argument(a + " needs a value");
            return arguments[++i];
        };
        if (a == "--port") {
            options.lobbyPort = portOf(value());
        } else if (a == "--match-port") {
            options.matchPort = portOf(value());
            matchGiven = true;
        } else if (a == "--chat-port") {
            options.chatPort = portOf(value());
            chatGiven = true;
        } else if (a == "--moderator") {
            options.moderators.insert(value());
        } else if (a == "--administrator") {
            options.administrators.insert(value());
        } else if (a == "--club") {
            options.readyClubs.insert(value());
        } else if (a == "--invalid-club") {
            options.invalidClubs.insert(value());
        } else if (a == "--token") {
            const std::string& pair = value();
            std::size_t colon = pair.find(':');
            // The split is at the first colon, so "ann:x:y" gives nickname "ann" and token "x:y".
            // Both sides must be non-empty, so a sign-in that leaves out its token can never match
            // a pair from here.
            if (colon == std::string::npos || colon == 0 || colon + 1 == pair.size())
                throw std::invalid_argument("--token takes NICKNAME:TOKEN");
            options.tokens[pair.substr(0, colon)] = pair.substr(colon + 1);
        } else if (a == "--version") {
            options.version = value();
            // Called only for its exception: a bad version stops the program at start-up instead
            // of failing when the first lobby connection is greeted.
            versionOf(options.version);
        } else if (a == "--lang") {
            options.lang = value();
            std::transform(options.lang.begin(), options.lang.end(), options.lang.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            if (options.lang != "fr" && options.lang != "en" && options.lang != "de" && options.lang != "es")
                throw std::invalid_argument("--lang takes fr, en, de or es");
        } else if (a == "--opponent-delay") {
            options.automaticOpponentDelayMs = std::stoll(value());
        } else if (a == "--phase-seconds") {
            const int seconds = std::stoi(value());
            if (seconds < 1) throw std::invalid_argument("--phase-seconds must be at least 1");
            options.placementSeconds = options.firstTurnSeconds = options.turnSeconds = seconds;
        } else if (a == "--match-turns") {
            options.matchTurns = std::stoi(value());
            if (options.matchTurns < 1) throw std::invalid_argument("--match-turns must be at least 1");
        } else if (a == "--playback-grace") {
            options.playbackGraceMs = std::stoll(value());
        } else if (a == "--seed") {
            options.seed = std::stoull(value());
        } else if (a == "--ready-club") {
            options.readyClub = true;
        } else if (a == "--clock-offset-hours") {
            options.clockOffsetHours = std::stod(value());
            // stod also reads "nan" and "inf". A NaN would slip past the range test, since every
            // comparison with it is false, so finiteness is tested first. The limit is 8760 hours
            // either way.
            if (!std::isfinite(options.clockOffsetHours) || std::abs(options.clockOffsetHours) > 24 * 365)
                throw std::invalid_argument("--clock-offset-hours must be within a year");
        } else if (a == "--round-seconds") {
            options.tournamentRoundSeconds = std::stoi(value());
            if (options.tournamentRoundSeconds < 5)
                throw std::invalid_argument("--round-seconds must be at least 5");
        } else if (a == "--tournaments-from-first-list") {
            options.tournamentsFromFirstList = true;
        } else if (a == "--social-port") {
            social().port = portOf(value());
        } else if (a == "--social-app") {
            social().appId = value();
        } else if (a == "--social-photos") {
            social().photos = value();
        } else if (a == "--social-auto") {
            social().automatic = value();
            if (social().automatic != "refuse" && social().automatic.rfind("grant:", 0) != 0)
                throw std::invalid_argument("--social-auto takes grant:USER or refuse");
        } else if (a == "--social-decline") {
            social().declined.insert(value());
        } else {
            throw std::invalid_argument("unknown option " + a);
        }
    }
    // With --port 7000 alone, match and chat get 7001 and 7002. A lobby port of 0 makes both 0 as
    // well, instead of the fixed ports 1 and 2. A port given explicitly is left as it is, even 0.
    if (!matchGiven)
        options.matchPort = options.lobbyPort == 0 ? 0 : static_cast<std::uint16_t>(options.lobbyPort + 1);
    if (!chatGiven)
        options.chatPort = options.lobbyPort == 0 ? 0 : static_cast<std::uint16_t>(options.lobbyPort + 2);
    return options;
}

// The schedule is built from _options and _madeUpClubs, so both must stay declared before
// _schedule in the class: members are initialised in order of declaration. The offset is turned
// into milliseconds, 1.5 hours being 5,400,000. The handlers given to the loop capture `this`, so
// the object must outlive their use.
Standin::Standin(Loop& loop, Options options)
    : _loop(loop)
    , _options(std::move(options))
    , _schedule(static_cast<double>(wallClockMs()) + _options.clockOffsetHours * 3'600'000.0,
                std::int64_t{_options.tournamentRoundSeconds} * 1000, _madeUpClubs) {
    _rules.placementPhaseDuration = _options.placementSeconds;
    _rules.ordersPhaseDuration = _options.turnSeconds;
    _rules.matchTurns = _options.matchTurns;
    std::random_device device;
    // A seed of 0 means none was given, and two draws from the device are then joined into 64
    // bits. Any other seed is used as it stands, so a run can be repeated with it.
    _seeds = _options.seed ? _options.seed : (std::uint64_t{device()} << 32 | device());
    // Must be set before a lobby connection is accepted, since acceptLobby sends it. It must not
    // change during the run either: stored proofs are answers to this one challenge, and a new one
    // would lock out returning accounts.
    _nonce = newToken();
    _lobbyPort = _loop.listen(_options.lobbyPort, [this](auto c) { acceptLobby(std::move(c)); });
    _matchPort = _loop.listen(_options.matchPort, [this](auto c) { acceptMatch(std::move(c)); });
    _chatPort = _loop.listen(_options.chatPort, [this](auto c) { acceptChat(std::move(c)); });
    log::info("lobby on 127.0.0.1:{}, match on {}, chat on {}", _lobbyPort, _matchPort, _chatPort);
    _lastTournamentTick = tournamentClock();
    _loop.after(1000, [this] { tournamentTick(); });
    if (_options.social) {
        // The callback has to be in place before the network is created below, because
        // SocialNetwork takes its options by value and would not see a later change.
        _options.social->buy = [this](const std::string& nickname, std::uint32_t storeId) {
            return grantCredit(nickname, storeId);
        };
        _social.emplace(_loop, *_options.social);
    }
}

// Defined here and not in the header, where the records held by unique_ptr are only declared;
// destroying them needs their full definitions.
Standin::~Standin() = default;

// The item is judged before the player, so an unknown item gives NOT_SOLD even for an unknown
// nickname. An account that has not chosen a nickname yet never matches.
Purchase Standin::grantCredit(const std::string& nickname, std::uint32_t storeId) {
    // The store ids of the four credits, in the order of the credit counts.
    static const std::uint32_t CREDITS[] = {2325, 2324, 2323, 2322};
    const auto* found = std::find(std::begin(CREDITS), std::end(CREDITS), storeId);
    if (found == std::end(CREDITS)) return Purchase::NOT_SOLD;
    for (auto& [name, account] : _accounts)
        if (account->nickname == nickname) {
            // The position in CREDITS is the index of the count: item 2323 is third and raises
            // credits[2]. Reordering the table would hand out the wrong credit.
            ++account->credits[static_cast<std::size_t>(found - std::begin(CREDITS))];
            log::info("store: item {} given to {}", storeId, nickname);
            return Purchase::DONE;
        }
    return Purchase::NO_PLAYER;
}

// Each draw supplies its low four bits as one digit, so the 32 digits carry 128 bits.
std::string Standin::newToken() {
    std::random_device device;
    static const char* hex = "0123456789abcdef";
    std::string token;
    for (int i = 0; i < 32; ++i)
        token.push_back(hex[device() & 15]);
    return token;
}

// Finds sessions that have completed sign-in; one still choosing a nickname does not count. The
// result belongs to _lobby and becomes invalid once that connection closes, so it must not be
// kept.
Standin::LobbySession* Standin::online(const std::string& nickname) {
    for (auto& [id, session] : _lobby)
        if (session->ready && session->account->nickname == nickname) return session.get();
    return nullptr;
}

void Standin::acceptLobby(std::shared_ptr<Connection> connection) {
    auto session = std::make_unique<LobbySession>();
    session->connection = connection;
    LobbySession* s = session.get();
    std::uint64_t id = connection->id();
    _lobby[id] = std::move(session);
    log::info("lobby connection {} opened", id);
    // The raw pointer stays good while the map holds the session, because the map owns it through
    // a unique_ptr and its address does not move. It dangles after the close handler erases the
    // entry, so no frame may be handled after that.
    connection->onFrame = [this, s](Connection&, const std::string& payload) { lobbyFrame(*s, payload); };
    // Captures the id and looks the session up again, so a second close finds nothing and returns.
    // Pending requests are cancelled while session and account are still linked, and the account's
    // pointer is cleared before the session is destroyed.
    connection->onClose = [this, id](Connection&) {
        auto it = _lobby.find(id);
        if (it == _lobby.end()) return;
        LobbySession& session = *it->second;
        if (session.account) {
            cancelRequests(session);
            session.account->lobby = nullptr;
        }
        log::info("lobby connection {} closed", id);
        _lobby.erase(it);
    };
    sendServices(*connection, versionOf(_options.version));
    sendServices(*connection, wire::LoginChallengeMessage{_nonce});
}

// A refused message is logged and dropped, and the connection stays open. The checks run from the
// outside in: decoding, then direction, then whether the session is ready for game messages.
void Standin::lobbyFrame(LobbySession& session, const std::string& payload) {
    std::uint64_t id = session.connection->id();
    wire::BrellumMessage message;
    try {
        message = wire::decode<wire::BrellumMessage>(payload);
    } catch (const wire::DecodeError& e) {
        log::warn("lobby connection {}: malformed message refused: {}", id, e.what());
        return;
    }
    auto direction = wire::directionOf<wire::BrellumMessage>(message.type);
    if (!direction || !wire::clientSends(*direction)) {
        log::warn("lobby connection {}: message {} refused", id, typeName(message.type));
        return;
    }
    log::info("lobby connection {}: received {}", id, typeName(message.type));
    // Service messages are handled before the ready test because sign-in and nickname selection
    // travel in them; testing first would leave a client no way to become ready.
    if (message.type == wire::BrellumMessage::Type::NEXPLAY_WRAPPER) {
        if (message.nexplayWrapper && message.nexplayWrapper->content)
            lobbyServices(session, *message.nexplayWrapper->content);
        else
            log::warn("lobby connection {}: empty services message refused", id);
        return;
    }
    if (!session.ready) {
        log::warn("lobby connection {}: {} before sign-in refused", id, typeName(message.type));
        return;
    }
    lobbyGame(session, message);
}

// Each branch also tests the session's state, so a second sign-in on a signed-in connection, or a
// nickname sent too early or twice, falls through to the final refusal. A failed sign-in leaves
// session.account null, and the client may try again on the same connection.
void Standin::lobbyServices(LobbySession& session, const wire::NexplayMessage& message) {
    std::uint64_t id = session.connection->id();
    using Type = wire::NexplayMessage::Type;
    auto loginError = [&](wire::LoginErrorMessage::ErrorType type,
                          std::optional<double> until = std::nullopt) {
        sendServices(*session.connection, wire::LoginErrorMessage{type, until});
    };
    if (message.type == Type::LOGIN_REQUEST && message.loginRequest && !session.account) {
        const std::string name = message.loginRequest->userName.value_or("");
        const std::string secret = message.loginRequest->secret.value_or("");
        // Runs before _accounts is touched, so a refused name leaves no entry behind. It also bars
        // the colon, which keeps password accounts apart from the "token:" names used further
        // down.
        if (!plainName(name, 1, 64, true) || !isChallengeAnswer(secret)) {
            log::warn("lobby connection {}: sign-in with a malformed name or answer refused", id);
            loginError(wire::LoginErrorMessage::ErrorType::INVALID_LOGIN);
            return;
        }
        // operator[] inserts a null pointer for a new name. It has to be filled at once, since
        // other code walks _accounts and dereferences each entry without a test.
        auto& slot = _accounts[name];
        if (!slot) {
            slot = std::make_unique<Account>();
            slot->id = _nextAccountId++;
            slot->name = name;
            slot->proof = secret;
            log::info("account {} made at its first sign-in", name);
        } else if (!slot->proof || !sameSecret(*slot->proof, secret)) {
            log::warn("lobby connection {}: wrong password for account {}", id, name);
            loginError(wire::LoginErrorMessage::ErrorType::INVALID_LOGIN);
            return;
        }
        signIn(session, *slot);
        return;
    }
    if (message.type == Type::CROSS_GAME_LOGIN && message.crossGameLogin && !session.account) {
        const std::string nickname = message.crossGameLogin->nickname.value_or("");
        auto known = _options.tokens.find(nickname);
        if (known == _options.tokens.end() ||
            !sameSecret(known->second, message.crossGameLogin->token.value_or(""))) {
            log::warn("lobby connection {}: token sign-in of {} refused", id, nickname);
            loginError(wire::LoginErrorMessage::ErrorType::INVALID_TOKEN);
            return;
        }
        auto& slot = _accounts["token:" + nickname];
        if (!slot) {
            slot = std::make_unique<Account>();
            slot->id = _nextAccountId++;
            slot->name = "token:" + nickname;
            slot->nickname = nickname;
        }
        signIn(session, *slot);
        return;
    }
    if (message.type == Type::NICKNAME_SELECTION && message.nicknameSelection && session.account &&
        !session.ready) {
        const std::string nickname = message.nicknameSelection->nickname.value_or("");
        // The client's refusal texts: 1 taken, 2 too short, 3 too long, 4 characters not allowed.
        std::int32_t error = 0;
        if (nickname.size() < 3)
            error = 2;
        else if (nickname.size() > 16)
            error = 3;
        else if (!plainName(nickname, 3, 16, false))
            error = 4;
        // Runs last, so "taken" overrides the other errors. The comparison is exact, so "Ann" and
        // "ann" are two different nicknames.
        for (auto& [name, account] : _accounts)
            if (account->nickname == nickname) error = 1;
        if (error) {
            log::info("lobby connection {}: nickname refused", id);
            sendServices(*session.connection, wire::NicknameSelectionErrorMessage{error});
            return;
        }
        session.account->nickname = nickname;
        welcome(session);
        return;
    }
    log::warn("lobby connection {}: services message {} refused", id, typeName(message.type));
}

// Expects credentials that have already been checked. A ban ends by itself once the clock reaches
// bannedUntil, and a banned account is turned away before anything is linked, so an older session
// of it is not disturbed.
void Standin::signIn(LobbySession& session, Account& account) {
    std::uint64_t id = session.connection->id();
    if (account.bannedUntil > static_cast<double>(wallClockMs())) {
        log::warn("lobby connection {}: banned account {} refused", id, account.name);
        sendServices(
            *session.connection,
            wire::LoginErrorMessage{wire::LoginErrorMessage::ErrorType::BANNED_ACCOUNT, account.bannedUntil});
        return;
    }
    if (account.lobby) {
        // A connection that was lost may not have been noticed yet: the new sign-in takes over.
        log::info("lobby connection {}: account {} signs in again; the older connection closes", id,
                  account.name);
        // The older session's close handler sets account.lobby to null, which is why the link to
        // the new session is made after this call and not before it.
        account.lobby->connection->close();
    }
    account.lobby = &session;
    session.account = &account;
    // Roles are worked out afresh at each sign-in and match either the account name or the
    // nickname. At a first sign-in by password there is no nickname yet, so only the account name
    // can match here.
    auto named = [&](const std::set<std::string>& names) {
        return names.contains(account.name) || (account.nickname && names.contains(*account.nickname));
    };
    account.moderator = named(_options.moderators);
    account.administrator = named(_options.administrators);
    log::info("lobby connection {}: account {} signed in", id, account.name);
    // The session stays linked but not ready, so game messages are still refused. The nickname
    // branch of lobbyServices finishes the welcome later.
    if (!account.nickname) {
        sendServices(*session.connection, wire::ChooseNicknameRequestMessage{});
        return;
    }
    welcome(session);
}

} // namespace brellum::standin::server
