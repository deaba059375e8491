#include "platform/render.h"

#include "platform/art.h"
#include "platform/art_library.h"
#include "platform/display_internal.h"
#include "platform/display_stage.h"
#include "platform/memory.h"
#include "platform/text_field.h"
#include "platform/text_flow.h"

#include <QBuffer>
#include <QByteArray>
#include <QCoreApplication>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QSemaphore>
#include <QSvgRenderer>
#include <QThread>
#include <QThreadPool>

#include <zlib.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <exception>
#include <functional>
#include <limits>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <regex>
#include <stdexcept>
#include <string_view>
#include <thread>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace brellum::platform {

namespace {
QTransform toQt(const Matrix& m) {
    return QTransform(m.a, m.b, m.c, m.d, m.tx, m.ty);
}

QColor rgb(std::uint32_t color, double alpha) {
    return QColor::fromRgbF(((color >> 16) & 0xFF) / 255.0f, ((color >> 8) & 0xFF) / 255.0f,
                            (color & 0xFF) / 255.0f, static_cast<float>(alpha));
}

QRect outward(const Rect& r) {
    if (r.isEmpty()) return {};
    const int l = static_cast<int>(std::floor(r.x)), t = static_cast<int>(std::floor(r.y));
    const int rr = static_cast<int>(std::ceil(r.right())), b = static_cast<int>(std::ceil(r.bottom()));
    return QRect(l, t, rr - l, b - t);
}
} // namespace

// ---------------------------------------------------------------------------------------------
// Images

struct BitmapData::Impl {
    QImage image;
};

BitmapData::BitmapData(int width, int height, std::uint32_t fill)
    : _impl(std::make_unique<Impl>()) {
    if (width < 1 || height < 1 || width > 16384 || height > 16384)
        throw std::invalid_argument("image size " + std::to_string(width) + "x" + std::to_string(height) +
                                    " is out of range");
    _impl->image = QImage(width, height, QImage::Format_ARGB32_Premultiplied);
    _impl->image.fill(QColor::fromRgba(fill));
}

BitmapData::~BitmapData() = default;

BitmapData::BitmapData(const BitmapData& other)
    : _impl(std::make_unique<Impl>(*other._impl)) {}

std::shared_ptr<BitmapData> BitmapData::decode(std::string_view bytes) {
    QImage image;
    if (!image.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size())) ||
        image.isNull())
        throw std::runtime_error("the bytes are no image");
    auto out = std::make_shared<BitmapData>(1, 1);
    out->_impl->image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return out;
}

std::shared_ptr<BitmapData> BitmapData::decodeRaster(std::string_view bytes, int maxWidth, int maxHeight) {
    QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    const QByteArray format = reader.format().toLower();
    if (format != "png" && format != "jpeg" && format != "jpg" && format != "gif") return nullptr;
    const QSize size = reader.size();
    if (!size.isValid() || size.width() < 1 || size.height() < 1 || size.width() > maxWidth ||
        size.height() > maxHeight)
        return nullptr;
    QImage image;
    if (!reader.read(&image) || image.isNull()) return nullptr;
    auto out = std::make_shared<BitmapData>(1, 1);
    out->_impl->image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return out;
}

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

std::uint32_t BitmapData::getPixel32(int x, int y) const {
    if (!_impl->image.valid(x, y)) return 0;
    return _impl->image.pixel(x, y); // QImage::pixel gives non-premultiplied ARGB
}

void BitmapData::setPixel32(int x, int y, std::uint32_t argb) {
    if (_impl->image.valid(x, y)) _impl->image.setPixelColor(x, y, QColor::fromRgba(argb));
}

void BitmapData::fillRect(const Rect& area, std::uint32_t argb) {
    QPainter p(&_impl->image);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.fillRect(QRectF(area.x, area.y, area.width, area.height), QColor::fromRgba(argb));
}

void BitmapData::fillIndexed(const std::vector<std::int32_t>& indices,
                             const std::vector<std::uint32_t>& palette) {
    QImage& image = _impl->image;
    const int w = image.width(), h = image.height();
    if (indices.size() != static_cast<std::size_t>(w) * static_cast<std::size_t>(h))
        throw std::invalid_argument("fillIndexed needs one index a pixel");
    std::vector<QRgb> premultiplied(palette.size());
    for (std::size_t i = 0; i < palette.size(); ++i)
        premultiplied[i] = qPremultiply(palette[i]);
    image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const auto count = static_cast<std::int32_t>(premultiplied.size());
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        const std::int32_t* row = indices.data() + static_cast<std::size_t>(y) * w;
        for (int x = 0; x < w; ++x)
            line[x] = row[x] >= 0 && row[x] < count ? premultiplied[row[x]] : 0;
    }
}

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
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

void BitmapData::savePng(const std::string& path) const {
    if (!_impl->image.save(QString::fromStdString(path), "PNG"))
        throw std::runtime_error("could not write " + path);
}

void* BitmapData::native() {
    return &_impl->image;
}

const void* BitmapData::native() const {
    return &_impl->image;
}

std::string encodePng(const BitmapData& image) {
    return image.encodePng();
}

// ---------------------------------------------------------------------------------------------
// SVG shapes

// Only the source stays from the parse: a parsed document costs several times its text, and most
// shapes of a loaded library are never drawn (a clip's other frames, a library loaded ahead).
namespace {
/// A shape's image, kept to be painted again at the scale its ShapeScale tells.
struct ShapeImage {
    const SvgData::Impl* owner;
    /// Only the painted pixels are kept: where the image's corner lies in the drawing, in pixels.
    QPoint offset;
    QImage image;
    std::uint64_t frame = 0;                         // the last paint of a renderer that drew it
    std::chrono::steady_clock::time_point paintedAt; // that paint's start
};

/// A scale a shape was drawn at. It outlives its image when the budget takes that: which scale a
/// shape is drawn at must not depend on which images other shapes pushed out, or a picture would
/// depend on the cache's history, and a larger budget would change what is shown.
struct ShapeScale {
    qint64 sx, sy; // the scale drawn at, in 1/256 units
    /// Drawn at the step of scales above the one asked for (see SvgData::paint), not at it.
    bool stepped;
    double scaleX, scaleY; // the scale drawn at
    std::uint64_t used = 0;
    std::optional<std::list<ShapeImage>::iterator> image;
};
} // namespace

namespace {
std::atomic<std::int64_t> parsedShapeCount = 0;

/// The shapes whose parsed documents are kept, the most recently drawn from first. Kept for every
/// shape with an image, with the vector paths their drawing caches, they held some 20 MiB in a match.
std::list<const SvgData::Impl*>& parsedShapeOrder() {
    static auto* order = new std::list<const SvgData::Impl*>; // outlives the shapes held by statics
    return *order;
}
} // namespace

namespace {
std::atomic<std::int64_t> keptSourceBytes = 0;

/// Deflates (raw, against `dictionary`) through one stream a thread: a stream's start costs some
/// 40 us, more than most shapes take to deflate, and the libraries have tens of thousands of them.
/// Empty when the text does not come out smaller.
QByteArray deflated(std::string_view text, std::string_view dictionary) {
    struct Stream {
        z_stream z{};
        Stream() {
            // A small hash table: it is cleared at every reset, and shapes are small.
            if (deflateInit2(&z, 6, Z_DEFLATED, -15, 4, Z_DEFAULT_STRATEGY) != Z_OK) throw std::bad_alloc();
        }
        ~Stream() { deflateEnd(&z); }
    };
    thread_local Stream stream;
    z_stream& z = stream.z;
    deflateReset(&z);
    if (!dictionary.empty())
        deflateSetDictionary(&z, reinterpret_cast<const Bytef*>(dictionary.data()),
                             static_cast<uInt>(dictionary.size()));
    QByteArray out(static_cast<qsizetype>(deflateBound(&z, static_cast<uLong>(text.size()))),
                   Qt::Uninitialized);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    z.avail_in = static_cast<uInt>(text.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    if (deflate(&z, Z_FINISH) != Z_STREAM_END || z.total_out >= text.size()) return {};
    out.resize(static_cast<qsizetype>(z.total_out));
    return out;
}

QByteArray inflated(std::string_view packed, qsizetype size, std::string_view dictionary) {
    struct Stream {
        z_stream z{};
        Stream() {
            if (inflateInit2(&z, -15) != Z_OK) throw std::bad_alloc();
        }
        ~Stream() { inflateEnd(&z); }
    };
    thread_local Stream stream;
    z_stream& z = stream.z;
    inflateReset(&z);
    if (!dictionary.empty())
        inflateSetDictionary(&z, reinterpret_cast<const Bytef*>(dictionary.data()),
                             static_cast<uInt>(dictionary.size()));
    QByteArray out(size, Qt::Uninitialized);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    z.avail_in = static_cast<uInt>(packed.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    if (inflate(&z, Z_FINISH) != Z_STREAM_END || z.total_out != static_cast<uLong>(size))
        throw std::runtime_error("an SVG shape's kept text is damaged");
    return out;
}
} // namespace

namespace {
/// See paintedArea; only the pixels `within` are looked at, what lies round them counted clear.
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
        for (int i = 0; i < RUN; ++i)
            alphas |= r[i];
        return !(alphas & 0xFF000000u);
    };
    // The first painted pixel of [from, to), or to.
    auto first = [&](const quint32* r, int from, int to) {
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
    const auto base = reinterpret_cast<std::uintptr_t>(image.constBits()) / pageSize();
    auto blank = [&](int y) {
        if (written.empty()) return false;
        const auto* r = row(y);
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
    while (clearRow(bottom))
        --bottom;
    // Between them a row is looked at only beyond the columns found so far, from both ends.
    int left = w, right = -1;
    for (int y = top; y <= bottom; ++y) {
        if (blank(y)) continue;
        const auto* r = row(y);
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
} // namespace

/// Where the texts of one library's shapes are kept: the first shapes' texts as they are, up to
/// BYTES, form the dictionary; every later text is deflated against the dictionary as it stands
/// then, into one buffer. The dictionary only grows, so what a text was deflated against stays its
/// start. The texts are read only once the library is read, and never change after.
struct SvgTexts::Dictionary {
    /// Each text deflated hashes the dictionary anew: twice as long, it kept the libraries' texts
    /// 5% smaller and made them a third slower to read.
    static constexpr qsizetype BYTES = 4 << 10;
    QByteArray dictionary;
    bool grows = true;
    QByteArray packed;

    ~Dictionary() { keptSourceBytes -= dictionary.size() + packed.size(); }
};

SvgTexts::SvgTexts()
    : dictionary(std::make_shared<Dictionary>()) {}

SvgTexts::~SvgTexts() {
    // Read in full: no spare room is kept for the library's life.
    dictionary->dictionary.squeeze();
    dictionary->packed.squeeze();
}

namespace {
bool paintingLayersOnThreads();
} // namespace

struct SvgData::Impl {
    /// The document's text, kept with its library's (see SvgTexts): in the dictionary as it is, or
    /// in the packed texts, deflated against the dictionary's first `against` bytes where that makes
    /// it smaller (size is then under length), or else as it is. The text of the shapes never drawn
    /// is most of what a loaded library holds.
    std::shared_ptr<const SvgTexts::Dictionary> texts;
    static constexpr std::uint32_t IN_DICTIONARY = std::numeric_limits<std::uint32_t>::max();
    std::uint32_t from = 0, size = 0, length = 0, against = IN_DICTIONARY;

    QByteArray source() const {
        const auto& d = *texts;
        if (against == IN_DICTIONARY) return QByteArray(d.dictionary.constData() + from, size);
        if (size == length) return QByteArray(d.packed.constData() + from, size);
        return inflated(std::string_view(d.packed.constData() + from, size), length,
                        std::string_view(d.dictionary.constData(), against));
    }
    void keep(std::string_view text, const std::shared_ptr<SvgTexts::Dictionary>& into) {
        auto& d = *into;
        texts = into;
        auto append = [&](QByteArray& to, std::string_view bytes) {
            if (static_cast<std::uint64_t>(to.size()) + bytes.size() >= IN_DICTIONARY)
                throw std::runtime_error("a library's SVG texts are too long");
            from = static_cast<std::uint32_t>(to.size());
            size = static_cast<std::uint32_t>(bytes.size());
            // A copy: the text given may be a view of the library's document, which goes.
            to.append(bytes.data(), static_cast<qsizetype>(bytes.size()));
            keptSourceBytes += static_cast<std::int64_t>(bytes.size());
        };
        if (d.grows &&
            d.dictionary.size() + static_cast<qsizetype>(text.size()) <= SvgTexts::Dictionary::BYTES) {
            append(d.dictionary, text);
            length = size;
            return;
        }
        against = static_cast<std::uint32_t>(d.dictionary.size());
        const QByteArray packed = deflated(text, std::string_view(d.dictionary.constData(), against));
        append(d.packed, packed.isEmpty() ? text : std::string_view(packed.constData(), packed.size()));
        length = static_cast<std::uint32_t>(text.size());
    }
    qsizetype textLength() const { return length; }
    mutable std::unique_ptr<QSvgRenderer> parsed; // made at the first paint
    mutable std::list<const Impl*>::iterator parsedAt;
    QSvgRenderer& renderer() const {
        keepParse(parsed ? nullptr : homed(std::make_unique<QSvgRenderer>(source())));
        return *parsed;
    }
    /// A parse made on the paint thread, handed to the application's thread, which keeps the
    /// shapes and lets them go.
    static std::unique_ptr<QSvgRenderer> homed(std::unique_ptr<QSvgRenderer> made) {
        if (auto* app = QCoreApplication::instance()) made->moveToThread(app->thread());
        return made;
    }
    /// Marks its parse the most recently drawn from; `made`, a parse made elsewhere, is kept if it
    /// has none.
    void keepParse(std::unique_ptr<QSvgRenderer> made) const {
        auto& order = parsedShapeOrder();
        if (parsed) return order.splice(order.begin(), order, parsedAt);
        if (!made) return;
        parsed = std::move(made);
        ++parsedShapeCount;
        parsedAt = order.insert(order.begin(), this);
        if (order.size() > PARSED_SHAPES_KEPT) order.back()->forgetParse();
    }
    void forgetParse() const {
        if (!parsed) return;
        --parsedShapeCount;
        parsedShapeOrder().erase(parsedAt);
        const std::lock_guard drawing(drawingLock); // not while a thread draws from it
        parsed.reset();
    }
    /// Held while a layer's thread draws from the parse, which no other thread may use meanwhile.
    mutable std::mutex drawingLock;
    std::unique_lock<std::mutex> drawnFrom() const {
        return paintingLayersOnThreads() ? std::unique_lock(drawingLock) : std::unique_lock<std::mutex>();
    }
    mutable QImage hitImage;
    mutable double hitScale = 1;
    /// The scales this shape was last drawn at, at most IMAGES_PER_SHAPE, each with its entry in
    /// the shared list of shape images while the budget keeps it.
    mutable std::vector<ShapeScale> scales;
    bool keepsImages() const {
        return std::any_of(scales.begin(), scales.end(),
                           [](const ShapeScale& s) { return s.image.has_value(); });
    }
    ~Impl();
};

namespace {

/// Where a thread painting a layer puts the shape images it lets go (see Shared).
thread_local std::vector<QImage>* layersLetGo = nullptr;

/// The images of every shape, most recently painted first, held within one budget for the whole
/// process. A zoom paints a shape at a new scale each frame: with no bound beyond a few images a
/// shape, the shapes of a cut scene kept hundreds of megabytes.
///
/// An image painted in the current frame is never pushed out for another: when a frame needs more
/// than the budget, least-recently-used would drop the very images the frame goes on to paint, and
/// each such frame made all of them again. What does not fit is drawn and let go, so that a scene
/// which overflows makes again only its overflow each frame. Since an image let go is made again at
/// the scale its shape recorded, which images stay changes no picture.
struct ShapeImages {
    static constexpr std::size_t IMAGES_PER_SHAPE = 4, SCALES_PER_SHAPE = 16;
    std::list<ShapeImage> list;
    qint64 bytes = 0;
    std::uint64_t clock = 0;
    std::uint64_t frame = 1;                       // counts the outermost paints of renderers
    std::chrono::steady_clock::time_point frameAt; // when the current one began
    double deviceScale = 1;
    /// Images made since the process began, for tests.
    std::int64_t made = 0;

    qint64 budget() const {
        return static_cast<qint64>(static_cast<double>(SHAPE_IMAGES_BUDGET) * std::max(1.0, deviceScale));
    }

    /// Lets the image go; its shape keeps the scale it was drawn at.
    void erase(std::list<ShapeImage>::iterator it) {
        bytes -= it->image.sizeInBytes();
        // Let go by the thread once it holds nothing shared: freeing a large image stops every thread.
        if (layersLetGo) layersLetGo->push_back(std::move(it->image));
        const auto* owner = it->owner;
        for (auto& s : owner->scales)
            if (s.image == it) s.image.reset();
        // A shape none of whose images is kept is not being drawn: its parsed document goes too.
        if (!owner->keepsImages()) owner->forgetParse();
        list.erase(it);
    }
    /// Its shape is about to draw a new image: its parsed document stays.
    void forget(std::vector<ShapeScale>& scales, std::vector<ShapeScale>::iterator s) {
        if (s->image) {
            bytes -= (*s->image)->image.sizeInBytes();
            list.erase(*s->image);
        }
        scales.erase(s);
    }
    /// A new scale of a shape, whose image add gives it. Beyond IMAGES_PER_SHAPE images, the one
    /// its shape used least long ago goes, and its record stays (up to SCALES_PER_SHAPE records): a
    /// draw within 1/256 of that scale is made at the scale it had, as if its image had stayed.
    ShapeScale& record(const SvgData::Impl& owner, ShapeScale scale) {
        auto& mine = owner.scales;
        const auto leastUsed = [&](bool withImage) {
            auto found = mine.end();
            for (auto it = mine.begin(); it != mine.end(); ++it)
                if ((!withImage || it->image) && (found == mine.end() || it->used < found->used)) found = it;
            return found;
        };
        const auto images = std::count_if(mine.begin(), mine.end(), [](const auto& s) { return s.image; });
        if (static_cast<std::size_t>(images) >= IMAGES_PER_SHAPE) {
            const auto oldest = leastUsed(true);
            bytes -= (*oldest->image)->image.sizeInBytes();
            list.erase(*oldest->image);
            oldest->image.reset();
        }
        if (mine.size() >= SCALES_PER_SHAPE) forget(mine, leastUsed(false));
        mine.push_back(scale);
        return mine.back();
    }
    /// Keeps a new image if it fits once the images of earlier frames have made room; alone, it is
    /// kept however large.
    void add(ShapeScale& scale, ShapeImage image) {
        ++made;
        scale.used = ++clock;
        const qint64 size = image.image.sizeInBytes();
        // This frame's images stand at the front: touch and add move them there.
        while (bytes + size > budget() && !list.empty() && list.back().frame != frame)
            erase(std::prev(list.end()));
        if (bytes + size > budget() && !list.empty()) return;
        bytes += size;
        image.frame = frame;
        image.paintedAt = frameAt;
        list.push_front(std::move(image));
        scale.image = list.begin();
    }
    /// A new outermost paint. Images no paint has used for SHAPE_IMAGES_IDLE and
    /// SHAPE_IMAGES_IDLE_PAINTS go: a screen or a scene that has ended otherwise kept its images
    /// until others filled the budget.
    void nextFrame() {
        ++frame;
        frameAt = std::chrono::steady_clock::now();
        while (!list.empty() && frame - list.back().frame > SHAPE_IMAGES_IDLE_PAINTS &&
               frameAt - list.back().paintedAt > SHAPE_IMAGES_IDLE)
            erase(std::prev(list.end()));
    }
    void touch(ShapeScale& scale) {
        scale.used = ++clock;
        keep(scale);
    }
    /// Keeps the image through this frame, as a draw would, leaving which of its shape's scales
    /// was drawn last as it was.
    void keep(ShapeScale& scale) {
        (*scale.image)->frame = frame;
        (*scale.image)->paintedAt = frameAt;
        list.splice(list.begin(), list, *scale.image);
    }
};

ShapeImages& shapeImages() {
    // Never destroyed: shapes of libraries held by statics go after it, at the program's exit.
    static auto* images = new ShapeImages;
    return *images;
}

} // namespace

std::int64_t shapeImageBytes() {
    return shapeImages().bytes;
}

std::int64_t shapeImagesMade() {
    return shapeImages().made;
}

std::int64_t shapeImagesBudget() {
    return shapeImages().budget();
}

std::int64_t parsedShapes() {
    return parsedShapeCount;
}

std::int64_t shapeSourceBytes() {
    return keptSourceBytes;
}

SvgData::Impl::~Impl() {
    // Only a shape that was painted has images, and painting happens on the loop's thread or, while
    // it waits, on the paint thread.
    for (auto& s : scales)
        if (s.image) shapeImages().erase(*s.image);
    forgetParse();
}

SvgData::~SvgData() = default;

std::shared_ptr<const SvgData> SvgData::parse(std::string_view svg) {
    // Its texts of its own, deflated alone: the text goes with the shape.
    SvgTexts alone;
    alone.dictionary->grows = false;
    return parseSvg(svg, alone);
}

std::shared_ptr<const SvgData> parseSvg(std::string_view svg, SvgTexts& texts) {
    auto data = std::make_shared<SvgData>();
    data->impl = std::make_unique<SvgData::Impl>();
    SvgData::Impl& impl = *data->impl;
    const auto source = QByteArray::fromRawData(svg.data(), static_cast<qsizetype>(svg.size()));
    if (source.contains("<script") || source.contains("<image") || source.contains("<text"))
        throw std::runtime_error("SVG shapes hold no scripts, images or text");
    // Checked in full now, so that a bad document fails its library's load, not a later paint.
    const QSvgRenderer check(source);
    if (!check.isValid()) throw std::runtime_error("not a valid SVG document");
    const QRectF box = check.viewBoxF();
    if (!source.contains("viewBox") || box.width() <= 0 || box.height() <= 0)
        throw std::runtime_error("an SVG shape needs a viewBox");
    data->viewBox = {box.x(), box.y(), box.width(), box.height()};
    impl.keep(svg, texts.dictionary);
    return data;
}

namespace {
/// The document with every opacity forced to 1, for hit tests.
QByteArray opaqueSource(const QByteArray& source) {
    static const std::regex opacity(
        R"(((?:fill-|stroke-)?opacity)(\s*=\s*)(["'])[^"']*["']|((?:fill-|stroke-)?opacity)(\s*:\s*)[^;"']+)");
    const std::string forced = std::regex_replace(source.toStdString(), opacity,
                                                  "$1$2$3$4$5"
                                                  "1$3");
    return QByteArray(forced.data(), static_cast<qsizetype>(forced.size()));
}
} // namespace

bool SvgData::hit(Point p) const {
    if (!viewBox.contains(p)) return false;
    if (impl->hitImage.isNull()) {
        // About 256 pixels across is fine enough for a pointer.
        impl->hitScale = std::clamp(256.0 / std::max(viewBox.width, viewBox.height), 0.05, 4.0);
        const int w = std::max(1, static_cast<int>(std::ceil(viewBox.width * impl->hitScale)));
        const int h = std::max(1, static_cast<int>(std::ceil(viewBox.height * impl->hitScale)));
        impl->hitImage = QImage(w, h, QImage::Format_ARGB32_Premultiplied);
        impl->hitImage.fill(Qt::transparent);
        QSvgRenderer opaque(opaqueSource(impl->source()));
        QPainter painter(&impl->hitImage);
        opaque.render(&painter,
                      QRectF(0, 0, viewBox.width * impl->hitScale, viewBox.height * impl->hitScale));
    }
    const int px = static_cast<int>((p.x - viewBox.x) * impl->hitScale);
    const int py = static_cast<int>((p.y - viewBox.y) * impl->hitScale);
    return impl->hitImage.valid(px, py) && qAlpha(impl->hitImage.pixel(px, py)) > 0;
}

namespace {
/// Captures under way: a shape drawn into a capture keeps no image of its own, since the capture
/// is the image its caller keeps.
int capturing = 0;

/// What paints share (the shape images and their records, the documents' parses, the zoom records)
/// is touched under this while layers are painted on several threads (see Renderer::Impl's
/// paintLayersAhead), and freely otherwise.
std::recursive_mutex sharedState;
bool layersOnThreads = false; // set and cleared by the paint while no layer is painted
bool shapesOnThreads = false; // shape images are made on threads while the paint goes on
bool layersAheadOn = true;
bool paintingLayersOnThreads() {
    return layersOnThreads;
}
/// Holds what paints share, while layers are painted on threads; the shape images let go meanwhile
/// are freed once it is released, since freeing a large image stops every thread of the process.
struct Shared {
    std::unique_lock<std::recursive_mutex> hold{sharedState, std::defer_lock};
    std::vector<QImage> letGo;

    Shared() { again(); }
    ~Shared() { release(); }
    Shared(const Shared&) = delete;
    Shared& operator=(const Shared&) = delete;
    void release() {
        if (hold.owns_lock()) {
            layersLetGo = nullptr;
            hold.unlock();
        }
        letGo.clear();
    }
    void again() {
        if (layersOnThreads && !hold.owns_lock()) {
            hold.lock();
            layersLetGo = &letGo;
        }
    }
};

/// The part of the painter's device that will be seen, where a layer is painted for one showing
/// only: a draw wholly outside it would colour pixels no one looks at. Unbounded elsewhere.
constexpr QRect EVERYWHERE(-(1 << 28), -(1 << 28), 1 << 29, 1 << 29);
thread_local QRect shown = EVERYWHERE; // each thread's own: layers are painted on several

/// A layer painted for one showing is cleared only as far as its draws reach: its shapes' view
/// boxes cover some ten times the pixels they paint. What was cleared is one rectangle, the bounds
/// of every draw so far within the part seen; the rest holds what the image held before.
struct Clearing {
    uchar* bits;
    qsizetype bytesPerLine;
    QRect cleared;

    void clear(const QRect& r) {
        if (r.isEmpty()) return;
        for (int y = r.top(); y <= r.bottom(); ++y)
            std::memset(bits + y * bytesPerLine + static_cast<qsizetype>(r.left()) * 4, 0,
                        static_cast<std::size_t>(r.width()) * 4);
    }
    /// Clears what of `r` lies outside what is cleared already.
    void reach(const QRect& r) {
        if (r.isEmpty() || cleared.contains(r)) return;
        const QRect was = cleared;
        cleared |= r;
        if (was.isEmpty()) return clear(cleared);
        clear({cleared.left(), cleared.top(), cleared.width(), was.top() - cleared.top()});
        clear(QRect(QPoint(cleared.left(), was.bottom() + 1), cleared.bottomRight()));
        clear(QRect(QPoint(cleared.left(), was.top()), QPoint(was.left() - 1, was.bottom())));
        clear(QRect(QPoint(was.right() + 1, was.top()), QPoint(cleared.right(), was.bottom())));
    }
};
thread_local Clearing* clearing = nullptr;

/// Sets what is seen of the device painted on, and how it is cleared, until it goes.
struct Showing {
    QRect outer;
    Clearing* outerClearing;
    explicit Showing(const QRect& part, Clearing* clears = nullptr)
        : outer(std::exchange(shown, part))
        , outerClearing(std::exchange(clearing, clears)) {}
    ~Showing() {
        shown = outer;
        clearing = outerClearing;
    }
    Showing(const Showing&) = delete;
    Showing& operator=(const Showing&) = delete;
};

/// Clears, in a layer cleared as drawn, the pixels a draw over `rect` of the painter's user space
/// may colour (smooth scaling and antialiasing reach a pixel beyond the edge).
void prepare(const QPainter& painter, const QRectF& rect) {
    if (!clearing) return;
    const QRectF r = painter.worldTransform().mapRect(rect);
    const int l = static_cast<int>(std::floor(r.left())), t = static_cast<int>(std::floor(r.top()));
    const int rr = static_cast<int>(std::ceil(r.right())), b = static_cast<int>(std::ceil(r.bottom()));
    clearing->reach(QRect(l - 2, t - 2, rr - l + 4, b - t + 4) & shown);
}

/// Whether a draw over `rect` of the painter's user space may colour a pixel that is seen.
bool seen(const QPainter& painter, const QRectF& rect) {
    if (shown == EVERYWHERE) return true;
    // Smooth scaling reaches a pixel beyond the picture's edge.
    return painter.worldTransform().mapRect(rect).adjusted(-2, -2, 2, 2).intersects(QRectF(shown));
}
} // namespace

QImage clearImage(int width, int height) {
    const auto bytes = static_cast<std::size_t>(width) * 4 * static_cast<std::size_t>(height);
    if (width > 0 && height > 0 && bytes >= static_cast<std::size_t>(CLEAR_IMAGE_MAPPED)) {
        // Zeroed by the allocator, which writes no page it has just mapped.
        if (void* pixels = std::calloc(bytes, 1))
            return QImage(
                static_cast<uchar*>(pixels), width, height, static_cast<qsizetype>(width) * 4,
                QImage::Format_ARGB32_Premultiplied, [](void* info) { std::free(info); }, pixels);
    }
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

namespace {
/// The image of `svg` at a scale, drawn by `renderer` (its document): only its painted part is kept.
ShapeImage shapeImage(const SvgData& svg, QSvgRenderer& renderer, double scaleX, double scaleY) {
    const double iw = svg.viewBox.width * scaleX, ih = svg.viewBox.height * scaleY;
    QImage image = clearImage(std::max(1, static_cast<int>(std::ceil(iw))),
                              std::max(1, static_cast<int>(std::ceil(ih))));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    renderer.render(&p, QRectF(0, 0, iw, ih));
    p.end();
    // Most shapes paint a small part of their view box (an effect's frames, a part's piece).
    QRect painted = paintedRect(image);
    if (painted.isEmpty()) painted = {0, 0, 1, 1};
    if (painted.width() * qint64(painted.height()) * 4 < image.width() * qint64(image.height()) * 3)
        image = image.copy(painted);
    else
        painted = image.rect();
    return ShapeImage{svg.impl.get(), painted.topLeft(), std::move(image)};
}

/// Shape images made on several threads while a paint goes on, for the shapes it is about to draw at
/// a scale they have no image of (a zoom's frame makes up to two hundred). Each is the image the
/// paint would draw itself, of the same document at the same scale: a paint that meets its shape at
/// that scale takes it, once made, and the paint's end lets go of those it did not meet. A shape's
/// images are made on one thread, from a parse of its own, in the order the paint meets them; a
/// paint that meets one no thread has begun makes that shape's images itself.
struct MadeAhead {
    struct Key {
        const SvgData* svg;
        double scaleX, scaleY;
        bool operator==(const Key&) const = default;
    };
    struct Made {
        Key key;
        std::size_t group = 0;
        std::optional<ShapeImage> image;
    };
    /// One shape's images, `made[first, end)`.
    struct Group {
        enum State : int { WAITING, TAKEN, DONE };
        std::size_t first = 0, end = 0;
        std::atomic<int> state = WAITING;
        /// The document parsed to make them, for the shape to keep as the paint would have.
        std::unique_ptr<QSvgRenderer> parsed;
    };
    std::vector<Made> made;
    std::deque<Group> groups;
    std::atomic<std::size_t> next = 0;
    std::atomic<bool> stopping = false;
    QSemaphore finished;
    int helpers = 0;
    bool on = true;
    std::int64_t taken = 0;
};

MadeAhead& madeAhead() {
    static MadeAhead ahead;
    return ahead;
}

/// Makes the group's images where no other thread has begun them: false where one has.
bool makeIfWaiting(MadeAhead& ahead, MadeAhead::Group& g) {
    int waiting = MadeAhead::Group::WAITING;
    if (!g.state.compare_exchange_strong(waiting, MadeAhead::Group::TAKEN)) return false;
    const SvgData& svg = *ahead.made[g.first].key.svg;
    try {
        auto parse = std::make_unique<QSvgRenderer>(svg.impl->source());
        if (parse->isValid()) {
            for (auto i = g.first; i < g.end; ++i)
                ahead.made[i].image =
                    shapeImage(svg, *parse, ahead.made[i].key.scaleX, ahead.made[i].key.scaleY);
            g.parsed = SvgData::Impl::homed(std::move(parse));
        }
    } catch (const std::exception&) {
        // Left for the paint, which reads the document again and reports what is wrong.
    }
    g.state = MadeAhead::Group::DONE;
    g.state.notify_all();
    return true;
}

/// `keepParse`: whether its shape keeps the document parsed to make it, as a paint drawing it would.
/// Waits for the image where a thread is making it, holding nothing shared meanwhile.
std::optional<ShapeImage> takeMadeAhead(const SvgData& svg, double scaleX, double scaleY, bool keepParse,
                                        Shared& shared) {
    auto& ahead = madeAhead();
    const MadeAhead::Key key{&svg, scaleX, scaleY};
    const auto at =
        std::find_if(ahead.made.begin(), ahead.made.end(), [&](const auto& m) { return m.key == key; });
    if (at == ahead.made.end()) return std::nullopt;
    auto& group = ahead.groups[at->group];
    if (group.state != MadeAhead::Group::DONE) {
        shared.release();
        if (!makeIfWaiting(ahead, group))
            for (int state; (state = group.state) != MadeAhead::Group::DONE;)
                group.state.wait(state);
        shared.again();
    }
    if (!at->image) return std::nullopt;
    ++ahead.taken;
    // Kept or not, a shape's own parse is marked the most recently drawn from.
    svg.impl->keepParse(keepParse ? std::move(group.parsed) : nullptr);
    // Shared, not taken: a shape drawing it again in this paint finds it here where the budget
    // kept no image (they all stand until the paint's end anyway).
    return at->image;
}

/// Waits for the threads making images ahead, and lets go of what they made.
void endShapesAhead() {
    auto& ahead = madeAhead();
    ahead.stopping = true;
    ahead.finished.acquire(std::exchange(ahead.helpers, 0));
    ahead.stopping = false;
    ahead.next = 0;
    ahead.made.clear();
    ahead.groups.clear();
    shapesOnThreads = false;
}
} // namespace

void makeShapeImagesAhead(bool on) {
    madeAhead().on = on;
}

void paintLayersAhead(bool on) {
    layersAheadOn = on;
}

std::int64_t shapeImagesMadeAhead() {
    return madeAhead().taken;
}

namespace {
/// The scale a shape is drawn at under a transform of scale (sx, sy).
std::pair<double, double> drawnScale(double sx, double sy, bool zooming) {
    // A shape in a zoom is drawn at steps of scale, 1/16 of an octave apart and rounded up, so that
    // a tween does not make an image a frame; a still one at its very scale. Only the shape's own
    // motion decides, never where else this document was drawn before: a picture would depend on
    // what was shown earlier.
    auto step = [](double s) { return std::exp2(std::ceil(std::log2(s) * 16 - 1e-9) / 16); };
    return {zooming ? step(sx) : sx, zooming ? step(sy) : sy};
}

std::vector<ShapeScale>::iterator foundScale(std::vector<ShapeScale>& scales, qint64 qx, qint64 qy,
                                             bool zooming) {
    return std::find_if(scales.begin(), scales.end(),
                        [&](const auto& s) { return s.stepped == zooming && s.sx == qx && s.sy == qy; });
}

/// Whether a shape drawn at a new scale keeps an image of it, or is drawn from its document.
bool keepsImageAt(const SvgData& svg, double dx, double dy) {
    const double w = svg.viewBox.width * dx, h = svg.viewBox.height * dy;
    // A short document over a large area (a panel's frame, a ray) draws in about the time its image
    // would take to copy: its image would only take room, and a cut scene's few such shapes, some
    // 25 MB of images, pushed every other image out of the budget at each frame.
    const bool plain = svg.impl->textLength() < PLAIN_SHAPE_TEXT && w * h > PLAIN_SHAPE_PIXELS;
    // Nor does one too big to keep, or one drawn into a capture, which is the image its caller keeps.
    return !plain && w <= 4096 && h <= 4096 && w * h <= 4096.0 * 1024 && !capturing;
}

/// The scale a new image of `svg` drawn under (sx, sy) would be made at, if it needs one.
std::optional<std::pair<double, double>> newImageScale(const SvgData& svg, double sx, double sy,
                                                       bool zooming) {
    if (sx <= 0 || sy <= 0) return std::nullopt;
    const auto [dx, dy] = drawnScale(sx, sy, zooming);
    auto& mine = svg.impl->scales;
    const auto found = foundScale(mine, std::llround(dx * 256), std::llround(dy * 256), zooming);
    if (found == mine.end()) {
        if (!keepsImageAt(svg, dx, dy)) return std::nullopt;
        return std::pair{dx, dy};
    }
    if (found->image) return std::nullopt;
    return std::pair{found->scaleX, found->scaleY}; // let go by the budget: made at its first scale
}

/// Keeps the image `svg` has for a draw under (sx, sy), if any, through the paint about to start:
/// the images a frame makes push out those of earlier frames, and so those it would draw later.
/// A fight's zoom at 1920 by 1080 made 94 of its 137 images again in its own paint.
void keepForThisPaint(const SvgData& svg, double sx, double sy, bool zooming) {
    if (sx <= 0 || sy <= 0) return;
    const auto [dx, dy] = drawnScale(sx, sy, zooming);
    auto& mine = svg.impl->scales;
    const auto found = foundScale(mine, std::llround(dx * 256), std::llround(dy * 256), zooming);
    if (found != mine.end() && found->image) shapeImages().keep(*found);
}
} // namespace

namespace {
/// Draws `svg` at the scale of the painter's transform; `zooming`: the shape showing it is in a zoom.
void drawShape(const SvgData& svg, QPainter& painter, bool zooming) {
    const auto& viewBox = svg.viewBox;
    const auto& impl = svg.impl;
    const QTransform t = painter.worldTransform();
    const double sx = std::hypot(t.m11(), t.m12()), sy = std::hypot(t.m21(), t.m22());
    const QRectF target(viewBox.x, viewBox.y, viewBox.width, viewBox.height);
    if (sx <= 0 || sy <= 0) return;
    Shared shared;
    // Kept as images at the scale they are drawn, so they stay sharp when the window is large.
    auto& images = shapeImages();
    auto& mine = impl->scales;
    const auto [dx, dy] = drawnScale(sx, sy, zooming);
    const qint64 qx = std::llround(dx * 256), qy = std::llround(dy * 256);
    const auto found = foundScale(mine, qx, qy, zooming);
    if (found == mine.end() && !keepsImageAt(svg, dx, dy)) {
        // Too big to keep, or drawn into a capture that is the image its caller keeps.
        QSvgRenderer& parse = impl->renderer();
        // Drawn from with nothing else shared held, by one thread at a time.
        const std::unique_lock drawing = impl->drawnFrom();
        shared.release();
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        prepare(painter, target);
        parse.render(&painter, target);
        painter.restore();
        return;
    }
    const bool firstImage = found == mine.end() && mine.empty();
    ShapeScale& kept = found != mine.end() ? *found : images.record(*impl, {qx, qy, zooming, dx, dy});
    // Read now: where layers are painted on threads, another may move the records once let go.
    const double keptX = kept.scaleX, keptY = kept.scaleY;
    std::optional<ShapeImage> made;
    if (!kept.image) {
        // New, or let go by the budget: drawn at the scale it was first drawn at.
        // Most still shapes need their document for their first image only: kept, with the paths
        // Qt converts as it draws them, the documents of shapes drawn once held some 7 MiB at a
        // match's peak. One drawn again (at another scale, or once its image went) keeps it.
        const bool once = firstImage && !zooming && !impl->parsed;
        made = takeMadeAhead(svg, keptX, keptY, !once, shared);
        if (!made && once) {
            // From a parse of its own, with nothing shared held.
            shared.release();
            QSvgRenderer parse(impl->source());
            made = shapeImage(svg, parse, keptX, keptY);
            shared.again();
        } else if (!made) {
            // Made with nothing else shared held, its parse by one thread at a time.
            QSvgRenderer& parse = impl->renderer();
            std::unique_lock drawing = impl->drawnFrom();
            shared.release();
            made = shapeImage(svg, parse, keptX, keptY);
            if (drawing) drawing.unlock();
            shared.again();
        }
    } else {
        images.touch(kept);
    }
    // Drawn from copies, with nothing shared held: another thread may let the image go meanwhile.
    const ShapeImage& it = made ? *made : **kept.image;
    const QImage image = it.image;
    const QPoint offset = it.offset;
    shared.release();
    painter.save();
    painter.translate(viewBox.x, viewBox.y);
    painter.scale(1 / keptX, 1 / keptY);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Its scale is recorded and its image made all the same: what it shows later does not depend
    // on where it stood before.
    if (seen(painter, QRectF(offset, image.size()))) {
        prepare(painter, QRectF(offset, image.size()));
        painter.drawImage(QPointF(offset), image);
    }
    painter.restore();
    // Only once drawn: making room may take this shape's other images and its parsed document.
    if (!made) return;
    shared.again();
    // Found again: another thread may have recorded scales meanwhile, or given this one its image.
    if (const auto record = foundScale(mine, qx, qy, zooming); record != mine.end() && !record->image)
        images.add(*record, std::move(*made));
}

/// A shape's scale on its stage at its last paint, in 1/256 units, and that stage's frame then.
struct Painted {
    /// An entry whose shape went is known by this: a new shape at its address has no such past.
    std::weak_ptr<const DisplayObject> shape;
    qint64 sx = 0, sy = 0;
    const Stage* stage = nullptr;
    std::uint64_t frame = 0;
};

struct PaintedShapes {
    std::unordered_map<const Shape*, Painted> byShape;
    std::size_t pruneAt = 1024; // the entries of shapes gone go once there are this many
};

PaintedShapes& paintedShapes() {
    static auto* painted = new PaintedShapes; // never destroyed: shapes held by statics paint late
    return *painted;
}

/// The shape's scale on its stage now.
Painted paintedNow(const Shape& shape) {
    // Measured on the stage, not on the device: the same picture at twice the size is no zoom.
    const Matrix m = shape.concatenatedMatrix();
    const Stage* stage = shape.stage();
    return {shape.weak_from_this(), std::llround(std::hypot(m.a, m.b) * 256),
            std::llround(std::hypot(m.c, m.d) * 256), stage, stage ? stage->frameCount() : 0};
}

bool zooms(const Shape& shape, const Painted& last, const Painted& now) {
    // A shape shown again after frames without a paint was still in the frame before. The art steps
    // 25 times a second: on the playback's stage, at 50, a scene's zoom changes every other frame
    // (judged still each time, its shapes made an image at each of its steps).
    const std::uint64_t step =
        now.stage ? std::max<std::uint64_t>(1, std::llround(now.stage->frameRate() / 25)) : 1;
    return last.shape.lock().get() == &shape && last.stage == now.stage && last.frame + step >= now.frame &&
           (last.sx != now.sx || last.sy != now.sy);
}

/// Whether the shape's scale on its stage changed since the stage's frame before this one: a shape
/// in a zoom. Records the scale of this paint.
bool zooming(const Shape& shape) {
    const Shared shared;
    auto& all = paintedShapes();
    if (all.byShape.size() >= all.pruneAt) {
        std::erase_if(all.byShape, [](const auto& entry) { return entry.second.shape.expired(); });
        all.pruneAt = std::max<std::size_t>(1024, all.byShape.size() * 2);
    }
    Painted now = paintedNow(shape);
    Painted& last = all.byShape[&shape];
    const bool zoom = zooms(shape, last, now);
    last = std::move(now);
    return zoom;
}

/// What zooming will say at the shape's next paint, recording nothing.
bool willZoom(const Shape& shape) {
    const auto& all = paintedShapes().byShape;
    const auto last = all.find(&shape);
    return last != all.end() && zooms(shape, last->second, paintedNow(shape));
}
} // namespace

void SvgData::paint(QPainter& painter) const {
    drawShape(*this, painter, false);
}

// ---------------------------------------------------------------------------------------------
// Content of the built-in objects

void Graphics::paint(QPainter& painter) const {
    painter.setRenderHint(QPainter::Antialiasing);
    for (const Item& item : _items) {
        const Style& s = item.style;
        if (s.fill && (item.closed || item.kind != Item::Kind::PATH) && s.fillAlpha > 0)
            painter.setBrush(rgb(*s.fill, s.fillAlpha));
        else
            painter.setBrush(Qt::NoBrush);
        if (s.lineWidth >= 0 && s.lineAlpha > 0) {
            QPen pen(rgb(s.lineColor, s.lineAlpha), s.lineWidth);
            pen.setCosmetic(s.lineWidth == 0);
            pen.setJoinStyle(Qt::RoundJoin);
            pen.setCapStyle(Qt::RoundCap);
            painter.setPen(pen);
        } else {
            painter.setPen(Qt::NoPen);
        }
        if (painter.brush().style() == Qt::NoBrush && painter.pen().style() == Qt::NoPen) continue;
        const QRectF box(item.box.x, item.box.y, item.box.width, item.box.height);
        switch (item.kind) {
        case Item::Kind::RECT:
            painter.drawRect(box);
            break;
        case Item::Kind::ROUND_RECT:
            painter.drawRoundedRect(box, item.corner / 2, item.corner / 2);
            break;
        case Item::Kind::ELLIPSE:
            painter.drawEllipse(box);
            break;
        case Item::Kind::PATH: {
            QPolygonF poly;
            for (auto& p : item.points)
                poly << QPointF(p.x, p.y);
            if (item.closed)
                painter.drawPolygon(poly);
            else
                painter.drawPolyline(poly);
            break;
        }
        }
    }
}

void Sprite::paintContent(QPainter& painter) const {
    graphics.paint(painter);
}

void Shape::paintContent(QPainter& painter) const {
    if (_svg) drawShape(*_svg, painter, zooming(*this));
    graphics.paint(painter);
}

Rect Bitmap::contentBounds() const {
    if (!bitmapData) return {};
    return {0, 0, double(bitmapData->width()), double(bitmapData->height())};
}

void Bitmap::paintContent(QPainter& painter) const {
    if (!bitmapData || !seen(painter, QRectF(0, 0, bitmapData->width(), bitmapData->height()))) return;
    prepare(painter, QRectF(0, 0, bitmapData->width(), bitmapData->height()));
    painter.setRenderHint(QPainter::SmoothPixmapTransform, smoothing);
    // Edge antialiasing makes a rotated image a path fill, ten times slower; the pixels are
    // already smooth, and images drawn rotated keep a transparent border.
    const bool antialiased = painter.testRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.drawImage(QPointF(0, 0), *static_cast<const QImage*>(bitmapData->native()));
    painter.setRenderHint(QPainter::Antialiasing, antialiased);
}

// ---------------------------------------------------------------------------------------------
// Signatures: what a subtree would paint, in one number

namespace {
struct Hasher {
    std::uint64_t h = 1469598103934665603ull;
    void add(std::uint64_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); }
    void add(double v) { add(std::bit_cast<std::uint64_t>(v)); }
    void add(const void* p) { add(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(p))); }
    void add(const Matrix& m) {
        for (double v : {m.a, m.b, m.c, m.d, m.tx, m.ty})
            add(v);
    }
    void add(const ColorTransform& c) {
        for (double v : {c.redMultiplier, c.greenMultiplier, c.blueMultiplier, c.alphaMultiplier, c.redOffset,
                         c.greenOffset, c.blueOffset, c.alphaOffset})
            add(v);
    }
    void add(const Filter& f) {
        if (auto* g = std::get_if<GlowFilter>(&f)) {
            add(std::uint64_t{1});
            add(std::uint64_t{g->color});
            for (double v : {g->alpha, g->blurX, g->blurY, g->strength})
                add(v);
            add(std::uint64_t{g->inner * 2u + g->knockout});
        } else {
            add(std::uint64_t{2});
            for (double v : std::get<ColorMatrixFilter>(f).matrix)
                add(v);
        }
    }
};

/// The content of one object, without its children.
void addContent(Hasher& h, const DisplayObject& o) {
    h.add(&o);
    h.add(o.contentVersion());
    switch (o.kind()) {
    case DisplayObject::Kind::SPRITE:
        h.add(static_cast<const Sprite&>(o).graphics.version());
        break;
    case DisplayObject::Kind::SHAPE: {
        const auto& s = static_cast<const Shape&>(o);
        h.add(s.graphics.version());
        h.add(s.svg().get());
        break;
    }
    case DisplayObject::Kind::BITMAP: {
        const auto& b = static_cast<const Bitmap&>(o);
        h.add(b.bitmapData.get());
        h.add(std::uint64_t{b.smoothing});
        break;
    }
    default:
        break;
    }
}

/// The children of a container that mask a sibling, and so are not drawn as its children. Few
/// containers have any: those without cost no allocation.
struct SiblingMasks {
    std::vector<const DisplayObject*> masks;
    explicit SiblingMasks(const DisplayObjectContainer& c) {
        for (auto& child : c.children())
            if (child->mask) masks.push_back(child->mask.get());
    }
    bool count(const DisplayObject* o) const {
        return !masks.empty() && std::find(masks.begin(), masks.end(), o) != masks.end();
    }
};

SiblingMasks siblingMasks(const DisplayObjectContainer& c) {
    return SiblingMasks(c);
}

/// Without `ownColours`, the object's own colour transform is left out: what it tints.
std::uint64_t subtreeSignature(const DisplayObject& o, bool ownColours = true) {
    Hasher h;
    addContent(h, o);
    h.add(o.alpha);
    h.add(std::uint64_t{o.visible});
    if (ownColours) h.add(o.colorTransform);
    for (auto& f : o.filters)
        h.add(f);
    h.add(static_cast<std::uint64_t>(*o.blendMode));
    if (o.mask) {
        h.add(o.mask->concatenatedMatrix());
        h.add(subtreeSignature(*o.mask));
    }
    if (auto* c = o.asContainer()) {
        const auto masks = siblingMasks(*c);
        for (auto& child : c->children()) {
            if (masks.count(child.get())) continue;
            h.add(child->matrix());
            h.add(subtreeSignature(*child));
        }
    }
    return h.h;
}

bool onlyAlpha(const ColorTransform& c) {
    ColorTransform plain = c;
    plain.alphaMultiplier = 1;
    return plain.isIdentity();
}

/// Whether the object is painted as its own image (filters, colours, blending, masks, caching).
/// A layer only for its colours: what it tints can be kept, and tinted again.
bool tintOnly(const DisplayObject& o) {
    return o.filters->empty() && !onlyAlpha(o.colorTransform) && o.blendMode == BlendMode::NORMAL &&
           !o.mask && !o.cacheAsBitmap;
}

bool needsLayer(const DisplayObject& o) {
    return !o.filters->empty() || !onlyAlpha(o.colorTransform) || o.blendMode != BlendMode::NORMAL ||
           o.mask || o.cacheAsBitmap;
}

/// The picture a keyed object shows under the linear part of `world`: its key, its own content and
/// what places its direct children. None for an object painted as a layer or without a key.
std::optional<std::uint64_t> pictureOf(const DisplayObject& o, const Matrix& world) {
    if (needsLayer(o)) return std::nullopt;
    const auto key = o.pictureKey();
    if (!key) return std::nullopt;
    Hasher h;
    h.add(*key);
    for (double v : {world.a, world.b, world.c, world.d})
        h.add(v);
    addContent(h, o);
    if (auto* c = o.asContainer())
        for (auto& child : c->children()) {
            h.add(child.get());
            h.add(child->matrix());
            h.add(child->alpha);
            h.add(std::uint64_t{child->visible});
            h.add(child->colorTransform);
            for (auto& f : child->filters)
                h.add(f);
            h.add(static_cast<std::uint64_t>(*child->blendMode));
            h.add(child->mask.get());
            h.add(std::uint64_t{child->cacheAsBitmap});
        }
    return h.h;
}

/// Where a picture is placed: its object's origin at a whole device pixel.
QPoint pictureOrigin(const Matrix& world) {
    return {static_cast<int>(std::lround(world.tx)), static_cast<int>(std::lround(world.ty))};
}

double filterMargin(const DisplayObject& o) {
    double m = 0;
    for (auto& f : o.filters)
        if (auto* g = std::get_if<GlowFilter>(&f); g && !g->inner) m = std::max({m, g->blurX, g->blurY});
    return m;
}

/// Device bounds of a subtree, children included.
Rect deviceBounds(const DisplayObject& o, const Matrix& world) {
    Rect out = world.apply(o.contentBounds());
    if (auto* c = o.asContainer()) {
        const auto masks = siblingMasks(*c);
        for (auto& child : c->children()) {
            if (!child->visible || masks.count(child.get())) continue;
            out = out.united(deviceBounds(*child, child->matrix().concat(world)));
        }
    }
    return out;
}

Rect grow(const Rect& r, double by) {
    if (r.isEmpty()) return r;
    return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by};
}

// --- pixel work on layers ---

/// What a colour transform makes of each channel's 256 values.
struct ColourTables {
    ColorTransform transform;
    std::array<std::uint32_t, 256> alpha{}, red{}, green{}, blue{};

    explicit ColourTables(const ColorTransform& ct)
        : transform(ct) {
        for (std::uint32_t v = 0; v < 256; ++v) {
            const std::uint32_t out = ct.apply(v << 24 | v << 16 | v << 8 | v);
            alpha[v] = out & 0xFF000000u;
            red[v] = out & 0x00FF0000u;
            green[v] = out & 0x0000FF00u;
            blue[v] = out & 0x000000FFu;
        }
    }
};

/// The tables of `ct`: a figure's many tinted parts share a few colours, and making the tables
/// cost more than tinting a small part's pixels.
const ColourTables& colourTables(const ColorTransform& ct) {
    thread_local std::vector<ColourTables> recent;
    thread_local std::size_t next = 0;
    constexpr std::size_t KEPT = 16;
    for (const auto& t : recent)
        if (t.transform == ct) return t;
    if (recent.size() < KEPT) return recent.emplace_back(ct);
    recent[next] = ColourTables(ct);
    return recent[std::exchange(next, (next + 1) % KEPT)];
}

/// Each channel's straight value at each alpha, as Qt's own conversion from premultiplied pixels
/// gives it: that differs from Qt's per-pixel function for some values, and the tint must show
/// what it showed when it converted the whole image first.
const std::array<std::uint8_t, 256 * 256>& straightValues() {
    static const auto table = [] {
        QImage premultiplied(256, 256, QImage::Format_ARGB32_Premultiplied);
        for (int a = 0; a < 256; ++a)
            for (int v = 0; v < 256; ++v)
                reinterpret_cast<QRgb*>(premultiplied.scanLine(a))[v] = qRgba(v, v, v, a);
        const QImage straight = premultiplied.convertToFormat(QImage::Format_ARGB32);
        std::array<std::uint8_t, 256 * 256> out{};
        for (int a = 0; a < 256; ++a)
            for (int v = 0; v < 256; ++v)
                out[static_cast<std::size_t>(a * 256 + v)] = static_cast<std::uint8_t>(
                    qRed(reinterpret_cast<const QRgb*>(straight.constScanLine(a))[v]));
        return out;
    }();
    return table;
}

} // namespace

void applyColorTransform(QImage& image, const ColorTransform& ct) {
    // Each channel maps its 256 values through a table made by the transform itself: the same
    // pixels as the transform applied to each, without its arithmetic over millions of them.
    const ColourTables& t = colourTables(ct);
    const auto &alpha = t.alpha, &red = t.red, &green = t.green, &blue = t.blue;
    const bool clearToo = ct.alphaOffset > 0;
    // Converted pixel by pixel, in place: an image over memory lent to it (a layer's) would be
    // converted into a new one, whose pages a window-sized cut scene paid for at every frame.
    image.convertTo(QImage::Format_ARGB32_Premultiplied);
    const auto& straight = straightValues();
    // The sides are read once: a call to the image for each pixel costs as much as the pixel.
    const int w = image.width(), h = image.height();
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const QRgb p = line[x];
            const std::uint32_t a = p >> 24;
            const std::uint8_t* s = &straight[a * 256];
            const QRgb u = a == 255 ? p
                                    : a << 24 | std::uint32_t{s[(p >> 16) & 0xFF]} << 16 |
                                          std::uint32_t{s[(p >> 8) & 0xFF]} << 8 | s[p & 0xFF];
            if (u || clearToo)
                line[x] = qPremultiply(alpha[u >> 24] | red[(u >> 16) & 0xFF] | green[(u >> 8) & 0xFF] |
                                       blue[u & 0xFF]);
        }
    }
}

namespace {
void applyColorMatrix(QImage& image, const ColorMatrixFilter& f) {
    image = image.convertToFormat(QImage::Format_ARGB32);
    const auto& m = f.matrix;
    const int w = image.width(), h = image.height();
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const double r = qRed(line[x]), g = qGreen(line[x]), b = qBlue(line[x]), a = qAlpha(line[x]);
            auto ch = [&](int row) {
                const double* k = &m[static_cast<std::size_t>(row * 5)];
                return std::clamp(
                    static_cast<int>(std::lround(k[0] * r + k[1] * g + k[2] * b + k[3] * a + k[4])), 0, 255);
            };
            line[x] = qRgba(ch(0), ch(1), ch(2), ch(3));
        }
    }
    image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

/// Box blur, three passes, of one 8-bit plane.
void blurPlane(std::vector<float>& plane, int w, int h, double rx, double ry) {
    auto pass = [&](int radius, bool horizontal) {
        if (radius < 1) return;
        const int n = horizontal ? w : h, lines = horizontal ? h : w;
        for (int l = 0; l < lines; ++l) {
            auto at = [&](int i) -> float& {
                return horizontal ? plane[static_cast<std::size_t>(l * w + i)]
                                  : plane[static_cast<std::size_t>(i * w + l)];
            };
            double sum = 0;
            std::vector<float> line(static_cast<std::size_t>(n));
            for (int i = 0; i < n; ++i)
                line[static_cast<std::size_t>(i)] = at(i);
            for (int i = -radius; i <= radius; ++i)
                if (i >= 0 && i < n) sum += line[static_cast<std::size_t>(i)];
            for (int i = 0; i < n; ++i) {
                at(i) = static_cast<float>(sum / (2 * radius + 1));
                const int out = i - radius, in = i + radius + 1;
                if (out >= 0) sum -= line[static_cast<std::size_t>(out)];
                if (in < n) sum += line[static_cast<std::size_t>(in)];
            }
        }
    };
    for (int i = 0; i < 3; ++i) {
        pass(static_cast<int>(std::lround(rx / 3)), true);
        pass(static_cast<int>(std::lround(ry / 3)), false);
    }
}

void applyGlow(QImage& image, const GlowFilter& g, double scale) {
    const int w = image.width(), h = image.height();
    std::vector<float> plane(static_cast<std::size_t>(w * h));
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            const float a = qAlpha(line[x]) / 255.0f;
            plane[static_cast<std::size_t>(y * w + x)] = g.inner ? 1 - a : a;
        }
    }
    blurPlane(plane, w, h, g.blurX * scale, g.blurY * scale);
    QImage glow(w, h, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(glow.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const double a =
                std::clamp(plane[static_cast<std::size_t>(y * w + x)] * g.strength, 0.0, 1.0) * g.alpha;
            line[x] = qPremultiply(
                qRgba(static_cast<int>((g.color >> 16) & 0xFF), static_cast<int>((g.color >> 8) & 0xFF),
                      static_cast<int>(g.color & 0xFF), static_cast<int>(std::lround(a * 255))));
        }
    }
    QImage out(w, h, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    QPainter p(&out);
    if (g.inner) {
        p.drawImage(0, 0, image);
        p.setCompositionMode(g.knockout ? QPainter::CompositionMode_SourceIn
                                        : QPainter::CompositionMode_SourceAtop);
        p.drawImage(0, 0, glow);
    } else {
        p.drawImage(0, 0, glow);
        p.setCompositionMode(g.knockout ? QPainter::CompositionMode_DestinationOut
                                        : QPainter::CompositionMode_SourceOver);
        p.drawImage(0, 0, image);
    }
    p.end();
    image = std::move(out);
}

QPainter::CompositionMode composition(BlendMode mode) {
    switch (mode) {
    case BlendMode::ADD:
        return QPainter::CompositionMode_Plus;
    case BlendMode::MULTIPLY:
        return QPainter::CompositionMode_Multiply;
    case BlendMode::SCREEN:
        return QPainter::CompositionMode_Screen;
    default:
        return QPainter::CompositionMode_SourceOver;
    }
}
} // namespace

// ---------------------------------------------------------------------------------------------
// Renderer

struct Renderer::Impl {
    struct Drawn {
        std::uint64_t signature = 0;
        QRect bounds;
    };
    /// What the last survey found, updated in place by the next: a still tree allocates nothing.
    std::unordered_map<const DisplayObject*, Drawn> previous;
    QRegion pending;
    const DisplayObject* root = nullptr;
    Matrix device;
    int width = 0, height = 0;
    double scale = 1;
    bool known = false;
    /// The look of the last survey: a root marked before it shows what that survey found.
    std::uint64_t lookedAt = 0;
    std::atomic<int> drawn = 0; // layers painted on several threads count theirs
    struct Cached {
        std::uint64_t signature = 0;
        Matrix world;
        QImage image;
        QPoint origin;
    };
    std::unordered_map<const DisplayObject*, Cached> cached;
    /// What each tinted layer shows before its colours, and with them: a new tint (a colour picked
    /// for a club's figures) colours the same shapes again, and a layer that nothing changed (the
    /// other figures of a team picture while one of them changes) is shown as it was tinted.
    struct Tinted {
        Cached plain; // its origin: the corner of the layer's area
        QRect area;   // the whole layer
        /// Where the pictures kept lie: only the painted part of the area, when that is all a tint
        /// shows (a figure's part paints a small piece of its shapes' view boxes).
        QPoint at;
        bool cropped = false;
        QImage image;
        ColorTransform by;
    };
    std::unordered_map<const DisplayObject*, Tinted> untinted;
    /// The memory of layer images that were drawn and let go, for the next layers: a cut scene's
    /// forty layers change size at every frame, and a new image of megabytes paid for its pages
    /// again each time (a tenth of such a frame at 1920 by 1080). A block serves any layer it holds
    /// that is no smaller than half of it. Each block with the paint that gave it back: one not
    /// taken by the paint after is let go, so that the blocks of a scene that ended (a cut scene's,
    /// window-sized) are not kept.
    struct LayerBlocks {
        struct Block {
            void* bits;
            std::size_t bytes;
            std::uint64_t paint;
        };
        std::mutex mutex; // a layer image may go on the loop's thread or the paint's
        std::vector<Block> free;
        std::uint64_t paints = 0;

        ~LayerBlocks() {
            for (const Block& b : free)
                releaseLarge(b.bits, b.bytes);
        }
        /// The smallest block free that holds `bytes` and is no more than twice as large.
        std::optional<Block> take(std::size_t bytes) {
            const std::lock_guard lock(mutex);
            auto best = free.end();
            for (auto it = free.begin(); it != free.end(); ++it)
                if (it->bytes >= bytes && it->bytes <= 2 * bytes &&
                    (best == free.end() || it->bytes < best->bytes))
                    best = it;
            if (best == free.end()) return std::nullopt;
            const Block b = *best;
            free.erase(best);
            return b;
        }
        void giveBack(void* bits, std::size_t bytes) {
            const std::lock_guard lock(mutex);
            if (free.size() >= SPARE_LAYERS) {
                releaseLarge(free.front().bits, free.front().bytes);
                free.erase(free.begin());
            }
            free.push_back({bits, bytes, paints});
        }
        /// Lets go the blocks that neither this paint nor the one before gave back, and counts the paint.
        void nextPaint() {
            const std::lock_guard lock(mutex);
            std::erase_if(free, [&](const Block& b) {
                if (b.paint + 1 >= paints) return false;
                releaseLarge(b.bits, b.bytes);
                return true;
            });
            ++paints;
        }
        std::int64_t bytes() {
            const std::lock_guard lock(mutex);
            std::int64_t sum = 0;
            for (const Block& b : free)
                sum += static_cast<std::int64_t>(b.bytes);
            return sum;
        }
        void clear() {
            const std::lock_guard lock(mutex);
            for (const Block& b : free)
                releaseLarge(b.bits, b.bytes);
            free.clear();
        }
    };
    /// Shared with the images it lent, which give their blocks back to it if it is still there.
    std::shared_ptr<LayerBlocks> layerBlocks = std::make_shared<LayerBlocks>();
    static constexpr std::size_t SPARE_LAYERS = 8;
    /// Layers painted with room to spare have sides of a multiple of this, so that the slightly
    /// different areas of one layer in successive frames find the same image again.
    static constexpr int LAYER_ROOM = 128;
    static constexpr int LARGE_LAYER = 256 * 256; // pixels

    static QSize withRoom(const QSize& size) {
        const auto up = [](int side) { return (side + LAYER_ROOM - 1) / LAYER_ROOM * LAYER_ROOM; };
        return {up(size.width()), up(size.height())};
    }

    /// An image for a layer of `size` over a block of memory that goes back to the spares with it;
    /// `clear`: transparent, else of whatever the block held before.
    QImage blockImage(const QSize& size, bool clear) {
        const auto bytes =
            static_cast<std::size_t>(size.width()) * 4 * static_cast<std::size_t>(size.height());
        auto block = layerBlocks->take(bytes);
        if (!block) {
            // A new block's pages are the system's zero pages until written.
            void* bits = allocateLarge(bytes, clear);
            if (!bits) throw std::bad_alloc();
            block = LayerBlocks::Block{bits, bytes, 0};
        } else if (clear) {
            std::memset(block->bits, 0, bytes);
        }
        struct Lent {
            std::weak_ptr<LayerBlocks> home;
            LayerBlocks::Block block;
        };
        return QImage(
            static_cast<uchar*>(block->bits), size.width(), size.height(),
            static_cast<qsizetype>(size.width()) * 4, QImage::Format_ARGB32_Premultiplied,
            [](void* info) {
                const std::unique_ptr<Lent> lent(static_cast<Lent*>(info));
                if (const auto home = lent->home.lock())
                    home->giveBack(lent->block.bits, lent->block.bytes);
                else
                    releaseLarge(lent->block.bits, lent->block.bytes);
            },
            new Lent{layerBlocks, *block});
    }
    QImage spareOrNew(const QSize& size) { return blockImage(size, false); }
    /// A transparent image for a layer of `size`.
    QImage layerImage(const QSize& size) { return blockImage(size, true); }
    /// Lets go the spares that neither this paint nor the one before gave back, and counts the paint.
    void letSparesGo() { layerBlocks->nextPaint(); }
    /// Lets go of a layer image: its block goes back to the spares once nothing else holds it.
    static void spareLayer(QImage&& image) { image = QImage(); }
    /// Images of keyed objects by picture, the least recently used dropped past the budget, and
    /// those of objects neither on the tree nor drawn by the last paint (inside a layer) at once.
    struct Picture {
        const DisplayObject* owner = nullptr;
        QImage image;
        QRect area; // device pixels around the owner's origin
        std::uint64_t used = 0;
    };
    static constexpr qsizetype PICTURE_BUDGET = 24 << 20;
    static constexpr int PICTURE_SIDE = 2048;
    bool keepPictures = true;
    std::unordered_map<std::uint64_t, Picture> pictures;
    qsizetype pictureBytes = 0;
    std::uint64_t pictureClock = 0, lastPaintClock = 0;

    void dropPicture(std::unordered_map<std::uint64_t, Picture>::iterator at) {
        pictureBytes -= at->second.image.sizeInBytes();
        pictures.erase(at);
    }
    const Picture* picture(std::uint64_t key) {
        auto found = pictures.find(key);
        if (found != pictures.end()) {
            found->second.used = ++pictureClock;
            return &found->second;
        }
        return nullptr;
    }
    /// Paints a keyed object's picture under `linear` and keeps it; null when it is too big to keep.
    const Picture* paintPicture(const DisplayObject& o, const Matrix& linear, std::uint64_t key) {
        const QRect area = outward(grow(deviceBounds(o, linear), 2));
        if (area.isEmpty() || area.width() > PICTURE_SIDE || area.height() > PICTURE_SIDE) return nullptr;
        Picture made{&o, clearImage(area.width(), area.height()), area, ++pictureClock};
        const Showing whole(EVERYWHERE); // kept: all of it may be seen later
        QPainter lp(&made.image);
        const Matrix shifted = linear.concat(Matrix{1, 0, 0, 1, -double(area.x()), -double(area.y())});
        draw(lp, QTransform(), o, shifted, 1, QRect(QPoint(0, 0), area.size()), true);
        lp.end();
        pictureBytes += made.image.sizeInBytes();
        auto& kept = pictures[key] = std::move(made);
        while (pictureBytes > PICTURE_BUDGET && pictures.size() > 1) {
            auto oldest = pictures.end();
            for (auto it = pictures.begin(); it != pictures.end(); ++it)
                if (&it->second != &kept &&
                    (oldest == pictures.end() || it->second.used < oldest->second.used))
                    oldest = it;
            dropPicture(oldest);
        }
        return &kept;
    }
    static Matrix linearPart(const Matrix& world) { return {world.a, world.b, world.c, world.d, 0, 0}; }
    static bool sameLinearPart(const Matrix& m, const Matrix& n) {
        return m.a == n.a && m.b == n.b && m.c == n.c && m.d == n.d;
    }

    Matrix rootWorld(const DisplayObject& o) const {
        // A mask may sit anywhere in the tree: place it through the root.
        return o.concatenatedMatrix().concat(root->concatenatedMatrix().inverted()).concat(device);
    }

    /// Records what `o` paints now, and damages where it changed.
    void note(Drawn& drawn, bool found, std::uint64_t signature, const QRect& bounds) {
        if (!found || reordered || drawn.signature != signature || drawn.bounds != bounds) {
            pending += bounds;
            pending += drawn.bounds;
        }
        drawn = {signature, bounds};
    }

    /// How the last survey met an object: where it stood, the children it went on to, and whether
    /// anything under it takes its picture from outside (a mask), so that it cannot be passed by.
    struct Visit {
        const DisplayObject* parent = nullptr;
        Matrix world;
        double alpha = 1;
        bool masked = false;
        std::vector<const DisplayObject*> children;
    };
    /// Every object the last survey went to, by the tree it saw. Its records of an object that left
    /// the tree go with it, found through these and never through the object, which may be gone.
    std::unordered_map<const DisplayObject*, Visit> visits;
    /// The look before the one in progress: a subtree marked before it changed nothing since.
    std::uint64_t lookedBefore = 0;
    /// Set while surveying children whose order among their siblings changed: all they draw is new.
    bool reordered = false;

    void forget(const DisplayObject* o) {
        if (auto drawn = previous.find(o); drawn != previous.end()) {
            pending += drawn->second.bounds;
            previous.erase(drawn);
        }
        cached.erase(o);
        untinted.erase(o);
    }
    /// Forgets what the survey found of `o` and of everything under it, and damages where it was;
    /// a record another parent has taken since (the object moved, or a new one has its address) stays.
    void forgetVisit(const DisplayObject* o, const DisplayObject* parent) {
        auto at = visits.find(o);
        if (at == visits.end() || at->second.parent != parent) return;
        forgetChildren(at->second, o);
        visits.erase(o);
        forget(o);
    }
    void forgetChildren(Visit& visit, const DisplayObject* o) {
        for (auto* child : std::exchange(visit.children, {}))
            forgetVisit(child, o);
    }

    /// Surveys `o`, unless nothing in it changed since the last survey and it stands where it stood.
    /// Gives whether it is drawn at all.
    bool survey(const DisplayObject& o, const Matrix& world, double alpha, const DisplayObject* parent) {
        if (!o.visible) return false;
        auto [at, added] = visits.try_emplace(&o);
        if (!added && at->second.parent != parent) {
            // Moved from another parent, or a new object where a gone one was: start afresh.
            forgetVisit(&o, at->second.parent);
            at = visits.try_emplace(&o).first;
            added = true;
        }
        Visit& visit = at->second;
        if (!added && !reordered && !visit.masked && o.changeMark() < lookedBefore && visit.world == world &&
            visit.alpha == alpha)
            return true;
        visit.parent = parent;
        visit.world = world;
        visit.alpha = alpha;
        visit.masked = false;
        examine(o, world, alpha, visit);
        return true;
    }

    void examine(const DisplayObject& o, const Matrix& world, double alpha, Visit& visit) {
        const double a = alpha * o.alpha * (o.colorTransform->alphaMultiplier);
        if (&o != root && needsLayer(o)) {
            forgetChildren(visit, &o); // drawn as one image: what lies inside is in its signature
            visit.masked = masksInside(o);
            Hasher h;
            h.add(world);
            h.add(a);
            h.add(subtreeSignature(o));
            // The same signature places the same subtree: its bounds are last paint's, and a large
            // cached shape (the field's 745 outlines) is not measured again every frame.
            auto [at, added] = previous.try_emplace(&o);
            const QRect bounds = !added && at->second.signature == h.h
                                     ? at->second.bounds
                                     : outward(grow(deviceBounds(o, world), filterMargin(o) * scale + 2));
            note(at->second, !added, h.h, bounds);
            return;
        }
        if (&o != root && keepPictures)
            if (const auto key = pictureOf(o, world)) {
                forgetChildren(visit, &o);
                const QPoint at = pictureOrigin(world);
                Hasher h;
                h.add(*key);
                h.add(std::uint64_t(at.x()) << 32 | std::uint32_t(at.y()));
                h.add(a);
                const auto found = pictures.find(*key);
                const QRect area = found != pictures.end()
                                       ? found->second.area
                                       : outward(grow(deviceBounds(o, linearPart(world)), 2));
                auto [entry, added] = previous.try_emplace(&o);
                note(entry->second, !added, h.h, area.translated(at));
                return;
            }
        const Rect content = o.contentBounds();
        if (!content.isEmpty()) {
            Hasher h;
            h.add(world);
            h.add(a);
            addContent(h, o);
            auto [entry, added] = previous.try_emplace(&o);
            note(entry->second, !added, h.h, outward(grow(world.apply(content), 2)));
        } else {
            forget(&o); // it may have drawn something before
        }
        auto* c = o.asContainer();
        if (!c) return;
        const auto masks = siblingMasks(*c);
        std::vector<const DisplayObject*> now;
        now.reserve(c->children().size());
        for (auto& child : c->children())
            if (!masks.count(child.get())) now.push_back(child.get());
        const auto moved = reorderedChildren(visit.children, now);
        std::vector<const DisplayObject*> shown;
        shown.reserve(now.size());
        const bool outer = reordered;
        for (auto& child : c->children()) {
            if (masks.count(child.get())) continue;
            reordered = outer || moved.count(child.get());
            if (!survey(*child, child->matrix().concat(world), a, &o)) continue;
            shown.push_back(child.get());
            if (visits.at(child.get()).masked) visit.masked = true;
        }
        reordered = outer;
        // Those no longer drawn here: removed, hidden, moved elsewhere or made a mask.
        if (shown != visit.children) {
            const std::unordered_set<const DisplayObject*> kept(shown.begin(), shown.end());
            for (auto* child : visit.children)
                if (!kept.count(child)) forgetVisit(child, &o);
            visit.children = std::move(shown);
        }
    }

    /// The children, drawn before and still drawn, whose order among one another changed: any two
    /// that swapped places, one of them at least, is among them.
    static std::unordered_set<const DisplayObject*>
    reorderedChildren(const std::vector<const DisplayObject*>& before,
                      const std::vector<const DisplayObject*>& now) {
        if (before == now || before.empty()) return {};
        const std::unordered_set<const DisplayObject*> wasThere(before.begin(), before.end()),
            isThere(now.begin(), now.end());
        std::vector<const DisplayObject*> a, b;
        for (auto* o : before)
            if (isThere.count(o)) a.push_back(o);
        for (auto* o : now)
            if (wasThere.count(o)) b.push_back(o);
        std::unordered_set<const DisplayObject*> moved;
        for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
            if (a[i] != b[i]) {
                moved.insert(a[i]);
                moved.insert(b[i]);
            }
        return moved;
    }

    /// Whether something in the subtree is masked: a mask may lie outside it, and change unseen.
    static bool masksInside(const DisplayObject& o) {
        if (o.mask) return true;
        if (auto* c = o.asContainer())
            for (auto& child : c->children())
                if (masksInside(*child)) return true;
        return false;
    }

    /// Finds the shapes a paint within `clip` will draw at a scale they have no image of, as draw
    /// walks the tree; `met`: the shapes met so far in this paint (met again, a shape is no zoom).
    /// A few more or fewer only cost or save time, since only an image a shape asks for is taken.
    struct Ahead {
        const QRect& clip;
        std::unordered_set<const Shape*>& met;
        std::vector<MadeAhead::Made>& out;
    };
    void shapesAhead(const DisplayObject& o, const QTransform& base, const Matrix& world, bool whole,
                     bool asLayer, const Ahead& ahead) const {
        if (!o.visible) return;
        // Clear, it and all it holds are left out, as the paint leaves them.
        if (!asLayer && o.alpha * o.colorTransform->alphaMultiplier <= 0) return;
        if (&o != root && !asLayer) {
            if (needsLayer(o)) {
                if (o.cacheAsBitmap) return; // mostly kept from an earlier paint
                // Painted whole, if at all.
                if (!outward(grow(deviceBounds(o, world), 2)).intersects(ahead.clip)) return;
                return shapesAhead(o, QTransform(), world, true, true, ahead);
            }
            if (keepPictures)
                if (const auto key = pictureOf(o, world)) {
                    if (pictures.count(*key)) return;
                    return shapesAhead(o, QTransform(), linearPart(world), true, true, ahead);
                }
        }
        if (o.kind() == DisplayObject::Kind::SHAPE)
            if (const auto& svg = static_cast<const Shape&>(o).svg();
                svg && (whole || outward(grow(world.apply(o.contentBounds()), 2)).intersects(ahead.clip))) {
                const auto& shape = static_cast<const Shape&>(o);
                const bool zoom = ahead.met.insert(&shape).second && willZoom(shape);
                const QTransform t = toQt(world) * base;
                const double sx = std::hypot(t.m11(), t.m12()), sy = std::hypot(t.m21(), t.m22());
                const auto scale = newImageScale(*svg, sx, sy, zoom);
                if (!scale) keepForThisPaint(*svg, sx, sy, zoom);
                const MadeAhead::Key key{svg.get(), scale ? scale->first : 0, scale ? scale->second : 0};
                if (scale && std::none_of(ahead.out.begin(), ahead.out.end(),
                                          [&](const auto& m) { return m.key == key; }))
                    ahead.out.push_back({key});
            }
        const auto* c = o.asContainer();
        if (!c || o.scale9Grid->has_value()) return; // sliced cells have scales of their own
        const auto masks = siblingMasks(*c);
        for (auto& child : c->children())
            if (!masks.count(child.get()))
                shapesAhead(*child, base, child->matrix().concat(world), whole, false, ahead);
    }

    /// Starts threads on the images shapesAhead finds, for a paint of `clips` about to start.
    void makeShapesAhead(const QTransform& base, const std::vector<QRect>& clips) {
        auto& ahead = madeAhead();
        endShapesAhead();
        if (!ahead.on || capturing || !root) return;
        std::vector<MadeAhead::Made> found;
        std::unordered_set<const Shape*> met;
        for (const QRect& clip : clips)
            if (!clip.isEmpty()) shapesAhead(*root, base, device, false, false, {clip, met, found});
        if (found.size() < 2) return; // the paint draws one as soon
        // Grouped by shape, in the order the paint first meets each.
        std::unordered_map<const SvgData*, std::size_t> groupOf;
        for (const auto& m : found)
            if (groupOf.try_emplace(m.key.svg, groupOf.size()).second) ahead.groups.emplace_back();
        std::vector<std::vector<const MadeAhead::Made*>> members(ahead.groups.size());
        for (const auto& m : found)
            members[groupOf[m.key.svg]].push_back(&m);
        for (std::size_t g = 0; g < members.size(); ++g) {
            ahead.groups[g].first = ahead.made.size();
            for (const auto* m : members[g])
                ahead.made.push_back({m->key, g, std::nullopt});
            ahead.groups[g].end = ahead.made.size();
        }
        shapesOnThreads = layersOnThreads = true;
        auto work = [&ahead] {
            for (std::size_t n; !ahead.stopping && (n = ahead.next++) < ahead.groups.size();)
                makeIfWaiting(ahead, ahead.groups[n]);
            ahead.finished.release();
        };
        const auto threads = std::min<std::size_t>(
            {ahead.groups.size(), std::max(2u, std::thread::hardware_concurrency()) - 1, 8});
        for (std::size_t i = 0; i < threads && QThreadPool::globalInstance()->tryStart(work); ++i)
            ++ahead.helpers;
    }

    /// Tinted layers painted ahead on threads of the pool, each whole, while the paint of one
    /// rectangle goes on: a fight scene's frame at 1920 by 1080 paints some forty, the tinted parts
    /// of its figures, and draws its background meanwhile. The paint shows each as it meets it, once
    /// painted, or paints it itself where no thread has begun it. Each is the layer the paint would
    /// make itself, from the same record, under the same transform and clip.
    struct LayerAhead {
        enum State : int { WAITING, TAKEN, DONE };
        const DisplayObject* o = nullptr;
        Matrix world;
        QRect clip;
        Tinted* entry = nullptr;
        bool added = false;
        std::atomic<int> state = WAITING;
        std::optional<std::pair<QImage, QPoint>> layer;
        std::exception_ptr failed;
    };
    struct LayersAhead {
        std::deque<LayerAhead> jobs; // in the order the paint meets them
        std::unordered_map<const DisplayObject*, LayerAhead*> byObject;
        std::atomic<std::size_t> next = 0;
        std::atomic<bool> stopping = false;
        QSemaphore finished;
        int helpers = 0;
    };
    std::unique_ptr<LayersAhead> layersAhead;
    static constexpr int FEWEST_LAYERS_AHEAD = 4;

    /// Whether this thread is the one to paint `job`: no other has begun it.
    static bool take(LayerAhead& job) {
        int waiting = LayerAhead::WAITING;
        return job.state.compare_exchange_strong(waiting, LayerAhead::TAKEN);
    }
    /// Paints `job` unless a thread has begun it; then it is painted.
    void settle(LayerAhead& job) {
        if (take(job)) return paintAhead(job);
        for (int now; (now = job.state.load(std::memory_order_acquire)) != LayerAhead::DONE;)
            job.state.wait(now, std::memory_order_acquire);
    }
    void paintAhead(LayerAhead& job) {
        try {
            const Showing whole(EVERYWHERE); // as at the paint's own level
            job.layer = tintedLayer(*job.o, job.world, job.clip, *job.entry, job.added);
        } catch (...) {
            job.failed = std::current_exception();
        }
        job.state.store(LayerAhead::DONE, std::memory_order_release);
        job.state.notify_all();
    }

    /// Whether a layer's subtree draws only shapes and sprites, with no layer, mask, sliced cell or
    /// kept picture inside: what painting it touches beside its own pixels is shared under a lock.
    bool plainLayer(const DisplayObject& o, bool top) const {
        const auto kind = o.kind();
        if (kind != DisplayObject::Kind::CONTAINER && kind != DisplayObject::Kind::SPRITE &&
            kind != DisplayObject::Kind::SHAPE)
            return false;
        if (dynamic_cast<const TextField*>(&o) || dynamic_cast<const FlowContainer*>(&o)) return false;
        if (!top && (needsLayer(o) || (keepPictures && o.pictureKey()))) return false;
        if (o.mask || o.scale9Grid->has_value()) return false;
        if (const auto* c = o.asContainer())
            for (auto& child : c->children())
                if (!plainLayer(*child, false)) return false;
        return true;
    }

    /// The plain tinted layers the paint of `clip` will meet, as draw walks the tree.
    void findLayersAhead(const DisplayObject& o, const Matrix& world, double alpha, const QRect& clip,
                         std::vector<std::pair<const DisplayObject*, Matrix>>& out) const {
        if (!o.visible) return;
        const double a = alpha * o.alpha * o.colorTransform->alphaMultiplier;
        if (a <= 0) return;
        if (&o != root && needsLayer(o)) {
            if (tintOnly(o) && plainLayer(o, true)) out.emplace_back(&o, world);
            return;
        }
        if (&o != root && keepPictures && pictureOf(o, world)) return;
        const auto* c = o.asContainer();
        if (!c || o.scale9Grid->has_value()) return;
        const auto masks = siblingMasks(*c);
        for (auto& child : c->children())
            if (!masks.count(child.get()))
                findLayersAhead(*child, child->matrix().concat(world), a, clip, out);
    }

    /// Starts painting, on several threads, the plain tinted layers a paint of `clip` will meet.
    void startLayersAhead(const QRect& clip) {
        if (!layersAheadOn || capturing || !root) return;
        std::vector<std::pair<const DisplayObject*, Matrix>> found;
        findLayersAhead(*root, device, 1, clip, found);
        if (static_cast<int>(found.size()) < FEWEST_LAYERS_AHEAD) return;
        auto ahead = std::make_unique<LayersAhead>();
        // Their records are made here: the threads only fill them.
        for (const auto& [o, world] : found) {
            if (ahead->byObject.count(o)) continue; // met twice: the paint makes it
            auto [it, added] = untinted.try_emplace(o);
            LayerAhead& job = ahead->jobs.emplace_back();
            job.o = o;
            job.world = world;
            job.clip = clip;
            job.entry = &it->second;
            job.added = added;
            ahead->byObject[o] = &job;
        }
        layersOnThreads = true;
        layersAhead = std::move(ahead);
        LayersAhead* const jobs = layersAhead.get();
        auto work = [this, jobs] {
            for (std::size_t n; !jobs->stopping && (n = jobs->next++) < jobs->jobs.size();) {
                if (LayerAhead& job = jobs->jobs[n]; take(job)) paintAhead(job);
            }
            jobs->finished.release();
        };
        const auto threads = std::min<std::size_t>(
            {jobs->jobs.size(), std::max(2u, std::thread::hardware_concurrency()) - 1, 8});
        for (std::size_t i = 0; i < threads && QThreadPool::globalInstance()->tryStart(work); ++i)
            ++jobs->helpers;
    }

    /// The layer painted ahead for `o`, if one was to be, once it is painted; null where it stood
    /// elsewhere than the paint finds it, and the paint paints it itself.
    std::optional<std::optional<std::pair<QImage, QPoint>>>
    layerAhead(const DisplayObject& o, const Matrix& world, const QRect& clip) {
        if (!layersAhead) return std::nullopt;
        const auto found = layersAhead->byObject.find(&o);
        if (found == layersAhead->byObject.end()) return std::nullopt;
        LayerAhead& job = *found->second;
        layersAhead->byObject.erase(found);
        settle(job); // painted either way: the paint may paint the same record next
        if (job.failed) std::rethrow_exception(job.failed);
        if (!(job.world == world) || job.clip != clip) return std::nullopt;
        return std::move(job.layer);
    }

    /// Waits for the threads painting layers ahead, and lets go of what they painted. Gives the
    /// first failure of a layer the paint did not meet.
    std::exception_ptr endLayersAhead() {
        if (!layersAhead) return nullptr;
        layersAhead->stopping = true;
        layersAhead->finished.acquire(layersAhead->helpers);
        std::exception_ptr failed;
        for (auto& [o, job] : layersAhead->byObject)
            if (job->state == LayerAhead::DONE && job->failed && !failed) failed = job->failed;
        layersAhead.reset();
        layersOnThreads = shapesOnThreads;
        return failed;
    }

    /// `base` maps device pixels onto the painter's device.
    void draw(QPainter& p, const QTransform& base, const DisplayObject& o, const Matrix& world, double alpha,
              const QRect& clip, bool asLayer) {
        if (!o.visible) return;
        if (!asLayer && &o != root && needsLayer(o)) return drawLayer(p, base, o, world, alpha, clip);
        const double a = asLayer ? alpha : alpha * o.alpha * o.colorTransform->alphaMultiplier;
        if (a <= 0) return;
        if (!asLayer && &o != root && keepPictures)
            if (const auto key = pictureOf(o, world)) {
                const Picture* shown = picture(*key);
                if (!shown) shown = paintPicture(o, linearPart(world), *key);
                if (shown) {
                    const QPoint at = pictureOrigin(world) + shown->area.topLeft();
                    if (QRect(at, shown->area.size()).intersects(clip)) {
                        p.setTransform(base);
                        p.setOpacity(a);
                        prepare(p, QRectF(at, shown->image.size()));
                        p.drawImage(at, shown->image);
                        ++drawn;
                    }
                    return;
                }
            }
        const Rect content = o.contentBounds();
        if (!content.isEmpty() && outward(grow(world.apply(content), 2)).intersects(clip)) {
            p.setTransform(toQt(world) * base);
            p.setOpacity(a);
            // A shape's drawing clears its own pixels; what else it holds is cleared here.
            const auto* shape =
                o.kind() == DisplayObject::Kind::SHAPE ? static_cast<const Shape*>(&o) : nullptr;
            if (!shape || !shape->svg() || !shape->graphics.empty())
                prepare(p, QRectF(content.x, content.y, content.width, content.height));
            o.paintContent(p);
            ++drawn;
        }
        if (auto* c = o.asContainer()) {
            const auto masks = siblingMasks(*c);
            if (o.scale9Grid->has_value() && drawSliced(p, base, *c, world, a, clip, masks)) return;
            for (auto& child : c->children())
                if (!masks.count(child.get()))
                    draw(p, base, *child, child->matrix().concat(world), a, clip, false);
        }
    }

    /// Draws the children of a scaled nine-slice container cell by cell: each cell of the grid is
    /// stretched only along the axes where it lies in the middle. False when the container is not
    /// scaled, is turned, or is scaled below its corners: it is then drawn as usual.
    template <class Masks>
    bool drawSliced(QPainter& p, const QTransform& base, const DisplayObjectContainer& o, const Matrix& world,
                    double alpha, const QRect& clip, const Masks& masks) {
        const double sx = o.scaleX, sy = o.scaleY;
        if ((sx == 1 && sy == 1) || sx <= 0 || sy <= 0 || o.rotation != 0 || world.b != 0 || world.c != 0)
            return false;
        const Rect bounds = o.getBounds(&o);
        const Rect grid = o.scale9Grid->value();
        const double src[2][4] = {{bounds.x, std::clamp(grid.x, bounds.x, bounds.right()),
                                   std::clamp(grid.right(), bounds.x, bounds.right()), bounds.right()},
                                  {bounds.y, std::clamp(grid.y, bounds.y, bounds.bottom()),
                                   std::clamp(grid.bottom(), bounds.y, bounds.bottom()), bounds.bottom()}};
        double dst[2][4];
        const double scales[2] = {sx, sy};
        for (int axis = 0; axis < 2; ++axis) {
            const double* e = src[axis];
            double* d = dst[axis];
            d[0] = e[0] * scales[axis];
            d[3] = e[3] * scales[axis];
            d[1] = d[0] + (e[1] - e[0]);
            d[2] = d[3] - (e[3] - e[2]);
            if (d[2] < d[1]) return false;
        }
        // The world without the container's own scale: cells map into the scaled box in it.
        const Matrix unscaled = Matrix{1 / sx, 0, 0, 1 / sy, 0, 0}.concat(world);
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                const double sw = src[0][i + 1] - src[0][i], sh = src[1][j + 1] - src[1][j];
                if (sw <= 0 || sh <= 0) continue;
                const double a = (dst[0][i + 1] - dst[0][i]) / sw, d = (dst[1][j + 1] - dst[1][j]) / sh;
                const Matrix cell{a, 0, 0, d, dst[0][i] - src[0][i] * a, dst[1][j] - src[1][j] * d};
                const QRect area =
                    outward(unscaled.apply(
                        Rect{dst[0][i], dst[1][j], dst[0][i + 1] - dst[0][i], dst[1][j + 1] - dst[1][j]})) &
                    clip;
                if (area.isEmpty()) continue;
                p.save();
                p.setTransform(base);
                p.setClipRect(area, Qt::IntersectClip);
                const Matrix cellWorld = cell.concat(unscaled);
                for (auto& child : o.children())
                    if (!masks.count(child.get()))
                        draw(p, base, *child, child->matrix().concat(cellWorld), alpha, area, false);
                p.restore();
            }
        return true;
    }

    /// The layer of `o` over `area`, in an image of the area's size or, with `room`, at least as large
    /// (what lies past the area is not to be shown). Filters see the area alone: they get no room.
    QImage paintLayer(const DisplayObject& o, const Matrix& world, const QRect& area, bool room = false,
                      bool colours = true) {
        // Small layers are many (tinted parts of figures) and pay for every pixel of room.
        room = room && o.filters->empty() && area.width() * area.height() >= LARGE_LAYER;
        QImage image = layerImage(room ? withRoom(area.size()) : area.size());
        const Showing whole(EVERYWHERE); // kept, masked or filtered: every pixel counts
        QPainter lp(&image);
        const Matrix shifted = world.concat(Matrix{1, 0, 0, 1, -double(area.x()), -double(area.y())});
        draw(lp, QTransform(), o, shifted, 1, QRect(QPoint(0, 0), area.size()), true);
        if (o.mask && o.mask->visible) {
            QImage maskImage = layerImage(image.size());
            QPainter mp(&maskImage);
            // Placed through the masked object itself, so that a masked object inside another
            // layer (a text zone in a scrolled list) lines its mask up with its own drawing.
            draw(mp, QTransform(), *o.mask,
                 o.mask->concatenatedMatrix().concat(o.concatenatedMatrix().inverted()).concat(shifted), 1,
                 QRect(QPoint(0, 0), area.size()), true);
            mp.end();
            lp.resetTransform();
            lp.setOpacity(1);
            lp.setCompositionMode(QPainter::CompositionMode_DestinationIn);
            lp.drawImage(0, 0, maskImage);
            spareLayer(std::move(maskImage));
        } else if (o.mask) {
            image.fill(Qt::transparent); // a hidden mask shows nothing
        }
        lp.end();
        if (colours) tint(image, o);
        for (auto& f : o.filters) {
            if (auto* g = std::get_if<GlowFilter>(&f))
                applyGlow(image, *g, scale);
            else
                applyColorMatrix(image, std::get<ColorMatrixFilter>(f));
        }
        return image;
    }

    static void tint(QImage& image, const DisplayObject& o) {
        ColorTransform ct = o.colorTransform;
        ct.alphaMultiplier = 1;
        if (!ct.isIdentity()) applyColorTransform(image, ct);
    }

    /// A tinted layer over `area` of which only `part` (its own pixels) will be seen, and its painted
    /// part there, at `at`: draws that colour nothing in it are left out, and only what the others
    /// reach is cleared first. Pixels outside that part are left as they were, and must not be shown.
    QImage paintSeen(const DisplayObject& o, const Matrix& world, const QRect& area, const QRect& part,
                     QPoint& at) {
        QImage image = spareOrNew(area.size());
        Clearing clears{image.bits(), image.bytesPerLine(), {}};
        {
            const Showing seenPart(part, &clears);
            QPainter lp(&image);
            const Matrix shifted = world.concat(Matrix{1, 0, 0, 1, -double(area.x()), -double(area.y())});
            draw(lp, QTransform(), o, shifted, 1, QRect(QPoint(0, 0), area.size()), true);
        }
        const QPoint corner = at;
        image = painted(std::move(image), at, clears.cleared);
        // Kept whole: all that is seen of it is cleared.
        if (at == corner && image.size() == area.size()) {
            clears.bits = image.bits();
            clears.reach(part);
        }
        return image;
    }

    /// The painted part of a layer at `at`: what lies round it is clear, and stays clear under a tint
    /// that lights no clear pixel, so the tint and the drawing need not go over it.
    QImage painted(QImage image, QPoint& at, const QRect& within) {
        const QRect part = paintedRect(image, within);
        if (part.width() * qint64(part.height()) * 4 >= image.width() * qint64(image.height()) * 3)
            return image;
        if (part.isEmpty()) {
            QImage none(1, 1, QImage::Format_ARGB32_Premultiplied);
            none.fill(Qt::transparent);
            at += part.topLeft();
            return none;
        }
        QImage out = spareOrNew(part.size());
        for (int y = 0; y < part.height(); ++y)
            std::memcpy(out.scanLine(y),
                        image.constScanLine(part.top() + y) + static_cast<qsizetype>(part.left()) * 4,
                        static_cast<std::size_t>(part.width()) * 4);
        at += part.topLeft();
        spareLayer(std::move(image));
        return out;
    }

    /// A tinted layer from what it tints, painted again only when that changes, and tinted again
    /// only when that or its colours change. Null where it lies outside `clip`.
    std::optional<std::pair<QImage, QPoint>> tintedLayer(const DisplayObject& o, const Matrix& world,
                                                         const QRect& clip) {
        auto [it, added] = untinted.try_emplace(&o);
        return tintedLayer(o, world, clip, it->second, added);
    }
    /// As above, with its record, new (`added`) or not.
    std::optional<std::pair<QImage, QPoint>> tintedLayer(const DisplayObject& o, const Matrix& world,
                                                         const QRect& clip, Tinted& entry, bool added) {
        const std::uint64_t sig = subtreeSignature(o, false);
        auto& plain = entry.plain;
        // The same subtree under the same transform covers the same area: it is not measured again.
        const bool kept = !added && !plain.image.isNull() && plain.signature == sig && plain.world == world;
        // The whole layer, not the part in the damage: the next tint finds it again.
        const QRect area = kept ? entry.area : outward(grow(deviceBounds(o, world), 2));
        if (area.isEmpty() || !area.intersects(clip)) return std::nullopt;
        ColorTransform by = o.colorTransform;
        by.alphaMultiplier = 1;
        const bool clearStays = by.alphaOffset <= 0;
        const bool same =
            !added && plain.signature == sig && plain.world == world && plain.origin == area.topLeft();
        if (!same || plain.image.isNull() || (entry.cropped && !clearStays)) {
            // The pictures it replaces are painted over, not let go: an animated tinted layer is new
            // every frame.
            spareLayer(std::move(plain.image));
            spareLayer(std::move(entry.image));
            entry.image = QImage(); // a picture still shown elsewhere is not spared, and stays
            entry.area = area;
            QPoint at = area.topLeft();
            // Painted for this showing alone, it need only be right where it is seen; a tint that
            // lights clear pixels goes over the whole of it.
            const QRect seenPart = !same && clearStays ? (clip & shown & area).translated(-area.topLeft())
                                                       : QRect(QPoint(0, 0), area.size());
            QImage image = !same && clearStays ? paintSeen(o, world, area, seenPart, at)
                                               : paintLayer(o, world, area, false, false);
            if (clearStays && same) image = painted(std::move(image), at, seenPart);
            if (!same) {
                // What it tints is kept only once the layer stands as it stood at its last paint:
                // a cut scene's forty layers are new, then move at every frame, and their pictures
                // (45 MiB at 1920 by 1080) would only be replaced.
                plain = {sig, world, {}, area.topLeft()};
                tint(image, o);
                return std::pair{std::move(image), at};
            }
            plain.image = std::move(image);
            entry.at = at;
            entry.cropped = clearStays;
        }
        if (entry.image.isNull() || !(entry.by == by)) {
            // Into a spare image: a tinted cut scene fills the window, and a copy each frame paid for
            // megabytes of fresh pages.
            spareLayer(std::move(entry.image));
            entry.image = spareOrNew(plain.image.size());
            std::memcpy(entry.image.bits(), plain.image.constBits(),
                        static_cast<std::size_t>(plain.image.sizeInBytes()));
            tint(entry.image, o);
            entry.by = by;
        }
        return std::pair{entry.image, entry.at};
    }

    /// Surveys what was marked since the last look, and forgets what is gone from the tree.
    void look(const DisplayObject& tree, const QRect& whole) {
        lookedBefore = lookedAt;
        lookedAt = detail::startLook();
        if (!survey(tree, device, 1, nullptr)) forgetVisit(&tree, nullptr);
        for (auto it = pictures.begin(); it != pictures.end();)
            if (previous.count(it->second.owner) || it->second.used > lastPaintClock)
                ++it;
            else {
                pictureBytes -= it->second.image.sizeInBytes();
                it = pictures.erase(it);
            }
        pending &= whole;
    }

    void drawLayer(QPainter& p, const QTransform& base, const DisplayObject& o, const Matrix& world,
                   double alpha, const QRect& clip) {
        const double a = alpha * o.alpha * o.colorTransform->alphaMultiplier;
        if (a <= 0) return;
        QImage image;
        QPoint origin;
        QSize size; // of what the image shows
        if (o.cacheAsBitmap) {
            const std::uint64_t sig = subtreeSignature(o);
            auto& entry = cached[&o];
            // A cached image follows whole-pixel moves; any other change paints it again.
            const bool same = entry.signature == sig && !entry.image.isNull() &&
                              sameLinearPart(entry.world, world) &&
                              std::fmod(world.tx - entry.world.tx, 1.0) == 0 &&
                              std::fmod(world.ty - entry.world.ty, 1.0) == 0;
            if (same) {
                // Placed from the image it keeps, the subtree is not measured again.
                origin = entry.origin + QPoint(static_cast<int>(world.tx - entry.world.tx),
                                               static_cast<int>(world.ty - entry.world.ty));
                if (!QRect(origin, entry.image.size()).intersects(clip)) return;
                ++drawn;
            } else {
                const QRect area = outward(grow(deviceBounds(o, world), filterMargin(o) * scale + 2));
                if (area.isEmpty() || !area.intersects(clip)) return;
                spareLayer(std::move(entry.image));
                entry = {sig, world, paintLayer(o, world, area), area.topLeft()};
                origin = area.topLeft();
            }
            image = entry.image;
            size = image.size();
        } else if (tintOnly(o)) {
            auto ahead = layerAhead(o, world, clip);
            std::optional<std::pair<QImage, QPoint>> layer =
                ahead ? std::move(*ahead) : tintedLayer(o, world, clip);
            if (!layer) return;
            std::tie(image, origin) = std::move(*layer);
            size = image.size();
        } else {
            const int margin = static_cast<int>(filterMargin(o) * scale) + 2;
            const QRect area = outward(grow(deviceBounds(o, world), filterMargin(o) * scale + 2))
                                   .intersected(clip.adjusted(-margin, -margin, margin, margin));
            if (area.isEmpty() || !area.intersects(clip)) return;
            image = paintLayer(o, world, area, true);
            origin = area.topLeft();
            size = area.size();
        }
        p.setTransform(base);
        p.setOpacity(a);
        p.setCompositionMode(composition(o.blendMode));
        prepare(p, QRectF(origin, size));
        p.drawImage(origin, image, QRect(QPoint(0, 0), size));
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        spareLayer(std::move(image));
    }
};

Renderer::Renderer()
    : _impl(std::make_unique<Impl>()) {}
Renderer::~Renderer() = default;

std::vector<Rect> Renderer::damage(const DisplayObject& root, int deviceWidth, int deviceHeight, double scale,
                                   Point offset) {
    return damage(root, deviceWidth, deviceHeight, Matrix{scale, 0, 0, scale, offset.x, offset.y});
}

std::vector<Rect> Renderer::damage(const DisplayObject& root, int deviceWidth, int deviceHeight,
                                   const Matrix& device) {
    Impl& im = *_impl;
    const double scale = std::sqrt(std::abs(device.a * device.d - device.b * device.c));
    if (std::isfinite(scale) && scale > 0) shapeImages().deviceScale = scale;
    const QRect whole(0, 0, deviceWidth, deviceHeight);
    const bool same = im.known && im.root == &root && im.device == device && im.width == deviceWidth &&
                      im.height == deviceHeight;
    if (!same) {
        im.previous.clear();
        im.visits.clear();
        im.cached.clear();
        im.untinted.clear();
        im.layerBlocks->clear();
        im.pictures.clear();
        im.pictureBytes = 0;
        im.pending = whole;
    }
    // A tree that nobody marked since the last survey would be found as it was.
    const bool unchanged = same && root.changeMark() < im.lookedAt;
    im.known = true;
    im.root = &root;
    im.device = device;
    im.width = deviceWidth;
    im.height = deviceHeight;
    im.scale = scale;

    if (!unchanged) im.look(root, whole);
    std::vector<Rect> out;
    for (const QRect& r : im.pending)
        out.push_back({double(r.x()), double(r.y()), double(r.width()), double(r.height())});
    return out;
}

void Renderer::addDamage(const Rect& area) {
    _impl->pending += outward(area);
}

namespace {
/// Renderer paints under way: a paint inside another (a capture, say) is part of its frame.
int painting = 0;
/// Damaged rectangles that cover at least this share, in percent, of the one rectangle holding
/// them all are painted as that one.
constexpr qint64 JOINED_DAMAGE_SHARE = 80;
/// A rectangle's pass costs, beside its pixels, about as much as painting one in this many of the
/// window's pixels: each pass draws again all that lies over it.
constexpr qint64 JOINED_AREA_COST = 8;

qint64 pixels(const QRect& r) {
    return qint64(r.width()) * r.height();
}
} // namespace

std::vector<QRect> joinedAreas(std::vector<QRect> areas, std::int64_t areaCost) {
    // Two joined where their rectangle paints fewer pixels than the two and a pass; the pair that
    // costs least first. A region's rectangles are bands: a cut scene's two figures and a flash came
    // as nine, some a pixel high, and each band drew the scene's large shapes again.
    for (;;) {
        std::size_t bestI = 0, bestJ = 0;
        qint64 best = 0;
        for (std::size_t i = 0; i < areas.size(); ++i)
            for (std::size_t j = i + 1; j < areas.size(); ++j) {
                const qint64 saved =
                    pixels(areas[i]) + pixels(areas[j]) + areaCost - pixels(areas[i] | areas[j]);
                if (saved > best) best = saved, bestI = i, bestJ = j;
            }
        if (best <= 0) break;
        const QRect joined = areas[bestI] | areas[bestJ];
        // What the joined one holds whole needs no pass of its own.
        std::erase_if(areas, [&](const QRect& r) { return joined.contains(r); });
        areas.push_back(joined);
    }
    return areas;
}

namespace {
/// Qt's raster engine hands each fill of many spans to its global thread pool in pieces, and waits
/// for them, unless it runs on one of that pool's own threads: a cut scene's frame at 1920 by 1080
/// spent about half its time in the system, waking those threads and waiting for them. The loop's
/// paints therefore run on one thread of that pool, kept for them, while the loop waits: each fill
/// is painted whole where it is asked for. One thread, always the same, so that its fonts and their
/// glyphs are loaded once.
class PaintThread {
public:
    static PaintThread& instance() {
        static PaintThread thread;
        return thread;
    }

    /// Runs `work` there and waits for it; runs it here on any thread but the application's,
    /// on the paint thread itself, and without an application (nothing would stop the thread).
    void run(const std::function<void()>& work) {
        auto* app = QCoreApplication::instance();
        if (!app || QThread::currentThread() != app->thread()) return work();
        std::unique_lock hold(_lock);
        if (!start(hold)) {
            hold.unlock();
            return work();
        }
        _job = &work;
        _failed = nullptr;
        _wake.notify_all();
        _wake.wait(hold, [&] { return !_job; });
        if (_failed) std::rethrow_exception(std::exchange(_failed, nullptr));
    }

private:
    /// Starts the thread once; false once it has stopped (the application is ending).
    bool start(std::unique_lock<std::mutex>& hold) {
        if (_state == State::IDLE) {
            _state = State::STARTING;
            // The pool waits for its tasks as the application ends, and as the pool itself goes at
            // the program's exit where no one ends the application: the thread leaves before both.
            auto* pool = QThreadPool::globalInstance();
            qAddPostRoutine([] { instance().stop(); });
            std::atexit([] { instance().stop(); });
            pool->start([this] { serve(); });
        }
        _wake.wait(hold, [&] { return _state != State::STARTING; });
        return _state == State::RUNNING;
    }
    void serve() {
        std::unique_lock hold(_lock);
        // Stopped before it came: the application is ending.
        _state = _stopping ? State::STOPPED : State::RUNNING;
        _wake.notify_all();
        while (_state == State::RUNNING) {
            _wake.wait(hold, [&] { return _job || _stopping; });
            if (!_job) break;
            hold.unlock();
            std::exception_ptr failed;
            try {
                (*_job)();
            } catch (...) {
                failed = std::current_exception();
            }
            hold.lock();
            _failed = failed;
            _job = nullptr;
            _wake.notify_all();
        }
        _state = State::STOPPED;
    }
    void stop() {
        std::unique_lock hold(_lock);
        _stopping = true;
        _wake.notify_all();
    }

    enum class State { IDLE, STARTING, RUNNING, STOPPED };
    std::mutex _lock;
    std::condition_variable _wake;
    State _state = State::IDLE;
    bool _stopping = false;
    const std::function<void()>* _job = nullptr;
    std::exception_ptr _failed;
};
} // namespace

void Renderer::paint(QPainter& painter, std::uint32_t background) {
    PaintThread::instance().run([&] { paintHere(painter, background); });
}

void Renderer::paintHere(QPainter& painter, std::uint32_t background) {
    Impl& im = *_impl;
    im.drawn = 0;
    if (!im.root || im.pending.isEmpty()) return;
    if (!painting) shapeImages().nextFrame();
    ++painting;
    struct Done {
        ~Done() { --painting; }
    } done;
    const Showing everywhere(EVERYWHERE); // a paint inside another's layer sees its own device
    // Each damaged rectangle is painted alone, with only what lies in it. Past a few dozen, or where
    // they fill most of the one rectangle that holds them all, that one costs less: what lies over
    // several (a cut scene's shapes drawn from their documents, its layers) is drawn once, not in
    // each, and what a transformed image shows no longer depends on where a rectangle began. Only
    // a paint with a background joins them so: one over what is there (a billboard's picture, its
    // damage cleared by its caller) would paint what lies between them over itself.
    im.lastPaintClock = im.pictureClock;
    std::vector<QRect> areas(im.pending.begin(), im.pending.end());
    const QRect bounds = im.pending.boundingRect();
    qint64 damaged = 0;
    for (const QRect& r : areas)
        damaged += qint64(r.width()) * r.height();
    if (areas.size() > 24 ||
        (background && qint64(bounds.width()) * bounds.height() * JOINED_DAMAGE_SHARE <= damaged * 100))
        areas = {bounds};
    else if (background)
        areas = joinedAreas(std::move(areas), qint64(im.width) * im.height / JOINED_AREA_COST);
    im.pending = QRegion();
    const QTransform base = painter.worldTransform();
    std::optional<QRect> stageArea;
    if (auto* stage = dynamic_cast<const Stage*>(im.root))
        stageArea =
            outward(im.device.apply(Rect{0, 0, double(stage->stageWidth), double(stage->stageHeight)}));
    // A stage shows nothing beyond its edges: the borders around it stay black.
    std::vector<QRect> insides;
    for (const QRect& area : areas)
        insides.push_back(stageArea ? area & *stageArea : area);
    struct LetGo {
        ~LetGo() {
            if (painting == 1) endShapesAhead();
        }
    } letGo;
    if (painting == 1) im.makeShapesAhead(base, insides);
    for (std::size_t i = 0; i < areas.size(); ++i) {
        const QRect &area = areas[i], &inside = insides[i];
        painter.save();
        if (stageArea) {
            painter.setClipRect(area);
            for (const QRect& r : QRegion(area) - QRegion(inside))
                painter.fillRect(r, Qt::black);
        }
        painter.setClipRect(inside);
        if (background) {
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            painter.fillRect(inside, QColor::fromRgba(background));
            painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        }
        if (!inside.isEmpty()) {
            struct Ahead {
                Impl& im;
                ~Ahead() { im.endLayersAhead(); } // where the paint failed
            } ahead{im};
            if (painting == 1) im.startLayersAhead(inside);
            im.draw(painter, base, *im.root, im.device, 1, inside, false);
            if (const auto failed = im.endLayersAhead()) std::rethrow_exception(failed);
        }
        painter.restore();
    }
    im.letSparesGo();
}

void Renderer::paint(BitmapData& target, std::uint32_t background) {
    QPainter p(static_cast<QImage*>(target.native()));
    paint(p, background);
}

void Renderer::reset() {
    _impl->known = false;
    _impl->layerBlocks->clear();
    _impl->previous.clear();
    _impl->visits.clear();
    _impl->cached.clear();
    _impl->untinted.clear();
    _impl->pictures.clear();
    _impl->pictureBytes = 0;
}

void Renderer::keepPictures(bool on) {
    _impl->keepPictures = on;
    _impl->lookedAt = 0; // the survey places kept pictures: the next one looks again
    if (on) return;
    _impl->pictures.clear();
    _impl->pictureBytes = 0;
}

int Renderer::drawnCount() const {
    return _impl->drawn;
}

std::int64_t Renderer::layerBytes() const {
    qint64 bytes = _impl->layerBlocks->bytes();
    for (const auto& [owner, entry] : _impl->cached)
        bytes += entry.image.sizeInBytes();
    for (const auto& [owner, entry] : _impl->untinted)
        bytes += entry.plain.image.sizeInBytes() + entry.image.sizeInBytes();
    return bytes;
}

std::shared_ptr<BitmapData> renderStage(const DisplayObject& stage, int width, int height, double scale) {
    const int w = std::max(1, static_cast<int>(std::lround(width * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(height * scale)));
    auto image = std::make_shared<BitmapData>(w, h);
    std::uint32_t background = 0;
    if (auto* s = dynamic_cast<const Stage*>(&stage)) background = 0xFF000000u | s->color;
    Renderer renderer;
    renderer.damage(stage, w, h, scale);
    QPainter p(static_cast<QImage*>(image->native()));
    renderer.paint(p, background);
    return image;
}

std::shared_ptr<BitmapData> captureBitmap(const DisplayObject& object, double scale) {
    const Rect bounds = object.getBounds(&object);
    const int w =
        std::max(1, static_cast<int>(std::ceil(bounds.right() * scale) - std::floor(bounds.x * scale)));
    const int h =
        std::max(1, static_cast<int>(std::ceil(bounds.bottom() * scale) - std::floor(bounds.y * scale)));
    auto image = std::make_shared<BitmapData>(w, h);
    Renderer renderer;
    renderer.damage(object, w, h, scale, {-std::floor(bounds.x * scale), -std::floor(bounds.y * scale)});
    QPainter p(static_cast<QImage*>(image->native()));
    ++capturing;
    struct Done {
        ~Done() { --capturing; }
    } done;
    renderer.paint(p, 0);
    return image;
}

Rect paintedArea(const BitmapData& bitmap) {
    const QRect r = paintedRect(*static_cast<const QImage*>(bitmap.native()));
    return {double(r.x()), double(r.y()), double(r.width()), double(r.height())};
}

TrimmedCapture captureTrimmed(const DisplayObject& object, double scale) {
    const Rect bounds = object.getBounds(&object);
    const double originX = std::floor(bounds.x * scale), originY = std::floor(bounds.y * scale);
    const auto full = captureBitmap(object, scale);
    const Rect area = paintedArea(*full);
    if (area.isEmpty()) return {std::make_shared<BitmapData>(1, 1), originX / scale, originY / scale};
    auto trimmed = std::make_shared<BitmapData>(1, 1);
    *static_cast<QImage*>(trimmed->native()) =
        static_cast<const QImage*>(full->native())
            ->copy(int(area.x), int(area.y), int(area.width), int(area.height));
    return {trimmed, (originX + area.x) / scale, (originY + area.y) / scale};
}

} // namespace brellum::platform
