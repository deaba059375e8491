// Any byte stream, cut into reads of any sizes, through the frame decoder and the envelope decoders of
// the three connections: it may be dropped and logged, never crash or grow without bound.

#include "net/stages.h"

#include <cstdint>
#include <cstdlib>

namespace {

using namespace brellum::net;

class Sink : public ChannelSink {
public:
    bool closed = false;
    void handleDownstream(const ChannelEvent& event) override {
        closed |= event.type == ChannelEvent::CLOSE_REQUEST;
    }
    bool connected() const override { return !closed; }
};

class End : public SimpleChannelUpstreamHandler {
protected:
    void messageReceived(ChannelHandlerContext&, const ChannelUpstreamDataEvent& event) override {
        if (!event.message.isRecord()) std::abort(); // only decoded envelopes get this far
        (void)event.message.encode();
    }
};

template <class E> void feed(const std::uint8_t* data, std::size_t size) {
    ChannelPipeline pipeline;
    auto sink = std::make_shared<Sink>();
    auto decoder =
        std::make_shared<FixedLengthFrameDecoder>(MAX_FRAME_LENGTH, [](LogLevel, const std::string&) {});
    pipeline.setSink(sink);
    pipeline.addLast(decoder);
    pipeline.addLast(std::make_shared<ProtobufMessageDecoder<E>>());
    pipeline.addLast(std::make_shared<End>());
    // The first byte of each read says how long it is.
    std::size_t i = 0;
    while (i < size) {
        std::size_t length = std::min<std::size_t>(size - i - 1, data[i] == 0 ? 4096 : data[i]);
        pipeline.sendDataUpstream(Bytes(reinterpret_cast<const char*>(data + i + 1), length));
        if (decoder->buffered() > MAX_FRAME_LENGTH + 4 + 4096) std::abort();
        i += length + 1;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    feed<brellum::protocol::BrellumMessage>(data, size);
    feed<brellum::protocol::chat::ChatMessage>(data, size);
    return 0;
}
