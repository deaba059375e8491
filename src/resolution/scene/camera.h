#pragma once
// The orbit camera: centre, distance and two angles place the engine camera, and each new
// placement raises a PLACEMENT notice.

#include "platform/events.h"
#include "platform/scene3d.h"
#include "toolkit/utils/geometry.h"

#include <memory>

namespace brellum::resolution {

/// The camera's limits and defaults.
namespace CameraConstants {
inline constexpr double ABSOLUTE_MIN_RADIUS = 100, ABSOLUTE_MAX_RADIUS = 5000, RADIUS_EXTREMA_STEP = 10,
                        DEFAULT_MIN_RADIUS = 500, DEFAULT_MAX_RADIUS = 4000, DEFAULT_RADIUS = 1500;
inline constexpr int DEFAULT_NUM_VIEWS = 4;
inline constexpr double MIN_ELEVATION_BASE = 1, MAX_ELEVATION_BASE = 89, MAX_ELEVATION_VARIANCE = 15,
                        DEFAULT_ELEVATION = 30, DEFAULT_ELEVATION_VARIANCE = 5, DEFAULT_PAN_VARIANCE = 250,
                        MAX_PAN_VARIANCE = 1000, PAN_EXTREMA_STEP = 10, DEFAULT_ZOOM = 10, MIN_ZOOM = 1,
                        MAX_ZOOM = 100;
} // namespace CameraConstants

/// How many views a camera preset turns through.
struct NumberOfAzimuths {
    int value;
    static const NumberOfAzimuths FOUR, SIX;
};
inline constexpr NumberOfAzimuths NumberOfAzimuths::FOUR{4}, NumberOfAzimuths::SIX{6};

/// Whether a preset's first view lies on an axis or half a step beside it.
struct BaseAzimuth {
    double offsetValue;
    static const BaseAzimuth ALIGNED, OFFSET;
};
inline constexpr BaseAzimuth BaseAzimuth::ALIGNED{0}, BaseAzimuth::OFFSET{0.5};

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
    /// The share of the stage's height that the view shows, 1 by default. A view that something
    /// covers in part (the tutorial's speech box) sees through a lens zoomed out by it, so that what
    /// the scripts frame for the whole stage fits in the part that shows. The zoom read stays the
    /// scripts' own. Refuses a share outside (0, 1].
    double framing() const { return _framing; }
    void setFraming(double share);

private:
    void setPlaced(double& field, double value, const char* name);
    void place();
    std::shared_ptr<platform::scene3d::Camera3D> _camera = std::make_shared<platform::scene3d::Camera3D>();
    toolkit::Point3 _centerPoint;
    double _radius = 0, _azimuth = 0, _elevation = 0, _lateralPan = 0, _frontalPan = 0, _zoom;
    double _framing = 1;
};

} // namespace brellum::resolution
