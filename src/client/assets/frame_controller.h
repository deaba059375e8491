#pragma once
// Turns a clock's time into a clip frame at 25 frames per second, so that clips follow the game's
// time (slowed, paused) rather than the display's rate. A marked section between two frames can be
// repeated so that the whole clip lasts a requested duration.

#include "platform/events.h"
#include "resolution/scene/controlled_clip.h"
#include "resolution/scene/frame_clock.h"

#include <cstdint>
#include <memory>
#include <string>

namespace brellum::client::assets {

class FrameController : public resolution::IFrameController {
public:
    static constexpr const char* FRAME_CHANGED =
        "com.zizivazadadir.brellum.utils.FrameController.FRAME_CHANGED";
    static constexpr const char* LAST_FRAME_REACHED =
        "com.zizivazadadir.brellum.utils.FrameController.LAST_FRAME_REACHED";
    static constexpr double FRAMES_PER_MS = 0.025;

    explicit FrameController(std::int32_t startTime, std::int32_t duration = -1, bool useRealTime = false,
                             bool skipFrames = true)
        : _startTime(startTime)
        , _duration(duration)
        , _useRealTime(useRealTime)
        , _skipFrames(skipFrames) {}

    std::int32_t currentFrame() const override { return _currentFrame; }
    void setTotalFrames(std::int32_t frames) override { _totalFrames = _endFrame = frames; }
    bool lastFrameReached() const override { return _lastFrameReached; }

    void update(std::int32_t gameTime, std::int32_t realTime) override;
    /// Stretches the section [begin, end] to fill the duration; nothing without a duration.
    void setLoop(std::int32_t beginFrame, std::int32_t endFrame) override;

private:
    std::int32_t _startTime, _duration;
    bool _useRealTime, _skipFrames;
    std::int32_t _currentFrame = -1, _totalFrames = -1, _endFrame = -1;
    std::int32_t _loopBegin = -1, _loopEnd = -1, _loopLength = -1, _loopsEnd = -1;
    bool _lastFrameReached = false;
};

/// The id under which a character's art is filed: a unique character's own id, else the class id
/// followed by the gender id in decimal.
std::int32_t computeSkinId(std::int32_t classId, std::int32_t genderId, std::uint32_t uniqueId);

} // namespace brellum::client::assets

namespace brellum::client::assets {

/// A stopped clip that shows its controller's frame; the scene's own, which every clip of the
/// resolution uses.
using resolution::ControlledClip;
using resolution::controlledClipFromResource;

} // namespace brellum::client::assets
