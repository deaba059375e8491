#pragma once
// Adapts one TCP socket to a pipeline, for every opening and closing of that pipeline's connection.
//
// States: closed, connecting (after open), open (after the socket's connect notice). A close while
// connecting abandons the attempt: a late connect notice of it is ignored. close() raises CLOSED in
// every case, also when nothing was open; a failed attempt raises its error and no CLOSED.

#include "net/events.h"
#include "net/pipeline.h"
#include "platform/socket.h"

#include <functional>
#include <memory>
#include <string>

namespace brellum::net {

class Connection {
public:
    using SocketFactory = std::function<std::unique_ptr<platform::TcpSocket>(platform::TcpSocket::Handlers)>;

    /// Makes the connection's one socket, wired to the connection's own handlers.
    explicit Connection(const SocketFactory& makeSocket);
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    /// Received bytes, all that the socket holds at a data notice.
    std::function<void(Bytes)> sendData;
    /// OPENED, CLOSED and error events.
    std::function<void(const ChannelEvent&)> sendEvent;

    void open(const std::string& host, int port);
    void close();
    bool connected() const;
    platform::TcpSocket& socket() { return *_socket; }

private:
    enum class State { CLOSED, CONNECTING, OPEN };
    std::unique_ptr<platform::TcpSocket> _socket;
    State _state = State::CLOSED;

    void eventCallback(const ChannelEvent& event);
    void onConnected();
    void onClosedByPeer();
    void onIoError(std::string text);
    void onReadable();
};

/// The end of every downstream walk: writes and flushes frames, opens and closes the connection.
class ConnectionSink : public ChannelSink {
public:
    explicit ConnectionSink(std::shared_ptr<Connection> connection)
        : _connection(std::move(connection)) {}
    void handleDownstream(const ChannelEvent& event) override;
    bool connected() const override { return _connection && _connection->connected(); }

private:
    std::shared_ptr<Connection> _connection;
};

/// A new pipeline over the connection: its data and notices walk up the pipeline, and its sink drives
/// the connection. The caller then adds the handlers.
std::shared_ptr<ChannelPipeline> buildPipeline(std::shared_ptr<Connection> connection);

struct ChannelPipelineFactory {
    static std::shared_ptr<ChannelPipeline> buildPipeline(std::shared_ptr<Connection> connection) {
        return net::buildPipeline(std::move(connection));
    }
};

} // namespace brellum::net
