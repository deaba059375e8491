#pragma once
// One application object for a whole test program. It is never destroyed: Qt's own teardown at
// exit runs after the statics it needs are gone, so a destroyed one crashes the exit.
//
// Always a GUI application, whatever the first test to ask needs: it serves the tests without a
// display as well, while a headless one left by an earlier test cannot draw the text of a later one.

#include "platform/app.h"

namespace brellum::test {

inline platform::Application& application() {
    static int argc = 1;
    static char name[] = "test";
    static char* argv[] = {name, nullptr};
    static auto* app = new platform::Application(argc, argv, platform::Application::Kind::GUI);
    return *app;
}

} // namespace brellum::test
