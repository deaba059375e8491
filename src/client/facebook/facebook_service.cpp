/*
 * Signs a player in to the social network through the system browser and sends graph requests with
 * the token won there. A sign-in starts a loopback listener, sends the browser to the dialog page,
 * accepts the one redirect that carries its state, trades the code for a token and ends in
 * endLogin. Requests go through graph, which adds the current session's token, and their answers
 * are turned into flat text records by parse and recordOf. setup has to come first, because the
 * addresses, the application id and the locale are taken from what it stored.
 */
#include "client/facebook/facebook_service.h"

#include "platform/io.h"
#include "platform/loop.h"
#include "toolkit/logging/logger.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <random>
#include <stdexcept>
#include <utility>

namespace brellum::client::facebook {

namespace {
const auto LOGGER =
    toolkit::logging::LoggerFactory::getLogger("com.zizivazadadir.brellum.client.facebook.FacebookService");

// Makes 32 hex digits of 4 random bits each, 128 bits in all. Masking with 15 picks evenly among
// the 16 digits. answerRedirect compares this value to tell its own redirect from any other.
std::string randomState() {
    std::random_device device; // the system's entropy source
    static constexpr char HEX[] = "0123456789abcdef";
    std::string out;
    for (int i = 0; i < 32; ++i)
        out += HEX[device() & 15];
    return out;
}

/// The text, number and boolean fields of a JSON object; nested values are left out.
std::optional<GraphRecord> recordOf(const nlohmann::json& value) {
    // An object {"id": 7, "ok": true, "tags": [1]} gives id "7" and ok "true", while tags is
    // dropped. An array or a bare number gives no record at all, which callers can tell from the
    // empty record of {}.
    if (!value.is_object()) return std::nullopt;
    GraphRecord record;
    // Integers are tested before numbers in general, since is_number holds for them too; other
    // numbers keep the text that dump gives them. A null field matches no branch and is left out.
    for (const auto& [key, field] : value.items()) {
        if (field.is_string())
            record[key] = field.get<std::string>();
        else if (field.is_boolean())
            record[key] = field.get<bool>() ? "true" : "false";
        else if (field.is_number_integer())
            record[key] = std::to_string(field.get<std::int64_t>());
        else if (field.is_number())
            record[key] = field.dump();
    }
    return record;
}

// Turns a response into JSON, or into no value with the reason in details. On success details is
// left untouched, so callers can add their own reason when the JSON has the wrong shape.
std::optional<nlohmann::json> parse(const platform::HttpResponse& response, FailureDetails& details) {
    if (!response.ok) {
        details = response.error;
        return std::nullopt;
    }
    // With the last argument false, malformed text gives a discarded value instead of an
    // exception, so nothing is thrown into the network callback.
    auto value = nlohmann::json::parse(response.body, nullptr, false);
    if (value.is_discarded()) {
        details = "the answer is not JSON";
        return std::nullopt;
    }
    // A refusal can also arrive as a well-formed object, so a good transport status alone is not
    // enough. {"error": {"message": "expired"}} becomes "the social network refused: expired"; an
    // error without a message leaves the part after the colon empty.
    if (value.is_object() && value.contains("error")) {
        details =
            "the social network refused: " + recordOf(value["error"]).value_or(GraphRecord{})["message"];
        return std::nullopt;
    }
    return value;
}

// Joins the fields in the order given, as in "client_id=12&code=ab". Only values are encoded, so
// the keys have to be plain names. The result serves both as a form body and as the query of an
// address.
std::string formBody(std::initializer_list<std::pair<const char*, std::string>> fields) {
    std::string body;
    for (const auto& [key, value] : fields) {
        if (!body.empty()) body += '&';
        body += std::string(key) + "=" + platform::urlEncode(value);
    }
    return body;
}

const char* page(bool ok) {
    return ok ? "<!doctype html><meta charset=utf-8><title>Brellum</title>"
                "<body style='font-family:sans-serif;text-align:center;margin-top:20%'>"
                "<h1>&#10004;</h1><p>You may close this page and go back to the game.</p>"
              : "<!doctype html><meta charset=utf-8><title>Brellum</title>"
                "<body style='font-family:sans-serif;text-align:center;margin-top:20%'>"
                "<p>The game did not ask for this answer.</p>";
}
} // namespace

// One sign-in under way. A non-empty callback marks it as live: endLogin and cancelLogins clear
// it, and whatever arrives later sees that and stops. The list _logins and a running token request
// hold it strongly, while its own listener and timer refer back to it weakly.
struct FacebookService::PendingLogin {
    SessionCallback callback;
    std::string state;
    std::string redirectUri;
    std::unique_ptr<platform::LoopbackListener> listener;
    platform::Timer expiry;
    // Set once a redirect with the right state is accepted, while the callback is still waiting
    // for the token. A reload of the same page is then refused instead of starting a second
    // exchange.
    bool answered = false;
};

FacebookService::FacebookService(platform::Scheduler& loop,
                                 std::function<bool(const std::string&)> openBrowser)
    : _loop(loop)
    , _openBrowser(openBrowser ? std::move(openBrowser)
                               : [](const std::string& url) { return platform::openInBrowser(url); }) {}

FacebookService::~FacebookService() = default;

void FacebookService::setup(std::string appId, std::string canvasUrl, std::string channelUrl,
                            std::string locale) {
    _appId = std::move(appId);
    _canvasUrl = std::move(canvasUrl);
    _channelUrl = std::move(channelUrl);
    // address adds one slash of its own, so all trailing ones go: a base ending in "graph//" is
    // kept as "graph".
    while (!_channelUrl.empty() && _channelUrl.back() == '/')
        _channelUrl.pop_back();
    _locale = std::move(locale);
}

std::string FacebookService::address(const std::string& path) const {
    return _channelUrl + "/" + path;
}

// Adding 0.5 before floor rounds halves upward, for negative times as well: 1499 gives 1, 1500
// gives 2 and -1500 gives -1.
std::int64_t FacebookService::toSeconds(std::int64_t milliseconds) {
    return static_cast<std::int64_t>(std::floor(static_cast<double>(milliseconds) / 1000.0 + 0.5));
}

void FacebookService::init(SessionCallback callback) {
    // rfind with position 0 can match only at the start, so this is a prefix test. It is
    // case-sensitive.
    const bool web = _channelUrl.rfind("http://", 0) == 0 || _channelUrl.rfind("https://", 0) == 0;
    if (!web || _appId.empty()) throw std::runtime_error("no social network address is configured");
    // The session is copied now, so a logout before the posted callback runs does not change what
    // that callback receives. With no sign-in held it gets neither a session nor details, which is
    // not an error.
    auto current = _current;
    _loop.post([callback = std::move(callback), current] { callback(current, std::nullopt); });
}

void FacebookService::login(SessionCallback callback, const std::vector<std::string>& permissions) {
    auto pending = std::make_shared<PendingLogin>();
    pending->callback = std::move(callback);
    pending->state = randomState();
    try {
        // The sign-in owns the listener and the listener owns this handler. A strong pointer here
        // would close a circle and keep all three alive for good.
        std::weak_ptr<PendingLogin> weak = pending;
        pending->listener =
            std::make_unique<platform::LoopbackListener>([this, weak](const std::string& target) {
                // The refusing page is the default; answerRedirect replaces it only when it
                // accepts the answer. A request that comes after the sign-in is gone gets the
                // refusing page too.
                std::string answer = page(false);
                if (auto held = weak.lock()) answerRedirect(held, target, answer);
                return answer;
            });
    } catch (const std::exception& e) {
        // No timer runs and _logins has no entry yet, so there is nothing for endLogin to undo and
        // the callback is called directly. It goes through the loop, as the other outcomes of
        // login do not come from inside the call either.
        _loop.post([pending, error = std::string(e.what())] { pending->callback(std::nullopt, error); });
        return;
    }
    // The port is known only once the listener exists. The text is stored because exchangeCode has
    // to send the same redirect address as the dialog request did.
    pending->redirectUri = "http://127.0.0.1:" + std::to_string(pending->listener->port()) + "/";
    std::string scope;
    for (const auto& name : permissions)
        scope += (scope.empty() ? "" : ",") + name;
    const std::string url = address("dialog/oauth") + "?" +
                            formBody({{"client_id", _appId},
                                      {"redirect_uri", pending->redirectUri},
                                      {"scope", scope},
                                      {"state", pending->state},
                                      {"locale", _locale}});
    // From here the list keeps the sign-in alive. Several can run side by side, each with its own
    // port, state and timer.
    _logins.push_back(pending);
    // The timer also belongs to the sign-in, hence the weak pointer. It keeps running during the
    // token exchange, so the limit covers the whole sign-in and not just the wait for the browser.
    pending->expiry = _loop.after(LOGIN_WAIT_MS, [this, weak = std::weak_ptr(pending)] {
        if (auto held = weak.lock())
            endLogin(held, std::nullopt, "the sign-in page was not answered in time");
    });
    if (!_openBrowser(url)) {
        _loop.post(
            [this, pending] { endLogin(pending, std::nullopt, "no browser could open the sign-in page"); });
    }
}

void FacebookService::answerRedirect(const std::shared_ptr<PendingLogin>& pending, const std::string& target,
                                     std::string& answer) {
    // For the target "/?code=ab&state=9f" the query is "code=ab&state=9f"; a target without a
    // question mark gives an empty one.
    const auto query =
        target.find('?') == std::string::npos ? std::string() : target.substr(target.find('?') + 1);
    // Only the answer to our own request counts: another page's redirect is turned away.
    if (pending->answered || platform::queryValue(query, "state") != pending->state) {
        LOGGER.warn("A sign-in answer that the game did not ask for was refused");
        return;
    }
    pending->answered = true;
    answer = page(true);
    if (const auto code = platform::queryValue(query, "code"); code && !code->empty()) {
        exchangeCode(pending, *code);
    } else {
        const auto error = platform::queryValue(query, "error").value_or("no code in the answer");
        // Posted so that the listener's handler can return its page before the sign-in is torn
        // down and the callback runs.
        _loop.post([this, pending, error] { endLogin(pending, std::nullopt, "sign-in refused: " + error); });
    }
}

void FacebookService::exchangeCode(const std::shared_ptr<PendingLogin>& pending, const std::string& code) {
    platform::HttpRequest request{"POST", address("oauth/access_token")};
    request.headers = {{"Content-Type", "application/x-www-form-urlencoded"}};
    request.body = formBody({{"client_id", _appId}, {"redirect_uri", pending->redirectUri}, {"code", code}});
    graph(std::move(request), [this, pending](platform::HttpResponse response) {
        // This test has to stand before _current is set: a token that arrives after a cancel or a
        // timeout is then dropped and signs nobody in.
        if (!pending->callback) return; // cancelled meanwhile: the sign-in is held by nobody
        FailureDetails details;
        const auto value = parse(response, details);
        const auto record = value ? recordOf(*value) : std::nullopt;
        // Both fields must be present and non-empty. A numeric user_id passes, since recordOf has
        // already made it text.
        if (!record || record->count("access_token") == 0 || record->count("user_id") == 0 ||
            record->at("access_token").empty() || record->at("user_id").empty()) {
            return endLogin(pending, std::nullopt, details ? details : "the sign-in answer lacks its token");
        }
        // Stored before endLogin, so a callback that sends a graph request at once already does so
        // with the new token.
        _current = FacebookSession{record->at("user_id"), record->at("access_token")};
        endLogin(pending, _current, std::nullopt);
    });
}

// The single way to finish a listed sign-in with an answer. The first call wins and later ones
// return at once, so a timeout and a late token cannot both report. Callers pass a pointer of
// their own: a reference to the entry in _logins would dangle after the erase.
void FacebookService::endLogin(const std::shared_ptr<PendingLogin>& pending,
                               std::optional<FacebookSession> session, FailureDetails details) {
    if (!pending->callback) return;
    auto callback = std::move(pending->callback);
    // A moved-from std::function has an unspecified state, so it is emptied explicitly; the tests
    // for a live sign-in depend on that.
    pending->callback = nullptr;
    pending->expiry.stop();
    std::erase(_logins, pending);
    // The listener may be the caller: it goes at the end of the turn.
    _loop.release(std::shared_ptr<platform::LoopbackListener>(std::move(pending->listener)));
    // The callback comes last, when the entry, timer and listener are already let go, so it may
    // itself start or cancel a sign-in.
    callback(std::move(session), std::move(details));
}

void FacebookService::cancelLogins() {
    // The list is emptied before the loop starts, and no user callback runs in it. Clearing each
    // callback is what silences a token request that is still on its way.
    for (const auto& pending : std::exchange(_logins, {})) {
        pending->callback = nullptr;
        pending->expiry.stop();
        // The listener may be the caller: it goes at the end of the turn.
        _loop.release(std::shared_ptr<platform::LoopbackListener>(std::move(pending->listener)));
    }
}

// Drops the session held here without any request to the network, so the callback is always given
// true. Later graph requests go out without the token.
void FacebookService::logout(std::function<void(bool)> callback) {
    _current.reset();
    _loop.post([callback = std::move(callback)] { callback(true); });
}

// The shared way out for requests. Callers fill in headers before calling, since assigning them
// afterwards would lose the Authorization entry added here. A request keeps the token it was given
// even if a logout follows.
void FacebookService::graph(platform::HttpRequest request, std::function<void(platform::HttpResponse)> done) {
    if (_current) request.headers.emplace_back("Authorization", "Bearer " + _current->accessToken);
    request.maxBytes = MAX_ANSWER_BYTES;
    // The answer finds its call by address: holding the call itself would keep it, and this
    // service, alive past the service's end instead of cancelling it.
    auto call = std::make_shared<platform::HttpCall>();
    // Listed before it is sent, so the entry is there to be found whenever the answer comes.
    _calls.push_back(call);
    *call = platform::sendHttp(std::move(request),
                               [this, raw = call.get(), done = std::move(done)](platform::HttpResponse r) {
                                   std::erase_if(_calls, [raw](const auto& c) { return c.get() == raw; });
                                   done(std::move(r));
                               });
}

void FacebookService::getUserInfo(RecordCallback callback) {
    graph({"GET", address("me")}, [callback = std::move(callback)](platform::HttpResponse response) {
        FailureDetails details;
        const auto value = parse(response, details);
        auto record = value ? recordOf(*value) : std::nullopt;
        callback(record, record ? std::nullopt : details ? details : "the user record is not an object");
    });
}

void FacebookService::getPermissions(ListCallback callback) {
    graph({"GET", address("me/permissions")},
          [callback = std::move(callback)](platform::HttpResponse response) {
              FailureDetails details;
              const auto value = parse(response, details);
              if (!value || !value->is_object() || !(*value)["data"].is_array())
                  return callback(std::nullopt, details ? details : "the permission list is not a list");
              std::vector<GraphRecord> list;
              // Entries that are not objects are skipped and do not fail the whole list.
              for (const auto& item : (*value)["data"])
                  if (auto record = recordOf(item)) list.push_back(std::move(*record));
              callback(std::move(list), std::nullopt);
          });
}

void FacebookService::createPlayAction(RecordCallback callback, std::int64_t start, std::int64_t end) {
    platform::HttpRequest request{"POST", address("me/games.plays")};
    request.headers = {{"Content-Type", "application/x-www-form-urlencoded"}};
    request.body = formBody({{"start_time", std::to_string(toSeconds(start))},
                             {"end_time", std::to_string(toSeconds(end))},
                             {"game", _canvasUrl}});
    graph(std::move(request), [callback = std::move(callback)](platform::HttpResponse response) {
        FailureDetails details;
        const auto value = parse(response, details);
        auto record = value ? recordOf(*value) : std::nullopt;
        // A created object is recognised by its id. A record without one is reported as a failure
        // even though the JSON was well formed.
        if (record && record->count("id") == 0) record.reset(), details = "the answer names no object";
        callback(record, details);
    });
}

// The answer is ignored, so the caller does not learn whether the deletion worked.
void FacebookService::deletePlayAction(const std::string& id) {
    graph({"DELETE", address(platform::urlEncode(id))}, [](platform::HttpResponse) {});
}

void FacebookService::sendImage(RecordCallback callback, std::string bytes, const std::string& fileName,
                                const std::string& message) {
    // The body is the raw image, so the message and file name travel in the query. The bytes have
    // to be a PNG already, as the content type says.
    platform::HttpRequest request{"POST", address("me/photos") + "?" +
                                              formBody({{"message", message}, {"fileName", fileName}})};
    request.headers = {{"Content-Type", "image/png"}};
    request.body = std::move(bytes);
    // An upload gets a minute, set here for this request alone.
    request.timeoutMs = 60'000;
    graph(std::move(request), [callback = std::move(callback)](platform::HttpResponse response) {
        FailureDetails details;
        const auto value = parse(response, details);
        auto record = value ? recordOf(*value) : std::nullopt;
        callback(record, record ? std::nullopt : details ? details : "the answer is not an object");
    });
}

// Builds the address without sending anything: uid "42" gives the base followed by "/42/picture".
std::string FacebookService::getImageUrl(const std::string& uid) const {
    return address(platform::urlEncode(uid) + "/picture");
}

} // namespace brellum::client::facebook
