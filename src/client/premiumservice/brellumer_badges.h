#pragma once
// The character badges of the character editor: the role icon, and the health and regeneration
// tag of its attribute card.

#include "toolkit/ui/artwork.h"

#include <memory>
#include <stdexcept>
#include <string>

namespace brellum::platform {
class TextField;
}

namespace brellum::client::premiumservice {

struct ArgumentError : std::invalid_argument {
    using std::invalid_argument::invalid_argument;
};

/// A role's icon: frame 1 for no role, else the frame labelled with the Role's name. It shows no
/// role until one is set.
class IconRole : public toolkit::ui::ArtworkInstanceContainer {
public:
    /// A role without a frame (outside 1 to 4, or missing from the art) shows no role.
    void setRole(int role);

protected:
    void onConstruct() override;
};

/// Health or regeneration with its value: frames "pv" and "regen", the text in "counter.label",
/// the same field in both frames.
class HealthRegenTag : public toolkit::ui::BaseComponent {
public:
    static constexpr const char* HEALTH = "pv";
    static constexpr const char* REGENERATION = "regen";
    /// Throws ArgumentError for anything but HEALTH and REGENERATION; the tag keeps its frame.
    void setAttribute(const std::string& attribute);
    /// Shown as plain text; kept when the attribute changes.
    void setValue(const std::string& text);
    const std::string& value() const { return _value; }

protected:
    void onConstruct() override;

private:
    std::shared_ptr<platform::TextField> _label;
    std::string _value;
};

} // namespace brellum::client::premiumservice
