#pragma once
// Turns a press on a display object, the following pointer moves and the release into drag
// events that carry where the object's origin belongs, so that the grabbed point stays under the
// pointer. The manager moves nothing itself: listeners place what they drag.

#include "platform/display.h"
#include "toolkit/utils/geometry.h"
#include "toolkit/utils/stage_wrapper.h"

namespace brellum::toolkit::utils {

struct DragManagerEvent : platform::Event {
    DragManagerEvent(platform::EventType<DragManagerEvent> type, Point2 position,
                     const platform::MouseEvent& mouseEvent, bool bubbles = false, bool cancelable = false)
        : Event(type, bubbles, cancelable)
        , position(position)
        , mouseEvent(mouseEvent) {}
    std::unique_ptr<Event> clone() const override { return std::make_unique<DragManagerEvent>(*this); }
    /// Where the target's origin belongs, in the coordinate space.
    const Point2 position;
    /// The press, move or release that caused it.
    const platform::MouseEvent mouseEvent;
};

class IDragManager : public platform::EventDispatcher {
public:
    virtual void setActive(bool active) = 0;
    virtual void init(std::shared_ptr<platform::DisplayObject> eventTarget,
                      std::shared_ptr<platform::DisplayObjectContainer> coordinateSpace,
                      bool autoActive = true) = 0;
    virtual void dragNow() = 0;
};

class DragManager : public IDragManager {
public:
    static constexpr platform::EventType<DragManagerEvent> EVT_DRAG_START{
        "com.zizivazadadir.fendix.client.match.view.common.display.drag.DragManager.EVT_DRAG_START"};
    static constexpr platform::EventType<DragManagerEvent> EVT_DRAG_PROGRESS{
        "com.zizivazadadir.fendix.client.match.view.common.display.drag.DragManager.EVT_DRAG_PROGRESS"};
    static constexpr platform::EventType<DragManagerEvent> EVT_DRAG_STOP{
        "com.zizivazadadir.fendix.client.match.view.common.display.drag.DragManager.EVT_DRAG_STOP"};

    /// Throws std::invalid_argument for a null stage.
    explicit DragManager(std::shared_ptr<IStageWrapper> stage);

    /// Throws std::invalid_argument for a null target or space. The target and the space are held
    /// weakly: a manager never keeps a view alive.
    void init(std::shared_ptr<platform::DisplayObject> eventTarget,
              std::shared_ptr<platform::DisplayObjectContainer> coordinateSpace,
              bool autoActive = true) override;
    /// Arms (true) or disarms (false) the presses; false also ends a running drag, silently.
    void setActive(bool active) override;
    /// Starts a drag at once, without a start event.
    void dragNow() override;

private:
    void start(const platform::MouseEvent* press);
    Point2 dragPosition() const;
    platform::MouseEvent pointerEvent(platform::EventType<platform::MouseEvent> type) const;

    std::shared_ptr<IStageWrapper> _stage;
    std::weak_ptr<platform::DisplayObject> _target;
    std::weak_ptr<platform::DisplayObjectContainer> _space;
    bool _autoActive = true;
    Point2 _offset;
    platform::Listener _press;
    platform::Listeners _dragging;
};

} // namespace brellum::toolkit::utils
