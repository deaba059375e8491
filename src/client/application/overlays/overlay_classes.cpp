/*
 * Registers the classes of the context menu, the help window and the tooltips in one call, through
 * each one's own function.
 */
#include "client/application/overlays/overlay_classes.h"

#include "client/application/overlays/context_menu.h"
#include "client/application/overlays/help_window.h"
#include "client/application/overlays/tooltips.h"

namespace brellum::client::application::overlays {

void registerOverlayClasses() {
    registerContextMenuClasses();
    registerHelpWindowClasses();
    registerTooltipClasses();
}

} // namespace brellum::client::application::overlays
