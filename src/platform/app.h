#pragma once
// The process's application object: the Qt event loop behind the Scheduler. One per process.

#include "platform/loop.h"

#include <functional>
#include <memory>
#include <string>

namespace brellum::platform {

/// What the start-up log says of the machine.
struct SystemInfo {
    std::string runtime, os, cpu;
    /// The primary screen's resolution in pixels; 0 by 0 where there is no screen.
    int screenWidth = 0, screenHeight = 0;
};
SystemInfo systemInfo();

class Application {
public:
    enum class Kind { GUI, HEADLESS };
    Application(int& argc, char** argv, Kind kind = Kind::GUI);
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
    ~Application();

    static Application& instance();
    Scheduler& scheduler();
    int exec();
    void quit(int code = 0);
    /// Runs the loop until `done` is true or `timeoutMs` passed; true when done. For tests.
    bool runUntil(const std::function<bool()>& done, int timeoutMs);
    /// Handles what is waiting (socket notices, posted events) without waiting for more. For tests
    /// that move a manual clock themselves.
    void processPending();

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace brellum::platform
