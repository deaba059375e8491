#pragma once
// Two targets that a logging configuration can declare: one sends each line to a log server over
// TCP, the other keeps the lines in a named local store. Neither ever lets a failure reach the
// code that logs: troubles go to the debug output, and what waits is bounded.

#include "platform/socket.h"
#include "platform/store.h"
#include "toolkit/logging/logger.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace brellum::toolkit::logging {

/// The settings of a socket target; further free keys are kept beside host and port.
class SocketTargetProperties {
public:
    static constexpr const char* COMPLETE =
        "com.zizivazadadir.nexplay.utils.logging.targets.SocketTargetProperties.COMPLETE";

    const std::optional<std::string>& host() const { return _host; }
    int port() const { return _port; }
    void setHost(std::string host);
    void setPort(int port);
    bool hostSet() const { return _hostSet; }
    bool portSet() const { return _portSet; }
    /// Sets `host`, `port` (read as a number) or a free key.
    void set(const std::string& key, const std::string& value);

    std::map<std::string, std::string> extra;
    /// Raised each time host or port is set once both have been.
    std::function<void()> onComplete;

private:
    void changed();
    std::optional<std::string> _host;
    int _port = -1;
    bool _hostSet = false, _portSet = false;
};

class SocketTarget : public Target {
public:
    static constexpr const char* CLASS_NAME = "com.zizivazadadir.nexplay.utils.logging.targets.SocketTarget";
    /// Lines waiting for a connection; past it the oldest are dropped, noted once an outage.
    static constexpr std::size_t PENDING_LIMIT = 2000;
    /// Bytes the system has not taken yet beyond which a slow server gets no more for now.
    static constexpr std::size_t WRITE_BACKLOG_LIMIT = 1 << 20;
    /// Where the target notes its troubles; standard error unless a test sets another.
    static inline std::function<void(const std::string&)> debugOutput;

    explicit SocketTarget(std::string name = {});
    ~SocketTarget() override;
    void print(const LogLine& line) override;
    void configure(const std::string& key, const std::string& value) override { properties.set(key, value); }

    SocketTargetProperties properties;
    std::size_t pendingCount() const { return _pending.size(); }
    platform::TcpSocket* socket() const { return _socket.get(); }

protected:
    virtual std::unique_ptr<platform::TcpSocket> newSocket(platform::TcpSocket::Handlers handlers);
    virtual void releaseSocket();

private:
    void open();
    void queue(std::string text);
    void writeLine(const std::string& text);
    void writePending();
    static void note(const std::string& text);

    std::string _name;
    std::deque<std::string> _pending;
    std::unique_ptr<platform::TcpSocket> _socket;
    std::unique_ptr<platform::TcpSocket> _released; // dropped from inside its own notice
    bool _ready = false;
    bool _lossNoted = false;
};

/// Appends each line to the list "messages" of the local store named after the target.
class SharedObjectTarget : public Target {
public:
    static constexpr const char* CLASS_NAME =
        "com.zizivazadadir.nexplay.utils.logging.targets.SharedObjectTarget";
    /// The store keeps the latest lines only.
    static constexpr std::size_t MESSAGES_LIMIT = 1000;

    explicit SharedObjectTarget(std::string name);
    void print(const LogLine& line) override;

private:
    std::shared_ptr<platform::LocalStore> _store;
    bool _failureNoted = false;
    bool _printing = false;
    std::vector<std::string> _reentered;
};

} // namespace brellum::toolkit::logging
