/*
 * Adapts Qt's QTcpSocket to the TcpSocket interface. A connect() with a valid port makes a fresh
 * QTcpSocket and wires its signals to the caller's handlers, which run through the scheduler's
 * enterNotice. drop() cuts a connection off at once, while close() lets go of the socket so that
 * it can finish sending and delete itself. A port refused up front has no Qt signal to report it,
 * so fail() posts that notice to the loop.
 */
#include "platform/socket.h"

#include "platform/app.h"

#include <QTcpSocket>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

namespace brellum::platform {

namespace {
/// Peers speak no heartbeat: the system probes an idle connection, so that a peer that died or a
/// path that broke ends it within two minutes or so, as a close.
void keepAlive(QTcpSocket& socket) {
    socket.setSocketOption(QAbstractSocket::KeepAliveOption, 1);
    const int fd = static_cast<int>(socket.socketDescriptor());
    if (fd < 0) return;
    // In seconds, seconds and a count: 60 idle, then 6 probes 10 apart, so a silent peer is given
    // up after about 60 + 6 * 10 = 120 seconds.
    const int idle = 60, interval = 10, probes = 6;
    ::setsockopt(fd, IPPROTO_TCP, TCP_KEEPIDLE, &idle, sizeof idle);
    ::setsockopt(fd, IPPROTO_TCP, TCP_KEEPINTVL, &interval, sizeof interval);
    ::setsockopt(fd, IPPROTO_TCP, TCP_KEEPCNT, &probes, sizeof probes);
}

class QtTcpSocket final : public TcpSocket {
public:
    explicit QtTcpSocket(Handlers handlers)
        : _handlers(std::move(handlers)) {}
    ~QtTcpSocket() override { drop(); }

    void connect(const std::string& host, int port) override {
        drop();
        // The earlier connection is gone even when the port is refused. The check also guards the
        // cast to quint16 below, which would turn 65616 into port 80.
        if (port < 1 || port > 65535) {
            fail("port out of range: " + std::to_string(port));
            return;
        }
        _socket = std::make_unique<QTcpSocket>();
        QTcpSocket* s = _socket.get();
        QObject::connect(s, &QTcpSocket::connected, [this] { notify(_handlers.connected); });
        QObject::connect(s, &QTcpSocket::readyRead, [this] { notify(_handlers.readable); });
        QObject::connect(s, &QTcpSocket::disconnected, [this] {
            if (_closing) return;
            notify(_handlers.closedByPeer);
        });
        QObject::connect(s, &QTcpSocket::errorOccurred, [this, s](QAbstractSocket::SocketError error) {
            if (_closing) return;
            if (error == QAbstractSocket::RemoteHostClosedError) return; // reported as a close
            const bool wasConnected = _wasConnected;
            std::string text = s->errorString().toStdString();
            // A failure that finds an established connection already unconnected counts as a
            // close. A refused or unresolved connect still has _wasConnected false and goes to
            // ioError with Qt's text.
            if (wasConnected && s->state() == QAbstractSocket::UnconnectedState) {
                notify(_handlers.closedByPeer);
                return;
            }
            Application::instance().scheduler().enterNotice([&] {
                if (_handlers.ioError) _handlers.ioError(text);
            });
        });
        QObject::connect(s, &QTcpSocket::connected, [this, s] {
            _wasConnected = true;
            keepAlive(*s);
        });
        s->connectToHost(QString::fromStdString(host), static_cast<quint16>(port));
    }

    void close() override {
        if (!_socket) return;
        _closing = true;
        _socket->flush();
        _socket->disconnectFromHost(); // sends what is buffered, then closes
        // Ownership leaves the unique_ptr here, so that buffered bytes can still go out after
        // close() returns. The loop deletes the socket later: soon if it is already unconnected,
        // otherwise after its disconnected signal.
        auto* s = _socket.release();
        if (s->state() == QAbstractSocket::UnconnectedState)
            s->deleteLater();
        else
            QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
        _closing = false;
        _wasConnected = false;
    }

    bool isConnected() const override {
        return _socket && _socket->state() == QAbstractSocket::ConnectedState;
    }

    std::string readAll() override {
        if (!_socket) return {};
        QByteArray bytes = _socket->readAll();
        return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    }

    void write(std::string_view bytes) override {
        if (_socket) _socket->write(bytes.data(), static_cast<qint64>(bytes.size()));
    }

    void flush() override {
        if (_socket) _socket->flush();
    }

    std::size_t bytesToWrite() const override {
        return _socket ? static_cast<std::size_t>(_socket->bytesToWrite()) : 0;
    }

private:
    void notify(const std::function<void()>& handler) {
        if (!handler) return;
        Application::instance().scheduler().enterNotice([&] { handler(); });
    }
    void fail(std::string text) {
        // Reported later, as every notice is.
        std::weak_ptr<int> alive = _alive;
        // Holds _alive only weakly: if this object is destroyed before the loop runs the task, the
        // check fails first and _handlers is not touched.
        Application::instance().scheduler().post([this, alive, text = std::move(text)] {
            if (!alive.expired() && _handlers.ioError) _handlers.ioError(text);
        });
    }
    void drop() {
        if (!_socket) return;
        // Cutting the signals first keeps abort(), which throws away unsent bytes, from reaching
        // the handlers as a close or an error.
        _socket->disconnect();
        _socket->abort();
        _socket.reset();
        _wasConnected = false;
    }

    Handlers _handlers;
    std::unique_ptr<QTcpSocket> _socket;
    bool _closing = false;
    bool _wasConnected = false;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};
} // namespace

std::unique_ptr<TcpSocket> makeTcpSocket(TcpSocket::Handlers handlers) {
    return std::make_unique<QtTcpSocket>(std::move(handlers));
}

} // namespace brellum::platform
