#include "platform/memory.h"

#include <fcntl.h>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include <condition_variable>
#include <mutex>

namespace brellum::platform {

void returnFreedMemory() {
    malloc_trim(0);
}

void keepLargeBlocksApart() {
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
}

void shareFewArenas() {
    mallopt(M_ARENA_MAX, 4);
}

namespace {
/// The pages the process has faulted in so far. Counting what the heap holds in use walks every
/// free block of every arena, and cost a still screen as much as the trim it would have saved.
long pagesFaulted() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

/// The pages resident now, or -1 when the system will not say.
long pagesResident() {
    const int fd = ::open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return -1;
    char text[128];
    const auto got = ::read(fd, text, sizeof text - 1);
    ::close(fd);
    if (got <= 0) return -1;
    text[got] = 0;
    char* end = nullptr;
    std::strtol(text, &end, 10); // the size mapped, then the size resident
    return std::strtol(end, nullptr, 10);
}
} // namespace

FreedMemoryReturner::FreedMemoryReturner(std::chrono::milliseconds period)
    : _thread([this, period](std::stop_token stop) {
        std::mutex mutex;
        std::condition_variable_any wake;
        std::unique_lock lock(mutex);
        const auto firstLook = std::min(period, LOOK);
        auto look = firstLook;
        const long growth = GROWTH / ::sysconf(_SC_PAGESIZE);
        long faulted = -1, resident = pagesResident(), lastLooked = -1;
        int passed = 0;
        auto due = std::chrono::steady_clock::now() + period;
        while (!wake.wait_for(lock, stop, look, [] { return false; }) && !stop.stop_requested()) {
            ++_looks;
            // The resident set is read only once a page was faulted in: a still screen costs a
            // look at a counter.
            const long nowFaulted = pagesFaulted();
            // Each look wakes the thread: while no page is faulted in, they come ever further apart.
            look = nowFaulted == lastLooked ? std::min(look * 2, LOOK_AT_MOST) : firstLook;
            lastLooked = nowFaulted;
            const bool grown = nowFaulted != faulted && resident >= 0 && pagesResident() - resident >= growth;
            if (!grown) {
                if (std::chrono::steady_clock::now() < due) continue;
                due += period;
                // No page faulted in: none given back was used again, nor a new one touched. What
                // was freed meanwhile without either still goes, at the latest after QUIET_PERIODS.
                if (nowFaulted == faulted && ++passed < QUIET_PERIODS) continue;
            }
            returnFreedMemory();
            ++_trims;
            passed = 0;
            faulted = pagesFaulted();
            resident = pagesResident();
            due = std::chrono::steady_clock::now() + period;
        }
    }) {}

} // namespace brellum::platform
