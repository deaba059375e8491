#pragma once
// The injectable face of the stage: its size, frame rate, keyboard focus and events. The root
// context maps one StageWrapper for the whole run; code that needs the stage asks for the wrapper,
// so that a test or a tool can hand it any container instead (StageLaxWrapper).

#include "platform/display.h"

#include <memory>

namespace brellum::platform {
class Stage;
}

namespace brellum::toolkit::utils {

class IStageWrapper {
public:
    virtual ~IStageWrapper() = default;
    virtual platform::DisplayObjectContainer& stage() const = 0;
    virtual int stageWidth() const = 0;
    virtual int stageHeight() const = 0;
    virtual std::shared_ptr<platform::DisplayObject> focus() const = 0;
    virtual void setFocus(const std::shared_ptr<platform::DisplayObject>& object) = 0;
    virtual double frameRate() const = 0;
    virtual void setFrameRate(double fps) = 0;
    /// Where listeners go and events are raised: the stage (or the wrapped container) itself.
    platform::EventDispatcher& events() const { return stage(); }
};

/// Passes every operation to the real stage.
class StageWrapper : public IStageWrapper {
public:
    /// Throws std::invalid_argument for anything but the real stage.
    explicit StageWrapper(platform::DisplayObjectContainer& container);
    platform::DisplayObjectContainer& stage() const override;
    int stageWidth() const override;
    int stageHeight() const override;
    std::shared_ptr<platform::DisplayObject> focus() const override;
    void setFocus(const std::shared_ptr<platform::DisplayObject>& object) override;
    double frameRate() const override;
    void setFrameRate(double fps) override;

private:
    platform::Stage& _stage;
};

/// A stage wrapper over any container: a fixed 640 by 480 at 1 frame a second, with a focus of its
/// own unless the container is the real stage.
class StageLaxWrapper : public IStageWrapper {
public:
    explicit StageLaxWrapper(platform::DisplayObjectContainer& container)
        : _container(container) {}
    platform::DisplayObjectContainer& stage() const override { return _container; }
    int stageWidth() const override { return 640; }
    int stageHeight() const override { return 480; }
    std::shared_ptr<platform::DisplayObject> focus() const override;
    void setFocus(const std::shared_ptr<platform::DisplayObject>& object) override;
    double frameRate() const override { return 1; }
    void setFrameRate(double) override {}

private:
    platform::DisplayObjectContainer& _container;
    std::weak_ptr<platform::DisplayObject> _focus;
};

/// Drops the keyboard focus when the focused object leaves the stage.
class FocusManager {
public:
    /// Throws std::logic_error when called a second time.
    void initialize(IStageWrapper& stageWrapper);

private:
    IStageWrapper* _stageWrapper = nullptr;
    platform::Listener _removed;
};

} // namespace brellum::toolkit::utils
