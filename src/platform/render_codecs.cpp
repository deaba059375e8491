// Images: the pixels of a BitmapData, their PNG, JPEG and GIF codecs, and the painted part of one.
#include "platform/render_internal.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace brellum::platform {

using namespace drawing;

// ---------------------------------------------------------------------------------------------
// Images

struct BitmapData::Impl {
    // The constructor, both decoders and releasePixels store ARGB32_Premultiplied here; code that
    // writes scan lines directly, as fillIndexed does, depends on that layout.
    QImage image;
};

// Each side may run from 1 to 16384 pixels; at four bytes a pixel the largest image takes 1 GiB.
BitmapData::BitmapData(int width, int height, std::uint32_t fill)
    : _impl(std::make_unique<Impl>()) {
    if (width < 1 || height < 1 || width > 16384 || height > 16384)
        throw std::invalid_argument("image size " + std::to_string(width) + "x" + std::to_string(height) +
                                    " is out of range");
    _impl->image = QImage(width, height, QImage::Format_ARGB32_Premultiplied);
    // Filling with a QColor lets Qt premultiply it, where the overload taking a number would store
    // it raw: 0x80FF0000 goes in as 0x80800000.
    _impl->image.fill(QColor::fromRgba(fill));
}

// Defaulted here and not in the header, since unique_ptr can delete Impl only where it is a
// complete type.
BitmapData::~BitmapData() = default;

// Copies the QImage handle, so both images share their pixels until one of them is written to; Qt
// then gives the writer its own.
BitmapData::BitmapData(const BitmapData& other)
    : _impl(std::make_unique<Impl>(*other._impl)) {}

std::shared_ptr<BitmapData> BitmapData::decode(std::string_view bytes) {
    QImage image;
    if (!image.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size())) ||
        image.isNull())
        throw std::runtime_error("the bytes are no image");
    // The 1 by 1 image is only a holder, because the constructor takes no empty size; the decoded
    // picture replaces it on the next line.
    auto out = std::make_shared<BitmapData>(1, 1);
    out->_impl->image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return out;
}

std::shared_ptr<BitmapData> BitmapData::decodeRaster(std::string_view bytes, int maxWidth, int maxHeight) {
    // The array borrows the caller's bytes without copying them. That holds because the reader is
    // done with them before this returns, and the decoded image has pixels of its own.
    QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    // The format is found from the content and compared with the list before any pixels are
    // decoded, so what other Qt plugins could read is turned away here.
    const QByteArray format = reader.format().toLower();
    if (format != "png" && format != "jpeg" && format != "jpg" && format != "gif") return nullptr;
    const QSize size = reader.size();
    // The limits are inclusive: with maxWidth 1024, a picture 1024 wide passes and one of 1025
    // gives null before its pixels are decoded.
    if (!size.isValid() || size.width() < 1 || size.height() < 1 || size.width() > maxWidth ||
        size.height() > maxHeight)
        return nullptr;
    QImage image;
    // A header can be sound while the data after it is damaged, so the read is checked as well. Of
    // an animated GIF this takes the first frame.
    if (!reader.read(&image) || image.isNull()) return nullptr;
    auto out = std::make_shared<BitmapData>(1, 1);
    out->_impl->image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return out;
}

// A 1 by 1 image, and not a null one, keeps width() and height() at 1 or more. The old pixels are
// freed only once no copy of this image shares them.
void BitmapData::releasePixels() {
    _impl->image = QImage(1, 1, QImage::Format_ARGB32_Premultiplied);
    _impl->image.fill(Qt::transparent);
}

int BitmapData::width() const {
    return _impl->image.width();
}

int BitmapData::height() const {
    return _impl->image.height();
}

// Colours come back from premultiplied storage, so they can differ slightly from what was set, and
// a clear pixel has lost its colour: 0x00FF0000 reads back as 0.
std::uint32_t BitmapData::getPixel32(int x, int y) const {
    if (!_impl->image.valid(x, y)) return 0;
    return _impl->image.pixel(x, y); // QImage::pixel gives non-premultiplied ARGB
}

void BitmapData::setPixel32(int x, int y, std::uint32_t argb) {
    if (_impl->image.valid(x, y)) _impl->image.setPixelColor(x, y, QColor::fromRgba(argb));
}

void BitmapData::fillRect(const Rect& area, std::uint32_t argb) {
    QPainter p(&_impl->image);
    // Source mode replaces the pixels where the default would blend over them; without it, filling
    // with a transparent colour would change nothing.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.fillRect(QRectF(area.x, area.y, area.width, area.height), QColor::fromRgba(argb));
}

void BitmapData::fillIndexed(const std::vector<std::int32_t>& indices,
                             const std::vector<std::uint32_t>& palette) {
    QImage& image = _impl->image;
    const int w = image.width(), h = image.height();
    // The product is taken in size_t, and the check comes before any write, so a wrong count
    // leaves the image as it was.
    if (indices.size() != static_cast<std::size_t>(w) * static_cast<std::size_t>(h))
        throw std::invalid_argument("fillIndexed needs one index a pixel");
    // The palette is premultiplied once, not at each pixel, because the loop below writes raw
    // stored values.
    std::vector<QRgb> premultiplied(palette.size());
    for (std::size_t i = 0; i < palette.size(); ++i)
        premultiplied[i] = qPremultiply(palette[i]);
    // The loop writes 32-bit premultiplied pixels straight into the rows, so the format is made
    // certain first: native() lets other code put a different one there.
    image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const auto count = static_cast<std::int32_t>(premultiplied.size());
    for (int y = 0; y < h; ++y) {
        // The non-const scanLine gives this image its own pixels if a copy still shares them, so
        // the copy keeps its picture.
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        const std::int32_t* row = indices.data() + static_cast<std::size_t>(y) * w;
        // An index of -1, or one equal to the palette's size, writes 0, which clears the pixel
        // instead of leaving what was there.
        for (int x = 0; x < w; ++x)
            line[x] = row[x] >= 0 && row[x] < count ? premultiplied[row[x]] : 0;
    }
}

// A fresh renderer remembers nothing, so its first damage() reports the whole image, and paint()
// needs that call before it. Background 0 keeps the existing pixels under the object.
void BitmapData::draw(const DisplayObject& object, const Matrix& transform) {
    Renderer renderer;
    renderer.damage(object, width(), height(), transform);
    QPainter p(&_impl->image);
    renderer.paint(p, 0);
}

std::string BitmapData::encodePng() const {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!_impl->image.save(&buffer, "PNG")) throw std::runtime_error("the image could not be encoded as PNG");
    // The length is passed because PNG data holds zero bytes, at which a plain C string would end.
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

void BitmapData::savePng(const std::string& path) const {
    // The format is named, so the file is a PNG whatever extension the path has.
    if (!_impl->image.save(QString::fromStdString(path), "PNG"))
        throw std::runtime_error("could not write " + path);
}

// Points at the QImage itself, so cast it to QImage*. It stays valid while this object lives, even
// across releasePixels(), which assigns into the same QImage.
void* BitmapData::native() {
    return &_impl->image;
}

const void* BitmapData::native() const {
    return &_impl->image;
}

std::string encodePng(const BitmapData& image) {
    return image.encodePng();
}

QImage clearImage(int width, int height) {
    const auto bytes = static_cast<std::size_t>(width) * 4 * static_cast<std::size_t>(height);
    // 256 by 256 pixels are exactly 262144 bytes and take this path; 255 by 256 do not. The sizes
    // are tested for being positive because a negative one would turn into a huge unsigned count.
    // The image owns the block and frees it when its last copy goes.
    if (width > 0 && height > 0 && bytes >= static_cast<std::size_t>(CLEAR_IMAGE_MAPPED)) {
        // Zeroed by the allocator, which writes no page it has just mapped.
        if (void* pixels = std::calloc(bytes, 1))
            return QImage(
                static_cast<uchar*>(pixels), width, height, static_cast<qsizetype>(width) * 4,
                QImage::Format_ARGB32_Premultiplied, [](void* info) { std::free(info); }, pixels);
    }
    // Reached for small images, for sizes below 1, which give a null QImage, and when calloc has
    // no memory to give.
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

namespace drawing {
// Trims clear rows from the top and bottom, then narrows the columns, and adds one pixel on each
// side, cut to `within`. A single painted pixel at (4, 5) gives the 3 by 3 square from (3, 4); one
// at (0, 0) gives 2 by 2 from the corner. The pixels must be 32 bits wide with alpha in the top
// byte.
QRect paintedRect(const QImage& image, QRect within) {
    within &= image.rect();
    if (within.isEmpty()) return {};
    const int w = within.width(), h = within.height();
    auto row = [&](int y) {
        return reinterpret_cast<const quint32*>(image.constScanLine(within.top() + y)) + within.left();
    };
    // Clear runs are passed eight pixels at a time: a layer's rows are mostly clear.
    constexpr int RUN = 8;
    auto clear = [](const quint32* r) {
        quint32 alphas = 0;
        // The eight pixels are combined with OR, so a single test of the top byte tells whether
        // any of them has alpha.
        for (int i = 0; i < RUN; ++i)
            alphas |= r[i];
        return !(alphas & 0xFF000000u);
    };
    // The first painted pixel of [from, to), or to.
    auto first = [&](const quint32* r, int from, int to) {
        // Whole runs are skipped first, then single pixels: with the first paint at column 19 of a
        // long row, it passes 8 and 16, then steps 17, 18, 19.
        while (to - from >= RUN && clear(r + from))
            from += RUN;
        while (from < to && !qAlpha(r[from]))
            ++from;
        return from;
    };
    // The last painted pixel of [from, to), or from - 1.
    auto last = [&](const quint32* r, int from, int to) {
        while (to - from >= RUN && clear(r + to - RUN))
            to -= RUN;
        while (to > from && !qAlpha(r[to - 1]))
            --to;
        return to - 1;
    };
    // A large image is mapped on its own: a row whose pages were never written is clear, and is
    // not read (each page read would be faulted in).
    const auto written = image.sizeInBytes() >= CLEAR_IMAGE_MAPPED
                             ? pagesWritten(image.constBits(), std::size_t(image.sizeInBytes()))
                             : std::vector<bool>{};
    // Pages are counted from the one holding the first pixel, which is how `written` is indexed.
    const auto base = reinterpret_cast<std::uintptr_t>(image.constBits()) / pageSize();
    auto blank = [&](int y) {
        if (written.empty()) return false;
        const auto* r = row(y);
        // A row can lie across several pages: 2000 pixels are 8000 bytes, which touch two or three
        // pages of 4096. It counts as blank only when none of them was written; otherwise its
        // pixels are read, since a written page may still be clear.
        const auto from = reinterpret_cast<std::uintptr_t>(r) / pageSize() - base;
        const auto to = reinterpret_cast<std::uintptr_t>(r + w - 1) / pageSize() - base;
        for (auto p = from; p <= to; ++p)
            if (written[p]) return false;
        return true;
    };
    auto clearRow = [&](int y) { return blank(y) || first(row(y), 0, w) == w; };
    int top = 0;
    while (top < h && clearRow(top))
        ++top;
    if (top == h) return {};
    int bottom = h - 1;
    // Needs no lower bound: row `top` is known to be painted, so the loop stops there at the
    // latest.
    while (clearRow(bottom))
        --bottom;
    // Between them a row is looked at only beyond the columns found so far, from both ends.
    int left = w, right = -1;
    for (int y = top; y <= bottom; ++y) {
        if (blank(y)) continue;
        const auto* r = row(y);
        // Each search covers only columns outside the span so far and returns the old edge when it
        // finds nothing, so the span can only widen. With columns 5 to 9 painted in one row and 3
        // to 12 in the next, left goes from 5 to 3 and right from 9 to 12.
        left = first(r, 0, left);
        right = last(r, right + 1, w);
    }
    return QRect(QPoint(left - 1, top - 1), QPoint(right + 1, bottom + 1))
        .translated(within.topLeft())
        .intersected(within);
}

QRect paintedRect(const QImage& image) {
    return paintedRect(image, image.rect());
}
} // namespace drawing

Rect paintedArea(const BitmapData& bitmap) {
    const QRect r = paintedRect(*static_cast<const QImage*>(bitmap.native()));
    return {double(r.x()), double(r.y()), double(r.width()), double(r.height())};
}

} // namespace brellum::platform
