#pragma once
// The replay console's face: a translucent panel over the whole stage with an input area for
// captured envelopes in hexadecimal, a result area, and the buttons that inject them into the lobby
// or the match pipeline, describe them, or clear both areas. Shown only in debug mode (F7).

#include "client/replay/process_command.h"
#include "platform/art.h"
#include "platform/mediators.h"
#include "platform/text_field.h"
#include "toolkit/ui/widgets.h"

namespace brellum::client::replay {

class ReplayConsoleView : public platform::Sprite {
public:
    static constexpr const char* BUTTON_SYMBOL = "ui_kit:ButtonConsole";
    static constexpr double WIDTH = 1024, HEIGHT = 600, MARGIN = 5, AREA_WIDTH = 1004, AREA_HEIGHT = 270,
                            BUTTON_STEP = 120;

    explicit ReplayConsoleView(const platform::ArtLibraries& libraries);

    platform::TextField& inputText() const { return *_input; }
    platform::TextField& resultText() const { return *_result; }
    toolkit::ui::Button& injectLobbyButton() const { return *_buttons[0]; }
    toolkit::ui::Button& injectMatchButton() const { return *_buttons[1]; }
    toolkit::ui::Button& describeButton() const { return *_buttons[2]; }
    toolkit::ui::Button& clearButton() const { return *_buttons[3]; }

private:
    std::shared_ptr<platform::TextField> area(double y, bool editable);
    std::shared_ptr<platform::TextField> _input, _result;
    std::vector<std::shared_ptr<toolkit::ui::Button>> _buttons;
};

class ReplayConsoleMediator : public platform::Mediator {
public:
    ReplayConsoleMediator(ReplayConsoleView& view, platform::ContextDispatcher& bus)
        : _view(view)
        , _bus(bus) {}
    void onRegister() override;

private:
    void raise(platform::EventType<StringDataEvent> type, bool hide);
    ReplayConsoleView& _view;
    platform::ContextDispatcher& _bus;
};

} // namespace brellum::client::replay
