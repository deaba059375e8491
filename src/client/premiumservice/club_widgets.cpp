/*
 * Builds the club editor's widgets from skin artwork. They look up their named children in
 * initArtworkInstances, and the onConstruct methods then work on what was found. A ColorGrid
 * reports a click as an event with line and position, whereas inside a PaletteLine it serves as a
 * mere picture. The palette factory makes one line for a palette, and showChosenPalette later
 * marks a line by its id.
 */
#include "client/premiumservice/club_widgets.h"

#include "client/premiumservice/color_selection.h"
#include "toolkit/ui/layouts.h"

namespace brellum::client::premiumservice {

using platform::Event;
using platform::MouseEvent;
using toolkit::ui::CheckBox;
using toolkit::ui::DefinitionError;

namespace {
std::string cellName(std::size_t line, std::size_t position) {
    return "cell_" + std::to_string(line + 1) + "_" + std::to_string(position + 1);
}
} // namespace

// The cells lie in one flat array, line after line. The click handler and cell() reckon with the
// same layout, so all three must change together.
void ColorGrid::initArtworkInstances() {
    ArtworkInstanceContainer::initArtworkInstances();
    for (std::size_t line = 0; line < MAX_LINES; ++line)
        for (std::size_t p = 0; p < MAX_LINE_LENGTH; ++p)
            _cells[line * MAX_LINE_LENGTH + p] = getArtworkInstance<CheckBox>(cellName(line, p));
}

void ColorGrid::onConstruct() {
    ArtworkInstanceContainer::onConstruct();
    for (std::size_t i = 0; i < _cells.size(); ++i) {
        auto& cell = *_cells[i];
        cell.setSelected(false);
        cell.setTickColor(toolkit::Color3::fromRgbUInt(TICK_COLOR));
        cell.visible = false;
        // After the check box's own toggle: the clicked cell always ends selected.
        _clicks += cell.on(MouseEvent::CLICK, [this, i](Event&) {
            select(*_cells[i]);
            dispatchEvent(ColorGridEvent(static_cast<std::uint32_t>(i / MAX_LINE_LENGTH),
                                         static_cast<std::uint32_t>(i % MAX_LINE_LENGTH)));
        });
    }
}

const std::shared_ptr<CheckBox>& ColorGrid::cell(std::size_t line, std::size_t position) const {
    if (line >= MAX_LINES || position >= MAX_LINE_LENGTH) {
        // No such cell: the skin's missing-child error names it, as for any child of the contract.
        toolkit::ui::DisplayListUtils::getArtworkInstance<CheckBox>(*this, cellName(line, position));
        throw DefinitionError("ColorGrid uses no " + cellName(line, position));
    }
    return _cells[line * MAX_LINE_LENGTH + position];
}

void ColorGrid::update(const ColorRow& first, const ColorRow* second, const ColorRow* third) {
    for (auto& cell : _cells)
        cell->visible = false;
    std::size_t line = 0;
    for (const ColorRow* row : {&first, second, third}) {
        if (!row || row->empty()) continue;
        for (std::size_t p = 0; p < std::min(row->size(), MAX_LINE_LENGTH); ++p) {
            auto& c = *cell(line, p);
            c.setBoxColor((*row)[p]);
            c.visible = true;
        }
        ++line;
    }
}

// Raises no ColorGridEvent, so code can set the choice without setting off the listeners for
// clicks. A place outside the grid throws in cell().
void ColorGrid::selectColorId(std::size_t line, std::size_t position) {
    select(*cell(line, position));
}

// Clearing the whole grid first leaves one ticked cell. bringToFront changes the order of the
// children, so cells are reached through _cells and not by child index.
void ColorGrid::select(CheckBox& chosen) {
    toolkit::ui::DisplayListUtils::bringToFront(chosen);
    for (auto& cell : _cells)
        cell->setSelected(false);
    chosen.setSelected(true);
}

void PaletteLine::initArtworkInstances() {
    BaseComponentItem::initArtworkInstances();
    _availability = getArtworkInstance<ItemAvailabilityIndicator>("availabilityIndicatorSprite");
    _name = getArtworkInstance<platform::TextField>("nameField");
    _grid = getArtworkInstance<ColorGrid>("colorGrid");
}

void PaletteLine::onConstruct() {
    BaseComponentItem::onConstruct();
    // One button: the cells of its grid are pictures here, not choices.
    setMouseChildren(false);
    buttonMode = true;
    useHandCursor = true;
}

void PaletteLine::update(int paletteId, const std::string& name, int availability, const ColorRow& first,
                         const ColorRow* second, const ColorRow* third) {
    id = paletteId;
    _name->setText(name);
    _grid->update(first, second, third);
    _availability->setAvailability(availability);
}

// The button shows the palette's name when a line has that id and the title otherwise, as when
// createClubPaletteLines left the palette out. The label is set by hand because ClubEditor turns
// off the selectors' automatic one.
void showChosenPalette(toolkit::ui::ItemSelector& selector, int paletteId, const std::string& name,
                       const std::string& title) {
    bool found = false;
    for (const auto& item : selector.list()->items()) {
        auto* line = dynamic_cast<PaletteLine*>(item.get());
        if (!line) continue;
        line->setSelected(line->id == paletteId);
        found = found || line->id == paletteId;
    }
    selector.openButton()->setComponentLabel(found ? name : title);
}

// Throws instead of returning null, so the callers below use the line without a check.
std::shared_ptr<PaletteLine> PaletteLineFactory::make() const {
    auto line = std::dynamic_pointer_cast<PaletteLine>(_libraries.create(SYMBOL));
    if (!line) throw platform::ArtError(std::string(SYMBOL) + " is not a PaletteLine");
    return line;
}

// Unusable palettes get no line, so a line's index does not tell its palette; go by the line's id.
// The colour rows run dark, light, sigil from the top.
std::vector<std::shared_ptr<PaletteLine>>
PaletteLineFactory::createClubPaletteLines(const OrderedItems<ClubPaletteItem>& palettes) const {
    std::vector<std::shared_ptr<PaletteLine>> lines;
    for (const auto& [id, palette] : palettes) {
        if (!ClubColorSelectionModel::usable(palette)) continue;
        auto line = make();
        line->update(id, _translator.getEnumTranslation("club_palette_name_enum", id), palette.availability,
                     palette.darkColors(), &palette.lightColors(), &palette.sigilColors());
        lines.push_back(std::move(line));
    }
    return lines;
}

// Unlike the club's palettes, these are not filtered. The rows run eyes, hair, skin from the top.
std::vector<std::shared_ptr<PaletteLine>>
PaletteLineFactory::createBrellumerPaletteLines(const OrderedItems<BrellumerPaletteItem>& palettes) const {
    std::vector<std::shared_ptr<PaletteLine>> lines;
    for (const auto& [id, palette] : palettes) {
        auto line = make();
        line->update(id, _translator.getEnumTranslation("brellumer_palette_name_enum", id),
                     palette.availability, palette.eyeColors(), &palette.hairColors(), &palette.skinColors());
        lines.push_back(std::move(line));
    }
    return lines;
}

void SigilAvailability::initArtworkInstances() {
    BaseComponentItem::initArtworkInstances();
    _availability = getArtworkInstance<ItemAvailabilityIndicator>("availabilityIndicatorSprite");
    _holder = getArtworkInstance<platform::DisplayObjectContainer>("sigilContainerSprite");
}

// Null just empties the holder and leaves the cursor settings alone. The picture is no mouse
// target itself, so that clicks go to the item around it.
void SigilAvailability::setContent(std::shared_ptr<platform::DisplayObject> content) {
    _holder->removeChildren();
    if (!content) return;
    content->mouseEnabled = false;
    _holder->addChild(std::move(content));
    buttonMode = true;
    useHandCursor = true;
}

void OpenBlasonSelectorButton::initArtworkInstances() {
    Button::initArtworkInstances();
    _icon = getArtworkInstance<platform::MovieClip>("iconSprite");
    _icon->gotoAndStop(_iconLabel); // a state change makes the child anew
}

// The label is stored as well as shown, because initArtworkInstances reads it again for the new
// icon after a state change; without it the chosen picture would be lost.
void OpenBlasonSelectorButton::setIcon(const std::string& icon) {
    _iconLabel = icon;
    _icon->gotoAndStop(icon);
}

void ClubEditor::initArtworkInstances() {
    ArtworkInstanceContainer::initArtworkInstances();
    using platform::TextField;
    using toolkit::ui::Button;
    using toolkit::ui::ItemSelector;
    title = getArtworkInstance<TextField>("titleField");
    teamLabel = getArtworkInstance<TextField>("teamLabelField");
    teamName = getArtworkInstance<TextField>("clubNameField");
    teamDescription = getArtworkInstance<TextField>("clubDescField");
    clubSelector = getArtworkInstance<platform::DisplayObjectContainer>("clubSelectorSprite");
    // A dotted name reaches into a child: this field sits inside clubSelectorSprite.
    teamIndicator = getArtworkInstance<TextField>("clubSelectorSprite.teamIndicatorField");
    prev = getArtworkInstance<Button>("clubSelectorSprite.prevButton");
    next = getArtworkInstance<Button>("clubSelectorSprite.nextButton");
    cutsceneHolder = getArtworkInstance<platform::DisplayObjectContainer>("illustrationHolder");
    explainTextField = getArtworkInstance<TextField>("explainField");
    explainBottomText = getArtworkInstance<TextField>("explainBottomField");
    explainGround = getArtworkInstance<platform::DisplayObject>("explainPlaque", false);
    blasonHolder = getArtworkInstance<platform::DisplayObjectContainer>("blasonSprite");
    colorGrid1 = getArtworkInstance<ColorGrid>("colorGrid_1");
    colorGrid2 = getArtworkInstance<ColorGrid>("colorGrid_2");
    colorGrid3 = getArtworkInstance<ColorGrid>("colorGrid_3");
    cancelButton = getArtworkInstance<Button>("cancelButtonSprite");
    refreshButton = getArtworkInstance<RefreshButton>("refreshButtonSprite");
    validateButton = getArtworkInstance<Button>("validateButtonSprite");
    paletteSelector = getArtworkInstance<ItemSelector>("paletteSelector_1");
    sigilBackgroundSelector = getArtworkInstance<ItemSelector>("blasonBackgroundSelectorSprite");
    sigilChargeSelector = getArtworkInstance<ItemSelector>("blasonChargeSelectorSprite");
    throwerCount = getArtworkInstance<TextField>("throwerCountField");
    blockerCount = getArtworkInstance<TextField>("blockerCountField");
    dodgerCount = getArtworkInstance<TextField>("dodgerCountField");
    runnerCount = getArtworkInstance<TextField>("runnerCountField");
}

void ClubEditor::onConstruct() {
    ArtworkInstanceContainer::onConstruct();
    teamName->setMaxChars(TEAM_NAME_MAX_LENGTH);
    using toolkit::ui::GridLayout;
    using toolkit::ui::ItemSelectorList;
    // The screen's lower half holds the selectors: every list opens upwards.
    paletteSelector->setListState(ItemSelectorList::BOTTOM_LEFT);
    sigilBackgroundSelector->setListState(ItemSelectorList::BOTTOM_LEFT);
    sigilChargeSelector->setListState(ItemSelectorList::BOTTOM_LEFT);
    auto backgrounds = std::make_shared<GridLayout>();
    backgrounds->setProperties(3, 110, 110, false);
    sigilBackgroundSelector->setListLayout(backgrounds);
    auto charges = std::make_shared<GridLayout>();
    charges->setProperties(4, 80, 70, false);
    sigilChargeSelector->setListLayout(charges);
    // The open buttons' labels are set from outside, as showChosenPalette does, and an automatic
    // update would overwrite them.
    for (const auto& selector : {paletteSelector, sigilBackgroundSelector, sigilChargeSelector})
        selector->autoUpdateOpenButtonLabel = false;
}

// The old blazon leaves through its actual parent, which need not be blasonHolder, and before the
// pointer to it is replaced. Null leaves the editor without one.
void ClubEditor::setBlason(std::shared_ptr<Blason> blason) {
    if (_blason && _blason->parent()) _blason->parent()->removeChild(*_blason);
    _blason = std::move(blason);
    if (_blason) blasonHolder->addChild(_blason);
}

// Ties the class names used in the art to the C++ classes. It must run before such art is created,
// or typed uses like the cast in PaletteLineFactory::make meet an object of another class.
void registerClubWidgetClasses() {
    using platform::registerArtClass;
    registerArtClass("ColorGrid", [] { return std::make_shared<ColorGrid>(); });
    registerArtClass("PaletteLine", [] { return std::make_shared<PaletteLine>(); });
    registerArtClass("SigilAvailability", [] { return std::make_shared<SigilAvailability>(); });
    registerArtClass("OpenBlasonSelectorButton", [] { return std::make_shared<OpenBlasonSelectorButton>(); });
    registerArtClass("ClubEditor", [] { return std::make_shared<ClubEditor>(); });
}

} // namespace brellum::client::premiumservice
