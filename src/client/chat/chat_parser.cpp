/*
 * Turns a typed line into one event that says who must handle it: a channel push, a command run
 * locally or one sent away. The line is trimmed, a leading slash sends it to the command reader,
 * and the word found there is looked up in a fixed table that also holds the right it needs. Each
 * line yields an event, since whatever finds no permitted route becomes the unknown command. The
 * small text helpers at namespace level keep no state.
 */
#include "client/chat/chat_parser.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <regex>
#include <string_view>

namespace brellum::client::chat {

namespace {
// The least right a word needs; an administrator also passes where a moderator is asked for.
enum class Right { EVERYONE, MODERATOR, ADMINISTRATOR };
struct Route {
    std::string_view word;
    platform::EventType<ChatParsedMessageEvent> event;
    Right right;
};
constexpr auto PUSH = ChatMessageParser::EVT_PUSH_MESSAGE;
constexpr auto LOCAL = ChatMessageParser::EVT_LOCAL_COMMAND;
constexpr auto REMOTE = ChatMessageParser::EVT_REMOTE_COMMAND;
using P = ChatMessageParser;
// Words are compared with lower-case input, so an entry with a capital would never match. Each
// word stands once, which makes the order of entries irrelevant.
constexpr std::array ROUTES{
    Route{P::LETTER_CHANNEL_GENERAL, PUSH, Right::EVERYONE},
    Route{P::LETTER_CHANNEL_MATCH, PUSH, Right::EVERYONE},
    Route{P::LETTER_CHANNEL_PRIVATE, PUSH, Right::EVERYONE},
    Route{P::LETTER_CHANNEL_TOURNAMENT, PUSH, Right::EVERYONE},
    Route{P::LETTER_CHANNEL_MATCH_SPECTATOR, PUSH, Right::EVERYONE},
    Route{P::LETTER_CHANNEL_ADMIN, PUSH, Right::MODERATOR},
    Route{P::AIDE_COMMAND, LOCAL, Right::EVERYONE},
    Route{P::HELP2_COMMAND, LOCAL, Right::EVERYONE},
    Route{P::HELP_COMMAND, LOCAL, Right::EVERYONE},
    Route{P::AYUDA_COMMAND, LOCAL, Right::EVERYONE},
    Route{P::HILFE_COMMAND, LOCAL, Right::EVERYONE},
    Route{P::VERSION_COMMAND, LOCAL, Right::EVERYONE},
    Route{P::CLEAR_COMMAND, LOCAL, Right::EVERYONE},
    Route{P::IGNORE_COMMAND, LOCAL, Right::EVERYONE},
    Route{P::UNIGNORE_COMMAND, LOCAL, Right::EVERYONE},
    Route{P::JOIN_COMMAND, LOCAL, Right::EVERYONE},
    Route{P::PART_COMMAND, LOCAL, Right::EVERYONE},
    Route{P::PING_COMMAND, REMOTE, Right::EVERYONE},
    Route{P::WHOIS_COMMAND, REMOTE, Right::EVERYONE},
    Route{P::TIME_COMMAND, REMOTE, Right::EVERYONE},
    Route{P::WATCH_COMMAND, REMOTE, Right::EVERYONE},
    Route{P::MSGALL_COMMAND, REMOTE, Right::MODERATOR},
    Route{P::SHORTMUTE_COMMAND, REMOTE, Right::MODERATOR},
    Route{P::LONGMUTE_COMMAND, REMOTE, Right::MODERATOR},
    Route{P::MUTE_COMMAND, REMOTE, Right::MODERATOR},
    Route{P::UNMUTE_COMMAND, REMOTE, Right::MODERATOR},
    Route{P::REPORT_COMMAND, REMOTE, Right::MODERATOR},
    Route{P::KICK_COMMAND, REMOTE, Right::ADMINISTRATOR},
    Route{P::STATS_COMMAND, REMOTE, Right::ADMINISTRATOR},
    Route{P::BAN_COMMAND, REMOTE, Right::ADMINISTRATOR},
    Route{P::SHORTBAN_COMMAND, REMOTE, Right::ADMINISTRATOR},
    Route{P::LONGBAN_COMMAND, REMOTE, Right::ADMINISTRATOR},
    Route{P::UNBAN_COMMAND, REMOTE, Right::ADMINISTRATOR},
};
} // namespace

std::string toLower(std::string text) {
    // The unsigned char parameter matters: std::tolower is undefined for negative values other
    // than EOF, which a plain char above 127 can give.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

std::string trim(const std::string& text) {
    const auto isSpace = [](unsigned char c) { return std::isspace(c) != 0; };
    auto begin = std::find_if_not(text.begin(), text.end(), isSpace);
    // The backward search stops at begin, so a text of spaces alone gives an empty string instead
    // of a reversed range.
    auto end = std::find_if_not(text.rbegin(), std::string::const_reverse_iterator(begin), isSpace).base();
    return std::string(begin, end);
}

std::optional<std::pair<std::string, std::string>> splitFirstWord(const std::string& text) {
    static const std::regex WORD("([^ ]+) (.*)");
    std::smatch match;
    // A search, not a full match, so leading spaces are skipped: "bob hi all" gives "bob" and "hi
    // all", "bob " gives "bob" and an empty rest, and "bob" alone gives nothing.
    if (!std::regex_search(text, match, WORD)) return std::nullopt;
    return std::pair{match[1].str(), match[2].str()};
}

// Compares exactly, so it expects the lower-case word parseCommand() produces. These are the same
// six letters that the table routes as pushes; a new channel letter needs an entry in both.
int ChatMessageParser::getChannelType(const std::string& letter) {
    if (letter == LETTER_CHANNEL_GENERAL) return ClientChannelType::GENERAL;
    if (letter == LETTER_CHANNEL_MATCH) return ClientChannelType::MATCH;
    if (letter == LETTER_CHANNEL_MATCH_SPECTATOR) return ClientChannelType::MATCH_SPECTATOR;
    if (letter == LETTER_CHANNEL_PRIVATE) return ClientChannelType::PRIVATE;
    if (letter == LETTER_CHANNEL_ADMIN) return ClientChannelType::ADMIN;
    if (letter == LETTER_CHANNEL_TOURNAMENT) return ClientChannelType::TOURNAMENT;
    return -1;
}

std::unique_ptr<ChatParsedMessageEvent> ChatMessageParser::parseCommand(const std::string& text) const {
    // The first slash that starts a word followed by a space, wherever it stands.
    static const std::regex COMMAND("/([^ ]+) (.*)");
    std::smatch match;
    std::string word;
    std::optional<std::string> param;
    if (std::regex_search(text, match, COMMAND)) {
        word = match[1].str();
        param = match[2].str();
    } else {
        // No word followed by a space: all after the first character is the word and the parameter
        // stays unset, as with "/clear". The text must not be empty, or substr throws; parse()
        // ensures this.
        word = text.substr(1);
    }
    // Only the word is lowered; "/W Bob Hi" gives "w" with the parameter "Bob Hi".
    word = toLower(word);
    for (const auto& route : ROUTES) {
        if (route.word != word) continue;
        const bool allowed =
            route.right == Right::EVERYONE ||
            (route.right == Right::MODERATOR && (_account.moderator || _account.administrator)) ||
            (route.right == Right::ADMINISTRATOR && _account.administrator);
        // Leaves the loop for the unknown command, so a moderator who types "/kick Bob" gets the
        // same answer as for a word that does not exist, with "kick" as its parameter and "Bob"
        // dropped.
        if (!allowed) break;
        return std::make_unique<ChatParsedMessageEvent>(route.event, word, param);
    }
    return std::make_unique<ChatParsedMessageEvent>(EVT_LOCAL_COMMAND, UNKNOWN_COMMAND, word);
}

std::unique_ptr<ChatParsedMessageEvent> ChatMessageParser::parse(const std::string& text) const {
    std::string trimmed = trim(text);
    // Trimming comes first, so "  /help" is still a command; the empty check guards the look at
    // the first character.
    if (!trimmed.empty() && trimmed[0] == '/') return parseCommand(trimmed);
    // An empty line also ends here, as a push with an empty text.
    return std::make_unique<ChatParsedMessageEvent>(EVT_PUSH_MESSAGE, SEND_TO_CURRENT_CHANNEL, trimmed);
}

} // namespace brellum::client::chat
