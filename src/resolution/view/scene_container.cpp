#include "resolution/view/scene_container.h"

#include "platform/display_stage.h"
#include "toolkit/logging/logger.h"

namespace brellum::resolution {

using platform::DisplayEvent;

void CustomRenderer::clear() {
    BasicRenderer::clear();
    screenDepthCoefficient = DEPTH_PER_ZOOM * _camera->zoom;
}

std::shared_ptr<platform::scene3d::BasicRenderer> CustomRenderer::clone() const {
    return std::make_shared<CustomRenderer>(*this);
}

std::shared_ptr<platform::scene3d::View3D> View3DFactory::createView() const {
    auto view = std::make_shared<platform::scene3d::View3D>(_scene, _camera.camera());
    view->renderer = std::make_shared<CustomRenderer>(_camera.camera());
    view->mouseEnabled = false;
    return view;
}

SceneContainer::SceneContainer(const View3DFactory& factory, ISizeProvider& sizeProvider)
    : _view(factory.createView())
    , _sizeProvider(&sizeProvider) {
    mouseEnabled = false;
    setMouseChildren(false);
    addChild(_view);
    _added = on(DisplayEvent::ADDED_TO_STAGE, [this](platform::Event& e) {
        if (e.target == this) startRendering();
    });
    _removed = on(DisplayEvent::REMOVED_FROM_STAGE, [this](platform::Event& e) {
        if (e.target != this) return;
        _frame.reset();
        _read.reset();
        _stale = _behind = false;
    });
    _resize = _sizeProvider->on(DisplayEvent::RESIZE, [this](platform::Event&) { placeView(); });
    _initialised = true;
}

SceneContainer::~SceneContainer() = default;

void SceneContainer::setSceneViewCenterOffset(toolkit::Point2 offset) {
    if (offset == _offset) return;
    _offset = offset;
    placeView();
}

void SceneContainer::destroy() {
    _added.reset();
    _removed.reset();
    _resize.reset();
    _frame.reset();
    _read.reset();
    _stale = _behind = false;
    _initialised = false;
}

void SceneContainer::placeView() {
    if (!_sizeProvider) return;
    const double w = _sizeProvider->width(), h = _sizeProvider->height();
    _view->x = w / 2 + _offset.x;
    _view->y = h / 2 + _offset.y;
    // The view draws the part of its plane that the area shows.
    _view->viewport = {-_view->x, -_view->y, w, h};
    if (_sizeProvider->clip())
        _view->clipRect = platform::Rect{-_view->x, -_view->y, w, h};
    else
        _view->clipRect.reset();
}

void SceneContainer::startRendering() {
    placeView();
    _frame = on(DisplayEvent::ENTER_FRAME, [this](platform::Event&) {
        if (auto* s = stage()) _visited = s->frameCount();
        if (seen()) {
            draw();
            return;
        }
        // Unseen, the view's picture waits for nothing: a cut scene over the view would hold it,
        // and what it is drawn in, through its whole length beside its own art. Let go as the
        // frame passes it by, the view renders when it is seen again, as it does after any such frame.
        if (!_stale) _view->letPictureGo();
        _stale = true;
        _behind = false;
    });
    // The picture drawn as the frame came is read once the frame has done its work, if the view is
    // still seen: a cover that came in meanwhile (a period or versus screen, a cut scene) leaves it
    // unread, 2 ms of its first frame.
    _read = on(DisplayEvent::EXIT_FRAME, [this](platform::Event&) {
        if (seen()) _view->readPicture();
    });
}

void SceneContainer::setShown(bool shown) {
    const bool was = seen();
    visible = shown;
    resume(was);
}

void SceneContainer::setCovered(bool covered) {
    const bool was = seen();
    _covered = covered;
    // Under the opaque screen the view is not drawn: the screen's first paint repaints the window
    // anyway, and its picture let go as the next frame passes would repaint it all again for
    // pixels the screen hides (10 ms at 1920 by 1080, in the frame between its first two pictures).
    _view->visible = !covered;
    resume(was);
}

void SceneContainer::resume(bool wasSeen) {
    // What covers the view paints its first frame before the next frame passes the view by: what
    // only drawing needs goes now, and its memory goes to that paint. The picture stays, so no
    // render is owed when seen again at once; seen again, it reads what this frame drew if unread.
    if (wasSeen && !seen()) {
        _behind = _view->unread(); // the picture is then the last frame's
        _view->letDrawingGo();
    }
    if (!seen()) return;
    _view->readPicture();
    if (!_stale && !_behind) return;
    // Seen again before this frame came to the view, the frame renders it; later in the frame, or
    // between frames, the next paint would show the old picture.
    if (auto* s = stage(); s && _visited != s->frameCount()) return;
    render();
}

bool SceneContainer::render() {
    const bool drawn = draw();
    _view->readPicture();
    return drawn;
}

bool SceneContainer::draw() {
    if (_preloading) return true;
    _stale = _behind = false;
    if (_view->draw()) return true;
    static bool told = false;
    if (!told) {
        told = true;
        toolkit::logging::LoggerFactory::getStringLogger("SceneContainer")
            .warn("No 3D scene: OpenGL cannot start ({})", platform::scene3d::View3D::unavailableReason());
    }
    return false;
}

bool SceneContainer::preload(std::int64_t budget) {
    _preloading = !_view->preload(budget);
    return !_preloading;
}

} // namespace brellum::resolution
