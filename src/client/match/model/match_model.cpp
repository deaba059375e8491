/*
 * Moves the match through its phases, fitting the field, the panels and the countdown to each
 * state. A phase start changes the state first, then prepares the field and ends in
 * refreshAndAnnounce, so STATE_CHANGED precedes that preparation and NEW_PHASE follows it.
 * Resolution and match end store their data before the change, so STATE_CHANGED listeners can read
 * it.
 */
#include "client/match/model/match_model.h"

#include "toolkit/logging/logger.h"

#include <algorithm>
#include <map>

namespace brellum::client::match {

namespace {
const auto STATE_LOGGER = toolkit::logging::LoggerFactory::getStringLogger(MatchModel::LOGGER_NAME);
}

void MatchModel::init(const MatchSetup& setup, BrellballPtr brellball) {
    _period = 0;
    _leftClub = setup.leftClub;
    _rightClub = setup.rightClub;
    _field.setup(setup.side, std::move(brellball), setup.brellumers, setup.placementZones);
    _stadium = setup.stadium;
    _skipIntro = setup.skipIntro;
    _spectator = !setup.side;
    // Set before the panels' set-up and the RESUMING announcement, so whoever reads the model
    // there finds it initialized.
    _initialized = true;
    if (_panels) _panels->setup(*this);
    if (_skipIntro) setState(MatchState::RESUMING);
    raise(INITIALIZED);
}

void MatchModel::setTurnInformations(std::uint32_t turn, std::uint32_t leftScore, std::uint32_t rightScore,
                                     std::uint32_t period) {
    _turn = turn;
    _leftScore = leftScore;
    _rightScore = rightScore;
    _period = period;
}

void MatchModel::introduction() {
    if (allowed(MatchState::INTRODUCTION)) setState(MatchState::INTRODUCTION);
}

// Each step adds 1 to the first coordinate and takes 2 from the second: the left side runs from
// (-21, 9) at k = 0 to (-12, -9) at k = 9, the right side from (12, 9) to (21, -9).
HexPoint MatchModel::benchCell(protocol::Side side, int k) {
    return side == protocol::Side::LEFT ? HexPoint{-21 + k, 9 - 2 * k} : HexPoint{12 + k, 9 - 2 * k};
}

void MatchModel::startPlacementPhase(int seconds) {
    if (!allowed(MatchState::PLACEMENT_PHASE)) return;
    setState(MatchState::PLACEMENT_PHASE);
    _field.setDisplayPlacementZones(true);
    _field.resetBrellumersOrder();
    // Counts each side separately from 0, so the sides may come mixed: left, right, left get (-21,
    // 9), (12, 9) and (-20, 7).
    std::map<protocol::Side, int> benched;
    for (const auto& b : _field.allBrellumers())
        b->position = benchCell(b->side(), benched[b->side()]++);
    refreshAndAnnounce(seconds);
}

void MatchModel::waitForOpponentPlacement() {
    if (!allowed(MatchState::PLACEMENT_PHASE_DONE)) return;
    _field.setBlinkingCell(std::nullopt);
    setState(MatchState::PLACEMENT_PHASE_DONE);
}

void MatchModel::startOrderPhase(int seconds, bool check) {
    if (check && !allowed(MatchState::ORDER_PHASE)) return;
    setState(MatchState::ORDER_PHASE);
    _field.setDisplayPlacementZones(false);
    _field.resetBrellumersOrder();
    refreshAndAnnounce(seconds);
}

void MatchModel::refreshAndAnnounce(int seconds) {
    _field.update();
    if (_panels) _panels->update(*this);
    raise(NEW_PHASE);
    // Comes last because start raises PROGRESS at once, and END as well for 0 seconds; NEW_PHASE
    // must precede both.
    if (_config.chronoEnabled) _chrono.start(std::max(0, seconds));
}

void MatchModel::waitForOpponentOrders() {
    if (allowed(MatchState::ORDER_PHASE_DONE)) setState(MatchState::ORDER_PHASE_DONE);
}

void MatchModel::switchToResolution(std::shared_ptr<const protocol::ResolutionScenarioMessage> scenario) {
    if (!scenario || !allowed(MatchState::RESOLUTION)) return;
    // Only after the checks, so a refused scenario leaves the countdown running.
    _chrono.reset();
    _resolution = std::move(scenario);
    showResolvedOrders(_field, *_resolution);
    setState(MatchState::RESOLUTION);
    if (_panels) _panels->addTurn(*_resolution, _field.brellumersOnField());
}

void MatchModel::endResolutionPhase() {
    if (allowed(MatchState::RESOLUTION_DONE)) setState(MatchState::RESOLUTION_DONE);
}

void MatchModel::matchEnd(std::optional<protocol::Side> winner, bool givenUp, int leftScore, int rightScore,
                          const protocol::RankingData* leftRanking,
                          const protocol::RankingData* rightRanking) {
    _givenUp = givenUp;
    _winner = winner;
    // Clamped before the cast, since -1 would wrap to 4,294,967,295.
    _leftScore = static_cast<std::uint32_t>(std::max(0, leftScore));
    _rightScore = static_cast<std::uint32_t>(std::max(0, rightScore));
    if (_leftClub && leftRanking) _leftClub->rankingInformation()->updateFromRankingData(*leftRanking);
    if (_rightClub && rightRanking) _rightClub->rankingInformation()->updateFromRankingData(*rightRanking);
    _chrono.reset();
    setState(MatchState::MATCH_END);
}

bool MatchModel::hasBrellumerAlive() const {
    // A spectator has no side, so the answer is false whatever stands on the field.
    const auto side = _field.side();
    if (!side) return false;
    for (const auto& b : _field.brellumersOnField())
        if (b->side() == *side && b->attributes()->health > 0) return true;
    return false;
}

void MatchModel::updateCombatLog() {
    if (_panels && _resolution) _panels->publishCombatLog();
}

void MatchModel::setState(MatchState next) {
    if (next == _state) return;
    STATE_LOGGER.info("{} -> {}", toString(_state), toString(next));
    // Assigned before the event, whose listeners read the new state from the model.
    _state = next;
    raise(STATE_CHANGED);
}

void MatchModel::raise(platform::EventType<MatchModelEvent> type) {
    MatchModelEvent event(type, *this);
    _dispatcher.dispatchEvent(event);
}

} // namespace brellum::client::match
