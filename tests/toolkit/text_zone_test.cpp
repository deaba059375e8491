#include "toolkit/ui/text_zone.h"

#include "platform/text_markup.h"
#include "toolkit/ui/artwork.h"

#include "ui_fixture.h"

namespace brellum::toolkit::ui {
namespace {

class TextZoneTest : public test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        zone->setSize(300, 100);
        stage->addChild(zone);
    }
    std::shared_ptr<TextZone> zone = std::make_shared<TextZone>();
};

TEST_F(TextZoneTest, AnEmptyZoneShowsEverythingAndNeverDividesByZero) {
    zone->setContent(platform::Markup());
    EXPECT_FALSE(zone->canScroll());
    EXPECT_GE(zone->viewportRatio(), 1);
    EXPECT_TRUE(std::isfinite(zone->preferedScrollStepRatio()));
    EXPECT_EQ(zone->scrollRatio(), 0);
}

TEST_F(TextZoneTest, RatiosClampAndMoveTheTextByTheHiddenHeight) {
    std::string text;
    for (int i = 0; i < 40; ++i)
        text += "<p>line " + std::to_string(i) + "</p>";
    zone->setContent(platform::Markup::trusted(text));
    ASSERT_TRUE(zone->canScroll());
    const double hidden = zone->contentHeight() - zone->boxHeight();
    zone->setScrollRatio(1.7);
    EXPECT_EQ(zone->scrollRatio(), 1);
    EXPECT_NEAR(zone->field()->y, -hidden, 1e-9);
    zone->setScrollRatio(-0.5);
    EXPECT_EQ(zone->scrollRatio(), 0);
    zone->setScrollRatio(0.5);
    zone->setContent(platform::Markup::trusted("<p>short</p>")); // no longer scrolls: back to the top
    EXPECT_EQ(zone->scrollRatio(), 0);
    EXPECT_EQ(zone->field()->y, 0);
}

TEST_F(TextZoneTest, NewContentTellsTheScrollBarAndAMovedRatioDoesNot) {
    EXPECT_EQ(TextZone().boxWidth(), 300);
    EXPECT_EQ(TextZone().boxHeight(), 300);
    int changes = 0;
    auto counting = zone->on(IScrollableContent::CHANGE, [&](platform::Event&) { ++changes; });
    std::string text;
    for (int i = 0; i < 40; ++i)
        text += "<p>line " + std::to_string(i) + "</p>";
    zone->setContent(platform::Markup::trusted(text));
    EXPECT_EQ(changes, 1);
    zone->setScrollRatio(0.5);
    zone->updateScroll();
    EXPECT_EQ(changes, 1) << "the zone moved itself at its owner's request";
}

TEST(PaddingTest, PrintsItsFourMarginsInOrder) {
    EXPECT_EQ((Padding{1, 2, 3, -4}).toString(), "[Padding, top:1, right:2, bottom:3, left:-4]");
}

TEST_F(TextZoneTest, APlayersTextStaysText) {
    const platform::Markup line = platform::escape("<b>Brindille</b> & co");
    zone->setContent(line);
    EXPECT_EQ(zone->field()->text(), "<b>Brindille</b> & co");
}

struct Skin : ArtworkInstanceContainer {
    using ArtworkInstanceContainer::textFieldToTextZone;
};

TEST_F(TextZoneTest, AFieldBecomesAZoneInItsPlaceWithItsFormatBoxFlooredPositionAndText) {
    Skin skin;
    auto field = std::make_shared<platform::TextField>();
    field->name = "bodyField";
    field->x = 10.7;
    field->y = 20.2;
    field->setSize(120, 40);
    platform::TextFormat format;
    format.font = "DejaVu Sans";
    format.size = 13.6;
    format.color = 0x336699;
    format.align = platform::TextAlign::RIGHT;
    field->setDefaultTextFormat(format);
    field->setText("Fill <me> & co");
    skin.addChild(std::make_shared<platform::Sprite>());
    skin.addChild(field);
    skin.addChild(std::make_shared<platform::Sprite>());

    const auto zone = skin.textFieldToTextZone("bodyField");
    EXPECT_EQ(zone->x, 10);
    EXPECT_EQ(zone->y, 20);
    EXPECT_EQ(zone->parent(), &skin);
    EXPECT_EQ(skin.getChildIndex(*zone), 1) << "in the field's place among its siblings";
    EXPECT_EQ(skin.numChildren(), 3);
    EXPECT_EQ(field->parent(), nullptr);
    EXPECT_EQ(zone->boxWidth(), 120);
    EXPECT_EQ(zone->boxHeight(), 40);
    EXPECT_EQ(zone->field()->text(), "Fill <me> & co") << "the art's text is text, not markup";
    format.size = 13;
    EXPECT_EQ(zone->field()->defaultTextFormat(), format);
    EXPECT_THROW(skin.textFieldToTextZone("bodyField"), TypeError)
        << "the field is gone; its name is the zone's";
}

} // namespace
} // namespace brellum::toolkit::ui
