// Renders a few fields and flows to PNG files beside the build for a person to look at, and checks
// that the text landed inside its boxes in the colours asked for.
#include "platform/text_field.h"
#include "platform/text_flow.h"

#include "platform/display_stage.h"
#include "platform/loop.h"
#include "platform/render.h"
#include "text_support.h"

#include <gtest/gtest.h>

using namespace brellum::platform;

namespace {

/// Counts pixels near a colour inside a stage rectangle.
int pixelsNear(const BitmapData& image, Rect area, std::uint32_t rgb) {
    // The area is in pixels of the image, so callers multiply stage units by the render scale. The
    // right and bottom edges are left out.
    int count = 0;
    for (int y = static_cast<int>(area.y); y < static_cast<int>(area.bottom()); ++y)
        for (int x = static_cast<int>(area.x); x < static_cast<int>(area.right()); ++x) {
            const std::uint32_t p = image.getPixel32(x, y);
            // The larger value comes first because unsigned subtraction wraps: 10 - 20 would be
            // huge. Each channel may differ by up to 39, so 0x7A, which is 122, accepts 83 to 161
            // and takes in some of the softened edges of letters. Alpha is not compared.
            auto near = [](std::uint32_t a, std::uint32_t b) { return a > b ? a - b < 40 : b - a < 40; };
            if (near((p >> 16) & 0xFF, (rgb >> 16) & 0xFF) && near((p >> 8) & 0xFF, (rgb >> 8) & 0xFF) &&
                near(p & 0xFF, rgb & 0xFF))
                ++count;
        }
    return count;
}

} // namespace

TEST(TextRender, FieldsAndFlowsLookRight) {
    // These tests have no fixture, so each one asks for the application object itself before text
    // is laid out.
    brellum::test::guiApp();
    ManualScheduler scheduler;
    auto stage = std::make_shared<Stage>(scheduler, 480, 300);
    stage->color = 0x2B1D14; // dark timber

    // Children added later are drawn over earlier ones, so the parchment and the panel each go in
    // before the text that stands on them.
    auto parchment = std::make_shared<Sprite>();
    parchment->graphics.beginFill(0xF2E3C2);
    parchment->graphics.drawRoundRect(10, 10, 220, 280, 12);
    stage->addChild(parchment);

    auto title = std::make_shared<TextField>();
    title->setDefaultTextFormat(
        {.font = "display", .size = 30, .color = 0x7A3B10, .align = TextAlign::CENTER});
    title->setSize(220, 44);
    title->x = 10;
    title->y = 16;
    title->setText("Brellum");
    stage->addChild(title);

    auto body = std::make_shared<TextField>();
    body->setDefaultTextFormat({.font = "Verdana", .size = 12, .color = 0x3A2A1A});
    body->setWordWrap(true);
    body->setMultiline(true);
    body->setSize(200, 150);
    body->x = 20;
    body->y = 64;
    // The link and hit point colours come from this sheet alone, so counting their pixels below
    // shows that it was applied to the text.
    body->setStyleSheet(
        StyleSheet::parse("a { color: #6A8231; text-decoration: underline } .hp { color: #B8860B }"));
    body->setHtmlText(
        "<p><b>Gorm the Wall</b> holds the line.</p><p>Hit points: <span class='hp'>12 / 14</span>"
        "</p><p align='justify'>Orders are given in turns; the server plays both clubs' orders "
        "at once. Read the <a href='event:rules'>rules</a> before your first match.</p>"
        "<p><i>Accents: déjà vu, Straße, señor</i></p>"_markup);
    stage->addChild(body);

    auto input = std::make_shared<TextField>();
    input->setDefaultTextFormat({.font = "Verdana", .size = 13, .color = 0x1A1A1A});
    input->setInput(true);
    input->background = 0xFFFFFF;
    input->border = 0x6B4A2A;
    input->setSize(200, 22);
    input->x = 20;
    input->y = 226;
    // No check below reads this field; it is there for the person who looks at the picture.
    input->setText("password123");
    input->setDisplayAsPassword(true);
    stage->addChild(input);

    auto chatInput = std::make_shared<TextField>();
    chatInput->setDefaultTextFormat({.font = "Verdana", .size = 13, .color = 0x1A1A1A});
    chatInput->setInput(true);
    chatInput->background = 0xFFFFFF;
    chatInput->border = 0x6B4A2A;
    chatInput->setSize(200, 22);
    chatInput->x = 20;
    chatInput->y = 256;
    chatInput->setText("select me please");
    stage->addChild(chatInput);
    stage->setFocus(chatInput);
    // Positions 7 to 9 cover "me", with the end left out. The highlight is looked for below.
    chatInput->setSelection(7, 9);

    auto panel = std::make_shared<Sprite>();
    panel->graphics.beginFill(0x1C1410, 0.9);
    panel->graphics.drawRect(240, 10, 230, 280);
    stage->addChild(panel);
    auto flow = TextFlow::import(
        "<flow xmlns='urn:brellum:flow' version='2.0.0' fontFamily='VerdanaCFF' fontSize='12' "
        "color='#e0e0e0'>"
        "<p><span fontWeight='bold' color='#77B5FE'>Ann</span> : who plays the beach stadium tonight?</p>"
        "<p><span fontWeight='bold'>Gorm</span><br/><span color='#FFFF00'>12 HP</span> <img "
        "source='[0]'/></p>"
        "<p color='#17D11D'>You joined the channel.</p>"
        "<p fontFamily='mono' fontSize='11' color='#CCCCCC'>[WARN] mono console line</p></flow>"_markup,
        [](const TextRun&) {
            // The markup has one image, so the callback need not look at the run. The white disc
            // covers the middle and leaves a ring of about 151 square units, or some 600 pixels at
            // scale 2, well over the 100 asked for below.
            auto target = std::make_shared<Sprite>();
            target->graphics.beginFill(0xEC4A13);
            target->graphics.drawCircle(8, 8, 8);
            target->graphics.beginFill(0xFFFFFF);
            target->graphics.drawCircle(8, 8, 4);
            return target;
        });
    flow->padding = {4, 4, 4, 4};
    // A paragraph built in code goes in after the imported ones, so it ends up as the last line of
    // the chat.
    TextParagraph line;
    line.format = {.font = "VerdanaCFF", .size = 12, .color = 0xE0E0E0};
    auto name = std::make_shared<TextLink>("event:nameClickedOnChatView");
    line.addLink(name, "Bob", {.bold = true});
    line.addText(" : see ");
    line.addLink(std::make_shared<TextLink>("https://example.org/shop", "_blank"), "the shop",
                 {.color = 0xC1EEF4, .underline = true});
    flow->addParagraph(line);
    // No other element in the scene has a colour near this one, so its pixels tell whether a link
    // is being hovered.
    flow->linkFormats.hover = TextFormat{.color = 0x43CEE0, .underline = true};
    auto chat = std::make_shared<FlowContainer>(230, 280);
    chat->x = 240;
    chat->y = 10;
    stage->addChild(chat);
    flow->attach(chat);
    flow->composeAll();

    // At scale 2 the 480 by 300 stage becomes an image of 960 by 600, hence the factor 2 in the
    // areas below.
    const auto image = renderStage(*stage, 480, 300, 2);
    image->savePng(brellum::test::shotPath("text_render.png"));

    // Title ink inside its box, and body ink in the body colour inside the body's box only.
    EXPECT_GT(pixelsNear(*image, {20 * 2, 16 * 2, 200 * 2, 44 * 2}, 0x7A3B10), 300);
    // Ink is counted against a low threshold and not an exact number, since the shapes of letters
    // vary with how the font is drawn.
    EXPECT_GT(pixelsNear(*image, {20 * 2, 64 * 2, 200 * 2, 150 * 2}, 0x3A2A1A), 500);
    EXPECT_GT(pixelsNear(*image, {20 * 2, 64 * 2, 200 * 2, 150 * 2}, 0x6A8231), 30);
    EXPECT_GT(pixelsNear(*image, {20 * 2, 64 * 2, 200 * 2, 150 * 2}, 0xB8860B), 30);
    // The body ends at x 220, and this strip covers 221 to 229, still on the parchment, which ends
    // at 230. It must not reach the timber: that colour is within 40 of the ink on each channel
    // and would be counted as text.
    EXPECT_EQ(pixelsNear(*image, {221 * 2, 64 * 2, 16, 150 * 2}, 0x3A2A1A), 0); // nothing spills out
    // The inline graphic is drawn in the chat panel.
    EXPECT_GT(pixelsNear(*image, {240 * 2, 10 * 2, 230 * 2, 280 * 2}, 0xEC4A13), 100);
    // The selection is painted in the chat input.
    EXPECT_GT(pixelsNear(*image, {20 * 2, 256 * 2, 200 * 2, 22 * 2}, 0x3874D8), 50);

    // The pointer over a link shows the flow's hover format, and leaving it the normal one again.
    const Rect panelArea{240 * 2, 10 * 2, 230 * 2, 280 * 2};
    // Nothing is hovered before the pointer first moves, which gives the later counts their
    // meaning.
    EXPECT_EQ(pixelsNear(*image, panelArea, 0x43CEE0), 0);
    // The middle of the last line, where the shop link stands: the container's y of 10, the top
    // padding of 4, then all lines but half of one at their average height. The 8 taken off is the
    // padding above and below. With 8 lines in a height of 128, a line is 15 high and the result
    // is 10 + 4 + 7.5 * 15 = 126.5.
    const double shopY =
        10 + 4 + (chat->numLines() - 0.5) * (chat->composedBounds().height - 8) / chat->numLines();
    // The x is the container's 240, its padding of 4, and 75 more to get past the name and into
    // the link.
    stage->pointerMove({240 + 4 + 75, shopY});
    const auto hovered = renderStage(*stage, 480, 300, 2);
    hovered->savePng(brellum::test::shotPath("text_render_hover.png"));
    EXPECT_GT(pixelsNear(*hovered, panelArea, 0x43CEE0), 30);
    stage->pointerMove({400, 200});
    EXPECT_EQ(pixelsNear(*renderStage(*stage, 480, 300, 2), panelArea, 0x43CEE0), 0);
}

TEST(TextRender, ScrolledFieldsClipTheirLines) {
    brellum::test::guiApp();
    ManualScheduler scheduler;
    auto stage = std::make_shared<Stage>(scheduler, 240, 100);
    stage->color = 0xFFFFFF;
    auto log = std::make_shared<TextField>();
    log->setDefaultTextFormat({.font = "mono", .size = 11, .color = 0x000000});
    log->setMultiline(true);
    log->setWordWrap(true);
    log->setSize(200, 40);
    log->x = 20;
    log->y = 30;
    // Five lines do not fit into a height of 40, so there is text to clip.
    log->setText("line one\nline two\nline three\nline four\nline five");
    log->setTextFormat({.color = 0xFF4444}, log->getLineOffset(2), log->getLineOffset(3));
    log->setScrollV(2);
    stage->addChild(log);
    const auto image = renderStage(*stage, 240, 100, 2);
    image->savePng(brellum::test::shotPath("text_render_scrolled.png"));
    // Nothing above or below the box, the red third line inside it.
    EXPECT_EQ(pixelsNear(*image, {0, 0, 480, 30 * 2}, 0x000000), 0);
    // The box spans y 30 to 70, so this is the whole band beneath it, as the check above took the
    // whole band over it. The stage is white, and any black there could only be spilled text.
    EXPECT_EQ(pixelsNear(*image, {0, 70 * 2, 480, 30 * 2}, 0x000000), 0);
    EXPECT_GT(pixelsNear(*image, {20 * 2, 30 * 2, 200 * 2, 40 * 2}, 0xFF4444), 30);
}

TEST(TextRender, CaretAndComposingText) {
    brellum::test::guiApp();
    ManualScheduler scheduler;
    auto stage = std::make_shared<Stage>(scheduler, 240, 60);
    stage->color = 0xFFFFFF;
    auto input = std::make_shared<TextField>();
    // The caret is drawn in the text colour, so the counts below find it by this value. The grey
    // border is too far from it to be counted.
    input->setDefaultTextFormat({.font = "Verdana", .size = 14, .color = 0x1030A0});
    input->setInput(true);
    input->border = 0x808080;
    input->setSize(200, 24);
    input->x = 20;
    input->y = 18;
    stage->addChild(input);
    stage->setFocus(input);
    const Rect box{20 * 2, 18 * 2, 200 * 2, 24 * 2};
    // An empty focused field shows its caret at the start, and it blinks.
    EXPECT_GT(pixelsNear(*renderStage(*stage, 240, 60, 2), {box.x, box.y, 16, box.height}, 0x1030A0), 20);
    // This passes one blink step of 530 but not the second at 1060, so the caret is off. With the
    // field empty, no pixel of the text colour may remain.
    scheduler.advance(600);
    EXPECT_EQ(pixelsNear(*renderStage(*stage, 240, 60, 2), box, 0x1030A0), 0);
    input->setText("Stra");
    input->setSelection(4, 4);
    // The first argument is the committed text, here none, and the second is the text still being
    // composed. The literal is split because the e is a hexadecimal digit and would otherwise be
    // read as part of the escape before it.
    input->inputMethod("", "\xC3\x9F"
                           "e");
    const auto image = renderStage(*stage, 240, 60, 2);
    image->savePng(brellum::test::shotPath("text_render_caret.png"));
    EXPECT_GT(pixelsNear(*image, box, 0x1030A0), 200);
    // Composed letters are shown in the field but do not join its text until they are committed.
    EXPECT_EQ(input->text(), "Stra");
    // Composing shows the caret again, after the composed letters.
    const Rect caret = input->caretBounds();
    EXPECT_GT(caret.x, input->textWidth() - 2);
    // The caret's bounds are relative to the field, so its x of 20 is added. The strip starts one
    // unit to the left and is 6 pixels, or 3 units, wide to allow for rounding.
    EXPECT_GT(pixelsNear(*image, {(20 + caret.x - 1) * 2, box.y, 6, box.height}, 0x1030A0), 10);
}

TEST(TextRender, ABlinkRepaintsTheCaretAloneAndAnEditTheWholeField) {
    brellum::test::guiApp();
    ManualScheduler scheduler;
    auto stage = std::make_shared<Stage>(scheduler, 240, 60);
    stage->color = 0xFFFFFF;
    auto backdrop = std::make_shared<Sprite>(); // what the field's repaint draws again beneath it
    backdrop->graphics.beginFill(0xF2E3C2);
    backdrop->graphics.drawRoundRect(10, 10, 220, 40, 8);
    stage->addChild(backdrop);
    auto input = std::make_shared<TextField>();
    input->setDefaultTextFormat({.font = "Verdana", .size = 14, .color = 0x1030A0});
    input->setInput(true);
    input->setSize(200, 24);
    input->x = 20.5; // the caret stands between device pixels
    input->y = 18;
    input->setText("Ballast");
    stage->addChild(input);
    stage->setFocus(input);
    input->setSelection(3, 3);

    const double scale = 1.875; // a 1920-wide window
    // The height is 112.5 and is cut to 112, so the bottom edge does not fall on a whole stage
    // unit.
    const int w = static_cast<int>(240 * scale), h = static_cast<int>(60 * scale);
    // One renderer serves the whole test, because the damage it reports is the difference from
    // what it saw last.
    Renderer renderer;
    BitmapData shown(w, h);
    // Damage has to be asked for before painting, as it settles what is painted. The image is kept
    // between calls, so pixels outside the damage are those of earlier looks.
    const auto look = [&] {
        auto damage = renderer.damage(*stage, w, h, scale);
        renderer.paint(shown, 0xFFFFFFFF); // the stage's colour, as renderStage paints it
        return damage;
    };
    // Compares every pixel with a fresh full render, so a stale or badly redrawn spot shows up
    // wherever it is. The assertion leaves only this lambda, at the first pixel that differs.
    const auto expectAsPaintedWhole = [&](const char* when) {
        const auto whole = renderStage(*stage, w, h, scale);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                ASSERT_EQ(shown.getPixel32(x, y), whole->getPixel32(x, y))
                    << when << ", pixel " << x << "," << y;
    };
    // The first look paints everything and sets the state that later damage is measured against.
    look();
    const Rect caret = input->caretBounds();
    for (const char* blink : {"caret off", "caret on"}) {
        // One blink step, after which the caret has changed and nothing else has.
        scheduler.advance(530);
        const auto damage = look();
        ASSERT_EQ(damage.size(), 1u) << blink;
        // The limits are in device pixels: a few for the caret's width, and below its height times
        // the scale with 6 to spare for rounding.
        EXPECT_LE(damage[0].width, 8) << blink;
        EXPECT_LE(damage[0].height, caret.height * scale + 6) << blink;
        // The field's x of 20.5 plus the caret's place within it, turned into device pixels.
        EXPECT_NEAR(damage[0].x, (20.5 + caret.x) * scale, 5) << blink;
        expectAsPaintedWhole(blink);
    }
    // Typing changes more than the caret: the field is repainted whole, and so is a blink that
    // follows another the renderer did not see.
    input->replaceSelectedText("l");
    auto damage = look();
    ASSERT_FALSE(damage.empty());
    // The field is 200 units wide, so a full repaint covers at least 375 pixels, far more than the
    // 8 allowed for a caret.
    EXPECT_GE(damage[0].width, 200 * scale);
    expectAsPaintedWhole("typed");
    // After two steps the caret is back in the state it had, yet the damage must not be empty or
    // limited to the caret.
    scheduler.advance(2 * 530);
    damage = look();
    ASSERT_FALSE(damage.empty());
    EXPECT_GE(damage[0].width, 200 * scale) << "two blinks since the last look";
    expectAsPaintedWhole("two blinks on");
    // The blinks after an edit show the caret where the edit left it, not where it stood.
    input->replaceSelectedText("WW");
    // This look takes in the edit, so that the blinks that follow are the only change left to
    // report.
    look();
    const Rect moved = input->caretBounds();
    // The new place must lie over 10 units from the old, which is more than 18 pixels. With a
    // tolerance of 5, a repaint at the old place could then not pass.
    ASSERT_GT(moved.x, caret.x + 10);
    for (const char* blink : {"caret off after the edit", "caret on after the edit"}) {
        scheduler.advance(530);
        damage = look();
        ASSERT_EQ(damage.size(), 1u) << blink;
        EXPECT_LE(damage[0].width, 8) << blink;
        EXPECT_NEAR(damage[0].x, (20.5 + moved.x) * scale, 5) << blink;
        expectAsPaintedWhole(blink);
    }
}
