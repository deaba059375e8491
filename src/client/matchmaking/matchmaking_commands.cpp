/*
 * Turns the player's actions into lobby messages, and the lobby's replies into model changes and
 * message boxes. Each command runs once per event and keeps nothing itself: what lasts between
 * them is the match creation model (request running, challenge offer, last tournament) and the
 * held box of the pending request. A request sets that state and holds its box; later replies are
 * checked against the state, so late ones can be ignored. Whatever ends a request has to clear
 * both the state and the held box, or an old box could come back.
 */
#include "client/matchmaking/matchmaking_commands.h"

#include "audio/interface_sounds.h"
#include "client/chat/chat_menu.h"
#include "client/club/converters.h"
#include "client/i18n/lang_constants.h"
#include "client/matchmaking/matchmaking_views.h"
#include "client/shell/overlays/help_window.h"
#include "platform/modules.h"
#include "toolkit/ui/layouts.h"

namespace brellum::client::matchmaking {

namespace L = i18n::LangConstants;
using shell::MessageBoxEvent;

namespace {

// Taking the box by value gives dispatchEvent a named, modifiable object, so callers can pass a
// temporary.
void show(platform::ModuleDispatcher& modules, MessageBoxEvent box) {
    modules.dispatchEvent(box);
}

// Builds the event that a box button raises. It is shared, so the shown box and the held copy can
// both refer to it.
std::shared_ptr<const platform::Event> raising(platform::EventType<platform::Event> type) {
    return std::make_shared<platform::Event>(type);
}

// Escapes the text itself, so callers pass plain text; text escaped beforehand would be escaped
// twice.
MessageBoxEvent waitingListBox(const i18n::ITranslator& translator, const std::string& text) {
    return MessageBoxEvent::infos(platform::escape(text), translator.getText(L::CANCEL),
                                  raising(CancelMatchRequestCommand::CANCEL_MATCH_REQUEST));
}

} // namespace

platform::Markup RequestBoxes::text(const std::string& key) const {
    return platform::escape(translator.getText(key));
}

void RequestBoxes::show(MessageBoxEvent box) const {
    modules.dispatchEvent(box);
}

// Holds a copy before showing. A newer pending box replaces the older one, so at most one can come
// back.
void RequestBoxes::showPending(const MessageBoxEvent& box) const {
    pending.hold(box);
    show(box);
}

void ShowPendingRequestBoxCommand::execute() {
    // A random request sets the first flag and a challenge the second; either is enough. The held
    // box is tested as well, since an answered challenge keeps its offer id after its box was
    // dropped.
    const bool pendingRequest = model.matchRequestRunning() || model.hasChallengeOfferId();
    if (!pendingRequest || !pending.box()) return;
    // Dispatches a copy: the held box is const and stays as it was for the next time.
    auto box = *pending.box();
    modules.dispatchEvent(box);
}

void DisplayMatchCreationTypeCommand::execute() {
    // Any type other than TOURNAMENT opens the match creation screen, so CHALLENGE takes the else
    // branch.
    if (event.matchCreationType == MatchCreationType::TOURNAMENT) {
        platform::DisplayViewEvent view(Views::TOURNAMENT);
        context.dispatchEvent(view);
        shell::overlays::HelpWindowEvent help("tournament_help_title", "tournament_help_content");
        modules.dispatchEvent(help);
    } else {
        platform::DisplayViewEvent view(Views::MATCH_CREATION);
        context.dispatchEvent(view);
    }
    // The nickname goes in before the type, so code that reacts to the new type already finds the
    // right guest.
    model.setGuestNickname(event.nickname);
    model.setCreationType(event.matchCreationType);
}

// Checks nothing here; SendMatchSpectateRequestCommand decides whether the player is free to
// watch.
void WatchFromChatCommand::execute() {
    auto watch = MatchSpectateEvent::withNickname(event.nickname);
    modules.dispatchEvent(watch);
}

void ChallengeFromChatCommand::execute() {
    DisplayMatchCreationTypeEvent open(MatchCreationType::CHALLENGE, event.nickname);
    modules.dispatchEvent(open);
}

void LadderFromChatCommand::execute() {
    DisplayLadderRequestEvent open(event.nickname);
    modules.dispatchEvent(open);
}

void RequestRandomMatchCommand::execute() {
    // A second click while a request runs sends nothing, so the lobby gets one MatchRequestMessage
    // per request.
    if (boxes.model.matchRequestRunning()) return;
    // Set before the box is shown, because both the waiting list and the return of the box depend
    // on this flag.
    boxes.model.setMatchRequestRunning(true);
    const auto& translator = boxes.translator;
    boxes.showPending(waitingListBox(translator, translator.getText(L::LOGIN_AWAITING_OPPONENT)));
    pipeline->sendDownstream(protocol::MatchRequestMessage{});
}

void WaitingListUpdatedCommand::execute() {
    if (!boxes.model.matchRequestRunning()) return;
    const auto& translator = boxes.translator;
    const auto& m = event.message<protocol::WaitingListMessage>();
    using T = protocol::WaitingListMessage::MatchType;
    std::string waiting;
    // These two types show a second line with the number of waiting clients; a message without the
    // count shows 0. Other types wait for a round and show no number.
    if (m.matchType == T::RANDOM || m.matchType == T::STANDARD_TOURNAMENT)
        waiting = translator.getText(L::LOGIN_AWAITING_OPPONENT) + "\n" +
                  translator.getText(L::LOGIN_WAITING_LIST, m.availableClientCount.value_or(0));
    else
        waiting = translator.getText(L::LOGIN_AWAITING_ROUND);
    // Held anew at each update, so a box brought back after an error shows the latest text and not
    // the first one.
    boxes.showPending(waitingListBox(translator, waiting));
}

void CancelMatchRequestCommand::execute() {
    auto& model = boxes.model;
    if (!model.matchRequestRunning()) return;
    // Read now because the tournament id is cleared two lines further on; tested after that, it
    // would be false each time.
    const bool tournament = model.lastTournamentId().has_value();
    model.setMatchRequestRunning(false);
    model.setLastTournamentId(std::nullopt);
    boxes.pending.drop();
    pipeline->sendDownstream(protocol::CancelMatchRequestMessage{});
    if (!tournament) return;
    // The lobby may have taken the request, and a registration's tickets, before the cancel reached
    // it: the lists and the catalogue asked for behind the cancel show what it made of them.
    boxes.show(MessageBoxEvent::waiting(boxes.text("tournament_data_request")));
    pipeline->sendDownstream(protocol::OutstandingTournamentsRequestMessage{});
    premiumservice::RefreshPremiumContentEvent refresh;
    boxes.modules.dispatchEvent(refresh);
}

void SelectStadiumCommand::execute() {
    // The command is handed a plain event; one that carries no index gives a null pointer and is
    // ignored.
    const auto* clicked = dynamic_cast<const toolkit::ui::IndexEvent*>(&event);
    if (!clicked) return;
    // A stadium that the checker turns down leaves the former choice in place.
    if (!checker.checkStadium(clicked->index)) return;
    model.setSelectedStadium(clicked->index);
}

void CreateChallengeCommand::execute() {
    if (!boxes.model.hasSelectedStadium()) {
        boxes.show(MessageBoxEvent::infos(boxes.text("matchmaking_matchcreation_mb_no_stadium_selected"),
                                          boxes.translator.getText(L::OK)));
        return;
    }
    protocol::MatchRequestMessage request;
    protocol::Challenge challenge;
    challenge.guestNickname = event.guestNickname;
    // The cast checks nothing; it relies on the number having passed the checker when
    // SelectStadiumCommand stored it.
    challenge.matchStadium = static_cast<protocol::Stadium>(boxes.model.selectedStadium());
    request.challenge = std::move(challenge);
    pipeline->sendDownstream(std::move(request));
    // Shown but not held, as there is no offer id to withdraw yet. ChallengeCreatedCommand brings
    // the id and the box with the Cancel button.
    boxes.show(MessageBoxEvent::waiting(boxes.text("matchmaking_matchcreation_mb_creating_challenge")));
}

void ChallengeCreatedCommand::execute() {
    // Stored before the box appears, since its Cancel button leads to AnswerChallengeCommand,
    // which reads the id from the model.
    boxes.model.setChallengeOfferId(event.message<protocol::ChallengeCreatedMessage>().offerId);
    boxes.showPending(MessageBoxEvent::infos(boxes.text("matchmaking_matchcreation_mb_challenge_created"),
                                             boxes.translator.getText(L::CANCEL),
                                             raising(AnswerChallengeCommand::ABANDON_CHALLENGE)));
}

void ChallengeProposalCommand::execute() {
    const auto& proposal = event.message<protocol::ChallengeProposalMessage>();
    const bool idle =
        chat::ChatMenuContexts::fromViewType(screens.currentViewType()) == chat::ChatMenuContexts::IDLE;
    auto& model = boxes.model;
    // A busy player refuses without being asked. The refusal carries the id of the new proposal
    // and leaves the model alone: holding offer 7 when offer 9 arrives, the client abandons 9 and
    // 7 stays pending.
    if (!idle || model.matchRequestRunning() || model.hasChallengeOfferId()) {
        protocol::ChallengeAnswerMessage refusal;
        refusal.offerId = proposal.offerId;
        refusal.answer = protocol::ChallengeAnswer::ABANDON;
        pipeline->sendDownstream(std::move(refusal));
        return;
    }
    model.setChallengeOfferId(proposal.offerId);
    auto request = audio::InterfaceSoundEvent("matchmaking_proposal_popup");
    boxes.modules.dispatchEvent(request);
    const auto& translator = boxes.translator;
    // The host's nickname is a player's text: it enters the box escaped.
    const auto stadium =
        translator.getEnumTranslation(L::STADIUM_NAME_ENUM, static_cast<int>(proposal.matchStadium));
    // The translated pattern is escaped first and the values are filled in afterwards. A proposal
    // without a host nickname shows an empty name.
    auto message = platform::fillMarkup(
        platform::escape(translator.getText("matchmaking_matchcreation_mb_challenge_proposal")),
        {platform::MarkupValue(proposal.hostNickname.value_or("")), platform::MarkupValue(stadium)});
    auto box = MessageBoxEvent::infos(
        std::move(message), translator.getText(L::ACCEPT), raising(AnswerChallengeCommand::ACCEPT_CHALLENGE),
        translator.getText(L::REFUSE), raising(AnswerChallengeCommand::ABANDON_CHALLENGE));
    boxes.showPending(box);
}

void AnswerChallengeCommand::execute() {
    // Every event type but ACCEPT_CHALLENGE counts as ABANDON, which covers the guest's refusal
    // and the host's withdrawal alike.
    const bool accept = event.type == ACCEPT_CHALLENGE;
    protocol::ChallengeAnswerMessage message;
    message.offerId = boxes.model.challengeOfferId();
    message.answer = accept ? protocol::ChallengeAnswer::ACCEPT : protocol::ChallengeAnswer::ABANDON;
    pipeline->sendDownstream(std::move(message));
    // The offer id stays in the model so that a later cancellation can still be matched with it.
    // The box has to go here, or an error box's OK would offer a challenge that was already
    // answered.
    boxes.pending.drop();
    boxes.show(
        MessageBoxEvent::waiting(boxes.text(accept ? "matchmaking_matchcreation_mb_accepting_challenge"
                                                   : "matchmaking_matchcreation_mb_canceling_challenge")));
}

void ChallengeCanceledCommand::execute() {
    const auto offer = event.message<protocol::ChallengeCanceledMessage>().offerId;
    // A cancellation for another offer, such as one refused while busy, must not end the current
    // one: with 7 held, a message for 9 is dropped.
    if (!boxes.model.hasChallengeOfferId() || offer != boxes.model.challengeOfferId()) return;
    boxes.model.clear();
    // The friendly tab still marks the stadium and shows its rules: it hears that none is chosen.
    boxes.model.setSelectedStadium(-1);
    boxes.pending.drop();
    boxes.show(MessageBoxEvent::infos(boxes.text("matchmaking_matchcreation_mb_challenge_canceled"),
                                      boxes.translator.getText(L::OK)));
}

void ChallengeErrorCommand::execute() {
    // The same error ends a random request, a tournament request or a challenge, so the state of
    // all three is cleared without asking which one ran.
    boxes.model.setMatchRequestRunning(false);
    boxes.model.setChallengeOfferId(-1);
    boxes.model.setLastTournamentId(std::nullopt);
    boxes.pending.drop();
    const auto error = event.message<protocol::ChallengeErrorMessage>().error;
    const auto& translator = boxes.translator;
    boxes.show(MessageBoxEvent::infos(
        platform::escape(translator.getEnumTranslation("matchmaking_matchcreation_mb_errors_enum", error)),
        translator.getText(L::OK)));
}

void SendMatchSpectateRequestCommand::execute() {
    // The refusal goes to the chat as an error line; no box opens and nothing is sent.
    if (chat::ChatMenuContexts::fromViewType(screens.currentViewType()) != chat::ChatMenuContexts::IDLE) {
        chat.addMessage(
            lines.createErrorMessage(translator.getText(L::SPECTATOR_CANNOT_SPECTATE_WHILE_BUSY)));
        return;
    }
    const network::ProtocolMessageBuilder builder;
    protocol::MatchSpectateRequestMessage request;
    // A match id takes precedence over a nickname. With neither, the command returns before the
    // waiting box is shown, so no box is left waiting for an answer.
    if (event.hasMatchId())
        request = builder.buildMatchSpectateRequestWithMatchId(*event.matchId);
    else if (event.hasNickname())
        request = builder.buildMatchSpectateRequestWithNickname(*event.nickname);
    else
        return;
    show(modules, MessageBoxEvent::waiting(
                      platform::escape(translator.getText(L::SPECTATOR_SENDING_MATCH_SPECTATE_REQUEST))));
    pipeline->sendRequest(std::move(request));
}

// With no request pending, the event behind OK stops at the test in ShowPendingRequestBoxCommand
// and opens nothing.
void MatchSpectateErrorCommand::execute() {
    const auto error = event.message<protocol::MatchSpectateErrorMessage>().error;
    // The OK button brings back the box of a random request or challenge that is still pending.
    show(modules, MessageBoxEvent::infos(platform::escape(translator.getEnumTranslation(
                                             L::SPECTATOR_MATCH_SPECTATE_ERROR_ENUM, error)),
                                         translator.getText(L::OK), raising(PendingRequestBox::SHOW_AGAIN)));
}

void ClubInformationCommand::execute() {
    const auto& m = event.message<protocol::ClubInformationMessage>();
    auto club = club::Converters::clubInformation(m);
    // The ranking is taken from the club still in the model, so this must come before setup
    // replaces that club.
    club->setRankingInformation(clubModel.clubInformation()->rankingInformation());
    auto characters = factory.createBrellumersFromData(
        m.brellumer, static_cast<int>(protocol::ItemAvailability::BASE), m.firstColor);
    clubModel.setup(std::move(club), std::move(characters), m.isPredefinedClub);
}

void UpdateRankingCommand::execute() {
    const auto& m = event.message<protocol::RankingDataMessage>();
    // A message without a ranking changes nothing and raises no event.
    if (!m.ranking) return;
    clubModel.updateFromRankingData(*m.ranking);
    // Read back from the model after the update, so listeners get what the club now holds and not
    // the raw message.
    RankingUpdatedEvent updated(clubModel.clubInformation()->rankingInformation());
    modules.dispatchEvent(updated);
}

void ResetMatchmakingCommand::execute() {
    clubModel.reset();
    model.reset();
    pending.drop();
}

// Ends the requests but leaves the club untouched, unlike ResetMatchmakingCommand, because the
// session goes on.
void MatchStartedCommand::execute() {
    model.clear();
    pending.drop();
}

} // namespace brellum::client::matchmaking
