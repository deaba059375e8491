#pragma once
// The stadium thumbnail: the home screen's stadium selector shows it with the catalogue's
// availability badge, the match's stadium panel without.

#include "client/premiumservice/premium_widgets.h"
#include "toolkit/ui/widgets.h"

namespace brellum::client::premiumservice {

/// A stadium thumbnail: one frame per stadium labelled with its Stadium name, and the selection
/// frame "selectedSprite".
class StadiumPreview : public toolkit::ui::ArtworkInstanceContainer {
public:
    int stadiumId() const { return _stadium; }
    bool selected() const { return _selected; }
    void setSelected(bool value);
    /// The picture brightens while the pointer is over it.
    bool hovered() const { return _hovered; }
    void setHovered(bool value);
    /// A number that names no stadium leaves the frame as it is.
    void setStadium(int stadium);

protected:
    void initArtworkInstances() override;
    void onConstruct() override;

private:
    std::shared_ptr<platform::DisplayObject> _selection;
    int _stadium = 0;
    bool _selected = false;
    bool _hovered = false;
};

class StadiumPreviewWithAvailability : public StadiumPreview {
public:
    int availability() const { return _availability; }
    void update(int stadium, int availability);

protected:
    void initArtworkInstances() override;

private:
    std::shared_ptr<ItemAvailabilityIndicator> _badge;
    int _availability = 0;
};

} // namespace brellum::client::premiumservice
