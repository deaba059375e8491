/*
 * Checks that the gauge's progress becomes the horizontal scale of its bar, and that a new button
 * has an empty label and the normal state.
 */
#include "toolkit/ui/widgets.h"

#include "toolkit/utils/errors.h"

#include "ui_fixture.h"

namespace brellum::toolkit::ui {
namespace {

class WidgetsTest : public test::UiTest {};

TEST_F(WidgetsTest, ATimeGaugeTakesProgressWithinItsBoundsAndRefusesTheRest) {
    auto gauge = make<TimeGauge>("ui_kit:TimeGaugeUI");
    auto bar = DisplayListUtils::getArtworkInstance<platform::DisplayObject>(*gauge, "timeProgressBarSprite");
    gauge->setProgress(0);
    EXPECT_EQ(bar->scaleX, 0);
    gauge->setProgress(1);
    EXPECT_EQ(bar->scaleX, 1);
    gauge->setProgress(0.25);
    // Caught by hand because the message and id are checked too; the explicit failure covers the
    // case where nothing is thrown.
    try {
        gauge->setProgress(1.01);
        ADD_FAILURE() << "1.01 was taken";
    } catch (const IllegalArgumentError& e) {
        EXPECT_STREQ(e.what(), "progress value must be between 0 and 1");
        EXPECT_EQ(e.id, 0);
    }
    // 0.25 differs from both bounds, so a clamped value would show.
    EXPECT_EQ(bar->scaleX, 0.25) << "the bar keeps its scale";
}

TEST_F(WidgetsTest, AButtonStartsWithTheEmptyLabelWhateverItsArtworkHeld) {
    auto button = make<Button>("ui_kit:ButtonMain");
    ASSERT_TRUE(button->componentLabel().has_value());
    EXPECT_EQ(*button->componentLabel(), "");
    EXPECT_EQ(button->currentState(), StateLabels::NORMAL);
}

} // namespace
} // namespace brellum::toolkit::ui
