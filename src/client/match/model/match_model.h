#pragma once
// The running match as the client knows it: state, turn, period, scores, both clubs, the stadium,
// the turn being resolved and, at the end, the result. One per match screen, made in NONE.
//
// Every state move but RESUMING (at init) and MATCH_END asks the validator first; a refused move
// changes nothing. Events go to the match context: STATE_CHANGED on each real change, NEW_PHASE
// after a phase start has refreshed the field and the panels, INITIALIZED once at the end of init.
// Views and mediators that register later read the model itself, never a missed event.

#include "client/club/club_model.h"
#include "client/config/brellum_config.h"
#include "client/match/model/chrono_model.h"
#include "client/match/model/match_states.h"
#include "client/match/strategic/model/field_model.h"
#include "client/match/strategic/model/situation.h"
#include "platform/context.h"
#include "protocol/match/match.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace brellum::client::match {

struct PlayScriptEvent;

class MatchModel;

struct MatchModelEvent : platform::Event {
    MatchModelEvent(platform::EventType<MatchModelEvent> type, MatchModel& match)
        : Event(type)
        , match(match) {}
    std::unique_ptr<Event> clone() const override { return std::make_unique<MatchModelEvent>(*this); }
    MatchModel& match;
};

/// The panels' models that follow the match (the team panel, the combat log). The panels attach
/// theirs with `MatchModel::setPanels`; a match without panels runs all the same.
class IMatchPanelModels {
public:
    virtual ~IMatchPanelModels() = default;
    /// Once, at the end of the field's set-up and before INITIALIZED.
    virtual void setup(const MatchModel& match) = 0;
    /// At each phase start, after the field is refreshed and before NEW_PHASE.
    virtual void update(const MatchModel& match) = 0;
    /// A resolved turn, after RESOLUTION is announced, with the characters then on the field.
    virtual void addTurn(const protocol::ResolutionScenarioMessage& scenario,
                         const std::vector<BrellumerPtr>& onField) = 0;
    /// Publishes the combat log's content; only once a turn is stored.
    virtual void publishCombatLog() = 0;
    /// A click on a field character: its side and tab in the team panel.
    virtual void select(const BrellumerPtr& brellumer) = 0;
};

class MatchModel : public IStrategicMatch {
public:
    static constexpr platform::EventType<MatchModelEvent> INITIALIZED{
        "com.zizivazadadir.brellum.client.match.model.MatchModel.INITIALIZED"};
    static constexpr platform::EventType<MatchModelEvent> STATE_CHANGED{
        "com.zizivazadadir.brellum.client.match.event.MatchModel.STATE_CHANGED"};
    static constexpr platform::EventType<MatchModelEvent> NEW_PHASE{
        "com.zizivazadadir.brellum.client.match.event.MatchModel.NEW_PHASE"};
    static constexpr platform::EventType<PlayScriptEvent> PLAY_SCRIPT{
        "com.zizivazadadir.brellum.client.match.model.MatchModel.PLAY_SCRIPT"};
    static constexpr const char* LOGGER_NAME = "MATCH_STATE";

    MatchModel(const IMatchStateSequentialityValidator& validator, FieldModel& field, GridModel& grid,
               ChronoModel& chrono, const config::IBrellumConfig& config,
               platform::ContextDispatcher& dispatcher)
        : _validator(validator)
        , _field(field)
        , _grid(grid)
        , _chrono(chrono)
        , _config(config)
        , _dispatcher(dispatcher) {}

    /// Once per match: clubs, field, zones, stadium. A set-up without a side is watched. With
    /// `skipIntro` the match enters RESUMING (announced before INITIALIZED).
    void init(const MatchSetup& setup, BrellballPtr brellball);
    void setPanels(std::shared_ptr<IMatchPanelModels> panels) { _panels = std::move(panels); }

    void setTurnInformations(std::uint32_t turn, std::uint32_t leftScore, std::uint32_t rightScore,
                             std::uint32_t period);
    void introduction();
    /// Benches every character along its side's end of the field, shows the zones, clears the
    /// orders, refreshes, announces, then counts down (negative taken as 0) when enabled.
    void startPlacementPhase(int seconds);
    void waitForOpponentPlacement();
    /// `check` off (the tutorial) skips the validator.
    void startOrderPhase(int seconds, bool check = true);
    void waitForOpponentOrders();
    /// Stops the countdown, keeps the scenario, shows both sides' orders, then enters RESOLUTION
    /// and hands the turn to the combat log.
    void switchToResolution(std::shared_ptr<const protocol::ResolutionScenarioMessage> scenario);
    void endResolutionPhase();
    /// From any state, without the validator. A missing ranking leaves its club's record as it was.
    /// A second call updates the result silently.
    void matchEnd(std::optional<protocol::Side> winner, bool givenUp, int leftScore, int rightScore,
                  const protocol::RankingData* leftRanking, const protocol::RankingData* rightRanking);
    /// A character of the player's side on the field with health left.
    bool hasBrellumerAlive() const;
    void updateCombatLog();

    MatchState state() const override { return _state; }
    bool directionArrowsDndEnabled() const override { return _directionArrowsDndEnabled; }
    void setDirectionArrowsDndEnabled(bool value) { _directionArrowsDndEnabled = value; }
    void selectInTeamPanel(const BrellumerPtr& brellumer) override {
        if (_panels) _panels->select(brellumer);
    }

    std::uint32_t turn() const { return _turn; }
    std::uint32_t period() const { return _period; }
    std::uint32_t leftScore() const { return _leftScore; }
    std::uint32_t rightScore() const { return _rightScore; }
    const std::shared_ptr<club::ClubInformation>& leftClubInformation() const { return _leftClub; }
    const std::shared_ptr<club::ClubInformation>& rightClubInformation() const { return _rightClub; }
    protocol::Stadium stadiumId() const { return _stadium; }
    bool skipIntro() const { return _skipIntro; }
    bool spectator() const { return _spectator; }
    bool initialized() const { return _initialized; }
    const std::shared_ptr<const protocol::ResolutionScenarioMessage>& resolutionMessage() const {
        return _resolution;
    }
    /// None for a draw.
    std::optional<protocol::Side> winnerSide() const { return _winner; }
    bool isGivenUp() const { return _givenUp; }
    std::optional<std::int64_t> tournamentId;

    FieldModel& field() const { return _field; }
    GridModel& grid() const { return _grid; }
    ChronoModel& chrono() const { return _chrono; }

    /// The bench cell of a side's k-th character (k from 0): ten along each end of the field.
    static HexPoint benchCell(protocol::Side side, int k);

private:
    bool allowed(MatchState next) const { return _validator.validate(_state, next); }
    void setState(MatchState next);
    void raise(platform::EventType<MatchModelEvent> type);
    void refreshAndAnnounce(int seconds);

    const IMatchStateSequentialityValidator& _validator;
    FieldModel& _field;
    GridModel& _grid;
    ChronoModel& _chrono;
    const config::IBrellumConfig& _config;
    platform::ContextDispatcher& _dispatcher;
    std::shared_ptr<IMatchPanelModels> _panels;

    MatchState _state = MatchState::NONE;
    std::uint32_t _turn = 0, _period = 0, _leftScore = 0, _rightScore = 0;
    std::shared_ptr<club::ClubInformation> _leftClub, _rightClub;
    protocol::Stadium _stadium{};
    bool _skipIntro = false, _spectator = false, _initialized = false;
    bool _directionArrowsDndEnabled = true;
    std::shared_ptr<const protocol::ResolutionScenarioMessage> _resolution;
    std::optional<protocol::Side> _winner;
    bool _givenUp = false;
};

} // namespace brellum::client::match
