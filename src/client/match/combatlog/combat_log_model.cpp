/*
 * Turns the server's resolution of a turn into log entries, keeps them per turn and hands them out
 * filtered. addDataForTurn lets a TurnBuilder make one entry per movement track and per shown
 * interaction; an entry that cannot be built is thrown out as BadEntry, logged and skipped, so the
 * rest of the turn survives. The query methods read the stored data of currentTurn through the
 * kind and character filters. UpdateCombatLogCommand sets filters and turn first, then sends the
 * result of those queries as one event.
 */
#include "client/match/combatlog/combat_log_model.h"

#include "toolkit/logging/logger.h"

#include <algorithm>

namespace brellum::client::match {

namespace {

const toolkit::logging::Logger LOGGER("brellum.client.match.combatlog.CombatLogModel");

using protocol::InteractionType;

int countOf(const std::vector<Element>& elements, Element e) {
    return static_cast<int>(std::count(elements.begin(), elements.end(), e));
}

/// The element whose colour a subject's gauge takes, from the entry's kind and the order.
int mainElementOf(InteractionType type, const OrderModel& order) {
    const auto elements = order.elements();
    auto as = [](Element e) { return static_cast<int>(e); };
    switch (type) {
    case InteractionType::FIGHT:
        // Earth outranks fire whatever their counts, and an order with neither still shows as
        // earth.
        if (countOf(elements, Element::EARTH)) return as(Element::EARTH);
        if (countOf(elements, Element::FIRE)) return as(Element::FIRE);
        return as(Element::EARTH);
    case InteractionType::INTERCEPTION:
        return as(Element::FIRE);
    case InteractionType::PASS:
    case InteractionType::RECEPTION:
        return as(Element::AIR);
    case InteractionType::FALL:
    case InteractionType::MOVEMENT_RESULT:
        return as(Element::WATER);
    case InteractionType::PICKUP:
        // Fire needs a strict majority: two fire and one air give fire, one of each gives air.
        return as(countOf(elements, Element::FIRE) > countOf(elements, Element::AIR) ? Element::FIRE
                                                                                     : Element::AIR);
    // Touchdowns, among others, end here and carry 0 as their element.
    default:
        return 0;
    }
}

/// The modifiers and the damage come unsigned and are read as two's complement.
std::int32_t signedOf(std::optional<std::uint32_t> value) {
    // An absent value counts as 0, and 0xFFFFFFFE becomes -2.
    return static_cast<std::int32_t>(value.value_or(0));
}

/// Thrown while one entry is built: the entry is logged and left out.
struct BadEntry {
    std::string why;
};

// Builds single entries from one scenario. It holds only references to the field and the scenario,
// so it must not outlive either; addDataForTurn keeps it as a local.
class TurnBuilder {
public:
    TurnBuilder(const FieldModel& field, const protocol::ResolutionScenarioMessage& scenario)
        : _field(field)
        , _scenario(scenario) {}

    // Never returns null, so callers dereference the result directly. An absent id is reported as
    // 0 in the message.
    BrellumerPtr brellumer(std::optional<BrellumerId> id) const {
        auto b = _field.getBrellumer(id);
        if (!b) throw BadEntry{"unknown character " + std::to_string(id.value_or(0))};
        return b;
    }

    BrellumerSubjectData subject(const BrellumerInMatchModel& b, InteractionType type, double roll) const {
        return BrellumerSubjectData(b, type, roll);
    }

    // Fills what every participant has in common. The ball flags are left to the caller, since
    // they depend on the kind of interaction.
    BrellumerSubjectData participant(const protocol::ParticipantDetails& p, InteractionType type,
                                     double roll) const {
        BrellumerSubjectData s(*brellumer(p.brellumerId), type, roll);
        s.status = p.status ? static_cast<int>(*p.status) : 0;
        s.damages = signedOf(p.damageTaken);
        s.fightBonus = signedOf(p.fightBonusMalus);
        s.maneuverBonus = signedOf(p.maneuverBonusMalus);
        return s;
    }

    // The first track with this id decides: if it has no scored test the search ends with a
    // BadEntry. Callers can therefore read test.score without checking it.
    const protocol::MovementTest& movementTestOf(std::optional<BrellumerId> id) const {
        for (auto& track : _scenario.brellumerTracks)
            if (track.brellumerId == id) {
                if (!track.movementTest || !track.movementTest->score)
                    throw BadEntry{"track without movement test"};
                return *track.movementTest;
            }
        throw BadEntry{"no track for character " + std::to_string(id.value_or(0))};
    }

    InteractionData movement(const protocol::BrellumerTrack& track) const {
        auto b = brellumer(track.brellumerId);
        const auto& test = movementTestOf(track.brellumerId);
        auto first = subject(*b, InteractionType::MOVEMENT_RESULT, test.score->inherentScore);
        first.status = static_cast<int>(protocol::BrellumerStatus::OK);
        first.maneuverBonus = test.maneuverBonusMalus.value_or(0);
        // The movement's own outcome and success are used, with tick 0 in place of a start tick.
        // As movements are also inserted before the interactions, they stay ahead of an
        // interaction that starts at tick 0.
        return {std::move(first),
                std::make_shared<DifficultySubjectData>(test.difficulty),
                InteractionType::MOVEMENT_RESULT,
                test.outcome,
                0,
                test.success};
    }

    /// None for the kinds the log does not show.
    std::optional<InteractionData> interaction(const protocol::InteractionDetails& d) const {
        const auto type = d.type;
        auto difficulty = [](double value) { return std::make_shared<DifficultySubjectData>(value); };
        auto firstParticipant = [&]() -> const protocol::ParticipantDetails& {
            if (d.participants.empty()) throw BadEntry{"interaction without participant"};
            return d.participants.front();
        };
        // The declared reference return type matters: the result points into the scenario, where a
        // deduced type would return a copy.
        auto maneuver = [&]() -> const protocol::ManeuverTest& {
            if (!d.maneuverTest || !d.maneuverTest->score)
                throw BadEntry{"interaction without maneuver test"};
            return *d.maneuverTest;
        };
        switch (type) {
        case InteractionType::FALL: {
            if (!d.fallDetails) throw BadEntry{"fall without details"};
            const auto& p = firstParticipant();
            // The roll and the difficulty of a fall come from the character's movement track, not
            // from the interaction, so a fall without a matching track is skipped.
            const auto& test = movementTestOf(p.brellumerId);
            auto first = participant(p, type, test.score->inherentScore);
            first.loseBall = d.fallDetails->ballDispersion.has_value();
            return InteractionData{std::move(first),
                                   difficulty(test.difficulty),
                                   type,
                                   protocol::InteractionOutcomeType::AUTOMATIC,
                                   d.startTick,
                                   false};
        }
        case InteractionType::FIGHT: {
            // Both score[0] and score[1] are read below, hence the demand for at least two scores.
            if (!d.fightTest || d.fightTest->score.size() < 2 || !d.fightDetails)
                throw BadEntry{"fight without its test, scores or details"};
            const auto& test = *d.fightTest;
            const auto winnerRole = test.winner;
            // Without this check another role would pass as a win of the second fighter, because
            // the choice of loserRole and firstWon only tests for FIRST_FIGHTER.
            if (winnerRole != protocol::InteractionRole::FIRST_FIGHTER &&
                winnerRole != protocol::InteractionRole::SECOND_FIGHTER)
                throw BadEntry{"fight without a fighter as winner"};
            const auto loserRole = winnerRole == protocol::InteractionRole::FIRST_FIGHTER
                                       ? protocol::InteractionRole::SECOND_FIGHTER
                                       : protocol::InteractionRole::FIRST_FIGHTER;
            auto find = [&](protocol::InteractionRole role) -> const protocol::ParticipantDetails& {
                for (auto& p : d.participants)
                    if (p.role == role) return p;
                throw BadEntry{"fight without both fighters"};
            };
            // Scores are ordered by role, while the entry puts the winner first. With final scores
            // 8 and 11 and SECOND_FIGHTER as winner, firstWon is false, so the first subject gets
            // 11 and the second gets 8.
            const bool firstWon = winnerRole == protocol::InteractionRole::FIRST_FIGHTER;
            const auto& winnerScore = test.score[firstWon ? 0 : 1];
            const auto& loserScore = test.score[firstWon ? 1 : 0];
            auto winner = participant(find(winnerRole), type, winnerScore.finalScore);
            auto loser = participant(find(loserRole), type, loserScore.finalScore);
            loser.loseBall = d.fightDetails->ballDispersion.has_value();
            // Success is always true here because the first subject is the winner. The second
            // subject is a character instead of a difficulty, which lets passes() match a fight by
            // either fighter.
            InteractionData entry{std::move(winner),
                                  std::make_shared<BrellumerSubjectData>(std::move(loser)),
                                  type,
                                  test.outcome,
                                  d.startTick,
                                  true};
            entry.fightType = static_cast<int>(test.type);
            return entry;
        }
        case InteractionType::INTERCEPTION:
        case InteractionType::RECEPTION:
        case InteractionType::PICKUP: {
            const auto& test = maneuver();
            auto first = participant(firstParticipant(), type, test.score->finalScore);
            // The ball changes hands only when the test succeeds; a failed attempt is still
            // logged.
            first.gainBall = test.success;
            return InteractionData{
                std::move(first), difficulty(test.difficulty), type, test.outcome, d.startTick, test.success};
        }
        case InteractionType::PASS: {
            const auto& test = maneuver();
            if (!d.passDetails) throw BadEntry{"pass without details"};
            auto first = participant(firstParticipant(), type, test.score->finalScore);
            // The passer gives up the ball whether or not the pass succeeds.
            first.loseBall = true;
            InteractionData entry{
                std::move(first), difficulty(test.difficulty), type, test.outcome, d.startTick, test.success};
            // An unknown target throws here, which drops the whole pass and not just the
            // receiver's name.
            entry.receiverName = brellumer(d.passDetails->targetId)->name();
            return entry;
        }
        case InteractionType::TOUCHDOWN: {
            // No test is rolled for a touchdown, so roll and difficulty are both 0 and the entry
            // counts as a success.
            auto first = participant(firstParticipant(), type, 0);
            first.loseBall = true;
            return InteractionData{
                std::move(first), difficulty(0), type, protocol::InteractionOutcomeType::AUTOMATIC,
                d.startTick,      true};
        }
        // Returning nothing leaves the interaction out without a warning, unlike a BadEntry.
        default:
            return std::nullopt;
        }
    }

private:
    const FieldModel& _field;
    const protocol::ResolutionScenarioMessage& _scenario;
};

// The list must already be sorted by tick, which holds as long as entries are added only through
// here. Inserting tick 3 into 0, 0, 5 puts it before the 5.
void insertByTick(std::vector<InteractionData>& list, InteractionData entry) {
    // After every entry of the same tick: equal ticks keep the order in which they came.
    auto at = std::upper_bound(list.begin(), list.end(), entry, InteractionByTickComparator{});
    list.insert(at, std::move(entry));
}

} // namespace

// Gives 0 for a character without a class, in which case no skin is computed.
std::uint32_t classSkinOf(const club::IBrellumerModel& b) {
    if (b.brellumerClass() <= 0) return 0;
    return static_cast<std::uint32_t>(club::computeSkinId(b.brellumerClass(), b.gender(), 0));
}

// Takes the character's values at the time of the call. The main element is worked out from the
// order as it stands now, so a later order does not recolour entries already logged.
BrellumerSubjectData::BrellumerSubjectData(const BrellumerInMatchModel& b, protocol::InteractionType type,
                                           double roll)
    : SubjectData(roll)
    , brellumerId(b.id())
    , skinId(static_cast<std::uint32_t>(b.skinId()))
    , classSkinId(classSkinOf(b))
    , side(b.side())
    , interactionType(type)
    , gender(b.gender())
    , mainElement(mainElementOf(type, b.order()))
    , name(b.name()) {}

// Replaces whatever was stored for this turn. Everything is gathered in locals and moved into the
// maps at the end, so an exception that escapes the building leaves the model as it was.
void CombatLogModel::addDataForTurn(int turn, const protocol::ResolutionScenarioMessage& scenario,
                                    const std::vector<BrellumerPtr>& brellumersOnField) {
    TurnBuilder build(_field, scenario);

    std::vector<ClassOrderData> orders;
    for (auto& info : scenario.classOrder) {
        // The lookup is made directly, not through the builder, because an unknown caster is to be
        // skipped without a throw. Stored casters are therefore never null, which classOrders()
        // relies on.
        auto caster = _field.getBrellumer(info.brellumerId);
        if (!caster) {
            LOGGER.warn("Turn {}: class order of an unknown character {} skipped", turn,
                        info.brellumerId.value_or(0));
            continue;
        }
        ClassOrderData data{caster, {}};
        // An unknown target costs only itself; the order is kept even if no target remains.
        for (auto& target : info.target) {
            if (auto b = _field.getBrellumer(target.brellumerId))
                data.targets.push_back(b);
            else
                LOGGER.warn("Turn {}: unknown class-order target {} skipped", turn,
                            target.brellumerId.value_or(0));
        }
        orders.push_back(std::move(data));
    }

    std::vector<InteractionData> entries;
    for (auto& track : scenario.brellumerTracks) {
        // The try sits inside the loop so that one bad track loses one entry and not the turn.
        try {
            insertByTick(entries, build.movement(track));
        } catch (const BadEntry& bad) {
            LOGGER.warn("Turn {}: movement entry of {} skipped: {}", turn, track.brellumerId.value_or(0),
                        bad.why);
        }
    }
    for (auto& interaction : scenario.interaction) {
        if (!interaction.interactionDetails) {
            LOGGER.warn("Turn {}: interaction {} without details skipped", turn, interaction.interactionId);
            continue;
        }
        try {
            // An empty result is a kind the log leaves out, so nothing is inserted and nothing
            // logged.
            if (auto entry = build.interaction(*interaction.interactionDetails))
                insertByTick(entries, std::move(*entry));
        } catch (const BadEntry& bad) {
            LOGGER.warn("Turn {}: interaction {} skipped: {}", turn, interaction.interactionId, bad.why);
        }
    }

    std::vector<CombatLogBrellumerModel> present;
    for (auto& b : brellumersOnField)
        if (b)
            present.push_back({b->id(), static_cast<std::uint32_t>(b->skinId()), classSkinOf(*b), b->side()});

    _classOrders[turn] = std::move(orders);
    _entries[turn] = std::move(entries);
    _brellumers[turn] = std::move(present);
    // The log jumps to the new turn with both filters cleared, so the next queries return the turn
    // in full.
    currentTurn = turn;
    _lastTurn = turn;
    _kinds.clear();
    _ids.clear();
}

// The id is wrapped to compare with the optional ids of the filter; an empty one among them never
// matches.
bool CombatLogModel::idSelected(BrellumerId id) const {
    return std::find(_ids.begin(), _ids.end(), std::optional<BrellumerId>(id)) != _ids.end();
}

// Both filters must let the entry through, and an empty filter lets everything through. With FIGHT
// and character 7 selected, a fight that 7 lost passes through the second subject, while a pass by
// 7 is stopped by its kind.
bool CombatLogModel::passes(const InteractionData& entry) const {
    const bool kind =
        _kinds.empty() || std::find(_kinds.begin(), _kinds.end(), entry.interactionType) != _kinds.end();
    if (!kind) return false;
    if (_ids.empty() || idSelected(entry.firstSubject.brellumerId)) return true;
    // Null when the second subject is not a character; the entry then depends on its first subject
    // alone.
    auto second = entry.secondBrellumer();
    return second && idSelected(second->brellumerId);
}

// Only the caster is held against the character filter: an order aimed at a selected character
// stays hidden unless its caster is selected too. The kind filter plays no part.
std::vector<ClassOrderData> CombatLogModel::classOrders() const {
    std::vector<ClassOrderData> out;
    auto it = _classOrders.find(currentTurn);
    if (it == _classOrders.end()) return out;
    for (auto& order : it->second)
        if (_ids.empty() || idSelected(order.caster->id())) out.push_back(order);
    return out;
}

// Nothing is sorted here. Entries were stored in tick order and filtering copies them in that
// order. A turn without data gives an empty list.
std::vector<InteractionData> CombatLogModel::sortedInteractions() const {
    std::vector<InteractionData> out;
    auto it = _entries.find(currentTurn);
    if (it == _entries.end()) return out;
    for (auto& entry : it->second)
        if (passes(entry)) out.push_back(entry);
    return out;
}

// Ignores both filters, so the whole list of the turn's characters stays available while a filter
// is on.
std::vector<CombatLogBrellumerModel> CombatLogModel::brellumers() const {
    auto it = _brellumers.find(currentTurn);
    return it == _brellumers.end() ? std::vector<CombatLogBrellumerModel>{} : it->second;
}

void UpdateCombatLogCommand::execute() {
    model.setFilteredBrellumers(event.selectedBrellumers);
    model.setFilteredType(event.selectedInteractionTypes);
    // A turn without data is ignored and the current one stays; the event then carries the turn
    // really shown, not the one asked for.
    if (model.hasTurn(event.selectedTurn)) model.currentTurn = event.selectedTurn;
    // Must follow the three settings above, since each query reads the filters and currentTurn
    // from the model.
    CombatLogContentEvent content(model.classOrders(), model.sortedInteractions(), model.brellumers(),
                                  model.currentTurn, model.lastTurn());
    context.dispatchEvent(content);
}

} // namespace brellum::client::match
