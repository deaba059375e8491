#pragma once
// A GUI application for the text tests (offscreen), made once for the whole test program.

#include <QGuiApplication>
#include <QImage>

#include <string>

namespace brellum::test {

inline QGuiApplication& guiApp() {
    static int argc = 1;
    static char name[] = "test_platform_text";
    static char* argv[] = {name, nullptr};
    static auto& app = *new QGuiApplication(argc, argv); // never destroyed: Qt tears down after its statics
    return app;
}

/// Where the tests write the pictures a person looks at.
inline std::string shotPath(const std::string& name) {
    return std::string(BRELLUM_SHARE_DIR) + "/../../" + name;
}

} // namespace brellum::test
