/*
 * Checks the Markup type, which keeps markup apart from plain text, and the functions that escape,
 * fill and strip it. Escaped text is also sent back through the parsers to show that it returns as
 * the same characters and not as tags.
 */
#include "platform/text_markup.h"
#include "platform/text_parse.h"

#include <gtest/gtest.h>

#include <type_traits>

using namespace brellum::platform;

// Plain text cannot be handed to an API that reads markup.
static_assert(!std::is_convertible_v<std::string, Markup>);
static_assert(!std::is_convertible_v<const char*, Markup>);
// Rules out explicit construction too, which the convertibility checks above would let through.
static_assert(!std::is_constructible_v<Markup, std::string>);

TEST(TextMarkup, EscapeCoversEverySpecialCharacterAndRoundTrips) {
    const std::string hostile = "<a href='event:x'>\"Bob\" & co</a>";
    EXPECT_EQ(escape(hostile).str(), "&lt;a href=&#39;event:x&#39;&gt;&quot;Bob&quot; &amp; co&lt;/a&gt;");
    const RichText parsed = parseFieldMarkup(escape(hostile));
    EXPECT_EQ(parsed.plainText(), hostile);
    ASSERT_EQ(parsed.paragraphs.size(), 1u);
    // However the parser splits the text into runs, none may carry a link.
    for (const auto& run : parsed.paragraphs[0].runs)
        EXPECT_EQ(run.link, nullptr);
}

TEST(TextMarkup, EscapedLinesKeepTheirBreaksInFlowMarkup) {
    // A carriage return with its newline makes one break, and a newline at the very end still
    // makes one.
    const std::pair<const char*, const char*> cases[] = {
        {"a<b>\nc & d", "a&lt;b&gt;<br/>c &amp; d"},
        {"one\r\ntwo\n", "one<br/>two<br/>"},
        {"", ""},
    };
    for (const auto& [plain, markup] : cases)
        EXPECT_EQ(escapeLines(plain).str(), markup) << plain;
    const auto flow =
        parseFlowMarkup("<flow>"_markup + escapeLines("first  line\nsecond") + "</flow>"_markup);
    ASSERT_TRUE(flow);
    // The flow reader folds the double space into one, while the break survives as a newline.
    EXPECT_EQ(flow->plainText(), "first line\nsecond");
}

TEST(TextMarkup, FillEscapesPlainValuesOnlyAndFillsInOnePass) {
    const Markup pattern = "<b>$1</b> scored $2 against $1 $9"_markup; // $9 designates no value
    // The second value holds the text $2 itself, which must stay: inserted values are not searched
    // again. Plain strings are escaped, Markup goes in as it is, and values that no hole names are
    // ignored.
    const Markup out = fillMarkup(pattern, {"<i>Ann</i>", escape("$2") + "<u>x</u>"_markup, 3, "unused"});
    EXPECT_EQ(out.str(), "<b>&lt;i&gt;Ann&lt;/i&gt;</b> scored $2<u>x</u> against &lt;i&gt;Ann&lt;/i&gt; $9");
    EXPECT_THROW(fillMarkup("$1 and $1"_markup, {"one"}), std::invalid_argument);
    EXPECT_EQ(fillMarkup("no holes"_markup, {}).str(), "no holes");
}

TEST(TextMarkup, PlainTextOfDecodesEntitiesAndDropsTags) {
    // Decimal and hexadecimal references become UTF-8 bytes, an unknown entity and a lone
    // ampersand stay as written, and a newline stands between paragraphs but not after the last.
    EXPECT_EQ(plainTextOf("<p>a &amp; b&#233;&#x263A;</p><p>c &bogus; &</p>"_markup),
              "a & b\xC3\xA9\xE2\x98\xBA\nc &bogus; &");
}
