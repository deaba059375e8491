#pragma once
// Tweens as pure functions of their owner's time (integer milliseconds), with the classic family
// of easing functions normalised so that 0 gives 0 and 1 gives 1.

#include "toolkit/utils/geometry.h"

#include <functional>

namespace brellum::toolkit {

using Easing = double (*)(double);

// The base of both tweeners: the number and the point tweener differ only in the value type.
template <class V> class BaseTweener {
public:
    BaseTweener(int startTime, V startValue, int endTime, V endValue, Easing easing)
        : _startTime(startTime)
        , _endTime(endTime)
        , _duration(static_cast<double>(endTime) - startTime)
        , _start(startValue)
        , _end(endValue)
        , _easing(easing) {}

    bool complete() const { return _complete; }
    /// Throws std::logic_error for a time before the start.
    V getValue(int time);

private:
    int _startTime, _endTime;
    double _duration;
    V _start, _end;
    Easing _easing;
    bool _complete = false;
};

using NumberTweener = BaseTweener<double>;
using Point2Tweener = BaseTweener<Point2>;

namespace easing {
double linearNone(double t);
double quadIn(double t), quadOut(double t), quadInOut(double t);
double cubicIn(double t), cubicOut(double t), cubicInOut(double t);
double quartIn(double t), quartOut(double t), quartInOut(double t);
double quintIn(double t), quintOut(double t), quintInOut(double t);
double sineIn(double t), sineOut(double t), sineInOut(double t);
double circIn(double t), circOut(double t), circInOut(double t);
double expoIn(double t), expoOut(double t), expoInOut(double t);
double backIn(double t), backOut(double t), backInOut(double t);
double bounceIn(double t), bounceOut(double t), bounceInOut(double t);
double elasticIn(double t), elasticOut(double t), elasticInOut(double t);
} // namespace easing

} // namespace brellum::toolkit
