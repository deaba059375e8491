#pragma once
// The chat for the whole run: its model, factories and commands in the root context, and its own
// connection, registered as the secondary server "CHAT" that the lobby's referral opens. The
// connection's events stay on the root context's own bus; the lobby's answers to chat commands and
// the match notices come through the modules' bus. Losing the chat server touches nothing else.

#include "client/chat/chat_model.h"
#include "net/connection.h"
#include "net/stages.h"
#include "platform/context.h"

namespace brellum::client::chat {

class ChatContextPart : public platform::ContextPart {
public:
    static constexpr const char* CHAT_SERVER = "CHAT";
    static constexpr std::uint32_t MAX_NET_FRAME_LENGTH = net::MAX_FRAME_LENGTH;

    /// Real TCP by default; a test may hand in its own sockets, clock and store.
    explicit ChatContextPart(net::Connection::SocketFactory makeSocket = {},
                             ChatClock clock = ChatClock::system(),
                             PreferredChannelsStore store = PreferredChannelsStore::local());
    void configure(platform::Context& context) override;

private:
    net::Connection::SocketFactory _makeSocket;
    ChatClock _clock;
    PreferredChannelsStore _store;

    void mapTypes(platform::Context& context);
    void mapCommands(platform::Context& context);
    void buildPipeline(platform::Context& context);
};

} // namespace brellum::client::chat
