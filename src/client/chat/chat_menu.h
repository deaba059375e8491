#pragma once
// The menu of a nickname clicked in the chat: what the player may do with that name, by what the
// player is doing (the screen shown), whether the name is the player's own and the account's rights.

#include "client/account/account_informations.h"
#include "client/i18n/translator.h"
#include "platform/events.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace brellum::client::chat {

struct ChatMenuContexts {
    static constexpr int IN_GAME = 1;
    static constexpr int IDLE = 2;
    static constexpr int BUSY = 3;
    /// The context of a top-level screen id: the match is IN_GAME, the home screen IDLE, the rest BUSY.
    static int fromViewType(std::uint32_t viewType);
};

/// The copy and whisper requests that the menu sends back to the chat panel.
struct ChatMenuEvent : platform::Event {
    static constexpr platform::EventType<ChatMenuEvent> WHISPER_CHAT_EVENT{
        "com.zizivazadadir.brellum.client.chat.model.event.ChatMenuEvent.WHISPER_CHAT_EVENT"};
    static constexpr platform::EventType<ChatMenuEvent> COPY_NICKNAME_CHAT_EVENT{
        "com.zizivazadadir.brellum.client.chat.model.event.ChatMenuEvent.COPY_NICKNAME_CHAT_EVENT"};
    ChatMenuEvent(platform::EventType<ChatMenuEvent> type, std::string nick)
        : Event(type)
        , nickname(std::move(nick)) {}
    std::unique_ptr<Event> clone() const override { return std::make_unique<ChatMenuEvent>(*this); }
    const std::string nickname;
};

/// One line of the menu: its label, what a click raises, and whether that goes to every module (the
/// lobby's roads) or stays on the chat's own context.
struct ChatMenuLine {
    std::string key;
    std::string label;
    std::shared_ptr<const platform::Event> event;
    bool dispatchToModule = false;
};

struct ChatMenu {
    std::string title;
    std::vector<ChatMenuLine> lines;
};

struct ChatNicknameEvent;

/// The lobby's roads that a menu line opens, raised to every module; the matchmaking module maps them.
struct ChatLobbyRoads {
    static constexpr platform::EventType<ChatNicknameEvent> LADDER{
        "com.zizivazadadir.brellum.client.chat.LADDER_REQUEST"};
    static constexpr platform::EventType<ChatNicknameEvent> CHALLENGE{
        "com.zizivazadadir.brellum.client.chat.CHALLENGE_REQUEST"};
};

/// A lobby road for one nickname.
struct ChatNicknameEvent : platform::Event {
    ChatNicknameEvent(platform::EventType<ChatNicknameEvent> type, std::string nick)
        : Event(type)
        , nickname(std::move(nick)) {}
    std::unique_ptr<Event> clone() const override { return std::make_unique<ChatNicknameEvent>(*this); }
    const std::string nickname;
};

class ChatContextualMenuBuilder {
public:
    ChatContextualMenuBuilder(const i18n::ITranslator& translator,
                              const account::AccountInformations& account)
        : _translator(translator)
        , _account(account) {}
    ChatMenu buildMenuFromContext(int context, const std::string& nickname) const;

private:
    const i18n::ITranslator& _translator;
    const account::AccountInformations& _account;
};

} // namespace brellum::client::chat
