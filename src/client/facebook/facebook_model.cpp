/*
 * Runs the social link as a chain of service callbacks: setup or login yields a session, its
 * permissions are checked, and only then is the link connected, announced and used for the play
 * activity, user record and picture. A held session is therefore not yet a connected one. Progress
 * reaches the rest of the client as events. The user on record must be set before setup(), because
 * the first session is compared with it. Ending the lobby session keeps the social session for the
 * next setup().
 */
#include "client/facebook/facebook_model.h"

#include "client/config/brellum_config.h"
#include "client/i18n/translator.h"
#include "platform/context.h"
#include "platform/render.h"
#include "toolkit/logging/dump.h"
#include "toolkit/logging/logger.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace brellum::client::facebook {

namespace {
const auto LOGGER = toolkit::logging::LoggerFactory::getLogger(
    "com.zizivazadadir.brellum.client.facebook.model.FacebookModel");

std::string dump(const FailureDetails& details) {
    return details ? *details : "null";
}

// Starting from an explicit object makes an empty record an empty JSON object rather than a JSON
// null.
nlohmann::json jsonOf(const GraphRecord& record) {
    auto object = nlohmann::json::object();
    for (const auto& [key, value] : record)
        object[key] = value;
    return object;
}

std::string dump(const GraphRecord& record) {
    return toolkit::logging::LoggingUtils::dumpObject(jsonOf(record));
}

std::string dump(const std::vector<GraphRecord>& list) {
    auto array = nlohmann::json::array();
    for (const auto& record : list)
        array.push_back(jsonOf(record));
    return toolkit::logging::LoggingUtils::dumpObject(array);
}

/// A callback that does nothing once its model is gone.
template <class F> auto guarded(const std::shared_ptr<bool>& alive, F f) {
    // Only a weak pointer to the flag is stored, so a waiting callback does not prolong it. The
    // lock is taken on the flag and not on the model: it tells whether the model still exists when
    // the answer arrives.
    return [weak = std::weak_ptr(alive), f = std::move(f)](auto&&... args) {
        if (weak.lock()) f(std::forward<decltype(args)>(args)...);
    };
}
} // namespace

// The match is exact, and any language without its own line, "en" included, gets "en_GB".
std::string facebookLocale(const std::string& language) {
    if (language == "fr") return "fr_FR";
    if (language == "de") return "de_DE";
    if (language == "es") return "es_ES";
    return "en_GB";
}

FacebookModel::FacebookModel(IFacebookService& facebookService, const config::IBrellumConfig& config,
                             const i18n::ITranslator& translator, platform::ModuleDispatcher& modules,
                             platform::Scheduler& clock)
    : _facebookService(facebookService)
    , _appId(config.facebookAppId)
    , _channelUrl(config.facebookChannelUrl)
    , _canvasUrl(config.facebookCanvasUrl)
    , _neededPermissions(config.facebookPermissions)
    , _translator(translator)
    , _modules(modules)
    , _clock(clock) {
    resetSession();
}

void FacebookModel::raise(platform::Event& event) {
    _modules.dispatchEvent(event);
}

// Leaves _previousUid, _signedIn and _loginAfterLogout alone. logoutCallback() relies on that,
// since it reads _loginAfterLogout after this reset.
void FacebookModel::resetSession() {
    _session.reset();
    _userInfo.reset();
    _sessionWithoutEnoughPermissions = false;
    _connected = false;
}

void FacebookModel::setup() {
    LOGGER.info("Facebook init");
    // Has to be set before initCallback() can run, which drops its answer otherwise.
    _signedIn = true;
    _playStartDate = _clock.wallTime();
    // Forgets the earlier activity without deleting it, so the next createPlayAction() starts with
    // nothing to replace.
    _gameActionLastUid.reset();
    // A refresh left running would post for the last account: a validation starts it again.
    stopGameActionRefresh();
    _locale = facebookLocale(_translator.language());
    _facebookService.setup(_appId, _canvasUrl, _channelUrl, _locale);
    _connected = false;
    FacebookStatusChangeEvent disconnected(FacebookStatusChangeEvent::DISCONNECTED, std::nullopt);
    // Raised before any session is looked at, so that a CONNECTED event from this set-up comes
    // after it and listeners end in the right state.
    raise(disconnected);
    // A session kept from an earlier lobby login takes the same path as a fresh answer, including
    // the comparison with the user now on record.
    if (_session) {
        LOGGER.info("Facebook session already exists, no call to Facebook");
        initCallback(_session, std::nullopt);
        return;
    }
    try {
        _facebookService.init(guarded(_alive, [this](auto session, auto details) {
            initCallback(std::move(session), std::move(details));
        }));
        // Stays false if the first init throws, and connect(), disconnect() and
        // confirmNewAccount() then return at once, while sendScreenshot() reports a failure.
        _hasExternalInterface = true;
    } catch (const std::exception&) {
        LOGGER.warn("Facebook external interface not available");
    }
}

bool FacebookModel::someoneSignedIn() const {
    if (!_signedIn) LOGGER.info("A social network answer came with nobody signed in: dropped");
    return _signedIn;
}

// The flag falls first, so a login answer delivered during cancelLogins() would already be
// dropped. _session and _connected are kept; setup() clears the latter.
void FacebookModel::endSession() {
    _signedIn = false;
    stopGameActionRefresh();
    _facebookService.cancelLogins();
}

void FacebookModel::initCallback(std::optional<FacebookSession> session, FailureDetails details) {
    if (!someoneSignedIn()) return;
    if (!session) {
        LOGGER.info("Facebook init, not logged in : {}", dump(details));
        return;
    }
    _session = std::move(session);
    // With user "12" on record, a session for "12" goes on to validation. One for "34" is held but
    // unused, and connect() will sign it out first.
    if (_session->uid == _previousUid) {
        LOGGER.info("Connected to Facebook with the right account, using the connection");
        validateCurrentSession();
    } else {
        LOGGER.info("Not connected to Facebook with the right account, not using the connection");
    }
}

void FacebookModel::connect() {
    if (!_hasExternalInterface) return;
    LOGGER.info("Facebook connect");
    if (!_connected && _session && !_sessionWithoutEnoughPermissions) {
        // Set before the logout starts, because logoutCallback() reads it to decide whether to go
        // on to login(). A session that merely lacks permissions skips the logout and asks again
        // directly.
        _loginAfterLogout = true;
        disconnect();
    } else {
        login();
    }
}

void FacebookModel::login() {
    _loginAfterLogout = false;
    _facebookService.login(
        guarded(_alive, [this](auto session,
                               auto details) { loginCallback(std::move(session), std::move(details)); }),
        _neededPermissions);
}

void FacebookModel::loginCallback(std::optional<FacebookSession> session, FailureDetails details) {
    if (!someoneSignedIn()) return;
    if (!session) {
        LOGGER.info("Facebook connect, login failed : {}", dump(details));
        return;
    }
    _session = std::move(session);
    LOGGER.info("Facebook connect, logged in as user {}", _session->uid);
    // An empty _previousUid means no user on record, so any user is accepted without a question.
    // With "12" on record and "34" signed in, validation waits until confirmNewAccount() is
    // called.
    if (!_previousUid.empty() && _previousUid != _session->uid) {
        LOGGER.info("Trying to connect with a different Facebook account");
        FacebookStatusChangeEvent newAccount(FacebookStatusChangeEvent::NEW_ACCOUNT, std::nullopt);
        raise(newAccount);
        return;
    }
    validateCurrentSession();
}

void FacebookModel::disconnect() {
    if (!_hasExternalInterface) return;
    LOGGER.info("Facebook disconnect");
    _facebookService.logout(guarded(_alive, [this](bool loggedOut) { logoutCallback(loggedOut); }));
}

void FacebookModel::logoutCallback(bool loggedOut) {
    if (!loggedOut) {
        LOGGER.info("Unable to disconnect from Facebook");
        return;
    }
    LOGGER.info("Disconnected from Facebook");
    resetSession();
    stopGameActionRefresh();
    FacebookStatusChangeEvent disconnected(FacebookStatusChangeEvent::DISCONNECTED, std::nullopt);
    raise(disconnected);
    // The order of the test matters for the log: someoneSignedIn() writes its line only when a
    // login was really due to follow.
    if (_loginAfterLogout && someoneSignedIn()) login();
}

void FacebookModel::confirmNewAccount() {
    if (!_hasExternalInterface) return;
    validateCurrentSession();
}

void FacebookModel::validateCurrentSession() {
    _facebookService.getPermissions(guarded(_alive, [this](auto result, auto details) {
        userPermissionsCallback(std::move(result), std::move(details));
    }));
}

bool FacebookModel::checkPermissions(const std::vector<GraphRecord>& result) const {
    if (_neededPermissions.empty()) return true;
    // A permission counts only with a granted value: a list that names it as declined, or no list
    // at all, is a refusal.
    if (result.empty()) return false;
    // Only the first record is read, with permission names as its keys. If "a" and "b" are needed
    // and it holds just "a" as "granted", the result is false.
    const GraphRecord& granted = result.front();
    return std::all_of(_neededPermissions.begin(), _neededPermissions.end(), [&](const std::string& name) {
        const auto found = granted.find(name);
        return found != granted.end() &&
               (found->second == "granted" || found->second == "1" || found->second == "true");
    });
}

void FacebookModel::userPermissionsCallback(std::optional<std::vector<GraphRecord>> result,
                                            FailureDetails details) {
    if (!someoneSignedIn()) return;
    if (!result) {
        LOGGER.warn("Error getting user permissions : {}", dump(details));
        return;
    }
    LOGGER.info("User permissions : {}", dump(*result));
    if (!_session) return; // logged out while the answer travelled
    if (!checkPermissions(*result)) {
        // The first refusal sets the flag and logs in again, which leads back here through
        // loginCallback(). A second refusal stops, so the user is not asked in an endless loop.
        if (_sessionWithoutEnoughPermissions) {
            LOGGER.info("Not enough permissions, not using Facebook connection");
            return;
        }
        _sessionWithoutEnoughPermissions = true;
        login();
        return;
    }
    // Both flags are settled before the event, so a listener that asks connected() gets the new
    // state.
    _connected = true;
    _sessionWithoutEnoughPermissions = false;
    FacebookStatusChangeEvent connectedEvent(FacebookStatusChangeEvent::CONNECTED, _session->uid);
    raise(connectedEvent);
    _facebookService.getUserInfo(guarded(_alive, [this](auto record, auto failure) {
        getUserInfoCallback(std::move(record), std::move(failure));
    }));
    createPlayAction();
    startGameActionRefresh();
    loadUserImage();
}

void FacebookModel::getUserInfoCallback(std::optional<GraphRecord> result, FailureDetails details) {
    if (!result) {
        LOGGER.warn("Error getting user info : {}", dump(details));
        return;
    }
    LOGGER.info("Received user info");
    // Stored before the event is raised, because LinkFacebookAccountCommand reads the name and
    // locale from the model and not from the event. The copy comes first, as the next line moves
    // the record away.
    _userInfo = result;
    FacebookUserInfoEvent received(std::move(*result));
    raise(received);
}

void FacebookModel::createPlayAction() {
    // The old activity is removed before its successor is requested. Its id is cleared at once, so
    // a failed creation leaves nothing to delete next time.
    if (_gameActionLastUid) {
        _facebookService.deletePlayAction(*_gameActionLastUid);
        _gameActionLastUid.reset();
    }
    _facebookService.createPlayAction(
        guarded(_alive,
                [this](std::optional<GraphRecord> result, FailureDetails details) {
                    if (!result) {
                        LOGGER.warn("Error creating play action : {}", dump(details));
                        return;
                    }
                    LOGGER.info("Play action created : {}", dump(*result));
                    _gameActionLastUid = result->at("id");
                }),
        _playStartDate, _clock.wallTime() + GAME_SESSION_DURATION);
}

void FacebookModel::startGameActionRefresh() {
    // Repeated validations keep the running timer instead of restarting its delay.
    if (_gameActionRefreshTimer) return;
    _gameActionRefreshTimer = _clock.every(GAME_ACTION_REFRESH_DELAY, [this] { createPlayAction(); });
}

void FacebookModel::stopGameActionRefresh() {
    _gameActionRefreshTimer.reset();
}

void FacebookModel::loadUserImage() {
    // The image address needs the session's uid, and there may be no session left after the events
    // raised earlier.
    if (!_session) return;
    platform::HttpRequest request{"GET", _facebookService.getImageUrl(_session->uid)};
    request.maxBytes = MAX_PICTURE_BYTES;
    _pictureDownload = platform::sendHttp(std::move(request), [this](platform::HttpResponse response) {
        if (!response.ok) {
            LOGGER.warn("Error getting user image");
            return;
        }
        auto image = platform::BitmapData::decodeRaster(response.body, MAX_PICTURE_SIDE, MAX_PICTURE_SIDE);
        // A failed download or decoding only leaves a log line; no image event follows.
        if (!image) {
            LOGGER.warn("Error getting user image data");
            return;
        }
        FacebookUserImageEvent loaded(std::move(image));
        raise(loaded);
    });
}

void FacebookModel::sendScreenshot(std::string bytes, const std::string& message) {
    // Only a validated link uploads: a sign-in held after a disconnection is not the player's choice.
    if (!_hasExternalInterface || !_connected) {
        // The refusal raises the same result event as a failed upload, so the requester gets an
        // answer either way.
        LOGGER.info("Error sending screenshot : {}", "the link is not connected");
        FacebookScreenshotResultEvent failed(false);
        raise(failed);
        return;
    }
    // The size is logged here because the bytes are moved into the service call below.
    LOGGER.info("Sending screenshot of length {} bytes with message \"{}\"", bytes.size(), message);
    _facebookService.sendImage(guarded(_alive,
                                       [this](std::optional<GraphRecord> result, FailureDetails details) {
                                           if (!result)
                                               LOGGER.info("Error sending screenshot : {}", dump(details));
                                           else
                                               LOGGER.info("Screenshot sent");
                                           FacebookScreenshotResultEvent done(result.has_value());
                                           raise(done);
                                       }),
                               std::move(bytes), "Brellum", message);
}

} // namespace brellum::client::facebook
