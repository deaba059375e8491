// The edited character remade after each change, the palettes and names that follow a new skin,
// and the commands between the editor and the lobby.
#include <gtest/gtest.h>

#include "client/club/errors.h"
#include "client/network/builders.h"
#include "client/premiumservice/brellumer_commands.h"

namespace brellum::client::premiumservice {
namespace {

using toolkit::Color3;
using A = ItemAvailability;
// The two kinds of editing session given to setup(). An attributes session may change class and
// unique character, an appearance session may not.
constexpr int APPEARANCE = static_cast<int>(protocol::CustomisationType::BRELLUMER_APPEARANCE);
constexpr int ATTRIBUTES = static_cast<int>(protocol::CustomisationType::BRELLUMER_ATTRIBUTES);

// Makes translated texts predictable: unique character 3 is named "Hero3", and other keys come
// back in brackets.
class KeyTranslator : public i18n::ITranslator {
public:
    std::string getTextWithParams(const std::string& key, const std::vector<std::string>&) const override {
        return "[" + key + "]";
    }
    std::string getEnumTranslationWithParams(const std::string& key, const std::string& value,
                                             const std::vector<std::string>&) const override {
        return key == "unique_character_name_enum" ? "Hero" + value : "[" + key + " " + value + "]";
    }
    std::string language() const override { return "en"; }
    void setLanguage(std::string) override {}
    void setFallbackLanguages(std::vector<std::string>) override {}
};

constexpr platform::EventType<toolkit::ui::IndexEvent> PALETTE{"palette"};

Color3 rgb(std::uint32_t value) {
    return Color3::fromRgbUInt(value);
}

// Builds a palette whose colours tell where they come from: hair is base + 1 to 3, eyes base + 11
// and 12, skin base + 21 and 22, all decimal offsets. In palette 60, 0x600000 + 2 is therefore the
// hair colour with id 1. A zero for forClass or forUnique means the palette is not tied to one.
BrellumerPaletteItem palette(int id, A availability, int forClass, int forUnique, std::uint32_t base) {
    ColorRow hair{rgb(base + 1), rgb(base + 2), rgb(base + 3)}, eyes{rgb(base + 11), rgb(base + 12)},
        skin{rgb(base + 21), rgb(base + 22)};
    return BrellumerPaletteItem(BaseItem{static_cast<int>(availability), 0}, id, forClass, forUnique, hair,
                                eyes, skin);
}

/// Class 6 blocks, class 1 runs, two of a role at most. Palettes: class 6's own (60), class 1's
/// (10), unique character 3's (103), one for anyone (30) and a locked one for anyone (31).
struct BrellumerEdition : ::testing::Test {
    // Members are initialised in the order of their declaration, and several take references to
    // earlier ones, so keep each below those it is built from.
    club::RulesConstants constants;
    club::ClubBrellumerFactory factory{constants};
    platform::ContextDispatcher context;
    platform::ModuleDispatcher modules;
    KeyTranslator translator;
    PremiumContentModel catalogue{modules};
    account::AccountInformations account;
    ItemAvailabilityChecker checker{catalogue, translator, modules, account};
    DefaultBrellumerFactory defaults{catalogue, translator, constants};
    BrellumerEditionModel model{{editorAnimations()}, constants, factory, translator, context};
    std::shared_ptr<club::ClubModel> club = std::make_shared<club::ClubModel>();
    std::vector<std::string> events;
    platform::Listeners listeners;

    BrellumerEdition() {
        constants.setMaxBrellumerCountPerRole(2);
        std::map<protocol::BrellumerClass, club::ClassAttributesModel> table;
        // Class 6 gets attributes, the first of them the earth value 4 that a test reads back.
        // Class 1 has none, and the other classes are missing from the table altogether.
        auto attributes = std::make_shared<club::BrellumerAttributesModel>(4, 5, 6, 7, 30, 2);
        table[protocol::BrellumerClass(6)] = {protocol::BrellumerClass(6), protocol::Role::BLOCKER,
                                              attributes};
        table[protocol::BrellumerClass(1)] = {protocol::BrellumerClass(1), protocol::Role::RUNNER, nullptr};
        constants.setClassAttributes(std::move(table));
        PremiumContentModel::Assets assets;
        assets.brellumerPalettes.put(60, palette(60, A::BASE, 6, 0, 0x600000));
        assets.brellumerPalettes.put(10, palette(10, A::BASE, 1, 0, 0x100000));
        assets.brellumerPalettes.put(103, palette(103, A::BASE, 0, 3, 0x300000));
        assets.brellumerPalettes.put(30, palette(30, A::BASE, 0, 0, 0x700000));
        assets.brellumerPalettes.put(31, palette(31, A::LOCKED, 0, 0, 0x800000));
        // Both heroes belong to class 6. Hero 3 can be used; hero 4 is locked and has no palette
        // of its own.
        assets.uniqueCharacters.put(3, UniqueCharacterItem{{static_cast<int>(A::BASE), 0}, 3, 6, 1});
        assets.uniqueCharacters.put(4, UniqueCharacterItem{{static_cast<int>(A::LOCKED), 9}, 4, 6, 2});
        catalogue.updateCustomisationAssetsLists(std::move(assets));
        for (auto type : {BrellumerEditionModel::NAME_UPDATED, BrellumerEditionModel::ATTRIBUTES_UPDATED,
                          BrellumerEditionModel::COLORS_UPDATED})
            listeners += context.on(type, [this](platform::Event& e) {
                // A listener always reads the character remade for this change, once there is one.
                const auto& b = e.as<BrellumerEditionEvent>()->brellumerEdition.customizedBrellumer();
                // Keeps what follows the last dot of the event type, then the name at that moment,
                // as in "NAME_UPDATED Aldo". Without a dot, rfind gives npos, npos + 1 wraps to 0
                // and the whole type is kept.
                if (b) events.push_back(e.type.substr(e.type.rfind('.') + 1) + " " + b->name());
            });
    }

    // Makes a male character whose eyes are palette 60's second eye colour. The skin colour
    // 0x999999 is in none of the test palettes, so setup has to replace it.
    club::ClubBrellumerPtr character(club::BrellumerId id, std::string name, int brellumerClass,
                                     int paletteId, Color3 hair, int unique = 0) {
        club::ClubBrellumerModel::Fields f;
        f.id = id;
        f.name = std::move(name);
        f.brellumerClass = brellumerClass;
        f.gender = 1;
        f.uniqueCharacter = unique;
        f.paletteId = paletteId;
        f.hairColor = hair;
        f.eyeColor = rgb(0x600000 + 12);
        f.skinColor = rgb(0x999999);
        return factory.createBrellumer(std::move(f));
    }
    /// Regular characters 1 and 2 of class 6, character 3 of class 1.
    void makeClub(club::ClubBrellumerPtr first = nullptr) {
        club::ClubRoster roster;
        // A test may pass its own first character; by default Aldo has hair id 1 of palette 60 and
        // Bera hair id 0, so a kept colour can be told from a default.
        roster.add(first ? first : character(1, "Aldo", 6, 60, rgb(0x600000 + 2)));
        roster.add(character(2, "Bera", 6, 60, rgb(0x600000 + 1)));
        roster.add(character(3, "Cato", 1, 10, rgb(0x100000 + 1)));
        // The first colour, 0xABCDEF, is the club's main one, which the edited character later
        // shows as its team colour.
        club->setup(
            std::make_shared<club::ClubInformation>(7, "Club", 1, 1, 1, rgb(0xABCDEF), rgb(0), rgb(0)),
            std::move(roster), false);
    }
    // Fills the model with the catalogue's palettes and default characters before it opens a
    // character. makeClub() has to come first, because setup looks the id up in the club.
    void start(int type, club::BrellumerId id) {
        UpdateBrellumerEditionAssetsCommand{model, catalogue, *club, defaults}.execute();
        ASSERT_TRUE(model.setup(type, club, id));
    }
    // Needs a successful setup, since the pointer is dereferenced unchecked. The model remakes the
    // character on a change, so call this again afterwards instead of keeping the reference.
    const club::ClubBrellumerModel& edited() { return *model.customizedBrellumer(); }
    // Sends a skin choice through the command, as the editor would. Regular skins are numbered
    // class * 10 + gender, so 62 is class 6 with gender 2 and 11 is class 1 with gender 1; a
    // unique character's skin is its own id, such as 3.
    void pickSkin(int skinId) {
        toolkit::ui::IndexEvent e(platform::EventType<toolkit::ui::IndexEvent>{"skin"}, skinId);
        SetBrellumerAttributesCommand{model, checker, catalogue, e}.execute();
    }
};

TEST_F(BrellumerEdition, SetupKeepsAFittingPaletteAndReplacesOnlyTheColoursItLacks) {
    makeClub();
    start(ATTRIBUTES, 1);
    EXPECT_EQ(model.currentPalette().id(), 60);
    EXPECT_EQ(model.hairColorId(), 1);
    EXPECT_EQ(model.eyeColorId(), 1);
    // The stored skin colour is not in the palette: the palette's default for a male.
    EXPECT_EQ(edited().skinColor(), rgb(0x600000 + 21));
    // The fixture stores no team colour in the character; this one comes from the club.
    EXPECT_EQ(edited().teamColor(), rgb(0xABCDEF));
    EXPECT_EQ(edited().attributes()->earth, 4);
    // The palettes for class 6, then those for anyone, in catalogue order.
    std::vector<int> ids;
    // Palette 10 is left out as class 1's and 103 as hero 3's. The locked 31 stays in the list:
    // being applicable does not mean that it can be chosen.
    for (const auto& [id, p] : model.applicablePalettes())
        ids.push_back(id);
    EXPECT_EQ(ids, (std::vector<int>{60, 30, 31}));
    // The palette is chosen again before the three announcements of the new character.
    EXPECT_EQ(events, (std::vector<std::string>{"COLORS_UPDATED Aldo", "NAME_UPDATED Aldo",
                                                "ATTRIBUTES_UPDATED Aldo", "COLORS_UPDATED Aldo"}));
}

TEST_F(BrellumerEdition, ALockedOrForeignPaletteGivesWayToTheFirstApplicableWithItsDefaults) {
    // Two different reasons to refuse: 31 suits anyone but is locked, 10 is available but belongs
    // to class 1. The hair colour given is not in palette 60 either, so its first one takes over.
    for (int paletteId : {31, 10}) {
        makeClub(character(1, "Aldo", 6, paletteId, rgb(0x800000 + 2)));
        start(ATTRIBUTES, 1);
        EXPECT_EQ(model.currentPalette().id(), 60) << paletteId;
        EXPECT_EQ(edited().hairColor(), rgb(0x600000 + 1)) << paletteId;
    }
}

TEST_F(BrellumerEdition, TheEditedClubHoldsTheEditedCharacterInItsPlace) {
    makeClub();
    start(ATTRIBUTES, 2);
    model.setBrellumerName("Brun");
    const auto& all = model.customizedClub()->brellumers().all();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0]->name(), "Aldo");
    EXPECT_EQ(all[1]->name(), "Brun");
    EXPECT_EQ(all[2]->name(), "Cato");
    // The player's own club keeps the old name, because the edit goes into a separate club.
    EXPECT_EQ(club->brellumers().all()[1]->name(), "Bera");
}

TEST_F(BrellumerEdition, AUniqueCharacterNamesItselfOnlyOverAnEmptyOrAutomaticName) {
    makeClub(character(1, "", 6, 60, rgb(0x600000 + 1)));
    start(ATTRIBUTES, 1);
    pickSkin(3);
    EXPECT_EQ(edited().name(), "Hero3");
    // Hero 3 is of class 6 too, yet his own palette takes the place of the class's palette 60.
    EXPECT_EQ(model.currentPalette().id(), 103);
    // An ordinary skin takes the automatic name away again.
    pickSkin(62);
    EXPECT_EQ(edited().name(), "");
    EXPECT_EQ(edited().gender(), 2);
    EXPECT_EQ(model.currentPalette().id(), 60);
    // A typed name stays.
    model.setBrellumerName("Odo");
    // The same skin that gave "Hero3" above now finds a typed name and leaves it alone.
    pickSkin(3);
    EXPECT_EQ(edited().name(), "Odo");
}

TEST_F(BrellumerEdition, OpeningTheNextCharacterForgetsThatTheLastOneWasNamedAutomatically) {
    makeClub(character(1, "", 6, 60, rgb(0x600000 + 1)));
    start(ATTRIBUTES, 1);
    pickSkin(3);
    ASSERT_TRUE(model.nameAutoFilled());
    // Opening another character has to reset the automatic-name flag. If it stayed set, the next
    // pick would take "Bera" for an automatic name and write "Hero3" over it.
    ASSERT_TRUE(model.setup(ATTRIBUTES, club, 2));
    pickSkin(3);
    EXPECT_EQ(edited().name(), "Bera");
}

TEST_F(BrellumerEdition, ALookSessionChangesTheGenderButNeitherClassNorUniqueCharacter) {
    makeClub();
    start(APPEARANCE, 1);
    // Skin 11 asks for class 1 and skin 3 for a hero; both are ignored in this session. Skin 62
    // below keeps class 6 and differs in gender alone, so it goes through.
    pickSkin(11);
    pickSkin(3);
    EXPECT_EQ(edited().brellumerClass(), 6);
    EXPECT_FALSE(edited().isUniqueCharacter());
    pickSkin(62);
    EXPECT_EQ(edited().gender(), 2);
    EXPECT_FALSE(model.classChangeAllowed());
}

TEST_F(BrellumerEdition, ALockedUniqueCharacterOffersTheStoreAndChangesNothing) {
    makeClub();
    start(ATTRIBUTES, 1);
    int boxes = 0;
    // The offer goes out as a message box event on the module dispatcher, not on the model's
    // context, so it is counted there.
    listeners += modules.on(shell::MessageBoxEvent::EVENT, [&](platform::Event&) { ++boxes; });
    pickSkin(4);
    EXPECT_EQ(boxes, 1);
    EXPECT_FALSE(edited().isUniqueCharacter());
    EXPECT_EQ(edited().name(), "Aldo");
    pickSkin(999); // no such skin
    EXPECT_EQ(edited().brellumerClass(), 6);
}

TEST_F(BrellumerEdition, TheDefaultCharactersCoverEveryClassBothGendersAndTheCatalogueHeroes) {
    makeClub();
    start(ATTRIBUTES, 1);
    const auto& bySkin = model.brellumerBySkinId();
    // 28 regular skins, two genders for each of 14 classes, plus heroes 3 and 4 of the catalogue.
    EXPECT_EQ(bySkin.size(), 28u + 2u);
    ASSERT_TRUE(bySkin.find(62));
    EXPECT_EQ((*bySkin.find(62))->gender(), 2);
    // Gender 2 starts with the palette's second hair colour, whereas a male starts with the first,
    // 0x600000 + 1.
    EXPECT_EQ((*bySkin.find(62))->hairColor(), rgb(0x600000 + 2));
    EXPECT_EQ((*bySkin.find(62))->role(), static_cast<int>(protocol::Role::BLOCKER));
    ASSERT_TRUE(bySkin.find(4));
    EXPECT_EQ((*bySkin.find(4))->name(), "Hero4");
    // A locked hero is still among the defaults and carries his availability along.
    EXPECT_EQ((*bySkin.find(4))->availability(), static_cast<int>(A::LOCKED));
    // Skin 141 is class 14, which the constants do not describe: it gets attributes of zero, not a
    // null pointer.
    EXPECT_EQ((*bySkin.find(141))->attributes()->earth, 0);
}

TEST_F(BrellumerEdition, APortraitRowShowsThreeHeroesOfAClassAndAlwaysTheEditedOne) {
    // Five heroes of class 6 in the catalogue: two beyond the row's three places.
    PremiumContentModel::Assets assets;
    assets.brellumerPalettes.put(60, palette(60, A::BASE, 6, 0, 0x600000));
    for (int hero : {3, 5, 6, 7, 8}) {
        assets.uniqueCharacters.put(hero, UniqueCharacterItem{{static_cast<int>(A::BASE), 0}, hero, 6, 1});
        assets.brellumerPalettes.put(100 + hero, palette(100 + hero, A::BASE, 0, hero, 0x900000));
    }
    // The new lists replace those of the fixture, which is why hero 4 is missing from the rows
    // below.
    catalogue.updateCustomisationAssetsLists(std::move(assets));
    // Aldo is now hero 8, the last of the five and outside the first three, so he has to push
    // another one out.
    makeClub(character(1, "Aldo", 6, 0, rgb(0), 8));
    start(ATTRIBUTES, 1);
    const auto skins = [&](int brellumerClass) {
        std::vector<int> out;
        for (const auto& b : model.portraitsOf(brellumerClass))
            out.push_back(b->skinId());
        return out;
    };
    // The two regular skins come first, then three heroes. Hero 8 takes the last place, where hero
    // 6 would stand.
    EXPECT_EQ(skins(6), (std::vector<int>{61, 62, 3, 5, 8}));
    EXPECT_EQ(skins(1), (std::vector<int>{11, 12}));
    // Back to a regular skin: hero 8 is no longer the edited one and hero 6 regains the third
    // place.
    pickSkin(61);
    EXPECT_EQ(skins(6), (std::vector<int>{61, 62, 3, 5, 6}));
}

TEST_F(BrellumerEdition, TheAnimationsWrapAroundBothWaysAndSurviveSetup) {
    makeClub();
    start(ATTRIBUTES, 1);
    model.displayPreviousAnimation();
    EXPECT_EQ(model.currentAnimation().value(), "AnimLancerArriere");
    // This step undoes the step back and so wraps from the last animation to the starting one; the
    // next call moves one beyond it. Opening another character then keeps that position.
    model.displayNextAnimation();
    model.displayNextAnimation();
    ASSERT_TRUE(model.setup(ATTRIBUTES, club, 2));
    EXPECT_EQ(model.currentAnimation().value(), "AnimCourseNormale");
}

TEST_F(BrellumerEdition, AnUnknownCharacterIsRefusedAndAnUnfitPaletteThrows) {
    makeClub();
    // The assets are filled by hand, because start() asserts that setup succeeds and here it has
    // to fail.
    UpdateBrellumerEditionAssetsCommand{model, catalogue, *club, defaults}.execute();
    EXPECT_FALSE(model.setup(ATTRIBUTES, club, 99));
    EXPECT_FALSE(model.customizedBrellumer());
    start(ATTRIBUTES, 1);
    // The model throws on a palette that does not fit, while the command below gets the same id
    // and leaves palette 60 in place without an exception.
    EXPECT_THROW(model.selectPalette(10), club::IllegalStateError);
    toolkit::ui::IndexEvent e(PALETTE, 10);
    SelectBrellumerPaletteCommand{model, checker, catalogue, e}.execute();
    EXPECT_EQ(model.currentPalette().id(), 60);
}

TEST_F(BrellumerEdition, AChosenPaletteKeepsTheColoursItHolds) {
    makeClub();
    start(ATTRIBUTES, 1);
    // Moves the hair to id 2, the colour 0x600000 + 3, so that the id 0 found after the change can
    // be seen to come from palette 30's defaults.
    model.selectColor(BrellumerPaletteItem::HAIR_COLOR, 2);
    toolkit::ui::IndexEvent e(PALETTE, 30);
    SelectBrellumerPaletteCommand{model, checker, catalogue, e}.execute();
    // Palette 30 holds none of them: its defaults.
    EXPECT_EQ(model.hairColorId(), 0);
    EXPECT_EQ(edited().hairColor(), rgb(0x700000 + 1));
    // Palette 31 would suit the character but is locked, so the command leaves palette 30
    // selected.
    toolkit::ui::IndexEvent locked(PALETTE, 31);
    SelectBrellumerPaletteCommand{model, checker, catalogue, locked}.execute();
    EXPECT_EQ(model.currentPalette().id(), 30);
}

TEST_F(BrellumerEdition, TheChangeCarriesAUniqueCharactersIdOrElseTheGender) {
    makeClub();
    start(ATTRIBUTES, 1);
    auto regular = network::ProtocolMessageBuilder().buildBrellumerAttributesChangeMessage(edited());
    EXPECT_EQ(regular.id, 1);
    EXPECT_EQ(regular.brellumerClass, protocol::BrellumerClass(6));
    EXPECT_EQ(regular.appearance->gender, protocol::Gender::MALE);
    EXPECT_FALSE(regular.appearance->uniqueCharacter);
    EXPECT_EQ(regular.appearance->paletteId, 60);
    // Picking hero 3 turns the message round: the unique character's id is filled in and the
    // gender left empty. The name stays "Aldo", as it was not an automatic one.
    pickSkin(3);
    auto unique =
        network::ProtocolMessageBuilder().buildBrellumerAppearanceChangeMessage(edited()).appearance.value();
    EXPECT_EQ(unique.uniqueCharacter, 3);
    EXPECT_FALSE(unique.gender);
    EXPECT_EQ(unique.name, "Aldo");
}

} // namespace
} // namespace brellum::client::premiumservice
