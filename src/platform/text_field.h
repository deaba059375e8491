#pragma once
// The classic text field: plain `text` or field markup (`setHtmlText`), a default format, a box
// that may size itself to the text, word wrap, lines and vertical scrolling by line, links, inline
// graphics, and, as an input field, caret, selection, clipboard, composed input, password masking,
// a length limit and a character restriction.
//
// The box is set with setSize (the base's setWidth rescales, as for every display object). Text is
// laid out inside a gutter of 2 pixels on each side; textWidth and textHeight exclude it. Lines and
// scrollV count from 1. Positions (caretIndex, selections, maxChars) count UTF-16 units.
//
// Inline graphics are children of the field, placed on their lines and hidden while scrolled out of
// the box, so a clip keeps playing; the field takes every pointer event itself.
//
// Events: TextEvent::CHANGE after the user changed the text, TextEvent::TEXT_INPUT before typed
// text goes in (cancel it to refuse), TextEvent::LINK for an "event:" link, TextEvent::SCROLL
// when scrollV or scrollH moved; TextLinkEvent::OPEN_ADDRESS for any other link.

#include "platform/display.h"
#include "platform/loop.h"
#include "platform/text_edit.h"
#include "platform/text_format.h"
#include "platform/text_markup.h"
#include "platform/text_parse.h"
#include "platform/text_style.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QEvent;

namespace brellum::platform {

class Stage;

struct TextEvent : Event {
    static constexpr EventType<TextEvent> CHANGE{"change"};
    static constexpr EventType<TextEvent> TEXT_INPUT{"textInput"};
    static constexpr EventType<TextEvent> LINK{"link"};
    static constexpr EventType<TextEvent> SCROLL{"scroll"};

    TextEvent(EventType<TextEvent> type, std::string text, bool bubbles = true, bool cancelable = false)
        : Event(type, bubbles, cancelable)
        , text(std::move(text)) {}
    std::unique_ptr<Event> clone() const override { return std::make_unique<TextEvent>(*this); }

    /// The typed text, or the link's address after "event:".
    const std::string text;
};

enum class AutoSize { NONE, LEFT, CENTER, RIGHT };

class TextLayout;
struct TextSpec;

class TextField : public DisplayObjectContainer {
public:
    static constexpr double GUTTER = 2;

    TextField();
    ~TextField() override;

    /// A field as a text item of an art library describes it.
    static std::shared_ptr<TextField> fromArtItem(const TextSpec& item);
    /// Makes the text items of art libraries as text fields.
    static void registerForArt();

    // --- content ---
    std::string text() const;
    /// Plain text in the default format; line feeds end paragraphs.
    void setText(const std::string& plain);
    void appendText(const std::string& plain);
    /// Markup of the field dialect, read with the field's style sheet; graphics resolve through
    /// `graphicResolver`, set before the markup.
    void setHtmlText(const Markup& markup);
    /// The markup last set, or the plain text escaped when the field holds plain text.
    Markup htmlText() const;
    /// Replaces the characters [begin, end) with plain text in the format at `begin`.
    void replaceText(int begin, int end, const std::string& plain);
    /// Formats the characters [begin, end); -1 for the whole text.
    void setTextFormat(const TextFormat& format, int begin = -1, int end = -1);
    int length() const;

    /// The format of new text; with `setDefaultTextFormat` also of the plain text shown.
    const TextFormat& defaultTextFormat() const { return _defaultFormat; }
    void setDefaultTextFormat(const TextFormat& format);
    void setStyleSheet(StyleSheet sheet);
    GraphicResolver graphicResolver;

    // --- box and lines ---
    void setSize(double width, double height);
    double fieldWidth() const { return _width; }
    double fieldHeight() const { return _height; }
    AutoSize autoSize() const { return _autoSize; }
    void setAutoSize(AutoSize value);
    bool wordWrap() const { return _wordWrap; }
    void setWordWrap(bool value);
    bool multiline() const { return _editor.multiline; }
    void setMultiline(bool value);
    double textWidth() const;
    double textHeight() const;
    int numLines() const;
    /// The line shown at the top, from 1; writing clamps to 1..maxScrollV.
    int scrollV() const { return _scrollV; }
    void setScrollV(int line);
    int maxScrollV() const;
    /// The last line wholly in the box.
    int bottomScrollV() const;
    double scrollH() const { return _scrollH; }
    void setScrollH(double pixels);
    double maxScrollH() const;
    /// The line (from 0) at a point of the field, as classic code asks.
    int getLineIndexAtPoint(double x, double y) const;
    int getCharIndexAtPoint(double x, double y) const;
    /// The character index where a line (from 0) starts.
    int getLineOffset(int line) const;

    /// Whether the wheel over the field scrolls it, a line a step.
    bool mouseWheelEnabled = true;

    std::optional<std::uint32_t> background;
    std::optional<std::uint32_t> border;

    // --- input ---
    bool input() const { return _input; }
    void setInput(bool value);
    /// Whether the pointer selects text (and the press takes the keyboard focus for copying).
    bool selectable = false;
    /// The highlight behind selected text, and that text's colour (0xRRGGBB).
    std::uint32_t selectionColor = 0x3874D8, selectedTextColor = 0xFFFFFF;
    bool displayAsPassword() const { return _password; }
    void setDisplayAsPassword(bool value);
    int maxChars() const { return _editor.maxChars; }
    void setMaxChars(int value) { _editor.maxChars = value; }
    /// Characters the user may type (see TextRestrict); none: every character.
    void setRestrict(std::optional<std::string> pattern);

    int caretIndex() const { return _editor.caret; }
    int selectionBeginIndex() const { return _editor.selectionBegin(); }
    int selectionEndIndex() const { return _editor.selectionEnd(); }
    std::string selectedText() const;
    /// Selects [begin, end); the caret goes to `end`.
    void setSelection(int begin, int end);
    /// Replaces the selection as typing would, without the length limit or the restriction.
    void replaceSelectedText(const std::string& plain);
    bool focused() const;

    /// The input method's step (from the window): `commit` goes in, `preedit` shows at the caret.
    void inputMethod(const std::string& commit, const std::string& preedit, int replaceFrom = 0,
                     int replaceLength = 0);
    /// The caret's box in the field's space.
    Rect caretBounds() const;

    /// Serves the window's input method for the stage's focused input field: answers its queries
    /// (`toWindow` maps stage points to the window's coordinates) and passes it composed text.
    /// True when the event was an input method event and has been served.
    static bool inputMethodEvent(Stage& stage, QEvent& event, const std::function<Point(Point)>& toWindow);

    std::string className() const override { return "TextField"; }
    Rect contentBounds() const override;
    void paintContent(QPainter& painter) const override;
    bool hitContent(Point local, bool shapeFlag) const override;
    std::optional<Rect> changedArea() const override;

protected:
    void stageChanged() override;

private:
    /// Lays the content out again; paragraphs before `from` are known unchanged.
    void rebuild(std::size_t from = 0);
    void releaseContent();
    void relayout();
    void applyAutoSize();
    void placeGraphics();
    void showEditorText();
    void userEdited();
    void keepCaretVisible();
    void startBlink();
    /// The caret's box in the layout's space, one unit wide from its place. Looked up in the layout
    /// only for a new content version: a blink carries it over to the version it makes.
    Rect caretBox() const;
    int lineOffsetTop() const;
    Point toLayout(Point local) const;
    void onMouseDown(MouseEvent& event);
    void onMouseMove(MouseEvent& event);
    void onMouseUp(MouseEvent& event);
    void onKeyDown(KeyboardEvent& event);
    void onLinkHover(const std::shared_ptr<TextLink>& link);
    bool editable() const { return _input; }
    void typeText(const std::string& text);
    void mirrorEdit(const std::u16string& before);

    std::unique_ptr<TextLayout> _layout;
    RichText _content;
    std::optional<Markup> _markup;
    TextFormat _defaultFormat;
    StyleSheet _styles;
    TextEditor _editor;
    double _width = 100, _height = 100;
    AutoSize _autoSize = AutoSize::NONE;
    bool _wordWrap = false;
    bool _input = false;
    bool _password = false;
    int _scrollV = 1;
    double _scrollH = 0;
    bool _caretOn = true;
    std::uint64_t _blinkedAt = ~std::uint64_t{0}; // the content version a blink made: the caret alone changed
    struct KnownCaret {
        std::uint64_t version;
        int position;
        Rect box;
    };
    mutable std::optional<KnownCaret> _knownCaret; // written on the loop's thread only
    bool _dragging = false;
    std::shared_ptr<TextLink> _hoverLink;
    std::shared_ptr<TextLink> _pressedLink;
    std::vector<std::shared_ptr<DisplayObject>> _graphics;
    Listeners _listeners;
    Listeners _dragListeners;
    Timer _blink;
};

} // namespace brellum::platform
