// The tutorial's cast and rules: the nine in their order and on their sides, names in the language
// of the start, the creatures' and the coach's looks and field cubes, and rules that no setter moves.

#include "client/match/strategic/view/field_sprites.h"
#include "client/premiumservice/premium_widgets.h"
#include "client/tutorial/characters/tutorial_field_entities.h"
#include "client/tutorial/module/tutorial_module.h"
#include "platform/io.h"
#include "support/application.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace brellum::client::tutorial {
namespace {

using R = TutorialFieldEntitiesRepository;

TEST(TutorialFieldEntities, TheCastIsMadeOnceInItsOrderWithTheNamesOfTheStart) {
    // Only the first character, the coach and the creature are given in both languages, and the
    // first and the creature differ between them, so their names show which language was read.
    i18n::JSONTranslator translator(R"({
        "tutorial_characters_1": {"en": "Brock", "fr": "Brocard"},
        "tutorial_characters_jorrik": {"en": "Coach Jorrik", "fr": "Coach Jorrik"},
        "tutorial_characters_mervokette": {"en": "Mervok", "fr": "Mervoque"},
        "tutorial_characters_2": {"fr": "Dora"}, "tutorial_characters_3": {"fr": "Lise"},
        "tutorial_characters_4": {"fr": "Tobin"}, "tutorial_characters_5": {"fr": "Mira"}
    })");
    translator.setLanguage("fr");
    // The sides expected below, LEFT for the first character and RIGHT for the coach, hold for
    // LEFT as the own side, which is set before init() makes the cast.
    match::FieldFactory factory(nullptr);
    factory.ownSide = protocol::Side::LEFT;
    R repository(factory, translator);
    repository.init();
    // The switch comes after init() on purpose: a name looked up at each reading would now be
    // "Brock", while a name stored by init() stays "Brocard".
    translator.setLanguage("en");

    // The ids are gathered and compared as one list, so a missing, extra, doubled or misplaced
    // character fails the same check.
    std::vector<std::int64_t> ids;
    for (const auto& b : repository.getBrellumersList())
        ids.push_back(b->id());
    EXPECT_EQ(ids, (std::vector<std::int64_t>{R::FIRST_BRELLUMER, R::SECOND_BRELLUMER, R::JORRIK, R::MERVOK,
                                              R::BYSTANDER_MERVOK_1, R::BYSTANDER_MERVOK_2, R::BYSTANDER_1,
                                              R::BYSTANDER_2, R::BYSTANDER_3}));
    EXPECT_EQ(repository.getBrellumer(R::FIRST_BRELLUMER)->name(), "Brocard") << "named once, at the start";
    // The bystander creature takes its name from the same key as the main creature, which has no
    // number of its own in the texts.
    EXPECT_EQ(repository.getBrellumer(R::BYSTANDER_MERVOK_2)->name(), "Mervoque");

    const auto first = repository.getBrellumer(R::FIRST_BRELLUMER);
    EXPECT_EQ(first->brellumerClass(), int(protocol::BrellumerClass::GRUNDAR));
    EXPECT_EQ(first->side(), protocol::Side::LEFT);
    // Both sides are dereferenced or built as values, so this compares the six figures and not the
    // identity of two objects.
    EXPECT_EQ(*first->attributes(), club::BrellumerAttributesModel(15, 6, 5, 9, 16, 3));
    EXPECT_EQ(first->hairColor(), toolkit::Color3::fromRgbUInt(0xFC9900));
    // The class is a plain int here, which lets the creature carry -1, a value that stands for
    // none of the classes.
    EXPECT_EQ(repository.getBrellumer(R::MERVOK)->brellumerClass(), -1);
    EXPECT_EQ(repository.getBrellumer(R::JORRIK)->side(), protocol::Side::RIGHT);
    // The cast's ids run from 1 to 9, so 0 and 10 are the nearest values on either side. The
    // lookup answers null for them and does not throw, which obliges callers to test the result
    // when an id may be foreign.
    for (std::int64_t outside : {0, 10, -1})
        EXPECT_EQ(repository.getBrellumer(outside), nullptr);

    EXPECT_EQ(repository.getBrellball()->status, protocol::BrellballStatus::ON_GROUND);
    EXPECT_EQ(repository.getBrellball()->position, (match::HexPoint{0, 3}));
}

TEST(TutorialFieldEntities, OnlyTheCreaturesAndTheCoachHaveTheirOwnLook) {
    // Walking every id from 1 to 9, and not just the special ones, also proves that the five
    // remaining characters get no look by accident.
    for (std::int64_t id = 1; id <= 9; ++id) {
        SCOPED_TRACE(id);
        const auto skin = R::getCustomSkin(id);
        // All three creatures share one skin here. The field cubes further down split them
        // differently, so the two lists of special ids must not be merged.
        if (id == R::MERVOK || id == R::BYSTANDER_MERVOK_1 || id == R::BYSTANDER_MERVOK_2)
            EXPECT_EQ(skin, "{20}");
        else if (id == R::JORRIK)
            EXPECT_EQ(skin, "{30}");
        else
            EXPECT_EQ(skin, std::nullopt);
    }
}

TEST(TutorialFieldEntities, OnTheFieldTheCoachAndTheCreatureHaveCubesOfTheirOwn) {
    // The lambda runs once, the first time control passes here, and the libraries then stay alive
    // to the end of the run, longer than the sprite factory made from them.
    static platform::ArtLibraries cubes = [] {
        // The application and the widget classes are set up before the library is loaded, so the
        // classes are already registered when its pictures are read.
        test::application();
        premiumservice::registerPremiumWidgetClasses();
        platform::ArtLibraries all;
        auto read =
            platform::readFileNow(std::string(BRELLUM_SHARE_DIR) + "/assets/artworks/brellumer-cubes.lib");
        // An ASSERT cannot stand here because it returns without a value and this lambda returns
        // one. The exception leaves the test and is reported as its failure.
        if (!read.ok) throw std::runtime_error("cannot read the cube pictures");
        all.add(platform::ArtLibrary::load(read.data, &all));
        return all;
    }();
    i18n::JSONTranslator translator("{}");
    translator.setLanguage("en");
    match::FieldFactory fieldFactory(nullptr);
    R cast(fieldFactory, translator);
    cast.init();
    TutorialCubeSpriteFactory factory(cubes);
    // Their own pictures, or the cube of their skin (the bystander creatures are ordinary).
    for (std::int64_t id = 1; id <= 9; ++id) {
        SCOPED_TRACE(id);
        // The dereference relies on the loop staying within 1 to 9, since any other id gives null.
        // The reference also needs the cast to outlive the loop body.
        const auto& character = *cast.getBrellumer(id);
        // The cast serves as the question itself: it gives null when the factory answered with
        // another kind of view, as it does for the coach and the main creature.
        const auto ordinary = std::dynamic_pointer_cast<match::BrellumerCubeSpriteView>(
            factory.getBrellumerCubeSprite(character));
        if (id == R::JORRIK || id == R::MERVOK) {
            EXPECT_FALSE(ordinary);
        } else {
            // It has to be an ASSERT, because the next line goes through the pointer.
            ASSERT_TRUE(ordinary);
            EXPECT_EQ(ordinary->cube().shownSkin(), character.skinId());
        }
    }
}

TEST(TutorialFieldEntities, TheTutorialsRulesIgnoreTheSetters) {
    TutorialRulesConstants rules;
    // 45 and 20 both differ from the fixed 60, so a setter that took effect would show in either
    // getter.
    rules.setPlacementDuration(45);
    rules.setOrdersDuration(20);
    EXPECT_EQ(rules.placementDuration(), 60);
    EXPECT_EQ(rules.ordersDuration(), 60);
    // Two stadiums are tried to show that the figures do not depend on the ground. They also agree
    // with each other: 2 periods of 9 turns make the 18 turns of a match.
    for (auto stadium : {protocol::Stadium::FARMSTEAD, protocol::Stadium::FOREST}) {
        EXPECT_EQ(rules.getMaxPeriodNumber(stadium), 2);
        EXPECT_EQ(rules.getMaxTurnDuration(stadium), 18);
        EXPECT_EQ(rules.getPeriodTurnDuration(stadium), 9);
        EXPECT_EQ(rules.getClassOrderUseByMatch(stadium), 1);
    }
    EXPECT_DOUBLE_EQ(rules.getAirDistanceBonus(), 2.34);
    EXPECT_DOUBLE_EQ(rules.getWaterDistanceBonus(), 3);
    EXPECT_DOUBLE_EQ(rules.getMaxDistanceFactor(), 1.33);
    // The untouched rule is compared with a plain instance and not with a number, so the test
    // keeps holding if the game's own value changes.
    club::RulesConstants plain;
    EXPECT_EQ(rules.maxBrellumerCountPerRole(), plain.maxBrellumerCountPerRole()) << "the rest is the game's";
}

} // namespace
} // namespace brellum::client::tutorial
