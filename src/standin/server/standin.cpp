#include "standin/server/standin.h"

#include <chrono>
#include <random>
#include <stdexcept>

#include "protocol/codec.h"
#include "protocol/envelopes.h"
#include "standin/server/internal.h"

namespace brellum::standin::server {

namespace wire = protocol;
namespace ref = referee;

std::int64_t wallClockMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

namespace {

std::uint16_t portOf(const std::string& text) {
    std::size_t used = 0;
    unsigned long value = std::stoul(text, &used);
    if (used != text.size() || value > 65535) throw std::invalid_argument("not a port: " + text);
    return static_cast<std::uint16_t>(value);
}

bool sameSecret(const std::string& a, const std::string& b) {
    // Compares every byte, so that the time taken tells nothing of where they differ.
    if (a.size() != b.size()) return false;
    unsigned char diff = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

bool isChallengeAnswer(const std::string& text) {
    if (text.size() != 32) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

bool plainName(const std::string& text, std::size_t min, std::size_t max, bool spaces) {
    if (text.size() < min || text.size() > max) return false;
    for (char c : text) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                  c == '_' || (spaces && c == ' ');
        if (!ok) return false;
    }
    return true;
}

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

Options parseOptions(const std::vector<std::string>& arguments) {
    Options options;
    bool matchGiven = false, chatGiven = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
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
        } else if (a == "--token") {
            const std::string& pair = value();
            std::size_t colon = pair.find(':');
            if (colon == std::string::npos || colon == 0 || colon + 1 == pair.size())
                throw std::invalid_argument("--token takes NICKNAME:TOKEN");
            options.tokens[pair.substr(0, colon)] = pair.substr(colon + 1);
        } else if (a == "--version") {
            options.version = value();
            versionOf(options.version);
        } else if (a == "--opponent-delay") {
            options.automaticOpponentDelayMs = std::stoll(value());
        } else if (a == "--phase-seconds") {
            options.phaseSeconds = std::stoi(value());
            if (options.phaseSeconds < 1) throw std::invalid_argument("--phase-seconds must be at least 1");
        } else if (a == "--match-turns") {
            options.matchTurns = std::stoi(value());
            if (options.matchTurns < 1) throw std::invalid_argument("--match-turns must be at least 1");
        } else if (a == "--playback-grace") {
            options.playbackGraceMs = std::stoll(value());
        } else if (a == "--seed") {
            options.seed = std::stoull(value());
        } else if (a == "--ready-club") {
            options.readyClub = true;
        } else {
            throw std::invalid_argument("unknown option " + a);
        }
    }
    if (!matchGiven)
        options.matchPort = options.lobbyPort == 0 ? 0 : static_cast<std::uint16_t>(options.lobbyPort + 1);
    if (!chatGiven)
        options.chatPort = options.lobbyPort == 0 ? 0 : static_cast<std::uint16_t>(options.lobbyPort + 2);
    return options;
}

Standin::Standin(Loop& loop, Options options)
    : _loop(loop)
    , _options(std::move(options)) {
    _rules.placementPhaseDuration = _options.phaseSeconds;
    _rules.ordersPhaseDuration = _options.phaseSeconds;
    _rules.matchTurns = _options.matchTurns;
    std::random_device device;
    _seeds = _options.seed ? _options.seed : (std::uint64_t{device()} << 32 | device());
    _nonce = newToken();
    _lobbyPort = _loop.listen(_options.lobbyPort, [this](auto c) { acceptLobby(std::move(c)); });
    _matchPort = _loop.listen(_options.matchPort, [this](auto c) { acceptMatch(std::move(c)); });
    _chatPort = _loop.listen(_options.chatPort, [this](auto c) { acceptChat(std::move(c)); });
    log::info("lobby on 127.0.0.1:{}, match on {}, chat on {}", _lobbyPort, _matchPort, _chatPort);
}

Standin::~Standin() = default;

std::string Standin::newToken() {
    std::random_device device;
    static const char* hex = "0123456789abcdef";
    std::string token;
    for (int i = 0; i < 32; ++i)
        token.push_back(hex[device() & 15]);
    return token;
}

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
    connection->onFrame = [this, s](Connection&, const std::string& payload) { lobbyFrame(*s, payload); };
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
        if (!plainName(name, 1, 64, true) || !isChallengeAnswer(secret)) {
            log::warn("lobby connection {}: sign-in with a malformed name or answer refused", id);
            loginError(wire::LoginErrorMessage::ErrorType::INVALID_LOGIN);
            return;
        }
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
        account.lobby->connection->close();
    }
    account.lobby = &session;
    session.account = &account;
    auto named = [&](const std::set<std::string>& names) {
        return names.contains(account.name) || (account.nickname && names.contains(*account.nickname));
    };
    account.moderator = named(_options.moderators);
    account.administrator = named(_options.administrators);
    log::info("lobby connection {}: account {} signed in", id, account.name);
    if (!account.nickname) {
        sendServices(*session.connection, wire::ChooseNicknameRequestMessage{});
        return;
    }
    welcome(session);
}

namespace {

wire::ClubInformationMessage clubInformation(const referee::Club& club, int colours, std::uint64_t clubId) {
    ClubLook look{"", club, colours};
    wire::Roster r = roster(look);
    wire::ClubInformationMessage out;
    out.clubId = clubId;
    out.clubName = club.name;
    out.brellumer = r.characters;
    out.paletteId = 1;
    out.firstColor = r.firstColor;
    out.secondColor = r.secondColor;
    out.patternColor = r.patternColor;
    out.sigilBackground = r.sigilBackground;
    out.sigilCharge = r.sigilCharge;
    out.isPredefinedClub = false;
    return out;
}

/// Every item of the premium catalogue: all stadiums and the three club palettes are open, a few sigils
/// and character palettes are to be unlocked in the shop.
wire::PremiumAssetListMessage catalogue() {
    wire::PremiumAssetListMessage list;
    std::uint32_t webId = 100;
    auto item = [&](wire::ItemAvailability availability, wire::ContentDataDescription description) {
        list.contentData.push_back(wire::ContentDataItem{availability, webId++, std::move(description)});
    };
    for (int stadium = 1; stadium <= 9; ++stadium) {
        wire::ContentDataDescription d;
        d.stadium = wire::StadiumDescription{static_cast<wire::Stadium>(stadium)};
        item(stadium <= 6 ? wire::ItemAvailability::BASE : wire::ItemAvailability::UNLOCKED, d);
    }
    for (int palette = 1; palette <= 3; ++palette) {
        ClubLook look{"", {}, palette - 1};
        wire::Roster r = roster(look);
        wire::ContentDataDescription d;
        d.clubPalette =
            wire::ClubPaletteDescription{palette, {*r.firstColor}, {*r.secondColor}, {*r.patternColor}};
        item(wire::ItemAvailability::BASE, d);
    }
    for (int c = 1; c <= 14; ++c) {
        wire::ContentDataDescription d;
        wire::BrellumerPaletteDescription palette;
        palette.paletteId = c;
        palette.defaultForClass = static_cast<wire::BrellumerClass>(c);
        palette.hairColor = {wire::ColorData{90, 58, 34}, wire::ColorData{20, 20, 20}};
        palette.eyeColor = {wire::ColorData{47, 107, 58}, wire::ColorData{60, 90, 160}};
        palette.skinColor = {wire::ColorData{224, 178, 138}, wire::ColorData{141, 85, 36}};
        d.brellumerPalette = palette;
        item(wire::ItemAvailability::BASE, d);
    }
    for (int background = 1; background <= 32; ++background) {
        wire::ContentDataDescription d;
        d.sigilBackground = wire::SigilBackgroundDescription{static_cast<wire::SigilBackground>(background)};
        item(background <= 24 ? wire::ItemAvailability::BASE : wire::ItemAvailability::LOCKED, d);
    }
    for (int charge = 1; charge <= 27; ++charge) {
        wire::ContentDataDescription d;
        d.sigilCharge = wire::SigilChargeDescription{static_cast<wire::SigilCharge>(charge)};
        item(charge <= 20 ? wire::ItemAvailability::BASE : wire::ItemAvailability::LOCKED, d);
    }
    list.tournamentTicketCount = 2;
    return list;
}

} // namespace

void Standin::welcome(LobbySession& session) {
    Account& account = *session.account;
    // The same nickname may be given on the command line for rights.
    account.moderator = account.moderator || _options.moderators.contains(*account.nickname);
    account.administrator = account.administrator || _options.administrators.contains(*account.nickname);
    session.ready = true;
    wire::AccountInformationMessage info;
    info.nickname = account.nickname;
    info.administrator = account.administrator;
    info.moderator = account.moderator;
    info.lang = "en";
    sendLobby(session, info);
    sendLobby(session, rulesConstants(_rules));
    std::string chatToken = newToken();
    _chatTokens[chatToken] = &account;
    refer(session, "CHAT", _chatPort, chatToken);
    sendLobby(session, wire::CreditInfoMessage{1, 3, 5, 5});
    sendLobby(session, catalogue());
    if (!account.club && (_options.readyClub || _options.readyClubs.contains(*account.nickname))) {
        // The club a player would have picked: one of the three, named after the nickname.
        const int variant = static_cast<int>(account.id % 3);
        account.club =
            referee::readyClub(variant, account.id * 100 + 10 * variant, *account.nickname + " Rovers");
        account.colours = variant;
    }
    if (!account.club) {
        wire::PredefinedClubsMessage clubs;
        for (int variant = 0; variant < 3; ++variant) {
            referee::Club club = referee::readyClub(variant, account.id * 100 + variant * 10, "");
            wire::PredefinedClubInformation entry;
            entry.clubId = static_cast<std::uint64_t>(variant + 1);
            for (const referee::ClubMember& member : club.members)
                entry.brellumer.push_back(brellumerData(member));
            clubs.club.push_back(entry);
        }
        sendLobby(session, clubs);
        return;
    }
    sendLobby(session,
              clubInformation(*account.club, account.colours, static_cast<std::uint64_t>(account.id)));
    sendLobby(session,
              wire::RankingDataMessage{wire::RankingData{account.wins, account.draws, account.defeats,
                                                         std::nullopt, std::nullopt, std::nullopt}});
    if (MatchRoom* room = matchOf(account)) {
        sendLobby(session, wire::MatchResumeForewarningMessage{});
        std::string token = newToken();
        _matchTickets[token] = MatchTicket{room->id, &account, false};
        refer(session, "MATCH", _matchPort, token);
    }
}

void Standin::refer(LobbySession& session, const std::string& slaveType, std::uint16_t port,
                    const std::string& token) {
    wire::LoginReferralMessage referral;
    referral.slaveAddress = wire::TcpAddressData{"127.0.0.1", port};
    referral.token = token;
    referral.slaveType = slaveType;
    sendServices(*session.connection, referral);
    log::info("lobby connection {}: referred to {}", session.connection->id(), slaveType);
}

void Standin::lobbyGame(LobbySession& session, const wire::BrellumMessage& message) {
    Account& account = *session.account;
    std::uint64_t id = session.connection->id();
    using Type = wire::BrellumMessage::Type;
    switch (message.type) {
    case Type::PREDEFINED_CLUB_SELECTION: {
        if (!message.predefinedClubSelection || account.club) break;
        const auto& selection = *message.predefinedClubSelection;
        std::uint64_t clubId = selection.clubId.value_or(0);
        std::string name = selection.clubName.value_or("");
        if (clubId < 1 || clubId > 3) break;
        if (!plainName(name, 3, 24, true)) {
            wire::NameErrorItem error;
            error.type = wire::NameErrorItem::Type::INVALID_SIZE;
            error.offendingText = name;
            error.minValue = 3;
            error.maxValue = 24;
            sendLobby(session, wire::InvalidNameErrorMessage{{error}});
            return;
        }
        account.club = referee::readyClub(static_cast<int>(clubId) - 1,
                                          account.id * 100 + 10 * static_cast<int>(clubId - 1), name);
        account.colours = static_cast<int>(clubId - 1);
        sendLobby(session,
                  clubInformation(*account.club, account.colours, static_cast<std::uint64_t>(account.id)));
        sendLobby(session, wire::RankingDataMessage{
                               wire::RankingData{0, 0, 0, std::nullopt, std::nullopt, std::nullopt}});
        return;
    }
    case Type::MATCH_REQUEST:
        if (message.matchRequest && account.club && !matchOf(account)) {
            requestMatch(session, *message.matchRequest);
            return;
        }
        break;
    case Type::CANCEL_MATCH_REQUEST:
        cancelRequests(session);
        return;
    case Type::CHALLENGE_ANSWER: {
        if (!message.challengeAnswer) break;
        for (auto it = _challenges.begin(); it != _challenges.end(); ++it) {
            if (it->offerId != message.challengeAnswer->offerId || it->guest != &account) continue;
            Challenge challenge = *it;
            _challenges.erase(it);
            if (message.challengeAnswer->answer == wire::ChallengeAnswer::ACCEPT && challenge.host->lobby &&
                !matchOf(*challenge.host)) {
                createMatch(challenge.host, challenge.guest, challenge.stadium);
            } else {
                if (challenge.host->lobby)
                    sendLobby(*challenge.host->lobby, wire::ChallengeCanceledMessage{challenge.offerId});
                sendLobby(session, wire::ChallengeCanceledMessage{challenge.offerId});
            }
            return;
        }
        break;
    }
    case Type::MATCH_SPECTATE_REQUEST: {
        if (!message.matchSpectateRequest) break;
        MatchRoom* found = nullptr;
        for (auto& [matchId, room] : _matches) {
            if (room->stage == MatchRoom::Stage::ENDED) continue;
            if (message.matchSpectateRequest->matchId == matchId) found = room.get();
            for (Seat& seat : room->seats)
                if (seat.account && message.matchSpectateRequest->playerNickname &&
                    seat.account->nickname == message.matchSpectateRequest->playerNickname)
                    found = room.get();
        }
        if (!found || matchOf(account)) {
            sendLobby(session, wire::MatchSpectateErrorMessage{1});
            return;
        }
        std::string token = newToken();
        _matchTickets[token] = MatchTicket{found->id, &account, true};
        refer(session, "MATCH", _matchPort, token);
        return;
    }
    case Type::LADDER_BY_NICK_REQUEST:
    case Type::LADDER_BY_LEAGUE_REQUEST:
        sendLobby(session, ladder(account));
        return;
    case Type::OUTSTANDING_TOURNAMENTS_REQUEST:
        // The stand-in holds no tournaments.
        sendLobby(session, wire::OutstandingTournamentsMessage{{}, static_cast<double>(wallClockMs())});
        return;
    case Type::UPDATE_PREMIUM_CONTENT:
        sendLobby(session, wire::CreditInfoMessage{1, 3, 5, 5});
        sendLobby(session, catalogue());
        sendLobby(session, wire::PremiumContentUpdatedMessage{});
        return;
    case Type::PING_REQUEST:
    case Type::TIME_REQUEST:
    case Type::WHOIS_REQUEST:
    case Type::STATS_REQUEST:
    case Type::MSG_ALL_REQUEST:
    case Type::MODERATION_REQUEST:
        console(session, message);
        return;
    default:
        break;
    }
    log::warn("lobby connection {}: message {} refused", id, typeName(message.type));
}

wire::LadderDataMessage Standin::ladder(const Account& asker) const {
    // One league for everybody, ordered by wins, then by fewer defeats.
    std::vector<const Account*> players;
    for (auto& [name, account] : _accounts)
        if (account->nickname && account->club) players.push_back(account.get());
    std::stable_sort(players.begin(), players.end(), [](const Account* a, const Account* b) {
        return a->wins != b->wins ? a->wins > b->wins : a->defeats < b->defeats;
    });
    wire::LadderDataMessage out;
    out.league = wire::League::LEAGUE_FLEDGIN;
    out.subLeague = 1;
    out.leagueInformations.push_back(wire::LeagueInformation{wire::League::LEAGUE_FLEDGIN, {1}});
    for (std::size_t i = 0; i < players.size(); ++i) {
        const Account& a = *players[i];
        wire::Roster look = roster(ClubLook{"", *a.club, a.colours});
        wire::LadderRow row;
        row.index = static_cast<std::uint32_t>(i + 1);
        row.rank = static_cast<std::uint32_t>(i + 1);
        row.player = wire::PlayerSummary{
            a.nickname, wire::ClubSummary{a.club->name, look.firstColor, look.secondColor, look.patternColor,
                                          look.sigilBackground, look.sigilCharge}};
        row.wins = a.wins;
        row.draws = a.draws;
        row.losses = a.defeats;
        row.rating = 1000 + 10 * a.wins - 10 * std::min(a.defeats, 100u);
        if (&a == &asker) {
            out.ownData = row;
            out.firstIndexToDisplay = static_cast<std::uint32_t>(i);
        }
        out.rows.push_back(row);
    }
    if (!out.ownData) {
        wire::LadderRow own;
        own.player = wire::PlayerSummary{asker.nickname, std::nullopt};
        out.ownData = own;
    }
    return out;
}

void Standin::requestMatch(LobbySession& session, const wire::MatchRequestMessage& request) {
    Account& account = *session.account;
    if (request.challenge) {
        LobbySession* guest = online(request.challenge->guestNickname.value_or(""));
        if (!guest || guest == &session || !guest->account->club || matchOf(*guest->account)) {
            sendLobby(session, wire::ChallengeErrorMessage{1});
            return;
        }
        Challenge challenge{_nextOfferId++, &account, guest->account,
                            static_cast<ref::Stadium>(request.challenge->matchStadium)};
        if (static_cast<int>(challenge.stadium) < 1 || static_cast<int>(challenge.stadium) > 9)
            challenge.stadium = ref::Stadium::FARMSTEAD;
        _challenges.push_back(challenge);
        sendLobby(session, wire::ChallengeCreatedMessage{challenge.offerId});
        sendLobby(*guest, wire::ChallengeProposalMessage{challenge.offerId, account.nickname,
                                                         static_cast<wire::Stadium>(challenge.stadium)});
        return;
    }
    for (Account* other : _waiting)
        if (other != &account) {
            std::erase(_waiting, other);
            ref::Dice dice(_seeds++);
            createMatch(other, &account, static_cast<ref::Stadium>(dice.roll(1, 9)));
            return;
        }
    if (std::find(_waiting.begin(), _waiting.end(), &account) == _waiting.end()) _waiting.push_back(&account);
    wire::WaitingListMessage waiting;
    waiting.availableClientCount = static_cast<std::int32_t>(_lobby.size());
    waiting.matchType = wire::WaitingListMessage::MatchType::RANDOM;
    sendLobby(session, waiting);
    if (_automaticOpponentTimer) _loop.cancel(*_automaticOpponentTimer);
    _automaticOpponentTimer = _loop.after(_options.automaticOpponentDelayMs, [this] {
        _automaticOpponentTimer.reset();
        // Nobody came: every waiting player meets the automatic opponent.
        std::vector<Account*> waiting = std::move(_waiting);
        _waiting.clear();
        for (Account* player : waiting) {
            ref::Dice dice(_seeds++);
            createMatch(player, nullptr, static_cast<ref::Stadium>(dice.roll(1, 9)));
        }
    });
}

void Standin::cancelRequests(LobbySession& session) {
    Account* account = session.account;
    std::erase(_waiting, account);
    for (auto it = _challenges.begin(); it != _challenges.end();) {
        if (it->host == account || it->guest == account) {
            Account* other = it->host == account ? it->guest : it->host;
            if (other->lobby) sendLobby(*other->lobby, wire::ChallengeCanceledMessage{it->offerId});
            it = _challenges.erase(it);
        } else {
            ++it;
        }
    }
}

void Standin::console(LobbySession& session, const wire::BrellumMessage& message) {
    Account& account = *session.account;
    using Type = wire::BrellumMessage::Type;
    auto refuse = [&] {
        log::warn("lobby connection {}: command {} refused to {}", session.connection->id(),
                  typeName(message.type), account.shownName());
    };
    if (message.type == Type::PING_REQUEST && message.pingRequest) {
        sendLobby(session, wire::PingResultMessage{message.pingRequest->timestamp});
    } else if (message.type == Type::TIME_REQUEST) {
        sendLobby(session, wire::TimeResultMessage{static_cast<double>(wallClockMs())});
    } else if (message.type == Type::WHOIS_REQUEST && message.whoisRequest) {
        wire::WhoisResultMessage result;
        result.nickname = message.whoisRequest->nickname;
        result.resultType = wire::WhoisResultMessage::ResultType::USER_NOT_FOUND;
        for (auto& [name, other] : _accounts)
            if (other->nickname && other->nickname == message.whoisRequest->nickname) {
                result.resultType = wire::WhoisResultMessage::ResultType::OK;
                if (other->club) result.clubname = other->club->name;
                result.administrator = other->administrator;
                result.moderator = other->moderator;
            }
        sendLobby(session, result);
    } else if (message.type == Type::STATS_REQUEST) {
        if (!account.administrator) return refuse();
        std::int32_t running = 0;
        for (auto& [id, room] : _matches)
            if (room->stage != MatchRoom::Stage::ENDED) ++running;
        sendLobby(session, wire::StatsResultMessage{static_cast<std::int32_t>(_lobby.size()), running});
    } else if (message.type == Type::MSG_ALL_REQUEST && message.msgAllRequest) {
        if (!account.administrator && !account.moderator) return refuse();
        broadcastChannel(wire::chat::ChannelType::SYSTEM, "", account.shownName(),
                         message.msgAllRequest->message.value_or(""));
    } else if (message.type == Type::MODERATION_REQUEST && message.moderationRequest) {
        moderate(session, *message.moderationRequest);
    }
}

void Standin::moderate(LobbySession& session, const wire::ModerationRequestMessage& request) {
    Account& account = *session.account;
    bool allowed = request.penalty == wire::ModerationType::MUTE ? account.moderator || account.administrator
                                                                 : account.administrator;
    if (!allowed) {
        log::warn("lobby connection {}: moderation refused to {}", session.connection->id(),
                  account.shownName());
        return;
    }
    wire::ModerationResultMessage result;
    result.nickname = request.nickname;
    result.penalty = request.penalty;
    Account* target = nullptr;
    for (auto& [name, other] : _accounts)
        if (other->nickname && other->nickname == request.nickname) target = other.get();
    if (!target) {
        result.resultType = wire::ModerationResultMessage::ResultType::USER_NOT_FOUND;
        sendLobby(session, result);
        return;
    }
    if ((target->moderator || target->administrator) && !account.administrator) {
        result.resultType = wire::ModerationResultMessage::ResultType::USER_IS_MODERATOR;
        sendLobby(session, result);
        return;
    }
    result.resultType = wire::ModerationResultMessage::ResultType::OK;
    double until = request.duration > 0 ? static_cast<double>(wallClockMs()) + request.duration * 60000.0 : 0;
    if (until > 0) result.penaltyEndTime = until;
    log::info("{} gives {} the penalty {} for {} minutes", account.shownName(), *target->nickname,
              static_cast<int>(request.penalty), request.duration);
    sendLobby(session, result);
    if (request.penalty == wire::ModerationType::MUTE) {
        target->mutedUntil = until;
        return;
    }
    if (request.penalty == wire::ModerationType::BAN) target->bannedUntil = until;
    if (request.penalty == wire::ModerationType::KICK || until > 0) {
        if (target->chat) target->chat->connection->close();
        if (target->lobby) target->lobby->connection->close();
    }
}

} // namespace brellum::standin::server
