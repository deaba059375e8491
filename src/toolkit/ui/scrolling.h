#pragma once
// Vertical scrolling. A scrollable content shows its position as a ratio from 0 (top) to 1
// (bottom); a ScrollManager binds one content to one skinned ScrollBar and turns the wheel over the
// content, held arrows, track clicks and marker drags into ratio changes, keeping the marker's size
// and place in step.

#include "toolkit/ui/widgets.h"
#include "toolkit/utils/drag.h"

#include <memory>

namespace brellum::toolkit::ui {

/// Anything a ScrollManager can drive. The content's display object raises CHANGE when its
/// position or size changes by its own doing, and receives the wheel events over it.
class IScrollableContent {
public:
    static constexpr platform::EventType<platform::Event> CHANGE{"change"};
    virtual ~IScrollableContent() = default;
    virtual platform::DisplayObject& scrollDisplay() = 0;
    virtual bool canScroll() const = 0;
    virtual double scrollRatio() const = 0;
    /// Clamps to 0..1.
    virtual void setScrollRatio(double ratio) = 0;
    /// Visible height over content height: 1 or more when everything is visible.
    virtual double viewportRatio() const = 0;
    /// One wheel unit or one frame of a held arrow, as a ratio.
    virtual double preferedScrollStepRatio() const = 0;
    /// Re-applies the stored ratio after the content changed; 0 when it can no longer scroll.
    virtual void updateScroll() = 0;
};

class ScrollIndicator : public ArtworkInstanceContainer {
public:
    const std::shared_ptr<Button>& marker() const { return _marker; }
    const std::shared_ptr<platform::Sprite>& background() const { return _background; }
    /// Sizes the marker from the viewport ratio (never below `minHeight`, never above the track)
    /// and places it from the scroll ratio.
    void update(double scrollRatio, double viewportRatio, double minHeight);
    /// The marker's free travel along the track.
    double travel() const;

protected:
    void initArtworkInstances() override;
    void onConstruct() override;

private:
    std::shared_ptr<Button> _marker;
    std::shared_ptr<platform::Sprite> _background;
};

class ScrollBar : public ArtworkInstanceContainer {
public:
    const std::shared_ptr<Button>& up() const { return _up; }
    const std::shared_ptr<Button>& down() const { return _down; }
    const std::shared_ptr<ScrollIndicator>& indicator() const { return _indicator; }

protected:
    void initArtworkInstances() override;

private:
    std::shared_ptr<Button> _up, _down;
    std::shared_ptr<ScrollIndicator> _indicator;
};

/// A masked container of display objects. It raises no change notice: whoever changes the
/// container's children calls update() of its scroll manager.
class ScrollContent : public ArtworkInstanceContainer, public IScrollableContent {
public:
    static constexpr int BOTTOM_PADDING = 4;
    const std::shared_ptr<platform::Sprite>& content() const { return _container; }

    platform::DisplayObject& scrollDisplay() override { return *this; }
    bool canScroll() const override;
    double scrollRatio() const override { return _ratio; }
    void setScrollRatio(double ratio) override;
    double viewportRatio() const override;
    double preferedScrollStepRatio() const override;
    void updateScroll() override;
    double contentHeight() const;

protected:
    void initArtworkInstances() override;
    void onConstruct() override;

private:
    void applyRatio(double ratio, bool force);
    std::shared_ptr<platform::Sprite> _container;
    std::shared_ptr<platform::DisplayObject> _mask;
    double _ratio = 0;
};

class ScrollManager {
public:
    static constexpr const char* DIRECTION_UP = "up";
    static constexpr const char* DIRECTION_DOWN = "down";
    static constexpr double SCROLLER_MIN_HEIGHT = 20;

    /// The content and the bar must outlive the manager (the owner's skin holds all three).
    ScrollManager(IScrollableContent& content, std::shared_ptr<ScrollBar> bar);
    ScrollManager(const ScrollManager&) = delete;
    ScrollManager& operator=(const ScrollManager&) = delete;

    void setSpeed(double speed) { _speed = speed; }
    void update();
    void scrollTo(double ratio);

private:
    void placeMarker();
    void step(double sign, double amount);
    void startScroll(const char* direction);
    void stopScroll();
    void barOnStage();

    IScrollableContent& _content;
    std::shared_ptr<ScrollBar> _bar;
    double _speed = 1;
    const char* _direction = nullptr;
    std::unique_ptr<utils::DragManager> _drag;
    platform::Listeners _listeners;
    platform::Listener _onStage, _frame, _release, _dragProgress;
};

void registerScrollingClasses();

} // namespace brellum::toolkit::ui
