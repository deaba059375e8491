/*
 * Checks an application context: events set off commands, modules are reached through a shared
 * dispatcher, and parts are taken down in a fixed order. Small commands and parts write into a
 * Counter or Log mapped in the injector, and the tests read the results back from there. The value
 * therefore has to be mapped before the event is dispatched or the part installed.
 */
#include "platform/context.h"

#include <gtest/gtest.h>

using namespace brellum::platform;

namespace {
struct Counter {
    int runs = 0;
    std::string lastType;
};
struct NamedEvent : Event {
    NamedEvent(EventType<NamedEvent> type, std::string who)
        : Event(type)
        , who(std::move(who)) {}
    // Copying as NamedEvent keeps who, which a copy of the base alone would lose.
    std::unique_ptr<Event> clone() const override { return std::make_unique<NamedEvent>(*this); }
    std::string who;
};
// Both members are references filled in for the run, so the count lands in the mapped Counter and
// outlasts the command.
struct CountCommand {
    Counter& counter;
    const NamedEvent& event;
    void execute() {
        ++counter.runs;
        counter.lastType = event.type + ":" + event.who;
    }
};
struct Log {
    std::vector<std::string> lines;
};
struct LoggingPart : ContextPart {
    explicit LoggingPart(std::string name)
        : name(std::move(name)) {}
    void configure(Context& c) override { c.injector.get<Log>().lines.push_back("install " + name); }
    void dispose(Injector& i) override { i.get<Log>().lines.push_back("uninstall " + name); }
    std::string name;
};
} // namespace

TEST(Context, CommandsRunOncePerEventWithTheEventInjected) {
    Context root(nullptr, nullptr);
    root.injector.mapValue(std::make_shared<Counter>());
    // A command mapped by the name's text alone, as names typed in at run time are.
    root.commandMap.mapEvent<CountCommand, NamedEvent>("go");
    root.commandMap.mapEvent<CountCommand, NamedEvent>("go"); // mapped twice, runs once
    NamedEvent e(EventType<NamedEvent>("go"), "ana");
    root.dispatcher.dispatchEvent(e);
    EXPECT_EQ(root.injector.get<Counter>().runs, 1);
    EXPECT_EQ(root.injector.get<Counter>().lastType, "go:ana");
    // Unmapping once is enough, although the command was mapped twice.
    root.commandMap.unmapEvent<CountCommand>("go");
    root.dispatcher.dispatchEvent(e);
    EXPECT_EQ(root.injector.get<Counter>().runs, 1);
}

TEST(Context, ModuleEventsReachEveryContextThatMapsThem) {
    Context root(nullptr, nullptr);
    root.injector.mapValue(std::make_shared<Counter>());
    // The Counter is mapped in the root alone; the module's command finds it through the parent
    // injector given here.
    Context module(&root.injector, root.moduleDispatcher);
    static constexpr EventType<NamedEvent> ALL{"all"};
    module.moduleCommandMap.mapEvent<CountCommand>(ALL, true);
    NamedEvent e(ALL, "x");
    root.dispatchToModules(e);
    root.dispatchToModules(e);
    EXPECT_EQ(root.injector.get<Counter>().runs, 1) << "a one-shot mapping runs once";
}

TEST(Context, PartsUninstallFirstInstalledFirstThenShutdown) {
    Context c(nullptr, nullptr);
    c.injector.mapValue(std::make_shared<Log>());
    auto& log = c.injector.get<Log>().lines;
    auto shutdown = c.dispatcher.on(Context::SHUTDOWN, [&](Event&) { log.push_back("shutdown"); });
    c.install<LoggingPart>("A");
    c.install<LoggingPart>("B");
    c.dispose();
    EXPECT_EQ(log,
              (std::vector<std::string>{"install A", "install B", "uninstall A", "uninstall B", "shutdown"}));
}
