#pragma once
// The stages at a connection's end of every pipeline: frames, records and envelopes.
//
// Frame format, both ways: a 4-byte unsigned big-endian payload length, 1 to the maximum (131,072 on
// every connection of the game), then the payload, one serialised envelope. A frame may come split over
// several reads, and one read may hold several frames.

#include "net/log.h"
#include "net/pipeline.h"
#include "protocol/envelopes.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <string>

namespace brellum::net {

inline constexpr std::uint32_t MAX_FRAME_LENGTH = 128 * 1024;

/// Cuts received bytes into frame payloads and passes each on as soon as it is whole.
///
/// A length of 0 or above the maximum is logged; the buffer is emptied and the connection closed, since
/// nothing after a bad length can be trusted. Each connection starts with an empty buffer. A payload
/// that fails further up (it does not read, or a handler throws) is handed to `failed` (the
/// application's handler of uncaught errors), or logged when there is none, and the whole frames
/// behind it are still passed on at once.
class FixedLengthFrameDecoder : public SimpleChannelUpstreamHandler {
public:
    using FailureSink = std::function<void(std::exception_ptr)>;

    explicit FixedLengthFrameDecoder(std::uint32_t maxFrameLength = MAX_FRAME_LENGTH,
                                     Logger log = standardErrorLogger(), FailureSink failed = {});

    /// Bytes received and not yet passed on.
    std::size_t buffered() const { return _buffer.size() - _start; }

protected:
    void messageReceived(ChannelHandlerContext& context, const ChannelUpstreamDataEvent& event) override;
    void channelOpened(ChannelHandlerContext& context, const ChannelOpenedEvent& event) override;
    void channelClosed(ChannelHandlerContext& context, const ChannelClosedEvent& event) override;

private:
    std::uint32_t _max;
    Logger _log;
    FailureSink _failed;
    Bytes _buffer;
    std::size_t _start = 0; // where the unread bytes begin, so that a burst of frames is cut in linear time

    void reset();
};

/// Puts the length in front of each outgoing payload. An empty payload is refused; no maximum is checked.
class FixedLengthFrameEncoder : public SimpleChannelDownstreamHandler {
protected:
    void writeRequested(ChannelHandlerContext& context, const ChannelDownstreamDataEvent& event) override;
};

/// Passes on the result of decode(message) for each received message.
class OneToOneDecoder : public SimpleChannelUpstreamHandler {
protected:
    void messageReceived(ChannelHandlerContext& context, const ChannelUpstreamDataEvent& event) override;
    virtual Message decode(const Message& message);
};

/// Passes on the result of encode(message) for each outgoing message.
class OneToOneEncoder : public SimpleChannelDownstreamHandler {
protected:
    void writeRequested(ChannelHandlerContext& context, const ChannelDownstreamDataEvent& event) override;
    virtual Message encode(const Message& message);
};

/// Reads each payload into a new envelope E; a payload that does not read throws protocol::DecodeError.
/// Messages that are not bytes pass unchanged.
template <protocol::Envelope E> class ProtobufMessageDecoder : public OneToOneDecoder {
protected:
    Message decode(const Message& message) override;
};

/// Writes each outgoing record into a new byte buffer; bytes pass unchanged.
class ProtobufMessageEncoder : public SimpleChannelDownstreamHandler {
protected:
    void writeRequested(ChannelHandlerContext& context, const ChannelDownstreamDataEvent& event) override;
};

/// Which records a wrapper takes: what a client sends (the client), or what a server sends (a stand-in).
enum class Sender { CLIENT, SERVER };

/// Puts each outgoing record into a new envelope E, under its type. A record that this sender does not
/// send throws std::invalid_argument "Invalid message class for client encoding: " and its class name.
/// With a name, logs "Sending " and the type's enumerator name at INFO.
template <protocol::Envelope E> class EnvelopeWrapper : public OneToOneEncoder {
public:
    explicit EnvelopeWrapper(Sender sender = Sender::CLIENT, bool logSending = false,
                             Logger log = standardErrorLogger())
        : _sender(sender)
        , _logSending(logSending)
        , _log(std::move(log)) {}

protected:
    Message encode(const Message& message) override;

private:
    Sender _sender;
    bool _logSending;
    Logger _log;

    bool sends(protocol::Direction d) const {
        return _sender == Sender::CLIENT ? protocol::clientSends(d) : protocol::clientReceives(d);
    }
};

// Both envelopes' stages are compiled once (game_stages*.cpp, chat_stages.cpp): reading or wrapping an
// envelope walks every record it can hold.
extern template class ProtobufMessageDecoder<protocol::BrellumMessage>;
extern template class ProtobufMessageDecoder<protocol::chat::ChatMessage>;
extern template class EnvelopeWrapper<protocol::BrellumMessage>;
extern template class EnvelopeWrapper<protocol::chat::ChatMessage>;

/// The game wrapper of the lobby and match connections, which logs what it sends.
class BrellumMessageWrapper : public EnvelopeWrapper<protocol::BrellumMessage> {
public:
    explicit BrellumMessageWrapper(Sender sender = Sender::CLIENT, Logger log = standardErrorLogger())
        : EnvelopeWrapper(sender, true, std::move(log)) {}
};

/// The chat connection's wrapper, which logs nothing.
class ChatMessageWrapper : public EnvelopeWrapper<protocol::chat::ChatMessage> {
public:
    explicit ChatMessageWrapper(Sender sender = Sender::CLIENT)
        : EnvelopeWrapper(sender, false) {}
};

} // namespace brellum::net
