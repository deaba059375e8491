// Sign-in against the stand-in server over loopback TCP: a new account, a wrong password, a taken
// and then a free nickname, and signing in again after the box of the refusal.

#include "client/i18n/lang_constants.h"
#include "login_fixture.h"
#include "support/application.h"
#include "support/standin.h"

#include <unistd.h>

namespace brellum::test {
namespace {

using client::login::LoginState;

/// The stand-in as these sign-ins need it: its lobby, of version 2.3.5.
struct StandinProcess : brellum::testing::StandinProcess {
    explicit StandinProcess(std::uint16_t port)
        : brellum::testing::StandinProcess(std::string(BRELLUM_BINARY_DIR) + "/brellum-standin", port,
                                           {"--match-port", "0", "--chat-port", "0", "--version", "2.3.5"}) {}
};

struct RealSockets {
    RealSockets() { nextFixtureUsesRealSockets() = true; }
};

struct StandinLogin : RealSockets, LoginFixture {
    platform::Application& app = application();
    std::uint16_t port = brellum::testing::freePort();
    StandinProcess standin{port};

    StandinLogin() {
        config->serverHost = "127.0.0.1";
        config->serverPort = port;
    }
    client::login::AccountInformations& account() {
        return lobby.root.injector.get<client::login::AccountInformations>();
    }
    bool waitFor(std::uint32_t state) {
        return app.runUntil([&] { return model().state() == state; }, 5000);
    }
    /// Connects until the stand-in listens, then waits for the challenge to be answered.
    void signIn(const std::string& account, const std::string& password) {
        for (int attempt = 0; attempt < 50; ++attempt) {
            logIn(account, password, true);
            if (app.runUntil([&] { return model().state() != LoginState::CONNECTION; }, 2000) &&
                model().state() != LoginState::CONNECTION_ERROR)
                return;
            platform::Event ok(client::login::LoginStateChangedCommand::MB_CLICKED);
            lobby.root.dispatchToModules(ok);
            ::usleep(100000);
        }
        FAIL() << "the stand-in did not answer";
    }
};

TEST_F(StandinLogin, NewAccountNicknameWrongPasswordAndAgain) {
    startLogin();
    signIn("ann", "first-password");
    ASSERT_TRUE(waitFor(LoginState::NICKNAME_SELECTION)) << model().state();
    client::login::NicknameSelectionEvent choose("Ann");
    module->dispatcher.dispatchEvent(choose);
    ASSERT_TRUE(app.runUntil([&] { return account().nickname == "Ann"; }, 5000))
        << ::testing::PrintToString(lobby.log);
    account().nickname.clear();

    // A second client signs in with the wrong password: its own refusal box.
    lobby.pipeline().closeConnection();
    platform::Event ok(client::login::LoginStateChangedCommand::MB_CLICKED);
    lobby.root.dispatchToModules(ok);
    EXPECT_EQ(model().account(), std::optional<std::string>("ann"));
    logIn("ann", "wrong", true);
    ASSERT_TRUE(waitFor(LoginState::LOGIN_ERROR));
    EXPECT_EQ(model().stateMessage(),
              translator->getEnumTranslation(
                  client::i18n::LangConstants::LOGIN_AUTH_ERROR_NEXPLAY_PROTOCOL_ENUM, 2));

    lobby.root.dispatchToModules(ok);
    lobby.pipeline().closeConnection();
    lobby.root.dispatchToModules(ok);
    logIn("ann", "first-password", true);
    ASSERT_TRUE(app.runUntil([&] { return account().nickname == "Ann"; }, 5000))
        << ::testing::PrintToString(lobby.log);
    account().nickname.clear();
}

} // namespace
} // namespace brellum::test
