#pragma once
// The lobby connection: its pipeline named "LOBBY", its handlers and blocker, the registry of
// secondary servers, and the commands that follow a referral and close the connection. Installed
// once by the root context, first of its global parts; nothing of it is ever rebuilt.

#include "client/network/channel_events.h"
#include "client/network/slave_servers.h"
#include "net/connection.h"
#include "net/log.h"
#include "net/pipeline.h"
#include "net/stages.h"
#include "platform/context.h"

namespace brellum::client::network {

/// The last handler added to LOBBY and so the first on its way out: while `block` is set, writes, open
/// and close requests stop here without a word. The replay console sets it for good.
class DownstreamBlocker : public net::SimpleChannelDownstreamHandler {
public:
    bool block = false;

protected:
    void writeRequested(net::ChannelHandlerContext& context,
                        const net::ChannelDownstreamDataEvent& event) override;
    void openRequested(net::ChannelHandlerContext& context,
                       const net::OpenChannelRequestEvent& event) override;
    void closeRequested(net::ChannelHandlerContext& context,
                        const net::CloseChannelRequestEvent& event) override;
};

/// Closes the lobby connection on CloseConnectionEvent. Stopping the social network's periodic refresh
/// belongs here too and arrives with that model.
struct CloseConnectionCommand {
    platform::Named<net::ChannelPipeline, "LOBBY"> pipeline;
    void execute();
};

class LobbyServerNetworkSetupContextPart : public platform::ContextPart {
public:
    static constexpr const char* PIPELINE_MAPPING_NAME = "LOBBY";
    static constexpr std::uint32_t MAX_NET_FRAME_LENGTH = net::MAX_FRAME_LENGTH;

    /// Real TCP by default; a test may hand in its own sockets.
    explicit LobbyServerNetworkSetupContextPart(net::Connection::SocketFactory makeSocket = {});
    void configure(platform::Context& context) override;

private:
    net::Connection::SocketFactory _makeSocket;
};

/// The network stages' log lines, on the client's logger of the given class.
net::Logger networkLogger(const std::string& qualifiedClassName);
/// The frame decoder of a server connection: a frame that fails to decode or to be handled goes to
/// the handler of uncaught errors, and the connection goes on.
std::shared_ptr<net::FixedLengthFrameDecoder> frameDecoder();

} // namespace brellum::client::network
