#pragma once
// The log targets that only a configuration file names: a log collection server, an SOS debug
// console, an in-app console and a log file. None is configured as shipped. The socket targets
// hold events back while their server cannot be reached, within a bound, so that logging never
// waits for a network and never grows without end.

#include "framework/logger.h"
#include "platform/socket.h"

#include <cstdint>
#include <deque>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brellum::framework {

struct LoggerHistoryElement {
    std::int32_t level;
    std::string message;
};

/// The connection, held-back events and connecting flag that every instance of one socket target
/// class shares.
class HeldBackConnection {
public:
    /// Events held while no connection is open; past it the oldest are dropped, noted once.
    static constexpr std::size_t HELD_BACK_LIMIT = 2000;
    /// Bytes the system has not taken yet beyond which a slow server gets no more for now.
    static constexpr std::size_t WRITE_BACKLOG_LIMIT = 1 << 20;

    using Framer = std::function<std::optional<std::string>(const LoggerHistoryElement&)>;
    HeldBackConnection(std::string targetName, Framer framer)
        : _name(std::move(targetName))
        , _frame(std::move(framer)) {}
    ~HeldBackConnection();

    void send(LoggerHistoryElement event, const std::string& host, int port);
    bool connected() const;
    std::size_t heldBack() const { return _held.size(); }
    /// Drops the connection and the held events, for tests.
    void reset();

private:
    void hold(LoggerHistoryElement event);
    void write(const LoggerHistoryElement& event);
    void writeHeld();
    std::string _name;
    Framer _frame;
    std::unique_ptr<platform::TcpSocket> _socket;
    std::deque<LoggerHistoryElement> _held;
    bool _connecting = false;
    bool _lossNoted = false;
};

/// Sends "(LEVEL) message" as a length-prefixed string to the log collection server.
class CentralizeTarget : public LoggingTarget {
public:
    static inline std::string serverHost;
    static inline int serverPort = 6666;
    static HeldBackConnection& connection();

protected:
    void logEvent(const LogEvent& event) override;
};

/// Sends each text event as an XML message to an SOS debug console.
class SOSTarget : public ConfigurableLoggingTarget {
public:
    static inline std::string serverHost = "localhost";
    static inline int serverPort = 4444;
    static HeldBackConnection& connection();
    /// The XML text of one event, without its zero byte.
    static std::string message(std::uint32_t level, const std::string& text);
    void configure(const pugi::xml_node& element) override;

protected:
    void logEvent(const LogEvent& event) override;
};

/// Writes "[LEVEL] message" into the console registered under `consoleId`, once the console has
/// had an output handler for CONSOLE_INIT_DELAY.
class ConsoleTarget : public ConfigurableLoggingTarget {
public:
    static constexpr std::int64_t CONSOLE_INIT_DELAY = 200;
    /// Milliseconds of a monotonic clock; tests set their own.
    static inline std::function<std::int64_t()> clock;
    std::string consoleId = "defaultConsole";
    void configure(const pugi::xml_node& element) override;

protected:
    void logEvent(const LogEvent& event) override;

private:
    bool _known = false; // a console with an output handler was found
    std::optional<std::int64_t> _availableAt;
    std::optional<std::vector<std::string>> _buffer;
};

/// Writes "[level number] message" lines into a new file under the local data store's "logs".
class FileTarget : public ConfigurableLoggingTarget {
public:
    FileTarget();
    void configure(const pugi::xml_node&) override {}
    /// The file that every instance writes; empty while the store's folder is unset.
    static const std::string& path();

protected:
    void logEvent(const LogEvent& event) override;
};

/// Makes the targets of this file and of logger.h known to the configuration by their names.
namespace TargetsPreparator {
void prepare();
}

} // namespace brellum::framework
