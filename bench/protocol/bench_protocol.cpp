// Reading frames off the wire: one full-size frame, and bursts of small frames in one read.

#include "net/stages.h"
#include "protocol/codec.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

using namespace brellum;

// Puts the payload's length in front as four bytes, highest first, not counting those four bytes
// themselves: 300 bytes of payload start with 00 00 01 2C.
std::string frame(const std::string& payload) {
    std::string out;
    auto n = static_cast<std::uint32_t>(payload.size());
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<char>((n >> shift) & 0xFF));
    return out + payload;
}

/// A resolved turn of many tracks, grown until its envelope fills a frame of exactly the maximum size.
std::string fullFrame() {
    protocol::ResolutionScenarioMessage scenario;
    scenario.turn = 12;
    scenario.turnEndTick = 400;
    protocol::BrellumerTrack track;
    track.brellumerId = -123456789012;
    track.order = protocol::Order{7, protocol::RegularOrderData{{protocol::RegularOrderData::Element::AIR,
                                                                 protocol::RegularOrderData::Element::FIRE,
                                                                 protocol::RegularOrderData::Element::WATER},
                                                                protocol::GridCoordinates{3, -4}}};
    track.movementTest = protocol::MovementTest{true, protocol::InteractionOutcomeType::NORMAL, -3,
                                                protocol::TestScore{12, 15}, -2};
    // Each item moves one cell and covers ten ticks that follow the last item's: for i = 2 it goes
    // from (2, -2) to (3, -2) over 20 to 29.
    for (int i = 0; i < 8; ++i)
        track.item.push_back(
            protocol::TrackItem{protocol::TrackItemType::MOVEMENT,
                                protocol::MovementSequence{{{i, -i}, {i + 1, -i}}, 10u * i, 10u * i + 9}});
    std::string payload;
    // The whole message is encoded again for each added track, so the real size is compared, with
    // its wrapping and nested lengths. The payload keeps the last encoding that fitted.
    for (;;) {
        scenario.brellumerTracks.push_back(track);
        auto bytes = protocol::encode(protocol::wrap<protocol::BrellumMessage>(scenario));
        if (bytes.size() > net::MAX_FRAME_LENGTH) {
            scenario.brellumerTracks.pop_back();
            break;
        }
        payload = std::move(bytes);
    }
    // Pad with an undeclared field, which the reader skips, up to the exact maximum.
    std::size_t left = net::MAX_FRAME_LENGTH - payload.size();
    // The padding costs one byte of tag, k bytes of length and n bytes of content, and the
    // length's own size depends on n, so each k is tried until the two agree. With 200 bytes left,
    // k = 1 gives n = 198, which needs two length bytes; k = 2 gives n = 197, which fits: 1 + 2 +
    // 197 = 200.
    for (std::size_t k = 1; k <= 3 && left > 1 + k; ++k) {
        std::size_t n = left - 1 - k;
        std::string length;
        // The length is written seven bits at a time, lowest first, with the high bit set on every
        // byte but the last.
        for (std::size_t v = n; v >= 0x80; v >>= 7)
            length += static_cast<char>((v & 0x7F) | 0x80);
        length += static_cast<char>(n >> (7 * (k - 1)));
        if (length.size() != k || (k > 1 && (n >> (7 * (k - 1))) == 0)) continue;
        payload += '\x2A'; // field 5, length-delimited
        payload += length;
        payload.append(n, 'x');
        break;
    }
    return frame(payload);
}

// The receiving side of a connection without a socket: bytes are cut into frames, each frame is
// decoded into a message, and the last handler counts the messages. The handlers must be added in
// that order, since each takes what the one before hands on. Count keeps a reference to decoded,
// so a Reader must not be copied.
struct Reader {
    std::size_t decoded = 0;
    net::ChannelPipeline pipeline;

    struct Count : net::SimpleChannelUpstreamHandler {
        std::size_t& n;
        explicit Count(std::size_t& count)
            : n(count) {}
        void messageReceived(net::ChannelHandlerContext&, const net::ChannelUpstreamDataEvent& e) override {
            // Adds one only for a message of the expected type; the comparison is 0 for anything
            // else.
            n += e.message.get<protocol::BrellumMessage>() != nullptr;
        }
    };

    Reader() {
        pipeline.addLast(std::make_shared<net::FixedLengthFrameDecoder>(
            net::MAX_FRAME_LENGTH,
            [](net::LogLevel, const std::string& text) { std::fprintf(stderr, "%s\n", text.c_str()); }));
        pipeline.addLast(std::make_shared<net::ProtobufMessageDecoder<protocol::BrellumMessage>>());
        pipeline.addLast(std::make_shared<Count>(decoded));
    }
};

void FullFrame(benchmark::State& state) {
    std::string data = fullFrame();
    // Some gaps cannot be padded exactly, such as 130 bytes, where no length size agrees with its
    // content. The payload then stays short, and this check reports it. The 4 is the length
    // prefix.
    if (data.size() != net::MAX_FRAME_LENGTH + 4) state.SkipWithError("the frame is not full");
    Reader reader;
    for (auto _ : state)
        reader.pipeline.sendDataUpstream(data);
    // Each pass sends one frame, so the count must equal the passes; a frame dropped on the way
    // would otherwise look like a fast one.
    if (reader.decoded != static_cast<std::size_t>(state.iterations()))
        state.SkipWithError("a frame did not decode");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * data.size()));
}
BENCHMARK(FullFrame)->Unit(benchmark::kMillisecond);

void SmallFrameBurst(benchmark::State& state) {
    std::string one = frame(protocol::encode(protocol::wrap<protocol::BrellumMessage>(
        protocol::MatchSpectatorJoinNotificationMessage{"spectator"})));
    // The frames are joined into one string, so a single read holds them all and the decoder has
    // to find each boundary itself.
    std::string burst;
    for (std::int64_t i = 0; i < state.range(0); ++i)
        burst += one;
    Reader reader;
    for (auto _ : state)
        reader.pipeline.sendDataUpstream(burst);
    // Ten passes over a burst of 64 must have decoded 640 messages.
    if (reader.decoded != static_cast<std::size_t>(state.iterations() * state.range(0)))
        state.SkipWithError("a frame did not decode");
    state.SetComplexityN(state.range(0));
}
// Six sizes, each four times the last: 64, 256, 1,024, 4,096, 16,384 and 65,536. The fit over them
// shows whether the cost per frame stays level as the burst grows.
BENCHMARK(SmallFrameBurst)
    ->RangeMultiplier(4)
    ->Range(64, 65536)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    std::printf("bench_protocol targets: FullFrame (one 131,072-byte frame read and decoded) under 2 ms; "
                "SmallFrameBurst grows linearly with the number of frames (O(N) fit).\n");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
