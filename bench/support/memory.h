#pragma once
// What the process holds, for the benchmarks that watch memory from one round to the next.

#include <malloc.h>

#include <fstream>
#include <string>

namespace brellum::bench {

/// The resident set, in kB, as the system counts it; -1 where there is no such count.
inline long residentKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

/// Bytes the allocator has handed out and not had back, in kB: what a leak grows.
inline double heapKilobytes() {
    malloc_trim(0);
    return static_cast<double>(mallinfo2().uordblks) / 1024;
}

} // namespace brellum::bench
