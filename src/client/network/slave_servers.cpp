/*
 * Turns a referral into an open connection that begins with a login. The command finds the
 * server's record by type, checks the address, stores the token and opens the pipeline; the
 * handler, sharing that record, reads the token once the channel is open.
 */
#include "client/network/slave_servers.h"

#include <stdexcept>

namespace brellum::client::network {

void SlaverServerConnectionManager::putSlaveServerInformation(const std::string& type,
                                                              std::shared_ptr<SlaveServerInformation> info) {
    // Refusing null here lets a null from the find method mean just one thing: the type is not
    // registered.
    if (!info) throw std::invalid_argument("no server information for " + type);
    _servers[type] = std::move(info);
}

SlaveServerInformation&
SlaverServerConnectionManager::getSlaveServerInformation(const std::string& type) const {
    auto* found = findSlaveServerInformation(type);
    if (!found) throw std::invalid_argument("Unknown server Type " + type);
    return *found;
}

SlaveServerInformation*
SlaverServerConnectionManager::findSlaveServerInformation(const std::string& type) const {
    auto it = _servers.find(type);
    return it == _servers.end() ? nullptr : it->second.get();
}

ReferredLoginConnectionHandler::ReferredLoginConnectionHandler(std::shared_ptr<SlaveServerInformation> server,
                                                               Wrap wrap)
    : _server(std::move(server))
    , _wrap(std::move(wrap)) {
    // The members are tested because the parameters have already been moved from.
    if (!_server || !_wrap)
        throw std::invalid_argument("ReferredLoginConnectionHandler: server and wrapper needed");
}

void ReferredLoginConnectionHandler::channelOpened(net::ChannelHandlerContext&,
                                                   const net::ChannelOpenedEvent&) {
    protocol::ReferredSlaveLoginMessage login;
    login.token = _server->authenticationToken;
    // Sent through the pipeline and not the context, so that the login starts at the last
    // downstream handler; in MATCH the encoders are added after this one.
    _server->pipeline->sendDownstream(_wrap(protocol::wrap<protocol::NexplayMessage>(std::move(login))));
}

void LoginReferralCommand::execute() {
    const auto& referral = event.message<protocol::LoginReferralMessage>();
    auto& server = registry.getSlaveServerInformation(referral.slaveType.value_or(""));
    if (!referral.slaveAddress || !referral.slaveAddress->host)
        throw std::invalid_argument("A referral to " + server.slaveType + " without an address");
    const auto port = referral.slaveAddress->port;
    if (port == 0 || port > 65535)
        throw std::invalid_argument("A referral to " + server.slaveType + " with the bad port " +
                                    std::to_string(port));
    // Stored only after every check, so a refused referral leaves the earlier token, and before
    // opening, because the opened handler reads it.
    server.authenticationToken = referral.token;
    server.pipeline->openConnection(*referral.slaveAddress->host, static_cast<int>(port));
}

void CloseMatchConnectionCommand::execute() {
    // The lookup that does not throw is used, so without a registered MATCH server this does
    // nothing.
    auto* match = registry.findSlaveServerInformation("MATCH");
    if (match && match->pipeline->connected()) match->pipeline->closeConnection();
}

} // namespace brellum::client::network
