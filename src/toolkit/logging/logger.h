#pragma once
// Loggers by name, levels, "{}" placeholders filled in order, per-name thresholds and targets, all
// configured from the logging configuration file. Routing depends on the name alone, so loggers
// are cheap values: keep one in a `static const` member named LOGGER.

#include <chrono>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace brellum::toolkit::logging {

enum class Level { ALL = 0, DEBUG = 1, INFO = 2, WARN = 3, ERROR = 4, FATAL = 5, OFF = 6 };
std::string_view levelName(Level level);

struct LogLine {
    std::int64_t timeStamp = 0;    // ms since the epoch
    std::int64_t relativeTime = 0; // ms since the first line of that logger name
    Level level = Level::INFO;
    std::string loggerName;
    std::string text; // the message with its placeholders filled, laid out by the target's layout
};

/// Receives every line that passes its thresholds.
class Target {
public:
    virtual ~Target() = default;
    virtual void print(const LogLine& line) = 0;
    /// A setting that the configuration gives the target: a child element's name and text.
    virtual void configure(const std::string& key, const std::string& value) {
        (void)key;
        (void)value;
    }
};

namespace detail {
template <class T> std::string toText(const T& value) {
    if constexpr (std::is_convertible_v<const T&, std::string_view>)
        return std::string(std::string_view(value));
    else if constexpr (std::is_same_v<T, bool>)
        return value ? "true" : "false";
    else if constexpr (requires { value.toString(); })
        return value.toString();
    else {
        std::ostringstream out;
        out << value;
        return out.str();
    }
}
std::string fill(std::string_view message, const std::vector<std::string>& values);
} // namespace detail

class Logger {
public:
    explicit Logger(std::string name)
        : _name(std::move(name)) {}
    const std::string& name() const { return _name; }
    bool enabled(Level level) const;

    template <class... A> void debug(std::string_view m, const A&... a) const { log(Level::DEBUG, m, a...); }
    template <class... A> void info(std::string_view m, const A&... a) const { log(Level::INFO, m, a...); }
    template <class... A> void warn(std::string_view m, const A&... a) const { log(Level::WARN, m, a...); }
    template <class... A> void error(std::string_view m, const A&... a) const { log(Level::ERROR, m, a...); }
    template <class... A> void fatal(std::string_view m, const A&... a) const { log(Level::FATAL, m, a...); }

    template <class... A> void log(Level level, std::string_view message, const A&... args) const {
        if (!enabled(level)) return;
        write(level, detail::fill(message, {detail::toText(args)...}));
    }

private:
    void write(Level level, std::string text) const;
    std::string _name;
};

/// Targets and thresholds of the whole process. Configured once at start-up; tests may reset it.
class LoggingConfiguration {
public:
    /// Reads a logging configuration document; throws std::runtime_error naming what is wrong.
    static void load(std::string_view xml);
    /// As shipped: WARN and above to standard error.
    static void useDefaults();
    static void reset(Level rootLevel, std::vector<std::shared_ptr<Target>> targets);
    static void setThreshold(std::string prefix, Level level, std::vector<std::string> targetNames = {});
    static void addTarget(std::string name, std::shared_ptr<Target> target);
    /// Register a target kind for the configuration's "class" attribute.
    using TargetFactory = std::shared_ptr<Target> (*)(const std::string& name);
    static void registerTargetClass(std::string className, TargetFactory factory);
};

struct LoggerFactory {
    /// The logger of a class, by its qualified name: "com.zizivazadadir.brellum.client.application.MainApp".
    static Logger getLogger(std::string qualifiedClassName) { return Logger(std::move(qualifiedClassName)); }
    static Logger getStringLogger(std::string name) { return Logger(std::move(name)); }
};

/// Writes each finished line to standard error.
class ConsoleTarget : public Target {
public:
    static constexpr const char* CLASS_NAME = "com.zizivazadadir.brellum.logging.ConsoleTarget";
    void print(const LogLine& line) override;
};

/// Keeps the lines in memory: for tests and for the in-game console before it exists.
class MemoryTarget : public Target {
public:
    void print(const LogLine& line) override { lines.push_back(line); }
    std::vector<LogLine> lines;
};

} // namespace brellum::toolkit::logging
