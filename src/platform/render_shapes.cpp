// SVG shapes: their documents' texts kept deflated, their images kept at the scales they are drawn
// within one budget, the images made ahead of a paint on several threads, and the zoom records
// that tell a shape in a zoom.
#include "platform/render_internal.h"

#include "platform/art_library.h"
#include "platform/display_stage.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QSvgRenderer>
#include <QThreadPool>

#include <zlib.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <limits>
#include <list>
#include <mutex>
#include <regex>
#include <stdexcept>
#include <string_view>
#include <thread>

namespace brellum::platform {

using namespace drawing;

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
    /// What the paint's bound on the device scale made of (sx, sy) for the image: 1 where the
    /// image is at that scale (see boundedScale).
    double bound = 1;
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
/// The image of `svg` at a scale, drawn by `renderer` (its document): only its painted part is kept.
ShapeImage shapeImage(const SvgData& svg, QSvgRenderer& renderer, double scaleX, double scaleY) {
    const double iw = svg.viewBox.width * scaleX, ih = svg.viewBox.height * scaleY;
    QImage image = clearImage(std::max(1, static_cast<int>(std::ceil(iw))),
                              std::max(1, static_cast<int>(std::ceil(ih))));
    {
        // Painted through images of its own over the same pixels: an image painted on keeps the
        // painter's engine, with the buffers its paths grew, for as long as it lives (a full budget
        // of images held 4 to 7 MB so, more as the evening's matches drew more shapes). A large one
        // in bands of rows, those on other threads drawn from parses of their own.
        const QRectF target(0, 0, iw, ih);
        const std::thread::id here = std::this_thread::get_id();
        const auto draw = [&](QPainter& p) {
            if (std::this_thread::get_id() == here) return renderer.render(&p, target);
            QSvgRenderer(svg.impl->source()).render(&p, target);
        };
        if (!drawPathsOnInBands(image, draw)) {
            QImage device(image.bits(), image.width(), image.height(), image.bytesPerLine(), image.format());
            QPainter p(&device);
            p.setRenderHint(QPainter::Antialiasing);
            renderer.render(&p, target);
        }
    }
    // Most shapes paint a small part of their view box (an effect's frames, a part's piece).
    QRect painted = paintedRect(image);
    if (painted.isEmpty()) painted = {0, 0, 1, 1};
    if (painted.width() * qint64(painted.height()) * 4 >= image.width() * qint64(image.height()) * 3)
        painted = image.rect();
    // The image itself where all of it is kept: a copy of a window-sized one took some 5 ms.
    if (painted == image.rect()) return ShapeImage{svg.impl.get(), {0, 0}, std::move(image)};
    return ShapeImage{svg.impl.get(), painted.topLeft(), image.copy(painted)};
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
        bool stepped = false; // for a shape in a zoom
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

} // namespace

/// Waits for the threads making images ahead, and lets go of what they made.
void drawing::endShapesAhead() {
    auto& ahead = madeAhead();
    ahead.stopping = true;
    ahead.finished.acquire(std::exchange(ahead.helpers, 0));
    ahead.stopping = false;
    ahead.next = 0;
    ahead.made.clear();
    ahead.groups.clear();
    shapesOnThreads = false;
}

void makeShapeImagesAhead(bool on) {
    madeAhead().on = on;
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
                                             bool zooming, double bound) {
    return std::find_if(scales.begin(), scales.end(), [&](const auto& s) {
        return s.stepped == zooming && s.sx == qx && s.sy == qy && s.bound == bound;
    });
}

/// What the device scale of the paint under way makes of a shape's scale where its image could
/// not be kept at that scale: above SHAPE_SCALE_BOUND, the image is made as at that device scale
/// and scaled up where it is drawn. 1 in a capture, which is the image its caller keeps.
double boundedScale() {
    return capturing || paintScale <= SHAPE_SCALE_BOUND ? 1 : SHAPE_SCALE_BOUND / paintScale;
}

/// The record of the image a draw at the scale (qx, qy) in 1/256 units uses: the one at that
/// scale, or the one the paint's bound on the scale made.
std::vector<ShapeScale>::iterator foundImage(std::vector<ShapeScale>& scales, qint64 qx, qint64 qy,
                                             bool zooming) {
    const auto found = foundScale(scales, qx, qy, zooming, 1);
    const double bound = boundedScale();
    return found != scales.end() || bound == 1 ? found : foundScale(scales, qx, qy, zooming, bound);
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

/// What of the scale (dx, dy) a new image of `svg` is made at: all of it where that image can be
/// kept, else the paint's bound where the image at the bounded scale can (a window-sized
/// background at 3840 by 2160 was drawn from its document at every frame, some 30 ms each time);
/// none where the shape is drawn from its document.
std::optional<double> imageBound(const SvgData& svg, double dx, double dy) {
    if (keepsImageAt(svg, dx, dy)) return 1;
    const double bound = boundedScale();
    if (bound < 1 && keepsImageAt(svg, dx * bound, dy * bound)) return bound;
    return std::nullopt;
}

/// The scale a new image of `svg` drawn under (sx, sy) would be made at, if it needs one.
std::optional<std::pair<double, double>> newImageScale(const SvgData& svg, double sx, double sy,
                                                       bool zooming) {
    if (sx <= 0 || sy <= 0) return std::nullopt;
    const auto [dx, dy] = drawnScale(sx, sy, zooming);
    auto& mine = svg.impl->scales;
    const auto found = foundImage(mine, std::llround(dx * 256), std::llround(dy * 256), zooming);
    if (found == mine.end()) {
        const auto bound = imageBound(svg, dx, dy);
        if (!bound) return std::nullopt;
        return std::pair{dx * *bound, dy * *bound};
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
    const auto found = foundImage(mine, std::llround(dx * 256), std::llround(dy * 256), zooming);
    if (found != mine.end() && found->image) shapeImages().keep(*found);
}
} // namespace

namespace {
/// The fewest device pixels a shape drawn from its document covers to be drawn in bands: below, a
/// band's parse and painter cost more than they save (a cut scene's panel frames, some thousands a
/// scene, drew a tenth slower so); the cut scenes' shapes of four million or more took 40% less.
constexpr double BANDED_SHAPE_PIXELS = 1 << 20;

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
    const auto found = foundImage(mine, qx, qy, zooming);
    const auto bound = found != mine.end() ? std::optional(found->bound) : imageBound(svg, dx, dy);
    if (!bound) {
        // Too big to keep, or drawn into a capture that is the image its caller keeps.
        QSvgRenderer& parse = impl->renderer();
        // Drawn from with nothing else shared held, by one thread at a time.
        const std::unique_lock drawing = impl->drawnFrom();
        shared.release();
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        prepare(painter, target);
        // A large one is drawn in bands, those on other threads from parses of their own: a
        // document draws on one thread.
        const QRectF reach = painter.worldTransform().mapRect(target);
        const std::thread::id here = std::this_thread::get_id();
        if (reach.width() * reach.height() < BANDED_SHAPE_PIXELS)
            parse.render(&painter, target);
        else
            drawPathsInBands(painter, target, [&](QPainter& p) {
                if (std::this_thread::get_id() == here) return parse.render(&p, target);
                QSvgRenderer(impl->source()).render(&p, target);
            });
        painter.restore();
        return;
    }
    const bool firstImage = found == mine.end() && mine.empty();
    ShapeScale& kept = found != mine.end()
                           ? *found
                           : images.record(*impl, {qx, qy, zooming, dx * *bound, dy * *bound, *bound});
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
        drawInBands(painter, QRectF(offset, image.size()),
                    [&](QPainter& p) { p.drawImage(QPointF(offset), image); });
    }
    painter.restore();
    // Only once drawn: making room may take this shape's other images and its parsed document.
    if (!made) return;
    shared.again();
    // Found again: another thread may have recorded scales meanwhile, or given this one its image.
    if (const auto record = foundScale(mine, qx, qy, zooming, *bound); record != mine.end() && !record->image)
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

void Shape::paintContent(QPainter& painter) const {
    if (_svg) drawShape(*_svg, painter, zooming(*this));
    graphics.paint(painter);
}

void drawing::nextShapeImagesFrame() {
    shapeImages().nextFrame();
}

void drawing::setShapeDeviceScale(double scale) {
    shapeImages().deviceScale = scale;
}

// --- the shapes a paint will make new images of ---

/// Finds the shapes a paint within `clip` will draw at a scale they have no image of, as draw
/// walks the tree; `met`: the shapes met so far in this paint (met again, a shape is no zoom).
/// A few more or fewer only cost or save time, since only an image a shape asks for is taken.
struct Renderer::Impl::Ahead {
    const QRect& clip;
    std::unordered_set<const Shape*>& met;
    std::vector<MadeAhead::Made>& out;
};

void Renderer::Impl::shapesAhead(const DisplayObject& o, const QTransform& base, const Matrix& world,
                                 bool whole, bool asLayer, const Ahead& ahead) const {
    if (!o.visible) return;
    // Clear, it and all it holds are left out, as the paint leaves them.
    if (!asLayer && o.alpha * o.colorTransform->alphaMultiplier <= 0) return;
    if (&o != root && !asLayer) {
        if (needsLayer(o)) {
            if (o.cacheAsBitmap && cacheShows(o, world)) return; // kept from an earlier paint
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
            if (scale &&
                std::none_of(ahead.out.begin(), ahead.out.end(), [&](const auto& m) { return m.key == key; }))
                ahead.out.push_back({key, 0, std::nullopt, zoom});
        }
    const auto* c = o.asContainer();
    if (!c || o.scale9Grid->has_value()) return; // sliced cells have scales of their own
    const auto masks = siblingMasks(*c);
    for (auto& child : c->children())
        if (!masks.count(child.get()))
            shapesAhead(*child, base, child->matrix().concat(world), whole, false, ahead);
}

/// Takes, of the images `found` lists for the paint about to start, those made before it for an
/// object asked for ahead (Renderer::makeShapesAhead).
void takeMadeBefore(std::vector<MadeAhead::Made>& found);

void Renderer::Impl::makeShapesAhead(const QTransform& base, const std::vector<QRect>& clips) {
    auto& ahead = madeAhead();
    endShapesAhead();
    if (!ahead.on || capturing || !root) return;
    std::vector<MadeAhead::Made> found;
    std::unordered_set<const Shape*> met;
    for (const QRect& clip : clips)
        if (!clip.isEmpty()) shapesAhead(*root, base, device, false, false, {clip, met, found});
    takeMadeBefore(found);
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

// --- the shapes a later paint will draw ---

namespace {
/// Shape images made outside any paint, on threads of their own, for the objects a stage asked for
/// ahead of their first paint (Stage::makeShapesAhead): each is the image that paint would make, of
/// the same document at the same scale, given to its shape at the start of a later paint.
struct MadeBefore {
    struct Image {
        qint64 qx, qy; // the scale asked for, in 1/256 units
        bool stepped;  // for a shape in a zoom
        double scaleX, scaleY, bound;
        std::optional<ShapeImage> made;
    };
    struct Job {
        std::shared_ptr<const SvgData> svg;
        std::vector<Image> images;
        std::uint64_t look = 0;   // which look for them found them
        const void* of = nullptr; // the object asked for, told apart from others only
    };
    std::mutex lock;
    std::condition_variable finished;
    /// Kept apart from the budget until a paint takes them: the movie's rays, made after them,
    /// pushed them out before the cut scene began.
    std::vector<Job> done;
    int running = 0;
    std::uint64_t age = 0;                        // paints since they were done
    std::chrono::steady_clock::time_point doneAt; // when the last was
    std::uint64_t looks = 0;
    std::int64_t given = 0, drawn = 0;
    /// Made on three of the pool's threads at most: the others serve the paints meanwhile (a
    /// movie's, 5 to 20 ms).
    static constexpr int WORKERS = 3;
    std::list<Job> queue, making;
    int workers = 0;
};

MadeBefore& madeBefore() {
    static auto* before = new MadeBefore; // never destroyed: the pool's threads may outlive statics
    return *before;
}

/// Makes the queued jobs' images until none is left.
void makeBefore() {
    auto& before = madeBefore();
    std::unique_lock hold(before.lock);
    while (!before.queue.empty()) {
        // Seen by later looks while it is made, which ask for none of its images again.
        before.making.splice(before.making.end(), before.queue, before.queue.begin());
        const auto job = std::prev(before.making.end());
        hold.unlock();
        try {
            QSvgRenderer parse(job->svg->impl->source());
            if (parse.isValid())
                for (auto& image : job->images)
                    image.made = shapeImage(*job->svg, parse, image.scaleX, image.scaleY);
        } catch (const std::exception&) {
            // Left for the paint, which reads the document again and reports what is wrong.
        }
        hold.lock();
        before.drawn += std::count_if(job->images.begin(), job->images.end(),
                                      [](const auto& image) { return image.made.has_value(); });
        before.done.push_back(std::move(*job));
        before.making.erase(job);
        before.doneAt = std::chrono::steady_clock::now();
        --before.running;
        before.finished.notify_all();
    }
    --before.workers;
}

/// What a look for the images of an object asked for ahead finds: the images, and each shape's
/// scale on its stage, which the next look compares with its own as a paint does (asked for again
/// at its next frame, a shape whose scale changed is in a zoom).
struct LookBefore {
    std::vector<MadeBefore::Job>& jobs;
    const std::unordered_map<const Shape*, std::pair<qint64, qint64>>& last;
    std::unordered_map<const Shape*, std::pair<qint64, qint64>> now;
};

/// Finds the images a paint of `o` under `world` would make, as shapesAhead does for a paint under
/// way; `top`: the object asked for, which may be hidden until it is shown.
void findShapesBefore(const DisplayObject& o, const QTransform& base, const Matrix& world, bool top,
                      LookBefore& look) {
    if (!top && (!o.visible || o.alpha * o.colorTransform->alphaMultiplier <= 0)) return;
    // What a layer or a kept picture holds is drawn on an image of its own, at the same scale.
    const QTransform inside = needsLayer(o) || pictureOf(o, world) ? QTransform() : base;
    if (o.kind() == DisplayObject::Kind::SHAPE)
        if (const auto& svg = static_cast<const Shape&>(o).svg()) {
            const auto& shape = static_cast<const Shape&>(o);
            const Matrix m = shape.concatenatedMatrix();
            const std::pair onStage{std::llround(std::hypot(m.a, m.b) * 256),
                                    std::llround(std::hypot(m.c, m.d) * 256)};
            const auto last = look.last.find(&shape);
            const bool zoom = last != look.last.end() && last->second != onStage;
            look.now[&shape] = onStage;
            const QTransform t = toQt(world) * inside;
            const auto [sx, sy] =
                drawnScale(std::hypot(t.m11(), t.m12()), std::hypot(t.m21(), t.m22()), zoom);
            auto& mine = svg->impl->scales;
            const qint64 qx = std::llround(sx * 256), qy = std::llround(sy * 256);
            const auto found = sx > 0 && sy > 0 ? foundImage(mine, qx, qy, zoom) : mine.end();
            std::optional<MadeBefore::Image> image;
            if (found != mine.end()) {
                if (!found->image) // let go by the budget: made at its first scale
                    image = {found->sx, found->sy, zoom, found->scaleX, found->scaleY, found->bound, {}};
            } else if (sx > 0 && sy > 0) {
                if (const auto bound = imageBound(*svg, sx, sy))
                    image = {qx, qy, zoom, sx * *bound, sy * *bound, *bound, {}};
            }
            if (image) {
                auto& jobs = look.jobs;
                auto job =
                    std::find_if(jobs.begin(), jobs.end(), [&](const auto& j) { return j.svg == svg; });
                if (job == jobs.end()) job = jobs.insert(jobs.end(), {svg, {}});
                if (std::none_of(job->images.begin(), job->images.end(), [&](const auto& i) {
                        return i.qx == image->qx && i.qy == image->qy && i.stepped == image->stepped &&
                               i.bound == image->bound;
                    }))
                    job->images.push_back(std::move(*image));
            }
        }
    const auto* c = o.asContainer();
    if (!c || o.scale9Grid->has_value()) return; // sliced cells have scales of their own
    const auto masks = siblingMasks(*c);
    for (auto& child : c->children())
        if (!masks.count(child.get()))
            findShapesBefore(*child, inside, child->matrix().concat(world), false, look);
}
} // namespace

namespace {
/// Leaves out of `jobs` the images an earlier look asked for that no paint has taken yet: an object
/// asked for at several frames (a movie's, in turn) finds a shape whose scale stays where it was
/// at each, and its image would be made as many times.
void dropAskedBefore(const MadeBefore& before, std::vector<MadeBefore::Job>& jobs) {
    const auto asked = [&](const MadeBefore::Job& job, const MadeBefore::Image& image) {
        const auto same = [&](const MadeBefore::Job& earlier) {
            return earlier.svg == job.svg &&
                   std::any_of(earlier.images.begin(), earlier.images.end(), [&](const auto& i) {
                       return i.qx == image.qx && i.qy == image.qy && i.stepped == image.stepped &&
                              i.bound == image.bound;
                   });
        };
        return std::any_of(before.queue.begin(), before.queue.end(), same) ||
               std::any_of(before.making.begin(), before.making.end(), same) ||
               std::any_of(before.done.begin(), before.done.end(), same);
    };
    for (auto& job : jobs)
        std::erase_if(job.images, [&](const auto& image) { return asked(job, image); });
    std::erase_if(jobs, [](const auto& job) { return job.images.empty(); });
}
} // namespace

void Renderer::Impl::makeShapesBefore(const QTransform& base) {
    std::vector<MadeBefore::Job> jobs;
    {
        const Shared shared;
        const std::unordered_map<const Shape*, std::pair<qint64, qint64>> none;
        // One off the stage is judged as it will stand once put back under parents that neither
        // scale nor turn it: a screen a scene covered, about to come back.
        for (const auto& weak : std::exchange(shapesBefore, {}))
            if (const auto o = weak.lock(); o && root && (o->stage() == root || !o->stage())) {
                // Its shapes' scales at the last look, if that was of it.
                std::vector<MadeBefore::Job> its;
                LookBefore look{its, scalesOf.lock() == o ? scalesBefore : none, {}};
                findShapesBefore(*o, base, o->concatenatedMatrix().concat(device), true, look);
                scalesBefore = std::move(look.now);
                scalesOf = o;
                for (auto& job : its)
                    job.of = o.get();
                std::move(its.begin(), its.end(), std::back_inserter(jobs));
            }
    }
    if (capturing || jobs.empty()) return;
    auto& before = madeBefore();
    const std::lock_guard hold(before.lock);
    dropAskedBefore(before, jobs);
    if (jobs.empty()) return;
    before.running += static_cast<int>(jobs.size());
    ++before.looks;
    for (auto& job : jobs) {
        job.look = before.looks;
        before.queue.push_back(std::move(job));
    }
    for (; before.workers < MadeBefore::WORKERS; ++before.workers)
        QThreadPool::globalInstance()->start(&makeBefore);
}

namespace {
/// Gives the shape the image made before for it, recorded as the paint that drew it would have.
void giveMadeBefore(const SvgData& svg, MadeBefore::Image& image) {
    auto& mine = svg.impl->scales;
    const auto found = foundScale(mine, image.qx, image.qy, image.stepped, image.bound);
    ShapeScale& kept = found != mine.end()
                           ? *found
                           : shapeImages().record(*svg.impl, {image.qx, image.qy, image.stepped, image.scaleX,
                                                              image.scaleY, image.bound});
    if (kept.image) return;
    shapeImages().add(kept, std::move(*image.made));
    image.made.reset();
    ++madeBefore().given;
}
} // namespace

void takeMadeBefore(std::vector<MadeAhead::Made>& found) {
    auto& before = madeBefore();
    const std::lock_guard hold(before.lock);
    if (before.done.empty()) return;
    const Shared shared;
    std::unordered_map<const void*, std::uint64_t> taken; // the latest look taken from, by object
    std::erase_if(found, [&](const MadeAhead::Made& m) {
        for (auto& job : before.done)
            if (job.svg.get() == m.key.svg)
                for (auto& image : job.images)
                    // Recorded as the paint will look for it: a shape at rest at a step of its zoom
                    // has a still image and a stepped one at the same scale.
                    if (image.made && image.stepped == m.stepped && image.scaleX == m.key.scaleX &&
                        image.scaleY == m.key.scaleY) {
                        giveMadeBefore(*job.svg, image);
                        auto& latest = taken[job.of];
                        latest = std::max(latest, job.look);
                        return true;
                    }
        return false;
    });
    // The frame they were made for is painted: what it did not take, and what earlier looks of
    // the same object found, no paint will. Another object's (a cut scene's, asked for before the
    // movie in front of it) wait for their own paint.
    std::erase_if(before.done, [&](const auto& job) {
        const auto latest = taken.find(job.of);
        return latest != taken.end() && job.look <= latest->second;
    });
}

void drawing::ageShapesMadeBefore() {
    auto& before = madeBefore();
    const std::lock_guard hold(before.lock);
    if (before.done.empty()) {
        before.age = 0;
        return;
    }
    // Unused for as many paints and as long as a kept image: the paints of a playback's stadium and
    // characters' pictures alone counted 75 in 360 ms, before the screen after it was shown.
    if (++before.age > SHAPE_IMAGES_IDLE_PAINTS &&
        std::chrono::steady_clock::now() - before.doneAt > SHAPE_IMAGES_IDLE)
        before.done.clear(), before.age = 0;
}

void finishShapesAhead() {
    auto& before = madeBefore();
    std::unique_lock hold(before.lock);
    before.finished.wait(hold, [&] { return before.running == 0; });
}

std::int64_t shapeImagesMadeBefore() {
    return madeBefore().given;
}

std::int64_t shapeImagesDrawnBefore() {
    auto& before = madeBefore();
    const std::lock_guard hold(before.lock);
    return before.drawn;
}

} // namespace brellum::platform
