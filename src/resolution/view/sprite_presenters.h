#pragma once
// Billboards of the scene's 2D clips, and the presenter that keeps a character's billboard in step
// with its model: place, clip, facing relative to the camera, carried ball, effects, glow, colour
// filter and visibility.

#include "platform/scene3d.h"
#include "resolution/scene/brellumer.h"
#include "resolution/scene/camera.h"
#include "resolution/scene/controlled_clip.h"

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace brellum::resolution {

class ISpritePresenter {
public:
    virtual ~ISpritePresenter() = default;
    virtual bool visible() const = 0;
    virtual void setVisible(bool visible) = 0;
    /// A model point: ground x and y, height z.
    virtual void setPosition(Point3 point) = 0;
    virtual std::shared_ptr<platform::DisplayObject> sprite() const = 0;
    virtual void setSprite(std::shared_ptr<platform::DisplayObject> clip) = 0;
    virtual const std::shared_ptr<platform::scene3d::Billboard>& sprite3d() const = 0;
    virtual void invalidate() = 0;
    virtual void destroy() = 0;
};

/// One billboard that scales with distance. Hiding takes it out of its layer and showing puts it
/// back there.
class ClipSpritePresenter : public ISpritePresenter {
public:
    explicit ClipSpritePresenter(double scale, std::shared_ptr<platform::DisplayObject> clip = nullptr);
    bool visible() const override { return _visible; }
    void setVisible(bool visible) override;
    /// The model's ground (x, y) is the scene's (x, z); its height is the scene's y.
    void setPosition(Point3 point) override;
    std::shared_ptr<platform::DisplayObject> sprite() const override;
    void setSprite(std::shared_ptr<platform::DisplayObject> clip) override;
    const std::shared_ptr<platform::scene3d::Billboard>& sprite3d() const override { return _billboard; }
    void invalidate() override;
    void destroy() override;

private:
    std::shared_ptr<platform::scene3d::Billboard> _billboard;
    platform::scene3d::ObjectContainer3D* _layer = nullptr;
    bool _visible = true;
};

class IBrellumerPresenter {
public:
    virtual ~IBrellumerPresenter() = default;
    virtual std::shared_ptr<platform::DisplayObject> sprite() const = 0;
    virtual const std::shared_ptr<platform::scene3d::Billboard>& sprite3d() const = 0;
    virtual const std::vector<platform::Filter>& filters() const = 0;
    virtual void destroy() = 0;
};

class BrellumerPresenter : public IBrellumerPresenter {
public:
    /// The glow of a highlighted character.
    static const platform::GlowFilter GLOW;

    BrellumerPresenter(std::shared_ptr<IBrellumer> model, std::shared_ptr<ISpritePresenter> presenter,
                       BrellumCamera& camera, const IClipRegistry& registry);
    ~BrellumerPresenter() override;
    std::shared_ptr<platform::DisplayObject> sprite() const override { return _presenter->sprite(); }
    const std::shared_ptr<platform::scene3d::Billboard>& sprite3d() const override {
        return _presenter->sprite3d();
    }
    const std::vector<platform::Filter>& filters() const override { return _filters; }
    void destroy() override;
    /// The angle the sprite shows for a model angle: relative to the camera, unless hidden.
    double viewAngle(double modelAngle) const;
    /// Names the picture the sprite shows now, while the engine can tell it.
    std::optional<std::uint64_t> pictureKey() const;

private:
    void onProperty(int property);
    void onCamera(int property);
    void listenToProvider();
    void startAnimation();
    void applyFilters();
    void applyDirection();
    void applyForcedDirection();
    void addFx(const FxPtr& fx);
    void removeFx(const FxPtr& fx);

    std::shared_ptr<IBrellumer> _model;
    std::shared_ptr<ISpritePresenter> _presenter;
    sprites::SpindrelAnimationProvider* _provider = nullptr;
    BrellumCamera* _camera;
    const IClipRegistry* _registry;
    std::map<const Fx*, std::pair<FxPtr, std::shared_ptr<ControlledClip>>> _fxClips;
    std::vector<platform::Filter> _filters;
    ColorFilter _colorFilter;
    platform::Listeners _listeners;
    platform::Listener _providerEnd, _renderFailed;
};

} // namespace brellum::resolution
