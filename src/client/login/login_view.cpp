/*
 * Shows the sign-in form and the nickname prompt, and links them to the login model. The views
 * handle focus, keys, texts and clicks, and raise events for what the player asks. The mediators
 * listen to the model's events, turn each state into calls on the views, and pass the requests on
 * to the module's context. Both views share one keyboard and one focus, so while the prompt is
 * visible the form gives up its keys and its Tab stops. LoginView starts hidden and appears at the
 * end of setLoginMethod.
 */
#include "client/login/login_view.h"

#include "audio/interface_sounds.h"
#include "client/i18n/lang_constants.h"
#include "platform/display_stage.h"
#include "toolkit/utils/strings.h"

#include <stdexcept>

namespace brellum::client::login {

namespace L = i18n::LangConstants;
using audio::InterfaceSoundEvents;
using platform::Event;
using platform::MouseEvent;

namespace {

/// The nickname refusal "too long", as the lobby numbers it.
constexpr int TOO_LONG = 3;

// The cast gives null when the symbol was built as another class, for instance if
// registerLoginClasses() had not run. Failing here names the symbol, where a null skin would only
// crash later.
template <class T> std::shared_ptr<T> make(const platform::ArtLibraries& libraries, const char* symbol) {
    auto made = std::dynamic_pointer_cast<T>(libraries.create(symbol));
    if (!made) throw platform::ArtError(std::string(symbol) + " is not made as its skin class");
    return made;
}

// Both calls are needed: the default format colours text entered from now on, setTextFormat the
// text already there. Starting from the field's own format keeps its font and size.
void setColor(platform::TextField& field, std::uint32_t color) {
    platform::TextFormat format = field.defaultTextFormat();
    format.color = color;
    field.setDefaultTextFormat(format);
    field.setTextFormat(format);
}

using platform::Key;
using platform::KeyboardEvent;

/// Space on a focused button or box presses it, as a click would.
void pressOnSpace(KeyboardEvent& e, std::initializer_list<const platform::DisplayObject*> pressable) {
    if (e.keyCode != Key::SPACE) return;
    // Compared with the event's target, so a space typed in a text field matches no control and
    // stays a plain space.
    for (const auto* control : pressable)
        if (e.target == control) {
            MouseEvent click(MouseEvent::CLICK);
            e.target->dispatchEvent(click);
        }
}

} // namespace

// ---- the nickname prompt

NicknameSelectionView::NicknameSelectionView(const i18n::ITranslator& translator,
                                             const platform::ArtLibraries& libraries)
    : _translator(translator)
    , _skin(make<AskPseudo>(libraries, SYMBOL)) {
    addChild(_skin);
    _skin->background->alpha = 0.7;
    auto bold = _skin->errorField->defaultTextFormat();
    bold.bold = true;
    // Set as the default format, so that each message put in by setError comes out bold.
    _skin->errorField->setDefaultTextFormat(bold);
    updateTexts();
    auto& field = *_skin->pseudoField;
    _listeners += field.on(platform::FocusEvent::FOCUS_IN, [this](Event&) {
        // The placeholder is ordinary text in the field, so it has to be taken out before typing
        // starts and put back if nothing was entered.
        if (_skin->pseudoField->text() == _placeholder) _skin->pseudoField->setText("");
        updateColor();
    });
    _listeners += field.on(platform::FocusEvent::FOCUS_OUT, [this](Event&) {
        if (_skin->pseudoField->text().empty()) _skin->pseudoField->setText(_placeholder);
        updateColor();
    });
    // The field keeps at most its limit of characters: what is typed or pasted past it is cut
    // there, and the prompt says why.
    _listeners += field.on(platform::TextEvent::TEXT_INPUT, [this](platform::TextEvent& e) {
        const auto& f = *_skin->pseudoField;
        // What remains once the selection is replaced. With a limit of 20, 18 characters present
        // and 3 selected, kept is 15: pasting 5 fits, pasting 6 makes 21 and shows the message.
        // The new text is counted in UTF-16 units, and a limit of 0 turns the check off.
        const int kept = f.length() - (f.selectionEndIndex() - f.selectionBeginIndex());
        if (f.maxChars() > 0 && kept + static_cast<int>(toolkit::utf16Length(e.text)) > f.maxChars())
            setError(_translator.getEnumTranslation(L::NICKNAMESELECTION_ERRORS_ENUM, TOO_LONG));
    });
    // Tab reaches the field first, then the button; the sign-in form behind gives up its turns.
    field.tabEnabled = true;
    field.tabIndex = 1;
    _skin->confirmButton->tabEnabled = true;
    _skin->confirmButton->tabIndex = 2;
}

void NicknameSelectionView::focusNickname() {
    // Without a stage there is no focus to set, and the call does nothing.
    if (auto* s = stage()) s->setFocus(_skin->pseudoField);
}

std::string NicknameSelectionView::nickname() const {
    const std::string typed = _skin->pseudoField->text();
    // An untouched prompt gives an empty name, not the placeholder. A player who types exactly the
    // placeholder's words gets an empty name as well.
    return typed == _placeholder ? "" : typed;
}

void NicknameSelectionView::setPseudo(const std::string& text) {
    _skin->pseudoField->setText(text);
    // The colour depends on the content, so it is worked out again after each change made by code.
    updateColor();
}

void NicknameSelectionView::setError(const std::string& text) {
    _skin->errorField->setText(text);
}

void NicknameSelectionView::initDynamicTexts() {
    setError("");
    // Must be stored before setPseudo, whose colour choice compares the field with it.
    _placeholder = _translator.getText(L::NICKNAMESELECTION_NICKNAME_PLACEHOLDER);
    // A field that already has the focus is being typed into: the placeholder would join the letters.
    const auto* s = stage();
    setPseudo(s && s->focus() == _skin->pseudoField ? "" : _placeholder);
}

// Leaves the nickname, the placeholder and the error alone, so changing the language does not wipe
// what the player has typed.
void NicknameSelectionView::updateTexts() {
    _skin->titleField->setText(_translator.getText(L::NICKNAMESELECTION_TITLE));
    _skin->explainField->setHtmlText(
        platform::Markup::trusted(_translator.getText(L::NICKNAMESELECTION_EXPLAIN)));
    _skin->confirmButton->setComponentLabel(_translator.getText(L::NICKNAMESELECTION_CONFIRM_BUTTON));
}

void NicknameSelectionView::updateColor() {
    auto& field = *_skin->pseudoField;
    setColor(field, field.text() == _placeholder ? PLACEHOLDER_COLOR : TEXT_COLOR);
}

void NicknameSelectionMediator::onRegister() {
    BrellumMediator::onRegister();
    // Only a fresh selection resets the prompt. A refusal changes the message and keeps the typed
    // name, so that it can be corrected.
    eventMap += modules().on(LoginModel::STATE_CHANGED, [this](LoginModelEvent& e) {
        if (e.login.state() == LoginState::NICKNAME_SELECTION)
            _view.initDynamicTexts();
        else if (e.login.state() == LoginState::NICKNAME_SELECTION_ERROR)
            _view.setError(e.login.stateMessage());
    });
    // Only the button confirms: the name cannot be changed later, so a key must not send it unread.
    eventMap += _view.skin()->confirmButton->on(MouseEvent::CLICK, [this](Event&) {
        playSound(InterfaceSoundEvents::LOGIN_CLICKED);
        // The name is sent as it stands, even when empty; nothing is checked here.
        NicknameSelectionEvent send(_view.nickname());
        _context.dispatchEvent(send);
    });
    eventMap += _view.on(KeyboardEvent::KEY_DOWN, [this](KeyboardEvent& e) {
        // The view stays among LoginView's children while hidden, so visibility decides whether it
        // takes keys.
        if (!_view.visible) return;
        if (e.keyCode == Key::ENTER) e.stopPropagation(); // nor may the sign-in form behind take it
        // Space is not stopped here, but LoginView's own key handler returns while the prompt is
        // visible, so it is handled once.
        pressOnSpace(e, {_view.skin()->confirmButton.get()});
    });
    // The state may have been reached before this mediator was listening; the event would then
    // have been missed.
    if (_model.state() == LoginState::NICKNAME_SELECTION) _view.initDynamicTexts();
}

// ---- the sign-in screen

LoginView::LoginView(const i18n::ITranslator& translator, std::shared_ptr<NicknameSelectionView> nickname,
                     const platform::ArtLibraries& libraries)
    : _translator(translator)
    , _nickname(std::move(nickname))
    , _skin(make<Login>(libraries, SYMBOL)) {
    addChild(_skin);
    // Stays hidden until setLoginMethod has prepared the controls and texts.
    visible = false;
}

void LoginView::setLoginMethod(std::int32_t method) {
    // Stored first, because updateTexts() below chooses its texts by it.
    _loginMethod = method;
    auto& form = *_skin->userPassPanel;
    auto& selector = *_skin->langSelector;
    selector.setCurrentLang(_translator.language());
    // This method runs again at each LOGIN_METHOD_CHANGED. Without clearing, the old listeners
    // would remain and one click would sign in twice.
    _form.clear();
    _common.clear();
    if (method == LoginMethod::LOGIN_PASS) {
        form.visible = true;
        form.loginInputField->setMaxChars(ACCOUNT_MAX_CHARS);
        form.passwordInputField->setDisplayAsPassword(true);
        form.rememberMeCheckbox->setBoxColor(toolkit::Color3::fromRgbUInt(CHECKBOX_BOX_COLOR));
        form.rememberMeCheckbox->setTickColor(toolkit::Color3::fromRgbUInt(CHECKBOX_TICK_COLOR));
        _form += form.createAccountButton->on(MouseEvent::CLICK, [this](Event&) {
            sound(InterfaceSoundEvents::LOGIN_CHECKBOX_CLICKED);
            open(_translator.getText(L::CREATE_ACCOUNT_URL));
        });
        _form += form.passwordReminderButton->on(MouseEvent::CLICK, [this](Event&) {
            sound(InterfaceSoundEvents::LOGIN_CHECKBOX_CLICKED);
            open(_translator.getText(L::FORGOTTEN_PASS_URL));
        });
        _form += form.rememberMeCheckbox->on(
            MouseEvent::CLICK, [this](Event&) { sound(InterfaceSoundEvents::LOGIN_CHECKBOX_CLICKED); });
        const std::shared_ptr<platform::DisplayObject> order[] = {
            form.loginInputField, form.passwordInputField, form.rememberMeCheckbox, _skin->loginButton};
        // Gives account 1, password 2, remember-me 3 and the login button 4.
        int index = 1;
        for (const auto& control : order) {
            control->tabEnabled = true;
            control->tabIndex = index++;
        }
        // Enter signs in from any control of the form; the nickname prompt above keeps its own keys.
        _form += on(KeyboardEvent::KEY_DOWN, [this](KeyboardEvent& e) {
            if (_nickname->visible) return;
            auto& panel = *_skin->userPassPanel;
            // Space on the login button raises a CLICK, which reaches validate() through the
            // listener in _common. Enter calls it directly, whichever control has the focus.
            pressOnSpace(e, {panel.rememberMeCheckbox.get(), _skin->loginButton.get()});
            if (e.keyCode == Key::ENTER) validate();
        });
        _form += on(platform::DisplayEvent::ADDED_TO_STAGE, [this](Event& e) {
            // focusRule() does nothing without a stage, so it is applied again when the view
            // reaches one. The target test leaves out children being added.
            if (e.target == this) focusRule();
        });
    } else {
        form.visible = false;
    }
    _common += _skin->loginButton->on(MouseEvent::CLICK, [this](Event&) { validate(); });
    _nickname->visible = false;
    // Added after the skin, so the prompt is drawn over the form.
    addChild(_nickname);
    for (int i = 0; i < 4; ++i)
        selector.langButton(i)->setActive(true);
    _common += selector.mainButton()->on(
        MouseEvent::CLICK, [this](Event&) { sound(InterfaceSoundEvents::LOGIN_LANGUAGESELECTOR_OPEN); });
    _common += _skin->advertising->potd()->on(LoginPotd::SHOP_BUTTON_CLICKED, [this](Event&) {
        // The key is read at the click, so the page opened belongs to the advert showing at that
        // moment.
        open(_translator.getEnumTranslation(L::SHOP_ADVERTISING_URLS,
                                            _skin->advertising->potd()->selectedAdvertisingTranslatorKey()));
    });
    updateTexts();
    // Shown last, when texts, listeners and tab order are ready.
    visible = true;
}

// Runs at set-up and after each language choice. It touches labels only, so an account or password
// being typed survives the switch.
void LoginView::updateTexts() {
    const auto& t = _translator;
    _skin->logo->gotoAndStop(t.language());
    // In the token method the account form is hidden, and its labels are left alone.
    if (_loginMethod == LoginMethod::LOGIN_PASS) {
        auto& form = *_skin->userPassPanel;
        form.loginLabelField->setText(t.getText(L::ACCOUNT));
        form.passwordLabelField->setText(t.getText(L::PASSWORD));
        form.createAccountButton->setComponentLabel(t.getText(L::CREATE_ACCOUNT));
        form.passwordReminderButton->setComponentLabel(t.getText(L::FORGOTTEN_PASS));
        form.rememberMeCheckbox->setComponentLabel(t.getText(L::REMEMBER_ME));
        _skin->loginButton->setTooltip(t.getText(L::OK_TOOLTIP));
        form.passwordReminderButton->setTooltip(t.getText(L::FORGOTTEN_PASS_TOOLTIP));
    }
    auto& potd = *_skin->advertising->potd();
    // Setting the callbacks again also rewrites the current advert's texts, which is how the
    // carousel follows a change of language.
    potd.setTranslatorCallbacks(
        [this](const std::string& key) {
            return _translator.getEnumTranslation(L::LOGIN_ADVERTISING_DESC, key);
        },
        [this](const std::string& key) {
            return _translator.getEnumTranslation(L::LOGIN_ADVERTISING_CTA, key);
        });
    potd.setShopButtonLabel(t.getText(L::LOGIN_BUY_BUTTON));
    _skin->loginButton->setComponentLabelMarkup(
        platform::Markup::trusted(t.getText(L::LOGIN_CONNECT_BUTTON)));
    auto& selector = *_skin->langSelector;
    selector.mainButton()->setTooltip(t.getText(L::LOGIN_LANGSELECTOR_TOOLTIP));
    const char* flags[] = {L::LOGIN_LANGSELECTOR_FR_TOOLTIP, L::LOGIN_LANGSELECTOR_EN_TOOLTIP,
                           L::LOGIN_LANGSELECTOR_ES_TOOLTIP, L::LOGIN_LANGSELECTOR_DE_TOOLTIP};
    for (int i = 0; i < 4; ++i)
        selector.langButton(i)->setTooltip(t.getText(flags[i]));
    _skin->motd->setText(t.getText(L::MOTD_TITLE), t.getText(L::MOTD_CONTENT));
    _nickname->updateTexts();
}

// A missing value empties its field. After the model has read its store the password is unset, so
// a return to the form leaves that field blank.
void LoginView::fillCredentials(const std::optional<std::string>& account,
                                const std::optional<std::string>& password, bool rememberMe) {
    if (_loginMethod != LoginMethod::LOGIN_PASS) return;
    auto& form = *_skin->userPassPanel;
    form.loginInputField->setText(account.value_or(""));
    form.passwordInputField->setText(password.value_or(""));
    form.rememberMeCheckbox->setSelected(rememberMe);
}

void LoginView::displayState(std::uint32_t state) {
    if (state == LoginState::FORM)
        focusRule();
    else if (auto* s = stage())
        s->setFocus(nullptr);
}

void LoginView::displayNicknameSelectionView() {
    _nickname->visible = true;
    // The prompt's tab indices 1 and 2 are also used by the form, so Tab would wander between the
    // two if the form kept its stops.
    formTabbing(false);
    // The first letters typed belong to the nickname; after a refusal, it is there to be mended.
    _nickname->focusNickname();
}

void LoginView::displayNicknameRefusal() {
    // Shown again in full, since the states in between, such as a connection, have hidden the
    // prompt and given Tab back to the form.
    displayNicknameSelectionView();
}

void LoginView::hideNicknameSelectionView() {
    if (_nickname->visible) _nickname->visible = false;
    // Done even if the prompt was already hidden; repeating it changes nothing.
    formTabbing(true);
}

void LoginView::formTabbing(bool enabled) {
    if (_loginMethod != LoginMethod::LOGIN_PASS) return;
    auto& form = *_skin->userPassPanel;
    // The casts give the list a single pointer type, as the four controls have different classes.
    for (auto* control : {static_cast<platform::DisplayObject*>(form.loginInputField.get()),
                          static_cast<platform::DisplayObject*>(form.passwordInputField.get()),
                          static_cast<platform::DisplayObject*>(form.rememberMeCheckbox.get()),
                          static_cast<platform::DisplayObject*>(_skin->loginButton.get())})
        control->tabEnabled = enabled;
}

void LoginView::focusRule() {
    if (_loginMethod != LoginMethod::LOGIN_PASS || !stage()) return;
    auto& form = *_skin->userPassPanel;
    // With an account already filled in, only the password is left to type; with an empty field,
    // the account comes first.
    stage()->setFocus(form.loginInputField->text().empty() ? form.loginInputField : form.passwordInputField);
}

void LoginView::validate() {
    if (auto* s = stage()) s->setFocus(nullptr);
    sound(InterfaceSoundEvents::LOGIN_CLICKED);
    if (_loginMethod == LoginMethod::LOGIN_PASS) {
        auto& form = *_skin->userPassPanel;
        // The texts are copied into the request, so emptying the fields after the dispatch does
        // not affect it.
        auto request = LoginEvent::withPassword(form.loginInputField->text(), form.passwordInputField->text(),
                                                form.rememberMeCheckbox->selected());
        dispatchEvent(request);
        form.loginInputField->setText("");
        form.passwordInputField->setText("");
    } else if (_loginMethod == LoginMethod::LOGIN_TOKEN) {
        auto request = LoginEvent::withToken();
        dispatchEvent(request);
    } else {
        // Reached for a method other than 1 or 2, which includes the model's initial 0: a real
        // method must be set before the player can sign in.
        throw std::logic_error("Unknown login method");
    }
}

void LoginView::sound(const char* key) {
    audio::InterfaceSoundEvent request(key);
    dispatchEvent(request);
}

void LoginView::open(const std::string& url) {
    shell::NavigateToUrlEvent request(url, false);
    dispatchEvent(request);
}

LoginMediator::LoginMediator(LoginView& view, i18n::ITranslator& translator, LoginModel& model,
                             platform::ModuleDispatcher& modules, platform::ContextDispatcher& context)
    : BrellumMediator(view, modules)
    , _view(view)
    , _translator(translator)
    , _context(context) {
    // The model's present values are applied here because earlier changes raised their events
    // before this mediator listened. The method goes first: filling the fields and choosing the
    // focus both do nothing until the view knows it is in the form method.
    _view.setLoginMethod(model.loginMethod());
    displayState(model);
}

void LoginMediator::onRegister() {
    BrellumMediator::onRegister();
    eventMap += modules().on(LoginModel::LOGIN_METHOD_CHANGED,
                             [this](LoginModelEvent& e) { _view.setLoginMethod(e.login.loginMethod()); });
    eventMap +=
        modules().on(LoginModel::STATE_CHANGED, [this](LoginModelEvent& e) { displayState(e.login); });
    eventMap += _view.on(LoginEvent::LOG_IN, [this](LoginEvent& e) {
        // A copy goes to the context, as the original is still being dispatched by the view.
        auto copy = e.clone();
        _context.dispatchEvent(*copy);
    });
    eventMap += _view.skin()->langSelector->on(LangSelectionEvent::EVENT, [this](LangSelectionEvent& e) {
        // Set before updateTexts(), which reads every text from the translator. Listeners, tab
        // order and typed fields are not rebuilt.
        _translator.setLanguage(e.lang);
        _view.updateTexts();
        playSound(InterfaceSoundEvents::LOGIN_LANGUAGESELECTOR_CLOSE);
    });
}

void LoginMediator::displayState(const LoginModel& model) {
    // Filled first, then focused: after a failure the remembered account is back in its field, and
    // a password typed at once must land in the password field, not be appended to the account
    // name in the clear.
    if (model.state() == LoginState::FORM)
        _view.fillCredentials(model.account(), model.password(), model.storeCredentials());
    // Must come before the prompt is shown: for a nickname state this call removes the focus, and
    // displayNicknameSelectionView() then gives it to the nickname field. In the other order the
    // prompt would open without it.
    _view.displayState(model.state());
    if (model.state() == LoginState::NICKNAME_SELECTION)
        _view.displayNicknameSelectionView();
    else if (model.state() == LoginState::NICKNAME_SELECTION_ERROR)
        _view.displayNicknameRefusal();
    else
        _view.hideNicknameSelectionView();
}

} // namespace brellum::client::login
