/*
 * Keeps the chat panel and the chat model in step and installs the panel in a context. Panel
 * events are cloned onto the context's bus, where the chat's commands listen, while model events
 * on that bus become calls on the view, so the two never call each other directly. A click on a
 * name takes the same road, then becomes a menu sent through the module dispatcher. Listeners are
 * in place before the model is first read.
 */
#include "client/chat/chat_panel_mediator.h"

#include "client/chat/chat_context_part.h"
#include "client/shell/overlays/context_menu.h"
#include "client/shell/screens.h"
#include "platform/text_field.h"

namespace brellum::client::chat {

using platform::Event;

void ChatMediator::onRegister() {
    BrellumMediator::onRegister();
    // What the player does in the panel goes to the chat's commands, unchanged.
    for (const std::string& type : std::initializer_list<std::string>{
             ChatViewEvents::EVT_TEXT_VALIDATED, ChatViewEvents::EVT_CHANNEL_REGISTER_CHANGE,
             ChatViewEvents::EVT_REQUEST_ACTIVABLE_CHANNELS_LIST, ChatViewEvents::EVT_CHANNEL_SELECTED,
             ChatViewEvents::EVT_NAME_CLICKED})
        eventMap += _view.on(type, [this](Event& e) {
            // The handler sees only the base type; clone() keeps the concrete one, so a
            // ChatNameMenuEvent reaches its command with its name and coordinates.
            auto copy = e.clone();
            _bus.dispatchEvent(*copy);
        });
    eventMap += _view.on(platform::TextLinkEvent::OPEN_ADDRESS, [this](platform::TextLinkEvent& e) {
        e.stopPropagation();
        navigateTo(e.link->href);
    });

    // The channel written to is set again before each line is added; the model may have none, and
    // the panel then keeps what it shows.
    eventMap += _bus.on(ChatModel::EVT_CHAT_MESSAGE_ADDED, [this](ChatMessageEvent& e) {
        if (auto active = _model.activeChannel()) _view.setSelectedChannel(*active);
        _view.addMessage(*e.message);
    });
    eventMap += _bus.on(ChatModel::EVT_AVAILABLE_CHANNEL_ADDED,
                        [this](ChatChannelEvent& e) { _view.setAvailableChannel(*e.channelInfos, true); });
    eventMap += _bus.on(ChatModel::EVT_AVAILABLE_CHANNEL_REMOVED,
                        [this](ChatChannelEvent& e) { _view.setAvailableChannel(*e.channelInfos, false); });
    eventMap +=
        _bus.on(ChatModel::EVT_CLEAR_AVAILABLE_CHANNELS, [this](Event&) { _view.clearAvailableChannels(); });
    // A change of registration replaces the whole list with the lines the event carries, instead
    // of adding to or removing from those shown.
    eventMap += _bus.on(ChatModel::EVT_CHANNEL_REGISTERED, [this](ChatChannelEvent& e) {
        _view.setRegisteredChannel(*e.channelInfos, true);
        _view.update(e.messages);
    });
    eventMap += _bus.on(ChatModel::EVT_CHANNEL_UNREGISTERED, [this](ChatChannelEvent& e) {
        _view.setRegisteredChannel(*e.channelInfos, false);
        _view.update(e.messages);
    });
    eventMap += _bus.on(
        AvailableChannelsListEvent::EVT_AVAILABLE_CHANNELS_LIST,
        [this](AvailableChannelsListEvent& e) { _view.openAvailableChannelsList(e.availableChannels); });
    eventMap += _bus.on(ChatModel::EVT_ACTIVE_CHANNEL_SELECTED,
                        [this](ChatChannelEvent& e) { _view.setSelectedChannel(*e.channelInfos); });
    eventMap += _bus.on(ChatModel::EVT_MESSAGES_CLEARED, [this](Event&) { _view.clearMessages(); });
    eventMap += _bus.on(ChatMenuEvent::WHISPER_CHAT_EVENT,
                        [this](ChatMenuEvent& e) { _view.prepareWhisperNickname(e.nickname); });
    eventMap += _bus.on(ChatMenuEvent::COPY_NICKNAME_CHAT_EVENT,
                        [this](ChatMenuEvent& e) { _view.insertNickname(e.nickname); });
    // Must stay last: the first reading of the model can raise events that the listeners above
    // have to catch.
    bringUpToDate();
}

void ChatMediator::bringUpToDate() {
    // Asking an empty model for its channels sets up its local ones; their events reach the panel.
    for (const auto& channel : _model.getActivableChannels()) {
        _view.setAvailableChannel(*channel, true);
        // Availability and registration are separate states in the panel, so a channel that is
        // available but not registered needs both calls.
        _view.setRegisteredChannel(*channel, channel->registered);
    }
    if (auto active = _model.activeChannel()) _view.setSelectedChannel(*active);
    // Replaces the list with the model's lines, so lines the listeners added during the steps
    // above are not shown twice.
    _view.update(_model.messages());
}

void ChatNameMenuOptionCommand::execute() {
    // The menu depends on the screen shown at the time of the click, so the context is worked out
    // on each run.
    const int context = ChatMenuContexts::fromViewType(screens.currentViewType());
    const ChatMenu menu = builder.buildMenuFromContext(context, event.clientName);
    auto model = std::make_shared<shell::overlays::ContextMenuModel>(menu.title);
    for (const auto& line : menu.lines)
        model->addLine({line.label, line.event, line.dispatchToModule});
    shell::overlays::DisplayContextMenuEvent display(event.mouseX, event.mouseY, model);
    modules.dispatchEvent(display);
}

void installChatPanel(platform::Context& context) {
    auto& injector = context.injector;
    const ChatClock clock = injector.get<ChatClock>();
    // The view is made before anything is mapped: if the skin is not a Chat, make() throws and the
    // injector has gained nothing from this function.
    auto view =
        ChatView::make({injector.get<shell::IColorScheme>(), injector.get<i18n::ITranslator>(),
                        injector.get<account::AccountInformations>(), injector.get<platform::ArtLibraries>(),
                        [clock] { return static_cast<std::int64_t>(clock.now()); }});
    injector.mapValue(view);
    // A builder mapped earlier is kept.
    if (!injector.has<ChatContextualMenuBuilder>()) injector.mapSingleton<ChatContextualMenuBuilder>();
    context.mediatorMap->mapView<ChatView, ChatMediator>();
    // The event arrives here through the mediator's forwarding, not straight from the panel.
    context.commandMap.mapEvent<ChatNameMenuOptionCommand, ChatNameMenuEvent>(
        ChatViewEvents::EVT_NAME_CLICKED);
    injector.get<shell::HoverLayers>().addSingleton<ChatView>(shell::HoverLayers::Slot::CHAT);
}

void installChat(platform::Context& root) {
    root.install<ChatContextPart>();
    installChatPanel(root);
}

} // namespace brellum::client::chat
