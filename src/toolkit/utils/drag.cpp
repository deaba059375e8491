#include "toolkit/utils/drag.h"

#include "platform/display_stage.h"

#include <stdexcept>

namespace brellum::toolkit::utils {

using platform::MouseEvent;

DragManager::DragManager(std::shared_ptr<IStageWrapper> stage)
    : _stage(std::move(stage)) {
    if (!_stage) throw std::invalid_argument("stage argument can't be null");
}

void DragManager::init(std::shared_ptr<platform::DisplayObject> eventTarget,
                       std::shared_ptr<platform::DisplayObjectContainer> coordinateSpace, bool autoActive) {
    if (!eventTarget) throw std::invalid_argument("eventTarget argument can't be null");
    if (!coordinateSpace) throw std::invalid_argument("coordinateSpace argument can't be null");
    _target = eventTarget;
    _space = coordinateSpace;
    _autoActive = autoActive;
    setActive(autoActive);
}

void DragManager::setActive(bool active) {
    auto target = _target.lock();
    if (active && target) {
        _press = target->on(MouseEvent::MOUSE_DOWN, [this](platform::Event& e) {
            if (auto* press = e.as<MouseEvent>()) start(press);
        });
        return;
    }
    _press.reset();
    _dragging.clear();
}

void DragManager::dragNow() {
    start(nullptr);
}

void DragManager::start(const MouseEvent* press) {
    auto target = _target.lock();
    if (!target) return;
    _press.reset();
    const platform::Point grab = target->mouse();
    _offset = {grab.x * target->scaleX, grab.y * target->scaleY};
    _dragging.clear();
    auto& stage = _stage->events();
    _dragging += stage.on(MouseEvent::MOUSE_MOVE, [this](platform::Event& e) {
        const auto* move = e.as<MouseEvent>();
        dispatchEvent(DragManagerEvent(EVT_DRAG_PROGRESS, dragPosition(),
                                       move ? *move : pointerEvent(platform::EventType<MouseEvent>(e.type))));
        if (auto* real = dynamic_cast<platform::Stage*>(&_stage->stage())) real->updateAfterEvent();
    });
    _dragging += stage.on(MouseEvent::MOUSE_UP, [this](platform::Event& e) {
        const auto* release = e.as<MouseEvent>();
        const MouseEvent cause = release ? *release : pointerEvent(platform::EventType<MouseEvent>(e.type));
        const Point2 position = dragPosition();
        _dragging.clear();
        setActive(_autoActive);
        dispatchEvent(DragManagerEvent(EVT_DRAG_STOP, position, cause));
    });
    if (press) dispatchEvent(DragManagerEvent(EVT_DRAG_START, dragPosition(), *press));
}

Point2 DragManager::dragPosition() const {
    auto space = _space.lock();
    if (!space) return {};
    const platform::Point pointer = space->mouse();
    return {pointer.x - _offset.x, pointer.y - _offset.y};
}

MouseEvent DragManager::pointerEvent(platform::EventType<MouseEvent> type) const {
    MouseEvent event(type);
    const platform::Point pointer = _stage->stage().mouse();
    event.stageX = pointer.x;
    event.stageY = pointer.y;
    return event;
}

} // namespace brellum::toolkit::utils
