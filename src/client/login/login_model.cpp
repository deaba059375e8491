/*
 * Holds the sign-in state and credentials, and raises an event on the module dispatcher when the
 * method or state is set. The event carries a reference to the model, not the new value, so fields
 * are assigned before dispatching.
 */
#include "client/login/login_model.h"

#include "platform/store.h"
#include "toolkit/logging/logger.h"

namespace brellum::client::login {

namespace {
const auto LOGGER =
    toolkit::logging::LoggerFactory::getLogger("com.zizivazadadir.brellum.client.login.model.LoginModel");
}

void LoginModel::setLoginMethod(std::int32_t method) {
    _loginMethod = method;
    LoginModelEvent changed(LOGIN_METHOD_CHANGED, *this);
    _modules.dispatchEvent(changed);
}

void LoginModel::setState(std::uint32_t state, std::string message, bool force) {
    if (state == _state && !force) return;
    // Dropped even when forced, so the refusal's state and message stay readable after the
    // connection ends.
    if (state == LoginState::CONNECTION_CLOSED && _state == LoginState::LOGIN_ERROR) return;
    // Read before the event goes out: listeners filling the form must already find the stored
    // account.
    if (state == LoginState::FORM && _loginMethod != LoginMethod::LOGIN_TOKEN) readStore();
    _state = state;
    _stateMessage = std::move(message);
    LoginModelEvent changed(STATE_CHANGED, *this);
    _modules.dispatchEvent(changed);
}

void LoginModel::readStore() {
    auto store = platform::LocalStore::getLocal(STORE_NAME);
    const auto* account = store->get<std::string>(ACCOUNT_KEY);
    const auto* remember = store->get<bool>(STORE_CREDENTIALS_KEY);
    _account = account ? std::optional<std::string>(*account) : std::nullopt;
    _storeCredentials = remember && *remember;
    _password.reset();
}

void LoginModel::setCredentials(std::optional<std::string> account, std::optional<std::string> password,
                                bool remember, std::int32_t gameId) {
    _account = std::move(account);
    _password = std::move(password);
    _storeCredentials = remember;
    _fromGameId = gameId;
    auto store = platform::LocalStore::getLocal(STORE_NAME);
    // Emptied first, so signing in with remember-me off also erases an account saved earlier. With
    // it on but no account given, only the flag is stored.
    store->data.clear();
    if (remember) {
        if (_account) store->data[ACCOUNT_KEY] = *_account;
        store->data[STORE_CREDENTIALS_KEY] = true;
    }
    if (store->flush() != platform::LocalStore::FlushStatus::FLUSHED)
        LOGGER.error("The login store cannot be saved in {}; the account will not be remembered.",
                     store->file());
}

void LoginModel::clearCredentials() {
    _account.reset();
    _password.reset();
    _fromGameId = BRELLUM_ID;
}

} // namespace brellum::client::login
