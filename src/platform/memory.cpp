#include "platform/memory.h"

#include <malloc.h>

namespace brellum::platform {

void returnFreedMemory() {
    malloc_trim(0);
}

void keepLargeBlocksApart() {
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
}

} // namespace brellum::platform
