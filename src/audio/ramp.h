#pragma once
// A number that moves from one value to another between two times, pulled by its owner's clock.

#include <cstdint>
#include <stdexcept>

namespace brellum::audio {

enum class Easing { LINEAR, QUAD_IN_OUT };

class Ramp {
public:
    Ramp(std::int64_t startTime, double from, std::int64_t endTime, double to, Easing easing = Easing::LINEAR)
        : _start(startTime)
        , _end(endTime)
        , _from(from)
        , _to(to)
        , _easing(easing) {}

    /// The value at t; a time before the start is a programming error.
    double valueAt(std::int64_t t) const {
        if (t < _start) throw std::logic_error("ramp asked for a time before its start");
        if (t >= _end) return _to;
        double u = static_cast<double>(t - _start) / static_cast<double>(_end - _start);
        if (_easing == Easing::QUAD_IN_OUT) u = u < 0.5 ? 2 * u * u : 1 - 2 * (1 - u) * (1 - u);
        return _from + (_to - _from) * u;
    }
    bool reached(std::int64_t t) const { return t >= _end; }
    std::int64_t endTime() const { return _end; }

private:
    std::int64_t _start;
    std::int64_t _end;
    double _from;
    double _to;
    Easing _easing;
};

} // namespace brellum::audio
