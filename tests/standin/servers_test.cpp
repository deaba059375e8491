// The stand-in's three ports over real loopback connections.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "client.h"
#include "standin/server/recording.h"

#include <nlohmann/json.hpp>

using namespace standin_test;
using Type = wire::BrellumMessage::Type;
namespace referee = brellum::standin::referee;

namespace {

// Stands for a wrong password: the account "alice" is made with ANSWER, so a later sign-in with
// these 32 bytes must be refused.
const std::string OTHER_ANSWER(32, 'b');

// Signs in on the chat port with the token of a lobby referral. The game's sign-in message travels
// inside a chat wrapper there. The first channel notification is read before the client is handed
// back, so a test that later waits for the same type gets the next one, such as the channel of a
// match.
std::unique_ptr<Client> toChat(Running& standin, const std::string& token) {
    auto chat = std::make_unique<Client>(standin.chat());
    chat->chat(wire::chat::NexplayWrapperMessage{
        wire::wrap<wire::NexplayMessage>(wire::ReferredSlaveLoginMessage{token})});
    chat->expectChat<wire::chat::ChannelAvailableNotificationMessage>();
    return chat;
}

/// Follows a referral to the match port and signs in there.
std::unique_ptr<Client> toMatch(Running& standin, Client& lobby) {
    auto referral = lobby.expectGame<wire::LoginReferralMessage>();
    // EXPECT and not ASSERT: a fatal gtest assertion returns without a value and so does not
    // compile in a function that returns one.
    EXPECT_EQ(referral.slaveType, "MATCH");
    EXPECT_EQ(referral.slaveAddress->port, standin.match());
    auto match = std::make_unique<Client>(standin.match());
    // The match port takes the sign-in message bare, without the wrapper that toChat needs. The
    // token ties this new connection to the player whom the lobby referred.
    match->services(wire::ReferredSlaveLoginMessage{referral.token});
    return match;
}

// Gives the ids in roster order, so callers can pair them by index with the placement zones. The
// side must be set: a spectator's information has none, and an empty side would compare unequal to
// LEFT and silently yield the right roster.
std::vector<std::int64_t> ownIds(const wire::MatchInformationMessage& info) {
    const wire::Roster& own = info.side == wire::Side::LEFT ? *info.leftRoster : *info.rightRoster;
    std::vector<std::int64_t> ids;
    for (const wire::BrellumerData& c : own.characters)
        ids.push_back(*c.id);
    return ids;
}

} // namespace

TEST(Lobby, SignInMakesTheAccountAndKeepsItsPassword) {
    Running standin;
    {
        Client lobby(standin.lobby());
        auto version = lobby.expectGame<wire::VersionMessage>();
        EXPECT_EQ(version.quality, "SNAPSHOT");
        lobby.expectGame<wire::LoginChallengeMessage>();
        lobby.services(wire::LoginRequestMessage{std::string("alice"), ANSWER});
        // An unknown login is not an error. The lobby takes the answer as the new account's
        // password and asks for a nickname, which is how an account comes to be.
        lobby.expectGame<wire::ChooseNicknameRequestMessage>();
        // A refused nickname leaves the question open: the one-letter name gives error 2, the name
        // with a space gives error 4, and the third try on the same connection is accepted.
        lobby.services(wire::NicknameSelectionMessage{std::string("a")});
        EXPECT_EQ(lobby.expectGame<wire::NicknameSelectionErrorMessage>().type, 2);
        lobby.services(wire::NicknameSelectionMessage{std::string("Al ice")});
        EXPECT_EQ(lobby.expectGame<wire::NicknameSelectionErrorMessage>().type, 4);
        lobby.services(wire::NicknameSelectionMessage{std::string("Alice")});
        auto account = lobby.expectGame<wire::AccountInformationMessage>();
        EXPECT_EQ(account.nickname, "Alice");
        EXPECT_FALSE(account.moderator);
        auto rules = lobby.expectGame<wire::RulesConstantsMessage>();
        EXPECT_EQ(rules.stadiumRules.size(), 9u);
        EXPECT_EQ(rules.classAttributes.size(), 14u);
        auto chat = lobby.expectGame<wire::LoginReferralMessage>();
        EXPECT_EQ(chat.slaveType, "CHAT");
        EXPECT_EQ(chat.slaveAddress->port, standin.chat());
        auto catalogue = lobby.expectGame<wire::PremiumAssetListMessage>();
        // Catalogue items are told apart by which optional part of their description is filled.
        // The nine stadium items match the nine stadium rules received above.
        EXPECT_EQ(std::count_if(catalogue.contentData.begin(), catalogue.contentData.end(),
                                [](const auto& item) { return item.description->stadium.has_value(); }),
                  9);
        auto clubs = lobby.expectGame<wire::PredefinedClubsMessage>();
        // Fatal, since a wrong number of clubs would make the per-club checks below say little.
        ASSERT_EQ(clubs.club.size(), 3u);
        for (const auto& club : clubs.club)
            EXPECT_EQ(club.brellumer.size(), 10u);
    }
    {
        Client lobby(standin.lobby());
        lobby.expectGame<wire::LoginChallengeMessage>();
        // The login now exists, so the answer is compared with the stored one and no nickname is
        // asked for.
        lobby.services(wire::LoginRequestMessage{std::string("alice"), OTHER_ANSWER});
        EXPECT_EQ(lobby.expectGame<wire::LoginErrorMessage>().errorType,
                  wire::LoginErrorMessage::ErrorType::INVALID_LOGIN);
    }
    Client lobby(standin.lobby());
    lobby.expectGame<wire::LoginChallengeMessage>();
    lobby.services(wire::LoginRequestMessage{std::string("alice"), ANSWER});
    // The account information follows the right answer directly, without a nickname question,
    // because the nickname was kept from the first connection.
    EXPECT_EQ(lobby.expectGame<wire::AccountInformationMessage>().nickname, "Alice");
}

/// The character side of the catalogue: a default palette of every class and every unique
/// character, rows long enough for the default colours that new characters start with, generic
/// palettes open and locked, at most three unique characters a class, their ids apart from the
/// pictures of the classes and each named in every language.
void checkCharacterCatalogue(const wire::PremiumAssetListMessage& catalogue) {
    // The names come from the client's own language file in the source tree, so a unique character
    // added to the catalogue without a translation fails here.
    std::ifstream file(std::string(BRELLUM_SOURCE_DIR) + "/resources/lang.json");
    const auto names = nlohmann::json::parse(file).at("unique_character_name_enum");
    std::map<int, int> uniquesOfClass;
    // The ids are gathered while walking the items and compared after the loop, because a palette
    // may come before or after the character it belongs to.
    std::set<int> uniques, classDefaults, uniqueDefaults;
    std::map<int, std::size_t> eyes;
    int openGeneric = 0, lockedGeneric = 0;
    for (const auto& item : catalogue.contentData) {
        if (item.description->uniqueCharacter) {
            const auto& u = *item.description->uniqueCharacter;
            // Ids 11 to 142 are barred, both ends included: 10 and 143 would pass.
            EXPECT_TRUE(u.uniqueCharacter < 11 || u.uniqueCharacter > 142) << u.uniqueCharacter;
            // Counts and checks in one step: the third character of a class gives 3 and passes, a
            // fourth gives 4 and fails at that item.
            EXPECT_LE(++uniquesOfClass[static_cast<int>(u.brellumerClass)], 3);
            uniques.insert(u.uniqueCharacter);
            for (const char* lang : {"fr", "en", "de", "es"})
                EXPECT_TRUE(names.at(lang).contains(std::to_string(u.uniqueCharacter))) << lang;
        }
        // The unique character part above does not end the pass, so an item that carries both
        // parts has both checked.
        if (!item.description->brellumerPalette) continue;
        const auto& p = *item.description->brellumerPalette;
        // Pointers let one loop check the three colour rows without copying them.
        for (const auto* row : {&p.hairColor, &p.eyeColor, &p.skinColor}) {
            EXPECT_GE(row->size(), 1u) << "palette " << p.paletteId;
            EXPECT_LE(row->size(), 16u) << "palette " << p.paletteId;
        }
        // Kept by palette id for the row lengths checked at the end.
        eyes[p.paletteId] = p.eyeColor.size();
        if (p.defaultForClass) classDefaults.insert(static_cast<int>(*p.defaultForClass));
        if (p.defaultForCharacter) uniqueDefaults.insert(*p.defaultForCharacter);
        // A generic palette is one that is the default of neither a class nor a unique character.
        if (!p.defaultForClass && !p.defaultForCharacter) {
            // The comparison yields a bool, which adds 0 or 1 to the count.
            openGeneric += item.availability == wire::ItemAvailability::UNLOCKED;
            // A locked palette counts only with a positive webId; one without it does not satisfy
            // the check for a locked generic palette.
            lockedGeneric += item.availability == wire::ItemAvailability::LOCKED && item.webId > 0;
        }
    }
    // One default palette for each of the 14 classes, the same number as the class attributes that
    // the lobby sends at sign-in.
    EXPECT_EQ(classDefaults.size(), 14u);
    EXPECT_FALSE(uniques.empty());
    // Equal sets prove both directions: no unique character lacks a default palette, and no
    // default palette points to a character that the catalogue leaves out.
    EXPECT_EQ(uniqueDefaults, uniques);
    // The map's index operator gives 0 for an unknown id, so a missing palette fails these checks
    // just as a short row does.
    EXPECT_EQ(eyes[2], 7u);
    EXPECT_EQ(eyes[7], 3u);
    EXPECT_EQ(eyes[11], 3u);
    EXPECT_GE(openGeneric, 1);
    EXPECT_GE(lockedGeneric, 1);
}

// Follows a new account from the catalogue to its first club. Names are refused with an answer and
// looks without one, and the same connection may go on choosing until a selection is accepted.
TEST(Lobby, TheFirstClubIsCheckedByTheLobbysOwnRulesAndKeepsItsChosenLook) {
    Running standin;
    Client lobby(standin.lobby());
    lobby.expectGame<wire::LoginChallengeMessage>();
    lobby.services(wire::LoginRequestMessage{std::string("erin"), ANSWER});
    lobby.expectGame<wire::ChooseNicknameRequestMessage>();
    lobby.services(wire::NicknameSelectionMessage{std::string("Erin")});
    auto catalogue = lobby.expectGame<wire::PremiumAssetListMessage>();
    // The two counters show that the catalogue holds what the rest of the test relies on: a locked
    // club palette to be refused, and a row that reaches the limit of 16 colours.
    int lockedPalettes = 0, longestRow = 0;
    for (const auto& item : catalogue.contentData)
        if (item.description->clubPalette) {
            const auto& p = *item.description->clubPalette;
            lockedPalettes += item.availability == wire::ItemAvailability::LOCKED;
            for (const auto* row : {&p.darkColor, &p.lightColor, &p.patternColor}) {
                EXPECT_FALSE(row->empty()) << "palette " << p.paletteId;
                EXPECT_LE(row->size(), 16u) << "palette " << p.paletteId;
                longestRow = std::max(longestRow, static_cast<int>(row->size()));
            }
        }
    EXPECT_EQ(lockedPalettes, 1);
    EXPECT_EQ(longestRow, 16);
    checkCharacterCatalogue(catalogue);
    lobby.expectGame<wire::PredefinedClubsMessage>();

    // The lobby's limits are its own: 4 to 30 characters, letters with or without accents.
    lobby.game(clubSelection(1, std::string(31, 'a')));
    auto tooLong = lobby.expectGame<wire::InvalidNameErrorMessage>();
    ASSERT_EQ(tooLong.error.size(), 1u);
    EXPECT_EQ(tooLong.error[0].type, wire::NameErrorItem::Type::INVALID_SIZE);
    EXPECT_EQ(tooLong.error[0].maxValue, 30);
    // The digit and the sign are not letters, while the spaces pass. The two last bytes are the
    // UTF-8 multiplication sign, which lies among the accented letters of Latin-1 without being
    // one.
    lobby.game(clubSelection(1, "Jo3l #3 \xC3\x97"));
    auto characters = lobby.expectGame<wire::InvalidNameErrorMessage>();
    ASSERT_EQ(characters.error.size(), 1u);
    // Offending characters are listed once, in order of first appearance: 3, #, 3, × gives "3#×".
    // The two-byte sign is kept whole.
    EXPECT_EQ(characters.error[0].offendingText, "3#\xC3\x97");

    // A look the catalogue does not offer is refused without an answer; the next choice is taken.
    auto locked = clubSelection(1, "Les Fougères");
    // The name is valid here, so the locked palette is the sole reason for a refusal.
    locked.paletteId = 4;
    lobby.game(locked);
    auto offPalette = clubSelection(1, "Les Fougères");
    // The palette is left as it was and only the colour is foreign to it, which tests the colour
    // rule apart from the palette lock.
    offPalette.firstColor = wire::ColorData{1, 2, 3};
    lobby.game(offPalette);
    // The spaces around the name must be trimmed before it is stored; the club information below
    // shows it without them.
    auto chosen = clubSelection(3, "  Les Fougères  ");
    chosen.firstColorIsDark = false;
    // Both colours differ from a plain selection, so the checks below prove that the player's
    // choice is kept and not replaced by the ready club's colours.
    chosen.firstColor = wire::ColorData{0xF2, 0xC2, 0x30};
    chosen.secondColor = wire::ColorData{0xB2, 0x2A, 0x2A};
    lobby.game(chosen);
    auto club = lobby.expectGame<wire::ClubInformationMessage>();
    EXPECT_EQ(club.clubName, "Les Fougères");
    EXPECT_EQ(club.paletteId, 1);
    EXPECT_EQ(club.firstColor, (wire::ColorData{0xF2, 0xC2, 0x30}));
    EXPECT_EQ(club.secondColor, (wire::ColorData{0xB2, 0x2A, 0x2A}));
    // The test sets no sigil of its own: these values come unchanged from the selection made by
    // clubSelection.
    EXPECT_EQ(static_cast<int>(club.sigilBackground), 3);
    EXPECT_EQ(static_cast<int>(club.sigilCharge), 4);
    EXPECT_EQ(club.brellumer.size(), 10u);
}

TEST(Lobby, TokenSignInNeedsAGivenTokenAndRightsComeFromTheOptions) {
    Options options = Running::defaults();
    options.tokens["Korv"] = "token-1";
    options.moderators.insert("Korv");
    Running standin(options);
    {
        Client lobby(standin.lobby());
        // This sign-in does not wait for the login challenge, since it carries a token instead of
        // a password answer. The name is known but the token is another one, so it fails.
        lobby.services(wire::CrossGameLoginMessage{1, std::string("Korv"), std::string("token-2")});
        EXPECT_EQ(lobby.expectGame<wire::LoginErrorMessage>().errorType,
                  wire::LoginErrorMessage::ErrorType::INVALID_TOKEN);
    }
    Client lobby(standin.lobby());
    lobby.services(wire::CrossGameLoginMessage{1, std::string("Korv"), std::string("token-1")});
    // No nickname is asked for: the account goes by the name that came with the token. The
    // moderator right comes from the options, and being a moderator does not make the account an
    // administrator.
    auto account = lobby.expectGame<wire::AccountInformationMessage>();
    EXPECT_EQ(account.nickname, "Korv");
    EXPECT_TRUE(account.moderator);
    EXPECT_FALSE(account.administrator);
}

// Separates two kinds of bad input. A frame that is well delimited but has bad content costs the
// sender nothing more, while a bad frame length ends the connection, as the start of the next
// frame can no longer be found.
TEST(Lobby, BadFramesAreRefusedAndOtherConnectionsGoOn) {
    Running standin;
    Client broken(standin.lobby());
    // Opened before the bad bytes are sent, so it proves that a connection already in place
    // outlives them.
    Client healthy(standin.lobby());
    // After the tag byte come eleven bytes with the continuation bit set, one more than a 64-bit
    // varint can take, so the number never ends. The explicit size keeps the literal's length
    // certain.
    broken.frame(std::string("\x08\x99\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff", 12)); // an over-long varint
    wire::MatchEndMessage serversOwn{1, std::nullopt, 0, 0, wire::RankingData{}, wire::RankingData{}};
    broken.game(serversOwn); // a message that only a server sends
    // The same connection still signs in.
    broken.expectGame<wire::LoginChallengeMessage>();
    broken.services(wire::LoginRequestMessage{std::string("bob"), ANSWER});
    broken.expectGame<wire::ChooseNicknameRequestMessage>();
    // A frame length out of range ends that connection alone.
    broken.raw(std::string("\x00\x00\x00\x00", 4));
    EXPECT_TRUE(broken.closedByServer());
    healthy.expectGame<wire::LoginChallengeMessage>();
    healthy.services(wire::LoginRequestMessage{std::string("carol"), ANSWER});
    healthy.expectGame<wire::ChooseNicknameRequestMessage>();
}

// Plays three turns by hand against the automatic side and then surrenders. On the way it tries a
// used token, a placement and an order for the opponent's characters. The lobby connection stays
// open, because the result comes back on it.
TEST(Match, APlayerMeetsTheAutomaticOpponentAndPlaysTurns) {
    Running standin;
    Client lobby(standin.lobby());
    signIn(lobby, "dana", "Dana");
    lobby.game(wire::MatchRequestMessage{});
    EXPECT_EQ(lobby.expectGame<wire::WaitingListMessage>().matchType,
              wire::WaitingListMessage::MatchType::RANDOM);
    auto referral = lobby.expectGame<wire::LoginReferralMessage>();
    EXPECT_EQ(referral.slaveType, "MATCH");
    Client match(standin.match());
    match.services(wire::ReferredSlaveLoginMessage{referral.token});
    auto info = match.expectGame<wire::MatchInformationMessage>();
    // Fatal, because the choice of own and opposing roster below rests on the side being there.
    ASSERT_TRUE(info.side);
    EXPECT_FALSE(info.skipIntro);
    EXPECT_EQ(info.placementZone.size(), 5u);
    EXPECT_EQ(info.rightRoster->nickname, "Automaton");
    std::vector<std::int64_t> mine = ownIds(info);
    // A reference into the match information, so that message must stay alive and unchanged as
    // long as this is used.
    const wire::Roster& theirs = info.side == wire::Side::LEFT ? *info.rightRoster : *info.leftRoster;

    // The token was good for one sign-in only.
    {
        // The first match connection is still open at this point, so the reused token must be
        // refused without disturbing the match in progress.
        Client again(standin.match());
        again.services(wire::ReferredSlaveLoginMessage{referral.token});
        EXPECT_TRUE(again.closedByServer());
    }

    match.game(wire::IntroductionDoneMessage{});
    auto placement = match.expectGame<wire::TeamStateMessage>();
    ASSERT_TRUE(placement.phaseInfos);
    EXPECT_EQ(placement.phaseInfos->phase, wire::ClientMatchPhase::PLACEMENT);
    EXPECT_EQ(placement.phaseInfos->remainingTime, 30000u);
    wire::PlacementMessage place;
    // The placement names the turn it answers, taken from the state that opened the phase.
    place.turn = placement.turn;
    // Five zones take the first five ids of the roster, pairing zone i with character i. The rest
    // of the roster stays off the field.
    for (std::size_t i = 0; i < info.placementZone.size(); ++i)
        place.brellumerPositions.push_back(
            wire::BrellumerPosition{mine[i], info.placementZone[i].defaultCell});
    // One entry too many: a character of the opponent, put on a cell of the player's own first
    // zone. It must be dropped while the five proper entries still count.
    place.brellumerPositions.push_back(
        wire::BrellumerPosition{*theirs.characters[0].id, info.placementZone[0].cell[1]});
    match.game(place);

    for (int turn = 0; turn < 3; ++turn) {
        auto field = match.expectGame<wire::FieldStateMessage>();
        ASSERT_TRUE(field.phaseInfos);
        EXPECT_EQ(field.phaseInfos->phase, wire::ClientMatchPhase::ORDERS);
        EXPECT_EQ(field.phaseInfos->remainingTime, turn == 0 ? 40000u : 35000u) << "the first turn is longer";
        ASSERT_TRUE(field.teamState); // the orders phase opens with the team state inside
        // Picks one character of each side to give orders to; the last one listed wins. Zero means
        // that none was found.
        std::int64_t opponent = 0, own = 0;
        for (const wire::BrellumerPosition& p : field.brellumerPositions) {
            if (std::find(mine.begin(), mine.end(), *p.id) != mine.end())
                own = *p.id;
            else
                opponent = *p.id;
        }
        ASSERT_NE(own, 0);
        if (turn == 0) {
            // Five a side. An eleventh position would mean that the opponent's character had been
            // placed as well. Checked on the first turn, as it concerns the placement just made.
            EXPECT_EQ(field.brellumerPositions.size(), 10u); // the other club's character was refused
        }
        wire::OrdersMessage orders;
        // The turn number sits in the team state nested in the field state, and the orders must
        // carry it back.
        orders.turn = field.teamState->turn;
        wire::RegularOrderData move;
        move.elements = {wire::RegularOrderData::Element::WATER, wire::RegularOrderData::Element::WATER,
                         wire::RegularOrderData::Element::WATER};
        move.targetCell = wire::GridCoordinates{0, 0};
        orders.orders.push_back(wire::Order{own, move, std::nullopt, std::nullopt});
        // The same move as the own character gets, so that the target cell tells below whether
        // this order was wrongly carried out.
        orders.orders.push_back(wire::Order{opponent, move, std::nullopt, std::nullopt}); // refused
        match.game(orders);
        auto scenario = match.expectGame<wire::ResolutionScenarioMessage>();
        EXPECT_EQ(scenario.turn, orders.turn);
        // The scenario holds a track for each character on the field, including those that got no
        // order.
        EXPECT_EQ(scenario.brellumerTracks.size(), field.brellumerPositions.size());
        for (const wire::BrellumerTrack& track : scenario.brellumerTracks) {
            // The opponent's track may hold an order chosen by the automatic side, so it is not
            // enough to see whether there is one: the target cell 0,0 marks the order sent here.
            bool moved =
                track.order->regularOrder && track.order->regularOrder->targetCell == move.targetCell;
            if (*track.brellumerId == opponent) {
                EXPECT_FALSE(moved && orders.orders[1].regularOrder == move);
            }
            if (*track.brellumerId == own) {
                EXPECT_TRUE(track.order->regularOrder.has_value());
            }
        }
        // Reports the scenario as played through; the next pass then waits for the field state of
        // the following turn.
        match.game(wire::ResolutionDoneMessage{scenario.turn});
    }
    match.game(wire::SurrenderMessage{});
    auto end = match.expectGame<wire::MatchEndMessage>();
    EXPECT_TRUE(end.givenUp.has_value());
    // The side that surrenders loses whatever the score, so the winner is the side opposite to the
    // player's.
    EXPECT_EQ(end.winner, info.side == wire::Side::LEFT ? wire::Side::RIGHT : wire::Side::LEFT);
    // The match connection carries the end of the match, the lobby connection the new ranking. One
    // match has been played and lost, hence one defeat.
    EXPECT_EQ(lobby.expectGame<wire::RankingDataMessage>().ranking->defeats, 1u);
    lobby.game(wire::LadderByNickRequestMessage{true, std::nullopt});
    auto ladder = lobby.expectGame<wire::LadderDataMessage>();
    EXPECT_EQ(ladder.ownData->player->nickname, "Dana");
    EXPECT_EQ(ladder.ownData->losses, 1u);
    ASSERT_TRUE(ladder.ownData->index);
    // The page of the ladder opens at the player's own row.
    EXPECT_EQ(ladder.firstIndexToDisplay, *ladder.ownData->index);
    // Keeps the lookup below inside the rows: ladder indexes count from 1, so index 1 is rows[0]
    // and the largest allowed index equals the number of rows.
    ASSERT_LE(*ladder.ownData->index, ladder.rows.size());
    EXPECT_EQ(ladder.rows[*ladder.ownData->index - 1], *ladder.ownData) << "the own row stands at its index";
}

namespace {

void playWholeMatch(std::uint64_t seed) {
    Options options = Running::defaults();
    options.seed = seed;
    Running standin(options);
    Client lobby(standin.lobby());
    signIn(lobby, "hugo", "Hugo");
    lobby.game(wire::MatchRequestMessage{});
    Client& l = lobby;
    auto match = toMatch(standin, l);
    auto info = match->expectGame<wire::MatchInformationMessage>();
    match->game(wire::IntroductionDoneMessage{});
    // The player answers every phase at once with nothing; the automatic side plays.
    std::uint32_t turn = 0, touchdowns[3] = {0, 0, 0}, placements = 0, halfTimes = 0;
    for (;;) {
        // Reads whatever comes next instead of waiting for one type, since touchdowns and half
        // times decide the order of phases. No payload means that the match stopped before its end
        // message.
        std::optional<std::string> payload = match->next();
        ASSERT_TRUE(payload) << "the match stopped at turn " << turn;
        auto message = wire::decode<wire::BrellumMessage>(*payload);
        // A state without phase information does not open a phase and needs no answer, so it falls
        // through unanswered.
        if (message.teamState && message.teamState->phaseInfos) {
            ++placements;
            EXPECT_TRUE(message.teamState->placementBrellballSide.has_value());
            match->game(wire::PlacementMessage{{}, message.teamState->turn});
        } else if (message.fieldState && message.fieldState->phaseInfos) {
            // Orders are asked for the turn right after the last one resolved: 1 while turn is 0,
            // then 2 once turn 1 is resolved. A repeated or skipped turn would fail here.
            EXPECT_EQ(message.fieldState->teamState->turn, turn + 1);
            match->game(wire::OrdersMessage{{}, message.fieldState->teamState->turn, std::nullopt});
        } else if (message.resolutionScenario) {
            // The count moves on here and nowhere else, so the two other phases cannot hide a
            // missing resolution.
            turn = message.resolutionScenario->turn;
            for (const auto& entry : message.resolutionScenario->interaction)
                if (entry.interactionDetails->type == wire::InteractionType::TOUCHDOWN) {
                    // The first participant of a touchdown is its scorer. The interaction names no
                    // side, so the side is found by searching the left roster; an id that is not
                    // there counts for the right.
                    std::int64_t scorer = *entry.interactionDetails->participants[0].brellumerId;
                    bool left = false;
                    for (const auto& c : info.leftRoster->characters)
                        left |= c.id == scorer;
                    ++touchdowns[left ? 1 : 2];
                }
            if (message.resolutionScenario->periodInformations &&
                message.resolutionScenario->periodInformations->status == wire::PeriodStatus::HALF_TIME)
                ++halfTimes;
            match->game(wire::ResolutionDoneMessage{turn});
        } else if (message.matchEnd) {
            // The final score must equal the touchdowns seen on the way, so none may be scored
            // without being shown or shown without being scored.
            EXPECT_EQ(static_cast<std::uint32_t>(message.matchEnd->leftScore), touchdowns[1]);
            EXPECT_EQ(static_cast<std::uint32_t>(message.matchEnd->rightScore), touchdowns[2]);
            // The end came from the clock of turns and not from a surrender, although the player
            // did nothing.
            EXPECT_FALSE(message.matchEnd->givenUp.has_value());
            break;
        }
    }
    auto stadium = brellum::standin::referee::stadiumRules(static_cast<referee::Stadium>(info.matchStadium));
    // The match lasts exactly as many turns as its stadium allows, so touchdowns and new
    // placements must not use up turns or add any.
    EXPECT_EQ(turn, static_cast<std::uint32_t>(stadium.matchTurnDuration));
    // Half times lie between periods, so there is one fewer of them: two periods have one half
    // time.
    EXPECT_EQ(halfTimes + 1u, static_cast<std::uint32_t>(referee::periodCount(stadium)));
    // The teams are placed at the start, after each half time and after each touchdown. With one
    // half time and a score of 2 to 1 that makes 1 + 1 + 2 + 1 = 5 placements.
    EXPECT_EQ(placements, 1 + halfTimes + touchdowns[1] + touchdowns[2]);
}

} // namespace

TEST(Match, WholeMatchesAgainstTheAutomaticOpponentRunToTheirEnd) {
    // Fixed seeds give different matches that can be played again after a failure. The trace adds
    // the seed to each failure message raised inside playWholeMatch.
    for (std::uint64_t seed : {99ULL, 7ULL, 2024ULL}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        playWholeMatch(seed);
    }
}

TEST(Match, AChallengeIsPlayedAndWatchedAndALostPlayerResumes) {
    Running standin;
    Client host(standin.lobby());
    Client guest(standin.lobby());
    Client watcher(standin.lobby());
    // signIn hands back the token that toChat needs.
    auto hostChat = toChat(standin, signIn(host, "erin", "Erin"));
    auto guestChat = toChat(standin, signIn(guest, "finn", "Finn"));
    auto watcherChat = toChat(standin, signIn(watcher, "gwen", "Gwen"));

    wire::MatchRequestMessage request;
    // The challenge names the opponent by nickname, which is why the guest has to be signed in
    // before it is sent.
    request.challenge = wire::Challenge{std::string("Finn"), wire::Stadium::BEACH};
    host.game(request);
    // The host and the guest must be told the same offer id, as the guest's answer refers to the
    // offer by it.
    std::int32_t offer = host.expectGame<wire::ChallengeCreatedMessage>().offerId;
    auto proposal = guest.expectGame<wire::ChallengeProposalMessage>();
    EXPECT_EQ(proposal.offerId, offer);
    EXPECT_EQ(proposal.hostNickname, "Erin");
    guest.game(wire::ChallengeAnswerMessage{offer, wire::ChallengeAnswer::ACCEPT});

    auto hostMatch = toMatch(standin, host);
    auto guestMatch = toMatch(standin, guest);
    // The stadium is the one named in the challenge.
    EXPECT_EQ(hostMatch->expectGame<wire::MatchInformationMessage>().matchStadium, wire::Stadium::BEACH);
    guestMatch->expectGame<wire::MatchInformationMessage>();

    wire::MatchSpectateRequestMessage spectate;
    // A match is found by the nickname of one of its players. The spectator is then referred to
    // the match port in the same way as a player.
    spectate.playerNickname = "Erin";
    watcher.game(spectate);
    auto watching = toMatch(standin, watcher);
    auto seen = watching->expectGame<wire::MatchInformationMessage>();
    // The missing side is what marks a spectator's view of the match.
    EXPECT_FALSE(seen.side.has_value());
    EXPECT_EQ(hostMatch->expectGame<wire::MatchSpectatorJoinNotificationMessage>().nickname, "Gwen");

    // The players share the match's channel; the spectator has a channel of its own.
    auto matchChannel = [](Client& chat) {
        // toChat has read the first notification already, so this reads the one that the match
        // caused. at(0) throws on an empty list, which gtest reports as a failure.
        return chat.expectChat<wire::chat::ChannelAvailableNotificationMessage>().options.at(0).channelType;
    };
    EXPECT_EQ(matchChannel(*hostChat), wire::chat::ChannelType::MATCH);
    EXPECT_EQ(matchChannel(*guestChat), wire::chat::ChannelType::MATCH);
    EXPECT_EQ(matchChannel(*watcherChat), wire::chat::ChannelType::MATCH_SPECTATOR);
    hostChat->chat(wire::chat::SendMessageToChannelRequestMessage{
        wire::chat::ClientChannelIdentification{wire::chat::ChannelType::MATCH, std::nullopt},
        std::string("gl hf")});
    EXPECT_EQ(guestChat->expectChat<wire::chat::ReceiveFromChannelMessage>().message, "gl hf");
    watcherChat->chat(wire::chat::SendMessageToChannelRequestMessage{
        wire::chat::ClientChannelIdentification{wire::chat::ChannelType::MATCH_SPECTATOR, std::nullopt},
        std::string("go Erin")});
    // The spectator gets its own line back, so a sender is among those who receive the message.
    EXPECT_EQ(watcherChat->expectChat<wire::chat::ReceiveFromChannelMessage>().message, "go Erin");

    hostMatch->game(wire::IntroductionDoneMessage{});
    guestMatch->game(wire::IntroductionDoneMessage{});
    // The turn is read from the spectator's stream, which leaves the players' copies of the state
    // unread. It fits both players, as they are in the same phase.
    auto placement = watching->expectGame<wire::TeamStateMessage>();
    hostMatch->game(wire::PlacementMessage{{}, placement.turn});
    guestMatch->game(wire::PlacementMessage{{}, placement.turn});
    auto field = watching->expectGame<wire::FieldStateMessage>();
    EXPECT_EQ(field.brellumerPositions.size(), 10u); // empty zones were filled

    // The guest's connections drop; the host hears of it; the guest signs in again and resumes.
    guestMatch.reset();
    hostMatch->expectGame<wire::OpponentDisconnectedMessage>();
    Client back(standin.lobby());
    back.expectGame<wire::LoginChallengeMessage>();
    back.services(wire::LoginRequestMessage{std::string("finn"), ANSWER});
    // The forewarning takes the place of a new match request: the lobby knows that this account
    // has a match running and refers it there unasked.
    back.expectGame<wire::MatchResumeForewarningMessage>();
    auto resumed = toMatch(standin, back);
    // The introduction is skipped for a returning player, in contrast to the first sign-in of a
    // match, where skipIntro is false.
    EXPECT_TRUE(resumed->expectGame<wire::MatchInformationMessage>().skipIntro);
    // A resumed player is sent the present state at once. Neither player has given orders yet, so
    // the match is still in the orders phase, and the turn to answer is taken from here.
    auto again = resumed->expectGame<wire::FieldStateMessage>();
    EXPECT_EQ(again.phaseInfos->phase, wire::ClientMatchPhase::ORDERS);
    hostMatch->expectGame<wire::OpponentReconnectedMessage>();

    hostMatch->game(wire::OrdersMessage{{}, again.teamState->turn, true}); // the host concedes a touchdown
    // The guest answers too, although the host has conceded: the scenario is awaited after both
    // sides have sent their orders.
    resumed->game(wire::OrdersMessage{{}, again.teamState->turn, std::nullopt});
    auto scenario = watching->expectGame<wire::ResolutionScenarioMessage>();
    // A conceded touchdown is the whole of the turn's scenario: no other interaction takes place
    // beside it.
    ASSERT_EQ(scenario.interaction.size(), 1u);
    EXPECT_EQ(scenario.interaction[0].interactionDetails->type, wire::InteractionType::CONCEDED_TOUCHDOWN);
    // Leaving is announced to the players, just as the spectator's arrival was.
    watching->game(wire::StopSpectatingMessage{});
    EXPECT_EQ(hostMatch->expectGame<wire::MatchSpectatorPartNotificationMessage>().nickname, "Gwen");
}

TEST(Chat, ChannelsWhispersRateLimitAndModeration) {
    Options options = Running::defaults();
    options.moderators.insert("Mod");
    Running standin(options);
    // Owns both connections of a player, since moderation goes through the lobby while messages
    // and mutes show on the chat. Dropping one of them would sign the player off there.
    struct Player {
        std::unique_ptr<Client> lobby, chat;
    };
    // Signs a new account in on both ports and joins the English general channel. One name serves
    // as login and nickname, so the names used must pass the nickname rules.
    auto join = [&](const std::string& name) {
        Player p{std::make_unique<Client>(standin.lobby()), nullptr};
        p.lobby->expectGame<wire::LoginChallengeMessage>();
        p.lobby->services(wire::LoginRequestMessage{name, ANSWER});
        p.lobby->expectGame<wire::ChooseNicknameRequestMessage>();
        p.lobby->services(wire::NicknameSelectionMessage{name});
        auto referral = p.lobby->expectGame<wire::LoginReferralMessage>();
        p.chat = std::make_unique<Client>(standin.chat());
        p.chat->chat(wire::chat::NexplayWrapperMessage{
            wire::wrap<wire::NexplayMessage>(wire::ReferredSlaveLoginMessage{referral.token})});
        auto channels = p.chat->expectChat<wire::chat::ChannelAvailableNotificationMessage>();
        EXPECT_FALSE(channels.options.empty());
        p.chat->chat(wire::chat::JoinChannelRequestMessage{
            {wire::chat::ClientChannelIdentification{wire::chat::ChannelType::GENERAL, std::string("en")}}});
        return p;
    };
    // The initialisers run from left to right, so all three have asked to join before the first
    // line is sent.
    Player ann = join("Ann"), ben = join("Ben"), mod = join("Mod");
    wire::chat::SendMessageToChannelRequestMessage line{
        wire::chat::ClientChannelIdentification{wire::chat::ChannelType::GENERAL, std::string("en")},
        std::string("hello")};
    ann.chat->chat(line);
    EXPECT_EQ(ann.chat->expectChat<wire::chat::ReceiveFromChannelMessage>().fromNickname, "Ann"); // echo
    EXPECT_EQ(ben.chat->expectChat<wire::chat::ReceiveFromChannelMessage>().message, "hello");
    // Sent at once after the first line was received, so it falls within the waiting time between
    // two lines.
    ann.chat->chat(line);
    EXPECT_EQ(ann.chat->expectChat<wire::chat::ChatErrorMessage>().error, 1); // too soon after the last

    // The whisper follows the refused line without a pause and still arrives.
    ann.chat->chat(wire::chat::SendMessageToClientRequestMessage{std::string("Ben"), std::string("psst")});
    auto whisper = ben.chat->expectChat<wire::chat::ReceiveFromClientMessage>();
    EXPECT_EQ(whisper.fromNickname, "Ann");
    EXPECT_EQ(whisper.message, "psst");

    // A player without rights cannot mute; a moderator can.
    ben.lobby->game(wire::ModerationRequestMessage{std::string("Ann"), wire::ModerationType::MUTE, 30});
    // The request without rights brings no answer to wait for. The ping comes after it on the same
    // connection, so its result shows that the request was passed over and the connection still
    // works.
    ben.lobby->game(wire::PingRequestMessage{1.5});
    EXPECT_EQ(ben.lobby->expectGame<wire::PingResultMessage>().timestamp, 1.5);
    mod.lobby->game(wire::ModerationRequestMessage{std::string("Ann"), wire::ModerationType::MUTE, 30});
    auto result = mod.lobby->expectGame<wire::ModerationResultMessage>();
    EXPECT_EQ(result.resultType, wire::ModerationResultMessage::ResultType::OK);
    EXPECT_TRUE(result.penaltyEndTime.has_value());
    // The mute was given over the lobby and takes effect on the chat connection that is already
    // open. It covers whispers, not just channel lines.
    ann.chat->chat(wire::chat::SendMessageToClientRequestMessage{std::string("Ben"), std::string("again")});
    EXPECT_GT(ann.chat->expectChat<wire::chat::ClientIsMuteMessage>().endDate, 0);
    // Only an administrator may kick.
    mod.lobby->game(wire::ModerationRequestMessage{std::string("Ann"), wire::ModerationType::KICK, 0});
    // The same method as above: the answered ping shows that the refused kick did not end the
    // moderator's connection.
    mod.lobby->game(wire::PingRequestMessage{2});
    EXPECT_EQ(mod.lobby->expectGame<wire::PingResultMessage>().timestamp, 2);
}

// Follows the language option from the command line to the account and to the chat, where it
// decides which general channel the player is in without having joined it.
TEST(Chat, AnAccountPlaysInTheLanguageTheStandinIsGivenAndIsInItsGeneralChannelAtOnce) {
    EXPECT_EQ(parseOptions({}).lang, "en");
    // An unknown language is refused when the options are read and not replaced by the default.
    EXPECT_THROW(parseOptions({"--lang", "it"}), std::invalid_argument);
    Options options = Running::defaults();
    // Capitals are accepted and turned into the lower-case code that the account shows below. Only
    // the language is taken from the parsed options; the rest stays as the tests need it.
    options.lang = parseOptions({"--lang", "DE"}).lang;
    Running standin(options);
    Client lobby(standin.lobby());
    lobby.expectGame<wire::LoginChallengeMessage>();
    lobby.services(wire::LoginRequestMessage{std::string("hanna"), ANSWER});
    lobby.expectGame<wire::ChooseNicknameRequestMessage>();
    lobby.services(wire::NicknameSelectionMessage{std::string("Hanna")});
    EXPECT_EQ(lobby.expectGame<wire::AccountInformationMessage>().lang, "de");
    auto referral = lobby.expectGame<wire::LoginReferralMessage>();
    Client chat(standin.chat());
    chat.chat(wire::chat::NexplayWrapperMessage{
        wire::wrap<wire::NexplayMessage>(wire::ReferredSlaveLoginMessage{referral.token})});
    // The German channel is the server's to manage, the others the player's to join.
    std::map<std::string, bool> joinedByTheClient;
    for (const auto& option : chat.expectChat<wire::chat::ChannelAvailableNotificationMessage>().options)
        if (option.channelType == wire::chat::ChannelType::GENERAL)
            joinedByTheClient[option.lang.value_or("")] = option.subscriptionManagedByClient;
    EXPECT_EQ(joinedByTheClient,
              (std::map<std::string, bool>{{"de", false}, {"en", true}, {"es", true}, {"fr", true}}));
    const auto say = [&](const char* lang) {
        chat.chat(wire::chat::SendMessageToChannelRequestMessage{
            wire::chat::ClientChannelIdentification{wire::chat::ChannelType::GENERAL, std::string(lang)},
            std::string("Hallo")});
    };
    say("en");
    // Being offered a channel is not being in it: the player may join "en" but has not, so the
    // line is refused.
    EXPECT_EQ(chat.expectChat<wire::chat::ChatErrorMessage>().error, 2); // not joined
    say("de");
    // No join request was sent for "de", yet the line goes through and comes back to its sender.
    EXPECT_EQ(chat.expectChat<wire::chat::ReceiveFromChannelMessage>().fromChannel->lang, "de");
}

namespace {
/// A page of the stand-in's social port: served, in the language `lang`, and holding `words`.
void expectPageIn(Running& standin, const std::string& target, const char* lang, const char* words) {
    // The social port speaks HTTP and not frames, so the request is sent raw and the answer is
    // read to its end. A new connection is made for each page.
    Client page(standin.social());
    page.raw("GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    const std::string answer = page.rest();
    // rfind with position 0 can match at the very start only, so this checks that the answer
    // begins with the status line.
    EXPECT_EQ(answer.rfind("HTTP/1.1 200", 0), 0u) << answer;
    // The closing bracket belongs to the search text, so the language code must match as a whole.
    EXPECT_NE(answer.find(std::string("<html lang=") + lang + ">"), std::string::npos) << answer;
    EXPECT_NE(answer.find(words), std::string::npos) << answer;
}
} // namespace

TEST(Lobby, TheAccountCreationPageSaysThatSigningInMakesTheAccountInTheAddressesLanguage) {
    Options options = Running::defaults();
    options.social = brellum::standin::server::SocialOptions{};
    Running standin(options);
    // The language asked for, the one served, and words that the page must hold. The last row asks
    // for none and gets English.
    const struct {
        const char *lang, *served, *words;
    } languages[] = {{"fr", "fr", "première connexion"},
                     {"de", "de", "ersten Anmeldung"},
                     {"es", "es", "por primera vez"},
                     {"en", "en", "first sign-in"},
                     {"", "en", "first sign-in"}};
    for (const auto& l : languages)
        expectPageIn(standin, std::string("/account?lang=") + l.lang, l.served, l.words);
}

TEST(Lobby, TheSocialSignInPageSpeaksTheLanguageOfTheLocaleTheGamePasses) {
    Options options = Running::defaults();
    options.social = brellum::standin::server::SocialOptions{};
    Running standin(options);
    // The game passes a locale and not a bare language: "de_DE" is served as "de". "pt_BR" has no
    // page of its own and falls back to English.
    const struct {
        const char *locale, *served, *words;
    } locales[] = {{"de_DE", "de", "Anmelden als"},
                   {"fr_FR", "fr", "Se connecter en tant que"},
                   {"es_ES", "es", "Iniciar sesión como"},
                   {"en_GB", "en", "Sign in as"},
                   {"pt_BR", "en", "Sign in as"}};
    for (const auto& l : locales)
        expectPageIn(
            standin,
            std::string("/dialog/oauth?client_id=brellum&redirect_uri=http%3A%2F%2F127.0.0.1%3A5000%2F"
                        "&scope=publish_stream&state=s&locale=") +
                l.locale,
            l.served, l.words);
}

TEST(Standin, PhaseTimesFollowTheClientsShippedChronoSettings) {
    std::ifstream file(BRELLUM_SOURCE_DIR "/resources/config.json");
    const auto chrono = nlohmann::json::parse(file).at("chrono");
    const Options defaults = parseOptions({});
    // The settings file holds its durations as text, so the numbers are turned into text for the
    // comparison. A default changed on one side alone fails here.
    EXPECT_EQ(std::to_string(defaults.placementSeconds), chrono.at("placementDuration"));
    EXPECT_EQ(std::to_string(defaults.firstTurnSeconds), chrono.at("firstTurnDuration"));
    EXPECT_EQ(std::to_string(defaults.turnSeconds), chrono.at("turnDuration"));
    const Options quick = parseOptions({"--phase-seconds", "5"});
    // One option sets all three phases: 5 + 5 + 5 = 15.
    EXPECT_EQ(quick.placementSeconds + quick.firstTurnSeconds + quick.turnSeconds, 15);
}

TEST(Standin, APortInUseIsReportedInOneLine) {
    Running first;
    Loop loop;
    Options options = Running::defaults();
    options.lobbyPort = first.lobby();
    try {
        // The port is taken in the constructor, so the error comes from here, before the loop has
        // been run.
        Standin second(loop, options);
        FAIL() << "a second stand-in took the same port";
    } catch (const PortInUse& e) {
        // The message must name the port, so that the user knows which one to free, and stay on a
        // single line.
        EXPECT_NE(std::string(e.what()).find(std::to_string(first.lobby())), std::string::npos);
        EXPECT_EQ(std::string(e.what()).find('\n'), std::string::npos);
    }
}

TEST(Recording, RecordedMatchesAreFramesOfTheMatchConnection) {
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "standin-recorded";
    // Clears what a broken-off run may have left, since the fatal assertions below return before
    // the clean-up at the end.
    std::filesystem::remove_all(folder);
    std::vector<std::filesystem::path> files = dumpMatches(2, folder);
    ASSERT_EQ(files.size(), 2u);
    std::ifstream in(files[0], std::ios::binary);
    // The extra parentheses around the first iterator keep the compiler from reading this line as
    // a function declaration.
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<wire::BrellumMessage> messages;
    // Goes on while a whole four-byte length is left. The position moves by header and body
    // together, so a wrong length shows up as a wrong count or as messages that do not decode.
    for (std::size_t at = 0; at + 4 <= bytes.size();) {
        // Read as unsigned, because a plain char of 0x80 or more could be negative and spoil the
        // sum.
        auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + at);
        std::uint32_t n =
            (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
        messages.push_back(wire::decode<wire::BrellumMessage>(std::string_view(bytes).substr(at + 4, n)));
        at += 4 + n;
    }
    // Plays the match again in memory to compare it with the first file. This works only as long
    // as playMatch gives the same match for the same argument.
    referee::PlayedMatch match = referee::playMatch(1);
    // Two messages open the recording and each turn adds two. With three turns that makes eight:
    // scenarios at 2, 4 and 6, and the end of the match at 7 in the second place of the last turn.
    ASSERT_EQ(messages.size(), 2 + 2 * match.turns.size());
    EXPECT_EQ(messages.front().type, Type::MATCH_INFORMATION);
    // A recording belongs to neither player, so it has no side, just as a spectator's information
    // has none.
    EXPECT_FALSE(messages.front().matchInformation->side.has_value());
    EXPECT_EQ(messages[1].type, Type::FIELD_STATE);
    EXPECT_TRUE(messages[1].fieldState->teamState.has_value());
    EXPECT_EQ(messages[2].type, Type::RESOLUTION_SCENARIO);
    EXPECT_EQ(messages.back().type, Type::MATCH_END);
    for (std::size_t t = 0; t < match.turns.size(); ++t)
        EXPECT_EQ(messages[2 + 2 * t].resolutionScenario->turn, match.turns[t].scenario.turn);
    std::filesystem::remove_all(folder);
}

namespace {

// Builds a change whose look is that of ready club 2, so that callers alter only what they test.
// The values are given by position and must follow the order of the message's fields.
wire::ClubAppearanceChangeMessage lookChange(std::string name) {
    const wire::PredefinedClubSelectionMessage s = clubSelection(2, "");
    return wire::ClubAppearanceChangeMessage{std::move(name),   s.paletteId,   s.firstColorIsDark,
                                             s.firstColor,      s.secondColor, s.patternColor,
                                             s.sigilBackground, s.sigilCharge};
}

wire::CustomisationSessionRequestMessage sessionRequest(wire::CustomisationType type,
                                                        std::optional<std::int64_t> brellumerId = {}) {
    return wire::CustomisationSessionRequestMessage{type, brellumerId};
}

} // namespace

// Walks one club through its sessions while counting credits. A session has to be opened before a
// change; it ends with an accepted change, a cancel or a look that is not offered, while a bad
// name or an unchanged club leaves it open.
TEST(Lobby, ACustomisationSessionChangesTheClubsLookOnceForOneCredit) {
    using C = wire::CustomisationType;
    using E = wire::CustomisationError;
    Running standin;
    Client lobby(standin.lobby());
    signIn(lobby, "fay", "Fay");

    // No session has been opened yet, so even a valid change is refused.
    lobby.game(lookChange("Les Cimes"));
    EXPECT_EQ(lobby.expectGame<wire::CustomisationRefusedMessage>().reason, E::NO_CUSTOMISATION_SESSION);
    // These fail for the request itself: types that cannot be asked for here, a character session
    // without an id or with id 1, and a club session that names a character. None of them may
    // leave a session open, or the proper request below would be rejected.
    for (const auto& bad :
         {sessionRequest(C::CLUB_REBUILD), sessionRequest(static_cast<C>(9)),
          sessionRequest(C::BRELLUMER_APPEARANCE), sessionRequest(C::BRELLUMER_ATTRIBUTES, 1),
          sessionRequest(C::CLUB_APPEARANCE, 1)}) {
        lobby.game(bad);
        EXPECT_EQ(lobby.expectGame<wire::CustomisationSessionRejectedMessage>().reason,
                  E::WRONG_CUSTOMISATION_TYPE);
    }

    lobby.game(sessionRequest(C::CLUB_APPEARANCE));
    auto accepted = lobby.expectGame<wire::CustomisationSessionAcceptedMessage>();
    EXPECT_EQ(accepted.customisationType, C::CLUB_APPEARANCE);
    EXPECT_FALSE(accepted.brellumerId);
    // One session at a time, even when the second request is the same as the first.
    lobby.game(sessionRequest(C::CLUB_APPEARANCE));
    EXPECT_EQ(lobby.expectGame<wire::CustomisationSessionRejectedMessage>().reason,
              E::ALREADY_IN_CUSTOMISATION_SESSION);

    // Refusals that let the player correct the change keep the session.
    lobby.game(lookChange(" Jo3l#3 "));
    auto badName = lobby.expectGame<wire::CustomisationRefusedMessage>();
    EXPECT_EQ(badName.reason, E::INVALID_CLUB_NAME);
    // The name comes back as it was typed, with its outer spaces, so the editor can show it again.
    // The spaces are not among the offending characters.
    EXPECT_EQ(badName.invalidName, " Jo3l#3 ");
    ASSERT_EQ(badName.clubNameError.size(), 1u);
    EXPECT_EQ(badName.clubNameError[0].offendingText, "3#");
    // The club already has this name and the look of lookChange, so there is nothing to change.
    // The session stays open and the next change uses it.
    lobby.game(lookChange("Fay Club"));
    EXPECT_EQ(lobby.expectGame<wire::CustomisationRefusedMessage>().reason, E::NO_CHANGES);

    auto change = lookChange("  Les Cimes ");
    change.firstColorIsDark = false;
    change.firstColor = wire::ColorData{0xF2, 0xC2, 0x30};
    change.secondColor = wire::ColorData{0xB2, 0x2A, 0x2A};
    lobby.game(change);
    lobby.expectGame<wire::CustomisationAcceptedMessage>();
    // One credit is taken for the accepted change and two are left; the refusals before it cost
    // nothing.
    EXPECT_EQ(lobby.expectGame<wire::CreditInfoMessage>().clubAppearanceChangeCredit, 2u);
    auto club = lobby.expectGame<wire::ClubInformationMessage>();
    EXPECT_EQ(club.clubName, "Les Cimes");
    EXPECT_EQ(club.firstColor, (wire::ColorData{0xF2, 0xC2, 0x30}));
    EXPECT_EQ(club.brellumer.size(), 10u);
    // The accepted change has closed the session, so another name needs a new one.
    lobby.game(lookChange("Les Monts"));
    EXPECT_EQ(lobby.expectGame<wire::CustomisationRefusedMessage>().reason, E::NO_CUSTOMISATION_SESSION);

    // A look the catalogue does not offer ends the session; so does a locked sigil part.
    for (int locked = 0; locked < 2; ++locked) {
        lobby.game(sessionRequest(C::CLUB_APPEARANCE));
        lobby.expectGame<wire::CustomisationSessionAcceptedMessage>();
        auto offered = lookChange("Les Monts");
        if (locked)
            offered.blazonCharge = static_cast<wire::SigilCharge>(27);
        else
            offered.patternColor = wire::ColorData{1, 2, 3};
        lobby.game(offered);
        EXPECT_EQ(lobby.expectGame<wire::CustomisationRefusedMessage>().reason,
                  locked ? E::LOCKED_PREMIUM_ITEM : E::INVALID_PALETTE_COLOR);
        lobby.game(wire::CancelCustomisationSessionMessage{});
        lobby.game(lookChange("Les Monts"));
        EXPECT_EQ(lobby.expectGame<wire::CustomisationRefusedMessage>().reason, E::NO_CUSTOMISATION_SESSION);
    }

    // A cancelled session costs nothing; the credits run out after two more changes.
    lobby.game(sessionRequest(C::CLUB_APPEARANCE));
    lobby.expectGame<wire::CustomisationSessionAcceptedMessage>();
    lobby.game(wire::CancelCustomisationSessionMessage{});
    // The two credits left go from 2 to 1 to 0. Each pass reads the new club information before it
    // asks for the next session.
    for (const char* name : {"Les Monts", "Les Cols"}) {
        lobby.game(sessionRequest(C::CLUB_APPEARANCE));
        lobby.expectGame<wire::CustomisationSessionAcceptedMessage>();
        lobby.game(lookChange(name));
        lobby.expectGame<wire::CustomisationAcceptedMessage>();
        lobby.expectGame<wire::ClubInformationMessage>();
    }
    lobby.game(sessionRequest(C::CLUB_APPEARANCE));
    // The lack of credits is found when the session is asked for, not when the change is sent.
    EXPECT_EQ(lobby.expectGame<wire::CustomisationSessionRejectedMessage>().reason, E::NOT_ENOUGH_CREDITS);
    // The refresh first answers with the credits and then with the message that closes it, so the
    // two are read in this order.
    lobby.game(wire::UpdatePremiumContentMessage{});
    EXPECT_EQ(lobby.expectGame<wire::CreditInfoMessage>().clubAppearanceChangeCredit, 0u);
    lobby.expectGame<wire::PremiumContentUpdatedMessage>();
}

namespace {

/// A character's change as the editor sends it, from what the club information shows of it.
wire::BrellumerAttributesChangeMessage characterChange(const wire::BrellumerData& b, std::string name,
                                                       int brellumerClass, int unique = 0) {
    wire::BrellumerAppearance a;
    a.name = std::move(name);
    // The two exclude each other: a change that names a unique character must leave the gender
    // out.
    if (unique != 0)
        a.uniqueCharacter = unique;
    else
        a.gender = b.gender;
    // A class has the palette of its own number, a unique character the one at 100 above its id:
    // 202 uses palette 302.
    a.paletteId = unique != 0 ? 100 + unique : brellumerClass;
    // A unique character has its own palette, so the old colours would not fit and fixed ones are
    // sent in their place.
    a.hairColor = unique != 0 ? wire::ColorData{0xC0, 0xC0, 0xC0} : *b.hairColor;
    a.eyeColor = unique != 0 ? wire::ColorData{0xD4, 0xA0, 0x17} : *b.eyeColor;
    a.skinColor = unique != 0 ? wire::ColorData{0xF1, 0xD3, 0xB3} : *b.skinColor;
    return {b.id, static_cast<wire::BrellumerClass>(brellumerClass), a};
}

// Leaves the class out, since a look session may not change it; id and appearance stay the same.
wire::BrellumerAppearanceChangeMessage lookOnly(const wire::BrellumerAttributesChangeMessage& c) {
    return {c.id, c.appearance};
}

} // namespace

// Looks at the number of unique characters in a class and at their palettes, on a new account that
// has not chosen its club yet.
TEST(Lobby, TheCatalogueOffersAtMostThreeUniqueCharactersOfAClassEachWithItsPalette) {
    Running standin;
    Client lobby(standin.lobby());
    lobby.expectGame<wire::LoginChallengeMessage>();
    lobby.services(wire::LoginRequestMessage{"ula", ANSWER});
    lobby.expectGame<wire::ChooseNicknameRequestMessage>();
    lobby.services(wire::NicknameSelectionMessage{"Ula"});
    const auto list = lobby.expectGame<wire::PremiumAssetListMessage>();
    std::map<int, int> perClass;
    std::set<int> uniques, defaults;
    for (const auto& item : list.contentData) {
        if (const auto& u = item.description->uniqueCharacter) {
            ++perClass[static_cast<int>(u->brellumerClass)];
            uniques.insert(u->uniqueCharacter);
        }
        // The palette must be there before its default is looked at; most of the work is left to
        // the comparison of the two sets below.
        if (const auto& p = item.description->brellumerPalette; p && p->defaultForCharacter)
            defaults.insert(*p->defaultForCharacter);
    }
    ASSERT_FALSE(uniques.empty());
    for (const auto& [c, count] : perClass)
        EXPECT_LE(count, 3) << "class " << c;
    EXPECT_EQ(uniques, defaults);
}

TEST(Lobby, ACharacterSessionChangesOneCharacterByTheLobbysOwnRules) {
    using C = wire::CustomisationType;
    using E = wire::CustomisationError;
    Running standin;
    Client lobby(standin.lobby());
    wire::ClubInformationMessage club;
    // signIn also fills in the club. It is kept as it was at the start, and members refers into
    // it, so the ids stay usable after the changes.
    signIn(lobby, "gus", "Gus", ANSWER, &club);
    // The ready club holds three blockers (its first three) and a dodger fourth.
    const auto& members = club.brellumer;
    ASSERT_EQ(members.size(), 10u);
    // Opens a session and checks that it is for the character asked for. It must be called again
    // after each refusal that ends the session.
    const auto open = [&](C type, std::int64_t id) {
        lobby.game(sessionRequest(type, id));
        auto accepted = lobby.expectGame<wire::CustomisationSessionAcceptedMessage>();
        EXPECT_EQ(accepted.brellumerId, id);
    };
    const auto refusedFor = [&](const auto& change) {
        lobby.game(change);
        return lobby.expectGame<wire::CustomisationRefusedMessage>();
    };

    // A look session: the gender may change, the class may not.
    open(C::BRELLUMER_APPEARANCE, *members[3].id);
    auto look = characterChange(members[3], "Nyxa", static_cast<int>(members[3].brellumerClass));
    // Class 6 in a message that can carry a class: a look session does not take it, and the
    // session is ended. That is why the next line opens a new one.
    lobby.game(characterChange(members[3], "Nyxa", 6));
    EXPECT_EQ(lobby.expectGame<wire::CustomisationRefusedMessage>().reason, E::WRONG_CUSTOMISATION_TYPE);
    open(C::BRELLUMER_APPEARANCE, *members[3].id);
    // The change is of the right kind but names a character other than the one the session was
    // opened for.
    auto otherCharacter = lookOnly(characterChange(members[4], "Nyxa", 1));
    EXPECT_EQ(refusedFor(otherCharacter).reason, E::WRONG_CUSTOMISATION_TYPE);
    open(C::BRELLUMER_APPEARANCE, *members[3].id);
    look.appearance->gender = wire::Gender::FEMALE;
    lobby.game(lookOnly(look));
    lobby.expectGame<wire::CustomisationAcceptedMessage>();
    // One credit of this kind is spent and four are left; the two refused sessions before it were
    // free.
    EXPECT_EQ(lobby.expectGame<wire::CreditInfoMessage>().brellumerAppearanceChangeCredit, 4u);
    auto after = lobby.expectGame<wire::ClubInformationMessage>();
    EXPECT_EQ(after.brellumer[3].name, "Nyxa");
    EXPECT_EQ(after.brellumer[3].gender, wire::Gender::FEMALE);

    // An attributes session: the refusals the player may correct keep it open.
    open(C::BRELLUMER_ATTRIBUTES, *members[3].id);
    // The character is a dodger and class 6 a blocker, so the change would give the club a fourth
    // blocker beside its first three.
    auto fourthBlocker = characterChange(after.brellumer[3], "Nyxa", 6);
    EXPECT_EQ(refusedFor(fourthBlocker).reason, E::INVALID_ROLE_COUNTS);
    // The spaces around the other character's name are removed before names are compared, so this
    // counts as the same name.
    auto taken = refusedFor(characterChange(after.brellumer[3], " " + *members[0].name + " ", 12));
    EXPECT_EQ(taken.reason, E::INVALID_BRELLUMER_NAME);
    ASSERT_EQ(taken.clubNameError.size(), 1u);
    EXPECT_EQ(taken.clubNameError[0].type, wire::NameErrorItem::Type::TWO_BRELLUMERS_WITH_SAME_NAME);
    // A digit is not allowed in a character's name either. No session was opened since the first
    // of these three refusals, which shows that they keep it open.
    EXPECT_EQ(refusedFor(characterChange(after.brellumer[3], "N4x", 12)).reason, E::INVALID_BRELLUMER_NAME);
    // A unique character of another class, a locked one or a colour outside the palette ends it.
    struct Ending {
        wire::BrellumerAttributesChangeMessage change;
        E reason;
    };
    auto outside = characterChange(after.brellumer[3], "Nyxa", 12);
    outside.appearance->hairColor = wire::ColorData{1, 2, 3};
    // characterChange leaves the gender out for a unique character, so it is put back by hand to
    // break that rule.
    auto both = characterChange(after.brellumer[3], "Nyxa", 12, 202);
    both.appearance->gender = wire::Gender::MALE;
    for (const Ending& e :
         {Ending{outside, E::INVALID_PALETTE_COLOR},
          Ending{characterChange(after.brellumer[3], "Nyxa", 6, 202), E::UNSPECIFIED_ERROR},
          Ending{characterChange(after.brellumer[3], "Nyxa", 6, 205), E::LOCKED_PREMIUM_ITEM},
          Ending{both, E::UNIQUE_CHARACTER_AND_GENDER}}) {
        // The same change is sent twice: the first refusal gives the reason, the second proves
        // that the session is gone. A new session is opened for the next pass, and the one left
        // after the last pass is cancelled below.
        EXPECT_EQ(refusedFor(e.change).reason, e.reason);
        EXPECT_EQ(refusedFor(e.change).reason, E::NO_CUSTOMISATION_SESSION);
        open(C::BRELLUMER_ATTRIBUTES, *members[3].id);
    }
    // Unique character 202 (class 12, a dodger, female) in the place of a dodger.
    lobby.game(wire::CancelCustomisationSessionMessage{});
    // Class 5 is a dodger's class like 12, so the change keeps the club's role counts valid.
    ASSERT_EQ(members[4].brellumerClass, static_cast<wire::BrellumerClass>(5));
    open(C::BRELLUMER_ATTRIBUTES, *members[4].id);
    lobby.game(characterChange(members[4], "Vela", 12, 202));
    lobby.expectGame<wire::CustomisationAcceptedMessage>();
    // Four are left after one change, although many sessions of this kind were opened: a refused
    // or cancelled one costs nothing.
    EXPECT_EQ(lobby.expectGame<wire::CreditInfoMessage>().brellumerAttributesChangeCredit, 4u);
    auto hero = lobby.expectGame<wire::ClubInformationMessage>().brellumer[4];
    EXPECT_EQ(hero.brellumerClass, static_cast<wire::BrellumerClass>(12));
    EXPECT_EQ(hero.uniqueCharacter, 202);
    // The change carried no gender, so this one comes from the unique character itself.
    EXPECT_EQ(hero.gender, wire::Gender::FEMALE);
    EXPECT_EQ(hero.paletteId, 302);
    // No other character may be the same unique character.
    open(C::BRELLUMER_ATTRIBUTES, *members[5].id);
    // Character 202 is already in the club, at the place changed just before.
    EXPECT_EQ(refusedFor(characterChange(members[5], "Vala", 12, 202)).reason, E::DUPLICATED_UNIQUE_SKIN);
}

namespace {

// Gives each member of the club a new name and class by its place. The names are ten, so the club
// may have no more members than that, and the list of classes must be at least as long as the
// club.
wire::FullTeamChange wholeTeam(const wire::ClubInformationMessage& club, const std::vector<int>& classes) {
    wire::FullTeamChange team;
    team.clubAppearanceChange = lookChange("Les Neuves");
    static const char* names[] = {"Abel",  "Bruna", "Cyra", "Dario", "Elsa",
                                  "Fabio", "Gaia",  "Hugo", "Iris",  "Jonas"};
    for (std::size_t i = 0; i < club.brellumer.size(); ++i)
        team.brellumerAttributesChange.push_back(characterChange(club.brellumer[i], names[i], classes[i]));
    return team;
}

} // namespace

// First the rebuild of a club marked invalid, which needs no session and no credit, then a full
// team session on the same club, which needs both.
TEST(Lobby, AWholeTeamIsChangedAtOnceAndAnInvalidClubIsRebuiltWithoutACredit) {
    using C = wire::CustomisationType;
    using E = wire::CustomisationError;
    auto options = Running::defaults();
    // Clubs are marked by the nickname of their owner, before the account is made.
    options.invalidClubs = {"Ivo"};
    Running standin(options);
    Client lobby(standin.lobby());
    wire::ClubInformationMessage club;
    signIn(lobby, "ivo", "Ivo", ANSWER, &club);
    EXPECT_EQ(club.isInvalidClub, true);
    // The lists differ in the fourth place alone: 8 instead of 1 makes one blocker too many.
    const std::vector<int> fine = {2, 4, 6, 1, 3, 5, 7, 9, 10, 11},
                           fourBlockers = {2, 4, 6, 8, 3, 5, 7, 9, 10, 11};

    // Only the rebuild is open to an invalid club; its refusals never end it.
    lobby.game(wire::ForcedFullTeamChangeMessage{wholeTeam(club, fourBlockers)});
    EXPECT_EQ(lobby.expectGame<wire::CustomisationRefusedMessage>().reason, E::INVALID_ROLE_COUNTS);
    auto repeated = wholeTeam(club, fine);
    // Differs from the first name, "Abel", by its capital only, so names must be compared without
    // regard to case.
    repeated.brellumerAttributesChange[1].appearance->name = "abel";
    lobby.game(wire::ForcedFullTeamChangeMessage{repeated});
    EXPECT_EQ(lobby.expectGame<wire::CustomisationRefusedMessage>().reason, E::INVALID_BRELLUMER_NAME);
    auto reordered = wholeTeam(club, fine);
    // Swaps the first and the last entry. Each change is matched to its character by id, so the
    // order in which they arrive must not matter.
    std::swap(reordered.brellumerAttributesChange[0], reordered.brellumerAttributesChange[9]);
    lobby.game(wire::ForcedFullTeamChangeMessage{reordered});
    lobby.expectGame<wire::CustomisationAcceptedMessage>();
    // The credit for a full team change is still there after the rebuild; the session at the end
    // of the test spends it.
    EXPECT_EQ(lobby.expectGame<wire::CreditInfoMessage>().fullTeamChangeCredit, 1u);
    auto rebuilt = lobby.expectGame<wire::ClubInformationMessage>();
    EXPECT_FALSE(rebuilt.isInvalidClub.value_or(false));
    EXPECT_EQ(rebuilt.clubName, "Les Neuves");
    // The club keeps its order of places.
    EXPECT_EQ(rebuilt.brellumer[0].id, club.brellumer[0].id);
    // Place 0 was sent last, yet it has the name made for it.
    EXPECT_EQ(rebuilt.brellumer[0].name, "Abel");
    EXPECT_EQ(rebuilt.brellumer[9].brellumerClass, static_cast<wire::BrellumerClass>(11));
    // The club is valid now, so the rebuild is closed and the same message counts as a change
    // without a session.
    lobby.game(wire::ForcedFullTeamChangeMessage{wholeTeam(rebuilt, fine)});
    EXPECT_EQ(lobby.expectGame<wire::CustomisationRefusedMessage>().reason, E::NO_CUSTOMISATION_SESSION);

    // A full team session spends its credit.
    lobby.game(sessionRequest(C::FULL_TEAM));
    lobby.expectGame<wire::CustomisationSessionAcceptedMessage>();
    auto team = wholeTeam(rebuilt, fine);
    // A full team change needs an entry for each member. With nine of ten it is refused and the
    // session ends, so a new one is opened for the complete team.
    team.brellumerAttributesChange.pop_back();
    lobby.game(wire::FullTeamChangeMessage{team});
    EXPECT_EQ(lobby.expectGame<wire::CustomisationRefusedMessage>().reason, E::UNSPECIFIED_ERROR);
    lobby.game(sessionRequest(C::FULL_TEAM));
    lobby.expectGame<wire::CustomisationSessionAcceptedMessage>();
    // Names, classes and look are those that the rebuild has given the club already. The change is
    // accepted and paid for all the same, unlike an unchanged club look.
    lobby.game(wire::FullTeamChangeMessage{wholeTeam(rebuilt, fine)});
    lobby.expectGame<wire::CustomisationAcceptedMessage>();
    EXPECT_EQ(lobby.expectGame<wire::CreditInfoMessage>().fullTeamChangeCredit, 0u);
}

TEST(Lobby, TheStorePageGivesACreditThatTheNextRefreshShows) {
    Options options = Running::defaults();
    options.social = brellum::standin::server::SocialOptions{};
    Running standin(options);
    Client lobby(standin.lobby());
    signIn(lobby, "gil", "Gil");
    // Opens a connection for each request and reads the answer to its end.
    const auto http = [&](const std::string& request) {
        Client page(standin.social());
        page.raw(request);
        return page.rest();
    };
    const std::string item = http("GET /store/item/2324 HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    EXPECT_EQ(item.rfind("HTTP/1.1 200", 0), 0u) << item;
    // The item number from the address must already stand in the form.
    EXPECT_NE(item.find("value='2324' autofocus"), std::string::npos) << item;
    const auto buy = [&](const std::string& body) {
        return http("POST /store/buy HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: "
                    "application/x-www-form-urlencoded\r\nContent-Length: " +
                    std::to_string(body.size()) + "\r\n\r\n" + body);
    };
    // Three purchases that must give nothing: an unknown player, an item that is not for sale, and
    // a name that decodes to markup and belongs to nobody.
    EXPECT_NE(buy("nickname=Nobody&item=2324").find("No player of that name."), std::string::npos);
    EXPECT_NE(buy("nickname=Gil&item=100").find("not sold here"), std::string::npos);
    EXPECT_NE(buy("nickname=%3Cb%3E&item=2324").find("No player"), std::string::npos);

    // The page speaks the language that the address carries, and its form keeps it; any other is
    // English.
    const struct {
        const char *lang, *served, *heading, *done;
    } languages[] = {{"fr", "fr", "Boutique Brellum", "C'est fait"},
                     {"de", "de", "Brellum-Shop", "Erledigt"},
                     {"es", "es", "Tienda de Brellum", "Hecho"},
                     {"xx", "en", "Brellum store", "Done"}};
    // Each pass reads the page in one language and then buys an item with it, so this loop makes
    // four purchases.
    for (const auto& l : languages) {
        const std::string page =
            http(std::string("GET /store/item/2324?lang=") + l.lang + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
        EXPECT_NE(page.find(std::string("<html lang=") + l.served + ">"), std::string::npos) << page;
        EXPECT_NE(page.find(l.heading), std::string::npos) << page;
        EXPECT_NE(page.find(std::string("name=lang value=") + l.served + ">"), std::string::npos) << page;
        EXPECT_NE(buy(std::string("nickname=Gil&item=2324&lang=") + l.lang).find(l.done), std::string::npos)
            << l.lang;
    }
    lobby.game(wire::UpdatePremiumContentMessage{});
    // The new account starts with three credits and the four purchases add one each: 3 + 4 = 7.
    // The lobby connection was open all the while and learns of them through the refresh.
    EXPECT_EQ(lobby.expectGame<wire::CreditInfoMessage>().clubAppearanceChangeCredit, 7u);
    lobby.expectGame<wire::PremiumContentUpdatedMessage>();
}
