#pragma once
// The overlay's layer over the 3D scene: every overlay clip is a child of one container that the
// presenter adds to the "scene-ui-view" container. When the display area clips, so does the layer.
// While a period or versus screen is on it, whose opaque backdrop hides the whole area, the scene
// under it renders no picture.

#include "platform/display.h"
#include "resolution/scene/overlay.h"
#include "resolution/view/scene_container.h"

#include <memory>

namespace brellum::resolution {

class UIPresenter : public IUIPresenter {
public:
    UIPresenter(const IClipRegistry& registry, std::shared_ptr<platform::DisplayObjectContainer> view,
                ISizeProvider& sizeProvider, SceneContainer* scene = nullptr);
    ~UIPresenter() override { destroy(); }
    UIPresenter(const UIPresenter&) = delete;
    UIPresenter& operator=(const UIPresenter&) = delete;

    /// IllegalStateError once destroyed, as for addSprite.
    const IClipRegistry& registry() const override;
    void destroy() override;
    void reset() override;
    void addSprite(std::shared_ptr<platform::DisplayObject> sprite, std::int32_t align) override;
    void removeSprite(platform::DisplayObject& sprite) override;
    /// The container of the overlay's clips.
    const platform::Sprite& clips() const { return *_clips; }

private:
    void setClipping();
    void coverScene();

    const IClipRegistry* _registry;
    std::shared_ptr<platform::DisplayObjectContainer> _view;
    std::shared_ptr<platform::Sprite> _clips = std::make_shared<platform::Sprite>();
    ISizeProvider* _size;
    SceneContainer* _scene;
    platform::Listener _resize;
};

} // namespace brellum::resolution
