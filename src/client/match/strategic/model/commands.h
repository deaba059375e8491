#pragma once
// The planning screen's commands: each turns one view event into one field-model call, and the two
// drag commands turn pointer moves into previews and releases into placement or order changes.
// They read the running match through IStrategicMatch, which the match model implements.

#include "client/match/strategic/model/events.h"
#include "client/match/strategic/model/field_model.h"
#include "client/match/strategic/model/grid_model.h"
#include "platform/context.h"

namespace brellum::client::match {

enum class MatchState {
    NONE = 1,
    RESUMING = 2,
    INTRODUCTION = 3,
    PLACEMENT_PHASE = 4,
    PLACEMENT_PHASE_DONE = 5,
    ORDER_PHASE = 6,
    ORDER_PHASE_DONE = 7,
    RESOLUTION = 8,
    RESOLUTION_DONE = 9,
    MATCH_END = 10
};

/// What the planning commands need of the running match.
class IStrategicMatch {
public:
    virtual ~IStrategicMatch() = default;
    virtual MatchState state() const = 0;
    /// False while the tutorial turns move-arrow drags off.
    virtual bool directionArrowsDndEnabled() const = 0;
    /// Shows the character's side and tab in the team panel.
    virtual void selectInTeamPanel(const BrellumerPtr& brellumer) = 0;
};

/// A mask button: 1 to 3 gives the class order with that mask, 0 without one.
struct SelectOrvaneMaskCommand {
    FieldModel& field;
    const IndexEvent& event;
    void execute();
};

/// The target selector's choice: CELL moves the target to where the character stands.
struct TargetSelectionCommand {
    FieldModel& field;
    const TargetSelectionEvent& event;
    void execute();
};

struct SetBrellumerOrderElementCommand {
    FieldModel& field;
    const ElementClickedEvent& event;
    void execute() { field.setBrellumerElement(event.index, event.element); }
};

struct ToggleBrellumerClassOrderCommand {
    FieldModel& field;
    void execute() { field.toggleBrellumerClassOrder(); }
};

/// A click on a character or on the empty field: selects it in the orders phase (own side only),
/// and shows a clicked character in the team panel in every phase.
struct SelectActiveBrellumerCommand {
    IStrategicMatch& match;
    FieldModel& field;
    const BrellumerClickedEvent& event;
    void execute();
};

/// Placement phase: the dragged character follows the pointer while its cell blinks; on release
/// it takes the cell if it lies in a placement zone, swapping with the zone's holder.
struct PlacementDragNDropCommand {
    IStrategicMatch& match;
    FieldModel& field;
    const GridModel& grid;
    platform::ContextDispatcher& context;
    platform::ModuleDispatcher& modules;
    const DragNDropEvent& event;
    void execute();
};

/// Orders phase: the active character's move or pass arrow snaps to cells while dragged; on
/// release the order gets its target cell or its pass receiver. Without an active character
/// nothing happens.
struct StrategicDragNDropCommand {
    IStrategicMatch& match;
    FieldModel& field;
    const GridModel& grid;
    platform::ContextDispatcher& context;
    const DragNDropEvent& event;
    void execute();
};

/// Maps the grid's size, the field's singletons and the commands above. A watching user gets the
/// character click only. The match module maps IStrategicMatch, IMatchColorScheme and club::Rules.
class StrategicModelContextPart : public platform::ContextPart {
public:
    static constexpr int GRID_WIDTH = 35;
    static constexpr int GRID_HEIGHT = 10;

    explicit StrategicModelContextPart(bool spectator)
        : _spectator(spectator) {}
    void configure(platform::Context& context) override;

private:
    bool _spectator;
};

} // namespace brellum::client::match
