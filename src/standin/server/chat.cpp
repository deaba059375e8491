// The chat port: channels announced at sign-in, lines relayed to every member (the sender too),
// whispers, the rate limit and mutes.
#include "protocol/codec.h"
#include "protocol/envelopes.h"
#include "standin/server/internal.h"

namespace brellum::standin::server {

namespace wire = protocol;
namespace chat = protocol::chat;

namespace {

// In seconds, as sent to the client with the channel options; the check in chatMessage multiplies
// it by 1000 to compare with loop time.
constexpr std::int32_t GENERAL_RATE_LIMIT_S = 3;
// Compared with std::string::size, so it limits bytes, not characters. A line of exactly 512
// passes.
constexpr std::size_t LONGEST_LINE = 512;
// Serves both as the list of general channels on offer and as the check on join requests, so a
// language added here becomes available in both.
const char* const LANGUAGES[] = {"en", "fr", "de", "es"};

/// Error codes of the chat-error message; their texts live in the client's translations.
enum ChatError : std::int32_t { TOO_FAST = 1, NOT_IN_CHANNEL = 2, NO_SUCH_PLAYER = 3, LINE_TOO_LONG = 4 };

/// Every player is in the general channel of the account's language from the sign-in on, as in the
/// system channel; the other languages' general channels are the player's to join.
std::vector<chat::ChannelOptionMessage> channelsFor(bool staff, const std::string& accountLang) {
    // The options are filled by position, so a changed field order in ChannelOptionMessage would
    // mix up the flags. For an account language of "fr", the French channel gets false as its
    // second value and the other three languages get true.
    std::vector<chat::ChannelOptionMessage> options;
    options.push_back(chat::ChannelOptionMessage{chat::ChannelType::SYSTEM, false, false, false, std::nullopt,
                                                 std::nullopt});
    for (const char* lang : LANGUAGES)
        options.push_back(chat::ChannelOptionMessage{chat::ChannelType::GENERAL, lang != accountLang, true,
                                                     true, std::string(lang), GENERAL_RATE_LIMIT_S});
    if (staff)
        options.push_back(
            chat::ChannelOptionMessage{chat::ChannelType::ADMIN, false, true, false, std::nullopt, 0});
    return options;
}

} // namespace

template <class T> void Standin::sendChat(Connection& connection, T record) {
    connection.send(wire::encode(wire::wrap<chat::ChatMessage>(std::move(record))));
}

// The map owns the session, and the frame handler keeps a raw pointer to it. That pointer stays
// good when the map grows, because the session sits behind a unique_ptr, and it ends when the
// close handler erases the entry. The close handler captures the id instead, so a repeated call
// finds nothing and returns.
void Standin::acceptChat(std::shared_ptr<Connection> connection) {
    auto session = std::make_unique<ChatSession>();
    session->connection = connection;
    ChatSession* s = session.get();
    std::uint64_t id = connection->id();
    _chat[id] = std::move(session);
    log::info("chat connection {} opened", id);
    connection->onFrame = [this, s](Connection&, const std::string& payload) { chatFrame(*s, payload); };
    connection->onClose = [this, id](Connection&) {
        auto it = _chat.find(id);
        if (it == _chat.end()) return;
        // The account may already point to a newer session that replaced this one. Clearing the
        // pointer without this comparison would cut the newer session off from the account.
        if (it->second->account && it->second->account->chat == it->second.get())
            it->second->account->chat = nullptr;
        log::info("chat connection {} closed", id);
        _chat.erase(it);
    };
}

// Passes a frame through three gates: it must decode, be of a type that clients send, and come
// from a signed-in session. Before the sign-in, only the wrapped referred sign-in is accepted.
// Most refusals drop the message and keep the connection open; an unknown token closes it.
void Standin::chatFrame(ChatSession& session, const std::string& payload) {
    std::uint64_t id = session.connection->id();
    chat::ChatMessage message;
    try {
        message = wire::decode<chat::ChatMessage>(payload);
    } catch (const wire::DecodeError& e) {
        log::warn("chat connection {}: malformed message refused: {}", id, e.what());
        return;
    }
    auto direction = wire::directionOf<chat::ChatMessage>(message.type);
    if (!direction || !wire::clientSends(*direction)) {
        log::warn("chat connection {}: message {} refused", id, typeName(message.type));
        return;
    }
    if (session.account) {
        chatMessage(session, message);
        return;
    }
    // Each layer of the wrapper is optional, so the content is reduced to one pointer that is null
    // when any layer is absent.
    const wire::NexplayMessage* content = message.nexplayWrapper && message.nexplayWrapper->content
                                              ? &*message.nexplayWrapper->content
                                              : nullptr;
    if (message.type != chat::ChatMessage::Type::NEXPLAY_WRAPPER || !content ||
        !content->referredSlaveLogin || content->type != wire::NexplayMessage::Type::REFERRED_SLAVE_LOGIN) {
        log::warn("chat connection {}: {} before the referred sign-in refused", id, typeName(message.type));
        return;
    }
    auto ticket = _chatTokens.find(content->referredSlaveLogin->token.value_or(""));
    if (ticket == _chatTokens.end()) {
        log::warn("chat connection {}: unknown token refused", id);
        session.connection->close();
        return;
    }
    // Take the account out before the erase, which invalidates the iterator.
    Account* account = ticket->second;
    _chatTokens.erase(ticket); // single use
    // An account has one chat session at a time, and the newest wins. The old connection is closed
    // before the account's pointer moves on, while it can still be reached through the account.
    if (account->chat) account->chat->connection->close();
    session.account = account;
    account->chat = &session;
    bool staff = account->moderator || account->administrator;
    // These channels are joined without a request, and the message below then tells the client
    // about them. The keys must be built as chatMessage builds them, with an empty language for
    // channels that have none, or later lookups would miss.
    session.joined.insert(ChannelKey{chat::ChannelType::SYSTEM, ""});
    session.joined.insert(ChannelKey{chat::ChannelType::GENERAL, _options.lang});
    if (staff) session.joined.insert(ChannelKey{chat::ChannelType::ADMIN, ""});
    sendChat(*session.connection,
             chat::ChannelAvailableNotificationMessage{channelsFor(staff, _options.lang)});
    log::info("chat connection {}: {} signed in", id, account->shownName());
}

// Handles one message of a signed-in session. In the switch, return means the message was dealt
// with, even if by an error reply, while break leads to the refusal logged at the end. That is how
// a request without its body ends up there.
void Standin::chatMessage(ChatSession& session, const chat::ChatMessage& message) {
    Account& account = *session.account;
    std::uint64_t id = session.connection->id();
    bool staff = account.moderator || account.administrator;
    auto error = [&](ChatError code) { sendChat(*session.connection, chat::ChatErrorMessage{code}); };
    // Not a plain test: when the mute still holds, it also tells the client until when. The
    // callers check staff first, so staff members neither are held back nor get that message. A
    // mute that ends exactly now no longer counts.
    auto muted = [&] {
        if (account.mutedUntil <= static_cast<double>(wallClockMs())) return false;
        sendChat(*session.connection, chat::ClientIsMuteMessage{account.mutedUntil});
        return true;
    };
    using Type = chat::ChatMessage::Type;
    switch (message.type) {
    case Type::JOIN_CHANNEL_REQUEST:
        if (!message.joinChannelRequest) break;
        // Only general channels in a known language can be joined by request. Other entries are
        // skipped without an answer, and the valid ones in the same request still take effect.
        for (const chat::ClientChannelIdentification& channel : message.joinChannelRequest->channel)
            if (channel.channelType == chat::ChannelType::GENERAL && channel.lang &&
                std::find(std::begin(LANGUAGES), std::end(LANGUAGES), *channel.lang) != std::end(LANGUAGES))
                session.joined.insert(ChannelKey{channel.channelType, *channel.lang});
        return;
    case Type::PART_CHANNEL_REQUEST:
        if (!message.partChannelRequest) break;
        // Erasing a channel that was not joined does nothing, so no check is needed.
        for (const chat::ClientChannelIdentification& channel : message.partChannelRequest->channel)
            session.joined.erase(ChannelKey{channel.channelType, channel.lang.value_or("")});
        return;
    case Type::SEND_MESSAGE_TO_CHANNEL_REQUEST: {
        if (!message.sendMessageToChannelRequest || !message.sendMessageToChannelRequest->toChannel) break;
        const auto& request = *message.sendMessageToChannelRequest;
        ChannelKey key{request.toChannel->channelType, request.toChannel->lang.value_or("")};
        std::string text = request.message.value_or("");
        bool inMatch = key.type == chat::ChannelType::MATCH || key.type == chat::ChannelType::MATCH_SPECTATOR;
        // Being a member is not enough to write: everyone is in the system channel from the
        // sign-in on, yet it is missing here, so players can read it but not post to it.
        bool writable = key.type == chat::ChannelType::GENERAL || inMatch ||
                        (key.type == chat::ChannelType::ADMIN && staff);
        if (!session.joined.contains(key) || !writable) return error(NOT_IN_CHANNEL);
        if (text.empty() || text.size() > LONGEST_LINE) return error(LINE_TOO_LONG);
        if (!staff && muted()) return;
        std::int64_t now = _loop.now();
        // The contains test guards the operator[] after it, which would otherwise insert a time of
        // 0 for a channel without a line yet. With a line at 10000 ms, one at 12999 is refused and
        // one at 13000 passes. Each language's channel has its own clock.
        if (!staff && key.type == chat::ChannelType::GENERAL && session.lastLine.contains(key) &&
            now - session.lastLine[key] < GENERAL_RATE_LIMIT_S * 1000) {
            log::info("chat connection {}: line too soon refused", id);
            return error(TOO_FAST);
        }
        // Reached only by accepted lines, so a refused attempt does not lengthen the wait.
        session.lastLine[key] = now;
        // A match id of 0 switches off the match filter in broadcastChannel. Match lines pass the
        // sender's own id so that they stay within that match.
        broadcastChannel(key.type, key.lang, account.shownName(), text, inMatch ? session.matchId : 0);
        return;
    }
    case Type::SEND_MESSAGE_TO_CLIENT_REQUEST: {
        if (!message.sendMessageToClientRequest) break;
        const auto& request = *message.sendMessageToClientRequest;
        std::string text = request.message.value_or("");
        if (text.empty() || text.size() > LONGEST_LINE) return error(LINE_TOO_LONG);
        if (!staff && muted()) return;
        // Looks through the signed-in chat sessions, so a player without a chat connection is
        // answered with NO_SUCH_PLAYER. The match is on the nickname, not on the shown name used
        // for channel lines, and the sender gets no copy of a whisper.
        for (auto& [otherId, other] : _chat)
            if (other->account && other->account->nickname == request.toNickname) {
                sendChat(*other->connection, chat::ReceiveFromClientMessage{account.nickname, text});
                return;
            }
        return error(NO_SUCH_PLAYER);
    }
    case Type::REPORT_REQUEST:
        if (!message.reportRequest) break;
        if (!staff) {
            log::warn("chat connection {}: report refused to {}", id, account.shownName());
            return;
        }
        log::info("{} reports {}", account.shownName(), message.reportRequest->nickname.value_or(""));
        // The report that follows a moderator's mute asks for no answer: the mute has its own.
        if (message.reportRequest->reportResult)
            sendChat(*session.connection, chat::ReportSuccessMessage{message.reportRequest->nickname});
        return;
    default:
        break;
    }
    log::warn("chat connection {}: message {} refused", id, typeName(message.type));
}

// Does nothing for an account without a chat session, so a player who signs in to the chat
// afterwards does not get the channel from this call. A session holds one match id, and opening
// another match replaces it.
void Standin::openMatchChannel(Account& account, std::int64_t matchId, bool spectator) {
    if (!account.chat) return;
    ChatSession& session = *account.chat;
    chat::ChannelType type = spectator ? chat::ChannelType::MATCH_SPECTATOR : chat::ChannelType::MATCH;
    session.matchId = matchId;
    session.joined.insert(ChannelKey{type, ""});
    sendChat(*session.connection, chat::ChannelAvailableNotificationMessage{{chat::ChannelOptionMessage{
                                      type, false, true, false, std::nullopt, 0}}});
}

void Standin::closeMatchChannel(Account& account, std::int64_t matchId) {
    // Comparing the ids keeps a late close of an earlier match from taking away the channel of the
    // match the session has since moved to.
    if (!account.chat || account.chat->matchId != matchId) return;
    ChatSession& session = *account.chat;
    session.matchId = 0;
    chat::ChannelUnavailableNotificationMessage gone;
    // The caller does not say whether the account was playing or watching, so both kinds are
    // tried. The erase count tells which one was joined, and only that one is reported to the
    // client.
    for (chat::ChannelType type : {chat::ChannelType::MATCH, chat::ChannelType::MATCH_SPECTATOR})
        if (session.joined.erase(ChannelKey{type, ""})) gone.channels.push_back({type, std::nullopt});
    if (!gone.channels.empty()) sendChat(*session.connection, gone);
}

// Sends the line to each signed-in session that has joined the channel, the sender's included. All
// matches share the same channel key, so a nonzero match id is what keeps their lines apart.
// Players and spectators of one match have different channel types and do not see each other's
// lines.
void Standin::broadcastChannel(chat::ChannelType type, const std::string& lang, const std::string& from,
                               const std::string& text, std::int64_t matchId) {
    chat::ReceiveFromChannelMessage line;
    line.fromChannel =
        chat::ClientChannelIdentification{type, lang.empty() ? std::nullopt : std::optional(lang)};
    line.message = text;
    line.fromNickname = from;
    for (auto& [id, session] : _chat)
        if (session->account && session->joined.contains(ChannelKey{type, lang}) &&
            (matchId == 0 || session->matchId == matchId))
            sendChat(*session->connection, line);
}

} // namespace brellum::standin::server
