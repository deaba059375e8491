#pragma once
// What a clip's clock is to the scene: effects, onomatopoeias and cut scenes play their clips on
// a frame controller of the assets, seen through this contract.

#include "platform/events.h"
#include "resolution/script/contracts.h"

#include <cstdint>

namespace brellum::resolution {

/// Plays a clip on a clock and tells when its last frame is reached; the assets' frame
/// controller serves behind it.
class IFrameController : public platform::EventDispatcher, public IUpdatable {
public:
    static constexpr const char* LAST_FRAME_REACHED =
        "com.zizivazadadir.brellum.utils.FrameController.LAST_FRAME_REACHED";
    static constexpr const char* FRAME_CHANGED =
        "com.zizivazadadir.brellum.utils.FrameController.FRAME_CHANGED";
    virtual bool lastFrameReached() const = 0;
    /// The frame to show, from 0; -1 before the first.
    virtual std::int32_t currentFrame() const = 0;
    /// Told by the clip it drives, once the clip is made.
    virtual void setTotalFrames(std::int32_t frames) = 0;
    virtual void setLoop(std::int32_t beginFrame, std::int32_t endFrame) = 0;
};

} // namespace brellum::resolution
