#pragma once
// What the renderer's own files share: the renderer's state (Renderer::Impl), the helpers that
// place and sign a subtree, and the state that paints share while layers and shape images are
// made on several threads. render.cpp paints, render_damage.cpp finds what changed,
// render_layers.cpp keeps and paints layers and pictures, render_shapes.cpp keeps the SVG
// shapes' images, render_codecs.cpp holds the images and their codecs.

#include "platform/art.h"
#include "platform/memory.h"
#include "platform/render.h"

#include <QImage>
#include <QPainter>
#include <QRegion>
#include <QSemaphore>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace brellum::platform {

namespace drawing {

inline QTransform toQt(const Matrix& m) {
    return QTransform(m.a, m.b, m.c, m.d, m.tx, m.ty);
}

inline QColor rgb(std::uint32_t color, double alpha) {
    return QColor::fromRgbF(((color >> 16) & 0xFF) / 255.0f, ((color >> 8) & 0xFF) / 255.0f,
                            (color & 0xFF) / 255.0f, static_cast<float>(alpha));
}

inline QRect outward(const Rect& r) {
    if (r.isEmpty()) return {};
    const int l = static_cast<int>(std::floor(r.x)), t = static_cast<int>(std::floor(r.y));
    const int rr = static_cast<int>(std::ceil(r.right())), b = static_cast<int>(std::ceil(r.bottom()));
    return QRect(l, t, rr - l, b - t);
}

/// See paintedArea; only the pixels `within` are looked at, what lies round them counted clear.
QRect paintedRect(const QImage& image, QRect within);
QRect paintedRect(const QImage& image);

// --- what a subtree paints (render_damage.cpp) ---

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

inline SiblingMasks siblingMasks(const DisplayObjectContainer& c) {
    return SiblingMasks(c);
}

/// What a subtree would paint, in one number. Without `ownColours`, the object's own colour
/// transform is left out: what it tints.
std::uint64_t subtreeSignature(const DisplayObject& o, bool ownColours = true);
/// Whether the object is painted as its own image (filters, colours, blending, masks, caching).
bool needsLayer(const DisplayObject& o);
/// A layer only for its colours: what it tints can be kept, and tinted again.
bool tintOnly(const DisplayObject& o);
/// The picture a keyed object shows under the linear part of `world`: its key, its own content and
/// what places its direct children. None for an object painted as a layer or without a key.
std::optional<std::uint64_t> pictureOf(const DisplayObject& o, const Matrix& world);
/// Where a picture is placed: its object's origin at a whole device pixel.
QPoint pictureOrigin(const Matrix& world);
double filterMargin(const DisplayObject& o);
/// Device bounds of a subtree, children included.
Rect deviceBounds(const DisplayObject& o, const Matrix& world);
Rect grow(const Rect& r, double by);

// --- shape images (render_shapes.cpp) ---

/// Lets a new outermost paint begin for the shape images: those no paint has used for long go.
void nextShapeImagesFrame();
/// The device scale last damaged, which the shape images' budget grows with.
void setShapeDeviceScale(double scale);
/// Waits for the threads making images ahead, and lets go of what they made.
void endShapesAhead();
/// Lets go of the images made for Renderer::makeShapesAhead that no paint took for
/// SHAPE_IMAGES_IDLE_PAINTS paints: at the start of an outermost paint.
void ageShapesMadeBefore();

// --- what paints share (render.cpp) ---

/// Captures under way: a shape drawn into a capture keeps no image of its own, since the capture
/// is the image its caller keeps.
extern int capturing;

/// The device scale of the outermost paint under way (1 between paints): it bounds the scale of
/// the shape images that could not be kept at their own (see SHAPE_SCALE_BOUND).
extern double paintScale;

/// What paints share (the shape images and their records, the documents' parses, the zoom records)
/// is touched under this while layers are painted on several threads (see Renderer::Impl's
/// paintLayersAhead), and freely otherwise.
extern std::recursive_mutex sharedState;
extern bool layersOnThreads; // set and cleared by the paint while no layer is painted
extern bool shapesOnThreads; // shape images are made on threads while the paint goes on
extern bool layersAheadOn;
bool paintingLayersOnThreads();
/// Where a thread painting a layer puts the shape images it lets go (see Shared).
extern thread_local std::vector<QImage>* layersLetGo;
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
extern thread_local QRect shown; // each thread's own: layers are painted on several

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
extern thread_local Clearing* clearing;

/// The outermost paint's painter where bands of its device's rows can be drawn on several threads
/// at once (an image of 32-bit pixels, under a transform that moves by whole pixels), and the part
/// of that device the paint may change now. No painter elsewhere.
struct Bands {
    const QPainter* painter = nullptr;
    QRect clip;
};
extern thread_local Bands bands;
/// Runs `draw` with `painter`, whose user space `rect` it paints over. Where that is a large part of
/// the outermost paint's device, bands of its rows are drawn at once on several threads instead,
/// each by a painter in the same state clipped to its band: at 3840 by 2160 a cut scene's paint
/// spent half its frame drawing its images on one thread. `draw` must then be safe to run on several
/// threads (images are only read). Renderer::paintInBands tells how near to one draw's each pixel is.
void drawInBands(QPainter& painter, const QRectF& rect, const std::function<void(QPainter&)>& draw);
/// As drawInBands, for a draw of paths (a shape drawn from its document): each band's painter
/// paints on a device of its rows alone, under the paint's transform moved up to them. Qt
/// rasterises a path over all of its device, a clip cutting only the spans it makes: on the whole
/// device each band would rasterise all of it. The pixels are those of one draw.
void drawPathsInBands(QPainter& painter, const QRectF& rect, const std::function<void(QPainter&)>& draw);
/// Whether the outermost paint under way paints in bands (Renderer::paintInBands): read by the
/// threads making its shapes' images ahead.
extern std::atomic<bool> imagesInBands;
/// Draws paths with antialiasing over all of a large `image` (half a million pixels or more: a
/// zoomed shape's image the size of most of the window) as one painter on it would, in bands of its
/// rows on several threads at once, each painter on a device of its rows alone, where the paint
/// under way paints in bands; false, drawing nothing, elsewhere.
bool drawPathsOnInBands(QImage& image, const std::function<void(QPainter&)>& draw);

/// Set while a band other than the first of a layer drawn in bands is drawn: each band draws the
/// same objects, and only the first counts them.
extern thread_local bool drawnAgain;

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
void prepare(const QPainter& painter, const QRectF& rect);
/// Whether a draw over `rect` of the painter's user space may colour a pixel that is seen.
bool seen(const QPainter& painter, const QRectF& rect);

} // namespace drawing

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
    void countDrawn() {
        if (!drawing::drawnAgain) ++drawn;
    }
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
    /// The layers with a record above painted inside the image of an object the survey met (a
    /// layer, or a kept picture), by that object. The survey never goes to them, so their records
    /// go once that object has left the tree: a match's figures and cut scenes left hundreds.
    std::unordered_map<const DisplayObject*, std::unordered_set<const DisplayObject*>> keptInside;
    /// The object the survey met whose image is being painted, if one is.
    const DisplayObject* paintingInside = nullptr;
    /// Notes `o`, while it paints, as the object whose image is being painted, when none is yet.
    struct PaintingInside {
        Impl& im;
        const bool outermost;
        PaintingInside(Impl& impl, const DisplayObject& o)
            : im(impl)
            , outermost(!impl.paintingInside) {
            if (outermost) im.paintingInside = &o;
        }
        ~PaintingInside() {
            if (outermost) im.paintingInside = nullptr;
        }
        PaintingInside(const PaintingInside&) = delete;
        PaintingInside& operator=(const PaintingInside&) = delete;
    };
    /// Lets go of the records of layers painted inside objects no longer on the tree.
    void forgetKeptInsideGone();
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

    static QSize withRoom(const QSize& size);

    /// An image for a layer of `size` over a block of memory that goes back to the spares with it;
    /// `clear`: transparent, else of whatever the block held before.
    QImage blockImage(const QSize& size, bool clear);
    QImage spareOrNew(const QSize& size) { return blockImage(size, false); }
    /// A transparent image for a layer of `size`.
    QImage layerImage(const QSize& size) { return blockImage(size, true); }
    /// After a paint: lets go the records of layers kept inside objects that left the tree, then the
    /// spares that neither this paint nor the one before gave back, and counts the paint.
    void letSparesGo() {
        forgetKeptInsideGone();
        layerBlocks->nextPaint();
    }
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
    bool inBands = false;
    /// Set through a paint of a few pixels: it passes by the groups outside them. A larger paint
    /// meets every group, and so paints and keeps the pictures of those out of its sight as before.
    bool passingBy = false;
    std::unordered_map<std::uint64_t, Picture> pictures;
    qsizetype pictureBytes = 0;
    std::uint64_t pictureClock = 0, lastPaintClock = 0;

    void dropPicture(std::unordered_map<std::uint64_t, Picture>::iterator at);
    const Picture* picture(std::uint64_t key);
    /// Paints a keyed object's picture under `linear` and keeps it; null when it is too big to keep.
    const Picture* paintPicture(const DisplayObject& o, const Matrix& linear, std::uint64_t key);
    static Matrix linearPart(const Matrix& world) { return {world.a, world.b, world.c, world.d, 0, 0}; }
    static bool sameLinearPart(const Matrix& m, const Matrix& n);

    /// Records what `o` paints now, and damages where it changed.
    void note(Drawn& drawn, bool found, std::uint64_t signature, const QRect& bounds);

    /// How the last survey met an object: where it stood, the children it went on to, and whether
    /// anything under it takes its picture from outside (a mask), so that it cannot be passed by.
    struct Visit {
        const DisplayObject* parent = nullptr;
        Matrix world;
        double alpha = 1;
        bool masked = false;
        std::vector<const DisplayObject*> children;
        /// The device pixels the subtree paints at `world`: a paint passes by one that lies outside
        /// what it paints.
        QRect area;
    };
    /// Every object the last survey went to, by the tree it saw. Its records of an object that left
    /// the tree go with it, found through these and never through the object, which may be gone.
    std::unordered_map<const DisplayObject*, Visit> visits;
    /// The look before the one in progress: a subtree marked before it changed nothing since.
    std::uint64_t lookedBefore = 0;
    /// Set while surveying children whose order among their siblings changed: all they draw is new.
    bool reordered = false;

    void forget(const DisplayObject* o);
    /// Forgets what the survey found of `o` and of everything under it, and damages where it was;
    /// a record another parent has taken since (the object moved, or a new one has its address) stays.
    void forgetVisit(const DisplayObject* o, const DisplayObject* parent);
    void forgetChildren(Visit& visit, const DisplayObject* o);

    /// Surveys `o`, unless nothing in it changed since the last survey and it stands where it stood.
    /// Gives whether it is drawn at all.
    bool survey(const DisplayObject& o, const Matrix& world, double alpha, const DisplayObject* parent);

    void examine(const DisplayObject& o, const Matrix& world, double alpha, Visit& visit);

    /// The children, drawn before and still drawn, whose order among one another changed: any two
    /// that swapped places, one of them at least, is among them.
    static std::unordered_set<const DisplayObject*>
    reorderedChildren(const std::vector<const DisplayObject*>& before,
                      const std::vector<const DisplayObject*>& now);

    /// Whether something in the subtree is masked: a mask may lie outside it, and change unseen.
    static bool masksInside(const DisplayObject& o);

    /// Finds the shapes a paint within `clip` will draw at a scale they have no image of, as draw
    /// walks the tree; `met`: the shapes met so far in this paint (met again, a shape is no zoom).
    /// A few more or fewer only cost or save time, since only an image a shape asks for is taken.
    struct Ahead;
    void shapesAhead(const DisplayObject& o, const QTransform& base, const Matrix& world, bool whole,
                     bool asLayer, const Ahead& ahead) const;

    /// Starts threads on the images shapesAhead finds, for a paint of `clips` about to start.
    void makeShapesAhead(const QTransform& base, const std::vector<QRect>& clips);
    /// The objects Renderer::makeShapesAhead named, and the start of their images' threads.
    std::vector<std::weak_ptr<const DisplayObject>> shapesBefore;
    /// The scale on its stage of each shape the last of them showed, for the next to tell a zoom by.
    std::unordered_map<const Shape*, std::pair<qint64, qint64>> scalesBefore;
    std::weak_ptr<const DisplayObject> scalesOf;
    void makeShapesBefore(const QTransform& base);

    /// Tinted layers painted ahead on threads of the pool, each whole, while the paint of one
    /// rectangle goes on: a fight scene's frame at 1920 by 1080 paints some forty, the tinted parts
    /// of its figures, and draws its background meanwhile. The paint shows each as it meets it, once
    /// painted, or paints it itself where no thread has begun it. Each is the layer the paint would
    /// make itself, from the same record, under the same transform and clip. So are the plain
    /// `cacheAsBitmap` layers whose kept image no longer shows them: a screen's first paint at 3840
    /// by 2160 spent 25 to 40 ms on the planning field's outlines alone, on the paint's own thread.
    struct LayerAhead {
        enum State : int { WAITING, TAKEN, DONE };
        const DisplayObject* o = nullptr;
        Matrix world;
        QRect clip;
        Tinted* entry = nullptr; // a tinted layer's record
        bool added = false;
        QRect cachedArea; // a cached layer's, painted whole: no record is touched off the paint's thread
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
    static bool take(LayerAhead& job);
    /// Paints `job` unless a thread has begun it; then it is painted.
    void settle(LayerAhead& job);
    void paintAhead(LayerAhead& job);

    /// Whether a layer's subtree draws only shapes and sprites, with no layer, mask, sliced cell or
    /// kept picture inside: what painting it touches beside its own pixels is shared under a lock.
    bool plainLayer(const DisplayObject& o, bool top) const;

    /// Whether a layer draws nothing but drawings (no SVG shape, text or image): its bands can be
    /// drawn on several threads at once, each stroking only the items that reach it.
    bool drawnFromGraphics(const DisplayObject& o) const;
    /// Draws the layer `o` over all of `lp`'s image, in bands of rows on several threads where it
    /// draws from drawings alone and is large: the planning field's 745 stroked outlines took 25 to
    /// 40 ms on one thread at 3840 by 2160.
    void drawLayerContent(QPainter& lp, const DisplayObject& o, const Matrix& world, const QRect& whole);

    /// Whether the image a `cacheAsBitmap` object keeps shows it now under `world`: nothing inside
    /// changed, and it moved by whole pixels.
    bool cacheShows(const DisplayObject& o, const Matrix& world) const;
    static bool cacheShows(const Cached& entry, std::uint64_t signature, const Matrix& world);
    /// The area a `cacheAsBitmap` object's image is painted over.
    QRect cacheArea(const DisplayObject& o, const Matrix& world) const;

    /// The plain tinted layers, and cached ones to paint again, the paint of `clip` will meet, as
    /// draw walks the tree.
    void findLayersAhead(const DisplayObject& o, const Matrix& world, double alpha, const QRect& clip,
                         std::vector<std::pair<const DisplayObject*, Matrix>>& out) const;

    /// Starts painting, on several threads, the plain layers a paint of `clip` will meet.
    void startLayersAhead(const QRect& clip);

    /// The layer painted ahead for `o`, if one was to be, once it is painted; null where it stood
    /// elsewhere than the paint finds it, and the paint paints it itself.
    std::optional<std::optional<std::pair<QImage, QPoint>>>
    layerAhead(const DisplayObject& o, const Matrix& world, const QRect& clip);

    /// Waits for the threads painting layers ahead, and lets go of what they painted. Gives the
    /// first failure of a layer the paint did not meet.
    std::exception_ptr endLayersAhead();

    /// `base` maps device pixels onto the painter's device.
    void draw(QPainter& p, const QTransform& base, const DisplayObject& o, const Matrix& world, double alpha,
              const QRect& clip, bool asLayer);

    /// Draws the children of a scaled nine-slice container cell by cell: each cell of the grid is
    /// stretched only along the axes where it lies in the middle. False when the container is not
    /// scaled, is turned, or is scaled below its corners: it is then drawn as usual.
    bool drawSliced(QPainter& p, const QTransform& base, const DisplayObjectContainer& o, const Matrix& world,
                    double alpha, const QRect& clip, const drawing::SiblingMasks& masks);

    /// The layer of `o` over `area`, in an image of the area's size or, with `room`, at least as large
    /// (what lies past the area is not to be shown). Filters see the area alone: they get no room.
    QImage paintLayer(const DisplayObject& o, const Matrix& world, const QRect& area, bool room = false,
                      bool colours = true);

    static void tint(QImage& image, const DisplayObject& o);

    /// A tinted layer over `area` of which only `part` (its own pixels) will be seen, and its painted
    /// part there, at `at`: draws that colour nothing in it are left out, and only what the others
    /// reach is cleared first. Pixels outside that part are left as they were, and must not be shown.
    QImage paintSeen(const DisplayObject& o, const Matrix& world, const QRect& area, const QRect& part,
                     QPoint& at);

    /// The painted part of a layer at `at`: what lies round it is clear, and stays clear under a tint
    /// that lights no clear pixel, so the tint and the drawing need not go over it.
    QImage painted(QImage image, QPoint& at, const QRect& within);

    /// A tinted layer from what it tints, painted again only when that changes, and tinted again
    /// only when that or its colours change. Null where it lies outside `clip`.
    std::optional<std::pair<QImage, QPoint>> tintedLayer(const DisplayObject& o, const Matrix& world,
                                                         const QRect& clip);
    /// As above, with its record, new (`added`) or not.
    std::optional<std::pair<QImage, QPoint>> tintedLayer(const DisplayObject& o, const Matrix& world,
                                                         const QRect& clip, Tinted& entry, bool added);

    /// Surveys what was marked since the last look, and forgets what is gone from the tree.
    void look(const DisplayObject& tree, const QRect& whole);

    void drawLayer(QPainter& p, const QTransform& base, const DisplayObject& o, const Matrix& world,
                   double alpha, const QRect& clip);
};

} // namespace brellum::platform
