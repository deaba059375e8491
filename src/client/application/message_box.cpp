/*
 * Shows a message box on request and sends on the player's answer. A MessageBoxEvent from the
 * modules reaches the mediator, which passes its text, labels and button events to the view and
 * shows or hides it. A click on either button hides the box and sends the event stored for that
 * button, if there is one.
 */
#include "client/application/message_box.h"

#include "audio/interface_sounds.h"
#include "platform/text_style.h"

namespace brellum::client::application {

void MessageBoxView::onConstruct() {
    toolkit::ui::MessageBox::onConstruct();
    visible = false;
}

void MessageBoxView::setColorScheme(const IColorScheme& scheme) {
    auto hex = [](std::uint32_t c) { return "#" + toolkit::Color3::fromRgbUInt(c).toRgbHexaString(); };
    setStyleSheet(platform::StyleSheet::parse(
        "a { color: " + hex(scheme.messageBoxLinkColor()) +
        "; } a:hover { color: " + hex(scheme.messageBoxLinkHoverColor()) + "; }"));
}

void MessageBoxView::update(bool show, const platform::Markup& text,
                            const std::optional<std::string>& firstLabel,
                            MessageBoxEvent::ButtonEvent firstEvent,
                            const std::optional<std::string>& secondLabel,
                            MessageBoxEvent::ButtonEvent secondEvent) {
    visible = show;
    internalUpdate(text, firstLabel, secondLabel);
    firstButtonEvent = std::move(firstEvent);
    secondButtonEvent = std::move(secondEvent);
}

void MessageBoxMediator::onRegister() {
    BrellumMediator::onRegister();
    eventMap += modules().on<MessageBoxEvent>(MessageBoxEvent::EVENT, [this](MessageBoxEvent& e) {
        _view.update(e.show, e.text, e.firstButtonText, e.firstButtonEvent, e.secondButtonText,
                     e.secondButtonEvent);
    });
    // The stored event is read at the click, not here, so the button answers for the latest
    // update.
    eventMap += _view.firstButton()->on(platform::MouseEvent::CLICK,
                                        [this](platform::Event&) { clicked(_view.firstButtonEvent); });
    eventMap += _view.secondButton()->on(platform::MouseEvent::CLICK,
                                         [this](platform::Event&) { clicked(_view.secondButtonEvent); });
}

void MessageBoxMediator::clicked(const MessageBoxEvent::ButtonEvent& event) {
    // Hidden before the dispatch: a handler that opens the box again would otherwise see it closed
    // after its update.
    _view.visible = false;
    playSound(audio::InterfaceSoundEvents::MESSAGEBOX_BUTTON_CLICKED);
    if (event) {
        // A copy is sent because a handler may update the box, which replaces the stored event
        // during its own dispatch.
        auto copy = event->clone();
        modules().dispatchEvent(*copy);
    }
}

} // namespace brellum::client::application
