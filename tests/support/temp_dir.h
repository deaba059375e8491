#pragma once
// A scratch folder of this test process. ctest runs the tests of one program side by side, each in
// its own process, so files under the shared temporary folder would be written by several at once.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

namespace brellum::testing {

inline std::string tempDir() {
    static const std::string dir = [] {
        auto path = std::filesystem::path(::testing::TempDir()) / ("brellum-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        return path.string();
    }();
    return dir;
}

} // namespace brellum::testing
