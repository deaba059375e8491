#include "toolkit/ui/item_selector.h"

#include "ui_fixture.h"

namespace brellum::toolkit::ui {
namespace {

using platform::DisplayObject;
using platform::Sprite;

std::shared_ptr<Sprite> box(double w, double h) {
    auto s = std::make_shared<Sprite>();
    s->graphics.beginFill(0x808080);
    s->graphics.drawRect(0, 0, w, h);
    return s;
}

TEST(Layouts, VerticalColumnAddsTheGapBetweenItems) {
    auto container = std::make_shared<Sprite>();
    VerticalLayout layout;
    layout.setProperties(5).setItemsContainer(container);
    layout.setContainedItems({box(30, 20), box(30, 20), box(30, 20)});
    layout.drawLayout();
    ASSERT_EQ(container->numChildren(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_DOUBLE_EQ(container->getChildAt(i)->y, i * 25.0);
}

TEST(Layouts, GridCentresItemsInCellsAndStaggersOddRows) {
    auto container = std::make_shared<Sprite>();
    GridLayout layout;
    layout.setProperties(3, 110, 110, true).setItemsContainer(container);
    std::vector<std::shared_ptr<DisplayObject>> items;
    for (int i = 0; i < 7; ++i)
        items.push_back(box(50, 30));
    layout.setContainedItems(items);
    layout.drawLayout();
    ASSERT_EQ(container->numChildren(), 7);
    struct Cell {
        int index;
        double x, y;
    };
    for (Cell c : {Cell{0, 30, 40}, Cell{2, 250, 40}, Cell{3, 85, 150}, Cell{6, 30, 260}}) {
        EXPECT_DOUBLE_EQ(container->getChildAt(c.index)->x, c.x) << c.index;
        EXPECT_DOUBLE_EQ(container->getChildAt(c.index)->y, c.y) << c.index;
    }
}

TEST(Layouts, MisuseFailsLoudly) {
    GridLayout grid;
    EXPECT_THROW(grid.drawLayout(), std::logic_error);
    grid.setProperties(0, 10, 10, false).setItemsContainer(std::make_shared<Sprite>());
    EXPECT_THROW(grid.drawLayout(), std::logic_error); // a line of no item would divide by zero
    struct Bare : AbstractLayout {};
    Bare bare;
    EXPECT_THROW(bare.drawLayout(), std::logic_error);
}

class SelectorTest : public test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        selector = make<ItemSelector>("ui_kit:ItemSelectorUI");
        selector->x = 300;
        selector->y = 100;
        stage->addChild(selector);
        for (const char* label :
             {"Ember", "Tide", "Moss", "Dusk", "Frost", "Sand", "Ash", "Rust", "Pine", "Slate"}) {
            auto item = make<BaseComponentItem>("ui_kit:SelectorItem");
            item->setComponentLabel(label);
            items.push_back(item);
        }
        listeners += selector->list()->on(ItemSelectorList::CLOSED,
                                          [this](platform::Event&) { raised.push_back("closed"); });
        listeners += selector->list()->on(ItemSelectorList::ITEM_SELECTED, [this](platform::Event& e) {
            raised.push_back("selected " + *e.as<ItemSelectedEvent>()->item->componentLabel());
        });
    }
    std::shared_ptr<ItemSelector> selector;
    std::vector<ComponentItem> items;
    std::vector<std::string> raised;
    platform::Listeners listeners;
};

TEST_F(SelectorTest, OpenPickCloseAndLabelTheButton) {
    selector->setListItems(items);
    selector->list()->setTitle("Palette");
    EXPECT_EQ(selector->list()->selectedItem(), items[0]);
    EXPECT_FALSE(selector->list()->visible);
    clickOn(*selector->openButton());
    EXPECT_TRUE(selector->list()->visible);
    EXPECT_TRUE(selector->openButton()->selected());
    shoot("item_selector_open");
    clickOn(*items[2]);
    EXPECT_EQ(raised, (std::vector<std::string>{"closed", "selected Moss"}));
    EXPECT_FALSE(selector->list()->visible);
    EXPECT_FALSE(selector->openButton()->selected());
    EXPECT_EQ(selector->openButton()->componentLabel(), "Moss");
    EXPECT_EQ(selector->list()->selectedItem(), items[2]);
}

TEST_F(SelectorTest, WithoutClosingAPickOnlySelectsAndTheCloseLayerCloses) {
    selector->setListItems(items);
    selector->list()->closeAtItemSelection = false;
    selector->autoUpdateOpenButtonLabel = false;
    clickOn(*selector->openButton());
    clickOn(*items[1]);
    EXPECT_EQ(raised, std::vector<std::string>{"selected Tide"});
    EXPECT_TRUE(selector->list()->visible);
    EXPECT_FALSE(selector->openButton()->selected());
    EXPECT_NE(selector->openButton()->componentLabel(), "Tide");
    click(5, 590); // the close layer covers the stage around the panel
    EXPECT_FALSE(selector->list()->visible);
    EXPECT_EQ(raised.back(), "closed");
}

TEST_F(SelectorTest, ItemsScrollAndClearKeepsThemForTheNextLayout) {
    selector->setListItems(items);
    auto& content = *selector->list()->scrollContent();
    EXPECT_EQ(content.content()->numChildren(), 10);
    EXPECT_TRUE(content.canScroll());
    selector->clearList();
    EXPECT_EQ(content.content()->numChildren(), 0);
    selector->setListLayout(std::make_shared<VerticalLayout>());
    EXPECT_EQ(content.content()->numChildren(), 10);
    selector->setListItems({});
    EXPECT_EQ(selector->list()->selectedItem(), nullptr);
    EXPECT_FALSE(content.canScroll());
}

TEST_F(SelectorTest, StateMovesTheSkinAtTheNextFrameAndRebindsItsChildren) {
    selector->setListItems(items);
    auto list = selector->list();
    const auto before = list->scrollContent();
    list->setState(ItemSelectorList::TOP_LEFT);
    frames(1);
    EXPECT_EQ(list->scrollContent(), before);
    list->setState(ItemSelectorList::BOTTOM_LEFT);
    EXPECT_EQ(list->currentLabel(), ItemSelectorList::TOP_LEFT);
    frames(1);
    EXPECT_EQ(list->currentLabel(), ItemSelectorList::BOTTOM_LEFT);
    EXPECT_LT(list->scrollContent()->y, 0); // the panel now opens upwards
    EXPECT_EQ(list->scrollContent()->content()->numChildren(), 10);
    clickOn(*selector->openButton());
    clickOn(*items[0]);
    EXPECT_EQ(raised.back(), "selected Ember");
}

} // namespace
} // namespace brellum::toolkit::ui
