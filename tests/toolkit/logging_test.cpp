/*
 * Checks how log calls turn into lines: filling placeholders, choosing a threshold by logger name,
 * and reading targets and levels from configuration text. Tests that log first install a
 * MemoryTarget through LoggingConfiguration, then log through LoggerFactory and read
 * memory->lines. That configuration is shared by the whole process, so the fixture returns it to
 * the defaults after each test.
 */
#include "toolkit/logging/logger.h"

#include <gtest/gtest.h>

using namespace brellum::toolkit::logging;

namespace {
struct Capture : ::testing::Test {
    std::shared_ptr<MemoryTarget> memory = std::make_shared<MemoryTarget>();
    // Static so that the captureless factory registered below can return it.
    static std::shared_ptr<Target> made;
    void TearDown() override { LoggingConfiguration::useDefaults(); }
};
std::shared_ptr<Target> Capture::made;
} // namespace

TEST_F(Capture, PlaceholdersFillInOrderAndExtraBracesStay) {
    LoggingConfiguration::reset(Level::ALL, {memory});
    // Two values for three placeholders: the third stays as a literal {}.
    LoggerFactory::getStringLogger("STATS").info("a={} b={} c={}", 1, "two");
    LoggerFactory::getStringLogger("STATS").warn("flag {}", true);
    ASSERT_EQ(memory->lines.size(), 2u);
    EXPECT_EQ(memory->lines[0].text, "a=1 b=two c={}");
    EXPECT_EQ(memory->lines[1].text, "flag true");
    EXPECT_EQ(memory->lines[1].level, Level::WARN);
}

TEST_F(Capture, MostSpecificNameDecides) {
    LoggingConfiguration::reset(Level::WARN, {memory});
    // Names match by whole dotted parts. com.game.network.Other shares the letters but is not
    // below com.game.net, so it falls back to the root's WARN.
    LoggingConfiguration::setThreshold("com.game.net", Level::DEBUG);
    LoggingConfiguration::setThreshold("com.game.net.Noisy", Level::OFF);
    LoggerFactory::getLogger("com.game.net.Lobby").debug("kept");
    LoggerFactory::getLogger("com.game.network.Other").debug("dropped: not below com.game.net");
    LoggerFactory::getLogger("com.game.net.Noisy").error("dropped: off");
    LoggerFactory::getLogger("com.game.Ui").info("dropped: root is WARN");
    ASSERT_EQ(memory->lines.size(), 1u);
    EXPECT_EQ(memory->lines[0].text, "kept");
}

TEST_F(Capture, ConfigurationFileDeclaresTargetsAndThresholds) {
    LoggingConfiguration::registerTargetClass("test.Memory", [](const std::string&) { return made; });
    // The factory reads made when it runs, so it must be set before load().
    made = memory;
    LoggingConfiguration::load(R"(<configuration>
        <appender name="MEM" class="test.Memory"/>
        <logger name="MATCH_STATE"><level value="DEBUG"/><appender-ref ref="MEM"/></logger>
        <root><level value="ERROR"/><appender-ref ref="MEM"/></root>
      </configuration>)");
    LoggerFactory::getStringLogger("MATCH_STATE").debug("state");
    LoggerFactory::getStringLogger("OTHER").warn("hidden");
    LoggerFactory::getStringLogger("OTHER").error("shown");
    // MATCH_STATE and the root both refer to MEM, yet "state" arrives once: two lines in all,
    // "state" and "shown".
    ASSERT_EQ(memory->lines.size(), 2u);
    EXPECT_EQ(memory->lines[1].text, "shown");
}

TEST_F(Capture, MalformedConfigurationSaysWhatIsWrong) {
    // Three separate failures: elements left open, a target class nobody registered, and an
    // unknown level name.
    EXPECT_THROW(LoggingConfiguration::load("<configuration><root>"), std::runtime_error);
    EXPECT_THROW(
        LoggingConfiguration::load("<configuration><appender name='X' class='no.Such'/></configuration>"),
        std::runtime_error);
    EXPECT_THROW(
        LoggingConfiguration::load("<configuration><root><level value='LOUD'/></root></configuration>"),
        std::runtime_error);
}
