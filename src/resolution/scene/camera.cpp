/*
 * Turns a centre, a radius, two angles in degrees and two pans into the position and aim of the
 * engine camera. A setter that changes one of them calls place(), which computes both afresh and
 * tells the listeners. Zoom and framing bypass it: their product goes straight to the engine
 * camera, without a notice.
 */
#include "resolution/scene/camera.h"

#include "resolution/scene/notices.h"
#include "resolution/script/errors.h"
#include "toolkit/utils/network_event.h"

#include <cmath>
#include <string>
#include <utility>

namespace brellum::resolution {

namespace {
void refuseNaN(double value, const std::string& name) {
    if (std::isnan(value)) throw IllegalArgumentError(name + " can't be NaN");
}
} // namespace

std::shared_ptr<const platform::scene3d::Lens> ProjectionType::createLens() const {
    throw IllegalOperationError("a projection type makes no lens of its own");
}

std::shared_ptr<const platform::scene3d::Lens> Perspective::createLens() const {
    return std::make_shared<platform::scene3d::PerspectiveLens>();
}

const Perspective ProjectionTypes::PERSPECTIVE;

// _camera is declared before _zoom, so it exists when its zoom is read here.
BrellumCamera::BrellumCamera()
    : _zoom(_camera->zoom) {
    _camera->lens = ProjectionTypes::PERSPECTIVE.createLens();
    place();
}

void BrellumCamera::setCenterPoint(toolkit::Point3 point) {
    for (auto [value, axis] : {std::pair{point.x, "x"}, {point.y, "y"}, {point.z, "z"}})
        if (std::isnan(value))
            throw ArgumentError(std::string("the Vector3D ") + axis + " property can't be NaN");
    if (point == _centerPoint) return;
    _centerPoint = point;
    place();
}

void BrellumCamera::setAzimuth(double azimuth) {
    refuseNaN(azimuth, "azimuth");
    setPlaced(_azimuth, toolkit::rangedDegrees(azimuth), "azimuth");
}

void BrellumCamera::setZoom(double zoom) {
    refuseNaN(zoom, "zoom");
    if (zoom == _zoom) return;
    _zoom = zoom;
    // At a zoom of 10 and a framing of 0.5 the engine camera gets 5, while zoom() still returns
    // 10.
    _camera->zoom = zoom * _framing;
}

void BrellumCamera::setFraming(double share) {
    // Negated as a whole so that NaN, which fails both comparisons, is refused too.
    if (!(share > 0 && share <= 1)) throw IllegalArgumentError("framing must be in (0, 1]");
    _framing = share;
    _camera->zoom = _zoom * _framing;
}

void BrellumCamera::setPlaced(double& field, double value, const char* name) {
    refuseNaN(value, name);
    if (field == value) return;
    field = value;
    place();
}

// With the centre at the origin, radius 1000, azimuth 0, elevation 30 and no pan, the camera
// stands near (866, 500, 0). A frontal pan of 100 moves target and camera alike by -100 on x: a
// pan shifts the view without turning it.
void BrellumCamera::place() {
    const double e = toolkit::degreesToRadians(_elevation), a = toolkit::degreesToRadians(_azimuth);
    const platform::scene3d::Vec3 target{
        _centerPoint.x - _lateralPan * std::sin(a) - _frontalPan * std::cos(a), _centerPoint.y,
        _centerPoint.z + _lateralPan * std::cos(a) - _frontalPan * std::sin(a)};
    _camera->moveTo({target.x + _radius * std::cos(e) * std::cos(a), target.y + _radius * std::sin(e),
                     target.z + _radius * std::cos(e) * std::sin(a)});
    _camera->lookAt(target);
    dispatchEvent(toolkit::PropertyChangedEvent(CameraProperties::PLACEMENT));
}

} // namespace brellum::resolution
