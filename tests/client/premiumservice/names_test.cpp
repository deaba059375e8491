// The name rules, fault by fault and in their order, and the text that lists the faults.
#include <gtest/gtest.h>

#include "client/i18n/translator.h"
#include "client/premiumservice/names.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace brellum::client::premiumservice {
namespace {

using Type = NameErrorItem::Type;

// The part of an error item that the table compares: its type and the offending text, which is
// absent for faults such as a wrong size. The limits are checked in a separate test.
struct Fault {
    Type type;
    std::optional<std::string> text = std::nullopt;
};

struct Case {
    std::string name;
    std::vector<Fault> faults; // empty: the name passes
};

// Keeps the validator's order, because the order of the faults is part of what is tested.
std::vector<Fault> faultsOf(const NameValidationResult& result) {
    std::vector<Fault> out;
    for (const auto& item : result.errorItems())
        out.push_back({item.type, item.offendingText});
    return out;
}

// EXPECT_EQ on two vectors of faults needs this comparison, and the stream operator below lets
// gtest print them when they differ.
bool operator==(const Fault& a, const Fault& b) {
    return a.type == b.type && a.text == b.text;
}
// The type prints as its number and a missing text as "-", so a size fault can be told from one
// with an empty text.
std::ostream& operator<<(std::ostream& out, const Fault& f) {
    return out << static_cast<int>(f.type) << ":" << f.text.value_or("-");
}

// Size is measured after trimming, so five spaces count as an empty name. Special characters and
// separators are weighed against length: one accent passes in six letters but not in four, and two
// separators pass in "-Jeanne-" but not in "-Jean-". Repeated offenders are named once, so
// "Jo3l#3" reports "3#".
TEST(NameRules, EachFaultInItsOrder) {
    // Word rules apply to each word by itself. Four consonants in a row pass in "Schwartz" and
    // five fail in "Zzzzt". Five vowels fail in "Queueing". Similar letters are compared without
    // case or accent: "Aaron" has two and passes, "Aaaron" and "Aàa" have three and fail. "Mr"
    // passes without a vowel, so very short words are exempt from that rule.
    const std::vector<Case> cases = {
        {"  Jean  ", {}},
        {"", {{Type::INVALID_SIZE}}},
        {"     ", {{Type::INVALID_SIZE}}},
        {"Léa", {{Type::INVALID_SIZE}}},
        {"Éloi", {{Type::TOO_MANY_SPECIAL_CHARS, "É"}}},
        {"Élodie", {}},
        {"Ébène", {{Type::TOO_MANY_SPECIAL_CHARS, "Éè"}}},
        {"Jo3l#3", {{Type::INVALID_CHARACTER, "3#"}}},
        {"A-B-C-D", {{Type::TOO_MANY_SEPARATORS, "-"}}},
        {"-Jeanne-", {{Type::STARTING_SEPARATOR}}},
        {"Jean-", {{Type::ENDING_SEPARATOR}}},
        {"Jean--Luc", {{Type::TOO_MANY_CONSECUTIVE_SEPARATORS}}},
        {"Jean -Luc", {{Type::TOO_MANY_CONSECUTIVE_SEPARATORS}}},
        {"-Jean-", {{Type::TOO_MANY_SEPARATORS, "-"}, {Type::STARTING_SEPARATOR}}},
        {"Rhythm", {}},
        {"RHYTHM",
         {{Type::WORD_WITHOUT_A_VOWEL, "RHYTHM"}, {Type::TOO_MANY_CONSECUTIVE_CONSONANTS, "RHYTHM"}}},
        {"Mr Smith", {}},
        {"Aaron", {}},
        {"Aaaron", {{Type::TOO_MANY_SIMILAR_LETTERS, "Aaaron"}}},
        {"Anna Aàa", {{Type::TOO_MANY_SIMILAR_LETTERS, "Aàa"}}},
        {"Borschtsch", {{Type::TOO_MANY_CONSECUTIVE_CONSONANTS, "Borschtsch"}}},
        {"Schwartz", {}},
        {"Queueing", {{Type::TOO_MANY_CONSECUTIVE_VOWELS, "Queueing"}}},
        // Several faulty words: the first word's faults, then the next word's.
        {"Brrr Zzzzt",
         {{Type::WORD_WITHOUT_A_VOWEL, "Brrr"},
          {Type::TOO_MANY_SIMILAR_LETTERS, "Brrr"},
          {Type::WORD_WITHOUT_A_VOWEL, "Zzzzt"},
          {Type::TOO_MANY_CONSECUTIVE_CONSONANTS, "Zzzzt"},
          {Type::TOO_MANY_SIMILAR_LETTERS, "Zzzzt"}}},
        {"-Jo3l", {{Type::INVALID_CHARACTER, "3"}, {Type::STARTING_SEPARATOR}}},
        // Accents outside the set, other scripts and broken bytes are invalid characters.
        {"Jòsephine", {{Type::INVALID_CHARACTER, "ò"}}},
        {"Ana\xff\xfeMaria", {{Type::INVALID_CHARACTER, "\xEF\xBF\xBD"}}},
    };
    const BrellumerNameValidator validator;
    for (const Case& c : cases) {
        const auto result = validator.validateName(c.name);
        // Compares the whole list, so an extra, missing or misplaced fault fails the case.
        EXPECT_EQ(faultsOf(result), c.faults) << c.name;
        EXPECT_EQ(result.isSuccess(), c.faults.empty()) << c.name;
    }
}

TEST(NameRules, LimitsByKindAndTheTrimmedValue) {
    // The list is copied out of a temporary result, so it stays valid after this statement.
    const auto tooShort = ClubNameValidator().validateName("Léa").errorItems();
    ASSERT_EQ(tooShort.size(), 1u);
    // A size fault carries both limits, whichever one was broken.
    EXPECT_EQ(tooShort[0].minValue, 4);
    EXPECT_EQ(tooShort[0].maxValue, 50);
    // One letter over the limit of 30 for characters and well inside the 50 for clubs, so the same
    // name separates the two validators.
    const std::string thirtyOne = "Abelard Bonaventure Castiglione";
    ASSERT_EQ(thirtyOne.size(), 31u);
    // at() throws on an empty list, so a name that wrongly passes fails the test and is not read
    // out of bounds.
    EXPECT_EQ(BrellumerNameValidator().validateName(thirtyOne).errorItems().at(0).maxValue, 30);
    EXPECT_TRUE(ClubNameValidator().validateName(thirtyOne).isSuccess());
    // Lengths count UTF-16 units: four accented letters are four, not eight bytes' worth.
    EXPECT_TRUE(ClubNameValidator().validateName("  Les Fougères  ").isSuccess());
    // The result keeps the trimmed name, with the space between the words left in place.
    EXPECT_EQ(ClubNameValidator().validateName("  Les Fougères  ").value(), "Les Fougères");
    // The placement faults carry their limit; the word faults theirs.
    const auto twice = BrellumerNameValidator().validateName("Jean--Luc").errorItems();
    // One separator in a row is allowed, and below it two similar letters.
    EXPECT_EQ(twice.at(0).maxValue, 1);
    EXPECT_EQ(BrellumerNameValidator().validateName("Aaaron").errorItems().at(0).maxValue, 2);
}

TEST(NameRules, EveryPredefinedClubAndUniqueCharacterNamePassesInEveryLanguage) {
    std::ifstream file(std::string(BRELLUM_SOURCE_DIR) + "/resources/lang.json");
    std::stringstream text;
    text << file.rdbuf();
    // Parsing throws on empty text, so a file that can't be opened ends the test here.
    const auto json = nlohmann::json::parse(text.str());
    // The same text is read twice: the translator gives the club names by key, while the parsed
    // tree allows walking the character names, whose ids are not known in advance.
    i18n::JSONTranslator translator(text.str());
    const ClubNameValidator clubs;
    const BrellumerNameValidator characters;
    for (const char* lang : {"fr", "en", "de", "es"}) {
        translator.setLanguage(lang);
        for (int id = 1; id <= 3; ++id) {
            const std::string key = "clubselection_team_name_" + std::to_string(id);
            // Without this check a missing key could be validated in place of a name.
            ASSERT_TRUE(translator.hasKey(key)) << key;
            const std::string name = translator.getText(key);
            EXPECT_TRUE(clubs.validateName(name).isSuccess()) << lang << " " << name;
        }
        const auto& uniques = json.at("unique_character_name_enum").at(lang);
        // With an empty list the loop below would pass without checking a name.
        EXPECT_FALSE(uniques.empty());
        for (const auto& [id, name] : uniques.items())
            EXPECT_TRUE(characters.validateName(name.get<std::string>()).isSuccess()) << lang << " " << name;
    }
}

/// Each fault's pattern shows its three parameters.
class PatternTranslator : public i18n::ITranslator {
public:
    // Returning the key makes the builder's title line predictable in the expected texts.
    std::string getTextWithParams(const std::string& key, const std::vector<std::string>&) const override {
        return key;
    }
    std::string getEnumTranslationWithParams(const std::string&, const std::string& value,
                                             const std::vector<std::string>&) const override {
        // The three marks stand for the offending text, the minimum and the maximum. The value is
        // the number of the fault's type, as in "fault 8".
        return "fault " + value + " [$1] $2-$3";
    }
    std::string language() const override { return "en"; }
    void setLanguage(std::string) override {}
    void setFallbackLanguages(std::vector<std::string>) override {}
};

// The minimum is never set here, which is why the expected lines show 0 for it.
NameErrorItem fault(Type type, std::optional<std::string> text = std::nullopt,
                    std::optional<int> max = std::nullopt) {
    NameErrorItem item;
    item.type = type;
    item.offendingText = std::move(text);
    item.maxValue = max;
    return item;
}

TEST(NameErrorText, FourLinesAtMostAndTheOffendingTextsEscapedInOnePass) {
    PatternTranslator translator;
    const InvalidNameErrorTextBuilder builder(translator);
    EXPECT_EQ(builder.build({}).str(), "validation_error_name\n");
    // A server's or player's text enters escaped, and a "$2" inside it is not filled again.
    const std::vector<NameErrorItem> four = {
        fault(Type::INVALID_CHARACTER, "<b>&$2"), fault(Type::INVALID_SIZE),
        fault(Type::WORD_WITHOUT_A_VOWEL, "Brrr"), fault(Type::TOO_MANY_SIMILAR_LETTERS, "Brrr", 2)};
    // An absent text is filled in as nothing and an absent limit as 0. The "$2" that came with the
    // first text stays as written, while the pattern's own $2 became 0.
    EXPECT_EQ(builder.build(four).str(), "validation_error_name\n"
                                         "fault 1 [&lt;b&gt;&amp;$2] 0-0\n"
                                         "fault 2 [] 0-0\n"
                                         "fault 8 [Brrr] 0-0\n"
                                         "fault 9 [Brrr] 0-2\n");
    auto five = four;
    five.push_back(fault(Type::ENDING_SEPARATOR));
    five.push_back(fault(Type::STARTING_SEPARATOR));
    // After both additions the list has six faults. The first four lines stay unchanged and a
    // single "..." follows, however many are left out.
    EXPECT_EQ(builder.build(five).str(), builder.build(four).str() + "...");
}

// The fonts have no picture for an emoji: a refused one is named by its code, not drawn as a box.
TEST(NameErrorText, RefusedEmojiAreNamedByTheirCode) {
    PatternTranslator translator;
    const InvalidNameErrorTextBuilder builder(translator);
    // The literal is split because a hex escape takes in every hex digit after it: joined,
    // "\x80el" would read the "e" as part of the escape.
    const auto result = ClubNameValidator().validateName("Jo\xF0\x9F\x98\x80"
                                                         "el");
    ASSERT_FALSE(result.isSuccess());
    // The four bytes are one code point, U+1F600, and are reported as a single invalid character.
    EXPECT_EQ(builder.build(result.errorItems()).str(), "validation_error_name\nfault 1 [U+1F600] 0-0\n");
    // With the joiner and the variation selector that often come with one, among drawn characters.
    EXPECT_EQ(
        builder.build({fault(Type::INVALID_CHARACTER, "3\xF0\x9F\x91\x8D\xE2\x80\x8D\xEF\xB8\x8F#\xC3\xB8")})
            .str(),
        "validation_error_name\nfault 1 [3 U+1F44D U+200D U+FE0F #\xC3\xB8] 0-0\n");
}

} // namespace
} // namespace brellum::client::premiumservice
