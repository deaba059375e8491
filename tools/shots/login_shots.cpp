// The sign-in pictures, in every language: the sign-in screen, the nickname prompt with a refusal,
// the options panel, and the box of each way a sign-in can fail.

#include "shots.h"

#include "client/i18n/lang_constants.h"
#include "client/i18n/translator.h"
#include "client/login/login_commands.h"
#include "client/options/options.h"
#include "client/shell/message_box.h"

#include <ctime>

namespace brellum::shots {
namespace {

namespace L = client::i18n::LangConstants;
using client::login::LoginState;

/// Milliseconds since 1970 of 5 March 2031, 09:07 in local time.
double banEnd() {
    std::tm local{};
    // std::tm counts years from 1900 and months from 0, so 131 is 2031 and the 2 on the next line
    // is March.
    local.tm_year = 131;
    local.tm_mon = 2;
    local.tm_mday = 5;
    local.tm_hour = 9;
    local.tm_min = 7;
    // -1 leaves it to mktime to work out whether daylight saving applies, so the hour stays 09:07
    // in whichever time zone the machine runs.
    local.tm_isdst = -1;
    // mktime returns whole seconds. The cast comes before the multiplication, so the product is
    // computed as a double.
    return static_cast<double>(std::mktime(&local)) * 1000;
}

// Each language gets its own stage and client, and one login model is then moved from state to
// state. A picture shows whatever the earlier steps left on the stage, so the order of the steps
// matters.
void login(Shots& shots) {
    for (const char* lang : LANGUAGES) {
        auto stage = std::make_shared<platform::Stage>(shots.loop);
        auto client = shots.startClient(stage, lang);
        auto* context = client->mainApp().context();
        if (!context) throw std::runtime_error("the client did not start: " + client->mainApp().errorText());
        auto& injector = context->injector;
        auto& model = injector.get<client::login::LoginModel>();
        auto& translator = injector.get<client::i18n::ITranslator>();
        const std::string l = lang;
        // Advances the loop before the picture, so that a state change just made has time to reach
        // the screen. The language goes last in the name, as in "box-banned-en".
        auto shoot = [&](const std::string& name) {
            shots.loop.advance(80);
            shots.shootStage(*stage, name + "-" + l);
        };
        shoot("login");

        model.setState(LoginState::NICKNAME_SELECTION, "");
        shoot("nickname");
        model.setState(LoginState::NICKNAME_SELECTION_ERROR,
                       translator.getEnumTranslation(L::NICKNAMESELECTION_ERRORS_ENUM, 1));
        shoot("nickname-refused");
        // Puts the form back, so that the options panel is not pictured over the refused nickname.
        model.setState(LoginState::FORM, "");

        client::options::ShowOptionsEvent open(true);
        context->dispatchToModules(open);
        shoot("options");
        // Closes the panel again, which keeps it out of the box pictures that follow.
        client::options::ShowOptionsEvent close(false);
        context->dispatchToModules(close);

        model.setState(LoginState::CONNECTION, "");
        shoot("box-connecting");
        model.setState(LoginState::CONNECTION_ERROR, "Connection refused");
        shoot("box-connection-error");
        model.setState(LoginState::CONNECTION_CLOSED, "");
        shoot("box-connection-closed");
        protocol::LoginErrorMessage refusal;
        refusal.errorType = protocol::LoginErrorMessage::ErrorType::INVALID_LOGIN;
        model.setState(LoginState::LOGIN_ERROR, client::login::loginErrorText(translator, refusal));
        shoot("box-wrong-password");
        // The same message object is reused: only its type changes, and the end date is added
        // because this refusal has one to show.
        refusal.errorType = protocol::LoginErrorMessage::ErrorType::BANNED_ACCOUNT;
        refusal.untilDate = banEnd();
        model.setState(LoginState::LOGIN_ERROR, client::login::loginErrorText(translator, refusal), true);
        shoot("box-banned");
        // This box does not go through the login model: it is built as an event and dispatched to
        // the modules directly.
        auto version = client::shell::MessageBoxEvent::infos(
            platform::Markup::trusted(translator.getText(L::LOGIN_AUTH_ERROR_NEXPLAY_VERSION_MISMATCH)),
            translator.getText(L::RELOAD), nullptr);
        context->dispatchToModules(version);
        shoot("box-version");
    }
}

// Initialising this namespace-scope constant is what runs add, so the set is registered without a
// call from elsewhere.
const bool registered = add("login", login);

} // namespace
} // namespace brellum::shots
