#pragma once
// The scene presenter turns the observable scene model into objects of the 3D scene: a presenter
// for each character, onomatopoeia, the ball, its shadow and the grid, placed in the layers of the
// scene view; it shows, hides and shifts the view, highlights a character, greys the stadium, and
// relays the "Evt" frame labels of the characters' sprites to their models.

#include "resolution/scene/scene_model.h"
#include "resolution/view/scene_container.h"
#include "resolution/view/scene_view.h"
#include "resolution/view/sprite_presenters.h"
#include "sprites/events.h"

#include <map>
#include <memory>
#include <string>

namespace brellum::resolution {

/// The ball's billboard at the ball, out of its layer while the ball is held.
class BallPresenter {
public:
    BallPresenter(std::shared_ptr<IBall> ball, std::shared_ptr<ISpritePresenter> presenter)
        : BallPresenter(std::move(ball), std::move(presenter), false) {}
    virtual ~BallPresenter() = default;
    const std::shared_ptr<platform::scene3d::Billboard>& sprite3d() const { return _presenter->sprite3d(); }
    /// Once its billboard is in its layer: hides it there while the ball is held.
    void attach();
    void destroy();

protected:
    /// `shadow`: on the ground under the ball rather than at the ball.
    BallPresenter(std::shared_ptr<IBall> ball, std::shared_ptr<ISpritePresenter> presenter, bool shadow);

private:
    void applyVisibility();
    void applyPosition();
    std::shared_ptr<IBall> _ball;
    std::shared_ptr<ISpritePresenter> _presenter;
    bool _shadow;
    platform::Listener _listener;
};

/// The shadow's billboard on the ground under the ball, hidden with the ball.
class BallShadowPresenter : public BallPresenter {
public:
    BallShadowPresenter(std::shared_ptr<IBall> ball, std::shared_ptr<ISpritePresenter> presenter)
        : BallPresenter(std::move(ball), std::move(presenter), true) {}
};

class GridPresenter {
public:
    static constexpr double CELL_WIDTH = 200;
    static const double CELL_HEIGHT; // CELL_WIDTH x sin 60
    GridPresenter(std::shared_ptr<IGrid> grid, std::shared_ptr<platform::scene3d::Plane> plane);
    IGrid& model() { return *_grid; }
    const std::shared_ptr<platform::scene3d::Plane>& object3d() const { return _plane; }
    void destroy();

private:
    void size();
    std::shared_ptr<IGrid> _grid;
    std::shared_ptr<platform::scene3d::Plane> _plane;
    platform::Listener _listener;
};

class OnomatopeiaPresenter {
public:
    OnomatopeiaPresenter(const Onomatopeia& onomatopeia, std::shared_ptr<ControlledClip> clip,
                         std::shared_ptr<ISpritePresenter> presenter);
    const std::shared_ptr<platform::scene3d::Billboard>& object3d() const { return _presenter->sprite3d(); }

private:
    std::shared_ptr<ControlledClip> _clip;
    std::shared_ptr<ISpritePresenter> _presenter;
};

class IPresenterFactory {
public:
    virtual ~IPresenterFactory() = default;
    virtual std::shared_ptr<IBrellumerPresenter> createBrellumer(std::shared_ptr<IBrellumer> character) = 0;
    virtual std::shared_ptr<BallPresenter> createBall(std::shared_ptr<IBall> ball) = 0;
    virtual std::shared_ptr<BallShadowPresenter> createBallShadow(std::shared_ptr<IBall> ball) = 0;
    virtual std::shared_ptr<GridPresenter> createGrid(std::shared_ptr<IGrid> grid) = 0;
    virtual std::shared_ptr<OnomatopeiaPresenter> createOnomatopeia(const Onomatopeia& onomatopeia) = 0;
};

class PresenterFactory : public IPresenterFactory {
public:
    static constexpr double SPRITE_SCALE_FACTOR = 3.5;
    /// `gridTexture` is the grid's picture ("assets/textures/grid/simple.png" under the resource root).
    PresenterFactory(const IClipRegistry& registry, std::string onomatopoeiasFile, BrellumCamera& camera,
                     std::shared_ptr<platform::BitmapData> gridTexture);
    std::shared_ptr<IBrellumerPresenter> createBrellumer(std::shared_ptr<IBrellumer> character) override;
    std::shared_ptr<BallPresenter> createBall(std::shared_ptr<IBall> ball) override;
    std::shared_ptr<BallShadowPresenter> createBallShadow(std::shared_ptr<IBall> ball) override;
    std::shared_ptr<GridPresenter> createGrid(std::shared_ptr<IGrid> grid) override;
    std::shared_ptr<OnomatopeiaPresenter> createOnomatopeia(const Onomatopeia& onomatopeia) override;
    /// Reads the grid's picture from the resource root; none (and a log line) when it is missing.
    static std::shared_ptr<platform::BitmapData> loadGridTexture(const std::string& resourceRoot);

private:
    const IClipRegistry& _registry;
    std::string _onomatopoeiasFile;
    BrellumCamera& _camera;
    std::shared_ptr<platform::BitmapData> _gridTexture;
};

class ScenePresenter : public IScenePresenter, public sprites::IArtworkEventHandler {
public:
    ScenePresenter(SceneModel& model, SceneView& view, SceneContainer& container, IPresenterFactory& factory);
    ~ScenePresenter() override;

    toolkit::Point2 sceneViewCenterOffset() const override;
    void setSceneViewCenterOffset(toolkit::Point2 offset) override;
    void setupDisplay() override;
    void highlightBrellumer(IBrellumer& character, double alpha) override;
    void unhighlightBrellumer(IBrellumer& character) override;
    /// A visible, centred, unhighlighted view; nothing after destroy().
    void reset() override;
    void destroy() override;

    void handleArtworkEvent(const std::string& animation, const std::string& label,
                            sprites::SpindrelSprite* sprite) override;
    void removeEntitySound(sprites::SpindrelSprite*) override {}

    IBrellumerPresenter* presenterOf(const IBrellumer& character) const;

private:
    void applyGridVisibility();
    SceneModel* _model;
    SceneView* _view;
    SceneContainer* _container;
    IPresenterFactory* _factory;
    std::map<const IBrellumer*, std::shared_ptr<IBrellumerPresenter>> _brellumers;
    std::map<const Onomatopeia*, std::shared_ptr<OnomatopeiaPresenter>> _onomatopeias;
    std::shared_ptr<BallPresenter> _ball;
    std::shared_ptr<BallShadowPresenter> _shadow;
    std::shared_ptr<GridPresenter> _grid;
    platform::Listeners _listeners;
    platform::Listener _gridListener;
    bool _destroyed = false;
};

} // namespace brellum::resolution
