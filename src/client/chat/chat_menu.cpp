/*
 * Maps a top-level screen id to a context, then builds the popup for a clicked nickname from that
 * context, the player's own name and the account's rights. The builder keeps no state of its own:
 * each call reads the account afresh and returns a new menu, so a change of rights shows the next
 * time a menu is built. Lines carry ready-made events, and nothing is dispatched here.
 */
#include "client/chat/chat_menu.h"

#include "client/chat/chat_commands.h"

namespace brellum::client::chat {

int ChatMenuContexts::fromViewType(std::uint32_t viewType) {
    switch (viewType) {
    case 3: // the home screen, whichever of its views is open
        return IDLE;
    case 6: // the match
        return IN_GAME;
    default:
        return BUSY;
    }
}

ChatMenu ChatContextualMenuBuilder::buildMenuFromContext(int context, const std::string& nickname) const {
    const bool own = nickname == _account.nickname;
    const bool idle = context == ChatMenuContexts::IDLE;
    const bool staff = _account.moderator || _account.administrator;
    ChatMenu menu{nickname, {}};
    // One key serves as the line's identifier and as its translation lookup. Lines stay on the
    // chat's context unless toModules is passed as true.
    auto add = [&](const char* key, std::shared_ptr<const platform::Event> event, bool toModules = false) {
        menu.lines.push_back({key, _translator.getText(key), std::move(event), toModules});
    };
    auto local = [&](const char* command) {
        return std::make_shared<ChatParsedMessageEvent>(ChatMessageParser::EVT_LOCAL_COMMAND, command,
                                                        nickname);
    };
    auto remote = [&](const char* command) {
        return std::make_shared<ChatParsedMessageEvent>(ChatMessageParser::EVT_REMOTE_COMMAND, command,
                                                        nickname);
    };
    add("chat_copy_nickname",
        std::make_shared<ChatMenuEvent>(ChatMenuEvent::COPY_NICKNAME_CHAT_EVENT, nickname));
    if (!own)
        add("chat_whisper", std::make_shared<ChatMenuEvent>(ChatMenuEvent::WHISPER_CHAT_EVENT, nickname));
    if (!own) add("chat_whois", remote(ChatMessageParser::WHOIS_COMMAND));
    if (idle)
        add("chat_ranking", std::make_shared<ChatNicknameEvent>(ChatLobbyRoads::LADDER, nickname), true);
    if (idle && !own)
        add("chat_challenge", std::make_shared<ChatNicknameEvent>(ChatLobbyRoads::CHALLENGE, nickname), true);
    if (idle && !own) add("chat_spectate", std::make_shared<WatchRequestEvent>(nickname), true);
    // For the player's own name the menu ends here, with copy and, on the home screen, ranking.
    // Staff therefore get no sanction lines against themselves.
    if (own) return menu;
    add("chat_ignore", local(ChatMessageParser::IGNORE_COMMAND));
    add("chat_unignore", local(ChatMessageParser::UNIGNORE_COMMAND));
    if (staff) {
        add("chat_short_mute", remote(ChatMessageParser::SHORTMUTE_COMMAND));
        add("chat_long_mute", remote(ChatMessageParser::LONGMUTE_COMMAND));
        add("chat_unmute", remote(ChatMessageParser::UNMUTE_COMMAND));
        add("chat_report", remote(ChatMessageParser::REPORT_COMMAND));
    }
    // An administrator also counts as staff, so these four lines follow the four above; a
    // moderator who is not an administrator gets only the first four.
    if (_account.administrator) {
        add("chat_short_ban", remote(ChatMessageParser::SHORTBAN_COMMAND));
        add("chat_long_ban", remote(ChatMessageParser::LONGBAN_COMMAND));
        add("chat_unban", remote(ChatMessageParser::UNBAN_COMMAND));
        add("chat_kick", remote(ChatMessageParser::KICK_COMMAND));
    }
    return menu;
}

} // namespace brellum::client::chat
