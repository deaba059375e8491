/*
 * Stacks the visible sections by adding up their heights, changing only the boxes it is handed.
 */
#include "client/options/options_layout.h"

#include <algorithm>

namespace brellum::client::options {

void layoutOptionsSections(const config::BooleanMap& visibility,
                           const std::function<OptionsBox*(const std::string&)>& container, double top,
                           OptionsBox& buttons, OptionsBox& background,
                           const std::vector<std::string>& sections) {
    // Left out of the list, a section would stay where the artwork drew it, over the rows below.
    for (const auto& section : sections) {
        const bool named = std::any_of(visibility.begin(), visibility.end(),
                                       [&](const auto& entry) { return entry.first == section; });
        if (!named)
            if (OptionsBox* box = container(section + "Container")) box->visible = false;
    }
    // With top 100, a visible section of 40, a hidden one and a visible one of 30 give y 100 and
    // 140; buttons 50 high go to 170, and a background at 80 becomes 220 - 80 = 140 high.
    double y = top;
    for (const auto& [section, visible] : visibility) {
        const std::string name = section + "Container";
        OptionsBox* box = container(name);
        // A configured section needs its container even when it is hidden.
        if (!box) throw std::runtime_error("There is no container with the name " + name + ".");
        box->visible = visible;
        if (!visible) continue;
        box->y = y;
        y += box->height;
    }
    buttons.y = y;
    y += buttons.height;
    background.height = y - background.y;
}

} // namespace brellum::client::options
