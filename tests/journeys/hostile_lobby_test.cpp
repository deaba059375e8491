// The whole client on the stand-in through relays that lie on the lobby and chat connections: seeded
// wrong contents, texts included, in the records of the sign-in, the home screen and the chat. No
// case may crash, raise a sanitizer report or keep the loop from returning, every frame that does
// not read is a logged refusal, and once the lobby connection closes the player is back on the
// login form.
//
// BRELLUM_HOSTILE_LOBBY_CASES (default 12) and BRELLUM_HOSTILE_SEED (default 1) choose the seeds.

#include "hostile_server.h"
#include "platform/memory.h"
#include "whole_client.h"

#include "client/chat/chat_context_part.h"
#include "client/i18n/lang_constants.h"
#include "support/standin.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace brellum::test {
namespace {

using client::login::LoginState;
using hostile::LyingRelay;
using hostile::Road;

constexpr int STEP_MS = 50;
constexpr int SIGNED_IN_MS = 20000; // of the client's clock: the sign-in, the home screen and the chat
constexpr int BACK_MS = 20000;      // for the login form once the lobby connection is closed

std::uint64_t fromEnvironment(const char* name, std::uint64_t fallback) {
    const char* value = std::getenv(name);
    return value ? std::strtoull(value, nullptr, 10) : fallback;
}

struct HostileLobby : ::testing::Test {
    std::uint16_t port = brellum::testing::freePort();
    std::uint16_t chatPort = brellum::testing::freePort();
    brellum::testing::StandinProcess standin{
        STANDIN, port, {"--version", "0.1.0", "--match-port", "0", "--chat-port", std::to_string(chatPort)}};
    std::unique_ptr<WholeClient> client;
    std::unique_ptr<LyingRelay> lobby, chat;

    void SetUp() override {
        // Each case opens the screens afresh: their art is read once for the whole run.
        platform::keepArtLibrariesRead();
        ASSERT_TRUE(brellum::testing::waitListening(port));
        ASSERT_TRUE(brellum::testing::waitListening(chatPort));
        lobby = std::make_unique<LyingRelay>(Road::LOBBY, port);
        chat = std::make_unique<LyingRelay>(Road::CHAT, chatPort);
        lobby->chatPort = chat->port();
        newClient();
    }
    void step() {
        lobby->poll();
        chat->poll();
        client->step(STEP_MS);
    }
    /// Steps for `ms` of the client's clock, or until `done`.
    bool stepUntil(const std::function<bool()>& done, int ms) {
        for (int spent = 0; spent < ms; spent += STEP_MS) {
            if (done()) return true;
            step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1)); // the stand-in's time
        }
        return done();
    }
    bool onTheForm() const {
        return client->find<client::login::LoginView>() && client->login().state() == LoginState::FORM &&
               !client->box().visible;
    }
    /// Signs in through the relays with the form, as far as the lies let it go.
    void signIn() {
        auto& config = client->root().get<client::config::IBrellumConfig>();
        config.serverHost = "127.0.0.1";
        config.serverPort = lobby->port();
        auto& view = *client->find<client::login::LoginView>();
        client->typeInto(*view.skin()->userPassPanel->loginInputField, "liar");
        client->typeInto(*view.skin()->userPassPanel->passwordInputField, "secret-liar");
        client->click(*view.skin()->loginButton);
    }
    int refusals = 0, caseStart = 0; // lines on "UNCAUGHT_ERROR", each a refused message
    int uncaught() const { return client->log->count(client::shell::BrellumLoggers::UNCAUGHT_ERROR); }
    bool connected(const char* name) const {
        return client->root().has<net::ChannelPipeline>(name) &&
               client->root().get<net::ChannelPipeline>(name).connected();
    }
    /// Lines since the `from`-th fault that tell a frame that does not read.
    std::size_t unreadableLogged(std::size_t from) const {
        const auto& faults = client->log->faults;
        const std::string prefix = std::string(client::shell::BrellumLoggers::UNCAUGHT_ERROR) + ": ";
        return static_cast<std::size_t>(
            std::count_if(faults.begin() + static_cast<std::ptrdiff_t>(from), faults.end(), [&](auto& line) {
                return line == prefix + "End of data." || line == prefix + "Bad data format." ||
                       line == prefix + "Malformed data.";
            }));
    }
    /// The copies cut short that the client has surely read, once the connections that they came on
    /// stay open while the relays empty their buffers; the fault, if fewer were logged.
    std::optional<std::string> eachUnreadableLogged(std::size_t faultsFrom) {
        const char* chatServer = client::chat::ChatContextPart::CHAT_SERVER;
        const bool lobbyOpen = connected("LOBBY"), chatOpen = connected(chatServer);
        const std::size_t fromLobby = lobby->unreadable, fromChat = chat->unreadable;
        stepUntil([] { return false; }, 500);
        // A connection closed on the way may leave frames unread: those are not owed.
        const std::size_t owed = (lobbyOpen && connected("LOBBY") ? fromLobby : 0) +
                                 (chatOpen && connected(chatServer) ? fromChat : 0);
        unreadableOwed += owed;
        const std::size_t logged = unreadableLogged(faultsFrom);
        if (logged >= owed) return std::nullopt;
        return std::to_string(owed) + " frames that do not read came in, and " + std::to_string(logged) +
               " refusals were logged";
    }
    std::size_t unreadableOwed = 0;
    void newClient() {
        client.reset();
        client = std::make_unique<WholeClient>(brellum::testing::tempDir() + "/hostile-lobby-stores");
        client->withoutScene();
    }
    /// Closes the lobby connection and clicks every box away; the fault, if the form never comes.
    /// A version the client refuses asks for a reload, which starts the client afresh.
    std::optional<std::string> backToTheForm() {
        const std::string reload = client->root().get<client::i18n::ITranslator>().getText(
            client::i18n::LangConstants::LOGIN_AUTH_ERROR_NEXPLAY_VERSION_MISMATCH);
        bool reloaded = false;
        client->app.scheduler().enter(
            [&] { client->root().get<net::ChannelPipeline>("LOBBY").closeConnection(); });
        const bool back = stepUntil(
            [&] {
                if (client->box().visible && client->boxText() == reload) reloaded = true;
                if (client->box().visible && client->box().firstButton())
                    client->click(*client->box().firstButton());
                return onTheForm();
            },
            BACK_MS);
        refusals += uncaught() - caseStart;
        if (reloaded) newClient();
        if (back || reloaded) return std::nullopt;
        return "not back on the login form: state " + std::to_string(client->login().state()) + ", box \"" +
               client->boxText().substr(0, 200) + "\"";
    }
};

TEST_F(HostileLobby, SeededLiesOnTheLobbyAndChatLeaveThePlayerAWayBackToTheForm) {
    // The account and its club, straight on the stand-in: the cases sign in to the home screen.
    client->signIn(port, "liar", "Liar", 2);
    caseStart = uncaught();
    ASSERT_EQ(backToTheForm(), std::nullopt);

    const std::uint64_t first = fromEnvironment("BRELLUM_HOSTILE_SEED", 1);
    const std::uint64_t cases = fromEnvironment("BRELLUM_HOSTILE_LOBBY_CASES", 12);
    const auto began = std::chrono::steady_clock::now();
    std::size_t frames = 0, lies = 0, faults = 0;
    for (std::uint64_t seed = first; seed < first + cases; ++seed) {
        lobby->lie(seed, 3);
        chat->lie(seed * 7919, 3);
        caseStart = uncaught();
        const std::size_t faultsFrom = client->log->faults.size();
        signIn();
        stepUntil([] { return false; }, SIGNED_IN_MS);
        auto fault = eachUnreadableLogged(faultsFrom);
        if (!fault) fault = backToTheForm();
        frames += lobby->frames + chat->frames;
        lies += lobby->what.size() + chat->what.size();
        if (fault) {
            ++faults;
            std::string what;
            for (const auto* relay : {lobby.get(), chat.get()})
                for (const auto& w : relay->what)
                    what += "\n  " + std::string(relay == lobby.get() ? "lobby " : "chat ") + w;
            ADD_FAILURE() << "case " << seed << ": " << *fault << what << "\n" << client->log->tail();
            break;
        }
    }
    const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::printf("hostile lobby and chat: %llu cases from seed %llu, %zu frames, %zu changes, %d logged "
                "refusals (%zu for frames that do not read, checked case by case), %zu faults, %.1f s\n",
                static_cast<unsigned long long>(cases), static_cast<unsigned long long>(first), frames, lies,
                refusals, unreadableOwed, faults, seconds);
    EXPECT_GT(lies, cases) << "the relays lied";
    if (cases >= 12) {
        EXPECT_GT(unreadableOwed, 0u) << "frames that do not read reached the client";
    }
}

} // namespace
} // namespace brellum::test
