#pragma once
// This process's resident set, for tests of what memory a step makes resident or gives back.

#include <fstream>
#include <string>

namespace brellum::testing {

/// The resident set in KiB, or -1 when the system will not say.
inline long residentKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

} // namespace brellum::testing
