// The connection's states over a scripted socket.

#include "net/connection.h"
#include "net/fakes.h"
#include "platform/loop.h"

#include <functional>

#include <gtest/gtest.h>

namespace brellum::net {
namespace {

// Drives a Connection and the pipeline built on it through opening, closing, failing and timing
// out, with no network involved. The connection gets a factory that makes a scripted socket and
// keeps a raw pointer to it, so a test can play the server on an object it does not own. Pipeline
// calls come in from one side and socket callbacks from the other, while the recorder at the far
// end collects the upstream events as text lines to compare. Tests of the time limits also supply
// a manually advanced scheduler, so 20 s pass without waiting.
struct Connections : ::testing::Test {
    testing::FakeSocket* socket = nullptr;
    // Initializers run in declaration order, so socket has to stand above this member: the factory
    // writes to it, and a nullptr initializer running later would wipe out a pointer stored during
    // construction.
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
    // The late accept has set the fake's isOpen again, so this answer cannot come from the socket
    // alone; the connection has to remember that the attempt was given up.
    EXPECT_FALSE(pipeline->connected());
    EXPECT_EQ(recorder->seen, std::vector<std::string>{"CLOSED"});
    EXPECT_EQ(socket->closes, 1);
}

TEST_F(Connections, ThePeerClosingSaysClosedOnceAndTheSocketServesAgain) {
    pipeline->openConnection("h", 1);
    socket->peerAccepts();
    socket->peerCloses();
    // A repeated report of the same close must not add a second CLOSED.
    socket->peerCloses();
    EXPECT_FALSE(pipeline->connected());
    pipeline->openConnection("h", 1);
    socket->peerAccepts();
    EXPECT_TRUE(pipeline->connected());
    // Both attempts are counted on one fake, which shows that reopening uses the same socket
    // object instead of asking the factory for another.
    EXPECT_EQ(socket->connects, 2);
    EXPECT_EQ(recorder->seen, (std::vector<std::string>{"OPENED", "CLOSED", "OPENED"}));
}

TEST_F(Connections, FailedAttemptsRaiseTheirErrorAndNoClose) {
    pipeline->openConnection("h", 1);
    socket->handlers.ioError("Connection refused");
    socket->handlers.ioError("late"); // nothing is open any more
    // From here connect() throws instead of reporting through a handler. The exception must not
    // reach the caller of openConnection; it surfaces as an ERROR event, distinct from the
    // IO_ERROR of a failed attempt.
    socket->refuseAtOnce = true;
    pipeline->openConnection("nowhere", 1);
    EXPECT_EQ(recorder->seen,
              (std::vector<std::string>{"IO_ERROR Connection refused", "ERROR no such host: nowhere"}));
    EXPECT_FALSE(pipeline->connected());
}

TEST_F(Connections, ReceivedBytesGoUpAsOneBuffer) {
    pipeline->openConnection("h", 1);
    socket->peerAccepts();
    // Filling the field directly triggers no callback, so the single readable from peerSends finds
    // all three bytes: "ab" plus "c" gives one event with 61 62 63.
    socket->incoming = "ab";
    socket->peerSends("c");
    EXPECT_EQ(recorder->seen, (std::vector<std::string>{"OPENED", "UPSTREAM_DATA 61 62 63"}));
}

// A server that never answers is given up after the limit, as an unreachable one; one that answers
// in time, or a connection closed meanwhile, is left alone.
TEST_F(Connections, ASilentServerIsGivenUpAfterTheAnswerLimit) {
    platform::ManualScheduler loop;
    struct Case {
        const char* name;
        // False ends the limit at the accept, true keeps it running until the first byte arrives.
        // That is why the same accept gives only OPENED in one case and OPENED followed by an
        // error in the next.
        bool untilFirstByte;
        std::function<void(testing::FakeSocket&)> server;
        std::vector<std::string> seen;
    } cases[] = {
        {"never accepts", false, [](auto&) {}, {"IO_ERROR no answer from the server within 20 s"}},
        {"accepts", false, [](auto& s) { s.peerAccepts(); }, {"OPENED"}},
        {"accepts and stays silent",
         true,
         [](auto& s) { s.peerAccepts(); },
         {"OPENED", "IO_ERROR no answer from the server within 20 s"}},
        {"accepts and answers",
         true,
         [](auto& s) {
             s.peerAccepts();
             s.peerSends("a");
         },
         {"OPENED", "UPSTREAM_DATA 61"}},
    };
    for (const auto& c : cases) {
        // Also drops what the previous round's closeConnection recorded.
        recorder->seen.clear();
        connection->answerLimit = [&] { return Connection::AnswerLimit{20000, c.untilFirstByte, &loop}; };
        pipeline->openConnection("h", 1);
        c.server(*socket);
        loop.advance(19999);
        for (const auto& seen : recorder->seen)
            EXPECT_FALSE(seen.starts_with("IO_ERROR")) << c.name << ": never early";
        // 19999 + 1 reaches the limit of 20000 exactly; the further 60000 shows that nothing is
        // reported a second time.
        loop.advance(1);
        loop.advance(60000);
        EXPECT_EQ(recorder->seen, c.seen) << c.name;
        EXPECT_EQ(pipeline->connected(), !c.seen.back().starts_with("IO_ERROR")) << c.name;
        pipeline->closeConnection();
    }
    recorder->seen.clear();
    pipeline->openConnection("h", 1);
    pipeline->closeConnection();
    loop.advance(60000);
    EXPECT_EQ(recorder->seen, std::vector<std::string>{"CLOSED"}) << "a closed attempt has no limit left";
}

// After the first answer, a request that waits for its answer gives the server the same limit; a
// silence past it is a lost server: the socket closes with CLOSED, as when the server goes away.
TEST_F(Connections, ARequestLeftUnansweredLosesTheConnectionAfterTheAnswerLimit) {
    platform::ManualScheduler loop;
    connection->answerLimit = [&] { return Connection::AnswerLimit{20000, true, &loop}; };
    const Bytes request = "\x07";
    struct Case {
        const char* name;
        std::function<void(ChannelPipeline&, testing::FakeSocket&, platform::ManualScheduler&)> play;
        bool lost;
    } cases[] = {
        {"unanswered", [&](auto& p, auto&, auto&) { p.sendRequest(request); }, true},
        {"answered in time",
         [&](auto& p, auto& s, auto& l) {
             p.sendRequest(request);
             l.advance(19000);
             s.peerSends("b");
         },
         false},
        {"a message that waits for nothing", [&](auto& p, auto&, auto&) { p.sendDownstream(request); },
         false},
        {"a second request keeps the first one's end",
         [&](auto& p, auto&, auto& l) {
             // The limit starts with this request at 0. The second one at 15000 does not restart
             // it, so the loss comes at 20000 and not at 35000.
             p.sendRequest(request);
             l.advance(15000);
             p.sendRequest(request);
         },
         true},
    };
    for (const auto& c : cases) {
        pipeline->openConnection("h", 1);
        socket->peerAccepts();
        // Without this byte the limit on the first answer would still be running, as
        // untilFirstByte is true, and would end even the cases that expect to stay connected.
        socket->peerSends("a"); // the sign-in's first answer
        recorder->seen.clear();
        const auto from = loop.now();
        c.play(*pipeline, *socket, loop);
        // A case may have moved the clock already, so only the rest is advanced: after the 19000
        // of the answered case 999 remain, and each case lands on from + 19999.
        loop.advance(from + 19999 - loop.now());
        EXPECT_TRUE(pipeline->connected()) << c.name << ": never early";
        // One step before the limit, the cases about to be lost are still waiting, while an answer
        // or a plain message leaves no wait.
        EXPECT_EQ(pipeline->awaitingAnswer(), c.lost) << c.name;
        loop.advance(1);
        EXPECT_EQ(!pipeline->connected(), c.lost) << c.name << ": at the limit";
        loop.advance(60000);
        EXPECT_EQ(!pipeline->connected(), c.lost) << c.name;
        EXPECT_FALSE(pipeline->awaitingAnswer()) << c.name;
        // A case that keeps its connection may have recorded nothing since the clear, and back()
        // on an empty vector is undefined.
        if (c.lost) {
            EXPECT_EQ(recorder->seen.back(), "CLOSED") << c.name;
        }
        pipeline->closeConnection();
    }
    // No wait on a connection that is not open, and none left over from a closed one.
    recorder->seen.clear();
    pipeline->sendRequest(request);
    pipeline->openConnection("h", 1);
    socket->peerAccepts();
    socket->peerSends("a");
    // Far past the limit: a wait started by the request sent before opening would have closed the
    // connection by now.
    loop.advance(60000);
    EXPECT_TRUE(pipeline->connected());
}

} // namespace
} // namespace brellum::net
