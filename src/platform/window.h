#pragma once
// The desktop window that shows a stage: scaled to fit with its proportions kept (black borders
// where they differ), top-aligned and centred, painted at the window's real resolution. Pointer
// and keyboard input are mapped into stage coordinates; only changed areas are repainted.

#include "platform/display_stage.h"

#include <functional>
#include <memory>
#include <string>

namespace brellum::platform {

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
