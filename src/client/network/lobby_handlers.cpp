/*
 * Sorts the records that arrive from the lobby server by their type and turns them into module
 * events, screen changes or a rules update. The first handler takes game envelopes; a services
 * message wrapped in one is taken out and sent further up the pipeline, where the second handler
 * meets it. What a handler does not act on goes on upstream as the same event. A closed or failed
 * connection goes through lost(), which either shows the login screen and raises the notice at
 * once or keeps it for deliverHeldNotice(). Where a message changes the screen and raises an
 * event, the screen comes first.
 */
#include "client/network/lobby_handlers.h"

#include "client/network/channel_events.h"
#include "toolkit/logging/logger.h"
#include "toolkit/utils/network_event.h"

#include <stdexcept>

namespace brellum::client::network {

using protocol::BrellumMessage;
using protocol::NexplayMessage;

namespace {

const auto LOGGER = toolkit::logging::LoggerFactory::getLogger(
    "com.zizivazadadir.brellum.client.network.LobbyMessageHandler");

/// Raises the envelope's sub-message of T; an absent one is refused by the event itself.
template <class T, class E>
void raise(toolkit::NetworkEventDispatcher& dispatcher,
           platform::EventType<toolkit::NetworkMessageEvent> name, const E& envelope) {
    // The record is copied into shared ownership, so the event's message does not depend on the
    // envelope, which belongs to the pipeline's data event.
    const T* record = protocol::subMessage<T>(envelope);
    toolkit::NetworkMessageEvent event(name, record ? std::make_shared<const T>(*record) : nullptr,
                                       std::string(protocol::Schema<T>::QUALIFIED_NAME));
    dispatcher.toModules(event);
}

// For records that are read here instead of being handed to an event. The result points into the
// envelope and is valid only as long as that is; an absent sub-message throws and never yields a
// null.
template <class T, class E> const T& required(const E& envelope) {
    const T* record = protocol::subMessage<T>(envelope);
    if (!record)
        throw std::invalid_argument("message null should be of type " +
                                    std::string(protocol::Schema<T>::QUALIFIED_NAME));
    return *record;
}

} // namespace

LobbyMessageHandler::LobbyMessageHandler(shell::IBrellumViewDisplayer& screens,
                                         platform::Named<toolkit::NetworkEventDispatcher, "LOBBY"> dispatcher,
                                         RulesConstantsReceiver& rules)
    : _screens(screens)
    , _dispatcher(*dispatcher)
    , _rules(rules) {}

// Data that is no game envelope, and an envelope that dispatch() turns down, go on as the event
// that came in, so a later handler can still take them.
void LobbyMessageHandler::messageReceived(net::ChannelHandlerContext& context,
                                          const net::ChannelUpstreamDataEvent& event) {
    const auto* envelope = event.message.get<BrellumMessage>();
    if (!envelope) return context.sendUpstream(event);
    // A type without a known name is logged as "null". Only the type is written, not the
    // envelope's contents.
    LOGGER.info("Received {}", std::string(protocol::nameOf(envelope->type).value_or("null")));
    if (!dispatch(context, *envelope)) context.sendUpstream(event);
}

// True means that the envelope is used up and must not be forwarded. A missing record is not
// reported by false: it ends in an exception from required() or in the event's refusal.
bool LobbyMessageHandler::dispatch(net::ChannelHandlerContext& context, const BrellumMessage& m) {
    using T = BrellumMessage::Type;
    namespace p = protocol;
    auto& d = _dispatcher;
    switch (m.type) {
    case T::WAITING_LIST:
        raise<p::WaitingListMessage>(d, WAITING_LIST, m);
        break;
    case T::CHALLENGE_ERROR:
        raise<p::ChallengeErrorMessage>(d, CHALLENGE_ERROR, m);
        break;
    case T::CHALLENGE_CREATED:
        raise<p::ChallengeCreatedMessage>(d, CHALLENGE_CREATED, m);
        break;
    case T::CHALLENGE_PROPOSAL:
        raise<p::ChallengeProposalMessage>(d, CHALLENGE_PROPOSAL, m);
        break;
    case T::CHALLENGE_CANCELED:
        raise<p::ChallengeCanceledMessage>(d, CHALLENGE_CANCELED, m);
        break;
    case T::TOURNAMENT_OFFER_CANCELED:
        raise<p::TournamentOfferCanceledMessage>(d, TOURNAMENT_OFFER_CANCELED, m);
        break;
    case T::MATCH_SPECTATE_ERROR:
        raise<p::MatchSpectateErrorMessage>(d, MATCH_SPECTATE_ERROR, m);
        break;
    case T::RULES_CONSTANTS:
        // The rules go straight to the receiver without a module event. A missing record throws
        // before the receiver is called.
        _rules.applyRulesConstants(required<p::RulesConstantsMessage>(m));
        break;
    case T::ACCOUNT_INFORMATION:
        raise<p::AccountInformationMessage>(d, ACCOUNT_INFORMATION, m);
        break;
    case T::PREDEFINED_CLUBS:
        raise<p::PredefinedClubsMessage>(d, PREDEFINED_CLUBS, m);
        break;
    case T::INVALID_NAME_ERROR:
        // The event's name is narrower than the message type here: INVALID_NAME_ERROR goes out as
        // INVALID_CLUB_NAME_ERROR.
        raise<p::InvalidNameErrorMessage>(d, INVALID_CLUB_NAME_ERROR, m);
        break;
    case T::CLUB_INFORMATION: {
        _screens.displayMatchmaking();
        // This also guards the read below: an absent record is refused here, before
        // m.clubInformation is dereferenced, so the order must stay. For an invalid club the full
        // sequence is matchmaking screen, event, rebuild screen, event; a listener present
        // throughout hears the same record twice. A flag that is not set counts as a valid club.
        raise<p::ClubInformationMessage>(d, CLUB_INFORMATION, m);
        // The second raising reaches the club editor's commands, which set it up to rebuild the club.
        if (m.clubInformation->isInvalidClub.value_or(false)) {
            _screens.displayRebuildTeam();
            raise<p::ClubInformationMessage>(d, CLUB_INFORMATION, m);
        }
        break;
    }
    case T::RANKING_DATA:
        raise<p::RankingDataMessage>(d, RANKING_DATA, m);
        break;
    case T::MATCH_RESUME_FOREWARNING:
        // The type alone is the message: no sub-message is looked up and no event is raised.
        _screens.displayResumingMatch();
        break;
    case T::LADDER_DATA:
        raise<p::LadderDataMessage>(d, LADDER_DATA, m);
        break;
    case T::LADDER_REQUEST_ERROR:
        raise<p::LadderRequestErrorMessage>(d, LADDER_ERROR, m);
        break;
    case T::CREDIT_INFO:
        raise<p::CreditInfoMessage>(d, CREDIT_INFO, m);
        break;
    case T::PREMIUM_ASSET_LIST:
        raise<p::PremiumAssetListMessage>(d, PREMIUM_ASSET_LIST, m);
        break;
    case T::CUSTOMISATION_SESSION_ACCEPTED: {
        // Fetched before the screen changes, so a missing record throws while the current screen
        // still stands.
        const auto& accepted = required<p::CustomisationSessionAcceptedMessage>(m);
        _screens.displayPremiumService(static_cast<int>(accepted.customisationType));
        raise<p::CustomisationSessionAcceptedMessage>(d, CUSTOMISATION_SESSION_ACCEPTED, m);
        break;
    }
    case T::CUSTOMISATION_SESSION_REJECTED:
        raise<p::CustomisationSessionRejectedMessage>(d, CUSTOMISATION_SESSION_REJECTED, m);
        break;
    case T::CUSTOMISATION_ACCEPTED:
        raise<p::CustomisationAcceptedMessage>(d, CUSTOMISATION_ACCEPTED, m);
        break;
    case T::CUSTOMISATION_REFUSED:
        raise<p::CustomisationRefusedMessage>(d, CUSTOMISATION_REFUSED, m);
        break;
    case T::PREMIUM_CONTENT_UPDATED:
        raise<p::PremiumContentUpdatedMessage>(d, PREMIUM_CONTENT_UPDATED, m);
        break;
    case T::PING_RESULT:
        raise<p::PingResultMessage>(d, PING_RESULT, m);
        break;
    case T::TIME_RESULT:
        raise<p::TimeResultMessage>(d, TIME_RESULT, m);
        break;
    case T::WHOIS_RESULT:
        raise<p::WhoisResultMessage>(d, WHOIS_RESULT, m);
        break;
    case T::STATS_RESULT:
        raise<p::StatsResultMessage>(d, STATS_RESULT, m);
        break;
    case T::MODERATION_RESULT:
        raise<p::ModerationResultMessage>(d, MODERATION_RESULT, m);
        break;
    case T::NEXPLAY_WRAPPER: {
        const auto& wrapper = required<p::NexplayWrapperMessage>(m);
        // Sent from this handler's place in the pipeline, the inner message reaches the handlers
        // after this one, first of all LobbyNexplayMessageHandler, and does not come back here.
        context.sendUpstream(net::ChannelUpstreamDataEvent(wrapper.content.value()));
        break;
    }
    case T::OUTSTANDING_TOURNAMENTS:
        raise<p::OutstandingTournamentsMessage>(d, OUTSTANDING_TOURNAMENTS, m);
        break;
    case T::PAST_TOURNAMENTS:
        raise<p::PastTournamentsMessage>(d, PAST_TOURNAMENTS, m);
        break;
    case T::TOURNAMENT_LEADERBOARD:
        raise<p::TournamentLeaderboardMessage>(d, TOURNAMENT_LEADERBOARD, m);
        break;
    case T::TOURNAMENT_CLOSED:
        raise<p::TournamentClosedMessage>(d, TOURNAMENT_CLOSED, m);
        break;
    case T::ROUND_SKIPPED:
        raise<p::RoundSkippedMessage>(d, ROUND_SKIPPED_MESSAGE, m);
        break;
    case T::RUNNING_TOURNAMENT_MATCHES:
        raise<p::RunningTournamentMatchesMessage>(d, RUNNING_TOURNAMENT_MATCHES, m);
        break;
    default:
        // Tells messageReceived() to pass the envelope on. A new message type lands here until it
        // gets a case of its own.
        return false;
    }
    return true;
}

void LobbyMessageHandler::channelOpened(net::ChannelHandlerContext& context,
                                        const net::ChannelOpenedEvent& event) {
    ChannelEvent opened(CHANNEL_OPENED);
    _dispatcher.toModules(opened);
    context.sendUpstream(event);
}

void LobbyMessageHandler::channelClosed(net::ChannelHandlerContext& context,
                                        const net::ChannelClosedEvent& event) {
    // event.lost tells a connection that broke from a close that the client asked for; only the
    // former may be held back.
    lost(ChannelEvent(CHANNEL_CLOSED), event.lost);
    context.sendUpstream(event);
}

void LobbyMessageHandler::channelError(net::ChannelHandlerContext& context,
                                       const net::ChannelErrorEvent& event) {
    // An error counts as the server's side ending the connection, so in the tutorial it is held
    // like a lost connection.
    lost(ChannelEvent(CHANNEL_ERROR, event.text), true);
    context.sendUpstream(event);
}

// Suppose an error and then a lost close arrive during the tutorial: the error fills _held, the
// close finds it filled and is dropped, and deliverHeldNotice() later raises the error alone.
void LobbyMessageHandler::lost(ChannelEvent notice, bool byServer) {
    // A close that the client asked for (a screen that cannot go on) leads out at once.
    if (byServer && _screens.currentViewType() == shell::BrellumViews::TUTORIAL) {
        // Built in place with emplace, because the const text in ChannelEvent rules out assigning
        // one notice to another.
        if (!_held) _held.emplace(std::move(notice)); // the first says what happened
        return;
    }
    _screens.displayLogin();
    _dispatcher.toModules(notice);
}

bool LobbyMessageHandler::deliverHeldNotice() {
    if (!_held) return false;
    auto notice = std::move(*_held);
    // Emptied before the screen changes and the event is raised, so a listener that calls this
    // method again finds nothing held and the notice goes out once.
    _held.reset();
    _screens.displayLogin();
    _dispatcher.toModules(notice);
    return true;
}

LobbyNexplayMessageHandler::LobbyNexplayMessageHandler(
    shell::IBrellumViewDisplayer& screens,
    platform::Named<toolkit::NetworkEventDispatcher, "LOBBY"> dispatcher)
    : _screens(screens)
    , _dispatcher(*dispatcher) {}

void LobbyNexplayMessageHandler::messageReceived(net::ChannelHandlerContext& context,
                                                 const net::ChannelUpstreamDataEvent& event) {
    const auto* m = event.message.get<NexplayMessage>();
    if (!m) return context.sendUpstream(event);
    using T = NexplayMessage::Type;
    namespace p = protocol;
    auto& d = _dispatcher;
    switch (m->type) {
    case T::ERROR:
        // Session errors, login errors and login challenges bring up the login screen before their
        // event; the other kinds leave the current screen as it is.
        _screens.displayLogin();
        raise<p::ErrorMessage>(d, SESSION_ERROR, *m);
        break;
    case T::LOGIN_ERROR:
        _screens.displayLogin();
        raise<p::LoginErrorMessage>(d, LOGIN_ERROR, *m);
        break;
    case T::LOGIN_CHALLENGE:
        _screens.displayLogin();
        raise<p::LoginChallengeMessage>(d, LOGIN_MATCH_CHALLENGE, *m);
        break;
    case T::VERSION:
        raise<p::VersionMessage>(d, VERSION, *m);
        break;
    case T::CHOOSE_NICKNAME_REQUEST:
        raise<p::ChooseNicknameRequestMessage>(d, CHOOSE_NICKNAME_REQUEST, *m);
        break;
    case T::NICKNAME_SELECTION_ERROR:
        raise<p::NicknameSelectionErrorMessage>(d, NICKNAME_SELECTION_ERROR, *m);
        break;
    case T::LOGIN_REFERRAL:
        raise<p::LoginReferralMessage>(d, LOGIN_REFERRAL, *m);
        break;
    default:
        context.sendUpstream(event);
    }
}

} // namespace brellum::client::network
