/*
 * Resolves the ids and cells in server messages to the field's own characters and hex cells, then
 * writes the result into the field model. Both readSituation overloads leave the field unchanged
 * and return a Situation with optional parts, which applySituation later writes over a cleared
 * field. The phase is read along with the rest, but applySituation does not use it, so it remains
 * for the caller. Set-up and resolved orders take other paths: readMatchSetup creates characters
 * through the factory and returns them, while showResolvedOrders edits the orders in place and
 * dispatches one event per accepted track.
 */
#include "client/match/strategic/model/situation.h"

#include "client/club/converters.h"
#include "protocol/schema.h"
#include "toolkit/logging/logger.h"

namespace brellum::client::match {

namespace {
const toolkit::logging::Logger LOGGER("brellum.client.match.strategic.model.Situation");

using club::Converters;
// Applied to each side separately, so a set-up holds at most 20 characters.
constexpr std::size_t MAX_ROSTER = 10;

// A phase other than PLACEMENT or ORDERS gives the same result as a message without phase infos,
// so callers need to handle just these two and none.
std::optional<PhaseSituation> readPhase(const std::optional<protocol::ClientMatchPhaseInfos>& infos) {
    if (!infos) return std::nullopt;
    if (infos->phase != protocol::ClientMatchPhase::PLACEMENT &&
        infos->phase != protocol::ClientMatchPhase::ORDERS) {
        LOGGER.warn("Not handled ClientMatchPhaseInfos {}; the phase is ignored",
                    static_cast<int>(infos->phase));
        return std::nullopt;
    }
    return PhaseSituation{infos->phase, infos->remainingTime};
}

TeamSituation readTeam(const protocol::TeamStateMessage& message, const FieldModel& field) {
    // The braces fill TeamSituation by position. The four counters share one type, so reordering
    // them in the struct would still compile and swap, say, a score with the period.
    TeamSituation team{message.turn, message.leftSideScore,         message.rightSideScore, message.period,
                       {},           message.placementBrellballSide};
    for (const auto& state : message.brellumerStates) {
        BrellumerPtr b = field.getBrellumer(state.id);
        if (!b) {
            LOGGER.warn("State of an unknown character {} skipped", state.id.value_or(0));
            continue;
        }
        team.characters.push_back({b, state.status, static_cast<int>(state.currentHitPoints),
                                   static_cast<int>(state.remainingClassOrderUses), state.updatedAttributes});
    }
    return team;
}

// Looks for the holder among the positions already read, not in the whole field, so the positions
// must be complete before this runs. An empty result makes applySituation leave the ball's status
// and position alone.
std::optional<BallSituation> readBall(const protocol::BrellballState& state, const Situation& read,
                                      const GridModel& grid) {
    BallSituation ball{state.status, std::nullopt, nullptr};
    switch (state.status) {
    case protocol::BrellballStatus::ON_GROUND:
        if (!state.position || !grid.hasCell(Converters::toHexPoint(*state.position))) {
            LOGGER.warn("A ball on the ground off the field is ignored");
            return std::nullopt;
        }
        ball.cell = Converters::toHexPoint(*state.position);
        return ball;
    case protocol::BrellballStatus::HELD:
        // The matching entry supplies both the holder and the ball's cell: a held ball lies where
        // its holder stands.
        for (const auto& [b, cell] : read.positions)
            if (state.holderId && b->id() == *state.holderId) {
                ball.holder = b;
                ball.cell = cell;
                return ball;
            }
        LOGGER.warn("A held ball without a holder on the field ({}) is ignored", state.holderId.value_or(0));
        return std::nullopt;
    // Other statuses carry neither cell nor holder, so applying one clears the ball's position.
    default:
        return ball;
    }
}
} // namespace

Situation readSituation(const protocol::FieldStateMessage& message, const FieldModel& field,
                        const GridModel& grid) {
    Situation s;
    s.hasFieldPart = true;
    for (const auto& p : message.brellumerPositions) {
        BrellumerPtr b = field.getBrellumer(p.id);
        // The position is tested before it is dereferenced. A character skipped here ends up off
        // the field, because applySituation first takes everyone off and puts back just the listed
        // ones.
        if (!b || !p.position || !grid.hasCell(Converters::toHexPoint(*p.position))) {
            LOGGER.warn("Position of character {} skipped: unknown or off the field", p.id.value_or(0));
            continue;
        }
        s.positions.emplace_back(b, Converters::toHexPoint(*p.position));
    }
    // Must follow the loop above, since readBall searches s.positions for the holder.
    if (message.brellballState)
        s.ball = readBall(*message.brellballState, s, grid);
    else
        LOGGER.warn("A field state without ball state; the ball is left as it was");
    if (message.teamState) s.team = readTeam(*message.teamState, field);
    s.phase = readPhase(message.phaseInfos);
    return s;
}

// Leaves hasFieldPart false and the positions and ball empty, which tells this snapshot from one
// read from a field state.
Situation readSituation(const protocol::TeamStateMessage& message, const FieldModel& field) {
    Situation s;
    s.team = readTeam(message, field);
    s.phase = readPhase(message.phaseInfos);
    return s;
}

void applySituation(FieldModel& field, const Situation& situation) {
    // Clearing everyone first means that a character missing from the snapshot does not stay on
    // the field and the previous holder does not keep the ball.
    for (const auto& b : field.allBrellumers()) {
        b->onField = false;
        b->setHasBall(false);
    }
    field.placementBrellballSide.reset();
    for (const auto& [b, cell] : situation.positions) {
        b->onField = true;
        b->position = cell;
    }
    if (situation.ball && field.brellball()) {
        field.brellball()->status = situation.ball->status;
        field.brellball()->position = situation.ball->cell;
        if (situation.ball->holder) situation.ball->holder->setHasBall(true);
    }
    if (!situation.team) return;
    for (const auto& c : situation.team->characters) {
        c.brellumer->status = c.status;
        auto& a = *c.brellumer->attributes();
        a.health = c.health;
        a.classOrders = c.classOrders;
        // Sent just when they change the picture: without them these six values stay as they were,
        // while health and class orders above are overwritten for each listed character.
        if (const auto& u = c.updatedAttributes) {
            a.earth = static_cast<int>(u->earth);
            a.fire = static_cast<int>(u->fire);
            a.air = static_cast<int>(u->air);
            a.water = static_cast<int>(u->water);
            a.maxHealth = static_cast<int>(u->maxHitPoints);
            a.regeneration = static_cast<int>(u->hitPointRegenRate);
        }
    }
    // Comes last because it overrides the ball written above: a snapshot with the ball ON_GROUND
    // in a cell and a receiving side ends with OUT_OF_BOUNDS and no position.
    if (situation.team->placementBrellballSide && field.brellball()) {
        field.placementBrellballSide = situation.team->placementBrellballSide;
        field.brellball()->status = protocol::BrellballStatus::OUT_OF_BOUNDS;
        field.brellball()->position.reset();
    }
}

std::optional<MatchSetup> readMatchSetup(const protocol::MatchInformationMessage& message,
                                         FieldFactory& factory, const GridModel& grid) {
    // Checked before the factory is touched, so a refused message leaves its own side unchanged.
    if (!message.leftRoster || !message.rightRoster) {
        LOGGER.error("Match information without both rosters is ignored");
        return std::nullopt;
    }
    MatchSetup setup;
    setup.side = message.side;
    factory.ownSide = message.side;
    setup.leftClub = Converters::rosterToClubInformation(*message.leftRoster);
    setup.rightClub = Converters::rosterToClubInformation(*message.rightRoster);
    for (auto [roster, side] : {std::pair{&*message.leftRoster, protocol::Side::LEFT},
                                std::pair{&*message.rightRoster, protocol::Side::RIGHT}}) {
        auto team = factory.createRoster(*roster, side);
        // Counts the characters created, not the roster's records: if the factory returns 12, the
        // first ten stay and the last two are dropped.
        if (team.size() > MAX_ROSTER) {
            LOGGER.warn("Side {} lists {} characters; only the first ten play", static_cast<int>(side),
                        team.size());
            team.resize(MAX_ROSTER);
        }
        setup.brellumers.insert(setup.brellumers.end(), team.begin(), team.end());
    }
    for (auto& [type, cells] : FieldFactory::placementZones(message.placementZone)) {
        // Creates the entry even if no cell passes the test, so a zone type can be present with an
        // empty list.
        auto& kept = setup.placementZones[type];
        for (const HexPoint& cell : cells)
            if (grid.hasCell(cell))
                kept.push_back(cell);
            else
                LOGGER.warn("Zone cell {} off the field skipped", cell.toString());
    }
    setup.stadium = message.matchStadium;
    setup.skipIntro = message.skipIntro;
    return setup;
}

void showResolvedOrders(FieldModel& field, const protocol::ResolutionScenarioMessage& scenario) {
    for (const auto& track : scenario.brellumerTracks) {
        BrellumerPtr b = field.getBrellumer(track.brellumerId);
        if (!b || !track.order) {
            LOGGER.warn("Track of character {} skipped: unknown or without order",
                        track.brellumerId.value_or(0));
            continue;
        }
        OrderModel& order = b->order();
        // Clears the earlier order, so its target, pass or mask cannot show through where the
        // track gives none.
        order.resetToEmptyOrder();
        const protocol::Order& o = *track.order;
        // A class order takes precedence: a regular order in the same track is then not read.
        if (o.classOrder.value_or(false)) {
            order.setClassOrderActivated(true);
            order.setOrvaneMask(o.orvaneMask);
        } else if (const auto& regular = o.regularOrder) {
            // A target character takes precedence over a cell. If that character is unknown, the
            // cell is not used instead and the order stays empty.
            if (regular->targetBrellumer) {
                if (BrellumerPtr target = field.getBrellumer(*regular->targetBrellumer))
                    order.setTargetBrellumer(target);
            } else if (regular->targetCell && !regular->elements.empty()) {
                order.setTargetCell(Converters::toHexPoint(*regular->targetCell));
            }
            // An empty order refuses a pass receiver and elements, so both wait until a target has
            // been set.
            if (!order.emptyOrder()) {
                if (regular->passTargetId) order.setPassTarget(field.getBrellumer(*regular->passTargetId));
                for (std::size_t i = 0; i < regular->elements.size(); ++i) {
                    // Skipping does not shift the later elements. With FIRE, an unknown value and
                    // AIR, the slots become FIRE, WATER and AIR, the middle one keeping the WATER
                    // that a new target starts with.
                    if (!protocol::nameOf(regular->elements[i])) {
                        LOGGER.warn("Unknown element {} of character {} skipped",
                                    static_cast<int>(regular->elements[i]), b->id());
                        continue;
                    }
                    order.setElement(static_cast<int>(i), regular->elements[i]);
                }
            }
        }
        // Dispatched once the order is complete, since listeners such as the arrows read it
        // straight away. An order left empty is announced too, which hides its arrows.
        field.dispatchEvent(BrellumerOrderUpdatedEvent(b));
    }
}

} // namespace brellum::client::match
