// The chat part in a root context: its connection over a scripted socket, channels, lines, commands
// and the answers that come back.

#include "client/chat/chat_fixture.h"
#include "protocol/lobby/lobby.h"

#include <gtest/gtest.h>

namespace brellum::test {
namespace {

using namespace client::chat;
using Type = ClientChannelType;
using ChatType = protocol::chat::ChatMessage::Type;
using LobbyType = protocol::BrellumMessage::Type;

// Nothing is checked before peerAccepts, because accepting is the step that sets both off: the
// "connected" line and the login. The token is changed after the root was built but before the
// connection is opened, so a login that used a value kept from construction would fail here.
TEST_F(ChatRoot, OpeningPostsTheLineThenSendsTheReferredLoginWithTheLatestToken) {
    root.injector.get<client::network::SlaverServerConnectionManager>()
        .getSlaveServerInformation("CHAT")
        .authenticationToken = "secret-token";
    chatPipeline().openConnection("chat", 2);
    std::vector<std::string> seenWhenWritten;
    chatSocket->peerAccepts();
    EXPECT_EQ(texts(), (std::vector<std::string>{"chat_connected_to_server"}));
    auto sent = sentToChat();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].type, ChatType::NEXPLAY_WRAPPER);
    // The chat protocol carries the login as a services message inside a wrapper message, so both
    // levels must be present before the token can be read. ASSERT stops the test here instead of
    // following an empty optional.
    const auto& login = sent[0].nexplayWrapper->content;
    ASSERT_TRUE(login && login->referredSlaveLogin);
    EXPECT_EQ(login->referredSlaveLogin->token, "secret-token");
}

// An ending is worded by whether the server had taken the login. Before an announcement, a close
// or a socket error reads as a connection error; after one, the same events read as a lost
// connection. A refused login also counts as a connection error.
TEST_F(ChatRoot, ClosingErrorsAndARefusedLoginEachSayWhatHappened) {
    openChat();
    chatSocket->peerCloses();
    EXPECT_EQ(texts().back(), "chat_error_connection_error") << "closed before the server took the login";

    openChat();
    // An announcement without a single channel is enough to count as signed in; it is the only
    // difference from the block above, and it changes the line from "connection_error" to
    // "connection_lost".
    announce({});
    chatSocket->peerCloses();
    EXPECT_EQ(texts().back(), "chat_error_connection_lost");

    openChat();
    chatSocket->handlers.ioError("reset by peer");
    EXPECT_EQ(texts().back(), "chat_error_connection_error");

    // A signed-in connection reset by the server: lost, said once, though the error and the close
    // both come.
    openChat();
    announce({});
    // The count is taken after the lines of opening, so it measures this ending alone. The I/O
    // error and the close that follows must add exactly one line between them.
    auto count = texts().size();
    chatSocket->handlers.ioError("reset by peer");
    chatSocket->peerCloses();
    ASSERT_EQ(texts().size(), count + 1);
    EXPECT_EQ(texts().back(), "chat_error_connection_lost");

    openChat();
    protocol::LoginErrorMessage refusal;
    refusal.errorType = protocol::LoginErrorMessage::ErrorType::INVALID_TOKEN;
    protocol::chat::NexplayWrapperMessage wrapper;
    // The refusal takes the same two levels as the login: the login error goes into a services
    // message, and that into the chat wrapper.
    wrapper.content = protocol::wrap<protocol::NexplayMessage>(refusal);
    const auto before = texts().size();
    chatSends(wrapper);
    // The scripted peer never closes here, so the client itself has to drop the connection when it
    // reads the refusal.
    EXPECT_FALSE(chatPipeline().connected());
    auto after = texts();
    ASSERT_EQ(after.size(), before + 1) << "one line, not a second one for the close that follows";
    EXPECT_EQ(after.back(), "chat_error_connection_error");
    // A line typed after the connection has gone is answered with a message, not silently dropped.
    type("hello");
    EXPECT_EQ(texts().back(), "chat_error_not_connected");
}

// The third argument of option tells whether the client joins the channel itself. With false the
// channel is registered as soon as it is announced; with true, as for the tournament here, it is
// only available. The match channel takes the active place even though two general channels were
// announced before it.
TEST_F(ChatRoot, AnAnnouncementRegistersServerChannelsAndTheMatchChannelWins) {
    openChat();
    announce({option(Type::GENERAL, "fr", false), option(Type::GENERAL, "en", false),
              option(Type::MATCH, {}, false), option(Type::TOURNAMENT, {}, true)});
    EXPECT_TRUE(model().getAvailableChannel(Type::GENERAL, std::string("fr"))->registered);
    EXPECT_FALSE(model().getAvailableChannel(Type::TOURNAMENT)->registered);
    // A channel's key is its type number, an underscore and its language, with "null" for no
    // language: the match channel is "3_null" and English general is "2_en".
    EXPECT_EQ(model().activeChannel()->key(), "3_null");
    const auto lines = texts();
    // Counted over all lines, since the opening has posted its own: an announcement of four
    // channels says only once that the match channel is there.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "chat_match_channel_available"), 1);
    EXPECT_TRUE(sentToChat().empty()) << "server-managed channels are joined by the server";

    // The match ends: its channel and lines stay, but writing moves to the own language's channel.
    protocol::chat::ChannelUnavailableNotificationMessage gone;
    gone.channels.push_back(ChatNetworkMessageFactory::identify(Type::MATCH, {}));
    chatSends(gone);
    EXPECT_EQ(texts().back(), "chat_match_channel_unavailable");
    ASSERT_TRUE(model().getAvailableChannel(Type::MATCH));
    // A closed match channel stays registered, so the registered flag alone doesn't tell whether a
    // channel can be written to. Code that offers or picks a channel has to go by
    // getActivableChannels, which leaves this one out.
    EXPECT_TRUE(model().getAvailableChannel(Type::MATCH)->registered);
    ASSERT_TRUE(model().activeChannel());
    // French was announced before English, so the choice follows the account's language and not
    // the order of announcement.
    EXPECT_EQ(model().activeChannel()->key(), "2_en");
    for (const auto& channel : model().getActivableChannels())
        EXPECT_NE(channel->key(), "3_null") << "the selector offers no closed channel";
    // A line without a prefix goes to the active channel, so this checks that the move to "2_en"
    // also decides where text is sent and not just what is shown as selected.
    type("gg");
    auto sent = sentToChat();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].sendMessageToChannelRequest->toChannel->channelType,
              protocol::chat::ChannelType::GENERAL);
    EXPECT_EQ(sent[0].sendMessageToChannelRequest->toChannel->lang, "en");

    // The next match's channel is open again and written to.
    announce({option(Type::MATCH, {}, false)});
    EXPECT_EQ(model().activeChannel()->key(), "3_null");
}

// General is announced here as joined by the client, so it is available but not registered and
// can't take over when the match closes. The active channel is then null, and a typed line must
// send nothing.
TEST_F(ChatRoot, AClosedMatchChannelLeavesNoChannelToWriteToWhenNoOtherIsJoined) {
    openChat();
    announce({option(Type::GENERAL, "en", true), option(Type::MATCH, {}, false)});
    protocol::chat::ChannelUnavailableNotificationMessage gone;
    gone.channels.push_back(ChatNetworkMessageFactory::identify(Type::MATCH, {}));
    chatSends(gone);
    EXPECT_EQ(model().activeChannel(), nullptr);
    type("anyone?");
    EXPECT_TRUE(sentToChat().empty());
    // Joining the general channel then makes it the one written to.
    model().registerToChannel(Type::GENERAL, std::string("en"));
    ASSERT_TRUE(model().activeChannel());
    EXPECT_EQ(model().activeChannel()->key(), "2_en");
}

// Ticking general doesn't join every general channel. Of de, en and fr, only fr (saved as "2_fr")
// and en (the account's language) are asked for; de is left alone. Unticking leaves the same two
// in the same order.
TEST_F(ChatRoot, TickingGeneralJoinsThePreferredAndOwnLanguageUntickingLeavesInOrder) {
    openChat();
    // The saved keys have to be in place before the tick, because they decide which channels it
    // joins.
    stored = std::vector<std::string>{"2_fr"};
    announce({option(Type::GENERAL, "de", true), option(Type::GENERAL, "en", true),
              option(Type::GENERAL, "fr", true)});
    ChannelEnableChangeEvent tick(ChatViewEvents::EVT_CHANNEL_REGISTER_CHANGE, Type::GENERAL, true);
    root.dispatcher.dispatchEvent(tick);
    std::vector<std::string> joined;
    // Each channel gets a join request of its own, so reading the first entry of every request
    // gives the full list in sending order.
    for (const auto& m : sentToChat()) {
        ASSERT_EQ(m.type, ChatType::JOIN_CHANNEL_REQUEST);
        joined.push_back(*m.joinChannelRequest->channel.at(0).lang);
    }
    EXPECT_EQ(joined, (std::vector<std::string>{"fr", "en"}))
        << "the saved channels first, in the map's order";
    // No answer from the server is played here, so the channels count as joined once the requests
    // are made. French was joined first and stays active when English follows.
    EXPECT_EQ(model().activeChannel()->key(), "2_fr");

    ChannelEnableChangeEvent untick(ChatViewEvents::EVT_CHANNEL_REGISTER_CHANGE, Type::GENERAL, false);
    root.dispatcher.dispatchEvent(untick);
    std::vector<std::string> left;
    for (const auto& m : sentToChat())
        left.push_back(*m.partChannelRequest->channel.at(0).lang);
    EXPECT_EQ(left, (std::vector<std::string>{"fr", "en"}));
    // Only the last two lines are compared, since the opening and the joining may have posted
    // others. The language is shown in capitals, while the request carries it in small letters.
    auto all = texts();
    EXPECT_EQ(std::vector<std::string>(all.end() - 2, all.end()),
              (std::vector<std::string>{"part_general_channel_notification(FR)",
                                        "part_general_channel_notification(EN)"}));

    // With the connection closed, ticking reports that there is no connection, yet the model still
    // marks the channel as registered.
    chatSocket->peerCloses();
    root.dispatcher.dispatchEvent(tick);
    EXPECT_EQ(texts().back(), "chat_error_not_connected");
    EXPECT_TRUE(model().getAvailableChannel(Type::GENERAL, std::string("en"))->registered);
}

// The limit of 3 given to each channel means 3000 ms between two lines, measured on the hand-moved
// clock "now". Channel lines are held to it, private lines are not.
TEST_F(ChatRoot, TypedLinesGoToTheirChannelWithinTheSendDelay) {
    openChat();
    announce({option(Type::GENERAL, "en", false, true, 3), option(Type::GENERAL, "fr", false, true, 3)});
    protocol::chat::ChannelOptionMessage match = option(Type::MATCH, {}, false);
    type("first");
    auto sent = sentToChat();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].sendMessageToChannelRequest->message, "first");
    EXPECT_EQ(sent[0].sendMessageToChannelRequest->toChannel->lang, "en");
    EXPECT_TRUE(texts().empty() || texts().back() != "Ana: first")
        << "the server relays the sender's own line";

    // At 2500 ms the line is refused, and the wait is shown as 0 although 500 ms remain. At
    // exactly 3000 ms the next line passes, so the bound is inclusive and the refused attempt
    // hasn't restarted the delay.
    now += 2500;
    type("too soon");
    EXPECT_TRUE(sentToChat().empty());
    EXPECT_EQ(texts().back(), "chat_error_waiting_delay_between_message(0)");
    now += 500;
    type("/g on time");
    EXPECT_EQ(sentToChat().at(0).sendMessageToChannelRequest->message, "on time");

    // Command words ignore case. One space ends the nickname and the rest is kept as typed: the
    // three spaces after "Bob" leave two at the start of the message.
    type("/W Bob   hi there");
    sent = sentToChat();
    ASSERT_EQ(sent.size(), 1u) << "private lines never wait";
    EXPECT_EQ(sent[0].sendMessageToClientRequest->toNickname, "Bob");
    EXPECT_EQ(sent[0].sendMessageToClientRequest->message, "  hi there");
    // A private line is added to the model on sending, with its recipient, unlike a channel line,
    // which appears only when the server relays it.
    EXPECT_EQ(model().messages().back()->targetClientName, "Bob");

    // The clock moves well past the delay, so none of these lines can be held back by it. They
    // send nothing because the name, the text or the channel is lacking.
    now += 5000;
    for (const char* nothing : {"/w", "/w Bob", "", "/m no match channel"})
        type(nothing);
    EXPECT_TRUE(sentToChat().empty());
}

// The chat is open but nothing has been announced, so there is no active channel. A line of blanks
// is dropped without a message, while real text gets an answer although it can't be sent.
TEST_F(ChatRoot, ALineTypedBeforeAnyChannelIsJoinedSaysSo) {
    openChat();
    const auto before = texts().size();
    type("   ");
    EXPECT_EQ(texts().size(), before) << "a blank line is no line";
    type("hello?");
    EXPECT_TRUE(sentToChat().empty());
    ASSERT_EQ(texts().size(), before + 1);
    EXPECT_EQ(texts().back(), "!chat_error_type_enum:2!");
}

// The list is compared whole, so it also proves what stays silent: the second channel line, the
// whisper from "bob", and "/ignore ana", which names the player in another case. The first line is
// shown although its channel was never announced.
TEST_F(ChatRoot, ReceivedLinesPassTheIgnoreList) {
    openChat();
    protocol::chat::ReceiveFromChannelMessage line;
    line.fromChannel = ChatNetworkMessageFactory::identify(Type::GENERAL, std::string("fr"));
    line.fromNickname = "Bob";
    line.message = "salut";
    chatSends(line);
    type("/ignore BOB");
    chatSends(line);
    protocol::chat::ReceiveFromClientMessage whisper;
    whisper.fromNickname = "bob";
    whisper.message = "psst";
    chatSends(whisper);
    type("/ignore ana");
    EXPECT_EQ(texts(),
              (std::vector<std::string>{"chat_connected_to_server", "Bob: salut", "chat_ignored_user(BOB)"}));
}

// The join command takes a language in either case: "DE" finds the channel announced as "de".
// English ends up joined and saved too, though neither command names it.
TEST_F(ChatRoot, LocalCommands) {
    openChat();
    announce({option(Type::GENERAL, "de", true), option(Type::GENERAL, "en", true)});
    type("/help extra words");
    type("/Foo bar");
    type("/join DE");
    type("/join xx");
    EXPECT_TRUE(model().getAvailableChannel(Type::GENERAL, std::string("de"))->registered);
    EXPECT_TRUE(model().getAvailableChannel(Type::GENERAL, std::string("en"))->registered);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->back(), "2_en");
    auto all = texts();
    // The range starts after the connection line and holds three entries: the two lines of help,
    // whose extra words are ignored, and the unknown command, shown in small letters and without
    // its parameter.
    EXPECT_EQ(std::vector<std::string>(all.begin() + 1, all.begin() + 4),
              (std::vector<std::string>{"first", "second", "chat_error_unknown_command(/foo)"}));
    type("/clear");
    EXPECT_TRUE(model().messages().empty());
    // The list was cleared just before, so the version line is its first entry.
    type("/version");
    EXPECT_EQ(texts().at(0), "Brellum Client : Unknown");
}

TEST_F(ChatRoot, RemoteCommandsSendTheirRequestsOrSayWhyNot) {
    account->administrator = true;
    // The default penalty and duration are only compared for rows with a nickname; rows expecting
    // nothing to go out leave the loop before those checks.
    struct Case {
        std::string line;
        std::optional<std::string> nickname; // of the moderation request, none when nothing goes out
        protocol::ModerationType penalty = protocol::ModerationType::KICK;
        std::int32_t duration = 0;
    };
    // A ban's duration must fit a signed 32-bit number: 2147483647 goes out, while 2147483648 and
    // the twenty-digit number are refused instead of wrapping. Extra blanks and leading zeros are
    // accepted, so " 007 " gives 7. A kick takes the whole rest as the nickname, blanks included.
    // An unban is a ban request with duration 0, and a long mute has its duration fixed at 2880.
    const std::vector<Case> cases{
        {"/ban Bob 60", "Bob", protocol::ModerationType::BAN, 60},
        {"/ban  Bob   007 ", "Bob", protocol::ModerationType::BAN, 7},
        {"/ban Bob 2147483647", "Bob", protocol::ModerationType::BAN, 2147483647},
        {"/ban Bob 2147483648", {}},
        {"/ban Bob 99999999999999999999", {}},
        {"/ban Bob", {}},
        {"/ban Bob sixty", {}},
        {"/kick Bob Smith", "Bob Smith", protocol::ModerationType::KICK, 0},
        {"/unban Bob", "Bob", protocol::ModerationType::BAN, 0},
        {"/longmute Bob", "Bob", protocol::ModerationType::MUTE, 2880},
        {"/whois", {}},
    };
    openLobby();
    openChat();
    for (const auto& c : cases) {
        // Drops what opening the lobby wrote, so that the size check below counts only the request
        // of this line.
        lobbySocket->written.clear();
        const auto before = texts().size();
        type(c.line);
        auto sent = sentToLobby();
        if (!c.nickname) {
            EXPECT_TRUE(sent.empty()) << c.line;
            ASSERT_EQ(texts().size(), before + 1) << c.line;
            // Cuts the command word at the first blank after the slash, or takes the whole line
            // when there is none: "/ban Bob sixty" gives "/ban" and "/whois" stays as it is. The
            // rfind with position 0 then tests that the answer begins with that word.
            const auto word = c.line.substr(
                0, c.line.find(' ', 1) == std::string::npos ? c.line.size() : c.line.find(' ', 1));
            EXPECT_EQ(texts().back().rfind(
                          "chat_error_malformed_command(" + trim(c.line).substr(0, word.size()), 0),
                      0u)
                << texts().back();
            continue;
        }
        ASSERT_EQ(sent.size(), 1u) << c.line;
        const auto& request = *sent[0].moderationRequest;
        EXPECT_EQ(request.nickname, c.nickname) << c.line;
        EXPECT_EQ(request.penalty, c.penalty) << c.line;
        EXPECT_EQ(request.duration, c.duration) << c.line;
    }
    // The blank between command and parameter stays even when there is no parameter, hence "/whois
    // )".
    EXPECT_EQ(texts().back(), "chat_error_malformed_command(/whois )");
    EXPECT_TRUE(sentToChat().empty()) << "an administrator's mute is not reported";

    type("/msgall Hello all");
    EXPECT_EQ(sentToLobby().at(0).msgAllRequest->message, "(All) Hello all");
}

// A moderator's mute makes two independent sends: the moderation request on the lobby connection
// and a report on the chat connection. Either can be lost without a line and without holding back
// the other.
TEST_F(ChatRoot, AModeratorsMuteIsReportedAndAClosedConnectionDropsItsRequestWithoutAWord) {
    account->moderator = true;
    type("/report Bob");
    type("/whois Bob");
    EXPECT_TRUE(texts().empty()) << "both connections are closed";
    openChat();
    const auto lines = texts().size();
    type("/shortmute Bob");
    EXPECT_EQ(texts().size(), lines) << "the lobby is closed";
    auto chat = sentToChat();
    ASSERT_EQ(chat.size(), 1u) << "the report still goes out on the open chat connection";
    EXPECT_EQ(chat[0].reportRequest->nickname, "Bob");
    EXPECT_FALSE(chat[0].reportRequest->reportResult);

    openLobby();
    type("/shortmute Bob");
    // The short mute has a fixed duration of 30, and an unmute is the same request with duration
    // 0. Only the former is reported on the chat connection.
    EXPECT_EQ(sentToLobby().at(0).moderationRequest->duration, 30);
    type("/unmute Bob");
    EXPECT_EQ(sentToLobby().at(0).moderationRequest->duration, 0);
    EXPECT_EQ(sentToChat().size(), 1u) << "one report for the mute, none for the unmute";
}

TEST_F(ChatRoot, AnswersBecomeLines) {
    using R = protocol::ModerationResultMessage;
    // Hands a record to the modules as the event a server answer would raise, so these cases need
    // no open lobby. The record is copied into a shared constant, and its type follows from the
    // argument.
    const auto raise = [&](platform::EventType<toolkit::NetworkMessageEvent> name, auto record) {
        using T = decltype(record);
        toolkit::NetworkMessageEvent event(name, std::make_shared<const T>(record), "record");
        root.dispatchToModules(event);
    };
    using L = client::network::LobbyMessageHandler;
    protocol::PingResultMessage ping;
    // The answer's timestamp is subtracted from the clock: 1250.7 ms have passed and are shown as
    // 1250, cut and not rounded to 1251.
    ping.timestamp = now - 1250.7;
    raise(L::PING_RESULT, ping);
    EXPECT_EQ(texts().back(), "ping_notification(1250)");

    struct Case {
        R::ResultType result;
        protocol::ModerationType penalty;
        std::optional<double> end;
        std::string line;
    };
    // For a successful ban, a missing end time means the ban was lifted, while an end time of 0
    // still means a ban. It is the presence of the value that decides, so the two must not be
    // merged. The refusal about a moderator keeps the word "mute" although it has no end time
    // either.
    for (const auto& c : std::vector<Case>{
             {R::ResultType::OK,
              protocol::ModerationType::BAN,
              {},
              "moderation_ok_notification(unban|Bob|moderation_end_date())"},
             {R::ResultType::OK, protocol::ModerationType::BAN, 0.0,
              "moderation_ok_notification(ban|Bob|moderation_end_date())"},
             {R::ResultType::USER_IS_MODERATOR,
              protocol::ModerationType::MUTE,
              {},
              "moderation_on_moderator_notification(mute)"},
             {R::ResultType::OK,
              protocol::ModerationType::KICK,
              {},
              "moderation_ok_notification(kick|Bob|moderation_end_date())"},
             {R::ResultType::USER_NOT_FOUND,
              protocol::ModerationType::KICK,
              {},
              "moderation_not_found_notification(Bob)"},
         }) {
        R result;
        result.resultType = c.result;
        result.penalty = c.penalty;
        result.nickname = "Bob";
        result.penaltyEndTime = c.end;
        raise(L::MODERATION_RESULT, result);
        EXPECT_EQ(texts().back(), c.line);
    }

    protocol::WhoisResultMessage whois;
    whois.resultType = protocol::WhoisResultMessage::ResultType::OK;
    whois.nickname = "Bob";
    // With both rights set, only the higher one is put in front of the line.
    whois.administrator = true;
    whois.moderator = true;
    raise(L::WHOIS_RESULT, whois);
    EXPECT_EQ(texts().back(), "[administrator] whois_ok_notification(Bob|-)");

    protocol::StatsResultMessage stats;
    stats.connectedClients = 4;
    stats.currentMatchs = 1;
    raise(L::STATS_RESULT, stats);
    // One answer gives two lines, so the last two are compared instead of just the last.
    auto all = texts();
    EXPECT_EQ(std::vector<std::string>(all.end() - 2, all.end()),
              (std::vector<std::string>{"players 4", "matches 1"}));

    openChat();
    protocol::chat::ClientIsMuteMessage mute;
    // This message comes over the chat connection, which is why the chat is opened first. An end
    // date of 0 is read as the mute being over.
    mute.endDate = 0;
    chatSends(mute);
    EXPECT_EQ(texts().back(), "unmuted_client_notification");
    // Only the length of the date is checked, 16 characters, and not its digits.
    EXPECT_EQ(dateText(0).size(), std::string("01/01/1970 00:00").size());
}

} // namespace
} // namespace brellum::test
