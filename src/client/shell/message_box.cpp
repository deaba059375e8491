/*
 * Shows, hides and answers the message box. A MessageBoxEvent from the modules goes through
 * update, which stores the button events in the view, and then the mediator takes or gives back
 * the keyboard focus. A click, or Enter turned into a click by keyDown, ends in clicked, which
 * closes the box and raises the stored event. _screenFocus remembers, by weak pointer, the object
 * outside the box that should get the focus back.
 */
#include "client/shell/message_box.h"

#include "audio/interface_sounds.h"
#include "platform/display_stage.h"
#include "platform/text_style.h"

namespace brellum::client::shell {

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
    // Each update replaces both events; MessageBoxEvent::hide() carries none, so it clears them.
    firstButtonEvent = std::move(firstEvent);
    secondButtonEvent = std::move(secondEvent);
}

void MessageBoxMediator::onRegister() {
    BrellumMediator::onRegister();
    eventMap += modules().on(MessageBoxEvent::EVENT, [this](MessageBoxEvent& e) {
        _view.update(e.show, e.text, e.firstButtonText, e.firstButtonEvent, e.secondButtonText,
                     e.secondButtonEvent);
        if (e.show)
            holdFocus();
        else
            releaseFocus();
    });
    eventMap += _view.firstButton()->on(platform::MouseEvent::CLICK,
                                        [this](platform::Event&) { clicked(_view.firstButtonEvent); });
    eventMap += _view.secondButton()->on(platform::MouseEvent::CLICK,
                                         [this](platform::Event&) { clicked(_view.secondButtonEvent); });
    _view.tabEnabled = true; // a press on the box keeps the focus in it
    eventMap +=
        _view.on(platform::KeyboardEvent::KEY_DOWN, [this](platform::KeyboardEvent& e) { keyDown(e); });
    // A screen built under the box focuses its first field: the box keeps the keys, and the field
    // has the focus once the box is gone.
    if (auto* stage = _view.stage())
        eventMap += stage->on(platform::FocusEvent::FOCUS_IN, [this](platform::FocusEvent& e) {
            // Only a display object outside a visible box counts. It becomes the one to get the
            // focus back, and the box takes the focus again.
            auto* focused = dynamic_cast<platform::DisplayObject*>(e.target);
            if (!_view.visible || !focused || _view.contains(*focused)) return;
            _screenFocus = focused->shared_from_this();
            holdFocus();
        });
}

void MessageBoxMediator::holdFocus() {
    auto* stage = _view.stage();
    if (!stage) return;
    // When the focus is already inside the box, as when a second message replaces the first, the
    // remembered object is kept.
    if (auto current = stage->focus(); current && !_view.contains(*current)) _screenFocus = current;
    stage->setFocus(_view.shared_from_this());
}

void MessageBoxMediator::releaseFocus() {
    // Read before the reset; the lock gives null if the object is gone.
    auto back = _screenFocus.lock();
    _screenFocus.reset();
    auto* stage = _view.stage();
    if (!stage) return;
    if (auto focus = stage->focus(); focus && !_view.contains(*focus)) return; // moved on meanwhile
    // An object that has left this stage is not focused; the focus is cleared instead.
    stage->setFocus(back && back->stage() == stage ? back : nullptr);
}

void MessageBoxMediator::keyDown(platform::KeyboardEvent& e) {
    if (!_view.visible) return;
    // The switch to full screen is the application's, whatever shows.
    if (e.ctrlKey && e.keyCode == 'P') return;
    e.stopPropagation();
    if (e.keyCode == platform::Key::TAB) e.preventDefault(); // the focus stays in the box
    if (e.keyCode != platform::Key::ENTER) return;
    // The default button: the first one shown. A waiting box has none.
    for (auto* button : {_view.firstButton().get(), _view.secondButton().get()})
        if (button && button->visible) {
            // This click runs the button's own CLICK listener, so Enter and the mouse both end in
            // clicked.
            platform::MouseEvent click(platform::MouseEvent::CLICK);
            button->dispatchEvent(click);
            return;
        }
}

void MessageBoxMediator::clicked(const MessageBoxEvent::ButtonEvent& event) {
    // Hidden before the event is raised: a listener may answer with a new message, which hiding
    // afterwards would close.
    _view.visible = false;
    releaseFocus();
    playSound(audio::InterfaceSoundEvents::MESSAGEBOX_BUTTON_CLICKED);
    // A button without an event just closes the box. The stored event is const, so a clone is
    // dispatched.
    if (event) {
        auto copy = event->clone();
        modules().dispatchEvent(*copy);
    }
}

} // namespace brellum::client::shell
