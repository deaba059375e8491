// The codec against literal bytes: what it writes, what it refuses to read and what it keeps.

#include "protocol/bytes.h"
#include "protocol/codec.h"
#include "protocol/envelopes.h"

#include <gtest/gtest.h>

#include <functional>

namespace brellum::protocol {
namespace {

using testing::bytes;
using testing::hex;

// The case holds a function, not a record, so that one table can cover many record types.
// `expected` is hexadecimal text for `bytes`.
struct WriteCase {
    const char* what;
    std::function<std::string()> write;
    const char* expected;
};

class Writes : public ::testing::TestWithParam<WriteCase> {};

TEST_P(Writes, LiteralBytes) {
    // The expected text goes through `bytes` and back through `hex`, so its spacing and letter
    // case do not matter and a failure prints both sides in one form.
    EXPECT_EQ(hex(GetParam().write()), hex(bytes(GetParam().expected)));
}

// In the first case 9B 11 is 27 + 17 * 128 = 2203, the envelope's type. DA 89 01 is 17626, which
// is 2203 * 8 + 2: field 2203 with a length before its content. The envelope's type is thus also
// the number of the field that carries the sub-message, and the final 00 is its length.
INSTANTIATE_TEST_SUITE_P(
    Records, Writes,
    ::testing::Values(
        WriteCase{"an empty sub-message in its envelope",
                  [] { return encode(wrap<BrellumMessage>(IntroductionDoneMessage{})); },
                  "08 9B 11 DA 89 01 00"},
        WriteCase{"a challenge answer",
                  [] {
                      return encode(ChallengeAnswerMessage{5, ChallengeAnswer::ACCEPT});
                  },
                  "08 05 10 02"},
        WriteCase{"a challenge answer in its envelope",
                  [] {
                      // The same four bytes as the case before, now behind type 2103, the tag of
                      // field 2103 and the length 04.
                      return encode(wrap<BrellumMessage>(ChallengeAnswerMessage{5, ChallengeAnswer::ACCEPT}));
                  },
                  "08 B7 10 BA 83 01 04 08 05 10 02"},
        WriteCase{"repeated numbers unpacked",
                  [] {
                      // Each number gets its own tag 18. The packed form would have been 1A 03 01
                      // 02 04.
                      return encode(LeagueInformation{League::LEAGUE_THORNWOLD, {1, 2, 4}});
                  },
                  "08 02 18 01 18 02 18 04"},
        WriteCase{"required zeros", [] { return encode(CreditInfoMessage{}); }, "08 00 10 00 18 00 20 00"},
        WriteCase{"an empty list and a zero count", [] { return encode(PremiumAssetListMessage{}); },
                  "10 00"},
        WriteCase{"a double",
                  [] {
                      // The empty list leaves no trace, while the zero is written in full: tag 11,
                      // then eight bytes.
                      return encode(OutstandingTournamentsMessage{{}, 0.0});
                  },
                  "11 00 00 00 00 00 00 00 00"},
        WriteCase{
            "an absent optional id",
            [] {
                return encode(CustomisationSessionRequestMessage{CustomisationType::CLUB_APPEARANCE, {}});
            },
            "08 02"},
        WriteCase{
            "a present optional id",
            [] {
                return encode(CustomisationSessionRequestMessage{CustomisationType::BRELLUMER_APPEARANCE, 5});
            },
            "08 04 10 05"},
        WriteCase{"int32 -1 takes ten bytes",
                  [] {
                      // A negative int32 is widened to 64 bits before it is written. At seven bits
                      // a byte that takes nine FF and a last 01, while the two empty optional
                      // fields write nothing.
                      return encode(NameErrorItem{NameErrorItem::Type::INVALID_SIZE, {}, -1, {}});
                  },
                  "08 02 18 FF FF FF FF FF FF FF FF FF 01"},
        WriteCase{"sint32 -1, -2 and 1",
                  [] {
                      // Zigzag keeps small negative numbers short: -1 becomes 1, 1 becomes 2, -2
                      // becomes 3 and 0 stays 0.
                      return encode(GridCoordinates{-1, 1}) + encode(TestScore{-2, 0});
                  },
                  "08 01 10 02 08 03 10 00"},
        WriteCase{"an unsigned negative modifier and a zigzag one",
                  [] {
                      // The same -3 in two encodings. As a uint32 it is 4294967293 and takes five
                      // bytes, FD FF FF FF 0F; as a zigzag number it is 5 and takes one. The 7C
                      // between the records is the "|" added below.
                      ParticipantDetails p{7, InteractionRole::FIRST_FIGHTER, false};
                      p.fightBonusMalus = static_cast<std::uint32_t>(-3);
                      MovementTest m{true, InteractionOutcomeType::NORMAL, 0, TestScore{}};
                      m.maneuverBonusMalus = -3;
                      return encode(p) + "|" + encode(m);
                  },
                  "08 07 10 04 18 00 38 FD FF FF FF 0F 7C 08 01 10 03 18 00 22 04 08 00 10 00 28 05"},
        WriteCase{
            "an optional zero and an empty optional text",
            [] {
                // A value that is set is written even when it is empty or zero: the empty text
                // gives 12 00 and the 0.0 gives tag 11 with eight zero bytes.
                return encode(LadderByNickRequestMessage{true, ""}) + encode(LoginErrorMessage{{}, 0.0});
            },
            "08 01 12 00 08 00 11 00 00 00 00 00 00 00 00"},
        WriteCase{"a fight test writes its type before its scores",
                  [] {
                      // Field 4, tag 20, comes before the repeated field 3, tag 1A. The writer
                      // keeps the record's own order here, so sorting by field number would change
                      // the bytes.
                      return encode(FightTest{InteractionRole::SECOND_FIGHTER,
                                              InteractionOutcomeType::WIDE,
                                              FightType::TACKLE,
                                              {TestScore{1, 2}, TestScore{3, 4}}});
                  },
                  "08 05 10 02 20 03 1A 04 08 02 10 04 1A 04 08 06 10 08"},
        WriteCase{"match parameters write the tournament last",
                  [] {
                      // Field 4, tag 20, precedes field 3, tag 18, so 9 comes last although its
                      // number is lower.
                      return encode(MatchParameters{0.0, Stadium::BEACH, true, 9});
                  },
                  "09 00 00 00 00 00 00 00 00 10 03 20 01 18 09"},
        WriteCase{
            "interaction details write the reception before the ground",
            [] {
                // The ground details are set first but written last. Tag 62 is field 12, the
                // reception with one pair of coordinates; tag 5A is field 11, the ground with two.
                // The three flags before them are false and still written.
                InteractionDetails d;
                d.type = InteractionType::REBOUND;
                d.onGroundDetails = BallOnGroundDetails{GridCoordinates{}, GridCoordinates{}};
                d.receptionDetails = ReceptionDetails{GridCoordinates{}, {}};
                return encode(d);
            },
            "18 0D 30 00 38 00 40 00 62 06 0A 04 08 00 10 00 5A 0C 0A 04 08 00 10 00 12 04 08 00 10 00"},
        WriteCase{"envelope fields in number order, whatever was set first",
                  [] {
                      // The sub-messages are set in another order than they are written: fields
                      // 2201, 2204, 2500 and 22003. The request set third has the highest number
                      // and so comes last. The type does not stop the other sub-messages from
                      // being written.
                      BrellumMessage e;
                      e.type = BrellumMessage::Type::ORDERS;
                      e.orders = OrdersMessage{{}, 3, {}};
                      e.surrender = SurrenderMessage{};
                      e.runningTournamentMatchesRequest = RunningTournamentMatchesRequestMessage{};
                      e.nexplayWrapper = NexplayWrapperMessage{NexplayMessage{NexplayMessage::Type::VERSION}};
                      return encode(e);
                  },
                  "08 99 11 CA 89 01 02 10 03 E2 89 01 00 A2 9C 01 04 0A 02 08 68 9A DF 0A 00"},
        WriteCase{"a chat join request",
                  [] {
                      // Type 203 and the tag of field 203, DA 0C, wrap a channel of 6 bytes: the
                      // kind as 08 02 and the text "fr" as 12 02 66 72.
                      return encode(wrap<chat::ChatMessage>(
                          chat::JoinChannelRequestMessage{{{chat::ChannelType::GENERAL, "fr"}}}));
                  },
                  "08 CB 01 DA 0C 08 0A 06 08 02 12 02 66 72"},
        WriteCase{"a chat report with a false flag",
                  [] {
                      return encode(wrap<chat::ChatMessage>(chat::ReportRequestMessage{"abc", false}));
                  },
                  "08 CD 01 EA 0C 07 0A 03 61 62 63 10 00"},
        WriteCase{"a rate limit set to 0, and channel ids never packed",
                  [] {
                      // The rate limit of 0 is set, so 30 00 appears, while the unset field 5 is
                      // skipped. In the second record each id repeats the tag 10, and 300 takes
                      // two bytes: AC 02 is 44 + 2 * 128.
                      return encode(chat::ChannelOptionMessage{
                                 chat::ChannelType::SYSTEM, false, false, false, {}, 0}) +
                             encode(chat::SubscriptionInformation{0, {1, 2, 300}});
                  },
                  "08 01 10 00 18 00 20 00 30 00 08 00 10 01 10 02 10 AC 02"},
        WriteCase{"a text counts its UTF-8 bytes", [] { return encode(WhoisRequestMessage{"é"}); },
                  "0A 02 C3 A9"}),
    [](const auto& info) {
        // GoogleTest takes only letters, digits and underscores in these names, so "a double"
        // becomes "a_double". Two cases whose texts differ only in punctuation would clash. The
        // cast matters because `isalnum` is undefined for negative values.
        std::string name;
        for (char c : std::string(info.param.what))
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

TEST(Codec, RefusesToWriteAnUnsetRequiredText) {
    // A text never set differs from an empty one: the unset text throws, whereas an empty text
    // that is set has a valid encoding of length 0.
    EXPECT_THROW(encode(WhoisRequestMessage{}), EncodeError);
    std::string out = "x";
    EXPECT_THROW(encodeAppend(NicknameSelectionMessage{}, out), EncodeError);
    // A refused record must leave the caller's buffer as it was, with no half-written bytes behind
    // the "x".
    EXPECT_EQ(out, "x");
}

// `field` is the full path to the place that failed, nested records included, as in
// "PassDetails.ballTarget.y". An undeclared field appears as its number, such as "#5", and a tag
// that cannot be read as "tag".
struct RefusalCase {
    const char* what;
    std::function<void(std::string_view)> decode;
    const char* data;
    DecodeError::Reason reason;
    const char* field;
};

class Refuses : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(Refuses, NamesTheField) {
    const auto& c = GetParam();
    try {
        c.decode(bytes(c.data));
        FAIL() << "read without error";
    } catch (const DecodeError& e) {
        EXPECT_EQ(e.reason(), c.reason) << e.what();
        EXPECT_EQ(e.field(), c.field) << e.what();
        if (c.reason == DecodeError::Reason::BAD_FORMAT) {
            // `rfind` from position 0 can match only at the very start, so this checks the prefix.
            EXPECT_EQ(std::string(e.what()).rfind("Bad data format.", 0), 0u);
        }
    }
}

// Hides the record type behind one signature so that all cases fit one table. The decoded record
// is thrown away, as only the exception matters.
template <class T> std::function<void(std::string_view)> reader() {
    return [](std::string_view data) { decode<T>(data); };
}

using R = DecodeError::Reason;

// The integer cases sit right at the limits. A uint32 may end in 0F as its fifth byte; 1F sets bit
// 32 and is refused. The same FF FF FF FF 0F that is a valid uint32 is refused as an int32,
// because a negative one must be sign-extended to ten bytes. The byte 2B is 5 * 8 + 3, the start
// of a group in field 5, which is refused even though the field is undeclared.
INSTANTIATE_TEST_SUITE_P(
    Strictness, Refuses,
    ::testing::Values(
        RefusalCase{"type twice", reader<BrellumMessage>(), "08 B5 09 08 B5 09", R::BAD_FORMAT,
                    "BrellumMessage.type"},
        RefusalCase{"same value twice", reader<ColorData>(), "08 01 08 01 10 00 18 00", R::BAD_FORMAT,
                    "ColorData.r"},
        RefusalCase{"sub-message twice", reader<BrellumMessage>(), "08 9B 11 DA 89 01 00 DA 89 01 00",
                    R::BAD_FORMAT, "BrellumMessage.introductionDone"},
        RefusalCase{"sub-message without a type", reader<BrellumMessage>(), "DA 89 01 00", R::BAD_FORMAT,
                    "BrellumMessage.type"},
        RefusalCase{"empty data for required fields", reader<ColorData>(), "", R::BAD_FORMAT, "ColorData.r"},
        RefusalCase{"a missing nested field", reader<BrellumMessage>(),
                    "08 B4 09 A2 4B 0E 08 01 18 00 20 00 2A 06 08 00 10 00 18 00", R::BAD_FORMAT,
                    "BrellumMessage.matchEnd.rightRanking"},
        RefusalCase{"a missing field deep inside", reader<PassDetails>(), "08 00 12 02 08 00 18 00 20 00",
                    R::BAD_FORMAT, "PassDetails.ballTarget.y"},
        RefusalCase{"uint32 needing 33 bits", reader<ColorData>(), "08 FF FF FF FF 1F 10 00 18 00",
                    R::MALFORMED, "ColorData.r"},
        RefusalCase{"uint32 of six bytes", reader<ColorData>(), "08 80 80 80 80 80 00 10 00 18 00",
                    R::MALFORMED, "ColorData.r"},
        RefusalCase{"int32 not sign-extended", reader<ChallengeCreatedMessage>(), "08 FF FF FF FF 0F",
                    R::MALFORMED, "ChallengeCreatedMessage.offerId"},
        RefusalCase{"int64 over 64 bits", reader<MatchFinishedMessage>(), "08 FF FF FF FF FF FF FF FF FF 03",
                    R::MALFORMED, "MatchFinishedMessage.matchId"},
        RefusalCase{"a group in an undeclared field", reader<ColorData>(), "08 00 10 00 18 00 2B",
                    R::MALFORMED, "ColorData.#5"},
        RefusalCase{"a wire type 7 in an undeclared field", reader<ChooseNicknameRequestMessage>(), "0F",
                    R::MALFORMED, "ChooseNicknameRequestMessage.#1"},
        RefusalCase{"data ending inside a value", reader<ColorData>(), "08", R::END_OF_DATA, "ColorData.r"},
        RefusalCase{"data ending inside a double", reader<PingResultMessage>(), "09 00 00", R::END_OF_DATA,
                    "PingResultMessage.timestamp"},
        RefusalCase{"a length past the end", reader<WhoisRequestMessage>(), "0A 05 61", R::END_OF_DATA,
                    "WhoisRequestMessage.nickname"},
        RefusalCase{"a huge length", reader<WhoisRequestMessage>(), "0A FF FF FF FF 0F", R::END_OF_DATA,
                    "WhoisRequestMessage.nickname"},
        RefusalCase{"a packed block past the end", reader<LeagueInformation>(), "08 01 1A 05 01",
                    R::END_OF_DATA, "LeagueInformation.nonEmptySubleagues"},
        RefusalCase{"a value cut at the packed block's end", reader<LeagueInformation>(), "08 01 1A 01 80 01",
                    R::END_OF_DATA, "LeagueInformation.nonEmptySubleagues"},
        RefusalCase{"a tag cut short", reader<ColorData>(), "80", R::END_OF_DATA, "ColorData.tag"},
        RefusalCase{"an undeclared varint cut short", reader<ChooseNicknameRequestMessage>(), "08 80",
                    R::END_OF_DATA, "ChooseNicknameRequestMessage.#1"},
        RefusalCase{"a chat envelope without type", reader<chat::ChatMessage>(), "", R::BAD_FORMAT,
                    "ChatMessage.type"},
        RefusalCase{"two chat sub-messages of one field", reader<chat::ChatMessage>(),
                    "08 67 BA 06 00 BA 06 00", R::BAD_FORMAT, "ChatMessage.channelAvailableNotification"}),
    [](const auto& info) {
        std::string name;
        for (char c : std::string(info.param.what))
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

TEST(Codec, ReadsWhatTheRulesAllow) {
    // A type without its sub-message, and undeclared fields of every skippable wire type.
    auto e = decode<BrellumMessage>(
        bytes("28 07 08 B5 09 29 01 02 03 04 05 06 07 08 9A EE 05 02 AA BB 2D 01 02 03 04"));
    // The undeclared fields around the type use wire types 0, 1, 2 and 5. Each must be skipped by
    // its exact size, or the type or the end of the data would be misread.
    EXPECT_EQ(e.type, BrellumMessage::Type::OPPONENT_DISCONNECTED);
    EXPECT_FALSE(e.opponentDisconnected);

    // Packed and unpacked repeated numbers in arrival order; written back unpacked.
    auto league = decode<LeagueInformation>(bytes("1A 02 01 02 08 02 18 04 1A 00 18 05"));
    // The data holds a packed block of 1 and 2, a single 4, an empty packed block and a single 5.
    // The empty block adds nothing, and the league arriving in the middle does not split the list.
    EXPECT_EQ(league.nonEmptySubleagues, (std::vector<std::uint32_t>{1, 2, 4, 5}));
    EXPECT_EQ(hex(encode(league)), hex(bytes("08 02 18 01 18 02 18 04 18 05")));

    // Fields in any order; a declared field's value is read by its declared type.
    auto position = decode<BrellumerPosition>(bytes("12 04 08 02 10 03 08 09"));
    // The nested record comes first, and its zigzag values 2 and 3 read as 1 and -2.
    EXPECT_EQ(position, (BrellumerPosition{9, GridCoordinates{1, -2}}));

    // Unknown enumerators, a bool of 2, the largest uint32, ticks above 2^31, negative 64-bit ids.
    auto ranking = decode<RankingData>(bytes("08 00 10 00 18 00 28 63"));
    // 0x63 is 99, for which the test has no named league. The number is kept as it came, so
    // writing the record again gives the same bytes.
    EXPECT_EQ(ranking.league, static_cast<League>(99));
    EXPECT_EQ(hex(encode(ranking)), hex(bytes("08 00 10 00 18 00 28 63")));
    EXPECT_EQ(decode<LadderByNickRequestMessage>(bytes("08 02")).self, true);
    // The largest value five bytes may carry here: the fifth is 0F, its four bits filling bits 28
    // to 31.
    EXPECT_EQ(decode<ColorData>(bytes("08 FF FF FF FF 0F 10 00 18 00")).r, 4294967295u);
    // Only the fifth byte has value bits, 8 shifted left by 28, which is 2^31 and would turn
    // negative in a signed 32-bit number.
    EXPECT_EQ(decode<ResolutionDoneMessage>(bytes("08 80 80 80 80 08")).turn, 2147483648u);
    // Built by encoding instead of from literal bytes, so this checks that the two directions
    // agree on the lowest 64-bit number.
    auto referral = decode<InterserverLoginReferralMessage>(
        encode(InterserverLoginReferralMessage{AccountInformationData{1, "u", "n", "fr", true, false}, "t",
                                               std::numeric_limits<std::int64_t>::min()}));
    EXPECT_EQ(referral.ipCode, std::numeric_limits<std::int64_t>::min());

    // Records without fields read anything; an empty nested record of a record without required fields.
    EXPECT_NO_THROW(decode<OpponentDisconnectedMessage>(bytes("08 01 12 01 41")));
    EXPECT_EQ(decode<Order>(bytes("08 01 12 00")).regularOrder, RegularOrderData{});
    // A zero that was sent counts as present, unlike a field that never came.
    EXPECT_TRUE(decode<TouchdownDetails>(bytes("08 00")).touchdownDuringRun.has_value());

    // Two chat sub-messages of different fields: both kept, the type says which counts.
    auto chat = decode<chat::ChatMessage>(bytes("08 66 BA 06 00"));
    // The type 0x66 is 102, but BA 06 is the tag of field 103. The reader does not demand that the
    // two agree: it keeps the sub-message that came and leaves the other empty.
    EXPECT_FALSE(chat.receiveFromChannel);
    EXPECT_TRUE(chat.channelAvailableNotification);
}

TEST(Codec, PrintsRecordsWithSecretsMasked) {
    // Each `wrap` sets the type and the matching sub-message, so the login sits two envelopes deep
    // and masking must reach it there.
    auto login = wrap<BrellumMessage>(
        NexplayWrapperMessage{wrap<NexplayMessage>(CrossGameLoginMessage{1, "Zoé \"Z\"\n", "TOKEN-42"})});
    // The whole text is compared, so the layout counts too: two more spaces at each level, quotes
    // and line breaks escaped, other UTF-8 letters left as they are, and the token shown as ***.
    EXPECT_EQ(toText(login), "BrellumMessage(\n"
                             "  type=NEXPLAY_WRAPPER;\n"
                             "  nexplayWrapper=NexplayWrapperMessage(\n"
                             "    content=NexplayMessage(\n"
                             "      type=CROSS_GAME_LOGIN;\n"
                             "      crossGameLogin=CrossGameLoginMessage(\n"
                             "        gameId=1;\n"
                             "        nickname=\"Zoé \\\"Z\\\"\\n\";\n"
                             "        token=***;\n"
                             "      );\n"
                             "    );\n"
                             "  );\n"
                             ")");
    // Each text is searched for every secret, not only its own. "MATCH" is not in the list, so
    // nothing is asked of how it prints.
    for (const std::string& text :
         {toText(LoginChallengeMessage{"N0NCE"}), toText(LoginRequestMessage{"me", "ANSWER"}),
          toText(ReferredSlaveLoginMessage{"T1"}),
          toText(LoginReferralMessage{TcpAddressData{"h", 1}, "T2", "MATCH"})}) {
        for (const char* secret : {"N0NCE", "ANSWER", "T1", "T2"})
            EXPECT_EQ(text.find(secret), std::string::npos) << text;
    }
    // An element without a name prints as its number, so a value that is not known still shows in
    // the text.
    RegularOrderData order{{RegularOrderData::Element::AIR, static_cast<RegularOrderData::Element>(9)}};
    EXPECT_EQ(toText(order), "RegularOrderData(\n  elements=AIR,9;\n)");
}

} // namespace
} // namespace brellum::protocol
