#pragma once
// The orbit camera: centre, distance and two angles place the engine camera, and each new
// placement raises a PLACEMENT notice.

#include "platform/events.h"
#include "platform/scene3d.h"
#include "toolkit/utils/geometry.h"

#include <memory>

namespace brellum::resolution {

/// Makes the engine camera's lens. The base makes none: it throws IllegalOperationError.
class ProjectionType {
public:
    virtual ~ProjectionType() = default;
    virtual std::shared_ptr<const platform::scene3d::Lens> createLens() const;
};

class Perspective : public ProjectionType {
public:
    std::shared_ptr<const platform::scene3d::Lens> createLens() const override;
};

struct ProjectionTypes {
    static const Perspective PERSPECTIVE;
};

class BrellumCamera : public platform::EventDispatcher {
public:
    /// The engine camera sees through the lens of `ProjectionTypes::PERSPECTIVE`.
    BrellumCamera();
    /// The engine camera that the view renders through.
    const std::shared_ptr<platform::scene3d::Camera3D>& camera() const { return _camera; }
    toolkit::Point3 centerPoint() const { return _centerPoint; }
    void setCenterPoint(toolkit::Point3 point);
    double radius() const { return _radius; }
    void setRadius(double radius) { setPlaced(_radius, radius, "radius"); }
    /// Always in [0, 360).
    double azimuth() const { return _azimuth; }
    void setAzimuth(double azimuth);
    double elevation() const { return _elevation; }
    void setElevation(double elevation) { setPlaced(_elevation, elevation, "elevation"); }
    double lateralPan() const { return _lateralPan; }
    void setLateralPan(double pan) { setPlaced(_lateralPan, pan, "lateralPan"); }
    double frontalPan() const { return _frontalPan; }
    void setFrontalPan(double pan) { setPlaced(_frontalPan, pan, "frontalPan"); }
    /// Passed to the lens; no new placement.
    double zoom() const { return _zoom; }
    void setZoom(double zoom);

private:
    void setPlaced(double& field, double value, const char* name);
    void place();
    std::shared_ptr<platform::scene3d::Camera3D> _camera = std::make_shared<platform::scene3d::Camera3D>();
    toolkit::Point3 _centerPoint;
    double _radius = 0, _azimuth = 0, _elevation = 0, _lateralPan = 0, _frontalPan = 0, _zoom;
};

} // namespace brellum::resolution
