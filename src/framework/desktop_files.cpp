/*
 * Keeps one process-wide pair of folder paths in a function-local static, so both read as empty
 * until setFolders replaces them.
 */
#include "framework/desktop_files.h"

#include <filesystem>

namespace brellum::framework::DesktopFiles {

namespace {
Folders& current() {
    static Folders f;
    return f;
}
} // namespace

void setFolders(Folders folders) {
    current() = std::move(folders);
}

const Folders& folders() {
    return current();
}

bool exists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::exists(path, ec);
}

} // namespace brellum::framework::DesktopFiles
