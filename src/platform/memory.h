#pragma once
// The process's memory, as the system sees it.

namespace brellum::platform {

/// Gives the freed pages of every allocator arena back to the system. A worker thread that built
/// and dropped a large temporary (a library's parsed document) otherwise keeps it resident in its
/// own arena, beside the main thread's.
void returnFreedMemory();

} // namespace brellum::platform
