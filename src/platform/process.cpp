/*
 * Multiplies the resident page count, statm's second field, by the page size: 500 pages of 4096
 * bytes give 2048000.
 */
#include "platform/process.h"

#include <fstream>
#include <unistd.h>

namespace brellum::platform {

std::uint64_t processMemoryBytes() {
    std::ifstream statm("/proc/self/statm");
    std::uint64_t pages = 0, resident = 0;
    if (!(statm >> pages >> resident)) return 0;
    const long pageSize = sysconf(_SC_PAGESIZE);
    return pageSize > 0 ? resident * static_cast<std::uint64_t>(pageSize) : 0;
}

} // namespace brellum::platform
