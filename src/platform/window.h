#pragma once
// The desktop window that shows a stage: scaled to fit with its proportions kept (black borders
// where they differ), top-aligned and centred, painted at the window's real resolution. Pointer
// and keyboard input are mapped into stage coordinates; only changed areas are repainted.

#include "platform/display_stage.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace brellum::platform {

/// When a frame's picture goes to the screen. Paints take longer in one frame than in the next (a
/// 3D frame's from 4 to 15 ms, a cut scene's from 5 to 40), and a picture shown as soon as it is
/// painted reaches the screen unevenly: one late, the next early. Each is therefore shown at the
/// end of its frame's period (2 ms short of it, for the timer), or as long after its frame as the
/// last one was where pictures come further apart (a scene's, every other frame), or when it is
/// ready if that is later. So the delay of a run of pictures rises to what the slowest paint
/// needs, up to 2 ms short of the step between two, and starts again after a pause of more than
/// four periods. Where pictures come further apart than the frames, it also creeps up by CREEP
/// a picture towards that bound, so that a slower paint later in a scene is on time. A
/// full-window scene's pictures are a run of their own: what comes after the scene (the stadium,
/// another screen) starts again from its own period's delay.
class FramePacer {
public:
    static constexpr std::int64_t CREEP = 3;
    /// The time to show the picture of the frame due at `due`, painted by `ready`, at frames
    /// `period` apart; `scene` says whether a full-window scene fills the window.
    std::int64_t showAt(std::int64_t due, std::int64_t ready, std::int64_t period, bool scene = false);

private:
    struct Shown {
        std::int64_t due, at, period;
        bool scene;
    };
    std::optional<Shown> _last;
};

class Window {
public:
    /// Opens nothing yet; show() does. The stage must outlive the window.
    Window(Stage& stage, const std::string& title, int width = Stage::WIDTH, int height = Stage::HEIGHT);
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window();

    void show();
    void setTitle(const std::string& title);
    void setFullScreen(bool value);
    /// Told when the user closes the window; false keeps it open.
    std::function<bool()> onClose;

    /// Stage pixels per device pixel, and where the stage's origin lies, in device pixels.
    double scale() const;
    Point origin() const;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace brellum::platform
