#pragma once
// The match connection: the pipeline named "MATCH", registered with the lobby's secondary servers
// so that the lobby's referral opens it with a referred login. Its entry handler raises the match
// information (1201) to all modules and then shows the match screen with the match's stadium and,
// for a match information without a side, as a spectator. The match's other messages go on up the
// pipeline to the handlers the match flow adds after this one.

#include "client/application/screens.h"
#include "net/connection.h"
#include "net/pipeline.h"
#include "platform/context.h"
#include "toolkit/utils/network_event_dispatcher.h"

namespace brellum::client::network {

class MatchEntryHandler : public net::SimpleChannelUpstreamHandler {
public:
    static constexpr const char* MATCH_INFORMATION =
        "com.zizivazadadir.brellum.client.match.MatchMessageHandler.MATCH_INFORMATION";
    MatchEntryHandler(application::IBrellumViewDisplayer& screens,
                      platform::Named<toolkit::NetworkEventDispatcher, "MATCH"> dispatcher)
        : _screens(screens)
        , _dispatcher(*dispatcher) {}

protected:
    void messageReceived(net::ChannelHandlerContext& context,
                         const net::ChannelUpstreamDataEvent& event) override;

private:
    application::IBrellumViewDisplayer& _screens;
    toolkit::NetworkEventDispatcher& _dispatcher;
};

class MatchNetworkContextPart : public platform::ContextPart {
public:
    static constexpr const char* PIPELINE_MAPPING_NAME = "MATCH";
    explicit MatchNetworkContextPart(net::Connection::SocketFactory makeSocket = {});
    void configure(platform::Context& context) override;

private:
    net::Connection::SocketFactory _makeSocket;
};

} // namespace brellum::client::network
