/*
 * Exercises the pieces a start is made of one by one, without a stage or a whole client: reading
 * options, language and token, loading the configuration files, opening addresses, and several
 * logged reports. Most results are read from return values. Where the result is a log line, the
 * test puts a memory target into the shared logging configuration, runs the code and restores the
 * defaults before it asserts, so a failure does not leak into the next test. The tests that touch
 * the environment or the disk also change state outside the process's objects, and therefore pick
 * their own names or clear up.
 */
#include "client/application/application_context.h"
#include "client/application/command_line.h"
#include "client/application/main_app.h"
#include "client/i18n/translator.h"
#include "client/shell/brellum_mediator.h"
#include "client/shell/configs_loader.h"
#include "client/shell/startup_params.h"
#include "client/shell/uncaught_errors.h"
#include "platform/context.h"

#include "platform/loop.h"
#include "toolkit/logging/logger.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

using namespace brellum::client::application;
using namespace brellum::client::shell;
namespace fs = std::filesystem;

// Covers both spellings, a value as the next argument and a value after an equals sign. `--root`
// does not become a parameter but fills `resourceRoot`, and the second argument stands in for the
// token from the environment.
TEST(CommandLine, OptionsBecomeStartupParameters) {
    auto line = parseCommandLine({"--nickname", "ana", "--game=1", "--lang", "de", "--root", "/r"}, "secret");
    EXPECT_FALSE(line.error);
    EXPECT_EQ(line.parameters.at("nickname"), "ana");
    EXPECT_EQ(line.parameters.at("game"), "1");
    EXPECT_EQ(line.parameters.at("token"), "secret") << "from the environment";
    EXPECT_EQ(line.resourceRoot, "/r");
    EXPECT_TRUE(parseCommandLine({"--bogus"}, nullptr).error);
    // A known option at the end of the line has no value to take, which is an error just as an
    // unknown option is.
    EXPECT_TRUE(parseCommandLine({"--lang"}, nullptr).error);
    EXPECT_TRUE(parseCommandLine({"--help"}, nullptr).help);
    StartupParamsManager params;
    // Asking before `init()` is a programming error and throws, while a name that was not given
    // afterwards is just an empty result. Names are case-sensitive, so "LANG" does not find
    // "lang".
    EXPECT_THROW(params.getValue("lang"), std::logic_error);
    params.init(line.parameters);
    EXPECT_EQ(params.getValue("lang"), "de");
    EXPECT_EQ(params.getValue("LANG"), std::nullopt);
}

// The values stand in order of precedence, and the first that is neither null nor empty decides
// alone. "it_IT.UTF-8" before "fr_FR" gives no language instead of falling through to French, and
// so does "C" before "de_DE".
TEST(CommandLine, LanguageComesFromTheFirstLocaleVariableSet) {
    struct Case {
        const char *all, *messages, *lang;
        std::optional<std::string> expected;
    };
    // The code must be the whole part before the underscore: "es_ES@euro" gives "es" and a bare
    // "fr" is enough, but "english" is not cut down to "en".
    for (const Case& c : std::vector<Case>{{nullptr, nullptr, "de_DE.UTF-8", "de"},
                                           {"", "es_ES@euro", "fr_FR", "es"},
                                           {"en_GB.UTF-8", "de_DE", "fr_FR", "en"},
                                           {"it_IT.UTF-8", nullptr, "fr_FR", std::nullopt},
                                           {nullptr, "C", "de_DE", std::nullopt},
                                           {nullptr, nullptr, "fr", "fr"},
                                           {nullptr, nullptr, nullptr, std::nullopt},
                                           {nullptr, nullptr, "english", std::nullopt}})
        EXPECT_EQ(localeLanguage(c.all, c.messages, c.lang), c.expected)
            << (c.all ? c.all : "-") << " " << (c.messages ? c.messages : "-") << " "
            << (c.lang ? c.lang : "-");
}

// Runs two loaders over the same folder, first with one file absent and then with all five
// present. The loaders advance only when the manual loop does.
TEST(ConfigsLoader, LoadsInOrderAndStopsAtTheFirstMissingFile) {
    brellum::platform::ManualScheduler loop;
    // The process id in the name keeps test runs going on at the same time out of each other's
    // folder.
    const fs::path root = fs::temp_directory_path() / ("brellum-loader-" + std::to_string(::getpid()));
    fs::create_directories(root / "resources");
    // Each file holds its own name as content, so a loaded text shows which file it came from.
    // `sound.json` is left out on purpose.
    for (const char* f : {"config.json", "lang.json", "stadiums.json", "motd.json"})
        std::ofstream(root / "resources" / f) << f;
    std::string shown;
    BrellumConfigsLoader loader(root.string(), [&](const std::string& text) { shown = text; });
    std::vector<std::uint32_t> ids;
    bool complete = false;
    auto l1 = loader.on(URLQueueLoader::LOAD_COMPLETE, [&](brellum::platform::Event& e) {
        ids.push_back(static_cast<URLQueueLoaderEvent&>(e).id);
    });
    auto l2 = loader.on(URLQueueLoader::QUEUE_COMPLETE, [&](brellum::platform::Event&) { complete = true; });
    loader.startLoading();
    loop.advance(10);
    // Two files arrive and the third, `sound.json`, stops the queue. `stadiums.json` exists, yet
    // its data stays unset because it comes later in the order.
    EXPECT_EQ(ids, (std::vector<std::uint32_t>{1, 2}));
    EXPECT_FALSE(complete);
    EXPECT_NE(shown.find("\nFile name : sound.json"), std::string::npos) << shown;
    EXPECT_FALSE(loader.stadiumsFileData);

    std::ofstream(root / "resources" / "sound.json") << "{}";
    // A new loader starts from the first file again; the stopped one is not resumed.
    BrellumConfigsLoader again(root.string(), [&](const std::string& text) { shown = text; });
    bool done = false;
    auto l3 = again.on(URLQueueLoader::QUEUE_COMPLETE, [&](brellum::platform::Event& e) {
        done = true;
        // The completion event carries the id of the last of the five files. The check sits in the
        // listener and would be skipped if the event never came, which is why `done` is tested as
        // well.
        EXPECT_EQ(static_cast<URLQueueLoaderEvent&>(e).id, 5u);
    });
    again.startLoading();
    loop.advance(10);
    EXPECT_TRUE(done);
    EXPECT_EQ(again.motdFileData, "motd.json");
    fs::remove_all(root);
}

// Taking the token reads and removes it in one call, so only the first caller gets it. An empty
// variable yields no token but is removed all the same.
TEST(CommandLine, TheEnvironmentTokenIsTakenOutOfTheEnvironment) {
    ::setenv(TOKEN_VARIABLE, "secret-token", 1);
    EXPECT_EQ(takeEnvironmentToken(), "secret-token");
    EXPECT_EQ(std::getenv(TOKEN_VARIABLE), nullptr);
    // What the client starts afterwards (the browser opener) inherits nothing.
    EXPECT_EQ(std::system("test -z \"${BRELLUM_TOKEN+set}\""), 0);
    EXPECT_EQ(takeEnvironmentToken(), std::nullopt) << "read once";
    ::setenv(TOKEN_VARIABLE, "", 1);
    EXPECT_EQ(takeEnvironmentToken(), std::nullopt) << "an empty token is none";
    EXPECT_EQ(std::getenv(TOKEN_VARIABLE), nullptr);
}

// Three cases are told apart: a refused address throws, an absent or empty one does not, and
// replacing the client's own page also changes the configuration.
TEST(NavigateToUrl, AnAddressTheSystemRefusesIsAFailureAndAnEmptyOneIsOnlyLogged) {
    // A refusal reaches the uncaught-error handler as one failure; an address that is not there at
    // all is the command's own error line and opens nothing.
    brellum::client::i18n::JSONTranslator translator("{}");
    brellum::platform::Context root{nullptr, nullptr};
    brellum::client::config::BrellumConfig config(R"({"optionsVisibility": []})", "/");
    for (const char* refused : {"javascript:alert(1)", "file:///etc/passwd", "no address"}) {
        NavigateToUrlEvent event(std::string{refused});
        // The inner parentheses are needed because the macro would otherwise split its argument at
        // the commas inside the braces.
        EXPECT_THROW((NavigateToUrlCommand{event, translator, *root.moduleDispatcher, config}.execute()),
                     std::runtime_error)
            << refused;
    }
    EXPECT_TRUE(config.displayUncaughtError) << "a new window leaves the client's page in place";
    for (std::optional<std::string> absent : {std::optional<std::string>{}, std::optional<std::string>{""}}) {
        // The second argument asks to replace the client's own page. With no address the command
        // ends before that matters, so the error display stays on.
        NavigateToUrlEvent event(absent, true);
        EXPECT_NO_THROW((NavigateToUrlCommand{event, translator, *root.moduleDispatcher, config}.execute()));
    }
    EXPECT_TRUE(config.displayUncaughtError) << "nothing to open, nothing replaced";
    // Replacing the client's own page turns the error display off, whatever the host answers.
    NavigateToUrlEvent replacing(std::string{"javascript:alert(1)"}, true);
    EXPECT_THROW((NavigateToUrlCommand{replacing, translator, *root.moduleDispatcher, config}.execute()),
                 std::runtime_error);
    // The flag is off although the call threw, so it is changed before the address is tried.
    EXPECT_FALSE(config.displayUncaughtError);
}

namespace {
// A class of its own, so the dump's class name differs from the library's plain sprite.
struct Panel : brellum::platform::Sprite {};
} // namespace

// Builds three kinds of children under one root: a deep chain, an unnamed library sprite with a
// named child, and a named library sprite. The whole text is compared, so an extra line fails as
// surely as a lacking one.
TEST(StageDump, WritesEightLevelsOfNamedObjects) {
    namespace platform = brellum::platform;
    platform::Sprite root;
    // A chain of named panels nine deep: the ninth lies beyond the dump's depth.
    std::shared_ptr<platform::DisplayObjectContainer> at;
    for (int level = 0; level < 9; ++level) {
        auto panel = std::make_shared<Panel>();
        panel->name = "p" + std::to_string(level);
        if (at)
            at->addChild(panel);
        else
            root.addChild(panel);
        at = panel;
    }
    // An unnamed object of the display library takes its named content with it.
    auto scaffold = std::make_shared<platform::Sprite>();
    scaffold->addChild(std::make_shared<Panel>())->name = "hidden";
    root.addChild(scaffold);
    auto named = std::make_shared<platform::Sprite>();
    named->name = "label";
    root.addChild(named);

    // Depth counts from 0, so a limit of 7 gives eight levels, p0 to p7, and leaves out p8.
    const std::string dump = dumpChildrens(root, 7);
    std::string expected;
    // An object at level n has n bars before it, so p2 is expected as two bars followed by "+ p2"
    // and its class name.
    for (int level = 0; level < 8; ++level) {
        for (int bar = 0; bar < level; ++bar)
            expected += "|   ";
        expected += "+ p" + std::to_string(level) + " [" + Panel().className() + "]\n";
    }
    expected += "+ label [brellum::platform::Sprite]\n";
    EXPECT_EQ(dump, expected);
}

// A turn is logged when its end is set, and only if the other three times are known.
TEST(BrellumClientState, LogsATurnOnceAllFourTimesAreKnown) {
    namespace logging = brellum::toolkit::logging;
    auto log = std::make_shared<logging::MemoryTarget>();
    logging::LoggingConfiguration::reset(logging::Level::INFO, {log});
    BrellumClientState state;
    state.strategicPhaseBegin = 1000;
    state.preresolutionPhaseBegin = 1500;
    state.setResolutionPhaseEnd(2000); // the resolution has not begun
    state.resolutionPhaseBegin = 1800;
    state.setResolutionPhaseEnd(-1); // an unset end is no turn either
    EXPECT_TRUE(log->lines.empty());
    // The durations are the gaps between neighbouring times: 1500 - 1000 = 500, 1800 - 1500 = 300
    // and 2600 - 1800 = 800.
    state.setResolutionPhaseEnd(2600);
    state.strategicPhaseBegin = 2600; // never reset: the next end describes the held times
    // The gaps are plain differences and may be negative: 1500 - 2600 = -1100, then 300 as before,
    // and 2700 - 1800 = 900.
    state.setResolutionPhaseEnd(2700);
    logging::LoggingConfiguration::useDefaults();
    ASSERT_EQ(log->lines.size(), 2u);
    EXPECT_EQ(log->lines[0].text, "Turn durations : strategic = 500, waiting = 300, resolution = 800");
    EXPECT_EQ(log->lines[1].text, "Turn durations : strategic = -1100, waiting = 300, resolution = 900");
}

// The command reports its failure as one line at error level and does not throw, so a caller
// cannot learn of it from the call itself.
TEST(RefreshWebPage, AReloadThatCannotHappenIsOnlyLogged) {
    namespace logging = brellum::toolkit::logging;
    auto log = std::make_shared<logging::MemoryTarget>();
    logging::LoggingConfiguration::reset(logging::Level::INFO, {log});
    // No application loop runs here to be restarted.
    EXPECT_NO_THROW(RefreshWebPageCommand{}.execute());
    logging::LoggingConfiguration::useDefaults();
    ASSERT_EQ(log->lines.size(), 1u);
    EXPECT_EQ(log->lines[0].level, logging::Level::ERROR);
    EXPECT_NE(log->lines[0].text.find("restart"), std::string::npos) << log->lines[0].text;
}
