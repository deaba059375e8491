#pragma once
// The chat panel's wiring: the mediator that mirrors the chat model into the panel and hands the
// panel's requests to the chat's commands, the nickname menu's command, and the installation of
// both into the root context, which keeps the panel in its hover layers for the whole run.

#include "client/application/brellum_mediator.h"
#include "client/application/screens.h"
#include "client/chat/chat_menu.h"
#include "client/chat/chat_panel.h"
#include "platform/context.h"

namespace brellum::client::chat {

class ChatMediator : public application::BrellumMediator {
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
    application::IBrellumViewDisplayer& screens;
    platform::ModuleDispatcher& modules;
    void execute();
};

/// Makes the panel from the loaded interface art, maps it with its mediator and the nickname
/// menu, and puts it into the hover layers. Runs after the chat part is installed.
void installChatPanel(platform::Context& context);

} // namespace brellum::client::chat
