#pragma once
// This process's resident set, for tests of what memory a step makes resident or gives back.

#include <cstdio>
#include <cstring>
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

/// KiB resident in the read-only mappings of files whose path holds `file` (with `executable`, only
/// those that may run), read with the C library alone: reading it faults in no page of the C++
/// library.
inline long readOnlyResidentKiB(const char* file, bool executable = false) {
    FILE* smaps = std::fopen("/proc/self/smaps", "r");
    if (!smaps) return -1;
    long kib = 0;
    bool counted = false;
    char line[512];
    while (std::fgets(line, sizeof line, smaps)) {
        unsigned long from, to;
        char perms[5];
        if (std::sscanf(line, "%lx-%lx %4s", &from, &to, perms) == 3)
            counted = perms[1] != 'w' && (!executable || perms[2] == 'x') && std::strstr(line, file);
        else if (long v; counted && std::sscanf(line, "Rss: %ld kB", &v) == 1)
            kib += v;
    }
    std::fclose(smaps);
    return kib;
}

} // namespace brellum::testing
