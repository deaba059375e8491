#pragma once
// A stopped clip that shows the frame of an IFrameController: the clips of effects, onomatopoeias
// and cut scenes follow the game's or the real clock rather than the display's rate.

#include "resolution/scene/brellumer.h"

#include <memory>
#include <string>

namespace brellum::resolution {

/// Frames "LoopBegin" and "LoopEnd" mark the section that a controller with a duration repeats.
/// Lets go of the controller at its first end notice.
class ControlledClip {
public:
    ControlledClip(std::shared_ptr<IFrameController> controller, std::shared_ptr<platform::MovieClip> clip);
    const std::shared_ptr<platform::MovieClip>& clip() const { return _clip; }
    const std::shared_ptr<IFrameController>& frameController() const { return _controller; }

private:
    std::shared_ptr<IFrameController> _controller;
    std::shared_ptr<platform::MovieClip> _clip;
    platform::Listeners _listeners;
};

/// A controlled clip over a new instance of a library's class. IllegalStateError "Attempt to
/// instantiate <name> from <library> failed." when the registry cannot make the class as a clip.
class ControlledClipFromResource : public ControlledClip {
public:
    ControlledClipFromResource(std::shared_ptr<IFrameController> controller, const std::string& exportName,
                               const IClipRegistry& registry, const std::string& libraryFile);
};

} // namespace brellum::resolution
