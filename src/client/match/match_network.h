#pragma once
// The match connection "MATCH": its pipeline, built once at start-up and opened by each referral,
// and the handler that turns each envelope into a module event. A match information first asks the
// screen switcher for a fresh match screen, so its commands exist before the event is raised. An
// envelope of a handled type without its sub-message is logged and dropped.

#include "client/shell/screens.h"
#include "net/connection.h"
#include "net/pipeline.h"
#include "net/stages.h"
#include "platform/context.h"
#include "protocol/envelopes.h"
#include "toolkit/utils/network_event_dispatcher.h"

namespace brellum::client::match {

#define BRELLUM_MATCH_EVENT(NAME) "com.zizivazadadir.brellum.client.match.MatchMessageHandler." NAME

class MatchMessageHandler : public net::SimpleChannelUpstreamHandler {
public:
    static constexpr const char* MATCH_INFORMATION = BRELLUM_MATCH_EVENT("MATCH_INFORMATION");
    static constexpr const char* TEAM_STATE = BRELLUM_MATCH_EVENT("TEAM_STATE");
    static constexpr const char* FIELD_STATE = BRELLUM_MATCH_EVENT("FIELD_STATE");
    static constexpr const char* RESOLUTION_SCENARIO = BRELLUM_MATCH_EVENT("RESOLUTION_SCENARIO");
    static constexpr const char* MATCH_END = BRELLUM_MATCH_EVENT("MATCH_END");
    static constexpr const char* OPPONENT_DISCONNECTED = BRELLUM_MATCH_EVENT("OPPONENT_DISCONNECTED");
    static constexpr const char* OPPONENT_RECONNECTED = BRELLUM_MATCH_EVENT("OPPONENT_RECONNECTED");
    static constexpr const char* AWAITING_OPPONENT = BRELLUM_MATCH_EVENT("AWAITING_OPPONENT");
    static constexpr const char* SPECTATOR_JOINED = BRELLUM_MATCH_EVENT("SPECTATOR_JOINED");
    // Peers know this one by its older text.
    static constexpr const char* SPECTATOR_LEFT = BRELLUM_MATCH_EVENT("SPECTATOR_PARTED");
    static constexpr const char* CHANNEL_CLOSED = BRELLUM_MATCH_EVENT("CHANNEL_CLOSED");
    static constexpr const char* CHANNEL_ERROR = BRELLUM_MATCH_EVENT("CHANNEL_ERROR");

    MatchMessageHandler(shell::IBrellumViewDisplayer& screens,
                        platform::Named<toolkit::NetworkEventDispatcher, "MATCH"> dispatcher)
        : _screens(screens)
        , _dispatcher(*dispatcher) {}

protected:
    void messageReceived(net::ChannelHandlerContext& context,
                         const net::ChannelUpstreamDataEvent& event) override;
    void channelClosed(net::ChannelHandlerContext& context, const net::ChannelClosedEvent& event) override;
    void channelError(net::ChannelHandlerContext& context, const net::ChannelErrorEvent& event) override;

private:
    template <class T> void raise(const char* name, const protocol::BrellumMessage& envelope);
    shell::IBrellumViewDisplayer& _screens;
    toolkit::NetworkEventDispatcher& _dispatcher;
};

/// Builds and registers the MATCH pipeline; a root part installed after the lobby's.
class MatchNetworkContextPart : public platform::ContextPart {
public:
    static constexpr const char* MATCH = "MATCH";
    static constexpr std::uint32_t MAX_NET_FRAME_LENGTH = net::MAX_FRAME_LENGTH;

    /// Real TCP by default; a test may hand in its own sockets.
    explicit MatchNetworkContextPart(net::Connection::SocketFactory makeSocket = {});
    void configure(platform::Context& context) override;

private:
    net::Connection::SocketFactory _makeSocket;
};

} // namespace brellum::client::match
