#include "client/assets/frame_controller.h"

#include "client/assets/art_libs.h"
#include "framework/errors.h"
#include "platform/display.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string>

namespace brellum::client::assets {

void FrameController::update(std::int32_t gameTime, std::int32_t realTime) {
    const std::int32_t t = _useRealTime ? realTime : gameTime;
    if (_totalFrames < 0 || t < _startTime) return;
    const double f = (static_cast<double>(t) - _startTime) * FRAMES_PER_MS;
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
    _currentFrame = (!_skipFrames && n > _currentFrame) ? _currentFrame + 1 : n;
    dispatchEvent(platform::Event(FRAME_CHANGED));
}

void FrameController::setLoop(std::int32_t beginFrame, std::int32_t endFrame) {
    if (_duration == -1) return;
    if (_totalFrames < 0)
        throw framework::IllegalOperationError("totalFrames must be set prior to setLoop call");
    if (beginFrame >= endFrame)
        throw framework::ArgumentError(
            "beginFrame must be less than endFrame (beginFrame = " + std::to_string(beginFrame) +
            ", endFrame = " + std::to_string(endFrame));
    _loopBegin = beginFrame;
    _loopEnd = endFrame;
    _loopLength = endFrame - beginFrame;
    const double wanted = _duration * FRAMES_PER_MS - beginFrame - (_totalFrames - endFrame);
    const auto span = static_cast<std::int32_t>(_loopLength * std::ceil(wanted / _loopLength));
    _loopsEnd = beginFrame + span;
    _endFrame = beginFrame + span + (_totalFrames - endFrame);
}

std::int32_t computeSkinId(std::int32_t classId, std::int32_t genderId, std::uint32_t uniqueId) {
    if (uniqueId != 0) return static_cast<std::int32_t>(uniqueId);
    // A class or gender from a lying server can join into digits beyond an int: 0 names no skin.
    const std::string digits = std::to_string(classId) + std::to_string(genderId);
    std::int32_t id = 0;
    const auto read = std::from_chars(digits.data(), digits.data() + digits.size(), id);
    return read.ec == std::errc{} ? id : 0;
}

} // namespace brellum::client::assets
