#include "platform/memory.h"

#include <malloc.h>
#include <sys/resource.h>

#include <condition_variable>
#include <mutex>

namespace brellum::platform {

void returnFreedMemory() {
    malloc_trim(0);
}

void keepLargeBlocksApart() {
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
}

namespace {
/// The pages the process has faulted in so far. Counting what the heap holds in use walks every
/// free block of every arena, and cost a still screen as much as the trim it would have saved.
long pagesFaulted() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}
} // namespace

FreedMemoryReturner::FreedMemoryReturner(std::chrono::milliseconds period)
    : _thread([this, period](std::stop_token stop) {
        std::mutex mutex;
        std::condition_variable_any wake;
        std::unique_lock lock(mutex);
        long faulted = -1;
        int passed = 0;
        while (!wake.wait_for(lock, stop, period, [] { return false; }) && !stop.stop_requested()) {
            // No page faulted in: none given back was used again, nor a new one touched. What was
            // freed meanwhile without either still goes, at the latest after QUIET_PERIODS.
            if (pagesFaulted() == faulted && ++passed < QUIET_PERIODS) continue;
            returnFreedMemory();
            ++_trims;
            passed = 0;
            faulted = pagesFaulted();
        }
    }) {}

} // namespace brellum::platform
