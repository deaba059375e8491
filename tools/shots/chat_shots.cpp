// The chat panel over a plain stage: the star's list before any channel is joined, a full box of a
// busy channel with a whisper, an info line and a link, the channel list open, and the nickname
// menu, in every language.

#include "shots.h"

#include "client/account/account_informations.h"
#include "client/chat/chat_panel.h"
#include "client/chat/chat_panel_mediator.h"
#include "client/i18n/translator.h"

namespace brellum::shots {
namespace {

using namespace client::chat;

void fill(IChatModel& model, const client::i18n::ITranslator& translator, const std::string& lang) {
    // Picks a second language that differs from the first: "fr" gives "en", and anything else
    // gives "fr". That way there are two general channels to tell apart.
    const std::string other = lang == "fr" ? "en" : "fr";
    model.addAvailableChannel(
        std::make_shared<ChannelInformation>(ClientChannelType::GENERAL, true, false, true, lang));
    model.addAvailableChannel(
        std::make_shared<ChannelInformation>(ClientChannelType::GENERAL, true, false, true, other));
    model.addAvailableChannel(
        std::make_shared<ChannelInformation>(ClientChannelType::MATCH, false, false, true));
    // Both general channels are joined while the match channel is merely made available. The
    // active channel is chosen last, once it has been joined.
    model.registerToChannel(ClientChannelType::GENERAL, lang);
    model.registerToChannel(ClientChannelType::GENERAL, other);
    model.selectActiveChannel(ClientChannelType::GENERAL, lang);
    using S = ChatMessageSourceType;
    // Language and target are left empty unless given. Channel lines carry a language; the
    // whispers carry none, and the outgoing one names its target while the incoming one has just
    // its author.
    auto line = [&](S source, std::string text, std::optional<std::string> author, int type,
                    std::optional<std::string> language = {}, std::optional<std::string> target = {}) {
        model.addMessage(std::make_shared<ChatMessageData>(source, std::move(text), std::move(author), type,
                                                           std::move(language), std::move(target)));
    };
    const int G = ClientChannelType::GENERAL;
    line(S::REMOTE, "Quelqu'un pour un match sur la plage ? Château, forêt, désert : tout me va !",
         "Brindille", G, lang);
    line(S::REMOTE, "Good luck everyone, the festival stadium is lovely tonight.", "Oakheart", G, other);
    line(S::LOCAL, "Je prends ! Donne-moi deux minutes.", "Maëlys", G, lang);
    // Link markup inside a message: the label stands before the bar and the address after it.
    line(S::REMOTE, "Tournament rules: <URL:read them here|https://example.org/rules>", "Referee", G, lang);
    line(S::LOCAL, "tu joues les gobelins ?", "Maëlys", ClientChannelType::PRIVATE, {}, "Brindille");
    line(S::REMOTE, "Oui, et un troll en défense.", "Brindille", ClientChannelType::PRIVATE);
    // An info line has no author. Its text goes through the translator, so it follows the client's
    // language, while the lines above read the same in every round.
    line(S::LOCAL, translator.getText("chat_unignored_user", "Brindille"), {}, ClientChannelType::INFO);
}

void chat(Shots& shots) {
    for (const char* lang : LANGUAGES) {
        auto stage = std::make_shared<platform::Stage>(shots.loop);
        stage->color = 0x3C5A2A;
        auto client = shots.startClient(stage, lang);
        auto* context = client->mainApp().context();
        if (!context) throw std::runtime_error("the client did not start: " + client->mainApp().errorText());
        auto& account = context->injector.get<client::account::AccountInformations>();
        // Must stay equal to the author that fill() gives the LOCAL lines, so that they read as
        // the player's own.
        account.nickname = "Maëlys";
        account.setLang(lang);
        auto view = context->injector.getShared<ChatView>();
        // The panel is shown by hand, as this set opens no screen around it.
        view->visible = true;
        // Before any channel is joined the star's list says how to join one.
        view->openAvailableChannelsList({});
        shots.loop.advance(80);
        shots.shootStage(*stage, std::string("chat-no-channel-") + lang);
        // Closed before the model is filled, so the next shot shows the message box without the
        // list.
        view->closeAvailableChannelsList();
        fill(context->injector.get<IChatModel>(), context->injector.get<client::i18n::ITranslator>(), lang);
        shots.loop.advance(80);
        shots.shootStage(*stage, std::string("chat-") + lang);

        // The list is handed over as an argument, so it has to be asked of the model after fill()
        // has added and joined the channels.
        view->openAvailableChannelsList(context->injector.get<IChatModel>().getActivableChannels());
        shots.loop.advance(80);
        shots.shootStage(*stage, std::string("chat-channels-") + lang);
        view->closeAvailableChannelsList();

        // The menu is opened by sending the event a click on a name would raise, without moving
        // the pointer. The name is one that fill() uses as an author.
        ChatNameMenuEvent click(ChatViewEvents::EVT_NAME_CLICKED, "Brindille", 700, 60);
        context->dispatcher.dispatchEvent(click);
        shots.loop.advance(80);
        shots.shootStage(*stage, std::string("chat-nickname-menu-") + lang);
    }
}

const bool registered = add("chat", chat);

} // namespace
} // namespace brellum::shots
