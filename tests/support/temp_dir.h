#pragma once
// A scratch folder of this test process. ctest runs the tests of one program side by side, each in
// its own process, so files under the shared temporary folder would be written by several at once.
// The folder goes when the process ends, so runs leave nothing behind.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

namespace brellum::testing {

inline std::string tempDir() {
    struct Folder {
        pid_t owner = ::getpid();
        std::filesystem::path path =
            std::filesystem::path(::testing::TempDir()) / ("brellum-" + std::to_string(owner));
        Folder() { std::filesystem::create_directories(path); }
        ~Folder() {
            // A forked child that exits normally must not take its parent's folder with it.
            if (::getpid() != owner) return;
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    };
    static const Folder folder;
    return folder.path.string();
}

} // namespace brellum::testing
