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
    static constexpr const char* AIDE_COMMAND = "aide";
    static constexpr const char* HELP_COMMAND = "help";
    static constexpr const char* AYUDA_COMMAND = "ayuda";
    static constexpr const char* HILFE_COMMAND = "hilfe";
    static constexpr const char* HELP2_COMMAND = "?";
    static constexpr const char* VERSION_COMMAND = "version";
    static constexpr const char* PING_COMMAND = "ping";
    static constexpr const char* TIME_COMMAND = "time";
    static constexpr const char* WHOIS_COMMAND = "whois";
    static constexpr const char* STATS_COMMAND = "stats";
    static constexpr const char* MSGALL_COMMAND = "msgall";
    static constexpr const char* KICK_COMMAND = "kick";
    static constexpr const char* SHORTBAN_COMMAND = "shortban";
    static constexpr const char* LONGBAN_COMMAND = "longban";
    static constexpr const char* BAN_COMMAND = "ban";
    static constexpr const char* UNBAN_COMMAND = "unban";
    static constexpr const char* SHORTMUTE_COMMAND = "shortmute";
    static constexpr const char* LONGMUTE_COMMAND = "longmute";
    static constexpr const char* MUTE_COMMAND = "mute";
    static constexpr const char* CLEAR_COMMAND = "clear";
    static constexpr const char* IGNORE_COMMAND = "ignore";
    static constexpr const char* UNIGNORE_COMMAND = "unignore";
    static constexpr const char* JOIN_COMMAND = "join";
    static constexpr const char* PART_COMMAND = "part";
    static constexpr const char* REPORT_COMMAND = "report";
    static constexpr const char* UNMUTE_COMMAND = "unmute";
    static constexpr const char* WATCH_COMMAND = "watch";
    /// The command of a plain line, for the active channel.
    static constexpr const char* SEND_TO_CURRENT_CHANNEL = "send_to_current_channel";
    /// The command of a word that is unknown or not the account's to use; its parameter is the word.
    static constexpr const char* UNKNOWN_COMMAND = "unknown_command";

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
