#pragma once
// The 2D side of the 3D view: the area it centres on, the view made over the shared engine scene
// and the orbit camera, and the container that keeps the view centred plus a shift and renders it
// once a display frame while it is on the stage.

#include "platform/display.h"
#include "platform/scene3d.h"
#include "resolution/scene/camera.h"
#include "toolkit/utils/geometry.h"
#include "toolkit/utils/stage_wrapper.h"

#include <memory>
#include <string>

namespace brellum::resolution {

/// The frame timing of the resolution display: 25 clip frames a second.
struct Constants {
    static constexpr int DEFAULT_MILLISECONDS_PER_FRAME = 40;
    static constexpr double DEFAULT_FRAME_PER_MILLISECONDS = 0.025;
};

/// The area the view centres on. May raise DisplayEvent::RESIZE.
class ISizeProvider : public platform::EventDispatcher {
public:
    virtual double width() const = 0;
    virtual double height() const = 0;
    virtual bool clip() const = 0;
    virtual void destroy() = 0;
    virtual std::string toString() const = 0;
};

/// The stage's size; never clips and announces no resize.
class StageSizeProvider : public ISizeProvider {
public:
    explicit StageSizeProvider(const toolkit::utils::IStageWrapper& stage)
        : _stage(&stage) {}
    double width() const override { return _stage ? _stage->stageWidth() : 0; }
    double height() const override { return _stage ? _stage->stageHeight() : 0; }
    bool clip() const override { return false; }
    void destroy() override { _stage = nullptr; }
    std::string toString() const override { return "[StageSizeProvider]"; }

private:
    const toolkit::utils::IStageWrapper* _stage;
};

/// The engine's renderer, whose clearing also sets the screen-depth coefficient from the camera's
/// zoom at that moment, so that a zoom between frames is followed.
class CustomRenderer : public platform::scene3d::BasicRenderer {
public:
    static constexpr double DEPTH_PER_ZOOM = 1000000;
    explicit CustomRenderer(std::shared_ptr<const platform::scene3d::Camera3D> camera)
        : _camera(std::move(camera)) {}
    void clear() override;
    std::shared_ptr<platform::scene3d::BasicRenderer> clone() const override;

private:
    std::shared_ptr<const platform::scene3d::Camera3D> _camera;
};

/// Makes the engine view over the shared scene through the orbit camera, drawn by a
/// `CustomRenderer`; it picks nothing under the pointer and culls no whole object.
class View3DFactory {
public:
    View3DFactory(std::shared_ptr<platform::scene3d::Scene3D> scene, BrellumCamera& camera)
        : _scene(std::move(scene))
        , _camera(camera) {}
    std::shared_ptr<platform::scene3d::View3D> createView() const;
    BrellumCamera& camera() const { return _camera; }

private:
    std::shared_ptr<platform::scene3d::Scene3D> _scene;
    BrellumCamera& _camera;
};

class SceneContainer : public platform::Sprite {
public:
    SceneContainer(const View3DFactory& factory, ISizeProvider& sizeProvider);
    ~SceneContainer() override;

    toolkit::Point2 sceneViewCenterOffset() const { return _offset; }
    void setSceneViewCenterOffset(toolkit::Point2 offset);
    /// Stops every notice; a second call changes nothing.
    void destroy();
    const std::shared_ptr<platform::scene3d::View3D>& view() const { return _view; }
    bool initialised() const { return _initialised; }
    /// Renders once now (each display frame does it while on the stage and seen). False without
    /// OpenGL, which is told once on the log.
    bool render();
    /// Hidden, or covered by an opaque clip over the whole view, the frames render no picture:
    /// nothing would show it. Seen again, it renders at once if a frame passed it by, so that no
    /// paint shows the picture from before.
    void setShown(bool shown);
    void setCovered(bool covered);
    /// Gives OpenGL what the scene draws with, for about `budget` texels; true once it holds it
    /// all. Until then the frames draw no new 3D picture, so that none does the uploads at once.
    bool preload(std::int64_t budget);
    std::string className() const override { return "SceneContainer"; }

private:
    void placeView();
    void startRendering();
    bool seen() const { return visible && !_covered; }
    void resume(bool wasSeen);
    /// render() but for reading the picture, which the frame's end does if the view is still seen.
    bool draw();
    std::shared_ptr<platform::scene3d::View3D> _view;
    ISizeProvider* _sizeProvider;
    toolkit::Point2 _offset{0, 0};
    bool _initialised = false;
    bool _preloading = false;
    bool _covered = false;
    /// Whether a frame went by without rendering, whether the picture is older than the frame's
    /// drawing (a cover came in before it was read), and the last frame that came to it.
    bool _stale = false, _behind = false;
    std::uint64_t _visited = 0;
    platform::Listener _added, _removed, _resize, _frame, _read;
};

} // namespace brellum::resolution
