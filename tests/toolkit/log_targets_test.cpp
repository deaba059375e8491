/*
 * Exercises the socket and shared-object log targets against real resources: a TCP server on the
 * loopback interface and a store directory on disk. Lines travel from a target or a logger through
 * the socket into Listener::bytes, which the tests compare with records framed by record(). The
 * fixture gathers the socket target's own remarks in notes. Qt sockets make progress through the
 * event loop, so checks on traffic come after receive() or settle(), which run it.
 */
#include "support/application.h"
#include "support/temp_dir.h"
#include "toolkit/logging/targets.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

#include <gtest/gtest.h>

using namespace brellum;
using namespace brellum::toolkit::logging;

namespace {
/// A log server on the loopback interface that keeps every byte it is sent.
struct Listener {
    // Port 0 lets the system choose a free port. Asking for a given port can fail, so the result
    // is kept in listening for the test to assert.
    explicit Listener(quint16 port = 0) { listening = server.listen(QHostAddress::LocalHost, port); }
    quint16 port() const { return server.serverPort(); }
    // Each pass accepts waiting connections, then drains the peers into bytes. Nothing clears
    // bytes between calls, so size is the total since construction, not the number of new bytes.
    bool receive(std::size_t size, int timeoutMs = 3000) {
        return test::application().runUntil(
            [&] {
                while (server.hasPendingConnections())
                    peers.push_back(server.nextPendingConnection());
                for (auto* peer : peers)
                    bytes += peer->readAll().toStdString();
                return bytes.size() >= size;
            },
            timeoutMs);
    }
    // Closing a QTcpServer only stops it listening; accepted connections stay open. The peers are
    // therefore aborted first, so that the client sees its connection end.
    void close() {
        for (auto* peer : peers)
            peer->abort();
        server.close();
    }
    QTcpServer server;
    // Not owned here: the sockets are children of server and live no longer than it does.
    std::vector<QTcpSocket*> peers;
    std::string bytes;
    bool listening = false;
};

// Frames text as a two-byte length, high byte first, followed by the text: "abc" becomes 00 03 61
// 62 63. A length above 65535 does not fit.
std::string record(const std::string& text) {
    return std::string{char(text.size() >> 8), char(text.size() & 0xFF)} + text;
}

LogLine line(std::string text) {
    return {0, 0, Level::WARN, "test", std::move(text)};
}

struct SocketTargets : ::testing::Test {
    void SetUp() override {
        test::application();
        // The hook is static and captures this, so TearDown must clear it before the fixture goes
        // away.
        SocketTarget::debugOutput = [this](const std::string& text) { notes.push_back(text); };
    }
    void TearDown() override {
        SocketTarget::debugOutput = nullptr;
        LoggingConfiguration::useDefaults();
    }
    // The condition is never true, so the loop runs for the whole time. Used where nothing is
    // expected, or where there is no byte count to wait for.
    void settle(int ms = 100) {
        test::application().runUntil([] { return false; }, ms);
    }
    std::vector<std::string> notes;
};
} // namespace

TEST_F(SocketTargets, QueuesUntilBothSettingsAreSetThenSendsRecordsInOrder) {
    Listener server;
    SocketTarget target("remote");
    target.properties.setPort(server.port());
    target.print(line("abc"));
    // An empty line is still a record, made of the two length bytes alone: 2 + 3 + 2 gives the 7
    // bytes awaited below.
    target.print(line(""));
    settle();
    EXPECT_EQ(target.socket(), nullptr) << "only the port is set: no connection";
    EXPECT_EQ(target.pendingCount(), 2u);
    target.properties.setHost("127.0.0.1");
    ASSERT_TRUE(server.receive(7));
    // The literal is split because a, b and c are hex digits and would be read as part of \x03.
    // The explicit 7 keeps the zero bytes, at which the constructor would otherwise stop.
    EXPECT_EQ(server.bytes, std::string("\x00\x03"
                                        "abc\x00\x00",
                                        7));
}

TEST_F(SocketTargets, ALogbackFileRoutesWarnLinesAndTheClientOutlivesTheServer) {
    Listener server;
    LoggingConfiguration::load(R"(<configuration>
  <appender name="REMOTE" class="com.zizivazadadir.nexplay.utils.logging.targets.SocketTarget">
    <host>127.0.0.1</host><port>)" +
                               std::to_string(server.port()) +
                               R"(</port><note>free key</note>
  </appender>
  <root><level value="WARN"/><appender-ref ref="REMOTE"/></root>
</configuration>)");
    const auto logger = LoggerFactory::getLogger("com.zizivazadadir.brellum.Test");
    logger.info("not sent");
    logger.warn("first {}", 1);
    ASSERT_TRUE(server.receive(record("first 1").size()));
    EXPECT_EQ(server.bytes, record("first 1"));

    const quint16 port = server.port();
    server.close();
    // Gives the client time to notice that the connection ended, which it notes exactly once.
    settle(300);
    EXPECT_EQ(notes, (std::vector<std::string>{"SocketTarget : socket closed"}));
    logger.warn("while away"); // a new attempt, refused: noted, the line waits
    settle(300);
    ASSERT_GE(notes.size(), 2u);

    // The target's port is fixed by the configuration, so the second server has to take the same
    // one.
    Listener back(port);
    ASSERT_TRUE(back.listening);
    logger.warn("back");
    // The line that waited comes first, so order survives the outage.
    const std::string expected = record("while away") + record("back");
    ASSERT_TRUE(back.receive(expected.size()));
    EXPECT_EQ(back.bytes, expected);
}

TEST_F(SocketTargets, WaitingLinesAreBoundedAndOversizedLinesDropped) {
    Listener server;
    SocketTarget target;
    // Neither host nor port is set yet, so the lines can only queue. Ten more than the limit are
    // printed, which pushes out "0" to "9" and leaves "10" at the front.
    for (std::size_t i = 0; i < SocketTarget::PENDING_LIMIT + 10; ++i)
        target.print(line(std::to_string(i)));
    EXPECT_EQ(target.pendingCount(), SocketTarget::PENDING_LIMIT);
    EXPECT_EQ(notes.size(), 1u) << "the loss is noted once";
    target.properties.setHost("127.0.0.1");
    target.properties.setPort(server.port());
    std::string expected;
    for (std::size_t i = 10; i < SocketTarget::PENDING_LIMIT + 10; ++i)
        expected += record(std::to_string(i));
    ASSERT_TRUE(server.receive(expected.size()));
    // 70000 is more than the 65535 that two length bytes can express. The line is dropped with a
    // note, the second one counted below, and the connection goes on to carry "after".
    target.print(line(std::string(70000, 'x')));
    target.print(line("after"));
    expected += record("after");
    ASSERT_TRUE(server.receive(expected.size()));
    EXPECT_EQ(server.bytes, expected) << "the oldest were dropped, the oversized line too";
    EXPECT_EQ(notes.size(), 2u);
}

TEST(SharedObjectTargets, KeepTheLatestLinesAcrossRuns) {
    platform::LocalStore::setDirectory(brellum::testing::tempDir() + "/shared-object-target");
    {
        SharedObjectTarget target("logs");
        for (std::size_t i = 0; i < SharedObjectTarget::MESSAGES_LIMIT + 1; ++i)
            target.print(line("line " + std::to_string(i)));
    }
    platform::LocalStore::setDirectory(brellum::testing::tempDir() + "/shared-object-target"); // a new run
    const auto* messages =
        platform::LocalStore::getLocal("logs")->get<platform::LocalStore::List>("messages");
    ASSERT_TRUE(messages);
    ASSERT_EQ(messages->size(), SharedObjectTarget::MESSAGES_LIMIT);
    EXPECT_EQ(messages->front(), "line 1");
    EXPECT_EQ(messages->back(), "line " + std::to_string(SharedObjectTarget::MESSAGES_LIMIT));
}
