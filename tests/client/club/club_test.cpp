/*
 * Follows club data from protocol records to the models and on to the text shown to the player.
 * Rankings are updated from full and partial records, converters turn rosters and messages into
 * club information, and a factory builds characters from records with the help of a table of class
 * attributes. Those characters fill a roster, which a club model takes over, counts by role and
 * gives up again on reset. Most expected strings are translation keys with their arguments,
 * because a fake translator echoes them.
 */
#include "client/club/club_model.h"
#include "client/club/converters.h"
#include "client/club/errors.h"
#include "client/illustrations/illustrations.h"
#include "fake_translator.h"

#include <gtest/gtest.h>

namespace brellum::client::club {
namespace {

using protocol::Role;
using testing::FakeTranslator;

// The league is given as a number and cast to its enum only when present, so a test can tell an
// absent league from league 0.
protocol::RankingData ranking(std::uint32_t w, std::uint32_t d, std::uint32_t l,
                              std::optional<std::uint32_t> rank, std::optional<int> league,
                              std::optional<std::uint32_t> sub) {
    protocol::RankingData r{w, d, l, rank, std::nullopt, sub};
    if (league) r.league = static_cast<protocol::League>(*league);
    return r;
}

// A rank of 0 means unranked: the league is still named, but the "#17" part needs a real rank.
// Without league data the text is the "league_missing" key.
TEST(RankingInformation, TextsFollowWhetherTheClubIsRanked) {
    FakeTranslator tr;
    RankingInformation fresh;
    EXPECT_FALSE(fresh.isRanked());
    EXPECT_EQ(fresh.getLocalizedFullRankInfos(tr), "league_missing");

    RankingInformation unranked;
    unranked.updateFromRankingData(ranking(1, 2, 3, 0, 2, 3));
    EXPECT_FALSE(unranked.isRanked());
    EXPECT_EQ(unranked.getLocalizedFullRankInfos(tr), "league_enum[2](subleague_enum[3])");
    EXPECT_EQ(unranked.getLocalizedVNDString(tr), "vnd(1,2,3)");

    RankingInformation ranked;
    ranked.updateFromRankingData(ranking(1, 2, 3, 17, 2, 3));
    EXPECT_EQ(ranked.getLocalizedFullRankInfos(tr), "league_enum[2](subleague_enum[3]) : #17");
}

// Wins, draws and losses are replaced each time, while an absent rank, league or subleague leaves
// the stored value alone.
TEST(RankingInformation, PartialRecordsKeepWhatTheyLack) {
    RankingInformation r;
    r.updateFromRankingData(ranking(5, 1, 2, 40, 3, 2));
    r.updateFromRankingData(ranking(6, 2, 3, std::nullopt, std::nullopt, std::nullopt));
    EXPECT_EQ(std::tuple(r.wins(), r.draws(), r.defeats(), r.rank(), r.league(), r.subleague()),
              std::tuple(6u, 2u, 3u, 40u, 3, 2));

    // A ladder row changes the rank and the three counts; league 3 and subleague 2 stay from the
    // first record.
    protocol::LadderRow row;
    row.wins = 9;
    row.draws = 8;
    row.losses = 7;
    row.rank = 12;
    r.update(row);
    EXPECT_EQ(std::tuple(r.wins(), r.draws(), r.defeats(), r.rank(), r.league(), r.subleague()),
              std::tuple(9u, 8u, 7u, 12u, 3, 2));
    // The same row without its rank: the wins go to 10 and the rank stays at 12.
    row.rank.reset();
    row.wins = 10;
    r.update(row);
    EXPECT_EQ(r.rank(), 12u);
    EXPECT_EQ(r.wins(), 10u);
}

// Zero or a negative number in either part counts as missing, so league 2 with subleague 0 has no
// name.
TEST(Converters, LeagueNameNeedsLeagueAndSubleague) {
    FakeTranslator tr;
    struct Case {
        int league, sub;
        std::string text;
    };
    for (const Case& c : {Case{0, 3, "league_missing"}, Case{2, 0, "league_missing"},
                          Case{-1, -1, "league_missing"}, Case{2, 3, "league_enum[2](subleague_enum[3])"}})
        EXPECT_EQ(Converters::toLeagueName(c.league, c.sub, tr), c.text) << c.league << "/" << c.sub;
}

// A match roster has no club id or palette of its own, and both come out as 0 rather than absent.
// The pattern colour becomes the sigil colour.
TEST(Converters, RosterGivesAMatchClub) {
    protocol::Roster roster;
    roster.name = "Les Ormes";
    roster.firstColor = protocol::ColorData{10, 20, 30};
    roster.secondColor = protocol::ColorData{1, 2, 3};
    roster.patternColor = protocol::ColorData{4, 5, 6};
    roster.sigilBackground = protocol::SigilBackground::SWISS_CROSS;
    roster.sigilCharge = protocol::SigilCharge::TAURE;
    roster.ranking = ranking(4, 0, 1, std::nullopt, std::nullopt, std::nullopt);
    auto club = Converters::rosterToClubInformation(roster);
    EXPECT_EQ(club->id(), std::optional<std::uint64_t>(0));
    EXPECT_EQ(club->paletteId(), 0);
    EXPECT_EQ(club->name(), "Les Ormes");
    EXPECT_EQ(club->mainColor(), (toolkit::Color3{10, 20, 30}));
    EXPECT_EQ(club->sigilColor(), (toolkit::Color3{4, 5, 6}));
    EXPECT_EQ(club->sigilBackground(), 19);
    EXPECT_EQ(club->rankingInformation()->wins(), 4u);
    EXPECT_FALSE(club->rankingInformation()->isRanked());
}

// Only the first colour is set, so the alternate colour must come out empty and not as black. A
// message without ranking data gives a record with zero wins.
TEST(Converters, ClubInformationMessageKeepsAbsentColoursAbsent) {
    protocol::ClubInformationMessage m;
    m.clubId = 991;
    m.clubName = "Grisons";
    m.paletteId = 4;
    m.firstColor = protocol::ColorData{1, 2, 3};
    m.sigilCharge = protocol::SigilCharge::BANDIT;
    auto club = Converters::clubInformation(m);
    EXPECT_EQ(club->id(), std::optional<std::uint64_t>(991));
    EXPECT_EQ(club->name(), "Grisons");
    EXPECT_EQ(club->paletteId(), 4);
    EXPECT_EQ(club->mainColor(), (toolkit::Color3{1, 2, 3}));
    EXPECT_EQ(club->alternateColor(), std::nullopt);
    EXPECT_EQ(club->sigilCharge(), 15);
    EXPECT_EQ(club->rankingInformation()->wins(), 0u);
}

// Two classes have a row in the constants, TALVEN as blocker and ORVANE as dodger. Any other class
// is unknown to the factory in these tests.
class ClubFactoryTest : public ::testing::Test {
protected:
    ClubFactoryTest() {
        auto row = [](protocol::BrellumerClass c, Role r) {
            return ClassAttributesModel{c, r, std::make_shared<BrellumerAttributesModel>()};
        };
        constants.setClassAttributes(
            {{protocol::BrellumerClass::TALVEN, row(protocol::BrellumerClass::TALVEN, Role::BLOCKER)},
             {protocol::BrellumerClass::ORVANE, row(protocol::BrellumerClass::ORVANE, Role::DODGER)}});
    }
    // A complete record that the factory accepts; tests change or remove single values to reach
    // the edge cases.
    static protocol::BrellumerData record(std::int64_t id, protocol::BrellumerClass c) {
        protocol::BrellumerData r;
        r.id = id;
        r.name = "N" + std::to_string(id);
        r.attributes = protocol::BrellumerAttributes{10, 5, 15, 5, 16, 4};
        r.brellumerClass = c;
        r.gender = protocol::Gender::MALE;
        r.paletteId = 0;
        return r;
    }
    RulesConstants constants;
    // Built from `constants` before the constructor body fills the table, so the factory has to
    // look roles up when it creates a character and not copy the table at construction. The order
    // of these two fields matters too.
    ClubBrellumerFactory factory{constants};
};

// Of four records three survive: the one without attributes is dropped, while the one of an
// unknown class is kept with role 0. The arguments 2 and {9, 9, 9} are the availability and team
// colour given to the characters.
TEST_F(ClubFactoryTest, RosterRecordsBecomeClubCharacters) {
    auto talven = record(5, protocol::BrellumerClass::TALVEN);
    talven.hairColor = protocol::ColorData{200, 100, 50};
    talven.paletteId = 3;
    auto orvane = record(6, protocol::BrellumerClass::ORVANE);
    orvane.uniqueCharacter = 7;
    auto broken = record(7, protocol::BrellumerClass::TALVEN);
    broken.attributes.reset();
    const auto unknown = record(8, protocol::BrellumerClass::NYXEL);

    ClubRoster roster =
        factory.createBrellumersFromData({talven, orvane, broken, unknown}, 2, protocol::ColorData{9, 9, 9});
    ASSERT_EQ(roster.size(), 3u);
    const auto& t = *roster.all()[0];
    EXPECT_EQ(t.role(), static_cast<int>(Role::BLOCKER));
    EXPECT_EQ(t.hairColor(), (toolkit::Color3{200, 100, 50}));
    // The record has no skin colour, and here an absent colour does become black.
    EXPECT_EQ(t.skinColor(), toolkit::Color3::BLACK);
    EXPECT_EQ(t.teamColor(), (toolkit::Color3{9, 9, 9}));
    EXPECT_EQ(t.paletteId(), 3);
    EXPECT_EQ(t.availability(), 2);
    // The record and the model order their attributes differently: the 15 is third in the record
    // and second in the model.
    EXPECT_EQ(*t.attributes(), BrellumerAttributesModel(10, 15, 5, 5, 16, 4));
    // Class 1 and gender 1 joined as digits give 11. The next character has the unique number 7,
    // which replaces the joined number.
    EXPECT_EQ(t.skinId(), 11);
    // Asking for a unique character where there is none throws, so callers have to know that there
    // is one first.
    EXPECT_THROW(t.uniqueCharacter(), IllegalOperationError);
    EXPECT_EQ(roster.all()[1]->skinId(), 7);
    EXPECT_EQ(roster.all()[1]->role(), static_cast<int>(Role::DODGER));
    EXPECT_EQ(roster.all()[2]->role(), 0);
    // Its record carries palette 0, and reading it throws instead of returning 0.
    EXPECT_THROW(roster.all()[2]->paletteId(), IllegalOperationError);
    EXPECT_EQ(roster.get(8), roster.all()[2]);
    // The dropped record leaves no entry, and looking up its id gives null rather than throwing.
    EXPECT_EQ(roster.get(7), nullptr);
}

TEST_F(ClubFactoryTest, RecolouredCopyChangesOnlyTheTeamColour) {
    auto source =
        factory.createBrellumersFromData({record(5, protocol::BrellumerClass::TALVEN)}, 1, std::nullopt);
    const auto& original = *source.all()[0];
    EXPECT_EQ(original.teamColor(), toolkit::Color3::BLACK);
    auto copy = factory.teamColorizedBrellumer(original, toolkit::Color3{1, 2, 3});
    EXPECT_EQ(copy->teamColor(), (toolkit::Color3{1, 2, 3}));
    EXPECT_EQ(copy->id(), 5);
    EXPECT_EQ(copy->role(), original.role());
    // These are pointers, so the copy must share the very same attributes object, not hold an
    // equal one.
    EXPECT_EQ(copy->attributes(), original.attributes());
}

// A unique character wins over everything: class 3, gender 2 and unique 7 give 7. Otherwise the
// digits are joined, 14 and 1 to 141. Joining 2147483647 and 1 would give 21474836471, too large
// for an int, so the result is 0.
TEST(SkinId, UniqueCharacterElseClassThenGender) {
    struct Case {
        int cls, gender, unique, skin;
    };
    // Numbers that join beyond an int name no skin instead of throwing.
    for (const Case& c : {Case{14, 1, 0, 141}, Case{14, 2, 0, 142}, Case{6, 1, 0, 61}, Case{3, 2, 7, 7},
                          Case{2147483647, 1, 0, 0}, Case{14, 2147483647, 0, 0}})
        EXPECT_EQ(computeSkinId(c.cls, c.gender, c.unique), c.skin);
}

// Five characters go in but only four are counted by role: three blockers and one dodger. The null
// character has no role.
TEST_F(ClubFactoryTest, ClubCountsRolesAndResets) {
    ClubRoster roster;
    for (int i = 0; i < 3; ++i)
        roster.add(factory.createBrellumer({.id = i, .brellumerClass = 1}));
    roster.add(factory.createNullBrellumer(9));
    ClubBrellumerModel::Fields unique{.id = 10, .brellumerClass = 14, .uniqueCharacter = 33};
    roster.add(factory.createBrellumer(unique));

    ClubModel club;
    auto info = std::make_shared<ClubInformation>(std::uint64_t{77}, "Club", 1, 2, 4, std::nullopt,
                                                  std::nullopt, std::nullopt);
    club.setup(info, roster, true);
    club.updateFromRankingData(ranking(3, 0, 0, 5, 1, 1));
    const auto counts = club.getBrellumerCountByRole();
    EXPECT_EQ(counts.at(Role::BLOCKER), 3);
    EXPECT_EQ(counts.at(Role::DODGER), 1);
    // `at` throws for a missing key, so roles that nobody plays must still be in the map with a
    // count of 0.
    EXPECT_EQ(counts.at(Role::THROWER), 0);
    EXPECT_EQ(counts.at(Role::RUNNER), 0);
    EXPECT_EQ(club.uniqueCharacters(), std::vector<int>{33});
    EXPECT_EQ(club.getBrellumer(9)->brellumerClass(), 0);
    EXPECT_TRUE(club.isPredefinedClub());

    // Reset gives the club a new, empty information object instead of clearing the old one. `info`
    // was shared with the club, which is why it still shows the three wins from the ranking
    // update.
    club.reset();
    EXPECT_FALSE(club.clubInformation()->id());
    EXPECT_TRUE(club.brellumers().empty());
    EXPECT_FALSE(club.isPredefinedClub());
    EXPECT_FALSE(club.clubInformation()->rankingInformation()->isRanked());
    EXPECT_EQ(club.clubInformation()->rankingInformation()->wins(), 0u);
    EXPECT_TRUE(club.uniqueCharacters().empty());
    // The old record object is not touched: holders of it keep what they saw.
    EXPECT_EQ(info->rankingInformation()->wins(), 3u);
}

TEST_F(ClubFactoryTest, ARosterKeepsOneCharacterAnIdAndAClubsCountAtMost) {
    // 2,117 copies of one character, then twelve others: the club is the first ten distinct ones.
    std::vector<protocol::BrellumerData> records(2117, record(1, protocol::BrellumerClass::TALVEN));
    // These make thirteen distinct ids in all, so 11, 12 and 13 must be left out.
    for (int id = 2; id <= 13; ++id)
        records.push_back(record(id, protocol::BrellumerClass::ORVANE));
    const ClubRoster roster = factory.createBrellumersFromData(records, 1, std::nullopt);
    // Repeats must not use up places: if the limit were applied before they were removed, the
    // first ten records would leave a single character.
    ASSERT_EQ(roster.size(), ClubModel::BRELLUMER_COUNT);
    // The first occurrence of each id keeps its place, so index 0 holds id 1 and index 9 holds id
    // 10.
    for (std::size_t i = 0; i < roster.size(); ++i)
        EXPECT_EQ(roster.all()[i]->id(), static_cast<int>(i) + 1);
}

TEST(BrellumerTooltip, TheTranslatedLinesKeepTheirMarkupAndOnlyTheNameIsEscaped) {
    // The emphasis of the name line is the translation's; the name is a player's text.
    struct Translator : FakeTranslator {
        // Overrides the name line alone, with markup around the placeholder, and leaves the other
        // keys to the fake translator.
        std::string getTextWithParams(const std::string& key,
                                      const std::vector<std::string>& args) const override {
            if (key == "club_brellumer_name") return R"(Name: <span fontWeight="bold">$1</span>)";
            return FakeTranslator::getTextWithParams(key, args);
        }
    } translator;
    // The name holds a tag, an ampersand and "$2". The first two must come out escaped, and "$2"
    // must stay as text and not be taken for a placeholder.
    ClubBrellumerModel b({.id = 1,
                          .name = "Bo<i>&$2",
                          .brellumerClass = 2,
                          .role = 1,
                          .attributes = std::make_shared<BrellumerAttributesModel>(1, 2, 3, 4, 12, 2)});
    const std::string tooltip =
        illustrations::BrellumerTooltipBuilder(translator).buildCompleteBrellumerTooltip(b).str();
    // Searching backwards from position 0 can match only at the start, so a result of 0 means that
    // the tooltip begins with this text. What follows the gauge line is left open.
    EXPECT_EQ(
        tooltip.rfind(R"(Name: <span fontWeight="bold">Bo&lt;i&gt;&amp;$2</span><br />)"
                      "club_brellumer_class(classes_enum[2])<br />club_brellumer_role(role_enum[1])<br />"
                      "<br />teampanel_gauge_air_tooltip(2)<br />",
                      0),
        0u)
        << tooltip;
    // Only the id is set, and the result must be an empty string, with no stray line breaks.
    ClubBrellumerModel blank({.id = 2});
    EXPECT_EQ(illustrations::BrellumerTooltipBuilder(translator).buildBrellumerTooltip(blank).str(), "")
        << "no name, no class: no identity lines";
}

} // namespace
} // namespace brellum::client::club
