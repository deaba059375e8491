#pragma once
// The options panel's column: the configured sections in the configured order, hidden ones taking
// no room, the logout row under the last, and the background stretched down to it.

#include "client/config/json_config.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace brellum::client::options {

/// What the layout reads and writes of one container of the panel's artwork.
struct OptionsBox {
    double y = 0;
    double height = 0;
    bool visible = true;
};

/// The panel's sections, each the artwork's "<name>Container".
inline const std::vector<std::string> OPTIONS_SECTIONS{"sound",  "server",  "stats",
                                                       "chrono", "scene3d", "shortcuts"};

/// Places each section "<name>Container" from `top` down; throws std::runtime_error "There is no
/// container with the name X." when the artwork lacks a configured section. A section of
/// `sections` that the list does not name is hidden: the list chooses what shows.
void layoutOptionsSections(const config::BooleanMap& visibility,
                           const std::function<OptionsBox*(const std::string&)>& container, double top,
                           OptionsBox& buttons, OptionsBox& background,
                           const std::vector<std::string>& sections = OPTIONS_SECTIONS);

} // namespace brellum::client::options
