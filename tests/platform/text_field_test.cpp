/*
 * Drives a TextField on a Stage through the routes a user's input takes and checks text, layout,
 * scrolling and events. Keys and pointer moves go to the stage, which passes them to the focused
 * field or the one under the pointer; input-method text goes to the field directly or arrives as
 * Qt events. Listeners count or record what the field raises, so a test can also show that nothing
 * was raised. Inline graphics come from a resolver set on the field before its markup.
 */
#include "platform/text_field.h"

#include "platform/art.h"
#include "platform/display_stage.h"
#include "platform/loop.h"
#include "text_support.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QInputMethodQueryEvent>

#include <gtest/gtest.h>

using namespace brellum::platform;

namespace {

// Gives each test a fresh stage with one field on it, placed away from the origin so that stage
// and field coordinates differ. Pointer tests therefore add the field's x and y to every point.
class TextFieldTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Comes first because Qt's clipboard, used by the tests below, needs a running
        // QGuiApplication.
        brellum::test::guiApp();
        stage = std::make_shared<Stage>(scheduler);
        field = std::make_shared<TextField>();
        field->setDefaultTextFormat({.font = "Verdana", .size = 12, .color = 0x202020});
        field->x = 10;
        field->y = 20;
        stage->addChild(field);
    }

    // Presses and releases one key. The character code is the first byte of the text, or 0 for a
    // key without text; the cast to unsigned char keeps a byte such as 0xC3 at 195 instead of a
    // negative number.
    void type(std::uint32_t keyCode, const std::string& text = {}, Modifiers mods = {}) {
        stage->keyDown(keyCode, text.empty() ? 0 : static_cast<unsigned char>(text[0]), text, mods);
        stage->keyUp(keyCode, 0, mods);
    }
    // Sends one key press per byte, with the uppercase letter as key code, so "a" goes out as key
    // 65 with text "a". It suits ASCII only: a letter of several bytes has to go through type in
    // one piece.
    void typeText(const std::string& text) {
        for (char c : text)
            type(static_cast<std::uint32_t>(std::toupper(static_cast<unsigned char>(c))), std::string(1, c));
    }
    void focusInput() {
        field->setInput(true);
        field->setSize(200, 24);
        stage->setFocus(field);
    }

    // Members are destroyed in reverse order, so the field and stage are released before the
    // scheduler the stage was built with.
    ManualScheduler scheduler;
    std::shared_ptr<Stage> stage;
    std::shared_ptr<TextField> field;
};

} // namespace

TEST_F(TextFieldTest, AutoSizeFitsTheTextAndKeepsItsAnchor) {
    field->setSize(50, 10);
    field->setText("Kick-off in ten seconds");
    // The box was 50 wide at x 10, so its centre is 35. Fitting the longer line widens it on both
    // sides: a width of 150 would put x at -40.
    field->setAutoSize(AutoSize::CENTER);
    EXPECT_EQ(field->numLines(), 1);
    EXPECT_DOUBLE_EQ(field->fieldWidth(), std::ceil(field->textWidth()) + 4);
    EXPECT_DOUBLE_EQ(field->fieldHeight(), std::ceil(field->textHeight()) + 4);
    EXPECT_NEAR(field->x + field->fieldWidth() / 2, 10 + 25, 0.5); // grew around its centre

    field->setWordWrap(true);
    field->setAutoSize(AutoSize::LEFT);
    // With wrapping on, the width set here stays and only the height follows the text, so the 10
    // is replaced. The text gets 56 of the 60, since the box keeps 4 for its margins.
    field->setSize(60, 10);
    EXPECT_GT(field->numLines(), 2);
    EXPECT_DOUBLE_EQ(field->fieldWidth(), 60);
    EXPECT_LE(field->textWidth(), 56);
    EXPECT_DOUBLE_EQ(field->fieldHeight(), std::ceil(field->textHeight()) + 4);
}

TEST_F(TextFieldTest, ScrollsByLines) {
    field->setMultiline(true);
    field->setText("1\n2\n3\n4\n5\n6\n7\n8\n9\n10");
    const double lineHeight = field->textHeight() / 10;
    field->setSize(100, 3 * lineHeight + 4);
    EXPECT_EQ(field->numLines(), 10);
    EXPECT_EQ(field->maxScrollV(), 8);
    EXPECT_EQ(field->bottomScrollV(), 3);
    int scrolls = 0;
    auto listener = field->on(TextEvent::SCROLL, [&](Event&) { ++scrolls; });
    field->setScrollV(100);
    EXPECT_EQ(field->scrollV(), 8);
    EXPECT_EQ(field->bottomScrollV(), 10);
    // Already at 8 after the clamped 100, so no event is raised; only the moves to 8 and back to 1
    // count, which makes two.
    field->setScrollV(8);
    field->setScrollV(-3);
    EXPECT_EQ(field->scrollV(), 1);
    EXPECT_EQ(scrolls, 2);
    // One and a half line heights down lies in the middle of the second line. Line indexes count
    // from 0, unlike scroll positions.
    EXPECT_EQ(field->getLineIndexAtPoint(5, lineHeight * 1.5 + 2), 1);
    // The wheel scrolls a line a step; the caret brings its line into view.
    stage->pointerMove({field->x + 5, field->y + 5});
    stage->wheel({field->x + 5, field->y + 5}, -3);
    EXPECT_EQ(field->scrollV(), 4);
    field->setInput(true);
    stage->setFocus(field);
    field->setSelection(0, 0);
    EXPECT_EQ(field->scrollV(), 1);
    stage->keyDown(Key::END, 0, {}, {.ctrl = true});
    EXPECT_EQ(field->scrollV(), 8);
    // Three more than before: the wheel from 1 to 4, the caret back to 1, and Ctrl+End to 8.
    EXPECT_EQ(scrolls, 5);
    // The box growing brings the scroll back into range.
    field->setScrollV(8);
    // All ten lines now fit, so the largest scroll position drops to 1 and pulls the current 8
    // down with it.
    field->setSize(100, 1000);
    EXPECT_EQ(field->scrollV(), 1);
    EXPECT_EQ(field->maxScrollV(), 1);
}

TEST_F(TextFieldTest, LinksRaiseTheirEvents) {
    field->setSize(300, 40);
    // The two addresses take different routes: an event: address raises LINK on the field with the
    // rest as its text, while a web address is heard on the stage as OPEN_ADDRESS with the link
    // itself.
    field->setHtmlText("<a href='event:rules'>Rules</a> <a href='https://example.org/help'>Help</a>"_markup);
    std::vector<std::string> raised;
    auto onLink = field->on(TextEvent::LINK, [&](TextEvent& e) { raised.push_back(e.text); });
    auto onOpen = stage->on(TextLinkEvent::OPEN_ADDRESS,
                            [&](TextLinkEvent& e) { raised.push_back("open " + e.link->href); });
    const Point rules{field->x + 8, field->y + 9};
    stage->pointerMove(rules);
    stage->pointerDown(rules);
    stage->pointerUp(rules);
    // Measured back from the end of the text, so it falls on the last word whatever widths the
    // font gives.
    const Point help{field->x + field->textWidth() - 6, field->y + 9};
    stage->pointerMove(help);
    stage->pointerDown(help);
    stage->pointerUp(help);
    // Pressed on one link and released on the other: nothing.
    stage->pointerDown(rules);
    stage->pointerMove(help);
    stage->pointerUp(help);
    EXPECT_EQ(raised, (std::vector<std::string>{"rules", "open https://example.org/help"}));
}

TEST_F(TextFieldTest, InlineGraphicsResolveOnlyThroughRegisteredSources) {
    GraphicSources sources;
    int made = 0;
    // The factory runs when the markup asks for the name; the counter shows that neither the path
    // nor the web address below reaches it.
    sources.add("ui:Coin", [&] {
        ++made;
        auto coin = std::make_shared<Sprite>();
        coin->graphics.beginFill(0xE0B040);
        coin->graphics.drawRect(-8, -8, 16, 16); // centred on its origin
        return coin;
    });
    field->graphicResolver = sources.resolver();
    field->setSize(300, 40);
    field->setHtmlText(
        "a<img src='ui:Coin' hspace='3'>b<img src='/etc/passwd'><img src='http://example.org/x.png'>"_markup);
    EXPECT_EQ(made, 1);
    ASSERT_EQ(field->numChildren(), 1);
    const auto coin = field->getChildAt(0);
    // The coin is drawn from -8 to 8 around its origin, so placing that origin at the text
    // position would push half of it over the letter. The bounds, taken in field coordinates, must
    // instead start after the margin and the 3 of hspace.
    const Rect box = coin->getBounds(field.get());
    EXPECT_GT(box.x, TextField::GUTTER + 3);
    EXPECT_NEAR(box.width, 16, 0.01);
    EXPECT_GE(box.y, TextField::GUTTER - 0.01);
    EXPECT_TRUE(coin->visible);
    EXPECT_EQ(field->text(), "ab");
    // New content lets the old graphic go.
    field->setText("plain");
    EXPECT_EQ(field->numChildren(), 0);
}

TEST_F(TextFieldTest, TypingEditingAndTheClipboard) {
    focusInput();
    int changes = 0;
    auto onChange = field->on(TextEvent::CHANGE, [&](Event&) { ++changes; });
    typeText("goal");
    // Two bytes of UTF-8 but one character: it raises one CHANGE, the fifth, and moves the caret
    // from 4 to 5.
    type(0, "\xC3\xA9"); // a composed letter arrives as its text
    EXPECT_EQ(field->text(), "goal\xC3\xA9");
    EXPECT_EQ(changes, 5);
    EXPECT_EQ(field->caretIndex(), 5);

    type(Key::LEFT, {}, {.shift = true});
    type(Key::LEFT, {}, {.shift = true});
    EXPECT_EQ(field->selectedText(), "l\xC3\xA9");
    type('C', {}, {.ctrl = true});
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "l\xC3\xA9");
    type('X', {}, {.ctrl = true});
    EXPECT_EQ(field->text(), "goa");
    type(Key::HOME);
    type('V', {}, {.ctrl = true});
    // Pasted at the start, so the caret ends at 2, between the accented letter and the g.
    // Backspace then takes the one and Delete the other, leaving "loa".
    EXPECT_EQ(field->text(), "l\xC3\xA9goa");
    EXPECT_EQ(field->caretIndex(), 2);
    type(Key::BACKSPACE);
    type(Key::DELETE_KEY);
    EXPECT_EQ(field->text(), "loa");
    type('A', {}, {.ctrl = true});
    EXPECT_EQ(field->selectedText(), "loa");

    // A refused text input leaves everything as it was.
    auto refuse = field->on(TextEvent::TEXT_INPUT, [](TextEvent& e) {
        if (e.text == "!") e.preventDefault();
    });
    const int before = changes;
    // Everything is still selected from Ctrl+A, so an accepted character would have replaced the
    // whole text; the refusal must come before the selection is removed.
    type('1', "!");
    EXPECT_EQ(field->text(), "loa");
    EXPECT_EQ(changes, before);
}

TEST_F(TextFieldTest, LimitsRestrictionAndPassword) {
    focusInput();
    field->setMaxChars(4);
    field->setRestrict("a-z");
    // The 3 is dropped without using up room, so a, b, c and d fill the four places and e finds
    // none.
    typeText("ab3cde");
    EXPECT_EQ(field->text(), "abcd");
    field->setDisplayAsPassword(true);
    type('A', {}, {.ctrl = true});
    // A known value is planted first, so that a copy or cut that got through would show by
    // overwriting it.
    QGuiApplication::clipboard()->setText("kept");
    type('C', {}, {.ctrl = true});
    type('X', {}, {.ctrl = true});
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "kept"); // a password never leaves
    EXPECT_EQ(field->text(), "abcd");
    // Enter does not end a single line.
    type(Key::ENTER, "\r");
    EXPECT_EQ(field->text(), "abcd");
}

TEST_F(TextFieldTest, PointerSelectsAndComposedInputShowsBeforeItCommits) {
    focusInput();
    field->setText("pass the ball");
    const double midY = field->y + 10;
    stage->pointerDown({field->x + 3, midY});
    // The pointer goes 30 past the end of the text, and the selection must stop at the last
    // character.
    stage->pointerMove({field->x + field->textWidth() + 30, midY});
    stage->pointerUp({field->x + field->textWidth() + 30, midY});
    EXPECT_EQ(field->selectedText(), "pass the ball");
    // A plain press drops the selection and sets the caret at 0, which is where the composed
    // letter goes in below.
    stage->pointerDown({field->x + 1, midY}, {.shift = false});
    stage->pointerUp({field->x + 1, midY});
    EXPECT_EQ(field->caretIndex(), 0);

    int changes = 0;
    auto onChange = field->on(TextEvent::CHANGE, [&](Event&) { ++changes; });
    // The arguments are the committed text and the text still being composed. The accent alone
    // changes neither text nor counter; the commit that follows does both, once.
    field->inputMethod("", "\xC2\xB4");
    EXPECT_EQ(field->text(), "pass the ball");
    EXPECT_EQ(changes, 0);
    field->inputMethod("\xC3\xA9", "");
    EXPECT_EQ(field->text(), "\xC3\xA9pass the ball");
    EXPECT_EQ(changes, 1);
}

TEST_F(TextFieldTest, FormatsPartsOfTheText) {
    field->setSize(300, 40);
    field->setText("INFO line\nWARN line");
    // "INFO line" and its line break take positions 0 to 9, so 10 to 19 is the whole second line,
    // with the end not included.
    field->setTextFormat({.color = 0xFFFF00}, 10, 19);
    field->appendText("\nmore");
    EXPECT_EQ(field->text(), "INFO line\nWARN line\nmore");
    EXPECT_EQ(field->numLines(), 3);
    field->replaceText(0, 5, "");
    EXPECT_EQ(field->text(), "line\nWARN line\nmore");
}

TEST_F(TextFieldTest, TabMovesBetweenInputsAndTypingFollowsTheFocus) {
    focusInput();
    auto second = std::make_shared<TextField>();
    second->setInput(true);
    second->setSize(200, 24);
    second->y = 60;
    stage->addChild(second);
    auto label = std::make_shared<TextField>(); // not an input: Tab passes it by
    stage->addChild(label);
    typeText("ann");
    // The key carries a tab character as its text, yet the first field must still read "ann":
    // moving the focus uses the key up.
    type(Key::TAB, "\t");
    EXPECT_TRUE(second->focused());
    EXPECT_FALSE(field->focused());
    typeText("secret");
    EXPECT_EQ(field->text(), "ann");
    EXPECT_EQ(second->text(), "secret");
}

TEST_F(TextFieldTest, ServesTheWindowsInputMethod) {
    // Stands in for the mapping from stage to window coordinates, so the caret rectangle can be
    // compared with the field's position directly.
    auto identity = [](Point p) { return p; };
    QInputMethodQueryEvent query(Qt::ImEnabled | Qt::ImCursorRectangle | Qt::ImSurroundingText);
    // The query counts as handled even without focus; the answer is that input is not enabled.
    EXPECT_TRUE(TextField::inputMethodEvent(*stage, query, identity));
    EXPECT_FALSE(query.value(Qt::ImEnabled).toBool()); // nothing focused

    focusInput();
    field->setText("caf");
    field->setSelection(3, 3);
    QInputMethodQueryEvent focused(Qt::ImEnabled | Qt::ImCursorRectangle | Qt::ImSurroundingText);
    TextField::inputMethodEvent(*stage, focused, identity);
    EXPECT_TRUE(focused.value(Qt::ImEnabled).toBool());
    const QRectF caret = focused.value(Qt::ImCursorRectangle).toRectF();
    // The caret stands after the last letter, so its rectangle must lie near the right end of the
    // text and include the field's own x.
    EXPECT_GT(caret.left(), field->x + field->textWidth() - 1);
    EXPECT_GE(caret.top(), field->y);
    EXPECT_EQ(focused.value(Qt::ImSurroundingText).toString().toStdString(), "caf");

    QInputMethodEvent composing("\xC2\xB4", {});
    EXPECT_TRUE(TextField::inputMethodEvent(*stage, composing, identity));
    EXPECT_EQ(field->text(), "caf");
    // Holds a commit string and no composing text, so the accent shown until now gives way to the
    // finished letter.
    QInputMethodEvent commit;
    commit.setCommitString("\xC3\xA9");
    TextField::inputMethodEvent(*stage, commit, identity);
    EXPECT_EQ(field->text(), "caf\xC3\xA9");

    field->setDisplayAsPassword(true);
    QInputMethodQueryEvent secret(Qt::ImSurroundingText | Qt::ImHints);
    TextField::inputMethodEvent(*stage, secret, identity);
    // A value that was not set reads back as invalid, so the input method gets no text at all from
    // a password field, not even a masked one.
    EXPECT_FALSE(secret.value(Qt::ImSurroundingText).isValid());
    EXPECT_TRUE(secret.value(Qt::ImHints).toInt() & Qt::ImhHiddenText);

    QEvent other(QEvent::Enter);
    EXPECT_FALSE(TextField::inputMethodEvent(*stage, other, identity));
}

TEST_F(TextFieldTest, GraphicsFromArtLibrariesByQualifiedName) {
    // Declared before the sources, which are given its address, so that it outlives them.
    ArtLibraries libraries;
    libraries.add(ArtLibrary::load(R"({"format": "brellum-art/1", "name": "ui", "frameRate": 25,
        "shapes": {"dot": {"svg": "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 10 10'><circle cx='5' cy='5' r='5' fill='#f00'/></svg>"}},
        "symbols": {"Coin": {"base": "Sprite", "layers": [{"keys": [{"frame": 0, "shape": "dot"}]}]}}})"));
    GraphicSources sources;
    sources.useLibraries(&libraries);
    field->graphicResolver = sources.resolver();
    field->setSize(300, 40);
    field->setHtmlText("<img src='ui:Coin'><img src='ui:dot'><img src='ui:Missing'><img src='other:Coin'>"
                       "<img src='Coin'>"_markup);
    // Only the first two names resolve: the library has no Missing, no library called other was
    // added, and the last name lacks its library prefix. A symbol arrives as a Sprite, a bare
    // shape as a Shape.
    ASSERT_EQ(field->numChildren(), 2);
    EXPECT_TRUE(std::dynamic_pointer_cast<Sprite>(field->getChildAt(0)));
    EXPECT_TRUE(std::dynamic_pointer_cast<Shape>(field->getChildAt(1)));
    // The circle has radius 5 in a view box 10 wide, so it is drawn 10 wide, one unit to one
    // pixel.
    EXPECT_NEAR(field->getChildAt(1)->getBounds(field.get()).width, 10, 0.01);
}
