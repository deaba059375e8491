/*
 * Shows a character's role or attribute by jumping to a labelled frame, with frame 1 as the icon's
 * fallback.
 */
#include "client/premiumservice/brellumer_badges.h"

#include "platform/text_field.h"
#include "protocol/records.h"

namespace brellum::client::premiumservice {

namespace {

bool hasLabel(const platform::MovieClip& clip, std::string_view label) {
    for (const auto& l : clip.currentLabels())
        if (l.name == label) return true;
    return false;
}

} // namespace

// Stops the clip on frame 1, the frame that stands for no role.
void IconRole::onConstruct() {
    ArtworkInstanceContainer::onConstruct();
    gotoAndStop(1);
}

void IconRole::setRole(int role) {
    // Role 0 skips the lookup; a number without a name, or a name without a label here, also ends
    // on frame 1.
    const auto name = role == 0 ? std::nullopt : protocol::nameOf(static_cast<protocol::Role>(role));
    if (name && hasLabel(*this, *name))
        gotoAndStop(*name);
    else
        gotoAndStop(1);
}

void HealthRegenTag::onConstruct() {
    BaseComponent::onConstruct();
    // Looked up once: the same field stands in both frames.
    _label = getArtworkInstance<platform::TextField>("counter.label");
}

void HealthRegenTag::setAttribute(const std::string& attribute) {
    if (attribute != HEALTH && attribute != REGENERATION)
        throw ArgumentError("The attribute value must be one of the constants of HealthRegenTag class !");
    gotoAndStop(attribute);
}

// Needs onConstruct to have run, since that is where the field is found.
void HealthRegenTag::setValue(const std::string& text) {
    _value = text;
    _label->setText(text);
}

} // namespace brellum::client::premiumservice
