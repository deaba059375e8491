/*
 * Binds the artwork of the sign-in screen to typed members and gives the parts their own
 * behaviour. initArtworkInstances looks up the named children, and onConstruct then attaches
 * listeners to them, so the lookups must come first. In the carousel, arrows, news buttons and
 * timer all end in LoginPotd::show, which changes frame and binds again. The texts and
 * ADVERTISING_CHANGED follow one display frame later, and LoginAdvertising uses that event to mark
 * the matching news button.
 */
#include "client/login/login_skins.h"

#include "platform/art.h"
#include "platform/display_stage.h"

#include <algorithm>

namespace brellum::client::login {

using platform::DisplayEvent;
using platform::Event;
using platform::MouseEvent;
using toolkit::ui::DefinitionError;

// ---- flags

void FlagButton::initArtworkInstances() {
    Button::initArtworkInstances();
    _icon = getArtworkInstance<platform::MovieClip>("icon");
}

void FlagButton::setLang(const std::string& lang) {
    _lang = lang;
    // The language code doubles as the frame label, so the icon needs a frame for each code used.
    _icon->gotoAndStop(lang);
}

void FlagButton::setActive(bool active) {
    _active = active;
    if (!active) visible = false;
}

// Ignored for an inactive flag, which lets LangSelector open its whole list without checking each
// entry.
void FlagButton::setShown(bool shown) {
    if (_active) visible = shown;
}

void LangSelector::initArtworkInstances() {
    ArtworkInstanceContainer::initArtworkInstances();
    _support = getArtworkInstance<platform::DisplayObject>("supportSprite");
    _main = getArtworkInstance<FlagButton>("currentLangButtonSprite");
    // Cleared so that a second binding replaces the four entries and does not append to them.
    _entries.clear();
    for (int i = 0; i < 4; ++i)
        _entries.push_back(getArtworkInstance<FlagButton>("langButtonSprite" + std::to_string(i)));
}

void LangSelector::onConstruct() {
    ArtworkInstanceContainer::onConstruct();
    // Order matters: langButtonSprite0 to langButtonSprite3 receive these codes in turn, so index
    // 2 is Spanish. LoginView lists its flag tooltips in the same order.
    const char* codes[] = {FlagButton::FR, FlagButton::EN, FlagButton::ES, FlagButton::DE};
    _main->setLang(_current);
    for (int i = 0; i < 4; ++i) {
        auto& entry = _entries[i];
        entry->setLang(codes[i]);
        entry->alpha = 0.75;
        _listeners += entry->on(MouseEvent::ROLL_OVER, [e = entry.get()](Event&) { e->alpha = 1; });
        _listeners += entry->on(MouseEvent::ROLL_OUT, [e = entry.get()](Event&) { e->alpha = 0.75; });
        _listeners += entry->on(MouseEvent::CLICK, [this, e = entry.get()](Event&) {
            // The flag is changed and the list closed before the event is raised, so a listener
            // finds the selector up to date. Picking the language already shown raises the event
            // too.
            setCurrentLang(e->lang());
            showList(false);
            LangSelectionEvent chosen(_current);
            dispatchEvent(chosen);
        });
    }
    _listeners += _main->on(MouseEvent::CLICK, [this](Event&) { showList(!listShown()); });
    showList(false);
}

// Changes the flag without raising LangSelectionEvent, so LoginView can copy the translator's
// language here without starting another language change.
void LangSelector::setCurrentLang(const std::string& lang) {
    _current = lang;
    _main->setLang(lang);
}

// The support's visibility is the only record of whether the list is open. The entries cannot
// serve, since an inactive one stays hidden in an open list.
bool LangSelector::listShown() const {
    return _support->visible;
}

void LangSelector::showList(bool shown) {
    _support->visible = shown;
    for (auto& entry : _entries)
        entry->setShown(shown);
}

// ---- adverts

void LoginPotd::initArtworkInstances() {
    ArtworkInstanceContainer::initArtworkInstances();
    _description = getArtworkInstance<platform::TextField>("descriptionFieldInstance");
    _cta = getArtworkInstance<platform::TextField>("ctaFieldInstance");
    auto shop = getArtworkInstance<Button>("shopButtonContainerInstance.shopButtonInstance");
    // show() binds again at every advert, and a frame may bring another button instance. The click
    // listener is replaced only then, and the new button receives the label remembered by
    // setShopButtonLabel.
    if (shop != _shopButton) {
        _shopButton = shop;
        _shopClick = _shopButton->on(MouseEvent::CLICK, [this](Event&) {
            Event clicked(SHOP_BUTTON_CLICKED, true);
            dispatchEvent(clicked);
        });
        if (_shopLabel) _shopButton->setComponentLabel(*_shopLabel);
    }
}

void LoginPotd::onConstruct() {
    ArtworkInstanceContainer::onConstruct();
    gotoAndStop(1);
    // The timer takes its scheduler from the stage, so it cannot be built earlier than this. It is
    // made the first time only; when the clip returns to the stage, the same timer is switched on
    // again.
    _listeners += on(DisplayEvent::ADDED_TO_STAGE, [this](Event& e) {
        if (e.target != this) return;
        if (!_timer) {
            _timer = std::make_unique<PotdTimerManager>(stage()->scheduler());
            // An automatic step calls show() directly. Going through nextAdvertising() would
            // report it to the timer as a user's change.
            _tick = _timer->on(PotdTimerManager::TIMER_TICK, [this](Event&) {
                show(login::nextAdvertising(advertisingNumber(), static_cast<std::uint32_t>(totalFrames())));
            });
        }
        _timer->setActive(true);
    });
    _listeners += on(DisplayEvent::REMOVED_FROM_STAGE, [this](Event& e) {
        if (e.target == this && _timer) _timer->setActive(false);
    });
    _listeners += on(MouseEvent::ROLL_OVER, [this](Event&) {
        // There is no timer until the clip has been on a stage, hence this test here and in the
        // methods below.
        if (_timer) _timer->rollOver();
    });
    _listeners += on(MouseEvent::ROLL_OUT, [this](Event&) {
        if (_timer) _timer->rollOut();
    });
    _listeners += on(DisplayEvent::ACTIVATE, [this](Event&) { applicationFocused(); });
}

void LoginPotd::applicationFocused() {
    // Regaining the focus is given to the timer as if the pointer had just left the advert.
    if (_timer) _timer->rollOut();
}

// n counts from 1, as frames do. The timer hears of the choice before the frame changes.
void LoginPotd::setAdvertisingNumber(std::uint32_t n) {
    if (_timer) _timer->userChange();
    show(n);
}

void LoginPotd::nextAdvertising() {
    if (_timer) _timer->userChange();
    // The login:: prefix is needed: inside the class the plain name finds this member, which takes
    // no arguments, and hides the free function that computes the number.
    show(login::nextAdvertising(advertisingNumber(), static_cast<std::uint32_t>(totalFrames())));
}

void LoginPotd::prevAdvertising() {
    if (_timer) _timer->userChange();
    show(login::prevAdvertising(advertisingNumber(), static_cast<std::uint32_t>(totalFrames())));
}

// The fields and the shop button may differ from frame to frame, so they are bound again straight
// after the jump. On return the advert number is already n, but the texts are still to come and
// ADVERTISING_CHANGED has not been raised.
void LoginPotd::show(std::uint32_t n) {
    gotoAndStop(static_cast<int>(n));
    initArtworkInstances();
    // The texts follow at the next display frame, as the new frame's children settle.
    _nextFrame = on(DisplayEvent::ENTER_FRAME, [this](Event&) {
        _nextFrame.reset();
        updateTexts();
    });
}

void LoginPotd::setShopButtonLabel(const std::string& text) {
    // Kept for the shop buttons that later frames may bring; the current one is labelled at once.
    _shopLabel = text;
    _shopButton->setComponentLabel(text);
}

void LoginPotd::setTranslatorCallbacks(Texts description, Texts callToAction) {
    _describe = std::move(description);
    _callToAction = std::move(callToAction);
    // Applied at once, so a change of language shows on the current advert without waiting for the
    // next one.
    updateTexts();
}

// The frame label is the translation key. A callback not yet set leaves its field as it is, but
// the event is raised in either case, also when only the language changed.
void LoginPotd::updateTexts() {
    const std::string key = selectedAdvertisingTranslatorKey();
    if (_callToAction) _cta->setText(_callToAction(key));
    if (_describe) _description->setText(_describe(key));
    Event changed(ADVERTISING_CHANGED);
    dispatchEvent(changed);
}

void LoginAdvertising::initArtworkInstances() {
    ArtworkInstanceContainer::initArtworkInstances();
    _left = getArtworkInstance<Button>("leftArrowInstance");
    _right = getArtworkInstance<Button>("rightArrowInstance");
    _potd = getArtworkInstance<LoginPotd>("potdInstance");
    // The news buttons are collected once: a second pass would append the same buttons again and
    // upset the numbering.
    if (!_news.empty()) return;
    auto container = getArtworkInstance<platform::DisplayObjectContainer>("newsButtonsContainerInstance");
    for (int i = 0; i < container->numChildren(); ++i) {
        auto button = std::dynamic_pointer_cast<Button>(container->getChildAt(i));
        if (!button)
            throw DefinitionError("All instances in instance " + container->name +
                                  " must be of type Button.");
        _news.push_back(button);
    }
    // Sorted left to right, because position decides which advert a button opens; the order in the
    // artwork does not count. Buttons at x 40, 0 and 20 become 0, 20, 40, and the one at 20 opens
    // advert 2. Equal positions keep their artwork order.
    std::stable_sort(_news.begin(), _news.end(), [](auto& a, auto& b) { return a->x < b->x; });
}

void LoginAdvertising::onConstruct() {
    ArtworkInstanceContainer::onConstruct();
    _listeners += _left->on(MouseEvent::CLICK, [this](Event&) { _potd->prevAdvertising(); });
    _listeners += _right->on(MouseEvent::CLICK, [this](Event&) { _potd->nextAdvertising(); });
    for (std::size_t i = 0; i < _news.size(); ++i)
        _listeners += _news[i]->on(MouseEvent::CLICK, [this, i](Event&) {
            // Buttons count from 0 and adverts from 1: the third button has i = 2 and opens advert
            // 3.
            _potd->setAdvertisingNumber(static_cast<std::uint32_t>(i + 1));
            // Marked here at once, since highlight() runs only when the event arrives with the
            // next display frame.
            for (std::size_t j = 0; j < _news.size(); ++j)
                _news[j]->setSelected(j == i);
        });
    _listeners += _potd->on(LoginPotd::ADVERTISING_CHANGED, [this](Event&) { highlight(); });
    // Marks the button of the first advert, as no change has been announced yet.
    highlight();
}

// With the carousel on advert 3, i = 2 is selected and the others are cleared. If the clip has
// more adverts than there are buttons, the extra ones leave no button selected.
void LoginAdvertising::highlight() {
    const auto current = _potd->advertisingNumber();
    for (std::size_t i = 0; i < _news.size(); ++i)
        _news[i]->setSelected(i + 1 == current);
}

// ---- message of the day, form, screen, nickname prompt

void LoginMotd::initArtworkInstances() {
    ArtworkInstanceContainer::initArtworkInstances();
    _zone = textFieldToTextZone("contentFieldInstance");
    _bar = getArtworkInstance<toolkit::ui::ScrollBar>("scrollBarInstance");
}

void LoginMotd::onConstruct() {
    ArtworkInstanceContainer::onConstruct();
    // Needs the zone and the bar, both bound by initArtworkInstances. setText uses this manager,
    // so it must not be called before construction is done.
    _scroll = std::make_unique<toolkit::ui::ScrollManager>(*_zone, _bar);
}

void LoginMotd::setText(const std::string& title, const std::string& content) {
    // Both strings are joined into the markup as they are, so a literal "<" or "&" in them must
    // already be escaped.
    _zone->setContent(platform::Markup::trusted(R"(<p fontSize="14"><span fontWeight="bold">)" + title +
                                                "</span></p><br/>" + content));
    // A new text starts at its top, not where the previous one had been scrolled to.
    _scroll->scrollTo(0);
}

void LoginUserPassPanel::initArtworkInstances() {
    ArtworkInstanceContainer::initArtworkInstances();
    // A dotted name reaches into a nested clip: the label and the input field are both children of
    // loginInputInstance.
    loginLabelField = getArtworkInstance<platform::TextField>("loginInputInstance.labelFieldInstance");
    loginInputField = getArtworkInstance<platform::TextField>("loginInputInstance.inputFieldInstance");
    passwordLabelField = getArtworkInstance<platform::TextField>("passwordInputInstance.labelFieldInstance");
    passwordInputField = getArtworkInstance<platform::TextField>("passwordInputInstance.inputFieldInstance");
    createAccountButton = getArtworkInstance<Button>("createAccountButtonInstance");
    passwordReminderButton = getArtworkInstance<Button>("passwordReminderButtonInstance");
    rememberMeCheckbox = getArtworkInstance<CheckBox>("rememberMeCheckboxInstance");
}

void Login::initArtworkInstances() {
    ArtworkInstanceContainer::initArtworkInstances();
    advertising = getArtworkInstance<LoginAdvertising>("advertisingInstance");
    motd = getArtworkInstance<LoginMotd>("motdInstance");
    loginButton = getArtworkInstance<Button>("loginButtonInstance");
    langSelector = getArtworkInstance<LangSelector>("langSelectorInstance");
    userPassPanel = getArtworkInstance<LoginUserPassPanel>("userPassPanelInstance");
    logo = getArtworkInstance<platform::MovieClip>("logo");
}

void AskPseudo::initArtworkInstances() {
    ArtworkInstanceContainer::initArtworkInstances();
    titleField = getArtworkInstance<platform::TextField>("titleField");
    explainField = getArtworkInstance<platform::TextField>("explainField");
    pseudoField = getArtworkInstance<platform::TextField>("pseudoFieldInstance");
    errorField = getArtworkInstance<platform::TextField>("errorField");
    confirmButton = getArtworkInstance<Button>("confirmButtonSprite");
    background = getArtworkInstance<platform::DisplayObject>("background");
}

// Ties each symbol name to the class built for it. The typed lookups above and the view's make()
// depend on these pairs: a symbol built as some other class fails their type check.
void registerLoginClasses() {
    using platform::registerArtClass;
    registerArtClass("FlagButton", [] { return std::make_shared<FlagButton>(); });
    registerArtClass("LangSelector", [] { return std::make_shared<LangSelector>(); });
    registerArtClass("LoginShopButton", [] { return std::make_shared<LoginShopButton>(); });
    registerArtClass("LoginPotd", [] { return std::make_shared<LoginPotd>(); });
    registerArtClass("LoginAdvertising", [] { return std::make_shared<LoginAdvertising>(); });
    registerArtClass("LoginMotd", [] { return std::make_shared<LoginMotd>(); });
    registerArtClass("LoginUserPassPanel", [] { return std::make_shared<LoginUserPassPanel>(); });
    registerArtClass("Login", [] { return std::make_shared<Login>(); });
    registerArtClass("AskPseudo", [] { return std::make_shared<AskPseudo>(); });
}

} // namespace brellum::client::login
