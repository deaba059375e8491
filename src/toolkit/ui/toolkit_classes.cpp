/*
 * Makes the toolkit's widget, scrolling and item selector classes known to the art loader, one
 * group after another.
 */
#include "toolkit/ui/toolkit_classes.h"

#include "toolkit/ui/item_selector.h"
#include "toolkit/ui/scrolling.h"
#include "toolkit/ui/widgets.h"

namespace brellum::toolkit::ui {

void registerToolkitClasses() {
    registerWidgetClasses();
    registerScrollingClasses();
    registerItemSelectorClasses();
}

} // namespace brellum::toolkit::ui
