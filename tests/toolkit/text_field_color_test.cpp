/*
 * Checks the colour matrix with which TextFieldColor gives one text field three chosen colours,
 * for its text, its selection and its selected text. The field itself draws in pure red, and the
 * matrix filter turns red, black and white into the three colours. The first tests read the matrix
 * from the object or the field and apply it by hand; the last renders a stage and counts pixels.
 */
#include "toolkit/ui/text_field_color.h"

#include "ui_fixture.h"

#include "platform/display_stage.h"
#include "platform/loop.h"
#include "platform/render.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace brellum::toolkit::ui {
namespace {

using platform::ColorMatrixFilter;
using platform::TextField;

/// Text fields need the application for their fonts.
struct TextFieldColorTest : ::testing::Test {
    void SetUp() override { test::application(); }
};

// The matrix is stored flat, row after row, five values each: factors for red, green, blue and
// alpha, then an offset on the 0 to 255 scale.
std::array<double, 5> row(const ColorMatrixFilter& f, int r) {
    return {f.matrix[r * 5], f.matrix[r * 5 + 1], f.matrix[r * 5 + 2], f.matrix[r * 5 + 3],
            f.matrix[r * 5 + 4]};
}

TEST_F(TextFieldColorTest, WhiteTextAndSelectionWithBlackSelectedTextGiveTheRowsOfTheExample) {
    auto field = std::make_shared<TextField>();
    // Put there first so the test can see it replaced and not kept beside the new filter.
    field->filters.edit().push_back(platform::GlowFilter{});
    TextFieldColor colour(field, 0xFFFFFF, 0xFFFFFF, 0x000000);
    for (int r = 0; r < 3; ++r) {
        auto got = row(colour.colorMatrixFilter(), r);
        // Each output channel is 255 minus the input green. Red text and the black highlight have
        // green 0 and become 255, white; white selected text has green 255 and becomes 0, black.
        std::array<double, 5> want{0, -1, 0, 0, 255};
        for (int i = 0; i < 5; ++i)
            EXPECT_NEAR(got[i], want[i], 1e-12) << "row " << r << " column " << i;
    }
    // Alpha passes through unchanged, so the edges of the letters keep their smoothing.
    EXPECT_EQ(row(colour.colorMatrixFilter(), 3), (std::array<double, 5>{0, 0, 0, 1, 0}));
    ASSERT_EQ(field->filters->size(), 1u) << "the colouring replaces the field's other filters";
    EXPECT_EQ(std::get<ColorMatrixFilter>(field->filters->at(0)), colour.colorMatrixFilter());
    EXPECT_EQ(field->defaultTextFormat().color, 0xFF0000u);
}

// Pure red text maps to the text colour, a black highlight to the selection colour and white
// selected text to the selected-text colour, channel by channel.
TEST_F(TextFieldColorTest, TheMatrixMapsRedBlackAndWhiteToTheThreeColours) {
    auto field = std::make_shared<TextField>();
    TextFieldColor colour(field);
    colour.setTextColor(0x336699);
    colour.setSelectionColor(0x102030);
    colour.setSelectedColor(0xC0B0A0);
    const auto& m = std::get<ColorMatrixFilter>(field->filters->at(0)).matrix;
    // Blue is left out, as its factor is 0 in the rows checked above. For the red channel here the
    // offset is 0x10 = 16 and the red factor (51 - 16) / 255, so red 255 gives 51 = 0x33. The
    // green factor (192 - 51) / 255 then lifts white to 192 = 0xC0.
    auto apply = [&](double r, double g, int out) {
        return m[out * 5] * r + m[out * 5 + 1] * g + m[out * 5 + 4];
    };
    const std::uint32_t text = 0x336699, selection = 0x102030, selected = 0xC0B0A0;
    for (int c = 0; c < 3; ++c) {
        // Shifts of 16, 8 and 0 pick red, green and blue.
        int shift = 16 - 8 * c;
        EXPECT_NEAR(apply(255, 0, c), (text >> shift) & 0xFF, 1e-9);
        EXPECT_NEAR(apply(0, 0, c), (selection >> shift) & 0xFF, 1e-9);
        EXPECT_NEAR(apply(255, 255, c), (selected >> shift) & 0xFF, 1e-9);
    }
}

TEST_F(TextFieldColorTest, ANewFieldIsColouredOnlyAtTheNextColourWrite) {
    auto first = std::make_shared<TextField>();
    TextFieldColor colour(first, 0x00FF00);
    auto second = std::make_shared<TextField>();
    // Only changes which field is used. The filter and the red ink reach it with the next colour
    // write, so a caller who needs the colours at once must set one.
    colour.setTextField(second);
    EXPECT_TRUE(second->filters->empty());
    colour.setSelectedColor(0x0000FF);
    EXPECT_EQ(second->filters->size(), 1u);
    EXPECT_EQ(second->defaultTextFormat().color, 0xFF0000u);
}

// Drawn on a stage, the field shows the three colours and no trace of its red ink.
TEST_F(TextFieldColorTest, AFocusedFieldPaintsItsTextHighlightAndSelectedTextInTheirColours) {
    platform::ManualScheduler clock;
    auto stage = std::make_shared<platform::Stage>(clock);
    auto field = std::make_shared<TextField>();
    field->setDefaultTextFormat({.font = "Verdana", .size = 20});
    field->setInput(true);
    field->setSize(300, 30);
    field->setText("WWWWWWWWMMMMMMMM");
    stage->addChild(field);
    constexpr std::uint32_t text = 0x20C020, highlight = 0x2040E0, selected = 0xFFE000;
    TextFieldColor colour(field, text, highlight, selected);
    stage->setFocus(field);
    // Covers the eight W's, leaving the M's in the plain text colour, so both letter colours are
    // in one picture.
    field->setSelection(0, 8);
    const auto image = platform::renderStage(*stage, 320, 40, 1);
    // Counts pixels whose channels all lie within 23 of the colour. Smoothed edges blend two
    // colours and mostly fall outside, while the three colours differ by far more than 23 in some
    // channel, so no pixel counts for two of them.
    auto count = [&](std::uint32_t rgb) {
        int n = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 320; ++x) {
                const std::uint32_t p = image->getPixel32(x, y);
                int far = 0;
                for (int shift : {16, 8, 0})
                    far = std::max(far, std::abs(int((p >> shift) & 0xFF) - int((rgb >> shift) & 0xFF)));
                n += far < 24;
            }
        return n;
    };
    // The counts are lower bounds, not exact figures, as the number of solid pixels depends on how
    // the font is drawn.
    EXPECT_GT(count(highlight), 400) << "the highlight behind the first eight letters";
    EXPECT_GT(count(selected), 60) << "the selected letters";
    EXPECT_GT(count(text), 60) << "the letters after the selection";
    EXPECT_EQ(count(0xFF0000), 0) << "the field's own red ink never shows";
}

} // namespace
} // namespace brellum::toolkit::ui
