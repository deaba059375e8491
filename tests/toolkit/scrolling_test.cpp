/*
 * Drives a scroll content, its bar and the manager joining them with pointer, wheel and frame
 * input on a test stage. The shared state is the scroll ratio, from 0 at the top to 1 at the end:
 * input changes it, and the container's y and the marker's y follow. Expected values are worked
 * out from the measured content and track, so they do not depend on the skin's exact sizes.
 */
#include "toolkit/ui/scrolling.h"

#include "ui_fixture.h"

namespace brellum::toolkit::ui {
namespace {

using platform::Sprite;

/// A block of the given height for a scroll content's container.
std::shared_ptr<Sprite> block(double height) {
    auto s = std::make_shared<Sprite>();
    s->graphics.beginFill(0x336699);
    s->graphics.drawRect(0, 0, 150, height);
    return s;
}

class ScrollTest : public test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        content = make<ScrollContent>("ui_kit:SelectorScrollContent");
        bar = make<ScrollBar>("ui_kit:ScrollBar176");
        bar->x = 200;
        stage->addChild(content);
        stage->addChild(bar);
        manager = std::make_unique<ScrollManager>(*content, bar);
    }
    // Swaps the container's children, then has the manager recompute, so the marker's size matches
    // the new height before a test looks at it.
    void fill(double height) {
        content->content()->removeChildren();
        content->content()->addChild(block(height));
        manager->update();
    }
    // The viewport ratio is the visible share of the content, so the product is the visible
    // height. A content 1000 high with a ratio of 0.25 shows 250 and hides 750.
    double maskHeight() { return content->contentHeight() * content->viewportRatio(); }
    const Sprite& track() { return *bar->indicator()->background(); }
    const Button& marker() { return *bar->indicator()->marker(); }

    std::shared_ptr<ScrollContent> content;
    std::shared_ptr<ScrollBar> bar;
    // Declared last so that it is destroyed first, while the fixture still holds the content
    // passed to it by reference.
    std::unique_ptr<ScrollManager> manager;
};

TEST_F(ScrollTest, EmptyContentIsFourHighAndCannotScroll) {
    content->content()->removeChildren(); // the skin's sample items
    EXPECT_EQ(content->contentHeight(), ScrollContent::BOTTOM_PADDING);
    EXPECT_FALSE(content->canScroll());
    EXPECT_DOUBLE_EQ(content->content()->y, 0);
}

TEST_F(ScrollTest, ContentThatFitsIgnoresEveryInputAndTheMarkerFillsTheTrack) {
    fill(20);
    ASSERT_FALSE(content->canScroll());
    EXPECT_DOUBLE_EQ(marker().height(), track().height());
    stage->pointerMove({50, 50});
    stage->wheel({50, 50}, -3);
    clickOn(*bar->down());
    // A held arrow steps on frames, so a few must pass before the ratio shows that the click did
    // nothing.
    frames(3);
    EXPECT_EQ(content->scrollRatio(), 0);
}

TEST_F(ScrollTest, RatioWritesClampAndMoveTheContainerOnce) {
    fill(1000);
    const double hidden = content->contentHeight() - maskHeight();
    // 1.7 is clamped to 1, where the container has moved up by exactly the hidden height.
    content->setScrollRatio(1.7);
    EXPECT_EQ(content->scrollRatio(), 1);
    EXPECT_NEAR(content->content()->y, -hidden, 1e-9);
    content->content()->y = 0; // a second write of the same ratio leaves it alone
    content->setScrollRatio(1);
    EXPECT_EQ(content->content()->y, 0);
    content->updateScroll(); // the forced pass moves it again
    EXPECT_NEAR(content->content()->y, -hidden, 1e-9);
    content->setScrollRatio(-0.5);
    EXPECT_EQ(content->scrollRatio(), 0);
}

TEST_F(ScrollTest, WheelStepsSevenPixelsAUnitTimesTheSpeed) {
    fill(1000);
    const double h = content->contentHeight();
    stage->pointerMove({50, 50});
    stage->wheel({50, 50}, -3);
    // Three units at 7 pixels make 21, divided by the full content height and not by the hidden
    // part. A negative delta scrolls down.
    EXPECT_NEAR(content->scrollRatio(), 21 / h, 1e-12);
    manager->setSpeed(2);
    stage->wheel({50, 50}, 1);
    // At speed 2 one unit is worth 14 pixels, so going back one leaves 21 - 14 = 7.
    EXPECT_NEAR(content->scrollRatio(), 7 / h, 1e-12);
}

TEST_F(ScrollTest, MarkerIsSizedFromTheViewportButNeverBelowTwentyPixels) {
    fill(1000);
    EXPECT_NEAR(marker().height(), content->viewportRatio() * track().height(), 1e-9);
    fill(20000); // a viewport ratio far below 20 / track height
    EXPECT_DOUBLE_EQ(marker().height(), ScrollManager::SCROLLER_MIN_HEIGHT);
    manager->scrollTo(1);
    // At ratio 1 the marker's bottom edge meets the track's, even though its height was raised to
    // the minimum.
    EXPECT_NEAR(marker().y, track().height() - marker().height(), 1e-9);
}

TEST_F(ScrollTest, HeldArrowStepsEveryFrameUntilReleasedAndStaysClampedAtTheEnd) {
    fill(300);
    const auto b = bar->down()->getBounds(stage.get());
    const platform::Point at{b.x + b.width / 2, b.y + b.height / 2};
    stage->pointerMove(at);
    stage->pointerDown(at);
    EXPECT_EQ(content->scrollRatio(), 0); // the first step comes with the next frame
    frames(2);
    // Two frames at 7 pixels each.
    EXPECT_NEAR(content->scrollRatio(), 14 / content->contentHeight(), 1e-12);
    // 200 more steps would come to 1400 pixels, far beyond a block 300 high, so the ratio has to
    // stop at 1.
    frames(200);
    EXPECT_EQ(content->scrollRatio(), 1);
    stage->pointerUp(at);
    // A ratio set after the release must survive the next frames; an arrow still stepping would
    // move it.
    manager->scrollTo(0.5);
    frames(3);
    EXPECT_EQ(content->scrollRatio(), 0.5);
}

TEST_F(ScrollTest, TrackClickPutsTheMarkerTopUnderThePointer) {
    fill(1000);
    const auto t = track().getBounds(stage.get());
    const double travel = track().height() - marker().height();
    // The marker starts at the top, so a point more than its height down hits the bare track. With
    // a travel of 100 and a marker of 40 the offset is 50 + 40 + 1 = 91, giving 0.91. The marker's
    // height plus 1 must fit in half the travel, or the expected ratio would exceed 1.
    click(t.x + t.width / 2, t.y + travel / 2 + marker().height() + 1);
    EXPECT_NEAR(content->scrollRatio(), (travel / 2 + marker().height() + 1) / travel, 1e-9);
}

TEST_F(ScrollTest, DraggingTheMarkerScrollsInProportion) {
    fill(1000);
    const auto m = marker().getBounds(stage.get());
    const double travel = track().height() - marker().height();
    // Grabbed 5 pixels below its top. The marker keeps that offset during the drag, so moving the
    // pointer by a quarter of the travel moves the marker by the same amount and does not jump its
    // top to the pointer.
    const platform::Point grab{m.x + m.width / 2, m.y + 5};
    stage->pointerMove(grab);
    stage->pointerDown(grab);
    stage->pointerMove({grab.x, grab.y + travel / 4});
    EXPECT_NEAR(content->scrollRatio(), 0.25, 1e-9);
    EXPECT_NEAR(marker().y, travel / 4, 1e-9);
    stage->pointerMove({grab.x, grab.y + travel * 3}); // far below the track: clamped
    EXPECT_EQ(content->scrollRatio(), 1);
    stage->pointerUp({grab.x, grab.y + travel * 3});
}

TEST_F(ScrollTest, ATrackShorterThanTheMarkerNeverDividesByZero) {
    fill(1000);
    // The travel, track height minus marker height, is now 10 - 20 = -10, so a position or ratio
    // can't come from plainly dividing by it.
    bar->indicator()->background()->setHeight(10); // shorter than the 20-pixel marker
    manager->update();
    EXPECT_TRUE(std::isfinite(marker().y));
    const auto m = marker().getBounds(stage.get());
    stage->pointerMove({m.x + 2, m.y + 2});
    stage->pointerDown({m.x + 2, m.y + 2});
    stage->pointerMove({m.x + 2, m.y + 3}); // no travel: any drag means the end
    EXPECT_EQ(content->scrollRatio(), 1);
    EXPECT_TRUE(std::isfinite(marker().y));
}

} // namespace
} // namespace brellum::toolkit::ui
