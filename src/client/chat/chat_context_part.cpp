/*
 * Sets up the chat in a context: shared objects go into the injector, events are tied to the
 * commands that answer them, and the server connection is assembled and filed under its name. The
 * order counts, since objects made early in one step are drawn from the injector by later ones. At
 * run time the message handler's events start commands, which change the model, post lines or
 * write to a pipeline.
 */
#include "client/chat/chat_context_part.h"

#include "client/chat/chat_commands.h"
#include "client/network/lobby_handlers.h"
#include "client/network/lobby_setup.h"
#include "client/network/slave_servers.h"
#include "net/stages.h"
#include "platform/socket.h"

namespace brellum::client::chat {

using toolkit::NetworkMessageEvent;

// An empty factory, which is the default argument, is replaced here, so buildPipeline can hand
// _makeSocket on without a check.
ChatContextPart::ChatContextPart(net::Connection::SocketFactory makeSocket, ChatClock clock,
                                 PreferredChannelsStore store)
    : _makeSocket(makeSocket ? std::move(makeSocket)
                             : net::Connection::SocketFactory(platform::makeTcpSocket))
    , _clock(std::move(clock))
    , _store(std::move(store)) {}

void ChatContextPart::configure(platform::Context& context) {
    mapTypes(context);
    mapCommands(context);
    buildPipeline(context);
}

void ChatContextPart::mapTypes(platform::Context& context) {
    auto& injector = context.injector;
    // Mapped only when the injector has no account yet; otherwise the chat reads the one already
    // there, so its nickname agrees with the rest of the client.
    if (!injector.has<account::AccountInformations>()) injector.mapSingleton<account::AccountInformations>();
    injector.mapValue(std::make_shared<ChatClock>(_clock));
    injector.mapSingleton<ChannelInformationsFactory>();
    injector.mapSingleton<ChatConnectionState>();
    // The model is built at once rather than on demand, so the account must be mapped before this
    // line. The store reaches it only as an argument here.
    injector.mapValue<IChatModel>(std::make_shared<ChatModel>(
        context.dispatcher, injector.get<account::AccountInformations>(), _clock, _store));
    injector.mapSingleton<ChatMessageFactory>();
    injector.mapSingleton<ChatNetworkMessageFactory>();
    // ChatLines keeps references to the model, the message factory and a translator. The
    // translator is not mapped here, so the context must supply it.
    injector.mapSingleton<ChatLines>();
}

void ChatContextPart::mapCommands(platform::Context& context) {
    using H = ChatMessageHandler;
    using L = network::LobbyMessageHandler;
    // The map has to match the bus that raises the event: own for the chat connection, panel,
    // parser and model, modules for lobby answers and match notices.
    auto& own = context.commandMap;
    auto& modules = context.moduleCommandMap;
    own.mapEvent<ChatConnectionOpenedCommand>(H::EVT_CHAT_CONNECTION_OPENED);
    own.mapEvent<ChatConnectionClosedCommand>(H::EVT_CHAT_CONNECTION_CLOSED);
    own.mapEvent<ChatErrorCommand, NetworkMessageEvent>(H::EVT_CHANNEL_CHAT_ERROR);
    own.mapEvent<ChatConnectionErrorCommand>(H::EVT_CHAT_CONNECTION_ERROR);
    own.mapEvent<ChatLoginRefusedCommand>(H::EVT_CHAT_LOGIN_REFUSED);
    own.mapEvent<ReceiveChatMessageFromChannelCommand, NetworkMessageEvent>(H::EVT_MESSAGE_FROM_CHANNEL);
    own.mapEvent<ReceiveChatMessageFromClientCommand, NetworkMessageEvent>(H::EVT_MESSAGE_FROM_CLIENT);
    own.mapEvent<MuteClientCommand, NetworkMessageEvent>(H::EVT_CLIENT_IS_MUTE);
    own.mapEvent<ReportSuccessCommand, NetworkMessageEvent>(H::EVT_REPORT_SUCCESS);
    // A typed line takes two steps: this command gets the bus and the raw text, then the parser's
    // push, local or remote event starts one of the three commands mapped for them below.
    own.mapEvent<ParseChatMessageCommand, ChatTextEvent>(ChatViewEvents::EVT_TEXT_VALIDATED);
    own.mapEvent<ChangeChannelRegisterCommand, ChannelEnableChangeEvent>(
        ChatViewEvents::EVT_CHANNEL_REGISTER_CHANGE);
    own.mapEvent<ViewRequestActivableChannelsListCommand>(
        ChatViewEvents::EVT_REQUEST_ACTIVABLE_CHANNELS_LIST);
    own.mapEvent<SelectActiveChannelCommand, ChannelSelectorEvent>(ChatViewEvents::EVT_CHANNEL_SELECTED);
    own.mapEvent<PushChatMessageCommand, ChatParsedMessageEvent>(ChatMessageParser::EVT_PUSH_MESSAGE);
    own.mapEvent<ChatLocalCommand, ChatParsedMessageEvent>(ChatMessageParser::EVT_LOCAL_COMMAND);
    own.mapEvent<ChatRemoteCommand, ChatParsedMessageEvent>(ChatMessageParser::EVT_REMOTE_COMMAND);
    modules.mapEvent<PingResultCommand, NetworkMessageEvent>(L::PING_RESULT);
    modules.mapEvent<TimeResultCommand, NetworkMessageEvent>(L::TIME_RESULT);
    modules.mapEvent<WhoisResultCommand, NetworkMessageEvent>(L::WHOIS_RESULT);
    modules.mapEvent<StatsResultCommand, NetworkMessageEvent>(L::STATS_RESULT);
    modules.mapEvent<ModerationResultCommand, NetworkMessageEvent>(L::MODERATION_RESULT);
    own.mapEvent<ReceiveChannelsConfigurationCommand, NetworkMessageEvent>(
        H::EVT_CHANNEL_AVAILABLE_NOTIFICATION);
    own.mapEvent<ReceiveChannelsUnavailableCommand, NetworkMessageEvent>(
        H::EVT_CHANNEL_UNAVAILABLE_NOTIFICATION);
    // ChangeChannelRegisterCommand has no pipeline, so a ticked box reaches the server by way of
    // the model's registered and unregistered events.
    own.mapEvent<CommitChannelRegistrationCommand, ChatChannelEvent>(ChatModel::EVT_CHANNEL_REGISTERED);
    own.mapEvent<CommitChannelUnregistrationCommand, ChatChannelEvent>(ChatModel::EVT_CHANNEL_UNREGISTERED);
    using O = OpponentDisconnectedCommand;
    // One command serves three notices; it takes a plain platform::Event, hence no event type in
    // the mapping.
    modules.mapEvent<O>(O::OPPONENT_DISCONNECTED);
    modules.mapEvent<O>(O::OPPONENT_RECONNECTED);
    modules.mapEvent<O>(O::AWAITING_OPPONENT);
    using S = SpectatorJoinedCommand;
    modules.mapEvent<S, NetworkMessageEvent>(S::SPECTATOR_JOINED);
    modules.mapEvent<S, NetworkMessageEvent>(S::SPECTATOR_LEFT);
}

void ChatContextPart::buildPipeline(platform::Context& context) {
    auto& injector = context.injector;
    auto pipeline = net::buildPipeline(std::make_shared<net::Connection>(_makeSocket));
    injector.mapSingleton<toolkit::NetworkEventDispatcher>(CHAT_SERVER);
    // This name must equal the "CHAT" in the commands' Named type, or they would not be given this
    // pipeline.
    injector.mapValue(pipeline, CHAT_SERVER);
    injector.mapSingleton<ChatMessageHandler>();
    injector.mapSingleton<ChatServicesHandler>();

    auto server = std::make_shared<network::SlaveServerInformation>(CHAT_SERVER, pipeline);
    auto handler = injector.getShared<ChatMessageHandler>();
    // A bare pointer: the pipeline shares ownership of this same handler further down.
    server->messageHandler = handler.get();
    injector.get<network::SlaverServerConnectionManager>().putSlaveServerInformation(CHAT_SERVER, server);

    // Stage order is part of the protocol. Incoming bytes must be cut into frames before they can
    // be decoded, and decoded before the handlers see them. Outgoing records need the last three
    // stages from the bottom up: wrapped, encoded, then framed.
    pipeline->addLast(network::frameDecoder());
    pipeline->addLast(std::make_shared<net::ProtobufMessageDecoder<protocol::chat::ChatMessage>>());
    pipeline->addLast(handler);
    pipeline->addLast(
        network::ReferredLoginConnectionHandler::forWrapper<protocol::chat::NexplayWrapperMessage>(server));
    pipeline->addLast(injector.getShared<ChatServicesHandler>());
    pipeline->addLast(std::make_shared<net::FixedLengthFrameEncoder>());
    pipeline->addLast(std::make_shared<net::ProtobufMessageEncoder>());
    pipeline->addLast(std::make_shared<net::ChatMessageWrapper>());
}

} // namespace brellum::client::chat
