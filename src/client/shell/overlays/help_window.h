#pragma once
// The application-wide help panel: a translated title and rich-text content, a close button and a
// check box that stops the automatic display of that text. Dismissed texts are remembered across
// runs in a local store, by content key.

#include "client/i18n/translator.h"
#include "client/shell/color_scheme.h"
#include "platform/art.h"
#include "platform/context.h"
#include "platform/mediators.h"
#include "toolkit/ui/text_zone.h"
#include "toolkit/ui/widgets.h"

namespace brellum::client::shell::overlays {

struct HelpWindowEvent : platform::Event {
    static constexpr const char* EVENT =
        "com.zizivazadadir.brellum.client.application.helpwindow.event.HelpWindowEvent.EVENT";
    HelpWindowEvent(std::string titleKey, std::string contentKey, bool forceDisplay = false)
        : Event(EVENT)
        , titleKey(std::move(titleKey))
        , contentKey(std::move(contentKey))
        , forceDisplay(forceDisplay) {}
    std::unique_ptr<Event> clone() const override { return std::make_unique<HelpWindowEvent>(*this); }
    const std::string titleKey, contentKey;
    const bool forceDisplay;
};

class HelpWindow : public toolkit::ui::ArtworkInstanceContainer {
public:
    void setTitle(const std::string& text) { _title->setText(text); }
    const std::shared_ptr<toolkit::ui::TextZone>& contentField() const { return _content; }
    const std::shared_ptr<toolkit::ui::CheckBox>& disableAutoDisplayCheckBox() const { return _checkBox; }
    const std::shared_ptr<toolkit::ui::Button>& closeButton() const { return _closeButton; }
    const std::shared_ptr<toolkit::ui::ScrollBar>& scrollBar() const { return _scrollBar; }
    toolkit::ui::ScrollManager& scrollManager() { return *_scrollManager; }

protected:
    void initArtworkInstances() override;
    void onConstruct() override;

private:
    std::shared_ptr<platform::TextField> _title;
    std::shared_ptr<toolkit::ui::TextZone> _content;
    std::shared_ptr<toolkit::ui::ScrollBar> _scrollBar;
    std::shared_ptr<toolkit::ui::CheckBox> _checkBox;
    std::shared_ptr<toolkit::ui::Button> _closeButton;
    std::unique_ptr<toolkit::ui::ScrollManager> _scrollManager;
};

/// The panel itself: the skin placed as a child, so that the view can be injected.
class HelpWindowView : public platform::Sprite {
public:
    HelpWindowView(const platform::ArtLibraries& libraries, const IColorScheme& colors,
                   const i18n::ITranslator& translator);
    /// The content is the client's own translated markup.
    void show(const std::string& titleKey, const std::string& contentKey, bool dismissed);
    void hide() { visible = false; }
    const std::optional<std::string>& contentKey() const { return _contentKey; }
    const std::shared_ptr<HelpWindow>& window() const { return _window; }

private:
    const i18n::ITranslator& _translator;
    std::shared_ptr<HelpWindow> _window;
    std::optional<std::string> _contentKey;
};

class HelpWindowMediator : public platform::Mediator {
public:
    static constexpr const char* SO_HELPWINDOW =
        "com.zizivazadadir.brellum.client.application.helpwindow.view.HelpWindowMediator.SO_HELPWINDOW";
    HelpWindowMediator(HelpWindowView& view, platform::ModuleDispatcher& modules)
        : _view(view)
        , _modules(modules) {}
    void onRegister() override;

private:
    void display(const HelpWindowEvent& event);
    void close();
    HelpWindowView& _view;
    platform::ModuleDispatcher& _modules;
};

/// Maps the panel as a singleton of `context` (it needs platform::ArtLibraries, IColorScheme and
/// i18n::ITranslator mapped there) and mediates it.
void installHelpWindow(platform::Context& context);

void registerHelpWindowClasses();

} // namespace brellum::client::shell::overlays
