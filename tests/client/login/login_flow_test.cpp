// Sign-in journeys against a scripted lobby: the form, a token, the nickname choice, the store.

#include "client/application/application_context.h"
#include "client/i18n/lang_constants.h"
#include "client/login/md5.h"
#include "login_fixture.h"
#include "toolkit/logging/logger.h"

namespace brellum::test {
namespace {

using client::login::LoginMethod;
using client::login::LoginState;
using client::login::NicknameSelectionEvent;
namespace L = client::i18n::LangConstants;
using NType = protocol::NexplayMessage::Type;
using toolkit::logging::LoggingConfiguration;

/// Keeps every log line, from DEBUG up.
struct LineSink : toolkit::logging::Target {
    std::vector<std::string> lines;
    void print(const toolkit::logging::LogLine& line) override {
        lines.push_back(line.loggerName + " " + line.text);
    }
};

protocol::LoginChallengeMessage challenge(std::string nonce) {
    protocol::LoginChallengeMessage c;
    c.nonce = std::move(nonce);
    return c;
}

protocol::VersionMessage version(std::uint32_t major, std::uint32_t minor, std::uint32_t revision,
                                 std::string quality) {
    protocol::VersionMessage v;
    v.major = major;
    v.minor = minor;
    v.revision = revision;
    v.quality = std::move(quality);
    return v;
}

// A file that cannot be opened reads as an empty string, so a search for text that must be absent
// means little unless something else is found in it first.
std::string fileText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(Md5, KnownDigests) {
    using client::login::md5Hex;
    EXPECT_EQ(md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(md5Hex("message digest"), "f96b697d7cb7938d525a2f31aaf161d0");
    // 80 bytes: the padding spills into a second block.
    EXPECT_EQ(md5Hex("12345678901234567890123456789012345678901234567890123456789012345678901234567890"),
              "57edf4a22be3c955ac49da2e2107b67a");
    EXPECT_EQ(md5Hex("\xc3\xa9t\xc3\xa9"), "deaf6a1e9612a4d8c221e68ee23d58d2");
}

TEST_F(LoginFixture, FormSignInAnswersTheChallengeThenChoosesANickname) {
    auto sink = std::make_shared<LineSink>();
    // Level ALL lets the sink see even debug lines, which the search for secrets below needs.
    LoggingConfiguration::reset(toolkit::logging::Level::ALL, {sink});
    startLogin();
    EXPECT_EQ(model().loginMethod(), LoginMethod::LOGIN_PASS);

    logIn("Ann", "s3cret-pass", true);
    EXPECT_EQ(socket->connects, 1);
    EXPECT_EQ(lobby.log, (Log{"box " + text(L::LOGIN_CONNECTION)}));
    socket->peerAccepts();
    EXPECT_TRUE(sent().empty()) << "in the form method the server speaks first";

    // The version matches the configured 2.3.5|a1. It draws no reply: the one message found below
    // is the answer to the challenge.
    receiveServices(version(2, 3, 5, "RELEASE"));
    receiveServices(challenge("n0nce"));
    auto answer = sent();
    ASSERT_EQ(answer.size(), 1u);
    EXPECT_EQ(answer[0].type, NType::LOGIN_REQUEST);
    EXPECT_EQ(answer[0].loginRequest->userName, "Ann");
    EXPECT_EQ(answer[0].loginRequest->secret, client::login::challengeAnswer("s3cret-pass", "n0nce"));
    EXPECT_EQ(model().state(), LoginState::AUTHENTICATION);
    // Answering uses the credentials up, which is why the next challenge has nothing to answer
    // with.
    EXPECT_FALSE(model().password());
    EXPECT_FALSE(model().account());

    // A second challenge finds no credentials: a warning and no answer.
    receiveServices(challenge("again"));
    EXPECT_TRUE(sent().empty());

    lobby.log.clear();
    receiveServices(protocol::ChooseNicknameRequestMessage{});
    EXPECT_EQ(model().state(), LoginState::NICKNAME_SELECTION);
    // The spaces are there to show that the name goes out as typed, without trimming.
    NicknameSelectionEvent choose(" Zed ");
    module->dispatcher.dispatchEvent(choose);
    auto nickname = sent();
    ASSERT_EQ(nickname.size(), 1u);
    EXPECT_EQ(nickname[0].nicknameSelection->nickname, " Zed ");
    protocol::NicknameSelectionErrorMessage refused;
    refused.type = 2;
    receiveServices(refused);
    EXPECT_EQ(model().state(), LoginState::NICKNAME_SELECTION_ERROR);
    EXPECT_EQ(model().stateMessage(), translator->getEnumTranslation(L::NICKNAMESELECTION_ERRORS_ENUM, 2));
    // The first hide comes with the request for a nickname, the box with the choice, and the
    // second hide with the refusal.
    EXPECT_EQ(lobby.log,
              (Log{"box hidden", "box " + text(L::NICKNAMESELECTION_NICKNAME_SENDING), "box hidden"}));

    // Neither the password, its digest nor the answer is in the store or in any log line.
    const std::string stored = fileText(store()->file());
    const std::string digest = client::login::md5Hex("s3cret-pass");
    // Finding the account proves that the file was read; with an empty string the searches for
    // secrets would pass for nothing.
    EXPECT_NE(stored.find("Ann"), std::string::npos);
    bool warned = false;
    for (const auto& secret : {std::string("s3cret-pass"), digest, answer[0].loginRequest->secret.value()}) {
        EXPECT_EQ(stored.find(secret), std::string::npos);
        for (const auto& line : sink->lines) {
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
            // The same pass picks up the warning that the second challenge must have caused, which
            // also shows that the sink was receiving lines.
            warned = warned || line.find("credentials are empty") != std::string::npos;
        }
    }
    EXPECT_TRUE(warned);
    // The two entries are the account and the storeCredentials flag.
    EXPECT_EQ(store()->data.size(), 2u);
    // The logging set-up is shared by the whole process, so it is put back for the tests that
    // follow.
    LoggingConfiguration::useDefaults();
}

TEST_F(LoginFixture, TheStoreKeepsOnlyTheRememberedAccount) {
    startLogin();
    logIn("Ann", "pw", true);
    EXPECT_EQ(*store()->get<std::string>("account"), "Ann");
    EXPECT_TRUE(*store()->get<bool>("storeCredentials"));
    // Entering the form in the password method fills it from the store: Ann and the remember flag
    // come back, the password does not, as it was not stored.
    model().setState(LoginState::FORM, "");
    EXPECT_EQ(model().account(), std::optional<std::string>("Ann"));
    EXPECT_TRUE(model().storeCredentials());
    EXPECT_FALSE(model().password()) << "entering the form drops whatever was typed";

    // Signing in without remembering also removes what an earlier sign-in saved: Ann's entries go
    // and Bob's are not written.
    logIn("Bob", "pw", false);
    EXPECT_TRUE(store()->data.empty());
    model().setState(LoginState::FORM, "");
    EXPECT_FALSE(model().account());
    EXPECT_FALSE(model().storeCredentials());
}

TEST_F(LoginFixture, AStoreThatCannotBeWrittenIsLoggedAndSignInGoesOn) {
    auto sink = std::make_shared<LineSink>();
    // With WARN as the lowest level, the count of one line below means that the failed save is
    // reported once and that start-up over the same unusable store reports nothing.
    LoggingConfiguration::reset(toolkit::logging::Level::WARN, {sink});
    // A plain file where the store's folder should be: no store can be written under it.
    std::filesystem::create_directories(storeFolder);
    const auto blocked = storeFolder / "blocked";
    std::ofstream(blocked) << "x";
    platform::LocalStore::setDirectory(blocked.string());
    startLogin();
    logIn("Ann", "pw", true);
    EXPECT_EQ(socket->connects, 1);
    EXPECT_EQ(model().state(), LoginState::CONNECTION);
    ASSERT_EQ(sink->lines.size(), 1u);
    EXPECT_NE(sink->lines[0].find("cannot be saved"), std::string::npos);
    LoggingConfiguration::useDefaults();
}

TEST_F(LoginFixture, ATokenFromTheSigningGameConnectsAtOnceAndSendsItsCrossGameLogin) {
    startLogin({{"nickname", "Zed"}, {"token", "t0k3n"}, {"game", "1"}});
    EXPECT_EQ(model().loginMethod(), LoginMethod::LOGIN_TOKEN);
    // The nickname from the start-up values is saved as the account, while the token must not
    // reach the file.
    EXPECT_EQ(*store()->get<std::string>("account"), "Zed");
    EXPECT_EQ(fileText(store()->file()).find("t0k3n"), std::string::npos);

    platform::Event autoConnect(client::shell::AUTO_CONNECT);
    lobby.root.dispatchToModules(autoConnect);
    EXPECT_EQ(socket->connects, 1);
    EXPECT_EQ(lobby.log, (Log{"box " + text(L::LOGIN_CONNECTION)}));
    socket->peerAccepts();
    auto login = sent();
    // In the token method the client speaks first: its login goes out as soon as the connection is
    // accepted, with no server message before it.
    ASSERT_EQ(login.size(), 1u);
    EXPECT_EQ(login[0].type, NType::CROSS_GAME_LOGIN);
    EXPECT_EQ(login[0].crossGameLogin->nickname, "Zed");
    EXPECT_EQ(login[0].crossGameLogin->token, "t0k3n");
    EXPECT_EQ(login[0].crossGameLogin->gameId, 1);

    receiveServices(challenge("n"));
    EXPECT_TRUE(sent().empty()) << "a token login ignores the challenge";
    EXPECT_EQ(model().state(), LoginState::CONNECTION);
    // Entering the form in the token method keeps the start-up values.
    model().setState(LoginState::FORM, "");
    EXPECT_EQ(model().password(), std::optional<std::string>("t0k3n"));
}

TEST_F(LoginFixture, StartUpParametersChooseTheMethod) {
    // The method depends on which parameters are present and whether the game begins with a
    // number: an empty nickname and token still count, and "1x" behaves as 1. Without a token, or
    // with the game "abc", the form is used. Connecting at once needs game 1 as well, so game 8
    // gets the token method but does not connect.
    const struct {
        std::map<std::string, std::string> params;
        std::int32_t method;
        bool connectsAtOnce;
    } cases[] = {
        {{{"nickname", "Zed"}, {"token", "t"}, {"game", "8"}}, LoginMethod::LOGIN_TOKEN, false},
        {{{"nickname", ""}, {"token", ""}, {"game", "1x"}}, LoginMethod::LOGIN_TOKEN, true},
        {{{"nickname", "Zed"}, {"game", "1"}}, LoginMethod::LOGIN_PASS, false},
        {{{"nickname", "Zed"}, {"token", "t"}, {"game", "abc"}}, LoginMethod::LOGIN_PASS, false},
        {{}, LoginMethod::LOGIN_PASS, false},
    };
    for (const auto& c : cases) {
        if (module) module->dispose();
        // The socket's count runs on through the cases, so each one is judged by whether it grew.
        const int before = socket ? socket->connects : 0;
        startLogin(c.params);
        EXPECT_EQ(model().loginMethod(), c.method);
        platform::Event autoConnect(client::shell::AUTO_CONNECT);
        lobby.root.dispatchToModules(autoConnect);
        EXPECT_EQ((socket ? socket->connects : 0) > before, c.connectsAtOnce);
        // Closing lets the next case start unconnected, so that a new connect is counted.
        lobby.pipeline().closeConnection();
    }
}

TEST_F(LoginFixture, AccountInformationFillsTheAccountTheChatReads) {
    startLogin();
    auto& chat = lobby.root.injector.get<client::chat::IChatModel>();
    chat.addMessage(
        lobby.root.injector.get<client::chat::ChatMessageFactory>().createInfoMessage("old line"));
    protocol::AccountInformationMessage info;
    info.nickname = "Zed";
    info.lang = "DE";
    info.moderator = true;
    receive(protocol::wrap<protocol::BrellumMessage>(info));
    auto& account = lobby.root.injector.get<client::login::AccountInformations>();
    EXPECT_EQ(account.nickname, "Zed");
    EXPECT_EQ(account.lang(), "de");
    EXPECT_TRUE(account.moderator);
    EXPECT_FALSE(account.administrator);
    // Both names lead to one object, so the chat sees what the login writes.
    EXPECT_EQ(&account, &lobby.root.injector.get<client::account::AccountInformations>()) << "one account";
    // The old line is gone and the welcome is the only message left.
    ASSERT_EQ(chat.messages().size(), 1u) << "the chat starts afresh";
    EXPECT_EQ(chat.messages().back()->text, "Welcome to the village, Zed!") << "the welcome names the player";
    account.setLang("it");
    // A language code outside the accepted ones becomes en, while no code at all becomes fr; "DE"
    // above was accepted and lowercased.
    EXPECT_EQ(account.lang(), "en");
    account.setLang(std::nullopt);
    EXPECT_EQ(account.lang(), "fr");
}

} // namespace
} // namespace brellum::test
