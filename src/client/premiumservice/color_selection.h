#pragma once
// A club's three colours, chosen from one club palette: the main colour from the dark or the light
// row, the alternate from the other row (one of the two is always dark), the sigil colour from the
// sigil row. Choices are positions in the rows; the club editor and the club selection screen each
// map one model.

#include "client/premiumservice/premium_content.h"
#include "toolkit/ui/layouts.h"

#include <optional>

namespace brellum::client::premiumservice {

#define BRELLUM_COLOR_SELECTION_EVENT(NAME)                                                                  \
    "com.zizivazadadir.brellum.client.premiumservice.clubcustomisation.model.ClubColorSelectionModel." NAME

/// The three colour grids of the club screens.
struct ClubColorIndexes {
    static constexpr std::uint32_t COLOR1 = 0, COLOR2 = 1, COLOR3 = 2;
};

/// A pick in one of the three grids; the raiser chooses the type.
struct ColorSelectedEvent : platform::Event {
    ColorSelectedEvent(platform::EventType<ColorSelectedEvent> type, std::uint32_t gridIndex,
                       std::uint32_t lineIndex, std::uint32_t cellLineIndex)
        : Event(type)
        , gridIndex(gridIndex)
        , lineIndex(lineIndex)
        , cellLineIndex(cellLineIndex) {}
    std::unique_ptr<Event> clone() const override { return std::make_unique<ColorSelectedEvent>(*this); }
    const std::uint32_t gridIndex;
    /// In the main colour grid: 0 the dark row, 1 the light row.
    const std::uint32_t lineIndex;
    const std::uint32_t cellLineIndex;
};

class ClubColorSelectionModel;

struct ClubColorSelectionEvent : platform::Event {
    ClubColorSelectionEvent(platform::EventType<ClubColorSelectionEvent> type,
                            const ClubColorSelectionModel& model)
        : Event(type)
        , clubColorSelection(model) {}
    std::unique_ptr<Event> clone() const override { return std::make_unique<ClubColorSelectionEvent>(*this); }
    const ClubColorSelectionModel& clubColorSelection;
};

class ClubColorSelectionModel {
public:
    static constexpr platform::EventType<ClubColorSelectionEvent> SELECTABLE_COLORS_UPDATED{
        BRELLUM_COLOR_SELECTION_EVENT("SELECTABLE_COLORS_UPDATED")};
    static constexpr platform::EventType<ClubColorSelectionEvent> SELECTED_COLORS_UPDATED{
        BRELLUM_COLOR_SELECTION_EVENT("SELECTED_COLORS_UPDATED")};

    explicit ClubColorSelectionModel(platform::ContextDispatcher& context)
        : _context(context) {}

    /// A palette whose dark, light or sigil row is empty offers no colour to choose: not usable.
    static bool usable(const ClubPaletteItem& palette);

    bool hasPalette() const { return _palette.has_value(); }
    /// Null is ignored. A position past the end of its row in the new palette returns to 0, so no
    /// reader ever meets a missing colour; the others stay.
    void setCurrentPalette(const ClubPaletteItem* palette);
    /// Line 0 is the dark row, any other the light row; the alternate position stays.
    void setMainColor(std::uint32_t line, std::uint32_t position);
    void setAlternateColorId(std::uint32_t position);
    void setSigilColorId(std::uint32_t position);
    /// By value: the dark row first, then the light row; a colour in neither makes the main colour
    /// the dark row's first, without an event.
    void setMainColor(const toolkit::Color3& color);
    /// By value, in the rows of the current choice; 0 when absent.
    void setAlternateColor(const toolkit::Color3& color);
    void setSigilColor(const toolkit::Color3& color);

    bool mainColorIsDark() const { return _mainColorIsDark; }
    std::uint32_t mainColorId() const { return _mainColorId; }
    std::uint32_t alternateColorId() const { return _alternateColorId; }
    std::uint32_t sigilColorId() const { return _sigilColorId; }
    /// The empty row while no palette is set.
    const ColorRow& darkColors() const;
    const ColorRow& lightColors() const;
    const ColorRow& sigilColors() const;
    const ColorRow& alternateColors() const { return _mainColorIsDark ? lightColors() : darkColors(); }
    /// 0 while no palette is set.
    int paletteId() const { return _palette ? _palette->id() : 0; }
    /// Black while no palette is set.
    toolkit::Color3 mainColor() const;
    toolkit::Color3 alternateColor() const;
    toolkit::Color3 sigilColor() const;

private:
    void clampPositions();
    void raise();
    platform::ContextDispatcher& _context;
    std::optional<ClubPaletteItem> _palette;
    bool _mainColorIsDark = true;
    std::uint32_t _mainColorId = 0, _alternateColorId = 0, _sigilColorId = 0;
};

/// The palette selector's pick: a locked palette offers the store and changes nothing.
struct SelectClubPaletteCommand {
    const ItemAvailabilityChecker& checker;
    const PremiumContentModel& catalogue;
    ClubColorSelectionModel& model;
    const toolkit::ui::IndexEvent& event;
    void execute();
};

/// A grid pick: main colour from its line and cell, alternate or sigil position from its cell.
/// Throws std::logic_error "Unknown ClubColorIndex" for another grid.
struct SelectClubColorCommand {
    ClubColorSelectionModel& model;
    const ColorSelectedEvent& event;
    void execute();
};

#undef BRELLUM_COLOR_SELECTION_EVENT

} // namespace brellum::client::premiumservice
