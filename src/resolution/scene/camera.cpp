#include "resolution/scene/camera.h"

#include "resolution/scene/notices.h"
#include "resolution/script/errors.h"
#include "toolkit/utils/network_event.h"

#include <cmath>

namespace brellum::resolution {

namespace {
void refuseNaN(double value) {
    if (std::isnan(value)) throw ArgumentError("value can't be NaN");
}
} // namespace

BrellumCamera::BrellumCamera(double zoom)
    : _zoom(zoom) {
    place();
}

void BrellumCamera::setCenterPoint(toolkit::Point3 point) {
    refuseNaN(point.x);
    refuseNaN(point.y);
    refuseNaN(point.z);
    if (point == _centerPoint) return;
    _centerPoint = point;
    place();
}

void BrellumCamera::setAzimuth(double azimuth) {
    refuseNaN(azimuth);
    setPlaced(_azimuth, toolkit::rangedDegrees(azimuth));
}

void BrellumCamera::setZoom(double zoom) {
    refuseNaN(zoom);
    _zoom = zoom;
}

void BrellumCamera::setPlaced(double& field, double value) {
    refuseNaN(value);
    if (field == value) return;
    field = value;
    place();
}

void BrellumCamera::place() {
    dispatchEvent(toolkit::PropertyChangedEvent(CameraProperties::PLACEMENT));
}

} // namespace brellum::resolution
