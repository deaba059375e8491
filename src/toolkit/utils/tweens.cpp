/*
 * Interpolates numbers and points over time, and holds the easing curves that shape the motion. A
 * tweener turns the time into a fraction of its duration, passes it through its easing, and blends
 * start and end by the result. The curves take a fraction from 0 to 1 and meet 0 and 1 at its
 * ends, up to rounding; some leave that range on the way.
 */
#include "toolkit/utils/tweens.h"

#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

namespace brellum::toolkit {

namespace {
// The factor is not clamped, so easings that overshoot carry through: from 10 to 20 with 1.1 gives
// 21.
double lerp(double start, double end, double f) {
    return start + (end - start) * f;
}
Point2 lerp(Point2 start, Point2 end, double f) {
    return start.add(end.subtract(start).times(f));
}
} // namespace

template <class V> V BaseTweener<V>::getValue(int time) {
    if (time < _startTime)
        throw std::logic_error("can't get value with time < startTime (" + std::to_string(time) + " < " +
                               std::to_string(_startTime) + ")");
    // Returns the exact end value, free of the easing's rounding. When start and end time are
    // equal, this branch or the throw above always applies, so the division is not reached.
    if (time >= _endTime) {
        _complete = true;
        return _end;
    }
    return lerp(_start, _end, _easing((time - _startTime) / _duration));
}

// The template's body is only in this file, so another value type needs its own instantiation here
// and a matching lerp.
template class BaseTweener<double>;
template class BaseTweener<Point2>;

namespace easing {
using std::numbers::pi;
double linearNone(double t) {
    return t;
}
double quadIn(double t) {
    return t * t;
}
double quadOut(double t) {
    return -t * (t - 2);
}
double quadInOut(double t) {
    // Both halves give 0.5 at t = 0.5, so the curve has no jump; the other InOut curves join there
    // too.
    return t < 0.5 ? 2 * t * t : -2 * t * (t - 2) - 1;
}
double cubicIn(double t) {
    return t * t * t;
}
double cubicOut(double t) {
    return std::pow(t - 1, 3) + 1;
}
double cubicInOut(double t) {
    return t < 0.5 ? 4 * t * t * t : 4 * std::pow(t - 1, 3) + 1;
}
double quartIn(double t) {
    return std::pow(t, 4);
}
double quartOut(double t) {
    // An even power loses the sign of t - 1, so it is subtracted from 1; the cubic and quintic
    // versions keep the sign and add 1.
    return 1 - std::pow(t - 1, 4);
}
double quartInOut(double t) {
    return t < 0.5 ? 8 * std::pow(t, 4) : -8 * std::pow(t - 1, 4) + 1;
}
double quintIn(double t) {
    return std::pow(t, 5);
}
double quintOut(double t) {
    return std::pow(t - 1, 5) + 1;
}
double quintInOut(double t) {
    return t < 0.5 ? 16 * std::pow(t, 5) : 16 * std::pow(t - 1, 5) + 1;
}
double sineIn(double t) {
    return 1 - std::cos(t * pi / 2);
}
double sineOut(double t) {
    return std::sin(t * pi / 2);
}
double sineInOut(double t) {
    return -0.5 * (std::cos(pi * t) - 1);
}
double circIn(double t) {
    // The root needs t within 0 to 1; beyond 1 the result is NaN.
    return -(std::sqrt(1 - t * t) - 1);
}
double circOut(double t) {
    return std::sqrt(1 - (t - 1) * (t - 1));
}
double circInOut(double t) {
    const double u = 2 * t;
    return u < 1 ? -0.5 * (std::sqrt(1 - u * u) - 1) : 0.5 * (std::sqrt(1 - (u - 2) * (u - 2)) + 1);
}
double expoIn(double t) {
    // The power alone would start at 2^-10, about 0.001, so 0 is returned exactly.
    return t == 0 ? 0 : std::pow(2, 10 * (t - 1));
}
double expoOut(double t) {
    return t == 1 ? 1 : 1 - std::pow(2, -10 * t);
}
double expoInOut(double t) {
    if (t == 0 || t == 1) return t;
    const double u = 2 * t - 1;
    return u < 0 ? 0.5 * std::pow(2, 10 * u) : 1 - 0.5 * std::pow(2, -10 * u);
}
constexpr double S = 1.70158;
double backIn(double t) {
    // Dips below 0 before rising: t = 0.5 gives about -0.088.
    return t * t * ((S + 1) * t - S);
}
double backOut(double t) {
    const double u = t - 1;
    return u * u * ((S + 1) * u + S) + 1;
}
double backInOut(double t) {
    const double s = 1.525 * S, u = 2 * t;
    if (u < 1) return 0.5 * u * u * ((s + 1) * u - s);
    const double w = u - 2;
    return 0.5 * (w * w * ((s + 1) * w + s) + 2);
}
double bounceOut(double t) {
    // Four parabolas that meet at 1, since 2.75 squared is 7.5625. Between those contacts the
    // value falls back to 0.75, 0.9375 and 0.984375.
    if (t < 1 / 2.75) return 7.5625 * t * t;
    if (t < 2 / 2.75) return 7.5625 * std::pow(t - 1.5 / 2.75, 2) + 0.75;
    if (t < 2.5 / 2.75) return 7.5625 * std::pow(t - 2.25 / 2.75, 2) + 0.9375;
    return 7.5625 * std::pow(t - 2.625 / 2.75, 2) + 0.984375;
}
double bounceIn(double t) {
    // The same bounce run backwards and upside down, so the small bounces come first.
    return 1 - bounceOut(1 - t);
}
double bounceInOut(double t) {
    const double u = 2 * t;
    return u < 1 ? 0.5 * bounceIn(u) : 0.5 * bounceOut(u - 1) + 0.5;
}
// The period of the swing and a quarter of it; that shift puts the sine at -1 where the Out curve
// starts, which cancels its added 1.
constexpr double P = 0.3, SE = P / 4;
double elasticIn(double t) {
    if (t == 0 || t == 1) return t;
    return -(std::pow(2, 10 * (t - 1)) * std::sin(((t - 1) - SE) * 2 * pi / P));
}
double elasticOut(double t) {
    // Without this, t = 1 would end at about 1.0005, because the swing has not quite died out.
    if (t == 0 || t == 1) return t;
    return std::pow(2, -10 * t) * std::sin((t - SE) * 2 * pi / P) + 1;
}
double elasticInOut(double t) {
    if (t == 0 || t == 1) return t;
    // Period and shift are stretched alike, so the sine is -1 at u = 0 and both halves meet at
    // 0.5.
    const double u = 2 * t - 1, p = 1.5 * P, s = 1.5 * SE;
    if (u < 0) return -0.5 * std::pow(2, 10 * u) * std::sin((u - s) * 2 * pi / p);
    return 0.5 * std::pow(2, -10 * u) * std::sin((u - s) * 2 * pi / p) + 1;
}
} // namespace easing

} // namespace brellum::toolkit
