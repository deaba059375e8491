/*
 * Connects a TcpSocket to a real QTcpServer on the loopback address and checks what its callbacks
 * report and what reaches the other end. Each test listens on a port the system picks, then turns
 * the application's event loop with runUntil until a condition holds. The callbacks only set flags
 * or collect text in local variables, which the assertions read afterwards. Keep-alive does not
 * show in the callbacks, so its test reads the kernel's socket table.
 */
#include "platform/app.h"
#include "platform/socket.h"
#include "support/application.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

using namespace brellum::platform;

namespace {
struct SocketTest : ::testing::Test {
    // The program's one application: another test of it may have made it already.
    Application& app = brellum::test::application();
};
} // namespace

TEST_F(SocketTest, ConnectsExchangesAndSeesThePeerClose) {
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    bool connected = false, closed = false;
    std::string received;
    // Declared empty and assigned below because the readable callback names the socket itself. It
    // stands after the variables the callbacks capture, so it is destroyed before them.
    std::unique_ptr<TcpSocket> socket;
    socket = makeTcpSocket({.connected = [&] { connected = true; },
                            .closedByPeer = [&] { closed = true; },
                            .ioError = [&](std::string e) { ADD_FAILURE() << e; },
                            .readable = [&] { received += socket->readAll(); }});
    socket->connect("127.0.0.1", server.serverPort());
    // Both ends must be ready: connected speaks for the client only, and nextPendingConnection
    // returns null while the server has nothing pending.
    ASSERT_TRUE(app.runUntil([&] { return connected && server.hasPendingConnections(); }, 3000));
    QTcpSocket* peer = server.nextPendingConnection();
    socket->write("ping");
    socket->flush();
    ASSERT_TRUE(app.runUntil([&] { return peer->bytesAvailable() >= 4; }, 3000));
    EXPECT_EQ(peer->readAll(), "ping");
    peer->write("pong");
    ASSERT_TRUE(app.runUntil([&] { return received == "pong"; }, 3000));
    peer->disconnectFromHost();
    ASSERT_TRUE(app.runUntil([&] { return closed; }, 3000));
}

namespace {
/// The timer column of the system's table of TCP sockets, for the socket bound to `localPort`:
/// "02" while a keep-alive timer runs on an idle connection, "00" without one.
std::string tcpTimer(quint16 localPort) {
    std::ifstream table("/proc/net/tcp");
    std::string line;
    char port[8];
    // The table writes a port as four uppercase hex digits after a colon, so 8080 is looked up as
    // :1F90.
    std::snprintf(port, sizeof port, ":%04X", localPort);
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string slot, local, remote, state, queues, timer;
        fields >> slot >> local >> remote >> state >> queues >> timer;
        // State 01 is an established connection. The check matters for the server's port, which
        // the listening socket shares with the accepted one.
        if (local.ends_with(port) && state == "01") return timer.substr(0, 2);
    }
    return "";
}
} // namespace

// Peers speak no heartbeat: the system's keep-alive finds a dead peer on every connection.
TEST_F(SocketTest, EveryConnectionIsKeptAliveByTheSystem) {
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    bool connected = false;
    auto socket = makeTcpSocket({.connected = [&] { connected = true; }});
    socket->connect("127.0.0.1", server.serverPort());
    ASSERT_TRUE(app.runUntil([&] { return connected && server.hasPendingConnections(); }, 3000));
    QTcpSocket* peer = server.nextPendingConnection();
    // The client's own port is the peer port of the accepted socket, so that one socket gives the
    // rows of both ends.
    EXPECT_EQ(tcpTimer(peer->peerPort()), "02") << "the client's end probes its idle connection";
    EXPECT_EQ(tcpTimer(peer->localPort()), "00") << "the peer's end, without keep-alive, has no timer";
}

TEST_F(SocketTest, RefusedConnectionAndBadPortReportErrorsLater) {
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
    const quint16 deadPort = probe.serverPort();
    probe.close();
    std::vector<std::string> errors;
    auto socket = makeTcpSocket({.ioError = [&](std::string e) { errors.push_back(e); }});
    socket->connect("127.0.0.1", deadPort);
    ASSERT_TRUE(app.runUntil([&] { return errors.size() == 1; }, 3000));
    // 70000 is above 65535, the highest TCP port. The count must still be 1 when the call returns
    // and reach 2 only once the loop runs.
    socket->connect("127.0.0.1", 70000);
    EXPECT_EQ(errors.size(), 1u) << "the error is reported later, not from inside connect";
    ASSERT_TRUE(app.runUntil([&] { return errors.size() == 2; }, 3000));
}

TEST_F(SocketTest, CloseSendsWhatWasWrittenAndRaisesNoNotice) {
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    bool connected = false, notice = false;
    auto socket = makeTcpSocket({.connected = [&] { connected = true; },
                                 .closedByPeer = [&] { notice = true; },
                                 .ioError = [&](std::string) { notice = true; }});
    socket->connect("127.0.0.1", server.serverPort());
    ASSERT_TRUE(app.runUntil([&] { return connected && server.hasPendingConnections(); }, 3000));
    QTcpSocket* peer = server.nextPendingConnection();
    socket->write("last words");
    socket->close();
    EXPECT_FALSE(socket->isConnected());
    ASSERT_TRUE(app.runUntil([&] { return peer->bytesAvailable() >= 10; }, 3000));
    EXPECT_EQ(peer->readAll(), "last words");
    // The condition never holds, so the loop runs to its limit of 100 and a late closedByPeer or
    // ioError has time to arrive.
    app.runUntil([] { return false; }, 100);
    EXPECT_FALSE(notice);
}
