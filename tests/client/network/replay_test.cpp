// The replay console's command: reading the pasted lines, injecting them and describing them.

#include "client/network/lobby_fixture.h"
#include "client/replay/process_command.h"
#include "net/fakes.h"

#include <gtest/gtest.h>

namespace brellum::test {
namespace {

using client::replay::ProcessCommand;
using client::replay::ReplayConsoleRequests;
using client::replay::StringDataEvent;

// The bytes are read as unsigned: a signed char of 0x80 or more would give a negative index. 0xAB
// becomes "ab", high half first.
std::string hex(const std::string& bytes, bool upper = false) {
    static constexpr char LOWER[] = "0123456789abcdef", UPPER[] = "0123456789ABCDEF";
    const char* digits = upper ? UPPER : LOWER;
    std::string out;
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

// Each pair has to be two hex digits and nothing else, so a blank, a sign of base such as "0x" or
// a single digit padded with a space is refused. The error quotes the pair, not the line: "001 "
// passes "00" and fails on "1 ".
TEST(ReplayLines, PairsAreTwoDigitsOfEitherCaseAndAnythingElseIsRefused) {
    EXPECT_EQ(client::replay::hexToBytes("00aBfF7e"), std::string("\x00\xab\xff\x7e", 4));
    struct Case {
        const char* line;
        const char* error;
    };
    for (const Case& c :
         {Case{"0", "Message character count must be even"},
          Case{"abc", "Message character count must be even"}, Case{"1G", "Failed to parse '1G' to int"},
          Case{"  ", "Failed to parse '  ' to int"}, Case{"001 ", "Failed to parse '1 ' to int"},
          Case{"0x10", "Failed to parse '0x' to int"}, Case{"gg", "Failed to parse 'gg' to int"}}) {
        try {
            client::replay::hexToBytes(c.line);
            ADD_FAILURE() << "accepted '" << c.line << "'";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), c.error) << c.line;
        }
    }
}

// A line may end in CR, LF or both, as pasted text can come from different systems. Empty lines
// and those starting with // are dropped, with or without a space after the slashes, so three
// lines remain here.
TEST(ReplayLines, CarriageReturnsAndLineFeedsEndLinesAndCommentsAreSkipped) {
    EXPECT_EQ(client::replay::replayLines("// capture\r\n0801\r\n\r\n//x\n0a0b\r0c"),
              (std::vector<std::string>{"0801", "0a0b", "0c"}));
    EXPECT_TRUE(client::replay::replayLines("").empty());
}

// Runs the console's commands against a lobby that is never connected; injected envelopes don't
// need a socket.
struct Console : ::testing::Test {
    Lobby lobby{
        [](platform::TcpSocket::Handlers h) { return std::make_unique<testing::FakeSocket>(std::move(h)); }};
    std::string described;
    // Tells an empty description from none at all, since the text is empty in both cases.
    bool describedOnce = false;
    platform::Listener result =
        lobby.root.dispatcher.on(ProcessCommand::DESCRIBE_RESULT, [this](platform::Event& e) {
            described = e.as<StringDataEvent>()->data;
            describedOnce = true;
        });
    std::string waiting =
        hex(protocol::encode(protocol::wrap<protocol::BrellumMessage>(protocol::WaitingListMessage{})));

    Console() { client::replay::mapReplayConsole(lobby.root.commandMap); }
    // The command runs inside the dispatch, so its effects can be checked right after the call and
    // its exceptions come out here.
    void request(platform::EventType<StringDataEvent> type, std::string text) {
        StringDataEvent event(type, std::move(text));
        lobby.root.dispatcher.dispatchEvent(event);
    }
    bool blocked() { return lobby.root.injector.get<client::network::DownstreamBlocker>().block; }
};

// The lobby gets blocked so that a replay can't write to a live server. The input mixes a comment,
// both line endings, upper-case digits and a last line without an ending, and the same message
// twice shows that repeats aren't merged.
TEST_F(Console, InjectingIntoTheLobbyBlocksItAndRaisesEachLineInOrder) {
    request(ReplayConsoleRequests::INJECT_IN_LOBBY, "// two alike\r\n" + waiting + "\r\n" +
                                                        hex(protocol::encode(clubInformation(false)), true) +
                                                        "\n" + waiting);
    EXPECT_EQ(lobby.log, (Log{"WAITING_LIST", "screen home", "CLUB_INFORMATION", "WAITING_LIST"}));
    EXPECT_TRUE(blocked());
}

// The first line is good and the second has an odd number of digits. Since the log stays empty,
// every line has to be read before the first is injected or the lobby is blocked. "08" is valid
// hex but a protobuf tag without its value, so it fails one step later, in decoding.
TEST_F(Console, ABadLineLeavesEverythingUntouched) {
    for (auto type : {ReplayConsoleRequests::INJECT_IN_LOBBY, ReplayConsoleRequests::DESCRIBE})
        EXPECT_THROW(request(type, waiting + "\n" + waiting.substr(1)), std::runtime_error);
    EXPECT_THROW(request(ReplayConsoleRequests::DESCRIBE, "08"), protocol::DecodeError);
    EXPECT_TRUE(lobby.log.empty());
    EXPECT_FALSE(blocked());
    EXPECT_FALSE(describedOnce);
}

// The rule of 60 dashes follows each text, the last one included. Input with only comments still
// raises a result, and its empty text replaces the earlier one.
TEST_F(Console, DescribingGivesEachEnvelopesTextUnderARuleAndInjectsNothing) {
    request(ReplayConsoleRequests::DESCRIBE, waiting + "\n" + waiting);
    const std::string one =
        protocol::toText(protocol::wrap<protocol::BrellumMessage>(protocol::WaitingListMessage{}),
                         protocol::TextForm::PLAIN) +
        "\n" + std::string(60, '-') + "\n";
    EXPECT_EQ(described, one + one);
    EXPECT_NE(described.find("waitingList"), std::string::npos) << described;
    EXPECT_TRUE(lobby.log.empty());
    request(ReplayConsoleRequests::DESCRIBE, "// nothing\n");
    EXPECT_EQ(described, "");
    EXPECT_FALSE(blocked());
}

// A field's text ends at a semicolon and a line end, so those characters are escaped inside it:
// ";" becomes "\;" and a line feed becomes "\n" in two characters. Quotes can't be mistaken for an
// end and stay as they are.
TEST_F(Console, DescribedTextsStandUnquotedWithOnlyWhatWouldBreakTheirLineEscaped) {
    protocol::AccountInformationMessage account;
    account.nickname = "Kim \"K\"; one\ntwo\r";
    account.lang = "fr";
    request(ReplayConsoleRequests::DESCRIBE,
            hex(protocol::encode(protocol::wrap<protocol::BrellumMessage>(account))));
    EXPECT_NE(described.find("\n    nickname=Kim \"K\"\\; one\\ntwo\\r;\n"), std::string::npos) << described;
    EXPECT_NE(described.find("\n    lang=fr;\n"), std::string::npos) << described;
}

// The stage before the handler sees nothing, because injected envelopes are already decoded and
// enter at the handler the match entry points to. Unlike injecting into the lobby, this leaves the
// lobby's blocker off.
TEST_F(Console, InjectingIntoTheMatchEntersAtItsMessageHandler) {
    auto pipeline = std::make_shared<net::ChannelPipeline>();
    auto before = std::make_shared<testing::Recorder>(), handler = std::make_shared<testing::Recorder>();
    pipeline->addLast(before);
    pipeline->addLast(handler);
    auto match = std::make_shared<client::network::SlaveServerInformation>("MATCH", pipeline);
    // A raw pointer that doesn't own the handler; the pipeline and the local shared pointer keep
    // it alive.
    match->messageHandler = handler.get();
    lobby.servers().putSlaveServerInformation("MATCH", match);
    request(ReplayConsoleRequests::INJECT_IN_MATCH, waiting);
    EXPECT_TRUE(before->seen.empty());
    EXPECT_EQ(handler->seen, std::vector<std::string>{"UPSTREAM_DATA WAITING_LIST"});
    EXPECT_FALSE(blocked());
}

} // namespace
} // namespace brellum::test
