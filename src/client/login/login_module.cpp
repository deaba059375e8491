/*
 * Assembles the sign-in module: startup fills the module's own context with the views and their
 * mediators, and once that is complete the module creates the screen and puts the model in its
 * first state.
 */
#include "client/login/login_module.h"

#include "client/login/login_commands.h"
#include "client/login/login_view.h"
#include "platform/mediators.h"

namespace brellum::client::login {

void LoginModuleContext::startup() {
    install<LoginContextPart>();
    injector.mapSingleton<NicknameSelectionView>();
    injector.mapSingleton<LoginView>();
    mediatorMap->mapView<LoginView, LoginMediator>();
    mediatorMap->mapView<NicknameSelectionView, NicknameSelectionMediator>();
    injector.make<SetupLoginCommand>()->execute();
    Context::startup();
}

LoginModule::LoginModule(platform::Injector& parent)
    : BaseModule(parent, [](platform::Injector& p, BaseModule&) {
        return std::make_unique<LoginModuleContext>(&p, p.getShared<platform::ModuleDispatcher>());
    }) {}

void LoginModule::startupComplete() {
    addView<LoginView>(LOGIN_VIEW);
    // Forced, because the model outlives this module and may already be in FORM. Without it
    // setState would return early, raising no event for the new screen.
    context()->injector.get<LoginModel>().setState(LoginState::FORM, "", true);
    displayView(LOGIN_VIEW);
}

void addLoginScreen(platform::ViewDescriptors& descriptors) {
    descriptors[shell::BrellumViews::LOGIN] =
        platform::ViewDescriptor::of<LoginModule>(shell::BrellumViews::LOGIN, true, false, true);
}

void installLogin(platform::Context& root) {
    root.install<LoginRootContextPart>();
    addLoginScreen(root.injector.get<platform::ViewDescriptors>("viewDescriptors"));
}

} // namespace brellum::client::login
