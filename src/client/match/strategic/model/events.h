/*
 * Defines the messages that pass between the planning screen's views, commands and field model. An
 * event pairs a typed name with const payload, and the name's text is what listeners match. View
 * requests such as clicks and drags are mapped to commands, which change the model or send drag
 * previews. Characters and the ball travel as shared pointers, so a listener sees their state at
 * the moment it reads them, not a snapshot from the time of sending.
 */
#pragma once
// The events of the planning screen: the field model's announcements, the views' requests and the
// drag previews. Payloads are set at construction; a clone shares the same payload objects.

#include "client/match/strategic/model/brellumer_in_match.h"
#include "client/match/strategic/model/grid_model.h"
#include "platform/events.h"
#include "protocol/match/match.h"
#include "toolkit/utils/drag_events.h"

#include <memory>
#include <optional>
#include <string>

namespace brellum::client::match {

// A forward declaration is enough, as FieldModelEvent holds just a reference.
class FieldModel;

/// The ball: its status and cell (the carrier's cell while held; none in the air or out).
struct BrellballModel {
    // A new ball is on the ground but has no cell yet, so test the optional before reading it.
    protocol::BrellballStatus status = protocol::BrellballStatus::ON_GROUND;
    std::optional<HexPoint> position;
};
using BrellballPtr = std::shared_ptr<BrellballModel>;

// Copies the event as the named class. Every subclass has to repeat the macro with its own name:
// an inherited clone would build the parent class and lose the subclass's type and fields. The
// const members allow this copy construction but rule out assignment.
#define BRELLUM_EVENT_CLONE(Class)                                                                           \
    std::unique_ptr<platform::Event> clone() const override {                                                \
        return std::make_unique<Class>(*this);                                                               \
    }

struct BrellballAddedEvent : platform::Event {
    // The template argument ties the name to its event class, so code that maps or listens by this
    // constant knows which payload to expect. Changing the text breaks any listener that uses the
    // text itself.
    static constexpr platform::EventType<BrellballAddedEvent> EVENT{
        "com.zizivazadadir.brellum.client.match.strategic.event.BrellballAddedEvent.EVENT"};
    explicit BrellballAddedEvent(BrellballPtr brellball)
        : Event(EVENT)
        , brellball(std::move(brellball)) {}
    BRELLUM_EVENT_CLONE(BrellballAddedEvent)
    const BrellballPtr brellball;
};

// Has the same payload as BrellballAddedEvent, so a listener tells the two apart by type.
struct BrellballUpdatedEvent : platform::Event {
    static constexpr platform::EventType<BrellballUpdatedEvent> EVENT{
        "com.zizivazadadir.brellum.client.match.strategic.event.BrellballUpdatedEvent.EVENT"};
    explicit BrellballUpdatedEvent(BrellballPtr brellball)
        : Event(EVENT)
        , brellball(std::move(brellball)) {}
    BRELLUM_EVENT_CLONE(BrellballUpdatedEvent)
    const BrellballPtr brellball;
};

/// Carries one character: added, updated, or its order changed, by the type.
struct BrellumerEvent : platform::Event {
    /// Built from the names of this class and of the classes below it.
    template <class E>
    requires std::is_base_of_v<BrellumerEvent, E> BrellumerEvent(platform::EventType<E> type,
                                                                 BrellumerPtr brellumer)
        : Event(type)
        , brellumer(std::move(brellumer)) {}
    // Serves events built directly as BrellumerEvent; the subclasses below override it again.
    BRELLUM_EVENT_CLONE(BrellumerEvent)
    const BrellumerPtr brellumer;
};

struct BrellumerAddedEvent : BrellumerEvent {
    // Hides nothing in the base, which has no name of its own: each kind of character event brings
    // one.
    static constexpr platform::EventType<BrellumerAddedEvent> EVENT{
        "com.zizivazadadir.brellum.client.match.strategic.event.BrellumerAddedEvent.EVENT"};
    // EVENT is typed with this class, which satisfies the base constructor's requirement that the
    // type belong to BrellumerEvent or a subclass.
    explicit BrellumerAddedEvent(BrellumerPtr b)
        : BrellumerEvent(EVENT, std::move(b)) {}
    // Without this override a clone would keep the event's name but be a plain BrellumerEvent, and
    // a cast to BrellumerAddedEvent would fail.
    BRELLUM_EVENT_CLONE(BrellumerAddedEvent)
};

struct BrellumerUpdatedEvent : BrellumerEvent {
    // The older path without "client" is kept: listeners match the text.
    static constexpr platform::EventType<BrellumerUpdatedEvent> EVENT{
        "com.zizivazadadir.brellum.match.strategic.event.BrellumerUpdatedEvent.EVENT"};
    explicit BrellumerUpdatedEvent(BrellumerPtr b)
        : BrellumerEvent(EVENT, std::move(b)) {}
    BRELLUM_EVENT_CLONE(BrellumerUpdatedEvent)
};

// Kept apart from BrellumerUpdatedEvent, so listeners can follow order changes alone. The order
// itself is not copied into the event; read it through the character.
struct BrellumerOrderUpdatedEvent : BrellumerEvent {
    static constexpr platform::EventType<BrellumerOrderUpdatedEvent> EVENT{
        "com.zizivazadadir.brellum.client.match.strategic.event.BrellumerOrderUpdatedEvent.EVENT"};
    explicit BrellumerOrderUpdatedEvent(BrellumerPtr b)
        : BrellumerEvent(EVENT, std::move(b)) {}
    BRELLUM_EVENT_CLONE(BrellumerOrderUpdatedEvent)
};

// Carries both ends of the change, so a view can clear the old selection and mark the new one from
// a single event.
struct ActiveBrellumerChangedEvent : platform::Event {
    static constexpr platform::EventType<ActiveBrellumerChangedEvent> EVENT{
        "com.zizivazadadir.brellum.client.match.strategic.event.ActiveBrellumerChangedEvent.EVENT"};
    // The arguments have the same type, so swapping them compiles: the new character comes first,
    // the former one second.
    ActiveBrellumerChangedEvent(BrellumerPtr active, BrellumerPtr previous)
        : Event(EVENT)
        , activeBrellumer(std::move(active))
        , previousActiveBrellumer(std::move(previous)) {}
    BRELLUM_EVENT_CLONE(ActiveBrellumerChangedEvent)
    const BrellumerPtr activeBrellumer;
    // Check for null before use, as there may be no active character.
    const BrellumerPtr previousActiveBrellumer;
};

// One class serves three announcements. None carries the new value: listeners read it from the
// field, so several quick changes may all show the latest state.
struct FieldModelEvent : platform::Event {
    static constexpr platform::EventType<FieldModelEvent> DISPLAY_PLACEMENT_ZONES_CHANGED{
        "com.zizivazadadir.brellum.client.match.strategic.model.FieldModel.DISPLAY_PLACEMENT_ZONES_CHANGED"};
    static constexpr platform::EventType<FieldModelEvent> BLINKING_CELL_CHANGED{
        "com.zizivazadadir.brellum.client.match.strategic.model.FieldModel.BLINKING_CELL_CHANGED"};
    static constexpr platform::EventType<FieldModelEvent> ORVANE_MASK_SELECTION_REQUEST{
        "com.zizivazadadir.brellum.client.match.strategic.model.FieldModel.ORVANE_MASK_SELECTION_REQUEST"};
    // The field is held by reference, and a clone refers to the same object, so the model must
    // outlive the event and its clones.
    FieldModelEvent(platform::EventType<FieldModelEvent> type, FieldModel& field)
        : Event(type)
        , field(field) {}
    BRELLUM_EVENT_CLONE(FieldModelEvent)
    FieldModel& field;
};

// Asks for a choice between a character and a cell as the target. The answer comes back as a
// TargetSelectionEvent.
struct TargetSelectionRequestEvent : platform::Event {
    static constexpr platform::EventType<TargetSelectionRequestEvent> EVENT{
        "com.zizivazadadir.brellum.client.match.strategic.event.TargetSelectionRequestEvent.EVENT"};
    // Source comes before target, and the character flag before the cell flag. The compiler cannot
    // catch a swap within either pair.
    TargetSelectionRequestEvent(HexPoint source, HexPoint target, bool brellumerTargetable,
                                bool cellTargetable)
        : Event(EVENT)
        , sourcePosition(source)
        , targetPosition(target)
        , brellumerTargetable(brellumerTargetable)
        , cellTargetable(cellTargetable) {}
    BRELLUM_EVENT_CLONE(TargetSelectionRequestEvent)
    const HexPoint sourcePosition, targetPosition;
    // The flags are independent: true and false offers the character alone, true and true offers
    // both.
    const bool brellumerTargetable, cellTargetable;
};

// Holds the choice without any cell or character, so the command that handles it relies on the
// field model to know whose target is meant.
struct TargetSelectionEvent : platform::Event {
    static constexpr platform::EventType<TargetSelectionEvent> EVENT{
        "com.zizivazadadir.brellum.client.match.strategic.controller.TargetSelectionEvent.EVENT"};
    // Numbering starts at 1, so a zero matches neither choice.
    enum class Choice { BRELLUMER = 1, CELL = 2 };
    explicit TargetSelectionEvent(Choice targetType)
        : Event(EVENT)
        , targetType(targetType) {}
    BRELLUM_EVENT_CLONE(TargetSelectionEvent)
    const Choice targetType;
};

// Declared early because the names below use these classes as template arguments, while the
// constructor of ElementClickedEvent in turn uses one of those names.
struct ElementClickedEvent;
struct IndexEvent;

/// The order panel's buttons.
struct OrderPanelEvents {
    static constexpr platform::EventType<ElementClickedEvent> ELEMENT_CLICKED{
        "com.zizivazadadir.brellum.client.match.strategic.view.field.OrderPanelView.ELEMENT_CLICKED"};
    // The toggle needs no payload, so a plain Event is enough and its command takes just the
    // field.
    static constexpr platform::EventType<platform::Event> CLASS_ORDER_CLICKED{
        "com.zizivazadadir.brellum.client.match.strategic.view.field.OrderPanelView.CLASS_ORDER_CLICKED"};
    // The text ends in ORVANEMASK_SELECTED although the constant says CLICKED. Listeners that
    // match by text need the text's form.
    static constexpr platform::EventType<IndexEvent> ORVANEMASK_CLICKED{
        "com.zizivazadadir.brellum.client.match.strategic.view.field.OrderPanelView.ORVANEMASK_SELECTED"};
};

// Both values go unchanged to the field model's setBrellumerElement, and no range is checked on
// the way.
struct ElementClickedEvent : platform::Event {
    ElementClickedEvent(int index, Element element)
        : Event(OrderPanelEvents::ELEMENT_CLICKED)
        , index(index)
        , element(element) {}
    BRELLUM_EVENT_CLONE(ElementClickedEvent)
    const int index;
    const Element element;
};

/// An event with one number: the chosen mask, a tab.
struct IndexEvent : platform::Event {
    // The type is passed in because the class has no name of its own. The index is not checked
    // here; for masks, SelectOrvaneMaskCommand accepts 0 to 3 and ignores the rest.
    IndexEvent(platform::EventType<IndexEvent> type, int index)
        : Event(type)
        , index(index) {}
    BRELLUM_EVENT_CLONE(IndexEvent)
    const int index;
};

/// A click on a character (its id) or on the empty field (none).
struct BrellumerClickedEvent : platform::Event {
    // Used when the constructor gets no type; another name can be given to send the same payload
    // for a different purpose.
    static constexpr platform::EventType<BrellumerClickedEvent> BRELLUMER_CLICKED{
        "com.zizivazadadir.brellum.client.match.strategic.view.field.BRELLUMER_CLICKED"};
    explicit BrellumerClickedEvent(std::optional<BrellumerId> brellumerId,
                                   platform::EventType<BrellumerClickedEvent> type = BRELLUMER_CLICKED)
        : Event(type)
        , brellumerId(brellumerId) {}
    // The optional keeps an id of 0 distinct from no character, so test whether it holds a value,
    // not whether the id is zero.
    BRELLUM_EVENT_CLONE(BrellumerClickedEvent)
    const std::optional<BrellumerId> brellumerId;
};

/// The payload of every drag of the planning screen: which drag kind, and the dragged character.
struct LinkedBrellumerData : toolkit::utils::ILinkedData {
    // The text serves twice: as the type of the drag events and as the kind stored in the payload.
    static constexpr platform::EventType<toolkit::utils::DragNDropEvent> BRELLUMER{
        "com.zizivazadadir.brellum.client.match.strategic.view.field."
        "dragndrop.DragNDropperMediator.BRELLUMER"};
    static constexpr platform::EventType<toolkit::utils::DragNDropEvent> PASS{
        "com.zizivazadadir.brellum.client.match.strategic.view.field.dragndrop.DragNDropperMediator.PASS"};
    // Pass the text of BRELLUMER or PASS as the kind. Any other string compiles, but the drag
    // commands are not mapped to it.
    LinkedBrellumerData(std::string kind, BrellumerId id)
        : kind(std::move(kind))
        , brellumerId(id) {}
    // Names the event type for the drag, which is how one drag layer can serve both character and
    // pass drags.
    std::string eventTypeToDispatch() const override { return kind; }
    std::string kind;
    // The placement command moves the character with this id, while the order command works on the
    // active character instead.
    BrellumerId brellumerId = 0;
};

/// The drag layer's events: a drag request and its start, each pointer move and the release.
using toolkit::utils::DragNDropEvent;
using toolkit::utils::StartDragEvent;

/// The dragged character of a drag event, when its payload is one of the field's.
inline const LinkedBrellumerData*
linkedBrellumer(const std::shared_ptr<const toolkit::utils::ILinkedData>& data) {
    // Gives null for an empty pointer as well as for a payload of another class, so callers need
    // one check. The result is borrowed and stays valid while the shared payload lives.
    return dynamic_cast<const LinkedBrellumerData*>(data.get());
}

/// Where a dragged character or arrow is drawn while the drag runs.
struct DragNDropUpdateViewEvent : platform::Event {
    // The three names share one payload, and the type tells a view whether to draw a moved
    // character, a move arrow or a pass arrow.
    static constexpr platform::EventType<DragNDropUpdateViewEvent> PLACEMENT{
        "com.zizivazadadir.brellum.client.match.strategic.controller.PlacementDragNDropCommand.PLACEMENT"};
    static constexpr platform::EventType<DragNDropUpdateViewEvent> DIRECTION{
        "com.zizivazadadir.brellum.client.match.strategic.controller."
        "StrategicDragNDropCommand.DIRECTION_UPDATED"};
    static constexpr platform::EventType<DragNDropUpdateViewEvent> PASS{
        "com.zizivazadadir.brellum.client.match.strategic.controller.StrategicDragNDropCommand.PASS_UPDATED"};
    // The current position comes first and the start last, with the id between them. Both points
    // are in space coordinates, not grid cells, so convert a cell with GridModel::spacePoint
    // first.
    DragNDropUpdateViewEvent(platform::EventType<DragNDropUpdateViewEvent> type, SpacePoint position,
                             BrellumerId sourceId, SpacePoint startPosition)
        : Event(type)
        , position(position)
        , sourceId(sourceId)
        , startPosition(startPosition) {}
    BRELLUM_EVENT_CLONE(DragNDropUpdateViewEvent)
    const SpacePoint position;
    // An id rather than a pointer, so a view has to look the character up if it needs more.
    const BrellumerId sourceId;
    // The space point of the character's own cell. An arrow whose position equals it has no
    // length, as happens when the pointer leaves the grid.
    const SpacePoint startPosition;
};

#undef BRELLUM_EVENT_CLONE

} // namespace brellum::client::match
