#pragma once
// The field of one match as this client sees it: the player's side, the ball, both clubs'
// characters, the placement zones, the selected (active) character and the side's class-order
// holder. The planning commands edit the active character's order here under the game's rules;
// every real change is announced on this dispatcher after it is made, sounds to all modules.
// An action the rules refuse is ignored without event or log line.

#include "client/club/rules.h"
#include "client/match/strategic/model/brellumer_in_match.h"
#include "client/match/strategic/model/events.h"
#include "platform/context.h"
#include "platform/events.h"
#include "protocol/match/match.h"
#include "protocol/records.h"

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace brellum::client::match {

using PlacementZones = std::map<protocol::PlacementZoneType, std::vector<HexPoint>>;

class FieldModel : public platform::EventDispatcher {
public:
    FieldModel(const club::Rules& rules, platform::ModuleDispatcher& modules)
        : _rules(rules)
        , _modules(modules) {}

    /// Once per match: the player's side (none when watching), the ball, the left roster then the
    /// right, and the zones. A second call throws IllegalStateError.
    void setup(std::optional<protocol::Side> side, BrellballPtr brellball,
               std::vector<BrellumerPtr> brellumers, PlacementZones placementZones);
    /// At the start of each phase: nobody active, no class-order holder, every order empty. Silent
    /// apart from the selection change; `update()` follows.
    void resetBrellumersOrder();
    /// Announces the ball, then each character and its order.
    void update();

    std::optional<protocol::Side> side() const { return _side; }
    const BrellballPtr& brellball() const { return _brellball; }
    const PlacementZones& placementZones() const { return _placementZones; }
    /// The side that receives the ball at the kick-off, none outside placement.
    std::optional<protocol::Side> placementBrellballSide;

    const std::vector<BrellumerPtr>& allBrellumers() const { return _brellumers; }
    std::vector<BrellumerPtr> brellumersOnField() const;
    BrellumerPtr getBrellumer(std::optional<BrellumerId> id) const;
    std::vector<BrellumerPtr> getBrellumerBySide(protocol::Side side) const;
    std::optional<BrellumerId> getFirstBrellumerOnField(protocol::Side side) const;
    /// The side's eighth character in roster order, who stands for it on the versus screen and
    /// the end billboard. club::IllegalOperationError "We should have at least 8 brellumers." for
    /// a side of fewer.
    BrellumerPtr getSideCaptain(protocol::Side side) const;
    /// The side's captain, or null for a side too short to have one: those screens then show none.
    BrellumerPtr sideCaptainOrNone(protocol::Side side) const;
    /// The zone listing `cell` (the first in zone order when two do), none otherwise.
    std::optional<protocol::PlacementZoneType> getPlacementZoneType(std::optional<HexPoint> cell) const;
    /// The first character standing on one of the zone's cells, in the zone's cell order.
    BrellumerPtr getBrellumerInPlacementZone(protocol::PlacementZoneType zone) const;
    /// The first of the player's characters standing on `cell`, on the field or not.
    BrellumerPtr getOwnBrellumerAt(HexPoint cell) const;
    /// The first of the player's characters on the field standing on `cell`: a benched
    /// character's stale cell hides nobody.
    BrellumerPtr getOwnBrellumerOnFieldAt(HexPoint cell) const;
    /// The first character on the field standing on `cell` other than the active one.
    BrellumerPtr getActiveBrellumerTargetAt(HexPoint cell) const;

    const BrellumerPtr& activeBrellumer() const { return _active; }
    /// Only a character of the player's side; an equal value announces nothing.
    void setActiveBrellumer(const BrellumerPtr& brellumer);
    const BrellumerPtr& classOrderHolder() const { return _classOrderHolder; }
    std::optional<HexPoint> blinkingCell() const { return _blinkingCell; }
    void setBlinkingCell(std::optional<HexPoint> cell);
    bool displayPlacementZones() const { return _displayPlacementZones; }
    void setDisplayPlacementZones(bool value);

    // Edits of the active character's order; each does nothing without one.
    void setBrellumerElement(int index, Element element);
    void toggleBrellumerClassOrder();
    /// The class order with that mask (none: without one); the mask already worn is refused.
    void setBrellumerOrvaneMaskOrder(std::optional<protocol::OrvaneMask> mask);
    void setBrellumerTargetCell(HexPoint cell);
    void changeBrellumerTargetToCell();
    /// Null clears the pass. Ignored on an empty order or a class order.
    void setBrellumerPassTarget(const BrellumerPtr& receiver);

    static constexpr const char* DROP_MOVE_ARROW_ON_EMPTY_CASE = "drop_move_arrow_on_empty_case";
    static constexpr const char* DROP_MOVE_ARROW_ON_OCCUPED_CASE = "drop_move_arrow_on_occuped_case";

private:
    void giveClassOrder(std::optional<protocol::OrvaneMask> mask);
    void announceOrder(const BrellumerPtr& brellumer);
    void playSound(const char* key);
    bool isOwn(const BrellumerInMatchModel& b) const { return _side && b.side() == *_side; }

    const club::Rules& _rules;
    platform::ModuleDispatcher& _modules;
    std::optional<protocol::Side> _side;
    BrellballPtr _brellball;
    std::vector<BrellumerPtr> _brellumers;
    bool _isSetup = false;
    PlacementZones _placementZones;
    BrellumerPtr _active;
    BrellumerPtr _classOrderHolder;
    std::optional<HexPoint> _blinkingCell;
    bool _displayPlacementZones = false;
};

/// Builds the ball and the match characters from the match set-up.
class FieldFactory {
public:
    explicit FieldFactory(std::shared_ptr<const IMatchColorScheme> colorScheme)
        : _colorScheme(std::move(colorScheme)) {}

    /// The player's side, set before the characters are built; none when watching.
    std::optional<protocol::Side> ownSide;

    static BrellballPtr createBrellball(protocol::BrellballStatus status, std::optional<HexPoint> cell) {
        return std::make_shared<BrellballModel>(BrellballModel{status, cell});
    }
    /// Null (logged) for a record without id, name or attributes. Missing colours are black.
    BrellumerPtr createBrellumerFromData(const protocol::BrellumerData& record, protocol::Side side) const;
    BrellumerPtr createBrellumer(BrellumerInMatchModel::Identity identity,
                                 std::shared_ptr<BrellumerAttributesModel> attributes,
                                 protocol::Side side) const;
    /// A roster's characters in order, the broken records skipped.
    std::vector<BrellumerPtr> createRoster(const protocol::Roster& roster, protocol::Side side) const;
    /// The zones of the match set-up, cells in their order.
    static PlacementZones placementZones(const std::vector<protocol::ZoneData>& zones);

private:
    std::shared_ptr<const IMatchColorScheme> _colorScheme;
};

} // namespace brellum::client::match
