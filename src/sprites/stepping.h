#pragma once
// Clip stepping: every animation clip of a bone library moves one frame at a time at its library's
// frame rate under the engine's global slow-motion factor, from one per-frame hook for all clips.
// After a stall a clip catches up several frames at once, but never past a frame labelled
// Evt(Freeze), which is always shown.

#include "platform/display.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace brellum::platform {
class Stage;
class Scheduler;
} // namespace brellum::platform

namespace brellum::sprites {

class SpindrelSprite;
class SpindrelEventsManager;

/// Calls throttled listeners from each display frame. Engine-wide.
class EnterFrameDispatcher {
public:
    using Step = std::function<bool()>; // true ends the current catch-up
    using Id = std::uint64_t;

    /// Milliseconds of a monotonic clock; set by the engine's gateway or by tests.
    static void setClock(std::function<std::int64_t()> clock);
    static std::int64_t now();
    /// The display's frame rate; a listener asking for more runs on every frame, unthrottled.
    static void setStageFrameRate(double fps);
    /// Follows the stage's frames (the stage is held weakly; null detaches).
    static void attach(platform::Stage* stage);

    static Id addListener(Step step, std::string name, double fps);
    static void removeListener(Id id);
    static std::size_t count();

    static void setSlowMotion(double factor);
    static double slowMotion();
    /// While paused, lets the next due listener run one catch-up, then pauses again.
    static void playOneFrame();

    /// One display frame.
    static void tick();
    /// Forgets every listener and the factor (the engine reset).
    static void reset();
};

/// A clip of a bone library. Made only by a sprite's render (which sets the current handler).
class ScriptedAnimation : public platform::MovieClip {
public:
    /// The sprite making a clip just now, or null.
    static SpindrelSprite* currentHandler;

    SpindrelSprite* spriteHandler = nullptr;
    bool destroyed = false;

    void initialise() override;
    /// Moves to a frame and stops there: raises the end on a wrap, stops on "STOP", fires labels.
    void moveTo(int frame);
    int frameCount() const { return _frames; }
    std::string className() const override { return symbolName(); }

private:
    int _frames = 1;
    int _previousFrame = 1;
};

/// Puts clips under stepping and takes them off.
class FpsControler {
public:
    static ScriptedAnimation* controlScriptedAnimationFps(const std::shared_ptr<ScriptedAnimation>& clip,
                                                          double fps);
    static void uncontrolFps(platform::MovieClip* clip);
    static bool isControlled(const platform::MovieClip* clip);
    /// Moves every clip under stepping one frame on.
    static void nextFrame();
    static std::size_t controledClipsCount();
    static void Init() {}
};

/// Frees clips left out of the display, once a minute.
class SpindrelFpsManager {
public:
    static void init(platform::Scheduler* scheduler);
    static void addOldScriptedAnimation(const std::shared_ptr<ScriptedAnimation>& clip,
                                        bool discarded = false);
    static void sweep();
    static std::size_t recordedCount();
    static void reset();
};

/// True when the container and every container in it have at most one frame.
bool isSingleFrame(const platform::DisplayObject& object);

} // namespace brellum::sprites
