/*
 * Turns a resolution scenario into the tree of nodes that plays the turn back. scriptTurn() first
 * runs checkScenario(), so that the later code can dereference the ids and details found present
 * there. TurnScriptBuilder then records the tracks of the characters and the ball, has
 * InteractionComputer make a node for each interaction, and chains setup, resolution and end.
 * During the resolution the characters' chains run side by side and meet at interactions through
 * join and fork nodes. A failure to build ends as a logged error and a null result, except in the
 * resolution part, whose exceptions build() catches itself.
 */
#include "client/match/resolution/script_builder.h"

#include "audio/audio_controller.h"
#include "client/match/resolution/interactions/ball_scripts.h"
#include "client/match/resolution/interactions/fight_scripts.h"
#include "protocol/schema.h"
#include "resolution/script/errors.h"
#include "resolution/script/sound_actions.h"
#include "toolkit/logging/logger.h"

#include <cmath>
#include <functional>
#include <set>
#include <stdexcept>

namespace brellum::client::match::resolution {

using namespace brellum::resolution;
using protocol::InteractionRole;
using protocol::InteractionType;

namespace {
const toolkit::logging::Logger& runtimeErrors() {
    static const auto LOGGER = toolkit::logging::LoggerFactory::getStringLogger("RUNTIME_ERROR");
    return LOGGER;
}

/// Longer than any turn the rules allow; a larger end tick would hold the playback for hours.
constexpr std::uint32_t MAX_TURN_END_TICK = 2400;

/// The field's middle row holds 35 cells and it has ten rows above and below it. A ball thrown
/// out lands beyond the edge, so the playback takes cells within a margin of the field; a cell
/// further away would only be a lie, and its arithmetic could overflow.
constexpr double FIELD_HALF_WIDTH = 17.5, FIELD_HALF_HEIGHT = 10, FIELD_MARGIN = 10;
/// More cells than a field holds, in one movement.
constexpr std::size_t MAX_MOVEMENT_CELLS = 1000;

// Rows lean by half a cell, so the true horizontal place depends on both coordinates. The limits
// are 27.5 across and 20 up or down: cell (20, 10) lies at 25 and passes, while (25, 10) lies at
// 30 and does not.
bool nearTheField(const protocol::GridCoordinates& cell) {
    const double x = cell.x + 0.5 * cell.y; // as the field lays its rows out, without overflow
    return std::abs(x) <= FIELD_HALF_WIDTH + FIELD_MARGIN &&
           std::abs(static_cast<double>(cell.y)) <= FIELD_HALF_HEIGHT + FIELD_MARGIN;
}
bool nearTheField(HexPoint cell) {
    return nearTheField(protocol::GridCoordinates{cell.x, cell.y});
}

/// The first cell of an interaction's details that lies away from the field, if any.
std::optional<protocol::GridCoordinates> strayCell(const protocol::InteractionDetails& d) {
    // Keeps the first stray cell found and skips absent ones. Details are looked at whenever they
    // are present, whatever the interaction's type.
    std::optional<protocol::GridCoordinates> stray;
    auto check = [&](const std::optional<protocol::GridCoordinates>& cell) {
        if (!stray && cell && !nearTheField(*cell)) stray = cell;
    };
    if (d.passDetails) check(d.passDetails->ballTarget);
    if (d.receptionDetails) check(d.receptionDetails->ballOriginPosition);
    if (d.onGroundDetails) {
        check(d.onGroundDetails->groundPosition);
        check(d.onGroundDetails->ballOriginPosition);
    }
    if (d.fightDetails) check(d.fightDetails->ballDispersion);
    if (d.fallDetails) check(d.fallDetails->ballDispersion);
    if (d.pickupDetails) check(d.pickupDetails->ballPosition);
    if (d.interceptionDetails) check(d.interceptionDetails->ballOriginPosition);
    return stray;
}

std::string cellText(const protocol::GridCoordinates& cell) {
    return "(" + std::to_string(cell.x) + ", " + std::to_string(cell.y) + ")";
}

/// A wait of the builder's own; an empty one would mean that a tick or a constant went wrong.
NodePtr waitNode(std::int64_t ms) {
    // Callers with a possible zero must test it themselves, as resolutionNode() does for an
    // interaction at tick 0. The narrowing below is harmless for turn ticks, which the check
    // bounds at 2400.
    if (ms <= 0)
        throw std::invalid_argument("Can't wait with 0 or negative duration, value is " + std::to_string(ms));
    return ActionNode::create(std::make_shared<WaitAction>(static_cast<std::int32_t>(ms)));
}
} // namespace

// --- The check ------------------------------------------------------------------------------------

std::optional<std::string> checkScenario(const protocol::ResolutionScenarioMessage& scenario,
                                         const TurnSituation& situation) {
    // Returns the first fault as text, or nothing when the scenario may be built. The order of the
    // checks matters: this bound limits the later ticks, and later loops dereference what earlier
    // ones found present.
    if (scenario.turnEndTick > MAX_TURN_END_TICK)
        return "the turn ends at tick " + std::to_string(scenario.turnEndTick);
    for (const auto& c : situation.characters)
        if (!nearTheField(c.cell)) return "character " + std::to_string(c.id) + " stands off the field";
    if (situation.ballCell && !nearTheField(*situation.ballCell)) return "the ball lies off the field";
    // Serves to spot a repeated id, and later to follow passes. The pointers lead into the
    // scenario, which is not changed here.
    std::map<std::uint32_t, const protocol::InteractionDetails*> byId;
    for (const auto& entry : scenario.interaction) {
        const std::string name = "interaction " + std::to_string(entry.interactionId);
        // From here on, and in the builder, the details are dereferenced without a test.
        if (!entry.interactionDetails) return name + " has no details";
        if (!byId.emplace(entry.interactionId, &*entry.interactionDetails).second)
            return name + " is sent twice";
        const auto& d = *entry.interactionDetails;
        // With the end tick bounded above, this keeps start and end of an interaction in order and
        // within 0 to 2400.
        if (d.startTick > d.endTick || d.endTick > scenario.turnEndTick)
            return name + " lies outside the turn";
        if (auto cell = strayCell(d)) return name + " names the cell " + cellText(*cell) + " off the field";
        for (const auto& p : d.participants)
            if (!p.brellumerId || !situation.find(*p.brellumerId))
                return name + " names a character off the field";
        // Gives an empty result when the condition holds and the fault's text otherwise, so the
        // cases below stay one line each.
        auto need = [&](bool present) {
            return present ? std::optional<std::string>() : name + " lacks its details";
        };
        std::optional<std::string> fault;
        // Asks for the participants and detail blocks that InteractionComputer::script() reads for
        // the type. Participants are counted but their roles are not compared: a wrong role makes
        // script() throw later.
        switch (d.type) {
        case InteractionType::FALL:
        case InteractionType::TOUCHDOWN:
            fault = need(d.participants.size() == 1);
            break;
        case InteractionType::PICKUP:
            fault = need(d.participants.size() == 1 && d.pickupDetails && d.maneuverTest);
            break;
        case InteractionType::REBOUND:
        case InteractionType::OUT_OF_BOUND:
            fault = need(d.onGroundDetails.has_value());
            break;
        case InteractionType::RECEPTION:
            fault = need(d.participants.size() == 1 && d.receptionDetails && d.maneuverTest);
            break;
        case InteractionType::INTERCEPTION:
            fault = need(d.participants.size() == 1 && d.interceptionDetails && d.maneuverTest);
            break;
        case InteractionType::CONCEDED_TOUCHDOWN:
            fault = need(d.touchdownDetails.has_value());
            break;
        case InteractionType::FIGHT:
            fault = need(d.participants.size() == 2 && d.fightTest && d.fightTest->score.size() == 2);
            break;
        case InteractionType::PASS:
            fault = need(d.participants.size() == 2 && d.passDetails && d.maneuverTest);
            break;
        default:
            break; // the computer refuses it with its own message
        }
        if (fault) return fault;
    }
    // A separate pass, because a pass may name an interaction that stands later in the list, so
    // byId has to be complete.
    for (const auto& entry : scenario.interaction) {
        const auto& d = *entry.interactionDetails;
        if (d.passDetails) {
            // The ball flies from the start of the pass to the start of the next interaction, and
            // this keeps that time from being negative. An equal start is accepted and gives a
            // flight of 0.
            auto next = byId.find(d.passDetails->nextInteractionId);
            if (next == byId.end() || next->second->startTick < d.startTick)
                return "the pass " + std::to_string(entry.interactionId) + " ends nowhere";
        }
    }
    // Interactions ordered by each track: two tracks that meet at two interactions in opposite
    // orders would make each interaction wait for the other for ever.
    std::map<std::uint32_t, std::set<std::uint32_t>> after;
    // Holds the characters that have a track. It refuses a second track for the same one, and
    // later proves that the participants of interactions have theirs.
    std::set<std::int64_t> tracked;
    for (const auto& track : scenario.brellumerTracks) {
        if (!track.brellumerId || !track.order) return "a track has no character";
        const std::string who = "the track of " + std::to_string(*track.brellumerId);
        if (!situation.find(*track.brellumerId)) return who + " names a character off the field";
        if (!tracked.insert(*track.brellumerId).second) return who + " is sent twice";
        // The interactions this track has met so far. A track through 3, 5 and 8 records 3 before
        // 5, 3 before 8 and 5 before 8. Meeting 5 twice records 5 before itself, which the search
        // below reports as a cycle.
        std::vector<std::uint32_t> met;
        for (const auto& item : track.item) {
            if (!item.movement || item.movement->positions.empty()) return who + " has an item without cells";
            if (item.movement->positions.size() > MAX_MOVEMENT_CELLS)
                return who + " has a movement through " + std::to_string(item.movement->positions.size()) +
                       " cells";
            for (const auto& cell : item.movement->positions)
                if (!nearTheField(cell))
                    return who + " runs through the cell " + cellText(cell) + " off the field";
            if (item.movement->startTick > item.movement->endTick ||
                item.movement->endTick > scenario.turnEndTick)
                return who + " has an item outside the turn";
            // Plain movements pass the checks above but put no order between interactions.
            if (item.type != protocol::TrackItemType::INTERACTION) continue;
            if (!item.interactionId) return who + " has an interaction without id";
            for (auto earlier : met)
                after[earlier].insert(*item.interactionId);
            met.push_back(*item.interactionId);
        }
    }
    // Without a track a participant would have no entry in the builder's character data, which is
    // filled from the tracks.
    for (const auto& entry : scenario.interaction)
        for (const auto& p : entry.interactionDetails->participants)
            if (!tracked.count(*p.brellumerId))
                return "interaction " + std::to_string(entry.interactionId) +
                       " has a participant without track";
    std::map<std::uint32_t, int> state; // 1 on the path, 2 done
    // Depth-first search: reaching an id that is still on the current path closes a cycle, and ids
    // marked done are not walked again. If one track meets 1 then 2 and another 2 then 1, the walk
    // goes 1, 2, 1 and stops with true.
    std::function<bool(std::uint32_t)> cyclic = [&](std::uint32_t id) {
        if (state[id] == 1) return true;
        if (state[id] == 2) return false;
        state[id] = 1;
        // The lookup adds an empty entry for an id without successors while the loop below is
        // walking the same map. That works because std::map keeps its iterators and references
        // valid on insertion; an unordered map would not keep its iterators.
        for (auto next : after[id])
            if (cyclic(next)) return true;
        state[id] = 2;
        return false;
    };
    for (const auto& [id, next] : after)
        if (cyclic(id))
            return "two tracks meet at interactions " + std::to_string(id) + " in opposite orders";
    // setupNode() dereferences the caster's id, and the class order scripts do the same with the
    // targets' ids.
    for (const auto& info : scenario.classOrder) {
        if (!info.brellumerId || !situation.find(*info.brellumerId))
            return "a class order has no caster on the field";
        for (const auto& target : info.target)
            if (!target.brellumerId || !situation.find(*target.brellumerId))
                return "a class order aims at a character off the field";
    }
    // An unknown status is no reason to refuse the turn: the period script logs it and adds no
    // screen, and the rest still plays.
    if (scenario.periodInformations && !protocol::nameOf(scenario.periodInformations->status))
        runtimeErrors().warn("Unknown period status {}",
                             static_cast<int>(scenario.periodInformations->status));
    return std::nullopt;
}

// --- The computer ---------------------------------------------------------------------------------

const protocol::InteractionEntry* InteractionComputer::find(std::uint32_t id) const {
    // Returns a pointer into the scenario, or null for an unknown id. Ids are unique once
    // checkScenario() has passed, so the first match is the right one.
    for (const auto& entry : _scenario.interaction)
        if (entry.interactionId == id) return &entry;
    return nullptr;
}

// Looks the character up by role and gives nothing when no participant has it. The recorded data
// of the character comes first, then the values of the message for this interaction are laid over
// it.
std::optional<ParticipantData> InteractionComputer::participant(const protocol::InteractionEntry& entry,
                                                                InteractionRole role) const {
    for (const auto& p : entry.interactionDetails->participants) {
        if (p.role != role) continue;
        ParticipantData data = _data.relatedInteractionParticipantData(entry, *p.brellumerId);
        // A participant without a status in the message gets 0 here, not the status of the
        // recorded data.
        data.status = p.status ? static_cast<std::int32_t>(*p.status) : 0;
        data.hasBall = p.hasBall;
        // The message counts stuns in ticks and the scripts in milliseconds: 40 ticks at 50 ms
        // make 2000. Without a value the recorded duration stays.
        if (p.stunDuration)
            data.stunDuration = static_cast<std::int32_t>(*p.stunDuration * _data.msPerTick());
        data.role = static_cast<std::int32_t>(p.role);
        data.damageTaken = p.damageTaken.value_or(0);
        // Unsigned on the wire, two's complement in meaning: 4294967295 is -1.
        const auto bonus = p.fightBonusMalus ? p.fightBonusMalus : p.maneuverBonusMalus;
        // The fight bonus wins whenever it is present, even at 0; the maneuver bonus counts only
        // in its absence, and with neither the result is 0.
        data.bonusReceived = bonus ? static_cast<std::int32_t>(*bonus) : 0;
        return data;
    }
    return std::nullopt;
}

// Makes the node of one interaction and notes its wounded on the way. Call it for all interactions
// before reading the wounded, since the list grows from call to call.
NodePtr InteractionComputer::compute(const protocol::InteractionEntry& entry) {
    const auto& details = *entry.interactionDetails;
    for (const auto& p : details.participants)
        if (p.status && *p.status == protocol::BrellumerStatus::WOUNDED) {
            // The data is taken at the turn's last tick, because the wounded leave the field in
            // the end node, after the resolution. The status is then set by hand for the death
            // script.
            ParticipantData data = _data.relatedTurnParticipantData(_scenario.turnEndTick, *p.brellumerId);
            data.status = StatusValue::WOUNDED;
            _wounded.push_back(data);
        }
    auto made = script(entry);
    // Stays 0 for an interaction without participants, which also needs no ball cell. With
    // participants, a missing ball cell throws and the whole turn is refused.
    std::int32_t distance = 0;
    if (!details.participants.empty()) {
        auto first = participant(entry, details.participants.front().role);
        auto ball = _data.brellballTrack().getPosition(details.startTick);
        if (!ball) throw IllegalStateError("No ball cell at tick " + std::to_string(details.startTick));
        if (first && first->startPosition())
            distance = CommonInteractionFunctions::cellDistance(*first->startPosition(), *ball);
    }
    // Must precede getNode(): the script object is destroyed on return and just its node lives on.
    made->distanceToBall(distance);
    return made->getNode();
}

std::unique_ptr<CommonInteractionFunctions>
InteractionComputer::script(const protocol::InteractionEntry& entry) {
    // Picks the script class for the interaction's type and gathers its arguments. It relies on
    // checkScenario() for the presence of the detail blocks it dereferences.
    const auto& d = *entry.interactionDetails;
    // Throws when the role is missing, which the check does not test. build() does not catch this
    // around compute(), so it reaches scriptTurn() and the turn gives no script.
    auto required = [&](InteractionRole role) {
        auto p = participant(entry, role);
        if (!p)
            throw IllegalStateError("Interaction " + std::to_string(entry.interactionId) + " lacks role " +
                                    std::to_string(static_cast<int>(role)));
        return *p;
    };
    const bool cutScene = d.isCutscene;
    switch (d.type) {
    case InteractionType::FALL: {
        std::optional<HexPoint> dispersion;
        if (d.fallDetails && d.fallDetails->ballDispersion)
            dispersion = toHexPoint(*d.fallDetails->ballDispersion);
        return std::make_unique<MovementFailFunction>(required(InteractionRole::ONLY_PARTICIPANT),
                                                      dispersion);
    }
    case InteractionType::PICKUP: {
        // A fumbled ball bounces to the rebound that starts from its cell once the pick-up is
        // over: no other script takes it there.
        const HexPoint cell = toHexPoint(*d.pickupDetails->ballPosition);
        // The earliest suitable rebound wins. For a pick-up ending at tick 40 with rebounds from
        // the same cell at 30, 60 and 42, the first is too early and 42 replaces 60.
        const protocol::InteractionDetails* rebound = nullptr;
        for (const auto& other : _scenario.interaction) {
            const auto& o = other.interactionDetails;
            if (!o || (o->type != InteractionType::REBOUND && o->type != InteractionType::OUT_OF_BOUND) ||
                !o->onGroundDetails || !o->onGroundDetails->ballOriginPosition ||
                !o->onGroundDetails->groundPosition || o->startTick < d.endTick ||
                toHexPoint(*o->onGroundDetails->ballOriginPosition) != cell)
                continue;
            if (!rebound || o->startTick < rebound->startTick) rebound = &*o;
        }
        std::optional<HexPoint> reboundCell;
        double reboundDelay = 0;
        // After a successful pick-up, a rebound found from that cell is left out, because the ball
        // did not bounce from this attempt.
        if (rebound && !d.maneuverTest->success) {
            reboundCell = toHexPoint(*rebound->onGroundDetails->groundPosition);
            // From the end of the pick-up to the start of the rebound: ticks 40 to 42 at 50 ms
            // give 100. The cast makes the subtraction run in double, whatever integer types the
            // ticks have.
            reboundDelay = (static_cast<double>(rebound->startTick) - d.endTick) * _data.msPerTick();
        }
        return std::make_unique<PickUpFunction>(required(InteractionRole::ONLY_PARTICIPANT), cell,
                                                *d.maneuverTest, _random, reboundCell, reboundDelay);
    }
    case InteractionType::TOUCHDOWN:
        return std::make_unique<TouchdownFunction>(
            required(InteractionRole::ONLY_PARTICIPANT),
            d.touchdownDetails && d.touchdownDetails->touchdownDuringRun.value_or(false), cutScene,
            _stadium.publicHappyCutsceneName, _stadium.publicHappySound, _random);
    case InteractionType::REBOUND:
    case InteractionType::OUT_OF_BOUND:
        return std::make_unique<ReboundFunction>(cutScene, toHexPoint(*d.onGroundDetails->ballOriginPosition),
                                                 toHexPoint(*d.onGroundDetails->groundPosition),
                                                 _stadium.reboundCutSceneName, _random);
    case InteractionType::RECEPTION: {
        const ParticipantData receiver = required(InteractionRole::ONLY_PARTICIPANT);
        const HexPoint origin = toHexPoint(*d.receptionDetails->ballOriginPosition);
        std::optional<HexPoint> reboundCell;
        double reboundDelay = 0;
        // A following interaction is optional, but if one is named it must be a rebound, since its
        // ground cell is read next. checkScenario() does not test this link, so it is tested here.
        if (d.receptionDetails->nextInteractionId) {
            const auto* next = find(*d.receptionDetails->nextInteractionId);
            if (!next || next->interactionDetails->type != InteractionType::REBOUND)
                throw IllegalStateError(
                    std::string("reception's nextInteraction must be a rebound but was ") +
                    (next ? std::string(protocol::nameOf(next->interactionDetails->type).value_or("?"))
                          : std::string("nothing")));
            reboundCell = toHexPoint(*next->interactionDetails->onGroundDetails->groundPosition);
            reboundDelay =
                (static_cast<double>(next->interactionDetails->startTick) - d.endTick) * _data.msPerTick();
        }
        return std::make_unique<ReceptionFunction>(
            receiver, origin, *d.maneuverTest,
            CommonInteractionFunctions::cellDistance(*receiver.startPosition(), origin), _stadium.hasPublic,
            reboundCell, reboundDelay, cutScene, _random);
    }
    case InteractionType::INTERCEPTION:
        return std::make_unique<InterceptionFunction>(required(InteractionRole::ONLY_PARTICIPANT),
                                                      toHexPoint(*d.interceptionDetails->ballOriginPosition),
                                                      *d.maneuverTest, _stadium.hasPublic, cutScene, _random);
    case InteractionType::CONCEDED_TOUCHDOWN: {
        // Any value other than LEFT counts as conceded by the right side, so the left one scores.
        const bool leftConceded = d.touchdownDetails->wasConceded == protocol::Side::LEFT;
        const std::int32_t scoring = leftConceded ? SideValue::RIGHT : SideValue::LEFT;
        // The message names no participant for this type, so the first character of the scoring
        // side in the situation's order celebrates. The role is then filled in by hand, because
        // the script needs one.
        const CharacterBefore* shown = nullptr;
        for (const auto& c : _situation.characters)
            if (c.side == scoring) {
                shown = &c;
                break;
            }
        if (!shown) throw IllegalStateError("No character of the scoring side on the field");
        ParticipantData data = _data.relatedTurnParticipantData(1, shown->id);
        data.role = static_cast<std::int32_t>(InteractionRole::ONLY_PARTICIPANT);
        return std::make_unique<ConcededTouchdownFunction>(data, cutScene, _stadium.publicHappyCutsceneName,
                                                           _stadium.publicHappySound, _random);
    }
    case InteractionType::FIGHT: {
        const ParticipantData first = required(InteractionRole::FIRST_FIGHTER);
        const ParticipantData second = required(InteractionRole::SECOND_FIGHTER);
        std::optional<HexPoint> dispersion;
        if (d.fightDetails && d.fightDetails->ballDispersion)
            dispersion = toHexPoint(*d.fightDetails->ballDispersion);
        const auto& test = *d.fightTest;
        // The four fight types share their arguments, except that HitAndRunFunction takes neither
        // the public nor the cut-scene flag. An unknown type throws and the turn is refused.
        switch (test.type) {
        case protocol::FightType::BRAWL:
            return std::make_unique<BrawlFunction>(first, second, test, _stadium.hasPublic, dispersion,
                                                   cutScene, _random);
        case protocol::FightType::HIT_AND_RUN:
            return std::make_unique<HitAndRunFunction>(first, second, test, dispersion, _random);
        case protocol::FightType::TACKLE:
            return std::make_unique<TackleFunction>(first, second, test, _stadium.hasPublic, dispersion,
                                                    cutScene, _random);
        case protocol::FightType::DODGE:
            return std::make_unique<DodgeFunction>(first, second, test, _stadium.hasPublic, dispersion,
                                                   cutScene, _random);
        default:
            throw IllegalStateError("Unknown FightType received : " +
                                    std::to_string(static_cast<int>(test.type)));
        }
    }
    case InteractionType::PASS: {
        const ParticipantData thrower = required(InteractionRole::PASS_THROWER);
        const ParticipantData receiver = required(InteractionRole::PASS_RECEIVER);
        const HexPoint target = toHexPoint(*d.passDetails->ballTarget);
        const auto* next = find(d.passDetails->nextInteractionId);
        if (!next) throw IllegalStateError("The pass names no next interaction");
        const auto& n = *next->interactionDetails;
        // The ball goes where the next interaction happens, which may differ from the cell aimed
        // at: the ground cell of a rebound, or the cell where the catcher stands when that
        // interaction starts. If neither applies, or the catcher's cell is unknown, the target
        // remains.
        HexPoint destination = target;
        if (n.type == InteractionType::REBOUND) {
            destination = toHexPoint(*n.onGroundDetails->groundPosition);
        } else if (n.type == InteractionType::INTERCEPTION || n.type == InteractionType::RECEPTION) {
            for (const auto& p : n.participants)
                if (p.role == InteractionRole::ONLY_PARTICIPANT)
                    if (auto cell = _data.getBrellumerInfos(*p.brellumerId).getPositionAt(n.startTick))
                        destination = *cell;
        }
        // The flight lasts until the next interaction starts: a pass at tick 100 followed by a
        // reception at 130 lasts 1500 ms at 50 ms per tick.
        const double duration = (static_cast<double>(n.startTick) - d.startTick) * _data.msPerTick();
        // The first match decides. A rebound needs no test result; a critical failure has to be
        // tested before the plain one, which would match it too. A successful next interaction,
        // including an interception, or one without a test, keeps IS_RECEIVED.
        std::int32_t status = ScriptConstants::IS_RECEIVED;
        if (n.type == InteractionType::REBOUND)
            status = ScriptConstants::FALLS_ON_GROUND;
        else if (n.maneuverTest && !n.maneuverTest->success &&
                 n.maneuverTest->outcome == protocol::InteractionOutcomeType::CRITICAL)
            status = ScriptConstants::HITS_RECEIVER;
        else if (n.maneuverTest && !n.maneuverTest->success)
            status = ScriptConstants::FAILED_RECEPTION;
        return std::make_unique<PassFunction>(thrower, receiver, destination, target, status, duration,
                                              *d.maneuverTest, d.passDetails->receptionScoreEstimate,
                                              cutScene, _random);
    }
    default:
        throw IllegalStateError("Unknown InteractionType received : " +
                                std::to_string(static_cast<int>(d.type)));
    }
}

// --- The builder ----------------------------------------------------------------------------------

TurnScriptBuilder::TurnScriptBuilder(const protocol::ResolutionScenarioMessage& scenario,
                                     const TurnSituation& situation, const StadiumSettings& stadium,
                                     toolkit::Color3 playerColor, const i18n::ITranslator& translator,
                                     ScriptRandom random)
    : _scenario(scenario)
    , _situation(situation)
    , _stadium(stadium)
    , _playerColor(playerColor)
    , _translator(translator)
    , _random(std::move(random)) {}

// Runs once per builder, because _ballOnly and _meetings gather entries that are not cleared here.
// Character data comes first, then the ball's track, then the interactions, as each step reads the
// result of the one before.
std::shared_ptr<ScriptTreeBuilder> TurnScriptBuilder::build() {
    _data = std::make_unique<CommonData>(_situation, MS_PER_TICK);
    for (const auto& track : _scenario.brellumerTracks) {
        BrellumerInfos infos(*track.brellumerId, *track.order);
        for (const auto& item : track.item) {
            if (!item.movement) throw IllegalStateError("A track item without its movement");
            std::vector<HexPoint> cells;
            for (const auto& p : item.movement->positions)
                cells.push_back(toHexPoint(p));
            // Marks plain movements with -1, so a trajectory tells whether it belongs to an
            // interaction.
            const std::int32_t interaction =
                item.type != protocol::TrackItemType::MOVEMENT && item.interactionId
                    ? static_cast<std::int32_t>(*item.interactionId)
                    : -1;
            infos.addTrajectory(item.movement->startTick, item.movement->endTick, std::move(cells),
                                interaction);
        }
        _data->addBrellumerInfos(std::move(infos));
    }
    // Needs the characters' data complete, since it is given that data, and must be set before
    // compute(), which asks it for the ball's cell.
    _data->setBrellballTrack(BrellballTrackBuilder::build(_scenario, _situation.ballCell, *_data));
    InteractionComputer computer(_situation, _stadium, _scenario, *_data, _random);
    for (const auto& entry : _scenario.interaction) {
        auto node = computer.compute(entry);
        // Interactions without participants stand on no character's track, so join() would not
        // reach them. resolutionNode() places them by their start tick instead.
        if (entry.interactionDetails->participants.empty()) _ballOnly.push_back(&entry);
        _interactions[entry.interactionId] = node;
        toolkit::logging::LoggerFactory::getStringLogger("RUNTIME_ERROR")
            .info("computedInteraction : {}", node->toString());
    }
    // Read after the loop, when the computer has seen all interactions; endNode() uses the list.
    _wounded = computer.woundedBrellumers();

    auto main = SequentialNode::create();
    main->addNode(setupNode());
    // A failure here costs the resolution alone: its node is not added, while setup and end still
    // play. Failures in setupNode() or endNode() go on to scriptTurn().
    try {
        main->addNode(resolutionNode());
    } catch (const std::exception& error) {
        runtimeErrors().error("Exception pendant le calcul de la résolution : {}", error.what());
    }
    main->addNode(endNode());
    auto tree = std::make_shared<ScriptTreeBuilder>();
    tree->addNode(0, main);
    // Runs on the finished tree, after the three parts are attached.
    tree->removeDuplicatedNodes();
    tree->simplify();
    return tree;
}

// Sets the stage in order: ambience, camera, characters, class orders, then the zoom that starts
// the turn. Just the characters sit in a parallel node, so they take their places together.
NodePtr TurnScriptBuilder::setupNode() {
    auto setup = SequentialNode::create();
    if (_stadium.ambiantTrackName.empty())
        setup->addNode(SequentialNode::create());
    else
        setup->addNode(PlayAmbianceFunction(_stadium.ambiantTrackName).getNode());
    setup->addNode(CameraSetupFunction(_situation.stadium).getNode());
    auto characters = ParallelNode::create();
    characters->setStructuralNode(true);
    characters->setLabel("setup");
    for (const auto& track : _scenario.brellumerTracks)
        characters->addNode(
            BrellumerSetupFunction(_data->participantBefore(*track.brellumerId), _random).getNode());
    setup->addNode(characters);
    auto orders = SequentialNode::create();
    constexpr std::int32_t QUIRRAN = 2;
    // Two passes put the QUIRRAN casters first and keep the message's order within each group:
    // casters of classes 5, 2 and 7 play as 2, 5, 7.
    for (bool quirran : {true, false})
        for (const auto& info : _scenario.classOrder) {
            const CharacterBefore& caster = _situation.get(*info.brellumerId);
            if ((caster.brellumerClass == QUIRRAN) != quirran) continue;
            std::optional<std::int32_t> mask;
            if (info.orvaneMask) mask = static_cast<std::int32_t>(*info.orvaneMask);
            orders->addNode(ClassOrderBuffFunction(_data->participantBefore(caster.id), caster.brellumerClass,
                                                   info.target, mask)
                                .getNode());
        }
    setup->addNode(orders);
    // Added after the orders, so the camera keeps its opening zoom while they are shown.
    setup->addNode(CameraZoomFunction().getNode());
    return setup;
}

// Puts the footsteps, the characters' chains, the meetings and the ball-only interactions side by
// side under one parallel root. Timing comes from the movements' durations, the joins and the
// waits.
NodePtr TurnScriptBuilder::resolutionNode() {
    auto root = ParallelNode::create();
    root->setStructuralNode(true);
    root->setLabel("Root Node");
    auto steps =
        StepsSoundFunction(MovingBrellumersByTickBuilder::build(_scenario, *_data), MS_PER_TICK).getNode();
    steps->setStructuralNode(true);
    steps->setLabel("stepNode");
    steps->simplify();
    root->addNode(steps);
    for (const auto& track : _scenario.brellumerTracks) {
        // Taken by reference, because join() replaces the character's current chain; items that
        // follow a meeting must be added to the new chain.
        BrellumerInfos& infos = _data->getBrellumerInfos(*track.brellumerId);
        infos.sequentialNode()->setStructuralNode(true);
        infos.sequentialNode()->setLabel("startNode " + std::to_string(infos.brellumerId()));
        root->addNode(infos.sequentialNode());
        for (const auto& item : track.item) {
            if (item.type == protocol::TrackItemType::MOVEMENT) {
                const auto& m = *item.movement;
                const ParticipantData data =
                    _data->relatedTurnParticipantData(m.startTick, infos.brellumerId());
                // Ticks to milliseconds: a movement from tick 10 to 30 at 50 ms per tick lasts
                // 1000.
                const double duration = (static_cast<double>(m.endTick) - m.startTick) * MS_PER_TICK;
                infos.sequentialNode()->addNode(BrellumerMovementFunction(data, duration).getNode());
            } else {
                join(infos, item.interactionId.value_or(0), root);
            }
        }
    }
    for (const auto* entry : _ballOnly) {
        auto sequence = SequentialNode::create();
        const auto tick = entry->interactionDetails->startTick;
        // These sequences start with the root, so the wait counts from the start of the
        // resolution. At tick 0 it is left out, because waitNode() throws on 0. TICK_TO_MS has to
        // agree with MS_PER_TICK, which times the movements, or ball and characters drift apart.
        if (tick > 0) sequence->addNode(waitNode(std::int64_t{tick} * ScriptConstants::TICK_TO_MS));
        sequence->addNode(_interactions[entry->interactionId]);
        root->addNode(sequence);
    }
    return root;
}

// Brings one character to an interaction. The first to arrive creates the sequence of join, script
// and fork; later ones find it in _meetings and attach to the same two nodes. Two characters
// meeting at 7 thus share one script, and each continues in a chain of its own under the fork.
void TurnScriptBuilder::join(BrellumerInfos& infos, std::uint32_t interactionId,
                             const std::shared_ptr<ParallelNode>& root) {
    auto it = _meetings.find(interactionId);
    if (it == _meetings.end()) {
        const std::string id = std::to_string(interactionId);
        auto sequence = SequentialNode::create();
        sequence->setStructuralNode(true);
        sequence->setLabel("interactionSequence " + id);
        auto joinNode = JoinNode::create();
        joinNode->setStructuralNode(true);
        joinNode->setLabel("interactionJoin" + id);
        auto fork = ParallelNode::create();
        fork->setStructuralNode(true);
        fork->setLabel("interactionFork" + id);
        sequence->addNode(joinNode);
        auto script = _interactions.find(interactionId);
        sequence->addNode(script == _interactions.end() ? nullptr : script->second);
        sequence->addNode(fork);
        // The sequence hangs on the root, but its join node comes first, so the script behind it
        // waits for the characters' chains.
        root->addNode(sequence);
        it = _meetings.emplace(interactionId, JoinForkNode{joinNode, fork}).first;
    }
    // The chain walked so far must go to the join before setSequentialNode() below, after which
    // sequentialNode() returns the new, empty chain.
    it->second.joinNode->addNode(infos.sequentialNode());
    auto next = SequentialNode::create();
    next->setStructuralNode(true);
    next->setLabel("brellumer " + std::to_string(infos.brellumerId()));
    infos.setSequentialNode(next);
    it->second.forkNode->addNode(next);
}

// Closes the turn in order: the closing pause, the class orders' late effects, the wounded, the
// end of the ambience, the period's script if any, and the EndAction.
NodePtr TurnScriptBuilder::endNode() {
    auto end = SequentialNode::create();
    end->setStructuralNode(true);
    end->setLabel("end");
    // The stadium stands still for a second: the screens after the playback make their pictures,
    // unless a period's screen comes between (a full-window scene of some seconds).
    const auto& period = _scenario.periodInformations;
    // A period whose status has no screen is treated like no period, so the closing still happens.
    if (!period || !PeriodFunction::showsScreen(period->status))
        end->addNode(ActionNode::create(std::make_shared<ClosingAction>()));
    end->addNode(waitNode(ScriptConstants::RESOLUTION_END_DURATION));
    // Follows the message's order, without the QUIRRAN first rule of the setup. The scripts run
    // one after another, so their waits add up.
    auto debuffs = SequentialNode::create();
    for (const auto& info : _scenario.classOrder)
        debuffs->addNode(ClassOrderDebuffFunction(info.target).getNode());
    end->addNode(debuffs);
    // The wounded vanish together, and one wait follows for all of them. Without wounded, that
    // wait is left out as well.
    if (!_wounded.empty()) {
        auto wounds = SequentialNode::create();
        wounds->setStructuralNode(true);
        wounds->setLabel("wounds");
        auto deaths = ParallelNode::create();
        for (const auto& p : _wounded)
            deaths->addNode(DeathFunction(p).getNode());
        wounds->addNode(deaths);
        wounds->addNode(waitNode(ScriptConstants::WOUNDED_BRELLUMERS_END_DURATION));
        end->addNode(wounds);
    }
    // Ends the looping track that the setup started, with 500 as its fade, before a period screen
    // plays its own sound.
    end->addNode(
        ActionNode::create(std::make_shared<StopAllSoundsAction>(audio::AudioConfiguration::AMBIANT, 500)));
    // The script is added for any period, even one without a screen; it then stays empty and logs
    // the status. Stadium 4 again has its own zoom.
    if (_scenario.periodInformations) {
        const double zoom =
            _situation.stadium == 4 ? ScriptConstants::ZOOM_START_TURN : ScriptConstants::ZOOM_MIN;
        end->addNode(PeriodFunction(*_scenario.periodInformations, _playerColor, _translator,
                                    static_cast<std::int32_t>(_situation.maxPeriods), zoom, _random)
                         .getNode());
    }
    end->addNode(ActionNode::create(std::make_shared<EndAction>()));
    return end;
}

std::shared_ptr<ScriptTreeBuilder> scriptTurn(const protocol::ResolutionScenarioMessage& scenario,
                                              const TurnSituation& situation, const StadiumSettings& stadium,
                                              toolkit::Color3 playerColor,
                                              const i18n::ITranslator& translator, ScriptRandom random) {
    // Both ways to fail log the turn and return null, so a caller has to test the result. The
    // builder is a temporary that keeps references to the arguments, which is enough because
    // build() finishes within this call.
    const auto& errors = toolkit::logging::LoggerFactory::getStringLogger("RUNTIME_ERROR");
    // Checked before anything is built: such a scenario would hang or mislead the playback.
    if (auto fault = checkScenario(scenario, situation)) {
        errors.error("The turn {} is not played back: {}", scenario.turn, *fault);
        return nullptr;
    }
    try {
        return TurnScriptBuilder(scenario, situation, stadium, playerColor, translator, std::move(random))
            .build();
    } catch (const std::exception& error) {
        errors.error("The turn {} cannot be scripted: {}", scenario.turn, error.what());
        return nullptr;
    }
}

} // namespace brellum::client::match::resolution
