#pragma once
// The shared machinery of drags on the field: a start watcher that turns "pressed, then left with
// the button held" into a drag request, a layer that follows the pointer from the start to the
// release, and a mediator that turns the layer's reports into field-space drag events under the
// event type the payload names.

#include "platform/context.h"
#include "platform/display.h"
#include "platform/mediators.h"
#include "toolkit/utils/drag_events.h"
#include "toolkit/utils/geometry.h"

#include <functional>
#include <memory>
#include <string>

namespace brellum::client::shell::overlays {

using toolkit::utils::DragNDropEvent;
using toolkit::utils::ILinkedData;
using toolkit::utils::StartDragEvent;

struct MouseDraggingEvent : platform::Event {
    static constexpr const char* MOVE =
        "com.zizivazadadir.brellum.client.match.strategic.view.field.dragndrop.MouseDraggingEvent.MOVE";
    static constexpr const char* UP =
        "com.zizivazadadir.brellum.client.match.strategic.view.field.dragndrop.MouseDraggingEvent.UP";
    MouseDraggingEvent(std::string type, toolkit::Point2 position,
                       std::shared_ptr<const ILinkedData> attachedData)
        : Event(std::move(type))
        , position(position)
        , attachedData(std::move(attachedData)) {}
    std::unique_ptr<Event> clone() const override { return std::make_unique<MouseDraggingEvent>(*this); }
    /// The pointer in the layer's parent's pixels.
    const toolkit::Point2 position;
    const std::shared_ptr<const ILinkedData> attachedData;
};

/// Calls back when the pointer leaves the watched object (or anything inside it) while the button
/// pressed on it is still held. Lives as long as the object holds it; see watch().
class DragNDropStartWatcher {
public:
    DragNDropStartWatcher(platform::DisplayObject& displayObject, std::function<void()> callback);

private:
    platform::DisplayObject& _displayObject;
    std::function<void()> _callback;
    bool _holdingMouseButtonDown = false;
    platform::Listeners _listeners;
    platform::Listener _release;
};

/// The drag layer: draws nothing, follows the pointer while a drag runs.
class DragNDropperView : public platform::Sprite {
public:
    DragNDropperView();
    /// False, and nothing changes, while a drag runs or off the stage.
    bool start(std::shared_ptr<const ILinkedData> data);
    /// Drops a running drag where the pointer is now.
    void stop();
    bool isDragging() const { return _isDragging; }

private:
    toolkit::Point2 pointerInParent() const;
    void release();
    void cleanUp();
    std::shared_ptr<const ILinkedData> _attachedData;
    bool _isDragging = false;
    platform::Listeners _stageListeners;
    platform::Listener _removed;
};

/// From field-view pixels to field-space units: x over the cell width, y over the cell height.
struct ViewPointConverter {
    double cellWidth = 30.5, cellHeight = 35;
    toolkit::Point2 logicalPointFromViewPoint(toolkit::Point2 point) const {
        return {point.x / cellWidth, point.y / cellHeight};
    }
};

class DragNDropperMediator : public platform::Mediator {
public:
    static constexpr const char* BRELLUMER = "com.zizivazadadir.brellum.client.match.strategic.view.field."
                                             "dragndrop.DragNDropperMediator.BRELLUMER";
    static constexpr const char* PASS =
        "com.zizivazadadir.brellum.client.match.strategic.view.field.dragndrop.DragNDropperMediator.PASS";
    static constexpr const char* STOP_DND =
        "com.zizivazadadir.brellum.client.match.controller.PhaseEndCommand.STOP_DND";

    DragNDropperMediator(DragNDropperView& view, platform::ContextDispatcher& context,
                         const ViewPointConverter& converter)
        : _view(view)
        , _context(context)
        , _converter(converter) {}
    void onRegister() override;

private:
    DragNDropperView& _view;
    platform::ContextDispatcher& _context;
    const ViewPointConverter& _converter;
};

/// Maps the layer as a singleton of `context` (with a ViewPointConverter unless one is mapped)
/// and mediates it. The field view adds the layer as its last child.
void installDragNDrop(platform::Context& context);

} // namespace brellum::client::shell::overlays
