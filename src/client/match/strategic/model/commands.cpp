/*
 * Carries out the planning screen's commands and maps them to their events. A command checks the
 * match phase where it matters, then changes the field model or, while a drag is running, sends
 * out a preview event instead. Model changes wait for the release, so an unfinished drag leaves
 * positions and orders as they were.
 */
#include "client/match/strategic/model/commands.h"

#include "audio/interface_sounds.h"
#include "toolkit/logging/logger.h"

namespace brellum::client::match {

namespace {
const toolkit::logging::Logger LOGGER("brellum.client.match.strategic.controller");
}

void SelectOrvaneMaskCommand::execute() {
    // Keeps the cast below within 1 to 3; a value such as 4 or -1 is logged and leaves the order
    // alone.
    if (event.index < 0 || event.index > 3) {
        LOGGER.warn("Unknown mask {} ignored", event.index);
        return;
    }
    // Index 0 passes no mask, while index 2 passes the mask whose enum value is 2.
    field.setBrellumerOrvaneMaskOrder(
        event.index == 0 ? std::nullopt : std::optional(static_cast<protocol::OrvaneMask>(event.index)));
}

void TargetSelectionCommand::execute() {
    // The BRELLUMER choice needs no call, since the target is left as it is.
    if (event.targetType == TargetSelectionEvent::Choice::CELL) field.changeBrellumerTargetToCell();
}

void SelectActiveBrellumerCommand::execute() {
    BrellumerPtr clicked = field.getBrellumer(event.brellumerId);
    // Called even when no character was found, so a click on the empty field reaches the model
    // too; the team panel below is skipped then.
    if (match.state() == MatchState::ORDER_PHASE) field.setActiveBrellumer(clicked);
    if (clicked) match.selectInTeamPanel(clicked);
}

void PlacementDragNDropCommand::execute() {
    // Null when the payload is of another kind. The pointer borrows from the event, so it must not
    // be kept after this call.
    const auto* data = linkedBrellumer(event.attachedData);
    if (match.state() != MatchState::PLACEMENT_PHASE || !data) return;
    BrellumerPtr dragged = field.getBrellumer(data->brellumerId);
    if (!dragged) return;
    const SpacePoint point{event.point.x, event.point.y};
    const HexPoint target = GridModel::gridPoint(point);
    if (!event.drop) {
        // The position stays unchanged during the drag, so the preview's start and the blinking
        // cell remain the cell the character came from.
        context.dispatchEvent(DragNDropUpdateViewEvent(DragNDropUpdateViewEvent::PLACEMENT, point,
                                                       dragged->id(),
                                                       GridModel::spacePoint(dragged->position)));
        field.setBlinkingCell(dragged->position);
        return;
    }
    if (auto zone = field.getPlacementZoneType(target)) {
        if (BrellumerPtr holder = field.getBrellumerInPlacementZone(*zone)) {
            modules.dispatchEvent(audio::InterfaceSoundEvent("placement_brellumer_dropped_onoccupedzone"));
            // The holder takes the old cell before the dragged character's position is overwritten
            // below. With the dragged one at A and the holder at B, a drop on B leaves the holder
            // at A and the dragged one at B.
            holder->position = dragged->position;
        } else {
            modules.dispatchEvent(audio::InterfaceSoundEvent("placement_brellumer_dropped"));
        }
        dragged->position = target;
    }
    // Also reached by a release outside the placement zones: the character keeps its old cell and
    // the blinking still ends.
    field.setBlinkingCell(std::nullopt);
    field.update();
}

void StrategicDragNDropCommand::execute() {
    if (match.state() != MatchState::ORDER_PHASE) return;
    // Two drag types share this command; the event type tells a move arrow from a pass arrow.
    const bool moveArrow = event.type == LinkedBrellumerData::BRELLUMER;
    // The switch stops move arrows, while pass arrows go on working.
    if (moveArrow && !match.directionArrowsDndEnabled()) return;
    // The order belongs to the active character, so the id in the drag's payload is not used here.
    BrellumerPtr active = field.activeBrellumer();
    if (!active) return;
    const SpacePoint point{event.point.x, event.point.y};
    const HexPoint target = GridModel::gridPoint(point);
    const bool inField = grid.hasSpaceCell(point);
    // Only a team-mate on the field receives: a benched character's old cell hides nobody.
    BrellumerPtr receiver = inField ? field.getOwnBrellumerOnFieldAt(target) : nullptr;
    const SpacePoint start = GridModel::spacePoint(active->position);
    if (moveArrow) {
        if (!event.drop) {
            // Off the grid the arrow shrinks to its start, matching the release below, which then
            // targets the character's own cell.
            const SpacePoint end = inField ? GridModel::spacePoint(target) : start;
            context.dispatchEvent(
                DragNDropUpdateViewEvent(DragNDropUpdateViewEvent::DIRECTION, end, active->id(), start));
        } else {
            field.setBrellumerTargetCell(inField ? target : active->position);
        }
        return;
    }
    if (!event.drop) {
        // The tip sits on the receiver's cell when there is one, follows the pointer over the rest
        // of the grid, and falls back to the start outside it.
        const SpacePoint end = !inField   ? start
                               : receiver ? GridModel::spacePoint(receiver->position)
                                          : point;
        context.dispatchEvent(
            DragNDropUpdateViewEvent(DragNDropUpdateViewEvent::PASS, end, active->id(), start));
    } else {
        // The receiver is null after a release off the grid or on a cell without a team-mate.
        field.setBrellumerPassTarget(receiver);
    }
}

void StrategicModelContextPart::configure(platform::Context& context) {
    auto& injector = context.injector;
    injector.mapValue(std::make_shared<int>(GRID_WIDTH), "grid-width");
    injector.mapValue(std::make_shared<int>(GRID_HEIGHT), "grid-height");
    injector.mapSingleton<GridModel>();
    injector.mapSingleton<FieldModel>();
    injector.mapSingleton<FieldFactory>();
    auto& commands = context.commandMap;
    // These commands change placement or orders, so a spectator's context does not map them.
    if (!_spectator) {
        commands.mapEvent<TargetSelectionCommand, TargetSelectionEvent>(TargetSelectionEvent::EVENT);
        commands.mapEvent<SetBrellumerOrderElementCommand, ElementClickedEvent>(
            OrderPanelEvents::ELEMENT_CLICKED);
        commands.mapEvent<ToggleBrellumerClassOrderCommand>(OrderPanelEvents::CLASS_ORDER_CLICKED);
        commands.mapEvent<SelectOrvaneMaskCommand, IndexEvent>(OrderPanelEvents::ORVANEMASK_CLICKED);
        // BRELLUMER drags reach both drag commands. One acts in PLACEMENT_PHASE and the other in
        // ORDER_PHASE, so at most one handles a drag in a given phase.
        commands.mapEvent<PlacementDragNDropCommand, DragNDropEvent>(LinkedBrellumerData::BRELLUMER);
        commands.mapEvent<StrategicDragNDropCommand, DragNDropEvent>(LinkedBrellumerData::BRELLUMER);
        commands.mapEvent<StrategicDragNDropCommand, DragNDropEvent>(LinkedBrellumerData::PASS);
    }
    commands.mapEvent<SelectActiveBrellumerCommand, BrellumerClickedEvent>(
        BrellumerClickedEvent::BRELLUMER_CLICKED);
}

} // namespace brellum::client::match
