/*
 * Turns mouse input into drag events in field units. The watcher only reports that a press has
 * left its object; a drag starts when a StartDragEvent request on the context reaches the view
 * through the mediator. The view then follows the stage's mouse events and reports moves and the
 * release, which the mediator converts and sends on. One drag runs at a time, guarded by
 * _isDragging.
 */
#include "client/shell/overlays/drag_drop.h"

#include "platform/display_stage.h"

namespace brellum::client::shell::overlays {

using platform::Event;
using platform::MouseEvent;

DragNDropStartWatcher::DragNDropStartWatcher(platform::DisplayObject& displayObject,
                                             std::function<void()> callback)
    : _displayObject(displayObject)
    , _callback(std::move(callback)) {
    // The release is awaited on the stage, because the button may come up outside the object.
    _listeners += _displayObject.on(MouseEvent::MOUSE_DOWN, [this](Event&) {
        _holdingMouseButtonDown = true;
        if (auto* stage = _displayObject.stage())
            _release = stage->on(MouseEvent::MOUSE_UP, [this](Event&) {
                _release.reset();
                _holdingMouseButtonDown = false;
            });
    });
    _listeners += _displayObject.on(MouseEvent::MOUSE_OUT, [this](Event& e) {
        const auto* out = e.as<MouseEvent>();
        // buttonDown alone is not enough: it is also set when a press made elsewhere is dragged
        // across this object. The flag lasts until the release, so leaving again calls back again.
        if (out && out->buttonDown && _holdingMouseButtonDown) _callback();
    });
}

DragNDropperView::DragNDropperView() {
    // The layer takes no mouse input, so it does not shield the objects under the pointer it
    // follows.
    mouseEnabled = false;
    setMouseChildren(false);
    _removed = on(platform::DisplayEvent::REMOVED_FROM_STAGE, [this](Event& e) {
        // Taken off the stage, a drag is forgotten without a drop.
        if (e.target == this && _isDragging) cleanUp();
    });
}

bool DragNDropperView::start(std::shared_ptr<const ILinkedData> data) {
    auto* stage = this->stage();
    if (_isDragging || !stage) return false;
    _attachedData = std::move(data);
    _isDragging = true;
    _stageListeners += stage->on(MouseEvent::MOUSE_MOVE, [this](Event&) {
        dispatchEvent(MouseDraggingEvent(MouseDraggingEvent::MOVE, pointerInParent(), _attachedData));
    });
    _stageListeners += stage->on(MouseEvent::MOUSE_UP, [this](Event&) { release(); });
    startDrag(true);
    return true;
}

void DragNDropperView::stop() {
    if (_isDragging && stage()) release();
}

// Measured in the parent because the layer itself moves with the drag; without a parent its own
// coordinates serve.
toolkit::Point2 DragNDropperView::pointerInParent() const {
    const platform::Point pointer = parent() ? parent()->mouse() : mouse();
    return {pointer.x, pointer.y};
}

void DragNDropperView::release() {
    // Payload and position are taken first, since cleanUp() drops the one and ends the drag that
    // gives the other.
    auto data = _attachedData;
    const toolkit::Point2 at = pointerInParent();
    // The layer is idle before the drop is told, so a handler may start the next drag.
    cleanUp();
    dispatchEvent(MouseDraggingEvent(MouseDraggingEvent::UP, at, data));
}

void DragNDropperView::cleanUp() {
    _stageListeners.clear();
    stopDrag();
    _attachedData.reset();
    _isDragging = false;
}

void DragNDropperMediator::onRegister() {
    eventMap += _context.on(StartDragEvent::REQUEST, [this](Event& e) {
        const auto* request = e.as<StartDragEvent>();
        // STARTED is announced only if the view accepted the drag; a refused request gets no
        // answer.
        if (request && _view.start(request->attachedData))
            _context.dispatchEvent(StartDragEvent(StartDragEvent::STARTED, request->attachedData));
    });
    eventMap += _context.on(STOP_DND, [this](Event&) { _view.stop(); });
    for (const char* type : {MouseDraggingEvent::MOVE, MouseDraggingEvent::UP})
        eventMap += _view.on(type, [this](Event& e) {
            const auto* dragging = e.as<MouseDraggingEvent>();
            // Reports from other targets are ignored, and without a payload there is no event type
            // to send.
            if (!dragging || e.target != &_view || !dragging->attachedData) return;
            // The second argument is true for the drop and false for a move. With the default cell
            // of 30.5 by 35, the view point (61, 70) becomes (2, 2).
            _context.dispatchEvent(DragNDropEvent(
                dragging->attachedData->eventTypeToDispatch(), e.type == MouseDraggingEvent::UP,
                _converter.logicalPointFromViewPoint(dragging->position), dragging->attachedData));
        });
}

void installDragNDrop(platform::Context& context) {
    // A context that needs another cell size can map its own converter before this call.
    if (!context.injector.has<ViewPointConverter>())
        context.injector.mapValue(std::make_shared<ViewPointConverter>());
    context.injector.mapSingleton<DragNDropperView>();
    context.mediatorMap->mapView<DragNDropperView, DragNDropperMediator>();
}

} // namespace brellum::client::shell::overlays
