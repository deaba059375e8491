// Painting: the renderer's paint of the damage, on the thread kept for it, the walk that draws the
// tree, the content of the built-in objects, and the captures of an object or a stage.
#include "platform/render_internal.h"

#include "platform/display_stage.h"

#include <QCoreApplication>
#include <QPaintEngine>
#include <QPainterPath>
#include <QThread>
#include <QThreadPool>

#include <condition_variable>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <thread>

namespace brellum::platform {

using namespace drawing;

namespace drawing {
/// Captures under way: a shape drawn into a capture keeps no image of its own, since the capture
/// is the image its caller keeps.
int capturing = 0;

double paintScale = 1;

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

thread_local QRect shown = EVERYWHERE; // each thread's own: layers are painted on several

thread_local Clearing* clearing = nullptr;
thread_local bool drawnAgain = false;
thread_local std::vector<QImage>* layersLetGo = nullptr;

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
} // namespace drawing

thread_local Bands drawing::bands;
std::atomic<bool> drawing::imagesInBands = false;

namespace {
/// The fewest device pixels a band is given, and the most bands one draw is split in.
constexpr qint64 BAND_PIXELS = 32 * 1024;
constexpr int MOST_BANDS = 8;
/// The fewest pixels of a new image drawn in bands, and of each of its bands.
constexpr qint64 BANDED_IMAGE_PIXELS = 512 * 1024, IMAGE_BAND_PIXELS = 64 * 1024;

/// One draw split in bands of rows, taken one by one by the threads that help and by the paint's.
struct BandedDraw {
    uchar* bits = nullptr;
    int width = 0, height = 0;
    qsizetype bytesPerLine = 0;
    QImage::Format format = QImage::Format_Invalid;
    QTransform transform;
    qreal opacity = 1;
    QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver;
    QPainter::RenderHints hints;
    QRect clip;
    std::atomic<int> count = 0; // set once the threads that help have started
    bool ownRows = false;       // each band's painter paints on a device of its rows only
    bool clipped = true;        // and is clipped to them, as the paint's painter is to its part
    const std::function<void(QPainter&)>* draw = nullptr; // valid while a band is left to take
    std::atomic<int> next = 0;
    std::mutex lock;
    std::condition_variable done;
    int finished = 0;

    void run() {
        while (count == 0)
            count.wait(0);
        for (int band; (band = next.fetch_add(1)) < count;) {
            paint(band);
            const std::lock_guard hold(lock);
            if (++finished == count) done.notify_all();
        }
    }
    void paint(int band) {
        const int top = clip.top() + static_cast<int>(qint64(clip.height()) * band / count);
        const int bottom = clip.top() + static_cast<int>(qint64(clip.height()) * (band + 1) / count);
        // The whole device under the same transform, only the clip differing from the paint's own;
        // or its rows alone, under that transform moved up to them.
        const int first = ownRows ? top : 0;
        QImage device(bits + first * bytesPerLine, width, ownRows ? bottom - top : height, bytesPerLine,
                      format);
        QPainter p(&device);
        if (clipped) p.setClipRect(QRect(clip.left(), top - first, clip.width(), bottom - top));
        p.setRenderHints(p.renderHints(), false);
        p.setRenderHints(hints);
        p.setCompositionMode(mode);
        p.setOpacity(opacity);
        p.setWorldTransform(transform * QTransform::fromTranslate(0, -first));
        (*draw)(p);
    }

    /// Over all of `image`, with nothing but antialiasing set.
    void over(QImage& image) {
        bits = image.bits();
        width = image.width();
        height = image.height();
        bytesPerLine = image.bytesPerLine();
        format = image.format();
        hints = QPainter::Antialiasing;
        clip = image.rect();
        clipped = false;
    }
};

/// How many bands a draw over `area` is split in, each of at least `pixels` (below 2: none).
int bandCount(const QRect& area, qint64 pixels) {
    return static_cast<int>(
        std::min<qint64>({MOST_BANDS, qint64(area.width()) * area.height() / pixels, area.height() / 16}));
}

/// Runs the bands on those threads of the pool that are free and on this one, and waits for them
/// all: as many bands as threads draw them, at most `most`, since several on one thread cost more
/// than one draw where each strokes the outlines that reach it (the planning field's at 3840 by
/// 2160, 25 to 40 ms in one, twice that in eight). Draws nothing where no thread was free.
bool runBands(const std::shared_ptr<BandedDraw>& job, int most) {
    int helpers = 0;
    while (helpers + 1 < most && QThreadPool::globalInstance()->tryStart([job] { job->run(); }))
        ++helpers;
    job->count = helpers + 1;
    job->count.notify_all();
    if (!helpers) return false;
    job->run();
    std::unique_lock hold(job->lock);
    job->done.wait(hold, [&] { return job->finished == job->count; });
    return true;
}

void drawBanded(QPainter& painter, const QRectF& rect, const std::function<void(QPainter&)>& draw,
                bool ownRows) {
    if (&painter != bands.painter) return draw(painter);
    // Smooth scaling and antialiasing reach a pixel beyond the edge.
    const QRect area =
        painter.worldTransform().mapRect(rect).toAlignedRect().adjusted(-2, -2, 2, 2) & bands.clip;
    const int most = bandCount(area, BAND_PIXELS);
    if (most < 2) return draw(painter);
    auto* device = static_cast<QImage*>(painter.paintEngine()->paintDevice());
    auto job = std::make_shared<BandedDraw>();
    job->bits = device->bits();
    job->width = device->width();
    job->height = device->height();
    job->bytesPerLine = device->bytesPerLine();
    job->format = device->format();
    job->transform = painter.worldTransform();
    job->opacity = painter.opacity();
    job->mode = painter.compositionMode();
    job->hints = painter.renderHints();
    job->clip = area;
    job->ownRows = ownRows;
    job->draw = &draw;
    if (!runBands(job, most)) draw(painter);
}
} // namespace

void drawing::drawInBands(QPainter& painter, const QRectF& rect, const std::function<void(QPainter&)>& draw) {
    drawBanded(painter, rect, draw, false);
}

void drawing::drawPathsInBands(QPainter& painter, const QRectF& rect,
                               const std::function<void(QPainter&)>& draw) {
    drawBanded(painter, rect, draw, true);
}

bool drawing::drawPathsOnInBands(QImage& image, const std::function<void(QPainter&)>& draw) {
    if (!imagesInBands) return false;
    const int count = bandCount(image.rect(), IMAGE_BAND_PIXELS);
    if (qint64(image.width()) * image.height() < BANDED_IMAGE_PIXELS || count < 2) return false;
    auto job = std::make_shared<BandedDraw>();
    job->over(image);
    job->ownRows = true;
    job->draw = &draw;
    return runBands(job, count);
}

void paintLayersAhead(bool on) {
    layersAheadOn = on;
}

// ---------------------------------------------------------------------------------------------
// Content of the built-in objects

void Graphics::paint(QPainter& painter) const {
    painter.setRenderHint(QPainter::Antialiasing);
    // What lies wholly outside the clip is left out: a band of a large drawing strokes only the
    // items that reach it. Antialiasing and hairlines reach two device pixels round the bounds.
    const QTransform& t = painter.worldTransform();
    const double least = std::min(std::hypot(t.m11(), t.m12()), std::hypot(t.m21(), t.m22()));
    std::optional<QRectF> within;
    if (painter.hasClipping() && least > 0) {
        const double reach = 2 / least;
        within = painter.clipBoundingRect().adjusted(-reach, -reach, reach, reach);
    }
    for (const Item& item : _items) {
        if (within) {
            const Rect b = bounds(item);
            if (!within->intersects(QRectF(b.x, b.y, std::max(b.width, 1e-9), std::max(b.height, 1e-9))))
                continue;
        }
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
    const auto& image = *static_cast<const QImage*>(bitmapData->native());
    drawInBands(painter, QRectF(image.rect()), [&](QPainter& p) { p.drawImage(QPointF(0, 0), image); });
    painter.setRenderHint(QPainter::Antialiasing, antialiased);
}

Renderer::Renderer()
    : _impl(std::make_unique<Impl>()) {}
Renderer::~Renderer() = default;

void Renderer::Impl::draw(QPainter& p, const QTransform& base, const DisplayObject& o, const Matrix& world,
                          double alpha, const QRect& clip, bool asLayer) {
    if (!o.visible) return;
    // Where the survey met a container where it is drawn now, it knows what the subtree paints.
    if (passingBy && o.asContainer())
        if (const auto met = visits.find(&o);
            met != visits.end() && met->second.world == world && !met->second.area.intersects(clip))
            return;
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
                    drawInBands(p, QRectF(at, shown->image.size()),
                                [&](QPainter& band) { band.drawImage(at, shown->image); });
                    countDrawn();
                }
                return;
            }
        }
    const Rect content = o.contentBounds();
    if (!content.isEmpty() && outward(grow(world.apply(content), 2)).intersects(clip)) {
        p.setTransform(toQt(world) * base);
        p.setOpacity(a);
        // A shape's drawing clears its own pixels; what else it holds is cleared here.
        const auto* shape = o.kind() == DisplayObject::Kind::SHAPE ? static_cast<const Shape*>(&o) : nullptr;
        if (!shape || !shape->svg() || !shape->graphics.empty())
            prepare(p, QRectF(content.x, content.y, content.width, content.height));
        o.paintContent(p);
        countDrawn();
    }
    if (auto* c = o.asContainer()) {
        const auto masks = siblingMasks(*c);
        if (o.scale9Grid->has_value() && drawSliced(p, base, *c, world, a, clip, masks)) return;
        for (auto& child : c->children())
            if (!masks.count(child.get()))
                draw(p, base, *child, child->matrix().concat(world), a, clip, false);
    }
}

bool Renderer::Impl::drawSliced(QPainter& p, const QTransform& base, const DisplayObjectContainer& o,
                                const Matrix& world, double alpha, const QRect& clip,
                                const SiblingMasks& masks) {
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
            const QRect area = outward(unscaled.apply(Rect{dst[0][i], dst[1][j], dst[0][i + 1] - dst[0][i],
                                                           dst[1][j + 1] - dst[1][j]})) &
                               clip;
            if (area.isEmpty()) continue;
            p.save();
            p.setTransform(base);
            p.setClipRect(area, Qt::IntersectClip);
            const QRect outerBands = bands.clip;
            if (&p == bands.painter) bands.clip &= base.mapRect(area);
            const Matrix cellWorld = cell.concat(unscaled);
            for (auto& child : o.children())
                if (!masks.count(child.get()))
                    draw(p, base, *child, child->matrix().concat(cellWorld), alpha, area, false);
            bands.clip = outerBands;
            p.restore();
        }
    return true;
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

namespace {
/// A paint of at most this many device pixels in fewer rows than Qt splits a fill at (a caret's
/// blink, a small mark) is painted where it is asked for, and makes nothing ahead on other threads:
/// waking the paint thread and being woken by it, and walking the whole tree for what to make
/// ahead, cost a blink of one pixel column more than its pixels. Qt splits a fill of 96 spans or
/// more among its pool's threads but on those threads themselves: a fill of one span a row, an
/// image's or a colour's, is painted whole here too.
constexpr qint64 SMALL_PAINT_PIXELS = 64 * 64;
constexpr int SMALL_PAINT_ROWS = 95;

bool smallPaint(const QRegion& pending) {
    if (pending.boundingRect().height() > SMALL_PAINT_ROWS) return false;
    qint64 n = 0;
    for (const QRect& r : pending)
        if ((n += pixels(r)) > SMALL_PAINT_PIXELS) return false;
    return true;
}
} // namespace

void Renderer::paint(QPainter& painter, std::uint32_t background) {
    if (smallPaint(_impl->pending)) return paintHere(painter, background);
    PaintThread::instance().run([&] { paintHere(painter, background); });
}

void Renderer::paintHere(QPainter& painter, std::uint32_t background) {
    Impl& im = *_impl;
    im.drawn = 0;
    if (!im.root || im.pending.isEmpty()) return;
    if (!painting) {
        nextShapeImagesFrame();
        ageShapesMadeBefore();
    }
    ++painting;
    struct Done {
        ~Done() {
            if (--painting == 0) paintScale = 1;
        }
    } done;
    // Set by the outermost paint only: the threads painting its layers read it meanwhile.
    if (painting == 1) paintScale = im.scale;
    const Showing everywhere(EVERYWHERE); // a paint inside another's layer sees its own device
    // Each damaged rectangle is painted alone, with only what lies in it. Past a few dozen, or where
    // they fill most of the one rectangle that holds them all, that one costs less: what lies over
    // several (a cut scene's shapes drawn from their documents, its layers) is drawn once, not in
    // each, and what a transformed image shows no longer depends on where a rectangle began. Only
    // a paint with a background joins them so: one over what is there (a billboard's picture, its
    // damage cleared by its caller) would paint what lies between them over itself.
    im.lastPaintClock = im.pictureClock;
    const bool makeAhead = painting == 1 && !smallPaint(im.pending);
    struct PassingBy {
        bool& on;
        ~PassingBy() { on = false; }
    } passingBy{im.passingBy};
    im.passingBy = painting == 1 && !makeAhead;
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
    // The new shape images of a paint in bands are drawn in bands too, on whichever thread makes
    // them: told apart from the threads that make them ahead, until they are done.
    struct ImagesInBands {
        explicit ImagesInBands(bool on) {
            if (painting == 1) imagesInBands = on;
        }
        ~ImagesInBands() {
            if (painting == 1) imagesInBands = false;
        }
    } imagesBanded(im.inBands);
    struct LetGo {
        ~LetGo() {
            if (painting == 1) endShapesAhead();
        }
    } letGo;
    if (makeAhead) im.makeShapesAhead(base, insides);
    if (painting == 1 && !im.shapesBefore.empty()) im.makeShapesBefore(base);
    // Bands of rows share the device's pixels: only a plain image device, moved by whole pixels.
    // A window's painter paints on the image of its backing store.
    const auto* device = painter.paintEngine() ? painter.paintEngine()->paintDevice() : nullptr;
    const auto* image =
        device && device->devType() == QInternal::Image ? static_cast<const QImage*>(device) : nullptr;
    const bool banded =
        im.inBands && painting == 1 && image && image->devicePixelRatio() == 1 &&
        (image->format() == QImage::Format_ARGB32_Premultiplied || image->format() == QImage::Format_RGB32) &&
        painter.deviceTransform() == base && base.type() <= QTransform::TxTranslate &&
        base.dx() == std::round(base.dx()) && base.dy() == std::round(base.dy());
    struct Unbanded {
        Bands outer = bands;
        ~Unbanded() { bands = outer; }
    } unbanded;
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
            if (makeAhead) im.startLayersAhead(inside);
            bands = banded ? Bands{&painter, base.mapRect(inside)} : Bands{};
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

void Renderer::makeShapesAhead(std::weak_ptr<const DisplayObject> object) {
    _impl->shapesBefore.push_back(std::move(object));
}

void Renderer::paintInBands(bool on) {
    _impl->inBands = on;
}

int Renderer::drawnCount() const {
    return _impl->drawn;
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
