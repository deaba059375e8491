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

/// What is resident at the process's highest point, split into what a profile can act on: anonymous
/// pages (the heap, pictures, the software rasteriser's textures) against file-backed ones (code),
/// and the allocator's blocks in use against those it holds free.
struct ResidentSplit {
    long residentKb = 0, anonymousKb = 0, fileKb = 0;
    double heapUsedKb = 0, heapFreeKb = 0;

    /// Looks again; keeps the new figures only where the resident set rose by a step since the last.
    void update() {
        const long now = residentKilobytes();
        if (now < residentKb + 4096 && residentKb) return;
        std::ifstream status("/proc/self/status");
        std::string line;
        while (std::getline(status, line)) {
            if (line.rfind("RssAnon:", 0) == 0) anonymousKb = std::stol(line.substr(8));
            if (line.rfind("RssFile:", 0) == 0) fileKb = std::stol(line.substr(8));
        }
        const auto info = mallinfo2();
        heapUsedKb = static_cast<double>(info.uordblks + info.hblkhd) / 1024;
        heapFreeKb = static_cast<double>(info.fordblks) / 1024;
        residentKb = now;
    }
};

} // namespace brellum::bench
