#include "platform/memory.h"

#include <malloc.h>

namespace brellum::platform {

void returnFreedMemory() {
    malloc_trim(0);
}

} // namespace brellum::platform
