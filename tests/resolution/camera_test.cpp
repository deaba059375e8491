/*
 * Checks the camera controller's tweens and moves, and the camera's own limits, by stepping time
 * by hand. An operation takes its start time from the call, update moves it on, and the result is
 * read from the controller or from the camera beneath it. Completion callbacks are counted, since
 * when they run, at the end, on replacement or after a reset, is part of what is checked. The last
 * two tests use a camera without a controller.
 */
#include "resolution/scene/camera_controller.h"
#include "resolution/scene/notices.h"
#include "resolution/script/errors.h"
#include "toolkit/utils/network_event.h"

#include <gtest/gtest.h>

namespace brellum::resolution {
namespace {

struct Rig {
    BrellumCamera camera;
    // Built on the camera above it, and so declared after it: the camera outlives the controller.
    std::unique_ptr<BrellumCameraController> controller;
    int placements = 0;
    platform::Listener listener;
    Rig() {
        camera.setRadius(10000);
        // A value the controller must replace: after construction the azimuth is expected to be 0,
        // while the radius stays as set.
        camera.setAzimuth(270);
        controller = std::make_unique<BrellumCameraController>(camera);
        // Attached after the controller is built, so the placements made during construction are
        // not counted.
        listener = camera.on(toolkit::PropertyChangedEvent::PROPERTY_CHANGED,
                             [this](platform::Event&) { ++placements; });
    }
};

TEST(CameraController, ConstructionPlacesTheCamera) {
    Rig r;
    EXPECT_EQ(r.camera.azimuth(), 0);
    EXPECT_EQ(r.camera.zoom(), 10);
    EXPECT_EQ(r.camera.elevation(), 30);
    EXPECT_EQ(r.camera.radius(), 10000);
    r.controller->setCenterPoint({100, 200, 50});
    // The ground's second axis becomes the camera's z, and the height of 50 is not passed on.
    EXPECT_EQ(r.camera.centerPoint(), (Point3{100, 0, 200}));
    EXPECT_EQ(r.placements, 1);
    r.controller->setDirection(-90);
    EXPECT_EQ(r.controller->direction(), -90);
    // The controller keeps the plain -90, while the camera beneath it wraps the angle to 270.
    EXPECT_EQ(r.camera.azimuth(), 270);
}

TEST(CameraController, ZoomTweenLandsOnItsTargetAndANewOneStartsWhereTheOldStood) {
    Rig r;
    int a = 0, b = 0;
    r.controller->zoomTo(1000, 20, 1000, [&] { ++a; });
    r.controller->update(1500);
    EXPECT_DOUBLE_EQ(r.controller->zoom(), 15) << "cubic ease in-out is half-way at half time";
    // Starting a second zoom completes the first one's callback at once, though its target of 20
    // was never reached, and goes on from 15.
    r.controller->zoomTo(1500, 5, 500, [&] { ++b; });
    EXPECT_EQ(a, 1);
    EXPECT_DOUBLE_EQ(r.controller->zoom(), 15);
    // One millisecond before the end at 1500 + 500: the callback must not run early.
    r.controller->update(1999);
    EXPECT_EQ(b, 0);
    r.controller->update(2000);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(r.controller->zoom(), 5);
    r.controller->update(3000);
    EXPECT_EQ(b, 1);
}

TEST(CameraController, OperationsThatNeedNoTimeCompleteAtOnce) {
    Rig r;
    int calls = 0;
    auto count = [&] { ++calls; };
    r.controller->zoomTo(0, 10, 1000, count);              // already there
    r.controller->elevateTo(0, 45, 0, count);              // no duration
    // This jump puts the centre where the next call wants to go, so the order of these two lines
    // matters.
    r.controller->moveTo(0, {300, 0, 0}, 0, count);        // no velocity: a jump
    r.controller->moveToDuring(0, {300, 0, 0}, 50, count); // already there
    EXPECT_EQ(calls, 4);
    EXPECT_EQ(r.controller->elevation(), 45);
    EXPECT_EQ(r.controller->centerPoint(), (Point3{300, 0, 0}));
}

TEST(CameraController, RotationTweensThePlainNumber) {
    Rig r;
    r.controller->setDirection(350);
    r.controller->rotateTo(0, 10, 1000);
    r.controller->update(500);
    // Half-way between 350 and 10 as numbers is 180. The turn does not take the short way through
    // 360.
    EXPECT_DOUBLE_EQ(r.controller->direction(), 180);
    r.controller->update(1000);
    EXPECT_EQ(r.controller->direction(), 10);
}

TEST(CameraController, ResetStopsChannelsAndKeepsTheirCallbacksForTheNextStart) {
    Rig r;
    int first = 0;
    r.controller->zoomTo(0, 20, 1000, [&] { ++first; });
    r.controller->update(500);
    r.controller->reset();
    r.controller->update(2000);
    EXPECT_DOUBLE_EQ(r.controller->zoom(), 15);
    EXPECT_EQ(first, 0);
    // The callback held since the reset runs as this zoom starts, before any update.
    r.controller->zoomTo(2000, 30, 100);
    EXPECT_EQ(first, 1);
}

TEST(CameraController, MovesAlongASegmentAndFollowsAMobile) {
    struct Mobile : IMobile {
        Point3 at{1000, 500, 0};
        Point3 position() const override { return at; }
        void setPosition(Point3 p) override { at = p; }
        double direction() const override { return 0; }
        void setDirection(double) override {}
    };
    Rig r;
    int moved = 0;
    r.controller->moveTo(0, {400, 0, 0}, 100, [&] { ++moved; }); // 160 ms
    r.controller->update(80);
    EXPECT_EQ(r.controller->centerPoint(), (Point3{200, 0, 0}));
    auto target = std::make_shared<Mobile>();
    r.controller->follow(80, target, 50);
    EXPECT_EQ(moved, 1) << "a follow completes the move";
    // The centre stood at x 200 when the follow began. 40 ms at velocity 50 is one step, so x
    // becomes 250, and y stays 0 although the mobile is at 500.
    r.controller->update(120);
    EXPECT_EQ(r.controller->centerPoint(), (Point3{250, 0, 0}));
    // However late the update, the centre stops on the mobile's x and doesn't run past it.
    r.controller->update(100000);
    EXPECT_EQ(r.controller->centerPoint().x, 1000);
}

TEST(BrellumCamera, RefusesNaNAndPlacesOnlyOnChange) {
    BrellumCamera camera;
    int placements = 0;
    auto l =
        camera.on(toolkit::PropertyChangedEvent::PROPERTY_CHANGED, [&](platform::Event&) { ++placements; });
    camera.setAzimuth(-30);
    EXPECT_EQ(camera.azimuth(), 330);
    // 690 wraps to 330, the value already held, so there is no second placement.
    camera.setAzimuth(690);
    EXPECT_EQ(placements, 1);
    camera.setZoom(20);
    EXPECT_EQ(placements, 1);
    EXPECT_ANY_THROW(camera.setElevation(std::nan("")));
}

TEST(BrellumCamera, AFramedViewSeesTheScriptsZoomThroughALensZoomedOutByItsShare) {
    BrellumCamera camera;
    camera.setZoom(25);
    camera.setFraming(0.68);
    EXPECT_DOUBLE_EQ(camera.camera()->zoom, 17);
    // The lens gets 40 x 0.68 = 27.2, while reading the zoom back still gives 40.
    camera.setZoom(40); // a script's zoom tween reads and writes its own values
    EXPECT_DOUBLE_EQ(camera.zoom(), 40);
    EXPECT_DOUBLE_EQ(camera.camera()->zoom, 27.2);
    for (double share : {0.0, -0.5, 1.5, std::nan("")})
        EXPECT_THROW(camera.setFraming(share), IllegalArgumentError) << share;
    // The refused shares must leave the lens as it was.
    EXPECT_DOUBLE_EQ(camera.camera()->zoom, 27.2);
}

} // namespace
} // namespace brellum::resolution
