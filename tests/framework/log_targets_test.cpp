/*
 * Exercises the log targets from outside: two that send lines to a TCP server, one that waits for
 * a console and one that writes a file. The network tests open a real listener on the loopback
 * interface, point a target's static host and port at it, and compare the received bytes with the
 * expected frames. Connections, trace output, console clock and folders are shared static state,
 * so the fixture or the test itself puts them back afterwards. Network traffic moves while the
 * application's event loop runs, which is why sending is followed by a wait.
 */
#include "framework/console.h"
#include "framework/data_store.h"
#include "framework/desktop_files.h"
#include "framework/log_targets.h"
#include "support/application.h"
#include "support/temp_dir.h"

#include <pugixml.hpp>

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace brellum::framework;
namespace fs = std::filesystem;

namespace {
/// A log server on the loopback interface that keeps every byte it is sent.
struct Listener {
    // Port 0 lets the system pick a free port, read back through port(). A fixed number is passed
    // when a server must return at an address already in use by a target.
    explicit Listener(quint16 port = 0) { listening = server.listen(QHostAddress::LocalHost, port); }
    quint16 port() const { return server.serverPort(); }
    /// Runs the loop until the bytes received hold `size` bytes.
    bool receive(std::size_t size, int timeoutMs = 3000) {
        // Each pass accepts waiting connections, then appends what every peer has sent. The bytes
        // are never cleared, so `size` counts from the start of the listener and not from the last
        // call.
        return brellum::test::application().runUntil(
            [&] {
                while (server.hasPendingConnections())
                    peers.push_back(server.nextPendingConnection());
                for (auto* peer : peers)
                    bytes += peer->readAll().toStdString();
                return bytes.size() >= size;
            },
            timeoutMs);
    }
    QTcpServer server;
    // Qt makes each accepted socket a child of the server, so these pointers are borrowed and end
    // with it.
    std::vector<QTcpSocket*> peers;
    std::string bytes;
    bool listening = false;
};

// The frame is a two-byte count, high byte first, then the text. "(WARN) [B] one" has 14
// characters, so its frame starts with bytes 0 and 14. Counts above 65535 cannot be expressed.
std::string framed(const std::string& text) {
    return std::string{char(text.size() >> 8), char(text.size() & 0xFF)} + text;
}

struct LogTargets : ::testing::Test {
    void SetUp() override {
        brellum::test::application();
        Log::resetForTests();
        // The callback captures the fixture, so TearDown has to replace it before `trace` is
        // destroyed.
        TraceTarget::setTraceOutput([this](const std::string& line) { trace.push_back(line); });
        CentralizeTarget::connection().reset();
        SOSTarget::connection().reset();
    }
    void TearDown() override {
        CentralizeTarget::connection().reset();
        SOSTarget::connection().reset();
        TraceTarget::setTraceOutput([](const std::string&) {});
        Log::resetForTests();
    }
    std::vector<std::string> trace;
};
} // namespace

TEST_F(LogTargets, CentralizeSendsHeldEventsInOrderAndAgainAfterTheServerReturns) {
    Listener server;
    ASSERT_TRUE(server.listening);
    CentralizeTarget::serverHost = "127.0.0.1";
    CentralizeTarget::serverPort = server.port();
    CentralizeTarget target;
    target.onLog({"a.B", "[B] one", LogLevel::WARN, true});
    target.onLog({"a.B", "[B] two", LogLevel::INFO, true});
    const std::string expected = framed("(WARN) [B] one") + framed("(INFO) [B] two");
    ASSERT_TRUE(server.receive(expected.size()));
    EXPECT_EQ(server.bytes, expected);
    // The last field is false here, yet this target still sends the event. The SOS and file tests
    // further down expect such an event to be left out.
    target.onLog({"a.B", "three", LogLevel::ERROR, false});
    ASSERT_TRUE(server.receive(expected.size() + framed("(ERROR) three").size()));

    // The server goes; events are held and every later one tries again.
    for (auto* peer : server.peers)
        peer->abort();
    // Closing the server only stops it listening; accepted connections would stay open, hence the
    // aborts above.
    server.server.close();
    // The client learns of the lost connection through the event loop, so the next event must wait
    // until it has.
    brellum::test::application().runUntil([] { return !CentralizeTarget::connection().connected(); }, 3000);
    target.onLog({"a.B", "while away", LogLevel::WARN, true});
    // A condition that is never true simply runs the loop for 200 ms, long enough for an attempt
    // to be made while no one listens.
    brellum::test::application().runUntil([] { return false; }, 200);
    EXPECT_GE(CentralizeTarget::connection().heldBack(), 1u);

    // The new server takes the same port because the target still points there.
    Listener back(CentralizeTarget::serverPort);
    ASSERT_TRUE(back.listening);
    // This event prompts the next attempt, and the held one must arrive before it.
    target.onLog({"a.B", "back", LogLevel::WARN, true});
    const std::string after = framed("(WARN) while away") + framed("(WARN) back");
    ASSERT_TRUE(back.receive(after.size()));
    EXPECT_EQ(back.bytes, after);
}

TEST_F(LogTargets, AnUnreachableServerCostsABoundedQueueAndOneNote) {
    // Listening and closing at once yields a port on which nothing answers.
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
    CentralizeTarget::serverHost = "127.0.0.1";
    CentralizeTarget::serverPort = probe.serverPort();
    probe.close();
    CentralizeTarget target;
    // The loop sends 500 events more than the queue holds. The size must stop at the limit, and
    // the 500 losses together leave a single trace line.
    for (std::size_t i = 0; i < HeldBackConnection::HELD_BACK_LIMIT + 500; ++i)
        target.onLog({"a.B", "line " + std::to_string(i), LogLevel::WARN, true});
    EXPECT_EQ(CentralizeTarget::connection().heldBack(), HeldBackConnection::HELD_BACK_LIMIT);
    ASSERT_EQ(trace.size(), 1u);
    EXPECT_NE(trace[0].find("dropped"), std::string::npos);

    // A line too long for its 16-bit count is dropped with a note; the next one goes.
    Listener server;
    CentralizeTarget::serverPort = server.port();
    // Drops the full queue; otherwise its lines would reach the new server ahead of "short".
    CentralizeTarget::connection().reset();
    target.onLog({"a.B", std::string(70000, 'x'), LogLevel::WARN, true});
    target.onLog({"a.B", "short", LogLevel::WARN, true});
    ASSERT_TRUE(server.receive(framed("(WARN) short").size()));
    EXPECT_EQ(server.bytes, framed("(WARN) short"));
    // One note for the overflow and one for the long line.
    EXPECT_EQ(trace.size(), 2u);
}

TEST_F(LogTargets, SosMessagesStayInsideTheirFrame) {
    // Commands become bare tags, and a level without a name, such as 0, is shown as severe. The
    // text "a]]>b" would close its CDATA section early, so it is split: the first section ends
    // after "a]]" and the second begins with ">b". A zero byte is removed, as it ends a message on
    // the wire.
    const std::vector<std::tuple<std::uint32_t, std::string, std::string>> cases{
        {LogLevel::COMMANDS, "clear", "!SOS<clear/>"},
        {LogLevel::WARN, "w", "!SOS<showMessage key=\"warning\"><![CDATA[w]]></showMessage>"},
        {LogLevel::TRACE, "t", "!SOS<showMessage key=\"trace\"><![CDATA[t]]></showMessage>"},
        {0, "odd", "!SOS<showMessage key=\"severe\"><![CDATA[odd]]></showMessage>"},
        {LogLevel::ERROR, "a]]>b",
         "!SOS<showMessage key=\"error\"><![CDATA[a]]]]><![CDATA[>b]]></showMessage>"},
        {LogLevel::INFO, std::string("z\0z", 3),
         "!SOS<showMessage key=\"info\"><![CDATA[zz]]></showMessage>"},
    };
    for (const auto& [level, text, expected] : cases)
        EXPECT_EQ(SOSTarget::message(level, text), expected) << text;
}

TEST_F(LogTargets, AConfigurationNamesTheSosTargetAndItsServer) {
    Listener server;
    Log::configure("<logging><targets><target module=\"com.zizivazadadir.halvorn.logger.targets.SOSTarget\">"
                   "<server host=\"127.0.0.1\" port=\"" +
                   std::to_string(server.port()) + "\"/></target></targets></logging>");
    Logger& log = Log::getLogger("com.zizivazadadir.test::Sos");
    log.warn("hello");
    log.clear();
    log.logDirectly({"x", "not a text", LogLevel::WARN, false});
    const std::string expected =
        std::string("!SOS<showMessage key=\"warning\"><![CDATA[[Sos] hello]]></showMessage>") + '\0' +
        "!SOS<clear/>" + '\0';
    ASSERT_TRUE(server.receive(expected.size()));
    // Gives an unwanted third message time to arrive; receive(0) then collects whatever came
    // without requiring more.
    brellum::test::application().runUntil([] { return false; }, 50);
    server.receive(0);
    EXPECT_EQ(server.bytes, expected);
}

TEST_F(LogTargets, TheConsoleTargetWaitsForItsConsole) {
    struct Screen : MessageHandler {
        bool process(const Message& m) override {
            // The cast to a reference throws on any other kind of message, so a wrong one fails
            // the test.
            lines.push_back(dynamic_cast<const ConsoleOutputMessage&>(m).text());
            return true;
        }
        std::vector<std::string> lines;
    };
    struct None : ConsoleInstructionRegistar {
        void registerInstructions(ConsoleHandler&) override {}
    } none;
    std::int64_t now = 1000;
    // The clock reads the local `now` by reference, so the test moves time by hand and must remove
    // the clock before returning.
    ConsoleTarget::clock = [&] { return now; };
    ConsolesManager::resetForTests();
    ConsoleTarget target;
    target.configure(pugi::xml_node()); // no element: keeps its default console
    target.onLog({"a", "early", LogLevel::INFO, true});
    auto screen = std::make_shared<Screen>();
    ConsolesManager::registerConsole("defaultConsole", std::make_shared<ConsoleHandler>(screen), none);
    target.onLog({"a", "seen", LogLevel::WARN, true});
    // The delay must be passed, not just reached: at 1000 plus the delay events are still held,
    // and one unit later all four appear in order.
    now += ConsoleTarget::CONSOLE_INIT_DELAY;
    target.onLog({"a", "still waiting", LogLevel::WARN, true});
    EXPECT_TRUE(screen->lines.empty());
    now += 1;
    target.onLog({"a", "now", LogLevel::ERROR, true});
    EXPECT_EQ(screen->lines, (std::vector<std::string>{"[INFO] early", "[WARN] seen", "[WARN] still waiting",
                                                       "[ERROR] now"}));
    ConsoleTarget::clock = nullptr;
    ConsolesManager::resetForTests();
}

TEST_F(LogTargets, TheFileTargetWritesTextEventsWithTheirLevelNumber) {
    const auto root = fs::path(brellum::testing::tempDir()) / "file-target";
    fs::remove_all(root);
    // The folders are set first so that the log lands under the temporary root, in
    // data/Brellum/logs.
    DesktopFiles::setFolders(
        {(root / "apps/Brellum/bin").string(), (root / "data/user/Local Store").string()});
    FileTarget target;
    ASSERT_EQ(fs::path(FileTarget::path()).parent_path(), root / "data/Brellum/logs");
    EXPECT_TRUE(fs::path(FileTarget::path()).filename().string().starts_with("log_"));
    target.onLog({"a", "[A] careful", LogLevel::WARN, true});
    target.onLog({"a", "not text", LogLevel::WARN, false});
    std::ifstream in(FileTarget::path());
    // The file shows the level as a number, 8 for WARN, and the event marked as not text leaves no
    // line.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "[8] [A] careful\n");
    DesktopFiles::setFolders({});
}
