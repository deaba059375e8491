// A lobby that stops answering after the sign-in (the stand-in held with SIGSTOP) while a screen
// waits for its answer: the player is back at the login screen within the answer limit and a
// second, told that the connection was lost, and the answer that comes once the lobby goes on
// changes nothing.

#include "whole_client.h"

#include "client/brellumercustomisation/brellumer_customisation_module.h"
#include "client/clubcustomisation/club_customisation_module.h"
#include "client/clubselection/club_selection_view.h"
#include "client/i18n/lang_constants.h"
#include "client/matchmaking/ladder_view.h"
#include "client/matchmaking/matchmaking_events.h"
#include "client/matchmaking/matchmaking_module.h"
#include "client/matchmaking/matchmaking_views.h"
#include "client/matchmaking/tournament_view.h"
#include "client/shell/overlays/help_window.h"
#include "client/tutorial/model/tutorial_model.h"
#include "client/tutorial/module/tutorial_module.h"
#include "client/tutorial/view/tutorial_view.h"
#include "support/standin.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <signal.h>

namespace brellum::test {
namespace {

using client::login::LoginState;
using client::shell::BrellumViews;
namespace L = client::i18n::LangConstants;

struct StoppedLobbyJourney : ::testing::Test {
    std::uint16_t port = brellum::testing::freePort();
    brellum::testing::StandinProcess standin{
        STANDIN, port, {"--match-port", "0", "--chat-port", "0", "--version", "0.1.0"}};
    WholeClient client{brellum::testing::tempDir() + "/stopped-lobby-journey"};
    bool stopped = false;

    ~StoppedLobbyJourney() override { goOn(); }
    void stop() {
        ASSERT_EQ(::kill(standin.pid(), SIGSTOP), 0);
        stopped = true;
    }
    void goOn() {
        if (std::exchange(stopped, false)) ::kill(standin.pid(), SIGCONT);
    }
    std::string text(const char* key) { return client.root().get<client::i18n::ITranslator>().getText(key); }
    client::matchmaking::WelcomeView* home() {
        client::matchmaking::WelcomeView* welcome = nullptr;
        client.waitFor([&] {
            welcome = client.find<client::matchmaking::WelcomeView>();
            return client.screens().currentViewType() == BrellumViews::MATCHMAKING && welcome &&
                   welcome->stage() && !client.box().visible;
        });
        return welcome;
    }
    /// The login screen with the lost-connection box, between the answer limit and a second more
    /// after the request that was `asked` on the client's clock.
    void expectLostWithinTheLimit(std::int64_t asked) {
        ASSERT_TRUE(client.waitFor(
            [&] {
                return client.screens().currentViewType() == BrellumViews::LOGIN &&
                       client.boxText() == text(L::LOGIN_CONNECTION_LOST);
            },
            25000, 50))
            << client.boxText() << client.log->tail();
        const auto waited = client.clock.now() - asked;
        EXPECT_GE(waited, 20000) << "the limit of the setting";
        EXPECT_LE(waited, 21000) << "within the limit and a second";
    }
    /// A view of type T on show with no box over it.
    template <class T> T* shown() {
        T* view = nullptr;
        client.waitFor([&] {
            view = client.find<T>();
            return view && view->stage() && !client.box().visible;
        });
        return view;
    }
};

TEST_F(StoppedLobbyJourney, EachWaitingScreenLeadsBackToTheLoginScreenWithinTheLimit) {
    using namespace client::matchmaking;
    using client::brellumercustomisation::BrellumerEditorView;
    using client::clubcustomisation::ClubEditorView;
    using client::clubselection::ClubSelectionView;
    // Each case brings the player to the screen, stops the lobby and asks for what it then waits for.
    struct Case {
        const char* name;
        int club; // 0: the new account stays on the club selection screen
        std::function<void(StoppedLobbyJourney&)> ask;
    };
    const Case cases[] = {
        {"club selection's OK", 0,
         [](auto& t) {
             auto* view = t.template shown<ClubSelectionView>();
             ASSERT_TRUE(view);
             t.client.click(*view->skin()->next);
             t.client.typeInto(*view->skin()->teamName, "Les Muets");
             t.stop();
             t.client.click(*view->skin()->validateButton);
         }},
        {"opening the club editor", 1,
         [](auto& t) {
             t.stop();
             t.client.click(*t.home()->panel()->premiumServicesList()->teamButtons()[2]);
         }},
        {"the club editor's OK", 1,
         [](auto& t) {
             t.client.click(*t.home()->panel()->premiumServicesList()->teamButtons()[2]);
             auto* editor = t.template shown<ClubEditorView>();
             ASSERT_TRUE(editor);
             t.client.typeInto(*editor->skin()->teamName, "Les Taiseux");
             t.client.click(*editor->skin()->validateButton);
             ASSERT_TRUE(t.client.box().visible);
             t.stop();
             t.client.click(*t.client.box().firstButton()); // yes
         }},
        {"the character editor's OK", 1,
         [](auto& t) {
             auto& line = *t.home()->panel()->premiumServicesList()->brellumersList()->getLine(3);
             t.client.click(*line.appearanceCustomisationButton());
             auto* editor = t.template shown<BrellumerEditorView>();
             ASSERT_TRUE(editor);
             t.client.typeInto(*editor->skin()->brellumerName, "Mutine");
             t.client.click(*editor->skin()->validateButton);
             ASSERT_TRUE(t.client.box().visible);
             t.stop();
             t.client.click(*t.client.box().firstButton());
         }},
        {"the ladder", 1,
         [](auto& t) {
             t.stop();
             t.client.click(*t.home()->panel()->ladderButton());
         }},
        {"the ladder's search", 1,
         [](auto& t) {
             t.client.click(*t.home()->panel()->ladderButton());
             auto* ladder = t.template shown<LadderView>();
             ASSERT_TRUE(ladder);
             t.client.typeInto(*ladder->panel()->searchPlayerName, "Someone");
             t.stop();
             t.client.pressEnter();
         }},
        {"a tournament's full leaderboard", 1,
         [](auto& t) {
             t.client.click(*t.home()->panel()->tournamentButton());
             auto* view = t.template shown<TournamentView>();
             ASSERT_TRUE(view);
             auto& help = t.client.root().template get<client::shell::overlays::HelpWindowView>();
             if (help.visible) t.client.click(*help.window()->closeButton());
             auto& button = *view->miniLadder()->fullLadderButton();
             ASSERT_TRUE(t.client.waitFor([&] { return button.visible && button.stage(); }));
             t.stop();
             t.client.click(button);
         }},
        {"a spectate request", 1,
         [](auto& t) {
             t.home();
             t.stop();
             auto spectate = MatchSpectateEvent::withNickname("Nobody");
             t.client.root().template get<platform::ModuleDispatcher>().dispatchEvent(spectate);
         }},
    };
    // One account: the club that its first case asked for is made once the lobby goes on.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        client.signIn(port, "mute", "Mute", c.club);
        c.ask(*this);
        ASSERT_TRUE(stopped);
        const auto asked = client.clock.now();
        ASSERT_TRUE(client.box().visible) << "a waiting box";
        EXPECT_EQ(client.box().firstButton()->visible, false) << client.boxText();
        ASSERT_NO_FATAL_FAILURE(expectLostWithinTheLimit(asked));

        // The lobby goes on and answers: the player stays where the box said.
        goOn();
        client.pass(1500);
        EXPECT_EQ(client.screens().currentViewType(), BrellumViews::LOGIN);
        EXPECT_EQ(client.boxText(), text(L::LOGIN_CONNECTION_LOST));
        client.click(*client.box().firstButton());
        EXPECT_EQ(client.login().state(), LoginState::FORM);
    }
    EXPECT_TRUE(client.log->faults.empty()) << client.log->tail();
}

// A new account's nickname waits for the lobby's answer within the same limit.
TEST_F(StoppedLobbyJourney, ANicknameSentToAStoppedLobbyLeadsBackToTheLoginScreenWithinTheLimit) {
    auto& config = client.root().get<client::config::IBrellumConfig>();
    config.serverHost = "127.0.0.1";
    config.serverPort = port;
    auto* view = client.find<client::login::LoginView>();
    ASSERT_TRUE(view);
    auto& form = *view->skin()->userPassPanel;
    client.typeInto(*form.loginInputField, "newcomer");
    client.typeInto(*form.passwordInputField, "secret-newcomer");
    client.click(*view->skin()->loginButton);
    ASSERT_TRUE(client.waitFor([&] { return client.login().state() == LoginState::NICKNAME_SELECTION; }));
    auto& prompt = *view->nicknameView()->skin();
    client.typeInto(*prompt.pseudoField, "Newcomer");
    stop();
    client.click(*prompt.confirmButton);
    const auto asked = client.clock.now();
    ASSERT_NO_FATAL_FAILURE(expectLostWithinTheLimit(asked));
    goOn();
    EXPECT_TRUE(client.log->faults.empty()) << client.log->tail();
}

// The tutorial needs no server: a lobby lost during the lesson lets it go on, and the player hears
// of it on leaving, on the login screen.
TEST_F(StoppedLobbyJourney, ALobbyLostDuringTheTutorialIsToldWhenThePlayerLeavesIt) {
    client.signIn(port, "pupil", "Pupil", 1);
    auto* welcome = home();
    ASSERT_TRUE(welcome);
    client.click(*welcome->panel()->standardTutoButton());
    const auto lesson = [&]() -> client::tutorial::TutorialModule* {
        if (client.screens().currentViewType() != BrellumViews::TUTORIAL) return nullptr;
        auto* module = client.find<client::tutorial::TutorialModule>();
        return module && module->context() &&
                       module->context()->injector.get<client::tutorial::TutorialModel>().currentIndex()
                   ? module
                   : nullptr;
    };
    ASSERT_TRUE(client.waitFor([&] { return lesson() != nullptr; }, 60000)) << client.log->tail();
    ASSERT_EQ(::kill(standin.pid(), SIGKILL), 0);
    client.pass(2000);
    ASSERT_TRUE(lesson()) << "the lesson goes on";
    EXPECT_FALSE(client.box().visible) << client.boxText();
    auto& speech = lesson()->context()->injector.get<client::tutorial::TutorialView>().speech();
    client.click(*speech.closeButton());
    ASSERT_TRUE(client.waitFor([&] {
        return client.screens().currentViewType() == BrellumViews::LOGIN &&
               client.boxText() == text(L::LOGIN_CONNECTION_LOST);
    })) << client.boxText()
        << client.log->tail();
    client.click(*client.box().firstButton());
    EXPECT_EQ(client.login().state(), LoginState::FORM);
    EXPECT_TRUE(client.log->faults.empty()) << client.log->tail();
}

} // namespace
} // namespace brellum::test
