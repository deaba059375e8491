/*
 * Turns clock time into a clip frame at one frame per 40 ms and dispatches a notice when the frame
 * changes or the end is passed. setLoop moves the end later by repeating a section, and update
 * then maps time before, inside and after the repeats to frames.
 */
#include "resolution/scene/frame_clock.h"

#include "resolution/script/errors.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace brellum::resolution {

void FrameController::update(std::int32_t gameTime, std::int32_t realTime) {
    const std::int32_t t = _useRealTime ? realTime : gameTime;
    // The frame count is -1 until setTotalFrames, and until then updates do nothing.
    if (_totalFrames < 0 || t < _startTime) return;
    const double f = (static_cast<double>(t) - _startTime) * FRAMES_PER_MS;
    // Strictly greater: with 10 frames, 400 ms gives exactly 10 and still shows frame 10, and 401
    // ms ends the clip.
    if (f > _endFrame) {
        _lastFrameReached = true;
        dispatchEvent(platform::Event(LAST_FRAME_REACHED));
        return;
    }
    std::int32_t n;
    if (_loopLength < 0 || f < _loopBegin)
        n = static_cast<std::int32_t>(std::ceil(f));
    else if (f < _loopsEnd)
        n = _loopBegin + static_cast<std::int32_t>(std::ceil(std::fmod(f - _loopBegin, _loopLength)));
    else
        n = _loopEnd + static_cast<std::int32_t>(std::ceil(f - _loopsEnd));
    if (n == _currentFrame) return;
    // Without frame skipping, a controller at 3 that should be at 7 goes to 4 and catches up one
    // frame an update. Going back to the loop's start is a direct jump either way.
    _currentFrame = (!_skipFrames && n > _currentFrame) ? _currentFrame + 1 : n;
    dispatchEvent(platform::Event(FRAME_CHANGED));
}

void FrameController::setLoop(std::int32_t beginFrame, std::int32_t endFrame) {
    if (_duration == -1) return;
    if (_totalFrames < 0) throw IllegalOperationError("totalFrames must be set prior to setLoop call");
    if (beginFrame >= endFrame)
        throw ArgumentError("beginFrame must be less than endFrame (beginFrame = " +
                            std::to_string(beginFrame) + ", endFrame = " + std::to_string(endFrame));
    _loopBegin = beginFrame;
    _loopEnd = endFrame;
    _loopLength = endFrame - beginFrame;
    // Frames left for the section once those before and after it are counted. For 2000 ms, 30
    // frames and a section 10 to 20: 50 - 10 - 10 = 30, so three passes, _loopsEnd 40 and
    // _endFrame 50.
    const double wanted = _duration * FRAMES_PER_MS - beginFrame - (_totalFrames - endFrame);
    // At least once: a duration shorter than the clip neither skips its section nor cuts its end.
    const auto span = _loopLength * std::max(1, static_cast<std::int32_t>(std::ceil(wanted / _loopLength)));
    _loopsEnd = beginFrame + span;
    _endFrame = beginFrame + span + (_totalFrames - endFrame);
}

} // namespace brellum::resolution
