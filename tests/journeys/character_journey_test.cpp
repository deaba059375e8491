// The home screen's team panel as a player has it, against the stand-in over loopback: a character
// line's look button opens the character editor on that character with the figures, the ball and
// the sprite engine loaded; Recruit opens a blank new team whose figures open the character editor;
// and a club the lobby calls invalid is rebuilt, with no way out, before the player can play.

#include "whole_client.h"

#include "client/brellumercustomisation/brellumer_customisation_module.h"
#include "client/clubcustomisation/club_customisation_module.h"
#include "client/matchmaking/matchmaking_views.h"
#include "client/premiumservice/brellumer_edition.h"
#include "support/standin.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace brellum::test {
namespace {

using client::shell::BrellumViews;

struct CharacterJourney : ::testing::Test {
    std::uint16_t port = brellum::testing::freePort();
    std::unique_ptr<brellum::testing::StandinProcess> standin;
    std::unique_ptr<WholeClient> client;

    void start(std::vector<std::string> options = {}) {
        std::vector<std::string> all{"--match-port", "0", "--chat-port", "0", "--version", "0.1.0"};
        all.insert(all.end(), options.begin(), options.end());
        standin = std::make_unique<brellum::testing::StandinProcess>(STANDIN, port, all);
        client = std::make_unique<WholeClient>(brellum::testing::tempDir() + "/character-journey");
    }
    client::matchmaking::WelcomeView* home() {
        client::matchmaking::WelcomeView* welcome = nullptr;
        client->waitFor([&] {
            welcome = client->find<client::matchmaking::WelcomeView>();
            return welcome && welcome->stage() && !client->box().visible;
        });
        return welcome;
    }
    std::string text(const std::string& key) {
        return client->root().get<client::i18n::ITranslator>().getText(key);
    }
};

TEST_F(CharacterJourney, ALinesLookButtonOpensTheCharacterEditorOnThatCharacter) {
    start();
    client->signIn(port, "shaper", "Shaper", 1);
    auto* welcome = home();
    ASSERT_TRUE(welcome) << client->log->tail();
    auto& line = *welcome->panel()->premiumServicesList()->brellumersList()->getLine(3);
    ASSERT_TRUE(line.id());
    EXPECT_TRUE(line.appearanceCustomisationButton()->compEnabled());
    EXPECT_TRUE(line.attributesCustomisationButton()->compEnabled());
    const auto id = *line.id();
    client->click(*line.appearanceCustomisationButton());
    using client::brellumercustomisation::BrellumerCustomisationModule;
    BrellumerCustomisationModule* editor = nullptr;
    ASSERT_TRUE(client->waitFor([&] {
        editor = client->find<BrellumerCustomisationModule>();
        return editor &&
               editor->currentViewType() == client::brellumercustomisation::Views::BRELLUMER_EDITOR_VIEW;
    })) << client->log->tail();
    EXPECT_EQ(client->screens().currentViewType(), BrellumViews::BRELLUMER_CUSTOMISATION);
    auto& injector = editor->context()->injector;
    EXPECT_EQ(injector.get<sprites::SpindrelProxy>().state(), sprites::SpindrelProxy::INITIALIZED);
    const auto& edition = injector.get<client::premiumservice::BrellumerEditionModel>();
    ASSERT_TRUE(edition.customizedBrellumer());
    EXPECT_EQ(edition.customizedBrellumer()->id(), id);
    EXPECT_FALSE(edition.classChangeAllowed()) << "a look session keeps the class";
    EXPECT_TRUE(client->log->faults.empty()) << client->log->tail();
}

TEST_F(CharacterJourney, RecruitOpensABlankTeamWhoseFiguresOpenTheCharacterEditor) {
    start();
    client->signIn(port, "recruiter", "Recruiter", 1);
    auto* welcome = home();
    ASSERT_TRUE(welcome) << client->log->tail();
    auto& recruit = *welcome->panel()->premiumServicesList()->teamButtons()[3];
    EXPECT_TRUE(recruit.compEnabled());
    client->click(recruit);
    using client::clubcustomisation::ClubEditorView;
    ClubEditorView* editor = nullptr;
    ASSERT_TRUE(client->waitFor([&] {
        editor = client->find<ClubEditorView>();
        return editor && editor->stage() && !client->box().visible;
    })) << client->log->tail();
    auto* module = client->find<client::clubcustomisation::ClubCustomisationModule>();
    const auto& club =
        *module->context()->injector.get<client::premiumservice::ClubEditionModel>().customizedClub();
    ASSERT_EQ(club.brellumers().size(), 10u);
    for (const auto& b : club.brellumers().all())
        EXPECT_EQ(b->brellumerClass(), 0) << "a new team starts blank";
    EXPECT_EQ(editor->skin()->teamName->text(), "");
    const auto second = club.brellumers().all()[1]->id();
    auto slot = editor->illustration()->slotOf(second);
    ASSERT_TRUE(slot);
    client->click(*slot);
    EXPECT_EQ(module->currentViewType(), client::clubcustomisation::Views::BRELLUMER_EDITOR_VIEW);
    const auto& character = module->context()->injector.get<client::premiumservice::BrellumerEditionModel>();
    ASSERT_TRUE(character.customizedBrellumer());
    EXPECT_EQ(character.customizedBrellumer()->id(), second);
    EXPECT_TRUE(character.classChangeAllowed());
    EXPECT_TRUE(client->log->faults.empty()) << client->log->tail();
}

TEST_F(CharacterJourney, AnInvalidClubIsRebuiltWithItsExplanationAndNoWayOut) {
    // An account whose club is made at once, then called invalid: the home screen never settles.
    start({"--club", "Mender", "--invalid-club", "Mender"});
    auto& config = client->root().get<client::config::IBrellumConfig>();
    config.serverHost = "127.0.0.1";
    config.serverPort = port;
    auto& form = *client->find<client::login::LoginView>()->skin()->userPassPanel;
    client->typeInto(*form.loginInputField, "mender");
    client->typeInto(*form.passwordInputField, "secret-mender");
    client->click(*client->find<client::login::LoginView>()->skin()->loginButton);
    ASSERT_TRUE(client->waitFor([&] {
        return client->login().state() == client::login::LoginState::NICKNAME_SELECTION;
    })) << client->log->tail();
    auto& prompt = *client->find<client::login::LoginView>()->nicknameView()->skin();
    client->typeInto(*prompt.pseudoField, "Mender");
    client->click(*prompt.confirmButton);
    using client::clubcustomisation::ClubEditorView;
    ClubEditorView* editor = nullptr;
    ASSERT_TRUE(client->waitFor([&] {
        editor = client->find<ClubEditorView>();
        return editor && editor->stage() && client->box().visible;
    })) << client->log->tail();
    EXPECT_EQ(client->screens().currentViewType(), BrellumViews::CLUB_CUSTOMISATION);
    EXPECT_EQ(client->boxText(), text("premiumservice_rebuild_explanation"));
    client->click(*client->box().firstButton());
    auto& s = *editor->skin();
    EXPECT_FALSE(s.cancelButton->visible) << "a club to rebuild cannot be left";
    client->typeInto(*s.teamName, "Les Remis");
    client->click(*s.validateButton);
    ASSERT_TRUE(client->box().visible) << client->log->tail();
    client->click(*client->box().firstButton()); // yes: the rebuild leaves as 2815
    auto& clubs = client->root().get<client::club::ClubModel>();
    ASSERT_TRUE(client->waitFor([&] {
        return client->screens().currentViewType() == BrellumViews::MATCHMAKING &&
               clubs.clubInformation()->name() == "Les Remis";
    })) << client->boxText()
        << client->log->tail();
    EXPECT_TRUE(client->log->faults.empty()) << client->log->tail();
}

} // namespace
} // namespace brellum::test
