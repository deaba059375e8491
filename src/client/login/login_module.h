#pragma once
// The sign-in screen as a module: its context wires the login commands and the two views, runs the
// set-up once, and the module shows the screen in the state FORM. The screen switcher builds a new
// one each time the sign-in screen comes back.

#include "client/shell/screens.h"
#include "platform/context.h"
#include "platform/modules.h"

namespace brellum::client::login {

class LoginModuleContext : public platform::Context {
public:
    using Context::Context;
    void startup() override;
};

class LoginModule : public platform::BaseModule {
public:
    static constexpr std::uint32_t LOGIN_VIEW = 1;
    explicit LoginModule(platform::Injector& parent);

protected:
    void startupComplete() override;
};

/// Adds the sign-in screen to the root's screen table: preloading on, the chat hidden, tab order on.
void addLoginScreen(platform::ViewDescriptors& descriptors);
/// The login's part of the root and its screen in the root's screen table.
void installLogin(platform::Context& root);

} // namespace brellum::client::login
