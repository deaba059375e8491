// The message boxes of failed sign-ins, the version rule and the refusal texts.

#include "client/i18n/lang_constants.h"
#include "login_fixture.h"

#include <cmath>
#include <cstdlib>
#include <ctime>

namespace brellum::test {
namespace {

using client::login::LoginState;
using client::login::VersionChecker;
namespace L = client::i18n::LangConstants;
using LoginError = protocol::LoginErrorMessage::ErrorType;

protocol::VersionMessage version(std::uint32_t major, std::uint32_t minor, std::uint32_t revision,
                                 std::string quality) {
    protocol::VersionMessage v;
    v.major = major;
    v.minor = minor;
    v.revision = revision;
    v.quality = std::move(quality);
    return v;
}

// Takes a plain number so that tests can send types the client has no text for. Without a date the
// field stays unset.
protocol::LoginErrorMessage loginError(std::int32_t type, std::optional<double> until = std::nullopt) {
    protocol::LoginErrorMessage m;
    m.errorType = static_cast<LoginError>(type);
    m.untilDate = until;
    return m;
}

TEST(VersionChecker, TheRuleOfReleasesAndSnapshots) {
    // Major and minor must match throughout. A release client of 2.3.5 refuses release 2.3.6 but
    // accepts snapshot 2.3.6, and refuses snapshot 2.3.4. A snapshot client accepts the older
    // release 2.3.4, refuses the newer 2.3.6, and takes any snapshot revision. The client's suffix
    // counts only in capitals: "-snapshot" is judged as a release.
    const struct {
        const char* client;
        std::uint32_t major, minor, revision;
        const char* quality;
        bool accepted;
    } cases[] = {
        {"2.3.5|a1", 2, 3, 5, "RELEASE", true},           {"2.3.5|a1", 2, 3, 6, "RELEASE", false},
        {"2.3.5|a1", 2, 3, 6, "SNAPSHOT", true},          {"2.3.5|a1", 2, 3, 4, "SNAPSHOT", false},
        {"2.3.5|a1", 2, 4, 5, "SNAPSHOT", false},         {"2.3.5-SNAPSHOT|a1", 2, 3, 4, "RELEASE", true},
        {"2.3.5-SNAPSHOT|a1", 2, 3, 6, "RELEASE", false}, {"2.3.5-SNAPSHOT|a1", 2, 3, 0, "SNAPSHOT", true},
        {"2.3.5-SNAPSHOT|a1", 2, 3, 9, "SNAPSHOT", true}, {"2.3.5-SNAPSHOT|a1", 3, 3, 5, "SNAPSHOT", false},
        {"2.3.5-snapshot|a1", 2, 3, 4, "RELEASE", false}, {"2.3.5-RC1|a1", 2, 3, 5, "RELEASE", true},
        {"2.3.5-SNAPSHOT|a1", 2, 3, 5, "snapshot", true}, {"2.3.5", 2, 3, 5, "RELEASE", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VersionChecker(c.client, version(c.major, c.minor, c.revision, c.quality)).check(),
                  c.accepted)
            << c.client << " against " << c.major << "." << c.minor << "." << c.revision << " " << c.quality;
    // The version needs exactly three numbers: two, four, a word or nothing all throw. The message
    // is compared as well, which is why the exception is caught by hand, and reaching the line
    // after check() is itself a failure.
    for (const char* bad : {"2.3|a1", "Unknown", "2.3.5.1", ""}) {
        try {
            VersionChecker(bad, version(2, 3, 5, "RELEASE")).check();
            ADD_FAILURE() << bad;
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(std::string(e.what()), std::string("Invalid client version ") + bad);
        }
    }
}

// Adds a parameter to the login fixture, so each version text runs through the same whole sign-in.
struct VersionRefusal : LoginFixture, ::testing::WithParamInterface<const char*> {};

TEST_P(VersionRefusal, ShowsTheReloadBoxAndSilencesTheConnection) {
    config->version = GetParam();
    startLogin();
    logIn("Ann", "pw", false);
    socket->peerAccepts();
    // Cleared so that the comparison below covers only what the version message causes.
    lobby.log.clear();
    // The server reports 2.4.0. "2.3.5|a1" fails on the minor number and "Unknown" cannot be
    // parsed, yet both must end in the same box.
    receive(services(protocol::wrap<protocol::NexplayMessage>(version(2, 4, 0, "RELEASE"))));
    EXPECT_EQ(model().state(), LoginState::FORM);
    EXPECT_EQ(socket->closes, 1);
    EXPECT_EQ(lobby.log, (Log{"box " + text(L::LOGIN_AUTH_ERROR_NEXPLAY_VERSION_MISMATCH) + " [" +
                              text(L::RELOAD) + "]"}));
    // Nothing more of this connection reaches the modules.
    lobby.log.clear();
    receive(services(protocol::wrap<protocol::NexplayMessage>(loginError(2))));
    EXPECT_TRUE(lobby.log.empty());
    EXPECT_EQ(model().state(), LoginState::FORM);
}

// A version text that cannot be read is refused like a mismatch, never left unchecked.
INSTANTIATE_TEST_SUITE_P(Versions, VersionRefusal, ::testing::Values("2.3.5|a1", "Unknown"));

TEST_F(LoginFixture, AConnectionErrorReplacesTheCloseBoxAndOkReturnsToTheForm) {
    auto clubs = std::make_shared<client::club::ClubModel>();
    // An empty list is still a list that has been set, so the check below can tell that the
    // connection error took it away.
    clubs->setPredefinedClubs(std::vector<std::shared_ptr<client::club::ClubModel>>{});
    lobby.root.injector.mapValue(clubs);
    startLogin();
    logIn("Ann", "pw", true);
    options().setDisplay(true);
    lobby.log.clear();
    // The socket fails before the server ever accepted, while the sign-in is still connecting.
    socket->handlers.ioError("refused");
    EXPECT_FALSE(clubs->predefinedClubs());
    EXPECT_EQ(model().state(), LoginState::CONNECTION_ERROR);
    EXPECT_EQ(lobby.log.back(), "box " + text(L::LOGIN_CONNECTION_ERROR) + " [" + text(L::OK) + "]");
    EXPECT_FALSE(options().display());
    // The count is asserted first because front() and back() need a list that is not empty.
    ASSERT_EQ(audio->fades.size(), 6u);
    EXPECT_EQ(audio->fades.front(), "ambiant 2000");
    EXPECT_EQ(audio->fades.back(), "step 2000");

    // The press of the box's button reaches the modules as an event. It leads back to the form
    // with the account name still filled in.
    platform::Event ok(client::login::LoginStateChangedCommand::MB_CLICKED);
    lobby.root.dispatchToModules(ok);
    EXPECT_EQ(model().state(), LoginState::FORM);
    EXPECT_EQ(model().account(), std::optional<std::string>("Ann"));

    // Signing in again works.
    logIn("Ann", "pw", true);
    EXPECT_EQ(socket->connects, 2);
    EXPECT_EQ(model().state(), LoginState::CONNECTION);
}

TEST_F(LoginFixture, APortNoSocketCanTakeFailsTheConnection) {
    // The values sit on both sides of the valid range: 65535 is the highest port, so 65536 is the
    // first one too large.
    for (int port : {0, -1, 65536, 70000}) {
        config->serverPort = port;
        startLogin();
        logIn("Ann", "pw", false);
        // No socket may exist at all at this point, which counts as no connection attempt.
        EXPECT_EQ(socket ? socket->connects : 0, 0) << port;
        EXPECT_EQ(model().state(), LoginState::CONNECTION_ERROR) << port;
        EXPECT_EQ(lobby.log.back(), "box " + text(L::LOGIN_CONNECTION_ERROR) + " [" + text(L::OK) + "]");
        // Each round starts a login module of its own, so the previous one is disposed of and
        // released first.
        module->dispose();
        module.reset();
    }
}

TEST_F(LoginFixture, ARefusalStaysOnScreenWhenTheServerThenCloses) {
    startLogin();
    logIn("Ann", "pw", false);
    socket->peerAccepts();
    options().setDisplay(true);
    lobby.log.clear();
    receive(services(protocol::wrap<protocol::NexplayMessage>(loginError(2))));
    const std::string refusal = translator->getEnumTranslation(L::LOGIN_AUTH_ERROR_NEXPLAY_PROTOCOL_ENUM, 2);
    EXPECT_EQ(model().stateMessage(), refusal);
    EXPECT_FALSE(options().display());
    socket->peerCloses();
    EXPECT_EQ(model().state(), LoginState::LOGIN_ERROR);
    // The refusal's box appears once and no box for a lost connection follows it. The close itself
    // is still passed on, as the last entry.
    EXPECT_EQ(lobby.log, (Log{"screen login", "box " + refusal + " [" + text(L::OK) + "]", "screen login",
                              "CHANNEL_CLOSED"}));
}

TEST_F(LoginFixture, RefusalTexts) {
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    // tm_year counts from 1900 and tm_mon from 0, so 2 means March: 5 March 2031, 09:07.
    std::tm when{};
    when.tm_year = 2031 - 1900;
    when.tm_mon = 2;
    when.tm_mday = 5;
    when.tm_hour = 9;
    when.tm_min = 7;
    // timegm reads the fields as UTC and gives seconds, and the message carries milliseconds. The
    // extra 500 is half a second that must not disturb the text.
    const double until = static_cast<double>(::timegm(&when)) * 1000 + 500;
    const auto enumText = [&](int type, auto... args) {
        // The date arguments go in as day, month, year, hour and minute, padded to two digits. The
        // order on screen belongs to the translated text, which is why the English one shows
        // 03/05/2031.
        return translator->getEnumTranslation(L::LOGIN_AUTH_ERROR_NEXPLAY_PROTOCOL_ENUM, type, args...);
    };
    const std::string banned = text(L::LOGIN_AUTH_ERROR_NEXPLAY_BANNED_ACCOUNT);
    // A date of 0 counts as no date. Types 0 and 14 have no text of their own and get the general
    // one, while 9 uses its entry in the enum.
    const struct {
        protocol::LoginErrorMessage message;
        std::string expected;
    } cases[] = {
        {loginError(4, until), enumText(4, "05", "03", "2031", "09", "07")},
        {loginError(4), banned},
        {loginError(4, 0), banned},
        // A date that no calendar shows uses the text without a date.
        {loginError(4, std::nan("")), banned},
        {loginError(4, 1e300), banned},
        {loginError(4, INFINITY), banned},
        {loginError(9), enumText(9)},
        {loginError(14), text(L::LOGIN_AUTHENTIFICATION_ERROR_UNKNOWN)},
        {loginError(0), text(L::LOGIN_AUTHENTIFICATION_ERROR_UNKNOWN)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(client::login::loginErrorText(*translator, c.message), c.expected);
    // The loop compares two results of the same translator, which would also agree on a missing
    // text, so the real wording is checked once.
    EXPECT_NE(cases[0].expected.find("03/05/2031 at 09:07"), std::string::npos) << cases[0].expected;
    ::unsetenv("TZ");
    ::tzset();
}

TEST_F(LoginFixture, SessionErrorsShowTheirTextAndAnUnknownOneDoesNothing) {
    startLogin();
    logIn("Ann", "pw", false);
    socket->peerAccepts();
    lobby.log.clear();
    protocol::ErrorMessage unknown;
    // A type the client does not know leaves the sign-in where it was, still connecting.
    unknown.errorType = static_cast<protocol::ErrorMessage::ErrorType>(4);
    receive(services(protocol::wrap<protocol::NexplayMessage>(unknown)));
    EXPECT_EQ(model().state(), LoginState::CONNECTION);
    protocol::ErrorMessage timeout;
    timeout.errorType = protocol::ErrorMessage::ErrorType::SESSION_TIMEOUT;
    receive(services(protocol::wrap<protocol::NexplayMessage>(timeout)));
    EXPECT_EQ(model().state(), LoginState::LOGIN_ERROR);
    EXPECT_EQ(model().stateMessage(), text(L::SESSION_TIMEOUT));
    EXPECT_EQ(lobby.log.back(), "box " + text(L::SESSION_TIMEOUT) + " [" + text(L::OK) + "]");
    // A second refusal while one is on screen is not shown.
    receive(services(protocol::wrap<protocol::NexplayMessage>(loginError(2))));
    EXPECT_EQ(model().stateMessage(), text(L::SESSION_TIMEOUT));
}

TEST_F(LoginFixture, TheStatesThatShowABox) {
    startLogin();
    auto& m = model();
    // The form is already the current state after startLogin(), so this changes nothing. Passing
    // true below repeats the state anyway, and still no box is touched.
    m.setState(LoginState::FORM, "");
    EXPECT_TRUE(lobby.log.empty()) << "a repeated state raises nothing";
    m.setState(LoginState::FORM, "", true);
    EXPECT_TRUE(lobby.log.empty()) << "the form leaves the box alone";
    // Of these three, authentication shows a box without a button, the closed connection one with
    // OK, and choosing a nickname hides the box.
    m.setState(LoginState::AUTHENTICATION, "");
    m.setState(LoginState::CONNECTION_CLOSED, "");
    m.setState(LoginState::NICKNAME_SELECTION, "");
    // Only the player's own logout reads as a calm sign-out; any other close is a loss.
    m.closedByPlayer = true;
    m.setState(LoginState::CONNECTION_CLOSED, "");
    m.closedByPlayer = false;
    EXPECT_EQ(lobby.log,
              (Log{"box " + text(L::LOGIN_AUTHENTICATION),
                   "box " + text(L::LOGIN_CONNECTION_LOST) + " [" + text(L::OK) + "]", "box hidden",
                   "box " + text(L::LOGIN_CONNECTION_CLOSED) + " [" + text(L::OK) + "]"}));
    m.setState(LoginState::LOGIN_ERROR, "no");
    // A close does not replace a login error, so its reason stays readable. A connection error
    // does replace it and brings its own message.
    m.setState(LoginState::CONNECTION_CLOSED, "");
    EXPECT_EQ(m.state(), LoginState::LOGIN_ERROR);
    m.setState(LoginState::CONNECTION_ERROR, "down");
    EXPECT_EQ(m.state(), LoginState::CONNECTION_ERROR);
    EXPECT_EQ(m.stateMessage(), "down");
}

} // namespace
} // namespace brellum::test
