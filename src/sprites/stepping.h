#pragma once
// Clip stepping: every animation clip of a bone library moves one frame at a time at its library's
// frame rate on the framework's per-frame dispatcher, under its slow-motion factor. After a stall a
// clip catches up several frames at once, but never past a frame labelled Evt(Freeze), which is
// always shown. Clips are stepped only while a stage is shared with the dispatcher.

#include "platform/display.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace brellum::platform {
class Scheduler;
} // namespace brellum::platform

namespace brellum::sprites {

class SpindrelSprite;
class SpindrelEventsManager;
class RasterizedAnimation;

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
                                                          std::uint32_t fps);
    static void uncontrolFps(platform::MovieClip* clip);
    /// Plain stepping, for rasterized copies: the next frame at each due tick, never holding a
    /// catch-up back.
    static RasterizedAnimation* controlFps(const std::shared_ptr<RasterizedAnimation>& copy,
                                           std::uint32_t fps);
    static void uncontrolFps(RasterizedAnimation* copy);
    static bool isControlled(const platform::MovieClip* clip);
    /// Moves every clip under stepping one frame on.
    static void nextFrame();
    static std::size_t controledClipsCount();
    /// Takes every clip off stepping (the engine reset).
    static void uncontrolAll();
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
