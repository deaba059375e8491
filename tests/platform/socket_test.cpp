#include "platform/app.h"
#include "platform/socket.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

#include <gtest/gtest.h>

using namespace brellum::platform;

namespace {
struct SocketTest : ::testing::Test {
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "test";
        static char* argv[] = {name, nullptr};
        static Application app(argc, argv, Application::Kind::HEADLESS);
    }
    Application& app = Application::instance();
};
} // namespace

TEST_F(SocketTest, ConnectsExchangesAndSeesThePeerClose) {
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    bool connected = false, closed = false;
    std::string received;
    std::unique_ptr<TcpSocket> socket;
    socket = makeTcpSocket({.connected = [&] { connected = true; },
                            .closedByPeer = [&] { closed = true; },
                            .ioError = [&](std::string e) { ADD_FAILURE() << e; },
                            .readable = [&] { received += socket->readAll(); }});
    socket->connect("127.0.0.1", server.serverPort());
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

TEST_F(SocketTest, RefusedConnectionAndBadPortReportErrorsLater) {
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
    const quint16 deadPort = probe.serverPort();
    probe.close();
    std::vector<std::string> errors;
    auto socket = makeTcpSocket({.ioError = [&](std::string e) { errors.push_back(e); }});
    socket->connect("127.0.0.1", deadPort);
    ASSERT_TRUE(app.runUntil([&] { return errors.size() == 1; }, 3000));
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
    app.runUntil([] { return false; }, 100);
    EXPECT_FALSE(notice);
}
