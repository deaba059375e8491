#include "toolkit/utils/drag.h"

#include "ui_fixture.h"

#include <vector>

namespace brellum::toolkit::utils {
namespace {

using platform::Sprite;

class DragTest : public test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        target->graphics.beginFill(0xff0000);
        target->graphics.drawRect(0, 0, 20, 20);
        target->scaleX = target->scaleY = 2;
        target->x = 50;
        target->y = 50;
        stage->addChild(target);
        for (const std::string& type : std::initializer_list<std::string>{
                 DragManager::EVT_DRAG_START, DragManager::EVT_DRAG_PROGRESS, DragManager::EVT_DRAG_STOP})
            listeners += drag.on(type, [this](platform::Event& e) {
                seen.push_back(e.type);
                positions.push_back(e.as<DragManagerEvent>()->position);
            });
    }
    std::shared_ptr<StageWrapper> wrapper = std::make_shared<StageWrapper>(*stage);
    DragManager drag{wrapper};
    std::shared_ptr<Sprite> target = std::make_shared<Sprite>();
    std::vector<std::string> seen;
    std::vector<Point2> positions;
    platform::Listeners listeners;
};

TEST_F(DragTest, OffsetScalesWithTheTargetAndThePositionKeepsTheGrabbedPoint) {
    drag.init(target, std::static_pointer_cast<platform::DisplayObjectContainer>(stage));
    stage->pointerMove({70, 60}); // 10 right of the origin in its own units
    stage->pointerDown({70, 60});
    stage->pointerMove({100, 60});
    stage->pointerUp({100, 60});
    stage->pointerMove({120, 60}); // nothing more
    ASSERT_EQ(seen, (std::vector<std::string>{DragManager::EVT_DRAG_START, DragManager::EVT_DRAG_PROGRESS,
                                              DragManager::EVT_DRAG_STOP}));
    EXPECT_EQ(positions[1], (Point2{80, 50}));
    stage->pointerDown({70, 60}); // auto-activation re-armed the press
    EXPECT_EQ(seen.size(), 4u);
}

TEST_F(DragTest, WithoutAutoActivationNothingIsArmedAfterTheRelease) {
    drag.init(target, std::static_pointer_cast<platform::DisplayObjectContainer>(stage), false);
    stage->pointerDown({60, 60});
    EXPECT_TRUE(seen.empty());
    drag.dragNow();
    stage->pointerMove({90, 90});
    stage->pointerUp({90, 90});
    stage->pointerDown({60, 60});
    EXPECT_EQ(seen, (std::vector<std::string>{DragManager::EVT_DRAG_PROGRESS, DragManager::EVT_DRAG_STOP}));
}

TEST_F(DragTest, DeactivatingDuringADragEndsItSilently) {
    drag.init(target, std::static_pointer_cast<platform::DisplayObjectContainer>(stage));
    stage->pointerDown({60, 60});
    drag.setActive(false);
    stage->pointerMove({90, 90});
    stage->pointerUp({90, 90});
    EXPECT_EQ(seen, std::vector<std::string>{DragManager::EVT_DRAG_START});
}

TEST(DragArguments, NullsAreRefusedWithTheirMessages) {
    EXPECT_THROW(DragManager(nullptr), std::invalid_argument);
    platform::ManualScheduler clock;
    auto stage = std::make_shared<platform::Stage>(clock);
    DragManager drag(std::make_shared<StageWrapper>(*stage));
    try {
        drag.init(nullptr, stage);
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "eventTarget argument can't be null");
    }
    EXPECT_THROW(drag.init(std::make_shared<Sprite>(), nullptr), std::invalid_argument);
}

TEST(StageWrappers, OnlyTheRealStageIsWrappedAndTheLaxOneIsFixed) {
    platform::ManualScheduler clock;
    platform::Stage stage(clock);
    StageWrapper wrapper(stage);
    EXPECT_EQ(wrapper.stageWidth(), 1024);
    wrapper.setFrameRate(30);
    EXPECT_EQ(stage.frameRate(), 30);
    Sprite sprite;
    try {
        StageWrapper bad(sprite);
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(
            e.what(),
            ("Parameter should be an instance of Stage, but is " + sprite.className() + ".").c_str());
    }
    StageLaxWrapper lax(sprite);
    lax.setFrameRate(60);
    EXPECT_EQ(lax.stageWidth(), 640);
    EXPECT_EQ(lax.stageHeight(), 480);
    EXPECT_EQ(lax.frameRate(), 1);
}

TEST(Focus, DroppedOnlyWhenTheFocusedObjectLeavesTheStage) {
    platform::ManualScheduler clock;
    auto stage = std::make_shared<platform::Stage>(clock);
    StageWrapper wrapper(*stage);
    FocusManager focus;
    focus.initialize(wrapper);
    EXPECT_THROW(focus.initialize(wrapper), std::logic_error);
    auto holder = std::make_shared<Sprite>(), focused = std::make_shared<Sprite>(),
         other = std::make_shared<Sprite>();
    holder->addChild(focused);
    stage->addChild(holder);
    stage->addChild(other);
    stage->setFocus(focused);
    stage->removeChild(*other);
    EXPECT_EQ(stage->focus(), focused);
    stage->removeChild(*holder); // the focused object leaves with its parent
    EXPECT_EQ(stage->focus(), nullptr);
}

} // namespace
} // namespace brellum::toolkit::utils
