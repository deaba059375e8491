/*
 * Checks how text is split into lines, measured, and mapped between character positions and
 * points. A test sets the width and the wrapping, builds the layout from plain or parsed text over
 * a base format, then asks for lines, carets and links. Most expectations compare one answer of
 * the layout with another, since exact sizes depend on the font. The first test covers the
 * embedded fonts and the names that map to them.
 */
#include "platform/text_fonts.h"
#include "platform/text_layout.h"
#include "text_support.h"

#include <QFontInfo>
#include <QFontMetricsF>

#include <gtest/gtest.h>

using namespace brellum::platform;

namespace {
class TextLayoutTest : public ::testing::Test {
protected:
    void SetUp() override { brellum::test::guiApp(); }
    // The base format for the builds; tests that need another leading or alignment lay it over
    // this one with merged.
    TextFormat body{.font = "Verdana", .size = 12};
};
} // namespace

TEST_F(TextLayoutTest, EmbeddedFacesAreLoadedAndNamesMapToThem) {
    EmbeddedFonts::load();
    EXPECT_EQ(EmbeddedFonts::list().size(), 7u);
    EXPECT_EQ(EmbeddedFonts::familyFor("VerdanaCFF"), EmbeddedFonts::BODY);
    EXPECT_EQ(EmbeddedFonts::familyFor("_sans"), EmbeddedFonts::BODY);
    EXPECT_EQ(EmbeddedFonts::familyFor("mono"), EmbeddedFonts::MONO);
    EXPECT_EQ(EmbeddedFonts::familyFor("display"), EmbeddedFonts::DISPLAY);
    // A name nobody registered falls back to the body family instead of failing.
    EXPECT_EQ(EmbeddedFonts::familyFor("Comic Whatever"), EmbeddedFonts::BODY);
    // Qt quietly substitutes another family for one it lacks. QFontInfo reports the font really
    // used, so equal names prove that the face was loaded.
    for (const char* family : {EmbeddedFonts::BODY, EmbeddedFonts::MONO, EmbeddedFonts::DISPLAY})
        EXPECT_EQ(QFontInfo(QFont(family)).family().toStdString(), family);
}

TEST_F(TextLayoutTest, WrapsAtWordsAndMeasuresLines) {
    TextLayout layout;
    layout.setWidth(120, true);
    layout.buildPlain("The ball flies over the stand and lands in the pond", body);
    const int lines = layout.numLines();
    EXPECT_GE(lines, 3);
    EXPECT_LE(layout.textWidth(), 120);
    // With one font throughout, the lines are equally high, so the total is the count times the
    // height of the first.
    EXPECT_NEAR(layout.textHeight(), lines * (layout.lineBottom(0) - layout.lineTop(0)), 1.0);
    // Each line must begin where the one above it ends, with no gap or overlap; the last line has
    // no follower and is left out.
    for (int i = 0; i + 1 < lines; ++i)
        EXPECT_NEAR(layout.lineBottom(i), layout.lineTop(i + 1), 0.01);
    // Lines start where the previous one ended, on word starts.
    EXPECT_EQ(layout.lineStartPosition(0), 0);
    for (int i = 1; i < lines; ++i) {
        EXPECT_GT(layout.lineStartPosition(i), layout.lineStartPosition(i - 1));
        // A position on the boundary belongs to the line it starts, not to the one that ends
        // there.
        EXPECT_EQ(layout.lineOfPosition(layout.lineStartPosition(i)), i);
    }
    // One index past the last line is allowed and gives the text's length, so the end of a line
    // can be read as the start of the next.
    EXPECT_EQ(layout.lineStartPosition(lines), layout.length());

    // Changing the width lays out the text already built; no new build call is needed.
    layout.setWidth(120, false);
    EXPECT_EQ(layout.numLines(), 1);
    EXPECT_GT(layout.textWidth(), 120);

    // A word longer than the box still breaks rather than spilling out.
    layout.setWidth(40, true);
    layout.buildPlain("Supercalifragilistic", body);
    EXPECT_GE(layout.numLines(), 2);
    EXPECT_LE(layout.textWidth(), 40);
}

TEST_F(TextLayoutTest, ParagraphsBreaksAndLeading) {
    TextLayout layout;
    layout.setWidth(400, true);
    RichText rt = parseFieldMarkup("<p>one<br>two</p><p>three</p>"_markup);
    layout.build(rt, body);
    // The br tag and the paragraph end each start a new line, which makes three.
    EXPECT_EQ(layout.numLines(), 3);
    const double plain = layout.textHeight();
    layout.build(rt, body.merged({.leading = 6}));
    EXPECT_NEAR(layout.textHeight(), plain + 2 * 6, 1.0); // between lines, not after the last
}

TEST_F(TextLayoutTest, HitsLinksAndPositions) {
    TextLayout layout;
    layout.setWidth(400, false);
    // Without its tags the text is "go here now", 11 characters long, with the link on positions 3
    // to 6.
    layout.build(parseFieldMarkup("go <a href='event:x'>here</a> now"_markup), body);
    ASSERT_EQ(layout.links().size(), 1u);
    const auto inLink = layout.caretAt(5);
    const double midY = (inLink.top + inLink.bottom) / 2;
    EXPECT_EQ(layout.linkAt(inLink.x, midY), layout.links()[0]);
    EXPECT_EQ(layout.linkAt(layout.caretAt(1).x, midY), nullptr);
    // Beyond the end of the line no link is hit, even at the right height.
    EXPECT_EQ(layout.linkAt(layout.caretAt(11).x + 50, midY), nullptr);
    // A point just right of the caret at 7 still gives 7, while points off either end are held to
    // 0 and 11.
    EXPECT_EQ(layout.positionAt(layout.caretAt(7).x + 0.4, midY), 7);
    EXPECT_EQ(layout.positionAt(-20, midY), 0);
    EXPECT_EQ(layout.positionAt(1000, midY), 11);
}

TEST_F(TextLayoutTest, AlignmentPlacesLinesInTheBox) {
    TextLayout layout;
    layout.setWidth(300, false);
    // The second value is the share of the free width that lies left of the line. If the text
    // measured 20, 280 would be free and the centred line would start at 140.
    for (auto [align, expected] :
         {std::pair{TextAlign::LEFT, 0.0}, {TextAlign::CENTER, 0.5}, {TextAlign::RIGHT, 1.0}}) {
        layout.buildPlain("abc", body.merged({.align = align}));
        const double free = 300 - layout.textWidth();
        EXPECT_NEAR(layout.caretAt(0).x, free * expected, 1.5) << static_cast<int>(align);
    }
}

TEST_F(TextLayoutTest, RelayingTheTailMatchesAFreshLayout) {
    const RichText before =
        parseFieldMarkup("<p>first line of text</p><p>second, <a href='event:a'>old link</a></p>"_markup);
    const RichText after = parseFieldMarkup(
        "<p>first line of text</p><p>second, <a href='event:b'>a new and much longer link</a> here</p>"
        "<p>third <b>bold</b> paragraph that wraps over the width</p>"_markup);
    TextLayout incremental, fresh;
    for (TextLayout* layout : {&incremental, &fresh})
        layout->setWidth(150, true);
    incremental.build(before, body);
    // Paragraph 0 is the same in both texts and may be kept; everything from paragraph 1 on is
    // laid out again, including a paragraph the old text did not have.
    incremental.rebuildFrom(1, after, body);
    fresh.build(after, body);
    // Stops the test when the counts differ, since the loop below asks both layouts for the same
    // line indices.
    ASSERT_EQ(incremental.numLines(), fresh.numLines());
    EXPECT_EQ(incremental.length(), fresh.length());
    for (int i = 0; i < fresh.numLines(); ++i) {
        EXPECT_EQ(incremental.lineStartPosition(i), fresh.lineStartPosition(i)) << i;
        EXPECT_DOUBLE_EQ(incremental.lineBottom(i), fresh.lineBottom(i)) << i;
    }
    // The words before the link take 8 characters, so 10 past the start of that line lies inside
    // it. The point comes from the fresh layout and is tried on the other, so link areas must
    // agree as well.
    const auto inLink = fresh.caretAt(fresh.lineStartPosition(1) + 10);
    const auto hit = incremental.linkAt(inLink.x, (inLink.top + inLink.bottom) / 2);
    ASSERT_TRUE(hit);
    // The old link pointed to event:a, so this shows that it was replaced and not left behind.
    EXPECT_EQ(hit->href, "event:b");
}
