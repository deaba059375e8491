#include "platform/memory.h"

#include <malloc.h>

#include <condition_variable>
#include <mutex>

namespace brellum::platform {

void returnFreedMemory() {
    malloc_trim(0);
}

void keepLargeBlocksApart() {
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
}

FreedMemoryReturner::FreedMemoryReturner(std::chrono::milliseconds period)
    : _thread([period](std::stop_token stop) {
        std::mutex mutex;
        std::condition_variable_any wake;
        std::unique_lock lock(mutex);
        while (!wake.wait_for(lock, stop, period, [] { return false; }) && !stop.stop_requested())
            returnFreedMemory();
    }) {}

} // namespace brellum::platform
