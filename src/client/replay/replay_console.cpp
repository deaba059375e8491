/*
 * Builds the panel and links its buttons to the replay command through events on the bus. A click
 * makes raise put the input text into a request; the command's answer, DESCRIBE_RESULT, comes back
 * on the same bus and fills the result area. Clearing stays within the view and raises no request.
 */
#include "client/replay/replay_console.h"

namespace brellum::client::replay {

using platform::Event;

ReplayConsoleView::ReplayConsoleView(const platform::ArtLibraries& libraries) {
    graphics.beginFill(0x000000, 0.3);
    graphics.drawRect(MARGIN, MARGIN, WIDTH - 2 * MARGIN, HEIGHT - 2 * MARGIN);
    graphics.endFill();
    _input = area(2 * MARGIN, true);
    _result = area(3 * MARGIN + AREA_HEIGHT, false);
    // Below both areas: 4 * 5 + 2 * 270 + 4 = 564. The input area covers 10 to 280 and the result
    // area 285 to 555.
    const double buttonsY = 4 * MARGIN + 2 * AREA_HEIGHT + 4;
    int i = 0;
    // The order must match the indices in the view's accessors: injectLobbyButton returns
    // _buttons[0], clearButton _buttons[3].
    for (const char* label : {"Inject lobby", "Inject match", "Describe", "Clear"}) {
        auto button = std::dynamic_pointer_cast<toolkit::ui::Button>(libraries.create(BUTTON_SYMBOL));
        if (!button) throw platform::ArtError(std::string(BUTTON_SYMBOL) + " is not a Button");
        button->setComponentLabel(label);
        // x runs 10, 130, 250, 370.
        button->x = 2 * MARGIN + BUTTON_STEP * i++;
        button->y = buttonsY;
        addChild(button);
        _buttons.push_back(std::move(button));
    }
    visible = false;
}

// The ground is added before the field so that it lies beneath the text.
std::shared_ptr<platform::TextField> ReplayConsoleView::area(double y, bool editable) {
    auto ground = std::make_shared<platform::Shape>();
    ground->graphics.beginFill(0x000000, 0.6);
    ground->graphics.drawRect(2 * MARGIN, y, AREA_WIDTH, AREA_HEIGHT);
    ground->graphics.endFill();
    addChild(ground);
    auto field = std::make_shared<platform::TextField>();
    platform::TextFormat format;
    format.font = "consolas";
    format.size = 12;
    format.color = 0xFFFFFF;
    field->setDefaultTextFormat(format);
    field->setMultiline(true);
    field->setWordWrap(true);
    field->setSize(AREA_WIDTH, AREA_HEIGHT);
    field->x = 2 * MARGIN;
    field->y = y;
    field->setInput(editable);
    // The result area takes no typing, yet its text can be selected.
    field->selectable = true;
    addChild(field);
    return field;
}

void ReplayConsoleMediator::onRegister() {
    using platform::MouseEvent;
    eventMap += _view.injectLobbyButton().on(
        MouseEvent::CLICK, [this](Event&) { raise(ReplayConsoleRequests::INJECT_IN_LOBBY, true); });
    eventMap += _view.injectMatchButton().on(
        MouseEvent::CLICK, [this](Event&) { raise(ReplayConsoleRequests::INJECT_IN_MATCH, true); });
    eventMap += _view.describeButton().on(MouseEvent::CLICK,
                                          [this](Event&) { raise(ReplayConsoleRequests::DESCRIBE, false); });
    eventMap += _view.clearButton().on(MouseEvent::CLICK, [this](Event&) {
        _view.inputText().setText("");
        _view.resultText().setText("");
    });
    eventMap += _bus.on(ProcessCommand::DESCRIBE_RESULT,
                        [this](StringDataEvent& e) { _view.resultText().setText(e.data); });
}

// Injecting hides the panel before the request goes out; describing leaves it up, since the answer
// appears in it.
void ReplayConsoleMediator::raise(platform::EventType<StringDataEvent> type, bool hide) {
    if (hide) _view.visible = false;
    StringDataEvent request(type, _view.inputText().text());
    _bus.dispatchEvent(request);
}

} // namespace brellum::client::replay
