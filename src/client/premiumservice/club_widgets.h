#pragma once
// The widgets of the club screens: the colour grid, the palette line of the palette selector, the
// sigil pickers' items and open buttons, and the skin ClubEditor that binds the children of
// "ui_club:ClubEditorUI", the symbol both the club selection screen and the club editor draw on.

#include "client/i18n/translator.h"
#include "client/premiumservice/premium_items.h"
#include "client/premiumservice/premium_widgets.h"
#include "platform/art.h"
#include "toolkit/ui/item_selector.h"
#include "toolkit/ui/widgets.h"

#include <array>

namespace brellum::client::premiumservice {

struct ColorGridEvent : platform::Event {
    static constexpr platform::EventType<ColorGridEvent> CHANGE{
        "com.zizivazadadir.brellum.ui.components.color.ColorGridEvent.CHANGE"};
    ColorGridEvent(std::uint32_t lineIndex, std::uint32_t cellLineIndex)
        : Event(CHANGE)
        , lineIndex(lineIndex)
        , cellLineIndex(cellLineIndex) {}
    std::unique_ptr<Event> clone() const override { return std::make_unique<ColorGridEvent>(*this); }
    const std::uint32_t lineIndex, cellLineIndex;
};

/// Up to three lines of up to sixteen colour cells ("cell_<line>_<position>", from 1); a click
/// selects its cell and raises ColorGridEvent::CHANGE on the grid.
class ColorGrid : public toolkit::ui::ArtworkInstanceContainer {
public:
    static constexpr std::size_t MAX_LINES = 3, MAX_LINE_LENGTH = 16;
    static constexpr std::uint32_t TICK_COLOR = 0xBFBB91;

    /// The rows fill the lines from the first; a row without colours takes no line. A row longer
    /// than a line shows its first sixteen colours. The selection is kept.
    void update(const ColorRow& first, const ColorRow* second = nullptr, const ColorRow* third = nullptr);
    /// Both from 0; a cell outside the 3 by 16 throws the skin's missing-child DefinitionError.
    void selectColorId(std::size_t line, std::size_t position);
    const std::shared_ptr<toolkit::ui::CheckBox>& cell(std::size_t line, std::size_t position) const;

protected:
    void initArtworkInstances() override;
    void onConstruct() override;

private:
    void select(toolkit::ui::CheckBox& cell);
    std::array<std::shared_ptr<toolkit::ui::CheckBox>, MAX_LINES * MAX_LINE_LENGTH> _cells;
    platform::Listeners _clicks;
};

/// A palette in the palette selector: its name, availability badge and colours, one button.
class PaletteLine : public toolkit::ui::BaseComponentItem {
public:
    void update(int id, const std::string& name, int availability, const ColorRow& first,
                const ColorRow* second = nullptr, const ColorRow* third = nullptr);
    const std::shared_ptr<ColorGrid>& colorGrid() const { return _grid; }

protected:
    void initArtworkInstances() override;
    void onConstruct() override;

private:
    std::shared_ptr<ItemAvailabilityIndicator> _availability;
    std::shared_ptr<platform::TextField> _name;
    std::shared_ptr<ColorGrid> _grid;
};

/// Shows the chosen palette on its selector: its name on the open button and its line selected. The
/// lines' badges tell which palettes the player may use, not which one is chosen. An id that no
/// line has (no palette yet) leaves the selector's own title on the button.
void showChosenPalette(toolkit::ui::ItemSelector& selector, int paletteId, const std::string& name,
                       const std::string& title);

class PaletteLineFactory {
public:
    static constexpr const char* SYMBOL = "ui_club:PaletteLineUI";
    PaletteLineFactory(const i18n::ITranslator& translator, const platform::ArtLibraries& libraries)
        : _translator(translator)
        , _libraries(libraries) {}
    /// Dark, light and sigil rows on lines 1 to 3; a palette with an empty row is not offered.
    std::vector<std::shared_ptr<PaletteLine>>
    createClubPaletteLines(const OrderedItems<ClubPaletteItem>& palettes) const;
    /// Eye, hair and skin rows on lines 1 to 3.
    std::vector<std::shared_ptr<PaletteLine>>
    createBrellumerPaletteLines(const OrderedItems<BrellumerPaletteItem>& palettes) const;

private:
    std::shared_ptr<PaletteLine> make() const;
    const i18n::ITranslator& _translator;
    const platform::ArtLibraries& _libraries;
};

/// A sigil picker's item: the availability badge over a holder for a sigil part of the sigil art.
class SigilAvailability : public toolkit::ui::BaseComponentItem {
public:
    static constexpr const char* SYMBOL = "ui_club:BlasonAvailabilityUI";
    void setAvailability(int availability) { _availability->setAvailability(availability); }
    void setContent(std::shared_ptr<platform::DisplayObject> content);

protected:
    void initArtworkInstances() override;

private:
    std::shared_ptr<ItemAvailabilityIndicator> _availability;
    std::shared_ptr<platform::DisplayObjectContainer> _holder;
};

/// The open button of a sigil picker: a frame "charge" or "background" shows which part it picks.
class OpenBlasonSelectorButton : public toolkit::ui::Button {
public:
    static constexpr const char* CHARGE = "charge";
    static constexpr const char* BACKGROUND = "background";
    void setIcon(const std::string& icon);

protected:
    void initArtworkInstances() override;

private:
    std::shared_ptr<platform::MovieClip> _icon;
    std::string _iconLabel = CHARGE;
};

/// The named children of "ui_club:ClubEditorUI". The sigil preview is a holder: the sigil itself
/// belongs to the sigil art that the screen loads, and is put in with setBlason.
class ClubEditor : public toolkit::ui::ArtworkInstanceContainer {
public:
    static constexpr const char* SYMBOL = "ui_club:ClubEditorUI";
    static constexpr int TEAM_NAME_MAX_LENGTH = 50;

    std::shared_ptr<platform::TextField> title, teamLabel, teamName, teamDescription, teamIndicator,
        explainTextField, explainBottomText, throwerCount, blockerCount, dodgerCount, runnerCount;
    std::shared_ptr<toolkit::ui::Button> prev, next, cancelButton, validateButton;
    std::shared_ptr<platform::DisplayObjectContainer> clubSelector, cutsceneHolder, blasonHolder;
    std::shared_ptr<ColorGrid> colorGrid1, colorGrid2, colorGrid3;
    std::shared_ptr<RefreshButton> refreshButton;
    /// The explanation's ground, shown and hidden with it; art may leave it out.
    std::shared_ptr<platform::DisplayObject> explainGround;
    std::shared_ptr<toolkit::ui::ItemSelector> paletteSelector, sigilBackgroundSelector, sigilChargeSelector;

    const std::shared_ptr<Blason>& blason() const { return _blason; }
    void setBlason(std::shared_ptr<Blason> blason);
    /// Writes the upper explanation ("explainField").
    void explainText(const platform::Markup& text) { explainTextField->setHtmlText(text); }

protected:
    void initArtworkInstances() override;
    void onConstruct() override;

private:
    std::shared_ptr<Blason> _blason;
};

void registerClubWidgetClasses();

} // namespace brellum::client::premiumservice
