// The lobby over real loopback TCP: a small server in the test speaks to the client's LOBBY pipeline.

#include "client/network/lobby_fixture.h"
#include "net/stages.h"
#include "support/application.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace brellum::test {
namespace {

using client::network::SlaveServerInformation;

/// Listens on 127.0.0.1 at a free port. Accepted peers block on writes and poll on reads.
class LoopbackServer {
public:
    // Throws if it can't listen, so a test never goes on with a server that nobody can reach.
    LoopbackServer() {
        _fd = ::socket(AF_INET, SOCK_STREAM, 0);
        // The port stays zero, which asks the system for a free one; getsockname then reads back
        // which one was given. Tests can therefore run side by side without agreeing on a port.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (_fd < 0 || ::bind(_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(_fd, 4) != 0)
            throw std::runtime_error("cannot listen on the loopback");
        socklen_t length = sizeof address;
        ::getsockname(_fd, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
        ::fcntl(_fd, F_SETFL, O_NONBLOCK);
    }
    ~LoopbackServer() {
        closePeer();
        ::close(_fd);
    }

    /// Runs the client's loop until a peer connects.
    bool accept(platform::Application& app) {
        // The server holds one peer at a time, so an earlier one is closed before the next is
        // awaited.
        closePeer();
        return app.runUntil(
            [&] {
                // The listening socket doesn't block, so this gives -1 until a peer is queued and
                // the loop can keep serving the client, which runs on the same thread. After a
                // timeout the peer stays at -1.
                _peer = ::accept(_fd, nullptr, nullptr);
                return _peer >= 0;
            },
            3000);
    }
    void send(std::string_view bytes) {
        while (!bytes.empty()) {
            // A write may take fewer bytes than offered, so the rest is offered again until
            // nothing is left.
            auto n = ::write(_peer, bytes.data(), bytes.size());
            if (n <= 0) throw std::runtime_error("the client stopped reading");
            bytes.remove_prefix(static_cast<std::size_t>(n));
        }
    }
    /// Runs the client's loop until `count` bytes came, or the client closed (then fewer).
    std::string receive(platform::Application& app, std::size_t count) {
        std::string received;
        ::fcntl(_peer, F_SETFL, O_NONBLOCK);
        app.runUntil(
            [&] {
                char buffer[4096];
                // Three outcomes matter: a positive count is data, zero means that the client
                // closed, and a negative one means that nothing has come yet, so the loop goes on.
                // One read takes up to 4096 bytes, so the result can be longer than the count
                // asked for.
                auto n = ::read(_peer, buffer, sizeof buffer);
                if (n > 0) received.append(buffer, static_cast<std::size_t>(n));
                return n == 0 || received.size() >= count;
            },
            3000);
        return received;
    }
    // Setting the descriptor to -1 makes a second call harmless, which accept and the destructor
    // rely on.
    void closePeer() {
        if (_peer >= 0) ::close(_peer);
        _peer = -1;
    }

    int port = 0;

private:
    int _fd = -1;
    int _peer = -1;
};

// Client and server share one thread, so the client reads and reports only while the application's
// loop runs. Whatever a test expects from the client has to be waited for through runUntil.
struct LoopbackLobby : ::testing::Test {
    platform::Application& app = application();
    LoopbackServer server;
    Lobby lobby;

    void connect() {
        lobby.pipeline().openConnection("127.0.0.1", server.port);
        ASSERT_TRUE(server.accept(app));
        // The server can have its peer before the client has noticed that it is connected, so both
        // sides are waited for.
        ASSERT_TRUE(app.runUntil([&] { return lobby.pipeline().connected(); }, 3000));
    }
    // Looks at the last entry only. It suits an event that ends a sequence; the test then compares
    // the whole log itself.
    bool waitFor(const std::string& last) {
        return app.runUntil([&] { return !lobby.log.empty() && lobby.log.back() == last; }, 3000);
    }
};

// TCP keeps no message borders, so the decoder has to cope with a prefix split over several reads
// and with many frames in one read. Both ways have to give the same log. The rules frame leaves no
// entry there, and the waiting list is sent last so that its entry shows that the frames before it
// were handled.
TEST_F(LoopbackLobby, AConversationIsUnderstoodAlikeByteByByteAndInOneWrite) {
    protocol::LoginChallengeMessage challenge;
    challenge.nonce = "5eed";
    protocol::RulesConstantsMessage rules;
    rules.ordersPhaseDuration = 30;
    const std::string conversation =
        frame(services(protocol::wrap<protocol::NexplayMessage>(challenge))) + frame(clubInformation(true)) +
        frame(protocol::wrap<protocol::BrellumMessage>(rules)) +
        frame(protocol::wrap<protocol::BrellumMessage>(protocol::WaitingListMessage{}));
    const Log expected{"CHANNEL_OPENED",   "screen login",   "LOGIN_MATCH_CHALLENGE", "screen home",
                       "CLUB_INFORMATION", "screen rebuild", "CLUB_INFORMATION",      "WAITING_LIST"};
    for (bool byteByByte : {true, false}) {
        SCOPED_TRACE(byteByByte ? "one byte a write" : "one write");
        lobby.log.clear();
        // Without this reset the second round could pass on the rules left by the first.
        lobby.rules().latest.reset();
        connect();
        if (byteByByte)
            for (char c : conversation) {
                server.send(std::string_view(&c, 1));
                // The condition is never true, so this simply runs the loop for its short time
                // limit.
                app.runUntil([] { return false; }, 1); // lets the client read each byte on its own
            }
        else
            server.send(conversation);
        ASSERT_TRUE(waitFor("WAITING_LIST")) << ::testing::PrintToString(lobby.log);
        EXPECT_EQ(lobby.log, expected);
        ASSERT_TRUE(lobby.rules().latest);
        EXPECT_EQ(lobby.rules().latest->ordersPhaseDuration, 30);
        // Frees the pipeline for the next round's connect. Anything this close logs is wiped by
        // the clear at the top of the loop.
        lobby.pipeline().closeConnection();
    }
}

// Covers two ways for a connection to end inside a frame. In both, the decoder has to drop what it
// had gathered, or the first bytes of the next connection would be read as the rest of the old
// frame.
TEST_F(LoopbackLobby, AfterAnOversizedFrameOrACutMidFrameTheNextConnectionWorks) {
    const std::string good = frame(protocol::wrap<protocol::BrellumMessage>(protocol::WaitingListMessage{}));
    struct Case {
        const char* name;
        std::string bytes;
        bool serverCloses;
    };
    // The string needs its explicit length because its first byte is zero. Its prefix announces 2
    // * 65536 + 1 = 131073 bytes, of which three follow. The server keeps this connection open, so
    // the close has to come from the client. The other case lacks just the last byte of a good
    // frame.
    for (const Case& c : {Case{"oversized", std::string("\x00\x02\x00\x01", 4) + "xyz", false},
                          Case{"cut mid-frame", good.substr(0, good.size() - 1), true}}) {
        SCOPED_TRACE(c.name);
        connect();
        server.send(c.bytes);
        if (c.serverCloses) server.closePeer();
        ASSERT_TRUE(waitFor("CHANNEL_CLOSED"));
        EXPECT_FALSE(lobby.pipeline().connected());

        lobby.log.clear();
        connect();
        server.send(good);
        ASSERT_TRUE(waitFor("WAITING_LIST")) << ::testing::PrintToString(lobby.log);
        // Exactly these two entries: the fresh connection opens and its first frame is understood,
        // with no trace of the broken one.
        EXPECT_EQ(lobby.log, (Log{"CHANNEL_OPENED", "WAITING_LIST"}));
        lobby.pipeline().closeConnection();
        lobby.log.clear();
    }
}

// Goes through the life of a referred connection: two valid referrals in turn, one that is
// refused, and the loss of the lobby.
TEST_F(LoopbackLobby, AReferralSignsInToTheMatchServerWithItsTokenAndABadPortIsRefused) {
    LoopbackServer matchServer;
    auto pipeline = net::buildPipeline(std::make_shared<net::Connection>(platform::makeTcpSocket));
    auto match = std::make_shared<SlaveServerInformation>("MATCH", pipeline);
    // Incoming bytes are cut into frames and then parsed, so both decoders stand before the login
    // handler.
    pipeline->addLast(std::make_shared<net::FixedLengthFrameDecoder>());
    pipeline->addLast(std::make_shared<net::ProtobufMessageDecoder<protocol::BrellumMessage>>());
    pipeline->addLast(
        client::network::ReferredLoginConnectionHandler::forWrapper<protocol::NexplayWrapperMessage>(match));
    pipeline->addLast(std::make_shared<net::FixedLengthFrameEncoder>());
    pipeline->addLast(std::make_shared<net::ProtobufMessageEncoder>());
    pipeline->addLast(std::make_shared<net::BrellumMessageWrapper>());
    lobby.servers().putSlaveServerInformation("MATCH", match);

    connect();
    // The second referral arrives while the first connection is still up. It has to lead to a new
    // connection that signs in with the new token.
    for (const char* token : {"first-token", "second-token"}) {
        server.send(frame(referral("MATCH", token, static_cast<std::uint32_t>(matchServer.port))));
        ASSERT_TRUE(matchServer.accept(app)) << token;
        // Asks for the prefix and one byte more, which is enough to learn the length. The read may
        // already have brought the whole frame.
        const std::string login = matchServer.receive(app, 4 + 1);
        ASSERT_GE(login.size(), 4u);
        // Uses only the two low bytes of the prefix, which is enough for a login far below 65536
        // bytes: 01 2C gives 300.
        const std::size_t length = (std::uint8_t(login[2]) << 8) | std::uint8_t(login[3]);
        const std::string whole =
            login.size() >= 4 + length ? login : login + matchServer.receive(app, 4 + length - login.size());
        auto envelope = protocol::decode<protocol::BrellumMessage>(std::string_view(whole).substr(4, length));
        ASSERT_EQ(envelope.type, protocol::BrellumMessage::Type::NEXPLAY_WRAPPER);
        EXPECT_EQ(envelope.nexplayWrapper->content->type,
                  protocol::NexplayMessage::Type::REFERRED_SLAVE_LOGIN);
        EXPECT_EQ(envelope.nexplayWrapper->content->referredSlaveLogin->token, token);
        ASSERT_TRUE(app.runUntil([&] { return pipeline->connected(); }, 3000));
    }

    // The port would wrap to the match server's own; it is refused, and nothing changes.
    server.send(
        frame(referral("MATCH", "third-token", 65536u + static_cast<std::uint32_t>(matchServer.port))));
    // Frames are handled in order, so once this one is logged the refused referral has been dealt
    // with. It also shows that the refusal leaves the lobby's connection working.
    server.send(frame(protocol::wrap<protocol::BrellumMessage>(protocol::WaitingListMessage{})));
    ASSERT_TRUE(waitFor("WAITING_LIST"));
    EXPECT_EQ(match->authenticationToken, "second-token");
    EXPECT_TRUE(pipeline->connected());

    // Losing the lobby signs the match connection out.
    server.closePeer();
    ASSERT_TRUE(waitFor("CHANNEL_CLOSED"));
    // There is no further wait, so the match connection has to be down by the time the lobby's
    // close is logged.
    EXPECT_FALSE(pipeline->connected());
    EXPECT_EQ(matchServer.receive(app, 1), "") << "the match server sees the connection end";
}

} // namespace
} // namespace brellum::test
