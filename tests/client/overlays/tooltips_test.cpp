/*
 * Drives a stage with a pointer and a hand-moved clock to check when a tooltip appears, is
 * replaced or goes, where it stands and how its background follows its text. A hovered button
 * raises a request that the stage hands on to the modules; after 300 ms of rest the frame view
 * holds a TooltipView as its first child, which the tests read back. The tests of position and
 * size build a TooltipView directly, without pointer or clock, and the last test loads a small art
 * library of its own with incomplete symbols.
 */
#include "client/shell/overlays/tooltips.h"

#include "overlay_fixture.h"
#include "toolkit/ui/widgets.h"

namespace brellum::client::shell::overlays {
namespace {

using toolkit::ui::Button;

class TooltipTest : public OverlayTest {
protected:
    void SetUp() override {
        OverlayTest::SetUp();
        installTooltips(context);
        for (auto& b : buttons) {
            b = make<Button>("ui_kit:ButtonPlain");
            b->setComponentLabel("Options");
            stage->addChild(b);
            // Screens forward the request to all modules; here the stage does it.
        }
        buttons[0]->x = 100;
        buttons[0]->y = 100;
        buttons[1]->x = 400;
        buttons[1]->y = 100;
        buttons[0]->setTooltip("Change the display and the sound");
        buttons[1]->setTooltip("Leave the match");
        // The modules get a clone, because the original event is still being dispatched on the
        // stage while this listener runs.
        forward = stage->on(toolkit::ui::ShowTooltipEvent::EVENT, [this](platform::Event& e) {
            auto copy = e.clone();
            context.dispatchToModules(*copy);
        });
        // Added after the buttons, so tooltips are drawn above them.
        view = context.injector.getShared<TooltipFrameView>();
        stage->addChild(view);
    }
    // Puts the pointer on the button's centre in stage coordinates. dx shifts it sideways, so that
    // a second call on the same button is a real move and not a repeat of the same point.
    void hover(const Button& b, double dx = 0) {
        const auto r = b.getBounds(stage.get());
        stage->pointerMove({r.x + r.width / 2 + dx, r.y + r.height / 2});
    }
    // Null when the frame view is empty, which is how the tests read "no tooltip".
    std::shared_ptr<TooltipView> shown() {
        return view->numChildren() ? std::dynamic_pointer_cast<TooltipView>(view->getChildAt(0)) : nullptr;
    }

    std::array<std::shared_ptr<Button>, 2> buttons;
    std::shared_ptr<TooltipFrameView> view;
    platform::Listener forward;
};

TEST_F(TooltipTest, ShowsThirtyPixelsBelowThePointerAfterThePointerRests) {
    hover(*buttons[0]);
    clock.advance(299);
    EXPECT_FALSE(shown());
    hover(*buttons[0], 3); // a move restarts the count
    // 598 ms have now passed since the first hover but 299 since the last move, so one more
    // millisecond completes the 300.
    clock.advance(299);
    EXPECT_FALSE(shown());
    clock.advance(1);
    ASSERT_TRUE(shown());
    EXPECT_DOUBLE_EQ(shown()->y, stage->mouseY() + 30);
    EXPECT_EQ(shown()->textZone()->text(), "Change the display and the sound");
    shoot("tooltip");
}

TEST_F(TooltipTest, LeavingPressingOrMovingToAnotherObjectReplacesOrClears) {
    hover(*buttons[0]);
    clock.advance(100);
    stage->pointerMove({700, 500}); // out within 300 ms
    // Far longer than the delay: leaving after 100 ms has to drop the pending tooltip, not merely
    // postpone it.
    clock.advance(1000);
    EXPECT_FALSE(shown());
    hover(*buttons[0]);
    clock.advance(300);
    ASSERT_TRUE(shown());
    hover(*buttons[1]);
    EXPECT_FALSE(shown()); // the first goes at once
    clock.advance(300);
    ASSERT_TRUE(shown());
    EXPECT_EQ(shown()->textZone()->text(), "Leave the match");
    stage->pointerDown(stage->mouse());
    EXPECT_FALSE(shown());
    // The pointer still rests on the second button, yet after a press the tooltip does not come
    // back by waiting.
    clock.advance(1000);
    EXPECT_FALSE(shown());
}

TEST_F(TooltipTest, ClearedWhenItsObjectLeavesTheStage) {
    hover(*buttons[0]);
    clock.advance(300);
    ASSERT_TRUE(shown());
    // The pointer does not move and the clock stands still here, so the removal itself has to
    // clear the tooltip.
    stage->removeChild(*buttons[0]);
    EXPECT_FALSE(shown());
}

TEST_F(TooltipTest, KeptInsideTheRightAndBottomEdges) {
    auto tip = make<TooltipView>("ui_overlays:TooltipUI");
    tip->setContent(platform::escape("A"));
    const double w = tip->backgroundSprite()->width(), h = tip->backgroundSprite()->height();
    // One pixel too far on both axes. With a width of 100 the request is x = 925, whose right edge
    // is 1025; the result is 919, which leaves 5 pixels to the edge of the 1024 by 600 stage.
    tip->setPosition({1024 - w + 1, 600 - h + 1});
    EXPECT_DOUBLE_EQ(tip->x, 1024 - w - 5);
    EXPECT_DOUBLE_EQ(tip->y, 600 - h - 5);
    tip->setPosition({-10, -10}); // nothing is corrected at the left and top
    EXPECT_EQ(tip->x, -10);
}

TEST_F(TooltipTest, TheBackgroundGrowsWithTheText) {
    auto tip = make<TooltipView>("ui_overlays:TooltipUI");
    tip->setContent(platform::escape("One line"));
    const double one = tip->backgroundSprite()->height(), narrow = tip->backgroundSprite()->width();
    const auto& text = *tip->textZone();
    EXPECT_GE(narrow, text.x + text.controller()->composedBounds().width); // the short text stays inside
    EXPECT_LT(narrow, text.x + text.boxWidth()) << "narrower than the text's place";
    tip->setContent(platform::escape(
        "Many words that do not fit on one line of the tooltip, so that it wraps twice or more"));
    // The margins of 10 and 100 pixels are loose lower bounds, so the test does not hang on exact
    // font measures.
    EXPECT_GT(tip->backgroundSprite()->height(), one + 10);
    EXPECT_GT(tip->backgroundSprite()->width(), narrow + 100);
    tip->setContent(platform::escape("One line")); // a tooltip shown again with a short text narrows again
    EXPECT_DOUBLE_EQ(tip->backgroundSprite()->width(), narrow);
    EXPECT_DOUBLE_EQ(tip->backgroundSprite()->height(), one);
    tip->setContent(platform::escapeLines("One line\nand another"));
    EXPECT_EQ(tip->textZone()->text(), "One line\nand another");
    EXPECT_GT(tip->backgroundSprite()->height(), one + 10) << "a plain line feed breaks the line";
}

TEST_F(TooltipTest, APictureOfTheRequestStandsInTheTextWhereItsNumberIs) {
    using namespace platform::literals;
    auto picture = std::make_shared<platform::Shape>();
    picture->graphics.beginFill(0xFF0000);
    picture->graphics.drawRect(0, 0, 40, 30);
    int made = 0;
    auto holder = make<toolkit::ui::Button>("ui_kit:ButtonPlain");
    // The source "[0]" is an index into the list of makers given as the second argument. The maker
    // counts its calls in made and returns the same picture.
    holder->setTooltip(R"(<span fontWeight="bold">Gorm</span> <img source="[0]" /> after)"_markup,
                       {[&] { return ++made, picture; }});
    stage->addChild(holder);
    hover(*holder);
    EXPECT_EQ(made, 0) << "made when the tooltip shows, not when asked for";
    clock.advance(300);
    ASSERT_TRUE(shown());
    EXPECT_EQ(made, 1);
    const auto& zone = *shown()->textZone();
    ASSERT_TRUE(zone.controller());
    ASSERT_NE(picture->parent(), nullptr);
    EXPECT_EQ(picture->parent()->parent(), zone.controller().get()) << "in the text's own lines";
    const platform::Rect box = picture->getBounds(zone.controller().get());
    EXPECT_GT(box.x, 30) << "after the name, with the zone's margin";
    EXPECT_LT(box.y, 10) << "on the first line, not under the text";
    // The zone's y is the margin above the text; the same margin below and the picture's 30 pixels
    // give the least height.
    EXPECT_GE(shown()->backgroundSprite()->height(), 2 * zone.y + 30);
    // The picture takes one character in the text, the object replacement character U+FFFC,
    // written here as its three UTF-8 bytes.
    EXPECT_EQ(zone.text(), "Gorm \xEF\xBF\xBC after");
}

TEST_F(TooltipTest, ASymbolWithoutItsBackgroundOrTextPlaceIsRefusedByName) {
    auto lib = platform::ArtLibrary::load(R"({"format": "brellum-art/1", "name": "broken",
      "shapes": {"box": {"svg": "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 20 10'/>"}},
      "symbols": {
        "Place": {"base": "Sprite", "layers": [{"keys": [{"frame": 0, "shape": "box"}]}]},
        "NoBackground": {"base": "Tooltip", "layers": [
          {"keys": [{"frame": 0, "name": "_textZonePlaceHolder", "symbol": "Place", "x": 6, "y": 4}]}]},
        "NoPlace": {"base": "Tooltip", "layers": [
          {"keys": [{"frame": 0, "name": "_bcgSprite", "symbol": "Place"}]}]}}})");
    // Gives the text of the refusal, or "built" when nothing was thrown, so a symbol accepted by
    // mistake shows up as a plain mismatch. Loading the library succeeds; the check comes when the
    // symbol is created.
    auto message = [&](const char* symbol) -> std::string {
        try {
            lib->create(symbol);
        } catch (const std::logic_error& e) {
            return e.what();
        }
        return "built";
    };
    EXPECT_EQ(message("NoBackground"),
              "An instance of Tooltip should have a DisplayObject named '_bcgSprite' !");
    EXPECT_EQ(message("NoPlace"),
              "An instance of Tooltip should have a Sprite named '_textZonePlaceHolder' !");
}

} // namespace
} // namespace brellum::client::shell::overlays
