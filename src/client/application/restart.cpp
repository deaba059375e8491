/*
 * Asks the application to quit with RESTART_EXIT_CODE as its exit code.
 */
#include "client/application/restart.h"

#include "platform/app.h"

namespace brellum::client::application {

void requestRestart() {
    platform::Application::instance().quit(RESTART_EXIT_CODE);
}

} // namespace brellum::client::application
