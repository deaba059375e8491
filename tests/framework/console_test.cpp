/*
 * Takes typed lines through parsing, command lookup and output, with a recording screen at the far
 * end. A test registers a console under a name, turns text into a message with getMessage and
 * hands it to process; the command answers through its console and the screen keeps the line.
 * Consoles are found by name in state shared across the process, so it is reset around each test.
 */
#include "framework/console.h"

#include <gtest/gtest.h>

#include <regex>

using namespace brellum::framework;

namespace {
// Declines whatever is not console output, so lines holds just what was printed, prefixed with the
// id of its console.
struct Screen : MessageHandler {
    bool process(const Message& message) override {
        const auto* out = dynamic_cast<const ConsoleOutputMessage*>(&message);
        if (!out) return false;
        lines.push_back(out->consoleId() + ": " + out->text());
        return true;
    }
    std::vector<std::string> lines;
};

struct Echo : ConsoleInstructionHandler {
    void handle(ConsoleHandler& console, const std::string& cmd,
                const std::vector<std::string>& args) override {
        std::string line = cmd;
        for (const auto& a : args)
            line += "|" + a;
        console.output(line);
        // The failure comes after the output, so a failing run still leaves its line on the
        // screen.
        if (fail) throw std::runtime_error("broken");
    }
    std::string getHelp(const std::string& cmd) override { return "echoes " + cmd; }
    std::vector<std::string> getParamPossibilities(const std::string&, std::size_t index,
                                                   const std::vector<std::string>&) override {
        return {"arg" + std::to_string(index)};
    }
    bool fail = false;
};

struct Commands : ConsoleInstructionRegistar {
    std::shared_ptr<Echo> echo = std::make_shared<Echo>();
    void registerInstructions(ConsoleHandler& console) override {
        console.addHandler(std::vector<std::string>{"echo", "Loud"}, echo);
    }
};

struct Console : ::testing::Test {
    void SetUp() override { ConsolesManager::resetForTests(); }
    void TearDown() override { ConsolesManager::resetForTests(); }
    std::shared_ptr<Screen> screen = std::make_shared<Screen>();
    Commands commands;
    // Registration ties the name to the console and lets the commands add their handlers; a
    // console made without it knows just help.
    std::shared_ptr<ConsoleHandler> make(bool timed = false) {
        auto console = std::make_shared<ConsoleHandler>(screen, timed);
        ConsolesManager::registerConsole("main", console, commands);
        return console;
    }
};
} // namespace

TEST_F(Console, ReadsTypedLines) {
    const auto help = ConsolesManager::getMessage("/HeLp  echo");
    EXPECT_EQ(help.cmd, "help");
    EXPECT_TRUE(help.isLocalCmd);
    EXPECT_EQ(help.completCmd(), "/help");
    // Two spaces stand between the words. The line is split at each space, so the gap between them
    // becomes an empty argument.
    EXPECT_EQ(help.args, (std::vector<std::string>{"", "echo"}));
    const auto empty = ConsolesManager::getMessage("");
    EXPECT_EQ(empty.cmd, "");
    EXPECT_TRUE(empty.args.empty());
    EXPECT_TRUE(help.equals(ConsolesManager::getMessage("/help  echo")));
    // The texts differ by the slash alone: without it the line is not a local command, and that is
    // enough to make the messages unequal.
    EXPECT_FALSE(help.equals(ConsolesManager::getMessage("help  echo")));
}

TEST_F(Console, RunsCommandsAndTimesThem) {
    auto console = make(true);
    EXPECT_TRUE(console->process(ConsolesManager::getMessage("ECHO a b")));
    ASSERT_EQ(screen->lines.size(), 2u);
    EXPECT_EQ(screen->lines[0], "main: echo|a|b");
    EXPECT_TRUE(std::regex_match(screen->lines[1], std::regex("main: Command echo executed in \\d+ ms")));
    EXPECT_FALSE(console->process(ConsoleOutputMessage("x", "y"))) << "only commands are run";

    screen->lines.clear();
    EXPECT_THROW(console->process(ConsolesManager::getMessage("loud")), UnhandledConsoleInstructionError)
        << "a name with capitals never runs, since typed commands are lower-cased";
    EXPECT_THROW(console->process(ConsolesManager::getMessage("")), UnhandledConsoleInstructionError);
    commands.echo->fail = true;
    EXPECT_THROW(console->process(ConsolesManager::getMessage("echo")), std::runtime_error);
    EXPECT_EQ(screen->lines, (std::vector<std::string>{"main: echo"})) << "no time line after a failure";
}

TEST_F(Console, HelpListsEveryCommand) {
    auto console = make();
    console->process(ConsolesManager::getMessage("help"));
    ASSERT_EQ(screen->lines.size(), 4u);
    // Names are listed by character code, which puts capitals first: Loud, then echo, then help.
    EXPECT_EQ(screen->lines[1], "main:   - <b>Loud</b>: echoes Loud");
    EXPECT_EQ(screen->lines[2], "main:   - <b>echo</b>: echoes echo");
    // The 21 characters are 10 of prefix and 11 of the name with its bold marks. The help text
    // after them is left open.
    EXPECT_EQ(screen->lines[3].substr(0, 21), "main:   - <b>help</b>");
    screen->lines.clear();
    console->process(ConsolesManager::getMessage("help echo"));
    EXPECT_EQ(screen->lines, (std::vector<std::string>{"main: <b>echo</b>: echoes echo"}));
    EXPECT_EQ(console->getCmdHelp("echo"), "echoes echo");
    EXPECT_EQ(console->getCmdHelp("none"), std::nullopt);
}

TEST_F(Console, CompletesNamesAndArguments) {
    auto console = std::make_shared<ConsoleHandler>(screen);
    EXPECT_EQ(console->autoComplete(""), "help");
    EXPECT_EQ(console->autoComplete("h"), "help");
    EXPECT_EQ(console->autoComplete("x"), std::nullopt);
    const std::string shared(35, 'z');
    console->addHandler(shared + "a", commands.echo);
    console->addHandler(shared + "b", commands.echo);
    // Both names start with the same 35 letters, yet the completion stops at 29, so a long shared
    // start is not offered in full.
    EXPECT_EQ(console->autoComplete("z"), std::string(29, 'z'));
    EXPECT_EQ(console->getAutoCompletePossibilities("z").size(), 2u);
    EXPECT_EQ(console->getAutoCompletePossibilitiesOnParam(shared + "a", 2, {}),
              (std::vector<std::string>{"arg2"}));
    EXPECT_TRUE(console->getAutoCompletePossibilitiesOnParam("none", 0, {}).empty());
    console->removeHandler(shared + "a");
    EXPECT_FALSE(console->isHandled(shared + "a"));
}

TEST_F(Console, ASecondConsoleUnderANameTakesTheFirstsOutput) {
    auto first = make();
    auto second = make();
    EXPECT_EQ(ConsolesManager::getConsole("main"), second);
    // The name main now leads to the second console, whose process returns false for an output
    // message, so the line reaches no screen.
    first->output("lost");
    EXPECT_TRUE(screen->lines.empty()) << "the second console takes only commands";
    EXPECT_EQ(ConsolesManager::getConsole("other"), nullptr);
}
