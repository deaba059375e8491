/*
 * Shows and edits formatted text by keeping three views of it in step: `_content` holds the runs
 * with their formats, `_editor` the plain units with caret and selection, and `_layout` the
 * measured lines. Changes made by code go into `_content` first and are copied to the editor; the
 * user's edits happen in the editor and mirrorEdit() carries them back. Both end in rebuild() and
 * relayout(), which settle size, scroll and graphics. Pointer positions go through toLayout()
 * before the layout is asked about them.
 */
#include "platform/text_field.h"
#include "platform/display_stage.h"
#include "platform/text_layout.h"
#include "platform/text_rich_edit.h"

#include <QClipboard>
#include <QColor>
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QInputMethodQueryEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace brellum::platform {

namespace {
constexpr std::int64_t BLINK_MS = 530;
constexpr char16_t PASSWORD_MASK = u'\u2022';
// text() strips this mark, but length() and the caret count it, so in a field with graphics an
// index into text() is not a field position.
constexpr char16_t GRAPHIC_MARK = u'\uFFFC';

QColor colorOf(std::uint32_t rgb) {
    return QColor::fromRgb(static_cast<QRgb>(0xFF000000u | rgb));
}

/// A graphic without a size of its own in the markup keeps the size it has.
void fitGraphicBox(TextRun& run) {
    if (!run.graphic) return;
    // The bounds are measured in the graphic's own coordinates, so its scale is applied here; a
    // mirrored graphic has a negative scale, hence the absolute value. A width of 40 at scaleX
    // -0.5 gives a box 20 wide.
    const Rect bounds = run.graphic->getBounds(run.graphic.get());
    if (run.width <= 0) run.width = bounds.width * std::abs(run.graphic->scaleX);
    if (run.height <= 0) run.height = bounds.height * std::abs(run.graphic->scaleY);
}

RichText plainContent(const std::string& plain) {
    RichText content;
    // Content starts from one empty paragraph, here as in the constructor, so that there is a
    // paragraph to insert into at position 0.
    content.paragraphs.emplace_back();
    replaceRange(content, 0, 0, toUtf16(plain), TextFormat{});
    return content;
}
} // namespace

TextField::TextField()
    : _layout(std::make_unique<TextLayout>()) {
    setMouseChildren(false);
    // The scroll limits and the auto size count the same GUTTER on both sides, so the layout's
    // margin has to agree with them.
    _layout->setMargin(GUTTER);
    _content.paragraphs.emplace_back();
    _listeners += on(MouseEvent::MOUSE_DOWN, [this](MouseEvent& e) { onMouseDown(e); });
    _listeners += on(MouseEvent::MOUSE_MOVE, [this](MouseEvent& e) { onMouseMove(e); });
    _listeners += on(MouseEvent::MOUSE_UP, [this](MouseEvent& e) { onMouseUp(e); });
    _listeners += on(MouseEvent::DOUBLE_CLICK, [this](MouseEvent& e) {
        // In a password, selecting a word would show where its words begin and end.
        if (!selectable || _password) return;
        _editor.selectWordAt(
            _layout->positionAt(toLayout({e.localX, e.localY}).x, toLayout({e.localX, e.localY}).y));
        invalidate();
    });
    _listeners += on(MouseEvent::ROLL_OUT, [this](Event&) { onLinkHover(nullptr); });
    _listeners += on(MouseEvent::MOUSE_WHEEL, [this](MouseEvent& e) {
        if (mouseWheelEnabled && e.delta != 0) setScrollV(_scrollV - e.delta);
    });
    _listeners += on(KeyboardEvent::KEY_DOWN, [this](KeyboardEvent& e) {
        // Key events that come from another target and merely pass through the field are ignored;
        // the two focus handlers do the same.
        if (e.target == this) onKeyDown(e);
    });
    _listeners += on(FocusEvent::FOCUS_IN, [this](Event& e) {
        if (e.target != this) return;
        startBlink();
        // Makes the input method ask again, so inputMethodEvent() can tell it that input is on and
        // where the caret is.
        if (_input && QGuiApplication::inputMethod()) QGuiApplication::inputMethod()->update(Qt::ImQueryAll);
    });
    _listeners += on(FocusEvent::FOCUS_OUT, [this](Event& e) {
        if (e.target != this) return;
        _blink.stop();
        // Composed text was never part of the editor's text, so dropping it loses no edit. The
        // input method is reset as well, or it would go on composing, and the rebuild takes the
        // composed text out of the layout.
        if (!_editor.preedit.empty()) {
            _editor.preedit.clear();
            if (QGuiApplication::inputMethod()) QGuiApplication::inputMethod()->reset();
        }
        rebuild();
    });
    rebuild();
}

TextField::~TextField() {
    releaseContent();
}

void TextField::releaseContent() {
    // A graphic that has been given to another parent since then stays there; the check on a
    // link's event parent below follows the same rule.
    for (auto& graphic : _graphics)
        if (graphic->parent() == this) removeChild(*graphic);
    _graphics.clear();
    // A link may outlive its field (an event holds it); it must not point back at it.
    for (const auto& paragraph : _content.paragraphs)
        for (const auto& run : paragraph.runs)
            if (run.link && run.link->eventParent() == this) run.link->setOwner(nullptr);
}

// --- content ---

std::string TextField::text() const {
    std::u16string all = _editor.text;
    std::erase(all, GRAPHIC_MARK);
    return toUtf8(all);
}

int TextField::length() const {
    return static_cast<int>(_editor.text.size());
}

void TextField::setText(const std::string& plain) {
    _content = plainContent(plain);
    // Without markup, htmlText() falls back to the escaped plain text, and setStyleSheet() has
    // nothing to parse again.
    _markup.reset();
    releaseContent();
    // The editor gets its text from the content, not from `plain`, because its positions have to
    // match those that replaceRange() and formatRange() use.
    _editor.setText(positionsText(_content));
    _scrollV = 1;
    _scrollH = 0;
    rebuild();
}

void TextField::appendText(const std::string& plain) {
    // As an insertion at the end, this lays out again from the last paragraph on and leaves the
    // scroll position to relayout().
    replaceText(length(), length(), plain);
}

void TextField::setHtmlText(const Markup& markup) {
    // `markup` may refer to the value inside `_markup`, as setStyleSheet() passes it, so `_markup`
    // must not be reset before this parse.
    _content = parseFieldMarkup(markup, _styles);
    _markup = markup;
    releaseContent();
    // Graphics resolve once, so that a clip keeps its state across layouts.
    for (auto& paragraph : _content.paragraphs)
        for (auto& run : paragraph.runs) {
            if (run.kind != TextRun::Kind::GRAPHIC) continue;
            if (!run.graphic && graphicResolver) run.graphic = graphicResolver(run);
            // The box has to be settled before rebuild() lays the run out. When no graphic was
            // found, the run keeps the size from the markup.
            fitGraphicBox(run);
        }
    for (const auto& paragraph : _content.paragraphs)
        for (const auto& run : paragraph.runs) {
            if (run.link) run.link->setOwner(this);
            if (run.graphic) {
                addChild(run.graphic);
                _graphics.push_back(run.graphic);
            }
        }
    _editor.setText(positionsText(_content));
    _scrollV = 1;
    _scrollH = 0;
    rebuild();
}

Markup TextField::htmlText() const {
    return _markup ? *_markup : escape(text());
}

void TextField::replaceText(int begin, int end, const std::string& plain) {
    begin = std::clamp(begin, 0, length());
    // A reversed range turns into an insertion: in a text of length 10, a range from 8 to 3
    // becomes 8 to 8.
    end = std::clamp(end, begin, length());
    // Taken before the change: paragraphs ahead of this one are not touched by it, so rebuild()
    // can keep their layout.
    const std::size_t from = paragraphAt(_content, begin);
    replaceRange(_content, begin, end, toUtf16(plain));
    _markup.reset();
    // The caret keeps its number, cut to the new length, and does not move along with text
    // inserted before it; the selection collapses. replaceSelectedText() sets a caret of its own
    // afterwards.
    const int caret = _editor.caret;
    _editor.setText(positionsText(_content));
    _editor.caret = _editor.anchor = std::min(caret, length());
    rebuild(from);
}

void TextField::setTextFormat(const TextFormat& format, int begin, int end) {
    // A negative begin means the whole text, and a negative end means one character: begin 5 with
    // end -1 formats 5 to 6.
    if (begin < 0) begin = 0, end = length();
    if (end < 0) end = begin + 1;
    begin = std::clamp(begin, 0, length());
    formatRange(_content, begin, std::clamp(end, 0, length()), format);
    _markup.reset();
    rebuild(paragraphAt(_content, begin));
}

void TextField::setDefaultTextFormat(const TextFormat& format) {
    _defaultFormat = format;
    rebuild();
}

void TextField::setStyleSheet(StyleSheet sheet) {
    _styles = std::move(sheet);
    // Parsing the kept markup again applies the new styles and puts the scroll back to the start.
    // Plain or edited text has no markup, so it stays as it is.
    if (_markup) setHtmlText(*_markup);
}

// --- box and lines ---

void TextField::setSize(double width, double height) {
    _width = std::max(0.0, width);
    _height = std::max(0.0, height);
    rebuild();
}

void TextField::setAutoSize(AutoSize value) {
    _autoSize = value;
    rebuild();
}

void TextField::setWordWrap(bool value) {
    _wordWrap = value;
    rebuild();
}

void TextField::setMultiline(bool value) {
    _editor.multiline = value;
    rebuild();
}

double TextField::textWidth() const {
    return _layout->textWidth();
}
double TextField::textHeight() const {
    return _layout->textHeight();
}
int TextField::numLines() const {
    // An empty layout still counts as one line.
    return std::max(1, _layout->numLines());
}

int TextField::maxScrollV() const {
    const int lines = _layout->numLines();
    if (lines == 0) return 1;
    const double visible = _height - 2 * GUTTER;
    const double bottom = _layout->lineBottom(lines - 1);
    // Finds the first line from which all the rest fits. With 10 lines of 20 pixels and 60
    // visible, the bottom is 200 and line index 7, at 140, is the first to fit, so the result is
    // 8. Half a pixel of slack absorbs fractional line heights.
    for (int k = 0; k < lines; ++k)
        if (bottom - _layout->lineTop(k) <= visible + 0.5) return k + 1;
    return lines;
}

int TextField::bottomScrollV() const {
    const int lines = _layout->numLines();
    const double visible = _height - 2 * GUTTER;
    const double top = _layout->lineTop(_scrollV - 1);
    int last = _scrollV;
    for (int j = _scrollV - 1; j < lines; ++j)
        if (_layout->lineBottom(j) - top <= visible + 0.5) last = j + 1;
    return last;
}

void TextField::setScrollV(int line) {
    line = std::clamp(line, 1, maxScrollV());
    // No change means no event, so a listener that sets the same line again does not start a loop.
    if (line == _scrollV) return;
    _scrollV = line;
    placeGraphics();
    invalidate();
    dispatchEvent(TextEvent(TextEvent::SCROLL, {}, false));
}

double TextField::maxScrollH() const {
    if (_wordWrap) return 0;
    return std::max(0.0, _layout->textWidth() - (_width - 2 * GUTTER));
}

void TextField::setScrollH(double pixels) {
    // The current offset stays within the limit even when it is beyond maxScrollH(): with a
    // maximum of 40 and an offset of 45, asking for 50 leaves it at 45.
    pixels = std::clamp(pixels, 0.0, std::max(maxScrollH(), _scrollH));
    if (pixels == _scrollH) return;
    _scrollH = pixels;
    placeGraphics();
    invalidate();
    dispatchEvent(TextEvent(TextEvent::SCROLL, {}, false));
}

int TextField::lineOffsetTop() const {
    if (_layout->numLines() == 0) return 0;
    // Rounded to whole pixels. Painting, hit testing, the caret box and the graphics all take the
    // offset from here, so they agree to the pixel; computing it apart in one of them would let
    // them drift.
    return static_cast<int>(std::lround(_layout->lineTop(_scrollV - 1) - _layout->lineTop(0)));
}

Point TextField::toLayout(Point local) const {
    // The reverse of the shift that paintContent() applies before it draws.
    return {local.x + _scrollH, local.y + lineOffsetTop()};
}

int TextField::getLineIndexAtPoint(double x, double y) const {
    const Point at = toLayout({x, y});
    // Only the height decides: a point beside a short line still finds that line, while one above
    // the text or below its last line gives -1.
    if (at.y < 0 || at.y >= _layout->lineBottom(_layout->numLines() - 1)) return -1;
    return _layout->lineAt(at.y);
}

int TextField::getCharIndexAtPoint(double x, double y) const {
    const Point at = toLayout({x, y});
    return _layout->positionAt(at.x, at.y);
}

int TextField::getLineOffset(int line) const {
    return _layout->lineStartPosition(std::max(0, line));
}

// --- input ---

void TextField::setInput(bool value) {
    _input = value;
    tabEnabled = value;
    if (!value) _blink.stop();
    invalidate();
}

void TextField::setDisplayAsPassword(bool value) {
    _password = value;
    rebuild();
}

void TextField::setRestrict(std::optional<std::string> pattern) {
    _editor.restrict = pattern ? std::optional<std::u16string>(toUtf16(*pattern)) : std::nullopt;
}

std::string TextField::selectedText() const {
    return toUtf8(_editor.selectedText());
}

void TextField::setSelection(int begin, int end) {
    _editor.setSelection(begin, end);
    // Shows the caret at once in its new place, whatever phase the blink is in.
    _caretOn = true;
    keepCaretVisible();
    invalidate();
}

void TextField::replaceSelectedText(const std::string& plain) {
    // Read first, because replaceText() collapses the selection.
    const int begin = _editor.selectionBegin();
    replaceText(begin, _editor.selectionEnd(), plain);
    // Counts UTF-16 units, not bytes: "é" is two bytes of UTF-8 but moves the caret by one.
    _editor.caret = _editor.anchor = std::min(length(), begin + static_cast<int>(toUtf16(plain).size()));
    keepCaretVisible();
    invalidate();
}

bool TextField::focused() const {
    return stage() && stage()->focus().get() == this;
}

void TextField::inputMethod(const std::string& commit, const std::string& preedit, int replaceFrom,
                            int replaceLength) {
    if (!_input) return;
    _caretOn = true;
    // A copy, since the editor changes its text in place and mirrorEdit() needs both states.
    const std::u16string before = _editor.text;
    if (!commit.empty()) {
        TextEvent typed(TextEvent::TEXT_INPUT, commit, true, true);
        dispatchEvent(typed);
        // When a listener refuses the commit, the text stays as it was, but the composed text
        // still has to follow the input method.
        if (typed.isDefaultPrevented()) {
            _editor.preedit = toUtf16(preedit);
            rebuild();
            return;
        }
    }
    // mirrorEdit() rebuilds by itself. When the text did not change, the rebuild is still needed
    // to show the new composed text.
    if (_editor.inputMethod(toUtf16(commit), toUtf16(preedit), replaceFrom, replaceLength))
        mirrorEdit(before);
    else
        rebuild();
}

Rect TextField::caretBounds() const {
    const Rect caret = caretBox();
    // From layout coordinates to the field's own, the reverse of toLayout().
    return {caret.x - _scrollH, caret.y - lineOffsetTop(), 1, caret.height};
}

bool TextField::inputMethodEvent(Stage& stage, QEvent& event, const std::function<Point(Point)>& toWindow) {
    if (event.type() != QEvent::InputMethodQuery && event.type() != QEvent::InputMethod) return false;
    // Input goes to whatever has the stage's focus; with no focus, or focus on something other
    // than a TextField, the cast gives null and the field counts as inactive.
    const auto field = std::dynamic_pointer_cast<TextField>(stage.focus());
    const bool active = field && field->_input;
    if (event.type() == QEvent::InputMethod) {
        if (!active) return false;
        const auto& im = static_cast<QInputMethodEvent&>(event);
        field->inputMethod(im.commitString().toStdString(), im.preeditString().toStdString(),
                           static_cast<int>(im.replacementStart()), static_cast<int>(im.replacementLength()));
        event.accept();
        return true;
    }
    auto& query = static_cast<QInputMethodQueryEvent&>(event);
    const Qt::InputMethodQueries asked = query.queries();
    // Answered without an active field too, so the input method learns that it is off. The other
    // queries need a field to answer them.
    if (asked & Qt::ImEnabled) query.setValue(Qt::ImEnabled, active);
    if (active) {
        if (asked & Qt::ImCursorRectangle) {
            const Rect box = field->caretBounds();
            // Both corners are converted, so the scale of the field and of the window applies to
            // the size as well as to the place.
            const Point a = toWindow(field->localToGlobal({box.x, box.y}));
            const Point b = toWindow(field->localToGlobal({box.right(), box.bottom()}));
            query.setValue(Qt::ImCursorRectangle, QRectF(QPointF(a.x, a.y), QPointF(b.x, b.y)));
        }
        if (asked & Qt::ImCursorPosition) query.setValue(Qt::ImCursorPosition, field->_editor.caret);
        if (asked & Qt::ImAnchorPosition) query.setValue(Qt::ImAnchorPosition, field->_editor.anchor);
        if (asked & Qt::ImHints)
            query.setValue(Qt::ImHints,
                           static_cast<int>(field->_password ? Qt::ImhHiddenText | Qt::ImhSensitiveData |
                                                                   Qt::ImhNoPredictiveText
                                                             : Qt::ImhNone));
        // A password is never handed to the input method.
        if ((asked & Qt::ImSurroundingText) && !field->_password)
            query.setValue(Qt::ImSurroundingText, QString::fromStdString(field->text()));
    }
    event.accept();
    return true;
}

void TextField::typeText(const std::string& text) {
    // Typed keys, Enter and pasted text come through here, so one cancelable event precedes each
    // of them. It is sent before the editor changes, and refusing it leaves the text alone.
    TextEvent typed(TextEvent::TEXT_INPUT, text, true, true);
    dispatchEvent(typed);
    if (typed.isDefaultPrevented()) return;
    const std::u16string before = _editor.text;
    // The restriction or the length limit may leave nothing to insert; then the content is not
    // touched and no CHANGE is sent.
    if (_editor.insert(toUtf16(text))) mirrorEdit(before);
}

void TextField::mirrorEdit(const std::u16string& before) {
    // The editor's text is the truth; the content takes the change between their common ends, so
    // the formats around it stay.
    const std::u16string& after = _editor.text;
    // From "abcd" to "abXd" the common start is 2 and the common end 1, so 2 to 3 is replaced by
    // "X".
    std::size_t prefix = 0;
    while (prefix < before.size() && prefix < after.size() && before[prefix] == after[prefix])
        ++prefix;
    // The end may not reach into the start already counted. From "aa" to "aaa" the prefix is 2 and
    // the suffix must stay 0, which inserts one "a" at 2; without the limit the range would run
    // from 2 back to 0.
    std::size_t suffix = 0;
    while (suffix < before.size() - prefix && suffix < after.size() - prefix &&
           before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
        ++suffix;
    replaceRange(_content, static_cast<int>(prefix), static_cast<int>(before.size() - suffix),
                 std::u16string_view(after).substr(prefix, after.size() - suffix - prefix));
    _markup.reset();
    userEdited();
}

void TextField::userEdited() {
    // The layout has to be current before keepCaretVisible() asks it for the caret's line. CHANGE
    // goes last, so listeners see the finished state; setText() and replaceText() do not send it.
    rebuild();
    keepCaretVisible();
    _caretOn = true;
    dispatchEvent(TextEvent(TextEvent::CHANGE, {}));
}

// --- layout ---

void TextField::rebuild(std::size_t from) {
    // The short way works only while the layout shows `_content` itself. Masked or composed text
    // differs from it, so those cases build everything again, as does a start at paragraph 0.
    if (from > 0 && !_password && _editor.preedit.empty()) {
        _layout->rebuildFrom(from, _content, _defaultFormat);
        relayout();
        return;
    }
    // Mask and composed text go into this copy, so neither ends up in `_content`.
    RichText shown = _password ? maskedContent(_content, PASSWORD_MASK) : _content;
    if (!_editor.preedit.empty()) {
        TextFormat composing;
        composing.underline = true;
        // Composed text pushes the positions after the caret on by its length. That is why
        // caretBox() and keepCaretVisible() add the preedit's size to the caret.
        const int at = _editor.caret;
        replaceRange(shown, at, at,
                     _password ? std::u16string(_editor.preedit.size(), PASSWORD_MASK) : _editor.preedit);
        formatRange(shown, at, at + static_cast<int>(_editor.preedit.size()), composing);
    }
    _layout->build(shown, _defaultFormat);
    relayout();
}

void TextField::relayout() {
    // The order matters: the width gives the lines, the auto size follows from the lines, the
    // scroll limits depend on the final size, and the graphics are placed by the final scroll.
    // Scroll changes made here send no SCROLL event.
    _layout->setWidth(_width, _wordWrap);
    applyAutoSize();
    _scrollV = std::clamp(_scrollV, 1, maxScrollV());
    _scrollH = std::clamp(_scrollH, 0.0, maxScrollH());
    placeGraphics();
    invalidate();
}

void TextField::applyAutoSize() {
    if (_autoSize == AutoSize::NONE) return;
    if (!_wordWrap) {
        const double wanted = std::ceil(_layout->textWidth()) + 2 * GUTTER;
        const double grow = wanted - _width;
        // Keeps the middle, or with RIGHT the right edge, in place. Growing from 100 to 140 moves
        // x by -20 for CENTER and by -40 for RIGHT.
        if (_autoSize == AutoSize::CENTER) x -= grow / 2;
        if (_autoSize == AutoSize::RIGHT) x -= grow;
        _width = wanted;
        // relayout() gave the layout the old width, so it is told the new one. With word wrap the
        // width is the caller's and only the height adapts.
        _layout->setWidth(_width, false);
    }
    _height = std::ceil(_layout->textHeight()) + 2 * GUTTER;
}

void TextField::placeGraphics() {
    const double top = lineOffsetTop();
    for (const auto& placed : _layout->graphics()) {
        // Skips a graphic that was not found and one that now belongs to another parent, which
        // must not be moved from here.
        if (!placed.object || placed.object->parent() != this) continue;
        DisplayObject& object = *placed.object;
        const Rect bounds = object.getBounds(this);
        // Moves by the difference between wanted and present bounds, because a graphic may draw
        // away from its origin. With x 20, bounds starting at 5 and a wanted place of 30, x
        // becomes 45.
        object.x += (placed.x - _scrollH) - bounds.x;
        object.y += (placed.y - top) - bounds.y;
        // A graphic that reaches below the box by more than half a pixel is hidden whole.
        object.visible = object.y + 0.5 >= 0 && placed.y - top + placed.height <= _height + 0.5;
    }
}

void TextField::keepCaretVisible() {
    if (_layout->numLines() == 0) return;
    const int oldV = _scrollV;
    const double oldH = _scrollH;
    // The caret is drawn after the composed text, so that is the place to keep in view.
    const int line = _layout->lineOfPosition(_editor.caret + static_cast<int>(_editor.preedit.size()));
    if (line + 1 < _scrollV)
        _scrollV = line + 1;
    else if (line + 1 > bottomScrollV()) {
        int top = _scrollV;
        // Goes line by line because lines may differ in height: each step changes which line
        // bottomScrollV() finds. The limit ends the loop when the caret's line cannot be shown
        // whole.
        while (top < maxScrollV() && line + 1 > bottomScrollV()) {
            ++_scrollV;
            top = _scrollV;
        }
        placeGraphics();
    }
    if (!_wordWrap) {
        // The caret's x includes the layout's margin, so the span in view runs from GUTTER to
        // GUTTER + visible. The scroll moves just far enough to bring the caret to the nearer edge
        // of it.
        const double caretX = _layout->caretAt(_editor.caret + static_cast<int>(_editor.preedit.size())).x;
        const double visible = _width - 2 * GUTTER;
        if (caretX - _scrollH < GUTTER)
            _scrollH = std::max(0.0, caretX - GUTTER);
        else if (caretX - _scrollH > GUTTER + visible)
            _scrollH = caretX - GUTTER - visible;
        placeGraphics();
    }
    invalidate();
    // One event covers both directions, and it is sent after the new offsets and graphics are in
    // place.
    if (_scrollV != oldV || _scrollH != oldH) dispatchEvent(TextEvent(TextEvent::SCROLL, {}, false));
}

void TextField::startBlink() {
    // A field that is merely selectable takes focus but shows no caret, so it needs no timer.
    if (!_input || !stage()) return;
    _caretOn = true;
    _blink = stage()->scheduler().every(BLINK_MS, [this] {
        _caretOn = !_caretOn;
        // Asked before invalidate(), after which the content version may differ. A blink moves
        // nothing, so a caret box that was valid is carried over to the new version instead of
        // being measured again.
        const bool known = _knownCaret && _knownCaret->version == contentVersion();
        invalidate();
        // Marks this version as differing from the one before by the caret alone, which lets
        // changedArea() name a small area.
        _blinkedAt = contentVersion();
        if (known) _knownCaret->version = _blinkedAt;
    });
    invalidate();
}

void TextField::stageChanged() {
    // The drag handlers listen on the stage, so they end when the field leaves it; a drag left
    // open would otherwise still be marked as running.
    if (!stage()) {
        _blink.stop();
        _dragListeners.clear();
        _dragging = false;
    }
}

// --- pointer ---

void TextField::onLinkHover(const std::shared_ptr<TextLink>& link) {
    if (link == _hoverLink) return;
    if (_hoverLink) _layout->setLinkState(*_hoverLink, TextLayout::LinkState::NORMAL);
    _hoverLink = link;
    // Coming back to the link that is still pressed shows it as active again, not just hovered.
    if (_hoverLink)
        _layout->setLinkState(*_hoverLink, _hoverLink == _pressedLink ? TextLayout::LinkState::ACTIVE
                                                                      : TextLayout::LinkState::HOVER);
    invalidate();
}

void TextField::onMouseDown(MouseEvent& event) {
    const Point at = toLayout({event.localX, event.localY});
    // Links are found before the check below, so they work in a field that can be neither selected
    // nor edited.
    _pressedLink = _layout->linkAt(at.x, at.y);
    if (_pressedLink) {
        _layout->setLinkState(*_pressedLink, TextLayout::LinkState::ACTIVE);
        invalidate();
    }
    if (!(selectable || _input)) return;
    if (stage() && !focused()) stage()->setFocus(std::static_pointer_cast<DisplayObject>(shared_from_this()));
    // With shift the anchor stays, so the click extends the selection.
    _editor.moveTo(_layout->positionAt(at.x, at.y), event.shiftKey);
    _caretOn = true;
    invalidate();
    if (!stage()) return;
    _dragging = true;
    _dragListeners.clear();
    // Listens on the stage, not on the field, so the selection goes on when the pointer leaves the
    // box; keepCaretVisible() then scrolls the text along.
    _dragListeners += stage()->on(MouseEvent::MOUSE_MOVE, [this](Event&) {
        if (!_dragging || !stage()) return;
        const Point local = globalToLocal(stage()->mouse());
        const Point p = toLayout(local);
        _editor.moveTo(_layout->positionAt(p.x, p.y), true);
        keepCaretVisible();
    });
    _dragListeners += stage()->on(MouseEvent::MOUSE_UP, [this](Event&) {
        _dragging = false;
        _dragListeners.clear();
    });
}

void TextField::onMouseMove(MouseEvent& event) {
    const Point at = toLayout({event.localX, event.localY});
    onLinkHover(_layout->linkAt(at.x, at.y));
}

void TextField::onMouseUp(MouseEvent& event) {
    const Point at = toLayout({event.localX, event.localY});
    // Taken out first, so a later hover no longer finds a pressed link, wherever the button was
    // released.
    const std::shared_ptr<TextLink> pressed = std::move(_pressedLink);
    _pressedLink.reset();
    const auto link = _layout->linkAt(at.x, at.y);
    if (pressed)
        _layout->setLinkState(*pressed,
                              pressed == link ? TextLayout::LinkState::HOVER : TextLayout::LinkState::NORMAL);
    invalidate();
    // A click counts only when pressed and released on the same link; dragging off it cancels.
    if (!pressed || pressed != link) return;
    static constexpr std::string_view PREFIX = "event:";
    // "event:buy" sends a LINK event with the text "buy". Other addresses are passed on as
    // OPEN_ADDRESS; the field opens nothing itself.
    if (link->href.starts_with(PREFIX))
        dispatchEvent(TextEvent(TextEvent::LINK, link->href.substr(PREFIX.size())));
    else
        dispatchEvent(TextLinkEvent(TextLinkEvent::OPEN_ADDRESS, link, event.stageX, event.stageY));
}

// --- keys ---

void TextField::onKeyDown(KeyboardEvent& event) {
    // A field that is only selectable may still copy and move the caret; the second check of
    // _input further down keeps it from being edited.
    if (!_input && !selectable) return;
    const bool shift = event.shiftKey, ctrl = event.ctrlKey;
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (ctrl && event.keyCode == 'A') {
        _editor.selectAll();
        invalidate();
        return;
    }
    if (ctrl && (event.keyCode == 'C' || event.keyCode == Key::INSERT)) {
        // The editor holds a password in plain form, so neither copy nor cut may put it on the
        // clipboard.
        if (_editor.hasSelection() && !_password && clipboard)
            clipboard->setText(QString::fromStdString(selectedText()));
        return;
    }
    if (ctrl && event.keyCode == 'X') {
        if (!_editor.hasSelection() || _password) return;
        if (clipboard) clipboard->setText(QString::fromStdString(selectedText()));
        // In a field without input, cutting just copies.
        if (_input) {
            const std::u16string before = _editor.text;
            if (_editor.insert(u"")) mirrorEdit(before);
        }
        return;
    }
    if ((ctrl && event.keyCode == 'V') || (shift && event.keyCode == Key::INSERT)) {
        // Pasting goes the way of typing, so the event, the restriction, the line rule and
        // maxChars apply to it as well.
        if (_input && clipboard) typeText(clipboard->text().toStdString());
        return;
    }
    auto moved = [&] {
        _caretOn = true;
        keepCaretVisible();
    };
    switch (event.keyCode) {
    case Key::LEFT:
        _editor.moveLeft(shift, ctrl);
        return moved();
    case Key::RIGHT:
        _editor.moveRight(shift, ctrl);
        return moved();
    case Key::HOME:
        _editor.moveTo(ctrl ? 0 : _layout->lineStart(_editor.caret), shift);
        return moved();
    case Key::END:
        _editor.moveTo(ctrl ? length() : _layout->lineEnd(_editor.caret), shift);
        return moved();
    case Key::UP:
    case Key::DOWN: {
        const int line = _layout->lineOfPosition(_editor.caret) + (event.keyCode == Key::UP ? -1 : 1);
        // Up from the first line goes to the start of the text, and down from the last line to its
        // end.
        if (line < 0)
            _editor.moveTo(0, shift);
        else if (line >= _layout->numLines())
            _editor.moveTo(length(), shift);
        else {
            const double x = _layout->caretAt(_editor.caret).x;
            // Aims at the middle of the target line, clear of the borders with its neighbours, at
            // the caret's present x.
            const double y = (_layout->lineTop(line) + _layout->lineBottom(line)) / 2;
            _editor.moveTo(_layout->positionAt(x, y), shift);
        }
        return moved();
    }
    default:
        break;
    }
    if (!_input) return;
    if (event.keyCode == Key::BACKSPACE || event.keyCode == Key::DELETE_KEY) {
        const std::u16string before = _editor.text;
        if (event.keyCode == Key::BACKSPACE ? _editor.backspace(ctrl) : _editor.deleteForward(ctrl))
            mirrorEdit(before);
        return;
    }
    if (event.keyCode == Key::ENTER) {
        // In a single-line field Enter changes nothing here.
        if (_editor.multiline) typeText("\n");
        return;
    }
    if (ctrl || event.text.empty()) return;
    // Refuses control characters. The cast matters where char is signed: "é" starts with byte
    // 0xC3, which would be -61 and count as less than 0x20.
    if (static_cast<unsigned char>(event.text[0]) < 0x20) return;
    typeText(event.text);
}

// --- drawing ---

Rect TextField::contentBounds() const {
    return {0, 0, _width, _height};
}

bool TextField::hitContent(Point local, bool) const {
    // The whole box takes the pointer, including places where no letter is drawn.
    return contentBounds().contains(local);
}

namespace {
Rect boxOf(const TextLayout::Caret& caret) {
    return {caret.x, caret.top, 1, caret.bottom - caret.top};
}
} // namespace

Rect TextField::caretBox() const {
    const int at = _editor.caret + static_cast<int>(_editor.preedit.size());
    // Measured again only when the content version or the position has changed. The position
    // includes the composed text, as in the layout.
    if (!_knownCaret || _knownCaret->version != contentVersion() || _knownCaret->position != at)
        _knownCaret = KnownCaret{contentVersion(), at, boxOf(_layout->caretAt(at))};
    return _knownCaret->box;
}

std::optional<Rect> TextField::changedArea() const {
    // No value means that the change cannot be narrowed down. After a blink with no other change
    // since, the caret's box is enough.
    if (contentVersion() != _blinkedAt || !_layout) return std::nullopt;
    // As paintContent draws it: one pixel wide from the whole pixel left of the caret.
    const Rect caret = caretBox();
    return Rect{std::floor(caret.x) - _scrollH, caret.y - lineOffsetTop(), 1, caret.height};
}

void TextField::paintContent(QPainter& painter) const {
    const QRectF box(0, 0, _width, _height);
    if (background) painter.fillRect(box, colorOf(*background));
    if (border) {
        painter.save();
        painter.setPen(QPen(colorOf(*border), 1));
        painter.setBrush(Qt::NoBrush);
        // A pen one pixel wide is centred on its path, so half a pixel inwards keeps the border on
        // whole pixels inside the box.
        painter.drawRect(box.adjusted(0.5, 0.5, -0.5, -0.5));
        painter.restore();
    }
    painter.save();
    painter.setClipRect(box, Qt::IntersectClip);
    // From here on everything is drawn in layout coordinates, including the clip range and the
    // caret.
    painter.translate(-_scrollH, -lineOffsetTop());
    TextLayout::PaintOptions options;
    const bool hasFocus = focused();
    // The editor keeps its selection when focus goes elsewhere, but it is shown only with focus.
    if (hasFocus && _editor.hasSelection() && (selectable || _input)) {
        options.selectionFrom = _editor.selectionBegin();
        options.selectionTo = _editor.selectionEnd();
        options.selectionColor = selectionColor;
        options.selectedTextColor = selectedTextColor;
    }
    options.clipTop = lineOffsetTop();
    options.clipBottom = lineOffsetTop() + _height;
    // An empty field's document draws nothing, at some tens of microseconds: each blink paid them.
    if (_layout->length() > 0) _layout->paint(painter, options);
    if (hasFocus && _input && _caretOn) {
        // Painted off the loop's thread too: a box not known for this version is looked up here.
        const int at = _editor.caret + static_cast<int>(_editor.preedit.size());
        // Works on a copy and stores nothing, unlike caretBox(), so painting does not write to the
        // cached box that the loop's thread uses.
        const auto known = _knownCaret;
        const Rect caret = known && known->version == contentVersion() && known->position == at
                               ? known->box
                               : boxOf(_layout->caretAt(at));
        // Takes the color of the default format, not of the text around the caret; black when that
        // format has none.
        painter.fillRect(QRectF(std::floor(caret.x), caret.y, 1, caret.height),
                         colorOf(_defaultFormat.color.value_or(0)));
    }
    painter.restore();
}

} // namespace brellum::platform
