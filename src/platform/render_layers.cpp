// Layers: objects painted as one image each (filters, colour transforms, blend modes, masks,
// cacheAsBitmap), the tinted layers kept beside what they tint and painted ahead on several threads,
// the kept pictures of objects that name what they show, and the memory their images reuse.
#include "platform/render_internal.h"

#include "platform/text_field.h"
#include "platform/text_flow.h"

#include <QThreadPool>

#include <array>
#include <thread>
#include <tuple>

namespace brellum::platform {

using namespace drawing;

namespace {
/// What a colour transform makes of each channel's 256 values.
struct ColourTables {
    // The key that colourTables compares to recognise a transform whose tables it already holds.
    ColorTransform transform;
    std::array<std::uint32_t, 256> alpha{}, red{}, green{}, blue{};

    explicit ColourTables(const ColorTransform& ct)
        : transform(ct) {
        // One call of apply fills an entry in all four tables, since the same value stands in
        // every channel: for v = 0x80 it is given 0x80808080. This holds only while each output
        // channel depends on its own input channel alone. The results keep their place in the
        // pixel, so four entries can simply be OR-ed together.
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
    // Each thread has its own list, so layers painted on several threads need no lock here. The
    // reference handed out lasts only until a later miss on the same thread, which may move the
    // vector's elements or overwrite the slot.
    thread_local std::vector<ColourTables> recent;
    thread_local std::size_t next = 0;
    constexpr std::size_t KEPT = 16;
    for (const auto& t : recent)
        if (t.transform == ct) return t;
    // The list grows until it is full; after that the slots are replaced in turn, whether or not
    // they were used lately.
    if (recent.size() < KEPT) return recent.emplace_back(ct);
    recent[next] = ColourTables(ct);
    // The exchange yields the slot just filled and moves the counter on: with next at 15 it
    // returns recent[15] and leaves next at 0.
    return recent[std::exchange(next, (next + 1) % KEPT)];
}

/// Each channel's straight value at each alpha, as Qt's own conversion from premultiplied pixels
/// gives it: that differs from Qt's per-pixel function for some values, and the tint must show
/// what it showed when it converted the whole image first.
const std::array<std::uint8_t, 256 * 256>& straightValues() {
    // A function's static is initialised once even when several threads arrive together, and it is
    // only read afterwards.
    static const auto table = [] {
        QImage premultiplied(256, 256, QImage::Format_ARGB32_Premultiplied);
        // Row a, column v holds a grey of value v at alpha a, so one conversion answers for all
        // 65536 pairs, and the entry for a pair lies at a * 256 + v. Grey is enough because the
        // three colour channels convert alike.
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

// Changes the pixels in place and leaves the image premultiplied. Each pixel is taken back to
// straight colour, sent through the tables and premultiplied again, because the transform works on
// straight values.
void applyColorTransform(QImage& image, const ColorTransform& ct) {
    // Each channel maps its 256 values through a table made by the transform itself: the same
    // pixels as the transform applied to each, without its arithmetic over millions of them.
    const ColourTables& t = colourTables(ct);
    const auto &alpha = t.alpha, &red = t.red, &green = t.green, &blue = t.blue;
    // A clear pixel can gain alpha only from a positive alpha offset. Without one, such pixels are
    // skipped in the loop below, which spares the large empty parts of a layer.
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
            // At alpha 255 straight and premultiplied values are equal, so opaque pixels need no
            // lookup. The others read their three channels from the table row of their own alpha.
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
// Works on straight colour, hence the conversion before the loop and the one back after it. The
// matrix is read as four rows of five: the weights of red, green, blue and alpha, then an offset
// on the 0 to 255 scale.
void applyColorMatrix(QImage& image, const ColorMatrixFilter& f) {
    image = image.convertToFormat(QImage::Format_ARGB32);
    const auto& m = f.matrix;
    const int w = image.width(), h = image.height();
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < w; ++x) {
            // All four channels are copied out before the pixel is written, as each output row
            // needs every original input.
            const double r = qRed(line[x]), g = qGreen(line[x]), b = qBlue(line[x]), a = qAlpha(line[x]);
            auto ch = [&](int row) {
                // Rows follow one another in the array: row 2, which makes blue, starts at entry
                // 10.
                const double* k = &m[static_cast<std::size_t>(row * 5)];
                // Rounded, then held in range: weights 0.5, 0, 0, 0 and offset 20 turn a red of
                // 100 into 70, while a weight of 1.5 on a red of 200 gives 300 and is cut to 255.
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
    // Blurs the plane along one direction with a running sum, so the cost for each value does not
    // grow with the radius. A radius below 1 leaves the plane as it is.
    auto pass = [&](int radius, bool horizontal) {
        if (radius < 1) return;
        const int n = horizontal ? w : h, lines = horizontal ? h : w;
        for (int l = 0; l < lines; ++l) {
            auto at = [&](int i) -> float& {
                return horizontal ? plane[static_cast<std::size_t>(l * w + i)]
                                  : plane[static_cast<std::size_t>(i * w + l)];
            };
            double sum = 0;
            // The sum reads from this copy, because the plane is overwritten along the way and
            // would otherwise feed blurred values back into the window.
            std::vector<float> line(static_cast<std::size_t>(n));
            for (int i = 0; i < n; ++i)
                line[static_cast<std::size_t>(i)] = at(i);
            // The window for the first value. Places outside the line count as zero but the
            // divisor stays the full window width, so values fade towards the borders.
            for (int i = -radius; i <= radius; ++i)
                if (i >= 0 && i < n) sum += line[static_cast<std::size_t>(i)];
            for (int i = 0; i < n; ++i) {
                at(i) = static_cast<float>(sum / (2 * radius + 1));
                // Slides the window by one place: with radius 2 at i = 3, value 1 leaves and value
                // 6 enters, which gives 2 to 6 for i = 4.
                const int out = i - radius, in = i + radius + 1;
                if (out >= 0) sum -= line[static_cast<std::size_t>(out)];
                if (in < n) sum += line[static_cast<std::size_t>(in)];
            }
        }
    };
    // Each pass takes a third of the blur, so the three together reach about as far as asked: a
    // blur of 6 makes three passes of radius 2. A blur below 1.5 rounds to radius 0 and does
    // nothing.
    for (int i = 0; i < 3; ++i) {
        pass(static_cast<int>(std::lround(rx / 3)), true);
        pass(static_cast<int>(std::lround(ry / 3)), false);
    }
}

// The image's alpha is blurred into a plane, the plane is painted in the glow's colour, and the
// two pictures are composed. The result has the image's own size, so an outer glow shows only as
// far as the caller left a margin around the drawing.
void applyGlow(QImage& image, const GlowFilter& g, double scale) {
    const int w = image.width(), h = image.height();
    std::vector<float> plane(static_cast<std::size_t>(w * h));
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            const float a = qAlpha(line[x]) / 255.0f;
            // An inner glow comes in from outside the shape, so it starts from the inverted alpha.
            plane[static_cast<std::size_t>(y * w + x)] = g.inner ? 1 - a : a;
        }
    }
    blurPlane(plane, w, h, g.blurX * scale, g.blurY * scale);
    QImage glow(w, h, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(glow.scanLine(y));
        for (int x = 0; x < w; ++x) {
            // Strength is applied before the limit and the glow's alpha after it: 0.4 at strength
            // 3 is cut to 1, and with alpha 0.5 it ends as 128 of 255. A strong glow is thus never
            // more opaque than its alpha.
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
        // Source-atop lays the glow over the picture and keeps the picture's alpha; source-in
        // keeps only the glow, cut to the picture's shape.
        p.setCompositionMode(g.knockout ? QPainter::CompositionMode_SourceIn
                                        : QPainter::CompositionMode_SourceAtop);
        p.drawImage(0, 0, glow);
    } else {
        p.drawImage(0, 0, glow);
        // Outside, the picture is drawn over the glow, or with knockout its shape is cut out of
        // the glow and the picture itself is not seen.
        p.setCompositionMode(g.knockout ? QPainter::CompositionMode_DestinationOut
                                        : QPainter::CompositionMode_SourceOver);
        p.drawImage(0, 0, image);
    }
    // The painter must let go of the image before it is moved from.
    p.end();
    image = std::move(out);
}

// Blend modes without a case of their own are drawn as ordinary source-over.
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

// Rounds each side up to a multiple of LAYER_ROOM, so that sizes a little apart ask for blocks of
// the same length. Were it 64, a side of 130 would become 192, and 192 would stay.
QSize Renderer::Impl::withRoom(const QSize& size) {
    const auto up = [](int side) { return (side + LAYER_ROOM - 1) / LAYER_ROOM * LAYER_ROOM; };
    return {up(size.width()), up(size.height())};
}

// Makes an image over a block from layerBlocks, or over new memory when none is offered. Without
// clear the pixels may be left from an earlier use, and the caller must overwrite or clear
// whatever it shows.
QImage Renderer::Impl::blockImage(const QSize& size, bool clear) {
    // Widened before multiplying, so that a large size does not overflow an int.
    const auto bytes = static_cast<std::size_t>(size.width()) * 4 * static_cast<std::size_t>(size.height());
    auto block = layerBlocks->take(bytes);
    if (!block) {
        // A new block's pages are the system's zero pages until written.
        void* bits = allocateLarge(bytes, clear);
        if (!bits) throw std::bad_alloc();
        block = LayerBlocks::Block{bits, bytes, 0};
    } else if (clear) {
        // A block used before still holds its last picture.
        std::memset(block->bits, 0, bytes);
    }
    // What the image's cleanup needs. The reference to the blocks is weak because an image may
    // outlive the renderer that made it; its memory is then released directly instead of given
    // back.
    struct Lent {
        std::weak_ptr<LayerBlocks> home;
        LayerBlocks::Block block;
    };
    return QImage(
        static_cast<uchar*>(block->bits), size.width(), size.height(),
        static_cast<qsizetype>(size.width()) * 4, QImage::Format_ARGB32_Premultiplied,
        [](void* info) {
            // Qt runs this when the last copy sharing the pixels goes. The unique_ptr frees the
            // record made with new below.
            const std::unique_ptr<Lent> lent(static_cast<Lent*>(info));
            if (const auto home = lent->home.lock())
                home->giveBack(lent->block.bits, lent->block.bytes);
            else
                releaseLarge(lent->block.bits, lent->block.bytes);
        },
        new Lent{layerBlocks, *block});
}

// The size is subtracted first, since erasing destroys the image it is read from.
void Renderer::Impl::dropPicture(std::unordered_map<std::uint64_t, Picture>::iterator at) {
    pictureBytes -= at->second.image.sizeInBytes();
    pictures.erase(at);
}

// A hit also renews the picture's place in the order of use, which paintPicture follows when it
// has to drop some. A miss gives null and paints nothing.
const Renderer::Impl::Picture* Renderer::Impl::picture(std::uint64_t key) {
    auto found = pictures.find(key);
    if (found != pictures.end()) {
        found->second.used = ++pictureClock;
        return &found->second;
    }
    return nullptr;
}

// Paints the object into a picture of its own and keeps it under the key. Null means that its area
// is empty or a side exceeds PICTURE_SIDE; nothing is kept then.
const Renderer::Impl::Picture* Renderer::Impl::paintPicture(const DisplayObject& o, const Matrix& linear,
                                                            std::uint64_t key) {
    const QRect area = outward(grow(deviceBounds(o, linear), 2));
    if (area.isEmpty() || area.width() > PICTURE_SIDE || area.height() > PICTURE_SIDE) return nullptr;
    Picture made{&o, clearImage(area.width(), area.height()), area, ++pictureClock};
    const Showing whole(EVERYWHERE); // kept: all of it may be seen later
    const PaintingInside inside(*this, o);
    QPainter lp(&made.image);
    // Moves the area's corner to the image's origin: for an area at (-12, 30) this adds (12, -30).
    const Matrix shifted = linear.concat(Matrix{1, 0, 0, 1, -double(area.x()), -double(area.y())});
    draw(lp, QTransform(), o, shifted, 1, QRect(QPoint(0, 0), area.size()), true);
    lp.end();
    pictureBytes += made.image.sizeInBytes();
    auto& kept = pictures[key] = std::move(made);
    // Drops the pictures longest unused until the budget holds. The one just made is passed over,
    // so the pointer returned stays valid even when that picture alone exceeds the budget. Erasing
    // other entries of an unordered_map does not move it.
    while (pictureBytes > PICTURE_BUDGET && pictures.size() > 1) {
        auto oldest = pictures.end();
        for (auto it = pictures.begin(); it != pictures.end(); ++it)
            if (&it->second != &kept && (oldest == pictures.end() || it->second.used < oldest->second.used))
                oldest = it;
        dropPicture(oldest);
    }
    return &kept;
}

bool Renderer::Impl::sameLinearPart(const Matrix& m, const Matrix& n) {
    return m.a == n.a && m.b == n.b && m.c == n.c && m.d == n.d;
}

// Claims a job by moving it from WAITING to TAKEN in one atomic step. Helpers and the painting
// thread compete for the same jobs, and exactly one of them gets true.
bool Renderer::Impl::take(LayerAhead& job) {
    int waiting = LayerAhead::WAITING;
    return job.state.compare_exchange_strong(waiting, LayerAhead::TAKEN);
}

// On return the job is finished. One that nobody has begun is painted here rather than waited for,
// so progress does not depend on a helper being free.
void Renderer::Impl::settle(LayerAhead& job) {
    if (take(job)) return paintAhead(job);
    // The acquiring load pairs with the releasing store in paintAhead: once DONE is seen, the
    // layer and any failure written before it are visible too.
    for (int now; (now = job.state.load(std::memory_order_acquire)) != LayerAhead::DONE;)
        job.state.wait(now, std::memory_order_acquire);
}

void Renderer::Impl::paintAhead(LayerAhead& job) {
    try {
        const Showing whole(EVERYWHERE); // as at the paint's own level
        // A job with an entry is a tinted layer; one without is a cacheAsBitmap layer, painted
        // over the area measured when the job was made.
        if (job.entry)
            job.layer = tintedLayer(*job.o, job.world, job.clip, *job.entry, job.added);
        else
            job.layer = std::pair{paintLayer(*job.o, job.world, job.cachedArea), job.cachedArea.topLeft()};
    } catch (...) {
        // An exception must not escape into the thread pool. It is carried to the painting thread,
        // where layerAhead rethrows it or endLayersAhead returns it.
        job.failed = std::current_exception();
    }
    // Set after a failure as well, or settle would wait for ever.
    job.state.store(LayerAhead::DONE, std::memory_order_release);
    job.state.notify_all();
}

// Whether the subtree can be painted apart from the main paint: only containers, sprites and
// shapes, with no text, masks, nine-part scaling, nested layers or kept pictures. With top set,
// the object itself may need a layer, since it is the one being painted.
bool Renderer::Impl::plainLayer(const DisplayObject& o, bool top) const {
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

// The cached image still serves when the content and the linear part are unchanged and the move is
// a whole number of pixels. From 10.25 to 13.25 passes; to 13.5 does not, as the edges would fall
// differently on the pixels.
bool Renderer::Impl::cacheShows(const Cached& entry, std::uint64_t signature, const Matrix& world) {
    return entry.signature == signature && !entry.image.isNull() && sameLinearPart(entry.world, world) &&
           std::fmod(world.tx - entry.world.tx, 1.0) == 0 && std::fmod(world.ty - entry.world.ty, 1.0) == 0;
}

bool Renderer::Impl::cacheShows(const DisplayObject& o, const Matrix& world) const {
    const auto found = cached.find(&o);
    return found != cached.end() && cacheShows(found->second, subtreeSignature(o), world);
}

// The margin leaves room for what the filters spread beyond the object's bounds.
QRect Renderer::Impl::cacheArea(const DisplayObject& o, const Matrix& world) const {
    return outward(grow(deviceBounds(o, world), filterMargin(o) * scale + 2));
}

// Follows the way the paint goes down the tree and collects the layers it will ask for. It stops
// wherever the paint would not go further: at hidden or clear objects, at layers, and at objects
// shown by a kept picture.
void Renderer::Impl::findLayersAhead(const DisplayObject& o, const Matrix& world, double alpha,
                                     const QRect& clip,
                                     std::vector<std::pair<const DisplayObject*, Matrix>>& out) const {
    if (!o.visible) return;
    const double a = alpha * o.alpha * o.colorTransform->alphaMultiplier;
    if (a <= 0) return;
    if (&o != root && needsLayer(o)) {
        if (tintOnly(o) && plainLayer(o, true)) out.emplace_back(&o, world);
        // A cached layer is worth painting ahead only if its image no longer serves and its area
        // meets the clip. An object that passes both tests is listed twice; startLayersAhead skips
        // the second.
        if (o.cacheAsBitmap && plainLayer(o, true) && !cacheShows(o, world) &&
            cacheArea(o, world).intersects(clip))
            out.emplace_back(&o, world);
        return;
    }
    if (&o != root && keepPictures && pictureOf(o, world)) return;
    const auto* c = o.asContainer();
    if (!c || o.scale9Grid->has_value()) return;
    // Children that serve as masks for their siblings are not painted in their own right.
    const auto masks = siblingMasks(*c);
    for (auto& child : c->children())
        if (!masks.count(child.get())) findLayersAhead(*child, child->matrix().concat(world), a, clip, out);
}

// Makes a job for each layer found and starts helpers on them; with too little to gain it starts
// nothing and the paint makes its layers itself. Each start must be matched by endLayersAhead
// before the jobs' data can go.
void Renderer::Impl::startLayersAhead(const QRect& clip) {
    if (!layersAheadOn || capturing || !root) return;
    std::vector<std::pair<const DisplayObject*, Matrix>> found;
    findLayersAhead(*root, device, 1, clip, found);
    // One large cached layer is worth a thread alone.
    int worth = 0;
    for (const auto& [o, world] : found) {
        const QRect area = o->cacheAsBitmap ? cacheArea(*o, world) : QRect();
        // A large cached layer counts as much as the whole minimum, so it passes the test below by
        // itself.
        worth += qint64(area.width()) * area.height() >= LARGE_LAYER ? FEWEST_LAYERS_AHEAD : 1;
    }
    if (worth < FEWEST_LAYERS_AHEAD) return;
    auto ahead = std::make_unique<LayersAhead>();
    // Their records are made here: the threads only fill them.
    for (const auto& [o, world] : found) {
        if (ahead->byObject.count(o)) continue; // met twice: the paint makes it
        LayerAhead& job = ahead->jobs.emplace_back();
        job.o = o;
        job.world = world;
        job.clip = clip;
        if (o->cacheAsBitmap) {
            job.cachedArea = cacheArea(*o, world);
        } else {
            // Inserting into the map happens on this thread alone, before any helper runs. Each
            // helper then works through the pointer to its own record.
            auto [it, added] = untinted.try_emplace(o);
            job.entry = &it->second;
            job.added = added;
        }
        ahead->byObject[o] = &job;
    }
    layersOnThreads = true;
    layersAhead = std::move(ahead);
    // The helpers hold a plain pointer, which stays good because endLayersAhead waits for them
    // before it destroys the jobs.
    LayersAhead* const jobs = layersAhead.get();
    auto work = [this, jobs] {
        // The shared counter gives each index to one helper. The stop flag is looked at between
        // jobs, so a job already begun is completed.
        for (std::size_t n; !jobs->stopping && (n = jobs->next++) < jobs->jobs.size();) {
            if (LayerAhead& job = jobs->jobs[n]; take(job)) paintAhead(job);
        }
        // Released once by each helper, also when it found no work; endLayersAhead acquires as
        // many as were started.
        jobs->finished.release();
    };
    // One thread is left to the paint. With 16 hardware threads and 20 jobs, 8 helpers are asked
    // for; with 5 jobs, 5. When the hardware count is unknown and reported as 0, the result is 1.
    const auto threads =
        std::min<std::size_t>({jobs->jobs.size(), std::max(2u, std::thread::hardware_concurrency()) - 1, 8});
    // tryStart refuses when the pool has no free thread, and the loop then ends. Only helpers that
    // really started are counted, since each of those will release the semaphore.
    for (std::size_t i = 0; i < threads && QThreadPool::globalInstance()->tryStart(work); ++i)
        ++jobs->helpers;
}

// The outer optional is empty when nothing usable was painted ahead and the caller must paint the
// layer itself. An empty inner one is an answer: the tinted layer has nothing to show within the
// clip.
std::optional<std::optional<std::pair<QImage, QPoint>>>
Renderer::Impl::layerAhead(const DisplayObject& o, const Matrix& world, const QRect& clip) {
    if (!layersAhead) return std::nullopt;
    const auto found = layersAhead->byObject.find(&o);
    if (found == layersAhead->byObject.end()) return std::nullopt;
    LayerAhead& job = *found->second;
    // Taken out of the map, the job answers only once, and its failure is not reported a second
    // time by endLayersAhead.
    layersAhead->byObject.erase(found);
    settle(job); // painted either way: the paint may paint the same record next
    if (job.failed) std::rethrow_exception(job.failed);
    // A layer painted for another transform or clip is of no use here. This is tested after
    // settling, so no helper is still writing the record.
    if (!(job.world == world) || job.clip != clip) return std::nullopt;
    return std::move(job.layer);
}

// Must run before the objects or records that the jobs point to go away. It returns a failure
// instead of throwing it, and looks only at jobs the paint never collected.
std::exception_ptr Renderer::Impl::endLayersAhead() {
    if (!layersAhead) return nullptr;
    layersAhead->stopping = true;
    // Waits until every started helper has left its loop; they use both this object and the jobs.
    layersAhead->finished.acquire(layersAhead->helpers);
    std::exception_ptr failed;
    for (auto& [o, job] : layersAhead->byObject)
        if (job->state == LayerAhead::DONE && job->failed && !failed) failed = job->failed;
    layersAhead.reset();
    layersOnThreads = shapesOnThreads;
    return failed;
}

namespace {
/// Whether no SVG shape lies in the subtree.
bool withoutDocuments(const DisplayObject& o) {
    if (o.kind() == DisplayObject::Kind::SHAPE && static_cast<const Shape&>(o).svg()) return false;
    const auto* c = o.asContainer();
    return !c || std::all_of(c->children().begin(), c->children().end(),
                             [](const auto& child) { return withoutDocuments(*child); });
}
} // namespace

bool Renderer::Impl::drawnFromGraphics(const DisplayObject& o) const {
    return plainLayer(o, true) && withoutDocuments(o);
}

// Paints the content in bands when that is switched on and the subtree is drawn from graphics
// alone; otherwise in one go.
void Renderer::Impl::drawLayerContent(QPainter& lp, const DisplayObject& o, const Matrix& world,
                                      const QRect& whole) {
    if (!inBands || !drawnFromGraphics(o)) return draw(lp, QTransform(), o, world, 1, whole, true);
    // Puts the outer bands back even if painting throws.
    struct Banded {
        Bands outer;
        ~Banded() { bands = outer; }
    } banded{std::exchange(bands, Bands{&lp, whole})};
    // The first band to run finds false and the later ones true, so all but one mark their drawing
    // as a repeat of the same objects.
    std::atomic<bool> counted = false;
    drawInBands(lp, QRectF(whole), [&](QPainter& band) {
        struct Again {
            bool outer;
            ~Again() { drawnAgain = outer; }
        } again{std::exchange(drawnAgain, counted.exchange(true))};
        draw(band, QTransform(), o, world, 1, whole, true);
    });
}

// The order is content, mask, tint, filters: a glow takes in the masked shape and keeps its own
// colour, untouched by the tint. With colours false the tint is left to the caller. The object's
// alpha and blend mode are left to drawLayer.
QImage Renderer::Impl::paintLayer(const DisplayObject& o, const Matrix& world, const QRect& area, bool room,
                                  bool colours) {
    // Small layers are many (tinted parts of figures) and pay for every pixel of room.
    room = room && o.filters->empty() && area.width() * area.height() >= LARGE_LAYER;
    // With room the image can be larger than the area, so the caller must draw only the area's
    // size from it.
    QImage image = layerImage(room ? withRoom(area.size()) : area.size());
    const Showing whole(EVERYWHERE); // kept, masked or filtered: every pixel counts
    QPainter lp(&image);
    const Matrix shifted = world.concat(Matrix{1, 0, 0, 1, -double(area.x()), -double(area.y())});
    drawLayerContent(lp, o, shifted, QRect(QPoint(0, 0), area.size()));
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
        // Multiplies what is painted by the mask's alpha: it stays where the mask is opaque and
        // goes where the mask is clear.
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

void Renderer::Impl::tint(QImage& image, const DisplayObject& o) {
    ColorTransform ct = o.colorTransform;
    // The multiplier is already part of the opacity that drawLayer sets. Left in, a multiplier of
    // 0.5 would show the layer at 0.25.
    ct.alphaMultiplier = 1;
    if (!ct.isIdentity()) applyColorTransform(image, ct);
}

// Paints a layer that need be right only within part. The image may start with old pixels, which
// are cleared as painting reaches them, and at moves along if the result is cropped.
QImage Renderer::Impl::paintSeen(const DisplayObject& o, const Matrix& world, const QRect& area,
                                 const QRect& part, QPoint& at) {
    QImage image = spareOrNew(area.size());
    Clearing clears{image.bits(), image.bytesPerLine(), {}};
    {
        // This block ends the painter before the pixels are searched for what was painted.
        const Showing seenPart(part, &clears);
        QPainter lp(&image);
        const Matrix shifted = world.concat(Matrix{1, 0, 0, 1, -double(area.x()), -double(area.y())});
        draw(lp, QTransform(), o, shifted, 1, QRect(QPoint(0, 0), area.size()), true);
    }
    const QPoint corner = at;
    image = painted(std::move(image), at, clears.cleared);
    // Kept whole: all that is seen of it is cleared.
    if (at == corner && image.size() == area.size()) {
        // The pixels are asked for again, as the image has been moved through painted. Places in
        // view that no drawing reached may still hold old pixels and are cleared now.
        clears.bits = image.bits();
        clears.reach(part);
    }
    return image;
}

QImage Renderer::Impl::painted(QImage image, QPoint& at, const QRect& within) {
    const QRect part = paintedRect(image, within);
    // Cropping pays only when it saves more than a quarter. In a 100 by 100 image a painted part
    // of 80 by 95 keeps the whole, while one of 80 by 90 is cut out.
    if (part.width() * qint64(part.height()) * 4 >= image.width() * qint64(image.height()) * 3) return image;
    if (part.isEmpty()) {
        // One clear pixel stands for an empty picture, so that the result is not a null image,
        // which would read as not painted.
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

std::optional<std::pair<QImage, QPoint>> Renderer::Impl::tintedLayer(const DisplayObject& o,
                                                                     const Matrix& world, const QRect& clip) {
    auto [it, added] = untinted.try_emplace(&o);
    return tintedLayer(o, world, clip, it->second, added);
}

// Goes through stages for a layer that stands still. The first paint is tinted directly and only
// its signature and place are noted; the second keeps the untinted picture and a tinted copy;
// later ones reuse the copy, or tint the kept picture anew when the colour changes.
std::optional<std::pair<QImage, QPoint>> Renderer::Impl::tintedLayer(const DisplayObject& o,
                                                                     const Matrix& world, const QRect& clip,
                                                                     Tinted& entry, bool added) {
    const std::uint64_t sig = subtreeSignature(o, false);
    auto& plain = entry.plain;
    // The same subtree under the same transform covers the same area: it is not measured again.
    const bool kept = !added && !plain.image.isNull() && plain.signature == sig && plain.world == world;
    // The whole layer, not the part in the damage: the next tint finds it again.
    const QRect area = kept ? entry.area : outward(grow(deviceBounds(o, world), 2));
    if (area.isEmpty() || !area.intersects(clip)) return std::nullopt;
    ColorTransform by = o.colorTransform;
    by.alphaMultiplier = 1;
    // While clear pixels stay clear, the empty border can be cropped off without loss. A tint with
    // a positive alpha offset colours them too, so a cropped picture cannot serve it and is
    // painted again below.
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
    // A tint cannot be undone, so a new colour always starts from the untinted picture.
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

// Gets the layer's image in one of three ways (cached, tinted, or painted for this showing), then
// draws it once with the object's alpha and blend mode.
void Renderer::Impl::drawLayer(QPainter& p, const QTransform& base, const DisplayObject& o,
                               const Matrix& world, double alpha, const QRect& clip) {
    const double a = alpha * o.alpha * o.colorTransform->alphaMultiplier;
    if (a <= 0) return;
    // Layers met while a picture is being painted are noted under the object that picture is of,
    // so that forgetKeptInsideGone can let them go with it.
    if (paintingInside && (o.cacheAsBitmap || tintOnly(o))) keptInside[paintingInside].insert(&o);
    const PaintingInside inside(*this, o);
    QImage image;
    QPoint origin;
    QSize size; // of what the image shows
    if (o.cacheAsBitmap) {
        const std::uint64_t sig = subtreeSignature(o);
        auto& entry = cached[&o];
        // A cached image follows whole-pixel moves; any other change paints it again.
        if (cacheShows(entry, sig, world)) {
            // Placed from the image it keeps, the subtree is not measured again.
            origin = entry.origin + QPoint(static_cast<int>(world.tx - entry.world.tx),
                                           static_cast<int>(world.ty - entry.world.ty));
            if (!QRect(origin, entry.image.size()).intersects(clip)) return;
            countDrawn();
        } else {
            const QRect area = cacheArea(o, world);
            if (area.isEmpty() || !area.intersects(clip)) return;
            auto ahead = layerAhead(o, world, clip);
            spareLayer(std::move(entry.image));
            // paintLayer runs only if no layer painted ahead can be used.
            entry = {sig, world, ahead && *ahead ? std::move((*ahead)->first) : paintLayer(o, world, area),
                     area.topLeft()};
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
        // The clip is widened by the filters' reach, because content just outside it can still
        // cast a glow inside. A filter margin of 10 at scale 2 gives 22 pixels.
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
    // Only the used size is taken from the image, since a layer with room has spare pixels to the
    // right and below.
    p.drawImage(origin, image, QRect(QPoint(0, 0), size));
    // The painter goes on to other objects, which expect the ordinary mode.
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    spareLayer(std::move(image));
}

// Drops the layers noted under objects that have no entry in visits. The pointers serve only as
// keys and are not followed, so the objects may already be gone.
void Renderer::Impl::forgetKeptInsideGone() {
    std::erase_if(keptInside, [&](const auto& entry) {
        if (visits.count(entry.first)) return false;
        for (const DisplayObject* o : entry.second) {
            cached.erase(o);
            untinted.erase(o);
        }
        return true;
    });
}

// Adds up the blocks and the images held by both caches. A tinted entry can hold two pictures,
// untinted and tinted; a null image counts as 0.
std::int64_t Renderer::layerBytes() const {
    qint64 bytes = _impl->layerBlocks->bytes();
    for (const auto& [owner, entry] : _impl->cached)
        bytes += entry.image.sizeInBytes();
    for (const auto& [owner, entry] : _impl->untinted)
        bytes += entry.plain.image.sizeInBytes() + entry.image.sizeInBytes();
    return bytes;
}

} // namespace brellum::platform
