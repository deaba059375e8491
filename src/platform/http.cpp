/*
 * Sends HTTP requests through Qt and answers a browser's request on a local port. A request's
 * handle and its reply's signal handlers share one `State`, whose `done` function doubles as the
 * sign that the call is still open: `cancel` or `finish` empties it, whichever comes first, so the
 * caller hears at most once. The listener half collects a request head, gives its target to the
 * handler, writes one answer and closes the connection. Both halves run the caller's code inside
 * the scheduler's `enter`.
 */
#include "platform/http.h"

#include "platform/app.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>

#include <stdexcept>

namespace brellum::platform {

QNetworkAccessManager& sharedNetwork(); // io.cpp

struct HttpCall::State {
    std::function<void(HttpResponse)> done;
    // Turns null by itself once Qt deletes the reply, so `cancel` can test it long after the
    // answer came.
    QPointer<QNetworkReply> reply;
};

HttpCall& HttpCall::operator=(HttpCall&& other) noexcept {
    if (this != &other) {
        cancel();
        _state = std::move(other._state);
    }
    return *this;
}

void HttpCall::cancel() {
    if (!_state) return;
    // Must come before the abort, which raises `finished` at once: the handler there sees no
    // `done` and stays silent.
    _state->done = nullptr;
    if (_state->reply) _state->reply->abort();
    _state.reset();
}

bool HttpCall::pending() const {
    return _state && _state->done;
}

namespace {
void finish(const std::shared_ptr<HttpCall::State>& state, HttpResponse response) {
    Application::instance().scheduler().enter([&] {
        // Checked again here because a failure posted by `sendHttp` can be cancelled before it
        // runs. The function is moved out before the call, so the callback may drop its own
        // handle, and `pending` is already false while it runs.
        if (!state->done) return;
        auto done = std::move(state->done);
        state->done = nullptr;
        done(std::move(response));
    });
}
} // namespace

HttpCall sendHttp(HttpRequest request, std::function<void(HttpResponse)> done) {
    auto state = std::make_shared<HttpCall::State>();
    state->done = std::move(done);
    const QUrl url(QString::fromStdString(request.url), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != "http" && scheme != "https") || url.host().isEmpty()) {
        // Posted instead of called, so that the caller has the handle before the failure is
        // reported.
        Application::instance().scheduler().post([state] {
            finish(state, {false, 0, {}, {}, "not an http or https address"});
        });
        return HttpCall(state);
    }
    QNetworkRequest qrequest(url);
    qrequest.setTransferTimeout(request.timeoutMs);
    // Redirects could carry an authorisation header to another host: none is followed.
    qrequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    for (const auto& [name, value] : request.headers)
        qrequest.setRawHeader(QByteArray::fromStdString(name), QByteArray::fromStdString(value));
    QNetworkReply* reply = sharedNetwork().sendCustomRequest(
        qrequest, QByteArray::fromStdString(request.method), QByteArray::fromStdString(request.body));
    state->reply = reply;
    const std::size_t limit = request.maxBytes;
    // Stops an oversized body while it is still arriving; the abort leads to the `finished`
    // handler below, which reports the failure.
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [reply, limit](qint64 received, qint64) {
        if (received > static_cast<qint64>(limit)) reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::finished, reply, [state, reply, limit] {
        // Comes before the check for cancelling so that a cancelled reply is released too.
        // Deletion is deferred because the reply is still raising this signal.
        reply->deleteLater();
        if (!state->done) return; // cancelled
        HttpResponse response;
        response.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        response.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toString().toStdString();
        response.location = reply->rawHeader("Location").toStdString();
        const QByteArray bytes = reply->readAll();
        if (static_cast<std::size_t>(bytes.size()) > limit || reply->bytesAvailable() > 0) {
            response.error = "the answer is longer than " + std::to_string(limit) + " bytes";
        } else if (reply->error() != QNetworkReply::NoError &&
                   reply->error() < QNetworkReply::ContentAccessDenied) {
            // A transport failure; an HTTP error status still hands its body over below.
            response.error = reply->errorString().toStdString();
        } else {
            response.body.assign(bytes.constData(), static_cast<std::size_t>(bytes.size()));
            response.ok = response.status >= 200 && response.status < 300;
            if (!response.ok) response.error = "status " + std::to_string(response.status);
        }
        finish(state, std::move(response));
    });
    return HttpCall(state);
}

std::string urlEncode(const std::string& text) {
    // Separators are encoded as well: "a b&c" becomes "a%20b%26c". Meant for a single value, since
    // a whole query would lose its structure.
    return QUrl::toPercentEncoding(QString::fromStdString(text)).toStdString();
}

std::optional<std::string> queryValue(const std::string& query, const std::string& key) {
    const QUrlQuery parsed(QString::fromStdString(query));
    const QString name = QString::fromStdString(key);
    // Tells an absent key from an empty one: "a=" gives an empty string for `a`. When a key is
    // repeated, the first value is returned.
    if (!parsed.hasQueryItem(name)) return std::nullopt;
    return parsed.queryItemValue(name, QUrl::FullyDecoded).toStdString();
}

namespace {
constexpr qint64 MAX_REQUEST_BYTES = 8 * 1024;
constexpr int SLOW_CLIENT_MS = 10'000;

QByteArray answer(int status, const char* reason, const std::string& page) {
    QByteArray out = "HTTP/1.1 " + QByteArray::number(status) + " " + reason + "\r\n";
    out += "Content-Type: text/html; charset=utf-8\r\nCache-Control: no-store\r\n";
    out += "Content-Length: " + QByteArray::number(static_cast<qsizetype>(page.size())) + "\r\n";
    out += "Connection: close\r\n\r\n";
    out += QByteArray::fromStdString(page);
    return out;
}
} // namespace

struct LoopbackListener::Impl {
    // Shared with the connections, which may outlive the listener while they finish writing.
    std::shared_ptr<Handler> handler;
    QTcpServer server;

    void serve(QTcpSocket* socket) {
        // The server is the socket's parent and would delete it on its own end, cutting off an
        // answer being written. From here on the `disconnected` signal frees the socket.
        socket->setParent(nullptr);
        auto* buffer = new QByteArray;
        QObject::connect(socket, &QObject::destroyed, [buffer] { delete buffer; });
        // Counts from the start of the connection, not from the last byte, so a client that
        // trickles its request is cut off too.
        QTimer::singleShot(SLOW_CLIENT_MS, socket, [socket] { socket->abort(); });
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        QObject::connect(socket, &QTcpSocket::readyRead, socket,
                         [weak = std::weak_ptr(handler), socket, buffer] {
                             *buffer += socket->read(MAX_REQUEST_BYTES + 1 - buffer->size());
                             if (buffer->size() > MAX_REQUEST_BYTES)
                                 return reply(socket, answer(431, "Too Large", ""));
                             const qsizetype end = buffer->indexOf("\r\n\r\n");
                             if (end < 0) return;
                             // "GET /done?a=1 HTTP/1.1" gives three parts, and the handler
                             // receives "/done?a=1". The head must be complete by now; earlier
                             // calls return and wait for more.
                             const QList<QByteArray> line = buffer->left(buffer->indexOf("\r\n")).split(' ');
                             if (line.size() != 3 || line[0] != "GET" || !line[1].startsWith('/'))
                                 return reply(socket, answer(405, "Method Not Allowed", ""));
                             // The strong reference keeps the function alive while it runs, even
                             // if the handler ends the listener.
                             const auto handler = weak.lock();
                             if (!handler) return reply(socket, answer(410, "Gone", ""));
                             std::string page;
                             const std::string target = line[1].toStdString();
                             Application::instance().scheduler().enter([&] { page = (*handler)(target); });
                             reply(socket, answer(200, "OK", page));
                         });
    }

    static void reply(QTcpSocket* socket, const QByteArray& bytes) {
        // Bytes that arrive after the answer must not start a second one. `disconnectFromHost`
        // then waits until the written data has gone out.
        QObject::disconnect(socket, &QTcpSocket::readyRead, nullptr, nullptr);
        socket->write(bytes);
        socket->disconnectFromHost();
    }
};

LoopbackListener::LoopbackListener(Handler handler)
    : _impl(std::make_unique<Impl>()) {
    _impl->handler = std::make_shared<Handler>(std::move(handler));
    if (!_impl->server.listen(QHostAddress::LocalHost, 0))
        throw std::runtime_error("no loopback port: " + _impl->server.errorString().toStdString());
    QObject::connect(&_impl->server, &QTcpServer::newConnection, &_impl->server, [impl = _impl.get()] {
        // One signal may stand for several waiting connections, so the queue is emptied each time.
        while (QTcpSocket* socket = impl->server.nextPendingConnection())
            impl->serve(socket);
    });
}

// Defined here because `Impl` is incomplete in the header, where `unique_ptr` could not delete it.
LoopbackListener::~LoopbackListener() = default;

int LoopbackListener::port() const {
    return _impl->server.serverPort();
}

} // namespace brellum::platform
