/*
 * Keeps the tournament lists and the selected tournament, estimates server time between updates,
 * and turns instants into countdown, date and time texts. Server records pass through the
 * converters into shared tournament objects, which the model then sorts into running, future and
 * past. The outstanding list refills the first two groups and arms the refresh timers but
 * announces nothing; the past list that follows picks the selection and raises the change event.
 * Each time comparison goes through the server clock, which must have been updated once before the
 * model or a countdown is used.
 */
#include "client/matchmaking/tournaments.h"

#include "client/club/converters.h"
#include "protocol/schema.h"
#include "toolkit/logging/logger.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <stdexcept>

namespace brellum::client::matchmaking {

namespace {
const auto LOGGER = toolkit::logging::LoggerFactory::getLogger(
    "com.zizivazadadir.brellum.client.matchmaking.model.TournamentsModel");

/// A count of milliseconds that a timer can take: non-finite or negative times become 0.
std::int64_t wholeMs(double ms) {
    // The negated finite test also catches NaN, which would otherwise reach the integer cast.
    // Fractions round up, so 0.2 ms becomes 1 and a timer doesn't fire before its instant.
    if (!std::isfinite(ms) || ms <= 0) return 0;
    return static_cast<std::int64_t>(std::ceil(ms));
}
} // namespace

// Pads one-character numbers only: 7 gives "07", while 12 and 2024 stay as they are.
std::string twoDigits(int value) {
    std::string s = std::to_string(value);
    return s.size() == 1 ? "0" + s : s;
}

// Stores the server's time together with the local clock reading at that moment; the two are only
// meaningful as a pair.
void ServerTime::update(double serverTime) {
    _serverTime = serverTime;
    _clientOffset = _clock.now();
    _updated = true;
}

double ServerTime::getTime() const {
    if (!_updated) throw std::logic_error("Server time must be updated at least one time before to be used.");
    // Adds the local time elapsed since the last update. With server time 1000 stored at clock 50,
    // a call at clock 80 returns 1030.
    return _serverTime + static_cast<double>(_clock.now() - _clientOffset);
}

void CountdownModel::startCountDown(double targetTime) {
    _targetTime = targetTime;
    // Ticks at once so that listeners can show the new target without waiting a full period.
    tick();
    // A ticker that already runs is kept when the target changes, so a restart doesn't add a
    // second one.
    if (!_ticker.running()) _ticker = _clock.every(PERIOD_MS, [this] { tick(); });
}

void CountdownModel::destroy() {
    _destroyed = true;
    _ticker.stop();
}

void CountdownModel::tick() {
    // Once destroyed, the model stays silent for good, even if a tick is still called.
    if (_destroyed) return;
    platform::Event tick(COUNT_DOWN_TICK);
    dispatchEvent(tick);
}

double CountdownModel::remainingTime() const {
    const double now = _serverTime.getTime();
    // A target that is not a number counts as passed, so that no text ever reads nonsense.
    if (!(_targetTime >= now)) return 0;
    // Beyond a hundred thousand days every countdown reads the same, and stays a whole number.
    return std::min(_targetTime - now, 100'000 * 86'400'000.0 - 1);
}

std::string CountdownModel::day() const {
    const double days = std::floor(remainingTime() / 86'400'000.0);
    // The cap in remainingTime() keeps this cast in range. The count picks among three translation
    // keys, for zero, one and several days.
    const auto count = static_cast<std::uint64_t>(days);
    const char* key = count == 0   ? "tournament_countdown_day_zero"
                      : count == 1 ? "tournament_countdown_day"
                                   : "tournament_countdown_day_plural";
    return _translator.getText(key, count);
}

std::string CountdownModel::time() const {
    const auto seconds = static_cast<std::uint64_t>(std::floor(remainingTime() / 1000.0));
    // Whole days are dropped here because day() reports them. With 90,061,000 ms left, day()
    // counts 1 and the remaining 3661 seconds read "01:01:01".
    const std::uint64_t rest = seconds % 86'400;
    const auto hours = static_cast<int>(rest / 3600);
    const auto minutes = static_cast<int>((rest % 3600) / 60);
    const auto secs = static_cast<int>(rest % 60);
    return twoDigits(hours) + ":" + twoDigits(minutes) + ":" + twoDigits(secs);
}

// Callers must check hasReward() first, since a missing reward throws instead of reading as zero.
int TournamentParticipantData::reward() const {
    if (!hasReward())
        throw std::logic_error("Reward is not set and can't be read. Use hasReward() before to access it.");
    return rewardValue;
}

// Returns the first round that hasn't ended, which may not have started yet. With rounds 100-200
// and 300-400, time 200 or 250 gives the second, and 400 gives null. This relies on the rounds
// being sorted, as toTournamentData() leaves them; the pointer refers into the vector and lasts
// only while that is unchanged.
const TournamentRoundData* TournamentData::getRound(double time) const {
    for (const auto& round : rounds)
        if (time < round.endTime) return &round;
    return nullptr;
}

std::size_t TournamentData::getRoundIndex(const TournamentRoundData& round) const {
    // Compares addresses, not values, so the argument must be an element of this tournament's own
    // rounds, such as the one getRound() returns. A copy with equal times throws.
    for (std::size_t i = 0; i < rounds.size(); ++i)
        if (&rounds[i] == &round) return i;
    throw std::invalid_argument("No round with this index.");
}

// Both bounds are exclusive: at the exact start or end of a round the answer is false.
bool TournamentData::inRound(double time) const {
    return std::any_of(rounds.begin(), rounds.end(),
                       [time](const auto& r) { return r.startTime < time && time < r.endTime; });
}

std::string TournamentData::toString() const {
    // A stadium value without a schema name is printed as its number.
    auto stadiumName = protocol::nameOf(static_cast<protocol::Stadium>(stadium));
    const char* stateName = state == TournamentState::PAST      ? "PAST"
                            : state == TournamentState::RUNNING ? "RUNNING"
                            : state == TournamentState::FUTURE  ? "FUTURE"
                                                                : "0";
    return "TournamentData{_tournamentId:" + std::to_string(tournamentId) +
           ", _tournamentType:" + std::to_string(tournamentType) +
           ", _startTime:" + std::to_string(startTime) + ", _endTime:" + std::to_string(endTime) +
           ", _stadium:" + std::string(stadiumName.value_or(std::to_string(stadium))) +
           ", _state:" + stateName + ", _participantsCount:" + std::to_string(participantsCount) + "}";
}

TournamentParticipantData
TournamentConverters::toTournamentParticipantData(const protocol::TournamentLeaderboardEntry& entry,
                                                  bool self) {
    TournamentParticipantData out;
    out.points = entry.tournamentPoints;
    out.eliminated = entry.eliminated;
    out.rank = entry.currentRank;
    out.isSelfParticipant = self;
    // Nickname and club stay at their defaults when the entry has no player, and the club alone
    // does when the player has none.
    if (entry.player) {
        out.nickname = entry.player->nickname.value_or("");
        if (const auto& c = entry.player->club) {
            using club::Converters;
            out.clubData = club::ClubData{c->clubName.value_or(""),
                                          Converters::toColor3(c->clubFirstColor),
                                          Converters::toColor3(c->clubSecondColor),
                                          Converters::toColor3(c->clubPatternColor),
                                          static_cast<int>(c->sigilBackground),
                                          static_cast<int>(c->sigilCharge)};
        }
    }
    // Set only when the entry carries a reward, so that no reward stays distinct from a reward of
    // zero.
    if (entry.reward) out.rewardValue = static_cast<int>(*entry.reward);
    return out;
}

TournamentPtr TournamentConverters::toTournamentData(const protocol::ScheduledTournamentData& r) {
    auto t = std::make_shared<TournamentData>();
    t->tournamentId = r.tournamentId.value_or(0);
    t->tournamentType = r.tournamentType;
    t->startTime = r.startTime;
    t->endTime = r.endTime;
    t->stadium = static_cast<int>(r.stadium);
    t->closed = r.closed;
    t->price = r.price;
    for (const auto& slot : r.rounds)
        t->rounds.push_back({slot.startTime, slot.endTime});
    // Sorting by start time is what lets getRound() stop at the first round still open or to come.
    std::stable_sort(t->rounds.begin(), t->rounds.end(),
                     [](const auto& a, const auto& b) { return a.startTime < b.startTime; });
    int* thresholds[] = {&t->firstThresholdReward, &t->secondThresholdReward, &t->thirdThresholdReward,
                         &t->fourthThresholdReward};
    // Surplus rewards are ignored and missing ones leave their threshold at its default: two
    // rewards fill only the first and second.
    for (std::size_t i = 0; i < 4 && i < r.rewards.size(); ++i)
        *thresholds[i] = static_cast<int>(r.rewards[i]);
    t->participantsCount = r.participantCount.value_or(0);
    t->participantsInTheRunCount = r.participantInTheRunningCount.value_or(0);
    const std::optional<std::string> own =
        r.ownRanking && r.ownRanking->player ? r.ownRanking->player->nickname : std::nullopt;
    auto isOwn = [&](const protocol::TournamentLeaderboardEntry& e) {
        // The player is recognised by nickname. Testing that own holds a value matters, because
        // two absent nicknames would compare equal and mark a nameless entry as the player's.
        return own && e.player && e.player->nickname == own;
    };
    for (const auto& entry : r.podium)
        t->podium.push_back(toTournamentParticipantData(entry, isOwn(entry)));
    // The own ranking is flagged as the player's without a nickname check, so it holds even when
    // the nickname is absent.
    if (r.ownRanking) t->ownRanking = toTournamentParticipantData(*r.ownRanking, true);
    if (r.lastRewarded)
        t->lastRewarded = toTournamentParticipantData(*r.lastRewarded, isOwn(*r.lastRewarded));
    return t;
}

void TournamentsModel::raise(platform::EventType<TournamentsModelEvent> type) {
    TournamentsModelEvent event(type, *this);
    _context.dispatchEvent(event);
}

void TournamentsModel::stopTimers() {
    _refreshTimers.clear();
    _refreshDelays.clear();
    _liveTimer.stop();
}

void TournamentsModel::dispose() {
    stopTimers();
}

void TournamentsModel::setRefreshTimer(double at, double extra,
                                       platform::EventType<TournamentsModelEvent> type) {
    const double delta = at - _serverTime.getTime();
    // Written as negations so that NaN is refused too. Boundaries already reached, or ONE_DAY or
    // more ahead, get no timer.
    if (!(delta > 0) || !(delta < ONE_DAY)) return;
    // Timers never fire early, and one more millisecond puts the redraw strictly past the boundary,
    // where a round that starts there is already open.
    const std::int64_t delay = wholeMs(delta + extra) + (extra > 0 ? 0 : 1);
    _refreshDelays.push_back(delay);
    _refreshTimers.push_back(_clock.after(delay, [this, type] { raise(type); }));
}

void TournamentsModel::updateOutstandingTournaments(std::vector<TournamentPtr> tournaments) {
    // Timers of the previous list must go first, or they would raise refreshes for boundaries that
    // no longer apply.
    stopTimers();
    _outstandingReceived = true;
    _runningTournament.reset();
    _futureTournaments.clear();
    const double now = _serverTime.getTime();
    for (auto& t : tournaments) {
        // A tournament starting exactly now counts as running, and one ending exactly now enters
        // neither group.
        if (t->startTime > now) {
            t->state = TournamentState::FUTURE;
            _futureTournaments.emplace_back(t->tournamentId, t);
            setRefreshTimer(t->startTime, TOURNAMENT_REFRESH_DELAY, REFRESH_TOURNAMENTS);
        } else if (t->endTime > now) {
            // The first running tournament in the received order wins; later ones are logged and
            // get no state or timers.
            if (_runningTournament) {
                LOGGER.error("Can't handle multiple running tournaments, ignoring this one {}",
                             t->tournamentId);
                continue;
            }
            t->state = TournamentState::RUNNING;
            _runningTournament = t;
            setRefreshTimer(t->endTime, TOURNAMENT_REFRESH_DELAY, REFRESH_TOURNAMENTS);
            for (const auto& round : t->rounds) {
                // Both boundaries of a round change what inRound() answers, so each gets its own
                // redraw.
                setRefreshTimer(round.startTime, 0, REFRESH_ROUNDS);
                setRefreshTimer(round.endTime, 0, REFRESH_ROUNDS);
            }
        }
    }
}

void TournamentsModel::updatePastTournaments(TournamentMap tournaments) {
    _pastTournaments = std::move(tournaments);
    for (auto& [id, t] : _pastTournaments)
        t->state = TournamentState::PAST;
    // Selection comes after the states are set, because it copies the chosen tournament's state.
    selectRelevantTournament();
    selectedTournamentChanged();
}

void TournamentsModel::selectRelevantTournament() {
    _selectedTournamentState = TournamentState::RUNNING;
    TournamentPtr chosen;
    // The remembered id wins if it is still listed, then the running tournament, then the first
    // future one, then the first past one.
    if (_userSelectedTournamentId) chosen = getTournamentById(*_userSelectedTournamentId);
    if (!chosen) chosen = _runningTournament;
    if (!chosen && !_futureTournaments.empty()) chosen = _futureTournaments.front().second;
    if (!chosen && !_pastTournaments.empty()) chosen = _pastTournaments.front().second;
    _selectedTournament = chosen;
    if (chosen) {
        _selectedTournamentState = chosen->state;
        // An automatic choice is remembered as well, so later lists keep it. If id 7 has vanished
        // and 9 is running, 9 becomes the remembered id.
        _userSelectedTournamentId = chosen->tournamentId;
    }
}

void TournamentsModel::setSelectedTournamentState(int state) {
    if (state == TournamentState::RUNNING)
        _selectedTournament = _runningTournament;
    else if (state == TournamentState::FUTURE)
        _selectedTournament = _futureTournaments.empty() ? nullptr : _futureTournaments.front().second;
    else if (state == TournamentState::PAST)
        _selectedTournament = _pastTournaments.empty() ? nullptr : _pastTournaments.front().second;
    else
        throw std::logic_error("Not handled TournamentState : " + std::to_string(state));
    // The state is stored even when its group is empty: the selection is then null and the
    // remembered id stays for the next list.
    _selectedTournamentState = state;
    if (_selectedTournament) _userSelectedTournamentId = _selectedTournament->tournamentId;
    selectedTournamentChanged();
}

void TournamentsModel::setSelectedTournamentId(std::int64_t id) {
    auto found = getTournamentById(id);
    if (!found) {
        // An unknown id clears the selection before throwing; the state and remembered id are kept
        // and no event is raised.
        _selectedTournament.reset();
        throw std::invalid_argument("No tournament with this tournament Id (" + std::to_string(id) + ").");
    }
    _selectedTournament = found;
    _userSelectedTournamentId = id;
    _selectedTournamentState = found->state;
    selectedTournamentChanged();
}

TournamentPtr TournamentsModel::getTournamentById(std::int64_t id) const {
    if (_runningTournament && _runningTournament->tournamentId == id) return _runningTournament;
    for (const auto* map : {&_futureTournaments, &_pastTournaments})
        for (const auto& [key, t] : *map)
            if (key == id) return t;
    return nullptr;
}

void TournamentsModel::selectedTournamentChanged() {
    // Stopped before anything else, so a selection other than the running tournament gets no live
    // refreshes.
    _liveTimer.stop();
    raise(SELECTED_TOURNAMENT_CHANGED);
    if (!_selectedTournament || _selectedTournament != _runningTournament) return;
    // The extra second puts the last refresh after the end: with 10.5 s left the sum is 11.5,
    // giving 11 ticks.
    const double left = (_runningTournament->endTime - _serverTime.getTime()) / 1000.0 + 1;
    if (!(left >= 1)) return;
    // Far future ends are bounded: the next outstanding list stops the timer anyway.
    _liveTicksLeft = static_cast<int>(std::min(std::floor(left), ONE_DAY / 1000));
    _liveTimer = _clock.every(1000, [this] {
        // The timer stops on the last tick, yet that tick still raises its refresh.
        if (--_liveTicksLeft <= 0) _liveTimer.stop();
        raise(RUNNING_TOURNAMENT_LIVE_REFRESH);
    });
}

CalendarFields CalendarFields::local(double instantMs) {
    const double seconds = std::isfinite(instantMs) ? std::floor(instantMs / 1000.0) : 0;
    // Instants beyond what the calendar can hold read as the epoch rather than as garbage.
    const auto t = static_cast<std::time_t>(std::abs(seconds) < 1e14 ? seconds : 0);
    std::tm tm{};
    localtime_r(&t, &tm);
    // The C calendar counts months from 0 and years from 1900, so both are shifted to the numbers
    // people read.
    return {tm.tm_mday, tm.tm_mon + 1, tm.tm_year + 1900, tm.tm_hour, tm.tm_min};
}

std::string TournamentNameBuilder::computeSimpleTournamentName(int tournamentType) const {
    return _translator.getEnumTranslation("tournament_tournament_type_enum", tournamentType);
}

std::string TournamentNameBuilder::computeTournamentName(int tournamentType, double startTime) const {
    return computeSimpleTournamentName(tournamentType) + " - " + formatDate(startTime) + " - " +
           formatTime(startTime);
}

std::string TournamentNameBuilder::formatDate(double time) const {
    const auto c = CalendarFields::local(time);
    return _translator.getText("date_format", twoDigits(c.day), twoDigits(c.month), c.year);
}

std::string TournamentNameBuilder::formatTime(double start, double end) const {
    const auto s = CalendarFields::local(start);
    std::string out = _translator.getText("time_format", twoDigits(s.hours), twoDigits(s.minutes));
    // A NaN end means a single time; otherwise the two times are joined, as in 18:05 and 19:00
    // around an arrow.
    if (!std::isnan(end)) {
        const auto e = CalendarFields::local(end);
        out += " -> " + _translator.getText("time_format", twoDigits(e.hours), twoDigits(e.minutes));
    }
    return out;
}

} // namespace brellum::client::matchmaking
