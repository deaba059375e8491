/*
 * Delivers log lines to two destinations: a TCP log server and a named local store. On the socket
 * side, print() either writes a line as a length-prefixed record or puts it in _pending, and the
 * connected notice or a later print() drains that queue oldest first. A connection is opened only
 * after host and port have both been set and a line is waiting. When the socket closes or fails,
 * the next print() opens another. The store side appends to a capped list and flushes on each
 * print, holding back lines that arrive during its own write.
 */
#include "toolkit/logging/targets.h"

#include <cstdio>

namespace brellum::toolkit::logging {

void SocketTargetProperties::setHost(std::string host) {
    _host = std::move(host);
    _hostSet = true;
    changed();
}

void SocketTargetProperties::setPort(int port) {
    _port = port;
    _portSet = true;
    changed();
}

void SocketTargetProperties::set(const std::string& key, const std::string& value) {
    if (key == "host") {
        setHost(value);
    } else if (key == "port") {
        try {
            // stoi reads leading digits and ignores what follows, so "9000x" gives 9000. Text
            // without a number, or a number too large for an int, throws and ends in the catch,
            // where the port still counts as set.
            setPort(std::stoi(value));
        } catch (const std::exception&) {
            setPort(-1); // not a number: a port that no connection takes
        }
    } else {
        extra[key] = value;
    }
}

void SocketTargetProperties::changed() {
    if (_hostSet && _portSet && onComplete) onComplete();
}

SocketTarget::SocketTarget(std::string name)
    : _name(std::move(name)) {
    properties.onComplete = [this] {
        properties.onComplete = nullptr; // the first COMPLETE only
        _ready = true;
        // With nothing waiting no connection is made here; the first print() opens it, since
        // _ready is now true.
        if (!_pending.empty() && !_socket) open();
    };
}

SocketTarget::~SocketTarget() = default;

void SocketTarget::note(const std::string& text) {
    if (debugOutput)
        debugOutput(text);
    else
        std::fprintf(stderr, "%s\n", text.c_str());
}

std::unique_ptr<platform::TcpSocket> SocketTarget::newSocket(platform::TcpSocket::Handlers handlers) {
    return platform::makeTcpSocket(std::move(handlers));
}

// Moves the socket aside instead of destroying it, because the handlers that call this belong to
// that same socket. The null _socket left behind is what lets the next print() reconnect.
void SocketTarget::releaseSocket() {
    // A notice of the socket may be on the stack: it goes once the next line comes.
    _released = std::move(_socket);
}

void SocketTarget::open() {
    _released.reset();
    _socket = newSocket({
        .connected =
            [this] {
                // A new connection ends the outage, so a later overflow is noted again.
                _lossNoted = false;
                writePending();
            },
        .closedByPeer =
            [this] {
                note("SocketTarget : socket closed");
                releaseSocket();
            },
        .ioError =
            [this](std::string error) {
                note("SocketTarget : " + error);
                releaseSocket();
            },
    });
    // Both callers reach open() with _ready true, so host and port have been set by now.
    _socket->connect(properties.host().value_or(""), properties.port());
}

void SocketTarget::queue(std::string text) {
    _pending.push_back(std::move(text));
    if (_pending.size() <= PENDING_LIMIT) return;
    _pending.pop_front();
    if (!_lossNoted)
        note("SocketTarget : the log server takes no lines; beyond " + std::to_string(PENDING_LIMIT) +
             " waiting lines the oldest are dropped");
    _lossNoted = true;
}

void SocketTarget::writeLine(const std::string& text) {
    // The length travels in two bytes, so 65535 bytes is the longest text a record can announce.
    if (text.size() > 0xFFFF) {
        note("SocketTarget : a line of " + std::to_string(text.size()) +
             " bytes is longer than a record can carry; it was dropped");
        return;
    }
    // High byte first: a text of 300 bytes (0x012C) is preceded by 0x01 and 0x2C.
    const char count[2] = {static_cast<char>(text.size() >> 8), static_cast<char>(text.size() & 0xFF)};
    _socket->write(std::string_view(count, 2));
    _socket->write(text);
    _socket->flush();
}

void SocketTarget::writePending() {
    // The backlog is tested before each line, not after, so one record may carry it past the
    // limit. What stays queued waits for the next print() or connection.
    while (!_pending.empty() && _socket && _socket->isConnected() &&
           _socket->bytesToWrite() < WRITE_BACKLOG_LIMIT) {
        writeLine(_pending.front());
        _pending.pop_front();
    }
}

void SocketTarget::print(const LogLine& line) {
    if (!_socket || !_socket->isConnected()) {
        queue(line.text);
        // A socket that is still connecting is left alone; only a missing one is replaced.
        if (_ready && !_socket) open();
        return;
    }
    _released.reset();
    writePending();
    if (_pending.empty() && _socket->bytesToWrite() < WRITE_BACKLOG_LIMIT)
        writeLine(line.text);
    else
        queue(line.text); // a slow server: the order holds and the wait is bounded
}

SharedObjectTarget::SharedObjectTarget(std::string name)
    : _store(platform::LocalStore::getLocal(name)) {}

void SharedObjectTarget::print(const LogLine& line) {
    // A failed write is reported through the logging itself: that line waits for the next write.
    if (_printing) {
        _reentered.push_back(line.text);
        return;
    }
    _printing = true;
    // get_if gives null when the entry is absent or holds another type; an empty list then takes
    // its place and the pointer is fetched again.
    auto* messages = std::get_if<platform::LocalStore::List>(&_store->data["messages"]);
    if (!messages) {
        _store->data["messages"] = platform::LocalStore::List{};
        messages = std::get_if<platform::LocalStore::List>(&_store->data["messages"]);
    }
    messages->push_back(line.text);
    // Lines held back during the previous write are stored behind the line that ended their wait.
    messages->insert(messages->end(), _reentered.begin(), _reentered.end());
    _reentered.clear();
    // Cuts from the front: with 1003 lines the first 3 go.
    if (messages->size() > MESSAGES_LIMIT)
        messages->erase(messages->begin(),
                        messages->begin() + static_cast<std::ptrdiff_t>(messages->size() - MESSAGES_LIMIT));
    // _failureNoted is not reset, so a target reports this once in its lifetime, though it tries
    // to flush on each print.
    if (_store->flush() == platform::LocalStore::FlushStatus::FAILED && !_failureNoted) {
        // The lines stay in memory; the store says why on the platform's report.
        _failureNoted = true;
        std::fprintf(stderr, "SharedObjectTarget : the store %s cannot be written\n", _store->file().c_str());
    }
    _printing = false;
}

} // namespace brellum::toolkit::logging
