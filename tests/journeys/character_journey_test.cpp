// The home screen's team panel as a player has it, against the stand-in over loopback with pointer
// and keys: a character's look (only its own class live, the gender switching the figure, the
// eleven animations, a name typed and followed at once by OK), its replacement by a unique
// character, a new team shaped figure by figure and sent once, and a club the lobby calls invalid
// rebuilt, with no way out, before the player can play.

#include "whole_client.h"

#include "client/brellumercustomisation/brellumer_customisation_module.h"
#include "client/brellumercustomisation/brellumer_preview.h"
#include "client/club/rules.h"
#include "client/clubcustomisation/club_customisation_module.h"
#include "client/match/panels/sprite_holder.h"
#include "client/matchmaking/match_creation_view.h"
#include "client/matchmaking/matchmaking_views.h"
#include "client/premiumservice/brellumer_edition.h"
#include "client/premiumservice/premium_content.h"
#include "support/standin.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <malloc.h>
#include <signal.h>

#include <cstdio>

namespace brellum::test {
namespace {

using client::brellumercustomisation::BrellumerEditorSpriteHolderView;
using client::brellumercustomisation::BrellumerEditorView;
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
    bool held = false;
    ~CharacterJourney() override { resumeLobby(); }
    client::club::ClubModel& clubs() { return client->root().get<client::club::ClubModel>(); }
    /// Holds the stand-in (SIGSTOP): it reads and answers nothing until resumed.
    void stopLobby() { held = ::kill(standin->pid(), SIGSTOP) == 0; }
    void resumeLobby() {
        if (std::exchange(held, false)) ::kill(standin->pid(), SIGCONT);
    }
    client::matchmaking::WelcomeView* home() {
        client::matchmaking::WelcomeView* welcome = nullptr;
        client->waitFor([&] {
            welcome = client->find<client::matchmaking::WelcomeView>();
            return client->screens().currentViewType() == BrellumViews::MATCHMAKING && welcome &&
                   welcome->stage() && !client->box().visible;
        });
        return welcome;
    }
    /// The character editor on show, with no box over it.
    BrellumerEditorView* editor() {
        BrellumerEditorView* view = nullptr;
        client->waitFor([&] {
            view = client->find<BrellumerEditorView>();
            return view && view->stage() && !client->box().visible;
        });
        return view;
    }
    std::string text(const std::string& key) {
        return client->root().get<client::i18n::ITranslator>().getText(key);
    }
    /// The class's pedestal, then its male or female portrait.
    void pickSkin(BrellumerEditorView& view, int brellumerClass, bool female) {
        client->click(view.classSelector()->classPedestal(brellumerClass));
        client->click(*view.classSelector()->pictures()->frames()[female ? 4 : 3]);
    }
    /// Yes in the confirmation box, then the lobby's acceptance and the home screen.
    void confirm() {
        ASSERT_TRUE(client->box().visible) << client->log->tail();
        client->click(*client->box().firstButton());
        ASSERT_TRUE(home()) << client->boxText() << client->log->tail();
    }
    /// The club editor on show, with no box over it.
    client::clubcustomisation::ClubEditorView* clubEditorShown() {
        client::clubcustomisation::ClubEditorView* view = nullptr;
        client->waitFor([&] {
            view = client->find<client::clubcustomisation::ClubEditorView>();
            return view && view->stage() && !client->box().visible;
        });
        return view;
    }
    /// Opens the figure of the club editor in the character editor, gives it a skin and a name and
    /// comes back with OK.
    void shapeFigure(client::clubcustomisation::ClubEditorView& clubEditor, client::club::BrellumerId id,
                     int brellumerClass, bool female, const std::string& name) {
        client->click(*clubEditor.illustration()->slotOf(id));
        auto* view = editor();
        ASSERT_TRUE(view) << client->log->tail();
        pickSkin(*view, brellumerClass, female);
        client->typeInto(*view->skin()->brellumerName, name);
        client->click(*view->skin()->validateButton);
        ASSERT_EQ(client->find<client::clubcustomisation::ClubCustomisationModule>()->currentViewType(),
                  client::clubcustomisation::Views::CLUB_EDITOR_VIEW)
            << client->boxText();
    }
    const client::club::ClubBrellumerModel& character(client::club::BrellumerId id) {
        return *clubs().getBrellumer(id);
    }
};

TEST_F(CharacterJourney, ALookSessionKeepsTheClassSwitchesTheGenderCyclesAnimationsAndTakesTheName) {
    start();
    client->signIn(port, "shaper", "Shaper", 1);
    auto* welcome = home();
    ASSERT_TRUE(welcome) << client->log->tail();
    auto& line = *welcome->panel()->premiumServicesList()->brellumersList()->getLine(3);
    ASSERT_TRUE(line.id());
    const auto id = *line.id();
    const int own = character(id).brellumerClass();
    const int gender = character(id).gender();
    client->click(*line.appearanceCustomisationButton());
    auto* view = editor();
    ASSERT_TRUE(view) << client->log->tail();
    EXPECT_EQ(client->screens().currentViewType(), BrellumViews::BRELLUMER_CUSTOMISATION);
    auto* module = client->find<client::brellumercustomisation::BrellumerCustomisationModule>();
    auto& injector = module->context()->injector;
    EXPECT_EQ(injector.get<sprites::SpindrelProxy>().state(), sprites::SpindrelProxy::INITIALIZED);
    const auto& edition = injector.get<client::premiumservice::BrellumerEditionModel>();
    ASSERT_TRUE(edition.customizedBrellumer());
    EXPECT_EQ(edition.customizedBrellumer()->id(), id);
    int counted = 0;
    for (const auto& [role, count] : edition.customizedClub()->getBrellumerCountByRole())
        counted += role != protocol::Role{} ? count : 0;
    EXPECT_EQ(counted, 10) << "every character counts with the role of its class";

    for (int c = 1; c <= 14; ++c)
        EXPECT_EQ(view->classSelector()->classPedestal(c).compEnabled(), c == own) << "class " << c;
    auto& holder = *client->find<BrellumerEditorSpriteHolderView>();
    ASSERT_TRUE(holder.figure()) << "the figure shows";
    const auto before = holder.figure();
    client->click(*view->classSelector()->pictures()->frames()[gender == 1 ? 4 : 3]);
    EXPECT_EQ(edition.customizedBrellumer()->gender(), gender == 1 ? 2 : 1);
    EXPECT_EQ(edition.customizedBrellumer()->brellumerClass(), own);
    ASSERT_TRUE(holder.figure());
    EXPECT_NE(holder.figure(), before) << "the other gender is another figure";

    // Eleven presses of "next" show each of the eleven animations once and come back to the first.
    std::vector<std::string> seen;
    for (int i = 0; i < 11; ++i) {
        seen.push_back(holder.getAnimation(*edition.customizedBrellumer()).value());
        client->click(*view->skin()->nextFieldPostureButton);
    }
    EXPECT_EQ(holder.getAnimation(*edition.customizedBrellumer()).value(), seen.front());
    std::vector<std::string> distinct = seen;
    std::sort(distinct.begin(), distinct.end());
    EXPECT_EQ(std::unique(distinct.begin(), distinct.end()), distinct.end()) << "eleven different clips";
    EXPECT_EQ(seen.size(), 11u);

    // The name typed is taken on the press of OK: it is in the change that leaves.
    client->typeInto(*view->skin()->brellumerName, "Maelwenn");
    client->click(*view->skin()->validateButton);
    confirm();
    EXPECT_EQ(character(id).name(), "Maelwenn");
    EXPECT_EQ(character(id).gender(), gender == 1 ? 2 : 1);
    EXPECT_TRUE(client->log->faults.empty()) << client->log->tail();
}

TEST_F(CharacterJourney, AReplacementByAUniqueCharacterNamesItselfAndLeavesWithItsClass) {
    start();
    client->signIn(port, "hirer", "Hirer", 1);
    auto* welcome = home();
    ASSERT_TRUE(welcome) << client->log->tail();
    auto& line = *welcome->panel()->premiumServicesList()->brellumersList()->getLine(0);
    const auto id = *line.id();
    client->click(*line.attributesCustomisationButton());
    auto* view = editor();
    ASSERT_TRUE(view) << client->log->tail();
    for (int c = 1; c <= 14; ++c)
        EXPECT_TRUE(view->classSelector()->classPedestal(c).compEnabled()) << "class " << c;
    // The stand-in's hero 201 is a GRUNDAR (6), open to everyone.
    client->click(view->classSelector()->classPedestal(6));
    const auto& frames = view->classSelector()->pictures()->frames();
    const auto hero = std::find_if(frames.begin(), frames.end(), [](auto& f) { return f->skinId() == 201; });
    ASSERT_NE(hero, frames.end());
    client->typeInto(*view->skin()->brellumerName, "");
    client->click(**hero);
    const std::string name = view->skin()->brellumerName->text();
    EXPECT_FALSE(name.empty()) << "the hero names itself";
    client->click(*view->skin()->validateButton);
    confirm();
    EXPECT_EQ(character(id).brellumerClass(), 6);
    ASSERT_TRUE(character(id).isUniqueCharacter());
    EXPECT_EQ(character(id).uniqueCharacter(), 201);
    EXPECT_EQ(character(id).name(), name);
    EXPECT_TRUE(client->log->faults.empty()) << client->log->tail();
}

TEST_F(CharacterJourney, RecruitingShapesTenBlankFiguresAndSendsTheTeamOnce) {
    start();
    client->signIn(port, "recruiter", "Recruiter", 1);
    auto* welcome = home();
    ASSERT_TRUE(welcome) << client->log->tail();
    client->click(*welcome->panel()->premiumServicesList()->teamButtons()[3]);
    auto* clubEditor = clubEditorShown();
    ASSERT_TRUE(clubEditor) << client->log->tail();
    auto* module = client->find<client::clubcustomisation::ClubCustomisationModule>();
    const auto& edition = module->context()->injector.get<client::premiumservice::ClubEditionModel>();
    std::vector<client::club::BrellumerId> ids;
    for (const auto& b : edition.customizedClub()->brellumers().all()) {
        EXPECT_EQ(b->brellumerClass(), 0) << "a new team starts blank";
        ids.push_back(b->id());
    }
    ASSERT_EQ(ids.size(), 10u);
    EXPECT_EQ(clubEditor->skin()->teamName->text(), "");

    // Classes by role, as the lobby's rules give them.
    const auto& rules = client->root().get<client::club::RulesConstants>();
    std::map<protocol::Role, std::vector<int>> byRole;
    for (int c = 1; c <= 14; ++c)
        if (const auto* row = rules.getClassAttributes(c)) byRole[row->role].push_back(c);
    ASSERT_EQ(byRole.size(), 4u);
    const std::vector<std::string> names{"Arno", "Bela", "Cyra", "Dorn", "Elma",
                                         "Fenn", "Gwen", "Hugo", "Isla", "Jory"};
    const auto shape = [&](std::size_t i, int brellumerClass) {
        shapeFigure(*clubEditor, ids[i], brellumerClass, i % 2 == 1, names[i]);
    };
    // Four blockers: the fourth turns the count red and the team cannot be confirmed.
    for (std::size_t i = 0; i < 4; ++i)
        shape(i, byRole[protocol::Role::BLOCKER][i % byRole[protocol::Role::BLOCKER].size()]);
    EXPECT_NE(clubEditor->skin()->blockerCount->htmlText().str().find("#ff0000"), std::string::npos)
        << clubEditor->skin()->blockerCount->htmlText().str();
    client->typeInto(*clubEditor->skin()->teamName, "Les Recrues");
    client->click(*clubEditor->skin()->validateButton);
    ASSERT_TRUE(client->box().visible);
    EXPECT_NE(client->boxText(), text("premiumservice_customisation_apply_confirmation_yes"));
    EXPECT_EQ(client->box().secondButton()->visible, false) << "an error, not a question";
    client->click(*client->box().firstButton());
    // The fourth becomes a runner, and the rest fill the other roles within their limit.
    const std::vector<protocol::Role> rest{
        protocol::Role::RUNNER, protocol::Role::RUNNER,  protocol::Role::DODGER, protocol::Role::DODGER,
        protocol::Role::DODGER, protocol::Role::THROWER, protocol::Role::THROWER};
    for (std::size_t i = 3; i < 10; ++i)
        shape(i, byRole[rest[i - 3]].front());
    EXPECT_EQ(clubEditor->skin()->blockerCount->htmlText().str().find("#ff0000"), std::string::npos);
    client->typeInto(*clubEditor->skin()->teamName, "Les Recrues");
    client->click(*clubEditor->skin()->validateButton);
    EXPECT_EQ(client->boxText(), client->root().get<client::i18n::ITranslator>().getEnumTranslation(
                                     "premiumservice_customisation_apply_confirmation_enum", 1));
    confirm();
    EXPECT_EQ(clubs().clubInformation()->name(), "Les Recrues");
    std::vector<std::string> team;
    for (const auto& b : clubs().brellumers().all())
        team.push_back(b->name());
    EXPECT_EQ(team, names) << "the home screen shows the new team in club order";
    EXPECT_EQ(home()->panel()->premiumServicesList()->brellumersList()->getLine(0)->nameField()->text(),
              "Arno");
    EXPECT_TRUE(client->log->faults.empty()) << client->log->tail();
}

// The window closed while the new team is on its way to a slow lobby: the box says that the
// window closes once the lobby has answered, and it does, with the team saved and its credit spent.
// A lobby that stays silent keeps the window open no longer than the answer limit.
TEST_F(CharacterJourney, ClosingTheWindowDuringTheRecruitSaveWaitsForTheLobbysAnswer) {
    start();
    client->signIn(port, "closer", "Closer", 1);
    auto* welcome = home();
    ASSERT_TRUE(welcome) << client->log->tail();
    auto& app = client->client->mainApp();
    int quits = 0;
    const auto quit = [&] { ++quits; };
    EXPECT_TRUE(app.closeRequested(quit)) << "nothing on its way: the window closes at once";
    EXPECT_EQ(quits, 1);

    const auto& catalogue = client->root().get<client::premiumservice::PremiumContentModel>();
    const int fullTeam = static_cast<int>(protocol::CustomisationType::FULL_TEAM);
    const auto credits = catalogue.getCustomisationCredits(fullTeam);
    client->click(*welcome->panel()->premiumServicesList()->teamButtons()[3]);
    auto* clubEditor = clubEditorShown();
    ASSERT_TRUE(clubEditor) << client->log->tail();
    const auto& edition = client->find<client::clubcustomisation::ClubCustomisationModule>()
                              ->context()
                              ->injector.get<client::premiumservice::ClubEditionModel>();
    const auto& rules = client->root().get<client::club::RulesConstants>();
    std::map<protocol::Role, int> classOf;
    for (int c = 14; c >= 1; --c)
        if (const auto* row = rules.getClassAttributes(c)) classOf[row->role] = c;
    using R = protocol::Role;
    const R roles[] = {R::BLOCKER, R::BLOCKER, R::BLOCKER, R::RUNNER,  R::RUNNER,
                       R::DODGER,  R::DODGER,  R::DODGER,  R::THROWER, R::THROWER};
    const std::vector<std::string> names{"Arno", "Bela", "Cyra", "Dorn", "Elma",
                                         "Fenn", "Gwen", "Hugo", "Isla", "Jory"};
    std::vector<client::club::BrellumerId> ids;
    for (const auto& b : edition.customizedClub()->brellumers().all())
        ids.push_back(b->id());
    ASSERT_EQ(ids.size(), 10u);
    for (std::size_t i = 0; i < ids.size(); ++i)
        shapeFigure(*clubEditor, ids[i], classOf[roles[i]], i % 2 == 1, names[i]);
    client->typeInto(*clubEditor->skin()->teamName, "Les Patients");
    client->click(*clubEditor->skin()->validateButton);
    ASSERT_TRUE(client->box().visible && client->box().secondButton()->visible) << client->boxText();

    // Yes, then the window's close, while the lobby is held.
    stopLobby();
    client->click(*client->box().firstButton());
    EXPECT_FALSE(app.closeRequested(quit));
    EXPECT_EQ(client->boxText(), text("closing_after_answer"));
    for (int ms = 0; ms < 3000; ms += 50) // of the client's clock alone
        client->step(50);
    EXPECT_EQ(quits, 1) << "the window waits for the answer" << client->log->tail();
    resumeLobby();
    ASSERT_TRUE(client->waitFor([&] { return quits == 2; })) << client->boxText() << client->log->tail();
    EXPECT_EQ(clubs().clubInformation()->name(), "Les Patients");
    EXPECT_EQ(clubs().brellumers().all().front()->name(), "Arno");
    EXPECT_EQ(catalogue.getCustomisationCredits(fullTeam), credits - 1);

    // A lobby that stays silent: the window closes at the answer limit, with the connection lost.
    ASSERT_TRUE(home());
    stopLobby();
    client->click(*home()->panel()->ladderButton());
    const auto asked = client->clock.now();
    EXPECT_FALSE(app.closeRequested(quit));
    ASSERT_TRUE(client->waitFor([&] { return quits == 3; }, 25000, 50));
    EXPECT_LE(client->clock.now() - asked, 21000);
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
    ClubEditorView* clubEditor = nullptr;
    ASSERT_TRUE(client->waitFor([&] {
        clubEditor = client->find<ClubEditorView>();
        return clubEditor && clubEditor->stage() && client->box().visible;
    })) << client->log->tail();
    EXPECT_EQ(client->screens().currentViewType(), BrellumViews::CLUB_CUSTOMISATION);
    EXPECT_EQ(client->boxText(), text("premiumservice_rebuild_explanation"));
    client->click(*client->box().firstButton());
    auto& s = *clubEditor->skin();
    EXPECT_FALSE(s.cancelButton->visible) << "a club to rebuild cannot be left";
    // A figure opens the character editor here too; its cancel comes straight back.
    const auto first = clubs().brellumers().all()[0]->id();
    client->click(*clubEditor->illustration()->slotOf(first));
    auto* view = editor();
    ASSERT_TRUE(view) << client->log->tail();
    client->click(*view->skin()->cancelButton);
    EXPECT_FALSE(client->box().visible) << "no question: the club editor at once";
    EXPECT_TRUE(clubEditor->stage());
    client->typeInto(*s.teamName, "Les Remis");
    client->click(*s.validateButton);
    confirm(); // the rebuild leaves as 2815
    EXPECT_EQ(clubs().clubInformation()->name(), "Les Remis");
    EXPECT_TRUE(client->log->faults.empty()) << client->log->tail();
}

/// Bytes the allocator has handed out and not had back, in kB, after giving back what it can.
double heapKilobytes() {
    malloc_trim(0);
    return static_cast<double>(mallinfo2().uordblks) / 1024;
}

/// The figures of a match and of the editor share one sprite engine that each screen starts anew:
/// going from one to the other and back, every figure still shows, and the home screen holds as
/// much after the second match as after the first.
TEST_F(CharacterJourney, FiguresShowInTheMatchTheEditorAndTheNextMatch) {
    start({"--opponent-delay", "300", "--phase-seconds", "30", "--seed", "7", "--match-turns", "5"});
    client->withoutScene();
    client->signIn(port, "rover", "Rover", 1);
    const auto playMatch = [&] {
        auto* welcome = home();
        ASSERT_TRUE(welcome) << client->log->tail();
        client->click(*welcome->panel()->playButton());
        auto* creation = client->find<client::matchmaking::MatchCreationView>();
        ASSERT_TRUE(client->waitFor([&] {
            creation = client->find<client::matchmaking::MatchCreationView>();
            return creation && creation->stage();
        }));
        client->click(*creation->skin()->tabs->randomContent->playButton);
        ASSERT_TRUE(client->waitFor([&] { return client->match() != nullptr; }, 20000))
            << client->log->tail();
        // The planning card's figure of the character the player picks on the team panel.
        client::match::BrellumerSpriteHolderView* card = nullptr;
        ASSERT_TRUE(client->waitFor(
            [&] {
                card = client->find<client::match::BrellumerSpriteHolderView>();
                return card && card->stage() && card->figure();
            },
            20000))
            << "the match's figure did not show: " << client->log->tail();
        ASSERT_GE(playMatchToTheEnd(*client), 0) << client->log->tail();
    };
    playMatch();
    auto* welcome = home();
    ASSERT_TRUE(welcome);
    const double heapAfterFirstMatch = heapKilobytes();
    client->click(*welcome->panel()
                       ->premiumServicesList()
                       ->brellumersList()
                       ->getLine(1)
                       ->appearanceCustomisationButton());
    auto* view = editor();
    ASSERT_TRUE(view) << client->log->tail();
    auto* preview = client->find<BrellumerEditorSpriteHolderView>();
    ASSERT_TRUE(preview && preview->figure()) << "the editor's figure did not show";
    auto* figure = dynamic_cast<sprites::SpindrelSprite*>(preview->figure().get());
    ASSERT_TRUE(figure);
    EXPECT_TRUE(client->waitFor([&] { return figure->rendered(); })) << client->log->tail();
    client->click(*view->skin()->cancelButton);
    client->click(*client->box().firstButton());
    playMatch();
    EXPECT_TRUE(home());
    const double growth = heapKilobytes() - heapAfterFirstMatch;
    std::printf(
        "heap at home after the first match %.0f kB, after the editor and the second match %+.0f kB\n",
        heapAfterFirstMatch, growth);
#if !defined(__SANITIZE_ADDRESS__) // the sanitizer's allocator keeps its own count
    // A figure, a team picture or a bone library kept by a screen that went is several MiB.
    EXPECT_LT(growth, 4096) << "the editor or the second match left memory behind";
#endif
    EXPECT_TRUE(client->log->faults.empty()) << client->log->tail();
}

} // namespace
} // namespace brellum::test
