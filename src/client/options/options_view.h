#pragma once
// The options panel over every screen: its skin (art symbol ui_options:OptionsUI), the view that
// lays out the configured sections and shows the configuration's values, and its mediator, which
// hands the values to the options commands when the panel closes and raises the logout.

#include "client/config/brellum_config.h"
#include "client/i18n/translator.h"
#include "client/options/options.h"
#include "client/shell/brellum_mediator.h"
#include "client/shell/color_scheme.h"
#include "platform/art.h"
#include "toolkit/ui/widgets.h"

namespace brellum::client::options {

class OptionsPanel : public toolkit::ui::ArtworkInstanceContainer {
public:
    std::shared_ptr<platform::TextField> titleField, versionInfosField, serverTitleField, serverHostField,
        serverPortField, shortcutsTitleField, shortcutsExplanationField;
    std::shared_ptr<toolkit::ui::Button> closeButton, disconnectButton;
    std::shared_ptr<toolkit::ui::CheckBox> soundCheckbox, statsCheckbox, chronoCheckbox, scene3dCheckbox;
    std::shared_ptr<toolkit::ui::Slider> soundMasterVolume;

protected:
    void initArtworkInstances() override;
};

class OptionsView : public platform::Sprite {
public:
    static constexpr const char* SYMBOL = "ui_options:OptionsUI";
    /// Built once, hidden, with its texts in the language of the start.
    OptionsView(const i18n::ITranslator& translator, const config::IBrellumConfig& config,
                const shell::IColorScheme& colors, const platform::ArtLibraries& libraries);
    /// Lays the sections out, sets every control from the configuration and shows the panel.
    void show();
    void hide() { visible = false; }
    /// The controls' values; the port text read as options::readPortText does.
    OptionsDescriptor descriptor() const;
    const std::shared_ptr<OptionsPanel>& panel() const { return _panel; }

private:
    void layout();
    const config::IBrellumConfig& _config;
    std::shared_ptr<OptionsPanel> _panel;
    platform::Listeners _listeners;
};

class OptionsMediator : public shell::BrellumMediator {
public:
    OptionsMediator(OptionsView& view, platform::ModuleDispatcher& modules,
                    platform::ContextDispatcher& context)
        : BrellumMediator(view, modules)
        , _view(view)
        , _context(context) {}
    void onRegister() override;

private:
    OptionsView& _view;
    platform::ContextDispatcher& _context;
};

/// Maps the panel as a root singleton with its mediator; the shell shows it in its options layer.
void installOptionsPanel(platform::Context& context);
/// The player's options for the run and their panel among the hover layers.
void installOptions(platform::Context& root);
void registerOptionsClasses();

} // namespace brellum::client::options
