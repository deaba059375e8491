/*
 * Holds the per-character data that the script functions read, with the shared numbers and names
 * they build their timelines from. A ParticipantData joins a fixed identity and set of orders to a
 * replaceable track of cells and to open fields for the outcome. Scripts look participants up by
 * role, then choose clips, effects and waits from the status, orders and cells found there. The
 * queries about orders are computed on each call and nothing is cached.
 */
#pragma once
// What an interaction script knows of each character it shows, the roles under which it finds them,
// and the constants and cut-scene names that the scripts share.

#include "protocol/match/match.h"
#include "toolkit/utils/geometry.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace brellum::resolution {

using toolkit::HexPoint;

/// The element values of an order's slots (EARTH 1, AIR 2, FIRE 3, WATER 4).
struct Element {
    static constexpr std::int32_t EARTH = 1, AIR = 2, FIRE = 3, WATER = 4;
};
struct SideValue {
    // importantActionDisplayNode compares a side with LEFT and treats any other value as the right
    // side when it picks the camera azimuth.
    static constexpr std::int32_t LEFT = 1, RIGHT = 2;
};
struct StatusValue {
    // KO and WOUNDED share the same loser effect and final pose; they differ in alive(), which is
    // false for WOUNDED alone.
    static constexpr std::int32_t OK = 1, STUN = 2, KO = 3, WOUNDED = 4;
};

// Identity and orders are set once by the constructor and have no setters. Orders may be absent as
// well as empty: orders() shows the difference, while the counts give zero for both.
class BrellumerBaseInformation {
public:
    BrellumerBaseInformation(std::int64_t id, std::int32_t side,
                             std::optional<std::vector<std::int32_t>> orders, bool hasTarget)
        : _id(id)
        , _side(side)
        , _orders(std::move(orders))
        , _hasTarget(hasTarget) {}
    std::int64_t brellumerId() const { return _id; }
    std::int32_t side() const { return _side; }
    bool hasTarget() const { return _hasTarget; }
    const std::optional<std::vector<std::int32_t>>& orders() const { return _orders; }
    std::int32_t getElementCount(std::int32_t element) const;
    std::int32_t getOrderCount() const;
    bool hasOrder(std::int32_t element) const { return getElementCount(element) > 0; }
    // One EARTH among the orders is enough to cancel dodging: {3, 2} dodges, {3, 3, 1} does not.
    bool isDodging() const { return hasOrder(Element::FIRE) && !hasOrder(Element::EARTH); }
    std::int32_t mainOrder() const;
    std::string toString() const;

private:
    std::int64_t _id;
    std::int32_t _side;
    std::optional<std::vector<std::int32_t>> _orders;
    bool _hasTarget;
};

/// The cells a character passes through, first cell first.
class BrellumerTrackInformation {
public:
    // Built without cells, the track is empty and both end positions are nullopt.
    explicit BrellumerTrackInformation(std::vector<HexPoint> cells = {})
        : _trajectory(std::move(cells)) {}
    const std::vector<HexPoint>& trajectory() const { return _trajectory; }
    // Replaces the whole track. An empty list also removes the start and end, which passZoom and
    // the fight scenes dereference without a test.
    void setTrajectory(std::vector<HexPoint> cells) { _trajectory = std::move(cells); }
    std::optional<HexPoint> startPosition() const;
    std::optional<HexPoint> endPosition() const;
    std::size_t trajectoryLength() const { return _trajectory.size(); }
    /// Counted from 1.
    HexPoint getNthCell(std::size_t n) const { return _trajectory.at(n - 1); }

private:
    std::vector<HexPoint> _trajectory;
};

/// A character as one script shows it: its identity, the cells it passes through, how it comes in
/// and how the interaction leaves it.
class ParticipantData : public BrellumerTrackInformation {
    BrellumerBaseInformation _base;

public:
    // The track begins as the single given cell, so start and end are equal and present until
    // setTrajectory replaces it. Role, stun, damage, score and bonus keep their defaults and are
    // filled in afterwards.
    ParticipantData(std::int64_t id, std::int32_t side, std::optional<std::vector<std::int32_t>> orders,
                    bool hasTarget, HexPoint cell, std::int32_t enteringDirection, std::int32_t status,
                    bool hasBall)
        : BrellumerTrackInformation({cell})
        , _base(id, side, std::move(orders), hasTarget)
        , enteringDirection(enteringDirection)
        , status(status)
        , hasBall(hasBall) {}

    const BrellumerBaseInformation& base() const { return _base; }
    std::int64_t brellumerId() const { return _base.brellumerId(); }
    std::int32_t side() const { return _base.side(); }
    bool hasTarget() const { return _base.hasTarget(); }
    std::int32_t mainOrder() const { return _base.mainOrder(); }
    bool isDodging() const { return _base.isDodging(); }
    std::int32_t getElementCount(std::int32_t element) const { return _base.getElementCount(element); }
    std::int32_t getOrderCount() const { return _base.getOrderCount(); }

    // A character that is KO or stunned still counts as alive here.
    bool alive() const { return status != StatusValue::WOUNDED; }
    std::string toString() const;

    std::int32_t enteringDirection;
    std::int32_t status;
    bool hasBall;
    std::int32_t role = 0;
    // Milliseconds. The loser's effect and pose are both cut shorter than this, by 800 and 1000,
    // so that they end before the stun does.
    std::int32_t stunDuration = 0;
    std::uint32_t damageTaken = 0;
    // Set by getWinner and getLoser on the copy they return; it stays empty when the test carries
    // no score for that fighter.
    std::optional<protocol::TestScore> fightScore;
    std::int32_t bonusReceived = 0;
};

/// The keys of a script's participants.
struct InteractionRoles {
    // These are the keys of the participants map, so the values must stay distinct; asking getData
    // for a role that the script was not given throws.
    static constexpr int WINNER = 0, LOSER = 1, THROWER = 2, RECEIVER = 3, ONLY_PARTICIPANT = 4,
                         INTENDED_RECEIVER = 5;
};

struct BallOwner {
    static constexpr int NOONE = 0, WINNER = 1, LOSER = 2;
};

struct ScriptConstants {
    static constexpr int FALLS_ON_GROUND = 0, IS_RECEIVED = 1, HITS_RECEIVER = 2, FAILED_RECEPTION = 3;
    static constexpr int SHORT_PASS_MAX_LENGTH = 3;
    static constexpr int HEIGHT_THROWER_FRONT = 130, HEIGHT_THROWER_BACK = 100, HEIGHT_THROWER_SIDE = 240;
    static constexpr int HEIGHT_RECEIVER = 260, HEIGHT_RECEIVER_SHORTPASS = 130,
                         HEIGHT_RECEIVER_CRITICAL = 102;
    static constexpr int PASS_BALL_DELAY = 520, RECEIVE_BALL_DELAY = 440, RECEIVE_SHORT_BALL_DELAY = 300,
                         PASS_OFFSET_DELAY = 200, DISPERSION_DELAY = 200;
    // ZOOM_MIN, ZOOM_DEFAULT and ZOOM_MAX serve as clamp bounds for passes and fights.
    // ZOOM_CUTSCENE_END lies above ZOOM_MAX on purpose of no clamp: the cut-scene freeze passes it
    // on unchanged.
    static constexpr int ZOOM_DEFAULT = 31, ZOOM_MIN = 18, ZOOM_START_TURN = 25, ZOOM_MAX = 45,
                         ZOOM_CUTSCENE_END = 85;
    static constexpr double VOLUME_FX_FOCUSED = 1, VOLUME_FX_UNFOCUSED = 0.3;
    static constexpr int SETUP_CAMERA_ZOOM_DURATION = 1500;
    /// How long the auras of a turn's set-up show.
    static constexpr int SETUP_AURA_DURATION = 4000;
    static constexpr int RESOLUTION_END_DURATION = 1000, WOUNDED_BRELLUMERS_END_DURATION = 1000;
    // These fit together: the colour delay of 200 plus the colour duration of 2500 gives the 2700
    // of FREEZE_DURATION. Changing one of the three shifts the highlights against the release.
    static constexpr int FREEZE_FX_DURATION = 2400, FREEZE_COLOR_DURATION = 2500, FREEZE_COLOR_DELAY = 200,
                         FREEZE_CAMERA_ROTATION_DURATION = 500, FREEZE_DURATION = 2700;
    // The same sum holds for the short freeze, with the delay of 200 from the line above: 200 +
    // 900 = 1100. The transition of 520 is taken out of that span, so it has to stay shorter than
    // it.
    static constexpr int FREEZE_FX_CUTSCENE_DURATION = 800, FREEZE_COLOR_CUTSCENE_DURATION = 900,
                         CUTSCENE_TRANSITION_DURATION = 520, FREEZE_CUTSCENE_DURATION = 1100;
    static constexpr int PASS_INTERACTION_DURATION = 750, PICKUP_INTERACTION_DURATION = 700,
                         RECEPTION_INTERACTION_DURATION = 750, INTERCEPTION_INTERACTION_DURATION = 750;
    static constexpr int TICK_TO_MS = 50;
};

struct CutSceneKeys {
    static constexpr const char* DODGE = "Illustration_Feu_Terre";
    static constexpr const char* TACKLE = "Illustration_Terre_Feu";
    static constexpr const char* BRAWL = "Illustration_Terre_Terre";
    static constexpr const char* PASS = "Illustration_lancer";
    static constexpr const char* RECEPTION_FUMBLE = "Illustration_reception_ratee_Air";
    static constexpr const char* RECEPTION_OK = "Illustration_reception_ok_Air";
    static constexpr const char* TOUCHDOWN = "Illustration_touchdown";
    static constexpr const char* INTERCEPTION_OK = "Illustration_interception";
    static constexpr const char* TRAJECTOIRE_BALLE = "trajectoireBalle";
    static constexpr const char* MERVOK_LOSE_TACKLE = "Illustration_Tuto_Terre_Feu";
    static constexpr const char* MERVOK_LOSE_DODGE = "Illustration_Tuto_Feu_Terre";
    static constexpr const char* MERVOK_WIN_BRAWL = "Illustration_Tuto_Terre_Terre";
};

} // namespace brellum::resolution
