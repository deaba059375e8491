// The club's colour choice: positions kept across palettes, values looked up in the rows, and no
// missing colour ever read after a change to shorter rows.
#include <gtest/gtest.h>

#include "client/premiumservice/color_selection.h"

namespace brellum::client::premiumservice {
namespace {

using toolkit::Color3;

// Turns 0xRRGGBB numbers into a colour row in the order written, so a position in the list is the
// position the model uses.
ColorRow row(std::initializer_list<std::uint32_t> colours) {
    ColorRow out;
    for (auto c : colours)
        out.push_back(Color3::fromRgbUInt(c));
    return out;
}

/// Light, dark and sigil rows, as the catalogue fills them.
ClubPaletteItem palette(int id, ColorRow dark, ColorRow light, ColorRow sigil) {
    // The parameters come as dark, light, sigil while the item takes light first, so the two are
    // swapped here. Calls in these tests read in the order dark, light, sigil.
    return ClubPaletteItem(BaseItem{1, 0}, id, std::move(light), std::move(dark), std::move(sigil));
}

// Members are built in the order declared: the context must exist before the model that is given
// it, and the event list before the listeners that write to it.
struct ColorSelection : ::testing::Test {
    platform::ContextDispatcher context;
    ClubColorSelectionModel model{context};
    std::vector<std::string> events;
    platform::Listeners listeners;
    // 0x100 is in both the dark row, at 0, and the light row, at 3, so that a lookup by value has
    // two candidates.
    const ClubPaletteItem wide = palette(1, row({0x100, 0x101, 0x102, 0x103, 0x104}),
                                         row({0x200, 0x201, 0x202, 0x100}), row({0x300, 0x301, 0x302}));
    const ClubPaletteItem narrow =
        palette(2, row({0x110, 0x111}), row({0x210, 0x211, 0x212, 0x213}), row({0x310}));

    ColorSelection() {
        // Records the part of each event type after its last dot. A type without a dot would be
        // kept whole, since npos + 1 wraps to 0.
        for (const std::string& type :
             std::initializer_list<std::string>{ClubColorSelectionModel::SELECTABLE_COLORS_UPDATED,
                                                ClubColorSelectionModel::SELECTED_COLORS_UPDATED})
            listeners += context.on(
                type, [this](platform::Event& e) { events.push_back(e.type.substr(e.type.rfind('.') + 1)); });
    }
};

TEST_F(ColorSelection, APaletteChangeKeepsThePositionsTheNewRowsHoldAndResetsTheOthers) {
    model.setCurrentPalette(&wide);
    // Row 0 is the dark one and row 1 the light one, so this picks 0x103.
    model.setMainColor(0, 3);
    model.setAlternateColorId(2);
    model.setSigilColorId(1);
    events.clear();
    // Setting the same palette again still sends both events, the selectable colours before the
    // selected ones.
    model.setCurrentPalette(&wide);
    EXPECT_EQ(events, (std::vector<std::string>{"SELECTABLE_COLORS_UPDATED", "SELECTED_COLORS_UPDATED"}));
    EXPECT_TRUE(model.mainColorIsDark());
    EXPECT_EQ(model.mainColorId(), 3u);
    EXPECT_EQ(model.alternateColorId(), 2u);
    EXPECT_EQ(model.sigilColorId(), 1u);
    // Rows of 2, 4 and 1: the main and sigil positions name no colour there and go back to 0.
    model.setCurrentPalette(&narrow);
    EXPECT_EQ(model.mainColorId(), 0u);
    EXPECT_EQ(model.alternateColorId(), 2u);
    EXPECT_EQ(model.sigilColorId(), 0u);
    EXPECT_EQ(model.mainColor(), Color3::fromRgbUInt(0x110));
    // With a dark main colour the alternates come from the light row. Position 2 exists in its
    // four colours and is kept, giving 0x212.
    EXPECT_EQ(model.alternateColor(), Color3::fromRgbUInt(0x212));
    EXPECT_EQ(model.sigilColor(), Color3::fromRgbUInt(0x310));
    events.clear();
    // A null palette is ignored: no event is sent and the narrow palette stays current.
    model.setCurrentPalette(nullptr);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(model.paletteId(), 2);
}

TEST_F(ColorSelection, TheMainColoursRowDecidesTheAlternatesAndValuesAreLookedUp) {
    model.setCurrentPalette(&wide);
    model.setAlternateColorId(1);
    // A light main colour makes the dark row the alternates. The alternate position stays 1 and
    // now names 0x101 where it named 0x201.
    model.setMainColor(1, 2);
    EXPECT_FALSE(model.mainColorIsDark());
    EXPECT_EQ(model.mainColor(), Color3::fromRgbUInt(0x202));
    EXPECT_EQ(model.alternateColors(), model.darkColors());
    EXPECT_EQ(model.alternateColor(), Color3::fromRgbUInt(0x101));
    // 0x100 stands in both rows: the dark one wins.
    model.setMainColor(Color3::fromRgbUInt(0x100));
    EXPECT_TRUE(model.mainColorIsDark());
    EXPECT_EQ(model.mainColorId(), 0u);
    // Moves the choice to the light row first, so that the fall back to dark position 0 below is
    // visible as a change.
    model.setMainColor(1, 3);
    events.clear();
    model.setMainColor(Color3::fromRgbUInt(0x999));
    EXPECT_TRUE(events.empty()) << "a colour of neither row changes the choice silently";
    EXPECT_TRUE(model.mainColorIsDark());
    EXPECT_EQ(model.mainColorId(), 0u);
    model.setAlternateColor(Color3::fromRgbUInt(0x999));
    EXPECT_EQ(model.alternateColorId(), 0u);
    // Both events come from this one call, as the list was still empty before it. An unknown
    // alternate goes back to 0 but, unlike an unknown main colour, is announced.
    EXPECT_EQ(events.size(), 2u);
    model.setSigilColor(Color3::fromRgbUInt(0x302));
    EXPECT_EQ(model.sigilColorId(), 2u);
}

TEST_F(ColorSelection, GridPicksAndAnUnknownGrid) {
    model.setCurrentPalette(&wide);
    // Builds the event by hand and runs the command on it directly, without a dispatcher in
    // between.
    const auto pick = [&](std::uint32_t grid, std::uint32_t line, std::uint32_t cell) {
        ColorSelectedEvent event(platform::EventType<ColorSelectedEvent>("pick"), grid, line, cell);
        SelectClubColorCommand{model, event}.execute();
    };
    pick(ClubColorIndexes::COLOR1, 1, 3);
    pick(ClubColorIndexes::COLOR2, 0, 4);
    pick(ClubColorIndexes::COLOR3, 0, 2);
    EXPECT_FALSE(model.mainColorIsDark());
    EXPECT_EQ(model.mainColorId(), 3u);
    EXPECT_EQ(model.alternateColorId(), 4u);
    EXPECT_EQ(model.sigilColorId(), 2u);
    // A grid index other than the three above is refused with an exception and not ignored.
    EXPECT_THROW(pick(3, 0, 0), std::logic_error);
}

TEST(ClubPalettes, AnEmptyRowMakesAPaletteUnusable) {
    EXPECT_TRUE(ClubColorSelectionModel::usable(palette(1, row({1}), row({2}), row({3}))));
    // One empty row is enough to refuse a palette, here the dark one and below the sigil one.
    EXPECT_FALSE(ClubColorSelectionModel::usable(palette(1, {}, row({2}), row({3}))));
    EXPECT_FALSE(ClubColorSelectionModel::usable(palette(1, row({1}), row({2}), {})));
}

} // namespace
} // namespace brellum::client::premiumservice
