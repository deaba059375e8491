#pragma once
// The 2D overlay's clips over the 3D scene: illustration cut scenes with the characters' figures,
// movies, period screens with their cheerleaders, and the versus screen. Clips come from the
// match's art libraries; the player in `resolution/scene/overlay.h` decides when each shows.

#include "client/assets/art_libs.h"
#include "client/config/brellum_config.h"
#include "platform/display.h"
#include "resolution/scene/overlay.h"

#include <functional>
#include <map>
#include <memory>

namespace brellum::client::match::resolution {

class OverlayPresenter : public brellum::resolution::IUIPresenter {
public:
    /// `size` gives the stage's width and height, read when a clip is placed.
    OverlayPresenter(platform::Sprite& layer, const brellum::resolution::IClipRegistry& registry,
                     const config::IBrellumConfig& config, std::function<toolkit::Point2()> size);
    std::optional<brellum::resolution::OverlayClip>
    addClip(int handle, const brellum::resolution::OverlayClipRequest& request) override;
    void showFrame(int handle, std::int32_t frame) override;
    void removeClip(int handle) override;
    void reset() override;

    /// The library address of a kind of overlay clip.
    std::string libraryOf(brellum::resolution::OverlayClipRequest::Library library) const;
    const std::map<int, std::shared_ptr<platform::MovieClip>>& clips() const { return _clips; }

private:
    void prepare(platform::MovieClip& clip, const brellum::resolution::OverlayClipRequest& request);
    platform::Sprite& _layer;
    const brellum::resolution::IClipRegistry& _registry;
    const config::IBrellumConfig& _config;
    std::function<toolkit::Point2()> _size;
    std::map<int, std::shared_ptr<platform::MovieClip>> _clips;
};

/// Registers the art classes of the period and versus screens.
void registerOverlayClasses();

} // namespace brellum::client::match::resolution
