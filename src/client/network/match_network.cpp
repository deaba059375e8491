/*
 * Receives the match information and builds the pipeline that brings it in. Incoming bytes are cut
 * into frames, decoded into an envelope and offered to the entry handler, which tells the modules
 * first and the screens second. The same pipeline object is put into the server record that a
 * referral looks up, so opening that record's connection drives the handlers added here.
 */
#include "client/network/match_network.h"

#include "client/network/lobby_setup.h"
#include "client/network/slave_servers.h"
#include "net/stages.h"
#include "platform/socket.h"
#include "toolkit/logging/logger.h"
#include "toolkit/utils/network_event.h"

namespace brellum::client::network {

namespace {
const auto LOGGER =
    toolkit::logging::LoggerFactory::getLogger("com.zizivazadadir.brellum.client.match.MatchMessageHandler");
}

void MatchEntryHandler::messageReceived(net::ChannelHandlerContext& context,
                                        const net::ChannelUpstreamDataEvent& event) {
    const auto* envelope = event.message.get<protocol::BrellumMessage>();
    // Anything that is not a match information, also a message of another kind, passes on
    // untouched. One whose record is missing stops below, reaching neither the modules nor later
    // handlers.
    if (!envelope || envelope->type != protocol::BrellumMessage::Type::MATCH_INFORMATION)
        return context.sendUpstream(event);
    const auto* information = protocol::subMessage<protocol::MatchInformationMessage>(*envelope);
    if (!information) {
        LOGGER.warn("A match information without its record was dropped.");
        return;
    }
    LOGGER.info("Received {}", "MATCH_INFORMATION");
    // The event gets its own copy of the record, since `information` only points into the envelope
    // of the message being handled.
    toolkit::NetworkMessageEvent opened(
        MATCH_INFORMATION, std::make_shared<const protocol::MatchInformationMessage>(*information),
        std::string(protocol::Schema<protocol::MatchInformationMessage>::QUALIFIED_NAME));
    _dispatcher.toModules(opened);
    _screens.displayMatch(static_cast<int>(information->matchStadium), !information->side.has_value());
    context.sendUpstream(event);
}

MatchNetworkContextPart::MatchNetworkContextPart(net::Connection::SocketFactory makeSocket)
    : _makeSocket(makeSocket ? std::move(makeSocket)
                             : net::Connection::SocketFactory(platform::makeTcpSocket)) {}

void MatchNetworkContextPart::configure(platform::Context& context) {
    auto& injector = context.injector;
    auto pipeline = net::buildPipeline(std::make_shared<net::Connection>(_makeSocket));
    injector.mapValue(pipeline, PIPELINE_MAPPING_NAME);
    injector.mapSingleton<toolkit::NetworkEventDispatcher>(PIPELINE_MAPPING_NAME);
    injector.mapSingleton<MatchEntryHandler>();

    auto server = std::make_shared<SlaveServerInformation>(PIPELINE_MAPPING_NAME, pipeline);
    // The handler's constructor asks for the dispatcher named "MATCH", so both mappings above have
    // to come before this request.
    auto handler = injector.getShared<MatchEntryHandler>();
    // A plain pointer without ownership; the same handler object joins the pipeline below.
    server->messageHandler = handler.get();
    injector.get<SlaverServerConnectionManager>().putSlaveServerInformation(PIPELINE_MAPPING_NAME, server);

    pipeline->addLast(std::make_shared<net::FixedLengthFrameDecoder>(
        LobbyServerNetworkSetupContextPart::MAX_NET_FRAME_LENGTH,
        networkLogger("com.zizivazadadir.nexplay.net.codec.FixedLengthFrameDecoder")));
    pipeline->addLast(std::make_shared<net::ProtobufMessageDecoder<protocol::BrellumMessage>>());
    pipeline->addLast(handler);
    // This handler does not pass the opened event on, so an upstream handler added after it would
    // not learn of the opening from it.
    pipeline->addLast(ReferredLoginConnectionHandler::forWrapper<protocol::NexplayWrapperMessage>(server));
    // Outgoing messages meet the last handler first: they are wrapped, then encoded, then framed,
    // the reverse of the order in which these three are added.
    pipeline->addLast(std::make_shared<net::FixedLengthFrameEncoder>());
    pipeline->addLast(std::make_shared<net::ProtobufMessageEncoder>());
    pipeline->addLast(std::make_shared<net::BrellumMessageWrapper>(
        net::Sender::CLIENT,
        networkLogger("com.zizivazadadir.brellum.client.network.BrellumMessageWrapper")));
}

} // namespace brellum::client::network
