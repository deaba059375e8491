// The desktop service against the stand-in's social network over loopback: the browser's sign-in
// with its redirect back to the client, the graph requests, and the answers it must refuse.

#include "client/facebook/facebook_service.h"
#include "client/facebook/facebook_view.h"
#include "platform/app.h"
#include "platform/http.h"
#include "platform/render.h"
#include "standin/server/social.h"
#include "support/application.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

namespace brellum::test {
namespace {

using namespace client::facebook;
using standin::server::SocialNetwork;
using standin::server::SocialOptions;

/// The stand-in's social network on its own loop and thread, as a separate server would be.
struct SocialServer {
    // Declared first so it is destroyed last: the network is built on this loop and the thread
    // runs it.
    standin::server::Loop loop;
    std::optional<SocialNetwork> network;
    std::thread thread;
    explicit SocialServer(SocialOptions options) {
        // The network is complete, with its port known, before the thread starts, so address() can
        // be read as soon as the constructor returns.
        network.emplace(loop, std::move(options));
        thread = std::thread([this] { loop.run(); });
    }
    ~SocialServer() {
        // The order matters: join() waits for run() to return, which needs the stop first.
        // Destroying a thread that was not joined would end the whole test program.
        loop.stop();
        thread.join();
    }
    std::string address() const { return "http://127.0.0.1:" + std::to_string(network->port()); }
};

// Puts the service under test between a social network on its own thread and a browser played by
// browse(). Service callbacks arrive while the test runs the application's loop, which wait()
// does. Members go in reverse order, so the service is destroyed while its server still exists.
struct Service : ::testing::Test {
    platform::Application& app = application(platform::Application::Kind::HEADLESS);
    std::optional<SocialServer> server;
    std::optional<FacebookService> service;
    std::vector<std::string> opened;
    bool follow = true; // the browser goes where the sign-in page sends it
    std::vector<platform::HttpCall> browsing;

    void start(SocialOptions options) {
        options.photos = std::filesystem::path(testing::tempDir()) / "photos";
        // Emptied for each start, so a photo found later was written by this server and its
        // numbering begins again. A folder that does not exist is no error here.
        std::filesystem::remove_all(options.photos);
        server.emplace(std::move(options));
        // Takes the place of opening a real browser: the address is recorded, and the sign-in page
        // is fetched at once only while follow is set.
        service.emplace(app.scheduler(), [this](const std::string& url) {
            opened.push_back(url);
            if (follow) browse(url);
            return true;
        });
        // Comes after the server is up because its port is part of the address.
        service->setup("brellum", "http://127.0.0.1/brellum", server->address(), "en_GB");
    }
    // Follows redirects by hand, one request per hop: the sign-in page answers 302 with the
    // client's own address, and fetching that delivers the result to the service. The chain ends
    // at the first answer that is not a 302 or names no location.
    void browse(const std::string& url) {
        browsing.push_back(platform::sendHttp({"GET", url}, [this](platform::HttpResponse r) {
            if (r.status == 302 && !r.location.empty()) browse(r.location);
        }));
    }
    // Turns a callback into a return value: it hands out a callback that stores its argument, then
    // runs the application until something is stored. T has to be named by the caller because
    // nothing in the arguments reveals it. On a timeout the test is marked failed but goes on with
    // an empty T, so callers still check what they get.
    template <class T, class Call> T wait(Call call) {
        std::optional<T> result;
        call([&](T value) { result = std::move(value); });
        EXPECT_TRUE(app.runUntil([&] { return result.has_value(); }, 5000));
        return result ? std::move(*result) : T{};
    }
    using Session = std::pair<std::optional<FacebookSession>, FailureDetails>;
    Session signIn(std::vector<std::string> scope = {"publish_stream", "publish_actions"}) {
        return wait<Session>([&](auto done) {
            // login answers with two arguments while wait() stores one value, so both are packed
            // into a pair.
            service->login([done](auto s, auto d) { done(Session{std::move(s), std::move(d)}); }, scope);
        });
    }
    using Record = std::pair<std::optional<GraphRecord>, FailureDetails>;
    // The same packing for calls that answer with one record. It is static because it needs
    // nothing from the fixture.
    static auto recordTo(std::function<void(Record)> done) {
        return [done](std::optional<GraphRecord> r, FailureDetails d) {
            done(Record{std::move(r), std::move(d)});
        };
    }
};

TEST_F(Service, ABrowserSignInComesBackToTheClientAndTheGraphAnswersForThatUser) {
    // The number after "grant:" is the user who signs in without a click, and it must come back as
    // the session's uid.
    start({.automatic = "grant:100002"});
    const auto [session, details] = signIn();
    ASSERT_TRUE(session) << details.value_or("");
    EXPECT_EQ(session->uid, "100002");
    // The printed form of a session must not contain the token, or any log line showing a session
    // would give it away.
    EXPECT_EQ(session->toString().find(session->accessToken), std::string::npos);
    ASSERT_EQ(opened.size(), 1u);
    // The scopes are joined with a comma, which appears as %2C once it is encoded for a query.
    EXPECT_NE(opened[0].find("scope=publish_stream%2Cpublish_actions"), std::string::npos);

    // No user is named in the call: the answer has to follow from the session that signIn() left
    // in the service.
    const auto me = wait<Record>([&](auto done) { service->getUserInfo(recordTo(done)); });
    ASSERT_TRUE(me.first);
    EXPECT_EQ(me.first->at("name"), "Bruno Keller");
    EXPECT_EQ(me.first->at("locale"), "de_DE");

    using List = std::pair<std::optional<std::vector<GraphRecord>>, FailureDetails>;
    const auto permissions = wait<List>([&](auto done) {
        service->getPermissions([done](auto list, auto d) { done(List{std::move(list), std::move(d)}); });
    });
    ASSERT_TRUE(permissions.first && !permissions.first->empty());
    EXPECT_EQ(permissions.first->front().at("publish_actions"), "granted");

    const auto play = wait<Record>(
        [&](auto done) { service->createPlayAction(recordTo(done), 1'767'225'600'000, 1'767'226'500'000); });
    ASSERT_TRUE(play.first) << play.second.value_or("");
    EXPECT_FALSE(play.first->at("id").empty());

    const std::string png = platform::BitmapData(64, 32, 0xFF336699).encodePng();
    const auto photo =
        wait<Record>([&](auto done) { service->sendImage(recordTo(done), png, "Brellum", "a fine pass"); });
    ASSERT_TRUE(photo.first) << photo.second.value_or("");
    // The folder was emptied in start(), so the first upload gets number 1.
    EXPECT_TRUE(std::filesystem::exists(server->network->photos() / "photo-1.png"));

    // sendHttp already answers with a single value, so its callback goes to wait() without
    // packing.
    const auto picture = wait<platform::HttpResponse>([&](auto done) {
        browsing.push_back(platform::sendHttp({"GET", service->getImageUrl(session->uid)}, done));
    });
    // The answer must decode as a raster image within 1024 by 1024. The pointer is asserted before
    // its width is read.
    const auto image = platform::BitmapData::decodeRaster(picture.body, 1024, 1024);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width(), 96);
}

TEST_F(Service, ARefusalOrADeclinedPermissionGrantsNothingMore) {
    start({.automatic = "refuse"});
    const auto [session, details] = signIn();
    EXPECT_FALSE(session);
    EXPECT_NE(details.value_or("").find("access_denied"), std::string::npos);

    // Ends the first server and its thread before start() empties the folder it was given.
    server.reset();
    opened.clear();
    start({.automatic = "grant:100001", .declined = {"publish_actions"}});
    // Declining one permission does not fail the sign-in. The refusal shows later, in the
    // permission list and in the call that needs it.
    ASSERT_TRUE(signIn().first);
    using List = std::pair<std::optional<std::vector<GraphRecord>>, FailureDetails>;
    const auto permissions = wait<List>([&](auto done) {
        service->getPermissions([done](auto list, auto d) { done(List{std::move(list), std::move(d)}); });
    });
    ASSERT_TRUE(permissions.first);
    // A declined permission stays in the list with its status, so finding its name there does not
    // mean it was granted.
    EXPECT_EQ(permissions.first->front().at("publish_actions"), "declined");
    const auto play = wait<Record>([&](auto done) { service->createPlayAction(recordTo(done), 0, 1000); });
    EXPECT_FALSE(play.first);
}

TEST_F(Service, ARedirectWithAnotherStateIsTurnedAwayAndTheRealOneStillCounts) {
    // The sign-in address is recorded but not fetched, which keeps the login pending while the
    // test sends its own request first.
    follow = false;
    start({.automatic = "grant:100003"});
    std::optional<Session> result;
    service->login([&](auto s, auto d) { result = Session{s, d}; }, {});
    ASSERT_EQ(opened.size(), 1u);
    // Everything after the first question mark. Without one, find() gives npos, and adding 1 wraps
    // to 0, so the whole text would be kept.
    const auto query = opened[0].substr(opened[0].find('?') + 1);
    const std::string redirect = platform::queryValue(query, "redirect_uri").value();
    const auto forged = wait<platform::HttpResponse>([&](auto done) {
        // Goes straight to the client's listener with a state the client never handed out. The
        // code looks plausible, so the state alone must decide.
        browsing.push_back(platform::sendHttp({"GET", redirect + "?code=stolen&state=guess"}, done));
    });
    EXPECT_NE(forged.body.find("did not ask"), std::string::npos);
    // The condition is never true, so this runs for the full time and gives a wrongly accepted
    // answer the chance to arrive before the check.
    app.runUntil([] { return false; }, 100);
    EXPECT_FALSE(result);
    // The real sign-in starts only now, which shows that the forged request neither used up the
    // login nor closed its listener.
    browse(opened[0]);
    ASSERT_TRUE(app.runUntil([&] { return result.has_value(); }, 5000));
    ASSERT_TRUE(result->first);
    EXPECT_EQ(result->first->uid, "100003");
}

// The lobby session ended while the browser was on the sign-in page: when the browser comes back,
// nothing listens for it, and the sign-in never reaches the game.
TEST_F(Service, ACancelledSignInClosesItsListenerAndNeverAnswers) {
    follow = false;
    start({.automatic = "grant:100002"});
    std::optional<Session> result;
    service->login([&](auto s, auto d) { result = Session{s, d}; }, {});
    ASSERT_EQ(opened.size(), 1u);
    // The cancel runs inside a scheduler turn so that the listener is gone once enter() returns
    // and before the browser moves.
    app.scheduler().enter([&] { service->cancelLogins(); }); // the listener goes as the turn ends
    // The sign-in page itself still answers. It is the redirect back to the client that finds
    // nobody.
    browse(opened[0]);
    const auto query = opened[0].substr(opened[0].find('?') + 1);
    const auto back = wait<platform::HttpResponse>([&](auto done) {
        browsing.push_back(platform::sendHttp(
            {"GET", platform::queryValue(query, "redirect_uri").value() + "?state=x"}, done));
    });
    EXPECT_FALSE(back.ok) << "nothing listens on the loopback address any more";
    app.runUntil([] { return false; }, 300);
    EXPECT_FALSE(result);
}

TEST_F(Service, WithoutTheSocialNetworksAddressThereIsNoBridge) {
    FacebookService bare(app.scheduler(), [](const std::string&) { return true; });
    // setup() accepts an unusable address without complaint, and init() is the call that throws.
    // The second address is not empty but is no web address either, so a check for emptiness would
    // not be enough.
    bare.setup("brellum", "", "", "en_GB");
    EXPECT_THROW(bare.init([](auto, auto) {}), std::runtime_error);
    bare.setup("brellum", "", "javascript:alert(1)", "en_GB");
    EXPECT_THROW(bare.init([](auto, auto) {}), std::runtime_error);
}

// A graph server that answers every request with the same bytes, or closes without a word.
struct CannedServer {
    standin::server::Loop loop;
    std::uint16_t port = 0;
    std::thread thread;
    explicit CannedServer(std::string answer) {
        // Port 0 lets the system pick a free one, and listen() returns the choice. The answer is
        // copied into both lambdas because they outlive the constructor's argument.
        port = loop.listen(0, [answer](std::shared_ptr<standin::server::Connection> c) {
            // The inner c hides the shared pointer on purpose of scope: capturing that pointer in
            // a handler the connection stores would make the connection keep itself alive.
            c->onBytes = [answer](standin::server::Connection& c, std::string& in) {
                // A request may arrive in pieces. Nothing is sent until the blank line that ends
                // its headers is there.
                if (in.find("\r\n\r\n") == std::string::npos) return;
                in.clear();
                if (answer.empty()) return c.close();
                c.sendRaw(answer);
                // Closes after the bytes have gone out, so a header cut short reaches the client
                // as just that and not as an empty connection.
                c.closeWhenWritten();
            };
        });
        thread = std::thread([this] { loop.run(); });
    }
    ~CannedServer() {
        loop.stop();
        thread.join();
    }
};

// The length always matches the body, so a refused answer is refused for its status or content and
// not for broken framing. For "{}" it is 2.
std::string httpAnswer(int status, const std::string& body) {
    return "HTTP/1.1 " + std::to_string(status) +
           " X\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

// Whatever the graph answers once the user is signed in, each call reports a failure with its reason.
TEST_F(Service, BrokenGraphAnswersAreRefusedWithAReason) {
    start({.automatic = "grant:100001"});
    ASSERT_TRUE(signIn().first);
    struct Case {
        const char* name;
        std::string answer;
        bool aRecord = false; // a user record could still be read from it
    };
    // Each row is wrong in one respect. The long answer is valid JSON of 400'008 bytes, so only
    // its size can refuse it, and the 503 carries a valid empty record, so only its status can.
    // The object whose data is a text does read as a user record but not as a list.
    const Case cases[] = {
        {"not JSON", httpAnswer(200, "<html>hello</html>")},
        {"a list for a record", httpAnswer(200, R"([{"id":"1"}])")},
        {"permissions that are no list", httpAnswer(200, R"({"data":"publish_actions"})"), true},
        {"an error status", httpAnswer(500, R"({"error":{"message":"down"}})")},
        {"an error status with an empty record", httpAnswer(503, "{}")},
        {"more than an answer may hold", httpAnswer(200, "{\"a\":\"" + std::string(400'000, 'x') + "\"}")},
        {"a connection closed with no answer", ""},
        {"a header cut short", "HTTP/1.1 200"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CannedServer canned(c.answer);
        // Points the service at this round's server without signing in again. The server lasts
        // until the end of the round.
        service->setup("brellum", "http://127.0.0.1/brellum",
                       "http://127.0.0.1:" + std::to_string(canned.port), "en_GB");
        const auto me = wait<Record>([&](auto done) { service->getUserInfo(recordTo(done)); });
        EXPECT_EQ(me.first.has_value(), c.aRecord);
        // Exactly one of the two is present: a record or a reason.
        EXPECT_EQ(me.second.has_value(), !c.aRecord);
        using List = std::pair<std::optional<std::vector<GraphRecord>>, FailureDetails>;
        const auto permissions = wait<List>([&](auto done) {
            service->getPermissions([done](auto list, auto d) { done(List{std::move(list), std::move(d)}); });
        });
        EXPECT_FALSE(permissions.first);
        // The reason must also have words in it, not merely be present.
        EXPECT_TRUE(permissions.second && !permissions.second->empty());
    }
    // A refused connection: the port is closed once its server has gone.
    std::uint16_t closed = CannedServer("").port;
    // The temporary server was destroyed at the end of the statement above, after its port had
    // been copied, so the connection meets a closed port.
    service->setup("brellum", "http://127.0.0.1/brellum", "http://127.0.0.1:" + std::to_string(closed),
                   "en_GB");
    const auto me = wait<Record>([&](auto done) { service->getUserInfo(recordTo(done)); });
    EXPECT_FALSE(me.first);
    EXPECT_TRUE(me.second.has_value());
}

// The user's picture comes from outside: only a raster image within its size is decoded at all.
TEST(UserPicture, OnlyASmallRasterImageIsDecoded) {
    application(platform::Application::Kind::HEADLESS);
    const std::string svg = "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'><rect width='10' "
                            "height='10'/></svg>";
    const std::string png = platform::BitmapData(96, 96, 0xFF204080).encodePng();
    struct Case {
        const char* name;
        std::string bytes;
        bool decoded;
    };
    // The wide PNG is valid and only 20 high, so one side over 1024 is enough to refuse it. The
    // SVG is small and well formed and fails for its kind alone. The half PNG keeps its leading
    // bytes, so recognising the format is not enough.
    const Case cases[] = {
        {"a small PNG", png, true},
        {"too wide", platform::BitmapData(1500, 20, 0xFF000000).encodePng(), false},
        {"an SVG document", svg, false},
        {"cut short", png.substr(0, png.size() / 2), false},
        {"no image", "not a picture", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(platform::BitmapData::decodeRaster(c.bytes, 1024, 1024) != nullptr, c.decoded);
    }
}

} // namespace
} // namespace brellum::test
