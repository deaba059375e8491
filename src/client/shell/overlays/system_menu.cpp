/*
 * Takes the menu's artwork from the overlay library, keeps its button's tooltip in the
 * translator's language, and turns a click into a request to all modules for the options panel.
 * The view holds only artwork and text; the mediator plays the sound and raises the event, so the
 * view needs no module dispatcher.
 */
#include "client/shell/overlays/system_menu.h"

#include "client/shell/overlays/overlay_events.h"

namespace brellum::client::shell::overlays {

using platform::Event;

SystemMenuView::SystemMenuView(const platform::ArtLibraries& libraries, const i18n::ITranslator& translator)
    : _translator(translator) {
    // The cast gives null for a symbol that is not a clip, and the button lookup below
    // dereferences the result, so the check has to come between them.
    _systemMenu = std::dynamic_pointer_cast<platform::MovieClip>(libraries.create("ui_overlays:SystemMenu"));
    if (!_systemMenu) throw platform::ArtError("ui_overlays:SystemMenu is not a clip");
    _optionsButton = toolkit::ui::DisplayListUtils::getArtworkInstance<toolkit::ui::BaseComponent>(
        *_systemMenu, "optionsButton");
    _systemMenu->x = 927;
    _systemMenu->y = -5;
    addChild(_systemMenu);
    // Set again at every hover, so that a change of language shows at the next one.
    _over = _systemMenu->on(
        platform::MouseEvent::MOUSE_OVER, [this](Event&) { setTexts(); }, 1);
    setTexts();
}

void SystemMenuView::setTexts() {
    _optionsButton->setTooltip(_translator.getText(DISPLAY_OPTIONS_TOOLTIP));
}

void SystemMenuMediator::onRegister() {
    BrellumMediator::onRegister();
    eventMap += _view.optionsButton()->on(platform::MouseEvent::CLICK, [this](Event&) {
        playSound(OPTIONS_DISPLAY_PANEL);
        ShowOptionsEvent request(true);
        modules().dispatchEvent(request);
    });
}

void installSystemMenu(platform::Context& context) {
    context.injector.mapSingleton<SystemMenuView>();
    context.mediatorMap->mapView<SystemMenuView, SystemMenuMediator>();
}

} // namespace brellum::client::shell::overlays
