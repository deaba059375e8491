#pragma once
// The tutorial's overlay help clip: one clip of the strategic-help library over the field, played
// once from its first frame to its last, where it rests until cleared. A name the library does not
// hold is logged and counts as a clip that ended, so its screen's next button still comes.

#include "client/config/brellum_config.h"
#include "client/tutorial/view/video_view.h"
#include "resolution/scene/clip_registry.h"

#include <functional>
#include <memory>
#include <string>

namespace brellum::client::tutorial {

class ClipView : public platform::Sprite, public ITutorialCleanableScreenView {
public:
    ClipView(const resolution::IClipRegistry& registry, const config::IBrellumConfig& config);

    /// Called when a clip reaches its last frame (or, for a clip that cannot be shown, on the next).
    void setPlayEndedCallback(std::function<void()> callback) { _ended = std::move(callback); }
    void play(const std::string& name);
    /// Stops and removes the clip shown; nothing when none is.
    void clearView() override;
    const std::shared_ptr<platform::MovieClip>& clip() const { return _clip; }

private:
    void frame();
    void end();

    const resolution::IClipRegistry& _registry;
    const config::IBrellumConfig& _config;
    std::shared_ptr<platform::MovieClip> _clip;
    platform::Listener _frames;
    std::function<void()> _ended;
};

/// Plays the overlay clips that the strategic screens ask for and turns each end into
/// TutorialScreenEndedEvent.
class ClipMediator : public platform::Mediator {
public:
    ClipMediator(ClipView& view, platform::ContextDispatcher& context);
    void onRegister() override;
    void onRemove() override;

private:
    ClipView& _view;
    platform::ContextDispatcher& _context;
};

} // namespace brellum::client::tutorial
