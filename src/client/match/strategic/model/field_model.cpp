/*
 * Keeps the state of one match's field and turns planning commands into edits of the active
 * character's order. FieldFactory converts protocol records into the characters and zones that
 * setup() takes; until setup() has run the character list is empty and the lookups find nothing.
 * Commands follow one path: check the active character and its order, edit the OrderModel, then
 * dispatch an event. Listeners run inside that dispatch and may call back, so several methods hold
 * a local pointer to the character they work on. At most one character is recorded as class-order
 * holder, and giving a class order elsewhere first empties the old holder's order.
 */
#include "client/match/strategic/model/field_model.h"

#include "audio/interface_sounds.h"
#include "client/club/converters.h"
#include "client/club/errors.h"
#include "toolkit/logging/logger.h"

#include <algorithm>
#include <stdexcept>

namespace brellum::client::match {

namespace {
const toolkit::logging::Logger LOGGER("brellum.client.match.strategic.model.FieldModel");
const toolkit::logging::Logger FACTORY_LOGGER("brellum.client.match.strategic.FieldFactory");
} // namespace

void FieldModel::setup(std::optional<protocol::Side> side, BrellballPtr brellball,
                       std::vector<BrellumerPtr> brellumers, PlacementZones placementZones) {
    if (_isSetup) throw club::IllegalStateError("Can't init the match twice");
    if (!brellball) throw std::invalid_argument("a field needs a ball");
    if (std::find(brellumers.begin(), brellumers.end(), nullptr) != brellumers.end())
        throw std::invalid_argument("a field's characters cannot be null");
    // Set only after the argument checks, so a call that threw for a null ball or character can be
    // repeated with good arguments.
    _isSetup = true;
    _side = side;
    _brellball = std::move(brellball);
    _brellumers = std::move(brellumers);
    _placementZones = std::move(placementZones);
    dispatchEvent(BrellballAddedEvent(_brellball));
    // Two passes on purpose: each character has its side flag and an empty order before the first
    // BrellumerAddedEvent, so a listener that looks at other characters finds them ready too.
    for (const auto& b : _brellumers) {
        b->onPlayerSide = isOwn(*b);
        b->resetOrder();
    }
    for (const auto& b : _brellumers)
        dispatchEvent(BrellumerAddedEvent(b));
}

void FieldModel::resetBrellumersOrder() {
    // Goes through the setter so that listeners learn of the deselection; they run while the
    // orders and the class-order holder are still the old ones.
    setActiveBrellumer(nullptr);
    _classOrderHolder.reset();
    for (const auto& b : _brellumers) {
        b->onPlayerSide = isOwn(*b);
        b->resetOrder();
    }
}

void FieldModel::update() {
    if (_brellball) dispatchEvent(BrellballUpdatedEvent(_brellball));
    for (const auto& b : _brellumers) {
        dispatchEvent(BrellumerUpdatedEvent(b));
        dispatchEvent(BrellumerOrderUpdatedEvent(b));
    }
}

std::vector<BrellumerPtr> FieldModel::brellumersOnField() const {
    std::vector<BrellumerPtr> result;
    std::copy_if(_brellumers.begin(), _brellumers.end(), std::back_inserter(result),
                 [](const BrellumerPtr& b) { return b->onField; });
    return result;
}

// Accepts an empty id so that the result of getFirstBrellumerOnField can be passed straight in; an
// unknown id gives null as well.
BrellumerPtr FieldModel::getBrellumer(std::optional<BrellumerId> id) const {
    if (!id) return nullptr;
    for (const auto& b : _brellumers)
        if (b->id() == *id) return b;
    return nullptr;
}

// Keeps roster order, on which getSideCaptain relies when it takes index 7. Benched characters are
// included.
std::vector<BrellumerPtr> FieldModel::getBrellumerBySide(protocol::Side side) const {
    std::vector<BrellumerPtr> result;
    std::copy_if(_brellumers.begin(), _brellumers.end(), std::back_inserter(result),
                 [side](const BrellumerPtr& b) { return b->side() == side; });
    return result;
}

std::optional<BrellumerId> FieldModel::getFirstBrellumerOnField(protocol::Side side) const {
    for (const auto& b : _brellumers)
        if (b->side() == side && b->onField) return b->id();
    return std::nullopt;
}

BrellumerPtr FieldModel::getSideCaptain(protocol::Side side) const {
    const auto team = getBrellumerBySide(side);
    // Counts the characters actually built, not the records sent. If createRoster skips the third
    // of nine records, the ninth record ends up at index 7 and is the captain.
    if (team.size() < 8) throw club::IllegalOperationError("We should have at least 8 brellumers.");
    return team[7];
}

BrellumerPtr FieldModel::sideCaptainOrNone(protocol::Side side) const {
    // Tests the size first because getSideCaptain throws for a short side.
    if (getBrellumerBySide(side).size() < 8) return nullptr;
    return getSideCaptain(side);
}

std::optional<protocol::PlacementZoneType>
FieldModel::getPlacementZoneType(std::optional<HexPoint> cell) const {
    if (!cell) return std::nullopt;
    for (const auto& [type, cells] : _placementZones)
        if (std::find(cells.begin(), cells.end(), *cell) != cells.end()) return type;
    return std::nullopt;
}

BrellumerPtr FieldModel::getBrellumerInPlacementZone(protocol::PlacementZoneType zone) const {
    auto it = _placementZones.find(zone);
    if (it == _placementZones.end()) return nullptr;
    // The cell loop is outside, so cell order beats roster order: with cells A and B, a character
    // on A is returned even if one on B comes earlier in the roster.
    for (const HexPoint& cell : it->second)
        for (const auto& b : _brellumers)
            if (b->position == cell) return b;
    return nullptr;
}

// Without a player's side isOwn is false for everybody, so a watching client gets null here and in
// getOwnBrellumerOnFieldAt.
BrellumerPtr FieldModel::getOwnBrellumerAt(HexPoint cell) const {
    for (const auto& b : _brellumers)
        if (isOwn(*b) && b->position == cell) return b;
    return nullptr;
}

BrellumerPtr FieldModel::getOwnBrellumerOnFieldAt(HexPoint cell) const {
    for (const auto& b : _brellumers)
        if (isOwn(*b) && b->onField && b->position == cell) return b;
    return nullptr;
}

// Looks at both sides, so a team mate can be the target as well as an opponent. With nobody active
// no character is left out.
BrellumerPtr FieldModel::getActiveBrellumerTargetAt(HexPoint cell) const {
    for (const auto& b : _brellumers)
        if (b->onField && b != _active && b->position == cell) return b;
    return nullptr;
}

void FieldModel::setActiveBrellumer(const BrellumerPtr& brellumer) {
    // Also covers a caller passing the reference returned by activeBrellumer(): past this test the
    // move below cannot empty the argument.
    if (brellumer == _active) return;
    // Null passes this test and clears the selection; a character of the other side leaves the
    // current selection as it is.
    if (brellumer && !isOwn(*brellumer)) return;
    BrellumerPtr previous = std::move(_active);
    _active = brellumer;
    dispatchEvent(ActiveBrellumerChangedEvent(_active, previous));
}

void FieldModel::setBlinkingCell(std::optional<HexPoint> cell) {
    // Two empty values compare equal, so clearing an already cleared cell is silent.
    if (cell == _blinkingCell) return;
    _blinkingCell = cell;
    dispatchEvent(FieldModelEvent(FieldModelEvent::BLINKING_CELL_CHANGED, *this));
}

void FieldModel::setDisplayPlacementZones(bool value) {
    if (value == _displayPlacementZones) return;
    _displayPlacementZones = value;
    dispatchEvent(FieldModelEvent(FieldModelEvent::DISPLAY_PLACEMENT_ZONES_CHANGED, *this));
}

// On an empty order `index` is not used: FIRE at index 2 fills every slot with FIRE. The next
// call, say WATER at index 2, changes that slot alone.
void FieldModel::setBrellumerElement(int index, Element element) {
    if (!_active) return;
    OrderModel& order = _active->order();
    if (order.classOrderActivated()) return;
    if (order.emptyOrder()) {
        // The first element makes the character target its own cell with that element throughout.
        order.setTargetCell(_active->position);
        // Must follow setTargetCell, since fillWithElement throws on an empty order. It overwrites
        // the WATER that setTargetCell has just filled in.
        order.fillWithElement(element);
    } else {
        order.setElement(index, element);
    }
    // A changed element can make the pass illegal under the rules, so the pass is tested again
    // after each edit and dropped if it no longer holds.
    if (order.hasPassTarget() && !_rules.canPassBall(order)) order.setPassTarget(nullptr);
    announceOrder(_active);
}

void FieldModel::toggleBrellumerClassOrder() {
    if (!_active) return;
    // Switching off comes before the checks below, so it works for a knocked-out character too.
    // The order is left targeting nothing; the move planned before the class order does not come
    // back.
    if (_active->order().classOrderActivated()) {
        _active->order().setClassOrderActivated(false);
        _classOrderHolder.reset();
        announceOrder(_active);
        return;
    }
    if (_active->attributes()->classOrders < 1 || _active->status == protocol::BrellumerStatus::KO) return;
    if (_active->brellumerClass() == static_cast<int>(protocol::BrellumerClass::ORVANE)) {
        // Nothing is changed yet: the order is given when setBrellumerOrvaneMaskOrder is called
        // with the chosen mask, to whoever is active then.
        dispatchEvent(FieldModelEvent(FieldModelEvent::ORVANE_MASK_SELECTION_REQUEST, *this));
        return;
    }
    giveClassOrder(std::nullopt);
}

void FieldModel::setBrellumerOrvaneMaskOrder(std::optional<protocol::OrvaneMask> mask) {
    if (!_active) return;
    giveClassOrder(mask);
}

void FieldModel::giveClassOrder(std::optional<protocol::OrvaneMask> mask) {
    // Returns before the holder is touched, so a refused mask costs nobody a class order. Both
    // callers have checked that `_active` is set.
    if (mask && *mask == _active->currentOrvaneMask) return;
    // One class order a side and turn: the previous holder loses it first.
    if (_classOrderHolder) {
        // The local copy keeps the character alive and the argument valid if a listener resets
        // `_classOrderHolder`. It may be the active character itself, when only the mask changes.
        BrellumerPtr previous = _classOrderHolder;
        previous->resetOrder();
        announceOrder(previous);
    }
    BrellumerPtr active = _active;
    if (!active) return; // a listener may have cleared the selection
    // setClassOrderActivated drops the target but leaves the pass target and elements stored, so
    // the full reset has to come first.
    active->resetOrder();
    active->order().setClassOrderActivated(true);
    if (mask) active->order().setOrvaneMask(mask);
    _classOrderHolder = active;
    announceOrder(active);
}

void FieldModel::setBrellumerTargetCell(HexPoint cell) {
    if (!_active || _active->order().classOrderActivated()) return;
    // Sound and selection listeners run before the end of this method; the copy makes sure the
    // character that was edited is the one announced, even if the selection has moved on.
    BrellumerPtr active = _active;
    OrderModel& order = active->order();
    order.setTargetCell(cell);
    if (BrellumerPtr target = getActiveBrellumerTargetAt(cell)) {
        playSound(DROP_MOVE_ARROW_ON_OCCUPED_CASE);
        // Replaces the cell target set above. The cell stays stored, but the order's type is now
        // TARGETING_PLAYER and targetCell() would throw.
        order.setTargetBrellumer(target);
        dispatchEvent(TargetSelectionRequestEvent(active->position, target->position, true, true));
    } else {
        playSound(DROP_MOVE_ARROW_ON_EMPTY_CASE);
    }
    announceOrder(active);
}

void FieldModel::changeBrellumerTargetToCell() {
    if (!_active || _active->order().classOrderActivated()) return;
    OrderModel& order = _active->order();
    // The type is tested first because targetBrellumer() throws for any other type; it gives null
    // if the character no longer exists. The new target is the cell where that character stands
    // now.
    if (order.targetType() == TargetType::TARGETING_PLAYER)
        if (BrellumerPtr target = order.targetBrellumer()) order.setTargetCell(target->position);
    announceOrder(_active);
}

void FieldModel::setBrellumerPassTarget(const BrellumerPtr& receiver) {
    if (!_active) return;
    OrderModel& order = _active->order();
    // The same conditions make OrderModel::setPassTarget throw, so they are filtered out here.
    if (order.classOrderActivated() || order.emptyOrder()) return;
    order.setPassTarget(receiver);
    announceOrder(_active);
}

void FieldModel::announceOrder(const BrellumerPtr& brellumer) {
    dispatchEvent(BrellumerOrderUpdatedEvent(brellumer));
}

void FieldModel::playSound(const char* key) {
    audio::InterfaceSoundEvent event(key);
    _modules.dispatchEvent(event);
}

BrellumerPtr FieldFactory::createBrellumerFromData(const protocol::BrellumerData& record,
                                                   protocol::Side side) const {
    // These three are dereferenced below, so they must be present.
    if (!record.id || !record.name || !record.attributes) {
        FACTORY_LOGGER.warn("A character record without id, name or attributes is skipped");
        return nullptr;
    }
    // Filled by position: class and gender are both cast to int, so swapping them would still
    // compile.
    BrellumerInMatchModel::Identity identity{*record.id,
                                             *record.name,
                                             static_cast<int>(record.brellumerClass),
                                             static_cast<int>(record.gender),
                                             record.uniqueCharacter.value_or(0),
                                             club::Converters::toColor3(record.hairColor),
                                             club::Converters::toColor3(record.skinColor),
                                             club::Converters::toColor3(record.eyeColor)};
    return createBrellumer(std::move(identity), club::Converters::brellumerAttributes(*record.attributes),
                           side);
}

BrellumerPtr FieldFactory::createBrellumer(BrellumerInMatchModel::Identity identity,
                                           std::shared_ptr<BrellumerAttributesModel> attributes,
                                           protocol::Side side) const {
    return std::make_shared<BrellumerInMatchModel>(std::move(identity), side, ownSide && side == *ownSide,
                                                   std::move(attributes), _colorScheme);
}

std::vector<BrellumerPtr> FieldFactory::createRoster(const protocol::Roster& roster,
                                                     protocol::Side side) const {
    std::vector<BrellumerPtr> result;
    // Nulls must not reach the list, as FieldModel::setup throws on them.
    for (const auto& record : roster.characters)
        if (auto b = createBrellumerFromData(record, side)) result.push_back(std::move(b));
    return result;
}

PlacementZones FieldFactory::placementZones(const std::vector<protocol::ZoneData>& zones) {
    PlacementZones result;
    for (const auto& zone : zones) {
        // A later zone of the same type replaces the earlier one.
        auto& cells = result[zone.type];
        // A zone sent without cells still gets an entry, with an empty list that matches no cell.
        cells.clear();
        for (const auto& cell : zone.cell)
            cells.push_back(club::Converters::toHexPoint(cell));
    }
    return result;
}

} // namespace brellum::client::match
