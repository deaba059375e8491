/*
 * Joins a lobby and a chat part in one root context over fake sockets, so that a test can play
 * both servers. Records for the client go in through chatSends, which wraps and frames them; what
 * the client wrote comes out of sentToChat and sentToLobby, which empty the socket's buffer and
 * decode it. The socket pointers are null until the parts ask for a socket, so openLobby or
 * openChat has to come before the helpers that use them. Clock and channel store are lambdas over
 * the fixture's own fields, which a test can set or read directly.
 */
#pragma once
// A root context with the lobby and chat parts over scripted sockets, a translator whose texts show
// their parameters, a clock the test moves, and what each server was sent, decoded.

#include "client/chat/chat_commands.h"
#include "client/chat/chat_context_part.h"
#include "client/network/lobby_fixture.h"
#include "net/fakes.h"
#include "protocol/envelopes.h"

#include <gtest/gtest.h>

namespace brellum::test {

/// Every text is its key, then its parameters in brackets; "too_few" wants two and throws with less.
class EchoTranslator : public client::i18n::ITranslator {
public:
    std::string getTextWithParams(const std::string& key,
                                  const std::vector<std::string>& args) const override {
        // Checked before the general path, so that a test can provoke a translator that throws.
        if (key == "too_few" && args.size() < 2) throw std::invalid_argument("not enough parameters");
        if (key == "chat_help_message") return "first\n\nsecond";
        // at() throws std::out_of_range when fewer than two parameters come with this key.
        if (key == "stats_notification") return "players " + args.at(0) + "\nmatches " + args.at(1);
        // Key "k" with "a" and "b" gives "k(a|b)"; with no parameters it stays "k", without
        // brackets.
        std::string text = key;
        if (!args.empty()) {
            text += "(";
            for (std::size_t i = 0; i < args.size(); ++i)
                text += (i ? "|" : "") + args[i];
            text += ")";
        }
        return text;
    }
    std::string getEnumTranslationWithParams(const std::string& key, const std::string& value,
                                             const std::vector<std::string>&) const override {
        // The parameters are left out: key "k" and value "3" give "!k:3!".
        return "!" + key + ":" + value + "!";
    }
    std::string language() const override { return "en"; }
    void setLanguage(std::string) override {}
    void setFallbackLanguages(std::vector<std::string>) override {}
};

/// Splits written bytes into frames and reads each as the envelope E.
template <class E> std::vector<E> sentEnvelopes(const std::string& bytes) {
    std::vector<E> out;
    std::size_t at = 0;
    // A frame is a four-byte length followed by that many bytes. Fewer than four bytes left, or
    // none at all, end the loop.
    while (at + 4 <= bytes.size()) {
        std::uint32_t n = 0;
        for (int i = 0; i < 4; ++i)
            n = (n << 8) | static_cast<unsigned char>(bytes[at + i]);
        out.push_back(protocol::decode<E>(bytes.substr(at + 4, n)));
        at += 4 + n;
    }
    return out;
}

struct ChatRoot : ::testing::Test {
    using ChatMessage = protocol::chat::ChatMessage;
    // Borrowed pointers: the sockets belong to whoever called the factory, and these follow the
    // latest one made.
    testing::FakeSocket* lobbySocket = nullptr;
    testing::FakeSocket* chatSocket = nullptr;
    double now = 1'000'000;
    // Empty means that nothing was ever saved, which differs from a saved list with no keys in it.
    std::optional<std::vector<std::string>> stored;
    // Has to stay below lobbySocket: the factory writes that field, and a field initialised later
    // would be set back to null.
    Lobby lobby{[this](platform::TcpSocket::Handlers h) {
        auto s = std::make_unique<testing::FakeSocket>(std::move(h));
        lobbySocket = s.get();
        return s;
    }};
    platform::Context& root = lobby.root;
    std::shared_ptr<client::account::AccountInformations> account =
        std::make_shared<client::account::AccountInformations>();

    ChatRoot() {
        // The translator, configuration and account are mapped before the chat part is installed,
        // so that they are already there when it looks them up.
        root.injector.mapValue<client::i18n::ITranslator>(std::make_shared<EchoTranslator>());
        root.injector.mapValue<client::config::IBrellumConfig>(
            std::make_shared<client::config::IBrellumConfig>());
        account->nickname = "Ana";
        account->setLang("en");
        root.injector.mapValue(account);
        root.install<client::chat::ChatContextPart>(
            [this](platform::TcpSocket::Handlers h) {
                auto s = std::make_unique<testing::FakeSocket>(std::move(h));
                chatSocket = s.get();
                return s;
            },
            client::chat::ChatClock{[this] { return now; }},
            client::chat::PreferredChannelsStore{
                [this] { return stored; }, [this](const std::vector<std::string>& keys) { stored = keys; }});
    }

    client::chat::IChatModel& model() { return root.injector.get<client::chat::IChatModel>(); }
    net::ChannelPipeline& chatPipeline() { return root.injector.get<net::ChannelPipeline>("CHAT"); }

    void openLobby() {
        lobby.pipeline().openConnection("lobby", 1);
        lobbySocket->peerAccepts();
    }
    void openChat(const std::string& token = "tok") {
        // The token is set before the connection opens, so it is in place by the time the peer
        // accepts.
        root.injector.get<client::network::SlaverServerConnectionManager>()
            .getSlaveServerInformation("CHAT")
            .authenticationToken = token;
        chatPipeline().openConnection("chat", 2);
        chatSocket->peerAccepts();
        // Discards what was written while connecting, so sentToChat starts with what the test
        // itself causes. openLobby does not do this, so its first bytes still show in sentToLobby.
        chatSocket->written.clear();
    }
    template <class Record> void chatSends(Record record) {
        chatSocket->peerSends(frame(protocol::wrap<ChatMessage>(std::move(record))));
    }
    std::vector<ChatMessage> sentToChat() {
        // The exchange leaves an empty buffer behind, so a second call returns only what was
        // written since the first.
        return sentEnvelopes<ChatMessage>(std::exchange(chatSocket->written, {}));
    }
    std::vector<protocol::BrellumMessage> sentToLobby() {
        return sentEnvelopes<protocol::BrellumMessage>(std::exchange(lobbySocket->written, {}));
    }
    /// The texts of the kept lines, each behind its author when it has one.
    std::vector<std::string> texts() {
        std::vector<std::string> out;
        for (const auto& line : model().messages())
            out.push_back(line->authorName ? *line->authorName + ": " + line->text : line->text);
        return out;
    }
    void type(const std::string& text) {
        client::chat::ChatTextEvent event(client::chat::ChatViewEvents::EVT_TEXT_VALIDATED, text);
        root.dispatcher.dispatchEvent(event);
    }
    static protocol::chat::ChannelOptionMessage option(int type, std::optional<std::string> lang,
                                                       bool byClient, bool writable = true,
                                                       std::optional<int> rate = {}) {
        protocol::chat::ChannelOptionMessage o;
        o.channelType = static_cast<protocol::chat::ChannelType>(type);
        o.lang = std::move(lang);
        // Read from o.lang because lang has been moved from. A channel counts as managed by
        // language exactly when a language is given.
        o.managedByLanguage = o.lang.has_value();
        o.subscriptionManagedByClient = byClient;
        o.writable = writable;
        o.rateLimit = rate;
        return o;
    }
    // Sends all the options in one message, as a single announcement by the chat server.
    void announce(std::vector<protocol::chat::ChannelOptionMessage> options) {
        protocol::chat::ChannelAvailableNotificationMessage message;
        message.options = std::move(options);
        chatSends(std::move(message));
    }
};

} // namespace brellum::test
