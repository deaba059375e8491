#pragma once
// The chat's commands: the connection's life, the server's channels and lines, the player's input,
// slash commands and moderation, and the answers that come back as chat lines. Each is one object
// per event, built by the chat part's injector.

#include "client/account/account_informations.h"
#include "client/chat/chat_lines.h"
#include "client/chat/chat_model.h"
#include "client/chat/chat_network.h"
#include "client/chat/chat_parser.h"
#include "client/config/brellum_config.h"
#include "client/i18n/translator.h"
#include "net/pipeline.h"
#include "platform/context.h"
#include "toolkit/utils/network_event.h"

namespace brellum::client::chat {

using CHAT = platform::Named<net::ChannelPipeline, "CHAT">;
using LOBBY = platform::Named<net::ChannelPipeline, "LOBBY">;

struct ChannelEnableChangeEvent;
struct ChannelSelectorEvent;
struct ChatNameMenuEvent;
struct ChatTextEvent;

#define BRELLUM_CHAT_VIEW_EVENT(NAME) "com.zizivazadadir.brellum.client.chat.view.ChatView." NAME
/// The chat panel's requests, carried out by the commands below.
struct ChatViewEvents {
    static constexpr platform::EventType<ChatTextEvent> EVT_TEXT_VALIDATED{
        BRELLUM_CHAT_VIEW_EVENT("EVT_TEXT_VALIDATED")};
    static constexpr platform::EventType<ChannelEnableChangeEvent> EVT_CHANNEL_REGISTER_CHANGE{
        BRELLUM_CHAT_VIEW_EVENT("EVT_CHANNEL_REGISTER_CHANGE")};
    static constexpr platform::EventType<platform::Event> EVT_REQUEST_ACTIVABLE_CHANNELS_LIST{
        BRELLUM_CHAT_VIEW_EVENT("EVT_REQUEST_ACTIVABLE_CHANNELS_LIST")};
    static constexpr platform::EventType<ChannelSelectorEvent> EVT_CHANNEL_SELECTED{
        BRELLUM_CHAT_VIEW_EVENT("EVT_CHANNEL_SELECTED")};
    static constexpr platform::EventType<ChatNameMenuEvent> EVT_NAME_CLICKED{
        BRELLUM_CHAT_VIEW_EVENT("EVT_NAME_CLICKED")};
};
#undef BRELLUM_CHAT_VIEW_EVENT

/// A validated input line.
struct ChatTextEvent : platform::Event {
    ChatTextEvent(platform::EventType<ChatTextEvent> type, std::string line)
        : Event(type)
        , text(std::move(line)) {}
    std::unique_ptr<Event> clone() const override { return std::make_unique<ChatTextEvent>(*this); }
    const std::string text;
};

/// A tick or untick of a channel kind's box in the panel.
struct ChannelEnableChangeEvent : platform::Event {
    ChannelEnableChangeEvent(platform::EventType<ChannelEnableChangeEvent> type, int kind, bool enable)
        : Event(type)
        , channelType(kind)
        , enabled(enable) {}
    std::unique_ptr<Event> clone() const override {
        return std::make_unique<ChannelEnableChangeEvent>(*this);
    }
    const int channelType;
    const bool enabled;
};

/// A channel picked in the panel's channel list.
struct ChannelSelectorEvent : platform::Event {
    ChannelSelectorEvent(platform::EventType<ChannelSelectorEvent> type, int kind, Lang language)
        : Event(type)
        , channelType(kind)
        , channelLang(std::move(language)) {}
    std::unique_ptr<Event> clone() const override { return std::make_unique<ChannelSelectorEvent>(*this); }
    const int channelType;
    const Lang channelLang;
};

/// How far the current connection got: a close before the server took the referred login (its first
/// announcement of channels) is a refused login, not a lost connection.
struct ChatConnectionState {
    bool loginRefused = false;
    bool signedIn = false;
    /// A line already said why this connection ended: its close adds no other.
    bool endTold = false;
};

/// What every line-posting command shares.
struct ChatLines {
    IChatModel& model;
    const ChatMessageFactory& factory;
    const i18n::ITranslator& translator;

    void info(const std::string& text) const { model.addMessage(factory.createInfoMessage(text)); }
    void error(const std::string& text) const { model.addMessage(factory.createErrorMessage(text)); }
    /// One info line per line of the text; empty pieces add nothing.
    void infoLines(const std::string& text) const;
};

struct ChatConnectionOpenedCommand {
    const ChatLines& lines;
    ChatConnectionState& state;
    void execute();
};

struct ChatConnectionClosedCommand {
    const ChatLines& lines;
    ChatConnectionState& state;
    CHAT pipeline;
    void execute();
};

/// One line per loss: a connection that was signed in is lost, any other could not be made.
struct ChatConnectionErrorCommand {
    const ChatLines& lines;
    ChatConnectionState& state;
    void execute();
};

/// The chat server refused the referral's token: say so and let the connection go.
struct ChatLoginRefusedCommand {
    const ChatLines& lines;
    ChatConnectionState& state;
    CHAT pipeline;
    void execute();
};

struct ChatErrorCommand {
    const ChatLines& lines;
    const toolkit::NetworkMessageEvent& event;
    void execute();
};

struct ReceiveChatMessageFromChannelCommand {
    IChatModel& model;
    const ChatMessageFactory& factory;
    const toolkit::NetworkMessageEvent& event;
    void execute();
};

struct ReceiveChatMessageFromClientCommand {
    IChatModel& model;
    const ChatMessageFactory& factory;
    const toolkit::NetworkMessageEvent& event;
    void execute();
};

struct ReceiveChannelsConfigurationCommand {
    const ChatLines& lines;
    ChatConnectionState& state;
    const ChannelInformationsFactory& channels;
    const account::AccountInformations& account;
    const toolkit::NetworkMessageEvent& event;
    void execute();
};

struct ReceiveChannelsUnavailableCommand {
    const ChatLines& lines;
    const toolkit::NetworkMessageEvent& event;
    void execute();
};

/// Joins a client-managed channel that the model registered.
struct CommitChannelRegistrationCommand {
    const ChatLines& lines;
    CHAT pipeline;
    const ChatChannelEvent& event;
    void execute();
};

/// Leaves a client-managed channel that the model unregistered.
struct CommitChannelUnregistrationCommand {
    const ChatLines& lines;
    CHAT pipeline;
    const ChatChannelEvent& event;
    void execute();
};

struct ChangeChannelRegisterCommand {
    IChatModel& model;
    const account::AccountInformations& account;
    const ChannelEnableChangeEvent& event;
    void execute();
};

struct SelectActiveChannelCommand {
    IChatModel& model;
    const ChannelSelectorEvent& event;
    void execute();
};

struct ViewRequestActivableChannelsListCommand {
    static constexpr auto EVT_AVAILABLE_CHANNELS_LIST =
        AvailableChannelsListEvent::EVT_AVAILABLE_CHANNELS_LIST;
    IChatModel& model;
    platform::ContextDispatcher& bus;
    void execute();
};

struct ParseChatMessageCommand {
    const account::AccountInformations& account;
    platform::ContextDispatcher& bus;
    const ChatTextEvent& event;
    void execute();
};

struct PushChatMessageCommand {
    const ChatLines& lines;
    const account::AccountInformations& account;
    CHAT pipeline;
    const ChatParsedMessageEvent& event;
    void execute();
};

struct ChatLocalCommand {
    const ChatLines& lines;
    const account::AccountInformations& account;
    const config::IBrellumConfig& config;
    const ChatParsedMessageEvent& event;
    void execute();
};

struct WatchRequestEvent;

struct ChatRemoteCommand {
    static constexpr std::int32_t SHORT_TIME = 30;
    static constexpr std::int32_t LONG_TIME = 48 * 60;
    /// Raised to the modules for "watch": the matchmaking module's spectate road by nickname.
    static constexpr platform::EventType<WatchRequestEvent> WATCH_REQUEST{
        "com.zizivazadadir.brellum.client.chat.WATCH_REQUEST"};

    const ChatLines& lines;
    const account::AccountInformations& account;
    LOBBY lobby;
    CHAT chat;
    platform::ModuleDispatcher& modules;
    const ChatClock& clock;
    const ChatParsedMessageEvent& event;
    void execute();

private:
    void malformed() const;
    /// Sends when the pipeline is connected; a closed connection drops the record without a word.
    template <class Record> void send(net::ChannelPipeline& pipeline, Record record) const;
};

/// The watch command's request: spectate the match of this nickname.
struct WatchRequestEvent : platform::Event {
    explicit WatchRequestEvent(std::string nick)
        : Event(ChatRemoteCommand::WATCH_REQUEST)
        , nickname(std::move(nick)) {}
    std::unique_ptr<Event> clone() const override { return std::make_unique<WatchRequestEvent>(*this); }
    const std::string nickname;
};

/// "dd/mm/yyyy hh:mm" of a server instant, in the local time zone.
std::string dateText(double millisecondsSinceEpoch);

struct PingResultCommand {
    const ChatLines& lines;
    const ChatClock& clock;
    const toolkit::NetworkMessageEvent& event;
    void execute();
};

struct TimeResultCommand {
    const ChatLines& lines;
    const toolkit::NetworkMessageEvent& event;
    void execute();
};

struct WhoisResultCommand {
    const ChatLines& lines;
    const toolkit::NetworkMessageEvent& event;
    void execute();
};

struct StatsResultCommand {
    const ChatLines& lines;
    const toolkit::NetworkMessageEvent& event;
    void execute();
};

struct ModerationResultCommand {
    const ChatLines& lines;
    const toolkit::NetworkMessageEvent& event;
    void execute();
};

struct ReportSuccessCommand {
    const ChatLines& lines;
    const toolkit::NetworkMessageEvent& event;
    void execute();
};

struct MuteClientCommand {
    const ChatLines& lines;
    const toolkit::NetworkMessageEvent& event;
    void execute();
};

struct SpectatorJoinedCommand {
    static constexpr platform::EventType<toolkit::NetworkMessageEvent> SPECTATOR_JOINED{
        "com.zizivazadadir.brellum.client.match.MatchMessageHandler.SPECTATOR_JOINED"};
    static constexpr platform::EventType<toolkit::NetworkMessageEvent> SPECTATOR_LEFT{
        "com.zizivazadadir.brellum.client.match.MatchMessageHandler.SPECTATOR_PARTED"};
    const ChatLines& lines;
    const account::AccountInformations& account;
    const toolkit::NetworkMessageEvent& event;
    void execute();
};

struct OpponentDisconnectedCommand {
    static constexpr platform::EventType<toolkit::NetworkMessageEvent> OPPONENT_DISCONNECTED{
        "com.zizivazadadir.brellum.client.match.MatchMessageHandler.OPPONENT_DISCONNECTED"};
    static constexpr platform::EventType<toolkit::NetworkMessageEvent> OPPONENT_RECONNECTED{
        "com.zizivazadadir.brellum.client.match.MatchMessageHandler.OPPONENT_RECONNECTED"};
    static constexpr platform::EventType<toolkit::NetworkMessageEvent> AWAITING_OPPONENT{
        "com.zizivazadadir.brellum.client.match.MatchMessageHandler.AWAITING_OPPONENT"};
    const ChatLines& lines;
    const platform::Event& event;
    void execute();
};

} // namespace brellum::client::chat
