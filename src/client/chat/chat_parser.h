#pragma once
// Reading a validated input line: a plain line goes to the active channel; a line that begins with
// "/" is a command word and a parameter, routed by the account's rights to a channel line, a command
// carried out in the client or one sent to a server.

#include "client/account/account_informations.h"
#include "client/chat/chat_model.h"

#include <memory>

namespace brellum::client::chat {

#define BRELLUM_CHAT_MESSAGE_EVENT(NAME) "com.zizivazadadir.brellum.client.chat.model.message." NAME

class ChatMessageParser {
public:
    static constexpr platform::EventType<ChatParsedMessageEvent> EVT_PUSH_MESSAGE{
        BRELLUM_CHAT_MESSAGE_EVENT("EVT_PUSH_MESSAGE")};
    static constexpr platform::EventType<ChatParsedMessageEvent> EVT_REMOTE_COMMAND{
        BRELLUM_CHAT_MESSAGE_EVENT("EVT_REMOTE_COMMAND")};
    static constexpr platform::EventType<ChatParsedMessageEvent> EVT_LOCAL_COMMAND{
        BRELLUM_CHAT_MESSAGE_EVENT("EVT_LOCAL_COMMAND")};
    static constexpr const char* PREFIX_COMMAND = "/";
    static constexpr const char* LETTER_CHANNEL_GENERAL = "g";
    static constexpr const char* LETTER_CHANNEL_PRIVATE = "w";
    static constexpr const char* LETTER_CHANNEL_ADMIN = "ad";
    static constexpr const char* LETTER_CHANNEL_TOURNAMENT = "t";
    static constexpr const char* LETTER_CHANNEL_MATCH = "m";
    static constexpr const char* LETTER_CHANNEL_MATCH_SPECTATOR = "s";
    static constexpr platform::EventType<ChatParsedMessageEvent> SEND_TO_CURRENT_CHANNEL{
        "send_to_current_channel"};
    static constexpr platform::EventType<ChatParsedMessageEvent> UNKNOWN_COMMAND{"unknown_command"};

    explicit ChatMessageParser(const account::AccountInformations& account)
        : _account(account) {}

    /// The event for a line that begins with "/".
    std::unique_ptr<ChatParsedMessageEvent> parseCommand(const std::string& text) const;
    /// The event for any validated line: trimmed, then a command or a line to the active channel.
    std::unique_ptr<ChatParsedMessageEvent> parse(const std::string& text) const;
    /// The channel kind of a channel letter, or -1.
    static int getChannelType(const std::string& letter);

private:
    const account::AccountInformations& _account;
};

/// Splits "word rest" at the first space after a run of non-spaces; nothing when there is no such space.
std::optional<std::pair<std::string, std::string>> splitFirstWord(const std::string& text);
std::string trim(const std::string& text);
std::string toLower(std::string text);

#undef BRELLUM_CHAT_MESSAGE_EVENT

} // namespace brellum::client::chat
