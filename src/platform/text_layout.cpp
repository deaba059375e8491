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

constexpr int LINK_PROPERTY = QTextFormat::UserProperty + 1;
constexpr int GRAPHIC_PROPERTY = QTextFormat::UserProperty + 2;
// The one picture name graphics use: added by the layout itself, so nothing is ever loaded.
const QUrl GRAPHIC_PICTURE(QStringLiteral("brellum-graphic:box"));

QColor colorOf(std::uint32_t rgb) {
    return QColor::fromRgb(static_cast<QRgb>(0xFF000000u | rgb));
}

QFont fontFor(const TextFormat& format) {
    QFont font(QString::fromStdString(EmbeddedFonts::familyFor(format.font.value_or("body"))));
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
    out.setFont(fontFor(format), QTextCharFormat::FontPropertiesAll);
    out.setForeground(colorOf(format.color.value_or(0x000000)));
    return out;
}

QTextBlockFormat blockFormat(const TextFormat& format) {
    QTextBlockFormat out;
    switch (format.align.value_or(TextAlign::LEFT)) {
    case TextAlign::LEFT:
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
    if (format.leading && *format.leading != 0)
        out.setLineHeight(*format.leading, QTextBlockFormat::LineDistanceHeight);
    return out;
}

} // namespace

struct TextLayout::Impl {
    QTextDocument document;
    struct LinkRun {
        int link;
        int start, length;
        TextFormat format; // the run's own format, before any link state
    };
    std::vector<LinkRun> linkRuns;
    std::vector<LinkFormats> linkFormats; // by link
    std::vector<Graphic> placed;          // by graphic index
    std::vector<int> graphicPositions;
    mutable bool placedValid = false;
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
        document.addResource(QTextDocument::ImageResource, GRAPHIC_PICTURE, clear);
        linkRuns.clear();
        linkFormats.clear();
        placed.clear();
        graphicPositions.clear();
        placedValid = false;
    }

    QTextLine lineAt(int index) const {
        int seen = 0;
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            const QTextLayout* layout = block.layout();
            if (index < seen + layout->lineCount()) return layout->lineAt(index - seen);
            seen += layout->lineCount();
        }
        return {};
    }

    /// Lines in document coordinates: each block's position plus the line's own.
    double blockTop(const QTextBlock& block) const {
        return document.documentLayout()->blockBoundingRect(block).top();
    }
};

TextLayout::TextLayout()
    : _impl(std::make_unique<Impl>()) {
    EmbeddedFonts::load();
}

TextLayout::~TextLayout() = default;

void TextLayout::build(const RichText& content, const TextFormat& base, const LinkFormats& linkFormats) {
    _impl->clear();
    _links.clear();
    const TextFormat root = base.merged(content.format);
    QTextCursor cursor(&_impl->document);
    bool first = true;
    auto linkIndex = [&](const std::shared_ptr<TextLink>& link) {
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
    for (const TextParagraph& paragraph : content.paragraphs) {
        const TextFormat pformat = root.merged(paragraph.format);
        if (first)
            cursor.setBlockFormat(blockFormat(pformat));
        else
            cursor.insertBlock(blockFormat(pformat), charFormat(pformat));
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
                image.setWidth(std::max(1.0, graphic.width + 2 * graphic.hspace));
                image.setHeight(std::max(1.0, graphic.height));
                image.setVerticalAlignment(QTextCharFormat::AlignBottom);
                image.setProperty(GRAPHIC_PROPERTY, static_cast<int>(_impl->placed.size()));
                _impl->graphicPositions.push_back(cursor.position());
                _impl->placed.push_back(graphic);
                cursor.insertImage(image);
            }
            if (link >= 0) _impl->linkRuns.push_back({link, start, cursor.position() - start, rformat});
        }
    }
    setWidth(_impl->width, _impl->wrap);
}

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
    QTextOption option = _impl->document.defaultTextOption();
    option.setWrapMode(wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    _impl->document.setDefaultTextOption(option);
    _impl->document.setTextWidth(std::max(1.0, width - 2 * _impl->document.documentMargin()));
    _impl->placedValid = false;
}

void TextLayout::setMargin(double margin) {
    _impl->document.setDocumentMargin(margin);
    setWidth(_impl->width, _impl->wrap);
}

double TextLayout::textWidth() const {
    double widest = 0;
    for (QTextBlock block = _impl->document.begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        for (int i = 0; i < layout->lineCount(); ++i)
            widest = std::max(widest, layout->lineAt(i).naturalTextWidth());
    }
    return widest;
}

double TextLayout::textHeight() const {
    const int lines = numLines();
    return lines == 0 ? 0 : lineBottom(lines - 1) - lineTop(0);
}

int TextLayout::numLines() const {
    _impl->document.documentLayout(); // lays out on demand
    _impl->document.size();
    int count = 0;
    for (QTextBlock block = _impl->document.begin(); block.isValid(); block = block.next())
        count += block.layout()->lineCount();
    return count;
}

double TextLayout::lineTop(int line) const {
    numLines();
    int seen = 0;
    for (QTextBlock block = _impl->document.begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        if (line < seen + layout->lineCount())
            return _impl->blockTop(block) + layout->lineAt(line - seen).y();
        seen += layout->lineCount();
    }
    return _impl->document.size().height() - _impl->document.documentMargin();
}

double TextLayout::lineBottom(int line) const {
    numLines();
    int seen = 0;
    for (QTextBlock block = _impl->document.begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        if (line < seen + layout->lineCount()) {
            const QTextLine l = layout->lineAt(line - seen);
            return _impl->blockTop(block) + l.y() + l.height();
        }
        seen += layout->lineCount();
    }
    return _impl->document.size().height() - _impl->document.documentMargin();
}

int TextLayout::lineAt(double y) const {
    const int lines = numLines();
    for (int i = 0; i < lines; ++i)
        if (y < lineBottom(i)) return i;
    return std::max(0, lines - 1);
}

int TextLayout::lineOfPosition(int position) const {
    numLines();
    int seen = 0;
    for (QTextBlock block = _impl->document.begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        if (position <= block.position() + block.length() - 1) {
            const QTextLine line = layout->lineForTextPosition(std::max(0, position - block.position()));
            return seen + (line.isValid() ? line.lineNumber() : 0);
        }
        seen += layout->lineCount();
    }
    return std::max(0, seen - 1);
}

int TextLayout::lineStartPosition(int line) const {
    numLines();
    int seen = 0;
    for (QTextBlock block = _impl->document.begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        if (line < seen + layout->lineCount())
            return block.position() + layout->lineAt(line - seen).textStart();
        seen += layout->lineCount();
    }
    return length();
}

int TextLayout::positionAt(double x, double y) const {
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
    if (!line.isValid()) {
        const double h = QFontMetricsF(block.charFormat().font()).height();
        return {_impl->document.documentMargin(), top, top + h};
    }
    return {layout->position().x() + line.cursorToX(inBlock), top + line.y(), top + line.y() + line.height()};
}

int TextLayout::lineStart(int position) const {
    numLines();
    const QTextBlock block = _impl->document.findBlock(position);
    const QTextLine line = block.layout()->lineForTextPosition(position - block.position());
    return block.position() + (line.isValid() ? line.textStart() : 0);
}

int TextLayout::lineEnd(int position) const {
    numLines();
    const QTextBlock block = _impl->document.findBlock(position);
    const QTextLine line = block.layout()->lineForTextPosition(position - block.position());
    if (!line.isValid()) return position;
    int end = block.position() + line.textStart() + line.textLength();
    // A wrapped line ends before the space that broke it, the block's last line at its end.
    if (end > block.position() + block.length() - 1)
        end = block.position() + block.length() - 1;
    else if (line.lineNumber() + 1 < block.layout()->lineCount())
        --end;
    return std::max(end, lineStart(position));
}

std::shared_ptr<TextLink> TextLayout::linkAt(double x, double y) const {
    numLines();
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
        cursor.mergeCharFormat(fmt);
    }
    _impl->placedValid = false;
}

const std::vector<TextLayout::Graphic>& TextLayout::graphics() const {
    if (_impl->placedValid) return _impl->placed;
    numLines();
    for (std::size_t i = 0; i < _impl->placed.size(); ++i) {
        Graphic& g = _impl->placed[i];
        const int position = _impl->graphicPositions[i];
        const QTextBlock block = _impl->document.findBlock(position);
        const QTextLine line = block.layout()->lineForTextPosition(position - block.position());
        if (!line.isValid()) continue;
        const QRectF box = _impl->document.documentLayout()->blockBoundingRect(block);
        g.x = box.left() + line.cursorToX(position - block.position()) + g.hspace;
        // The box stands on the line's descent, as the layout placed it.
        g.y = box.top() + line.y() + line.ascent() + line.descent() - g.height;
    }
    _impl->placedValid = true;
    return _impl->placed;
}

void TextLayout::paint(QPainter& painter, const PaintOptions& options) const {
    QAbstractTextDocumentLayout::PaintContext context;
    context.cursorPosition = options.caret;
    context.clip = QRectF(-1e6, options.clipTop, 2e6, options.clipBottom - options.clipTop);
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
    return std::max(0, _impl->document.characterCount() - 1);
}

} // namespace brellum::platform
