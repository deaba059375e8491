#pragma once
// Adapts one TCP socket to a pipeline, for every opening and closing of that pipeline's connection.
//
// States: closed, connecting (after open), open (after the socket's connect notice). A close while
// connecting abandons the attempt: a late connect notice of it is ignored. close() raises CLOSED in
// every case, also when nothing was open; a failed attempt raises its error and no CLOSED.
//
// Peers speak no heartbeat: a server that never answers is found by a time limit on the first
// answer, one that stops answering later by the same limit on each request whose answer the client
// waits for (awaitAnswer), and a peer that dies quietly by the operating system's keep-alive.

#include "net/events.h"
#include "net/pipeline.h"
#include "platform/loop.h"
#include "platform/socket.h"

#include <cstdint>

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

    /// What a silent server is given before the attempt gives up with an IO_ERROR, as an
    /// unreachable server does; 0 waits as long as the system does.
    struct AnswerLimit {
        std::int64_t ms = 0;
        /// False: until connected. True: until the first byte, for a peer that speaks first.
        bool untilFirstByte = false;
        /// The clock that counts it: the loop's, which tests replace.
        platform::Scheduler* clock = nullptr;
    };
    /// Asked at each open, so that a changed setting holds from the next attempt.
    std::function<AnswerLimit()> answerLimit;

    void open(const std::string& host, int port);
    void close();
    /// A request that waits for its answer has just been written: unless bytes arrive within the
    /// attempt's answer limit, the connection is taken as lost and closes, with CLOSED, as when the
    /// server goes away. Bytes that arrive end the wait; an earlier wait still running keeps its end.
    void awaitAnswer();
    /// A request's wait of awaitAnswer is under way.
    bool awaitingAnswer() const { return _requestAwaited && _answerTimer.running(); }
    bool connected() const;
    platform::TcpSocket& socket() { return *_socket; }

private:
    enum class State { CLOSED, CONNECTING, OPEN };
    std::unique_ptr<platform::TcpSocket> _socket;
    State _state = State::CLOSED;
    AnswerLimit _limit; // of the attempt under way
    platform::Timer _answerTimer;
    bool _requestAwaited = false; // the timer runs for a request, not for the attempt

    void eventCallback(const ChannelEvent& event);
    void close(bool lost);
    void onConnected();
    void onClosedByPeer();
    void onIoError(std::string text);
    void onReadable();
    void onSilence();
};

/// The end of every downstream walk: writes and flushes frames, opens and closes the connection.
class ConnectionSink : public ChannelSink {
public:
    explicit ConnectionSink(std::shared_ptr<Connection> connection)
        : _connection(std::move(connection)) {}
    /// A write within a request's walk makes the connection await its answer.
    void handleDownstream(const ChannelEvent& event) override;
    bool connected() const override { return _connection && _connection->connected(); }
    bool awaitingAnswer() const override { return _connection && _connection->awaitingAnswer(); }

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
