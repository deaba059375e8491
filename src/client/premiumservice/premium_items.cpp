/*
 * Implements the catalogue's items: colour lookup in palettes, the starting colours of new
 * characters, the sort weight of an availability, and the conversion of server records into items.
 * The converters copy the common fields through base() and then add what is special to each kind.
 * Palettes hold three colour rows, and a colour is named by its position in a row, so the order
 * the server sends must survive conversion. Starting colours come from a fixed table by palette
 * id, with a simple rule for palettes it lacks.
 */
#include "client/premiumservice/premium_items.h"

#include <map>
#include <stdexcept>

namespace brellum::client::premiumservice {

namespace {

constexpr int FEMALE = static_cast<int>(protocol::Gender::FEMALE);

/// Hair, eyes and skin, each for a female and for any other gender.
struct DefaultIndexes {
    // Pairs in row order: 0 and 1 are hair, 2 and 3 eyes, 4 and 5 skin, the female index first in
    // each pair. defaultIndex() computes its position from this layout.
    int column[6];
};

// Keyed by palette id, with gaps: 9, for one, has no entry. Built on the first call and shared by
// all palettes afterwards.
const std::map<int, DefaultIndexes>& defaultIndexes() {
    static const std::map<int, DefaultIndexes> table = {
        {1, {{0, 0, 0, 0, 1, 0}}},   {2, {{1, 0, 6, 6, 0, 0}}},   {3, {{1, 0, 1, 0, 1, 0}}},
        {4, {{0, 0, 0, 0, 1, 0}}},   {5, {{1, 0, 0, 0, 1, 0}}},   {6, {{0, 0, 0, 0, 1, 0}}},
        {7, {{1, 0, 2, 1, 1, 0}}},   {8, {{0, 0, 0, 0, 1, 0}}},   {10, {{0, 0, 0, 0, 1, 1}}},
        {11, {{0, 0, 2, 2, 1, 0}}},  {12, {{1, 0, 1, 0, 1, 0}}},  {13, {{0, 0, 0, 0, 0, 0}}},
        {14, {{0, 0, 0, 0, 0, 0}}},  {201, {{1, 0, 0, 0, 1, 0}}}, {202, {{0, 0, 0, 0, 0, 0}}},
        {203, {{1, 0, 1, 0, 1, 0}}}, {204, {{0, 0, 0, 0, 1, 0}}}, {205, {{1, 0, 1, 0, 1, 0}}},
        {206, {{1, 0, 0, 0, 1, 0}}}, {207, {{0, 0, 0, 0, 1, 0}}}, {208, {{0, 0, 0, 0, 1, 0}}},
        {209, {{1, 0, 1, 0, 1, 0}}}, {210, {{0, 0, 0, 0, 1, 0}}}, {211, {{1, 0, 0, 0, 1, 0}}},
        {212, {{1, 0, 1, 0, 1, 0}}}, {213, {{1, 0, 0, 0, 1, 0}}}, {214, {{0, 0, 0, 0, 1, 0}}},
    };
    return table;
}

// Keeps the order and any duplicates, since the default indexes are positions in this row.
ColorRow row(const std::vector<protocol::ColorData>& colors) {
    ColorRow out;
    for (const auto& c : colors)
        out.push_back({c.r, c.g, c.b});
    return out;
}

} // namespace

const ColorRow& BasePaletteItem::getColorArray(std::uint32_t r) const {
    // The row is unsigned, so this one test also catches a negative number converted by the
    // caller.
    if (r > THIRD_COLOR) throw std::invalid_argument("'colorType' parameter is an unknown value.");
    return _rows[r];
}

// A bad row throws, while an index past the end gives no colour; callers can therefore try an
// index without knowing the row's length.
std::optional<toolkit::Color3> BasePaletteItem::getColor(std::uint32_t r, std::size_t index) const {
    const auto& colors = getColorArray(r);
    if (index >= colors.size()) return std::nullopt;
    return colors[index];
}

// When a colour occurs twice in a row, the lower index is returned.
int BasePaletteItem::getColorIndex(std::uint32_t r, const toolkit::Color3& color) const {
    const auto& colors = getColorArray(r);
    for (std::size_t i = 0; i < colors.size(); ++i)
        if (colors[i] == color) return static_cast<int>(i);
    return -1;
}

// 0 stands for unset, so callers must ask isDefaultForClass() first, as getDefaultPalette() does.
int BrellumerPaletteItem::defaultForClass() const {
    if (!isDefaultForClass()) throw std::logic_error("defaultForClass is not set");
    return _defaultForClass;
}

int BrellumerPaletteItem::defaultForUniqueCharacter() const {
    if (!isDefaultForUniqueCharacter()) throw std::logic_error("defaultForUniqueCharacter is not set");
    return _defaultForUniqueCharacter;
}

// For palette 7 and eyes (column 1), a female reads position 2 and gets 2, any other gender reads
// position 3 and gets 1. The result is not checked against the row's length; getColor() returns
// none if the row is shorter.
int BrellumerPaletteItem::defaultIndex(int column, int uniqueCharacter, int gender) const {
    const bool female = gender == FEMALE;
    auto found = defaultIndexes().find(id());
    // Without a table entry the column plays no part: a female who is no unique character gets 1,
    // everyone else 0. With an entry, the unique character is ignored.
    if (found == defaultIndexes().end()) return uniqueCharacter == 0 && female ? 1 : 0;
    return found->second.column[column * 2 + (female ? 0 : 1)];
}

// This and the next two differ only in the column: 0 hair, 1 eyes, 2 skin.
int BrellumerPaletteItem::getDefaultHairColorId(int uniqueCharacter, int gender) const {
    return defaultIndex(0, uniqueCharacter, gender);
}
int BrellumerPaletteItem::getDefaultEyeColorId(int uniqueCharacter, int gender) const {
    return defaultIndex(1, uniqueCharacter, gender);
}
int BrellumerPaletteItem::getDefaultSkinColorId(int uniqueCharacter, int gender) const {
    return defaultIndex(2, uniqueCharacter, gender);
}

int ContentDataComparator::weight(int availability) {
    switch (static_cast<ItemAvailability>(availability)) {
    case ItemAvailability::BASE:
        return 1;
    case ItemAvailability::UNLOCKED:
        return 2;
    case ItemAvailability::LOCKED:
        return 3;
    // An availability without a case of its own sorts ahead of base items, together with the
    // promotional ones.
    default:
        return 0;
    }
}

int ContentDataComparator::compare(const protocol::ContentDataItem& a,
                                   const protocol::ContentDataItem& b) const {
    const int d = weight(static_cast<int>(a.availability)) - weight(static_cast<int>(b.availability));
    // Reduces the difference to -1, 0 or 1: LOCKED against BASE is 3 - 1 = 2 and gives 1. Equal
    // weights must give 0, or the asset list's sort would not keep the message's order.
    return (d > 0) - (d < 0);
}

// Copies the availability as a plain number, so an unlisted value survives and counts as not
// locked.
BaseItem ItemConverters::base(const protocol::ContentDataItem& item) {
    return {static_cast<int>(item.availability), static_cast<int>(item.webId)};
}

StadiumItem ItemConverters::stadiumItem(BaseItem base, const protocol::StadiumDescription& d) {
    // Fills the BaseItem part; the item's own fields start at 0 until set below.
    StadiumItem item{base};
    item.stadium = static_cast<int>(d.stadium);
    return item;
}

UniqueCharacterItem ItemConverters::uniqueCharacter(BaseItem base,
                                                    const protocol::UniqueCharacterDescription& d) {
    UniqueCharacterItem item{base};
    item.uniqueCharacter = d.uniqueCharacter;
    item.brellumerClass = static_cast<int>(d.brellumerClass);
    item.gender = static_cast<int>(d.gender);
    return item;
}

// The pattern colours become the third row, which ClubPaletteItem reads as its sigil colours.
ClubPaletteItem ItemConverters::toClubPalette(BaseItem base, const protocol::ClubPaletteDescription& d) {
    return ClubPaletteItem(base, d.paletteId, row(d.lightColor), row(d.darkColor), row(d.patternColor));
}

// 0 is the unset mark in the item, so an absent default and a sent 0 end up the same.
BrellumerPaletteItem ItemConverters::toBrellumerPalette(BaseItem base,
                                                        const protocol::BrellumerPaletteDescription& d) {
    return BrellumerPaletteItem(
        base, d.paletteId, d.defaultForClass ? static_cast<int>(*d.defaultForClass) : 0,
        d.defaultForCharacter.value_or(0), row(d.hairColor), row(d.eyeColor), row(d.skinColor));
}

SigilBackgroundItem ItemConverters::sigilBackgroundItem(BaseItem base,
                                                        const protocol::SigilBackgroundDescription& d) {
    SigilBackgroundItem item{base};
    item.background = static_cast<int>(d.blazonField);
    return item;
}

// The charge stored here is the same number PremiumAssetListCommand uses as the map key.
SigilChargeItem ItemConverters::sigilChargeItem(BaseItem base, const protocol::SigilChargeDescription& d) {
    SigilChargeItem item{base};
    item.charge = static_cast<int>(d.blazonCharge);
    return item;
}

} // namespace brellum::client::premiumservice
