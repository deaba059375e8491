// Putting records into envelopes and taking them out, and the client's codec of each envelope.

#include "protocol/codec.h"
#include "protocol/envelopes.h"

#include "support/thrown.h"

#include <gtest/gtest.h>

namespace brellum::protocol {
namespace {

using brellum::testing::thrownMessage;

TEST(Envelopes, ClientEncodingTakesOnlyWhatTheClientSends) {
    // The type is set by encode from the record's class alone; the caller never names it, and the
    // record lands in the envelope field of that class with its content kept, here turn 4.
    auto orders = UnionProtocol<BrellumMessage>::encode(OrdersMessage{{}, 4, {}});
    EXPECT_EQ(orders.type, BrellumMessage::Type::ORDERS);
    EXPECT_EQ(orders.orders->turn, 4u);
    EXPECT_EQ(UnionProtocol<BrellumMessage>::encode(LinkFacebookAccountMessage{"u", "n", "l"}).type,
              BrellumMessage::Type::LINK_FACEBOOK_ACCOUNT);
    EXPECT_EQ(UnionProtocol<BrellumMessage>::encode(NexplayWrapperMessage{}).type,
              BrellumMessage::Type::NEXPLAY_WRAPPER);

    // MatchEndMessage does have a field in this envelope, as the decoding test shows, yet encode
    // refuses it because it is not something the client sends. The whole text is compared, so the
    // qualified name in it is pinned too.
    EXPECT_EQ(
        thrownMessage<std::invalid_argument>(
            [] { UnionProtocol<BrellumMessage>::encode(MatchEndMessage{}); }),
        "Invalid message class for client encoding: com.zizivazadadir.brellum.protocol::MatchEndMessage");
    EXPECT_EQ(thrownMessage<std::invalid_argument>(
                  [] { UnionProtocol<BrellumMessage>::encode(MatchCreationRequestMessage{}); }),
              "Invalid message class for client encoding: "
              "com.zizivazadadir.brellum.protocol::MatchCreationRequestMessage");
    EXPECT_EQ(
        thrownMessage<std::invalid_argument>([] { UnionProtocol<BrellumMessage>::encode(ColorData{}); }),
        "Invalid message class for client encoding: com.zizivazadadir.brellum.protocol::ColorData");
    EXPECT_EQ(thrownMessage<std::invalid_argument>(
                  [] { UnionProtocol<chat::ChatMessage>::encode(chat::ReceiveFromChannelMessage{}); }),
              "Invalid message class for client encoding: "
              "com.zizivazadadir.nexplay.chat.protocol::ReceiveFromChannelMessage");
    // Handing over the envelope itself in place of a record is refused in the same way.
    EXPECT_EQ(
        thrownMessage<std::invalid_argument>(
            [] { UnionProtocol<chat::ChatMessage>::encode(chat::ChatMessage{}); }),
        "Invalid message class for client encoding: com.zizivazadadir.nexplay.chat.protocol::ChatMessage");
    // What may be encoded depends on the envelope: the same record passes for BrellumMessage at
    // the top of this test.
    EXPECT_EQ(thrownMessage<std::invalid_argument>(
                  [] { UnionProtocol<chat::ChatMessage>::encode(NexplayWrapperMessage{}); }),
              "Invalid message class for client encoding: "
              "com.zizivazadadir.brellum.protocol::NexplayWrapperMessage");
}

TEST(Envelopes, ClientDecodingGivesTheSubMessageOfTheType) {
    int seen = 0;
    auto count = [&](const auto&) { ++seen; };
    // Unlike encode, wrap takes records whatever their direction, so it can build envelopes the
    // client would receive as well as ones it must reject.
    BrellumMessage wrapper = wrap<BrellumMessage>(NexplayWrapperMessage{});
    EXPECT_TRUE(UnionProtocol<BrellumMessage>::decode(wrapper, count));
    BrellumMessage disconnected;
    disconnected.type = BrellumMessage::Type::OPPONENT_DISCONNECTED;
    // The filled matchEnd is a decoy. Decoding goes by the type, so this type yields false and the
    // visitor is not called, which leaves seen at 1 from the wrapper.
    disconnected.matchEnd = MatchEndMessage{};
    EXPECT_FALSE(UnionProtocol<BrellumMessage>::decode(disconnected, count));
    EXPECT_EQ(seen, 1);

    // ORDERS, number 2201, is sent by the client and not received, so decoding throws instead of
    // returning false.
    EXPECT_EQ(thrownMessage<std::invalid_argument>([] {
                  UnionProtocol<BrellumMessage>::decode(wrap<BrellumMessage>(OrdersMessage{}), [](auto&) {});
              }),
              "Invalid message type for client decoding: 2201");
    BrellumMessage unknown;
    unknown.type = static_cast<BrellumMessage::Type>(12003);
    EXPECT_EQ(thrownMessage<std::invalid_argument>(
                  [&] { UnionProtocol<BrellumMessage>::decode(unknown, [](auto&) {}); }),
              "Invalid message type for client decoding: 12003");

    bool mute = false;
    UnionProtocol<chat::ChatMessage>::decode(
        wrap<chat::ChatMessage>(chat::ClientIsMuteMessage{5.0}), [&](const auto& m) {
            // The visitor is instantiated for each record class the client can receive, so endDate
            // may be named only inside this compile-time branch. The parameter is a const
            // reference, hence the stripping before the comparison.
            if constexpr (std::is_same_v<std::remove_cvref_t<decltype(m)>, chat::ClientIsMuteMessage>)
                mute = m.endDate == 5.0;
        });
    EXPECT_TRUE(mute);
    EXPECT_EQ(thrownMessage<std::invalid_argument>([] {
                  UnionProtocol<chat::ChatMessage>::decode(
                      wrap<chat::ChatMessage>(chat::ReportRequestMessage{}), [](auto&) {});
              }),
              "Invalid message type for client decoding: 205");
}

TEST(Envelopes, TypeNamesAndDirections) {
    EXPECT_EQ(nameOf(BrellumMessage::Type::BRELLUMER_APPEARANCE_CHANGE), "BRELLUMER_APPEARANCE_CHANGE");
    EXPECT_EQ(nameOf(static_cast<BrellumMessage::Type>(2500)), "NEXPLAY_WRAPPER");
    // A number without a name gives nullopt, not an error.
    EXPECT_EQ(nameOf(static_cast<BrellumMessage::Type>(12003)), std::nullopt);
    EXPECT_EQ(valueOf<SigilCharge>("BRELLBALLE"), SigilCharge::BRELLBALLE);
    EXPECT_EQ(static_cast<int>(SigilCharge::BRELLBALLE), 22);
    // These totals change whenever a type is added or removed, and so do the direction counts
    // below.
    EXPECT_EQ(EnumSchema<BrellumMessage::Type>::VALUES.size(), 83u);
    EXPECT_EQ(EnumSchema<chat::ChatMessage::Type>::VALUES.size(), 22u);

    // The three counts add up to 84 for 83 types, so they overlap: a type that goes both ways, as
    // NEXPLAY_WRAPPER does in the tests above, counts as sent and as received.
    int sent = 0, received = 0, between = 0;
    for (const auto& entry : EnumSchema<BrellumMessage::Type>::VALUES) {
        auto d = directionOf<BrellumMessage>(static_cast<BrellumMessage::Type>(entry.value));
        // Stops the test before an empty direction is dereferenced, and names the type that lacks
        // one.
        ASSERT_TRUE(d) << entry.name;
        sent += clientSends(*d);
        received += clientReceives(*d);
        between += *d == Direction::BETWEEN_SERVERS;
    }
    EXPECT_EQ(sent, 32);
    EXPECT_EQ(received, 45);
    EXPECT_EQ(between, 7);
}

TEST(Envelopes, SubMessagesAreReadWhateverTheType) {
    // Two sub messages travel under one type, ERROR. After the round trip both are found by their
    // class, whatever the type says, and one that was never set comes back as a null pointer.
    auto envelope = decode<NexplayMessage>(encode([] {
        NexplayMessage m;
        m.type = NexplayMessage::Type::ERROR;
        m.error = ErrorMessage{ErrorMessage::ErrorType::SESSION_TIMEOUT};
        m.loginError = LoginErrorMessage{LoginErrorMessage::ErrorType::SERVER_FULL, {}};
        return m;
    }()));
    ASSERT_NE(subMessage<LoginErrorMessage>(envelope), nullptr);
    EXPECT_EQ(subMessage<ErrorMessage>(envelope)->errorType, ErrorMessage::ErrorType::SESSION_TIMEOUT);
    EXPECT_EQ(subMessage<LoginChallengeMessage>(envelope), nullptr);
}

} // namespace
} // namespace brellum::protocol
