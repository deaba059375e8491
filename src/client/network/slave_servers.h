#pragma once
// The secondary servers (MATCH, CHAT) that the lobby refers the client to. Each part that owns such a
// connection registers it at start-up; a referral stores its token here and opens the connection,
// whose referred-login handler then sends that token as the first message.

#include "net/pipeline.h"
#include "platform/events.h"
#include "protocol/envelopes.h"
#include "toolkit/utils/network_event.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace brellum::client::network {

struct SlaveServerInformation {
    SlaveServerInformation(std::string type, std::shared_ptr<net::ChannelPipeline> serverPipeline)
        : slaveType(std::move(type))
        , pipeline(std::move(serverPipeline)) {}

    const std::string slaveType;
    const std::shared_ptr<net::ChannelPipeline> pipeline;
    /// The token of the latest referral to this server; unset until the first.
    std::optional<std::string> authenticationToken;
    /// Where replayed messages enter this server's pipeline: its own message handler, set by its owner.
    const net::ChannelHandler* messageHandler = nullptr;
};

class SlaverServerConnectionManager {
public:
    /// A second registration under the same type replaces the first.
    void putSlaveServerInformation(const std::string& type, std::shared_ptr<SlaveServerInformation> info);
    /// Throws std::invalid_argument "Unknown server Type " and the type for one not registered.
    SlaveServerInformation& getSlaveServerInformation(const std::string& type) const;
    /// Null for a type not registered.
    SlaveServerInformation* findSlaveServerInformation(const std::string& type) const;

private:
    std::map<std::string, std::shared_ptr<SlaveServerInformation>> _servers;
};

/// Sends the referred login with the server's latest token when its connection opens, and keeps the
/// opened event for itself. Stands last among its pipeline's upstream handlers.
class ReferredLoginConnectionHandler : public net::SimpleChannelUpstreamHandler {
public:
    using Wrap = std::function<net::Message(protocol::NexplayMessage)>;
    ReferredLoginConnectionHandler(std::shared_ptr<SlaveServerInformation> server, Wrap wrap);

    /// For a connection whose wrapper record W carries the services envelope in `content`.
    template <class W>
    static std::shared_ptr<ReferredLoginConnectionHandler>
    forWrapper(std::shared_ptr<SlaveServerInformation> server) {
        return std::make_shared<ReferredLoginConnectionHandler>(std::move(server),
                                                                [](protocol::NexplayMessage m) {
                                                                    W wrapper{};
                                                                    wrapper.content = std::move(m);
                                                                    return net::Message(std::move(wrapper));
                                                                });
    }

protected:
    void channelOpened(net::ChannelHandlerContext& context, const net::ChannelOpenedEvent& event) override;

private:
    std::shared_ptr<SlaveServerInformation> _server;
    Wrap _wrap;
};

/// Follows the lobby's referral: stores the token with the named server and opens its connection to
/// the referral's address. A port outside 1..65535 is refused before anything is stored.
struct LoginReferralCommand {
    SlaverServerConnectionManager& registry;
    const toolkit::NetworkMessageEvent& event;
    void execute();
};

/// Closes the MATCH connection when the lobby is lost or left, so that it never stays signed in after
/// the match screen that would have closed it is gone. Mapped at the root for the whole run.
struct CloseMatchConnectionCommand {
    SlaverServerConnectionManager& registry;
    void execute();
};

} // namespace brellum::client::network
