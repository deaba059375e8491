/*
 * Shows a stadium by stopping on the frame with its name and lays selection, hover and, in the
 * derived class, an availability badge over it. Artwork parts are looked up first, since the
 * setters use them unchecked.
 */
#include "client/premiumservice/stadium_preview.h"

#include "protocol/records.h"
#include "protocol/schema.h"

namespace brellum::client::premiumservice {

void StadiumPreview::initArtworkInstances() {
    ArtworkInstanceContainer::initArtworkInstances();
    _selection = getArtworkInstance<platform::DisplayObject>("selectedSprite");
}

void StadiumPreview::onConstruct() {
    ArtworkInstanceContainer::onConstruct();
    // Without this the clip would play through the stadium frames.
    stop();
    setSelected(false);
}

void StadiumPreview::setSelected(bool value) {
    _selected = value;
    _selection->visible = value;
}

void StadiumPreview::setHovered(bool value) {
    _hovered = value;
    // Each colour channel is scaled and then raised: 100 becomes 100 * 1.12 + 10 = 122. Alpha is
    // unchanged.
    colorTransform =
        value ? platform::ColorTransform{1.12, 1.12, 1.12, 1, 10, 10, 10, 0} : platform::ColorTransform{};
}

void StadiumPreview::setStadium(int stadium) {
    // Stored even if the number has no name, so stadiumId() can differ from the picture shown.
    _stadium = stadium;
    if (auto name = protocol::nameOf(static_cast<protocol::Stadium>(stadium))) gotoAndStop(*name);
}

void StadiumPreviewWithAvailability::initArtworkInstances() {
    StadiumPreview::initArtworkInstances();
    _badge = getArtworkInstance<ItemAvailabilityIndicator>("availabilitySprite");
}

void StadiumPreviewWithAvailability::update(int stadium, int availability) {
    setStadium(stadium);
    _availability = availability;
    _badge->setAvailability(availability);
}

} // namespace brellum::client::premiumservice
