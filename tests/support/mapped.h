#pragma once
// Which libraries this test process has mapped, for tests of what is loaded only while it is used.

#include <fstream>
#include <string>

namespace brellum::testing {

/// Whether a file whose name holds `part` is mapped into this process.
inline bool mapped(const std::string& part) {
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);)
        if (line.find(part) != std::string::npos) return true;
    return false;
}

} // namespace brellum::testing
