#pragma once
// Script actions on the resolution camera and the on-screen place of the 3D view. They all run on
// the real clock, so that the camera moves on while the game clock stands still for a freeze.

#include "resolution/script/builders.h"
#include "toolkit/utils/geometry.h"

#include <optional>

namespace brellum::resolution {

/// Which camera channel an action drives; each is eased, or set at once for a duration of 0.
enum class CameraChannel { ROTATION, ZOOM, ELEVATION };

/// What the rotation, zoom and elevation actions share: one channel eased to a value.
class CameraTweenAction : public BaseAction {
public:
    void execute(ISceneController& controller) override;
    std::string toString() const override;

protected:
    CameraTweenAction(CameraChannel channel, double value, std::int32_t duration)
        : _channel(channel)
        , _value(value)
        , _duration(duration) {}

private:
    CameraChannel _channel;
    double _value;
    std::int32_t _duration;
};

/// Turns the camera to an azimuth in degrees.
class RotateCameraAction : public CameraTweenAction {
public:
    RotateCameraAction(double azimuth, std::int32_t duration)
        : CameraTweenAction(CameraChannel::ROTATION, azimuth, duration) {}
};

class ZoomCameraAction : public CameraTweenAction {
public:
    ZoomCameraAction(double zoom, std::int32_t duration)
        : CameraTweenAction(CameraChannel::ZOOM, zoom, duration) {}
};

/// Raises or lowers the camera to an elevation in degrees.
class ElevateCameraToAction : public CameraTweenAction {
public:
    ElevateCameraToAction(double elevation, std::int32_t duration)
        : CameraTweenAction(CameraChannel::ELEVATION, elevation, duration) {}
};

/// Slides the camera centre to a ground point at a velocity (-1: none) or over a duration.
class MoveCameraToAction : public BaseAction {
public:
    MoveCameraToAction(toolkit::Point2 destination, double velocity, std::int32_t duration)
        : _destination(destination)
        , _velocity(velocity)
        , _duration(duration) {}
    void execute(ISceneController& controller) override;
    std::string toString() const override;

private:
    toolkit::Point2 _destination;
    double _velocity;
    std::int32_t _duration;
};

/// Drops every camera move in progress and puts the centre on a ground point.
class SetCameraAction : public BaseAction {
public:
    explicit SetCameraAction(toolkit::Point2 destination)
        : _destination(destination) {}
    void execute(ISceneController& controller) override;
    std::string toString() const override {
        return "SetCameraAction{_destination:" + _destination.toString() + "}";
    }

private:
    toolkit::Point2 _destination;
};

/// Follows the ball or a character, or only moves once to where it stands now.
class FollowWithCameraAction : public BaseAction {
public:
    FollowWithCameraAction(std::optional<std::int64_t> id, double velocity, bool onBall,
                           std::int32_t duration, bool justMove)
        : _id(id)
        , _velocity(velocity)
        , _onBall(onBall)
        , _duration(duration)
        , _justMove(justMove) {}
    void execute(ISceneController& controller) override;
    std::string toString() const override;

private:
    std::optional<std::int64_t> _id;
    double _velocity;
    bool _onBall;
    std::int32_t _duration;
    bool _justMove;
};

class MoveSceneViewByFromCenterAction : public BaseAction {
public:
    MoveSceneViewByFromCenterAction(double x, double y, std::int32_t duration)
        : _x(x)
        , _y(y)
        , _duration(duration) {}
    void execute(ISceneController& controller) override;
    std::string toString() const override;

private:
    double _x, _y;
    std::int32_t _duration;
};

/// The rotation, zoom and elevation builders: a value and a duration (0: at once).
template <class Action> class CameraTweenActionBuilder : public BaseActionBuilder {
public:
    explicit CameraTweenActionBuilder(double value)
        : _value(value) {}
    std::shared_ptr<IAction> build() override { return std::make_shared<Action>(_value, _duration); }

protected:
    double _value;
    std::int32_t _duration = 0;
};

class RotateCameraActionBuilder : public CameraTweenActionBuilder<RotateCameraAction> {
public:
    using CameraTweenActionBuilder::CameraTweenActionBuilder;
    RotateCameraActionBuilder& duration(std::int32_t ms) {
        _duration = ms;
        return *this;
    }
};

/// Its duration ends a chain.
class ZoomCameraActionBuilder : public CameraTweenActionBuilder<ZoomCameraAction> {
public:
    using CameraTweenActionBuilder::CameraTweenActionBuilder;
    IActionBuilder& duration(std::int32_t ms) {
        _duration = ms;
        return *this;
    }
};

/// Its duration ends a chain.
class ElevateCameraToActionBuilder : public CameraTweenActionBuilder<ElevateCameraToAction> {
public:
    using CameraTweenActionBuilder::CameraTweenActionBuilder;
    IActionBuilder& duration(std::int32_t ms) {
        _duration = ms;
        return *this;
    }
};

class MoveCameraToActionBuilder : public BaseActionBuilder {
public:
    explicit MoveCameraToActionBuilder(toolkit::Point2 destination)
        : _destination(destination) {}
    MoveCameraToActionBuilder& velocity(double v) {
        _velocity = v;
        return *this;
    }
    MoveCameraToActionBuilder& duration(std::int32_t ms) {
        _duration = ms;
        _velocity = -1;
        return *this;
    }
    std::shared_ptr<IAction> build() override {
        return std::make_shared<MoveCameraToAction>(_destination, _velocity, _duration);
    }

private:
    toolkit::Point2 _destination;
    double _velocity = 30;
    std::int32_t _duration = 0;
};

class FollowWithCameraActionBuilder : public BaseActionBuilder {
public:
    /// Naming both targets throws "On ne peut pas suivre en même temps la balle et un brellumer".
    FollowWithCameraActionBuilder& ball();
    FollowWithCameraActionBuilder& brellumer(std::int64_t id);
    FollowWithCameraActionBuilder& velocity(double v) {
        _velocity = v;
        return *this;
    }
    FollowWithCameraActionBuilder& duration(std::int32_t ms) {
        _duration = ms;
        _velocity = -1;
        return *this;
    }
    FollowWithCameraActionBuilder& justMove() {
        _justMove = true;
        return *this;
    }
    std::shared_ptr<IAction> build() override {
        return std::make_shared<FollowWithCameraAction>(_id, _velocity, _onBall, _duration, _justMove);
    }

private:
    std::optional<std::int64_t> _id;
    bool _onBall = false;
    double _velocity = 70;
    std::int32_t _duration = -1;
    bool _justMove = false;
};

class MoveSceneViewByFromCenterActionBuilder : public BaseActionBuilder {
public:
    MoveSceneViewByFromCenterActionBuilder(double x, double y, std::int32_t duration)
        : _x(x)
        , _y(y)
        , _duration(duration) {}
    std::shared_ptr<IAction> build() override {
        return std::make_shared<MoveSceneViewByFromCenterAction>(_x, _y, _duration);
    }

private:
    double _x, _y;
    std::int32_t _duration;
};

class SetCameraActionBuilder : public BaseActionBuilder {
public:
    SetCameraActionBuilder(double x, double y)
        : _point{x, y} {}
    std::shared_ptr<IAction> build() override { return std::make_shared<SetCameraAction>(_point); }

private:
    toolkit::Point2 _point;
};

} // namespace brellum::resolution
