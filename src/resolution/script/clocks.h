#pragma once
// The two clocks of a resolution, integer milliseconds: real time always runs; game time can be
// slowed down or stopped and never jumps. Nothing here reads a system clock: the runtime clock
// reads the loop's time through the function its owner gives.

#include "platform/events.h"

#include <cstdint>
#include <functional>
#include <utility>

namespace brellum::resolution {

class ITimeProvider {
public:
    virtual ~ITimeProvider() = default;
    virtual std::int32_t current() const = 0;
    virtual std::int32_t realTime() const = 0;
    virtual double speed() const = 0;
    virtual void setSpeed(double speed) = 0;
    virtual bool paused() const = 0;
    virtual void setPaused(bool paused) = 0;
};

/// The runtime's millisecond clock, read through its owner's function; speed 1, never paused.
class RuntimeTimeProvider : public ITimeProvider {
public:
    explicit RuntimeTimeProvider(std::function<std::int32_t()> now)
        : _now(std::move(now)) {}
    std::int32_t current() const override { return _now(); }
    std::int32_t realTime() const override { return _now(); }
    double speed() const override { return 1; }
    void setSpeed(double) override {}
    bool paused() const override { return false; }
    void setPaused(bool) override {}

private:
    std::function<std::int32_t()> _now;
};

/// Time counted in display frames: frames x 1000 / frame rate; speed 1, never paused.
class FrameTimeProvider : public ITimeProvider {
public:
    /// Counts the frame notices of `frames` (a stage or any display object on it).
    FrameTimeProvider(std::int32_t frameRate, platform::EventDispatcher& frames);
    std::int32_t current() const override { return realTime(); }
    std::int32_t realTime() const override {
        return static_cast<std::int32_t>(static_cast<std::int64_t>(_frames) * 1000 / _frameRate);
    }
    double speed() const override { return 1; }
    void setSpeed(double) override {}
    bool paused() const override { return false; }
    void setPaused(bool) override {}

private:
    std::int32_t _frameRate;
    std::int64_t _frames = 0;
    platform::Listener _tick;
};

/// Game time over a real clock, re-anchored at every change of speed so that it stays continuous.
class SlowableTimeProvider : public ITimeProvider {
public:
    explicit SlowableTimeProvider(ITimeProvider& realClock)
        : _realClock(realClock) {}
    std::int32_t current() const override;
    std::int32_t realTime() const override { return _realClock.current(); }
    double speed() const override { return _speed; }
    void setSpeed(double speed) override;
    bool paused() const override { return _paused; }
    void setPaused(bool paused) override;

private:
    void setInternalSpeed(double speed);
    ITimeProvider& _realClock;
    std::int32_t _realAtChange = 0;
    std::int32_t _gameAtChange = 0;
    double _speed = 1;
    double _internalSpeed = 1;
    bool _paused = false;
};

} // namespace brellum::resolution
