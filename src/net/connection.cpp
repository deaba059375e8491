/*
 * Drives one socket through the states closed, connecting and open, and turns its notices into
 * channel events and received bytes. Requests come down the pipeline to ConnectionSink, which
 * writes, opens or closes; notices go back up through sendData and sendEvent. One timer serves
 * both the opening attempt and the wait for a request's answer, and _requestAwaited tells which of
 * them a silence ends.
 */
#include "net/connection.h"

#include <exception>
#include <stdexcept>
#include <utility>

namespace brellum::net {

Connection::Connection(const SocketFactory& makeSocket) {
    // The handlers capture this, so the connection must stay at its address while the socket can
    // call them.
    _socket = makeSocket(platform::TcpSocket::Handlers{
        .connected = [this] { onConnected(); },
        .closedByPeer = [this] { onClosedByPeer(); },
        .ioError = [this](std::string text) { onIoError(std::move(text)); },
        .readable = [this] { onReadable(); },
    });
    if (!_socket) throw std::invalid_argument("Connection: the factory made no socket");
}

void Connection::open(const std::string& host, int port) {
    // Set before connect, so that a notice raised during that call already finds the attempt under
    // way.
    _state = State::CONNECTING;
    _answerTimer.stop();
    _requestAwaited = false;
    _limit = answerLimit ? answerLimit() : AnswerLimit{};
    if (_limit.ms > 0 && _limit.clock) _answerTimer = _limit.clock->after(_limit.ms, [this] { onSilence(); });
    try {
        _socket->connect(host, port); // abandons any earlier connection, without a close notice
    } catch (const std::exception& e) {
        // The state is settled before the event goes out, as a listener may open again from within
        // it.
        _state = State::CLOSED;
        _answerTimer.stop();
        eventCallback(ChannelErrorEvent(ChannelEvent::ERROR, e.what()));
    }
}

void Connection::close() {
    close(false);
}

void Connection::close(bool lost) {
    // The socket is asked too, because a failed attempt sets CLOSED without closing it.
    if (_state != State::CLOSED || _socket->isConnected()) _socket->close();
    _state = State::CLOSED;
    _answerTimer.stop();
    eventCallback(ChannelClosedEvent(lost));
}

void Connection::awaitAnswer() {
    // A running timer is not restarted, so a stream of requests cannot put off the limit. If it
    // still runs for the attempt, _requestAwaited stays false and a silence is reported as
    // IO_ERROR.
    if (!connected() || _answerTimer.running() || _limit.ms <= 0 || !_limit.clock) return;
    _requestAwaited = true;
    _answerTimer = _limit.clock->after(_limit.ms, [this] { onSilence(); });
}

bool Connection::connected() const {
    return _state == State::OPEN && _socket->isConnected();
}

void Connection::eventCallback(const ChannelEvent& event) {
    if (sendEvent) sendEvent(event);
}

void Connection::onConnected() {
    if (_state != State::CONNECTING) return; // an attempt abandoned by close()
    _state = State::OPEN;
    if (!_limit.untilFirstByte) _answerTimer.stop();
    eventCallback(ChannelOpenedEvent());
}

void Connection::onClosedByPeer() {
    if (_state == State::CLOSED) return;
    close(true);
}

void Connection::onIoError(std::string text) {
    if (_state == State::CLOSED) return;
    // An error on an open connection is only reported; the state stays OPEN until a close follows.
    if (_state == State::CONNECTING) {
        _state = State::CLOSED;
        _answerTimer.stop();
    }
    eventCallback(ChannelErrorEvent(ChannelEvent::IO_ERROR, std::move(text)));
}

void Connection::onSilence() {
    if (_state == State::CLOSED) return;
    // After the first answer a silence is a lost server, as when it goes away.
    if (std::exchange(_requestAwaited, false)) return close(true);
    // Whole seconds: a limit of 8500 ms reads as 8 s.
    const std::string text = "no answer from the server within " + std::to_string(_limit.ms / 1000) + " s";
    _socket->close();
    _state = State::CLOSED;
    eventCallback(ChannelErrorEvent(ChannelEvent::IO_ERROR, text));
}

void Connection::onReadable() {
    // Read before the state is checked, so bytes that arrive outside OPEN are taken from the
    // socket and dropped.
    Bytes data = _socket->readAll();
    if (_state != State::OPEN || data.empty()) return;
    // The wait ends before the data is handed on, since its receiver may send a new request whose
    // own wait must survive.
    _answerTimer.stop();
    _requestAwaited = false;
    if (sendData) sendData(std::move(data));
}

void ConnectionSink::handleDownstream(const ChannelEvent& event) {
    if (event.type == ChannelEvent::DOWNSTREAM_DATA) {
        const auto* data = dynamic_cast<const ChannelDownstreamDataEvent*>(&event);
        // Null when the message still holds a record, that is, when no stage above has encoded it.
        const Bytes* bytes = data ? data->message.get<Bytes>() : nullptr;
        if (!bytes) throw std::invalid_argument("ConnectionSink: only bytes reach the socket");
        _connection->socket().write(*bytes);
        _connection->socket().flush();
        // Writes made outside a sendRequest walk start no wait.
        if (requestWalks > 0) _connection->awaitAnswer();
    } else if (event.type == ChannelEvent::OPEN_REQUEST) {
        if (const auto* open = dynamic_cast<const OpenChannelRequestEvent*>(&event))
            _connection->open(open->host, open->port);
    } else if (event.type == ChannelEvent::CLOSE_REQUEST) {
        _connection->close();
    }
}

std::shared_ptr<ChannelPipeline> buildPipeline(std::shared_ptr<Connection> connection) {
    auto pipeline = std::make_shared<ChannelPipeline>();
    // The pipeline owns the sink and the sink owns the connection; a strong pointer back would
    // close a cycle and keep all three alive. Once the pipeline is gone, notices are dropped.
    std::weak_ptr<ChannelPipeline> weak = pipeline;
    connection->sendData = [weak](Bytes data) {
        if (auto p = weak.lock()) p->sendDataUpstream(std::move(data));
    };
    connection->sendEvent = [weak](const ChannelEvent& event) {
        if (auto p = weak.lock()) p->transmitConnectionEvent(event);
    };
    pipeline->setSink(std::make_shared<ConnectionSink>(std::move(connection)));
    return pipeline;
}

} // namespace brellum::net
