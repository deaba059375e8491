// The options' commands: the port text, closing with new values, sound on and off, and logout.

#include "client/login/login_fixture.h"
#include "client/options/options.h"

namespace brellum::test {
namespace {

using namespace client::options;

// Leading spaces are skipped and reading stops at the first character that doesn't fit, so "99ab"
// gives 99. A 0x prefix switches to hexadecimal, text without a usable digit gives 0, a minus sign
// is kept, and a number too large for 32 bits is held at 2147483647 instead of wrapping.
TEST(OptionsPort, ThePortTextIsReadAsItsLeadingNumber) {
    const std::pair<const char*, std::int32_t> cases[] = {
        {"9991", 9991}, {"  9991", 9991}, {"99ab", 99},
        {"", 0},        {"abc", 0},       {"0x1F", 31},
        {"0x", 0},      {"-5", -5},       {"99999999999999999999", 2147483647},
    };
    for (const auto& [text, port] : cases)
        EXPECT_EQ(readPortText(text), port) << '"' << text << '"';
}

/// The end of a lobby pipeline that is connected or not, as the test says.
struct LobbyEnd : net::ChannelSink {
    bool open = true;
    void handleDownstream(const net::ChannelEvent&) override {}
    bool connected() const override { return open; }
};

/// A screen switcher that says which screen shows.
struct ShowingScreens : FakeScreens {
    using FakeScreens::FakeScreens;
    // Set by each logout case before the event is raised, as the command's choice depends on the
    // screen that shows.
    std::uint32_t shown = 0;
    std::uint32_t currentViewType() const override { return shown; }
};

// Builds a root context with fakes around the options part and writes what it announces into one
// log, so the tests can check order as well as content. Members are initialised in declaration
// order: the log must stay above the screens that are constructed with it. The listeners come last
// and so are destroyed first, while the context and the log they use still exist.
struct Options : ::testing::Test {
    Log log;
    platform::Context root{nullptr, nullptr};
    std::shared_ptr<client::config::IBrellumConfig> config =
        std::make_shared<client::config::IBrellumConfig>();
    std::shared_ptr<FakeAudio> audio = std::make_shared<FakeAudio>();
    std::shared_ptr<ShowingScreens> screens = std::make_shared<ShowingScreens>(log);
    std::shared_ptr<LobbyEnd> lobbyEnd = std::make_shared<LobbyEnd>();
    std::vector<platform::Listener> listeners;

    Options() {
        root.injector.mapValue(config);
        root.injector.mapValue<audio::IAudioController>(audio);
        root.injector.mapValue<client::shell::IBrellumViewDisplayer>(screens);
        // A singleton, so the launch data a test fills through the injector is the same object the
        // logout command reads.
        root.injector.mapSingleton<client::shell::MatchLaunchDatas>();
        // The pipeline ends in the fake sink, which lets a test switch the lobby between connected
        // and closed through one flag.
        auto lobby = std::make_shared<net::ChannelPipeline>();
        lobby->setSink(lobbyEnd);
        root.injector.mapValue(lobby, "LOBBY");
        root.install<OptionsContextPart>();
        // These two are heard on the context's own dispatcher, while the pair below is heard on
        // the module dispatcher. A command that raised its event on the other channel would leave
        // the log empty.
        for (const char* type : {OptionsPropertyChanged::EVENT, StatsDisplayEvent::EVENT})
            listeners.push_back(root.dispatcher.on(type, [this](platform::Event& e) {
                if (auto* stats = e.as<StatsDisplayEvent>())
                    log.push_back(std::string("stats ") + (stats->showsStats ? "on" : "off"));
                else
                    log.push_back(std::string("panel ") +
                                  (e.as<OptionsPropertyChanged>()->model.display() ? "shown" : "hidden"));
            }));
        for (const char* type : {client::network::CloseConnectionEvent::EVENT,
                                 OptionsEvents::CONFIRM_SURRENDER_AND_CLOSECONNECTION})
            listeners.push_back(root.moduleDispatcher->on(
                type, [this](platform::Event& e) { log.push_back(e.type.substr(e.type.rfind('.') + 1)); }));
    }
    template <class E, class... A> void raise(A&&... args) {
        E event(std::forward<A>(args)...);
        root.dispatchToModules(event);
    }
};

// A second request with the same value is still announced, so a listener may not take the event as
// proof of a change.
TEST_F(Options, ShowingAndHidingIsAnnouncedEveryTime) {
    raise<ShowOptionsEvent>(true);
    raise<ShowOptionsEvent>(true);
    raise<ShowOptionsEvent>(false);
    EXPECT_EQ(log, (Log{"panel shown", "panel shown", "panel hidden"}));
}

TEST_F(Options, ClosingCopiesTheValuesAndSoundOffSilencesButKeepsTheVolume) {
    OptionsDescriptor d;
    d.soundEnabled = false;
    d.soundVolume = 0.4;
    d.statsEnabled = true;
    d.chronoEnabled = false;
    d.scene3dEnabled = false;
    d.serverHost = "lobby.example";
    // The trailing letter is dropped, so the config must end up with port 9000.
    d.serverPort = readPortText("9000x");
    raise<SetOptionsEvent>(d);
    EXPECT_FALSE(config->soundEnabled);
    EXPECT_DOUBLE_EQ(config->soundMasterVolume, 0.4);
    EXPECT_TRUE(config->showStats);
    EXPECT_FALSE(config->chronoEnabled);
    EXPECT_FALSE(config->activate3DScene);
    EXPECT_EQ(config->serverHost, "lobby.example");
    EXPECT_EQ(config->serverPort, 9000);
    // One close applies the volume once. The audio gets SILENCE while the config keeps 0.4, which
    // is what lets the sound return at its former level when it is enabled again below.
    ASSERT_EQ(audio->applied.size(), 1u);
    EXPECT_EQ(audio->applied[0].masterVolume, audio::VolumeData::SILENCE);
    EXPECT_TRUE(audio->applied[0].tracksMuteStates.empty());
    // Closing with new values announces the stats setting but says nothing about the panel being
    // shown or hidden.
    EXPECT_EQ(log, (Log{"stats on"}));

    d.soundEnabled = true;
    d.statsEnabled = false;
    raise<SetOptionsEvent>(d);
    EXPECT_EQ(audio->applied.back().masterVolume, audio::VolumeData(0.4));
    EXPECT_EQ(log.back(), "stats off");
}

// Only a player in a match is asked to confirm a surrender. A spectator of that match, or a player
// on the matchmaking screen, closes the connection directly, and without a connection nothing is
// raised at all.
TEST_F(Options, LogoutAsksToSurrenderOnlyWhilePlayingAMatch) {
    using client::shell::BrellumViews;
    const struct {
        std::uint32_t screen;
        bool spectator;
        bool connected;
        const char* raised; // empty: nothing
    } cases[] = {
        {BrellumViews::MATCH, false, true, "CONFIRM_SURRENDER_AND_CLOSECONNECTION"},
        {BrellumViews::MATCH, true, true, "EVENT"},
        {BrellumViews::MATCHMAKING, false, true, "EVENT"},
        // The sign-in screen: no connection to close, so no lost-connection box either.
        {BrellumViews::LOGIN, false, false, ""},
    };
    for (const auto& c : cases) {
        log.clear();
        screens->shown = c.screen;
        lobbyEnd->open = c.connected;
        auto& launch = root.injector.get<client::shell::MatchLaunchDatas>();
        // Cleared for every case, since the launch data is shared and the spectator flag of one
        // case would otherwise carry over into the next.
        launch.clear();
        if (c.spectator) launch.setParams(1, true);
        platform::Event logout(OptionsEvents::LOGOUT_CLICKED);
        root.dispatchToModules(logout);
        // An empty string begins with the terminating zero, so the test on its first character
        // picks the empty log. Comparing whole logs also proves that no second event was raised.
        EXPECT_EQ(log, *c.raised ? Log{c.raised} : Log{}) << c.screen << " " << c.spectator;
    }
}

} // namespace
} // namespace brellum::test
