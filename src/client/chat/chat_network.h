#pragma once
// The chat connection's own upstream stages and the records of outgoing lines. Every envelope that
// the chat server sends becomes one event on the chat's context (never on the modules' bus); the
// connection's opening, closing and errors too. A refused referred login closes the connection.

#include "client/chat/chat_model.h"
#include "net/pipeline.h"
#include "platform/inject.h"
#include "protocol/chat/chat.h"
#include "toolkit/utils/network_event.h"
#include "toolkit/utils/network_event_dispatcher.h"

#include <variant>

namespace brellum::client::chat {

#define BRELLUM_CHAT_HANDLER_EVENT(NAME)                                                                     \
    "com.zizivazadadir.brellum.client.chat.network.ChatMessageHandler." NAME

/// The connection's error, with its text.
struct ChatConnectionErrorEvent : platform::Event {
    ChatConnectionErrorEvent(platform::EventType<ChatConnectionErrorEvent> type, std::string errorText)
        : Event(type)
        , text(std::move(errorText)) {}
    std::unique_ptr<Event> clone() const override {
        return std::make_unique<ChatConnectionErrorEvent>(*this);
    }
    const std::string text;
};

class ChatMessageHandler : public net::SimpleChannelUpstreamHandler {
public:
    static constexpr platform::EventType<platform::Event> EVT_CHAT_CONNECTION_OPENED{
        BRELLUM_CHAT_HANDLER_EVENT("EVT_CHAT_CONNECTION_OPENED")};
    static constexpr platform::EventType<platform::Event> EVT_CHAT_CONNECTION_CLOSED{
        BRELLUM_CHAT_HANDLER_EVENT("EVT_CHAT_CONNECTION_CLOSED")};
    static constexpr platform::EventType<ChatConnectionErrorEvent> EVT_CHAT_CONNECTION_ERROR{
        BRELLUM_CHAT_HANDLER_EVENT("EVT_CHAT_CONNECTION_ERROR")};
    static constexpr platform::EventType<toolkit::NetworkMessageEvent> EVT_CHANNEL_CHAT_ERROR{
        BRELLUM_CHAT_HANDLER_EVENT("EVT_CHANNEL_CHAT_ERROR")};
    static constexpr platform::EventType<toolkit::NetworkMessageEvent> EVT_MESSAGE_FROM_CLIENT{
        BRELLUM_CHAT_HANDLER_EVENT("EVT_MESSAGE_FROM_CLIENT")};
    static constexpr platform::EventType<toolkit::NetworkMessageEvent> EVT_MESSAGE_FROM_CHANNEL{
        BRELLUM_CHAT_HANDLER_EVENT("EVT_MESSAGE_FROM_CHANNEL")};
    static constexpr platform::EventType<toolkit::NetworkMessageEvent> EVT_CHANNEL_AVAILABLE_NOTIFICATION{
        BRELLUM_CHAT_HANDLER_EVENT("EVT_CHANNEL_AVAILABLE_NOTIFICATION")};
    static constexpr platform::EventType<toolkit::NetworkMessageEvent> EVT_CHANNEL_UNAVAILABLE_NOTIFICATION{
        BRELLUM_CHAT_HANDLER_EVENT("EVT_CHANNEL_UNAVAILABLE_NOTIFICATION")};
    static constexpr platform::EventType<toolkit::NetworkMessageEvent> EVT_CLIENT_IS_MUTE{
        BRELLUM_CHAT_HANDLER_EVENT("EVT_CLIENT_IS_MUTE")};
    static constexpr platform::EventType<toolkit::NetworkMessageEvent> EVT_REPORT_SUCCESS{
        BRELLUM_CHAT_HANDLER_EVENT("EVT_REPORT_SUCCESS")};
    /// The chat server refused the referred login.
    static constexpr platform::EventType<platform::Event> EVT_CHAT_LOGIN_REFUSED{
        BRELLUM_CHAT_HANDLER_EVENT("EVT_CHAT_LOGIN_REFUSED")};

    explicit ChatMessageHandler(platform::Named<toolkit::NetworkEventDispatcher, "CHAT"> dispatcher)
        : _dispatcher(*dispatcher) {}

protected:
    void messageReceived(net::ChannelHandlerContext& context,
                         const net::ChannelUpstreamDataEvent& event) override;
    void channelOpened(net::ChannelHandlerContext& context, const net::ChannelOpenedEvent& event) override;
    void channelClosed(net::ChannelHandlerContext& context, const net::ChannelClosedEvent& event) override;
    void channelError(net::ChannelHandlerContext& context, const net::ChannelErrorEvent& event) override;

private:
    toolkit::NetworkEventDispatcher& _dispatcher;
};

/// After the referred-login stage: a login error from the chat server raises EVT_CHAT_LOGIN_REFUSED.
/// Every other services message ends here.
class ChatServicesHandler : public net::SimpleChannelUpstreamHandler {
public:
    explicit ChatServicesHandler(platform::Named<toolkit::NetworkEventDispatcher, "CHAT"> dispatcher)
        : _dispatcher(*dispatcher) {}

protected:
    void messageReceived(net::ChannelHandlerContext& context,
                         const net::ChannelUpstreamDataEvent& event) override;

private:
    toolkit::NetworkEventDispatcher& _dispatcher;
};

/// A second services stage for the chat connection, which the chat pipeline does not include: a
/// login error ends here, a login challenge is raised on the chat's context, all else passes on.
class NexplayChatMessageHandler : public net::SimpleChannelUpstreamHandler {
public:
    static constexpr platform::EventType<toolkit::NetworkMessageEvent> LOGIN_CHAT_CHALLENGE{
        "com.zizivazadadir.brellum.client.chat.network.NexplayChatMessageHandler.LOGIN_CHAT_CHALLENGE"};

    explicit NexplayChatMessageHandler(platform::Named<toolkit::NetworkEventDispatcher, "CHAT"> dispatcher)
        : _dispatcher(*dispatcher) {}

protected:
    void messageReceived(net::ChannelHandlerContext& context,
                         const net::ChannelUpstreamDataEvent& event) override;

private:
    toolkit::NetworkEventDispatcher& _dispatcher;
};

using OutgoingLine = std::variant<protocol::chat::SendMessageToClientRequestMessage,
                                  protocol::chat::SendMessageToChannelRequestMessage>;

struct ChatNetworkMessageFactory {
    /// A private line to its target, any other to its channel.
    OutgoingLine create(const ChatMessageData& line) const;
    static protocol::chat::ClientChannelIdentification identify(int channelType, const Lang& lang);
};

#undef BRELLUM_CHAT_HANDLER_EVENT

} // namespace brellum::client::chat
