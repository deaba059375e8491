/*
 * Moves the ball by time: moveTo and moveToDuration store a trajectory, and update samples it
 * through bringUpTo, then calls arrive once it is complete. A holder takes precedence over a
 * flight when the position is brought up to date. Setters store the new value before they
 * dispatch, and all but setDirection return early when nothing changes. Onomatopeia instead passes
 * its times to a frame controller and runs a callback at the last frame.
 */
#include "resolution/scene/ball.h"

#include "resolution/script/errors.h"
#include "toolkit/logging/logger.h"
#include "toolkit/utils/network_event.h"

#include <cmath>

namespace brellum::resolution {

using toolkit::PropertyChangedEvent;

Ball::Ball(ArtLibSprite sprite, ArtLibSprite shadowSprite)
    : _sprite(std::move(sprite))
    , _shadowSprite(std::move(shadowSprite)) {
    setPosition({0, 0, 0});
    setDirection(0);
    setHolder(nullptr);
}

Point3 Ball::position() const {
    return _holder ? _holder->position() : _position;
}

void Ball::setPosition(Point3 position) {
    // Compares with the stored point, not with position(), which gives the holder's point while
    // the ball is held.
    if (position == _position) return;
    _position = position;
    dispatchEvent(PropertyChangedEvent(BallProperties::POSITION));
}

void Ball::setDirection(double direction) {
    _direction = direction;
    dispatchEvent(PropertyChangedEvent(BallProperties::ANGLE));
}

void Ball::setHolder(std::shared_ptr<IBrellumer> holder) {
    if (holder == _holder) return;
    // The move leaves _holder null, so code that runs inside either setHasBall call sees the ball
    // as not held. IS_HELD goes out only after both figures and _holder agree.
    auto previous = std::move(_holder);
    if (previous) previous->setHasBall(false);
    if (holder) holder->setHasBall(true);
    _holder = std::move(holder);
    dispatchEvent(PropertyChangedEvent(BallProperties::IS_HELD));
}

void Ball::setColorFilter(ColorFilter filter) {
    if (filter == _colorFilter) return;
    _colorFilter = std::move(filter);
    dispatchEvent(PropertyChangedEvent(BallProperties::COLOR));
}

void Ball::bringUpTo(std::int32_t time) {
    if (_holder) {
        // Stores the raised point although position() ignores it while held; after a release the
        // ball stays at the last point stored here.
        setPosition(_holder->position().add({0, 0, Physics::DEFAULT_BALL_HEIGHT}));
        return;
    }
    if (!_flight) return;
    const Point3 p = _flight->getPosition(time);
    // Checked before storing, so the last valid position survives the throw.
    if (std::isnan(p.x) || std::isnan(p.y) || std::isnan(p.z))
        throw IllegalStateError("Position " + p.toString() + " is illegal");
    setPosition(p);
}

void Ball::arrive() {
    // The flight is dropped before the notice, so that a flight started from it is kept.
    _flight.reset();
    dispatchEvent(DestinationReachedEvent());
}

void Ball::moveTo(std::int32_t time, Point3 destination, std::int32_t velocity, double angle) {
    toolkit::logging::LoggerFactory::getStringLogger("Movement")
        .info("{} : {} from {} -> {}", toString(), time, position(), destination);
    // Brings the old flight up to this time first, so the new one starts where the ball is now.
    // Replacing a flight raises no arrival for the old one.
    bringUpTo(time);
    if (position() == destination) {
        arrive();
        return;
    }
    _flight =
        TrajectoryFactory().createParabolicBallTrajectory(time, position(), destination, velocity, angle);
}

void Ball::moveToDuration(std::int32_t time, Point3 destination, std::int32_t duration, double angle) {
    bringUpTo(time);
    if (position() == destination) {
        arrive();
        return;
    }
    if (duration <= 0) {
        // Dropped before the jump, so that listeners of the POSITION event no longer find the ball
        // flying.
        _flight.reset();
        setPosition(destination);
        arrive();
        return;
    }
    _flight = TrajectoryFactory().createParabolicBallDurationTrajectory(time, position(), destination,
                                                                        duration, angle);
}

void Ball::update(std::int32_t time) {
    bringUpTo(time);
    // Tests _flight again because a listener of the position change may have stopped it. The
    // arrival comes after the final position is stored.
    if (_flight && _flight->isComplete(time)) arrive();
}

void Ball::reset() {
    // Cleared directly, not through arrive, so no DestinationReachedEvent is sent.
    _flight.reset();
    setPosition({0, 0, 0});
    setDirection(0);
    setHolder(nullptr);
}

void Grid::setWidth(std::int32_t width) {
    if (width == _width) return;
    _width = width;
    // Width and height share the SIZE event, so changing both sends it twice.
    dispatchEvent(PropertyChangedEvent(GridProperties::SIZE));
}

void Grid::setHeight(std::int32_t height) {
    if (height == _height) return;
    _height = height;
    dispatchEvent(PropertyChangedEvent(GridProperties::SIZE));
}

void Grid::setVisible(bool visible) {
    if (visible == _visible) return;
    _visible = visible;
    dispatchEvent(PropertyChangedEvent(GridProperties::VISIBILITY));
}

Onomatopeia::Onomatopeia(double x, double y, std::string name,
                         std::shared_ptr<IFrameController> frameController, std::int32_t startTime,
                         std::function<void()> doneCallback)
    : x(x)
    , y(y)
    , name(std::move(name))
    , frameController(std::move(frameController))
    , startTime(startTime)
    , _doneCallback(std::move(doneCallback)) {
    // Needs this->, because the parameter of the same name was moved from and is now empty.
    _lastFrame = this->frameController->on(IFrameController::LAST_FRAME_REACHED, [this](platform::Event&) {
        _lastFrame.reset();
        // Taken into a local and cleared first, so it runs at most once and no member is touched
        // after it returns. An empty callback is skipped.
        if (auto callback = std::move(_doneCallback)) {
            _doneCallback = nullptr;
            callback();
        }
    });
}

void Onomatopeia::update(std::int32_t gameTime, std::int32_t realTime) {
    frameController->update(gameTime, realTime);
}

} // namespace brellum::resolution
