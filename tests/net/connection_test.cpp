// The connection's states over a scripted socket.

#include "net/connection.h"
#include "net/fakes.h"

#include <gtest/gtest.h>

namespace brellum::net {
namespace {

struct Connections : ::testing::Test {
    testing::FakeSocket* socket = nullptr;
    std::shared_ptr<Connection> connection =
        std::make_shared<Connection>([this](platform::TcpSocket::Handlers h) {
            auto s = std::make_unique<testing::FakeSocket>(std::move(h));
            socket = s.get();
            return s;
        });
    std::shared_ptr<ChannelPipeline> pipeline = buildPipeline(connection);
    std::shared_ptr<testing::Recorder> recorder = std::make_shared<testing::Recorder>();
    Connections() { pipeline->addLast(recorder); }
};

TEST_F(Connections, ClosingWhatIsNotOpenTouchesNoSocketAndStillSaysClosed) {
    pipeline->closeConnection();
    EXPECT_EQ(socket->closes, 0);
    EXPECT_EQ(recorder->seen, std::vector<std::string>{"CLOSED"});
}

TEST_F(Connections, ACloseWhileConnectingAbandonsTheAttempt) {
    pipeline->openConnection("h", 1);
    pipeline->closeConnection();
    socket->peerAccepts(); // the late success of the abandoned attempt
    socket->peerSends("\x00\x00\x00\x01\x07");
    EXPECT_FALSE(pipeline->connected());
    EXPECT_EQ(recorder->seen, std::vector<std::string>{"CLOSED"});
    EXPECT_EQ(socket->closes, 1);
}

TEST_F(Connections, ThePeerClosingSaysClosedOnceAndTheSocketServesAgain) {
    pipeline->openConnection("h", 1);
    socket->peerAccepts();
    socket->peerCloses();
    socket->peerCloses();
    EXPECT_FALSE(pipeline->connected());
    pipeline->openConnection("h", 1);
    socket->peerAccepts();
    EXPECT_TRUE(pipeline->connected());
    EXPECT_EQ(socket->connects, 2);
    EXPECT_EQ(recorder->seen, (std::vector<std::string>{"OPENED", "CLOSED", "OPENED"}));
}

TEST_F(Connections, FailedAttemptsRaiseTheirErrorAndNoClose) {
    pipeline->openConnection("h", 1);
    socket->handlers.ioError("Connection refused");
    socket->handlers.ioError("late"); // nothing is open any more
    socket->refuseAtOnce = true;
    pipeline->openConnection("nowhere", 1);
    EXPECT_EQ(recorder->seen,
              (std::vector<std::string>{"IO_ERROR Connection refused", "ERROR no such host: nowhere"}));
    EXPECT_FALSE(pipeline->connected());
}

TEST_F(Connections, ReceivedBytesGoUpAsOneBuffer) {
    pipeline->openConnection("h", 1);
    socket->peerAccepts();
    socket->incoming = "ab";
    socket->peerSends("c");
    EXPECT_EQ(recorder->seen, (std::vector<std::string>{"OPENED", "UPSTREAM_DATA 61 62 63"}));
}

} // namespace
} // namespace brellum::net
