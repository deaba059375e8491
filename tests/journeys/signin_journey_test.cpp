// Signing in as a player does it: the real client on the real resource root, the stand-in server
// over loopback TCP, and nothing but pointer clicks and key presses on the stage.

#include "whole_client.h"

#include "audio/interface_sounds.h"
#include "client/i18n/lang_constants.h"
#include "client/login/md5.h"
#include "client/options/options_view.h"
#include "client/shell/overlays/system_menu.h"
#include "platform/render.h"
#include "protocol/codec.h"
#include "support/standin.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

namespace brellum::test {
namespace {

namespace L = client::i18n::LangConstants;
using client::login::LoginState;
using client::shell::BrellumViews;
using client::shell::MessageBoxView;
namespace fs = std::filesystem;

constexpr int WAIT = 8000;

/// A lobby that takes connections and never says a word: the system accepts them for it.
class SilentLobby {
public:
    SilentLobby()
        : _listener(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof a;
        if (::bind(_listener, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
            ::listen(_listener, 4) != 0 ||
            ::getsockname(_listener, reinterpret_cast<sockaddr*>(&a), &size) != 0)
            throw std::runtime_error("the silent lobby cannot listen");
        port = ntohs(a.sin_port);
    }
    ~SilentLobby() { ::close(_listener); }
    std::uint16_t port = 0;

private:
    int _listener;
};

/// A lobby that refuses every sign-in with a ban until 5 March 2031: the stand-in bans only by an
/// administrator's hand, so this one speaks the few frames itself.
class BanningLobby {
public:
    /// Listens on a port the system picks: a guessed free port may be taken by the time it binds.
    BanningLobby()
        : _listener(::socket(AF_INET, SOCK_STREAM, 0)) {
        int yes = 1;
        ::setsockopt(_listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = 0;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof a;
        if (::bind(_listener, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
            ::listen(_listener, 4) != 0 ||
            ::getsockname(_listener, reinterpret_cast<sockaddr*>(&a), &size) != 0)
            throw std::runtime_error("the banning lobby cannot listen");
        port = ntohs(a.sin_port);
        _thread = std::thread([this] { serve(); });
    }
    std::uint16_t port = 0;

    ~BanningLobby() {
        _stop = true;
        ::shutdown(_listener, SHUT_RDWR);
        ::close(_listener);
        _thread.join();
    }
    static double banEnd() {
        std::tm local{};
        local.tm_year = 131, local.tm_mon = 2, local.tm_mday = 5, local.tm_hour = 9, local.tm_min = 7;
        local.tm_isdst = -1;
        return static_cast<double>(std::mktime(&local)) * 1000;
    }

private:
    template <class T> static void send(int fd, T record) {
        protocol::NexplayWrapperMessage wrapper;
        wrapper.content = protocol::wrap<protocol::NexplayMessage>(std::move(record));
        const std::string bytes =
            protocol::encode(protocol::wrap<protocol::BrellumMessage>(std::move(wrapper)));
        const std::uint32_t n = static_cast<std::uint32_t>(bytes.size());
        const char head[4] = {char(n >> 24), char(n >> 16), char(n >> 8), char(n)};
        (void)!::write(fd, head, 4);
        (void)!::write(fd, bytes.data(), bytes.size());
    }
    void serve() {
        while (!_stop) {
            const int fd = ::accept(_listener, nullptr, nullptr);
            if (fd < 0) return;
            protocol::VersionMessage version;
            version.major = 0, version.minor = 1, version.revision = 0, version.quality = "RELEASE";
            send(fd, version);
            protocol::LoginChallengeMessage challenge;
            challenge.nonce = "n0nce";
            send(fd, challenge);
            char buffer[512];
            if (::read(fd, buffer, sizeof buffer) > 0) { // the answer to the challenge
                protocol::LoginErrorMessage ban;
                ban.errorType = protocol::LoginErrorMessage::ErrorType::BANNED_ACCOUNT;
                ban.untilDate = banEnd();
                send(fd, ban);
            }
            ::usleep(200000);
            ::close(fd);
        }
    }
    int _listener;
    std::atomic<bool> _stop = false;
    std::thread _thread;
};

struct SignInJourney : ::testing::Test {
    std::string stores = brellum::testing::tempDir() + "/stores-" +
                         ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // Everything at DEBUG into memory, so that the test can read what would have been written.
    std::shared_ptr<toolkit::logging::MemoryTarget> log = std::make_shared<toolkit::logging::MemoryTarget>();
    std::unique_ptr<WholeClient> whole;
    std::set<std::string> sounds; // the interface sounds asked for since the start
    platform::Listener soundListener;

    SignInJourney() { fs::remove_all(stores); }
    ~SignInJourney() override { stop(); }

    /// The built resource root with a configuration of our own: the lobby on `port`, and the
    /// options panel's server section shown (it is hidden as shipped).
    std::string rootFor(std::uint16_t port) {
        const std::string root = brellum::testing::tempDir() + "/root-" + std::to_string(port);
        fs::remove_all(root);
        fs::create_directories(root + "/resources");
        const fs::path share = BRELLUM_SHARE_DIR;
        for (const auto& entry : fs::directory_iterator(share))
            if (entry.path().filename() != "resources")
                fs::create_symlink(entry.path(), root + "/" + entry.path().filename().string());
        for (const auto& entry : fs::directory_iterator(share / "resources"))
            if (entry.path().filename() != "config.json")
                fs::create_symlink(entry.path(), root + "/resources/" + entry.path().filename().string());
        std::ifstream in(share / "resources" / "config.json");
        std::stringstream s;
        s << in.rdbuf();
        std::string json = s.str();
        json.replace(json.find("\"9991\""), 6, "\"" + std::to_string(port) + "\"");
        json.replace(json.find("\"server\": \"false\""), 17, "\"server\": \"true\"");
        std::ofstream(root + "/resources/config.json") << json;
        return root;
    }

    /// A new run of the client on the same stores; a token start-up shows no login screen first.
    void start(std::map<std::string, std::string> parameters = {}, std::string root = BRELLUM_SHARE_DIR,
               bool loginScreen = true) {
        stop();
        whole = std::make_unique<WholeClient>(ClientStart{stores,
                                                          std::move(parameters),
                                                          std::move(root),
                                                          false,
                                                          loginScreen,
                                                          toolkit::logging::Level::DEBUG,
                                                          {log}});
        sounds.clear();
        soundListener =
            context()->moduleDispatcher->on(audio::InterfaceSoundEvent::PLAY_SOUND,
                                            [this](audio::InterfaceSoundEvent& e) { sounds.insert(e.id); });
        run(100);
    }
    void stop() {
        soundListener.reset();
        whole.reset();
    }
    void run(int ms) { whole->pass(ms); }
    bool waitFor(const std::function<bool()>& done) { return whole->waitFor(done, WAIT); }

    client::application::ApplicationContext* context() { return whole->context(); }
    platform::Injector& root() { return whole->root(); }
    client::shell::IBrellumViewDisplayer& screens() { return whole->screens(); }
    client::login::LoginModel& model() { return whole->login(); }
    client::account::AccountInformations& account() {
        return root().get<client::account::AccountInformations>();
    }
    std::string text(const std::string& key) { return root().get<client::i18n::ITranslator>().getText(key); }
    MessageBoxView& box() { return whole->box(); }
    std::string boxText() { return whole->boxText(); }

    /// The login screen on show: the one view of the current login module.
    client::login::LoginView& view() {
        auto* found = whole->find<client::login::LoginView>();
        if (!found) throw std::runtime_error("no login screen on the stage");
        return *found;
    }
    client::login::LoginUserPassPanel& form() { return *view().skin()->userPassPanel; }
    void click(const platform::DisplayObject& target) { whole->click(target); }
    void typeInto(const platform::TextField& field, const std::string& text) { whole->typeInto(field, text); }
    void pressEnter() { whole->pressEnter(); }

    /// Points the client at a lobby port through the options panel, as a player would.
    void usePort(std::uint16_t port) {
        auto& menu = root().get<client::shell::overlays::SystemMenuView>();
        click(*menu.optionsButton());
        auto& panel = *root().get<client::options::OptionsView>().panel();
        ASSERT_TRUE(root().get<client::options::OptionsView>().visible);
        typeInto(*panel.serverHostField, "127.0.0.1");
        typeInto(*panel.serverPortField, std::to_string(port));
        click(*panel.closeButton);
        EXPECT_FALSE(root().get<client::options::OptionsView>().visible);
        EXPECT_EQ(root().get<client::config::IBrellumConfig>().serverPort, port);
    }
    void signInWithForm(const std::string& name, const std::string& password, bool remember = true) {
        typeInto(*form().loginInputField, name);
        typeInto(*form().passwordInputField, password);
        if (form().rememberMeCheckbox->selected() != remember) click(*form().rememberMeCheckbox);
        click(*view().skin()->loginButton);
    }
    void pressBoxOk() {
        ASSERT_TRUE(box().visible);
        click(*box().firstButton());
    }

    /// No line and no store file holds any of the secrets.
    void expectNoSecret(const std::vector<std::string>& secrets) {
        for (const auto& line : log->lines)
            for (const auto& secret : secrets)
                EXPECT_EQ(line.text.find(secret), std::string::npos) << line.loggerName << ": " << line.text;
        for (const auto& entry : fs::recursive_directory_iterator(stores)) {
            std::ifstream in(entry.path());
            std::stringstream s;
            s << in.rdbuf();
            for (const auto& secret : secrets)
                EXPECT_EQ(s.str().find(secret), std::string::npos) << entry.path();
        }
    }
};

TEST_F(SignInJourney, FormNicknameWrongPasswordLogoutAndTheRememberedAccount) {
    const auto port = brellum::testing::freePort();
    brellum::testing::StandinProcess standin(STANDIN, port, {"--version", "0.1.0"});
    ASSERT_TRUE(brellum::testing::waitListening(port));
    const std::string resources = rootFor(port);
    start({}, resources);

    // A new account: the server asks for a nickname; a malformed one is refused, then one is taken.
    signInWithForm("ana", "hunter2-pass");
    EXPECT_EQ(form().loginInputField->text(), "") << "the fields empty at once";
    ASSERT_TRUE(waitFor([&] { return model().state() == LoginState::NICKNAME_SELECTION; }))
        << model().state();
    auto& prompt = *view().nicknameView();
    EXPECT_TRUE(prompt.visible);
    EXPECT_FALSE(box().visible);
    EXPECT_EQ(whole->stage->focus(), prompt.skin()->pseudoField)
        << "the first letters typed are the nickname's";
    EXPECT_EQ(prompt.skin()->pseudoField->text(), "");
    typeInto(*prompt.skin()->pseudoField, "x!");
    click(*prompt.skin()->confirmButton);
    ASSERT_TRUE(waitFor([&] { return model().state() == LoginState::NICKNAME_SELECTION_ERROR; }));
    EXPECT_TRUE(prompt.visible);
    // The refusal names its reason: this one is too short, not taken.
    EXPECT_EQ(prompt.skin()->errorField->text(), root().get<client::i18n::ITranslator>().getEnumTranslation(
                                                     L::NICKNAMESELECTION_ERRORS_ENUM, 2));
    EXPECT_EQ(whole->stage->focus(), prompt.skin()->pseudoField) << "the refused nickname waits to be mended";
    // A name longer than the field takes stops at its 16 characters, and the prompt says why.
    typeInto(*prompt.skin()->pseudoField, std::string(300, 'a'));
    EXPECT_EQ(prompt.skin()->pseudoField->text(), std::string(16, 'a'));
    EXPECT_EQ(prompt.skin()->errorField->text(), root().get<client::i18n::ITranslator>().getEnumTranslation(
                                                     L::NICKNAMESELECTION_ERRORS_ENUM, 3));
    typeInto(*prompt.skin()->pseudoField, "Ana_1");
    pressEnter();
    EXPECT_EQ(model().state(), LoginState::NICKNAME_SELECTION_ERROR) << "Enter neither confirms nor signs in";
    const auto heardBefore = sounds;
    sounds.clear();
    click(*prompt.skin()->confirmButton);
    EXPECT_EQ(model().state(), LoginState::NICKNAME_SELECTED);
    EXPECT_TRUE(sounds.count("login_clicked")) << "the confirmation is heard";
    sounds.insert(heardBefore.begin(), heardBefore.end());
    ASSERT_TRUE(waitFor([&] { return account().nickname == "Ana_1"; }));
    EXPECT_EQ(account().lang(), "en");
    run(500);
    // The prompt went with the login screen: the club selection took its place.
    EXPECT_EQ(screens().currentViewType(), client::shell::BrellumViews::CLUB_SELECTION)
        << "a new account goes on to choose its club";
    EXPECT_FALSE(box().visible) << "the club selection screen replaced the waiting box";

    // Escape closes the options panel, as its button does.
    auto& options = root().get<client::options::OptionsView>();
    click(*root().get<client::shell::overlays::SystemMenuView>().optionsButton());
    ASSERT_TRUE(options.visible);
    whole->stage->keyDown(27);
    EXPECT_FALSE(options.visible);
    // Logout from the options panel: the close box, and OK brings the remembered account back.
    click(*root().get<client::shell::overlays::SystemMenuView>().optionsButton());
    click(*root().get<client::options::OptionsView>().panel()->disconnectButton);
    ASSERT_TRUE(waitFor([&] { return model().state() == LoginState::CONNECTION_CLOSED; }));
    EXPECT_EQ(boxText(), text(L::LOGIN_CONNECTION_CLOSED));
    pressBoxOk();
    EXPECT_EQ(model().state(), LoginState::FORM);
    EXPECT_EQ(form().loginInputField->text(), "ana");
    // The focus follows the filled fields: a password typed at once goes where it belongs.
    EXPECT_EQ(whole->stage->focus(), form().passwordInputField)
        << (whole->stage->focus() ? typeid(*whole->stage->focus()).name() : "none");

    // A wrong password: its own box, which keeps the screen beneath from taking clicks.
    typeInto(*form().passwordInputField, "wrong-pass");
    pressEnter();
    ASSERT_TRUE(waitFor([&] { return model().state() == LoginState::LOGIN_ERROR; }));
    EXPECT_EQ(boxText(), root().get<client::i18n::ITranslator>().getEnumTranslation(
                             L::LOGIN_AUTH_ERROR_NEXPLAY_PROTOCOL_ENUM, 2));
    click(*view().skin()->loginButton);
    run(200);
    EXPECT_EQ(model().state(), LoginState::LOGIN_ERROR) << "the box's veil took the click";
    pressEnter(); // the box's OK, not the form's sign-in behind it
    EXPECT_FALSE(box().visible);
    EXPECT_EQ(model().state(), LoginState::FORM);
    run(200);
    EXPECT_EQ(model().state(), LoginState::FORM) << "no sign-in started";
    EXPECT_EQ(whole->stage->focus(), form().passwordInputField);
    account().nickname.clear();
    signInWithForm("ana", "hunter2-pass");
    ASSERT_TRUE(waitFor([&] { return account().nickname == "Ana_1"; }));

    for (const char* heard :
         {"login_clicked", "login_checkbox_clicked", "options_display_panel", "options_checkbox_changed",
          "options_close_button_clicked", "messagebox_button_clicked"})
        EXPECT_TRUE(sounds.count(heard)) << heard;

    // A new run remembers the account, and the focus waits in the password field.
    start({}, resources);
    EXPECT_EQ(form().loginInputField->text(), "ana");
    EXPECT_TRUE(form().rememberMeCheckbox->selected());
    EXPECT_EQ(whole->stage->focus(), form().passwordInputField);
    const std::string digest = client::login::md5Hex("hunter2-pass");
    EXPECT_TRUE(sounds.empty()) << "a new run: nothing asked yet";
    whole->stage->keyDown(9); // Tab, then Space, presses the box
    ASSERT_EQ(whole->stage->focus(), form().rememberMeCheckbox);
    whole->stage->keyDown(32, 32);
    EXPECT_FALSE(form().rememberMeCheckbox->selected());
    whole->stage->keyDown(32, 32);
    EXPECT_TRUE(form().rememberMeCheckbox->selected());
    expectNoSecret(
        {"hunter2-pass", "wrong-pass", digest, client::login::challengeAnswer("hunter2-pass", "")});
}

TEST_F(SignInJourney, ATokenOfGameOneSignsInUnaided) {
    const auto port = brellum::testing::freePort();
    brellum::testing::StandinProcess standin(STANDIN, port,
                                             {"--version", "0.1.0", "--token", "Tok:tok-Secret-77"});
    ASSERT_TRUE(brellum::testing::waitListening(port));
    // A token start-up connects before any click: to the configured server.
    start({{"lang", "de"}, {"nickname", "Tok"}, {"token", "tok-Secret-77"}, {"game", "1"}}, rootFor(port),
          false);
    ASSERT_TRUE(waitFor([&] { return account().nickname == "Tok"; })) << whole->client->mainApp().errorText();
    expectNoSecret({"tok-Secret-77"});
}

TEST_F(SignInJourney, DeadPortBanAndWrongVersionEachHaveTheirBoxAndSigningInAgainWorks) {
    const auto port = brellum::testing::freePort();
    brellum::testing::StandinProcess standin(STANDIN, port, {"--version", "0.1.0"});
    const auto oldServer = brellum::testing::freePort();
    brellum::testing::StandinProcess wrongVersion(
        STANDIN, oldServer, {"--version", "0.2.0", "--match-port", "0", "--chat-port", "0"});
    BanningLobby banning;
    const auto banPort = banning.port;
    ASSERT_TRUE(brellum::testing::waitListening(port) && brellum::testing::waitListening(oldServer));
    const std::string resources = rootFor(port);
    start({}, resources);

    // Nothing listens: the connection's error box.
    usePort(brellum::testing::freePort());
    signInWithForm("bea", "pass-of-bea");
    ASSERT_TRUE(waitFor([&] { return model().state() == LoginState::CONNECTION_ERROR; }));
    EXPECT_EQ(boxText(), text(L::LOGIN_CONNECTION_ERROR));
    pressBoxOk();

    // A lobby that accepts and never answers: within the setting's 20 s, the same box.
    SilentLobby silent;
    usePort(silent.port);
    signInWithForm("bea", "pass-of-bea");
    for (int ms = 0; ms < 19000; ms += 50) // of the client's clock alone
        whole->step(50);
    EXPECT_EQ(model().state(), LoginState::CONNECTION)
        << "still waiting for the lobby's first word: " << model().stateMessage();
    ASSERT_TRUE(whole->waitFor([&] { return model().state() == LoginState::CONNECTION_ERROR; }, 2000));
    EXPECT_EQ(boxText(), text(L::LOGIN_CONNECTION_ERROR));
    pressBoxOk();
    EXPECT_EQ(model().state(), LoginState::FORM);

    // A ban with its end.
    usePort(banPort);
    signInWithForm("bea", "pass-of-bea");
    ASSERT_TRUE(waitFor([&] { return model().state() == LoginState::LOGIN_ERROR; }))
        << model().state() << [&] {
               std::string all;
               for (const auto& line : log->lines)
                   all += line.loggerName + " " + line.text + "\n";
               return all;
           }();
    EXPECT_EQ(boxText(), root().get<client::i18n::ITranslator>().getEnumTranslation(
                             L::LOGIN_AUTH_ERROR_NEXPLAY_PROTOCOL_ENUM, 4, "05", "03", "2031", "09", "07"));
    run(400);
    EXPECT_EQ(model().state(), LoginState::LOGIN_ERROR) << "the server's close leaves the refusal";
    pressBoxOk();

    // And signing in again works.
    usePort(port);
    signInWithForm("bea", "pass-of-bea");
    ASSERT_TRUE(waitFor([&] { return model().state() == LoginState::NICKNAME_SELECTION; }));

    // A server of another version: the reload box, and no close box after it.
    start({}, resources);
    usePort(oldServer);
    signInWithForm("bea", "pass-of-bea");
    ASSERT_TRUE(waitFor([&] { return boxText() == text(L::LOGIN_AUTH_ERROR_NEXPLAY_VERSION_MISMATCH); }));
    run(300);
    EXPECT_EQ(boxText(), text(L::LOGIN_AUTH_ERROR_NEXPLAY_VERSION_MISMATCH));
    EXPECT_EQ(box().firstButton()->componentLabel(), text(L::RELOAD));
    EXPECT_EQ(model().state(), LoginState::FORM);

    // The reload is a new run: it signs in.
    start({}, resources);
    signInWithForm("bea", "pass-of-bea");
    ASSERT_TRUE(waitFor([&] { return model().state() == LoginState::NICKNAME_SELECTION; }));
    expectNoSecret({"pass-of-bea", client::login::md5Hex("pass-of-bea"),
                    client::login::challengeAnswer("pass-of-bea", "n0nce")}); // the banning lobby's nonce
}

TEST_F(SignInJourney, TheFlagsRetranslateTheScreen) {
    start();
    auto& selector = *view().skin()->langSelector;
    EXPECT_FALSE(selector.langButton(3)->visible);
    click(*selector.mainButton());
    ASSERT_TRUE(selector.langButton(3)->visible);
    click(*selector.langButton(3)); // German
    EXPECT_FALSE(selector.langButton(3)->visible) << "the list closes";
    EXPECT_TRUE(sounds.count("login_languageselector_open") && sounds.count("login_languageselector_close"));
    EXPECT_EQ(root().get<client::i18n::ITranslator>().language(), "de");
    EXPECT_EQ(form().loginLabelField->text(), text(L::ACCOUNT));
    EXPECT_EQ(form().loginLabelField->text(), "Konto");
    EXPECT_EQ(view().skin()->logo->currentFrameLabel(), "de");
    EXPECT_EQ(view().nicknameView()->skin()->titleField->text(), text(L::NICKNAMESELECTION_TITLE));
    run(120);
    auto potd = view().skin()->advertising->potd();
    EXPECT_EQ(potd->timer() != nullptr, true);
    const auto key = potd->selectedAdvertisingTranslatorKey();
    EXPECT_EQ(
        root().get<client::i18n::ITranslator>().getEnumTranslation(L::LOGIN_ADVERTISING_CTA, key),
        toolkit::ui::DisplayListUtils::getArtworkInstance<platform::TextField>(*potd, "ctaFieldInstance")
            ->text());
}

// Regaining the system focus gives the advert on show its whole delay again.
TEST_F(SignInJourney, TheAdvertsWaitTheirWholeDelayAgainWhenTheWindowIsFocusedAgain) {
    start();
    auto potd = view().skin()->advertising->potd();
    ASSERT_TRUE(waitFor([&] { return potd->stage() && potd->timer() && potd->timer()->active(); }));
    // The clock alone: the adverts count its time, not the world's.
    const auto steps = [&](int ms) {
        for (int t = 0; t < ms; t += 50)
            whole->step(50);
    };
    const auto first = potd->advertisingNumber();
    steps(3000);
    whole->stage->activated(false);
    whole->stage->activated(true);
    steps(4000);
    EXPECT_EQ(potd->advertisingNumber(), first) << "seven seconds in, four since the focus came back";
    steps(1500);
    EXPECT_NE(potd->advertisingNumber(), first);
}

} // namespace
} // namespace brellum::test

namespace brellum::test {
namespace {

/// What the window paints by repainting only what changed must equal a whole new picture, through
/// the states of a sign-in (prompt, waiting box, the adverts turning beneath the veil).
TEST_F(SignInJourney, TheScreenRepaintsWhatChanged) {
    start();
    platform::Renderer renderer;
    platform::BitmapData painted(1024, 600);
    auto repaint = [&] {
        renderer.damage(*whole->stage, 1024, 600, 1);
        renderer.paint(painted, 0xFF000000);
    };
    auto differing = [&] {
        auto fresh = platform::renderStage(*whole->stage, 1024, 600, 1);
        int n = 0;
        for (int y = 0; y < 600; y += 2)
            for (int x = 0; x < 1024; x += 2)
                n += painted.getPixel32(x, y) != fresh->getPixel32(x, y);
        return n;
    };
    repaint();
    EXPECT_EQ(differing(), 0);
    model().setState(LoginState::NICKNAME_SELECTION, "");
    run(100);
    repaint();
    EXPECT_EQ(differing(), 0) << "the prompt";
    model().setState(LoginState::NICKNAME_SELECTED, "");
    run(100);
    repaint();
    EXPECT_EQ(differing(), 0) << "the waiting box";
    view().skin()->advertising->potd()->nextAdvertising();
    run(200);
    repaint();
    EXPECT_EQ(differing(), 0) << "an advert beneath the box";
    if (::testing::Test::HasFailure()) {
        painted.savePng(brellum::testing::tempDir() + "/repainted.png");
        platform::renderStage(*whole->stage, 1024, 600, 1)
            ->savePng(brellum::testing::tempDir() + "/fresh.png");
    }
}

} // namespace
} // namespace brellum::test
