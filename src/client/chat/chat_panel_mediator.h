#pragma once
// The chat panel's wiring: the mediator that mirrors the chat model into the panel and hands the
// panel's requests to the chat's commands, the nickname menu's command, and the installation of
// both into the root context, which keeps the panel in its hover layers for the whole run.

#include "client/chat/chat_menu.h"
#include "client/chat/chat_panel.h"
#include "client/shell/brellum_mediator.h"
#include "client/shell/screens.h"
#include "platform/context.h"

namespace brellum::client::chat {

class ChatMediator : public shell::BrellumMediator {
public:
    ChatMediator(ChatView& view, platform::ModuleDispatcher& modules, platform::ContextDispatcher& bus,
                 IChatModel& model)
        : BrellumMediator(view, modules)
        , _view(view)
        , _bus(bus)
        , _model(model) {}
    void onRegister() override;

private:
    void bringUpToDate();
    ChatView& _view;
    platform::ContextDispatcher& _bus;
    IChatModel& _model;
};

/// Opens the menu of a nickname clicked in the panel, for what the player is doing now.
struct ChatNameMenuOptionCommand {
    const ChatNameMenuEvent& event;
    const ChatContextualMenuBuilder& builder;
    shell::IBrellumViewDisplayer& screens;
    platform::ModuleDispatcher& modules;
    void execute();
};

/// Makes the panel from the loaded interface art, maps it with its mediator and the nickname
/// menu, and puts it into the hover layers. Runs after the chat part is installed.
void installChatPanel(platform::Context& context);
/// The chat for the whole run: its connection, registered with the lobby's secondary servers, and
/// its panel above every screen.
void installChat(platform::Context& root);

} // namespace brellum::client::chat
