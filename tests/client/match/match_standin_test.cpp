// Two clients play each other on the stand-in over loopback, one on each side, striking the gong at
// every phase; the manual clock moves only to end the 6,000 ms display of both teams' orders. Then
// the server goes in the middle of a match.

#include "client/match/match_flow_fixture.h"
#include "standin/client.h"

#include <set>

namespace brellum::client::match::testing {
namespace {

namespace wire = protocol;

/// Asks for a random match and opens the client's match connection with the referral.
void referAndConnect(standin_test::Client& lobby, MatchClient& client, std::uint16_t port) {
    lobby.game(wire::MatchRequestMessage{});
    auto referral = lobby.expectGame<wire::LoginReferralMessage>();
    ASSERT_EQ(referral.slaveType, "MATCH");
    client.root.injector.get<network::SlaverServerConnectionManager>()
        .getSlaveServerInformation("MATCH")
        .authenticationToken = referral.token;
    client.matchPipeline().openConnection("127.0.0.1", port);
}

/// What a player does in a state: strike the gong once per phase, let the orders' display end.
struct Player {
    MatchClient& client;
    std::set<std::pair<std::uint32_t, int>> struck;
    bool ended() const { return client.screens->module && client.match().state() == MatchState::MATCH_END; }
    void act() {
        if (!client.screens->module) return;
        auto& m = client.match();
        const auto state = m.state();
        if ((state == MatchState::PLACEMENT_PHASE || state == MatchState::ORDER_PHASE) &&
            struck.insert({m.turn(), static_cast<int>(state)}).second)
            client.gong();
        else if (state == MatchState::RESOLUTION)
            client.clock.advance(MatchMediator::ORDERS_DISPLAY_MS);
        else
            client.clock.advance(4); // the art's decoding reports on the loop's poll
    }
};

TEST(MatchOverLoopback, TwoClientsPlayAWholeMatchThenTheServerGoes) {
    auto& app = test::application();
    auto standin = std::make_unique<standin_test::Running>();
    standin_test::Client annLobby(standin->lobby()), benLobby(standin->lobby());
    standin_test::signIn(annLobby, "Ann", "Ann");
    standin_test::signIn(benLobby, "Ben", "Ben");
    MatchClient ann, ben;
    annLobby.game(wire::MatchRequestMessage{});
    annLobby.expectGame<wire::WaitingListMessage>();
    referAndConnect(benLobby, ben, standin->match());
    auto annReferral = annLobby.expectGame<wire::LoginReferralMessage>();
    ann.root.injector.get<network::SlaverServerConnectionManager>()
        .getSlaveServerInformation("MATCH")
        .authenticationToken = annReferral.token;
    ann.matchPipeline().openConnection("127.0.0.1", standin->match());

    Player a{ann}, b{ben};
    ASSERT_TRUE(app.runUntil(
        [&] {
            a.act();
            b.act();
            return a.ended() && b.ended();
        },
        60'000));
    const auto sideOf = [](MatchClient& c) { return c.match().field().side(); };
    ASSERT_TRUE(sideOf(ann) && sideOf(ben));
    EXPECT_NE(*sideOf(ann), *sideOf(ben)) << "one client on each side";
    for (Player* p : {&a, &b}) {
        auto& c = p->client;
        EXPECT_TRUE(dynamic_cast<EndBillboardView*>(c.view().shown().get()));
        EXPECT_EQ(c.matchOut->all<wire::IntroductionDoneMessage>().size(), 1u);
        EXPECT_EQ(c.matchOut->all<wire::PlacementMessage>().size() +
                      c.matchOut->all<wire::OrdersMessage>().size(),
                  p->struck.size())
            << "one message a phase, the gong's";
    }
    EXPECT_EQ(ann.match().leftScore(), ben.match().leftScore());
    EXPECT_GT(a.struck.size(), 2u) << "the match had turns";

    // A second match starts clean; the server goes in its middle.
    referAndConnect(annLobby, ann, standin->match());
    Player again{ann};
    ASSERT_TRUE(app.runUntil(
        [&] {
            if (ann.screens->matches == 2 && ann.match().state() == MatchState::ORDER_PHASE) return true;
            again.act();
            // Art decoded off the loop is handed back on the newest clock, Ben's: keep it running.
            ben.clock.advance(4);
            return false;
        },
        30'000));
    EXPECT_EQ(ann.match().turn(), 1u) << "a fresh model";
    const int closes = ann.lobbyOut->closes;
    standin.reset();
    EXPECT_TRUE(app.runUntil([&] { return ann.lobbyOut->closes > closes; }, 5'000))
        << "a lost match connection closes the lobby, which shows the login";
    EXPECT_FALSE(ann.matchPipeline().connected());
}

} // namespace
} // namespace brellum::client::match::testing
