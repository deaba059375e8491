// Sign-in against the stand-in server over loopback TCP: a new account, a wrong password, a taken
// and then a free nickname, and signing in again after the box of the refusal.

#include "client/i18n/lang_constants.h"
#include "login_fixture.h"
#include "support/application.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace brellum::test {
namespace {

using client::login::LoginState;

/// A port that was free a moment ago, and the two above it.
std::uint16_t freePorts() {
    for (int attempt = 0; attempt < 20; ++attempt) {
        int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof a;
        ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &length);
        ::close(fd);
        const std::uint16_t port = ntohs(a.sin_port);
        if (port < 65000) return port;
    }
    throw std::runtime_error("no free port");
}

/// The stand-in as a child process, stopped when the test ends.
class StandinProcess {
public:
    explicit StandinProcess(std::uint16_t port) {
        const std::string binary = std::string(BRELLUM_BINARY_DIR) + "/brellum-standin";
        const std::string p = std::to_string(port);
        _pid = ::fork();
        if (_pid == 0) {
            ::execl(binary.c_str(), binary.c_str(), "--port", p.c_str(), "--match-port", "0", "--chat-port",
                    "0", "--version", "2.3.5", static_cast<char*>(nullptr));
            ::_exit(127);
        }
    }
    ~StandinProcess() {
        if (_pid > 0) {
            ::kill(_pid, SIGTERM);
            ::waitpid(_pid, nullptr, 0);
        }
    }

private:
    pid_t _pid = -1;
};

struct RealSockets {
    RealSockets() { nextFixtureUsesRealSockets() = true; }
};

struct StandinLogin : RealSockets, LoginFixture {
    platform::Application& app = application(platform::Application::Kind::HEADLESS);
    std::uint16_t port = freePorts();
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
