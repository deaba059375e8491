#pragma once
// The stage: root of the display tree, source of the frame notices, and where pointer and keyboard
// input enter the tree. Coordinates are logical stage pixels (1024 by 600); the window scales them.
//
// A frame: playing clips advance (their frame actions run), then "enterFrame" and "exitFrame" go to
// every object that listens (on this stage or on none), then "render" after invalidate(), then the
// window repaints what changed. Without a window (tests, screenshots) call frame() by hand and
// paint with render.h.
//
// Running frames rest while a frame would do nothing but paint: no clip plays, no "render" notice
// is asked for, and whatever listens to "enterFrame" or "exitFrame" said it waits while idle and
// is. What a turn of the loop (timer, input, peer) changes in the tree meanwhile is painted at its
// end; a turn that brings a listener, a playing clip or a "render" request brings the frames back,
// at the next time one was due. A still screen wakes the process for its own timers alone, not 25
// times a second.

#include "platform/display.h"
#include "platform/loop.h"

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace brellum::platform {

struct Modifiers {
    bool ctrl = false, shift = false, alt = false;
};

enum class Cursor { ARROW, HAND };

class Stage : public DisplayObjectContainer {
public:
    static constexpr int WIDTH = 1024;
    static constexpr int HEIGHT = 600;

    explicit Stage(Scheduler& scheduler, int width = WIDTH, int height = HEIGHT);
    ~Stage() override;

    const int stageWidth;
    const int stageHeight;
    /// 0xRRGGBB behind everything.
    std::uint32_t color = 0x000000;

    Scheduler& scheduler() const { return _scheduler; }

    static constexpr double MAX_FRAME_RATE = 120;
    double frameRate() const { return _frameRate; }
    /// Restarts the frame timer when running.
    void setFrameRate(double fps);
    /// Runs frames from the scheduler until stopFrames().
    void startFrames();
    void stopFrames();
    /// One frame, as the timer runs it.
    void frame();
    /// The frames run, and those due while they rested.
    std::uint64_t frameCount() const { return _frameCount; }
    /// `listener`'s frame notices have nothing to do while `idle` says so (an audio engine with
    /// nothing playing): then they let the frames rest. Held as long as the listener lives.
    void waitWhileIdle(const DisplayObject& listener, std::function<bool()> idle);
    bool resting() const { return _resting; }
    /// The loop's time that the current or last frame stands for: the time it was due, where it
    /// came less than a period late behind a long one, or else the last time a frame was due on its
    /// grid before it ran. Clocks that step with the frames read it,
    /// so that what changes 25 times a second changes at every other frame of 50, late or not.
    std::int64_t frameTime() const { return _frameTime; }
    /// The period in ms of the current or last frame, as it ran: a frame that changes the rate (the
    /// screen of 25 frames a second that takes the place of the playback's 50) is still one of its
    /// old period, and its picture is paced as such.
    std::int64_t framePeriod() const { return _framePeriod; }

    /// Asks for one "render" notice before the next paint.
    void invalidate() { _renderRequested = true; }
    /// Sends the asked "render" notice now; whoever paints the stage outside a frame calls it first.
    void sendRenderNotices();
    /// Repaint right after the current input event instead of at the next frame.
    void updateAfterEvent();
    /// Told when the stage should be repainted now (the window sets it).
    std::function<void()> onRepaintRequest;
    /// Told instead at the end of each frame, where set: the window paints what changed then and
    /// shows it at a steady delay after frameTime(), so that paints of varying length still reach
    /// the screen at the frames' rate.
    std::function<void()> onFrameRepaint;
    /// A debugging aid: the window outlines each region it repaints in this colour (0xRRGGBB),
    /// until the next paint. Off when empty.
    std::optional<std::uint32_t> redrawRegionsColor;
    /// The device pixels a stage pixel of the window that shows the stage, as of its last paint
    /// (1 where none does).
    double shownScale = 1;

    /// While above zero, a window that would draw the stage at more than SHAPE_SCALE_BOUND device
    /// pixels a stage pixel (one larger than 1920 by 1125) paints it at that scale and shows the
    /// picture scaled up: what fills the window then (a match's cut scenes, painted anew at every
    /// frame) costs no more than at 1920 by 1080. Raised by each BoundedResolution on the stage.
    int boundedResolution() const { return *_boundedResolution; }

    /// Asks the window to make, on threads of their own, the images of the SVG shapes that `object`
    /// would draw where it stands, shown or not, for a paint still to come: a cut scene's first
    /// picture made some 140 new images in 45 ms while the movie before it had time to spare. The
    /// window's next paint takes the request; what the object shows changes nothing. An object off
    /// the stage (a screen a full-window scene replaced, about to come back) is judged as it will
    /// stand under parents that neither scale nor turn it, at the window's own resolution.
    void makeShapesAhead(const std::shared_ptr<const DisplayObject>& object) {
        // What no window took (one not shown, or none at all) goes with its object.
        std::erase_if(_shapesAhead, [](const auto& asked) { return asked.expired(); });
        _shapesAhead.push_back(object);
    }
    std::vector<std::weak_ptr<const DisplayObject>> takeShapesAhead() {
        return std::exchange(_shapesAhead, {});
    }

    /// The object with the keyboard focus, or null.
    std::shared_ptr<DisplayObject> focus() const { return _focus.lock(); }
    /// Moves the focus, raising focusOut on the old and focusIn on the new object.
    void setFocus(const std::shared_ptr<DisplayObject>& object);

    bool fullScreen() const { return _fullScreen; }
    void setFullScreen(bool value);
    std::function<void(bool)> onFullScreenRequest;

    Point mouse() const { return _pointer; }
    double mouseX() const { return _pointer.x; }
    double mouseY() const { return _pointer.y; }
    bool buttonDown() const { return _buttonDown; }
    Cursor cursor() const { return _cursor; }

    // --- input, in stage coordinates ---
    void pointerMove(Point at, Modifiers mods = {});
    void pointerDown(Point at, Modifiers mods = {});
    void pointerUp(Point at, Modifiers mods = {});
    void doubleClick(Point at, Modifiers mods = {});
    void wheel(Point at, int delta, Modifiers mods = {});
    /// A right click: the context menu of the object under the point or of its nearest ancestor
    /// that has one goes to `onContextMenu`, with the point. Nothing else hears the click.
    void contextClick(Point at, Modifiers mods = {});
    /// Shows a context menu at a stage point; the window has no menus of its own, so the
    /// application draws them. Without one a right click does nothing.
    std::function<void(std::shared_ptr<ContextMenu>, Point)> onContextMenu;
    /// The pointer left the window.
    void pointerLeave();
    void keyDown(std::uint32_t keyCode, std::uint32_t charCode = 0, std::string text = {},
                 Modifiers mods = {});
    void keyUp(std::uint32_t keyCode, std::uint32_t charCode = 0, Modifiers mods = {});
    /// The window was resized or changed full-screen state.
    void resized();
    /// The application gained (true) or lost the system focus.
    void activated(bool active);

    /// The object the pointer events at a stage point go to: the deepest object that takes the
    /// pointer, lifted to the nearest ancestor whose parents let children take it.
    std::shared_ptr<DisplayObject> hitObject(Point at) const;

    std::string className() const override { return "Stage"; }

private:
    friend class DisplayObject;
    friend class Sprite;
    friend struct StageNotices;
    void startDrag(Sprite& sprite, bool lockCenter, std::optional<Rect> bounds);
    void stopDrag(const Sprite& sprite);
    void followDrag();
    void updateOver(Modifiers mods);
    void objectLeftStage(DisplayObject& object);
    MouseEvent mouseEvent(EventType<MouseEvent> type, const std::shared_ptr<DisplayObject>& target,
                          Modifiers mods, bool bubbles = true) const;
    void dispatchBroadcast(EventType<Event> type);
    std::int64_t period() const;
    void runFrames(std::int64_t firstMs);
    bool idle();
    void turnEnded();

    struct Waiting {
        const DisplayObject* object;
        std::weak_ptr<const DisplayObject> alive;
        std::function<bool()> idle;
    };

    friend class BoundedResolution;
    // Shared with the BoundedResolution holders, which may outlive the stage.
    std::shared_ptr<int> _boundedResolution = std::make_shared<int>(0);
    std::vector<std::weak_ptr<const DisplayObject>> _shapesAhead;
    Scheduler& _scheduler;
    double _frameRate = 25;
    Timer _turnWatch;
    Timer _frameTimer;
    bool _framesOn = false, _resting = false;
    std::uint64_t _restLook = 0; // a change since the rest began marks the stage at least this
    std::vector<Waiting> _waiting;
    std::uint64_t _frameCount = 0;
    std::int64_t _frameTime = 0;
    std::int64_t _framePeriod = 40;
    bool _renderRequested = false;
    bool _fullScreen = false;

    Point _pointer;
    bool _buttonDown = false;
    bool _pointerInside = false;
    Cursor _cursor = Cursor::ARROW;
    std::weak_ptr<DisplayObject> _focus;
    std::weak_ptr<DisplayObject> _over;
    std::weak_ptr<DisplayObject> _pressed;
    struct Drag {
        std::weak_ptr<Sprite> sprite;
        Point grab;
        std::optional<Rect> bounds;
    };
    std::optional<Drag> _drag;
};

/// Raises the boundedResolution of the stage an object is on while it lives; nothing for an object
/// off the stage, or a stage that has gone.
class BoundedResolution {
public:
    BoundedResolution() = default;
    explicit BoundedResolution(const DisplayObject& on);
    ~BoundedResolution() { release(); }
    BoundedResolution(BoundedResolution&& other) noexcept
        : _count(std::exchange(other._count, {})) {}
    BoundedResolution& operator=(BoundedResolution&& other) noexcept {
        if (this != &other) {
            release();
            _count = std::exchange(other._count, {});
        }
        return *this;
    }

private:
    void release() {
        if (auto count = std::exchange(_count, {}).lock()) --*count;
    }
    std::weak_ptr<int> _count;
};

} // namespace brellum::platform
