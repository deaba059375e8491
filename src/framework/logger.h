#pragma once
// The framework's category logger, apart from the client's logging facade. A logger prefixes each
// text with "[" + the last segment of its category + "] " and hands it to every target; targets
// decide by their category filters alone (there are no level thresholds). Until the configuration
// has been applied, events wait in a buffer target and reach the configured targets afterwards.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pugi {
class xml_node;
}

namespace brellum::framework {

namespace LogLevel {
inline constexpr std::uint32_t TRACE = 1, DEBUG = 2, INFO = 4, WARN = 8, ERROR = 16, FATAL = 32,
                               COMMANDS = 64;
std::string getString(std::uint32_t level);
} // namespace LogLevel

struct LogEvent {
    std::string category;
    std::string message;
    std::uint32_t level = 0;
    /// A finished text line, as every logger makes; text targets take only these.
    bool isText = false;
};

/// An event whose message is a finished text line, as every logger makes from a text.
struct TextLogEvent : LogEvent {
    TextLogEvent(std::string category, std::string message, std::uint32_t level)
        : LogEvent{std::move(category), std::move(message), level, true} {}
};

struct LogTargetFilter {
    std::string target;
    bool allow = true;
};

class InvalidFilterError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class LoggingTarget {
public:
    virtual ~LoggingTarget() = default;
    /// Throws InvalidFilterError, keeping the previous list, when a filter holds a forbidden character.
    void setFilters(std::vector<LogTargetFilter> filters);
    const std::vector<LogTargetFilter>& filters() const { return _filters; }
    /// Applies the filters and writes the event when they take it.
    void onLog(const LogEvent& event);
    bool takes(const std::string& category) const;

    static constexpr std::string_view FILTERS_FORBIDDEN_CHARS = "[]~$^&/(){}<>+=`!#%?,:;'\"@";

protected:
    virtual void logEvent(const LogEvent& event) = 0;

private:
    std::vector<LogTargetFilter> _filters;
};

/// A target that the configuration file gives its own element.
class ConfigurableLoggingTarget : public LoggingTarget {
public:
    virtual void configure(const pugi::xml_node& element) = 0;
};

/// Writes "[LEVEL] message" to the debug trace (standard error unless redirected).
class TraceTarget : public LoggingTarget {
public:
    static void setTraceOutput(std::function<void(const std::string&)> output);

protected:
    void logEvent(const LogEvent& event) override;
};

class TemporaryBufferTarget : public LoggingTarget {
public:
    const std::vector<LogEvent>& getBuffer() const { return _buffer; }
    void clearBuffer() { _buffer.clear(); }

protected:
    void logEvent(const LogEvent& event) override { _buffer.push_back(event); }

private:
    std::vector<LogEvent> _buffer;
};

class Logger {
public:
    explicit Logger(std::string category);
    const std::string& category() const { return _category; }
    void trace(std::string_view text) { log(LogLevel::TRACE, text); }
    void debug(std::string_view text) { log(LogLevel::DEBUG, text); }
    void info(std::string_view text) { log(LogLevel::INFO, text); }
    void warn(std::string_view text) { log(LogLevel::WARN, text); }
    void error(std::string_view text) { log(LogLevel::ERROR, text); }
    void fatal(std::string_view text) { log(LogLevel::FATAL, text); }
    void log(std::uint32_t level, std::string_view text);
    void logDirectly(const LogEvent& event);
    void clear() { log(LogLevel::COMMANDS, "clear"); }
    /// One switch shared by every logger of the process.
    bool enabled() const;
    void setEnabled(bool on);
    /// The prefixed text, continuation lines indented under the first character of the text.
    std::string format(std::string_view text) const;

private:
    std::string _category;
    std::string _prefix;
};

/// The logger interface and its one implementation are one class here.
using LogLogger = Logger;

/// The registry. The first request for a logger starts the configuration; until `configure` or
/// `configurationFileMissing` runs, every event waits in the buffer.
namespace Log {
/// The first "::" of the category counts as ".".
Logger& getLogger(std::string category);
/// Applies a configuration document: its "filter" elements go to every "target" element's target.
void configure(std::string_view xmlText);
/// No configuration: a warning, then everything to a trace target.
void configurationFileMissing(const std::string& address);
/// Starts reading the configuration file from the resource root, on a later turn of the loop.
void loadConfiguration(const std::string& resourceRoot);
void broadcastToTargets(const LogEvent& event);
/// One line to the debug trace, where the targets note their own troubles.
void debugTrace(const std::string& line);
using TargetFactory = std::function<std::shared_ptr<LoggingTarget>()>;
/// Makes a configuration's "module" name a target class.
void registerTargetClass(const std::string& module, TargetFactory factory);
bool configured();
/// Back to the state before the first request, for tests.
void resetForTests();
} // namespace Log

} // namespace brellum::framework
