/*
 * Exercises TextEditor on its own, without a field or a window: each test inserts UTF-16 text,
 * moves the caret or selection, and compares text and caret. Positions count UTF-16 units, not
 * visible characters. The results of insert, backspace, deleteForward and inputMethod tell whether
 * the text changed.
 */
#include "platform/text_edit.h"

#include <gtest/gtest.h>

using namespace brellum::platform;

TEST(TextEditor, TypingReplacesTheSelectionWithinTheLimits) {
    TextEditor ed;
    ed.maxChars = 6;
    ed.restrict = u"a-z0-9";
    // The hyphen and the capital C are outside the two ranges; they are dropped, not converted,
    // and the other four characters go in.
    EXPECT_TRUE(ed.insert(u"ab-C12"));
    EXPECT_EQ(ed.text, u"ab12");
    ed.setSelection(1, 3); // "b1"
    EXPECT_TRUE(ed.insert(u"xyz9q"));
    EXPECT_EQ(ed.text, u"axyz92"); // four fit once "b1" is gone
    EXPECT_EQ(ed.caret, 5);
    EXPECT_FALSE(ed.insert(u"w"));
    EXPECT_EQ(ed.text, u"axyz92");
}

TEST(TextEditor, RestrictPatterns) {
    struct Case {
        std::u16string pattern, typed, kept;
    };
    // A leading ^ allows everything but what follows, a later ^ starts the exceptions to the
    // ranges before it, and a backslash makes - or ^ an ordinary character.
    for (const Case& c : std::vector<Case>{{u"0-9", u"a1b2", u"12"},
                                           {u"^0-9", u"a1b2", u"ab"},
                                           {u"A-Z^Q", u"PQRq", u"PR"},
                                           {u"\\-\\^a", u"-^ab", u"-^a"},
                                           {u"", u"abc", u""}}) {
        TextEditor ed;
        ed.restrict = c.pattern;
        ed.insert(c.typed);
        EXPECT_EQ(ed.text, c.kept) << toUtf8(c.pattern);
    }
}

TEST(TextEditor, OneLineKeepsTheFirstLineOfAPaste) {
    TextEditor single;
    single.insert(u"first\r\nsecond");
    EXPECT_EQ(single.text, u"first");
    TextEditor multi;
    multi.multiline = true;
    multi.insert(u"first\r\nsecond");
    EXPECT_EQ(multi.text, u"first\nsecond");
}

TEST(TextEditor, CaretStepsOverWholeCharacters) {
    TextEditor ed;
    // "e" with a combining acute accent, then a character outside the basic plane.
    ed.insert(u"ae\u0301\U0001F600b");
    // Six units: a, e, the accent, two for the surrogate pair, and b.
    EXPECT_EQ(ed.caret, 6);
    ed.moveLeft(false);
    EXPECT_EQ(ed.caret, 5);
    ed.moveLeft(false);
    EXPECT_EQ(ed.caret, 3); // over the surrogate pair
    EXPECT_TRUE(ed.backspace());
    EXPECT_EQ(ed.text, u"a\U0001F600b"); // the accented letter goes whole
    ed.moveRight(true);
    EXPECT_EQ(ed.selectedText(), u"\U0001F600");
}

TEST(TextEditor, WordsAndSelectionMoves) {
    TextEditor ed;
    ed.insert(u"kick the ball");
    ed.moveLeft(false, true);
    EXPECT_EQ(ed.caret, 9);
    ed.moveLeft(true, true);
    EXPECT_EQ(ed.selectedText(), u"the ");
    ed.moveRight(false); // collapses to the selection's end
    EXPECT_EQ(ed.caret, 9);
    // Deleting a word backwards takes the space after it too, from 9 back to 5; deleting forwards
    // below stops at the word's end and leaves the space.
    EXPECT_TRUE(ed.backspace(true));
    EXPECT_EQ(ed.text, u"kick ball");
    ed.moveTo(0, false);
    EXPECT_TRUE(ed.deleteForward(true));
    EXPECT_EQ(ed.text, u" ball");
}

TEST(TextEditor, ComposedInputShowsThenCommits) {
    TextEditor ed;
    ed.insert(u"caf");
    EXPECT_FALSE(ed.inputMethod(u"", u"\u00B4"));
    EXPECT_EQ(ed.shownText(false), u"caf\u00B4");
    EXPECT_EQ(ed.text, u"caf");
    EXPECT_TRUE(ed.inputMethod(u"\u00E9", u""));
    EXPECT_EQ(ed.text, u"caf\u00E9");
    // The last two arguments are an offset from the caret and a length: with the caret at 4, -1
    // and 1 cover the unit from 3 to 4.
    EXPECT_TRUE(ed.inputMethod(u"E", u"", -1, 1)); // the method replaces the letter before the caret
    EXPECT_EQ(ed.text, u"cafE");
    EXPECT_EQ(ed.shownText(true), u"\u2022\u2022\u2022\u2022");
}
