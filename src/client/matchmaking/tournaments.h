#pragma once
// Scheduled tournaments on the lobby server's clock: the clock's estimate and the countdown to an
// instant on it, the tournaments and their rounds and leaderboard lines, the model that sorts them
// into the running, future and past tournaments and says when they go stale, and their names.

#include "client/club/club_model.h"
#include "client/i18n/translator.h"
#include "platform/context.h"
#include "platform/loop.h"
#include "protocol/lobby/lobby.h"

#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace brellum::client::matchmaking {

/// The server's clock: the last time it sent, plus the local time gone by since.
class ServerTime {
public:
    explicit ServerTime(platform::Scheduler& clock)
        : _clock(clock) {}
    void update(double serverTime);
    /// Throws std::logic_error before the first update.
    double getTime() const;
    bool updated() const { return _updated; }

private:
    platform::Scheduler& _clock;
    bool _updated = false;
    double _serverTime = 0;
    std::int64_t _clientOffset = 0;
};

/// Counts down to an instant on the server clock, ticking every 200 ms; listeners hear it on the
/// countdown itself. Reaching zero changes nothing: the ticks read zero until stopped.
class CountdownModel : public platform::EventDispatcher {
public:
    static constexpr platform::EventType<platform::Event> COUNT_DOWN_TICK{
        "com.zizivazadadir.brellum.client.matchmaking.view.TournamentCountDown.COUNT_DOWN_TICK"};
    static constexpr std::int64_t PERIOD_MS = 200;

    CountdownModel(const ServerTime& serverTime, const i18n::ITranslator& translator,
                   platform::Scheduler& clock)
        : _serverTime(serverTime)
        , _translator(translator)
        , _clock(clock) {}
    /// Ticks once now, then every 200 ms.
    void startCountDown(double targetTime);
    void stopCountDown() { _ticker.stop(); }
    /// No tick reaches anyone afterwards.
    void destroy();
    bool ticking() const { return _ticker.running(); }
    std::string day() const;
    std::string time() const;
    double remainingTime() const;

private:
    void tick();
    const ServerTime& _serverTime;
    const i18n::ITranslator& _translator;
    platform::Scheduler& _clock;
    platform::Timer _ticker;
    double _targetTime = 0;
    bool _destroyed = false;
};

struct TournamentState {
    static constexpr int PAST = 1, RUNNING = 2, FUTURE = 3;
};

struct TournamentRoundData {
    double startTime = 0, endTime = 0;
};

struct TournamentParticipantData {
    int points = 0;
    bool eliminated = false;
    int rank = 0;
    std::string nickname;
    bool isSelfParticipant = false;
    std::optional<club::ClubData> clubData;
    int rewardValue = 0; // a TournamentReward; 0 for none

    bool hasReward() const { return rewardValue > 0; }
    /// Throws std::logic_error without a reward.
    int reward() const;
};

class TournamentData {
public:
    std::int64_t tournamentId = 0;
    int tournamentType = 0;
    double startTime = 0, endTime = 0;
    std::vector<TournamentRoundData> rounds; // by start time
    int price = 0;
    int stadium = 0;
    int firstThresholdReward = -1, secondThresholdReward = -1, thirdThresholdReward = -1,
        fourthThresholdReward = -1;
    int participantsCount = 0, participantsInTheRunCount = 0;
    std::vector<TournamentParticipantData> podium;
    bool closed = false;
    std::optional<TournamentParticipantData> ownRanking;
    std::optional<TournamentParticipantData> lastRewarded;
    int state = 0;

    bool hasRounds() const { return !rounds.empty(); }
    /// The first round that ends after `time`: the next one between rounds, none after the last.
    const TournamentRoundData* getRound(double time) const;
    /// Throws std::invalid_argument "No round with this index." for a round of another tournament.
    std::size_t getRoundIndex(const TournamentRoundData& round) const;
    /// Strictly inside a round.
    bool inRound(double time) const;
    std::string toString() const;
};

using TournamentPtr = std::shared_ptr<TournamentData>;
/// Tournaments by id, in the server's order.
using TournamentMap = std::vector<std::pair<std::int64_t, TournamentPtr>>;

struct TournamentConverters {
    /// Rounds sorted by start; a podium or last-rewarded line whose nickname is the own line's is
    /// flagged as the player's. Non-finite or reversed times are taken as they come.
    static TournamentPtr toTournamentData(const protocol::ScheduledTournamentData& record);
    static TournamentParticipantData
    toTournamentParticipantData(const protocol::TournamentLeaderboardEntry& entry, bool self);
};

struct TournamentsModelEvent;

class TournamentsModel {
public:
    static constexpr platform::EventType<TournamentsModelEvent> SELECTED_TOURNAMENT_CHANGED{
        "com.zizivazadadir.brellum.client.matchmaking.model.TournamentsModel.SELECTED_TOURNAMENT_CHANGED"};
    static constexpr platform::EventType<TournamentsModelEvent> REFRESH_TOURNAMENTS{
        "com.zizivazadadir.brellum.client.matchmaking.model.TournamentsModel.REFRESH_TOURNAMENTS"};
    static constexpr platform::EventType<TournamentsModelEvent> REFRESH_ROUNDS{
        "com.zizivazadadir.brellum.client.matchmaking.model.TournamentsModel.REFRESH_ROUNDS"};
    static constexpr platform::EventType<TournamentsModelEvent> RUNNING_TOURNAMENT_LIVE_REFRESH{
        "com.zizivazadadir.brellum.client.matchmaking.model.TournamentsModel.RUNNING_TOURNAMENT_LIVE_TIMER"};
    static constexpr double TOURNAMENT_REFRESH_DELAY = 5000;
    static constexpr double ONE_DAY = 86'400'000;

    TournamentsModel(const ServerTime& serverTime, platform::Scheduler& clock,
                     platform::ContextDispatcher& context)
        : _serverTime(serverTime)
        , _clock(clock)
        , _context(context) {}
    ~TournamentsModel() { dispose(); }

    const TournamentPtr& runningTournament() const { return _runningTournament; }
    const TournamentMap& futureTournaments() const { return _futureTournaments; }
    const TournamentMap& pastTournaments() const { return _pastTournaments; }
    const TournamentPtr& selectedTournament() const { return _selectedTournament; }
    int selectedTournamentState() const { return _selectedTournamentState; }
    const std::optional<std::int64_t>& userSelectedTournamentId() const { return _userSelectedTournamentId; }
    /// The server sends the past list after each outstanding list; one alone cannot be placed.
    bool outstandingListReceived() const { return _outstandingReceived; }

    /// Throws std::logic_error "Not handled TournamentState : N" for a value other than 1 to 3.
    void setSelectedTournamentState(int state);
    /// Throws std::invalid_argument for an id in no list, leaving nothing selected.
    void setSelectedTournamentId(std::int64_t id);
    void updateOutstandingTournaments(std::vector<TournamentPtr> tournaments);
    void updatePastTournaments(TournamentMap tournaments);
    TournamentPtr getTournamentById(std::int64_t id) const;
    bool hasTournamentById(std::int64_t id) const { return getTournamentById(id) != nullptr; }
    /// The pending refresh timers, for tests: their delays in milliseconds from when they were set.
    const std::vector<std::int64_t>& refreshDelays() const { return _refreshDelays; }
    bool liveTimerRunning() const { return _liveTimer.running(); }
    void dispose();

private:
    void stopTimers();
    void setRefreshTimer(double at, double extra, platform::EventType<TournamentsModelEvent> type);
    void selectRelevantTournament();
    void selectedTournamentChanged();
    void raise(platform::EventType<TournamentsModelEvent> type);

    const ServerTime& _serverTime;
    platform::Scheduler& _clock;
    platform::ContextDispatcher& _context;
    TournamentPtr _runningTournament;
    TournamentMap _futureTournaments, _pastTournaments;
    int _selectedTournamentState = 0;
    TournamentPtr _selectedTournament;
    std::optional<std::int64_t> _userSelectedTournamentId;
    std::vector<platform::Timer> _refreshTimers;
    std::vector<std::int64_t> _refreshDelays;
    platform::Timer _liveTimer;
    int _liveTicksLeft = 0;
    bool _outstandingReceived = false;
};

struct TournamentsModelEvent : platform::Event {
    TournamentsModelEvent(platform::EventType<TournamentsModelEvent> type, const TournamentsModel& model)
        : Event(type)
        , tournaments(&model) {}
    std::unique_ptr<Event> clone() const override { return std::make_unique<TournamentsModelEvent>(*this); }
    const TournamentsModel* const tournaments;
};

struct RunningTournamentMatchesEvent : platform::Event {
    static constexpr platform::EventType<RunningTournamentMatchesEvent> EVENT{
        "com.zizivazadadir.brellum.client.matchmaking.controller.RunningTournamentMatchesEvent.EVENT"};
    explicit RunningTournamentMatchesEvent(std::vector<protocol::RunningTournamentMatch> matches)
        : Event(EVENT)
        , matches(std::move(matches)) {}
    std::unique_ptr<Event> clone() const override {
        return std::make_unique<RunningTournamentMatchesEvent>(*this);
    }
    const std::vector<protocol::RunningTournamentMatch> matches;
};

struct TournamentLeaderboardEvent : platform::Event {
    TournamentLeaderboardEvent(platform::EventType<TournamentLeaderboardEvent> type,
                               std::shared_ptr<const std::vector<TournamentParticipantData>> entries,
                               TournamentPtr tournament)
        : Event(type)
        , entryList(std::move(entries))
        , tournament(std::move(tournament)) {}
    std::unique_ptr<Event> clone() const override {
        return std::make_unique<TournamentLeaderboardEvent>(*this);
    }
    const std::shared_ptr<const std::vector<TournamentParticipantData>> entryList;
    const TournamentPtr tournament;
};

/// The local calendar fields of an instant in milliseconds since 1970.
struct CalendarFields {
    int day = 0, month = 0, year = 0, hours = 0, minutes = 0;
    static CalendarFields local(double instantMs);
};

class TournamentNameBuilder {
public:
    explicit TournamentNameBuilder(const i18n::ITranslator& translator)
        : _translator(translator) {}
    std::string computeSimpleTournamentName(int tournamentType) const;
    /// The kind, the day and the hour it starts: a server may hold several tournaments of one kind
    /// on one day, and the lists and the chat must tell them apart. The end is on the time gauge.
    std::string computeTournamentName(int tournamentType, double startTime) const;
    std::string formatDate(double time) const;
    std::string formatTime(double start, double end = std::numeric_limits<double>::quiet_NaN()) const;

private:
    const i18n::ITranslator& _translator;
};

/// The number on two digits at least.
std::string twoDigits(int value);

} // namespace brellum::client::matchmaking
