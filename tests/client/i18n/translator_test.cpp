/*
 * Checks how texts are looked up, filled in and counted. Most tests build their own translator
 * through make(), so a language or a merge in one does not reach the next. The diagnostic sink is
 * the exception: it is shared by the process, and the test that sets it has to remove it.
 */
#include "client/i18n/translator.h"
#include "platform/diagnostics.h"

#include <gtest/gtest.h>

#include <vector>

using namespace brellum::client::i18n;

namespace {
// The table has a gap for each rule: an empty text, a language left out, an enum table without
// some values. The search goes from lang to English, then French.
std::unique_ptr<JSONTranslator> make(const char* lang) {
    auto t = std::make_unique<JSONTranslator>(R"({
      "hello": {"fr": "Salut $1", "en": "Hello $1", "de": "", "es": "Hola $1"},
      "two": {"en": "$1 and $2"},
      "twice": {"en": "$1 or $1"},
      "frOnly": {"fr": "seulement"},
      "emptyFr": {"fr": ""},
      "status": {"en": {"1": "OK", "2": "Stunned"}, "fr": {"3": "KO"}},
      "motd_title": {"en": "old", "fr": "ancien"}
    })");
    t->setLanguage(lang);
    t->setFallbackLanguages({"en", "fr"});
    return t;
}
} // namespace

TEST(Translator, FallbacksAndMissingForms) {
    auto deHolder = make("de");
    auto& de = *deHolder;
    EXPECT_EQ(de.getText("hello", "Ana"), "Hello Ana") << "empty German falls back to English";
    EXPECT_EQ(de.getText("frOnly"), "seulement");
    // An empty text is passed over while another language has words, but when it is all there is,
    // it is returned as it stands and not as a missing key.
    EXPECT_EQ(de.getText("emptyFr"), "");
    EXPECT_EQ(de.getText("nothing"), "!nothing!");
    EXPECT_EQ(de.getEnumTranslation("status", 2), "!status:2!") << "no German table ends the search";
    auto enHolder = make("en");
    auto& en = *enHolder;
    EXPECT_EQ(en.getEnumTranslation("status", 2), "Stunned");
    // English has a table without 3, so the search goes on to French. German above had no table at
    // all, which stops the search even though English knows 2.
    EXPECT_EQ(en.getEnumTranslation("status", 3), "KO");
    EXPECT_EQ(en.getEnumTranslation("status", 9), "!status:9!");
    JSONTranslator unset("{}");
    EXPECT_THROW(unset.getText("hello"), std::logic_error);
}

TEST(Translator, EachMissingTextIsReportedOnce) {
    std::vector<std::string> told;
    brellum::platform::setDiagnosticSink(
        [&](brellum::platform::Severity, const std::string& source, const std::string& text) {
            told.push_back(source + " " + text);
        });
    auto en = make("en");
    en->getText("absentKey");
    en->getText("absentKey");
    en->getEnumTranslation("status", 7);
    en->getText("hello", "Ana");
    auto de = make("de");
    de->getText("frOnly");
    de->getText("emptyFr");
    // The sink refers to the local list, so it must be removed before the test returns.
    brellum::platform::setDiagnosticSink({});
    EXPECT_EQ(told, (std::vector<std::string>{"MISSING text absentKey", "MISSING text status:7 in en"}))
        << "a fallback or an empty text is no miss";
}

TEST(Translator, PlaceholdersAreFilledOnceAndCounted) {
    auto enHolder = make("en");
    auto& en = *enHolder;
    EXPECT_EQ(en.getText("two"), "$1 and $2") << "no arguments: unchanged";
    EXPECT_THROW(en.getText("two", "a"), std::invalid_argument);
    EXPECT_EQ(en.getText("two", "a", "b", "c"), "a and b");
    // Placeholders are counted by occurrence: "$1 or $1" asks for two arguments although the
    // second is never shown.
    EXPECT_THROW(en.getText("twice", "x"), std::invalid_argument) << "repeats count";
    EXPECT_EQ(en.getText("twice", "x", "y"), "x or x");
    // The text is filled in one pass. Filling $1 and then $2 over the result would give "b and b".
    EXPECT_EQ(en.getText("two", "$2", "b"), "$2 and b") << "an argument is never filled again";
}

TEST(Translator, MergeReplacesWholeEntries) {
    auto enHolder = make("en");
    auto& en = *enHolder;
    en.mergeWith(R"({"motd_title": {"fr": "nouveau"}, "extra": {"en": "x"}})");
    // The merged entry has no English, and the old English text went with the entry it replaced,
    // so the search falls back to French.
    EXPECT_EQ(en.getText("motd_title"), "nouveau");
    EXPECT_EQ(en.getText("extra"), "x");
    EXPECT_THROW(en.mergeWith("[1]"), std::runtime_error);
}

TEST(Languages, ValidLanguage) {
    // No language at all gives French, while an empty or unknown one gives English.
    EXPECT_EQ(Languages::getValidLanguage(std::nullopt), "fr");
    EXPECT_EQ(Languages::getValidLanguage("DE"), "de");
    EXPECT_EQ(Languages::getValidLanguage(""), "en");
    EXPECT_EQ(Languages::getValidLanguage("it"), "en");
}

TEST(Languages, FrenchCountsZeroAsSingular) {
    for (const char* lang : {"fr", "en", "de", "es"}) {
        EXPECT_TRUE(takesSingular(lang, 1)) << lang;
        EXPECT_FALSE(takesSingular(lang, 2)) << lang;
    }
    EXPECT_TRUE(takesSingular("fr", 0));
    EXPECT_FALSE(takesSingular("en", 0));

    // countText takes the "_one" entry when the language counts the number as singular, so 0 reads
    // "0 pts" in English and "0 pt" in French.
    JSONTranslator points(
        R"({"pts": {"en": "$1 pts", "fr": "$1 pts"}, "pts_one": {"en": "$1 pt", "fr": "$1 pt"}})");
    points.setLanguage("en");
    EXPECT_EQ(countText(points, "pts", 1), "1 pt");
    EXPECT_EQ(countText(points, "pts", 0), "0 pts");
    points.setLanguage("fr");
    EXPECT_EQ(countText(points, "pts", 0), "0 pt");
}
