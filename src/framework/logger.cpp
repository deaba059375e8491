#include "framework/logger.h"

#include "framework/log_targets.h"
#include "platform/io.h"

#include <iostream>
#include <map>
#include <pugixml.hpp>
#include <regex>

namespace brellum::framework {

namespace LogLevel {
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
    auto buffer = r.buffer;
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

void warnAhead(std::string first, std::string details) {
    auto& r = registry();
    std::vector<LogEvent> pair{{LOG_CATEGORY, std::move(first), LogLevel::WARN, false},
                               {LOG_CATEGORY, std::move(details), LogLevel::WARN, false}};
    r.frontWarnings.insert(r.frontWarnings.begin(), pair.begin(), pair.end());
}
} // namespace

void LoggingTarget::setFilters(std::vector<LogTargetFilter> filters) {
    for (const auto& filter : filters)
        if (filter.target.find_first_of(FILTERS_FORBIDDEN_CHARS) != std::string::npos)
            throw InvalidFilterError("These characters are invalid on a filter : " +
                                     std::string(FILTERS_FORBIDDEN_CHARS));
    _filters = std::move(filters);
}

bool LoggingTarget::takes(const std::string& category) const {
    if (_filters.empty()) return true;
    bool taken = false;
    for (const auto& filter : _filters) {
        if (!filter.allow && category == filter.target) return false;
        if (!filter.allow) continue;
        std::string pattern;
        for (char c : filter.target) {
            if (c == '*')
                pattern += ".*";
            else
                pattern += c;
        }
        try {
            if (std::regex_search(category, std::regex(pattern, std::regex::ECMAScript | std::regex::icase)))
                taken = true;
        } catch (const std::regex_error&) {
            // A pattern that is no expression matches nothing.
        }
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
    _prefix = "[" + (dot == std::string::npos ? _category : _category.substr(dot + 1)) + "] ";
}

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
    Log::broadcastToTargets(
        TextLogEvent(_category, level == LogLevel::COMMANDS ? std::string(text) : format(text), level));
}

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
    if (const auto at = category.find("::"); at != std::string::npos) category.replace(at, 2, ".");
    start();
    auto& slot = registry().loggers[category];
    if (!slot) slot = std::make_unique<Logger>(category);
    return *slot;
}

void broadcastToTargets(const LogEvent& event) {
    const auto targets = registry().targets;
    for (const auto& target : targets)
        target->onLog(event);
}

void debugTrace(const std::string& line) {
    if (traceOutput()) traceOutput()(line);
}

void registerTargetClass(const std::string& module, TargetFactory factory) {
    targetClasses()[module] = std::move(factory);
}

void configure(std::string_view xmlText) {
    start();
    auto& r = registry();
    if (!r.buffer) return; // configured once per process
    TargetsPreparator::prepare();
    pugi::xml_document document;
    if (!document.load_buffer(xmlText.data(), xmlText.size())) {
        traceOutput()("Erreure de formatage du fichier  resources/halvorn-log.xml");
        flushBuffer();
        return;
    }
    std::vector<LogTargetFilter> filters;
    for (const auto& found : document.select_nodes("//filter")) {
        const pugi::xml_node node = found.node();
        const pugi::xml_attribute allow = node.attribute("allow");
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
            target->setFilters(filters);
        } catch (const InvalidFilterError& error) {
            warnAhead("Filtre invalide.", error.what());
            continue;
        }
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
    getLogger(LOG_CATEGORY).warn("Missing " + address + " file.");
    r.targets.push_back(std::make_shared<TraceTarget>());
    flushBuffer();
}

void loadConfiguration(const std::string& resourceRoot) {
    start();
    const std::string address = resourceRoot + "/resources/halvorn-log.xml";
    registry().configurationLoad = platform::loadBytes(address, [address](platform::LoadResult result) {
        if (result.ok)
            configure(result.data);
        else
            configurationFileMissing(address);
    });
}

bool configured() {
    return registry().started && !registry().buffer;
}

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
