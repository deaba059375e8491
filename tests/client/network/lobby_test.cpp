// The lobby's handlers, blocker, referral and builders over a scripted socket.

#include "client/network/builders.h"
#include "client/network/lobby_fixture.h"
#include "net/fakes.h"
#include "net/stages.h"

#include <gtest/gtest.h>

namespace brellum::test {
namespace {

using client::network::CloseConnectionEvent;
using client::network::DownstreamBlocker;
using client::network::SlaveServerInformation;
using Type = protocol::BrellumMessage::Type;

// Members are initialised in the order they are declared. The socket pointer comes before the
// lobby because the factory may run while the lobby is being built; declared later, it would be
// reset to null after the factory had set it.
struct ScriptedLobby : ::testing::Test {
    testing::FakeSocket* socket = nullptr;
    // Ownership goes to the caller of the factory. The raw pointer only lets the test play the
    // peer, and it follows the latest socket made.
    Lobby lobby{[this](platform::TcpSocket::Handlers h) {
        auto s = std::make_unique<testing::FakeSocket>(std::move(h));
        socket = s.get();
        return s;
    }};
    Lobby::Handler& handler = lobby.root.injector.get<Lobby::Handler>();

    // Enters the pipeline at the handler itself, so the envelope needs no framing or decoding and
    // the socket takes no part. An exception from the handler reaches the caller.
    void receive(const protocol::BrellumMessage& envelope) {
        lobby.pipeline().sendDataUpstream(envelope, &handler);
    }
    // Clears the log after the peer accepts, so that the entries of the opening don't show up in
    // the sequences a test expects.
    void open() {
        lobby.pipeline().openConnection("lobby", 1);
        socket->peerAccepts();
        lobby.log.clear();
    }
};

// An invalid club first takes the same path as a valid one, home and then the event. After that
// the editor is shown and the same event is raised a second time, which gives four entries instead
// of two.
TEST_F(ScriptedLobby, ClubInformationShowsHomeAndAnInvalidClubIsRaisedAgainOnTheEditor) {
    receive(clubInformation(true));
    EXPECT_EQ(lobby.log, (Log{"screen home", "CLUB_INFORMATION", "screen rebuild", "CLUB_INFORMATION"}));
    lobby.log.clear();
    receive(clubInformation(false));
    EXPECT_EQ(lobby.log, (Log{"screen home", "CLUB_INFORMATION"}));
}

// The log is compared once after five envelopes, so the two that should do nothing are covered
// too: an entry from either would lengthen the sequence. In each pair the screen comes before its
// event, and the resume forewarning shows a screen without a logged event.
TEST_F(ScriptedLobby, EachKindIsActedOnAsItsTableSays) {
    protocol::CustomisationSessionAcceptedMessage accepted;
    accepted.customisationType = protocol::CustomisationType::CLUB_APPEARANCE;
    receive(protocol::wrap<protocol::BrellumMessage>(accepted));
    protocol::LoginChallengeMessage challenge;
    challenge.nonce = "n";
    receive(services(protocol::wrap<protocol::NexplayMessage>(challenge)));
    receive(protocol::wrap<protocol::BrellumMessage>(protocol::MatchResumeForewarningMessage{}));
    // A match message on the lobby, and a services type that only servers exchange: nothing.
    receive(protocol::wrap<protocol::BrellumMessage>(protocol::AwaitingOpponentMessage{}));
    protocol::SlaveServerInformationMessage slave;
    receive(services(protocol::wrap<protocol::NexplayMessage>(slave)));
    EXPECT_EQ(lobby.log, (Log{"screen premium 2", "CUSTOMISATION_SESSION_ACCEPTED", "screen login",
                              "LOGIN_MATCH_CHALLENGE", "screen resuming"}));

    protocol::RulesConstantsMessage rules;
    rules.placementPhaseDuration = 45;
    receive(protocol::wrap<protocol::BrellumMessage>(rules));
    // The rules are kept in the receiver and have no log entry to wait for, so the test looks at
    // the stored record.
    ASSERT_TRUE(lobby.rules().latest);
    EXPECT_EQ(lobby.rules().latest->placementPhaseDuration, 45);
}

// The two lists are treated differently. Stadium rules merge by key: FARMSTEAD goes from 20 to 24
// turns while BEACH keeps 30, although the second message leaves it out. Class attributes are
// replaced as a whole, so TALVEN is gone once a message holding only DORVIK arrives.
TEST_F(ScriptedLobby, RulesGoIntoTheRuleBookAsTheyArriveAndMergeByStadium) {
    using protocol::BrellumerClass;
    using protocol::Stadium;
    auto stadium = [](Stadium s, int turns) {
        protocol::StadiumRulesConstantsMessage entry;
        entry.stadium = s;
        entry.matchTurnDuration = turns;
        entry.periodTurnDuration = 5;
        entry.classOrderUseByMatch = 2;
        return entry;
    };
    auto row = [](BrellumerClass c) {
        protocol::ClassAttributes entry;
        entry.brellumerClass = c;
        entry.role = protocol::Role::RUNNER;
        entry.attributes.emplace();
        return entry;
    };
    protocol::RulesConstantsMessage first;
    first.placementPhaseDuration = 45;
    first.stadiumRules = {stadium(Stadium::FARMSTEAD, 20), stadium(Stadium::BEACH, 30)};
    first.classAttributes = {row(BrellumerClass::TALVEN)};
    receive(protocol::wrap<protocol::BrellumMessage>(first));
    protocol::RulesConstantsMessage second;
    second.placementPhaseDuration = 50;
    second.stadiumRules = {stadium(Stadium::FARMSTEAD, 24)};
    second.classAttributes = {row(BrellumerClass::DORVIK)};
    receive(protocol::wrap<protocol::BrellumMessage>(second));

    const auto& book = lobby.ruleBook();
    EXPECT_EQ(book.placementDuration(), 50);
    EXPECT_EQ(book.getMaxTurnDuration(Stadium::FARMSTEAD), 24);
    EXPECT_EQ(book.getMaxTurnDuration(Stadium::BEACH), 30);
    EXPECT_FALSE(book.getClassAttributes(static_cast<int>(BrellumerClass::TALVEN)));
    EXPECT_TRUE(book.getClassAttributes(static_cast<int>(BrellumerClass::DORVIK)));
    // Rules change the book without a screen or a logged event.
    EXPECT_TRUE(lobby.log.empty());
}

// Each envelope names a type but has no record for it. The handler has to read the record before
// it shows a screen or raises an event; otherwise the throw would leave half of the work done and
// an entry in the log.
TEST_F(ScriptedLobby, AnEnvelopeWithoutItsRecordFailsBeforeAnythingHappens) {
    for (Type type : {Type::WAITING_LIST, Type::RULES_CONSTANTS, Type::CUSTOMISATION_SESSION_ACCEPTED,
                      Type::NEXPLAY_WRAPPER}) {
        protocol::BrellumMessage empty;
        empty.type = type;
        EXPECT_ANY_THROW(receive(empty)) << static_cast<int>(type);
    }
    EXPECT_TRUE(lobby.log.empty());
    EXPECT_FALSE(lobby.rules().latest);
}

// An I/O error and a close are separate events, and each shows the login first. The error alone
// doesn't report the channel as closed; that entry comes from the explicit close after it.
TEST_F(ScriptedLobby, ConnectionEventsShowLoginBeforeTheyAreRaised) {
    open();
    socket->handlers.ioError("reset by peer");
    lobby.pipeline().closeConnection();
    EXPECT_EQ(lobby.log, (Log{"screen login", "CHANNEL_ERROR", "screen login", "CHANNEL_CLOSED"}));
}

// A write goes through before the block is set. This proves that the pipeline works, so the empty
// buffer later can only be due to the blocker.
TEST_F(ScriptedLobby, TheBlockerStopsWritesOpensAndClosesSilently) {
    open();
    client::network::NexplayProtocolMessageBuilder builder;
    lobby.pipeline().sendDownstream(builder.loginRequestMessage("ann", "answer"));
    ASSERT_FALSE(socket->written.empty());
    // Skips the four bytes of the length prefix to reach the encoded envelope.
    auto sent = protocol::decode<protocol::BrellumMessage>(std::string_view(socket->written).substr(4));
    EXPECT_EQ(sent.type, Type::NEXPLAY_WRAPPER);
    EXPECT_EQ(sent.nexplayWrapper->content->type, protocol::NexplayMessage::Type::LOGIN_REQUEST);
    EXPECT_EQ(sent.nexplayWrapper->content->loginRequest->secret, "answer");

    socket->written.clear();
    // The pipeline has to consult this same injected object at the time of each call, since the
    // flag is set long after the pipeline was built.
    lobby.root.injector.get<DownstreamBlocker>().block = true;
    lobby.pipeline().sendDownstream(builder.nicknameSelectionMessage("ann"));
    CloseConnectionEvent close;
    // The close is asked for by an event here, not by a call on the pipeline, and has to be
    // stopped as well.
    lobby.root.dispatchToModules(close);
    lobby.pipeline().openConnection("elsewhere", 2);
    EXPECT_TRUE(socket->written.empty());
    EXPECT_EQ(socket->closes, 0);
    // The one connect is from open(); the attempt to reach "elsewhere" never got to the socket.
    EXPECT_EQ(socket->connects, 1);
    EXPECT_TRUE(lobby.log.empty());
    EXPECT_TRUE(lobby.pipeline().connected());
}

// A match server connection that can be signed in to but not read from: its pipeline has no
// decoders, as these tests send nothing up it.
struct ScriptedMatch {
    testing::FakeSocket* socket = nullptr;
    std::shared_ptr<SlaveServerInformation> info;
    // The factory captures this, so the object must not move. The socket has to exist once the
    // constructor returns, because a test reads its connect count after referrals that never open
    // anything.
    explicit ScriptedMatch(Lobby& lobby) {
        auto pipeline =
            net::buildPipeline(std::make_shared<net::Connection>([this](platform::TcpSocket::Handlers h) {
                auto s = std::make_unique<testing::FakeSocket>(std::move(h));
                socket = s.get();
                return s;
            }));
        info = std::make_shared<SlaveServerInformation>("MATCH", pipeline);
        pipeline->addLast(
            client::network::ReferredLoginConnectionHandler::forWrapper<protocol::NexplayWrapperMessage>(
                info));
        // An outgoing message is wrapped, then encoded, then framed, which is the reverse of the
        // order in which these three stages are added.
        pipeline->addLast(std::make_shared<net::FixedLengthFrameEncoder>());
        pipeline->addLast(std::make_shared<net::ProtobufMessageEncoder>());
        pipeline->addLast(std::make_shared<net::BrellumMessageWrapper>());
        // The key is what a referral's slaveType is compared with, so it has to match exactly,
        // including case.
        lobby.servers().putSlaveServerInformation("MATCH", info);
    }
};

// Both checks come before the token is stored and the connection opened, so a refused referral
// leaves the match entry as it was. The lower-case and the empty type show that the lookup is
// exact. 69536 is the telling port: cut to 16 bits it would become 4000 and look valid.
TEST_F(ScriptedLobby, AReferralToAnUnknownTypeOrABadPortStoresAndOpensNothing) {
    ScriptedMatch match(lobby);
    struct Case {
        const char* type;
        std::uint32_t port;
        const char* error;
    };
    for (const Case& c :
         {Case{"match", 4000, "Unknown server Type match"}, Case{"", 4000, "Unknown server Type "},
          Case{"MATCH", 70000, "A referral to MATCH with the bad port 70000"},
          Case{"MATCH", 65536 + 4000, "A referral to MATCH with the bad port 69536"}}) {
        try {
            receive(referral(c.type, "t", c.port));
            // Reached only if the referral was accepted. An exception of another type isn't caught
            // here and fails the test as well.
            ADD_FAILURE() << "accepted " << c.type << ":" << c.port;
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), c.error);
        }
    }
    EXPECT_EQ(match.socket->connects, 0);
    EXPECT_FALSE(match.info->authenticationToken);
}

// The match connection depends on the lobby's: once the referral has opened it and its peer has
// accepted, ending the lobby takes it down too. The count of one makes sure that it isn't closed
// twice on the way.
TEST_F(ScriptedLobby, LosingTheLobbyClosesASignedInMatchConnection) {
    ScriptedMatch match(lobby);
    open();
    receive(referral("MATCH", "tok", 4000));
    match.socket->peerAccepts();
    ASSERT_TRUE(match.info->pipeline->connected());
    CloseConnectionEvent logout;
    lobby.root.dispatchToModules(logout);
    EXPECT_FALSE(match.info->pipeline->connected());
    EXPECT_EQ(match.socket->closes, 1);
}

// A spectate request identifies the match either by id or by nickname, and the builder leaves the
// other field unset instead of sending a zero or an empty text. The concession carries its turn
// and the flag, with an empty list of orders.
TEST(Builders, SpectateRequestsCarryOneFieldAndTheConcessionNoOrders) {
    client::network::ProtocolMessageBuilder builder;
    auto byId = builder.buildMatchSpectateRequestWithMatchId(42);
    EXPECT_EQ(byId.matchId, 42);
    EXPECT_FALSE(byId.playerNickname);
    auto byName = builder.buildMatchSpectateRequestWithNickname("ann");
    EXPECT_FALSE(byName.matchId);
    EXPECT_EQ(byName.playerNickname, "ann");
    auto concession = builder.buildConcessionOrdersMessage(9);
    EXPECT_EQ(concession.turn, 9u);
    EXPECT_EQ(concession.concedeTouchdown, true);
    EXPECT_TRUE(concession.orders.empty());
}

// The league's text is a pattern whose $1 takes the sub-league's name, so 2 and 3 give "Thornwold
// III". A zero in either place counts as having no league. A number without a translation, such as
// 4, comes out as its key between exclamation marks.
TEST(Converters, LeagueNamesNeedBothNumbers) {
    client::i18n::JSONTranslator translator(R"({
      "league_enum": {"en": {"2": "Thornwold $1"}},
      "subleague_enum": {"en": {"3": "III"}},
      "league_missing": {"en": "No league"}})");
    translator.setLanguage("en");
    using client::network::Converters;
    EXPECT_EQ(Converters::toLeagueName(2, 3, translator), "Thornwold III");
    EXPECT_EQ(Converters::toLeagueName(0, 3, translator), "No league");
    EXPECT_EQ(Converters::toLeagueName(2, 0, translator), "No league");
    EXPECT_EQ(Converters::toLeagueName(4, 3, translator), "!league_enum:4!");
}

// Values are copied without clamping: a colour part of 300 stays 300, and negative coordinates
// keep their sign.
TEST(Converters, CellsAndColoursPassUnchanged) {
    using client::network::Converters;
    EXPECT_EQ(Converters::toHexPoint({-3, 7}), (toolkit::HexPoint{-3, 7}));
    EXPECT_EQ(Converters::toGridCoodinates({5, -2}), (protocol::GridCoordinates{5, -2}));
    EXPECT_EQ(Converters::toColor3({300, 0, 255}), (toolkit::Color3{300, 0, 255}));
}

} // namespace
} // namespace brellum::test
