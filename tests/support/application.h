#pragma once
// One application object for a whole test program. It is never destroyed: Qt's own teardown at
// exit runs after the statics it needs are gone, so a destroyed one crashes the exit.

#include "platform/app.h"

namespace brellum::test {

inline platform::Application&
application(platform::Application::Kind kind = platform::Application::Kind::GUI) {
    static int argc = 1;
    static char name[] = "test";
    static char* argv[] = {name, nullptr};
    static auto* app = new platform::Application(argc, argv, kind);
    return *app;
}

} // namespace brellum::test
