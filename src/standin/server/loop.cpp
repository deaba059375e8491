/*
 * Drives sockets and timers from one thread: run() alternates between pollOnce(), which waits for
 * socket activity, and runTimers(), which fires what is due. Received bytes collect in a
 * connection's input buffer and go to its handler raw or cut into frames, while outgoing bytes
 * queue and leave as the socket takes them. The loop's map shares ownership of open connections
 * and close() removes them from it, so pollOnce() holds shared pointers of its own while handlers
 * run. stop() sets an atomic flag and writes to a pipe to wake poll().
 */
#include "standin/server/loop.h"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "standin/server/log.h"

namespace brellum::standin::server {

namespace {

void nonBlocking(int fd) {
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL, 0) | O_NONBLOCK);
}

} // namespace

Connection::Connection(Loop& loop, int fd, std::uint64_t id)
    : _loop(loop)
    , _fd(fd)
    , _id(id) {}

Connection::~Connection() {
    if (_fd >= 0) ::close(_fd);
}

void Connection::send(const std::string& payload) {
    if (_fd < 0) return;
    if (payload.empty() || payload.size() > MAX_FRAME)
        throw std::length_error("frame of " + std::to_string(payload.size()) + " bytes");
    auto n = static_cast<std::uint32_t>(payload.size());
    // The length goes out high byte first: 300 bytes give 00 00 01 2C. The casts keep the low
    // eight bits of each shift.
    char header[4] = {static_cast<char>(n >> 24), static_cast<char>(n >> 16), static_cast<char>(n >> 8),
                      static_cast<char>(n)};
    _out.append(header, 4);
    _out.append(payload);
    writable();
}

void Connection::sendRaw(const std::string& bytes) {
    if (_fd < 0) return;
    _out.append(bytes);
    writable();
}

void Connection::closeWhenWritten() {
    _closeWhenWritten = true;
    writable();
}

void Connection::close() {
    if (_fd < 0) return;
    // Cleared first, because writable() ends by calling close() when this flag is set and the
    // queue is empty, which would re-enter this method.
    _closeWhenWritten = false;
    writable();
    ::close(_fd);
    // Marked closed before the handler runs, so a nested close() or send() returns at once. drop()
    // comes last, as it may release the last owner and destroy this object.
    _fd = -1;
    if (onClose) onClose(*this);
    _loop.drop(this);
}

void Connection::writable() {
    while (_fd >= 0 && !_out.empty()) {
        ssize_t n = ::send(_fd, _out.data(), _out.size(), MSG_NOSIGNAL);
        if (n > 0) {
            _out.erase(0, static_cast<std::size_t>(n));
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
            // The rest stays queued, and pollOnce() asks for POLLOUT until it is gone.
            return;
        } else {
            _out.clear();
            break;
        }
    }
    if (_fd >= 0 && _out.empty() && _closeWhenWritten) close();
}

void Connection::readable() {
    char buffer[16384];
    bool peerGone = false;
    for (;;) {
        ssize_t n = ::recv(_fd, buffer, sizeof buffer, 0);
        if (n > 0) {
            // An answer already on its way out ends the exchange: what the peer sends after it is dropped.
            if (!_closeWhenWritten) _in.append(buffer, static_cast<std::size_t>(n));
            if (_in.size() > MAX_BUFFERED) {
                log::warn("connection {}: more than {} bytes waiting; closing it", _id, MAX_BUFFERED);
                close();
                return;
            }
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) break;
        peerGone = true;
        break;
    }
    std::shared_ptr<Connection> self = _loop._connections.count(_id) ? _loop._connections[_id] : nullptr;
    // A peer that sends its last request and closes at once is served that request first: a client
    // that quits right after "save" still has its work saved.
    handleReceived();
    if (peerGone) close();
}

void Connection::handleReceived() {
    if (onBytes) {
        if (_closeWhenWritten) return;
        try {
            onBytes(*this, _in);
        } catch (const std::exception& e) {
            log::warn("connection {}: {}", _id, e.what());
            close();
        }
        return;
    }
    // Several frames may have arrived together, and a handler may close the connection, so both
    // conditions are tested each round. A header of 00 00 01 2C waits until 304 bytes are
    // buffered.
    while (_fd >= 0 && _in.size() >= 4) {
        auto* p = reinterpret_cast<const unsigned char*>(_in.data());
        std::uint32_t length = (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) |
                               (std::uint32_t{p[2]} << 8) | std::uint32_t{p[3]};
        if (length == 0 || length > MAX_FRAME) {
            log::warn("connection {}: frame length {} refused; closing it", _id, length);
            close();
            return;
        }
        if (_in.size() < 4 + length) break;
        // The frame leaves the buffer before its handler runs, so one that throws is logged and
        // not handed over again.
        std::string payload = _in.substr(4, length);
        _in.erase(0, 4 + length);
        if (!onFrame) continue;
        try {
            onFrame(*this, payload);
        } catch (const std::exception& e) {
            log::warn("connection {}: {}", _id, e.what());
        }
    }
}

Loop::Loop() {
    if (::pipe(_wake) != 0) throw std::runtime_error("no pipe for the event loop");
    // Both ends must not block: pollOnce() reads until the pipe is empty, and stop() must return
    // even when it is full.
    nonBlocking(_wake[0]);
    nonBlocking(_wake[1]);
}

Loop::~Loop() {
    for (auto& [id, connection] : _connections)
        connection->onClose = nullptr;
    _connections.clear();
    for (Listener& listener : _listeners)
        ::close(listener.fd);
    ::close(_wake[0]);
    ::close(_wake[1]);
}

std::uint16_t Loop::listen(std::uint16_t port, AcceptHandler accept) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) throw std::runtime_error(std::string("socket: ") + std::strerror(errno));
    int yes = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 64) != 0) {
        // Saved first, since close() may overwrite errno.
        int error = errno;
        ::close(fd);
        throw PortInUse("cannot listen on 127.0.0.1:" + std::to_string(port) + ": " + std::strerror(error));
    }
    socklen_t size = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
    nonBlocking(fd);
    _listeners.push_back({fd, std::move(accept)});
    return ntohs(address.sin_port);
}

Loop::TimerId Loop::after(std::int64_t ms, std::function<void()> callback) {
    TimerId id = _nextTimer++;
    _timers[id] = Timer{now() + ms, std::move(callback)};
    return id;
}

void Loop::cancel(TimerId id) {
    _timers.erase(id);
}

std::int64_t Loop::now() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void Loop::stop() {
    // The flag is set before the byte is written, so a loop woken by it sees the flag. A full pipe
    // already holds a wake-up, so a write that fails for that reason loses nothing.
    _stopping = true;
    char c = 1;
    [[maybe_unused]] ssize_t n = ::write(_wake[1], &c, 1);
}

void Loop::run() {
    while (!_stopping) {
        // At most 200 ms per wait: a timer due in 1,500 ms gives 200, one due in 35 gives 35, an
        // overdue one 0.
        int timeout = 200;
        if (!_timers.empty()) {
            std::int64_t due = _timers.begin()->second.due;
            for (auto& [id, timer] : _timers)
                due = std::min(due, timer.due);
            timeout = static_cast<int>(std::clamp<std::int64_t>(due - now(), 0, 200));
        }
        pollOnce(timeout);
        runTimers();
    }
}

void Loop::runTimers() {
    std::int64_t t = now();
    // Due ids are gathered before callbacks run, because callbacks may add or cancel timers. They
    // run in order of creation, not of due time, and a timer added by one waits for the next pass.
    std::vector<TimerId> due;
    for (auto& [id, timer] : _timers)
        if (timer.due <= t) due.push_back(id);
    for (TimerId id : due) {
        auto it = _timers.find(id);
        if (it == _timers.end()) continue;
        std::function<void()> callback = std::move(it->second.callback);
        _timers.erase(it);
        try {
            callback();
        } catch (const std::exception& e) {
            log::warn("timer: {}", e.what());
        }
    }
}

void Loop::pollOnce(int timeoutMs) {
    std::vector<pollfd> fds;
    fds.push_back({_wake[0], POLLIN, 0});
    for (Listener& listener : _listeners)
        fds.push_back({listener.fd, POLLIN, 0});
    // These copies keep connections alive while handlers close and drop them, and fix their order
    // to match fds: the wake pipe, the listeners, then the connections.
    std::vector<std::shared_ptr<Connection>> connections;
    for (auto& [id, connection] : _connections) {
        connections.push_back(connection);
        short events = POLLIN;
        // Asked for only with bytes queued; an idle socket is usually writable, so poll() would
        // return at once.
        if (!connection->_out.empty()) events |= POLLOUT;
        fds.push_back({connection->_fd, events, 0});
    }
    if (::poll(fds.data(), fds.size(), timeoutMs) <= 0) return;
    if (fds[0].revents) {
        char buffer[64];
        while (::read(_wake[0], buffer, sizeof buffer) > 0) {
        }
    }
    for (std::size_t i = 0; i < _listeners.size(); ++i) {
        if (!(fds[1 + i].revents & POLLIN)) continue;
        for (;;) {
            int fd = ::accept(_listeners[i].fd, nullptr, nullptr);
            if (fd < 0) break;
            nonBlocking(fd);
            int yes = 1;
            ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
            auto connection = std::make_shared<Connection>(*this, fd, _nextConnection++);
            // Registered before the handler runs, so it can already send or close. The new
            // connection is polled from the next pass.
            _connections[connection->id()] = connection;
            _listeners[i].accept(connection);
        }
    }
    std::size_t base = 1 + _listeners.size();
    for (std::size_t i = 0; i < connections.size(); ++i) {
        Connection& c = *connections[i];
        short revents = fds[base + i].revents;
        if (c._fd < 0 || !revents) continue;
        if (revents & POLLOUT) c.writable();
        if (revents & (POLLIN | POLLHUP | POLLERR)) c.readable();
    }
}

void Loop::drop(Connection* connection) {
    _connections.erase(connection->id());
}

} // namespace brellum::standin::server
