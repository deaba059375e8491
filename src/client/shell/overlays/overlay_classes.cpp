/*
 * Gathers the registrations of the menu, help window and tooltip classes in one call, to be made
 * before their skins are created.
 */
#include "client/shell/overlays/overlay_classes.h"

#include "client/shell/overlays/context_menu.h"
#include "client/shell/overlays/help_window.h"
#include "client/shell/overlays/tooltips.h"

namespace brellum::client::shell::overlays {

void registerOverlayClasses() {
    registerContextMenuClasses();
    registerHelpWindowClasses();
    registerTooltipClasses();
}

} // namespace brellum::client::shell::overlays
