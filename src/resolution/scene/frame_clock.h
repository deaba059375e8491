#pragma once
// What a clip's clock is to the scene: effects, onomatopoeias, movies, screens and cut scenes play
// their clips on a frame controller, which turns a clock's time into a clip frame at 25 frames a
// second, so that clips follow the game's time (slowed, paused) or the real one rather than the
// display's rate.

#include "platform/events.h"
#include "resolution/script/contracts.h"

#include <cstdint>

namespace brellum::resolution {

/// Plays a clip on a clock and tells when its last frame is reached.
class IFrameController : public platform::EventDispatcher, public IUpdatable {
public:
    static constexpr platform::EventType<platform::Event> LAST_FRAME_REACHED{
        "com.zizivazadadir.brellum.utils.FrameController.LAST_FRAME_REACHED"};
    static constexpr platform::EventType<platform::Event> FRAME_CHANGED{
        "com.zizivazadadir.brellum.utils.FrameController.FRAME_CHANGED"};
    virtual bool lastFrameReached() const = 0;
    /// The frame to show; -1 before the first.
    virtual std::int32_t currentFrame() const = 0;
    /// Told by the clip it drives, once the clip is made.
    virtual void setTotalFrames(std::int32_t frames) = 0;
    virtual void setLoop(std::int32_t beginFrame, std::int32_t endFrame) = 0;
};

/// Frame n (from 1) shows over the n-th 40 ms after the start; the last frame is passed on the first
/// step after start + 40 ms x frames. With a duration, a marked section between two frames repeats
/// so that the whole clip lasts the duration, and the frames after it then play once.
class FrameController : public IFrameController {
public:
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
    /// IllegalOperationError before the frames are known, ArgumentError for an empty section.
    void setLoop(std::int32_t beginFrame, std::int32_t endFrame) override;

private:
    std::int32_t _startTime, _duration;
    bool _useRealTime, _skipFrames;
    std::int32_t _currentFrame = -1, _totalFrames = -1, _endFrame = -1;
    std::int32_t _loopBegin = -1, _loopEnd = -1, _loopLength = -1, _loopsEnd = -1;
    bool _lastFrameReached = false;
};

} // namespace brellum::resolution
