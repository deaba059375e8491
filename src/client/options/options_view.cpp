/*
 * Shows the options panel and turns its clicks into events. The view fills the artwork's controls
 * from the configuration each time it is shown and reads them back as one descriptor; the mediator
 * sends that descriptor off when the panel closes. Showing and hiding take a detour: a request
 * event changes the model, and the model's change event makes the mediator show or hide the view.
 * The panel's art class has to be registered before the view is constructed.
 */
#include "client/options/options_view.h"

#include "audio/interface_sounds.h"
#include "client/i18n/lang_constants.h"
#include "client/options/options.h"
#include "client/options/options_layout.h"
#include "client/shell/screens.h"
#include "platform/app.h"
#include "platform/display_stage.h"
#include "platform/mediators.h"

#include <stdexcept>

namespace brellum::client::options {

namespace L = i18n::LangConstants;
using audio::InterfaceSoundEvents;
using platform::Event;
using platform::MouseEvent;
using toolkit::ui::Button;
using toolkit::ui::CheckBox;

// The dotted names lead into nested containers. Their first parts, such as "soundContainer", are
// the same containers that the layout later moves and hides by section name.
void OptionsPanel::initArtworkInstances() {
    ArtworkInstanceContainer::initArtworkInstances();
    using platform::TextField;
    titleField = getArtworkInstance<TextField>("titleFieldInstance");
    closeButton = getArtworkInstance<Button>("closeButtonInstance");
    disconnectButton = getArtworkInstance<Button>("buttonsContainer.disconnectButtonInstance");
    versionInfosField = getArtworkInstance<TextField>("buttonsContainer.versionInfosFieldInstance");
    soundCheckbox = getArtworkInstance<CheckBox>("soundContainer.soundCheckboxInstance");
    soundMasterVolume = getArtworkInstance<toolkit::ui::Slider>("soundContainer.soundMasterVolumeInstance");
    serverTitleField = getArtworkInstance<TextField>("serverContainer.serverTitleFieldInstance");
    serverHostField = getArtworkInstance<TextField>("serverContainer.serverHostFieldInstance");
    serverPortField = getArtworkInstance<TextField>("serverContainer.serverPortFieldInstance");
    statsCheckbox = getArtworkInstance<CheckBox>("statsContainer.statsCheckboxInstance");
    chronoCheckbox = getArtworkInstance<CheckBox>("chronoContainer.chronoCheckboxInstance");
    scene3dCheckbox = getArtworkInstance<CheckBox>("scene3dContainer.scene3dCheckboxInstance");
    shortcutsTitleField = getArtworkInstance<TextField>("shortcutsContainer.shortcutsTitleFieldInstance");
    shortcutsExplanationField =
        getArtworkInstance<TextField>("shortcutsContainer.shortcutsExplanationFieldInstance");
}

OptionsView::OptionsView(const i18n::ITranslator& translator, const config::IBrellumConfig& config,
                         const shell::IColorScheme& colors, const platform::ArtLibraries& libraries)
    : _config(config) {
    _panel = std::dynamic_pointer_cast<OptionsPanel>(libraries.create(SYMBOL));
    // The cast gives null when the library made the symbol as some other class, for instance
    // because the panel's class was not registered beforehand.
    if (!_panel) throw platform::ArtError(std::string(SYMBOL) + " is not made as an OptionsPanel");
    addChild(_panel);
    auto& p = *_panel;
    const auto box = toolkit::Color3::fromRgbUInt(colors.checkboxBoxColor());
    const auto tick = toolkit::Color3::fromRgbUInt(colors.checkboxTickColor());
    for (auto* check :
         {p.soundCheckbox.get(), p.statsCheckbox.get(), p.chronoCheckbox.get(), p.scene3dCheckbox.get()}) {
        check->setBoxColor(box);
        check->setTickColor(tick);
        // The view plays nothing itself; it raises a sound request. The subscriptions are kept in
        // a member because the callback captures this view.
        _listeners += check->on(MouseEvent::CLICK, [this](Event&) {
            audio::InterfaceSoundEvent request(InterfaceSoundEvents::LOGIN_CHECKBOX_CLICKED);
            dispatchEvent(request);
        });
    }
    p.soundMasterVolume->setThumbColor(colors.checkboxBoxColor());
    p.titleField->setText(translator.getText(L::OPTIONS_TITLE));
    p.soundCheckbox->setComponentLabel(translator.getText(L::OPTIONS_SOUND_MASTER_VOLUME_ENABLED));
    p.serverTitleField->setText(translator.getText(L::OPTIONS_SERVER));
    p.statsCheckbox->setComponentLabel(translator.getText(L::OPTIONS_SHOW_STATS));
    p.chronoCheckbox->setComponentLabel(translator.getText(L::OPTIONS_CHRONO_ENABLED));
    p.scene3dCheckbox->setComponentLabel(translator.getText(L::OPTIONS_SCENE3D_ENABLED));
    p.closeButton->setTooltip(translator.getText(L::CLOSE));
    p.disconnectButton->setComponentLabel(translator.getText(L::LOGOUT));
    p.shortcutsTitleField->setText(translator.getText(L::OPTIONS_SHORTCUTS_TITLE));
    auto& explanation = *p.shortcutsExplanationField;
    explanation.setWordWrap(true);
    explanation.setMultiline(true);
    // With word wrap on, the field grows in height to fit the translated text, and the layout
    // measures its container's height afterwards.
    explanation.setAutoSize(platform::AutoSize::LEFT);
    explanation.setHtmlText(platform::Markup::trusted(translator.getText(L::OPTIONS_SHORTCUTS_EXPLANATION)));
    std::string version = "v" + config.version + " / " + platform::systemInfo().runtime;
#ifndef NDEBUG
    version += " (debug)";
#endif
    p.versionInfosField->setText(version);
    x = 1024 - 400 - 24;
    y = 60;
    visible = false;
}

// Works on copies of the positions and writes them back at the end. The column starts at a marker
// that is not moved, so repeated calls do not drift.
void OptionsView::layout() {
    auto& p = *_panel;
    std::map<std::string, std::pair<std::shared_ptr<platform::DisplayObject>, OptionsBox>> boxes;
    auto boxOf = [](platform::DisplayObject& object) {
        // The height is measured in the parent's coordinates, the same space as `y`, so that the
        // two can be added.
        return OptionsBox{object.y, object.getBounds(object.parent()).height, object.visible};
    };
    auto containerFor = [&](const std::string& name) -> OptionsBox* {
        auto child = p.getChildByName(name);
        if (!child) return nullptr;
        // Asking twice for a name returns the same box, since emplace keeps an existing entry. The
        // returned pointers stay valid while more boxes are added, because map entries do not
        // move.
        auto [it, _] = boxes.emplace(name, std::make_pair(child, boxOf(*child)));
        return &it->second.second;
    };
    auto buttonsObject = p.getChildByName("buttonsContainer");
    auto reference = p.getChildByName("optionsYReference");
    auto background = p.getChildByName("optionsMainBackground");
    if (!buttonsObject || !reference || !background)
        throw std::logic_error("OptionsUI lacks its layout markers");
    OptionsBox buttons = boxOf(*buttonsObject);
    // Only `y` matters as input here; the layout computes the height, so it starts at 0.
    OptionsBox back{background->y, 0, true};
    layoutOptionsSections(_config.optionsVisibility, containerFor, reference->y, buttons, back);
    // Reached only when the layout succeeded: a configured section without a container throws
    // before any object on the display has changed.
    for (auto& [name, entry] : boxes) {
        entry.first->visible = entry.second.visible;
        entry.first->y = entry.second.y;
    }
    buttonsObject->y = buttons.y;
    background->setHeight(back.height);
}

// Every control is reloaded from the configuration before the panel becomes visible, so edits that
// were never stored do not reappear.
void OptionsView::show() {
    layout();
    auto& p = *_panel;
    p.soundCheckbox->setSelected(_config.soundEnabled);
    p.soundMasterVolume->setValue(_config.soundMasterVolume);
    p.serverHostField->setText(_config.serverHost);
    p.serverPortField->setText(std::to_string(_config.serverPort));
    p.statsCheckbox->setSelected(_config.showStats);
    p.chronoCheckbox->setSelected(_config.chronoEnabled);
    p.scene3dCheckbox->setSelected(_config.activate3DScene);
    visible = true;
}

OptionsDescriptor OptionsView::descriptor() const {
    const auto& p = *_panel;
    // These values are matched to OptionsDescriptor by position. Three of the switches stand side
    // by side as bools, so a changed order would still compile and mix up the settings. An empty
    // port field reads as 0.
    return {p.soundCheckbox->selected(),
            p.soundMasterVolume->value(),
            p.chronoCheckbox->selected(),
            p.scene3dCheckbox->selected(),
            p.statsCheckbox->selected(),
            p.serverHostField->text(),
            readPortText(p.serverPortField->text())};
}

void OptionsMediator::onRegister() {
    BrellumMediator::onRegister();
    eventMap +=
        _context.on<OptionsPropertyChanged>(OptionsPropertyChanged::EVENT, [this](OptionsPropertyChanged& e) {
            if (e.property != OptionsProperties::DISPLAY)
                throw std::logic_error("Unknown OptionsProperty " + std::to_string(e.property));
            if (e.model.display())
                _view.show();
            else
                _view.hide();
            // Played on hiding as well as on showing, so the close button is followed by this
            // second sound once the model changes.
            playSound(InterfaceSoundEvents::OPTIONS_CHECKBOX_CHANGED);
        });
    // The values are read first and stored before the panel is asked to hide. The view is not
    // hidden directly, which keeps the model's state and the screen in step. Listeners take this
    // function by copy, as the local one ends with this method.
    auto closePanel = [this] {
        const auto values = _view.descriptor();
        playSound(InterfaceSoundEvents::OPTIONS_CLOSE_BUTTON_CLICKED);
        SetOptionsEvent set(values);
        modules().dispatchEvent(set);
        ShowOptionsEvent close(false);
        modules().dispatchEvent(close);
    };
    eventMap += _view.panel()->closeButton->on(MouseEvent::CLICK, [closePanel](Event&) { closePanel(); });
    // Escape closes the open panel as its button does, wherever the keyboard focus is.
    if (auto* stage = _view.stage())
        eventMap += stage->on<platform::KeyboardEvent>(
            platform::KeyboardEvent::KEY_DOWN, [this, closePanel](platform::KeyboardEvent& e) {
                // The listener sits on the stage and hears Escape while the panel is hidden too;
                // without the visibility test it would then store the hidden panel's old field
                // values over the configuration.
                if (e.keyCode == platform::Key::ESCAPE && _view.visible) closePanel();
            });
    // Logging out raises no SetOptionsEvent, so edits made since the panel opened are not stored.
    // The panel is closed first, ahead of any question about surrendering that the logout may
    // raise.
    eventMap += _view.panel()->disconnectButton->on(MouseEvent::CLICK, [this](Event&) {
        playSound(InterfaceSoundEvents::OPTIONS_CLOSE_BUTTON_CLICKED);
        ShowOptionsEvent close(false);
        modules().dispatchEvent(close);
        Event logout(OptionsEvents::LOGOUT_CLICKED);
        modules().dispatchEvent(logout);
    });
}

void installOptionsPanel(platform::Context& context) {
    context.injector.mapSingleton<OptionsView>();
    context.mediatorMap->mapView<OptionsView, OptionsMediator>();
}

// The model, the commands, the view and its mediator are all mapped before the view is added to
// its layer, so that they can be found when it is created and shown.
void installOptions(platform::Context& root) {
    root.install<OptionsContextPart>();
    installOptionsPanel(root);
    root.injector.get<shell::HoverLayers>().addSingleton<OptionsView>(shell::HoverLayers::Slot::OPTIONS);
}

void registerOptionsClasses() {
    // The factory must produce an OptionsPanel, since the view's constructor casts to that type.
    platform::registerArtClass("OptionsPanel", [] { return std::make_shared<OptionsPanel>(); });
}

} // namespace brellum::client::options
