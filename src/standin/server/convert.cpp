/*
 * Translates the referee's records into the records sent over the match connection, and turns
 * cells, orders and colours back the other way. Each function builds a fresh result from its
 * arguments and keeps nothing between calls, so no call order is required. Large messages are
 * assembled from smaller converters: a scenario passes through its tracks, orders, movements and
 * interactions, match information through rosters, characters and colours, and the field state
 * embeds the team state. Enumerations cross by their number, and optional values mostly stay
 * absent when the source has none.
 */
#include "standin/server/convert.h"

#include <stdexcept>

#include "protocol/codec.h"

namespace brellum::standin::server {

namespace ref = referee;
namespace wire = protocol;

namespace {

using server::toWire; // the overloads of the header, beside the ones below

// Converts between two enumerations through their 32-bit number, without looking at names or
// checking the range. The referee's and the wire's enumerators must therefore keep equal numbers
// for equal meanings; renumbering one side alone still compiles but changes what is sent.
template <class To, class From> To as(From value) {
    return static_cast<To>(static_cast<std::int32_t>(value));
}

// Keeps "no value" apart from zero: an absent input stays absent, while a present 0 is sent as 0.
// A bonus of -2 becomes 4294967294, and casting that back to a signed 32-bit integer gives -2
// again.
std::optional<std::uint32_t> asUnsigned(std::optional<std::int32_t> value) {
    if (!value) return std::nullopt;
    return static_cast<std::uint32_t>(*value); // negative values travel as their two's complement
}

// The call for each cell reaches the header's overload through the using-declaration above.
// Without it, the overloads declared in this unnamed namespace would hide the outer ones. The
// order of the cells is kept.
wire::MovementSequence toWire(const ref::MovementSequence& m) {
    wire::MovementSequence out;
    for (ref::Cell cell : m.positions)
        out.positions.push_back(toWire(cell));
    out.startTick = m.startTick;
    out.endTick = m.endTick;
    return out;
}

wire::TestScore toWire(const ref::TestScore& s) {
    return wire::TestScore{s.inherentScore, s.finalScore};
}

// Filled by position, as are many wire records below, so the arguments must follow the field order
// of the wire type. Swapping two of compatible types would compile and send wrong values.
wire::ManeuverTest toWire(const ref::ManeuverTest& t) {
    return wire::ManeuverTest{t.success, as<wire::InteractionOutcomeType>(t.outcome), t.difficulty,
                              toWire(t.score)};
}

// Copies the common fields, then each optional block that the referee filled in. A block's
// presence is itself information for the receiver, so no empty block is made for one that is
// missing.
wire::InteractionDetails toWire(const ref::InteractionDetails& d) {
    wire::InteractionDetails out;
    for (const ref::ParticipantDetails& p : d.participants) {
        wire::ParticipantDetails q;
        q.brellumerId = p.brellumerId;
        q.role = as<wire::InteractionRole>(p.role);
        q.hasBall = p.hasBall;
        if (p.status) q.status = as<wire::BrellumerStatus>(*p.status);
        q.stunDuration = p.stunDuration;
        // These three figures are signed on the referee's side and unsigned on the wire, hence the
        // helper instead of a plain copy.
        q.damageTaken = asUnsigned(p.damageTaken);
        q.fightBonusMalus = asUnsigned(p.fightBonusMalus);
        q.maneuverBonusMalus = asUnsigned(p.maneuverBonusMalus);
        out.participants.push_back(q);
    }
    out.type = as<wire::InteractionType>(d.type);
    if (d.fightTest) {
        wire::FightTest f;
        f.winner = as<wire::InteractionRole>(d.fightTest->winner);
        f.outcome = as<wire::InteractionOutcomeType>(d.fightTest->outcome);
        f.type = as<wire::FightType>(d.fightTest->type);
        for (const ref::TestScore& s : d.fightTest->score)
            f.score.push_back(toWire(s));
        out.fightTest = f;
    }
    if (d.maneuverTest) out.maneuverTest = toWire(*d.maneuverTest);
    out.startTick = d.startTick;
    out.endTick = d.endTick;
    out.isCutscene = d.isCutscene;
    if (d.touchdownDetails) {
        wire::TouchdownDetails t;
        t.touchdownDuringRun = d.touchdownDetails->touchdownDuringRun;
        // Despite its name this is not a flag: it holds a side, and is left unset when the referee
        // recorded none.
        if (d.touchdownDetails->wasConceded) t.wasConceded = as<wire::Side>(*d.touchdownDetails->wasConceded);
        out.touchdownDetails = t;
    }
    if (d.passDetails)
        out.passDetails =
            wire::PassDetails{d.passDetails->receptionScoreEstimate, toWire(d.passDetails->ballTarget),
                              d.passDetails->nextInteractionId, d.passDetails->targetId};
    if (d.receptionDetails)
        out.receptionDetails = wire::ReceptionDetails{toWire(d.receptionDetails->ballOriginPosition),
                                                      d.receptionDetails->nextInteractionId};
    if (d.onGroundDetails)
        out.onGroundDetails = wire::BallOnGroundDetails{toWire(d.onGroundDetails->groundPosition),
                                                        toWire(d.onGroundDetails->ballOriginPosition)};
    // Carries an optional cell across. The explicit optional type is needed because a bare
    // coordinate and std::nullopt have no common type for the conditional. A fight or fall without
    // a dispersion cell still sends its details block, just with no cell inside.
    auto cell = [](const std::optional<ref::Cell>& c) {
        return c ? std::optional<wire::GridCoordinates>(toWire(*c)) : std::nullopt;
    };
    if (d.fightDetails) out.fightDetails = wire::FightDetails{cell(d.fightDetails->ballDispersion)};
    if (d.fallDetails) out.fallDetails = wire::FallDetails{cell(d.fallDetails->ballDispersion)};
    if (d.pickupDetails) out.pickupDetails = wire::PickupDetails{toWire(d.pickupDetails->ballPosition)};
    if (d.interceptionDetails)
        out.interceptionDetails =
            wire::InterceptionDetails{toWire(d.interceptionDetails->ballOriginPosition)};
    return out;
}

} // namespace

// Splits a packed 0xRRGGBB number into its channels, ignoring anything above the low 24 bits. The
// shifts bind tighter than the masks, so 0x1F4E9C gives red 31, green 78 and blue 156.
wire::ColorData colour(std::uint32_t rgb) {
    return wire::ColorData{rgb >> 16 & 0xFF, rgb >> 8 & 0xFF, rgb & 0xFF};
}

// Inverse of colour() for 24-bit values. Each channel is masked before shifting so that an
// oversized one cannot spill into its neighbour: a blue of 300 is packed as 44 and leaves green
// untouched.
std::uint32_t rgbOf(const wire::ColorData& c) {
    return (c.r & 0xFF) << 16 | (c.g & 0xFF) << 8 | (c.b & 0xFF);
}

wire::GridCoordinates toWire(ref::Cell cell) {
    return wire::GridCoordinates{cell.x, cell.y};
}
ref::Cell fromWire(const wire::GridCoordinates& cell) {
    return ref::Cell{cell.x, cell.y};
}

// Produces one of three shapes: a class order, a regular order, or just the character's id when
// there is nothing to do. A class order returns early, so elements and targets set beside it are
// not sent.
wire::Order toWire(const ref::Order& order) {
    wire::Order out;
    out.brellumerId = order.brellumerId;
    if (order.classOrder) {
        out.classOrder = true;
        if (order.orvaneMask) out.orvaneMask = as<wire::OrvaneMask>(*order.orvaneMask);
        return out;
    }
    // Leaving the regular part unset lets fromWire rebuild an order with no elements or targets
    // from it.
    if (order.empty()) return out;
    wire::RegularOrderData regular;
    for (ref::Element e : order.elements)
        regular.elements.push_back(as<wire::RegularOrderData::Element>(e));
    // At most one target is sent; a target character takes precedence over a target cell. fromWire
    // applies the same precedence, so both directions agree when both are set.
    if (order.targetBrellumer)
        regular.targetBrellumer = order.targetBrellumer;
    else if (order.targetCell)
        regular.targetCell = toWire(*order.targetCell);
    regular.passTargetId = order.passTargetId;
    out.regularOrder = regular;
    return out;
}

// Reads a player's order back, mirroring the toWire above. The character's id is the one required
// field, and callers must be ready for the exception when it is missing. An absent class-order
// flag counts as false, and an order with neither part comes back holding the id alone.
ref::Order fromWire(const wire::Order& order) {
    if (!order.brellumerId) throw std::invalid_argument("an order without a character");
    ref::Order out;
    out.brellumerId = *order.brellumerId;
    if (order.classOrder.value_or(false)) {
        out.classOrder = true;
        if (order.orvaneMask) out.orvaneMask = as<ref::OrvaneMask>(*order.orvaneMask);
        return out;
    }
    if (!order.regularOrder) return out;
    for (wire::RegularOrderData::Element e : order.regularOrder->elements)
        out.elements.push_back(as<ref::Element>(e));
    if (order.regularOrder->targetBrellumer)
        out.targetBrellumer = order.regularOrder->targetBrellumer;
    else if (order.regularOrder->targetCell)
        out.targetCell = fromWire(*order.regularOrder->targetCell);
    out.passTargetId = order.regularOrder->passTargetId;
    return out;
}

// Converts a resolved turn for playback. Tracks, their items and the interactions keep their
// order, and interaction ids are copied unchanged, so references from items to interactions still
// match.
wire::ResolutionScenarioMessage toWire(const ref::Scenario& scenario) {
    wire::ResolutionScenarioMessage out;
    for (const ref::BrellumerTrack& track : scenario.brellumerTracks) {
        wire::BrellumerTrack t;
        t.brellumerId = track.brellumerId;
        t.order = toWire(track.order);
        // Every item carries both its movement and its interaction id, whatever its type.
        for (const ref::TrackItem& item : track.item)
            t.item.push_back(wire::TrackItem{as<wire::TrackItemType>(item.type), toWire(item.movement),
                                             item.interactionId});
        const ref::MovementTest& m = track.movementTest;
        t.movementTest = wire::MovementTest{m.success, as<wire::InteractionOutcomeType>(m.outcome),
                                            m.difficulty, toWire(m.score), m.maneuverBonusMalus};
        out.brellumerTracks.push_back(t);
    }
    for (const ref::InteractionEntry& entry : scenario.interaction)
        out.interaction.push_back(
            wire::InteractionEntry{entry.interactionId, toWire(entry.interactionDetails)});
    out.turn = scenario.turn;
    out.turnEndTick = scenario.turnEndTick;
    // Period information is sent just for scenarios that have it; otherwise the field stays unset.
    if (scenario.periodInformations)
        out.periodInformations =
            wire::PeriodInformations{as<wire::PeriodStatus>(scenario.periodInformations->status),
                                     scenario.periodInformations->remainingPeriodTurns};
    for (const ref::ClassOrderInformation& info : scenario.classOrder) {
        wire::ClassOrderInformation c;
        c.brellumerId = info.brellumerId;
        for (const ref::ClassOrderTarget& target : info.target)
            c.target.push_back(wire::ClassOrderTarget{target.brellumerId, target.preResolutionHitPointsDelta,
                                                      target.postResolutionHitPointsDelta});
        if (info.orvaneMask) c.orvaneMask = as<wire::OrvaneMask>(*info.orvaneMask);
        out.classOrder.push_back(c);
    }
    return out;
}

// Reports each character of the match, on the field or not, along with scores, turn and period.
wire::TeamStateMessage teamState(const ref::MatchState& state) {
    wire::TeamStateMessage out;
    for (const ref::MatchCharacter& c : state.characters) {
        wire::BrellumerState s;
        s.id = c.id;
        s.status = as<wire::BrellumerStatus>(c.status);
        // Clamped before the cast because the wire field is unsigned: -3 hit points are sent as 0,
        // where a direct cast would give 4294967293.
        s.currentHitPoints = static_cast<std::uint32_t>(std::max(0, c.hitPoints));
        s.remainingClassOrderUses = c.classOrderUses;
        out.brellumerStates.push_back(s);
    }
    // The side is sent during placement alone; in other phases the field stays unset even if the
    // state still knows a receiving side.
    if (state.phase == ref::Phase::PLACEMENT && state.receivingSide)
        out.placementBrellballSide = as<wire::Side>(*state.receivingSide);
    out.turn = state.turn;
    out.leftSideScore = state.leftScore;
    out.rightSideScore = state.rightScore;
    out.period = state.period;
    return out;
}

// Without a phase, no phase information is sent and remainingMs is ignored, so the message then
// updates the field without opening a phase.
wire::FieldStateMessage fieldState(const ref::MatchState& state, std::optional<wire::ClientMatchPhase> phase,
                                   std::optional<std::uint32_t> remainingMs) {
    wire::FieldStateMessage out;
    if (phase) out.phaseInfos = wire::ClientMatchPhaseInfos{*phase, remainingMs};
    // Characters off the field get no position here, though the embedded team state still lists
    // them.
    for (const ref::MatchCharacter& c : state.characters)
        if (c.onField) out.brellumerPositions.push_back(wire::BrellumerPosition{c.id, toWire(c.cell)});
    wire::BrellballState ball;
    ball.status = as<wire::BrellballStatus>(state.ball.status);
    // Position and holder exclude each other: a ball on the ground sends its cell if known, a held
    // ball sends its holder, and any other status sends neither.
    if (state.ball.status == ref::BallStatus::ON_GROUND && state.ball.cell)
        ball.position = toWire(*state.ball.cell);
    if (state.ball.status == ref::BallStatus::HELD) ball.holderId = state.ball.holderId;
    out.brellballState = ball;
    out.teamState = teamState(state);
    return out;
}

wire::BrellumerData brellumerData(const ref::ClubMember& member) {
    wire::BrellumerData out;
    out.id = member.id;
    out.name = member.name;
    // Attributes come from the rules of the character's class, not from the member, so members of
    // one class all show the same figures.
    const ref::Attributes& a = ref::classRules(member.brellumerClass).attributes;
    out.attributes =
        wire::BrellumerAttributes{a.earth, a.fire, a.air, a.water, a.maxHitPoints, a.hitPointRegenRate};
    out.brellumerClass = as<wire::BrellumerClass>(member.brellumerClass);
    out.gender = static_cast<wire::Gender>(member.gender);
    // Zero means "none" for the unique character and is left out. For the palette just below, zero
    // means "not chosen" and falls back to the number of the class.
    if (member.uniqueCharacter != 0) out.uniqueCharacter = member.uniqueCharacter;
    out.paletteId =
        member.paletteId != 0 ? member.paletteId : static_cast<std::int32_t>(member.brellumerClass);
    out.hairColor = colour(member.hair);
    out.eyeColor = colour(member.eye);
    out.skinColor = colour(member.skin);
    return out;
}

// Fills a complete ready-made look first, then lets a chosen look replace it. Both paths set the
// same six colour and sigil fields, so a field added to one belongs in the other too.
wire::Roster roster(const ClubLook& look) {
    static const std::uint32_t colours[][3] = {
        {0x1F4E9C, 0xF2C230, 0xFFFFFF}, {0xB22A2A, 0x1E1E1E, 0xF0E6D2}, {0x2E7D32, 0xF5F5F5, 0x6D4C41}};
    // The divisor must equal the number of rows above. A colours value of 4 picks row 1, the
    // second set. Casting to an unsigned type before the remainder keeps the index from going
    // negative.
    const auto& set = colours[static_cast<std::size_t>(look.colours) % 3];
    wire::Roster out;
    for (const ref::ClubMember& member : look.club.members)
        out.characters.push_back(brellumerData(member));
    out.nickname = look.nickname;
    out.name = look.club.name;
    out.firstColor = colour(set[0]);
    out.secondColor = colour(set[1]);
    out.patternColor = colour(set[2]);
    out.firstColorIsDark = true;
    out.ranking = wire::RankingData{0, 0, 0, std::nullopt, std::nullopt, std::nullopt};
    // The remainder is taken before adding 1, so for values from 0 up the backgrounds run from 1
    // to 32 and the charges from 1 to 27. A colours value of 40 gives background 9 and charge 14.
    out.sigilBackground = static_cast<wire::SigilBackground>(1 + look.colours % 32);
    out.sigilCharge = static_cast<wire::SigilCharge>(1 + look.colours % 27);
    if (const auto& c = look.chosen) {
        out.firstColor = colour(c->first);
        out.secondColor = colour(c->second);
        out.patternColor = colour(c->pattern);
        out.firstColorIsDark = c->firstIsDark;
        out.sigilBackground = static_cast<wire::SigilBackground>(c->sigilBackground);
        out.sigilCharge = static_cast<wire::SigilCharge>(c->sigilCharge);
    }
    return out;
}

// Describes the match to one receiver. A receiver without a side gets both rosters and the
// stadium, but neither a side nor placement zones.
wire::MatchInformationMessage matchInformation(std::int64_t id, std::optional<ref::Side> side,
                                               const ClubLook& left, const ClubLook& right,
                                               ref::Stadium stadium, bool skipIntro) {
    wire::MatchInformationMessage out;
    out.id = id;
    if (side) out.side = as<wire::Side>(*side);
    out.leftRoster = roster(left);
    out.rightRoster = roster(right);
    // With no side given, the left zones merely give the loop something to run over; the check
    // before push_back discards them and the list stays empty.
    for (const ref::Zone& zone : ref::placementZones(side.value_or(ref::Side::LEFT))) {
        wire::ZoneData z;
        z.type = as<wire::PlacementZoneType>(zone.type);
        for (ref::Cell cell : zone.cells)
            z.cell.push_back(toWire(cell));
        z.defaultCell = toWire(zone.defaultCell);
        if (side) out.placementZone.push_back(z);
    }
    out.matchStadium = as<wire::Stadium>(stadium);
    out.skipIntro = skipIntro;
    return out;
}

wire::MatchEndMessage matchEnd(std::int64_t id, const ref::MatchState& state) {
    wire::MatchEndMessage out;
    out.id = id;
    std::optional<ref::Side> winner = state.winner();
    if (winner) out.winner = as<wire::Side>(*winner);
    out.leftScore = static_cast<std::int32_t>(state.leftScore);
    out.rightScore = static_cast<std::int32_t>(state.rightScore);
    // The ranking covers this match alone, not a running total: exactly one of the three counters
    // is 1, and the braces zero the rest. With a left winner, left gets one win and right one
    // defeat; with no winner, both get one draw.
    auto ranking = [&](ref::Side side) {
        wire::RankingData r{};
        if (!winner)
            r.draws = 1;
        else if (*winner == side)
            r.wins = 1;
        else
            r.defeats = 1;
        return r;
    };
    out.leftRanking = ranking(ref::Side::LEFT);
    out.rightRanking = ranking(ref::Side::RIGHT);
    if (state.gaveUp) out.givenUp = static_cast<std::int32_t>(*state.gaveUp);
    return out;
}

// Combines the given rules with the referee's fixed tables. Distance bonuses and phase durations
// come from the rules passed in, class attributes from the class table.
wire::RulesConstantsMessage rulesConstants(const ref::Rules& rules) {
    wire::RulesConstantsMessage out;
    out.maxDistanceFactor = rules.maxDistanceFactor;
    out.earthDistanceBonus = rules.earthDistanceBonus;
    out.fireDistanceBonus = rules.fireDistanceBonus;
    out.airDistanceBonus = rules.airDistanceBonus;
    out.waterDistanceBonus = rules.waterDistanceBonus;
    out.placementPhaseDuration = rules.placementPhaseDuration;
    out.ordersPhaseDuration = rules.ordersPhaseDuration;
    out.maxBrellumerCountPerRole = rules.maxBrellumerCountPerRole;
    // The table decides which stadiums are listed and in what order, while the durations and
    // class-order uses are taken from what forStadium returns for these rules.
    for (const ref::StadiumRules& table : ref::stadiumTable()) {
        const ref::StadiumRules s = rules.forStadium(table.stadium);
        out.stadiumRules.push_back(wire::StadiumRulesConstantsMessage{
            as<wire::Stadium>(s.stadium), s.matchTurnDuration, s.periodTurnDuration, s.classOrderUseByMatch});
    }
    for (const ref::ClassRules& c : ref::classTable()) {
        const ref::Attributes& a = c.attributes;
        out.classAttributes.push_back(wire::ClassAttributes{
            as<wire::BrellumerClass>(c.brellumerClass), as<wire::Role>(c.role),
            wire::BrellumerAttributes{a.earth, a.fire, a.air, a.water, a.maxHitPoints, a.hitPointRegenRate}});
    }
    return out;
}

} // namespace brellum::standin::server
