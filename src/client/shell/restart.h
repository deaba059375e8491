#pragma once
// "Reload" of a desktop client: the main loop ends and the process starts itself again.

namespace brellum::client::shell {

/// Ends the loop with the restart code; main() then runs the client anew.
void requestRestart();
inline constexpr int RESTART_EXIT_CODE = 75;

} // namespace brellum::client::shell
