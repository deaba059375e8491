#pragma once

namespace brellum::client::shell::overlays {

/// Registers the classes that the overlay skins name as their base (after the toolkit's own).
void registerOverlayClasses();

} // namespace brellum::client::shell::overlays
