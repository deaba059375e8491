// The edited club remade after each change without touching the player's club, and the checks an
// edited club or character passes before it is sent.
#include <gtest/gtest.h>

#include "client/premiumservice/club_edition.h"

namespace brellum::client::premiumservice {
namespace {

using toolkit::Color3;
using Type = NameErrorItem::Type;

/// Texts show their keys; name faults their type and offending text.
class KeyTranslator : public i18n::ITranslator {
public:
    std::string getTextWithParams(const std::string& key,
                                  const std::vector<std::string>& params) const override {
        // Adds the parameters after the key, so a count in a message can be checked: a key with
        // the parameter 2 reads "[key 2]".
        std::string text = "[" + key;
        for (const auto& param : params)
            text += " " + param;
        return text + "]";
    }
    std::string getEnumTranslationWithParams(const std::string& key, const std::string& value,
                                             const std::vector<std::string>&) const override {
        // The "$1" is left in place for the offending text, which the finished message shows in
        // its stead, as in "fault 10 JEAN".
        return key == "validation_error_name_enum" ? "fault " + value + " $1" : "[" + key + " " + value + "]";
    }
    std::string language() const override { return "en"; }
    void setLanguage(std::string) override {}
    void setFallbackLanguages(std::vector<std::string>) override {}
};

/// Class 1 blocks, class 2 runs; the rules allow two of a role.
club::RulesConstants rules() {
    club::RulesConstants r;
    r.setMaxBrellumerCountPerRole(2);
    std::map<protocol::BrellumerClass, club::ClassAttributesModel> table;
    // No attributes are given for either class; these tests look at the roles.
    table[static_cast<protocol::BrellumerClass>(1)] = {static_cast<protocol::BrellumerClass>(1),
                                                       protocol::Role::BLOCKER, nullptr};
    table[static_cast<protocol::BrellumerClass>(2)] = {static_cast<protocol::BrellumerClass>(2),
                                                       protocol::Role::RUNNER, nullptr};
    r.setClassAttributes(std::move(table));
    return r;
}

// Holds the edited club and the validators built on the same constants. Members are initialised in
// the order of declaration, so the validator stays below names and roles, which it is given.
struct ClubEdition : ::testing::Test {
    club::RulesConstants constants = rules();
    club::ClubBrellumerFactory factory{constants};
    platform::ContextDispatcher context;
    ClubEditionModel edition{factory, context};
    KeyTranslator translator;
    InvalidNameErrorTextBuilder names{translator};
    ClubRolesValidator roles{constants};
    ClubDataValidator validator{names, roles, translator};
    std::vector<std::string> events;
    platform::Listeners listeners;

    ClubEdition() {
        for (const std::string& type : std::initializer_list<std::string>{ClubEditionModel::NAME_UPDATED,
                                                                          ClubEditionModel::BLAZON_UPDATED,
                                                                          ClubEditionModel::CLUB_UPDATED})
            listeners += context.on(type, [this](platform::Event& e) {
                // A listener always reads the club remade for this change.
                const auto& club = *e.as<ClubEditionEvent>()->clubEdition.customizedClub();
                // Joins the end of the event type to the club's name, which dates the event: a
                // name typed later does not show in earlier entries. A name that starts with a
                // space gives two spaces in the entry.
                events.push_back(e.type.substr(e.type.rfind('.') + 1) + " " + club.clubInformation()->name());
            });
    }

    // The team colour 0x123456 is none of the colours the clubs use, so a character that was not
    // recoloured stands out. Class 0 stands for a character without a class.
    club::ClubBrellumerPtr character(club::BrellumerId id, std::string name, int brellumerClass) {
        club::ClubBrellumerModel::Fields f;
        f.id = id;
        f.name = std::move(name);
        f.brellumerClass = brellumerClass;
        f.teamColor = Color3::fromRgbUInt(0x123456);
        return factory.createBrellumer(std::move(f));
    }
    club::ClubRoster roster(std::vector<club::ClubBrellumerPtr> characters) {
        club::ClubRoster out;
        for (auto& c : characters)
            out.add(std::move(c));
        return out;
    }
    // Folds both outcomes into one string, so that a case expecting success and one expecting
    // certain faults compare alike. The message is read for an invalid result alone.
    std::string errors(const ValidationResult& result) {
        return result.isValid() ? "valid" : result.errorMessage()->str();
    }
};

TEST_F(ClubEdition, EveryChangeRemakesANewClubRecolouredInTheMainColour) {
    club::ClubInformation own(7, "Les Cimes", 3, 4, 2, Color3::fromRgbUInt(0xAA0000),
                              Color3::fromRgbUInt(0x00BB00), Color3::fromRgbUInt(0x0000CC));
    const club::ClubRoster players = roster({character(1, "Jean", 1), character(2, "Anna", 2)});
    // Set before setup and checked again at the end: neither setup nor the later changes may reset
    // it.
    edition.customisationType = 2;
    EXPECT_EQ(edition.customizedClub(), nullptr);
    edition.setup(own, players);
    // Kept to compare with the club after the changes, which has to be another object and not this
    // one altered in place.
    const auto first = edition.customizedClub();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->clubInformation()->id(), 7u);
    EXPECT_EQ(first->clubInformation()->paletteId(), 2);
    EXPECT_EQ(first->clubInformation()->rankingInformation(), own.rankingInformation());
    ASSERT_EQ(first->brellumers().size(), 2u);
    // The characters came with 0x123456 and now wear the club's first colour.
    EXPECT_EQ(first->brellumers().all()[0]->teamColor(), Color3::fromRgbUInt(0xAA0000));
    EXPECT_EQ(first->brellumers().all()[1]->name(), "Anna");
    // The player's own characters stay as they were.
    EXPECT_EQ(players.all()[0]->teamColor(), Color3::fromRgbUInt(0x123456));

    // The colours go in as main, second and sigil colour: the third is read back as sigilColor(),
    // the first as the characters' team colour.
    edition.updateColors(3, Color3::fromRgbUInt(0x010203), Color3::fromRgbUInt(0x040506),
                         Color3::fromRgbUInt(0x070809));
    // The outer spaces are kept as typed; the edition does not trim the name.
    edition.setClubName(" Les Monts ");
    edition.setSigilCharge(9);
    edition.setSigilBackground(5);
    const auto& info = *edition.customizedClub()->clubInformation();
    EXPECT_NE(edition.customizedClub(), first);
    EXPECT_EQ(info.name(), " Les Monts ");
    EXPECT_EQ(info.paletteId(), 3);
    EXPECT_EQ(info.sigilColor(), Color3::fromRgbUInt(0x070809));
    EXPECT_EQ(info.sigilCharge(), 9);
    EXPECT_EQ(info.sigilBackground(), 5);
    EXPECT_EQ(edition.customizedClub()->brellumers().all()[1]->teamColor(), Color3::fromRgbUInt(0x010203));

    // A replaced character keeps its place and gets its new class's role; an unknown id changes none.
    edition.updateBrellumer(*character(1, "Jeanne", 2));
    // Nobody has id 9, so no character is added or replaced, but the change is still announced: it
    // accounts for the last of the two CLUB_UPDATED entries at the end of the list.
    edition.updateBrellumer(*character(9, "Nobody", 1));
    const auto& now = edition.customizedClub()->brellumers().all();
    ASSERT_EQ(now.size(), 2u);
    EXPECT_EQ(now[0]->name(), "Jeanne");
    EXPECT_EQ(now[0]->role(), static_cast<int>(protocol::Role::RUNNER));
    // The replacement arrived with 0x123456 as well and was recoloured on the way in.
    EXPECT_EQ(now[0]->teamColor(), Color3::fromRgbUInt(0x010203));
    EXPECT_EQ(edition.customisationType, 2);
    EXPECT_EQ(events, (std::vector<std::string>{"CLUB_UPDATED Les Cimes", "CLUB_UPDATED Les Cimes",
                                                "NAME_UPDATED  Les Monts ", "BLAZON_UPDATED  Les Monts ",
                                                "BLAZON_UPDATED  Les Monts ", "CLUB_UPDATED  Les Monts ",
                                                "CLUB_UPDATED  Les Monts "}));
}

TEST_F(ClubEdition, ACharacterNeedsAValidNameOfItsOwnAClassAndRoomInItsRole) {
    // All three characters are of class 1 and so blockers, one more than the rules allow. The
    // spaces and accents in the names are there for the comparisons below.
    const club::ClubModel club = [&] {
        club::ClubModel c;
        c.setup(std::make_shared<club::ClubInformation>(),
                roster({character(1, "Jean ", 1), character(2, "Anna", 1), character(3, "Zoéline", 1)}),
                false);
        return c;
    }();
    struct Case {
        club::ClubBrellumerPtr brellumer;
        bool checkRoles;
        std::string text;
    };
    // The text has a part for the name and then one for the class or role. With a good name the
    // first part is empty, which is why several texts start with a line feed. The offending
    // characters of a bad name are escaped, so < and > read &lt; and &gt;. Paul without a class
    // still gets the role error, since the club's own three blockers already exceed two.
    const std::vector<Case> cases = {
        {character(4, "", 0), false,
         "[validation_error_brellumer_name_undefined]\n[validation_error_brellumer_class_undefined]"},
        {character(4, "Paul", 0), false, "\n[validation_error_brellumer_class_undefined]"},
        // Trimmed and lower-cased on both sides; the stored name's own spaces do not hide it.
        {character(4, " JEAN", 1), false, "[validation_error_name]\nfault 10 JEAN\n"},
        {character(4, "zoÉLINE", 1), false, "[validation_error_name]\nfault 10 zoÉLINE\n"},
        // A character is not compared with its own entry; a bad name is not tested for uniqueness.
        {character(1, "Jean", 1), false, "valid"},
        {character(4, "Ann<a>", 1), false, "[validation_error_name]\nfault 1 &lt;&gt;\n"},
        // Three blockers where two are allowed: told only when asked.
        {character(4, "Paul", 1), true, "\n[premiumservice_customisation_error 14]"},
        {character(4, "Paul", 0), true,
         "\n[validation_error_brellumer_class_undefined]\n[premiumservice_customisation_error 14]"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(errors(validator.isValidCustomizedClubBrellumer(*c.brellumer, club, c.checkRoles)), c.text)
            << c.brellumer->name();
}

TEST_F(ClubEdition, AWholeClubReportsItsNameItsFirstFaultyCharacterAndItsRoles) {
    club::ClubInformation own(7, "Les Cimes", 3, 4, 2, Color3{}, Color3{}, Color3{});
    edition.setup(own, roster({character(1, "Jean", 1), character(2, "Anna", 2)}));
    EXPECT_EQ(errors(validator.isValidFullCustomizedClub(edition)), "valid");

    edition.setClubName("");
    // Both the club and character 2 are now nameless. A character's fault is preceded by its name
    // in quotes, here an empty pair.
    edition.updateBrellumer(*character(2, "", 2));
    EXPECT_EQ(errors(validator.isValidFullCustomizedClub(edition)),
              "[validation_error_club_name_undefined]\n\"\" [validation_error_brellumer_name_undefined]");

    // The walk stops at the first character without class; the roles are still counted.
    edition.setClubName("Lé");
    // Built to hold several faults at once: characters 2 and 5 have no class, 3 has a bad name,
    // and 1, 3 and 4 make three blockers where two are allowed.
    edition.setup(own, roster({character(1, "Jean", 1), character(2, "Anna", 0), character(3, "B<b>", 1),
                               character(4, "Paul", 1), character(5, "Zoé", 0)}));
    // setup was given own, whose name is "Les Cimes", so the faulty name is set again after it.
    edition.setClubName("Lé");
    // The text counts both characters without a class.
    EXPECT_EQ(errors(validator.isValidFullCustomizedClub(edition)),
              "[validation_error_name]\nfault 2 \n\n[validation_error_club_missing_customized_brellumer 2]"
              "\n[premiumservice_customisation_error 14]");
    // With a class for Anna the walk gets past her and stops at character 3, whose name is now
    // reported. Character 5 still has no class but comes later, so nothing is said of him, and the
    // three blockers remain.
    edition.updateBrellumer(*character(2, "Anna", 2));
    edition.setClubName("Les Cimes");
    EXPECT_EQ(errors(validator.isValidFullCustomizedClub(edition)),
              "\n\"B&lt;b&gt;\" [validation_error_name]\nfault 1 "
              "&lt;&gt;\n\n[premiumservice_customisation_error 14]");
}

} // namespace
} // namespace brellum::client::premiumservice
