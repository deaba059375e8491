/*
 * Computes where a mover is at a given time, for straight, slowing, arched and chasing movements.
 * TrajectoryFactory turns velocities into durations and builds the trajectories. The timed ones
 * derive each position from the time asked, so they can be queried in any order. The two seeking
 * ones carry their last position and time forward in getPosition; their isComplete and
 * getDirection only read that state and the target, so getPosition has to come first in a tick.
 */
#include "resolution/scene/trajectories.h"

#include "resolution/script/errors.h"

#include <cmath>
#include <limits>

namespace brellum::resolution {

namespace {

std::int32_t endOf(std::int32_t start, std::int64_t duration) {
    // The sum is made in 64 bits so that an end past the 32-bit clock is noticed instead of
    // wrapping: 2147483000 plus 1000 throws.
    const std::int64_t end = static_cast<std::int64_t>(start) + duration;
    if (end > std::numeric_limits<std::int32_t>::max() || end < std::numeric_limits<std::int32_t>::min())
        throw ArgumentError("A movement should end within the clock's range");
    return static_cast<std::int32_t>(end);
}

// A parabola that spans a length L and is launched at this angle peaks at L × tan(angle) / 4: 1000
// units at 10 degrees give about 44.
double peakHeight(Point3 from, Point3 to, double angle) {
    return 0.25 * std::tan(toolkit::degreesToRadians(angle)) * to.subtract(from).length();
}

// Has to run before the factory methods dereference from and move target away.
void checkSeeking(const Point3* from, const std::shared_ptr<const IMobile>& target) {
    if (!from) throw ArgumentError("On ne peut pas avoir une trajectoire depuis un point null");
    if (!target) throw ArgumentError("On ne peut pas suivre un mobile null");
}

} // namespace

double headingOf(double dx, double dy) {
    const double degrees = toolkit::radiansToDegrees(std::atan2(dy, dx));
    const double whole = std::round(degrees);
    // Removes the rounding noise of the conversion, so that axis-aligned and diagonal vectors give
    // exact whole degrees. A zero vector gives 0.
    return std::abs(degrees - whole) < 1e-9 ? whole : degrees;
}

std::int64_t durationFromVelocity(double distance, double velocity) {
    // The negated comparisons make NaN give 0 as well.
    if (!(distance > 0) || !(velocity > 0)) return 0;
    // Velocity is distance per 40 ms, and the time is rounded up to whole units: 100 at velocity
    // 30 takes 3.33 units, so 4, which is 160 ms. The average speed may thus be a little lower
    // than asked.
    return Physics::VELOCITY_TIME_UNIT * static_cast<std::int64_t>(std::ceil(distance / velocity));
}

SegmentTrajectory::SegmentTrajectory(Point3 start, Point3 end, std::int32_t startTime, std::int32_t endTime)
    : _start(start)
    , _end(end)
    , _startTime(startTime)
    , _endTime(endTime) {
    if (startTime >= endTime)
        throw ArgumentError("startTime < endTime must hold. We have startTime " + std::to_string(startTime) +
                            " and EndTime " + std::to_string(endTime));
    if (start == end) throw ArgumentError("startPosition and endPosition must be distinct.");
    _heading = headingOf(end.x - start.x, end.y - start.y);
}

Point3 SegmentTrajectory::getPosition(std::int32_t time) {
    if (time <= _startTime) return _start;
    if (time >= _endTime) return _end;
    // Casting before subtracting keeps times far apart from overflowing 32 bits. From 1000 to
    // 1160, time 1040 gives r = 0.25.
    const double r = (static_cast<double>(time) - _startTime) / (static_cast<double>(_endTime) - _startTime);
    return _start.times(1 - r).add(_end.times(r));
}

SlowingSegmentTrajectory::SlowingSegmentTrajectory(Point3 start, Point3 end, std::int32_t startDate,
                                                   std::int32_t arrivalDate)
    : _start(start)
    , _end(end)
    , _startDate(startDate)
    , _arrivalDate(arrivalDate)
    , _heading(headingOf(end.x - start.x, end.y - start.y)) {
    if (arrivalDate <= startDate) throw ArgumentError("A movement should have a duration");
}

Point3 SlowingSegmentTrajectory::getPosition(std::int32_t time) {
    if (time <= _startDate) return _start;
    if (time >= _arrivalDate) return _end; // exactly, not the sum of the slices
    // Counts the equal time slices passed; after the two checks above it lies between 0 and 10, so
    // k runs from 0 to 9.
    const double u =
        10 * (static_cast<double>(time) - _startDate) / (static_cast<double>(_arrivalDate) - _startDate);
    const int k = static_cast<int>(std::floor(u));
    const double f = u - k;
    double ratio = 0;
    // Whole slices add 20, 19, 18 ... 155ths, and the current one counts by its fraction f. At u =
    // 2.5 the ratio is (20 + 19 + 0.5 × 18) / 155, about 0.31. All ten, 20 down to 11, sum to 155,
    // so the path reaches the end point without a jump.
    for (int i = 0; i < k; ++i)
        ratio += INITIAL_SPEED - i * SPEED_INCREMENT;
    ratio += f * (INITIAL_SPEED - k * SPEED_INCREMENT);
    if (ratio > 1.001) throw IllegalOperationError("Ratio should be between 0 and 1");
    return _start.add(_end.subtract(_start).times(ratio));
}

ParabolaTrajectory::ParabolaTrajectory(Point3 start, Point3 end, std::int32_t startTime, std::int32_t endTime,
                                       double peak)
    : _ground(start, end, startTime, endTime)
    , _startTime(startTime)
    , _endTime(endTime) {
    const double d = static_cast<double>(endTime) - startTime;
    // Scaled so that the product in getPosition equals peak at half time: peak 100 over 200 ms
    // gives 0.01, hence 0.01 × 100 × 100 = 100 at 100 ms and 0.01 × 150 × 50 = 75 at 50 ms. The
    // divisor is not zero, because building _ground has already refused an empty duration.
    _heightFactor = 4 * peak / (d * d);
}

Point3 ParabolaTrajectory::getPosition(std::int32_t time) {
    Point3 ground = _ground.getPosition(time);
    // Outside the interval the product would turn negative and pull the mover below its ground
    // line. At half time the slowing ground part has already covered 90/155 of the way, so the top
    // of the arch lies past the middle.
    if (time > _startTime && time < _endTime)
        ground.z +=
            _heightFactor * (static_cast<double>(_endTime) - time) * (static_cast<double>(time) - _startTime);
    return ground;
}

SeekingTrajectory::SeekingTrajectory(std::int32_t startTime, Point3 from,
                                     std::shared_ptr<const IMobile> target, bool endless, double velocity)
    : _timeReference(startTime)
    , _latest(from)
    , _target(std::move(target))
    , _endless(endless)
    , _velocity(velocity) {}

Point3 SeekingTrajectory::getPosition(std::int32_t time) {
    const double dt = static_cast<double>(time) - _timeReference;
    // A repeated or earlier time moves nothing, so several queries for one tick agree.
    if (dt <= 0) return _latest;
    // The distance allowed since the last query: velocity 30 over 20 ms gives 15.
    const double allowance = _velocity * dt / Physics::VELOCITY_TIME_UNIT;
    const Point3 vector = _target->position().subtract(_latest);
    const double length = vector.length();
    _timeReference = time;
    // Landing on the target avoids overshooting it. With a positive velocity this branch also
    // takes a zero length, which keeps it out of the division below.
    if (length < allowance)
        _latest = _target->position();
    else
        _latest = _latest.add(vector.times(allowance / length));
    return _latest;
}

bool SeekingTrajectory::isComplete(std::int32_t) {
    // The time is ignored: the gap runs from the last computed position to where the target is
    // now, so a target that moves away makes this false again.
    return !_endless && _target->position().subtract(_latest).length() < TOLERANCE;
}

double SeekingTrajectory::getDirection(std::int32_t) {
    const Point3 v = _target->position().subtract(_latest);
    return headingOf(v.x, v.y);
}

OneDimensionSeekingTrajectory::OneDimensionSeekingTrajectory(double fixedY, std::int32_t startTime,
                                                             Point3 from,
                                                             std::shared_ptr<const IMobile> target,
                                                             bool endless, double velocity)
    : _fixedY(fixedY)
    , _timeReference(startTime)
    , _latest(from)
    , _target(std::move(target))
    , _endless(endless)
    , _velocity(velocity) {}

Point3 OneDimensionSeekingTrajectory::getPosition(std::int32_t time) {
    const double dt = static_cast<double>(time) - _timeReference;
    if (dt <= 0) return _latest;
    const double allowance = _velocity * dt / Physics::VELOCITY_TIME_UNIT;
    const Point3 target = _target->position();
    // The gap in y is zeroed, so the target's y affects neither the step nor the arrival.
    const Point3 vector{target.x - _latest.x, 0, target.z - _latest.z};
    const double length = vector.length();
    _timeReference = time;
    if (length < allowance)
        _latest = {target.x, _fixedY, target.z};
    else
        _latest = _latest.add(vector.times(allowance / length));
    return _latest;
}

bool OneDimensionSeekingTrajectory::isComplete(std::int32_t) {
    if (_endless) return false;
    const Point3 target = _target->position();
    return Point3{target.x - _latest.x, 0, target.z - _latest.z}.length() < TOLERANCE;
}

double OneDimensionSeekingTrajectory::getDirection(std::int32_t) {
    // Only the side counts: 180 for a target at smaller x, otherwise 0, equal x included.
    return _target->position().x < _latest.x ? 180 : 0;
}

std::unique_ptr<ITrajectory> TrajectoryFactory::createSegmentTrajectory(std::int32_t start, Point3 from,
                                                                        Point3 to,
                                                                        std::int32_t velocity) const {
    // No distance, or a velocity of zero or less, gives duration 0, which the constructor refuses
    // with an ArgumentError.
    const auto duration = durationFromVelocity(to.subtract(from).length(), velocity);
    return std::make_unique<SegmentTrajectory>(from, to, start, endOf(start, duration));
}

std::unique_ptr<ITrajectory>
TrajectoryFactory::createSegmentTrajectoryWithDuration(std::int32_t start, Point3 from, Point3 to,
                                                       std::int32_t duration) const {
    return std::make_unique<SegmentTrajectory>(from, to, start, endOf(start, duration));
}

std::unique_ptr<ITrajectory> TrajectoryFactory::createParabolicBallTrajectory(std::int32_t start, Point3 from,
                                                                              Point3 to,
                                                                              std::int32_t velocity,
                                                                              double angle) const {
    const auto duration = durationFromVelocity(to.subtract(from).length(), velocity);
    return std::make_unique<ParabolaTrajectory>(from, to, start, endOf(start, duration),
                                                peakHeight(from, to, angle));
}

std::unique_ptr<ITrajectory> TrajectoryFactory::createParabolicBallDurationTrajectory(std::int32_t start,
                                                                                      Point3 from, Point3 to,
                                                                                      std::int32_t duration,
                                                                                      double angle) const {
    // The caller fixes the time here, so the angle changes only the height of the arch.
    return std::make_unique<ParabolaTrajectory>(from, to, start, endOf(start, duration),
                                                peakHeight(from, to, angle));
}

std::unique_ptr<ITrajectory> TrajectoryFactory::createSeekingTrajectory(std::int32_t start,
                                                                        const Point3* from,
                                                                        std::shared_ptr<const IMobile> target,
                                                                        double velocity) const {
    checkSeeking(from, target);
    return std::make_unique<SeekingTrajectory>(start, *from, std::move(target), false, velocity);
}

std::unique_ptr<ITrajectory>
TrajectoryFactory::createFollowingTrajectory(std::int32_t start, const Point3* from,
                                             std::shared_ptr<const IMobile> target, double velocity) const {
    checkSeeking(from, target);
    // Endless, unlike createSeekingTrajectory: isComplete stays false even on the target, so the
    // mover goes on tracking it.
    return std::make_unique<SeekingTrajectory>(start, *from, std::move(target), true, velocity);
}

std::unique_ptr<ITrajectory>
TrajectoryFactory::createOneDimensionnalFollowingTrajectory(std::int32_t start, const Point3* from,
                                                            std::shared_ptr<const IMobile> target,
                                                            double velocity, double fixedY) const {
    checkSeeking(from, target);
    // fixedY leads the constructor's arguments, though it comes last in this method's.
    return std::make_unique<OneDimensionSeekingTrajectory>(fixedY, start, *from, std::move(target), true,
                                                           velocity);
}

} // namespace brellum::resolution
