/*
 * Keeps the chat's state and raises an event for most changes to it, synchronously, through two
 * small dispatch helpers. Channels are looked up by key, and the three local channels are created
 * on first use by the methods that call initialise(). Registering, leaving, closing and removing a
 * channel all lead to chooseActiveChannel() when there is no active channel left, and that either
 * selects one or announces that the chat is closed. Flags are set before the matching event goes
 * out, so a listener that queries the model sees the new state.
 */
#include "client/chat/chat_model.h"

#include "platform/loop.h"
#include "platform/store.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <limits>
#include <stdexcept>

namespace brellum::client::chat {

namespace {
// Works byte by byte. The lambda takes unsigned char because std::tolower is undefined for
// negative values, which a plain char above 127 can become.
std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}
} // namespace

std::string channelKey(int channelType, const Lang& lang) {
    return std::to_string(channelType) + "_" + (lang ? *lang : std::string("null"));
}

ChatClock ChatClock::system() {
    return {[] {
        if (auto* loop = platform::Scheduler::current()) return static_cast<double>(loop->wallTime());
        using namespace std::chrono;
        // Fallback when no loop is current on this call. Both branches give milliseconds, so times
        // taken from either can be subtracted.
        return static_cast<double>(
            duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
    }};
}

PreferredChannelsStore PreferredChannelsStore::local() {
    return {[]() -> std::optional<std::vector<std::string>> {
                auto store = platform::LocalStore::getLocal(SO_CHAT_CHANNELS);
                if (const auto* list = store->get<platform::LocalStore::List>("channels")) return *list;
                return std::nullopt;
            },
            [](const std::vector<std::string>& keys) {
                auto store = platform::LocalStore::getLocal(SO_CHAT_CHANNELS);
                // The whole store is emptied first, so "channels" is its only entry after a save.
                store->data.clear();
                store->data["channels"] = keys;
                store->flush();
            }};
}

ChatModel::ChatModel(platform::EventDispatcher& bus, const account::AccountInformations& account,
                     ChatClock clock, PreferredChannelsStore store)
    : _bus(bus)
    , _account(account)
    , _clock(std::move(clock))
    , _store(std::move(store)) {}

// An empty channel list means "not set up yet". Doing this on first use rather than in the
// constructor means that construction raises no events.
void ChatModel::initialise() {
    if (_channels.empty()) clear();
}

ChannelPtr ChatModel::find(const std::string& key) const {
    for (const auto& channel : _channels)
        if (channel->key() == key) return channel;
    return nullptr;
}

// For callers that need the channel to exist: it throws where find() returns null.
ChannelPtr ChatModel::require(int channelType, const Lang& lang) const {
    auto channel = find(channelKey(channelType, lang));
    if (!channel)
        throw std::invalid_argument("The channel " + channelKey(channelType, lang) +
                                    " is not in the available channels list.");
    return channel;
}

void ChatModel::raiseChannel(platform::EventType<ChatChannelEvent> type, const ChannelPtr& channel) {
    ChatChannelEvent event(type, channel, _messages);
    _bus.dispatchEvent(event);
}

void ChatModel::raise(platform::EventType<platform::Event> type) {
    platform::Event event(type);
    _bus.dispatchEvent(event);
}

// Not const, because looking up the channel may first create the local ones. The registration test
// applies only to LOCAL lines on server channels: a LOCAL line for "2_fr" is refused until that
// channel is registered, while one of kind 101 passes, and so does a REMOTE line for a channel
// that is not listed.
bool ChatModel::canAddMessage(const ChatMessageData& message) {
    if (message.text.empty()) return false;
    auto channel = getAvailableChannel(message.channelType, message.lang);
    if (message.sourceType == ChatMessageSourceType::LOCAL && !message.isLocalChannel() &&
        (!channel || !channel->registered))
        return false;
    if (message.authorName && isIgnored(*message.authorName)) return false;
    return true;
}

double ChatModel::getLastMessageTimeForChannel(int channelType, const Lang& lang) const {
    const auto key = channelKey(channelType, lang);
    for (const auto& [k, time] : _sendTimes)
        if (k == key) return _clock.now() - time;
    // Nothing sent yet counts as an endless wait, so the first line on a channel passes any rate
    // limit compared with this value.
    return std::numeric_limits<double>::max();
}

void ChatModel::setLastMessageForChannelAtNow(int channelType, const Lang& lang) {
    const auto key = channelKey(channelType, lang);
    for (auto& [k, time] : _sendTimes)
        if (k == key) {
            time = _clock.now();
            return;
        }
    _sendTimes.emplace_back(key, _clock.now());
}

// The factor turns the channel's limit into the clock's milliseconds: a rateLimit of 3 gives 3000.
// An unknown channel gives 0, meaning no wait.
int ChatModel::getTimeBetweenTwoMessage(int channelType, const Lang& lang) const {
    auto channel = find(channelKey(channelType, lang));
    return channel ? channel->rateLimit * 1000 : 0;
}

bool ChatModel::addMessage(MessagePtr message) {
    initialise();
    if (!message || !canAddMessage(*message)) return false;
    _messages.push_back(message);
    // At most one line is over the limit here, as each call adds one: the 101st line pushes out
    // the first. Trimming comes before the event so that listeners see the final list.
    if (_messages.size() > MAX_MESSAGES) _messages.erase(_messages.begin());
    ChatMessageEvent event(EVT_CHAT_MESSAGE_ADDED, std::move(message));
    _bus.dispatchEvent(event);
    return true;
}

// One entry a nickname: ignoring twice and unignoring once leaves the player heard again.
void ChatModel::ignoreUser(const std::string& nickname) {
    // Names are stored in lower case, and the lookups lower their argument too, so ignoring "Bob"
    // also silences "BOB".
    if (!isIgnored(nickname)) _ignored.push_back(lower(nickname));
}

void ChatModel::unignoreUser(const std::string& nickname) {
    auto it = std::find(_ignored.begin(), _ignored.end(), lower(nickname));
    if (it != _ignored.end()) _ignored.erase(it);
}

bool ChatModel::isIgnored(const std::string& nickname) const {
    return std::find(_ignored.begin(), _ignored.end(), lower(nickname)) != _ignored.end();
}

void ChatModel::clearMessages() {
    _messages.clear();
    raise(EVT_MESSAGES_CLEARED);
}

void ChatModel::addAvailableChannel(ChannelPtr channel) {
    auto key = channel->key();
    auto it =
        std::find_if(_channels.begin(), _channels.end(), [&](const auto& c) { return c->key() == key; });
    // A channel with a known key is replaced where it stands, which keeps its place in the order
    // that chooseActiveChannel() follows. The added event is raised in both cases.
    if (it != _channels.end())
        *it = channel;
    else
        _channels.push_back(channel);
    raiseChannel(EVT_AVAILABLE_CHANNEL_ADDED, channel);
}

ChannelPtr ChatModel::getAvailableChannel(int channelType, const Lang& lang) {
    initialise();
    return find(channelKey(channelType, lang));
}

void ChatModel::removeAvailableChannel(int channelType, const Lang& lang) {
    auto channel = find(channelKey(channelType, lang));
    if (!channel) return;
    // Unregistering comes first, so listeners hear of it before the removal. The channel is still
    // listed while a new active one is chosen, but its cleared flag keeps it from being picked.
    // The local pointer keeps it alive for the last event.
    if (channel->registered) unregisterFromChannel(channelType, lang);
    std::erase(_channels, channel);
    raiseChannel(EVT_AVAILABLE_CHANNEL_REMOVED, channel);
}

void ChatModel::selectActiveChannel(int channelType, const Lang& lang) {
    auto channel = require(channelType, lang);
    if (!channel->writable)
        throw std::logic_error("Channel " + std::to_string(channelType) +
                               "can't be activated cause it's not writable.");
    // With no active channel, registering already runs chooseActiveChannel(), which may select
    // another channel or this one. The assignment below settles it on the requested channel. The
    // nested call does not register again, since the flag is set by then.
    if (!channel->registered) registerToChannel(channelType, lang);
    _active = channel;
    raiseChannel(EVT_ACTIVE_CHANNEL_SELECTED, channel);
}

void ChatModel::closeChannel(int channelType, const Lang& lang) {
    auto channel = find(channelKey(channelType, lang));
    if (!channel || !channel->writable) return;
    // Registration is left as it is and closing raises no event of its own. Listeners hear
    // something only if the active channel was the one closed.
    channel->writable = false;
    if (_active == channel) {
        _active = nullptr;
        chooseActiveChannel();
    }
}

void ChatModel::clear() {
    _channels.clear();
    // Raised while the old lines and the old active channel are still in place; only the channel
    // list is already empty.
    raise(EVT_CLEAR_AVAILABLE_CHANNELS);
    _messages.clear();
    _active = nullptr;
    // None of these three is writable, so none can become active. Each registration therefore ends
    // in EVT_CHAT_CLOSED, unless a listener has made a writable channel active meanwhile. The
    // ignore list and the send times survive a clear.
    for (int type : {ClientChannelType::ERROR, ClientChannelType::INFO, ClientChannelType::PRIVATE}) {
        addAvailableChannel(std::make_shared<ChannelInformation>(type, false, false, false));
        registerToChannel(type);
    }
}

void ChatModel::registerToChannel(int channelType, const Lang& lang) {
    auto channel = require(channelType, lang);
    channel->registered = true;
    raiseChannel(EVT_CHANNEL_REGISTERED, channel);
    if (!_active) chooseActiveChannel();
}

bool ChatModel::unregisterFromChannel(int channelType, const Lang& lang) {
    auto channel = require(channelType, lang);
    if (!channel->registered) return false;
    channel->registered = false;
    raiseChannel(EVT_CHANNEL_UNREGISTERED, channel);
    if (_active == channel) {
        _active = nullptr;
        chooseActiveChannel();
    }
    return true;
}

// Prefers the general channel in the account's language, then the first writable and registered
// channel in list order. For an account in "fr" with "2_en" and "2_fr" both open, "2_fr" wins; if
// "2_fr" is not registered, "2_en" is taken.
void ChatModel::chooseActiveChannel() {
    ChannelPtr choice = find(channelKey(ClientChannelType::GENERAL, _account.lang()));
    if (!choice || !choice->registered || !choice->writable) {
        choice = nullptr;
        for (const auto& channel : _channels)
            if (channel->writable && channel->registered) {
                choice = channel;
                break;
            }
    }
    if (choice)
        selectActiveChannel(choice->channelType, choice->lang);
    else
        raise(EVT_CHAT_CLOSED);
}

std::vector<ChannelPtr> ChatModel::getActivableChannels() {
    initialise();
    std::vector<ChannelPtr> result;
    for (const auto& channel : _channels)
        if (channel->writable) result.push_back(channel);
    return result;
}

// The result follows the order of the channel list, not that of the saved keys, and saved keys
// with no matching channel are skipped. The general channel in the account's language is added at
// the end if it exists and was not saved. Being const, this does not create the local channels.
std::vector<ChannelPtr> ChatModel::getPreferredChannels() const {
    std::vector<ChannelPtr> result;
    if (auto keys = _store.read ? _store.read() : std::nullopt)
        for (const auto& channel : _channels)
            if (std::find(keys->begin(), keys->end(), channel->key()) != keys->end())
                result.push_back(channel);
    auto own = find(channelKey(ClientChannelType::GENERAL, _account.lang()));
    if (own && std::find(result.begin(), result.end(), own) == result.end()) result.push_back(own);
    return result;
}

void ChatModel::savePreferredChannels() {
    initialise();
    std::vector<std::string> keys;
    // The local channels are registered too, so their keys, such as "100_null", are saved along
    // with the server's.
    for (const auto& channel : _channels)
        if (channel->registered) keys.push_back(channel->key());
    if (_store.write) _store.write(keys);
}

} // namespace brellum::client::chat
