/*
 * Carries log events from named loggers to the registered targets. A logger formats its text and
 * broadcasts it, and each target checks the category against its filters before handling the
 * event. Until a configuration arrives, a temporary buffer stands among the targets and collects
 * events; configuring adds the real targets and then replays the buffer to them, once per process.
 * The registry, trace output and enabled flag are shared by the whole process and used without a
 * lock, so calls belong on one thread.
 */
#include "framework/logger.h"

#include "framework/log_targets.h"
#include "platform/io.h"

#include <algorithm>
#include <cctype>
#include <iostream>
#include <map>
#include <pugixml.hpp>
#include <vector>

namespace brellum::framework {

namespace LogLevel {
// Levels without a case, COMMANDS among them, come out as UNKNOWN.
std::string getString(std::uint32_t level) {
    switch (level) {
    case TRACE:
        return "TRACE";
    case DEBUG:
        return "DEBUG";
    case INFO:
        return "INFO";
    case WARN:
        return "WARN";
    case ERROR:
        return "ERROR";
    case FATAL:
        return "FATAL";
    default:
        return "UNKNOWN";
    }
}
} // namespace LogLevel

namespace {
std::function<void(const std::string&)>& traceOutput() {
    static std::function<void(const std::string&)> output = [](const std::string& line) {
        std::cerr << line << '\n';
    };
    return output;
}

bool& loggingEnabled() {
    static bool enabled = true;
    return enabled;
}

// The buffer is held twice, here and in the target list, until it is flushed. A started registry
// without a buffer is therefore one that has been configured.
struct Registry {
    std::map<std::string, std::unique_ptr<Logger>> loggers;
    std::vector<std::shared_ptr<LoggingTarget>> targets;
    std::shared_ptr<TemporaryBufferTarget> buffer;
    std::vector<LogEvent> frontWarnings; // failed target elements, ahead of the buffer
    bool started = false;
    platform::Load configurationLoad;
};

Registry& registry() {
    static Registry r;
    return r;
}

constexpr const char* LOG_CATEGORY = "com.zizivazadadir.halvorn.logger.Log";
constexpr const char* TARGETS_PACKAGE = "com.zizivazadadir.halvorn.logger.targets.";

// Runs its body once; started stays true after the flush, so later calls do not bring the buffer
// back.
void start() {
    auto& r = registry();
    if (r.started) return;
    r.started = true;
    r.buffer = std::make_shared<TemporaryBufferTarget>();
    r.targets.insert(r.targets.begin(), r.buffer);
}

void flushBuffer() {
    auto& r = registry();
    if (!r.buffer) return;
    // This copy keeps the buffer alive after the registry lets go of it, since its events are
    // still to be read.
    auto buffer = r.buffer;
    // The buffer leaves the list before the replay, or it would collect the replayed events again.
    // A buffer target named by the configuration is another object and stays.
    std::erase(r.targets, std::static_pointer_cast<LoggingTarget>(buffer));
    r.buffer.reset();
    std::vector<LogEvent> events = std::move(r.frontWarnings);
    r.frontWarnings.clear();
    events.insert(events.end(), buffer->getBuffer().begin(), buffer->getBuffer().end());
    for (const auto& event : events)
        Log::broadcastToTargets(event);
}

std::map<std::string, Log::TargetFactory>& targetClasses() {
    static std::map<std::string, Log::TargetFactory> classes{
        {std::string(TARGETS_PACKAGE) + "TraceTarget", [] { return std::make_shared<TraceTarget>(); }},
        {std::string(TARGETS_PACKAGE) + "TemporaryBufferTarget",
         [] { return std::make_shared<TemporaryBufferTarget>(); }},
    };
    return classes;
}

std::shared_ptr<LoggingTarget> makeTarget(const std::string& module) {
    auto it = targetClasses().find(module);
    return it == targetClasses().end() ? nullptr : it->second();
}

// Bypasses the buffer so that the warnings are replayed before the events logged earlier. Each
// pair goes to the very front: after failures A and B the order is B's two lines, then A's two.
void warnAhead(std::string first, std::string details) {
    auto& r = registry();
    std::vector<LogEvent> pair{{LOG_CATEGORY, std::move(first), LogLevel::WARN, false},
                               {LOG_CATEGORY, std::move(details), LogLevel::WARN, false}};
    r.frontWarnings.insert(r.frontWarnings.begin(), pair.begin(), pair.end());
}
} // namespace

void LoggingTarget::setFilters(std::vector<LogTargetFilter> filters) {
    // All filters are checked before any is stored, so a throw leaves the previous set in place.
    for (const auto& filter : filters)
        if (filter.target.find_first_of(FILTERS_FORBIDDEN_CHARS) != std::string::npos)
            throw InvalidFilterError("These characters are invalid on a filter : " +
                                     std::string(FILTERS_FORBIDDEN_CHARS));
    _filters = std::move(filters);
}

namespace {
// A filter is an expression in which "*" stands for ".*", searched case-insensitively. The forbidden
// characters leave it literals, ".", "|" between alternatives and escapes; it is read here as a set
// of positions stepped through the name together, so that a file with many stars cannot make the
// search take exponential time.
struct FilterAtom {
    // ANY_RUN is the star and may take nothing. BOUNDARY takes no character at all; it only tests
    // the place between two.
    enum class Kind { LITERAL, ANY, ANY_RUN, DIGIT, WORD, SPACE, BOUNDARY } kind;
    char literal = 0;
    bool negated = false;
};

bool isWord(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// Splits the filter at each bar into alternatives, each a list of atoms. An empty filter gives one
// empty alternative, which matches every name, whereas an empty result matches none. A star is an
// atom of its own, not a repetition of the one before: net.* needs at least one character after
// net, so it finds net.http but not a bare net.
std::vector<std::vector<FilterAtom>> readFilter(const std::string& target) {
    using K = FilterAtom::Kind;
    std::vector<std::vector<FilterAtom>> alternatives(1);
    for (std::size_t i = 0; i < target.size(); ++i) {
        const char c = target[i];
        auto& atoms = alternatives.back();
        if (c == '|') {
            alternatives.emplace_back();
        } else if (c == '*') {
            atoms.push_back({K::ANY_RUN});
        } else if (c == '.') {
            atoms.push_back({K::ANY});
        } else if (c == '\\' && i + 1 == target.size()) {
            return {}; // an escape of nothing is no expression: the filter matches nothing
        } else if (c == '\\') {
            const char e = target[++i];
            const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(e)));
            // The capital form negates its class, as \D takes anything but a digit. The line-break
            // and tab escapes below compare the letter itself, so \N is just an N.
            const bool upper = e != lower;
            if (lower == 'd')
                atoms.push_back({K::DIGIT, 0, upper});
            else if (lower == 'w')
                atoms.push_back({K::WORD, 0, upper});
            else if (lower == 's')
                atoms.push_back({K::SPACE, 0, upper});
            else if (lower == 'b')
                atoms.push_back({K::BOUNDARY, 0, upper});
            else if (e == 'n')
                atoms.push_back({K::LITERAL, '\n'});
            else if (e == 't')
                atoms.push_back({K::LITERAL, '\t'});
            else if (e == 'r')
                atoms.push_back({K::LITERAL, '\r'});
            else
                atoms.push_back({K::LITERAL, e});
        } else {
            atoms.push_back({K::LITERAL, c});
        }
    }
    return alternatives;
}

bool atomTakes(const FilterAtom& atom, char c) {
    using K = FilterAtom::Kind;
    // The character functions are undefined for negative values, which a plain char can hold for
    // bytes above 127.
    const auto u = static_cast<unsigned char>(c);
    switch (atom.kind) {
    case K::LITERAL:
        return std::tolower(u) == std::tolower(static_cast<unsigned char>(atom.literal));
    case K::ANY:
    case K::ANY_RUN:
        return c != '\n' && c != '\r';
    case K::DIGIT:
        return (std::isdigit(u) != 0) != atom.negated;
    case K::WORD:
        return isWord(c) != atom.negated;
    case K::SPACE:
        return (std::isspace(u) != 0) != atom.negated;
    case K::BOUNDARY:
        // A boundary consumes nothing; searchAtoms steps over it in close.
        return false;
    }
    return false;
}

/// Whether the atoms match somewhere in the text.
bool searchAtoms(const std::vector<FilterAtom>& atoms, const std::string& text) {
    using K = FilterAtom::Kind;
    const std::size_t n = atoms.size();
    // Slot p is set when the first p atoms have matched up to the current character, so slot n
    // means the whole filter has. The work is bounded by text length times atom count.
    std::vector<char> now(n + 1, 0), next(n + 1, 0);
    // Adds the positions that the atom at `from` reaches without reading a character.
    const auto close = [&](std::vector<char>& set, std::size_t at) {
        // One ascending pass is enough, because a free step only leads from p to p + 1, which is
        // visited next.
        for (std::size_t p = 0; p < n; ++p) {
            if (!set[p]) continue;
            const auto& atom = atoms[p];
            // True where exactly one neighbour is a word character, with the outside of the text
            // counting as none. \bLog matches in a.Log, between the dot and the L, but not in
            // aLog.
            const bool boundary =
                atom.kind == K::BOUNDARY &&
                ((at > 0 && isWord(text[at - 1])) != (at < text.size() && isWord(text[at]))) != atom.negated;
            if (atom.kind == K::ANY_RUN || boundary) set[p + 1] = 1;
        }
    };
    // Runs one place past the last character, so that a closing star or boundary, or an empty
    // text, can still match.
    for (std::size_t at = 0; at <= text.size(); ++at) {
        now[0] = 1; // a search may start anywhere
        close(now, at);
        if (now[n]) return true;
        if (at == text.size()) break;
        std::fill(next.begin(), next.end(), 0);
        for (std::size_t p = 0; p < n; ++p) {
            if (!now[p] || !atomTakes(atoms[p], text[at])) continue;
            // A star stays where it is to take more. For a*c on abc, the a sets slot 1, close adds
            // slot 2, the b keeps slot 1, and the c moves slot 2 to 3, the end.
            next[atoms[p].kind == K::ANY_RUN ? p : p + 1] = 1;
        }
        now.swap(next);
    }
    return false;
}
} // namespace

// Without filters everything is taken. Otherwise a name needs a matching allow filter and no deny
// filter equal to it. Denials compare the exact name, case included, and win wherever they stand:
// allowing net* and denying net.Http takes net.Tcp and refuses net.Http.
bool LoggingTarget::takes(const std::string& category) const {
    if (_filters.empty()) return true;
    bool taken = false;
    for (const auto& filter : _filters) {
        if (!filter.allow && category == filter.target) return false;
        // Once taken, further patterns need no reading, but the loop goes on because a later
        // denial still counts.
        if (!filter.allow || taken) continue;
        for (const auto& alternative : readFilter(filter.target))
            if (searchAtoms(alternative, category)) taken = true;
    }
    return taken;
}

void LoggingTarget::onLog(const LogEvent& event) {
    if (takes(event.category)) logEvent(event);
}

void TraceTarget::setTraceOutput(std::function<void(const std::string&)> output) {
    traceOutput() = std::move(output);
}

void TraceTarget::logEvent(const LogEvent& event) {
    traceOutput()("[" + LogLevel::getString(event.level) + "] " + event.message);
}

Logger::Logger(std::string category)
    : _category(std::move(category)) {
    const auto dot = _category.rfind('.');
    // The category a.b.Login gives the prefix [Login] and a space; a category without a dot is
    // used whole.
    _prefix = "[" + (dot == std::string::npos ? _category : _category.substr(dot + 1)) + "] ";
}

// Indents each following line by the width of the prefix, so a text of several lines stays
// aligned: eight spaces under [Login].
std::string Logger::format(std::string_view text) const {
    std::string out = _prefix;
    const std::string indent(_prefix.size(), ' ');
    for (char c : text) {
        out += c;
        if (c == '\n') out += indent;
    }
    return out;
}

void Logger::log(std::uint32_t level, std::string_view text) {
    if (!loggingEnabled()) return;
    // Commands skip the formatting, since a prefix or indent would end up inside the markup sent
    // to the SOS console.
    Log::broadcastToTargets(
        TextLogEvent(_category, level == LogLevel::COMMANDS ? std::string(text) : format(text), level));
}

// Sends the event as it is, without prefix or indent, yet still obeys the common switch.
void Logger::logDirectly(const LogEvent& event) {
    if (loggingEnabled()) Log::broadcastToTargets(event);
}

bool Logger::enabled() const {
    return loggingEnabled();
}
void Logger::setEnabled(bool on) {
    loggingEnabled() = on;
}

namespace Log {

Logger& getLogger(std::string category) {
    // Only the first double colon is replaced, so a.b::C and a.b.C share one logger.
    if (const auto at = category.find("::"); at != std::string::npos) category.replace(at, 2, ".");
    // Puts the buffer in place before the caller can log anything, so that early events are not
    // lost.
    start();
    auto& slot = registry().loggers[category];
    if (!slot) slot = std::make_unique<Logger>(category);
    return *slot;
}

void broadcastToTargets(const LogEvent& event) {
    // Iterates over a copy, so a target that logs or causes the list to change while handling the
    // event does not disturb the loop, and each target lives until it returns.
    const auto targets = registry().targets;
    for (const auto& target : targets)
        target->onLog(event);
}

void debugTrace(const std::string& line) {
    // Goes past loggers, filters and targets, which lets a target report its own trouble without
    // feeding itself. An empty output turns it off.
    if (traceOutput()) traceOutput()(line);
}

void registerTargetClass(const std::string& module, TargetFactory factory) {
    targetClasses()[module] = std::move(factory);
}

// Targets are collected first and the buffer is flushed last; an earlier flush would leave later
// targets without the first events.
void configure(std::string_view xmlText) {
    start();
    auto& r = registry();
    if (!r.buffer) return; // configured once per process
    TargetsPreparator::prepare();
    pugi::xml_document document;
    if (!document.load_buffer(xmlText.data(), xmlText.size())) {
        traceOutput()("Erreure de formatage du fichier  resources/halvorn-log.xml");
        // Flushed on this path too, so that the buffer stops growing and configured turns true.
        flushBuffer();
        return;
    }
    std::vector<LogTargetFilter> filters;
    // Filters are gathered from the whole document, so every target gets all of them, wherever
    // they stand.
    for (const auto& found : document.select_nodes("//filter")) {
        const pugi::xml_node node = found.node();
        const pugi::xml_attribute allow = node.attribute("allow");
        // A missing allow attribute means allow. When present, only the exact text true allows;
        // True or 1 makes it a denial.
        filters.push_back({node.attribute("value").value(), !allow || std::string(allow.value()) == "true"});
    }
    for (const auto& found : document.select_nodes("//target")) {
        const std::string module = found.node().attribute("module").value();
        auto target = makeTarget(module);
        if (!target) {
            warnAhead("Module " + module + " introuvable.", "no target class is named " + module);
            continue;
        }
        try {
            // Comes before the target joins the list, so one whose filters are refused never
            // receives events. The next element is still tried.
            target->setFilters(filters);
        } catch (const InvalidFilterError& error) {
            warnAhead("Filtre invalide.", error.what());
            continue;
        }
        // A target element without child elements keeps the defaults of its class.
        if (auto* configurable = dynamic_cast<ConfigurableLoggingTarget*>(target.get());
            configurable &&
            found.node().find_child([](pugi::xml_node n) { return n.type() == pugi::node_element; }))
            configurable->configure(found.node());
        r.targets.push_back(std::move(target));
    }
    flushBuffer();
}

void configurationFileMissing(const std::string& address) {
    start();
    auto& r = registry();
    if (!r.buffer) return;
    // Logged while only the buffer listens. Adding the trace target first would print the warning
    // twice, once directly and once from the replay.
    getLogger(LOG_CATEGORY).warn("Missing " + address + " file.");
    r.targets.push_back(std::make_shared<TraceTarget>());
    flushBuffer();
}

void loadConfiguration(const std::string& resourceRoot) {
    // Starts the buffer before the load, so that events logged while it runs are kept.
    start();
    // Drops one closing slash, so app and app/ lead to the same address.
    const std::string root = !resourceRoot.empty() && resourceRoot.back() == '/'
                                 ? resourceRoot.substr(0, resourceRoot.size() - 1)
                                 : resourceRoot;
    const std::string address = root + "/resources/halvorn-log.xml";
    // The address is captured by value because the callback may run after this function has
    // returned.
    registry().configurationLoad = platform::loadBytes(address, [address](platform::LoadResult result) {
        if (result.ok)
            configure(result.data);
        else
            configurationFileMissing(address);
    });
}

bool configured() {
    // Both parts are needed: before the start the buffer is missing as well.
    return registry().started && !registry().buffer;
}

// The loggers stay, because references from getLogger may still be in use. Registered target
// classes and the trace output are kept too.
void resetForTests() {
    auto& r = registry();
    r.targets.clear();
    r.buffer.reset();
    r.frontWarnings.clear();
    r.started = false;
    r.configurationLoad = {};
    loggingEnabled() = true;
}

} // namespace Log

} // namespace brellum::framework
