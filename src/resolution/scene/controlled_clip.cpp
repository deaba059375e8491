/*
 * Ties a movie clip to a frame controller: the constructor halts the clip's own playback, tells
 * the controller its length and loop section, then follows the controller's frame notices. The
 * controller still has to be updated by its owner, as nothing here advances it.
 */
#include "resolution/scene/controlled_clip.h"

#include "resolution/script/errors.h"

#include <algorithm>

namespace brellum::resolution {

ControlledClip::ControlledClip(std::shared_ptr<IFrameController> controller,
                               std::shared_ptr<platform::MovieClip> clip)
    : _controller(std::move(controller))
    , _clip(std::move(clip)) {
    _clip->stop();
    // Has to come before setLoop, which throws when a controller with a duration does not know its
    // frame count yet.
    _controller->setTotalFrames(_clip->totalFrames());
    int begin = -1, end = -1;
    for (const auto& label : _clip->currentLabels()) {
        if (label.name == "LoopBegin") begin = label.frame;
        if (label.name == "LoopEnd") end = label.frame;
    }
    // Both labels are needed; with one missing the clip plays straight through.
    if (begin >= 0 && end >= 0) _controller->setLoop(begin, end);
    _listeners += _controller->on(IFrameController::FRAME_CHANGED, [this](platform::Event&) {
        // Clip frames count from 1, but a controller updated exactly at its start time reports
        // frame 0, which is shown as frame 1.
        _clip->gotoAndStop(std::max(1, _controller->currentFrame()));
    });
    _listeners += _controller->on(IFrameController::LAST_FRAME_REACHED,
                                  [this](platform::Event&) { _listeners.clear(); });
}

namespace {
std::shared_ptr<platform::MovieClip> instantiate(const std::string& exportName, const IClipRegistry& registry,
                                                 const std::string& libraryFile) {
    // A null instance and one that is not a MovieClip both come out of the cast as null, so one
    // test covers both.
    auto clip = std::dynamic_pointer_cast<platform::MovieClip>(registry.instanciate(libraryFile, exportName));
    if (!clip)
        throw IllegalStateError("Attempt to instantiate " + exportName + " from " + libraryFile + " failed.");
    return clip;
}
} // namespace

ControlledClipFromResource::ControlledClipFromResource(std::shared_ptr<IFrameController> controller,
                                                       const std::string& exportName,
                                                       const IClipRegistry& registry,
                                                       const std::string& libraryFile)
    : ControlledClip(std::move(controller), instantiate(exportName, registry, libraryFile)) {}

} // namespace brellum::resolution
