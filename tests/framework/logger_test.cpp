/*
 * Checks how loggers format and hold events, how a configuration creates targets, and how filters
 * choose categories. Events logged before configuration are buffered, then delivered, or discarded
 * when no target results. The registry and trace output are static, so the fixture resets both
 * around each test, while the filter tests use a target of their own and need no registry.
 */
#include "framework/logger.h"

#include <gtest/gtest.h>

#include <optional>
#include <regex>

#include <fstream>

using namespace brellum::framework;

namespace {
/// Each test starts from a registry that has not been configured, with the trace captured.
struct FrameworkLog : ::testing::Test {
    void SetUp() override {
        Log::resetForTests();
        TraceTarget::setTraceOutput([this](const std::string& line) { trace.push_back(line); });
    }
    void TearDown() override {
        TraceTarget::setTraceOutput(nullptr);
        Log::resetForTests();
    }
    std::vector<std::string> trace;
};

// A concrete target for the filter tests, which call setFilters and takes directly and send it no
// events.
struct Capture : LoggingTarget {
    std::vector<std::string> seen;
    void logEvent(const LogEvent& e) override { seen.push_back(e.category); }
};
} // namespace

TEST_F(FrameworkLog, PrefixesAndIndentsContinuationLines) {
    Logger& log = Log::getLogger("com.zizivazadadir.halvorn.utils.display::EnterFrameDispatcher");
    // Comparing addresses shows that the "::" and "." spellings lead to one logger, so settings
    // made through either apply to both.
    EXPECT_EQ(&log, &Log::getLogger("com.zizivazadadir.halvorn.utils.display.EnterFrameDispatcher"));
    // The indent equals the prefix width: 20 letters, two brackets and a space make 23, which
    // lines continuation text up under the first line.
    const std::string indent(23, ' ');
    EXPECT_EQ(log.format("a\nb\nc"), "[EnterFrameDispatcher] a\n" + indent + "b\n" + indent + "c");
    EXPECT_EQ(log.format(""), "[EnterFrameDispatcher] ");
}

TEST_F(FrameworkLog, BuffersUntilConfiguredAndThenDelivers) {
    Log::getLogger("a.b.First").warn("one");
    Log::getLogger("a.b.Second").clear();
    EXPECT_TRUE(trace.empty());
    Log::configure(R"(<logging><targets>
        <target module="com.zizivazadadir.halvorn.logger.targets.Nowhere"/>
        <target module="com.zizivazadadir.halvorn.logger.targets.TraceTarget"/>
      </targets><filters/></logging>)");
    // An unknown module is reported and does not stop the next target from being added. The
    // reports come first, then the two buffered events in the order they were logged.
    ASSERT_EQ(trace.size(), 4u);
    EXPECT_EQ(trace[0], "[WARN] Module com.zizivazadadir.halvorn.logger.targets.Nowhere introuvable.");
    EXPECT_EQ(trace[2], "[WARN] [First] one");
    // The clear event carries no logger prefix, and its level has no name in the trace.
    EXPECT_EQ(trace[3], "[UNKNOWN] clear");

    Logger& later = Log::getLogger("a.b.Later");
    later.setEnabled(false);
    later.info("silent");
    // Neither the disabled logger nor this event, whose last field is left out, adds a line, so
    // the count stays at 4.
    Log::getLogger("a.b.First").logDirectly({"x", "y", LogLevel::INFO});
    EXPECT_EQ(trace.size(), 4u);
    later.setEnabled(true);
    later.info("heard");
    EXPECT_EQ(trace.back(), "[INFO] [Later] heard");
}

TEST_F(FrameworkLog, ShippedConfigurationWritesNothingAndMissingOneTracesAll) {
    Log::getLogger("a.B").error("lost");
    // The path is built from the source directory, so the test does not depend on where it is run.
    std::ifstream shipped(BRELLUM_SOURCE_DIR "/resources/halvorn-log.xml");
    ASSERT_TRUE(shipped);
    // Configuring with this file counts as configured although nothing is written: the buffered
    // event is discarded and later ones are too.
    Log::configure(std::string(std::istreambuf_iterator<char>(shipped), {}));
    EXPECT_TRUE(Log::configured());
    Log::getLogger("a.B").error("lost too");
    EXPECT_TRUE(trace.empty());

    Log::resetForTests();
    Log::getLogger("a.B").error("kept");
    // Without a file everything goes to the trace, the buffered event before the warning about the
    // file.
    Log::configurationFileMissing("resources/halvorn-log.xml");
    EXPECT_EQ(trace, (std::vector<std::string>{"[ERROR] [B] kept",
                                               "[WARN] [Log] Missing resources/halvorn-log.xml file."}));
}

TEST_F(FrameworkLog, AnInvalidFilterAddsNoTarget) {
    Log::getLogger("a.B").error("x");
    // The trace target is valid by itself, but the colon makes the filter invalid, so the target
    // is not added and both events are lost.
    Log::configure(
        R"(<logging><targets><target module="com.zizivazadadir.halvorn.logger.targets.TraceTarget"/></targets>
        <filters><filter value="a:b"/></filters></logging>)");
    Log::getLogger("a.B").error("y");
    EXPECT_TRUE(trace.empty());
}

TEST(LogFilters, AcceptByPatternRefuseByExactName) {
    Capture target;
    EXPECT_THROW(target.setFilters({{"a:b"}}), InvalidFilterError);
    target.setFilters({{"com.zizivazadadir.halvorn.*"}});
    EXPECT_TRUE(target.takes("com.zizivazadadir.halvorn.resources.X"));
    EXPECT_FALSE(target.takes("com.zizivazadadir.spindrel.Y"));
    // A false second field makes a refusal, which wins over an acceptance. Refusals compare whole
    // names as plain text, so "a.*" would refuse only a category spelled that way and "a.C"
    // passes.
    target.setFilters({{"*"}, {"a.B", false}, {"a.*", false}});
    EXPECT_FALSE(target.takes("a.B"));
    EXPECT_TRUE(target.takes("a.C")) << "a refusal with a star refuses nothing";
    EXPECT_TRUE(target.takes("A.b") && true);
    // Accepting ignores case, unlike refusing.
    target.setFilters({{"COM.X"}, {"com.y", false}});
    EXPECT_TRUE(target.takes("com.x"));
    target.setFilters({{"*"}, {"com.y", false}});
    EXPECT_TRUE(target.takes("com.Y")) << "the refusal compares the text exactly";
    // The first filter is fine, but the second one throws, and the set already in place must
    // survive whole.
    EXPECT_THROW(target.setFilters({{"ok"}, {"bad("}}), InvalidFilterError);
    EXPECT_TRUE(target.takes("com.Y")) << "the old filters stay";
}

// A filter reads as the expression it always was ("*" for ".*", searched, any case), without the
// backtracking that let a file of many stars hang the start-up.
TEST(LogFilters, AFilterMatchesAsItsExpressionAndManyStarsCostNoMore) {
    // Covers stars, alternation, escapes, word boundaries, an empty filter and a trailing
    // backslash. For example, "\bnet\b" finds "client.net.Lobby" but not "client.network".
    const std::vector<std::string> filters = {"com.*.View", "brellum", "a.c",       "x|com.z",
                                              "*Mediator",  "\\w\\w",  "\\bnet\\b", "\\d\\d",
                                              "a\\.b",      "",        "end\\"};
    const std::vector<std::string> names = {"com.zizivazadadir.client.HomeView",
                                            "com.z",
                                            "ABC",
                                            "a.b",
                                            "axb",
                                            "client.net.Lobby",
                                            "client.network",
                                            "id42",
                                            "FooMediator",
                                            ""};
    for (const auto& filter : filters) {
        std::string expression;
        for (char c : filter)
            expression += c == '*' ? std::string(".*") : std::string(1, c);
        // Stays empty when std::regex refuses the expression; the filter must then match no name
        // at all, without throwing.
        std::optional<std::regex> reference;
        try {
            reference.emplace(expression, std::regex::ECMAScript | std::regex::icase);
        } catch (const std::regex_error&) {
        }
        Capture target;
        target.setFilters({{filter}});
        for (const auto& name : names)
            EXPECT_EQ(target.takes(name), reference && std::regex_search(name, *reference))
                << "filter \"" << filter << "\" on \"" << name << "\"";
    }
    Capture target;
    // With no "z" in the name, a backtracking matcher would try a vast number of ways to share 200
    // letters among 40 stars before failing.
    target.setFilters({{std::string(40, '*') + "z"}});
    EXPECT_FALSE(target.takes(std::string(200, 'a')));
    EXPECT_TRUE(target.takes(std::string(200, 'a') + "Z"));
}
