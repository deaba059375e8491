/*
 * Builds a client that a test can drive from both ends: events go in through the login module's
 * dispatcher and server messages through the lobby's pipeline, while what the client writes is
 * read back from the scripted socket. The fixture's constructor fills the root injector and
 * installs the root parts; a test then calls startLogin before logIn, since logIn needs the
 * module. The flag for real sockets has to be set before the constructor runs. Members depend on
 * their order of declaration, because the lobby's socket factory uses the ones above it.
 */
#pragma once
// A root context with the lobby connection over a scripted socket, the shipped texts, the options
// and the login's root share; a login module context on top; and one log of message boxes, screens
// and the lobby's events, in the order they happened.

#include <algorithm>

#include "client/chat/chat_context_part.h"
#include "client/login/login_commands.h"
#include "client/network/lobby_fixture.h"
#include "client/shell/message_box.h"
#include "net/fakes.h"
#include "platform/socket.h"
#include "platform/store.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace brellum::test {

// A missing file gives an empty string, not an error.
inline std::string shippedTexts() {
    std::ifstream in(std::string(BRELLUM_SOURCE_DIR) + "/resources/lang.json");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

/// Records fades and applied settings; plays nothing.
struct FakeAudio : audio::IAudioController {
    std::vector<std::string> fades;
    std::vector<audio::SoundUserSettings> applied;
    audio::VolumeData getVolume(const std::string&) const override { return audio::VolumeData::FULL; }
    void setVolume(const std::string&, audio::VolumeData) override {}
    void applyUserSettings(const audio::SoundUserSettings& s) override { applied.push_back(s); }
    void playSound(const std::string&, const audio::AudioRequest&) override {}
    void fadeOutAllSounds(const std::string& channel, std::uint32_t duration) override {
        fades.push_back(channel + " " + std::to_string(duration));
    }
    void update(std::int32_t) override {}
};

/// Set before a fixture is built to give its lobby real TCP sockets; the lobby makes its socket at once.
inline bool& nextFixtureUsesRealSockets() {
    static bool real = false;
    return real;
}

struct LoginFixture : ::testing::Test {
    /// A parameterised test's name holds a slash, which would make the store a nested folder.
    static std::string testName() {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '-');
        return name;
    }
    // The process id and the test name keep tests that run side by side out of each other's store.
    std::filesystem::path storeFolder = std::filesystem::temp_directory_path() /
                                        ("brellum-login-" + std::to_string(::getpid()) + "-" + testName());
    // Points to the socket the lobby owns, and stays null with real sockets, so sent() needs the
    // scripted one. It must stand above the lobby: initialised later, it would be reset to null
    // after the factory had set it.
    testing::FakeSocket* socket = nullptr;
    // Reading the flag also clears it, so one request serves one fixture and the next gets
    // scripted sockets again.
    bool realSockets = std::exchange(nextFixtureUsesRealSockets(), false);
    Lobby lobby{[this](platform::TcpSocket::Handlers h) -> std::unique_ptr<platform::TcpSocket> {
        if (realSockets) return platform::makeTcpSocket(std::move(h));
        auto s = std::make_unique<testing::FakeSocket>(std::move(h));
        socket = s.get();
        return s;
    }};
    std::shared_ptr<client::i18n::JSONTranslator> translator =
        std::make_shared<client::i18n::JSONTranslator>(shippedTexts());
    std::shared_ptr<client::config::IBrellumConfig> config =
        std::make_shared<client::config::IBrellumConfig>();
    std::shared_ptr<FakeAudio> audio = std::make_shared<FakeAudio>();
    std::shared_ptr<client::shell::StartupParamsManager> params =
        std::make_shared<client::shell::StartupParamsManager>();
    std::unique_ptr<platform::Context> module;

    LoginFixture() {
        std::filesystem::remove_all(storeFolder);
        platform::LocalStore::setDirectory(storeFolder.string());
        translator->setLanguage("en");
        translator->setFallbackLanguages({"en", "fr"});
        config->version = "2.3.5|a1";
        config->serverHost = "lobby.test";
        config->serverPort = 9991;
        auto& root = lobby.root.injector;
        root.mapValue<client::i18n::ITranslator>(translator);
        root.mapValue(config);
        root.mapValue<audio::IAudioController>(audio);
        root.mapValue(params);
        root.mapSingleton<client::shell::MatchLaunchDatas>();
        // The chat gets its own scripted socket, to which the fixture keeps no pointer, a clock
        // fixed at 0 and a channel store that is empty and forgets what it is given.
        lobby.root.install<client::chat::ChatContextPart>(
            [](platform::TcpSocket::Handlers h) {
                return std::make_unique<testing::FakeSocket>(std::move(h));
            },
            client::chat::ChatClock{[] { return 0.0; }},
            client::chat::PreferredChannelsStore{[] { return std::optional<std::vector<std::string>>(); },
                                                 [](const std::vector<std::string>&) {}});
        lobby.root.install<client::options::OptionsContextPart>();
        lobby.root.install<client::login::LoginRootContextPart>();
        // Boxes go to the lobby's own log, so their order among its other events can be checked. A
        // box with text T and first button OK is logged as "box T [OK]"; one without a button ends
        // after the text.
        listeners.push_back(lobby.root.moduleDispatcher->on(
            client::shell::MessageBoxEvent::EVENT, [this](platform::Event& e) {
                const auto& box = *e.as<client::shell::MessageBoxEvent>();
                if (!box.show)
                    lobby.log.push_back("box hidden");
                else
                    lobby.log.push_back("box " + box.text.str() +
                                        (box.firstButtonText ? " [" + *box.firstButtonText + "]" : ""));
            }));
    }
    ~LoginFixture() override {
        // The module uses the lobby's injector and dispatcher, so it is disposed of while both
        // still exist; members are destroyed only after this body.
        if (module) module->dispose();
        std::filesystem::remove_all(storeFolder);
    }

    /// Builds the login module as the screen switcher would: its part, then the set-up, then FORM.
    void startLogin(std::map<std::string, std::string> startup = {}) {
        params->init(std::move(startup));
        module = std::make_unique<platform::Context>(&lobby.root.injector, lobby.root.moduleDispatcher);
        module->install<client::login::LoginContextPart>();
        module->injector.make<client::login::SetupLoginCommand>()->execute();
        model().setState(client::login::LoginState::FORM, "", true);
        // Boxes from the set-up are dropped, so a test's log starts with its own actions.
        lobby.log.clear();
    }

    client::login::LoginModel& model() { return lobby.root.injector.get<client::login::LoginModel>(); }
    client::options::OptionsModel& options() {
        return lobby.root.injector.get<client::options::OptionsModel>();
    }
    std::string text(const std::string& key) { return translator->getText(key); }

    void logIn(std::string account, std::string password, bool remember) {
        auto event =
            client::login::LoginEvent::withPassword(std::move(account), std::move(password), remember);
        module->dispatcher.dispatchEvent(event);
    }
    void receive(const protocol::BrellumMessage& envelope) {
        lobby.pipeline().sendDataUpstream(envelope, &lobby.root.injector.get<Lobby::Handler>());
    }
    template <class T> void receiveServices(T record) {
        receive(services(protocol::wrap<protocol::NexplayMessage>(std::move(record))));
    }
    /// The services messages the client wrote, decoded, and the written bytes forgotten.
    std::vector<protocol::NexplayMessage> sent() {
        // The bytes are a run of frames, each a four-byte big-endian length and then that many
        // bytes of envelope: 00 00 01 02 announces 258 bytes. Each envelope must hold a services
        // message, since its wrapper and content are dereferenced.
        std::vector<protocol::NexplayMessage> out;
        std::string_view bytes = socket->written;
        while (bytes.size() >= 4) {
            // The casts to uint8_t matter where char is signed: without them the byte 0x80 would
            // widen to a huge value.
            const std::size_t length = (std::size_t(std::uint8_t(bytes[0])) << 24) |
                                       (std::size_t(std::uint8_t(bytes[1])) << 16) |
                                       (std::size_t(std::uint8_t(bytes[2])) << 8) | std::uint8_t(bytes[3]);
            auto envelope = protocol::decode<protocol::BrellumMessage>(bytes.substr(4, length));
            out.push_back(*envelope.nexplayWrapper->content);
            bytes.remove_prefix(4 + length);
        }
        // The view looks into this string, so it is cleared only after the loop.
        socket->written.clear();
        return out;
    }
    std::shared_ptr<platform::LocalStore> store() {
        return platform::LocalStore::getLocal(client::login::LoginModel::STORE_NAME);
    }

    // Declared last and so destroyed first, while the lobby whose log the callback writes to still
    // exists.
    std::vector<platform::Listener> listeners;
};

} // namespace brellum::test
