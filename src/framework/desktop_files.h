#pragma once
// The framework's desktop file interface: the application's folder and its per-user storage
// folder. The client sets neither, so nothing the framework would keep on disk is written; a
// program or a test that wants the framework's files gives it real folders.

#include <string>

namespace brellum::framework::DesktopFiles {

inline constexpr char SEPARATOR = '/';

struct Folders {
    std::string applicationDirectory;        // empty: unset
    std::string applicationStorageDirectory; // empty: unset
};

void setFolders(Folders folders);
const Folders& folders();
bool exists(const std::string& path);

} // namespace brellum::framework::DesktopFiles
