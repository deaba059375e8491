/*
 * Defines the records that pass through the chat and the model that owns them. A channel is a
 * shared, mutable object found by the key of its kind and language; a line is shared but immutable
 * once added. The events carry those same pointers, so a listener sees the model's own channel
 * objects, not copies. The clock and the store of preferred channels are plain function holders
 * handed to the constructor, which lets both be replaced without subclassing.
 */
#pragma once
// The chat's one record: available channels (the server's and the three local ones), which are
// registered, the active channel, the last 100 lines of all channels together, the player's last send
// time per channel and the ignore list. Every change is announced on the bus given at construction;
// listeners run inside the call that caused the change.

#include "client/account/account_informations.h"
#include "platform/events.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brellum::client::chat {

/// Channel kinds: the server's ChannelType values, then three that exist only in the client.
struct ClientChannelType {
    static constexpr int SYSTEM = 1;
    static constexpr int GENERAL = 2;
    static constexpr int MATCH = 3;
    static constexpr int ADMIN = 4;
    static constexpr int TOURNAMENT = 5;
    static constexpr int MATCH_SPECTATOR = 6;
    static constexpr int INFO = 100;
    static constexpr int ERROR = 101;
    static constexpr int PRIVATE = 102;
    // Lines of these kinds need no registered channel to be accepted, see
    // ChatModel::canAddMessage().
    static bool isLocal(int type) { return type == INFO || type == ERROR || type == PRIVATE; }
};

using Lang = std::optional<std::string>;

/// "2_fr", "3_null": the kind, "_", and the language or "null".
std::string channelKey(int channelType, const Lang& lang);

// The model changes the two flags while the object is shared, so every holder of the pointer sees
// a channel being closed or left. The kind and the language form the key and should stay fixed
// while the channel is listed, or lookups no longer find it.
struct ChannelInformation {
    ChannelInformation(int type, bool byLanguage, bool byClient, bool canWrite, Lang language = {},
                       int rate = 0)
        : channelType(type)
        , managedByClient(byClient)
        , writable(canWrite)
        , managedByLanguage(byLanguage)
        , lang(std::move(language))
        , rateLimit(rate) {}

    int channelType;
    bool managedByClient;
    // Cleared by closeChannel(). Only a writable channel can be active.
    bool writable;
    // Set and cleared by the model's register and unregister calls; a new channel starts
    // unregistered.
    bool registered = false;
    bool managedByLanguage;
    Lang lang;
    // Least time between two of the player's lines, in seconds: the model multiplies it by 1000 to
    // compare with its millisecond clock. 0 means no limit.
    int rateLimit;

    std::string key() const { return channelKey(channelType, lang); }
};
using ChannelPtr = std::shared_ptr<ChannelInformation>;

// Decides which checks a line gets: LOCAL lines need a registered channel unless their kind is
// local, REMOTE lines do not.
enum class ChatMessageSourceType { REMOTE = 1, LOCAL = 2 };

// Any kind of zero or below is stored as -1, so a line without a channel has a single marker
// value. Given 0, for instance, channelType becomes -1 and isLocalChannel() is false.
struct ChatMessageData {
    ChatMessageData(ChatMessageSourceType source, std::string body, std::optional<std::string> author,
                    int type = -1, Lang language = {}, std::optional<std::string> target = {})
        : targetClientName(std::move(target))
        , sourceType(source)
        , text(std::move(body))
        , authorName(std::move(author))
        , channelType(type > 0 ? type : -1)
        , lang(std::move(language)) {}

    // Read for PRIVATE lines when the outgoing request is built; a missing name is sent as an
    // empty string.
    std::optional<std::string> targetClientName;
    ChatMessageSourceType sourceType;
    std::string text;
    // Without an author the ignore list is not consulted, so such lines cannot be silenced by it.
    std::optional<std::string> authorName;
    int channelType;
    Lang lang;

    bool isLocalChannel() const { return ClientChannelType::isLocal(channelType); }
};
using MessagePtr = std::shared_ptr<const ChatMessageData>;
using Messages = std::vector<MessagePtr>;

// Joins two adjacent string literals at compile time, so NAME must be a literal. It is undefined
// again at the end of the header to keep it out of the files that include it.
#define BRELLUM_CHAT_MODEL_EVENT(NAME) "com.zizivazadadir.brellum.client.chat.model.ChatModel." NAME

struct ChatChannelEvent : platform::Event {
    ChatChannelEvent(platform::EventType<ChatChannelEvent> type, ChannelPtr channel, const Messages& lines)
        : Event(type)
        , channelInfos(std::move(channel))
        , messages(lines) {}
    // A clone shares the channel and still refers to the model's list, so it must not outlive the
    // model, and its lines change as the model's do.
    std::unique_ptr<Event> clone() const override { return std::make_unique<ChatChannelEvent>(*this); }
    const ChannelPtr channelInfos;
    /// The model's own list, as it stands when the listener runs.
    const Messages& messages;
};

struct ChatMessageEvent : platform::Event {
    ChatMessageEvent(platform::EventType<ChatMessageEvent> type, MessagePtr line)
        : Event(type)
        , message(std::move(line)) {}
    std::unique_ptr<Event> clone() const override { return std::make_unique<ChatMessageEvent>(*this); }
    // Shared ownership keeps the line valid for a listener that stores it, even after the model
    // has dropped it as the oldest.
    const MessagePtr message;
};

/// One parsed input line or nickname-menu choice.
struct ChatParsedMessageEvent : platform::Event {
    ChatParsedMessageEvent(platform::EventType<ChatParsedMessageEvent> type, std::string commandWord,
                           std::optional<std::string> parameter)
        : Event(type)
        , command(std::move(commandWord))
        , param(std::move(parameter)) {}
    std::unique_ptr<Event> clone() const override { return std::make_unique<ChatParsedMessageEvent>(*this); }
    const std::string command;
    // Empty for a command without a parameter; the nickname menu puts the clicked name here.
    const std::optional<std::string> param;
};

// The vector is the event's own, but its pointers are shared: a clone lists the same channel
// objects.
struct AvailableChannelsListEvent : platform::Event {
    static constexpr platform::EventType<AvailableChannelsListEvent> EVT_AVAILABLE_CHANNELS_LIST{
        "availableChannelsList"};
    explicit AvailableChannelsListEvent(std::vector<ChannelPtr> channels)
        : Event(EVT_AVAILABLE_CHANNELS_LIST)
        , availableChannels(std::move(channels)) {}
    std::unique_ptr<Event> clone() const override {
        return std::make_unique<AvailableChannelsListEvent>(*this);
    }
    const std::vector<ChannelPtr> availableChannels;
};

/// The wall clock in milliseconds since 1970; the client's loop by default, a test's own otherwise.
struct ChatClock {
    // Must be set, as the model calls it without a check. A double holds whole milliseconds
    // exactly up to 2^53, far beyond any present date.
    std::function<double()> now;
    static ChatClock system();
};

/// Where the preferred channels live between runs: the keys of the channels last registered.
struct PreferredChannelsStore {
    static constexpr const char* SO_CHAT_CHANNELS = "com.zizivazadadir.brellum.client.chat.channels";
    // No value means that nothing was saved. Either function may be left empty: the model then
    // reads no keys or skips the save.
    std::function<std::optional<std::vector<std::string>>()> read;
    std::function<void(const std::vector<std::string>&)> write;
    /// The local store of that name, entry "channels".
    static PreferredChannelsStore local();
};

// Default arguments of virtual methods are taken from the static type of the caller's pointer, so
// the defaults repeated in ChatModel must stay equal to these.
class IChatModel {
public:
    virtual ~IChatModel() = default;
    virtual bool canAddMessage(const ChatMessageData& message) = 0;
    // Milliseconds since the last recorded send, or the largest double if there was none. Compare
    // it with getTimeBetweenTwoMessage() before sending.
    virtual double getLastMessageTimeForChannel(int channelType, const Lang& lang = {}) const = 0;
    // The sender has to call this itself; addMessage() does not record a time.
    virtual void setLastMessageForChannelAtNow(int channelType, const Lang& lang = {}) = 0;
    virtual int getTimeBetweenTwoMessage(int channelType, const Lang& lang = {}) const = 0;
    // Returns false, and raises nothing for the line, when it is null or refused by
    // canAddMessage().
    virtual bool addMessage(MessagePtr message) = 0;
    virtual void ignoreUser(const std::string& nickname) = 0;
    virtual void unignoreUser(const std::string& nickname) = 0;
    virtual bool isIgnored(const std::string& nickname) const = 0;
    virtual void clearMessages() = 0;
    virtual void addAvailableChannel(ChannelPtr channel) = 0;
    virtual ChannelPtr getAvailableChannel(int channelType, const Lang& lang = {}) = 0;
    virtual void removeAvailableChannel(int channelType, const Lang& lang = {}) = 0;
    // Registers the channel if needed. Throws std::invalid_argument for an unlisted channel and
    // std::logic_error for one that is not writable; the first derives from the second, so a
    // handler for it must come first.
    virtual void selectActiveChannel(int channelType, const Lang& lang = {}) = 0;
    /// The server closed the channel: it stays, with its lines, but is written to no more, and
    /// writing moves to a channel that is open, chosen as after leaving the active channel.
    virtual void closeChannel(int channelType, const Lang& lang = {}) = 0;
    // Null while no channel is both registered and writable.
    virtual ChannelPtr activeChannel() const = 0;
    virtual void clear() = 0;
    virtual void registerToChannel(int channelType, const Lang& lang = {}) = 0;
    // Returns false if the channel was not registered; an unlisted channel throws, as in
    // registerToChannel().
    virtual bool unregisterFromChannel(int channelType, const Lang& lang = {}) = 0;
    // Includes writable channels that are not registered yet, since selecting one registers it.
    virtual std::vector<ChannelPtr> getActivableChannels() = 0;
    virtual std::vector<ChannelPtr> getPreferredChannels() const = 0;
    virtual void savePreferredChannels() = 0;
    // The live list, not a copy. Adding or clearing lines invalidates iterators into it, so a loop
    // must not trigger either.
    virtual const Messages& messages() const = 0;
};

class ChatModel : public IChatModel {
public:
    static constexpr std::size_t MAX_MESSAGES = 100;

    static constexpr platform::EventType<ChatMessageEvent> EVT_CHAT_MESSAGE_ADDED{
        BRELLUM_CHAT_MODEL_EVENT("EVT_CHAT_MESSAGE_ADDED")};
    static constexpr platform::EventType<platform::Event> EVT_MESSAGES_CLEARED{
        BRELLUM_CHAT_MODEL_EVENT("EVT_MESSAGES_CLEARED")};
    // Can come twice in one selectActiveChannel() call when nothing was active before, because
    // registering already chooses a channel.
    static constexpr platform::EventType<ChatChannelEvent> EVT_ACTIVE_CHANNEL_SELECTED{
        BRELLUM_CHAT_MODEL_EVENT("EVT_ACTIVE_CHANNEL_SELECTED")};
    static constexpr platform::EventType<ChatChannelEvent> EVT_CHANNEL_REGISTERED{
        BRELLUM_CHAT_MODEL_EVENT("EVT_CHANNEL_REGISTERED")};
    static constexpr platform::EventType<ChatChannelEvent> EVT_CHANNEL_UNREGISTERED{
        BRELLUM_CHAT_MODEL_EVENT("EVT_CHANNEL_UNREGISTERED")};
    static constexpr platform::EventType<ChatChannelEvent> EVT_AVAILABLE_CHANNEL_ADDED{
        BRELLUM_CHAT_MODEL_EVENT("EVT_AVAILABLE_CHANNEL_ADDED")};
    static constexpr platform::EventType<ChatChannelEvent> EVT_AVAILABLE_CHANNEL_REMOVED{
        BRELLUM_CHAT_MODEL_EVENT("EVT_AVAILABLE_CHANNEL_REMOVED")};
    static constexpr platform::EventType<platform::Event> EVT_CLEAR_AVAILABLE_CHANNELS{
        BRELLUM_CHAT_MODEL_EVENT("EVT_CLEAR_AVAILABLE_CHANNELS")};
    // Raised when a new active channel is sought and none is both registered and writable.
    static constexpr platform::EventType<platform::Event> EVT_CHAT_CLOSED{
        BRELLUM_CHAT_MODEL_EVENT("EVT_CHAT_CLOSED")};

    ChatModel(platform::EventDispatcher& bus, const account::AccountInformations& account, ChatClock clock,
              PreferredChannelsStore store);

    bool canAddMessage(const ChatMessageData& message) override;
    double getLastMessageTimeForChannel(int channelType, const Lang& lang = {}) const override;
    void setLastMessageForChannelAtNow(int channelType, const Lang& lang = {}) override;
    int getTimeBetweenTwoMessage(int channelType, const Lang& lang = {}) const override;
    bool addMessage(MessagePtr message) override;
    void ignoreUser(const std::string& nickname) override;
    void unignoreUser(const std::string& nickname) override;
    bool isIgnored(const std::string& nickname) const override;
    void clearMessages() override;
    void addAvailableChannel(ChannelPtr channel) override;
    ChannelPtr getAvailableChannel(int channelType, const Lang& lang = {}) override;
    void removeAvailableChannel(int channelType, const Lang& lang = {}) override;
    void selectActiveChannel(int channelType, const Lang& lang = {}) override;
    void closeChannel(int channelType, const Lang& lang = {}) override;
    ChannelPtr activeChannel() const override { return _active; }
    void clear() override;
    void registerToChannel(int channelType, const Lang& lang = {}) override;
    bool unregisterFromChannel(int channelType, const Lang& lang = {}) override;
    std::vector<ChannelPtr> getActivableChannels() override;
    std::vector<ChannelPtr> getPreferredChannels() const override;
    void savePreferredChannels() override;
    const Messages& messages() const override { return _messages; }

private:
    // The bus and the account are held by reference and must outlive the model.
    platform::EventDispatcher& _bus;
    const account::AccountInformations& _account;
    ChatClock _clock;
    PreferredChannelsStore _store;
    // Kept in the order of arrival, so that "the first channel" is the same on every run.
    std::vector<ChannelPtr> _channels;
    Messages _messages;
    ChannelPtr _active;
    // Lower-cased names, each at most once.
    std::vector<std::string> _ignored;
    // One entry a channel key, overwritten at each send and kept when the channel is removed.
    std::vector<std::pair<std::string, double>> _sendTimes;

    void initialise();
    ChannelPtr find(const std::string& key) const;
    ChannelPtr require(int channelType, const Lang& lang) const;
    void chooseActiveChannel();
    void raiseChannel(platform::EventType<ChatChannelEvent> type, const ChannelPtr& channel);
    void raise(platform::EventType<platform::Event> type);
};

#undef BRELLUM_CHAT_MODEL_EVENT

} // namespace brellum::client::chat
