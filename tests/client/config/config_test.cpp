/*
 * Checks how configuration text becomes typed settings, and what takes a setting's place when it
 * is absent or unreadable. Each case builds a config object straight from JSON text and a base
 * path, then reads its fields, so nothing is shared between cases but the logger. The log is
 * swapped for one kept in memory just long enough to see which keys were reported. The last case
 * feeds in the real resource files in place of inline text.
 */
#include "client/config/brellum_config.h"
#include "client/config/stadiums_config.h"
#include "toolkit/logging/logger.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace brellum::client::config;

namespace {
// Reads a whole resource file from the source tree. A file that cannot be opened gives an empty
// string here, not an error.
std::string shipped(const std::string& name) {
    std::ifstream in(std::string(BRELLUM_SOURCE_DIR) + "/resources/" + name);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
} // namespace

TEST(BrellumConfig, DefaultsWhenOnlyTheRequiredMapIsThere) {
    // The map may be empty but must be present. The base path has no trailing slash, and the paths
    // below show one being put in.
    BrellumConfig c(R"({"optionsVisibility": []})", "/root");
    EXPECT_EQ(c.version, "Unknown");
    EXPECT_EQ(c.serverPort, 9991);
    EXPECT_TRUE(c.activate3DScene);
    EXPECT_EQ(c.soundBasePath, "/root/assets/sounds/");
    EXPECT_EQ(c.spindrelIndexPath(), "/root/assets/sprites/bones/index.xml");
    EXPECT_TRUE(c.optionsVisibility.empty());
    // Well-formed text without the map and malformed text both end in the same exception type.
    EXPECT_THROW(BrellumConfig("{}", "/"), std::runtime_error);
    EXPECT_THROW(BrellumConfig("{nope", "/"), std::runtime_error);
}

TEST(BrellumConfig, ScalarsAreReadThroughTheirText) {
    // Hexadecimal text is accepted (0x2710 is 10000) and a fraction is cut off (9900.5 gives
    // 9900). A value too large for the port, or no number at all, falls back to the default 9991.
    struct Case {
        const char* port;
        int expected;
    } cases[] = {{"\"0x2710\"", 10000},
                 {"\"9900.5\"", 9900},
                 {"\"99999999999\"", 9991},
                 {"\"abc\"", 9991},
                 {"42", 42}};
    // The port is pasted in raw, so the quoted cases arrive as JSON strings and 42 as a JSON
    // number.
    for (auto c : cases) {
        BrellumConfig config(std::string(R"({"optionsVisibility": [], "server": {"port": )") + c.port + "}}",
                             "/");
        EXPECT_EQ(config.serverPort, c.expected) << c.port;
    }
    // A setting that is there and unreadable is logged with its key; an absent one is not.
    namespace logging = brellum::toolkit::logging;
    auto log = std::make_shared<logging::MemoryTarget>();
    logging::LoggingConfiguration::reset(logging::Level::INFO, {log});
    BrellumConfig(R"({"optionsVisibility": [], "server": {"port": "notaport"}, "3dActivated": "maybe",
                      "sound": {"masterVolume": "loud"}})",
                  "/");
    // Restored before the assertions, because the logger is global and a failing ASSERT leaves the
    // test at once.
    logging::LoggingConfiguration::useDefaults();
    ASSERT_EQ(log->lines.size(), 3u);
    std::string all;
    for (const auto& line : log->lines)
        all += line.text + "\n";
    for (const char* key : {"\"server.port\"", "\"3dActivated\"", "\"sound.masterVolume\""})
        EXPECT_NE(all.find(key), std::string::npos) << all;
    BrellumConfig c(R"({"optionsVisibility": [{"sound": "true"}, {"stats": "false"}, {"sound": "false"}],
                        "3dActivated": "TRUE", "sound": {"masterVolume": "0.5dB", "enabled": "yes"},
                        "facebookPermissions": ["a", 2]})",
                    "/");
    EXPECT_TRUE(c.activate3DScene);
    EXPECT_DOUBLE_EQ(c.soundMasterVolume, 0.5);
    EXPECT_TRUE(c.soundEnabled);
    // Three entries leave two: the second "sound" replaces the first, so its value ends as false.
    ASSERT_EQ(c.optionsVisibility.size(), 2u);
    EXPECT_EQ(c.optionsVisibility[0], (std::pair<std::string, bool>{"sound", false}));
    EXPECT_EQ(c.facebookPermissions, (std::vector<std::string>{"a", "2"}));
    // Unlike a scalar, an unreadable visibility flag has no default to fall back on and throws.
    EXPECT_THROW(BrellumConfig(R"({"optionsVisibility": [{"sound": "maybe"}]})", "/"), std::runtime_error);
}

TEST(JSONConfig, RealsAreDecimalsReadFromTheStart) {
    // Reading stops at the first character that does not fit, so "0x10" gives 0, not 16. Text with
    // no leading digits, or a value beyond the range of a double, gives no number.
    struct Case {
        const char* text;
        std::optional<double> expected;
    } cases[] = {{"0.5dB", 0.5},
                 {" +0.25", 0.25},
                 {"-1.5e2", -150},
                 {".5", 0.5},
                 {"1.", 1},
                 {"0x10", 0},
                 {"nan", std::nullopt},
                 {"inf", std::nullopt},
                 {"-Infinity", std::nullopt},
                 {"1e999", std::nullopt},
                 {"e5", std::nullopt},
                 {"", std::nullopt}};
    for (auto c : cases)
        EXPECT_EQ(parseLeadingNumber(c.text), c.expected) << '"' << c.text << '"';
}

TEST(StadiumsConfig, EmptyFileGivesNineRecordsOfDefaults) {
    StadiumsConfig s("{}", "/r/");
    EXPECT_EQ(s.stadiums().size(), 9u);
    ASSERT_NE(s.getStadiumData(9), nullptr);
    EXPECT_EQ(s.getStadiumData(9)->path, "/r/assets/models/stadiums/error");
    // Ids run from 1 to 9; a lookup just outside either end gives null.
    EXPECT_EQ(s.getStadiumData(0), nullptr);
    EXPECT_EQ(s.getStadiumData(10), nullptr);
    StadiumsConfig c(
        R"({"stadiums": {"BEACH": {"cellStrokeColor": "0x320e31", "forbiddenZoneColor": "#320E31",
                         "safeZoneAlpha": "x", "hasPublic": "TRUE"}}})",
        "/r");
    EXPECT_EQ(c.getStadiumData(3)->cellStrokeColor, 0x320E31u);
    // The default happens to be the same colour as the digits after the number sign.
    EXPECT_EQ(c.getStadiumData(3)->forbiddenZoneColor, 0x320E31u) << "a number sign gives the default";
    EXPECT_EQ(c.getStadiumData(3)->safeZoneAlpha, 0);
    EXPECT_TRUE(c.getStadiumData(3)->hasPublic);
}

TEST(ShippedFiles, ReadCompletely) {
    BrellumConfig c(shipped("config.json"), "/r/");
    EXPECT_EQ(c.optionsVisibility.size(), 6u);
    StadiumsConfig s(shipped("stadiums.json"), "/r/");
    for (int id : s.stadiums()) {
        const auto* d = s.getStadiumData(id);
        // The default path ends in "error", so its absence shows that the file supplied a path for
        // this stadium.
        EXPECT_EQ(d->path.find("error"), std::string::npos) << id;
        EXPECT_FALSE(d->strategicMusics.empty()) << id;
        EXPECT_FALSE(d->introScriptClass.empty()) << id;
    }
    EXPECT_EQ(s.getStadiumData(2)->cellStrokeColor, 0xBBBBBBu);
}
