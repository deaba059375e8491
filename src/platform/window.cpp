#include "platform/window.h"

#include "platform/app.h"
#include "platform/render_internal.h"
#include "platform/text_field.h"

#include <QCoreApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QRasterWindow>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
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

class StageWindow final : public QRasterWindow {
public:
    explicit StageWindow(Stage& stage)
        : _stage(stage) {
        _renderer.paintInBands(true);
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

    /// Compares the stage with what is shown and asks Qt to repaint what changed. Returns whether
    /// anything did.
    bool refresh() {
        const double dpr = devicePixelRatio();
        const int w = static_cast<int>(std::lround(width() * dpr)),
                  h = static_cast<int>(std::lround(height() * dpr));
        if (w < 1 || h < 1 || !isExposed()) return false;
        const bool was = _bounded;
        const auto changed = damage(w, h);
        if (_bounded != was) {
            update(); // every pixel is drawn anew, at the other resolution
            return true;
        }
        QRegion region = toRegion(changed, dpr);
        if (_stage.redrawRegionsColor) _changed.insert(_changed.end(), changed.begin(), changed.end());
        // The last outlines go with the next paint, whether or not what they framed changed again.
        for (const Rect& r : std::exchange(_outlined, {})) {
            const Rect frame{r.x - 1, r.y - 1, r.width + 2, r.height + 2};
            _renderer.addDamage(frame);
            region += toRegion({frame}, dpr);
        }
        if (region.isEmpty()) return false;
        update(region);
        return true;
    }
    /// As refresh, but what changed is painted before this returns: Qt would paint it at its
    /// next update request, some milliseconds on. The request, when it comes, finds nothing left.
    void paintNow() {
        if (!refresh()) return;
        QEvent request(QEvent::UpdateRequest);
        QCoreApplication::sendEvent(this, &request);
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
    void paintEvent(QPaintEvent* event) override {
        const double dpr = devicePixelRatio();
        // The window may have changed size since the last look: compare again before painting.
        const int w = static_cast<int>(std::lround(width() * dpr)),
                  h = static_cast<int>(std::lround(height() * dpr));
        // What changed since the last look is painted now, but Qt shows only the region it was asked
        // for: whatever lies outside it is asked for again, or the screen would keep the old pixels.
        const bool was = _bounded;
        QRegion late = toRegion(damage(w, h), dpr);
        if (_bounded != was) late = QRegion(0, 0, width(), height());
        late -= event->region();
        if (_bounded) {
            paintScaledUp(event->region(), dpr);
            if (!late.isEmpty()) update(late);
            return;
        }
        for (const QRect& r : event->region())
            _renderer.addDamage({r.x() * dpr, r.y() * dpr, r.width() * dpr, r.height() * dpr});
        {
            // The borders around the stage are the same black as nothing at all.
            QPainter painter(this);
            painter.setWorldTransform(QTransform::fromScale(1 / dpr, 1 / dpr));
            _renderer.paint(painter, 0xFF000000u | _stage.color);
            outlineRedrawRegions(painter);
        }
        if (!late.isEmpty()) update(late);
    }
    /// Paints what changed of the smaller picture, and shows `region` of the window from it, scaled
    /// up smoothly: the one draw a window-sized picture costs, in bands of rows on several threads.
    void paintScaledUp(const QRegion& region, double dpr) {
        {
            QPainter small(&_smallImage);
            _small->paint(small, 0xFF000000u | _stage.color);
        }
        QPainter painter(this);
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
        update(); // the whole window: the new scale moves every pixel
    }
    void exposeEvent(QExposeEvent* e) override {
        QRasterWindow::exposeEvent(e);
        refresh();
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
        return QRasterWindow::event(e);
    }

private:
    Stage& _stage;
    Renderer _renderer;
    // In bounded mode: the renderer of the smaller picture, and the picture.
    bool _bounded = false;
    std::unique_ptr<Renderer> _small;
    QImage _smallImage;
    // Device rectangles repainted since the last paint, and those outlined by it.
    std::vector<Rect> _changed, _outlined;
    bool _doubleClicked = false;
};

} // namespace

struct Window::Impl {
    Stage* stage = nullptr;
    Scheduler* notices = nullptr;
    std::unique_ptr<StageWindow> window;
};

Window::Window(Stage& stage, const std::string& title, int width, int height)
    : _impl(std::make_unique<Impl>()) {
    _impl->stage = &stage;
    _impl->window = std::make_unique<StageWindow>(stage);
    _impl->window->setTitle(QString::fromStdString(title));
    _impl->window->resize(width, height);
    _impl->window->setMinimumSize(QSize(stage.stageWidth / 4, stage.stageHeight / 4));
    auto* w = _impl->window.get();
    // A frame's picture goes to the screen before the loop moves on: left to Qt's update request,
    // some milliseconds on, a frame that ran long was overtaken by the next one and never shown.
    stage.onRepaintRequest = [w] { w->paintNow(); };
    // What a peer's message changed (a screen it brings, a chat line) is painted at once too: at
    // the next frame, 25 a second on most screens, it waited up to 40 ms.
    _impl->notices = &Application::instance().scheduler();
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
    _impl->notices->afterNotice = nullptr;
    _impl->stage->onRepaintRequest = nullptr;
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
