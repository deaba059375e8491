// Two chat clients against the stand-in's chat server over loopback: channels, accents, whispers, and
// the loss of the server.

#include "client/chat/chat_fixture.h"
#include "standin/client.h"
#include "support/application.h"

#include <gtest/gtest.h>

namespace brellum::test {
namespace {

using namespace client::chat;
using Type = ClientChannelType;

/// One client's root context with the chat part on real sockets.
struct ChatClient {
    // Declared before `root`, which is a reference into it.
    Lobby lobby;
    platform::Context& root = lobby.root;
    std::shared_ptr<client::account::AccountInformations> account =
        std::make_shared<client::account::AccountInformations>();

    // Translator, configuration and account are mapped before the chat part is installed. The
    // channel store loads nothing and drops what it is given, so no preference passes from one
    // client or run to another. With the system clock, the tests wait in real time.
    explicit ChatClient(const std::string& nickname) {
        root.injector.mapValue<client::i18n::ITranslator>(std::make_shared<EchoTranslator>());
        root.injector.mapValue<client::config::IBrellumConfig>(
            std::make_shared<client::config::IBrellumConfig>());
        account->nickname = nickname;
        account->setLang("en");
        root.injector.mapValue(account);
        root.install<ChatContextPart>(
            net::Connection::SocketFactory{}, ChatClock::system(),
            PreferredChannelsStore{[] { return std::nullopt; }, [](const auto&) {}});
    }
    IChatModel& model() { return root.injector.get<IChatModel>(); }
    net::ChannelPipeline& pipeline() { return root.injector.get<net::ChannelPipeline>("CHAT"); }
    // The token is stored under "CHAT" before the connection to loopback is opened, so that it is
    // in place when the client has to present it.
    void connect(const std::string& token, std::uint16_t port) {
        root.injector.get<client::network::SlaverServerConnectionManager>()
            .getSlaveServerInformation("CHAT")
            .authenticationToken = token;
        pipeline().openConnection("127.0.0.1", port);
    }
    // Dispatches the event that the panel raises on Enter, so the whole path below the view runs
    // without a view.
    void type(const std::string& text) {
        ChatTextEvent event(ChatViewEvents::EVT_TEXT_VALIDATED, text);
        root.dispatcher.dispatchEvent(event);
    }
    // Looks through the whole message list for an exact match, as "Ann: hello" for a line with an
    // author or the bare text for one without. A line need not be the newest to be found.
    bool has(const std::string& line) {
        for (const auto& m : model().messages())
            if ((m->authorName ? *m->authorName + ": " : std::string()) + m->text == line) return true;
        return false;
    }
};

/// Signs a new account in on the stand-in's lobby and gives the chat referral's token.
std::string signIn(standin_test::Client& lobby, const std::string& name) {
    // Each request waits for the server's message before it: challenge, login, nickname request,
    // nickname, referral. The referral must carry a token, as it is dereferenced without a check.
    lobby.expectGame<standin_test::wire::LoginChallengeMessage>();
    lobby.services(standin_test::wire::LoginRequestMessage{name, std::string(32, 'a')});
    lobby.expectGame<standin_test::wire::ChooseNicknameRequestMessage>();
    lobby.services(standin_test::wire::NicknameSelectionMessage{name});
    return *lobby.expectGame<standin_test::wire::LoginReferralMessage>().token;
}

TEST(ChatOverLoopback, TwoPlayersTalkWhisperAndOutliveTheServer) {
    auto& app = application();
    // Held by pointer so that the test can destroy the server halfway through, while both clients
    // live on.
    auto standin = std::make_unique<standin_test::Running>();
    standin_test::Client annLobby(standin->lobby()), benLobby(standin->lobby());
    ChatClient ann("Ann"), ben("Ben");
    ann.connect(signIn(annLobby, "Ann"), standin->chat());
    ben.connect(signIn(benLobby, "Ben"), standin->chat());
    // Builds the condition to wait on: the server has announced the English GENERAL channel to
    // this client. It is asserted, as the steps below need that channel.
    const auto announced = [](ChatClient& c) {
        return [&c] { return c.model().getAvailableChannel(Type::GENERAL, std::string("en")) != nullptr; };
    };
    ASSERT_TRUE(app.runUntil(announced(ann), 3000));
    ASSERT_TRUE(app.runUntil(announced(ben), 3000));
    EXPECT_TRUE(ann.has("chat_connected_to_server"));

    for (ChatClient* c : {&ann, &ben}) {
        // Registering GENERAL also makes it the active channel, so plain text goes there. The key
        // "2_en" joins the channel type and its language.
        ChannelEnableChangeEvent tick(ChatViewEvents::EVT_CHANNEL_REGISTER_CHANGE, Type::GENERAL, true);
        c->root.dispatcher.dispatchEvent(tick);
        ASSERT_EQ(c->model().activeChannel()->key(), "2_en");
    }
    ann.type("Grüße, ça va? ¿Qué tal?");
    EXPECT_TRUE(app.runUntil([&] { return ben.has("Ann: Grüße, ça va? ¿Qué tal?"); }, 3000));
    // The sender's line comes back from the server, so it is waited for like the other player's
    // copy. The whisper below is checked without waiting, because the sender's copy is added
    // locally.
    EXPECT_TRUE(app.runUntil([&] { return ann.has("Ann: Grüße, ça va? ¿Qué tal?"); }, 3000)) << "the echo";

    ann.type("/w Ben just between us");
    EXPECT_TRUE(ann.has("Ann: just between us")) << "the sender's own copy shows at once";
    EXPECT_TRUE(app.runUntil([&] { return ben.has("Ann: just between us"); }, 3000));
    EXPECT_EQ(ben.model().messages().back()->channelType, Type::PRIVATE);

    // Destroying the server ends both connections, and each client must report the loss by itself.
    standin.reset();
    EXPECT_TRUE(app.runUntil([&] { return ann.has("chat_error_connection_lost"); }, 3000));
    EXPECT_TRUE(app.runUntil([&] { return ben.has("chat_error_connection_lost"); }, 3000));
    // The refusal is made locally and is there at once, with no wait.
    ann.type("anyone?");
    EXPECT_TRUE(ann.has("chat_error_not_connected"));
    EXPECT_EQ(ann.model().activeChannel()->key(), "2_en") << "the channels stay after the loss";
}

TEST(ChatOverLoopback, AUsedTokenIsRefusedAndSaidSo) {
    auto& app = application();
    standin_test::Running standin;
    standin_test::Client lobby(standin.lobby());
    const std::string token = signIn(lobby, "Cid");
    ChatClient first("Cid"), second("Cid");
    first.connect(token, standin.chat());
    // Waiting until the first client has its channel makes sure the token is used up before the
    // second client presents it.
    ASSERT_TRUE(app.runUntil(
        [&] { return first.model().getAvailableChannel(Type::GENERAL, std::string("en")) != nullptr; },
        3000));
    second.connect(token, standin.chat());
    EXPECT_TRUE(app.runUntil([&] { return second.has("chat_error_connection_error"); }, 3000));
    // A refused client was never connected, so it reports a connection error and must not report a
    // loss as well.
    EXPECT_FALSE(second.has("chat_error_connection_lost"));
    second.type("hello");
    EXPECT_TRUE(second.has("chat_error_not_connected"));
}

} // namespace
} // namespace brellum::test
