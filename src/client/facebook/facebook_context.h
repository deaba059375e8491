#pragma once
// The social-network link's commands and the part that installs it in the root context.

#include "client/facebook/facebook_model.h"
#include "platform/context.h"
#include "platform/inject.h"

namespace brellum::net {
class ChannelPipeline;
}
namespace brellum::toolkit {
struct NetworkMessageEvent;
}
namespace brellum::client::chat {
class IChatModel;
class ChatMessageFactory;
} // namespace brellum::client::chat

namespace brellum::client::facebook {

struct FacebookConnectCommand {
    IFacebookModel& model;
    void execute() { model.connect(); }
};

struct FacebookDisconnectCommand {
    IFacebookModel& model;
    void execute() { model.disconnect(); }
};

struct UpdateFacebookAccountCommand {
    IFacebookModel& model;
    void execute() { model.confirmNewAccount(); }
};

/// Asks whether the other social user's sign-in should be linked to this game account.
struct ConfirmNewFacebookAccountCommand {
    const i18n::ITranslator& translator;
    platform::ModuleDispatcher& modules;
    void execute();
};

/// Tells the lobby which social user plays, when it is not the one on record.
struct LinkFacebookAccountCommand {
    platform::Named<net::ChannelPipeline, "LOBBY"> pipeline;
    IFacebookModel& model;
    const FacebookUserInfoEvent& event;
    void execute();
};

/// A closed lobby connection, by the player or by the server, or a request to close it, stops renewing
/// the play activity.
/// The lobby session ends: the link stops its refresh and gives up a sign-in under way.
struct EndFacebookSessionCommand {
    IFacebookModel& model;
    void execute() { model.endSession(); }
};

/// The lobby's account information names the social user on record; then the link is set up.
void setupAfterLogin(IFacebookModel& model, const std::optional<std::string>& facebookUid);

/// Maps the model, the service, the commands and the two views for the whole run. The service is
/// the desktop one unless a test hands in its own.
class FacebookContextPart : public platform::ContextPart {
public:
    explicit FacebookContextPart(std::shared_ptr<IFacebookService> service = {})
        : _service(std::move(service)) {}
    void configure(platform::Context& context) override;

private:
    std::shared_ptr<IFacebookService> _service;
};

} // namespace brellum::client::facebook
