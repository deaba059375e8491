// The lobby's game messages: the welcome after sign-in, the club and ladder, match requests and
// challenges, the console and moderation.
#include "standin/server/standin.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <random>
#include <stdexcept>

#include "protocol/codec.h"
#include "protocol/envelopes.h"
#include "standin/server/internal.h"

namespace brellum::standin::server {

namespace wire = protocol;
namespace ref = referee;

namespace {

// Club ids on the wire run from 1 to this count, while referee::readyClub takes variants from 0,
// so id 3 stands for variant 2. welcome() also picks a variant with account.id % 3, which has to
// stay in step with this number.
constexpr std::uint64_t PREDEFINED_CLUB_COUNT = 3;
// catalogue() marks sigils above these numbers as locked, and chosenLook() and changeClubLook()
// refuse them. Raising a limit therefore opens the item in the offer and in the checks at once.
constexpr int LAST_OPEN_BACKGROUND = 24, LAST_OPEN_CHARGE = 20;

// Builds the message that shows an account its own club, from the roster derived from the look. It
// is sent after sign-in, after the first club is picked and after each accepted customisation, so
// the client's picture follows the stored club.
wire::ClubInformationMessage clubInformation(const ClubLook& look, std::uint64_t clubId,
                                             bool invalid = false) {
    const referee::Club& club = look.club;
    wire::Roster r = roster(look);
    wire::ClubInformationMessage out;
    out.clubId = clubId;
    out.clubName = club.name;
    out.brellumer = r.characters;
    // A club that still wears its ready look has no chosen palette; it reports palette 1, whose
    // rows hold the ready clubs' colours.
    out.paletteId = look.chosen ? look.chosen->paletteId : 1;
    out.firstColor = r.firstColor;
    out.secondColor = r.secondColor;
    out.patternColor = r.patternColor;
    out.sigilBackground = r.sigilBackground;
    out.sigilCharge = r.sigilCharge;
    out.isPredefinedClub = false;
    if (invalid) out.isInvalidClub = true;
    return out;
}

// One hero of the catalogue. Its class and gender are fixed: characterFault() refuses another
// class, and changed() takes the gender from here instead of from the message.
struct UniqueCharacter {
    int id, brellumerClass, gender;
    wire::ItemAvailability availability;
};

// Ids must be unique across the whole list, because characterFault() looks a palette up by id
// alone. At most one of forClass and forUnique is non-zero; with both at 0 the palette fits any
// character.
struct CharacterPalette {
    int id;
    wire::ItemAvailability availability;
    int forClass, forUnique; // the class or unique character it is the default of, or 0
    std::vector<std::uint32_t> hair, eye, skin;
};

struct ClubPalette {
    int id;
    wire::ItemAvailability availability;
    std::vector<std::uint32_t> dark, light, sigil;
};

/// The club palettes: two of every account, one unlocked, one to buy. The first holds the colours of
/// the ready clubs, so that their look is one a player could choose.
const std::vector<ClubPalette>& clubPalettes() {
    using A = wire::ItemAvailability;
    // The list is built on the first call and lives until the program ends, so the pointers and
    // references that other functions take into it stay valid.
    static const std::vector<ClubPalette> palettes = {
        {1,
         A::BASE,
         {0x1F4E9C, 0xB22A2A, 0x2E7D32, 0x1E1E1E, 0x5A2D82, 0x8C4A1E, 0x0E6E6E, 0x3B3B3B},
         {0xF2C230, 0xF5F5F5, 0xF0E6D2, 0x1E1E1E, 0xA8D8F0, 0xC8E6A0, 0xFFD8A8, 0xE0C8F0},
         {0xFFFFFF, 0xF0E6D2, 0x6D4C41, 0x1E1E1E, 0xF2C230, 0xB22A2A, 0x1F4E9C, 0x2E7D32}},
        {2,
         A::BASE,
         {0x23472B, 0x4A3526, 0x2B3F5C, 0x5C2430, 0x3D3D29, 0x263D3D},
         {0xE8D9A8, 0xB8D890, 0xF2B880, 0xD0E0F0, 0xF0D0D8, 0xE0E0C0},
         {0xFAFAF0, 0x23472B, 0xC89020, 0x8A2A1A, 0x2B3F5C}},
        {3,
         A::UNLOCKED,
         {0x0B2545, 0x13315C, 0x134074, 0x1B4F8A, 0x5C1A1B, 0x7A2020, 0x1D3B2A, 0x2D5A3C, 0x3A2E5C, 0x4B3A78,
          0x4A2F1B, 0x6B4226, 0x222222, 0x333340, 0x404A3A, 0x503030},
         {0xEEF4ED, 0xDDE8F0, 0xC9DCEF, 0xB6CFEA, 0xF6D8C8, 0xF3C2B0, 0xD8EED8, 0xC2E3C7, 0xE2DAF2, 0xD2C6EC,
          0xF2E2C8, 0xEAD0A8, 0xF5F5F5, 0xE8E8F0, 0xF0F0D8, 0xF8E0E0},
         {0xFFFFFF, 0xEEF4ED, 0xF2C230, 0xE07A20, 0xC02020, 0x20A040, 0x2060C0, 0x8030A0, 0x202020, 0x808080,
          0xB08040, 0x40C0C0}},
        {4,
         A::LOCKED,
         {0x3A0F4A, 0x4A0F2A, 0x0F2A4A, 0x2A2A0F, 0x0F3A2A, 0x1A1A1A, 0x4A2A0F, 0x2A0F0F},
         {0xF7E7A0, 0xE7D0F7, 0xA0E7F7, 0xF7C0A0, 0xC0F7A0, 0xF0F0F0, 0xF7A0C0, 0xD0D0A0},
         {0xF2C230, 0xE0E0E0, 0xC08030, 0x3A0F4A, 0xFFFFFF, 0x101010}},
    };
    return palettes;
}

/// The unique characters on offer, never more than three of one class.
const std::vector<UniqueCharacter>& uniqueCharacters() {
    using A = wire::ItemAvailability;
    // The heroes the character art draws; GRUNDAR (6) has as many as the editor's portrait row holds.
    static const std::vector<UniqueCharacter> all = {
        {201, 6, 1, A::BASE},     {202, 12, 2, A::BASE},  {203, 4, 1, A::LOCKED},
        {204, 6, 2, A::UNLOCKED}, {205, 6, 1, A::LOCKED},
    };
    return all;
}

// Returns null for an id that is not on offer. Id 0, which marks an ordinary character, is not in
// the list, and changed() relies on that null to use the gender from the message.
const UniqueCharacter* uniqueCharacter(int id) {
    for (const UniqueCharacter& u : uniqueCharacters())
        if (u.id == id) return &u;
    return nullptr;
}

/// The character palettes: one for every class and every unique character, and two for anyone,
/// one of them to buy. The first colours of the class palettes are those of the ready clubs.
const std::vector<CharacterPalette>& characterPalettes() {
    using A = wire::ItemAvailability;
    // The lambda runs once, on the first call, so the list is assembled a single time. Ids fall
    // into separate ranges: 1 to 14 for the classes, 30 and 31 for anyone, and 301 to 305 for the
    // unique characters.
    static const std::vector<CharacterPalette> palettes = [] {
        std::vector<CharacterPalette> all;
        for (int c = 1; c <= 14; ++c) {
            CharacterPalette p{
                c,
                A::BASE,
                c,
                0,
                {0x5A3A22, 0x141414, 0xC8A060, 0x8A2A1A, 0xE8E0D0, 0x3A2A60, 0x6B4A2A, 0xB04A20},
                {0x2F6B3A, 0x3C5AA0, 0x6B4A2A, 0x808080, 0x2A2A2A, 0x20A0A0, 0xA06020, 0x5A3A8A},
                {0xE0B28A, 0x8D5524, 0xF1D3B3, 0xC68642, 0x6B4226, 0xFFE0C0, 0xA0E0A0, 0xB0C0E0}};
            // Rows as short as a new character's default colours allow: seven eye colours for
            // class 2, three for classes 7 and 11.
            if (c == 2) p.eye.resize(7);
            if (c == 7 || c == 11) p.eye.resize(3);
            all.push_back(std::move(p));
        }
        for (const UniqueCharacter& u : uniqueCharacters())
            all.push_back(
                {100 + u.id, A::BASE, 0, u.id, {0xC0C0C0, 0x7A1F1F}, {0xD4A017}, {0xF1D3B3, 0x6B4226}});
        all.push_back({30,
                       A::UNLOCKED,
                       0,
                       0,
                       {0xE8C070, 0x3A2A1A, 0xA04020},
                       {0x506070, 0x705030},
                       {0xFFE0C0, 0xC08860, 0x5A3A28}});
        all.push_back({31, A::LOCKED, 0, 0, {0x20A0A0, 0xA020A0}, {0xC02020}, {0xB0D0F0}});
        return all;
    }();
    return palettes;
}

std::vector<wire::ColorData> colours(const std::vector<std::uint32_t>& row) {
    std::vector<wire::ColorData> out;
    for (std::uint32_t c : row)
        out.push_back(colour(c));
    return out;
}

/// Every item of the premium catalogue: all stadiums and the first club palettes are open, a few
/// sigils, a club palette, unique characters and character palettes are to be unlocked in the shop.
wire::PremiumAssetListMessage catalogue(std::uint32_t tickets) {
    wire::PremiumAssetListMessage list;
    // Each item takes the next number in turn, so the order of the blocks below decides the ids:
    // stadiums get 100 to 108, club palettes 109 to 112, character palettes 113 to 133. An item
    // added in the middle shifts the ids of all items after it.
    std::uint32_t webId = 100;
    auto item = [&](wire::ItemAvailability availability, wire::ContentDataDescription description) {
        list.contentData.push_back(wire::ContentDataItem{availability, webId++, std::move(description)});
    };
    for (int stadium = 1; stadium <= 9; ++stadium) {
        wire::ContentDataDescription d;
        d.stadium = wire::StadiumDescription{static_cast<wire::Stadium>(stadium)};
        item(stadium <= 6 ? wire::ItemAvailability::BASE : wire::ItemAvailability::UNLOCKED, d);
    }
    for (const ClubPalette& palette : clubPalettes()) {
        wire::ContentDataDescription d;
        d.clubPalette = wire::ClubPaletteDescription{palette.id, colours(palette.dark),
                                                     colours(palette.light), colours(palette.sigil)};
        item(palette.availability, d);
    }
    for (const CharacterPalette& p : characterPalettes()) {
        wire::ContentDataDescription d;
        wire::BrellumerPaletteDescription palette;
        palette.paletteId = p.id;
        if (p.forClass != 0) palette.defaultForClass = static_cast<wire::BrellumerClass>(p.forClass);
        if (p.forUnique != 0) palette.defaultForCharacter = p.forUnique;
        for (std::uint32_t c : p.hair)
            palette.hairColor.push_back(colour(c));
        for (std::uint32_t c : p.eye)
            palette.eyeColor.push_back(colour(c));
        for (std::uint32_t c : p.skin)
            palette.skinColor.push_back(colour(c));
        d.brellumerPalette = palette;
        item(p.availability, d);
    }
    for (const UniqueCharacter& u : uniqueCharacters()) {
        wire::ContentDataDescription d;
        d.uniqueCharacter = wire::UniqueCharacterDescription{
            u.id, static_cast<wire::Gender>(u.gender), static_cast<wire::BrellumerClass>(u.brellumerClass)};
        item(u.availability, d);
    }
    // The catalogue lists locked sigils too: backgrounds 25 to 32 and, below, charges 21 to 27.
    // changeClubLook() repeats the upper bounds 32 and 27 to tell a locked sigil from one that
    // does not exist.
    for (int background = 1; background <= 32; ++background) {
        wire::ContentDataDescription d;
        d.sigilBackground = wire::SigilBackgroundDescription{static_cast<wire::SigilBackground>(background)};
        item(background <= LAST_OPEN_BACKGROUND ? wire::ItemAvailability::BASE
                                                : wire::ItemAvailability::LOCKED,
             d);
    }
    for (int charge = 1; charge <= 27; ++charge) {
        wire::ContentDataDescription d;
        d.sigilCharge = wire::SigilChargeDescription{static_cast<wire::SigilCharge>(charge)};
        item(charge <= LAST_OPEN_CHARGE ? wire::ItemAvailability::BASE : wire::ItemAvailability::LOCKED, d);
    }
    list.tournamentTicketCount = tickets;
    return list;
}

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

/// The lobby's own rules for a club name, stricter than the client's: 4 to 30 characters, letters
/// (accented Latin ones too), spaces, apostrophes and hyphens.
std::vector<wire::NameErrorItem> clubNameErrors(const std::string& name) {
    // The length limits count characters, not bytes, so the UTF-8 text is split by its lead bytes
    // first: Zoë has four bytes but three characters and is too short.
    std::vector<std::string> characters;
    for (std::size_t i = 0; i < name.size();) {
        const auto b = static_cast<unsigned char>(name[i]);
        // The lead byte gives the length: below 0x80 one byte, 110xxxxx two, 1110xxxx three,
        // anything else four. substr cuts at the end of the text, so a sequence broken off there
        // does not read past it.
        const std::size_t length = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : 4;
        characters.push_back(name.substr(i, length));
        i += length;
    }
    std::vector<wire::NameErrorItem> errors;
    if (characters.size() < 4 || characters.size() > 30) {
        wire::NameErrorItem size;
        size.type = wire::NameErrorItem::Type::INVALID_SIZE;
        size.minValue = 4;
        size.maxValue = 30;
        errors.push_back(size);
        return errors;
    }
    std::string invalid;
    for (const std::string& c : characters) {
        const auto b = static_cast<unsigned char>(c[0]);
        // Two-byte characters from U+00C0 to U+00FF are the accented Latin letters (and x and ÷).
        const bool latin = c.size() == 2 && (b == 0xC3) && c != "\xC3\x97" && c != "\xC3\xB7";
        const bool ok =
            (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || c == " " || c == "'" || c == "-" || latin;
        // Each offending character is collected once, in order of appearance: for Ab1c1! the text
        // is 1!.
        if (!ok && invalid.find(c) == std::string::npos) invalid += c;
    }
    if (!invalid.empty()) {
        wire::NameErrorItem item;
        item.type = wire::NameErrorItem::Type::INVALID_CHARACTER;
        item.offendingText = invalid;
        errors.push_back(item);
    }
    return errors;
}

/// The chosen look when it is one the catalogue offers this account; else the refusal is logged.
std::optional<ChosenLook> chosenLook(int paletteId, bool firstIsDark, const wire::ColorData& first,
                                     const wire::ColorData& second, const wire::ColorData& pattern,
                                     int background, int charge) {
    const ClubPalette* palette = nullptr;
    for (const ClubPalette& p : clubPalettes())
        if (p.id == paletteId && p.availability != wire::ItemAvailability::LOCKED) palette = &p;
    const auto holds = [](const std::vector<std::uint32_t>& row, const wire::ColorData& c) {
        return std::find(row.begin(), row.end(), rgbOf(c)) != row.end();
    };
    // The null test comes first because the later tests read the palette. The two main colours
    // must come from opposite rows: with firstIsDark the first colour is looked up in dark and the
    // second in light, otherwise the other way round.
    if (!palette || !holds(firstIsDark ? palette->dark : palette->light, first) ||
        !holds(firstIsDark ? palette->light : palette->dark, second) || !holds(palette->sigil, pattern) ||
        background < 1 || background > LAST_OPEN_BACKGROUND || charge < 1 || charge > LAST_OPEN_CHARGE) {
        log::warn("club look: palette {}, colours or sigil {}/{} not offered", paletteId, background, charge);
        return std::nullopt;
    }
    return ChosenLook{paletteId,      firstIsDark, rgbOf(first), rgbOf(second),
                      rgbOf(pattern), background,  charge};
}

// The three colours are dereferenced without a test, so the caller has to check that they are
// present, as lobbyGame() does before this call.
std::optional<ChosenLook> chosenLook(const wire::PredefinedClubSelectionMessage& s) {
    return chosenLook(s.paletteId, s.firstColorIsDark, *s.firstColor, *s.secondColor, *s.patternColor,
                      static_cast<int>(s.sigilBackground), static_cast<int>(s.sigilCharge));
}
} // namespace

// Starts the lobby session of an account that has a nickname: account data, rules, a referral to
// the chat, credits and catalogue go out first. An account without a club then gets the ready
// clubs to choose from and nothing more; one with a club gets its club, its ranking and, if
// matchOf() finds a room, a ticket back to it.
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
    info.lang = _options.lang;
    info.facebookUid = account.facebookUid;
    sendLobby(session, info);
    sendLobby(session, rulesConstants(_rules));
    std::string chatToken = newToken();
    _chatTokens[chatToken] = &account;
    refer(session, "CHAT", _chatPort, chatToken);
    sendLobby(session, account.creditInfo());
    sendLobby(session, catalogue(account.tickets));
    if (!account.club && (_options.readyClub || _options.readyClubs.contains(*account.nickname))) {
        // The club a player would have picked: one of the three, named after the nickname.
        const int variant = static_cast<int>(account.id % 3);
        account.club =
            referee::readyClub(variant, account.id * 100 + 10 * variant, *account.nickname + " Rovers");
        account.colours = variant;
    }
    // The option marks a club invalid once: after its rebuild it is a club like any other.
    if (account.club && _options.invalidClubs.erase(*account.nickname)) account.invalidClub = true;
    // The message offers unnamed previews. They use the same variants and id bases as the club
    // made later in lobbyGame(), so a preview and the club chosen from it are built from the same
    // arguments apart from the name. The return leaves club and ranking to that later step.
    if (!account.club) {
        wire::PredefinedClubsMessage clubs;
        for (int variant = 0; variant < static_cast<int>(PREDEFINED_CLUB_COUNT); ++variant) {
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
    sendLobby(session, clubInformation(account.clubLook(""), static_cast<std::uint64_t>(account.id),
                                       account.invalidClub));
    sendLobby(session, wire::RankingDataMessage{ranking(account)});
    // A player who signs in again during a match gets the warning first and then a ticket to the
    // same room. The false marks a ticket to play; the spectator's ticket in lobbyGame() carries
    // true.
    if (MatchRoom* room = matchOf(account)) {
        sendLobby(session, wire::MatchResumeForewarningMessage{});
        std::string token = newToken();
        _matchTickets[token] = MatchTicket{room->id, &account, false};
        refer(session, "MATCH", _matchPort, token);
    }
}

// Tells the client which port to connect to next and which token to show there. The callers
// register the token first. The address is the loopback one, so the client has to run on the same
// machine.
void Standin::refer(LobbySession& session, const std::string& slaveType, std::uint16_t port,
                    const std::string& token) {
    wire::LoginReferralMessage referral;
    referral.slaveAddress = wire::TcpAddressData{"127.0.0.1", port};
    referral.token = token;
    referral.slaveType = slaveType;
    sendServices(*session.connection, referral);
    log::info("lobby connection {}: referred to {}", session.connection->id(), slaveType);
}

// Handles one game message of a signed-in player. A case that has dealt with its message returns;
// a case that finds it malformed or out of place breaks out of the switch instead and ends at the
// shared warning at the bottom, without an answer to the client.
void Standin::lobbyGame(LobbySession& session, const wire::BrellumMessage& message) {
    Account& account = *session.account;
    std::uint64_t id = session.connection->id();
    using Type = wire::BrellumMessage::Type;
    switch (message.type) {
    case Type::PREDEFINED_CLUB_SELECTION: {
        if (!message.predefinedClubSelection || account.club) break;
        const auto& selection = *message.predefinedClubSelection;
        const std::uint64_t clubId = selection.clubId.value_or(0);
        // A missing id became 0 above and fails the range test. The colours are tested here
        // because chosenLook() dereferences them.
        if (clubId < 1 || clubId > PREDEFINED_CLUB_COUNT || !selection.firstColor || !selection.secondColor ||
            !selection.patternColor)
            break;
        std::optional<ChosenLook> look = chosenLook(selection);
        if (!look) break;
        const std::string name = trimmed(selection.clubName.value_or(""));
        // A bad name is the one fault answered to the client. Nothing has been stored yet, so the
        // player can send the selection again with another name.
        if (auto errors = clubNameErrors(name); !errors.empty()) {
            sendLobby(session, wire::InvalidNameErrorMessage{std::move(errors)});
            return;
        }
        // Ids 1 to 3 become variants 0 to 2, with the same id base as in the preview: account 7
        // choosing id 3 gives variant 2 and base 720.
        account.club = referee::readyClub(static_cast<int>(clubId) - 1,
                                          account.id * 100 + 10 * static_cast<int>(clubId - 1), name);
        account.colours = static_cast<int>(clubId - 1);
        account.look = look;
        if (_options.invalidClubs.erase(*account.nickname)) account.invalidClub = true;
        sendLobby(session, clubInformation(account.clubLook(""), static_cast<std::uint64_t>(account.id),
                                           account.invalidClub));
        sendLobby(session, wire::RankingDataMessage{ranking(account)});
        return;
    }
    case Type::LINK_FACEBOOK_ACCOUNT: {
        if (!message.linkFacebookAccount) break;
        const std::string uid = message.linkFacebookAccount->facebookUid.value_or("");
        if (!plainName(uid, 1, 64, false)) {
            log::warn("lobby connection {}: social id refused", id);
            return;
        }
        account.facebookUid = uid;
        log::info("lobby connection {}: account {} linked to social user {}", id, account.id, uid);
        return;
    }
    case Type::MATCH_REQUEST:
        // The tournament test has to come before the plain one, whose condition also holds for a
        // request with a tournament id and would turn it into an ordinary match.
        if (message.matchRequest && message.matchRequest->tournamentId && account.club && !matchOf(account)) {
            tournamentRequest(session, *message.matchRequest->tournamentId);
            return;
        }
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
        // An offer can be answered just by the guest it was made to. The entry is copied before
        // the erase, which invalidates the iterator, and it is removed whatever the answer is, so
        // an offer counts once.
        for (auto it = _challenges.begin(); it != _challenges.end(); ++it) {
            if (it->offerId != message.challengeAnswer->offerId || it->guest != &account) continue;
            Challenge challenge = *it;
            _challenges.erase(it);
            // Acceptance leads to a match if the host is still in the lobby and has no match of
            // its own by now. In the other cases both sides are told that the offer is cancelled,
            // the host if it is online.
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
        // A match can be named by its id or by the nickname of somebody seated in it. The loop
        // runs through all rooms without stopping, so with several hits the last one counts.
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
        ladder(session, message);
        return;
    case Type::OUTSTANDING_TOURNAMENTS_REQUEST:
        tournamentLists(session);
        return;
    case Type::TOURNAMENT_LEADERBOARD_REQUEST:
        if (!message.tournamentLeaderboardRequest) break;
        if (Tournament* t = _schedule.byId(message.tournamentLeaderboardRequest->tournamentId.value_or(0))) {
            sendLobby(session, t->leaderboard(account.nickname.value_or("")));
            return;
        }
        break;
    case Type::RUNNING_TOURNAMENT_MATCHES_REQUEST:
        sendLobby(session, wire::RunningTournamentMatchesMessage{runningTournamentMatches()});
        return;
    case Type::UPDATE_PREMIUM_CONTENT:
        sendLobby(session, account.creditInfo());
        sendLobby(session, catalogue(account.tickets));
        sendLobby(session, wire::PremiumContentUpdatedMessage{});
        return;
    case Type::CUSTOMISATION_SESSION_REQUEST:
    case Type::CANCEL_CUSTOMISATION_SESSION:
    case Type::BRELLUMER_APPEARANCE_CHANGE:
    case Type::BRELLUMER_ATTRIBUTES_CHANGE:
    case Type::CLUB_APPEARANCE_CHANGE:
    case Type::FULL_TEAM_CHANGE:
    case Type::FORCED_FULL_TEAM_CHANGE:
        customise(session, message);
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

namespace {

const referee::ClubMember* memberOf(const referee::Club& club, std::int64_t id) {
    for (const referee::ClubMember& m : club.members)
        if (m.id == id) return &m;
    return nullptr;
}

/// ASCII and Latin-1 capitals in lower case, as names are compared within a club.
std::string lowered(std::string text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        auto& c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        const auto b = static_cast<unsigned char>(c);
        // In UTF-8 the letters U+00C0 to U+00FF are 0xC3 and a second byte, and a capital's second
        // byte lies 0x20 below that of its small letter: É is C3 89, é is C3 A9. 0x97 is the
        // multiplication sign and stays. The extra ++i skips the second byte.
        if (b == 0xC3 && i + 1 < text.size()) {
            auto next = static_cast<unsigned char>(text[i + 1]);
            if (next >= 0x80 && next <= 0x9E && next != 0x97) text[i + 1] = static_cast<char>(next + 0x20);
            ++i;
        }
    }
    return text;
}

wire::CustomisationRefusedMessage refusal(wire::CustomisationError reason) {
    wire::CustomisationRefusedMessage out;
    out.reason = reason;
    return out;
}

/// The refusals after which the client may correct its change and send it again.
bool keepsSession(wire::CustomisationError reason) {
    using E = wire::CustomisationError;
    return reason == E::NO_CHANGES || reason == E::INVALID_CLUB_NAME || reason == E::INVALID_BRELLUMER_NAME ||
           reason == E::INVALID_ROLE_COUNTS;
}

} // namespace

// Runs the customisation session of one connection. A request opens it after a credit check,
// session.customisation remembers the type, and one accepted change spends the credit and closes
// it. This method checks that session and message fit together, while the change methods it calls
// check the content. A forced team change goes without a session and relies on
// account.invalidClub.
void Standin::customise(LobbySession& session, const wire::BrellumMessage& message) {
    using Type = wire::BrellumMessage::Type;
    using E = wire::CustomisationError;
    using C = wire::CustomisationType;
    Account& account = *session.account;
    const std::uint64_t id = session.connection->id();
    const auto reject = [&](E reason, const char* why) {
        log::warn("lobby connection {}: customisation session refused: {}", id, why);
        sendLobby(session, wire::CustomisationSessionRejectedMessage{reason});
    };
    const auto refuse = [&](wire::CustomisationRefusedMessage answer, const char* why) {
        log::warn("lobby connection {}: customisation refused: {}", id, why);
        // After a refusal for a name, role counts or a lack of changes the session stays open for
        // another try; after the others it ends. No credit has been spent at this point.
        if (!keepsSession(answer.reason)) session.customisation.reset();
        sendLobby(session, std::move(answer));
    };
    switch (message.type) {
    case Type::CUSTOMISATION_SESSION_REQUEST: {
        if (!message.customisationSessionRequest) return reject(E::UNSPECIFIED_ERROR, "no request");
        const auto& request = *message.customisationSessionRequest;
        // The type's number is also the place of its credits, counted from 1: type 3 uses
        // credits[2]. The range test below keeps the index between 0 and 3.
        const int type = static_cast<int>(request.type);
        if (session.customisation) return reject(E::ALREADY_IN_CUSTOMISATION_SESSION, "one is open");
        if (!account.club) return reject(E::UNSPECIFIED_ERROR, "no club yet");
        // A rebuild is the lobby's own decision, never a request.
        if (type < 1 || type > 4) return reject(E::WRONG_CUSTOMISATION_TYPE, "not a type that is asked for");
        const bool forCharacter =
            request.type == C::BRELLUMER_ATTRIBUTES || request.type == C::BRELLUMER_APPEARANCE;
        if (forCharacter) {
            const auto& members = account.club->members;
            const bool own = request.brellumerId &&
                             std::any_of(members.begin(), members.end(),
                                         [&](const auto& m) { return m.id == *request.brellumerId; });
            if (!own) return reject(E::WRONG_CUSTOMISATION_TYPE, "not a character of the club");
        } else if (request.brellumerId) {
            return reject(E::WRONG_CUSTOMISATION_TYPE, "a character given to a club session");
        }
        // The credit is checked here but taken when a change is accepted, so a session that is
        // cancelled costs nothing.
        if (account.credits[type - 1] == 0) return reject(E::NOT_ENOUGH_CREDITS, "no credit left");
        session.customisation = request.type;
        session.customisedBrellumer = forCharacter ? request.brellumerId : std::nullopt;
        log::info("lobby connection {}: customisation session of type {} opened", id, type);
        sendLobby(session,
                  wire::CustomisationSessionAcceptedMessage{request.type, session.customisedBrellumer});
        return;
    }
    case Type::CANCEL_CUSTOMISATION_SESSION:
        // A closing refusal has already ended the session: the client's cancel then finds none.
        log::info("lobby connection {}: customisation session {}", id,
                  session.customisation ? "cancelled" : "already closed");
        session.customisation.reset();
        return;
    case Type::CLUB_APPEARANCE_CHANGE:
        // The session has to be tested before its type is read, since the optional may be empty;
        // the same order holds in the cases below.
        if (!session.customisation) return refuse(refusal(E::NO_CUSTOMISATION_SESSION), "no session");
        if (*session.customisation != C::CLUB_APPEARANCE)
            return refuse(refusal(E::WRONG_CUSTOMISATION_TYPE), "not a club look session");
        if (!message.clubAppearanceChange) return refuse(refusal(E::UNSPECIFIED_ERROR), "no change");
        return changeClubLook(session, *message.clubAppearanceChange);
    case Type::BRELLUMER_APPEARANCE_CHANGE:
    case Type::BRELLUMER_ATTRIBUTES_CHANGE: {
        if (!session.customisation) return refuse(refusal(E::NO_CUSTOMISATION_SESSION), "no session");
        const bool attributes = message.type == Type::BRELLUMER_ATTRIBUTES_CHANGE;
        if (*session.customisation != (attributes ? C::BRELLUMER_ATTRIBUTES : C::BRELLUMER_APPEARANCE))
            return refuse(refusal(E::WRONG_CUSTOMISATION_TYPE), "not this character session");
        wire::BrellumerAttributesChangeMessage change;
        if (attributes && message.brellumerAttributesChange) {
            change = *message.brellumerAttributesChange;
        } else if (!attributes && message.brellumerAppearanceChange) {
            // An appearance message carries no class, so the member's current one is filled in to
            // share the code for both kinds of change. For an unknown id the class is 0, but that
            // change is refused just below because the id differs from the session's.
            const referee::ClubMember* member =
                memberOf(*account.club, message.brellumerAppearanceChange->id.value_or(0));
            change = {
                message.brellumerAppearanceChange->id,
                static_cast<wire::BrellumerClass>(member ? static_cast<int>(member->brellumerClass) : 0),
                message.brellumerAppearanceChange->appearance};
        } else {
            return refuse(refusal(E::UNSPECIFIED_ERROR), "no change");
        }
        if (change.id != session.customisedBrellumer)
            return refuse(refusal(E::WRONG_CUSTOMISATION_TYPE), "another character than the session's");
        return changeCharacters(session, {change}, !attributes);
    }
    case Type::FULL_TEAM_CHANGE:
    case Type::FORCED_FULL_TEAM_CHANGE: {
        const bool forced = message.type == Type::FORCED_FULL_TEAM_CHANGE;
        // The forced change is open to an account whose club is marked invalid and needs no
        // session and no credit; the ordinary one needs an open session.
        if (forced ? !account.invalidClub : !session.customisation)
            return refuse(refusal(E::NO_CUSTOMISATION_SESSION), "no session");
        if (!forced && *session.customisation != C::FULL_TEAM)
            return refuse(refusal(E::WRONG_CUSTOMISATION_TYPE), "not a full team session");
        // The conditional yields a temporary optional, and the const reference keeps it alive
        // until the end of this block, so the pointer taken from it below stays valid through
        // changeTeam().
        const auto& wrapped =
            forced ? (message.forcedFullTeamChange ? message.forcedFullTeamChange->change : std::nullopt)
                   : (message.fullTeamChange ? message.fullTeamChange->change : std::nullopt);
        if (!wrapped || !wrapped->clubAppearanceChange)
            return refuse(refusal(E::UNSPECIFIED_ERROR), "no change");
        const auto* change = &*wrapped;
        return changeTeam(session, *change, forced);
    }
    default:
        return;
    }
}

namespace {

/// The lobby's reason for refusing one character among the others of its club, if any.
std::optional<wire::CustomisationRefusedMessage>
characterFault(const wire::BrellumerAttributesChangeMessage& change, const referee::ClubMember& before,
               const std::vector<referee::ClubMember>& others, bool keepSkin) {
    using E = wire::CustomisationError;
    // The dereferences here and below count on complete() having passed. The tests run from name
    // to class, then hero and gender, then palette, and the first fault found is the one reported.
    const wire::BrellumerAppearance& a = *change.appearance;
    const std::string name = trimmed(*a.name);
    if (auto errors = clubNameErrors(name); !errors.empty()) {
        wire::CustomisationRefusedMessage answer = refusal(E::INVALID_BRELLUMER_NAME);
        answer.clubNameError = std::move(errors);
        answer.invalidName = a.name;
        return answer;
    }
    // Names are compared trimmed and in lower case, so Bram and BRAM clash. The list must not hold
    // the character itself, or keeping one's own name would be refused.
    for (const referee::ClubMember& other : others)
        if (lowered(trimmed(other.name)) == lowered(name)) {
            wire::CustomisationRefusedMessage answer = refusal(E::INVALID_BRELLUMER_NAME);
            wire::NameErrorItem item;
            item.type = wire::NameErrorItem::Type::TWO_BRELLUMERS_WITH_SAME_NAME;
            item.offendingText = name;
            answer.clubNameError.push_back(item);
            answer.invalidName = a.name;
            return answer;
        }
    const int unique = a.uniqueCharacter.value_or(0);
    const int brellumerClass = static_cast<int>(change.brellumerClass);
    if (brellumerClass < 1 || brellumerClass > 14) return refusal(E::UNSPECIFIED_ERROR);
    // A unique character must come without a gender and an ordinary one with it. Both sides are
    // equal when both are given or both are missing, and these two cases are refused.
    if ((unique != 0) == a.gender.has_value()) return refusal(E::UNIQUE_CHARACTER_AND_GENDER);
    if (unique != 0) {
        const UniqueCharacter* u = uniqueCharacter(unique);
        if (!u || u->brellumerClass != brellumerClass) return refusal(E::UNSPECIFIED_ERROR);
        // A locked hero can be kept by a character whose earlier record already has it, but not
        // newly taken.
        if (u->availability == wire::ItemAvailability::LOCKED && before.uniqueCharacter != unique)
            return refusal(E::LOCKED_PREMIUM_ITEM);
        for (const referee::ClubMember& other : others)
            if (other.uniqueCharacter == unique) return refusal(E::DUPLICATED_UNIQUE_SKIN);
    } else if (*a.gender != wire::Gender::MALE && *a.gender != wire::Gender::FEMALE) {
        return refusal(E::UNSPECIFIED_ERROR);
    }
    // keepSkin is set for an appearance session, which may change name and colours but neither
    // class nor hero.
    if (keepSkin &&
        (brellumerClass != static_cast<int>(before.brellumerClass) || unique != before.uniqueCharacter))
        return refusal(E::WRONG_CUSTOMISATION_TYPE);
    const CharacterPalette* palette = nullptr;
    for (const CharacterPalette& p : characterPalettes())
        if (p.id == a.paletteId) palette = &p;
    if (!palette) return refusal(E::INVALID_PALETTE_COLOR);
    // A palette fits if it belongs to this very hero or class, or to anyone. Hero 201 can use
    // palettes 301 and 30, but not 6, the palette of its class; an ordinary character of class 6
    // can use 6 and 30.
    const bool applies =
        unique != 0
            ? (palette->forUnique == unique || (palette->forUnique == 0 && palette->forClass == 0))
            : (palette->forClass == brellumerClass || (palette->forUnique == 0 && palette->forClass == 0));
    if (!applies) return refusal(E::INVALID_PALETTE_COLOR);
    if (palette->availability == wire::ItemAvailability::LOCKED) return refusal(E::LOCKED_PREMIUM_ITEM);
    const auto holds = [](const std::vector<std::uint32_t>& row, const wire::ColorData& c) {
        return std::find(row.begin(), row.end(), rgbOf(c)) != row.end();
    };
    if (!holds(palette->hair, *a.hairColor) || !holds(palette->eye, *a.eyeColor) ||
        !holds(palette->skin, *a.skinColor))
        return refusal(E::INVALID_PALETTE_COLOR);
    return std::nullopt;
}

/// Every field that the records require, present.
bool complete(const wire::BrellumerAttributesChangeMessage& change) {
    // characterFault() and changed() read these optionals without testing them, so this has to
    // pass first. Gender and unique character may be missing, because characterFault() decides
    // which of them is needed.
    const auto& a = change.appearance;
    return change.id && a && a->name && a->hairColor && a->eyeColor && a->skinColor;
}

referee::ClubMember changed(const referee::ClubMember& before,
                            const wire::BrellumerAttributesChangeMessage& change) {
    const wire::BrellumerAppearance& a = *change.appearance;
    referee::ClubMember after = before;
    after.name = trimmed(*a.name);
    after.brellumerClass = static_cast<referee::BrellumerClass>(change.brellumerClass);
    after.uniqueCharacter = a.uniqueCharacter.value_or(0);
    // For a hero the gender comes from the catalogue. For an ordinary character u is null and the
    // message's gender is read, which characterFault() has made sure is present.
    const UniqueCharacter* u = uniqueCharacter(after.uniqueCharacter);
    after.gender = u ? u->gender : static_cast<std::int32_t>(*a.gender);
    after.paletteId = a.paletteId;
    after.hair = rgbOf(*a.hairColor);
    after.eye = rgbOf(*a.eyeColor);
    after.skin = rgbOf(*a.skinColor);
    return after;
}

// Compares the same eight fields that changed() writes; a field added there has to be added here
// as well, or a change to it alone would count as no change.
bool sameLook(const referee::ClubMember& a, const referee::ClubMember& b) {
    return a.name == b.name && a.brellumerClass == b.brellumerClass && a.gender == b.gender &&
           a.uniqueCharacter == b.uniqueCharacter && a.paletteId == b.paletteId && a.hair == b.hair &&
           a.eye == b.eye && a.skin == b.skin;
}

bool rolesWithin(const std::vector<referee::ClubMember>& members, int most) {
    // Classes are counted by their role, and a new map entry starts at 0. With a limit of 2 the
    // third member of a role ends the loop with false.
    std::map<referee::Role, int> counts;
    for (const referee::ClubMember& m : members)
        if (++counts[referee::classRules(m.brellumerClass).role] > most) return false;
    return true;
}

} // namespace

// Applies a list of character changes as a whole: the work is done on a copy of the members, and
// the club is replaced after the last check, so a refusal at any point leaves it as it was. It
// needs an open session, whose credit it spends.
void Standin::changeCharacters(LobbySession& session,
                               const std::vector<wire::BrellumerAttributesChangeMessage>& changes,
                               bool keepSkin) {
    using E = wire::CustomisationError;
    Account& account = *session.account;
    const std::uint64_t id = session.connection->id();
    const auto refuse = [&](wire::CustomisationRefusedMessage answer, const char* why) {
        log::warn("lobby connection {}: character change refused: {}", id, why);
        if (!keepsSession(answer.reason)) session.customisation.reset();
        sendLobby(session, std::move(answer));
    };
    std::vector<referee::ClubMember> members = account.club->members;
    for (const auto& change : changes) {
        if (!complete(change)) return refuse(refusal(E::UNSPECIFIED_ERROR), "an incomplete character");
        auto found =
            std::find_if(members.begin(), members.end(), [&](const auto& m) { return m.id == change.id; });
        if (found == members.end())
            return refuse(refusal(E::UNSPECIFIED_ERROR), "not a character of the club");
        // The others come from the working copy, so a later change in the list is judged against
        // the results of the earlier ones.
        std::vector<referee::ClubMember> others;
        for (const auto& m : members)
            if (m.id != change.id) others.push_back(m);
        if (auto fault = characterFault(change, *found, others, keepSkin))
            return refuse(std::move(*fault), "character");
        const referee::ClubMember after = changed(*found, change);
        // The test for no change applies to a lone change; in a longer list an untouched character
        // is accepted.
        if (changes.size() == 1 && sameLook(after, *found))
            return refuse(refusal(E::NO_CHANGES), "nothing changed");
        *found = after;
    }
    // Roles are counted once all changes are in, because a state halfway through the list may
    // break the limit while the final one keeps it.
    if (!rolesWithin(members, _rules.maxBrellumerCountPerRole))
        return refuse(refusal(E::INVALID_ROLE_COUNTS), "a role held too often");
    account.club->members = std::move(members);
    // The type is read from the session to find its credits, so this line has to come before the
    // reset.
    --account.credits[static_cast<int>(*session.customisation) - 1];
    session.customisation.reset();
    log::info("lobby connection {}: characters changed", id);
    sendLobby(session, wire::CustomisationAcceptedMessage{});
    sendLobby(session, account.creditInfo());
    sendLobby(session, clubInformation(account.clubLook(""), static_cast<std::uint64_t>(account.id),
                                       account.invalidClub));
}

// Replaces name, look and all characters of a club in one step, for a paid session or, when
// forced, for the free rebuild of an invalid club. All checks come before the first write to the
// account, so a refused change leaves club and credits untouched.
void Standin::changeTeam(LobbySession& session, const wire::FullTeamChange& change, bool forced) {
    using E = wire::CustomisationError;
    Account& account = *session.account;
    const std::uint64_t id = session.connection->id();
    const auto refuse = [&](wire::CustomisationRefusedMessage answer, const char* why) {
        log::warn("lobby connection {}: team change refused: {}", id, why);
        // A forced change leaves session.customisation alone; a refused rebuild can be sent again
        // while account.invalidClub stays set.
        if (!forced && !keepsSession(answer.reason)) session.customisation.reset();
        sendLobby(session, std::move(answer));
    };
    const auto& look = *change.clubAppearanceChange;
    const std::string name = trimmed(look.clubName.value_or(""));
    if (auto errors = clubNameErrors(name); !errors.empty()) {
        wire::CustomisationRefusedMessage answer = refusal(E::INVALID_CLUB_NAME);
        answer.clubNameError = std::move(errors);
        answer.invalidName = look.clubName;
        return refuse(std::move(answer), "club name");
    }
    if (!look.firstColor || !look.secondColor || !look.patternColor)
        return refuse(refusal(E::INVALID_PALETTE_COLOR), "colours missing");
    std::optional<ChosenLook> chosen = chosenLook(
        look.paletteId, look.firstColorIsDark, *look.firstColor, *look.secondColor, *look.patternColor,
        static_cast<int>(look.blazonField), static_cast<int>(look.blazonCharge));
    if (!chosen) return refuse(refusal(E::INVALID_PALETTE_COLOR), "look not offered");
    // Every character of the club once, each judged against those already named.
    const auto& members = account.club->members;
    const auto& characters = change.brellumerAttributesChange;
    // Equal counts, ids that belong to the club and no id twice together mean that each member is
    // covered exactly once. The reordering loop further down depends on this to find a match for
    // each place.
    if (characters.size() != members.size())
        return refuse(refusal(E::UNSPECIFIED_ERROR), "not the whole club");
    std::vector<referee::ClubMember> made;
    for (const auto& c : characters) {
        if (!complete(c)) return refuse(refusal(E::UNSPECIFIED_ERROR), "an incomplete character");
        auto found =
            std::find_if(members.begin(), members.end(), [&](const auto& m) { return m.id == c.id; });
        const bool repeated =
            std::any_of(made.begin(), made.end(), [&](const auto& m) { return m.id == c.id; });
        if (found == members.end() || repeated)
            return refuse(refusal(E::UNSPECIFIED_ERROR), "not the club's characters");
        referee::ClubMember blank{found->id, "", found->brellumerClass, found->gender};
        // The character is compared with those already made, not with the current club, so two
        // members can swap their names in one change.
        if (auto fault = characterFault(c, blank, made, false)) return refuse(std::move(*fault), "character");
        made.push_back(changed(blank, c));
    }
    if (!rolesWithin(made, _rules.maxBrellumerCountPerRole))
        return refuse(refusal(E::INVALID_ROLE_COUNTS), "a role held too often");
    // The club keeps its order: characters in the order of its places.
    for (auto& m : account.club->members)
        m = *std::find_if(made.begin(), made.end(), [&](const auto& x) { return x.id == m.id; });
    account.club->name = name;
    account.look = chosen;
    // A rebuild clears the invalid mark and costs nothing; a paid change takes one full team
    // credit and closes the session.
    if (forced) {
        account.invalidClub = false;
    } else {
        --account.credits[static_cast<int>(wire::CustomisationType::FULL_TEAM) - 1];
        session.customisation.reset();
    }
    log::info("lobby connection {}: team {}", id, forced ? "rebuilt" : "changed");
    sendLobby(session, wire::CustomisationAcceptedMessage{});
    sendLobby(session, account.creditInfo());
    sendLobby(session, clubInformation(account.clubLook(""), static_cast<std::uint64_t>(account.id),
                                       account.invalidClub));
}

// Changes the club's name, colours and sigil within a club look session. The checks run from name
// to colours to sigil, and name and look are stored together at the end, so a refusal changes
// nothing in the club.
void Standin::changeClubLook(LobbySession& session, const wire::ClubAppearanceChangeMessage& change) {
    using E = wire::CustomisationError;
    Account& account = *session.account;
    const std::uint64_t id = session.connection->id();
    const auto refuse = [&](wire::CustomisationRefusedMessage answer, const char* why) {
        log::warn("lobby connection {}: club look refused: {}", id, why);
        if (!keepsSession(answer.reason)) session.customisation.reset();
        sendLobby(session, std::move(answer));
    };
    const std::string name = trimmed(change.clubName.value_or(""));
    if (auto errors = clubNameErrors(name); !errors.empty()) {
        wire::CustomisationRefusedMessage answer = refusal(E::INVALID_CLUB_NAME);
        answer.clubNameError = std::move(errors);
        answer.invalidName = change.clubName;
        return refuse(std::move(answer), "name");
    }
    if (!change.firstColor || !change.secondColor || !change.patternColor)
        return refuse(refusal(E::INVALID_PALETTE_COLOR), "colours missing");
    const int background = static_cast<int>(change.blazonField),
              charge = static_cast<int>(change.blazonCharge);
    // Backgrounds 25 to 32 exist but are locked and get an error of their own. Numbers outside 1
    // to 32 fall through to chosenLook(), which refuses them as a look that is not offered.
    if (background > LAST_OPEN_BACKGROUND && background <= 32)
        return refuse(refusal(E::LOCKED_PREMIUM_ITEM), "sigil background");
    if (charge > LAST_OPEN_CHARGE && charge <= 27)
        return refuse(refusal(E::LOCKED_PREMIUM_ITEM), "sigil charge");
    std::optional<ChosenLook> look =
        chosenLook(change.paletteId, change.firstColorIsDark, *change.firstColor, *change.secondColor,
                   *change.patternColor, background, charge);
    if (!look) return refuse(refusal(E::INVALID_PALETTE_COLOR), "look not offered");
    // The comparison uses the roster, not account.look, because a ready club has no chosen look
    // yet but still has colours and a sigil.
    const ClubLook before = account.clubLook("");
    const wire::Roster now = roster(before);
    const bool same = name == account.club->name && now.firstColor == *change.firstColor &&
                      now.secondColor == *change.secondColor && now.patternColor == *change.patternColor &&
                      static_cast<int>(now.sigilBackground) == background &&
                      static_cast<int>(now.sigilCharge) == charge;
    if (same) return refuse(refusal(E::NO_CHANGES), "nothing changed");
    account.club->name = name;
    account.look = look;
    --account.credits[static_cast<int>(wire::CustomisationType::CLUB_APPEARANCE) - 1];
    session.customisation.reset();
    log::info("lobby connection {}: club look changed", id);
    sendLobby(session, wire::CustomisationAcceptedMessage{});
    sendLobby(session, account.creditInfo());
    sendLobby(session, clubInformation(account.clubLook(""), static_cast<std::uint64_t>(account.id),
                                       account.invalidClub));
}

// Builds a new table on each call from a copy of the made-up clubs and the current accounts, so
// changed records and club names show at the next request without any update step.
LadderTable Standin::ladderTable() const {
    std::vector<LadderPlayer> players = _madeUpClubs;
    for (auto& [name, account] : _accounts) {
        if (!account->nickname || !account->club) continue;
        wire::Roster look = roster(account->clubLook(""));
        players.push_back({*account->nickname,
                           wire::ClubSummary{account->club->name, look.firstColor, look.secondColor,
                                             look.patternColor, look.sigilBackground, look.sigilCharge},
                           account->wins, account->draws, account->defeats});
    }
    return LadderTable(std::move(players));
}

// Gives the account's record with its place in the ladder. This ranks all players for one answer;
// the place is returned by value, so it outlives the temporary table. Without a nickname or club
// the three place fields stay empty.
wire::RankingData Standin::ranking(const Account& account) const {
    wire::RankingData out{account.wins, account.draws, account.defeats,
                          std::nullopt, std::nullopt,  std::nullopt};
    if (!account.nickname || !account.club) return out;
    if (auto place = ladderTable().find(*account.nickname)) {
        out.rank = place->index;
        out.league = static_cast<wire::League>(place->league);
        out.subLeague = place->subLeague;
    }
    return out;
}

// Answers both kinds of ladder request with one page or an error code. The table is built once per
// request, so the place found and the page cut from it agree.
void Standin::ladder(LobbySession& session, const wire::BrellumMessage& message) {
    const std::string asker = session.account->nickname.value_or("");
    const LadderTable table = ladderTable();
    auto refuse = [&](std::int32_t error) { sendLobby(session, wire::LadderRequestErrorMessage{error}); };
    std::optional<wire::LadderDataMessage> page;
    if (message.ladderByLeagueRequest) {
        const auto& request = *message.ladderByLeagueRequest;
        const auto own = table.find(asker);
        const int league = static_cast<int>(request.league);
        // A negative number becomes 0 before the cast, which would otherwise turn it into a huge
        // one. The loop below then moves it into the league's range: with sub-leagues 1 to 3, 0
        // gives 1 and 5 gives 3.
        auto sub = static_cast<std::uint32_t>(std::max(request.subLeague, 0));
        // A league picked with a sub-league number it lacks (the one of the league left): its nearest.
        for (const auto& info : table.leagues())
            if (static_cast<int>(info.league) == league && !info.nonEmptySubleagues.empty() &&
                std::find(info.nonEmptySubleagues.begin(), info.nonEmptySubleagues.end(), sub) ==
                    info.nonEmptySubleagues.end())
                sub = std::clamp(sub, info.nonEmptySubleagues.front(), info.nonEmptySubleagues.back());
        const bool ownPage = own && own->league == league && own->subLeague == sub;
        // The page carries the asker's index if the asker stands on it, and otherwise 0.
        page = table.page(league, sub, asker, ownPage ? own->index : 0);
        if (!page) return refuse(LadderErrors::NO_SUCH_SUBLEAGUE);
    } else if (message.ladderByNickRequest) {
        const auto& request = *message.ladderByNickRequest;
        // "My place" comes with no nickname or an empty one; anything else is a search.
        const bool self = request.self || request.nickName.value_or("").empty();
        const auto place = table.find(self ? asker : *request.nickName);
        if (!place) return refuse(self ? LadderErrors::NOT_RANKED : LadderErrors::NO_SUCH_PLAYER);
        page = table.page(place->league, place->subLeague, asker, place->index);
    } else {
        return refuse(LadderErrors::NO_SUCH_SUBLEAGUE);
    }
    sendLobby(session, *page);
}

// Handles a challenge to a named player or a search for a random opponent. A challenge is stored
// and waits for the guest's answer in lobbyGame(); a search pairs the player with somebody already
// waiting, or puts the player on the list and starts the timer for the automatic opponent.
void Standin::requestMatch(LobbySession& session, const wire::MatchRequestMessage& request) {
    Account& account = *session.account;
    if (request.challenge) {
        LobbySession* guest = online(request.challenge->guestNickname.value_or(""));
        // The guest must be in the lobby, be somebody else, have a club and have no match. The
        // null test comes first because the others read guest.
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
            // Erasing inside the loop invalidates its iterators, but the return below leaves
            // before the next step, and other is a copy of the pointer.
            std::erase(_waiting, other);
            ref::Dice dice(_seeds++);
            createMatch(other, &account, static_cast<ref::Stadium>(dice.roll(1, 9)));
            return;
        }
    // A repeated request does not enter the player twice, which would start two matches when the
    // timer fires.
    if (std::find(_waiting.begin(), _waiting.end(), &account) == _waiting.end()) _waiting.push_back(&account);
    wire::WaitingListMessage waiting;
    waiting.availableClientCount = static_cast<std::int32_t>(_lobby.size());
    waiting.matchType = wire::WaitingListMessage::MatchType::RANDOM;
    sendLobby(session, waiting);
    // One timer serves the whole list. A new request cancels the running one and starts the delay
    // again, so two timers do not run side by side.
    if (_automaticOpponentTimer) _loop.cancel(*_automaticOpponentTimer);
    _automaticOpponentTimer = _loop.after(_options.automaticOpponentDelayMs, [this] {
        // The timer has fired, so its handle is dropped; otherwise the next request would cancel a
        // timer that is gone.
        _automaticOpponentTimer.reset();
        // Nobody came: every waiting player meets the automatic opponent.
        std::vector<Account*> waiting = std::move(_waiting);
        // The list was moved out before matches are made, so createMatch() cannot disturb the loop
        // by touching _waiting. A moved-from vector has no guaranteed content, hence the clear.
        _waiting.clear();
        for (Account* player : waiting) {
            ref::Dice dice(_seeds++);
            createMatch(player, nullptr, static_cast<ref::Stadium>(dice.roll(1, 9)));
        }
    });
}

// Withdraws what the player has pending: the random search, tournament waits and challenges in
// which the player is host or guest. The timer may keep running; it then finds the list without
// this player.
void Standin::cancelRequests(LobbySession& session) {
    Account* account = session.account;
    std::erase(_waiting, account);
    std::erase_if(_tournamentWaiting, [account](const TournamentWait& w) { return w.account == account; });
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

// Serves the console commands. Ping, time and whois need no rights; stats needs an administrator,
// a message to all an administrator or moderator, and moderate() checks rights of its own. A
// command that lacks the content it needs matches no branch and is dropped without an answer.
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
        // Not found is the starting value and is replaced if an account matches. The search goes
        // through _accounts and does not ask whether the player has a lobby connection.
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

// Checks the rights of the sender, finds the target and applies the penalty. Missing rights end in
// a log entry alone, while an unknown or protected target is answered to the sender.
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
    // This matters for mutes, the one penalty a moderator gets this far with: a moderator cannot
    // mute a moderator or an administrator, while an administrator can.
    if ((target->moderator || target->administrator) && !account.administrator) {
        result.resultType = wire::ModerationResultMessage::ResultType::USER_IS_MODERATOR;
        sendLobby(session, result);
        return;
    }
    result.resultType = wire::ModerationResultMessage::ResultType::OK;
    // The duration is in minutes and the clock in milliseconds, so 30 minutes add 1,800,000. Zero
    // or less gives 0, and the end time is then left out of the result.
    double until = request.duration > 0 ? static_cast<double>(wallClockMs()) + request.duration * 60000.0 : 0;
    if (until > 0) result.penaltyEndTime = until;
    log::info("{} gives {} the penalty {} for {} minutes", account.shownName(), *target->nickname,
              static_cast<int>(request.penalty), request.duration);
    // The result goes out before connections are closed, because an administrator may name their
    // own nickname.
    sendLobby(session, result);
    if (request.penalty == wire::ModerationType::MUTE) {
        target->mutedUntil = until;
        return;
    }
    if (request.penalty == wire::ModerationType::BAN) target->bannedUntil = until;
    // A kick closes the connections whatever the duration; a ban does so if its duration is above
    // 0, so a ban with duration 0 resets the stored time and closes nothing.
    if (request.penalty == wire::ModerationType::KICK || until > 0) {
        if (target->chat) target->chat->connection->close();
        if (target->lobby) target->lobby->connection->close();
    }
}

} // namespace brellum::standin::server
