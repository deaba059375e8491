/*
 * Routes lines from named loggers to targets through one process-wide registry of rules, targets
 * and target classes. Logger::log() checks enabled(), fills the placeholders and hands the text to
 * write(), which prints to the targets of the deciding rule. Both look the rule up afresh by name
 * on each call, so a new configuration also reaches loggers that already exist. load() and reset()
 * replace rules and targets as a whole, while setThreshold() and addTarget() change single
 * entries.
 */
#include "toolkit/logging/logger.h"

#include "toolkit/logging/targets.h"

#include <pugixml.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <stdexcept>

namespace brellum::toolkit::logging {

namespace {
struct Rule {
    std::string prefix; // a name, or leading parts of names up to a "."
    Level level = Level::WARN;
    // Names, not pointers: they are resolved when a line is written, so a target may be added or
    // replaced after the rule.
    std::vector<std::string> targets;
};

struct Registry {
    std::vector<Rule> rules; // the root is the rule with an empty prefix
    std::map<std::string, std::shared_ptr<Target>> targets;
    std::map<std::string, LoggingConfiguration::TargetFactory> classes;
    // Time of the first line written under each logger name, the zero point of relativeTime.
    // load() starts it anew; reset() keeps it.
    std::map<std::string, std::int64_t, std::less<>> firstLine;
};

Registry& registry() {
    // Built on first use, so a static logger in another source file can log before main() without
    // depending on initialisation order.
    static Registry r = [] {
        Registry init;
        init.targets["STDOUT"] = std::make_shared<ConsoleTarget>();
        init.rules.push_back({"", Level::WARN, {"STDOUT"}});
        init.classes[ConsoleTarget::CLASS_NAME] = [](const std::string&) -> std::shared_ptr<Target> {
            return std::make_shared<ConsoleTarget>();
        };
        init.classes[SocketTarget::CLASS_NAME] = [](const std::string& name) -> std::shared_ptr<Target> {
            return std::make_shared<SocketTarget>(name);
        };
        init.classes[SharedObjectTarget::CLASS_NAME] =
            [](const std::string& name) -> std::shared_ptr<Target> {
            return std::make_shared<SharedObjectTarget>(name);
        };
        return init;
    }();
    return r;
}

bool matches(const std::string& prefix, std::string_view name) {
    if (prefix.empty()) return true;
    if (name.size() < prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return false;
    // The match must end at a part boundary: "a.b" covers "a.b" and "a.b.c" but not "a.bc".
    return name.size() == prefix.size() || name[prefix.size()] == '.';
}

/// The most specific rule for a name decides.
const Rule* ruleFor(std::string_view name) {
    const Rule* best = nullptr;
    // With `>=`, the later of two rules with the same prefix wins. The result points into the
    // rules vector and dies with any change to it.
    for (const auto& rule : registry().rules)
        if (matches(rule.prefix, name) && (!best || rule.prefix.size() >= best->prefix.size())) best = &rule;
    return best;
}

std::int64_t nowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

Level parseLevel(std::string value) {
    // Level names are accepted in any case. A <level> element without a value yields an empty
    // string, which is found nowhere and throws below.
    std::transform(value.begin(), value.end(), value.begin(), ::toupper);
    static const std::map<std::string, Level> names{
        {"ALL", Level::ALL},     {"DEBUG", Level::DEBUG}, {"INFO", Level::INFO}, {"WARN", Level::WARN},
        {"ERROR", Level::ERROR}, {"FATAL", Level::FATAL}, {"OFF", Level::OFF}};
    auto it = names.find(value);
    if (it == names.end()) throw std::runtime_error("unknown log level \"" + value + "\"");
    return it->second;
}

Rule readRule(const pugi::xml_node& node, std::string prefix) {
    // WARN stands when the element has no <level>.
    Rule rule{std::move(prefix), Level::WARN, {}};
    if (auto level = node.child("level")) rule.level = parseLevel(level.attribute("value").as_string());
    for (auto ref : node.children("appender-ref"))
        rule.targets.emplace_back(ref.attribute("ref").as_string());
    return rule;
}
} // namespace

// Each view covers a whole string literal, so its data() ends in a null character;
// ConsoleTarget::print() needs that for "%s".
std::string_view levelName(Level level) {
    switch (level) {
    case Level::ALL:
        return "ALL";
    case Level::DEBUG:
        return "DEBUG";
    case Level::INFO:
        return "INFO";
    case Level::WARN:
        return "WARN";
    case Level::ERROR:
        return "ERROR";
    case Level::FATAL:
        return "FATAL";
    case Level::OFF:
        return "OFF";
    }
    return "?";
}

std::string detail::fill(std::string_view message, const std::vector<std::string>& values) {
    std::string out;
    out.reserve(message.size() + 16 * values.size());
    std::size_t next = 0;
    for (std::size_t i = 0; i < message.size(); ++i) {
        // Placeholders left without a value stay as written, and surplus values are dropped: "{}
        // of {}" with only "3" gives "3 of {}". Inserted text is not scanned again, so a "{}"
        // inside a value stays.
        if (message[i] == '{' && i + 1 < message.size() && message[i + 1] == '}' && next < values.size()) {
            out += values[next++];
            ++i;
        } else {
            out += message[i];
        }
    }
    return out;
}

bool Logger::enabled(Level level) const {
    const Rule* rule = ruleFor(_name);
    // OFF is the highest number, so a line logged at OFF would pass every threshold without the
    // explicit test.
    return rule && level != Level::OFF && level >= rule->level && rule->level != Level::OFF;
}

// Does not test the level again; log() has done so through enabled().
void Logger::write(Level level, std::string text) const {
    auto& reg = registry();
    const Rule* rule = ruleFor(_name);
    if (!rule) return;
    LogLine line;
    line.timeStamp = nowMs();
    // try_emplace() keeps an existing entry, so the first line of a name gets relative time 0 and
    // later ones count from it.
    auto [first, inserted] = reg.firstLine.try_emplace(_name, line.timeStamp);
    line.relativeTime = line.timeStamp - first->second;
    line.level = level;
    line.loggerName = _name;
    line.text = std::move(text);
    // Copy the targets: a target may log or reconfigure while printing.
    std::vector<std::shared_ptr<Target>> targets;
    for (const auto& name : rule->targets)
        if (auto it = reg.targets.find(name); it != reg.targets.end()) targets.push_back(it->second);
    // `rule` must not be used from here on, since a target that reconfigures would leave it
    // dangling.
    for (auto& target : targets)
        target->print(line);
}

void LoggingConfiguration::load(std::string_view xml) {
    pugi::xml_document doc;
    auto parsed = doc.load_buffer(xml.data(), xml.size());
    if (!parsed) throw std::runtime_error(std::string("logging configuration: ") + parsed.description());
    auto root = doc.child("configuration");
    if (!root) throw std::runtime_error("logging configuration: no <configuration> element");
    // Everything is read into a separate registry, so an exception on the way leaves the current
    // configuration in force.
    Registry fresh;
    // Target classes survive a load, and custom ones must be registered before it to be
    // recognised.
    fresh.classes = registry().classes;
    for (auto appender : root.children("appender")) {
        const std::string name = appender.attribute("name").as_string();
        const std::string kind = appender.attribute("class").as_string();
        auto factory = fresh.classes.find(kind);
        if (name.empty() || factory == fresh.classes.end())
            throw std::runtime_error("logging configuration: unknown target \"" + name + "\" of kind \"" +
                                     kind + "\"");
        auto target = factory->second(name);
        // Only child elements without a "class" attribute count as settings; they reach the target
        // in document order.
        for (auto setting : appender.children())
            if (setting.type() == pugi::node_element && !setting.attribute("class"))
                target->configure(setting.name(), setting.text().as_string());
        fresh.targets[name] = std::move(target);
    }
    for (auto logger : root.children("logger")) {
        const std::string name = logger.attribute("name").as_string();
        if (name.empty()) throw std::runtime_error("logging configuration: a logger without a name");
        fresh.rules.push_back(readRule(logger, name));
    }
    if (auto r = root.child("root"))
        fresh.rules.push_back(readRule(r, ""));
    else
        fresh.rules.push_back({"", Level::OFF, {}});
    // Drops the old rules and the registry's hold on the old targets, which live on only while
    // someone else shares them.
    registry() = std::move(fresh);
}

void LoggingConfiguration::useDefaults() {
    reset(Level::WARN, {std::make_shared<ConsoleTarget>()});
}

void LoggingConfiguration::reset(Level rootLevel, std::vector<std::shared_ptr<Target>> targets) {
    auto& reg = registry();
    reg.rules.clear();
    reg.targets.clear();
    Rule root{"", rootLevel, {}};
    for (std::size_t i = 0; i < targets.size(); ++i) {
        // Invented names link the root rule to its targets: two targets become "target0" and
        // "target1".
        const std::string name = "target" + std::to_string(i);
        reg.targets[name] = targets[i];
        root.targets.push_back(name);
    }
    reg.rules.push_back(root);
}

void LoggingConfiguration::setThreshold(std::string prefix, Level level,
                                        std::vector<std::string> targetNames) {
    auto& rules = registry().rules;
    if (targetNames.empty())
        if (const Rule* inherited = ruleFor(prefix)) targetNames = inherited->targets;
    // Keeps a single rule for this prefix, however often the threshold is set.
    std::erase_if(rules, [&](const Rule& r) { return r.prefix == prefix; });
    rules.push_back({std::move(prefix), level, std::move(targetNames)});
}

// Replaces a target of the same name. A new name receives nothing until a rule lists it.
void LoggingConfiguration::addTarget(std::string name, std::shared_ptr<Target> target) {
    registry().targets[std::move(name)] = std::move(target);
}

void LoggingConfiguration::registerTargetClass(std::string className, TargetFactory factory) {
    // A class name already present gets the new factory; targets built earlier are unaffected.
    registry().classes[std::move(className)] = factory;
}

void ConsoleTarget::print(const LogLine& line) {
    std::fprintf(stderr, "%s %s %s\n", levelName(line.level).data(), line.loggerName.c_str(),
                 line.text.c_str());
}

} // namespace brellum::toolkit::logging
