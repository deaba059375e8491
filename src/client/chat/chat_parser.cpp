#include "client/chat/chat_parser.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <regex>
#include <string_view>

namespace brellum::client::chat {

namespace {
enum class Right { EVERYONE, MODERATOR, ADMINISTRATOR };
struct Route {
    std::string_view word;
    platform::EventType<ChatParsedMessageEvent> event;
    Right right;
};
constexpr auto PUSH = ChatMessageParser::EVT_PUSH_MESSAGE;
constexpr auto LOCAL = ChatMessageParser::EVT_LOCAL_COMMAND;
constexpr auto REMOTE = ChatMessageParser::EVT_REMOTE_COMMAND;
constexpr std::array ROUTES{
    Route{"g", PUSH, Right::EVERYONE},
    Route{"m", PUSH, Right::EVERYONE},
    Route{"w", PUSH, Right::EVERYONE},
    Route{"t", PUSH, Right::EVERYONE},
    Route{"s", PUSH, Right::EVERYONE},
    Route{"ad", PUSH, Right::MODERATOR},
    Route{"aide", LOCAL, Right::EVERYONE},
    Route{"?", LOCAL, Right::EVERYONE},
    Route{"help", LOCAL, Right::EVERYONE},
    Route{"ayuda", LOCAL, Right::EVERYONE},
    Route{"hilfe", LOCAL, Right::EVERYONE},
    Route{"version", LOCAL, Right::EVERYONE},
    Route{"clear", LOCAL, Right::EVERYONE},
    Route{"ignore", LOCAL, Right::EVERYONE},
    Route{"unignore", LOCAL, Right::EVERYONE},
    Route{"join", LOCAL, Right::EVERYONE},
    Route{"part", LOCAL, Right::EVERYONE},
    Route{"ping", REMOTE, Right::EVERYONE},
    Route{"whois", REMOTE, Right::EVERYONE},
    Route{"time", REMOTE, Right::EVERYONE},
    Route{"watch", REMOTE, Right::EVERYONE},
    Route{"msgall", REMOTE, Right::MODERATOR},
    Route{"shortmute", REMOTE, Right::MODERATOR},
    Route{"longmute", REMOTE, Right::MODERATOR},
    Route{"mute", REMOTE, Right::MODERATOR},
    Route{"unmute", REMOTE, Right::MODERATOR},
    Route{"report", REMOTE, Right::MODERATOR},
    Route{"kick", REMOTE, Right::ADMINISTRATOR},
    Route{"stats", REMOTE, Right::ADMINISTRATOR},
    Route{"ban", REMOTE, Right::ADMINISTRATOR},
    Route{"shortban", REMOTE, Right::ADMINISTRATOR},
    Route{"longban", REMOTE, Right::ADMINISTRATOR},
    Route{"unban", REMOTE, Right::ADMINISTRATOR},
};
} // namespace

std::string toLower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

std::string trim(const std::string& text) {
    const auto isSpace = [](unsigned char c) { return std::isspace(c) != 0; };
    auto begin = std::find_if_not(text.begin(), text.end(), isSpace);
    auto end = std::find_if_not(text.rbegin(), std::string::const_reverse_iterator(begin), isSpace).base();
    return std::string(begin, end);
}

std::optional<std::pair<std::string, std::string>> splitFirstWord(const std::string& text) {
    static const std::regex WORD("([^ ]+) (.*)");
    std::smatch match;
    if (!std::regex_search(text, match, WORD)) return std::nullopt;
    return std::pair{match[1].str(), match[2].str()};
}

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
        word = text.substr(1);
    }
    word = toLower(word);
    for (const auto& route : ROUTES) {
        if (route.word != word) continue;
        const bool allowed =
            route.right == Right::EVERYONE ||
            (route.right == Right::MODERATOR && (_account.moderator || _account.administrator)) ||
            (route.right == Right::ADMINISTRATOR && _account.administrator);
        if (!allowed) break;
        return std::make_unique<ChatParsedMessageEvent>(route.event, word, param);
    }
    return std::make_unique<ChatParsedMessageEvent>(EVT_LOCAL_COMMAND, UNKNOWN_COMMAND, word);
}

std::unique_ptr<ChatParsedMessageEvent> ChatMessageParser::parse(const std::string& text) const {
    std::string trimmed = trim(text);
    if (!trimmed.empty() && trimmed[0] == '/') return parseCommand(trimmed);
    return std::make_unique<ChatParsedMessageEvent>(EVT_PUSH_MESSAGE, SEND_TO_CURRENT_CHANNEL, trimmed);
}

} // namespace brellum::client::chat
