/*
 * Catches three kinds of request on the view and sends a copy of each to the module dispatcher.
 * playSound and navigateTo build such requests themselves and use the same forward.
 */
#include "client/shell/brellum_mediator.h"

#include "audio/interface_sounds.h"
#include "toolkit/ui/artwork.h"

namespace brellum::client::shell {

// An override must call this one, as MessageBoxMediator does, or requests bubbling to its view are
// not forwarded.
void BrellumMediator::onRegister() {
    auto forwarding = [this](platform::Event& e) { forward(e); };
    eventMap += _view.on(audio::InterfaceSoundEvent::PLAY_SOUND, forwarding);
    eventMap += _view.on(NavigateToUrlEvent::EVENT, forwarding);
    eventMap += _view.on(toolkit::ui::ShowTooltipEvent::EVENT, forwarding);
}

void BrellumMediator::forward(platform::Event& event) {
    event.stopPropagation();
    // A clone: the original is still travelling up the view's tree.
    auto copy = event.clone();
    _modules.dispatchEvent(*copy);
}

void BrellumMediator::playSound(const std::string& key) {
    audio::InterfaceSoundEvent request(key);
    forward(request);
}

void BrellumMediator::navigateTo(const std::string& url) {
    NavigateToUrlEvent request(url, false);
    forward(request);
}

} // namespace brellum::client::shell
