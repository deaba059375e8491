#pragma once
// The player's side of every match request made from the lobby: the mode of the match creation
// screens, a random or tournament request waiting for the server, the challenge offer held, the
// stadium chosen for a friendly challenge, and the tournament to come back to. One for the run.

#include "platform/context.h"

#include <cstdint>
#include <optional>
#include <string>

namespace brellum::client::matchmaking {

struct MatchCreationType {
    static constexpr int RANDOM = 1, CHALLENGE = 2, TOURNAMENT = 3;
};

class MatchCreationModel;

struct MatchCreationEvent : platform::Event {
    MatchCreationEvent(platform::EventType<MatchCreationEvent> type, const MatchCreationModel& model)
        : Event(type)
        , matchCreation(model) {}
    std::unique_ptr<Event> clone() const override { return std::make_unique<MatchCreationEvent>(*this); }
    const MatchCreationModel& matchCreation;
};

class MatchCreationModel {
public:
    static constexpr platform::EventType<MatchCreationEvent> CREATION_MODE_CHANGED{
        "com.zizivazadadir.brellum.client.matchmaking.model.MatchCreationModel.CREATION_MODE_CHANGED"};
    static constexpr platform::EventType<MatchCreationEvent> SELECTED_STADIUM_UPDATED{
        "com.zizivazadadir.brellum.client.matchmaking.model.MatchCreationModel.SELECTED_STADIUM_UPDATED"};

    explicit MatchCreationModel(platform::ModuleDispatcher& modules)
        : _modules(modules) {}

    int creationType() const { return _creationType; }
    /// Raises CREATION_MODE_CHANGED every time, also for the same mode.
    void setCreationType(int type);
    bool matchRequestRunning() const { return _matchRequestRunning; }
    void setMatchRequestRunning(bool running) { _matchRequestRunning = running; }
    int challengeOfferId() const { return _challengeOfferId; }
    void setChallengeOfferId(int id) { _challengeOfferId = id; }
    bool hasChallengeOfferId() const { return _challengeOfferId != -1; }
    int selectedStadium() const { return _selectedStadium; }
    /// Raises SELECTED_STADIUM_UPDATED every time.
    void setSelectedStadium(int stadium);
    bool hasSelectedStadium() const { return _selectedStadium > 0; }
    const std::optional<std::string>& guestNickname() const { return _guestNickname; }
    void setGuestNickname(std::optional<std::string> nickname) { _guestNickname = std::move(nickname); }
    int tournamentType() const { return _tournamentType; }
    void setTournamentType(int type) { _tournamentType = type; }
    const std::optional<std::int64_t>& lastTournamentId() const { return _lastTournamentId; }
    void setLastTournamentId(std::optional<std::int64_t> id) { _lastTournamentId = id; }

    /// Drops the running request, the held offer and the chosen stadium, silently; the mode, the
    /// guest, the tournament type and the last tournament stay.
    void clear();
    /// Everything back to the fresh model, silently: the lobby connection has closed.
    void reset();

private:
    platform::ModuleDispatcher& _modules;
    int _creationType = MatchCreationType::RANDOM;
    bool _matchRequestRunning = false;
    int _challengeOfferId = -1;
    int _selectedStadium = -1;
    std::optional<std::string> _guestNickname;
    int _tournamentType = 0;
    std::optional<std::int64_t> _lastTournamentId;
};

} // namespace brellum::client::matchmaking
