#pragma once
// The events of a drag on the planning field, shared by the drag layer that raises them and the
// field's commands and views that answer them.

#include "platform/events.h"
#include "toolkit/utils/geometry.h"

#include <memory>
#include <string>

namespace brellum::toolkit::utils {

/// The payload of a drag.
class ILinkedData {
public:
    virtual ~ILinkedData() = default;
    /// The type under which the moves and the drop of this drag are raised.
    virtual std::string eventTypeToDispatch() const = 0;
};

struct StartDragEvent : platform::Event {
    static constexpr platform::EventType<StartDragEvent> REQUEST{
        "com.zizivazadadir.brellum.client.match.strategic.event.StartDragEvent.REQUEST"};
    static constexpr platform::EventType<StartDragEvent> STARTED{
        "com.zizivazadadir.brellum.client.match.strategic.event.StartDragEvent.STARTED"};
    StartDragEvent(platform::EventType<StartDragEvent> type, std::shared_ptr<const ILinkedData> attachedData)
        : Event(type)
        , attachedData(std::move(attachedData)) {}
    std::unique_ptr<Event> clone() const override { return std::make_unique<StartDragEvent>(*this); }
    const std::shared_ptr<const ILinkedData> attachedData;
};

/// A pointer move (drop false) or the release (drop true) of a drag.
struct DragNDropEvent : platform::Event {
    DragNDropEvent(platform::EventType<DragNDropEvent> type, bool drop, Point2 point,
                   std::shared_ptr<const ILinkedData> attachedData)
        : Event(type)
        , drop(drop)
        , point(point)
        , attachedData(std::move(attachedData)) {}
    std::unique_ptr<Event> clone() const override { return std::make_unique<DragNDropEvent>(*this); }
    const bool drop;
    /// The pointer in field-space units (cells).
    const Point2 point;
    const std::shared_ptr<const ILinkedData> attachedData;
};

} // namespace brellum::toolkit::utils
