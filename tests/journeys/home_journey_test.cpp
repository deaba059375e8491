// Whole clients against the stand-in over loopback TCP, driven by pointer and key input on their
// stages: the home screen shows the club's own sigil and team; Play, Cancel and Play again lead to
// the server's match; two clients challenge, refuse, accept, and a third watches their match.

#include "whole_client.h"

#include "client/chat/chat_commands.h"
#include "client/chat/chat_panel.h"
#include "client/matchmaking/match_creation_view.h"
#include "client/matchmaking/matchmaking_events.h"
#include "client/matchmaking/matchmaking_module.h"
#include "client/preloading/preloading.h"
#include "client/shell/overlays/context_menu.h"
#include "client/shell/overlays/tooltips.h"
#include "net/pipeline.h"
#include "platform/window.h"
#include "protocol/envelopes.h"
#include "sprites/character.h"
#include "support/application.h"
#include "support/standin.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>

namespace brellum::test {
namespace {

using namespace client::matchmaking;
using client::shell::BrellumViews;

/// BRELLUM_JOURNEY_WINDOW=1 shows each client in a real window and lingers on the key moments,
/// to look at the journey (under Xvfb, QT_QPA_PLATFORM=xcb).
bool watching() {
    return std::getenv("BRELLUM_JOURNEY_WINDOW") != nullptr;
}

/// One whole client, signed in through its login form, and what the home screen's players do.
struct Player : WholeClient {
    std::unique_ptr<platform::Window> window;

    explicit Player(const std::string& home)
        : WholeClient(home) {
        if (watching()) {
            window = std::make_unique<platform::Window>(*stage, home);
            window->show();
        }
    }
    ~Player() { window.reset(); }

    MatchmakingModule* home() const {
        auto* found = find<MatchmakingModule>();
        return found && found->artLoaded() ? found : nullptr;
    }
    template <class T> T& homeView() const { return home()->context()->injector.get<T>(); }

    /// Types the characters as they are, without emptying the field first.
    void type(const std::string& text) {
        for (char c : text)
            stage->keyDown(static_cast<std::uint32_t>(c), static_cast<std::uint32_t>(c), std::string(1, c));
    }

    client::chat::ChatView& chat() const { return root().get<client::chat::ChatView>(); }
    /// Types a line into the chat panel, one character a key as a keyboard gives them, and sends it.
    void say(const std::string& line) {
        click(chat().lineField());
        for (std::size_t i = 0; i < line.size();) {
            std::size_t n = 1;
            const auto lead = static_cast<unsigned char>(line[i]);
            if (lead >= 0xF0)
                n = 4;
            else if (lead >= 0xE0)
                n = 3;
            else if (lead >= 0xC0)
                n = 2;
            stage->keyDown(0, 0, line.substr(i, n));
            i += n;
        }
        pressEnter();
    }
    /// A line of the panel's list holds the text.
    bool chatShows(const std::string& text) const {
        for (const auto& line : chat().contentZone()->lineTexts())
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
    /// Clicks a name in the panel's list and picks the menu line that runs that chat command.
    void menuCommand(const std::string& nickname, const std::string& command) {
        client::chat::ChatNameMenuEvent clicked(client::chat::ChatViewEvents::EVT_NAME_CLICKED, nickname, 700,
                                                300);
        chat().dispatchEvent(clicked);
        auto& frame = root().get<client::shell::overlays::ContextMenuFrameView>();
        ASSERT_TRUE(frame.visible && frame.menu()) << "the nickname menu opens";
        auto& lines = *frame.menu()->linesContainer();
        for (int i = 0; i < lines.numChildren(); ++i) {
            auto* line = dynamic_cast<client::shell::overlays::ContextMenuLine*>(lines.getChildAt(i).get());
            auto* parsed =
                line ? dynamic_cast<const client::chat::ChatParsedMessageEvent*>(line->eventToDispatch.get())
                     : nullptr;
            if (parsed && parsed->command == command) return click(*line);
        }
        FAIL() << "no menu line runs " << command;
    }
    /// Signs in with the form and waits until the home screen's art is there.
    void enter(std::uint16_t port, const std::string& account, const std::string& nickname, int club) {
        signIn(port, account, nickname, club);
        ASSERT_TRUE(waitFor([&] { return home() != nullptr; })) << log->tail();
    }
};

struct HomeJourney : ::testing::Test {
    std::uint16_t port = brellum::testing::freePort();
    brellum::testing::StandinProcess standin{STANDIN,
                                             port,
                                             {"--match-port", "0", "--chat-port", "0", "--opponent-delay",
                                              "3000", "--version", "0.1.0", "--moderator", "Mod"}};
    std::string folder =
        (std::filesystem::temp_directory_path() / ("brellum-home-" + std::to_string(::getpid()))).string();

    Player* first = nullptr; // a wait steps every client, through any one of them
    std::vector<std::unique_ptr<Player>> players;

    void TearDown() override {
        while (!players.empty()) // the last one in leaves first
            players.pop_back();
    }
    ~HomeJourney() override { std::filesystem::remove_all(folder); }
    /// A new client in its own stores, signed in on the stand-in and at home.
    Player& enter(const std::string& account, const std::string& nickname, int club) {
        auto& player = *players.emplace_back(std::make_unique<Player>(folder + "/" + account));
        if (!first) first = &player;
        player.enter(port, account, nickname, club);
        return player;
    }
    bool waitFor(const std::function<bool()>& done, int budgetMs = WholeClient::WAIT_MS) {
        return first->waitFor(done, budgetMs);
    }
    void pass(int ms) { first->pass(ms); }
    /// Lingers while the journey is watched in a window.
    void look(Player& p) {
        if (watching()) p.pass(1000);
    }
    /// Waits until the stand-in listens.
    void letItStart() { ASSERT_TRUE(brellum::testing::waitListening(port)); }
};

TEST_F(HomeJourney, PlayCancelPlayReachesTheServersMatch) {
    using client::preloading::PreloadingModule;
    letItStart();
    Player ann(folder + "/ann");
    first = &ann;
    // The sign-in screen starts loading the match's files behind it; the home screen keeps that load.
    auto* preloading = ann.find<PreloadingModule>();
    ASSERT_TRUE(preloading);
    // The sprite engine, which parses its skeletons on the loop, starts once the screen has painted.
    auto& engine = preloading->context()->injector.get<sprites::SpindrelProxy>();
    EXPECT_EQ(preloading->numChildren(), 1) << "the dot shows";
    EXPECT_EQ(engine.state(), sprites::SpindrelProxy::NOT_INIT_YET);
    ASSERT_TRUE(waitFor([&] { return engine.state() != sprites::SpindrelProxy::NOT_INIT_YET; }, 2000));
    ann.enter(port, "ann", "Ann", 2);
    EXPECT_EQ(ann.find<PreloadingModule>(), preloading);
    ASSERT_TRUE(waitFor([&] { return preloading->done(); }, 40000));
    EXPECT_EQ(preloading->numChildren(), 0) << "the dot is gone";
    auto& welcome = ann.homeView<WelcomeView>();
    // The club's own sigil and team.
    const auto& club = *ann.root().get<client::club::ClubModel>().clubInformation();
    EXPECT_EQ(club.name(), "Ann Rovers");
    auto blason = welcome.panel()->clubCard()->blason();
    ASSERT_TRUE(blason);
    auto background =
        toolkit::ui::DisplayListUtils::getArtworkInstance<platform::MovieClip>(*blason, "backgroundSprite");
    EXPECT_EQ(background->currentFrame(), club.sigilBackground());
    ASSERT_TRUE(welcome.illustration()->slotOf(
        ann.root().get<client::club::ClubModel>().brellumers().all()[9]->id()));

    look(ann);
    ann.click(*welcome.panel()->playButton());
    auto& creation = ann.homeView<MatchCreationView>();
    ASSERT_TRUE(waitFor([&] { return creation.stage() != nullptr; }));
    // A stadium's picture brightens under the pointer, and only while the pointer is over it.
    auto& selector = *creation.skin()->tabs->randomContent->stadiumsSelector;
    const auto centre = [&](const platform::DisplayObject& o) {
        const auto b = o.getBounds(ann.stage.get());
        return platform::Point{b.x + b.width / 2, b.y + b.height / 2};
    };
    ann.stage->pointerMove(centre(selector.getStadium(1)));
    EXPECT_TRUE(selector.getStadium(1).hovered());
    EXPECT_GT(selector.getStadium(1).colorTransform->redMultiplier, 1);
    // Its tooltip says that a random match's stadium is drawn, and what its badge means.
    const auto& translator = ann.root().get<client::i18n::ITranslator>();
    const std::string said = translator.getText(
        "matchmaking_random_stadium_tooltip",
        translator.getEnumTranslation("stadium_name_enum", selector.getStadium(1).stadiumId()));
    const auto tooltip = [&] {
        const auto* shown = ann.find<client::shell::overlays::TooltipView>();
        return shown ? shown->textZone()->text() : std::string();
    };
    ASSERT_TRUE(waitFor([&] { return tooltip().find(said) == 0; })) << tooltip();
    EXPECT_NE(tooltip().find(translator.getEnumTranslation("stadium_availability_enum",
                                                           selector.getStadium(1).availability())),
              std::string::npos);
    ann.stage->pointerMove(centre(selector.getStadium(2)));
    EXPECT_FALSE(selector.getStadium(1).hovered());
    EXPECT_TRUE(selector.getStadium(1).colorTransform->isIdentity());
    EXPECT_TRUE(selector.getStadium(2).hovered());
    ann.click(*creation.skin()->tabs->randomContent->playButton);
    EXPECT_FALSE(selector.getStadium(2).hovered());
    ASSERT_TRUE(
        waitFor([&] { return ann.box().visible && ann.boxText().find("Looking for an opponent") == 0; }));
    // The server puts the player on its waiting list, and the box says so.
    ASSERT_TRUE(waitFor([&] { return ann.boxText().find('\n') != std::string::npos; })) << ann.boxText();
    look(ann);
    ann.click(*ann.box().firstButton());
    EXPECT_FALSE(ann.box().visible);
    auto& model = ann.root().get<MatchCreationModel>();
    EXPECT_FALSE(model.matchRequestRunning());
    // The stand-in's automatic opponent would come after 3 s: cancelled, nothing comes.
    pass(3500);
    EXPECT_EQ(ann.screens().currentViewType(), BrellumViews::MATCHMAKING);

    ann.click(*creation.skin()->tabs->randomContent->playButton);
    ASSERT_TRUE(waitFor([&] { return ann.screens().currentViewType() == BrellumViews::MATCH; }, 10000));
    auto& launch = ann.root().get<client::shell::MatchLaunchDatas>();
    EXPECT_FALSE(launch.spectatorMode());
    EXPECT_FALSE(model.matchRequestRunning());
    EXPECT_FALSE(ann.find<PreloadingModule>()) << "the match screen has no preloading";
    // Back home, a new preloading module loads again.
    ann.screens().displayMatchmaking();
    auto* again = ann.find<PreloadingModule>();
    ASSERT_TRUE(again);
    EXPECT_TRUE(waitFor([&] { return again->done(); }, 40000));
}

TEST_F(HomeJourney, AScreenTheTableLacksLeavesTheHomeScreenUpAndWorking) {
    letItStart();
    auto& ann = enter("ann", "Ann", 2);
    auto* home = ann.home();
    ASSERT_TRUE(home);
    const auto uncaught = [&] { return ann.log->count(client::shell::BrellumLoggers::UNCAUGHT_ERROR); };
    const int before = uncaught();
    // The lobby accepts a session of a type that no screen of the table serves (a rebuild, which only
    // an invalid club opens): the frame enters the lobby connection as received bytes do.
    protocol::CustomisationSessionAcceptedMessage accepted{};
    accepted.customisationType = protocol::CustomisationType::CLUB_REBUILD;
    const std::string payload = protocol::encode(protocol::wrap<protocol::BrellumMessage>(accepted));
    std::string frame(4, '\0');
    for (int i = 0; i < 4; ++i)
        frame[i] = static_cast<char>(payload.size() >> (24 - 8 * i));
    ann.app.scheduler().enter(
        [&] { ann.root().get<net::ChannelPipeline>("LOBBY").sendDataUpstream(net::Bytes(frame + payload)); });
    // The session, which no editor can serve, is ended with a box that says so.
    EXPECT_EQ(uncaught(), before);
    ASSERT_TRUE(waitFor([&] { return ann.box().visible && ann.boxText().find("The server refused") == 0; }));
    ann.click(*ann.box().firstButton());
    // A screen id out of range, from anywhere.
    ann.app.scheduler().enter([&] { ann.screens().displayView(999); });
    EXPECT_EQ(uncaught(), before + 1);
    EXPECT_EQ(ann.screens().currentViewType(), BrellumViews::MATCHMAKING);
    EXPECT_EQ(ann.home(), home) << "the same home screen, never disposed";
    // And it works: Play asks the server for a match.
    auto& welcome = ann.homeView<WelcomeView>();
    ann.click(*welcome.panel()->playButton());
    auto& creation = ann.homeView<MatchCreationView>();
    ASSERT_TRUE(waitFor([&] { return creation.stage() != nullptr; }));
    ann.click(*creation.skin()->tabs->randomContent->playButton);
    EXPECT_TRUE(
        waitFor([&] { return ann.box().visible && ann.boxText().find("Looking for an opponent") == 0; }));
}

TEST_F(HomeJourney, AStreamStalledMidFrameLeavesCancelWorkingAndTheNextSignInReadsAfresh) {
    letItStart();
    auto& ann = enter("ann", "Ann", 2);
    ann.click(*ann.homeView<WelcomeView>().panel()->playButton());
    auto& creation = ann.homeView<MatchCreationView>();
    ASSERT_TRUE(waitFor([&] { return creation.stage() != nullptr; }));
    ann.click(*creation.skin()->tabs->randomContent->playButton);
    ASSERT_TRUE(waitFor([&] { return ann.boxText().find('\n') != std::string::npos; })) << ann.boxText();
    // The lobby's stream stops in the middle of a frame: its head promises 200 bytes, 3 come, and
    // everything after them is read as the rest of that frame.
    const net::Bytes stalled("\0\0\0\xC8"
                             "abc",
                             7);
    ann.app.scheduler().enter(
        [&] { ann.root().get<net::ChannelPipeline>("LOBBY").sendDataUpstream(stalled); });
    ann.click(*ann.box().firstButton());
    EXPECT_FALSE(ann.box().visible) << "Cancel needs no answer of the server";
    EXPECT_FALSE(ann.root().get<MatchCreationModel>().matchRequestRunning());
    // Logging out and in again reads the new connection from its first byte.
    ann.logOut();
    ann.enter(port, "ann", "Ann", 2);
    EXPECT_EQ(ann.screens().currentViewType(), BrellumViews::MATCHMAKING) << ann.log->tail();
}

TEST_F(HomeJourney, TwoClientsChallengeRefuseAcceptAndAThirdWatches) {
    letItStart();
    auto& ann = enter("ann", "Ann", 1);
    auto& bob = enter("bob", "Bob", 3);

    auto challenge = [&] {
        ann.click(*ann.homeView<WelcomeView>().panel()->playButton());
        auto& creation = ann.homeView<MatchCreationView>();
        ASSERT_TRUE(waitFor([&] { return creation.stage() != nullptr; }));
        auto& friendly = *creation.skin()->tabs->friendlyContent;
        ann.click(*creation.skin()->tabs->friendlyTab);
        ASSERT_TRUE(friendly.visible);
        friendly.opponentName->setText("");
        ann.click(*friendly.opponentName);
        ann.type("Bob");
        ann.click(friendly.stadiumSelector->getStadium(2));
        look(ann);
        ann.click(*friendly.playButton);
        ASSERT_TRUE(waitFor([&] {
            return bob.box().visible && bob.boxText().find("Ann challenges you") == 0;
        })) << bob.boxText();
    };
    challenge();
    EXPECT_EQ(ann.root().get<MatchCreationModel>().selectedStadium(),
              ann.homeView<MatchCreationView>()
                  .skin()
                  ->tabs->friendlyContent->stadiumSelector->getStadium(2)
                  .stadiumId());
    look(ann);
    bob.click(*bob.box().secondButton()); // refuse
    ASSERT_TRUE(waitFor([&] { return ann.box().visible && ann.boxText() == "The challenge is off."; }))
        << ann.boxText();
    ann.click(*ann.box().firstButton());
    ASSERT_TRUE(waitFor([&] { return !bob.box().visible || bob.boxText() == "The challenge is off."; }));
    if (bob.box().visible) bob.click(*bob.box().firstButton());

    // After a withdrawal the stadium must be chosen again; back home and round again.
    ann.click(*ann.homeView<MatchCreationView>().skin()->backButton);
    challenge();
    bob.click(*bob.box().firstButton()); // accept
    ASSERT_TRUE(waitFor(
        [&] {
            return ann.screens().currentViewType() == BrellumViews::MATCH &&
                   bob.screens().currentViewType() == BrellumViews::MATCH;
        },
        10000));

    auto& cid = enter("cid", "Cid", 2);
    cid.say("/watch Ann"); // the chat's road to a player's match
    ASSERT_TRUE(waitFor([&] { return cid.screens().currentViewType() == BrellumViews::MATCH; }, 10000));
    EXPECT_TRUE(cid.root().get<client::shell::MatchLaunchDatas>().spectatorMode());
}

/// The chat as players use it: the panel's box for the general channel, its input line and Enter,
/// accents, a whisper, the nickname menu's ignore, and a moderator's mute from the same menu.
TEST_F(HomeJourney, TwoClientsChatWhisperIgnoreAndAModeratorMutes) {
    using client::chat::ClientChannelType;
    letItStart();
    auto& ann = enter("ann", "Ann", 1);
    auto& bob = enter("bob", "Bob", 3);
    auto& mod = enter("mod", "Mod", 2);
    for (Player* p : {&ann, &bob, &mod}) {
        auto& boxes = p->chat().checkBoxes();
        EXPECT_TRUE(p->chat().visible) << "the home screen shows the chat";
        ASSERT_TRUE(waitFor([&] { return boxes.box(ClientChannelType::GENERAL) != nullptr; }));
        if (!boxes.isSelected(ClientChannelType::GENERAL)) p->click(*boxes.box(ClientChannelType::GENERAL));
        ASSERT_TRUE(waitFor([&] { return boxes.isSelected(ClientChannelType::GENERAL); }));
    }

    ann.say("Grüße, ça va? ¿Qué tal?");
    EXPECT_TRUE(waitFor([&] { return bob.chatShows("Grüße, ça va? ¿Qué tal?"); }));
    EXPECT_EQ(ann.chat().lineField().text(), "") << "the line is sent and the field emptied";
    look(ann);
    ann.say("/w Bob just between us");
    EXPECT_TRUE(waitFor([&] { return bob.chatShows("just between us"); }));
    pass(300);
    EXPECT_FALSE(mod.chatShows("just between us"));

    // Bob ignores Ann through her name's menu: her next line reaches Mod, not Bob.
    bob.menuCommand("Ann", "ignore");
    pass(3100); // the channel's delay between two lines of a player
    ann.say("still there?");
    ASSERT_TRUE(waitFor([&] { return mod.chatShows("still there?"); }));
    pass(300);
    EXPECT_FALSE(bob.chatShows("still there?"));

    // The moderator mutes Bob from the same menu; Bob's line is refused with the mute's end.
    mod.menuCommand("Bob", "shortmute");
    pass(500);
    bob.say("can anyone hear me");
    pass(800);
    EXPECT_FALSE(ann.chatShows("can anyone hear me"));
    EXPECT_FALSE(mod.chatShows("can anyone hear me"));
    look(ann);
}

} // namespace
} // namespace brellum::test
