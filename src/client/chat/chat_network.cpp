/*
 * Turns incoming chat envelopes and connection changes into events on the application's context,
 * and chat lines into outgoing requests. The handlers work as links of a chain: each takes the
 * messages it knows and, apart from the services handler, passes the others upstream. Connection
 * events are both raised and passed on, so later handlers see them too. On the way out, the
 * factory picks the request type from the line's kind.
 */
#include "client/chat/chat_network.h"

#include "protocol/envelopes.h"
#include "toolkit/logging/logger.h"
#include "toolkit/utils/network_event.h"

namespace brellum::client::chat {

namespace {
const auto LOGGER = toolkit::logging::LoggerFactory::getLogger(
    "com.zizivazadadir.brellum.client.chat.network.ChatMessageHandler");

using Type = protocol::chat::ChatMessage::Type;

// Maps a record type to its event at compile time. The general template has no body, so calling
// raise() with a record that lacks a mapping fails to compile.
template <class Record> struct EventOf;
template <> struct EventOf<protocol::chat::ChatErrorMessage> {
    static constexpr auto name = ChatMessageHandler::EVT_CHANNEL_CHAT_ERROR;
};
template <> struct EventOf<protocol::chat::ReceiveFromClientMessage> {
    static constexpr auto name = ChatMessageHandler::EVT_MESSAGE_FROM_CLIENT;
};
template <> struct EventOf<protocol::chat::ReceiveFromChannelMessage> {
    static constexpr auto name = ChatMessageHandler::EVT_MESSAGE_FROM_CHANNEL;
};
template <> struct EventOf<protocol::chat::ChannelAvailableNotificationMessage> {
    static constexpr auto name = ChatMessageHandler::EVT_CHANNEL_AVAILABLE_NOTIFICATION;
};
template <> struct EventOf<protocol::chat::ChannelUnavailableNotificationMessage> {
    static constexpr auto name = ChatMessageHandler::EVT_CHANNEL_UNAVAILABLE_NOTIFICATION;
};
template <> struct EventOf<protocol::chat::ClientIsMuteMessage> {
    static constexpr auto name = ChatMessageHandler::EVT_CLIENT_IS_MUTE;
};
template <> struct EventOf<protocol::chat::ReportSuccessMessage> {
    static constexpr auto name = ChatMessageHandler::EVT_REPORT_SUCCESS;
};

template <class Record>
void raise(toolkit::NetworkEventDispatcher& dispatcher, const std::optional<Record>& record) {
    if (!record) return; // an envelope without its record raises nothing
    // The record is copied into shared, constant storage, so the event does not depend on the
    // envelope, which belongs to the received message.
    toolkit::NetworkMessageEvent event(EventOf<Record>::name, std::make_shared<const Record>(*record),
                                       std::string(protocol::Schema<Record>::QUALIFIED_NAME));
    dispatcher.toContext(event);
}
} // namespace

void ChatMessageHandler::messageReceived(net::ChannelHandlerContext& context,
                                         const net::ChannelUpstreamDataEvent& event) {
    const auto* envelope = event.message.get<protocol::chat::ChatMessage>();
    // Not a chat envelope: the next handler gets the event unchanged.
    if (!envelope) return context.sendUpstream(event);
    switch (envelope->type) {
    case Type::CHAT_ERROR:
        return raise(_dispatcher, envelope->chatError);
    case Type::RECEIVE_FROM_CLIENT:
        return raise(_dispatcher, envelope->receiveFromClient);
    case Type::RECEIVE_FROM_CHANNEL:
        return raise(_dispatcher, envelope->receiveFromChannel);
    case Type::CHANNEL_AVAILABLE_NOTIFICATION:
        return raise(_dispatcher, envelope->channelAvailableNotification);
    case Type::CHANNEL_UNAVAILABLE_NOTIFICATION:
        return raise(_dispatcher, envelope->channelUnavailableNotification);
    case Type::CLIENT_IS_MUTE:
        return raise(_dispatcher, envelope->clientIsMute);
    case Type::REPORT_SUCCESS:
        return raise(_dispatcher, envelope->reportSuccess);
    // The wrapped content goes on as a message of its own, so later handlers treat it as if it had
    // arrived without the chat envelope. A wrapper without content ends here.
    case Type::NEXPLAY_WRAPPER:
        if (envelope->nexplayWrapper && envelope->nexplayWrapper->content)
            context.sendUpstream(net::ChannelUpstreamDataEvent(*envelope->nexplayWrapper->content));
        return;
    // A kind not listed above is passed on whole instead of being dropped.
    default:
        return context.sendUpstream(event);
    }
}

void ChatMessageHandler::channelOpened(net::ChannelHandlerContext& context,
                                       const net::ChannelOpenedEvent& event) {
    platform::Event opened(EVT_CHAT_CONNECTION_OPENED);
    // The context hears of the opening before the handlers further up do. Closing and errors keep
    // the same order, so work done in a context listener comes before theirs.
    _dispatcher.toContext(opened);
    LOGGER.info("Connection to chat server opened!");
    context.sendUpstream(event);
}

void ChatMessageHandler::channelClosed(net::ChannelHandlerContext& context,
                                       const net::ChannelClosedEvent& event) {
    platform::Event closed(EVT_CHAT_CONNECTION_CLOSED);
    _dispatcher.toContext(closed);
    LOGGER.info("Connection to chat server closed!");
    context.sendUpstream(event);
}

void ChatMessageHandler::channelError(net::ChannelHandlerContext& context,
                                      const net::ChannelErrorEvent& event) {
    ChatConnectionErrorEvent error(EVT_CHAT_CONNECTION_ERROR, event.text);
    _dispatcher.toContext(error);
    LOGGER.info("Connection to chat server : error!! {}", event.text);
    // The error is reported and passed on; nothing here closes or reopens the connection.
    context.sendUpstream(event);
}

// An end point of the chain: the handler context is unused and nothing is sent upstream. Of all
// messages only a login error has an effect, and it is raised without its details.
void ChatServicesHandler::messageReceived(net::ChannelHandlerContext&,
                                          const net::ChannelUpstreamDataEvent& event) {
    const auto* services = event.message.get<protocol::NexplayMessage>();
    if (!services || services->type != protocol::NexplayMessage::Type::LOGIN_ERROR) return;
    platform::Event refused(ChatMessageHandler::EVT_CHAT_LOGIN_REFUSED);
    _dispatcher.toContext(refused);
}

void NexplayChatMessageHandler::messageReceived(net::ChannelHandlerContext& context,
                                                const net::ChannelUpstreamDataEvent& event) {
    const auto* services = event.message.get<protocol::NexplayMessage>();
    if (!services) return context.sendUpstream(event);
    using Type = protocol::NexplayMessage::Type;
    // Stops here with no event, so a handler placed further up does not receive a login error.
    // This test has to precede the next one, which would pass the message on.
    if (services->type == Type::LOGIN_ERROR) return;
    if (services->type != Type::LOGIN_CHALLENGE) return context.sendUpstream(event);
    if (!services->loginChallenge) return; // an envelope without its record raises nothing
    // As with chat records, the event carries its own copy along with the record's qualified
    // schema name. The challenge is consumed here and not sent upstream.
    toolkit::NetworkMessageEvent raised(
        LOGIN_CHAT_CHALLENGE,
        std::make_shared<const protocol::LoginChallengeMessage>(*services->loginChallenge),
        std::string(protocol::Schema<protocol::LoginChallengeMessage>::QUALIFIED_NAME));
    _dispatcher.toContext(raised);
}

protocol::chat::ClientChannelIdentification ChatNetworkMessageFactory::identify(int channelType,
                                                                                const Lang& lang) {
    protocol::chat::ClientChannelIdentification id;
    // The number is carried over unchanged, so the server kinds in ClientChannelType must keep the
    // same values as the protocol's ChannelType.
    id.channelType = static_cast<protocol::chat::ChannelType>(channelType);
    id.lang = lang;
    return id;
}

// PRIVATE exists only in the client, so such a line is addressed by nickname and its kind is never
// sent. Any other kind is treated as a server channel: a line of kind 2 in "fr" becomes a channel
// request whose identification holds 2 and "fr". The author is not copied into either request.
OutgoingLine ChatNetworkMessageFactory::create(const ChatMessageData& line) const {
    if (line.channelType == ClientChannelType::PRIVATE) {
        protocol::chat::SendMessageToClientRequestMessage record;
        record.message = line.text;
        record.toNickname = line.targetClientName.value_or("");
        return record;
    }
    protocol::chat::SendMessageToChannelRequestMessage record;
    record.message = line.text;
    record.toChannel = identify(line.channelType, line.lang);
    return record;
}

} // namespace brellum::client::chat
