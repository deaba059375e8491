/*
 * Drives the context menu through the offscreen stage, from the request event to the click on a
 * line. A request carries a position and a model; the view then shows one line per entry, and a
 * click closes the menu before the line's event goes out on the root or the module dispatcher.
 * Objects on the stage can also own a menu, which a right click opens in the same view with
 * callbacks in place of events. Both routes end in the same line objects, so the tests find and
 * click them alike.
 */
#include "client/shell/overlays/context_menu.h"

#include "overlay_fixture.h"

namespace brellum::client::shell::overlays {
namespace {

using platform::Event;

class ContextMenuTest : public OverlayTest {
protected:
    void SetUp() override {
        OverlayTest::SetUp();
        installContextMenu(context);
        // The injector hands out the view only after the install has mapped it, and it must be on
        // the stage before pointer events can reach its lines.
        view = context.injector.getShared<ContextMenuFrameView>();
        stage->addChild(view);
        // Each type is listened for on one channel only, and the recorded prefix names that
        // channel. An event raised on the wrong dispatcher is therefore simply not heard.
        listeners += context.moduleDispatcher->on("whisper",
                                                  [this](Event& e) { heard.push_back("modules " + e.type); });
        listeners += context.dispatcher.on("ignore", [this](Event& e) { heard.push_back("root " + e.type); });
    }
    std::shared_ptr<ContextMenuModel> nicknameMenu(const std::string& title) {
        auto menu = std::make_shared<ContextMenuModel>(title);
        // The third value sends the event to the modules; left out, as in the next line, it goes
        // to the root dispatcher.
        menu->addLine({"Whisper", std::make_shared<Event>("whisper"), true});
        menu->addLine({"Ignore", std::make_shared<Event>("ignore")});
        menu->addLine({"Look up <b>player</b>", std::make_shared<Event>("lookup")});
        return menu;
    }
    void open(int x, int y, const std::string& title) {
        DisplayContextMenuEvent request(x, y, nicknameMenu(title));
        context.dispatchToModules(request);
    }
    // Gives null when the child at that index is not a line, as a separator also takes a place
    // among the children. The index equals the line number only in menus without separators.
    std::shared_ptr<ContextMenuLine> line(int i) {
        return std::dynamic_pointer_cast<ContextMenuLine>(view->menu()->linesContainer()->getChildAt(i));
    }

    std::shared_ptr<ContextMenuFrameView> view;
    std::vector<std::string> heard;
    platform::Listeners listeners;
};

TEST_F(ContextMenuTest, OpensWhereAskedWithItsLinesAndABackdropThatFitsThem) {
    open(980, 560, "Brindille");
    ASSERT_TRUE(view->visible);
    EXPECT_EQ(view->menu()->x, 980); // not pulled back inside the stage
    ASSERT_EQ(view->menu()->linesContainer()->numChildren(), 3);
    // Line heights are read from the view, so the expected sizes follow the artwork: three lines
    // make the backdrop its base height plus three times one line.
    const double lines = line(0)->height() * 3;
    EXPECT_DOUBLE_EQ(view->menu()->background()->height(), ContextMenu::BASE_BACKGROUND_HEIGHT + lines);
    EXPECT_DOUBLE_EQ(line(2)->y, line(0)->height() * 2);
    open(420, 180, "Brindille");
    EXPECT_EQ(view->menu()->linesContainer()->numChildren(), 3); // replaced, not added
    shoot("context_menu");
}

TEST_F(ContextMenuTest, ALineClosesTheMenuThenRaisesItsEventOnItsChannel) {
    open(300, 200, "Brindille");
    // Added after the fixture's listener, so it runs second. It looks at the view while the event
    // is still being raised, which shows that closing came first.
    listeners += context.moduleDispatcher->on(
        "whisper", [this](Event&) { heard.push_back(view->visible ? "still open" : "closed"); });
    clickOn(*line(0));
    EXPECT_EQ(heard, (std::vector<std::string>{"modules whisper", "closed"}));
    open(300, 200, "Brindille");
    clickOn(*line(1));
    EXPECT_EQ(heard.back(), "root ignore");
}

TEST_F(ContextMenuTest, ADisabledLineIsDrawnInactiveAndTakesNoClick) {
    auto menu = nicknameMenu("Brindille");
    // The fourth value disables the line. It carries the "whisper" event, which the fixture does
    // hear, so an empty record means that the click was refused and not that nobody listened.
    menu->addLine({"Ranking", std::make_shared<Event>("whisper"), true, false});
    DisplayContextMenuEvent request(300, 200, menu);
    context.dispatchToModules(request);
    ASSERT_EQ(view->menu()->linesContainer()->numChildren(), 4);
    EXPECT_TRUE(line(0)->compEnabled());
    EXPECT_FALSE(line(3)->compEnabled());
    EXPECT_EQ(line(3)->currentLabel(), "Inactive");
    clickOn(*line(3));
    EXPECT_TRUE(heard.empty());
    // A click on a disabled line doesn't count as a click elsewhere: the menu stays open.
    EXPECT_TRUE(view->visible);
    open(300, 200, "Brindille"); // the next menu's lines are all live again
    EXPECT_TRUE(line(2)->compEnabled());
}

TEST_F(ContextMenuTest, AClickElsewhereOnlyCloses) {
    open(300, 200, "Brindille");
    click(900, 500);
    EXPECT_FALSE(view->visible);
    EXPECT_TRUE(heard.empty());
}

// Markup in a title must show as typed, since nicknames end up there. Were it parsed, the tags
// would vanish from the field's text.
TEST_F(ContextMenuTest, LabelsArePlainText) {
    open(300, 200, "<i>Brindille</i>");
    EXPECT_EQ(view->menu()->linesContainer()->numChildren(), 3);
    auto title = std::dynamic_pointer_cast<platform::TextField>(view->menu()->getChildByName("titleField"));
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text(), "<i>Brindille</i>");
}

TEST_F(ContextMenuTest, ARightClickOpensAnObjectsOwnMenuWithItsRulesAndRunsTheChosenItem) {
    std::vector<std::string> ran;
    // Makes an item whose callback records its caption. The caption is copied into the callback,
    // as the parameter is gone by the time it runs, while the record is held by reference and must
    // outlive the items.
    auto item = [&ran](const std::string& caption, bool separatorBefore, bool enabled) {
        return std::make_shared<platform::ContextMenuItem>(platform::ContextMenuItem{
            caption, separatorBefore, enabled, [&ran, caption] { ran.push_back(caption); }});
    };
    auto owner = std::make_shared<platform::Sprite>();
    owner->contextMenu = std::make_shared<platform::ContextMenu>();
    owner->contextMenu->customItems = {item("Clear", true, true), item("Off", true, false),
                                       item("On", false, true)};
    auto inside = std::make_shared<platform::Sprite>(); // the click lands on a child without a menu
    inside->graphics.beginFill(0x335577);
    inside->graphics.drawRect(0, 0, 300, 200);
    owner->addChild(inside);
    // Goes in at the bottom, so the menu view stays above it and receives the clicks on its lines.
    stage->addChildAt(owner, 0);

    // The point lies inside the 300 by 200 child, which has no menu, so the one that opens has to
    // be found on its parent.
    stage->contextClick({120, 80});
    ASSERT_TRUE(view->visible);
    EXPECT_EQ(view->menu()->x, 120);
    EXPECT_EQ(view->menu()->y, 80);
    std::vector<std::shared_ptr<ContextMenuLine>> lines;
    auto& container = *view->menu()->linesContainer();
    // Collects the lines by type because a separator sits among them and shifts the indexes, which
    // is why the line helper isn't used here.
    for (int i = 0; i < container.numChildren(); ++i)
        if (auto l = std::dynamic_pointer_cast<ContextMenuLine>(container.getChildAt(i))) lines.push_back(l);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(container.numChildren(), 4) << "one rule: none above the first line";
    const double h = lines[0]->height();
    // The second line is pushed down by the rule above it. The third asks for no rule and only
    // inherits that shift: two lines plus one separator.
    EXPECT_DOUBLE_EQ(lines[1]->y, h + ContextMenu::SEPARATOR_HEIGHT);
    EXPECT_DOUBLE_EQ(lines[2]->y, 2 * h + ContextMenu::SEPARATOR_HEIGHT);
    EXPECT_DOUBLE_EQ(view->menu()->background()->height(),
                     ContextMenu::BASE_BACKGROUND_HEIGHT + 3 * h + ContextMenu::SEPARATOR_HEIGHT);
    EXPECT_FALSE(lines[1]->compEnabled());
    shoot("context_menu_rules");

    // The disabled item leaves the menu open, and the next click relies on that.
    clickOn(*lines[1]);
    EXPECT_TRUE(ran.empty());
    clickOn(*lines[2]);
    EXPECT_EQ(ran, std::vector<std::string>{"On"});
    EXPECT_FALSE(view->visible);
    EXPECT_TRUE(heard.empty()) << "nothing else hears the choice";

    // A right click where no object has a menu opens nothing, and the menu closed by the last
    // choice stays hidden.
    stage->contextClick({700, 500}); // nothing there has a menu
    EXPECT_FALSE(view->visible);
}

} // namespace
} // namespace brellum::client::shell::overlays
