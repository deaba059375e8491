// Cutting and making frames, and what a bad frame costs the frames around it.

#include "net/fakes.h"
#include "net/stages.h"
#include "protocol/codec.h"

#include <gtest/gtest.h>

namespace brellum::net {
namespace {

using testing::bytes;
using testing::frame;
using testing::hex;

// Checks how a byte stream is cut into frames and how payloads get their length prefix, including
// what happens to neighbours of a bad frame. Raw bytes enter the pipeline at the frame decoder,
// pass through an envelope decoder if the test asks for one, and end at the recorder. Requests
// that the decoder sends the other way land in the recording sink, and its log lines in a vector.
// The decoder's log callback captures this, so an instance must stay where it was built.
struct Upstream {
    std::vector<std::string> logged;
    std::shared_ptr<FixedLengthFrameDecoder> decoder;
    std::shared_ptr<testing::Recorder> recorder = std::make_shared<testing::Recorder>();
    std::shared_ptr<testing::RecordingSink> sink = std::make_shared<testing::RecordingSink>();
    ChannelPipeline pipeline;

    // An empty failure sink leaves failed frames to the log; a given one receives them as
    // exception pointers instead.
    explicit Upstream(bool decodeEnvelopes = false, FixedLengthFrameDecoder::FailureSink failed = {})
        : decoder(std::make_shared<FixedLengthFrameDecoder>(
              MAX_FRAME_LENGTH, [this](LogLevel, const std::string& text) { logged.push_back(text); },
              std::move(failed))) {
        pipeline.setSink(sink);
        pipeline.addLast(decoder);
        // Has to sit between the frame decoder and the recorder: it needs whole payloads, and the
        // recorder then sees messages and prints their type names instead of hex.
        if (decodeEnvelopes)
            pipeline.addLast(std::make_shared<ProtobufMessageDecoder<protocol::BrellumMessage>>());
        pipeline.addLast(recorder);
    }
    void receive(std::string_view data) { pipeline.sendDataUpstream(Bytes(data)); }
};

TEST(FrameDecoder, CutsFramesAcrossAndWithinReads) {
    Upstream up;
    // Announces two payload bytes but brings only one, so nothing may be passed on yet.
    up.receive(bytes("00 00 00 02 0A"));
    EXPECT_TRUE(up.recorder->seen.empty());
    // The first byte completes 0A 01, the next five are a whole frame with 07, and the last two
    // begin another length, which is why two bytes stay buffered.
    up.receive(bytes("01 00 00 00 01 07 00 00"));
    EXPECT_EQ(up.recorder->seen, (std::vector<std::string>{"UPSTREAM_DATA 0A 01", "UPSTREAM_DATA 07"}));
    EXPECT_EQ(up.decoder->buffered(), 2u);
}

TEST(FrameDecoder, OneByteAtATimeGivesWhatAllAtOnceGives) {
    // The 300-character string makes the last payload longer than 255 bytes, so its length takes
    // more than one byte of the prefix.
    std::string stream;
    for (const auto& envelope :
         {protocol::wrap<protocol::BrellumMessage>(protocol::AwaitingOpponentMessage{}),
          protocol::wrap<protocol::BrellumMessage>(
              protocol::TeamStateMessage{{}, {}, protocol::Side::RIGHT, 3, 1, 0, 2}),
          protocol::wrap<protocol::BrellumMessage>(
              protocol::MatchSpectatorJoinNotificationMessage{std::string(300, 'n')})})
        stream += frame(protocol::encode(envelope));
    Upstream whole(true), single(true);
    whole.receive(stream);
    for (char c : stream)
        single.receive(std::string(1, c));
    EXPECT_EQ(whole.recorder->seen,
              (std::vector<std::string>{"UPSTREAM_DATA AWAITING_OPPONENT", "UPSTREAM_DATA TEAM_STATE",
                                        "UPSTREAM_DATA MATCH_SPECTATOR_JOIN_NOTIFICATION"}));
    EXPECT_EQ(single.recorder->seen, whole.recorder->seen);
    EXPECT_EQ(single.decoder->buffered(), 0u);
}

TEST(FrameDecoder, TakesTheLargestFrameWhole) {
    Upstream up;
    std::string payload(MAX_FRAME_LENGTH, '\x5A');
    std::string data = frame(payload);
    // The whole frame is 131072 + 4 bytes. This split leaves 61076 for the second read, so the
    // decoder has to hold a large partial frame.
    up.receive(data.substr(0, 70000));
    EXPECT_TRUE(up.recorder->seen.empty());
    up.receive(data.substr(70000));
    ASSERT_EQ(up.recorder->seen.size(), 1u);
    // Each byte prints as two hex digits, with a space between neighbours: n bytes take 3n - 1
    // characters.
    EXPECT_EQ(up.recorder->seen[0].size(), std::string("UPSTREAM_DATA ").size() + 3 * MAX_FRAME_LENGTH - 1);
}

TEST(FrameDecoder, ABadLengthEmptiesTheBufferAndClosesTheConnection) {
    struct Case {
        const char* data;
        const char* logged;
    };
    // The first length is one above the maximum. The last two have the top bit set and must be
    // read as unsigned; as signed numbers they would be negative and slip under an upper limit.
    // The final case puts the bad length behind a good frame in the same read.
    for (const Case& c :
         {Case{"00 02 00 01 00", "Too long upstream frame length = 131073 and max value = 131072"},
          Case{"00 00 00 00", "Bad upstream frame length = 0"},
          Case{"80 00 00 00 11 22", "Too long upstream frame length = 2147483648 and max value = 131072"},
          Case{"00 00 00 01 07 FF FF FF FF 07",
               "Too long upstream frame length = 4294967295 and max value = 131072"}}) {
        SCOPED_TRACE(c.data);
        Upstream up;
        up.receive(bytes(c.data));
        EXPECT_EQ(up.logged, std::vector<std::string>{c.logged});
        EXPECT_EQ(up.decoder->buffered(), 0u);
        // The decoder does not close anything itself; it sends a request down the pipeline, and
        // exactly one per bad length.
        EXPECT_EQ(up.sink->seen, std::vector<std::string>{"CLOSE_CHANNEL_REQUEST"});
        // Whatever follows on a new connection reads normally.
        up.pipeline.transmitConnectionEvent(ChannelOpenedEvent());
        up.receive(bytes("00 00 00 01 09"));
        // Only the last line is compared, because OPENED and possibly an earlier frame come before
        // it.
        EXPECT_EQ(up.recorder->seen.back(), "UPSTREAM_DATA 09");
    }
}

TEST(FrameDecoder, ARemainderOfFourBytesWaitsForMoreData) {
    Upstream up;
    // After the frame with 07 exactly four bytes remain, a complete zero length. It is not
    // examined until another byte arrives, unlike four bytes that come in as a read of their own,
    // which are judged at once.
    up.receive(bytes("00 00 00 01 07 00 00 00 00"));
    EXPECT_EQ(up.recorder->seen, std::vector<std::string>{"UPSTREAM_DATA 07"});
    EXPECT_TRUE(up.logged.empty());
    up.receive(bytes("01"));
    EXPECT_EQ(up.logged, std::vector<std::string>{"Bad upstream frame length = 0"});
}

TEST(FrameDecoder, AFrameThatFailsCostsOnlyItself) {
    Upstream up(true);
    int handled = 0;
    // Throws for the first message only, to show that a failing handler is treated like a frame
    // that cannot be decoded.
    up.recorder->onEvent = [&](const ChannelEvent&) {
        if (++handled == 1) throw std::runtime_error("handler failed");
    };
    std::string good =
        frame(protocol::encode(protocol::wrap<protocol::BrellumMessage>(protocol::SurrenderMessage{})));
    // Five frames in one read: the first fails in the handler, the second gives a field twice, the
    // fourth announces five bytes that do not follow. The third and fifth must still get through.
    up.receive(good + frame(bytes("08 B5 09 08 B5 09")) + good + frame(bytes("12 05")) + good);
    // Three and not two, since the recorder stores the line before its callback throws.
    EXPECT_EQ(up.recorder->seen.size(), 3u);
    ASSERT_EQ(up.logged.size(), 3u);
    EXPECT_EQ(up.logged[0], "Dropped a received frame: handler failed");
    EXPECT_EQ(up.logged[1], "Dropped a received frame: Bad data format. (BrellumMessage.type: given twice)");
    // Compares only the beginning of the text, so the detail after it may change.
    EXPECT_EQ(up.logged[2].rfind("Dropped a received frame: End of data.", 0), 0u) << up.logged[2];
}

TEST(FrameDecoder, AFailureSinkTakesEachFailedFrameInsteadOfTheLog) {
    std::vector<std::string> failed;
    Upstream up(true, [&](std::exception_ptr error) {
        try {
            // Rethrowing is the way to get at the type and text behind an exception_ptr; an error
            // other than DecodeError would leave the sink uncaught.
            std::rethrow_exception(error);
        } catch (const protocol::DecodeError& e) {
            failed.push_back(e.what());
        }
    });
    std::string good =
        frame(protocol::encode(protocol::wrap<protocol::BrellumMessage>(protocol::SurrenderMessage{})));
    up.receive(good + frame(bytes("08 B5 09 08 B5 09")) + good);
    EXPECT_EQ(up.recorder->seen.size(), 2u) << "the frame behind the failed one is passed on at once";
    EXPECT_EQ(failed, std::vector<std::string>{"Bad data format. (BrellumMessage.type: given twice)"});
    EXPECT_TRUE(up.logged.empty());
}

TEST(FrameDecoder, EveryConnectionStartsWithAnEmptyBuffer) {
    Upstream up;
    // Leaves six bytes behind: a length of five and two of its payload bytes.
    up.receive(bytes("00 00 00 05 01 02"));
    up.pipeline.transmitConnectionEvent(ChannelClosedEvent());
    up.pipeline.transmitConnectionEvent(ChannelOpenedEvent());
    // With the old bytes still buffered, the first three of these would complete the earlier frame
    // as 01 02 00 00 00 and 07 would never appear as a frame.
    up.receive(bytes("00 00 00 01 07"));
    EXPECT_EQ(up.recorder->seen, (std::vector<std::string>{"CLOSED", "OPENED", "UPSTREAM_DATA 07"}));
}

TEST(FrameEncoder, PutsTheLengthInFront) {
    ChannelPipeline pipeline;
    auto sink = std::make_shared<testing::RecordingSink>();
    pipeline.setSink(sink);
    pipeline.addLast(std::make_shared<FixedLengthFrameEncoder>());
    pipeline.sendDownstream(bytes("07"));
    // One byte over the decoder's maximum is still framed, with 131073 written as 00 02 00 01: the
    // encoder sets no upper limit of its own.
    pipeline.sendDownstream(std::string(MAX_FRAME_LENGTH + 1, 'x'));
    ASSERT_EQ(sink->seen.size(), 2u);
    EXPECT_EQ(sink->seen[0], "DOWNSTREAM_DATA 00 00 00 01 07");
    // The kind and its space take 16 characters and four hex bytes take 11, so 27 covers just the
    // prefix.
    EXPECT_EQ(sink->seen[1].substr(0, 27), "DOWNSTREAM_DATA 00 02 00 01");
    try {
        // A zero length would be a bad frame to the decoder, so the encoder throws, and the
        // exception travels through sendDownstream to the caller.
        pipeline.sendDownstream(Bytes());
        FAIL() << "an empty payload was framed";
    } catch (const std::length_error& e) {
        EXPECT_STREQ(e.what(), "Bad downstream frame length = 0");
    }
    // Still two: the refused payload left nothing at the sink, not even a bare prefix.
    EXPECT_EQ(sink->seen.size(), 2u);
}

} // namespace
} // namespace brellum::net
