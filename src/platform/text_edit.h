#pragma once
// The editing state of an input field: its text, caret and selection, and the edits that keys,
// the clipboard and the input method make. Positions count UTF-16 units, as the field's
// `caretIndex` and `maxChars` do; a caret never stops inside a character that a user sees as one
// (a surrogate pair, a letter with combining accents).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brellum::platform {

/// The characters an input field accepts: "A-Za-z0-9" allows those ranges, "^" switches to
/// listing refused characters from there on, "\\" takes the next character as it is.
class TextRestrict {
public:
    explicit TextRestrict(std::u16string_view pattern);
    bool allows(char16_t c) const;

private:
    struct Range {
        char16_t from, to;
        bool allow;
    };
    std::u16string _pattern;
    bool _anyAllowed = false;
    std::vector<Range> _ranges;
};

class TextEditor {
public:
    std::u16string text;
    int caret = 0;
    int anchor = 0;
    bool multiline = false;
    /// Most UTF-16 units the user may bring in by typing or pasting; 0 for no limit.
    int maxChars = 0;
    std::optional<std::u16string> restrict;
    /// Text being composed by the input method, shown at the caret but not yet in `text`.
    std::u16string preedit;

    int selectionBegin() const { return std::min(caret, anchor); }
    int selectionEnd() const { return std::max(caret, anchor); }
    bool hasSelection() const { return caret != anchor; }
    std::u16string selectedText() const {
        return text.substr(selectionBegin(), selectionEnd() - selectionBegin());
    }

    void setText(std::u16string value);
    void setSelection(int begin, int end);
    void selectAll() { setSelection(0, static_cast<int>(text.size())); }

    /// Replaces the selection with what `typed` holds after the restriction, the line rule and
    /// the length limit; true when the text changed.
    bool insert(std::u16string_view typed);
    /// Deletes the selection, or the character (word with `word`) before or after the caret.
    bool backspace(bool word = false);
    bool deleteForward(bool word = false);

    /// Moves the caret one character or word; with `extend` the anchor stays.
    void moveLeft(bool extend, bool word = false);
    void moveRight(bool extend, bool word = false);
    void moveTo(int position, bool extend);
    /// Selects the word at a position (a double click).
    void selectWordAt(int position);

    /// The input method's step: `commit` replaces [caret + replaceFrom, + replaceLength] (the
    /// selection when there is one), then `preedit` shows at the caret.
    bool inputMethod(std::u16string_view commit, std::u16string_view nextPreedit, int replaceFrom = 0,
                     int replaceLength = 0);

    /// The text as shown: masked when `password`, with the preedit at the caret.
    std::u16string shownText(bool password) const;

private:
    int clampPosition(int position) const;
    int previousStop(int position, bool word) const;
    int nextStop(int position, bool word) const;
};

/// UTF-8 and UTF-16 of one text.
std::u16string toUtf16(std::string_view utf8);
std::string toUtf8(std::u16string_view utf16);

} // namespace brellum::platform
