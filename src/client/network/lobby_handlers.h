/*
 * LobbyMessageHandler answers for game envelopes and for the state of the connection,
 * LobbyNexplayMessageHandler for the services messages that the first one unwraps. Both raise
 * their events on the same LOBBY dispatcher. The constants are the contract with the rest of the
 * client: the handlers raise events under them, and the lobby setup maps commands to some of them,
 * such as the login referral and the loss of the connection. The only state that changes between
 * messages is one held notice, filled when the connection is lost during the tutorial and emptied
 * by deliverHeldNotice().
 */
#pragma once
// The two upstream handlers at the end of the LOBBY pipeline. They turn every message of the lobby
// server into a module event named after its kind (commands map those names), a screen switch or an
// update of the rules, and the connection's opening, closing and errors into ChannelEvents.

#include "client/network/channel_events.h"
#include "client/network/rules_receiver.h"
#include "client/shell/screens.h"
#include "net/pipeline.h"
#include "platform/inject.h"
#include "toolkit/utils/network_event.h"
#include "toolkit/utils/network_event_dispatcher.h"

#include <optional>

namespace brellum::client::network {

// Joins two adjacent string literals, so NAME must itself be a literal and not a variable.
// "WAITING_LIST" gives a name that ends in "LobbyMessageHandler.WAITING_LIST". Both macros are
// undefined at the end of the header and cannot be used by the files that include it.
#define BRELLUM_LOBBY_EVENT(NAME) "com.zizivazadadir.brellum.client.network.LobbyMessageHandler." NAME
// The other handler's name in the prefix keeps its events apart from the lobby ones, even if both
// should use the same last part.
#define BRELLUM_SERVICES_EVENT(NAME)                                                                         \
    "com.zizivazadadir.brellum.client.network.LobbyNexplayMessageHandler." NAME

// Must stand before LobbyNexplayMessageHandler in the pipeline, since it forwards unwrapped
// services messages upstream. Most constants match the message type of the same name; the ones
// that differ are noted below. Adding a message kind takes a constant here and a case in
// dispatch().
class LobbyMessageHandler : public net::SimpleChannelUpstreamHandler {
public:
    static constexpr platform::EventType<toolkit::NetworkMessageEvent> WAITING_LIST{
        BRELLUM_LOBBY_EVENT("WAITING_LIST")};
    static constexpr platform::EventType<toolkit::NetworkMessageEvent> CHALLENGE_ERROR{
        BRELLUM_LOBBY_EVENT("CHALLENGE_ERROR")};
    static constexpr platform::EventType<toolkit::NetworkMessageEvent> CHALLENGE_CREATED{
        BRELLUM_LOBBY_EVENT("CHALLENGE_CREATED")};
    static constexpr platform::EventType<toolkit::NetworkMessageEvent> CHALLENGE_PROPOSAL{
        BRELLUM_LOBBY_EVENT("CHALLENGE_PROPOSAL")};
    static constexpr platform::EventType<toolkit::NetworkMessageEvent> CHALLENGE_CANCELED{
        BRELLUM_LOBBY_EVENT("CHALLENGE_CANCELED")};
    // Peers know this one by its older name.
    static constexpr platform::EventType<toolkit::NetworkMessageEvent> TOURNAMENT_OFFER_CANCELED{
        BRELLUM_LOBBY_EVENT("TOURNAMENT_REQUEST_CANCELED")};
    static constexpr platform::EventType<toolkit::NetworkMessageEvent> MATCH_SPECTATE_ERROR{
        BRELLUM_LOBBY_EVENT("MATCH_SPECTATE_ERROR")};
    static constexpr platform::EventType<toolkit::NetworkMessageEvent> ACCOUNT_INFORMATION{
        BRELLUM_LOBBY_EVENT("ACCOUNT_INFORMATION")};
    static constexpr platform::EventType<toolkit::NetworkMessageEvent> PREDEFINED_CLUBS{
        BRELLUM_LOBBY_EVENT("PREDEFINED_CLUBS")};
    // Raised for the message type INVALID_NAME_ERROR, with an InvalidNameErrorMessage as its
    // record.
    static constexpr platform::EventType<toolkit::NetworkMessageEvent> INVALID_CLUB_NAME_ERROR{
        BRELLUM_LOBBY_EVENT("INVALID_CLUB_NAME_ERROR")};
    // Raised once with the matchmaking screen up and, if the record marks the club as invalid, a
    // second time after the switch to the rebuild screen. Listeners must cope with both.
    static constexpr platform::EventType<toolkit::NetworkMessageEvent> CLUB_INFORMATION{
        BRELLUM_LOBBY_EVENT("CLUB_INFORMATION")};
    static constexpr platform::EventType<toolkit::NetworkMessageEvent> RANKING_DATA{
        BRELLUM_LOBBY_EVENT("RANKING_DATA")};
    static constexpr platform::EventType<toolkit::NetworkMessageEvent> LADDER_DATA{
        BRELLUM_LOBBY_EVENT("LADDER_DATA")};
    // Raised for the message type LADDER_REQUEST_ERROR.
    static constexpr platform::EventType<toolkit::NetworkMessageEvent> LADDER_ERROR{
        BRELLUM_LOBBY_EVENT("LADDER_ERROR")};
    static constexpr platform::EventType<toolkit::NetworkMessageEvent> CREDIT_INFO{
        BRELLUM_LOBBY_EVENT("CREDIT_INFO")};
    static constexpr platform::EventType<toolkit::NetworkMessageEvent> PREMIUM_ASSET_LIST{
        BRELLUM_LOBBY_EVENT("PREMIUM_ASSET_LIST")};
    // By the time this is raised, the premium screen for the accepted kind of customisation is
    // already displayed.
    static constexpr platform::EventType<toolkit::NetworkMessageEvent> CUSTOMISATION_SESSION_ACCEPTED{
        BRELLUM_LOBBY_EVENT("CUSTOMISATION_SESSION_ACCEPTED")};
    static constexpr platform::EventType<toolkit::NetworkMessageEvent> CUSTOMISATION_SESSION_REJECTED{
        BRELLUM_LOBBY_EVENT("CUSTOMISATION_SESSION_REJECTED")};
    static constexpr platform::EventType<toolkit::NetworkMessageEvent> CUSTOMISATION_ACCEPTED{
        BRELLUM_LOBBY_EVENT("CUSTOMISATION_ACCEPTED")};
    static constexpr platform::EventType<toolkit::NetworkMessageEvent> CUSTOMISATION_REFUSED{
        BRELLUM_LOBBY_EVENT("CUSTOMISATION_REFUSED")};
    static constexpr platform::EventType<toolkit::NetworkMessageEvent> PREMIUM_CONTENT_UPDATED{
        BRELLUM_LOBBY_EVENT("PREMIUM_CONTENT_UPDATED")};
    static constexpr platform::EventType<toolkit::NetworkMessageEvent> PING_RESULT{
        BRELLUM_LOBBY_EVENT("PING_RESULT")};
    static constexpr platform::EventType<toolkit::NetworkMessageEvent> TIME_RESULT{
        BRELLUM_LOBBY_EVENT("TIME_RESULT")};
    static constexpr platform::EventType<toolkit::NetworkMessageEvent> WHOIS_RESULT{
        BRELLUM_LOBBY_EVENT("WHOIS_RESULT")};
    static constexpr platform::EventType<toolkit::NetworkMessageEvent> STATS_RESULT{
        BRELLUM_LOBBY_EVENT("STATS_RESULT")};
    static constexpr platform::EventType<toolkit::NetworkMessageEvent> MODERATION_RESULT{
        BRELLUM_LOBBY_EVENT("MODERATION_RESULT")};
    static constexpr platform::EventType<toolkit::NetworkMessageEvent> OUTSTANDING_TOURNAMENTS{
        BRELLUM_LOBBY_EVENT("OUTSTANDING_TOURNAMENTS")};
    static constexpr platform::EventType<toolkit::NetworkMessageEvent> PAST_TOURNAMENTS{
        BRELLUM_LOBBY_EVENT("PAST_TOURNAMENTS")};
    static constexpr platform::EventType<toolkit::NetworkMessageEvent> TOURNAMENT_LEADERBOARD{
        BRELLUM_LOBBY_EVENT("TOURNAMENT_LEADERBOARD")};
    static constexpr platform::EventType<toolkit::NetworkMessageEvent> TOURNAMENT_CLOSED{
        BRELLUM_LOBBY_EVENT("TOURNAMENT_CLOSED")};
    // The message type is plain ROUND_SKIPPED; only the event has the longer name.
    static constexpr platform::EventType<toolkit::NetworkMessageEvent> ROUND_SKIPPED_MESSAGE{
        BRELLUM_LOBBY_EVENT("ROUND_SKIPPED_MESSAGE")};
    static constexpr platform::EventType<toolkit::NetworkMessageEvent> RUNNING_TOURNAMENT_MATCHES{
        BRELLUM_LOBBY_EVENT("RUNNING_TOURNAMENT_MATCHES")};
    // This and the next two carry a ChannelEvent instead of a protocol record. They come from the
    // connection's own callbacks and not from dispatch().
    static constexpr platform::EventType<ChannelEvent> CHANNEL_OPENED{BRELLUM_LOBBY_EVENT("CHANNEL_OPENED")};
    // May be raised well after the connection went, when the notice was held in the tutorial.
    // Commands mapped to it, such as the one that closes the match connection, then wait just as
    // long. The same goes for CHANNEL_ERROR.
    static constexpr platform::EventType<ChannelEvent> CHANNEL_CLOSED{BRELLUM_LOBBY_EVENT("CHANNEL_CLOSED")};
    // The only one of the three whose event is given a text, taken from the channel's error.
    static constexpr platform::EventType<ChannelEvent> CHANNEL_ERROR{BRELLUM_LOBBY_EVENT("CHANNEL_ERROR")};

    // Keeps references and owns none of the three, so the screens, the dispatcher and the rules
    // receiver must outlive the handler.
    LobbyMessageHandler(shell::IBrellumViewDisplayer& screens,
                        platform::Named<toolkit::NetworkEventDispatcher, "LOBBY"> dispatcher,
                        RulesConstantsReceiver& rules);

    /// The tutorial needs no server: a connection lost while it shows is told when the player leaves
    /// it. Then this shows the login screen and raises the held close or error, and gives true;
    /// false when nothing was held.
    bool deliverHeldNotice();

protected:
    void messageReceived(net::ChannelHandlerContext& context,
                         const net::ChannelUpstreamDataEvent& event) override;
    // This and the two callbacks below pass their event on upstream after the notice has been
    // raised or held; holding a notice delays only the modules, not the later handlers.
    void channelOpened(net::ChannelHandlerContext& context, const net::ChannelOpenedEvent& event) override;
    void channelClosed(net::ChannelHandlerContext& context, const net::ChannelClosedEvent& event) override;
    void channelError(net::ChannelHandlerContext& context, const net::ChannelErrorEvent& event) override;

private:
    shell::IBrellumViewDisplayer& _screens;
    toolkit::NetworkEventDispatcher& _dispatcher;
    // Gets the RULES_CONSTANTS records by a direct call; no module event announces them.
    RulesConstantsReceiver& _rules;
    // Room for one notice: while it is filled, later ones are dropped. Empty means that nothing
    // waits to be told.
    std::optional<ChannelEvent> _held; // a close or an error met in the tutorial

    /// The login screen and the close or error, unless the server's side ended the connection while
    /// the tutorial shows: then it waits.
    void lost(ChannelEvent notice, bool byServer);
    /// False for a type that this handler does not act on.
    bool dispatch(net::ChannelHandlerContext& context, const protocol::BrellumMessage& envelope);
};

// Handles the services messages, which reach it as the content of a NEXPLAY_WRAPPER envelope. It
// keeps no state between messages and leaves the connection's opening and closing to
// LobbyMessageHandler.
class LobbyNexplayMessageHandler : public net::SimpleChannelUpstreamHandler {
public:
    // Raised for the services message type ERROR, after the login screen is shown.
    static constexpr platform::EventType<toolkit::NetworkMessageEvent> SESSION_ERROR{
        BRELLUM_SERVICES_EVENT("SESSION_ERROR")};
    static constexpr platform::EventType<toolkit::NetworkMessageEvent> LOGIN_ERROR{
        BRELLUM_SERVICES_EVENT("LOGIN_ERROR")};
    // Raised for the message type LOGIN_CHALLENGE, also after the login screen is shown, so that
    // screen is up when the challenge arrives.
    static constexpr platform::EventType<toolkit::NetworkMessageEvent> LOGIN_MATCH_CHALLENGE{
        BRELLUM_SERVICES_EVENT("LOGIN_MATCH_CHALLENGE")};
    static constexpr platform::EventType<toolkit::NetworkMessageEvent> VERSION{
        BRELLUM_SERVICES_EVENT("VERSION")};
    static constexpr platform::EventType<toolkit::NetworkMessageEvent> CHOOSE_NICKNAME_REQUEST{
        BRELLUM_SERVICES_EVENT("CHOOSE_NICKNAME_REQUEST")};
    static constexpr platform::EventType<toolkit::NetworkMessageEvent> NICKNAME_SELECTION_ERROR{
        BRELLUM_SERVICES_EVENT("NICKNAME_SELECTION_ERROR")};
    // The lobby setup maps this to LoginReferralCommand; the handler itself only raises it and
    // changes no screen.
    static constexpr platform::EventType<toolkit::NetworkMessageEvent> LOGIN_REFERRAL{
        BRELLUM_SERVICES_EVENT("LOGIN_REFERRAL")};

    // The same dispatcher as LobbyMessageHandler uses, kept by reference, so it must outlive this
    // handler too.
    LobbyNexplayMessageHandler(shell::IBrellumViewDisplayer& screens,
                               platform::Named<toolkit::NetworkEventDispatcher, "LOBBY"> dispatcher);

protected:
    void messageReceived(net::ChannelHandlerContext& context,
                         const net::ChannelUpstreamDataEvent& event) override;

private:
    shell::IBrellumViewDisplayer& _screens;
    toolkit::NetworkEventDispatcher& _dispatcher;
};

#undef BRELLUM_LOBBY_EVENT
#undef BRELLUM_SERVICES_EVENT

} // namespace brellum::client::network
