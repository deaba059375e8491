// The colour grid and the palette lines of the built artwork: every row on its own grid line, cut to
// the grid's width, and one selected cell at a time.
#include <gtest/gtest.h>

#include "../../support/application.h"
#include "client/i18n/translator.h"
#include "client/premiumservice/club_widgets.h"
#include "client/premiumservice/premium_widgets.h"
#include "platform/art.h"
#include "platform/io.h"
#include "platform/text_field.h"
#include "toolkit/ui/toolkit_classes.h"

namespace brellum::client::premiumservice {
namespace {

// The libraries are built on the first call and shared by the tests that use them. A static local
// whose initialiser throws stays uninitialised, so a library that can't be read fails the test
// that asked and the next call tries again.
const platform::ArtLibraries& clubLibraries() {
    static platform::ArtLibraries libraries = [] {
        test::application();
        // The tests cast created symbols to ColorGrid, Blason and other widget classes, so the
        // classes are registered here, before a symbol is created.
        platform::TextField::registerForArt();
        toolkit::ui::registerToolkitClasses();
        registerPremiumWidgetClasses();
        registerClubWidgetClasses();
        platform::ArtLibraries all;
        for (const char* name : {"ui/ui_kit", "ui/ui_home", "ui/ui_club", "artworks/sigils"}) {
            auto read = platform::readFileNow(std::string(BRELLUM_SHARE_DIR) + "/assets/" + name + ".lib");
            if (!read.ok) throw std::runtime_error(std::string("cannot read the library ") + name);
            all.add(platform::ArtLibrary::load(read.data, &all));
        }
        return all;
    }();
    return libraries;
}

// Builds a row of consecutive colours: shades(3, 0x200000) gives 0x200000, 0x200001 and 0x200002.
// The tests give each row a base of its own, so colours of two rows never coincide.
ColorRow shades(std::size_t count, std::uint32_t base) {
    ColorRow out;
    for (std::size_t i = 0; i < count; ++i)
        out.push_back(toolkit::Color3::fromRgbUInt(base + static_cast<std::uint32_t>(i)));
    return out;
}

// Adds one for each visible cell among the MAX_LINE_LENGTH positions of a line counted from 0. It
// tells how many cells show, not which ones, so a gap in the line would not be noticed.
std::size_t shownCells(const ColorGrid& grid, std::size_t line) {
    std::size_t shown = 0;
    for (std::size_t p = 0; p < ColorGrid::MAX_LINE_LENGTH; ++p)
        shown += grid.cell(line, p)->visible;
    return shown;
}

TEST(PaletteLines, RowsLongerThanTheGridShowTheirFirstSixteenColours) {
    i18n::JSONTranslator translator("{}");
    translator.setLanguage("en");
    const PaletteLineFactory factory(translator, clubLibraries());
    OrderedItems<ClubPaletteItem> clubs;
    // Light, dark and sigil rows of 20, 3 and 17 colours.
    clubs.put(1, ClubPaletteItem(BaseItem{1, 0}, 1, shades(20, 0x100000), shades(3, 0x200000),
                                 shades(17, 0x300000)));
    const auto lines = factory.createClubPaletteLines(clubs);
    // The assertion ends the test here if the count is wrong, since the next line reads the first
    // element without a check.
    ASSERT_EQ(lines.size(), 1u);
    const ColorGrid& grid = *lines[0]->colorGrid();
    // The item takes its rows as light, dark, sigil but the grid draws dark, light, sigil. Rows of
    // 20, 3 and 17 colours therefore show 3, 16 and 16 cells, both long ones being cut at 16.
    EXPECT_EQ(shownCells(grid, 0), 3u) << "the dark row comes first";
    EXPECT_EQ(shownCells(grid, 1), 16u);
    EXPECT_EQ(shownCells(grid, 2), 16u);

    // A character palette's eye row likewise.
    OrderedItems<BrellumerPaletteItem> characters;
    characters.put(9, BrellumerPaletteItem(BaseItem{1, 0}, 9, 0, 0, shades(2, 0x400000), shades(18, 0x500000),
                                           shades(1, 0x600000)));
    const auto characterLines = factory.createBrellumerPaletteLines(characters);
    ASSERT_EQ(characterLines.size(), 1u);
    const ColorGrid& eyes = *characterLines[0]->colorGrid();
    // The second row given, of 18 colours, is drawn first and cut to 16. The rows of 2 and 1
    // follow in the order they were given.
    EXPECT_EQ(shownCells(eyes, 0), 16u);
    EXPECT_EQ(shownCells(eyes, 1), 2u);
    EXPECT_EQ(shownCells(eyes, 2), 1u);
}

TEST(ColorGrids, OneCellIsSelectedAtATimeAndACellOutsideTheGridIsAMissingChild) {
    auto grid = std::dynamic_pointer_cast<ColorGrid>(clubLibraries().create("ui_club:ColorGridUI"));
    ASSERT_TRUE(grid);
    // An empty first row takes no line: the second row is drawn on line 1.
    const ColorRow none, five = shades(5, 0x700000);
    grid->update(none, &five);
    // The five colours came as the second row, yet they stand on line index 0 because the empty
    // row before them used up no line.
    EXPECT_EQ(shownCells(*grid, 0), 5u);
    EXPECT_EQ(shownCells(*grid, 1), 0u);

    std::vector<std::pair<std::uint32_t, std::uint32_t>> changes;
    // The cast is unchecked and relies on CHANGE being sent with a ColorGridEvent. The pairs keep
    // the line and cell indexes as the event carries them, both counted from 0.
    auto listener = grid->on(ColorGridEvent::CHANGE, [&](platform::Event& e) {
        const auto& change = static_cast<ColorGridEvent&>(e);
        changes.emplace_back(change.lineIndex, change.cellLineIndex);
    });
    // Collects the selected cells by scanning the whole grid, hidden cells included, so a cell
    // left selected by mistake appears as an extra pair.
    const auto selected = [&] {
        std::vector<std::pair<std::size_t, std::size_t>> out;
        for (std::size_t line = 0; line < ColorGrid::MAX_LINES; ++line)
            for (std::size_t p = 0; p < ColorGrid::MAX_LINE_LENGTH; ++p)
                if (grid->cell(line, p)->selected()) out.emplace_back(line, p);
        return out;
    };
    // Line index 1 shows no cell at this point and 15 is the last position of a line, so a
    // selection depends on the cell existing and not on its being visible.
    grid->selectColorId(1, 15);
    EXPECT_EQ(selected(), (std::vector<std::pair<std::size_t, std::size_t>>{{1, 15}}));
    // A click on line 2, position 3 (from 1) leaves that cell alone selected, also when clicked again.
    for (int click = 0; click < 2; ++click)
        grid->cell(1, 2)->dispatchEvent(platform::MouseEvent(platform::MouseEvent::CLICK));
    // The click has to clear the earlier selection at {1, 15}. A second click on the same cell
    // must not toggle it off.
    EXPECT_EQ(selected(), (std::vector<std::pair<std::size_t, std::size_t>>{{1, 2}}));
    // Two clicks give two events, even though the second changes nothing. The earlier
    // selectColorId call left no entry here, so selecting from code is silent.
    EXPECT_EQ(changes, (std::vector<std::pair<std::uint32_t, std::uint32_t>>{{1, 2}, {1, 2}}));

    // A try block is used in place of EXPECT_THROW because the message is checked too.
    try {
        grid->selectColorId(0, 16);
        ADD_FAILURE() << "cell_1_17 is no cell of the grid";
    } catch (const toolkit::ui::DefinitionError& e) {
        // Searching backwards from position 0 can match only at the start, so a result of 0 means
        // the message begins with this text. What follows it is left open.
        EXPECT_EQ(std::string(e.what()).rfind("The instance 'cell_1_17' is missing in ", 0), 0u) << e.what();
    }
}

// The chain is a path of instance names joined by dots, ending at the zone whose colour is read.
// The colour comes back as one 0xRRGGBB number that can be compared directly.
std::uint32_t zoneColor(const platform::DisplayObjectContainer& layer, std::string_view chain) {
    return toolkit::ui::DisplayListUtils::getArtworkInstance<toolkit::ui::ColorableZone>(layer, chain)
        ->color();
}

TEST(Sigils, TheChargeComesFirstAndTheColoursReachEveryNewPattern) {
    // Throws where the tests use ASSERT_TRUE, because a fatal gtest assertion can't stand in a
    // function that returns a value.
    const auto sigil = [] {
        auto made = std::dynamic_pointer_cast<Blason>(clubLibraries().create("sigils:BlasonUI"));
        if (!made) throw std::runtime_error("no sigil");
        return made;
    };
    const auto main = toolkit::Color3::fromRgbUInt(0x123456),
               alternate = toolkit::Color3::fromRgbUInt(0x654321),
               ink = toolkit::Color3::fromRgbUInt(0xABCDEF);
    // Both orders are tried: colours set before the sigil has its first charge and pattern, and
    // colours set after. The flag is printed with a failing colour to tell which order broke.
    for (const bool colorsFirst : {true, false}) {
        auto blason = sigil();
        if (colorsFirst) blason->updateColors(main, alternate, ink);
        // The first number picks the charge and the second the pattern: 3 is FUNGARO and 7 is
        // TARGET_FESS.
        blason->update(3, 7);
        if (!colorsFirst) blason->updateColors(main, alternate, ink);
        EXPECT_EQ(blason->icon()->currentLabel(), "FUNGARO");
        EXPECT_EQ(blason->background()->currentLabel(), "TARGET_FESS");
        blason->update(27, 32); // another pattern and charge keep the colours
        EXPECT_EQ(blason->background()->currentLabel(), "HEART_PALE");
        // The zones are looked up again after the second update, so they belong to the pattern and
        // charge now shown. The three colours land on the primary zone, the secondary zone and the
        // charge, in the order they were passed.
        EXPECT_EQ(zoneColor(*blason->background(), "patternSprite.primaryZone"), 0x123456u) << colorsFirst;
        EXPECT_EQ(zoneColor(*blason->background(), "patternSprite.secondaryZone"), 0x654321u) << colorsFirst;
        EXPECT_EQ(zoneColor(*blason->icon(), "iconSprite.colorZone"), 0xABCDEFu) << colorsFirst;
    }

    // A picker's previews are white charges on grey patterns until colours are set.
    auto charge = std::dynamic_pointer_cast<BlasonIcon>(clubLibraries().create("sigils:BlasonIconUI"));
    auto background =
        std::dynamic_pointer_cast<BlasonBackground>(clubLibraries().create("sigils:BlasonBackgroundUI"));
    ASSERT_TRUE(charge && background);
    charge->setIconType(5);
    background->setBackgroundType(40); // no such pattern: the first
    EXPECT_EQ(charge->currentLabel(), "SNAPKERN");
    // Frames count from 1, so this is the first pattern.
    EXPECT_EQ(background->currentFrame(), 1);
    EXPECT_EQ(zoneColor(*charge, "iconSprite.colorZone"), 0xFFFFFFu);
    EXPECT_EQ(zoneColor(*background, "patternSprite.primaryZone"), 0x999999u);
    EXPECT_EQ(zoneColor(*background, "patternSprite.secondaryZone"), 0xCCCCCCu);
}

TEST(SigilPickers, TheItemAndTheOpenButtonKeepTheirPartsUnderTheirArtNames) {
    using toolkit::ui::DisplayListUtils;
    auto item =
        std::dynamic_pointer_cast<SigilAvailability>(clubLibraries().create(SigilAvailability::SYMBOL));
    ASSERT_TRUE(item);
    auto preview = std::make_shared<platform::Sprite>();
    item->setContent(preview);
    auto container =
        DisplayListUtils::getArtworkInstance<platform::DisplayObjectContainer>(*item, "sigilContainerSprite");
    // Exactly one child means the preview is the container's whole content. The assertion also
    // guards the read of child 0 below.
    ASSERT_EQ(container->numChildren(), 1u);
    EXPECT_EQ(container->getChildAt(0), preview);

    auto button = std::dynamic_pointer_cast<OpenBlasonSelectorButton>(
        clubLibraries().create("ui_club:OpenBlasonSelectorButtonUI"));
    ASSERT_TRUE(button);
    button->setIcon(OpenBlasonSelectorButton::BACKGROUND);
    button->setSelected(true); // another state frame
    // The icon sprite is looked up by name after the state change, so the chosen icon must show on
    // the sprite the button holds now, even if the new frame brought another one.
    EXPECT_EQ(
        DisplayListUtils::getArtworkInstance<platform::MovieClip>(*button, "iconSprite")->currentLabel(),
        OpenBlasonSelectorButton::BACKGROUND);
}

} // namespace
} // namespace brellum::client::premiumservice
