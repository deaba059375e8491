// The walks of a pipeline, and whole pipelines of the game's stages over a scripted socket.

#include "net/connection.h"
#include "net/fakes.h"
#include "net/stages.h"
#include "protocol/codec.h"

#include <gtest/gtest.h>

namespace brellum::net {
namespace {

using testing::bytes;
using testing::frame;
using testing::hex;

/// Passes everything on and notes that it saw it.
class Tap : public ChannelHandler {
public:
    Tap(std::vector<std::string>& log, std::string name, bool up, bool down)
        : _log(log)
        , _name(std::move(name))
        , _up(up)
        , _down(down) {}
    // A walk asks for the direction before it calls a handler, so a tap that answers false is
    // passed over and leaves no line in the log.
    bool canHandleUpstream() const override { return _up; }
    bool canHandleDownstream() const override { return _down; }
    // The line is written on entry, before the event goes on, so the log reads in walk order.
    // Without the last call the walk would end here.
    void handleUpstream(ChannelHandlerContext& context, const ChannelEvent& event) override {
        _log.push_back(_name + " up");
        if (beforePassing) beforePassing(context);
        context.sendUpstream(event);
    }
    void handleDownstream(ChannelHandlerContext& context, const ChannelEvent& event) override {
        _log.push_back(_name + " down");
        context.sendDownstream(event);
    }
    // Runs between the log line and the passing on, which lets a test change the pipeline or start
    // another walk while this one stands at the handler. Empty means no hook.
    std::function<void(ChannelHandlerContext&)> beforePassing;

private:
    std::vector<std::string>& _log;
    std::string _name;
    bool _up, _down;
};

// The taps share one log, so it keeps the order of calls across the whole chain. It is declared
// first and so destroyed last, after the pipeline that holds the taps referring to it.
struct Walks : ::testing::Test {
    std::vector<std::string> log;
    ChannelPipeline pipeline;
    std::shared_ptr<testing::RecordingSink> sink = std::make_shared<testing::RecordingSink>();
    Walks() { pipeline.setSink(sink); }
    std::shared_ptr<Tap> tap(const std::string& name, bool up, bool down) {
        auto t = std::make_shared<Tap>(log, name, up, down);
        pipeline.addLast(t);
        return t;
    }
};

// With no handlers, upstream data ends quietly while downstream data falls through to the sink,
// which notes it in hex: "y" is 79.
TEST_F(Walks, EmptyAndOneWayPipelines) {
    pipeline.sendDataUpstream(Bytes("x"));
    pipeline.sendDownstream(Bytes("y"));
    EXPECT_EQ(sink->seen, std::vector<std::string>{"DOWNSTREAM_DATA 79"});

    tap("a", true, false);
    tap("b", true, false);
    pipeline.closeConnection();
    pipeline.sendDataUpstream(Bytes("x"));
    EXPECT_EQ(log, (std::vector<std::string>{"a up", "b up"}));
    EXPECT_EQ(sink->seen.back(), "CLOSE_CHANNEL_REQUEST");
}

// Upstream visits a and c and skips b and d. Downstream starts at the far end with d, then c, then
// b, and skips a.
TEST_F(Walks, DownstreamRunsFromTheLastHandlerAndUpstreamFromTheFirst) {
    tap("a", true, false);
    tap("b", false, true);
    tap("c", true, true);
    tap("d", false, true);
    pipeline.sendDataUpstream(Bytes("x"));
    pipeline.openConnection("host", 42);
    EXPECT_EQ(log, (std::vector<std::string>{"a up", "c up", "d down", "c down", "b down"}));
    EXPECT_EQ(sink->seen, std::vector<std::string>{"OPEN_CHANNEL_REQUEST"});
    EXPECT_EQ(pipeline.host(), "host");
    EXPECT_EQ(pipeline.port(), 42);
}

// The given handler marks the place after which the walk begins and does not see the data itself.
// It need not take upstream events: b does not, yet c is called next.
TEST_F(Walks, DataStartsAtAGivenHandler) {
    tap("a", true, false);
    auto b = tap("b", false, true);
    tap("c", true, false);
    pipeline.sendDataUpstream(Bytes("x"), b.get());
    EXPECT_EQ(log, std::vector<std::string>{"c up"});
    // A handler that was not added has no place to start from, so the data reaches nobody, and
    // removing it changes nothing.
    Tap stranger(log, "stranger", true, true);
    pipeline.sendDataUpstream(Bytes("x"), &stranger);
    pipeline.remove(stranger);
    EXPECT_EQ(log, std::vector<std::string>{"c up"});
}

TEST_F(Walks, RemovalTakesOnePlaceAtATimeAndShowsAtOnce) {
    auto a = tap("a", true, false);
    auto b = tap("b", true, false);
    pipeline.addLast(a);
    // The chain is a, b, a, so this runs on both visits to a; the second time b is no longer there
    // and the removal does nothing.
    a->beforePassing = [&](ChannelHandlerContext&) { pipeline.remove(*b); };
    pipeline.sendDataUpstream(Bytes("x"));
    EXPECT_EQ(log, (std::vector<std::string>{"a up", "a up"})); // b is gone before the first a passes on
    log.clear();
    a->beforePassing = nullptr;
    pipeline.remove(*a);
    pipeline.sendDataUpstream(Bytes("x"));
    EXPECT_EQ(log, std::vector<std::string>{"a up"});
    pipeline.remove(*a);
    pipeline.sendDataUpstream(Bytes("x"));
    EXPECT_EQ(log, std::vector<std::string>{"a up"});
}

// Two events go down but b is logged once: the one sent from a's context starts in front of a and
// does not meet b, while the one sent through the pipeline starts at the last handler.
TEST_F(Walks, AHandlerMayStartAnotherWalk) {
    auto a = tap("a", true, false);
    tap("b", false, true);
    a->beforePassing = [&](ChannelHandlerContext& context) {
        context.sendDownstream(CloseChannelRequestEvent()); // before a: nothing but the sink
        pipeline.sendDownstream(Bytes("z"));                // the whole chain
    };
    pipeline.sendDataUpstream(Bytes("x"));
    EXPECT_EQ(log, (std::vector<std::string>{"a up", "b down"}));
    EXPECT_EQ(sink->seen, (std::vector<std::string>{"CLOSE_CHANNEL_REQUEST", "DOWNSTREAM_DATA 7A"}));
}

/// The match connection's stages over a scripted socket.
struct MatchPipeline : ::testing::Test {
    // Borrowed from the connection, and null until the factory below has run. It stands ahead of
    // connection so that its initializer cannot wipe a pointer the factory has already stored.
    testing::FakeSocket* socket = nullptr;
    std::shared_ptr<Connection> connection =
        std::make_shared<Connection>([this](platform::TcpSocket::Handlers h) {
            auto s = std::make_unique<testing::FakeSocket>(std::move(h));
            socket = s.get();
            return s;
        });
    std::vector<std::string> logged;
    Logger logger = [this](LogLevel, const std::string& text) { logged.push_back(text); };
    std::shared_ptr<ChannelPipeline> pipeline = buildPipeline(connection);
    std::shared_ptr<testing::Recorder> handler = std::make_shared<testing::Recorder>();

    // Upstream bytes pass the frame decoder, then the message decoder, then the recorder.
    // Downstream records run from the end of the list: wrapped, encoded to bytes, then given their
    // length. With the two encoders swapped, the frame encoder would meet a record where it needs
    // bytes.
    MatchPipeline() {
        pipeline->addLast(std::make_shared<FixedLengthFrameDecoder>(MAX_FRAME_LENGTH, logger));
        pipeline->addLast(std::make_shared<ProtobufMessageDecoder<protocol::BrellumMessage>>());
        pipeline->addLast(handler);
        pipeline->addLast(std::make_shared<FixedLengthFrameEncoder>());
        pipeline->addLast(std::make_shared<ProtobufMessageEncoder>());
        pipeline->addLast(std::make_shared<BrellumMessageWrapper>(Sender::CLIENT, logger));
    }
};

TEST_F(MatchPipeline, SendsFramedEnvelopesAndReadsThemBack) {
    EXPECT_FALSE(pipeline->connected());
    pipeline->openConnection("match.example", 5555);
    EXPECT_EQ(socket->connects, 1);
    EXPECT_FALSE(pipeline->connected());
    socket->peerAccepts();
    EXPECT_TRUE(pipeline->connected());

    pipeline->sendDownstream(protocol::IntroductionDoneMessage{});
    // The first four bytes give the length of the rest, high byte first: 7 for the seven bytes
    // after them. The prefix does not count itself.
    EXPECT_EQ(hex(socket->written), "00 00 00 07 08 9B 11 DA 89 01 00");
    EXPECT_EQ(logged, std::vector<std::string>{"Sending INTRODUCTION_DONE"});

    // Two frames lie back to back and arrive one byte at a time, so the decoder has to gather
    // split lengths and bodies before it lets a message out.
    std::string incoming =
        frame(protocol::encode(protocol::wrap<protocol::BrellumMessage>(protocol::MatchEndMessage{
            1, protocol::Side::LEFT, 2, 0, protocol::RankingData{}, protocol::RankingData{}}))) +
        frame(bytes("08 B5 09"));
    for (char c : incoming)
        socket->peerSends(std::string(1, c));
    EXPECT_EQ(handler->seen, (std::vector<std::string>{"OPENED", "UPSTREAM_DATA MATCH_END",
                                                       "UPSTREAM_DATA OPPONENT_DISCONNECTED"}));
}

TEST_F(MatchPipeline, RefusesRecordsTheClientNeverSends) {
    pipeline->openConnection("h", 1);
    socket->peerAccepts();
    // EXPECT_THROW would check the type alone, and here the text counts too. The wrapper throws
    // before it logs, so this attempt leaves no line.
    try {
        pipeline->sendDownstream(protocol::MatchEndMessage{});
        FAIL() << "a server record was sent";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(
            e.what(),
            "Invalid message class for client encoding: com.zizivazadadir.brellum.protocol::MatchEndMessage");
    }
    // A client may send this record, so the wrapper logs it; the encoder then refuses it, and the
    // exception travels back through the walk before a byte reaches the socket.
    EXPECT_THROW(pipeline->sendDownstream(protocol::OrdersMessage{{protocol::Order{}}, 1, {}}),
                 protocol::EncodeError);
    EXPECT_TRUE(socket->written.empty());
    EXPECT_EQ(logged, std::vector<std::string>{"Sending ORDERS"}); // wrapped, then refused by the writer
}

TEST_F(MatchPipeline, AStandInWrapsWhatAServerSends) {
    auto server = std::make_shared<ChannelPipeline>();
    auto sink = std::make_shared<testing::RecordingSink>();
    server->setSink(sink);
    server->addLast(std::make_shared<FixedLengthFrameEncoder>());
    server->addLast(std::make_shared<ProtobufMessageEncoder>());
    server->addLast(std::make_shared<BrellumMessageWrapper>(Sender::SERVER, logger));
    server->sendDownstream(protocol::AwaitingOpponentMessage{});
    EXPECT_EQ(sink->seen, std::vector<std::string>{"DOWNSTREAM_DATA 00 00 00 06 08 B7 09 BA 4B 00"});
    // The sender decides what may be wrapped: orders pass the wrapper for a client and are refused
    // for a server.
    EXPECT_THROW(server->sendDownstream(protocol::OrdersMessage{}), std::invalid_argument);
}

TEST(ChatPipeline, WrapsChatRecordsIntoTheChatEnvelope) {
    ChannelPipeline pipeline;
    auto sink = std::make_shared<testing::RecordingSink>();
    pipeline.setSink(sink);
    pipeline.addLast(std::make_shared<FixedLengthFrameEncoder>());
    pipeline.addLast(std::make_shared<ProtobufMessageEncoder>());
    pipeline.addLast(std::make_shared<ChatMessageWrapper>());
    pipeline.sendDownstream(
        protocol::chat::JoinChannelRequestMessage{{{protocol::chat::ChannelType::GENERAL, "fr"}}});
    // The prefix ends in 0E for the fourteen bytes after it, and the last two, 66 72, are the text
    // "fr".
    EXPECT_EQ(sink->seen, std::vector<std::string>{
                              "DOWNSTREAM_DATA 00 00 00 0E 08 CB 01 DA 0C 08 0A 06 08 02 12 02 66 72"});
    EXPECT_THROW(pipeline.sendDownstream(protocol::chat::ChatMessage{}), std::invalid_argument);
}

} // namespace
} // namespace brellum::net
