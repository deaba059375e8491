/*
 * Tests the text zone on a real stage: markup wrapping, composition, scrolling, links, inline
 * graphics, and the swap of a text field for a zone. Setting content fills the flow at once, but
 * lines are only laid out at composition, which comes with a stage frame, with being added to the
 * stage, or with updateNow(). A test that reads line counts, heights or scroll offsets therefore
 * composes first, while text and link formats can be read straight away. The fixture counts the
 * CHANGE events of its zone in one counter shared by the tests' checks.
 */
#include "toolkit/ui/text_zone.h"

#include "platform/text_markup.h"
#include "toolkit/logging/logger.h"
#include "toolkit/ui/artwork.h"

#include "ui_fixture.h"

#include <gmock/gmock.h>

namespace brellum::toolkit::ui {
namespace {

using namespace platform::literals;

// Paragraphs are numbered from 0, and the zone's text joins them with newlines. Forty of them
// overflow the fixture's box of height 100, which the scrolling tests rely on.
platform::Markup lines(int n) {
    std::string text;
    for (int i = 0; i < n; ++i)
        text += "<p>line " + std::to_string(i) + "</p>";
    return platform::Markup::trusted(text);
}

// The filled rectangle starts at the shape's own origin, so its bounds are exactly the given width
// and height.
std::shared_ptr<platform::Shape> box(double width, double height) {
    auto shape = std::make_shared<platform::Shape>();
    shape->graphics.beginFill(0x336699);
    shape->graphics.drawRect(0, 0, width, height);
    return shape;
}

class TextZoneTest : public test::UiTest {
protected:
    // The listener is attached last, so nothing raised by sizing the zone or adding it to the
    // stage would be counted.
    void SetUp() override {
        UiTest::SetUp();
        zone->setSize(300, 100);
        stage->addChild(zone);
        changes = zone->on(IScrollableContent::CHANGE, [this](platform::Event&) { ++changed; });
    }
    std::shared_ptr<TextZone> zone = std::make_shared<TextZone>();
    int changed = 0;
    // Declared last and so destroyed first, before the counter its callback writes to and the zone
    // it listens on.
    platform::Listener changes;
};

TEST(TextZoneWrap, TheRootTagCarriesOnlyTheDefaultsThatAreSet) {
    TextZone zone;
    // The strings are compared whole, so the order of the attributes and the spaces between them
    // matter too.
    EXPECT_EQ(zone.wrap("x"_markup).str(), R"(<flow xmlns="urn:brellum:flow" version="2.0.0">x</flow>)");
    zone.defaultFontSize = -3;
    zone.defaultFontFamily = "";
    EXPECT_EQ(zone.wrap("x"_markup).str(), R"(<flow xmlns="urn:brellum:flow" version="2.0.0">x</flow>)")
        << "a size of 0 or below and an empty family are left out";
    // The quote inside the name has to come out as an entity, or it would end the attribute early.
    zone.defaultFontFamily = R"(Ver"dana)";
    zone.defaultFontSize = 12;
    zone.defaultTextColor = Color3::WHITE;
    zone.defaultTextAlign = platform::TextAlign::CENTER;
    EXPECT_EQ(zone.wrap("x"_markup).str(),
              R"(<flow xmlns="urn:brellum:flow" version="2.0.0" fontFamily="Ver&quot;dana")"
              R"( fontSize="12" color="#ffffff" textAlign="center">x</flow>)");
}

// With no content the whole text counts as visible, so the viewport and step ratios are 1 and the
// scroll position is 0. A forced update then raises no CHANGE and creates no controller.
TEST_F(TextZoneTest, AZoneWithoutContentShowsEverythingAndUpdateNowOnlyLogs) {
    EXPECT_FALSE(zone->canScroll());
    EXPECT_EQ(zone->viewportRatio(), 1);
    EXPECT_EQ(zone->preferedScrollStepRatio(), 1);
    EXPECT_EQ(zone->scrollRatio(), 0);
    EXPECT_FALSE(zone->controller());
    auto memory = std::make_shared<logging::MemoryTarget>();
    // The configuration is shared by the process, so the memory target receives what is logged
    // until the defaults return.
    logging::LoggingConfiguration::reset(logging::Level::DEBUG, {memory});
    zone->updateNow();
    // Restored before the checks, because a failed ASSERT leaves the test at once and would leave
    // the memory target in place for later tests.
    logging::LoggingConfiguration::useDefaults();
    ASSERT_EQ(memory->lines.size(), 1u);
    EXPECT_EQ(memory->lines[0].level, logging::Level::ERROR);
    EXPECT_THAT(memory->lines[0].text, ::testing::HasSubstr("TextZone::setContent : "));
    EXPECT_EQ(changed, 0);
    EXPECT_FALSE(zone->controller());
}

TEST_F(TextZoneTest, ContentComposesOnceAtTheNextRenderNotice) {
    zone->setContent("one"_markup);
    zone->setContent("two"_markup);
    zone->setContent(lines(40));
    EXPECT_EQ(changed, 0);
    // The controller already exists once content is set; it just holds no lines yet.
    EXPECT_EQ(zone->controller()->numLines(), 0) << "nothing composed before the notice";
    stage->frame();
    EXPECT_EQ(changed, 1) << "three contents in one frame, one composition";
    EXPECT_TRUE(zone->canScroll());
    // Each of the two lines is six characters and a newline, hence 14.
    EXPECT_EQ(zone->text().substr(0, 14), "line 0\nline 1\n");
    // A frame without new content must not compose again.
    stage->frame();
    EXPECT_EQ(changed, 1);

    auto off = std::make_shared<TextZone>();
    int offChanged = 0;
    auto counting = off->on(IScrollableContent::CHANGE, [&](platform::Event&) { ++offChanged; });
    off->setContent(lines(3));
    stage->frame();
    EXPECT_EQ(offChanged, 0) << "off the stage, it waits";
    // No frame follows before the check, so being added to the stage must itself trigger the
    // composition.
    stage->addChild(off);
    EXPECT_EQ(offChanged, 1) << "composed the moment it reaches the stage";
    EXPECT_EQ(off->controller()->numLines(), 3);
}

TEST_F(TextZoneTest, RatiosClampMoveTheLinesByTheHiddenHeightAndRaiseNothing) {
    zone->setContent(lines(40));
    zone->updateNow();
    ASSERT_TRUE(zone->canScroll());
    // Cleared after the forced composition, so only events raised by the scroll calls below would
    // show.
    changed = 0;
    // The ratio spans the part that does not fit, not the whole height. If the content were 500
    // high in the box of 100, 400 would be hidden and a ratio of 0.5 would put the top at 200.
    const double hidden = zone->contentHeight() - zone->boxHeight();
    zone->setScrollRatio(1.7);
    EXPECT_EQ(zone->scrollRatio(), 1);
    EXPECT_DOUBLE_EQ(zone->controller()->scrollTop(), hidden);
    zone->setScrollRatio(-0.5);
    EXPECT_EQ(zone->scrollRatio(), 0);
    EXPECT_EQ(zone->controller()->scrollTop(), 0);
    zone->setScrollRatio(0.5);
    zone->updateScroll();
    EXPECT_DOUBLE_EQ(zone->controller()->scrollTop(), hidden / 2);
    EXPECT_EQ(changed, 0) << "the zone moved itself at its owner's request";
    // The visible share is box height over content height, and a preferred step is 5 over the same
    // height. For content 500 high that gives 0.2 and 0.01.
    EXPECT_DOUBLE_EQ(zone->viewportRatio(), 100 / zone->contentHeight());
    EXPECT_DOUBLE_EQ(zone->preferedScrollStepRatio(), 5 / zone->contentHeight());

    // Exactly as high as the box: nothing to scroll, back to the top.
    zone->setSize(300, zone->contentHeight());
    // The width is still 300, so the lines break as before and the height measured earlier still
    // fits exactly.
    zone->updateNow();
    EXPECT_FALSE(zone->canScroll());
    // The ratio was left at 0.5 above; with nothing hidden any more, updating the scroll has to
    // bring it back to 0.
    zone->updateScroll();
    EXPECT_EQ(zone->scrollRatio(), 0);
    EXPECT_EQ(zone->controller()->scrollTop(), 0);
}

TEST_F(TextZoneTest, NewContentStartsAtTheTopAndAnAppendedParagraphKeepsThePlace) {
    zone->setContent(lines(40));
    zone->updateNow();
    zone->setScrollRatio(1);
    platform::TextParagraph more;
    more.addText("more");
    zone->appendParagraph(std::move(more));
    EXPECT_EQ(zone->scrollRatio(), 1) << "the same lines stay in view";
    // The zone is still at the bottom here, and the reset to the top is checked without composing
    // again.
    zone->setContent(lines(40));
    EXPECT_EQ(zone->scrollRatio(), 0);
    EXPECT_EQ(zone->controller()->scrollTop(), 0);
}

// The defaults travel on the root tag that markup is wrapped in. A paragraph appended to an empty
// zone never passes through markup, so size and link colours stay unset, while paddings belong to
// the zone and still apply.
TEST_F(TextZoneTest, AParagraphBuiltInCodeGetsAnEmptyFlowWithoutTheDefaults) {
    zone->defaultFontSize = 30;
    zone->linkNormalFormatColor = Color3::fromRgbUInt(0x43CEE0);
    zone->setPaddings(4, 3, 2, 1);
    platform::TextParagraph paragraph;
    paragraph.addText("Gorm", {.bold = true});
    zone->appendParagraph(std::move(paragraph));
    ASSERT_TRUE(zone->flow());
    EXPECT_FALSE(zone->flow()->content.format.size) << "no markup, so no defaults";
    EXPECT_FALSE(zone->flow()->linkFormats.normal);
    EXPECT_EQ(zone->flow()->padding, (platform::FlowPadding{4, 3, 2, 1}));
    stage->frame();
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(zone->text(), "Gorm");
    zone->setPaddings(8, 0, 0, 0);
    EXPECT_EQ(zone->flow()->padding.top, 8) << "applied to the flow at once";
    // Even empty content builds a new flow, which must take over the zone's current paddings.
    zone->setContent({});
    EXPECT_EQ(zone->flow()->padding.top, 8) << "and to every later flow";
    EXPECT_EQ(zone->text(), "");
}

TEST_F(TextZoneTest, LinksAreUnderlinedAndHoverFallsBackOnTheNormalColour) {
    const struct {
        std::optional<Color3> normal, hover;
        std::optional<std::uint32_t> normalShown, hoverShown;
    } cases[] = {
        {Color3::fromRgbUInt(0x43CEE0), Color3::fromRgbUInt(0xFFFFFF), 0x43CEE0, 0xFFFFFF},
        {Color3::fromRgbUInt(0x43CEE0), std::nullopt, 0x43CEE0, 0x43CEE0},
        {std::nullopt, std::nullopt, std::nullopt, std::nullopt},
    };
    // The link formats are rebuilt with each setContent, so the colours have to be set before it.
    // An underline is expected even when neither colour is set, and the active state follows the
    // hover colour.
    for (const auto& c : cases) {
        zone->linkNormalFormatColor = c.normal;
        zone->linkHoverFormatColor = c.hover;
        zone->setContent(R"(<a href="event:go">go</a>)"_markup);
        const auto& formats = zone->flow()->linkFormats;
        EXPECT_EQ(formats.normal->underline, true);
        EXPECT_EQ(formats.normal->color, c.normalShown);
        EXPECT_EQ(formats.hover->color, c.hoverShown);
        EXPECT_EQ(formats.active->color, c.hoverShown);
    }
}

TEST_F(TextZoneTest, InlineGraphicsResolveByFactoryNumberOrClassNameWithTheirMargins) {
    // A number in brackets is an index from 0 into this list, so [2] is out of range here.
    GraphicElements two = {[] { return box(40, 20); }, [] { return box(10, 10); }};
    const struct {
        const char* source;
        bool withFactories, withDomain;
        // The expected width is the drawing plus a margin of 5 on either side, so 40 gives 50. A
        // negative value means the graphic must resolve but its width is not checked.
        double width; // of the resolved box, 0 when it stays unresolved
    } cases[] = {
        {"[0]", true, false, 40 + 2 * 5},
        {"[1]", true, false, 10 + 2 * 5},
        {"[2]", true, false, 0},
        {"[0]", false, false, 0},
        {"[x]", true, false, 0},
        {"medal", true, false, 0},
        {"{ui_kit:ButtonPlain}", false, true, -1},
        {"{ui_kit:NoSuchSymbol}[1]", true, true, 10 + 2 * 5},
        {"{ui_kit:ButtonPlain}", false, false, 0},
    };
    // A class name needs the domain and a number needs the factories. When a source gives both and
    // the class is not found, the number decides: the NoSuchSymbol case ends up with the second
    // box.
    for (const auto& c : cases) {
        zone->classDomain = c.withDomain ? &libraries : nullptr;
        zone->setContent(platform::Markup::trusted(std::string(R"(<img source=")") + c.source + R"("/>)"),
                         c.withFactories ? two : GraphicElements{});
        zone->updateNow();
        const auto& run = zone->flow()->content.paragraphs.at(0).runs.at(0);
        // An unresolved image still leaves a graphic run in the paragraph, only with a null
        // graphic.
        ASSERT_EQ(run.kind, platform::TextRun::Kind::GRAPHIC) << c.source;
        EXPECT_EQ(bool(run.graphic), c.width != 0) << c.source;
        if (!run.graphic) continue;
        const platform::Rect bounds = run.graphic->getBounds(run.graphic.get());
        if (c.width > 0) {
            EXPECT_DOUBLE_EQ(bounds.width, c.width) << c.source;
        }
        EXPECT_EQ(bounds.x, 0) << c.source;
        EXPECT_EQ(bounds.y, 0) << c.source;
        EXPECT_EQ(run.graphic->parent(), zone->controller().get()) << "shown in the zone's lines";
    }

    // The box is transparent: the graphic stands at the margin, from the top of its own drawing.
    auto offset = box(30, 12);
    // The child's offset makes the sprite's drawing begin at -7, -4 from its own origin. To show
    // it at 5, 0 the unscaled sprite itself must be moved to 12, 4.
    auto shifted = std::make_shared<platform::Sprite>();
    shifted->addChild(offset);
    offset->x = -7;
    offset->y = -4;
    zone->setContent(R"(<img source="[0]"/>)"_markup, {[&] { return shifted; }});
    zone->updateNow();
    EXPECT_DOUBLE_EQ(shifted->getBounds(shifted->parent()).x, 5);
    EXPECT_DOUBLE_EQ(shifted->getBounds(shifted->parent()).y, 0);
}

TEST_F(TextZoneTest, APlayersTextStaysTextAndBadMarkupStillShows) {
    // Escaping turns the angle brackets and ampersand into entities, so the reader gets back the
    // very characters typed.
    zone->setContent(platform::escape("<b>Brindille</b> & co"));
    EXPECT_EQ(zone->text(), "<b>Brindille</b> & co");
    // The unclosed br is not valid XML, yet it still yields a line break in the fallback text.
    zone->setContent("a <br> b"_markup);
    EXPECT_EQ(zone->text(), "a \n b") << "not well-formed: its plain text";
    zone->updateNow();
    EXPECT_GT(zone->controller()->numLines(), 0);
}

TEST(PaddingTest, PrintsItsFourMarginsInOrder) {
    EXPECT_EQ((Padding{1, 2, 3, -4}).toString(), "[Padding, top:1, right:2, bottom:3, left:-4]");
}

// The using declaration makes the inherited conversion callable from the test.
struct Skin : ArtworkInstanceContainer {
    using ArtworkInstanceContainer::textFieldToTextZone;
};

TEST_F(TextZoneTest, AFieldBecomesAZoneInItsPlaceWithItsFormatBoxFlooredPositionAndText) {
    Skin skin;
    auto field = std::make_shared<platform::TextField>();
    field->name = "bodyField";
    // Both coordinates are rounded down, 10.7 to 10 and 20.2 to 20, and the font size 13.6
    // likewise becomes 13.
    field->x = 10.7;
    field->y = 20.2;
    field->setSize(120, 40);
    platform::TextFormat format;
    format.font = "body";
    format.size = 13.6;
    format.color = 0x336699;
    format.align = platform::TextAlign::RIGHT;
    format.leading = 3;
    format.letterSpacing = 0.5;
    field->setDefaultTextFormat(format);
    field->setText("Fill <me> & co\nand more");
    // With a sibling on both sides, index 1 proves the zone took the field's slot; one simply
    // appended would land at 2.
    skin.addChild(std::make_shared<platform::Sprite>());
    skin.addChild(field);
    skin.addChild(std::make_shared<platform::Sprite>());

    // This local zone hides the fixture's member of the same name.
    const auto zone = skin.textFieldToTextZone("bodyField");
    EXPECT_EQ(zone->x, 10);
    EXPECT_EQ(zone->y, 20);
    EXPECT_EQ(zone->parent(), &skin);
    EXPECT_EQ(skin.getChildIndex(*zone), 1) << "in the field's place among its siblings";
    EXPECT_EQ(skin.numChildren(), 3);
    EXPECT_EQ(field->parent(), nullptr);
    EXPECT_EQ(zone->boxWidth(), 120);
    EXPECT_EQ(zone->boxHeight(), 40);
    EXPECT_EQ(zone->text(), "Fill <me> & co\nand more") << "the art's text is text, not markup";
    EXPECT_EQ(zone->defaultFontFamily, "bodyCFF") << "the font's compact face";
    EXPECT_EQ(zone->defaultFontSize, 13);
    EXPECT_EQ(zone->defaultTextColor, Color3::fromRgbUInt(0x336699));
    EXPECT_EQ(zone->defaultTextAlign, platform::TextAlign::RIGHT);
    EXPECT_EQ(zone->defaultLeading, 3) << "the art's spacing, so the lines stand as they did";
    EXPECT_EQ(zone->defaultLetterSpacing, 0.5);
    EXPECT_THAT(zone->wrap({}).str(), ::testing::HasSubstr(R"( leading="3" letterSpacing="0.5">)"));
    EXPECT_THROW(skin.textFieldToTextZone("bodyField"), TypeError)
        << "the field is gone; its name is the zone's";
}

} // namespace
} // namespace brellum::toolkit::ui
