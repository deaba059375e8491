#pragma once
// Non-blocking TCP over the loop. Notices arrive later, from the loop, never from inside a call.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace brellum::platform {

class TcpSocket {
public:
    struct Handlers {
        std::function<void()> connected;
        std::function<void()> closedByPeer;       // the peer closed or the connection broke
        std::function<void(std::string)> ioError; // connect refused, reset, unknown host...
        std::function<void()> readable;           // bytes are waiting: call readAll()
    };
    virtual ~TcpSocket() = default;
    /// Abandons any earlier connection or attempt first.
    virtual void connect(const std::string& host, int port) = 0;
    /// Sends what was written first; raises no notice.
    virtual void close() = 0;
    virtual bool isConnected() const = 0;
    virtual std::string readAll() = 0;
    virtual void write(std::string_view bytes) = 0;
    virtual void flush() = 0;
    /// Bytes written and not yet handed to the system: a slow peer makes them grow.
    virtual std::size_t bytesToWrite() const { return 0; }
};

/// Needs a running Application (platform/app.h).
std::unique_ptr<TcpSocket> makeTcpSocket(TcpSocket::Handlers handlers);

} // namespace brellum::platform
