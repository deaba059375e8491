#include "client/facebook/facebook_context.h"

#include "client/chat/chat_lines.h"
#include "client/chat/chat_model.h"
#include "client/config/brellum_config.h"
#include "client/facebook/facebook_view.h"
#include "client/i18n/translator.h"
#include "client/network/channel_events.h"
#include "client/network/lobby_handlers.h"
#include "client/shell/brellum_mediator.h"
#include "client/shell/message_box.h"
#include "net/pipeline.h"
#include "platform/display_stage.h"
#include "platform/mediators.h"
#include "platform/text_markup.h"
#include "protocol/lobby/lobby.h"

namespace brellum::client::facebook {

void ConfirmNewFacebookAccountCommand::execute() {
    using shell::MessageBoxEvent;
    auto yes = std::make_shared<FacebookConnectEvent>(FacebookConnectEvent::UPDATE);
    auto no = std::make_shared<FacebookConnectEvent>(FacebookConnectEvent::DISCONNECT);
    auto box = MessageBoxEvent::infos(platform::escape(translator.getText("facebook_confirm_new_account")),
                                      translator.getText("yes"), yes, translator.getText("no"), no);
    modules.dispatchEvent(box);
}

void LinkFacebookAccountCommand::execute() {
    const auto uid = model.uid();
    if (uid.empty() || uid == model.previousUid()) return;
    protocol::LinkFacebookAccountMessage message;
    message.facebookUid = uid;
    // The three fields are required: a record without a name or a locale sends the empty text.
    message.userName = model.userName();
    message.locale = model.locale();
    pipeline->sendDownstream(message);
}

void setupAfterLogin(IFacebookModel& model, const std::optional<std::string>& facebookUid) {
    model.setPreviousUid(facebookUid.value_or(""));
    model.setup();
}

void FacebookContextPart::configure(platform::Context& context) {
    auto& modules = context.moduleCommandMap;
    modules.mapEvent<FacebookConnectCommand>(FacebookConnectEvent::CONNECT);
    modules.mapEvent<UpdateFacebookAccountCommand>(FacebookConnectEvent::UPDATE);
    modules.mapEvent<FacebookDisconnectCommand>(FacebookConnectEvent::DISCONNECT);
    modules.mapEvent<LinkFacebookAccountCommand, FacebookUserInfoEvent>(FacebookUserInfoEvent::RECEIVED);
    modules.mapEvent<SendScreenshotCommand, ScreenshotEvent>(FacebookScreenshotMediator::SEND_SCREENSHOT);
    modules.mapEvent<FacebookScreenshotResultCommand, FacebookScreenshotResultEvent>(
        FacebookScreenshotResultEvent::EVENT);
    modules.mapEvent<ConfirmNewFacebookAccountCommand>(FacebookStatusChangeEvent::NEW_ACCOUNT);
    modules.mapEvent<EndFacebookSessionCommand>(network::LobbyMessageHandler::CHANNEL_CLOSED);
    // Asking for the close stops it too, also while the lobby's outgoing traffic is blocked and the
    // close never happens. Mapped after the lobby's own close command, so it runs after the close.
    modules.mapEvent<EndFacebookSessionCommand>(network::CloseConnectionEvent::EVENT);
    auto& injector = context.injector;
    if (!injector.has<platform::Scheduler>()) {
        auto stage = injector.getShared<platform::Stage>();
        injector.mapValue(std::shared_ptr<platform::Scheduler>(stage, &stage->scheduler()));
    }
    if (_service)
        injector.mapValue<IFacebookService>(_service);
    else
        // The sign-in page opens as every address does, so that with no browser the player gets the
        // address to copy while the login waits for its answer.
        injector.mapValue<IFacebookService>(
            std::make_shared<FacebookService>(injector.get<platform::Scheduler>(),
                                              [modules = context.moduleDispatcher](const std::string& url) {
                                                  shell::NavigateToUrlEvent open(url);
                                                  modules->dispatchEvent(open);
                                                  return true;
                                              }));
    injector.mapSingleton<IFacebookModel>();
    injector.mapSingleton<FacebookView>();
    context.mediatorMap->mapView<FacebookView, FacebookMediator>();
    injector.mapSingleton<FacebookScreenshotView>();
    context.mediatorMap->mapView<FacebookScreenshotView, FacebookScreenshotMediator>();
}

} // namespace brellum::client::facebook
