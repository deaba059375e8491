#pragma once
// The client's one message box, driven by one module event: information with one or two buttons,
// waiting without a button, or hide. A click hides the box, plays the button sound and raises the
// button's event to all modules. The box shows texts its callers translated; a value that came
// from a player or a server enters the text escaped (platform::MarkupValue).

#include "client/shell/brellum_mediator.h"
#include "client/shell/color_scheme.h"
#include "platform/text_markup.h"
#include "toolkit/ui/widgets.h"

#include <memory>
#include <optional>

namespace brellum::client::shell {

struct MessageBoxEvent : platform::Event {
    static constexpr const char* EVENT =
        "com.zizivazadadir.brellum.client.application.messagebox.event.MessageBoxEvent.EVENT";
    using ButtonEvent = std::shared_ptr<const platform::Event>;

    MessageBoxEvent(bool show, platform::Markup text,
                    std::optional<std::string> firstButtonText = std::nullopt,
                    ButtonEvent firstButtonEvent = nullptr,
                    std::optional<std::string> secondButtonText = std::nullopt,
                    ButtonEvent secondButtonEvent = nullptr)
        : Event(EVENT)
        , show(show)
        , text(std::move(text))
        , firstButtonText(std::move(firstButtonText))
        , firstButtonEvent(std::move(firstButtonEvent))
        , secondButtonText(std::move(secondButtonText))
        , secondButtonEvent(std::move(secondButtonEvent)) {}
    std::unique_ptr<Event> clone() const override { return std::make_unique<MessageBoxEvent>(*this); }

    static MessageBoxEvent hide() { return MessageBoxEvent(false, {}); }
    static MessageBoxEvent waiting(platform::Markup text) { return MessageBoxEvent(true, std::move(text)); }
    static MessageBoxEvent infos(platform::Markup text, std::optional<std::string> firstButtonText,
                                 ButtonEvent firstButtonEvent = nullptr,
                                 std::optional<std::string> secondButtonText = std::nullopt,
                                 ButtonEvent secondButtonEvent = nullptr) {
        return MessageBoxEvent(true, std::move(text), std::move(firstButtonText), std::move(firstButtonEvent),
                               std::move(secondButtonText), std::move(secondButtonEvent));
    }

    const bool show;
    const platform::Markup text;
    const std::optional<std::string> firstButtonText;
    const ButtonEvent firstButtonEvent;
    const std::optional<std::string> secondButtonText;
    const ButtonEvent secondButtonEvent;
};

/// The symbol "ui_overlays:MessageBoxUI" made as this class.
class MessageBoxView : public toolkit::ui::MessageBox {
public:
    static constexpr const char* SYMBOL = "ui_overlays:MessageBoxUI";
    static constexpr const char* CLASS = "MessageBoxView";

    void setColorScheme(const IColorScheme& scheme);
    void update(bool show, const platform::Markup& text, const std::optional<std::string>& firstButtonText,
                MessageBoxEvent::ButtonEvent firstButtonEvent,
                const std::optional<std::string>& secondButtonText,
                MessageBoxEvent::ButtonEvent secondButtonEvent);

    MessageBoxEvent::ButtonEvent firstButtonEvent, secondButtonEvent;

protected:
    void onConstruct() override;
};

class MessageBoxMediator : public BrellumMediator {
public:
    MessageBoxMediator(MessageBoxView& view, platform::ModuleDispatcher& modules)
        : BrellumMediator(view, modules)
        , _view(view) {}
    void onRegister() override;

private:
    void clicked(const MessageBoxEvent::ButtonEvent& event);
    // While the box shows it holds the keyboard, so that no key reaches the screen behind; the
    // focus it took goes back when it hides.
    void holdFocus();
    void releaseFocus();
    void keyDown(platform::KeyboardEvent& event);
    MessageBoxView& _view;
    std::weak_ptr<platform::DisplayObject> _screenFocus;
};

} // namespace brellum::client::shell
