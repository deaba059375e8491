/*
 * Drives the orbit camera through four independent channels: a trajectory for the centre, and
 * tweens for direction, elevation and zoom. Starting an operation first completes the one in its
 * channel, which runs that one's callback; then update() carries the new one forward, on the same
 * clock as its start time. An operation with nothing to change, or with an amount of 0, completes
 * before the starting call returns.
 */
#include "resolution/scene/camera_controller.h"

namespace brellum::resolution {

BrellumCameraController::BrellumCameraController(BrellumCamera& camera)
    : _camera(camera) {
    // Set on the camera itself: _centerPoint is already the origin, so this class's own setter
    // would return early and leave the camera's centre as it was.
    _camera.setCenterPoint({0, 0, 0});
    setZoom(10);
    setElevation(30);
    setDirection(0);
}

void BrellumCameraController::setCenterPoint(Point3 point) {
    if (point == _centerPoint) return;
    _centerPoint = point;
    // The point's z is dropped, so a change in z alone does not move the camera.
    _camera.setCenterPoint({point.x, 0, point.y});
}

void BrellumCameraController::setDirection(double direction) {
    // Kept as given so that turns run the way the caller means: from 350 to 370 the tween covers
    // 20 degrees forward, where starting from the camera's azimuth, kept below 360, could send it
    // the long way back.
    _direction = direction;
    _camera.setAzimuth(direction);
}

void BrellumCameraController::complete(Channel& channel) {
    // The channel is emptied before the callback runs, because the callback may start the next
    // operation on this same channel. Clearing after the call would wipe out that new tween and
    // its callback.
    channel.tween.reset();
    if (auto callback = std::move(channel.callback)) {
        channel.callback = nullptr;
        callback();
    }
}

void BrellumCameraController::completeMove() {
    _movement.reset();
    if (auto callback = std::move(_moveCallback)) {
        _moveCallback = nullptr;
        callback();
    }
}

void BrellumCameraController::move(std::int32_t time, Point3 point, std::int32_t amount, bool byVelocity,
                                   Callback callback) {
    // Runs the callback of the move being replaced, before the new callback takes its slot.
    completeMove();
    _moveCallback = std::move(callback);
    if (_centerPoint == point) {
        completeMove();
        return;
    }
    // The amount is a velocity or a duration, and 0 means a jump for both: a velocity of 0 does
    // not hold the camera still.
    if (amount == 0) {
        setCenterPoint(point);
        completeMove();
        return;
    }
    TrajectoryFactory factory;
    _movement = byVelocity ? factory.createSegmentTrajectory(time, _centerPoint, point, amount)
                           : factory.createSegmentTrajectoryWithDuration(time, _centerPoint, point, amount);
}

void BrellumCameraController::moveTo(std::int32_t time, Point3 point, std::int32_t velocity,
                                     Callback callback) {
    move(time, point, velocity, true, std::move(callback));
}

void BrellumCameraController::moveToDuring(std::int32_t time, Point3 point, std::int32_t duration,
                                           Callback callback) {
    move(time, point, duration, false, std::move(callback));
}

void BrellumCameraController::follow(std::int32_t time, std::shared_ptr<const IMobile> mobile,
                                     std::int32_t velocity) {
    completeMove();
    const Point3 from = _centerPoint;
    _movement = TrajectoryFactory().createOneDimensionnalFollowingTrajectory(time, &from, std::move(mobile),
                                                                             velocity, 0);
}

void BrellumCameraController::tweenTo(Channel& channel, double current, std::int32_t time, double target,
                                      std::int32_t duration, Callback callback, toolkit::Easing easing,
                                      void (BrellumCameraController::*set)(double)) {
    // The previous operation ends where it stands, not at its target, and its callback runs before
    // the new one is stored.
    complete(channel);
    channel.callback = std::move(callback);
    if (current == target) {
        complete(channel);
        return;
    }
    if (duration == 0) {
        (this->*set)(target);
        complete(channel);
        return;
    }
    // Added in 64 bits because overflow of a signed 32-bit sum would be undefined behaviour.
    const std::int64_t end = static_cast<std::int64_t>(time) + duration;
    channel.tween.emplace(time, current, static_cast<std::int32_t>(end), target, easing);
}

void BrellumCameraController::rotateTo(std::int32_t time, double direction, std::int32_t duration,
                                       Callback callback) {
    tweenTo(_rotation, _direction, time, direction, duration, std::move(callback),
            toolkit::easing::quintInOut, &BrellumCameraController::setDirection);
}

void BrellumCameraController::elevateTo(std::int32_t time, double elevation, std::int32_t duration,
                                        Callback callback) {
    tweenTo(_elevation, this->elevation(), time, elevation, duration, std::move(callback),
            toolkit::easing::cubicInOut, &BrellumCameraController::setElevation);
}

void BrellumCameraController::zoomTo(std::int32_t time, double zoom, std::int32_t duration,
                                     Callback callback) {
    tweenTo(_zoom, this->zoom(), time, zoom, duration, std::move(callback), toolkit::easing::cubicInOut,
            &BrellumCameraController::setZoom);
}

void BrellumCameraController::step(Channel& channel, std::int32_t time,
                                   void (BrellumCameraController::*set)(double)) {
    if (!channel.tween) return;
    (this->*set)(channel.tween->getValue(time));
    // The tween is tested again because the setter can raise the camera's PLACEMENT notice, and a
    // listener may have called reset() meanwhile. The value is set first, so the callback finds it
    // in place.
    if (channel.tween && channel.tween->complete()) complete(channel);
}

void BrellumCameraController::update(std::int32_t realTime) {
    if (_movement) {
        setCenterPoint(_movement->getPosition(realTime));
        // Tested again for the same reason as in step(): moving the centre runs listeners that may
        // drop the movement.
        if (_movement && _movement->isComplete(realTime)) completeMove();
    }
    step(_rotation, realTime, &BrellumCameraController::setDirection);
    step(_elevation, realTime, &BrellumCameraController::setElevation);
    step(_zoom, realTime, &BrellumCameraController::setZoom);
}

void BrellumCameraController::reset() {
    // Cleared directly and not through completeMove() or complete(), which would run the callbacks
    // now.
    _movement.reset();
    _rotation.tween.reset();
    _elevation.tween.reset();
    _zoom.tween.reset();
}

} // namespace brellum::resolution
