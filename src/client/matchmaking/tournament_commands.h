#pragma once
// The traffic of scheduled tournaments with the lobby: the lists, a leaderboard, the running
// matches, registering and asking for a tournament match, buying tickets, and the server's notices
// (round skipped, offer withdrawn, tournament closed). The part lives with the home screen module;
// the offer-withdrawn command and the closed tournament's chat line live for the whole run.

#include "client/chat/chat_lines.h"
#include "client/chat/chat_model.h"
#include "client/matchmaking/matchmaking_commands.h"
#include "client/matchmaking/tournaments.h"

namespace brellum::client::matchmaking {

/// The home module's sub-view on show, for the commands that act only on the tournament screens.
struct ShownSubView {
    std::uint32_t type = 0;
};

struct IndexEvent;
struct Index64Event;

struct TournamentEvents {
    static constexpr platform::EventType<platform::Event> REQUEST_TOURNAMENT_MATCH{
        "com.zizivazadadir.brellum.client.matchmaking.controller.PlayTournamentCommand.REQUEST_TOURNAMENT_"
        "MATCH"};
    static constexpr platform::EventType<TournamentLeaderboardEvent> RECEIVE_TOURNAMENT_LEADERBOARD{
        "com.zizivazadadir.brellum.client.matchmaking.controller.ReceiveTournamentLeaderboardCommand."
        "RECEIVE_TOURNAMENT_LEADERBOARD"};
    static constexpr platform::EventType<IndexEvent> TOURNAMENT_STATE_CLICKED{
        "com.zizivazadadir.brellum.client.matchmaking.view.TournamentTabView.TOURNAMENT_STATE_CLICKED"};
    static constexpr platform::EventType<Index64Event> SELECT_TOURNAMENT{
        "com.zizivazadadir.brellum.client.matchmaking.view.TournamentTabView.SELECT_TOURNAMENT"};
    static constexpr platform::EventType<platform::Event> REQUEST_TOURNAMENT_LADDER{
        "com.zizivazadadir.brellum.client.matchmaking.view.TournamentTabView.REQUEST_TOURNAMENT_LADDER"};
    static constexpr platform::EventType<platform::Event> PLAY_BUTTON_CLICKED{
        "com.zizivazadadir.brellum.client.matchmaking.view."
        "tournament.TournamentTabMediator.PLAY_BUTTON_CLICKED"};
    static constexpr platform::EventType<platform::Event> TICKETS_BUTTON_CLICKED{
        "com.zizivazadadir.brellum.client.matchmaking.view.tournament.TournamentMediator.TICKETS_BUTTON_"
        "CLICKED"};
    static constexpr platform::EventType<platform::Event> REFRESH_TOURNAMENT_DATA{
        "com.zizivazadadir.brellum.client.matchmaking.view.tournament.TournamentMediator.REFRESH_TOURNAMENT_"
        "DATA"};
    static constexpr platform::EventType<platform::Event> REFRESH_SELECTED_TOURNAMENT_LADDER{
        "com.zizivazadadir.brellum.client.matchmaking.view.tournament.TournamentLadderMediator."
        "REFRESH_SELECTED_TOURNAMENT_LADDER"};
    static constexpr platform::EventType<platform::Event> OPEN_BUTTON_CLICKED{
        "com.zizivazadadir.brellum.client.matchmaking.view.TournamentMatchesListMediator.OPEN_BUTTON_"
        "CLICKED"};
    /// The store's number for tournament tickets.
    static constexpr int TOURNAMENT_TICKET_WEB_ID = 2365;
};

/// An int carried by a widget's event: a tab's tournament state.
struct IndexEvent : platform::Event {
    IndexEvent(platform::EventType<IndexEvent> type, int index)
        : Event(type)
        , index(index) {}
    std::unique_ptr<Event> clone() const override { return std::make_unique<IndexEvent>(*this); }
    const int index;
};

/// A 64-bit id carried by a widget's event: a tournament or a match.
struct Index64Event : platform::Event {
    Index64Event(platform::EventType<Index64Event> type, std::int64_t index)
        : Event(type)
        , index(index) {}
    std::unique_ptr<Event> clone() const override { return std::make_unique<Index64Event>(*this); }
    const std::int64_t index;
};

/// On a change of the match-creation mode to tournaments, and on the model's refresh timer.
struct RequestTournamentsDatasCommand {
    const MatchCreationModel& creation;
    RequestBoxes& boxes;
    LobbyPipeline pipeline;
    void execute();
};

struct RefreshTournamentsDatasCommand {
    RequestBoxes& boxes;
    LobbyPipeline pipeline;
    void execute();
};

struct ReceiveOutstandingTournamentsListCommand {
    ServerTime& serverTime;
    TournamentsModel& model;
    const toolkit::NetworkMessageEvent& event;
    void execute();
};

/// Shows the remembered tournament of a match just played, once, and forgets it either way.
struct ReceivePastTournamentsListCommand {
    TournamentsModel& model;
    RequestBoxes& boxes;
    const toolkit::NetworkMessageEvent& event;
    void execute();
};

struct SelectTournamentStateCommand {
    TournamentsModel& model;
    const IndexEvent& event;
    void execute();
};

struct SelectTournamentCommand {
    TournamentsModel& model;
    const Index64Event& event;
    void execute();
};

struct RequestTournamentLadderCommand {
    const TournamentsModel& model;
    RequestBoxes& boxes;
    platform::ContextDispatcher& context;
    LobbyPipeline pipeline;
    void execute();
};

struct ReceiveTournamentLeaderboardCommand {
    TournamentsModel& model;
    RequestBoxes& boxes;
    platform::ContextDispatcher& context;
    const toolkit::NetworkMessageEvent& event;
    void execute();
};

struct RequestRunningTournamentMatchesRequestCommand {
    LobbyPipeline pipeline;
    void execute();
};

struct ReceiveRunningTournamentMatchesCommand {
    platform::ContextDispatcher& context;
    const toolkit::NetworkMessageEvent& event;
    void execute();
};

struct BuyTournamentTicketsCommand {
    RequestBoxes& boxes;
    const premiumservice::ItemAvailabilityChecker& store;
    void execute();
};

struct PlayTournamentCommand {
    const TournamentsModel& model;
    const premiumservice::PremiumContentModel& catalogue;
    RequestBoxes& boxes;
    const premiumservice::ItemAvailabilityChecker& store;
    LobbyPipeline pipeline;
    void execute();
};

/// Asks again whether it may: a confirmation can be answered late.
struct RequestTournamentMatchCommnand {
    const TournamentsModel& model;
    RequestBoxes& boxes;
    LobbyPipeline pipeline;
    void execute();
};

struct RoundSkippedCommand {
    RequestBoxes& boxes;
    void execute();
};

/// For the whole run.
struct TournamentOfferCanceledCommand {
    RequestBoxes& boxes;
    const TournamentNameBuilder& names;
    void execute();
};

struct ReceiveTournamentClosedCommand {
    const ShownSubView& shown;
    RequestBoxes& boxes;
    LobbyPipeline pipeline;
    void execute();
};

/// For the whole run: every closed tournament gets its chat line.
struct ReceiveTournamentClosedNotifyChatCommand {
    const TournamentNameBuilder& names;
    const i18n::ITranslator& translator;
    const chat::ChatMessageFactory& factory;
    chat::IChatModel& chatModel;
    const toolkit::NetworkMessageEvent& event;
    void execute();
};

/// The end of a tournament match: the home screen shows that tournament when it comes back.
struct TournamentMatchEndCommand {
    MatchCreationModel& creation;
    const toolkit::NetworkMessageEvent& event;
    void execute();
};

class TournamentContextPart : public platform::ContextPart {
public:
    void configure(platform::Context& context) override;
    void dispose(platform::Injector& injector) override;

private:
    platform::Listener _shownSubView;
    std::shared_ptr<TournamentsModel> _model;
    std::shared_ptr<CountdownModel> _countdown;
};

/// The whole-run mappings: the offer withdrawn, the closed tournament's chat line, the match end.
void mapTournamentGlobals(platform::Context& root);

} // namespace brellum::client::matchmaking
