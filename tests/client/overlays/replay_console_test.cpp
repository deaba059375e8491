// The replay console's buttons, pressed by pointer: what each raises and when the console hides.

#include "client/replay/replay_console.h"

#include "overlay_fixture.h"

namespace brellum::client::replay {
namespace {

// Puts the console and its mediator on the stage and records what the buttons raise as
// "NAME:data", in order.
class ReplayConsoleTest : public shell::overlays::OverlayTest {
protected:
    void SetUp() override {
        OverlayTest::SetUp();
        // Mapped before the view joins the stage, so that the mediator is there to serve it.
        context.mediatorMap->mapView<ReplayConsoleView, ReplayConsoleMediator>();
        view = std::make_shared<ReplayConsoleView>(test::uiLibraries());
        stage->addChild(view);
        view->visible = true;
        for (const char* type : {ReplayConsoleRequests::INJECT_IN_LOBBY,
                                 ReplayConsoleRequests::INJECT_IN_MATCH, ReplayConsoleRequests::DESCRIBE})
            listeners += context.dispatcher.on<StringDataEvent>(type, [this](StringDataEvent& e) {
                // Keeps the part after the type's last dot, then the text that was in the input
                // field when the button was pressed.
                raised.push_back(e.type.substr(e.type.rfind('.') + 1) + ":" + e.data);
            });
    }
    std::shared_ptr<ReplayConsoleView> view;
    std::vector<std::string> raised;
    platform::Listeners listeners;
};

TEST_F(ReplayConsoleTest, DescribeKeepsTheConsoleAndInjectingHidesIt) {
    view->inputText().setText("0801");
    clickOn(view->describeButton());
    EXPECT_TRUE(view->visible);
    // Plays the part of the describe command by dispatching its result, which the mediator must
    // copy into the result field.
    StringDataEvent result(ProcessCommand::DESCRIBE_RESULT, "BrellumMessage(\n)");
    context.dispatcher.dispatchEvent(result);
    EXPECT_EQ(view->resultText().text(), "BrellumMessage(\n)");
    clickOn(view->injectMatchButton());
    EXPECT_FALSE(view->visible);
    // Injecting has hidden the console, so it is shown again before the next click. The input text
    // survives the hiding: the lobby button still sends "0801".
    view->visible = true;
    clickOn(view->injectLobbyButton());
    EXPECT_EQ(raised,
              (std::vector<std::string>{"DESCRIBE:0801", "INJECT_IN_MATCH:0801", "INJECT_IN_LOBBY:0801"}));
    view->visible = true;
    // Clearing empties the input and the result together.
    clickOn(view->clearButton());
    EXPECT_EQ(view->inputText().text(), "");
    EXPECT_EQ(view->resultText().text(), "");
}

} // namespace
} // namespace brellum::client::replay
