/*
 * Ends the application's main loop with RESTART_EXIT_CODE as the exit code.
 */
#include "client/shell/restart.h"

#include "platform/app.h"

namespace brellum::client::shell {

void requestRestart() {
    platform::Application::instance().quit(RESTART_EXIT_CODE);
}

} // namespace brellum::client::shell
