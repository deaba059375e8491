/*
 * Defines the plain value records that describe a resolved turn, together with the orders and
 * enums they are built from. A Scenario keeps the characters' tracks and the interactions in
 * separate lists; a track item refers to an interaction by its id, and Scenario::find turns the id
 * back into the entry. Passes and receptions use the same ids to name the interaction that
 * follows. The records compare member by member through defaulted equality, so two whole scenarios
 * can be checked with a single ==.
 */
#pragma once
// The referee's account of one resolved turn. The records carry the names and numbering of the wire
// records, so the match server copies them field by field; the referee itself knows nothing of the wire.
#include <cstdint>
#include <optional>
#include <vector>

#include "standin/referee/hex.h"

namespace brellum::standin::referee {

enum class Side : std::int32_t { LEFT = 1, RIGHT = 2 };
// AIR comes before FIRE here, while Attributes lists fire before air. An Element's number must
// therefore not be used as a position among the attributes.
enum class Element : std::int32_t { EARTH = 1, AIR = 2, FIRE = 3, WATER = 4 };
enum class Status : std::int32_t { OK = 1, STUN = 2, KO = 3, WOUNDED = 4 };
enum class OrvaneMask : std::int32_t { CLASS = 1, PSYCHO = 2, COWARD = 3 };
enum class BallStatus : std::int32_t { ON_GROUND = 1, HELD = 2, IN_AIR = 3, OUT_OF_BOUNDS = 4, BUSY = 5 };
enum class TrackItemType : std::int32_t { MOVEMENT = 1, INTERACTION = 2 };
// The four kinds of fight share the single value FIGHT; FightTest::type tells them apart.
enum class InteractionType : std::int32_t {
    FALL = 10,
    PICKUP = 11,
    TOUCHDOWN = 12,
    REBOUND = 13,
    RECEPTION = 14,
    INTERCEPTION = 15,
    OUT_OF_BOUND = 16,
    CONCEDED_TOUCHDOWN = 17,
    FIGHT = 20,
    PASS = 21,
};
// Besides labelling participants, this type names the winner in FightTest, where the two fighter
// values are the ones that fit.
enum class InteractionRole : std::int32_t {
    ONLY_PARTICIPANT = 1,
    PASS_THROWER = 2,
    PASS_RECEIVER = 3,
    FIRST_FIGHTER = 4,
    SECOND_FIGHTER = 5,
};
enum class Outcome : std::int32_t { CRITICAL = 1, WIDE = 2, NORMAL = 3, AUTOMATIC = 4 };
enum class FightType : std::int32_t { BRAWL = 1, HIT_AND_RUN = 2, TACKLE = 3, DODGE = 4 };
enum class PeriodStatus : std::int32_t { PRE_HALF_TIME = 1, HALF_TIME = 2, PRE_MATCH_END = 3 };

// Defined in state.cpp, as are Order::count and Scenario::find.
Side opposite(Side side);

/// A regular order (three element slots and a target) or a class order, as a player gives it.
struct Order {
    std::int64_t brellumerId = 0;
    // A slot list, not a set: the same element may appear several times, and count tells how
    // often.
    std::vector<Element> elements;
    std::optional<Cell> targetCell;
    std::optional<std::int64_t> targetBrellumer;
    std::optional<std::int64_t> passTargetId;
    bool classOrder = false;
    std::optional<OrvaneMask> orvaneMask;

    // Only a class order or one of the two targets makes an order count as given. Elements,
    // passTargetId and orvaneMask are not looked at, so three filled slots without a target are
    // still an empty order.
    bool empty() const { return !classOrder && !targetCell && !targetBrellumer; }
    int count(Element element) const;
    bool operator==(const Order&) const = default;
};

struct TestScore {
    std::int32_t inherentScore = 0;
    std::int32_t finalScore = 0;
    bool operator==(const TestScore&) const = default;
};

// The defaults describe a movement that passed without a roll, so a track whose test is never
// filled in reads as an automatic success. ManeuverTest starts out as a failure instead, so its
// result has to be set explicitly.
struct MovementTest {
    bool success = true;
    Outcome outcome = Outcome::AUTOMATIC;
    std::int32_t difficulty = 0;
    TestScore score;
    std::optional<std::int32_t> maneuverBonusMalus;
    bool operator==(const MovementTest&) const = default;
};

struct ManeuverTest {
    bool success = false;
    Outcome outcome = Outcome::NORMAL;
    std::int32_t difficulty = 0;
    TestScore score;
    bool operator==(const ManeuverTest&) const = default;
};

struct FightTest {
    // Names a role, not a character; the matching ParticipantDetails::role leads to the id.
    InteractionRole winner = InteractionRole::FIRST_FIGHTER;
    Outcome outcome = Outcome::NORMAL;
    std::vector<TestScore> score; // first fighter, then second fighter
    FightType type = FightType::BRAWL;
    bool operator==(const FightTest&) const = default;
};

// Ticks last 50 ms, as for the interaction lengths in referee.h: a step of 3 ticks takes 150 ms.
struct MovementSequence {
    std::vector<Cell> positions;
    std::uint32_t startTick = 0;
    std::uint32_t endTick = 0;
    bool operator==(const MovementSequence&) const = default;
};

// Read type first. The movement member exists in every item, even for an interaction, where its
// default is an empty position list, and it takes part in the comparison either way.
struct TrackItem {
    TrackItemType type = TrackItemType::MOVEMENT;
    MovementSequence movement;
    std::optional<std::uint32_t> interactionId;
    bool operator==(const TrackItem&) const = default;
};

struct BrellumerTrack {
    std::int64_t brellumerId = 0;
    // A copy of the order, so later changes to the caller's list do not reach the track.
    Order order;
    std::vector<TrackItem> item;
    MovementTest movementTest;
    bool operator==(const BrellumerTrack&) const = default;
};

// An empty optional and a zero are different values here, also for ==. A damageTaken of 0 states
// that no hit points changed, while an empty one says nothing about damage. A value of -3 means
// three hit points gained.
struct ParticipantDetails {
    std::int64_t brellumerId = 0;
    InteractionRole role = InteractionRole::ONLY_PARTICIPANT;
    bool hasBall = false;
    std::optional<Status> status;
    std::optional<std::uint32_t> stunDuration;
    std::optional<std::int32_t> damageTaken; // negative: hit points gained
    std::optional<std::int32_t> fightBonusMalus;
    std::optional<std::int32_t> maneuverBonusMalus;
    bool operator==(const ParticipantDetails&) const = default;
};

struct TouchdownDetails {
    std::optional<bool> touchdownDuringRun;
    // Holds a side rather than a flag, so an empty value is what stands for a touchdown that was
    // not conceded.
    std::optional<Side> wasConceded;
    bool operator==(const TouchdownDetails&) const = default;
};
struct BallOnGroundDetails {
    Cell groundPosition;
    Cell ballOriginPosition;
    bool operator==(const BallOnGroundDetails&) const = default;
};
struct ReceptionDetails {
    Cell ballOriginPosition;
    // Optional because a reception may end the chain, unlike PassDetails, whose next interaction
    // is a plain field.
    std::optional<std::uint32_t> nextInteractionId;
    bool operator==(const ReceptionDetails&) const = default;
};
struct PassDetails {
    std::int32_t receptionScoreEstimate = 0;
    Cell ballTarget;
    // Has no empty state: 0 is an ordinary number here, so whoever builds a pass must set the id
    // of the interaction that follows it.
    std::uint32_t nextInteractionId = 0;
    std::int64_t targetId = 0;
    bool operator==(const PassDetails&) const = default;
};
struct FightDetails {
    std::optional<Cell> ballDispersion;
    bool operator==(const FightDetails&) const = default;
};
struct FallDetails {
    std::optional<Cell> ballDispersion;
    bool operator==(const FallDetails&) const = default;
};
struct PickupDetails {
    Cell ballPosition;
    bool operator==(const PickupDetails&) const = default;
};
struct InterceptionDetails {
    Cell ballOriginPosition;
    bool operator==(const InterceptionDetails&) const = default;
};

// The type and the optional detail blocks are independent members, and nothing in the struct ties
// them together. Code that fills an entry has to set both the type and the block that belongs to
// it, and a reader should test a block before using it.
struct InteractionDetails {
    std::vector<ParticipantDetails> participants;
    InteractionType type = InteractionType::REBOUND;
    std::optional<FightTest> fightTest;
    std::optional<ManeuverTest> maneuverTest;
    std::uint32_t startTick = 0;
    std::uint32_t endTick = 0;
    bool isCutscene = false;
    std::optional<TouchdownDetails> touchdownDetails;
    std::optional<PassDetails> passDetails;
    std::optional<BallOnGroundDetails> onGroundDetails;
    std::optional<ReceptionDetails> receptionDetails;
    std::optional<FightDetails> fightDetails;
    std::optional<FallDetails> fallDetails;
    std::optional<PickupDetails> pickupDetails;
    std::optional<InterceptionDetails> interceptionDetails;
    bool operator==(const InteractionDetails&) const = default;
};

struct InteractionEntry {
    // Must be unique within a scenario, because find stops at the first match. It is not a
    // position in the list.
    std::uint32_t interactionId = 0;
    InteractionDetails interactionDetails;
    bool operator==(const InteractionEntry&) const = default;
};

struct PeriodInformations {
    PeriodStatus status = PeriodStatus::HALF_TIME;
    std::uint32_t remainingPeriodTurns = 0;
    bool operator==(const PeriodInformations&) const = default;
};

// The two deltas are kept apart so that a change before the turn's resolution and one after it can
// both be recorded for the same character. Either may be empty.
struct ClassOrderTarget {
    std::int64_t brellumerId = 0;
    std::optional<std::int32_t> preResolutionHitPointsDelta;
    std::optional<std::int32_t> postResolutionHitPointsDelta;
    bool operator==(const ClassOrderTarget&) const = default;
};

struct ClassOrderInformation {
    std::int64_t brellumerId = 0;
    std::vector<ClassOrderTarget> target;
    std::optional<OrvaneMask> orvaneMask;
    bool operator==(const ClassOrderInformation&) const = default;
};

struct Scenario {
    std::vector<BrellumerTrack> brellumerTracks;
    std::vector<InteractionEntry> interaction;
    std::uint32_t turn = 0;
    std::uint32_t turnEndTick = 0;
    std::optional<PeriodInformations> periodInformations;
    std::vector<ClassOrderInformation> classOrder;

    // The result points into the interaction list. Adding entries can move the list's storage, so
    // do not keep the pointer across a push_back.
    const InteractionEntry* find(std::uint32_t interactionId) const;
    bool operator==(const Scenario&) const = default;
};

} // namespace brellum::standin::referee
