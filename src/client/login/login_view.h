#pragma once
// The sign-in screen and its nickname prompt, each a view over its skin with a mediator that binds
// it to the login model. The views never change the model: they raise login and nickname requests,
// open-address requests and interface sounds, and show the model's method and state.

#include "client/i18n/translator.h"
#include "client/login/login_model.h"
#include "client/login/login_skins.h"
#include "client/shell/brellum_mediator.h"
#include "platform/art.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace brellum::client::login {

/// The nickname prompt, shown over the sign-in screen while the server asks for a nickname.
class NicknameSelectionView : public platform::Sprite {
public:
    static constexpr const char* SYMBOL = "ui_login:AskPseudoScreenUI";
    static constexpr std::uint32_t PLACEHOLDER_COLOR = 0x888888, TEXT_COLOR = 0xFFFFFF;
    NicknameSelectionView(const i18n::ITranslator& translator, const platform::ArtLibraries& libraries);

    /// "" while the field holds the placeholder, otherwise the text as typed.
    std::string nickname() const;
    void setPseudo(const std::string& text);
    void setError(const std::string& text);
    /// A new request: no refusal, the placeholder in grey.
    void initDynamicTexts();
    void updateTexts();
    void focusNickname();
    const std::shared_ptr<AskPseudo>& skin() const { return _skin; }

private:
    void updateColor();
    const i18n::ITranslator& _translator;
    std::shared_ptr<AskPseudo> _skin;
    std::string _placeholder;
    platform::Listeners _listeners;
};

class NicknameSelectionMediator : public shell::BrellumMediator {
public:
    NicknameSelectionMediator(NicknameSelectionView& view, LoginModel& model,
                              platform::ModuleDispatcher& modules, platform::ContextDispatcher& context)
        : BrellumMediator(view, modules)
        , _view(view)
        , _model(model)
        , _context(context) {}
    void onRegister() override;

private:
    NicknameSelectionView& _view;
    LoginModel& _model;
    platform::ContextDispatcher& _context;
};

class LoginView : public platform::Sprite {
public:
    static constexpr const char* SYMBOL = "ui_login:LoginUI";
    static constexpr int ACCOUNT_MAX_CHARS = 20;
    static constexpr std::uint32_t CHECKBOX_BOX_COLOR = 0x594A32, CHECKBOX_TICK_COLOR = 0xFFFFFF;

    /// Hidden until the mediator gives it a login method.
    LoginView(const i18n::ITranslator& translator, std::shared_ptr<NicknameSelectionView> nickname,
              const platform::ArtLibraries& libraries);

    std::int32_t loginMethod() const { return _loginMethod; }
    /// Builds the controls of the method, sets every text and shows the view.
    void setLoginMethod(std::int32_t method);
    void updateTexts();
    void fillCredentials(const std::optional<std::string>& account,
                         const std::optional<std::string>& password, bool rememberMe);
    void displayState(std::uint32_t state);
    void displayNicknameSelectionView();
    /// The prompt again, its focus in the refused nickname.
    void displayNicknameRefusal();
    void hideNicknameSelectionView();

    const std::shared_ptr<Login>& skin() const { return _skin; }
    const std::shared_ptr<NicknameSelectionView>& nicknameView() const { return _nickname; }

private:
    void validate();
    void focusRule();
    /// Whether Tab walks the form's controls: not while the nickname prompt covers them.
    void formTabbing(bool enabled);
    void sound(const char* key);
    void open(const std::string& url);
    const i18n::ITranslator& _translator;
    std::shared_ptr<NicknameSelectionView> _nickname;
    std::shared_ptr<Login> _skin;
    std::int32_t _loginMethod = 0;
    platform::Listeners _common, _form;
};

class LoginMediator : public shell::BrellumMediator {
public:
    /// Applies the model at once: the method (which shows the view), then the state.
    LoginMediator(LoginView& view, i18n::ITranslator& translator, LoginModel& model,
                  platform::ModuleDispatcher& modules, platform::ContextDispatcher& context);
    void onRegister() override;

private:
    void displayState(const LoginModel& model);
    LoginView& _view;
    i18n::ITranslator& _translator;
    platform::ContextDispatcher& _context;
};

} // namespace brellum::client::login
