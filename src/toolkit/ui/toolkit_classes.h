#pragma once

namespace brellum::toolkit::ui {

/// Registers every class of the toolkit that art symbols name as their base: the widgets, the
/// scrolling skins and the item selector. Call once before loading the interface libraries.
void registerToolkitClasses();

} // namespace brellum::toolkit::ui
