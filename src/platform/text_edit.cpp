/*
 * Edits a string of UTF-16 units under a caret and an anchor; the selection is what lies between
 * the two, in either order. Typing, deleting and committed input-method text pass through
 * insert(), which filters, cuts to length and replaces the selection, so a deletion just selects a
 * range and inserts nothing. Qt's boundary finder decides where steps by character or word stop.
 * Composed text stays in `preedit`, outside `text`, until it is committed.
 */
#include "platform/text_edit.h"

#include <QString>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace brellum::platform {

namespace {
// QChar has the layout of char16_t, and the QString takes a copy, so the view need not outlive the
// call.
QString qs(std::u16string_view text) {
    return QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
}
constexpr char16_t PASSWORD_MASK = u'\u2022';
} // namespace

std::u16string toUtf16(std::string_view utf8) {
    const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()),
                          static_cast<std::size_t>(text.size()));
}

std::string toUtf8(std::u16string_view utf16) {
    return qs(utf16).toStdString();
}

TextRestrict::TextRestrict(std::u16string_view pattern)
    : _pattern(pattern) {
    // For example, "^0-9" allows all but digits, and "A-Z^Q" allows A to Z without Q. An empty
    // pattern allows nothing.
    bool allow = true;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        char16_t c = pattern[i];
        if (c == u'^') {
            allow = !allow;
            if (i == 0) _anyAllowed = true; // a leading "^" refuses only what follows
            continue;
        }
        if (c == u'\\' && i + 1 < pattern.size()) c = pattern[++i];
        char16_t to = c;
        // A "-" with nothing after it stands for itself: "a-" allows "a" and "-".
        if (i + 2 < pattern.size() && pattern[i + 1] == u'-') {
            to = pattern[i + 2];
            if (to == u'\\' && i + 3 < pattern.size()) {
                to = pattern[i + 3];
                ++i;
            }
            i += 2;
        }
        // Ordering the ends makes "z-a" mean the same as "a-z".
        _ranges.push_back({std::min(c, to), std::max(c, to), allow});
    }
}

bool TextRestrict::allows(char16_t c) const {
    bool allowed = _anyAllowed;
    // The last range that holds the character decides, so a later "^" part can take back what an
    // earlier part gave.
    for (const Range& range : _ranges)
        if (c >= range.from && c <= range.to) allowed = range.allow;
    return allowed;
}

void TextEditor::setText(std::u16string value) {
    text = std::move(value);
    preedit.clear();
    caret = anchor = clampPosition(caret);
}

int TextEditor::clampPosition(int position) const {
    return std::clamp(position, 0, static_cast<int>(text.size()));
}

void TextEditor::setSelection(int begin, int end) {
    anchor = clampPosition(begin);
    caret = clampPosition(end);
}

bool TextEditor::insert(std::u16string_view typed) {
    std::u16string accepted;
    const std::optional<TextRestrict> rule =
        restrict ? std::optional<TextRestrict>(TextRestrict(*restrict)) : std::nullopt;
    for (std::size_t i = 0; i < typed.size(); ++i) {
        char16_t c = typed[i];
        // Drops the first half of "\r\n", so the pair makes one line end.
        if (c == u'\r' && i + 1 < typed.size() && typed[i + 1] == u'\n') continue;
        if (c == u'\r' || c == u'\n' || c == u'\u2029' || c == u'\u2028') {
            if (!multiline) break; // a single line takes what comes before the first line end
            c = u'\n';
        } else if (c < 0x20 && c != u'\t')
            continue;
        if (rule && !rule->allows(c)) continue;
        accepted += c;
    }
    const int removed = selectionEnd() - selectionBegin();
    if (maxChars > 0) {
        // The selected units are about to go, so they do not count: with maxChars 10, 8 units of
        // text and 3 selected, 5 may come in. Text already over the limit leaves a room of 0.
        const int room = std::max(0, maxChars - (static_cast<int>(text.size()) - removed));
        if (static_cast<int>(accepted.size()) > room) {
            int cut = room;
            // Never keep half of a surrogate pair.
            if (cut > 0 && QChar::isHighSurrogate(accepted[cut - 1])) --cut;
            accepted.resize(cut);
        }
    }
    if (accepted.empty() && removed == 0) return false;
    const int at = selectionBegin();
    text.replace(at, removed, accepted);
    caret = anchor = at + static_cast<int>(accepted.size());
    return true;
}

int TextEditor::previousStop(int position, bool word) const {
    const QString s = qs(text);
    QTextBoundaryFinder finder(word ? QTextBoundaryFinder::Word : QTextBoundaryFinder::Grapheme, s);
    finder.setPosition(position);
    // In word mode the finder also stops where a word ends; going left only word starts count, so
    // from the end of "one two" the caret goes to 4, then to 0.
    while (true) {
        const qsizetype at = finder.toPreviousBoundary();
        if (at < 0) return 0;
        if (!word || (finder.boundaryReasons() & QTextBoundaryFinder::StartOfItem))
            return static_cast<int>(at);
    }
}

int TextEditor::nextStop(int position, bool word) const {
    const QString s = qs(text);
    QTextBoundaryFinder finder(word ? QTextBoundaryFinder::Word : QTextBoundaryFinder::Grapheme, s);
    finder.setPosition(position);
    while (true) {
        const qsizetype at = finder.toNextBoundary();
        if (at < 0) return static_cast<int>(text.size());
        if (!word || (finder.boundaryReasons() & QTextBoundaryFinder::EndOfItem)) return static_cast<int>(at);
    }
}

bool TextEditor::backspace(bool word) {
    if (!hasSelection()) {
        if (caret == 0) return false;
        anchor = previousStop(caret, word);
    }
    return insert(u"");
}

bool TextEditor::deleteForward(bool word) {
    if (!hasSelection()) {
        if (caret >= static_cast<int>(text.size())) return false;
        anchor = nextStop(caret, word);
    }
    return insert(u"");
}

void TextEditor::moveLeft(bool extend, bool word) {
    // Without shift, a plain arrow drops the selection and goes to its edge, not one character
    // beyond.
    if (hasSelection() && !extend && !word)
        caret = selectionBegin();
    else
        caret = previousStop(caret, word);
    if (!extend) anchor = caret;
}

void TextEditor::moveRight(bool extend, bool word) {
    if (hasSelection() && !extend && !word)
        caret = selectionEnd();
    else
        caret = nextStop(caret, word);
    if (!extend) anchor = caret;
}

void TextEditor::moveTo(int position, bool extend) {
    caret = clampPosition(position);
    if (!extend) anchor = caret;
}

void TextEditor::selectWordAt(int position) {
    position = clampPosition(position);
    // Looks back from one unit further, so that a position right before a word finds that word: in
    // "one two", 4 searches from 5, lands on 4 and selects 4 to 7.
    anchor = position > 0 ? previousStop(std::min(position + 1, static_cast<int>(text.size())), true) : 0;
    caret = nextStop(anchor, true);
}

bool TextEditor::inputMethod(std::u16string_view commit, std::u16string_view nextPreedit, int replaceFrom,
                             int replaceLength) {
    bool changed = false;
    // Selects the range to replace: with the caret at 5, replaceFrom -3 and replaceLength 3 select
    // 2 to 5, which insert() then overwrites. An existing selection takes precedence.
    if (replaceLength > 0 && !hasSelection()) {
        const int from = clampPosition(caret + replaceFrom);
        anchor = from;
        caret = clampPosition(from + replaceLength);
    }
    if (!commit.empty() || hasSelection()) changed = insert(commit);
    preedit = std::u16string(nextPreedit);
    return changed;
}

std::u16string TextEditor::shownText(bool password) const {
    std::u16string shown = text;
    if (!preedit.empty()) shown.insert(static_cast<std::size_t>(caret), preedit);
    // Masks unit by unit and keeps line ends, so positions in the shown text stay the same.
    if (password)
        for (auto& c : shown)
            if (c != u'\n') c = PASSWORD_MASK;
    return shown;
}

} // namespace brellum::platform
