#include "platform/window.h"

#include "platform/app.h"
#include "platform/render_internal.h"
#include "platform/text_field.h"

#include <QBackingStore>
#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <utility>

namespace brellum::platform {

namespace {

/// Key codes as the classic runtime numbers them.
std::uint32_t keyCode(int key) {
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return static_cast<std::uint32_t>(key); // 65..90
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return static_cast<std::uint32_t>(key); // 48..57
    if (key >= Qt::Key_F1 && key <= Qt::Key_F15)
        return Key::F1 + static_cast<std::uint32_t>(key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Backspace:
        return Key::BACKSPACE;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return Key::TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return Key::ENTER;
    case Qt::Key_Shift:
        return Key::SHIFT;
    case Qt::Key_Control:
        return Key::CONTROL;
    case Qt::Key_Alt:
        return Key::ALT;
    case Qt::Key_Escape:
        return Key::ESCAPE;
    case Qt::Key_Space:
        return Key::SPACE;
    case Qt::Key_PageUp:
        return Key::PAGE_UP;
    case Qt::Key_PageDown:
        return Key::PAGE_DOWN;
    case Qt::Key_End:
        return Key::END;
    case Qt::Key_Home:
        return Key::HOME;
    case Qt::Key_Left:
        return Key::LEFT;
    case Qt::Key_Up:
        return Key::UP;
    case Qt::Key_Right:
        return Key::RIGHT;
    case Qt::Key_Down:
        return Key::DOWN;
    case Qt::Key_Insert:
        return Key::INSERT;
    case Qt::Key_Delete:
        return Key::DELETE_KEY;
    default:
        return 0;
    }
}

Modifiers modifiers(Qt::KeyboardModifiers m) {
    return {m.testFlag(Qt::ControlModifier), m.testFlag(Qt::ShiftModifier), m.testFlag(Qt::AltModifier)};
}

/// Shows a few pixels (a caret's blink) on an X window straight from a copy of them sent in the
/// request. The backing store shows its picture from memory it shares with the X server, and waits
/// for the server (a round trip, and the display's reader thread woken) before it paints again
/// where it showed last: a blink paints where the one before showed, every time.
class DirectPut {
public:
    /// None where the window system is not X, where the store shares no memory with it (and so
    /// never waits), or where the window's pixels are not those of a 32-bit image as they are.
    static std::unique_ptr<DirectPut> make(QWindow& window) {
        auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
        xcb_connection_t* c = x11 ? x11->connection() : nullptr;
        if (!c || qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM")) return {};
        const xcb_setup_t* setup = xcb_get_setup(c);
        if (setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST) return {};
        const auto id = static_cast<xcb_window_t>(window.winId());
        auto* attributes = xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, id), nullptr);
        auto* shm = xcb_query_extension_reply(c, xcb_query_extension(c, 7, "MIT-SHM"), nullptr);
        const bool shared = shm && shm->present;
        const xcb_visualid_t visual = attributes ? attributes->visual : 0;
        std::free(attributes);
        std::free(shm);
        if (!shared || !visual || !truePixels(setup, visual)) return {};
        auto put = std::unique_ptr<DirectPut>(new DirectPut(c));
        xcb_create_gc(c, put->_gc, id, 0, nullptr);
        return put;
    }
    ~DirectPut() {
        if (!qGuiApp) return; // the connection went with the application
        xcb_free_gc(_c, _gc);
        xcb_flush(_c);
    }
    DirectPut(const DirectPut&) = delete;
    DirectPut& operator=(const DirectPut&) = delete;

    /// Keeps a copy of `region` of `image`, to be shown by show(), after what was kept before.
    void keep(const QImage& image, const QRegion& region) {
        for (const QRect& r : region& image.rect()) {
            Pixels& kept = _kept.emplace_back(Pixels{r, {}});
            kept.data.resize(static_cast<std::size_t>(r.width()) * r.height());
            for (int y = 0; y < r.height(); ++y)
                std::memcpy(kept.data.data() + static_cast<std::size_t>(y) * r.width(),
                            image.constScanLine(r.y() + y) + r.x() * 4, r.width() * 4);
        }
    }
    void drop() { _kept.clear(); }
    /// Shows what was kept on `window`, as it is now (a window made anew has another).
    void show(xcb_window_t window) {
        for (const Pixels& p : _kept)
            xcb_put_image(_c, XCB_IMAGE_FORMAT_Z_PIXMAP, window, _gc, p.area.width(), p.area.height(),
                          p.area.x(), p.area.y(), 0, 24, p.data.size() * 4,
                          reinterpret_cast<const std::uint8_t*>(p.data.data()));
        _kept.clear();
        xcb_flush(_c);
    }

private:
    explicit DirectPut(xcb_connection_t* c)
        : _c(c)
        , _gc(xcb_generate_id(c)) {}
    /// Whether the visual's pixels are 24-bit colours in 32 bits as RGB32 holds them.
    static bool truePixels(const xcb_setup_t* setup, xcb_visualid_t visual) {
        bool padded = false;
        for (auto f = xcb_setup_pixmap_formats_iterator(setup); f.rem; xcb_format_next(&f))
            if (f.data->depth == 24) padded = f.data->bits_per_pixel == 32 && f.data->scanline_pad == 32;
        if (!padded) return false;
        for (auto s = xcb_setup_roots_iterator(setup); s.rem; xcb_screen_next(&s))
            for (auto d = xcb_screen_allowed_depths_iterator(s.data); d.rem; xcb_depth_next(&d))
                for (auto v = xcb_depth_visuals_iterator(d.data); v.rem; xcb_visualtype_next(&v))
                    if (v.data->visual_id == visual)
                        return d.data->depth == 24 && v.data->_class == XCB_VISUAL_CLASS_TRUE_COLOR &&
                               v.data->red_mask == 0xFF0000 && v.data->green_mask == 0xFF00 &&
                               v.data->blue_mask == 0xFF;
        return false;
    }
    struct Pixels {
        QRect area;
        std::vector<std::uint32_t> data;
    };
    xcb_connection_t* _c;
    xcb_gcontext_t _gc;
    std::vector<Pixels> _kept;
};

/// At most this many pixels painted are shown by a DirectPut.
constexpr qint64 DIRECT_PIXELS = 64 * 64;

class StageWindow final : public QWindow {
public:
    StageWindow(Stage& stage, Scheduler& clock)
        : _stage(stage)
        , _clock(clock)
        , _store(this) {
        setSurfaceType(QSurface::RasterSurface);
        _renderer.paintInBands(true);
        _showTimer.setSingleShot(true);
        _showTimer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&_showTimer, &QTimer::timeout, [this] { showPainted(); });
    }

    std::function<bool()> onClose;

    double deviceScale() const {
        const double dpr = devicePixelRatio();
        return std::min(width() * dpr / _stage.stageWidth, height() * dpr / _stage.stageHeight);
    }
    Point deviceOrigin() const {
        const double dpr = devicePixelRatio();
        return {std::floor((width() * dpr - _stage.stageWidth * deviceScale()) / 2), 0};
    }

    /// Whether the stage is painted at SHAPE_SCALE_BOUND and shown scaled up: while it asks for a
    /// bounded resolution, in a window that would draw it larger.
    bool bounded() const { return _stage.boundedResolution() > 0 && deviceScale() > SHAPE_SCALE_BOUND; }

    /// The device pixels that changed since the last look: of the window, or in bounded mode of the
    /// smaller picture, given as the window's pixels its scaled picture changes there. Entering or
    /// leaving bounded mode changes everything.
    std::vector<Rect> damage(int w, int h) {
        if (const bool now = bounded(); now != _bounded) {
            _bounded = now;
            // What either mode keeps (the layers and pictures at its scale, the smaller picture)
            // goes while the other paints.
            _renderer.reset();
            _small.reset();
            _smallImage = QImage();
        }
        if (!_bounded) return _renderer.damage(_stage, w, h, deviceScale(), deviceOrigin());
        const double k = deviceScale() / SHAPE_SCALE_BOUND;
        const QSize size(static_cast<int>(std::ceil(w / k)), static_cast<int>(std::ceil(h / k)));
        if (!_small || _smallImage.size() != size) {
            _smallImage = QImage(size, QImage::Format_RGB32);
            _small = std::make_unique<Renderer>();
            _small->paintInBands(true);
        }
        const Point origin = deviceOrigin();
        auto changed = _small->damage(_stage, size.width(), size.height(), SHAPE_SCALE_BOUND,
                                      {origin.x / k, origin.y / k});
        // A scaled pixel blends its neighbours: one more round each changed one.
        for (Rect& r : changed)
            r = {std::floor((r.x - 1) * k), std::floor((r.y - 1) * k), std::ceil((r.width + 2) * k) + 1,
                 std::ceil((r.height + 2) * k) + 1};
        return changed;
    }

    /// Paints what changed, and shows it before this returns: what an input or a peer's message
    /// changed is not kept for the next frame.
    void paintNow() {
        if (paint()) showPainted();
    }
    /// Shows the picture that waits for the pacer's time now: before a peer's message is handled,
    /// whose work (a screen it brings) would hold it up, where it is shown before what the message
    /// changed all the same.
    void showWaiting() {
        if (_showTimer.isActive()) showPainted();
    }
    /// Paints what the frame that just ran changed, and shows it when the pacer says.
    void paintFrame() {
        if (!paint()) return;
        const std::int64_t now = _clock.now();
        // While a full-window scene plays, the stage asks for a bounded resolution (whether or not
        // this window uses it).
        const std::int64_t at =
            _pacer.showAt(_stage.frameTime(), now, _stage.framePeriod(), _stage.boundedResolution() > 0);
        if (at <= now)
            showPainted();
        else
            _showTimer.start(static_cast<int>(at - now));
    }

    /// Device rectangles as a region of window coordinates, rounded outward.
    static QRegion toRegion(const std::vector<Rect>& rects, double dpr) {
        QRegion region;
        for (const Rect& r : rects)
            region += QRect(static_cast<int>(std::floor(r.x / dpr)), static_cast<int>(std::floor(r.y / dpr)),
                            static_cast<int>(std::ceil(r.width / dpr)) + 1,
                            static_cast<int>(std::ceil(r.height / dpr)) + 1);
        return region;
    }

protected:
    /// Compares the stage with what is shown and paints what changed, with what the window system
    /// asked for, into the backing store. Returns whether anything was painted. The last picture,
    /// if it waits to be shown, is shown first: the store holds one picture.
    bool paint() {
        const double dpr = devicePixelRatio();
        const int w = static_cast<int>(std::lround(width() * dpr)),
                  h = static_cast<int>(std::lround(height() * dpr));
        if (w < 1 || h < 1 || !isExposed()) return false;
        const QRegion whole(0, 0, width(), height());
        _stage.shownScale = deviceScale();
        const bool was = _bounded;
        const auto changed = damage(w, h);
        for (auto& object : _stage.takeShapesAhead()) {
            // One off the stage comes back after the scene, at full size: not made small.
            if (!_bounded)
                _renderer.makeShapesAhead(std::move(object));
            else if (const auto o = object.lock(); o && o->stage())
                _small->makeShapesAhead(std::move(object));
        }
        QRegion region = std::exchange(_asked, {});
        if (_bounded != was || _store.size() != size()) {
            region = whole; // every pixel is drawn anew, at the other resolution or size
        } else {
            region += toRegion(changed, dpr);
            if (_stage.redrawRegionsColor) _changed.insert(_changed.end(), changed.begin(), changed.end());
            // The last outlines go with this paint, whether or not what they framed changed again.
            for (const Rect& r : std::exchange(_outlined, {})) {
                const Rect frame{r.x - 1, r.y - 1, r.width + 2, r.height + 2};
                _renderer.addDamage(frame);
                region += toRegion({frame}, dpr);
            }
        }
        region &= whole;
        if (region.isEmpty()) return false;
        showPainted();
        if (_store.size() != size()) _store.resize(size());
        _store.beginPaint(region);
        if (QPaintDevice* device = _store.paintDevice()) {
            QPainter painter(device);
            if (_bounded) {
                paintScaledUp(painter, region, dpr);
            } else {
                for (const QRect& r : region)
                    _renderer.addDamage({r.x() * dpr, r.y() * dpr, r.width() * dpr, r.height() * dpr});
                // The borders around the stage are the same black as nothing at all.
                painter.setWorldTransform(QTransform::fromScale(1 / dpr, 1 / dpr));
                _renderer.paint(painter, 0xFF000000u | _stage.color);
                outlineRedrawRegions(painter);
            }
        }
        keepDirect(region);
        _store.endPaint();
        _painted += region;
        return true;
    }
    /// Keeps a copy of what a paint of a few pixels painted, for a DirectPut to show; a larger
    /// paint is shown by the store, with everything painted before it.
    void keepDirect(const QRegion& region) {
        if (_storeShows) return;
        if (!_direct) _direct = DirectPut::make(*this);
        qint64 n = 0;
        for (const QRect& r : region)
            n += qint64(r.width()) * r.height();
        QPaintDevice* device = _store.paintDevice();
        const auto* image =
            device && device->devType() == QInternal::Image ? static_cast<const QImage*>(device) : nullptr;
        // The image's pixels as the window's: opaque (the stage paints its background), 32 bits
        // each, one to a window's pixel.
        if (*_direct && n <= DIRECT_PIXELS && image && devicePixelRatio() == 1 &&
            (image->format() == QImage::Format_RGB32 ||
             image->format() == QImage::Format_ARGB32_Premultiplied)) {
            (*_direct)->keep(*image, region);
            return;
        }
        _storeShows = true;
        if (*_direct) (*_direct)->drop();
    }
    /// Sends what was painted and not yet shown to the screen.
    void showPainted() {
        _showTimer.stop();
        if (_painted.isEmpty() || !isExposed()) return;
        if (!std::exchange(_storeShows, false) && _direct && *_direct) {
            _painted = {};
            (*_direct)->show(static_cast<xcb_window_t>(winId()));
            return;
        }
        _store.flush(std::exchange(_painted, {}));
    }
    /// Paints what changed of the smaller picture, and shows `region` of the window from it, scaled
    /// up smoothly: the one draw a window-sized picture costs, in bands of rows on several threads.
    void paintScaledUp(QPainter& painter, const QRegion& region, double dpr) {
        {
            QPainter small(&_smallImage);
            _small->paint(small, 0xFF000000u | _stage.color);
        }
        const double k = deviceScale() / SHAPE_SCALE_BOUND;
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        const drawing::Bands outer = drawing::bands;
        for (const QRect& r : region) {
            const QRect device(
                QPoint(static_cast<int>(std::floor(r.x() * dpr)), static_cast<int>(std::floor(r.y() * dpr))),
                QPoint(static_cast<int>(std::ceil((r.right() + 1) * dpr)) - 1,
                       static_cast<int>(std::ceil((r.bottom() + 1) * dpr)) - 1));
            painter.setWorldTransform(QTransform::fromScale(1 / dpr, 1 / dpr));
            painter.setClipRect(device);
            painter.setWorldTransform(QTransform::fromScale(k / dpr, k / dpr));
            const bool banded = dpr == 1 && painter.paintEngine() && painter.paintEngine()->paintDevice() &&
                                painter.paintEngine()->paintDevice()->devType() == QInternal::Image &&
                                painter.deviceTransform() == painter.worldTransform();
            drawing::bands = banded ? drawing::Bands{&painter, device} : drawing::Bands{};
            drawing::drawInBands(painter, QRectF(_smallImage.rect()),
                                 [&](QPainter& p) { p.drawImage(QPointF(0, 0), _smallImage); });
        }
        drawing::bands = outer;
    }
    void outlineRedrawRegions(QPainter& painter) {
        if (!_stage.redrawRegionsColor) {
            _changed.clear();
            return;
        }
        painter.setPen(QPen(QColor::fromRgb(*_stage.redrawRegionsColor), 1));
        painter.setBrush(Qt::NoBrush);
        for (const Rect& r : _changed)
            painter.drawRect(QRectF(r.x, r.y, r.width - 1, r.height - 1));
        _outlined = std::move(_changed);
        _changed.clear();
    }
    void resizeEvent(QResizeEvent*) override {
        _stage.resized();
        _renderer.reset();
        if (_small) _small->reset();
        _asked = QRegion(0, 0, width(), height()); // the new scale moves every pixel
        requestUpdate();
    }
    void exposeEvent(QExposeEvent*) override {
        if (!isExposed()) return;
        // What the window system shows of a window it exposes is not ours to trust: all of it.
        _asked = QRegion(0, 0, width(), height());
        paintNow();
    }

    Point toStage(QPointF logical) const {
        const double dpr = devicePixelRatio();
        const Point o = deviceOrigin();
        const double s = deviceScale();
        return {(logical.x() * dpr - o.x) / s, (logical.y() * dpr - o.y) / s};
    }
    Point toWindow(Point stage) const {
        const double dpr = devicePixelRatio();
        const Point o = deviceOrigin();
        const double s = deviceScale();
        return {(stage.x * s + o.x) / dpr, (stage.y * s + o.y) / dpr};
    }
    /// What an input changed is painted now, not at the next frame: the pointer and the keys feel
    /// as quick as the window system allows. Timelines and tweens still step at the stage's rate.
    void afterInput() {
        setCursor(_stage.cursor() == Cursor::HAND ? Qt::PointingHandCursor : Qt::ArrowCursor);
        paintNow();
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        _stage.pointerMove(toStage(e->position()), modifiers(e->modifiers()));
        afterInput();
    }
    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() == Qt::RightButton) {
            _stage.contextClick(toStage(e->position()), modifiers(e->modifiers()));
            afterInput();
            return;
        }
        if (e->button() != Qt::LeftButton) return;
        _stage.pointerDown(toStage(e->position()), modifiers(e->modifiers()));
        afterInput();
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() != Qt::LeftButton) return;
        _stage.pointerUp(toStage(e->position()), modifiers(e->modifiers()));
        if (std::exchange(_doubleClicked, false))
            _stage.doubleClick(toStage(e->position()), modifiers(e->modifiers()));
        afterInput();
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        if (e->button() != Qt::LeftButton) return;
        // Qt sends press, release, double-click, release: the double-click is the second press, and
        // the double-click notice follows its release.
        _stage.pointerDown(toStage(e->position()), modifiers(e->modifiers()));
        _doubleClicked = true;
        afterInput();
    }
    void wheelEvent(QWheelEvent* e) override {
        // Three per notch, as the classic runtime reports it.
        const int delta = e->angleDelta().y() / 40;
        if (delta != 0) _stage.wheel(toStage(e->position()), delta, modifiers(e->modifiers()));
        afterInput();
    }
    void keyPressEvent(QKeyEvent* e) override {
        const QString text = e->text();
        const std::uint32_t charCode = text.isEmpty() || !text[0].isPrint() ? 0 : text.toUcs4().value(0);
        _stage.keyDown(keyCode(e->key()), charCode, charCode ? text.toStdString() : std::string(),
                       modifiers(e->modifiers()));
        paintNow();
    }
    void keyReleaseEvent(QKeyEvent* e) override {
        if (e->isAutoRepeat()) return;
        _stage.keyUp(keyCode(e->key()), 0, modifiers(e->modifiers()));
        paintNow();
    }
    bool event(QEvent* e) override {
        // Accented and composed text goes to the focused text field.
        if (TextField::inputMethodEvent(_stage, *e, [this](Point p) { return toWindow(p); })) {
            paintNow();
            return true;
        }
        if (e->type() == QEvent::Close && onClose && !onClose()) {
            e->ignore(); // the window stays open: its owner closes it later
            return true;
        }
        // The client's one window holds the application's focus.
        if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut) {
            _stage.activated(e->type() == QEvent::FocusIn);
            paintNow();
        }
        if (e->type() == QEvent::Leave) {
            _stage.pointerLeave();
            paintNow();
        }
        // Tab is the stage's own focus key, not Qt's.
        if (e->type() == QEvent::KeyPress) {
            keyPressEvent(static_cast<QKeyEvent*>(e));
            return true;
        }
        if (e->type() == QEvent::UpdateRequest) {
            paintNow();
            return true;
        }
        return QWindow::event(e);
    }

private:
    Stage& _stage;
    Scheduler& _clock;
    QBackingStore _store;
    Renderer _renderer;
    // In bounded mode: the renderer of the smaller picture, and the picture.
    bool _bounded = false;
    std::unique_ptr<Renderer> _small;
    QImage _smallImage;
    // Device rectangles repainted since the last paint, and those outlined by it.
    std::vector<Rect> _changed, _outlined;
    // What the window system asked to be painted, and what was painted and is not yet shown.
    QRegion _asked, _painted;
    FramePacer _pacer;
    QTimer _showTimer;
    // What shows a few pixels painted (none where the window system offers no way), looked for at
    // the first paint; whether what waits to be shown is the store's to show.
    std::optional<std::unique_ptr<DirectPut>> _direct;
    bool _storeShows = false;
    bool _doubleClicked = false;
};

} // namespace

std::int64_t FramePacer::showAt(std::int64_t due, std::int64_t ready, std::int64_t period, bool scene) {
    // The end of the frame's own period, with room for the timer.
    std::int64_t delay = std::max<std::int64_t>(0, period - 2);
    // A full-window scene's pictures are a run of their own: the delay they carry, up to 38 ms at
    // the scene's end, would hold the picture after it (the stadium's, a match screen's) as long,
    // and the next frame's paint or a peer's message would show it whenever they came to it. So
    // are the pictures of one frame rate: the still last picture of a screen at 25 a second
    // carried its 38 ms to the stadium's first at 50.
    const bool sameRun = _last && _last->scene == scene && _last->period == period;
    if (const std::int64_t gap = sameRun ? due - _last->due : 0; gap > 0 && gap <= 4 * period) {
        // Where pictures come further apart than the frames, the delay creeps towards the end of
        // their step: a slower paint later in the scene then finds it there, where raising it
        // itself would make its own interval late. A few ms a picture lengthen no interval past
        // what is judged late.
        const std::int64_t carried = _last->at - _last->due + (gap > period ? CREEP : 0);
        delay = std::max(delay, std::min(carried, gap - 2));
    }
    const std::int64_t at = std::max(ready, due + delay);
    _last = Shown{due, at, period, scene};
    return at;
}

struct Window::Impl {
    Stage* stage = nullptr;
    Scheduler* notices = nullptr;
    std::unique_ptr<StageWindow> window;
};

Window::Window(Stage& stage, const std::string& title, int width, int height)
    : _impl(std::make_unique<Impl>()) {
    _impl->stage = &stage;
    _impl->window = std::make_unique<StageWindow>(stage, stage.scheduler());
    _impl->window->setTitle(QString::fromStdString(title));
    _impl->window->resize(width, height);
    _impl->window->setMinimumSize(QSize(stage.stageWidth / 4, stage.stageHeight / 4));
    auto* w = _impl->window.get();
    // A frame's picture is painted before the loop moves on: left to Qt's update request, some
    // milliseconds on, a frame that ran long was overtaken by the next one and never shown. It is
    // shown at the pacer's time, and before anything else is painted.
    stage.onFrameRepaint = [w] { w->paintFrame(); };
    stage.onRepaintRequest = [w] { w->paintNow(); };
    // What a peer's message changed (a screen it brings, a chat line) is painted at once too: at
    // the next frame, 25 a second on most screens, it waited up to 40 ms.
    _impl->notices = &Application::instance().scheduler();
    _impl->notices->beforeNotice = [w] { w->showWaiting(); };
    _impl->notices->afterNotice = [w] { w->paintNow(); };
    stage.onFullScreenRequest = [w](bool full) {
        if (full)
            w->showFullScreen();
        else
            w->showNormal();
    };
    w->onClose = [this] { return onClose ? onClose() : true; };
}

Window::~Window() {
    _impl->notices->beforeNotice = nullptr;
    _impl->notices->afterNotice = nullptr;
    _impl->stage->onRepaintRequest = nullptr;
    _impl->stage->onFrameRepaint = nullptr;
    _impl->stage->onFullScreenRequest = nullptr;
}

void Window::show() {
    _impl->window->show();
}

void Window::setTitle(const std::string& title) {
    _impl->window->setTitle(QString::fromStdString(title));
}

void Window::setFullScreen(bool value) {
    _impl->stage->setFullScreen(value); // the stage keeps the state and asks the window
}

double Window::scale() const {
    return _impl->window->deviceScale();
}

Point Window::origin() const {
    return _impl->window->deviceOrigin();
}

} // namespace brellum::platform
