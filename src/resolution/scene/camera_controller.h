#pragma once
// The model of the resolution camera on the real clock: moves, follows and eased turns, tilts and
// zooms of the orbit camera, each channel with an optional callback at its end.

#include "platform/events.h"
#include "resolution/scene/camera.h"
#include "resolution/scene/trajectories.h"
#include "toolkit/utils/tweens.h"

#include <functional>
#include <memory>
#include <optional>

namespace brellum::resolution {

class BrellumCameraController : public platform::EventDispatcher {
public:
    using Callback = std::function<void()>;
    explicit BrellumCameraController(BrellumCamera& camera);

    BrellumCamera& camera() { return _camera; }
    Point3 centerPoint() const { return _centerPoint; }
    /// The ground point (x, y) becomes the camera's (x, 0, y).
    void setCenterPoint(Point3 point);
    double zoom() const { return _camera.zoom(); }
    void setZoom(double zoom) { _camera.setZoom(zoom); }
    double elevation() const { return _camera.elevation(); }
    void setElevation(double elevation) { _camera.setElevation(elevation); }
    /// The stored value, not brought into any range.
    double direction() const { return _direction; }
    void setDirection(double direction);

    void update(std::int32_t realTime);
    /// Stops every channel where it stands; the callbacks run when the next operation of their kind starts.
    void reset();
    void moveTo(std::int32_t time, Point3 point, std::int32_t velocity, Callback callback = nullptr);
    void moveToDuring(std::int32_t time, Point3 point, std::int32_t duration, Callback callback = nullptr);
    void follow(std::int32_t time, std::shared_ptr<const IMobile> mobile, std::int32_t velocity);
    void rotateTo(std::int32_t time, double direction, std::int32_t duration, Callback callback = nullptr);
    void elevateTo(std::int32_t time, double elevation, std::int32_t duration, Callback callback = nullptr);
    void zoomTo(std::int32_t time, double zoom, std::int32_t duration, Callback callback = nullptr);

private:
    struct Channel {
        std::optional<toolkit::NumberTweener> tween;
        Callback callback;
    };
    static void complete(Channel& channel);
    void completeMove();
    void move(std::int32_t time, Point3 point, std::int32_t amount, bool byVelocity, Callback callback);
    void tweenTo(Channel& channel, double current, std::int32_t time, double target, std::int32_t duration,
                 Callback callback, toolkit::Easing easing, void (BrellumCameraController::*set)(double));
    void step(Channel& channel, std::int32_t time, void (BrellumCameraController::*set)(double));

    BrellumCamera& _camera;
    Point3 _centerPoint{0, 0, 0};
    double _direction = 0;
    std::unique_ptr<ITrajectory> _movement;
    Callback _moveCallback;
    Channel _rotation, _elevation, _zoom;
};

} // namespace brellum::resolution
