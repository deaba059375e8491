#pragma once
// The optional link between the game account and the player's account on the social network. It is
// set up after every lobby login, connects by itself when the social network already has a sign-in
// for the user on record, and, while connected, posts and renews the play activity, loads the
// user's picture and uploads match screenshots. Everything here lives for the whole run.

#include "client/facebook/facebook_service.h"
#include "platform/events.h"
#include "platform/loop.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brellum::platform {
struct ModuleDispatcher;
class BitmapData;
} // namespace brellum::platform
namespace brellum::client::config {
struct IBrellumConfig;
}
namespace brellum::client::i18n {
class ITranslator;
}

namespace brellum::client::facebook {

#define BRELLUM_FACEBOOK_EVENT "com.zizivazadadir.brellum.client.facebook.event."

struct FacebookConnectEvent : platform::Event {
    static constexpr platform::EventType<FacebookConnectEvent> CONNECT{BRELLUM_FACEBOOK_EVENT
                                                                       "FacebookConnectEvent.CONNECT"};
    static constexpr platform::EventType<FacebookConnectEvent> DISCONNECT{BRELLUM_FACEBOOK_EVENT
                                                                          "FacebookConnectEvent.DISCONNECT"};
    static constexpr platform::EventType<FacebookConnectEvent> UPDATE{BRELLUM_FACEBOOK_EVENT
                                                                      "FacebookConnectEvent.UPDATE"};
    explicit FacebookConnectEvent(platform::EventType<FacebookConnectEvent> type)
        : Event(type) {}
    std::unique_ptr<Event> clone() const override { return std::make_unique<FacebookConnectEvent>(*this); }
};

struct FacebookStatusChangeEvent : platform::Event {
    static constexpr platform::EventType<FacebookStatusChangeEvent> CONNECTED{
        BRELLUM_FACEBOOK_EVENT "FacebookStatusChangeEvent.CONNECTED"};
    static constexpr platform::EventType<FacebookStatusChangeEvent> DISCONNECTED{
        BRELLUM_FACEBOOK_EVENT "FacebookStatusChangeEvent.DISCONNECTED"};
    static constexpr platform::EventType<FacebookStatusChangeEvent> NEW_ACCOUNT{
        BRELLUM_FACEBOOK_EVENT "FacebookStatusChangeEvent.NEW_ACCOUNT"};
    FacebookStatusChangeEvent(platform::EventType<FacebookStatusChangeEvent> type,
                              std::optional<std::string> uid)
        : Event(type)
        , uid(std::move(uid)) {}
    std::unique_ptr<Event> clone() const override {
        return std::make_unique<FacebookStatusChangeEvent>(*this);
    }
    const std::optional<std::string> uid;
};

struct FacebookUserInfoEvent : platform::Event {
    static constexpr platform::EventType<FacebookUserInfoEvent> RECEIVED{BRELLUM_FACEBOOK_EVENT
                                                                         "FacebookUserInfoEvent.RECEIVED"};
    explicit FacebookUserInfoEvent(GraphRecord userInfo)
        : Event(RECEIVED)
        , userInfo(std::move(userInfo)) {}
    std::unique_ptr<Event> clone() const override { return std::make_unique<FacebookUserInfoEvent>(*this); }
    const GraphRecord userInfo;
};

struct FacebookUserImageEvent : platform::Event {
    static constexpr platform::EventType<FacebookUserImageEvent> LOADED{BRELLUM_FACEBOOK_EVENT
                                                                        "FacebookUserImageEvent.LOADED"};
    explicit FacebookUserImageEvent(std::shared_ptr<platform::BitmapData> image)
        : Event(LOADED)
        , image(std::move(image)) {}
    std::unique_ptr<Event> clone() const override { return std::make_unique<FacebookUserImageEvent>(*this); }
    const std::shared_ptr<platform::BitmapData> image;
};

struct FacebookScreenshotResultEvent : platform::Event {
    static constexpr platform::EventType<FacebookScreenshotResultEvent> EVENT{
        BRELLUM_FACEBOOK_EVENT "FacebookScreenshotResultEvent.EVENT"};
    explicit FacebookScreenshotResultEvent(bool success)
        : Event(EVENT)
        , success(success) {}
    std::unique_ptr<Event> clone() const override {
        return std::make_unique<FacebookScreenshotResultEvent>(*this);
    }
    const bool success;
};

#undef BRELLUM_FACEBOOK_EVENT

class FacebookModel {
public:
    static constexpr std::int32_t GAME_SESSION_DURATION = 15 * 60 * 1000;
    static constexpr std::int32_t GAME_ACTION_REFRESH_DELAY = 10 * 60 * 1000;
    /// The user's picture is a small raster image; anything larger is refused unread.
    static constexpr std::size_t MAX_PICTURE_BYTES = 1024 * 1024;
    static constexpr int MAX_PICTURE_SIDE = 1024;

    FacebookModel(IFacebookService& facebookService, const config::IBrellumConfig& config,
                  const i18n::ITranslator& translator, platform::ModuleDispatcher& modules,
                  platform::Scheduler& clock);

    bool connected() const { return _connected; }
    const std::string& previousUid() const { return _previousUid; }
    void setPreviousUid(std::string uid) { _previousUid = std::move(uid); }
    const std::optional<GraphRecord>& userInfo() const { return _userInfo; }
    bool hasExternalInterface() const { return _hasExternalInterface; }
    /// The held sign-in's user, or the empty text.
    std::string uid() const { return _session ? _session->uid : std::string(); }
    /// Fields "name" and "locale" of the user record (the user's own locale), or the empty text.
    std::string userName() const { return field("name"); }
    std::string locale() const { return field("locale"); }

    void setup();
    void connect();
    void disconnect();
    void confirmNewAccount();
    /// Uploads PNG bytes; answered by FacebookScreenshotResultEvent.
    void sendScreenshot(std::string bytes, const std::string& message);
    /// Stops the activity refresh, as when the lobby connection closes.
    void stopGameActionRefresh();
    /// The lobby session ended: the refresh stops, a sign-in under way is given up, and a social
    /// answer that still comes finds nobody signed in and is dropped, until the next set-up.
    void endSession();

private:
    std::string field(const char* name) const {
        if (!_userInfo) return {};
        const auto found = _userInfo->find(name);
        return found == _userInfo->end() ? std::string() : found->second;
    }
    void resetSession();
    /// False, with a line, for a social answer that comes with nobody signed in to the lobby.
    bool someoneSignedIn() const;
    void initCallback(std::optional<FacebookSession> session, FailureDetails details);
    void login();
    void loginCallback(std::optional<FacebookSession> session, FailureDetails details);
    void logoutCallback(bool loggedOut);
    void validateCurrentSession();
    void userPermissionsCallback(std::optional<std::vector<GraphRecord>> result, FailureDetails details);
    bool checkPermissions(const std::vector<GraphRecord>& result) const;
    void getUserInfoCallback(std::optional<GraphRecord> result, FailureDetails details);
    void createPlayAction();
    void startGameActionRefresh();
    void loadUserImage();
    void raise(platform::Event& event);

    IFacebookService& _facebookService;
    std::optional<FacebookSession> _session;
    bool _sessionWithoutEnoughPermissions = false;
    std::string _previousUid;
    bool _connected = false;
    bool _loginAfterLogout = false;
    std::optional<GraphRecord> _userInfo;
    std::string _locale;
    std::string _appId;
    std::string _channelUrl;
    std::string _canvasUrl;
    std::vector<std::string> _neededPermissions;
    std::int64_t _playStartDate = 0;
    std::optional<std::string> _gameActionLastUid;
    std::optional<platform::Timer> _gameActionRefreshTimer;
    const i18n::ITranslator& _translator;
    bool _hasExternalInterface = false;
    bool _signedIn = false; // to the lobby: from each set-up to the session's end
    platform::ModuleDispatcher& _modules;
    platform::Scheduler& _clock;
    platform::HttpCall _pictureDownload;
    // Answers that arrive after the model is gone find this expired.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

using IFacebookModel = FacebookModel;

/// The SDK locale of an interface language.
std::string facebookLocale(const std::string& language);

} // namespace brellum::client::facebook
