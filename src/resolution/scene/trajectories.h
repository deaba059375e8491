#pragma once
// Everything that travels in the scene travels along a trajectory: a small object that answers,
// for a time in milliseconds of its owner's clock, where the mover is, which way it heads and
// whether the movement is over.

#include "toolkit/utils/geometry.h"

#include <cstdint>
#include <memory>

namespace brellum::resolution {

using toolkit::Point3;

struct Physics {
    static constexpr int VELOCITY_TIME_UNIT = 40;
    static constexpr int DEFAULT_VELOCITY = 30;
    static constexpr int DEFAULT_BALL_VELOCITY = 110;
    static constexpr double DEFAULT_BALL_TRAJECTORY_ANGLE = 10;
    static constexpr double DEFAULT_BALL_HEIGHT = 160;
    static constexpr int DEFAULT_CAMERA_VELOCITY = 70;
};

class IMobile {
public:
    virtual ~IMobile() = default;
    virtual Point3 position() const = 0;
    virtual void setPosition(Point3 position) = 0;
    virtual double direction() const = 0;
    virtual void setDirection(double direction) = 0;
};

class ITrajectory {
public:
    virtual ~ITrajectory() = default;
    virtual bool isComplete(std::int32_t time) = 0;
    virtual Point3 getPosition(std::int32_t time) = 0;
    virtual double getDirection(std::int32_t time) = 0;
};

/// The heading of a ground vector in degrees, -180..180; a whole number of degrees comes out whole.
double headingOf(double dx, double dy);

/// 40 × ceil(distance / velocity); zero or less for no distance or no velocity.
std::int64_t durationFromVelocity(double distance, double velocity);

class SegmentTrajectory : public ITrajectory {
public:
    SegmentTrajectory(Point3 start, Point3 end, std::int32_t startTime, std::int32_t endTime);
    bool isComplete(std::int32_t time) override { return time >= _endTime; }
    Point3 getPosition(std::int32_t time) override;
    double getDirection(std::int32_t) override { return _heading; }

private:
    Point3 _start, _end;
    std::int32_t _startTime, _endTime;
    double _heading;
};

/// A straight line covered in ten slices of decreasing length: 20/155 of the way, then 19/155 ...
class SlowingSegmentTrajectory : public ITrajectory {
public:
    static constexpr double INITIAL_SPEED = 20.0 / 155;
    static constexpr double SPEED_INCREMENT = 1.0 / 155;
    SlowingSegmentTrajectory(Point3 start, Point3 end, std::int32_t startDate, std::int32_t arrivalDate);
    bool isComplete(std::int32_t time) override { return time >= _arrivalDate; }
    Point3 getPosition(std::int32_t time) override;
    double getDirection(std::int32_t) override { return _heading; }

private:
    Point3 _start, _end;
    std::int32_t _startDate, _arrivalDate;
    double _heading;
};

/// A slowing ground segment with a parabolic arch in height that peaks half-way in time.
class ParabolaTrajectory : public ITrajectory {
public:
    ParabolaTrajectory(Point3 start, Point3 end, std::int32_t startTime, std::int32_t endTime,
                       double peakHeight);
    bool isComplete(std::int32_t time) override { return _ground.isComplete(time); }
    Point3 getPosition(std::int32_t time) override;
    double getDirection(std::int32_t time) override { return _ground.getDirection(time); }

private:
    SlowingSegmentTrajectory _ground;
    double _heightFactor;
    std::int32_t _startTime, _endTime;
};

/// Chases a moving target at a fixed velocity; queries move its state forward.
class SeekingTrajectory : public ITrajectory {
public:
    static constexpr double TOLERANCE = 0.1;
    SeekingTrajectory(std::int32_t startTime, Point3 from, std::shared_ptr<const IMobile> target,
                      bool endless, double velocity);
    bool isComplete(std::int32_t time) override;
    Point3 getPosition(std::int32_t time) override;
    double getDirection(std::int32_t time) override;

private:
    std::int32_t _timeReference;
    Point3 _latest;
    std::shared_ptr<const IMobile> _target;
    bool _endless;
    double _velocity;
};

/// Chases a target along x and z only; y stays fixed. Used by the camera; never completes.
class OneDimensionSeekingTrajectory : public ITrajectory {
public:
    static constexpr double TOLERANCE = 0.1;
    OneDimensionSeekingTrajectory(double fixedY, std::int32_t startTime, Point3 from,
                                  std::shared_ptr<const IMobile> target, bool endless, double velocity);
    bool isComplete(std::int32_t time) override;
    Point3 getPosition(std::int32_t time) override;
    double getDirection(std::int32_t time) override;

private:
    double _fixedY;
    std::int32_t _timeReference;
    Point3 _latest;
    std::shared_ptr<const IMobile> _target;
    bool _endless;
    double _velocity;
};

struct TrajectoryFactory {
    std::unique_ptr<ITrajectory> createSegmentTrajectory(std::int32_t start, Point3 from, Point3 to,
                                                         std::int32_t velocity) const;
    std::unique_ptr<ITrajectory> createSegmentTrajectoryWithDuration(std::int32_t start, Point3 from,
                                                                     Point3 to, std::int32_t duration) const;
    std::unique_ptr<ITrajectory> createParabolicBallTrajectory(std::int32_t start, Point3 from, Point3 to,
                                                               std::int32_t velocity, double angle) const;
    std::unique_ptr<ITrajectory> createParabolicBallDurationTrajectory(std::int32_t start, Point3 from,
                                                                       Point3 to, std::int32_t duration,
                                                                       double angle) const;
    std::unique_ptr<ITrajectory> createSeekingTrajectory(std::int32_t start, const Point3* from,
                                                         std::shared_ptr<const IMobile> target,
                                                         double velocity) const;
    std::unique_ptr<ITrajectory> createFollowingTrajectory(std::int32_t start, const Point3* from,
                                                           std::shared_ptr<const IMobile> target,
                                                           double velocity) const;
    std::unique_ptr<ITrajectory>
    createOneDimensionnalFollowingTrajectory(std::int32_t start, const Point3* from,
                                             std::shared_ptr<const IMobile> target, double velocity,
                                             double fixedY) const;
};

} // namespace brellum::resolution
