#pragma once
// The system menu at the top right of every screen: one button that opens the options panel.

#include "client/i18n/translator.h"
#include "client/shell/brellum_mediator.h"
#include "platform/art.h"
#include "platform/context.h"
#include "toolkit/ui/artwork.h"

namespace brellum::client::shell::overlays {

class SystemMenuView : public platform::Sprite {
public:
    static constexpr const char* DISPLAY_OPTIONS_TOOLTIP = "display_options_tooltip";
    SystemMenuView(const platform::ArtLibraries& libraries, const i18n::ITranslator& translator);
    const std::shared_ptr<platform::MovieClip>& systemMenu() const { return _systemMenu; }
    const std::shared_ptr<toolkit::ui::BaseComponent>& optionsButton() const { return _optionsButton; }

private:
    void setTexts();
    const i18n::ITranslator& _translator;
    std::shared_ptr<platform::MovieClip> _systemMenu;
    std::shared_ptr<toolkit::ui::BaseComponent> _optionsButton;
    platform::Listener _over;
};

class SystemMenuMediator : public BrellumMediator {
public:
    static constexpr const char* OPTIONS_DISPLAY_PANEL = "options_display_panel";
    SystemMenuMediator(SystemMenuView& view, platform::ModuleDispatcher& modules)
        : BrellumMediator(view, modules)
        , _view(view) {}
    void onRegister() override;

private:
    SystemMenuView& _view;
};

/// Maps the menu as a singleton of `context` (it needs platform::ArtLibraries and
/// i18n::ITranslator mapped there) and mediates it.
void installSystemMenu(platform::Context& context);

} // namespace brellum::client::shell::overlays
