#pragma once
// The skins of the sign-in screen (art library ui_login): the screen, the account form, the message
// of the day, the advert carousel with its shop button, the flag selector and the nickname prompt.
// Each binds the named children of its artwork; a missing one fails at once (DefinitionError).

#include "client/login/potd_timer.h"
#include "toolkit/ui/text_zone.h"
#include "toolkit/ui/widgets.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brellum::client::login {

using toolkit::ui::ArtworkInstanceContainer;
using toolkit::ui::Button;
using toolkit::ui::CheckBox;

/// A button showing one flag; an inactive one stays hidden whatever its owner asks.
class FlagButton : public Button {
public:
    static constexpr const char* FR = "fr";
    static constexpr const char* EN = "en";
    static constexpr const char* ES = "es";
    static constexpr const char* DE = "de";

    const std::string& lang() const { return _lang; }
    void setLang(const std::string& lang);
    bool active() const { return _active; }
    /// False hides the button for good; true only allows it to be shown again.
    void setActive(bool active);
    /// Applied only while the button is active.
    void setShown(bool shown);

protected:
    void initArtworkInstances() override;

private:
    std::shared_ptr<platform::MovieClip> _icon;
    std::string _lang = FR;
    bool _active = true;
};

struct LangSelectionEvent : platform::Event {
    static constexpr platform::EventType<LangSelectionEvent> EVENT{
        "com.zizivazadadir.brellum.ui.components.langselection.LangSelectionEvent.EVENT"};
    explicit LangSelectionEvent(std::string lang)
        : Event(EVENT)
        , lang(std::move(lang)) {}
    std::unique_ptr<Event> clone() const override { return std::make_unique<LangSelectionEvent>(*this); }
    const std::string lang;
};

/// The flag of the current language over a drop-down list of the four.
class LangSelector : public ArtworkInstanceContainer {
public:
    const std::shared_ptr<FlagButton>& mainButton() const { return _main; }
    const std::shared_ptr<FlagButton>& langButton(int i) const { return _entries.at(i); }
    const std::string& currentLang() const { return _current; }
    void setCurrentLang(const std::string& lang);
    bool listShown() const;

protected:
    void initArtworkInstances() override;
    void onConstruct() override;

private:
    void showList(bool shown);
    std::shared_ptr<platform::DisplayObject> _support;
    std::shared_ptr<FlagButton> _main;
    std::vector<std::shared_ptr<FlagButton>> _entries;
    std::string _current = FlagButton::FR;
    platform::Listeners _listeners;
};

/// The shop button of an advert: six frames, the last ends the click.
class LoginShopButton : public Button {};

/// The advert clip: a frame an advert, labelled with the advert's key, starting on advert 1.
class LoginPotd : public ArtworkInstanceContainer {
public:
    static constexpr platform::EventType<platform::Event> ADVERTISING_CHANGED{
        "com.zizivazadadir.brellum.ui.components.login.LoginPotd.ADVERTISING_CHANGE"};
    static constexpr platform::EventType<platform::Event> SHOP_BUTTON_CLICKED{
        "com.zizivazadadir.brellum.ui.components.login.LoginPotd.SHOP_BUTTON_CLICKED"};
    using Texts = std::function<std::string(const std::string& key)>;

    std::string selectedAdvertisingTranslatorKey() const { return currentFrameLabel(); }
    std::uint32_t advertisingNumber() const { return static_cast<std::uint32_t>(currentFrame()); }
    /// A pick: goes to advert n and waits the long delay before the next automatic change.
    void setAdvertisingNumber(std::uint32_t n);
    void setShopButtonLabel(const std::string& text);
    void setTranslatorCallbacks(Texts description, Texts callToAction);
    void nextAdvertising();
    void prevAdvertising();
    /// The application has the system focus again: the clock restarts.
    void applicationFocused();
    PotdTimerManager* timer() const { return _timer.get(); }

protected:
    void initArtworkInstances() override;
    void onConstruct() override;

private:
    void show(std::uint32_t n);
    void updateTexts();
    std::shared_ptr<platform::TextField> _description, _cta;
    std::shared_ptr<Button> _shopButton;
    std::optional<std::string> _shopLabel;
    Texts _describe, _callToAction;
    std::unique_ptr<PotdTimerManager> _timer;
    platform::Listeners _listeners;
    platform::Listener _shopClick, _nextFrame, _tick;
};

/// Arrows, one news button an advert, and the advert clip.
class LoginAdvertising : public ArtworkInstanceContainer {
public:
    const std::shared_ptr<LoginPotd>& potd() const { return _potd; }
    const std::vector<std::shared_ptr<Button>>& newsButtons() const { return _news; }
    const std::shared_ptr<Button>& leftArrow() const { return _left; }
    const std::shared_ptr<Button>& rightArrow() const { return _right; }

protected:
    void initArtworkInstances() override;
    void onConstruct() override;

private:
    void highlight();
    std::shared_ptr<Button> _left, _right;
    std::shared_ptr<LoginPotd> _potd;
    std::vector<std::shared_ptr<Button>> _news;
    platform::Listeners _listeners;
};

/// The message of the day: a scrolling rich-text box.
class LoginMotd : public ArtworkInstanceContainer {
public:
    /// Both are the client's own translated markup.
    void setText(const std::string& title, const std::string& content);
    const std::shared_ptr<toolkit::ui::TextZone>& zone() const { return _zone; }

protected:
    void initArtworkInstances() override;
    void onConstruct() override;

private:
    std::shared_ptr<toolkit::ui::TextZone> _zone;
    std::shared_ptr<toolkit::ui::ScrollBar> _bar;
    std::unique_ptr<toolkit::ui::ScrollManager> _scroll;
};

class LoginUserPassPanel : public ArtworkInstanceContainer {
public:
    std::shared_ptr<platform::TextField> loginLabelField, loginInputField, passwordLabelField,
        passwordInputField;
    std::shared_ptr<Button> createAccountButton, passwordReminderButton;
    std::shared_ptr<CheckBox> rememberMeCheckbox;

protected:
    void initArtworkInstances() override;
};

class Login : public ArtworkInstanceContainer {
public:
    std::shared_ptr<LoginAdvertising> advertising;
    std::shared_ptr<LoginMotd> motd;
    std::shared_ptr<Button> loginButton;
    std::shared_ptr<LangSelector> langSelector;
    std::shared_ptr<LoginUserPassPanel> userPassPanel;
    /// One frame labelled by each language code.
    std::shared_ptr<platform::MovieClip> logo;

protected:
    void initArtworkInstances() override;
};

/// The nickname prompt's skin.
class AskPseudo : public ArtworkInstanceContainer {
public:
    std::shared_ptr<platform::TextField> titleField, explainField, pseudoField, errorField;
    std::shared_ptr<Button> confirmButton;
    std::shared_ptr<platform::DisplayObject> background;

protected:
    void initArtworkInstances() override;
};

/// Registers the skin classes of ui_login; call once before the library loads.
void registerLoginClasses();

} // namespace brellum::client::login
