/*
 * Runs the tournament side of matchmaking: asks the server for lists and ladders, turns the
 * answers into model data, and takes a player from the play button to a match request or out of it
 * again. A request for data puts up a waiting box, which the past list or the leaderboard takes
 * down through answered(). The commands share the tournaments model, the match creation model and
 * the request boxes; the matchRequestRunning flag decides whether a new request may start and
 * whether a cancellation still matters. The outstanding list has to arrive before the past one,
 * because it brings the server clock.
 */
#include "client/matchmaking/tournament_commands.h"

#include "client/i18n/lang_constants.h"
#include "client/match/match_network.h"
#include "client/matchmaking/matchmaking_views.h"
#include "client/matchmaking/tournament_ladder_view.h"
#include "client/network/lobby_handlers.h"
#include "client/shell/brellum_mediator.h"
#include "platform/display_stage.h"
#include "platform/mediators.h"
#include "platform/modules.h"
#include "toolkit/logging/logger.h"

namespace brellum::client::matchmaking {

namespace L = i18n::LangConstants;
using network::LobbyMessageHandler;
using shell::MessageBoxEvent;

namespace {

const auto LOGGER = toolkit::logging::LoggerFactory::getLogger(
    "com.zizivazadadir.brellum.client.matchmaking.controller.TournamentCommands");

// Wraps a bare event type in a shared object that a message box can keep and raise when its button
// is pressed.
std::shared_ptr<const platform::Event> raising(platform::EventType<platform::Event> type) {
    return std::make_shared<platform::Event>(type);
}

// The outstanding list leaves this waiting box up; the past list is the one that takes it down, so
// both answers are normally in before the player can go on.
void askForLists(RequestBoxes& boxes, net::ChannelPipeline& pipeline) {
    boxes.show(MessageBoxEvent::waiting(boxes.text("tournament_data_request")));
    pipeline.sendRequest(protocol::OutstandingTournamentsRequestMessage{});
}

/// The answer took the waiting box's place: hide it, and give a pending request its own box back.
void answered(RequestBoxes& boxes) {
    // The order matters: a hide sent after SHOW_AGAIN would close the pending box that was just
    // restored.
    boxes.show(MessageBoxEvent::hide());
    platform::Event again(PendingRequestBox::SHOW_AGAIN);
    boxes.modules.dispatchEvent(again);
}

// Escapes the text itself, so callers pass it plain. "Yes" opens the store address of the ticket
// article; "no" carries no event.
MessageBoxEvent storeBox(RequestBoxes& boxes, const premiumservice::ItemAvailabilityChecker& store,
                         std::string text) {
    const std::string url = store.storeAddress(TournamentEvents::TOURNAMENT_TICKET_WEB_ID);
    return MessageBoxEvent::infos(platform::escape(text), boxes.translator.getText("yes"),
                                  std::make_shared<shell::NavigateToUrlEvent>(url, false),
                                  boxes.translator.getText("no"));
}

// A true result also guarantees that runningTournament() is set, which lets both callers
// dereference it without another test.
bool mayAskForAMatch(const TournamentsModel& model, const MatchCreationModel& creation) {
    return !creation.matchRequestRunning() && model.runningTournament();
}

} // namespace

// Does nothing outside tournament mode, since it is mapped on every change of creation mode. It
// refreshes the premium content as well, because PlayTournamentCommand compares the catalogue's
// tickets with the entry price.
void RequestTournamentsDatasCommand::execute() {
    if (creation.creationType() != MatchCreationType::TOURNAMENT) return;
    askForLists(boxes, *pipeline);
    premiumservice::RefreshPremiumContentEvent refresh;
    boxes.modules.dispatchEvent(refresh);
}

// The explicit refresh asks for the lists whatever the mode, and leaves the premium content alone.
void RefreshTournamentsDatasCommand::execute() {
    askForLists(boxes, *pipeline);
}

void ReceiveOutstandingTournamentsListCommand::execute() {
    const auto& m = event.message<protocol::OutstandingTournamentsMessage>();
    // A NaN or infinite time would spoil every later comparison with the clock, so the whole
    // message is dropped. If it was the first list, the past list that follows is ignored too, as
    // no outstanding list counts as received.
    if (!std::isfinite(m.currentTime)) {
        LOGGER.warn("An outstanding tournaments list without a usable server time: ignored");
        return;
    }
    // The clock is set before the list enters the model, so that the new tournaments are judged
    // against the time sent with them.
    serverTime.update(m.currentTime);
    std::vector<TournamentPtr> list;
    for (const auto& record : m.tournaments)
        list.push_back(TournamentConverters::toTournamentData(record));
    model.updateOutstandingTournaments(std::move(list));
}

void ReceivePastTournamentsListCommand::execute() {
    // Comes before the check below, so that even an ignored list frees the player from the waiting
    // box.
    answered(boxes);
    if (!model.outstandingListReceived()) {
        // Without the clock and the outstanding list nothing can be placed in time.
        LOGGER.warn("A past tournaments list before any outstanding list: ignored");
        return;
    }
    const auto& m = event.message<protocol::PastTournamentsMessage>();
    TournamentMap past;
    for (const auto& record : m.tournaments) {
        auto t = TournamentConverters::toTournamentData(record);
        past.emplace_back(t->tournamentId, t);
    }
    model.updatePastTournaments(std::move(past));
    // Forgotten first, so that a tournament gone from every list cannot bring the screen back
    // after each match; the automatic choice then stands.
    const auto last = boxes.model.lastTournamentId();
    boxes.model.setLastTournamentId(std::nullopt);
    // Runs after the past list is stored, so a tournament that has just ended is found as well.
    // With a last id of 7, tournament 7 is selected if either list holds it; otherwise the model's
    // own choice remains.
    if (last && model.hasTournamentById(*last)) model.setSelectedTournamentId(*last);
}

void SelectTournamentStateCommand::execute() {
    model.setSelectedTournamentState(event.index);
}

void SelectTournamentCommand::execute() {
    model.setSelectedTournamentId(event.index);
}

// Serves both the first opening of the ladder and its refresh, so the display event may name the
// sub-view already shown. Without a selected tournament there is no id to ask for and nothing
// happens.
void RequestTournamentLadderCommand::execute() {
    if (!model.selectedTournament()) return;
    platform::DisplayViewEvent view(Views::TOURNAMENT_LADDER);
    context.dispatchEvent(view);
    boxes.show(MessageBoxEvent::waiting(boxes.text("tournament_data_request")));
    pipeline->sendRequest(
        protocol::TournamentLeaderboardRequestMessage{model.selectedTournament()->tournamentId});
}

void ReceiveTournamentLeaderboardCommand::execute() {
    answered(boxes);
    const auto& m = event.message<protocol::TournamentLeaderboardMessage>();
    // Selects the tournament the answer names, because the player may have picked another one
    // meanwhile and the event below passes on the selected one. An answer without an id selects 0.
    model.setSelectedTournamentId(m.tournamentId.value_or(0));
    auto entries = std::make_shared<std::vector<TournamentParticipantData>>();
    entries->reserve(m.entries.size());
    const std::optional<std::string> own =
        m.playerEntry && m.playerEntry->player ? m.playerEntry->player->nickname : std::nullopt;
    // An entry is the player's own when its nickname equals that of playerEntry. The test on own
    // comes first because two absent nicknames compare equal: without it, each nameless entry
    // would be marked as the player's when playerEntry is missing.
    for (const auto& entry : m.entries)
        entries->push_back(TournamentConverters::toTournamentParticipantData(
            entry, own && entry.player && entry.player->nickname == own));
    TournamentLeaderboardEvent received(TournamentEvents::RECEIVE_TOURNAMENT_LEADERBOARD, std::move(entries),
                                        model.selectedTournament());
    context.dispatchEvent(received);
}

// Puts up no waiting box; the answer is passed on to this context as an event and is not stored in
// a model.
void RequestRunningTournamentMatchesRequestCommand::execute() {
    pipeline->sendDownstream(protocol::RunningTournamentMatchesRequestMessage{});
}

void ReceiveRunningTournamentMatchesCommand::execute() {
    RunningTournamentMatchesEvent matches(
        event.message<protocol::RunningTournamentMatchesMessage>().runningMatch);
    context.dispatchEvent(matches);
}

void BuyTournamentTicketsCommand::execute() {
    boxes.show(storeBox(boxes, store, boxes.translator.getText(L::PREMIUMSERVICE_BUY_TOURNAMENT_TICKETS)));
}

// Ends in one of three ways: a request at once, an offer to visit the store, or a question before
// registering. With a price of 3, a player not yet ranked who owns 2 tickets gets the store box,
// and one who owns 3 gets the question.
void PlayTournamentCommand::execute() {
    if (!mayAskForAMatch(model, boxes.model)) return;
    const auto& running = *model.runningTournament();
    // A player already in the ranking is not asked to register again, and a free tournament needs
    // no ticket. Letting prices of 0 or less leave here also keeps the unsigned cast below
    // correct: -1 would turn into a huge number.
    if (running.ownRanking || running.price <= 0) {
        platform::Event request(TournamentEvents::REQUEST_TOURNAMENT_MATCH);
        boxes.modules.dispatchEvent(request);
        return;
    }
    if (catalogue.tournamentTickets() < static_cast<std::uint32_t>(running.price)) {
        boxes.show(storeBox(boxes, store,
                            boxes.translator.getText(L::PREMIUMSERVICE_NOT_ENOUGH_TOURNAMENT_TICKETS) + "\n" +
                                boxes.translator.getText(L::PREMIUMSERVICE_BUY_TOURNAMENT_TICKETS)));
        return;
    }
    // OK raises the same event as the direct path above, so both go through
    // RequestTournamentMatchCommnand. No ticket is taken from the catalogue here.
    boxes.show(MessageBoxEvent::infos(
        platform::escape(i18n::countText(boxes.translator, "tournament_register_desc", running.price)),
        boxes.translator.getText(L::OK), raising(TournamentEvents::REQUEST_TOURNAMENT_MATCH),
        boxes.translator.getText(L::CANCEL), std::make_shared<MessageBoxEvent>(MessageBoxEvent::hide())));
}

// Checks again although PlayTournamentCommand did, since the tournament may have ended or another
// request begun while the question was open.
void RequestTournamentMatchCommnand::execute() {
    if (!mayAskForAMatch(model, boxes.model)) return;
    const auto& running = *model.runningTournament();
    // Set before the box and the message, so that a second click is refused by mayAskForAMatch().
    boxes.model.setMatchRequestRunning(true);
    // Kept for TournamentOfferCanceledCommand, which names the tournament from the model and reads
    // no message.
    boxes.model.setTournamentType(running.tournamentType);
    // Lets the home screen reopen on the tournament afterwards; a skipped round or a cancelled
    // offer clears it.
    boxes.model.setLastTournamentId(running.tournamentId);
    // Shown as pending, not as a plain box, so that answered() can bring it back after another box
    // has taken its place.
    boxes.showPending(MessageBoxEvent::infos(boxes.text("login_awaiting_opponent"),
                                             boxes.translator.getText(L::CANCEL),
                                             raising(CancelMatchRequestCommand::CANCEL_MATCH_REQUEST)));
    protocol::MatchRequestMessage request;
    request.tournamentId = running.tournamentId;
    pipeline->sendDownstream(std::move(request));
}

// Ignored when no request is running, for instance after the player cancelled. The pending box is
// dropped before the notice is shown; otherwise a later SHOW_AGAIN could bring back the wait for a
// request that has ended.
void RoundSkippedCommand::execute() {
    if (!boxes.model.matchRequestRunning()) return;
    boxes.model.setMatchRequestRunning(false);
    boxes.model.setLastTournamentId(std::nullopt);
    boxes.pending.drop();
    boxes.show(MessageBoxEvent::infos(boxes.text("tournament_round_skipped_message"),
                                      boxes.translator.getText(L::OK)));
}

// Undoes a request in the same steps as a skipped round, but is mapped by the root, so it also
// works away from the home screen.
void TournamentOfferCanceledCommand::execute() {
    if (!boxes.model.matchRequestRunning()) return;
    boxes.model.setMatchRequestRunning(false);
    boxes.model.setLastTournamentId(std::nullopt);
    boxes.pending.drop();
    boxes.show(MessageBoxEvent::infos(platform::escape(boxes.translator.getText(
                                          "tournament_closed_notification",
                                          names.computeSimpleTournamentName(boxes.model.tournamentType()))),
                                      boxes.translator.getText(L::OK)));
}

// Asks for new lists just while a tournament sub-view is shown; elsewhere the waiting box would
// interrupt the player for data not on screen.
void ReceiveTournamentClosedCommand::execute() {
    if (shown.type != Views::TOURNAMENT && shown.type != Views::TOURNAMENT_LADDER) return;
    askForLists(boxes, *pipeline);
}

// Handles the same message as the command above, but through the root's mapping, so the chat line
// does not depend on the sub-view shown.
void ReceiveTournamentClosedNotifyChatCommand::execute() {
    const auto& m = event.message<protocol::TournamentClosedMessage>();
    const std::string name = names.computeTournamentName(m.tournamentType, m.startTime);
    chatModel.addMessage(
        factory.createInfoMessage(translator.getText("tournament_closed_notification", name)));
}

void TournamentMatchEndCommand::execute() {
    const auto& m = event.message<protocol::MatchEndMessage>();
    // A match without a tournament id leaves the stored value as it is.
    if (m.tournamentId) creation.setLastTournamentId(*m.tournamentId);
}

void TournamentContextPart::configure(platform::Context& context) {
    using toolkit::NetworkMessageEvent;
    // Commands that read event.message() are mapped with NetworkMessageEvent; the skipped round
    // and the closed tournament use no payload and are mapped without it.
    auto& modules = context.moduleCommandMap;
    modules.mapEvent<ReceiveOutstandingTournamentsListCommand, NetworkMessageEvent>(
        LobbyMessageHandler::OUTSTANDING_TOURNAMENTS);
    modules.mapEvent<ReceivePastTournamentsListCommand, NetworkMessageEvent>(
        LobbyMessageHandler::PAST_TOURNAMENTS);
    modules.mapEvent<RequestTournamentMatchCommnand>(TournamentEvents::REQUEST_TOURNAMENT_MATCH);
    modules.mapEvent<ReceiveTournamentClosedCommand>(LobbyMessageHandler::TOURNAMENT_CLOSED);
    modules.mapEvent<ReceiveTournamentLeaderboardCommand, NetworkMessageEvent>(
        LobbyMessageHandler::TOURNAMENT_LEADERBOARD);
    modules.mapEvent<RoundSkippedCommand>(LobbyMessageHandler::ROUND_SKIPPED_MESSAGE);
    modules.mapEvent<ReceiveRunningTournamentMatchesCommand, NetworkMessageEvent>(
        LobbyMessageHandler::RUNNING_TOURNAMENT_MATCHES);

    auto& own = context.commandMap;
    own.mapEvent<RequestTournamentsDatasCommand>(TournamentsModel::REFRESH_TOURNAMENTS);
    own.mapEvent<RefreshTournamentsDatasCommand>(TournamentEvents::REFRESH_TOURNAMENT_DATA);
    own.mapEvent<SelectTournamentStateCommand, IndexEvent>(TournamentEvents::TOURNAMENT_STATE_CLICKED);
    own.mapEvent<SelectTournamentCommand, Index64Event>(TournamentEvents::SELECT_TOURNAMENT);
    own.mapEvent<BuyTournamentTicketsCommand>(TournamentEvents::TICKETS_BUTTON_CLICKED);
    own.mapEvent<PlayTournamentCommand>(TournamentEvents::PLAY_BUTTON_CLICKED);
    own.mapEvent<RequestTournamentLadderCommand>(TournamentEvents::REQUEST_TOURNAMENT_LADDER);
    own.mapEvent<RequestTournamentLadderCommand>(TournamentEvents::REFRESH_SELECTED_TOURNAMENT_LADDER);
    own.mapEvent<RequestRunningTournamentMatchesRequestCommand>(TournamentEvents::OPEN_BUTTON_CLICKED);

    auto& injector = context.injector;
    if (!injector.has<platform::Scheduler>()) {
        auto stage = injector.getShared<platform::Stage>();
        // The pointer leads to the stage's scheduler but shares ownership of the stage, so the
        // scheduler cannot outlive the object that holds it.
        injector.mapValue(std::shared_ptr<platform::Scheduler>(stage, &stage->scheduler()));
    }
    // Made now, so that disposal stops exactly what runs.
    auto serverTime = injector.make<ServerTime>();
    // Each of these objects is mapped before the next one is made, so a constructor that asks for
    // an earlier one receives this very instance.
    injector.mapValue(serverTime);
    _model = injector.make<TournamentsModel>();
    injector.mapValue(_model);
    _countdown = injector.make<CountdownModel>();
    injector.mapValue(_countdown);
    injector.mapSingleton<TournamentRewardTooltipFactory>();
    injector.mapSingleton<TournamentMiniLadderUIImpl>();
    injector.mapSingleton<TournamentView>();
    injector.mapSingleton<TournamentLadderItemFactory>();
    injector.mapSingleton<TournamentLadderScrollableListUIImpl>();
    injector.mapSingleton<TournamentLadderView>();
    context.mediatorMap->mapView<TournamentView, TournamentMediator>();
    context.mediatorMap->mapView<TournamentLadderView, TournamentLadderMediator>();
    context.mediatorMap->mapView<TournamentMatchesDropDownList, TournamentMatchesListMediator>();
    // The injector and the listener share this record: the listener writes the type of each
    // sub-view displayed, and ReceiveTournamentClosedCommand reads it.
    auto shown = std::make_shared<ShownSubView>();
    injector.mapValue(shown);
    _shownSubView = context.dispatcher.on(platform::DisplayViewEvent::EVENT, [shown](platform::Event& e) {
        if (const auto* view = e.as<platform::DisplayViewEvent>()) shown->type = view->viewType;
    });
}

// Stops listening first, then ends the model and the countdown. The null checks cover a part
// disposed before configure() made them.
void TournamentContextPart::dispose(platform::Injector&) {
    _shownSubView.reset();
    if (_model) _model->dispose();
    if (_countdown) _countdown->destroy();
}

// Maps what must react on any screen into the root. The name builder is added when absent, so an
// instance mapped earlier stays in use.
void mapTournamentGlobals(platform::Context& root) {
    using toolkit::NetworkMessageEvent;
    if (!root.injector.has<TournamentNameBuilder>()) root.injector.mapSingleton<TournamentNameBuilder>();
    root.moduleCommandMap.mapEvent<TournamentOfferCanceledCommand>(
        LobbyMessageHandler::TOURNAMENT_OFFER_CANCELED);
    root.moduleCommandMap.mapEvent<ReceiveTournamentClosedNotifyChatCommand, NetworkMessageEvent>(
        LobbyMessageHandler::TOURNAMENT_CLOSED);
    root.moduleCommandMap.mapEvent<TournamentMatchEndCommand, NetworkMessageEvent>(
        match::MatchMessageHandler::MATCH_END);
}

} // namespace brellum::client::matchmaking
