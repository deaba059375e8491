#pragma once
// Making chat lines and channels out of what the server sends, and the info and error lines that any
// part of the client posts: createInfoMessage or createErrorMessage here, then IChatModel::addMessage.

#include "client/account/account_informations.h"
#include "client/chat/chat_model.h"
#include "client/i18n/translator.h"
#include "protocol/chat/chat.h"

namespace brellum::client::chat {

struct ChannelInformationsFactory {
    ChannelPtr create(const protocol::chat::ChannelOptionMessage& option) const;
};

/// A text holding "!loc:KEY!;p1;p2..." anywhere becomes, whole, the client's text of KEY with up to five
/// parameters. Every line is read so but a private line from another player. A marker whose text
/// wants more parameters than it brought leaves the line as it came.
std::string localise(const i18n::ITranslator& translator, const std::string& text);

class ChatMessageFactory {
public:
    ChatMessageFactory(const account::AccountInformations& account, const i18n::ITranslator& translator)
        : _account(account)
        , _translator(translator) {}

    MessagePtr createFromChannel(const protocol::chat::ReceiveFromChannelMessage& message) const;
    /// A private line from another player: its text as received, never localised.
    MessagePtr createFromClient(const protocol::chat::ReceiveFromClientMessage& message) const;
    /// The player's own lines, localised before they are sent, and the client's notices on a channel.
    MessagePtr createFromLocal(const std::string& text, int channelType, const Lang& lang = {},
                               std::optional<std::string> author = {}, bool useOwnNickname = false) const;
    MessagePtr createErrorMessage(const std::string& text) const;
    MessagePtr createInfoMessage(const std::string& text) const;

private:
    const account::AccountInformations& _account;
    const i18n::ITranslator& _translator;
};

} // namespace brellum::client::chat
