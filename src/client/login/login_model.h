#pragma once
// Where the player's sign-in stands, and the signed-in account. Both live in the root context for
// the whole run; the login commands are the only writers. The password (or start-up token) stays in
// memory: the login store keeps only the account name and the remember-me choice.

#include "client/account/account_informations.h"
#include "platform/context.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace brellum::client::login {

struct LoginMethod {
    static constexpr std::int32_t LOGIN_PASS = 1;
    static constexpr std::int32_t LOGIN_TOKEN = 2;
};

struct LoginState {
    static constexpr std::uint32_t FORM = 1, CONNECTION = 2, AUTHENTICATION = 3, CONNECTION_ERROR = 4,
                                   CONNECTION_CLOSED = 5, LOGIN_ERROR = 6, NICKNAME_SELECTION = 7,
                                   NICKNAME_SELECTED = 8, NICKNAME_SELECTION_ERROR = 9;
};

class LoginModel;

struct LoginModelEvent : platform::Event {
    LoginModelEvent(platform::EventType<LoginModelEvent> type, LoginModel& login)
        : Event(type)
        , login(login) {}
    std::unique_ptr<Event> clone() const override {
        return std::make_unique<LoginModelEvent>(platform::EventType<LoginModelEvent>(type), login);
    }
    LoginModel& login;
};

class LoginModel {
public:
    static constexpr platform::EventType<LoginModelEvent> STATE_CHANGED{
        "com.zizivazadadir.brellum.client.login.model.LoginModel.STATE_CHANGED"};
    static constexpr platform::EventType<LoginModelEvent> LOGIN_METHOD_CHANGED{
        "com.zizivazadadir.brellum.client.login.model.LoginModel.LOGIN_METHOD_CHANGED"};
    static constexpr const char* STORE_NAME = "com.zizivazadadir.brellum.client.login";
    static constexpr const char* ACCOUNT_KEY = "account";
    static constexpr const char* STORE_CREDENTIALS_KEY = "storeCredentials";
    static constexpr std::int32_t BRELLUM_ID = 8;

    explicit LoginModel(platform::ModuleDispatcher& modules)
        : _modules(modules) {}

    std::int32_t loginMethod() const { return _loginMethod; }
    /// Raises LOGIN_METHOD_CHANGED, also when the value does not change.
    void setLoginMethod(std::int32_t method);

    std::uint32_t state() const { return _state; }
    const std::string& stateMessage() const { return _stateMessage; }
    const std::optional<std::string>& account() const { return _account; }
    const std::optional<std::string>& password() const { return _password; }
    bool storeCredentials() const { return _storeCredentials; }
    std::int32_t fromGameId() const { return _fromGameId; }

    /// A repeated state is ignored unless forced; a close never hides a login refusal. Entering FORM
    /// in the form method reloads the remembered account and drops the password.
    void setState(std::uint32_t state, std::string message, bool force = false);
    /// Remembers the account (or empties the store) as the remember-me choice says. A store that
    /// cannot be written is logged and the sign-in goes on: the choice is then lost at the next run.
    void setCredentials(std::optional<std::string> account, std::optional<std::string> password,
                        bool remember, std::int32_t gameId = BRELLUM_ID);
    /// Drops the account name and the password from memory; the store is left alone.
    void clearCredentials();

private:
    void readStore();
    platform::ModuleDispatcher& _modules;
    std::int32_t _loginMethod = 0;
    std::uint32_t _state = 0;
    std::string _stateMessage;
    std::optional<std::string> _account;
    std::optional<std::string> _password;
    bool _storeCredentials = false;
    std::int32_t _fromGameId = BRELLUM_ID;
};

/// The signed-in player; shared with the chat, which reads it.
using account::AccountInformations;

/// The login screen's request to connect, raised in the login module's own context.
struct LoginEvent : platform::Event {
    static constexpr platform::EventType<LoginEvent> LOG_IN{"com.zizivazadadir.brellum.login.LOG_IN"};
    LoginEvent(std::optional<std::string> account, std::optional<std::string> password, bool rememberMe)
        : Event(LOG_IN)
        , account(std::move(account))
        , password(std::move(password))
        , rememberMe(rememberMe) {}
    static LoginEvent withPassword(std::string account, std::string password, bool rememberMe) {
        return LoginEvent(std::move(account), std::move(password), rememberMe);
    }
    static LoginEvent withToken() { return LoginEvent(std::nullopt, std::nullopt, false); }
    std::unique_ptr<Event> clone() const override { return std::make_unique<LoginEvent>(*this); }
    const std::optional<std::string> account;
    const std::optional<std::string> password;
    const bool rememberMe;
};

/// The nickname the player confirmed, raised in the login module's own context.
struct NicknameSelectionEvent : platform::Event {
    static constexpr platform::EventType<NicknameSelectionEvent> SEND_NICKNAME{
        "com.zizivazadadir.brellum.login.SEND_NICKNAME"};
    explicit NicknameSelectionEvent(std::string nickname)
        : Event(SEND_NICKNAME)
        , nickname(std::move(nickname)) {}
    std::unique_ptr<Event> clone() const override { return std::make_unique<NicknameSelectionEvent>(*this); }
    const std::string nickname;
};

} // namespace brellum::client::login
