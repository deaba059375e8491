/*
 * Builds the pipeline of the match connection and turns what arrives on it into module events.
 * Incoming data is cut into frames, decoded into envelopes and handed to the message handler,
 * which picks a record type by the envelope's type and raises a copy of that record to the
 * modules. A closed channel or a channel error is told to the modules too, then travels on along
 * the pipeline. The injector mappings have to stand before the handler is built, since its
 * constructor asks for the dispatcher.
 */
#include "client/match/match_network.h"

#include "client/network/channel_events.h"
#include "client/network/lobby_setup.h"
#include "client/network/slave_servers.h"
#include "net/stages.h"
#include "platform/socket.h"
#include "toolkit/logging/logger.h"
#include "toolkit/utils/network_event.h"

#include <stdexcept>

namespace brellum::client::match {

namespace {
const auto LOGGER =
    toolkit::logging::LoggerFactory::getLogger("com.zizivazadadir.brellum.client.match.MatchMessageHandler");
}

template <class T>
void MatchMessageHandler::raise(platform::EventType<toolkit::NetworkMessageEvent> name,
                                const protocol::BrellumMessage& envelope) {
    const T* record = protocol::subMessage<T>(envelope);
    // An envelope without its record raises nothing; the failure reaches the uncaught-error handler.
    if (!record)
        throw std::invalid_argument("message null should be of type " +
                                    std::string(protocol::Schema<T>::QUALIFIED_NAME));
    // The event shares this copy, so a listener may keep the record after the envelope is gone.
    auto shared = std::make_shared<const T>(*record);
    // Compiled for the match information alone, so the other record types need neither a stadium
    // nor a side.
    if constexpr (std::is_same_v<T, protocol::MatchInformationMessage>) {
        try {
            // A record without a side passes true as the second argument, one with a side passes
            // false.
            _screens.displayMatch(static_cast<int>(shared->matchStadium), !shared->side.has_value());
        } catch (const std::invalid_argument& e) {
            // Returning here leaves the event unraised as well. Any other kind of exception leaves
            // the method.
            LOGGER.error("{}: the match is not opened", e.what());
            return;
        }
    }
    toolkit::NetworkMessageEvent event(name, shared, std::string(protocol::Schema<T>::QUALIFIED_NAME));
    _dispatcher.toModules(event);
}

void MatchMessageHandler::messageReceived(net::ChannelHandlerContext& context,
                                          const net::ChannelUpstreamDataEvent& event) {
    const auto* envelope = event.message.get<protocol::BrellumMessage>();
    // Messages of other kinds belong to handlers further along; stopping them here would hide them
    // from the login handler added after this one.
    if (!envelope) return context.sendUpstream(event);
    LOGGER.info("Received {}", std::string(protocol::nameOf(envelope->type).value_or("null")));
    using T = protocol::BrellumMessage::Type;
    namespace p = protocol;
    const auto& m = *envelope;
    switch (m.type) {
    case T::MATCH_INFORMATION:
        return raise<p::MatchInformationMessage>(MATCH_INFORMATION, m);
    case T::TEAM_STATE:
        return raise<p::TeamStateMessage>(TEAM_STATE, m);
    case T::FIELD_STATE:
        return raise<p::FieldStateMessage>(FIELD_STATE, m);
    case T::RESOLUTION_SCENARIO:
        return raise<p::ResolutionScenarioMessage>(RESOLUTION_SCENARIO, m);
    case T::MATCH_END:
        return raise<p::MatchEndMessage>(MATCH_END, m);
    case T::OPPONENT_DISCONNECTED:
        return raise<p::OpponentDisconnectedMessage>(OPPONENT_DISCONNECTED, m);
    case T::OPPONENT_RECONNECTED:
        return raise<p::OpponentReconnectedMessage>(OPPONENT_RECONNECTED, m);
    case T::AWAITING_OPPONENT:
        return raise<p::AwaitingOpponentMessage>(AWAITING_OPPONENT, m);
    case T::MATCH_SPECTATOR_JOIN_NOTIFICATION:
        return raise<p::MatchSpectatorJoinNotificationMessage>(SPECTATOR_JOINED, m);
    case T::MATCH_SPECTATOR_PART_NOTIFICATION:
        return raise<p::MatchSpectatorPartNotificationMessage>(SPECTATOR_LEFT, m);
    // Other envelope types end here: they are logged above, but neither raised nor sent further
    // along.
    default:
        return;
    }
}

void MatchMessageHandler::channelClosed(net::ChannelHandlerContext& context,
                                        const net::ChannelClosedEvent& event) {
    // The modules hear of the close before the handlers further along do.
    network::ChannelEvent closed(CHANNEL_CLOSED);
    _dispatcher.toModules(closed);
    context.sendUpstream(event);
}

void MatchMessageHandler::channelError(net::ChannelHandlerContext& context,
                                       const net::ChannelErrorEvent& event) {
    network::ChannelEvent error(CHANNEL_ERROR, event.text);
    _dispatcher.toModules(error);
    context.sendUpstream(event);
}

// An empty factory tests false, and the platform's TCP sockets take its place.
MatchNetworkContextPart::MatchNetworkContextPart(net::Connection::SocketFactory makeSocket)
    : _makeSocket(makeSocket ? std::move(makeSocket)
                             : net::Connection::SocketFactory(platform::makeTcpSocket)) {}

void MatchNetworkContextPart::configure(platform::Context& context) {
    auto& injector = context.injector;
    auto connection = std::make_shared<net::Connection>(_makeSocket);
    connection->answerLimit = network::answerLimit(injector, false);
    auto pipeline = net::buildPipeline(connection);
    // Mapped under the name the handler's constructor asks for, so this must come before the
    // handler is fetched below.
    injector.mapSingleton<toolkit::NetworkEventDispatcher>(MATCH);
    injector.mapValue(pipeline, MATCH);
    injector.mapSingleton<MatchMessageHandler>();

    auto server = std::make_shared<network::SlaveServerInformation>(MATCH, pipeline);
    auto handler = injector.getShared<MatchMessageHandler>();
    // A bare pointer, so the handler has to live as long as the server information uses it.
    server->messageHandler = handler.get();
    injector.get<network::SlaverServerConnectionManager>().putSlaveServerInformation(MATCH, server);

    // Order matters: the protobuf decoder needs whole frames, and the handler needs decoded
    // envelopes.
    pipeline->addLast(network::frameDecoder());
    pipeline->addLast(std::make_shared<net::ProtobufMessageDecoder<protocol::BrellumMessage>>());
    pipeline->addLast(handler);
    pipeline->addLast(
        network::ReferredLoginConnectionHandler::forWrapper<protocol::NexplayWrapperMessage>(server));
    // Outgoing messages take the chain from its end: wrapped first, then encoded to bytes, then
    // framed by length.
    pipeline->addLast(std::make_shared<net::FixedLengthFrameEncoder>());
    pipeline->addLast(std::make_shared<net::ProtobufMessageEncoder>());
    pipeline->addLast(std::make_shared<net::BrellumMessageWrapper>(
        net::Sender::CLIENT,
        network::networkLogger("com.zizivazadadir.brellum.client.network.BrellumMessageWrapper")));
}

} // namespace brellum::client::match
