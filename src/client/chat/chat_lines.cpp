/*
 * Builds chat lines and channels as shared objects from server records and local texts. Each
 * factory method settles a line's source, text, author and channel kind, and most pass the text
 * through localise first.
 */
#include "client/chat/chat_lines.h"

#include <regex>

namespace brellum::client::chat {

ChannelPtr ChannelInformationsFactory::create(const protocol::chat::ChannelOptionMessage& option) const {
    // An absent rate limit is stored as 0.
    return std::make_shared<ChannelInformation>(static_cast<int>(option.channelType),
                                                option.managedByLanguage, option.subscriptionManagedByClient,
                                                option.writable, option.lang, option.rateLimit.value_or(0));
}

std::string localise(const i18n::ITranslator& translator, const std::string& text) {
    // A parameter runs to the next ";", so the last may take in the rest of the text.
    // "!loc:HELLO!;Ann;3" gives the key HELLO with "Ann" and "3".
    static const std::regex MARKER("!loc:([0-9a-zA-Z_-]+)!(;[^;]+)?(;[^;]+)?(;[^;]+)?(;[^;]+)?(;[^;]+)?");
    std::smatch match;
    if (!std::regex_search(text, match, MARKER)) return text;
    std::vector<std::string> params;
    // The groups fill from the left, so the first unmatched one ends the list; substr drops the
    // leading ";". An empty parameter also ends it: ";a;;b" yields only "a".
    for (std::size_t group = 2; group <= 6 && match[group].matched; ++group)
        params.push_back(match[group].str().substr(1));
    try {
        return translator.getTextWithParams(match[1].str(), params);
    } catch (const std::exception&) {
        return text;
    }
}

MessagePtr
ChatMessageFactory::createFromChannel(const protocol::chat::ReceiveFromChannelMessage& message) const {
    const auto& from = message.fromChannel;
    // A record without a channel still makes a line, with kind -1 and no language.
    const int type = from ? static_cast<int>(from->channelType) : -1;
    Lang lang = from ? from->lang : std::nullopt;
    // The conditional yields a temporary string, which this reference keeps alive to the end of
    // the method; an absent message reads as empty text.
    const std::string& body = message.message ? *message.message : std::string();
    return std::make_shared<ChatMessageData>(ChatMessageSourceType::REMOTE, localise(_translator, body),
                                             message.fromNickname, type, std::move(lang));
}

MessagePtr
ChatMessageFactory::createFromClient(const protocol::chat::ReceiveFromClientMessage& message) const {
    // The record names only the sender, so the player's own nickname is added from the account.
    return std::make_shared<ChatMessageData>(ChatMessageSourceType::REMOTE, message.message.value_or(""),
                                             message.fromNickname, ClientChannelType::PRIVATE, std::nullopt,
                                             _account.nickname);
}

MessagePtr ChatMessageFactory::createFromLocal(const std::string& text, int channelType, const Lang& lang,
                                               std::optional<std::string> author, bool useOwnNickname) const {
    // The flag wins over any author passed in.
    if (useOwnNickname) author = _account.nickname;
    return std::make_shared<ChatMessageData>(ChatMessageSourceType::LOCAL, localise(_translator, text),
                                             std::move(author), channelType, lang);
}

MessagePtr ChatMessageFactory::createErrorMessage(const std::string& text) const {
    return std::make_shared<ChatMessageData>(ChatMessageSourceType::LOCAL, localise(_translator, text),
                                             std::nullopt, ClientChannelType::ERROR);
}

MessagePtr ChatMessageFactory::createInfoMessage(const std::string& text) const {
    return std::make_shared<ChatMessageData>(ChatMessageSourceType::LOCAL, localise(_translator, text),
                                             std::nullopt, ClientChannelType::INFO);
}

} // namespace brellum::client::chat
