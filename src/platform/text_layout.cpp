/*
 * Lays rich text out in a QTextDocument and answers questions about the result: lines, character
 * positions, carets, links and graphics. Each paragraph becomes one block, and vectors beside the
 * document hold the links, their formats and the inline graphics. Changing the content, width,
 * margin or a link's state marks the measured lines and graphic places stale; the next query
 * measures again, which is why const methods write to mutable state. Graphics are not painted
 * here: the document reserves a transparent box for each, and its place is reported to the caller.
 */
#include "platform/text_layout.h"
#include "platform/text_fonts.h"

#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace brellum::platform {

namespace {

// Numbers from UserProperty up are left free by Qt for applications. The values stored are
// indexes: a link's place in _links, and a graphic's place in `placed`.
constexpr int LINK_PROPERTY = QTextFormat::UserProperty + 1;
constexpr int GRAPHIC_PROPERTY = QTextFormat::UserProperty + 2;
// The one picture name graphics use: added by the layout itself, so nothing is ever loaded.
const QUrl GRAPHIC_PICTURE(QStringLiteral("brellum-graphic:box"));

QColor colorOf(std::uint32_t rgb) {
    return QColor::fromRgb(static_cast<QRgb>(0xFF000000u | rgb));
}

QFont fontFor(const TextFormat& format) {
    QFont font(QString::fromStdString(EmbeddedFonts::familyFor(format.font.value_or("body"))));
    // Qt refuses a pixel size of 0 or less, hence the floor of 1. Fractions are rounded, so 12.5
    // becomes 13.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(format.size.value_or(12)))));
    font.setBold(format.bold.value_or(false));
    font.setItalic(format.italic.value_or(false));
    font.setUnderline(format.underline.value_or(false));
    font.setKerning(true);
    font.setHintingPreference(QFont::PreferVerticalHinting);
    font.setStyleStrategy(QFont::PreferAntialias);
    if (format.letterSpacing && *format.letterSpacing != 0)
        font.setLetterSpacing(QFont::AbsoluteSpacing, *format.letterSpacing);
    return font;
}

QTextCharFormat charFormat(const TextFormat& format) {
    QTextCharFormat out;
    // Writing every font property, defaults included, lets a later merge of such a format also
    // reset what an earlier one had set, such as letter spacing.
    out.setFont(fontFor(format), QTextCharFormat::FontPropertiesAll);
    out.setForeground(colorOf(format.color.value_or(0x000000)));
    return out;
}

QTextBlockFormat blockFormat(const TextFormat& format) {
    QTextBlockFormat out;
    switch (format.align.value_or(TextAlign::LEFT)) {
    case TextAlign::LEFT:
        // AlignAbsolute keeps left at the left; without it Qt mirrors the side in right-to-left
        // paragraphs.
        out.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
        break;
    case TextAlign::CENTER:
        out.setAlignment(Qt::AlignHCenter);
        break;
    case TextAlign::RIGHT:
        out.setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
        break;
    case TextAlign::JUSTIFY:
        out.setAlignment(Qt::AlignJustify);
        break;
    }
    // LineDistanceHeight adds the pixels to the line's natural height instead of replacing it.
    if (format.leading && *format.leading != 0)
        out.setLineHeight(*format.leading, QTextBlockFormat::LineDistanceHeight);
    return out;
}

} // namespace

// Two pairs of vectors must stay in step: linkFormats with the layout's _links, and placed with
// graphicPositions. Positions are document positions, which count UTF-16 units and one separator
// per block.
struct TextLayout::Impl {
    QTextDocument document;
    struct LinkRun {
        int link;
        int start, length;
        TextFormat format; // the run's own format, before any link state
    };
    // A link made of several runs has several entries with the same index.
    std::vector<LinkRun> linkRuns;
    std::vector<LinkFormats> linkFormats; // by link
    std::vector<Graphic> placed;          // by graphic index
    std::vector<int> graphicPositions;
    mutable bool placedValid = false;
    struct Line {
        double top, bottom, width;
        int start;
    };
    mutable std::vector<Line> lines;
    mutable double widest = 0;
    mutable bool linesValid = false;
    double width = 0;
    bool wrap = true;

    Impl() {
        document.setDocumentMargin(0);
        document.setUndoRedoEnabled(false);
        QImage clear(1, 1, QImage::Format_ARGB32_Premultiplied);
        clear.fill(Qt::transparent);
        document.addResource(QTextDocument::ImageResource, GRAPHIC_PICTURE, clear);
    }

    void clear() {
        document.clear();
        QImage clear(1, 1, QImage::Format_ARGB32_Premultiplied);
        clear.fill(Qt::transparent);
        // Clearing the document also drops its resources, so the picture is registered again
        // before any graphic refers to it.
        document.addResource(QTextDocument::ImageResource, GRAPHIC_PICTURE, clear);
        linkRuns.clear();
        linkFormats.clear();
        placed.clear();
        graphicPositions.clear();
        placedValid = false;
        linesValid = false;
    }

    /// Every line's place, measured once per layout.
    const std::vector<Line>& measured() const {
        // The reference handed out points at this cache, so its contents change with the next
        // measuring.
        if (linesValid) return lines;
        lines.clear();
        widest = 0;
        QAbstractTextDocumentLayout* layout = document.documentLayout();
        document.size(); // lays out what is pending
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            const QTextLayout* blockLayout = block.layout();
            const double top = layout->blockBoundingRect(block).top();
            for (int i = 0; i < blockLayout->lineCount(); ++i) {
                // A Qt line knows its place within its block, so the block's top and position are
                // added to get document values. Blocks are walked in order, which leaves the lines
                // sorted by place and by start; the binary searches below depend on that.
                const QTextLine line = blockLayout->lineAt(i);
                lines.push_back({top + line.y(), top + line.y() + line.height(), line.naturalTextWidth(),
                                 block.position() + line.textStart()});
                widest = std::max(widest, line.naturalTextWidth());
            }
        }
        linesValid = true;
        return lines;
    }

    /// Lines in document coordinates: each block's position plus the line's own.
    double blockTop(const QTextBlock& block) const {
        return document.documentLayout()->blockBoundingRect(block).top();
    }
};

TextLayout::TextLayout()
    : _impl(std::make_unique<Impl>()) {
    // Makes sure the faces are registered before any text is measured. As the first load needs the
    // application object, so does the first layout.
    EmbeddedFonts::load();
}

TextLayout::~TextLayout() = default;

// Starts from nothing: links, their formats and graphics are forgotten too, so indexes handed out
// again begin at 0.
void TextLayout::build(const RichText& content, const TextFormat& base, const LinkFormats& linkFormats) {
    _impl->clear();
    _links.clear();
    _built = 0;
    rebuildFrom(0, content, base, linkFormats);
}

// Lays out `content` from the given paragraph on and keeps the blocks before it, so appending to a
// long text does not lay in the old part again. The earlier paragraphs must be unchanged, as they
// are not compared. Index 0 removes nothing and expects the document that build() has just
// emptied.
void TextLayout::rebuildFrom(std::size_t paragraph, const RichText& content, const TextFormat& base,
                             const LinkFormats& linkFormats) {
    QTextCursor cursor(&_impl->document);
    cursor.beginEditBlock(); // one layout for the whole content, not one a run
    bool first = true;
    if (paragraph > 0 && paragraph <= _built) {
        // Keeps the blocks before `paragraph` and what they hold; the rest is laid anew.
        const QTextBlock kept = _impl->document.findBlockByNumber(static_cast<int>(paragraph) - 1);
        // The end of the kept block's text, just before its separator: a block at position 10 with
        // length 6 holds five characters and gives 15. Removing from there takes the separator
        // too, and the next insertBlock puts a new one in.
        const int cut = kept.position() + kept.length() - 1;
        cursor.setPosition(cut);
        cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        std::erase_if(_impl->linkRuns, [&](const auto& run) { return run.start >= cut; });
        // Walks backwards so that erasing does not shift entries still to be visited. Positions
        // rise with the index, so the graphics kept are the first ones and their stored indexes
        // stay right.
        for (std::size_t i = _impl->graphicPositions.size(); i-- > 0;)
            if (_impl->graphicPositions[i] >= cut) {
                _impl->graphicPositions.erase(_impl->graphicPositions.begin() +
                                              static_cast<std::ptrdiff_t>(i));
                _impl->placed.erase(_impl->placed.begin() + static_cast<std::ptrdiff_t>(i));
            }
        first = false;
    } else if (paragraph > 0) {
        // More paragraphs are asked to be kept than were built, so everything is built anew.
        // build() comes back here with index 0, so this happens once, and the edit block is closed
        // before the document is cleared.
        cursor.endEditBlock();
        build(content, base, linkFormats);
        return;
    }
    // Formats are laid over each other from the outside in: base, content, paragraph, run, then
    // the link's normal format. With a base size of 12 and a paragraph size of 16, a run without a
    // size gets 16.
    const TextFormat root = base.merged(content.format);
    auto linkIndex = [&](const std::shared_ptr<TextLink>& link) {
        // Links are told apart by object, not by address, so two links to the same place change
        // state separately. A link already known, as from kept paragraphs, keeps its index and the
        // formats worked out for it at first.
        auto found = std::find(_links.begin(), _links.end(), link);
        if (found != _links.end()) return static_cast<int>(found - _links.begin());
        _links.push_back(link);
        LinkFormats own = linkFormats;
        if (link->normalFormat) own.normal = link->normalFormat;
        if (link->hoverFormat) own.hover = link->hoverFormat;
        if (link->activeFormat) own.active = link->activeFormat;
        _impl->linkFormats.push_back(own);
        return static_cast<int>(_links.size() - 1);
    };
    for (std::size_t index = paragraph; index < content.paragraphs.size(); ++index) {
        const TextParagraph& paragraph = content.paragraphs[index];
        const TextFormat pformat = root.merged(paragraph.format);
        // An empty document already has one block, which the first paragraph takes over; inserting
        // one would leave a blank line on top.
        if (first)
            cursor.setBlockFormat(blockFormat(pformat));
        else
            cursor.insertBlock(blockFormat(pformat), charFormat(pformat));
        // Gives a paragraph without any runs its font, and so its height; caretAt falls back on
        // the same format.
        cursor.setBlockCharFormat(charFormat(pformat));
        first = false;
        for (const TextRun& run : paragraph.runs) {
            TextFormat rformat = pformat.merged(run.format);
            int link = -1;
            if (run.link) {
                link = linkIndex(run.link);
                if (const auto& normal = _impl->linkFormats[link].normal) rformat = rformat.merged(*normal);
            }
            QTextCharFormat fmt = charFormat(rformat);
            if (link >= 0) {
                fmt.setAnchor(true);
                fmt.setAnchorHref(QString::fromStdString(run.link->href));
                fmt.setProperty(LINK_PROPERTY, link);
            }
            const int start = cursor.position();
            if (run.kind == TextRun::Kind::TEXT) {
                // Line feeds become line separators because insertText would start a new block at
                // a line feed, and block numbers would no longer match the paragraph indexes that
                // rebuildFrom relies on.
                QString text = QString::fromStdString(run.text);
                text.replace(QChar('\n'), QChar::LineSeparator).replace(QChar('\r'), QChar::LineSeparator);
                cursor.insertText(text, fmt);
            } else if (run.kind == TextRun::Kind::BREAK) {
                cursor.insertText(QString(QChar::LineSeparator), fmt);
            } else {
                Graphic graphic;
                graphic.object = run.graphic;
                graphic.width = run.width;
                graphic.height = run.height;
                graphic.hspace = run.hspace;
                QTextImageFormat image;
                image.merge(fmt);
                image.setName(GRAPHIC_PICTURE.toString());
                // The gap is kept on both sides: a width of 20 with an hspace of 3 reserves 26
                // pixels. The graphic object is not asked for its size here, so a width or height
                // of 0 reserves one pixel.
                image.setWidth(std::max(1.0, graphic.width + 2 * graphic.hspace));
                image.setHeight(std::max(1.0, graphic.height));
                image.setVerticalAlignment(QTextCharFormat::AlignBottom);
                image.setProperty(GRAPHIC_PROPERTY, static_cast<int>(_impl->placed.size()));
                _impl->graphicPositions.push_back(cursor.position());
                _impl->placed.push_back(graphic);
                cursor.insertImage(image);
            }
            // The length comes from the cursor, since the document counts UTF-16 units and the
            // run's text is UTF-8 bytes. The stored format already holds the link's normal format,
            // so a hover format that sets just an underline keeps the normal colour.
            if (link >= 0) _impl->linkRuns.push_back({link, start, cursor.position() - start, rformat});
        }
    }
    cursor.endEditBlock();
    _built = content.paragraphs.size();
    _impl->placedValid = false;
    _impl->linesValid = false;
}

// Splits the text at line ends, one paragraph each, taking "\r\n" as a single end. An empty text
// gives one empty paragraph, and a trailing line end gives an empty last one. Positions therefore
// follow the document and not the source: in "ab\r\ncd" the c is at 3 here but at index 4 in the
// string.
void TextLayout::buildPlain(const std::string& text, const TextFormat& format) {
    RichText content;
    std::size_t from = 0;
    while (true) {
        const std::size_t nl = text.find_first_of("\r\n", from);
        content.paragraphs.emplace_back().addText(text.substr(from, nl - from));
        if (nl == std::string::npos) break;
        from = nl + ((text[nl] == '\r' && nl + 1 < text.size() && text[nl + 1] == '\n') ? 2 : 1);
    }
    build(content, format);
}

void TextLayout::setWidth(double width, bool wrap) {
    _impl->width = width;
    _impl->wrap = wrap;
    const auto mode = wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap;
    // Qt takes a negative text width as no limit at all, so a box narrower than its margins is
    // held at 1.
    const double textWidth = std::max(1.0, width - 2 * _impl->document.documentMargin());
    // Either change lays the whole document out again, so only a real change is made.
    if (_impl->document.defaultTextOption().wrapMode() == mode && _impl->document.textWidth() == textWidth)
        return;
    QTextOption option = _impl->document.defaultTextOption();
    option.setWrapMode(mode);
    _impl->document.setDefaultTextOption(option);
    _impl->document.setTextWidth(textWidth);
    _impl->placedValid = false;
    _impl->linesValid = false;
}

void TextLayout::setMargin(double margin) {
    _impl->document.setDocumentMargin(margin);
    // Uses the width last given to setWidth. Before that call the stored width is 0, so the text
    // width is 1 until setWidth runs.
    _impl->document.setTextWidth(std::max(1.0, _impl->width - 2 * margin));
    _impl->placedValid = false;
    _impl->linesValid = false;
}

double TextLayout::textWidth() const {
    // Measures the widest line by its own text, not the box: a short centred line in a box 300
    // wide counts for its words alone.
    _impl->measured();
    return _impl->widest;
}

double TextLayout::textHeight() const {
    const auto& lines = _impl->measured();
    // Runs from the top of the first line to the bottom of the last, so the document margin is not
    // included.
    return lines.empty() ? 0 : lines.back().bottom - lines.front().top;
}

int TextLayout::numLines() const {
    return static_cast<int>(_impl->measured().size());
}

double TextLayout::lineTop(int line) const {
    const auto& lines = _impl->measured();
    if (line >= 0 && line < static_cast<int>(lines.size())) return lines[line].top;
    // An index outside the lines, negative ones included, gives the bottom of the text, so
    // lineTop(numLines()) is where a further line would begin.
    return lines.empty() ? _impl->document.documentMargin() : lines.back().bottom;
}

double TextLayout::lineBottom(int line) const {
    const auto& lines = _impl->measured();
    if (line >= 0 && line < static_cast<int>(lines.size())) return lines[line].bottom;
    return lines.empty() ? _impl->document.documentMargin() : lines.back().bottom;
}

int TextLayout::lineAt(double y) const {
    const auto& lines = _impl->measured();
    auto found = std::upper_bound(lines.begin(), lines.end(), y,
                                  [](double value, const Impl::Line& line) { return value < line.bottom; });
    if (found == lines.end()) return std::max(0, static_cast<int>(lines.size()) - 1);
    return static_cast<int>(found - lines.begin());
}

int TextLayout::lineOfPosition(int position) const {
    const auto& lines = _impl->measured();
    auto found = std::upper_bound(lines.begin(), lines.end(), position,
                                  [](int value, const Impl::Line& line) { return value < line.start; });
    return std::max(0, static_cast<int>(found - lines.begin()) - 1);
}

int TextLayout::lineStartPosition(int line) const {
    const auto& lines = _impl->measured();
    return line >= 0 && line < static_cast<int>(lines.size()) ? lines[line].start : length();
}

int TextLayout::positionAt(double x, double y) const {
    // Called for its effect: it brings the layout up to date before the hit test. The fuzzy test
    // gives the nearest position, so a point beside or below the text still places a caret.
    numLines();
    return _impl->document.documentLayout()->hitTest(QPointF(x, y), Qt::FuzzyHit);
}

TextLayout::Caret TextLayout::caretAt(int position) const {
    numLines();
    const QTextBlock block = _impl->document.findBlock(std::clamp(position, 0, length()));
    if (!block.isValid()) return {0, 0, 0};
    const QTextLayout* layout = block.layout();
    const int inBlock = position - block.position();
    const QTextLine line = layout->lineForTextPosition(inBlock);
    const double top = _impl->blockTop(block);
    // Without a line to ask, the caret stands at the left margin, as tall as the block's font.
    if (!line.isValid()) {
        const double h = QFontMetricsF(block.charFormat().font()).height();
        return {_impl->document.documentMargin(), top, top + h};
    }
    return {layout->position().x() + line.cursorToX(inBlock), top + line.y(), top + line.y() + line.height()};
}

int TextLayout::lineStart(int position) const {
    numLines();
    // The position must lie between 0 and length(), as the block found is used without a check. A
    // position where a wrapped line breaks belongs to the line that begins there.
    const QTextBlock block = _impl->document.findBlock(position);
    const QTextLine line = block.layout()->lineForTextPosition(position - block.position());
    return block.position() + (line.isValid() ? line.textStart() : 0);
}

int TextLayout::lineEnd(int position) const {
    numLines();
    const QTextBlock block = _impl->document.findBlock(position);
    const QTextLine line = block.layout()->lineForTextPosition(position - block.position());
    if (!line.isValid()) return position;
    // In "hello world" wrapped after the space, the first line starts at 0 with length 6, so `end`
    // is 6. That position already belongs to the second line, so stepping back to 5 keeps the
    // caret on this one. The block's last line has no line after it and is not stepped back.
    int end = block.position() + line.textStart() + line.textLength();
    // A wrapped line ends before the space that broke it, the block's last line at its end.
    if (end > block.position() + block.length() - 1)
        end = block.position() + block.length() - 1;
    else if (line.lineNumber() + 1 < block.layout()->lineCount())
        --end;
    // Keeps the result from falling before the start of a line that holds no characters.
    return std::max(end, lineStart(position));
}

std::shared_ptr<TextLink> TextLayout::linkAt(double x, double y) const {
    numLines();
    // The exact test gives -1 when no text is under the point, so the empty space beside a link
    // does not count as the link.
    const int position = _impl->document.documentLayout()->hitTest(QPointF(x, y), Qt::ExactHit);
    if (position < 0) return nullptr;
    for (const auto& run : _impl->linkRuns)
        if (position >= run.start && position < run.start + run.length) return _links[run.link];
    return nullptr;
}

void TextLayout::setLinkState(const TextLink& link, LinkState state) {
    auto found = std::find_if(_links.begin(), _links.end(), [&](const auto& l) { return l.get() == &link; });
    if (found == _links.end()) return;
    const int index = static_cast<int>(found - _links.begin());
    const LinkFormats& formats = _impl->linkFormats[index];
    // The chain falls back from active to hover to normal: with just normal and hover set, a
    // pressed link shows the hover format. With none set, the run goes back to its stored format.
    std::optional<TextFormat> overlay = formats.normal;
    if (state == LinkState::HOVER) overlay = formats.hover ? formats.hover : formats.normal;
    if (state == LinkState::ACTIVE)
        overlay = formats.active ? formats.active : formats.hover ? formats.hover : formats.normal;
    for (const auto& run : _impl->linkRuns) {
        if (run.link != index) continue;
        const TextFormat format = overlay ? run.format.merged(*overlay) : run.format;
        QTextCursor cursor(&_impl->document);
        cursor.setPosition(run.start);
        cursor.setPosition(run.start + run.length, QTextCursor::KeepAnchor);
        QTextCharFormat fmt = charFormat(format);
        // Merging, not replacing, keeps the anchor, the link index and a graphic's box on the
        // characters. No text is added or removed, so the recorded positions stay valid.
        cursor.mergeCharFormat(fmt);
    }
    // A bold or larger state format can change widths and break lines elsewhere, so both caches
    // are dropped.
    _impl->placedValid = false;
    _impl->linesValid = false;
}

const std::vector<TextLayout::Graphic>& TextLayout::graphics() const {
    if (_impl->placedValid) return _impl->placed;
    numLines();
    for (std::size_t i = 0; i < _impl->placed.size(); ++i) {
        Graphic& g = _impl->placed[i];
        const int position = _impl->graphicPositions[i];
        const QTextBlock block = _impl->document.findBlock(position);
        const QTextLine line = block.layout()->lineForTextPosition(position - block.position());
        // A graphic without a line keeps the place it had before.
        if (!line.isValid()) continue;
        const QRectF box = _impl->document.documentLayout()->blockBoundingRect(block);
        // The document's x is the left edge of the reserved box, so the gap is added to reach the
        // graphic. Vertically, a line at 0 with ascent 14 and descent 4 puts a graphic 10 high at
        // 8, so that its bottom meets the line's.
        g.x = box.left() + line.cursorToX(position - block.position()) + g.hspace;
        // The box stands on the line's descent, as the layout placed it.
        g.y = box.top() + line.y() + line.ascent() + line.descent() - g.height;
    }
    _impl->placedValid = true;
    return _impl->placed;
}

void TextLayout::paint(QPainter& painter, const PaintOptions& options) const {
    QAbstractTextDocumentLayout::PaintContext context;
    // Qt draws no caret when this is -1.
    context.cursorPosition = options.caret;
    // Limits drawing by height and leaves the width practically open, so blocks scrolled out of
    // view can be skipped.
    context.clip = QRectF(-1e6, options.clipTop, 2e6, options.clipBottom - options.clipTop);
    // An empty or reversed range draws no selection, so callers have to pass the lower position
    // first.
    if (options.selectionTo > options.selectionFrom) {
        QAbstractTextDocumentLayout::Selection selection;
        selection.cursor = QTextCursor(&_impl->document);
        selection.cursor.setPosition(options.selectionFrom);
        selection.cursor.setPosition(options.selectionTo, QTextCursor::KeepAnchor);
        selection.format.setBackground(colorOf(options.selectionColor));
        selection.format.setForeground(colorOf(options.selectedTextColor));
        context.selections.push_back(selection);
    }
    painter.save();
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    _impl->document.documentLayout()->draw(&painter, context);
    painter.restore();
}

int TextLayout::length() const {
    // Qt counts the last block's separator as well: an empty document has a count of 1 and gives 0
    // here.
    return std::max(0, _impl->document.characterCount() - 1);
}

} // namespace brellum::platform
