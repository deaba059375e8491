/*
 * Turns received bytes into frame payloads and outgoing records into framed bytes, one pipeline
 * stage per step. Upstream, the frame decoder cuts payloads, and a OneToOneDecoder replaces each
 * message with what its decode returns. Downstream, ProtobufMessageEncoder makes bytes of a record
 * and FixedLengthFrameEncoder puts the length in front. That walk goes from the last handler to
 * the first, so the frame encoder must be added before the record encoder, or a record passes it
 * unframed. Of the stages here, only the frame decoder keeps received data between events, and it
 * drops that data when the connection opens or closes.
 */
#include "net/stages.h"

#include <exception>
#include <iostream>
#include <stdexcept>

namespace brellum::net {

Logger standardErrorLogger() {
    return [](LogLevel level, const std::string& text) {
        if (level < LogLevel::WARN) return;
        static constexpr const char* NAMES[] = {"DEBUG", "INFO", "WARN", "ERROR"};
        std::cerr << NAMES[static_cast<int>(level)] << " net: " << text << '\n';
    };
}

std::string Message::encode() const {
    if (!_encode) throw std::logic_error("Message::encode: " + std::string(_name) + " is no record");
    return _encode(_value);
}

FixedLengthFrameDecoder::FixedLengthFrameDecoder(std::uint32_t maxFrameLength, Logger log, FailureSink failed)
    : _max(maxFrameLength)
    , _log(std::move(log))
    , _failed(std::move(failed)) {}

void FixedLengthFrameDecoder::reset() {
    _buffer.clear();
    _start = 0;
}

void FixedLengthFrameDecoder::messageReceived(ChannelHandlerContext& context,
                                              const ChannelUpstreamDataEvent& event) {
    const Bytes* data = event.message.get<Bytes>();
    if (!data) return context.sendUpstream(event);
    _buffer += *data;
    // A handler may close the connection while a frame is handled, which empties the buffer: every
    // pass reads the buffer afresh.
    // After a frame, a remainder of exactly four bytes waits for more data, as peers expect.
    for (bool first = true; _buffer.size() - _start >= (first ? 4u : 5u); first = false) {
        // Read as unsigned, since a plain char of 0x80 or more could be sign-extended and spoil
        // the sum. With the default maximum, 00 02 00 00 gives 131,072 and passes, while 00 02 00
        // 01 is refused.
        const auto* p = reinterpret_cast<const unsigned char*>(_buffer.data() + _start);
        std::uint32_t length = (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) |
                               (std::uint32_t{p[2]} << 8) | std::uint32_t{p[3]};
        if (length == 0 || length > _max) {
            _log(LogLevel::ERROR, length == 0 ? "Bad upstream frame length = 0"
                                              : "Too long upstream frame length = " + std::to_string(length) +
                                                    " and max value = " + std::to_string(_max));
            reset();
            context.sendDownstream(CloseChannelRequestEvent());
            return;
        }
        // For a length of 10 with 9 payload bytes here, 13 is below 14: the frame stays whole in
        // the buffer and its length is read again with the next data.
        if (_buffer.size() - _start < std::size_t{length} + 4) break;
        Bytes payload = _buffer.substr(_start + 4, length);
        // Moves past the frame before any handler sees it. If a handler closes the connection,
        // reset() sets _start to 0 for the emptied buffer; adding to it afterwards would put it
        // beyond the end, and the unsigned subtraction in the loop condition would wrap.
        _start += std::size_t{length} + 4;
        try {
            context.sendUpstream(ChannelUpstreamDataEvent(std::move(payload)));
        } catch (const std::exception& e) {
            if (_failed)
                _failed(std::current_exception());
            else
                _log(LogLevel::ERROR, std::string("Dropped a received frame: ") + e.what());
        }
    }
    if (_start > 0) {
        _buffer.erase(0, _start);
        _start = 0;
    }
}

void FixedLengthFrameDecoder::channelOpened(ChannelHandlerContext& context, const ChannelOpenedEvent& event) {
    reset();
    context.sendUpstream(event);
}

void FixedLengthFrameDecoder::channelClosed(ChannelHandlerContext& context, const ChannelClosedEvent& event) {
    reset();
    context.sendUpstream(event);
}

void FixedLengthFrameEncoder::writeRequested(ChannelHandlerContext& context,
                                             const ChannelDownstreamDataEvent& event) {
    const Bytes* payload = event.message.get<Bytes>();
    if (!payload) return context.sendDownstream(event);
    // The frame decoder above closes the connection on a length of 0, and a size beyond 32 bits
    // would be cut short by the cast below.
    if (payload->empty()) throw std::length_error("Bad downstream frame length = 0");
    if (payload->size() > 0xFFFFFFFFu)
        throw std::length_error("Bad downstream frame length = " + std::to_string(payload->size()));
    auto length = static_cast<std::uint32_t>(payload->size());
    Bytes frame;
    frame.reserve(payload->size() + 4);
    // Highest byte first: a payload of 300 bytes gets 00 00 01 2C in front and leaves as 304
    // bytes.
    for (int shift = 24; shift >= 0; shift -= 8)
        frame.push_back(static_cast<char>((length >> shift) & 0xFF));
    frame += *payload;
    context.sendDownstream(ChannelDownstreamDataEvent(std::move(frame)));
}

void OneToOneDecoder::messageReceived(ChannelHandlerContext& context, const ChannelUpstreamDataEvent& event) {
    context.sendUpstream(ChannelUpstreamDataEvent(decode(event.message)));
}

Message OneToOneDecoder::decode(const Message&) {
    throw std::logic_error("Abstract method not implemented");
}

void OneToOneEncoder::writeRequested(ChannelHandlerContext& context,
                                     const ChannelDownstreamDataEvent& event) {
    context.sendDownstream(ChannelDownstreamDataEvent(encode(event.message)));
}

Message OneToOneEncoder::encode(const Message&) {
    throw std::logic_error("abstract method not implemented");
}

void ProtobufMessageEncoder::writeRequested(ChannelHandlerContext& context,
                                            const ChannelDownstreamDataEvent& event) {
    if (!event.message.isRecord()) return context.sendDownstream(event);
    context.sendDownstream(ChannelDownstreamDataEvent(event.message.encode()));
}

} // namespace brellum::net
