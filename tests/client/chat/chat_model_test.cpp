// The chat model, the line factory and the input parser, without any connection.

#include "client/chat/chat_fixture.h"
#include "client/chat/chat_input.h"
#include "client/chat/chat_lines.h"
#include "client/chat/chat_links.h"
#include "client/chat/chat_menu.h"
#include "client/chat/chat_model.h"
#include "client/chat/chat_network.h"
#include "client/chat/chat_parser.h"
#include "net/pipeline.h"

#include <gtest/gtest.h>

namespace brellum::test {
namespace {

using namespace client::chat;
using Type = ClientChannelType;

// A chat model on a private event bus, with a saved-channel store and a clock that are plain
// fields a test can set. The model refers to the bus, the account and those fields, so they are
// declared before it and outlive it. The events it raises are noted in order, so tests can check
// the sequence as well as the final state.
struct Model : ::testing::Test {
    platform::EventDispatcher bus;
    client::account::AccountInformations account;
    std::optional<std::vector<std::string>> stored;
    double now = 0;
    // The clock and the store read the fixture's fields at each call, so a change to "now" or
    // "stored" takes effect without rebuilding the model.
    ChatModel model{bus, account, ChatClock{[this] { return now; }},
                    PreferredChannelsStore{[this] { return stored; },
                                           [this](const std::vector<std::string>& keys) { stored = keys; }}};
    std::vector<std::string> events;
    // Declared last, so the listeners go before the list of events they write to.
    std::vector<platform::Listener> listeners;

    Model() {
        account.nickname = "Ana";
        account.setLang("en");
        for (const std::string& type : std::initializer_list<std::string>{
                 ChatModel::EVT_CHAT_MESSAGE_ADDED, ChatModel::EVT_ACTIVE_CHANNEL_SELECTED,
                 ChatModel::EVT_CHANNEL_REGISTERED, ChatModel::EVT_CHANNEL_UNREGISTERED,
                 ChatModel::EVT_CHAT_CLOSED})
            listeners.push_back(bus.on(type, [this](platform::Event& e) {
                // Cuts the type after its last dot and four characters further, which leaves names
                // such as "CHANNEL_REGISTERED". Without a dot, npos + 5 wraps round to 4, so just
                // those four characters go. Channel events also get their key, as in
                // "CHANNEL_REGISTERED 2_fr".
                std::string name = e.type.substr(e.type.rfind('.') + 5);
                if (auto* c = e.as<ChatChannelEvent>()) name += " " + c->channelInfos->key();
                events.push_back(name);
            }));
    }
    // Makes a general channel available without registering it, so a test decides itself when it
    // is joined. The closing 3 is the rate limit that becomes a delay of 3000 ms.
    void general(const std::string& lang, bool byClient = false) {
        model.addAvailableChannel(
            std::make_shared<ChannelInformation>(Type::GENERAL, true, byClient, true, lang, 3));
    }
    // A line as it comes from the server. An author of nullopt stands for the server itself, which
    // the ignore list doesn't touch.
    static MessagePtr remote(std::string text, std::optional<std::string> author, int type = Type::GENERAL,
                             Lang lang = std::string("en")) {
        return std::make_shared<ChatMessageData>(ChatMessageSourceType::REMOTE, std::move(text),
                                                 std::move(author), type, std::move(lang));
    }
};

TEST_F(Model, TheFirstLineSetsUpTheLocalChannelsAndOnlyTheLastHundredStay) {
    ASSERT_TRUE(model.addMessage(remote("line 0", "Bob")));
    // std::stoi stops at the underscore, so "100_null" gives the type number 100.
    for (const char* key : {"100_null", "101_null", "102_null"})
        EXPECT_TRUE(model.getAvailableChannel(std::stoi(key)));
    EXPECT_EQ(model.getAvailableChannel(Type::INFO)->registered, true);
    EXPECT_EQ(model.activeChannel(), nullptr);
    for (int i = 1; i <= 100; ++i)
        model.addMessage(remote("line " + std::to_string(i), "Bob"));
    ASSERT_EQ(model.messages().size(), 100u);
    EXPECT_EQ(model.messages().front()->text, "line 1");
    EXPECT_EQ(model.messages().back()->text, "line 100");
}

// What matters is where a line comes from. The player's own line needs a registered channel; a
// line from the server is kept even for a channel that was never announced. An empty text is
// refused, and a local notice passes because the info channel is registered from the start.
TEST_F(Model, WhichLinesAreKept) {
    general("en");
    const auto local = [](std::string text, int type, Lang lang = {}) {
        return std::make_shared<ChatMessageData>(ChatMessageSourceType::LOCAL, std::move(text), std::nullopt,
                                                 type, std::move(lang));
    };
    EXPECT_FALSE(model.addMessage(remote("", "Bob")));
    EXPECT_FALSE(model.addMessage(local("mine", Type::GENERAL, std::string("en")))) << "not registered";
    EXPECT_TRUE(model.addMessage(remote("theirs", "Bob"))) << "a server's line needs no registration";
    EXPECT_TRUE(model.addMessage(local("notice", Type::INFO)));
    EXPECT_TRUE(model.addMessage(remote("from a channel never announced", "Bob", Type::TOURNAMENT, {})));
    model.registerToChannel(Type::GENERAL, std::string("en"));
    // The same line as the one refused above; registering the channel is all that has changed.
    EXPECT_TRUE(model.addMessage(local("mine", Type::GENERAL, std::string("en"))));
}

// Names are kept without regard to case, so ignoring "bob" and "BOB" makes one entry. If it made
// two, the single unignore would leave one behind and the last line would still be refused.
TEST_F(Model, IgnoringIgnoresCaseAndOneUnignoreIsEnough) {
    model.ignoreUser("bob");
    model.ignoreUser("BOB");
    EXPECT_FALSE(model.addMessage(remote("hi", "Bob")));
    EXPECT_TRUE(model.addMessage(remote("from the server", std::nullopt)));
    model.unignoreUser("Bob");
    EXPECT_TRUE(model.addMessage(remote("hi again", "Bob")));
}

// The first channel registered becomes active even if it isn't in the account's language, and it
// stays so when a better match is registered. The language counts only when a new channel has to
// be chosen because the active one is lost.
TEST_F(Model, RegisteringChoosesTheAccountLanguageAndLosingTheActiveChannelChoosesAgain) {
    model.clear();
    general("fr");
    general("en");
    // Drops what the set-up raised, so the expected list starts with the first registration.
    events.clear();
    model.registerToChannel(Type::GENERAL, std::string("fr"));
    EXPECT_EQ(model.activeChannel()->key(), "2_fr");
    model.registerToChannel(Type::GENERAL, std::string("en"));
    EXPECT_EQ(model.activeChannel()->key(), "2_fr") << "an active channel stays";
    EXPECT_TRUE(model.unregisterFromChannel(Type::GENERAL, std::string("fr")));
    EXPECT_EQ(model.activeChannel()->key(), "2_en");
    // The return value tells whether anything changed: the channel has already been left, so the
    // second call gives false and raises no event.
    EXPECT_FALSE(model.unregisterFromChannel(Type::GENERAL, std::string("fr")));
    // Removing a registered channel also unregisters it. It was the last one that could be active,
    // so the chat is reported closed.
    model.removeAvailableChannel(Type::GENERAL, std::string("en"));
    EXPECT_EQ(model.activeChannel(), nullptr);
    // The loss of a channel is raised before the choice of its successor, so a listener hears
    // "CHANNEL_UNREGISTERED 2_fr" before "ACTIVE_CHANNEL_SELECTED 2_en".
    EXPECT_EQ(events, (std::vector<std::string>{"CHANNEL_REGISTERED 2_fr", "ACTIVE_CHANNEL_SELECTED 2_fr",
                                                "CHANNEL_REGISTERED 2_en", "CHANNEL_UNREGISTERED 2_fr",
                                                "ACTIVE_CHANNEL_SELECTED 2_en", "CHANNEL_UNREGISTERED 2_en",
                                                "CHAT_CLOSED"}));
}

// Registering to a channel that isn't available and selecting a local channel as active are errors
// of the caller, so they throw instead of returning false. As std::invalid_argument derives from
// std::logic_error, the second check would accept either type.
TEST_F(Model, ProgrammingErrorsChangeNothing) {
    model.clear();
    EXPECT_THROW(model.registerToChannel(Type::GENERAL, std::string("fr")), std::invalid_argument);
    EXPECT_THROW(model.selectActiveChannel(Type::INFO), std::logic_error);
    EXPECT_EQ(model.activeChannel(), nullptr);
}

// Saving writes the keys of the registered channels, the local ones included; en and de are merely
// available and are left out. Reading back adds the general channel of the account's language, so
// "2_en" appears without having been saved or joined.
TEST_F(Model, PreferredChannelsAreSavedByKeyAndReadBackWithTheAccountLanguage) {
    model.clear();
    general("fr");
    general("en");
    general("de");
    model.registerToChannel(Type::GENERAL, std::string("fr"));
    model.savePreferredChannels();
    ASSERT_TRUE(stored);
    // The order is part of the check, and it isn't numeric: 101 comes before 100.
    EXPECT_EQ(*stored, (std::vector<std::string>{"101_null", "100_null", "102_null", "2_fr"}));
    std::vector<std::string> keys;
    for (const auto& c : model.getPreferredChannels())
        keys.push_back(c->key());
    EXPECT_EQ(keys, (std::vector<std::string>{"101_null", "100_null", "102_null", "2_fr", "2_en"}));
}

// A rate limit of 3 gives 3000 ms, and a channel that isn't available gives 0, meaning no wait.
TEST_F(Model, SendDelayFollowsTheRateLimit) {
    general("en");
    EXPECT_EQ(model.getTimeBetweenTwoMessage(Type::GENERAL, std::string("en")), 3000);
    EXPECT_EQ(model.getTimeBetweenTwoMessage(Type::MATCH), 0);
    // A channel never written to answers with a huge elapsed time, so the first line passes the
    // delay check without a special case.
    EXPECT_GT(model.getLastMessageTimeForChannel(Type::GENERAL, std::string("en")), 1e300);
    model.setLastMessageForChannelAtNow(Type::GENERAL, std::string("en"));
    now += 2500;
    // Despite its name, the call returns the time passed since the last line, here 2500 ms, and
    // not the moment it was sent.
    EXPECT_EQ(model.getLastMessageTimeForChannel(Type::GENERAL, std::string("en")), 2500);
}

// A marker is "!loc:", a key and "!", with arguments after it divided by semicolons. When the
// translation succeeds, it replaces the whole line; when it fails, the line stays as it came. The
// echo translator answers with the key and its arguments, which makes the parsing visible.
TEST(ChatLines, MarkersAreReadInEveryLineButAnotherPlayersPrivateOneAndAFailedOneShowsAsItCame) {
    EchoTranslator translator;
    client::account::AccountInformations account;
    account.nickname = "Ana";
    ChatMessageFactory factory(account, translator);
    const auto fromChannel = [&](std::string text, std::optional<std::string> author) {
        protocol::chat::ReceiveFromChannelMessage m;
        m.fromChannel.emplace();
        m.fromChannel->channelType = protocol::chat::ChannelType::SYSTEM;
        m.message = std::move(text);
        m.fromNickname = std::move(author);
        return factory.createFromChannel(m)->text;
    };
    // The text before the marker is lost, and what follows runs to the end of the line, so "
    // after" becomes part of the last argument.
    EXPECT_EQ(fromChannel("before !loc:welcome!;Ana;3 after", {}), "welcome(Ana|3 after)");
    // At most five arguments are read; the sixth and seventh are dropped.
    EXPECT_EQ(fromChannel("!loc:k!;1;2;3;4;5;6;7", {}), "k(1|2|3|4|5)");
    // An empty argument ends the list, so "b" is not read.
    EXPECT_EQ(fromChannel("!loc:k!;a;;b", {}), "k(a)");
    EXPECT_EQ(fromChannel("!loc:too_few!;one", {}), "!loc:too_few!;one");
    EXPECT_EQ(fromChannel("!loc:welcome!;x", "Bob"), "welcome(x)");
    EXPECT_EQ(factory.createInfoMessage("!loc:welcome!")->text, "welcome");
    EXPECT_EQ(factory.createErrorMessage("oh !loc:welcome!;2")->text, "welcome(2)");
    auto own = factory.createFromLocal("!loc:welcome!;Bob", Type::GENERAL, std::string("en"), {}, true);
    EXPECT_EQ(own->text, "welcome(Bob)") << "the player's own line is localised before it is sent";
    EXPECT_EQ(own->authorName, "Ana");
    protocol::chat::ReceiveFromClientMessage whisper;
    whisper.fromNickname = "Bob";
    whisper.message = "!loc:welcome!";
    auto line = factory.createFromClient(whisper);
    // In another player's private line the marker is left as plain text, although the same marker
    // is read in a channel line from "Bob" above.
    EXPECT_EQ(line->text, "!loc:welcome!");
    EXPECT_EQ(line->targetClientName, "Ana");
    EXPECT_EQ(line->channelType, Type::PRIVATE);
}

// The parser turns every line into an event: text to send, a command handled locally, or one for
// the server. A command beyond the player's rights comes out as unknown, just like a word that
// doesn't exist.
TEST(ChatParser, CommandWordsAreRoutedByRights) {
    client::account::AccountInformations player, moderator, administrator;
    moderator.moderator = true;
    administrator.administrator = true;
    struct Case {
        // Held by reference, so the accounts above have to live as long as the table.
        const client::account::AccountInformations& account;
        std::string line;
        platform::EventType<ChatParsedMessageEvent> event;
        std::string command;
        std::optional<std::string> param;
    };
    const auto PUSH = ChatMessageParser::EVT_PUSH_MESSAGE;
    const auto LOCAL = ChatMessageParser::EVT_LOCAL_COMMAND;
    const auto REMOTE = ChatMessageParser::EVT_REMOTE_COMMAND;
    // The command word is lowered, while its parameter keeps its case. After a slash followed by a
    // blank, the search goes on: "/ hi /w Bob yo" is still read as a whisper. An unknown command
    // carries its own word as the parameter, so "/ad hello" gives "ad" and not "hello".
    const std::vector<Case> cases{
        {player, "/HELP", LOCAL, "help", {}},
        {player, "/help me", LOCAL, "help", "me"},
        {player, "/W Bob Hi there", PUSH, "w", "Bob Hi there"},
        {player, "/ hi /w Bob yo", PUSH, "w", "Bob yo"},
        {player, "/ hi", LOCAL, "unknown_command", " hi"},
        {player, "/ad hello", LOCAL, "unknown_command", "ad"},
        {moderator, "/ad hello", PUSH, "ad", "hello"},
        {moderator, "/stats", LOCAL, "unknown_command", "stats"},
        {moderator, "/kick Bob", LOCAL, "unknown_command", "kick"},
        {moderator, "/mute Bob 5", REMOTE, "mute", "Bob 5"},
        {administrator, "/Kick Bob Smith", REMOTE, "kick", "Bob Smith"},
        {player, "  plain words  ", PUSH, "send_to_current_channel", "plain words"},
        {player, "   ", PUSH, "send_to_current_channel", ""},
    };
    for (const auto& c : cases) {
        auto event = ChatMessageParser(c.account).parse(c.line);
        EXPECT_EQ(event->type, c.event) << c.line;
        EXPECT_EQ(event->command, c.command) << c.line;
        // This compares optionals, so a missing parameter and an empty one are different results:
        // "/HELP" has none, while a line of blanks gives an empty text.
        EXPECT_EQ(event->param, c.param) << c.line;
    }
}

} // namespace
} // namespace brellum::test

namespace brellum::test {
namespace {

// A run with an address is a link, and one without is plain text. Markup becomes a link only for
// http and https; with any other scheme the whole markup is shown as typed, so the reader sees the
// address but can't follow it.
TEST(ChatLinks, OnlyWebAddressesBecomeLinks) {
    using client::chat::ChatTextRun;
    using client::chat::parseLinkMarkup;
    using Runs = std::vector<ChatTextRun>;
    const auto link = [](std::string label, std::string address) { return ChatTextRun{label, address}; };
    const auto text = [](std::string t) { return ChatTextRun{t, std::nullopt}; };
    EXPECT_EQ(parseLinkMarkup("see <URL:the rules|https://example.org/a?b=1> now"),
              (Runs{text("see "), link("the rules", "https://example.org/a?b=1"), text(" now")}));
    // The label ends at the first bar and later bars belong to the address. The scheme is
    // recognised in either case, and the address keeps its spelling.
    EXPECT_EQ(parseLinkMarkup("<URL:a|HTTP://x|y><URL:c|http://y>"),
              (Runs{link("a", "HTTP://x|y"), link("c", "http://y")}));
    // Markup without a bar is removed, and the text on both sides is joined into one run, which
    // keeps both spaces.
    EXPECT_EQ(parseLinkMarkup("x <URL:nobar> y"), (Runs{text("x  y")}));
    EXPECT_EQ(parseLinkMarkup("<URL:click|javascript:alert(1)> <URL:f|file:///etc/passwd>"),
              (Runs{text("<URL:click|javascript:alert(1)> <URL:f|file:///etc/passwd>")}));
    // An empty body isn't taken as markup and stays in the text, unlike "<URL:nobar>" above, which
    // disappears.
    EXPECT_EQ(parseLinkMarkup("<b>bold?</b> <URL:>"), (Runs{text("<b>bold?</b> <URL:>")}));
}

// The blanks between a word and its mark become a single no-break space, U+00A0, so a line can't
// wrap between them. Guillemets are held on their inner side. No space is added where none was
// typed, the one after a mark stays ordinary, and a mark at the start has no word to be held to.
TEST(ChatLinks, MarksStayWithTheirWord) {
    using client::chat::holdMarksToWords;
    for (const auto& [typed, held] :
         std::vector<std::pair<std::string, std::string>>{{"tu joues ?", "tu joues\u00A0?"},
                                                          {"« oui »  !", "«\u00A0oui\u00A0»\u00A0!"},
                                                          {"a  : b ; c", "a\u00A0: b\u00A0; c"},
                                                          {"why? no!", "why? no!"},
                                                          {"? first", "? first"}})
        EXPECT_EQ(holdMarksToWords(typed), held) << typed;
}

} // namespace
} // namespace brellum::test

namespace brellum::test {
namespace {

// Three things decide the lines of the menu. The screen adds ranking, challenge and spectate when
// idle; the player's own name removes everything aimed at somebody else; rights add mutes and
// reports for a moderator, then bans and kicks for an administrator.
TEST(ChatMenu, LinesFollowTheScreenTheNameAndTheRights) {
    using client::chat::ChatContextualMenuBuilder;
    using client::chat::ChatMenuContexts;
    EXPECT_EQ(ChatMenuContexts::fromViewType(0), ChatMenuContexts::BUSY);
    EXPECT_EQ(ChatMenuContexts::fromViewType(3), ChatMenuContexts::IDLE);
    EXPECT_EQ(ChatMenuContexts::fromViewType(6), ChatMenuContexts::IN_GAME);
    EXPECT_EQ(ChatMenuContexts::fromViewType(7), ChatMenuContexts::BUSY);

    EchoTranslator translator;
    client::account::AccountInformations player, moderator, administrator;
    player.nickname = moderator.nickname = administrator.nickname = "Ana";
    moderator.moderator = true;
    administrator.administrator = true;
    // "*": raised to all modules.
    const auto keys = [&](const client::account::AccountInformations& account, int context,
                          std::string name) {
        // Builds one text from the line keys in order, without their first five characters, so
        // that a missing, extra or misplaced line shows up in the comparison.
        std::string out;
        for (const auto& line :
             ChatContextualMenuBuilder(translator, account).buildMenuFromContext(context, name).lines)
            out += line.key.substr(5) + (line.dispatchToModule ? "* " : " ");
        return out;
    };
    const int IDLE = ChatMenuContexts::IDLE, GAME = ChatMenuContexts::IN_GAME;
    // On the player's own name, administrator rights add nothing, and in a game even the ranking
    // goes.
    EXPECT_EQ(keys(player, IDLE, "Ana"), "copy_nickname ranking* ");
    EXPECT_EQ(keys(administrator, GAME, "Ana"), "copy_nickname ");
    // The name is compared with its case, so "ana" is another player to "Ana". The ignore list
    // differs here, as it treats both as the same name.
    EXPECT_EQ(keys(player, IDLE, "ana"),
              "copy_nickname whisper whois ranking* challenge* spectate* ignore unignore ");
    EXPECT_EQ(keys(moderator, GAME, "Bob"),
              "copy_nickname whisper whois ignore unignore short_mute long_mute unmute report ");
    EXPECT_EQ(keys(administrator, ChatMenuContexts::BUSY, "Bob"),
              "copy_nickname whisper whois ignore unignore short_mute long_mute unmute report short_ban "
              "long_ban unban kick ");
    auto menu = ChatContextualMenuBuilder(translator, moderator).buildMenuFromContext(GAME, "Bob");
    EXPECT_EQ(menu.title, "Bob");
    // Entry 5, counted from 0, is the short mute. It carries the same kind of event the parser
    // makes from a typed line, so a click and "/shortmute Bob" can be handled alike.
    const auto* mute = menu.lines.at(5).event->as<client::chat::ChatParsedMessageEvent>();
    ASSERT_TRUE(mute);
    EXPECT_EQ(mute->type, client::chat::ChatMessageParser::EVT_REMOTE_COMMAND);
    EXPECT_EQ(mute->command, "shortmute");
    EXPECT_EQ(mute->param, "Bob");
}

} // namespace
} // namespace brellum::test

namespace brellum::test {
namespace {

// Up goes to older lines and Down to newer ones, and both wrap round at the ends. A step less than
// 2000 ms after the last one continues the walk; from 2000 ms on it starts afresh, where Up gives
// the newest line and Down gives nothing.
TEST(ChatInput, HistoryWalksBothWaysWithinTwoSecondsAndStartsAgainAfter) {
    client::chat::ChatInputHistory history(0);
    EXPECT_EQ(history.up(10), nullptr);
    for (const char* line : {"A", "B", "C"})
        history.push(line);
    // Copies the line at once and shows a null answer as "-", so the whole walk can be compared as
    // one text.
    const auto at = [](const std::string* line) { return line ? *line : std::string("-"); };
    std::string walk;
    std::int64_t t = 5000;
    walk += at(history.up(t));         // a first Up shows the newest
    walk += at(history.up(t += 1000)); // then older
    walk += at(history.up(t += 1000));
    walk += at(history.up(t += 1999));  // round to the newest
    walk += at(history.down(t += 100)); // and back
    walk += at(history.up(t += 2000));  // after a pause: the newest again
    walk += at(history.down(t += 2000));
    // Step by step: C, B and A at 5000, 6000 and 7000; 1999 ms later Up wraps to C; Down wraps
    // back to A; after a pause of exactly 2000 ms Up gives C again; after another, Down gives
    // null.
    EXPECT_EQ(walk, "CBACAC-");
    for (int i = 0; i < 20; ++i)
        history.push(std::to_string(i));
    // With A, B and C, 23 lines were pushed and 20 are kept. The newest stands at the front, so
    // the last entry is "0" and the three letters are gone.
    EXPECT_EQ(history.lines().size(), 20u);
    EXPECT_EQ(history.lines().back(), "0");
}

// A prefix counts only once a blank follows it, so "/m" alone gives -1. So does "/ad", though the
// parser knows it as a command for moderators.
TEST(ChatInput, PrefixesAndNicknameServices) {
    using client::chat::insertNickname;
    using client::chat::prefixChannelType;
    EXPECT_EQ(prefixChannelType("/m hi"), client::chat::ClientChannelType::MATCH);
    EXPECT_EQ(prefixChannelType("/ad hi"), -1);
    EXPECT_EQ(prefixChannelType("/x hi"), -1);
    EXPECT_EQ(prefixChannelType("/m"), -1);
    EXPECT_EQ(client::chat::whisperTo("Bob").text, "/w Bob ");
    // A blank is put on either side only where one is lacking. After "hello" both are added, and
    // the caret lands behind the second: 5 + 1 + 3 + 1 = 10.
    auto edit = insertNickname("hello", 5, "Bob");
    EXPECT_EQ(edit.text, "hello Bob ");
    EXPECT_EQ(edit.caret, 10u);
    EXPECT_EQ(insertNickname("", 0, "Bob").text, "Bob ");
    // The caret stands between two blanks, so none is added and it ends right behind the name, at
    // 3 + 3 = 6.
    edit = insertNickname("hi  there", 3, "Bob");
    EXPECT_EQ(edit.text, "hi Bob there");
    EXPECT_EQ(edit.caret, 6u);
}

/// Notes the services envelopes that reach it.
class ServicesSeen : public net::SimpleChannelUpstreamHandler {
public:
    // Holds the types in the order they arrived. Placed behind the stage under test, it shows what
    // that stage let through.
    std::vector<protocol::NexplayMessage::Type> seen;

protected:
    void messageReceived(net::ChannelHandlerContext&, const net::ChannelUpstreamDataEvent& event) override {
        if (const auto* m = event.message.get<protocol::NexplayMessage>()) seen.push_back(m->type);
    }
};

// A login error and a challenge both stop at this stage; only the challenge is raised as an event.
// Other services messages go on to the next handler.
TEST(NexplayChatStage, EndsLoginErrorsRaisesChallengesAndPassesTheRestOn) {
    platform::ModuleDispatcher modules;
    platform::ContextDispatcher context;
    toolkit::NetworkEventDispatcher dispatcher{modules, context};
    net::ChannelPipeline pipeline;
    pipeline.addLast(std::make_shared<NexplayChatMessageHandler>(
        platform::Named<toolkit::NetworkEventDispatcher, "CHAT">{dispatcher}));
    // Added after the stage, because received data passes through the handlers in the order they
    // were added; placed before it, this one would see every message.
    auto after = std::make_shared<ServicesSeen>();
    pipeline.addLast(after);
    std::vector<std::string> nonces;
    int onModules = 0;
    auto listener = context.on(NexplayChatMessageHandler::LOGIN_CHAT_CHALLENGE, [&](platform::Event& e) {
        // An absent nonce would be noted as an empty text, so the comparison below fails instead
        // of the access throwing.
        nonces.push_back(
            e.as<toolkit::NetworkMessageEvent>()->message<protocol::LoginChallengeMessage>().nonce.value_or(
                ""));
    });
    auto moduleListener =
        modules.on(NexplayChatMessageHandler::LOGIN_CHAT_CHALLENGE, [&](platform::Event&) { ++onModules; });
    using Type = protocol::NexplayMessage::Type;
    // Only the type is filled in. That is enough for the login error and the version message here,
    // while the challenge needs its record added, since the listener reads it.
    auto envelope = [](Type type) {
        protocol::NexplayMessage m;
        m.type = type;
        return m;
    };
    pipeline.sendDataUpstream(net::Message(envelope(Type::LOGIN_ERROR)));
    auto challenge = envelope(Type::LOGIN_CHALLENGE);
    challenge.loginChallenge = protocol::LoginChallengeMessage{std::string("n0nce")};
    pipeline.sendDataUpstream(net::Message(challenge));
    pipeline.sendDataUpstream(net::Message(envelope(Type::VERSION)));
    EXPECT_EQ(nonces, std::vector<std::string>{"n0nce"});
    EXPECT_EQ(onModules, 0) << "raised on the chat's context only";
    // One check covers both stopped messages: had the error or the challenge been passed on, its
    // type would stand before VERSION.
    EXPECT_EQ(after->seen, std::vector<Type>{Type::VERSION});
}

} // namespace
} // namespace brellum::test
