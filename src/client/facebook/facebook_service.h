#pragma once
// The desktop form of the social network's SDK: sign-in through the system's browser, whose answer
// comes back to a one-shot listener on the loopback address, then graph requests over HTTP(S) to
// the social network's address (the setting facebookChannelUrl). Without that address there is no
// bridge: init fails at once and the client plays on without the link.
//
// The sign-in (its access token) is held in memory for the run only: it is never logged, shown or
// written anywhere, and goes with a logout.

#include "platform/http.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brellum::platform {
class Scheduler;
}

namespace brellum::client::facebook {

/// A held sign-in. Only `uid` is read outside the service.
struct FacebookSession {
    std::string uid;
    std::string accessToken; // never logged: toString leaves it out
    std::string toString() const { return "{uid: " + uid + "}"; }
};

/// A graph record: its text, number and boolean fields, as texts.
using GraphRecord = std::map<std::string, std::string>;
/// What went wrong, for the log; absent when nothing was said.
using FailureDetails = std::optional<std::string>;

class IFacebookService {
public:
    using SessionCallback = std::function<void(std::optional<FacebookSession>, FailureDetails)>;
    using RecordCallback = std::function<void(std::optional<GraphRecord>, FailureDetails)>;
    using ListCallback = std::function<void(std::optional<std::vector<GraphRecord>>, FailureDetails)>;

    virtual ~IFacebookService() = default;
    virtual void setup(std::string appId, std::string canvasUrl, std::string channelUrl,
                       std::string locale) = 0;
    /// Throws std::runtime_error at once when there is no bridge.
    virtual void init(SessionCallback callback) = 0;
    virtual void login(SessionCallback callback, const std::vector<std::string>& permissions) = 0;
    virtual void logout(std::function<void(bool)> callback) = 0;
    virtual void getUserInfo(RecordCallback callback) = 0;
    virtual void getPermissions(ListCallback callback) = 0;
    /// Start and end in milliseconds since 1970.
    virtual void createPlayAction(RecordCallback callback, std::int64_t start, std::int64_t end) = 0;
    virtual void deletePlayAction(const std::string& id) = 0;
    virtual void sendImage(RecordCallback callback, std::string bytes, const std::string& fileName,
                           const std::string& message) = 0;
    virtual std::string getImageUrl(const std::string& uid) const = 0;
    /// Ends every sign-in under way without an answer: its loopback listener closes, so that a
    /// browser that comes back later finds nobody to sign in.
    virtual void cancelLogins() = 0;
};

class FacebookService : public IFacebookService {
public:
    /// A sign-in that the browser has not answered within this time is given up.
    static constexpr std::int64_t LOGIN_WAIT_MS = 5 * 60 * 1000;
    static constexpr std::size_t MAX_ANSWER_BYTES = 256 * 1024;

    /// `openBrowser` opens the sign-in page; a test hands in its own.
    explicit FacebookService(platform::Scheduler& loop,
                             std::function<bool(const std::string&)> openBrowser = {});
    ~FacebookService() override;

    void setup(std::string appId, std::string canvasUrl, std::string channelUrl, std::string locale) override;
    void init(SessionCallback callback) override;
    void login(SessionCallback callback, const std::vector<std::string>& permissions) override;
    void logout(std::function<void(bool)> callback) override;
    void getUserInfo(RecordCallback callback) override;
    void getPermissions(ListCallback callback) override;
    void createPlayAction(RecordCallback callback, std::int64_t start, std::int64_t end) override;
    void deletePlayAction(const std::string& id) override;
    void sendImage(RecordCallback callback, std::string bytes, const std::string& fileName,
                   const std::string& message) override;
    std::string getImageUrl(const std::string& uid) const override;
    void cancelLogins() override;

    /// What opens the sign-in page: the system's browser unless a test gives its own.
    void useBrowser(std::function<bool(const std::string&)> openBrowser) {
        _openBrowser = std::move(openBrowser);
    }

    /// Seconds since 1970, rounded to the nearest, halves up.
    static std::int64_t toSeconds(std::int64_t milliseconds);

private:
    struct PendingLogin;
    void graph(platform::HttpRequest request, std::function<void(platform::HttpResponse)> done);
    void answerRedirect(const std::shared_ptr<PendingLogin>& pending, const std::string& target,
                        std::string& page);
    void exchangeCode(const std::shared_ptr<PendingLogin>& pending, const std::string& code);
    void endLogin(const std::shared_ptr<PendingLogin>& pending, std::optional<FacebookSession> session,
                  FailureDetails details);
    std::string address(const std::string& path) const;

    platform::Scheduler& _loop;
    std::function<bool(const std::string&)> _openBrowser;
    std::string _appId, _canvasUrl, _channelUrl, _locale;
    std::optional<FacebookSession> _current;
    std::vector<std::shared_ptr<PendingLogin>> _logins;
    std::vector<std::shared_ptr<platform::HttpCall>> _calls;
};

} // namespace brellum::client::facebook
