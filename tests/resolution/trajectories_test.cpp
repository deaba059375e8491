/*
 * Checks where a moving object stands, which way it faces and when it is done, for straight,
 * slowing, parabolic and target-seeking paths. Paths between fixed points are asked for a position
 * at chosen times, in any order. Seeking paths move one step per call towards a target the test
 * shifts between calls, so their calls run forward in time. Impossible input, such as a zero
 * duration, equal ends or a null target, must throw ArgumentError at construction.
 */
#include "resolution/scene/trajectories.h"
#include "resolution/script/errors.h"

#include <gtest/gtest.h>

namespace brellum::resolution {
namespace {

// A target the test moves by writing `at`; it is held by shared pointer, so a seeking trajectory
// sees the new place at its next step.
struct Target : IMobile {
    Point3 at;
    Point3 position() const override { return at; }
    void setPosition(Point3 p) override { at = p; }
    double direction() const override { return 0; }
    void setDirection(double) override {}
};

TEST(SegmentTrajectory, HoldsItsEndsAndInterpolatesBetween) {
    SegmentTrajectory s({0, 0, 0}, {100, 0, 0}, 0, 400);
    EXPECT_EQ(s.getPosition(-50), (Point3{0, 0, 0}));
    // 100 of 400 ms is a quarter of the way, hence 25 of 100; times before the start or past the
    // end are clamped to the end points.
    EXPECT_EQ(s.getPosition(100), (Point3{25, 0, 0}));
    EXPECT_EQ(s.getPosition(900), (Point3{100, 0, 0}));
    EXPECT_FALSE(s.isComplete(399));
    EXPECT_TRUE(s.isComplete(400));
    EXPECT_THROW(SegmentTrajectory({0, 0, 0}, {1, 0, 0}, 10, 10), ArgumentError);
    EXPECT_THROW(SegmentTrajectory({1, 2, 3}, {1, 2, 3}, 0, 10), ArgumentError);
}

TEST(Trajectories, HexHeadingsComeOutWhole) {
    // Headings are compared exactly, so the direction must come out free of floating-point
    // residue: 60, not 59.9999.
    const std::vector<std::pair<toolkit::HexPoint, double>> neighbours = {
        {{1, 0}, 0}, {{0, 1}, 60}, {{-1, 1}, 120}, {{-1, 0}, 180}, {{0, -1}, -120}, {{1, -1}, -60}};
    for (const auto& [cell, heading] : neighbours) {
        const auto p = toolkit::hexaToOrtho(cell);
        SegmentTrajectory s({0, 0, 0}, Point3::fromPoint2(p), 0, 100);
        EXPECT_EQ(s.getDirection(0), heading) << cell.toString();
    }
}

TEST(TrajectoryFactory, DurationsFromVelocityAreWholeUnitsOf40Ms) {
    TrajectoryFactory f;
    const double cell = toolkit::hexaToOrtho(toolkit::HexPoint{1, 0}).x;
    // Velocity is distance per 40 ms and the step count rounds up: 31 at 30 needs 2 steps, so 80
    // ms, and 1200 at 110 is 10.9, so 11 steps or 440 ms.
    const std::vector<std::tuple<double, int, std::int32_t>> cases = {
        {cell, 30, 240}, {31, 30, 80}, {cell, 110, 80}, {1200, 110, 440}};
    for (const auto& [distance, velocity, duration] : cases) {
        auto t = f.createSegmentTrajectory(1000, {0, 0, 0}, {distance, 0, 0}, velocity);
        EXPECT_FALSE(t->isComplete(1000 + duration - 1)) << distance << " at " << velocity;
        EXPECT_TRUE(t->isComplete(1000 + duration)) << distance << " at " << velocity;
    }
    EXPECT_THROW(f.createSegmentTrajectory(0, {0, 0, 0}, {100, 0, 0}, 0), ArgumentError);
    EXPECT_THROW(f.createParabolicBallTrajectory(0, {5, 5, 0}, {5, 5, 0}, 110, 10), ArgumentError);
}

TEST(SlowingSegmentTrajectory, SlowsDownInTenSlices) {
    SlowingSegmentTrajectory s({0, 0, 0}, {1000, 0, 0}, 0, 1000);
    // The first tenth of the time covers 4/31 of the way and half the time 18/31, against 100 and
    // 500 at an even speed.
    EXPECT_NEAR(s.getPosition(100).x, 129.03, 0.01);
    EXPECT_NEAR(s.getPosition(500).x, 580.65, 0.01);
    EXPECT_NEAR(s.getPosition(1000).x, 1000, 1e-9);
    EXPECT_EQ(s.getPosition(1001).x, 1000);
    EXPECT_FALSE(s.isComplete(999));
    EXPECT_TRUE(s.isComplete(1000));
    EXPECT_THROW(SlowingSegmentTrajectory({0, 0, 0}, {1, 0, 0}, 5, 5), ArgumentError);
}

TEST(ParabolaTrajectory, ArchesToItsPeakHalfWayInTime) {
    ParabolaTrajectory p({0, 0, 0}, {0, 0, 0}, 0, 1000, 40);
    EXPECT_NEAR(p.getPosition(500).z, 40, 1e-9);
    // The height follows 4 * peak * t * (1 - t): at a quarter of the time, 4 * 40 * 0.25 * 0.75 =
    // 30.
    EXPECT_NEAR(p.getPosition(250).z, 30, 1e-9);
    EXPECT_EQ(p.getPosition(0).z, 0);
    EXPECT_EQ(p.getPosition(1000).z, 0);
    TrajectoryFactory f;
    auto thrown = f.createParabolicBallDurationTrajectory(0, {0, 0, 0}, {1000, 0, 0}, 1000, 10);
    // A throw's angle sets its peak at a quarter of distance times tangent: 10 degrees over 1000
    // gives about 44.1.
    EXPECT_NEAR(thrown->getPosition(500).z - 0, 0.25 * std::tan(10 * toolkit::DEGREES_TO_RADIANS) * 1000,
                1e-9);
}

TEST(SeekingTrajectory, StepsTowardsTheTargetAndLandsOnIt) {
    TrajectoryFactory f;
    auto target = std::make_shared<Target>();
    target->at = {100, 0, 0};
    const Point3 from{0, 0, 0};
    auto seek = f.createSeekingTrajectory(0, &from, target, 10);
    EXPECT_EQ(seek->getPosition(40), (Point3{10, 0, 0}));
    EXPECT_FALSE(seek->isComplete(40));
    target->at = {15, 0, 0};
    // Only 5 remain and a step is 10, so it lands on the target instead of overshooting.
    EXPECT_EQ(seek->getPosition(80), (Point3{15, 0, 0}));
    EXPECT_TRUE(seek->isComplete(80));
    EXPECT_THROW(f.createSeekingTrajectory(0, nullptr, target, 10), ArgumentError);
    EXPECT_THROW(f.createSeekingTrajectory(0, &from, nullptr, 10), ArgumentError);
}

TEST(OneDimensionSeekingTrajectory, KeepsYOnPartialStepsAndTakesTheFixedYOnArrival) {
    TrajectoryFactory f;
    auto target = std::make_shared<Target>();
    target->at = {-100, 500, 0};
    const Point3 from{0, 7, 0};
    auto follow = f.createOneDimensionnalFollowingTrajectory(0, &from, target, 10, 0);
    EXPECT_EQ(follow->getPosition(40), (Point3{-10, 7, 0}));
    EXPECT_EQ(follow->getDirection(40), 180);
    target->at = {-12, 500, 3};
    // With 2 left on x it arrives, taking x and z from the target but y from the fixed 0 passed at
    // creation; being a follower, it still isn't complete.
    EXPECT_EQ(follow->getPosition(80), (Point3{-12, 0, 3}));
    EXPECT_FALSE(follow->isComplete(80));
}

} // namespace
} // namespace brellum::resolution
