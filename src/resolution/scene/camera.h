#pragma once
// The orbit camera as a model: centre, distance and two angles. Each new placement raises a
// PLACEMENT notice; the 3D view places its engine camera from these values when it hears it.

#include "platform/events.h"
#include "toolkit/utils/geometry.h"

namespace brellum::resolution {

class BrellumCamera : public platform::EventDispatcher {
public:
    /// `zoom` starts at the engine camera's own zoom.
    explicit BrellumCamera(double zoom = 10);
    toolkit::Point3 centerPoint() const { return _centerPoint; }
    void setCenterPoint(toolkit::Point3 point);
    double radius() const { return _radius; }
    void setRadius(double radius) { setPlaced(_radius, radius); }
    /// Always in [0, 360).
    double azimuth() const { return _azimuth; }
    void setAzimuth(double azimuth);
    double elevation() const { return _elevation; }
    void setElevation(double elevation) { setPlaced(_elevation, elevation); }
    double lateralPan() const { return _lateralPan; }
    void setLateralPan(double pan) { setPlaced(_lateralPan, pan); }
    double frontalPan() const { return _frontalPan; }
    void setFrontalPan(double pan) { setPlaced(_frontalPan, pan); }
    /// Passed to the lens; no new placement.
    double zoom() const { return _zoom; }
    void setZoom(double zoom);

private:
    void setPlaced(double& field, double value);
    void place();
    toolkit::Point3 _centerPoint;
    double _radius = 0, _azimuth = 0, _elevation = 0, _lateralPan = 0, _frontalPan = 0, _zoom;
};

} // namespace brellum::resolution
