/*
 * Keeps the working values of one edited character and builds from them a new character and a copy
 * of its club with that character swapped in. setup reads the stored character; the setters then
 * change the working values, refresh rebuilds both objects, and events tell the views. Palettes
 * are filtered from the available list to those that fit the current class or unique character,
 * and the selected one turns colour ids into colours. Available palettes should be set before
 * setup, which looks the stored palette up among them. The factory at the end makes default
 * characters with the same palette and attribute helpers.
 */
#include "client/premiumservice/brellumer_edition.h"

#include "client/club/errors.h"
#include "toolkit/logging/logger.h"

#include <algorithm>

namespace brellum::client::premiumservice {

namespace {
const auto LOGGER = toolkit::logging::LoggerFactory::getLogger(
    "com.zizivazadadir.brellum.client.premiumservice.brellumercustomisation.model.BrellumerEditionModel");
constexpr int BASE = static_cast<int>(ItemAvailability::BASE);
constexpr int APPEARANCE = static_cast<int>(protocol::CustomisationType::BRELLUMER_APPEARANCE);
} // namespace

const std::vector<sprites::AnimationKey>& editorAnimations() {
    using K = sprites::BrellumerAnimKeys;
    static const std::vector<sprites::AnimationKey> keys = {
        K::STATIC,          K::COURSE_NORMALE, K::ETOURDI,        K::LANCER_DEVANT,
        K::RAMASSAGE_ARRET, K::STATIC_AIR,     K::STATIC_FIRE,    K::STATIC_EARTH,
        K::STATIC_WATER,    K::TAMPON_DOS,     K::LANCER_DERRIERE};
    return keys;
}

// The caller gets its own copy, so changing it leaves the rules untouched. A class without a row
// or without attributes gets default ones, not null.
std::shared_ptr<club::BrellumerAttributesModel> classAttributes(const club::RulesConstants& rules,
                                                                int brellumerClass) {
    const club::ClassAttributesModel* row = rules.getClassAttributes(brellumerClass);
    if (!row || !row->brellumerAttributes) return std::make_shared<club::BrellumerAttributesModel>();
    return std::make_shared<club::BrellumerAttributesModel>(*row->brellumerAttributes);
}

// A negative index and an index the palette does not hold both give the default colour.
toolkit::Color3 paletteColor(const BrellumerPaletteItem& palette, std::uint32_t row, int index) {
    if (index < 0) return {};
    return palette.getColor(row, static_cast<std::size_t>(index)).value_or(toolkit::Color3{});
}

BrellumerPaletteItem BrellumerEditionModel::emptyPalette() {
    return BrellumerPaletteItem(BaseItem{BASE, 0}, 0, 0, 0, {}, {}, {});
}

bool BrellumerEditionModel::setup(int customisationType, std::shared_ptr<const club::ClubModel> club,
                                  club::BrellumerId id) {
    // Looked up before any member is written, so a failed setup leaves the previous edition as it
    // was.
    const club::ClubBrellumerPtr brellumer = club ? club->getBrellumer(id) : nullptr;
    if (!brellumer) {
        LOGGER.warn("The club holds no character {} to edit", id);
        return false;
    }
    _customisationType = customisationType;
    _club = std::move(club);
    _id = id;
    _name = brellumer->name();
    _gender = brellumer->gender();
    _class = brellumer->brellumerClass();
    _unique = brellumer->isUniqueCharacter() ? brellumer->uniqueCharacter() : 0;
    // The flag belongs to the name of the character edited before: a name typed for this one is its own.
    _autoFilled = false;
    if (brellumer->hasPaletteId()) {
        const BrellumerPaletteItem* palette = _available.find(brellumer->paletteId());
        // A stored palette that is not available leaves _hasPalette false, which makes
        // updateApplicablePalettes choose a default further down.
        _hasPalette = palette != nullptr;
        _palette = palette ? *palette : emptyPalette();
    }
    _hair = brellumer->hairColor();
    _skin = brellumer->skinColor();
    _eye = brellumer->eyeColor();
    // Has to run before the palettes are updated: computeColorIds falls back to the palette's
    // defaults while no edited character exists, and the stored colours would be lost on a first
    // setup.
    refresh();
    updateApplicablePalettes(false);
    raise(NAME_UPDATED);
    raise(ATTRIBUTES_UPDATED);
    raise(COLORS_UPDATED);
    return true;
}

void BrellumerEditionModel::setBrellumerName(std::string name) {
    _name = std::move(name);
    // A typed name belongs to the player, so a later change of unique character leaves it alone
    // unless it is empty.
    _autoFilled = false;
    refresh();
    raise(NAME_UPDATED);
}

void BrellumerEditionModel::setBrellumerAttributes(int brellumerClass, int gender, int uniqueCharacter) {
    // A look session fixes the class and the unique character, but a change of gender still
    // passes.
    if (!classChangeAllowed() && (brellumerClass != _class || uniqueCharacter != _unique)) return;
    _class = brellumerClass;
    _gender = gender;
    _unique = uniqueCharacter;
    // Picking a unique character with an empty name fills in that character's name and sets the
    // flag. Picking another one replaces it, and going back to a plain class empties it again. A
    // typed name stays through all three steps.
    if (_unique != 0 && (_autoFilled || !_name || _name->empty())) {
        _name = _translator.getEnumTranslation("unique_character_name_enum", _unique);
        _autoFilled = true;
    } else if (_autoFilled) {
        _name = "";
        _autoFilled = false;
    }
    // Forces the first fitting palette and its default colours, even when only the gender changed.
    updateApplicablePalettes(true);
    raise(ATTRIBUTES_UPDATED);
    // When no palette fits, updateColors is not reached, and this call is what brings the new
    // class and name into the edited character.
    refresh();
    raise(NAME_UPDATED);
}

void BrellumerEditionModel::selectPalette(int paletteId, bool useDefaults) {
    const BrellumerPaletteItem* palette = _applicable.find(paletteId);
    if (!palette)
        throw club::IllegalStateError("Palette with id " + std::to_string(paletteId) +
                                      " doesn't exist in the applicablePalettes lists");
    // Copied, so the selection does not depend on the list, which is replaced on each update.
    _palette = *palette;
    _hasPalette = true;
    // The ids are matched against the colours still held from the previous palette, so this must
    // come before updateColors overwrites them.
    computeColorIds(useDefaults);
    raise(SELECTED_PALETTE_CHANGED);
    updateColors();
}

// An unknown kind changes no id, though the colours are still recomputed and announced.
void BrellumerEditionModel::selectColor(std::uint32_t kind, std::uint32_t colorId) {
    const int id = static_cast<int>(colorId);
    if (kind == BrellumerPaletteItem::HAIR_COLOR)
        _hairId = id;
    else if (kind == BrellumerPaletteItem::EYE_COLOR)
        _eyeId = id;
    else if (kind == BrellumerPaletteItem::SKIN_COLOR)
        _skinId = id;
    updateColors();
}

void BrellumerEditionModel::displayPreviousAnimation() {
    // The index is unsigned, so 0 is replaced by the size before the subtraction: with 11
    // animations, 0 gives 11 - 1 = 10 and 5 gives 4.
    _animationIndex = (_animationIndex == 0 ? _animations.size() : _animationIndex) - 1;
    raise(ANIMATION_UPDATED);
}

void BrellumerEditionModel::displayNextAnimation() {
    // Wraps at the end: with 11 animations, 10 gives 11 % 11 = 0. The list must not be empty.
    _animationIndex = (_animationIndex + 1) % _animations.size();
    raise(ANIMATION_UPDATED);
}

void BrellumerEditionModel::availablePalettes(OrderedItems<BrellumerPaletteItem> palettes) {
    _available = std::move(palettes);
    // The current palette is kept if the new list still offers it unlocked; otherwise the first
    // fitting one is taken.
    updateApplicablePalettes(false);
}

void BrellumerEditionModel::setBrellumerBySkinId(BrellumersBySkin brellumers) {
    _bySkin = std::move(brellumers);
    raise(BRELLUMERS_LIST_CHANGED);
}

// Read from the edited copy of the club, so the unique character being tried counts too. Empty
// until a club has been set up.
std::vector<int> BrellumerEditionModel::uniqueCharactersInClub() const {
    return _customizedClub ? _customizedClub->uniqueCharacters() : std::vector<int>{};
}

// Plain characters come first and unique ones after them, each group in the order of the skin map.
std::vector<club::ClubBrellumerPtr> BrellumerEditionModel::portraitsOf(int brellumerClass) const {
    std::vector<club::ClubBrellumerPtr> shown;
    std::vector<club::ClubBrellumerPtr> uniques;
    for (const auto& [skin, brellumer] : _bySkin) {
        if (brellumer->brellumerClass() != brellumerClass) continue;
        (brellumer->isUniqueCharacter() ? uniques : shown).push_back(brellumer);
    }
    if (uniques.size() > UNIQUE_PORTRAITS) {
        // With five unique characters and the edited one at index 4, it changes places with index
        // 2: the row shows indexes 0, 1 and the edited one, and the former index 2 is left out
        // with the other.
        const auto own = std::find_if(uniques.begin(), uniques.end(),
                                      [&](const auto& b) { return b->uniqueCharacter() == _unique; });
        // The edited character keeps its own portrait: it takes the last place when beyond it.
        if (own != uniques.end() && own - uniques.begin() >= static_cast<std::ptrdiff_t>(UNIQUE_PORTRAITS))
            std::iter_swap(uniques.begin() + UNIQUE_PORTRAITS - 1, own);
        for (auto left = uniques.begin() + UNIQUE_PORTRAITS; left != uniques.end(); ++left)
            LOGGER.warn("Unique character {} of class {} left out: the portrait row holds three",
                        (*left)->uniqueCharacter(), brellumerClass);
        uniques.resize(UNIQUE_PORTRAITS);
    }
    shown.insert(shown.end(), uniques.begin(), uniques.end());
    return shown;
}

bool BrellumerEditionModel::classChangeAllowed() const {
    return _customisationType != APPEARANCE;
}

// Builds new objects instead of changing the old ones, so a pointer taken earlier still shows the
// earlier state.
void BrellumerEditionModel::refresh() {
    // Palettes may arrive before any setup; colours are then computed without a club to put them
    // in.
    if (!_club) return;
    club::ClubBrellumerModel::Fields f;
    f.id = _id;
    f.name = _name.value_or("");
    f.brellumerClass = _class;
    f.gender = _gender;
    f.uniqueCharacter = _unique;
    f.paletteId = _palette.id();
    f.availability = BASE;
    f.hairColor = _hair;
    f.skinColor = _skin;
    f.eyeColor = _eye;
    f.teamColor = _club->clubInformation()->mainColor().value_or(toolkit::Color3{});
    f.attributes = classAttributes(_rules, _class);
    _customized = _factory.createBrellumer(std::move(f));
    club::ClubRoster roster;
    // The roster keeps its order and size: the edited character takes the place of the one with
    // its id, and the others are shared with the source club.
    for (const auto& brellumer : _club->brellumers().all())
        roster.add(brellumer->id() == _id ? _customized : brellumer);
    _customizedClub = std::make_shared<club::ClubModel>();
    _customizedClub->setup(_club->clubInformation(), std::move(roster), false);
}

void BrellumerEditionModel::updateApplicablePalettes(bool forceDefaults) {
    OrderedItems<BrellumerPaletteItem> applicable;
    // Palettes tied to the current choice go in ahead of the general ones, because the first entry
    // becomes the default below. For unique character 7 of class 3, those of character 7 qualify
    // and those of class 3 do not. A palette tied to something else enters in neither loop.
    for (const auto& [id, p] : _available) {
        const bool forUnique =
            _unique != 0 && p.isDefaultForUniqueCharacter() && p.defaultForUniqueCharacter() == _unique;
        const bool forClass =
            _unique == 0 && _class != 0 && p.isDefaultForClass() && p.defaultForClass() == _class;
        if (forUnique || forClass) applicable.put(id, p);
    }
    for (const auto& [id, p] : _available)
        if (!p.isDefaultForClass() && !p.isDefaultForUniqueCharacter()) applicable.put(id, p);
    _applicable = std::move(applicable);
    raise(APPLICABLE_PALETTES_CHANGED);
    if (_applicable.empty()) {
        // Before the catalogue arrives there is nothing to choose from: the stored colours stay.
        LOGGER.info("No character palette fits class {} and unique character {}", _class, _unique);
        return;
    }
    // A palette is kept only if one was chosen, it still fits and it is not locked.
    const bool keep = _hasPalette && _applicable.find(_palette.id()) && !_palette.locked();
    // A kept palette is selected again as well, which refreshes its copy from the new list and
    // finds the colour ids anew.
    if (forceDefaults || !keep)
        selectPalette(_applicable.begin()->first, true);
    else
        selectPalette(_palette.id(), false);
}

void BrellumerEditionModel::computeColorIds(bool useDefaults) {
    const auto defaults = [&] {
        _hairId = _palette.getDefaultHairColorId(_unique, _gender);
        _eyeId = _palette.getDefaultEyeColorId(_unique, _gender);
        _skinId = _palette.getDefaultSkinColorId(_unique, _gender);
    };
    if (useDefaults || !_customized) return defaults();
    // Ids are positions within one palette, so a colour is searched by value: hair that was id 5
    // before becomes id 2 if the new palette has it there. A colour it lacks falls back to the
    // default for the unique character and gender.
    const auto idOf = [&](std::uint32_t row, const toolkit::Color3& colour, int fallback) {
        const int index = _palette.getColorIndex(row, colour);
        return index >= 0 ? index : fallback;
    };
    _hairId = idOf(BrellumerPaletteItem::HAIR_COLOR, _hair, _palette.getDefaultHairColorId(_unique, _gender));
    _eyeId = idOf(BrellumerPaletteItem::EYE_COLOR, _eye, _palette.getDefaultEyeColorId(_unique, _gender));
    _skinId = idOf(BrellumerPaletteItem::SKIN_COLOR, _skin, _palette.getDefaultSkinColorId(_unique, _gender));
}

// The colours are derived from the ids and the palette. The character is rebuilt before the event,
// so listeners read the new one.
void BrellumerEditionModel::updateColors() {
    _hair = paletteColor(_palette, BrellumerPaletteItem::HAIR_COLOR, _hairId);
    _eye = paletteColor(_palette, BrellumerPaletteItem::EYE_COLOR, _eyeId);
    _skin = paletteColor(_palette, BrellumerPaletteItem::SKIN_COLOR, _skinId);
    refresh();
    raise(COLORS_UPDATED);
}

void BrellumerEditionModel::raise(platform::EventType<BrellumerEditionEvent> type) {
    BrellumerEditionEvent event(type, *this);
    _context.dispatchEvent(event);
}

// Works from the rules and the catalogue alone, with no club or edition needed. The name is filled
// in just for unique characters.
club::ClubBrellumerPtr DefaultBrellumerFactory::createDefaultBrellumer(int brellumerClass, int gender,
                                                                       int uniqueCharacter, int availability,
                                                                       toolkit::Color3 teamColor) const {
    club::ClubBrellumerModel::Fields f;
    if (uniqueCharacter != 0)
        f.name = _translator.getEnumTranslation("unique_character_name_enum", uniqueCharacter);
    f.brellumerClass = brellumerClass;
    f.gender = gender;
    f.uniqueCharacter = uniqueCharacter;
    const club::ClassAttributesModel* row = _rules.getClassAttributes(brellumerClass);
    // A class without a row in the rules gets role 0.
    f.role = row ? static_cast<int>(row->role) : 0;
    f.availability = availability;
    // Without a default palette the three colours keep the initial values of Fields.
    if (const BrellumerPaletteItem* palette = _catalogue.getDefaultPalette(brellumerClass, uniqueCharacter)) {
        f.hairColor = paletteColor(*palette, BrellumerPaletteItem::HAIR_COLOR,
                                   palette->getDefaultHairColorId(uniqueCharacter, gender));
        f.eyeColor = paletteColor(*palette, BrellumerPaletteItem::EYE_COLOR,
                                  palette->getDefaultEyeColorId(uniqueCharacter, gender));
        f.skinColor = paletteColor(*palette, BrellumerPaletteItem::SKIN_COLOR,
                                   palette->getDefaultSkinColorId(uniqueCharacter, gender));
    }
    f.teamColor = teamColor;
    f.attributes = classAttributes(_rules, brellumerClass);
    return std::make_shared<club::ClubBrellumerModel>(std::move(f));
}

} // namespace brellum::client::premiumservice
