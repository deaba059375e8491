/*
 * Provides test doubles for the two ends of a channel pipeline and a helper that builds framed
 * input. The fake socket has two faces: the code under test calls the TcpSocket overrides, while
 * the test calls the peer methods, which change the state and then run the handlers synchronously.
 * The recorder and the sink turn the events that reach them into short text lines, so a test can
 * compare a whole sequence with a list of strings.
 */
#pragma once
// A scripted socket and a handler that records what reaches the end of a pipeline.

#include "net/connection.h"
#include "net/pipeline.h"
#include "protocol/bytes.h"
#include "protocol/envelopes.h"

#include <string>
#include <utility>
#include <vector>

namespace brellum::testing {

class FakeSocket : public platform::TcpSocket {
public:
    Handlers handlers;
    bool isOpen = false;
    int connects = 0;
    int closes = 0;
    std::string written;
    std::string incoming;
    bool refuseAtOnce = false;

    explicit FakeSocket(Handlers h)
        : handlers(std::move(h)) {}
    void connect(const std::string& host, int) override {
        // Throws before counting, so connects leaves refused attempts out.
        if (refuseAtOnce) throw std::invalid_argument("no such host: " + host);
        ++connects;
        // The attempt stays pending until the test calls peerAccepts or reports an error through
        // the handlers.
        isOpen = false;
    }
    void close() override {
        ++closes;
        isOpen = false;
    }
    bool isConnected() const override { return isOpen; }
    // Hands over everything and leaves incoming empty, so the same bytes are not read twice.
    std::string readAll() override { return std::exchange(incoming, {}); }
    void write(std::string_view bytes) override { written += bytes; }
    void flush() override {}

    void peerAccepts() {
        // The state changes before the callback, so a handler that asks isConnected() already gets
        // the new answer.
        isOpen = true;
        handlers.connected();
    }
    void peerSends(std::string_view bytes) {
        incoming += bytes;
        handlers.readable();
    }
    void peerCloses() {
        isOpen = false;
        handlers.closedByPeer();
    }
};

/// Records every upstream event as a short line: the kind's last word, then what it carries.
class Recorder : public net::ChannelHandler {
public:
    std::vector<std::string> seen;
    std::function<void(const net::ChannelEvent&)> onEvent;

    bool canHandleUpstream() const override { return true; }
    void handleUpstream(net::ChannelHandlerContext&, const net::ChannelEvent& event) override {
        // Without a dot rfind returns npos, and npos + 1 wraps to 0, so such a type is kept whole.
        std::string line(event.type.substr(event.type.rfind('.') + 1));
        if (auto* data = dynamic_cast<const net::ChannelDataEvent*>(&event)) {
            if (auto* bytes = data->message.get<net::Bytes>())
                line += " " + hex(*bytes);
            else if (auto* game = data->message.get<protocol::BrellumMessage>())
                line += " " + std::string(protocol::nameOf(game->type).value_or("?"));
            else
                line += " " + std::string(data->message.className());
        } else if (auto* error = dynamic_cast<const net::ChannelErrorEvent*>(&event)) {
            line += " " + error->text;
        }
        seen.push_back(line);
        // Runs after the line is stored, so an event whose callback throws still appears in seen.
        if (onEvent) onEvent(event);
    }
};

/// A sink that keeps what reaches it.
class RecordingSink : public net::ChannelSink {
public:
    std::vector<std::string> seen;
    void handleDownstream(const net::ChannelEvent& event) override {
        std::string line(event.type.substr(event.type.rfind('.') + 1));
        if (auto* data = dynamic_cast<const net::ChannelDataEvent*>(&event)) {
            if (auto* bytes = data->message.get<net::Bytes>())
                line += " " + hex(*bytes);
            else
                line += " " + std::string(data->message.className());
        }
        seen.push_back(line);
    }
    bool connected() const override { return false; }
};

/// A four-byte big-endian length and the payload.
inline std::string frame(std::string_view payload) {
    std::string out;
    auto n = static_cast<std::uint32_t>(payload.size());
    // The shift has to be signed, as the loop ends when it reaches -8. A payload of 300 bytes gets
    // the prefix 00 00 01 2C. No size is refused here, not even zero.
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<char>((n >> shift) & 0xFF));
    out += payload;
    return out;
}

} // namespace brellum::testing
