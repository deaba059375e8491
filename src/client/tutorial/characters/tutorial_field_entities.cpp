/*
 * Turns a constant table into the models that the tutorial's match is played with. init() walks
 * the table and hands each row's identity, attributes and side to the field factory; the results
 * are kept in table order, and lookups search them by id. The custom look goes by id alone and
 * needs no init().
 */
#include "client/tutorial/characters/tutorial_field_entities.h"

namespace brellum::client::tutorial {

namespace {

using protocol::Side;
using toolkit::Color3;
using R = TutorialFieldEntitiesRepository;

constexpr int NO_CLASS = -1;
constexpr int MALE = int(protocol::Gender::MALE);
constexpr int FEMALE = int(protocol::Gender::FEMALE);

// One row of the table, filled by position. Class and gender are plain ints so that NO_CLASS fits
// beside the enum values. The six stats follow: 15, 6, 5, 9, 16, 3 means earth 15, air 6, fire 5,
// water 9, health 16, regeneration 3. Two of them swapped would still compile.
struct Cast {
    std::int64_t id;
    const char* nameKey;
    int brellumerClass;
    int gender;
    int earth, air, fire, water, health, regeneration;
    std::uint32_t hair, skin, eyes;
    Side side;
};

// In the repository's order.
constexpr Cast CAST[] = {
    {R::FIRST_BRELLUMER, "tutorial_characters_1", int(protocol::BrellumerClass::GRUNDAR), MALE, 15, 6, 5, 9,
     16, 3, 0xFC9900, 0xFFD5AD, 0xAA8844, Side::LEFT},
    {R::SECOND_BRELLUMER, "tutorial_characters_2", int(protocol::BrellumerClass::DORVIK), FEMALE, 10, 15, 5,
     5, 16, 4, 0xFFFFD3, 0xF2AA62, 0x071C1E, Side::LEFT},
    {R::JORRIK, "tutorial_characters_jorrik", int(protocol::BrellumerClass::MELOSTE), MALE, 20, 20, 20, 20,
     10, 3, 0x0000FF, 0xAA8844, 0x888888, Side::RIGHT},
    {R::MERVOK, "tutorial_characters_mervokette", NO_CLASS, FEMALE, 10, 10, 10, 10, 20, 5, 0x0000FF, 0xAA8844,
     0x888888, Side::RIGHT},
    {R::BYSTANDER_MERVOK_1, "tutorial_characters_mervokette", int(protocol::BrellumerClass::TALVEN), MALE, 10,
     10, 10, 10, 20, 5, 0x0000FF, 0xAA8844, 0x888888, Side::RIGHT},
    {R::BYSTANDER_MERVOK_2, "tutorial_characters_mervokette", int(protocol::BrellumerClass::TALVEN), MALE, 10,
     10, 10, 10, 20, 5, 0xFFFEDC, 0xDF9A63, 0x8C7B66, Side::RIGHT},
    {R::BYSTANDER_1, "tutorial_characters_3", int(protocol::BrellumerClass::MELOSTE), FEMALE, 5, 7, 8, 15, 10,
     2, 0xFFFEDC, 0xDF9A63, 0x8C7B66, Side::LEFT},
    {R::BYSTANDER_2, "tutorial_characters_5", int(protocol::BrellumerClass::TALVEN), FEMALE, 7, 16, 7, 5, 11,
     4, 0xFCE749, 0xFFCE93, 0x61722A, Side::LEFT},
    {R::BYSTANDER_3, "tutorial_characters_4", int(protocol::BrellumerClass::TALVEN), MALE, 7, 16, 7, 5, 11, 4,
     0xDEBA0F, 0xFFCE93, 0x61722A, Side::LEFT},
};

} // namespace

void TutorialFieldEntitiesRepository::init() {
    _brellball =
        match::FieldFactory::createBrellball(protocol::BrellballStatus::ON_GROUND, match::HexPoint{0, 3});
    // A second init() would otherwise append nine more characters with the same ids, and
    // getBrellumer() would go on finding the old ones.
    _brellumers.clear();
    for (const auto& c : CAST) {
        match::BrellumerInMatchModel::Identity identity{c.id,
                                                        _translator.getText(c.nameKey),
                                                        c.brellumerClass,
                                                        c.gender,
                                                        0,
                                                        Color3::fromRgbUInt(c.hair),
                                                        Color3::fromRgbUInt(c.skin),
                                                        Color3::fromRgbUInt(c.eyes)};
        // One object per character, as applyStrategicConfig() sets health character by character;
        // the table's health holds only until its first call.
        auto attributes = std::make_shared<club::BrellumerAttributesModel>(c.earth, c.air, c.fire, c.water,
                                                                           c.health, c.regeneration);
        _brellumers.push_back(
            _fieldFactory.createBrellumer(std::move(identity), std::move(attributes), c.side));
    }
}

// Searches in list order, so ids have to be unique. Null is a normal answer:
// applyStrategicConfig() skips a set-up whose id finds nobody.
match::BrellumerPtr TutorialFieldEntitiesRepository::getBrellumer(std::int64_t id) const {
    for (const auto& b : _brellumers)
        if (b->id() == id) return b;
    return nullptr;
}

std::optional<std::string> TutorialFieldEntitiesRepository::getCustomSkin(std::int64_t id) {
    if (id == MERVOK || id == BYSTANDER_MERVOK_1 || id == BYSTANDER_MERVOK_2) return "{20}";
    if (id == JORRIK) return "{30}";
    return std::nullopt;
}

} // namespace brellum::client::tutorial
