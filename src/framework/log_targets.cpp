/*
 * Delivers log events to a collection server, an SOS console, an in-app console and a file. Each
 * socket target turns an event into bytes with its own framer and hands it to one static
 * connection per class, which writes it or queues it; the queue drains when the connection opens
 * and again on later sends. The console target buffers lines until its console has had time to
 * settle, and the file target writes to one stream shared by its instances. No timer runs here:
 * retries and the console's delayed output wait for the next event. The prepare function must run
 * before a configuration can name these targets.
 */
#include "framework/log_targets.h"

#include "framework/console.h"
#include "framework/data_store.h"

#include <pugixml.hpp>

#include <chrono>
#include <ctime>
#include <filesystem>

namespace brellum::framework {

namespace {
// A steady clock, so that setting the system time can neither shorten nor stretch the console
// delay.
std::int64_t steadyMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

/// The message as a CDATA section's content: "]]>" splits the section, zero bytes go.
std::string cdata(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\0') continue;
        // The text a]]>b becomes two sections, the first holding a]] and the second >b, so the
        // terminator never appears whole. Near the end compare looks at fewer than three
        // characters and simply does not match. The loop's own step adds the third skipped
        // character.
        if (text.compare(i, 3, "]]>") == 0) {
            out += "]]]]><![CDATA[>";
            i += 2;
            continue;
        }
        out += text[i];
    }
    return out;
}

struct FileState {
    std::string path;
    std::ofstream out;
};
FileState& logFile() {
    static FileState state;
    return state;
}

// Joined with the class name, this must equal the module attribute of a target element exactly.
constexpr const char* PACKAGE = "com.zizivazadadir.halvorn.logger.targets.";
} // namespace

// ---------------------------------------------------------------------------------------------
// Held-back connections

HeldBackConnection::~HeldBackConnection() = default;

bool HeldBackConnection::connected() const {
    return _socket && _socket->isConnected();
}

void HeldBackConnection::reset() {
    _socket.reset();
    _held.clear();
    _connecting = false;
    _lossNoted = false;
}

// Appends first and trims afterwards, so the newest line is kept: with 2000 lines held, the next
// makes 2001 and the front one goes.
void HeldBackConnection::hold(LoggerHistoryElement event) {
    _held.push_back(std::move(event));
    if (_held.size() <= HELD_BACK_LIMIT) return;
    _held.pop_front();
    // Reported through debugTrace, because a normal log call would come back to this queue. The
    // note is given again only after a connection has opened in between.
    if (!_lossNoted)
        Log::debugTrace(_name + " : the log server takes no lines; beyond " +
                        std::to_string(HELD_BACK_LIMIT) + " held lines the oldest are dropped");
    _lossNoted = true;
}

// Needs an open socket, which both callers check first. A line the framer refuses is dropped, not
// held, since it would fail again each time.
void HeldBackConnection::write(const LoggerHistoryElement& event) {
    auto bytes = _frame(event);
    if (!bytes) {
        Log::debugTrace(_name + " : a line of " + std::to_string(event.message.size()) +
                        " bytes cannot be framed and was dropped");
        return;
    }
    _socket->write(*bytes);
    _socket->flush();
}

// Writes oldest first and checks the backlog before each line, since each write may add to it.
// What remains waits for a later send.
void HeldBackConnection::writeHeld() {
    while (!_held.empty() && connected() && _socket->bytesToWrite() < WRITE_BACKLOG_LIMIT) {
        write(_held.front());
        _held.pop_front();
    }
}

void HeldBackConnection::send(LoggerHistoryElement event, const std::string& host, int port) {
    if (connected()) {
        writeHeld();
        // The new line may go straight out only when nothing older is left; otherwise it would
        // overtake the held ones.
        if (_held.empty() && _socket->bytesToWrite() < WRITE_BACKLOG_LIMIT)
            write(event);
        else
            hold(std::move(event)); // a slow server: keep the order, bounded
        return;
    }
    if (!_connecting) {
        // The socket is made once and reused for reconnects. Its callbacks capture this, so the
        // connection object must not move.
        if (!_socket)
            _socket = platform::makeTcpSocket({
                .connected =
                    [this] {
                        _connecting = false;
                        _lossNoted = false;
                        writeHeld();
                    },
                .closedByPeer = [this] { _connecting = false; },
                .ioError = [this](std::string) { _connecting = false; },
            });
        // Set before the call, so that a callback arriving during connect can clear the flag
        // without being overwritten.
        _connecting = true;
        _socket->connect(host, port);
    }
    hold(std::move(event));
}

// ---------------------------------------------------------------------------------------------
// The socket targets

HeldBackConnection& CentralizeTarget::connection() {
    static HeldBackConnection c(
        "CentralizeTarget", [](const LoggerHistoryElement& e) -> std::optional<std::string> {
            const std::string text =
                "(" + LogLevel::getString(static_cast<std::uint32_t>(e.level)) + ") " + e.message;
            // The length prefix is two bytes, so 65535 bytes, level text included, is the most one
            // line can have.
            if (text.size() > 0xFFFF) return std::nullopt;
            // High byte first: a text of 300 bytes is preceded by 1 and 44.
            return std::string{static_cast<char>(text.size() >> 8), static_cast<char>(text.size() & 0xFF)} +
                   text;
        });
    return c;
}

void CentralizeTarget::logEvent(const LogEvent& event) {
    connection().send({static_cast<std::int32_t>(event.level), event.message}, serverHost, serverPort);
}

std::string SOSTarget::message(std::uint32_t level, const std::string& text) {
    // Commands go out as markup, unescaped, because they address the console itself instead of
    // being shown as text.
    if (level == LogLevel::COMMANDS) return "!SOS<" + text + "/>";
    const char* key = "severe";
    switch (level) {
    case LogLevel::TRACE:
        key = "trace";
        break;
    case LogLevel::DEBUG:
        key = "debug";
        break;
    case LogLevel::INFO:
        key = "info";
        break;
    case LogLevel::WARN:
        key = "warning";
        break;
    case LogLevel::ERROR:
        key = "error";
        break;
    case LogLevel::FATAL:
        key = "fatal";
        break;
    }
    return std::string("!SOS<showMessage key=\"") + key + "\"><![CDATA[" + cdata(text) + "]]></showMessage>";
}

HeldBackConnection& SOSTarget::connection() {
    static HeldBackConnection c("SOSTarget", [](const LoggerHistoryElement& e) -> std::optional<std::string> {
        std::string text = message(static_cast<std::uint32_t>(e.level), e.message);
        // Zero ends a message on the wire, so none may stand inside it; command text has not been
        // through cdata.
        std::erase(text, '\0');
        return text + '\0';
    });
    return c;
}

// Takes the first server element at any depth and leaves a setting alone when its attribute is
// absent. The settings are static, so they apply to every instance and take effect at the next
// connect.
void SOSTarget::configure(const pugi::xml_node& element) {
    const auto server = element.select_node(".//server").node();
    if (!server) return;
    if (auto host = server.attribute("host")) serverHost = host.value();
    if (auto port = server.attribute("port")) serverPort = port.as_int();
}

void SOSTarget::logEvent(const LogEvent& event) {
    if (!event.isText) return;
    connection().send({static_cast<std::int32_t>(event.level), event.message}, serverHost, serverPort);
}

// ---------------------------------------------------------------------------------------------
// The in-app console target

void ConsoleTarget::configure(const pugi::xml_node& element) {
    const auto console = element.select_node(".//console").node();
    if (auto id = console.attribute("id")) consoleId = id.value();
}

// A line passes through one of three phases: no usable console yet, console found but waiting, and
// direct output. The first two buffer the line; the first event after the wait writes the buffer
// out and then itself, which keeps the order.
void ConsoleTarget::logEvent(const LogEvent& event) {
    const std::string line = "[" + LogLevel::getString(event.level) + "] " + event.message;
    const std::int64_t now = clock ? clock() : steadyMs();
    if (_availableAt && *_availableAt < now) {
        if (auto console = ConsolesManager::getConsole(consoleId))
            for (const auto& earlier : _buffer.value_or(std::vector<std::string>{}))
                console->output(earlier);
        _buffer.reset();
        _availableAt.reset();
    }
    if (!_known || _availableAt) {
        auto console = ConsolesManager::getConsole(consoleId);
        if (console && console->outputHandler() && !_availableAt) {
            _known = true;
            // With a handler first seen at 1000, lines are buffered up to and including 1200, and
            // an event at 1201 releases them.
            _availableAt = now + CONSOLE_INIT_DELAY;
        }
        if (!_buffer) _buffer.emplace();
        _buffer->push_back(line);
        return;
    }
    if (auto console = ConsolesManager::getConsole(consoleId)) console->output(line);
}

// ---------------------------------------------------------------------------------------------
// The file target

FileTarget::FileTarget() {
    // The stream is shared, so building another instance closes the current file and moves all
    // instances to a new one.
    auto& file = logFile();
    file.out.close();
    file.path.clear();
    const std::string folder = CustomSharedObject::getCustomSharedObjectDirectory();
    if (folder.empty()) return;
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    // Numbers are not padded: five past nine, 2 seconds and 40 ms gives 9h5m2s40, so names do not
    // sort by time.
    const std::string name = "log_" + std::to_string(local.tm_year + 1900) + "-" +
                             std::to_string(local.tm_mon + 1) + "-" + std::to_string(local.tm_mday) + "_" +
                             std::to_string(local.tm_hour) + "h" + std::to_string(local.tm_min) + "m" +
                             std::to_string(local.tm_sec) + "s" + std::to_string(ms) + ".log";
    std::error_code ec;
    // The error is left unread because a missing folder shows up when the file is opened. The
    // folder string must already end in a separator.
    std::filesystem::create_directories(folder + "logs", ec);
    file.path = folder + "logs/" + name;
    file.out.open(file.path, std::ios::binary | std::ios::trunc);
    if (!file.out) Log::debugTrace("FileTarget : cannot open " + file.path);
}

const std::string& FileTarget::path() {
    return logFile().path;
}

void FileTarget::logEvent(const LogEvent& event) {
    if (!event.isText) return;
    auto& file = logFile();
    if (!file.out.is_open()) return;
    file.out << "[" << event.level << "] " << event.message << '\n';
    // Flushed per line, so that lines already logged survive a crash of the process.
    file.out.flush();
}

// ---------------------------------------------------------------------------------------------

namespace TargetsPreparator {
// Registration assigns by name, so running this again just replaces the same entries.
void prepare() {
    const std::string p = PACKAGE;
    Log::registerTargetClass(p + "CentralizeTarget", [] { return std::make_shared<CentralizeTarget>(); });
    Log::registerTargetClass(p + "SOSTarget", [] { return std::make_shared<SOSTarget>(); });
    Log::registerTargetClass(p + "ConsoleTarget", [] { return std::make_shared<ConsoleTarget>(); });
    Log::registerTargetClass(p + "FileTarget", [] { return std::make_shared<FileTarget>(); });
}
} // namespace TargetsPreparator

} // namespace brellum::framework
