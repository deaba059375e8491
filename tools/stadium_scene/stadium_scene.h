#pragma once
// A stadium's resolution scene built the way the match builds it: the orbit camera and its
// controller, the scene model, the ten layers with the stadium model spread over them, the
// presenters, the grid shown, the ball on the centre cell and two teams of five standing on their
// cells, the left side on the left. Frames are stepped by hand on a manual loop.

#include "client/assets/art_libs.h"
#include "platform/display_stage.h"
#include "platform/loop.h"
#include "resolution/scene/scene_model.h"
#include "resolution/view/presenters.h"
#include "sprites/character.h"

#include <memory>
#include <string>
#include <vector>

namespace brellum::tools {

class StadiumScene {
public:
    /// Starts the sprite engine and reads the ball's library from the resource root (ending in
    /// '/'). Throws std::runtime_error when either fails.
    StadiumScene(platform::ManualScheduler& loop, std::string root);
    ~StadiumScene();

    /// Shows a stadium by its enumerator name ("FARMSTEAD" ...), with the teams and the ball.
    void show(const std::string& stadium);
    /// One display frame of `ms` on both clocks: sprites, scene model, stage and 3D render.
    void frame(int ms = 20);
    /// Places the camera: azimuth, elevation, zoom, and the orbit's centre on the ground.
    void aim(double azimuth, double elevation, double zoom, double x = 0, double y = 0);
    /// Sets the teams running towards each other (a playback's busiest moment).
    void run();

    platform::Stage& stage() { return *_stage; }
    /// The scene's clock, for moves started by hand on the model.
    std::int32_t time() const { return _time; }
    resolution::SceneContainer& container() { return *_container; }
    resolution::SceneModel& model() { return *_model; }
    static const std::vector<std::string>& stadiums();

private:
    void pump();
    platform::ManualScheduler& _loop;
    std::string _root;
    std::shared_ptr<platform::Stage> _stage;
    client::assets::ArtLibRegistry _registry;
    sprites::SpindrelProxy _proxy;
    resolution::BrellumCamera _camera;
    std::unique_ptr<resolution::BrellumCameraController> _controller;
    std::unique_ptr<resolution::MobileFactory> _factory;
    std::unique_ptr<resolution::SceneModel> _model;
    std::shared_ptr<platform::scene3d::Scene3D> _scene;
    std::unique_ptr<resolution::SceneView> _view;
    std::unique_ptr<resolution::View3DFactory> _viewFactory;
    std::unique_ptr<resolution::StageSizeProvider> _size;
    std::shared_ptr<resolution::SceneContainer> _container;
    std::unique_ptr<resolution::PresenterFactory> _presenters;
    std::unique_ptr<resolution::ScenePresenter> _presenter;
    std::unique_ptr<toolkit::utils::StageWrapper> _wrapper;
    std::vector<std::shared_ptr<sprites::BrellumerSprite>> _sprites;
    std::int32_t _time = 0;
};

} // namespace brellum::tools
