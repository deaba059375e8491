#pragma once
// A single-threaded event loop over POSIX sockets and poll(): listeners on loopback, framed connections
// and timers. Everything the stand-in does runs inside its callbacks, one at a time.
//
// Frames are a 4-byte big-endian length of 1 to 131,072 followed by that many payload bytes. A
// connection that sends a length outside that range is closed; the others go on.
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace brellum::standin::server {

constexpr std::uint32_t MAX_FRAME = 131072;
// Bytes a connection may hold unread: a whole uploaded picture fits, a peer that never stops does not.
constexpr std::size_t MAX_BUFFERED = 16u << 20;

/// The port could not be bound; `what()` is one line for the operator.
class PortInUse : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Loop;

class Connection {
public:
    using FrameHandler = std::function<void(Connection&, const std::string& payload)>;
    using CloseHandler = std::function<void(Connection&)>;
    /// Takes what has arrived so far and removes what it has read from the buffer.
    using BytesHandler = std::function<void(Connection&, std::string& buffer)>;

    Connection(Loop& loop, int fd, std::uint64_t id);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    std::uint64_t id() const { return _id; }
    bool open() const { return _fd >= 0; }
    /// Queues one frame; written as the socket accepts it.
    void send(const std::string& payload);
    /// Queues bytes as they are, for a connection that speaks no frames.
    void sendRaw(const std::string& bytes);
    /// Closes at once; the close handler runs before this returns. Queued bytes are written first when
    /// the socket takes them without waiting.
    void close();
    /// Closes once every queued byte is written.
    void closeWhenWritten();

    FrameHandler onFrame;
    CloseHandler onClose;
    /// When set, arriving bytes go here instead of being cut into frames.
    BytesHandler onBytes;

private:
    friend class Loop;
    void readable();
    void handleReceived();
    void writable();

    Loop& _loop;
    int _fd;
    std::uint64_t _id;
    std::string _in;
    std::string _out;
    bool _closeWhenWritten = false;
};

class Loop {
public:
    using AcceptHandler = std::function<void(std::shared_ptr<Connection>)>;
    using TimerId = std::uint64_t;

    Loop();
    ~Loop();
    Loop(const Loop&) = delete;
    Loop& operator=(const Loop&) = delete;

    /// Listens on 127.0.0.1; port 0 picks a free one. Returns the port. Throws `PortInUse`.
    std::uint16_t listen(std::uint16_t port, AcceptHandler accept);
    /// Runs a callback once after `ms` milliseconds.
    TimerId after(std::int64_t ms, std::function<void()> callback);
    void cancel(TimerId id);
    /// Monotonic milliseconds.
    std::int64_t now() const;

    /// Runs until `stop()`, which may come first and from another thread.
    void run();
    void stop();

private:
    friend class Connection;
    void pollOnce(int timeoutMs);
    void runTimers();
    void drop(Connection* connection);

    struct Listener {
        int fd;
        AcceptHandler accept;
    };
    struct Timer {
        std::int64_t due;
        std::function<void()> callback;
    };
    std::vector<Listener> _listeners;
    std::map<std::uint64_t, std::shared_ptr<Connection>> _connections;
    std::map<TimerId, Timer> _timers;
    TimerId _nextTimer = 1;
    std::uint64_t _nextConnection = 1;
    int _wake[2] = {-1, -1};
    std::atomic<bool> _stopping = false;
};

} // namespace brellum::standin::server
