/*
 * Runs the script's camera moves on the scene's camera and reports their end to the script. An
 * action hands the camera a target, the real time and a callback from doneOf(); the camera calls
 * back when the move is over, and that ends the action. Setting the centre, following a target and
 * a move to where the camera already stands have nothing to wait for and end within execute().
 */
#include "resolution/script/camera_actions.h"

#include "resolution/scene/scene_model.h"

#include <sstream>
#include <stdexcept>

namespace brellum::resolution {

namespace {
// Stream formatting keeps the text short: 1.5 prints as "1.5", where std::to_string would give
// "1.500000".
std::string number(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}
// The end of a camera channel's move, which may come after the script has let the action go.
BrellumCameraController::Callback doneOf(BaseAction& action, std::function<void()> done) {
    // The given function holds a bare pointer to its action, so it may run only while the lock
    // succeeds; the locked pointer also keeps the action alive until done() returns.
    std::weak_ptr<BaseAction> weak = action.shared_from_this();
    return [weak, done = std::move(done)] {
        if (auto self = weak.lock()) done();
    };
}
} // namespace

void CameraTweenAction::execute(ISceneController& controller) {
    BaseAction::execute(controller);
    auto& camera = controller.model().camera();
    const std::int32_t now = controller.updateRealTime();
    auto end = doneOf(*this, [this] { done(); });
    switch (_channel) {
    case CameraChannel::ROTATION:
        camera.rotateTo(now, _value, _duration, end);
        break;
    case CameraChannel::ZOOM:
        camera.zoomTo(now, _value, _duration, end);
        break;
    case CameraChannel::ELEVATION:
        camera.elevateTo(now, _value, _duration, end);
        break;
    }
}

std::string CameraTweenAction::toString() const {
    // Indexed by the channel's enum value, so the names must stay in the order of CameraChannel.
    static const char* NAMES[] = {"RotateCameraAction", "ZoomCameraAction", "ElevateCameraToAction"};
    return std::string(NAMES[static_cast<int>(_channel)]) + "{_value:" + number(_value) +
           ", _duration:" + std::to_string(_duration) + "}";
}

void MoveCameraToAction::execute(ISceneController& controller) {
    BaseAction::execute(controller);
    auto& camera = controller.model().camera();
    const Point3 point = Point3::fromPoint2(_destination);
    auto end = doneOf(*this, [this] { done(); });
    // A velocity of -1 selects the duration, and the builder's duration() sets it so. The cast
    // drops the fraction: 30.7 moves at 30.
    if (_velocity != -1)
        camera.moveTo(controller.updateRealTime(), point, static_cast<std::int32_t>(_velocity), end);
    else
        camera.moveToDuring(controller.updateRealTime(), point, _duration, end);
}

std::string MoveCameraToAction::toString() const {
    return "MoveCameraToAction{_destination:" + _destination.toString() + ", _velocity:" + number(_velocity) +
           ", _duration:" + std::to_string(_duration) + "}";
}

void SetCameraAction::execute(ISceneController& controller) {
    BaseAction::execute(controller);
    auto& camera = controller.model().camera();
    camera.reset();
    camera.setCenterPoint(Point3::fromPoint2(_destination));
    done();
}

void FollowWithCameraAction::execute(ISceneController& controller) {
    BaseAction::execute(controller);
    SceneModel& model = controller.model();
    std::shared_ptr<const IMobile> target;
    if (_onBall)
        target = model.sharedBall();
    else
        target = model.getBrellumer(_id.value_or(-1));
    auto& camera = model.camera();
    if (!_justMove) {
        // Following has no end to wait for, so the script goes on while the camera keeps its
        // target.
        camera.follow(controller.updateRealTime(), target, static_cast<std::int32_t>(_velocity));
        done();
        return;
    }
    // The position is copied once; a target that walks on afterwards does not shift the end of the
    // move.
    const Point3 at = target->position();
    if (camera.centerPoint() == at) {
        done();
        return;
    }
    auto end = doneOf(*this, [this] { done(); });
    // Here the duration decides, unlike in MoveCameraToAction: -1 means none, and any other value
    // wins over a velocity that is also set.
    if (_duration != -1)
        camera.moveToDuring(controller.updateRealTime(), at, _duration, end);
    else
        camera.moveTo(controller.updateRealTime(), at, static_cast<std::int32_t>(_velocity), end);
}

std::string FollowWithCameraAction::toString() const {
    return "FollowWithCameraAction{_velocity:" + number(_velocity) +
           ", _duration:" + std::to_string(_duration) + ", targeting " +
           (_onBall ? std::string("ball") : "brellumer " + std::to_string(_id.value_or(-1))) + "}";
}

void MoveSceneViewByFromCenterAction::execute(ISceneController& controller) {
    BaseAction::execute(controller);
    controller.moveSceneViewByFromCenter(controller.updateRealTime(), _x, _y, _duration,
                                         doneOf(*this, [this] { done(); }));
}

std::string MoveSceneViewByFromCenterAction::toString() const {
    return "MoveSceneViewByFromCenterAction{_x:" + number(_x) + ", _y:" + number(_y) +
           ", _duration:" + std::to_string(_duration) + "}";
}

FollowWithCameraActionBuilder& FollowWithCameraActionBuilder::ball() {
    // Only the mix of both targets throws; naming the same kind twice is accepted, and the last id
    // counts.
    if (_id) throw std::logic_error("On ne peut pas suivre en même temps la balle et un brellumer");
    _onBall = true;
    return *this;
}

FollowWithCameraActionBuilder& FollowWithCameraActionBuilder::brellumer(std::int64_t id) {
    if (_onBall) throw std::logic_error("On ne peut pas suivre en même temps la balle et un brellumer");
    _id = id;
    return *this;
}

} // namespace brellum::resolution
