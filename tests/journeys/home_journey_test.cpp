// Whole clients against the stand-in over loopback TCP, driven by pointer and key input on their
// stages: the home screen shows the club's own sigil and team; Play, Cancel and Play again lead to
// the server's match; two clients challenge, refuse, accept, and a third watches their match.

#include "client/application/application_context.h"
#include "client/application/main_app.h"
#include "client/application/message_box.h"
#include "client/application/overlays/context_menu.h"
#include "client/chat/chat_commands.h"
#include "client/chat/chat_panel.h"
#include "client/login/login_commands.h"
#include "client/matchmaking/match_creation_view.h"
#include "client/matchmaking/matchmaking_events.h"
#include "client/matchmaking/matchmaking_module.h"
#include "client/preloading/preloading.h"
#include "platform/display_stage.h"
#include "platform/window.h"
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
using client::application::BrellumViews;

/// A stand-in for a screen that others build.
class MatchScreen : public platform::Sprite {};

/// BRELLUM_JOURNEY_WINDOW=1 shows each client in a real window and lingers on the key moments,
/// to look at the journey (under Xvfb, QT_QPA_PLATFORM=xcb).
bool watching() {
    return std::getenv("BRELLUM_JOURNEY_WINDOW") != nullptr;
}

/// One whole client on its own stage, signed in through the login commands.
struct Player {
    std::shared_ptr<platform::Stage> stage;
    std::unique_ptr<platform::Window> window;
    std::unique_ptr<client::application::BrellumClient> client;
    std::unique_ptr<platform::Context> login;

    Player(platform::Application& app, std::uint16_t port, const std::string& home) {
        ::setenv("XDG_DATA_HOME", home.c_str(), 1);
        stage = std::make_shared<platform::Stage>(app.scheduler());
        stage->startFrames(); // clips play as in a window: a button's press animation ends
        if (watching()) {
            window = std::make_unique<platform::Window>(*stage, home);
            window->show();
        }
        client = std::make_unique<client::application::BrellumClient>(
            stage, std::string(BRELLUM_SHARE_DIR) + "/", std::map<std::string, std::string>{{"lang", "en"}});
        if (!app.runUntil([&] { return client->mainApp().context() != nullptr; }, 10000))
            throw std::runtime_error("the client did not start: " + client->mainApp().errorText());
        auto& injector = root().injector;
        auto& config = injector.get<client::config::IBrellumConfig>();
        config.serverHost = "127.0.0.1";
        config.serverPort = port;
        auto& screens = injector.get<platform::ViewDescriptors>("viewDescriptors");
        // Screens that other issues build: empty ones stand in where the table has none yet.
        for (auto type : {BrellumViews::LOGIN, BrellumViews::CLUB_SELECTION, BrellumViews::MATCH})
            screens.emplace(type, platform::ViewDescriptor::of<MatchScreen>(type, false, true, false));
        login =
            std::make_unique<platform::Context>(&injector, injector.getShared<platform::ModuleDispatcher>());
        login->install<client::login::LoginContextPart>();
        login->injector.make<client::login::SetupLoginCommand>()->execute();
        injector.get<client::login::LoginModel>().setState(client::login::LoginState::FORM, "", true);
    }
    ~Player() {
        login->dispose();
        login.reset();
        window.reset();
        client.reset();
    }

    client::application::ApplicationContext& root() const { return *client->mainApp().context(); }
    client::application::IBrellumViewDisplayer& screens() const {
        return root().injector.get<client::application::IBrellumViewDisplayer>();
    }
    /// The display object of that class on the stage, or null.
    template <class T> T* find() const {
        T* found = nullptr;
        std::function<void(platform::DisplayObject&)> walk = [&](platform::DisplayObject& o) {
            if (auto* m = dynamic_cast<T*>(&o)) found = m;
            if (auto* c = dynamic_cast<platform::DisplayObjectContainer*>(&o))
                for (int i = 0; i < c->numChildren(); ++i)
                    walk(*c->getChildAt(i));
        };
        walk(*stage);
        return found;
    }
    MatchmakingModule* home() const {
        auto* found = find<MatchmakingModule>();
        return found && found->artLoaded() ? found : nullptr;
    }
    template <class T> T& homeView() const { return home()->context()->injector.get<T>(); }
    client::application::MessageBoxView& box() const {
        return root().injector.get<client::application::MessageBoxView>();
    }
    std::string boxText() const {
        auto field = toolkit::ui::DisplayListUtils::getArtworkInstance<platform::TextField>(
            box(), "resizableTextInstance.labelInstance");
        return field->text();
    }

    /// Presses and releases the pointer over the middle of a display object.
    void click(const platform::DisplayObject& target) {
        const auto b = target.getBounds(stage.get());
        const platform::Point at{b.x + b.width / 2, b.y + b.height / 2};
        stage->pointerMove(at);
        stage->pointerDown(at);
        stage->pointerUp(at);
    }
    void type(const std::string& text) {
        for (char c : text)
            stage->keyDown(static_cast<std::uint32_t>(c), static_cast<std::uint32_t>(c), std::string(1, c));
    }

    client::chat::ChatView& chat() const { return root().injector.get<client::chat::ChatView>(); }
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
        stage->keyDown(13, 13);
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
        auto& frame = root().injector.get<client::application::overlays::ContextMenuFrameView>();
        ASSERT_TRUE(frame.visible && frame.menu()) << "the nickname menu opens";
        auto& lines = *frame.menu()->linesContainer();
        for (int i = 0; i < lines.numChildren(); ++i) {
            auto* line =
                dynamic_cast<client::application::overlays::ContextMenuLine*>(lines.getChildAt(i).get());
            auto* parsed =
                line ? dynamic_cast<const client::chat::ChatParsedMessageEvent*>(line->eventToDispatch.get())
                     : nullptr;
            if (parsed && parsed->command == command) return click(*line);
        }
        FAIL() << "no menu line runs " << command;
    }
    void signIn(platform::Application& app, const std::string& account, const std::string& nickname,
                int club) {
        auto event = client::login::LoginEvent::withPassword(account, "secret-" + account, false);
        login->dispatcher.dispatchEvent(event);
        auto& model = root().injector.get<client::login::LoginModel>();
        ASSERT_TRUE(app.runUntil(
            [&] { return model.state() == client::login::LoginState::NICKNAME_SELECTION; }, 8000))
            << model.state();
        client::login::NicknameSelectionEvent choose(nickname);
        login->dispatcher.dispatchEvent(choose);
        // The club selection screen comes with its own issue: the choice goes to the server as it would.
        auto& clubs = root().injector.get<client::club::ClubModel>();
        ASSERT_TRUE(app.runUntil(
            [&] { return root().injector.get<client::login::AccountInformations>().nickname == nickname; },
            8000));
        protocol::PredefinedClubSelectionMessage pick;
        pick.clubId = static_cast<std::uint64_t>(club);
        pick.clubName = nickname + " Rovers";
        pick.paletteId = 1;
        pick.firstColorIsDark = false;
        pick.firstColor = protocol::ColorData{200, 60, 40};
        pick.secondColor = protocol::ColorData{240, 230, 200};
        pick.patternColor = protocol::ColorData{40, 40, 40};
        root().injector.get<net::ChannelPipeline>("LOBBY").sendDownstream(std::move(pick));
        // Generous: several whole clients load their art in this one process, beside other tests.
        ASSERT_TRUE(app.runUntil([&] { return home() != nullptr && !clubs.brellumers().empty(); }, 40000));
        app.runUntil([] { return false; }, 200);
    }
};

struct HomeJourney : ::testing::Test {
    platform::Application& app = application();
    std::uint16_t port = brellum::testing::freePort();
    brellum::testing::StandinProcess standin{std::string(BRELLUM_BINARY_DIR) + "/brellum-standin",
                                             port,
                                             {"--match-port", "0", "--chat-port", "0", "--opponent-delay",
                                              "3000", "--version", "0.1.0", "--moderator", "Mod"}};
    std::string folder =
        (std::filesystem::temp_directory_path() / ("brellum-home-" + std::to_string(::getpid()))).string();

    ~HomeJourney() override { std::filesystem::remove_all(folder); }
    bool waitFor(const std::function<bool()>& done, int ms = 8000) { return app.runUntil(done, ms); }
    /// Lingers while the journey is watched in a window.
    void look() {
        if (watching()) app.runUntil([] { return false; }, 1000);
    }
    /// Waits until the stand-in listens.
    void letItStart() { ASSERT_TRUE(brellum::testing::waitListening(port)); }
};

TEST_F(HomeJourney, PlayCancelPlayReachesTheServersMatch) {
    using client::preloading::PreloadingModule;
    letItStart();
    Player ann(app, port, folder + "/ann");
    // The sign-in screen starts loading the match's files behind it; the home screen keeps that load.
    auto* preloading = ann.find<PreloadingModule>();
    ASSERT_TRUE(preloading);
    // The sprite engine, which parses its skeletons on the loop, starts once the screen has painted.
    auto& engine = preloading->context()->injector.get<sprites::SpindrelProxy>();
    EXPECT_EQ(preloading->numChildren(), 1) << "the dot shows";
    EXPECT_EQ(engine.state(), sprites::SpindrelProxy::NOT_INIT_YET);
    ASSERT_TRUE(waitFor([&] { return engine.state() != sprites::SpindrelProxy::NOT_INIT_YET; }, 2000));
    ann.signIn(app, "ann", "Ann", 2);
    EXPECT_EQ(ann.find<PreloadingModule>(), preloading);
    ASSERT_TRUE(waitFor([&] { return preloading->done(); }, 40000));
    EXPECT_EQ(preloading->numChildren(), 0) << "the dot is gone";
    auto& welcome = ann.homeView<WelcomeView>();
    // The club's own sigil and team.
    const auto& club = *ann.root().injector.get<client::club::ClubModel>().clubInformation();
    EXPECT_EQ(club.name(), "Ann Rovers");
    auto blason = welcome.panel()->clubCard()->blason();
    ASSERT_TRUE(blason);
    auto background =
        toolkit::ui::DisplayListUtils::getArtworkInstance<platform::MovieClip>(*blason, "backgroundSprite");
    EXPECT_EQ(background->currentFrame(), club.sigilBackground());
    ASSERT_TRUE(welcome.illustration()->slotOf(
        ann.root().injector.get<client::club::ClubModel>().brellumers().all()[9]->id()));

    look();
    ann.click(*welcome.panel()->playButton());
    auto& creation = ann.homeView<MatchCreationView>();
    ASSERT_TRUE(waitFor([&] { return creation.stage() != nullptr; }));
    ann.click(*creation.skin()->tabs->randomContent->playButton);
    ASSERT_TRUE(
        waitFor([&] { return ann.box().visible && ann.boxText().find("Looking for an opponent") == 0; }));
    // The server puts the player on its waiting list, and the box says so.
    ASSERT_TRUE(waitFor([&] { return ann.boxText().find('\n') != std::string::npos; })) << ann.boxText();
    look();
    ann.click(*ann.box().firstButton());
    EXPECT_FALSE(ann.box().visible);
    auto& model = ann.root().injector.get<MatchCreationModel>();
    EXPECT_FALSE(model.matchRequestRunning());
    // The stand-in's automatic opponent would come after 3 s: cancelled, nothing comes.
    app.runUntil([] { return false; }, 3500);
    EXPECT_EQ(ann.screens().currentViewType(), BrellumViews::MATCHMAKING);

    ann.click(*creation.skin()->tabs->randomContent->playButton);
    ASSERT_TRUE(waitFor([&] { return ann.screens().currentViewType() == BrellumViews::MATCH; }, 10000));
    auto& launch = ann.root().injector.get<client::application::MatchLaunchDatas>();
    EXPECT_FALSE(launch.spectatorMode());
    EXPECT_FALSE(model.matchRequestRunning());
    EXPECT_FALSE(ann.find<PreloadingModule>()) << "the match screen has no preloading";
    // Back home, a new preloading module loads again.
    ann.screens().displayMatchmaking();
    auto* again = ann.find<PreloadingModule>();
    ASSERT_TRUE(again);
    EXPECT_TRUE(waitFor([&] { return again->done(); }, 40000));
}

TEST_F(HomeJourney, TwoClientsChallengeRefuseAcceptAndAThirdWatches) {
    letItStart();
    Player ann(app, port, folder + "/ann");
    ann.signIn(app, "ann", "Ann", 1);
    Player bob(app, port, folder + "/bob");
    bob.signIn(app, "bob", "Bob", 3);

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
        look();
        ann.click(*friendly.playButton);
        ASSERT_TRUE(waitFor([&] {
            return bob.box().visible && bob.boxText().find("Ann challenges you") == 0;
        })) << bob.boxText();
    };
    challenge();
    EXPECT_EQ(ann.root().injector.get<MatchCreationModel>().selectedStadium(),
              ann.homeView<MatchCreationView>()
                  .skin()
                  ->tabs->friendlyContent->stadiumSelector->getStadium(2)
                  .stadiumId());
    look();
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

    Player cid(app, port, folder + "/cid");
    cid.signIn(app, "cid", "Cid", 2);
    cid.say("/watch Ann"); // the chat's road to a player's match
    ASSERT_TRUE(waitFor([&] { return cid.screens().currentViewType() == BrellumViews::MATCH; }, 10000));
    EXPECT_TRUE(cid.root().injector.get<client::application::MatchLaunchDatas>().spectatorMode());
}

/// The chat as players use it: the panel's box for the general channel, its input line and Enter,
/// accents, a whisper, the nickname menu's ignore, and a moderator's mute from the same menu.
TEST_F(HomeJourney, TwoClientsChatWhisperIgnoreAndAModeratorMutes) {
    using client::chat::ClientChannelType;
    letItStart();
    Player ann(app, port, folder + "/ann");
    ann.signIn(app, "ann", "Ann", 1);
    Player bob(app, port, folder + "/bob");
    bob.signIn(app, "bob", "Bob", 3);
    Player mod(app, port, folder + "/mod");
    mod.signIn(app, "mod", "Mod", 2);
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
    look();
    ann.say("/w Bob just between us");
    EXPECT_TRUE(waitFor([&] { return bob.chatShows("just between us"); }));
    app.runUntil([] { return false; }, 300);
    EXPECT_FALSE(mod.chatShows("just between us"));

    // Bob ignores Ann through her name's menu: her next line reaches Mod, not Bob.
    bob.menuCommand("Ann", "ignore");
    app.runUntil([] { return false; }, 3100); // the channel's delay between two lines of a player
    ann.say("still there?");
    ASSERT_TRUE(waitFor([&] { return mod.chatShows("still there?"); }));
    app.runUntil([] { return false; }, 300);
    EXPECT_FALSE(bob.chatShows("still there?"));

    // The moderator mutes Bob from the same menu; Bob's line is refused with the mute's end.
    mod.menuCommand("Bob", "shortmute");
    app.runUntil([] { return false; }, 500);
    bob.say("can anyone hear me");
    app.runUntil([] { return false; }, 800);
    EXPECT_FALSE(ann.chatShows("can anyone hear me"));
    EXPECT_FALSE(mod.chatShows("can anyone hear me"));
    look();
}

} // namespace
} // namespace brellum::test
