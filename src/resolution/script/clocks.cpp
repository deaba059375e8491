/*
 * Computes game time from a pair of anchors plus the real time elapsed since, scaled by the
 * internal speed, and counts frame notices for the other clock.
 */
#include "resolution/script/clocks.h"

#include "platform/display.h"

#include <cmath>

namespace brellum::resolution {

std::int32_t SlowableTimeProvider::current() const {
    // Differences are signed: a real clock set back gives an earlier game time, never a huge one.
    const double elapsed = static_cast<double>(_realClock.current()) - _realAtChange;
    return static_cast<std::int32_t>(std::trunc(_gameAtChange + elapsed * _internalSpeed));
}

void SlowableTimeProvider::setSpeed(double speed) {
    _speed = speed;
    // While paused the new speed is only remembered; setPaused(false) applies it.
    if (!_paused) setInternalSpeed(speed);
}

void SlowableTimeProvider::setPaused(bool paused) {
    _paused = paused;
    setInternalSpeed(paused ? 0 : _speed);
    _realClock.setPaused(paused);
}

void SlowableTimeProvider::setInternalSpeed(double speed) {
    // Read before the anchors move: at speed 0.5, 1000 ms after a change at game time 0, it gives
    // 500.
    _gameAtChange = current();
    _realAtChange = _realClock.current();
    _internalSpeed = speed;
}

FrameTimeProvider::FrameTimeProvider(std::int32_t frameRate, platform::EventDispatcher& frames)
    : _frameRate(frameRate > 0 ? frameRate : 1)
    , _tick(frames.on(platform::DisplayEvent::ENTER_FRAME, [this](platform::Event&) { ++_frames; })) {}

} // namespace brellum::resolution
