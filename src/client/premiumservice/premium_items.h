#pragma once
// The things a player may own or buy, as the lobby server lists them: stadiums, unique characters,
// club and character palettes, sigil backgrounds and charges. Every item is immutable and carries
// its availability for this player and its store id. The catalogue order puts promotional items
// first, then base, unlocked and locked ones.

#include "protocol/lobby/lobby.h"
#include "toolkit/utils/geometry.h"

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace brellum::client::premiumservice {

using ItemAvailability = protocol::ItemAvailability;

struct BaseItem {
    /// An ItemAvailability value; any number the server sends is kept.
    int availability = 0;
    /// Above 0: the item's own store page; 0 or less: none.
    int webId = 0;
    bool locked() const { return availability == static_cast<int>(ItemAvailability::LOCKED); }
};

struct StadiumItem : BaseItem {
    int stadium = 0;
};

struct SigilBackgroundItem : BaseItem {
    int background = 0;
};

struct SigilChargeItem : BaseItem {
    int charge = 0;
};

struct UniqueCharacterItem : BaseItem {
    int uniqueCharacter = 0, brellumerClass = 0, gender = 0;
};

using ColorRow = std::vector<toolkit::Color3>;

class BasePaletteItem : public BaseItem {
public:
    static constexpr std::uint32_t FIRST_COLOR = 0, SECOND_COLOR = 1, THIRD_COLOR = 2;

    BasePaletteItem(BaseItem base, int id, ColorRow first, ColorRow second, ColorRow third)
        : BaseItem(base)
        , _id(id)
        , _rows{std::move(first), std::move(second), std::move(third)} {}

    int id() const { return _id; }
    /// Throws std::invalid_argument "'colorType' parameter is an unknown value." past row 2.
    const ColorRow& getColorArray(std::uint32_t row) const;
    /// None past the end of the row.
    std::optional<toolkit::Color3> getColor(std::uint32_t row, std::size_t index) const;
    /// The first equal colour's index, or -1.
    int getColorIndex(std::uint32_t row, const toolkit::Color3& color) const;

private:
    int _id;
    ColorRow _rows[3];
};

class ClubPaletteItem : public BasePaletteItem {
public:
    static constexpr std::uint32_t LIGHT_COLOR = FIRST_COLOR, DARK_COLOR = SECOND_COLOR,
                                   SIGIL_COLOR = THIRD_COLOR;
    using BasePaletteItem::BasePaletteItem;
    const ColorRow& lightColors() const { return getColorArray(LIGHT_COLOR); }
    const ColorRow& darkColors() const { return getColorArray(DARK_COLOR); }
    const ColorRow& sigilColors() const { return getColorArray(SIGIL_COLOR); }
};

class BrellumerPaletteItem : public BasePaletteItem {
public:
    static constexpr std::uint32_t HAIR_COLOR = FIRST_COLOR, EYE_COLOR = SECOND_COLOR,
                                   SKIN_COLOR = THIRD_COLOR;
    BrellumerPaletteItem(BaseItem base, int id, int defaultForClass, int defaultForUniqueCharacter,
                         ColorRow hair, ColorRow eyes, ColorRow skin)
        : BasePaletteItem(base, id, std::move(hair), std::move(eyes), std::move(skin))
        , _defaultForClass(defaultForClass)
        , _defaultForUniqueCharacter(defaultForUniqueCharacter) {}

    const ColorRow& hairColors() const { return getColorArray(HAIR_COLOR); }
    const ColorRow& eyeColors() const { return getColorArray(EYE_COLOR); }
    const ColorRow& skinColors() const { return getColorArray(SKIN_COLOR); }
    bool isDefaultForClass() const { return _defaultForClass != 0; }
    /// Throws std::logic_error "defaultForClass is not set" unless isDefaultForClass().
    int defaultForClass() const;
    bool isDefaultForUniqueCharacter() const { return _defaultForUniqueCharacter != 0; }
    /// Throws std::logic_error "defaultForUniqueCharacter is not set" unless set.
    int defaultForUniqueCharacter() const;

    /// The index in each row of the colour a new character of that gender starts with.
    int getDefaultHairColorId(int uniqueCharacter, int gender) const;
    int getDefaultEyeColorId(int uniqueCharacter, int gender) const;
    int getDefaultSkinColorId(int uniqueCharacter, int gender) const;

private:
    int defaultIndex(int column, int uniqueCharacter, int gender) const;
    int _defaultForClass, _defaultForUniqueCharacter;
};

/// Items by key in catalogue order; putting a key again replaces the item in its first place.
template <class Item> class OrderedItems {
public:
    void put(int key, Item item) {
        for (auto& entry : _entries)
            if (entry.first == key) {
                entry.second = std::move(item);
                return;
            }
        _entries.emplace_back(key, std::move(item));
    }
    const Item* find(int key) const {
        for (const auto& entry : _entries)
            if (entry.first == key) return &entry.second;
        return nullptr;
    }
    bool empty() const { return _entries.empty(); }
    std::size_t size() const { return _entries.size(); }
    auto begin() const { return _entries.begin(); }
    auto end() const { return _entries.end(); }

private:
    std::vector<std::pair<int, Item>> _entries;
};

/// The catalogue order: the sign of the first item's weight minus the second's. PROMOTIONAL and
/// unlisted availabilities weigh 0, BASE 1, UNLOCKED 2, LOCKED 3.
struct ContentDataComparator {
    static int weight(int availability);
    int compare(const protocol::ContentDataItem& a, const protocol::ContentDataItem& b) const;
};

/// The catalogue items of the content records.
struct ItemConverters {
    static BaseItem base(const protocol::ContentDataItem& item);
    static StadiumItem stadiumItem(BaseItem base, const protocol::StadiumDescription& d);
    static UniqueCharacterItem uniqueCharacter(BaseItem base, const protocol::UniqueCharacterDescription& d);
    /// Light, dark and pattern colours into the first, second and third row.
    static ClubPaletteItem toClubPalette(BaseItem base, const protocol::ClubPaletteDescription& d);
    /// Absent default fields read as 0.
    static BrellumerPaletteItem toBrellumerPalette(BaseItem base,
                                                   const protocol::BrellumerPaletteDescription& d);
    static SigilBackgroundItem sigilBackgroundItem(BaseItem base,
                                                   const protocol::SigilBackgroundDescription& d);
    static SigilChargeItem sigilChargeItem(BaseItem base, const protocol::SigilChargeDescription& d);
};

} // namespace brellum::client::premiumservice
