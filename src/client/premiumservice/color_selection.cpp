/*
 * Keeps a club's three colour choices as row positions and tells the screens when they change. The
 * palette and colour commands turn interface events into calls on the model, whose position
 * setters store the pick, pull stale positions back into range and then dispatch two events on the
 * context. The setters by value look the colour up and hand its position to those setters. Order
 * matters when restoring saved colours: palette first, then main colour, then alternate, because
 * the main colour decides which row the alternate is looked up in.
 */
#include "client/premiumservice/color_selection.h"

#include "toolkit/logging/logger.h"

#include <stdexcept>

namespace brellum::client::premiumservice {

namespace {
const auto LOGGER = toolkit::logging::LoggerFactory::getLogger(
    "com.zizivazadadir.brellum.client.premiumservice.clubcustomisation.model.ClubColorSelectionModel");
// The row accessors return references, so the row for "no palette" must be an object that outlives
// the call.
const ColorRow EMPTY_ROW;

int indexIn(const ColorRow& row, const toolkit::Color3& color) {
    for (std::size_t i = 0; i < row.size(); ++i)
        if (row[i] == color) return static_cast<int>(i);
    return -1;
}

// Reading past the row gives black, which also covers the empty row used before a palette is set.
toolkit::Color3 at(const ColorRow& row, std::uint32_t position) {
    return position < row.size() ? row[position] : toolkit::Color3::BLACK;
}
} // namespace

bool ClubColorSelectionModel::usable(const ClubPaletteItem& palette) {
    return !palette.darkColors().empty() && !palette.lightColors().empty() && !palette.sigilColors().empty();
}

// Selectable goes out before selected, so a listener can refill its grids before it marks cells in
// them. Both are sent even if the setter changed nothing.
void ClubColorSelectionModel::raise() {
    ClubColorSelectionEvent selectable(SELECTABLE_COLORS_UPDATED, *this);
    _context.dispatchEvent(selectable);
    ClubColorSelectionEvent selected(SELECTED_COLORS_UPDATED, *this);
    _context.dispatchEvent(selected);
}

// All three positions are checked, since switching the main row also switches the alternate's row.
// With 5 dark and 8 light colours, alternate position 6 is valid while the main colour is dark;
// once the main colour is light, 6 >= 5 and it returns to 0.
void ClubColorSelectionModel::clampPositions() {
    const auto clamp = [](std::uint32_t& position, const ColorRow& row) {
        if (position >= row.size()) position = 0;
    };
    clamp(_mainColorId, _mainColorIsDark ? darkColors() : lightColors());
    clamp(_alternateColorId, alternateColors());
    clamp(_sigilColorId, sigilColors());
}

void ClubColorSelectionModel::setCurrentPalette(const ClubPaletteItem* palette) {
    if (!palette) return;
    // The palette is copied, so the model does not depend on how long the catalogue keeps its
    // item.
    _palette = *palette;
    clampPositions();
    raise();
}

void ClubColorSelectionModel::setMainColor(std::uint32_t line, std::uint32_t position) {
    _mainColorIsDark = line == 0;
    _mainColorId = position;
    clampPositions();
    raise();
}

void ClubColorSelectionModel::setAlternateColorId(std::uint32_t position) {
    _alternateColorId = position;
    clampPositions();
    raise();
}

void ClubColorSelectionModel::setSigilColorId(std::uint32_t position) {
    _sigilColorId = position;
    clampPositions();
    raise();
}

void ClubColorSelectionModel::setMainColor(const toolkit::Color3& color) {
    if (int dark = indexIn(darkColors(), color); dark >= 0)
        return setMainColor(0, static_cast<std::uint32_t>(dark));
    if (int light = indexIn(lightColors(), color); light >= 0)
        return setMainColor(1, static_cast<std::uint32_t>(light));
    _mainColorIsDark = true;
    _mainColorId = 0;
}

void ClubColorSelectionModel::setAlternateColor(const toolkit::Color3& color) {
    // A missing colour gives -1, which the maximum turns into position 0.
    setAlternateColorId(static_cast<std::uint32_t>(std::max(0, indexIn(alternateColors(), color))));
}

void ClubColorSelectionModel::setSigilColor(const toolkit::Color3& color) {
    setSigilColorId(static_cast<std::uint32_t>(std::max(0, indexIn(sigilColors(), color))));
}

const ColorRow& ClubColorSelectionModel::darkColors() const {
    return _palette ? _palette->darkColors() : EMPTY_ROW;
}
const ColorRow& ClubColorSelectionModel::lightColors() const {
    return _palette ? _palette->lightColors() : EMPTY_ROW;
}
const ColorRow& ClubColorSelectionModel::sigilColors() const {
    return _palette ? _palette->sigilColors() : EMPTY_ROW;
}

toolkit::Color3 ClubColorSelectionModel::mainColor() const {
    return at(_mainColorIsDark ? darkColors() : lightColors(), _mainColorId);
}
toolkit::Color3 ClubColorSelectionModel::alternateColor() const {
    return at(alternateColors(), _alternateColorId);
}
toolkit::Color3 ClubColorSelectionModel::sigilColor() const {
    return at(sigilColors(), _sigilColorId);
}

void SelectClubPaletteCommand::execute() {
    const ClubPaletteItem* palette = catalogue.clubPaletteItems().find(event.index);
    // An unknown or unusable palette is dropped before the availability check, so the player is
    // not sent to the store for it.
    if (!palette || !ClubColorSelectionModel::usable(*palette)) {
        LOGGER.warn("Palette {} is not offered by the catalogue", event.index);
        return;
    }
    if (!checker.checkClubPalette(event.index)) return;
    model.setCurrentPalette(palette);
}

void SelectClubColorCommand::execute() {
    switch (event.gridIndex) {
    case ClubColorIndexes::COLOR1:
        model.setMainColor(event.lineIndex, event.cellLineIndex);
        break;
    // The line is ignored here and for the sigil, as both choose from a single row.
    case ClubColorIndexes::COLOR2:
        model.setAlternateColorId(event.cellLineIndex);
        break;
    case ClubColorIndexes::COLOR3:
        model.setSigilColorId(event.cellLineIndex);
        break;
    default:
        throw std::logic_error("Unknown ClubColorIndex");
    }
}

} // namespace brellum::client::premiumservice
