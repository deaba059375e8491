/*
 * Checks small helpers: measuring and cutting UTF-8 text, formatting times, rolling dice and
 * carrying a typed network message. Lengths and limits count UTF-16 units or whole characters, not
 * bytes. Dice draws its random number from a callback, so the test can choose each roll.
 */
#include "toolkit/utils/network_event.h"
#include "toolkit/utils/strings.h"

#include <gtest/gtest.h>

using namespace brellum::toolkit;

TEST(Strings, Utf16LengthsAndPrefixes) {
    EXPECT_EQ(utf16Length("abc"), 3u);
    EXPECT_EQ(utf16Length("é"), 1u);
    EXPECT_EQ(utf16Length("\xF0\x9F\x98\x80"), 2u) << "outside the basic plane: two units";
    EXPECT_EQ(utf16Prefix("éléphant", 3), "élé");
    // "a" takes one unit and the next character two. Only one of the 2 allowed is left, so that
    // character is dropped whole.
    EXPECT_EQ(utf16Prefix("a\xF0\x9F\x98\x80", 2), "a") << "never splits a character";
}

TEST(Strings, Helpers) {
    EXPECT_EQ(StringUtils::trim("  word \n"), "word");
    // Text with a line break between words comes back unchanged, outer spaces included.
    EXPECT_EQ(StringUtils::trim(" two\nwords "), " two\nwords ");
    EXPECT_EQ(StringUtils::htmlEscape("<a href=\"x\">'&'"), "&lt;a href=&quot;x&quot;&gt;&#39;&amp;&#39;");
    EXPECT_EQ(StringUtils::getFileName("a\\b/c.json"), "c.json");
    EXPECT_EQ(StringUtils::getFileName("dir/"), "");
    // Cuts at the first line break and adds the ellipsis only when text is lost; a final line
    // break alone adds none.
    EXPECT_EQ(StringUtils::shortReason("bad value\n<svg>...</svg>"), "bad value…");
    EXPECT_EQ(StringUtils::shortReason("one line\n"), "one line");
    EXPECT_EQ(StringUtils::shortReason(std::string(500, 'x') + "\u00e9", 10), "xxxxxxxxxx…");
    // The first three characters take four bytes, so a limit counted in bytes would split the é.
    EXPECT_EQ(StringUtils::shortReason("ab\u00e9cd", 3), "ab\u00e9…") << "whole characters";
    EXPECT_EQ(TimeFormat::timeFromSeconds(3725), "01:02:05");
    EXPECT_EQ(TimeFormat::timeFromSeconds(3725, TimeFormat::MINUTES), "02:05");
    // 90061 is 86400 + 3661. Hours wrap at 24, so the full day disappears and 1 h 1 min 1 s
    // remains.
    EXPECT_EQ(TimeFormat::timeFromSeconds(90061), "01:01:01");
    EXPECT_EQ(TimeFormat::timeFromSeconds(0, TimeFormat::SECONDS), "00");
    EXPECT_EQ(TimeFormat::timeFromSeconds(59.9), "00:00:59");
}

TEST(Dice, EndFacesAreHalfAsLikely) {
    double r = 0;
    Dice three(3, [&] { return r; });
    std::vector<int> seen;
    // The faces match 1 + 2r rounded to the nearest: 0.125 gives 1.25 and face 1, 0.25 gives 1.5
    // and face 2, 0.75 gives 2.5 and face 3. The middle face gets four of the eight steps, the
    // ends two each.
    for (r = 0; r < 1; r += 0.125)
        seen.push_back(three.rollDice());
    EXPECT_EQ(seen, (std::vector<int>{1, 1, 2, 2, 2, 2, 3, 3}));
    EXPECT_EQ(Dice(1, [] { return 0.9; }).rollDice(), 1);
}

TEST(NetworkMessageEvent, ChecksTheRecordClassAndRefusesCopies) {
    struct Record {
        int id = 4;
    };
    struct Other {};
    static constexpr brellum::platform::EventType<NetworkMessageEvent> MSG{"msg"};
    NetworkMessageEvent e(MSG, std::make_shared<const Record>(), "Record");
    EXPECT_EQ(e.message<Record>().id, 4);
    // The stored record's type is checked, so asking for another class throws and never
    // reinterprets the data.
    EXPECT_THROW(e.message<Other>(), std::logic_error);
    EXPECT_THROW(e.clone(), std::logic_error);
    // A null record is refused on construction, so message() has no empty case to handle.
    EXPECT_THROW(NetworkMessageEvent(MSG, std::shared_ptr<const Record>(), "Record"), std::logic_error);
}
