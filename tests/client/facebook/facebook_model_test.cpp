// The social link's state machine against a scripted social network: who connects without a click,
// which answers count as granted permissions, and how the play activity is kept posted.

#include "client/config/brellum_config.h"
#include "client/facebook/facebook_context.h"
#include "client/facebook/facebook_model.h"
#include "client/i18n/translator.h"
#include "client/network/channel_events.h"
#include "client/network/lobby_handlers.h"
#include "platform/context.h"
#include "platform/loop.h"
#include "support/application.h"
#include "toolkit/logging/logger.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>

namespace brellum::test {
namespace {

using namespace client::facebook;
using Logging = toolkit::logging::LoggingConfiguration;

/// Holds every call's callback until the test answers it.
struct ScriptedService : IFacebookService {
    bool bridge = true;
    std::optional<FacebookSession> signedIn; // what init finds
    std::deque<SessionCallback> logins;
    std::deque<std::function<void(bool)>> logouts;
    std::deque<ListCallback> permissionRequests;
    std::deque<RecordCallback> userInfoRequests, playActions, uploads;
    std::vector<std::pair<std::int64_t, std::int64_t>> playTimes;
    std::vector<std::string> deleted;
    std::string scope;

    void setup(std::string, std::string, std::string, std::string) override {}
    void init(SessionCallback callback) override {
        if (!bridge) throw std::runtime_error("no bridge");
        callback(signedIn, std::nullopt);
    }
    void login(SessionCallback callback, const std::vector<std::string>& permissions) override {
        scope.clear();
        for (const auto& p : permissions)
            scope += (scope.empty() ? "" : ",") + p;
        logins.push_back(std::move(callback));
    }
    void logout(std::function<void(bool)> callback) override { logouts.push_back(std::move(callback)); }
    void getUserInfo(RecordCallback callback) override { userInfoRequests.push_back(std::move(callback)); }
    void getPermissions(ListCallback callback) override { permissionRequests.push_back(std::move(callback)); }
    void createPlayAction(RecordCallback callback, std::int64_t start, std::int64_t end) override {
        playActions.push_back(std::move(callback));
        playTimes.emplace_back(start, end);
    }
    void deletePlayAction(const std::string& id) override { deleted.push_back(id); }
    void sendImage(RecordCallback callback, std::string, const std::string&, const std::string&) override {
        uploads.push_back(std::move(callback));
    }
    std::string getImageUrl(const std::string& uid) const override { return "http://127.0.0.1:1/" + uid; }
    int cancelled = 0; // the callbacks stay: an answer may already be on its way
    void cancelLogins() override { ++cancelled; }

    template <class Q, class... A> static void answer(Q& queue, A&&... args) {
        ASSERT_FALSE(queue.empty());
        auto callback = std::move(queue.front());
        queue.pop_front();
        callback(std::forward<A>(args)...);
    }
};

const std::vector<GraphRecord> GRANTED{{{"publish_stream", "granted"}, {"publish_actions", "granted"}}};

struct Link : ::testing::Test {
    platform::ManualScheduler clock;
    ScriptedService service;
    client::config::BrellumConfig config{
        R"({"facebookAppId": "brellum", "facebookChannelUrl": "http://127.0.0.1:1",
            "facebookPermissions": ["publish_stream", "publish_actions"], "optionsVisibility": []})",
        ""};
    client::i18n::JSONTranslator translator{R"({"en": {}})"};
    platform::ModuleDispatcher modules;
    std::vector<std::pair<std::string, std::string>> raised; // type, uid
    platform::Listeners listening;
    std::optional<FacebookModel> model;

    void SetUp() override {
        application(); // the user's picture is asked for over HTTP
        translator.setLanguage("en");
        for (auto type : {FacebookStatusChangeEvent::CONNECTED, FacebookStatusChangeEvent::DISCONNECTED,
                          FacebookStatusChangeEvent::NEW_ACCOUNT})
            listening += modules.on(type, [this](FacebookStatusChangeEvent& e) {
                raised.emplace_back(e.type.substr(e.type.rfind('.') + 1), e.uid.value_or(""));
            });
        listening +=
            modules.on(FacebookScreenshotResultEvent::EVENT, [this](FacebookScreenshotResultEvent& e) {
                raised.emplace_back(e.success ? "SENT" : "FAILED", "");
            });
        Logging::reset(toolkit::logging::Level::OFF, {});
        model.emplace(service, config, translator, modules, clock);
    }
    void TearDown() override { Logging::useDefaults(); }

    void setupWith(std::string previousUid) {
        model->setPreviousUid(std::move(previousUid));
        model->setup();
    }
    void grant(const std::vector<GraphRecord>& answer = GRANTED) {
        ScriptedService::answer(service.permissionRequests, answer, std::nullopt);
    }
    /// The social link installed in `root` over the fixture's service, clock, settings and texts,
    /// with no lobby at all; its model.
    IFacebookModel& installLink(platform::Context& root) {
        auto borrowed = []<class T>(T& object) { return std::shared_ptr<T>(&object, [](T*) {}); };
        root.injector.mapValue<platform::Scheduler>(borrowed(clock));
        root.injector.mapValue<client::config::IBrellumConfig>(borrowed(config));
        root.injector.mapValue<client::i18n::ITranslator>(borrowed(translator));
        root.install<FacebookContextPart>(std::shared_ptr<IFacebookService>(borrowed(service)));
        return root.injector.get<IFacebookModel>();
    }
    std::vector<std::string> types() const {
        std::vector<std::string> out;
        for (const auto& [type, uid] : raised)
            out.push_back(type);
        return out;
    }
};

TEST_F(Link, TheUserOnRecordConnectsWithoutAClickAndEverythingFollows) {
    auto lines = std::make_shared<toolkit::logging::MemoryTarget>();
    Logging::reset(toolkit::logging::Level::INFO, {lines});
    service.signedIn = FacebookSession{"A", "token-a"};
    setupWith("A");
    grant();
    EXPECT_TRUE(model->connected());
    ASSERT_EQ(raised.size(), 2u);
    EXPECT_EQ(raised[1], (std::pair<std::string, std::string>{"CONNECTED", "A"}));
    EXPECT_EQ(service.userInfoRequests.size(), 1u);
    ASSERT_EQ(service.playActions.size(), 1u);
    ScriptedService::answer(service.playActions, GraphRecord{{"id", "play-1"}}, std::nullopt);

    // The answers are logged in the toolkit's dump of an object: a line a key, deeper ones indented.
    std::vector<std::string> texts;
    for (const auto& line : lines->lines)
        texts.push_back(line.text);
    const auto logged = [&](const std::string& text) {
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    };
    EXPECT_TRUE(logged("User permissions : [0] -> [object Object]\n"
                       "\t[publish_actions] -> granted\n\t[publish_stream] -> granted\n"));
    EXPECT_TRUE(logged("Play action created : [id] -> play-1\n"));
}

TEST_F(Link, ASignInFoundWithNoIdOnRecordIsNotUsedUntilTheConnectLogsOutAndInAgain) {
    service.signedIn = FacebookSession{"B", "token-b"};
    setupWith("");
    EXPECT_TRUE(service.permissionRequests.empty());
    model->connect();
    ASSERT_EQ(service.logouts.size(), 1u);
    EXPECT_TRUE(service.logins.empty());
    ScriptedService::answer(service.logouts, true);
    ScriptedService::answer(service.logins, FacebookSession{"B", "token-b2"}, std::nullopt);
    EXPECT_EQ(service.scope, "publish_stream,publish_actions");
    grant();
    EXPECT_EQ(types(), (std::vector<std::string>{"DISCONNECTED", "DISCONNECTED", "CONNECTED"}));
    EXPECT_EQ(model->uid(), "B");
}

TEST_F(Link, AnotherUserThanTheOneOnRecordAsksFirstAndYesValidatesIt) {
    setupWith("A");
    model->connect();
    ScriptedService::answer(service.logins, FacebookSession{"B", "token-b"}, std::nullopt);
    EXPECT_EQ(types().back(), "NEW_ACCOUNT");
    EXPECT_TRUE(service.permissionRequests.empty());
    model->confirmNewAccount();
    grant();
    EXPECT_TRUE(model->connected());
    EXPECT_EQ(model->uid(), "B");
    EXPECT_EQ(model->previousUid(), "A"); // the link message does not change the record
}

// A permission counts only when the answer grants it; an empty answer refuses. One new login asks
// again, and a second refusal leaves the link unconnected.
TEST_F(Link, OnlyGrantedPermissionsPass) {
    struct Case {
        const char* name;
        std::vector<GraphRecord> answer;
        bool passes;
    };
    const std::vector<Case> cases{
        {"both granted", GRANTED, true},
        {"one declined", {{{"publish_stream", "granted"}, {"publish_actions", "declined"}}}, false},
        {"one missing", {{{"publish_stream", "granted"}}}, false},
        {"empty list", {}, false},
        {"empty record", {GraphRecord{}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        service = ScriptedService{};
        service.signedIn = FacebookSession{"A", "t"};
        setupWith("A");
        grant(c.answer);
        EXPECT_EQ(model->connected(), c.passes);
        if (c.passes) continue;
        ASSERT_EQ(service.logins.size(), 1u); // asks once more for the permissions
        ScriptedService::answer(service.logins, FacebookSession{"A", "t2"}, std::nullopt);
        grant(c.answer);
        EXPECT_FALSE(model->connected());
        EXPECT_TRUE(service.logins.empty());
        // the next connect logs in at once, without a logout first
        model->connect();
        EXPECT_TRUE(service.logouts.empty());
        EXPECT_EQ(service.logins.size(), 1u);
    }
}

TEST_F(Link, AskingToCloseTheLobbyStopsThePlayActivityWhetherOrNotTheCloseHappens) {
    // No lobby at all: the request alone stops the activity, as it must when the lobby's outgoing
    // traffic is blocked.
    platform::Context root{nullptr, nullptr};
    auto& linked = installLink(root);
    service.signedIn = FacebookSession{"A", "t"};
    linked.setPreviousUid("A");
    linked.setup();
    grant();
    ASSERT_EQ(service.playTimes.size(), 1u);
    ScriptedService::answer(service.playActions, GraphRecord{{"id", "play-1"}}, std::nullopt);

    client::network::CloseConnectionEvent close;
    root.dispatchToModules(close);
    clock.advance(3 * FacebookModel::GAME_ACTION_REFRESH_DELAY);
    EXPECT_EQ(service.playTimes.size(), 1u);
}

// The lobby goes while the player is on the social network's page: the sign-in under way is given
// up, and an answer already on its way links nothing and posts nothing for nobody.
TEST_F(Link, ASocialSignInThatEndsAfterTheLobbySessionIsDropped) {
    platform::Context root{nullptr, nullptr};
    auto& linked = installLink(root);
    linked.setPreviousUid("");
    linked.setup();
    linked.connect();
    ASSERT_EQ(service.logins.size(), 1u);
    // A validation already asked for is dropped the same way.
    linked.connect();
    ScriptedService::answer(service.logins, FacebookSession{"A", "t"}, std::nullopt);
    ASSERT_EQ(service.permissionRequests.size(), 1u);

    client::network::ChannelEvent closed(client::network::LobbyMessageHandler::CHANNEL_CLOSED);
    root.dispatchToModules(closed);
    EXPECT_EQ(service.cancelled, 1);
    ScriptedService::answer(service.logins, FacebookSession{"A", "t2"}, std::nullopt);
    grant();
    EXPECT_FALSE(linked.connected());
    EXPECT_TRUE(service.permissionRequests.empty()) << "no validation for nobody";
    EXPECT_TRUE(service.playActions.empty());
    EXPECT_TRUE(service.userInfoRequests.empty());

    // The next sign-in to the lobby sets the link up again, and its own sign-in counts (the one
    // held from before is logged out first, as any sign-in found with no id on record).
    linked.setup();
    linked.connect();
    ScriptedService::answer(service.logouts, true);
    ScriptedService::answer(service.logins, FacebookSession{"A", "t3"}, std::nullopt);
    grant();
    EXPECT_TRUE(linked.connected());
}

TEST_F(Link, ThePlayActivityIsRenewedEveryTenMinutesAndStopsWithTheLobbyAndAtSetUp) {
    service.signedIn = FacebookSession{"A", "t"};
    const auto start = clock.wallTime();
    setupWith("A");
    grant();
    ScriptedService::answer(service.playActions, GraphRecord{{"id", "play-1"}}, std::nullopt);
    clock.advance(FacebookModel::GAME_ACTION_REFRESH_DELAY);
    ASSERT_EQ(service.playTimes.size(), 2u);
    EXPECT_EQ(service.deleted, std::vector<std::string>{"play-1"});
    EXPECT_EQ(service.playTimes[1].first, start); // every activity starts at the set-up
    EXPECT_EQ(service.playTimes[1].second, clock.wallTime() + FacebookModel::GAME_SESSION_DURATION);
    model->stopGameActionRefresh();
    clock.advance(3 * FacebookModel::GAME_ACTION_REFRESH_DELAY);
    EXPECT_EQ(service.playTimes.size(), 2u);

    // Running again after a validation; the next account's set-up stops it too.
    setupWith("A");
    grant();
    const auto before = service.playTimes.size();
    setupWith("B");
    clock.advance(3 * FacebookModel::GAME_ACTION_REFRESH_DELAY);
    EXPECT_EQ(service.playTimes.size(), before);
}

TEST_F(Link, AnUploadNeedsAConnectedLinkAndSaysSoOtherwise) {
    service.signedIn = FacebookSession{"B", "t"};
    setupWith("A"); // a sign-in is held but not in use
    model->sendScreenshot("png", "hello");
    EXPECT_TRUE(service.uploads.empty());
    EXPECT_EQ(types().back(), "FAILED");

    service.signedIn = FacebookSession{"A", "t"};
    model.emplace(service, config, translator, modules, clock);
    setupWith("A");
    grant();
    model->sendScreenshot("png", "hello");
    ScriptedService::answer(service.uploads, GraphRecord{{"id", "photo"}}, std::nullopt);
    EXPECT_EQ(types().back(), "SENT");
    model->sendScreenshot("png", "again");
    ScriptedService::answer(service.uploads, std::nullopt, FailureDetails("refused"));
    EXPECT_EQ(types().back(), "FAILED");
}

TEST_F(Link, WithoutABridgeEverySetUpStillSaysDisconnectedAndNothingElseMoves) {
    service.bridge = false;
    setupWith("A");
    setupWith("A");
    EXPECT_EQ(types(), (std::vector<std::string>{"DISCONNECTED", "DISCONNECTED"}));
    EXPECT_FALSE(model->hasExternalInterface());
    model->connect();
    model->disconnect();
    EXPECT_TRUE(service.logins.empty());
    EXPECT_TRUE(service.logouts.empty());
}

TEST(FacebookLocale, FromTheInterfaceLanguage) {
    EXPECT_EQ(facebookLocale("fr"), "fr_FR");
    EXPECT_EQ(facebookLocale("de"), "de_DE");
    EXPECT_EQ(facebookLocale("es"), "es_ES");
    EXPECT_EQ(facebookLocale("en"), "en_GB");
    EXPECT_EQ(facebookLocale("it"), "en_GB");
    EXPECT_EQ(FacebookService::toSeconds(1499), 1);
    EXPECT_EQ(FacebookService::toSeconds(1500), 2);
}

} // namespace
} // namespace brellum::test
